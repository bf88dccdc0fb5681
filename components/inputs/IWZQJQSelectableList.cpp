/*
 * Renders a list whose items the user selects in the browser with jQuery UI's selectable widget,
 * and carries the selection back to the server. GetHtmlTag writes the ol with its li elements, the
 * style block and a hidden input, and WriteWidgetScript creates the widget and inserts the
 * pictures that come by URL. When a gesture ends, the stop script fills the hidden input with item
 * positions, and SetValueByName passes that text to SetValue, which resets the items' flags.
 * Markup and scripts meet only through ids built from the HTML name and the item index, so both
 * sides must use the same helpers for them. Items, styles, pictures and options are made on first
 * read, which is why the loops and Has... checks test the pointer instead of calling the getter.
 */
#include "components/inputs/IWZQJQSelectableList.h"

#include <string_view>

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// Whether `AText` is a decimal integer, and its value.
bool ParsePosition(std::string_view AText, int& AValue) {
  // Nine characters at most keep the sum below 999999999, which fits an int, so the loop needs no
  // overflow check.
  if (AText.empty() || AText.size() > 9) return false;
  // Skips one sign; a text that is only a sign then ends at i == size and is refused. A negative
  // number does parse, so the caller has to check the range itself.
  std::size_t i = AText[0] == '-' || AText[0] == '+' ? 1 : 0;
  if (i == AText.size()) return false;
  int v = 0;
  for (; i < AText.size(); ++i) {
    if (AText[i] < '0' || AText[i] > '9') return false;
    // For "12", v goes 0, 1, then 1 * 10 + 2 = 12. AValue is written only after the whole text has
    // passed, so a refused text leaves it untouched.
    v = v * 10 + (AText[i] - '0');
  }
  AValue = AText[0] == '-' ? -v : v;
  return true;
}

}  // namespace

// ===========================================================================
// Declaration lists
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQStyleDeclarationItem, "IWZQJQSelectableList") {
  using T = TIWZQJQStyleDeclarationItem;
  c.Prop("Name", &T::GetName, &T::SetName).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string());
}

// Accepts any declaration item, subclasses included, so declarations can be copied between list
// classes with different item types. Any other source, null among them, goes to the inherited
// Assign.
void TIWZQJQStyleDeclarationItem::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQStyleDeclarationItem*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

// "red;color:blue" gives "red". Without a ";" find answers npos, and substr then returns the whole
// value.
std::string TIWZQJQStyleDeclarationItem::RuleValue() const { return FValue.substr(0, FValue.find(';')); }

RTL_DEFINE_CLASS(TIWZQJQStyleDeclarationList, "IWZQJQSelectableList") {}

// AItemClass must be TIWZQJQStyleDeclarationItem or a descendant: AddDeclaration and Declaration
// cast the items statically, with no check at run time.
TIWZQJQStyleDeclarationList::TIWZQJQStyleDeclarationList(rtl::TPersistent* AOwner, const rtl::TClassInfo* AItemClass)
    : TZQCollection(AItemClass), FOwner(AOwner) {}

TIWZQJQStyleDeclarationItem* TIWZQJQStyleDeclarationList::AddDeclaration(const std::string& AName,
                                                                         const std::string& AValue) {
  auto* item = static_cast<TIWZQJQStyleDeclarationItem*>(Add());
  item->SetName(AName);
  item->SetValue(AValue);
  return item;
}

// Names are not unique, as AddDeclaration always appends. With two declarations of the same name
// this answers the earlier one, while in the CSS text the later one normally wins.
TIWZQJQStyleDeclarationItem* TIWZQJQStyleDeclarationList::FindDeclaration(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Declaration(i)->GetName() == AName) return Declaration(i);
  return nullptr;
}

// Declarations color = "red" and margin = "0;x" give "color:red;margin:0;". Each value passes
// through RuleValue, so the only separators in the result that stem from values or list order are
// the ones added here.
std::string TIWZQJQStyleDeclarationList::GetCssStyle() const {
  std::string css;
  for (int i = 0; i < GetCount(); ++i) css += Declaration(i)->GetName() + ":" + Declaration(i)->RuleValue() + ";";
  return css;
}

std::string TIWZQJQStyleDeclarationList::GetCssJson() const {
  if (GetCount() == 0) return {};
  // Written in list order, as the declarations apply.
  TZQScriptWriter json("{");
  // The comma goes before each member except the first, so none trails. Names and values are
  // written as string literals, for example {"color":"red","margin":"0"}.
  for (int i = 0; i < GetCount(); ++i)
    json.Code(i ? "," : "").Str(Declaration(i)->GetName()).Code(":").Str(Declaration(i)->RuleValue());
  return json.Code("}").Take();
}

RTL_DEFINE_CLASS(TIWZQJQListStyleBase, "IWZQJQSelectableList") {}

// The style object owns its lists. A slot stays null until List is asked for that kind, so only
// the lists that were made are freed.
TIWZQJQListStyleBase::~TIWZQJQListStyleBase() {
  for (TIWZQJQStyleDeclarationList*& list : FLists)
    if (list) {
      list->Free();
      list = nullptr;
    }
}

// NewList is pure virtual in this class, so the lists cannot be made in its constructor; the first
// read, on a finished object, makes them. The pointer stays owned here and callers must not free
// it.
TIWZQJQStyleDeclarationList* TIWZQJQListStyleBase::List(TListKind AKind) {
  if (!FLists[AKind]) FLists[AKind] = NewList();
  return FLists[AKind];
}

void TIWZQJQListStyleBase::Assign(rtl::TPersistent* Source) {
  auto* other = dynamic_cast<TIWZQJQListStyleBase*>(Source);
  // The classes must match exactly, not merely share this base: the subclasses differ in the list
  // class that NewList gives. A null source also takes this path.
  if (!other || other->ClassType() != ClassType()) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  // Reading through List makes missing lists on both sides, so after the copy HasList is true for
  // every kind in the source as well as here.
  for (int k = 0; k < lkCount; ++k) List(TListKind(k))->Assign(other->List(TListKind(k)));
}

// ===========================================================================
// The selectable list's styles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSelectableStyleObjItem, "IWZQJQSelectableList") {}

// Null while the item is in no collection or in one of another class, so callers must test the
// result.
TIWZQJQSelectableStyleObjList* TIWZQJQSelectableStyleObjItem::List() const {
  return dynamic_cast<TIWZQJQSelectableStyleObjList*>(GetCollection());
}

RTL_DEFINE_CLASS(TIWZQJQSelectableStyleObjList, "IWZQJQSelectableList") {}

TIWZQJQSelectableListStyle* TIWZQJQSelectableStyleObjList::SelectableListStyle() const {
  return dynamic_cast<TIWZQJQSelectableListStyle*>(GetOwner());
}

// The setters behind these properties copy into the existing list with Assign; they never take
// over the pointer they are given.
RTL_DEFINE_CLASS(TIWZQJQSelectableListStyle, "IWZQJQSelectableList") {
  using T = TIWZQJQSelectableListStyle;
  c.Prop("Selecting", &T::GetSelecting, &T::SetSelecting);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected);
  c.Prop("TagLi", &T::GetTagLi, &T::SetTagLi);
  c.Prop("TagSpan", &T::GetTagSpan, &T::SetTagSpan);
}

TIWZQJQCustomSelectableList* TIWZQJQSelectableListStyle::SelectableList() const {
  return dynamic_cast<TIWZQJQCustomSelectableList*>(GetOwner());
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQListCaptionItem, "IWZQJQSelectableList") {
  using T = TIWZQJQListCaptionItem;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("ImageCss", &T::GetImageCss, &T::SetImageCss).Default(std::string());
}

// Stricter than the declaration item's Assign: the class must be the same, so an item of a
// subclass is not copied here but handed to the inherited method.
void TIWZQJQListCaptionItem::Assign(rtl::TPersistent* Source) {
  if (Source && Source->ClassType() == ClassType())
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQListCaptionItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

RTL_DEFINE_CLASS(TIWZQJQSelectableItem, "IWZQJQSelectableList") {
  using T = TIWZQJQSelectableItem;
  c.Prop("UniqueName", &T::GetUniqueName);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
  // HasPicture only looks at the pointer. Asking GetPicture here instead would make a picture for
  // each item just by testing whether there is one to store.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::HasPicture);
  c.Prop("UIIcon", &T::GetUIIcon, &T::SetUIIcon).Default(std::string());
  c.Prop("CaptionPaddingLeft", &T::GetCaptionPaddingLeft, &T::SetCaptionPaddingLeft).Default(0);
}

// The picture is an rtl object and has to go through Free. Releasing it first leaves the
// unique_ptr empty, so its own destructor does not delete the object a second time.
TIWZQJQSelectableItem::~TIWZQJQSelectableItem() {
  if (TIWZQPictureEx* p = FPicture.release()) p->Free();
}

TIWZQJQSelectableItems* TIWZQJQSelectableItem::List() const {
  return dynamic_cast<TIWZQJQSelectableItems*>(GetCollection());
}

// For a list with the HTML name "LIST1" the third item is "LIST1_2"; without a list only "_2"
// remains. The index is read on every call, so inserting, moving or deleting items changes the
// names of those behind. Do not keep the result across such changes.
std::string TIWZQJQSelectableItem::GetUniqueName() const {
  TIWZQJQSelectableItems* items = List();
  TIWZQJQCustomSelectableList* list = items ? items->SelectableList() : nullptr;
  return (list ? list->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

TIWZQPictureEx* TIWZQJQSelectableItem::GetPicture() {
  if (!FPicture) {
    // The collection owns the picture when there is one, otherwise the item itself; the item still
    // frees it in its destructor.
    rtl::TPersistent* owner = GetCollection() ? static_cast<rtl::TPersistent*>(GetCollection()) : this;
    FPicture.reset(rtl::Create<TIWZQPictureEx>(owner, ImageSpanId(), false, std::string()));
  }
  return FPicture.get();
}

void TIWZQJQSelectableItem::SetPicture(TIWZQPictureEx* AValue) {
  // The given picture is copied and stays the caller's. Passing the item's own picture does
  // nothing, and neither does null while no picture has been made.
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

void TIWZQJQSelectableItem::SetUIIcon(const std::string& AValue) {
  if (AValue == FUIIcon) return;
  FUIIcon = AValue;
  // The refresh needs both a collection and a list, and an item can exist without either, for
  // example while it is being built.
  if (TIWZQJQSelectableItems* items = List())
    if (TIWZQJQCustomSelectableList* list = items->SelectableList()) list->DesignTimeRefresh();
}

// The picture wins over the icon as soon as it is not empty. RenderImage uses the numbers for the
// image span and RenderItem for the caption's padding, so both see the same size.
void TIWZQJQSelectableItem::PictureSize(int& AWidth, int& AHeight) const {
  if (!FPicture || FPicture->GetEmpty()) {
    AWidth = AHeight = FUIIcon.empty() ? 0 : 16;
    return;
  }
  AWidth = FPicture->GetWidth();
  AHeight = FPicture->GetHeight();
}

// Tests the pointer first, so asking never makes a picture. True here together with false from
// ImageFromUrl means that the server renders the image span itself.
bool TIWZQJQSelectableItem::HasImage() const { return !FUIIcon.empty() || (FPicture && !FPicture->GetSrc().empty()); }

bool TIWZQJQSelectableItem::ImageFromUrl() const { return FPicture && !FPicture->GetUrl().empty(); }

// The ids are the ones RenderItem gives to the li and the caption span, so the script must run
// after that markup is in the page. The new image gets ImageSpanId, by which AjaxPictureChanged
// finds and removes it later.
std::string TIWZQJQSelectableItem::ImageInsertScript() const {
  // The members in the order the browser function documents them; the
  // texts as string literals, the two elements as jQuery expressions.
  return TZQScriptWriter("ZQInsertImageByUrl({\"$parent\":")
      .Code(TZQPart::Id(GetUniqueName()).Code())
      .Code(",\"$captionSpan\":")
      .Code(TZQPart::Id(CaptionSpanId()).Code())
      .Code(",\"imageUrl\":")
      .Str(FPicture ? FPicture->GetSrc() : std::string())
      .Code(",\"imageTagId\":")
      .Str(ImageSpanId())
      .Code(",\"captionStyle\":{\"padding-left\":")
      .Int(FCaptionPaddingLeft + 4)
      .Code("},\"vertAlign\":true,\"imageTagClass\":")
      .Str(GetImageCss())
      .Code(",\"imageTag\":\"span\"});")
      .Take();
}

RTL_DEFINE_CLASS(TIWZQJQSelectableItems, "IWZQJQSelectableList") {}

TIWZQJQSelectableItems::TIWZQJQSelectableItems(TIWZQJQCustomSelectableList* AList)
    : TZQCollection(TIWZQJQSelectableItem::StaticClass()), FList(AList) {}

rtl::TPersistent* TIWZQJQSelectableItems::GetOwner() const { return FList; }

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSelectableListOptions, "IWZQJQSelectableList") {
  ZQ_OPTION_PUBLISH(c, ZQ_SELECTABLE_LIST_OPTIONS);
}

void TIWZQJQSelectableListOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SELECTABLE_LIST_OPTIONS);
}

TIWZQJQCustomSelectableList* TIWZQJQSelectableListOptions::SelectableList() const {
  return OwnerOf<TIWZQJQCustomSelectableList>();
}

namespace {
/// The selected items below an element: $(".ui-selected",<element>).
TZQPart SelectedBelow(std::string_view AElement) { return TZQPart::Of(std::string("\".ui-selected\",") + std::string(AElement)); }
}  // namespace

// With items 0 and 2 selected the browser ends up with "0#2#" in the hidden input, the format
// SetValue reads. The script empties the input first, since it appends one position for each
// selected element and would otherwise add to the previous selection.
std::string TIWZQJQSelectableListOptions::StopFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  // Asks for this script to run ahead of the handler set in OnStop, so that handler already finds
  // the new selection in the input. It is set before the owner test, so it holds for an empty
  // script too.
  ABefore = true;
  TIWZQJQCustomSelectableList* list = static_cast<TIWZQJQSelectableListOptions*>(AOptions)->SelectableList();
  if (!list) return {};
  const std::string input = list->HiddenInputName();
  return TZQScriptWriter("var inp = ")
      .Code(TZQPart::Select("input[name=\"" + input + "\"]", '\'').Code())
      .Code(";")
      .Break()
      .Code("inp.val(\"\");")
      .Break()
      .Code(SelectedBelow("this").Code())
      .Code(".each(function() {")
      .Break()
      .Code(" var index = ")
      .Code(TZQPart::Within(list->GetJQHTMLName(), "li").Code())
      .Code(".index(this);")
      .Break()
      .Code(" inp.val(inp.val() + index + \"#\");")
      .Break()
      .Code("});")
      .Break()
      .Code("AddChangedControl(")
      .Str(input)
      .Code(");")
      .Break()
      .Take();
}

// Builds the text of a function that collects the positions in an array instead of the "#" text.
// It starts from the widget element, where the stop handler has "this", and touches neither the
// hidden input nor the changed mark.
std::string TIWZQJQSelectableListOptions::jsGetSelected() {
  TIWZQJQCustomSelectableList* list = SelectableList();
  const std::string id = list ? list->GetJQHTMLName() : std::string();
  TIWZQJScript s;
  s.Add("function() {");
  s.Add(" var res = [];");
  s.Add(" var sel = " + GetWidgetElement() + ";");
  s.Add(TZQScriptWriter(" ")
            .Code(SelectedBelow("sel").Code())
            .Code(".each(function() { res.push(")
            .Code(TZQPart::Within(id, "li").Code())
            .Code(".index(this)); });")
            .Take());
  s.Add(" return res;");
  s.Add("}");
  return ZQLinesText(TZQBreaks::AfterEach, s);
}

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSelectableList, "IWZQJQSelectableList") {}

RTL_DEFINE_CLASS(TIWZQJQSelectableList, "IWZQJQSelectableList") {
  using T = TIWZQJQSelectableList;
  c.Redeclare("Enabled").Default(true);
  c.Prop("JQSelectableListOptions", &T::GetJQSelectableListOptions, &T::SetJQSelectableListOptions)
      .Stored(&T::HasJQSelectableListOptions);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  // The default has to stay equal to the initial value of FItemHeight, as the two are written
  // separately.
  c.Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(15);
  c.Prop("Style", &T::GetListStyle, &T::SetListStyle).Stored(&T::HasListStyle);
}

TIWZQJQCustomSelectableList::TIWZQJQCustomSelectableList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
  SetClip(false);
}

// Frees only what was made on demand. The pointers are cleared at once, so HasItems and
// HasListStyle answer false during the rest of the destruction.
TIWZQJQCustomSelectableList::~TIWZQJQCustomSelectableList() {
  if (FItems) FItems->Free();
  FItems = nullptr;
  if (FListStyle) FListStyle->Free();
  FListStyle = nullptr;
  FJQSelectableListOptions.Free();
}

TIWZQJQSelectableItems* TIWZQJQCustomSelectableList::GetItems() {
  if (!FItems) FItems = rtl::Create<TIWZQJQSelectableItems>(this);
  return FItems;
}

TIWZQJQSelectableListStyle* TIWZQJQCustomSelectableList::GetListStyle() {
  if (!FListStyle) FListStyle = rtl::Create<TIWZQJQSelectableListStyle>(static_cast<rtl::TPersistent*>(this));
  return FListStyle;
}

bool TIWZQJQCustomSelectableList::GetEnabled() const {
  // The options getter is not const because it makes the options on first read; the cast lets this
  // const override use it.
  auto* self = const_cast<TIWZQJQCustomSelectableList*>(this);
  return !self->GetJQSelectableListOptions()->GetDisabled();
}

void TIWZQJQCustomSelectableList::SetEnabled(bool AValue) {
  // Compares with the option, not with the container's own flag, so setting the state it already
  // has changes nothing.
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQSelectableListOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomSelectableList::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

std::string TIWZQJQCustomSelectableList::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomSelectableList::HiddenInputName() { return GetJQHTMLName() + "_DATA"; }

// Counterpart of SetValue: feeding the result back selects the same items. It gives "" both
// without items and with none selected.
std::string TIWZQJQCustomSelectableList::SelectionText() {
  std::string text;
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (FItems->Items(i)->GetSelected()) text += std::to_string(i) + "#";
  return text;
}

void TIWZQJQCustomSelectableList::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(HiddenInputName());
}

void TIWZQJQCustomSelectableList::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  TIWZQJQSelectableItems* items = GetItems();
  const int count = items->GetCount();
  // Clears every flag before reading the text, since the browser sends the full selection and not
  // a difference. An empty text therefore unselects everything.
  for (int i = 0; i < count; ++i) items->Items(i)->SetSelected(false);
  std::string_view rest(AValue);
  // With three items, "0#x#7#2#" selects 0 and 2: "x" is no number and 7 is past the end. Each
  // pass removes one part and its "#", so the loop ends; a last part without "#" is ignored, and a
  // repeated position does no harm.
  for (std::size_t hash = rest.find('#'); hash != std::string_view::npos; hash = rest.find('#')) {
    int index = -1;
    // The lower bound matters: jQuery's index answers -1 for an element that is not among the li
    // elements, and the stop script writes that as "-1#".
    if (ParsePosition(rest.substr(0, hash), index) && index >= 0 && index < count)
      items->Items(index)->SetSelected(true);
    rest.remove_prefix(hash + 1);
  }
}

void TIWZQJQCustomSelectableList::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // The name is compared without regard to case. Other names have been passed to the container
  // above and leave the selection alone.
  if (rtl::SameText(AName, HiddenInputName())) SetValue(AValue);
}

void TIWZQJQCustomSelectableList::RenderImage(iw::TIWHTMLTag* ALi, TIWZQJQSelectableItem* AItem) {
  iw::TIWHTMLTag* span = ALi->AddTag("span");
  span->AddStringParam("ID", AItem->ImageSpanId());
  iw::TCssDeclarationList style;
  std::string cls = AItem->GetImageCss();
  int w = 0, h = 0;
  AItem->PictureSize(w, h);
  // Centres the image vertically: the top edge goes to the middle of the li, then half the height
  // back up. A 16 pixel icon gets margin-top -8px. Without a size there is nothing to centre and
  // the span stays in the text flow.
  if (w > 0 && h > 0) {
    style.Set("margin-top", "-" + std::to_string(rtl::Round(h / 2.0)) + "px");
    style.Set("position", "absolute");
    style.Set("top", "50%");
  }
  const std::string src = AItem->HasPicture() ? AItem->GetPicture()->GetSrc() : std::string();
  if (!src.empty()) {
    // The address goes in as a CSS string: no quote or parenthesis of it ends the url().
    style.Set("background-image", rtl::CSSUrl(src));
    style.Set("width", std::to_string(w) + "px");
    style.Set("height", std::to_string(h) + "px");
  } else {
    // Reached when the picture has no address, so the icon class supplies the image. An ImageCss
    // of "big" and an icon "ui-icon-star" give "big ui-icon ui-icon-star".
    cls += " ui-icon " + AItem->GetUIIcon();
  }
  if (!cls.empty())
    span->AddStringParam("class", cls);
  else
    style.Set("display", "inline-block");
  span->AddStringParam("style", style.Text());
}

void TIWZQJQCustomSelectableList::RenderItem(iw::TIWHTMLTag* AList, TIWZQJQSelectableItem* AItem) {
  iw::TIWHTMLTag* li = AList->AddTag("li");
  li->AddStringParam("id", AItem->GetUniqueName());
  if (!FAutoItemHeight) li->AddStringParam("style", "height:" + std::to_string(FItemHeight) + "px;");
  std::string cls = IWZQJQControlCss;
  ZQAddCssClass("ui-selectable-li", cls, true);
  // The same class that the stop script looks for, so items selected by the server are counted in
  // the first gesture's result if they are still selected then.
  if (AItem->GetSelected()) ZQAddCssClass("ui-selected", cls);
  li->AddStringParam("class", cls);
  const bool image = AItem->HasImage();
  // A picture by URL is left out here because ImageInsertScript adds it in the browser; rendering
  // it as well would put two elements with the same id into the page.
  if (image && !AItem->ImageFromUrl()) RenderImage(li, AItem);
  iw::TIWHTMLTag* caption = li->AddTag("span");
  caption->AddStringParam("id", AItem->CaptionSpanId());
  if (image) {
    int w = 0, h = 0;
    AItem->PictureSize(w, h);
    // The image span is positioned absolutely when it has a size and takes no room, so the caption
    // keeps clear of it by padding. An icon of 16 with the default gap of 4 gives 20px.
    caption->AddStringParam("style", "padding-left:" + std::to_string(w + AItem->CaptionGap()) + "px;");
  }
  caption->AddText(AItem->GetCaption());
  RenderStyleToTag(li);
}

// Prefixing both rules with the ol's id keeps them from styling other selectable lists on the
// page. GetListStyle makes the style object if needed, so without declarations the two rules are
// still written, with empty bodies.
std::string TIWZQJQCustomSelectableList::StyleBlock() {
  TIWZQJQSelectableListStyle* style = GetListStyle();
  const std::string id = "#" + GetJQHTMLName();
  // CSS, one rule a line (never script: not the debug line break).
  const char* const ruleEnd = "\r\n";
  return id + " .ui-selecting { " + style->GetSelecting()->GetCssStyle() + "}" + ruleEnd + id + " .ui-selected { " +
         style->GetSelected()->GetCssStyle() + " }" + ruleEnd;
}

iw::TIWHTMLTagPtr TIWZQJQCustomSelectableList::GetHtmlTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  RenderStyleToTag(result.get());
  TIWZQJQSelectableItems* items = GetItems();
  // Without items no ol is written, but the style block and the hidden field below still are.
  if (items->GetCount() > 0) {
    iw::TIWHTMLTag* ol = result->AddTag("ol");
    ol->AddStringParam("id", GetJQHTMLName());
    std::string cls = GetCss();
    ZQAddCssClass("ui-selectable-ol", cls, true);
    ol->AddStringParam("class", cls);
    for (int i = 0; i < items->GetCount(); ++i) RenderItem(ol, items->Items(i));
  }
  const std::string block = StyleBlock();
  if (IsDesigning()) {
    result->AddTag("style")->AddRawText(block);
  } else {
    // Cuts the closing line break, two characters, which StyleBlock always writes. Changing its
    // rule ending means changing this number too.
    ZQAddStyle(AContext, block.substr(0, block.size() - 2));
    // The field starts with the current selection, so a submit without any gesture sends the same
    // positions back; an empty field would make SetValue unselect everything.
    if (iw::TIWPageContext40* page = AContext.GetPageContext()) page->AddHiddenField(HiddenInputName(), SelectionText());
  }
  return result;
}

void TIWZQJQCustomSelectableList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  // False ends the method before the insert scripts, so the pictures are spliced in only when this
  // call reports that there is more to write.
  if (!WriteOptionsOrCreate(ops, TZQPart::Element(this), GetJQSelectableListOptions(), AChanged)) return;
  // The browser function places a picture loaded from an address.
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (FItems->Items(i)->ImageFromUrl()) ops.Splice(FItems->Items(i)->ImageInsertScript());
}

std::string TIWZQJQCustomSelectableList::GetDocumentationLink() { return "http://api.jqueryui.com/selectable/"; }

// Finds the item that owns the picture by comparing object identity and stops there, as each item
// has a picture of its own. A Sender that belongs to no item sends nothing from here.
void TIWZQJQCustomSelectableList::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  for (int i = 0; FItems && i < FItems->GetCount(); ++i) {
    TIWZQJQSelectableItem* item = FItems->Items(i);
    // HasPicture comes first so that GetPicture does not make pictures for items without one
    // during the search.
    if (!item->HasPicture() || static_cast<rtl::TObject*>(item->GetPicture()) != Sender) continue;
    if (item->ImageFromUrl())
      AddJavaScriptToResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                                ops.Splice(TZQScriptWriter("var $item = ").Code(TZQPart::Id(item->GetUniqueName()).Code()).Code(";").Take());
                                // The old image has to go before the insert, because the new
                                // element gets the same id and later lookups by id would find the
                                // stale one.
                                ops.At(TZQPart::Id(item->ImageSpanId())).Method("remove");
                                ops.Splice(item->ImageInsertScript());
                              }),
                              true, true);
    return;
  }
}

}  // namespace zq
