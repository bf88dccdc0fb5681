/*
 * Renders one or more jQuery Mobile select menus inside a fieldset and brings the user's choices
 * back to the server. The control owns a list of boxes, and each box has its own options, items,
 * placeholder and events. Setters store the new state first and send script only while an
 * asynchronous response is being built; otherwise the next render shows it. In the browser any
 * change gathers the choices of all menus into one JSON object in a hidden input, which SetValue
 * later unpacks box by box. Box names come from the control's name and the box's position, and
 * markup, scripts and posted data all depend on them.
 */
#include "mobile/inputs/IWZQJQMSelect.h"

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Options and events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSelectOptions, "IWZQJQMSelect") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SELECT_OPTIONS); }

void TIWZQJQMSelectOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SELECT_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMSelectBoxEvents, "IWZQJQMSelect") {}

void TIWZQJQMSelectBoxEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMSelectBoxEvents::ChangeFixedScript);
}

// For a control named SEL with a single and a multiple menu, the hidden input receives text such
// as {"SEL_0":"a","SEL_1":["b","c"]}. The keys are the name attributes written by GetHtmlTag,
// which is how SetValue finds the boxes again.
std::string TIWZQJQMSelectBoxEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* select = AOptions->OwnerOf<TIWZQJQMCustomSelect>();
  if (!select) return {};
  const std::string name = select->GetHTMLName();
  // Every menu's choice, keyed by its select's name: a string, an array of
  // strings for a multiple select, or null when nothing is chosen there.
  TIWZQJScript lines;
  lines.Add("var selIndex = {};");
  lines.Add(TZQScriptWriter(TZQPart::Id(name).Find("select").Code()).Code(".each(function () {").Take());
  lines.Add(TZQScriptWriter("  var $elem = ").Code(ZQJQuery).Code("(this);").Take());
  lines.Add("  selIndex[$elem[0].name] = $elem.val();");
  lines.Add("});");
  lines.Add(TZQScriptWriter(ZQJQuery)
                .Code("(")
                .Str("input[name=" + select->IndexInputName() + "]")
                .Code(").val(JSON.stringify(selIndex));")
                .Take());
  // The name reported here has to be the one GetInputControlNames adds and SetValueByName compares
  // with, or the choice does not reach SetValue.
  lines.Add(TZQScriptWriter("AddChangedControl(").Str(select->IndexInputName()).Code(");").Take());
  return lines.GetText();
}

// ===========================================================================
// Placeholder
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSelectBoxPlaceholder, "IWZQJQMSelect") {
  using T = TIWZQJQMSelectBoxPlaceholder;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("Selectable", &T::GetSelectable, &T::SetSelectable).Default(true);
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string("novalue"));
}

void TIWZQJQMSelectBoxPlaceholder::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMSelectBoxPlaceholder*>(Source);
  // A source of another class, or a null one, is left to the base class, and no field here is
  // touched.
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FEnable = src->FEnable;
  FText = src->FText;
  FSelectable = src->FSelectable;
  FValue = src->FValue;
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSelectBoxItem, "IWZQJQMSelect") {
  using T = TIWZQJQMSelectBoxItem;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  // Value has no default because each new item starts with a generated one, set in
  // AfterConstruction.
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
}

TIWZQJQMSelectBoxItem::TIWZQJQMSelectBoxItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

void TIWZQJQMSelectBoxItem::AfterConstruction() {
  TZQCollectionItem::AfterConstruction();
  // The automatic id counts seconds: items made in the same second would
  // share it, and a posted value would find only the first of them. The
  // item's number in its collection keeps each value its own.
  FValue = ZQGenAutoID() + "_" + std::to_string(GetID());
}

void TIWZQJQMSelectBoxItem::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMSelectBoxItem*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  // Copying the fields directly sends no script. The value is copied too, so the copy answers to
  // the same posted text as its source.
  FCaption = src->FCaption;
  FValue = src->FValue;
  FDisabled = src->FDisabled;
  FSelected = src->FSelected;
}

std::string TIWZQJQMSelectBoxItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

// First link of the chain from item to box to control. Any link may be missing, for instance while
// a collection stands alone, so callers test for null.
TIWZQJQMSelectBox* TIWZQJQMSelectBoxItem::GetSelectBox() const {
  auto* items = dynamic_cast<TIWZQJQMSelectBoxItems*>(GetCollection());
  return items ? items->GetSelectBox() : nullptr;
}

std::string TIWZQJQMSelectBoxItem::jsSetSelected(bool AValue) {
  TIWZQJQMSelectBox* box = GetSelectBox();
  TIWZQJQMCustomSelect* select = box ? box->GetSelectControl() : nullptr;
  if (!select) return {};
  // The value is outside text: a quoted CSS string inside the selector's
  // literal, so that no value can end the selector or the script.
  const TZQPart option = ZQJQMBelow(select->GetHTMLName(), "option[value=" + rtl::CSSString(FValue) + "]");
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(option).Method("prop", {TZQValue::Str("selected"), TZQValue::Bool(AValue)});
  });
}

// There is no test for an unchanged value, so setting the same state again during a response sends
// the script again. The refresh has to come after the property change: jQuery Mobile draws its own
// button over the select, and that button shows the old choice until it is refreshed.
void TIWZQJQMSelectBoxItem::SetSelected(bool AValue) {
  FSelected = AValue;
  TIWZQJQMSelectBox* box = GetSelectBox();
  if (box && box->Sending()) box->Send(jsSetSelected(AValue) + box->jsRefresh());
}

RTL_DEFINE_CLASS(TIWZQJQMSelectBoxItems, "IWZQJQMSelect") {}

TIWZQJQMSelectBoxItems::TIWZQJQMSelectBoxItems(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQMSelectBoxItem::StaticClass()), FOwner(AOwner) {}

TIWZQJQMSelectBoxItem* TIWZQJQMSelectBoxItems::AddOption(const std::string& ACaption, const std::string& AValue,
                                                         bool ADisabled) {
  TIWZQJQMSelectBoxItem* item = Add();
  item->SetCaption(ACaption);
  // Replaces the value generated when Add() constructed the item.
  item->SetValue(AValue);
  item->SetDisabled(ADisabled);
  return item;
}

// The comparison is exact, including case. When several items share a value, the first one is
// returned and the others cannot be reached by a posted choice.
TIWZQJQMSelectBoxItem* TIWZQJQMSelectBoxItems::GetItemByValue(const std::string& AValue) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetValue() == AValue) return GetItem(i);
  return nullptr;
}

void TIWZQJQMSelectBoxItems::UnselectAll() {
  // Goes through the setter, so during a response every item, selected or not, sends its own
  // script, unless sending is held back as in SetValue.
  for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetSelected(false);
}

TIWZQJQMSelectBox* TIWZQJQMSelectBoxItems::GetSelectBox() const {
  // The walk begins with the owner itself, so a list made by the box's GetItems() is resolved in
  // the first step.
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* box = dynamic_cast<TIWZQJQMSelectBox*>(o)) return box;
  return nullptr;
}

// ===========================================================================
// Select box
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSelectBox, "IWZQJQMSelect") {
  using T = TIWZQJQMSelectBox;
  c.Prop("UniqueName", [](T* b) { return b->GetUniqueName(); }).Stored(false);
  c.Prop("JQMSelectOptions", &T::GetJQMSelectOptions, &T::SetJQMSelectOptions);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored([](T* b) { return b->ItemCount() > 0; });
  c.Prop("MultipleSelection", &T::GetMultipleSelection, &T::SetMultipleSelection).Default(false);
  c.Prop("Events", &T::GetEvents, &T::SetEvents);
  c.Prop("ItemIndex", &T::GetItemIndex_, &T::SetItemIndex_).Stored(&T::IsItemIndexStored);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("Placeholder", &T::GetPlaceholder, &T::SetPlaceholder);
}

TIWZQJQMSelectBox::TIWZQJQMSelectBox(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

TIWZQJQMSelectBox::~TIWZQJQMSelectBox() = default;

void TIWZQJQMSelectBox::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMSelectBox*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  GetJQMSelectOptions()->Assign(src->GetJQMSelectOptions());
  GetItems()->Assign(src->GetItems());
  // The setter is bypassed because it would also switch off the native menu, while the options
  // copied above already carry the source's setting.
  FMultipleSelection = src->FMultipleSelection;
  GetEvents()->Assign(src->GetEvents());
  // Copies the raw index, so a source at -1 stays "not set" here and is not fixed at the 0 that
  // GetEffectiveItemIndex may report for it.
  FItemIndex = src->FItemIndex;
  FDisabled = src->FDisabled;
  FReadOnly = src->FReadOnly;
  GetPlaceholder()->Assign(src->GetPlaceholder());
}

std::string TIWZQJQMSelectBox::GetDisplayName() const {
  return TZQCollectionItem::GetDisplayName() + "_" + std::to_string(GetIndex());
}

TIWZQJQMSelectBoxList* TIWZQJQMSelectBox::GetSelectList() const {
  return dynamic_cast<TIWZQJQMSelectBoxList*>(GetCollection());
}

TIWZQJQMCustomSelect* TIWZQJQMSelectBox::GetSelectControl() const {
  TIWZQJQMSelectBoxList* list = GetSelectList();
  return list ? list->FuncAdapterControl() : nullptr;
}

// The third box of a control named SEL is SEL_2. The name follows the position, so moving or
// removing a box renames those after it, and a page already rendered still uses the old names. A
// box without a control gets just "_2".
std::string TIWZQJQMSelectBox::GetUniqueName() const {
  TIWZQJQMCustomSelect* select = GetSelectControl();
  return (select ? select->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

TIWZQJQMSelectBoxItems* TIWZQJQMSelectBox::GetItems() {
  // The box passes itself as owner, which is what lets an item find its way back through
  // GetSelectBox().
  if (!FItems) FItems = std::make_unique<TIWZQJQMSelectBoxItems>(this);
  return FItems.get();
}

TIWZQJQMSelectBoxPlaceholder* TIWZQJQMSelectBox::GetPlaceholder() {
  if (!FPlaceholder) FPlaceholder = std::make_unique<TIWZQJQMSelectBoxPlaceholder>(this);
  return FPlaceholder.get();
}

void TIWZQJQMSelectBox::SetMultipleSelection(bool AValue) {
  FMultipleSelection = AValue;
  // A multiple menu uses jQuery Mobile's own popup in place of the browser's. Setting the property
  // back to false does not turn the native menu on again.
  if (AValue) GetJQMSelectOptions()->SetNativeMenu(false);
}

// A browser shows the first option of a single drop-down when none is marked, so an unset index of
// -1 reads as 0 once there are items. A multiple menu can really have nothing chosen, so its -1
// stays.
int TIWZQJQMSelectBox::GetEffectiveItemIndex() const {
  if (FItemIndex == -1 && !FMultipleSelection && ItemCount() > 0) return 0;
  return FItemIndex;
}

bool TIWZQJQMSelectBox::IsItemIndexStored() const {
  // With three items in a single menu, both -1 and 0 read as 0 and are not stored, while 2 is. In
  // a multiple menu the default is -1, so there 0 is stored.
  const int byDefault = FMultipleSelection || ItemCount() == 0 ? -1 : 0;
  return GetEffectiveItemIndex() != byDefault;
}

bool TIWZQJQMSelectBox::Sending() const {
  TIWZQJQMCustomSelect* select = GetSelectControl();
  return select && select->GetGenerateAjaxResponse(nullptr);
}

void TIWZQJQMSelectBox::Send(const std::string& AScript) { ZQSendStatements(GetJQMSelectOptions(), AScript); }

void TIWZQJQMSelectBox::SetItemIndex_(int AValue) {
  // Compared with the effective index: setting 0 on a fresh single menu with items returns here,
  // and FItemIndex remains -1.
  if (AValue == GetEffectiveItemIndex()) return;
  FItemIndex = AValue;
  if (Sending()) Send(jsSetItemIndex(AValue) + jsRefresh());
}

void TIWZQJQMSelectBox::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  if (Sending()) Send(jsDisabled(AValue));
}

void TIWZQJQMSelectBox::SetReadOnly(bool AValue) {
  if (AValue == FReadOnly) return;
  FReadOnly = AValue;
  // HTML has no read-only state for a select. The menu is therefore disabled, and the class then
  // gives its button the enabled look.
  if (Sending()) Send(jsDisabled(AValue) + jsReadOnly(AValue));
}

// For the first box of SEL and the method "refresh", the script calls selectmenu("refresh") on the
// element with the id SEL_0.
std::string TIWZQJQMSelectBox::jsMenu(std::string_view AMethod) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetUniqueName())).Call("selectmenu", AMethod); });
}

std::string TIWZQJQMSelectBox::jsReadOnly(bool AValue) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteReadOnly(ops, AValue); });
}

// The button is reached through the widget object that jQuery Mobile keeps in the select's data,
// so the script can run only after the menu has been built.
void TIWZQJQMSelectBox::WriteReadOnly(TZQWidgetOps& AOps, bool AValue) {
  // The class is the helper sheet's: the button looks enabled while the
  // disabled select under it does not open.
  const TZQPart button = TZQPart::Expr(
      TZQScriptWriter(TZQPart::Id(GetUniqueName()).Code()).Code(".data(").Str("mobileSelectmenu").Code(").button").Take());
  if (AValue)
    AOps.At(button).AddClass("disabled-to-readonly");
  else
    AOps.At(button).RemoveClass("disabled-to-readonly");
}

std::string TIWZQJQMSelectBox::jsSetItemIndex(int AIndex) {
  // :eq counts from zero over the rendered options. With the placeholder on, 0 is the placeholder
  // and 1 the first item, the same count that GetHtmlTag uses.
  const TZQPart option = ZQJQMBelow(GetUniqueName(), "option:eq(" + std::to_string(AIndex) + ")");
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(option).Method("prop", {TZQValue::Str("selected"), TZQValue::Bool(true)});
  });
}

// ===========================================================================
// Select box list
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMSelectBoxList, "IWZQJQMSelect") {}

TIWZQJQMSelectBoxList::TIWZQJQMSelectBoxList(TIWZQJQMCustomSelect* AOwner)
    : TZQCollection(TIWZQJQMSelectBox::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQMSelectBoxList::GetOwner() const { return FOwner; }

// Names are built afresh for each comparison, so the search follows the boxes' present order. An
// unknown name gives null.
TIWZQJQMSelectBox* TIWZQJQMSelectBoxList::FindByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetUniqueName() == AName) return GetItem(i);
  return nullptr;
}

// ===========================================================================
// The control
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomSelect, "IWZQJQMSelect") {}

RTL_DEFINE_CLASS(TIWZQJQMSelect, "IWZQJQMSelect") {
  using T = TIWZQJQMSelect;
  c.Prop("SelectBoxList", &T::GetSelectBoxList, &T::SetSelectBoxList).Stored(&T::HasSelectBoxList);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("GroupOrientation", &T::GetGroupOrientation, &T::SetGroupOrientation).Default(jqmdtNone);
  c.Prop("FieldContainer", &T::GetFieldContainer, &T::SetFieldContainer).Default(false);
}

TIWZQJQMCustomSelect::TIWZQJQMCustomSelect(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetHeight(43);
  SetClip(false);
  SetAlign(vcl::alTop);
}

TIWZQJQMCustomSelect::~TIWZQJQMCustomSelect() = default;

TIWZQJQMSelectBoxList* TIWZQJQMCustomSelect::GetSelectBoxList() {
  if (!FSelectBoxList) FSelectBoxList = std::make_unique<TIWZQJQMSelectBoxList>(this);
  return FSelectBoxList.get();
}

std::string TIWZQJQMCustomSelect::GetDocumentationLink() { return "https://api.jquerymobile.com/selectmenu/"; }

void TIWZQJQMCustomSelect::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  inherited::SetEnabled(AValue);
  // Records the change for the next partial update, where WriteWidgetScript turns it into a class
  // change. The early return above keeps an unchanged value from being recorded.
  ZQMarkChange(this, this, FChanges, 0);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomSelect::RenderHTML(iw::TIWCompContext& AContext) {
  // Remembered apart from the container's: the start-up script's margin fix
  // depends on it.
  FSelectAlign = GetAlign();
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  if (!result) return result;
  if (FFieldContainer) result->AddStringParam("data-role", "fieldcontain");
  // The current class is kept and extended. Trim removes the leading space left when there was
  // none, so an empty class becomes "ui-disabled".
  if (!GetEnabled()) result->AddStringParam("class", rtl::Trim(result->GetParam("class") + " ui-disabled"));
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomSelect::GetHtmlTag(iw::TIWCompContext&) {
  const bool design = IsDesigning();
  auto fieldset = iw::TIWHTMLTag::CreateTag("fieldset");
  // With jqmdtNone the fieldset gets no controlgroup role, and the menus stay separate instead of
  // being joined into one block.
  if (FGroupOrientation != jqmdtNone) {
    fieldset->AddStringParam("data-type", IWZQJQMDataTypeStr[FGroupOrientation]);
    fieldset->AddStringParam("data-role", "controlgroup");
  }
  if (!FCaption.empty()) fieldset->AddTag("legend")->AddText(FCaption);
  for (int b = 0; b < BoxCount(); ++b) {
    TIWZQJQMSelectBox* box = FSelectBoxList->GetItem(b);
    // One text serves as label target, name and id: the box's own scripts look it up by id, while
    // the change handler and its bindings go by name.
    const std::string u = box->GetUniqueName();
    TIWZQJQMSelectOptions* o = box->GetJQMSelectOptions();
    if (!o->GetCaption().empty()) {
      iw::TIWHTMLTag* label = fieldset->AddTag("label");
      label->AddStringParam("for", u);
      if (design && o->GetMiniSize()) label->AddStringParam("style", "font-size:11px;float:left;width:20%;");
      label->AddText(o->GetCaption());
    }
    iw::TIWHTMLTag* select = fieldset->AddTag("select");
    select->AddStringParam("name", u);
    select->AddStringParam("id", u);
    // Both states disable the element itself; the look of a read-only menu is added later by
    // WriteReadOnly.
    if (box->GetDisabled() || box->GetReadOnly()) select->AddStringParam("disabled", "disabled");
    if (box->GetMultipleSelection()) select->AddStringParam("multiple", "multiple");
    const int index = box->GetEffectiveItemIndex();
    const bool placeholder = box->GetPlaceholderEnabled();
    if (placeholder) {
      TIWZQJQMSelectBoxPlaceholder* p = box->GetPlaceholder();
      iw::TIWHTMLTag* option = select->AddTag("option");
      // Marked for any index from 0 up, not only for 0. In a single menu the browser keeps the
      // last marked option, so a matching item further down takes over from the placeholder.
      if (index >= 0) option->AddStringParam("selected", "selected");
      option->AddStringParam("value", p->GetValue().empty() ? std::string("novalue") : p->GetValue());
      if (!p->GetSelectable()) option->AddStringParam("disabled", "disabled");
    }
    for (int i = 0; i < box->ItemCount(); ++i) {
      TIWZQJQMSelectBoxItem* item = box->GetItems()->GetItem(i);
      iw::TIWHTMLTag* option = select->AddTag("option");
      // A multiple menu goes by each item's own flag, a single one by the index alone. With the
      // placeholder on, index 2 marks the item at i = 1, since the placeholder takes position 0.
      const bool selected = box->GetMultipleSelection()
                                ? item->GetSelected()
                                : index >= 0 && index == i + (placeholder ? 1 : 0);
      if (selected) option->AddStringParam("selected", "selected");
      option->AddStringParam("value", item->GetValue());
      if (item->GetDisabled()) option->AddStringParam("disabled", "disabled");
      option->AddText(item->GetCaption());
    }
    o->AddHTML5(select);
  }
  return fieldset;
}

std::string TIWZQJQMCustomSelect::GetRenderScript() {
  std::string script = inherited::GetRenderScript();
  TIWZQJScript lines;
  // Null asks for the full start-up lines rather than for a partial update.
  WriteWidgetScript(&lines, nullptr);
  if (lines.GetCount() > 0) {
    if (IsDesigning()) {
      // The opening line is inserted afterwards, so that a control with nothing to run does not
      // get an empty ready handler.
      lines.Insert(0, TZQScriptWriter(JQueryReady(false)).Code("function(){").Take());
      lines.Add("});");
      script += lines.GetText();
    } else {
      // Deferred to the page's initialisation like every mobile control's
      // start-up lines (at once after the control's own re-render).
      script += MobileRenderScript(lines.GetText(), "pageinit");
    }
  }
  // The bindings stay outside the deferred block, because they bring their own ready handler.
  return script + ChangeBindingsScript();
}

// Works in two modes. With a list of changes it writes only the recorded difference in the enabled
// state and returns; without one it writes everything a freshly rendered control needs.
void TIWZQJQMCustomSelect::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // Taking the record empties it, so one change is written once. The class then follows the
    // present state: disabling and enabling again before the update ends with ui-disabled removed.
    if (!FChanges.Take().empty()) {
      if (GetEnabled())
        ops.At(TZQPart::Element(this)).RemoveClass("ui-disabled");
      else
        ops.At(TZQPart::Element(this)).AddClass("ui-disabled");
    }
    return;
  }
  // The page shows the control as it is now.
  FChanges.Clear();
  const bool design = IsDesigning();
  if (FSelectAlign == vcl::alNone || FSelectAlign == vcl::alCustom) {
    // The flow places the menus: jQuery Mobile's own margins would stand
    // out of the control.
    if (BoxCount() >= 2) {
      // children() collects the buttons of all the menus and first() keeps one of them. Only the
      // topmost margin is changed, and the gaps between the menus remain.
      ops.At(ZQJQMBelow(GetHTMLName(), ".ui-select"))
          .Method("children")
          .Method("first")
          .Css("margin-top", TZQValue::Str(design ? "1px" : "0"));
    } else if (design) {
      const std::string margins =
          TZQScriptWriter("{").Str("margin-top").Code(":").Str("1px").Code(",").Str("margin-bottom").Code(":").Str("0px").Code("}").Take();
      // The braces are passed as code because css() needs an object here; as a quoted string they
      // would be read as a property name.
      ops.At(ZQJQMBelow(GetHTMLName(), ".ui-select .ui-btn")).Method("css", {TZQValue::Code(margins)});
    } else {
      ops.At(ZQJQMBelow(GetHTMLName(), ".ui-select .ui-btn")).Css("margin", TZQValue::Str("0"));
    }
  }
  // The markup carries only the disabled attribute, so the read-only class has to be put on again
  // after every full render.
  for (int b = 0; b < BoxCount(); ++b)
    if (FSelectBoxList->GetItem(b)->GetReadOnly()) FSelectBoxList->GetItem(b)->WriteReadOnly(ops, true);
}

std::string TIWZQJQMCustomSelect::ChangeBindingsScript() {
  // The designer only shows the control, so no handlers are bound there.
  if (IsDesigning()) return {};
  const std::string bindings = ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    for (int b = 0; b < BoxCount(); ++b) {
      TIWZQJQMSelectBox* box = FSelectBoxList->GetItem(b);
      // Each box binds its own events by the select's name, for example select[name=SEL_0] for the
      // first.
      box->GetEvents()->WriteBindings(ops, TZQPart::Select("select[name=" + box->GetUniqueName() + "]"), box->GetUniqueName());
    }
  });
  if (bindings.empty()) return {};
  return TZQScriptWriter(JQueryReady(false)).Code("function(){ ").Code(bindings).Code(" } );").Break().Take();
}

void TIWZQJQMCustomSelect::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  AList->Add(IndexInputName());
}

namespace {

// A member's value as the text an item's value is compared with: a string's
// own text, any other kind its JSON text (null: "null").
std::string PostedText(const ISuperObject& AValue) {
  if (!AValue) return "null";
  // The JSON text of a string would keep its quotes, so "a" would match no item whose value is a.
  // A number such as 5 becomes the text 5.
  if (AValue->GetDataType() == stString) return AValue->AsString();
  return AValue->AsJSon(false, false, true);
}

}  // namespace

void TIWZQJQMCustomSelect::SetValue(const std::string& AValue) {
  inherited::SetValue(AValue);
  // An empty post, or text that does not hold a JSON object, leaves every box as it was.
  if (AValue.empty()) return;
  const ISuperObject json = SO(AValue);
  if (!json || json->GetDataType() != stObject) return;
  // The browser shows the choice already: nothing goes back.
  ApplyPostedValue([&] {
    for (const auto& entry : *json->AsObject()) {
      TIWZQJQMSelectBox* box = GetSelectBoxList()->FindByName(entry.Name);
      // A name that matches no box is passed over, and a box that is absent from the object keeps
      // its choice.
      if (!box) continue;
      TIWZQJQMSelectBoxItems* items = box->GetItems();
      // The posted value is the complete choice of this menu, not a difference, so the old marks
      // go first. A null then selects nothing, unless an item's value is the text "null".
      items->UnselectAll();
      auto take = [&](const std::string& AText) {
        TIWZQJQMSelectBoxItem* item = items->GetItemByValue(AText);
        if (!item) return;
        item->SetSelected(true);
        // Markup for a single menu is built from the index, so the item's flag alone would be lost
        // at the next render. With the placeholder on, choosing the second item stores 1 + 1 = 2.
        if (!box->GetMultipleSelection()) box->SetItemIndex_(item->GetIndex() + (box->GetPlaceholderEnabled() ? 1 : 0));
      };
      const ISuperObject& v = entry.Ptr;
      if (v && v->GetDataType() == stArray) {
        TSuperArray* a = v->AsArray();
        // A multiple menu posts an array, and each element marks one item; texts that match no
        // item are skipped.
        for (int i = 0; i < a->Length(); ++i) take(PostedText(a->GetO(i)));
      } else {
        take(PostedText(v));
      }
    }
  });
}

void TIWZQJQMCustomSelect::SetValueByName(const std::string& AName, const std::string& AValue) {
  // Letter case is ignored in the name, and values posted under other names are not handled here.
  if (rtl::SameText(AName, IndexInputName())) SetValue(AValue);
}

}  // namespace zq
