/*
 * Renders a framed container whose caption sits in a separate header region, in one of two looks
 * chosen by a theme class. The box's constructor creates the header and links it back to the box;
 * the header then reads caption and theme from the box's options whenever it renders. A full
 * render writes the classes and the style sheet link. In a callback, AfterSetBounds marks changed
 * widths in a change set and queues the box, and WriteWidgetScript later turns the marks into css
 * calls. A width marked this way is reported as sent by script, so it has to be written there.
 */
#include "components/containers/IWZQJQGroupBox.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {
std::string StyleSheetFile() { return ZQJavascriptDebug() ? "vornik.groupbox.css" : "vornik.groupbox.min.css"; }
}  // namespace

std::string ZQGroupBoxThemeClass(TIWZQGroupBoxThemes ATheme) {
  return ATheme == zqgbtVCL ? "vcltheme" : "jqtheme";
}

// ===========================================================================
// TIWZQGroupBoxBorderOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQGroupBoxBorderOptions, "IWZQJQGroupBox") {
  // A Default only tells the form writer which value to leave out; it assigns nothing. The group
  // box's constructor sets the same style and numeric width, so a change to either belongs in both
  // places.
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("Color").Default(vcl::clNone);
  c.Redeclare("NumericWidth").Default(1);
  c.Redeclare("Style").Default(iw::cbsDouble);
}

// ===========================================================================
// TIWZQGroupBoxOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQGroupBoxOptions, "IWZQJQGroupBox") {
  c.Prop("Corners", &TIWZQGroupBoxOptions::GetCorners, &TIWZQGroupBoxOptions::SetCorners).Default(true);
  c.Prop("HeaderCaption", &TIWZQGroupBoxOptions::GetHeaderCaption, &TIWZQGroupBoxOptions::SetHeaderCaption);
  c.Prop("Theme", &TIWZQGroupBoxOptions::GetTheme, &TIWZQGroupBoxOptions::SetTheme).Default(zqgbtJQuery);
}

rtl::TPersistent* TIWZQGroupBoxOptions::GetOwner() const { return FOwner; }

// A null source or one of another class goes to the base. The values pass through the setters so
// that the header is refreshed and placed as well. FOwner is not copied: the target stays with its
// own group box.
void TIWZQGroupBoxOptions::Assign(rtl::TPersistent* ASource) {
  auto* o = dynamic_cast<TIWZQGroupBoxOptions*>(ASource);
  if (!o) return inherited::Assign(ASource);
  SetCorners(o->FCorners);
  SetHeaderCaption(o->FHeaderCaption);
  SetTheme(o->FTheme);
}

void TIWZQGroupBoxOptions::SetHeaderCaption(const std::string& AValue) {
  if (AValue == FHeaderCaption) return;
  FHeaderCaption = AValue;
  // Options made without an owner just keep the text.
  if (FOwner && FOwner->GetHeaderRegion()) FOwner->GetHeaderRegion()->DesignTimeRefresh();
}

void TIWZQGroupBoxOptions::SetTheme(TIWZQGroupBoxThemes AValue) {
  // An unchanged theme returns before the header is touched. A new header thus keeps its height of
  // 28 until the first real change makes it 14, and changing back leaves it at 14.
  if (AValue == FTheme) return;
  FTheme = AValue;
  // Both looks take the same header place: a thin bar at the top.
  if (TIWZQGroupBoxHeader* header = FOwner ? FOwner->GetHeaderRegion() : nullptr) {
    header->SetAlign(vcl::alTop);
    header->SetHeight(14);
  }
}

std::string TIWZQGroupBoxOptions::GetHeaderCSS() const {
  std::string css = "zqgroupbox-header-title";
  if (FTheme == zqgbtJQuery) css += " ui-widget-header ui-corner-top";
  return css;
}

// ===========================================================================
// TIWZQGroupBoxHeader
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQGroupBoxHeader, "IWZQJQGroupBox") {
  c.Prop("GroupBox", &TIWZQGroupBoxHeader::GetGroupBox, &TIWZQGroupBoxHeader::SetGroupBox);
  c.Prop("Css", [](TIWZQGroupBoxHeader* o) { return o->GetCss(); },
         [](TIWZQGroupBoxHeader* o, const std::string& v) { o->SetCss(v); })
      .Stored(&TIWZQGroupBoxHeader::IsHeaderCssStored);
}

TIWZQGroupBoxHeader::TIWZQGroupBoxHeader(rtl::TComponent* AOwner) : TIWZQJQCustomRegion(AOwner) {
  SetHeight(28);
  SetAlign(vcl::alTop);
  TIWZQJQCustomRegion::SetCss(" zqgroupbox-header-container ui-corner-top");
}

// Null until SetGroupBox has run, which happens after the header's construction, so callers have
// to test the result.
TIWZQGroupBoxOptions* TIWZQGroupBoxHeader::Options() const {
  return FGroupBox ? FGroupBox->GetGroupBoxOptions() : nullptr;
}

iw::TIWHTMLTagPtr TIWZQGroupBoxHeader::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  TIWZQGroupBoxOptions* options = Options();
  // The result here is the empty container tag, not null.
  if (!options || options->GetHeaderCaption().empty()) return result;
  // Set at render time to follow the box's current value: a box at 100 puts its header at 101,
  // above the frame.
  SetZIndex(FGroupBox->GetZIndex() + 1);
  const bool vcl = options->GetTheme() == zqgbtVCL;
  iw::TIWHTMLTag* div = result->AddTag("div");
  if (vcl && IsDesigning()) div->AddStringParam("style", "top:0px;");
  div->AddStringParam("class", options->GetHeaderCSS());
  iw::TIWHTMLTag* span = div->AddTag("span");
  const std::string title = GetJQHTMLName() + "_TITLE";
  span->AddStringParam("id", title);
  span->AddStringParam("name", title);
  // In this look the widget classes go on the label itself; in the jQuery UI look GetHeaderCSS
  // puts them on the surrounding div.
  if (vcl) span->AddStringParam("class", "ui-widget-header ui-corner-all");
  span->AddText(options->GetHeaderCaption());
  return result;
}

// More than a query: on true the width has been reported as sent, so the caller must write it by
// script or the browser keeps the old one.
bool TIWZQGroupBoxHeader::WidthSentByScript() {
  if (!RenderAsyncSize() || !GetStyleRenderOptions()->GetRenderSize() || !AsyncCommonPropertiesChanged({iw::acpWidth}))
    return false;
  AsyncCommonPropertiesSentByScript({iw::acpWidth});
  return true;
}

iw::TIWHTMLTagPtr TIWZQGroupBoxHeader::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  TIWZQGroupBoxOptions* options = Options();
  // The jQuery UI look stands in while no group box is linked.
  tag->AddStringParam("class", ZQGroupBoxThemeClass(options ? options->GetTheme() : zqgbtJQuery));
  ZQAddStyleSheetLink(tag.get(), TIWZQJQCustomGroupBox::DesignStyleSheetLink());
  return tag;
}

// ===========================================================================
// TIWZQJQCustomGroupBox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGroupBox, "IWZQJQGroupBox") {}

TIWZQJQCustomGroupBox::TIWZQJQCustomGroupBox(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  FHeader = rtl::Create<TIWZQGroupBoxHeader>(this);
  FHeader->SetParent(this);
  FHeader->SetGroupBox(this);
  SetZQScrollStyle(zqsbsBothVisible);
  // A virtual call from the base constructor cannot reach this class's CreateBorderOptions, so the
  // options are renewed here, before style and width are set on them.
  RenewBorderOptions();
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetStyle(iw::cbsDouble);
  b->SetNumericWidth(1);
  SetClip(false);
}

// The options hold a plain pointer to this box, so they go before its other members and its base.
TIWZQJQCustomGroupBox::~TIWZQJQCustomGroupBox() { FOptions.reset(); }

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomGroupBox::CreateBorderOptions() {
  return std::make_unique<TIWZQGroupBoxBorderOptions>();
}

// Made on the first request, rendering included, after which HasGroupBoxOptions is true. The box
// keeps ownership of the returned object.
TIWZQGroupBoxOptions* TIWZQJQCustomGroupBox::GetGroupBoxOptions() {
  if (!FOptions) FOptions = std::make_unique<TIWZQGroupBoxOptions>(this);
  return FOptions.get();
}

void TIWZQJQCustomGroupBox::NameHeader() {
  // GroupBox1 gives GroupBox1_HEADER. An unnamed box leaves the header's name alone, or several of
  // them would all ask for "_HEADER".
  if (FHeader && !GetName().empty()) FHeader->SetName(GetName() + "_HEADER");
}

void TIWZQJQCustomGroupBox::Loaded() {
  TIWZQJSContainer::Loaded();
  NameHeader();
}

void TIWZQJQCustomGroupBox::SetName(const std::string& ANewName) {
  TIWZQJSContainer::SetName(ANewName);
  // While a form is being read the renaming waits for Loaded.
  if (!GetComponentState().Contains(rtl::csLoading)) NameHeader();
}

bool TIWZQJQCustomGroupBox::SendsSize() {
  return RenderAsyncSize() && GetStyleRenderOptions()->GetRenderSize();
}

// Example: a callback widens the box from 300 to 400 and the aligned header grows with it. Both
// rows are marked, yet the box is queued once. A change of height alone marks nothing here and is
// left to the element update.
void TIWZQJQCustomGroupBox::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJSContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // The header was aligned to the new width already.
  if (!FHeader || !GetGenerateAjaxResponse(nullptr)) return;
  bool scripted = false;
  if (SendsSize() && AsyncCommonPropertiesChanged({iw::acpWidth})) {
    AsyncCommonPropertiesSentByScript({iw::acpWidth});
    FSizeChanges.Mark(nullptr, srWidth);
    scripted = true;
  }
  if (FHeader->WidthSentByScript()) {
    FSizeChanges.Mark(nullptr, srHeaderWidth);
    scripted = true;
  }
  if (scripted) ZQQueueChanges(this, this);
}

iw::TIWHTMLTagPtr TIWZQJQCustomGroupBox::RenderAsync(iw::TIWCompContext& AContext) {
  return RenderAsyncWhenChanged(AContext, SendsSize());
}

void TIWZQJQCustomGroupBox::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // No change list means a full render. Marks left over from before it would only repeat widths
  // the page already has.
  if (!AChanged) {
    // The page shows the sizes as they are now.
    FSizeChanges.Clear();
    return;
  }
  TZQWidgetOps ops(AScript);
  for (const TZQChangeSet::TMark& m : FSizeChanges.Take()) {
    TIWZQJSContainer* control = m.Row == srWidth ? static_cast<TIWZQJSContainer*>(this) : FHeader;
    // The width is read now, not when it was marked, so after several changes in one callback the
    // last one is sent.
    ops.At(TZQPart::Id(control->GetHTMLName()))
        .Method("css", {TZQValue::Str("width"), TZQValue::Str(std::to_string(control->GetHTMLWidth()) + "px")});
  }
}

std::string TIWZQJQCustomGroupBox::DesignStyleSheetLink() {
  return ZQGetLink(ZQCssUrlBase, StyleSheetFile(), true, true, true, true);
}

iw::TIWHTMLTagPtr TIWZQJQCustomGroupBox::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJSContainer::RenderHTML(AContext);
  // Comes before the test for a missing tag, so the style sheet is linked either way.
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile(), IsDesigning());
  if (!tag) return tag;
  // Inline border styles would win over the style sheet, which draws the frame through the theme
  // class.
  RemoveIWCssAttr(tag.get(), "border-width");
  RemoveIWCssAttr(tag.get(), "border-style");
  TIWZQGroupBoxOptions* options = GetGroupBoxOptions();
  std::string css = ZQGroupBoxThemeClass(options->GetTheme()) + " " + ZQRegionDefaultCss;
  if (options->GetCorners()) ZQAddCssClass("ui-corner-all", css);
  // The box's own classes go last, for example "jqtheme", the region default, "ui-corner-all",
  // then the value of Css.
  if (const std::string& own = GetCss(); !own.empty()) css += " " + own;
  tag->AddStringParam("class", css);
  // The caption lies over the frame's top edge in this look and would be cut off by a clipping
  // overflow.
  if (options->GetTheme() == zqgbtVCL) SetIWCssAttr(tag.get(), "overflow", "visible");
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomGroupBox::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  ZQAddStyleSheetLink(tag.get(), DesignStyleSheetLink());
  TIWZQGroupBoxOptions* options = GetGroupBoxOptions();
  std::string css = ZQGroupBoxThemeClass(options->GetTheme()) + " " + ZQRegionDefaultCss;
  if (options->GetCorners()) css += " ui-corner-all";
  tag->AddStringParam("class", css);
  // Both sizes are written 2 below the control's: 200 by 100 becomes "width:198px;height:98px;".
  tag->AddStringParam("style",
                      "width:" + std::to_string(GetWidth() - 2) + "px;height:" + std::to_string(GetHeight() - 2) + "px;");
  return tag;
}

// ===========================================================================
// TIWZQGroupBox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQGroupBox, "IWZQJQGroupBox") {
  c.Prop("GroupBoxOptions", &TIWZQGroupBox::GetGroupBoxOptions, &TIWZQGroupBox::SetGroupBoxOptions);
  // Has to match the SetZQScrollStyle call in the constructor: a form file omits the property at
  // this value, and loading then relies on what the constructor set.
  c.Redeclare("ZQScrollStyle").Default(static_cast<int>(zqsbsBothVisible));
}

// The header is read back from form files by its class name.
namespace {
// The static object below exists for its constructor and destructor: the class is registered
// during static initialization and unregistered at exit.
struct THeaderRegistration {
  THeaderRegistration() { rtl::RegisterClass(TIWZQGroupBoxHeader::StaticClass()); }
  ~THeaderRegistration() { rtl::UnRegisterClass(TIWZQGroupBoxHeader::StaticClass()); }
} gHeaderRegistration;
}  // namespace

}  // namespace zq
