/*
 * Drives the jQuery UI accordion from the server: keeps the panes in order, writes their markup
 * and start script, and takes the opened position back from the browser. A pane is a child region
 * that points to its accordion and carries its own index; the accordion finds its panes by walking
 * its child controls and remembers the open one. Two numberings run side by side, the index over
 * the panes and the position among the visible ones, and the browser works with the second.
 * Setters and posted values both end in SetActiveTab, which also brings the active option up to
 * date. Caption and enabled changes are collected in a change set that a callback script empties
 * and a full render discards.
 */
#include "components/containers/IWZQJQAccordion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The overflow of a pane body by its scroll style.
const char* PaneOverflow(iw::TIWScrollStyle AStyle) {
  // There is no default branch: a value outside the listed styles falls through to the empty text
  // below, so the body then gets its padding and no overflow rule.
  switch (AStyle) {
    case iw::ssNone:
      return "overflow:hidden;";
    case iw::ssAuto:
      return "overflow:auto;";
    case iw::ssScroll:
      return "overflow:scroll;";
    case iw::ssVertical:
      return "overflow-x:hidden;overflow-y:scroll;";
    case iw::ssHorizontal:
      return "overflow-x:scroll;overflow-y:hidden;";
  }
  return "";
}

/// The pane class is known to form files while the unit is loaded; nested
/// loads register it once.
int gPaneRegistrations = 0;

// Counts constructions, so the class is registered when the count leaves 0 and unregistered when
// it returns there. The counter has a constant initial value and is therefore ready before the
// object below is constructed.
struct TPaneRegistration {
  TPaneRegistration() {
    if (gPaneRegistrations++ == 0) rtl::RegisterClass(TIWZQJQAccordionTab::StaticClass());
  }
  ~TPaneRegistration() {
    if (--gPaneRegistrations == 0) rtl::UnRegisterClass(TIWZQJQAccordionTab::StaticClass());
  }
};
// Its constructor runs when the unit is loaded and its destructor when it goes; nothing else
// refers to it.
const TPaneRegistration gPaneRegistration;

/// The browser-visible rows of a pane's header: its caption (text, as the
/// render writes it) and its disabled look.
enum TPaneRow { prCaption, prEnabled };

TZQPart PaneLink(TIWZQJQAccordionTab* APane) {
  return TZQPart::Of(TZQScriptWriter().Str("a").Code(",").Code(TZQPart::Id(APane->GetHTMLName() + "_TAB").Code()).Take());
}

// The heading inside the outer div that RenderHTML gives the id "<name>_TAB". The disabled classes
// belong on this element, because a full render puts them there too.
TZQPart PaneHeader(TIWZQJQAccordionTab* APane) {
  return TZQPart::Within(APane->GetHTMLName() + "_TAB", "h3:first-child");
}

// Describes how a changed pane property reaches the browser: where it applies, over which channel
// and with which value. WriteWidgetScript picks a row by the number that PaneChanged recorded.
const TZQRow<TIWZQJQAccordionTab>* PaneRows() {
  // Made on first use: the disabled look's classes are globals of another unit.
  static const std::string disabled = IWZQJQDisabledEventsCss + " " + IWZQJQDisabledCss;
  // The order must follow TPaneRow, since the enum value is used as the index. The second row
  // keeps the bare character pointer of the string above, which is static so that the pointer
  // stays valid. Its value is negated: the classes are switched on when the pane is not enabled.
  static const TZQRow<TIWZQJQAccordionTab> rows[] = {
      {"Caption", TZQChannel::Method, "text", &PaneLink,
       [](TIWZQJQAccordionTab* p) { return TZQValue::Str(p->GetCaption()); }},
      {"Enabled", TZQChannel::Class, disabled.c_str(), &PaneHeader,
       [](TIWZQJQAccordionTab* p) { return TZQValue::Bool(!p->GetEnabled()); }},
  };
  return rows;
}

}  // namespace

// ===========================================================================
// TIWZQJQAccordionIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAccordionIcons, "IWZQJQAccordion") { ZQ_OPTION_PUBLISH(c, ZQ_ACCORDION_ICONS); }

void TIWZQJQAccordionIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_ACCORDION_ICONS);
}

// ===========================================================================
// TIWZQJQAccordionOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAccordionOptions, "IWZQJQAccordion") { ZQ_OPTION_PUBLISH(c, ZQ_ACCORDION_OPTIONS); }

void TIWZQJQAccordionOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_ACCORDION_OPTIONS);
}

// Callers test the result for null, as an options object may stand outside an accordion.
TIWZQJQCustomAccordion* TIWZQJQAccordionOptions::Accordion() const { return OwnerOf<TIWZQJQCustomAccordion>(); }

// The value is stored first because SetChildBounds reads it back through FillsHeight.
// SetChildBounds moves the panes to 0,0, so the open one is placed again afterwards.
void TIWZQJQAccordionOptions::SetAccordionHeight(bool AValue) {
  if (AValue == GetAccordionHeight()) return;
  SetBooleanValue(aoAccordionHeight, AValue);
  if (TIWZQJQCustomAccordion* a = Accordion()) {
    a->SetChildBounds();
    if (TIWZQJQAccordionTab* open = a->GetActiveTab()) open->Activate();
  }
}

// Switching on closes the open pane and disables the widget's own handling, since the click
// handler of MultiToggleHandler opens and closes panes instead. GetEnabled of the accordion reads
// the same disabled option and so returns false from then on. Switching off returns early and
// leaves the collapsible and disabled options as they are.
void TIWZQJQAccordionOptions::SetMultiToggle(bool AValue) {
  if (AValue == GetMultiToggle()) return;
  SetBooleanValue(aoMultiToggle, AValue);
  if (!AValue) return;
  if (TIWZQJQCustomAccordion* a = Accordion()) a->SetActiveTabIndex(-1);
  SetCollapsible(true);
  SetDisabled(true);
}

// Returns true only when it has written the member itself, which happens for the disabled
// animation alone; the widget then gets a plain false.
bool TIWZQJQAccordionOptions::AnimatedValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQAccordionOptions*>(AOptions)->GetAnimated() != jqaeDisable) return false;
  AJson->PutB("animated", false);
  return true;
}

// Writes false for the icons only if an icons object is stored and empty. With no stored object,
// or with one that names icons, it writes nothing and returns false.
bool TIWZQJQAccordionOptions::IconsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQAccordionOptions*>(AOptions);
  if (!o->IsObjStored(aoIcons) || !o->GetIcons()->IsEmpty()) return false;
  AJson->PutB("icons", false);
  return true;
}

// Gives the script for the start of a change, in one of two forms. If only the open pane is
// rendered, the old content fades out over 500 ms while ChangeFixedScript submits the new
// position. If every pane is rendered, the position goes into the hidden input instead, and
// SetValueByName picks it up on the server. Without an accordion or at design time the script is
// empty.
std::string TIWZQJQAccordionOptions::ChangeStartFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQAccordionOptions*>(AOptions);
  TIWZQJQCustomAccordion* a = o->Accordion();
  if (!a || o->IsDesigning()) return {};
  if (!o->GetRenderAllTabs())
    return TZQWidgetOps::Text([](TZQWidgetOps& ops) { ops.At(TZQPart::Of("this")).Method("fadeOut", {TZQValue::Int(500)}); });
  // The accordion's compatibility layer gives ui.options.active the
  // position of the pane being opened (false while collapsing). It is
  // stored first, so that the server's call posts it.
  ABefore = true;
  // The same name is listed by GetInputControlNames and compared in SetValueByName, so the three
  // must agree for the position to arrive.
  const std::string data = a->DataInputName();
  return "if (ui) { " + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
           ops.StoreInput(TZQPart::Select("input[name=\"" + data + "\"]", '\''), data,
                          TZQValue::Code("ui.options.active"));
         }) +
         " }";
}

// Covers the case that the start script leaves open: with RenderAllTabs off the position is
// submitted and reaches the server through Submit. With it on the result is empty, because the
// input already carries the value.
std::string TIWZQJQAccordionOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQAccordionOptions*>(AOptions);
  TIWZQJQCustomAccordion* a = o->Accordion();
  if (!a || o->IsDesigning() || o->GetRenderAllTabs()) return {};
  // Every change posts its visible position: the opened pane's controls
  // render only with the page that comes back. A collapse posts false,
  // which the server passes over.
  return ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    // The local holds the block open, so the two lines after it land between the braces; the
    // closing brace follows when the local goes out of scope.
    auto posted = ops.Block("  if (ui) {", "  }");
    ops.Raw("   var uiactive = ui.options.active;");
    ops.Splice(TZQScriptWriter("    SubmitClickConfirm(").Str(a->GetJQHTMLName()).Code(",uiactive,true,\"\");").Take());
  });
}

// Takes a position among the visible panes, not a tab index. A negative one becomes false, the
// widget's word for no open pane: -1 gives false, 2 gives 2.
std::string TIWZQJQAccordionOptions::jsActivate(int AIndex) {
  return jsCall("activate", {AIndex < 0 ? TZQValue::Bool(false) : TZQValue::Int(AIndex)});
}

void TIWZQJQAccordionOptions::Activate(int AIndex) { Send(jsActivate(AIndex)); }

// Opens or closes the whole set at once by swapping the icon class on each header and sliding the
// element after it. Expanding removes the header icon and adds the selected one; collapsing does
// the reverse. Panes already in the wanted state stay as they are, since removing an absent class
// or adding a present one changes nothing. The script is empty unless multi-toggle is on.
std::string TIWZQJQAccordionOptions::jsMultiToggleTabs(bool AExpand) {
  TIWZQJQCustomAccordion* a = Accordion();
  if (!GetMultiToggle() || !a) return {};
  TIWZQJQAccordionIcons* icons = GetIcons();
  const std::string& from = AExpand ? icons->GetHeader() : icons->GetHeaderSelected();
  const std::string& to = AExpand ? icons->GetHeaderSelected() : icons->GetHeader();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // Must come first, because both statements after it use the script variable it declares.
    ops.Splice("var headers = " + TZQPart::Within(a->GetJQHTMLName(), "h3.ui-accordion-header").Code() + ";");
    ops.At(TZQPart::Of(TZQScriptWriter().Str("span.ui-icon").Code(", headers").Take())).RemoveClass(from).AddClass(to);
    ops.At(TZQPart::Expr("headers.next()")).Method(AExpand ? "slideDown" : "slideUp");
  });
}

void TIWZQJQAccordionOptions::MultiToggleTabs(bool AExpand) { ZQSendStatements(this, jsMultiToggleTabs(AExpand)); }

// Fires a click on the pane's header so that the handler bound by MultiToggleHandler does the
// work. It therefore toggles: an open pane closes. The index is a tab index as in GetTab, not a
// visible position, and an unknown or negative one gives an empty script.
std::string TIWZQJQAccordionOptions::jsMultiToggleTab(int AIndex) {
  TIWZQJQCustomAccordion* a = Accordion();
  if (!GetMultiToggle() || !a || AIndex < 0) return {};
  TIWZQJQAccordionTab* tab = a->GetTab(AIndex);
  if (!tab) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Of(TZQScriptWriter().Str("h3:first").Code(",").Str("#" + tab->GetHTMLName() + "_TAB").Take()))
        .Method("trigger", {TZQValue::Str("click")});
  });
}

void TIWZQJQAccordionOptions::MultiToggleTab(int AIndex) { ZQSendStatements(this, jsMultiToggleTab(AIndex)); }

// ===========================================================================
// TIWZQJQAccordionTabContainerBorderOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAccordionTabContainerBorderOptions, "IWZQJQAccordion") {
  using T = TIWZQJQAccordionTabContainerBorderOptions;
  c.Prop("BorderWidth", &T::GetBorderWidth, &T::SetBorderWidth).Default(3);
  c.Prop("Color", &T::GetColor, &T::SetColor).Default(vcl::clNone);
  c.Prop("NumericWidth", &T::GetNumericWidth, &T::SetNumericWidth).Default(0);
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Default(0);
}

TIWZQJQAccordionTabContainerBorderOptions::TIWZQJQAccordionTabContainerBorderOptions() {
  SetNumericWidth(1);
  SetStyle(iw::cbsInset);
}

bool TIWZQJQAccordionTabContainerBorderOptions::IsStored() const {
  return GetBorderWidth() != 3 || GetColor() != vcl::clNone || GetNumericWidth() != 0 || GetStyle() != iw::cbsNone;
}

// ===========================================================================
// TIWZQJQAccordionTab
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQAccordionTab, "IWZQJQAccordion") {
  using T = TIWZQJQAccordionTab;
  c.Prop("Accordion", &T::GetAccordion, &T::SetAccordion);
  c.Prop("Css", [](T* t) { return t->GetCss(); }, [](T* t, const std::string& v) { t->SetCss(v); }).Default("");
  c.Prop("Caption", [](T* t) { return t->GetCaption(); }, [](T* t, const std::string& v) { t->SetCaption(v); })
      .Default("");
  c.Prop("Color", &T::GetColor, &T::SetColor).Default(vcl::clNone);
  // The position is not saved with the form, as SetChildBounds and, in the designer, Activate work
  // it out again.
  c.Prop("Left", [](T* t) { return t->GetLeft(); }, [](T* t, int v) { t->SetLeft(v); }).Stored(false);
  c.Prop("Top", [](T* t) { return t->GetTop(); }, [](T* t, int v) { t->SetTop(v); }).Stored(false);
  c.Prop("ClipRegion", &T::GetClip, &T::SetClip).Stored(false);
  c.Prop("TabIndex", [](T* t) { return t->GetTabIndex(); }, [](T* t, int v) { t->SetTabIndex(v); }).Stored(false);
  c.Prop("VisibleTabIndex", [](T* t) { return t->GetVisibleTabIndex(); });
  c.Prop("ImageIndex", &T::GetImageIndex, &T::SetImageIndex).Default(-1);
  c.Prop("BorderOptions", [](T* t) { return t->GetBorderOptions(); },
         [](T* t, iw::TIWContainerBorderOptions* v) { t->SetBorderOptions(v); })
      .Stored(&T::IsBorderOptionsStored);
  c.Prop("ScrollBars", &T::GetScrollBars, &T::SetScrollBars).Default(0);
  c.Prop("Enabled", [](T* t) { return t->GetEnabled(); }, [](T* t, bool v) { t->SetEnabled(v); }).Default(true);
  c.Prop("LayoutMgr", &T::GetLayoutMgr, &T::SetLayoutMgr);
}

// The style parts are switched off because RenderHTML writes the region's size and position itself
// and RenderStyle returns nothing. The border options are renewed here since a virtual call made
// during the base constructor would not reach this class's CreateBorderOptions.
TIWZQJQAccordionTab::TIWZQJQAccordionTab(rtl::TComponent* AOwner) : TIWZQCustomRegion(AOwner) {
  RenewBorderOptions();
  SetClip(false);
  SetLoadHidden(false);
  SetHeight(50);
  SetParentShowHint(true);
  iw::TIWStyleRenderOptions* r = GetStyleRenderOptions();
  r->SetRenderSize(false);
  r->SetRenderFont(false);
  r->SetRenderZIndex(false);
  r->SetRenderVisibility(false);
  r->SetRenderStatus(false);
  r->SetRenderAbsolute(false);
}

// The pointer is copied and the refresh decided before SetAccordion clears the link. The designer
// is refreshed only if the accordion itself is not being destroyed.
TIWZQJQAccordionTab::~TIWZQJQAccordionTab() {
  TIWZQJQCustomAccordion* accordion = FAccordion;
  if (!accordion) return;
  const bool refresh = accordion->IsDesigning() && !accordion->IsDestroying();
  SetAccordion(nullptr);
  if (refresh) accordion->UpdateWebBrowser(0);
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQAccordionTab::CreateBorderOptions() {
  return std::make_unique<TIWZQJQAccordionTabContainerBorderOptions>();
}

// A border object of some other class counts as stored, because only the pane's own class can tell
// whether it still has its defaults.
bool TIWZQJQAccordionTab::IsBorderOptionsStored() {
  auto* b = dynamic_cast<TIWZQJQAccordionTabContainerBorderOptions*>(GetBorderOptions());
  return !b || b->IsStored();
}

// Leaves the old accordion, then joins the new one. While a form file is read it only keeps the
// pointer, and Loaded completes the joining. Setting the same accordion again does nothing.
void TIWZQJQAccordionTab::SetAccordion(TIWZQJQCustomAccordion* AValue) {
  if (AValue == FAccordion) return;
  if (TIWZQJQCustomAccordion* old = FAccordion) {
    // Pending marks hold plain pointers to the pane, and WriteWidgetScript would turn them back
    // into panes, so they must go before the pane leaves or is freed.
    old->FChanges.Forget(this);
    old->RemoveFreeNotification(this);
    if (!old->IsDestroying()) {
      // Closes whichever pane is open, not just this one. This and Inactivate run while FAccordion
      // is still set, since Inactivate returns at once without it.
      old->SetActiveTab(nullptr);
      Inactivate();
      // Closes the gap in the numbering: when the pane with index 1 of four leaves, 2 becomes 1
      // and 3 becomes 2.
      old->ForEachPane([this](TIWZQJQAccordionTab* p) {
        if (p != this && p->FTabIndex > FTabIndex) --p->FTabIndex;
      });
      // Cleared before the parent changes, so that the old accordion's walks over its panes no
      // longer count this one.
      FAccordion = nullptr;
      // A pane that left its accordion is no longer one of its children.
      if (GetParent() == old && !IsDestroying()) SetParent(nullptr);
    }
  }
  FAccordion = AValue;
  if (!AValue || IsLoading()) return;
  SetWidth(AValue->GetClientWidth());
  // Read before Attach makes the pane a child: a pane not yet among the accordion's controls is
  // not counted, so joining three panes gives it index 3, the last place.
  FTabIndex = AValue->GetTabCount();
  Attach();
  if (AValue->FActiveTab == this) Activate();
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
}

// Asks for notice of the accordion's end, which Notification needs to clear the pointer, and makes
// the pane a child, without which ForEachPane would not find it.
void TIWZQJQAccordionTab::Attach() {
  if (!FAccordion) return;
  FAccordion->FreeNotification(this);
  if (GetParent() != FAccordion) SetParent(FAccordion);
  Inactivate();
}

// Completes what SetAccordion put off during loading. The accordion may have named this pane as
// the open one before it joined, so its visible position, and with it the active option, can be
// settled only after Attach.
void TIWZQJQAccordionTab::Loaded() {
  TIWZQCustomRegion::Loaded();
  Attach();
  if (FAccordion && FAccordion->FActiveTab == this) {
    Activate();
    FAccordion->UpdateActiveOption();
  }
}

// The accordion is going away: dropping the link here keeps the pane from using a dead pointer
// later.
void TIWZQJQAccordionTab::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQCustomRegion::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && AComponent && AComponent == FAccordion) SetAccordion(nullptr);
}

// The caption follows the name as long as it is empty or equal to the old name. Renaming "Tab1" to
// "Tab2" changes a caption "Tab1" to "Tab2", while "Prices" stays. The old name has to be read
// before the base class replaces it.
void TIWZQJQAccordionTab::SetName(const std::string& ANewName) {
  const std::string old = GetName();
  TIWZQCustomRegion::SetName(ANewName);
  if (FCaption.empty() || FCaption == old) FCaption = ANewName;
}

// The new text is stored in any case, but a change is noted only at run time and inside an
// accordion; otherwise the next render simply reads the field.
void TIWZQJQAccordionTab::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  if (!IsDesigning() && FAccordion) FAccordion->PaneChanged(this, prCaption);
}

// During loading or outside an accordion the value is only stored, and RenderHTML puts the
// disabled classes on the header when it runs.
void TIWZQJQAccordionTab::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQCustomRegion::SetEnabled(AValue);
  if (IsLoading() || !FAccordion) return;
  FAccordion->DesignTimeRefresh();
  FAccordion->PaneChanged(this, prEnabled);
}

int TIWZQJQAccordionTab::GetVisibleTabIndex() { return FAccordion ? FAccordion->GetVisibleTabIndex(this) : -1; }

// Goes through the accordion, so at run time an OnTabChanging handler can refuse it. Without an
// accordion nothing happens.
void TIWZQJQAccordionTab::Show() {
  if (FAccordion) FAccordion->SetActiveTab(this);
}

// Acts in the designer only, where it places the pane below the headers and raises it. If the
// panes fill the height, the top is TabsTop; otherwise room is left for the headers up to and
// including its own: index 2 with a TabsTop of 31 gives 3 * 31 = 93.
void TIWZQJQAccordionTab::Activate() {
  if (!FAccordion || !IsDesigning()) return;
  const bool fill = FAccordion->FillsHeight();
  const int top = fill ? FAccordion->GetTabsTop() : (GetTabIndex() + 1) * FAccordion->GetTabsTop();
  SetBounds(0, top, FAccordion->GetClientWidth(), GetClientHeight());
  BringToFront();
  Invalidate();
}

// Only lowers the pane behind its siblings in the designer; it changes neither visibility nor the
// accordion's open pane.
void TIWZQJQAccordionTab::Inactivate() {
  if (!FAccordion || !IsDesigning() || IsDestroying()) return;
  SendToBack();
  Invalidate();
}

// Swaps places with the pane that holds the wanted index and does not shift those between: moving
// the first of three to 2 gives the last one 0 and leaves the middle one at 1. Values outside the
// range are ignored, as they would break the gapless numbering. No change is noted for the
// browser, so the new order shows once RenderComponents writes the headers again.
void TIWZQJQAccordionTab::setTabOrder(int AValue) {
  if (!FAccordion) {
    FTabIndex = AValue;
    return;
  }
  if (AValue == FTabIndex || AValue < 0 || AValue >= FAccordion->GetTabCount()) return;
  if (TIWZQJQAccordionTab* other = FAccordion->GetTab(AValue)) other->FTabIndex = FTabIndex;
  FTabIndex = AValue;
}

IIWZQJQTabContainerDesign* TIWZQJQAccordionTab::GetTabContainer() { return FAccordion; }

// False only for a visible pane that is not the open one, in an accordion that renders just the
// open pane.
bool TIWZQJQAccordionTab::RendersControls() {
  return !GetVisible() || !FAccordion || FAccordion->GetJQAccordionOptions()->GetRenderAllTabs() ||
         FAccordion->FActiveTab == this;
}

// True for a closed pane whose layout is form-like. With a container context its layout manager
// decides, without one the pane's own.
bool TIWZQJQAccordionTab::HidesUnderFormLayout(iw::TIWContainerContext* AContext) {
  if (!FAccordion || FAccordion->FActiveTab == this) return false;
  // A region without a layout manager of its own lays out like a form.
  iw::TIWLayoutMgr* layout = AContext ? AContext->GetLayoutMgr() : GetLayoutMgr();
  return !layout || layout->Is<iw::TIWLayoutMgrForm>();
}

// Addresses the parent of the region's element, which is the body div that RenderHTML wraps around
// it, so the pane's header is not touched.
std::string TIWZQJQAccordionTab::ParentDisplayScript(const char* ADisplay) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetHTMLName()).Parent()).Css("display", TZQValue::Str(ADisplay));
  });
}

// A pane that is not to show its controls skips them here, and RenderHTML empties its region by
// the same rule. The hiding script is independent of that and applies to closed panes even if
// their controls were rendered.
void TIWZQJQAccordionTab::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                           iw::TIWPageContext40* APageContext) {
  if (RendersControls()) TIWZQCustomRegion::RenderComponents(AContainerContext, APageContext);
  if (APageContext && HidesUnderFormLayout(&AContainerContext))
    APageContext->AddToIWCLInitProc(ParentDisplayScript("none"));
}

// Sets the display of the same element that RenderComponents hides, but asks for a visible pane as
// well. With no container context at hand, the pane's own layout manager is tested.
void TIWZQJQAccordionTab::RenderScripts(iw::TIWCompContext& AContext) {
  if (iw::TIWPageContext40* page = AContext.GetPageContext(); page && GetVisible() && HidesUnderFormLayout(nullptr))
    page->AddToIWCLInitProc(ParentDisplayScript("block"));
  TIWZQCustomRegion::RenderScripts(AContext);
}

// Builds the nesting the widget expects: an outer div with a heading that holds the link, and a
// body div around the region. The header selector in OptionLiteral, the PaneHeader row and the
// multi-toggle scripts depend on this shape. The region keeps the pane's own HTML name as its id,
// and the outer div takes that name with "_TAB" added.
iw::TIWHTMLTagPtr TIWZQJQAccordionTab::RenderHTML(iw::TIWCompContext& AContext) {
  if (!FAccordion) return TIWZQCustomRegion::RenderHTML(AContext);
  const std::string name = GetHTMLName();
  iw::TIWHTMLTagPtr outer = iw::TIWHTMLTag::CreateTag("div");
  outer->AddStringParam("id", name + "_TAB");
  outer->AddStringParam("name", name + "_TAB");
  iw::TIWHTMLTag* header = outer->AddTag("h3");
  if (!GetEnabled()) header->AddStringParam("class", IWZQJQDisabledEventsCss + " " + IWZQJQDisabledCss);
  iw::TIWHTMLTag* link = header->AddTag("a");
  link->AddStringParam("href", "javascript:void(0)");
  link->AddText(FCaption);
  FAccordion->RenderStyleToTag(link);
  iw::TIWHTMLTag* body = outer->AddTag("div");
  body->AddStringParam("style", std::string("padding:0px;") + PaneOverflow(FScrollBars));
  iw::TIWHTMLTagPtr region = TIWZQCustomRegion::RenderHTML(AContext);
  TIWZQJQAccordionOptions* o = FAccordion->GetJQAccordionOptions();
  // With AccordionHeight on, a pane is as high as the accordion's client area, otherwise it keeps
  // its own height.
  const int height = o->GetAccordionHeight() ? FAccordion->GetClientHeight() : GetHeight();
  iw::TIWContainerBorderOptions* border = GetBorderOptions();
  // With a BorderWidth of 3 the numeric width comes off both sides: a pane 300 wide with a
  // NumericWidth of 1 gives 298. Other border widths take nothing off.
  const int width = GetWidth() - (border->GetBorderWidth() == 3 ? 2 * border->GetNumericWidth() : 0);
  // The pane's controls are placed inside its box, not inside the accordion's.
  region->AddStringParam("style", "height:" + std::to_string(height) + "px;width:" + std::to_string(width) +
                                      "px;border-style: none;border-width:0px;position:relative;");
  region->AddStringParam("name", name);
  region->AddStringParam("id", name);
  // The header and the empty region stay on the page, so a closed pane can still be clicked; its
  // contents come with the page that follows the submit.
  if (!o->GetRenderAllTabs() && FAccordion->FActiveTab != this) region->ClearContents();
  body->AddTag(std::move(region));
  return outer;
}

// Left empty on purpose of RenderHTML, which writes the complete style on the region's tag.
std::string TIWZQJQAccordionTab::RenderStyle(iw::TIWCompContext&) { return {}; }

// The designer's simpler counterpart of RenderHTML: the heading gets a numbered id and the box
// only a height. A pane without an accordion is drawn as a bare div.
iw::TIWHTMLTagPtr TIWZQJQAccordionTab::RenderDesignTag() {
  const std::string name = GetHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("div");
  if (!FAccordion) {
    result->AddStringParam("id", name);
    return result;
  }
  iw::TIWHTMLTag* header = result->AddTag("h3");
  header->AddStringParam("id", FAccordion->GetJQHTMLName() + "-" + std::to_string(GetTabIndex()));
  iw::TIWHTMLTag* link = header->AddTag("a");
  link->AddStringParam("href", "javascript:void(0)");
  link->AddText(FCaption);
  FAccordion->RenderStyleToTag(link);
  iw::TIWHTMLTag* body = result->AddTag("div");
  body->AddStringParam("style", "padding:0px;");
  iw::TIWHTMLTag* box = body->AddTag("div");
  box->AddStringParam("id", name);
  const bool fill = FAccordion->FillsHeight();
  box->AddStringParam("style", "height:" + std::to_string(fill ? GetClientHeight() : GetHeight()) + "px");
  return result;
}

// ===========================================================================
// TIWZQJQCustomAccordion
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomAccordion, "IWZQJQAccordion") {}

RTL_DEFINE_CLASS(TIWZQJQAccordion, "IWZQJQAccordion") {
  using T = TIWZQJQAccordion;
  c.Prop("Enabled", [](T* a) { return a->GetEnabled(); }, [](T* a, bool v) { a->SetEnabled(v); }).Default(true);
  c.Prop("LoadHidden", [](T* a) { return a->GetLoadHidden(); }, [](T* a, bool v) { a->SetLoadHidden(v); })
      .Default(true);
  c.Prop("ClipRegion", &T::GetClip, &T::SetClip).Default(false);
  // Not saved, since ActiveTab already names the open pane in the form file.
  c.Prop("ActiveTabIndex", [](T* a) { return a->GetActiveTabIndex(); },
         [](T* a, int v) { a->SetActiveTabIndex(v); })
      .Stored(false);
  c.Prop("ActiveTab", [](T* a) { return a->GetActiveTab(); }, [](T* a, TIWZQJQAccordionTab* v) { a->SetActiveTab(v); });
  c.Prop("JQSortableOptions", &T::GetJQSortableOptions, &T::SetJQSortableOptions)
      .Stored(&T::HasJQSortableOptions);
  c.Prop("JQAccordionOptions", &T::GetJQAccordionOptions, &T::SetJQAccordionOptions)
      .Stored(&T::HasJQAccordionOptions);
  c.Prop("OnTabChanging", &T::GetOnTabChanging, &T::SetOnTabChanging);
  c.Prop("OnTabChanged", &T::GetOnTabChanged, &T::SetOnTabChanged);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("TabsTop", &T::GetTabsTop, &T::SetTabsTop).Default(31);
}

TIWZQJQCustomAccordion::TIWZQJQCustomAccordion(rtl::TComponent* AOwner) : TIWZQJQSortableContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 300, 300);
  SetClip(false);
  SetLoadHidden(true);
  // A hidden pane renders no markup at all.
  SetRenderInvisibleControls(false);
}

TIWZQJQCustomAccordion::~TIWZQJQCustomAccordion() = default;

// Visits the panes in the order of the child controls, which need not be the order of their
// indexes. A child that is no pane, or a pane whose pointer names another accordion, is passed
// over.
template <class F>
void TIWZQJQCustomAccordion::ForEachPane(F&& AProc) {
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* t = dynamic_cast<TIWZQJQAccordionTab*>(GetControls(i)); t && t->FAccordion == this) AProc(t);
}

// The state lives in the disabled option. Without an options object the accordion counts as
// enabled, and Peek reads the option without asking for a new object.
bool TIWZQJQCustomAccordion::GetEnabled() const {
  return !HasJQAccordionOptions() || !FJQAccordionOptions.Peek()->GetDisabled();
}

void TIWZQJQCustomAccordion::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQSortableContainer::SetEnabled(AValue);
  GetJQAccordionOptions()->SetDisabled(!AValue);
}

// The enabled state travels as the widget's disabled option, so it is taken out of the properties
// the framework handles by itself.
iw::TIWAsyncCommonProperties TIWZQJQCustomAccordion::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQSortableContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomAccordion::SetTabsTop(int AValue) {
  FTabsTop = AValue;
  if (FActiveTab) FActiveTab->Activate();
}

// Searches by the pane's own index, not by its place among the controls. The first match wins, and
// the result is null if no pane has the index.
TIWZQJQAccordionTab* TIWZQJQCustomAccordion::GetTab(int AIndex) {
  TIWZQJQAccordionTab* found = nullptr;
  ForEachPane([&](TIWZQJQAccordionTab* t) {
    if (!found && t->FTabIndex == AIndex) found = t;
  });
  return found;
}

int TIWZQJQCustomAccordion::GetTabCount() {
  int n = 0;
  ForEachPane([&](TIWZQJQAccordionTab*) { ++n; });
  return n;
}

// Needs both the pointer and the parent to match: a pane that has named this accordion but is not
// yet its child gives -1.
int TIWZQJQCustomAccordion::GetTabIndex(TIWZQJQAccordionTab* ATab) {
  return ATab && ATab->FAccordion == this && ATab->GetParent() == this ? ATab->FTabIndex : -1;
}

// Notes which row of PaneRows has to be sent for which pane. WriteWidgetScript reads the pane's
// value only when it writes the script, so the latest one is sent.
void TIWZQJQCustomAccordion::PaneChanged(TIWZQJQAccordionTab* APane, int ARow) {
  ZQMarkChange(this, this, FChanges, ARow, APane);
}

// The panes by ascending index. The stable sort keeps panes with equal indexes in the order of the
// child controls.
std::vector<TIWZQJQAccordionTab*> TIWZQJQCustomAccordion::Panes() {
  std::vector<TIWZQJQAccordionTab*> panes;
  ForEachPane([&](TIWZQJQAccordionTab* t) { panes.push_back(t); });
  std::stable_sort(panes.begin(), panes.end(),
                   [](TIWZQJQAccordionTab* a, TIWZQJQAccordionTab* b) { return a->FTabIndex < b->FTabIndex; });
  return panes;
}

// Counts visible panes only, which matches the browser, as a hidden pane leaves no markup there.
// With panes A, B and C and B hidden, C has tab index 2 but visible position 1.
TIWZQJQAccordionTab* TIWZQJQCustomAccordion::GetVisibleTab(int AIndex) {
  const std::vector<TIWZQJQAccordionTab*> panes = Panes();
  return TZQSheetNumbering<TIWZQJQAccordionTab>(panes).VisibleSheet(AIndex);
}

int TIWZQJQCustomAccordion::GetVisibleTabCount() {
  const std::vector<TIWZQJQAccordionTab*> panes = Panes();
  return TZQSheetNumbering<TIWZQJQAccordionTab>(panes).VisibleCount();
}

int TIWZQJQCustomAccordion::GetVisibleTabIndex(TIWZQJQAccordionTab* ATab) {
  if (!ATab) return -1;
  const std::vector<TIWZQJQAccordionTab*> panes = Panes();
  return TZQSheetNumbering<TIWZQJQAccordionTab>(panes).VisibleIndexOf(ATab);
}

int TIWZQJQCustomAccordion::GetActiveTabIndex() { return FActiveTab ? GetTabIndex(FActiveTab) : -1; }

int TIWZQJQCustomAccordion::GetActiveVisibleTabIndex() { return GetVisibleTabIndex(FActiveTab); }

// An index outside the range closes the open pane instead of being ignored; -1 is the usual way to
// do so. The range here is that of the tab indexes, in SetActiveVisibleTabIndex that of the
// visible positions.
void TIWZQJQCustomAccordion::SetActiveTabIndex(int AIndex) {
  SetActiveTab(AIndex >= 0 && AIndex < GetTabCount() ? GetTab(AIndex) : nullptr);
}

void TIWZQJQCustomAccordion::SetActiveVisibleTabIndex(int AIndex) {
  SetActiveTab(AIndex >= 0 && AIndex < GetVisibleTabCount() ? GetVisibleTab(AIndex) : nullptr);
}

// Changes the open pane. Null closes it, and naming the pane that is already open does nothing, so
// no event fires then.
void TIWZQJQCustomAccordion::SetActiveTab(TIWZQJQAccordionTab* AValue) {
  // Only a pane of this accordion opens here. While a form file is read the
  // open pane may be named before it joins: its own Loaded settles it.
  if (AValue == FActiveTab || (AValue && AValue->FAccordion != this && !IsLoading())) return;
  // Asked before anything has changed, so a refusal leaves the old pane open. Closing with null is
  // not asked about.
  if (!IsDesigning() && AValue && !TabChanging(AValue)) return;
  HideAllTabs();
  TIWZQJQAccordionTab* previous = FActiveTab;
  // Set before OnTabChanged runs, so the handler already sees the new pane; the old one is passed
  // to it separately.
  FActiveTab = AValue;
  if (!IsLoading()) {
    if (FActiveTab) FActiveTab->Activate();
    if (IsDesigning())
      UpdateWebBrowser(0);
    else
      TabChanged(previous, AValue);
  }
  // Comes last and reads the current open pane, so it is right even if a handler of OnTabChanged
  // has switched again. It also runs while loading.
  UpdateActiveOption();
}

// An open pane that is hidden has no visible position and is treated like none: the option becomes
// false if the accordion may collapse, otherwise the first pane opens. OptionLiteral follows the
// same rule at render time.
void TIWZQJQCustomAccordion::UpdateActiveOption() {
  TIWZQJQAccordionOptions* o = GetJQAccordionOptions();
  const int visible = GetActiveVisibleTabIndex();
  if (visible >= 0)
    o->SetActive(rtl::Variant(visible));
  else if (o->GetCollapsible())
    o->SetActive(rtl::Variant(false));
  else
    o->SetActive(rtl::Variant("first child"));
}

// The name is set before the pane joins, so the caption that follows from it causes no pending
// change. The pane belongs to the accordion's owner, not to the accordion. If OnTabChanging
// refuses, the pane is still added and returned, just not opened.
TIWZQJQAccordionTab* TIWZQJQCustomAccordion::AddNewTab() {
  rtl::TComponent* owner = GetOwner();
  auto* tab = static_cast<TIWZQJQAccordionTab*>(GetTabClass()->CreateComponent(owner));
  tab->SetName(GetTabUniqueName());
  tab->SetAccordion(this);
  SetActiveTab(tab);
  return tab;
}

std::string TIWZQJQCustomAccordion::GetTabUniqueName() {
  return ZQUniqueComponentName(GetOwner(), "IWZQAccordionTab");
}

TIWZQJQAccordionTabClass TIWZQJQCustomAccordion::GetTabClass() { return TIWZQJQAccordionTab::StaticClass(); }

// Has an effect in the designer only, because Inactivate returns early at run time.
void TIWZQJQCustomAccordion::HideAllTabs() {
  ForEachPane([](TIWZQJQAccordionTab* t) { t->Inactivate(); });
}

bool TIWZQJQCustomAccordion::FillsHeight() const {
  return HasJQAccordionOptions() && FJQAccordionOptions.Peek()->GetAccordionHeight();
}

// Gives each pane the full client width and, when filling, the client height. It also moves the
// open pane to 0,0, which is why Loaded and SetAccordionHeight call Activate afterwards.
void TIWZQJQCustomAccordion::SetChildBounds() {
  const bool fill = FillsHeight();
  ForEachPane([&](TIWZQJQAccordionTab* t) {
    t->SetBounds(0, 0, GetClientWidth(), fill ? GetClientHeight() : t->GetHeight());
  });
}

// The handler receives the flag by reference and can clear it; without a handler the change is
// allowed.
bool TIWZQJQCustomAccordion::TabChanging(TIWZQJQAccordionTab* ATab) {
  bool change = true;
  if (FOnTabChanging) FOnTabChanging(this, ATab, change);
  return change;
}

void TIWZQJQCustomAccordion::TabChanged(TIWZQJQAccordionTab* APrevTab, TIWZQJQAccordionTab* ANewTab) {
  if (FOnTabChanged) FOnTabChanged(this, APrevTab, ANewTab);
}

void TIWZQJQCustomAccordion::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

void TIWZQJQCustomAccordion::Loaded() {
  TIWZQJQSortableContainer::Loaded();
  SetChildBounds();
  if (FActiveTab) FActiveTab->Activate();
}

// At run time the panes are resized along with the accordion; in the designer only the open pane
// is placed again.
void TIWZQJQCustomAccordion::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQSortableContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  if (!IsDesigning())
    SetChildBounds();
  else if (FActiveTab)
    FActiveTab->Activate();
}

// ---------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomAccordion::OptionLiteral() {
  // Starts from the options' own JSON and then sets the members that must fit the markup and the
  // present state, whatever the options hold.
  TIWZQJQAccordionOptions* o = GetJQAccordionOptions();
  ISuperObject json = o->GetJSon();
  // Matches the outer div and heading of RenderHTML; a change to that nesting needs a change here.
  json->PutS("header", "> div > h3");
  // Worked out anew at render time, since the stored option can be out of date once panes were
  // hidden or reordered. If the first of three panes is hidden and the last one is open, the
  // position is 1.
  if (const int visible = GetActiveVisibleTabIndex(); visible >= 0)
    json->PutI("active", visible);
  else if (o->GetCollapsible())
    json->PutB("active", false);
  else
    json->PutS("active", "first child");
  json->PutB("autoHeight", false);
  return JSonLiteral(json);
}

std::string TIWZQJQCustomAccordion::MultiToggleHandler() {
  // Returns the statement that binds a click handler to the headers, or an empty text with
  // multi-toggle off.
  TIWZQJQAccordionOptions* o = GetJQAccordionOptions();
  if (!o->GetMultiToggle()) return {};
  TIWZQJQAccordionIcons* icons = o->GetIcons();
  // Each header opens and closes its own pane, whatever the others show.
  const std::string handler = ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    auto fn = ops.Block("function(){", "}");
    ops.Raw("var _this = $(this);");
    // Naming both classes flips each of them: an icon with the header class loses it and gains the
    // selected one, and the next click turns it back.
    ops.At(TZQPart::Of(TZQScriptWriter().Str("span.ui-icon").Code(", _this").Take()))
        .Method("toggleClass", {TZQValue::Str(icons->GetHeader() + " " + icons->GetHeaderSelected())});
    ops.Raw("_this.next().slideToggle();");
    // In a jQuery handler this stops both the default action and the bubbling of the click.
    ops.Raw("return false;");
  });
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Within(GetJQHTMLName(), "h3.ui-accordion-header")).Method("click", {TZQValue::Code(handler)});
  });
}

// Serves both kinds of answer. With a list of changed members it sends those options and the noted
// pane changes; without one it starts the widget for a fresh page.
void TIWZQJQCustomAccordion::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQAccordionOptions* o = GetJQAccordionOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    ops.Options(self, o->GetWidgetName(), o, AChanged);
    const std::vector<TZQChangeSet::TMark> marks = FChanges.Take();
    if (marks.empty()) return;
    // The panes' statements run on in one line.
    ops.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& line) {
      // Each mark carries a row number and a plain pointer, cast back here to the pane it was made
      // from. SetAccordion removes the marks of a pane that leaves, which keeps these pointers
      // valid.
      for (const TZQChangeSet::TMark& m : marks)
        ZQWriteSwitchRow(line, PaneRows()[m.Row], static_cast<TIWZQJQAccordionTab*>(const_cast<void*>(m.Item)));
    }));
    return;
  }
  // The page shows every pane as it is now.
  FChanges.Clear();
  // The widget must be started before the click handler is bound, because the handler's selector
  // looks for the ui-accordion-header class that the widget itself adds.
  ops.At(self).Method(o->GetWidgetName(), {TZQValue::Code(OptionLiteral())});
  if (std::string handler = MultiToggleHandler(); !handler.empty()) ops.Splice(std::move(handler));
}

void TIWZQJQCustomAccordion::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                              iw::TIWPageContext40* APageContext) {
  // The browser's positions are the order of the headers on the page.
  std::vector<rtl::TComponent*> children = RenderableChildren();
  // Children that are not panes of this accordion get the highest value and follow the panes; the
  // stable sort keeps them in their given order.
  std::stable_sort(children.begin(), children.end(), [this](rtl::TComponent* a, rtl::TComponent* b) {
    auto* ta = dynamic_cast<TIWZQJQAccordionTab*>(a);
    auto* tb = dynamic_cast<TIWZQJQAccordionTab*>(b);
    const int ia = ta && ta->FAccordion == this ? ta->FTabIndex : INT32_MAX;
    const int ib = tb && tb->FAccordion == this ? tb->FTabIndex : INT32_MAX;
    return ia < ib;
  });
  for (rtl::TComponent* child : children) RenderChild(child, AContainerContext, APageContext);
}

std::string TIWZQJQCustomAccordion::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQSortableContainer::RenderStyle(AContext);
  // Without clipping the client height is written out explicitly.
  if (!GetClip()) style += "height:" + std::to_string(GetClientHeight()) + "px;";
  return style;
}

std::string TIWZQJQCustomAccordion::GetPluginDestroyJs() {
  return TIWZQJQSortableContainer::GetPluginDestroyJs() + GetJQAccordionOptions()->jsCall("destroy") + ";";
}

// ---------------------------------------------------------------------------
// Browser state
// ---------------------------------------------------------------------------

void TIWZQJQCustomAccordion::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQSortableContainer::GetInputControlNames(AList);
  AList->Add(DataInputName());
}

// Handles the position from the hidden input; other names are left to the base class.
void TIWZQJQCustomAccordion::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQSortableContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, DataInputName())) return;
  // The browser shows the pane already: no setter goes back...
  ApplyPostedValue([&] { SetValue(AValue); });
  // ...unless the server kept another one (OnTabChanging refused): the
  // browser goes back to the server's pane.
  const std::optional<int> posted = ZQPostedSheetIndex(AValue);
  // If pane 0 is open, the user opens 2 and the server refuses, the post says 2 while the server
  // still has 0, so 0 is activated again. With RenderAllTabs off this is not needed, as the
  // position comes through Submit and a new page follows.
  if (posted && GetJQAccordionOptions()->GetRenderAllTabs() && GetVisibleTab(*posted) &&
      *posted != GetActiveVisibleTabIndex())
    GetJQAccordionOptions()->Activate(GetActiveVisibleTabIndex());
}

// This and Submit split the work by RenderAllTabs, so a position is applied on one of the two ways
// and OnTabChanging is not asked twice for one click.
void TIWZQJQCustomAccordion::SetValue(const std::string& AValue) {
  TIWZQJQSortableContainer::SetValue(AValue);
  if (GetJQAccordionOptions()->GetRenderAllTabs()) ApplyPostedPosition(AValue);
}

void TIWZQJQCustomAccordion::Submit(const std::string& AParam) {
  TIWZQJQSortableContainer::Submit(AParam);
  if (!GetJQAccordionOptions()->GetRenderAllTabs()) ApplyPostedPosition(AParam);
}

// A text that holds no position, such as the false of a collapse, leaves the server's open pane
// unchanged. A position is looked up among the visible panes.
void TIWZQJQCustomAccordion::ApplyPostedPosition(const std::string& AValue) {
  const std::optional<int> position = ZQPostedSheetIndex(AValue);
  if (!position) return;
  TIWZQJQAccordionTab* tab = GetVisibleTab(*position);
  // A disabled pane's header takes no clicks: a post naming it is forged.
  if (tab && !tab->GetEnabled()) return;
  SetActiveTab(tab);
}

// ---------------------------------------------------------------------------
// Designer
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomAccordion::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  // Goes by index so that the designer shows the headers in tab order; an index that no pane holds
  // is skipped.
  for (int i = 0, n = GetTabCount(); i < n; ++i)
    if (TIWZQJQAccordionTab* t = GetTab(i)) tag->AddTag(t->RenderDesignTag());
  return tag;
}

// Accepts panes only. The message is filled in just for a refusal, and the designer is told not to
// ask in either case.
bool TIWZQJQCustomAccordion::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage,
                                                           bool& AAsk) {
  AAsk = false;
  if (dynamic_cast<TIWZQJQAccordionTab*>(AControl)) return true;
  AMessage = "Only Accordion Tab controls accepted inside Accordion!";
  return false;
}

}  // namespace zq
