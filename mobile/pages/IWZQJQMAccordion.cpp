/*
 * Builds a jQuery Mobile accordion on the server: a set component that holds blocks, each drawn as
 * a header with a collapsible region below it. A block joins a set through SetJQMAccordion, which
 * also makes the set its parent and gives it a place in the order; the set finds its blocks by
 * walking its child controls. The browser writes the open blocks to a state input on every change.
 * The posted value comes back through SetValueByName to SetValue, which updates the blocks'
 * collapsed options and, in a grouped set, the active block with its events. Design time follows
 * its own path, with blocks placed by computed bounds and a separate design rendering.
 */
#include "mobile/pages/IWZQJQMAccordion.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/framework/common/ZQPostedList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/StringList.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

// Form files name blocks by class: registered while any unit of the set is
// loaded.
int gTabRegistrations = 0;
struct TTabRegistration {
  TTabRegistration() {
    if (gTabRegistrations++ == 0) rtl::RegisterClass(TIWZQJQMAccordionTab::StaticClass());
  }
  ~TTabRegistration() {
    if (--gTabRegistrations == 0) rtl::UnRegisterClass(TIWZQJQMAccordionTab::StaticClass());
  }
};
const TTabRegistration gTabRegistration;

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMAccordionOptions, "IWZQJQMAccordion") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_ACCORDION_OPTIONS); }

TIWZQJQMAccordionOptions::TIWZQJQMAccordionOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

// The role is set here and not left to the user, because jQuery Mobile recognises a collapsible by
// it.
void TIWZQJQMAccordionOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetRole("collapsible");
}

void TIWZQJQMAccordionOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_ACCORDION_OPTIONS);
}

// ===========================================================================
// Tab
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMAccordionTab, "IWZQJQMAccordion") {
  using T = TIWZQJQMAccordionTab;
  c.Prop("JQMAccordion", &T::GetJQMAccordion, &T::SetJQMAccordion);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("JQMAccordionOptions", &T::GetJQMAccordionOptions, &T::SetJQMAccordionOptions);
}

TIWZQJQMAccordionTab::TIWZQJQMAccordionTab(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetClip(false);
  SetHeight(50);
  GetBorderOptions()->SetStyle(iw::cbsNone);
  GetBorderOptions()->SetNumericWidth(0);
  SetParentShowHint(true);
  // Blocks follow each other in the page flow, so opening one pushes the later ones down.
  GetStyleRenderOptions()->SetRenderAbsolute(false);
}

// The set is kept in a local because detaching clears FAccordion. Detaching also clears the set's
// FActiveTab if it points here, so no pointer to the freed block remains. The redraw comes last,
// when the block is no longer part of the set.
TIWZQJQMAccordionTab::~TIWZQJQMAccordionTab() {
  TIWZQJQMCustomAccordion* set = FAccordion;
  if (!set) return;
  const bool refresh = set->IsDesigning() && !set->IsDestroying();
  SetJQMAccordion(nullptr);
  if (refresh) set->UpdateWebBrowser(0);
}

void TIWZQJQMAccordionTab::SendBack() {
  if (!FAccordion || !IsDesigning() || IsDestroying()) return;
  SendToBack();
}

// Makes the set announce its destruction to this block (see Notification) and puts the block
// inside it. Runs from SetJQMAccordion, or from Loaded when the set was assigned while the form
// was still being read.
void TIWZQJQMAccordionTab::Attach() {
  if (!FAccordion) return;
  FAccordion->FreeNotification(this);
  if (GetParent() != FAccordion) SetParent(FAccordion);
  SendBack();
}

// Moves the block from its old set, if there is one, to the new one; null only detaches. A set
// that is being destroyed is left alone apart from the notification: its indexes, active block and
// parent links no longer matter.
void TIWZQJQMAccordionTab::SetJQMAccordion(TIWZQJQMCustomAccordion* AValue) {
  if (AValue == FAccordion) return;
  if (TIWZQJQMCustomAccordion* old = FAccordion) {
    old->RemoveFreeNotification(this);
    if (!old->IsDestroying()) {
      // The active block is dropped directly, without SetActiveTab, so leaving a set raises
      // neither OnTabChanging nor OnTabChanged.
      if (old->FActiveTab == this) old->FActiveTab = nullptr;
      SendBack();
      // The blocks after this one close the gap it leaves.
      old->ForEachTab([this](TIWZQJQMAccordionTab* t) {
        // With indexes 0, 1, 2, 3 and block 1 leaving, 2 becomes 1 and 3 becomes 2.
        if (t != this && t->FTabIndex > FTabIndex) --t->FTabIndex;
      });
      // Cleared before the parent changes, so that ForEachTab already passes over this block while
      // it is being taken out.
      FAccordion = nullptr;
      if (GetParent() == old && !IsDestroying()) SetParent(nullptr);
    }
  }
  FAccordion = AValue;
  // During loading only the reference is stored; Loaded attaches the block later.
  if (!AValue || IsLoading()) return;
  // Counted before Attach sets the parent, so a block coming from elsewhere gets the next free
  // index: joining a set with blocks 0 and 1 gives it 2. In an empty set it keeps the index it
  // has.
  const int count = AValue->GetTabCount();
  if (count > 0) FTabIndex = count;
  Attach();
  if (AValue->FActiveTab == this && IsDesigning()) BringToFront();
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
}

void TIWZQJQMAccordionTab::Loaded() {
  TIWZQJSContainer::Loaded();
  Attach();
}

void TIWZQJQMAccordionTab::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJSContainer::Notification(AComponent, AOperation);
  // The set is going away: dropping the reference here keeps later calls from reaching a freed
  // set.
  if (AOperation == rtl::opRemove && AComponent && AComponent == FAccordion) SetJQMAccordion(nullptr);
}

void TIWZQJQMAccordionTab::SetName(const std::string& ANewName) {
  const std::string old = GetName();
  TIWZQJSContainer::SetName(ANewName);
  // The caption follows the component name until it is given a text of its own. A block renamed
  // from "A" to "B" with caption "A" or none shows "B"; with caption "Prices" it keeps "Prices".
  if (FCaption.empty() || FCaption == old) FCaption = ANewName;
}

void TIWZQJQMAccordionTab::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  DesignTimeRefresh();
}

void TIWZQJQMAccordionTab::Show() {
  if (FAccordion) FAccordion->SetActiveTab(this);
}

// Swaps places with the block that holds the wanted index, so indexes stay unique. In a set of
// three, moving block 2 to 0 gives the former block 0 index 2 and leaves block 1 alone. An index
// outside the set is ignored; without a set the value is just stored.
void TIWZQJQMAccordionTab::setTabOrder(int AValue) {
  if (!FAccordion) {
    FTabIndex = AValue;
    return;
  }
  if (AValue == FTabIndex || AValue < 0 || AValue >= FAccordion->GetTabCount()) return;
  if (TIWZQJQMAccordionTab* other = FAccordion->GetTab(AValue)) other->FTabIndex = FTabIndex;
  FTabIndex = AValue;
}

IIWZQJQTabContainerDesign* TIWZQJQMAccordionTab::GetTabContainer() { return FAccordion; }

// Wraps the region's own element in a new div with the h3 header jQuery Mobile expects. The
// wrapper carries BlockID, while the region inside keeps the HTML name.
iw::TIWHTMLTagPtr TIWZQJQMAccordionTab::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr inner = TIWZQJSContainer::RenderHTML(AContext);
  // A block outside a set has no set to take its class from: its own element.
  if (!FAccordion || !inner) return inner;
  auto block = iw::TIWHTMLTag::CreateTag("div");
  block->AddStringParam("id", BlockID());
  GetJQMAccordionOptions()->AddHTML5(block.get());
  // The change handler from the set's WriteWidgetScript reads this index back to tell which block
  // is open.
  block->AddIntegerParam("data-acctabindex", FTabIndex);
  block->AddStringParam("class", FAccordion->TabClass());
  block->AddTag("h3")->AddText(FCaption);
  // The region's inline style would fix its size and position inside the block. Only a height is
  // put back, and only when the set does not size blocks by their content.
  inner->RemoveParam("style");
  inner->AddStringParam("id", GetHTMLName());
  if (!FAccordion->GetAutoAccordionHeight()) inner->AddStringParam("style", "height:" + std::to_string(GetHeight()) + "px");
  block->AddTag(std::move(inner));
  return block;
}

iw::TIWHTMLTagPtr TIWZQJQMAccordionTab::DesignTag() {
  auto block = iw::TIWHTMLTag::CreateTag("div");
  if (!FAccordion) {
    block->AddStringParam("id", GetHTMLName());
    return block;
  }
  GetJQMAccordionOptions()->AddHTML5(block.get());
  iw::TIWHTMLTag* header = block->AddTag("h3");
  header->AddStringParam("id", FAccordion->GetJQHTMLName() + "-" + std::to_string(FTabIndex));
  header->AddText(FCaption);
  iw::TIWHTMLTag* body = block->AddTag("div")->AddTag("div");
  body->AddStringParam("ID", GetHTMLName());
  body->AddStringParam("style", "height:" + std::to_string(GetHeight() - 10) + "px");
  return block;
}

// ===========================================================================
// Set
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomAccordion, "IWZQJQMAccordion") {
  using T = TIWZQJQMCustomAccordion;
  c.Prop("ActiveTab", [](T* a) { return static_cast<const T*>(a)->GetActiveTab(); },
         [](T* a, TIWZQJQMAccordionTab* v) { a->SetActiveTab(v); });
  // Not stored, as it is derived from ActiveTab, which is published as well.
  c.Prop("ActiveTabIndex", [](T* a) { return a->GetActiveTabIndex(); }, [](T* a, int v) { a->SetActiveTabIndex(v); })
      .Stored(false);
  c.Prop("GroupTabs", &T::GetGroupTabs, &T::SetGroupTabs).Default(false);
  c.Prop("AutoAccordionHeight", &T::GetAutoAccordionHeight, &T::SetAutoAccordionHeight).Default(true);
  c.Prop("Corners", &T::GetCorners, &T::SetCorners).Default(true);
}

RTL_DEFINE_CLASS(TIWZQJQMAccordion, "IWZQJQMAccordion") {}

TIWZQJQMCustomAccordion::TIWZQJQMCustomAccordion(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetRenderInvisibleControls(false);
  SetClip(false);
  GetStyleRenderOptions()->SetRenderAbsolute(false);
  if (IsDesigning()) SetBounds(GetLeft(), GetTop(), 300, 300);
}

TIWZQJQMCustomAccordion::~TIWZQJQMCustomAccordion() = default;

template <class F>
void TIWZQJQMCustomAccordion::ForEachTab(F&& AProc) {
  // A child counts as a block of this set only if it is an accordion tab and its FAccordion points
  // here, so other children and blocks being detached are left out.
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* t = dynamic_cast<TIWZQJQMAccordionTab*>(GetControls(i)); t && t->FAccordion == this) AProc(t);
}

TIWZQJQMAccordionTab* TIWZQJQMCustomAccordion::GetTab(int AIndex) {
  TIWZQJQMAccordionTab* found = nullptr;
  ForEachTab([&](TIWZQJQMAccordionTab* t) {
    if (!found && t->FTabIndex == AIndex) found = t;
  });
  return found;
}

// At run time this is the plain number of child controls; at design time only real blocks are
// counted.
int TIWZQJQMCustomAccordion::GetTabCount() {
  if (!IsDesigning()) return GetControlCount();
  int n = 0;
  ForEachTab([&](TIWZQJQMAccordionTab*) { ++n; });
  return n;
}

int TIWZQJQMCustomAccordion::GetVisibleTabCount() {
  int n = 0;
  ForEachTab([&](TIWZQJQMAccordionTab* t) { n += t->GetVisible() ? 1 : 0; });
  return n;
}

int TIWZQJQMCustomAccordion::GetActiveTabIndex() { return FActiveTab ? FActiveTab->FTabIndex : -1; }

// An index out of range, such as -1, means no active block, which closes them all.
void TIWZQJQMCustomAccordion::SetActiveTabIndex(int AIndex) {
  SetActiveTab(AIndex >= 0 && AIndex < GetTabCount() ? GetTab(AIndex) : nullptr);
  if (IsDesigning()) UpdateWebBrowser(0);
}

// Makes one block the open one, or none for null. At run time OnTabChanging may refuse a new
// block, and then nothing has been changed yet; closing all is not asked about. While loading,
// only the state is set, with no placing and no events.
void TIWZQJQMCustomAccordion::SetActiveTab(TIWZQJQMAccordionTab* AValue) {
  if (AValue == FActiveTab) return;
  if (!IsDesigning() && AValue && FOnTabChanging) {
    bool change = true;
    FOnTabChanging(this, AValue, change);
    if (!change) return;
  }
  ForEachTab([](TIWZQJQMAccordionTab* t) {
    t->GetJQMAccordionOptions()->SetCollapsed(true);
    t->SendBack();
  });
  TIWZQJQMAccordionTab* previous = FActiveTab;
  FActiveTab = AValue;
  if (AValue) AValue->GetJQMAccordionOptions()->SetCollapsed(false);
  if (IsLoading()) return;
  if (IsDesigning()) {
    PlaceActiveTab();
    UpdateWebBrowser(0);
  } else if (FOnTabChanged) {
    FOnTabChanged(this, previous, AValue);
  }
}

void TIWZQJQMCustomAccordion::PlaceAllTabs() {
  ForEachTab([this](TIWZQJQMAccordionTab* t) { t->SetBounds(0, 0, GetClientWidth(), t->GetHeight()); });
}

void TIWZQJQMCustomAccordion::PlaceActiveTab() {
  if (!FActiveTab || !IsDesigning()) return;
  const int index = FActiveTab->FTabIndex;
  // Each index moves the block down by 42 in a grouped set and by 52 otherwise, where the gap of
  // 10 repeats per block. For index 2 this gives 84 + 42 + 10 = 136 grouped and 84 + 42 + 30 = 156
  // ungrouped.
  const int top = index * 42 + 42 + (FGroupTabs ? 10 : index * 10 + 10);
  FActiveTab->SetBounds(0, top, GetClientWidth(), FActiveTab->GetClientHeight());
  FActiveTab->BringToFront();
}

void TIWZQJQMCustomAccordion::Loaded() {
  TIWZQJQMContainer::Loaded();
  PlaceAllTabs();
  PlaceActiveTab();
}

void TIWZQJQMCustomAccordion::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQMContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  if (IsDesigning())
    PlaceActiveTab();
  else
    PlaceAllTabs();
}

void TIWZQJQMCustomAccordion::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

TIWZQJQMAccordionTab* TIWZQJQMCustomAccordion::AddNewTab() {
  rtl::TComponent* owner = GetOwner();
  auto* tab = rtl::Create<TIWZQJQMAccordionTab>(owner);
  if (owner) {
    // Takes the first free number among the owner's components; SetName then uses the name as the
    // caption too. Without an owner the block stays unnamed.
    int n = 1;
    while (owner->FindComponent("IWZQJQMAccordionTab" + std::to_string(n))) ++n;
    tab->SetName("IWZQJQMAccordionTab" + std::to_string(n));
  }
  // The block joins before it is activated, because its placement at design time depends on the
  // index it gets here. If OnTabChanging refuses it, it is still added and returned, only not
  // active.
  tab->SetJQMAccordion(this);
  SetActiveTab(tab);
  return tab;
}

bool TIWZQJQMCustomAccordion::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage,
                                                            bool& AAsk) {
  AAsk = false;
  if (dynamic_cast<TIWZQJQMAccordionTab*>(AControl)) return true;
  AMessage = "Only Accordion Tab controls accepted inside Accordion!";
  return false;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomAccordion::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  if (!result) return result;
  // jQuery Mobile keeps at most one block open in a collapsible set; without this role the blocks
  // open and close independently.
  if (FGroupTabs) result->AddStringParam("data-role", "collapsible-set");
  result->AddBoolParam("data-corners", FCorners);
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomAccordion::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr result = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!result) return result;
  if (FGroupTabs) result->AddStringParam("data-role", "collapsible-set");
  // Goes by index and not by child order, so the design view shows the blocks in tab order even
  // after z-order changes.
  for (int i = 0; i < GetTabCount(); ++i)
    if (TIWZQJQMAccordionTab* t = GetTab(i)) result->AddTag(t->DesignTag());
  return result;
}

void TIWZQJQMCustomAccordion::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Handlers are bound on the first render only; binding again in a callback would run them twice
  // for each change.
  if (AChanged) return;
  const std::string state = StateInputName();
  // The open blocks go to the state input on every change.
  TZQScriptWriter handler("function(){");
  if (FGroupTabs) {
    // Finds the open block of this set by the absence of the class jQuery Mobile puts on collapsed
    // ones.
    const std::string openBlock = "#" + GetJQHTMLName() + " ." + TabClass() + ":not('.ui-collapsible-collapsed')";
    handler.Code(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
      ops.At(TZQPart::Expr("var actIndex = " + TZQPart::Select(openBlock).Code()))
          .Method("data", {TZQValue::Str("acctabindex")});
      ops.At(TZQPart::Expr("var hInput = " + TZQPart::Select("input[name='" + state + "']").Code()));
      ops.StoreInput(TZQPart::Expr("hInput"), state, TZQValue::Code("actIndex"));
    }));
  } else {
    handler.Code("ZQUpdateAccHiddenInput(").Str(state).Code(",").Str(TabClass()).Code(");");
  }
  TZQWidgetOps ops(AScript);
  auto bind = ops.At(TZQPart::Element(this));
  // A grouped set is made a set here too: a set rendered again in a callback is enhanced from within, which
  // makes its blocks but not the set that keeps one of them open.
  if (FGroupTabs) bind.Method("collapsibleset");
  bind.On("collapse expand", handler.Code("}").Take());
}

// Adds the state input to the names the component takes values for; SetValueByName is its
// counterpart.
void TIWZQJQMCustomAccordion::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(StateInputName());
}

void TIWZQJQMCustomAccordion::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, StateInputName())) SetValue(AValue);
}

// Reads the state input in one of two forms. A grouped set posts the index of its open block; an
// ungrouped one posts a list of index=collapsed entries, since several blocks may be open.
void TIWZQJQMCustomAccordion::SetValue(const std::string& AValue) {
  if (FGroupTabs) {
    // An empty value keeps -1 and so closes every block; text that is not a whole number changes
    // nothing.
    int index = -1;
    if (!AValue.empty() && !rtl::TryStrToInt(AValue, index)) return;
    SetActiveTabIndex(index);
    // OnTabChanging kept another block open: the browser opens it again, which closes the one it opened.
    if (FActiveTab && index != FActiveTab->FTabIndex)
      AddJavaScriptToAjaxResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                                    ops.At(TZQPart::Id(FActiveTab->BlockID())).Call("collapsible", "expand");
                                  }),
                                  false, true);
    return;
  }
  if (AValue.empty()) return;
  // The whole value is read first: a malformed one changes nothing.
  rtl::TStringList format;
  std::vector<std::pair<int, bool>> states;
  for (const std::string& entry : ZQSplitPostedList(AValue, format)) {
    if (entry.empty()) continue;
    const auto eq = entry.find('=');
    int index = 0;
    bool collapsed = false;
    if (eq == std::string::npos || !rtl::TryStrToInt(entry.substr(0, eq), index) ||
        !rtl::TryStrToBool(entry.substr(eq + 1), collapsed))
      return;
    states.emplace_back(index, collapsed);
  }
  // Entries "0=True" and "1=False" collapse block 0 and open block 1. An index without a block is
  // skipped. FActiveTab is not touched here, so neither OnTabChanging nor OnTabChanged is raised.
  for (const auto& [index, collapsed] : states)
    if (TIWZQJQMAccordionTab* t = GetTab(index)) t->GetJQMAccordionOptions()->SetCollapsed(collapsed);
}

// A submitted whole number selects the block with that index by the same route as a posted one,
// events included; other text selects nothing.
void TIWZQJQMCustomAccordion::Submit(const std::string& AValue) {
  TIWZQJQMContainer::Submit(AValue);
  int index = 0;
  if (rtl::TryStrToInt(AValue, index)) SetActiveTabIndex(index);
}

}  // namespace zq
