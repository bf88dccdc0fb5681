/*
 * Builds the scripts that register a control with the browser's default-button plug-in or take it
 * out again. Both address the control's element through its script container, and setting the flag
 * during a callback sends the matching script at once.
 */
#include "core/framework/jqui/IWZQJQDefaultButton.h"

#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQDefaultButtonOptions, "IWZQJQButton") {
  ZQ_OPTION_PUBLISH(c, ZQ_DEFAULT_BUTTON);
  c.Prop("Enabled", [](TIWZQJQDefaultButtonOptions* o, int) { return o->GetEnabled(); },
         [](TIWZQJQDefaultButtonOptions* o, int, bool v) { o->SetEnabled(v); })
      .Index(dbEnabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
}

void TIWZQJQDefaultButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DEFAULT_BUTTON);
}

std::string TIWZQJQDefaultButtonOptions::Element() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetIDJQuery() : std::string();
}

std::string TIWZQJQDefaultButtonOptions::jsAddButton() {
  return ZQJQWidgetCreate(Element(), "vclDefaultButton", this) + ";";
}

// The stored plug-in instance is looked up first, so removing a control that has none does nothing
// in the browser.
std::string TIWZQJQDefaultButtonOptions::jsRemoveButton() {
  const std::string& n = TIWZQJScript::LineBreak();
  return "var _data = " + Element() + ".data(\"vclDefaultButton\");" + n + "if (_data) { _data.remove(); }" + n;
}

// Without a container only the value is stored, which also keeps a script with an empty element
// from being sent.
void TIWZQJQDefaultButtonOptions::SetEnabled(bool AValue) {
  SetBooleanValue(dbEnabled, AValue);
  IIWZQJSContainer* c = GetZQJSContainer();
  if (c && c->GetGenerateAjaxResponse(nullptr)) c->AddJavaScriptToResponse(AValue ? jsAddButton() : jsRemoveButton(), true, true);
}

}  // namespace zq
