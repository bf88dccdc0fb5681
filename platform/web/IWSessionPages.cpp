/*
 * Keeps what one session shows in the browser: its forms, the callbacks their controls register,
 * and the answer to the callback in progress. TIWApplication reaches all of it through GetPages,
 * which makes the state on first use. Three form lists share the same pointers, and RemoveForm
 * takes a form out of all of them. FreeForms, FreeReleasedForms and TrimForms therefore call it
 * before Free, so that no list still holds the form while its destructor runs.
 */
#include "platform/web/IWSessionPages.h"

#include <algorithm>

#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {

// ---------------------------------------------------------------------------
// TIWApplication: the page layer's part
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWApplication, "IWApplication") {}

// Made on first use, so the termination hook is added together with the state it frees. The
// deleter is a plain function pointer, which lets FPages be destroyed where TIWSessionPages is
// only forward-declared.
TIWSessionPages& TIWApplication::GetPages() {
  if (!FPages) {
    FPages = std::unique_ptr<TIWSessionPages, void (*)(TIWSessionPages*)>(
        new TIWSessionPages(*this), [](TIWSessionPages* p) { delete p; });
    // Forms go when the session ends, while its folders still exist.
    AddOnTerminate([](TIWApplication& s) {
      if (s.FPages) s.FPages->FreeForms();
    });
  }
  return *FPages;
}

rtl::TComponent* TIWApplication::GetActiveForm() { return GetPages().GetActiveForm(); }
TIWCallBacks& TIWApplication::GetCallBacks() { return GetPages().GetCallBacks(); }
TIWCallBackResponse& TIWApplication::GetCallBackResponse() { return GetPages().GetCallBackResponse(); }

void TIWApplication::RegisterCallBack(const std::string& name,
                                      const rtl::TDelegate<void(rtl::TStringList*)>& handler) {
  GetPages().GetCallBacks().Register(this, name, GetActiveForm(), handler);
}

void TIWApplication::UnregisterCallBack(const std::string& name) {
  // Uses the form being freed, if there is one, where RegisterCallBack uses the active form: a
  // control that goes with its form must empty that form's entry.
  GetPages().GetCallBacks().Unregister(name, GetPages().GetCallBackForm());
}

void TIWApplication::ShowMessage(const std::string& text, TIWShowMessageType, bool) {
  // Every kind is shown as an alert: this framework has no message pages.
  std::string script = "alert(" + JSStringLiteral(text) + ");";
  // During a callback the script travels in the XML answer; otherwise it waits in the queue for
  // the next page.
  if (GetIsCallBack()) GetCallBackResponse().AddJavaScriptToExecute(script);
  else GetPages().PendingMessages().push_back(script);
}

const std::string& TIWApplication::GetFormAction() { return GetPages().GetFormAction(); }
void TIWApplication::SetFormAction(const std::string& value) { GetPages().SetFormAction(value); }

// ---------------------------------------------------------------------------
// TIWCallBacks
// ---------------------------------------------------------------------------

std::string TIWCallBacks::QualifiedName(std::string_view name, rtl::TComponent* activeForm) {
  if (!activeForm) return std::string(name);
  std::string form;
  // The case of the result does not matter to lookups, because Find, Add and Register upper-case
  // the whole key. Form "Main" with "Edit1.Click" gives "MAIN.Edit1.Click", stored as
  // "MAIN.EDIT1.CLICK".
  if (auto* f = rtl::CachedCast<TIWForm>(activeForm)) form = f->get_HTMLName();
  else form = IWUpperName(activeForm->GetName());
  form.reserve(form.size() + 1 + name.size());
  return form.append(".").append(name);
}

TIWCallback* TIWCallBacks::Find(std::string_view qualifiedName) const {
  auto it = FItems.find(IWUpperName(qualifiedName));
  // The cast lets callers change the handler through a const lookup, as Unregister does. The
  // pointer holds until that entry is erased, since other map changes do not move it.
  return it == FItems.end() ? nullptr : const_cast<TIWCallback*>(&it->second);
}

TIWCallback* TIWCallBacks::Add(std::string_view qualifiedName, TIWCallback callback) {
  auto [it, added] = FItems.insert_or_assign(IWUpperName(qualifiedName), std::move(callback));
  return &it->second;
}

TIWCallback* TIWCallBacks::Register(TIWApplication* session, std::string_view name, rtl::TComponent* form,
                                    const TIWCallbackProc& handler) {
  // Every control registers again at every full render: one key made and one
  // search of the map, whether the entry is there or new.
  std::string key = QualifiedName(name, form);
  for (char& ch : key)  // as IWUpperName, in place
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  // Gives either the entry itself or the place where the key belongs, which then serves as the
  // insertion hint.
  auto it = FItems.lower_bound(key);
  if (it != FItems.end() && it->first == key) {
    if (!(it->second.GetHandler() == handler)) it->second.SetHandler(handler);
    return &it->second;
  }
  return &FItems.emplace_hint(it, std::move(key), TIWCallback(session, handler))->second;
}

void TIWCallBacks::Unregister(std::string_view name, rtl::TComponent* form) {
  // The entry stays in the map with an empty handler, so Count does not drop and pointers to it
  // remain valid.
  if (TIWCallback* cb = Find(QualifiedName(name, form))) cb->SetHandler(nullptr);
}

void TIWCallBacks::RemoveForm(std::string_view form) {
  // The dot ends the form's name: "FORM1." matches "FORM1.CLICK" but not "FORM10.CLICK".
  const std::string prefix = IWUpperName(form) + ".";
  // Keys are sorted, so those with the prefix lie side by side and the first other key ends the
  // loop.
  for (auto it = FItems.lower_bound(prefix); it != FItems.end() && it->first.starts_with(prefix);)
    it = FItems.erase(it);
}

// ---------------------------------------------------------------------------
// TIWCallBackResponse
// ---------------------------------------------------------------------------

void TIWCallBackResponse::AddJavaScriptToExecute(std::string_view text) {
  std::string item = "<execute>";
  AppendXMLCData(item, text);
  item += "</execute>";
  FItems.push_back(std::move(item));
}

void TIWCallBackResponse::AddControlUpdate(TIWHTMLTagPtr xmlTag) {
  // Rendered at once: changes made to the tag afterwards do not reach the answer.
  if (xmlTag) FItems.push_back(xmlTag->RenderXML());
}

void TIWCallBackResponse::SetError(std::string_view message) {
  // An empty FError means no error to HasError and Render, so an empty message needs a substitute
  // text.
  FError = message.empty() ? std::string("Error") : std::string(message);
}

void TIWCallBackResponse::SetReload() { FReload = true; }

std::string TIWCallBackResponse::Render() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
  // Reload wins over an error, and an error over the items: two updates followed by SetError("x")
  // send only the error element.
  if (FReload) {
    out += "<reload/>";
  } else if (!FError.empty()) {
    out += "<error>" + XMLCData(FError) + "</error>";
  } else {
    for (const auto& item : FItems) out += item;
  }
  out += "</response>";
  // A visitor's text echoed back may hold characters XML cannot carry.
  XMLReplaceNonCharacters(out);
  return out;
}

void TIWCallBackResponse::Clear() {
  FItems.clear();
  FError.clear();
  FReload = false;
}

// ---------------------------------------------------------------------------
// TIWSessionPages
// ---------------------------------------------------------------------------

TIWSessionPages::TIWSessionPages(TIWApplication& session) : FSession(session) {}

// Runs while the members still exist; it finds no forms left if the termination hook has already
// freed them.
TIWSessionPages::~TIWSessionPages() { FreeForms(); }

// Moves the form to the end of the show order: A, B, C becomes B, C, A when A is shown. Null
// clears the active form but keeps the order.
void TIWSessionPages::SetActiveForm(TIWForm* form) {
  FActiveForm = form;
  if (!form) return;
  FShowOrder.erase(std::remove(FShowOrder.begin(), FShowOrder.end(), form), FShowOrder.end());
  FShowOrder.push_back(form);
}

void TIWSessionPages::AddForm(TIWForm* form) {
  if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TIWSessionPages::RemoveForm(TIWForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
  FShowOrder.erase(std::remove(FShowOrder.begin(), FShowOrder.end(), form), FShowOrder.end());
  FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), form), FReleased.end());
  // Must follow the erase from FShowOrder, or the form being removed could be chosen again.
  if (FActiveForm == form) FActiveForm = FShowOrder.empty() ? nullptr : FShowOrder.back();
}

TIWForm* TIWSessionPages::PreviousForm(TIWForm* form) const {
  for (auto it = FShowOrder.rbegin(); it != FShowOrder.rend(); ++it)
    if (*it != form) return *it;
  return nullptr;
}

TIWForm* TIWSessionPages::EnsureMainForm() {
  if (FActiveForm) return FActiveForm;
  if (!FForms.empty()) {
    SetActiveForm(FForms.front());
    return FActiveForm;
  }
  if (GServerController && GServerController->GetMainFormFactory()) {
    TIWAppForm* form = GServerController->GetMainFormFactory()(FSession);
    if (form) {
      AddForm(form);
      // A form that the factory's own code has already shown stays active.
      if (!FActiveForm) SetActiveForm(form);
    }
  }
  return FActiveForm;
}

void TIWSessionPages::FreeForms() {
  // Form destructors may look for their session through the thread variable, so it is bound here
  // and the caller's binding put back at the end.
  TIWApplication* bound = gGetWebApplicationThreadVar();
  gSetWebApplicationThreadVar(&FSession);
  // Reads the list afresh on each pass because a destructor may remove further forms. Removal
  // before Free also ensures progress when Free throws.
  while (!FForms.empty()) {
    TIWForm* f = FForms.back();
    RemoveForm(f);
    try {
      f->Free();
    } catch (...) {
      // A failing destructor must not keep the other forms alive.
    }
  }
  gSetWebApplicationThreadVar(bound);
  // RemoveForm may have fallen back to a form that was shown but is not in FForms.
  FActiveForm = nullptr;
}

void TIWSessionPages::ReleaseForm(TIWForm* form) {
  if (std::find(FReleased.begin(), FReleased.end(), form) == FReleased.end()) FReleased.push_back(form);
}

// An exception from Free reaches the caller; that form is already off the lists, so a later call
// goes on with the rest.
void TIWSessionPages::FreeReleasedForms() {
  while (!FReleased.empty()) {
    TIWForm* f = FReleased.back();
    RemoveForm(f);
    f->Free();
  }
}

// With a budget of 2 and forms A, B, C, D shown in that order, D active, A and B are freed and the
// answer is 2. Forms never shown count towards the size but are not candidates, so the session may
// stay over its budget.
int TIWSessionPages::TrimForms(int budget) {
  int freed = 0;
  // FShowOrder runs from the form shown longest ago to the active one.
  for (std::size_t i = 0; budget > 0 && FForms.size() > static_cast<std::size_t>(budget) && i < FShowOrder.size();) {
    TIWForm* f = FShowOrder[i];
    if (f == FActiveForm) {
      ++i;
      continue;
    }
    // Names are kept of the latest drops only: a browser showing a page
    // older than those gets the active form's answers, as before.
    constexpr std::size_t kRemembered = 64;
    // A copy, because the name is still needed after the form is freed.
    const std::string name = f->get_HTMLName();
    FDropped.push_back(name);
    if (FDropped.size() > kRemembered) FDropped.erase(FDropped.begin());
    // Shortens FShowOrder, so the next candidate moves to index i and i must not advance.
    RemoveForm(f);
    try {
      f->Free();
    } catch (...) {
      // A failing destructor must not keep the session over its budget.
    }
    // Entries its controls did not empty themselves would call freed objects.
    FCallBacks.RemoveForm(name);
    ++freed;
  }
  return freed;
}

bool TIWSessionPages::IsDroppedForm(std::string_view htmlName) const {
  if (htmlName.empty()) return false;
  const auto same = [&](std::string_view name) { return rtl::SameText(name, htmlName); };
  if (std::none_of(FDropped.begin(), FDropped.end(), same)) return false;
  // Names stay in FDropped when a form is made again, so the living forms decide: "ORDERS" is
  // dropped after a trim, but not while a new ORDERS exists.
  return std::none_of(FForms.begin(), FForms.end(), [&](TIWForm* f) { return same(f->get_HTMLName()); });
}

}  // namespace iw
