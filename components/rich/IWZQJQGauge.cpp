/*
 * Turns a server-side gauge into JustGage script, both for the first render and for callbacks. On
 * a render, GetRenderScript passes a null change list to WriteWidgetScript, which writes the
 * constructor call around the literal the options build from their members, the gauge's value and
 * its colours. In a callback, SetValue only records the value and a change mark, and
 * WriteWidgetScript later turns the mark into one refresh call. Both scripts address the same
 * browser variable, GetGaugeObject, so the start-up script has to run before a refresh.
 */
#include "components/rich/IWZQJQGauge.h"

#include <iterator>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

// ===========================================================================
// Level colours
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGaugeLevelColorItem, "IWZQJQGauge") { ZQ_OPTION_PUBLISH(c, ZQ_GAUGE_LEVEL_COLOR_OPTIONS); }

void TIWZQJQGaugeLevelColorItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GAUGE_LEVEL_COLOR_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQGaugeLevelColors, "IWZQJQGauge") {}

TIWZQJQGaugeLevelColors::TIWZQJQGaugeLevelColors(rtl::TPersistent* AOwner, const std::string& APropName,
                                                 const rtl::TClassInfo* AItemClass)
    : TIWZQJSonList(AOwner, APropName, AItemClass) {}

// Compares position by position, so the default colours in another order count as different. The
// count is tested first, which also keeps the index inside the default array.
bool TIWZQJQGaugeLevelColors::DiffersFromDefault() const {
  if (GetCount() != static_cast<int>(std::size(kZQGaugeDefaultLevelColors))) return true;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetColor() != kZQGaugeDefaultLevelColors[i]) return true;
  return false;
}

ISuperObject TIWZQJQGaugeLevelColors::ColorArray() const {
  ISuperObject json(new TSuperObject(stArray));
  for (int i = 0; i < GetCount(); ++i) json->AsArray()->Add(ISuperObject(new TSuperObject(GetItem(i)->GetColor())));
  return json;
}

// Fills an empty list only, so a second call adds nothing and existing colours stay as they are.
void TIWZQJQGaugeLevelColors::FillDefaults() {
  if (GetCount() == 0)
    for (const char* colour : kZQGaugeDefaultLevelColors) Add()->SetColor(colour);
}

ISuperObject ZQGaugeDefaultLevelColors() {
  ISuperObject json(new TSuperObject(stArray));
  for (const char* colour : kZQGaugeDefaultLevelColors) json->AsArray()->Add(SO(colour));
  return json;
}

// A null or non-object AJson is replaced by a new object, so the result can always take the
// members. A null AValue leaves "value" out.
ISuperObject ZQGaugeLiteral(ISuperObject AJson, const std::string& AId, const ISuperObject& AValue,
                            const TIWZQJQGaugeLevelColors* AColors) {
  if (!AJson || AJson->GetDataType() != stObject) AJson = ISuperObject(new TSuperObject(stObject));
  // The id as text: SO would read a name of digits as a number.
  AJson->AsObject()->PutO("id", ISuperObject(new TSuperObject(AId)));
  if (AValue) AJson->AsObject()->PutO("value", AValue);
  // An empty list also differs from the defaults, so without the count test it would be written as
  // an empty array.
  if (AColors && AColors->GetCount() > 0 && AColors->DiffersFromDefault())
    AJson->AsObject()->PutO("levelColors", AColors->ColorArray());
  return AJson;
}

// The variable is declared ahead of the ready script, not within it, so that later callback
// scripts can reach the gauge by name.
std::string ZQGaugeStartUp(const std::string& AObject, const TIWZQJScript& AInit) {
  return TZQScriptWriter("var ").Code(AObject).Code(" = null;").Break().Take() +
         ZQReadyScript(ZQLinesText(TZQBreaks::None, AInit));
}

// Assigns without "var": inside the ready script, a "var" would make a local and leave the outer
// variable null.
std::string ZQGaugeInitScript(const std::string& AObject, const std::string& ALiteral) {
  return TZQScriptWriter(AObject).Code(" = new JustGage(").Code(ALiteral).Code(");").Take();
}

void ZQGaugeStartSize(TIWZQJSContainer* AGauge) {
  AGauge->SetHeight(100);
  AGauge->SetWidth(150);
  AGauge->SetClip(false);
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGaugeOptions, "IWZQJQGauge") {
  using T = TIWZQJQGaugeOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_GAUGE_OPTIONS);
  c.Redeclare("LevelColors").Stored(&T::IsLevelColorsStored);
}

// The list starts with the default colours, which ZQGaugeLiteral then leaves out of the literal
// until one of them changes.
void TIWZQJQGaugeOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetLevelColors()->FillDefaults();
}

void TIWZQJQGaugeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GAUGE_OPTIONS);
}

TIWZQJQCustomGauge* TIWZQJQGaugeOptions::GetGauge() const { return OwnerOf<TIWZQJQCustomGauge>(); }

ISuperObject TIWZQJQGaugeOptions::GetJSon() {
  TIWZQJQCustomGauge* gauge = GetGauge();
  // Any value but 0 is written: a value below the dial's zero shows from the
  // first render, not only after a refresh.
  ISuperObject value;
  // With no owning gauge, or at value 0, the value stays null and is left out; -5 is written.
  if (gauge && gauge->GetValue() != 0) value = ISuperObject(new TSuperObject(gauge->GetValue()));
  return ZQGaugeLiteral(TIWZQJSon::GetJSon(), gauge ? gauge->GetJQHTMLName() : std::string(), value,
                        GetLevelColors());
}

// ===========================================================================
// TIWZQJQCustomGauge
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGauge, "IWZQJQGauge") {}

RTL_DEFINE_CLASS(TIWZQJQGauge, "IWZQJQGauge") {
  using T = TIWZQJQGauge;
  c.Prop("JQGaugeOptions", &T::GetJQGaugeOptions, &T::SetJQGaugeOptions);
  // The cast names the int form of SetValue as the property's setter.
  c.Prop("Value", &T::GetValue, static_cast<void (T::*)(int)>(&T::SetValue)).Default(0);
}

TIWZQJQCustomGauge::TIWZQJQCustomGauge(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  ZQGaugeStartSize(this);
}

// Frees the options while the gauge's own members and base still exist.
TIWZQJQCustomGauge::~TIWZQJQCustomGauge() { FOptions.Free(); }

// Writes no script itself: setting 10 and then 40 in one callback gives a single refresh(40).
void TIWZQJQCustomGauge::SetValue(int AValue) {
  FValue = AValue;
  ZQMarkChange(this, this, FChanges, 0);
}

std::string TIWZQJQCustomGauge::jsInitPlugin() {
  return ZQGaugeInitScript(GetGaugeObject(), JSonLiteral(GetJQGaugeOptions()->GetJSon()));
}

void TIWZQJQCustomGauge::InitPlugin() { ZQSendStatements(GetJQGaugeOptions(), jsInitPlugin()); }

std::string TIWZQJQCustomGauge::jsRefreshValue(int AValue) {
  return ZQMethodCallText(TZQPart::Expr(GetGaugeObject()), "refresh", {TZQValue::Int(AValue)}) + ";";
}

// Sends the value without storing it: after RefreshValue(70) on a gauge holding 40, GetValue still
// gives 40 and a new render starts there.
void TIWZQJQCustomGauge::RefreshValue(int AValue) { ZQSendStatements(GetJQGaugeOptions(), jsRefreshValue(AValue)); }

void TIWZQJQCustomGauge::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  // Raphael comes first because JustGage draws with it.
  AList->Add("justgage/raphael.2.1.0.min.js");
  AList->Add(ZQJavascriptDebug() ? "justgage/justgage.1.0.1.js" : "justgage/justgage.1.0.1.min.js");
}

std::string TIWZQJQCustomGauge::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQGaugeStartUp(GetGaugeObject(), lines);
}

void TIWZQJQCustomGauge::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // The literal already carries the current value, so a mark left here would only cause a
    // needless refresh in a later callback.
    FChanges.Clear();
    ops.Splice(jsInitPlugin());
    return;
  }
  // The value set in this callback, once, with its last value.
  if (!FChanges.Take().empty()) ops.Splice(jsRefreshValue(FValue));
}

iw::TIWHTMLTagPtr TIWZQJQCustomGauge::RenderAsync(iw::TIWCompContext& AContext) {
  // Visited for its queue alone, the gauge's element has nothing to update.
  return iw::TIWBaseControl::get_DoRefreshControl() ? TIWZQJSContainer::RenderAsync(AContext) : nullptr;
}

}  // namespace zq
