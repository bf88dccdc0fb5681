/*
 * Lays out panel regions as the blocks of a jQuery Mobile grid, both in the rendered page and in
 * the designer. A panel joins through SetPanels, whose parent change reaches the grid's
 * ControlListChange and so its FList. FList keeps the order of joining and serves the design page,
 * form streaming and AlignControls, while panel indexes come from the child controls. When
 * rendering, the grid writes the class for its column count and each panel wraps itself in a block
 * whose letter follows its index. The grid's RenderHTML may set a neutral align, which RenderStyle
 * puts back afterwards.
 */
#include "mobile/pages/IWZQJQMGridPanel.h"

#include <algorithm>
#include <atomic>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// The ordinal is the table index, so the enum and the table must keep the same order:
// jqmgpc2Columns is 0 and gives "ui-grid-a".
std::string ZQJQMGridClass(TIWZQJQMGridPanelColumns AColumns) {
  static const char* const kGrid[] = {"ui-grid-a", "ui-grid-b", "ui-grid-c", "ui-grid-d"};
  return kGrid[static_cast<int>(AColumns)];
}

// The letter starts again on each row: index 7 in 3 columns is 7 mod 3 = 1, "ui-block-b". An index
// of -1, a panel without a grid, gives an empty class.
std::string ZQJQMBlockClass(int AIndex, int AColumns) {
  static const char* const kBlock[] = {"ui-block-a", "ui-block-b", "ui-block-c", "ui-block-d", "ui-block-e"};
  if (AIndex < 0 || AColumns <= 0) return {};
  return kBlock[std::min(AIndex % AColumns, 4)];
}


// ===========================================================================
// Panel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMGridPanelRegion, "IWZQJQMGridPanel") {
  using T = TIWZQJQMGridPanelRegion;
  // The text compared here must stay equal to the initial value of FBlockClass, or a form would
  // load with another class than it was saved with.
  c.Prop("BlockClass", &T::GetBlockClass, &T::SetBlockClass)
      .Stored([](T* p) { return p->GetBlockClass() != "ui-bar ui-bar-e"; });
  c.Prop("Panels", &T::GetPanels, &T::SetPanels);
}

TIWZQJQMGridPanelRegion::TIWZQJQMGridPanelRegion(rtl::TComponent* AOwner) : TIWZQJQMCustomRegion(AOwner) {
  // The qualified call is needed because this class overrides SetAlign to do nothing, which keeps
  // later callers from changing the align.
  TIWZQJQMCustomRegion::SetAlign(vcl::alCustom);
}

TIWZQJQMGridPanelRegion::~TIWZQJQMGridPanelRegion() = default;

void TIWZQJQMGridPanelRegion::SetPanels(TIWZQJQMCustomGridPanel* AValue) {
  if (AValue == FPanels) return;
  // Leaving a grid takes the panel off its list (through the parent
  // change); the panel stays alive.
  if (FPanels) FPanels->RemoveFreeNotification(this);
  FPanels = AValue;
  if (!FPanels || IsLoading()) return;
  FPanels->FreeNotification(this);
  // The new grid's list is filled by this parent change; nothing else here adds the panel to it.
  SetParent(FPanels);
}

int TIWZQJQMGridPanelRegion::GetPanelIndex() { return FPanels ? FPanels->GetPanelIndex(this) : -1; }

IIWZQJQMGridPanelContainerDesign* TIWZQJQMGridPanelRegion::GetPanelContainer() { return FPanels; }

void TIWZQJQMGridPanelRegion::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQMCustomRegion::Notification(AComponent, AOperation);
  // With the pointer cleared, GetPanelIndex answers -1 and rendering falls back to two columns
  // instead of reaching into a freed grid.
  if (AOperation == rtl::opRemove && AComponent == FPanels) FPanels = nullptr;
}

iw::TIWHTMLTagPtr TIWZQJQMGridPanelRegion::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr inner = TIWZQJQMCustomRegion::RenderHTML(AContext);
  if (!inner) return inner;
  auto block = iw::TIWHTMLTag::CreateTag("div");
  const int columns = FPanels ? FPanels->ColumnCount() : 2;
  // The framework adds the panel's own CSS class after the block's.
  block->AddStringParam("class", ZQJQMBlockClass(GetPanelIndex(), columns));
  // When the size is not to be rendered, the whole inline style goes, not just width and height.
  if (!GetStyleRenderOptions()->GetRenderSize()) inner->RemoveParam("style");
  // The inner tag must be finished before it is moved into the block; afterwards this pointer is
  // empty.
  inner->AddStringParam("class", FBlockClass);
  block->AddTag(std::move(inner));
  return block;
}

iw::TIWHTMLTagPtr TIWZQJQMGridPanelRegion::DesignTag(int AColumns) {
  auto block = iw::TIWHTMLTag::CreateTag("div");
  block->AddStringParam("ID", GetHTMLName());
  block->AddStringParam("class", ZQJQMBlockClass(GetPanelIndex(), AColumns));
  iw::TIWHTMLTag* box = block->AddTag("div");
  box->AddStringParam("class", FBlockClass);
  // A panel of 200 by 100 gets a box of 168 by 84.
  box->AddStringParam("style", "width:" + std::to_string(GetWidth() - 32) + "px;height:" +
                                   std::to_string(GetHeight() - 16) + "px;");
  return block;
}

// ===========================================================================
// Grid
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomGridPanel, "IWZQJQMGridPanel") {}

RTL_DEFINE_CLASS(TIWZQJQMGridPanel, "IWZQJQMGridPanel") {
  using T = TIWZQJQMGridPanel;
  c.Redeclare("Align").Default(vcl::alTop);
  // The count is worked out from the children and has no setter, so it is kept out of the form
  // file.
  c.Prop("PanelCount", [](T* g) { return g->GetPanelCountValue(); }).Stored(false);
  // This default must match the initial value of FMaxColumns, since a value equal to it is not
  // stored.
  c.Prop("MaxColumns", &T::GetMaxColumns, &T::SetMaxColumns).Default(jqmgpc2Columns);
}

TIWZQJQMCustomGridPanel::TIWZQJQMCustomGridPanel(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetHeight(16);
  SetClip(false);
  SetAlign(vcl::alTop);
}

TIWZQJQMCustomGridPanel::~TIWZQJQMCustomGridPanel() { FList.clear(); }

void TIWZQJQMCustomGridPanel::ControlListChange(vcl::TControl* AControl, bool AInserting) {
  TIWZQJSContainer::ControlListChange(AControl, AInserting);
  // The design view's own browser window is no panel.
  if (dynamic_cast<IIWZQJQWebBrowser*>(AControl)) return;
  // The search keeps the list free of duplicates: a control reported twice stays at its first
  // place.
  const auto at = std::find(FList.begin(), FList.end(), AControl);
  if (AInserting && at == FList.end()) FList.push_back(AControl);
  if (!AInserting && at != FList.end()) FList.erase(at);
}

void TIWZQJQMCustomGridPanel::SetMaxColumns(TIWZQJQMGridPanelColumns AValue) {
  if (AValue == FMaxColumns) return;
  FMaxColumns = AValue;
  // At run time the new count shows up in the grid class and block letters of the next render.
  if (IsDesigning() && !IsLoading()) Realign();
}

int TIWZQJQMCustomGridPanel::GetPanelCountValue() {
  if (!IsDesigning()) return GetControlCount();
  int n = 0;
  for (int i = 0; i < GetControlCount(); ++i)
    if (dynamic_cast<TIWZQJQMGridPanelRegion*>(GetControls(i))) ++n;
  return n;
}

// With a plain control followed by panels A and B, B has index 1 at design time, where just the
// panels before it count, and 2 at run time, where all children do. GetPanel follows the same two
// ways of counting.
int TIWZQJQMCustomGridPanel::GetPanelIndex(vcl::TControl* APanel) {
  int panels = 0;
  for (int i = 0; i < GetControlCount(); ++i) {
    vcl::TControl* c = GetControls(i);
    if (c == APanel) return IsDesigning() ? panels : i;
    if (dynamic_cast<TIWZQJQMGridPanelRegion*>(c)) ++panels;
  }
  return -1;
}

TIWZQJQMGridPanelRegion* TIWZQJQMCustomGridPanel::GetPanel(int AIndex) {
  if (AIndex < 0) return nullptr;
  if (!IsDesigning())
    return AIndex < GetControlCount() ? dynamic_cast<TIWZQJQMGridPanelRegion*>(GetControls(AIndex)) : nullptr;
  // The index drops by one per panel region, as other children fail the first test: for index 1
  // the first panel lowers it to 0 and the second is returned.
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* p = dynamic_cast<TIWZQJQMGridPanelRegion*>(GetControls(i)); p && AIndex-- == 0) return p;
  return nullptr;
}

TIWZQJQMGridPanelRegion* TIWZQJQMCustomGridPanel::AddNewPanel() {
  rtl::TComponent* owner = GetOwner();
  auto* panel = rtl::Create<TIWZQJQMGridPanelRegion>(owner);
  if (owner) {
    // Numbers given up are used again: with 1 and 3 taken, the new panel gets 2. Without an owner
    // the panel stays unnamed.
    int n = 1;
    while (owner->FindComponent("IWZQJQMPanel" + std::to_string(n))) ++n;
    panel->SetName("IWZQJQMPanel" + std::to_string(n));
  }
  panel->SetPanels(this);
  if (IsDesigning()) DesignTimeRefresh();
  return panel;
}

void TIWZQJQMCustomGridPanel::DeletePanel(TIWZQJQMGridPanelRegion* APanel) {
  if (APanel) APanel->Free();
}

iw::TIWHTMLTagPtr TIWZQJQMCustomGridPanel::RenderHTML(iw::TIWCompContext& AContext) {
  FSavedAlign = GetAlign();
  // A flow align is swapped for the neutral one during the base's render. RenderStyle restores it,
  // so it has to run after this method.
  if (ZQJQMFlowAlign(FSavedAlign)) SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr tag = TIWZQJSContainer::RenderHTML(AContext);
  // Without a tag no style is asked for: the align comes back here.
  if (!tag) {
    SetAlign(FSavedAlign);
    return tag;
  }
  // The framework adds the grid's own CSS class after the grid class.
  tag->AddStringParam("class", ZQJQMGridClass(FMaxColumns));
  return tag;
}

std::string TIWZQJQMCustomGridPanel::RenderStyle(iw::TIWCompContext& AContext) {
  // For alNone and alCustom the align was never swapped, so the base still sees the set one when
  // it writes the position.
  std::string style = ZQJQMFlowAlign(FSavedAlign) ? std::string() : TIWZQJSContainer::RenderStyle(AContext);
  SetAlign(FSavedAlign);
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomGridPanel::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->AddStringParam("class", ZQJQMGridClass(FMaxColumns));
  // A listed control that is no panel has no block in the design view.
  for (vcl::TControl* c : FList)
    if (auto* panel = dynamic_cast<TIWZQJQMGridPanelRegion*>(c)) tag->AddTag(panel->DesignTag(ColumnCount()));
  return tag;
}

bool TIWZQJQMCustomGridPanel::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage,
                                                            bool& AAsk) {
  // The answer is final either way, with no question to the developer; the message is filled in on
  // refusal.
  AAsk = false;
  if (dynamic_cast<TIWZQJQMGridPanelRegion*>(AControl)) return true;
  AMessage = "Only Grid Panels are accepted inside GridPanel!";
  return false;
}

// Panels made by AddNewPanel share the grid's owner, so they are passed on when that owner is the
// root.
void TIWZQJQMCustomGridPanel::GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) {
  for (vcl::TControl* c : FList)
    if (c->GetOwner() == ARoot) AProc(c);
}

void TIWZQJQMCustomGridPanel::AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) {
  // An empty list has to leave here: it would make the row count 0, and the height is divided by
  // it below.
  if (dynamic_cast<IIWZQJQWebBrowser*>(AControl) || FList.empty()) {
    TIWZQJSContainer::AlignControls(AControl, ARect);
    return;
  }
  const int columns = ColumnCount();
  const int count = static_cast<int>(FList.size());
  // Rounded up: 5 controls in 3 columns take (5 + 2) / 3 = 2 rows. In a client area of 300 by 100
  // each cell is 100 by 50, and control 4 sits at (100, 50).
  const int rows = (count + columns - 1) / columns;
  const int w = GetClientWidth() / columns;
  const int h = GetClientHeight() / rows;
  for (int i = 0; i < count; ++i) {
    vcl::TControl* c = FList[i];
    // A hidden control is not moved at run time, but its cell stays empty because the position
    // comes from the list index.
    if (!c->GetVisible() && !IsDesigning()) continue;
    c->SetBounds((i % columns) * w, (i / columns) * h, w, h);
  }
}

// ===========================================================================
// Registration
// ===========================================================================

namespace {
std::atomic<int> gGridPanelUnitCount{0};
}  // namespace

void IWZQJQMGridPanelInitialize() {
  // The old count is tested, so just the call that finds 0 registers; the matching last Finalize,
  // which brings the count back to 0, unregisters.
  if (gGridPanelUnitCount++ == 0) rtl::RegisterClass(TIWZQJQMGridPanelRegion::StaticClass());
}

void IWZQJQMGridPanelFinalize() {
  if (--gGridPanelUnitCount == 0) rtl::UnRegisterClass(TIWZQJQMGridPanelRegion::StaticClass());
}

namespace {
// The static object registers the panel class as the program loads and gives up its count at exit,
// so other callers need only pair their own two calls.
struct TGridPanelUnit {
  TGridPanelUnit() { IWZQJQMGridPanelInitialize(); }
  ~TGridPanelUnit() { IWZQJQMGridPanelFinalize(); }
} gGridPanelUnit;
}  // namespace

}  // namespace zq
