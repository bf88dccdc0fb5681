/*
 * Turns a collection of items into a SELECT that the multiselect widget draws as a check-box menu,
 * and keeps the items' state in step with the browser. A full render writes the tag, the starting
 * hidden inputs and the create script; during a callback, item setters report to their list, which
 * marks the change and later writes it as script. Posted values come back through SetValueByName,
 * which sets the items while responses are disabled, so nothing is echoed. Items find their list
 * through the owner chain, and one outside a list just stores its values.
 */
#include "components/inputs/IWZQJQCheckBoxList.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// AExt brings its own dot: the stem "a/b" with ".css" gives "a/b.css" when script debugging is on
// and "a/b.min.css" otherwise.
std::string MinOrPlain(const std::string& AStem, const std::string& AExt) {
  return AStem + (ZQJavascriptDebug() ? AExt : ".min" + AExt);
}

/// The list at or above `AOwner` in the owner chain (null when none).
TIWZQJQCustomCheckBoxList* ListAbove(rtl::TPersistent* AOwner) {
  for (rtl::TPersistent* o = AOwner; o; o = o->GetOwner())
    if (auto* l = dynamic_cast<TIWZQJQCustomCheckBoxList*>(o)) return l;
  return nullptr;
}

/// The strict "^" list the browser posts: a value holding "^" or starting
/// with a double quote travels quoted, its quotes doubled.
void SetUpCheckedList(rtl::TStrings& AList) {
  // Both RenderHTML, which writes the starting value, and SetValueByName, which reads the posted
  // one, use this setup, so the two directions must keep the same delimiter and quoting.
  AList.SetDelimiter('^');
  AList.SetQuoteChar('"');
  // Strict mode splits at "^" alone. Without it blanks would separate too, and a value such as
  // "New York" would be read as two.
  AList.SetStrictDelimiter(true);
}

/// `.filter(function(){return this.value===<value>;})`: the element whose
/// value is `AValue`, whatever characters it holds.
std::string ValueFilter(const std::string& AValue) {
  return TZQScriptWriter(".filter(function(){return this.value===").Str(AValue).Code(";})").Take();
}

}  // namespace

// ===========================================================================
// Filter options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckBoxListFilterOptions, "IWZQJQCheckBoxList") {
  ZQ_OPTION_PUBLISH(c, ZQ_CHECKBOXLIST_FILTER_OPTIONS);
}

void TIWZQJQCheckBoxListFilterOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CHECKBOXLIST_FILTER_OPTIONS);
}

// ===========================================================================
// Widget options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckBoxListOptions, "IWZQJQCheckBoxList") { ZQ_OPTION_PUBLISH(c, ZQ_CHECKBOXLIST_OPTIONS); }

void TIWZQJQCheckBoxListOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CHECKBOXLIST_OPTIONS);
}

TIWZQJQCustomCheckBoxList* TIWZQJQCheckBoxListOptions::List() const {
  return OwnerOf<TIWZQJQCustomCheckBoxList>();
}

// Answers true only when it has put the member into AJson itself: a height of -1 becomes the
// string "auto", while 175 writes nothing here and answers false. MinWidthValue works the same
// way.
bool TIWZQJQCheckBoxListOptions::HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQCheckBoxListOptions*>(AOptions)->GetHeight() != -1) return false;
  AJson->PutS("height", "auto");
  return true;
}

bool TIWZQJQCheckBoxListOptions::MinWidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQCheckBoxListOptions*>(AOptions)->GetMinWidth() != -1) return false;
  AJson->PutS("minWidth", "auto");
  return true;
}

// Steps in only when a list is found, its menu is inline and no AppendTo has been stored. For a
// list with the HTML name LIST1 it then writes "#LIST1", the outer element, not the SELECT, whose
// id is "LIST1_JQ".
bool TIWZQJQCheckBoxListOptions::AppendToValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQCheckBoxListOptions*>(AOptions);
  TIWZQJQCustomCheckBoxList* l = o->List();
  if (!l || !o->GetDisplayInline() || o->IsStringStored(cloAppendTo)) return false;
  AJson->PutS("appendTo", "#" + l->GetHTMLName());
  return true;
}

// ABefore puts this script ahead of the handler's own code, so that code already finds the hidden
// inputs up to date. Without an owning list there is no input to name and the script is empty.
std::string TIWZQJQCheckBoxListOptions::StoreCheckedFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomCheckBoxList* l = static_cast<TIWZQJQCheckBoxListOptions*>(AOptions)->List();
  if (!l) return {};
  return TZQScriptWriter("UpdateHiddenInputValue(")
      .Code(l->GetIDJQuery())
      .Code(",")
      .Str(l->CheckedInputName(), '\'')
      .Code(");")
      .Take();
}

// ===========================================================================
// Items and groups
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckBoxItem, "IWZQJQCheckBoxList") {
  using T = TIWZQJQCheckBoxItem;
  // The defaults repeat what a new item starts with and must change together with the field
  // initialisers. Value has none, because its starting text depends on the item's index.
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
}

// The base is constructed first, so the item has its place in the collection when GetIndex is
// asked: the third item starts as "Op2". The text is stored, so it doesn't follow the item if its
// index changes later.
TIWZQJQCheckBoxItem::TIWZQJQCheckBoxItem(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection), FValue("Op" + std::to_string(GetIndex())) {}

// The change set keeps plain pointers to items, which WriteItemChanges casts back and reads. A
// mark left behind here would point to freed memory.
void TIWZQJQCheckBoxItem::BeforeDestruction() {
  // Forgotten while it still finds its list: nothing of it is sent.
  if (TIWZQJQCustomCheckBoxList* l = List()) l->ForgetItem(this);
  TZQCollectionItem::BeforeDestruction();
}

// Between items the published properties are copied: caption, value, both flags and the group
// index. A source of another class is left to the base.
void TIWZQJQCheckBoxItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQCheckBoxItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, false);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQCheckBoxItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

// Starts at the collection's owner and climbs from there. An item in no collection, or in one of
// another type, gets null, which is why the setters test the result before reporting a change.
TIWZQJQCustomCheckBoxList* TIWZQJQCheckBoxItem::List() const {
  auto* items = dynamic_cast<TIWZQJQCheckBoxItems*>(GetCollection());
  return items ? ListAbove(items->GetOwner()) : nullptr;
}

// An equal caption returns early and marks nothing. The text is stored before the list is told,
// and the script reads it from the item when it is written.
void TIWZQJQCheckBoxItem::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  if (TIWZQJQCustomCheckBoxList* l = List()) l->ItemCaptionChanged(this);
}

// The value is never empty: it starts as "Op" with an index, and the check comes before the
// assignment. Items are matched to page elements and posted values by this text.
void TIWZQJQCheckBoxItem::SetValue(const std::string& AValue) {
  if (AValue == FValue) return;
  if (AValue.empty()) throw std::runtime_error("The value of item cannot be empty!");
  FValue = AValue;
}

// SetValueByName comes through here as well, for posted states. The list then has its responses
// disabled, so the report below leads to no script.
void TIWZQJQCheckBoxItem::SetSelected(bool AValue) {
  if (AValue == FSelected) return;
  FSelected = AValue;
  if (TIWZQJQCustomCheckBoxList* l = List()) l->ItemSelectedChanged(this);
}

void TIWZQJQCheckBoxItem::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  if (TIWZQJQCustomCheckBoxList* l = List()) l->ItemDisabledChanged(this);
}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxItems, "IWZQJQCheckBoxList") {}

TIWZQJQCheckBoxItems::TIWZQJQCheckBoxItems(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQCheckBoxItem::StaticClass()), FOwner(AOwner) {}

TIWZQJQCheckBoxItem* TIWZQJQCheckBoxItems::AddItem(const std::string& ACaption, const std::string& AValue,
                                                   int AGroupIndex) {
  TIWZQJQCheckBoxItem* item = Add();
  item->SetCaption(ACaption);
  item->SetValue(AValue);
  item->SetGroupIndex(AGroupIndex);
  return item;
}

// Counts the items anew on each call, while the list's own GetSelectedCount answers the number
// stored at the last start-up script or post.
int TIWZQJQCheckBoxItems::GetSelectedCount() const {
  int n = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetSelected()) ++n;
  return n;
}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxGroup, "IWZQJQCheckBoxList") {
  using T = TIWZQJQCheckBoxGroup;
  c.Prop("GroupLabel", &T::GetGroupLabel, &T::SetGroupLabel);
}

// Numbered like the items: the first group starts as "ZQGroupLabel0".
TIWZQJQCheckBoxGroup::TIWZQJQCheckBoxGroup(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection), FGroupLabel("ZQGroupLabel" + std::to_string(GetIndex())) {}

void TIWZQJQCheckBoxGroup::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQCheckBoxGroup*>(Source)) {
    FGroupLabel = src->FGroupLabel;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxGroups, "IWZQJQCheckBoxList") {}

TIWZQJQCheckBoxGroups::TIWZQJQCheckBoxGroups(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQCheckBoxGroup::StaticClass()), FOwner(AOwner) {}

TIWZQJQCheckBoxGroup* TIWZQJQCheckBoxGroups::AddGroup(const std::string& ALabel) {
  TIWZQJQCheckBoxGroup* group = Add();
  group->SetGroupLabel(ALabel);
  return group;
}

// ===========================================================================
// Events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckBoxListEvents, "IWZQJQCheckBoxList") {}

// The widget draws its own button in place of the SELECT, so the events belong on that button.
// Searching inside this control's element keeps several lists on one page from catching each
// other's buttons.
std::string TIWZQJQCheckBoxListEvents::GetJQElementID() {
  TIWZQJQCustomCheckBoxList* l = OwnerOf<TIWZQJQCustomCheckBoxList>();
  if (!l) return TIWZQJQEvents::GetJQElementID();
  return TZQScriptWriter(ZQJQuery).Code("(").Str("button.ui-multiselect").Code(",").Str("#" + l->GetHTMLName()).Code(")").Take();
}

// ===========================================================================
// The list
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCheckBoxList, "IWZQJQCheckBoxList") {}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxList, "IWZQJQCheckBoxList") {
  using T = TIWZQJQCheckBoxList;
  c.Prop("JQCheckBoxListOptions", &T::GetJQCheckBoxListOptions, &T::SetJQCheckBoxListOptions);
  // HasItems and HasGroups look without creating the collections, so asking whether there is
  // anything to store leaves an unused list without them.
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("Groups", &T::GetGroups, &T::SetGroups).Stored(&T::HasGroups);
  c.Prop("Enabled", [](T* l) { return l->GetEnabled(); }, [](T* l, bool v) { l->SetEnabled(v); }).Default(true);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  // The default agrees with SetClip(false) in the constructor; change both together.
  c.Prop("ClipRegion", [](T* l) { return l->GetClip(); }, [](T* l, bool v) { l->SetClip(v); }).Default(false);
}

// Setting the bounds leads to AfterSetBounds, which creates the options and moves minWidth from
// its own default of 225 to the control's 200.
TIWZQJQCustomCheckBoxList::TIWZQJQCustomCheckBoxList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 200, 21);
  SetClip(false);
}

// The options are freed here, ahead of the members. Left to member order they would go last, after
// the items, since they are declared first.
TIWZQJQCustomCheckBoxList::~TIWZQJQCustomCheckBoxList() { FOptions.Free(); }

// Reading creates the collection, so code that only wants to look tests FItems or HasItems
// instead.
TIWZQJQCheckBoxItems* TIWZQJQCustomCheckBoxList::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQCheckBoxItems>(this);
  return FItems.get();
}

TIWZQJQCheckBoxGroups* TIWZQJQCustomCheckBoxList::GetGroups() {
  if (!FGroups) FGroups = std::make_unique<TIWZQJQCheckBoxGroups>(this);
  return FGroups.get();
}

std::string TIWZQJQCustomCheckBoxList::CheckBoxListCSSFile() {
  return MinOrPlain("checkboxlist/jquery.multiselect", ".css");
}

const rtl::TClassInfo* TIWZQJQCustomCheckBoxList::GetJQEventsClass() {
  return TIWZQJQCheckBoxListEvents::StaticClass();
}

void TIWZQJQCustomCheckBoxList::AfterSetBounds(int, int, int AWidth, int) {
  // The widget is as wide as the control: only a new width moves it.
  TIWZQJQCheckBoxListOptions* o = GetJQCheckBoxListOptions();
  // The option follows the control: with a width of 200 and a MinWidth set separately to 300, the
  // next call puts 200 back. Calls that leave the width equal to minWidth stop here.
  if (o->GetMinWidth() == AWidth) return;
  o->SetMinWidth(AWidth);
  // The option above is set in any case, also while loading or designing. The element's CSS width
  // is sent only during a callback, and only if the control renders its size.
  if (!Scripting() || !RenderAsyncSize() || !GetStyleRenderOptions()->GetRenderSize()) return;
  // The element's width goes with the widget's, in the one method's script.
  AsyncCommonPropertiesSentByScript({iw::acpWidth});
  ItemChanged(nullptr, irWidth);
}

// SetEnabled marks a row of its own, which is sent as the widget's enable or disable, so Enabled
// joins the properties the base already removes.
iw::TIWAsyncCommonProperties TIWZQJQCustomCheckBoxList::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Freeing the options drops minWidth as well, and new ones would start at 225, so the control's
// width is put back at once. Clearing the items also takes their pending changes out of the change
// set.
void TIWZQJQCustomCheckBoxList::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  if (FItems) FItems->Clear();
  FOptions.Free();
  GetJQCheckBoxListOptions()->SetMinWidth(GetWidth());
}

// ---------------------------------------------------------------------------
// Changes during a callback
// ---------------------------------------------------------------------------

bool TIWZQJQCustomCheckBoxList::Scripting() {
  // Says whether a change must be written to an open page. Loading and designing are ruled out
  // before the framework is asked, and SetValueByName relies on disabled responses to keep this
  // false.
  return !IsLoading() && !IsDesigning() && GetGenerateAjaxResponse(nullptr);
}

// Elements are found by value, not by position, so items that share a value are addressed
// together. The same filter serves the options and the widget's check boxes, as both carry the
// item's value.
TZQPart TIWZQJQCustomCheckBoxList::ItemPart(const TZQPart& AElements, TIWZQJQCheckBoxItem* AItem) {
  return TZQPart::Expr(AElements.Code() + ValueFilter(AItem->GetValue()));
}

// AItem is null for the list's own rows, irEnabled and irWidth. Outside a callback nothing is
// marked, because the next full render writes the current state anyway.
void TIWZQJQCustomCheckBoxList::ItemChanged(TIWZQJQCheckBoxItem* AItem, TItemRow ARow) {
  if (!Scripting()) return;
  FChanges.Mark(AItem, ARow);
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomCheckBoxList::ItemCaptionChanged(TIWZQJQCheckBoxItem* AItem) { ItemChanged(AItem, irCaption); }

void TIWZQJQCustomCheckBoxList::ItemDisabledChanged(TIWZQJQCheckBoxItem* AItem) { ItemChanged(AItem, irDisabled); }

void TIWZQJQCustomCheckBoxList::ItemSelectedChanged(TIWZQJQCheckBoxItem* AItem) { ItemChanged(AItem, irSelected); }

void TIWZQJQCustomCheckBoxList::WriteItemChanges(TZQWidgetOps& AOps) {
  const std::vector<TZQChangeSet::TMark> marks = FChanges.Take();
  // This is also reached when only options have changed; returning here avoids an empty statement
  // line.
  if (marks.empty()) return;
  bool refresh = false;
  AOps.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    for (const TZQChangeSet::TMark& m : marks) {
      switch (m.Row) {
        // The list's own rows have no item, so they leave with continue. A break would fall
        // through to the cast below and use a null pointer.
        case irEnabled:
          ops.Splice(GetEnabled() ? jsEnable() : jsDisable());
          continue;
        case irWidth:
          // As the framework's element update writes it.
          ops.At(TZQPart::Id(GetHTMLName()))
              .Method("css", {TZQValue::Str("width"), TZQValue::Str(std::to_string(GetHTMLWidth()) + "px")});
          continue;
        default:
          break;
      }
      // Mark was given a TIWZQJQCheckBoxItem pointer, so casting back to exactly that type is
      // valid. Items destroyed since then have been taken out by ForgetItem.
      auto* item = static_cast<TIWZQJQCheckBoxItem*>(const_cast<void*>(m.Item));
      const TZQPart option = ItemPart(TZQPart::Element(this).Find("option"), item);
      switch (m.Row) {
        case irCaption:
          // The caption is text, as the render writes it.
          ops.At(option).Method("text", {TZQValue::Str(item->GetCaption())});
          // The widget builds its menu from the options, so an edited option shows only after a
          // refresh.
          refresh = true;
          break;
        case irDisabled:
          // The mere presence of the disabled attribute disables an option, whatever its value, so
          // enabling must remove it.
          if (item->GetDisabled())
            ops.At(option).Attr("disabled", TZQValue::Str("disabled"));
          else
            ops.At(option).Method("removeAttr", {TZQValue::Str("disabled")});
          refresh = true;
          break;
        // The menu is reached through jsCall and not through Action, whose closing semicolon would
        // end the expression before Find. No refresh is asked for, as the check box itself is
        // changed.
        case irSelected: {
          // The widget's own check boxes: our helper checks one as a click would.
          const TZQPart box = ItemPart(TZQPart::Expr(GetJQCheckBoxListOptions()->jsCall("widget")).Find("input"), item);
          ops.Splice(TZQScriptWriter("_multiselectSetSelected(")
                      .Code(box.Code())
                      .Code(",")
                      .Bool(item->GetSelected())
                      .Code(");")
                      .Take());
          break;
        }
      }
    }
    // Comes after all the option edits, so the widget is rebuilt once from their final state: two
    // new captions and one disabled item give three edits and one refresh.
    if (refresh) ops.Splice(jsRefresh());
  }));
}

// Only a mark is made here, and the state is read when the script is written. Disabling and
// enabling again within one callback therefore sends the enable.
void TIWZQJQCustomCheckBoxList::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  ItemChanged(nullptr, irEnabled);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxList::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, CheckBoxListCSSFile(), false);
  // The inputs start with the server's state.
  if (iw::TIWPageContext40* page = AContext.GetPageContext(); page && !IsDesigning()) {
    // A submit before any click posts these inputs as they were rendered. If they didn't hold the
    // current state, SetValueByName would uncheck items the user never touched.
    rtl::TStringList checked;
    SetUpCheckedList(checked);
    if (FItems)
      for (int i = 0; i < FItems->GetCount(); ++i)
        if (FItems->GetItem(i)->GetSelected()) checked.Add(FItems->GetItem(i)->GetValue());
    // Checked values A^B and C give "A^B"^C here and 2 in the count input; with nothing checked
    // the text is empty and the count is 0.
    page->AddHiddenField(CheckedInputName(), checked.GetCount() ? checked.GetDelimitedText() : std::string());
    page->AddHiddenField(CountInputName(), std::to_string(checked.GetCount()));
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxList::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQCheckBoxListOptions* o = GetJQCheckBoxListOptions();
  const bool design = IsDesigning();
  // A tag without a name serves as holder, so the style sheet link and the SELECT can be returned
  // together as siblings.
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, CheckBoxListCSSFile(), design, true, true, true));
  iw::TIWHTMLTag* select = result->AddTag("select");
  select->AddStringParam("id", GetJQHTMLName());
  select->AddStringParam("style", rtl::Format("width:%dpx;height:%dpx;", {GetWidth(), GetHeight()}));
  if (o->GetMultiple()) select->AddStringParam("multiple", "multiple");
  if (!GetEnabled()) select->AddStringParam("disabled", "disabled");
  // Past this point there is at least one item, which makes index 0 valid for the design-time
  // preview below.
  if (!HasItems()) return result;
  auto option = [](iw::TIWHTMLTag* AParent, TIWZQJQCheckBoxItem* AItem) {
    iw::TIWHTMLTag* tag = AParent->AddTag("option");
    tag->AddStringParam("value", AItem->GetValue());
    if (AItem->GetSelected()) tag->AddStringParam("selected", "selected");
    if (AItem->GetDisabled()) tag->AddStringParam("disabled", "disabled");
    tag->AddText(AItem->GetCaption());
  };
  TIWZQJQCheckBoxItems* items = GetItems();
  if (!HasGroups()) {
    // The designer shows the first item only; a running page gets them all.
    const int count = design ? 1 : items->GetCount();
    for (int i = 0; i < count; ++i) option(select, items->GetItem(i));
    return result;
  }
  TIWZQJQCheckBoxGroups* groups = GetGroups();
  const int groupCount = design ? 1 : groups->GetCount();
  for (int g = 0; g < groupCount; ++g) {
    iw::TIWHTMLTag* optgroup = select->AddTag("optgroup");
    optgroup->AddStringParam("label", groups->GetItem(g)->GetGroupLabel());
    // Options come out in group order and, within a group, in item order: items with group indexes
    // 1, 0, 1 give the second item under group 0, then the first and third under group 1. An index
    // that names no group, such as -1, yields no option while groups exist.
    for (int i = 0; i < items->GetCount(); ++i) {
      if (items->GetItem(i)->GetGroupIndex() != g) continue;
      option(optgroup, items->GetItem(i));
      // Leaves the inner loop after the group's first item, which is enough for the preview.
      if (design) break;
    }
  }
  return result;
}

void TIWZQJQCustomCheckBoxList::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(MinOrPlain("checkboxlist/zq.jquery.multiselect.helper", ".js"));
  AList->Add(MinOrPlain("checkboxlist/jquery.multiselect", ".js"));
  // The filter plugin extends the multiselect widget and must load after it. The condition is the
  // one under which WriteWidgetScript creates the filter, so the two must stay alike.
  if (GetJQCheckBoxListOptions()->GetFilter()) AList->Add(MinOrPlain("checkboxlist/jquery.multiselect.filter", ".js"));
}

std::string TIWZQJQCustomCheckBoxList::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomCheckBoxList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCheckBoxListOptions* o = GetJQCheckBoxListOptions();
  TZQWidgetOps ops(AScript);
  // A list of changed members means an open page in a callback, which gets setters and item
  // changes. Null means the widget is still to be created.
  if (AChanged) {
    ZQJQWidgetOptionSetters(AScript, GetIDJQuery(), "multiselect", o, AChanged);
    WriteItemChanges(ops);
    return;
  }
  // The page shows every item as it is now.
  FChanges.Clear();
  // From here on the stored count matches what is rendered, until the browser posts a new one.
  FSelectedCount = FItems ? FItems->GetSelectedCount() : 0;
  auto create = ops.At(TZQPart::Element(this));
  create.Create("multiselect", o);
  // The filter attaches to an existing multiselect on the same element, so its create call has to
  // come second.
  if (o->GetFilter()) create.Create("multiselectfilter", o->GetFilterOptions());
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomCheckBoxList::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(CheckedInputName());
  AList->Add(CountInputName());
}

// The two inputs are handled independently of each other, so their order doesn't matter: the
// values set the items' flags, and the number alone sets FSelectedCount.
void TIWZQJQCustomCheckBoxList::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, CheckedInputName())) {
    rtl::TStringList posted;
    SetUpCheckedList(posted);
    ZQReadPostedList(AValue, posted);
    if (!FItems) return;
    // Looked up, not searched: each item costs one look-up however many
    // values were posted. Keys in lower case: values match as SameText does.
    std::unordered_set<std::string> checked;
    checked.reserve(static_cast<std::size_t>(posted.GetCount()));
    // A posted "red" becomes the key "red" and matches an item valued "RED", because the item's
    // value is lowered in the same way below.
    for (int p = 0; p < posted.GetCount(); ++p) checked.insert(rtl::LowerCase(posted.Get(p)));
    // The browser shows these states already: nothing goes back to it.
    DisableAjaxResponse();
    // Responses must be enabled again on both ways out. If an exception skipped that, later
    // changes to this list would no longer reach the page.
    try {
      for (int i = 0; i < FItems->GetCount(); ++i) {
        TIWZQJQCheckBoxItem* item = FItems->GetItem(i);
        // Items missing from the post are set to false, so an empty post unchecks the whole list.
        item->SetSelected(checked.count(rtl::LowerCase(item->GetValue())) > 0);
      }
    } catch (...) {
      EnableAjaxResponse();
      throw;
    }
    EnableAjaxResponse();
    return;
  }
  if (rtl::SameText(AName, CountInputName())) {
    int count = 0;
    // Text that isn't a whole number leaves the previous count in place.
    if (rtl::TryStrToInt(AValue, count)) FSelectedCount = count;
  }
}

}  // namespace zq
