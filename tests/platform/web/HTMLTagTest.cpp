// The HTML tag tree, the escapers, the page context's add-once lists, the
// callback registry and response, colours, a control's script events.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWSessionPages.h"

using namespace iw;

// Compares the exact text the page-building helpers produce with expected strings, so a change in
// markup, script or XML output shows up here. Tags are built as a tree and rendered as HTML or
// XML. The page context collects scripts, styles, declarations and client-object calls until Reset
// starts a new page, and the callback response gathers its updates in order into one XML document.
// The other tests cover the callback registry, colour conversion and a control's script events. No
// test leaves state behind for another.
TEST(HTMLTag, AttributesKeepTheirPlaceAndTakeEveryForm) {
  TIWHTMLTag tag("input");
  tag.AddStringParam("type", "text").AddIntegerParam("maxlength", 10).AddBoolParam("readonly", true);
  tag.AddStringParam("TYPE", "password");  // same attribute, other case: replaced in place
  tag.AddStringParam("value", "a\"b<c>&'d");
  EXPECT_EQ(tag.Render(), R"(<input type="password" maxlength="10" readonly value="a&quot;b&lt;c&gt;&amp;&#39;d">)");
  // False takes the attribute out altogether, because HTML reads the mere presence of readonly as
  // true.
  tag.AddBoolParam("readonly", false);
  EXPECT_TRUE(tag.RemoveParam("maxlength"));
  EXPECT_FALSE(tag.RemoveParam("maxlength"));
  EXPECT_EQ(tag.Render(), R"(<input type="password" value="a&quot;b&lt;c&gt;&amp;&#39;d">)");
}

TEST(HTMLTag, TextIsEscapedRawTextIsNotAndANamelessTagWritesOnlyItsContents) {
  auto outer = TIWHTMLTag::CreateTag("");
  TIWHTMLTag* div = outer->AddTag("div");
  div->AddStringParam("style", "left:1px;");
  div->AddText("1 < 2 & \"q\"");
  div->AddRawText("<b>raw</b>");
  outer->AddTag("br");
  outer->AddTag("script")->AddRawText("if (a < b) x();");
  // The br is a void element and gets no end tag. Script contents go in raw, since a browser does
  // not decode entities there and "a &lt; b" would be broken code.
  EXPECT_EQ(outer->Render(),
            R"(<div style="left:1px;">1 &lt; 2 &amp; &quot;q&quot;<b>raw</b></div><br><script>if (a < b) x();</script>)");
  EXPECT_EQ(outer->FindTagByID("nope"), nullptr);
  div->AddStringParam("id", "D1");
  // The lookup ignores case: "d1" finds the tag whose id is "D1".
  EXPECT_EQ(outer->FindTagByID("d1"), div);
}

TEST(HTMLTag, XMLFormSplitsCDataAroundTheEndMark) {
  TIWHTMLTag control("control");
  control.AddStringParam("id", "L1");
  control.AddTag("innerHTML")->AddText("a]]>b");
  AddAsyncStyle(control, "height", "20px");
  // "]]>" inside the text would end the CDATA section early, so it is cut between "]]" and ">":
  // "a]]>b" becomes one section holding "a]]" and a second holding ">b". The style tag has no
  // contents and closes itself.
  EXPECT_EQ(control.RenderXML(),
            R"(<control id="L1"><innerHTML><![CDATA[a]]]]><![CDATA[>b]]></innerHTML><style name="height" value="20px"/></control>)");
}

TEST(HTMLTag, StylesAreParsedSetAndRemoved) {
  TIWHTMLTag tag("div");
  tag.AddStringParam("style", "Width: 10px; color:red;;bad;");
  SetTagStyle(tag, "width", "20px");
  SetTagStyle(tag, "height", "5px");
  SetTagStyle(tag, "color", "");
  // Parsing lower-cases the names, trims the blanks and drops both the empty entry and "bad",
  // which has no colon. Width keeps its first place with the new value, height goes to the end,
  // and the empty value has removed color.
  EXPECT_EQ(tag.GetParam("style"), "width:20px;height:5px;");
  SetTagStyle(tag, "width", "");
  SetTagStyle(tag, "height", "");
  // Taking out the last declaration removes the attribute too, so no empty style is left on the
  // tag.
  EXPECT_FALSE(tag.HasParam("style"));
}

TEST(Escaping, JavaScriptLiteralsHoldAnyText) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"q\"s'b\\", R"("q\"s'b\\")"},
      {"a\r\nb", R"("a\r\nb")"},
      {"</script><!--", R"("<\/script>\u003c!--")"},
      {"x&y", R"("x&y")"},
      {"\xE2\x80\xA8|\xE2\x80\xA9", R"("\u2028|\u2029")"},
      {"\x01", R"("\u0001")"},
      {"Ωμέγα", R"("\u03a9\u03bc\u03ad\u03b3\u03b1")"},
  };
  for (const auto& c : cases) EXPECT_EQ(JSStringLiteral(c.in), c.out) << c.in;
  // A CR LF pair gives one br, the same as a lone LF. The "<" of the text is escaped, but the
  // inserted br tags are not.
  EXPECT_EQ(HTMLEncodeLines("a<\r\nb\nc"), "a&lt;<br>b<br>c");
}

TEST(PageContext, EveryListAddsAnEntryOnce) {
  TIWPageContext40 page(nullptr);
  EXPECT_TRUE(page.AddScriptFile("/js/a.js"));
  EXPECT_FALSE(page.AddScriptFile("/js/a.js"));
  EXPECT_TRUE(page.AddScriptFile("/js/A.js"));  // URLs are case-sensitive
  EXPECT_TRUE(page.AddLinkFile("/css/x.css"));
  EXPECT_FALSE(page.AddLinkFile("/css/x.css"));
  EXPECT_TRUE(page.AddToJavaScriptOnce("f();"));
  EXPECT_FALSE(page.AddToJavaScriptOnce("f();"));
  // A script of blanks alone is refused even the first time.
  EXPECT_FALSE(page.AddToJavaScriptOnce("   "));
  EXPECT_TRUE(page.AddVarDeclaration("var XIWCL = null;"));
  EXPECT_FALSE(page.AddVarDeclaration("var XIWCL = null;"));
  EXPECT_TRUE(page.AddToExtraHeader("<script src=\"m.js\"></script>"));
  EXPECT_FALSE(page.AddToExtraHeader("<script src=\"m.js\"></script>"));
  EXPECT_EQ(page.RenderScriptFiles(),
            "<script type=\"text/javascript\" src=\"/js/a.js\"></script>\r\n"
            "<script type=\"text/javascript\" src=\"/js/A.js\"></script>\r\n");
  EXPECT_EQ(page.RenderLinkFiles(), "<link rel=\"stylesheet\" type=\"text/css\" href=\"/css/x.css\">\r\n");
  EXPECT_EQ(page.GetScriptSection(), "f();\r\n");
  // The declaration went in as "var XIWCL = null;" and comes out as the bare name X in a list
  // call.
  EXPECT_EQ(page.GetVarDeclarations(), "IWCLDeclare([\"X\"]);\r\n");
  page.AddToInitProc("a();");
  page.AddToInitProcDoLastCode("z();");
  page.AddHiddenField("H", "1");
  page.AddHiddenField("H", "2");
  // The second value for "H" replaced the first, so the name is posted once, with "2".
  EXPECT_EQ(page.GetHiddenInputsTag().ContentCount(), 1);
  EXPECT_EQ(page.GetHiddenInputsTag().ContentTag(0)->GetParam("value"), "2");
  page.Reset();
  EXPECT_EQ(page.GetScriptFiles()->GetCount(), 0);
  // Reset also clears the memory of what was added; otherwise the next page would refuse "f();"
  // and go without it.
  EXPECT_TRUE(page.AddToJavaScriptOnce("f();"));
  EXPECT_EQ(page.GetInitProc(), "");
}

// Client-object declarations that follow one another are one list; any other
// declaration keeps its text and its place between them.
TEST(PageContext, ClientObjectDeclarationsAreWrittenAsListsInTheirOrder) {
  TIWPageContext40 page(nullptr);
  for (const char* d : {"var AIWCL = null;", "var F1_BIWCL = null;", "var n = 1;", "var CIWCL = null;",
                        "var 9IWCL = null;", "var D-EIWCL = null;", "var IWCL = null;", "var $xIWCL = null;"})
    page.AddVarDeclaration(d);
  // "9" starts with a digit, "D-E" holds a hyphen and the plain "IWCL" leaves no name before the
  // suffix, so these three keep their text. Each kept declaration also ends the current list,
  // which is why C and $x do not join A and F1_B.
  EXPECT_EQ(page.GetVarDeclarations(),
            "IWCLDeclare([\"A\",\"F1_B\"]);\r\n"
            "var n = 1;\r\n"
            "IWCLDeclare([\"C\"]);\r\n"
            "var 9IWCL = null;\r\n"
            "var D-EIWCL = null;\r\n"
            "var IWCL = null;\r\n"
            "IWCLDeclare([\"$x\"]);\r\n");
}

// Placed client objects under one parent are rows of one table; other code
// or another parent closes the table, and the text is whole after each row.
TEST(PageContext, PlacedClientObjectsAreRowsOfOneCallPerRun) {
  TIWPageContext40 page(nullptr);
  page.AddIWCLObject("A", "IWCLForm", 1, 2, 3, 4);
  // The text is read here while the table can still grow: it must already be a closed call, and B
  // and R below must still join it.
  EXPECT_EQ(page.GetIWCLInitProc(), "NewIWCLRects(IWCLForm,[\"A\",1,2,3,4]);\r\n");
  page.AddIWCLObject("B", "IWCLForm", -5, 0, 75, 24);
  page.AddIWCLObject("R", "IWCLForm", 0, 0, 300, 200);
  // RIWCL is the client object that R's row creates, so R's table has to be finished and run
  // before a row can name it as parent.
  page.AddIWCLObject("R_C", "RIWCL", 10, 10, 20, 20);
  page.AddToIWCLInitProc("if (R_CIWCL) {R_CIWCL.OnZQResize = f;}");
  page.AddIWCLObject("D", "RIWCL", 0, 30, 20, 20);
  // Empty code is no code: it does not close the table, so E still joins D's row below.
  page.AddToIWCLInitProc("");
  page.AddIWCLObject("E", "RIWCL", 0, 60, 20, 20);
  // A control placed by its element's style is a row of its name alone.
  page.AddIWCLObject("S", "RIWCL");
  page.AddIWCLObject("T", "RIWCL", 0, 90, 20, 20);
  EXPECT_EQ(page.GetIWCLInitProc(),
            "NewIWCLRects(IWCLForm,[\"A\",1,2,3,4,\"B\",-5,0,75,24,\"R\",0,0,300,200]);\r\n"
            "NewIWCLRects(RIWCL,[\"R_C\",10,10,20,20]);\r\n"
            "if (R_CIWCL) {R_CIWCL.OnZQResize = f;}\r\n"
            "NewIWCLRects(RIWCL,[\"D\",0,30,20,20,\"E\",0,60,20,20,\"S\",\"T\",0,90,20,20]);\r\n");
  page.SetIWCLInitProc("x();\r\n");
  page.AddIWCLObject("F", "RIWCL", 0, 0, 1, 1);
  // Setting the text from outside ends any open table, so F starts a call of its own after it.
  EXPECT_EQ(page.GetIWCLInitProc(), "x();\r\nNewIWCLRects(RIWCL,[\"F\",0,0,1,1]);\r\n");
  page.Reset();
  page.AddIWCLObject("G", "RIWCL", 0, 0, 1, 1);
  // G has the same parent as F before the Reset, yet gets a new call: the open table is forgotten
  // along with the text.
  EXPECT_EQ(page.GetIWCLInitProc(), "NewIWCLRects(RIWCL,[\"G\",0,0,1,1]);\r\n");
}

// A placement (column and size) asked for a second time gets a class of the
// page's rule, made once; a page that shares none answers no class.
TEST(PageContext, APlacementAskedForAgainIsARuleOfThePage) {
  TIWPageContext40 page(nullptr);
  EXPECT_EQ(page.PlacementClass(10, 75, 24), "");
  // Asking twice while sharing is off gives no class and is not remembered either: the first
  // request after it is switched on counts as the first.
  EXPECT_EQ(page.PlacementClass(10, 75, 24), "");
  page.SetSharesPlacement(true);
  const std::pair<std::array<int, 3>, const char*> asked[] = {
      {{10, 75, 24}, ""},     {{10, 75, 24}, "iwp0"}, {{10, 75, 24}, "iwp0"}, {{90, 75, 24}, ""},
      {{10, 75, 25}, ""},     {{90, 75, 24}, "iwp1"}, {{-5, 0, 0}, ""},       {{-5, 0, 0}, "iwp2"},
  };
  // The second request for 10/75/24 makes iwp0 and the third reuses it. 10/75/25 differs only in
  // height and is asked for once, so it gets no rule. Numbers go to rules as they are made, so
  // 90/75/24 takes iwp1.
  for (const auto& [p, cls] : asked) EXPECT_EQ(page.PlacementClass(p[0], p[1], p[2]), cls) << p[0] << "," << p[2];
  EXPECT_EQ(page.GetStyles(),
            ".iwp0{position:absolute;left:10px;width:75px;height:24px}\r\n"
            ".iwp1{position:absolute;left:90px;width:75px;height:24px}\r\n"
            ".iwp2{position:absolute;left:-5px;width:0px;height:0px}\r\n");
  page.Reset();
  EXPECT_EQ(page.GetStyles(), "");
  EXPECT_EQ(page.PlacementClass(90, 75, 24), "");
  // Counting and numbering start again after Reset, but sharing stays switched on.
  EXPECT_EQ(page.PlacementClass(90, 75, 24), "iwp0");
}

TEST(PageContext, FirstOfClassIsTrueOncePerClassAndVariantUntilReset) {
  struct TA {};
  struct TB {};
  TIWPageContext40 page(nullptr);
  EXPECT_TRUE(page.FirstOfClass(typeid(TA)));
  EXPECT_FALSE(page.FirstOfClass(typeid(TA)));
  // Leaving the variant out means variant 0, so this is the same class and variant as above.
  EXPECT_FALSE(page.FirstOfClass(typeid(TA), 0));
  EXPECT_TRUE(page.FirstOfClass(typeid(TA), 1));  // another variant of the class
  EXPECT_FALSE(page.FirstOfClass(typeid(TA), 1));
  EXPECT_TRUE(page.FirstOfClass(typeid(TB)));
  page.Reset();
  EXPECT_TRUE(page.FirstOfClass(typeid(TA)));
  EXPECT_TRUE(page.FirstOfClass(typeid(TA), 1));
  // Blank script is every character at most ' ', tabs and line breaks too.
  EXPECT_FALSE(page.AddToJavaScriptOnce(" \t\r\n"));
  EXPECT_FALSE(page.AddToJavaScriptOnce(""));
  EXPECT_TRUE(page.AddToJavaScriptOnce("\tg();"));
  // The blank test does not trim what is stored: the leading tab is kept.
  EXPECT_EQ(page.GetScriptSection(), "\tg();\r\n");
}

namespace {
// Receiver for the callbacks. Handle adds 1 and Other adds 100, so the total tells which of them
// ran: 101 is one call of each.
struct TCounter {
  int Calls = 0;
  void Handle(rtl::TStringList*) { ++Calls; }
  void Other(rtl::TStringList*) { Calls += 100; }
};
}  // namespace

TEST(CallBacks, RegisteringAgainReplacesTheHandlerAndUnregisteringEmptiesIt) {
  TIWCallBacks callbacks;
  TCounter a;
  callbacks.Register(nullptr, "EDIT1.DoAjaxRequest", nullptr, TIWCallbackProc(&a, &TCounter::Handle));
  // The name was registered in upper case; the lookup ignores case.
  TIWCallback* entry = callbacks.Find("edit1.doajaxrequest");
  ASSERT_NE(entry, nullptr);
  callbacks.Register(nullptr, "EDIT1.DoAjaxRequest", nullptr, TIWCallbackProc(&a, &TCounter::Handle));
  EXPECT_EQ(callbacks.Count(), 1);
  // Registering again keeps the same entry object, so a pointer held by a caller stays good and
  // runs whichever handler is current.
  EXPECT_EQ(callbacks.Find("EDIT1.DoAjaxRequest"), entry);
  entry->Execute(nullptr);
  EXPECT_EQ(a.Calls, 1);
  callbacks.Register(nullptr, "EDIT1.DoAjaxRequest", nullptr, TIWCallbackProc(&a, &TCounter::Other));
  entry->Execute(nullptr);
  EXPECT_EQ(a.Calls, 101);
  callbacks.Unregister("EDIT1.DoAjaxRequest", nullptr);
  // Unregistering empties the entry but leaves it in the list, so the pointer found earlier can
  // still be used.
  ASSERT_EQ(callbacks.Find("EDIT1.DoAjaxRequest"), entry);
  EXPECT_FALSE(entry->GetHandler().Assigned());
  entry->Execute(nullptr);  // an emptied entry does nothing
  EXPECT_EQ(a.Calls, 101);
}

TEST(CallBackResponse, ScriptsAndUpdatesInOrderEachScriptInCData) {
  TIWCallBackResponse r;
  r.AddJavaScriptToExecute("a();");
  auto control = TIWHTMLTag::CreateTag("control");
  control->AddStringParam("id", "L");
  r.AddControlUpdate(std::move(control));
  r.AddJavaScriptToExecute("if (a < b && c) x(\"]]>\");");
  EXPECT_EQ(r.Render(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[a();]]></execute>"
            "<control id=\"L\"/><execute><![CDATA[if (a < b && c) x(\"]]]]><![CDATA[>\");]]></execute></response>");
  // An error takes the place of the whole answer: the scripts and the control update added above
  // are not written.
  r.SetError("bad <thing>");
  EXPECT_EQ(r.Render(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><error><![CDATA[bad <thing>]]></error></response>");
  // Clear has to drop the error too, or it would show up beside the reload.
  r.Clear();
  r.SetReload();
  EXPECT_EQ(r.Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><reload/></response>");
}

TEST(CallBackResponse, CharactersXMLCannotCarryBecomeReplacementCharacters) {
  // Echoed visitor text: a NUL or other C0 control, a surrogate or U+FFFE/U+FFFF
  // anywhere (script, attribute, text) would make the browser drop the whole answer.
  const std::string script = std::string("x(\"a") + '\0' + "b\x01" "c\x0B\x1B\");\t\r\n";
  TIWCallBackResponse r;
  r.AddJavaScriptToExecute(script);
  auto control = TIWHTMLTag::CreateTag("control");
  // In order: U+FFFE, U+FFFF, a genuine U+FFFD, the surrogate U+D800 and the euro sign. The three
  // bytes of the surrogate become one replacement character, not three, and the euro sign passes
  // unchanged.
  control->AddStringParam("v", "\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD|\xED\xA0\x80|\xE2\x82\xAC");
  control->AddText("\x0C\x7F");
  r.AddControlUpdate(std::move(control));
  const std::string fffd = "\xEF\xBF\xBD";
  // Tab, CR and LF are the control characters below a space that XML 1.0 allows, so they stay, as
  // does 0x7F.
  EXPECT_EQ(r.Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[x(\"a" + fffd +
                            "b" + fffd + "c" + fffd + fffd + "\");\t\r\n]]></execute><control v=\"" + fffd + "|" +
                            fffd + "|" + fffd + "|" + fffd + "|\xE2\x82\xAC\"><![CDATA[" + fffd +
                            "\x7F]]></control></response>");
}

TEST(Colors, TextAndColoursConvertBothWays) {
  EXPECT_EQ(StringToIWColor("clRed"), vcl::clRed);
  EXPECT_EQ(StringToIWColor("#00ff00"), vcl::clLime);
  // The short form doubles each digit: #00F is #0000ff.
  EXPECT_EQ(StringToIWColor("#00F"), vcl::clBlue);
  // The dollar form has blue in its high byte, the reverse of the # form: $00FF0000 is blue where
  // #ff0000 is red.
  EXPECT_EQ(StringToIWColor("$00FF0000"), vcl::clBlue);
  // Empty text and clNone stand for each other, here and in the RGB conversion below.
  EXPECT_EQ(StringToIWColor(""), vcl::clNone);
  EXPECT_THROW(StringToIWColor("no colour"), rtl::EConvertError);
  EXPECT_EQ(IWColorToString(vcl::clNavy), "clNavy");
  std::string ident;
  EXPECT_TRUE(IWColorToIdent(vcl::clSilver, ident));
  EXPECT_EQ(ident, "clSilver");
  EXPECT_EQ(IWColorToRGBString(vcl::clRed), "#ff0000");
  EXPECT_EQ(IWColorToRGBString(vcl::clNone), "");
  EXPECT_EQ(toTColor(vcl::clAqua), vcl::clAqua);
  EXPECT_EQ(IWCursorToCSS(c_Pointer), "pointer");
  EXPECT_EQ(IWCursorToCSS(c_Default), "");
}

TEST(ScriptEvents, KeepTheirOrderAndNamesAnyCaseAndAnEmptyScriptRemoves) {
  TIWScriptEvents events;
  EXPECT_EQ(events.Count(), 0);
  EXPECT_EQ(events.GetEvent("onClick"), "");
  events.SetEvent("onClick", "");  // removing from nothing
  EXPECT_EQ(events.Count(), 0);
  EXPECT_THROW(events.Items(0), std::out_of_range);
  events.SetEvent("onClick", "a();");
  events.SetEvent("onChange", "b();");
  events.AddToEvent("ONCLICK", "c();");
  ASSERT_EQ(events.Count(), 2);
  // Adding under "ONCLICK" finds the existing event and appends to its script. The event keeps its
  // first spelling and its place ahead of onChange.
  EXPECT_EQ(events.Items(0), (std::pair<std::string, std::string>{"onClick", "a();c();"}));
  EXPECT_EQ(events.Items(1), (std::pair<std::string, std::string>{"onChange", "b();"}));
  EXPECT_THROW(events.Items(2), std::out_of_range);
  // A negative index throws as well, rather than reading before the list.
  EXPECT_THROW(events.Items(-1), std::out_of_range);
  events.SetEvent("onclick", "");
  // The removal matched "onclick" to "onClick" and left the other event alone.
  ASSERT_EQ(events.Count(), 1);
  EXPECT_EQ(events.GetEvent("OnChange"), "b();");
  events.Clear();
  EXPECT_EQ(events.Count(), 0);
  // Adding to an event that does not exist creates it, also after Clear.
  events.AddToEvent("onBlur", "d();");
  EXPECT_EQ(events.GetEvent("onBlur"), "d();");
}
