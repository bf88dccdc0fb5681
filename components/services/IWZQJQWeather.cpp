#include "components/services/IWZQJQWeather.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/common/IWZQJQWebFontTypes.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

constexpr const char* kWeekDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kStyleSheet = "simpleWeather/jquery.simpleWeather.css";

}  // namespace

// ===========================================================================
// Strings
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSimpleWeatherStringsWindDir, "IWZQJQWeather") {
  ZQ_OPTION_PUBLISH(c, ZQ_SIMPLE_WEATHER_WIND_DIR);
}

void TIWZQJQSimpleWeatherStringsWindDir::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SIMPLE_WEATHER_WIND_DIR);
}

RTL_DEFINE_CLASS(TIWZQJQSimpleWeatherStrings, "IWZQJQWeather") {
  ZQ_OPTION_PUBLISH(c, ZQ_SIMPLE_WEATHER_STRINGS);
  c.Redeclare("WeekDays").Stored(&TIWZQJQSimpleWeatherStrings::IsWeekDaysStored);
}

void TIWZQJQSimpleWeatherStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SIMPLE_WEATHER_STRINGS);
}

void TIWZQJQSimpleWeatherStrings::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  for (const char* day : kWeekDays) GetWeekDays()->Add(day);
}

bool TIWZQJQSimpleWeatherStrings::IsWeekDaysStored() {
  TIWZQJSonSimpleArray* days = GetWeekDays();
  if (days->GetCount() != static_cast<int>(std::size(kWeekDays))) return true;
  for (int i = 0; i < days->GetCount(); ++i)
    if (days->Get(i) != kWeekDays[i]) return true;
  return false;
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWeatherBaseOptions, "IWZQJQWeather") {}

TIWZQJQCustomWeather* TIWZQJQWeatherBaseOptions::GetWeather() const { return OwnerOf<TIWZQJQCustomWeather>(); }

void TIWZQJQWeatherBaseOptions::DoGetWeatherInfo() {
  if (TIWZQJQCustomWeather* weather = GetWeather()) weather->AddJavaScriptToResponse(jsDoGetWeatherInfo(), false, false);
}

RTL_DEFINE_CLASS(TIWZQJQSimpleWeatherOptions, "IWZQJQWeather") {
  ZQ_OPTION_PUBLISH(c, ZQ_SIMPLE_WEATHER_OPTIONS);
  using T = TIWZQJQSimpleWeatherOptions;
  c.Prop("ErrorDisplay", &T::GetErrorDisplay, &T::SetErrorDisplay).Default(jqswedText).Attribute(zqpaServerOnly);
}

void TIWZQJQSimpleWeatherOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SIMPLE_WEATHER_OPTIONS);
}

bool TIWZQJQSimpleWeatherOptions::LocationValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSimpleWeatherOptions*>(AOptions);
  if (!o->GetLocationFn()->GetHasScript()) return false;
  ISuperObject fn = o->GetLocationFn()->GetJSon();
  if (fn && AJson && AJson->AsObject()) AJson->AsObject()->PutO("location", fn);
  return true;
}

std::string TIWZQJQSimpleWeatherOptions::SuccessFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = true;
  return "ZQSWDefaultTemplate($el, this, weather);";
}

std::string TIWZQJQSimpleWeatherOptions::ErrorFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  switch (static_cast<TIWZQJQSimpleWeatherOptions*>(AOptions)->GetErrorDisplay()) {
    case jqswedText:
      // The message is the service's: it goes in as text.
      return TZQWidgetOps::Text([](TZQWidgetOps& ops) {
        ops.At(TZQPart::Select("<div />"))
            .Method("css", {TZQValue::Code(R"({"padding": "5px", "color": "red"})")})
            .Method("text", {TZQValue::Code("message.message")})
            .Method("appendTo", {TZQValue::Code("$el")});
      });
    case jqswedAlert: return "alert(message.message);";
    default: return {};
  }
}

std::string TIWZQJQSimpleWeatherOptions::jsInit() {
  TIWZQJQCustomWeather* weather = GetWeather();
  if (!weather) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { weather->WriteWidgetScript(ops.Script(), nullptr); });
}

std::string TIWZQJQSimpleWeatherOptions::jsDoGetWeatherInfo() {
  TIWZQJQCustomWeather* weather = GetWeather();
  if (!weather) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(weather))
        .Method("data", {TZQValue::Str("plugin_simpleWeather")})
        .Method("getWeather");
  });
}

void TIWZQJQSimpleWeatherOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                             TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomWeather>(this, AMembers, AScript);
}

// ===========================================================================
// Border
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQWeatherBorderOptions, "IWZQJQWeather") {}

// ===========================================================================
// The widget
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomWeather, "IWZQJQWeather") {}

RTL_DEFINE_CLASS(TIWZQJQWeather, "IWZQJQWeather") {
  using T = TIWZQJQCustomWeather;
  c.Prop("JQWeatherWidget", &T::GetJQWeatherWidget, &T::SetJQWeatherWidget).Default(jqwwSimpleWeather);
  c.Prop("JQWeatherOptions", &T::GetJQWeatherOptions, &T::SetJQWeatherOptions);
  c.Redeclare("Css").Stored(&T::IsCssStored);
}

TIWZQJQCustomWeather::TIWZQJQCustomWeather(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // The border object of the widget's class, holding the widget's own border (its stored defaults).
  RenewBorderOptions();
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(static_cast<iw::TIWContainerBorderStyle>(4));
  SetCss(DefaultCss);
  SetWidth(200);
  SetHeight(200);
  GetJQWeatherOptions();
}

TIWZQJQCustomWeather::~TIWZQJQCustomWeather() { FOptions.Free(); }

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomWeather::CreateBorderOptions() {
  return std::make_unique<TIWZQWeatherBorderOptions>();
}

bool TIWZQJQCustomWeather::IsCssStored() { return GetCss() != DefaultCss; }

const rtl::TClassInfo* TIWZQJQCustomWeather::GetJQWeatherOptionsClass() const {
  return TIWZQJQSimpleWeatherOptions::StaticClass();
}

void TIWZQJQCustomWeather::SetJQWeatherWidget(TIWZQJQWeatherWidget AValue) {
  if (AValue == FWidget) return;
  FOptions.Free();
  FWidget = AValue;
  GetJQWeatherOptions();
}

TIWZQJQSimpleWeatherOptions* TIWZQJQCustomWeather::JQSimpleWeatherOptions() {
  return dynamic_cast<TIWZQJQSimpleWeatherOptions*>(GetJQWeatherOptions());
}

void TIWZQJQCustomWeather::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQWeatherOptions()->ResetProps();
}

void TIWZQJQCustomWeather::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth < 200 ? 200 : AWidth, AHeight < 200 ? 200 : AHeight);
}

iw::TIWHTMLTagPtr TIWZQJQCustomWeather::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (FWidget == jqwwSimpleWeather) ZQAddLinkFile(AContext, ZQCssUrlBase, kStyleSheet, false);
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomWeather::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag) ZQAddStyleSheetLink(tag.get(), ZQGetLink(ZQCssUrlBase, kStyleSheet, true, true, true, true));
  return tag;
}

void TIWZQJQCustomWeather::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  if (FWidget != jqwwSimpleWeather) return;
  AList->Add("simpleWeather/jquery.simpleWeather.helper.js");
  AList->Add(ZQJavascriptDebug() ? "simpleWeather/jquery.simpleWeather.js" : "simpleWeather/jquery.simpleWeather.min.js");
}

void TIWZQJQCustomWeather::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQSimpleWeatherOptions* o = JQSimpleWeatherOptions();
  if (!o) return;
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (!AChanged) {
    ops.At(self).Method("simpleWeather", {TZQValue::Code(JSonLiteral(o->GetJSon()))});
    return;
  }
  // A new place function is the place: it goes in as "location".
  const bool placeFn = AChanged->Remove(o->GetClassData()->GetMember(jqswoLocationFn));
  ISuperObject changed = ZQChangedOptionsObject(o, AChanged);
  if (placeFn)
    if (ISuperObject fn = o->GetLocationFn()->GetJSon()) changed->AsObject()->PutO("location", fn);
  if (changed->AsObject()->IsEmpty()) return;
  AScript->Add(TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());
  ops.At(TZQPart::Expr("ui")).Method("simpleWeather", {TZQValue::Json(changed)});
}

std::string TIWZQJQCustomWeather::GetDocumentationLink() { return "https://github.com/monkeecreate/jquery.simpleWeather"; }

namespace {
/// The unit's start-up: the web fonts' and SVG pictures' types for the widget's icon fonts.
struct TWeatherUnit {
  TWeatherUnit() { ZQRegisterWebFontTypes(); }
} gWeatherUnit;
}  // namespace

}  // namespace zq
