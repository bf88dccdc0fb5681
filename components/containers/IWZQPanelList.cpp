/*
 * Renders a clickable list of items with an optional header, icons, a filter and a scroll effect,
 * as HTML plus a jQuery start-up script, and takes its clicks back on the server. Items sit in a
 * collection owned by the list, and each reaches the list through that collection. A full render
 * builds markup from the items and writes start-up code. Later, a change to an item's class or
 * markup is only marked in the list's change set, and the next response writes the marked rows.
 * Element ids derive from the item's index, which ties markup, scripts and posted clicks together.
 */
#include "components/containers/IWZQPanelList.h"

#include <vector>

#include "components/containers/IWZQJQRegion.h"
#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The caption without its markup: everything from a "<" to the next ">"
/// removed.
std::string StripTags(const std::string& AText) {
  // One pass with a single flag, so a caption such as "Tom <b>B</b>" comes out as "Tom B". A "<"
  // that is never closed swallows the rest of the text, while a ">" outside a tag is kept.
  // Entities are not decoded.
  std::string out;
  out.reserve(AText.size());
  bool inTag = false;
  for (char c : AText) {
    if (inTag) {
      inTag = c != '>';
    } else if (c == '<') {
      inTag = true;
    } else {
      out += c;
    }
  }
  return out;
}

/// `AClass` appended to a blank-separated list.
void AppendClass(std::string& AList, const std::string& AClass) {
  // An empty class adds nothing, not even a blank, and the first class gets no leading blank, so
  // callers may pass optional values without testing them.
  if (AClass.empty()) return;
  if (!AList.empty()) AList += ' ';
  AList += AClass;
}

std::string Px(long long AValue) { return std::to_string(AValue) + "px"; }

/// The rows of an item's table (kItemRows).
enum TItemRow { irClass, irMarkup };

}  // namespace

std::string CssEffectClass(TIWZQPanelListScrollEffects AEffect) {
  // Indexed by the enum's numeric value, so the order here has to follow the declaration of
  // TIWZQPanelListScrollEffects. A new effect needs its class name at the matching place.
  static const char* const kClasses[] = {"",     "cards", "grow", "flip",  "fly",      "fly-reverse",
                                         "skew", "helix", "wave", "fan",   "tilt",     "curl",
                                         "papercut", "zipper", "fade", "twirl"};
  const int i = static_cast<int>(AEffect);
  // A value outside the table, negative ones included, gives an empty class, which AppendClass
  // then ignores.
  return i >= 0 && i < static_cast<int>(std::size(kClasses)) ? kClasses[i] : "";
}

// ===========================================================================
// TIWZQPanelListPictureFixedSize
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListPictureFixedSize, "IWZQPanelList") {
  using T = TIWZQPanelListPictureFixedSize;
  c.Prop("Width", &T::GetWidth, &T::SetWidth).Default(-1);
  c.Prop("Height", &T::GetHeight, &T::SetHeight).Default(-1);
}

// A source of another type goes to the inherited Assign; with this type both numbers are copied
// straight into the fields.
void TIWZQPanelListPictureFixedSize::Assign(rtl::TPersistent* Source) {
  auto* o = dynamic_cast<TIWZQPanelListPictureFixedSize*>(Source);
  if (!o) return inherited::Assign(Source);
  FWidth = o->FWidth;
  FHeight = o->FHeight;
}

// ===========================================================================
// TIWZQPanelListPictureOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListPictureOptions, "IWZQPanelList") {
  using T = TIWZQPanelListPictureOptions;
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(std::string());
  // The test asks PictureIfAny and not GetPicture, because GetPicture would create a picture just
  // to find out whether there is one to store.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("Align", &T::GetAlign, &T::SetAlign).Default(zqplpaLeft);
  c.Prop("PictureCss", &T::GetPictureCss, &T::SetPictureCss).Stored(&T::IsPictureCssStored);
  c.Prop("AutoCenterVert", &T::GetAutoCenterVert, &T::SetAutoCenterVert).Default(true);
  c.Prop("HTMLTag", &T::GetHTMLTag, &T::SetHTMLTag).Default(zqplptSPAN);
  c.Prop("FixedSize", &T::GetFixedSize, &T::SetFixedSize);
}

// The starting class is the same constant that IsPictureCssStored compares with, so an untouched
// object has nothing to store. If one of the two changes, the other has to follow.
TIWZQPanelListPictureOptions::TIWZQPanelListPictureOptions(TIWZQPanelListItem* AItem)
    : FItem(AItem), FPictureCss(IWZQJQImageCenterCssClass) {}

// The holder gives up the pointer first and the picture is then ended through Free, the way the
// other objects made with rtl::Create are ended here.
TIWZQPanelListPictureOptions::~TIWZQPanelListPictureOptions() {
  if (TIWZQPictureEx* p = FPicture.release()) p->Free();
}

rtl::TPersistent* TIWZQPanelListPictureOptions::GetOwner() const { return FItem; }

// Icon and alignment go through their setters, which refresh the list at design time; the
// remaining fields are copied directly. The picture's content is copied, not its pointer, and a
// source without a picture leaves this object's picture as it was.
void TIWZQPanelListPictureOptions::Assign(rtl::TPersistent* Source) {
  auto* o = dynamic_cast<TIWZQPanelListPictureOptions*>(Source);
  if (!o) return inherited::Assign(Source);
  SetIcon(o->FIcon);
  if (o->FPicture) GetPicture()->Assign(o->FPicture.get());
  SetAlign(o->FAlign);
  FPictureCss = o->FPictureCss;
  FAutoCenterVert = o->FAutoCenterVert;
  FHTMLTag = o->FHTMLTag;
  FFixedSize.Assign(&o->FFixedSize);
}

void TIWZQPanelListPictureOptions::SetIcon(const std::string& AValue) {
  // An unchanged value returns early, which spares the design-time refresh. The item and its list
  // may both be missing, hence the double test before the refresh.
  if (AValue == FIcon) return;
  FIcon = AValue;
  if (TIWZQPanelList* list = FItem ? FItem->GetPanelList() : nullptr) list->DesignTimeRefresh();
}

// Created on first use, under a name built from the item's index at that moment, such as
// "LIST1_2_IMG", and given the image list the panel has then. Later changes of the image list
// arrive through TIWZQPanelList::SetImages, and GetTag hands over the current name before
// rendering.
TIWZQPictureEx* TIWZQPanelListPictureOptions::GetPicture() {
  if (!FPicture) {
    const std::string name = FItem ? FItem->GetUniqueName() + "_IMG" : std::string("_IMG");
    FPicture.reset(rtl::Create<TIWZQPictureEx>(static_cast<rtl::TPersistent*>(this), name, false, std::string()));
    if (TIWZQPanelList* list = FItem ? FItem->GetPanelList() : nullptr) FPicture->SetImages(list->GetImages());
  }
  return FPicture.get();
}

void TIWZQPanelListPictureOptions::SetPicture(TIWZQPictureEx* AValue) {
  // Assigning the picture to itself, or null while none exists, does nothing. Otherwise the
  // content is copied into this object's own picture, so the caller keeps its object.
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

void TIWZQPanelListPictureOptions::SetAlign(TIWZQPanelListPictureAlign AValue) {
  if (AValue == FAlign) return;
  FAlign = AValue;
  if (TIWZQPanelList* list = FItem ? FItem->GetPanelList() : nullptr) list->DesignTimeRefresh();
}

namespace {
/// The component state of the list an item belongs to.
bool ListInState(TIWZQPanelListItem* AItem, rtl::TComponentStateItem AState) {
  TIWZQPanelList* list = AItem ? AItem->GetPanelList() : nullptr;
  return list && list->GetComponentState().Contains(AState);
}
}  // namespace

// An empty class differs from the default and has to survive a save. While the list is being
// written it is therefore given out as "@", and SetPictureCss turns "@" back into empty while the
// list is being read. Outside those two states the text passes unchanged in both directions.
std::string TIWZQPanelListPictureOptions::GetPictureCss() const {
  if (FPictureCss.empty() && ListInState(FItem, rtl::csWriting)) return "@";
  return FPictureCss;
}

void TIWZQPanelListPictureOptions::SetPictureCss(const std::string& AValue) {
  FPictureCss = AValue == "@" && ListInState(FItem, rtl::csReading) ? std::string() : AValue;
}

bool TIWZQPanelListPictureOptions::IsPictureCssStored() const { return FPictureCss != IWZQJQImageCenterCssClass; }

// Resets the icon, the tag kind and an existing picture. Alignment, class, centring and fixed size
// keep their values.
void TIWZQPanelListPictureOptions::ResetProps() {
  FIcon.clear();
  FHTMLTag = zqplptSPAN;
  if (FPicture) FPicture->ResetProps();
}

// ===========================================================================
// TIWZQPanelListHeaderOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListHeaderOptions, "IWZQPanelList") {
  using T = TIWZQPanelListHeaderOptions;
  // The text is the list's Caption, stored there.
  c.Prop("Text", &T::GetText, &T::SetText).Stored(false);
  c.Prop("HeaderCss", &T::GetHeaderCss, &T::SetHeaderCss).Default("ui-widget ui-state-default ui-corner-top");
  c.Prop("UIIcon", &T::GetUIIcon, &T::SetUIIcon).Default("ui-icon-triangle-1-e");
  // As with an item's picture, the test must not create the object it asks about.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("NoIcon", &T::GetNoIcon, &T::SetNoIcon).Default(false);
}

TIWZQPanelListHeaderOptions::TIWZQPanelListHeaderOptions(TIWZQPanelList* AList) : FList(AList) {}

TIWZQPanelListHeaderOptions::~TIWZQPanelListHeaderOptions() {
  if (TIWZQPicture* p = FPicture.release()) p->Free();
}

rtl::TPersistent* TIWZQPanelListHeaderOptions::GetOwner() const { return FList; }

// The header text is not copied here, since it lives in the list's Caption and not in this object.
// A source without a picture leaves the present one alone.
void TIWZQPanelListHeaderOptions::Assign(rtl::TPersistent* Source) {
  auto* o = dynamic_cast<TIWZQPanelListHeaderOptions*>(Source);
  if (!o) return inherited::Assign(Source);
  SetHeaderCss(o->FHeaderCss);
  SetUIIcon(o->FUIIcon);
  if (o->FPicture) GetPicture()->Assign(o->FPicture.get());
  FNoIcon = o->FNoIcon;
}

std::string TIWZQPanelListHeaderOptions::GetText() const { return FList ? FList->GetCaption() : std::string(); }

// Goes to the list's caption, so the header text and the Caption property cannot differ. Without a
// list the text is dropped, and GetText gives an empty string.
void TIWZQPanelListHeaderOptions::SetText(const std::string& AValue) {
  if (FList) FList->SetCaption(AValue);
}

void TIWZQPanelListHeaderOptions::SetHeaderCss(const std::string& AValue) {
  if (AValue == FHeaderCss) return;
  FHeaderCss = AValue;
  if (FList) FList->DesignTimeRefresh();
}

void TIWZQPanelListHeaderOptions::SetUIIcon(const std::string& AValue) {
  if (AValue == FUIIcon) return;
  FUIIcon = AValue;
  if (FList) FList->DesignTimeRefresh();
}

TIWZQPicture* TIWZQPanelListHeaderOptions::GetPicture() {
  if (!FPicture) {
    // The name is fixed when the picture is first asked for, from the list's HTML name at that
    // time plus "_HEADER".
    const std::string name = (FList ? FList->GetJQHTMLName() : std::string()) + "_HEADER";
    FPicture.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), name, false, std::string()));
  }
  return FPicture.get();
}

void TIWZQPanelListHeaderOptions::SetPicture(TIWZQPicture* AValue) {
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

// Empty when there is no picture, and asking does not create one. The rendering code uses this as
// its test for a header picture.
std::string TIWZQPanelListHeaderOptions::PictureSrc() const { return FPicture ? FPicture->GetSrc() : std::string(); }

// ===========================================================================
// TIWZQPanelListScrollEffect
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListScrollEffect, "IWZQPanelList") {
  using T = TIWZQPanelListScrollEffect;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("Effect", &T::GetEffect, &T::SetEffect).Default(plseNone);
}

void TIWZQPanelListScrollEffect::Assign(rtl::TPersistent* Source) {
  auto* o = dynamic_cast<TIWZQPanelListScrollEffect*>(Source);
  if (!o) return inherited::Assign(Source);
  FEnable = o->FEnable;
  FEffect = o->FEffect;
}

// ===========================================================================
// TIWZQPanelListFilterOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListFilterOptions, "IWZQPanelList") {
  using T = TIWZQPanelListFilterOptions;
  c.Prop("FilterInput", &T::GetFilterInput, &T::SetFilterInput);
  // The starting set is click alone, so the property is stored as soon as the set differs from
  // that, including when it is empty.
  c.Prop("TriggerEventOnFound", &T::GetTriggerEventOnFound, &T::SetTriggerEventOnFound)
      .Stored([](T* o) { return !(o->GetTriggerEventOnFound() == TIWZQPanelListFilterTriggerEventSet{plfteClick}); });
  c.Prop("DelayForSearch", &T::GetDelayForSearch, &T::SetDelayForSearch).Default(200);
  c.Prop("FoundCssClass", &T::GetFoundCssClass, &T::SetFoundCssClass).Default("vorn-founded-item");
  c.Prop("FilterInputSelector", &T::GetFilterInputSelector, &T::SetFilterInputSelector).Default(std::string());
}

rtl::TPersistent* TIWZQPanelListFilterOptions::GetOwner() const { return FList; }

void TIWZQPanelListFilterOptions::Assign(rtl::TPersistent* Source) {
  auto* o = dynamic_cast<TIWZQPanelListFilterOptions*>(Source);
  if (!o) return inherited::Assign(Source);
  SetFilterInput(o->FFilterInput);
  FTriggerEventOnFound = o->FTriggerEventOnFound;
  FDelayForSearch = o->FDelayForSearch;
  FFoundCssClass = o->FFoundCssClass;
  FFilterInputSelector = o->FFilterInputSelector;
}

// The free notification moves with the control: given up for the old one, asked for on the new
// one. It is what lets TIWZQPanelList::Notification clear this pointer when the control is
// destroyed; a pointer set without it could outlive its control.
void TIWZQPanelListFilterOptions::SetFilterInput(vcl::TControl* AValue) {
  if (AValue == FFilterInput) return;
  if (FFilterInput && FList) FList->RemoveFreeNotification(FFilterInput);
  FFilterInput = AValue;
  if (FFilterInput && FList) FList->FreeNotification(FFilterInput);
}

// Gives the JavaScript expression for the input element. A chosen control takes precedence over
// the selector, even when it has no HTML name: the result is then empty and WriteStartUp leaves
// the filter call out. The selector text is returned as it stands and is placed in the script
// unquoted, so it has to be an expression and not a bare CSS selector.
std::string TIWZQPanelListFilterOptions::InputExpression() const {
  if (FFilterInput) {
    const std::string id = ZQGetCtrlHTMLName(FFilterInput);
    return id.empty() ? std::string() : TZQPart::Id(id).Code();
  }
  return FFilterInputSelector;
}

// Builds a JavaScript array literal: click and focus together give ['click','focus'], focus alone
// gives ['focus'], and an empty set gives []. The names are looked up by enum value, so their
// order has to match the enum.
std::string TIWZQPanelListFilterOptions::TriggerEventList() const {
  static const char* const kNames[] = {"click", "focus"};
  TZQScriptWriter list("[");
  bool first = true;
  for (TIWZQPanelListFilterTriggerEvent e : {plfteClick, plfteFocus}) {
    if (!FTriggerEventOnFound.Contains(e)) continue;
    // The comma is written before an element and not after it, so a skipped event leaves no stray
    // comma.
    list.Code(first ? "" : ",").Str(kNames[e], '\'');
    first = false;
  }
  return list.Code("]").Take();
}

// ===========================================================================
// TIWZQPanelListItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListItem, "IWZQPanelList") {
  using T = TIWZQPanelListItem;
  // Read-only and not stored, because the name is worked out from the list and the index each
  // time.
  c.Prop("UniqueName", [](T* o) { return o->GetUniqueName(); }).Stored(false);
  c.Prop("Name", &T::GetName, &T::SetName).Stored(&T::IsNameStored);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("ItemCss", &T::GetItemCss, &T::SetItemCss).Default("panellist-nav-item-li");
  c.Prop("Url", &T::GetUrl, &T::SetUrl).Default(std::string());
  c.Prop("Tag", &T::GetItemTag, &T::SetItemTag).Default(0);
  c.Prop("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
  // Holds no state: reading gives a fresh empty event and writing is ignored.
  c.Prop("_Events_", [](T*) { return TIWZQEvent(); }, [](T*, const TIWZQEvent&) {}).Stored(false);
  c.Prop("SubHeader", &T::GetSubHeader, &T::SetSubHeader).Default(false);
  c.Prop("SubHeaderCss", &T::GetSubHeaderCss, &T::SetSubHeaderCss)
      .Default(" ui-accordion-header ui-state-default panellist-nav-item-li-subheader");
  c.Prop("PictureOptions", &T::GetPictureOptions, &T::SetPictureOptions);
  c.Prop("OverrideItemHeight", &T::GetOverrideItemHeight, &T::SetOverrideItemHeight).Default(-1);
  c.Prop("Cursor", &T::GetCursor, &T::SetCursor).Default(iw::c_Auto);
  c.Prop("Action", &T::GetAction, &T::SetAction);
  c.Prop("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  c.Prop("Hint", &T::GetHint, &T::SetHint).Default(std::string());
  c.Prop("ItemStyle", &T::GetItemStyle, &T::SetItemStyle).Stored(&T::HasItemStyle);
  c.Prop("NoWrap", &T::GetNoWrap, &T::SetNoWrap).Default(false);
}

TIWZQPanelListItem::TIWZQPanelListItem(rtl::TCollection* Collection) : TZQCollectionItem(Collection) {}

// The action link and the click function are ended through Free after their holders let go of
// them. The picture options go explicitly as well, while the item they point back to still exists.
TIWZQPanelListItem::~TIWZQPanelListItem() {
  if (TIWZQActionLink* l = FActionLink.release()) l->Free();
  if (TIWZQFunc* f = FOnClick.release()) f->Free();
  FPictureOptions.reset();
  FItemStyle.reset();
}

void TIWZQPanelListItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQPanelListItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQPanelListItem::GetDisplayName() const {
  // An item without a caption shows under the name the base class gives it.
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

TIWZQPanelListItems* TIWZQPanelListItem::GetItems() const {
  return dynamic_cast<TIWZQPanelListItems*>(GetCollection());
}

TIWZQPanelList* TIWZQPanelListItem::GetPanelList() const {
  TIWZQPanelListItems* items = GetItems();
  return items ? items->GetPanelList() : nullptr;
}

// Worked out on each call, so it follows the item when it is moved: item 2 of a list with the HTML
// name LIST1 is "LIST1_2". The ids of its parts add "_A", "_TEXT" and "_IMG" to it, and the
// scripts find the elements by the same names. Do not keep the result across changes to the
// collection.
std::string TIWZQPanelListItem::GetUniqueName() const {
  TIWZQPanelList* list = GetPanelList();
  return (list ? list->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

std::string TIWZQPanelListItem::GetName() const {
  if (!FName.empty()) return FName;
  TIWZQPanelList* list = GetPanelList();
  return (list ? list->GetName() : std::string()) + "Item" + std::to_string(GetIndex());
}

void TIWZQPanelListItem::SetName(const std::string& AValue) {
  // The default name is not kept: it follows the list's name and the index.
  TIWZQPanelList* list = GetPanelList();
  const std::string fallback = (list ? list->GetName() : std::string()) + "Item" + std::to_string(GetIndex());
  // With a list named List1 and index 3, setting "List1Item3" stores nothing, and GetName goes on
  // building the name. After a move to index 4 it reads "List1Item4". Any other text is kept and
  // is then stored.
  FName = AValue == fallback ? std::string() : AValue;
}

bool TIWZQPanelListItem::IsNameStored() const { return !FName.empty(); }

void TIWZQPanelListItem::Refresh() {
  if (TIWZQPanelList* list = GetPanelList()) list->DesignTimeRefresh();
}

namespace {
/// The class list of an item's "li".
std::string ItemClassList(const TIWZQPanelListItem& AItem) {
  std::string cls = AItem.GetItemCss();
  // Joined without a separator, so the sub-header class has to bring its own leading blank, as the
  // default value does. AppendClass would add a blank by itself.
  if (AItem.GetSubHeader()) cls += AItem.GetSubHeaderCss();
  // Both marks are appended last, so a disabled item keeps its own and its sub-header look. The
  // class row of kItemRows uses this same function, so an update does not lose them.
  if (!AItem.GetEnabled()) {
    AppendClass(cls, IWZQJQDisabledEventsCss);
    AppendClass(cls, IWZQJQDisabledCss);
  }
  return cls;
}
}  // namespace

void TIWZQPanelListItem::SetItemCss(const std::string& AValue) {
  if (AValue == FItemCss) return;
  FItemCss = AValue;
  // Unlike the setters that only call Refresh, this one marks the class row, so the next response
  // sends the new class list to the browser without rendering the item again.
  if (TIWZQPanelList* list = GetPanelList()) list->ItemChanged(this, irClass);
}

// Created on first use and set to Ajax once, at creation; a later change by the caller stays.
// GetTag reads FOnClick directly, so rendering an item without a handler creates nothing.
TIWZQFunc* TIWZQPanelListItem::GetOnClick() {
  if (!FOnClick) {
    FOnClick.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick")));
    FOnClick->SetAjax(true);
  }
  return FOnClick.get();
}

void TIWZQPanelListItem::SetOnClick(TIWZQFunc* AValue) { GetOnClick()->Assign(AValue); }

TIWZQPanelListPictureOptions* TIWZQPanelListItem::GetPictureOptions() {
  // Created on demand with this item as owner, which is how the options find the list. Code that
  // only reads tests FPictureOptions, to avoid creating options for items that have no picture.
  if (!FPictureOptions) FPictureOptions = std::make_unique<TIWZQPanelListPictureOptions>(this);
  return FPictureOptions.get();
}

void TIWZQPanelListItem::SetPictureOptions(TIWZQPanelListPictureOptions* AValue) {
  GetPictureOptions()->Assign(AValue);
}

void TIWZQPanelListItem::SetOverrideItemHeight(int AValue) {
  if (AValue == FOverrideItemHeight) return;
  FOverrideItemHeight = AValue;
  Refresh();
}

void TIWZQPanelListItem::SetEnabled(bool AValue) {
  if (AValue == FEnabled) return;
  FEnabled = AValue;
  Refresh();
}

TIWZQStyle* TIWZQPanelListItem::GetItemStyle() {
  if (!FItemStyle) FItemStyle = std::make_unique<TIWZQStyle>();
  return FItemStyle.get();
}

void TIWZQPanelListItem::SetItemStyle(TIWZQStyle* AValue) { GetItemStyle()->Assign(AValue); }

// --- actions -------------------------------------------------------------------

vcl::TBasicAction* TIWZQPanelListItem::GetAction() const { return FActionLink ? FActionLink->GetAction() : nullptr; }

// Binds the item to an action through a link that is created on first use and reused for later
// actions. The action's values are then taken over at once; while the action itself is still
// loading, this happens with CheckDefaults set. A null action only frees the link.
void TIWZQPanelListItem::SetAction(vcl::TBasicAction* AValue) {
  TIWZQPanelList* list = GetPanelList();
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQPanelListItem::DoActionChange);
    // The list hears of the action's end and unbinds the items bound to it
    // (another item may share the action: the notification stays).
    if (list) list->FreeNotification(AValue);
    ActionChange(AValue, AValue->IsLoading());
  } else if (TIWZQActionLink* l = FActionLink.release()) {
    l->Free();
  }
}

// Runs for any component the list is told has gone, so it has to cope with ones that are no action
// of this item. The pointer is only compared and never followed, because the object is already
// being destroyed.
void TIWZQPanelListItem::ActionDestroyed(rtl::TComponent* AAction) {
  if (!AAction) return;
  // The click function may hold the action as the sender of its simple event. Sender and event are
  // both cleared, so that a later click does not call into the destroyed action.
  if (FOnClick && FOnClick->GetSimpleEventSender() == AAction) {
    FOnClick->SetSimpleEventSender(nullptr);
    FOnClick->SetOnSimpleEvent(rtl::TNotifyEvent());
  }
  // A link that has already lost its action is dropped too, so the result does not depend on
  // whether the link or the list heard of the end first.
  if (FActionLink && (!FActionLink->GetAction() || FActionLink->GetAction() == AAction))
    if (TIWZQActionLink* l = FActionLink.release()) l->Free();
}

void TIWZQPanelListItem::DoActionChange(rtl::TObject* Sender) {
  // Only the action bound at present counts; a call from another sender is ignored. Passing false
  // lets the action's new values overwrite those of the item.
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

void TIWZQPanelListItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// Copies the action's properties, click and image to the item. CheckDefaults protects values
// already set: for the images, a list with its own image list or a picture that is not empty keeps
// them. With false the action's values win.
void TIWZQPanelListItem::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  TIWZQPanelList* list = GetPanelList();
  // Nothing is taken over while the list is loading, since streamed values are still arriving.
  // Loaded catches up through UpdateActions.
  if (list && list->IsLoading()) return;
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  if (!action) return;
  TakeActionProps(action, CheckDefaults);
  TakeActionClick(action, CheckDefaults);
  TIWZQPictureEx* picture = GetPictureOptions()->GetPicture();
  vcl::TCustomImageList* images = action->GetImages();
  // The image list belongs to the whole panel, so taking it from one item's action changes it for
  // the pictures of the other items as well.
  if (list && (!CheckDefaults || (!list->GetImages() && picture->GetEmpty()))) list->SetImages(images);
  if (!CheckDefaults || (picture->GetImageIndex() < 0 && picture->GetEmpty()))
    picture->SetImageIndex(action->GetImageIndex());
}

// Gives -1 when the item has no picture, and creates neither the options nor the picture.
int TIWZQPanelListItem::GetControlImageIndex() {
  return FPictureOptions && FPictureOptions->PictureIfAny() ? FPictureOptions->PictureIfAny()->GetImageIndex() : -1;
}

void TIWZQPanelListItem::SetControlImageIndex(int AValue) {
  TIWZQPictureEx* picture = GetPictureOptions()->GetPicture();
  if (picture->GetImageIndex() == AValue) return;
  picture->SetImageIndex(AValue);
  TIWZQPanelList* list = GetPanelList();
  if (!list) return;
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  list->SetImages(AValue < 0 || !action ? nullptr : action->GetImages());
}

// --- operations ----------------------------------------------------------------

void TIWZQPanelListItem::ScrollTo() {
  if (TIWZQPanelList* list = GetPanelList()) list->ScrollTo(this);
}

// The literals repeat the defaults in the property table above and have to be changed together
// with them. Caption, URL, hint, cursor and click handler are left as they are.
void TIWZQPanelListItem::ResetProps() {
  FItemCss = "panellist-nav-item-li";
  FVisible = true;
  FSubHeader = false;
  FSubHeaderCss = " ui-accordion-header ui-state-default panellist-nav-item-li-subheader";
  FOverrideItemHeight = -1;
  FEnabled = true;
  if (FPictureOptions) FPictureOptions->ResetProps();
}

int TIWZQPanelListItem::ItemHeight() const {
  // Zero counts as an override. With a list height of 14, an override of -1 gives 14, 30 gives 30,
  // and 0 gives 0, for which GetTag writes no height at all.
  if (FOverrideItemHeight >= 0) return FOverrideItemHeight;
  TIWZQPanelList* list = GetPanelList();
  return list ? list->GetItemHeight() : 0;
}

// An icon class is enough, and so is a picture with a source. Existing objects are read and none
// are created.
bool TIWZQPanelListItem::HasImage() const {
  if (!FPictureOptions) return false;
  TIWZQPictureEx* picture = FPictureOptions->PictureIfAny();
  return !FPictureOptions->GetIcon().empty() || (picture && !picture->GetSrc().empty());
}

// Splits the pictures into two paths. One given by URL is put in by ImageInsertScript in the
// browser; the others are written into the markup by RenderPictureSpan. GetTag and the list's
// scripts both ask here, so an image is not drawn twice.
bool TIWZQPanelListItem::ImageFromUrl() const {
  TIWZQPictureEx* picture = FPictureOptions ? FPictureOptions->PictureIfAny() : nullptr;
  return picture && !picture->GetUrl().empty();
}

void TIWZQPanelListItem::PictureSize(int& AWidth, int& AHeight) const {
  // The size is taken from the first source that applies: a loaded picture, then an entry of the
  // image list, then 16 by 16 for an icon class. When none applies both stay 0.
  AWidth = AHeight = 0;
  if (!FPictureOptions) return;
  TIWZQPictureEx* picture = FPictureOptions->PictureIfAny();
  if (picture && !picture->GetEmpty()) {
    AWidth = picture->GetWidth();
    AHeight = picture->GetHeight();
  } else if (picture && picture->GetImages() && picture->GetImageIndex() >= 0) {
    AWidth = picture->GetImages()->GetWidth();
    AHeight = picture->GetImages()->GetHeight();
  } else if (!FPictureOptions->GetIcon().empty()) {
    AWidth = AHeight = 16;
  }
}

namespace {

/// The picture span of an item whose image is not given by URL.
void RenderPictureSpan(iw::TIWHTMLTag* AParent, TIWZQPanelListItem& AItem) {
  TIWZQPanelListPictureOptions* options = AItem.GetPictureOptions();
  iw::TIWHTMLTag* span = AParent->AddTag("span");
  span->AddStringParam("ID", AItem.GetUniqueName() + "_IMG");
  int w = 0, h = 0;
  AItem.PictureSize(w, h);
  iw::TCssDeclarationList style;
  if (options->GetAutoCenterVert()) {
    // The top edge is put at half the container's height and then pulled up by half the picture: a
    // height of 16 gives a margin of -8px. The absolute position is what makes "top" take effect.
    style.Set("margin-top", Px(-rtl::Round(h / 2.0)));
    style.Set("position", "absolute");
    style.Set("top", "50%");
  }
  if (options->GetAlign() == zqplpaRight) {
    style.Set("display", "inline");
    style.Set("right", "8px");
    if (AItem.GetSubHeader()) style.Set("left", "auto");
  }
  std::string cls = options->PictureCssText();
  TIWZQPictureEx* picture = options->PictureIfAny();
  const std::string src = picture ? picture->GetSrc() : std::string();
  if (!src.empty()) {
    // The address goes in as a CSS string: no quote or parenthesis of it ends the url().
    style.Set("background-image", rtl::CSSUrl(src));
    style.Set("width", Px(w));
    style.Set("height", Px(h));
  } else {
    // The icon branch needs no width or height here. The leading blank separates "ui-icon" from
    // the picture class, and because of this text the class is not empty in this branch.
    cls += " ui-icon " + options->GetIcon();
  }
  // An inline box ignores width and height, so a span without any class gets a display of its own.
  // The line comes after the alignment block because it has to win over the "inline" set there.
  if (cls.empty()) style.Set("display", "inline-block");
  if (!cls.empty()) span->AddStringParam("class", cls);
  span->AddStringParam("style", style.Text());
}

}  // namespace

// Builds a "li" holding the "_A" span, which holds the "_TEXT" span and, for a picture not given
// by URL, the "_IMG" span. The picture stands before the text, or after it when aligned right. The
// first page and the replaceWith row both use this method, so a replaced item has the same
// structure as a new one.
iw::TIWHTMLTagPtr TIWZQPanelListItem::GetTag() {
  TIWZQPanelList* list = GetPanelList();
  const std::string id = GetUniqueName();
  const int height = ItemHeight();
  iw::TIWHTMLTagPtr li = iw::TIWHTMLTag::CreateTag("li");
  li->AddIntegerParam("data-pnlindex", GetIndex());
  li->AddStringParam("ID", id);
  // The attribute is written only when the list has a filter, and holds the caption without
  // markup, so that tag names and attributes do not count as text to be found.
  if (list && list->GetFilterOptions()->IsUsed()) li->AddStringParam("filtertext", StripTags(FCaption));
  std::string cursor;
  // A disabled item gets no onclick attribute. For an enabled one the URL comes before the item's
  // own script, and that script is not written when both are set.
  if (FEnabled) {
    TIWZQFunc* click = FOnClick.get();
    const bool ownScript = click && click->GetHasScript();
    if (!FUrl.empty())
      // The address as a string literal: no quote or backslash of it ends it
      // (the tag tree escapes the attribute).
      li->AddStringParam("onclick", "window.location.href = " + ZQJsEscape(FUrl) + ";");
    else
      li->AddStringParam("onclick", ownScript ? click->ScriptToHTML() : std::string());
    // The hand is shown when a click has an effect: a URL, a script of the item or a server event
    // of the list. Otherwise the item's cursor applies, with auto and default both written as
    // "default".
    if (!FUrl.empty() || ownScript || (list && list->GetOnClick().Assigned()))
      cursor = "pointer";
    else
      cursor = FCursor == iw::c_Auto || FCursor == iw::c_Default ? "default" : ZQCursorToString(FCursor, true);
  } else {
    cursor = "default";
  }
  if (!FHint.empty()) li->AddStringParam("title", FHint);
  iw::TCssDeclarationList style;
  if (height > 0) style.Set("height", Px(height));
  style.Set("cursor", cursor);
  if (FNoWrap) style.Set("white-space", "nowrap");
  if (FItemStyle) style.Merge(FItemStyle->Declarations(), true);
  li->AddStringParam("style", style.Text());
  li->AddStringParam("class", ItemClassList(*this));

  iw::TIWHTMLTag* container = li->AddTag("span");
  container->AddStringParam("ID", id + "_A");
  container->AddStringParam("class", "vorn-pl-span-container");
  if (height > 0) container->AddStringParam("style", "height: " + Px(height) + ";");
  const bool image = HasImage() && !ImageFromUrl();
  const bool right = FPictureOptions && FPictureOptions->GetAlign() == zqplpaRight;
  if (image) {
    // The picture got its name when it was created, and the item may have a different index by
    // now. The current id is handed over before the picture is rendered.
    if (FPictureOptions->PictureIfAny()) FPictureOptions->PictureIfAny()->SetRenderName(id + "_IMG");
    if (!right) RenderPictureSpan(container, *this);
  }
  iw::TIWHTMLTag* text = container->AddTag("span");
  text->AddStringParam("class", "vorn-pl-span-text");
  text->AddStringParam("ID", id + "_TEXT");
  if (image) {
    int w = 0, h = 0;
    PictureSize(w, h);
    // Keeps the text clear of the picture with a gap of 4 pixels: an icon 16 wide gives
    // "padding-left:20px;", or the same on the right for a right-aligned picture.
    if (w + 4 > 0) text->AddStringParam("style", (right ? "padding-right:" : "padding-left:") + Px(w + 4) + ";");
  }
  // The caption is HTML by design: the developer's own text.
  text->AddRawText(FCaption);
  if (image && right) RenderPictureSpan(container, *this);
  return li;
}

// Writes the browser call that inserts a picture given by URL, using the ids GetTag gives to the
// container and the caption. AUpdate is false in the start-up script and true after the item's
// markup has been replaced. An item without picture options gives an empty text; whether a URL
// exists is for the caller to check.
std::string TIWZQPanelListItem::ImageInsertScript(bool AUpdate) const {
  TIWZQPanelListPictureOptions* options = FPictureOptions.get();
  if (!options) return {};
  const std::string id = GetUniqueName();
  const bool right = options->GetAlign() == zqplpaRight;
  TIWZQPictureEx* picture = options->PictureIfAny();
  TZQScriptWriter js("ZQInsertImageByUrl({\"$parent\":");
  js.Code(TZQPart::Id(id + "_A").Code()).Code(",\"$captionSpan\":").Code(TZQPart::Id(id + "_TEXT").Code());
  const std::string url = picture ? picture->GetSrc() : std::string();
  if (!AUpdate) {
    js.Code(",\"imageUrl\":").Str(url).Code(",\"imageTagId\":").Str(id + "_IMG");
    js.Code(right ? ",\"captionStyle\":{\"padding-right\":4}" : ",\"captionStyle\":{\"padding-left\":4}");
    js.Code(",\"vertAlign\":").Bool(options->GetAutoCenterVert());
  } else {
    js.Code(",\"vertAlign\":").Bool(options->GetAutoCenterVert());
    js.Code(",\"imageTagId\":").Str(id + "_IMG").Code(",\"imageUrl\":").Str(url);
    if (right) {
      const std::string place =
          std::string("\"display\":\"inline\",\"right\":\"8px\"") + (FSubHeader ? ",\"left\":\"auto\"" : "");
      js.Code(",\"imageTagStyle\":{" + place + "},\"captionStyle\":{" + place + ",\"padding-left\":4}");
    } else {
      js.Code(",\"captionStyle\":{\"padding-left\":4}");
    }
  }
  js.Code(",\"imageTagClass\":").Str(options->PictureCssText());
  js.Code(",\"imageTag\":").Str(options->GetHTMLTag() == zqplptIMG ? "img" : "span");
  TIWZQPanelListPictureFixedSize* fixed = options->GetFixedSize();
  // The size is sent only when it counts as fixed; otherwise the key is left out of the call
  // altogether.
  if (fixed->IsFixed())
    js.Code(",\"fixedSize\":{\"width\":").Int(fixed->GetWidth()).Code(",\"height\":").Int(fixed->GetHeight()).Code("}");
  return js.Code("});").Take();
}

void TIWZQPanelListItem::UpdateHTML() {
  // Renders nothing at once. The markup row is marked, and WriteWidgetScript calls GetTag when it
  // writes the response, so several changes before that show in their final state.
  if (TIWZQPanelList* list = GetPanelList()) list->ItemChanged(this, irMarkup);
}

namespace {

/// An item's "li".
TZQPart ItemElement(TIWZQPanelListItem* AItem) { return TZQPart::Id(AItem->GetUniqueName()); }

/// The browser-visible rows of an item: its whole class list (the
/// sub-header and the disabled look stay), and its markup rendered anew
/// (the list's writer follows it with the item's hover binding and its
/// picture by URL).
const TZQRow<TIWZQPanelListItem> kItemRows[] = {
    {"ItemCss", TZQChannel::Attr, "class", &ItemElement,
     [](TIWZQPanelListItem* i) { return TZQValue::Str(ItemClassList(*i)); }},
    {"", TZQChannel::Method, "replaceWith", &ItemElement,
     [](TIWZQPanelListItem* i) { return TZQValue::Str(i->GetTag()->Render()); }},
};

}  // namespace

// ===========================================================================
// TIWZQPanelListItems
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelListItems, "IWZQPanelList") {
  // GetItems creates the collection through its class reference with exactly these argument types.
  // A change to the constructor's signature has to be made here and in that call.
  c.Constructor<TIWZQPanelListItems, TIWZQPanelList*, std::string>();
}

TIWZQPanelListItems::TIWZQPanelListItems(TIWZQPanelList* APanelList, const std::string& APropName)
    : TZQCollection(GetPanelListItemClass()), FPanelList(APanelList), FPropName(APropName) {}

rtl::TPersistent* TIWZQPanelListItems::GetOwner() const { return FPanelList; }

// For any notification but the adding of an item, the list drops its pointers to the item before
// the base class goes on. After that the item may be gone.
void TIWZQPanelListItems::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  if (Action != rtl::cnAdded && FPanelList)
    if (auto* item = dynamic_cast<TIWZQPanelListItem*>(Item)) FPanelList->ItemLeaving(item);
  TZQCollection::Notify(Item, Action);
}

// Passes true, so values the items were loaded with are kept and only what is still unset is
// filled from the action.
void TIWZQPanelListItems::UpdateActions() {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQPanelListItem* item = GetItem(static_cast<std::int16_t>(i));
    if (vcl::TBasicAction* a = item->GetAction()) item->ActionChange(a, true);
  }
}

void TIWZQPanelListItems::ActionDestroyed(rtl::TComponent* AAction) {
  // Goes through all items without stopping at the first match, because several items may be bound
  // to the same action.
  for (int i = 0; i < GetCount(); ++i) GetItem(static_cast<std::int16_t>(i))->ActionDestroyed(AAction);
}


// ===========================================================================
// TIWZQPanelList
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPanelList, "IWZQPanelList") {
  using T = TIWZQPanelList;
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  // The text has to equal the one the constructor sets; if they differ, an untouched list would
  // have its Css stored.
  c.Redeclare("Css").Stored([](T* o) { return o->GetCss() != "ui-widget ui-accordion panellist-nav"; });
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("UlCss", &T::GetUlCss, &T::SetUlCss).Default("ui-widget ui-widget-content");
  c.Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(14);
  c.Prop("HeaderOptions", &T::GetHeaderOptions, &T::SetHeaderOptions);
  c.Prop("ScrollEffect", &T::GetScrollEffect, &T::SetScrollEffect);
  c.Prop("ListUseContainerSize", &T::GetListUseContainerSize, &T::SetListUseContainerSize).Default(false);
  c.Prop("ListStyle", &T::GetListStyle, &T::SetListStyle).Default("default");
  c.Prop("HoverClass", &T::GetHoverClass, &T::SetHoverClass).Stored(&T::IsHoverClassStored);
  c.Prop("FilterOptions", &T::GetFilterOptions, &T::SetFilterOptions);
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
}

TIWZQPanelList::TIWZQPanelList(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 75, 25);
  SetClip(false);
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetStyle(iw::cbsNone);
  b->SetNumericWidth(0);
  SetCss("ui-widget ui-accordion panellist-nav");
  // Depends on FListStyle, so it has to be set again when the style changes, which SetListStyle
  // does for a class that still follows the style.
  FHoverClass = DefaultHoverClass();
  GetHeaderOptions();
}

// The items are freed first, while the change set still exists, because their removal can come
// back through Notify to ItemLeaving. FItems is a plain pointer and has to be freed by hand.
TIWZQPanelList::~TIWZQPanelList() {
  FScrollToItem = nullptr;
  if (FItems) FItems->Free();
  FItems = nullptr;
  FHeaderOptions.reset();
  FScrollEffect.reset();
  FFilterOptions.reset();
}

// The click callback points to this object, so it is withdrawn before the destructors start, while
// the object is still complete.
void TIWZQPanelList::BeforeDestruction() {
  FClickCallback.Release(this);
  TIWZQJQContainer::BeforeDestruction();
}

// --- properties -------------------------------------------------------------------

void TIWZQPanelList::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  // The free notification follows the image list, so that Notification can set this pointer to
  // null when the image list is destroyed. The pictures hold the pointer too and are updated in
  // the loop below, also when it becomes null.
  if (FImages) RemoveFreeNotification(FImages);
  FImages = AValue;
  if (FImages) FreeNotification(FImages);
  // Only pictures that exist already are touched. One created later fetches the current image list
  // itself in TIWZQPanelListPictureOptions::GetPicture.
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (TIWZQPanelListPictureOptions* o = FItems->GetItem(static_cast<std::int16_t>(i))->PictureOptionsIfAny())
      if (TIWZQPictureEx* p = o->PictureIfAny()) p->SetImages(FImages);
  DesignTimeRefresh();
}

TIWZQPanelListItems* TIWZQPanelList::GetItems() {
  // Built on first use through a class reference, so a derived list can supply its own collection
  // class. Code that only reads tests FItems for null instead.
  if (!FItems)
    FItems = GetPanelListItemsClass()->Construct<TIWZQPanelListItems, TIWZQPanelList*, std::string>(this, "Items");
  return FItems;
}

void TIWZQPanelList::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  DesignTimeRefresh();
}

void TIWZQPanelList::SetUlCss(const std::string& AValue) {
  if (AValue == FUlCss) return;
  FUlCss = AValue;
  DesignTimeRefresh();
}

void TIWZQPanelList::SetItemHeight(int AValue) {
  if (AValue == FItemHeight) return;
  FItemHeight = AValue;
  DesignTimeRefresh();
}

TIWZQPanelListHeaderOptions* TIWZQPanelList::GetHeaderOptions() {
  if (!FHeaderOptions) FHeaderOptions = std::make_unique<TIWZQPanelListHeaderOptions>(this);
  return FHeaderOptions.get();
}

TIWZQPanelListScrollEffect* TIWZQPanelList::GetScrollEffect() {
  if (!FScrollEffect) FScrollEffect = std::make_unique<TIWZQPanelListScrollEffect>(this);
  return FScrollEffect.get();
}

void TIWZQPanelList::SetListUseContainerSize(bool AValue) {
  FListUseContainerSize = AValue;
  // Switching on also selects automatic scrolling, replacing the scroll style set before.
  // Switching off does not bring the earlier style back.
  if (AValue) SetZQScrollStyle(zqsbsAuto);
}

std::string TIWZQPanelList::DefaultHoverClass() const {
  return FListStyle == "default" ? "panellist-nav-li-hover ui-state-hover" : "panellist-nav-li-hover";
}

void TIWZQPanelList::SetListStyle(const std::string& AValue) {
  if (AValue == FListStyle) return;
  // Asked before FListStyle changes, because the default hover class depends on it. Going from
  // "default" to another style turns "panellist-nav-li-hover ui-state-hover" into
  // "panellist-nav-li-hover", but only at design time and outside loading; a class set by hand
  // stays.
  const bool followsStyle = !IsHoverClassStored();
  FListStyle = AValue;
  if (followsStyle && IsDesigning() && !IsLoading()) FHoverClass = DefaultHoverClass();
}

TIWZQPanelListFilterOptions* TIWZQPanelList::GetFilterOptions() {
  if (!FFilterOptions) FFilterOptions = std::make_unique<TIWZQPanelListFilterOptions>(this);
  return FFilterOptions.get();
}

// --- operations -------------------------------------------------------------------

void TIWZQPanelList::ScrollTo(TIWZQPanelListItem* AItem) {
  // Null and items of another list are ignored, since their ids would not be found inside this
  // list's scrolling element.
  if (!AItem || AItem->GetPanelList() != this) return;
  AddJavaScriptToResponse(jsScrollTo(AItem), false, true);
}

void TIWZQPanelList::ScrollTo(int AItemIndex) {
  if (AItemIndex < 0 || !FItems || AItemIndex >= FItems->GetCount()) return;
  ScrollTo(FItems->GetItem(static_cast<std::int16_t>(AItemIndex)));
}

// Returns the script and also remembers the item, so a later full render scrolls to it again. The
// element that scrolls is the "ul" when the list fills its container and the control's own element
// otherwise.
std::string TIWZQPanelList::jsScrollTo(TIWZQPanelListItem* AItem) {
  if (!AItem) return {};
  FScrollToItem = AItem;
  const std::string container = FListUseContainerSize ? UlSelector() : GetIDJQuery();
  // The position is measured relative to the current scrolling, so the container goes to 0 first.
  // If it stood at 100 and the item lay 250 from the top, position().top would read 150; after the
  // reset it reads 250, the right target.
  return container + ".scrollTop(0).scrollTop(" + TZQPart::Id(AItem->GetUniqueName()).Code() + ".position().top); ";
}

// Both places hold bare pointers to items. Without this call a change marked on a deleted item
// would be followed when the next response is written.
void TIWZQPanelList::ItemLeaving(TIWZQPanelListItem* AItem) {
  if (FScrollToItem == AItem) FScrollToItem = nullptr;
  FChanges.Forget(AItem);
}

// The row number is an index into kItemRows, so it has to be a TItemRow value. The mark waits in
// FChanges until WriteWidgetScript takes it.
void TIWZQPanelList::ItemChanged(TIWZQPanelListItem* AItem, int ARow) {
  ZQMarkChange(this, this, FChanges, ARow, AItem);
}

void TIWZQPanelList::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  // A null AChanged asks for the whole start-up script. Marks collected before are dropped, as
  // they would only send the browser what the new page already shows.
  if (!AChanged) {
    // The page shows every item as it is now.
    FChanges.Clear();
    WriteStartUp(ops);
    return;
  }
  // Taking the marks also empties the set, so a change is written into one response and not
  // repeated in the next.
  const std::vector<TZQChangeSet::TMark> marks = FChanges.Take();
  if (marks.empty()) return;
  // One line: the items' statements run on as the answer has always had them.
  ops.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& item_ops) {
    for (const TZQChangeSet::TMark& m : marks) {
      // The marks keep items as untyped pointers. The cast holds because only ItemChanged puts
      // items in, and ItemLeaving removes an item's marks before it goes.
      auto* item = static_cast<TIWZQPanelListItem*>(const_cast<void*>(m.Item));
      ZQWriteRow(item_ops, kItemRows[m.Row], item);
      // A new class leaves the element in place, so its handlers live on. A replaced "li" is a new
      // element without the hover handlers or the inserted picture, and both are added again
      // below. The click handler sits on the "ul" and is not affected.
      if (m.Row != irMarkup) continue;
      if (!item->GetSubHeader() && !FHoverClass.empty()) item_ops.Splice(HoverBinding(ItemElement(item).Code(), false));
      if (item->ImageFromUrl()) item_ops.Splice(item->ImageInsertScript(true));
    }
  }));
}

void TIWZQPanelList::WriteStartUp(TZQWidgetOps& AOps) {
  // One binding covers the items present when the script runs. Sub-headers are left out by the
  // class that the default SubHeaderCss contains, since they do not react to the mouse.
  if (!FHoverClass.empty())
    AOps.Splice(HoverBinding(TZQPart::Within(GetJQHTMLName(), "li:not(.panellist-nav-item-li-subheader)").Code(), true));
  TIWZQPanelListHeaderOptions* header = GetHeaderOptions();
  if (const std::string src = header->PictureSrc(); !header->GetNoIcon() && !src.empty())
    AOps.Splice(TZQScriptWriter("ZQInsertImageByUrl({\"$parent\":")
                    .Code(TZQPart::Element(this).Find(".vorn-pl-header a").Code())
                    .Code(",\"imageUrl\":")
                    .Str(src)
                    .Code(",\"imageTagStyle\":{\"paddingLeft\":2},\"vertAlign\":true});")
                    .Take());
  // Hidden items are passed over because GetHtmlTag writes no markup for them, so the script would
  // have no element to insert into.
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (TIWZQPanelListItem* item = FItems->GetItem(static_cast<std::int16_t>(i)); item->GetVisible() && item->ImageFromUrl())
      AOps.Splice(item->ImageInsertScript(false));
  // Needs the script file that GetScriptLinks adds under this same condition; the two tests have
  // to stay alike.
  if (GetScrollEffect()->GetEnable())
    AOps.Splice(TZQScriptWriter("stroll.bind(").Code(UlSelector()).Code(");").Break().Take());
  if (TIWZQPanelListFilterOptions* filter = GetFilterOptions(); filter->IsUsed()) {
    if (const std::string input = filter->InputExpression(); !input.empty())
      AOps.Splice(TZQScriptWriter("ZQListFilter(" + input + ", " + UlSelector() + ", " + filter->TriggerEventList() + ", " +
                                  std::to_string(filter->GetDelayForSearch()) + ", ")
                      .Str(filter->GetFoundCssClass())
                      .Code(");")
                      .Take());
  }
  // A single handler on the "ul" serves all items. It finds the index in the browser and posts it
  // as "ItemIndex" to the callback name that RenderHTML registers; DoInternalOnClick reads it
  // there. Without a server event the handler is not written.
  if (FOnClick.Assigned())
    AOps.Splice(TZQScriptWriter(UlSelector())
                    .Code(".on(\"click\",function(e){")
                    .Break()
                    .Code("var pnlIndex = ZQGetPanelIndex($(this),e);")
                    .Break()
                    .Code("executeAjaxEvent(\"&ItemIndex=\"+encodeURIComponent(JSON.stringify(pnlIndex))," + GetIWCLName() + ",")
                    .Str(InternalClickCallbackName())
                    .Code(",true,null,true);")
                    .Break()
                    .Code("});")
                    .Take());
  if (FScrollToItem) {
    AOps.Splice(jsScrollTo(FScrollToItem));
    // Cleared after the script is built, because jsScrollTo sets the field again itself. In the
    // other order each further render would scroll once more.
    FScrollToItem = nullptr;
  }
}

// --- names and scripts ------------------------------------------------------------

std::string TIWZQPanelList::ListClass() {
  std::string cls;
  // With the initial values and a header icon the result is "list-default ui-widget ui-accordion
  // panellist-nav ui-accordion-icons". An empty style leaves the "list-" part out entirely.
  if (!FListStyle.empty()) cls = "list-" + FListStyle + " ";
  cls += GetCss();
  TIWZQPanelListHeaderOptions* header = GetHeaderOptions();
  if (!header->GetUIIcon().empty() || !header->PictureSrc().empty()) cls += " ui-accordion-icons";
  return cls;
}

// The handlers act on the element the event fires on, so the same text serves one item or a
// selector matching many. ABreaks is false for item updates, whose statements have to stay on one
// line.
std::string TIWZQPanelList::HoverBinding(const std::string& ASelector, bool ABreaks) {
  const std::string self = TZQPart::Of("this").Code();
  TZQScriptWriter w(ASelector);
  auto end = [&] {
    if (ABreaks) w.Break();
  };
  w.Code(".bind(\"mouseover\", function() {" + self + ".addClass(").Str(FHoverClass).Code(");");
  end();
  w.Code("}).bind(\"mouseout\", function() {" + self + ".removeClass(").Str(FHoverClass).Code(");");
  end();
  w.Code("});");
  end();
  return w.Take();
}

void TIWZQPanelList::DoInternalOnClick(rtl::TStringList* AParams) {
  const std::optional<int> index = ZQPostedSheetIndex(AParams ? AParams->GetValues("ItemIndex") : std::string());
  // A click the user could not make runs nothing: an index outside the
  // items, an item hidden or disabled, a list that is hidden or disabled.
  if (!index || *index < 0 || !FItems || *index >= FItems->GetCount() || !FOnClick.Assigned()) return;
  if (!GetVisible() || !GetEnabled()) return;
  // The index has been checked against the item count before it is narrowed to 16 bits; casting
  // first could turn a large posted number into a valid index.
  TIWZQPanelListItem* item = FItems->GetItem(static_cast<std::int16_t>(*index));
  if (!item->GetVisible() || !item->GetEnabled()) return;
  FOnClick(this, *index);
}

// --- rendering ----------------------------------------------------------------------

std::string TIWZQPanelList::StyleSheetFile(const char* AName) const {
  // "liststyle" becomes "zqpanellist/liststyle.min.css", or "zqpanellist/liststyle.css" when
  // script debugging is on.
  return std::string("zqpanellist/") + AName + (ZQJavascriptDebug() ? ".css" : ".min.css");
}

iw::TIWHTMLTagPtr TIWZQPanelList::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (tag) {
    std::string cls = ListClass();
    // The class from the base tag is added after the list's own. RenderCSSClass has taken the Css
    // text out of it, so those classes do not appear twice.
    AppendClass(cls, tag->GetParam("class"));
    tag->AddStringParam("class", cls);
    SetIWCssAttr(tag.get(), "overflow", "auto");
  }
  const bool design = IsDesigning();
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile("liststyle"), design);
  if (GetScrollEffect()->GetEnable()) ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile("stroll"), design);
  if (!design)
    FClickCallback.Register(AContext.GetWebApplication(), InternalClickCallbackName(),
                            TIWZQCallBackHandler(this, &TIWZQPanelList::DoInternalOnClick));
  return tag;
}

std::string TIWZQPanelList::RenderCSSClass(iw::TIWCompContext& AContext) {
  // The list writes its class itself: only the marks the bases add to it.
  return ZQClassMarksWithoutCss(TIWZQJQContainer::RenderCSSClass(AContext), GetCss());
}

iw::TIWHTMLTagPtr TIWZQPanelList::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderAsync(AContext);
  if (tag) {
    std::string cls;
    if (!FListStyle.empty()) cls = "list-" + FListStyle + " ";
    ZQSetAsyncCss(*tag, cls + GetCss());
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQPanelList::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  ZQRenderSize(tag.get());
  tag->AddStringParam("class", "list-" + FListStyle + " " + GetCss());
  return tag;
}

void TIWZQPanelList::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // The helper script is loaded for every list, while the scroll script is added only when the
  // effect is enabled.
  AList->Add(debug ? "zqpanellist/zqpanellist.helper.js" : "zqpanellist/zqpanellist.helper.min.js");
  if (GetScrollEffect()->GetEnable()) AList->Add(debug ? "zqpanellist/stroll.js" : "zqpanellist/stroll.min.js");
}

iw::TIWHTMLTagPtr TIWZQPanelList::HeaderTag() {
  TIWZQPanelListHeaderOptions* header = GetHeaderOptions();
  iw::TIWHTMLTagPtr h3 = iw::TIWHTMLTag::CreateTag("h3");
  std::string cls = "vorn-pl-header";
  ZQAddCssClass(header->GetHeaderCss(), cls);
  h3->AddStringParam("class", cls);
  if (!header->GetNoIcon()) {
    iw::TIWHTMLTag* icon = h3->AddTag("span");
    std::string iconCls = "ui-icon";
    AppendClass(iconCls, header->GetUIIcon());
    icon->AddStringParam("class", iconCls);
    // The source is tested first, so GetPicture is called only when a picture exists and rendering
    // does not create an empty one.
    if (!header->PictureSrc().empty()) icon->AddStringParam("style", header->GetPicture()->GetCssStyle());
  }
  iw::TIWHTMLTag* a = h3->AddTag("a");
  a->AddStringParam("href", "javascript:void(0)");
  // The 18 pixels leave room for the header icon and are written only when an icon class is set
  // and icons are not switched off.
  a->AddStringParam("style", std::string("cursor: default;") +
                                 (!header->GetNoIcon() && !header->GetUIIcon().empty() ? "padding-left:18px;" : ""));
  a->AddText(FCaption);
  return h3;
}

// Returns a tag without a name that only holds the parts: the header when there is a caption, and
// the "ul" when there are items. Hidden items are skipped, but the others keep their index in the
// collection, so ids and posted indexes still match.
iw::TIWHTMLTagPtr TIWZQPanelList::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (IsDesigning())
    ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, StyleSheetFile("liststyle"), true, true, true, true));
  if (!FCaption.empty()) result->AddTag(HeaderTag());
  if (!HasItems()) return result;
  iw::TIWHTMLTag* ul = result->AddTag("ul");
  ul->AddStringParam("id", UlId());
  std::string cls = FUlCss;
  // FScrollEffect can be used directly here because GetScrollEffect has just created it if it was
  // missing.
  if (GetScrollEffect()->Animates()) AppendClass(cls, CssEffectClass(FScrollEffect->GetEffect()));
  ul->AddStringParam("class", cls);
  if (GetZQScrollStyle() != zqsbsIWDefault) {
    std::string style;
    ZQRenderScrollStyle(GetZQScrollStyle(), style);
    if (!style.empty()) ul->AddStringParam("style", style);
  }
  // The list scrolls inside the control's box: a Tab stop lets the keyboard scroll it too.
  ul->AddStringParam("tabindex", "0");
  for (int i = 0; i < FItems->GetCount(); ++i)
    if (TIWZQPanelListItem* item = FItems->GetItem(static_cast<std::int16_t>(i)); item->GetVisible())
      ul->AddTag(item->GetTag());
  return result;
}

std::string TIWZQPanelList::GetRenderScript() {
  TIWZQJScript lines;
  // The null argument asks for the full start-up script and clears pending item changes. The lines
  // are wrapped in a function passed to jQuery, which runs it once the document is ready and the
  // elements exist.
  WriteWidgetScript(&lines, nullptr);
  return TZQScriptWriter(TIWZQJQContainer::GetRenderScript())
      .Code(ZQJQuery)
      .Code("(function(){")
      .Break()
      .Code(ZQLinesText(TZQBreaks::None, lines))
      .Code("});")
      .Break()
      .Take();
}

std::string TIWZQPanelList::GetBeforeResizeScript() {
  return GetScrollEffect()->Animates() ? "stroll.unbind(" + UlSelector() + ");" : std::string();
}

std::string TIWZQPanelList::GetAfterResizeScript() {
  if (!FListUseContainerSize) return {};
  TIWZQJScript lines;
  lines.Add("var $this = " + TZQPart::Of("this").Code() + ";");
  lines.Add("var $ul = " + UlSelector() + ";");
  // The difference between outer and inner width is the margin, border and padding of the "ul".
  // With a control 200 wide and 12 of these, the content is set to 188, so the "ul" as a whole
  // fills the control. The height is worked out the same way.
  lines.Add("var $ulW = $this.width() - ($ul.outerWidth(true)-$ul.width());");
  lines.Add("var $ulH = $this.height() - ($ul.outerHeight(true)-$ul.height());");
  lines.Add("$ul.css({\"width\": $ulW, \"height\": $ulH });");
  if (GetScrollEffect()->Animates()) lines.Add("stroll.bind(" + UlSelector() + ");");
  return ZQLinesText(TZQBreaks::Between, lines);
}

// --- life -----------------------------------------------------------------------------

void TIWZQPanelList::Loaded() {
  TIWZQJQContainer::Loaded();
  // Has to follow the base call: ActionChange does nothing while the list counts as loading, so
  // the actions' values would not be taken over.
  if (FItems) FItems->UpdateActions();
}

void TIWZQPanelList::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // Only removals matter. During the list's own destruction nothing is cleared, since its parts
  // are being taken down anyway.
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  // Told from the component's destructor: only its identity is usable here.
  if (static_cast<rtl::TComponent*>(FImages) == AComponent) SetImages(nullptr);
  // The field is tested directly, because GetFilterOptions would create the options merely to
  // compare a pointer.
  if (FFilterOptions && static_cast<rtl::TComponent*>(FFilterOptions->GetFilterInput()) == AComponent)
    FFilterOptions->SetFilterInput(nullptr);
  // Passed on for any component, without asking whether it is an action: its type can no longer be
  // relied on here, and the items compare addresses only.
  if (FItems) FItems->ActionDestroyed(AComponent);
}

}  // namespace zq
