#include "components/inputs/IWZQJQComboBox.h"

#include "components/inputs/IWZQJQSlider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCustomComboBox, "IWZQJQComboBox") {}

RTL_DEFINE_CLASS(TIWZQJQComboBox, "IWZQJQComboBox") {
  using T = TIWZQJQComboBox;
  c.Prop("JQSlider", &T::GetJQSlider, &T::SetJQSlider);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("Css", [](T* b) { return b->GetCss(); }, [](T* b, std::string v) { b->SetCss(v); });
  c.Redeclare("Css").Stored([](T* b) { return b->GetCss() != IWZQJQControlCss; });
}

TIWZQJQCustomComboBox::TIWZQJQCustomComboBox(rtl::TComponent* AOwner) : iw::TIWComboBox(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetCss(IWZQJQControlCss);
  GetStyleRenderOptions()->SetRenderBorder(false);
}

TIWZQJQCustomSlider* TIWZQJQCustomComboBox::GetJQSlider() const {
  return dynamic_cast<TIWZQJQCustomSlider*>(FJQSlider.Get());
}

void TIWZQJQCustomComboBox::SetJQSlider(TIWZQJQCustomSlider* AValue) { FJQSlider.Set(AValue); }

iw::TIWHTMLTagPtr TIWZQJQCustomComboBox::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWComboBox::RenderHTML(AContext);
  if (!tag) return tag;
  if (FHotKey != 0) tag->AddStringParam("accesskey", std::string(1, FHotKey));
  TIWZQJQCustomSlider* slider = GetJQSlider();
  if (slider && AContext.GetPageContext())
    AContext.GetPageContext()->AddToOnReady(TZQScriptWriter(ZQJQuery + "(")
                                                .Str("#" + get_HTMLName())
                                                .Code(").change(function() {" + ZQJQuery + "(")
                                                .Str("#" + slider->GetJQHTMLName())
                                                .Code(" ).slider(\"value\", this.selectedIndex);});")
                                                .Take());
  return tag;
}

}  // namespace zq
