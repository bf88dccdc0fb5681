// The labels: the framework-based label (classes, style by alignment, the
// callback update, the field), the extended label (outer and inner element,
// alignment, link, read-more, lightbox, AJAX content, text updates, old form
// files, the field) and the marquee label (start-up, text and option changes
// in a callback, actions).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQFancyBox.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "tests/components/basic/LabelTestSupport.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_label {

using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

// ===========================================================================
// The framework-based label
// ===========================================================================

TEST_F(LabelFixture, NewLabelWearsTheWidgetClassAndStoresNoCss) {
  // A new label sizes itself to its text, so the style holds nowrap in place of a width and
  // height.
  EXPECT_EQ(Markup(Lbl),
            R"(<span id="LBL1" class="ui-widget" style="position:absolute;left:0px;top:0px;white-space:nowrap;"></span>)");
  EXPECT_TRUE(Lbl->GetStyleRenderOptions()->Is<TIWLabelStyleRenderOptions>());
  EXPECT_FALSE(Lbl->GetStyleRenderOptions()->GetRenderFont());
  // Values equal to their defaults stay out of the form text. That covers the class ui-widget,
  // although it is rendered.
  const std::string form = rtl::ComponentToString(Lbl);
  EXPECT_THAT(form, Not(HasSubstr("Css"))) << form;
  EXPECT_THAT(form, Not(HasSubstr("StyleRenderOptions"))) << form;
  Lbl->SetCss("big");
  EXPECT_THAT(rtl::ComponentToString(Lbl), HasSubstr("Css = 'big'"));
}

TEST_F(LabelFixture, ClassListShowsTheDisabledState) {
  // The rows cover appending after trimming the blanks, not repeating a disabled class that is
  // already there, and the disabled class alone when Css is empty.
  struct TCase {
    const char* Css;
    bool Enabled;
    const char* Classes;
  };
  const TCase cases[] = {
      {"ui-widget", true, "ui-widget"},
      {"  ui-widget  ", false, "ui-widget ui-state-disabled"},
      {"ui-widget ui-state-disabled", false, "ui-widget ui-state-disabled"},
      {"", false, "ui-state-disabled"},
  };
  for (const TCase& c : cases) {
    Lbl->SetCss(c.Css);
    Lbl->SetEnabled(c.Enabled);
    // Each case gets a new page context, so nothing collected while rendering one case reaches the
    // next.
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Lbl, nullptr, &page);
    EXPECT_EQ(Lbl->RenderCSSClass(ctx), c.Classes) << "'" << c.Css << "'";
  }
}

TEST_F(LabelFixture, StyleBySizeAlignmentAndAdditionStyle) {
  // AutoSize outranks alignment: alClient with it gives only nowrap. Otherwise top and bottom
  // stretch the width, left and right the height, and client both, while the remaining side keeps
  // its pixels from 65 by 17.
  struct TCase {
    vcl::TAlign Align;
    bool AutoSize;
    const char* Style;
  };
  const TCase cases[] = {
      {vcl::alNone, true, "white-space:nowrap;"},
      {vcl::alNone, false, "width:65px;height:17px;"},
      {vcl::alCustom, false, "width:65px;height:17px;"},
      {vcl::alTop, false, "width:100%;height:17px;"},
      {vcl::alBottom, false, "width:100%;height:17px;"},
      {vcl::alLeft, false, "width:65px;height:100%;"},
      {vcl::alRight, false, "width:65px;height:100%;"},
      {vcl::alClient, false, "width:100%;height:100%;"},
      {vcl::alClient, true, "white-space:nowrap;"},
  };
  // The place is the framework's: left out, so that only the size shows.
  Lbl->GetStyleRenderOptions()->SetRenderPosition(false);
  for (const TCase& c : cases) {
    Lbl->SetAlign(c.Align);
    // The bounds are set again after each alignment, so every row starts from the same 65 by 17.
    Lbl->SetBounds(0, 0, 65, 17);
    Lbl->SetAutoSize(c.AutoSize);
    EXPECT_EQ(Style(Lbl), c.Style) << static_cast<int>(c.Align) << " autosize " << c.AutoSize;
  }
  Lbl->SetAlign(vcl::alNone);
  Lbl->SetBounds(0, 0, 65, 17);
  Lbl->SetAutoSize(false);
  // An added declaration replaces the label's own one of the same name: width becomes 50px in its
  // place, the height of 17px stays, and the new color goes to the end.
  Lbl->GetAdditionStyle()->SetIWStyle("width:50px;color:red");
  EXPECT_EQ(Style(Lbl), "width:50px;height:17px;color:red;");
}

TEST_F(LabelFixture, AlignmentAccessKeyAndTextOnTheElement) {
  // With a fixed size the style carries width and height, giving the centred text a box to be
  // centred in.
  Lbl->SetAutoSize(false);
  Lbl->SetAlignment(vcl::taCenter);
  Lbl->SetHotKey('K');
  // The caption is text, not markup, so its angle brackets must arrive as entities.
  Lbl->SetCaption("<b>x</b>");
  EXPECT_EQ(Markup(Lbl),
            R"(<span style="position:absolute;left:0px;top:0px;width:65px;height:17px;text-align:center;" AccessKey="K" id="LBL1" class="ui-widget">&lt;b&gt;x&lt;/b&gt;</span>)");
  // A zero hot key means none and drops the attribute. Left alignment is the default and writes no
  // text-align.
  Lbl->SetHotKey(0);
  Lbl->SetAlignment(vcl::taLeftJustify);
  EXPECT_THAT(Markup(Lbl), Not(HasSubstr("AccessKey")));
  EXPECT_THAT(Markup(Lbl), Not(HasSubstr("text-align")));
}

TEST_F(LabelFixture, AsyncStyleText) {
  // This style text is separate from the page style. Alignment comes first and is left out for
  // left-justified text; a size follows only for sides and client, so alNone and alCustom give an
  // empty string.
  struct TCase {
    vcl::TAlign Align;
    vcl::TAlignment Alignment;
    const char* Style;
  };
  const TCase cases[] = {
      {vcl::alNone, vcl::taLeftJustify, ""},
      {vcl::alCustom, vcl::taLeftJustify, ""},
      {vcl::alLeft, vcl::taLeftJustify, "width:65px;height:100%"},
      {vcl::alRight, vcl::taRightJustify, "text-align: right; width:65px;height:100%"},
      {vcl::alTop, vcl::taCenter, "text-align: center; width:100%;height:17px;"},
      {vcl::alClient, vcl::taLeftJustify, "width:100%;height:100%;"},
  };
  for (const TCase& c : cases) {
    Lbl->SetAlign(c.Align);
    Lbl->SetBounds(0, 0, 65, 17);
    Lbl->SetAlignment(c.Alignment);
    // The comparison is exact, down to the blanks and the closing semicolon, which the rows for
    // left and right do not have.
    EXPECT_EQ(Lbl->GetAsyncStyle(), c.Style) << static_cast<int>(c.Align);
  }
  Lbl->SetAlign(vcl::alNone);
  // A colour set on an unaligned label yields the background alone, as there is no size or
  // alignment to write.
  Lbl->SetColor(vcl::clRed);
  EXPECT_EQ(Lbl->GetAsyncStyle(), "background-color: #ff0000; ");
}

TEST_F(LabelFixture, CallbackUpdateCarriesTheTextAndTheDisabledClassInOneItem) {
  Page();  // the browser has the page: nothing is pending
  // An empty callback runs before the compared ones, so anything a first callback might carry is
  // not counted as part of the first case.
  During([] {});
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><control id=\"LBL1\" type=\"IWLABEL\">";
  // The part common to all four answers. The %s stands for the disabled value and is filled in by
  // props.
  const std::string common =
      R"(<visibility><![CDATA[visible]]></visibility><prop name="disabled" value="%s"/><style name="left" value="0px"/>)"
      R"(<style name="top" value="0px"/>)";
  // Builds the middle of an answer. ASized adds the pixel size after the position; the
  // side-aligned case passes false because its size comes earlier, directly after the text.
  auto props = [&](bool ADisabled, bool ASized) {
    std::string r = common;
    r.replace(r.find("%s"), 2, ADisabled ? "true" : "false");
    if (ASized) r += R"(<style name="width" value="65px"/><style name="height" value="17px"/>)";
    return r + R"(<attr name="title" remove="1"/>)";
  };
  const std::string tail = "</control></response>";
  // The cases build on each other. The caption set in the first is still in the second and third
  // answers, as an update carries the label's whole state and not just the changed property.
  const TCase cases[] = {
      {"a caption: the text as text, the class list without the disabled class",
       [this] { Lbl->SetCaption("<b>x</b>"); },
       head + "<innerHTML><![CDATA[&lt;b&gt;x&lt;/b&gt;]]></innerHTML>" + props(false, true) +
           "<css><![CDATA[ui-widget]]></css>" + tail},
      {"disabled: the class list with the disabled class",
       [this] { Lbl->SetEnabled(false); },
       head + "<innerHTML><![CDATA[&lt;b&gt;x&lt;/b&gt;]]></innerHTML>" + props(true, true) +
           "<css><![CDATA[ui-widget ui-state-disabled]]></css>" + tail},
      {"enabled without a class: the class attribute goes with the disabled class",
       [this] {
         // With Css empty and the label enabled, no class is left, so the attribute is removed
         // rather than sent empty.
         Lbl->SetCss("");
         Lbl->SetEnabled(true);
       },
       head + "<innerHTML><![CDATA[&lt;b&gt;x&lt;/b&gt;]]></innerHTML>" + props(false, true) +
           R"(<attr name="class" remove="1"/>)" + tail},
      {"aligned to a side and disabled: the size from the label's own style",
       [this] {
         // The class is put back first so that the disabled class has something to join. Left
         // alignment then gives the width in pixels and the height as 100%.
         Lbl->SetCss("ui-widget");
         Lbl->SetEnabled(false);
         Lbl->SetAlign(vcl::alLeft);
         Lbl->SetCaption("y");
       },
       head + R"(<innerHTML><![CDATA[y]]></innerHTML><style name="width" value="65px"/><style name="height" value="100%"/>)" +
           props(true, false) + "<css><![CDATA[ui-widget ui-state-disabled]]></css>" + tail},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(During(c.Change), c.Answer);
  }
  // The answers carried sizes although this switch is off, and it must still be off afterwards, or
  // later page renders would change.
  EXPECT_FALSE(Lbl->GetStyleRenderOptions()->GetRenderSize());
}

// ---------------------------------------------------------------------------
// Text from a field (both labels)
// ---------------------------------------------------------------------------

class LabelFieldTest : public LabelFixture {
 protected:
  void SetUp() override {
    LabelFixture::SetUp();
    Conn = db::test::SampleDb();
    // The order by id fixes the sequence of records that the tests step through.
    Data = db::test::Query(Conn, "SELECT id, name, balance, note FROM customers ORDER BY id");
    Source = db::test::Make<db::TDataSource>();
    Source->SetDataSet(Data.get());
  }
  // The labels go first because their data links point to the source, which in turn points to the
  // query. The base class cleans up last.
  void TearDown() override {
    Lbl->Free();
    Ex->Free();
    Lbl = nullptr;
    Ex = nullptr;
    Source.reset();
    Data.reset();
    LabelFixture::TearDown();
  }
  void Bind(const std::string& AField) {
    Lbl->GetDataLink()->SetDataSource(Source.get());
    Lbl->GetDataLink()->SetFieldName(AField);
    // The extended label returns its link as a type that lacks the field link's members here,
    // hence the cast. The framework-based label needs none.
    auto* exLink = dynamic_cast<TIWZQFieldDataLink*>(Ex->GetDataLink());
    exLink->SetDataSource(Source.get());
    exLink->SetFieldName(AField);
  }

  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> Data;
  db::test::TOwned<db::TDataSource> Source;
};

TEST_F(LabelFieldTest, TextFollowsTheRecordAndANullEmptiesIt) {
  // Bound while the query is still closed, so opening it has to push the first record's text into
  // both labels.
  Bind("note");
  Data->Open();
  EXPECT_EQ(Lbl->GetCaption(), "first");
  EXPECT_EQ(Ex->GetText(), "first");
  Data->Next();  // a null note
  EXPECT_EQ(Lbl->GetCaption(), "");
  EXPECT_EQ(Ex->GetText(), "");
  // Going to the end and six records back checks backward moves as well. The note reached there
  // contains an apostrophe, which must appear in the caption unchanged.
  Data->Last();
  Data->Prior();
  Data->Prior();
  Data->Prior();
  Data->Prior();
  Data->Prior();
  Data->Prior();
  EXPECT_EQ(Lbl->GetCaption(), "O'Neil wrote");
  EXPECT_TRUE(Lbl->GetEnabled());
  // Closing the data leaves the labels without a record, and both become disabled.
  Data->Close();
  EXPECT_FALSE(Lbl->GetEnabled());
  EXPECT_FALSE(Ex->GetEnabled());
}

TEST_F(LabelFieldTest, ReadOnlyLinkShowsTheDisplayTextAndUpdateControlReplacesTheRead) {
  Bind("balance");
  Data->Open();
  auto* balance = dynamic_cast<db::TNumericField*>(Data->FieldByName("balance"));
  ASSERT_NE(balance, nullptr);
  // A read-only field shows its display format, giving "120.50 EUR"; an editable one uses its edit
  // format, giving "120.5" for the same value.
  balance->SetReadOnly(true);
  balance->SetDisplayFormat("0.00 EUR");
  // Called by hand so that each label reads the field again with its new settings, without moving
  // to another record.
  Lbl->DataLinkDataChange();
  Ex->DataLinkDataChange();
  EXPECT_EQ(Lbl->GetCaption(), "120.50 EUR");
  EXPECT_EQ(Ex->GetText(), "120.50 EUR");
  balance->SetReadOnly(false);
  balance->SetEditFormat("0.0");
  Lbl->DataLinkDataChange();
  EXPECT_EQ(Lbl->GetCaption(), "120.5");
  int calls = 0;
  // A notify event is made of an object and a member function, so the counter has to be an
  // rtl::TObject with a handler method and not a lambda.
  struct TCounter : rtl::TObject {
    int* N = nullptr;
    void Handle(rtl::TObject*) { ++*N; }
  } counter;
  counter.N = &calls;
  // Once this handler is set, it takes the place of the label's own reading: moving to the next
  // record calls it once and leaves the caption at "kept".
  Lbl->GetDataLink()->SetOnUpdateControl(rtl::TNotifyEvent(&counter, &TCounter::Handle));
  Lbl->SetCaption("kept");
  Data->Next();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Lbl->GetCaption(), "kept");
}

// ===========================================================================
// The extended label
// ===========================================================================

TEST_F(LabelFixture, NewExtendedLabel) {
  // The extended label has two elements. The outer div holds position, size and classes; the inner
  // one, with the suffix _JQ, holds the text and is laid out as a table cell because the default
  // vertical alignment is the middle.
  EXPECT_EQ(Markup(Ex),
            R"(<div style="position:absolute;left:0px;top:0px;width:100px;height:21px;overflow:auto;display:table;border-style:none;" id="LBLEX1" class="ui-widget zqloading"><label ID="LBLEX1_JQ" style="display:table-cell;white-space:normal;width:100%;height:100%;top:0;left:0;cursor:auto;vertical-align:middle;"></label></div>)");
  EXPECT_EQ(Ex->GetJQHTMLName(), "LBLEX1_JQ");
  // The label's jQuery selector names the inner element. Calls that need the outer one, such as
  // drag or expander, write the plain id instead.
  EXPECT_EQ(Ex->GetIDJQuery(), R"($("#LBLEX1_JQ"))");
  EXPECT_TRUE(Ex->GetLoadHidden());
  const std::string form = rtl::ComponentToString(Ex);
  for (const char* name : {"ContainerCss", "LoadHidden", "TextVertAlign", "TextHorzAlign"})
    EXPECT_THAT(form, Not(HasSubstr(name))) << name << "\n" << form;
}

TEST_F(LabelFixture, AlignmentOfTheExtendedLabel) {
  // Left and top together need no table, so the inner element is a block and writes no alignment.
  // Any other pair in the table makes it a table cell, and only the values that differ from left
  // and top are written.
  struct TCase {
    TIWZQJQLabelExTextHorzAlign Horz;
    TIWZQJQLabelExTextVertAlign Vert;
    const char* InnerTail;  // the inner style after "cursor:auto;"
    bool Table;
  };
  const TCase cases[] = {
      {jqlethaLeft, jqletvaTop, "", false},
      {jqlethaCenter, jqletvaTop, "text-align:center;", true},
      {jqlethaRight, jqletvaBottom, "text-align:right;vertical-align:bottom;", true},
      {jqlethaCenter, jqletvaCenter, "text-align:center;vertical-align:middle;", true},
  };
  for (const TCase& c : cases) {
    Ex->SetTextHorzAlign(c.Horz);
    Ex->SetTextVertAlign(c.Vert);
    const std::string display = c.Table ? "table-cell" : "block";
    EXPECT_EQ(Inner(), "<label ID=\"LBLEX1_JQ\" style=\"display:" + display +
                           ";white-space:normal;width:100%;height:100%;top:0;left:0;cursor:auto;" + c.InnerTail +
                           "\"></label>")
        << c.Horz << " " << c.Vert;
    EXPECT_THAT(Style(Ex), testsupport::HasSubstrIf(c.Table, "display:table;"));
  }
}

TEST_F(LabelFixture, LinkCursorForControlAndNoWrap) {
  // Top alignment takes the label out of table layout, so the expected markup shows display:block.
  Ex->SetTextVertAlign(jqletvaTop);
  // A link turns the inner element into an anchor with a pointer cursor. The ampersand and quotes
  // of the address are escaped for the attribute.
  Ex->SetLink("https://example.com/?a=1&b=\"2\"");
  Ex->SetNoWrap(true);
  Ex->SetHotKey('L');
  Ex->SetCss("lnk");
  EXPECT_EQ(Inner(),
            R"(<a href="https://example.com/?a=1&amp;b=&quot;2&quot;" AccessKey="L" ID="LBLEX1_JQ" style="display:block;white-space:nowrap;width:100%;height:100%;top:0;left:0;cursor:pointer;" class="lnk"></a>)");
  // A cursor set explicitly wins over the pointer that comes with the link.
  Ex->SetCursor(iw::c_Help);
  EXPECT_THAT(Inner(), HasSubstr("cursor:help;")) << Inner();
  Ex->SetCursor(iw::c_Default);
  // The link is cleared first because the for attribute belongs to a label element, and with a
  // link the inner element is an anchor.
  Ex->SetLink("");
  auto* edit = rtl::Create<iw::TIWEdit>(Form);
  edit->SetName("Edit1");
  edit->SetParent(Form);
  Ex->SetForControl(edit);
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(Inner().rfind(R"(<label for="EDIT1" AccessKey="L" ID="LBLEX1_JQ")", 0), 0u) << Inner();
  // The label must drop its reference when the edit goes; otherwise the next render would read a
  // freed control.
  edit->Free();
  EXPECT_EQ(Ex->GetForControl(), nullptr);
}

TEST_F(LabelFixture, TextExOverTextAndBothUpdatesAsText) {
  Ex->SetText("<b>x</b>");
  EXPECT_THAT(Inner(), HasSubstr(">&lt;b&gt;x&lt;/b&gt;</label>")) << Inner();
  // As soon as TextEx has lines, the page shows them instead of Text, each escaped and followed by
  // CR LF.
  Ex->GetTextEx()->Add("one <i>");
  Ex->GetTextEx()->Add("two");
  const std::string inner = Inner();
  EXPECT_THAT(inner, HasSubstr(">one &lt;i&gt;\r\ntwo\r\n</label>")) << inner;
  // In a callback Text still writes Text; a TextEx change writes its lines.
  std::string answer = During([&] { Ex->SetText("<b>x</b>"); });
  // The change goes through jQuery's text function, so the browser shows the tags as characters.
  // No HTML entities are needed, only the escaped slash of the script literal.
  EXPECT_THAT(answer, HasSubstr(R"($("#LBLEX1_JQ").text("<b>x<\/b>");)")) << answer;
  EXPECT_THAT(answer, Not(HasSubstr(".html("))) << answer;
  answer = During([&] { Ex->GetTextEx()->Add("three"); });
  EXPECT_THAT(answer, HasSubstr(R"($("#LBLEX1_JQ").text("one <i>\r\ntwo\r\nthree\r\n");)"))
      << answer;
}

TEST_F(LabelFixture, ReadMoreLinksItsFileAlwaysAndCallsTheExpanderWhenEnabled) {
  rtl::TStringList files;
  // The expander file is linked although read-more is off, whereas the lightbox file is absent
  // until its options are used.
  Ex->GetScriptLinks(&files);
  EXPECT_GE(files.IndexOf("jgReadmore/jquery.expander.min.js"), 0);
  EXPECT_LT(files.IndexOf("FancyBox/jquery.fancybox-1.3.4.pack.js"), 0);
  // An option alone starts nothing: the script stays empty until Enable is set.
  Ex->GetJQReadMoreOptions()->SetSlicePoint(40);
  EXPECT_EQ(Ex->GetRenderScript(), "");
  Ex->GetJQReadMoreOptions()->SetEnable(true);
  Ex->GetJQReadMoreOptions()->SetExpandText("more \"...\"");
  Ex->GetJQReadMoreOptions()->SetSlicePoint(100);  // the default: not written
  Ex->GetJQReadMoreOptions()->SetSlicePoint(40);
  // The call works on the outer element, so the id has no _JQ suffix. The slice point set last
  // counts, and quotes in the text are escaped.
  EXPECT_EQ(Ex->GetRenderScript(), R"($(function(){$("#LBLEX1").expander({expandText:"more \"...\"",slicePoint:40});});)");
  // With the debug switch on, the link names the readable file in place of its minified one.
  ZQForceJavascriptDebug(true);
  rtl::TStringList debugFiles;
  Ex->GetScriptLinks(&debugFiles);
  EXPECT_GE(debugFiles.IndexOf("jgReadmore/jquery.expander.js"), 0);
}

TEST_F(LabelFixture, LightboxLoadSourceAndEventsEachEndWithASemicolon) {
  // No Enable is called for the lightbox: changing one option is enough to bring its start-up
  // code, its files and its hidden anchor.
  Ex->GetFancyBoxOptions()->SetPadding(4);
  Ex->GetJQEvents()->GetOnClick()->SetScript("function(e){ok();}");
  Ex->GetLoadSourceOptions()->SetEnable(true);
  Ex->GetLoadSourceOptions()->GetAjaxOptions()->SetUrl("/files/part.html");
  // With automatic insertion on, the append statement is placed at the start of this handler's
  // body, so the content is already in the label when done(data) runs. An error handler that shows
  // the error text is added as well.
  Ex->GetLoadSourceOptions()->GetAjaxOptions()->GetOnSuccess()->SetScript("function (data, textStatus, jqXHR){done(data);}");
  // The two scripts are joined so that one comparison covers the order: lightbox, then request,
  // then the click event in its own ready function. A missing semicolon between them would break
  // the combined script.
  EXPECT_EQ(Ex->GetRenderScript() + Ex->GetRenderExtraScript(),
            R"($(function(){if((typeof $.fancybox != "undefined") && (!$.fancybox.initialized())) $.fancybox.init();prepareFancySlimElem('LBLEX1_JQ','LBLEX1_JQ_FancyBox_A');$("a#LBLEX1_JQ_FancyBox_A").fancybox({padding:4});$.ajax({url:"\/files\/part.html",success:function (data, textStatus, jqXHR){if (data) { $("#LBLEX1_JQ").append(data); }done(data);},error:function (jqXHR, textStatus, errorThrown){$("#LBLEX1_JQ").html(errorThrown);}});});$(function(){$("#LBLEX1_JQ").on("click",function(e){ok();}); });)");
  const std::string markup = Markup(Ex);
  EXPECT_THAT(markup, HasSubstr(R"(<a ID="LBLEX1_JQ_FancyBox_A" style="display:none;"></a></div>)")) << markup;
  EXPECT_THAT(markup, HasSubstr("cursor:pointer;")) << markup;
  rtl::TStringList files;
  Ex->GetScriptLinks(&files);
  for (const char* f : {"FancyBox/jquery.fancybox-1.3.4.pack.js", "FancyBox/jquery.easing-1.3.pack.js",
                        "FancyBox/jquery.mousewheel-3.0.4.pack.js"})
    EXPECT_GE(files.IndexOf(f), 0) << f;
  // Without AutoInsertData the developer's handler stands alone.
  Ex->GetLoadSourceOptions()->SetAutoInsertData(false);
  // Turning the insertion off also removes the generated error handler, not just the append.
  const std::string plain = Ex->GetLoadSourceOptions()->jsJavaScript();
  EXPECT_EQ(plain, R"($.ajax({url:"\/files\/part.html",success:function (data, textStatus, jqXHR){done(data);}});)");
  // In design mode nothing of it starts.
  Ex->SetDesigning(true);
  // The options are all still set, so it is design mode alone that silences the script.
  EXPECT_EQ(Ex->GetRenderScript(), "");
}

TEST_F(LabelFixture, ReloadWithTheClearFlagEmptiesFirst) {
  TIWZQJQLabelExLoadSourceOptions* load = Ex->GetLoadSourceOptions();
  load->GetAjaxOptions()->SetUrl("/p.html");
  load->SetAutoInsertData(false);
  EXPECT_THAT(During([&] { load->ReLoad(true); }), Not(HasSubstr("ajax")));  // not enabled
  load->SetEnable(true);
  // Emptying and loading must share one script item in this order. Reversed, the clearing could
  // remove content that had just arrived.
  std::string answer = During([&] { load->ReLoad(true); });
  EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[$("#LBLEX1_JQ").empty();$.ajax({url:"\/p.html"});]]>)")) << answer;
  // Without the flag the item holds the request alone, so inserted content would be added to what
  // is there.
  answer = During([&] { load->ReLoad(false); });
  EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[$.ajax({url:"\/p.html"});]]>)")) << answer;
}

TEST_F(LabelFixture, DragDropAndResizeActOnTheOuterElement) {
  // These three features are switched on by clearing Disabled; there is no separate Enable.
  Ex->GetJQDragOptions()->SetDisabled(false);
  Ex->GetJQResizeOptions()->SetDisabled(false);
  Ex->GetJQDropOptions()->SetDisabled(false);
  const std::string extra = Ex->GetRenderExtraScript();
  // Each call must name the outer id. Acting on the inner _JQ element would move or size the text
  // without its frame.
  for (const char* call : {R"($("#LBLEX1").draggable()", R"($("#LBLEX1").droppable()", R"($("#LBLEX1").resizable()"})
    EXPECT_THAT(extra, HasSubstr(call)) << call << "\n" << extra;
  EXPECT_EQ(Ex->GetZQScrollStyle(), zqsbsBothVisible);
}

TEST_F(LabelFixture, OldAdditionStyleMergesIntoStyleWithoutOverriding) {
  // A form text in the older layout, with a separate AdditionStyle. Both lists set color, so the
  // test shows which one wins.
  const std::string text =
      "object LblOld: TIWZQJQLabelEx\n"
      "  Style.Strings = (\n"
      "    'color:blue')\n"
      "  AdditionStyle.Strings = (\n"
      "    'color:red'\n"
      "    'font-weight:bold')\n"
      "end\n";
  auto* loaded = rtl::Create<TIWZQJQLabelEx>(Form);
  rtl::ReadComponentFromString(text, loaded);
  // Style keeps its own blue, and only font-weight, which it lacked, is taken over from the old
  // list.
  EXPECT_EQ(loaded->GetStyle()->GetIWStyle(), "color:blue;font-weight:bold;");
  // Saving writes the merged Style alone, so a form is converted by loading and storing it once.
  const std::string written = rtl::ComponentToString(loaded);
  EXPECT_THAT(written, Not(HasSubstr("AdditionStyle"))) << written;
}

TEST_F(LabelFixture, DesignViewOfTheExtendedLabel) {
  Ex->SetDesigning(true);
  Ex->SetText("d");
  // The design view is rendered without a component context, so this path must not rely on one.
  iw::TIWHTMLTagPtr tag = Ex->RenderDesignHTML(nullptr);
  ASSERT_TRUE(tag);
  // Neither the loading class nor the position appears in the design view, only the label's own
  // class, its size and the table display.
  EXPECT_EQ(tag->GetParam("class"), "ui-widget");
  EXPECT_EQ(tag->GetParam("style"), "width:100px;height:21px;display:table;");
}

// ===========================================================================
// The marquee label
// ===========================================================================

TEST_F(LabelFixture, MarqueeStartsWithItsOptions) {
  // The marquee has one element and no inner _JQ part, so text and plugin calls both use the plain
  // id.
  EXPECT_EQ(Markup(Mq),
            R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;border-style:none;" id="MQ1" class="ui-widget"></div>)");
  // The plugin is started even with no options and no text, unlike read-more, which needs Enable.
  EXPECT_EQ(Mq->GetRenderScript(), R"($(function(){$("#MQ1").marquee({});});)");
  Mq->SetText("News & <more>");
  TIWZQJQMarqueeOptions* o = Mq->GetMarqueeOptions();
  o->SetDirection(jqmdUp);
  o->SetDuplicated(true);
  o->SetGap(5);
  o->SetDuration(5000);  // the default: not written
  // The handler goes into the literal as a function, not as a quoted string. The members follow a
  // fixed order, gap before direction, whatever the order of the setters.
  o->GetOnFinished()->SetScript("function(e){done();}");
  EXPECT_EQ(Mq->GetRenderScript(),
            R"($(function(){$("#MQ1").marquee({gap:5,direction:"up",finished:function(e){done();},duplicated:true});});)");
  // On the page the text is escaped as markup, while a callback sends it through the text function
  // instead.
  EXPECT_THAT(Markup(Mq), HasSubstr(R"(class="ui-widget">News &amp; &lt;more&gt;</div>)"));
  Mq->SetDesigning(true);
  EXPECT_THAT(Mq->GetRenderScript(), HasSubstr(".marquee("));  // the design view scrolls too
  Mq->SetDesigning(false);
  rtl::TStringList files;
  Mq->GetScriptLinks(&files);
  EXPECT_GE(files.IndexOf("jq-marquee/jquery.marquee.min.js"), 0);
}

TEST_F(LabelFixture, MarqueeTextInACallbackRecreatesThePluginEvenForTheSameText) {
  // Set outside a callback to the very value used below, so both passes of the loop assign an
  // unchanged text.
  Mq->SetText("<b>x</b>");
  for (int i = 0; i < 2; ++i) {
    const std::string answer = During([&] { Mq->SetText("<b>x</b>"); });
    // The order matters: the plugin is removed, the plain text is replaced, and then the plugin
    // starts on the new text. All three statements share one item.
    EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[$("#MQ1").marquee("destroy");$("#MQ1").text("<b>x<\/b>");$("#MQ1").marquee({});]]>)"))
        << answer;
  }
}

TEST_F(LabelFixture, MarqueeOptionChangeSendsDestroyAndTheWholeLiteral) {
  // The gap is set before the callback, yet it must be in the answer. The plugin is created anew,
  // so a literal with only the changed duration would lose it.
  Mq->GetMarqueeOptions()->SetGap(7);
  const std::string answer = During([&] { Mq->GetMarqueeOptions()->SetDuration(3000); });
  EXPECT_THAT(answer, HasSubstr(R"($("#MQ1").marquee("destroy"); $("#MQ1").marquee({gap:7,duration:3000});)"))
      << answer;
  // The changed value must not go out as an option call, because the restart already carries it.
  EXPECT_THAT(answer, Not(HasSubstr(R"("option")"))) << answer;
}

TEST_F(LabelFixture, MarqueeActionsQueueForTheNextPageOutsideACallback) {
  // The js methods only return the statement as text; Toggle and Pause below are the ones that
  // send it.
  EXPECT_EQ(Mq->jsPause(), R"($("#MQ1").marquee("pause");)");
  EXPECT_EQ(Mq->jsResume(), R"($("#MQ1").marquee("resume");)");
  EXPECT_EQ(Mq->jsToggle(), R"($("#MQ1").marquee("toggle");)");
  const std::string answer = During([&] { Mq->Toggle(); });
  EXPECT_THAT(answer, HasSubstr(R"($("#MQ1").marquee("toggle");)")) << answer;
  // No callback is running here, so the statement has to wait for the next full page.
  Mq->Pause();
  const std::string page = Page();
  const std::size_t init = page.find(R"($("#MQ1").marquee({});)");
  const std::size_t pause = page.find(R"($("#MQ1").marquee("pause");)");
  // Both positions are asserted first, since the comparison below means nothing if either text was
  // not found.
  ASSERT_NE(init, std::string::npos) << page;
  ASSERT_NE(pause, std::string::npos) << page;
  // The pause has to come after the start-up call, because the plugin must exist before it can be
  // paused.
  EXPECT_LT(init, pause);
}

}  // namespace zqtest_label
