// A MapQuery widget (feature info, layer control, layer manager, mouse
// position, overview map, popup, zoom buttons or zoom slider) bound to a
// MapQuery map. The widget renders its own element and links its scripts; it
// is started by the map, inside the map's init function, once the map and its
// layers exist.
//
// The widget's one method writes that start (the plugin on the widget's
// element with its options' literal); the widget has no start-up script of
// its own, and a callback sends none of its options: the plugins read them
// when they start.
//
// The widget follows its map through a free notification: a map that goes
// leaves the widget without a map (and so without a script), and the map
// drops a widget that goes.
#pragma once

#include <string>

#include "components/services/IWZQJQMapQuery.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/Controls.h"

namespace zq {

RTL_ENUM(TIWZQJQMqWidgets, mqwNone, mqwFeatureInfo, mqwLayerControl, mqwLayerManager, mqwMousePosition,
         mqwOverviewMap, mqwPopup, mqwZoomButtons, mqwZoomSlider)

// --- the options of each widget kind ------------------------------------------------

#define ZQ_MQWIDGET_BASE(X) \
  X(mqwbMap, Map, String, Setter, "map", ZQDef("").Value(&TIWZQJQMqWidgetsBase::MapValue))
ZQ_OPTION_ENUM(TIWZQJQMqWidgetsBaseMember, ZQ_MQWIDGET_BASE)

/// Base of the options of a widget kind: "map" is always the rendered map's id.
class TIWZQJQMqWidgetsBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMqWidgetsBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MQWIDGET_BASE)
  /// The published string is the map's id of the last render: assigning it does nothing.
  void SetMap(const std::string&) {}
  /// "#" + the map's JQ HTML name, set by the widget at each render.
  const std::string& GetMapID() const { return FMapID; }
  void SetMapID(const std::string& AValue) { FMapID = AValue; }
  static bool MapValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  std::string FMapID;
};

#define ZQ_MQWIDGET_FEATUREINFO(X)                                                                 \
  X(mqfiOnContents, OnContents, Func(TIWZQJSonFunc), Auto, "contents", ZQDef().Args("feature"))     \
  X(mqfiTitle, Title, String, Auto, "title", ZQDef("Feature information"))                         \
  X(mqfiAutoHeight, AutoHeight, Boolean, Auto, "autoHeight", ZQDef(true).ServerOnly())
#define ZQ_MQWIDGET_LAYERMANAGER(X) X(mqlmTitle, Title, String, Auto, "title", ZQDef("Layer Manager"))
#define ZQ_MQWIDGET_MOUSEPOSITION(ROW)                                \
  ROW(mqmpPrecision, Precision, Integer, Auto, "precision", ZQDef(2)) \
  ROW(mqmpX, X, String, Auto, "x", ZQDef("x"))                        \
  ROW(mqmpY, Y, String, Auto, "y", ZQDef("y"))
#define ZQ_MQWIDGET_OVERVIEWMAP(X)                                                \
  X(mqomTitle, Title, String, Auto, "title", ZQDef(""))                           \
  X(mqomPosition, Position, SimpleArray, Auto, "position", ZQDef().Quoted())      \
  X(mqomWidth, Width, Integer, Auto, "width", ZQDef(300))                         \
  X(mqomHeight, Height, Integer, Auto, "height", ZQDef(200))
#define ZQ_MQWIDGET_POPUP(X)                                                                       \
  X(mqpuOnContents, OnContents, Func(TIWZQJSonFunc), Auto, "contents", ZQDef().Args("feature"))     \
  X(mqpuTitle, Title, String, Auto, "title", ZQDef("Feature popup"))                               \
  X(mqpuPadding, Padding, Integer, Auto, "padding", ZQDef(10))                                     \
  X(mqpuAutoHeight, AutoHeight, Boolean, Auto, "autoHeight", ZQDef(true).ServerOnly())
#define ZQ_MQWIDGET_ZOOMBUTTONS(X) X(mqzbHome, Home, Boolean, Auto, "home", ZQDef(false))

ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqFeatureInfoMember, 1, ZQ_MQWIDGET_FEATUREINFO)
ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqLayerManagerMember, 1, ZQ_MQWIDGET_LAYERMANAGER)
ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqMousePositionMember, 1, ZQ_MQWIDGET_MOUSEPOSITION)
ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqOverviewMapMember, 1, ZQ_MQWIDGET_OVERVIEWMAP)
ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqPopupMember, 1, ZQ_MQWIDGET_POPUP)
ZQ_OPTION_ENUM_FROM(TIWZQJQMapQuerymqZoomButtonsMember, 1, ZQ_MQWIDGET_ZOOMBUTTONS)

#define ZQ_MQWIDGET_OPTIONS_CLASS(Name, TABLE)          \
  class Name : public TIWZQJQMqWidgetsBase {            \
    RTL_DECLARE_CLASS(Name, TIWZQJQMqWidgetsBase)       \
                                                        \
   public:                                              \
    using TIWZQJQMqWidgetsBase::TIWZQJQMqWidgetsBase;   \
    void AddMembers() override;                         \
    ZQ_OPTION_ACCESSORS(TABLE)                          \
  };

ZQ_MQWIDGET_OPTIONS_CLASS(TIWZQJQMapQuerymqFeatureInfo, ZQ_MQWIDGET_FEATUREINFO)
ZQ_MQWIDGET_OPTIONS_CLASS(TIWZQJQMapQuerymqLayerManager, ZQ_MQWIDGET_LAYERMANAGER)
ZQ_MQWIDGET_OPTIONS_CLASS(TIWZQJQMapQuerymqMousePosition, ZQ_MQWIDGET_MOUSEPOSITION)
ZQ_MQWIDGET_OPTIONS_CLASS(TIWZQJQMapQuerymqPopup, ZQ_MQWIDGET_POPUP)
ZQ_MQWIDGET_OPTIONS_CLASS(TIWZQJQMapQuerymqZoomButtons, ZQ_MQWIDGET_ZOOMBUTTONS)

/// The overview map: its position starts as right, bottom.
class TIWZQJQMapQuerymqOverviewMap : public TIWZQJQMqWidgetsBase {
  RTL_DECLARE_CLASS(TIWZQJQMapQuerymqOverviewMap, TIWZQJQMqWidgetsBase)

 public:
  using TIWZQJQMqWidgetsBase::TIWZQJQMqWidgetsBase;
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_MQWIDGET_OVERVIEWMAP)
};

class TIWZQJQMapQuerymqLayerControl : public TIWZQJQMqWidgetsBase {
  RTL_DECLARE_CLASS(TIWZQJQMapQuerymqLayerControl, TIWZQJQMqWidgetsBase)

 public:
  using TIWZQJQMqWidgetsBase::TIWZQJQMqWidgetsBase;
};

class TIWZQJQMapQuerymqZoomSlider : public TIWZQJQMqWidgetsBase {
  RTL_DECLARE_CLASS(TIWZQJQMapQuerymqZoomSlider, TIWZQJQMqWidgetsBase)

 public:
  using TIWZQJQMqWidgetsBase::TIWZQJQMqWidgetsBase;
};

// --- the widget component -------------------------------------------------------------

/// The widget's behaviour; TIWZQJQMapQueryWidgets publishes it.
class TIWZQJQCustomMapQueryWidgets : public TIWZQJQContainer,
                                     public IIWZQJQMapQueryWidget,
                                     public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMapQueryWidgets, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomMapQueryWidgets(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMapQueryWidgets() override;

  TIWZQJQMqWidgets GetWidget() const { return FWidget; }
  /// Another kind replaces the options with a new object of that kind's class (none for mqwNone).
  void SetWidget(TIWZQJQMqWidgets AValue);
  TIWZQJQMqWidgetsBase* GetWidgetOptions() const { return FWidgetOptions; }
  /// Copies the values into the options of the current kind.
  void SetWidgetOptions(TIWZQJQMqWidgetsBase* AValue);
  // The options as the class of a kind; raise EInvalidCast for another kind.
  TIWZQJQMapQuerymqFeatureInfo* WidgetOptionsFeatureInfo() const;
  TIWZQJQMapQuerymqLayerControl* WidgetOptionsLayerControl() const;
  TIWZQJQMapQuerymqLayerManager* WidgetOptionsLayerManager() const;
  TIWZQJQMapQuerymqMousePosition* WidgetOptionsMousePosition() const;
  TIWZQJQMapQuerymqOverviewMap* WidgetOptionsOverviewMap() const;
  TIWZQJQMapQuerymqPopup* WidgetOptionsPopup() const;
  TIWZQJQMapQuerymqZoomButtons* WidgetOptionsZoomButtons() const;
  TIWZQJQMapQuerymqZoomSlider* WidgetOptionsZoomSlider() const;

  vcl::TControl* GetMap() const;
  /// Binds the widget to a MapQuery map (nil unbinds); anything else raises
  /// "You can assign to TIWZQJQMapQuery only!" and keeps the map it had.
  void SetMap(vcl::TControl* AValue);

  /// The widget's start-up for the map whose JQ HTML name is given (its one
  /// method's first render as one text); "" without map or options.
  std::string GetWidgetRenderScript(const std::string& AMapID);
  /// The first render: the plugin started on the widget's element for the map
  /// of the last GetWidgetRenderScript. A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- IIWZQJQMapQueryWidget --------------------------------------------------------
  std::string GetMapQueryWidgetScript(const std::string& AMapName) override { return GetWidgetRenderScript(AMapName); }
  rtl::TComponent* GetMapQueryWidgetComponent() override { return this; }

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  template <class C>
  C* OptionsAs() const;
  void FreeOptions();

  TIWZQJQMqWidgets FWidget = mqwNone;
  TIWZQJQMqWidgetsBase* FWidgetOptions = nullptr;
  TIWZQJQCustomMapQuery* FMap = nullptr;
};

/// The published widget.
class TIWZQJQMapQueryWidgets : public TIWZQJQCustomMapQueryWidgets {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryWidgets, TIWZQJQCustomMapQueryWidgets)

 public:
  using TIWZQJQCustomMapQueryWidgets::TIWZQJQCustomMapQueryWidgets;
};

}  // namespace zq
