// The diagram: panels (regions holding ordinary controls) with endpoints that
// the user connects by dragging, drawn by jsPlumb. This header holds the
// option objects written into the diagram's script (anchors, endpoint looks,
// connectors, overlays, paint styles, the instance's and each endpoint's
// options), the event objects bound to the instance, to each connection and
// to each endpoint, and the diagram's panels, endpoints and connections.
//
// The unit lives with the containers because its panels are regions.
//
// None of these option classes has browser setters: a change made during a
// callback shows at the diagram's next render.
#pragma once

#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQTypedHolder.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/Exceptions.h"

namespace zq {

class TIWZQCustomJsPlumb;
class TIWZQJsPlumbPanelItem;
class TIWZQJsPlumbEndPoint;
class TIWZQJsPlumbEndPoints;
class TIWZQJsPlumbConnection;
class TIWZQJsPlumbConnections;

/// Raised by the endpoints' connecting operations.
class EIWZQJsPlumbEndPoint : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};
/// The unit's connection error (declared for callers; nothing raises it).
class EIWZQJsPlumbConnection : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// ===========================================================================
// Enumerations and their names
// ===========================================================================

RTL_ENUM(TIWZQJsPlumbAnchorType, jspatStatic, jspatDynamic, jspatPerimeter, jspatContinuous)
RTL_ENUM(TIWZQJsPlumbEndpointType, jspetDefault, jspetDot, jspetRectangle, jspetImage, jspetBlank)
RTL_ENUM(TIWZQJsPlumbConnectorType, jspctDefault, jspctBezier, jspctStraight, jspctFlowchart, jspctStateMachine)
RTL_ENUM(TIWZQJsPlumbOverlayType, jspotArrow, jspotLabel, jspotPlainArrow, jspotDiamond, jspotCustom)
RTL_ENUM(TIWZQJsPlumbAnchorStaticEnum, jspaseTopCenter, jspaseTopRight, jspaseRightMiddle, jspaseBottomRight,
         jspaseBottomCenter, jspaseBottomLeft, jspaseLeftMiddle, jspaseTopLeft, jspaseCenter)
RTL_ENUM(TIWZQJsPlumbAnchorPerimeterType, jspaptNone, jspaptCircle, jspaptEllipse, jspaptTriangle, jspaptDiamond,
         jspaptRectangle, jspaptSquare)
RTL_ENUM(TIWZQJsPlumbOverlayArrowDirection, jspoadForwards, jspoadBackwards)
RTL_ENUM(TIWZQJsPlumbStyleJoinStyle, jspsjsDefault, jspsjsRound, jspsjsBevel, jspsjsMiter)
RTL_ENUM(TIWZQJsPlumbRenderMode, jsprmSVG, jsprmVML)

/// The library's names of the types, by ordinal ("" for the library's default).
inline const TZQStringArray IWZQJsPlumbAnchorTypeStr = {"Static", "Dynamic", "Perimeter", "Continuous"};
inline const TZQStringArray IWZQJsPlumbEndpointTypeStr = {"", "Dot", "Rectangle", "Image", "Blank"};
inline const TZQStringArray IWZQJsPlumbConnectorTypeStr = {"", "Bezier", "Straight", "Flowchart", "StateMachine"};
inline const TZQStringArray IWZQJsPlumbOverlayTypeStr = {"Arrow", "Label", "PlainArrow", "Diamond", "Custom"};
inline const TZQStringArray IWZQJsPlumbAnchorStaticStr = {"TopCenter",  "TopRight",   "RightMiddle",
                                                          "BottomRight", "BottomCenter", "BottomLeft",
                                                          "LeftMiddle", "TopLeft",    "Center"};

// ===========================================================================
// Paint styles
// ===========================================================================

#define ZQ_JSPLUMB_STYLE(X)                                                                         \
  X(jspsFillStyle, FillStyle, Color, Auto, "fillStyle", ZQDef(""))                                  \
  X(jspsStrokeStyle, StrokeStyle, Color, Auto, "strokeStyle", ZQDef(""))                            \
  X(jspsLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(0))                                 \
  X(jspsOutlineWidth, OutlineWidth, Integer, Auto, "outlineWidth", ZQDef(0))                        \
  X(jspsOutlineColor, OutlineColor, Color, Auto, "outlineColor", ZQDef(""))                         \
  X(jspsDashStyle, DashStyle, String, Auto, "dashstyle", ZQDef(""))                                 \
  X(jspsJoinStyle, JoinStyle, Enum(TIWZQJsPlumbStyleJoinStyle), Auto, "joinstyle",                  \
    ZQDef(jspsjsDefault).Names({"", "round", "bevel", "miter"}))                                    \
  X(jspsRadius, Radius, Integer, Auto, "radius", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJsPlumbStyleMember, ZQ_JSPLUMB_STYLE)

/// A paint style of endpoints and connectors.
class TIWZQJsPlumbStyle : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbStyle, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_STYLE)
};

// ===========================================================================
// Anchors
// ===========================================================================

/// The options of an anchor type without options of its own.
class TIWZQJsPlumbAnchorBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchorBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
};

#define ZQ_JSPLUMB_ANCHOR_STATIC(X)                                                      \
  X(jspasAnchor, StaticAnchor, Enum(TIWZQJsPlumbAnchorStaticEnum), Auto, "anchor",       \
    ZQDef(jspaseBottomCenter).Names(IWZQJsPlumbAnchorStaticStr))
ZQ_OPTION_ENUM(TIWZQJsPlumbAnchorStaticMember, ZQ_JSPLUMB_ANCHOR_STATIC)

/// One of the library's named places on an element's border.
class TIWZQJsPlumbAnchorStatic : public TIWZQJsPlumbAnchorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchorStatic, TIWZQJsPlumbAnchorBase)

 public:
  using TIWZQJsPlumbAnchorBase::TIWZQJsPlumbAnchorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ANCHOR_STATIC)
};

#define ZQ_JSPLUMB_ANCHOR_DYNAMIC(X) X(jspadAnchor, DynamicAnchor, SimpleArray, Auto, "anchor", ZQDef())
ZQ_OPTION_ENUM(TIWZQJsPlumbAnchorDynamicMember, ZQ_JSPLUMB_ANCHOR_DYNAMIC)

/// Anchors the library chooses between as the elements move.
class TIWZQJsPlumbAnchorDynamic : public TIWZQJsPlumbAnchorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchorDynamic, TIWZQJsPlumbAnchorBase)

 public:
  using TIWZQJsPlumbAnchorBase::TIWZQJsPlumbAnchorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ANCHOR_DYNAMIC)
};

#define ZQ_JSPLUMB_ANCHOR_PERIMETER(X)                                                              \
  X(jspapShape, Shape, Enum(TIWZQJsPlumbAnchorPerimeterType), Auto, "shape",                        \
    ZQDef(jspaptNone).Names({"", "Circle", "Ellipse", "Triangle", "Diamond", "Rectangle", "Square"})) \
  X(jspapAnchorCount, AnchorCount, Integer, Auto, "anchorCount", ZQDef(60))                         \
  X(jspapRotation, Rotation, Integer, Auto, "rotation", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJsPlumbAnchorPerimeterMember, ZQ_JSPLUMB_ANCHOR_PERIMETER)

/// Anchors spread along the outline of a shape.
class TIWZQJsPlumbAnchorPerimeter : public TIWZQJsPlumbAnchorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchorPerimeter, TIWZQJsPlumbAnchorBase)

 public:
  using TIWZQJsPlumbAnchorBase::TIWZQJsPlumbAnchorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ANCHOR_PERIMETER)
};

/// The anchor the library places on the side facing the other end.
class TIWZQJsPlumbAnchorContinuous : public TIWZQJsPlumbAnchorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchorContinuous, TIWZQJsPlumbAnchorBase)

 public:
  using TIWZQJsPlumbAnchorBase::TIWZQJsPlumbAnchorBase;
};

// ===========================================================================
// Endpoint looks
// ===========================================================================

class TIWZQJsPlumbEndpointPropBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointPropBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
};

#define ZQ_JSPLUMB_ENDPOINT_COMMON(X)                                        \
  X(jspecCssClass, CssClass, String, Auto, "cssClass", ZQDef(""))            \
  X(jspecHoverClass, HoverClass, String, Auto, "hoverClass", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJsPlumbEndpointPropCommonMember, ZQ_JSPLUMB_ENDPOINT_COMMON)

class TIWZQJsPlumbEndpointPropCommon : public TIWZQJsPlumbEndpointPropBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointPropCommon, TIWZQJsPlumbEndpointPropBase)

 public:
  using TIWZQJsPlumbEndpointPropBase::TIWZQJsPlumbEndpointPropBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_COMMON)
};

#define ZQ_JSPLUMB_ENDPOINT_DOT(X) X(jspedRadius, Radius, Integer, Auto, "radius", ZQDef(10))
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbEndpointDotMember, 2, ZQ_JSPLUMB_ENDPOINT_DOT)

class TIWZQJsPlumbEndpointDot : public TIWZQJsPlumbEndpointPropCommon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointDot, TIWZQJsPlumbEndpointPropCommon)

 public:
  using TIWZQJsPlumbEndpointPropCommon::TIWZQJsPlumbEndpointPropCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_DOT)
};

#define ZQ_JSPLUMB_ENDPOINT_RECTANGLE(X)                          \
  X(jsperWidth, Width, Integer, Auto, "width", ZQDef(20))         \
  X(jsperHeight, height, Integer, Auto, "height", ZQDef(20))
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbEndpointRectangleMember, 2, ZQ_JSPLUMB_ENDPOINT_RECTANGLE)

class TIWZQJsPlumbEndpointRectangle : public TIWZQJsPlumbEndpointPropCommon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointRectangle, TIWZQJsPlumbEndpointPropCommon)

 public:
  using TIWZQJsPlumbEndpointPropCommon::TIWZQJsPlumbEndpointPropCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_RECTANGLE)
};

#define ZQ_JSPLUMB_ENDPOINT_IMAGE(X) X(jspeiSrc, Src, String, Auto, "src", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbEndpointImageMember, 2, ZQ_JSPLUMB_ENDPOINT_IMAGE)

class TIWZQJsPlumbEndpointImage : public TIWZQJsPlumbEndpointPropCommon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointImage, TIWZQJsPlumbEndpointPropCommon)

 public:
  using TIWZQJsPlumbEndpointPropCommon::TIWZQJsPlumbEndpointPropCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_IMAGE)
};

class TIWZQJsPlumbEndpointBlank : public TIWZQJsPlumbEndpointPropBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointBlank, TIWZQJsPlumbEndpointPropBase)

 public:
  using TIWZQJsPlumbEndpointPropBase::TIWZQJsPlumbEndpointPropBase;
};

// ===========================================================================
// Connectors
// ===========================================================================

class TIWZQJsPlumbConnectorBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectorBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
};

#define ZQ_JSPLUMB_CONNECTOR_BEZIER(X) X(jspcbCurviness, Curviness, Integer, Auto, "curviness", ZQDef(150))
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectorBezierMember, ZQ_JSPLUMB_CONNECTOR_BEZIER)

class TIWZQJsPlumbConnectorBezier : public TIWZQJsPlumbConnectorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectorBezier, TIWZQJsPlumbConnectorBase)

 public:
  using TIWZQJsPlumbConnectorBase::TIWZQJsPlumbConnectorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTOR_BEZIER)
};

#define ZQ_JSPLUMB_CONNECTOR_STRAIGHT(X)                      \
  X(jspcsStub, Stub, Integer, Auto, "stub", ZQDef(0))         \
  X(jspcsGap, Gap, Integer, Auto, "gap", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectorStraightMember, ZQ_JSPLUMB_CONNECTOR_STRAIGHT)

class TIWZQJsPlumbConnectorStraight : public TIWZQJsPlumbConnectorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectorStraight, TIWZQJsPlumbConnectorBase)

 public:
  using TIWZQJsPlumbConnectorBase::TIWZQJsPlumbConnectorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTOR_STRAIGHT)
};

#define ZQ_JSPLUMB_CONNECTOR_FLOWCHART(X)                                                          \
  X(jspcfStub, Stub, SimpleArray, Auto, "stub", ZQDef().Value(&TIWZQJsPlumbConnectorFlowchart::StubValue)) \
  X(jspcfAlwaysRespectStubs, AlwaysRespectStubs, Boolean, Auto, "alwaysRespectStubs", ZQDef(false)) \
  X(jspcfGap, Gap, Integer, Auto, "gap", ZQDef(0))                                                 \
  X(jspcfMidPoint, MidPoint, Double, Auto, "midpoint", ZQDef(0.5))                                 \
  X(jspcfCornerRadius, CornerRadius, Integer, Auto, "cornerRadius", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectorFlowchartMember, ZQ_JSPLUMB_CONNECTOR_FLOWCHART)

class TIWZQJsPlumbConnectorFlowchart : public TIWZQJsPlumbConnectorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectorFlowchart, TIWZQJsPlumbConnectorBase)

 public:
  using TIWZQJsPlumbConnectorBase::TIWZQJsPlumbConnectorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTOR_FLOWCHART)
  /// One line: "stub" as that line's integer, left out when it is none;
  /// other counts: the array of integers.
  static bool StubValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

#define ZQ_JSPLUMB_CONNECTOR_STATE_MACHINE(X)                                     \
  X(jspcsmMargin, Margin, Integer, Auto, "margin", ZQDef(5))                      \
  X(jspcsmCurviness, Curviness, Integer, Auto, "curviness", ZQDef(10))            \
  X(jspcsmProximityLimit, ProximityLimit, Integer, Auto, "proximityLimit", ZQDef(80))
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectorStateMachineMember, ZQ_JSPLUMB_CONNECTOR_STATE_MACHINE)

/// A connector that loops back onto its own element; its endpoint is
/// dragged from a handle (`EndPointControl`, or a small box the panel draws).
class TIWZQJsPlumbConnectorStateMachine : public TIWZQJsPlumbConnectorBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectorStateMachine, TIWZQJsPlumbConnectorBase)

 public:
  using TIWZQJsPlumbConnectorBase::TIWZQJsPlumbConnectorBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTOR_STATE_MACHINE)
  vcl::TControl* GetEndPointControl() const;
  void SetEndPointControl(vcl::TControl* AValue);

 private:
  TIWZQComponentRef FEndPointControl;
};

// ===========================================================================
// Overlays
// ===========================================================================

#define ZQ_JSPLUMB_OVERLAY_EVENTS(X)                                                              \
  X(jspoeOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("data, originalEvent")) \
  X(jspoeOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args("data, originalEvent"))
ZQ_OPTION_ENUM(TIWZQJsPlumbOverlayEventsMember, ZQ_JSPLUMB_OVERLAY_EVENTS)

/// The click and double click of an overlay, written inside its options.
class TIWZQJsPlumbOverlayEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_OVERLAY_EVENTS)
};

#define ZQ_JSPLUMB_OVERLAY_BASE(X)                                                        \
  X(jspobEvents, Events, Obj(TIWZQJsPlumbOverlayEvents), Auto, "events", ZQDef())         \
  X(jspobOverlayID, OverlayID, String, Auto, "id", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJsPlumbOverlayBaseMember, ZQ_JSPLUMB_OVERLAY_BASE)

class TIWZQJsPlumbOverlayBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_OVERLAY_BASE)
};

#define ZQ_JSPLUMB_OVERLAY_ARROW(X)                                                                      \
  X(jspoaWidth, Width, Integer, Auto, "width", ZQDef(0))                                                 \
  X(jspoaLength, Length, Integer, Auto, "length", ZQDef(0))                                              \
  X(jspoaLocation, Location, SimpleArray, Auto, "location",                                              \
    ZQDef().Value(&TIWZQJsPlumbOverlayArrow::LocationValue))                                             \
  X(jspoaDirection, Direction, Enum(TIWZQJsPlumbOverlayArrowDirection), Auto, "direction",               \
    ZQDef(jspoadForwards).Names({"1", "-1"}).Value(&TIWZQJsPlumbOverlayArrow::DirectionValue))           \
  X(jspoaFoldBack, FoldBack, Double, Auto, "foldback", ZQDef(GetDefaultFoldbackVal()))                   \
  X(jspoaPaintStyle, PaintStyle, Obj(TIWZQJsPlumbStyle), Auto, "paintStyle", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbOverlayArrowMember, 2, ZQ_JSPLUMB_OVERLAY_ARROW)

/// An arrow on a connection; its foldback default is the class's own.
class TIWZQJsPlumbOverlayArrow : public TIWZQJsPlumbOverlayBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayArrow, TIWZQJsPlumbOverlayBase)

 public:
  using TIWZQJsPlumbOverlayBase::TIWZQJsPlumbOverlayBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_OVERLAY_ARROW)
  /// The default of "foldback", asked while the class's members are listed.
  virtual double GetDefaultFoldbackVal() { return 0.623; }
  /// One line: "location" as that line with "," read as the decimal point,
  /// written as a number, and left out when it then reads as no number;
  /// other counts: the array of integers.
  static bool LocationValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Backwards is "direction":-1; forwards is the library's default.
  static bool DirectionValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

class TIWZQJsPlumbOverlayPlainArrow : public TIWZQJsPlumbOverlayArrow {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayPlainArrow, TIWZQJsPlumbOverlayArrow)

 public:
  using TIWZQJsPlumbOverlayArrow::TIWZQJsPlumbOverlayArrow;
  double GetDefaultFoldbackVal() override { return 1; }
};

class TIWZQJsPlumbOverlayDiamond : public TIWZQJsPlumbOverlayArrow {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayDiamond, TIWZQJsPlumbOverlayArrow)

 public:
  using TIWZQJsPlumbOverlayArrow::TIWZQJsPlumbOverlayArrow;
  double GetDefaultFoldbackVal() override { return 2; }
};

#define ZQ_JSPLUMB_OVERLAY_LABEL_STYLE(X)                                          \
  X(jspolsFont, Font, String, Auto, "font", ZQDef(""))                             \
  X(jspolsFillStyle, FillStyle, Color, Auto, "fillStyle", ZQDef(""))               \
  X(jspolsColor, Color, Color, Auto, "color", ZQDef(""))                           \
  X(jspolsPadding, Padding, Integer, Auto, "padding", ZQDef(0))                    \
  X(jspolsBorderWidth, BorderWidth, Integer, Auto, "borderWidth", ZQDef(0))        \
  X(jspolsBorderStyle, BorderStyle, Color, Auto, "borderStyle", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJsPlumbOverlayLabelStyleMember, ZQ_JSPLUMB_OVERLAY_LABEL_STYLE)

class TIWZQJsPlumbOverlayLabelStyle : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayLabelStyle, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_OVERLAY_LABEL_STYLE)
};

#define ZQ_JSPLUMB_OVERLAY_LABEL(X)                                                              \
  X(jspolLabelText, LabelText, String, Auto, "label", ZQDef(""))                                 \
  X(jspolCssClass, CssClass, String, Auto, "cssClass", ZQDef(""))                                \
  X(jspolLabelStyle, LabelStyle, Obj(TIWZQJsPlumbOverlayLabelStyle), Auto, "labelStyle", ZQDef()) \
  X(jspolLocation, Location, JSon, Auto, "location", ZQDef("null"))
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbOverlayLabelMember, 2, ZQ_JSPLUMB_OVERLAY_LABEL)

class TIWZQJsPlumbOverlayLabel : public TIWZQJsPlumbOverlayBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayLabel, TIWZQJsPlumbOverlayBase)

 public:
  using TIWZQJsPlumbOverlayBase::TIWZQJsPlumbOverlayBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_OVERLAY_LABEL)
};

class TIWZQJsPlumbOverlayCustom : public TIWZQJsPlumbOverlayBase {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlayCustom, TIWZQJsPlumbOverlayBase)

 public:
  using TIWZQJsPlumbOverlayBase::TIWZQJsPlumbOverlayBase;
};

// ===========================================================================
// Typed holders: a type and the options object of that type's class
// ===========================================================================

/// What the four holders add to the typed holder: the type's name in the
/// library, and the holder's literal. The type and the options are the
/// holder's own business: the option writer never writes them as members;
/// the holder writes itself.
class TIWZQJsPlumbTypedHolder : public TIWZQJSonTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJsPlumbTypedHolder, TIWZQJSonTypedHolder)

 public:
  using TIWZQJSonTypedHolder::TIWZQJSonTypedHolder;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }

  /// The type's name in the library ("" for the library's default).
  std::string TypeName() const;

  /// O, the options' literal: no members → the type name (no value for an
  /// unnamed type); else [type name, O].
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  /// Stored while the holder has another type than its default or writes something.
  bool GetIsStored() override;
  void ResetProps() override { ResetType(); }

 protected:
  virtual const TZQStringArray& TypeNames() const = 0;
  int TypeCount() const override { return static_cast<int>(TypeNames().size()); }
  /// The options as the class of `AType`, else raises `AMessage`.
  TIWZQJSon* TypedOptions(int AType, const char* AMessage) const;
  /// The options' own literal (null when it has no members).
  ISuperObject OptionsLiteral() const;
};

class TIWZQJsPlumbAnchor : public TIWZQJsPlumbTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJsPlumbAnchor, TIWZQJsPlumbTypedHolder)

 public:
  using TIWZQJsPlumbTypedHolder::TIWZQJsPlumbTypedHolder;
  TIWZQJsPlumbAnchorType GetAnchorType() const { return static_cast<TIWZQJsPlumbAnchorType>(GetTypeOrdinal()); }
  void SetAnchorType(TIWZQJsPlumbAnchorType AValue) { SetTypeOrdinal(AValue); }
  TIWZQJsPlumbAnchorBase* GetAnchorOptions() const { return static_cast<TIWZQJsPlumbAnchorBase*>(GetOptionsObj()); }
  void SetAnchorOptions(TIWZQJsPlumbAnchorBase* AValue) { SetOptionsObj(AValue); }
  TIWZQJsPlumbAnchorStatic* AnchorStaticOptions() const;
  TIWZQJsPlumbAnchorDynamic* AnchorDynamicOptions() const;
  TIWZQJsPlumbAnchorPerimeter* AnchorPerimeterOptions() const;
  TIWZQJsPlumbAnchorContinuous* AnchorContinuousOptions() const;
  /// Static: the place's name, always; Continuous: "Continuous"; Dynamic and
  /// Perimeter: [type name, A] when A has members, else nothing.
  ISuperObject GetJSon() override;

 protected:
  const TZQStringArray& TypeNames() const override { return IWZQJsPlumbAnchorTypeStr; }
  const rtl::TClassInfo* OptionsClass(int AType) const override;
  const char* OptionsPropName() const override { return "AnchorOptions"; }
};

class TIWZQJsPlumbEndpointProp : public TIWZQJsPlumbTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndpointProp, TIWZQJsPlumbTypedHolder)

 public:
  using TIWZQJsPlumbTypedHolder::TIWZQJsPlumbTypedHolder;
  TIWZQJsPlumbEndpointType GetEndpointType() const { return static_cast<TIWZQJsPlumbEndpointType>(GetTypeOrdinal()); }
  void SetEndpointType(TIWZQJsPlumbEndpointType AValue) { SetTypeOrdinal(AValue); }
  TIWZQJsPlumbEndpointPropBase* GetEndpointOptions() const {
    return static_cast<TIWZQJsPlumbEndpointPropBase*>(GetOptionsObj());
  }
  void SetEndpointOptions(TIWZQJsPlumbEndpointPropBase* AValue) { SetOptionsObj(AValue); }
  TIWZQJsPlumbEndpointDot* EndpointDotOptions() const;
  TIWZQJsPlumbEndpointRectangle* EndpointRectangleOptions() const;
  TIWZQJsPlumbEndpointImage* EndpointImageOptions() const;
  TIWZQJsPlumbEndpointBlank* EndpointBlankOptions() const;

 protected:
  const TZQStringArray& TypeNames() const override { return IWZQJsPlumbEndpointTypeStr; }
  const rtl::TClassInfo* OptionsClass(int AType) const override;
  const char* OptionsPropName() const override { return "EndpointOptions"; }
};

class TIWZQJsPlumbConnector : public TIWZQJsPlumbTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnector, TIWZQJsPlumbTypedHolder)

 public:
  using TIWZQJsPlumbTypedHolder::TIWZQJsPlumbTypedHolder;
  TIWZQJsPlumbConnectorType GetConnectorType() const {
    return static_cast<TIWZQJsPlumbConnectorType>(GetTypeOrdinal());
  }
  void SetConnectorType(TIWZQJsPlumbConnectorType AValue) { SetTypeOrdinal(AValue); }
  TIWZQJsPlumbConnectorBase* GetConnectorOptions() const {
    return static_cast<TIWZQJsPlumbConnectorBase*>(GetOptionsObj());
  }
  void SetConnectorOptions(TIWZQJsPlumbConnectorBase* AValue) { SetOptionsObj(AValue); }
  TIWZQJsPlumbConnectorBezier* ConnectorBezierOptions() const;
  TIWZQJsPlumbConnectorStraight* ConnectorStraightOptions() const;
  TIWZQJsPlumbConnectorFlowchart* ConnectorFlowchartOptions() const;
  TIWZQJsPlumbConnectorStateMachine* ConnectorStateMachineOptions() const;

 protected:
  const TZQStringArray& TypeNames() const override { return IWZQJsPlumbConnectorTypeStr; }
  const rtl::TClassInfo* OptionsClass(int AType) const override;
  const char* OptionsPropName() const override { return "ConnectorOptions"; }
};

/// One overlay of a connection or an endpoint; an overlay whose options all
/// keep their defaults writes nothing and is left out of its list.
class TIWZQJsPlumbOverlay : public TIWZQJsPlumbTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlay, TIWZQJsPlumbTypedHolder)

 public:
  using TIWZQJsPlumbTypedHolder::TIWZQJsPlumbTypedHolder;
  TIWZQJsPlumbOverlayType GetOverlayType() const { return static_cast<TIWZQJsPlumbOverlayType>(GetTypeOrdinal()); }
  void SetOverlayType(TIWZQJsPlumbOverlayType AValue) { SetTypeOrdinal(AValue); }
  TIWZQJsPlumbOverlayBase* GetOverlayOptions() const { return static_cast<TIWZQJsPlumbOverlayBase*>(GetOptionsObj()); }
  void SetOverlayOptions(TIWZQJsPlumbOverlayBase* AValue) { SetOptionsObj(AValue); }
  TIWZQJsPlumbOverlayArrow* OverlayArrowOptions() const;
  TIWZQJsPlumbOverlayLabel* OverlayLabelOptions() const;
  TIWZQJsPlumbOverlayPlainArrow* OverlayPlainArrowOptions() const;
  TIWZQJsPlumbOverlayDiamond* OverlayDiamondOptions() const;
  TIWZQJsPlumbOverlayCustom* OverlayCustomOptions() const;
  /// [type name, O] when O has members, else nothing.
  ISuperObject GetJSon() override;

 protected:
  const TZQStringArray& TypeNames() const override { return IWZQJsPlumbOverlayTypeStr; }
  const rtl::TClassInfo* OptionsClass(int AType) const override;
  const char* OptionsPropName() const override { return "OverlayOptions"; }
};

/// The overlays of a connection, an endpoint or the instance.
class TIWZQJsPlumbOverlays : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJsPlumbOverlays, TIWZQJSonList)

 public:
  TIWZQJsPlumbOverlays(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJsPlumbOverlay* Add() { return static_cast<TIWZQJsPlumbOverlay*>(TIWZQJSonList::Add()); }
  TIWZQJsPlumbOverlay* Insert(int AIndex) { return static_cast<TIWZQJsPlumbOverlay*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJsPlumbOverlay* GetItem(int AIndex) const { return static_cast<TIWZQJsPlumbOverlay*>(TIWZQJSonList::GetItem(AIndex)); }
  /// The overlays' values in order, without those that give none; nothing
  /// for a list without any.
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override;
};

// ===========================================================================
// Pairs: a source side and a target side
// ===========================================================================

/// Two sides of one class, each made on first read; written as
/// [source, target], a side that is missing or writes an empty object as null.
class TIWZQJsPlumbPair : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbPair, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  TIWZQJSon* SourceSide() { return FSource.Get(this, "Source", SideClass()); }
  TIWZQJSon* TargetSide() { return FTarget.Get(this, "Target", SideClass()); }
  /// The side's value, or null when it is missing or gives no member.
  ISuperObject SideJSon(bool ASource) const;
  /// The side's value as it stands, a side never made answering what a new
  /// one gives (without making it); null for no value.
  ISuperObject SideValue(bool ASource) const;
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  /// Stored while one side writes something.
  bool GetIsStored() override;
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

 protected:
  virtual const rtl::TClassInfo* SideClass() const = 0;

 private:
  TZQOptionSlot<TIWZQJSon> FSource;
  TZQOptionSlot<TIWZQJSon> FTarget;
};

/// The pair classes: the typed sides of `TSide`.
#define ZQ_JSPLUMB_PAIR(Name, TSide)                                                           \
  class Name : public TIWZQJsPlumbPair {                                                       \
    RTL_DECLARE_CLASS(Name, TIWZQJsPlumbPair)                                                  \
                                                                                               \
   public:                                                                                     \
    using TIWZQJsPlumbPair::TIWZQJsPlumbPair;                                                  \
    TSide* GetSource() { return static_cast<TSide*>(SourceSide()); }                           \
    void SetSource(TSide* AValue) { GetSource()->Assign(AValue); }                             \
    TSide* GetTarget() { return static_cast<TSide*>(TargetSide()); }                           \
    void SetTarget(TSide* AValue) { GetTarget()->Assign(AValue); }                             \
                                                                                               \
   protected:                                                                                  \
    const rtl::TClassInfo* SideClass() const override { return TSide::StaticClass(); }         \
  };

ZQ_JSPLUMB_PAIR(TIWZQJsPlumbAnchors, TIWZQJsPlumbAnchor)
ZQ_JSPLUMB_PAIR(TIWZQJsPlumbEndpointsProp, TIWZQJsPlumbEndpointProp)
ZQ_JSPLUMB_PAIR(TIWZQJsPlumbEndpointStyle, TIWZQJsPlumbStyle)
/// Declared with the others; no option uses it.
ZQ_JSPLUMB_PAIR(TIWZQJsPlumbConnectors, TIWZQJsPlumbConnector)

// ===========================================================================
// Endpoint and instance options
// ===========================================================================

// The endpoint's name first, the instance default's second.
#define ZQ_JSPLUMB_NAME(AEndpoint, AGlobal) (IsGlobal() ? AGlobal : AEndpoint)
#define ZQ_JSPLUMB_COMMON_OPTIONS(X)                                                                         \
  X(jspcoAnchor, Anchor, Obj(TIWZQJsPlumbAnchor), Auto, ZQ_JSPLUMB_NAME("anchor", "Anchor"), ZQDef())       \
  X(jspcoEndpoint, Endpoint, Obj(TIWZQJsPlumbEndpointProp), Auto, ZQ_JSPLUMB_NAME("endpoint", "Endpoint"),  \
    ZQDef())                                                                                                 \
  X(jspcoEndpointStyle, EndpointStyle, Obj(TIWZQJsPlumbStyle), Auto,                                         \
    ZQ_JSPLUMB_NAME("paintStyle", "EndpointStyle"), ZQDef())                                                 \
  X(jspcoEndpointHoverStyle, EndpointHoverStyle, Obj(TIWZQJsPlumbStyle), Auto,                               \
    ZQ_JSPLUMB_NAME("hoverPaintStyle", "EndpointHoverStyle"), ZQDef())                                       \
  X(jspcoMaxConnections, MaxConnections, Integer, Auto, "maxConnections", ZQDef(1))                          \
  X(jspcoDragOptions, DragOptions, Obj(TIWZQJQDragOptions), Auto, ZQ_JSPLUMB_NAME("dragOptions", "DragOptions"), \
    ZQDef())                                                                                                 \
  X(jspcoPaintStyle, PaintStyle, Obj(TIWZQJsPlumbStyle), Auto, ZQ_JSPLUMB_NAME("connectorStyle", "PaintStyle"), \
    ZQDef())                                                                                                 \
  X(jspcoHoverPaintStyle, HoverPaintStyle, Obj(TIWZQJsPlumbStyle), Auto,                                     \
    ZQ_JSPLUMB_NAME("connectorHoverStyle", "HoverPaintStyle"), ZQDef())                                      \
  X(jspcoConnector, Connector, Obj(TIWZQJsPlumbConnector), Auto, ZQ_JSPLUMB_NAME("connector", "Connector"), \
    ZQDef())                                                                                                 \
  X(jspcoReattachConnections, ReattachConnections, Boolean, Auto,                                            \
    ZQ_JSPLUMB_NAME("reattach", "ReattachConnections"), ZQDef(false))                                        \
  X(jspcoConnectionsDetachable, ConnectionsDetachable, Boolean, Auto,                                        \
    ZQ_JSPLUMB_NAME("connectionsDetachable", "ConnectionsDetachable"), ZQDef(true))                          \
  X(jspcoDropOptions, DropOptions, Obj(TIWZQJQDropOptions), Auto, ZQ_JSPLUMB_NAME("dropOptions", "DropOptions"), \
    ZQDef())
ZQ_OPTION_ENUM(TIWZQJsPlumbEndPointCommonMember, ZQ_JSPLUMB_COMMON_OPTIONS)

/// What an endpoint's options and the instance's defaults share; the JSON
/// names are the endpoint's unless `IsGlobal` (the instance's capitalised
/// ones; "maxConnections" keeps its lower-case name in both).
class TIWZQJsPlumbEndPointCommonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndPointCommonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_COMMON_OPTIONS)
  virtual bool IsGlobal() const { return false; }
};

#define ZQ_JSPLUMB_GLOBAL_OPTIONS(X)                                                                       \
  X(jspgoAnchors, Anchors, Obj(TIWZQJsPlumbAnchors), Auto, "Anchors", ZQDef())                             \
  X(jspgoDoNotThrowErrors, DoNotThrowErrors, Boolean, Auto, "DoNotThrowErrors", ZQDef(false))              \
  X(jspgoEndpoints, Endpoints, Obj(TIWZQJsPlumbEndpointsProp), Auto, "Endpoints", ZQDef())                 \
  X(jspgoEndpointStyles, EndpointStyles, Obj(TIWZQJsPlumbEndpointStyle), Auto, "EndpointStyles", ZQDef())  \
  X(jspgoEndpointHoverStyles, EndpointHoverStyles, Obj(TIWZQJsPlumbEndpointStyle), Auto,                   \
    "EndpointHoverStyles", ZQDef())                                                                        \
  X(jspgoLabelStyle, LabelStyle, Obj(TIWZQJsPlumbStyle), Auto, "LabelStyle", ZQDef())                      \
  X(jspgoLogEnabled, LogEnabled, Boolean, Auto, "LogEnabled", ZQDef(false))                                \
  X(jspgoRenderMode, RenderMode, Enum(TIWZQJsPlumbRenderMode), Auto, "RenderMode",                         \
    ZQDef(jsprmSVG).Names({"svg", "vml"}))                                                                 \
  X(jspgoOverlays, Overlays, ObjList(TIWZQJsPlumbOverlays), Auto, "ConnectionOverlays", ZQDef())           \
  X(jspgoEndpointOverlays, EndpointOverlays, ObjList(TIWZQJsPlumbOverlays), Auto, "EndpointOverlays", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbGlobalOptionsMember, 12, ZQ_JSPLUMB_GLOBAL_OPTIONS)

/// The defaults of the diagram's jsPlumb instance (`jsPlumb.getInstance`).
class TIWZQJsPlumbGlobalOptions : public TIWZQJsPlumbEndPointCommonOptions {
  RTL_DECLARE_CLASS(TIWZQJsPlumbGlobalOptions, TIWZQJsPlumbEndPointCommonOptions)

 public:
  using TIWZQJsPlumbEndPointCommonOptions::TIWZQJsPlumbEndPointCommonOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_GLOBAL_OPTIONS)
  bool IsGlobal() const override { return true; }
  /// The members, then "Container" (the diagram's element, raw) and "Scope"
  /// ("jsPlumb_" + the diagram's jQuery HTML name + "_DefaultScope").
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  TIWZQCustomJsPlumb* GetJsPlumb() const;
};

#define ZQ_JSPLUMB_ENDPOINT_OPTIONS(X)                                                                     \
  X(jspeoEnabled, Enabled, Boolean, Auto, "enabled", ZQDef(true))                                          \
  X(jspeoCssClass, CssClass, String, Auto, "cssClass", ZQDef(""))                                          \
  X(jspeoHoverClass, HoverClass, String, Auto, "hoverClass", ZQDef(""))                                    \
  X(jspeoConnectorClass, ConnectorClass, String, Auto, "connectorClass", ZQDef(""))                        \
  X(jspeoConnectorHoverClass, ConnectorHoverClass, String, Auto, "connectorHoverClass", ZQDef(""))         \
  X(jspeoParameters, Parameters, JSon, Auto, "parameters", ZQDef("{}"))                                    \
  X(jspeoOverlays, Overlays, ObjList(TIWZQJsPlumbOverlays), Auto, "overlays", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJsPlumbEndPointOptionsMember, 12, ZQ_JSPLUMB_ENDPOINT_OPTIONS)

/// The options of one endpoint (`addEndpoint`, `makeSource`, `makeTarget`).
class TIWZQJsPlumbEndPointOptions : public TIWZQJsPlumbEndPointCommonOptions {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndPointOptions, TIWZQJsPlumbEndPointCommonOptions)

 public:
  using TIWZQJsPlumbEndPointCommonOptions::TIWZQJsPlumbEndPointCommonOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_OPTIONS)
  /// The members, then "uuid" (the endpoint's unique id), "isSource" and
  /// "isTarget", always.
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  bool GetIsSource() const { return FIsSource; }
  void SetIsSource(bool AValue) { FIsSource = AValue; }
  bool GetIsTarget() const { return FIsTarget; }
  void SetIsTarget(bool AValue) { FIsTarget = AValue; }
  TIWZQJsPlumbEndPoint* GetEndPoint() const;
  void Assign(rtl::TPersistent* Source) override;

 private:
  bool FIsSource = false;
  bool FIsTarget = false;
};

// ===========================================================================
// Events
// ===========================================================================

/// Appends to `AScript` one "<target>.bind("<event>",<handler>);" line per
/// event member of `AEvents` in member order that is stored and has a
/// handler: the one binding rule of the instance, connections and endpoints.
void ZQJsPlumbBindEvents(TIWZQJSon* AEvents, const std::string& ATarget, TIWZQJScript* AScript);

#define ZQ_JSPLUMB_EVENTS(X)                                                                                       \
  X(jspevOnConnection, OnConnection, Func(TIWZQJSonFunc), Auto, "connection",                                      \
    ZQDef().Args("info, originalEvent").FixedScript(&TIWZQJsPlumbEvents::ConnectionsFixedScript))                  \
  X(jspevOnConnectionDetached, OnConnectionDetached, Func(TIWZQJSonFunc), Auto, "connectionDetached",              \
    ZQDef().Args("info, originalEvent").FixedScript(&TIWZQJsPlumbEvents::ConnectionsFixedScript))                  \
  X(jspevOnConnectionMoved, OnConnectionMoved, Func(TIWZQJSonFunc), Auto, "connectionMoved",                       \
    ZQDef().Args("info, originalEvent"))                                                                           \
  X(jspevOnConnectionDrag, OnConnectionDrag, Func(TIWZQJSonFunc), Auto, "connectionDrag", ZQDef().Args("connection")) \
  X(jspevOnConnectionDragStop, OnConnectionDragStop, Func(TIWZQJSonFunc), Auto, "connectionDragStop",              \
    ZQDef().Args("connection"))                                                                                    \
  X(jspevOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("connection, originalEvent"))          \
  X(jspevOnDblclick, OnDblclick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args("connection, originalEvent")) \
  X(jspevOnEndpointClick, OnEndpointClick, Func(TIWZQJSonFunc), Auto, "endpointClick",                             \
    ZQDef().Args("endpoint, originalEvent"))                                                                       \
  X(jspevOnEndpointDblClick, OnEndpointDblClick, Func(TIWZQJSonFunc), Auto, "endpointDblClick",                    \
    ZQDef().Args("endpoint, originalEvent"))                                                                       \
  X(jspevOnContextmenu, OnContextmenu, Func(TIWZQJSonFunc), Auto, "contextmenu",                                   \
    ZQDef().Args("component, originalEvent"))                                                                      \
  X(jspevOnBeforeDrop, OnBeforeDrop, Func(TIWZQJSonFunc), Auto, "beforeDrop", ZQDef().Args("info"))                \
  X(jspevOnBeforeDetach, OnBeforeDetach, Func(TIWZQJSonFunc), Auto, "beforeDetach", ZQDef().Args("connection"))    \
  X(jspevOnZoom, OnZoom, Func(TIWZQJSonFunc), Auto, "zoom", ZQDef().Args("value"))
ZQ_OPTION_ENUM(TIWZQJsPlumbEventsMember, ZQ_JSPLUMB_EVENTS)

/// The events of the diagram's jsPlumb instance. "connection" and
/// "connectionDetached" first write the browser's connection list into the
/// diagram's hidden input, and both are always bound: a connection made or
/// removed in the browser always reaches the server's list.
class TIWZQJsPlumbEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_EVENTS)
  TIWZQCustomJsPlumb* GetJsPlumb() const;
  /// Appends the instance's bindings (target: the instance variable).
  void EventAttachmentScript(TIWZQJScript* AScript);
  /// `<inst>.updateConnectionsArr("<input>", arguments[0], arguments[1]);`, before the developer's.
  static std::string ConnectionsFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  void ResetProps() override;
};

#define ZQ_JSPLUMB_ELEMENT_EVENTS(X, A)                                                                 \
  X(jspeeOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args(A))                         \
  X(jspeeOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args(A))                \
  X(jspeeOnContextmenu, OnContextmenu, Func(TIWZQJSonFunc), Auto, "contextmenu", ZQDef().Args(A))       \
  X(jspeeOnMouseEnter, OnMouseEnter, Func(TIWZQJSonFunc), Auto, "mouseenter", ZQDef().Args(A))          \
  X(jspeeOnMouseLeave, OnMouseLeave, Func(TIWZQJSonFunc), Auto, "mouseleave", ZQDef().Args(A))          \
  X(jspeeOnMouseDown, OnMouseDown, Func(TIWZQJSonFunc), Auto, "mousedown", ZQDef().Args(A))             \
  X(jspeeOnMouseUp, OnMouseUp, Func(TIWZQJSonFunc), Auto, "mouseup", ZQDef().Args(A))
#define ZQ_JSPLUMB_CONNECTION_EVENTS(X) ZQ_JSPLUMB_ELEMENT_EVENTS(X, "connection, originalEvent")
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectionEventsMember, ZQ_JSPLUMB_CONNECTION_EVENTS)

/// The events of one connection (bound on its instance variable).
class TIWZQJsPlumbConnectionEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectionEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTION_EVENTS)
  TIWZQJsPlumbConnection* GetConn() const;
  void JSAttachEvents(TIWZQJScript* AScript);
};

#define ZQ_JSPLUMB_ENDPOINT_EVENTS(X)                                              \
  ZQ_JSPLUMB_ELEMENT_EVENTS(X, "endpoint, originalEvent")                         \
  X(jspeeOnMaxConnections, OnMaxConnections, Func(TIWZQJSonFunc), Auto, "maxConnections", \
    ZQDef().Args("info, originalEvent"))

/// The events of one endpoint (bound on its instance variable); their server
/// handlers run through the callback of the endpoint's panel.
class TIWZQJsPlumbEndPointEvent : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndPointEvent, TIWZQJSon)

 public:
  ZQ_OPTION_ENUM(Member, ZQ_JSPLUMB_ENDPOINT_EVENTS)
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT_EVENTS)
  TIWZQJsPlumbEndPoint* GetEndPoint() const;
  void JSAttachEvents(TIWZQJScript* AScript);
};

// ===========================================================================
// Endpoints
// ===========================================================================

#define ZQ_JSPLUMB_ENDPOINT(X) \
  X(jspepEvents, Events, Obj(TIWZQJsPlumbEndPointEvent), Auto, "Events", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJsPlumbEndPointMember, ZQ_JSPLUMB_ENDPOINT)

/// One endpoint of a panel.
class TIWZQJsPlumbEndPoint : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndPoint, TIWZQJSon)

 public:
  explicit TIWZQJsPlumbEndPoint(rtl::TCollection* Collection);
  ~TIWZQJsPlumbEndPoint() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_ENDPOINT)

  bool GetUseGlobalSettings() const { return FUseGlobalSettings; }
  void SetUseGlobalSettings(bool AValue) { FUseGlobalSettings = AValue; }
  /// The control whose element is the endpoint's drag handle.
  vcl::TControl* GetControl() const;
  void SetControl(vcl::TControl* AValue);
  /// The id set, else the panel's jQuery HTML name + "_" + the endpoint's index.
  std::string GetUniqueID();
  std::string GetStoredUniqueID() const { return FUniqueID; }
  /// The id names script variables and classes: an identifier or "" (anything else raises).
  void SetUniqueID(const std::string& AValue);
  bool GetIsSource() { return GetEndPointOptions()->GetIsSource(); }
  void SetIsSource(bool AValue) { GetEndPointOptions()->SetIsSource(AValue); }
  bool GetIsTarget() { return GetEndPointOptions()->GetIsTarget(); }
  void SetIsTarget(bool AValue) { GetEndPointOptions()->SetIsTarget(AValue); }
  TIWZQJsPlumbEndPointOptions* GetEndPointOptions() { return FOptions.Get(this, "EndPointOptions"); }
  void SetEndPointOptions(TIWZQJsPlumbEndPointOptions* AValue) { GetEndPointOptions()->Assign(AValue); }
  bool HasEndPointOptions() const { return FOptions.Has(); }

  TIWZQJsPlumbEndPoints* GetList() const;
  TIWZQJsPlumbPanelItem* GetPanelItem() const;
  /// The JavaScript variable of the endpoint: unique id + "_inst".
  std::string GetEndPointInst() { return GetUniqueID() + "_inst"; }
  /// A control handle or a state-machine connector: the panel's element is the end.
  bool GetIsExternal();
  /// The panel's jQuery HTML name for an external endpoint, else "".
  std::string GetExternalId();
  /// The external id for an external endpoint, else the unique id.
  std::string GetInternalUniqueID();
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;

  /// A new connection of the panel's diagram from this endpoint to `ATarget`.
  TIWZQJsPlumbConnection* ConnectTo(TIWZQJsPlumbEndPoint* ATarget);

 private:
  bool FUseGlobalSettings = true;
  TIWZQComponentRef FControl;
  std::string FUniqueID;
  TZQOptionSlot<TIWZQJsPlumbEndPointOptions> FOptions;
};

/// The endpoints of a panel (property "EndPoints").
class TIWZQJsPlumbEndPoints : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJsPlumbEndPoints, TIWZQJSonList)

 public:
  TIWZQJsPlumbEndPoints(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJsPlumbEndPoint* Add() { return static_cast<TIWZQJsPlumbEndPoint*>(TIWZQJSonList::Add()); }
  TIWZQJsPlumbEndPoint* Insert(int AIndex) { return static_cast<TIWZQJsPlumbEndPoint*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJsPlumbEndPoint* GetItem(int AIndex) const {
    return static_cast<TIWZQJsPlumbEndPoint*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJsPlumbEndPoint* GetItemByUniqueID(const std::string& AID) const;
  TIWZQJsPlumbPanelItem* GetPanelItem() const;
  /// The first endpoint with a state-machine connector; null when none.
  TIWZQJsPlumbEndPoint* EPWithStateMachineConnector() const;
};

// ===========================================================================
// Connections
// ===========================================================================

#define ZQ_JSPLUMB_CONNECTION(X)                                                                       \
  X(jspcnEvents, Events, Obj(TIWZQJsPlumbConnectionEvents), Auto, "Events", ZQDef().ServerOnly())      \
  X(jspcnOverlays, Overlays, ObjList(TIWZQJsPlumbOverlays), Auto, "overlays", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJsPlumbConnectionMember, ZQ_JSPLUMB_CONNECTION)

/// One connection between two endpoints; it names its ends by their ids, so
/// it survives its endpoints' objects (the ids stay when an end is cleared).
class TIWZQJsPlumbConnection : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnection, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_JSPLUMB_CONNECTION)

  /// The id set; else "conn_" + the index for a valid connection; else "".
  std::string GetUniqueID();
  std::string GetStoredUniqueID() const { return FUniqueID; }
  /// The id names a script variable: an identifier or "" (anything else raises).
  void SetUniqueID(const std::string& AValue);
  TIWZQJsPlumbEndPoint* GetSource() const { return FSource; }
  void SetSource(TIWZQJsPlumbEndPoint* AValue);
  TIWZQJsPlumbEndPoint* GetTarget() const { return FTarget; }
  void SetTarget(TIWZQJsPlumbEndPoint* AValue);
  void ConnectEndPoints(TIWZQJsPlumbEndPoint* ASource, TIWZQJsPlumbEndPoint* ATarget);
  const std::string& GetSourceId() const { return FSourceId; }
  const std::string& GetTargetId() const { return FTargetId; }
  bool GetConnByUUID() const { return FConnByUUID; }
  /// Both ends named.
  bool GetIsValid() const { return !FSourceId.empty() && !FTargetId.empty(); }
  /// The JavaScript variable of the connection: unique id + "_inst".
  std::string GetConnJSInstance() { return GetUniqueID() + "_inst"; }
  TIWZQJsPlumbConnections* GetConnections() const;
  /// The `connect` literal of a valid connection (else none): the overlays
  /// (the instance's list merged with the connection's own), "uuids" or the
  /// ends' element ids, "scope" and "parameters".
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;
  /// A form file names the ends by their ids ("SourceId", "TargetId",
  /// "ConnByUUID"): the endpoints are objects of the panel items.
  void DefineProperties(rtl::TFiler* Filer) override;

 private:
  friend class TIWZQJsPlumbConnections;
  /// Forgets an end object that is going away; the ids stay.
  void DropEnd(TIWZQJsPlumbEndPoint* AEnd);
  std::string FUniqueID;
  std::string FSourceId;
  std::string FTargetId;
  TIWZQJsPlumbEndPoint* FSource = nullptr;
  TIWZQJsPlumbEndPoint* FTarget = nullptr;
  bool FConnByUUID = false;
};

/// The diagram's connections (property "JsPlumbConnections").
class TIWZQJsPlumbConnections : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnections, TIWZQJSonList)

 public:
  TIWZQJsPlumbConnections(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJsPlumbConnection* Add() { return static_cast<TIWZQJsPlumbConnection*>(TIWZQJSonList::Add()); }
  TIWZQJsPlumbConnection* Insert(int AIndex) {
    return static_cast<TIWZQJsPlumbConnection*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJsPlumbConnection* GetItem(int AIndex) const {
    return static_cast<TIWZQJsPlumbConnection*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQCustomJsPlumb* GetJSPlumb() const;
  TIWZQJsPlumbConnection* GetConnection(const std::string& ASourceId, const std::string& ATargetId) const;
  TIWZQJsPlumbConnection* GetConnection(TIWZQJsPlumbEndPoint* ASource, TIWZQJsPlumbEndPoint* ATarget) const;
  TIWZQJsPlumbConnection* GetItemByUniqueId(const std::string& AID) const;
  /// From the last to the first: an end whose id is the endpoint's unique id
  /// is cleared; with `ARemove` such a connection is deleted.
  void ClearConnectionsByEndPoint(TIWZQJsPlumbEndPoint* AEndPoint, bool ARemove);
  /// Clears every end object that is `AEndPoint` (the endpoint goes away).
  void ForgetEndPoint(TIWZQJsPlumbEndPoint* AEndPoint);
  /// Deletes the connections with an end named by the endpoint's unique or
  /// internal id (its panel goes away).
  void RemoveConnectionsOf(TIWZQJsPlumbEndPoint* AEndPoint);
  /// Gives the connections that name `AEndPoint` by its id and hold no end
  /// object yet (read from a form file) that endpoint as their end.
  void AttachEndPoint(TIWZQJsPlumbEndPoint* AEndPoint);
};

/// Names one end of a connection by panel and endpoint index.
class TIWZQJsPlumbConnectionItem : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJsPlumbConnectionItem, rtl::TPersistent)

 public:
  explicit TIWZQJsPlumbConnectionItem(TIWZQJsPlumbConnection* AConnection) : FConnection(AConnection) {}
  rtl::TPersistent* GetOwner() const override { return FConnection; }
  TIWZQJsPlumbPanelItem* GetPanelItem() const { return FPanelItem; }
  void SetPanelItem(TIWZQJsPlumbPanelItem* AValue) { FPanelItem = AValue; }
  int GetEndPointIndex() const { return FEndPointIndex; }
  /// Raises without a panel, or for an index above the endpoint count.
  void SetEndPointIndex(int AValue);
  /// The endpoint at the index; null without panel or for an index out of range.
  TIWZQJsPlumbEndPoint* GetEndPoint() const;

 private:
  TIWZQJsPlumbConnection* FConnection;
  TIWZQJsPlumbPanelItem* FPanelItem = nullptr;
  int FEndPointIndex = 0;
};

// ===========================================================================
// Panel
// ===========================================================================

/// One box of the diagram: a region holding controls, with its endpoints.
class TIWZQJsPlumbPanelItem : public TIWZQJQCustomRegion, public IIWZQJSPlumbPanelDesign {
  RTL_DECLARE_CLASS(TIWZQJsPlumbPanelItem, TIWZQJQCustomRegion)

 public:
  explicit TIWZQJsPlumbPanelItem(rtl::TComponent* AOwner);
  ~TIWZQJsPlumbPanelItem() override;

  TIWZQCustomJsPlumb* GetJsPlumb() const { return FJsPlumb; }
  void SetJsPlumb(TIWZQCustomJsPlumb* AValue);
  TIWZQJsPlumbEndPoints* GetEndPoints();
  void SetEndPoints(TIWZQJsPlumbEndPoints* AValue) { GetEndPoints()->Assign(AValue); }
  bool HasEndPoints() const { return FEndPoints && FEndPoints->GetCount() > 0; }
  bool GetDraggable() const { return FDraggable; }
  void SetDraggable(bool AValue) { FDraggable = AValue; }
  int GetPanelIndex();
  /// Clears the ends naming this panel's endpoints in the diagram's connections.
  void ClearConnections();
  /// The region's tag; a draggable panel carries the diagram's draggable
  /// class; a state-machine endpoint without its own handle control gets
  /// the small box it is dragged from.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

  // --- design interface ---
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJSPlumbDesign* GetPanelContainer() override;
  std::string GetPanelName() override { return GetName(); }

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// The widget's frame is its border's default (TIWZQFramedBorderOptions).
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQCustomJsPlumb;
  void InternalSetPanels();
  TIWZQCustomJsPlumb* FJsPlumb = nullptr;
  TIWZQJsPlumbEndPoints* FEndPoints = nullptr;
  bool FDraggable = false;
};

// ===========================================================================
// Diagram
// ===========================================================================

/// The diagram's behaviour; TIWZQJsPlumb publishes it.
class TIWZQCustomJsPlumb : public TIWZQJQContainer,
                           public IIWZQJSContainerDsn,
                           public IIWZQJSPlumbDesign,
                           public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQCustomJsPlumb, TIWZQJQContainer)

 public:
  explicit TIWZQCustomJsPlumb(rtl::TComponent* AOwner);
  ~TIWZQCustomJsPlumb() override;
  /// The events object comes with the diagram: the connection list events
  /// are always bound.
  void AfterConstruction() override;

  virtual const rtl::TClassInfo* GetPanelClass();

  // --- names ---
  /// The JavaScript variable of the jsPlumb instance.
  std::string GetJQInstance() { return GetJQHTMLName() + "_inst"; }
  /// The class of draggable panels.
  std::string GetDraggablePanelClass() { return GetJQHTMLName() + "_draggable"; }
  /// The hidden input of the connection list.
  std::string GetConnectionsInputName() { return GetJQHTMLName() + "_conn_data"; }
  /// JQN + "Item" + n, the first n from 1 the owner holds no component of; "" without owner.
  std::string GetPanelUniqueName();

  // --- owned objects (made on first read) ---
  TIWZQJsPlumbGlobalOptions* GetJsPlumbGlobalOptions() { return FGlobal.Get(this, "JsPlumbGlobalOptions"); }
  void SetJsPlumbGlobalOptions(TIWZQJsPlumbGlobalOptions* AValue) { GetJsPlumbGlobalOptions()->Assign(AValue); }
  bool HasJsPlumbGlobalOptions() const { return FGlobal.Has(); }
  TIWZQJsPlumbEvents* GetJSPlumbEvents() { return FEvents.Get(this, "JSPlumbEvents"); }
  void SetJSPlumbEvents(TIWZQJsPlumbEvents* AValue) { GetJSPlumbEvents()->Assign(AValue); }
  bool HasJSPlumbEvents() const { return FEvents.Has(); }
  TIWZQJsPlumbConnections* GetJsPlumbConnections();
  void SetJsPlumbConnections(TIWZQJsPlumbConnections* AValue) { GetJsPlumbConnections()->Assign(AValue); }
  bool HasJsPlumbConnections() const { return FConnections && FConnections->GetCount() > 0; }

  // --- panels ---
  TIWZQJsPlumbPanelItem* AddNewPanel();
  void AddPanel(TIWZQJsPlumbPanelItem* APanel);
  void DeletePanel(TIWZQJsPlumbPanelItem* APanel);
  void DelPanel(TIWZQJsPlumbPanelItem* APanel);
  int GetPanelCount() override;
  TIWZQJsPlumbPanelItem* GetPanel(int AIndex);
  int GetPanelIndex(TIWZQJsPlumbPanelItem* APanel);
  TIWZQJsPlumbPanelItem* GetPanelByName(const std::string& AName);

  // --- design interface ---
  IIWZQJSPlumbPanelDesign* GetPanelItem(int AIndex) override { return GetPanel(AIndex); }
  void AddNew() override { AddNewPanel(); }
  void UpdateWebBrowser(int ADelayMs) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;

  // --- rendering and posted state ---
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The container's tag; the page gets the style block that keeps the
  /// library's endpoints, connectors and overlays above the panels.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// Rebuilds the connection list from the posted one; a value that is not a
  /// JSON array changes nothing.
  void FillConnections(const ISuperObject& AValue);
  /// The first render: the instance's variable, then, once the page is
  /// ready, the instance made with its defaults, the draggable panels, the
  /// event bindings, every endpoint and every valid connection. A callback
  /// writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  void ResetJSonProps() override;
  /// The instance defaults of one side for an endpoint: "anchor", "endpoint",
  /// "paintStyle", "hoverPaintStyle".
  ISuperObject GetGlobalOptionsForEndPoint(bool AIsSource);
  /// The lines that add an endpoint (nothing for a null panel or endpoint).
  std::string jsAddEndpoint(TIWZQJsPlumbPanelItem* APanel, TIWZQJsPlumbEndPoint* AEndPoint,
                            const ISuperObject& ADefaults);
  /// The lines that draw a valid connection (nothing else).
  std::string jsConnect(TIWZQJsPlumbConnection* AConnection);

 private:
  void WriteEndpoint(TIWZQJScript& ALines, TIWZQJsPlumbPanelItem* APanel, TIWZQJsPlumbEndPoint* AEndPoint,
                     const ISuperObject& ADefaults);
  void WriteConnection(TIWZQJScript& ALines, TIWZQJsPlumbConnection* AConnection);
  TZQOptionSlot<TIWZQJsPlumbGlobalOptions> FGlobal;
  TZQOptionSlot<TIWZQJsPlumbEvents> FEvents;
  TIWZQJsPlumbConnections* FConnections = nullptr;
  friend class TIWZQJsPlumbPanelItem;
};

/// The published diagram.
class TIWZQJsPlumb : public TIWZQCustomJsPlumb {
  RTL_DECLARE_CLASS(TIWZQJsPlumb, TIWZQCustomJsPlumb)

 public:
  using TIWZQCustomJsPlumb::TIWZQCustomJsPlumb;
};

}  // namespace zq
