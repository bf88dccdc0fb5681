/*
 * Renders a list of captions as an ordered list with its own CSS rules and the script that makes
 * it a jQuery UI sortable. Items, styles and options are objects the component owns and makes on
 * first use. GetHtmlTag writes the markup and passes on the rules from StyleBlock, both tied to
 * the id from GetJQHTMLName; WriteWidgetScript writes the start-up call, or during a callback the
 * changes. The index written on each li comes back through the event parameters set up by the
 * options' constructor.
 */
#include "components/inputs/IWZQJQSortableList.h"

#include <vector>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// Styles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSortableStyleObjItem, "IWZQJQSortableList") {}

// Null when the item's collection is of another class.
TIWZQJQSortableStyleObjList* TIWZQJQSortableStyleObjItem::List() const {
  return dynamic_cast<TIWZQJQSortableStyleObjList*>(GetCollection());
}

RTL_DEFINE_CLASS(TIWZQJQSortableStyleObjList, "IWZQJQSortableList") {}

TIWZQJQSortableListStyle* TIWZQJQSortableStyleObjList::SortableListStyle() const {
  return dynamic_cast<TIWZQJQSortableListStyle*>(GetOwner());
}

RTL_DEFINE_CLASS(TIWZQJQSortableListStyle, "IWZQJQSortableList") {
  using T = TIWZQJQSortableListStyle;
  c.Prop("Selecting", &T::GetSelecting, &T::SetSelecting);
  c.Prop("Selected", &T::GetSelected, &T::SetSelected);
  c.Prop("TagLi", &T::GetTagLi, &T::SetTagLi);
  c.Prop("TagSpan", &T::GetTagSpan, &T::SetTagSpan);
}

TIWZQJQSortableListStyle::TIWZQJQSortableListStyle(rtl::TPersistent* AOwner) : TIWZQJQListStyleBase(AOwner) {
  TIWZQJQSortableStyleObjList* li = GetTagLi();
  li->AddStyle("margin", "0 3px 3px 3px");
  li->AddStyle("padding", "0.4em");
  // Must follow "padding": in CSS a later shorthand would reset the left side.
  li->AddStyle("padding-left", "1.5em");
  li->AddStyle("font-size", "1.1em");
  TIWZQJQSortableStyleObjList* span = GetTagSpan();
  // Taken out of the flow and pulled left, the image stands in the item's left padding, so the
  // caption does not move.
  span->AddStyle("position", "absolute");
  span->AddStyle("margin-left", "-1.3em");
}

TIWZQJQCustomSortableList* TIWZQJQSortableListStyle::SortableList() const {
  return dynamic_cast<TIWZQJQCustomSortableList*>(GetOwner());
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSortableItem, "IWZQJQSortableList") {}

TIWZQJQSortableItems* TIWZQJQSortableItem::List() const { return dynamic_cast<TIWZQJQSortableItems*>(GetCollection()); }

RTL_DEFINE_CLASS(TIWZQJQSortableItems, "IWZQJQSortableList") {}

// `FList` is a plain back pointer: the list owns this collection and frees it in its destructor.
TIWZQJQSortableItems::TIWZQJQSortableItems(TIWZQJQCustomSortableList* AList)
    : TZQCollection(TIWZQJQSortableItem::StaticClass()), FList(AList) {}

rtl::TPersistent* TIWZQJQSortableItems::GetOwner() const { return FList; }

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSortableListOptions, "IWZQJQSortableList") {}

// The parameter values are JavaScript expressions for the browser's event handler. jQuery reads
// the attribute "data-original-index" as "originalIndex", so this name and the one in GetHtmlTag
// belong together. Dragging the third item to the top sends originalIndex 2 and, at stop, newIndex
// 0.
TIWZQJQSortableListOptions::TIWZQJQSortableListOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQSortableOptions(AOwner, APropName) {
  const char* const original = "ui.item.data(\"originalIndex\")";
  GetOnStart()->GetInternalBrowserParams()->AddParam("originalIndex", original);
  GetOnStop()->GetInternalBrowserParams()->AddParam("originalIndex", original);
  GetOnStop()->GetInternalBrowserParams()->AddParam("newIndex", "ui.item.index()");
}

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSortableList, "IWZQJQSortableList") {}

// The Stored tests use the Has methods because the getters would create the objects they ask
// about. The Default values repeat the initial values of FItemHeight and FAutoItemHeight; change
// both together.
RTL_DEFINE_CLASS(TIWZQJQSortableList, "IWZQJQSortableList") {
  using T = TIWZQJQSortableList;
  c.Prop("JQSortableOptions", &T::GetJQSortableOptions, &T::SetJQSortableOptions).Stored(&T::HasJQSortableOptions);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(15);
  c.Prop("Style", &T::GetListStyle, &T::SetListStyle).Stored(&T::HasListStyle);
  c.Prop("AutoItemHeight", &T::GetAutoItemHeight, &T::SetAutoItemHeight).Default(false);
}

TIWZQJQCustomSortableList::TIWZQJQCustomSortableList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
  SetClip(false);
}

// Items and style are null if nothing ever asked for them. The pointers are cleared so that
// HasItems and HasListStyle do not report freed objects.
TIWZQJQCustomSortableList::~TIWZQJQCustomSortableList() {
  if (FItems) FItems->Free();
  FItems = nullptr;
  if (FListStyle) FListStyle->Free();
  FListStyle = nullptr;
  FJQSortableOptions.Free();
}

// Creates the collection on first use, and GetHtmlTag calls it too: after a render HasItems is
// true even for an empty list.
TIWZQJQSortableItems* TIWZQJQCustomSortableList::GetItems() {
  if (!FItems) FItems = rtl::Create<TIWZQJQSortableItems>(this);
  return FItems;
}

TIWZQJQSortableListStyle* TIWZQJQCustomSortableList::GetListStyle() {
  if (!FListStyle) FListStyle = rtl::Create<TIWZQJQSortableListStyle>(static_cast<rtl::TPersistent*>(this));
  return FListStyle;
}

std::string TIWZQJQCustomSortableList::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// Reads FItems directly, so that asking does not create the collection.
bool TIWZQJQCustomSortableList::AnyImage() const {
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (!FItems->Items(i)->GetImageCss().empty()) return true;
  return false;
}

std::string TIWZQJQCustomSortableList::StyleBlock() {
  TIWZQJQSortableListStyle* style = GetListStyle();
  const std::string id = "#" + GetJQHTMLName();
  const bool image = AnyImage();
  std::vector<std::string> rules = {id + " { list-style-type: none; margin: 0; padding: 0;}",
                                    id + " .ui-selecting { " + style->GetSelecting()->GetCssStyle() + "}",
                                    id + " .ui-selected { " + style->GetSelected()->GetCssStyle() + " }"};
  if (image) rules.push_back(id + " li span { " + style->GetTagSpan()->GetCssStyle() + " }");
  // The height and the room for the image belong to the render only.
  std::string li = style->GetTagLi()->GetCssStyle();
  // Works on a local copy, so the style object keeps its own text. The additions bring no
  // separator: the text before them must end its last declaration itself.
  if (!FAutoItemHeight) li += "height:" + std::to_string(FItemHeight) + "px;";
  // Overrides the style's own padding-left (1.5em by default) because the later declaration in a
  // rule wins. One item with an image widens the padding of all of them, which keeps the captions
  // aligned.
  if (image) li += "padding-left:1.9em;";
  rules.push_back(id + " li { " + li + " }");
  // CSS, one rule a line (never script: not the debug line break).
  const char* const ruleEnd = "\r\n";
  std::string block;
  for (const std::string& rule : rules) block += rule + ruleEnd;
  return block;
}

iw::TIWHTMLTagPtr TIWZQJQCustomSortableList::GetHtmlTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  TIWZQJQSortableItems* items = GetItems();
  if (items->GetCount() > 0) {
    iw::TIWHTMLTag* ol = result->AddTag("ol");
    ol->AddStringParam("id", GetJQHTMLName());
    for (int i = 0; i < items->GetCount(); ++i) {
      TIWZQJQSortableItem* item = items->Items(i);
      iw::TIWHTMLTag* li = ol->AddTag("li");
      li->AddStringParam("class", "ui-state-default");
      // The zero-based index at this render. It stays on the li while the user drags, so later
      // drags still name the server's item.
      li->AddIntegerParam("data-original-index", i);
      if (!item->GetImageCss().empty()) li->AddTag("span")->AddStringParam("class", item->GetImageCss());
      li->AddText(item->GetCaption());
      RenderStyleToTag(li);
    }
  }
  const std::string block = StyleBlock();
  // At design time the rules travel inside the markup; otherwise they go to ZQAddStyle without the
  // last line break. The 2 is the length of `ruleEnd`, and the block is never empty, as at least
  // four rules are written.
  if (IsDesigning())
    result->AddTag("style")->AddRawText(block);
  else
    ZQAddStyle(AContext, block.substr(0, block.size() - 2));
  return result;
}

namespace {
/// Makes the list sortable with its literal; its text is not selectable.
void MakeSortable(TZQWidgetOps& AOps, const TZQPart& AList, TIWZQJQSortableListOptions* AOptions) {
  AOps.At(AList).Create("sortable", AOptions).Method("disableSelection");
}
}  // namespace

// The same call as in a full render, but as text and without looking at Disabled.
std::string TIWZQJQCustomSortableList::jsInit() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { MakeSortable(ops, TZQPart::Element(this), GetJQSortableOptions()); });
}

// Without `AChanged` this is a full render and writes the start-up call. With it, the setters are
// wrapped in a browser-side test, since the server does not know whether the widget was ever
// created.
void TIWZQJQCustomSortableList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQSortableListOptions* o = GetJQSortableOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (!AChanged) {
    if (!o->GetDisabled()) MakeSortable(ops, self, o);
    return;
  }
  const TZQJSonMember* disabled = o->GetClassData()->GetMember(smDisabled);
  // True only when Disabled itself changed and is now off; other changes to an enabled list need
  // no enabling.
  const bool enabling = AChanged->GetItemByMember(disabled) && !o->GetDisabled();
  // A list rendered disabled was never made sortable, and the widget refuses
  // its methods before that: the setters go only to a list it knows.
  const int first = AScript->GetCount();
  if (!ops.Options(self, "sortable", o, AChanged) && !enabling) return;
  // Line `first` must declare `ui`, because the test is inserted right after it and uses it. When
  // Options added no line, the declaration is written here.
  if (AScript->GetCount() == first) ops.Splice(TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());
  // jQuery UI keeps a widget's instance under this data key, so the test fails for an element
  // never made sortable.
  AScript->Insert(first + 1, "if(ui.data(\"ui-sortable\")){");
  const TZQPart ui = TZQPart::Expr("ui");
  if (enabling) {
    ops.At(ui).Call("sortable", "enable");
    // The other branch creates the widget from the full options, so the changed ones need no
    // setters there.
    ops.Raw("}else{");
    MakeSortable(ops, ui, o);
  }
  ops.Raw("}");
}

std::string TIWZQJQCustomSortableList::GetDocumentationLink() { return "http://api.jqueryui.com/sortable/"; }

}  // namespace zq
