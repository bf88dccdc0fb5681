#include "mobile/pages/IWZQJQMSignature.h"

#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMSignatureOptions, "IWZQJQMSignature") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIGNATURE_OPTIONS); }

void TIWZQJQMSignatureOptions::AddMembers() {
  TIWZQJQSignatureOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIGNATURE_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMCustomSignature, "IWZQJQMSignature") {}

RTL_DEFINE_CLASS(TIWZQJQMSignature, "IWZQJQMSignature") {
  using T = TIWZQJQMSignature;
  c.Prop("JQSignatureOptions", &T::GetJQMSignatureOptions, &T::SetJQMSignatureOptions);
  // The save road's events: its browser callbacks find them by these names.
  c.Prop("OnSaveToStream", &T::GetOnSaveToStream, &T::SetOnSaveToStream);
  c.Prop("OnFileSaved", &T::GetOnFileSaved, &T::SetOnFileSaved);
  c.Prop("OnSaveSuccess", &T::GetOnSaveSuccess, &T::SetOnSaveSuccess).Stored(&T::HasOnSaveSuccess);
  c.Prop("OnSaveError", &T::GetOnSaveError, &T::SetOnSaveError).Stored(&T::HasOnSaveError);
}

TIWZQJQMCustomSignature::TIWZQJQMCustomSignature(rtl::TComponent* AOwner) : TIWZQJQMFlow(AOwner) { SetCss(""); }

iw::TIWHTMLTagPtr TIWZQJQMCustomSignature::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQMFlow::DoRenderHTML(AContext);
  if (!tag) return tag;
  TIWZQJQMSignatureOptions* o = GetJQMSignatureOptions();
  std::string cls = "ui-body";
  if (!o->GetTheme().empty()) cls += " ui-body-" + o->GetTheme();
  if (o->GetShadow()) {
    cls += " ui-shadow";
    tag->AddStringParam("data-shadow", "true");
  }
  if (o->GetCorners()) cls += " ui-btn-corner-all";
  tag->AddStringParam("class", cls);
  // The margin joins the style the element has (the height the flow needs).
  std::string style = tag->GetParam("style");
  if (!style.empty() && style.back() != ';') style += ';';
  tag->AddStringParam("style", style + "margin: 0.5em 0;");
  return tag;
}

std::string TIWZQJQMCustomSignature::GetRenderScript() {
  if (IsDesigning()) return TIWZQJQMFlow::GetRenderScript();
  TIWZQJScript start;
  WriteWidgetScript(&start, nullptr);
  // Bound at once, not in the ready shorthand: jQuery Mobile shows the
  // first page in its own ready handler, before a later one would bind.
  TZQScriptWriter w(ZQJQuery);
  w.Code("(document).delegate(");
  if (TIWZQJQContainer* page = GetJQMPageRegion(this)) w.Str("#" + page->GetJQHTMLName()).Code(", ");
  w.Str("pageshow").Code(", function(event) {").Break();
  return w.Code(ZQLinesText(TZQBreaks::None, start)).Code("});").Break().Take();
}

}  // namespace zq
