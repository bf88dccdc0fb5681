#include "components/inputs/IWZQJQCheckBoxList.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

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
  AList.SetDelimiter('^');
  AList.SetQuoteChar('"');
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

bool TIWZQJQCheckBoxListOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  TSuperTableString* out = AJson->AsObject();
  if (APropName == "Height" && GetHeight() == -1) {
    out->PutS("height", "auto");
    return true;
  }
  if (APropName == "MinWidth" && GetMinWidth() == -1) {
    out->PutS("minWidth", "auto");
    return true;
  }
  if (APropName == "AppendTo" && GetDisplayInline() && !IsStringStored(cloAppendTo)) {
    if (TIWZQJQCustomCheckBoxList* l = List()) {
      out->PutS("appendTo", "#" + l->GetHTMLName());
      return true;
    }
  }
  return false;
}

std::string TIWZQJQCheckBoxListOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  TIWZQJQCustomCheckBoxList* l = List();
  if (!func || !l) return {};
  const std::string member = func->GetMemberName();
  if (member != "click" && member != "close" && member != "checkAll" && member != "uncheckAll") return {};
  return TZQScriptWriter("UpdateHiddenInputValue(" + l->GetIDJQuery() + ",")
      .Str(l->CheckedInputName(), '\'')
      .Code(");")
      .Take();
}

// ===========================================================================
// Items and groups
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckBoxItem, "IWZQJQCheckBoxList") {
  using T = TIWZQJQCheckBoxItem;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
}

TIWZQJQCheckBoxItem::TIWZQJQCheckBoxItem(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection), FValue("Op" + std::to_string(GetIndex())) {}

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

TIWZQJQCustomCheckBoxList* TIWZQJQCheckBoxItem::List() const {
  auto* items = dynamic_cast<TIWZQJQCheckBoxItems*>(GetCollection());
  return items ? ListAbove(items->GetOwner()) : nullptr;
}

void TIWZQJQCheckBoxItem::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  if (TIWZQJQCustomCheckBoxList* l = List()) l->ItemCaptionChanged(this);
}

void TIWZQJQCheckBoxItem::SetValue(const std::string& AValue) {
  if (AValue == FValue) return;
  if (AValue.empty()) throw std::runtime_error("The value of item cannot be empty!");
  FValue = AValue;
}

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

std::string TIWZQJQCheckBoxListEvents::GetJQElementID() {
  TIWZQJQCustomCheckBoxList* l = OwnerOf<TIWZQJQCustomCheckBoxList>();
  if (!l) return TIWZQJQEvents::GetJQElementID();
  return ZQJQuery + "(\"button.ui-multiselect\",\"#" + l->GetHTMLName() + "\")";
}

// ===========================================================================
// The list
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCheckBoxList, "IWZQJQCheckBoxList") {}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxList, "IWZQJQCheckBoxList") {
  using T = TIWZQJQCheckBoxList;
  c.Prop("JQCheckBoxListOptions", &T::GetJQCheckBoxListOptions, &T::SetJQCheckBoxListOptions);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("Groups", &T::GetGroups, &T::SetGroups).Stored(&T::HasGroups);
  c.Prop("Enabled", [](T* l) { return l->GetEnabled(); }, [](T* l, bool v) { l->SetEnabled(v); }).Default(true);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ClipRegion", [](T* l) { return l->GetClip(); }, [](T* l, bool v) { l->SetClip(v); }).Default(false);
}

TIWZQJQCustomCheckBoxList::TIWZQJQCustomCheckBoxList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 200, 21);
  SetClip(false);
}

TIWZQJQCustomCheckBoxList::~TIWZQJQCustomCheckBoxList() { FOptions.Free(); }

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
  GetJQCheckBoxListOptions()->SetMinWidth(AWidth);
}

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
  return !IsLoading() && !IsDesigning() && GetGenerateAjaxResponse(nullptr);
}

void TIWZQJQCustomCheckBoxList::ItemCaptionChanged(TIWZQJQCheckBoxItem* AItem) {
  if (!Scripting()) return;
  // The caption is text, as the render writes it.
  Queue(TZQScriptWriter(GetIDJQuery() + ".find(\"option\")" + ValueFilter(AItem->GetValue()) + ".text(")
            .Str(AItem->GetCaption())
            .Code(");")
            .Take() +
        jsRefresh());
}

void TIWZQJQCustomCheckBoxList::ItemDisabledChanged(TIWZQJQCheckBoxItem* AItem) {
  if (!Scripting()) return;
  Queue(GetIDJQuery() + ".find(\"option\")" + ValueFilter(AItem->GetValue()) +
        (AItem->GetDisabled() ? ".attr(\"disabled\",\"disabled\");" : ".removeAttr(\"disabled\");") + jsRefresh());
}

void TIWZQJQCustomCheckBoxList::ItemSelectedChanged(TIWZQJQCheckBoxItem* AItem) {
  if (!Scripting()) return;
  Queue("_multiselectSetSelected(" + GetIDJQuery() + ".multiselect(\"widget\").find(\"input\")" +
        ValueFilter(AItem->GetValue()) + "," + JQBoolStr(AItem->GetSelected()) + ");");
}

void TIWZQJQCustomCheckBoxList::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  if (!Scripting()) return;
  AddJavaScriptToAjaxResponse("Enabled",
                              TIWZQAjaxReponseScriptEvent(this, &TIWZQJQCustomCheckBoxList::ResponseEvent), false,
                              true);
}

std::string TIWZQJQCustomCheckBoxList::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  std::string result = TIWZQJQContainer::ResponseEvent(ASender, AKey);
  if (rtl::SameText(AKey, "Enabled")) result += GetEnabled() ? jsEnable() : jsDisable();
  return result;
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxList::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, CheckBoxListCSSFile(), false);
  // The inputs start with the server's state.
  if (iw::TIWPageContext40* page = AContext.GetPageContext(); page && !IsDesigning()) {
    rtl::TStringList checked;
    SetUpCheckedList(checked);
    if (FItems)
      for (int i = 0; i < FItems->GetCount(); ++i)
        if (FItems->GetItem(i)->GetSelected()) checked.Add(FItems->GetItem(i)->GetValue());
    page->AddHiddenField(CheckedInputName(), checked.GetCount() ? checked.GetDelimitedText() : std::string());
    page->AddHiddenField(CountInputName(), std::to_string(checked.GetCount()));
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxList::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQCheckBoxListOptions* o = GetJQCheckBoxListOptions();
  const bool design = IsDesigning();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, CheckBoxListCSSFile(), design, true, true, true));
  iw::TIWHTMLTag* select = result->AddTag("select");
  select->AddStringParam("id", GetJQHTMLName());
  select->AddStringParam("style", rtl::Format("width:%dpx;height:%dpx;", {GetWidth(), GetHeight()}));
  if (o->GetMultiple()) select->AddStringParam("multiple", "multiple");
  if (!GetEnabled()) select->AddStringParam("disabled", "disabled");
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
    const int count = design ? 1 : items->GetCount();
    for (int i = 0; i < count; ++i) option(select, items->GetItem(i));
    return result;
  }
  TIWZQJQCheckBoxGroups* groups = GetGroups();
  const int groupCount = design ? 1 : groups->GetCount();
  for (int g = 0; g < groupCount; ++g) {
    iw::TIWHTMLTag* optgroup = select->AddTag("optgroup");
    optgroup->AddStringParam("label", groups->GetItem(g)->GetGroupLabel());
    for (int i = 0; i < items->GetCount(); ++i) {
      if (items->GetItem(i)->GetGroupIndex() != g) continue;
      option(optgroup, items->GetItem(i));
      if (design) break;
    }
  }
  return result;
}

void TIWZQJQCustomCheckBoxList::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(MinOrPlain("checkboxlist/zq.jquery.multiselect.helper", ".js"));
  AList->Add(MinOrPlain("checkboxlist/jquery.multiselect", ".js"));
  if (GetJQCheckBoxListOptions()->GetFilter()) AList->Add(MinOrPlain("checkboxlist/jquery.multiselect.filter", ".js"));
}

std::string TIWZQJQCustomCheckBoxList::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomCheckBoxList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCheckBoxListOptions* o = GetJQCheckBoxListOptions();
  if (AChanged) {
    ZQJQWidgetOptionSetters(AScript, GetIDJQuery(), "multiselect", o, AChanged);
    return;
  }
  FSelectedCount = FItems ? FItems->GetSelectedCount() : 0;
  std::string js = ZQJQWidgetCreate(GetIDJQuery(), "multiselect", o);
  if (o->GetFilter()) {
    TIWZQJQCheckBoxListFilterOptions* f = o->GetFilterOptions();
    js += ".multiselectfilter(" + f->GetJSon()->AsJSon(f->JSonIdent(), f->JSonEscape(), f->JSonNameQuote()) + ")";
  }
  AScript->Add(js + ";");
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomCheckBoxList::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(CheckedInputName());
  AList->Add(CountInputName());
}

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
    for (int p = 0; p < posted.GetCount(); ++p) checked.insert(rtl::LowerCase(posted.Get(p)));
    // The browser shows these states already: nothing goes back to it.
    DisableAjaxResponse();
    try {
      for (int i = 0; i < FItems->GetCount(); ++i) {
        TIWZQJQCheckBoxItem* item = FItems->GetItem(i);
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
    if (rtl::TryStrToInt(AValue, count)) FSelectedCount = count;
  }
}

}  // namespace zq
