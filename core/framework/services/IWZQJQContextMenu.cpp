/*
 * Turns the menu's options, items and bound elements into script for the page. At a full render,
 * WriteWidgetScript gathers the grids' selectors into the options, takes down the earlier
 * registration and registers the menu again from GetCustomJSon. During a callback that path writes
 * nothing, and the show, hide and rebuild methods add their own statements to the response
 * instead. Selector entries and image lists are held as plain pointers, so Notification has to
 * clear them when a component is freed. Options, items and lists come into being on first use,
 * which is why much of the code asks through Peek or the IfAny getters.
 */
#include "core/framework/services/IWZQJQContextMenu.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

namespace zq {

// ===========================================================================
// Events and animation
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuEvents, "IWZQJQContextMenu") { ZQ_OPTION_PUBLISH(c, ZQ_CONTEXT_MENU_EVENTS); }

// The inherited members are added before those of the table; the same order holds in the other
// AddMembers overrides here.
void TIWZQJQContextMenuEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CONTEXT_MENU_EVENTS);
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuAnimation, "IWZQJQContextMenu") { ZQ_OPTION_PUBLISH(c, ZQ_CONTEXT_MENU_ANIMATION); }

void TIWZQJQContextMenuAnimation::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CONTEXT_MENU_ANIMATION);
}

// ===========================================================================
// Selectors
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuSelector, "IWZQJQContextMenu") {
  c.Prop("Control", &TIWZQJQContextMenuSelector::GetControl, &TIWZQJQContextMenuSelector::SetControl);
  c.Prop("ContextMenuDisabled", &TIWZQJQContextMenuSelector::GetContextMenuDisabled,
         &TIWZQJQContextMenuSelector::SetContextMenuDisabled)
      .Default(false);
}

// A source that is another selector entry is copied property by property through its published
// properties, Control and ContextMenuDisabled. Any other source goes to the base class.
void TIWZQJQContextMenuSelector::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQContextMenuSelector*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, false);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQContextMenuSelector::GetDisplayName() const {
  if (FControl) return ZQGetCtrlHTMLName(FControl);
  return TZQCollectionItem::GetDisplayName();
}

// The flag is stored first and kept even when no script follows. Script is sent only if the entry
// has a control, its collection leads to a menu, and that menu reports that an Ajax response is
// being generated.
void TIWZQJQContextMenuSelector::SetContextMenuDisabled(bool AValue) {
  FContextMenuDisabled = AValue;
  if (!FControl) return;
  auto* list = dynamic_cast<TIWZQJQContextMenuSelectorList*>(GetCollection());
  TIWZQJQCustomContextMenu* menu = list ? list->GetContextMenuOptions()->GetJQContextMenu() : nullptr;
  if (!menu || !menu->GetGenerateAjaxResponse(nullptr)) return;
  // The plugin's argument means enabled, so the flag is inverted: disabling the entry of a control
  // named MEMO1 sends contextMenu(false) for "#MEMO1", and enabling it sends contextMenu(true).
  menu->AddJavaScriptToResponse(
      rtl::Format("%s(%s).contextMenu(%s);",
                  {ZQJQuery, ZQJsEscape("#" + ZQGetCtrlHTMLName(FControl)), JQBoolStr(!AValue)}),
      false, true);
}

RTL_DEFINE_CLASS(TIWZQJQContextMenuSelectorList, "IWZQJQContextMenu") {}

TIWZQJQContextMenuSelectorList::TIWZQJQContextMenuSelectorList(TIWZQJQContextMenuOptions* AOwner)
    : TZQCollection(TIWZQJQContextMenuSelector::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQContextMenuSelectorList::GetOwner() const { return FOwner; }

// Adding does not look for an existing entry, so the same control can be listed twice; Remove then
// takes away one entry per call.
TIWZQJQContextMenuSelector* TIWZQJQContextMenuSelectorList::Add(vcl::TControl* AControl, bool ADisabled) {
  if (!AControl) throw EIWZQJQuery("Control is not assigned!");
  TIWZQJQContextMenuSelector* entry = Add();
  // The control must be set before the flag: SetContextMenuDisabled returns early without one, and
  // during a callback the browser would not be told of the state.
  entry->SetControl(AControl);
  entry->SetContextMenuDisabled(ADisabled);
  // The menu must hear of the control's end to drop the entry.
  if (TIWZQJQCustomContextMenu* menu = FOwner ? FOwner->GetJQContextMenu() : nullptr) menu->FreeNotification(AControl);
  return entry;
}

// Stops at the first match, which also keeps the loop from running on with indexes shifted by
// Delete. A control that is not listed, or null, changes nothing.
void TIWZQJQContextMenuSelectorList::Remove(vcl::TControl* AControl) {
  if (!AControl) return;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetControl() == AControl) {
      Delete(i);
      return;
    }
}

// Called while the component is being destroyed, so it compares addresses and does not touch the
// object. Counting down keeps the indexes still to be visited valid after a Delete.
void TIWZQJQContextMenuSelectorList::ControlDestroyed(rtl::TComponent* AComponent) {
  // Every entry goes: a control added twice must not leave one behind.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (static_cast<rtl::TComponent*>(GetItem(i)->GetControl()) == AComponent) Delete(i);
}

RTL_DEFINE_CLASS(TZQSelectorStringList, "IWZQJQContextMenu") {}

// Compares the whole text. Add puts "#" in front of the name, so an entry made with Add("GRID1")
// is removed with "#GRID1", while one made with AddSelector is removed with the text that was
// passed in.
void TZQSelectorStringList::Remove(const std::string& AText) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetStrings(i) == AText) {
      Delete(i);
      return;
    }
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContextMenuOptions, "IWZQJQContextMenu") {
  // The Stored test asks ItemsIfAny, so checking whether there is something to stream does not
  // create an item list. A list that exists but is empty is not stored either.
  c.Prop("Items", &TIWZQJQContextMenuOptions::GetItems, &TIWZQJQContextMenuOptions::SetItems)
      .Stored([](TIWZQJQContextMenuOptions* o) { return o->ItemsIfAny() && o->ItemsIfAny()->GetCount() > 0; })
      .Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_CONTEXT_MENU_OPTIONS);
}

TIWZQJQContextMenuOptions::~TIWZQJQContextMenuOptions() {
  FItems.reset();
  FSelectorList.reset();
  FSelectorStringList.reset();
}

void TIWZQJQContextMenuOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CONTEXT_MENU_OPTIONS);
}

// Creates the list on first use, so a call from code that only wants to look leaves an empty list
// behind; such code uses ItemsIfAny and handles null.
TIWZQJQContextMenuItems* TIWZQJQContextMenuOptions::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQContextMenuItems>(this, "Items");
  return FItems.get();
}

// Assigns into the list owned here and does not keep the pointer, so AValue stays with the caller.
// The two selector list setters work the same way.
void TIWZQJQContextMenuOptions::SetItems(TIWZQJQContextMenuItems* AValue) { GetItems()->Assign(AValue); }

TIWZQJQContextMenuSelectorList* TIWZQJQContextMenuOptions::GetSelectorList() {
  if (!FSelectorList) FSelectorList = std::make_unique<TIWZQJQContextMenuSelectorList>(this);
  return FSelectorList.get();
}

void TIWZQJQContextMenuOptions::SetSelectorList(TIWZQJQContextMenuSelectorList* AValue) {
  GetSelectorList()->Assign(AValue);
}

TZQSelectorStringList* TIWZQJQContextMenuOptions::GetSelectorStringList() {
  if (!FSelectorStringList) FSelectorStringList = std::make_unique<TZQSelectorStringList>();
  return FSelectorStringList.get();
}

void TIWZQJQContextMenuOptions::SetSelectorStringList(TZQSelectorStringList* AValue) {
  GetSelectorStringList()->Assign(AValue);
}

// Found through the owner and null when the options belong to no menu, which the callers in this
// class check for.
TIWZQJQCustomContextMenu* TIWZQJQContextMenuOptions::GetJQContextMenu() const {
  return OwnerOf<TIWZQJQCustomContextMenu>();
}

// The cast is unchecked and relies on the option table naming this function only for OnCallback of
// TIWZQJQContextMenuOptions. ABefore is set only when there is a menu and so a text to place.
std::string TIWZQJQContextMenuOptions::CallbackFixed(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQJQCustomContextMenu* menu = static_cast<TIWZQJQContextMenuOptions*>(AOptions)->GetJQContextMenu();
  if (!menu) return {};
  ABefore = true;
  return TZQScriptWriter("AddChangedControl(").Str(menu->GetJQHTMLName()).Code(");").Take();
}

// The inherited result may be missing or not an object, so an empty object takes its place and the
// callers can add members without a check. An empty item list leaves "items" out altogether.
ISuperObject TIWZQJQContextMenuOptions::GetJSon() {
  ISuperObject result = TIWZQJSon::GetJSon();
  if (!result || !result->AsObject()) result = ISuperObject(new TSuperObject(stObject));
  if (FItems && FItems->GetCount() > 0) result->AsObject()->PutO("items", FItems->GetJson());
  return result;
}

// Builds the text afresh at each call. With the free selector ".note", a grid selector ".cell" and
// a control named MEMO1 the result is ".note,.cell,#MEMO1"; with nothing bound it is empty, which
// WriteWidgetScript takes as a reason not to register the menu. Duplicates are kept.
std::string TIWZQJQContextMenuOptions::GetSelectors() {
  std::string result;
  auto add = [&result](const std::string& s) {
    if (!result.empty()) result += ",";
    result += s;
  };
  if (FSelectorStringList)
    for (int i = 0; i < FSelectorStringList->GetCount(); ++i) add(FSelectorStringList->GetStrings(i));
  for (const std::string& s : FGridSelectors) add(s);
  if (FSelectorList)
    for (int i = 0; i < FSelectorList->GetCount(); ++i) {
      vcl::TControl* control = FSelectorList->GetItem(i)->GetControl();
      // An entry can exist before its control is set, since the parameterless Add of the list
      // gives it none.
      if (!control) continue;
      std::string name = ZQGetCtrlHTMLName(control);
      // A bare "#" is not a valid selector and would spoil the whole joined text, so a control
      // without a name is left out.
      if (!name.empty()) add("#" + name);
    }
  return result;
}

// The same name goes into "className" at registration and into PopupSelector, which is how later
// script finds this menu's popup. Changing ClassName_ after the page was rendered makes the two
// differ until the next render.
std::string TIWZQJQContextMenuOptions::GetInternalClassName() {
  std::string cls = GetClassName_();
  if (!cls.empty()) return cls;
  TIWZQJQCustomContextMenu* menu = GetJQContextMenu();
  return menu ? menu->GetJQHTMLName() : std::string();
}

// The function returns the page variable, not the options themselves. For a menu named MENU1 its
// body is "return MENU1_OPTS;", so the plugin gets what the variable holds at the moment the menu
// opens, including options sent later by RebuildContextMenu.
std::string TIWZQJQContextMenuOptions::JSonBuildFuncStr() {
  TIWZQJQCustomContextMenu* menu = GetJQContextMenu();
  std::string br = TIWZQJScript::LineBreak();
  return "function($trigger, e) {" + br + rtl::Format("  return %s;", {menu ? menu->GetOptionsVar() : std::string()}) +
         br + "}" + br;
}

ISuperObject TIWZQJQContextMenuOptions::GetDynamicJSon() {
  ISuperObject result(new TSuperObject(stObject));
  result->AsObject()->PutO("build", ISuperObject(new TSuperObject(JSonBuildFuncStr(), true)));
  return result;
}

// A menu built on demand registers with just "build", "className" and "selector"; its other
// options travel in the page variable. Both branches give an object, so the two values can be put
// without a check. They are written last, so the resolved class name replaces one that GetJSon may
// have written.
ISuperObject TIWZQJQContextMenuOptions::GetCustomJSon() {
  ISuperObject result = GetBuildOnDemand() ? GetDynamicJSon() : GetJSon();
  result->AsObject()->PutS("className", GetInternalClassName());
  result->AsObject()->PutS("selector", GetSelectors());
  return result;
}

// ===========================================================================
// The menu
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomContextMenu, "IWZQJQContextMenu") {}

RTL_DEFINE_CLASS(TIWZQJQContextMenu, "IWZQJQContextMenu") {
  c.Prop("JQContextMenuOptions", &TIWZQJQCustomContextMenu::GetJQContextMenuOptions,
         &TIWZQJQCustomContextMenu::SetJQContextMenuOptions);
  c.Prop("Images", &TIWZQJQCustomContextMenu::GetImages, &TIWZQJQCustomContextMenu::SetImages);
}

TIWZQJQCustomContextMenu::TIWZQJQCustomContextMenu(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {}

// The options are released here in the body, while the menu's other fields still exist.
TIWZQJQCustomContextMenu::~TIWZQJQCustomContextMenu() {
  FOptions.Free();
  FInternalControls.clear();
}

TIWZQJQContextMenuOptions* TIWZQJQCustomContextMenu::GetJQContextMenuOptions() {
  return FOptions.Get(this, "JQContextMenuOptions");
}

void TIWZQJQCustomContextMenu::SetJQContextMenuOptions(TIWZQJQContextMenuOptions* AValue) {
  GetJQContextMenuOptions()->Assign(AValue);
}

// The old list is taken from the pictures before the field changes and the new one handed out
// after, so no picture keeps a list the menu has let go. Notification calls this with null when
// the list is freed.
void TIWZQJQCustomContextMenu::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  // Peek and ItemsIfAny keep this from creating options or items just to pass on an image list;
  // without them only the field and the notification change.
  TIWZQJQContextMenuItems* items = FOptions.Has() ? FOptions.Peek()->ItemsIfAny() : nullptr;
  auto eachPicture = [items](const auto& AFn) {
    if (!items) return;
    for (int i = 0; i < items->GetCount(); ++i) {
      TIWZQJQContextMenuItemIcon* icon = items->GetItem(static_cast<std::int16_t>(i))->CustomIconIfAny();
      if (icon && icon->PictureIfAny()) AFn(icon->PictureIfAny());
    }
  };
  if (FImages) {
    RemoveFreeNotification(FImages);
    eachPicture([](TIWZQPictureEx* p) { p->SetImages(nullptr); });
  }
  FImages = AValue;
  if (FImages) {
    FreeNotification(FImages);
    eachPicture([this](TIWZQPictureEx* p) { p->SetImages(FImages); });
  }
}

// Null and repeated registrations are ignored; a grid listed twice would hand over its selectors
// twice at each render.
void TIWZQJQCustomContextMenu::AddInternalControl(rtl::TComponent* AControl) {
  if (!AControl || std::find(FInternalControls.begin(), FInternalControls.end(), AControl) != FInternalControls.end())
    return;
  FInternalControls.push_back(AControl);
  // A freed grid drops out of the list by itself.
  FreeNotification(AControl);
}

// The request for free notification stays in place. If the component is freed later, erasing it
// from a list it has already left does nothing.
void TIWZQJQCustomContextMenu::RemoveInternalControl(rtl::TComponent* AControl) {
  std::erase(FInternalControls, AControl);
}

// A component that is not a TControl becomes null in the cast, and Add then raises EIWZQJQuery.
// RemoveSelectorControl ignores such a component.
void TIWZQJQCustomContextMenu::AddSelectorControl(rtl::TComponent* AControl, bool ADisabled) {
  GetJQContextMenuOptions()->GetSelectorList()->Add(dynamic_cast<vcl::TControl*>(AControl), ADisabled);
}

void TIWZQJQCustomContextMenu::RemoveSelectorControl(rtl::TComponent* AControl) {
  if (FOptions.Has() && FOptions.Peek()->SelectorListIfAny())
    FOptions.Peek()->SelectorListIfAny()->Remove(dynamic_cast<vcl::TControl*>(AControl));
}

// Both classes must be on the same element: a menu named MENU1 without a ClassName_ gives
// ".MENU1.context-menu-list", which leaves the popups of menus with other class names alone.
std::string TIWZQJQCustomContextMenu::PopupSelector() {
  return "." + GetJQContextMenuOptions()->GetInternalClassName() + ".context-menu-list";
}

void TIWZQJQCustomContextMenu::ShowContextMenu(const std::string& AJQuerySelector, int X, int Y) {
  if (AJQuerySelector.empty()) return;
  ISuperObject pos(new TSuperObject(stObject));
  pos->AsObject()->PutI("x", X);
  pos->AsObject()->PutI("y", Y);
  AddJavaScriptToResponse(
      rtl::Format("%s(%s).contextMenu(%s);", {ZQJQuery, ZQJsEscape(AJQuerySelector), pos->AsJSon(false, true, true)}),
      true, true);
}

void TIWZQJQCustomContextMenu::ShowContextMenu(rtl::TComponent* AControl, int X, int Y) {
  if (!AControl) return;
  ShowContextMenu("#" + ZQGetCtrlHTMLName(AControl), X, Y);
}

// The position is worked out in the browser, where the sizes of element and popup are known. An
// element at left 100 and 200 wide, a popup 80 wide and AdjustLeft 5 give x = 100 + 100 - 40 + 5 =
// 165. The blank before %d matters: a negative adjustment gives "+ -5", which is valid script.
void TIWZQJQCustomContextMenu::ShowContextMenuOnCenter(const std::string& AJQuerySelector, int AdjustLeft,
                                                       int AdjustTop) {
  if (AJQuerySelector.empty()) return;
  TIWZQJScript s;
  s.AddF("var $el = %s(%s),", {ZQJQuery, ZQJsEscape(AJQuerySelector)});
  s.AddF("  $cmpopup = %s(%s);", {ZQJQuery, ZQJsEscape(PopupSelector())});
  s.Add("if (($cmpopup) && ($el)) {");
  s.Add("  var offset = $el.offset(),");
  s.Add("    json = {};");
  s.AddF("  json[\"x\"] = offset.left + ($el.outerWidth() / 2) - ($cmpopup.outerWidth() / 2) + %d;", {AdjustLeft});
  s.AddF("  json[\"y\"] = offset.top + ($el.outerHeight() / 2) - ($cmpopup.outerHeight()/ 2) + %d;", {AdjustTop});
  s.Add("  $el.contextMenu(json);");
  s.Add("}");
  AddJavaScriptToResponse(s.GetText(), true, true);
}

void TIWZQJQCustomContextMenu::ShowContextMenuOnCenter(rtl::TComponent* AControl, int AdjustLeft, int AdjustTop) {
  if (!AControl) return;
  ShowContextMenuOnCenter("#" + ZQGetCtrlHTMLName(AControl), AdjustLeft, AdjustTop);
}

void TIWZQJQCustomContextMenu::HideContextMenu(const std::string& AJQuerySelector) {
  if (AJQuerySelector.empty()) return;
  AddJavaScriptToResponse(rtl::Format("%s(%s).contextMenu(\"hide\");", {ZQJQuery, ZQJsEscape(AJQuerySelector)}), true,
                          true);
}

void TIWZQJQCustomContextMenu::HideContextMenu(rtl::TComponent* AControl) {
  if (!AControl) return;
  HideContextMenu("#" + ZQGetCtrlHTMLName(AControl));
}

// Needs no bound element: the event is triggered on the popup itself, found by its class name.
void TIWZQJQCustomContextMenu::HideContextMenu() {
  AddJavaScriptToResponse(rtl::Format("%s(%s).trigger(\"contextmenu:hide\");", {ZQJQuery, ZQJsEscape(PopupSelector())}),
                          true, true);
}

// Uses GetJSon and not GetCustomJSon, because for a menu built on demand the latter holds the
// build function, which would return the very variable being assigned. There is no "var" here:
// GetRenderScript declares the variable outside the ready function, so this assignment reaches it
// from inside that function and from a callback alike.
std::string TIWZQJQCustomContextMenu::GetCMOptionsFunc() {
  std::string br = TIWZQJScript::LineBreak();
  return rtl::Format("%s = ", {GetOptionsVar()}) + br +
         GetJQContextMenuOptions()->GetJSon()->AsJSon(JSonIdent(), true, false) + ";" + br;
}

// Replaces only the page variable. A menu registered without BuildOnDemand got its options as a
// literal and does not read the variable.
void TIWZQJQCustomContextMenu::RebuildContextMenu() { AddJavaScriptToResponse(GetCMOptionsFunc(), true, true); }

// The plugin drops a registration by its selector text, so this covers the selectors as they are
// now. The test in the script keeps it from failing on a page where the plugin is not loaded.
std::string TIWZQJQCustomContextMenu::GetPluginDestroyJs() {
  std::string result = TIWZQJQComponent::GetPluginDestroyJs();
  std::string selectors = GetJQContextMenuOptions()->GetSelectors();
  if (!selectors.empty())
    result += rtl::Format("if (%s.contextMenu) { %s.contextMenu(\"destroy\",%s); }",
                          {ZQJQuery, ZQJQuery, ZQJsEscape(selectors)});
  return result;
}

void TIWZQJQCustomContextMenu::CollectGridSelectors() {
  // Asked afresh at every render and kept apart from the free selectors, so
  // that rendering again never adds a grid's selectors twice.
  std::vector<std::string> selectors;
  // A registered component without the grid interface stays in the list but adds nothing, and so
  // does a grid that returns no list.
  for (rtl::TComponent* c : FInternalControls) {
    auto* grid = dynamic_cast<IIWZQJQContextMenuGridIntf*>(c);
    if (!grid) continue;
    std::unique_ptr<rtl::TStringList> list = grid->GetControlSelectors();
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i) selectors.push_back(list->GetStrings(i));
  }
  // Set even when nothing was gathered, so the selectors of a grid removed since the last render
  // disappear.
  GetJQContextMenuOptions()->SetGridSelectors(std::move(selectors));
}

// For a menu built on demand named MENU1 the text after the inherited script is "var MENU1_OPTS =
// {};" and then the ready function with the lines of WriteWidgetScript. The variable starts as an
// empty object and gets its real value inside that function.
std::string TIWZQJQCustomContextMenu::GetRenderScript() {
  TZQScriptWriter w(TIWZQJQComponent::GetRenderScript());
  if (IsDesigning()) return w.Take();
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  if (GetJQContextMenuOptions()->GetBuildOnDemand()) w.Code("var ").Code(GetOptionsVar()).Code(" = {};").Break();
  w.Code(ZQJQuery).Code("(function(){").Break().Code(ZQLinesText(TZQBreaks::None, lines));
  return w.Code("});").Break().Take();
}

void TIWZQJQCustomContextMenu::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || IsDesigning()) return;
  TZQWidgetOps ops(AScript);
  // Has to come first: both the destroy script and the registration read the grids' selectors
  // through GetSelectors and would otherwise work with those of the previous render.
  CollectGridSelectors();
  TIWZQJQContextMenuOptions* options = GetJQContextMenuOptions();
  // Taken down before registering, so that a render over an existing page does not leave two menus
  // on the same selectors.
  if (std::string destroy = GetPluginDestroyJs(); !destroy.empty()) ops.Splice(destroy);
  // Assigned before the registration below, so the build function finds the options from the first
  // opening on.
  if (options->GetBuildOnDemand()) ops.Splice(GetCMOptionsFunc());
  std::string warning;
  TIWZQJQContextMenuItems* items = options->GetItems();
  if (items->GetCount() > 0) {
    ISuperObject custom = options->GetCustomJSon();
    if (!custom->GetS("selector").empty())
      ops.Splice(TZQScriptWriter(ZQJQuery)
                     .Code(".contextMenu(")
                     .Break()
                     .Code(custom->AsJSon(JSonIdent(), true, false))
                     .Code(");")
                     .Break()
                     .Code(JQIdent(1))
                     .Take());
    else
      warning = "The ContextMenu doesn't have selectors!";
  } else if (ZQJavascriptDebug()) {
    // Both warnings are only written in debug mode. This one is not even set otherwise, while the
    // one for missing selectors is set and then dropped by the test below.
    warning = "The ContextMenu doesn't have items!";
  }
  if (ZQJavascriptDebug() && !warning.empty()) ops.Splice(ZQLogMessage(warning, zqlmtWarning));
  // A jQuery call changes only elements that exist when it runs, so this stands after the
  // registration. It is written even if the menu was not registered, and then finds no popup to
  // change.
  ops.Splice(TZQScriptWriter(ZQJQuery)
                 .Code("(")
                 .Code(ZQJsEscape(PopupSelector()))
                 .Code(").addClass(\"ui-widget\");")
                 .Break()
                 .Take());
  for (int i = 0; i < items->GetCount(); ++i) {
    TIWZQJQContextMenuItem* item = items->GetItem(static_cast<std::int16_t>(i));
    // A named Icon takes precedence over a custom one. The index passed on is the item's place in
    // the top-level list, with skipped items counted too.
    if (!item->GetIcon().empty()) continue;
    std::string icon = item->GetCustomIcon()->GetJQueryScript(i);
    if (!icon.empty()) ops.Splice(TZQScriptWriter(icon).Break().Take());
  }
}

std::string TIWZQJQCustomContextMenu::GetDocumentationLink() {
  return "http://medialize.github.io/jQuery-contextMenu/docs.html";
}

void TIWZQJQCustomContextMenu::AjaxPictureChanged(rtl::TObject* ASender) {
  TIWZQJQComponent::AjaxPictureChanged(ASender);
  if (FOptions.Has() && FOptions.Peek()->ItemsIfAny()) FOptions.Peek()->ItemsIfAny()->AjaxPictureChanged(ASender);
}

void TIWZQJQCustomContextMenu::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "contextMenu/jquery.contextMenu.js" : "contextMenu/jquery.contextMenu.min.js");
  AList->Add("contextMenu/vorn.contextMenu.utilities.js");
  AList->Add("contextMenu/vorn.jquery.contextMenu.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomContextMenu::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "contextMenu/jquery.contextMenu.css", IsDesigning());
  return tag;
}

// Acts on the items that streaming has created; a menu without options or items is left as it is
// and gets none here.
void TIWZQJQCustomContextMenu::Loaded() {
  TIWZQJQComponent::Loaded();
  if (FOptions.Has() && FOptions.Peek()->ItemsIfAny()) FOptions.Peek()->ItemsIfAny()->UpdateActions();
}

// Clears each place that may hold the component, since one component can be a registered grid and
// a bound control at once. Other operations than removal, and the menu's own destruction, need no
// clearing.
void TIWZQJQCustomContextMenu::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  // Placed before the return for missing options, because an image list can be set on a menu that
  // has no options yet.
  if (AComponent == FImages) SetImages(nullptr);
  std::erase(FInternalControls, AComponent);
  // Told from the component's destructor: only its identity is usable here.
  if (!FOptions.Has()) return;
  if (TIWZQJQContextMenuItems* items = FOptions.Peek()->ItemsIfAny()) items->ControlDestroyed(AComponent);
  if (TIWZQJQContextMenuSelectorList* list = FOptions.Peek()->SelectorListIfAny()) list->ControlDestroyed(AComponent);
}

}  // namespace zq
