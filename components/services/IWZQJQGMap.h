// The simple Google map: a centre (an address or a latitude and longitude), a
// zoom, a map type and markers with icons and html popups, drawn once by the
// small gMap plugin of the web files folder. In a callback the server can
// centre the map or give it a marker.
//
// Each map names its init function after itself and the maps API is loaded
// once for the page, every waiting map's init running when it arrives: two
// maps on one page are both made. The loader's query is URL-encoded part by
// part.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomGMap;
class TIWZQJQGMapOptions;
class TIWZQJQGMapMarkers;

/// The maps API loader, unless the developer names another; over https, as
/// a script fetched in the clear could be swapped on the way.
inline constexpr const char* ZQGMapGoogleAPIUrl = "https://maps.googleapis.com/maps/api/js";
/// The service's standard marker and its shadow.
inline constexpr const char* ZQGMapMarkerImage = "https://maps.google.com/mapfiles/marker.png";
inline constexpr const char* ZQGMapMarkerShadow = "https://maps.google.com/mapfiles/shadow50.png";

RTL_ENUM(TIWZQJQGMapType, gmtDefault, gmtHybrid, gmtTerrain, gmtSattelite, gmtRoadmap)

// --- sizes and positions: [a, b], left out while both are 0 ---------------------------

#define ZQ_GMAP_SIZE(X)                                                      \
  X(gmszWidth, Width, Integer, Auto, "width", ZQDef(0).Unchangeable())       \
  X(gmszHeight, Height, Integer, Auto, "height", ZQDef(0).Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQSizeMember, ZQ_GMAP_SIZE)

/// A width and a height, written as [width, height].
class TIWZQJQSize : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSize, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_SIZE)
  bool IsEmpty() { return GetWidth() == 0 && GetHeight() == 0; }
};

#define ZQ_GMAP_POS(X)                                                 \
  X(gmpsTop, Top, Integer, Auto, "top", ZQDef(0).Unchangeable())       \
  X(gmpsLeft, Left, Integer, Auto, "left", ZQDef(0).Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQPosMember, ZQ_GMAP_POS)

/// A top and a left, written as [top, left].
class TIWZQJQPos : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPos, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_POS)
  bool IsEmpty() { return GetTop() == 0 && GetLeft() == 0; }
};

// --- icons and markers -------------------------------------------------------------------

#define ZQ_GMAP_ICON(X)                                                                                        \
  X(gmiImage, Image, String, Auto, "image", ZQDef(ZQGMapMarkerImage).Unchangeable())                           \
  X(gmiShadow, Shadow, String, Auto, "shadow", ZQDef(ZQGMapMarkerShadow).Unchangeable())                       \
  X(gmiIconSize, IconSize, Obj(TIWZQJQSize), Auto, "iconsize",                                                 \
    ZQDef().Unchangeable().Value(&TIWZQJQGMapIcon::PairValue<gmiIconSize>))                                    \
  X(gmiShadowSize, ShadowSize, Obj(TIWZQJQSize), Auto, "shadowsize",                                           \
    ZQDef().Unchangeable().Value(&TIWZQJQGMapIcon::PairValue<gmiShadowSize>))                                  \
  X(gmiIconAnchor, IconAnchor, Obj(TIWZQJQPos), Auto, "iconanchor",                                            \
    ZQDef().Unchangeable().Value(&TIWZQJQGMapIcon::PairValue<gmiIconAnchor>))                                  \
  X(gmiShadowAnchor, ShadowAnchor, Obj(TIWZQJQPos), Auto, "shadowanchor",                                      \
    ZQDef().Unchangeable().Value(&TIWZQJQGMapIcon::PairValue<gmiShadowAnchor>))
ZQ_OPTION_ENUM(TIWZQJQGMapIconMember, ZQ_GMAP_ICON)

/// A marker's picture and shadow with their sizes and anchors.
class TIWZQJQGMapIcon : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGMapIcon, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_ICON)
  /// A size or an anchor with both values 0 is left out.
  template <int AIndex>
  static bool PairValue(TIWZQJSon* AIcon, const ISuperObject& AJson);
};

#define ZQ_GMAP_MARKER(X)                                                                   \
  X(gmmAddress, Address, String, Auto, "address", ZQDef("").Unchangeable())                 \
  X(gmmLatitude, Latitude, Double, Auto, "latitude", ZQDef(0.0).Unchangeable())             \
  X(gmmLongitude, Longitude, Double, Auto, "longitude", ZQDef(0.0).Unchangeable())          \
  X(gmmHtml, Html, String, Auto, "html", ZQDef("").Unchangeable())                          \
  X(gmmPopup, Popup, Boolean, Auto, "popup", ZQDef(false).Unchangeable())                   \
  X(gmmIcon, Icon, Obj(TIWZQJQGMapIcon), Auto, "icon", ZQDef().Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQGMapMarkerMember, ZQ_GMAP_MARKER)

/// One marker: where (address or latitude and longitude), its html popup
/// (the developer's markup, shown as markup) and its icon.
class TIWZQJQGMapMarker : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGMapMarker, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_MARKER)
  /// The marker list that holds the marker (nil for a free marker).
  TIWZQJQGMapMarkers* List() const;
};

class TIWZQJQGMapMarkers : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGMapMarkers, TIWZQJSonList)

 public:
  TIWZQJQGMapMarkers(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGMapMarker* Add() { return static_cast<TIWZQJQGMapMarker*>(TIWZQJSonList::Add()); }
  TIWZQJQGMapMarker* Insert(int AIndex) { return static_cast<TIWZQJQGMapMarker*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQGMapMarker* Items(int AIndex) const { return static_cast<TIWZQJQGMapMarker*>(GetItem(AIndex)); }
  TIWZQJQGMapOptions* MapOptions() const;
};

// --- the maps API --------------------------------------------------------------------------

#define ZQ_GMAP_GOOGLEAPI(X)                                                              \
  X(gmaUrl, Url, String, Auto, "url", ZQDef(ZQGMapGoogleAPIUrl).ServerOnly())             \
  X(gmaParameters, Parameters, DynObjList, Auto, "parameters", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGMapOptionsGoogleAPIMember, ZQ_GMAP_GOOGLEAPI)

/// Where the maps API comes from: the loader's address and its parameters.
class TIWZQJQGMapOptionsGoogleAPI : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGMapOptionsGoogleAPI, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_GOOGLEAPI)
};

// --- the map's options -----------------------------------------------------------------------

#define ZQ_GMAP_OPTIONS(X)                                                                                   \
  X(gmoAddress, Address, String, Auto, "address", ZQDef("").Unchangeable())                                  \
  X(gmoLatitude, Latitude, Double, Auto, "latitude", ZQDef(0.0).Unchangeable())                             \
  X(gmoLongitude, Longitude, Double, Auto, "longitude", ZQDef(0.0).Unchangeable())                          \
  X(gmoZoom, Zoom, Integer, Auto, "zoom", ZQDef(1).Unchangeable())                                           \
  X(gmoMarkers, Markers, ObjList(TIWZQJQGMapMarkers), Auto, "markers", ZQDef().Unchangeable())               \
  X(gmoControls, Controls, JSon, Auto, "controls", ZQDef("null").Unchangeable())                             \
  X(gmoScrollWheel, ScrollWheel, Boolean, Auto, "scrollwheel", ZQDef(false).Unchangeable())                  \
  X(gmoMapType, MapType, Enum(TIWZQJQGMapType), Auto, "maptype",                                             \
    ZQDef(gmtDefault).Unchangeable().Names({"", "HYBRID", "TERRAIN", "SATELLITE", "ROADMAP"}))               \
  X(gmoHtmlPrepend, HtmlPrepend, String, Auto, "html_prepend", ZQDef("<div class=\"gmap_marker\">").Unchangeable()) \
  X(gmoHtmlAppend, HtmlAppend, String, Auto, "html_append", ZQDef("</div>").Unchangeable())                  \
  X(gmoSensor, Sensor, Boolean, Auto, "sensor", ZQDef(false).Unchangeable().ServerOnly())                    \
  X(gmoApiKey, ApiKey, String, Auto, "apikey", ZQDef("").Unchangeable().ServerOnly())                        \
  X(gmoGoogleAPI, GoogleAPI, Obj(TIWZQJQGMapOptionsGoogleAPI), Auto, "googleAPI", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGMapOptionsMember, ZQ_GMAP_OPTIONS)

/// The map literal of `.gMap(options)`. It is written once, at render: the
/// plugin has no setters, the two run-time actions stand for them.
class TIWZQJQGMapOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGMapOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GMAP_OPTIONS)
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  std::string GetJsPrefix() const { return ".gMap"; }
  TIWZQJQCustomGMap* GetGMap() const;
};

// --- the component -----------------------------------------------------------------------------

/// The map's behaviour; TIWZQJQGMap publishes it.
class TIWZQJQCustomGMap : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGMap, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomGMap(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGMap() override;

  TIWZQJQGMapOptions* GetJQGMapOptions() { return FOptions.Get(this, "JQGMapOptions"); }
  void SetJQGMapOptions(TIWZQJQGMapOptions* AValue) { GetJQGMapOptions()->Assign(AValue); }
  std::string GetPluginVersion() const { return "2.1.2"; }

  /// The name of this map's init function in the page.
  std::string GetInitFunctionName();
  /// The loader's address: Url "?" the parameters, key, sensor and callback, each name and value URL-encoded.
  std::string GetLoaderUrl();

  /// Centres the map (and zooms it); the values are kept in the options.
  std::string jsCenterAt(double ALatitude, double ALongitude, int AZoom);
  void CenterAt(double ALatitude, double ALongitude, int AZoom);
  /// Adds the marker to the map; AddMarker moves it into the marker list.
  std::string jsAddMarker(TIWZQJQGMapMarker* AMarker);
  void AddMarker(TIWZQJQGMapMarker* AMarker);

  // --- overrides ----------------------------------------------------------------------
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines as the page's scripts join them.
  std::string GetRenderScript() override;
  /// The first render: the map's init function and the ready function that
  /// loads the API once (or runs the init when it is there); centreing and
  /// markers go out through their own actions, so a callback writes nothing
  /// here. Raises EIWZQJQuery without the API's address.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

 private:
  TZQOptionSlot<TIWZQJQGMapOptions> FOptions;
};

/// The published map.
class TIWZQJQGMap : public TIWZQJQCustomGMap {
  RTL_DECLARE_CLASS(TIWZQJQGMap, TIWZQJQCustomGMap)

 public:
  using TIWZQJQCustomGMap::TIWZQJQCustomGMap;
};

}  // namespace zq
