// The option tree of the Google map: one option class per object of the
// gmap3 literal (map, controls, info window, shapes, markers, layers,
// panorama, panel, directions and the six services), the lookup objects the
// setters and actions build, and the rules by which some members write
// themselves (raw Google constructors and constants, tags made from the
// map's name, containers). Every class reaches its map through the container
// interface: its JQ HTML name N and its jQuery expression G.
#pragma once

#include <memory>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/vcl/Controls.h"

namespace zq {

// Builds the options of a Google map as a tree of objects that serialise into the one literal
// handed to gmap3, and turns later property changes into script for the live map. An X-macro table
// lists an object's members once, and the position enum and accessors are generated from it; a row
// may name a static hook that writes its value or fixed script in a special way. During a callback
// a change passes through SupportsSetter and GetMemberSetterScriptParts to the map's writer, which
// calls WriteSetters. The js... methods return script text, and ZQGMap3Send queues text for the
// browser. The last event's arguments kept on the map element are shared state: a stored-arguments
// callback must have run before anything reads them.
class TIWZQJQCustomGMapV3;

// The enumerators carry no browser text of their own. Rows of these types pair them with a string
// array through Names(...), so a value added or moved here needs the same change in its array. The
// twelve positions run from gmmtcpBOTTOMCENTER to gmmtcpTOPRIGHT and serve the map's controls as
// well as the street view address control.
RTL_ENUM(TIWZQJQGMap3MapTypeControlPosition, gmmtcpBOTTOMCENTER, gmmtcpBOTTOMLEFT, gmmtcpBOTTOMRIGHT,
         gmmtcpLEFTBOTTOM, gmmtcpLEFTCENTER, gmmtcpLEFTTOP, gmmtcpRIGHTBOTTOM, gmmtcpRIGHTCENTER, gmmtcpRIGHTTOP,
         gmmtcpTOPCENTER, gmmtcpTOPLEFT, gmmtcpTOPRIGHT)
RTL_ENUM(TIWZQJQGMap3MapTypeControlStyle, gmmtcsDefault, gmmtcsDropDownMenu, gmmtcsHorizontalBar)
RTL_ENUM(TIWZQJQGMap3MapTypeId, gmmtiHYBRID, gmmtiROADMAP, gmmtiSATELLITE, gmmtiTERRAIN)
RTL_ENUM(TIWZQJQGMap3MapZoomControlStyle, gmmzcsDEFAULT, gmmzcsLARGE, gmmzcsSMALL)
RTL_ENUM(TIWZQJQGMap3StrokePosition, gmspCENTER, gmspINSIDE, gmspOUTSIDE)
RTL_ENUM(TIWZQJQGMap3Animation, gmaDEFAULT, gmaBOUNCE, gmaDROP)
RTL_ENUM(TIWZQJQGMap3ShapeType, gmstDEFAULT, gmstCIRCLE, gmstPOLY, gmstRECT)
RTL_ENUM(TIWZQJQGMap3TravelMode, gmstmDEFAULT, gmstmBICYCLING, gmstmDRIVING, gmstmTRANSIT, gmstmWALKING)
RTL_ENUM(TIWZQJQGMap3UnitSystem, gmusIMPERIAL, gmusMETRIC)

/// The Google constant names of the map types, control styles and travel modes.
extern const TZQStringArray IWZQJQGMapV3MapTypeIdStr;
// Paired with the Value hook StyleValue in the map type control's table, because a style other
// than the default goes out as a Google constant and not as a quoted string.
extern const TZQStringArray IWZQJQGMapV3MapTypeControlStyleStr;
// Shared by the route request and the distance request. Both have their own TravelModeValue hook,
// so a change to an entry here shows in both services.
extern const TZQStringArray IWZQJQGMapV3TravelModeStr;
/// The JSON names of the positions, zoom control styles, stroke positions,
/// animations, shape types and unit systems.
extern const TZQStringArray IWZQJQGMapV3PositionStr;
// Unlike the three arrays above, this one and those below it are used by rows that have no Value
// hook, so their entries take the ordinary way of writing an enum member.
extern const TZQStringArray IWZQJQGMapV3ZoomControlStyleStr;
// Serves the strokePosition row of the overlay base, and through it the circle, rectangle,
// polyline and polygon options.
extern const TZQStringArray IWZQJQGMapV3StrokePositionStr;
// Used by the marker's animation row, whose default is gmaDEFAULT, the first enumerator.
extern const TZQStringArray IWZQJQGMapV3AnimationStr;
// Used by the type row of a marker's clickable shape, next to the coords array that the type gives
// a meaning to.
extern const TZQStringArray IWZQJQGMapV3ShapeTypeStr;
// Used by both the route and the distance request, where the default is gmusMETRIC, the second
// enumerator and not the first.
extern const TZQStringArray IWZQJQGMapV3UnitSystemStr;

/// The live objects a lookup can name, in this order.
extern const TZQStringArray TZQGMap3ObjectNames;

/// Declares an option class of the tree with its table.
#define ZQ_GMAP3_CLASS(Name, Base, TABLE)  \
  class Name : public Base {               \
    RTL_DECLARE_CLASS(Name, Base)          \
                                           \
   public:                                 \
    using Base::Base;                      \
    void AddMembers() override;            \
    ZQ_OPTION_ACCESSORS(TABLE)             \
  };

/// Declares an option list of the tree with its typed item access.
#define ZQ_GMAP3_LIST(Name, Item)                                                                  \
  class Name : public TIWZQJSonList {                                                              \
    RTL_DECLARE_CLASS(Name, TIWZQJSonList)                                                         \
                                                                                                   \
   public:                                                                                         \
    Name(rtl::TPersistent* AOwner, const std::string& APropName)                                   \
        : TIWZQJSonList(AOwner, APropName, Item::StaticClass()) {}                                 \
    Item* Add() { return static_cast<Item*>(TIWZQJSonList::Add()); }                               \
    Item* Insert(int AIndex) { return static_cast<Item*>(TIWZQJSonList::Insert(AIndex)); }         \
    Item* GetItems(int AIndex) const { return static_cast<Item*>(TIWZQJSonList::GetItem(AIndex)); } \
  };

/// Event sets and service requests whose fixed scripts keep the call's
/// arguments on the map element ("currEventParams"), so that a browser
/// parameter can read them back (`CurrEventParamsJs` of the map).
class TIWZQJSonBase : public TIWZQJSon {
  // A class whose table uses ZQ_GMAP3_STORED has to derive from this one, because the hook casts
  // its options object to it. Overlay events and the route, address, position, geolocation and
  // distance services do so. The elevation service derives from plain TIWZQJSon, and its callback
  // row has no stored-arguments hook.
  RTL_DECLARE_CLASS(TIWZQJSonBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The stored-arguments line when the handler `AFunc` has a script or a
  /// server event, else "".
  std::string StoredArgsScript(TIWZQJSonFunc* AFunc);
  /// The fixed script of the function at `Pos`: the stored-arguments line.
  template <int Pos>
  static std::string StoredArgsHook(TIWZQJSon* AOptions, bool& ABefore) {
    // Set on every call, also when the script returned below is empty, so the caller never reads
    // an unset flag.
    ABefore = true;
    // The cast is unchecked. It holds only while StoredArgsHook is named in tables of classes
    // derived from TIWZQJSonBase; naming it in the table of a plain TIWZQJSon class would compile
    // and then call a method on an object of the wrong type.
    auto* self = static_cast<TIWZQJSonBase*>(AOptions);
    // Pos is the row's own position, fixed at compile time: StoredArgsHook<gmoeOnDblClick> looks
    // up the double-click handler and no other. The dynamic_cast gives null when no TIWZQJSonFunc
    // is found there, so StoredArgsScript can receive null.
    return self->StoredArgsScript(dynamic_cast<TIWZQJSonFunc*>(self->GetFuncValue(Pos)));
  }
};

/// Option objects that answer setters with "gmobj.setOptions(...)" on their
/// live object, found by its name.
class TIWZQGMAP3JSon : public TIWZQJSon {
  // Base of the info window options and of the shape options. GetObjectName connects such an
  // object with its live counterpart; the default is an empty string, so a concrete class has to
  // override it, as the circle does with "circle". The marker options don't derive from this
  // class, since they may have to reach several live markers and find them by a gmap3 "get".
  RTL_DECLARE_CLASS(TIWZQGMAP3JSon, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The live object's name ("infowindow", "circle", ...).
  virtual std::string GetObjectName() const { return {}; }
  /// The lookup of the live object `AName` ("map" ends in "[0]").
  std::string GetGoogleMapObj(const std::string& AName);
  // The first step of a change during a callback: the object says whether it can answer for the
  // member. Accepted changes are then collected by GetMemberSetterScriptParts and end in
  // WriteSetters, where all changes of this object share one setOptions call.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  /// The map's one writer takes the change.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// "var gmobj = <lookup>;" and "if (gmobj) gmobj.setOptions(<changes>);"
  /// (the map's writer calls it for this object's changes).
  void WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged);
};

// ===========================================================================
// Geometry and small values
// ===========================================================================

#define ZQ_GMAP3_LATLNG(X)                                                             \
  X(gmllLatitude, Latitude, Double, Auto, "Latitude", ZQDef(0.0).ServerOnly())         \
  X(gmllLongitude, Longitude, Double, Auto, "Longitude", ZQDef(0.0).ServerOnly())      \
  X(gmllFunc, Func, Func(TIWZQJSonFunc), Auto, "func", ZQDef().Args("").ServerOnly())
// All three rows are ServerOnly. Latitude, longitude and function don't go out as members of their
// own; GetJSonEx turns them into one constructor expression or script.
ZQ_OPTION_ENUM(TIWZQJQGMap3LatLngMember, ZQ_GMAP3_LATLNG)

/// A position: raw "new google.maps.LatLng(lat, lng)", the function's script,
/// or nothing at 0/0.
class TIWZQJQGMap3LatLng : public TIWZQJSon {
  // The pair 0/0 doubles as "not set". Latitude 0 with longitude 10 is a real position and is
  // written, while 0 with 0 writes nothing. Polyline and polygon paths, marker positions, the map
  // centre and the service requests all use this class, so a change to the rule reaches every one
  // of them.
  RTL_DECLARE_CLASS(TIWZQJQGMap3LatLng, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Registers the rows of the table with the base class. The position enum counts the rows in
  // table order, so the members have to be added in that same order.
  void AddMembers() override;
  // The accessors come from the same table as the enum above. A member is therefore added by
  // adding one row, not by writing a getter and setter here.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_LATLNG)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  // Both ways of asking for JSON end here, because GetJSon just calls this with all flags off and
  // no member list. AMembers can thus be null. A rule placed only in GetJSon would be missed by
  // callers that use GetJSonEx directly.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};
// Holds the points of a polyline's path and of a polygon's paths. The list creates its items from
// the class passed to the base constructor, which is what makes the static casts of the typed Add,
// Insert and GetItems valid.
ZQ_GMAP3_LIST(TIWZQJQGMap3LatLngArray, TIWZQJQGMap3LatLng)

#define ZQ_GMAP3_POINT(M)                        \
  M(gmptX, X, Double, Auto, "x", ZQDef(0.0))     \
  M(gmptY, Y, Double, Auto, "y", ZQDef(0.0))
ZQ_OPTION_ENUM(TIWZQJQGMap3PointMember, ZQ_GMAP3_POINT)

/// A point: raw "new google.maps.Point(x,y)" with two decimals, or nothing at 0/0.
class TIWZQJQGMap3Point : public TIWZQJSon {
  // The table above names its macro parameter M where the others use X. One of its rows has a
  // member called X, and a parameter of the same name would be replaced inside that row as well.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Point, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Registers x and y as ordinary rows. They are not ServerOnly as in the LatLng table, so it is
  // the override of GetJSonEx below that keeps them from being written as a plain object.
  void AddMembers() override;
  // X and Y are doubles here, while the height and width of the size class below are integers.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_POINT)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  // The member list is null when the call comes through GetJSon. The symbol's anchor and the
  // marker's anchorPoint are written through this method, so both follow the rule that a point at
  // 0/0 is left out.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

// Height comes before width, both in the table and in the positions made from it. Code that fills
// a size by position has to keep that order.
#define ZQ_GMAP3_SIZE(X)                                   \
  X(gmszHeight, Height, Integer, Auto, "height", ZQDef(0)) \
  X(gmszWidth, Width, Integer, Auto, "width", ZQDef(0))
// The class made in the next line has no hook and no JSON override, so a size is written as a
// plain object with "height" and "width". The info window uses it for pixelOffset.
ZQ_OPTION_ENUM(TIWZQJQGMap3SizeMember, ZQ_GMAP3_SIZE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Size, TIWZQJSon, ZQ_GMAP3_SIZE)

#define ZQ_GMAP3_LATLNGBOUNDS(X)                   \
  X(gmlbN, N, Double, Auto, "n", ZQDef(0.0))       \
  X(gmlbE, E, Double, Auto, "e", ZQDef(0.0))       \
  X(gmlbS, S, Double, Auto, "s", ZQDef(0.0))       \
  X(gmlbW, W, Double, Auto, "w", ZQDef(0.0))
ZQ_OPTION_ENUM(TIWZQJQGMap3LatLngBoundsMember, ZQ_GMAP3_LATLNGBOUNDS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3LatLngBounds, TIWZQJSon, ZQ_GMAP3_LATLNGBOUNDS)

#define ZQ_GMAP3_BOUNDSBASE(X)                     \
  X(gmbbLat, Lat, Double, Auto, "lat", ZQDef(0.0)) \
  X(gmbbLng, Lng, Double, Auto, "lng", ZQDef(0.0))
ZQ_OPTION_ENUM(TIWZQJQGMap3BoundsBaseMember, ZQ_GMAP3_BOUNDSBASE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3BoundsBase, TIWZQJSon, ZQ_GMAP3_BOUNDSBASE)

#define ZQ_GMAP3_BOUNDS(X)                                          \
  X(gmbNE, NE, Obj(TIWZQJQGMap3BoundsBase), Auto, "ne", ZQDef())    \
  X(gmbSW, SW, Obj(TIWZQJQGMap3BoundsBase), Auto, "sw", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3BoundsMember, ZQ_GMAP3_BOUNDS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Bounds, TIWZQJSon, ZQ_GMAP3_BOUNDS)

#define ZQ_GMAP3_SHAPE(X)                                                  \
  X(gmshCoords, Coords, SimpleArray, Auto, "coords", ZQDef())              \
  X(gmshType, Type_, Enum(TIWZQJQGMap3ShapeType), Auto, "type",            \
    ZQDef(gmstDEFAULT).Names(IWZQJQGMapV3ShapeTypeStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3ShapeMember, ZQ_GMAP3_SHAPE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Shape, TIWZQJSon, ZQ_GMAP3_SHAPE)

#define ZQ_GMAP3_SYMBOL(X)                                                       \
  X(gmsyAnchor, Anchor, Obj(TIWZQJQGMap3Point), Auto, "anchor", ZQDef())         \
  X(gmsyFillColor, FillColor, Color, Auto, "fillColor", ZQDef(""))               \
  X(gmsyFillOpacity, FillOpacity, Double, Auto, "fillOpacity", ZQDef(0.0))       \
  X(gmsyPath, Path, String, Auto, "path", ZQDef(""))                             \
  X(gmsyRotation, Rotation, Double, Auto, "rotation", ZQDef(0.0))                \
  X(gmsyScale, Scale, Double, Auto, "scale", ZQDef(0.0))                         \
  X(gmsyStrokeColor, StrokeColor, Color, Auto, "strokeColor", ZQDef(""))         \
  X(gmsyStrokeOpacity, StrokeOpacity, Double, Auto, "strokeOpacity", ZQDef(0.0)) \
  X(gmsyStrokeWeight, StrokeWeight, Double, Auto, "strokeWeight", ZQDef(0.0))
ZQ_OPTION_ENUM(TIWZQJQGMap3SymbolMember, ZQ_GMAP3_SYMBOL)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Symbol, TIWZQJSon, ZQ_GMAP3_SYMBOL)

#define ZQ_GMAP3_ICONSEQUENCE(X)                                                   \
  X(gmisFixedRotation, FixedRotation, Boolean, Auto, "fixedRotation", ZQDef(false)) \
  X(gmisIcon, Icon, Obj(TIWZQJQGMap3Symbol), Auto, "icon", ZQDef())                 \
  X(gmisOffset, Offset, String, Auto, "offset", ZQDef(""))                          \
  X(gmisRepeat, Repeat_, String, Auto, "repeat", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGMap3IconSequenceMember, ZQ_GMAP3_ICONSEQUENCE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3IconSequence, TIWZQJSon, ZQ_GMAP3_ICONSEQUENCE)
ZQ_GMAP3_LIST(TIWZQJQGMap3Icons, TIWZQJQGMap3IconSequence)

// ===========================================================================
// Map
// ===========================================================================

#define ZQ_GMAP3_MAPTYPECONTROLOPTIONS(X)                                                               \
  X(gmtcMapTypeIds, mapTypeIds, SimpleArray, Auto, "mapTypeIds", ZQDef().Quoted())                      \
  X(gmtcPosition, Position, Enum(TIWZQJQGMap3MapTypeControlPosition), Auto, "position",                 \
    ZQDef(gmmtcpTOPRIGHT).Names(IWZQJQGMapV3PositionStr))                                               \
  X(gmtcStyle, Style, Enum(TIWZQJQGMap3MapTypeControlStyle), Auto, "style",                             \
    ZQDef(gmmtcsDefault).Names(IWZQJQGMapV3MapTypeControlStyleStr).Value(&TIWZQJQGMap3MapTypeControlOptions::StyleValue))
ZQ_OPTION_ENUM(TIWZQJQGMap3MapTypeControlOptionsMember, ZQ_GMAP3_MAPTYPECONTROLOPTIONS)

class TIWZQJQGMap3MapTypeControlOptions : public TIWZQJSon {
  // Written out by hand instead of with ZQ_GMAP3_CLASS, because the style row points at a static
  // method of this class and the macro has no room for extra members. A table can name the class
  // before it is declared, since a macro is expanded only where it is used.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MapTypeControlOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The style row brings its Value hook along when it is added here, so the hook and the row are
  // registered together.
  void AddMembers() override;
  // The accessors work with the enum values. The change into a Google constant happens only when
  // StyleValue writes the member, so server code never handles the browser's text.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MAPTYPECONTROLOPTIONS)
  /// A style other than DEFAULT as the raw Google constant.
  static bool StyleValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// A table of a single row. It still needs the enum and the class, because the map options hold
// this object as a nested member with its own JSON name, "overviewMapControlOptions".
#define ZQ_GMAP3_OVERVIEWCONTROLOPTIONS(X) X(gmocOpened, Opened, Boolean, Auto, "opened", ZQDef(false))
// This line expands the table before its class exists. That works only as long as the enum macro
// needs nothing but the position names of the rows, a condition that tables with hooks depend on
// too.
ZQ_OPTION_ENUM(TIWZQJQGMap3MapOverviewMapControlOptionsMember, ZQ_GMAP3_OVERVIEWCONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapOverviewMapControlOptions, TIWZQJSon, ZQ_GMAP3_OVERVIEWCONTROLOPTIONS)

// The pan, rotate and street view controls share one member list.
#define ZQ_GMAP3_TOPLEFTCONTROLOPTIONS(X)                                                 \
  X(gmpcPosition, Position, Enum(TIWZQJQGMap3MapTypeControlPosition), Auto, "position",   \
    ZQDef(gmmtcpTOPLEFT).Names(IWZQJQGMapV3PositionStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3MapControlPositionMember, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapPanControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapRotateControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapStreetViewControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)

#define ZQ_GMAP3_SCALECONTROLOPTIONS(X)                                                   \
  X(gmscPosition, Position, Enum(TIWZQJQGMap3MapTypeControlPosition), Auto, "position",   \
    ZQDef(gmmtcpBOTTOMLEFT).Names(IWZQJQGMapV3PositionStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3MapScaleControlOptionsMember, ZQ_GMAP3_SCALECONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapScaleControlOptions, TIWZQJSon, ZQ_GMAP3_SCALECONTROLOPTIONS)

#define ZQ_GMAP3_ZOOMCONTROLOPTIONS(X)                                                    \
  X(gmzcPosition, Position, Enum(TIWZQJQGMap3MapTypeControlPosition), Auto, "position",   \
    ZQDef(gmmtcpTOPLEFT).Names(IWZQJQGMapV3PositionStr))                                  \
  X(gmzcStyle, Style, Enum(TIWZQJQGMap3MapZoomControlStyle), Auto, "style",               \
    ZQDef(gmmzcsDEFAULT).Names(IWZQJQGMapV3ZoomControlStyleStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3MapZoomControlOptionsMember, ZQ_GMAP3_ZOOMCONTROLOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3MapZoomControlOptions, TIWZQJSon, ZQ_GMAP3_ZOOMCONTROLOPTIONS)

#define ZQ_GMAP3_MAPOPTIONS(X)                                                                                    \
  X(gmmoBackgroundColor, BackgroundColor, Color, Auto, "backgroundColor", ZQDef(""))                              \
  X(gmmoCenter, Center, Obj(TIWZQJQGMap3LatLng), Auto, "center", ZQDef())                                         \
  X(gmmoDisableDefaultUI, DisableDefaultUI, Boolean, Auto, "disableDefaultUI", ZQDef(false))                      \
  X(gmmoDisableDoubleClickZoom, DisableDoubleClickZoom, Boolean, Auto, "disableDoubleClickZoom", ZQDef(true))     \
  X(gmmoDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(true))                                            \
  X(gmmoDraggableCursor, DraggableCursor, String, Auto, "draggableCursor", ZQDef(""))                             \
  X(gmmoDraggingCursor, DraggingCursor, String, Auto, "draggingCursor", ZQDef(""))                                \
  X(gmmoHeader, Header, Integer, Auto, "heading", ZQDef(0))                                                       \
  X(gmmoKeyboardShortcuts, KeyboardShortcuts, Boolean, Auto, "keyboardShortcuts", ZQDef(true))                    \
  X(gmmoMapMaker, MapMaker, Boolean, Auto, "mapMaker", ZQDef(false))                                              \
  X(gmmoMapTypeControl, MapTypeControl, Boolean, Auto, "mapTypeControl", ZQDef(false))                            \
  X(gmmoMapTypeControlOptions, MapTypeControlOptions, Obj(TIWZQJQGMap3MapTypeControlOptions), Auto,               \
    "mapTypeControlOptions", ZQDef())                                                                             \
  X(gmmoMapTypeId, MapTypeId, Enum(TIWZQJQGMap3MapTypeId), Auto, "mapTypeId",                                     \
    ZQDef(gmmtiROADMAP).Names(IWZQJQGMapV3MapTypeIdStr).Value(&TIWZQJQGMap3MapOptions::MapTypeIdValue))           \
  X(gmmoMaxZoom, MaxZoom, Integer, Auto, "maxZoom", ZQDef(0))                                                     \
  X(gmmoMixZoom, MixZoom, Integer, Auto, "minZoom", ZQDef(0))                                                     \
  X(gmmoNoClear, NoClear, Boolean, Auto, "noClear", ZQDef(false))                                                 \
  X(gmmoOverviewMapControl, OverviewMapControl, Boolean, Auto, "overviewMapControl", ZQDef(false))                \
  X(gmmoOverviewMapControlOptions, OverviewMapControlOptions, Obj(TIWZQJQGMap3MapOverviewMapControlOptions), Auto, \
    "overviewMapControlOptions", ZQDef())                                                                         \
  X(gmmoPanControl, PanControl, Boolean, Auto, "panControl", ZQDef(false))                                        \
  X(gmmoPanControlOptions, PanControlOptions, Obj(TIWZQJQGMap3MapPanControlOptions), Auto, "panControlOptions",   \
    ZQDef())                                                                                                      \
  X(gmmoRotateControl, RotateControl, Boolean, Auto, "rotateControl", ZQDef(false))                               \
  X(gmmoRotateControlOptions, RotateControlOptions, Obj(TIWZQJQGMap3MapRotateControlOptions), Auto,               \
    "rotateControlOptions", ZQDef())                                                                              \
  X(gmmoScaleControl, ScaleControl, Boolean, Auto, "scaleControl", ZQDef(false))                                  \
  X(gmmoScaleControlOptions, ScaleControlOptions, Obj(TIWZQJQGMap3MapScaleControlOptions), Auto,                  \
    "scaleControlOptions", ZQDef())                                                                               \
  X(gmmoScrollWheel, ScrollWheel, Boolean, Auto, "scrollwheel", ZQDef(true))                                      \
  X(gmmoStreetViewControl, StreetViewControl, Boolean, Auto, "streetViewControl", ZQDef(false))                   \
  X(gmmoStreetViewControlOptions, StreetViewControlOptions, Obj(TIWZQJQGMap3MapStreetViewControlOptions), Auto,   \
    "streetViewControlOptions", ZQDef())                                                                          \
  X(gmmoStyles, Styles, SimpleArray, Auto, "styles", ZQDef().Quoted())                                            \
  X(gmmoTilt, Tilt, Integer, Auto, "tilt", ZQDef(0))                                                              \
  X(gmmoZoom, Zoom, Integer, Auto, "zoom", ZQDef(0))                                                              \
  X(gmmoZoomControl, ZoomControl, Boolean, Auto, "zoomControl", ZQDef(false))                                     \
  X(gmmoZoomControlOptions, ZoomControlOptions, Obj(TIWZQJQGMap3MapZoomControlOptions), Auto,                     \
    "zoomControlOptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3MapOptionsMember, ZQ_GMAP3_MAPOPTIONS)

class TIWZQJQGMap3MapOptions : public TIWZQJSon {
  // The accessor name and the JSON name are separate columns and do not always match: Header is
  // written as "heading" and MixZoom as "minZoom". Renaming an accessor leaves the browser side
  // alone, while changing the string in the row changes what Google receives. Each control is a
  // pair of rows, a Boolean that switches it and an object with its details.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MapOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Rows of the type Obj make this object the parent of the centre and of the control options, so
  // their JSON is nested inside "options".
  void AddMembers() override;
  // Some defaults are true: disableDoubleClickZoom, draggable, keyboardShortcuts and scrollwheel.
  // Check the row before taking an untouched Boolean for False.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MAPOPTIONS)
  /// A map type other than ROADMAP as the raw Google constant.
  static bool MapTypeIdValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// The Args text is the parameter list of the browser function, so a handler script can use only
// the names given there. Mouse events get "meObj", the centre and zoom events get "mapObj", and
// the remaining rows declare no parameter. Only the centre and zoom rows have a fixed script; the
// others consist of what the handler supplies.
#define ZQ_GMAP3_MAPEVENTS(X)                                                                                    \
  X(gmmeOnBoundsChanged, OnBoundsChanged, Func(TIWZQJSonFunc), Auto, "bounds_changed", ZQDef().Args(""))         \
  X(gmmeOnCenterChanged, OnCenterChanged, Func(TIWZQJSonFunc), Auto, "center_changed",                           \
    ZQDef().Args("mapObj").FixedScript(&TIWZQJQGMap3MapEvents::CenterHook<gmmeOnCenterChanged>))                 \
  X(gmmeOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("meObj"))                             \
  X(gmmeOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args("meObj"))                    \
  X(gmmeOnDrag, OnDrag, Func(TIWZQJSonFunc), Auto, "drag", ZQDef().Args(""))                                     \
  X(gmmeOnDragEnd, OnDragEnd, Func(TIWZQJSonFunc), Auto, "dragend", ZQDef().Args(""))                            \
  X(gmmeOnDragStart, OnDragStart, Func(TIWZQJSonFunc), Auto, "dragstart", ZQDef().Args(""))                      \
  X(gmmeOnHeadingChanged, OnHeadingChanged, Func(TIWZQJSonFunc), Auto, "heading_changed", ZQDef().Args(""))      \
  X(gmmeOnIdle, OnIdle, Func(TIWZQJSonFunc), Auto, "idle", ZQDef().Args(""))                                     \
  X(gmmeOnMapTypeIdChanged, OnMapTypeIdChanged, Func(TIWZQJSonFunc), Auto, "maptypeid_changed", ZQDef().Args("")) \
  X(gmmeOnMouseMove, OnMouseMove, Func(TIWZQJSonFunc), Auto, "mousemove", ZQDef().Args("meObj"))                 \
  X(gmmeOnMouseOut, OnMouseOut, Func(TIWZQJSonFunc), Auto, "mouseout", ZQDef().Args("meObj"))                    \
  X(gmmeOnMouseOver, OnMouseOver, Func(TIWZQJSonFunc), Auto, "mouseover", ZQDef().Args("meObj"))                 \
  X(gmmeOnProjectionChanged, OnProjectionChanged, Func(TIWZQJSonFunc), Auto, "projection_changed",               \
    ZQDef().Args(""))                                                                                            \
  X(gmmeOnResize, OnResize, Func(TIWZQJSonFunc), Auto, "resize", ZQDef().Args(""))                               \
  X(gmmeOnRightClick, OnRightClick, Func(TIWZQJSonFunc), Auto, "rightclick", ZQDef().Args("meObj"))              \
  X(gmmeOnTilesLoaded, OnTilesLoaded, Func(TIWZQJSonFunc), Auto, "tilesloaded", ZQDef().Args(""))                \
  X(gmmeOnTiltChanged, OnTiltChanged, Func(TIWZQJSonFunc), Auto, "tilt_changed", ZQDef().Args(""))               \
  X(gmmeOnZoomChanged, OnZoomChanged, Func(TIWZQJSonFunc), Auto, "zoom_changed",                                 \
    ZQDef().Args("mapObj").FixedScript(&TIWZQJQGMap3MapEvents::CenterHook<gmmeOnZoomChanged>))
// The enum has to come before the class, because the rows use gmmeOnCenterChanged and
// gmmeOnZoomChanged as template arguments of their own hooks.
ZQ_OPTION_ENUM(TIWZQJQGMap3MapEventsMember, ZQ_GMAP3_MAPEVENTS)

/// The map's events; centre and zoom changes always update the map's
/// centre input.
class TIWZQJQGMap3MapEvents : public TIWZQJSonBase {
  // Derives from TIWZQJSonBase so that CenterScript can put the stored-arguments line in front of
  // its own. The other rows of this table don't use ZQ_GMAP3_STORED, so a click on the map, for
  // example, leaves the arguments stored by an earlier event in place.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MapEvents, TIWZQJSonBase)

 public:
  using TIWZQJSonBase::TIWZQJSonBase;
  // Adding the centre and zoom rows also registers their fixed scripts, which is how the centre
  // input is updated on a page that sets no handler at all.
  void AddMembers() override;
  // These accessors reach the handlers only. The fixed script of a row is not part of the handler
  // and can't be changed through them.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MAPEVENTS)
  /// The stored-arguments line (with a handler), then the centre input's update.
  std::string CenterScript(TIWZQJSonFunc* AFunc);
  // A template, because a FixedScript hook receives just the options object and the flag. The
  // position can't be passed at run time, so each of the two rows names its own instance, for
  // example CenterHook<gmmeOnZoomChanged>.
  template <int Pos>
  static std::string CenterHook(TIWZQJSon* AOptions, bool& ABefore) {
    // Follows the same contract as StoredArgsHook: the flag is set whatever script comes back.
    ABefore = true;
    // Valid because the hook is named only in this class's table. It casts to the map events and
    // not to their base, since CenterScript is declared here.
    auto* self = static_cast<TIWZQJQGMap3MapEvents*>(AOptions);
    // The function can be null when nothing is found at Pos. The update of the centre input is
    // wanted in that case too, so the result must not depend on a handler being there; only the
    // stored-arguments line does.
    return self->CenterScript(dynamic_cast<TIWZQJSonFunc*>(self->GetFuncValue(Pos)));
  }
};

// The address sits beside "options", not inside it, so a map can be given a place by text as well
// as by the centre in its options.
#define ZQ_GMAP3_MAP(X)                                                         \
  X(gmmAddress, Address, String, Auto, "address", ZQDef(""))                    \
  X(gmmOptions, Options, Obj(TIWZQJQGMap3MapOptions), Auto, "options", ZQDef()) \
  X(gmmEvents, Events, Obj(TIWZQJQGMap3MapEvents), Auto, "events", ZQDef())
// Three positions in table order: address, options, events.
ZQ_OPTION_ENUM(TIWZQJQGMap3MapMember, ZQ_GMAP3_MAP)

/// The map itself.
class TIWZQJQGMap3Map : public TIWZQJSon {
  // AfterConstruction makes sure the events object exists without anyone asking for it. If it were
  // created only on demand, a map without handlers would write no events, and its centre input
  // would stop following the map.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Map, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The events come with the map: its centre input follows every move.
  void AfterConstruction() override;
  // The events row has to be registered before the events object can be reached through its
  // accessor.
  void AddMembers() override;
  // Options and Events return nested objects that belong to this map, so server code changes them
  // in place and then calls ApplyProps to bring the result to the browser.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MAP)
  /// Creates or updates the map from these options.
  std::string jsApplyProps();
  // The void twin of jsApplyProps. The js form hands the script back so that a caller can put it
  // into a handler or join it with other script, while this one is for server code that wants the
  // update carried out.
  void ApplyProps();
};

// ===========================================================================
// Info window
// ===========================================================================

#define ZQ_GMAP3_INFOWINDOWOPTIONS(X)                                                         \
  X(gmioContent, Content, String, Auto, "content", ZQDef("").ServerOnly())                    \
  X(gmioDisableAutoPan, DisableAutoPan, Boolean, Auto, "disableAutoPan", ZQDef(false))        \
  X(gmioMaxWidth, MaxWidth, Integer, Auto, "maxWidth", ZQDef(0))                              \
  X(gmioPixelOffset, PixelOffset, Obj(TIWZQJQGMap3Size), Auto, "pixelOffset", ZQDef())        \
  X(gmioPosition, Position, Obj(TIWZQJQGMap3LatLng), Auto, "position", ZQDef())               \
  X(gmioZIndex, ZIndex, Integer, Auto, "zIndex", ZQDef(0))                                    \
  X(gmioContentFunc, ContentFunc, Func(TIWZQJSonFunc), Auto, "contentFunc", ZQDef().Args("").ServerOnly())
// Content and ContentFunc are ServerOnly, since they are two of the three sources of one JSON
// member. "content" is written by GetJSonEx, and neither row appears under its own name.
ZQ_OPTION_ENUM(TIWZQJQGMap3InfoWindowOptionsMember, ZQ_GMAP3_INFOWINDOWOPTIONS)

class TIWZQJQGMap3InfoWindow;

/// The info window's options; "content" comes last, from the content
/// control, the content function or the text, the first that applies.
class TIWZQJQGMap3InfoWindowOptions : public TIWZQGMAP3JSon {
  // Derives from TIWZQGMAP3JSon, so a change during a callback becomes a setOptions call on the
  // live window found under "infowindow".
  RTL_DECLARE_CLASS(TIWZQJQGMap3InfoWindowOptions, TIWZQGMAP3JSon)

 public:
  using TIWZQGMAP3JSon::TIWZQGMAP3JSon;
  // The content control is not registered here, because it is a control reference and not a JSON
  // value. It is kept in a field and read when the JSON is built.
  void AddMembers() override;
  // Setting Content has no visible effect while a content control or a content function applies,
  // because the text is the last choice.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_INFOWINDOWOPTIONS)
  std::string GetObjectName() const override { return "infowindow"; }
  // Asks for the plain JSON: not all members, no forced values, no list of changed members and no
  // mere count.
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  // "content" has to be added after the other members, and just one source may supply it. With a
  // content control set and Content holding "Hello", the control wins and "Hello" is not written;
  // with neither control nor function, "Hello" is used.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  // Null means that no control supplies the content, and the choice moves on to the function and
  // then to the text.
  vcl::TControl* GetContentControl() const { return FContentControl; }
  // Null is a meaningful value here, as it gives the choice back to the function and the text.
  void SetContentControl(vcl::TControl* AValue);
  // An info window can hang under the root or under the directions renderer's options. The window
  // these options belong to is therefore found from the object itself and must not be assumed to
  // be the root's.
  TIWZQJQGMap3InfoWindow* GetInfoWindow() const;

 private:
  // A plain pointer, which this class does not free. Whoever destroys the control first has to
  // reset the pointer, or the next GetJSonEx would read a control that is gone.
  vcl::TControl* FContentControl = nullptr;
};

// Only closeclick passes a parameter, "infowindow". None of the rows stores its arguments, and the
// class is built on plain TIWZQJSon, so ZQ_GMAP3_STORED can't be added to a row without changing
// the base class too.
#define ZQ_GMAP3_INFOWINDOWEVENTS(X)                                                                     \
  X(gmieOnCloseClick, OnCloseClick, Func(TIWZQJSonFunc), Auto, "closeclick", ZQDef().Args("infowindow")) \
  X(gmieOnContentChanged, OnContentChanged, Func(TIWZQJSonFunc), Auto, "content_changed", ZQDef().Args("")) \
  X(gmieOnDomReady, OnDomReady, Func(TIWZQJSonFunc), Auto, "domready", ZQDef().Args(""))                   \
  X(gmieOnPositionChanged, OnPositionChanged, Func(TIWZQJSonFunc), Auto, "position_changed", ZQDef().Args("")) \
  X(gmieOnZIndexChanged, OnZIndexChanged, Func(TIWZQJSonFunc), Auto, "zindex_changed", ZQDef().Args(""))
// The position names start with gmie, since gmio is taken by the options and gmiw by the window
// itself.
ZQ_OPTION_ENUM(TIWZQJQGMap3InfoWindowEventsMember, ZQ_GMAP3_INFOWINDOWEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3InfoWindowEvents, TIWZQJSon, ZQ_GMAP3_INFOWINDOWEVENTS)

#define ZQ_GMAP3_INFOWINDOW(X)                                                                   \
  X(gmiwOptions, Options, Obj(TIWZQJQGMap3InfoWindowOptions), Auto, "options", ZQDef())          \
  X(gmiwEvents, Events, Obj(TIWZQJQGMap3InfoWindowEvents), Auto, "events", ZQDef())              \
  X(gmiwAddress, Address, String, Auto, "address", ZQDef(""))                                    \
  X(gmiwAnchor, Anchor, Func(TIWZQJSonFunc), Auto, "anchor", ZQDef().Args(""))
ZQ_OPTION_ENUM(TIWZQJQGMap3InfoWindowMember, ZQ_GMAP3_INFOWINDOW)

/// The one info window of the map.
class TIWZQJQGMap3InfoWindow : public TIWZQJSon {
  // Declared in advance further up, because the options class returns a pointer to it while this
  // class holds the options as a member. The anchor is a function row, so the object the window
  // opens at is worked out in the browser.
  RTL_DECLARE_CLASS(TIWZQJQGMap3InfoWindow, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The anchor and the address are members of the window, not of its options, so the setOptions
  // path of the options class does not cover them.
  void AddMembers() override;
  // The Options accessor leads to the object that builds "content". The content control is set
  // there and not on the window.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_INFOWINDOW)
  std::string jsOpen();
  // Pairs with jsOpen in the same way as ApplyProps pairs with jsApplyProps: the one acts, the
  // other returns the script.
  void Open();
  // Returns text and does not touch the options, so the same window can be opened again later with
  // the settings it had.
  std::string jsClose();
  // Closing leaves this object and its options in the tree, unlike removing the window from the
  // map.
  void Close();
  /// Applies the options to the live window (opening it at its anchor), or
  /// creates it.
  std::string jsApplyProps();
  // Differs from the setter path of the options: setOptions needs a live window, while this way
  // also covers a window that has not been created yet.
  void ApplyProps();
};

// ===========================================================================
// Shapes
// ===========================================================================

#define ZQ_GMAP3_OVERLAYSOPTIONS(X)                                                                   \
  X(gmooClickable, Clickable, Boolean, Auto, "clickable", ZQDef(true))                                \
  X(gmooDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(false))                               \
  X(gmooEditable, Editable, Boolean, Auto, "editable", ZQDef(false))                                  \
  X(gmooStrokeColor, StrokeColor, Color, Auto, "strokeColor", ZQDef(""))                              \
  X(gmooStrokeOpacity, StrokeOpacity, Double, Auto, "strokeOpacity", ZQDef(0.0))                      \
  X(gmooStrokePosition, StrokePosition, Enum(TIWZQJQGMap3StrokePosition), Auto, "strokePosition",     \
    ZQDef(gmspCENTER).Names(IWZQJQGMapV3StrokePositionStr))                                           \
  X(gmooStrokeWeight, StrokeWeight, Integer, Auto, "strokeWeight", ZQDef(0))                          \
  X(gmooVisible, Visible, Boolean, Auto, "visible", ZQDef(true))                                      \
  X(gmooZIndex, ZIndex, Integer, Auto, "zIndex", ZQDef(0))
// The circle, rectangle, polyline and polygon tables go on counting at gmooZIndex + 1. ZIndex must
// therefore stay the last row. The nine rows here take the positions 0 to 8 and a shape's own rows
// start at 9; a tenth row added after ZIndex would share position 9 with the first row of every
// shape.
ZQ_OPTION_ENUM(TIWZQJQGMap3OverlaysOptionsBaseMember, ZQ_GMAP3_OVERLAYSOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3OverlaysOptionsBase, TIWZQGMAP3JSon, ZQ_GMAP3_OVERLAYSOPTIONS)

#define ZQ_GMAP3_STORED(Pos) ZQDef().FixedScript(&TIWZQJSonBase::StoredArgsHook<Pos>)
#define ZQ_GMAP3_OVERLAYSEVENTS(X)                                                                           \
  X(gmoeOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQ_GMAP3_STORED(gmoeOnClick).Args("event"))     \
  X(gmoeOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick",                                       \
    ZQ_GMAP3_STORED(gmoeOnDblClick).Args("event"))                                                           \
  X(gmoeOnMouseDown, OnMouseDown, Func(TIWZQJSonFunc), Auto, "mousedown",                                    \
    ZQ_GMAP3_STORED(gmoeOnMouseDown).Args("event"))                                                          \
  X(gmoeOnMouseMove, OnMouseMove, Func(TIWZQJSonFunc), Auto, "mousemove",                                    \
    ZQ_GMAP3_STORED(gmoeOnMouseMove).Args("sender, event, context"))                                         \
  X(gmoeOnMouseOut, OnMouseOut, Func(TIWZQJSonFunc), Auto, "mouseout",                                       \
    ZQ_GMAP3_STORED(gmoeOnMouseOut).Args("event"))                                                           \
  X(gmoeOnMouseOver, OnMouseOver, Func(TIWZQJSonFunc), Auto, "mouseover",                                    \
    ZQ_GMAP3_STORED(gmoeOnMouseOver).Args("sender, event, context"))                                         \
  X(gmoeOnMouseUp, OnMouseUp, Func(TIWZQJSonFunc), Auto, "mouseup", ZQ_GMAP3_STORED(gmoeOnMouseUp).Args("event")) \
  X(gmoeOnRightClick, OnRightClick, Func(TIWZQJSonFunc), Auto, "rightclick",                                 \
    ZQ_GMAP3_STORED(gmoeOnRightClick).Args("event"))
ZQ_OPTION_ENUM(TIWZQJQGMap3OverlaysEventsMember, ZQ_GMAP3_OVERLAYSEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3OverlaysEvents, TIWZQJSonBase, ZQ_GMAP3_OVERLAYSEVENTS)

#define ZQ_GMAP3_CIRCLEOPTIONS(X)                                                  \
  X(gmcoFillColor, FillColor, Color, Auto, "fillColor", ZQDef(""))                 \
  X(gmcoFillOpacity, FillOpacity, Double, Auto, "fillOpacity", ZQDef(0.0))         \
  X(gmcoCenter, Center, Obj(TIWZQJQGMap3LatLng), Auto, "center", ZQDef())          \
  X(gmcoRadius, Radius, Double, Auto, "radius", ZQDef(0.0))
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3CircleOptionsMember, gmooZIndex + 1, ZQ_GMAP3_CIRCLEOPTIONS)

class TIWZQJQGMap3CircleOptions : public TIWZQJQGMap3OverlaysOptionsBase {
  // Written out because of GetObjectName, which the class macro can't add. The positions are
  // meaningful only together with the class: gmcoFillColor, gmroFillColor and gmploGeodesic are
  // all the first position after the shared rows.
  RTL_DECLARE_CLASS(TIWZQJQGMap3CircleOptions, TIWZQJQGMap3OverlaysOptionsBase)

 public:
  using TIWZQJQGMap3OverlaysOptionsBase::TIWZQJQGMap3OverlaysOptionsBase;
  // The nine shared rows have to be added before the circle's four. In any other order
  // gmcoFillColor would no longer lead to the fill colour but to some other member.
  void AddMembers() override;
  // Covers the circle's own rows only. Stroke, visibility and the other shared settings come from
  // the accessors of the base class.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_CIRCLEOPTIONS)
  std::string GetObjectName() const override { return "circle"; }
};

// These two rows have no stored-arguments hook, in contrast to the eight inherited ones. A radius
// change therefore does not replace the arguments kept from the last click.
#define ZQ_GMAP3_CIRCLEEVENTS(X)                                                                          \
  X(gmceOnCenterChanged, OnCenterChanged, Func(TIWZQJSonFunc), Auto, "center_changed", ZQDef().Args("")) \
  X(gmceOnRadiusChanged, OnRadiusChanged, Func(TIWZQJSonFunc), Auto, "radius_changed", ZQDef().Args(""))
// Continues after the eight shared overlay events, which take 0 to 7, so the centre event is 8 and
// the radius event 9. OnRightClick has to remain the last row of the shared table for this to
// hold, here and for the rectangle and the marker.
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3CircleEventsMember, gmoeOnRightClick + 1, ZQ_GMAP3_CIRCLEEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3CircleEvents, TIWZQJQGMap3OverlaysEvents, ZQ_GMAP3_CIRCLEEVENTS)

#define ZQ_GMAP3_CIRCLE(X)                                                             \
  X(gmciOptions, Options, Obj(TIWZQJQGMap3CircleOptions), Auto, "options", ZQDef())    \
  X(gmciEvents, Events, Obj(TIWZQJQGMap3CircleEvents), Auto, "events", ZQDef())        \
  X(gmciTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQGMap3CircleMember, ZQ_GMAP3_CIRCLE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Circle, TIWZQJSon, ZQ_GMAP3_CIRCLE)

#define ZQ_GMAP3_RECTANGLEOPTIONS(X)                                               \
  X(gmroFillColor, FillColor, Color, Auto, "fillColor", ZQDef(""))                 \
  X(gmroFillOpacity, FillOpacity, Double, Auto, "fillOpacity", ZQDef(0.0))         \
  X(gmroBounds, Bounds, Obj(TIWZQJQGMap3LatLngBounds), Auto, "bounds", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3RectangleOptionsMember, gmooZIndex + 1, ZQ_GMAP3_RECTANGLEOPTIONS)

class TIWZQJQGMap3RectangleOptions : public TIWZQJQGMap3OverlaysOptionsBase {
  // Its bounds are the four-value class with "n", "e", "s" and "w". The ground overlay uses
  // another class, made of two corners "ne" and "sw", so the two can't be exchanged.
  RTL_DECLARE_CLASS(TIWZQJQGMap3RectangleOptions, TIWZQJQGMap3OverlaysOptionsBase)

 public:
  using TIWZQJQGMap3OverlaysOptionsBase::TIWZQJQGMap3OverlaysOptionsBase;
  // Adds the shared overlay rows first and the three rectangle rows after them, to match the enum,
  // which starts at gmooZIndex + 1.
  void AddMembers() override;
  // Bounds returns a nested object. Its four values are changed on that object, which is where
  // such a change starts on its way to the setter.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_RECTANGLEOPTIONS)
  std::string GetObjectName() const override { return "rectangle"; }
};

// One event in addition to the eight shared ones. It passes no parameter, so a handler that needs
// the new bounds has to get them in another way.
#define ZQ_GMAP3_RECTANGLEEVENTS(X) \
  X(gmreOnBoundsChanged, OnBoundsChanged, Func(TIWZQJSonFunc), Auto, "bounds_changed", ZQDef().Args(""))
// Position 8, directly after the shared events. It equals the circle's centre event, which does no
// harm because each number is looked up in an object of its own class.
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3RectangleEventsMember, gmoeOnRightClick + 1, ZQ_GMAP3_RECTANGLEEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3RectangleEvents, TIWZQJQGMap3OverlaysEvents, ZQ_GMAP3_RECTANGLEEVENTS)

#define ZQ_GMAP3_RECTANGLE(X)                                                            \
  X(gmreOptions, Options, Obj(TIWZQJQGMap3RectangleOptions), Auto, "options", ZQDef())   \
  X(gmreEvents, Events, Obj(TIWZQJQGMap3RectangleEvents), Auto, "events", ZQDef())       \
  X(gmreOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", ZQDef().Args("")) \
  X(gmreTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQGMap3RectangleMember, ZQ_GMAP3_RECTANGLE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Rectangle, TIWZQJSon, ZQ_GMAP3_RECTANGLE)

#define ZQ_GMAP3_POLYLINEOPTIONS(X)                                                 \
  X(gmploGeodesic, Geodesic, Boolean, Auto, "geodesic", ZQDef(false))               \
  X(gmploIcons, Icons, ObjList(TIWZQJQGMap3Icons), Auto, "icons", ZQDef())          \
  X(gmploPath, Path, ObjList(TIWZQJQGMap3LatLngArray), Auto, "path", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3PolylineOptionsMember, gmooZIndex + 1, ZQ_GMAP3_POLYLINEOPTIONS)

class TIWZQJQGMap3PolylineOptions : public TIWZQJQGMap3OverlaysOptionsBase {
  // Has no fill rows, unlike the other shapes. Its points are written under "path", while the
  // polygon writes the same kind of list under "paths".
  RTL_DECLARE_CLASS(TIWZQJQGMap3PolylineOptions, TIWZQJQGMap3OverlaysOptionsBase)

 public:
  using TIWZQJQGMap3OverlaysOptionsBase::TIWZQJQGMap3OverlaysOptionsBase;
  // The icon and point lists are registered as members, so their items are written as part of the
  // options, with each point as its own Google constructor.
  void AddMembers() override;
  // Path returns the typed list, so a point is added with Add and then given a latitude and a
  // longitude. A point left at 0/0 counts as not set.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_POLYLINEOPTIONS)
  std::string GetObjectName() const override { return "polyline"; }
};

// Uses the shared overlay events as they are, as a line has no event of its own. The circle and
// the rectangle need derived event classes.
#define ZQ_GMAP3_POLYLINE(X)                                                            \
  X(gmplOptions, Options, Obj(TIWZQJQGMap3PolylineOptions), Auto, "options", ZQDef())   \
  X(gmplEvents, Events, Obj(TIWZQJQGMap3OverlaysEvents), Auto, "events", ZQDef())       \
  X(gmplTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted())
// Options, events and tag, the same layout as the circle and the polygon. The directions renderer
// also nests a whole object of this kind under "polylineOptions".
ZQ_OPTION_ENUM(TIWZQJQGMap3PolylineMember, ZQ_GMAP3_POLYLINE)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Polyline, TIWZQJSon, ZQ_GMAP3_POLYLINE)

#define ZQ_GMAP3_POLYGONOPTIONS(X)                                                  \
  X(gmpgoGeodesic, Geodesic, Boolean, Auto, "geodesic", ZQDef(false))               \
  X(gmpgoPaths, Paths, ObjList(TIWZQJQGMap3LatLngArray), Auto, "paths", ZQDef())    \
  X(gmpgoFillColor, FillColor, Color, Auto, "fillColor", ZQDef(""))                 \
  X(gmpgoFillOpacity, FillOpacity, Double, Auto, "fillOpacity", ZQDef(0.0))
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3PolygonOptionsMember, gmooZIndex + 1, ZQ_GMAP3_POLYGONOPTIONS)

class TIWZQJQGMap3PolygonOptions : public TIWZQJQGMap3OverlaysOptionsBase {
  // The fill rows stand at the end of this table, but at its start in the circle's and the
  // rectangle's. Code that addresses members by position can't treat the three classes alike.
  RTL_DECLARE_CLASS(TIWZQJQGMap3PolygonOptions, TIWZQJQGMap3OverlaysOptionsBase)

 public:
  using TIWZQJQGMap3OverlaysOptionsBase::TIWZQJQGMap3OverlaysOptionsBase;
  // The shared rows come first here too. After them follow geodesic, the points, the fill colour
  // and the fill opacity at positions 9 to 12.
  void AddMembers() override;
  // FillColor and FillOpacity repeat names from the circle and the rectangle, but there is no
  // common accessor in the base class. Code that handles a shape as
  // TIWZQJQGMap3OverlaysOptionsBase can't set the fill.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_POLYGONOPTIONS)
  std::string GetObjectName() const override { return "polygon"; }
};

// The polygon also takes the shared overlay events without additions. The tag is a quoted array,
// so its entries reach the browser as strings.
#define ZQ_GMAP3_POLYGON(X)                                                             \
  X(gmpgOptions, Options, Obj(TIWZQJQGMap3PolygonOptions), Auto, "options", ZQDef())    \
  X(gmpgEvents, Events, Obj(TIWZQJQGMap3OverlaysEvents), Auto, "events", ZQDef())       \
  X(gmpgTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted())
// Position names are used bare, as in gmooZIndex + 1, so they share one scope and a prefix has to
// be unique: gmpg stands for the polygon and gmpgo for its options.
ZQ_OPTION_ENUM(TIWZQJQGMap3PolygonMember, ZQ_GMAP3_POLYGON)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Polygon, TIWZQJSon, ZQ_GMAP3_POLYGON)

// ===========================================================================
// Markers
// ===========================================================================

class TIWZQJQGMap3Marker;

// Visible defaults to False for a marker and to True for the shapes. Icon and shadow are JSON rows
// with the default "null", so they take JSON text, such as an object or a quoted address, and not
// a bare string.
#define ZQ_GMAP3_MARKEROPTIONS(X)                                                                   \
  X(gmkoAnchorPoint, AnchorPoint, Obj(TIWZQJQGMap3Point), Auto, "anchorPoint", ZQDef())             \
  X(gmkoAnimation, Animation, Enum(TIWZQJQGMap3Animation), Auto, "animation",                       \
    ZQDef(gmaDEFAULT).Names(IWZQJQGMapV3AnimationStr))                                              \
  X(gmkoClickable, Clickable, Boolean, Auto, "clickable", ZQDef(true))                              \
  X(gmkoCursor, Cursor, String, Auto, "cursor", ZQDef(""))                                          \
  X(gmkoDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(false))                             \
  X(gmkoFlat, Flat, Boolean, Auto, "flat", ZQDef(false))                                            \
  X(gmkoIcon, Icon, JSon, Auto, "icon", ZQDef("null"))                                              \
  X(gmkoOptimized, Optimized, Boolean, Auto, "optimized", ZQDef(false))                             \
  X(gmkoPosition, Position, Obj(TIWZQJQGMap3LatLng), Auto, "position", ZQDef())                     \
  X(gmkoRaiseOnDrag, RaiseOnDrag, Boolean, Auto, "raiseOnDrag", ZQDef(true))                        \
  X(gmkoCrossOnDrag, CrossOnDrag, Boolean, Auto, "crossOnDrag", ZQDef(true))                        \
  X(gmkoShadow, Shadow, JSon, Auto, "shadow", ZQDef("null"))                                        \
  X(gmkoShape, Shape, Obj(TIWZQJQGMap3Shape), Auto, "shape", ZQDef())                               \
  X(gmkoTitle, Title, String, Auto, "title", ZQDef(""))                                             \
  X(gmkoVisible, Visible, Boolean, Auto, "visible", ZQDef(false))                                   \
  X(gmkoZIndex, ZIndex, Integer, Auto, "zIndex", ZQDef(0))
// A separate count that starts anew. Marker options don't build on the overlay base, even though
// clickable, draggable, visible and zIndex appear in both tables.
ZQ_OPTION_ENUM(TIWZQJQGMap3MarkerOptionsMember, ZQ_GMAP3_MARKEROPTIONS)

/// A marker's options; icon, cursor, draggable, title, visible and z-index
/// changed during a callback are set on the live marker(s).
class TIWZQJQGMap3MarkerOptions : public TIWZQJSon {
  // One object may stand for several live markers, which is why the changes are applied to the
  // result of a "get" and not to a single named object. FindGMap3Marker leads to the marker above
  // these options; it can return null, so its result has to be checked before use.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MarkerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Registers every option, including those that have no live setter. Such options still belong to
  // the JSON that creates the marker.
  void AddMembers() override;
  // Changing one of the six settings that have a setter is enough during a callback. The rest,
  // such as the animation or the shape, need ApplyProps on the marker.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MARKEROPTIONS)
  /// The first marker up from these options (null when none).
  TIWZQJQGMap3Marker* FindGMap3Marker() const;
  // Has to agree with WriteSetters. A member accepted here but not written there would be lost
  // without a message, since the change counts as answered. A new live setting needs both places.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  /// The map's one writer takes the change.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The changed settings set on the live marker(s) found through a gmap3
  /// "get" (the map's writer calls it for these options' changes).
  void WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged);
};

// Most of these rows report a changed property and pass no parameter. Only dragend has a fixed
// script, so it is written even without a handler, and its parameter "marker" is the name that the
// script can rely on.
#define ZQ_GMAP3_MARKEREVENTS(X)                                                                               \
  X(gmkeOnAnimationChanged, OnAnimationChanged, Func(TIWZQJSonFunc), Auto, "animation_changed", ZQDef().Args("")) \
  X(gmkeOnClickableChanged, OnClickableChanged, Func(TIWZQJSonFunc), Auto, "clickable_changed", ZQDef().Args("")) \
  X(gmkeOnCursorChanged, OnCursorChanged, Func(TIWZQJSonFunc), Auto, "cursor_changed", ZQDef().Args(""))         \
  X(gmkeOnDrag, OnDrag, Func(TIWZQJSonFunc), Auto, "drag", ZQDef().Args("event"))                                \
  X(gmkeOnDragEnd, OnDragEnd, Func(TIWZQJSonFunc), Auto, "dragend",                                              \
    ZQDef().Args("marker").FixedScript(&TIWZQJQGMap3MarkerEvents::DragEndHook))                                  \
  X(gmkeOnDraggableChanged, OnDraggableChanged, Func(TIWZQJSonFunc), Auto, "draggable_changed", ZQDef().Args("")) \
  X(gmkeOnDragStart, OnDragStart, Func(TIWZQJSonFunc), Auto, "dragstart", ZQDef().Args("event"))                 \
  X(gmkeOnFlatChanged, OnFlatChanged, Func(TIWZQJSonFunc), Auto, "flat_changed", ZQDef().Args(""))               \
  X(gmkeOnIconChanged, OnIconChanged, Func(TIWZQJSonFunc), Auto, "icon_changed", ZQDef().Args(""))               \
  X(gmkeOnPositionChanged, OnPositionChanged, Func(TIWZQJSonFunc), Auto, "position_changed", ZQDef().Args(""))   \
  X(gmkeOnShadowChanged, OnShadowChanged, Func(TIWZQJSonFunc), Auto, "shadow_changed", ZQDef().Args(""))         \
  X(gmkeOnShapeChanged, OnShapeChanged, Func(TIWZQJSonFunc), Auto, "shape_changed", ZQDef().Args(""))            \
  X(gmkeOnTitleChanged, OnTitleChanged, Func(TIWZQJSonFunc), Auto, "title_changed", ZQDef().Args(""))            \
  X(gmkeOnVisibleChanged, OnVisibleChanged, Func(TIWZQJSonFunc), Auto, "visible_changed", ZQDef().Args(""))      \
  X(gmkeOnZIndexChanged, OnZIndexChanged, Func(TIWZQJSonFunc), Auto, "zindex_changed", ZQDef().Args(""))
// Starts after the eight shared events. The fifteen rows take the positions 8 to 22, with dragend
// at 12.
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3MarkerEventsMember, gmoeOnRightClick + 1, ZQ_GMAP3_MARKEREVENTS)

/// A marker's events; the end of a drag always writes the marker's new place
/// into the map's marker input. Its handler gets "markerLat"/"markerLng".
class TIWZQJQGMap3MarkerEvents : public TIWZQJQGMap3OverlaysEvents {
  // DragEndHook is a plain static method and no template, because a single row uses it and it can
  // name that row's position itself. It must return a script even when no handler is set, or the
  // marker input would keep the place from before the drag.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MarkerEvents, TIWZQJQGMap3OverlaysEvents)

 public:
  using TIWZQJQGMap3OverlaysEvents::TIWZQJQGMap3OverlaysEvents;
  // Work that needs the registered members belongs here and not in a constructor, where a virtual
  // call such as AddMembers would not reach an override in a derived class.
  void AfterConstruction() override;
  // The shared events go first, then the marker's own, so that gmkeOnAnimationChanged follows
  // gmoeOnRightClick as the enum says.
  void AddMembers() override;
  // Handlers for clicks and mouse moves come from the base accessors and store their arguments.
  // Those declared here do not.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MARKEREVENTS)
  static std::string DragEndHook(TIWZQJSon* AOptions, bool& ABefore);
};

// An item has its own options and events beside those of the set. Its place can be given in
// "latLng", next to "options", which also has a position row. The tag row has a Value hook, as
// tags of its own are not enough to find the marker later.
#define ZQ_GMAP3_MULTIPLEMARKER(X)                                                          \
  X(gmmmOptions, Options, Obj(TIWZQJQGMap3MarkerOptions), Auto, "options", ZQDef())         \
  X(gmmmEvents, Events, Obj(TIWZQJQGMap3MarkerEvents), Auto, "events", ZQDef())             \
  X(gmmmLatLng, LatLng, Obj(TIWZQJQGMap3LatLng), Auto, "latLng", ZQDef())                   \
  X(gmmmData, Data, String, Auto, "data", ZQDef(""))                                        \
  X(gmmmId, Id, String, Auto, "id", ZQDef(""))                                              \
  X(gmmmTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted().Value(&TIWZQJQGMap3MultipleMarker::TagValue))
// The enum has to stand before the class because the class's table is also used for the accessors,
// while the hook in the tag row needs the class and is used only later.
ZQ_OPTION_ENUM(TIWZQJQGMap3MultipleMarkerMember, ZQ_GMAP3_MULTIPLEMARKER)

class TIWZQJQGMap3MultipleMarkerList;

/// One marker of a marker set: tagged with its own entries, the set's tag
/// and its unique tag.
class TIWZQJQGMap3MultipleMarker : public TIWZQJSon {
  // With a map named MAP1, the item at index 2 and its own entry "shop", the tags are "shop",
  // "MAP1_miltiTag" and "MAP1_uniqueTag_2". The second finds all markers of the set, the third
  // just this one. The unique tag follows the index, so an Insert before an item gives it a new
  // one.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MultipleMarker, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The events come with the marker: a drag always reaches the marker input.
  void AfterConstruction() override;
  // Registers the tag row together with TagValue, so the generated tags are written also when the
  // server sets no tag.
  void AddMembers() override;
  // The Tag accessor shows only the item's own entries. The set's tag and the unique tag are added
  // when the JSON is written and don't appear in the array.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MULTIPLEMARKER)
  TIWZQJQGMap3MultipleMarkerList* GetMarkerList() const;
  /// N + "_uniqueTag_" + its index.
  std::string GetUniqueTag();
  // Replaces the ordinary writing of the quoted array. Without it a marker would lose the tags by
  // which setters and lookups find it again. The method is static because the table stores it as a
  // plain function pointer and hands it the object as AOptions.
  static bool TagValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The items of a marker set.
class TIWZQJQGMap3MultipleMarkerList : public TIWZQJSonList {
  // Written by hand instead of with ZQ_GMAP3_LIST, because the list also knows the tag shared by
  // its items.
  RTL_DECLARE_CLASS(TIWZQJQGMap3MultipleMarkerList, TIWZQJSonList)

 public:
  // Passing the item class here is what lets the base create the right objects. The static casts
  // in Add, Insert and GetItems depend on it.
  TIWZQJQGMap3MultipleMarkerList(rtl::TPersistent* AOwner, const std::string& APropName)
      : TIWZQJSonList(AOwner, APropName, TIWZQJQGMap3MultipleMarker::StaticClass()) {}
  // Hides the base's Add and returns the same item with its real type. The list keeps the item,
  // and the caller only fills it.
  TIWZQJQGMap3MultipleMarker* Add() { return static_cast<TIWZQJQGMap3MultipleMarker*>(TIWZQJSonList::Add()); }
  // Moves the items behind AIndex on by one. Their unique tags are made from the index and change
  // with it, so live markers written earlier may carry tags that now belong to a neighbour.
  TIWZQJQGMap3MultipleMarker* Insert(int AIndex) {
    // The result needs no check of its type, as every item was created from the class given to the
    // constructor.
    return static_cast<TIWZQJQGMap3MultipleMarker*>(TIWZQJSonList::Insert(AIndex));
  }
  // A valid index is between 0 and the number of items less one. Anything else is left to the base
  // list.
  TIWZQJQGMap3MultipleMarker* GetItems(int AIndex) const {
    // A static_cast keeps null as null, so a null from the base would arrive unchanged at the
    // caller.
    return static_cast<TIWZQJQGMap3MultipleMarker*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// N + "_miltiTag" (spelled so: the browser side looks it up).
  std::string GetMultipleTag();
};

// The options and events here apply to the marker itself, or to the set when Values holds items.
// The tag row has its own hook, because the tag for a single marker differs from those of a set.
#define ZQ_GMAP3_MARKER(X)                                                                         \
  X(gmkOptions, Options, Obj(TIWZQJQGMap3MarkerOptions), Auto, "options", ZQDef())                 \
  X(gmkEvents, Events, Obj(TIWZQJQGMap3MarkerEvents), Auto, "events", ZQDef())                     \
  X(gmkValues, Values, ObjList(TIWZQJQGMap3MultipleMarkerList), Auto, "values", ZQDef())           \
  X(gmkAddress, Address, String, Auto, "address", ZQDef(""))                                       \
  X(gmkTag, Tag, SimpleArray, Auto, "tag", ZQDef().Quoted().Value(&TIWZQJQGMap3Marker::TagValue))
// The names gmkOptions and gmkEvents are taken here, and the positions share one scope. That is
// why the KML layer further down calls its rows gmkOptionsK and gmkEventsK.
ZQ_OPTION_ENUM(TIWZQJQGMap3MarkerMember, ZQ_GMAP3_MARKER)

/// The map's marker, or its marker set when `Values` holds items.
class TIWZQJQGMap3Marker : public TIWZQJSon {
  // Stands for one marker or for many. On a map named MAP1 a single marker is found by "MAP1_tag"
  // and a set by "MAP1_miltiTag", so code that builds a lookup has to ask IsMultiple first to take
  // the right tag.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Marker, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The events come with the marker: a drag always reaches the marker input.
  void AfterConstruction() override;
  // Values is registered as an object list, so its items are written inside the marker as
  // "values".
  void AddMembers() override;
  // Generates GetValues among others, which GetMultipleMarkerTag below uses.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_MARKER)
  bool IsMultiple();
  /// N + "_tag".
  std::string GetUniqueTag();
  // Takes the result of GetValues without a null check, so the accessor has to return a list even
  // when no item was ever added. The tag itself depends on the map's name only and not on the
  // items.
  std::string GetMultipleMarkerTag() { return GetValues()->GetMultipleTag(); }
  // Writes the tag in place of the plain array, so that the name-based tag goes out together with
  // the entries set by the server. The lookup in the marker options depends on finding it in the
  // browser.
  static bool TagValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  // Serves changes that the live setters don't cover, such as a new position or new items in
  // Values.
  std::string jsApplyProps();
  // Sends the marker with its current options, so the properties have to be set before the call.
  void ApplyProps();
};

// ===========================================================================
// Layers and panorama
// ===========================================================================

#define ZQ_GMAP3_GROUNDOVERLAYOPTIONSOPTS(X)                                 \
  X(gmgooClickable, Clickable, Boolean, Auto, "clickable", ZQDef(false))     \
  X(gmgooOpacity, Opacity, Double, Auto, "opacity", ZQDef(1.0))
// Opacity defaults to 1.0 here, while the opacities of the shapes default to 0.0. Clickable
// defaults to False, in contrast to the KML layer and the shapes, where it is True.
ZQ_OPTION_ENUM(TIWZQJQGMap3GroundOverlayOptionsOptsMember, ZQ_GMAP3_GROUNDOVERLAYOPTIONSOPTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GroundOverlayOptionsOpts, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYOPTIONSOPTS)

#define ZQ_GMAP3_GROUNDOVERLAYOPTIONS(X)                                                  \
  X(gmgoUrl, Url, String, Auto, "url", ZQDef(""))                                         \
  X(gmgoBounds, Bounds, Obj(TIWZQJQGMap3Bounds), Auto, "bounds", ZQDef())                 \
  X(gmgoOpts, Opts, Obj(TIWZQJQGMap3GroundOverlayOptionsOpts), Auto, "opts", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3GroundOverlayOptionsMember, ZQ_GMAP3_GROUNDOVERLAYOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GroundOverlayOptions, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYOPTIONS)

#define ZQ_GMAP3_GROUNDOVERLAYEVENTS(X)                                                      \
  X(gmgeOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("overlay"))       \
  X(gmgeOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args("event"))
ZQ_OPTION_ENUM(TIWZQJQGMap3GroundOverlayEventsMember, ZQ_GMAP3_GROUNDOVERLAYEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GroundOverlayEvents, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYEVENTS)

#define ZQ_GMAP3_GROUNDOVERLAY(X)                                                               \
  X(gmgOptions, Options, Obj(TIWZQJQGMap3GroundOverlayOptions), Auto, "options", ZQDef())       \
  X(gmgEvents, Events, Obj(TIWZQJQGMap3GroundOverlayEvents), Auto, "events", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3GroundOverlayMember, ZQ_GMAP3_GROUNDOVERLAY)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GroundOverlay, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAY)

#define ZQ_GMAP3_KMLLAYEROPTIONSOPTS(X)                                                        \
  X(gmkloClickable, Clickable, Boolean, Auto, "clickable", ZQDef(true))                        \
  X(gmkloPreserveViewport, PreserveViewport, Boolean, Auto, "preserveViewport", ZQDef(false))  \
  X(gmkloSuppressInfoWindows, SuppressInfoWindows, Boolean, Auto, "suppressInfoWindows", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQGMap3KmlLayerOptionsOptsMember, ZQ_GMAP3_KMLLAYEROPTIONSOPTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3KmlLayerOptionsOpts, TIWZQJSon, ZQ_GMAP3_KMLLAYEROPTIONSOPTS)

#define ZQ_GMAP3_KMLLAYEROPTIONS(X)                                                   \
  X(gmklUrl, Url, String, Auto, "url", ZQDef(""))                                     \
  X(gmklOpts, Opts, Obj(TIWZQJQGMap3KmlLayerOptionsOpts), Auto, "opts", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3KmlLayerOptionsMember, ZQ_GMAP3_KMLLAYEROPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3KmlLayerOptions, TIWZQJSon, ZQ_GMAP3_KMLLAYEROPTIONS)

#define ZQ_GMAP3_KMLLAYEREVENTS(X)                                                                      \
  X(gmkeOnKmlClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("kml, event"))            \
  X(gmkeOnDefaultViewportChanged, OnDefaultViewportChanged, Func(TIWZQJSonFunc), Auto,                   \
    "defaultviewport_changed", ZQDef().Args(""))                                                        \
  X(gmkeOnStatusChanged, OnStatusChanged, Func(TIWZQJSonFunc), Auto, "status_changed", ZQDef().Args(""))
ZQ_OPTION_ENUM(TIWZQJQGMap3KmlLayerEventsMember, ZQ_GMAP3_KMLLAYEREVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3KmlLayerEvents, TIWZQJSon, ZQ_GMAP3_KMLLAYEREVENTS)

#define ZQ_GMAP3_KMLLAYER(X)                                                               \
  X(gmkOptionsK, Options, Obj(TIWZQJQGMap3KmlLayerOptions), Auto, "options", ZQDef())      \
  X(gmkEventsK, Events, Obj(TIWZQJQGMap3KmlLayerEvents), Auto, "events", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3KmlLayerMember, ZQ_GMAP3_KMLLAYER)
ZQ_GMAP3_CLASS(TIWZQJQGMap3KmlLayer, TIWZQJSon, ZQ_GMAP3_KMLLAYER)

#define ZQ_GMAP3_STREETVIEWADDRESSCONTROL(X)                                              \
  X(gmsaPosition, Position, Enum(TIWZQJQGMap3MapTypeControlPosition), Auto, "position",   \
    ZQDef(gmmtcpTOPLEFT).Names(IWZQJQGMapV3PositionStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewAddressControlMember, ZQ_GMAP3_STREETVIEWADDRESSCONTROL)
ZQ_GMAP3_CLASS(TIWZQJQGMap3StreetViewAddressControl, TIWZQJSon, ZQ_GMAP3_STREETVIEWADDRESSCONTROL)

#define ZQ_GMAP3_STREETVIEWPOV(X)                                  \
  X(gmpvHeading, Heading, Integer, Auto, "heading", ZQDef(9999))   \
  X(gmpvPitch, Pitch, Integer, Auto, "pitch", ZQDef(9999))         \
  X(gmpvZoom, Zoom, Integer, Auto, "zoom", ZQDef(9999))
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewPovMember, ZQ_GMAP3_STREETVIEWPOV)
ZQ_GMAP3_CLASS(TIWZQJQGMap3StreetViewPov, TIWZQJSon, ZQ_GMAP3_STREETVIEWPOV)

#define ZQ_GMAP3_PANORAMAOPTS(X)                                                                          \
  X(gmsoAddressControl, AddressControl, Boolean, Auto, "addressControl", ZQDef(false))                    \
  X(gmsoAddressControlOptions, AddressControlOptions, Obj(TIWZQJQGMap3StreetViewAddressControl), Auto,    \
    "addressControlOptions", ZQDef())                                                                     \
  X(gmsoClickToGo, ClickToGo, Boolean, Auto, "clickToGo", ZQDef(false))                                   \
  X(gmsoDisableDoubleClickZoom, DisableDoubleClickZoom, Boolean, Auto, "disableDoubleClickZoom", ZQDef(false)) \
  X(gmsoEnableCloseButton, EnableCloseButton, Boolean, Auto, "enableCloseButton", ZQDef(false))           \
  X(gmsoImageDateControl, ImageDateControl, Boolean, Auto, "imageDateControl", ZQDef(false))              \
  X(gmsoLinksControl, LinksControl, Boolean, Auto, "linksControl", ZQDef(false))                          \
  X(gmsoPanControl, PanControl, Boolean, Auto, "panControl", ZQDef(false))                                \
  X(gmsoPanControlOptions, PanControlOptions, Obj(TIWZQJQGMap3MapPanControlOptions), Auto,                \
    "panControlOptions", ZQDef())                                                                         \
  X(gmsoPano, Pano, String, Auto, "pano", ZQDef(""))                                                      \
  X(gmsoPosition, Position, Obj(TIWZQJQGMap3LatLng), Auto, "position", ZQDef())                           \
  X(gmsoPov, Pov, Obj(TIWZQJQGMap3StreetViewPov), Auto, "pov", ZQDef())                                   \
  X(gmsoScrollWheel, ScrollWheel, Boolean, Auto, "scrollwheel", ZQDef(true))                              \
  X(gmsoVisible, Visible, Boolean, Auto, "visible", ZQDef(false))                                         \
  X(gmsoZoomControl, ZoomControl, Boolean, Auto, "zoomControl", ZQDef(false))                             \
  X(gmsoZoomControlOptions, ZoomControlOptions, Obj(TIWZQJQGMap3MapZoomControlOptions), Auto,             \
    "zoomControlOptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewPanoramaOptionsOptsMember, ZQ_GMAP3_PANORAMAOPTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3StreetViewPanoramaOptionsOpts, TIWZQJSon, ZQ_GMAP3_PANORAMAOPTS)

#define ZQ_GMAP3_PANORAMAOPTIONS(X)                                                                  \
  X(gmspContainerSelector, ContainerSelector, String, Auto, "container", ZQDef("").ServerOnly())     \
  X(gmspOpts, Opts, Obj(TIWZQJQGMap3StreetViewPanoramaOptionsOpts), Auto, "opts", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewPanoramaOptionsMember, ZQ_GMAP3_PANORAMAOPTIONS)

/// The panorama's place ("container": its control or its selector) and options.
class TIWZQJQGMap3StreetViewPanoramaOptions : public TIWZQJSon {
  // "container" can come from two places, a control on the server or a selector text. The selector
  // row is ServerOnly for that reason, and GetJSonEx writes the member from the one that applies.
  RTL_DECLARE_CLASS(TIWZQJQGMap3StreetViewPanoramaOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Only the selector and the panorama's options are rows. The control is a field, so it has no
  // position and no change tracking through the table.
  void AddMembers() override;
  // Opts holds the panorama's own settings. This level holds only where the panorama is shown.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_PANORAMAOPTIONS)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  // The place has to be added here, because the base leaves out ServerOnly rows. Without this step
  // the panorama would be written with its settings but without the element to show it in.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  // Null when no control was set, in which case the selector is the only source of the container.
  vcl::TControl* GetContainerControl() const { return FContainerControl; }
  /// Stores the control; during a callback the previous one is emptied.
  void SetContainerControl(vcl::TControl* AValue);

 private:
  // Not owned and not freed here. The control has to outlive its use in GetJSonEx and in
  // SetContainerControl, which looks at the previous control again during a callback.
  vcl::TControl* FContainerControl = nullptr;
};

// Only closeclick passes a parameter. The events report that something changed without saying what
// it became, and none of them stores arguments on the map element.
#define ZQ_GMAP3_PANORAMAEVENTS(X)                                                                           \
  X(gmpeOnCloseClick, OnCloseClick, Func(TIWZQJSonFunc), Auto, "closeclick", ZQDef().Args("event"))          \
  X(gmpeOnLinksChanged, OnLinksChanged, Func(TIWZQJSonFunc), Auto, "links_changed", ZQDef().Args(""))        \
  X(gmpeOnPanoChanged, OnPanoChanged, Func(TIWZQJSonFunc), Auto, "pano_changed", ZQDef().Args(""))           \
  X(gmpeOnPositionChanged, OnPositionChanged, Func(TIWZQJSonFunc), Auto, "position_changed", ZQDef().Args("")) \
  X(gmpeOnPovChanged, OnPovChanged, Func(TIWZQJSonFunc), Auto, "pov_changed", ZQDef().Args(""))              \
  X(gmpeOnResize, OnResize, Func(TIWZQJSonFunc), Auto, "resize", ZQDef().Args(""))                           \
  X(gmpeOnVisibleChanged, OnVisibleChanged, Func(TIWZQJSonFunc), Auto, "visible_changed", ZQDef().Args(""))  \
  X(gmpeOnZoomChanged, OnZoomChanged, Func(TIWZQJSonFunc), Auto, "zoom_changed", ZQDef().Args(""))
// Starts a count of its own. The prefix gmpe is used as gmsv belongs to the panorama and gmso to
// its settings.
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewPanoramaEventsMember, ZQ_GMAP3_PANORAMAEVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3StreetViewPanoramaEvents, TIWZQJSon, ZQ_GMAP3_PANORAMAEVENTS)

#define ZQ_GMAP3_PANORAMA(X)                                                                        \
  X(gmsvOptions, Options, Obj(TIWZQJQGMap3StreetViewPanoramaOptions), Auto, "options", ZQDef())     \
  X(gmsvEvents, Events, Obj(TIWZQJQGMap3StreetViewPanoramaEvents), Auto, "events", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3StreetViewPanoramaMember, ZQ_GMAP3_PANORAMA)
ZQ_GMAP3_CLASS(TIWZQJQGMap3StreetViewPanorama, TIWZQJSon, ZQ_GMAP3_PANORAMA)

#define ZQ_GMAP3_PANEL(X)                                       \
  X(gmpnContent, Content, String, Auto, "content", ZQDef(""))   \
  X(gmpnLeft, Left, Integer, Auto, "left", ZQDef(0))            \
  X(gmpnRight, Right, Integer, Auto, "right", ZQDef(0))         \
  X(gmpnTop, Top, Integer, Auto, "top", ZQDef(0))               \
  X(gmpnBottom, Bottom, Integer, Auto, "bottom", ZQDef(0))      \
  X(gmpnCenter, Center, Boolean, Auto, "center", ZQDef(false))  \
  X(gmpnMiddle, Middle, Boolean, Auto, "middle", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQGMap3PanelMember, ZQ_GMAP3_PANEL)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Panel, TIWZQJSon, ZQ_GMAP3_PANEL)

// ===========================================================================
// Directions and services
// ===========================================================================

#define ZQ_GMAP3_RENDEREROPTIONS(X)                                                                          \
  X(gmdoDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(false))                                      \
  X(gmdoHideRouteList, HideRouteList, Boolean, Auto, "hideRouteList", ZQDef(false))                          \
  X(gmdoInfoWindow, InfoWindow, Obj(TIWZQJQGMap3InfoWindow), Auto, "infoWindow", ZQDef())                    \
  X(gmdoMarkerOptions, MarkerOptions, Obj(TIWZQJQGMap3Marker), Auto, "markerOptions", ZQDef())               \
  X(gmdoPanel, Panel, String, Auto, "panel", ZQDef(""))                                                      \
  X(gmdoPolylineOptions, PolylineOptions, Obj(TIWZQJQGMap3Polyline), Auto, "polylineOptions", ZQDef())       \
  X(gmdoPreserveViewport, PreserveViewport, Boolean, Auto, "preserveViewport", ZQDef(false))                 \
  X(gmdoRouteIndex, RouteIndex, Integer, Auto, "routeIndex", ZQDef(0))                                       \
  X(gmdoSuppressBicyclingLayer, SuppressBicyclingLayer, Boolean, Auto, "suppressBicyclingLayer", ZQDef(false)) \
  X(gmdoSuppressInfoWindows, SuppressInfoWindows, Boolean, Auto, "suppressInfoWindows", ZQDef(false))        \
  X(gmdoSuppressMarkers, SuppressMarkers, Boolean, Auto, "suppressMarkers", ZQDef(false))                    \
  X(gmdoSuppressPolylines, SuppressPolylines, Boolean, Auto, "suppressPolylines", ZQDef(false))              \
  X(gmdoUseDirectionsFormCallback, UseDirectionsFormCallback, Boolean, Auto, "useDirectionsFormCallback",    \
    ZQDef(false).Value(&TIWZQJQGMap3DirectionsRendererOptions::DirectionsValue))
ZQ_OPTION_ENUM(TIWZQJQGMap3DirectionsRendererOptionsMember, ZQ_GMAP3_RENDEREROPTIONS)

class TIWZQJQGMap3DirectionsRendererOptions : public TIWZQJSon {
  // UseDirectionsFormCallback is a Boolean for the server but writes the member "directions" in
  // the browser. It depends on a stored-arguments callback that has already run, and on its being
  // the last one: a shape click after the route's answer would replace the stored value. The route
  // service stores its result only when its OnCallback has a script or a server event.
  RTL_DECLARE_CLASS(TIWZQJQGMap3DirectionsRendererOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Info window, marker and polyline are registered as whole objects, each with its own options
  // and events, and not just as their option parts.
  void AddMembers() override;
  // Setting UseDirectionsFormCallback to True reads nothing at that moment. The browser takes the
  // stored result when it runs the written script.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_RENDEREROPTIONS)
  /// True writes "directions": the first stored argument of the last
  /// stored-arguments callback (the route service's result).
  static bool DirectionsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// The one event of the renderer. It declares no parameter and stores nothing, so it leaves the
// route result on the map element untouched.
#define ZQ_GMAP3_RENDEREREVENTS(X) \
  X(gmdeOnDirectionsChanged, OnDirectionsChanged, Func(TIWZQJSonFunc), Auto, "directions_changed", ZQDef().Args(""))
// A single position, in a count of its own.
ZQ_OPTION_ENUM(TIWZQJQGMap3DirectionsRendererEventsMember, ZQ_GMAP3_RENDEREREVENTS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3DirectionsRendererEvents, TIWZQJSon, ZQ_GMAP3_RENDEREREVENTS)

#define ZQ_GMAP3_RENDERER(X)                                                                          \
  X(gmdrOptions, Options, Obj(TIWZQJQGMap3DirectionsRendererOptions), Auto, "options", ZQDef())       \
  X(gmdrContainerSelector, ContainerSelector, String, Auto, "container", ZQDef("").ServerOnly())      \
  X(gmdrEvents, Events, Obj(TIWZQJQGMap3DirectionsRendererEvents), Auto, "events", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3DirectionsRendererMember, ZQ_GMAP3_RENDERER)

/// The directions renderer, in its control or selector ("container").
class TIWZQJQGMap3DirectionsRenderer : public TIWZQJSon {
  // The container belongs to the renderer and stands beside "options". For the panorama it is
  // inside the options, so the two classes can't share their code for it as they stand.
  RTL_DECLARE_CLASS(TIWZQJQGMap3DirectionsRenderer, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The selector row is ServerOnly, and its registration makes the value available to GetJSonEx
  // without writing it.
  void AddMembers() override;
  // ContainerSelector takes a jQuery selector. It has the JSON name "container", the same member
  // that the control fills.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_RENDERER)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  // Adds "container" from the control or the selector to what the base writes. A null AMembers
  // means that no list of changes limits the output.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  // Returns the reference that was stored and says nothing about whether the control is rendered
  // yet.
  vcl::TControl* GetContainerControl() const { return FContainerControl; }
  // The parameter may be null, which leaves the selector as the source of the container.
  void SetContainerControl(vcl::TControl* AValue);
  // The route has to be on hand when this script runs if "directions" is to be taken from the last
  // callback, so it belongs after the route service's answer.
  std::string jsApplyProps();
  // For use on the server, typically from the route callback, once the renderer's options are set.
  void ApplyProps();

 private:
  // A borrowed pointer with null as its start value. This class has no destructor that would free
  // the control.
  vcl::TControl* FContainerControl = nullptr;
};

// The times are strings and no dates, so the server has to supply them in the form that the
// browser side expects. They are used only inside a route request.
#define ZQ_GMAP3_TRANSITOPTIONS(X)                                         \
  X(gmtoArrivalTime, ArrivalTime, String, Auto, "arrivalTime", ZQDef(""))  \
  X(gmtoDepartureTime, DepartureTime, String, Auto, "departureTime", ZQDef(""))
// The enum and the class are kept apart from the request, because the request treats the whole
// object as one member that it can leave out.
ZQ_OPTION_ENUM(TIWZQJQGMap3TransitOptionsMember, ZQ_GMAP3_TRANSITOPTIONS)
ZQ_GMAP3_CLASS(TIWZQJQGMap3TransitOptions, TIWZQJSon, ZQ_GMAP3_TRANSITOPTIONS)

#define ZQ_GMAP3_WAYPOINT(X)                                                    \
  X(gmwpLocation, Location, Obj(TIWZQJQGMap3LatLng), Auto, "location", ZQDef()) \
  X(gmwpStopOver, StopOver, Boolean, Auto, "stopover", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGMap3WayPointMember, ZQ_GMAP3_WAYPOINT)
ZQ_GMAP3_CLASS(TIWZQJQGMap3WayPoint, TIWZQJSon, ZQ_GMAP3_WAYPOINT)
ZQ_GMAP3_LIST(TIWZQJQGMap3WayPoints, TIWZQJQGMap3WayPoint)

#define ZQ_GMAP3_REQUESTOPTIONS(X)                                                                         \
  X(gmqoAvoidHighways, AvoidHighways, Boolean, Auto, "avoidHighways", ZQDef(false))                        \
  X(gmqoAvoidTolls, AvoidTolls, Boolean, Auto, "avoidTolls", ZQDef(false))                                 \
  X(gmqoDestination, Destination, String, Auto, "destination", ZQDef(""))                                  \
  X(gmqoDurationInTraffic, DurationInTraffic, Boolean, Auto, "durationInTraffic", ZQDef(false))            \
  X(gmqoOptimizeWaypoints, OptimizeWaypoints, Boolean, Auto, "optimizeWaypoints", ZQDef(false))            \
  X(gmqoOrigin, Origin, String, Auto, "origin", ZQDef(""))                                                 \
  X(gmqoProvideRouteAlternatives, ProvideRouteAlternatives, Boolean, Auto, "provideRouteAlternatives",     \
    ZQDef(false))                                                                                          \
  X(gmqoRegion, Region, String, Auto, "region", ZQDef(""))                                                 \
  X(gmqoTransitOptions, TransitOptions, Obj(TIWZQJQGMap3TransitOptions), Auto, "transitOptions",           \
    ZQDef().Value(&TIWZQJQGMap3DirectionsRequestOptions::TransitValue))                                    \
  X(gmqoTravelMode, TravelMode, Enum(TIWZQJQGMap3TravelMode), Auto, "travelMode",                          \
    ZQDef(gmstmDEFAULT).Names(IWZQJQGMapV3TravelModeStr).Value(&TIWZQJQGMap3DirectionsRequestOptions::TravelModeValue)) \
  X(gmqoUnitSystem, UnitSystem, Enum(TIWZQJQGMap3UnitSystem), Auto, "unitSystem",                          \
    ZQDef(gmusMETRIC).Names(IWZQJQGMapV3UnitSystemStr))                                                    \
  X(gmqoWayPoints, WayPoints, ObjList(TIWZQJQGMap3WayPoints), Auto, "waypoints", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGMap3DirectionsRequestOptionsMember, ZQ_GMAP3_REQUESTOPTIONS)

/// A route request; transit options go only with the transit mode.
class TIWZQJQGMap3DirectionsRequestOptions : public TIWZQJSon {
  // A change of the travel mode decides about another member: with gmstmWALKING the transit times
  // stay in the object but are not written, and with gmstmTRANSIT they are. The hook for the
  // transit row therefore has to look at the request and not only at its own member.
  RTL_DECLARE_CLASS(TIWZQJQGMap3DirectionsRequestOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Way points are registered as an object list, where an item has a location and a stopover flag
  // that defaults to True.
  void AddMembers() override;
  // Origin and Destination are texts here, whereas the distance request takes arrays for both and
  // can ask for several pairs at once.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_REQUESTOPTIONS)
  static bool TransitValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  // Writes the mode from the constant names in IWZQJQGMapV3TravelModeStr. A quoted enum name from
  // the ordinary way of writing would not be the constant that the row is meant to give.
  static bool TravelModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// The callback row stores its arguments, and this is what the renderer's "directions" member later
// reads. Taking ZQ_GMAP3_STORED out of the row would break UseDirectionsFormCallback.
#define ZQ_GMAP3_REQUEST(X)                                                                            \
  X(gmdqOptions, Options, Obj(TIWZQJQGMap3DirectionsRequestOptions), Auto, "options", ZQDef())         \
  X(gmdqOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                                 \
    ZQ_GMAP3_STORED(gmdqOnCallback).Args("results"))
// The callback position is also the template argument of its own hook, so the enum has to precede
// the class.
ZQ_OPTION_ENUM(TIWZQJQGMap3DirectionsRequestMember, ZQ_GMAP3_REQUEST)

/// The route service.
class TIWZQJQGMap3DirectionsRequest : public TIWZQJSonBase {
  // The request can be a member of the tree, written with the map, or an object passed to jsRoute
  // at run time. In both cases the answer arrives through this object's OnCallback.
  RTL_DECLARE_CLASS(TIWZQJQGMap3DirectionsRequest, TIWZQJSonBase)

 public:
  using TIWZQJSonBase::TIWZQJSonBase;
  // Adds the callback with its stored-arguments hook, which requires the base class TIWZQJSonBase.
  void AddMembers() override;
  // The Options accessor returns the request that belongs to the tree. The one given to Route is
  // separate and need not be this one.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_REQUEST)
  /// Asks the route service for `ARequest` and shows the answer in the
  /// map's renderer ("" without a request).
  std::string jsRoute(TIWZQJQGMap3DirectionsRequestOptions* ARequest);
  // A null request gives an empty script in jsRoute, so there is no route to ask for in that case.
  // The answer comes later, in the browser, and is not available when this call returns.
  void Route(TIWZQJQGMap3DirectionsRequestOptions* ARequest);
};

// The position is a LatLng object, so the 0/0 rule applies and a request left at 0/0 writes no
// position.
#define ZQ_GMAP3_GETADDRESS(X)                                                        \
  X(gmgaLatLng, LatLng, Obj(TIWZQJQGMap3LatLng), Auto, "latLng", ZQDef())             \
  X(gmgaOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                \
    ZQ_GMAP3_STORED(gmgaOnCallback).Args("results"))
// The prefix gmga keeps these names apart from gmge and gmgl, the elevation and position services,
// which have an OnCallback row as well.
ZQ_OPTION_ENUM(TIWZQJQGMap3GetAddressMember, ZQ_GMAP3_GETADDRESS)

/// The address of a position; its handler gets "asResultText".
class TIWZQJQGMap3GetAddress : public TIWZQJSonBase {
  // Written out because of its run-time action and its handler value, while the reverse service,
  // GetLatLng, needs neither and comes from the class macro.
  RTL_DECLARE_CLASS(TIWZQJQGMap3GetAddress, TIWZQJSonBase)

 public:
  using TIWZQJSonBase::TIWZQJSonBase;
  // Only the services whose handlers get named result values override this method: address,
  // elevation and distance. The other services leave their handler with the raw arguments.
  void AfterConstruction() override;
  // Registers the position and then the callback, as the enum expects.
  void AddMembers() override;
  // The handler has to be set before ApplyProps, because the callback is part of the script that
  // is sent.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_GETADDRESS)
  std::string jsApplyProps();
  // Starts the request and returns before there is an address. Work with the result belongs in
  // OnCallback.
  void ApplyProps();
};

// Takes a text and delivers positions, the opposite of the service above. Its callback keeps
// "results" on the map element, so a path into it can be read later with ZQGMap3CurrEventParamsJs.
#define ZQ_GMAP3_GETLATLNG(X)                                                         \
  X(gmglAddress, Address, String, Auto, "address", ZQDef(""))                         \
  X(gmglOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                \
    ZQ_GMAP3_STORED(gmglOnCallback).Args("results"))
// The class below has no action of its own, so this request is written as part of the map's
// literal.
ZQ_OPTION_ENUM(TIWZQJQGMap3GetLatLngMember, ZQ_GMAP3_GETLATLNG)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GetLatLng, TIWZQJSonBase, ZQ_GMAP3_GETLATLNG)

#define ZQ_GMAP3_GETELEVATION(X)                                                                 \
  X(gmgeLatLng, LatLng, Obj(TIWZQJQGMap3LatLng), Auto, "latLng", ZQDef())                        \
  X(gmgeOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", ZQDef().Args("results"))
ZQ_OPTION_ENUM(TIWZQJQGMap3GetElevationMember, ZQ_GMAP3_GETELEVATION)

/// The elevation of a position; its handler gets "esResultText".
class TIWZQJQGMap3GetElevation : public TIWZQJSon {
  // Built on plain TIWZQJSon, and its callback row has no fixed script. The named value is the way
  // to its result; ZQGMap3CurrEventParamsJs would be reading what some earlier event stored.
  RTL_DECLARE_CLASS(TIWZQJQGMap3GetElevation, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The place for the work that has to follow AddMembers, as in the address service.
  void AfterConstruction() override;
  // The callback is registered without ZQ_GMAP3_STORED. Adding it would also need the base class
  // to be TIWZQJSonBase, or the cast in the hook would be wrong.
  void AddMembers() override;
  // LatLng returns the nested position, whose latitude and longitude are set before the request is
  // sent.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_GETELEVATION)
  std::string jsApplyProps();
  // The elevation arrives later in the callback, as with the address service, and is not a result
  // of this call.
  void ApplyProps();
};

// Has no input row, as the browser itself finds the place. The callback gets it as "latLng" and
// stores it, provided that the handler has a script or a server event.
#define ZQ_GMAP3_GETGEOLOC(X)                                          \
  X(gmggOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", \
    ZQ_GMAP3_STORED(gmggOnCallback).Args("latLng"))
// One position only. It is passed to the stored-arguments hook in its own row.
ZQ_OPTION_ENUM(TIWZQJQGMap3GetGeoLocMember, ZQ_GMAP3_GETGEOLOC)
ZQ_GMAP3_CLASS(TIWZQJQGMap3GetGeoLoc, TIWZQJSonBase, ZQ_GMAP3_GETGEOLOC)

#define ZQ_GMAP3_DISTANCEOPTIONS(X)                                                                 \
  X(gmdsAvoidHighways, AvoidHighways, Boolean, Auto, "avoidHighways", ZQDef(false))                 \
  X(gmdsAvoidTolls, AvoidTolls, Boolean, Auto, "avoidTolls", ZQDef(false))                          \
  X(gmdsOrigins, Origins, SimpleArray, Auto, "origins", ZQDef().Quoted())                           \
  X(gmdsDestinations, Destinations, SimpleArray, Auto, "destinations", ZQDef().Quoted())            \
  X(gmdsTravelMode, TravelMode, Enum(TIWZQJQGMap3TravelMode), Auto, "travelMode",                   \
    ZQDef(gmstmDEFAULT).Names(IWZQJQGMapV3TravelModeStr).Value(&TIWZQJQGMap3GetDistanceOptions::TravelModeValue)) \
  X(gmdsUnitSystem, UnitSystem, Enum(TIWZQJQGMap3UnitSystem), Auto, "unitSystem",                   \
    ZQDef(gmusMETRIC).Names(IWZQJQGMapV3UnitSystemStr))
ZQ_OPTION_ENUM(TIWZQJQGMap3GetDistanceOptionsMember, ZQ_GMAP3_DISTANCEOPTIONS)

class TIWZQJQGMap3GetDistanceOptions : public TIWZQJSon {
  // Origins and destinations are quoted arrays, so every entry is written as a string, and a
  // single place still needs an array with one entry.
  RTL_DECLARE_CLASS(TIWZQJQGMap3GetDistanceOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Travel mode and unit system use the same name arrays as the route request, but the positions
  // differ, because this table has fewer rows.
  void AddMembers() override;
  // There are no transit options here, so choosing the transit mode does not bring a second member
  // into play as it does in a route request.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_DISTANCEOPTIONS)
  static bool TravelModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// The callback has two parameters, "results" and "status", in contrast to the single one of the
// other services. Both belong to the stored arguments, so the status can be read back as well as
// the results.
#define ZQ_GMAP3_GETDISTANCE(X)                                                                 \
  X(gmgdOptions, Options, Obj(TIWZQJQGMap3GetDistanceOptions), Auto, "options", ZQDef())        \
  X(gmgdOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                          \
    ZQ_GMAP3_STORED(gmgdOnCallback).Args("results, status"))
// The prefix gmgd is used here and gmds for the options, so that both tables can exist side by
// side.
ZQ_OPTION_ENUM(TIWZQJQGMap3GetDistanceMember, ZQ_GMAP3_GETDISTANCE)

/// The distance service; its handler gets "dsStatus", "dsDistanceText" and
/// "dsDurationText".
class TIWZQJQGMap3GetDistance : public TIWZQJSonBase {
  // Has no ApplyProps. ZQGMap3ApplyScript with the member name "getdistance" would produce the
  // script for such a call.
  RTL_DECLARE_CLASS(TIWZQJQGMap3GetDistance, TIWZQJSonBase)

 public:
  using TIWZQJSonBase::TIWZQJSonBase;
  // Follows the address and elevation services. The three names given to the handler are values
  // derived from "results" and "status", which the row itself declares as parameters.
  void AfterConstruction() override;
  // Options come first and the callback second, the order that gmgdOnCallback stands for in the
  // hook.
  void AddMembers() override;
  // The Options accessor leads to the origins and destinations; this level adds only the callback.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_GETDISTANCE)
};

// ===========================================================================
// Lookup objects
// ===========================================================================

#define ZQ_GMAP3_GET_ROWS(X)                                                             \
  X(gmgtAll, All, Boolean, Auto, "all", ZQDef(false))                                    \
  X(gmgtFirst, First, Boolean, Auto, "first", ZQDef(false))                              \
  X(gmgtFull, Full, Boolean, Auto, "full", ZQDef(false))                                 \
  X(gmgtId, Id, SimpleArray, Auto, "id", ZQDef().Quoted())                               \
  X(gmgtLast, Last, Boolean, Auto, "last", ZQDef(false))                                 \
  X(gmgtName, Name, SimpleArray, Auto, "name", ZQDef().Quoted().Value(&TIWZQJQGMap3Get::NameValue)) \
  X(gmgtTag, Tag, JSon, Auto, "tag", ZQDef("null"))                                      \
  X(gmgtOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", ZQDef().Args("arg1"))
// OnCallback has to remain the last row, because the exec table goes on at gmgtOnCallback + 1. The
// eight rows here take 0 to 7 and the exec function is 8.
ZQ_OPTION_ENUM(TIWZQJQGMap3GetMember, ZQ_GMAP3_GET_ROWS)

/// Finds live objects by name, tag or id.
class TIWZQJQGMap3Get : public TIWZQJSon {
  // A Name array holding only "map" is written as "name":"map", and one holding "map" and "circle"
  // as an array. The clear object has no such hook on its name row, so a single name stays an
  // array there.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Get, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Called for the exec object too, as the first part of its members, since exec derives from this
  // class.
  void AddMembers() override;
  // Tag takes JSON text, with "null" as the default, so a plain tag has to be given with its
  // quotes. Id and Name are quoted arrays and do that themselves.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_GET_ROWS)
  /// One name is written as a string.
  static bool NameValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// Everything a "get" can ask for, plus a function that receives the found object as "data". The
// callback inherited from "get" is a separate row and gets "arg1".
#define ZQ_GMAP3_EXEC(X) X(gmexOnFunc, OnFunc, Func(TIWZQJSonFunc), Auto, "func", ZQDef().Args("data"))
// Continues the count of the base table, so AddMembers of the exec class has to add the rows of
// "get" before its own.
ZQ_OPTION_ENUM_FROM(TIWZQJQGMap3ExecMember, gmgtOnCallback + 1, ZQ_GMAP3_EXEC)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Exec, TIWZQJQGMap3Get, ZQ_GMAP3_EXEC)

#define ZQ_GMAP3_CLEAR(X)                                              \
  X(gmclId, Id, SimpleArray, Auto, "id", ZQDef().Quoted())             \
  X(gmclName, Name, SimpleArray, Auto, "name", ZQDef().Quoted())       \
  X(gmclFirst, First, Boolean, Auto, "first", ZQDef(false))            \
  X(gmclLast, Last, Boolean, Auto, "last", ZQDef(false))               \
  X(gmclTag, Tag, JSon, Auto, "tag", ZQDef("null"))
ZQ_OPTION_ENUM(TIWZQJQGMap3ClearMember, ZQ_GMAP3_CLEAR)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Clear, TIWZQJSon, ZQ_GMAP3_CLEAR)

#define ZQ_GMAP3_TRIGGER(X)                                                \
  X(gmtrEventName, EventName, String, Auto, "eventName", ZQDef(""))        \
  X(gmtrVarArgs, VarArgs, SimpleArray, Auto, "var_args", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQGMap3TriggerMember, ZQ_GMAP3_TRIGGER)
ZQ_GMAP3_CLASS(TIWZQJQGMap3Trigger, TIWZQJSon, ZQ_GMAP3_TRIGGER)

/// The four lookup objects of a gmap3 call, each created on first use with
/// the owner given here.
class TIWZQJQGMap3Misc : public rtl::TPersistent {
  // Not an option object itself: it has no table and no position in the tree, but collects the
  // parts of one gmap3 call. Its owner is handed on to the four objects, since an option object
  // finds the map's name and jQuery expression through its owners.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Misc, rtl::TPersistent)

 public:
  // AOwner has to lead to the map, otherwise the lookup objects can't find N and G. It has to
  // outlive this object, which keeps it as a plain pointer.
  explicit TIWZQJQGMap3Misc(rtl::TPersistent* AOwner);
  // Frees the lookup objects that were created, through the unique pointers. Pointers returned by
  // the getters are invalid afterwards.
  ~TIWZQJQGMap3Misc() override;
  // Makes this object part of the owner chain, although the lookup objects get the outer owner
  // directly.
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  // Creates the object at the first call and returns the same one afterwards. The pointer stays
  // the property of this class and must not be deleted by the caller.
  TIWZQJQGMap3Clear* GetClear();
  // Exec derives from "get", but it is a separate object here. Names or tags set on GetGet do not
  // appear in it.
  TIWZQJQGMap3Exec* GetExec();
  // Calling the getter alone adds nothing to the script, because an object without values is left
  // out by GetJSon.
  TIWZQJQGMap3Get* GetGet();
  // The event name and its arguments are kept until they are reset, so a second call with the same
  // object would raise the same event again.
  TIWZQJQGMap3Trigger* GetTrigger();
  /// One member per object that is not empty: clear, exec, get, trigger.
  ISuperObject GetJSon();
  // The lookup objects live on between calls. Without a reset, a tag set for one lookup would
  // still be part of the JSON for the next.
  void ResetProps();

 private:
  // Borrowed and not freed here, in contrast to the four objects below.
  rtl::TPersistent* FOwner;
  // Null until its getter is first called. GetJSon has to allow for that and must not create the
  // object just to find it empty.
  std::unique_ptr<TIWZQJQGMap3Clear> FClear;
  // Its static type is the exec class, so the rows of "get" and the function row are both
  // available through it.
  std::unique_ptr<TIWZQJQGMap3Exec> FExec;
  // Independent of FExec, even though the one class derives from the other.
  std::unique_ptr<TIWZQJQGMap3Get> FGet;
  // Holds an event to raise and no search values, so the objects it is meant for are not chosen
  // here.
  std::unique_ptr<TIWZQJQGMap3Trigger> FTrigger;
};

// ===========================================================================
// The root
// ===========================================================================

#define ZQ_GMAP3_OPTIONS(X)                                                                                   \
  X(gmoMap, Map, Obj(TIWZQJQGMap3Map), Auto, "map", ZQDef())                                                  \
  X(gmoInfoWindow, InfoWindow, Obj(TIWZQJQGMap3InfoWindow), Auto, "infowindow", ZQDef())                      \
  X(gmoCircle, Circle, Obj(TIWZQJQGMap3Circle), Auto, "circle", ZQDef())                                      \
  X(gmoRectangle, Rectangle, Obj(TIWZQJQGMap3Rectangle), Auto, "rectangle", ZQDef())                          \
  X(gmoPolyline, Polyline, Obj(TIWZQJQGMap3Polyline), Auto, "polyline", ZQDef())                              \
  X(gmoPolygon, Polygon, Obj(TIWZQJQGMap3Polygon), Auto, "polygon", ZQDef())                                  \
  X(gmoMarker, Marker, Obj(TIWZQJQGMap3Marker), Auto, "marker", ZQDef())                                      \
  X(gmoTrafficLayer, TrafficLayer, Boolean, Auto, "trafficlayer",                                             \
    ZQDef(false).Value(&TIWZQJQGMap3Options::LayerValue<gmoTrafficLayer>))                                    \
  X(gmoBicyclingLayer, BicyclingLayer, Boolean, Auto, "bicyclinglayer",                                       \
    ZQDef(false).Value(&TIWZQJQGMap3Options::LayerValue<gmoBicyclingLayer>))                                  \
  X(gmoGroundOverlay, GroundOverlay, Obj(TIWZQJQGMap3GroundOverlay), Auto, "groundoverlay", ZQDef())          \
  X(gmoKmlLayer, KmlLayer, Obj(TIWZQJQGMap3KmlLayer), Auto, "kmllayer", ZQDef())                              \
  X(gmoStreetViewPanorama, StreetViewPanorama, Obj(TIWZQJQGMap3StreetViewPanorama), Auto, "streetviewpanorama", \
    ZQDef())                                                                                                  \
  X(gmoPanel, Panel, Obj(TIWZQJQGMap3Panel), Auto, "panel", ZQDef())                                          \
  X(gmoDirectionsRendererService, DirectionsRendererService, Obj(TIWZQJQGMap3DirectionsRenderer), Auto,       \
    "directionsrenderer", ZQDef())                                                                            \
  X(gmoAddressService, AddressService, Obj(TIWZQJQGMap3GetAddress), Auto, "getaddress", ZQDef())              \
  X(gmoLatLngService, LatLngService, Obj(TIWZQJQGMap3GetLatLng), Auto, "getlatlng", ZQDef())                  \
  X(gmoElevationService, ElevationService, Obj(TIWZQJQGMap3GetElevation), Auto, "getelevation", ZQDef())      \
  X(gmoRouteService, RouteService, Obj(TIWZQJQGMap3DirectionsRequest), Auto, "getroute", ZQDef())             \
  X(gmoGeoLocService, GeoLocService, Obj(TIWZQJQGMap3GetGeoLoc), Auto, "getgeoloc", ZQDef())                  \
  X(gmoDistanceService, DistanceService, Obj(TIWZQJQGMap3GetDistance), Auto, "getdistance", ZQDef())          \
  X(gmoMiscAutoFit, MiscAutoFit, Boolean, Auto, "autofit",                                                    \
    ZQDef(false).Value(&TIWZQJQGMap3Options::LayerValue<gmoMiscAutoFit>))
// Accessor names and JSON names differ most in the services: RouteService is written as "getroute"
// and AddressService as "getaddress". ZQGMap3ApplyScript takes the JSON name. The three flag rows,
// traffic layer, bicycling layer and automatic fit, are no objects on the server but have to look
// like objects in the literal, which their hook takes care of.
ZQ_OPTION_ENUM(TIWZQJQGMap3OptionsMember, ZQ_GMAP3_OPTIONS)

/// The whole map in one literal. Changes below it that no object answers
/// reach the browser only through the run-time actions.
class TIWZQJQGMap3Options : public TIWZQJSon {
  // With the traffic layer switched on, the literal contains "trafficlayer":{}; switched off, the
  // member is missing altogether, since "trafficlayer":false is not what the rows are meant to
  // write.
  RTL_DECLARE_CLASS(TIWZQJQGMap3Options, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Registers the parts in the order of the table, starting with the map, on which the other parts
  // are placed.
  void AddMembers() override;
  // The nested objects are reached through these accessors, for example GetMarker for the marker
  // row. They stay part of this tree and are not to be freed by the caller.
  ZQ_OPTION_ACCESSORS(ZQ_GMAP3_OPTIONS)
  TIWZQJQCustomGMapV3* GetGMap3() const;
  // The last stop for a change that no object further down has answered. ASender is the object
  // that was changed and need not be this one, so a decision has to look at the sender as well as
  // at the member.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  /// The map's one writer takes the change.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// True writes the member as {}; False writes nothing.
  template <int Pos>
  static bool LayerValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
    // Adds the position, which the hook signature does not carry, and hands the rest on. The three
    // instances thus share one implementation. The result goes back unchanged, so WriteFlagObject
    // alone decides how the member is treated.
    return WriteFlagObject(AOptions, Pos, AJson);
  }

 private:
  // Private, because a caller has to pass a position that belongs to a Boolean row of this class.
  // LayerValue guarantees that by taking it from the row itself.
  static bool WriteFlagObject(TIWZQJSon* AOptions, int APos, const ISuperObject& AJson);
};

// ===========================================================================
// What the actions and rules share
// ===========================================================================

/// The map's JQ HTML name N as the option object `AOptions` reaches it ("" when none).
std::string ZQGMap3Name(TIWZQJSon* AOptions);
/// The map's jQuery expression G ("" when none).
std::string ZQGMap3IDJQuery(TIWZQJSon* AOptions);
/// G + ".gmap3(" + {"get":{"name": AName}} + ")".
std::string ZQGMap3Lookup(TIWZQJSon* AOptions, const std::string& AName);
/// J(o): no indentation, escaped, member names in double quotes.
std::string ZQGMap3J(const ISuperObject& AValue);
/// The three lines "G.gmap3(", "{<AMember>: <json>}", ");" of an ApplyProps.
std::string ZQGMap3ApplyScript(TIWZQJSon* AOptions, const std::string& AMember);
/// "ZQGetEventParamsFromData(G,<index>[,'<path>'])": the stored argument
/// `AArgumentIndex` of the last stored-arguments event, or the value at
/// the dotted path inside it (the path as a string literal).
std::string ZQGMap3CurrEventParamsJs(const std::string& AIDJQuery, int AArgumentIndex, const std::string& APropPath);
/// Queues `AScript` in the map's response (the callback's, else the next render).
void ZQGMap3Send(TIWZQJSon* AOptions, const std::string& AScript);

}  // namespace zq
