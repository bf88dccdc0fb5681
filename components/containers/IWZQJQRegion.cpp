/*
 * Renders a container region together with its border visibility, rounded corners, gradient and
 * splitter. RenderHTML takes the base container's tag, adds the background or gradient and the
 * class, then a grip if the region is a splitter aligned to an edge, and adjusts the borders last.
 * The grip's outcome comes back through a hidden input of the page into SetValue, which resizes
 * the region and realigns its parent. A changed background picture is only marked at first;
 * WriteWidgetScript sends it later. The picture, gradient and appearance objects are made on first
 * request, so code that must not create them tests the pointers instead of calling the getters.
 */
#include "components/containers/IWZQJQRegion.h"

#include <utility>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// ===========================================================================
// TZQJQAppearanceSettings
// ===========================================================================

RTL_DEFINE_CLASS(TZQJQAppearanceSettings, "IWZQJQRegion") {
  // A predicate rather than a Default decides whether this set is stored.
  c.Prop("BorderVisibilty", &TZQJQAppearanceSettings::GetBorderVisibilty,
         &TZQJQAppearanceSettings::SetBorderVisibilty)
      .Stored(&TZQJQAppearanceSettings::IsBorderVisibiltyStored);
  c.Prop("Corners", &TZQJQAppearanceSettings::GetCorners, &TZQJQAppearanceSettings::SetCorners).Default(true);
}

// Copies both fields directly; a null source or one of another class fails the cast and is left to
// the inherited Assign.
void TZQJQAppearanceSettings::Assign(rtl::TPersistent* ASource) {
  auto* o = dynamic_cast<TZQJQAppearanceSettings*>(ASource);
  if (!o) return inherited::Assign(ASource);
  FBorderVisibilty = o->FBorderVisibilty;
  FCorners = o->FCorners;
}

bool TZQJQAppearanceSettings::AllBordersVisible() const {
  return FBorderVisibilty == TZQJQAppearanceBordersSet{jqasbTop, jqasbLeft, jqasbRight, jqasbBottom};
}

// Works on what the tag already carries, so it has to run after the class and style were written.
// With all four sides visible the style stays untouched; with just top and left in the set,
// border-right and border-bottom become 0px.
void TZQJQAppearanceSettings::ApplyOptions(iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  if (FCorners) {
    std::string css = ATag->GetParam("class");
    if (css.find("ui-corner-all") == std::string::npos) {
      ZQAddCssClass("ui-corner-all", css);
      ATag->AddStringParam("class", css);
    }
  }
  if (AllBordersVisible()) return;
  // The existing style is parsed and written back as a whole, so the declarations already on the
  // tag are kept beside the new ones.
  iw::TCssDeclarationList style(ATag->GetParam("style"));
  static const std::pair<TZQJQAppearanceBorders, const char*> kBorders[] = {
      {jqasbTop, "border-top"}, {jqasbLeft, "border-left"}, {jqasbRight, "border-right"}, {jqasbBottom, "border-bottom"}};
  for (const auto& [border, name] : kBorders)
    if (!FBorderVisibilty.Contains(border)) style.Set(name, "0px");
  ATag->AddStringParam("style", style.Text());
}

// ===========================================================================
// TIWZQLinearGradient
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQLinearGradient, "IWZQJQRegion") {
  c.Prop("Enabled", &TIWZQLinearGradient::GetEnabled, &TIWZQLinearGradient::SetEnabled).Default(false);
  c.Prop("Orientation", &TIWZQLinearGradient::GetOrientation, &TIWZQLinearGradient::SetOrientation)
      .Default(gotoBottom);
  c.Prop("StartColor", &TIWZQLinearGradient::GetStartColor, &TIWZQLinearGradient::SetStartColor)
      .Default(vcl::clNone);
  c.Prop("EndColor", &TIWZQLinearGradient::GetEndColor, &TIWZQLinearGradient::SetEndColor).Default(vcl::clNone);
}

void TIWZQLinearGradient::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQLinearGradient*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// Gives one CSS declaration without a closing semicolon, which the caller adds. A null application
// or a browser matched by none of the tests gives an empty string, and no gradient is drawn.
std::string TIWZQLinearGradient::GetStyleAttr(const iw::TIWApplication* AApplication) const {
  if (!AApplication) return {};
  const iw::TBrowser* browser = &AApplication->GetBrowser();
  // Indexed by the orientation's numeric value, so the order must follow the enumeration. The
  // prefixed gradient syntax names the side where the start colour lies, hence "top" for a
  // gradient that runs to the bottom.
  static const char* const kStartSide[] = {"top", "left", "bottom", "right"};
  const std::string start = iw::IWColorToRGBString(FStartColor);
  const std::string end = iw::IWColorToRGBString(FEndColor);
  auto linear = [&](const char* APrefix) {
    return std::string("background:") + APrefix + "linear-gradient(" + kStartSide[FOrientation] + "," + start + "," +
           end + ")";
  };
  // Tested before the general IE case, so that IE10 gets the gradient syntax and not the filter.
  if (BrowserIsIE10(browser)) return linear("-ms-");
  if (BrowserIsIE(browser)) {
    // In this filter 1 runs the colours horizontally and 0 vertically.
    const int type = FOrientation == gotoRight || FOrientation == gotoLeft ? 1 : 0;
    return "filter:progid:DXImageTransform.Microsoft.gradient(GradientType=" + std::to_string(type) +
           ",startColorstr='" + start + "', endColorstr='" + end + "')";
  }
  if (BrowserIsFirefox(browser)) return linear("-moz-");
  if (BrowserIsChrome(browser) || BrowserIsSafari(browser)) return linear("-webkit-");
  return {};
}

// ===========================================================================
// TIWZQRegionBorderOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQRegionBorderOptions, "IWZQJQRegion") {
  // The region's constructor sets the style and the numeric width to these same defaults; keep the
  // two places in step.
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("Color").Default(vcl::clNone);
  c.Redeclare("NumericWidth").Default(0);
  c.Redeclare("Style").Default(iw::cbsNone);
}

// ===========================================================================
// TIWZQJQCustomRegion
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRegion, "IWZQJQRegion") {}

namespace {
// An aligned region has one free side that a grip can move; alNone and alClient answer false, and
// SplitterActive relies on that.
bool EdgeAligned(vcl::TAlign AAlign) {
  return AAlign == vcl::alTop || AAlign == vcl::alBottom || AAlign == vcl::alLeft || AAlign == vcl::alRight;
}
}  // namespace

TIWZQJQCustomRegion::TIWZQJQCustomRegion(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
  // Called in this constructor's body because a virtual call made while the base is being
  // constructed cannot reach this class's CreateBorderOptions. The options are fetched and changed
  // after it, so the settings land on the renewed object.
  RenewBorderOptions();
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetStyle(iw::cbsNone);
  b->SetNumericWidth(0);
  SetClip(false);
  TIWZQJQContainer::SetCss(ZQRegionDefaultCss);
  SetZIndex(0);
  // Both switches start set; RenderHTML asks for bit 2 when it decides whether the inline border
  // attributes stay.
  SetFlag(1, true);
  SetFlag(2, true);
}

// The helpers were given this region as their owner, so they go here, while the region's other
// members and its base still exist.
TIWZQJQCustomRegion::~TIWZQJQCustomRegion() {
  FLinearGradient.reset();
  FBackground.reset();
  FAppearance.reset();
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomRegion::CreateBorderOptions() {
  return std::make_unique<TIWZQRegionBorderOptions>();
}

void TIWZQJQCustomRegion::SetFlag(int ABit, bool AValue) {
  FRegionFlags = static_cast<rtl::Byte>(BitSet(FRegionFlags, static_cast<std::uint8_t>(ABit), AValue));
}

// A single hidden side overrules the flag: if the bottom border is off, the answer is false for
// either bit. The pointer is tested directly so that the question does not create the settings.
bool TIWZQJQCustomRegion::GetZQRenderIWBorders(int ABit) const {
  if (FAppearance && !FAppearance->AllBordersVisible()) return false;
  return GetFlag(ABit);
}

// Creates the picture on first use. AddHTMLStyle draws the gradient only while no picture object
// exists, so the rendering code there reads FBackground itself.
TIWZQPicture* TIWZQJQCustomRegion::GetBackground() {
  if (!FBackground) FBackground = std::make_unique<TIWZQPicture>(this, "Background");
  return FBackground.get();
}
void TIWZQJQCustomRegion::SetBackground(TIWZQPicture* AValue) { GetBackground()->Assign(AValue); }

TIWZQLinearGradient* TIWZQJQCustomRegion::GetLinearGradient() {
  if (!FLinearGradient) FLinearGradient = std::make_unique<TIWZQLinearGradient>(this);
  return FLinearGradient.get();
}
void TIWZQJQCustomRegion::SetLinearGradient(TIWZQLinearGradient* AValue) { GetLinearGradient()->Assign(AValue); }

// RenderHTML goes through this getter, so a region has its settings object from its first
// rendering on.
TZQJQAppearanceSettings* TIWZQJQCustomRegion::GetZQAppearanceSettings() {
  if (!FAppearance) FAppearance = std::make_unique<TZQJQAppearanceSettings>(this);
  return FAppearance.get();
}
void TIWZQJQCustomRegion::SetZQAppearanceSettings(TZQJQAppearanceSettings* AValue) {
  GetZQAppearanceSettings()->Assign(AValue);
}

// ---------------------------------------------------------------------------
// Css
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomRegion::GetCss() const {
  // While the component is being written, a cleared class is given out as "@", which SetCss turns
  // back into an empty one on reading. Without the marker a cleared class could not be told from
  // an unset one, and the constructor's default class would remain.
  const std::string& css = TIWZQJQContainer::GetCss();
  if (css.empty() && GetComponentState().Contains(rtl::csWriting)) return "@";
  return css;
}

// Outside reading, "@" has no special meaning and is stored like any other class.
void TIWZQJQCustomRegion::SetCss(const std::string& AValue) {
  if (AValue == "@" && GetComponentState().Contains(rtl::csReading)) return TIWZQJQContainer::SetCss("");
  TIWZQJQContainer::SetCss(AValue);
}

// ---------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------

void TIWZQJQCustomRegion::AddHTMLStyle(iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  // The picture may be null here: the pointer is passed without creating one.
  RenderStyleToTag(ATag, FBackground.get(), FBackgroundType);
  if (!FBackground && FLinearGradient && FLinearGradient->GetEnabled()) {
    iw::TIWApplication* app = GetWebApplication();
    // A region that knows no application of its own falls back to the current thread's, since the
    // gradient's syntax depends on the browser.
    if (!app) app = iw::gGetWebApplicationThreadVar();
    std::string style = ATag->GetParam("style");
    // Separates the declarations: "left:0px" gets a semicolon before the gradient is appended,
    // while an empty style or one already closed is left alone.
    auto close = [&style] {
      if (!style.empty() && style.back() != ';') style += ';';
    };
    close();
    style += FLinearGradient->GetStyleAttr(app);
    close();
    if (!style.empty()) ATag->AddStringParam("style", style);
  }
  const std::string css = TIWZQJQContainer::GetCss();
  if (!css.empty()) ATag->AddStringParam("class", css);
}

iw::TIWHTMLTagPtr TIWZQJQCustomRegion::RenderHTML(iw::TIWCompContext& AContext) {
  // The order matters: AddHTMLStyle writes the class and style that ApplyOptions later reads and
  // extends. A null tag from the base is passed on untouched.
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (!tag) return tag;
  AddHTMLStyle(tag.get());
  if (const std::string tab = ZQTabIndexAttr(this); !tab.empty()) tag->AddStringParam("tabindex", tab);
  if (SplitterActive()) RenderSplitter(*tag, AContext);
  // Inline border attributes would win over those of a CSS class, so they are taken off when the
  // inline borders are not wanted.
  if (!GetZQRenderIWBorders(2)) {
    RemoveIWCssAttr(tag.get(), "border-width");
    RemoveIWCssAttr(tag.get(), "border-style");
  }
  GetZQAppearanceSettings()->ApplyOptions(tag.get());
  return tag;
}

std::string TIWZQJQCustomRegion::RenderCSSClass(iw::TIWCompContext& AContext) {
  // AddHTMLStyle puts the region's own class on the tag itself, so it is cut from the base's
  // result here and what remains are the other marks.
  return ZQClassMarksWithoutCss(TIWZQJQContainer::RenderCSSClass(AContext), TIWZQJQContainer::GetCss());
}

// With the class "my-box marked" and the css "my-box" the result is "marked"; the trim removes the
// blank left in front. If the css is empty or does not lead the string, the class comes back
// unchanged.
std::string ZQClassMarksWithoutCss(std::string AClass, const std::string& ACss) {
  if (!ACss.empty() && AClass.compare(0, ACss.size(), ACss) == 0) AClass = rtl::Trim(AClass.substr(ACss.size()));
  return AClass;
}

void TIWZQJQCustomRegion::RenderSplitter(iw::TIWHTMLTag& ATag, iw::TIWCompContext& AContext) {
  // The grip stays above the region's children.
  int zIndex = 11000;
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* child = dynamic_cast<iw::TIWBaseControl*>(GetControls(i)); child && child->GetZIndex() > zIndex)
      zIndex = child->GetZIndex() + 1;
  const vcl::TAlign align = GetAlign();
  // The grip sits on the free side, opposite the aligned edge. SplitterActive was checked by the
  // caller, so the last case stands for alRight.
  const char* side = align == vcl::alTop ? "bottom" : align == vcl::alBottom ? "top" : align == vcl::alLeft ? "right"
                                                                                                            : "left";
  const bool vertical = align == vcl::alTop || align == vcl::alBottom;
  // The controls sit inside the page's submit form, so the region renders no
  // form nor input of its own: its position and size go into the page's
  // hidden input.
  const std::string value = vertical ? std::to_string(GetTop()) + "," + std::to_string(GetHeight())
                                     : std::to_string(GetLeft()) + "," + std::to_string(GetWidth());
  iw::TIWPageContext40* page = AContext.GetPageContext();
  // The position comes first and the size second, and SetValue reads them in that order: a region
  // aligned left at 0 with a width of 200 gives "0,200". The "_data" name must match
  // GetInputControlNames and SetValueByName.
  if (page) page->AddHiddenField(GetHTMLName() + "_data", value);
  iw::TIWApplication* app = AContext.GetWebApplication();
  // Where borders add to the size, two 3px borders around a 0px box already make 6px; IE is given
  // the 6px outright.
  const std::string thickness = app && BrowserIsIE(&app->GetBrowser()) ? "6px" : "0px";
  std::string style = "z-index:" + std::to_string(zIndex);
  const std::string sideBorders =
      "border-top: none; border-bottom: none;border-left: 3px groove; border-right: 3px groove; POSITION: absolute; "
      "overflow: hidden; cursor: w-resize;z-index:10000;";
  switch (align) {
    case vcl::alTop:
      style += ";bottom:0px; WIDTH: 100%; height:" + thickness +
               ";border-top: 3px groove; border-bottom: 3px groove;  POSITION: absolute; overflow: hidden;cursor: "
               "n-resize;";
      break;
    case vcl::alBottom:
      style += ";top:0px; WIDTH: 100%; height:" + thickness +
               ";border-top: 3px outset; border-bottom: 3px outset;  POSITION: absolute; overflow: hidden;cursor: "
               "n-resize;";
      break;
    case vcl::alLeft:
      style += ";right:0px; top: 0px; height: 100%; width:" + thickness + ";" + sideBorders;
      break;
    default:
      style += ";left:0px; top:0px; height: 100%; width:" + thickness + ";" + sideBorders;
      break;
  }
  iw::TIWHTMLTag* grip = ATag.AddTag("div");
  grip->AddStringParam("id", GetHTMLName() + "_grip");
  // The side reaches the browser's handler as a string, 'bottom' for a region aligned to the top.
  grip->AddStringParam("onmousedown", std::string("return GripMouseDown(event,'") + side + "')");
  grip->AddStringParam("style", style);
  if (page) page->AddScriptFile(iw::IWScriptURL("IWSplitter.js"));
}

void TIWZQJQCustomRegion::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  // Other pictures may report here too; the base has dealt with them, and only the background's
  // change is marked and queued.
  if (!FBackground || Sender != FBackground.get()) return;
  FBackgroundChanged = true;
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomRegion::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Without a list of changes the mark is dropped and nothing is written.
  if (!AChanged) FBackgroundChanged = false;
  // The exchange clears the mark as it is read, so one change is sent once, however often the
  // script is written afterwards.
  if (!std::exchange(FBackgroundChanged, false) || !FBackground) return;
  // The address is a CSS string inside the script's string literal: neither
  // a quote nor a parenthesis of it ends either.
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Css("background", TZQValue::Str(rtl::CSSUrl(FBackground->GetSrc())));
}

// Shares AddHTMLStyle with RenderHTML, so the background, gradient and class look alike at design
// time; the grip and the border adjustments are not added here.
iw::TIWHTMLTagPtr TIWZQJQCustomRegion::GetDesignTag() {
  iw::TIWHTMLTagPtr tag = IIWZQJSContainerDsn::GetDesignTag();
  AddHTMLStyle(tag.get());
  return tag;
}

// ---------------------------------------------------------------------------
// The splitter's input
// ---------------------------------------------------------------------------

bool TIWZQJQCustomRegion::SplitterActive() const { return GetSplitter() && EdgeAligned(GetAlign()); }

// Announces the hidden input under the same condition as it is rendered, so a region without an
// active splitter claims no posted value.
void TIWZQJQCustomRegion::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  if (SplitterActive()) AList->Add(GetHTMLName() + "_data");
}

// The base sees every name first; the comparison ignores case.
void TIWZQJQCustomRegion::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, GetHTMLName() + "_data")) SetValue(AValue);
}

// Takes the pair posted by the grip. The splitter is checked again here, so a value arriving for a
// region without one changes nothing, and an empty value is ignored.
void TIWZQJQCustomRegion::SetValue(const std::string& AValue) {
  if (!SplitterActive() || AValue.empty()) return;
  const std::size_t comma = AValue.find(',');
  const std::string first = comma == std::string::npos ? AValue : AValue.substr(0, comma);
  const std::string second = comma == std::string::npos ? std::string() : AValue.substr(comma + 1);
  // Both parts are converted before anything changes: a bad value leaves the
  // region as it was.
  const int a = rtl::StrToInt(first);
  // Without a comma the second part is empty, and its conversion raises before any bound is
  // touched.
  const int b = rtl::StrToInt(second);
  // A region aligned top or left keeps its origin and takes just the new size. At the bottom or
  // right the free side is the near one, so the origin moves too: "300,120" at the bottom sets the
  // height to 120 and the top to 300.
  switch (GetAlign()) {
    case vcl::alTop:
      SetHeight(b);
      break;
    case vcl::alBottom:
      SetHeight(b);
      SetTop(a);
      break;
    case vcl::alLeft:
      SetWidth(b);
      break;
    default:
      SetLeft(a);
      SetWidth(b);
      break;
  }
  // The siblings are laid out again before the event, so the handler sees the finished layout.
  if (auto* parent = dynamic_cast<iw::TIWContainer*>(GetParent())) parent->Realign();
  if (FOnSplit) FOnSplit(this);
}

// ===========================================================================
// TIWZQJQRegion
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRegion, "IWZQJQRegion") { ZQPublishRegion(c); }

}  // namespace zq
