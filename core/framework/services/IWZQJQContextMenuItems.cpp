/*
 * Holds the tree of context menu items and turns it into the JSON that describes the menu to the
 * browser, plus small scripts that patch a menu already on the page during an Ajax response. A
 * collection belongs either to the menu or to a parent item, and walking that owner chain is how
 * an item finds its menu and builds its unique name. Rendering runs top down: the collection asks
 * each item for its JSON, and the item merges in the keys of its type options and recurses into
 * its sub-items. Changing an item's type can replace its options object, so the type has to be set
 * before the options are filled. Sub-items, icons, pictures and callbacks are created on first
 * access, and the "IfAny" getters look at them without creating them.
 */
#include "core/framework/services/IWZQJQContextMenuItems.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

namespace zq {

namespace {

// Indexed directly with FType in the item's GetJson, so the entries must stand in the order of the
// enum's values. The entry for jqcmitDefault is not looked up, because GetJson leaves out the type
// for it.
const char* const kTypeStr[] = {"", "text", "textarea", "checkbox", "radio", "select", "html", "zqcustom"};

// Clears the caller's pointer before calling Free, so anything that runs during destruction and
// looks at the field finds null and not a half-destroyed object. A null pointer is accepted.
template <class T>
void FreeObj(T*& AObj) {
  T* o = AObj;
  AObj = nullptr;
  if (o) o->Free();
}

/// The popup list of the menu that owns `AItem`, as the icon script names it
/// (no leading ".").
std::string IconListName(TIWZQJQCustomContextMenu* AMenu) {
  return AMenu->GetJQContextMenuOptions()->GetInternalClassName() + ".context-menu-list";
}

}  // namespace

// ===========================================================================
// TIWZQCustomFunc
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQCustomFunc, "IWZQJQContextMenu") { c.Redeclare("Ajax").Default(true); }

// AArgs is the parameter list as plain script text, without parentheses, and goes unchanged into
// the function header.
TIWZQCustomFunc::TIWZQCustomFunc(rtl::TPersistent* AOwner, const std::string& APropName, const std::string& AArgs)
    : TIWZQFunc(AOwner, APropName), FArgs(AArgs) {
  // Has to agree with the default of true declared for Ajax in the class registration.
  SetAjax(true);
}

// Only the function header differs from the base class: it names the parameters held in FArgs.
// Without AFuncDecl the base class decides what is returned.
std::string TIWZQCustomFunc::GetScriptDeclaration(bool AFuncDecl) {
  // With FArgs "key,obj" this gives "function(key,obj){".
  if (AFuncDecl) return rtl::Format("function(%s){", {FArgs});
  return TIWZQFunc::GetScriptDeclaration(AFuncDecl);
}

// Builds the script statement that registers the container's control by its jQuery HTML name. With
// no container there is no name to register, and the result is an empty string.
std::string TIWZQCustomFunc::GetFixedLine() {
  IIWZQJSContainer* c = GetZQJSContainer();
  if (!c) return {};
  return TZQScriptWriter("AddChangedControl(").Str(c->GetJQHTMLName()).Code(");").Take();
}

// The base class fills the parts first and the fixed line is added to that result. The declaration
// passed along comes from this class's GetScriptDeclaration, so it carries the parameters in
// FArgs.
void TIWZQCustomFunc::GetHandlerParts(bool AFuncDecl, TZQHandlerParts& AParts) {
  TIWZQFunc::GetHandlerParts(AFuncDecl, AParts);
  AParts.AddFixed(GetFixedLine(), true, GetScriptDeclaration(AFuncDecl));
}

// ===========================================================================
// Type options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeBase, "IWZQJQContextMenu") {}

// FOwner is a plain back pointer. The item owns its options and frees them, not the other way
// round.
TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase(TIWZQJQContextMenuItem* AOwner) : FOwner(AOwner) {}

TIWZQJQContextMenuItemTypeBase::~TIWZQJQContextMenuItemTypeBase() = default;

rtl::TPersistent* TIWZQJQContextMenuItemTypeBase::GetOwner() const { return FOwner; }


// Works on the published properties, so it takes any options type as its source. Other kinds of
// source go to the base Assign.
void TIWZQJQContextMenuItemTypeBase::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQContextMenuItemTypeBase*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// Options have no container, component or name of their own. This and the next three getters pass
// the question to the item and return null or an empty string when there is none.
IIWZQJSContainer* TIWZQJQContextMenuItemTypeBase::GetZQJSContainer() {
  return FOwner ? FOwner->GetZQJSContainer() : nullptr;
}
rtl::TComponent* TIWZQJQContextMenuItemTypeBase::GetImplComponent() {
  return FOwner ? FOwner->GetImplComponent() : nullptr;
}
std::string TIWZQJQContextMenuItemTypeBase::GetHTMLName() { return FOwner ? FOwner->GetHTMLName() : std::string(); }
std::string TIWZQJQContextMenuItemTypeBase::GetIWCLName() { return FOwner ? FOwner->GetIWCLName() : std::string(); }

// Base part of the JSON for every options type. The derived versions in this code call it first
// and then add their own keys, so a new type should do the same or its events are lost.
ISuperObject TIWZQJQContextMenuItemTypeBase::GetJSon() {
  ISuperObject result(new TSuperObject(stObject));
  ISuperObject events = GetEvents()->GetJSon();
  // The "events" key is left out when no event yields anything, so the client does not receive an
  // empty object.
  if (events && !SOIsEmptyObject(events)) result->AsObject()->PutO("events", events);
  return result;
}

// Chooses the JSON type from the variant's type, so the client receives a real number or boolean
// where one was set. Integer 5 is written as 5, 1.5 as 1.5, and the string "5" stays a string.
// Null, unassigned and empty-string values write no key, while 0 and false are written.
void TIWZQJQContextMenuItemTypeBase::PutVariant(const ISuperObject& AJson, const std::string& AName,
                                                const rtl::Variant& AValue) {
  if (AValue.IsNull() || AValue.IsEmpty()) return;
  // Tested before IsOrdinal, since Delphi-style variants count booleans as ordinal and true would
  // otherwise go out as a number.
  if (AValue.VarType() == rtl::varBoolean) {
    AJson->AsObject()->PutB(AName, AValue.AsBoolean());
  } else if (AValue.IsOrdinal()) {
    AJson->AsObject()->PutI(AName, AValue.AsInt64());
  } else if (AValue.IsFloat()) {
    AJson->AsObject()->PutD(AName, AValue.AsDouble());
  } else {
    std::string text = AValue.AsString();
    if (!text.empty()) AJson->AsObject()->PutS(AName, text);
  }
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeText, "IWZQJQContextMenu") {
  c.Prop("Events", &TIWZQJQContextMenuItemTypeBase::GetEvents, &TIWZQJQContextMenuItemTypeBase::SetEvents);
  c.Prop("Value", &TIWZQJQContextMenuItemTypeText::GetValue, &TIWZQJQContextMenuItemTypeText::SetValue);
}

// The "value" key is missing when FValue is null or an empty string, by the rules of PutVariant.
ISuperObject TIWZQJQContextMenuItemTypeText::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  PutVariant(result, "value", FValue);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeTextarea, "IWZQJQContextMenu") {
  c.Prop("Events", &TIWZQJQContextMenuItemTypeBase::GetEvents, &TIWZQJQContextMenuItemTypeBase::SetEvents);
  c.Prop("Height", &TIWZQJQContextMenuItemTypeTextarea::GetHeight, &TIWZQJQContextMenuItemTypeTextarea::SetHeight)
      .Default(-1);
  c.Prop("Value", &TIWZQJQContextMenuItemTypeTextarea::GetValue, &TIWZQJQContextMenuItemTypeTextarea::SetValue);
}

ISuperObject TIWZQJQContextMenuItemTypeTextarea::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  PutVariant(result, "value", FValue);
  // Zero and negative heights, including the default of -1, mean that no height is sent and the
  // client uses its own.
  if (FHeight > 0) result->AsObject()->PutI("height", FHeight);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeCheckbox, "IWZQJQContextMenu") {
  c.Prop("Events", &TIWZQJQContextMenuItemTypeBase::GetEvents, &TIWZQJQContextMenuItemTypeBase::SetEvents);
  c.Prop("Selected", &TIWZQJQContextMenuItemTypeCheckbox::GetSelected, &TIWZQJQContextMenuItemTypeCheckbox::SetSelected)
      .Default(false);
}

ISuperObject TIWZQJQContextMenuItemTypeCheckbox::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  // An unchecked box is expressed by leaving the key out, not by sending false.
  if (FSelected) result->AsObject()->PutB("selected", true);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeRadio, "IWZQJQContextMenu") {
  c.Prop("Events", &TIWZQJQContextMenuItemTypeBase::GetEvents, &TIWZQJQContextMenuItemTypeBase::SetEvents);
  c.Prop("GroupName", &TIWZQJQContextMenuItemTypeRadio::GetGroupName, &TIWZQJQContextMenuItemTypeRadio::SetGroupName);
  c.Prop("Selected", &TIWZQJQContextMenuItemTypeRadio::GetSelected, &TIWZQJQContextMenuItemTypeRadio::SetSelected)
      .Default(false);
  c.Prop("Value", &TIWZQJQContextMenuItemTypeRadio::GetValue, &TIWZQJQContextMenuItemTypeRadio::SetValue);
}

// Starts with a generated value, so radio items whose Value is left alone still have something to
// tell them apart.
TIWZQJQContextMenuItemTypeRadio::TIWZQJQContextMenuItemTypeRadio(TIWZQJQContextMenuItem* AOwner)
    : TIWZQJQContextMenuItemTypeBase(AOwner), FValue(ZQGenAutoID()) {}

ISuperObject TIWZQJQContextMenuItemTypeRadio::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  // The group name travels under the key "radio", and is left out when it is empty.
  if (!FGroupName.empty()) result->AsObject()->PutS("radio", FGroupName);
  PutVariant(result, "value", FValue);
  if (FSelected) result->AsObject()->PutB("selected", true);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuSelectItem, "IWZQJQContextMenu") {
  c.Prop("Text", &TIWZQJQContextMenuSelectItem::GetText, &TIWZQJQContextMenuSelectItem::SetText);
  c.Prop("Value", &TIWZQJQContextMenuSelectItem::GetValue, &TIWZQJQContextMenuSelectItem::SetValue);
}

// The value becomes the option's key in the JSON object, so a new option gets a generated one
// until the program sets its own.
TIWZQJQContextMenuSelectItem::TIWZQJQContextMenuSelectItem(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection), FValue(ZQGenAutoID()) {}

std::string TIWZQJQContextMenuSelectItem::GetDisplayName() const {
  return FText.empty() ? TZQCollectionItem::GetDisplayName() : FText;
}

// Copies the value along with the text, so the target takes over the source's JSON key too.
void TIWZQJQContextMenuSelectItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQContextMenuSelectItem*>(Source)) {
    FText = src->FText;
    FValue = src->FValue;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuSelectItems, "IWZQJQContextMenu") {}

TIWZQJQContextMenuSelectItems::TIWZQJQContextMenuSelectItems(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQContextMenuSelectItem::StaticClass()), FOwner(AOwner) {}

ISuperObject TIWZQJQContextMenuSelectItems::GetJSon() const {
  // Option texts are data: they go in as escaped JSON strings, never as
  // script text.
  ISuperObject result(new TSuperObject(stObject));
  // The value is the key and the text is the content: value "r" with text "Red" gives {"r":"Red"}.
  // Values must be unique within one list, because two options with the same value fall on the
  // same key.
  for (int i = 0; i < GetCount(); ++i) result->AsObject()->PutS(GetItem(i)->GetValue(), GetItem(i)->GetText());
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeSelect, "IWZQJQContextMenu") {
  c.Prop("Events", &TIWZQJQContextMenuItemTypeBase::GetEvents, &TIWZQJQContextMenuItemTypeBase::SetEvents);
  c.Prop("Options", &TIWZQJQContextMenuItemTypeSelect::GetOptions, &TIWZQJQContextMenuItemTypeSelect::SetOptions);
  c.Prop("SelectedIndex", &TIWZQJQContextMenuItemTypeSelect::GetSelectedIndex,
         &TIWZQJQContextMenuItemTypeSelect::SetSelectedIndex)
      .Default(-1);
}

TIWZQJQContextMenuItemTypeSelect::~TIWZQJQContextMenuItemTypeSelect() = default;

// Created on first access with this object as its owner, so the list stays linked to the item's
// owner chain. It does not return null, and callers rely on that.
TIWZQJQContextMenuSelectItems* TIWZQJQContextMenuItemTypeSelect::GetOptions() {
  if (!FOptions) FOptions = std::make_unique<TIWZQJQContextMenuSelectItems>(this);
  return FOptions.get();
}

// Copies the contents into the existing list. The caller keeps ownership of AValue.
void TIWZQJQContextMenuItemTypeSelect::SetOptions(TIWZQJQContextMenuSelectItems* AValue) {
  GetOptions()->Assign(AValue);
}

// An index past the last option is ignored without an error, so the options must be in place
// before the index is set. With three options, 2 is accepted and 3 leaves the old index. Negative
// values pass and mean that nothing is selected.
void TIWZQJQContextMenuItemTypeSelect::SetSelectedIndex(int AValue) {
  if (AValue == FSelectedIndex) return;
  if (AValue > GetOptions()->GetCount() - 1) return;
  FSelectedIndex = AValue;
}

// The selection is sent as the chosen option's value, which is its key in "options", and not as a
// position. With values "a" and "b", index 1 gives "selected":"b".
ISuperObject TIWZQJQContextMenuItemTypeSelect::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  TIWZQJQContextMenuSelectItems* options = GetOptions();
  result->AsObject()->PutO("options", options->GetJSon());
  // Options deleted after the index was set must not break the page render.
  if (FSelectedIndex >= 0 && FSelectedIndex < options->GetCount())
    result->AsObject()->PutS("selected", options->GetItem(FSelectedIndex)->GetValue());
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeHTML, "IWZQJQContextMenu") {}

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemTypeZQCustom, "IWZQJQContextMenu") {
  c.Prop("Control", &TIWZQJQContextMenuItemTypeZQCustom::GetControl, &TIWZQJQContextMenuItemTypeZQCustom::SetControl);
}

void TIWZQJQContextMenuItemTypeZQCustom::SetControl(vcl::TControl* AValue) {
  // The menu keeps watching a former control: the same control may still
  // be bound elsewhere in the menu, and a stale watch costs nothing.
  FControl = AValue;
  // Asks the control to tell the menu when it is destroyed. FControl is not owned, and
  // ControlDestroyed in the item collection is what clears it, so without this request the pointer
  // could outlive the control.
  if (AValue && GetItem())
    if (TIWZQJQCustomContextMenu* menu = GetItem()->GetContextMenu()) menu->FreeNotification(AValue);
}

ISuperObject TIWZQJQContextMenuItemTypeZQCustom::GetJSon() {
  ISuperObject result = TIWZQJQContextMenuItemTypeBase::GetJSon();
  if (FControl) {
    // The control is referred to by a jQuery id selector, so a control named EDIT1 is sent as
    // "#EDIT1". A control without an HTML name adds no key.
    std::string name = ZQGetCtrlHTMLName(FControl);
    if (!name.empty()) result->AsObject()->PutS("zqcustomId", "#" + name);
  }
  return result;
}

// ===========================================================================
// Icon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuItemIcon, "IWZQJQContextMenu") {
  c.Prop("UIIcon", &TIWZQJQContextMenuItemIcon::GetUIIcon, &TIWZQJQContextMenuItemIcon::SetUIIcon);
  // Asks PictureIfAny and not GetPicture, because GetPicture would create the very picture whose
  // existence is being tested.
  c.Prop("Picture", &TIWZQJQContextMenuItemIcon::GetPicture, &TIWZQJQContextMenuItemIcon::SetPicture)
      .Stored([](TIWZQJQContextMenuItemIcon* o) { return o->PictureIfAny() != nullptr; });
}

TIWZQJQContextMenuItemIcon::TIWZQJQContextMenuItemIcon(TIWZQJQContextMenuItem* AOwner) : FOwner(AOwner) {}

TIWZQJQContextMenuItemIcon::~TIWZQJQContextMenuItemIcon() {
  // These objects are destroyed through Free, so the pointer is first taken out of its holder,
  // which then has nothing left to delete a second time.
  if (TIWZQPictureEx* p = FPicture.release()) p->Free();
}

rtl::TPersistent* TIWZQJQContextMenuItemIcon::GetOwner() const { return FOwner; }

void TIWZQJQContextMenuItemIcon::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQContextMenuItemIcon*>(Source)) {
    // The icon name goes first because SetUIIcon resets an existing picture when the name changes.
    // Copying the picture before it would lose the copy. This path can also add a script to a
    // running Ajax response.
    SetUIIcon(src->FUIIcon);
    if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// Creates the picture on first use and gives it the menu's image list at that moment. Its name
// comes from the item's position at creation: the first item of MENU1 gets "MENU1_0_IMG". Code
// that only wants to know whether a picture exists must look at FPicture or PictureIfAny.
TIWZQPictureEx* TIWZQJQContextMenuItemIcon::GetPicture() {
  if (!FPicture) {
    FPicture.reset(rtl::Create<TIWZQPictureEx>(static_cast<rtl::TPersistent*>(FOwner), FOwner->GetUniqueName() + "_IMG",
                                               false, std::string()));
    if (TIWZQJQCustomContextMenu* menu = FOwner->GetContextMenu()) FPicture->SetImages(menu->GetImages());
  }
  return FPicture.get();
}

void TIWZQJQContextMenuItemIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

// With an image index set, the size comes from the image list, since the picture then shows one of
// the list's images. 16 is the fallback when there is no picture, or an index without a list. The
// height below follows the same rules.
int TIWZQJQContextMenuItemIcon::GetPictureWidth() {
  if (!FPicture) return 16;
  if (FPicture->GetImageIndex() >= 0) return FPicture->GetImages() ? FPicture->GetImages()->GetWidth() : 16;
  return FPicture->GetWidth();
}

int TIWZQJQContextMenuItemIcon::GetPictureHeight() {
  if (!FPicture) return 16;
  if (FPicture->GetImageIndex() >= 0) return FPicture->GetImages() ? FPicture->GetImages()->GetHeight() : 16;
  return FPicture->GetHeight();
}

// Returns the script that puts the picture on the list entry at AIndex, or an empty string when
// there is no menu, no picture or no image source. It reads FPicture directly, so asking for the
// script creates nothing. For index 2 and a 16 by 16 image the call ends in ",true,16,16);".
std::string TIWZQJQContextMenuItemIcon::GetPictureScript(int AIndex) {
  TIWZQJQCustomContextMenu* menu = FOwner->GetContextMenu();
  if (!menu || !FPicture) return {};
  std::string src = FPicture->GetSrc();
  if (src.empty()) return {};
  return rtl::Format("ZQAddCMCustomIcon(%s,%d,%s,true,%d,%d);",
                     {ZQJsEscape(IconListName(menu)), AIndex, ZQJsEscape(src), GetPictureWidth(), GetPictureHeight()});
}

std::string TIWZQJQContextMenuItemIcon::GetJQueryScript(int AIndex) {
  TIWZQJQCustomContextMenu* menu = FOwner->GetContextMenu();
  if (!menu) return {};
  // The picture wins over the icon name. FUIIcon is used only when the picture yields no script,
  // and with neither set the result is empty.
  std::string picture = GetPictureScript(AIndex);
  if (!picture.empty()) return picture;
  if (FUIIcon.empty()) return {};
  return rtl::Format("ZQAddCMCustomIcon(%s,%d,%s);", {ZQJsEscape(IconListName(menu)), AIndex, ZQJsEscape(FUIIcon)});
}

void TIWZQJQContextMenuItemIcon::SetUIIcon(const std::string& AValue) {
  if (AValue != FUIIcon) {
    FUIIcon = AValue;
    // GetJQueryScript prefers the picture, so an old one left in place would hide the new icon
    // name.
    if (FPicture) FPicture->ResetProps();
  }
  TIWZQJQCustomContextMenu* menu = FOwner->GetContextMenu();
  // Outside an Ajax response only the field changes. During one, the browser already has the menu,
  // so the new icon has to be sent as a script.
  if (menu && menu->GetGenerateAjaxResponse(nullptr))
    menu->AddJavaScriptToAjaxResponse(
        rtl::Format("ZQAddCMCustomIcon(%s,%d,%s);",
                    {ZQJsEscape(IconListName(menu)), FOwner->GetIndex(), ZQJsEscape(FUIIcon)}),
        false, true);
}

// ===========================================================================
// Item
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuItem, "IWZQJQContextMenu") {
  // Computed from the item's position, so it is read-only and not stored.
  c.Prop("UniqueName", [](TIWZQJQContextMenuItem* o) { return o->GetUniqueName(); }).Stored(false);
  c.Prop("Type_", &TIWZQJQContextMenuItem::GetType_, &TIWZQJQContextMenuItem::SetType_).Default(jqcmitDefault);
  c.Prop("TypeOptions", &TIWZQJQContextMenuItem::GetTypeOptions, &TIWZQJQContextMenuItem::SetTypeOptions);
  c.Prop("Separator", &TIWZQJQContextMenuItem::GetSeparator, &TIWZQJQContextMenuItem::SetSeparator).Default(false);
  c.Prop("Caption", &TIWZQJQContextMenuItem::GetCaption, &TIWZQJQContextMenuItem::SetCaption);
  c.Prop("ClassName_", &TIWZQJQContextMenuItem::GetClassName_, &TIWZQJQContextMenuItem::SetClassName_);
  c.Prop("Icon", &TIWZQJQContextMenuItem::GetIcon, &TIWZQJQContextMenuItem::SetIcon);
  c.Prop("AccessKey", &TIWZQJQContextMenuItem::GetAccessKey, &TIWZQJQContextMenuItem::SetAccessKey);
  c.Prop("OnCallback", &TIWZQJQContextMenuItem::GetOnCallback, &TIWZQJQContextMenuItem::SetOnCallback);
  // Stored only when there are sub-items. SubItemsIfAny keeps this test from creating an empty
  // collection on each item it is asked about.
  c.Prop("SubItems", &TIWZQJQContextMenuItem::GetSubItems, &TIWZQJQContextMenuItem::SetSubItems)
      .Stored([](TIWZQJQContextMenuItem* o) { return o->SubItemsIfAny() && o->SubItemsIfAny()->GetCount() > 0; });
  c.Prop("Disabled", &TIWZQJQContextMenuItem::GetDisabled, &TIWZQJQContextMenuItem::SetDisabled).Default(false);
  c.Prop("CustomIcon", &TIWZQJQContextMenuItem::GetCustomIcon, &TIWZQJQContextMenuItem::SetCustomIcon);
  c.Prop("Visible", &TIWZQJQContextMenuItem::GetVisible, &TIWZQJQContextMenuItem::SetVisible).Default(true);
  c.Prop("Action", &TIWZQJQContextMenuItem::GetAction, &TIWZQJQContextMenuItem::SetAction);
}

TIWZQJQContextMenuItem::TIWZQJQContextMenuItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {
  // FTypeOptions is set from here until the destructor, and other methods use it without a null
  // test. SetType keeps this up by putting in a new object whenever it frees the old one.
  FTypeOptions = rtl::Create<TIWZQJQContextMenuItemTypeBase>(this);
}

// The parts point back to this item, so they are released here while the item is still whole.
// Those held as Free-style objects are released from their holders first, as in the icon's
// destructor.
TIWZQJQContextMenuItem::~TIWZQJQContextMenuItem() {
  FreeObj(FTypeOptions);
  if (TIWZQCustomFunc* f = FOnCallback.release()) f->Free();
  FSubItems.reset();
  if (TIWZQActionLink* l = FActionLink.release()) l->Free();
  FCustomIcon.reset();
}

void TIWZQJQContextMenuItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQContextMenuItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQContextMenuItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

TIWZQJQContextMenuItems* TIWZQJQContextMenuItem::GetItems() const {
  return dynamic_cast<TIWZQJQContextMenuItems*>(GetCollection());
}

TIWZQJQCustomContextMenu* TIWZQJQContextMenuItem::GetContextMenu() const {
  TIWZQJQContextMenuItems* items = GetItems();
  return items ? items->GetContextMenu() : nullptr;
}

// Builds a path of zero-based positions: the third item of MENU1 is "MENU1_2" and its first
// sub-item is "MENU1_2_0". The name is computed on each call and changes when items are inserted,
// deleted or moved, so it should not be kept across such changes. Without a menu the prefix is
// empty.
std::string TIWZQJQContextMenuItem::GetUniqueName() {
  std::string prefix;
  TIWZQJQContextMenuItems* items = GetItems();
  if (TIWZQJQContextMenuItem* parent = items ? items->GetParentItem() : nullptr)
    prefix = parent->GetUniqueName();
  else if (TIWZQJQCustomContextMenu* menu = GetContextMenu())
    prefix = menu->GetHTMLName();
  return prefix + "_" + std::to_string(GetIndex());
}

// Writes "disabled" in all cases, and other keys only when they carry something. Sub-items are
// rendered by the same method through their collection, so the depth of the tree is not limited
// here.
ISuperObject TIWZQJQContextMenuItem::GetJson() {
  ISuperObject result(new TSuperObject(stObject));
  TSuperTableString* o = result->AsObject();
  o->PutB("disabled", FDisabled);
  if (!FCaption.empty()) o->PutS("name", FCaption);
  if (!FClassName.empty()) o->PutS("className", FClassName + (FVisible ? "" : " ui-helper-hidden"));
  if (!FIcon.empty()) o->PutS("icon", FIcon);
  if (FType != jqcmitDefault) o->PutS("type", kTypeStr[FType]);
  if (!FAccessKey.empty()) o->PutS("accesskey", FAccessKey);
  // The callback goes in as script text. PutS would turn it into a quoted string that the browser
  // could not call.
  if (TIWZQCustomFunc* f = GetOnCallback(); f->GetHasScript())
    o->PutO("callback", ISuperObject(new TSuperObject(f->GetScriptToExecute(), true)));
  if (TIWZQJQContextMenuItems* sub = GetSubItems(); sub->GetCount() > 0) o->PutO("items", sub->GetJson());
  // The type's keys, such as "value" or "options", join the item's own object and are not nested
  // under a key of their own. Plain items skip this step.
  if (FType != jqcmitDefault) result->Merge(FTypeOptions->GetJSon(), false);
  return result;
}

// Builds the options object that fits the new type and installs it if its class differs from the
// current one. Values held by the replaced object are lost, and pointers to it obtained earlier
// become invalid. Setting the same type again changes nothing.
void TIWZQJQContextMenuItem::SetType(TIWZQJQContextMenuItemType AValue) {
  if (AValue == FType) return;
  TIWZQJQContextMenuItemTypeBase* fresh = nullptr;
  switch (AValue) {
    case jqcmitText:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeText>(this);
      break;
    case jqcmitTextarea:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeTextarea>(this);
      break;
    case jqcmitCheckbox:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeCheckbox>(this);
      break;
    case jqcmitRadio:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeRadio>(this);
      break;
    case jqcmitSelect:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeSelect>(this);
      break;
    case jqcmitHTML:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeHTML>(this);
      break;
    case jqcmitZQCustom:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeZQCustom>(this);
      break;
    default:
      fresh = rtl::Create<TIWZQJQContextMenuItemTypeBase>(this);
      break;
  }
  // When the current object already has the right class it is kept together with its values, and
  // the new one is dropped.
  if (fresh->ClassType() != FTypeOptions->ClassType()) {
    FreeObj(FTypeOptions);
    FTypeOptions = fresh;
  } else {
    fresh->Free();
  }
  FType = AValue;
}

// Copies into the present options object, whose class was fixed by SetType, so the type must be
// chosen first.
void TIWZQJQContextMenuItem::SetTypeOptions(TIWZQJQContextMenuItemTypeBase* AValue) { FTypeOptions->Assign(AValue); }

// This and the typed getters below view FTypeOptions as one concrete class. Check the item's type
// before calling one, as ControlDestroyed does.
TIWZQJQContextMenuItemTypeText* TIWZQJQContextMenuItem::TypeTextOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeText>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeRadio* TIWZQJQContextMenuItem::TypeRadioOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeRadio>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeCheckbox* TIWZQJQContextMenuItem::TypeCheckboxOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeCheckbox>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeSelect* TIWZQJQContextMenuItem::TypeSelectOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeSelect>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeTextarea* TIWZQJQContextMenuItem::TypeTextareaOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeTextarea>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeHTML* TIWZQJQContextMenuItem::TypeHTMLOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeHTML>(FTypeOptions);
}
TIWZQJQContextMenuItemTypeZQCustom* TIWZQJQContextMenuItem::TypeZQCustomOptions() const {
  return rtl::As<TIWZQJQContextMenuItemTypeZQCustom>(FTypeOptions);
}

// Created on first access, so it does not return null and GetJson can query it directly. The
// handler's script takes two parameters, which makes its header "function(key,obj){".
TIWZQCustomFunc* TIWZQJQContextMenuItem::GetOnCallback() {
  if (!FOnCallback)
    FOnCallback.reset(rtl::Create<TIWZQCustomFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnCallback"),
                                                   std::string("key,obj")));
  return FOnCallback.get();
}

void TIWZQJQContextMenuItem::SetOnCallback(TIWZQCustomFunc* AValue) { GetOnCallback()->Assign(AValue); }

TIWZQJQContextMenuItems* TIWZQJQContextMenuItem::GetSubItems() {
  // This item becomes the collection's owner, which is what lets GetParentItem and GetUniqueName
  // recognise a nested level.
  if (!FSubItems) FSubItems = std::make_unique<TIWZQJQContextMenuItems>(this, "SubItems");
  return FSubItems.get();
}

void TIWZQJQContextMenuItem::SetSubItems(TIWZQJQContextMenuItems* AValue) { GetSubItems()->Assign(AValue); }

TIWZQJQContextMenuItemIcon* TIWZQJQContextMenuItem::GetCustomIcon() {
  if (!FCustomIcon) FCustomIcon = std::make_unique<TIWZQJQContextMenuItemIcon>(this);
  return FCustomIcon.get();
}

void TIWZQJQContextMenuItem::SetCustomIcon(TIWZQJQContextMenuItemIcon* AValue) { GetCustomIcon()->Assign(AValue); }

// The field is always updated, but the script is added only during an Ajax response. Hiding the
// item at index 2 adds the class ui-helper-hidden to the entry matched by "li:eq(2)", which counts
// from zero, and showing it removes that class.
void TIWZQJQContextMenuItem::SetVisible(bool AValue) {
  FVisible = AValue;
  TIWZQJQCustomContextMenu* menu = GetContextMenu();
  if (!menu || !menu->GetGenerateAjaxResponse(nullptr)) return;
  // Unlike IconListName, this needs the leading "." because it is used as a complete jQuery
  // selector.
  std::string list = "." + menu->GetJQContextMenuOptions()->GetInternalClassName() + ".context-menu-list";
  menu->AddJavaScriptToResponse(
      rtl::Format("%s(%s).find(\"li:eq(%d)\").%s(\"ui-helper-hidden\");",
                  {ZQJQuery, ZQJsEscape(list), GetIndex(), std::string(AValue ? "removeClass" : "addClass")}),
      false, true);
}

vcl::TBasicAction* TIWZQJQContextMenuItem::GetAction() const {
  return FActionLink ? FActionLink->GetAction() : nullptr;
}

// One action link is reused when the action changes. Passing null frees the link but leaves the
// caption, state and icon already copied from the action.
void TIWZQJQContextMenuItem::SetAction(vcl::TBasicAction* AValue) {
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQJQContextMenuItem::DoActionChange);
    // Copies the action's properties right away. While the action is still loading, CheckDefaults
    // is true, so a caption already set on the item is kept.
    ActionChange(AValue, AValue->IsLoading());
  } else if (TIWZQActionLink* l = FActionLink.release()) {
    l->Free();
  }
  Changed(false);
}

// Ignores notifications from anything but the action linked now.
void TIWZQJQContextMenuItem::DoActionChange(rtl::TObject* Sender) {
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

// Gives the linked action its chance to refresh its state. Without a link nothing happens.
void TIWZQJQContextMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// Copies the action's properties to the item. With CheckDefaults false, as after a change of the
// action, its values replace the item's own. With true, values already given to the item have a
// say: caption "Copy" stays even if the action says "Duplicate", while an empty caption is filled.
void TIWZQJQContextMenuItem::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  TIWZQJQCustomContextMenu* menu = GetContextMenu();
  // Nothing is copied while the menu is loading, since the item's own values may not have been
  // read yet.
  if (menu && menu->IsLoading()) return;
  // Only TCustomAction offers the properties read below, so any other sender, or null, ends here.
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  if (!action) return;
  if (!CheckDefaults || FCaption.empty()) FCaption = action->GetCaption();
  if (!CheckDefaults || !FVisible) SetVisible(action->GetVisible());
  if (!CheckDefaults || FDisabled) FDisabled = !action->GetEnabled();
  TakeActionClick(action, CheckDefaults);
  TIWZQPictureEx* picture = GetCustomIcon()->GetPicture();
  // An image index has a meaning only together with its list, so the action's list is handed to
  // the menu before the index is set. With CheckDefaults, a menu that has images or an item that
  // has a picture keeps them.
  if (menu && (!CheckDefaults || (!menu->GetImages() && picture->GetEmpty()))) menu->SetImages(action->GetImages());
  if (!CheckDefaults || (picture->GetImageIndex() < 0 && picture->GetEmpty()))
    picture->SetImageIndex(action->GetImageIndex());
}

int TIWZQJQContextMenuItem::GetControlImageIndex() { return GetCustomIcon()->GetPicture()->GetImageIndex(); }

void TIWZQJQContextMenuItem::SetControlImageIndex(int AValue) {
  TIWZQPictureEx* picture = GetCustomIcon()->GetPicture();
  if (picture->GetImageIndex() == AValue) return;
  picture->SetImageIndex(AValue);
  TIWZQJQCustomContextMenu* menu = GetContextMenu();
  if (!menu) return;
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  menu->SetImages(AValue < 0 || !action ? nullptr : action->GetImages());
}

// Returns true when ASender is this item's own picture, which ends the search through the tree.
// The comparison is by identity and creates neither icon nor picture.
bool TIWZQJQContextMenuItem::AjaxPictureChanged(rtl::TObject* ASender) {
  if (!FCustomIcon || !FCustomIcon->PictureIfAny() || FCustomIcon->PictureIfAny() != ASender) return false;
  if (TIWZQJQCustomContextMenu* menu = GetContextMenu())
    menu->AddJavaScriptToAjaxResponse(FCustomIcon->GetPictureScript(GetIndex()), false, true);
  return true;
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuItems, "IWZQJQContextMenu") {}

// AOwner is a menu for the top level and an item for sub-items. GetParentItem and GetContextMenu
// tell the two apart by type, so no separate flag is kept.
TIWZQJQContextMenuItems::TIWZQJQContextMenuItems(rtl::TPersistent* AOwner, const std::string& APropName)
    : TZQCollection(TIWZQJQContextMenuItem::StaticClass()), FOwner(AOwner), FPropName(APropName) {}

// Climbs from owner to owner until it meets a menu, so it works at any depth. A collection not
// attached to a menu gives null, which callers have to expect.
TIWZQJQCustomContextMenu* TIWZQJQContextMenuItems::GetContextMenu() const {
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* m = dynamic_cast<TIWZQJQCustomContextMenu*>(o)) return m;
  return nullptr;
}

// Null at the top level, which is the sign for GetUniqueName to use the menu's name as the prefix.
TIWZQJQContextMenuItem* TIWZQJQContextMenuItems::GetParentItem() const {
  return dynamic_cast<TIWZQJQContextMenuItem*>(FOwner);
}

// Searches this level only and does not descend into sub-items. It returns null when no name
// matches.
TIWZQJQContextMenuItem* TIWZQJQContextMenuItems::GetItemByUniqueName(const std::string& AUniqueName) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(static_cast<std::int16_t>(i))->GetUniqueName() == AUniqueName)
      return GetItem(static_cast<std::int16_t>(i));
  return nullptr;
}

// Appends one entry per item, so the entries stand in collection order, with the unique name as
// the key. An ordinary item followed by a separator in MENU1 gives
// {"MENU1_0":{...},"MENU1_1":"------"}, apart from line breaks.
ISuperObject TIWZQJQContextMenuItems::GetJson() {
  std::string br = TIWZQJScript::LineBreak();
  std::string text = "{" + br;
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQContextMenuItem* item = GetItem(static_cast<std::int16_t>(i));
    text += ZQJsEscape(item->GetUniqueName()) + ":";
    // A separator is a plain string in place of an object, so its other properties are not
    // rendered.
    text += item->GetSeparator() ? std::string("\"------\"") : item->GetJson()->AsJSon(false, true, true);
    text += br;
    // The comma goes between entries only. The last entry gets none, and an empty collection
    // yields just the braces.
    if (i < GetCount() - 1) text += "," + br;
  }
  text += "}";
  return ISuperObject(new TSuperObject(text, true));
}

// Applies each linked action again with CheckDefaults true, so captions set on the items survive.
// It covers all levels, but has no effect while the menu is loading, because ActionChange then
// returns at once.
void TIWZQJQContextMenuItems::UpdateActions() {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQContextMenuItem* item = GetItem(static_cast<std::int16_t>(i));
    if (vcl::TBasicAction* a = item->GetAction()) item->ActionChange(a, true);
    if (TIWZQJQContextMenuItems* sub = item->SubItemsIfAny()) sub->UpdateActions();
  }
}

// Clears each reference to a component that is going away. It does not stop at the first match,
// since several items at different levels may be bound to the same control.
void TIWZQJQContextMenuItems::ControlDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQContextMenuItem* item = GetItem(static_cast<std::int16_t>(i));
    // The type is checked first because the typed getter below is meant for this options class
    // only.
    if (item->GetType_() == jqcmitZQCustom) {
      auto* z = item->TypeZQCustomOptions();
      // Compares addresses only and calls nothing on the control, which may already be partly
      // destroyed.
      if (z->GetControl() && static_cast<rtl::TComponent*>(z->GetControl()) == AComponent) z->SetControl(nullptr);
    }
    if (TIWZQJQContextMenuItems* sub = item->SubItemsIfAny()) sub->ControlDestroyed(AComponent);
  }
}

// Searches depth first and stops at the first item that recognises the picture as its own. False
// means that the sender belongs to no item in this tree.
bool TIWZQJQContextMenuItems::AjaxPictureChanged(rtl::TObject* ASender) {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQContextMenuItem* item = GetItem(static_cast<std::int16_t>(i));
    if (item->AjaxPictureChanged(ASender)) return true;
    if (TIWZQJQContextMenuItems* sub = item->SubItemsIfAny(); sub && sub->AjaxPictureChanged(ASender)) return true;
  }
  return false;
}

// The menu itself serves as script container and component for the whole tree, so a detached
// collection returns null here and empty names below.
IIWZQJSContainer* TIWZQJQContextMenuItems::GetZQJSContainer() { return GetContextMenu(); }
rtl::TComponent* TIWZQJQContextMenuItems::GetImplComponent() { return GetContextMenu(); }
std::string TIWZQJQContextMenuItems::GetHTMLName() {
  TIWZQJQCustomContextMenu* m = GetContextMenu();
  return m ? m->GetHTMLName() : std::string();
}
std::string TIWZQJQContextMenuItems::GetIWCLName() {
  TIWZQJQCustomContextMenu* m = GetContextMenu();
  return m ? m->GetIWCLName() : std::string();
}

}  // namespace zq
