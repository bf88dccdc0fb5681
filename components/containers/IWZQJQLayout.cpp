/*
 * Keeps a jQuery layout plugin and a server-side container of edge and centre panes in step with
 * each other. A pane's options hold its type, size limits and start state: setting the type sets
 * the alignment, and moving the pane writes its size back into the options. A full render gathers
 * the panes' options under their compass names, merges the layout's own options and starts the
 * plugin with the result; later actions go out as single plugin calls. The browser answers through
 * a pane's "_DATA" input, whose JSON is checked field by field before it is applied. A per-thread
 * counter marks such changes as already known to the browser, so their geometry is not sent back.
 */
#include "components/containers/IWZQJQLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQFixedEnd.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The largest pane size a posted state may carry, in pixels.
constexpr int kMaxPostedPaneSize = 100000;

/// The class a layout pane's closed state carries: the page's layout engine
/// leaves such an element alone.
constexpr const char* kNoResizableCss = "IWNORESIZABLE";

// Both tables are indexed by the pane type, so their entries must keep the enum's order: top,
// bottom, left, right, center. ZQLayoutPanelName relies on the same order.
constexpr vcl::TAlign kPanelAlign[] = {vcl::alTop, vcl::alBottom, vcl::alLeft, vcl::alRight, vcl::alClient};
// Zero means the type has no default: only left and right panes start at 200 when no size is set
// yet.
constexpr int kPanelDefaultSize[] = {0, 0, 200, 200, 0};

// The inverse of kPanelAlign. Any other alignment, alNone included, becomes a top pane, so a pane
// cannot end up without a type.
TIWZQJQLayoutPanelType PanelTypeOfAlign(vcl::TAlign AAlign) {
  switch (AAlign) {
    case vcl::alBottom: return jqsptBottom;
    case vcl::alLeft: return jqsptLeft;
    case vcl::alRight: return jqsptRight;
    case vcl::alClient: return jqsptCenter;
    default: return jqsptTop;
  }
}

/// A posted pane size: a JSON number, truncated, within 1 .. the limit.
std::optional<int> PostedSize(const ISuperObject& AState, const char* AName) {
  // A missing member and one of the wrong type end alike in no value. A size posted as text, such
  // as "200", is refused rather than converted.
  ISuperObject v = AState->AsObject()->GetO(AName);
  if (!v) return std::nullopt;
  const TSuperType t = v->GetDataType();
  if (t != stInt && t != stDouble && t != stCurrency) return std::nullopt;
  const double d = v->AsDouble();
  // This must come before the cast to int, which is undefined in C++ for infinity, NaN and values
  // out of range.
  if (!std::isfinite(d)) return std::nullopt;
  // Truncating before the range check decides the edges: 0.9 becomes 0 and is refused, 100000.7
  // becomes 100000 and is accepted.
  const double size = std::trunc(d);
  if (size < 1 || size > kMaxPostedPaneSize) return std::nullopt;
  return static_cast<int>(size);
}

/// A posted pane state flag: a JSON Boolean only.
std::optional<bool> PostedFlag(const ISuperObject& AState, const char* AName) {
  ISuperObject v = AState->AsObject()->GetO(AName);
  // The number 1 or the text "true" gives no value, so the caller leaves the flag as it was.
  if (!v || v->GetDataType() != stBoolean) return std::nullopt;
  return v->AsBoolean();
}

/// Aligns the children of `AControl` again, then those of every visible
/// child container with children; a frame is looked through to its region.
void RealignTree(vcl::TWinControl* AControl) {
  if (!AControl) return;
  // The parent goes first, because its alignment sets the sizes within which the children then
  // align their own.
  AControl->Realign();
  for (int i = 0; i < AControl->GetControlCount(); ++i) {
    auto* child = dynamic_cast<vcl::TWinControl*>(AControl->GetControls(i));
    if (!child || !child->GetVisible()) continue;
    if (auto* frame = dynamic_cast<iw::TIWFrame*>(child)) {
      child = dynamic_cast<vcl::TWinControl*>(frame->FindComponent("IWFrameRegion"));
      // The region's own visibility counts as well as the frame's, and a frame in which no such
      // region is found is skipped.
      if (!child || !child->GetVisible()) continue;
    }
    if (child->GetControlCount() > 0) RealignTree(child);
  }
}

// The plugin owns the panes' geometry in the browser. A change that brings
// the server's panes to what the browser shows (a posted pane state, a size
// the plugin is told in the same answer) follows the browser, and so does
// whatever the server's own alignment moves with it: the other panes, a
// nested layout and its panes, all sized from the server's design size of
// the layout. None of it goes back in the answer, where it would undo what
// the plugin did; a size the server gives a pane itself still goes.
thread_local int gFollowingBrowser = 0;

// Runs AChange with the counter raised. The counter drops in a destructor, so it is also restored
// when AChange throws, and as a count rather than a flag it lets calls nest: the inner one's end
// does not end the outer one.
template <class F>
void FollowBrowser(F&& AChange) {
  ++gFollowingBrowser;
  struct TLeave {
    ~TLeave() { --gFollowingBrowser; }
  } leave;
  AChange();
}

/// What a move of a pane or layout left pending of its geometry while it
/// followed the browser (`APending`: what was pending before the move).
iw::TIWAsyncCommonProperties GeometryTheBrowserHas(const iw::TIWAsyncCommonProperties& APending,
                                                   const iw::TIWAsyncCommonProperties& ANow) {
  // Outside FollowBrowser nothing is held back: the empty set makes the callers' next call
  // withhold no property.
  if (gFollowingBrowser == 0) return {};
  // The difference keeps what this move added, the intersection limits it to geometry. With width
  // pending before and width and height pending now, only height is returned; the earlier width is
  // the server's own change and still goes out.
  return (ANow - APending) * iw::TIWAsyncCommonProperties{iw::acpLeft, iw::acpTop, iw::acpWidth, iw::acpHeight};
}

// The search starts at the control itself and climbs the parents, so the nearest form wins; a
// control that is not on a form gives null.
iw::TIWForm* FormOf(vcl::TControl* AControl) {
  for (vcl::TControl* c = AControl; c; c = c->GetParent())
    if (auto* form = dynamic_cast<iw::TIWForm*>(c)) return form;
  return nullptr;
}

}  // namespace

const char* ZQLayoutPanelName(TIWZQJQLayoutPanelType AType) {
  static const char* const kNames[] = {"north", "south", "west", "east", "center"};
  const int i = static_cast<int>(AType);
  // A value outside the five types falls back to "north" instead of reading past the table.
  return i >= 0 && i < 5 ? kNames[i] : "north";
}

// ===========================================================================
// Layout options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQLayoutOptionsZIndexes, "IWZQJQLayout") { ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_ZINDEXES); }
// One macro list feeds both the published properties above and the members added here, so an
// option put in the list shows up in both. The option classes below follow the same pattern.
void TIWZQJQLayoutOptionsZIndexes::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_ZINDEXES);
}

RTL_DEFINE_CLASS(TIWZQJQLayoutOptionsErrors, "IWZQJQLayout") { ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_ERRORS); }
void TIWZQJQLayoutOptionsErrors::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_ERRORS);
}

RTL_DEFINE_CLASS(TIWZQJQLayoutOptions, "IWZQJQLayout") { ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_OPTIONS); }
void TIWZQJQLayoutOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQLayoutCookies, "IWZQJQLayout") { ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_COOKIE); }
void TIWZQJQLayoutCookies::AddMembers() {
  TIWZQJQCookieOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_COOKIE);
}
void TIWZQJQLayoutCookies::AfterConstruction() {
  TIWZQJQCookieOptions::AfterConstruction();
  // The cookie is named after the layout so that two layouts on a page keep separate states: an
  // HTML name of LAYOUT1 gives LAYOUT1_STATECOOKIE. Without an owning layout the name stays as the
  // base class left it.
  if (TIWZQJQCustomLayout* layout = OwnerOf<TIWZQJQCustomLayout>()) SetName(layout->GetJQHTMLName() + "_STATECOOKIE");
}

RTL_DEFINE_CLASS(TIWZQJQLayoutStateManagement, "IWZQJQLayout") { ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_STATE); }
void TIWZQJQLayoutStateManagement::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_STATE);
}

// ===========================================================================
// Pane options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQLayoutPanelOptions, "IWZQJQLayout") {
  using T = TIWZQJQLayoutPanelOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_LAYOUT_PANEL_OPTIONS);
  // Always stored, so a form file carries the minimum even when it equals the 50 set in
  // AfterConstruction.
  c.Redeclare("MinSize").Stored(true);
  // The type is kept out of the plugin's options as a server-only property; the plugin learns it
  // from the key, such as "west", under which WriteWidgetScript puts the pane.
  c.Prop("PanelType", &T::GetPanelType, &T::SetPanelType).Stored(true).Attribute(zqpaServerOnly);
}

TIWZQJQLayoutPanelOptions::TIWZQJQLayoutPanelOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

// FCreating falls last: while it is set, the size limit setters store their value without resizing
// a pane that is still being built.
void TIWZQJQLayoutPanelOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetPanelType(jqsptTop);
  SetIntegerValue(jqlpMinSize, 50);
  FCreating = false;
}

void TIWZQJQLayoutPanelOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LAYOUT_PANEL_OPTIONS);
}

// Null when the options are not owned by a pane, which is why the methods here test the result
// before using it.
TIWZQJQLayoutPanelRegion* TIWZQJQLayoutPanelOptions::GetPanel() const {
  return OwnerOf<TIWZQJQLayoutPanelRegion>();
}

void TIWZQJQLayoutPanelOptions::SetPanelType(TIWZQJQLayoutPanelType AValue) {
  // The type is stored before the alignment changes, because realigning can lead to the pane's
  // SetBounds, which reads the type to choose between height and width.
  FPanelType = AValue;
  if (TIWZQJQLayoutPanelRegion* panel = GetPanel()) panel->SetInheritedAlign(kPanelAlign[AValue]);
  // The default only fills a gap: a left pane with size 0 gets 200, one already at 150 keeps it,
  // and a top pane has no default to take.
  if (AValue != jqsptCenter && kPanelDefaultSize[AValue] != 0 && GetSize() == 0) SetSize(kPanelDefaultSize[AValue]);
  // A centre pane can be neither closed nor hidden, so flags set while the pane had another type
  // are cleared here.
  if (AValue == jqsptCenter) {
    SetBooleanValue(jqlpInitClosed, false);
    SetBooleanValue(jqlpInitHidden, false);
  }
}

// The limit is stored first, then UpdateSize puts the current bounds through SetBounds, which
// applies it: raising the minimum to 150 on a left pane 120 wide widens it to 150. Nothing is
// resized while the form loads, when bounds and limits are still arriving one by one.
void TIWZQJQLayoutPanelOptions::SetMinSize(std::int32_t AValue) {
  const bool changed = AValue != GetMinSize();
  SetIntegerValue(jqlpMinSize, AValue);
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  if (changed && !FCreating && panel && !panel->IsLoading()) panel->UpdateSize();
}

// Works like SetMinSize. Lowering the maximum to 100 narrows a left pane of 120 to 100; should the
// minimum be larger than the maximum, the maximum wins, as SetBounds applies it last.
void TIWZQJQLayoutPanelOptions::SetMaxSize(std::int32_t AValue) {
  const bool changed = AValue != GetMaxSize();
  SetIntegerValue(jqlpMaxSize, AValue);
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  if (changed && !FCreating && panel && !panel->IsLoading()) panel->UpdateSize();
}

// Together with SetPanelType this keeps the centre pane open in either order of assignment: here
// the value is refused, there an earlier one is cleared.
void TIWZQJQLayoutPanelOptions::SetInitClosed(bool AValue) {
  SetBooleanValue(jqlpInitClosed, FPanelType == jqsptCenter ? false : AValue);
}

void TIWZQJQLayoutPanelOptions::SetInitHidden(bool AValue) {
  SetBooleanValue(jqlpInitHidden, FPanelType == jqsptCenter ? false : AValue);
}

namespace {
/// The handlers write the pane's state into its "_DATA" input.
std::string PanelStateUpdate() {
  return ZQLinesText(TZQBreaks::AfterEach, [](TZQWidgetOps& ops) { ops.Raw("_updatePanelState(panelElem,panelState);"); });
}
/// Before the pane opens or closes: the class that keeps it from resizing.
std::string ResizableClass(const char* AMethod) {
  // AMethod is addClass or removeClass. The class changes first, and the pane's state is written
  // after it.
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr("panelElem")).Method(AMethod, {TZQValue::Str(kNoResizableCss)});
    ops.Raw("_updatePanelState(panelElem,panelState);");
  });
}
}  // namespace

std::string TIWZQJQLayoutPanelOptions::ShowHideStartScript(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return PanelStateUpdate();
}

// With ABefore true this code runs ahead of the developer's handler, so the pane has already lost
// the class when that handler runs.
std::string TIWZQJQLayoutPanelOptions::OpenStartScript(TIWZQJSon*, bool& ABefore) {
  ABefore = true;
  return ResizableClass("removeClass");
}

std::string TIWZQJQLayoutPanelOptions::CloseStartScript(TIWZQJSon*, bool& ABefore) {
  ABefore = true;
  return ResizableClass("addClass");
}

// Runs the page's own resize handling once the pane has come to rest, since its neighbours now
// have a different area.
std::string TIWZQJQLayoutPanelOptions::SettledScript(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return "Body_OnResize();";
}

std::string TIWZQJQLayoutPanelOptions::ResizeEndScript(TIWZQJSon*, bool& ABefore) {
  // The new size is in the state input before the developer's script and
  // the server's call run.
  ABefore = true;
  return ZQFixedFirstAndLast("jqlayout_zqresize(panelName,panelElem,panelState);", " return true;");
}

// The static_cast makes it a precondition that AOptions really is a pane's options object. The
// result depends on the closed flag alone; the JSON value is not looked at.
bool TIWZQJQLayoutPanelOptions::MinSizeValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return static_cast<TIWZQJQLayoutPanelOptions*>(AOptions)->GetInitClosed();
}

ISuperObject TIWZQJQLayoutPanelOptions::GetJSon() {
  ISuperObject result = TIWZQJSon::GetJSon();
  // A base result that is not an object is replaced by an empty one, so there is something to hold
  // the selector. A pane therefore has an entry in the plugin's options even when nothing else was
  // set.
  if (!result || result->GetDataType() != stObject) result = ISuperObject(new TSuperObject(stObject));
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  result->AsObject()->PutO("paneSelector",
                           ISuperObject(new TSuperObject(panel ? panel->GetPaneSelector() : std::string("#"))));
  return result;
}

// Puts the pane's compass name ahead of the caller's arguments: jsSizePanel(150) on a left pane
// passes "west" and 150 to sizePane. Without a linked layout the text is empty, which Send takes
// as nothing to do.
std::string TIWZQJQLayoutPanelOptions::PanelCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  TIWZQJQCustomLayout* layout = panel ? panel->GetLayout() : nullptr;
  if (!layout) return {};
  std::vector<TZQValue> args{TZQValue::Str(ZQLayoutPanelName(FPanelType))};
  args.insert(args.end(), AArgs.begin(), AArgs.end());
  return layout->LayoutCall(AMethod, args);
}

// The result tells whether the script was handed to the layout. The centre pane sends nothing,
// although the js functions still return text for it.
bool TIWZQJQLayoutPanelOptions::Send(const std::string& AScript) {
  if (FPanelType == jqsptCenter || AScript.empty()) return false;
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  TIWZQJQCustomLayout* layout = panel ? panel->GetLayout() : nullptr;
  if (!layout) return false;
  layout->AddJavaScriptToResponse(AScript, false, false);
  return true;
}

std::string TIWZQJQLayoutPanelOptions::jsTogglePanel() { return PanelCall("toggle"); }
void TIWZQJQLayoutPanelOptions::TogglePanel() { Send(jsTogglePanel()); }
std::string TIWZQJQLayoutPanelOptions::jsOpenPanel() { return PanelCall("open"); }
void TIWZQJQLayoutPanelOptions::OpenPanel() { Send(jsOpenPanel()); }
std::string TIWZQJQLayoutPanelOptions::jsClosePanel() { return PanelCall("close"); }
void TIWZQJQLayoutPanelOptions::ClosePanel() { Send(jsClosePanel()); }
std::string TIWZQJQLayoutPanelOptions::jsHidePanel() { return PanelCall("hide"); }
void TIWZQJQLayoutPanelOptions::HidePanel() { Send(jsHidePanel()); }
std::string TIWZQJQLayoutPanelOptions::jsShowPanel(bool AOpenPanel) { return PanelCall("show", {TZQValue::Bool(AOpenPanel)}); }
void TIWZQJQLayoutPanelOptions::ShowPanel(bool AOpenPanel) { Send(jsShowPanel(AOpenPanel)); }
std::string TIWZQJQLayoutPanelOptions::jsSizePanel(int ASize) { return PanelCall("sizePane", {TZQValue::Int(ASize)}); }
void TIWZQJQLayoutPanelOptions::SizePanel(int ASize) {
  // Send stands first in the condition, so the call goes to the browser whatever the size; the
  // range only limits what the server takes over for itself.
  if (!Send(jsSizePanel(ASize)) || ASize < 1 || ASize > kMaxPostedPaneSize) return;
  // The plugin keeps the size also for a closed or hidden pane, which tells
  // the server nothing until it opens: the server takes it now, as the
  // browser has it once the answer ran.
  TIWZQJQLayoutPanelRegion* panel = GetPanel();
  // Send returned true, so the pane exists and is not the centre. Its size is the height for top
  // and bottom, the width otherwise. The setters pass through SetBounds, so the limits still hold:
  // with a minimum of 50, a size of 30 is kept as 50.
  FollowBrowser([&] {
    if (FPanelType == jqsptTop || FPanelType == jqsptBottom)
      panel->SetHeight(ASize);
    else
      panel->SetWidth(ASize);
  });
}
std::string TIWZQJQLayoutPanelOptions::jsResizeContent() { return PanelCall("resizeContent"); }
void TIWZQJQLayoutPanelOptions::ResizeContent() { Send(jsResizeContent()); }

// ===========================================================================
// TIWZQJQCustomLayout
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomLayout, "IWZQJQLayout") {}

RTL_DEFINE_CLASS(TIWZQJQLayout, "IWZQJQLayout") {
  using T = TIWZQJQLayout;
  c.Prop("PanelCount", [](T* o) { return o->GetPanelCount(); });
  c.Prop("StateManagementOptions", &T::GetStateManagementOptions, &T::SetStateManagementOptions)
      .Stored(&T::HasStateManagementOptions);
  c.Prop("JQLayoutOptions", &T::GetJQLayoutOptions, &T::SetJQLayoutOptions).Stored(&T::HasJQLayoutOptions);
}

TIWZQJQCustomLayout::TIWZQJQCustomLayout(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetClip(true);
  GetHorzScrollBar()->SetVisible(false);
  GetVertScrollBar()->SetVisible(false);
  // While this constructor runs, the call reaches this class's own SetBounds and not an override
  // in a derived class.
  SetBounds(GetLeft(), GetTop(), 300, 300);
  SetAlign(vcl::alNone);
}

TIWZQJQCustomLayout::~TIWZQJQCustomLayout() {
  FControlList.Clear();
  FStateManagementOptions.Free();
  FJQLayoutOptions.Free();
}

TIWZQJQLayoutOptions* TIWZQJQCustomLayout::GetJQLayoutOptions() { return FJQLayoutOptions.Get(this, "JQLayoutOptions"); }
void TIWZQJQCustomLayout::SetJQLayoutOptions(TIWZQJQLayoutOptions* AValue) { GetJQLayoutOptions()->Assign(AValue); }
TIWZQJQLayoutStateManagement* TIWZQJQCustomLayout::GetStateManagementOptions() {
  return FStateManagementOptions.Get(this, "StateManagementOptions");
}
void TIWZQJQCustomLayout::SetStateManagementOptions(TIWZQJQLayoutStateManagement* AValue) {
  GetStateManagementOptions()->Assign(AValue);
}

// --- panes ------------------------------------------------------------------------------

namespace {
/// The children that count as panes: all but the designer's browser view,
/// and in the designer only the panes.
std::vector<vcl::TControl*> PaneChildren(TIWZQJQCustomLayout* ALayout) {
  // The list is built anew for each call, and the position in it is the pane index. That can
  // differ from the index in GetControls, since the browser view is left out.
  std::vector<vcl::TControl*> result;
  const bool design = ALayout->IsDesigning();
  for (int i = 0; i < ALayout->GetControlCount(); ++i) {
    vcl::TControl* c = ALayout->GetControls(i);
    if (ZQIsDesignBrowser(c)) continue;
    // At run time other controls stay in the list, so code walking it must not assume panes:
    // PanelByType filters them with a dynamic_cast.
    if (design && !dynamic_cast<TIWZQJQLayoutPanelRegion*>(c)) continue;
    result.push_back(c);
  }
  return result;
}
}  // namespace

int TIWZQJQCustomLayout::GetPanelCount() { return static_cast<int>(PaneChildren(this).size()); }

TIWZQJQLayoutPanelRegion* TIWZQJQCustomLayout::GetPanel(int AIndex) {
  const std::vector<vcl::TControl*> panes = PaneChildren(this);
  if (AIndex < 0 || AIndex >= static_cast<int>(panes.size())) {
    // The designer may ask for an index that does not exist and gets null. At run time the index
    // is passed on to GetControls, which decides what a bad one does.
    if (IsDesigning()) return nullptr;
    return rtl::As<TIWZQJQLayoutPanelRegion>(GetControls(AIndex));
  }
  return rtl::As<TIWZQJQLayoutPanelRegion>(panes[AIndex]);
}

// Gives -1 for null and for a pane that is not among this layout's children, for instance one just
// released.
int TIWZQJQCustomLayout::GetPanelIndex(TIWZQJQLayoutPanelRegion* APanel) {
  const std::vector<vcl::TControl*> panes = PaneChildren(this);
  auto it = std::find(panes.begin(), panes.end(), static_cast<vcl::TControl*>(APanel));
  return APanel && it != panes.end() ? static_cast<int>(it - panes.begin()) : -1;
}

// If two panes share a type, the first in child order is returned; children that are not panes are
// passed over.
TIWZQJQLayoutPanelRegion* TIWZQJQCustomLayout::PanelByType(TIWZQJQLayoutPanelType APanelType) {
  for (vcl::TControl* c : PaneChildren(this))
    if (auto* pane = dynamic_cast<TIWZQJQLayoutPanelRegion*>(c); pane && pane->GetPanelType() == APanelType) return pane;
  return nullptr;
}

// The first child with the alignment settles the result: if it is not a pane, the answer is null.
TIWZQJQLayoutPanelRegion* TIWZQJQCustomLayout::GetPanelByAlign(vcl::TAlign AAlign) {
  for (vcl::TControl* c : PaneChildren(this))
    if (c->GetAlign() == AAlign) return dynamic_cast<TIWZQJQLayoutPanelRegion*>(c);
  return nullptr;
}

TIWZQJQLayoutPanelClass TIWZQJQCustomLayout::GetPanelClass() { return TIWZQJQLayoutPanelRegion::StaticClass(); }

std::string TIWZQJQCustomLayout::GetPanelUniqueName() {
  return ZQUniqueComponentName(GetOwner(), "IWZQJQLayoutPanel");
}

// The pane is created for the layout's owner, so it becomes a component beside the layout rather
// than one owned by it. It gets its name before SetLayout makes it a child here.
TIWZQJQLayoutPanelRegion* TIWZQJQCustomLayout::AddNewPanel() {
  auto* pane = rtl::As<TIWZQJQLayoutPanelRegion>(GetPanelClass()->CreateComponent(GetOwner()));
  pane->SetName(GetPanelUniqueName());
  pane->SetLayout(this);
  if (IsDesigning()) UpdateWebBrowser(0);
  return pane;
}

void TIWZQJQCustomLayout::AddPanel(TIWZQJQLayoutPanelRegion* APanel) {
  if (APanel) APanel->SetParent(this);
}

void TIWZQJQCustomLayout::DeletePanel(TIWZQJQLayoutPanelRegion* APanel) {
  if (APanel) APanel->Free();
}

// Unlike DeletePanel, this does nothing while the layout is being destroyed: its child controls go
// with it then, and a second Free would hit a pane already on its way out.
void TIWZQJQCustomLayout::DelPanel(TIWZQJQLayoutPanelRegion* APanel) {
  if (APanel && !GetComponentState().Contains(rtl::csDestroying)) APanel->Free();
}

// Detaches the pane without freeing it. The parent is cleared only if it is still this layout, so
// a pane that has moved elsewhere stays put; the list entry is dropped in either case.
void TIWZQJQCustomLayout::ReleasePanel(TIWZQJQLayoutPanelRegion* APanel) {
  if (!APanel) return;
  if (APanel->GetParent() == this) APanel->SetParent(nullptr);
  FControlList.Remove(APanel);
}

// --- the plugin's element and the layout actions ----------------------------------------

std::string TIWZQJQCustomLayout::GetPluginElementName() {
  // A layout nested in a pane starts the plugin on that pane's element: inside pane P1 the
  // selector addresses P1's element, not the layout's own. Start, calls, resize and destroy take
  // the name from here and so meet the same instance.
  if (auto* pane = dynamic_cast<TIWZQJQLayoutPanelRegion*>(GetParent())) return pane->GetHTMLName();
  return GetHTMLName();
}

std::string TIWZQJQCustomLayout::GetLayoutSelector() { return TZQPart::Id(GetPluginElementName()).Code(); }

// The arguments are joined by commas in a writer of their own and handed over as one piece of
// code. For sizePane with "west" and 150 the result has the form layout().sizePane("west",150) on
// the plugin's element.
std::string TIWZQJQCustomLayout::LayoutCall(std::string_view AMethod, const std::vector<TZQValue>& AArgs) {
  TZQScriptWriter args;
  for (std::size_t i = 0; i < AArgs.size(); ++i) {
    if (i > 0) args.Code(",");
    AArgs[i].WriteTo(args);
  }
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The plugin's instance takes the call.
    auto call = ops.At(TZQPart::Expr(GetLayoutSelector()));
    call.Method("layout");
    // Without arguments the call is made bare, as in layout().resizeAll(), rather than with an
    // empty piece of code as its argument.
    if (AArgs.empty())
      call.Method(AMethod);
    else
      call.Method(AMethod, {TZQValue::Code(args.Take())});
  });
}

std::string TIWZQJQCustomLayout::jsSaveState() {
  return LayoutCall("saveCookie", {TZQValue::Str(""), TZQValue::Str(""), TZQValue::Str("")});
}
void TIWZQJQCustomLayout::SaveState() { AddJavaScriptToResponse(jsSaveState(), false, false); }
std::string TIWZQJQCustomLayout::jsLoadState() { return LayoutCall("loadCookie"); }
void TIWZQJQCustomLayout::LoadState() { AddJavaScriptToResponse(jsLoadState(), false, false); }
std::string TIWZQJQCustomLayout::jsResizeAll() { return LayoutCall("resizeAll"); }
void TIWZQJQCustomLayout::ResizeAll() { AddJavaScriptToResponse(jsResizeAll(), false, false); }

// --- design interface -------------------------------------------------------------------

IIWZQJQLayoutPanelDesign* TIWZQJQCustomLayout::GetPanelItem(int AIndex) { return GetPanel(AIndex); }
IIWZQJQLayoutPanelDesign* TIWZQJQCustomLayout::AddNew() { return AddNewPanel(); }
void TIWZQJQCustomLayout::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

// --- framework --------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomLayout::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // The debug switch picks between full and minified files here just as in GetScriptLinks, so
  // style sheet and scripts are of the same kind.
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                ZQJavascriptDebug() ? "layout-default-latest.css" : "layout-default-latest.min.css", IsDesigning());
  return tag;
}

// AMessage and AAsk are written only on refusal; for an accepted pane they keep the caller's
// values.
bool TIWZQJQCustomLayout::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) {
  if (dynamic_cast<TIWZQJQLayoutPanelRegion*>(AControl)) return true;
  AMessage = "Only LayoutPanel controls accepted inside Layout!";
  AAsk = false;
  return false;
}

void TIWZQJQCustomLayout::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // The plugin is listed ahead of its helper.
  AList->Add(debug ? "jqLayout/jquery.layout-latest.js" : "jqLayout/jquery.layout-latest.min.js");
  AList->Add(debug ? "jqLayout/jquery.layout.helper.js" : "jqLayout/jquery.layout.helper.min.js");
}

void TIWZQJQCustomLayout::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  const int count = GetPanelCount();
  // The plugin is started only by a full render. When a change list is passed nothing is written,
  // and changes reach the browser through calls such as SizePanel; a layout without panes has
  // nothing to start.
  if (AChanged || count == 0 || IsDesigning()) return;
  ISuperObject options(new TSuperObject(stObject));
  for (int i = 0; i < count; ++i) {
    TIWZQJQLayoutPanelRegion* pane = GetPanel(i);
    // The options are keyed by compass name, for example "west" for a left pane, so two panes of
    // the same type would compete for one key.
    ISuperObject pj = pane->GetPanelOptions()->GetJSon();
    if (pj && pj->GetDataType() == stObject && !pj->AsObject()->IsEmpty())
      options->AsObject()->PutO(pane->GetPanelStr(), pj);
  }
  TIWZQJQLayoutStateManagement* state = GetStateManagementOptions();
  // The state options and the cookie script are needed only when state management is on, so a
  // layout without it carries neither.
  if (state->GetEnabled()) {
    options->AsObject()->PutO("stateManagement", state->GetJSon());
    SetNeedsCookieJs(true);
  }
  // These options go in at the top level, beside the pane keys and "stateManagement", not under a
  // key of their own.
  if (ISuperObject lj = GetJQLayoutOptions()->GetJSon(); lj && lj->GetDataType() == stObject)
    options->Merge(lj, false);
  TZQWidgetOps(AScript).At(TZQPart::Id(GetPluginElementName())).Method("layout", {TZQValue::Code(JSonLiteral(options))});
}

void TIWZQJQCustomLayout::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The pending set has to be read before the move. Afterwards a width the server changed earlier
  // could not be told from one this move changed, and would be held back with it.
  const iw::TIWAsyncCommonProperties pending = GetChangedAsyncCommonProperties();
  TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
  AsyncCommonPropertiesSentByScript(GeometryTheBrowserHas(pending, GetChangedAsyncCommonProperties()));
}

std::string TIWZQJQCustomLayout::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

std::string TIWZQJQCustomLayout::GetDocumentationLink() { return "http://layout.jquery-dev.com/documentation.cfm"; }

std::string TIWZQJQCustomLayout::GetPluginDestroyJs() {
  const std::string sel = GetLayoutSelector();
  // The plugin keeps its instance in the element's "layout" data. Without this test, layout() on
  // an element that has no instance would start a new one just to destroy it.
  return TIWZQJQContainer::GetPluginDestroyJs() +
         TZQScriptWriter("if(").Code(sel).Code(".data(").Str("layout").Code(")) {").Break().Code(LayoutCall("destroy")).Code("}").Take();
}

std::string TIWZQJQCustomLayout::GetAfterResizeScript() {
  TIWZQJScript lines;
  lines.Add("var layout_data = " + GetLayoutSelector() + ".data(\"layout\");");
  // A resize can arrive while the plugin is not running on the element; the test keeps resizeAll
  // from being called then.
  lines.Add("if (typeof(layout_data) != \"undefined\"){ ");
  lines.Add(jsResizeAll());
  lines.Add("}");
  return ZQLinesText(TZQBreaks::Between, lines);
}

// Streaming takes the children from FControlList, which ControlListChange keeps current and
// ReleasePanel trims.
void TIWZQJQCustomLayout::GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) {
  FControlList.GetChildren(AProc, ARoot);
}

void TIWZQJQCustomLayout::ControlListChange(vcl::TControl* AControl, bool AInserting) {
  TIWZQJQContainer::ControlListChange(AControl, AInserting);
  FControlList.Change(AControl, AInserting);
}

// ===========================================================================
// TIWZQJQLayoutPanelRegion
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQLayoutPanelRegion, "IWZQJQLayout") {
  using T = TIWZQJQLayoutPanelRegion;
  c.Prop("Layout", &T::GetLayout, &T::SetLayout);
  c.Prop("PanelOptions", &T::GetPanelOptions, &T::SetPanelOptions).Stored(&T::HasPanelOptions);
}

TIWZQJQLayoutPanelRegion::TIWZQJQLayoutPanelRegion(rtl::TComponent* AOwner) : TIWZQJQCustomRegion(AOwner) {
  SetClip(false);
  TIWZQJQCustomRegion::SetCss("");
  vcl::TMargins* m = GetMargins();
  m->SetLeft(0);
  m->SetTop(0);
  m->SetRight(0);
  m->SetBottom(0);
  // Lets the margins count in alignment. They are zero here, so panes touch; Loaded widens some of
  // them in the designer.
  SetAlignWithMargins(true);
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetNumericWidth(0);
  b->SetStyle(iw::cbsNone);
}

TIWZQJQLayoutPanelRegion::~TIWZQJQLayoutPanelRegion() { FPanelOptions.Free(); }

void TIWZQJQLayoutPanelRegion::Loaded() {
  TIWZQJQCustomRegion::Loaded();
  // A form file may nest the pane in a layout without setting the Layout property; the parent then
  // supplies the link.
  if (!FLayout.Get())
    if (auto* layout = dynamic_cast<TIWZQJQCustomLayout*>(GetParent())) FLayout.Set(layout);
  if (!IsDesigning()) return;
  TIWZQJQCustomLayout* layout = GetLayout();
  if (!layout) return;
  vcl::TMargins* m = GetMargins();
  const TIWZQJQLayoutPanelType type = GetPanelType();
  // Gaps of 7 are left only towards panes that exist. With top, left and centre panes, the left
  // one gets a top margin, and the centre gets one at the top and one on the left.
  if (type == jqsptLeft || type == jqsptRight || type == jqsptCenter) {
    if (layout->HasPanel(jqsptTop)) m->SetTop(7);
    if (layout->HasPanel(jqsptBottom)) m->SetBottom(7);
  }
  if (type == jqsptCenter) {
    if (layout->HasPanel(jqsptLeft)) m->SetLeft(7);
    if (layout->HasPanel(jqsptRight)) m->SetRight(7);
    SetAlign(vcl::alClient);
  } else if (type == jqsptRight) {
    SetAlign(vcl::alRight);
  }
  Invalidate();
}

TIWZQJQCustomLayout* TIWZQJQLayoutPanelRegion::GetLayout() const {
  if (auto* layout = dynamic_cast<TIWZQJQCustomLayout*>(FLayout.Get())) return layout;
  return nullptr;
}

// The old layout lets go of the pane before the link changes. During loading only the link is set,
// as the form file brings the parent itself; null leaves the pane without layout or parent.
void TIWZQJQLayoutPanelRegion::SetLayout(TIWZQJQCustomLayout* AValue) {
  TIWZQJQCustomLayout* old = GetLayout();
  if (old == AValue) return;
  // Leaving a layout never frees the pane: it is still being written to.
  if (old) old->ReleasePanel(this);
  FLayout.Set(AValue);
  if (!AValue || IsLoading()) return;
  AValue->AddPanel(this);
}

TIWZQJQLayoutPanelOptions* TIWZQJQLayoutPanelRegion::GetPanelOptions() {
  return FPanelOptions.Get(this, "PanelOptions");
}
void TIWZQJQLayoutPanelRegion::SetPanelOptions(TIWZQJQLayoutPanelOptions* AValue) {
  GetPanelOptions()->Assign(AValue);
}

// The options may not exist yet, for example while the pane is being constructed; such a pane
// counts as top.
TIWZQJQLayoutPanelType TIWZQJQLayoutPanelRegion::GetPanelType() const {
  TIWZQJQLayoutPanelOptions* o = PeekPanelOptions();
  return o ? o->GetPanelType() : jqsptTop;
}

// Alignment and type are one setting, so a new alignment is turned into a type, and SetPanelType
// then passes the matching alignment to the base class.
void TIWZQJQLayoutPanelRegion::SetAlign(vcl::TAlign AValue) { GetPanelOptions()->SetPanelType(PanelTypeOfAlign(AValue)); }

// Calls the base class directly. Going through SetAlign would lead back to SetPanelType and never
// end.
void TIWZQJQLayoutPanelRegion::SetInheritedAlign(vcl::TAlign AValue) { TIWZQJQCustomRegion::SetAlign(AValue); }

int TIWZQJQLayoutPanelRegion::GetPanelIndex() {
  TIWZQJQCustomLayout* layout = GetLayout();
  return layout ? layout->GetPanelIndex(this) : -1;
}

std::string TIWZQJQLayoutPanelRegion::GetPanelStr() { return ZQLayoutPanelName(GetPanelType()); }
std::string TIWZQJQLayoutPanelRegion::GetPaneClass() { return "ui-layout-" + GetPanelStr(); }
std::string TIWZQJQLayoutPanelRegion::GetPaneSelector() { return "#" + GetHTMLName(); }

// Looks at the parent, whereas GetLayout reads the stored link. The two can differ, for instance
// during loading before Loaded has filled in the link.
TIWZQJQCustomLayout* TIWZQJQLayoutPanelRegion::GetJQLayout() {
  return GetParent() ? rtl::As<TIWZQJQCustomLayout>(GetParent()) : nullptr;
}

// Sets the bounds the pane already has, purely so that SetBounds applies changed limits to them.
void TIWZQJQLayoutPanelRegion::UpdateSize() { SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight()); }

void TIWZQJQLayoutPanelRegion::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQLayoutPanelOptions* o = PeekPanelOptions();
  // A centre pane takes what the others leave and has no size to limit. Without options, as early
  // in construction, the bounds pass through unchanged.
  if (o && o->GetPanelType() != jqsptCenter) {
    const bool vertical = o->GetPanelType() == jqsptTop || o->GetPanelType() == jqsptBottom;
    int value = vertical ? AHeight : AWidth;
    // A limit of 0 means none. For a left pane with limits 50 and 300, a width of 400 becomes 300
    // and one of 20 becomes 50, while its height is not touched. The result goes both into the
    // options, for the plugin, and into the bounds.
    if (o->GetMinSize() > 0 && value < o->GetMinSize()) value = o->GetMinSize();
    if (o->GetMaxSize() > 0 && o->GetMaxSize() < value) value = o->GetMaxSize();
    o->SetSize(value);
    (vertical ? AHeight : AWidth) = value;
  }
  const iw::TIWAsyncCommonProperties pending = GetChangedAsyncCommonProperties();
  TIWZQJQCustomRegion::SetBounds(ALeft, ATop, AWidth, AHeight);
  AsyncCommonPropertiesSentByScript(GeometryTheBrowserHas(pending, GetChangedAsyncCommonProperties()));
}

// RenderComponents and RenderScripts both ask this, so their "none" and "block" lines depend on
// one condition: a linked layout, a pane that starts hidden or closed, and a form laid out by a
// TIWLayoutMgrForm.
bool TIWZQJQLayoutPanelRegion::NeedsDisplayLines(iw::TIWPageContext40* APageContext) {
  TIWZQJQLayoutPanelOptions* o = PeekPanelOptions();
  if (!APageContext || !GetLayout() || !o || !(o->GetInitHidden() || o->GetInitClosed())) return false;
  iw::TIWForm* form = FormOf(this);
  return form && dynamic_cast<iw::TIWLayoutMgrForm*>(form->GetPageLayoutMgr()) != nullptr;
}

void TIWZQJQLayoutPanelRegion::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                                iw::TIWPageContext40* APageContext) {
  TIWZQJQCustomRegion::RenderComponents(AContainerContext, APageContext);
  // Added after the base class has rendered the pane's components, so the line follows whatever
  // they put into the init procedure.
  if (NeedsDisplayLines(APageContext))
    APageContext->AddToIWCLInitProc(TZQPart::Id(GetHTMLName()).Code() + ".css(\"display\",\"none\");");
}

std::string TIWZQJQLayoutPanelRegion::RenderCSSClass(iw::TIWCompContext& AContext) {
  std::string result = TIWZQJQCustomRegion::RenderCSSClass(AContext);
  TIWZQJQLayoutPanelOptions* o = PeekPanelOptions();
  // A pane that starts closed carries the class from the first render. From then on the open and
  // close handlers in the browser remove and add it.
  if (!IsDesigning() && o && o->GetInitClosed()) ZQAddCssClass(kNoResizableCss, result);
  return result;
}

void TIWZQJQLayoutPanelRegion::RenderScripts(iw::TIWCompContext& AContext) {
  iw::TIWPageContext40* page = AContext.GetPageContext();
  // Goes in ahead of the base class's scripts, so the pane is displayed by the time anything they
  // add to the init procedure runs.
  if (NeedsDisplayLines(page)) page->AddToIWCLInitProc(TZQPart::Id(GetHTMLName()).Code() + ".css(\"display\",\"block\");");
  TIWZQJQCustomRegion::RenderScripts(AContext);
}

std::string TIWZQJQLayoutPanelRegion::GetResizeScript() {
  // Once the plugin placed the pane, the layout engine keeps its hands off
  // and lays the pane's children out in the pane's real client area.
  TIWZQJScript lines;
  // The padding with spaces makes only the whole class name match: "ui-layout-pane-west" alone
  // would not count as "ui-layout-pane".
  lines.Add("if (this.className && (\" \" + this.className + \" \").indexOf(\" ui-layout-pane \") >= 0) {");
  lines.Add("ARect.Left = this.offsetLeft; ARect.Top = this.offsetTop; ARect.Width = this.clientWidth; "
            "ARect.Height = this.clientHeight; return true;");
  lines.Add("}");
  // Until the plugin has placed the pane, the rectangle is left to the layout engine.
  lines.Add("return false;");
  return ZQLinesText(TZQBreaks::Between, lines);
}

void TIWZQJQLayoutPanelRegion::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQCustomRegion::GetInputControlNames(AList);
  // Announces the state input, so that its posted value is routed to SetValueByName under this
  // same name.
  AList->Add(GetHTMLName() + "_DATA");
}

void TIWZQJQLayoutPanelRegion::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQCustomRegion::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, GetHTMLName() + "_DATA")) ApplyPanelState(AValue);
}

void TIWZQJQLayoutPanelRegion::ApplyPanelState(const std::string& AValue) {
  ISuperObject state = TSuperObject::ParseString(AValue, false, false);
  // Input that does not parse to a JSON object is dropped whole, and the pane keeps its state.
  if (!state || state->GetDataType() != stObject) return;
  const TIWZQJQLayoutPanelType type = GetPanelType();
  // The realignment below is inside this call on purpose: nested layouts and panes it moves
  // consult the same counter in their SetBounds.
  FollowBrowser([&] {
    ApplyPostedValue([&] {
      // Each type takes only the extent it controls; the centre takes both. A top pane posting
      // height 120.8, width 500 and isClosed true gets height 120, limits permitting, and the
      // closed flag, while the width is ignored. A field that fails its check leaves the others in
      // effect.
      if (type == jqsptTop || type == jqsptBottom || type == jqsptCenter)
        if (std::optional<int> h = PostedSize(state, "height")) SetHeight(*h);
      if (type == jqsptLeft || type == jqsptRight || type == jqsptCenter)
        if (std::optional<int> w = PostedSize(state, "width")) SetWidth(*w);
      if (type != jqsptCenter) {
        TIWZQJQLayoutPanelOptions* o = GetPanelOptions();
        if (std::optional<bool> closed = PostedFlag(state, "isClosed")) o->SetInitClosed(*closed);
        if (std::optional<bool> hidden = PostedFlag(state, "isHidden")) o->SetInitHidden(*hidden);
      }
    });
    // Only in a callback with an active form are the pane's contents aligned again to the posted
    // size.
    if (!ZQIsCallBack()) return;
    iw::TIWApplication* app = GetWebApplication();
    if (app && dynamic_cast<iw::TIWForm*>(app->GetActiveForm())) RealignTree(this);
  });
}

// ===========================================================================
// Unit registration: form files name the pane class.
// ===========================================================================

namespace {
// The single static instance registers the class during static initialisation and withdraws it at
// program end, so a form file can create panes by class name without any call from the
// application.
struct TLayoutUnit {
  TLayoutUnit() { rtl::RegisterClass(TIWZQJQLayoutPanelRegion::StaticClass()); }
  ~TLayoutUnit() { rtl::UnRegisterClass(TIWZQJQLayoutPanelRegion::StaticClass()); }
} gLayoutUnit;
}  // namespace

}  // namespace zq
