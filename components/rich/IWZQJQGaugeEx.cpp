/*
 * Builds the script that creates a JustGage dial in the page and later moves it. The option object
 * gathers its changed settings with the owning control's id and value into one literal, and the
 * start-up script hands that literal to a new gauge object held in a global variable. A value set
 * during a callback goes out as a refresh call on the same variable, so the start-up script must
 * have run before it. The control's stored value feeds both ways.
 */
#include "components/rich/IWZQJQGaugeEx.h"

#include <cmath>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

/// A number as the refresh writes it: the general text, "." as the decimal
/// separator and no "," anywhere.
std::string NumberText(double AValue) {
  // The text goes into the script as code, where a comma would split one number into two
  // arguments: 1234.5 has to arrive as 1234.5, not as 1,234.5.
  std::string text = rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant());
  std::erase(text, ',');
  return text;
}

}  // namespace

// ===========================================================================
// Level colours
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGaugeExLevelColorItem, "IWZQJQGaugeEx") {}

RTL_DEFINE_CLASS(TIWZQJQGaugeExLevelColors, "IWZQJQGaugeEx") {}

// Passes its own item class to the base list, because Add, Insert and GetItem cast the items to
// that type without a check.
TIWZQJQGaugeExLevelColors::TIWZQJQGaugeExLevelColors(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQGaugeLevelColors(AOwner, APropName, TIWZQJQGaugeExLevelColorItem::StaticClass()) {}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGaugeExOptions, "IWZQJQGaugeEx") {
  using T = TIWZQJQGaugeExOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_GAUGE_EX_OPTIONS);
  // Storing depends on the comparison with the three default colours, so the list that
  // AfterConstruction fills is not saved until it differs from them.
  c.Redeclare("LevelColors").Stored(&T::IsLevelColorsStored);
}

void TIWZQJQGaugeExOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetLevelColors()->FillDefaults();
}

void TIWZQJQGaugeExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GAUGE_EX_OPTIONS);
}

TIWZQJQCustomGaugeEx* TIWZQJQGaugeExOptions::GetGauge() const { return OwnerOf<TIWZQJQCustomGaugeEx>(); }

ISuperObject TIWZQJQGaugeExOptions::GetJSon() {
  TIWZQJQCustomGaugeEx* gauge = GetGauge();
  // Any finite value but 0 is written: a value below the dial's zero shows
  // from the first render, not only after a refresh.
  ISuperObject value;
  if (gauge && gauge->GetValue() != 0 && std::isfinite(gauge->GetValue()))
    value = ISuperObject(new TSuperObject(gauge->GetValue()));
  // Without an owning gauge the id is empty and the value stays unassigned; the colours are still
  // passed.
  return ZQGaugeLiteral(TIWZQJSon::GetJSon(), gauge ? gauge->GetJQHTMLName() : std::string(), value,
                        GetLevelColors());
}

// ===========================================================================
// TIWZQJQCustomGaugeEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGaugeEx, "IWZQJQGaugeEx") {}

RTL_DEFINE_CLASS(TIWZQJQGaugeEx, "IWZQJQGaugeEx") {
  using T = TIWZQJQGaugeEx;
  c.Prop("JQGaugeExOptions", &T::GetJQGaugeExOptions, &T::SetJQGaugeExOptions);
  // The cast picks the double overload, since the using declaration in the class also brings in
  // the inherited SetValue.
  c.Prop("Value", &T::GetValue, static_cast<void (T::*)(double)>(&T::SetValue)).Default(0.0);
}

TIWZQJQCustomGaugeEx::TIWZQJQCustomGaugeEx(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  ZQGaugeStartSize(this);
}

TIWZQJQCustomGaugeEx::~TIWZQJQCustomGaugeEx() { FOptions.Free(); }

// The value is stored before anything is redrawn or sent. Outside a callback no script goes out,
// and the value reaches the page through GetJSon when the gauge is next created.
void TIWZQJQCustomGaugeEx::SetValue(double AValue) {
  FValue = AValue;
  if (IsDesigning()) {
    ZQUpdateWebBrowser(this, 0);
    return;
  }
  if (GetGenerateAjaxResponse(nullptr)) RefreshValue(AValue, -1);
}

std::string TIWZQJQCustomGaugeEx::jsInitPlugin() {
  return ZQGaugeInitScript(GetGaugeObject(), JSonLiteral(GetJQGaugeExOptions()->GetJSon()));
}

void TIWZQJQCustomGaugeEx::InitPlugin() { ZQSendStatements(GetJQGaugeExOptions(), jsInitPlugin()); }

std::string TIWZQJQCustomGaugeEx::jsRefreshValue(double AValue, double AMax) {
  // A number the script cannot read (not finite) moves nothing.
  if (!std::isfinite(AValue) || !std::isfinite(AMax)) return {};
  // For example, 42.5 with -1 gives refresh(42.5), while 42.5 with 200 also passes 200. A maximum
  // of 0 counts as given; -1 and anything lower leaves the argument out.
  if (AMax > -1)
    return ZQMethodCallText(TZQPart::Expr(GetGaugeObject()), "refresh",
                            {TZQValue::Code(NumberText(AValue)), TZQValue::Code(NumberText(AMax))}) +
           ";";
  return ZQMethodCallText(TZQPart::Expr(GetGaugeObject()), "refresh", {TZQValue::Code(NumberText(AValue))}) + ";";
}

void TIWZQJQCustomGaugeEx::RefreshValue(double AValue, double AMax) {
  ZQSendStatements(GetJQGaugeExOptions(), jsRefreshValue(AValue, AMax));
}

void TIWZQJQCustomGaugeEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  // Raphael has to be listed before JustGage, which draws with it.
  AList->Add("justgage/raphael-2.1.4.min.js");
  AList->Add(ZQJavascriptDebug() ? "justgage/justgage.js" : "justgage/justgage.min.js");
}

std::string TIWZQJQCustomGaugeEx::GetRenderScript() {
  TIWZQJScript lines;
  // The null change list stands for a first render and selects the branch that creates the gauge;
  // with a list, WriteWidgetScript would add nothing.
  WriteWidgetScript(&lines, nullptr);
  return ZQGaugeStartUp(GetGaugeObject(), lines);
}

void TIWZQJQCustomGaugeEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (!AChanged) TZQWidgetOps(AScript).Splice(jsInitPlugin());
}

}  // namespace zq
