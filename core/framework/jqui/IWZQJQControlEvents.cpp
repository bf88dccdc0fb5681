/*
 * Turns the event members of a control into jQuery binding and unbinding lines. The constructor
 * adds the key code to the three key events, GetFixedScript supplies extra code for their
 * handlers, and GetRenderJavascript walks the JSON object to write one line for each function
 * found there.
 */
#include "core/framework/jqui/IWZQJQControlEvents.h"

#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

namespace {

bool IsKeyEvent(const std::string& AMemberName) {
  return AMemberName == "keydown" || AMemberName == "keypress" || AMemberName == "keyup";
}

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQEvents, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_DOM_EVENTS); }

TIWZQJQEvents::TIWZQJQEvents(rtl::TPersistent* AOwner, const std::string& APropName) : TIWZQJSon(AOwner, APropName) {
  // A server event raised by a key always learns which key it was.
  for (int i : {jqevKeyDown, jqevKeyPress, jqevKeyUp})
    GetFuncValue(i)->GetInternalBrowserParams()->AddParam("key", "(e.keyCode || e.which)");
}

void TIWZQJQEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DOM_EVENTS);
}

// ABefore is set even when the result is empty; script comes back only for a keydown, keypress or
// keyup function that has a user script.
std::string TIWZQJQEvents::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  auto* f = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  if (!f || !IsKeyEvent(f->GetMemberName()) || !f->GetHasUserScript()) return {};
  return TIWZQJScript::LineBreak() + "OnControlContentChange(e);" + TIWZQJScript::LineBreak();
}

std::string TIWZQJQEvents::GetJQElementID() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetIDJQuery() : std::string();
}

std::string TIWZQJQEvents::GetRenderJavascript(bool ABind) {
  ISuperObject json = GetJSon();
  if (!json || json->GetDataType() != stObject || json->AsObject()->count() == 0) return {};
  const std::string element = GetJQElementID();
  TIWZQJScript lines;
  for (const auto& entry : *json->AsObject()) {
    // Only function entries become lines: a click handler gives element.on("click",...); and, with
    // ABind false, element.off("click");.
    if (!entry.Ptr || entry.Ptr->GetDataType() != stFunction) continue;
    if (ABind)
      lines.Add(TZQScriptWriter(element).Code(".on(").Str(entry.Name).Code(",").Code(entry.Ptr->AsString()).Code(");").Take());
    else
      lines.Add(TZQScriptWriter(element).Code(".off(").Str(entry.Name).Code(");").Take());
  }
  return lines.GetText();
}

}  // namespace zq
