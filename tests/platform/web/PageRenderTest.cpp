// A form's full page: names, the marks the page hooks edit, the submit
// form, template mode, the layout factory, and the asynchronous updates of
// regions and labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace iw;
using iwtest::AddControl;
using iwtest::PageFixture;

namespace {

std::size_t At(const std::string& text, std::string_view what, std::size_t from = 0) {
  std::size_t p = text.find(what, from);
  EXPECT_NE(p, std::string::npos) << "missing: " << what;
  return p;
}

}  // namespace

TEST_F(PageFixture, PageHoldsTheMarksThePageHooksEdit) {
  AddControl<TIWEdit>(Form, Form, "Edit1Inner", 10, 20, 100, 21);
  std::string page = Page();
  // The framework's jQuery and page script, in this order.
  std::size_t jq = At(page, "<script type=\"text/javascript\" src=\"/js/jquery_1.8.2.js\"></script>");
  EXPECT_LT(jq, At(page, "src=\"/js/IWPage.js\""));
  // Initialisation: InitRects( ... Body_OnResize(); ... InitIWCLObjects();
  std::size_t rects = At(page, "InitRects(800,600);");
  std::size_t resize = At(page, "Body_OnResize();", rects);
  At(page, "InitIWCLObjects();", resize);
  EXPECT_THAT(page, HasSubstr("<body onResize=\"return Body_OnResize(event);\">"));
  // Names: the upper-cased Name; client objects under the form's.
  EXPECT_THAT(page, HasSubstr("<input type=\"text\" name=\"EDIT1INNER\" id=\"EDIT1INNER\""));
  EXPECT_THAT(page, HasSubstr("IWCLDeclare([\"EDIT1INNER\"]);\r\n"));
  // Its element's style places it: the client object reads its rectangle
  // from there. The table names the controls declared: it takes their list.
  EXPECT_THAT(page, HasSubstr("NewIWCLRects(IWCLForm,IWCLDeclared);\r\n"));
  EXPECT_THAT(page, HasSubstr("position:absolute;left:10px;top:20px;width:100px;height:21px;"));
}

TEST_F(PageFixture, ControlsAndHiddenInputsSitInsideTheOneSubmitForm) {
  AddControl<TIWEdit>(Form, Form, "Edit1", 10, 20, 100, 21);
  std::string page = Page();
  // The form opens right after the body tag, with the guard against the
  // browser's implicit submission as its first element.
  std::size_t body = At(page, "<body onResize=\"return Body_OnResize(event);\">\r\n");
  std::size_t form = At(page, "<form id=\"SubmitForm\" name=\"SubmitForm\" method=\"POST\" action=\"/\" "
                              "enctype=\"multipart/form-data\" onsubmit=\"return FormDefaultSubmit();\" "
                              "style=\"margin:0;\">\r\n"
                              "<button type=\"submit\" disabled style=\"display:none;\" aria-hidden=\"true\"></button>\r\n");
  EXPECT_EQ(form, body + std::string_view("<body onResize=\"return Body_OnResize(event);\">\r\n").size());
  std::size_t edit = At(page, "<input type=\"text\" name=\"EDIT1\"", form);
  std::size_t hidden = At(page, "<input type=\"hidden\" name=\"IW_FormName\" id=\"IW_FormName\" value=\"MAINFORM\">", edit);
  std::size_t end = At(page, "</form>", hidden);
  EXPECT_LT(At(page, "name=\"IW_Changed\"", hidden), end);
  EXPECT_THAT(page.substr(form + 5), Not(HasSubstr("<form"))) << "one form only";
  EXPECT_THAT(page, Not(HasSubstr("display:none;margin:0;"))) << "the form is shown: it holds the controls";
  EXPECT_LT(end, At(page, "</body>"));
}

namespace {
/// An input control listing two inputs; it gives the first a value of its
/// own, the second has none. `Own` renders the second inside its element.
class TListedInputs : public iwtest::TStubInputControl {
 public:
  using iwtest::TStubInputControl::TStubInputControl;
  TIWHTMLTagPtr RenderHTML(TIWCompContext& ctx) override {
    if (TIWPageContext40* page = ctx.GetPageContext()) page->AddHiddenField(get_HTMLName() + "_a", "start, 1");
    TIWHTMLTagPtr div = TIWCustomControl::RenderHTML(ctx);
    if (Own) div->AddTag("input")->AddStringParam("name", get_HTMLName() + "_B");
    if (Raw) div->AddRawText("<span><input type=\"radio\" name=\"" + get_HTMLName() + "_B\"></span>");
    return div;
  }
  void GetInputControlNames(rtl::TStrings* names) override {
    names->Add(get_HTMLName() + "_a");
    names->Add(get_HTMLName() + "_B");
    if (PostsOwnName) names->Add(get_HTMLName());
  }
  bool Own = false, Raw = false, PostsOwnName = false;
};

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

// Every input a control lists is on the page once: the value the control
// handed over, an empty hidden input for a name it left alone, none for a
// name its own markup holds (as a tag or in raw markup); the same inside a
// region.
TEST_F(PageFixture, ListedInputsTheControlLeavesAloneBecomeEmptyHiddenInputs) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Rgn", 0, 0, 300, 200);
  auto* top = AddControl<TListedInputs>(Form, Form, "In1");
  auto* inner = AddControl<TListedInputs>(Form, region, "In2");
  inner->Own = true;
  AddControl<TListedInputs>(Form, Form, "In3")->Raw = true;
  AddControl<TIWEdit>(Form, Form, "Edit1");
  AddControl<TListedInputs>(Form, Form, "In4")->PostsOwnName = true;
  for (int render = 0; render < 2; ++render) {
    std::string page = Page();
    EXPECT_EQ(Occurrences(page, "<input type=\"hidden\" name=\"IN4\" value=\"\">"), 1)
        << "posted under the control's own name: the element keeps its id alone";
    EXPECT_EQ(Occurrences(page, "id=\"IN4\""), 1);
    EXPECT_EQ(Occurrences(page, "<input type=\"hidden\" name=\"IN1_a\" id=\"IN1_a\" value=\"start, 1\">"), 1);
    EXPECT_EQ(Occurrences(page, "<input type=\"hidden\" name=\"IN1_B\" id=\"IN1_B\" value=\"\">"), 1);
    EXPECT_EQ(Occurrences(page, "<input type=\"hidden\" name=\"IN2_a\" id=\"IN2_a\" value=\"start, 1\">"), 1);
    EXPECT_EQ(Occurrences(page, "name=\"IN2_B\""), 1) << "the control's own input only";
    EXPECT_EQ(Occurrences(page, "name=\"IN3_B\""), 1) << "the control's own input in raw markup only";
    EXPECT_EQ(Occurrences(page, "name=\"EDIT1\""), 1);
    EXPECT_LT(page.find("name=\"IN1_B\""), page.find("</form>"));
  }
  (void)top;
}

TEST_F(PageFixture, FullTemplateWithFormTagOpensTheSubmitFormAfterItsBodyTag) {
  auto* tpl = static_cast<TIWTemplateProcessorHTML*>(NewTemplateProcessorHTML(Form));
  tpl->SetTemplateText("<html><head><title>T</title></head>\r\n<BODY class=\"x\"><p>{%edit1%}</p></BODY></html>");
  Form->SetLayoutMgr(tpl);
  AddControl<TIWEdit>(Form, Form, "Edit1");
  AddControl<TIWLabel>(Form, Form, "Rest")->SetCaption("rest");
  std::string page = Page();
  std::size_t head = At(page, "src=\"/js/IWPage.js\"");
  EXPECT_LT(head, At(page, "</head>"));
  std::size_t form = At(page, "<BODY class=\"x\"><form id=\"SubmitForm\"");
  std::size_t p = At(page, "<p><input type=\"text\" name=\"EDIT1\"", form);
  std::size_t rest = At(page, "id=\"REST\"", p);
  std::size_t hidden = At(page, "name=\"IW_FormName\"", rest);
  std::size_t end = At(page, "</form>", hidden);
  EXPECT_EQ(page.find("</BODY></html>"), end + 7 + 2);  // "</form>\r\n"
  // A template without a body tag of its own gets the form after its head.
  tpl->SetTemplateText("<html><head><title>T</title></head>{%edit1%}</body></html>");
  page = Page();
  std::size_t afterHead = At(page, "</head><form id=\"SubmitForm\"");
  EXPECT_LT(afterHead, At(page, "name=\"EDIT1\""));
}

// The client objects are made in the order the controls render, each under
// its parent's: one table a run of siblings, a new one where the parent
// changes. Their globals are declared first, in one list. A control whose
// element is placed by its style is a row of its name alone; one whose style
// does not give its rectangle (an auto-sized label has no width or height)
// gets its rectangle after the table.
TEST_F(PageFixture, ClientObjectsAreMadeFromOneTableARunOfSiblings) {
  AddControl<TIWEdit>(Form, Form, "A", 1, 2);
  auto* region = AddControl<TIWRegion>(Form, Form, "R", 0, 30, 200, 100);
  AddControl<TIWLabel>(Form, region, "L", 5, 5);
  AddControl<TIWEdit>(Form, Form, "B", 0, 140);
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("<script type=\"text/javascript\">\r\nIWCLDeclare([\"A\",\"R\",\"L\",\"B\"]);\r\n"));
  EXPECT_THAT(page, HasSubstr("function InitIWCLObjects() {\r\n"
                              "IWCLForm = NewIWCL(null,\"MAINFORM\",true);\r\n"
                              "NewIWCLRects(IWCLForm,[\"A\",\"R\"]);\r\n"
                              "NewIWCLRects(RIWCL,[\"L\"]);\r\n"
                              "LIWCL.SetRect(new Rect(5,5,50,20));\r\n"
                              "NewIWCLRects(IWCLForm,[\"B\"]);\r\n"
                              "IWUpdateLayout();\r\n}\r\n"));
}

namespace {
/// A region that only wraps an element of its own, as a widget's does.
class TBareRegion : public TIWRegion {
 public:
  using TIWRegion::TIWRegion;
  bool IsBareWrapper() override { return true; }
};
}  // namespace

// Bare wrappers of one column and one size share a rule of the page: the
// first keeps its placement in its style, the others keep their top and take
// the rule's class, and none carries the border rule. One with a class of its
// own, and a tag that is no bare wrapper, keep their placement and the rule.
// The table of client objects takes the declared names.
TEST_F(PageFixture, BareWrappersOfOneColumnAndSizeShareARuleOfThePage) {
  AddControl<TBareRegion>(Form, Form, "A", 10, 40, 75, 24);
  AddControl<TBareRegion>(Form, Form, "B", 10, 70, 75, 24);
  AddControl<TBareRegion>(Form, Form, "C", 90, 70, 75, 24);
  AddControl<TBareRegion>(Form, Form, "D", 10, 100, 75, 24)->SetVisible(false);
  AddControl<TBareRegion>(Form, Form, "E", 10, 130, 75, 24)->SetCss("mine");
  AddControl<TIWRegion>(Form, Form, "F", 10, 160, 75, 24);
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("<style type=\"text/css\">\r\n"
                              ".iwp0{position:absolute;left:10px;width:75px;height:24px}\r\n</style>"));
  EXPECT_THAT(page, HasSubstr("<div style=\"position:absolute;left:10px;top:40px;width:75px;height:24px;\" id=\"A\">"));
  EXPECT_THAT(page, HasSubstr("<div style=\"top:70px;\" id=\"B\" class=\"iwp0\">"));
  EXPECT_THAT(page, HasSubstr("<div style=\"position:absolute;left:90px;top:70px;width:75px;height:24px;\" id=\"C\">"));
  EXPECT_THAT(page, HasSubstr("<div style=\"top:100px;visibility:hidden;\" id=\"D\" class=\"iwp0\">"));
  EXPECT_THAT(page, HasSubstr("<div style=\"position:absolute;left:10px;top:130px;width:75px;height:24px;"
                              "border-style:none;\" id=\"E\" class=\"mine\">"));
  EXPECT_THAT(page, HasSubstr("<div style=\"position:absolute;left:10px;top:160px;width:75px;height:24px;"
                              "border-style:none;\" id=\"F\">"));
  EXPECT_THAT(page, HasSubstr("IWCLDeclare([\"A\",\"B\",\"C\",\"D\",\"E\",\"F\"]);\r\n"));
  EXPECT_THAT(page, HasSubstr("function InitIWCLObjects() {\r\n"
                              "IWCLForm = NewIWCL(null,\"MAINFORM\",true);\r\n"
                              "NewIWCLRects(IWCLForm,IWCLDeclared);\r\n"
                              "IWUpdateLayout();\r\n}\r\n"));
  // A callback's markup joins a page whose rules it cannot name: a region
  // rendered outside a whole page keeps its placement.
  auto* late = AddControl<TBareRegion>(Form, Form, "G", 10, 190, 75, 24);
  TIWPageContext40 scratch(Session.get());
  TIWCompContext ctx(late, nullptr, &scratch);
  scratch.PlacementClass(10, 75, 24);
  EXPECT_EQ(late->RenderMarkupLanguageTag(ctx)->GetParam("style"),
            "position:absolute;left:10px;top:190px;width:75px;height:24px;");
}

TEST_F(PageFixture, FramesPrefixTheNamesOfTheirControls) {
  auto* frame = rtl::Create<TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetParent(Form);
  auto* region = rtl::Create<TIWRegion>(frame);
  region->SetName("IWFrameRegion");
  region->SetParent(frame);
  auto* edit = rtl::Create<TIWEdit>(frame);
  edit->SetName("Edit1");
  edit->SetParent(region);
  EXPECT_EQ(edit->get_HTMLName(), "FRAME1_EDIT1");
  EXPECT_EQ(region->get_HTMLName(), "FRAME1_IWFRAMEREGION");
  EXPECT_EQ(region->ContainerPrefix(), "FRAME1");
  EXPECT_EQ(frame->GetFrameRegion(), region);
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("id=\"FRAME1_EDIT1\""));
  // The edit's client object hangs under its region's.
  EXPECT_THAT(page, HasSubstr("NewIWCLRects(FRAME1_IWFRAMEREGIONIWCL,[\"FRAME1_EDIT1\"]);"));
}

TEST_F(PageFixture, RegionsRenderTheirVisibleChildrenInsideTheirBox) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1", 5, 5, 300, 200);
  region->SetClip(true);
  AddControl<TIWLabel>(Form, region, "Shown", 1, 2)->SetCaption("a < b");
  auto* hidden = AddControl<TIWLabel>(Form, region, "Hidden", 1, 2);
  region->SetRenderInvisibleControls(false);
  hidden->SetVisible(false);
  std::string page = Page();
  std::size_t box = At(page, "id=\"REGION1\"");
  EXPECT_THAT(page.substr(box - 200), HasSubstr("class=\" IWCLIPCONTROL\""));
  std::size_t label = At(page, "<span id=\"SHOWN\"", box);
  EXPECT_THAT(page.substr(label), HasSubstr("a &lt; b"));
  EXPECT_THAT(page, Not(HasSubstr("id=\"HIDDEN\"")));
}

namespace {
/// A control whose markup holds what `Fill` adds to its box.
class TMarkupControl : public TIWCustomControl {
 public:
  using TIWCustomControl::TIWCustomControl;
  TIWHTMLTagPtr RenderHTML(TIWCompContext& ctx) override {
    TIWHTMLTagPtr div = TIWCustomControl::RenderHTML(ctx);
    Fill(*div);
    return div;
  }

 protected:
  virtual void Fill(TIWHTMLTag& box) = 0;
};

/// A control that links its style sheets inside its own markup, one of them
/// nested, as the script controls do.
class TLinkingControl : public TMarkupControl {
 public:
  using TMarkupControl::TMarkupControl;

 protected:
  void Fill(TIWHTMLTag& box) override {
    auto link = [](TIWHTMLTag* parent, const char* rel, const char* href) {
      TIWHTMLTag* l = parent->AddTag("link");
      l->AddStringParam("rel", rel);
      l->AddStringParam("type", "text/css");
      l->AddStringParam("media", "screen");
      l->AddStringParam("href", href);
    };
    link(&box, "stylesheet", "/css/a.css?v=1&x=<");
    TIWHTMLTag* inner = box.AddTag("span");
    inner->AddText("inner");
    link(inner, "StyleSheet", "/css/b.css");
    link(inner, "icon", "/favicon.ico");
  }
};

/// A control whose markup holds a picture without a text of its own.
class TPictureControl : public TMarkupControl {
 public:
  using TMarkupControl::TMarkupControl;

 protected:
  void Fill(TIWHTMLTag& box) override {
    TIWHTMLTag* img = box.AddTag("img");
    img->AddStringParam("id", get_HTMLName() + "_IMG");
    img->AddStringParam("src", "/a.png");
  }
};
}  // namespace

// However many controls link a style sheet, and however deep in their markup,
// the page links it once, in its head, ahead of its scripts (the page is ready
// only once they are in, when the widgets measure their elements); other
// links stay where they are.
TEST_F(PageFixture, StyleSheetsControlsLinkInTheirMarkupAreLinkedOnceInTheHead) {
  AddControl<TLinkingControl>(Form, Form, "One");
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1", 5, 5, 300, 200);
  AddControl<TLinkingControl>(Form, region, "Two");
  std::string page = Page();
  const std::size_t body = At(page, "<body");
  const std::string head = page.substr(0, body);
  EXPECT_THAT(head, HasSubstr("<link rel=\"stylesheet\" type=\"text/css\" href=\"/css/a.css?v=1&amp;x=&lt;\">\r\n"
                              "<link rel=\"stylesheet\" type=\"text/css\" href=\"/css/b.css\">\r\n"));
  EXPECT_LT(head.find("<style type=\"text/css\">"), head.find("<link rel=\"stylesheet\""));
  EXPECT_LT(head.find("b.css"), head.find("<script"));
  EXPECT_EQ(head.find("a.css"), head.rfind("a.css"));
  EXPECT_EQ(head.find("b.css"), head.rfind("b.css"));
  EXPECT_THAT(page.substr(body), Not(HasSubstr(".css")));
  // The other link and the markup around the sheets stay, in each control.
  std::size_t one = At(page, "id=\"ONE\"", body);
  EXPECT_THAT(page.substr(one), HasSubstr("><span>inner<link rel=\"icon\" type=\"text/css\" media=\"screen\" "
                                          "href=\"/favicon.ico\"></span></div>"));
  std::size_t two = At(page, "id=\"TWO\"", one);
  EXPECT_NE(page.find("<span>inner<link rel=\"icon\"", two), std::string::npos);
}

// A control's hint names its fields (a screen reader has nothing else to read
// for a field whose caption is a label beside it); a part its parent made
// takes the parent's hint; a field with a label or a name of its own keeps it;
// a picture without a text takes the hint as its text.
TEST_F(PageFixture, TheHintNamesTheFieldsOfAControlThatHaveNoNameOfTheirOwn) {
  auto* named = AddControl<TIWEdit>(Form, Form, "Named");
  named->SetHint("Company \"name\"");
  AddControl<TIWEdit>(Form, Form, "Plain");
  auto* titled = AddControl<TIWEdit>(Form, Form, "Titled");
  titled->SetHint("Shown as a tooltip");
  titled->SetShowHint(true);
  auto* captioned = AddControl<TIWCheckBox>(Form, Form, "Captioned");
  captioned->SetCaption("Paid");
  captioned->SetHint("Not read");
  auto* bare = AddControl<TIWCheckBox>(Form, Form, "Bare");
  bare->SetHint("Shipped");
  auto* box = AddControl<TIWRegion>(Form, Form, "Box", 0, 100, 300, 100);
  box->SetHint("Box hint");
  auto* part = rtl::Create<TIWEdit>(box);  // made by the region: its part
  part->SetName("Part");
  part->SetParent(box);
  AddControl<TIWEdit>(Form, box, "Placed");  // placed in it by the form
  auto* picture = AddControl<TPictureControl>(Form, Form, "Picture");
  picture->SetHint("Store front");
  AddControl<TPictureControl>(Form, Form, "Unhinted");
  const std::string page = Page();
  auto tagOf = [&](const std::string& id) {
    std::size_t at = At(page, "id=\"" + id + "\"");
    std::size_t open = page.rfind('<', at);
    return page.substr(open, page.find('>', at) - open + 1);
  };
  EXPECT_EQ(tagOf("NAMED"), R"(<input type="text" name="NAMED" id="NAMED" value="" style="position:absolute;left:0px;)"
                            R"(top:0px;width:50px;height:20px;box-sizing:border-box;text-align:left;" )"
                            R"(aria-label="Company &quot;name&quot;">)");
  EXPECT_THAT(tagOf("PLAIN"), Not(HasSubstr("aria-label")));
  EXPECT_THAT(tagOf("TITLED"), HasSubstr(R"(title="Shown as a tooltip")"));
  EXPECT_THAT(tagOf("TITLED"), Not(HasSubstr("aria-label")));
  EXPECT_THAT(tagOf("CAPTIONED_CHECKBOX"), Not(HasSubstr("aria-label")));
  EXPECT_THAT(tagOf("BARE_CHECKBOX"), HasSubstr(R"(aria-label="Shipped")"));
  EXPECT_THAT(tagOf("PART"), HasSubstr(R"(aria-label="Box hint")"));
  EXPECT_THAT(tagOf("PLACED"), Not(HasSubstr("aria-label")));
  EXPECT_THAT(tagOf("BOX"), Not(HasSubstr("aria-label")));
  EXPECT_EQ(tagOf("PICTURE_IMG"), R"(<img id="PICTURE_IMG" src="/a.png" alt="Store front">)");
  EXPECT_EQ(tagOf("UNHINTED_IMG"), R"(<img id="UNHINTED_IMG" src="/a.png">)");
}

// The region's published Color (as a form file sets it) is the background its
// box renders; a new region has none and stores none.
TEST_F(PageFixture, TheRegionsPublishedColorIsItsBackground) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1", 5, 5, 300, 200);
  EXPECT_EQ(region->GetColor(), vcl::clNone);
  EXPECT_TRUE(rtl::IsDefaultPropValue(region, rtl::FindPropInfo(region, "Color")));
  EXPECT_THAT(Page(), Not(HasSubstr("background-color")));
  rtl::SetPropValue(region, "Color", rtl::Variant(static_cast<int>(vcl::clRed)));
  EXPECT_EQ(region->GetColor(), vcl::clRed);
  std::string page = Page();
  std::size_t box = At(page, "id=\"REGION1\"");
  std::size_t tag = page.rfind('<', box);
  EXPECT_THAT(page.substr(tag, box - tag), HasSubstr("background-color:#ff0000;"));
}

TEST_F(PageFixture, TemplateModeWithoutFormTagPlacesControlsAndKeepsTheHiddenInputs) {
  auto* tpl = static_cast<TIWTemplateProcessorHTML*>(NewTemplateProcessorHTML(Form));
  tpl->SetNoFormTag(true);
  tpl->SetTemplateText("<html><head><title>T</title></head><body><p>{%edit1%}</p>{%NOSUCH%}</body></html>");
  Form->SetLayoutMgr(tpl);
  AddControl<TIWEdit>(Form, Form, "Edit1");
  AddControl<TIWLabel>(Form, Form, "Rest")->SetCaption("rest");
  std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("<form")));
  std::size_t p = At(page, "<p><input type=\"text\" name=\"EDIT1\"");
  EXPECT_THAT(page.substr(p), Not(HasSubstr("position:absolute")));  // flow layout
  std::size_t head = At(page, "src=\"/js/IWPage.js\"");
  EXPECT_LT(head, At(page, "</head>"));
  std::size_t rest = At(page, "id=\"REST\"", p);
  EXPECT_LT(At(page, "id=\"IW_HIDDEN_INPUTS\"", rest), At(page, "</body>"));
  EXPECT_THAT(page, Not(HasSubstr("{%NOSUCH%}")));
}

namespace {
int gMineSections = 0;
class TMyLayout : public TIWLayoutMgrForm {
 public:
  using TIWLayoutMgrForm::TIWLayoutMgrForm;
  std::string ScriptSection(TIWPageContext40& page) override {
    ++gMineSections;
    return "<!--mine-->" + TIWLayoutMgrForm::ScriptSection(page);
  }
};
}  // namespace

TEST_F(PageFixture, TheLayoutFactoryPutsTheSystemsSubclassInPlace) {
  gMineSections = 0;
  SetLayoutMgrFormFactory([](rtl::TComponent* owner) -> TIWLayoutMgr* { return rtl::Create<TMyLayout>(owner); });
  std::string page = Page();
  SetLayoutMgrFormFactory(nullptr);
  EXPECT_EQ(gMineSections, 1);
  EXPECT_THAT(page, HasSubstr("<!--mine--><script"));
  TIWLayoutMgr* plain = NewLayoutMgrForm(nullptr);
  EXPECT_EQ(dynamic_cast<TMyLayout*>(plain), nullptr);
  plain->Free();
}

TEST_F(PageFixture, RegionAsyncUpdateSizesItselfAndLeavesPositionOut) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1", 5, 6, 300, 200);
  TIWCompContext ctx(region, nullptr, nullptr);
  TIWHTMLTagPtr xml = region->RenderAsync(ctx);
  std::string text = xml->RenderXML();
  EXPECT_EQ(text.rfind("<control id=\"REGION1\" type=\"IWREGION\"><style name=\"border-style\" value=\"none\"/>", 0), 0u)
      << text;
  EXPECT_THAT(text, Not(HasSubstr("\"left\"")));
  EXPECT_THAT(text, Not(HasSubstr("\"top\"")));
  EXPECT_THAT(text,
              HasSubstr("<style name=\"height\" value=\"200px\"/><style name=\"width\" value=\"300px\"/></control>"));
  TIWAsyncCommonProperties props = region->GetAsyncCommonProperties();
  for (int i = acpLeft; i <= acpZIndex; ++i) EXPECT_FALSE(props.Contains(static_cast<TIWAsyncCommonProperty>(i)));
  EXPECT_TRUE(props.Contains(acpVisible));
  EXPECT_TRUE(props.Contains(acpCursor));
}

TEST_F(PageFixture, LabelAsyncUpdateCarriesEscapedInnerHTMLUnlessRaw) {
  auto* label = AddControl<TIWLabel>(Form, Form, "Label1");
  label->SetCaption("<i>x</i> & ]]>\r\nline");
  TIWCompContext ctx(label, nullptr, nullptr);
  std::string text = label->RenderAsync(ctx)->RenderXML();
  EXPECT_EQ(text.rfind("<control id=\"LABEL1\" type=\"IWLABEL\">", 0), 0u);
  EXPECT_THAT(text, HasSubstr("<innerHTML><![CDATA[&lt;i&gt;x&lt;/i&gt; &amp; ]]&gt;<br>line]]></innerHTML>"));
  label->SetRawText(true);
  text = label->RenderAsync(ctx)->RenderXML();
  EXPECT_THAT(text, HasSubstr("<innerHTML><![CDATA[<i>x</i> & ]]]]><![CDATA[>\r\nline]]></innerHTML>"));
}

TEST_F(PageFixture, RadioButtonInputIdAndGroupName) {
  auto* r = AddControl<TIWRadioButton>(Form, Form, "Radio1");
  r->SetGroup("grp");
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("<input type=\"radio\" name=\"GRP\" id=\"RADIO1_INPUT\" value=\"RADIO1\">"));
  EXPECT_TRUE(r->IsForThisControl("grp"));
  r->SetValue("RADIO1");
  EXPECT_TRUE(r->GetChecked());
  r->SetValue("RADIO2");
  EXPECT_FALSE(r->GetChecked());
}

TEST_F(PageFixture, CheckBoxMarkupAndCheckedStateUpdates) {
  auto* c = AddControl<TIWCheckBox>(Form, Form, "Check1");
  c->SetCaption("Tick <me>");
  c->SetChecked(true);
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("<input type=\"checkbox\" name=\"CHECK1\" id=\"CHECK1_CHECKBOX\" checked>"
                      "<label for=\"CHECK1_CHECKBOX\">Tick &lt;me&gt;</label>"));
  auto* r = AddControl<TIWRadioButton>(Form, Form, "Radio1");
  r->SetEnabled(false);
  // The input follows the control's enabled state: the outer element's own
  // "disabled" would not reach it.
  const std::pair<TIWBaseControl*, const char*> updates[] = {
      {c, R"(<control id="CHECK1_CHECKBOX" type="IWCHECKBOXINPUT"><prop name="checked" value="true"/>)"
          R"(<prop name="disabled" value="false"/></control>)"},
      {r, R"(<control id="RADIO1_INPUT" type="IWRADIOINPUT"><prop name="checked" value="false"/>)"
          R"(<prop name="disabled" value="true"/></control>)"},
  };
  for (const auto& [ctl, inner] : updates) {
    TIWCompContext ctx(ctl, nullptr, nullptr);
    std::string text = ctl->RenderAsync(ctx)->RenderXML();
    EXPECT_THAT(text, HasSubstr(inner));
  }
}

TEST_F(PageFixture, ServerSideChangesMarkOnlyTheChangedControlForTheNextCallback) {
  auto* e1 = AddControl<TIWEdit>(Form, Form, "E1");
  auto* e2 = AddControl<TIWEdit>(Form, Form, "E2");
  Page();  // a full render leaves nothing to refresh
  EXPECT_FALSE(e1->get_DoRefreshControl());
  e1->SetText("new");
  EXPECT_TRUE(e1->get_DoRefreshControl());
  EXPECT_FALSE(e2->get_DoRefreshControl());
  e2->SetValue("from the browser");  // posted values are not sent back
  EXPECT_EQ(e2->GetText(), "from the browser");
  EXPECT_FALSE(e2->get_DoRefreshControl());
}

TEST_F(PageFixture, TheServerControllerOwnsApplicationWideComponents) {
  auto* indicator = rtl::Create<rtl::TComponent>(&Controller);
  indicator->SetName("IWZQJQLockIndicator1");
  EXPECT_EQ(Controller.FindComponent("iwzqjqlockindicator1"), indicator);
  EXPECT_EQ(indicator->GetOwner(), &Controller);
  // The controller frees it (the leak checker would see it otherwise).
}

TEST_F(PageFixture, ANewSessionGetsItsFirstFormFromTheMainFormFactory) {
  TIWApplication other("00000000000000000000000000000001", "00000000000000000000000000000002", "", "");
  EXPECT_EQ(other.GetPages().EnsureMainForm(), nullptr);  // no factory: no form
  Controller.SetMainFormFactory([](TIWApplication& s) -> TIWAppForm* {
    auto* f = rtl::Create<TIWAppForm>(s);
    f->SetName("First");
    return f;
  });
  TIWForm* first = other.GetPages().EnsureMainForm();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(other.GetActiveForm(), first);
  EXPECT_EQ(first->get_HTMLName(), "FIRST");
  EXPECT_EQ(other.GetPages().EnsureMainForm(), first);
}

TEST_F(PageFixture, FrameworkComponentsAreToldApartByClassAndRenderInTreeOrder) {
  auto* label = AddControl<TIWLabel>(Form, Form, "L1");
  auto* frame = rtl::Create<TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetParent(Form);
  auto* inFrame = AddControl<TIWEdit>(Form, frame, "InFrame");
  auto* hiddenFrame = rtl::Create<TIWFrame>(Form);
  hiddenFrame->SetName("Frame2");
  hiddenFrame->SetParent(Form);
  hiddenFrame->SetVisible(false);
  AddControl<TIWLabel>(Form, hiddenFrame, "InHiddenFrame");
  auto* hidden = AddControl<TIWLabel>(Form, Form, "Hidden");
  hidden->SetVisible(false);
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1");
  auto* nonVisual = rtl::Create<TIWBaseHTML40Component>(Form);
  nonVisual->SetName("NonVisual");
  Form->IWAddComponent(nonVisual);
  rtl::TComponent plain(nullptr);

  // The interface found by class is the one an RTTI cast finds.
  for (rtl::TComponent* c : std::initializer_list<rtl::TComponent*>{label, inFrame, region, nonVisual, Form})
    EXPECT_EQ(HTMLComponentOf(c), dynamic_cast<IIWBaseHTMLComponent*>(c)) << c->GetName();
  EXPECT_EQ(HTMLComponentOf(frame), nullptr);
  EXPECT_EQ(HTMLComponentOf(&plain), nullptr);
  EXPECT_EQ(HTMLComponentOf(nullptr), nullptr);

  // Frames looked through (hidden ones left out), invisible controls left
  // out unless the container renders them, non-visual components last.
  Form->SetRenderInvisibleControls(false);
  using TList = std::vector<rtl::TComponent*>;
  EXPECT_EQ(Form->RenderableChildren(), (TList{label, inFrame, region, nonVisual}));
  Form->SetRenderInvisibleControls(true);
  EXPECT_EQ(Form->RenderableChildren(), (TList{label, inFrame, hidden, region, nonVisual}));
}

// An idle session holds no render tree: the page context and the
// containers' contexts go once the page is written, and a control's
// extra tag parameters are made only when asked for.
TEST_F(PageFixture, AWrittenPageLeavesNoRenderTreesBehind) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Region1");
  auto* label = AddControl<TIWLabel>(Form, region, "L1");
  auto* childless = AddControl<TIWRegion>(Form, Form, "Region2");
  label->GetExtraTagParams()->Add("data-x=1");
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("data-x=\"1\""));
  EXPECT_EQ(Form->GetPageContext(), nullptr);
  EXPECT_EQ(Form->GetContainerContext(), nullptr);
  EXPECT_EQ(childless->GetContainerContext(), nullptr);
  // A second page renders the same.
  EXPECT_EQ(Page(), page);
}
