/*
 * Renders two drop-down lists: a plain one that can move a slider, and one drawn by the jQuery UI
 * selectmenu plug-in from a select element. For the second, items and groups live on the server;
 * GetHtmlTag writes them out and records their order, which translates between item indexes and
 * browser positions. Setters such as SetSelectedIndex mark a change, and WriteWidgetScript later
 * writes the marked values. Many options methods come in pairs: one builds a statement's text, its
 * partner sends it. A chosen position comes back through a hidden input to SetValue, which selects
 * the item and updates a linked field.
 */
#include "components/inputs/IWZQJQComboBox.h"

#include "components/inputs/IWZQJQSlider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCustomComboBox, "IWZQJQComboBox") {}

RTL_DEFINE_CLASS(TIWZQJQComboBox, "IWZQJQComboBox") {
  using T = TIWZQJQComboBox;
  c.Prop("JQSlider", &T::GetJQSlider, &T::SetJQSlider);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("Css", [](T* b) { return b->GetCss(); }, [](T* b, std::string v) { b->SetCss(v); });
  // Saved just when it differs from the class the constructor sets, so an untouched control
  // streams no Css.
  c.Redeclare("Css").Stored([](T* b) { return b->GetCss() != IWZQJQControlCss; });
}

TIWZQJQCustomComboBox::TIWZQJQCustomComboBox(rtl::TComponent* AOwner) : iw::TIWComboBox(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetCss(IWZQJQControlCss);
  GetStyleRenderOptions()->SetRenderBorder(false);
}

TIWZQJQCustomSlider* TIWZQJQCustomComboBox::GetJQSlider() const {
  // Null when no slider is linked and also when the linked component is of another class, so
  // callers test the result.
  return dynamic_cast<TIWZQJQCustomSlider*>(FJQSlider.Get());
}

void TIWZQJQCustomComboBox::SetJQSlider(TIWZQJQCustomSlider* AValue) { FJQSlider.Set(AValue); }

iw::TIWHTMLTagPtr TIWZQJQCustomComboBox::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWComboBox::RenderHTML(AContext);
  if (!tag) return tag;
  if (FHotKey != 0) tag->AddStringParam("accesskey", std::string(1, FHotKey));
  TIWZQJQCustomSlider* slider = GetJQSlider();
  // The handler needs a page context to be registered in. It passes the list's selectedIndex to
  // the slider as its value, so choosing the third entry moves the slider to 2.
  if (slider && AContext.GetPageContext())
    AContext.GetPageContext()->AddToOnReady(TZQScriptWriter(ZQJQuery)
                                                .Code("(")
                                                .Str("#" + get_HTMLName())
                                                .Code(").change(function() {")
                                                .Code(ZQJQuery)
                                                .Code("(")
                                                .Str("#" + slider->GetJQHTMLName())
                                                .Code(" ).slider(\"value\", this.selectedIndex);});")
                                                .Take());
  return tag;
}

// ===========================================================================
// Select menu Ex
// ===========================================================================

std::string IWZQJQSelectMenuJSFile() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.ui.selectmenu.js" : "jquery_ui/plugins/jquery.ui.selectmenu.min.js";
}

std::string IWZQJQSelectMenuCSSFile() {
  return ZQJavascriptDebug() ? "selectmenu/jquery.ui.selectmenu.css" : "selectmenu/jquery.ui.selectmenu.min.css";
}

namespace {

/// `<option value="...">text</option>` with its text and value escaped, for
/// the browser-side actions.
std::string OptionMarkup(const std::string& AText, const std::string& AValue, bool ADisabled) {
  // HTML escaping keeps a quote in the value from ending the attribute. Callers then pass the
  // markup through TZQValue::Str, the separate step that makes it a script string literal.
  std::string s = "<option value=\"";
  rtl::AppendHTMLEscaped(s, AValue);
  s += "\"";
  if (ADisabled) s += " disabled=\"disabled\"";
  s += ">";
  rtl::AppendHTMLEscaped(s, AText);
  return s + "</option>";
}

/// The elements of `ASelector` whose DOM property `AProperty` equals the text:
/// found by value, never by a selector made of the text.
std::string FindByProperty(const std::string& ASelector, const char* AProperty, const std::string& AText) {
  // For the property "value" and the text "x" the result is the selector followed by
  // .filter(function(){return this.value==="x";}). The comparison is exact in case, and when
  // several elements match, the whole set is returned.
  return TZQScriptWriter(ASelector)
      .Code(".filter(function(){return this.")
      .Code(AProperty)
      .Code("===")
      .Str(AText)
      .Code(";})")
      .Take();
}

}  // namespace

// ===========================================================================
// TIWZQJQComboBoxExIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQComboBoxExIcon, "IWZQJQComboBox") {
  using T = TIWZQJQComboBoxExIcon;
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(std::string());
  // Asks PictureIfAny, since GetPicture would create a picture merely to find out whether one has
  // to be saved.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* i) { return i->PictureIfAny() != nullptr; });
  c.Prop("Find", [](T* i) { return i->GetFind(); }).Stored(false);
}

TIWZQJQComboBoxExIcon::TIWZQJQComboBoxExIcon(TIWZQJQComboBoxExItem* AOwner) : FOwner(AOwner) {}

TIWZQJQComboBoxExIcon::~TIWZQJQComboBoxExIcon() { FPicture.reset(); }

rtl::TPersistent* TIWZQJQComboBoxExIcon::GetOwner() const { return FOwner; }

void TIWZQJQComboBoxExIcon::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQComboBoxExIcon*>(Source)) {
    // Writes the field directly, not through SetIcon, so copying the icon name sends no script. A
    // picture is created here just when the source has one.
    FIcon = src->FIcon;
    if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

void TIWZQJQComboBoxExIcon::SetIcon(const std::string& AValue) {
  TIWZQJQCustomComboBoxEx* menu = FOwner ? FOwner->GetComboBoxEx() : nullptr;
  // The design-time refresh depends on a real change, but the script below is sent during a
  // callback even for an equal value.
  if (AValue != FIcon) {
    FIcon = AValue;
    if (menu) menu->DesignTimeRefresh();
  }
  if (menu && menu->GetGenerateAjaxResponse(nullptr)) {
    ISuperObject icons(new TSuperObject(stArray));
    // An icon with neither a name nor a picture leaves the array empty, and the option is then set
    // to an empty list.
    if (HasIcon()) icons->AsArray()->Add(GetJSon());
    menu->AddJavaScriptToAjaxResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                                        ops.At(TZQPart::Id(menu->GetJQHTMLName()))
                                            .Call("selectmenu", "option",
                                                  {TZQValue::Str("icons"),
                                                   TZQValue::Code(icons->AsJSon(menu->JSonIdent(), true, false))});
                                      }),
                                      false, true);
  }
}

TIWZQPictureEx* TIWZQJQComboBoxExIcon::GetPicture() {
  if (!FPicture) {
    // Created on first use and named after the item's index at that moment: the third item of a
    // control whose HTML name is MENU gives "MENU_JQ_2_IMG". The menu's image list is handed over
    // here because SetImages reaches only pictures that already exist.
    FPicture = std::make_unique<TIWZQPictureEx>(this, (FOwner ? FOwner->GetUniqueName() : std::string()) + "_IMG");
    if (TIWZQJQCustomComboBoxEx* menu = FOwner ? FOwner->GetComboBoxEx() : nullptr)
      FPicture->SetImages(menu->GetImages());
  }
  return FPicture.get();
}

void TIWZQJQComboBoxExIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

// A class selector for the entry: AddOptionTag writes the same unique name as the option's class.
std::string TIWZQJQComboBoxExIcon::GetFind() const { return "." + (FOwner ? FOwner->GetUniqueName() : std::string()); }

// Reads the field, not GetPicture, so that asking for the source creates nothing.
std::string TIWZQJQComboBoxExIcon::PictureSrc() { return FPicture ? FPicture->GetSrc() : std::string(); }

bool TIWZQJQComboBoxExIcon::HasIcon() { return !FIcon.empty() || !PictureSrc().empty(); }

ISuperObject TIWZQJQComboBoxExIcon::GetJSon() {
  // An icon that has just a picture yields "find" alone; its image comes from the style rule that
  // AddOptionTag or AjaxPictureChanged writes.
  ISuperObject o(new TSuperObject(stObject));
  o->AsObject()->PutO("find", ISuperObject(new TSuperObject(GetFind())));
  if (!FIcon.empty()) o->AsObject()->PutO("icon", ISuperObject(new TSuperObject(FIcon)));
  return o;
}

void TIWZQJQComboBoxExIcon::ResetProps() {
  FIcon.clear();
  if (FPicture) FPicture->ResetProps();
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQComboBoxExItem, "IWZQJQComboBox") {
  using T = TIWZQJQComboBoxExItem;
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  // Index -1 belongs to no group: such an item is listed while the menu has no groups and left out
  // as soon as it has one.
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored([](T* i) { return i->IconIfAny() != nullptr; });
  c.Prop("DataAttributes", &T::GetDataAttributes, &T::SetDataAttributes)
      .Stored([](T* i) { return i->DataAttributesIfAny() && i->DataAttributesIfAny()->GetCount() > 0; });
}

TIWZQJQComboBoxExItem::~TIWZQJQComboBoxExItem() {
  FIcon.reset();
  FDataAttributes.reset();
}

TIWZQJQCustomComboBoxEx* TIWZQJQComboBoxExItem::GetComboBoxEx() const {
  auto* items = dynamic_cast<TIWZQJQComboBoxExItems*>(GetCollection());
  return items ? items->GetComboBoxEx() : nullptr;
}

std::string TIWZQJQComboBoxExItem::GetUniqueName() const {
  TIWZQJQCustomComboBoxEx* menu = GetComboBoxEx();
  // Built from the current index, so it changes when the item's index does. The option's class,
  // the icon's selector and the style rules share this name and must agree for an icon to appear
  // on its entry.
  return (menu ? menu->GetJQHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

TIWZQJQComboBoxExIcon* TIWZQJQComboBoxExItem::GetIcon() {
  if (!FIcon) FIcon = std::make_unique<TIWZQJQComboBoxExIcon>(this);
  return FIcon.get();
}

rtl::TStrings* TIWZQJQComboBoxExItem::GetDataAttributes() {
  if (!FDataAttributes) FDataAttributes = std::make_unique<rtl::TStringList>();
  return FDataAttributes.get();
}

RTL_DEFINE_CLASS(TIWZQJQComboBoxExItems, "IWZQJQComboBox") {}

TIWZQJQComboBoxExItems::TIWZQJQComboBoxExItems(TIWZQJQCustomComboBoxEx* AOwner)
    : TZQIndexedCollection(TIWZQJQComboBoxExItem::StaticClass(), 1), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQComboBoxExItems::GetOwner() const { return FOwner; }

TIWZQJQComboBoxExItem* TIWZQJQComboBoxExItems::AddOption(const std::string& ACaption, const std::string& AValue,
                                                         bool ADisabled) {
  TIWZQJQComboBoxExItem* item = Add();
  item->SetCaption(ACaption);
  item->SetValue(AValue);
  item->SetDisabled(ADisabled);
  return item;
}

TIWZQJQComboBoxExItem* TIWZQJQComboBoxExItems::GetItemByValue(const std::string& AValue) {
  return static_cast<TIWZQJQComboBoxExItem*>(GetOrderedItem(0, rtl::Variant(AValue)));
}

// ===========================================================================
// Groups
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQComboBoxExGroup, "IWZQJQComboBox") {
  using T = TIWZQJQComboBoxExGroup;
  c.Prop("Label_", &T::GetLabel_, &T::SetLabel_).Default(std::string());
  c.Prop("Name", &T::GetName, &T::SetName);
}

RTL_DEFINE_CLASS(TIWZQJQComboBoxExGroups, "IWZQJQComboBox") {}

TIWZQJQComboBoxExGroups::TIWZQJQComboBoxExGroups(TIWZQJQCustomComboBoxEx* AOwner)
    : TZQChoiceGroups(TIWZQJQComboBoxExGroup::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQComboBoxExGroups::GetOwner() const { return FOwner; }

RTL_DEFINE_CLASS(TIWZQJQEventsEx, "IWZQJQComboBox") {}

std::string TIWZQJQEventsEx::GetJQElementID() {
  auto* menu = OwnerOf<TIWZQJQCustomComboBoxEx>();
  // Events are bound to the button the plug-in shows in place of the select. Without an owning
  // menu the inherited id is used.
  return menu ? TZQPart::Id(menu->GetJQHTMLName() + "-button").Code() : TIWZQJQEvents::GetJQElementID();
}

// ===========================================================================
// TIWZQJQComboBoxExOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQComboBoxExOptions, "IWZQJQComboBox") { ZQ_OPTION_PUBLISH(c, ZQ_COMBO_BOX_EX_OPTIONS); }

void TIWZQJQComboBoxExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_COMBO_BOX_EX_OPTIONS);
}

TIWZQJQCustomComboBoxEx* TIWZQJQComboBoxExOptions::GetComboBoxEx() const {
  // Callers use the result without a null test, so these methods need options that belong to a
  // menu. GetJSon asks OwnerOf instead and copes with having no owner.
  return RequireOwner<TIWZQJQCustomComboBoxEx>();
}

namespace {

/// Stores the chosen position in the menu's hidden input and marks it.
std::string StorePositionScript(TIWZQJQComboBoxExOptions* AOptions) {
  // The script's object.index is the entry's position in the browser list, not the item's index;
  // SetValue translates it when the input is posted. For a control named MENU the input is
  // MENU_JQ_INDEX.
  const std::string input = AOptions->GetComboBoxEx()->HiddenInputName();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.StoreInput(TZQPart::Select("input[name=" + input + "]"), input, TZQValue::Code("object.index"));
  });
}

}  // namespace

std::string TIWZQJQComboBoxExOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return StorePositionScript(static_cast<TIWZQJQComboBoxExOptions*>(AOptions));
}

std::string TIWZQJQComboBoxExOptions::SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQComboBoxExOptions*>(AOptions);
  // Stores the position on select just when there is a user handler, which then finds the input
  // filled; otherwise the change script does the storing.
  return o->GetOnSelect()->GetHasUserScript() ? StorePositionScript(o) : std::string();
}

ISuperObject TIWZQJQComboBoxExOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  auto* menu = OwnerOf<TIWZQJQCustomComboBoxEx>();
  if (!json || !json->AsObject() || !menu) return json;
  ISuperObject icons(new TSuperObject(stArray));
  TIWZQJQComboBoxExItems* items = menu->GetItems();
  // Collects from existing icons alone, so building the JSON creates none. The array is rebuilt
  // from the items at each call and replaces an "icons" entry already there; without icons it is
  // empty.
  for (int i = 0; i < items->GetCount(); ++i)
    if (TIWZQJQComboBoxExIcon* icon = items->GetItem(i)->IconIfAny(); icon && icon->HasIcon())
      icons->AsArray()->Add(icon->GetJSon());
  json->AsObject()->PutO("icons", icons);
  return json;
}

std::string TIWZQJQComboBoxExOptions::jsStatement(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  return jsCall(AMethod, AArgs) + ";";
}

std::string TIWZQJQComboBoxExOptions::jsChangeItems(const std::function<void(TZQWidgetOps&)>& AChange) {
  // The change to the select comes first and the plug-in call last, so the plug-in works on the
  // entries as changed. The other way round its list would still show the old ones.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    AChange(ops);
    ops.At(TZQPart::Expr(GetWidgetElement())).Method("selectmenu");
  });
}

TZQPart TIWZQJQComboBoxExOptions::Entries(const char* AKind, const char* AProperty, const std::string& AText) {
  return TZQPart::Expr(FindByProperty(TZQPart::Expr(GetWidgetElement()).Find(AKind).Code(), AProperty, AText));
}

std::string TIWZQJQComboBoxExOptions::jsOpen() { return jsStatement("open"); }
void TIWZQJQComboBoxExOptions::Open() { ZQSendStatements(this, jsOpen()); }
std::string TIWZQJQComboBoxExOptions::jsClose() { return jsStatement("close"); }
void TIWZQJQComboBoxExOptions::Close() { ZQSendStatements(this, jsClose()); }

std::string TIWZQJQComboBoxExOptions::jsSetStatus(bool AEnable) { return jsStatement(AEnable ? "enable" : "disable"); }
void TIWZQJQComboBoxExOptions::SetStatus(bool AEnable) { ZQSendStatements(this, jsSetStatus(AEnable)); }

std::string TIWZQJQComboBoxExOptions::jsSetOptionStatus(bool AEnable, int AIndex) {
  // The plug-in counts entries in browser order, so the index is translated. If the menu was
  // rendered in the order 1, 0, 2, disabling item 0 addresses entry 1.
  return jsStatement(AEnable ? "enable" : "disable", {TZQValue::Int(GetComboBoxEx()->PositionOfItem(AIndex))});
}
void TIWZQJQComboBoxExOptions::SetOptionStatus(bool AEnable, int AIndex) {
  ZQSendStatements(this, jsSetOptionStatus(AEnable, AIndex));
}

std::string TIWZQJQComboBoxExOptions::jsSetGroupStatus(bool AEnable, int AGroupIndex) {
  // Groups are rendered in the order of their collection, so the index needs no translation. The
  // extra "optgroup" argument tells it from an entry position.
  return jsStatement(AEnable ? "enable" : "disable", {TZQValue::Int(AGroupIndex), TZQValue::Str("optgroup")});
}
void TIWZQJQComboBoxExOptions::SetGroupStatus(bool AEnable, int AGroupIndex) {
  ZQSendStatements(this, jsSetGroupStatus(AEnable, AGroupIndex));
}
void TIWZQJQComboBoxExOptions::SetGroupStatus(bool AEnable, const std::string& AGroupName) {
  // An unknown name gives -1 and nothing is sent.
  const int index = GetComboBoxEx()->GetGroups()->GetIndexByName(AGroupName);
  if (index >= 0) SetGroupStatus(AEnable, index);
}

std::string TIWZQJQComboBoxExOptions::jsSetSelIndex(int AIndex) {
  // Index -1, no selection, stays -1 in the translation, before and after a render.
  return jsStatement("index", {TZQValue::Int(GetComboBoxEx()->PositionOfItem(AIndex))});
}
void TIWZQJQComboBoxExOptions::SetSelIndex(int AIndex) { ZQSendStatements(this, jsSetSelIndex(AIndex)); }

std::string TIWZQJQComboBoxExOptions::jsSetValue(const std::string& AValue) {
  return jsStatement("value", {TZQValue::Str(AValue)});
}
void TIWZQJQComboBoxExOptions::SetValue(const std::string& AValue) { ZQSendStatements(this, jsSetValue(AValue)); }

std::string TIWZQJQComboBoxExOptions::jsGetSelIndex() { return jsStatement("index"); }
void TIWZQJQComboBoxExOptions::GetSelIndex() { ZQSendStatements(this, jsGetSelIndex()); }
std::string TIWZQJQComboBoxExOptions::jsGetValue() { return jsStatement("value"); }
void TIWZQJQComboBoxExOptions::GetValue() { ZQSendStatements(this, jsGetValue()); }

std::string TIWZQJQComboBoxExOptions::jsAddOption(const std::string& AText, const std::string& AValue, bool ADisabled) {
  // An empty text or value yields no statement at all. Otherwise the entry goes to the end of the
  // browser's select, and the server's Items stay as they are.
  if (AText.empty() || AValue.empty()) return {};
  return jsChangeItems([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetWidgetElement())).Method("append", {TZQValue::Str(OptionMarkup(AText, AValue, ADisabled))});
  });
}
void TIWZQJQComboBoxExOptions::AddOption(const std::string& AText, const std::string& AValue, bool ADisabled) {
  ZQSendStatements(this, jsAddOption(AText, AValue, ADisabled));
}

std::string TIWZQJQComboBoxExOptions::jsRemoveOptionByValue(const std::string& AValue) {
  if (AValue.empty()) return {};
  return jsChangeItems([&](TZQWidgetOps& ops) { ops.At(Entries("option", "value", AValue)).Method("remove"); });
}
void TIWZQJQComboBoxExOptions::RemoveOptionByValue(const std::string& AValue) {
  ZQSendStatements(this, jsRemoveOptionByValue(AValue));
}

std::string TIWZQJQComboBoxExOptions::jsRemoveALLOptions() {
  return jsChangeItems([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetWidgetElement()).Find("option")).Method("remove").Method("end");
  });
}
void TIWZQJQComboBoxExOptions::RemoveALLOptions() { ZQSendStatements(this, jsRemoveALLOptions()); }

std::string TIWZQJQComboBoxExOptions::jsAddGroup(const std::string& ALabel) {
  if (ALabel.empty()) return {};
  std::string markup = "<optgroup label=\"";
  rtl::AppendHTMLEscaped(markup, ALabel);
  markup += "\"></optgroup>";
  return jsChangeItems([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetWidgetElement())).Method("append", {TZQValue::Str(markup)});
  });
}
void TIWZQJQComboBoxExOptions::AddGroup(const std::string& ALabel) { ZQSendStatements(this, jsAddGroup(ALabel)); }

std::string TIWZQJQComboBoxExOptions::jsRemoveGroup(const std::string& ALabel) {
  if (ALabel.empty()) return {};
  return jsChangeItems([&](TZQWidgetOps& ops) { ops.At(Entries("optgroup", "label", ALabel)).Method("remove"); });
}
void TIWZQJQComboBoxExOptions::RemoveGroup(const std::string& ALabel) { ZQSendStatements(this, jsRemoveGroup(ALabel)); }

std::string TIWZQJQComboBoxExOptions::jsAddGroupOption(const std::string& AGroupLabel, const std::string& AText,
                                                       const std::string& AValue, bool ADisabled) {
  if (AGroupLabel.empty() || AText.empty() || AValue.empty()) return {};
  return jsChangeItems([&](TZQWidgetOps& ops) {
    // The option is appended to the group found by its label; if several groups share the label,
    // each gets one.
    ops.At(Entries("optgroup", "label", AGroupLabel))
        .Method("append", {TZQValue::Str(OptionMarkup(AText, AValue, ADisabled))});
  });
}
void TIWZQJQComboBoxExOptions::AddGroupOption(const std::string& AGroupLabel, const std::string& AText,
                                              const std::string& AValue, bool ADisabled) {
  ZQSendStatements(this, jsAddGroupOption(AGroupLabel, AText, AValue, ADisabled));
}

std::string TIWZQJQComboBoxExOptions::jsRemoveGroupOptionByValue(const std::string& AGroupLabel,
                                                                 const std::string& AValue) {
  // Both texts are required. The search narrows twice, first to the group and then to the option,
  // so an equal value in another group stays.
  if (AGroupLabel.empty() || AValue.empty()) return {};
  // The option of that value inside the group of that label.
  const TZQPart options =
      TZQPart::Expr(FindByProperty(Entries("optgroup", "label", AGroupLabel).Find("option").Code(), "value", AValue));
  return jsChangeItems([&](TZQWidgetOps& ops) { ops.At(options).Method("remove"); });
}
void TIWZQJQComboBoxExOptions::RemoveGroupOptionByValue(const std::string& AGroupLabel, const std::string& AValue) {
  ZQSendStatements(this, jsRemoveGroupOptionByValue(AGroupLabel, AValue));
}

std::string TIWZQJQComboBoxExOptions::jsRemoveALLGroups() {
  return jsChangeItems([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetWidgetElement()).Find("optgroup")).Method("remove").Method("end");
  });
}
void TIWZQJQComboBoxExOptions::RemoveALLGroups() { ZQSendStatements(this, jsRemoveALLGroups()); }

std::string TIWZQJQComboBoxExOptions::jsRefreshItems() {
  TIWZQJQCustomComboBoxEx* menu = GetComboBoxEx();
  TIWZQJQComboBoxExItems* items = menu->GetItems();
  std::string options;
  for (int i = 0; i < items->GetCount(); ++i) {
    TIWZQJQComboBoxExItem* item = items->GetItem(i);
    options += OptionMarkup(item->GetCaption(), item->GetValue(), item->GetDisabled());
  }
  std::string s = jsChangeItems([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetWidgetElement())).Method("html", {TZQValue::Str(options)});
  });
  // Comes after the plug-in call inside jsChangeItems, so that the renewed list of a disabled menu
  // is disabled again.
  if (!menu->GetEnabled()) s += jsSetStatus(false);
  return s;
}

void TIWZQJQComboBoxExOptions::RefreshItems() {
  // An empty collection sends nothing and leaves the browser's list standing; RemoveALLOptions is
  // the way to clear it.
  if (GetComboBoxEx()->GetItems()->GetCount() > 0) ZQSendStatements(this, jsRefreshItems());
}

// ===========================================================================
// TIWZQJQCustomComboBoxEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomComboBoxEx, "IWZQJQComboBox") {}

RTL_DEFINE_CLASS(TIWZQJQComboBoxEx, "IWZQJQComboBox") {
  using T = TIWZQJQComboBoxEx;
  c.Redeclare("Enabled").Default(true);
  c.Prop("Items", &T::GetItems, &T::SetItems);
  c.Prop("Groups", &T::GetGroups, &T::SetGroups);
  c.Prop("SelectedIndex", &T::GetSelectedIndex, &T::SetSelectedIndex).Default(-1);
  c.Prop("JQComboBoxExOptions", &T::GetJQComboBoxExOptions, &T::SetJQComboBoxExOptions)
      .Stored(&T::HasJQComboBoxExOptions);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("PluginVersion", [](T*) { return T::GetPluginVersion(); }).Stored(false);
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("DataLink", &T::GetFieldDataLink, &T::SetFieldDataLink).Stored(&T::GetHasDataLink);
}

TIWZQJQCustomComboBoxEx::TIWZQJQCustomComboBoxEx(rtl::TComponent* AOwner) : TZQLinkedJQInput(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  SetClip(false);
}

TIWZQJQCustomComboBoxEx::~TIWZQJQCustomComboBoxEx() {
  // Items and groups go first, while the menu they point to is still whole. By the time SetImages
  // runs, FItems is null, so it skips the pictures and mainly ends the notification link to the
  // image list.
  FItems.reset();
  FGroups.reset();
  FOptions.Free();
  SetImages(nullptr);
}

const rtl::TClassInfo* TIWZQJQCustomComboBoxEx::GetOptionsClass() { return TIWZQJQComboBoxExOptions::StaticClass(); }

TIWZQJQComboBoxExItems* TIWZQJQCustomComboBoxEx::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQComboBoxExItems>(this);
  return FItems.get();
}

TIWZQJQComboBoxExGroups* TIWZQJQCustomComboBoxEx::GetGroups() {
  if (!FGroups) FGroups = std::make_unique<TIWZQJQComboBoxExGroups>(this);
  return FGroups.get();
}

TIWZQFieldDataLink* TIWZQJQCustomComboBoxEx::GetFieldDataLink() {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  // Thrown for a missing link as well as for one of another class; SetValue therefore asks
  // GetHasDataLink first.
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

// The select's id, from which the other names are made: for MENU they are MENU_JQ for the select,
// MENU_JQ_LBL for the caption, MENU_JQ-button for the plug-in's button and MENU_JQ_INDEX for the
// posted input.
std::string TIWZQJQCustomComboBoxEx::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomComboBoxEx::HiddenInputName() { return GetJQHTMLName() + "_INDEX"; }

const rtl::TClassInfo* TIWZQJQCustomComboBoxEx::GetJQEventsClass() { return TIWZQJQEventsEx::StaticClass(); }

std::string TIWZQJQCustomComboBoxEx::GetDocumentationLink() { return "https://github.com/fnagel/jquery-ui"; }

// Gives the item indexes in the order the browser shows them: group by group, and by index within
// a group. With two groups and items 0, 1, 2 in groups 1, 0, 1 the result is 1, 0, 2. Once there
// are groups, an item whose group index matches none is left out.
std::vector<int> TIWZQJQCustomComboBoxEx::ListedItems() {
  std::vector<int> listed;
  const int count = FItems ? FItems->GetCount() : 0;
  const int groups = FGroups ? FGroups->GetCount() : 0;
  if (groups == 0) {
    for (int i = 0; i < count; ++i) listed.push_back(i);
    return listed;
  }
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < count; ++i)
      if (FItems->GetItem(i)->GetGroupIndex() == g) listed.push_back(i);
  return listed;
}

int TIWZQJQCustomComboBoxEx::PositionOfItem(int AIndex) const {
  // Before the first render there is no recorded order and the index is used as the position. With
  // the order 1, 0, 2, item 0 is at position 1. An item that was not rendered gives -1.
  if (!FRenderedKnown) return AIndex;
  for (std::size_t p = 0; p < FRendered.size(); ++p)
    if (FRendered[p] == AIndex) return static_cast<int>(p);
  return -1;
}

int TIWZQJQCustomComboBoxEx::ItemAtPosition(int APosition) const {
  if (!FRenderedKnown) return APosition;
  // A negative position means no selection. A position past the recorded entries can come from an
  // option appended in the browser and is returned unchanged: with three entries rendered,
  // position 3 gives 3.
  if (APosition < 0 || APosition >= static_cast<int>(FRendered.size())) return APosition < 0 ? -1 : APosition;
  return FRendered[APosition];
}

void TIWZQJQCustomComboBoxEx::SetSelectedIndex(int AValue) {
  // Takes an index outside the items as it is; GetSelectedItem checks the range. The change is
  // marked even for an equal value, so setting the same index again still moves a browser that
  // shows another entry.
  FSelectedIndex = AValue;
  ChangeInBrowser(bcSelectedIndex);
}

TIWZQJQComboBoxExItem* TIWZQJQCustomComboBoxEx::GetSelectedItem() {
  if (FSelectedIndex < 0 || FSelectedIndex >= GetItems()->GetCount()) return nullptr;
  return FItems->GetItem(FSelectedIndex);
}

void TIWZQJQCustomComboBoxEx::SelectByValue(const std::string& AValue) {
  TIWZQJQComboBoxExItem* item = GetItems()->GetItemByValue(AValue);
  SetSelectedIndex(item ? item->GetIndex() : -1);
}

void TIWZQJQCustomComboBoxEx::SetCaption(const std::string& AValue) {
  if (AValue != FCaption) {
    FCaption = AValue;
    DesignTimeRefresh();
  }
  ChangeInBrowser(bcCaption);
}

void TIWZQJQCustomComboBoxEx::ChangeInBrowser(TBrowserChange AChange) {
  // Records which property changed, not its value. WriteBrowserChanges reads the value when the
  // answer is written, so several changes to one property end in its last state.
  ZQMarkChange(this, this, FChanges, AChange);
}

void TIWZQJQCustomComboBoxEx::WriteBrowserChanges(TZQWidgetOps& AOps) {
  TIWZQJQComboBoxExOptions* o = GetJQComboBoxExOptions();
  // One text, each change's statements after the other with its last value.
  std::string text;
  // Take hands the marks over and empties the set, so a change is written once.
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    switch (m.Row) {
      case bcSelectedIndex: text += o->jsSetSelIndex(FSelectedIndex); break;
      case bcCaption:
        // The fit comes after show, hide and text because it measures the caption as it then
        // stands.
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                  ops.At(TZQPart::Id(GetJQHTMLName() + "_LBL"))
                      .Method(FCaption.empty() ? "hide" : "show")
                      .Method("text", {TZQValue::Str(FCaption)});
                }) +
                jsFitButtonBelowCaption();
        break;
      case bcEnabled: text += o->jsSetStatus(GetEnabled()); break;
      case bcSize:
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
          // The box as the framework sizes it where no caption widens it, then its button.
          if (RenderAsyncSize() && GetStyleRenderOptions()->GetRenderSize()) {
            ISuperObject size(new TSuperObject(stObject));
            size->AsObject()->PutS("width", std::to_string(GetHTMLWidth()) + "px");
            size->AsObject()->PutS("height", std::to_string(GetHTMLHeight()) + "px");
            ops.At(TZQPart::Id(GetHTMLName())).Method("css", {TZQValue::Json(size)});
          }
          WriteButtonHeight(ops);
        });
        break;
    }
  }
  if (!text.empty()) AOps.Splice(std::move(text));
}

// Calculates in the browser, where the caption's rendered height is known. A control 40 high with
// a visible caption 15 high gets a button of 25px; a hidden caption takes nothing, and the button
// is 40px.
std::string TIWZQJQCustomComboBoxEx::jsFitButtonBelowCaption() {
  // The caption's own height, not the button's place: the button's style sheet may come after the page's start-up.
  return TZQScriptWriter("(function(c){var h=")
      .Int(GetHeight())
      .Code("-(c.is(\":visible\")?c.outerHeight(true):0);")
      .Code(TZQPart::Id(GetJQHTMLName() + "-button").Code())
      .Code(".css({\"line-height\":h+\"px\",\"height\":h+\"px\"});})(")
      .Code(TZQPart::Id(GetJQHTMLName() + "_LBL").Code())
      .Code(");")
      .Take();
}

void TIWZQJQCustomComboBoxEx::SetButtonCss(const std::string& AValue) {
  if (AValue == FButtonCss) return;
  // The old class is kept aside because the script has to remove it before adding the new one.
  // Outside a callback the value is merely stored, and the first render adds it to the button.
  const std::string old = FButtonCss;
  FButtonCss = AValue;
  if (!GetGenerateAjaxResponse(nullptr)) return;
  AddJavaScriptToResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                            auto button = ops.At(TZQPart::Id(GetJQHTMLName() + "-button"));
                            if (!old.empty()) button.RemoveClass(old);
                            if (!AValue.empty()) button.AddClass(AValue);
                          }),
                          true, true);
}

void TIWZQJQCustomComboBoxEx::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  // The notification moves from the old list to the new one, so that Notification can clear
  // FImages when the list is freed. Pictures already created get the new list; later ones take it
  // in GetPicture.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = AValue;
  if (FImages) FImages->FreeNotification(this);
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (TIWZQJQComboBoxExIcon* icon = FItems->GetItem(i)->IconIfAny(); icon && icon->PictureIfAny())
      icon->PictureIfAny()->SetImages(FImages);
  Invalidate();
}

void TIWZQJQCustomComboBoxEx::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TZQLinkedJQInput::Notification(AComponent, AOperation);
  // Without this FImages would point to a list that has been destroyed.
  if (AOperation == rtl::opRemove && AComponent == FImages) SetImages(nullptr);
}

void TIWZQJQCustomComboBoxEx::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  // The mark is skipped at design time and while loading; the first render writes the state
  // itself.
  if (!IsDesigning() && !IsLoading()) ChangeInBrowser(bcEnabled);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomComboBoxEx::GetAsyncCommonPropertiesToRemove() {
  // The enabled state is sent by the plug-in statement for bcEnabled, so the framework's own
  // update has to leave it out.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomComboBoxEx::SetName(const std::string& NewName) {
  TIWZQJQContainer::SetName(NewName);
  // Tested after the inherited call, so a caption equal to the new name is dropped even if that
  // call set it. The field is cleared directly, with no mark.
  if (FCaption == NewName) FCaption.clear();
}

std::string TIWZQJQCustomComboBoxEx::jsSetFocus() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetJQHTMLName() + "-button")).Method("focus"); });
}

void TIWZQJQCustomComboBoxEx::SetFocus() { AddJavaScriptToResponse(jsSetFocus(), true, true); }

std::string TIWZQJQCustomComboBoxEx::GetCustomValueScript(const std::string&) {
  const std::string element = GetIDJQuery();
  // Builds a function body that expects the variables operation and value: "get" returns the
  // selected value, and another operation sets it. It works with option values, not positions.
  TIWZQJScript js;
  js.Add("if (operation==\"get\") {");
  js.Add("  return " + element + ".selectmenu(\"value\");");
  js.Add("}");
  js.Add("else {");
  js.Add("  " + element + ".selectmenu(\"value\",value);");
  js.Add("}");
  return js.GetText();
}

std::string TIWZQJQCustomComboBoxEx::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  // With a caption the label and the widget need more than the control's width.
  if (!FCaption.empty()) RemoveIWCssAttr(style, "width");
  return style;
}

void TIWZQJQCustomComboBoxEx::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // A new size during a callback: the one method sizes the box and its
  // button, the framework's update of the box leaves it out.
  const iw::TIWAsyncCommonProperties size{iw::acpWidth, iw::acpHeight};
  if (AsyncCommonPropertiesChanged(size) && GetGenerateAjaxResponse(nullptr)) {
    ChangeInBrowser(bcSize);
    AsyncCommonPropertiesSentByScript(size);
  }
  // At design time the widget is made two pixels narrower, so a width of 121 becomes 119.
  // WriteButtonHeight does the same with the height.
  GetJQComboBoxExOptions()->SetWidth(IsDesigning() ? AWidth - 2 : AWidth);
}

void TIWZQJQCustomComboBoxEx::ResetJSonProps() {
  // The width follows the control's bounds, so it is saved and put back after the reset; otherwise
  // the widget could end up out of step with the box.
  const int width = GetJQComboBoxExOptions()->GetWidth();
  TIWZQJQContainer::ResetJSonProps();
  for (int i = 0; FItems && i < FItems->GetCount(); ++i)
    if (TIWZQJQComboBoxExIcon* icon = FItems->GetItem(i)->IconIfAny()) icon->ResetProps();
  GetJQComboBoxExOptions()->SetWidth(width);
}

void TIWZQJQCustomComboBoxEx::AjaxPictureChanged(rtl::TObject* ASender) {
  TIWZQJQContainer::AjaxPictureChanged(ASender);
  for (int i = 0; FItems && i < FItems->GetCount(); ++i) {
    TIWZQJQComboBoxExItem* item = FItems->GetItem(i);
    TIWZQJQComboBoxExIcon* icon = item->IconIfAny();
    if (!icon || !icon->PictureIfAny() || icon->PictureIfAny() != ASender) continue;
    const std::string rule = "body ." + item->GetUniqueName() + " .ui-selectmenu-item-icon {background: " +
                             rtl::CSSUrl(icon->PictureSrc()) + " 0 0 no-repeat;}";
    // Appended at the end of the head, the rule overrides an earlier one there with the same
    // selector.
    AddJavaScriptToAjaxResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                                  ops.At(TZQPart::Select("head"))
                                      .Method("append", {TZQValue::Str("<style type=\"text/css\">" + rule + "</style>")});
                                }),
                                false, false);
  }
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomComboBoxEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(IWZQJQSelectMenuJSFile());
}

void TIWZQJQCustomComboBoxEx::AddOptionTag(iw::TIWHTMLTag* AParent, TIWZQJQComboBoxExItem* AItem,
                                           iw::TIWCompContext& AContext) {
  iw::TIWHTMLTag* option = AParent->AddTag("option");
  option->AddStringParam("opt-caption-ex", AItem->GetCaption());
  if (FSelectedIndex >= 0 && FSelectedIndex == AItem->GetIndex()) option->AddStringParam("selected", "selected");
  option->AddStringParam("value", AItem->GetValue());
  if (AItem->GetDisabled()) option->AddStringParam("disabled", "disabled");
  // The class ties the entry to its icon: the icon's "find" selector and the rule below both name
  // it.
  option->AddStringParam("class", AItem->GetUniqueName());
  if (rtl::TStrings* attributes = AItem->DataAttributesIfAny()) {
    for (int i = 0; i < attributes->GetCount(); ++i) {
      // A line such as "price=5" becomes data-price="5"; a name that contains "data-" is kept as
      // it is. A line without "=" has no name and is skipped.
      const std::string name = attributes->GetNames(i);
      if (name.empty()) continue;
      option->AddStringParam(name.find("data-") == std::string::npos ? "data-" + name : name,
                             attributes->GetValueFromIndex(i));
    }
  }
  option->AddText(AItem->GetCaption());
  TIWZQJQComboBoxExIcon* icon = AItem->IconIfAny();
  if (!icon || !icon->HasIcon()) return;
  std::string rule = "body ." + AItem->GetUniqueName() + " .ui-selectmenu-item-icon {";
  if (const std::string src = icon->PictureSrc(); !src.empty())
    rule += "background: " + rtl::CSSUrl(src) + " 0 0 no-repeat;";
  if (IsDesigning())
    AParent->AddTag("style")->AddRawText(rule + "top:1em;margin-top:-12px;}");
  else
    ZQAddStyle(AContext, rule + "}");
}

iw::TIWHTMLTagPtr TIWZQJQCustomComboBoxEx::GetHtmlTag(iw::TIWCompContext& AContext) {
  const std::string name = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, IWZQJQSelectMenuCSSFile(), IsDesigning(), true, true, true));
  if (!IsDesigning()) {
    // The label is written even when the caption is empty, just hidden, so that a caption set in a
    // callback has an element to show.
    iw::TIWHTMLTag* label = result->AddTag("label");
    label->AddStringParam("id", name + "_LBL");
    label->AddStringParam("for", name);
    if (FCaption.empty()) label->AddStringParam("style", "display:none;");
    label->AddStringParam("class", FCaptionCss.empty() ? std::string("ui-widget") : FCaptionCss);
    label->AddText(FCaption);
  }
  iw::TIWHTMLTag* select = result->AddTag("select");
  select->AddStringParam("id", name);
  select->AddStringParam("style", "z-index:" + std::to_string(GetZIndex()));
  // The order of the entries: a posted position names the item shown there.
  FRendered = ListedItems();
  // From here on PositionOfItem and ItemAtPosition use the recorded order. Later changes to the
  // items do not alter it until the next render.
  FRenderedKnown = true;
  const bool design = IsDesigning();
  const int groups = FGroups ? FGroups->GetCount() : 0;
  if (groups == 0) {
    for (std::size_t p = 0; p < FRendered.size() && !(design && p > 0); ++p)
      AddOptionTag(select, FItems->GetItem(FRendered[p]), AContext);
    return result;
  }
  for (int g = 0; g < groups && !(design && g > 0); ++g) {
    iw::TIWHTMLTag* group = select->AddTag("optgroup");
    group->AddStringParam("label", FGroups->GetItem(g)->GetLabel_());
    for (int i : FRendered) {
      if (FItems->GetItem(i)->GetGroupIndex() != g) continue;
      if (design && i != 0) break;
      AddOptionTag(group, FItems->GetItem(i), AContext);
    }
  }
  return result;
}

void TIWZQJQCustomComboBoxEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQComboBoxExOptions* o = GetJQComboBoxExOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this), button = TZQPart::Id(GetJQHTMLName() + "-button");
  // Three cases share this method: a null list is the first render, an empty list asks for the
  // control's own marks, and a filled one holds changed plug-in options.
  if (AChanged && AChanged->GetCount() == 0) return WriteBrowserChanges(ops);
  if (AChanged) {
    ops.Options(self, o->GetWidgetName(), o, AChanged);
    return;
  }
  FChanges.Clear();
  // Has to come first: the plug-in creates the button that the statements below address.
  ops.At(self).Method("selectmenu", {TZQValue::Code(o->GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
  WriteButtonHeight(ops);
  if (!GetEnabled()) ops.Splice(o->jsSetStatus(false));
  // The tab order and the button's class run on in one line.
  ops.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& line) {
    // A control that is no tab stop gets -1 and is skipped by the Tab key. Otherwise the order
    // counts from 0 and the attribute from 1, so order 0 becomes 1.
    if (!GetTabStop())
      line.At(button).Attr("tabindex", TZQValue::Int(-1));
    else if (const int order = getTabOrder(); GetTabIndex() && order >= 0)
      line.At(button).Attr("tabindex", TZQValue::Int(order + 1));
    if (!FButtonCss.empty()) line.At(button).AddClass(FButtonCss);
  }));
}

void TIWZQJQCustomComboBoxEx::WriteButtonHeight(TZQWidgetOps& AOps) {
  // A caption stands on a line of its own above the button, inside the box.
  if (!FCaption.empty() && !IsDesigning()) return AOps.Splice(jsFitButtonBelowCaption());
  // Line height equals height, which centres a single line of text vertically. A height of 21
  // gives "21px" on a page and "19px" at design time.
  const std::string height = std::to_string(IsDesigning() ? GetHeight() - 2 : GetHeight()) + "px";
  ISuperObject size(new TSuperObject(stObject));
  size->AsObject()->PutO("height", ISuperObject(new TSuperObject(height)));
  size->AsObject()->PutO("line-height", ISuperObject(new TSuperObject(height)));
  AOps.At(TZQPart::Id(GetJQHTMLName() + "-button")).Method("css", {TZQValue::Json(size)});
}

std::string TIWZQJQCustomComboBoxEx::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  // The button's line stands one step in, in debug mode.
  TIWZQJScript text;
  // Entry 0 is the plug-in start and entry 1 the button's height, as WriteWidgetScript orders
  // them. A statement put between them there would receive the indent instead.
  for (int i = 0; i < lines.GetCount(); ++i) text.Add(i == 1 ? JQIdent(1) + lines.Get(i) : lines.Get(i));
  return TIWZQJQContainer::GetRenderScript() + ZQReadyScript(ZQLinesText(TZQBreaks::Between, text));
}

// ---------------------------------------------------------------------------
// Posted position
// ---------------------------------------------------------------------------

void TIWZQJQCustomComboBoxEx::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  int position = 0;
  // Text that is no number leaves the selection alone.
  if (!rtl::TryStrToInt(AValue, position)) return;
  // The browser counts the entries as the last render listed them.
  FSelectedIndex = ItemAtPosition(position);
  // The index was set directly, without a mark, as the browser shows the choice already. With the
  // rendered order 1, 0, 2 a posted "1" has selected item 0. A linked field is now updated from
  // it.
  if (GetHasDataLink()) GetFieldDataLink()->Update();
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

TZQLinkedInput TIWZQJQCustomComboBoxEx::LinkedInput() {
  TZQLinkedInput in;
  in.Control = this;
  in.Element = GetIDJQuery();
  in.GetEnabled = [this] { return GetEnabled(); };
  in.SetEnabled = [this](bool AValue) { SetEnabled(AValue); };
  // Editing on the link enables the control and its end disables it; the kind of operation makes
  // no difference.
  in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) { SetEnabled(AEditing); };
  // A missing field clears the selection. A field that can be changed is matched by its edit text,
  // otherwise by its display text, against the items' values; a text that no item has clears the
  // selection too.
  in.ShowField = [this](db::TField* AField) {
    if (!AField)
      SetSelectedIndex(-1);
    else
      SelectByValue(GetFieldDataLink()->GetCanModify() ? AField->GetEditText() : AField->GetDisplayText());
  };
  return in;
}

void TIWZQJQCustomComboBoxEx::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TField* field = link->GetField();
  if (!field) return;
  // With a selected item the field gets the item's value, not its caption; without one the field
  // is cleared. The handler below runs last, after the field has been written.
  if (TIWZQJQComboBoxExItem* item = GetSelectedItem())
    link->SetFieldText(item->GetValue());
  else
    field->Clear();
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

}  // namespace zq
