/*
 * Renders a Google map through the gmap3 jQuery plugin and takes back what the user did with it. A
 * full render writes an init function and a ready handler that runs it, directly or as the
 * callback of the maps API loader; a callback render passes the change list to the option object
 * that sent it. Two posted hidden inputs bring the dragged marker's position and the map's centre
 * and zoom into the option tree. Code that merely cleans up peeks at the option tree and does
 * nothing when none has been made.
 */
#include "components/services/IWZQJQGMap3.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/ZQPostedList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

/// The items of a posted "name=value,..." text, names without regard to
/// case, numbers with "." whatever the locale.
class TPostedItems {
 public:
  explicit TPostedItems(const std::string& AValue) { FItems.AddStrings(ZQSplitPostedList(AValue, FItems)); }
  // True only when the name is present and its text parses as a number. The fixed format matters
  // because the browser writes 48.85 with a point, which a server locale with a decimal comma
  // would refuse.
  bool Float(std::string_view AName, double& AResult) const {
    static const rtl::TFormatSettings invariant = rtl::TFormatSettings::Invariant();
    std::string text;
    return Find(AName, text) && rtl::TryStrToFloat(text, AResult, invariant);
  }
  bool Int(std::string_view AName, int& AResult) const {
    std::string text;
    return Find(AName, text) && rtl::TryStrToInt(text, AResult);
  }

 private:
  // Linear search in which the first of two equal names wins. AText keeps its old value when
  // nothing matches.
  bool Find(std::string_view AName, std::string& AText) const {
    for (int i = 0; i < FItems.GetCount(); ++i)
      if (rtl::SameText(FItems.GetNames(i), AName)) {
        AText = FItems.GetValueFromIndex(i);
        return true;
      }
    return false;
  }
  rtl::TStringList FItems;
};

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQCustomGMapV3, "IWZQJQGMap3") {}

RTL_DEFINE_CLASS(TIWZQJQGMap3, "IWZQJQGMap3") {
  using T = TIWZQJQGMap3;
  c.Prop("JQGMapV3Options", &T::GetJQGMapV3Options, &T::SetJQGMapV3Options);
  c.Prop("GoogleMapsAPIUrl", &T::GetGoogleMapsAPIUrl, &T::SetGoogleMapsAPIUrl).Stored(&T::GoogleMapsAPIUrlStored);
  c.Prop("GoogleMapsExpermental", &T::GetGoogleMapsExpermental, &T::SetGoogleMapsExpermental).Default(false);
}

std::string TIWZQJQCustomGMapV3::DefaultGoogleMapsAPIUrl() {
  // Over https: a script fetched in the clear could be swapped on the way.
  return "https://maps.googleapis.com/maps/api/js?sensor=false&language=en";
}

TIWZQJQCustomGMapV3::TIWZQJQCustomGMapV3(rtl::TComponent* AOwner)
    : TIWZQJQContainer(AOwner), FGoogleMapsAPIUrl(DefaultGoogleMapsAPIUrl()) {
  SetBounds(GetLeft(), GetTop(), 200, 200);
}

TIWZQJQCustomGMapV3::~TIWZQJQCustomGMapV3() { FOptions.Free(); }

std::string TIWZQJQCustomGMapV3::CurrEventParamsJs(int AArgumentIndex, const std::string& APropPath) {
  return ZQGMap3CurrEventParamsJs(GetIDJQuery(), AArgumentIndex, APropPath);
}

// With ARemove the script reads, for an element expression G: if (typeof(G.data("gmap3")) !=
// "undefined") { G.gmap3("destroy").remove();} The removal sits inside the test, so an element
// without a live map stays in the page.
std::string TIWZQJQCustomGMapV3::jsGMap3Destroy(bool ARemove) {
  const std::string g = GetIDJQuery();
  TZQScriptWriter w("if (typeof(");
  w.Code(g).Code(".data(\"gmap3\")) != \"undefined\") { ").Code(g).Code(".gmap3(\"destroy\")");
  if (ARemove) w.Code(".remove()");
  return w.Code(";").Code("}").Break().Take();
}

void TIWZQJQCustomGMapV3::GMap3Destroy(bool ARemove) { AddJavaScriptToResponse(jsGMap3Destroy(ARemove), true, true); }

// Destroys the map but keeps its element, then empties the element that hosted the panorama, which
// lies outside the map's own element. A container control with a name wins over the selector, and
// with neither no line is added.
std::string TIWZQJQCustomGMapV3::GetPluginDestroyJs() {
  TZQScriptWriter w(TIWZQJQContainer::GetPluginDestroyJs());
  w.Code(jsGMap3Destroy(false));
  if (TIWZQJQGMap3Options* o = FOptions.Peek()) {
    TIWZQJQGMap3StreetViewPanoramaOptions* p = o->GetStreetViewPanorama()->GetOptions();
    const std::string control = p->GetContainerControl() ? ZQGetCtrlHTMLName(p->GetContainerControl()) : "";
    // The selector is the developer's text: it reaches the script as a string literal.
    const std::string id = !control.empty() ? control : p->GetContainerSelector();
    if (!id.empty()) w.Code(TZQPart::Id(id).Code()).Code(".empty();").Break();
  }
  return w.Take();
}

std::string TIWZQJQCustomGMapV3::GetRenderScript() {
  TIWZQJScript lines;
  // The null change list selects the full render below.
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQContainer::GetRenderScript() + lines.GetText();
}

void TIWZQJQCustomGMapV3::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) {
    TIWZQJSon* sender = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
    // The marker options need a cast of their own: they do not descend from TIWZQGMAP3JSon and
    // call one setter for each member instead of setOptions. A sender of another kind, or none,
    // writes nothing.
    if (auto* marker = dynamic_cast<TIWZQJQGMap3MarkerOptions*>(sender))
      marker->WriteSetters(AScript, AChanged);
    else if (auto* live = dynamic_cast<TIWZQGMAP3JSon*>(sender))
      live->WriteSetters(AScript, AChanged);
    return;
  }
  // Checked before the first line is added, so a failed render leaves the script untouched.
  if (FGoogleMapsAPIUrl.empty()) throw EIWZQJQuery("Google API Url is required!");
  // Version and callback are appended with an ampersand, so the configured address must already
  // contain a query, as the default one does.
  const std::string version = FGoogleMapsExpermental ? "&v=3.exp" : "&v=3";
  const std::string init = InitializeGMap3FuncName();
  TIWZQJQGMap3Options* o = GetJQGMapV3Options();
  TIWZQJScript& s = *AScript;
  s.Add(TZQScriptWriter("function ").Code(init).Code("() {").Take());
  s.Add(TZQScriptWriter(GetIDJQuery())
            .Code(".gmap3(")
            .Code(o->GetJSon()->AsJSon(o->JSonIdent(), o->JSonEscape(), o->JSonNameQuote()))
            .Code(");")
            .Take());
  s.Add("}");
  s.Add(TZQScriptWriter(JQueryReady(false)).Code("function(){").Take());
  // Tested in the browser when the page is ready: an API that is already there will not call back,
  // so the else branch has to run the init function itself.
  s.Add("if ((typeof google == \"undefined\") || (google == null)) {");
  // One loader per address: a second map on the page waits for the same
  // script and still gets its own init called.
  s.Add(TZQScriptWriter("ZQLoadGoogleAPI(").Str(FGoogleMapsAPIUrl + version + "&callback=" + init).Code(");").Take());
  s.Add("}else{");
  s.Add(TZQScriptWriter(init).Code("();").Take());
  s.Add("}");
  s.Add("});");
}

void TIWZQJQCustomGMapV3::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  AList->Add(debug ? "gmap3/vornik.gmap3.helper.js" : "gmap3/vornik.gmap3.helper.min.js");
  AList->Add(debug ? "gmap3/gmap3.js" : "gmap3/gmap3.min.js");
}

// These two suffixes are also spelled out in SetValueByName and in the event scripts of the option
// classes. All three places must agree or the posted values are lost.
void TIWZQJQCustomGMapV3::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetJQHTMLName() + "_MARKERPOS");
  AList->Add(GetJQHTMLName() + "_MAPCENTER");
}

void TIWZQJQCustomGMapV3::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const std::string n = GetJQHTMLName();
  if (rtl::SameText(AName, n + "_MARKERPOS")) {
    TPostedItems items(AValue);
    double lat = 0, lng = 0;
    // A marker position is taken as a pair: "lat=48.85" without a readable lng changes nothing, so
    // old and new coordinates never mix.
    if (!items.Float("lat", lat) || !items.Float("lng", lng)) return;
    TIWZQJQGMap3LatLng* pos = GetJQGMapV3Options()->GetMarker()->GetOptions()->GetPosition();
    pos->SetLatitude(lat);
    pos->SetLongitude(lng);
  } else if (rtl::SameText(AName, n + "_MAPCENTER")) {
    TPostedItems items(AValue);
    TIWZQJQGMap3MapOptions* map = GetJQGMapV3Options()->GetMap()->GetOptions();
    double v = 0;
    int zoom = 0;
    // Unlike the marker, each part of the centre stands alone: "lat=48.85,zoom=7" moves the
    // latitude and the zoom and leaves the longitude as it was.
    if (items.Float("lat", v)) map->GetCenter()->SetLatitude(v);
    if (items.Float("lng", v)) map->GetCenter()->SetLongitude(v);
    if (items.Int("zoom", zoom)) map->SetZoom(zoom);
  }
}

void TIWZQJQCustomGMapV3::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  if (TIWZQJQGMap3Options* o = FOptions.Peek()) {
    TIWZQJQGMap3StreetViewPanoramaOptions* p = o->GetStreetViewPanorama()->GetOptions();
    // The control is a plain reference kept outside the option table, so it is cleared by hand.
    // During an ajax response its setter also sends a script that empties the element of the
    // control let go.
    p->SetContainerControl(nullptr);
    p->SetContainerSelector("");
  }
}

// Counterpart of the FreeNotification call made when a control is assigned to an option. A new
// option that refers to a control needs its own comparison here, or it keeps a dangling pointer
// after the control is freed.
void TIWZQJQCustomGMapV3::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  TIWZQJQGMap3Options* o = FOptions.Peek();
  if (!o) return;
  TIWZQJQGMap3StreetViewPanoramaOptions* p = o->GetStreetViewPanorama()->GetOptions();
  if (p->GetContainerControl() == AComponent) p->SetContainerControl(nullptr);
  TIWZQJQGMap3DirectionsRenderer* r = o->GetDirectionsRendererService();
  if (r->GetContainerControl() == AComponent) r->SetContainerControl(nullptr);
  TIWZQJQGMap3InfoWindowOptions* w = o->GetInfoWindow()->GetOptions();
  if (w->GetContentControl() == AComponent) w->SetContentControl(nullptr);
}

}  // namespace zq
