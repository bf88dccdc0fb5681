// The simple dialog: its click delegates per listed control, its option
// literal in both modes, its design page, the server's close and blank
// content update, a dialog button's handler reached through the callback,
// and listed controls that go away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMSimpleDialog.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Drives one dialog, made in SetUp, through its options and its control list, and compares the
// script, the design page and the callback answers with exact text. Listed adds a button that
// opens the dialog, ButtonMode fills in a prompt with two buttons, and Ready and Opens build the
// script expected for them. Tests that need a server answer render the page first, then either
// mark the session as a callback and collect the answer, or post a request and dispatch it.
class MSimpleDialogTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    Dialog = Add<TIWZQJQMSimpleDialog>("Dlg");
  }
  template <class T>
  T* Add(const char* AName) {
    auto* c = rtl::Create<T>(Form);
    c->SetName(AName);
    c->SetParent(Form);
    return c;
  }
  // The new button is owned by Form; the list item just refers to it, which is why a button can be
  // freed while its item stays.
  TIWZQJQMButton* Listed(const char* AName) {
    auto* b = Add<TIWZQJQMButton>(AName);
    Dialog->GetControlList()->Add()->SetControl(b);
    return b;
  }
  // OK becomes item 0 and has no icon, Cancel becomes item 1 with the delete icon. Tests depend on
  // this order through GetItems(0) and the event path with Items[0].
  void ButtonMode() {
    TIWZQJQMSimpleDialogOptions* o = Dialog->GetJQMSimpleDialogOptions();
    o->SetMode(jqmsdomButton);
    o->GetModeButtonOptions()->SetButtonPrompt("Sure?");
    TIWZQJQMSimpleDialogButton* ok = o->GetModeButtonOptions()->GetButton()->Add();
    ok->SetText("OK");
    TIWZQJQMSimpleDialogButton* cancel = o->GetModeButtonOptions()->GetButton()->Add();
    cancel->SetText("Cancel");
    cancel->SetIcon(jqmisDelete);
  }
  // Expected ready wrapper around all delegates together; an empty argument gives the bare
  // wrapper.
  static std::string Ready(const std::string& ALines) { return "$(function(){" + ALines + "});"; }
  // Expected click delegate of one listed control. AId is its HTML name, in upper case, and
  // ALiteral the options, which are an empty pair of braces while everything stands at its
  // default.
  static std::string Opens(const std::string& AId, const std::string& ALiteral) {
    return R"($(document).delegate("#)" + AId + R"(","click",function(e) {$("#DLG").simpledialog2()" + ALiteral + ")});";
  }
  // Owned by Form and named Dlg, hence the DLG in the expected texts.
  TIWZQJQMSimpleDialog* Dialog = nullptr;
};

TEST_F(MSimpleDialogTest, NoListedControlNoScript) {
  EXPECT_EQ(Dialog->GetRenderScript(), "");
  // An item without a control opens nothing, but the ready wrapper stays.
  Dialog->GetControlList()->Add();
  EXPECT_EQ(Dialog->GetRenderScript(), Ready(""));
}

TEST_F(MSimpleDialogTest, EachListedControlOpensTheSameDialog) {
  Listed("B1");
  // An empty item between two buttons must be skipped without ending the walk, so B2 still gets
  // its delegate.
  Dialog->GetControlList()->Add();
  Listed("B2");
  // A listed control that is no button still gets a delegate, here with nothing after the number
  // sign.
  auto* plain = Add<TTestMobileControl>("Plain");
  Dialog->GetControlList()->Add()->SetControl(plain);
  EXPECT_EQ(Dialog->GetRenderScript(), Ready(Opens("B1", "{}") + Opens("B2", "{}") + Opens("", "{}")));
}

TEST_F(MSimpleDialogTest, BlankModeLiteral) {
  Listed("B1");
  TIWZQJQMSimpleDialogOptions* o = Dialog->GetJQMSimpleDialogOptions();
  o->SetHeaderText("Say \"hi\"");
  o->SetTransition(jqmtFade);
  o->GetModeBlankOptions()->SetBlankContent("<p>x</p>");
  o->GetModeButtonOptions()->SetButtonPrompt("not written in blank mode");
  // Quotes inside a value are escaped, and so is the slash of a closing tag. The mode key is
  // absent because blank is the default, and the prompt set above stays out as it belongs to the
  // other mode.
  EXPECT_EQ(Dialog->GetRenderScript(),
            Ready(Opens("B1", R"({headerText:"Say \"hi\"",transition:"fade",blankContent:"<p>x<\/p>"})")));
}

TEST_F(MSimpleDialogTest, ButtonModeKeysTheButtonsByText) {
  Listed("B1");
  ButtonMode();
  // Each button's text is its key in the button object. Without a handler the click function holds
  // just the self line, and Cancel's icon comes before it.
  EXPECT_EQ(Dialog->GetRenderScript(),
            Ready(Opens("B1", R"({buttonPrompt:"Sure?",button:{OK:{click:function (){var self = this;}},)"
                              R"(Cancel:{icon:"delete",click:function (){var self = this;}}},mode:"button"})")));
}

TEST_F(MSimpleDialogTest, DesignPage) {
  ButtonMode();
  Dialog->GetJQMSimpleDialogOptions()->SetHeaderText("Rename");
  // Gives OK an ID of its own, which the page writes both as id and as data-id; Cancel is left
  // without one to show the difference.
  Dialog->GetJQMSimpleDialogOptions()->GetModeButtonOptions()->GetButton()->GetItems(0)->SetID("okb");
  EXPECT_EQ(Dialog->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="DLG"><div class="ui-header ui-bar-a"><label>Rename</label></div>)"
            R"(<div style="text-align:center">Sure?</div><a data-role="button" id="okb" data-id="okb">OK</a>)"
            R"(<a data-role="button" id="false" data-icon="delete">Cancel</a></div>)");
  Dialog->GetJQMSimpleDialogOptions()->SetMode(jqmsdomBlank);
  Dialog->GetJQMSimpleDialogOptions()->SetHeaderText("false");
  // In blank mode the page shows this content as text: the less-than sign comes out as an entity,
  // and neither prompt nor buttons remain.
  Dialog->GetJQMSimpleDialogOptions()->GetModeBlankOptions()->SetBlankContent("a < b");
  EXPECT_EQ(Dialog->RenderDesignHTML(nullptr)->Render(), R"(<div ID="DLG">a &lt; b</div>)");
}

TEST_F(MSimpleDialogTest, CloseAndUpdateBlankScripts) {
  TIWZQJQMSimpleDialogOptions* o = Dialog->GetJQMSimpleDialogOptions();
  EXPECT_EQ(o->jsClose(), "$.mobile.sdCurrentDialog.close();");
  // Markup goes in whole: quotes, a line break and a script end cannot leave the literal.
  EXPECT_EQ(o->jsUpdateBlank("<b class=\"x\">it's</b>\n</script>"),
            R"($.mobile.sdCurrentDialog.updateBlank("<b class=\"x\">it's<\/b>\n<\/script>");)");
  Page();
  // Close and UpdateBlank are called as a handler would call them, during a callback on a page
  // already rendered. Their scripts are joined in call order into one execute item.
  Callback(true);
  o->Close();
  o->UpdateBlank("<i>new</i>");
  EXPECT_EQ(Answer(), Executes(R"($.mobile.sdCurrentDialog.close();$.mobile.sdCurrentDialog.updateBlank("<i>new<\/i>");)"));
}

TEST_F(MSimpleDialogTest, ButtonHandlerReachedByItsPath) {
  Listed("B1");
  ButtonMode();
  std::string typed;
  TIWZQJQMSimpleDialogButton* ok = Dialog->GetJQMSimpleDialogOptions()->GetModeButtonOptions()->GetButton()->GetItems(0);
  // Receives the button's event, keeps the posted name and closes the dialog from inside the
  // handler, so the callback's answer shows that the handler ran.
  struct Sink {
    std::string* Typed;
    TIWZQJQMSimpleDialog* Dialog;
    void On(rtl::TObject*, rtl::TStrings* AParams) {
      *Typed = AParams->GetValues("name");
      Dialog->GetJQMSimpleDialogOptions()->Close();
    }
  } sink{&typed, Dialog};
  ok->GetOnClick()->SetOnEvent(TIWZQEvent(&sink, &Sink::On));
  // The second argument is a browser expression, not a value: the script evaluates it at the click
  // and sends the result, encoded, as the parameter name.
  ok->GetOnClick()->GetBrowserParams()->AddParam("name", "$.mobile.sdLastInput");
  // A handler puts the Ajax call in front of the self line of its own button; Cancel keeps the
  // bare function. The event is named by its property path from the dialog down to OnClick, with
  // the button's index in it.
  EXPECT_EQ(Dialog->GetRenderScript(),
            Ready(Opens("B1", R"({buttonPrompt:"Sure?",button:{OK:{click:function (){   )"
                              R"(var url = "&ajaxevent=JQMSimpleDialogOptions.ModeButtonOptions.Button.Items[0].OnClick"; )"
                              R"(url = url + "&name="+encodeURIComponent($.mobile.sdLastInput);   )"
                              R"(executeAjaxEvent(url,DLGIWCL,"DLG.DoAjaxRequest",true,null,true); var self = this;}},)"
                              R"(Cancel:{icon:"delete",click:function (){var self = this;}}},mode:"button"})")));
  Page();
  // Posts what the script above would send: the same callback name, the same event path, and Tea
  // as the evaluated input.
  auto rq = Post({{"callback", "DLG.DoAjaxRequest"},
                  {"ajaxevent", "JQMSimpleDialogOptions.ModeButtonOptions.Button.Items[0].OnClick"},
                  {"name", "Tea"}});
  EXPECT_EQ(Dispatch(*rq, iw::TIWRequestKind::rkCallback), Executes("$.mobile.sdCurrentDialog.close();"));
  EXPECT_EQ(typed, "Tea");
}

TEST_F(MSimpleDialogTest, FilesAndHiddenInput) {
  Listed("B1");
  const std::string html = Page();
  EXPECT_THAT(html, HasSubstr("SimpleDialog/jquery.mobile.simpledialog.2.0.min.js"));
  EXPECT_THAT(html, HasSubstr("SimpleDialog/jquery.mobile.simpledialog.min.css"));
  // The plug-in has to load after jQuery Mobile. The dash in the first search text keeps it from
  // matching the plug-in's own file name, and a missing library would give npos and fail the
  // comparison.
  EXPECT_LT(html.find("jquery.mobile-"), html.find("jquery.mobile.simpledialog.2.0.min.js"));
  rtl::TStringList names;
  Dialog->GetInputControlNames(&names);
  EXPECT_EQ(names.Get(names.GetCount() - 1), "DLG_JQM");
  EXPECT_EQ(Dialog->GetPluginVersion(), "2.0");
}

TEST_F(MSimpleDialogTest, FreedControlLeavesTheList) {
  TIWZQJQMButton* b = Listed("B1");
  Listed("B2");
  // The item itself remains in the list and its reference turns null, so the script treats it like
  // an item that had no control from the start.
  b->Free();
  EXPECT_EQ(Dialog->GetControlList()->GetItems(0)->GetControl(), nullptr);
  EXPECT_EQ(Dialog->GetRenderScript(), Ready(Opens("B2", "{}")));
}

}  // namespace zqtest_mobile
