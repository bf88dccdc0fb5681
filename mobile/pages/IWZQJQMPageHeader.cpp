/*
 * Builds the top toolbar of a jQuery Mobile page, with a title between two optional buttons, and
 * writes the script that binds or updates it. RenderParts fills the tag for both the live page and
 * the design view. A button whose display or visibility is set during a callback reports to the
 * header, which marks the change in FChanges and queues itself; WriteWidgetScript later takes the
 * marks and writes each button's current state. A first render shows the current state anyway, so
 * it drops the marks and binds the events instead.
 */
#include "mobile/pages/IWZQJQMPageHeader.h"

#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMPageHeaderButtonEvents, "IWZQJQMPageHeader") {}

// ===========================================================================
// Buttons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPageHeaderButtonOptions, "IWZQJQMPageHeader") {
  using T = TIWZQJQMPageHeaderButtonOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_PAGE_HEADER_BUTTON_OPTIONS);
  // SetID ignores writes, so this stays empty; the id used in the page comes from GetButtonID.
  c.Prop("ID", &T::GetID, &T::SetID).Index(jqmhbID).Default(std::string());
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string()).Attribute(zqpaServerOnly);
  c.Prop("Display", &T::GetDisplay, &T::SetDisplay).Default(true).Attribute(zqpaServerOnly);
  c.Prop("Visible", &T::GetVisible, &T::SetVisible).Default(true).Attribute(zqpaServerOnly);
  // The empty setter ignores assignment of a whole object; the linking options are changed through
  // the one the getter returns.
  c.Prop("JQMLinkingOptions", &T::GetJQMLinkingOptions, [](T*, TIWZQJQMLinkingOptions*) {})
      .Attribute(zqpaServerOnly);
}

TIWZQJQMPageHeaderButtonOptions::~TIWZQJQMPageHeaderButtonOptions() {
  // The pointer is raw and owned here: GetJQMLinkingOptions creates the object and nothing else in
  // this class frees it.
  if (FLinkingOptions) FLinkingOptions->Free();
}

void TIWZQJQMPageHeaderButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PAGE_HEADER_BUTTON_OPTIONS);
}

TIWZQJQMCustomPageHeader* TIWZQJQMPageHeaderButtonOptions::Header() const {
  return OwnerOf<TIWZQJQMCustomPageHeader>();
}

// A header named "HEADER1" gives "HEADER1_LeftButton" for its left button. Rendering, event
// binding and the change scripts all rely on this id; without a header it is empty.
std::string TIWZQJQMPageHeaderButtonOptions::GetButtonID() {
  TIWZQJQMCustomPageHeader* h = Header();
  return h ? h->GetJQHTMLName() + "_" + GetPropName() : std::string();
}

TIWZQJQMLinkingOptions* TIWZQJQMPageHeaderButtonOptions::GetJQMLinkingOptions() {
  // Created on first use. Call HasJQMLinkingOptions first where merely looking should not create
  // it.
  if (!FLinkingOptions) FLinkingOptions = rtl::Create<TIWZQJQMLinkingOptions>(static_cast<rtl::TPersistent*>(this));
  return FLinkingOptions;
}

// In a callback the header's answer carries the change; outside one the
// next render shows it.
void TIWZQJQMPageHeaderButtonOptions::SetDisplay(bool AValue) {
  // Setting the same value again marks nothing, so the answer carries no needless statement.
  if (AValue == FDisplay) return;
  FDisplay = AValue;
  if (TIWZQJQMCustomPageHeader* h = Header(); h && ZQIsCallBackProcessing())
    h->ButtonChanged(this, TIWZQJQMCustomPageHeader::bcDisplay);
}

void TIWZQJQMPageHeaderButtonOptions::SetVisible(bool AValue) {
  if (AValue == FVisible) return;
  FVisible = AValue;
  if (TIWZQJQMCustomPageHeader* h = Header(); h && ZQIsCallBackProcessing())
    h->ButtonChanged(this, TIWZQJQMCustomPageHeader::bcVisible);
}

std::string TIWZQJQMPageHeaderButtonOptions::jsSetDisplay() { return ZQJQMDisplayScript(TZQPart::Id(GetButtonID()).Code(), FDisplay); }

// Runs WriteVisible into a text of its own, so the standalone script and the header's answer use
// the same statement.
std::string TIWZQJQMPageHeaderButtonOptions::jsSetVisible() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteVisible(ops); });
}

void TIWZQJQMPageHeaderButtonOptions::WriteVisible(TZQWidgetOps& AOps) {
  // A button hidden this way keeps its space in the toolbar, whereas one with Display off takes up
  // none.
  AOps.At(TZQPart::Id(GetButtonID())).Css("visibility", TZQValue::Str(FVisible ? "visible" : "hidden"));
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPageHeaderOptions, "IWZQJQMPageHeader") {
  using T = TIWZQJQMPageHeaderOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_PAGE_HEADER_OPTIONS);
  c.Prop("CaptionStyle", &T::GetCaptionStyle, &T::SetCaptionStyle)
      .Stored(&T::HasCaptionStyle)
      .Attribute(zqpaServerOnly);
}

TIWZQJQMPageHeaderOptions::~TIWZQJQMPageHeaderOptions() = default;

TIWZQStyle* TIWZQJQMPageHeaderOptions::GetCaptionStyle() {
  // Created on first use, so merely reading the property leaves an empty style object behind.
  if (!FCaptionStyle) FCaptionStyle = std::make_unique<TIWZQStyle>();
  return FCaptionStyle.get();
}

void TIWZQJQMPageHeaderOptions::SetCaptionStyle(TIWZQStyle* AValue) { GetCaptionStyle()->Assign(AValue); }

// Counts entries instead of testing the pointer alone, so an empty style is neither stored nor
// rendered.
bool TIWZQJQMPageHeaderOptions::HasCaptionStyle() const { return FCaptionStyle && FCaptionStyle->GetCount() > 0; }

void TIWZQJQMPageHeaderOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // Role is empty by declaration; this value is what marks the toolbar as the page's header.
  SetRole("header");
}

void TIWZQJQMPageHeaderOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PAGE_HEADER_OPTIONS);
}

// Shared by header and footer. The search for ".ui-title" starts from the "ui" variable, so that
// variable must be declared first and titles elsewhere on the page are left alone.
void ZQJQMWriteTitle(TZQWidgetOps& AOps, IIWZQJSContainer* AToolbar, const std::string& AText) {
  ZQJQMDeclareUi(AOps, TZQPart::Element(AToolbar));
  AOps.At(TZQPart::Expr("ui").Find(".ui-title")).Method("text", {TZQValue::Str(AText)});
}

// Passes the changes to the header, whose WriteWidgetScript writes the caption.
void TIWZQJQMPageHeaderOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQMCustomPageHeader>(this, AMembers, AScript);
}

// ===========================================================================
// Header
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomPageHeader, "IWZQJQMPageHeader") {}

RTL_DEFINE_CLASS(TIWZQJQMPageHeader, "IWZQJQMPageHeader") {
  c.Prop("JQMPageHeaderOptions", &TIWZQJQMPageHeader::GetJQMPageHeaderOptions,
         &TIWZQJQMPageHeader::SetJQMPageHeaderOptions);
}

TIWZQJQMCustomPageHeader::TIWZQJQMCustomPageHeader(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), GetWidth(), 43);
  // Applies until the first live render, which sets the alignment to none.
  SetAlign(vcl::alTop);
  SetTabOrder(1);
  GetBorderOptions()->SetStyle(iw::cbsNone);
  GetBorderOptions()->SetNumericWidth(0);
  SetClip(false);
}

TIWZQJQMCustomPageHeader::~TIWZQJQMCustomPageHeader() = default;

void TIWZQJQMCustomPageHeader::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQMContainer::Notification(AComponent, AOperation);
  // Testing FOptions.Has keeps a passing notification from creating the options; without them
  // there are no links to drop.
  if (AOperation != rtl::opRemove || IsDestroying() || !FOptions.Has()) return;
  // No type test: a control that goes is told of while its destructor runs.
  for (TIWZQJQMPageHeaderButtonOptions* b :
       {FOptions.Peek()->GetLeftButton(), FOptions.Peek()->GetRightButton()})
    if (b->HasJQMLinkingOptions()) b->GetJQMLinkingOptions()->ControlDestroyed(AComponent);
}

namespace {

void RenderButton(iw::TIWHTMLTag* AHeader, TIWZQJQMPageHeaderButtonOptions* AButton, const char* AClass,
                  bool ADesign) {
  // Enable decides whether the button exists in the markup at all, unlike Display and Visible,
  // which only style it.
  if (!AButton->GetEnable()) return;
  iw::TIWHTMLTag* a = AHeader->AddTag("a");
  if (!ADesign) a->AddStringParam("id", AButton->GetButtonID());
  a->AddStringParam("class", AClass);
  // Both switches can be off at once, giving "display: none;visibility: hidden;". With both on, no
  // style attribute is written.
  std::string style;
  if (!AButton->GetDisplay()) style += "display: none;";
  if (!AButton->GetVisible()) style += "visibility: hidden;";
  if (!style.empty()) a->AddStringParam("style", style);
  a->AddText(AButton->GetCaption());
  AButton->AddHTML5(a);
  if (!ADesign && AButton->HasJQMLinkingOptions()) AButton->GetJQMLinkingOptions()->RenderLinkingOptions(a);
}

}  // namespace

// The order of the calls is the order in the markup: left button, title, right button. The
// header's own data attributes go on the outer tag.
void TIWZQJQMCustomPageHeader::RenderParts(iw::TIWHTMLTag* ATag, bool ADesign) {
  TIWZQJQMPageHeaderOptions* o = GetJQMPageHeaderOptions();
  RenderButton(ATag, o->GetLeftButton(), "ui-btn-left", ADesign);
  if (!o->GetCaption().empty()) {
    iw::TIWHTMLTag* h = ATag->AddTag("h1");
    // The CSS class is left out of the design view, but the inline caption style is shown in both.
    if (!ADesign && !o->GetCaptionCss().empty()) h->AddStringParam("class", o->GetCaptionCss());
    if (o->HasCaptionStyle()) h->AddStringParam("style", o->GetCaptionStyle()->GetRawStyle());
    h->AddText(o->GetCaption());
  } else {
    // An empty caption still leaves an element with the title class, so that ZQJQMWriteTitle has a
    // place to put a caption set in a later callback.
    ATag->AddTag("span")->AddStringParam("class", "ui-title");
  }
  RenderButton(ATag, o->GetRightButton(), "ui-btn-right", ADesign);
  o->AddHTML5(ATag);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPageHeader::RenderHTML(iw::TIWCompContext& AContext) {
  // jQuery Mobile places the header: never a position style.
  SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  if (!result) return result;
  // Removes the style the base render may have set, which would compete with jQuery Mobile's own
  // placement.
  result->RemoveParam("style");
  RenderParts(result.get(), false);
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPageHeader::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->AddStringParam("style", "height:43px;");
  RenderParts(tag.get(), true);
  return tag;
}

// The mark names only the button and the kind of change, not the value. The script reads the value
// when it is written, so after Display goes off and on again in one callback the button ends up
// shown.
void TIWZQJQMCustomPageHeader::ButtonChanged(TIWZQJQMPageHeaderButtonOptions* AButton, TButtonChange AChange) {
  FChanges.Mark(AButton, AChange);
  ZQQueueChanges(this, this);
}

void TIWZQJQMCustomPageHeader::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMPageHeaderOptions* o = GetJQMPageHeaderOptions();
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // Removing the member both tests whether the caption changed and takes it off the list as
    // handled.
    if (AChanged->Remove(o->GetClassData()->GetMember(jqmphoCaption))) ZQJQMWriteTitle(ops, this, o->GetCaption());
    for (const TZQChangeSet::TMark& m : FChanges.Take()) {
      // The cast holds because ButtonChanged is the only place that marks items, and it passes
      // nothing but button options.
      auto* b = static_cast<TIWZQJQMPageHeaderButtonOptions*>(const_cast<void*>(m.Item));
      // The row is one of two values, so the other branch is bcVisible.
      if (m.Row == bcDisplay)
        ops.Splice(b->jsSetDisplay());
      else
        b->WriteVisible(ops);
    }
    // A callback stops here: the marks are used up and the events stay bound from the first
    // render.
    return;
  }
  // The page shows every button as it is now.
  FChanges.Clear();
  // The design view has no ids on its buttons, so there is nothing to bind.
  if (IsDesigning()) return;
  // Bound by id at document ready, also for a button not rendered.
  for (TIWZQJQMPageHeaderButtonOptions* b : {o->GetLeftButton(), o->GetRightButton()})
    if (b->IsObjStored(jqmhbEvents)) b->GetEvents()->WriteBindings(ops, TZQPart::Id(b->GetButtonID()), b->GetButtonID());
}

}  // namespace zq
