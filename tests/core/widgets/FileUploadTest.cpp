// The file upload as the page gets it: the options literal of a new upload
// and its edge cases, the start-up script (also of a disabled upload), the
// design element, the guarded server actions, the progress bar's fixed
// scripts, the hidden list of the browser's files and the names a full
// render forgets.
#include <gmock/gmock.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_fileupload {

using namespace zq;

/// A small progress bar: its value script names the expression it got.
class TTestBar : public TIWZQJQContainer, public IIWZQJQProgressBar {
  RTL_DECLARE_CLASS(TTestBar, TIWZQJQContainer)

 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  // Turns the expression into a plain call, so a test can read off both which handler drives the
  // bar and with what: "0" gives "bar(0);" and "perc" gives "bar(perc);".
  std::string jsSetValueJS(const std::string& AValue) override { return "bar(" + AValue + ");"; }
  // Only records the value, so that a test can check the range the upload asked for. Max starts at
  // 0, which no test expects from a bar in use.
  void SetMaxValue(int AValue) override { Max = AValue; }
  int Max = 0;
};
RTL_DEFINE_CLASS(TTestBar, "FileUploadTest") {}

/// A session with a form and one upload "Upload1" (HTML name UPLOAD1).
class FileUploadFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base set-up runs first because Form is used below as the owner and the parent. The name
  // decides the ids in all expected scripts (UPLOAD1, UPLOAD1_JQObj, UPLOAD1_StoredFiles), so a
  // change here breaks nearly every expected text.
  void SetUp() override {
    TFormFixture::SetUp();
    Upload = rtl::Create<TIWZQJQFileUpload>(Form);
    Upload->SetName("Upload1");
    Upload->SetParent(Form);
  }
  TIWZQJQFileUploadOptions* Opts() { return Upload->GetJQFileUploadOptions(); }
  /// The text with the upload's map id as "<ID>".
  std::string NoId(std::string AText) {
    // The map id is different from the text that replaces it, so each round removes one occurrence
    // and the search can start again at the front. The id must not be empty: an empty search text
    // is found at position 0 every time and the loop would not end.
    const std::string& id = Upload->GetMapID();
    for (std::size_t at = AText.find(id); at != std::string::npos; at = AText.find(id)) AText.replace(at, id.size(), "<ID>");
    return AText;
  }
  // Asks the options for their JSON object on each call, so changes made since the last call show
  // up. The map id is masked because it is not a fixed text, which lets the tests compare the
  // whole literal with kLiteral.
  std::string Literal() { return NoId(Opts()->GetJSon()->AsJSon(false, true, false)); }
  /// What the browser posts in the hidden input of the uploader's files.
  void Post(const std::string& AValue) { Upload->SetValueByName("UPLOAD1_StoredFiles", AValue); }

  // Plain pointer, set by SetUp. Googletest builds a new fixture object for each test, so no test
  // sees the options or posted files of another.
  TIWZQJQFileUpload* Upload = nullptr;
};

// The expected default file template. The slash of each end tag is written as "\/", which is the
// same character to JavaScript but keeps an end tag from closing the script block around the
// literal. The raw strings join into one text without line breaks.
const std::string kFileTemplate =
    R"(fileTemplate:"<li><span class='qq-progress-bar'><\/span><span class='qq-upload-spinner'><\/span>)"
    R"(<span class='qq-upload-finished'><\/span><span class='qq-upload-file'><\/span><span class='qq-upload-size'><\/span>)"
    R"(<a class='qq-upload-cancel' href='javascript:void(0)'>{cancelButtonText}<\/a>)"
    R"(<span class='qq-upload-failed-text'>{failUploadtext}<\/span><\/li>")";
// The expected default template for a control of 121 by 21. The width goes in unchanged, the
// height less 2: 21 gives "height:19px". The case "size" below repeats this with 200 by 40 and
// expects 38 and 200.
const std::string kTemplate =
    R"(template:"<div class='qq-uploader'><div class='qq-upload-drop-area'><span>{dragText}<\/span><\/div>)"
    R"(<div class='ui-button'><span style='height:19px; width:121px; padding: 0 1em; vertical-align: middle; )"
    R"(display: table-cell;'>{uploadButtonText}<\/span><\/div><ul class='zq-qq-upload-list'><\/ul><\/div>")";
// Must stay below the two templates: constants of one source file are initialized from top to
// bottom, and this one is put together from them. The order of the members is part of the check,
// as the tests compare the whole text.
const std::string kLiteral =
    R"({action:"\/IWZQJQ\/ID<ID>ActionUpload",)" + kFileTemplate + "," + kTemplate +
    R"(,element:$("#UPLOAD1")[0],)"
    R"(classes:{success:"ui-state-highlight",button:"ui-button",list:"zq-qq-upload-list",fail:"ui-state-error"},)"
    R"(iwHiddenInputName:"UPLOAD1_StoredFiles"})";

TEST_F(FileUploadFixture, NewUpload) {
  // The size matters beyond the layout: width and height are written into the default template, so
  // these two numbers and the ones in kTemplate change together.
  EXPECT_EQ(Upload->GetWidth(), 121);
  EXPECT_EQ(Upload->GetHeight(), 21);
  EXPECT_FALSE(Upload->GetClip());
  EXPECT_TRUE(Upload->GetEnabled());
  EXPECT_EQ(TIWZQJQFileUpload::GetPluginVersion(), "2.0");
  EXPECT_EQ(Upload->GetFileUploadJQObj(), "UPLOAD1_JQObj");
  EXPECT_EQ(Upload->GetFileNames()->GetCount(), 0);
  // The id becomes part of the action URL. The next check asks twice because an id made anew on
  // each call would give URLs that no longer match the registered action.
  EXPECT_EQ(Upload->GetMapID().size(), 32u);
  EXPECT_EQ(Upload->GetMapID(), Upload->GetMapID());
  // A new object holds an empty action and file template, and four classes.
  EXPECT_TRUE(Opts()->IsStringStored(fuoAction));
  // Stored although empty: both count as set from the start, which is a different state from a
  // default that was never touched.
  EXPECT_TRUE(Opts()->IsStringStored(fuoFileTemplate));
  EXPECT_EQ(Opts()->GetAction(), "");
  EXPECT_EQ(Opts()->GetClasses()->GetButton(), "ui-button");
  // This class has its value without being in the literal: kLiteral lists success, button, list
  // and fail, but not drop. The default still reaches the page through the div of the template.
  EXPECT_EQ(Opts()->GetClasses()->GetDrop(), "qq-upload-drop-area");
  EXPECT_EQ(Opts()->GetInputName(), "qqfile");
  EXPECT_EQ(Opts()->GetMessages()->GetSizeError(), "{file} is too large, maximum file size is {sizeLimit}.");
}

TEST_F(FileUploadFixture, LiteralOfANewUpload) {
  // Building the literal also fills in the action, which NewUpload found empty. The literal has it
  // with escaped slashes, "\/IWZQJQ\/ID...", while the URL read below has plain ones.
  EXPECT_EQ(Literal(), kLiteral);
  // The action was registered for the literal: the URL stays.
  EXPECT_EQ(NoId(Upload->GetServerActionUrl()), "/IWZQJQ/ID<ID>ActionUpload");
}

TEST_F(FileUploadFixture, NoActionWithoutASession) {
  // A second upload, so that its registration can be counted on its own, apart from the one of the
  // fixture.
  auto* other = rtl::Create<TIWZQJQFileUpload>(Form);
  // Takes the session away from the current thread. Without one the URL is empty and the number of
  // map events stays as it was, so a later call can still register the action.
  iw::gSetWebApplicationThreadVar(nullptr);
  const int before = ZQJQMapEventCount();
  EXPECT_EQ(other->GetServerActionUrl(), "");
  EXPECT_EQ(ZQJQMapEventCount(), before);
  // The session has to be back before the next call: now the URL is made and exactly one event is
  // added. That shows the empty answer from before was not remembered.
  iw::gSetWebApplicationThreadVar(&Session);
  EXPECT_THAT(other->GetServerActionUrl(), HasSubstr("ActionUpload"));
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  // Freed here and not left to the form, because the count can only be compared after the
  // destructor has removed the event.
  other->Free();
  EXPECT_EQ(ZQJQMapEventCount(), before);
}

TEST_F(FileUploadFixture, LiteralEdgeCases) {
  // Each case changes the fixture through Change and names one piece of text the literal must then
  // contain. Has covers only that piece, so a case may set more than it checks, as "limits and
  // extensions" does with the size limit and the automatic upload.
  struct TCase {
    const char* What;
    std::function<void(FileUploadFixture&)> Change;
    std::string Has;
  } cases[] = {
      {"own action", [](auto& f) { f.Opts()->SetAction("/up"); }, R"(action:"\/up")"},
      {"list hidden", [](auto& f) { f.Opts()->SetShowUploadedFileList(false); },
       R"(<ul class='zq-qq-upload-list' style='visibility:hidden'><\/ul>)"},
      {"own classes in the templates",
       [](auto& f) {
         f.Opts()->GetClasses()->SetProgressBar("pb");
         f.Opts()->GetClasses()->SetDrop("dz");
       },
       R"(<div class='dz'><span>{dragText})"},
      {"own element", [](auto& f) { f.Opts()->SetElement("box"); }, R"(element:"box")"},
      {"button selector as a literal", [](auto& f) { f.Opts()->SetButton("a\"b</script>"); },
       R"(button:$("a\"b<\/script>"))"},
      {"size", [](auto& f) { f.Upload->SetBounds(0, 0, 200, 40); }, "height:38px; width:200px;"},
      {"limits and extensions",
       [](auto& f) {
         f.Opts()->SetSizeLimit(2048);
         f.Opts()->GetAllowedExtensions()->Add("txt");
         f.Opts()->SetAutoUpload(false);
       },
       R"(allowedExtensions:["txt"])"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case starts from the defaults, otherwise the settings of the one before would show in
    // its literal. The bounds are no option and ResetProps is not relied on for them, so they are
    // set back on their own.
    Opts()->ResetProps();
    Upload->SetBounds(0, 0, 121, 21);
    c.Change(*this);
    const std::string literal = Literal();
    EXPECT_THAT(literal, HasSubstr(c.Has));
    // Never the server's settings, never the read-only classes, never an alias.
    for (const char* name : {"uploadpath", "CanOverrideFile", "showUploadedFileList", "hoverClass", "focusClass",
                             "tip", "caption", "cancelCaption", "failedCaption"})
      EXPECT_THAT(literal, Not(HasSubstr(std::string(name) + ":"))) << name;
  }
  // A developer's own file template must go out as given, with only the slash escaped, even while
  // the uploaded list is hidden. The upload path is set to a word that occurs nowhere else in the
  // literal, so its absence proves the path stays on the server.
  Opts()->ResetProps();
  Opts()->SetUploadPath("docs");
  Opts()->SetCanOverrideFile(true);
  Opts()->SetShowUploadedFileList(false);
  Opts()->SetFileTemplate("<li>{x}</li>");
  EXPECT_THAT(Literal(), HasSubstr(R"(fileTemplate:"<li>{x}<\/li>")"));
  EXPECT_THAT(Literal(), Not(HasSubstr("docs")));
  // After a reset the action and the file template are empty again.
  Opts()->ResetProps();
  // Comparing the whole literal shows that nothing of the settings above remains. It also relies
  // on the bounds being 121 by 21 again, since they are part of the template.
  EXPECT_EQ(Literal(), kLiteral);
}

TEST_F(FileUploadFixture, ReadOnlyClassesAndAliases) {
  // Written by property name, as a generic caller would do it. The assignment raises nothing and
  // has no effect: the getters still return the fixed class names.
  rtl::SetPropValue(Opts(), "HoverClass", rtl::Variant(std::string("mine")));
  rtl::SetPropValue(Opts(), "FocusClass", rtl::Variant(std::string("mine")));
  EXPECT_EQ(Opts()->GetHoverClass(), "qq-upload-button-hover");
  EXPECT_EQ(Opts()->GetFocusClass(), "qq-upload-button-focus");
  // An alias is a second property name for the same value. StoredUnderBoth tells whether the alias
  // also counts as stored once the value is set: true for the first three, false for Caption,
  // whose value is stored under its own name alone.
  struct TCase {
    const char* Alias;
    TIWZQJQFileUploadOptionsMember Member;
    bool StoredUnderBoth;
  } cases[] = {{"Tip", fuoDragText, true},
               {"CancelCaption", fuoCancelButtonText, true},
               {"FailedCaption", fuoFailUploadText, true},
               {"Caption", fuoUploadButtonText, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Alias);
    // Writes through the alias and reads through the member index, which proves that both names
    // reach one value.
    rtl::SetPropValue(Opts(), c.Alias, rtl::Variant(std::string("x")));
    EXPECT_EQ(Opts()->GetStringValue(c.Member), "x");
    const rtl::TPropInfo* alias = rtl::GetPropInfo(Opts(), c.Alias);
    // The value's own property is looked up by the index of the member, so the table needs only
    // the alias and the enum value.
    const rtl::TPropInfo* own = rtl::GetPropInfo(Opts(), Opts()->GetPropNameByIndex(c.Member));
    ASSERT_TRUE(alias && own);
    EXPECT_EQ(rtl::IsStoredProp(Opts(), *alias), c.StoredUnderBoth);
    EXPECT_TRUE(rtl::IsStoredProp(Opts(), *own));
  }
  // The last case of the table has set Caption, and the literal carries the value under the name
  // of the member, not of the alias.
  EXPECT_THAT(Literal(), HasSubstr(R"(uploadButtonText:"x")"));
  // The four classes a new object holds are stored even at their defaults.
  Opts()->GetClasses()->SetButton("qq-upload-button");
  // Button holds the value just set and still counts as stored, while Drop, which was never set
  // here, does not. A general rule of "stored when different from the default" would fail the
  // first of these checks.
  EXPECT_TRUE(rtl::IsStoredProp(Opts()->GetClasses(), *rtl::GetPropInfo(Opts()->GetClasses(), "Button")));
  EXPECT_FALSE(rtl::IsStoredProp(Opts()->GetClasses(), *rtl::GetPropInfo(Opts()->GetClasses(), "Drop")));
}

TEST_F(FileUploadFixture, StartUpScript) {
  // The variable is declared outside the ready function, so scripts that arrive later can reach
  // the uploader. It stays null until the page is ready, and also when the element is not on the
  // page, because of the length test. The ui classes are added after the uploader has built its
  // button.
  EXPECT_EQ(NoId(Upload->GetRenderScript()),
            "var UPLOAD1_JQObj = null;$(function (){if ($(\"#UPLOAD1\").length) {"
            "UPLOAD1_JQObj = new qq.FileUploader(" +
                kLiteral +
                ");"
                R"($("#UPLOAD1 .ui-button").addClass("ui-button ui-widget ui-state-default ui-corner-all");)"
                "}});");
}

TEST_F(FileUploadFixture, DisabledUploadStartsWithItsButtonDisabled) {
  // Disabled before the first rendering, so the state has to be part of the start-up script and
  // not of a later answer.
  Upload->SetEnabled(false);
  const std::string script = Upload->GetRenderScript();
  // The expected text begins in the line that adds the ui classes and runs to the closing
  // brackets. This fixes the place of the disabling: after the button exists and still inside the
  // test for the element.
  EXPECT_THAT(script, HasSubstr(R"(ui-corner-all");$("#UPLOAD1 .ui-button").addClass("ui-state-disabled");)"
                                R"($("#UPLOAD1 .ui-button input").attr("disabled","disabled").css("cursor","default");}});)"));
}

TEST_F(FileUploadFixture, PageLinksTheScriptAndStyleSheetAndHoldsTheHiddenInput) {
  // The two file addresses are compared without their closing quote, so text that follows
  // ".min.js" or ".min.css" in the attribute does not matter to this test.
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(src="/jq/jquery_ui/plugins/fileuploader.min.js)"));
  EXPECT_THAT(page, HasSubstr(R"(href="/css/fileuploader.min.css)"));
  EXPECT_THAT(page, HasSubstr(R"(<input type="hidden" name="UPLOAD1_StoredFiles" id="UPLOAD1_StoredFiles" value="">)"));
  rtl::TStringList names;
  // The hidden input has to be listed here as well as rendered. A string list ends each line with
  // CR and LF, the last one too, so the expected text stands for exactly one name.
  Upload->GetInputControlNames(&names);
  EXPECT_EQ(names.GetText(), "UPLOAD1_StoredFiles\r\n");
}

TEST_F(FileUploadFixture, AFullRenderForgetsTheStoredNames) {
  // Entries have the form name=path. Rendering the page is enough to empty the list, so code that
  // needs the paths has to read them before the next full render.
  Upload->GetFileNames()->Add("a.txt=/up/a.txt");
  Upload->GetFileNames()->Add("b.txt=/up/b.txt");
  Page();
  EXPECT_EQ(Upload->GetFileNames()->GetCount(), 0);
}

TEST_F(FileUploadFixture, DesignElementAndScript) {
  Upload->SetDesigning(true);
  iw::TIWHTMLTagPtr head = iw::TIWHTMLTag::CreateTag("head");
  iw::TIWHTMLTagPtr design = Upload->RenderDesignHTML(head.get());
  ASSERT_TRUE(design);
  EXPECT_EQ(design->Render(),
            R"(<div ID="UPLOAD1"><input type="button" id="UPLOAD1_DesignBtn" value="Upload a file" style="padding:0; width:121px;height:21px;"></div>)");
  EXPECT_THAT(head->Render(), HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href=")"));
  EXPECT_THAT(head->Render(), HasSubstr(R"(fileuploader.min.css")"));
  EXPECT_EQ(Upload->GetRenderScript(), R"($(function (){$("#UPLOAD1_DesignBtn").button();});)");
  // A template of the developer's own: no stand-in button.
  Opts()->SetTemplate("<div>mine</div>");
  // The head is passed as null here, so the design element has to be rendered without a place for
  // the style sheet link.
  EXPECT_THAT(Upload->RenderDesignHTML(nullptr)->Render(), Not(HasSubstr("_DesignBtn")));
}

// ---------------------------------------------------------------------------
// Server actions
// ---------------------------------------------------------------------------

std::string Guarded(const std::string& AScript) {
  // Wraps a script in the test that the uploader exists. UPLOAD1_JQObj is null until the start-up
  // script has created the object, and a call made before that is skipped in the browser instead
  // of failing.
  return R"(if ((UPLOAD1_JQObj) && (typeof UPLOAD1_JQObj != "undefined")) {)" + AScript + "}";
}

TEST_F(FileUploadFixture, GuardedActions) {
  // Makes id 3 known to the server. jsCancelFileUpload looks the id up among the posted files, so
  // without this line the check for id 3 would raise like the one for id 4 below.
  Post(R"([{"id":3,"filename":"a.txt"}])");
  EXPECT_EQ(Opts()->jsSetParams("{a:1}"), Guarded("UPLOAD1_JQObj.setParams({a:1});"));
  EXPECT_EQ(Opts()->jsUploadStoredFiles(), Guarded("UPLOAD1_JQObj.uploadStoredFiles();"));
  EXPECT_EQ(Opts()->jsClearStoredFiles(), Guarded("UPLOAD1_JQObj.clearStoredFiles();"));
  EXPECT_EQ(Opts()->jsGetInProgress(), Guarded("UPLOAD1_JQObj.getInProgress();"));
  EXPECT_EQ(Opts()->jsCancelFileUpload(3), Guarded("UPLOAD1_JQObj.cancelUpload(3);"));
  // This script carries no guard: it touches only elements found by a jQuery selector, and jQuery
  // does nothing when the selector finds none.
  EXPECT_EQ(Opts()->jsSetEnabled(true),
            R"($("#UPLOAD1 .ui-button").removeClass("ui-state-disabled");)"
            R"($("#UPLOAD1 .ui-button input").removeAttr("disabled").css("cursor","pointer");)");
  try {
    // Id 4 was not posted, so the call has to raise before it returns any script.
    Opts()->jsCancelFileUpload(4);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "The upload is not found for File ID: 4");
    // The cast gives null when the exception is not of that class, so this pins the general
    // exception. Handlers that catch EIWZQJQuery alone do not see it.
    EXPECT_EQ(dynamic_cast<const EIWZQJQuery*>(&e), nullptr);
  }
  // The destroy script cancels what the browser still holds.
  EXPECT_THAT(Upload->GetPluginDestroyJs(), HasSubstr(Guarded("UPLOAD1_JQObj.cancelUpload(3);")));
}

TEST_F(FileUploadFixture, ActionsDuringACallbackGoIntoTheAnswer) {
  // Both files are posted before the callback begins. Cancel is later asked for "b.txt" by name,
  // and the expected script names its id, 1.
  Post(R"([{"id":0,"filename":"a.txt"},{"id":1,"filename":"b.txt"}])");
  Page();
  Callback(true);
  Opts()->UploadStoredFiles();
  Opts()->ClearStoredFiles();
  Opts()->SetParams("{k:\"v\"}");
  Upload->GetUploadingFileList()->GetItemByFileName("b.txt")->Cancel();
  Upload->SetEnabled(false);
  // Takes what the actions have queued so far. The next call to Answer starts empty, which the
  // checks after it depend on.
  const std::string answer = Answer();
  for (const std::string& s :
       {Guarded("UPLOAD1_JQObj.uploadStoredFiles();"), Guarded("UPLOAD1_JQObj.clearStoredFiles();"),
        Guarded(R"(UPLOAD1_JQObj.setParams({k:"v"});)"), Guarded("UPLOAD1_JQObj.cancelUpload(1);"),
        std::string(R"($("#UPLOAD1 .ui-button input").attr("disabled","disabled"))")})
    EXPECT_THAT(answer, HasSubstr(s));
  // The same value again sends nothing.
  Upload->SetEnabled(false);
  // The state was already false, so the setter queues nothing. Only the real change below brings a
  // script again.
  EXPECT_THAT(Answer(), Not(HasSubstr("disabled")));
  Upload->SetEnabled(true);
  EXPECT_THAT(Answer(), HasSubstr(R"(removeAttr("disabled"))"));
}

TEST_F(FileUploadFixture, TheEnabledStateIsOneItemOfTheAnswerWithItsLastValue) {
  Page();
  const std::string disabled = R"($("#UPLOAD1 .ui-button").addClass("ui-state-disabled");)"
                               R"($("#UPLOAD1 .ui-button input").attr("disabled","disabled").css("cursor","default");)";
  const std::string enabled = R"($("#UPLOAD1 .ui-button").removeClass("ui-state-disabled");)"
                              R"($("#UPLOAD1 .ui-button input").removeAttr("disabled").css("cursor","pointer");)";
  // The complete answer with a single execute element. Comparing against the whole text, and not a
  // part of it, is what proves that there is one item and no second one.
  auto executes = [](const std::string& AScript) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + AScript +
           "]]></execute></response>";
  };
  // The upload starts enabled, so this is one change and gives one item. It also leaves the upload
  // disabled, which the next step starts from.
  EXPECT_EQ(During([&] { Upload->SetEnabled(false); }), executes(disabled));
  // Changed back and forth in one callback: one item, the last state.
  EXPECT_EQ(During([&] {
              // From disabled, each of the three calls is a real change. Queued one by one they
              // would give three scripts; expected is just the one for enabled.
              Upload->SetEnabled(true);
              Upload->SetEnabled(false);
              Upload->SetEnabled(true);
            }),
            executes(enabled));
}

TEST_F(FileUploadFixture, AnActionOutsideACallbackStartsWithTheNextPage) {
  // No callback is running and no page has been rendered yet. The script is kept until Page is
  // called and goes out with that page, still guarded.
  Opts()->UploadStoredFiles();
  EXPECT_THAT(Page(), HasSubstr(Guarded("UPLOAD1_JQObj.uploadStoredFiles();")));
}

// ---------------------------------------------------------------------------
// Progress bar
// ---------------------------------------------------------------------------

TEST_F(FileUploadFixture, AProgressBarGetsItsFixedScripts) {
  auto* bar = rtl::Create<TTestBar>(Form);
  bar->SetName("Bar");
  Upload->SetZQProgressBar(bar);
  Opts()->GetOnComplete()->SetScript("function (id, fileName, responseJSON){done(id);}");
  // The fixed scripts are built for the literal together with the developer's own. The progress
  // handler passes a percentage, which fits the maximum of 100: 512 of 2048 bytes give
  // Math.round(25), so bar(25).
  const std::string literal = Literal();
  EXPECT_EQ(bar->Max, 100);
  EXPECT_THAT(literal, HasSubstr("onUpload:function (id, fileName, xhr){bar(0);}"));
  EXPECT_THAT(literal, HasSubstr("onProgress:function (id, fileName, loaded, total){"
                                 "var perc = Math.round((loaded * 100) / total);bar(perc);}"));
  // The bar's script comes first and the developer's body follows inside the same function, so
  // neither replaces the other.
  EXPECT_THAT(literal, HasSubstr("onComplete:function (id, fileName, responseJSON){bar(100);done(id);}"));
  EXPECT_THAT(literal, HasSubstr("onCancel:function (id, fileName){bar(0);}"));
  // Freed, the bar is forgotten; without it the fixed scripts are empty.
  bar->Free();
  // The upload must not keep a pointer to a freed bar. It drops the reference by itself, and the
  // literal below is built without touching the bar.
  EXPECT_EQ(Upload->GetZQProgressBar(), nullptr);
  EXPECT_THAT(Literal(), Not(HasSubstr("onUpload:")));
  EXPECT_THAT(Literal(), HasSubstr("onComplete:function (id, fileName, responseJSON){done(id);}"));
}

TEST_F(FileUploadFixture, OnlyAProgressBarMayDriveIt) {
  auto* bar = rtl::Create<TTestBar>(Form);
  Upload->SetZQProgressBar(bar);
  // Has the same base class as TTestBar but does not implement IIWZQJQProgressBar, so the
  // interface decides and not the class.
  auto* other = rtl::Create<TIWZQJQContainer>(Form);
  try {
    Upload->SetZQProgressBar(other);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Should be TIWZQJQProgressBar component only!");
  }
  // The refused assignment has changed nothing: the check comes before the old bar is given up.
  // Null is accepted and takes the bar away.
  EXPECT_EQ(Upload->GetZQProgressBar(), bar);
  Upload->SetZQProgressBar(nullptr);
  EXPECT_EQ(Upload->GetZQProgressBar(), nullptr);
}

// ---------------------------------------------------------------------------
// The browser's files and events
// ---------------------------------------------------------------------------

TEST_F(FileUploadFixture, StoredFilesFromTheBrowser) {
  // Posted is what the browser sends, Items the id and name pairs expected from it, in order.
  // Input that is not an array gives an empty list and raises nothing, and unusable elements are
  // left out one by one.
  struct TCase {
    const char* What;
    std::string Posted;
    std::vector<std::pair<int, std::string>> Items;
  } cases[] = {
      {"one kept, a negative id skipped", R"([{"id":3,"filename":"a.txt"},{"id":-1,"filename":"b.txt"}])",
       {{3, "a.txt"}}},
      {"not an array", R"({"id":3,"filename":"a.txt"})", {}},
      {"no JSON", "a.txt", {}},
      {"empty", "", {}},
      {"nulls and other values skipped, a missing id is 0", R"([null,5,"x",{"filename":"c.txt"}])", {{0, "c.txt"}}},
      {"a name with quotes and a script end", R"([{"id":7,"filename":"q\"'</script>.txt"}])",
       {{7, "q\"'</script>.txt"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Puts an old entry into the list before each case. The posted value must replace it, also
    // when that value is empty or unreadable; if lists were appended, id 9 would show up in the
    // count.
    Post(R"([{"id":9,"filename":"old.txt"}])");
    Post(c.Posted);
    TIWZQJQUploadingFileList* list = Upload->GetUploadingFileList();
    // An assertion that ends the test, because the loop below reads the items by index and needs
    // the list to be as long as expected.
    ASSERT_EQ(list->GetCount(), static_cast<int>(c.Items.size()));
    for (std::size_t i = 0; i < c.Items.size(); ++i) {
      EXPECT_EQ(list->GetItem(static_cast<int>(i))->GetFileId(), c.Items[i].first);
      EXPECT_EQ(list->GetItem(static_cast<int>(i))->GetFileName(), c.Items[i].second);
    }
  }
  // A browser name never becomes script: the cancel names the id only.
  EXPECT_EQ(Upload->GetPluginDestroyJs(), Guarded("UPLOAD1_JQObj.cancelUpload(7);"));
  EXPECT_EQ(Upload->GetUploadingFileList()->GetItemByFileName("q\"'</script>.txt")->GetFileId(), 7);
  // The look-up by name tells capitals from small letters, and a miss gives null, just as an
  // unknown id does in the next line.
  EXPECT_EQ(Upload->GetUploadingFileList()->GetItemByFileName("Q\"'</script>.TXT"), nullptr);
  EXPECT_EQ(Upload->GetUploadingFileList()->GetItemByFileId(8), nullptr);
}

TEST_F(FileUploadFixture, CompleteReachesTheServerOnlyWhileEnabled) {
  // Counts the calls and keeps the parameter, so the test sees both that the event arrived and
  // what it carried.
  struct THandler {
    int Calls = 0;
    std::string File;
    void Complete(rtl::TObject*, rtl::TStrings* AParams) {
      ++Calls;
      File = AParams->GetValues("file");
    }
  } h;
  Opts()->GetOnComplete()->SetOnEvent(TIWZQEvent(&h, &THandler::Complete));
  // The first text is the parameter's name on the server, the second the JavaScript expression
  // that fills it, here the fileName argument of the complete function.
  Opts()->GetOnComplete()->GetBrowserParams()->AddParam("file", "fileName");
  EXPECT_THAT(Literal(), HasSubstr("&ajaxevent=JQFileUploadOptions.OnComplete"));
  rtl::TStringList params;
  // The same event name that the literal sends. It consists of the options' name and the property,
  // and it routes the request to the handler.
  params.Add("ajaxevent=JQFileUploadOptions.OnComplete");
  params.Add("file=a.txt");
  Upload->DoAjaxRequest(&params);
  EXPECT_EQ(h.Calls, 1);
  EXPECT_EQ(h.File, "a.txt");
  Upload->SetEnabled(false);
  rtl::TStringList again;
  again.Add("ajaxevent=JQFileUploadOptions.OnComplete");
  // A request can be sent by hand even if the page shows a disabled button, so the server checks
  // the state itself. It raises before the handler runs: the count stays at 1.
  EXPECT_THROW(Upload->DoAjaxRequest(&again), EIWZQJQuery);
  EXPECT_EQ(h.Calls, 1);
}

TEST(FileUploadHelpers, SizesAndNames) {
  // 10 bytes are about 0.01 kB and are shown as the smallest value, 0.1. 99 * 1024 bytes stay in
  // kB, while 101 * 1024 are already shown in MB: 101 / 1024 is 0.099, rounded to 0.1.
  struct TSize {
    std::int64_t Bytes;
    const char* Text;
  } sizes[] = {{10, "0.1kB"}, {2048, "2.0kB"}, {2 * 1024 * 1024, "2.0MB"}, {101 * 1024, "0.1MB"}, {99 * 1024, "99.0kB"}};
  for (const TSize& s : sizes) EXPECT_EQ(ZQFileUploadFormatSize(s.Bytes), s.Text) << s.Bytes;
  // The base name is what follows the last slash, backslash or colon, so "a/../../x" gives "x".
  // Allowed is asked about that base name, not the given text: "..", ".", an empty name and one
  // with a control character survive the cutting and are refused in the second step.
  struct TName {
    const char* Given;
    const char* Base;
    bool Allowed;
  } names[] = {{"C:\\fakepath\\report.pdf", "report.pdf", true},
               {"../x", "x", true},
               {"/etc/x", "x", true},
               {"a/../../x", "x", true},
               {"..", "..", false},
               {".", ".", false},
               {"dir/", "", false},
               {"a\tb", "a\tb", false},
               {"c:x", "x", true}};
  for (const TName& n : names) {
    SCOPED_TRACE(n.Given);
    EXPECT_EQ(ZQFileUploadBaseName(n.Given), n.Base);
    EXPECT_EQ(ZQFileUploadNameAllowed(n.Base), n.Allowed);
  }
  // The length is given because a string made from the literal alone would end at the zero byte
  // and test only "a".
  EXPECT_FALSE(ZQFileUploadNameAllowed(std::string("a\0b", 3)));
}

TEST(FileUploadParser, ClaimsRawUploadsOnly) {
  // Claimed needs all three: the method POST, exactly this content type and a file name. A
  // parameter after the type or other capitals are enough for a no.
  struct TCase {
    const char* Method;
    const char* Type;
    const char* Name;
    bool Claimed;
  } cases[] = {{"POST", "application/octet-stream", "a.txt", true},
               {"POST", "application/octet-stream", "", false},
               {"GET", "application/octet-stream", "a.txt", false},
               {"POST", "application/octet-stream; charset=utf-8", "a.txt", false},
               {"POST", "Application/Octet-Stream", "a.txt", false}};
  for (const TCase& c : cases) {
    iw::THttpRequest r;
    r.SetMethod(c.Method);
    r.AddHeader("Content-Type", c.Type);
    // An empty Name leaves the header out, so the second case tests a request without the header
    // and not one with an empty value.
    if (*c.Name) r.AddHeader("X-File-Name", c.Name);
    EXPECT_EQ(TIWZQUploadParser::CanParse(r), c.Claimed) << c.Method << " " << c.Type;
  }
  // A parser that has read nothing has empty collections, not null ones, and can be asked at once.
  TIWZQUploadParser parser;
  EXPECT_EQ(parser.GetContentFields()->GetCount(), 0);
  EXPECT_EQ(parser.GetFilesCount(), 0);
}

}  // namespace zqtest_fileupload
