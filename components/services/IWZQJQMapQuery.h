// The MapQuery map: an OpenLayers map in the page, driven through the small
// MapQuery plugin of the web files folder. The server describes the map
// (projection, units, extent, centre) and an ordered list of layers of eight
// kinds, each with the options of its kind and an optional legend; in a
// callback it pans the map and moves, fades, hides or removes layers by their
// rendered index. Widgets bound to a map (overview, zoom, mouse position...)
// are started inside the map's own init function.
//
// Each map names its init function after itself, so two maps on one page
// never replace each other's; a map with a Google layer loads the maps API
// once for the page and every waiting map's init runs when it arrives.
#pragma once

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQJQCustomMapQuery;
class TIWZQJQMapQueryLayer;

/// The maps API loader the Google layers need, unless the developer names another.
inline constexpr const char* ZQMapQueryGoogleAPIUrl = "https://maps.googleapis.com/maps/api/js?sensor=false";

RTL_ENUM(TIWZQJQMapQueryLayerTypes, mqltBing, mqltGoogle, mqltVector, mqltJSON, mqltOSM, mqltTMS, mqltWMS, mqltWMTS)
RTL_ENUM(TIWZQJQMapQueryLayerTypeView, mqltvRoad, mqltvHybrid, mqltvSatellite, mqltvTerrain)
RTL_ENUM(TIWZQJQMapQueryLayerImageFormat, mqlifPng, mqlifImageJpeg, mqlifGif)
RTL_ENUM(TIWZQJQMapQueryLayerJSONOptionsStrategies, mqljosBBox, mqljoscluster, mqljosfilter, mqljosfixed,
         mqljospaging, mqljosrefresh, mqljossave)

/// What the map asks of a widget bound to it: its start-up script for the
/// map whose JQ HTML name is given, run inside the map's init function, and
/// the component that tells the map when it goes.
class IIWZQJQMapQueryWidget {
 public:
  virtual ~IIWZQJQMapQueryWidget() = default;
  virtual std::string GetMapQueryWidgetScript(const std::string& AMapName) = 0;
  virtual rtl::TComponent* GetMapQueryWidgetComponent() = 0;
};

// --- legend and centre ---------------------------------------------------------------

#define ZQ_MAPQUERY_LEGEND(X)                             \
  X(mqlgUrl, Url, String, Auto, "url", ZQDef(""))         \
  X(mqlgMsg, Msg, String, Auto, "msg", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQMapQueryLegendMember, ZQ_MAPQUERY_LEGEND)

class TIWZQJQMapQueryLegend : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLegend, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MAPQUERY_LEGEND)
};

#define ZQ_MAPQUERY_CENTER(X)                                                       \
  X(mqcPosition, Position, SimpleArray, Auto, "position", ZQDef())                  \
  X(mqcZoom, Zoom, Integer, Auto, "zoom", ZQDef(-1))                                \
  X(mqcBox, Box, SimpleArray, Auto, "box", ZQDef())                                 \
  X(mqcProjection, Projection, String, Auto, "projection", ZQDef("displayProjection"))
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerCenterMember, ZQ_MAPQUERY_CENTER)

class TIWZQJQMapQueryLayerCenter : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLayerCenter, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MAPQUERY_CENTER)
};

// --- the options of each layer kind -------------------------------------------------

/// Base of the options of a layer kind.
class TIWZQJQMapQueryLayerBaseOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLayerBaseOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  TIWZQJQMapQueryLayer* GetMapQueryLayer() const;
  TIWZQJQCustomMapQuery* GetMapQueryComp() const;
  /// The "url" row's value: the link of the developer's address (an absolute
  /// address unchanged, a relative one below the server's URL base, versioned).
  template <int AIndex>
  static bool UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

#define ZQ_MAPQUERY_BING(X)                                                                             \
  X(mqbView, View, Enum(TIWZQJQMapQueryLayerTypeView), Auto, "view",                                    \
    ZQDef(mqltvRoad).Names({"road", "hybrid", "satellite", "terrain"}))                                 \
  X(mqbKey, Key, String, Auto, "key", ZQDef(""))                                                        \
  X(mqbLabel, Label_, String, Auto, "label", ZQDef(""))
#define ZQ_MAPQUERY_GOOGLE(X)                                                                           \
  X(mqgView, View, Enum(TIWZQJQMapQueryLayerTypeView), Auto, "view",                                    \
    ZQDef(mqltvRoad).Names({"road", "hybrid", "satellite", "terrain"}))                                 \
  X(mqgLabel, Label_, String, Auto, "label", ZQDef(""))
#define ZQ_MAPQUERY_VECTOR(X) X(mqvLabel, Label_, String, Auto, "label", ZQDef(""))
#define ZQ_MAPQUERY_JSON(X)                                                                             \
  X(mqjUrl, Url, String, Custom, "url", ZQDef("").Value(&TIWZQJQMapQueryLayerBaseOptions::UrlValue<mqjUrl>))    \
  X(mqjStrategies, Strategies, Enum(TIWZQJQMapQueryLayerJSONOptionsStrategies), Auto, "strategies",     \
    ZQDef(mqljosfixed).Names({"bbox", "cluster", "filter", "fixed", "paging", "refresh", "save"}))      \
  X(mqjProjection, Projection, String, Auto, "projection", ZQDef("EPSG:4326"))                          \
  X(mqjStyleMap, StyleMap, JSon, Auto, "styleMap",                                                      \
    ZQDef("null").Value(&TIWZQJQMapQueryLayerJSONOptions::StyleMapValue))                               \
  X(mqjLabel, Label_, String, Auto, "label", ZQDef(""))
#define ZQ_MAPQUERY_OSM(X)                                                                              \
  X(mqsLabel, Label_, String, Auto, "label", ZQDef(""))                                                 \
  X(mqsUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQMapQueryLayerBaseOptions::UrlValue<mqsUrl>))      \
  X(mqsAttribution, Attribution, String, Auto, "attribution", ZQDef(""))
#define ZQ_MAPQUERY_TMS(X)                                                                              \
  X(mqtLabel, Label_, String, Auto, "label", ZQDef(""))                                                 \
  X(mqtUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQMapQueryLayerBaseOptions::UrlValue<mqtUrl>))      \
  X(mqtLayer, Layer, String, Auto, "layer", ZQDef(""))                                                  \
  X(mqtFormat, Format, Enum(TIWZQJQMapQueryLayerImageFormat), Auto, "format",                           \
    ZQDef(mqlifPng).Names({"png", "image/jpeg", "gif"}))
#define ZQ_MAPQUERY_WMS(X)                                                                              \
  X(mqwUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQMapQueryLayerBaseOptions::UrlValue<mqwUrl>))      \
  X(mqwLayers, Layers, String, Auto, "layers", ZQDef(""))                                               \
  X(mqwFormat, Format, Enum(TIWZQJQMapQueryLayerImageFormat), Auto, "format",                           \
    ZQDef(mqlifImageJpeg).Names({"png", "image/jpeg", "gif"}))                                          \
  X(mqwTransparent, Transparent, Boolean, Auto, "transparent", ZQDef(false))                            \
  X(mqwLabel, Label_, String, Auto, "label", ZQDef(""))                                                 \
  X(mqwWMSParameters, WMSParameters, String, Auto, "wms_parameters", ZQDef(""))                         \
  X(mqwMinZoom, MinZoom, Integer, Auto, "minZoom", ZQDef(0))
#define ZQ_MAPQUERY_WMTS(X)                                                                             \
  X(mqmUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQMapQueryLayerBaseOptions::UrlValue<mqmUrl>))      \
  X(mqmLayer, Layer, String, Auto, "layer", ZQDef(""))                                                  \
  X(mqmMatrixSet, MatrixSet, String, Auto, "matrixSet", ZQDef(""))                                      \
  X(mqmStyle, Style, String, Auto, "style", ZQDef(""))                                                  \
  X(mqmLabel, Label_, String, Auto, "label", ZQDef(""))

ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerBingMember, ZQ_MAPQUERY_BING)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerGoogleMember, ZQ_MAPQUERY_GOOGLE)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerVectorMember, ZQ_MAPQUERY_VECTOR)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerJSONMember, ZQ_MAPQUERY_JSON)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerOSMMember, ZQ_MAPQUERY_OSM)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerTMSMember, ZQ_MAPQUERY_TMS)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerWMSMember, ZQ_MAPQUERY_WMS)
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerWMTSMember, ZQ_MAPQUERY_WMTS)

#define ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(Name, TABLE)                \
  class Name : public TIWZQJQMapQueryLayerBaseOptions {             \
    RTL_DECLARE_CLASS(Name, TIWZQJQMapQueryLayerBaseOptions)        \
                                                                    \
   public:                                                          \
    using TIWZQJQMapQueryLayerBaseOptions::TIWZQJQMapQueryLayerBaseOptions; \
    void AddMembers() override;                                     \
    ZQ_OPTION_ACCESSORS(TABLE)                                      \
  };

ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerBingOptions, ZQ_MAPQUERY_BING)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerGoogleOptions, ZQ_MAPQUERY_GOOGLE)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerVectorOptions, ZQ_MAPQUERY_VECTOR)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerOSMOptions, ZQ_MAPQUERY_OSM)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerTMSOptions, ZQ_MAPQUERY_TMS)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerWMSOptions, ZQ_MAPQUERY_WMS)
ZQ_MAPQUERY_LAYER_OPTIONS_CLASS(TIWZQJQMapQueryLayerWMTSOptions, ZQ_MAPQUERY_WMTS)

/// The GeoJSON layer: a relative address set at run time is made absolute for
/// the current application; the style map is written as an OpenLayers style.
class TIWZQJQMapQueryLayerJSONOptions : public TIWZQJQMapQueryLayerBaseOptions {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLayerJSONOptions, TIWZQJQMapQueryLayerBaseOptions)

 public:
  using TIWZQJQMapQueryLayerBaseOptions::TIWZQJQMapQueryLayerBaseOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MAPQUERY_JSON)
  void SetUrl(const std::string& AValue);
  bool IsUrlStored() { return !GetUrl().empty(); }
  /// "new OpenLayers.StyleMap(<the JSON re-written>)"; text that is no JSON is left out.
  static bool StyleMapValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// --- layers -------------------------------------------------------------------------

#define ZQ_MAPQUERY_LAYER(X) X(mqlLegend, Legend, Obj(TIWZQJQMapQueryLegend), Auto, "legend", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQMapQueryLayerMember, ZQ_MAPQUERY_LAYER)

/// One layer of the map: its kind, the options of the kind and a legend.
class TIWZQJQMapQueryLayer : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLayer, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQMapQueryLayer() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MAPQUERY_LAYER)
  void Assign(rtl::TPersistent* Source) override;

  TIWZQJQMapQueryLayerTypes GetLayerType() const { return FLayerType; }
  /// Another kind replaces the options with a new object of that kind's class.
  void SetLayerType(TIWZQJQMapQueryLayerTypes AValue);
  TIWZQJQMapQueryLayerBaseOptions* GetLayerOptions();
  void SetLayerOptions(TIWZQJQMapQueryLayerBaseOptions* AValue);
  const rtl::TClassInfo* GetLayerOptionsClass() const;
  // The options as the class of a kind; raise EInvalidCast for another kind.
  TIWZQJQMapQueryLayerBingOptions* GetLayerOptionsBing();
  TIWZQJQMapQueryLayerGoogleOptions* GetLayerOptionsGoogle();
  TIWZQJQMapQueryLayerVectorOptions* GetLayerOptionsVector();
  TIWZQJQMapQueryLayerJSONOptions* GetLayerOptionsJSON();
  TIWZQJQMapQueryLayerOSMOptions* GetLayerOptionsOSM();
  TIWZQJQMapQueryLayerTMSOptions* GetLayerOptionsTMS();
  TIWZQJQMapQueryLayerWMSOptions* GetLayerOptionsWMS();
  TIWZQJQMapQueryLayerWMTSOptions* GetLayerOptionsWMTS();

  /// The layer's object in the page: N + "Layer" + index.
  std::string GetLayerID();
  /// The layer literal: "type", the kind's options merged in, "legend" when set.
  ISuperObject GetLayerJSon();

  // Run-time actions: js<Action> is the expression, <Action> sends it.
  std::string jsUp(int APosition);
  void Up(int APosition);
  std::string jsDown(int APosition);
  void Down(int APosition);
  /// A number from 0 to 1 ("," or "." as the decimal point); "" for anything else.
  std::string jsSetOpacity(const std::string& AOpacity);
  void SetOpacity(const std::string& AOpacity);
  /// "" for a negative position.
  std::string jsSetPosition(int APosition);
  void SetPosition(int APosition);
  std::string jsRemove();
  void Remove();
  std::string jsSetVisible(bool AVisible);
  void SetVisible(bool AVisible);

 private:
  TIWZQJQCustomMapQuery* Map() const;
  void SendAction(const std::string& AScript);
  template <class C>
  C* OptionsAs();

  TIWZQJQMapQueryLayerTypes FLayerType = mqltGoogle;
  TIWZQJQMapQueryLayerBaseOptions* FLayerOptions = nullptr;
};

class TIWZQJQMapQueryLayers : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryLayers, TIWZQJSonList)

 public:
  TIWZQJQMapQueryLayers(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQMapQueryLayer* Add() { return static_cast<TIWZQJQMapQueryLayer*>(TIWZQJSonList::Add()); }
  TIWZQJQMapQueryLayer* Items(int AIndex) const { return static_cast<TIWZQJQMapQueryLayer*>(GetItem(AIndex)); }
};

// --- the map ------------------------------------------------------------------------

#define ZQ_MAPQUERY_OPTIONS(X)                                                                         \
  X(mqoLayers, Layers, ObjList(TIWZQJQMapQueryLayers), Auto, "layers", ZQDef().ServerOnly())           \
  X(mqoProjection, Projection, String, Auto, "projection", ZQDef(""))                                  \
  X(mqoUnits, Units, String, Auto, "units", ZQDef("m"))                                                \
  X(mqoCenter, Center, Obj(TIWZQJQMapQueryLayerCenter), Auto, "center", ZQDef().ServerOnly())          \
  X(mqoMaxExtent, MaxExtent, SimpleArray, Auto, "maxExtent", ZQDef())                                  \
  X(mqoGoogleAPIUrl, GoogleAPIUrl, String, Auto, "googleAPIUrl", ZQDef(ZQMapQueryGoogleAPIUrl).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMapQueryOptionsMember, ZQ_MAPQUERY_OPTIONS)

/// The map literal; it also carries "theme", the plugin's style sheet.
class TIWZQJQMapQueryOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMapQueryOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MAPQUERY_OPTIONS)
  ISuperObject GetJSon() override;

  TIWZQJQCustomMapQuery* GetMapQuery() const;
  std::string GetOlMapObj();
  std::string GetMqMapObj();
  std::string GetJQMqMap();

  /// Pans the map by pixels.
  std::string jsPan(int AX, int AY);
  void Pan(int AX, int AY);
};

/// The map's behaviour; TIWZQJQMapQuery publishes it.
class TIWZQJQCustomMapQuery : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMapQuery, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomMapQuery(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMapQuery() override;

  TIWZQJQMapQueryOptions* GetMapQueryOptions() { return FOptions.Get(this, "MapQueryOptions"); }
  void SetMapQueryOptions(TIWZQJQMapQueryOptions* AValue) { GetMapQueryOptions()->Assign(AValue); }
  std::string GetOpenLayersVersion() const { return "2.12"; }
  std::string GetMapQueryVersion() const { return "0.1DEV"; }

  /// The name of this map's init function in the page.
  std::string GetInitFunctionName();

  /// Binds a widget (not owned); the map learns when its component goes.
  void AddMapQueryWidget(IIWZQJQMapQueryWidget* AWidget);
  /// Unbinds every occurrence of the widget.
  void RemoveMapQueryWidget(IIWZQJQMapQueryWidget* AWidget);
  std::vector<IIWZQJQMapQueryWidget*> GetMapQueryWidgets() const;

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines as the page's scripts join them.
  std::string GetRenderScript() override;
  /// The first render (not in design mode): the map's variables, its init
  /// function (the map, its layers, centre and bound widgets) and the ready
  /// function that runs it, loading Google's API first where a layer needs
  /// it; the map's changes go out through their own actions, so a callback
  /// writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQMapQueryOptions> FOptions;
  /// The widgets with their components, taken when bound: a component that
  /// goes is no longer a widget when the map hears of it.
  struct TBoundWidget {
    IIWZQJQMapQueryWidget* Widget;
    rtl::TComponent* Component;
  };
  std::vector<TBoundWidget> FWidgets;
};

/// The published map.
class TIWZQJQMapQuery : public TIWZQJQCustomMapQuery {
  RTL_DECLARE_CLASS(TIWZQJQMapQuery, TIWZQJQCustomMapQuery)

 public:
  using TIWZQJQCustomMapQuery::TIWZQJQCustomMapQuery;
};

}  // namespace zq
