// The items of a context menu: their JSON, their types, icons, actions and
// their server handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"
#include "tests/core/framework/ContextMenuTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqcm {

// Drives context menu items through a menu named Menu1 and compares the JSON and script text they
// produce as plain strings, so member order and escaping count as much as values. A test adds
// items with Add, and an item's position in its collection then shows up in its unique name, its
// event path and the scripts that address it. For server events and live changes, the test first
// calls Callback(true), then sends a request through DoAjaxRequest or changes a property and reads
// the resulting script with Queued.
class ItemsFixture : public SessionFixture {
 protected:
  // The base SetUp has to run first because Form, the owner of the menu, is used right after it.
  // The name matters too: the expected scripts and unique names contain it in upper case, as
  // MENU1.
  void SetUp() override {
    SessionFixture::SetUp();
    Menu = rtl::Create<TIWZQJQContextMenu>(Form);
    Menu->SetName("Menu1");
  }
  TIWZQJQContextMenuItems* Items() { return Menu->GetJQContextMenuOptions()->GetItems(); }
  // Items are numbered from 0 in the order of the Add calls, and several tests add fillers only to
  // move the item under test to a later index.
  TIWZQJQContextMenuItem* Add(const std::string& ACaption, TIWZQJQContextMenuItemType AType = jqcmitDefault) {
    TIWZQJQContextMenuItem* item = Items()->Add();
    item->SetCaption(ACaption);
    item->SetType_(AType);
    return item;
  }
  static std::string Json(TIWZQJQContextMenuItem* AItem) { return AItem->GetJson()->AsJSon(false, true, true); }
  TIWZQJQContextMenu* Menu = nullptr;
};

// A unique name is the parent's unique name plus an underscore and the zero-based index. The third
// sub item of the first item is therefore MENU1, then _0, then _2.
TEST_F(ItemsFixture, UniqueNamesFollowTheTree) {
  TIWZQJQContextMenuItem* first = Add("One");
  first->GetSubItems()->Add();
  first->GetSubItems()->Add();
  TIWZQJQContextMenuItem* third = first->GetSubItems()->Add();
  EXPECT_EQ(first->GetUniqueName(), "MENU1_0");
  EXPECT_EQ(third->GetUniqueName(), "MENU1_0_2");
  EXPECT_EQ(Items()->GetItemByUniqueName("MENU1_0"), first);
  // The lookup is case sensitive, so the lower-case spelling finds nothing.
  EXPECT_EQ(Items()->GetItemByUniqueName("menu1_0"), nullptr);
  EXPECT_EQ(Items()->GetItemByUniqueName("MENU1_0_2"), nullptr);  // top level only
}

TEST_F(ItemsFixture, SeparatorIsWrittenAsDashesAndNothingElse) {
  TIWZQJQContextMenuItem* sep = Add("ignored");
  // Once the flag is set the caption is no longer written, but the separator still takes index 0,
  // which is why Copy appears as MENU1_1.
  sep->SetSeparator(true);
  Add("Copy");
  ISuperObject json = Items()->GetJson();
  // The list comes back as an object of function type, so its text is read through RawString.
  EXPECT_TRUE(json->IsType(stFunction));
  EXPECT_EQ(json->RawString(), R"({"MENU1_0":"------","MENU1_1":{"disabled":false,"name":"Copy"}})");
}

TEST_F(ItemsFixture, ItemMembersTable) {
  struct TCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the item they are given.
    void (*Setup)(TIWZQJQContextMenuItem*);
    const char* Expected;
  };
  const TCase cases[] = {
      {"hidden with a class",
       [](TIWZQJQContextMenuItem* i) {
         i->SetClassName_("bold");
         // The hiding class is appended after the item's own class with a space: bold becomes
         // "bold ui-helper-hidden".
         i->SetVisible(false);
       },
       R"({"disabled":false,"name":"X","className":"bold ui-helper-hidden"})"},
      {"hidden without a class", [](TIWZQJQContextMenuItem* i) { i->SetVisible(false); },
       R"({"disabled":false,"name":"X"})"},
      {"icon, key, disabled",
       [](TIWZQJQContextMenuItem* i) {
         i->SetIcon("edit");
         i->SetAccessKey("e");
         i->SetDisabled(true);
       },
       R"({"accesskey":"e","disabled":true,"name":"X","icon":"edit"})"},
      {"text value",
       [](TIWZQJQContextMenuItem* i) {
         // The type has to be set before the typed options are fetched, because the accessor
         // throws when the item has another type.
         i->SetType_(jqcmitText);
         // The variant keeps its kind in the JSON: the number 7 is written without quotes, while
         // the string t further down gets them.
         i->TypeTextOptions()->SetValue(rtl::Variant(7));
       },
       R"({"value":7,"disabled":false,"type":"text","name":"X"})"},
      {"textarea without height",
       [](TIWZQJQContextMenuItem* i) {
         i->SetType_(jqcmitTextarea);
         // A height of 0 means not set and leaves the member out; the next case shows that 40 is
         // written.
         i->TypeTextareaOptions()->SetHeight(0);
       },
       R"({"disabled":false,"type":"textarea","name":"X"})"},
      {"textarea with height",
       [](TIWZQJQContextMenuItem* i) {
         i->SetType_(jqcmitTextarea);
         i->TypeTextareaOptions()->SetHeight(40);
         i->TypeTextareaOptions()->SetValue(rtl::Variant(std::string("t")));
       },
       R"({"value":"t","height":40,"disabled":false,"type":"textarea","name":"X"})"},
      {"checked box",
       [](TIWZQJQContextMenuItem* i) {
         i->SetType_(jqcmitCheckbox);
         i->TypeCheckboxOptions()->SetSelected(true);
       },
       R"({"selected":true,"disabled":false,"type":"checkbox","name":"X"})"},
      {"radio in a group",
       [](TIWZQJQContextMenuItem* i) {
         i->SetType_(jqcmitRadio);
         // The group name is written as the member "radio", next to the type, not inside a nested
         // options object.
         i->TypeRadioOptions()->SetGroupName("g");
         i->TypeRadioOptions()->SetValue(rtl::Variant(true));
       },
       R"({"value":true,"disabled":false,"type":"radio","name":"X","radio":"g"})"},
      {"empty select", [](TIWZQJQContextMenuItem* i) { i->SetType_(jqcmitSelect); },
       R"({"options":{},"disabled":false,"type":"select","name":"X"})"},
      {"html", [](TIWZQJQContextMenuItem* i) { i->SetType_(jqcmitHTML); },
       R"({"disabled":false,"type":"html","name":"X"})"},
  };
  for (const TCase& c : cases) {
    TIWZQJQContextMenuItem* item = Add("X");
    c.Setup(item);
    // The case name is printed on failure, and EXPECT lets the remaining cases run after a
    // mismatch.
    EXPECT_EQ(Json(item), c.Expected) << c.Name;
  }
}

TEST_F(ItemsFixture, RadioWithoutGroupCarriesItsAutomaticValue) {
  TIWZQJQContextMenuItem* item = Add("R", jqcmitRadio);
  // The automatic value is read from the item, since only its autoid prefix is fixed, and is then
  // expected unchanged in the JSON.
  std::string value = item->TypeRadioOptions()->GetValue().AsString();
  // rfind with position 0 can match only at the start, so a result of 0 means the value begins
  // with the prefix.
  EXPECT_EQ(value.rfind("autoid", 0), 0u) << value;
  std::string json = Json(item);
  EXPECT_THAT(json, Not(HasSubstr("\"radio\":")));
  EXPECT_THAT(json, HasSubstr("\"value\":\"" + value + "\""));
}

TEST_F(ItemsFixture, SelectOptionsAreEscapedData) {
  TIWZQJQContextMenuItem* item = Add("S", jqcmitSelect);
  TIWZQJQContextMenuItemTypeSelect* select = item->TypeSelectOptions();
  TIWZQJQContextMenuSelectItem* a = select->GetOptions()->Add();
  a->SetValue("a");
  // Holds both a quote and a closing script tag. The quote must come out as \" and the tag as
  // <\/script>, otherwise the text would end the string or the surrounding script block early.
  a->SetText(R"(say "hi" </script>)");
  // This option has no text and is expected with an empty one. The expected JSON also lists b
  // before a, although a was added first.
  select->GetOptions()->Add()->SetValue("b");
  select->SetSelectedIndex(5);  // beyond the last option: ignored
  EXPECT_EQ(select->GetSelectedIndex(), -1);
  // The index is translated to the option's value when written: index 1 gives "selected":"b".
  select->SetSelectedIndex(1);
  std::string json = Json(item);
  EXPECT_THAT(json, HasSubstr(R"("options":{"b":"","a":"say \"hi\" <\/script>"})"));
  EXPECT_THAT(json, HasSubstr(R"("selected":"b")"));
  // Options deleted after the index was set leave the render working.
  select->GetOptions()->Delete(1);
  // One option is left, so the stored index 1 no longer matches any and "selected" is dropped.
  EXPECT_NO_THROW(json = Json(item));
  EXPECT_THAT(json, Not(HasSubstr("\"selected\"")));
  EXPECT_NO_THROW(Menu->GetRenderScript());
}

TEST_F(ItemsFixture, TypeChangeMakesFreshOptionsAndCastsAreChecked) {
  TIWZQJQContextMenuItem* item = Add("T", jqcmitText);
  item->TypeTextOptions()->SetValue(rtl::Variant(std::string("old")));
  item->SetType_(jqcmitRadio);
  EXPECT_THROW(item->TypeTextOptions(), rtl::EInvalidCast);
  EXPECT_NE(item->TypeRadioOptions(), nullptr);
  // Going back to the text type does not bring back "old": each change of type starts with empty
  // options, so they must be fetched and filled again afterwards.
  item->SetType_(jqcmitText);
  EXPECT_TRUE(item->TypeTextOptions()->GetValue().IsEmpty());
  EXPECT_THROW(item->TypeSelectOptions(), rtl::EInvalidCast);
  EXPECT_THROW(item->TypeZQCustomOptions(), rtl::EInvalidCast);
}

TEST_F(ItemsFixture, CallbackIsWrittenOnlyWithAScriptOrHandler) {
  TIWZQJQContextMenuItem* item = Add("C");
  EXPECT_THAT(Json(item), Not(HasSubstr("callback")));
  item->GetOnCallback()->SetScript("function(key,obj){ alert(key); }");
  // The AddChangedControl call is inserted directly after the opening brace of the given function,
  // and the function is written as bare script, not as a quoted string.
  EXPECT_THAT(Json(item), HasSubstr(R"("callback":function(key,obj){AddChangedControl("MENU1"); alert(key); })"));
}

TEST_F(ItemsFixture, ServerHandlerCallsTheMenusCallbackWithTheItemsPath) {
  Add("A");
  Add("B");
  TIWZQJQContextMenuItem* third = Add("C");
  TIWZQJQContextMenuItem* sub = third->GetSubItems()->Add();
  THandlerLog log;
  sub->GetOnCallback()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnEvent));
  // The path is built from collection indexes: C is the third item, hence Items[2], and its first
  // child is SubItems.Items[0].
  EXPECT_EQ(sub->GetOnCallback()->GetEventID(), "JQContextMenuOptions.Items.Items[2].SubItems.Items[0].OnCallback");
  std::string script = sub->GetOnCallback()->GetScriptToExecute();
  EXPECT_EQ(script.rfind(R"(function(key,obj){AddChangedControl("MENU1");)", 0), 0u) << script;
  EXPECT_THAT(script, HasSubstr("ajaxevent=JQContextMenuOptions.Items.Items[2].SubItems.Items[0].OnCallback"));
  EXPECT_THAT(script, HasSubstr(R"("MENU1.DoAjaxRequest")"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQContextMenuOptions.Items.Items[2].SubItems.Items[0].OnCallback");
  Callback(true);
  // The request is routed by the ajaxevent path alone, down through the nested collections, and
  // the handler receives the sub item as its sender, not the menu.
  Menu->DoAjaxRequest(&params);
  EXPECT_EQ(log.Calls, 1);
  EXPECT_EQ(log.Sender, sub);
}

TEST_F(ItemsFixture, TypeOptionEventsCarryTheItemInTheirPathAndReachTheirHandler) {
  Add("A");
  TIWZQJQContextMenuItem* item = Add("T", jqcmitText);
  THandlerLog log;
  // The events are reached through the general type options, without a cast to the text type.
  TIWZQJSonFunc* onChange = item->GetTypeOptions()->GetEvents()->GetOnChange();
  onChange->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnEvent));
  EXPECT_EQ(onChange->GetEventID(), "JQContextMenuOptions.Items.Items[1].TypeOptions.Events.OnChange");
  std::string json = Json(item);
  EXPECT_THAT(json, HasSubstr("ajaxevent=JQContextMenuOptions.Items.Items[1].TypeOptions.Events.OnChange"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQContextMenuOptions.Items.Items[1].TypeOptions.Events.OnChange");
  Callback(true);
  Menu->DoAjaxRequest(&params);
  EXPECT_EQ(log.Calls, 1);
}

TEST_F(ItemsFixture, HidingAnItemDuringACallbackHidesItsListEntry) {
  Add("A");
  TIWZQJQContextMenuItem* second = Add("B");
  second->SetVisible(false);  // outside a callback: stored only
  EXPECT_EQ(Menu->GetSubmitResponseScriptListIntf(false), nullptr);
  Callback(true);
  // The item is already hidden from the call before the callback, yet a script is expected again.
  // The setter must therefore not skip an unchanged value here.
  second->SetVisible(false);
  second->SetVisible(true);
  // Both changes are kept in call order and not merged. The 1 in li:eq(1) is the zero-based index
  // of B.
  EXPECT_EQ(Queued(Menu), R"js($(".MENU1.context-menu-list").find("li:eq(1)").addClass("ui-helper-hidden");)js"
                          R"js($(".MENU1.context-menu-list").find("li:eq(1)").removeClass("ui-helper-hidden");)js");
}

TEST_F(ItemsFixture, CustomControlItemPointsAtItsControlAndForgetsItWhenFreed) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  TIWZQJQContextMenuItem* parent = Add("P");
  TIWZQJQContextMenuItem* sub = parent->GetSubItems()->Add();
  sub->SetType_(jqcmitZQCustom);
  sub->TypeZQCustomOptions()->SetControl(region);
  EXPECT_THAT(Json(sub), HasSubstr(R"("zqcustomId":"#REGION1")"));
  // The control goes away while a nested item still refers to it. The item has to clear its
  // reference, or the next two checks would use a freed object.
  region->Free();
  EXPECT_EQ(sub->TypeZQCustomOptions()->GetControl(), nullptr);
  EXPECT_THAT(Json(sub), Not(HasSubstr("zqcustomId")));
}

TEST_F(ItemsFixture, IconScriptsWriteTheirTextsAsLiterals) {
  TIWZQJQContextMenuItem* plain = Add("A");
  plain->GetCustomIcon()->SetUIIcon("ui-icon-gear");
  TIWZQJQContextMenuItem* withIcon = Add("B");
  withIcon->SetIcon("edit");  // the plugin's own icon: no custom icon script
  withIcon->GetCustomIcon()->SetUIIcon("ui-icon-x");
  TIWZQJQContextMenuItem* pictured = Add("C");
  // The address mixes a slash, a single and a double quote. In the expected script the slash and
  // the double quote are escaped, and the single quote stays as it is because the literal is in
  // double quotes.
  pictured->GetCustomIcon()->GetPicture()->SetUrl("data:image/png;base64,AA'\"");
  EXPECT_EQ(plain->GetCustomIcon()->GetJQueryScript(0),
            R"(ZQAddCMCustomIcon("MENU1.context-menu-list",0,"ui-icon-gear");)");
  EXPECT_EQ(pictured->GetCustomIcon()->GetJQueryScript(2),
            R"(ZQAddCMCustomIcon("MENU1.context-menu-list",2,"data:image\/png;base64,AA'\"",true,0,0);)");
  std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(ZQAddCMCustomIcon("MENU1.context-menu-list",0,"ui-icon-gear");)"));
  EXPECT_THAT(script, Not(HasSubstr("ui-icon-x")));
  // C keeps index 2 although B gets no script: the number counts items, not icons.
  EXPECT_THAT(script, HasSubstr(R"(ZQAddCMCustomIcon("MENU1.context-menu-list",2,)"));
  // A class given during a callback goes to the browser at once.
  Callback(true);
  plain->GetCustomIcon()->SetUIIcon("ui-icon-\"q");
  EXPECT_EQ(Queued(Menu), R"(ZQAddCMCustomIcon("MENU1.context-menu-list",0,"ui-icon-\"q");)");
  EXPECT_EQ(Add("D")->GetCustomIcon()->GetPictureWidth(), 16);
}

TEST_F(ItemsFixture, ChangedPictureQueuesTheIconOfItsItem) {
  Add("A");
  TIWZQJQContextMenuItem* sub = Add("B")->GetSubItems()->Add();
  TIWZQPictureEx* picture = sub->GetCustomIcon()->GetPicture();
  // Set before the callback starts, so what is queued later comes from AjaxPictureChanged alone.
  picture->SetUrl("data:image/png;base64,QQ");
  Callback(true);
  Menu->AjaxPictureChanged(picture);
  EXPECT_EQ(Queued(Menu), R"(ZQAddCMCustomIcon("MENU1.context-menu-list",0,"data:image\/png;base64,QQ",true,0,0);)");
  // The menu is not the picture of any item, so the search reports that nothing was found.
  EXPECT_FALSE(Items()->AjaxPictureChanged(Menu));
}

TEST_F(ItemsFixture, ActionGivesCaptionStateAndClick) {
  auto* list = rtl::Create<vcl::TActionList>(Form);
  auto* images = rtl::Create<vcl::TImageList>(Form);
  list->SetImages(images);
  auto* action = rtl::Create<vcl::TAction>(Form);
  action->SetActionList(list);
  action->SetCaption("Print");
  action->SetEnabled(false);
  action->SetImageIndex(3);
  THandlerLog log;
  action->SetOnExecute(rtl::TNotifyEvent(&log, &THandlerLog::OnSimple));
  TIWZQJQContextMenuItem* item = Add("");
  item->SetAction(action);
  EXPECT_EQ(item->GetCaption(), "Print");
  EXPECT_TRUE(item->GetDisabled());
  EXPECT_EQ(item->GetControlImageIndex(), 3);
  // The menu takes over the image list of the action's list, which gives the item's image index 3
  // something to refer to.
  EXPECT_EQ(Menu->GetImages(), images);
  // The link stays live: a later change of the action reaches the item without another SetAction.
  action->SetCaption("Print all");
  EXPECT_EQ(item->GetCaption(), "Print all");
  rtl::TStringList params;
  params.Add("ajaxevent=JQContextMenuOptions.Items.Items[0].OnCallback");
  Callback(true);
  // The item has no handler of its own, so its callback runs the action. OnExecute then sees the
  // action as sender, and the menu is available as the action component.
  Menu->DoAjaxRequest(&params);
  EXPECT_EQ(log.Calls, 1);
  EXPECT_EQ(log.Sender, action);
  EXPECT_EQ(action->GetActionComponent(), Menu);
  // Removing the action only cuts the link; the caption it supplied stays on the item, as the last
  // check shows.
  item->SetAction(nullptr);
  EXPECT_EQ(item->GetAction(), nullptr);
  // Senders that are not custom actions change nothing.
  item->ActionChange(Menu, false);
  EXPECT_EQ(item->GetCaption(), "Print all");
}

TEST_F(ItemsFixture, AnActionReachesTheItemThroughItsClientInterface) {
  TIWZQJQContextMenuItem* item = Add("Open");
  // Calls go through the interface an action uses for its clients, so the checks on item show that
  // both views share the same state.
  IIWControl* client = item;
  EXPECT_EQ(client->GetControlCaption(), "Open");
  client->SetControlCaption("Open file");
  EXPECT_EQ(item->GetCaption(), "Open file");
  // Enabled is the item's Disabled the other way round.
  EXPECT_TRUE(client->GetControlEnabled());
  client->SetControlEnabled(false);
  EXPECT_TRUE(item->GetDisabled());
  EXPECT_FALSE(client->GetControlEnabled());
  // An item has no hint and no shortcut: what an action sends is dropped.
  client->SetControlHint("tip");
  EXPECT_EQ(client->GetControlHint(), "");
  client->SetControlShortCut(0x4F);
  EXPECT_EQ(client->GetControlShortCut(), 0);
  client->SetControlVisible(false);
  EXPECT_FALSE(item->GetVisible());
  EXPECT_TRUE(client->GetControlVisible() == item->GetVisible());
}

TEST_F(ItemsFixture, AssignCopiesTheWholeItem) {
  TIWZQJQContextMenuItem* src = Add("Src", jqcmitCheckbox);
  src->TypeCheckboxOptions()->SetSelected(true);
  src->GetSubItems()->Add()->SetCaption("child");
  src->GetCustomIcon()->SetUIIcon("ui-icon-a");
  TIWZQJQContextMenuItem* dst = Add("Dst");
  // The target starts with the default type, so Assign must also take over the type; otherwise
  // fetching the checkbox options below would throw.
  dst->Assign(src);
  EXPECT_EQ(dst->GetCaption(), "Src");
  EXPECT_EQ(dst->GetType_(), jqcmitCheckbox);
  EXPECT_TRUE(dst->TypeCheckboxOptions()->GetSelected());
  // ASSERT stops the test here when the child is missing, because the next line reads element 0.
  ASSERT_EQ(dst->GetSubItems()->GetCount(), 1);
  EXPECT_EQ(dst->GetSubItems()->GetItem(0)->GetCaption(), "child");
  EXPECT_EQ(dst->GetCustomIcon()->GetUIIcon(), "ui-icon-a");
  EXPECT_EQ(dst->GetDisplayName(), "Src");
}

}  // namespace zqcm
