/*
 * Models a jsPlumb diagram as published option objects and writes the script that builds it in the
 * browser. A diagram has panels as child controls, panels own endpoints, and the diagram's
 * connection list refers to endpoints both by a non-owning pointer and by an id string.
 * WriteWidgetScript writes the instance first, then events, endpoints and connections, because
 * later lines use what earlier ones create. The browser posts its connections back through
 * SetValueByName, which rebuilds the server's list. Since the pointers do not own, endpoints and
 * panels have to tell the list when they are destroyed, and panels bind the pointers again after a
 * form is loaded.
 */
#include "components/containers/IWZQJsPlumb.h"

#include <optional>
#include <regex>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "platform/classes/Streaming.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

// An explicit JSON null. It differs from an empty ISuperObject, which means that there is nothing
// to write: a null still holds its place in an array or under a member name.
ISuperObject JsonNull() { return ISuperObject(new TSuperObject(stNull)); }

/// Whether a value gives something to write: a value that is not an object
/// without members.
bool GivesValue(const ISuperObject& AValue) { return AValue && !SOIsEmptyObject(AValue); }

/// [name, value].
ISuperObject NamedArray(const std::string& AName, const ISuperObject& AValue) {
  // The position carries the meaning: the name is element 0 and the value element 1, so "Dot" and
  // {"radius":5} give ["Dot",{"radius":5}].
  ISuperObject a(new TSuperObject(stArray));
  a->AsArray()->Add(ISuperObject(new TSuperObject(AName)));
  a->AsArray()->Add(AValue);
  return a;
}

/// The single line of a simple array, when it holds exactly one.
std::optional<std::string> SingleLine(TIWZQJSonSimpleArray* AArray) {
  // A null array, an empty one and one with two or more lines all give no line, which the computed
  // members below pass on as false.
  if (AArray && AArray->GetCount() == 1) return AArray->Get(0);
  return std::nullopt;
}

/// An id that names script variables and classes must be an identifier.
void CheckScriptId(const std::string& AValue) {
  // An empty id passes because it stands for the automatic id that GetUniqueID works out on
  // demand. "node_1" is accepted, while "node-1" raises: in script the hyphen would read as a
  // minus sign.
  if (!AValue.empty() && !rtl::IsValidIdent(AValue))
    throw EIWZQJsPlumbEndPoint("\"" + AValue + "\" is no valid UniqueID: letters, digits and \"_\" only!");
}

}  // namespace

// ===========================================================================
// Option classes without behaviour of their own
// ===========================================================================

#define ZQ_JSPLUMB_TABLE_CLASS(Cls, Base, TABLE) \
  RTL_DEFINE_CLASS(Cls, "IWZQJsPlumb") { ZQ_OPTION_PUBLISH(c, TABLE); } \
  void Cls::AddMembers() {                                              \
    Base::AddMembers();                                                 \
    ZQ_OPTION_MEMBERS(TABLE);                                           \
  }

// Each use of the macro feeds one table both to the published properties and to AddMembers, so a
// member added to the table appears in both places. AddMembers calls its base first, which puts
// inherited members ahead of the class's own.
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbStyle, TIWZQJSon, ZQ_JSPLUMB_STYLE)
RTL_DEFINE_CLASS(TIWZQJsPlumbAnchorBase, "IWZQJsPlumb") {}
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbAnchorStatic, TIWZQJsPlumbAnchorBase, ZQ_JSPLUMB_ANCHOR_STATIC)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbAnchorDynamic, TIWZQJsPlumbAnchorBase, ZQ_JSPLUMB_ANCHOR_DYNAMIC)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbAnchorPerimeter, TIWZQJsPlumbAnchorBase, ZQ_JSPLUMB_ANCHOR_PERIMETER)
RTL_DEFINE_CLASS(TIWZQJsPlumbAnchorContinuous, "IWZQJsPlumb") {}
// Publishes nothing itself. It is also the options class that OptionsClass picks for an endpoint
// type outside its four named cases.
RTL_DEFINE_CLASS(TIWZQJsPlumbEndpointPropBase, "IWZQJsPlumb") {}
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbEndpointPropCommon, TIWZQJsPlumbEndpointPropBase, ZQ_JSPLUMB_ENDPOINT_COMMON)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbEndpointDot, TIWZQJsPlumbEndpointPropCommon, ZQ_JSPLUMB_ENDPOINT_DOT)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbEndpointRectangle, TIWZQJsPlumbEndpointPropCommon, ZQ_JSPLUMB_ENDPOINT_RECTANGLE)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbEndpointImage, TIWZQJsPlumbEndpointPropCommon, ZQ_JSPLUMB_ENDPOINT_IMAGE)
RTL_DEFINE_CLASS(TIWZQJsPlumbEndpointBlank, "IWZQJsPlumb") {}
// The connector counterpart of the empty endpoint base: the options class of a connector type that
// OptionsClass does not list.
RTL_DEFINE_CLASS(TIWZQJsPlumbConnectorBase, "IWZQJsPlumb") {}
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbConnectorBezier, TIWZQJsPlumbConnectorBase, ZQ_JSPLUMB_CONNECTOR_BEZIER)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbConnectorStraight, TIWZQJsPlumbConnectorBase, ZQ_JSPLUMB_CONNECTOR_STRAIGHT)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbConnectorFlowchart, TIWZQJsPlumbConnectorBase, ZQ_JSPLUMB_CONNECTOR_FLOWCHART)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbOverlayEvents, TIWZQJSon, ZQ_JSPLUMB_OVERLAY_EVENTS)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbOverlayBase, TIWZQJSon, ZQ_JSPLUMB_OVERLAY_BASE)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbOverlayArrow, TIWZQJsPlumbOverlayBase, ZQ_JSPLUMB_OVERLAY_ARROW)
RTL_DEFINE_CLASS(TIWZQJsPlumbOverlayPlainArrow, "IWZQJsPlumb") {}
RTL_DEFINE_CLASS(TIWZQJsPlumbOverlayDiamond, "IWZQJsPlumb") {}
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbOverlayLabelStyle, TIWZQJSon, ZQ_JSPLUMB_OVERLAY_LABEL_STYLE)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbOverlayLabel, TIWZQJsPlumbOverlayBase, ZQ_JSPLUMB_OVERLAY_LABEL)
RTL_DEFINE_CLASS(TIWZQJsPlumbOverlayCustom, "IWZQJsPlumb") {}
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbEndPointCommonOptions, TIWZQJSon, ZQ_JSPLUMB_COMMON_OPTIONS)
ZQ_JSPLUMB_TABLE_CLASS(TIWZQJsPlumbConnectionEvents, TIWZQJSon, ZQ_JSPLUMB_CONNECTION_EVENTS)

// --- the state-machine connector ------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJsPlumbConnectorStateMachine, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbConnectorStateMachine;
  ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_CONNECTOR_STATE_MACHINE);
  // While this is unset, the panel's RenderHTML draws a small handle of its own for the
  // state-machine endpoint.
  c.Prop("EndPointControl", &T::GetEndPointControl, &T::SetEndPointControl).Attribute(zqpaServerOnly);
}

void TIWZQJsPlumbConnectorStateMachine::AddMembers() {
  TIWZQJsPlumbConnectorBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_CONNECTOR_STATE_MACHINE);
}

vcl::TControl* TIWZQJsPlumbConnectorStateMachine::GetEndPointControl() const {
  // Null both when nothing is set and when the stored component is not a control.
  return dynamic_cast<vcl::TControl*>(FEndPointControl.Get());
}

void TIWZQJsPlumbConnectorStateMachine::SetEndPointControl(vcl::TControl* AValue) { FEndPointControl.Set(AValue); }

// --- computed members ---------------------------------------------------------------------

bool TIWZQJsPlumbConnectorFlowchart::StubValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The cast is unchecked, so AOptions must be the options of a flowchart connector. A single line
  // "30" is written as the number 30.
  const std::optional<std::string> line = SingleLine(static_cast<TIWZQJsPlumbConnectorFlowchart*>(AOptions)->GetStub());
  if (!line) return false;
  int value = 0;
  // A single line that is no integer writes no member, but the answer is still true, just as for a
  // written value.
  if (rtl::TryStrToInt(*line, value)) AJson->PutI("stub", value);
  return true;
}

bool TIWZQJsPlumbOverlayArrow::LocationValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // As with the stub, the cast is unchecked and AOptions must be arrow options.
  const std::optional<std::string> line = SingleLine(static_cast<TIWZQJsPlumbOverlayArrow*>(AOptions)->GetLocation());
  if (!line) return false;
  // The line is written as a number, never as script: a line that does not
  // read as a plain decimal number is left out.
  static const std::regex kNumber(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?$)");
  // The comma is replaced in a copy, so the stored line keeps the form in which it was entered.
  // "0,5" becomes "0.5" before it is matched.
  std::string text = *line;
  for (char& ch : text)
    if (ch == ',') ch = '.';
  // "0.5", "-3" and "1e-2" match; "05", ".5" and "+1" do not and leave the member out. The matched
  // text itself is handed on, so the digits are not changed by a round trip through a
  // floating-point value.
  if (std::regex_match(text, kNumber)) AJson->PutO("location", ISuperObject(new TSuperObject(text, true)));
  return true;
}

bool TIWZQJsPlumbOverlayArrow::DirectionValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Backwards is the one direction that is written, as -1. Any other value leaves the member out,
  // and the browser side uses its own default.
  if (static_cast<TIWZQJsPlumbOverlayArrow*>(AOptions)->GetDirection() == jspoadBackwards) AJson->PutI("direction", -1);
  return true;
}

// ===========================================================================
// Typed holders
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbTypedHolder, "IWZQJsPlumb") {}

// The ordinal indexes the name table without a range check, so the table must follow the order of
// the type enumeration and have an entry for each value. An empty entry is allowed; GetJSon treats
// it as having no name.
std::string TIWZQJsPlumbTypedHolder::TypeName() const { return TypeNames()[GetTypeOrdinal()]; }

TIWZQJSon* TIWZQJsPlumbTypedHolder::TypedOptions(int AType, const char* AMessage) const {
  // The typed accessors cast the result without looking at it, so the selected type is compared
  // first. Asking a holder set to Dot for its image options raises here instead of returning an
  // object of the wrong class.
  if (GetTypeOrdinal() != AType) throw rtl::Exception(AMessage);
  return GetOptionsObj();
}

ISuperObject TIWZQJsPlumbTypedHolder::OptionsLiteral() const {
  // Folds three cases into one empty result: no options object, options that write nothing, and
  // options that write {}. Callers can then simply test the result for truth.
  ISuperObject o = GetOptionsObj() ? GetOptionsObj()->GetJSon() : ISuperObject();
  return GivesValue(o) ? o : ISuperObject();
}

ISuperObject TIWZQJsPlumbTypedHolder::GetJSon() {
  // The form depends on what there is to say: [name, options] when the options give something, the
  // bare name when they do not, and nothing when the type has no name either.
  if (ISuperObject o = OptionsLiteral()) return NamedArray(TypeName(), o);
  if (TypeName().empty()) return {};
  return ISuperObject(new TSuperObject(TypeName()));
}

// The type is compared first, so a type other than the default is saved even when it writes no
// JSON.
bool TIWZQJsPlumbTypedHolder::GetIsStored() { return GetTypeOrdinal() != DefaultType() || GivesValue(GetJSon()); }

// --- anchor -------------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJsPlumbAnchor, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbAnchor;
  // The class of the object behind AnchorOptions follows from AnchorType through OptionsClass.
  c.Prop("AnchorType", &T::GetAnchorType, &T::SetAnchorType).Attribute(zqpaServerOnly);
  c.Prop("AnchorOptions", &T::GetAnchorOptions, &T::SetAnchorOptions).Attribute(zqpaServerOnly);
}

// Static doubles as the fallback for an unlisted ordinal. The endpoint and connector holders fall
// back to an empty base class instead.
const rtl::TClassInfo* TIWZQJsPlumbAnchor::OptionsClass(int AType) const {
  switch (AType) {
    case jspatDynamic: return TIWZQJsPlumbAnchorDynamic::StaticClass();
    case jspatPerimeter: return TIWZQJsPlumbAnchorPerimeter::StaticClass();
    case jspatContinuous: return TIWZQJsPlumbAnchorContinuous::StaticClass();
    default: return TIWZQJsPlumbAnchorStatic::StaticClass();
  }
}

namespace {
// One message for each kind of holder, raised by TypedOptions when an accessor does not fit the
// selected type.
constexpr const char* kAnchorTypeError = "Error: You can't use the options with selected AnchorType!";
constexpr const char* kEndpointTypeError = "Error: You can't use the options with selected EndpointType!";
constexpr const char* kConnectorTypeError = "Error: You can't use the options with selected ConnectorType!";
constexpr const char* kOverlayTypeError = "Error: You can't use the options with selected OverlayType!";
}  // namespace

TIWZQJsPlumbAnchorStatic* TIWZQJsPlumbAnchor::AnchorStaticOptions() const {
  // The type constant passed here and the class that OptionsClass returns for it form a pair.
  // Changing one without the other makes this cast invalid, and nothing at run time would notice.
  // The same holds for the other typed accessors.
  return static_cast<TIWZQJsPlumbAnchorStatic*>(TypedOptions(jspatStatic, kAnchorTypeError));
}
TIWZQJsPlumbAnchorDynamic* TIWZQJsPlumbAnchor::AnchorDynamicOptions() const {
  return static_cast<TIWZQJsPlumbAnchorDynamic*>(TypedOptions(jspatDynamic, kAnchorTypeError));
}
TIWZQJsPlumbAnchorPerimeter* TIWZQJsPlumbAnchor::AnchorPerimeterOptions() const {
  return static_cast<TIWZQJsPlumbAnchorPerimeter*>(TypedOptions(jspatPerimeter, kAnchorTypeError));
}
TIWZQJsPlumbAnchorContinuous* TIWZQJsPlumbAnchor::AnchorContinuousOptions() const {
  return static_cast<TIWZQJsPlumbAnchorContinuous*>(TypedOptions(jspatContinuous, kAnchorTypeError));
}

ISuperObject TIWZQJsPlumbAnchor::GetJSon() {
  switch (GetAnchorType()) {
    case jspatStatic:
      // A static anchor is written as a bare string, never as [name, options]. The enumeration
      // value indexes the string table directly, so the two must keep the same order.
      return ISuperObject(new TSuperObject(IWZQJsPlumbAnchorStaticStr[AnchorStaticOptions()->GetStaticAnchor()]));
    case jspatContinuous:
      // Written by its name alone, whatever its options hold.
      return ISuperObject(new TSuperObject(TypeName()));
    default:
      // Dynamic and perimeter anchors do not fall back to the bare name as the base class does:
      // without options they write nothing at all.
      if (ISuperObject o = OptionsLiteral()) return NamedArray(TypeName(), o);
      return {};
  }
}

// --- endpoint look ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJsPlumbEndpointProp, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbEndpointProp;
  c.Prop("EndpointType", &T::GetEndpointType, &T::SetEndpointType).Attribute(zqpaServerOnly);
  c.Prop("EndpointOptions", &T::GetEndpointOptions, &T::SetEndpointOptions).Attribute(zqpaServerOnly);
}

const rtl::TClassInfo* TIWZQJsPlumbEndpointProp::OptionsClass(int AType) const {
  switch (AType) {
    case jspetDot: return TIWZQJsPlumbEndpointDot::StaticClass();
    case jspetRectangle: return TIWZQJsPlumbEndpointRectangle::StaticClass();
    case jspetImage: return TIWZQJsPlumbEndpointImage::StaticClass();
    case jspetBlank: return TIWZQJsPlumbEndpointBlank::StaticClass();
    // For such a type the typed accessors below all raise, since none of them matches its ordinal.
    default: return TIWZQJsPlumbEndpointPropBase::StaticClass();
  }
}

TIWZQJsPlumbEndpointDot* TIWZQJsPlumbEndpointProp::EndpointDotOptions() const {
  return static_cast<TIWZQJsPlumbEndpointDot*>(TypedOptions(jspetDot, kEndpointTypeError));
}
TIWZQJsPlumbEndpointRectangle* TIWZQJsPlumbEndpointProp::EndpointRectangleOptions() const {
  return static_cast<TIWZQJsPlumbEndpointRectangle*>(TypedOptions(jspetRectangle, kEndpointTypeError));
}
TIWZQJsPlumbEndpointImage* TIWZQJsPlumbEndpointProp::EndpointImageOptions() const {
  return static_cast<TIWZQJsPlumbEndpointImage*>(TypedOptions(jspetImage, kEndpointTypeError));
}
TIWZQJsPlumbEndpointBlank* TIWZQJsPlumbEndpointProp::EndpointBlankOptions() const {
  return static_cast<TIWZQJsPlumbEndpointBlank*>(TypedOptions(jspetBlank, kEndpointTypeError));
}

// --- connector -------------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJsPlumbConnector, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbConnector;
  c.Prop("ConnectorType", &T::GetConnectorType, &T::SetConnectorType).Attribute(zqpaServerOnly);
  c.Prop("ConnectorOptions", &T::GetConnectorOptions, &T::SetConnectorOptions).Attribute(zqpaServerOnly);
}

const rtl::TClassInfo* TIWZQJsPlumbConnector::OptionsClass(int AType) const {
  switch (AType) {
    case jspctBezier: return TIWZQJsPlumbConnectorBezier::StaticClass();
    case jspctStraight: return TIWZQJsPlumbConnectorStraight::StaticClass();
    case jspctFlowchart: return TIWZQJsPlumbConnectorFlowchart::StaticClass();
    // This type changes more than the shape of the line: an endpoint using it counts as external
    // in GetIsExternal and is written with makeSource or makeTarget instead of addEndpoint.
    case jspctStateMachine: return TIWZQJsPlumbConnectorStateMachine::StaticClass();
    default: return TIWZQJsPlumbConnectorBase::StaticClass();
  }
}

TIWZQJsPlumbConnectorBezier* TIWZQJsPlumbConnector::ConnectorBezierOptions() const {
  return static_cast<TIWZQJsPlumbConnectorBezier*>(TypedOptions(jspctBezier, kConnectorTypeError));
}
TIWZQJsPlumbConnectorStraight* TIWZQJsPlumbConnector::ConnectorStraightOptions() const {
  return static_cast<TIWZQJsPlumbConnectorStraight*>(TypedOptions(jspctStraight, kConnectorTypeError));
}
TIWZQJsPlumbConnectorFlowchart* TIWZQJsPlumbConnector::ConnectorFlowchartOptions() const {
  return static_cast<TIWZQJsPlumbConnectorFlowchart*>(TypedOptions(jspctFlowchart, kConnectorTypeError));
}
TIWZQJsPlumbConnectorStateMachine* TIWZQJsPlumbConnector::ConnectorStateMachineOptions() const {
  return static_cast<TIWZQJsPlumbConnectorStateMachine*>(TypedOptions(jspctStateMachine, kConnectorTypeError));
}

// --- overlay ---------------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJsPlumbOverlay, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbOverlay;
  c.Prop("OverlayType", &T::GetOverlayType, &T::SetOverlayType).Attribute(zqpaServerOnly);
  c.Prop("OverlayOptions", &T::GetOverlayOptions, &T::SetOverlayOptions).Attribute(zqpaServerOnly);
}

const rtl::TClassInfo* TIWZQJsPlumbOverlay::OptionsClass(int AType) const {
  switch (AType) {
    case jspotLabel: return TIWZQJsPlumbOverlayLabel::StaticClass();
    case jspotPlainArrow: return TIWZQJsPlumbOverlayPlainArrow::StaticClass();
    case jspotDiamond: return TIWZQJsPlumbOverlayDiamond::StaticClass();
    case jspotCustom: return TIWZQJsPlumbOverlayCustom::StaticClass();
    // Covers the arrow type itself as well as any ordinal that is not listed.
    default: return TIWZQJsPlumbOverlayArrow::StaticClass();
  }
}

TIWZQJsPlumbOverlayArrow* TIWZQJsPlumbOverlay::OverlayArrowOptions() const {
  return static_cast<TIWZQJsPlumbOverlayArrow*>(TypedOptions(jspotArrow, kOverlayTypeError));
}
TIWZQJsPlumbOverlayLabel* TIWZQJsPlumbOverlay::OverlayLabelOptions() const {
  return static_cast<TIWZQJsPlumbOverlayLabel*>(TypedOptions(jspotLabel, kOverlayTypeError));
}
TIWZQJsPlumbOverlayPlainArrow* TIWZQJsPlumbOverlay::OverlayPlainArrowOptions() const {
  return static_cast<TIWZQJsPlumbOverlayPlainArrow*>(TypedOptions(jspotPlainArrow, kOverlayTypeError));
}
TIWZQJsPlumbOverlayDiamond* TIWZQJsPlumbOverlay::OverlayDiamondOptions() const {
  return static_cast<TIWZQJsPlumbOverlayDiamond*>(TypedOptions(jspotDiamond, kOverlayTypeError));
}
TIWZQJsPlumbOverlayCustom* TIWZQJsPlumbOverlay::OverlayCustomOptions() const {
  return static_cast<TIWZQJsPlumbOverlayCustom*>(TypedOptions(jspotCustom, kOverlayTypeError));
}

ISuperObject TIWZQJsPlumbOverlay::GetJSon() {
  // An overlay whose options give nothing is dropped and not written as a bare name, so the
  // overlay list skips it.
  if (ISuperObject o = OptionsLiteral()) return NamedArray(TypeName(), o);
  return {};
}

RTL_DEFINE_CLASS(TIWZQJsPlumbOverlays, "IWZQJsPlumb") {}

TIWZQJsPlumbOverlays::TIWZQJsPlumbOverlays(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJsPlumbOverlay::StaticClass()) {}

// All four arguments are ignored, and the list is written in full each time. Overlays that write
// nothing are skipped: of three overlays with an empty second one, the array holds two, and places
// in the array no longer match places in the list.
ISuperObject TIWZQJsPlumbOverlays::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) {
  ISuperObject a(new TSuperObject(stArray));
  for (int i = 0; i < GetCount(); ++i)
    if (ISuperObject v = GetItem(i)->GetJSon()) a->AsArray()->Add(v);
  // An array without elements turns into no value, which lets a connection leave out its overlays
  // member altogether.
  return a->AsArray()->Length() > 0 ? a : ISuperObject();
}

// ===========================================================================
// Pairs
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbPair, "IWZQJsPlumb") {}

ISuperObject TIWZQJsPlumbPair::SideJSon(bool ASource) const {
  // Peek looks at a side without creating it, so asking for the JSON or for GetIsStored leaves a
  // side that was never set as it is.
  TIWZQJSon* side = ASource ? FSource.Peek() : FTarget.Peek();
  ISuperObject v = side ? side->GetJSon() : ISuperObject();
  return GivesValue(v) ? v : ISuperObject();
}

ISuperObject TIWZQJsPlumbPair::SideValue(bool ASource) const {
  if (TIWZQJSon* side = ASource ? FSource.Peek() : FTarget.Peek()) return side->GetJSon();
  // A side that was never set is answered by a temporary object of the same class, so its defaults
  // can be written without becoming part of the pair. It has no owner and is freed below. Unlike
  // SideJSon, this method also returns an empty {}; GetGlobalOptionsForEndPoint does the
  // filtering.
  TIWZQJSon* fresh = TIWZQJSon::CreateSingle(SideClass(), nullptr, ASource ? "Source" : "Target");
  ISuperObject v = fresh->GetJSon();
  fresh->Free();
  return v;
}

ISuperObject TIWZQJsPlumbPair::GetJSon() {
  ISuperObject a(new TSuperObject(stArray));
  // Source comes first and target second, and a side that gives nothing is written as null so that
  // the other keeps its place: with just the target set the result is [null, X]. Two unset sides
  // still give [null, null]; GetIsStored is what tells that case apart.
  for (bool source : {true, false}) {
    ISuperObject v = SideJSon(source);
    a->AsArray()->Add(v ? v : JsonNull());
  }
  return a;
}

bool TIWZQJsPlumbPair::GetIsStored() { return SideJSon(true) || SideJSon(false); }

void TIWZQJsPlumbPair::ResetProps() {
  // The sides are freed rather than reset one by one, which puts the pair back into its never-set
  // state.
  FSource.Free();
  FTarget.Free();
}

void TIWZQJsPlumbPair::Assign(rtl::TPersistent* Source) {
  // The class must match exactly, because another pair class holds sides of another kind. The
  // reset comes first so that a side missing in the source ends up missing here too.
  if (auto* other = dynamic_cast<TIWZQJsPlumbPair*>(Source); other && other->ClassType() == ClassType()) {
    ResetProps();
    // SourceSide() makes the side when needed, so it is called just for a side that the source
    // really has.
    if (TIWZQJSon* s = other->FSource.Peek()) SourceSide()->Assign(s);
    if (TIWZQJSon* t = other->FTarget.Peek()) TargetSide()->Assign(t);
    return;
  }
  TIWZQJSon::Assign(Source);
}

#define ZQ_JSPLUMB_PAIR_CLASS(Name)                                                                    \
  RTL_DEFINE_CLASS(Name, "IWZQJsPlumb") {                                                              \
    using T = Name;                                                                                    \
    c.Prop("Source", &T::GetSource, &T::SetSource).Attribute(zqpaServerOnly);                          \
    c.Prop("Target", &T::GetTarget, &T::SetTarget).Attribute(zqpaServerOnly);                          \
  }
// The four pairs are published alike; what sets them apart is the class of their sides, which
// SideClass supplies.
ZQ_JSPLUMB_PAIR_CLASS(TIWZQJsPlumbAnchors)
ZQ_JSPLUMB_PAIR_CLASS(TIWZQJsPlumbEndpointsProp)
ZQ_JSPLUMB_PAIR_CLASS(TIWZQJsPlumbEndpointStyle)
ZQ_JSPLUMB_PAIR_CLASS(TIWZQJsPlumbConnectors)

// ===========================================================================
// Instance and endpoint options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbGlobalOptions, "IWZQJsPlumb") { ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_GLOBAL_OPTIONS); }

void TIWZQJsPlumbGlobalOptions::AddMembers() {
  TIWZQJsPlumbEndPointCommonOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_GLOBAL_OPTIONS);
}

TIWZQCustomJsPlumb* TIWZQJsPlumbGlobalOptions::GetJsPlumb() const { return OwnerOf<TIWZQCustomJsPlumb>(); }

ISuperObject TIWZQJsPlumbGlobalOptions::GetJSon() {
  ISuperObject o = TIWZQJsPlumbEndPointCommonOptions::GetJSon();
  // The inherited options may give no object at all, yet Container and Scope need one to be put
  // into.
  if (!o) o = ISuperObject(new TSuperObject(stObject));
  // Without an owning diagram both members are left out. For a diagram named DIAG the scope is
  // "jsPlumb_DIAG_DefaultScope", so diagrams with different names have different default scopes.
  if (TIWZQCustomJsPlumb* d = GetJsPlumb()) {
    o->PutO("Container", ISuperObject(new TSuperObject(d->GetIDJQuery(), true)));
    o->PutS("Scope", "jsPlumb_" + d->GetJQHTMLName() + "_DefaultScope");
  }
  return o;
}

RTL_DEFINE_CLASS(TIWZQJsPlumbEndPointOptions, "IWZQJsPlumb") { ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_ENDPOINT_OPTIONS); }

void TIWZQJsPlumbEndPointOptions::AddMembers() {
  TIWZQJsPlumbEndPointCommonOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_ENDPOINT_OPTIONS);
}

TIWZQJsPlumbEndPoint* TIWZQJsPlumbEndPointOptions::GetEndPoint() const { return OwnerOf<TIWZQJsPlumbEndPoint>(); }

ISuperObject TIWZQJsPlumbEndPointOptions::GetJSon() {
  ISuperObject o = TIWZQJsPlumbEndPointCommonOptions::GetJSon();
  if (!o) o = ISuperObject(new TSuperObject(stObject));
  TIWZQJsPlumbEndPoint* ep = GetEndPoint();
  // These three members are put in on every call, so the result is never empty. The uuid is the
  // same string that a connection stores for an endpoint that is not external, which is how the
  // browser matches the two. WriteEndpoint later removes a role flag from this object when the
  // call it writes already states the role.
  o->PutS("uuid", ep ? ep->GetUniqueID() : std::string());
  o->PutB("isSource", FIsSource);
  o->PutB("isTarget", FIsTarget);
  return o;
}

void TIWZQJsPlumbEndPointOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJsPlumbEndPointCommonOptions::Assign(Source);
  if (auto* other = dynamic_cast<TIWZQJsPlumbEndPointOptions*>(Source)) {
    // The two role flags are plain fields, so they are copied here in addition to what the base
    // class copies.
    FIsSource = other->FIsSource;
    FIsTarget = other->FIsTarget;
  }
}

// ===========================================================================
// Events
// ===========================================================================

void ZQJsPlumbBindEvents(TIWZQJSon* AEvents, const std::string& ATarget, TIWZQJScript* AScript) {
  // Writes one bind call for each event that has a handler: for target T, an event "click" and a
  // handler f, the line is T.bind with "click" as a string and f as code. A missing event object
  // or script is quietly ignored.
  if (!AEvents || !AScript) return;
  TZQJSonMemberList* members = AEvents->GetMemberList();
  for (int i = 0; i < members->GetCount(); ++i) {
    TZQJSonMember* m = members->GetItem(i);
    // Skips members that are not functions and functions that hold nothing. The same index is used
    // for the member, for IsFuncStored and for GetFuncValue, so the three must share one
    // numbering.
    if (!rtl::CachedCast<TZQJSonFuncMember>(m) || !AEvents->IsFuncStored(i)) continue;
    const std::string handler = AEvents->GetFuncValue(i)->GetScriptToExecute();
    // A handler made of blanks alone would leave the bind call without a usable second argument.
    if (rtl::Trim(handler).empty()) continue;
    AScript->Add(TZQScriptWriter(ATarget).Code(".bind(").Str(m->GetName()).Code(",").Code(handler).Code(");").Take());
  }
}

namespace {
// The id the new connection has in the server's list when OnConnection runs:
// the list posted with the event is the browser's, and the server names its
// items "conn_" and their place in it. A connection the user drew has only
// the instance's default scope, so its scope names no connection.
const char* const kConnUniqueIdScript = "ZQJsPlumbConnUniqueId(info.connection)";
}  // namespace

RTL_DEFINE_CLASS(TIWZQJsPlumbEvents, "IWZQJsPlumb") { ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_EVENTS); }

void TIWZQJsPlumbEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_EVENTS);
}

void TIWZQJsPlumbEvents::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // Both events keep the server's connection list in step with the browser:
  // their objects exist from the start, so both are always bound.
  GetOnConnection()->GetInternalBrowserParams()->AddParam("connUniqueId", kConnUniqueIdScript);
  // Called for its effect: the getter creates the event object, and the result itself is not
  // needed.
  GetOnConnectionDetached();
}

void TIWZQJsPlumbEvents::ResetProps() {
  // The inherited reset may take away what AfterConstruction set up, so both events are prepared
  // again. Looking the parameter up by name first avoids a second "connUniqueId" when the old one
  // has survived.
  TIWZQJSon::ResetProps();
  TIWZQBrowserParams* internal = GetOnConnection()->GetInternalBrowserParams();
  if (!internal->GetItemByName("connUniqueId")) internal->AddParam("connUniqueId", kConnUniqueIdScript);
  GetOnConnectionDetached();
}

TIWZQCustomJsPlumb* TIWZQJsPlumbEvents::GetJsPlumb() const { return OwnerOf<TIWZQCustomJsPlumb>(); }

std::string TIWZQJsPlumbEvents::ConnectionsFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQCustomJsPlumb* d = static_cast<TIWZQJsPlumbEvents*>(AOptions)->GetJsPlumb();
  // Events that belong to no diagram add no script, and ABefore keeps the value the caller gave
  // it.
  if (!d) return {};
  ABefore = true;
  // The input named here is the one whose text comes back to SetValueByName, so this call is what
  // carries a change made in the browser to the server. arguments[0] and arguments[1] are those of
  // the event function that the text is placed in.
  return TZQScriptWriter(d->GetJQInstance())
      .Code(".updateConnectionsArr(")
      .Str(d->GetConnectionsInputName())
      .Code(", arguments[0], arguments[1]);")
      .Take();
}

void TIWZQJsPlumbEvents::EventAttachmentScript(TIWZQJScript* AScript) {
  // The three attach methods differ in what they bind to: the diagram's instance here, the
  // connection's and the endpoint's script variable below. Each has to run after the line that
  // assigns its target has been written.
  if (TIWZQCustomJsPlumb* d = GetJsPlumb()) ZQJsPlumbBindEvents(this, d->GetJQInstance(), AScript);
}

TIWZQJsPlumbConnection* TIWZQJsPlumbConnectionEvents::GetConn() const { return OwnerOf<TIWZQJsPlumbConnection>(); }

void TIWZQJsPlumbConnectionEvents::JSAttachEvents(TIWZQJScript* AScript) {
  if (TIWZQJsPlumbConnection* c = GetConn()) ZQJsPlumbBindEvents(this, c->GetConnJSInstance(), AScript);
}

RTL_DEFINE_CLASS(TIWZQJsPlumbEndPointEvent, "IWZQJsPlumb") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJsPlumbEndPointEvent, ZQ_JSPLUMB_ENDPOINT_EVENTS);
}

void TIWZQJsPlumbEndPointEvent::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_ENDPOINT_EVENTS);
}

TIWZQJsPlumbEndPoint* TIWZQJsPlumbEndPointEvent::GetEndPoint() const { return OwnerOf<TIWZQJsPlumbEndPoint>(); }

void TIWZQJsPlumbEndPointEvent::JSAttachEvents(TIWZQJScript* AScript) {
  if (TIWZQJsPlumbEndPoint* ep = GetEndPoint()) ZQJsPlumbBindEvents(this, ep->GetEndPointInst(), AScript);
}

// ===========================================================================
// Endpoints
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbEndPoint, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbEndPoint;
  ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_ENDPOINT);
  c.Prop("UseGlobalSettings", &T::GetUseGlobalSettings, &T::SetUseGlobalSettings)
      .Default(true)
      .Attribute(zqpaServerOnly);
  c.Prop("Control", &T::GetControl, &T::SetControl).Attribute(zqpaServerOnly);
  // The stored id is published, not the result of GetUniqueID. Otherwise an automatic id, which
  // depends on the endpoint's place in its list, would be saved and become fixed.
  c.Prop("UniqueID", [](T* o) { return o->GetStoredUniqueID(); },
         [](T* o, const std::string& v) { o->SetUniqueID(v); })
      .Attribute(zqpaServerOnly);
  c.Prop("IsSource", &T::GetIsSource, &T::SetIsSource).Default(false).Attribute(zqpaServerOnly);
  c.Prop("IsTarget", &T::GetIsTarget, &T::SetIsTarget).Default(false).Attribute(zqpaServerOnly);
  c.Prop("EndPointOptions", &T::GetEndPointOptions, &T::SetEndPointOptions)
      .Stored(&T::HasEndPointOptions)
      .Attribute(zqpaServerOnly);
}

TIWZQJsPlumbEndPoint::TIWZQJsPlumbEndPoint(rtl::TCollection* Collection) : TIWZQJSon(Collection) {}

void TIWZQJsPlumbEndPoint::SetUniqueID(const std::string& AValue) {
  // The check comes before the assignment, so a rejected id leaves the old one in place.
  // Connections keep their own copy of the id from the moment an end is set, and a new id does not
  // reach them by itself.
  CheckScriptId(AValue);
  FUniqueID = AValue;
}

// Asking HasJsPlumbConnections first avoids creating a list just to search it. When the whole
// panel is being destroyed, it has already removed the connections and cleared its diagram
// pointer, so this step is passed over.
TIWZQJsPlumbEndPoint::~TIWZQJsPlumbEndPoint() {
  // No connection keeps an end object that is gone.
  if (TIWZQJsPlumbPanelItem* panel = GetPanelItem())
    if (TIWZQCustomJsPlumb* d = panel->GetJsPlumb(); d && d->HasJsPlumbConnections())
      d->GetJsPlumbConnections()->ForgetEndPoint(this);
  FOptions.Free();
}

void TIWZQJsPlumbEndPoint::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_ENDPOINT);
}

vcl::TControl* TIWZQJsPlumbEndPoint::GetControl() const { return dynamic_cast<vcl::TControl*>(FControl.Get()); }
void TIWZQJsPlumbEndPoint::SetControl(vcl::TControl* AValue) { FControl.Set(AValue); }

TIWZQJsPlumbEndPoints* TIWZQJsPlumbEndPoint::GetList() const {
  // Null for an endpoint outside such a list. GetPanelItem passes that null on, and the methods
  // that need a panel or a diagram test for it.
  return dynamic_cast<TIWZQJsPlumbEndPoints*>(GetCollection());
}

TIWZQJsPlumbPanelItem* TIWZQJsPlumbEndPoint::GetPanelItem() const {
  TIWZQJsPlumbEndPoints* list = GetList();
  return list ? list->GetPanelItem() : nullptr;
}

std::string TIWZQJsPlumbEndPoint::GetUniqueID() {
  // An explicit id wins. Otherwise the id comes from the panel's name and the place in the list:
  // the second endpoint of panel P is "P_1". Removing an earlier endpoint therefore changes the
  // automatic ids of the later ones.
  if (!FUniqueID.empty()) return FUniqueID;
  TIWZQJsPlumbPanelItem* panel = GetPanelItem();
  return (panel ? panel->GetJQHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

bool TIWZQJsPlumbEndPoint::GetIsExternal() {
  // External means that connections start or end at the panel's element itself instead of at a
  // separately drawn endpoint. An assigned control is enough for that, and so is a state-machine
  // connector.
  if (GetControl()) return true;
  TIWZQJsPlumbConnector* connector = GetEndPointOptions()->GetConnector();
  return connector->GetConnectorType() == jspctStateMachine;
}

std::string TIWZQJsPlumbEndPoint::GetExternalId() {
  if (!GetIsExternal()) return {};
  TIWZQJsPlumbPanelItem* panel = GetPanelItem();
  // The panel's name stands in for the endpoint, so two external endpoints on one panel share the
  // same id.
  return panel ? panel->GetJQHTMLName() : std::string();
}

// This is the id that connections record. Their FConnByUUID flag tells whether it is an endpoint's
// uuid or a panel's name.
std::string TIWZQJsPlumbEndPoint::GetInternalUniqueID() { return GetIsExternal() ? GetExternalId() : GetUniqueID(); }

std::string TIWZQJsPlumbEndPoint::GetDisplayName() const {
  // The cast is needed because GetUniqueID is not declared const.
  std::string id = const_cast<TIWZQJsPlumbEndPoint*>(this)->GetUniqueID();
  return id.empty() ? TIWZQJSon::GetDisplayName() : id;
}

void TIWZQJsPlumbEndPoint::Assign(rtl::TPersistent* Source) {
  if (auto* other = dynamic_cast<TIWZQJsPlumbEndPoint*>(Source)) {
    ZQCopyPublishedProps(other, this, {}, true);
    return;
  }
  TIWZQJSon::Assign(Source);
}

TIWZQJsPlumbConnection* TIWZQJsPlumbEndPoint::ConnectTo(TIWZQJsPlumbEndPoint* ATarget) {
  // A missing target raises, whereas an endpoint that belongs to no diagram answers null, so
  // callers have to be ready for both. There is no search for an existing connection: calling this
  // twice with the same target adds two.
  if (!ATarget) throw EIWZQJsPlumbEndPoint("You can not connect to non-assigned endpoint!");
  TIWZQJsPlumbPanelItem* panel = GetPanelItem();
  TIWZQCustomJsPlumb* d = panel ? panel->GetJsPlumb() : nullptr;
  if (!d) return nullptr;
  TIWZQJsPlumbConnection* c = d->GetJsPlumbConnections()->Add();
  c->SetSource(this);
  c->SetTarget(ATarget);
  return c;
}

RTL_DEFINE_CLASS(TIWZQJsPlumbEndPoints, "IWZQJsPlumb") {}

TIWZQJsPlumbEndPoints::TIWZQJsPlumbEndPoints(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJsPlumbEndPoint::StaticClass()) {}

// Compares the effective ids, so an automatic one such as "P_0" is found as well. If an id occurs
// twice, the first endpoint wins.
TIWZQJsPlumbEndPoint* TIWZQJsPlumbEndPoints::GetItemByUniqueID(const std::string& AID) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetUniqueID() == AID) return GetItem(i);
  return nullptr;
}

TIWZQJsPlumbPanelItem* TIWZQJsPlumbEndPoints::GetPanelItem() const {
  return dynamic_cast<TIWZQJsPlumbPanelItem*>(GetOwner());
}

// Returns the first match, so the panel's RenderHTML draws a handle for at most one endpoint.
TIWZQJsPlumbEndPoint* TIWZQJsPlumbEndPoints::EPWithStateMachineConnector() const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetEndPointOptions()->GetConnector()->GetConnectorType() == jspctStateMachine) return GetItem(i);
  return nullptr;
}

// ===========================================================================
// Connections
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbConnection, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbConnection;
  ZQ_OPTION_PUBLISH(c, ZQ_JSPLUMB_CONNECTION);
  // Publishes the stored id for the same reason as the endpoint does: "conn_0" and the like depend
  // on the place in the list and must not be saved.
  c.Prop("UniqueID", [](T* o) { return o->GetStoredUniqueID(); },
         [](T* o, const std::string& v) { o->SetUniqueID(v); })
      .Attribute(zqpaServerOnly);
  // The ends are written by their ids (DefineProperties).
  c.Prop("Source", &T::GetSource, &T::SetSource).Attribute(zqpaServerOnly).Stored(false);
  c.Prop("Target", &T::GetTarget, &T::SetTarget).Attribute(zqpaServerOnly).Stored(false);
}

void TIWZQJsPlumbConnection::DefineProperties(rtl::TFiler* Filer) {
  TIWZQJSon::DefineProperties(Filer);
  // The last argument decides whether an entry is written: an id when it is not empty, the flag
  // when it is true. Loading brings back just the strings and the flag; the end pointers stay null
  // until a panel's Loaded calls AttachEndPoint.
  Filer->DefineProperty(
      "SourceId", [this](rtl::TReader* r) { FSourceId = r->ReadString(); },
      [this](rtl::TWriter* w) { w->WriteString(FSourceId); }, !FSourceId.empty());
  Filer->DefineProperty(
      "TargetId", [this](rtl::TReader* r) { FTargetId = r->ReadString(); },
      [this](rtl::TWriter* w) { w->WriteString(FTargetId); }, !FTargetId.empty());
  Filer->DefineProperty(
      "ConnByUUID", [this](rtl::TReader* r) { FConnByUUID = r->ReadBoolean(); },
      [this](rtl::TWriter* w) { w->WriteBoolean(FConnByUUID); }, FConnByUUID);
}

void TIWZQJsPlumbConnection::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JSPLUMB_CONNECTION);
}

void TIWZQJsPlumbConnection::SetUniqueID(const std::string& AValue) {
  CheckScriptId(AValue);
  FUniqueID = AValue;
}

ISuperObject TIWZQJsPlumbConnection::GetJSon() {
  if (!GetIsValid()) return {};
  ISuperObject o(new TSuperObject(stObject));
  TIWZQJsPlumbConnections* list = GetConnections();
  TIWZQCustomJsPlumb* d = list ? list->GetJSPlumb() : nullptr;
  ISuperObject own = GetOverlays()->GetJSon();
  ISuperObject overlays = d ? d->GetJsPlumbGlobalOptions()->GetOverlays()->GetJSon() : ISuperObject();
  // The diagram's overlays come first and the connection's own are merged into them. When just one
  // of the two exists, it is used alone.
  if (overlays && own)
    overlays->Merge(own);
  else if (!overlays)
    overlays = own;
  if (GivesValue(overlays)) o->PutO("overlays", overlays);
  // The ids are written as strings: an id is an identifier or a panel's name.
  if (FConnByUUID) {
    // "uuids" connects two drawn endpoints, while "source" and "target" name the panels of
    // external ones. SetSource and SetTarget chose the flag together with the ids, so the branch
    // and the strings belong together.
    ISuperObject uuids(new TSuperObject(stArray));
    uuids->AsArray()->Add(ISuperObject(new TSuperObject(FSourceId)));
    uuids->AsArray()->Add(ISuperObject(new TSuperObject(FTargetId)));
    o->PutO("uuids", uuids);
  } else {
    o->PutS("source", FSourceId);
    o->PutS("target", FTargetId);
  }
  // The id doubles as the jsPlumb scope, which lets script recognise a connection that was written
  // by the server.
  o->PutS("scope", GetUniqueID());
  ISuperObject parameters(new TSuperObject(stObject));
  // A connection that the user draws in the browser does not pass through this method and does not
  // get this parameter from it.
  parameters->PutB("rendered", true);
  o->PutO("parameters", parameters);
  return o;
}

std::string TIWZQJsPlumbConnection::GetUniqueID() {
  if (!FUniqueID.empty()) return FUniqueID;
  // The automatic id is the place in the list, so the third connection is "conn_2" and becomes
  // "conn_1" once an earlier one is removed. A connection that is not valid and has no id of its
  // own gives an empty string.
  return GetIsValid() ? "conn_" + std::to_string(GetIndex()) : std::string();
}

void TIWZQJsPlumbConnection::SetSource(TIWZQJsPlumbEndPoint* AValue) {
  // Setting the same endpoint again returns at once and does not refresh the recorded id. Clearing
  // the end drops the pointer alone: FSourceId and FConnByUUID stay, so the connection still names
  // its end.
  if (AValue == FSource) return;
  FSource = AValue;
  if (!AValue) return;
  FConnByUUID = !AValue->GetIsExternal();
  FSourceId = AValue->GetInternalUniqueID();
}

void TIWZQJsPlumbConnection::SetTarget(TIWZQJsPlumbEndPoint* AValue) {
  if (AValue == FTarget) return;
  FTarget = AValue;
  if (!AValue) return;
  // Both setters write this one flag, so the end that is set last decides which form GetJSon uses.
  // ConnectTo and ConnectEndPoints set the target last.
  FConnByUUID = !AValue->GetIsExternal();
  FTargetId = AValue->GetInternalUniqueID();
}

void TIWZQJsPlumbConnection::ConnectEndPoints(TIWZQJsPlumbEndPoint* ASource, TIWZQJsPlumbEndPoint* ATarget) {
  // Both arguments are checked before either is stored, so a failing call leaves the connection
  // unchanged.
  if (!ASource || !ATarget) throw EIWZQJsPlumbEndPoint("One or both endpoints are unassigned!");
  SetSource(ASource);
  SetTarget(ATarget);
}

void TIWZQJsPlumbConnection::DropEnd(TIWZQJsPlumbEndPoint* AEnd) {
  // Clears pointers and keeps the ids. Both tests are needed because an endpoint may be connected
  // to itself.
  if (FSource == AEnd) FSource = nullptr;
  if (FTarget == AEnd) FTarget = nullptr;
}

TIWZQJsPlumbConnections* TIWZQJsPlumbConnection::GetConnections() const {
  return dynamic_cast<TIWZQJsPlumbConnections*>(GetCollection());
}

std::string TIWZQJsPlumbConnection::GetDisplayName() const {
  std::string id = const_cast<TIWZQJsPlumbConnection*>(this)->GetUniqueID();
  // The inherited name is used for a connection that is not valid and has no id of its own.
  return id.empty() ? TIWZQJSon::GetDisplayName() : id;
}

void TIWZQJsPlumbConnection::Assign(rtl::TPersistent* Source) {
  if (auto* other = dynamic_cast<TIWZQJsPlumbConnection*>(Source)) {
    ZQCopyPublishedProps(other, this, {}, true);
    // The ids name the ends even where the end objects are not known.
    FSourceId = other->FSourceId;
    FTargetId = other->FTargetId;
    FConnByUUID = other->FConnByUUID;
    return;
  }
  TIWZQJSon::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJsPlumbConnections, "IWZQJsPlumb") {}

TIWZQJsPlumbConnections::TIWZQJsPlumbConnections(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJsPlumbConnection::StaticClass()) {}

TIWZQCustomJsPlumb* TIWZQJsPlumbConnections::GetJSPlumb() const {
  return dynamic_cast<TIWZQCustomJsPlumb*>(GetOwner());
}

TIWZQJsPlumbConnection* TIWZQJsPlumbConnections::GetConnection(const std::string& ASourceId,
                                                              const std::string& ATargetId) const {
  // The direction counts: a connection from A to B is not found when asked for B to A. Of several
  // equal connections the first is returned.
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetSourceId() == ASourceId && GetItem(i)->GetTargetId() == ATargetId) return GetItem(i);
  return nullptr;
}

TIWZQJsPlumbConnection* TIWZQJsPlumbConnections::GetConnection(TIWZQJsPlumbEndPoint* ASource,
                                                              TIWZQJsPlumbEndPoint* ATarget) const {
  if (!ASource || !ATarget) return nullptr;
  // The internal ids are what SetSource and SetTarget record. For an external endpoint that is the
  // panel's name, so the plain unique id would not match.
  return GetConnection(ASource->GetInternalUniqueID(), ATarget->GetInternalUniqueID());
}

TIWZQJsPlumbConnection* TIWZQJsPlumbConnections::GetItemByUniqueId(const std::string& AID) const {
  // A connection without an id of its own is found by its automatic one, so "conn_0" names the
  // first item as long as that item is valid and has no explicit id.
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetUniqueID() == AID) return GetItem(i);
  return nullptr;
}

void TIWZQJsPlumbConnections::ClearConnectionsByEndPoint(TIWZQJsPlumbEndPoint* AEndPoint, bool ARemove) {
  if (!AEndPoint) return;
  const std::string id = AEndPoint->GetUniqueID();
  // Runs backwards because freeing an item moves the later ones down; a forward loop would skip
  // the next item after each removal.
  for (int i = GetCount() - 1; i >= 0; --i) {
    TIWZQJsPlumbConnection* c = GetItem(i);
    const bool source = c->GetSourceId() == id;
    const bool target = c->GetTargetId() == id;
    // Drops the pointer but not the id. When ARemove is false, the connection stays in the list
    // and still names its ends by string.
    if (source) c->SetSource(nullptr);
    if (target) c->SetTarget(nullptr);
    if (ARemove && (source || target)) c->Free();
  }
}

void TIWZQJsPlumbConnections::RemoveConnectionsOf(TIWZQJsPlumbEndPoint* AEndPoint) {
  if (!AEndPoint) return;
  const std::string id = AEndPoint->GetUniqueID();
  // A connection holds one or the other id, depending on whether the endpoint was external when
  // the end was set, so both are compared. For an external endpoint the internal id is the panel's
  // name, and connections of other external endpoints on that panel match as well.
  const std::string internal = AEndPoint->GetInternalUniqueID();
  auto names = [&](const std::string& AEnd) { return AEnd == id || AEnd == internal; };
  for (int i = GetCount() - 1; i >= 0; --i) {
    TIWZQJsPlumbConnection* c = GetItem(i);
    // All four tests sit in one condition, so a connection that matches at both ends is freed
    // once.
    if (names(c->GetSourceId()) || names(c->GetTargetId()) || c->GetSource() == AEndPoint ||
        c->GetTarget() == AEndPoint)
      c->Free();
  }
}

void TIWZQJsPlumbConnections::ForgetEndPoint(TIWZQJsPlumbEndPoint* AEndPoint) {
  // Called from the endpoint's destructor, so it compares addresses and does not ask the endpoint
  // for its id.
  for (int i = 0; i < GetCount(); ++i) GetItem(i)->DropEnd(AEndPoint);
}

void TIWZQJsPlumbConnections::AttachEndPoint(TIWZQJsPlumbEndPoint* AEndPoint) {
  if (!AEndPoint) return;
  const std::string id = AEndPoint->GetInternalUniqueID();
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJsPlumbConnection* c = GetItem(i);
    // The fields are set directly because SetSource would work out the id and FConnByUUID anew and
    // replace what was loaded. An end that already has its object is left alone.
    if (!c->FSource && c->FSourceId == id) c->FSource = AEndPoint;
    if (!c->FTarget && c->FTargetId == id) c->FTarget = AEndPoint;
  }
}

RTL_DEFINE_CLASS(TIWZQJsPlumbConnectionItem, "IWZQJsPlumb") {}

void TIWZQJsPlumbConnectionItem::SetEndPointIndex(int AValue) {
  if (AValue == FEndPointIndex) return;
  // The panel has to be assigned before the index, which is checked against that panel's
  // endpoints.
  if (!FPanelItem) throw rtl::Exception("The PanelItem property is not assigned!");
  if (AValue > FPanelItem->GetEndPoints()->GetCount()) throw rtl::Exception("The index exceeds EndPoints's count!");
  FEndPointIndex = AValue;
}

TIWZQJsPlumbEndPoint* TIWZQJsPlumbConnectionItem::GetEndPoint() const {
  // The range is tested again on each call, because endpoints may have been removed since the
  // index was set. With two endpoints, 0 and 1 give an endpoint and any other index gives null.
  if (!FPanelItem || FEndPointIndex < 0 || FEndPointIndex >= FPanelItem->GetEndPoints()->GetCount()) return nullptr;
  return FPanelItem->GetEndPoints()->GetItem(FEndPointIndex);
}

// ===========================================================================
// Panel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJsPlumbPanelItem, "IWZQJsPlumb") {
  using T = TIWZQJsPlumbPanelItem;
  ZQPublishRegion(c);
  c.Prop("JsPlumb", &T::GetJsPlumb, &T::SetJsPlumb);
  c.Prop("EndPoints", &T::GetEndPoints, &T::SetEndPoints).Stored(&T::HasEndPoints);
  c.Prop("Draggable", &T::GetDraggable, &T::SetDraggable).Default(false);
  // Has no setter: the value is worked out from the panel's place among the diagram's children.
  c.Prop("PanelIndex", [](T* o) { return o->GetPanelIndex(); });
}

TIWZQJsPlumbPanelItem::TIWZQJsPlumbPanelItem(rtl::TComponent* AOwner) : TIWZQJQCustomRegion(AOwner) {
  SetClip(false);
  // The border object of the widget's class: the frame is its stored default.
  RenewBorderOptions();
  // Width and style are set on the object that RenewBorderOptions has just installed; set any
  // earlier, they would go to the object it replaces.
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsDouble);
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJsPlumbPanelItem::CreateBorderOptions() {
  return std::make_unique<TIWZQFramedBorderOptions>();
}

TIWZQJsPlumbPanelItem::~TIWZQJsPlumbPanelItem() {
  // The connections are left alone while the diagram is itself being destroyed, since its list
  // then goes as a whole.
  if (TIWZQCustomJsPlumb* d = FJsPlumb) {
    // A connection to an endpoint that no longer exists would be drawn to
    // nowhere: the connections naming this panel's endpoints go with it.
    if (!d->IsDestroying() && FEndPoints && d->HasJsPlumbConnections())
      for (int i = 0; i < FEndPoints->GetCount(); ++i)
        d->GetJsPlumbConnections()->RemoveConnectionsOf(FEndPoints->GetItem(i));
    // Cleared before the endpoints are freed. Their destructors ask this panel for its diagram,
    // and by now the connections have been dealt with.
    FJsPlumb = nullptr;
    d->RemoveFreeNotification(this);
  }
  if (TIWZQJsPlumbEndPoints* list = FEndPoints) {
    // The field is nulled before Free, so code that runs meanwhile cannot reach a half-destroyed
    // list through the panel.
    FEndPoints = nullptr;
    list->Free();
  }
}

TIWZQJsPlumbEndPoints* TIWZQJsPlumbPanelItem::GetEndPoints() {
  // Created on first use. Code that merely looks tests FEndPoints or HasEndPoints first, so a
  // panel without endpoints does not gain an empty list.
  if (!FEndPoints) FEndPoints = rtl::Create<TIWZQJsPlumbEndPoints>(this, std::string("EndPoints"));
  return FEndPoints;
}

void TIWZQJsPlumbPanelItem::SetJsPlumb(TIWZQCustomJsPlumb* AValue) {
  if (AValue == FJsPlumb) return;
  if (TIWZQCustomJsPlumb* old = FJsPlumb) {
    // The panel leaves the old diagram: no longer among its children.
    FJsPlumb = nullptr;
    old->RemoveFreeNotification(this);
    // A panel that has already been moved to another parent keeps it; it is detached just when the
    // old diagram still holds it.
    if (GetParent() == old && !IsDestroying()) SetParent(nullptr);
  }
  FJsPlumb = AValue;
  // During loading the pointer is stored and nothing else happens, because the diagram may not
  // have been read completely. Loaded joins the panel to it afterwards.
  if (!AValue || IsLoading()) return;
  InternalSetPanels();
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
}

void TIWZQJsPlumbPanelItem::InternalSetPanels() {
  if (!FJsPlumb) return;
  // FreeNotification makes the diagram's destruction arrive in Notification, where the pointer is
  // cleared. Running this method again is harmless to the parent, as AddPanel does nothing for a
  // panel that is already a child.
  FJsPlumb->FreeNotification(this);
  FJsPlumb->AddPanel(this);
}

void TIWZQJsPlumbPanelItem::Loaded() {
  // By this time the whole form has been read, so the diagram and its connection ids are present
  // whatever the order of the components in the file.
  TIWZQJQCustomRegion::Loaded();
  InternalSetPanels();
  // Connections read from the form file name this panel's endpoints by id.
  if (!FJsPlumb || !FEndPoints || !FJsPlumb->HasJsPlumbConnections()) return;
  for (int i = 0; i < FEndPoints->GetCount(); ++i)
    FJsPlumb->GetJsPlumbConnections()->AttachEndPoint(FEndPoints->GetItem(i));
}

void TIWZQJsPlumbPanelItem::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQCustomRegion::Notification(AComponent, AOperation);
  // Without this, the panel's destructor would later call into a diagram that no longer exists.
  if (AOperation == rtl::opRemove && AComponent && AComponent == FJsPlumb) FJsPlumb = nullptr;
}

int TIWZQJsPlumbPanelItem::GetPanelIndex() { return FJsPlumb ? FJsPlumb->GetPanelIndex(this) : -1; }

void TIWZQJsPlumbPanelItem::ClearConnections() {
  if (!FJsPlumb || !FEndPoints || !FJsPlumb->HasJsPlumbConnections()) return;
  // False keeps the connections in the list; just their end pointers are cleared.
  for (int i = 0; i < FEndPoints->GetCount(); ++i)
    FJsPlumb->GetJsPlumbConnections()->ClearConnectionsByEndPoint(FEndPoints->GetItem(i), false);
}

IIWZQJSPlumbDesign* TIWZQJsPlumbPanelItem::GetPanelContainer() { return FJsPlumb; }

iw::TIWHTMLTagPtr TIWZQJsPlumbPanelItem::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomRegion::RenderHTML(AContext);
  if (!tag) return tag;
  // This class is what the draggable call in WriteWidgetScript selects, so a panel rendered
  // without it cannot be moved.
  if (FDraggable && FJsPlumb) {
    std::string cls = tag->GetParam("class");
    ZQAddCssClass(FJsPlumb->GetDraggablePanelClass(), cls);
    tag->AddStringParam("class", cls);
  }
  TIWZQJsPlumbEndPoint* ep = FEndPoints ? FEndPoints->EPWithStateMachineConnector() : nullptr;
  if (ep && !ep->GetEndPointOptions()->GetConnector()->ConnectorStateMachineOptions()->GetEndPointControl()) {
    iw::TIWHTMLTag* handle = tag->AddTag("div");
    // The filter that WriteEndpoint writes looks for this very class, so the suffix must be the
    // same in both places. For an endpoint "P_0" it is "P_0_sm_ep".
    handle->AddStringParam("class", ep->GetUniqueID() + "_sm_ep");
    handle->AddStringParam("style",
                           "position: absolute; right: 5px; width: 16px; height: 16px; background-color: orange; "
                           "cursor: pointer; top: 5px; z-index: " + std::to_string(GetZIndex() + 1000));
  }
  return tag;
}

// ===========================================================================
// Diagram
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQCustomJsPlumb, "IWZQJsPlumb") {}

// Adds published properties; the behaviour sits in TIWZQCustomJsPlumb.
RTL_DEFINE_CLASS(TIWZQJsPlumb, "IWZQJsPlumb") {
  using T = TIWZQJsPlumb;
  c.Prop("JsPlumbGlobalOptions", &T::GetJsPlumbGlobalOptions, &T::SetJsPlumbGlobalOptions)
      .Stored(&T::HasJsPlumbGlobalOptions);
  c.Prop("JsPlumbConnections", &T::GetJsPlumbConnections, &T::SetJsPlumbConnections)
      .Stored(&T::HasJsPlumbConnections);
  c.Prop("JSPlumbEvents", &T::GetJSPlumbEvents, &T::SetJSPlumbEvents).Stored(&T::HasJSPlumbEvents);
}

TIWZQCustomJsPlumb::TIWZQCustomJsPlumb(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 500, 500);
}

void TIWZQCustomJsPlumb::AfterConstruction() {
  TIWZQJQContainer::AfterConstruction();
  // Creating the events object here means that OnConnection and OnConnectionDetached exist even if
  // the application handles neither, and the posted connection list depends on them.
  GetJSPlumbEvents();
}

TIWZQCustomJsPlumb::~TIWZQCustomJsPlumb() {
  // The connections go first: the panels' endpoints that go later find none.
  if (TIWZQJsPlumbConnections* list = FConnections) {
    // Cleared before Free, so that nothing running in between finds a list that is being taken
    // down.
    FConnections = nullptr;
    list->Free();
  }
  FEvents.Free();
  FGlobal.Free();
}

const rtl::TClassInfo* TIWZQCustomJsPlumb::GetPanelClass() { return TIWZQJsPlumbPanelItem::StaticClass(); }

std::string TIWZQCustomJsPlumb::GetPanelUniqueName() {
  return ZQUniqueComponentName(GetOwner(), GetJQHTMLName() + "Item");
}

TIWZQJsPlumbConnections* TIWZQCustomJsPlumb::GetJsPlumbConnections() {
  // Calling this creates the list, so code that just wants to look asks HasJsPlumbConnections or
  // tests the field.
  if (!FConnections) FConnections = rtl::Create<TIWZQJsPlumbConnections>(this, std::string("JsPlumbConnections"));
  return FConnections;
}

TIWZQJsPlumbPanelItem* TIWZQCustomJsPlumb::AddNewPanel() {
  // The new panel is owned by the diagram's owner, not by the diagram, which becomes its parent
  // through SetJsPlumb below. The checked cast raises if GetPanelClass names a class that is no
  // panel.
  auto* panel = rtl::As<TIWZQJsPlumbPanelItem>(GetPanelClass()->CreateComponent(GetOwner()));
  panel->SetName(GetPanelUniqueName());
  panel->SetJsPlumb(this);
  if (IsDesigning()) UpdateWebBrowser(0);
  return panel;
}

void TIWZQCustomJsPlumb::AddPanel(TIWZQJsPlumbPanelItem* APanel) {
  // The test keeps a panel from being given the same parent again when it is joined a second time.
  if (APanel && APanel->GetParent() != this) APanel->SetParent(this);
}

void TIWZQCustomJsPlumb::DeletePanel(TIWZQJsPlumbPanelItem* APanel) {
  if (APanel) APanel->Free();
}

void TIWZQCustomJsPlumb::DelPanel(TIWZQJsPlumbPanelItem* APanel) {
  // Unlike DeletePanel, this does nothing while the diagram is being destroyed.
  if (APanel && !IsDestroying()) APanel->Free();
}

int TIWZQCustomJsPlumb::GetPanelCount() {
  // At run time every child control counts, in the designer just the panels. GetPanel and
  // GetPanelIndex follow the same rule; the three must change together, or loops up to this count
  // would ask for wrong panels.
  if (!IsDesigning()) return GetControlCount();
  int n = 0;
  for (int i = 0; i < GetControlCount(); ++i)
    if (dynamic_cast<TIWZQJsPlumbPanelItem*>(GetControls(i))) ++n;
  return n;
}

TIWZQJsPlumbPanelItem* TIWZQCustomJsPlumb::GetPanel(int AIndex) {
  if (!IsDesigning()) {
    vcl::TControl* c = GetControls(AIndex);
    auto* panel = dynamic_cast<TIWZQJsPlumbPanelItem*>(c);
    // Raises instead of skipping the child, because skipping would put the index out of step with
    // GetPanelCount.
    if (c && !panel) throw rtl::EInvalidCast("Invalid class typecast");
    return panel;
  }
  int n = 0;
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* panel = dynamic_cast<TIWZQJsPlumbPanelItem*>(GetControls(i))) {
      // The index counts panels, not children: with the children panel, label, panel, index 1
      // gives the last one.
      if (n == AIndex) return panel;
      ++n;
    }
  return nullptr;
}

int TIWZQCustomJsPlumb::GetPanelIndex(TIWZQJsPlumbPanelItem* APanel) {
  int n = 0;
  for (int i = 0; i < GetControlCount(); ++i) {
    vcl::TControl* c = GetControls(i);
    if (c == APanel) return n;
    // Counts what stands before the panel, by the rule of GetPanelCount. The result is -1 when the
    // panel is not a child of this diagram.
    if (!IsDesigning() || dynamic_cast<TIWZQJsPlumbPanelItem*>(c)) ++n;
  }
  return -1;
}

TIWZQJsPlumbPanelItem* TIWZQCustomJsPlumb::GetPanelByName(const std::string& AName) {
  // Tests each child by its class in either mode, so children that are no panels are passed over
  // here and never raise.
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* panel = dynamic_cast<TIWZQJsPlumbPanelItem*>(GetControls(i)); panel && panel->GetJQHTMLName() == AName)
      return panel;
  return nullptr;
}

void TIWZQCustomJsPlumb::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

bool TIWZQCustomJsPlumb::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) {
  AAsk = false;
  if (dynamic_cast<TIWZQJsPlumbPanelItem*>(AControl)) return true;
  AMessage = "Only JsPlumb panels are accepted inside JsPlumb!";
  return false;
}

// --- rendering and posted state ------------------------------------------------------------

void TIWZQCustomJsPlumb::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jsplumb/jquery.jsPlumb.js" : "jsplumb/jquery.jsPlumb.min.js");
  // Added after the library, so the library is already loaded when the extension runs.
  AList->Add("jsplumb/jquery.jsplumb.extend.js");
}

iw::TIWHTMLTagPtr TIWZQCustomJsPlumb::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // Lifts what jsPlumb draws above the panels: a diagram with z-index 5 gives 1005. The selectors
  // are plain class names, so the rule applies to the whole page and not just to this diagram.
  ZQAddStyle(AContext, "._jsPlumb_endpoint, ._jsPlumb_connector, ._jsPlumb_overlay { z-index: " +
                           std::to_string(GetZIndex() + 1000) + ";}");
  return tag;
}

void TIWZQCustomJsPlumb::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Listing the input's name here is what links the posted text to SetValueByName below.
  AList->Add(GetConnectionsInputName());
}

void TIWZQCustomJsPlumb::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (AName != GetConnectionsInputName()) return;
  FillConnections(TSuperObject::ParseString(AValue, true));
}

namespace {
/// The endpoint one end of a posted connection names; null when it names none.
TIWZQJsPlumbEndPoint* PostedEnd(TIWZQCustomJsPlumb* ADiagram, const ISuperObject& AEnd) {
  if (!SOIsObject(AEnd)) return nullptr;
  const std::string panelName = AEnd->GetS("panelItem");
  const std::string uuid = AEnd->GetS("endpointUuid");
  // Both names are needed: the first finds the panel, and the second is looked up among that
  // panel's endpoints alone. An unknown panel or id gives null as well, and FillConnections then
  // leaves that connection out.
  if (panelName.empty() || uuid.empty()) return nullptr;
  TIWZQJsPlumbPanelItem* panel = ADiagram->GetPanelByName(panelName);
  return panel ? panel->GetEndPoints()->GetItemByUniqueID(uuid) : nullptr;
}
}  // namespace

void TIWZQCustomJsPlumb::FillConnections(const ISuperObject& AValue) {
  // An input the browser never wrote (or wrote wrong) keeps the server's list.
  if (!AValue || !AValue->AsArray()) return;
  TIWZQJsPlumbConnections* list = GetJsPlumbConnections();
  // The posted list replaces the old one, so an empty array removes every connection. ConnectTo
  // makes new objects, which means that ids, overlays and events set on the earlier connections do
  // not carry over.
  list->Clear();
  TSuperArray* items = AValue->AsArray();
  for (int i = 0; i < items->Length(); ++i) {
    ISuperObject item = items->GetO(i);
    if (!SOIsObject(item)) continue;
    TIWZQJsPlumbEndPoint* source = PostedEnd(this, item->GetO("source"));
    // The target is looked up after the source has been found, since a connection needs both ends.
    TIWZQJsPlumbEndPoint* target = source ? PostedEnd(this, item->GetO("target")) : nullptr;
    if (source && target) source->ConnectTo(target);
  }
}

ISuperObject TIWZQCustomJsPlumb::GetGlobalOptionsForEndPoint(bool AIsSource) {
  ISuperObject o(new TSuperObject(stObject));
  TIWZQJsPlumbGlobalOptions* g = GetJsPlumbGlobalOptions();
  // Maps the diagram's four pairs to the member names of a single endpoint. AIsSource picks the
  // same side, source or target, from each pair.
  const std::pair<const char*, TIWZQJsPlumbPair*> sides[] = {{"anchor", g->GetAnchors()},
                                                              {"endpoint", g->GetEndpoints()},
                                                              {"paintStyle", g->GetEndpointStyles()},
                                                              {"hoverPaintStyle", g->GetEndpointHoverStyles()}};
  for (const auto& [name, pair] : sides) {
    // A side never set writes what a new one would, without being made.
    ISuperObject v = pair->SideValue(AIsSource);
    // There are three outcomes: no value is written as null, an empty {} is left out, and anything
    // else is written as it is.
    if (!v)
      o->PutO(name, JsonNull());
    else if (!SOIsEmptyObject(v))
      o->PutO(name, v);
  }
  return o;
}

std::string TIWZQCustomJsPlumb::jsAddEndpoint(TIWZQJsPlumbPanelItem* APanel, TIWZQJsPlumbEndPoint* AEndPoint,
                                              const ISuperObject& ADefaults) {
  // Gives as text exactly the lines that WriteEndpoint adds to the page's script.
  TIWZQJScript lines;
  WriteEndpoint(lines, APanel, AEndPoint, ADefaults);
  return lines.GetText();
}

void TIWZQCustomJsPlumb::WriteEndpoint(TIWZQJScript& lines, TIWZQJsPlumbPanelItem* APanel,
                                       TIWZQJsPlumbEndPoint* AEndPoint, const ISuperObject& ADefaults) {
  if (!APanel || !AEndPoint) return;
  ISuperObject o = AEndPoint->GetEndPointOptions()->GetJSon();
  // An endpoint that does not use the global settings gets null here, which keeps the third
  // argument of the call in place.
  const std::string defaults = JSonLiteral(ADefaults ? ADefaults : JsonNull());
  const std::string uid = AEndPoint->GetUniqueID();
  // The options are captured by reference and turned into text at the moment of the call, so
  // changes to them below must come before the call that should show them.
  auto call = [&](const char* AMethod) {
    lines.Add(TZQScriptWriter("var ")
                  .Code(AEndPoint->GetEndPointInst())
                  .Code(" = ")
                  .Code(GetJQInstance())
                  .Code(".")
                  .Code(AMethod)
                  .Code("(")
                  .Str(APanel->GetJQHTMLName())
                  .Code(",")
                  .Code(JSonLiteral(o))
                  .Code(",")
                  .Code(defaults)
                  .Code(");")
                  .Take());
  };
  if (AEndPoint->GetIsExternal()) {
    vcl::TControl* control = AEndPoint->GetControl();
    // Names the part of the panel where a connection may be started: the assigned control by its
    // id, or else the handle drawn by the panel's RenderHTML, by its class.
    const std::string filter = control ? "#" + ZQGetCtrlHTMLName(control) : "." + uid + "_sm_ep";
    // The two roles do not exclude each other. An endpoint with both gets two calls that assign
    // the same variable, the second replacing the value of the first, and the filter put in for
    // the source is still in the options of the target call.
    if (AEndPoint->GetIsSource()) {
      o->PutS("filter", filter);
      // makeSource already states the role, so the flag is taken out before the options are
      // written.
      o->Delete("isSource");
      call("makeSource");
    }
    if (AEndPoint->GetIsTarget()) {
      o->Delete("isTarget");
      call("makeTarget");
    }
  } else {
    o->PutS("filter", "#" + uid + "_sm_ep");
    call("addEndpoint");
  }
  // Comes last because the bind calls use the variable declared above.
  AEndPoint->GetEvents()->JSAttachEvents(&lines);
}

std::string TIWZQCustomJsPlumb::jsConnect(TIWZQJsPlumbConnection* AConnection) {
  TIWZQJScript lines;
  WriteConnection(lines, AConnection);
  return lines.GetText();
}

void TIWZQCustomJsPlumb::WriteConnection(TIWZQJScript& lines, TIWZQJsPlumbConnection* AConnection) {
  // The check covers the events too: a connection that is not valid declares no variable they
  // could bind to.
  if (!AConnection || !AConnection->GetIsValid()) return;
  ISuperObject literal = AConnection->GetJSon();
  if (GivesValue(literal))
    lines.Add(TZQScriptWriter("var ")
                  .Code(AConnection->GetConnJSInstance())
                  .Code(" = ")
                  .Code(GetJQInstance())
                  .Code(".connect(")
                  .Code(literal->AsJSon(false, true, true))
                  .Code(");")
                  .Take());
  // Follows the connect line, which declares the variable that the events are bound to.
  AConnection->GetEvents()->JSAttachEvents(&lines);
}

void TIWZQCustomJsPlumb::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // The script is written as a whole or not at all. GetRenderScript passes null to get it; a list
  // of changed members yields nothing.
  if (AChanged) return;
  const std::string inst = GetJQInstance();
  TIWZQJScript& s = *AScript;
  TZQWidgetOps ops(AScript);
  // Declared in front of the jQuery function and assigned inside it, so script outside that
  // function can reach the instance once it has run.
  ops.Splice("var " + inst + ";");
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  ops.Splice(inst + " = jsPlumb.getInstance(" + JSonLiteral(GetJsPlumbGlobalOptions()->GetJSon()) + ");");
  bool draggable = false;
  // The search stops at the first draggable panel, because one call with the class selector covers
  // them all.
  for (int i = 0; i < GetPanelCount() && !draggable; ++i)
    if (TIWZQJsPlumbPanelItem* p = GetPanel(i)) draggable = p->GetDraggable();
  if (draggable)
    ops.Splice(TZQScriptWriter(inst).Code(".draggable( $(").Str("." + GetDraggablePanelClass()).Code(") );").Take());
  // jsPlumb holds back its drawing inside this function and draws once at the end, instead of
  // after each endpoint and connection.
  ops.Splice(inst + ".doWhileSuspended(function() {");
  // Bound ahead of the endpoints and connections, so the handlers are in place when the first
  // connection is made.
  GetJSPlumbEvents()->EventAttachmentScript(&s);
  for (int i = 0; i < GetPanelCount(); ++i) {
    TIWZQJsPlumbPanelItem* p = GetPanel(i);
    // HasEndPoints is asked first because GetEndPoints would create an empty list.
    if (!p || !p->HasEndPoints()) continue;
    for (int k = 0; k < p->GetEndPoints()->GetCount(); ++k) {
      TIWZQJsPlumbEndPoint* ep = p->GetEndPoints()->GetItem(k);
      // A source endpoint takes the source side of the global pairs, any other the target side.
      // One that is both counts as a source.
      WriteEndpoint(s, p, ep,
                    ep->GetUseGlobalSettings() ? GetGlobalOptionsForEndPoint(ep->GetIsSource()) : ISuperObject());
    }
  }
  // Written after the endpoints of all panels, since a connection may join two panels and names
  // its ends by id. The field is tested directly so that no list is created here.
  if (FConnections)
    for (int i = 0; i < FConnections->GetCount(); ++i) WriteConnection(s, FConnections->GetItem(i));
  // Closes doWhileSuspended; the line after it closes the jQuery function. Both have to match the
  // lines opened above.
  ops.Raw("});");
  ops.Raw("});");
}

std::string TIWZQCustomJsPlumb::GetRenderScript() {
  std::string inherited = TIWZQJQContainer::GetRenderScript();
  // In the designer the container's script is returned alone, without the diagram's own lines.
  if (IsDesigning()) return inherited;
  // The lines as the script list writes them (a blank after each outside
  // debug mode), after the container's script and a line break.
  TIWZQJScript s;
  WriteWidgetScript(&s, nullptr);
  // With no script from the container there is nothing to separate, so no line break is put in
  // front.
  if (inherited.empty()) return s.GetText();
  TIWZQJScript parts;
  parts.Add(inherited);
  parts.Add(s.GetText());
  return ZQLinesText(TZQBreaks::Between, parts);
}

void TIWZQCustomJsPlumb::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJsPlumbGlobalOptions()->ResetProps();
  GetJSPlumbEvents()->ResetProps();
  // The connections go before the endpoints they point to, so the endpoints cleared below have no
  // connection left to be taken out of.
  if (FConnections) FConnections->Clear();
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* p = dynamic_cast<TIWZQJsPlumbPanelItem*>(GetControls(i))) {
      // The panels themselves stay; they lose their endpoints and the draggable flag. A panel that
      // never had a list does not get one here.
      if (p->FEndPoints) p->FEndPoints->Clear();
      p->SetDraggable(false);
    }
}

// ===========================================================================
// Unit registration: form files name the panel class.
// ===========================================================================

namespace {
// The constructor runs during static initialisation and registers the class by name; the
// destructor takes the registration back at shutdown. The one object below exists for these two
// effects.
struct TJsPlumbUnit {
  TJsPlumbUnit() { rtl::RegisterClass(TIWZQJsPlumbPanelItem::StaticClass()); }
  ~TJsPlumbUnit() { rtl::UnRegisterClass(TIWZQJsPlumbPanelItem::StaticClass()); }
} gJsPlumbUnit;
}  // namespace

}  // namespace zq
