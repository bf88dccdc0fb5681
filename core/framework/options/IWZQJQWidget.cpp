#include "core/framework/options/IWZQJQWidget.h"

#include "core/framework/common/IWZQJQOptionsSupport.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQWidgetOptions, "IWZQJQWidget") {}

std::string ZQWidgetRenderScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  if (lines.GetCount() == 0) return {};
  const std::string& n = TIWZQJScript::LineBreak();
  std::string s = ZQJQuery + "(function(){" + n;
  for (int i = 0; i < lines.GetCount(); ++i) s += lines.Get(i) + n;
  s += "});" + n;
  return s;
}

IIWZQWidgetWriter* TIWZQJQWidgetOptions::GetWidgetWriter() {
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* w = dynamic_cast<IIWZQWidgetWriter*>(o)) return w;
  return nullptr;
}

void TIWZQJQWidgetOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* w = GetWidgetWriter())
    w->WriteWidgetScript(AScript, AMembers);
  else
    ZQJQWidgetOptionSetters(AScript, GetWidgetElement(), GetWidgetName(), this, AMembers);
}

std::string TIWZQJQWidgetOptions::GetWidgetElement() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetIDJQuery() : std::string();
}

std::string TIWZQJQWidgetOptions::jsCall(std::string_view AMethod) {
  return ZQJQWidgetCall(GetWidgetElement(), GetWidgetName(), AMethod);
}

void TIWZQJQWidgetOptions::Call(std::string_view AMethod) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsCall(AMethod) + ";", true, true);
}

std::string ZQConfirmScript(std::string_view AQuestion) {
  if (AQuestion.empty()) return {};
  const std::string& n = TIWZQJScript::LineBreak();
  return TZQScriptWriter("var res = window.confirm(").Str(AQuestion).Code(");").Code(n).Code("if(!res) return false;").Code(n).Take();
}

std::string ZQJQWidgetCreate(const std::string& AElement, std::string_view AWidget, TIWZQJSon* AOptions) {
  return AElement + "." + std::string(AWidget) + "(" +
         AOptions->GetJSon()->AsJSon(AOptions->JSonIdent(), AOptions->JSonEscape(), AOptions->JSonNameQuote()) + ")";
}

std::string ZQJQWidgetCall(const std::string& AElement, std::string_view AWidget, std::string_view AMethod) {
  return AElement + "." + std::string(AWidget) + "(\"" + std::string(AMethod) + "\")";
}

bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, std::string_view AWidget,
                             TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  return ZQJQWidgetOptionSetters(AScript, AElement, "ui", AWidget, AOptions, AChanged);
}

bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, const std::string& ATarget,
                             std::string_view AWidget, TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  const int first = AScript->GetCount();
  const std::string call = ATarget + "." + std::string(AWidget) + "(\"option\",";
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true))
    if (r.JSon) AScript->Add(TZQScriptWriter(call).Str(r.Name).Code(",").Json(r.JSon, TZQJsonDialect::Setter).Code(");").Take());
  if (AScript->GetCount() == first) return false;
  AScript->Insert(first, "var ui=" + AElement + ";");
  return true;
}

}  // namespace zq
