/*
 * Gathers the script of a response and turns it into text only when the list is written. Scripts,
 * events and setters stand in one list in the order they were queued; events and setters also
 * carry a key in index 0, built from name and method or from the option object's address, so a
 * repeat finds the item already there. A changed member goes through AddMember into the setter of
 * its option object, which asks that object for its lines when GetScript runs. Reading the text
 * does not set the processed mark; that is done through SetProcessed.
 */
#include "core/framework/options/IWZQJQResponse.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "platform/rtl/NetEncoding.h"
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
  int i = AIndex < 0 ? GetCount() - 1 : AIndex;
  // Only a negative index is mapped to the last line; another value goes to Get and Put as it is
  // and must name an existing line.
  Put(i, Get(i) + std::string(S));
}

TZQScriptWriter& TZQScriptWriter::Str(std::string_view text, char quote) {
  rtl::AppendJSStringLiteral(FText, text, quote);
  return *this;
}

TZQScriptWriter& TZQScriptWriter::Json(const ISuperObject& value, TZQJsonDialect dialect) {
  // A missing value is written as the word null, which keeps the statement around it complete.
  // Only the option literal follows the debug switch; a setter's value stays on one line in both
  // modes.
  if (!value) return Code("null");
  if (dialect == TZQJsonDialect::Setter) value->AppendJSon(FText, false, true, true);
  else value->AppendJSon(FText, ZQJavascriptDebug(), true, false);
  return *this;
}

TZQScriptWriter& TZQScriptWriter::Break() { return Code(TIWZQJScript::LineBreak()); }

const std::string& TIWZQJScript::LineBreak() {
  // Both texts are static because a reference is returned, while the switch is read on each call,
  // so a change of debug mode counts from the next break on.
  static const std::string crlf = "\r\n", none;
  return ZQJavascriptDebug() ? crlf : none;
}

std::string TIWZQJScript::GetText() const {
  // Unlike LineBreak, this falls back to a blank, which keeps the words of neighbouring lines
  // apart. The separator also follows the last line: "a;" and "b;" give "a; b; " outside debug
  // mode.
  const std::string sep = ZQJavascriptDebug() ? GetLineBreak() : std::string(" ");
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
  // The index compares keys exactly, so the lower-casing here is what makes "OnClick" and
  // "onclick" one name. The method part keeps two handlers of the same name apart.
  return rtl::LowerCase(APropName) + "-" + rtl::MethodIdentityText(AEvent.Method());
}

void TIWZQResponseEvent::SetPropName(const std::string& AValue) {
  FPropName = AValue;
  UpdateKey();
}

void TIWZQResponseEvent::SetEvent(const TIWZQAjaxReponseScriptEvent& AValue) {
  FEvent = AValue;
  UpdateKey();
}

// Must follow a change of either part of the key; otherwise the item stays filed under its old key
// and GetItemByEvent misses it.
void TIWZQResponseEvent::UpdateKey() { SetKey(0, rtl::Variant(GetKey())); }

void TIWZQResponseMember::SetMember(TZQJSonMember* AValue) {
  if (AValue == FMember) return;
  // The old key finds the entry by binary search; a member never set has no
  // entry, and no address prints as the empty text.
  rtl::Variant oldKey(FMember ? rtl::PointerText(FMember) : std::string());
  if (AValue)
    SetKey(0, rtl::Variant(rtl::PointerText(AValue)), oldKey);
  else if (auto* list = GetList(); list && FMember) {
    // Clearing the member takes only its entry out of the index; the item itself stays in the
    // collection.
    int at = list->GetOrderedIndex(0, oldKey);
    if (at >= 0) list->GetIndexList(0)->Delete(at);
  }
  // Stored last, so that when SetKey refuses a duplicate the field still matches the key the index
  // holds.
  FMember = AValue;
}

TIWZQResponseMemberList* TIWZQResponseMember::GetList() const {
  return dynamic_cast<TIWZQResponseMemberList*>(GetCollection());
}

TIWZQResponseMemberList::TIWZQResponseMemberList(TIWZQResponseSetter* ASetter)
    : TZQIndexedCollection(TIWZQResponseMember::StaticClass(), 1), FSetter(ASetter) {}

TIWZQResponseMember* TIWZQResponseMemberList::Add(TZQJSonMember* AMember) {
  if (auto* existing = GetItemByMember(AMember)) return existing;
  auto* m = rtl::Create<TIWZQResponseMember>(this);
  try {
    m->SetMember(AMember);
  } catch (...) {
    // The item joined the list when it was created, so a failed keying has to free it, or an entry
    // without a member would remain.
    m->Free();
    throw;
  }
  return m;
}

TIWZQResponseMember* TIWZQResponseMemberList::GetItemByMember(const TZQJSonMember* AMember) const {
  if (!AMember) return nullptr;
  rtl::TStringList* index = GetIndexList(0);
  int at;
  if (!index->Find(rtl::PointerText(AMember), at)) return nullptr;
  return static_cast<TIWZQResponseMember*>(index->GetObject(at));
}

bool TIWZQResponseMemberList::Remove(const TZQJSonMember* AMember) {
  TIWZQResponseMember* m = GetItemByMember(AMember);
  if (!m) return false;
  m->Free();
  return true;
}

TIWZQResponseSetter::TIWZQResponseSetter(rtl::TCollection* Collection)
    : TIWZQResponseItem(Collection), FMembers(std::make_unique<TIWZQResponseMemberList>(this)) {}

TIWZQResponseSetter::~TIWZQResponseSetter() = default;

void TIWZQResponseSetter::SetJSonObj(TIWZQJSon* AValue) {
  // The option object is not owned here and must live until the setter is written or removed,
  // since GetScript calls into it.
  FJSonObj = AValue;
  SetKey(0, rtl::Variant(rtl::PointerText(AValue)));
}

std::string TIWZQResponseSetter::GetScript() {
  if (!FScript) FScript = std::make_unique<TIWZQJScript>();
  // The buffer is kept between calls, so it is emptied first; otherwise asking twice would double
  // the lines.
  FScript->Clear();
  if (FJSonObj) FJSonObj->GetMemberSetterScriptParts(FMembers.get(), FScript.get());
  return FScript->GetText();
}

// ---------------------------------------------------------------------------
// TIWZQResponseList
// ---------------------------------------------------------------------------

TIWZQResponseList::TIWZQResponseList() : TZQIndexedCollection(TIWZQResponseItem::StaticClass(), 1) {}

template <class T>
T* TIWZQResponseList::FindByKey(const std::string& AKey) const {
  // Equal keys stand side by side from the first one Find reports.
  rtl::TStringList* index = GetIndexList(0);
  int at;
  if (!index->Find(AKey, at)) return nullptr;
  // Events and setters share the index, so an item of another class under the same key is passed
  // over. The search stops at the first different key.
  for (; at < index->GetCount() && index->Get(at) == AKey; ++at)
    if (auto* item = dynamic_cast<T*>(index->GetObject(at))) return item;
  return nullptr;
}

void TIWZQResponseList::Reset() {
  // The base method is named on purpose: Clear of this class calls Reset, and an unqualified call
  // would recurse without end.
  if (GetCount() > 0) TZQIndexedCollection::Clear();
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
  return item;
}

TIWZQResponseEvent* TIWZQResponseList::GetItemByEvent(const std::string& APropName,
                                                      const TIWZQAjaxReponseScriptEvent& AEvent) const {
  return FindByKey<TIWZQResponseEvent>(TIWZQResponseEvent::KeyOf(APropName, AEvent));
}

rtl::TObject* TIWZQResponseList::AddResponseEvent(const std::string& APropName,
                                                  const TIWZQAjaxReponseScriptEvent& AEvent) {
  // A repeat keeps the first item and its place. As the event is called only when the list is
  // written, that one call can cover changes made after it was queued.
  if (auto* e = GetItemByEvent(APropName, AEvent)) return e;
  return AddEvent(APropName, AEvent);
}

TIWZQResponseSetter* TIWZQResponseList::GetItemByJSonObj(const TIWZQJSon* AJSonObj) const {
  return FindByKey<TIWZQResponseSetter>(rtl::PointerText(AJSonObj));
}

TIWZQResponseMember* TIWZQResponseList::AddMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) {
  // Two members of one option object share one setter, which stands where the first of them was
  // queued; queueing a member again answers the entry it already has.
  TIWZQResponseSetter* setter = GetItemByJSonObj(AJSonObj);
  if (!setter) {
    setter = rtl::Create<TIWZQResponseSetter>(this);
    setter->SetJSonObj(AJSonObj);
  }
  return setter->GetMembers()->Add(AMember);
}

rtl::TObject* TIWZQResponseList::AddResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  auto* obj = rtl::As<TIWZQJSon>(AJSonObj);
  auto* member = rtl::As<TZQJSonMember>(AMember);
  // Null is refused before AddMember, which would otherwise create a setter without an option
  // object.
  if (!obj || !member) throw rtl::EInvalidCast("Invalid class typecast");
  return AddMember(obj, member);
}

std::string TIWZQResponseList::GetScript() {
  if (FProcessed) return {};
  std::string result;
  // The count is read on each pass, so an item that an event appends while it runs is still
  // written in this call.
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
    // Trimming comes first because a setter's text ends with its separator, which would hide the
    // closing semicolon. Text that is blank after that is skipped, so it leaves no lone ";".
    text = rtl::Trim(text);
    if (text.empty()) continue;
    result += optsupport::InsertSemiColon(text);
  }
  return result;
}

// ---------------------------------------------------------------------------
// TZQResponseQueues
// ---------------------------------------------------------------------------

TIWZQResponseList* TZQResponseQueues::GetAjax() {
  // Until this has run, GetAjaxIntf(false) answers null, so asking for the list does not create
  // it.
  if (!FAjax) FAjax = std::make_unique<TIWZQResponseList>();
  return FAjax.get();
}

TIWZQResponseList* TZQResponseQueues::GetSubmit() {
  if (!FSubmit) FSubmit = std::make_unique<TIWZQResponseList>();
  return FSubmit.get();
}

// The lists are destroyed, not emptied: pointers taken from GetAjax or GetSubmit earlier are
// invalid afterwards, and the next call makes a new list.
void TZQResponseQueues::Reset() {
  FSubmit.reset();
  FAjax.reset();
}

}  // namespace zq
