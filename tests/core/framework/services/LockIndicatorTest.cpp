// The lock indicator: its items' plugin options, message markup and lock
// scripts and custom picture, the component's ownership rules, default items,
// page scripts and older form-file names, and the event functions that
// choose an item.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "core/framework/services/IWZQJQLockIndicatorItems.h"
#include "platform/classes/Streaming.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/platform/web/TestSession.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;


// Every test runs in its own session, with a form that owns one lock indicator without items.
// NewItem appends an item, so the first call gives item 0.
class LockIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session = iwtest::NewTestSession();
    // The session is made current for this thread before the form and the indicator are created.
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
    LI = rtl::Create<TIWZQJQCustomLockIndicator>(Form);
  }
  void TearDown() override {
    Session.reset();
    // Cleared last, so the variable still names the session while that is being destroyed, and no
    // later test on this thread finds the old pointer.
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  TIWZQJQLockIndicatorItem* NewItem() { return LI->GetIndicators()->Add(); }

  std::unique_ptr<iw::TIWApplication> Session;
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQCustomLockIndicator* LI = nullptr;
};

TEST_F(LockIndicatorTest, OwnerRulesAndFixedName) {
  EXPECT_EQ(LI->GetName(), "IWZQJQLockIndicator1");
  // The name is fixed, so setting another one has no effect and raises nothing.
  LI->SetName("Other");
  EXPECT_EQ(LI->GetName(), "IWZQJQLockIndicator1");

  // Tries to create an indicator for the given owner and compares the message. A creation that
  // succeeds is reported as a failure.
  auto expectMessage = [](rtl::TComponent* owner, const std::string& msg) {
    try {
      rtl::Create<TIWZQJQCustomLockIndicator>(owner);
      ADD_FAILURE() << "no exception";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()), msg);
    }
  };
  expectMessage(nullptr, "LockIndicator it's Allowed only in IWServerController or IWForm!");
  // This component has no owner to free it, so the smart pointer does. It stands for an owner that
  // is neither a form nor a server controller.
  std::unique_ptr<rtl::TComponent> dataModule(rtl::Create<rtl::TComponent>(nullptr));
  expectMessage(dataModule.get(), "LockIndicator it's Allowed only in IWServerController or IWForm!");
  expectMessage(Form, "Only one LockIndicator it's Allowed per IWForm or IWServerController!");
  EXPECT_EQ(Form->GetComponentCount(), 1);  // the refused one left nothing behind

  // One on the server controller coexists and names its functions with "sc".
  iw::TIWServerControllerBase sc;
  auto* scLI = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  // The item must exist before the default index is set, because an index outside the list is
  // stored as -1.
  scLI->GetIndicators()->Add();
  scLI->SetAsyncIndicatorIndex(0);
  std::string script = scLI->GetJQueryScript(true, false);
  EXPECT_THAT(script, HasSubstr("function IndicatorAjaxBegin_sc0() {"));
  EXPECT_THAT(script, HasSubstr("function scZQGetNeedsIndicator(evt,handler) {"));
  // The prefix keeps item 2 of the controller (sc2) apart from item 2 of the form (2) when both
  // indicators write functions to one page.
  EXPECT_EQ(scLI->GetFuncIndex(2), "sc2");
  EXPECT_EQ(LI->GetFuncIndex(2), "2");
}

TEST_F(LockIndicatorTest, NewItemOptionsAndLockScript) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  // False asks for the options of the lock, true for those of the unlock.
  std::string opts = item->GetPropSettings(false);
  EXPECT_THAT(opts, HasSubstr("css:{}"));
  EXPECT_THAT(opts, HasSubstr("overlayCSS:{cursor:\"wait\"}"));
  EXPECT_THAT(opts, HasSubstr("title:null"));
  // The nested settings objects shape the message markup and the lock script. They aren't plugin
  // options and must not appear under their own names.
  EXPECT_THAT(opts, Not(HasSubstr("messageSetting")));
  EXPECT_THAT(opts, Not(HasSubstr("imageSettings")));
  EXPECT_THAT(opts, HasSubstr("message:\"<span id=\\\"IWZQJQLOCKINDICATOR1_LOCKMSG\\\""));

  // A form's indicator reads its options from the page's settings function.
  EXPECT_EQ(item->GetJQueryScript(false),
            "$.blockUI.defaults.css = {}; $.blockUI.defaults.overlayCSS = {};"
            "var pluginOpts = IWZQJQLOCKINDICATOR1PropSettings(0);"
            "$.blockUI(pluginOpts);");
  // With a css value set, the lines that empty the defaults are dropped.
  item->SetCss(R"({"border":"none"})");
  EXPECT_THAT(item->GetJQueryScript(false), Not(HasSubstr("defaults")));

  item->SetTitle("Busy");
  EXPECT_THAT(item->GetPropSettings(false), HasSubstr("title:\"Busy\""));
}

TEST_F(LockIndicatorTest, MessageMarkup) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  item->GetMessageSettings()->SetMessage("");
  // An empty message and a hidden one differ: empty gives null, while hidden gives an empty string
  // and keeps the text for later.
  EXPECT_THAT(item->GetPropSettings(false), HasSubstr("message:null"));
  item->GetMessageSettings()->SetMessage("Wait");
  item->GetMessageSettings()->SetVisible(false);
  EXPECT_EQ(item->GetMessageHTML(), "");
  EXPECT_THAT(item->GetPropSettings(false), HasSubstr("message:\"\""));

  item->GetMessageSettings()->SetVisible(true);
  TIWZQJQLockIndicatorImageSettings* img = item->GetImageSetting();
  img->SetTheme(jqlisRed);
  img->SetImage(jqlidiLoading3);
  // Width and height follow from the chosen image, so nobody has to set them.
  EXPECT_EQ(img->GetWidth(), 66);
  EXPECT_EQ(img->GetHeight(), 66);
  EXPECT_THAT(item->GetImageSrc(), HasSubstr("/css/loading-animation/red/Loading3.gif?v="));
  // Top puts the image before the text and stacks the two as centred blocks.
  img->SetAlignment(jqliiaTop);
  std::string html = item->GetMessageHTML();
  std::size_t imgAt = html.find("<img");
  std::size_t spanAt = html.find("<span");
  ASSERT_NE(imgAt, std::string::npos);
  ASSERT_NE(spanAt, std::string::npos);
  EXPECT_LT(imgAt, spanAt);
  EXPECT_THAT(html, HasSubstr("class=\"zq-lock-image-align-vert\""));
  EXPECT_THAT(html, HasSubstr("style=\"display:block; text-align: center;vertical-align: middle;"));
  // Right puts the text first and lays the two out side by side as table cells.
  img->SetAlignment(jqliiaRight);
  html = item->GetMessageHTML();
  EXPECT_LT(html.find("<span"), html.find("<img"));
  EXPECT_THAT(html, HasSubstr("display:table-cell;vertical-align: middle;"));
  // Choosing no image also resets the size and empties the source.
  img->SetImage(jqlidiNone);
  EXPECT_EQ(img->GetWidth(), 0);
  EXPECT_EQ(item->GetImageSrc(), "");
}

TEST_F(LockIndicatorTest, MessageIsTextNotMarkup) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  // The message passes through two layers: its markup characters become HTML entities, and the
  // resulting markup is then written as a script string.
  item->GetMessageSettings()->SetMessage("<b>\"x\" & 'y'</script>");
  std::string html = item->GetMessageHTML();
  EXPECT_THAT(html, Not(HasSubstr("<b>")));
  EXPECT_THAT(html, HasSubstr("&lt;b&gt;"));
  std::string opts = item->GetPropSettings(false);
  EXPECT_THAT(opts, Not(HasSubstr("</script>")));  // never closes the page's script block
}

TEST_F(LockIndicatorTest, UnlockSettings) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  // Unlock options hold only what was changed, so a new item gives an empty literal.
  EXPECT_EQ(item->GetPropSettings(true), "{}");
  item->SetFadeOut(100);
  EXPECT_EQ(item->GetPropSettings(true), "{fadeOut:100}");
  EXPECT_EQ(item->GetJQueryScript(true), "$.unblockUI({fadeOut:100});");
}

TEST_F(LockIndicatorTest, ControlBoundItemAndPosition) {
  auto* btn = rtl::Create<iw::TIWButton>(Form);
  btn->SetName("Btn");
  TIWZQJQLockIndicatorItem* item = NewItem();
  // Binding a control also switches InElement on, so the position script looks for the block
  // inside the element and not for the page's.
  item->SetControl(btn);
  EXPECT_TRUE(item->GetPositionOptions()->GetInElement());
  std::string s = item->GetJQueryScript(false);
  // A bound item blocks just its control through block, where a free one blocks the whole page
  // through blockUI.
  EXPECT_THAT(s, HasSubstr("$(\"#BTN\").block(pluginOpts);"));
  EXPECT_THAT(s, HasSubstr("$(\".blockUI.blockElement\").position({"));
  EXPECT_THAT(s, HasSubstr("of:\"#BTN\""));
  EXPECT_THAT(s, HasSubstr("my:\"center center\""));
  EXPECT_EQ(item->GetJQueryScript(true), "$(\"#BTN\").unblock({});");

  // Removing the control switches InElement off again, and the position is then measured against
  // the window.
  item->SetControl(nullptr);
  EXPECT_FALSE(item->GetPositionOptions()->GetInElement());
  s = item->GetJQueryScript(false);
  EXPECT_THAT(s, HasSubstr("$.blockUI(pluginOpts);"));
  EXPECT_THAT(s, HasSubstr("$(\".blockUI.blockPage\").position({of:window,"));

  // A destroyed control leaves no dangling reference.
  item->SetControl(btn);
  btn->Free();
  EXPECT_EQ(item->GetControl(), nullptr);
}

TEST_F(LockIndicatorTest, PositionOptionsAssignCopiesAllThree) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  TIWZQJQLockPositionOptions other(nullptr);
  other.SetPosition(jqlpRightBottom);
  other.SetInElement(true);
  // With the settings switched off, the lock script leaves out its position call altogether.
  other.SetUseSettings(false);
  // The setter copies the three values into the item's own object, so the local one may go out of
  // scope afterwards.
  item->SetPositionOptions(&other);
  EXPECT_EQ(item->GetPositionOptions()->GetPosition(), jqlpRightBottom);
  EXPECT_TRUE(item->GetPositionOptions()->GetInElement());
  EXPECT_FALSE(item->GetPositionOptions()->GetUseSettings());
  EXPECT_THAT(item->GetJQueryScript(false), Not(HasSubstr(".position(")));
}

TEST_F(LockIndicatorTest, ItemByNameAndDefaultName) {
  TIWZQJQLockIndicatorItem* first = NewItem();
  TIWZQJQLockIndicatorItem* second = NewItem();
  second->SetName("Saving");
  // An unnamed item answers to the component's HTML name, an underscore and its index.
  EXPECT_EQ(first->GetName(), "IWZQJQLOCKINDICATOR1_0");
  EXPECT_EQ(LI->GetIndicators()->ItemByName("IWZQJQLOCKINDICATOR1_0"), first);
  // Names are compared without regard to case, for default and given names alike.
  EXPECT_EQ(LI->GetIndicators()->ItemByName("iwzqjqlockindicator1_0"), first);
  EXPECT_EQ(LI->GetIndicators()->ItemByName("saving"), second);
  EXPECT_EQ(LI->GetIndicators()->ItemByName("nothing"), nullptr);
}

TEST_F(LockIndicatorTest, DefaultIndexes) {
  NewItem();
  NewItem();
  NewItem();
  // Three items give the valid indexes 0 to 2, so 3 is refused and stored as -1, which stands for
  // no default.
  LI->SetAsyncIndicatorIndex(3);
  EXPECT_EQ(LI->GetAsyncIndicatorIndex(), -1);
  EXPECT_EQ(LI->GetActiveAsyncIndicator(), nullptr);
  LI->SetAsyncIndicatorIndex(2);
  LI->SetSubmitIndicatorIndex(1);
  EXPECT_EQ(LI->GetActiveAsyncIndicator(), LI->GetIndicators()->GetItem(2));
  // Deleting an item that is not a default leaves the indexes where they are.
  LI->GetIndicators()->Delete(0);
  EXPECT_EQ(LI->GetAsyncIndicatorIndex(), 2);
  EXPECT_EQ(LI->GetActiveAsyncIndicator(), nullptr);
  EXPECT_EQ(LI->GetSubmitIndicatorIndex(), 1);
  // This deletes the very position that is the submit default, so that index falls back to -1.
  LI->GetIndicators()->Delete(1);
  EXPECT_EQ(LI->GetSubmitIndicatorIndex(), -1);
}

TEST_F(LockIndicatorTest, MomentScripts) {
  // With no items, each of the three scripts is empty, so the page gets no lock functions at all.
  EXPECT_EQ(LI->GetJQueryScript(true, false), "");
  EXPECT_EQ(LI->GetCreatePreImagesScript(), "");
  EXPECT_EQ(LI->GetRenderScript(), "");

  TIWZQJQLockIndicatorItem* item = NewItem();
  LI->SetAsyncIndicatorIndex(0);
  std::string ajax = LI->GetJQueryScript(true, false);
  EXPECT_THAT(ajax, HasSubstr("function IndicatorAjaxBegin_0() { "));
  EXPECT_THAT(ajax, HasSubstr("var evt = ZQGetEventName(params,handler); "));
  // An item chosen for the event itself comes first. The default item 0 is used only when none was
  // chosen and the event is one that needs an indicator.
  EXPECT_THAT(ajax, HasSubstr("if (fnc && fnc.length > 0) fnc = \"IndicatorAjaxBegin_\" + fnc; "));
  EXPECT_THAT(ajax, HasSubstr("else if (ZQGetNeedsIndicator(evt,handler))  fnc = \"IndicatorAjaxBegin_\" + \"0\"; "));
  EXPECT_THAT(ajax, HasSubstr("return ZQIsInStrArray(evt,[\".OnClick$\"]);"));
  EXPECT_THAT(ajax, HasSubstr("return ZQIsInStrArray(evt,[\".OnAsyncDoubleClick$\",\".OnAsyncClick$\"]);"));

  // Without a default submit item the dispatcher locks only for events that chose one.
  std::string submit = LI->GetJQueryScript(false, false);
  // The else branch would fall back on a default submit item, and none is set yet.
  EXPECT_THAT(submit, Not(HasSubstr("else  fnc")));
  LI->SetSubmitIndicatorIndex(0);
  EXPECT_THAT(LI->GetJQueryScript(false, false), HasSubstr("else  fnc = \"IndicatorSubmitBegin_\" + \"0\"; "));

  item->GetImageSetting()->SetImage(jqlidiLoading2);
  std::string pre = LI->GetCreatePreImagesScript();
  // Searching backwards from position 0 can match only at the start, so this checks what the
  // script begins with.
  EXPECT_EQ(pre.rfind("ZQCreateLock(\"", 0), 0u) << pre;
  // The source is written as an escaped string literal.
  EXPECT_THAT(pre, HasSubstr("loading-animation\\/black\\/Loading2.gif"));

  std::string render = LI->GetRenderScript();
  EXPECT_EQ(render.rfind("function IWZQJQLOCKINDICATOR1PropSettings(idx){   var storeSettings = [];   "
                         "storeSettings.push({",
                         0),
            0u)
      << render;
}

TEST_F(LockIndicatorTest, ExpressionListsAreWrittenAsTheyAre) {
  // The list comes with default expressions, so it is emptied before the test adds its own.
  LI->GetAjaxEventsRegEx()->Clear();
  LI->GetAjaxEventsRegEx()->Add("\\.OnAsync(Click|Change)$");
  // The array text keeps the single backslash just as it was entered, without doubling it.
  EXPECT_EQ(LI->GetAjaxEventsRegExJsArr(), "[\"\\.OnAsync(Click|Change)$\"]");
  LI->GetAjaxEventsZQRegEx()->Clear();
  EXPECT_EQ(LI->GetAjaxEventsZQRegExJsArr(), "[]");
}

TEST_F(LockIndicatorTest, EventFunctionsChooseAnItem) {
  zqtest::TTestControl ctrl(nullptr);
  TIWZQJSonFunc* f = ctrl.GetOpts()->OnClick();
  f->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  NewItem();
  TIWZQJQLockIndicatorItem* item = NewItem();
  // Choosing the item links both sides: the function takes over the item's indicator and index,
  // and the item lists the function so that it can release it when deleted.
  f->SetIndicatorItem(item);
  EXPECT_EQ(f->GetIndicator(), LI);
  EXPECT_EQ(f->GetIndicatorIndex(), 1);
  ASSERT_NE(item->GetFuncs(), nullptr);
  EXPECT_EQ(item->GetFuncs()->GetCount(), 1);
  std::string script = f->GetScript(false);
  // The function's script stores the index under the event's full name, which is how the lock
  // functions find the choice.
  EXPECT_THAT(script, HasSubstr("GEventIndicators[\"BTN1.Opts.OnClick\"] = \"1\";"));

  // Deleting the item releases every event function that used it.
  LI->GetIndicators()->Delete(1);
  EXPECT_EQ(f->GetIndicatorItem(), nullptr);
  EXPECT_THAT(f->GetScript(false), Not(HasSubstr("GEventIndicators")));

  // A server controller's item is written with "sc".
  iw::TIWServerControllerBase sc;
  auto* scLI = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  scLI->GetIndicators()->Add();
  f->SetIndicatorItem(scLI->GetIndicators()->GetItem(0));
  EXPECT_THAT(f->GetScript(false), HasSubstr("GEventIndicators[\"BTN1.Opts.OnClick\"] = \"sc0\";"));
  // The controller is declared after the control and so is destroyed before it. Letting go of the
  // item here keeps the function from holding one that is gone.
  f->SetIndicatorItem(nullptr);
}

TEST_F(LockIndicatorTest, LockQueuesForTheNextRender) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  item->Lock();
  // Outside a callback the lock script waits in the form's init text.
  EXPECT_THAT(Form->PendingInitText(), HasSubstr("$.blockUI(pluginOpts);"));
}

TEST_F(LockIndicatorTest, ACallbacksLockGoesOutWithItsFormsAnswerAndAControllersAtOnce) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  TIWZQJQLockIndicatorItem* item = NewItem();
  iw::TIWServerControllerBase sc;
  auto* scLI = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  TIWZQJQLockIndicatorItem* scItem = scLI->GetIndicators()->Add();
  Session->SetIsCallBack(true);
  Session->SetCallBackProcessing(true);
  // The form's indicator queues: nothing in the response before the answer.
  item->Unlock();
  EXPECT_EQ(Session->GetCallBackResponse().Render(), head + "<response></response>");
  // The controller's, shared by every session, answers into this session's response.
  scItem->Lock();
  const std::string scLock = "<execute><![CDATA[" + scItem->GetJQueryScript(false) + "]]></execute>";
  EXPECT_EQ(Session->GetCallBackResponse().Render(), head + "<response>" + scLock + "</response>");
  // Rendering the form's updates moves its queued unlock into the response, behind the
  // controller's lock that is already there.
  iw::RenderAsyncUpdates(*Form);
  EXPECT_EQ(Session->GetCallBackResponse().Render(),
            head + "<response>" + scLock + "<execute><![CDATA[$.unblockUI({});]]></execute></response>");
  Session->SetIsCallBack(false);
  Session->SetCallBackProcessing(false);
}

TEST_F(LockIndicatorTest, CustomImageIsAPicture) {
  TIWZQJQLockIndicatorItem* item = NewItem();
  TIWZQJQLockIndicatorImageSettings* img = item->GetImageSetting();
  // Peek only looks, while GetCustomImage makes the picture on first use. Reading the source has
  // to go through the former, or each item would end up with an empty picture.
  EXPECT_EQ(img->PeekCustomImage(), nullptr);
  EXPECT_EQ(item->GetImageSrc(), "");  // reading the source makes no picture
  EXPECT_EQ(img->PeekCustomImage(), nullptr);

  TIWZQPictureEx* pic = img->GetCustomImage();
  EXPECT_EQ(pic->GetOwner(), LI);
  EXPECT_EQ(pic->GetRenderName(), "IWZQJQLOCKINDICATOR1_CUSTOMIMG");
  EXPECT_FALSE(pic->GetUserCache());
  EXPECT_EQ(pic->GetImageIndex(), -1);

  // A custom picture wins over the built-in image.
  img->SetImage(jqlidiLoading3);
  // The address holds a double quote and a closing script tag, so it would break out of a script
  // string or an HTML attribute if written raw.
  const std::string url = "http://img.example/w\"a</script>.gif";
  pic->SetUrl(url);
  EXPECT_EQ(item->GetImageSrc(), url);
  // Not in the designer: the built-in choice stays.
  EXPECT_EQ(img->GetImage(), jqlidiLoading3);

  // The source reaches the page only as string literals.
  std::string pre = LI->GetCreatePreImagesScript();
  // The built-in image is still chosen, yet only the custom address is preloaded.
  EXPECT_EQ(pre, "ZQCreateLock(" + ZQJsEscape(url) + "); ");
  EXPECT_THAT(pre, Not(HasSubstr("</script>")));
  std::string html = item->GetMessageHTML();
  // In the markup the same address is escaped as an attribute value, with entities in place of
  // backslashes.
  EXPECT_THAT(html,
              HasSubstr("<img id=\"IWZQJQLOCKINDICATOR1_LOCKIMG\" src=\"http://img.example/w&quot;a&lt;/script&gt;.gif\""));
  std::string opts = item->GetPropSettings(false);
  EXPECT_THAT(opts, Not(HasSubstr("</script>")));
  // The picture itself is no plugin option.
  EXPECT_THAT(rtl::LowerCase(opts), Not(HasSubstr("customimage")));
  EXPECT_THAT(opts, Not(HasSubstr("CUSTOMIMG")));

  // Copying a picture in.
  TIWZQPictureEx other(nullptr, "x");
  other.SetUrl("pics/lock.gif");
  img->SetCustomImage(&other);
  // The picture made earlier keeps its identity and takes over the address, so pointers to it stay
  // valid.
  EXPECT_EQ(pic->GetUrl(), "pics/lock.gif");
}

TEST_F(LockIndicatorTest, CustomImageChosenInTheDesignerReplacesTheBuiltInImage) {
  TIWZQJQLockIndicatorImageSettings* img = NewItem()->GetImageSetting();
  img->SetImage(jqlidiLoading4);
  img->SetTheme(jqlisGreen);
  // The designing state must be on before the address is set. Outside the designer the built-in
  // choice is kept.
  LI->SetDesigning(true);
  img->GetCustomImage()->SetUrl("pics/lock.gif");
  // The image, its theme and the size derived from it all fall back together, so nothing of the
  // built-in choice is left beside the custom picture.
  EXPECT_EQ(img->GetImage(), jqlidiNone);
  EXPECT_EQ(img->GetTheme(), jqlisBlack);
  EXPECT_EQ(img->GetWidth(), 0);
  EXPECT_EQ(img->GetHeight(), 0);
}

TEST_F(LockIndicatorTest, ImageListReachesEveryCustomImage) {
  auto* list = rtl::Create<vcl::TImageList>(Form);
  TIWZQJQLockIndicatorImageSettings* first = NewItem()->GetImageSetting();
  // Made before the component has a list, so SetImages must reach it afterwards.
  TIWZQPictureEx* made = first->GetCustomImage();
  LI->SetImages(list);
  EXPECT_EQ(made->GetImages(), list);
  // A custom image made later takes the component's list at once.
  EXPECT_EQ(NewItem()->GetImageSetting()->GetCustomImage()->GetImages(), list);
  LI->SetImages(nullptr);
  EXPECT_EQ(made->GetImages(), nullptr);
  // Set once more so that freeing the list has references to clear, both in the component and in
  // the picture.
  LI->SetImages(list);
  list->Free();
  EXPECT_EQ(LI->GetImages(), nullptr);
  EXPECT_EQ(made->GetImages(), nullptr);
}

TEST_F(LockIndicatorTest, OldFormFilePropertiesAreReadNeverWritten) {
  // The reader creates the nested component from the class name in the text, so the class must be
  // registered first.
  rtl::RegisterClass(TIWZQJQCustomLockIndicator::StaticClass());
  auto* form = rtl::Create<iw::TIWAppForm>(*Session);
  form->SetName("OldForm");
  // The text uses the older names AsyncIndicator and SubmitIndicator. It lists three items, so 2
  // and 1 are valid positions.
  rtl::ReadComponentFromString(R"(object OldForm: TIWAppForm
  object IWZQJQLockIndicator1: TIWZQJQCustomLockIndicator
    Indicators = <
      item
      end
      item
      end
      item
      end>
    AsyncIndicator = 2
    SubmitIndicator = 1
  end
end
)",
                               form);
  auto* li = dynamic_cast<TIWZQJQCustomLockIndicator*>(form->FindComponent(IWZQJQLockIndicatorName));
  ASSERT_NE(li, nullptr);
  EXPECT_EQ(li->GetIndicators()->GetCount(), 3);
  EXPECT_EQ(li->GetAsyncIndicatorIndex(), 2);
  EXPECT_EQ(li->GetSubmitIndicatorIndex(), 1);

  rtl::TWriter writer(form);
  std::string text = writer.WriteComponentText(li);
  EXPECT_THAT(text, HasSubstr("AsyncIndicatorIndex = 2"));
  EXPECT_THAT(text, HasSubstr("SubmitIndicatorIndex = 1"));
  // The blank and equals sign are part of the search, so the current name AsyncIndicatorIndex
  // doesn't match.
  EXPECT_THAT(text, Not(HasSubstr("AsyncIndicator =")));
  EXPECT_THAT(text, Not(HasSubstr("SubmitIndicator =")));
  form->Free();
}

TEST_F(LockIndicatorTest, SharedIndicatorWithCustomPictureGivesEveryThreadTheSameScripts) {
  iw::TIWServerControllerBase sc;
  auto* shared = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  // One item has a custom picture, with a blank and quotes in its address, and the next a built-in
  // image, so both kinds of source are read by several threads at once.
  shared->GetIndicators()->Add()->GetImageSetting()->GetCustomImage()->SetUrl("pics/lock \"1\".gif");
  shared->GetIndicators()->Add()->GetImageSetting()->SetImage(jqlidiLoading7);
  shared->SetAsyncIndicatorIndex(0);

  constexpr int kThreads = 4;
  // The outer vector has its full size before any thread starts. Each thread appends to its own
  // element only, so no lock is needed.
  std::vector<std::vector<std::string>> scripts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, because the loop goes on changing t while the
    // threads run.
    threads.emplace_back([t, shared, &scripts] {
      // The fixed part has 31 characters and the thread number adds one, giving 32. More than ten
      // threads would make some ids longer.
      auto session = iwtest::NewTestSession("0123456789abcdef0123456789abcde" + std::to_string(t));
      iw::gSetWebApplicationThreadVar(session.get());
      for (int r = 0; r < 5; ++r) {
        TIWZQJQCustomLockIndicator::TPageScripts p = shared->GetPageScripts();
        scripts[t].push_back(p.PreImages + p.AjaxBegin + p.SubmitEnd + shared->GetRenderScript());
      }
      // Cleared before the session goes out of scope at the end of the thread.
      iw::gSetWebApplicationThreadVar(nullptr);
    });
  }
  // The results may be read only after every thread has finished writing its own list.
  for (auto& th : threads) th.join();
  const std::string& first = scripts[0][0];
  EXPECT_THAT(first, HasSubstr("ZQCreateLock(" + ZQJsEscape(shared->GetIndicators()->GetItem(0)->GetImageSrc()) + ")"));
  // All 20 texts, five from each of four threads, must equal the first one.
  for (const auto& list : scripts)
    for (const auto& text : list) EXPECT_EQ(text, first);
}

}  // namespace
