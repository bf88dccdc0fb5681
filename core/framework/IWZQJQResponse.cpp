/*
 * Queues what a control wants to send to the browser and joins it into one script on request.
 * Scripts are stored as text, while events and setters produce theirs only when GetScript of the
 * list runs, in queue order. Events and setters are also indexed by a text key, so a repeated
 * event or a further change of the same option object finds its existing item. The collections own
 * their items, and the indexes hold plain pointers that must go when the items do.
 */
#include "core/framework/IWZQJQResponse.h"

#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQOptionsSupport.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJScript, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseItem, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseScript, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseEvent, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseMember, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseMemberList, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseSetter, "IWZQJQResponse") {}
RTL_DEFINE_CLASS(TIWZQResponseList, "IWZQJQResponse") {}

// ---------------------------------------------------------------------------
// TIWZQJScript
// ---------------------------------------------------------------------------

int TIWZQJScript::AddF(std::string_view S, rtl::TVarRecs Args) { return Add(rtl::Format(S, Args)); }

void TIWZQJScript::InsertF(int AIndex, std::string_view S, rtl::TVarRecs Args) { Insert(AIndex, rtl::Format(S, Args)); }

void TIWZQJScript::ConcatLine(std::string_view S, int AIndex) {
  if (GetCount() == 0) return;
  // A negative index means the last line: with three lines, -1 becomes 2.
  int i = AIndex < 0 ? GetCount() - 1 : AIndex;
  Put(i, Get(i) + std::string(S));
}

// The separator follows the last line too, so "a;" and "b;" give "a; b; " outside debug mode.
// Lines then share one physical line, so a // comment in one would swallow the lines after it.
std::string TIWZQJScript::GetText() const {
  const std::string sep = optsupport::JavascriptDebug() ? GetLineBreak() : std::string(" ");
  std::string r;
  for (int i = 0; i < GetCount(); ++i) {
    r += Get(i);
    r += sep;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

std::string TIWZQResponseEvent::KeyOf(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) {
  return rtl::LowerCase(APropName) + "-" + rtl::MethodIdentityText(AEvent.Method());
}

// Keeps the list's index in step with the entry. The entry's old key is taken out first, so
// setting the same member again is no duplicate; a member already held by another entry raises
// EStringListError. An entry outside a member list only stores the pointer.
void TIWZQResponseMember::SetMember(TZQJSonMember* AValue) {
  if (auto* list = GetList()) {
    if (FMember) {
      auto it = list->FByMember.find(FMember);
      if (it != list->FByMember.end() && it->second == this) list->FByMember.erase(it);
    }
    if (AValue) {
      auto found = list->FByMember.find(AValue);
      if (found != list->FByMember.end() && found->second != this)
        throw rtl::EStringListError("String list does not allow duplicates");
      list->FByMember[AValue] = this;
    }
  }
  FMember = AValue;
}

TIWZQResponseMemberList* TIWZQResponseMember::GetList() const {
  return dynamic_cast<TIWZQResponseMemberList*>(GetCollection());
}

TIWZQResponseMemberList::TIWZQResponseMemberList(TIWZQResponseSetter* ASetter)
    : rtl::TCollection(TIWZQResponseMember::StaticClass()), FSetter(ASetter) {}

TIWZQResponseMemberList::~TIWZQResponseMemberList() {
  FClearing = true;
  // The index goes first, so it does not point at entries already freed.
  FByMember.clear();
  rtl::TCollection::Clear();
}

TIWZQResponseMember* TIWZQResponseMemberList::Add(TZQJSonMember* AMember) {
  if (auto* existing = GetItemByMember(AMember)) return existing;
  // Creating the entry with this list as its collection makes the list its owner; SetMember then
  // puts it into the index.
  auto* m = rtl::Create<TIWZQResponseMember>(this);
  m->SetMember(AMember);
  return m;
}

TIWZQResponseMember* TIWZQResponseMemberList::GetItemByMember(const TZQJSonMember* AMember) const {
  auto it = FByMember.find(AMember);
  return it == FByMember.end() ? nullptr : it->second;
}

bool TIWZQResponseMemberList::Remove(const TZQJSonMember* AMember) {
  auto it = FByMember.find(AMember);
  if (it == FByMember.end()) return false;
  // The entry is read out before the erase, which invalidates the iterator, and freed only after
  // the index has let go of it.
  TIWZQResponseMember* m = it->second;
  FByMember.erase(it);
  m->Free();
  return true;
}

TIWZQResponseSetter::TIWZQResponseSetter(rtl::TCollection* Collection)
    : TIWZQResponseItem(Collection), FMembers(std::make_unique<TIWZQResponseMemberList>(this)) {}

TIWZQResponseSetter::~TIWZQResponseSetter() = default;

// The builder is made on the first call and cleared on each one, so repeated calls do not pile up
// lines. Without an option object the text is empty.
std::string TIWZQResponseSetter::GetScript() {
  if (!FScript) FScript = std::make_unique<TIWZQJScript>();
  FScript->Clear();
  if (FJSonObj) FJSonObj->GetMemberSetterScriptParts(FMembers.get(), FScript.get());
  return FScript->GetText();
}

// ---------------------------------------------------------------------------
// TIWZQResponseList
// ---------------------------------------------------------------------------

TIWZQResponseList::TIWZQResponseList() : rtl::TCollection(TIWZQResponseItem::StaticClass()) {}

TIWZQResponseList::~TIWZQResponseList() {
  // Clearing here, not in the base destructor, matters: by then FByKey would be gone and the
  // Notify of this class no longer called.
  rtl::TCollection::Clear();
  FByKey.clear();
}

void TIWZQResponseList::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  if (Action == rtl::cnExtracting) {
    // Looks for the item by address through the whole index, not by key, because an event's name
    // or method can be set anew after it was indexed. Plain scripts are not in the index, so
    // nothing is found for them.
    for (auto it = FByKey.begin(); it != FByKey.end();) {
      if (it->second == Item)
        it = FByKey.erase(it);
      else
        ++it;
    }
  }
  rtl::TCollection::Notify(Item, Action);
}

// Also makes a processed list usable again, since GetScript answers nothing while the mark is set.
void TIWZQResponseList::Reset() {
  if (GetCount() > 0) rtl::TCollection::Clear();
  FProcessed = false;
}

TIWZQResponseScript* TIWZQResponseList::AddScript(const std::string& AScript) {
  auto* item = rtl::Create<TIWZQResponseScript>(this);
  item->SetScript(AScript);
  return item;
}

TIWZQResponseEvent* TIWZQResponseList::AddEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) {
  auto* item = rtl::Create<TIWZQResponseEvent>(this);
  item->SetPropName(APropName);
  item->SetEvent(AEvent);
  // The key is built from the name and the method, so both must be set before this line. An equal
  // key is accepted; the check for an existing event is in AddResponseEvent.
  FByKey.emplace(item->GetKey(), item);
  return item;
}

TIWZQResponseEvent* TIWZQResponseList::GetItemByEvent(const std::string& APropName,
                                                      const TIWZQAjaxReponseScriptEvent& AEvent) const {
  auto range = FByKey.equal_range(TIWZQResponseEvent::KeyOf(APropName, AEvent));
  // Events and setters share the index, so the cast picks out the entries of the wanted kind.
  for (auto it = range.first; it != range.second; ++it)
    if (auto* e = dynamic_cast<TIWZQResponseEvent*>(it->second)) return e;
  return nullptr;
}

rtl::TObject* TIWZQResponseList::AddResponseEvent(const std::string& APropName,
                                                  const TIWZQAjaxReponseScriptEvent& AEvent) {
  if (auto* e = GetItemByEvent(APropName, AEvent)) return e;
  return AddEvent(APropName, AEvent);
}

TIWZQResponseSetter* TIWZQResponseList::GetItemByJSonObj(const TIWZQJSon* AJSonObj) const {
  // The key is the object's address, so two option objects with equal contents keep separate
  // setters.
  auto range = FByKey.equal_range(rtl::PointerText(AJSonObj));
  for (auto it = range.first; it != range.second; ++it)
    if (auto* s = dynamic_cast<TIWZQResponseSetter*>(it->second)) return s;
  return nullptr;
}

// A setter keeps the place of its object's first change. If one object changes, a script is added
// and the same object changes again, both changes are written before the script.
TIWZQResponseMember* TIWZQResponseList::AddMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) {
  TIWZQResponseSetter* setter = GetItemByJSonObj(AJSonObj);
  if (!setter) {
    setter = rtl::Create<TIWZQResponseSetter>(this);
    setter->SetJSonObj(AJSonObj);
    FByKey.emplace(rtl::PointerText(AJSonObj), setter);
  }
  return setter->GetMembers()->Add(AMember);
}

rtl::TObject* TIWZQResponseList::AddResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  auto* obj = rtl::As<TIWZQJSon>(AJSonObj);
  auto* member = rtl::As<TZQJSonMember>(AMember);
  // A null from either cast raises the exception before anything is queued.
  if (!obj || !member) throw rtl::EInvalidCast("Invalid class typecast");
  return AddMember(obj, member);
}

// Does not set the processed mark itself, so a second call builds the text anew until
// SetProcessed(true).
std::string TIWZQResponseList::GetScript() {
  if (FProcessed) return {};
  std::string result;
  // The count is read on each pass, so items that an event handler appends to this list are still
  // written in the same run.
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQResponseItem* item = GetItem(i);
    std::string text;
    if (auto* e = dynamic_cast<TIWZQResponseEvent*>(item)) {
      if (e->GetEvent().Assigned()) text = e->GetEvent()(this, e->GetPropName());
    } else if (auto* s = dynamic_cast<TIWZQResponseScript*>(item)) {
      text = s->GetScript();
    } else if (auto* st = dynamic_cast<TIWZQResponseSetter*>(item)) {
      text = st->GetScript();
    }
    // Setter text ends with the builder's separator, so it is trimmed before the semicolon is
    // handled. Blank text is skipped and leaves no lone semicolon.
    text = rtl::Trim(text);
    if (text.empty()) continue;
    result += optsupport::InsertSemiColon(text);
  }
  return result;
}

}  // namespace zq
