/*
 * Turns a chosen widget kind into the start-up call of one MapQuery plugin and keeps the widget
 * bound to its map. The kind selects a row of a static table, which gives the plugin name, the
 * options class and the script files; changing the kind replaces the options object. Binding goes
 * both ways: the widget registers itself with the map, and a free notification tells it when the
 * map goes. The map then asks for the script and passes its own name, which has to be stored in
 * the options before their JSON is built. Without a map or options no script is produced.
 */
#include "components/services/IWZQJQMapQueryWidgets.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

/// The plugin, the class of its options and the files it needs after the templates plugin.
struct TWidgetKind {
  const char* Plugin;
  // Null in the mqwNone row, so that kind must be ruled out before this is called.
  const rtl::TClassInfo* (*Class)();
  std::initializer_list<const char*> Files;
};

// The enum's ordinal is the row index, so the rows must stay in the order of TIWZQJQMqWidgets:
// mqwPopup is 6 and picks the seventh row, "mqPopup". A kind added to the enum needs its row at
// the same place.
const TWidgetKind& KindOf(TIWZQJQMqWidgets AKind) {
  static const TWidgetKind kKinds[] = {
      {"", nullptr, {}},
      {"mqFeatureInfo", &TIWZQJQMapQuerymqFeatureInfo::StaticClass, {"MapjQuery/jquery.mapquery.mqFeatureInfo.js"}},
      {"mqLayerControl", &TIWZQJQMapQuerymqLayerControl::StaticClass, {"MapjQuery/jquery.mapquery.mqLayerControl.js"}},
      {"mqLayerManager",
       &TIWZQJQMapQuerymqLayerManager::StaticClass,
       {"MapjQuery/jquery.mapquery.mqLayerManager.js", "MapjQuery/jquery.mapquery.legend.js"}},
      {"mqMousePosition", &TIWZQJQMapQuerymqMousePosition::StaticClass, {"MapjQuery/jquery.mapquery.mqMousePosition.js"}},
      {"mqOverviewMap", &TIWZQJQMapQuerymqOverviewMap::StaticClass, {"MapjQuery/jquery.mapquery.mqOverviewMap.js"}},
      {"mqPopup",
       &TIWZQJQMapQuerymqPopup::StaticClass,
       {"MapjQuery/jquery.mapquery.popup.js", "MapjQuery/jquery.mapquery.mqPopup.js"}},
      {"mqZoomButtons", &TIWZQJQMapQuerymqZoomButtons::StaticClass, {"MapjQuery/jquery.mapquery.mqZoomButtons.js"}},
      {"mqZoomSlider", &TIWZQJQMapQuerymqZoomSlider::StaticClass, {"MapjQuery/jquery.mapquery.mqZoomSlider.js"}},
  };
  return kKinds[static_cast<int>(AKind)];
}

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMqWidgetsBase, "IWZQJQMapQueryWidgets") { ZQ_OPTION_PUBLISH(c, ZQ_MQWIDGET_BASE); }

void TIWZQJQMqWidgetsBase::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MQWIDGET_BASE);
}

// Writes "map" from FMapID instead of the published string, whose setter ignores what it is given.
// SetMapID therefore has to run before the JSON is built.
bool TIWZQJQMqWidgetsBase::MapValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  AJson->AsObject()->PutS("map", static_cast<TIWZQJQMqWidgetsBase*>(AOptions)->FMapID);
  return true;
}

// Derived member enums start at 1 because the base table's single row, "map", takes 0. The base
// members must therefore be added before those of TABLE.
#define ZQ_MQWIDGET_DEFINE_OPTIONS(Name, TABLE)                                   \
  RTL_DEFINE_CLASS(Name, "IWZQJQMapQueryWidgets") { ZQ_OPTION_PUBLISH(c, TABLE); } \
  void Name::AddMembers() {                                                        \
    TIWZQJQMqWidgetsBase::AddMembers();                                            \
    ZQ_OPTION_MEMBERS(TABLE);                                                      \
  }

ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqFeatureInfo, ZQ_MQWIDGET_FEATUREINFO)
ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqLayerManager, ZQ_MQWIDGET_LAYERMANAGER)
ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqMousePosition, ZQ_MQWIDGET_MOUSEPOSITION)
ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqOverviewMap, ZQ_MQWIDGET_OVERVIEWMAP)
ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqPopup, ZQ_MQWIDGET_POPUP)
ZQ_MQWIDGET_DEFINE_OPTIONS(TIWZQJQMapQuerymqZoomButtons, ZQ_MQWIDGET_ZOOMBUTTONS)
RTL_DEFINE_CLASS(TIWZQJQMapQuerymqLayerControl, "IWZQJQMapQueryWidgets") {}
// Like the layer control, this kind has no table and no AddMembers of its own, so "map" is its one
// option.
RTL_DEFINE_CLASS(TIWZQJQMapQuerymqZoomSlider, "IWZQJQMapQueryWidgets") {}

// The two values are added here because the position row of the option table carries no default.
void TIWZQJQMapQuerymqOverviewMap::AfterConstruction() {
  TIWZQJQMqWidgetsBase::AfterConstruction();
  GetPosition()->Add("right");
  GetPosition()->Add("bottom");
}

// ===========================================================================
// The widget
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMapQueryWidgets, "IWZQJQMapQueryWidgets") {}

RTL_DEFINE_CLASS(TIWZQJQMapQueryWidgets, "IWZQJQMapQueryWidgets") {
  using T = TIWZQJQCustomMapQueryWidgets;
  c.Prop("Widget", &T::GetWidget, &T::SetWidget).Default(mqwNone);
  // Widget has to be set before WidgetOptions: under mqwNone there is no options object to copy
  // into, and a later change of kind discards the values already copied.
  c.Prop("WidgetOptions", &T::GetWidgetOptions, &T::SetWidgetOptions);
  c.Prop("Map", &T::GetMap, &T::SetMap);
}

TIWZQJQCustomMapQueryWidgets::TIWZQJQCustomMapQueryWidgets(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetClip(false);
}

// The map holds a plain pointer to this widget and does not own it, so the widget must be taken
// off the map's list before it is gone.
TIWZQJQCustomMapQueryWidgets::~TIWZQJQCustomMapQueryWidgets() {
  if (FMap) {
    FMap->RemoveMapQueryWidget(this);
    FMap->RemoveFreeNotification(this);
    FMap = nullptr;
  }
  FreeOptions();
}

// The field is cleared before the object is freed, so code reached during Free finds null and not
// a half-destroyed object.
void TIWZQJQCustomMapQueryWidgets::FreeOptions() {
  if (!FWidgetOptions) return;
  TIWZQJQMqWidgetsBase* old = FWidgetOptions;
  FWidgetOptions = nullptr;
  old->Free();
}

void TIWZQJQCustomMapQueryWidgets::SetWidget(TIWZQJQMqWidgets AValue) {
  // Setting the current kind again keeps the options and their values; only a real change discards
  // them.
  if (AValue == FWidget) return;
  FreeOptions();
  if (AValue != mqwNone)
    FWidgetOptions =
        static_cast<TIWZQJQMqWidgetsBase*>(TIWZQJSon::CreateSingle(KindOf(AValue).Class(), this, "WidgetOptions"));
  FWidget = AValue;
}

void TIWZQJQCustomMapQueryWidgets::SetWidgetOptions(TIWZQJQMqWidgetsBase* AValue) {
  // The values are copied and the caller keeps its object. With kind mqwNone the call has no
  // effect, and assigning the options to themselves is skipped.
  if (FWidgetOptions && AValue != FWidgetOptions) FWidgetOptions->Assign(AValue);
}

template <class C>
C* TIWZQJQCustomMapQueryWidgets::OptionsAs() const {
  // The cast also fails on a null pointer, so kind mqwNone raises too. With mqwPopup set,
  // WidgetOptionsPopup returns the object while WidgetOptionsFeatureInfo raises.
  if (auto* o = dynamic_cast<C*>(FWidgetOptions)) return o;
  throw rtl::EInvalidCast("Invalid class typecast");
}

TIWZQJQMapQuerymqFeatureInfo* TIWZQJQCustomMapQueryWidgets::WidgetOptionsFeatureInfo() const {
  return OptionsAs<TIWZQJQMapQuerymqFeatureInfo>();
}
TIWZQJQMapQuerymqLayerControl* TIWZQJQCustomMapQueryWidgets::WidgetOptionsLayerControl() const {
  return OptionsAs<TIWZQJQMapQuerymqLayerControl>();
}
TIWZQJQMapQuerymqLayerManager* TIWZQJQCustomMapQueryWidgets::WidgetOptionsLayerManager() const {
  return OptionsAs<TIWZQJQMapQuerymqLayerManager>();
}
TIWZQJQMapQuerymqMousePosition* TIWZQJQCustomMapQueryWidgets::WidgetOptionsMousePosition() const {
  return OptionsAs<TIWZQJQMapQuerymqMousePosition>();
}
TIWZQJQMapQuerymqOverviewMap* TIWZQJQCustomMapQueryWidgets::WidgetOptionsOverviewMap() const {
  return OptionsAs<TIWZQJQMapQuerymqOverviewMap>();
}
TIWZQJQMapQuerymqPopup* TIWZQJQCustomMapQueryWidgets::WidgetOptionsPopup() const {
  return OptionsAs<TIWZQJQMapQuerymqPopup>();
}
TIWZQJQMapQuerymqZoomButtons* TIWZQJQCustomMapQueryWidgets::WidgetOptionsZoomButtons() const {
  return OptionsAs<TIWZQJQMapQuerymqZoomButtons>();
}
TIWZQJQMapQuerymqZoomSlider* TIWZQJQCustomMapQueryWidgets::WidgetOptionsZoomSlider() const {
  return OptionsAs<TIWZQJQMapQuerymqZoomSlider>();
}

vcl::TControl* TIWZQJQCustomMapQueryWidgets::GetMap() const { return FMap; }

void TIWZQJQCustomMapQueryWidgets::SetMap(vcl::TControl* AValue) {
  if (AValue == FMap) return;
  auto* map = dynamic_cast<TIWZQJQCustomMapQuery*>(AValue);
  // Checked before the old map is released, so a refused control leaves the present binding whole.
  // Null passes this test and simply unbinds.
  if (AValue && !map) throw rtl::Exception("You can assign to TIWZQJQMapQuery only!");
  if (FMap) {
    FMap->RemoveMapQueryWidget(this);
    FMap->RemoveFreeNotification(this);
  }
  FMap = map;
  if (FMap) {
    // Both links are needed: the notification clears FMap when the map is destroyed, and the map's
    // list is what gets this widget started.
    FMap->FreeNotification(this);
    FMap->AddMapQueryWidget(this);
  }
}

void TIWZQJQCustomMapQueryWidgets::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  // The map goes: no script, and nothing left to point at it.
  if (AOperation == rtl::opRemove && AComponent && AComponent == FMap) FMap = nullptr;
  // The kind and its options survive the loss of the map, so the widget can be bound to another
  // one with its settings intact.
  TIWZQJQContainer::Notification(AComponent, AOperation);
}

std::string TIWZQJQCustomMapQueryWidgets::GetWidgetRenderScript(const std::string& AMapID) {
  if (!FMap || !FWidgetOptions) return {};
  // Must come before WriteWidgetScript, which builds the options' JSON with this value: the name
  // "MAP1" gives "map" the value "#MAP1", a jQuery id selector.
  FWidgetOptions->SetMapID("#" + AMapID);
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  std::string script = ZQLinesText(TZQBreaks::AfterEach, lines);
  // In debug mode the map's init goes on indented.
  if (ZQJavascriptDebug()) script += JQIdent(1);
  return script;
}

void TIWZQJQCustomMapQueryWidgets::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A non-null AChanged means a callback, where the plugin is already running and must not be
  // created a second time.
  if (AChanged || !FMap || !FWidgetOptions) return;
  TZQWidgetOps ops(AScript);
  ops.At(TZQPart::Element(this)).Create(KindOf(FWidget).Plugin, FWidgetOptions->GetJSon());
}

iw::TIWHTMLTagPtr TIWZQJQCustomMapQueryWidgets::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // Inline declarations outrank ordinary style sheet rules, so a style attribute left by the base
  // would win over rules aimed at this element.
  if (tag) tag->RemoveParam("style");
  return tag;
}

std::string TIWZQJQCustomMapQueryWidgets::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  // The feature's text decides the height of these two.
  bool autoHeight = false;
  // The two classes are siblings, so at most one cast succeeds; for other kinds, or with no
  // options, the height stays. Both options default to true, so a new popup loses its height until
  // AutoHeight is turned off.
  if (auto* info = dynamic_cast<TIWZQJQMapQuerymqFeatureInfo*>(FWidgetOptions)) autoHeight = info->GetAutoHeight();
  if (auto* popup = dynamic_cast<TIWZQJQMapQuerymqPopup*>(FWidgetOptions)) autoHeight = popup->GetAutoHeight();
  if (autoHeight) RemoveIWCssAttr(style, "height");
  return style;
}

void TIWZQJQCustomMapQueryWidgets::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // The templates plugin goes ahead of the kind's own files, which depend on it. For mqwNone the
  // file list is empty and this is the one link added here.
  AList->Add("MapjQuery/jquery.tmpl.js");
  for (const char* file : KindOf(FWidget).Files) AList->Add(file);
}

std::string TIWZQJQCustomMapQueryWidgets::GetDocumentationLink() { return "https://github.com/mapquery/mapquery"; }

void TIWZQJQCustomMapQueryWidgets::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // Frees the options along with the kind; the binding to the map is left as it is.
  SetWidget(mqwNone);
}

}  // namespace zq
