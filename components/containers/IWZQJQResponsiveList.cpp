/*
 * Implements a container whose panels show as a grid of equal cells or as one column, in step with
 * a jQuery plugin in the page. A full render sends the options as JSON together with the name of a
 * hidden input. The view comes back from the page through that input into SetValueByName, while a
 * view changed during a callback goes out as a setView call. On the server AlignControls works out
 * the cells from FControlList, which ControlListChange keeps up to date. Each panel points to its
 * list, and free notifications clear that pointer when the list goes first.
 */
#include "components/containers/IWZQJQResponsiveList.h"

#include <algorithm>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// WriteWidgetScript indexes this by the view's ordinal, so the order must follow the enumeration.
// SetValueByName compares the posted text with the first word.
const char* const IWZQJQResponsiveListViewStr[2] = {"grid", "list"};

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQResponsiveListOptions, "IWZQJQResponsiveList") {
  ZQ_OPTION_PUBLISH(c, ZQ_RESPONSIVE_LIST_OPTIONS);
}

// The published properties and the JSON members expand from the same option list, so an option
// added there appears in both.
void TIWZQJQResponsiveListOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RESPONSIVE_LIST_OPTIONS);
}

namespace {
/// Lays the list's items out again in the designer.
void RealignInDesigner(TIWZQJQCustomResponsiveList* AList) {
  // Skipped while loading, when item size and padding may be only partly read.
  if (AList && AList->IsDesigning() && !AList->IsLoading()) AList->Realign();
}
}  // namespace

void TIWZQJQResponsiveListOptions::SetItemWidth(std::int32_t AValue) {
  SetIntegerValue(rloItemWidth, AValue);
  RealignInDesigner(GetList());
}

void TIWZQJQResponsiveListOptions::SetItemHeight(std::int32_t AValue) {
  SetIntegerValue(rloItemHeight, AValue);
  RealignInDesigner(GetList());
}

void TIWZQJQResponsiveListOptions::SetView(TIWZQJQResponsiveListView AValue) {
  SetEnumerValue(rloView, static_cast<rtl::Byte>(AValue));
  TIWZQJQCustomResponsiveList* list = GetList();
  RealignInDesigner(list);
  // Unlike the realign, this runs at run time too: items are rendered absolute in list view and
  // not in grid view.
  if (list) list->SetItemsRenderAbsolute(AValue == rlvList);
}

ISuperObject TIWZQJQResponsiveListOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The base may give no object at all; an empty one takes its place so that the input's name can
  // still be added.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  if (TIWZQJQCustomResponsiveList* list = GetList()) json->AsObject()->PutS("hiddenInput", list->ViewInputName());
  return json;
}

// ===========================================================================
// TIWZQJQCustomResponsiveList
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomResponsiveList, "IWZQJQResponsiveList") {}

RTL_DEFINE_CLASS(TIWZQJQResponsiveList, "IWZQJQResponsiveList") {
  using T = TIWZQJQResponsiveList;
  // Without a setter the count is read-only; it follows from the child controls.
  c.Prop("ListCount", [](T* o) { return o->GetListCount(); });
  c.Prop("JQResponsiveListOptions", &T::GetJQResponsiveListOptions, &T::SetJQResponsiveListOptions)
      .Stored(&T::HasJQResponsiveListOptions);
}

TIWZQJQCustomResponsiveList::TIWZQJQCustomResponsiveList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetZQScrollStyle(zqsbsVerticalAuto);
}

TIWZQJQCustomResponsiveList::~TIWZQJQCustomResponsiveList() {
  FOptions.Free();
  FControlList.Clear();
}

// --- items ----------------------------------------------------------------------------------

std::vector<vcl::TControl*> TIWZQJQCustomResponsiveList::ItemChildren() {
  std::vector<vcl::TControl*> result;
  const bool design = IsDesigning();
  for (int i = 0; i < GetControlCount(); ++i) {
    vcl::TControl* c = GetControls(i);
    // The designer can hold other children, such as its design browser, so only real items count
    // there. At run time nothing is filtered, and positions here equal those of GetControls.
    if (design && !dynamic_cast<TIWZQJQResponsiveListItem*>(c)) continue;
    result.push_back(c);
  }
  return result;
}

int TIWZQJQCustomResponsiveList::GetListCount() { return static_cast<int>(ItemChildren().size()); }

TIWZQJQResponsiveListItem* TIWZQJQCustomResponsiveList::GetItem(int AIndex) {
  // Run time passes the index straight on, without the range check that gives null in the
  // designer.
  if (!IsDesigning()) return rtl::As<TIWZQJQResponsiveListItem>(GetControls(AIndex));
  const std::vector<vcl::TControl*> items = ItemChildren();
  if (AIndex < 0 || AIndex >= static_cast<int>(items.size())) return nullptr;
  return rtl::As<TIWZQJQResponsiveListItem>(items[AIndex]);
}

// Gives the position among ItemChildren, or -1 for null and for an item that is not a child of
// this list.
int TIWZQJQCustomResponsiveList::GetItemIndex(TIWZQJQResponsiveListItem* AItem) {
  const std::vector<vcl::TControl*> items = ItemChildren();
  auto it = std::find(items.begin(), items.end(), static_cast<vcl::TControl*>(AItem));
  return AItem && it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

std::string TIWZQJQCustomResponsiveList::GetItemUniqueName() {
  return ZQUniqueComponentName(GetOwner(), "TIWZQJQResponsiveListItem");
}

// The new item belongs to the list's owner, not to the caller; SetList then makes this list its
// parent.
TIWZQJQResponsiveListItem* TIWZQJQCustomResponsiveList::AddNewPanel() {
  auto* item = rtl::Create<TIWZQJQResponsiveListItem>(GetOwner());
  item->SetName(GetItemUniqueName());
  item->SetList(this);
  if (IsDesigning()) UpdateWebBrowser(0);
  return item;
}

void TIWZQJQCustomResponsiveList::DeletePanel(TIWZQJQResponsiveListItem* AItem) {
  if (AItem) AItem->Free();
}

// Builds the script expression that reads the plugin's object from the element's jQuery data. It
// is undefined until the plugin has stored it there.
std::string TIWZQJQCustomResponsiveList::GetListDataObj() {
  return TZQScriptWriter(GetIDJQuery()).Code(".data(").Str("zqResponsiveList").Code(")").Take();
}

void TIWZQJQCustomResponsiveList::SetItemsRenderAbsolute(bool AValue) {
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* item = dynamic_cast<TIWZQJQResponsiveListItem*>(GetControls(i)))
      item->GetStyleRenderOptions()->SetRenderAbsolute(AValue);
}

// --- design interface -------------------------------------------------------------------------

IIWZQJQResponsiveListItemDesign* TIWZQJQCustomResponsiveList::GetListItem(int AIndex) { return GetItem(AIndex); }
IIWZQJQResponsiveListItemDesign* TIWZQJQCustomResponsiveList::AddNew() { return AddNewPanel(); }
void TIWZQJQCustomResponsiveList::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

// --- framework --------------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomResponsiveList::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "jquery.responsive-list.css", IsDesigning());
  return tag;
}

bool TIWZQJQCustomResponsiveList::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage,
                                                                 bool& AAsk) {
  if (dynamic_cast<TIWZQJQResponsiveListItem*>(AControl)) return true;
  AMessage = "Only Responsive Items are accepted inside Responsive List!";
  AAsk = false;
  return false;
}

void TIWZQJQCustomResponsiveList::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // GetJSon tells the plugin this same name and SetValueByName matches it, so all three take it
  // from ViewInputName.
  AList->Add(ViewInputName());
}

// The input's name is compared without regard to case, but its value exactly: "grid" selects the
// grid and any other text, even an empty one, the list.
void TIWZQJQCustomResponsiveList::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, ViewInputName())) return;
  // The browser shows the view already: no setter goes back to it.
  ApplyPostedValue([&] { GetJQResponsiveListOptions()->SetView(AValue == "grid" ? rlvGrid : rlvList); });
}

void TIWZQJQCustomResponsiveList::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.responsive-list.js"
                                 : "jquery_ui/plugins/jquery.responsive-list.min.js");
}

std::string TIWZQJQCustomResponsiveList::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// A null AChanged means a full render, which creates the widget with all options. Otherwise only a
// changed view is sent, for example setView with "list" for ordinal 1.
void TIWZQJQCustomResponsiveList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQResponsiveListOptions* o = GetJQResponsiveListOptions();
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // The literal keeps the plugin's quoted names.
    ops.At(TZQPart::Element(this)).Method(o->GetWidgetName(), {TZQValue::Json(o->GetJSon())});
    return;
  }
  // The other members change nothing in the browser until the next render.
  if (!AChanged->GetItemByMember(o->CheckJSonMember(rloView))) return;
  // Declares the variable that the next call uses as its target, so it has to come first.
  ops.Splice(TZQScriptWriter("var ui=").Code(GetListDataObj()).Code(";").Take());
  ops.At(TZQPart::Expr("ui")).Method("setView", {TZQValue::Str(IWZQJQResponsiveListViewStr[o->GetView()])});
}

// Passes the page variable named after the control, for example LIST1IWCL for LIST1, to the
// plugin. The typeof test skips the call when the element has no plugin object yet.
std::string TIWZQJQCustomResponsiveList::GetAfterResizeScript() {
  TIWZQJScript s;
  s.Add("var rl_data = " + GetListDataObj() + ";");
  s.Add("if (typeof(rl_data) != \"undefined\"){ ");
  s.Add(" rl_data.iwresize(" + GetHTMLName() + "IWCL);");
  s.Add("}");
  return s.GetText();
}

void TIWZQJQCustomResponsiveList::GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) {
  FControlList.GetChildren(AProc, ARoot);
}

// Lays out all items whichever control caused the call; only the design browser goes to the base.
// A cell is the item size plus padding on both sides. With width 200, height 100, padding 5 and a
// client width of 640, cells are 210 by 110 and three fit in a row, so index 4 lands at left 210,
// top 110.
void TIWZQJQCustomResponsiveList::AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) {
  if (AControl && ZQIsDesignBrowser(AControl)) {
    TIWZQJQContainer::AlignControls(AControl, ARect);
    return;
  }
  if (FControlList.Count() == 0) return;
  TIWZQJQResponsiveListOptions* o = GetJQResponsiveListOptions();
  const int padding = o->GetPadding();
  const int cw = o->GetItemWidth() + 2 * padding;
  const int ch = o->GetItemHeight() + 2 * padding;
  const int clientWidth = GetClientWidth();
  // At least one column remains when the client area is narrower than a cell, and a cell width
  // below 1 never reaches the division.
  const int perRow = cw < 1 ? 1 : std::max(1, clientWidth / cw);
  const bool list = o->GetView() == rlvList;
  const bool design = IsDesigning();
  // A copy, so a change to FControlList while controls are being moved cannot upset the loop.
  const std::vector<vcl::TControl*> controls = FControlList.Items();
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    vcl::TControl* c = controls[i];
    // A hidden item is not moved, but its index still counts, so its cell stays empty.
    if (!design && !c->GetVisible()) continue;
    int left = 0, top = 0, width = 0;
    if (list) {
      c->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
      // With cells 110 high and padding 5, index 2 starts at 225. The row takes the full client
      // width, and the right anchor lets it follow a resize.
      top = padding + ch * i;
      width = clientWidth;
    } else {
      c->SetAnchors({vcl::akLeft, vcl::akTop});
      left = cw * (i % perRow);
      top = ch * (i / perRow);
      width = cw;
    }
    c->SetAlignWithMargins(true);
    vcl::TMargins* m = c->GetMargins();
    m->SetLeft(padding);
    m->SetTop(padding);
    m->SetRight(padding);
    m->SetBottom(padding);
    // The cell includes the margins set just above, so a 210 wide cell with padding 5 leaves the
    // control its 200.
    m->SetControlBounds(left, top, width, ch, true);
  }
}

void TIWZQJQCustomResponsiveList::ControlListChange(vcl::TControl* AControl, bool AInserting) {
  TIWZQJQContainer::ControlListChange(AControl, AInserting);
  // AlignControls and GetChildren work from this list, so each insertion and removal must reach
  // it.
  FControlList.Change(AControl, AInserting);
}

// ===========================================================================
// TIWZQJQResponsiveListItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQResponsiveListItem, "IWZQJQResponsiveList") {
  using T = TIWZQJQResponsiveListItem;
  ZQPublishRegion(c);
  // Read-only, because the list decides where its items stand.
  c.Prop("Align", [](T* o) { return o->GetAlign(); });
  c.Prop("List", &T::GetList, &T::SetList);
}

TIWZQJQResponsiveListItem::TIWZQJQResponsiveListItem(rtl::TComponent* AOwner) : TIWZQJQCustomRegion(AOwner) {
  iw::TIWStyleRenderOptions* r = GetStyleRenderOptions();
  // The item takes its place in the page's flow; RenderHTML writes the position style itself.
  r->SetRenderAbsolute(false);
  r->SetRenderPosition(false);
}

TIWZQJQResponsiveListItem::~TIWZQJQResponsiveListItem() {
  // FList is already null here if the list was destroyed first, since Notification clears it.
  if (FList) FList->RemoveFreeNotification(this);
}

// Moves the item between lists. The old list is let go first; the parent is cleared only when no
// new list follows, because SetParent below replaces it otherwise.
void TIWZQJQResponsiveListItem::SetList(TIWZQJQCustomResponsiveList* AValue) {
  if (AValue == FList) return;
  if (TIWZQJQCustomResponsiveList* old = FList) {
    FList = nullptr;
    old->RemoveFreeNotification(this);
    // An item that left its list is no longer one of its children.
    if (!AValue && GetParent() == old && !IsDestroying()) SetParent(nullptr);
  }
  FList = AValue;
  // While loading only the pointer is kept; Loaded asks for the free notification later.
  if (!AValue || IsLoading()) return;
  AValue->FreeNotification(this);
  SetParent(AValue);
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
}

void TIWZQJQResponsiveListItem::Loaded() {
  TIWZQJQCustomRegion::Loaded();
  if (FList) FList->FreeNotification(this);
}

void TIWZQJQResponsiveListItem::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQCustomRegion::Notification(AComponent, AOperation);
  // Without this the destructor would call into a list that no longer exists.
  if (AOperation == rtl::opRemove && AComponent && AComponent == FList) FList = nullptr;
}

iw::TIWHTMLTagPtr TIWZQJQResponsiveListItem::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomRegion::RenderHTML(AContext);
  if (!tag) return tag;
  tag->AddStringParam("class", tag->GetParam("class") + " zqrl-panel");
  // The existing style is closed with a semicolon before the addition. A relative position makes
  // the item the reference for absolutely placed controls inside it.
  tag->AddStringParam("style", ZQInsertSemiColon(tag->GetParam("style")) + "position:relative;");
  return tag;
}

// ===========================================================================
// Unit registration: form files name the item class.
// ===========================================================================

namespace {
// The static object registers the class at program start and removes it at exit, so form files can
// be read without an explicit call.
struct TResponsiveListUnit {
  TResponsiveListUnit() { rtl::RegisterClass(TIWZQJQResponsiveListItem::StaticClass()); }
  ~TResponsiveListUnit() { rtl::UnRegisterClass(TIWZQJQResponsiveListItem::StaticClass()); }
} gResponsiveListUnit;
}  // namespace

}  // namespace zq
