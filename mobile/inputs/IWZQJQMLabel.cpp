/*
 * Renders a mobile label as a plain label element or as a link, and keeps its text current during
 * callbacks. GetHtmlTag picks the element from the label type, the free link and the as-button
 * options; for a map link it asks the map options to assemble the address. RenderHTML sets the
 * alignment aside and RenderStyle puts it back. SetText marks a change and queues the label, and
 * WriteWidgetScript later turns that mark into a jQuery text call; on a first render the same
 * method binds the events instead.
 */
#include "mobile/inputs/IWZQJQMLabel.h"

#include <array>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// The bare address, without a query: GetGoogleMapLink adds the "?" and the parameters itself.
const char* const ZQJQMDefaultMapTemplate = "https://maps.google.com/maps";

namespace {

// The target texts, then the map-type codes: one table.
const std::array<const char*, 10> kMapTexts = {"", "_blank", "_self", "_parent", "_top", "m", "k", "h", "p", "e"};

// The placeholders are not filled in: the text serves SetTemplate as something to compare with.
std::string MapPattern() {
  return std::string(ZQJQMDefaultMapTemplate) + "?q={query}+{PointMsg}&z={zoom}&t={maptype}&ll={lat},{lon}";
}

// A value of the map link: trimmed, form-coded (a blank is "+"), so that no
// "&", "#" or "=" of the text changes the query.
std::string MapValue(const std::string& AText) { return rtl::HTTPEncode(rtl::Trim(AText)); }

// A decimal comma becomes a point, because the link puts a comma between latitude and longitude: "
// 52,5 " gives "52.5". A text that is empty after trimming counts as "0".
std::string Coordinate(const std::string& AText) {
  std::string c = rtl::Trim(AText);
  for (char& ch : c)
    if (ch == ',') ch = '.';
  return c.empty() ? "0" : rtl::HTTPEncode(c);
}

}  // namespace

// ===========================================================================
// As-button options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMAsButtonOptions, "IWZQJQMLabel") {
  using T = TIWZQJQMAsButtonOptions;
  c.Prop("Apply", &T::GetApply, &T::SetApply).Default(false).Attribute(zqpaServerOnly);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string()).Attribute(zqpaServerOnly);
  // The stored test asks LinkingIfAny, since the getter would create the linking options merely by
  // being asked.
  c.Prop("JQMLinkingOptions", &T::GetJQMLinkingOptions, &T::SetJQMLinkingOptions)
      .Stored([](T* o) { return o->LinkingIfAny() != nullptr; })
      .Attribute(zqpaServerOnly);
}

TIWZQJQMAsButtonOptions::~TIWZQJQMAsButtonOptions() = default;

// Created on the first call and owned here, so the result is not null. Code that must not create
// them uses LinkingIfAny.
TIWZQJQMLinkingOptions* TIWZQJQMAsButtonOptions::GetJQMLinkingOptions() {
  if (!FLinking) FLinking = std::make_unique<TIWZQJQMLinkingOptions>(this);
  return FLinking.get();
}

// ===========================================================================
// Map options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMLabelGoogleMapParamItem, "IWZQJQMLabel") {
  using T = TIWZQJQMLabelGoogleMapParamItem;
  c.Prop("Name", &T::GetName, &T::SetName).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string());
}

// A source of another class is left to the base class; a matching one hands over name and value.
void TIWZQJQMLabelGoogleMapParamItem::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMLabelGoogleMapParamItem*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  FName = src->FName;
  FValue = src->FValue;
}

RTL_DEFINE_CLASS(TIWZQJQMLabelGoogleMapParamList, "IWZQJQMLabel") {}

RTL_DEFINE_CLASS(TIWZQJQMLabelGoogleMapOptions, "IWZQJQMLabel") {
  using T = TIWZQJQMLabelGoogleMapOptions;
  // These defaults repeat the members' initial values (zoom 1, jqmlgmMap, gmotNone); change both
  // places together.
  c.Prop("ZoomLevel", &T::GetZoomLevel, &T::SetZoomLevel).Default(1);
  c.Prop("MapType", &T::GetMapType, &T::SetMapType).Default(jqmlgmMap);
  c.Prop("Latitude", &T::GetLatitude, &T::SetLatitude).Default(std::string());
  c.Prop("Longitude", &T::GetLongitude, &T::SetLongitude).Default(std::string());
  c.Prop("PointMsg", &T::GetPointMsg, &T::SetPointMsg).Default(std::string());
  c.Prop("Template", &T::GetTemplate, &T::SetTemplate).Default(std::string(ZQJQMDefaultMapTemplate));
  c.Prop("Location", &T::GetLocation, &T::SetLocation).Default(std::string());
  c.Prop("Parameters", &T::GetParameters, &T::SetParameters).Stored([](T* o) { return o->GetParameters()->GetCount() > 0; });
  c.Prop("Target", &T::GetTarget, &T::SetTarget).Default(gmotNone);
  // Computed from the other properties at each read, so it has no setter and is not stored.
  c.Prop("GoogleMapLink", [](T* o) { return o->GetGoogleMapLink(); }).Stored(false);
}

TIWZQJQMLabelGoogleMapOptions::TIWZQJQMLabelGoogleMapOptions(rtl::TPersistent* AOwner)
    : FOwner(AOwner), FTemplate(ZQJQMDefaultMapTemplate), FParameters(this) {}

TIWZQJQMLabelGoogleMapOptions::~TIWZQJQMLabelGoogleMapOptions() = default;

// Copies the settings but not FOwner: the target stays with its own owner. The parameters go
// through the collection's own Assign.
void TIWZQJQMLabelGoogleMapOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMLabelGoogleMapOptions*>(Source);
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FZoomLevel = src->FZoomLevel;
  FMapType = src->FMapType;
  FLatitude = src->FLatitude;
  FLongitude = src->FLongitude;
  FPointMsg = src->FPointMsg;
  FTemplate = src->FTemplate;
  FLocation = src->FLocation;
  FParameters.Assign(&src->FParameters);
  FTarget = src->FTarget;
}

// The descriptive pattern already holds a "?" and a query, and the link builder would add a second
// one, so it is stored as the bare address. Other texts are kept as they are.
void TIWZQJQMLabelGoogleMapOptions::SetTemplate(const std::string& AValue) {
  FTemplate = AValue == MapPattern() ? std::string(ZQJQMDefaultMapTemplate) : AValue;
}

// The target's enum value is the index into the first five texts: gmotBlank is 1 and gives
// "_blank". The enum and the table must keep the same order.
std::string TIWZQJQMLabelGoogleMapOptions::TargetText() const { return kMapTexts[FTarget]; }

// The developer's parameters go into the list first, then q, z and t are set over them. A
// parameter named "z" with value 3 therefore keeps its place in the link but carries FZoomLevel.
std::string TIWZQJQMLabelGoogleMapOptions::GetGoogleMapLink() {
  std::vector<std::pair<std::string, std::string>> list;
  for (int i = 0; i < FParameters.GetCount(); ++i)
    list.emplace_back(rtl::HTTPEncode(FParameters.GetItem(i)->GetName()), MapValue(FParameters.GetItem(i)->GetValue()));
  // A location wins over coordinates. Without one, latitude "1,5" and longitude "2" give "1.5,+2".
  std::string query = !FLocation.empty() ? MapValue(FLocation) : Coordinate(FLatitude) + ",+" + Coordinate(FLongitude);
  // The note follows in brackets: location "Berlin" with the note "Office" gives
  // "Berlin+(Office)".
  if (!FPointMsg.empty()) query += "+(" + MapValue(FPointMsg) + ")";
  // Replaces the first entry of that name, removes it when the value is empty, or appends a new
  // one. Returning right after the erase matters, as the iterator is no longer valid then.
  auto set = [&list](const std::string& AName, const std::string& AValue) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->first != AName) continue;
      if (AValue.empty())
        list.erase(it);
      else
        it->second = AValue;
      return;
    }
    if (!AValue.empty()) list.emplace_back(AName, AValue);
  };
  set("q", query);
  set("z", std::to_string(FZoomLevel));
  set("t", kMapTexts[5 + FMapType]);
  // The map-type codes start at index 5 of the table, so jqmlgmHybrid (2) reads entry 7, "h".
  // Location "Berlin", zoom 1, the plain map and no parameters append "?q=Berlin&z=1&t=m" to the
  // template.
  std::string result = FTemplate + "?";
  for (std::size_t i = 0; i < list.size(); ++i) result += (i ? "&" : "") + list[i].first + "=" + list[i].second;
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQMLabelOptions, "IWZQJQMLabel") {
  using T = TIWZQJQMLabelOptions;
  c.Prop("GoogleMapOptions", &T::GetGoogleMapOptions, &T::SetGoogleMapOptions);
  c.Prop("LabelType", &T::GetLabelType, &T::SetLabelType).Default(jqmlStandard);
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string());
}

void TIWZQJQMLabelOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMLabelOptions*>(Source);
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FMap.Assign(&src->FMap);
  FLabelType = src->FLabelType;
  FValue = src->FValue;
}

// GetHtmlTag puts the prefix before the value: a phone label with value 123 links to "tel:123".
// The map type needs no prefix, as its whole address comes from the map options.
std::string TIWZQJQMLabelOptions::GetPrefixHRef() const {
  switch (FLabelType) {
    case jqmlPhoneNumber: return "tel:";
    case jqmlSMS: return "sms:";
    case jqmlEMail: return "mailto:";
    default: return {};
  }
}

RTL_DEFINE_CLASS(TIWZQJQMLabelEvents, "IWZQJQMLabel") {}

// ===========================================================================
// The label
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomLabel, "IWZQJQMLabel") {}

RTL_DEFINE_CLASS(TIWZQJQMLabel, "IWZQJQMLabel") {
  using T = TIWZQJQMLabel;
  c.Prop("AdditionStyle", &T::GetAdditionStyle, &T::SetAdditionStyle).Default(std::string());
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("Link", &T::GetLink, &T::SetLink).Default(std::string());
  c.Prop("LabelAsButtonOptions", &T::GetLabelAsButtonOptions, &T::SetLabelAsButtonOptions)
      .Stored(&T::HasLabelAsButtonOptions);
  c.Prop("LabelOptions", &T::GetLabelOptions, &T::SetLabelOptions);
  c.Prop("Events", &T::GetEvents, &T::SetEvents);
  c.Prop("AutoHeight", &T::GetAutoHeight, &T::SetAutoHeight).Default(true);
}

// The alignment matches the initial value of FSavedAlign; RenderHTML overwrites that field at each
// rendering.
TIWZQJQMCustomLabel::TIWZQJQMCustomLabel(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetHeight(16);
  SetClip(false);
  SetAlign(vcl::alTop);
}

TIWZQJQMCustomLabel::~TIWZQJQMCustomLabel() = default;

TIWZQJQMLabelOptions* TIWZQJQMCustomLabel::GetLabelOptions() {
  if (!FLabelOptions) FLabelOptions = std::make_unique<TIWZQJQMLabelOptions>(this);
  return FLabelOptions.get();
}

// Null while the as-button options do not exist; once they do, the linking options are created on
// demand.
TIWZQJQMLinkingOptions* TIWZQJQMCustomLabel::GetControlJQMLinkingOptions() {
  return FAsButton.Has() ? FAsButton.Peek()->GetJQMLinkingOptions() : nullptr;
}

void TIWZQJQMCustomLabel::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJSContainer::Notification(AComponent, AOperation);
  // No type test: a control that goes is told of while its destructor runs.
  if (AOperation == rtl::opRemove && !IsDestroying() && FAsButton.Has())
    if (TIWZQJQMLinkingOptions* link = FAsButton.Peek()->LinkingIfAny()) link->ControlDestroyed(AComponent);
}

namespace {

// The first render writes the text as text: so does the callback.
void WriteText(TZQWidgetOps& AOps, TIWZQJQMCustomLabel* ALabel) {
  AOps.At(TZQPart::Id(ALabel->GetJQHTMLName())).Method("text", {TZQValue::Str(ALabel->GetText())});
}

}  // namespace

std::string TIWZQJQMCustomLabel::jsSetText() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteText(ops, this); });
}

// The equality test guards only the field and the design view. In a callback an equal text is
// still queued, so it also replaces a text that a script changed in the browser.
void TIWZQJQMCustomLabel::SetText(const std::string& AValue) {
  if (AValue != FText) {
    FText = AValue;
    if (IsDesigning()) DesignTimeRefresh();
  }
  if (IsDesigning() || !GetGenerateAjaxResponse(nullptr)) return;
  // The mark lasts until WriteWidgetScript takes or clears it.
  FChanges.Mark(nullptr, 0);
  ZQQueueChanges(this, this);
}

void TIWZQJQMCustomLabel::SetAdditionStyle(const std::string& AValue) {
  if (AValue == FAdditionStyle) return;
  FAdditionStyle = AValue;
  if (IsDesigning()) DesignTimeRefresh();
}

// At run time this changes only the field: nothing is queued for a callback, and the new link
// shows when the element is rendered again.
void TIWZQJQMCustomLabel::SetLink(const std::string& AValue) {
  if (AValue == FLink) return;
  FLink = AValue;
  if (IsDesigning()) DesignTimeRefresh();
}

iw::TIWHTMLTagPtr TIWZQJQMCustomLabel::RenderHTML(iw::TIWCompContext& AContext) {
  // Kept before the alignment changes, because RenderStyle decides by this value and restores it.
  FSavedAlign = GetAlign();
  // The flow places the label unless it is placed by hand.
  if (FSavedAlign != vcl::alNone && FSavedAlign != vcl::alCustom) SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  // Without a result the alignment is put back here, so that an empty rendering does not leave the
  // label at alNone.
  if (!result) SetAlign(FSavedAlign);
  return result;
}

// Only a label that had alNone before rendering gets a position style; others return an empty one.
// With auto height the size is taken out again, so the text sets the element's size.
std::string TIWZQJQMCustomLabel::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style;
  if (FSavedAlign == vcl::alNone) {
    style = inherited::RenderStyle(AContext);
    if (FAutoHeight) style = RemoveIWSize(style);
  }
  SetAlign(FSavedAlign);
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomLabel::RenderAsync(iw::TIWCompContext& AContext) {
  return RenderAsyncWhenChanged(AContext, RenderAsyncSize());
}

// The cases are tried in order: a label type other than jqmlStandard wins over the free link and
// the button look, and a plain label remains when none applies. Peek leaves missing as-button
// options uncreated.
iw::TIWHTMLTagPtr TIWZQJQMCustomLabel::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMAsButtonOptions* asButton = FAsButton.Peek();
  const bool apply = asButton && asButton->GetApply();
  TIWZQJQMLabelOptions* o = GetLabelOptions();
  iw::TIWHTMLTagPtr element;
  if (o->GetLabelType() != jqmlStandard) {
    element = iw::TIWHTMLTag::CreateTag("a");
    TIWZQJQMLabelGoogleMapOptions* map = o->GetGoogleMapOptions();
    element->AddStringParam("href", o->GetLabelType() == jqmlGoogleMap ? map->GetGoogleMapLink()
                                                                        : o->GetPrefixHRef() + o->GetValue());
    // The target is read from the map options for phone, SMS and mail links too, not just for
    // maps.
    if (map->GetTarget() != gmotNone) element->AddStringParam("target", map->TargetText());
  } else if (!FLink.empty() || apply) {
    element = iw::TIWHTMLTag::CreateTag("a");
    element->AddStringParam("href", FLink);
    // Written whenever the as-button options exist, also when the free link chose this branch and
    // Apply is off.
    if (asButton) asButton->GetJQMLinkingOptions()->RenderLinkingOptions(element.get());
  } else {
    element = iw::TIWHTMLTag::CreateTag("label");
  }
  element->AddStringParam("ID", GetJQHTMLName());
  if (!FAdditionStyle.empty()) element->AddStringParam("style", FAdditionStyle);
  if (!GetCss().empty()) element->AddStringParam("class", GetCss());
  // An applied label is a link by now in either of the branches above, so the button role does not
  // land on a plain label.
  if (apply) element->AddStringParam("data-role", "button");
  element->AddText(FText);
  // The caption does not depend on Apply. It wraps the element in an outer label whose id has the
  // suffix "_CAPTION", so that the inner element keeps the id the scripts address.
  if (!asButton || asButton->GetCaption().empty()) return element;
  auto holder = iw::TIWHTMLTag::CreateTag("label");
  holder->AddStringParam("id", GetJQHTMLName() + "_CAPTION");
  holder->AddStringParam("for", GetJQHTMLName());
  holder->AddText(asButton->GetCaption());
  holder->AddTag(std::move(element));
  return holder;
}

// With AChanged this writes a callback's changes; without it, the script of a first render.
void TIWZQJQMCustomLabel::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  TIWZQJQMAsButtonOptions* asButton = FAsButton.Peek();
  // A change list can belong to another option object, so the setter's object is compared before
  // the button's setters are written.
  if (AChanged) {
    if (asButton && AChanged->GetSetter() && AChanged->GetSetter()->GetJSonObj() == asButton)
      ZQJQMButtonSetters(ops, asButton, AChanged);
    // Take empties the set, so one mark gives one text statement.
    if (!FChanges.Take().empty()) WriteText(ops, this);
    return;
  }
  // The page shows the text as it is now.
  FChanges.Clear();
  if (asButton && asButton->GetApply()) {
    // The button's handlers stand in for the label's own.
    for (int i : {jqmeTap, jqmeTapHold, jqmeSwipe, jqmeSwipeLeft, jqmeSwipeRight, jqmeVClick}) {
      // Only a button handler with a user script replaces the label's own; elsewhere the label's
      // handler stays.
      TIWZQJSonFunc* from = asButton->GetEvents()->GetFuncValue(i);
      if (from && from->GetHasUserScript()) GetEvents()->GetFuncValue(i)->Assign(from);
    }
  }
  // Must follow the copying above, or the label's own handlers would be bound instead.
  GetEvents()->WriteBindings(ops, TZQPart::Id(GetJQHTMLName()), GetJQHTMLName());
}

}  // namespace zq
