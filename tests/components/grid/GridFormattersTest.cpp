// The column formatters: the format-option class of each formatter, what a
// column writes for the predefined ones, the functions it writes for its own
// (image, server link, link with click, static image, control, function),
// their fixed scripts and the "unformat" table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "tests/core/framework/FormFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

/// Script lines, one list after the other.
std::vector<std::string> operator+(std::vector<std::string> A, const std::vector<std::string>& B) {
  // The left list is taken by value, so the result grows in a copy and neither operand changes; a
  // shared `head` can therefore start several expected texts. A bare braced list can't be an
  // operand of "+", which is why the callers spell out std::vector<std::string>{...}.
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Works on a column model with no grid behind it. The environment a real grid would supply is
// built by hand in Env(), and scripts that take the grid from the column show an empty "$()" where
// the grid's selector would stand.
class GridFormattersTest : public ::testing::Test {
 protected:
  // The model has no owner (null), so nothing else frees it: TearDown() must, and the columns
  // added by a test live no longer than that unless the test frees them itself.
  void SetUp() override { Model = rtl::Create<TIWZQJQGridColModel>(nullptr, std::string("colModel")); }
  void TearDown() override { Model->Free(); }
  /// A column named `AName` with formatter `AFormatter`.
  TIWZQJQGridCol* Col(TIWZQJQGridColFormatter AFormatter, const std::string& AName = "c") {
    TIWZQJQGridCol* c = Model->Add();
    c->SetName(AName);
    c->SetFormatter(AFormatter);
    return c;
  }
  /// The column literal without the search options every column writes.
  static std::string Literal(TIWZQJQGridCol* ACol) {
    ISuperObject j = ACol->GetJSon();
    j->Delete("searchoptions");
    j->Delete("index");
    j->Delete("name");
    // With these arguments the text has no layout blanks, "/" is written as "\/", and functions
    // stand unquoted. The expected literals rely on all three, and on the order of the members,
    // which isn't the order in which a test sets them.
    return j->AsJSon(false, true, true);
  }
  /// The environment of a grid "G" (HTML name) whose table is "G_JQ".
  static TZQGridFormatterEnv Env(const std::string& ACol = "c") {
    // Design, ImageSource and LinkEvent keep their defaults here and are switched on by the tests
    // that need them. NeedsJSON stays empty too, so a per-row function must also be writable
    // without that callback.
    TZQGridFormatterEnv e;
    e.ColName = ACol;
    e.GridJQuery = "$(\"#G_JQ\")";
    e.IWCLName = "IWCL_G";
    e.RowCallback = "G.DoGetColDataAfterRow";
    e.BlankUrl = "/css/blank.gif";
    return e;
  }
  static std::string Function(TIWZQJQGridCol* ACol, const TZQGridFormatterEnv& AEnv) {
    // `handled` is dropped here. An empty result alone can't tell "write no formatter" from "write
    // the predefined one", so tests that care about the difference call ZQGridFormatterFunction()
    // directly.
    bool handled = false;
    return ZQGridFormatterFunction(ACol->GetFormatter(), ACol->GetFormatOptions(), AEnv, handled);
  }
  /// Script lines as the script builder joins them (one blank between).
  static std::string Lines(const std::vector<std::string>& ALines) {
    std::string r;
    // The separating blank is added to lines that mostly start with a blank of their own, so two
    // blanks meet at such a joint: "{" and " return" give "{  return".
    for (const std::string& l : ALines) r += (r.empty() ? "" : " ") + l;
    return r;
  }
  /// The first lines of a picture loaded with the page, `AImg` its source.
  static std::vector<std::string> PictureHead(const std::string& AImg = "\\/css\\/blank.gif") {
    // The raw value is kept in the image's "cellvalue" attribute because the cell shows a picture
    // and no text; the unformat script reads it back from there. The source is passed in as it
    // appears in the script, with its slashes already escaped.
    return {
        "function(cellvalue,options,rowObject) {",
        " var img = \"" + AImg + "\";",
        " var tit = cellvalue;",
        " if (!tit) tit = \"\";",
        " var atr = \"src=\" + \"\\\"\" + img + \"\\\"\";",
        " atr += \" title=\\\"\" + $.jgrid.htmlEncode(tit) + \"\\\"\";",
        " atr += \" cellvalue=\\\"\" + $.jgrid.htmlEncode(cellvalue) + \"\\\"\";",
    };
  }
  /// A server handler for event objects.
  void Handler(rtl::TObject*, rtl::TStrings*) {}
  TIWZQEvent Event() { return TIWZQEvent(this, &GridFormattersTest::Handler); }

  /// A form of a session with one web edit, "Qty".
  struct TForm {
    iw::TIWApplication App{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Mozilla/5.0",
                           "127.0.0.1"};
    // Members are initialised in the order of declaration: App, then Form, which needs the
    // session, then Edit, which needs the form. Reordering them would hand an uninitialised member
    // to the next one.
    iw::TIWAppForm* Form = rtl::Create<iw::TIWAppForm>(App);
    iw::TIWEdit* Edit = [this] {
      auto* e = rtl::Create<iw::TIWEdit>(Form);
      e->SetName("Qty");
      return e;
    }();
    // The destructor's body runs before the members are destroyed, so the form goes while its
    // session still exists. Edit was created with the form as its owner and isn't freed
    // separately.
    ~TForm() { Form->Free(); }
  };

  TIWZQJQGridColModel* Model = nullptr;
};

TEST_F(GridFormattersTest, EachFormatterHasItsOptionsClass) {
  const std::vector<std::pair<TIWZQJQGridColFormatter, std::string>> table = {
      {gcfNone, "TIWZQJQGridColFormatOptions"},
      {gcfInteger, "TIWZQJQGridColFormatOptionsInteger"},
      {gcfNumber, "TIWZQJQGridColFormatOptionsNumber"},
      {gcfCurrency, "TIWZQJQGridColFormatOptionsCurrency"},
      {gcfDate, "TIWZQJQGridColFormatOptionsDate"},
      {gcfTime, "TIWZQJQGridColFormatOptionsTime"},
      {gcfDateTime, "TIWZQJQGridColFormatOptionsDateTime"},
      {gcfEMail, "TIWZQJQGridColFormatOptionsEmail"},
      {gcfLink, "TIWZQJQGridColFormatOptionsLink"},
      {gcfShowLink, "TIWZQJQGridColFormatOptionsShowLink"},
      {gcfCheckBox, "TIWZQJQGridColFormatOptionsCheckBox"},
      {gcfSelect, "TIWZQJQGridColFormatOptionsSelect"},
      {gcfActions, "TIWZQJQGridColFormatOptionsActions"},
      {gfcImage, "TIWZQJQGridColFormatOptionsImage"},
      {gcfLinkClick, "TIWZQJQGridColFormatOptionsLinkClick"},
      {gcfStaticImage, "TIWZQJQGridColFormatOptionsStaticImage"},
      {gcfControl, "TIWZQJQGridColFormatOptionsControl"},
      {gcfFunction, "TIWZQJQGridColFormatOptionsFunction"},
  };
  // One column goes through the whole table, so this also checks that changing the formatter
  // changes the options object's class. Options fetched before SetFormatter() must be fetched
  // again after it.
  TIWZQJQGridCol* c = Model->Add();
  for (const auto& [formatter, cls] : table) {
    SCOPED_TRACE(cls);
    c->SetFormatter(formatter);
    EXPECT_EQ(c->GetFormatOptions()->ClassName(), cls);
    // The options need the way back to their column: its name and its grid end up in the scripts
    // they write.
    EXPECT_EQ(c->GetFormatOptions()->GetCol(), c);
  }
  // Inherited members come first.
  c->SetFormatter(gcfCurrency);
  // Members are addressed by position, parents first: 0 comes from the integer options, 3 from the
  // number options and 5 from the currency's own. A member inserted into a parent class shifts the
  // indexes of its descendants.
  TZQJSonClassData* currency = c->GetFormatOptions()->GetClassData();
  EXPECT_EQ(currency->GetMember(0)->GetName(), "thousandsSeparator");
  EXPECT_EQ(currency->GetMember(3)->GetName(), "decimalPlaces");
  EXPECT_EQ(currency->GetMember(5)->GetName(), "suffix");
  c->SetFormatter(gfcImage);
  TZQJSonClassData* image = c->GetFormatOptions()->GetClassData();
  EXPECT_EQ(image->GetMember(1)->GetName(), "LoadType");
  EXPECT_EQ(image->GetMember(2)->GetName(), "Height");
  EXPECT_EQ(image->GetMember(7)->GetName(), "mouseout");
  c->SetFormatter(gcfStaticImage);
  // A static image has Height first, whereas the image formatter has it at 2, behind LoadType. An
  // index is therefore valid for one options class and can't be carried over to another.
  EXPECT_EQ(c->GetFormatOptions()->GetClassData()->GetMember(0)->GetName(), "Height");
}

TEST_F(GridFormattersTest, TypedOptionsRefuseAnotherClass) {
  TIWZQJQGridCol* c = Col(gcfCurrency);
  // Nothing was set, so 2 is the default. A member at its default isn't written, which is why the
  // currency case further down expects the prefix and suffix without "decimalPlaces".
  EXPECT_EQ(c->GetFormatOptionsCurrency()->GetDecimalPlaces(), 2);
  // The number and integer views of a currency are views of its parents.
  EXPECT_NE(c->GetFormatOptionsNumber(), nullptr);
  EXPECT_NE(c->GetFormatOptionsInteger(), nullptr);
  // A typed getter raises on the wrong class and doesn't return null, so callers have to check the
  // formatter first; a null test afterwards would come too late.
  EXPECT_THROW(c->GetFormatOptionsDate(), rtl::EInvalidCast);
  EXPECT_THROW(c->GetFormatOptionsImage(), rtl::EInvalidCast);
  c->SetFormatter(gcfControl);
  // This view accepts the control's options although they aren't static image options, so it is
  // wider than the getters named after one formatter.
  EXPECT_NE(c->GetFormatOptionsGetData(), nullptr);
  EXPECT_THROW(c->GetFormatOptionsStaticImage(), rtl::EInvalidCast);
}

TEST_F(GridFormattersTest, PredefinedFormattersWriteTheirNameAndOptions) {
  // An empty Set leaves the column at its defaults, and Expected is then what the bare formatter
  // writes.
  struct Case {
    const char* What;
    TIWZQJQGridColFormatter Formatter;
    std::function<void(TIWZQJQGridCol*)> Set;
    std::string Expected;
  };
  // Date, time and date-time share the name "date" in the script. The time and date-time options
  // carry the source format "Y-m-d h:i:s" from the start, so it is written even when nothing was
  // set.
  const std::vector<Case> cases = {
      {"integer with defaults", gcfInteger, nullptr, R"({"formatter":"integer"})"},
      {"integer", gcfInteger,
       [](TIWZQJQGridCol* c) {
         c->GetFormatOptionsInteger()->SetThousandsSeparator(",");
         // An empty string is a value here, not "unset": the expected text contains
         // "defaultValue":"".
         c->GetFormatOptionsInteger()->SetDefaultValue("");
       },
       R"({"formatoptions":{"thousandsSeparator":",","defaultValue":""},"formatter":"integer"})"},
      {"number", gcfNumber,
       [](TIWZQJQGridCol* c) {
         c->GetFormatOptionsNumber()->SetDecimalSeparator(",");
         // One place differs from the default of 2 and is therefore written.
         c->GetFormatOptionsNumber()->SetDecimalPlaces(1);
       },
       R"({"formatoptions":{"decimalSeparator":",","decimalPlaces":1},"formatter":"number"})"},
      {"currency", gcfCurrency,
       [](TIWZQJQGridCol* c) {
         c->GetFormatOptionsCurrency()->SetPrefix("$ ");
         // The quotes inside the suffix must come out escaped, or they would end the string in the
         // column literal early.
         c->GetFormatOptionsCurrency()->SetSuffix(" \"net\"");
       },
       R"({"formatoptions":{"suffix":" \"net\"","prefix":"$ "},"formatter":"currency"})"},
      {"date", gcfDate,
       [](TIWZQJQGridCol* c) {
         c->GetFormatOptionsDate()->SetSrcFormat("Y-m-d");
         c->GetFormatOptionsDate()->SetNewFormat("d/m/Y");
       },
       R"({"formatoptions":{"newformat":"d\/m\/Y","srcformat":"Y-m-d"},"formatter":"date"})"},
      {"time", gcfTime, nullptr, R"({"formatoptions":{"srcformat":"Y-m-d h:i:s"},"formatter":"date"})"},
      {"date-time", gcfDateTime, [](TIWZQJQGridCol* c) { c->GetFormatOptionsDateTime()->SetNewFormat("d.m.Y H:i"); },
       R"({"formatoptions":{"newformat":"d.m.Y H:i","srcformat":"Y-m-d h:i:s"},"formatter":"date"})"},
      {"e-mail", gcfEMail, nullptr, R"({"formatter":"email"})"},
      {"link", gcfLink, [](TIWZQJQGridCol* c) { c->GetFormatOptionsLink()->SetTarget("_blank"); },
       R"({"formatoptions":{"target":"_blank"},"formatter":"link"})"},
      {"show link", gcfShowLink,
       [](TIWZQJQGridCol* c) {
         auto* o = c->GetFormatOptionsShowLink();
         o->SetBaseLinkUrl("orders.html");
         o->SetShowAction("show");
         o->SetAddParam("&x=1");
         o->SetIdName("oid");
         o->SetLoadType(zqdmPerRow);  // the server's, never written
         // Like the load type, this concerns the row request and not the plugin, so the expected
         // options don't contain it.
         o->SetSendCellValue(false);
       },
       R"({"formatoptions":{"baseLinkUrl":"orders.html","showAction":"show","idName":"oid","addParam":"&x=1"},"formatter":"showlink"})"},
      {"check box", gcfCheckBox,
       [](TIWZQJQGridCol* c) {
         auto* o = c->GetFormatOptionsCheckBox();
         o->SetDisabled(false);
         // The two header settings leave no trace in the column's options; of the three values set
         // here, only "disabled" is expected.
         o->SetShowInHeader(true);
         o->SetHeaderChecked(true);
       },
       R"({"formatoptions":{"disabled":false},"formatter":"checkbox"})"},
      {"select", gcfSelect, nullptr, R"({"formatter":"select"})"},
      {"actions", gcfActions,
       [](TIWZQJQGridCol* c) {
         auto* o = c->GetFormatOptionsActions();
         o->SetKeys(true);
         o->SetDelButton(false);
         o->SetUrl("edit.php");
         // An event's script is written as a bare function, not as a quoted string, so that the
         // browser gets something it can call.
         o->GetOnEdit()->SetScript("function(rowid){ log(rowid); }");
       },
       R"({"formatoptions":{"url":"edit.php","delbutton":false,"keys":true,"onEdit":function(rowid){ log(rowid); }},"formatter":"actions"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TIWZQJQGridCol* col = Col(c.Formatter);
    // Calling an empty std::function would throw std::bad_function_call, hence the test before the
    // call.
    if (c.Set) c.Set(col);
    EXPECT_EQ(Literal(col), c.Expected);
    // The cases all use the column name "c", so each column is removed before the next one is
    // added.
    col->Free();
  }
}

TEST_F(GridFormattersTest, NewFormatDelphiGoesThroughBothConversions) {
  TIWZQJQGridCol* d = Col(gcfDate, "d");
  auto* date = d->GetFormatOptionsDate();
  EXPECT_EQ(date->GetNewFormatDelphi(), "");
  // The Delphi form is a second view of NewFormat, not a field of its own: "dd/mm/yyyy" is stored
  // as "d/m/Y", and reading it converts back.
  date->SetNewFormatDelphi("dd/mm/yyyy");
  EXPECT_EQ(date->GetNewFormat(), "d/m/Y");
  EXPECT_EQ(date->GetNewFormatDelphi(), "dd/mm/yyyy");
  // An empty value clears the format, as reading an empty one gives "".
  date->SetNewFormatDelphi("");
  EXPECT_EQ(date->GetNewFormat(), "");
  // A text the conversion refuses raises and changes nothing.
  date->SetNewFormat("d/m/Y");
  // "ddmm" has no separator and is refused. The conversion has to succeed before the assignment,
  // so the earlier "d/m/Y" must still be there after the exception.
  EXPECT_THROW(date->SetNewFormatDelphi("ddmm"), EIWZQDelphiToPHPFmt);
  EXPECT_EQ(date->GetNewFormat(), "d/m/Y");
  // The native setter takes "Ymd" without a check. The exception comes later, when the value is
  // read through the Delphi view, so even a getter can raise here.
  date->SetNewFormat("Ymd");
  EXPECT_THROW(date->GetNewFormatDelphi(), EIWZQPHPToDelphiFmt);

  auto* time = Col(gcfTime, "t")->GetFormatOptionsTime();
  time->SetNewFormatDelphi("hh:nn");
  EXPECT_EQ(time->GetNewFormat(), "H:i");
  EXPECT_EQ(time->GetNewFormatDelphi(), "hh:nn");
  auto* dateTime = Col(gcfDateTime, "dt")->GetFormatOptionsDateTime();
  // With "am/pm" in the text the hour becomes a 12-hour one: "h:nn am/pm" gives "g:i a", while
  // "hh:nn" above gave "H:i". Minutes are "nn" on the Delphi side, since "mm" is the month.
  dateTime->SetNewFormatDelphi("dd.mm.yyyy h:nn am/pm");
  EXPECT_EQ(dateTime->GetNewFormat(), "d.m.Y g:i a");
  // Setting the new format leaves the source format at its default.
  EXPECT_EQ(dateTime->GetSrcFormat(), "Y-m-d h:i:s");
}

TEST_F(GridFormattersTest, ControlTemplateTakesWebControlsAndRegionsOnly) {
  TForm f;
  iw::TIWAppForm* form = f.Form;
  iw::TIWEdit* edit = f.Edit;
  auto* region = rtl::Create<iw::TIWRegion>(form);
  region->SetName("Cell");
  auto* plain = rtl::Create<vcl::TControl>(form);
  plain->SetName("Plain");

  auto* o = Col(gcfControl)->GetFormatOptionsControl();
  o->SetControlTemplate(edit);
  // Called for its effect: it brings the list of copies into being, so that the checks below can
  // tell whether a change of template kept or dropped them.
  o->GetControls();
  EXPECT_TRUE(o->HasControls());
  try {
    // The refusal must come before anything is changed. Both the old template and its copies are
    // checked after the exception.
    o->SetControlTemplate(plain);
    ADD_FAILURE() << "a plain control was taken";
  } catch (const EIWZQJQGrid& e) {
    EXPECT_STREQ(e.what(), "ControlTemplate \"Plain\" is not a valid IWControl or Region!");
  }
  EXPECT_EQ(o->GetControlTemplate(), edit);
  EXPECT_TRUE(o->HasControls());
  // A new template drops the copies of the old one.
  o->SetControlTemplate(region);
  EXPECT_EQ(o->GetControlTemplate(), region);
  EXPECT_FALSE(o->HasControls());
  // Freeing the template clears the reference.
  region->Free();
  EXPECT_EQ(o->GetControlTemplate(), nullptr);
  // Clearing a template that is already null must be accepted.
  o->SetControlTemplate(nullptr);
}

TEST_F(GridFormattersTest, TheImageBorderFixIsForInternetExplorerOnly) {
  // No web application is set for the thread at this point, so the class comes back as it was
  // given, empty or not.
  EXPECT_EQ(TIWZQJQGridColFormatOptions::GetHTMLImageCssClass(""), "");
  EXPECT_EQ(TIWZQJQGridColFormatOptions::GetHTMLImageCssClass("pic"), "pic");
  iw::TIWApplication ie("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                        "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)", "127.0.0.1");
  // The thread variable holds the address of a local object. It is reset at the end of the test,
  // since a later test on the same thread would otherwise read a dangling pointer.
  iw::gSetWebApplicationThreadVar(&ie);
  // Under Internet Explorer the border fix fills in for a missing class and isn't added to an
  // existing one: "" becomes the fix, "pic" stays "pic".
  EXPECT_EQ(TIWZQJQGridColFormatOptions::GetHTMLImageCssClass(""), IWZQJQImageIEBorderFixCss);
  EXPECT_EQ(TIWZQJQGridColFormatOptions::GetHTMLImageCssClass("pic"), "pic");
  iw::gSetWebApplicationThreadVar(nullptr);
}

TEST_F(GridFormattersTest, PicturesPreviewsFollowTheColumnName) {
  TIWZQJQGridCol* c = Col(gcfStaticImage, "Photo");
  // The reference is kept across the renaming below on purpose: the same preview object must pick
  // up the new name and keep its settings.
  TZQGridPictureParts& parts = c->GetFormatOptionsStaticImage()->GetParts();
  parts.GetPreviewOptions()->SetEnable(true);
  parts.GetPreviewOptions()->SetContainerWidth(200);
  // The preview finds its pictures by a class made of the column name and a suffix. The suffix is
  // "_previewstaticimg" for static images and "_previewimg" for images, so the two formatters
  // don't share a selector.
  EXPECT_EQ(parts.GetPreviewOptions()->GetJqSelector(), "$(\".Photo_previewstaticimg\")");
  c->SetName("Picture");
  EXPECT_EQ(parts.GetPreviewOptions()->GetJqSelector(), "$(\".Picture_previewstaticimg\")");
  EXPECT_TRUE(parts.GetPreviewEnabled());
  EXPECT_EQ(parts.GetPreviewOptions()->GetContainerWidth(), 200);
  TIWZQJQGridCol* i = Col(gfcImage, "Pic");
  EXPECT_EQ(i->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->GetJqSelector(), "$(\".Pic_previewimg\")");
  // The preview, the style and the alignment are the server's; HRef is
  // written when it is not the default.
  c->GetFormatOptionsStaticImage()->GetParts().GetImageStyle()->SetRawStyle("border:0");
  c->GetFormatOptionsStaticImage()->GetParts().SetAlignment(vcl::taCenter);
  // The height isn't written as an option either; the formatter function puts it into the image's
  // style.
  c->GetFormatOptionsStaticImage()->SetHeight(20);
  EXPECT_EQ(c->GetFormatOptions()->GetJSon()->AsJSon(false, true, true), "{}");
  c->GetFormatOptionsStaticImage()->GetParts().SetHRef("#top");
  EXPECT_EQ(c->GetFormatOptions()->GetJSon()->AsJSon(false, true, true), R"({"href":"#top"})");
}

// --- The functions the column writes ----------------------------------------

TEST_F(GridFormattersTest, ImageFunctionLoadedWithThePage) {
  vcl::TCustomImageList images(nullptr);
  TIWZQJQGridCol* c = Col(gfcImage);
  auto* o = c->GetFormatOptionsImage();
  TZQGridFormatterEnv env = Env();
  // Without a list or another source there is no picture to show, so no function is written at
  // all.
  EXPECT_EQ(Function(c, env), "") << "no image source, no image list";
  o->SetImages(&images);
  EXPECT_EQ(Function(c, env), Lines(PictureHead() + std::vector<std::string>{
                                                                  " atr = \"<img   \" + atr + \"/>\";",
                                                                  " return atr;",
                                                                  "}",
                                                              }));
  // Dropping the list and setting ImageSource shows the second way to qualify: a source known to
  // the environment is enough without a list.
  o->SetImages(nullptr);
  env.ImageSource = true;
  o->SetHeight(32);
  o->SetImageCssClass("thumb");
  o->GetParts().GetImageStyle()->SetRawStyle("border:0");
  o->GetParts().SetAlignment(vcl::taRightJustify);
  // The link's address stands between single quotes in the written tag, so the apostrophe has to
  // become "&#39;".
  o->GetParts().SetHRef("#it's");
  // The handler ends up inside a double-quoted attribute. Its double quotes therefore become
  // single ones and "&" becomes "&amp;", and the browser undoes the latter before it runs the
  // script.
  o->GetOnClick()->SetScript("{ alert(\"&\" + cellvalue); }");
  o->GetOnMouseOver()->SetScript("{ hover(); }");
  // The picture is wrapped from the inside out: the image, the click link, the mouseover link
  // around that, and the alignment div outermost. The row id and cell value are declared right
  // after the opening brace of each handler, before the developer's own statements use them.
  EXPECT_EQ(Function(c, env),
            Lines(PictureHead() + std::vector<std::string>{
                " var stl = \"height:32px;\";",
                " atr += \" style=\\\"\" + stl + \"\\\"\";",
                " atr = \"<img class='thumb' style='border:0;' \" + atr + \"/>\";",
                " var fnc = \"{ var rowid = $(this).closest('tr').attr('id'); var cellvalue = "
                "$().getCell(rowid,'c'); alert('&amp;' + cellvalue); }\";",
                " atr = \"<a href='#it&#39;s' onclick=\\\"\" + fnc + \"\\\">\" + atr + \"</a>\";",
                " var fnc = \"{ var rowid = $(this).closest('tr').attr('id'); var cellvalue = "
                "$().getCell(rowid,'c'); hover(); }\";",
                " atr = \"<a href='#it&#39;s' onmouseover=\\\"\" + fnc + \"\\\">\" + atr + \"</a>\";",
                " atr = \"<div style=\\\"text-align:right\\\">\" + atr + \"</div>\";",
                " return atr;",
                "}",
            }));
  // In design mode the function is left out even though a source, a style and events are set.
  env.Design = true;
  EXPECT_EQ(Function(c, env), "");
}

}  // namespace

namespace {

/// The lines that ask the server for one row's cell.
std::vector<std::string> RowRequest(bool ACellValue) {
  // The std::string at the front makes "+" a concatenation; two plain literals can't be added. The
  // hidden flag goes along with the row id, and the cell value is sent only on request. The last
  // line names the RowCallback that Env() sets.
  return {std::string(" var dat = {\"colname\":options.colModel.name,\"rowid\":options.rowId,"
                      "\"hidcol\":$(this).getColProp(options.colModel.name).hidden") +
              (ACellValue ? ",\"cellvalue\":cellvalue" : "") + "};",
          " var url = \"&data=\"+encodeURIComponent(JSON.stringify(dat,null));",
          " executeAjaxEvent(url,IWCL_G,\"G.DoGetColDataAfterRow\",true,null,true);"};
}

TEST_F(GridFormattersTest, ImageFunctionPerRow) {
  TIWZQJQGridCol* c = Col(gfcImage);
  auto* o = c->GetFormatOptionsImage();
  o->SetLoadType(zqdmPerRow);
  TZQGridFormatterEnv env = Env();
  env.ImageSource = true;
  int asked = 0;
  // Counts the notifications. The lambda refers to a local, so this environment must not be used
  // beyond the test.
  env.NeedsJSON = [&asked] { ++asked; };
  // The second "atr" replaces the first: no source until the server answers.
  const std::vector<std::string> head = {
      "function(cellvalue,options,rowObject) {",
      " var img = \"\\/css\\/blank.gif\";",
      " var atr = \"src=\" + \"\\\"\" + img + \"\\\"\";",
      " var atr = \"cellvalue=\" + \"\\\"\" + $.jgrid.htmlEncode(cellvalue) + \"\\\"\";",
  };
  // The request is sent from within the formatter, before it returns the cell's markup. The grid
  // therefore gets the blank picture first, and the server's answer comes after.
  EXPECT_EQ(Function(c, env), Lines(head + std::vector<std::string>{" atr = \"<img   \" + atr + \"/>\";"} +
                                    RowRequest(true) + std::vector<std::string>{" return atr;", "}"}));
  // Writing the function once must report the need for the JSON script once, because the request
  // uses JSON.stringify.
  EXPECT_EQ(asked, 1);
  // This removes the value from the request but not from the cell: `head` keeps the "cellvalue"
  // attribute, which the unformat script still needs.
  o->SetSendCellValue(false);
  o->SetHeight(16);
  o->GetParts().SetAlignment(vcl::taCenter);
  EXPECT_EQ(Function(c, env), Lines(head +
                                    std::vector<std::string>{
                                        " var stl = \"height:16px;\";",
                                        " atr += \" style=\\\"\" + stl + \"\\\"\";",
                                        " atr = \"<img   \" + atr + \"/>\";",
                                    } +
                                    RowRequest(false) +
                                    std::vector<std::string>{
                                        " atr = \"<div style=\\\"text-align:center\\\">\" + atr + \"</div>\";",
                                        " return atr;",
                                        "}",
                                    }));
}

TEST_F(GridFormattersTest, ServerLinkFunctions) {
  TIWZQJQGridCol* c = Col(gcfShowLink);
  auto* o = c->GetFormatOptionsShowLink();
  TZQGridFormatterEnv env = Env();
  // Starts as true so that the check below proves the call sets it to false and doesn't merely
  // leave it alone.
  bool handled = true;
  EXPECT_EQ(ZQGridFormatterFunction(gcfShowLink, o, env, handled), "");
  EXPECT_FALSE(handled) << "without OnGetLink the predefined showlink is written";
  env.LinkEvent = true;
  // The server hasn't supplied an address here, so the link has no href. The cell value is
  // encoded, so markup in the data shows as text.
  EXPECT_EQ(Function(c, env), Lines({
                                  "function(cellvalue,options,rowObject) {",
                                  " return \"<a>\" + $.jgrid.htmlEncode(cellvalue) + \"</a>\";",
                                  "}",
                              }));
  o->SetLoadType(zqdmPerRow);
  // The link starts with the address "undefined" and gets its own from the
  // server's answer for the row.
  EXPECT_EQ(Function(c, env),
            Lines(std::vector<std::string>{
                      "function(cellvalue,options,rowObject) {",
                      " var atr = \"href=\" + \"\\\"\" + url + \"\\\"\";",
                  } +
                  RowRequest(true) +
                  std::vector<std::string>{
                      " return \"<a \" + atr + \">\" + $.jgrid.htmlEncode(cellvalue) + \"</a>\";",
                      "}",
                  }));
  env.Design = true;
  EXPECT_EQ(ZQGridFormatterFunction(gcfShowLink, o, env, handled), "");
  // Empty but handled: the column must write no formatter in design mode. Had `handled` been
  // false, the predefined showlink would be written in its place.
  EXPECT_TRUE(handled);
  env.Design = false;
  // With a base URL the predefined formatter is written, OnGetLink or not.
  o->SetBaseLinkUrl("order.html");
  EXPECT_EQ(ZQGridFormatterFunction(gcfShowLink, o, env, handled), "");
  EXPECT_FALSE(handled);
}

TEST_F(GridFormattersTest, LinkClickFunction) {
  TIWZQJQGridCol* c = Col(gcfLinkClick, "Customer");
  auto* o = c->GetFormatOptionsLinkClick();
  const TZQGridFormatterEnv env = Env("Customer");
  // A link that does nothing isn't worth a function. The literal below must then contain no
  // "formatter" at all, since this formatter has no predefined name to fall back on.
  EXPECT_EQ(Function(c, env), "") << "no click script";
  EXPECT_THAT(Literal(c), Not(HasSubstr("formatter")));
  o->GetOnClick()->SetScript("{ show(cellvalue); }");
  // An empty or missing value is replaced by "" first, otherwise the link's text could read "null"
  // or "undefined".
  EXPECT_EQ(Function(c, env),
            Lines({
                "function(cellvalue,options,rowObject) {",
                " if (!cellvalue) cellvalue = \"\";",
                " var clk = \"{ var rowid = $(this).closest('tr').attr('id'); var cellvalue = "
                "$().getCell(rowid,'Customer'); show(cellvalue); }\";",
                " return \"<a href='javascript:void(0)' onclick=\\\"\" + clk + \"\\\" >\" + "
                "$.jgrid.htmlEncode(cellvalue) + \"</a>\"",
                "}",
            }));
  EXPECT_THAT(Literal(c), HasSubstr("\"formatter\":function(cellvalue,options,rowObject) {"));
  EXPECT_THAT(Literal(c), HasSubstr("\"unformat\":function (cellvalue,options,cell){return cellvalue;}"));
  // A row is selected first when asked.
  o->SetSelectRow(true);
  bool before = false;
  // The order is fixed: setSelection() needs the row id found before it, and the cell value is
  // read last. Compare the script in the function above, where the same statements appear with
  // single quotes because they stand in an attribute.
  EXPECT_EQ(o->GetFixedScript(o->GetOnClick(), before),
            " var rowid = $(this).closest(\"tr\").attr(\"id\");$().setSelection(rowid,true); var cellvalue = "
            "$().getCell(rowid,\"Customer\");");
  // True means that the fixed script goes ahead of the developer's, which may then use `rowid` and
  // `cellvalue`.
  EXPECT_TRUE(before);
}

TEST_F(GridFormattersTest, StaticImageFunction) {
  TIWZQJQGridCol* c = Col(gcfStaticImage, "Photo");
  auto* o = c->GetFormatOptionsStaticImage();
  TZQGridFormatterEnv env = Env("Photo");
  env.Design = true;  // written in design mode too
  // The address passes through two escapings: quotes become "&#39;" and "&quot;" for the
  // attribute, and "/" becomes "\/" for the script string. So "/pics/it's" is written as
  // "\/pics\/it&#39;s".
  o->GetPicture()->SetUrl("/pics/it's \"x\".png");
  o->GetParts().GetPreviewOptions()->SetEnable(true);
  o->GetParts().SetAlignment(vcl::taCenter);
  o->GetParts().GetImageStyle()->SetRawStyle("border:0");  // not written for a static image
  // With the preview on and no class of its own, the image gets the preview's class, which is how
  // the preview script finds it.
  EXPECT_EQ(Function(c, env),
            Lines(PictureHead("\\/pics\\/it&#39;s &quot;x&quot;.png") + std::vector<std::string>{
                " atr = \"<img class='Photo_previewstaticimg' \" + atr + \"/>\";",
                " atr = \"<div style=\\\"text-align:center\\\">\" + atr + \"</div>\";",
                " return atr;",
                "}",
            }));
  o->SetImageCssClass("thumb");
  // An empty address falls back to the environment's BlankUrl, so unlike the image formatter this
  // one writes its function without a picture.
  o->GetPicture()->SetUrl("");
  o->GetParts().GetPreviewOptions()->SetEnable(false);
  o->GetParts().SetAlignment(vcl::taLeftJustify);
  EXPECT_THAT(Function(c, env), HasSubstr(" var img = \"\\/css\\/blank.gif\";"));
  EXPECT_THAT(Function(c, env), HasSubstr(" atr = \"<img class='thumb' \" + atr + \"/>\";"));
}

TEST_F(GridFormattersTest, ControlAndFunctionFormatters) {
  TForm form;
  TIWZQJQGridCol* c = Col(gcfControl);
  auto* o = c->GetFormatOptionsControl();
  const TZQGridFormatterEnv env = Env();
  EXPECT_EQ(Function(c, env), "") << "no template";
  o->SetControlTemplate(form.Edit);
  // The function returns just an empty div as a placeholder; nothing of the edit itself is in the
  // script.
  EXPECT_EQ(Function(c, env),
            Lines({"function(cellvalue,options,rowObject) {", " return \"<div></div>\";", "}"}));
  o->SetLoadType(zqdmPerRow);
  EXPECT_EQ(Function(c, env), Lines(std::vector<std::string>{"function(cellvalue,options,rowObject) {"} +
                                    RowRequest(true) +
                                    std::vector<std::string>{" return \"<div></div>\";", "}"}));
  // Freed by hand while `form` still exists. The model's own cleanup comes in TearDown(), after
  // the form and its edit have gone.
  c->Free();

  TIWZQJQGridCol* f = Col(gcfFunction);
  EXPECT_EQ(Function(f, env), "");
  // The developer's function is the formatter itself: it is written as it stands, with no wrapper,
  // no options and no escaping of its markup.
  f->GetFormatOptionsFunction()->GetFn()->SetScript(
      "function(cellvalue,options,rowObject){ return \"<b>\" + cellvalue + \"</b>\"; }");
  EXPECT_EQ(Literal(f),
            R"({"formatter":function(cellvalue,options,rowObject){ return "<b>" + cellvalue + "</b>"; }})");
}

TEST_F(GridFormattersTest, UnformatFollowsTheFormatter) {
  TZQGridFormatterEnv env = Env();
  const std::string picture = "return $(\"img\",cell).attr(\"cellvalue\");";
  const std::string value = "return cellvalue;";
  // The flags go into the environment before the script is asked for. The check box and number
  // rows set both to show that the flags matter for the image and show link formatters alone, not
  // for any column.
  struct Case {
    TIWZQJQGridColFormatter Formatter;
    bool ImageSource, LinkEvent;
    std::string Expected;
  };
  for (const Case& k : std::vector<Case>{
           {gcfStaticImage, false, false, picture},
           {gfcImage, true, false, picture},
           {gfcImage, false, false, ""},
           {gcfShowLink, false, true, value},
           {gcfShowLink, false, false, ""},
           {gcfLinkClick, false, false, value},
           {gcfControl, false, false, value},
           {gcfCheckBox, true, true, ""},
           {gcfNumber, true, true, ""},
       }) {
    SCOPED_TRACE(IWZQJQGridColFormatterNames()[k.Formatter]);
    TIWZQJQGridCol* c = Col(k.Formatter);
    env.ImageSource = k.ImageSource;
    env.LinkEvent = k.LinkEvent;
    // An unformat script is expected where the column writes a formatter function of its own. The
    // image without a source and the show link without an event give "", as they write none.
    EXPECT_EQ(ZQGridUnformatScript(k.Formatter, c->GetFormatOptions(), env), k.Expected);
    c->Free();
  }
  // It follows the developer's own script.
  TIWZQJQGridCol* c = Col(gcfLinkClick);
  c->GetOnUnformat()->SetScript("function(cellvalue,options,cell){ log(cellvalue); }");
  // The return is placed before the closing brace of the developer's function. It must stay last,
  // since statements behind it would never run.
  EXPECT_THAT(Literal(c),
              HasSubstr(R"("unformat":function(cellvalue,options,cell){ log(cellvalue); return cellvalue;})"));
}

TEST_F(GridFormattersTest, HeaderCheckBoxScript) {
  auto* o = Col(gcfCheckBox)->GetFormatOptionsCheckBox();
  bool before = false;
  // Without the check box in the header there is nothing to click, so the event gets no fixed
  // script.
  EXPECT_EQ(o->GetFixedScript(o->GetOnHeaderCheckClick(), before), "") << "no check box in the header";
  o->SetShowInHeader(true);
  // The script reads the new state and then keeps the click from reaching the elements around the
  // check box, with cancelBubble for browsers that lack stopPropagation().
  EXPECT_EQ(o->GetFixedScript(o->GetOnHeaderCheckClick(), before),
            "var checked = $(this).is(\":checked\"); e = event; "
            "e.stopPropagation? e.stopPropagation() : e.cancelBubble = true; ");
  EXPECT_TRUE(before);
  // There is no grid here, so the value is merely stored, and setting it must work without one.
  o->SetHeaderChecked(true);
  EXPECT_TRUE(o->GetHeaderChecked());
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, true), "{}");
}

}  // namespace

namespace zqtest_grid_formatters {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// A form with the grid "Grid1" (HTML name GRID1).
class GridFormattersFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    // The base class creates Form, which is both owner and parent of the grid, so its SetUp() has
    // to run first.
    TFormFixture::SetUp();
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
  }
  TIWZQJQGridCol* Col(TIWZQJQGridColFormatter AFormatter, const std::string& AName) {
    // Columns go into the grid's own collection. Their position there shows up in element ids and
    // event paths, so the order of Col() calls matters in the tests below.
    TIWZQJQGridCol* c = Grid->GetJQGridColumns()->Add();
    c->SetName(AName);
    c->SetFormatter(AFormatter);
    return c;
  }
  TIWZQJQGrid* Grid = nullptr;
};

TEST_F(GridFormattersFixture, TheScriptsNameTheGrid) {
  TIWZQJQGridCol* c = Col(gcfLinkClick, "Customer");
  auto* o = c->GetFormatOptionsLinkClick();
  o->SetSelectRow(true);
  bool before = false;
  EXPECT_EQ(o->GetFixedScript(o->GetOnClick(), before),
            " var rowid = $(this).closest(\"tr\").attr(\"id\");$(\"#GRID1_JQ\").setSelection(rowid,true); "
            "var cellvalue = $(\"#GRID1_JQ\").getCell(rowid,\"Customer\");");
  // A snapshot of the grid and column at this moment: later changes don't reach it, so the
  // provider checks below ask for a new one.
  const TZQGridFormatterEnv env = ZQGridFormatterEnvOf(c);
  EXPECT_EQ(env.ColName, "Customer");
  EXPECT_EQ(env.GridJQuery, "$(\"#GRID1_JQ\")");
  EXPECT_EQ(env.RowCallback, "GRID1.DoGetColDataAfterRow");
  EXPECT_EQ(env.IWCLName, Grid->GetIWCLName());
  EXPECT_FALSE(env.Design);
  EXPECT_FALSE(env.ImageSource);
  // The grid's provider may know the pictures (image lists, blob fields).
  Grid->SetJQGridProviderType("Event");
  EXPECT_TRUE(ZQGridFormatterEnvOf(c).ImageSource);
  Grid->SetJQGridProviderType("");
  // A per-row request needs the JSON script on the page.
  TIWZQJQGridCol* s = Col(gcfStaticImage, "Photo");
  EXPECT_FALSE(Grid->GetNeedsJSONJs());
  // Writing a static image asks the server for nothing, so the flag must stay off.
  s->GetJSon();
  EXPECT_FALSE(Grid->GetNeedsJSONJs());
  EXPECT_EQ(ZQGridUnformatScript(gcfStaticImage, s->GetFormatOptions(), env), "return $(\"img\",cell).attr(\"cellvalue\");");
  auto* e = rtl::Create<iw::TIWEdit>(Form);
  e->SetName("Qty");
  TIWZQJQGridCol* k = Col(gcfControl, "Amount");
  k->GetFormatOptionsControl()->SetControlTemplate(e);
  k->GetFormatOptionsControl()->SetLoadType(zqdmPerRow);
  // The flag is raised by writing the column's literal, not by setting the load type. The grid's
  // need for the script is therefore known only after its columns have been written.
  EXPECT_THAT(k->GetJSon()->AsJSon(false, true, true),
              HasSubstr("executeAjaxEvent(url," + Grid->GetIWCLName() + ",\"GRID1.DoGetColDataAfterRow\""));
  EXPECT_TRUE(Grid->GetNeedsJSONJs());
}

TEST_F(GridFormattersFixture, PictureEventsFindTheirRowAndSelectItOnlyOnAClick) {
  const std::string row = " var rowid = $(this).closest(\"tr\").attr(\"id\");";
  const std::string select = "$(\"#GRID1_JQ\").setSelection(rowid,true);";
  const std::string value = " var cellvalue = $(\"#GRID1_JQ\").getCell(rowid,\"Pic\");";
  // A generic lambda, because the two options classes are used through methods of the same names
  // and not through a common type.
  auto check = [&](auto* o) {
    struct Case {
      const char* What;
      TIWZQFunc* Func;
      bool SelectRow;
      std::string Expected;
    };
    // SelectRow is on for both mouse events, yet their expected scripts lack the selection: moving
    // the pointer over a picture must not change the selected row.
    for (const Case& k : std::vector<Case>{
             {"click", o->GetOnClick(), false, row + value},
             {"click selecting", o->GetOnClick(), true, row + select + value},
             {"mouseover", o->GetOnMouseOver(), true, row + value},
             {"mouseout", o->GetOnMouseOut(), true, row + value},
         }) {
      SCOPED_TRACE(std::string(o->ClassName()) + " " + k.What);
      o->SetSelectRow(k.SelectRow);
      bool before = false;
      EXPECT_EQ(o->GetFixedScript(k.Func, before), k.Expected);
      EXPECT_TRUE(before);
    }
  };
  check(Col(gfcImage, "Pic")->GetFormatOptionsImage());
  // The second column is also called "Pic", so the first one goes before it is added. The options
  // passed to check() above are gone after this.
  Grid->GetJQGridColumns()->Clear();
  check(Col(gcfStaticImage, "Pic")->GetFormatOptionsStaticImage());
}

TEST_F(GridFormattersFixture, TheHeaderCheckBoxFollowsTheServer) {
  // Takes position 0, so "Paid" is column 1 and its header check box has the id
  // "GRID1Col1CHKHEAD". A selector with a fixed number would fail this test.
  TIWZQJQGridCol* other = Col(gcfNone, "Name");
  TIWZQJQGridCol* c = Col(gcfCheckBox, "Paid");
  auto* o = c->GetFormatOptionsCheckBox();
  o->SetShowInHeader(true);
  o->SetHeaderChecked(true);  // outside a callback: nothing queued
  EXPECT_THAT(Answer(), Not(HasSubstr("CHKHEAD")));
  // Inside During() the same setter does reach the answer, as a script that sets the box on the
  // page.
  EXPECT_THAT(During([&] { o->SetHeaderChecked(false); }),
              HasSubstr("var ui=$(\"#GRID1_JQ\"); $(\"#GRID1Col1CHKHEAD\").attr(\"checked\",false);"));
  const std::string both = During([&] {
    c->SetHidden(true);
    o->SetHeaderChecked(true);
  });
  // Two changes in one callback share a single "var ui" and keep the order of the calls: first the
  // hidden column, then the check box.
  EXPECT_THAT(both, HasSubstr("var ui=$(\"#GRID1_JQ\"); ui.hideCol(\"Paid\"); "
                              "$(\"#GRID1Col1CHKHEAD\").attr(\"checked\",true);"));
  // The member's declaration is left as it was: still the server's.
  EXPECT_FALSE(o->GetClassData()->GetMember(gfocbHeaderChecked)->GetGenerateJSon());
  // Without the check box in the header nothing goes to the browser.
  o->SetShowInHeader(false);
  EXPECT_THAT(During([&] { o->SetHeaderChecked(false); }), Not(HasSubstr("CHKHEAD")));
  // The neighbouring column must not be touched by any of this.
  EXPECT_EQ(other->GetFormatter(), gcfNone);
}

}  // namespace zqtest_grid_formatters

namespace zqtest_grid_formatters {

TEST_F(GridFormattersFixture, StaticImagePreviewsStartWhenTheRowsAreThere) {
  Col(gcfNone, "Name");
  TIWZQJQGridCol* photo = Col(gcfStaticImage, "Photo");
  TIWZQJQGridCol* other = Col(gcfStaticImage, "Other");
  auto* o = photo->GetFormatOptionsStaticImage();
  EXPECT_TRUE(ZQGridStaticImageColsWithPreview(Grid->GetJQGridColumns()).empty());
  o->GetParts().GetPreviewOptions()->SetEnable(true);
  // A preview needs both the switch and a picture; either alone leaves the list empty. "Other"
  // below is the opposite case, with a picture but no preview.
  EXPECT_TRUE(ZQGridStaticImageColsWithPreview(Grid->GetJQGridColumns()).empty()) << "no picture yet";
  o->GetPicture()->SetUrl("https://example.com/p.png");
  other->GetFormatOptionsStaticImage()->GetPicture()->SetUrl("https://example.com/q.png");  // no preview
  // The result holds column positions: "Name" is 0, "Photo" is 1, and "Other" at 2 is left out.
  EXPECT_EQ(ZQGridStaticImageColsWithPreview(Grid->GetJQGridColumns()), std::vector<int>{1});
  o->GetParts().GetPreviewOptions()->SetContainerWidth(240);
  EXPECT_EQ(ZQGridStaticImagePreviewScripts(Grid->GetJQGridColumns()),
            std::vector<std::string>{"$(\".Photo_previewstaticimg\").imgPreview({containerWidth:240});"});
  // The grid starts them when its rows are drawn, with the plugin linked.
  EXPECT_THAT(Grid->GetJQGridOptions()->GetOnGridComplete()->GetScript(true),
              HasSubstr("ZQSetHiddenInputVal(\"GRID1_ROWNUM\",inpval); "
                        "$(\".Photo_previewstaticimg\").imgPreview({containerWidth:240}); "));
  rtl::TStringList links;
  Grid->GetScriptLinks(&links);
  // The preview plugin has to be the last link, so that the scripts it builds on are loaded before
  // it.
  EXPECT_EQ(links.IndexOf("jquery_ui/plugins/jquery.image.preview.min.js"), links.GetCount() - 1);
  // Switching the preview off must remove both halves, the link and the start script. A start
  // script without its plugin would fail in the browser.
  o->GetParts().GetPreviewOptions()->SetEnable(false);
  links.Clear();
  Grid->GetScriptLinks(&links);
  EXPECT_THAT(links.GetText(), Not(HasSubstr("preview")));
  EXPECT_THAT(Grid->GetJQGridOptions()->GetOnGridComplete()->GetScript(true), Not(HasSubstr("imgPreview")));
}

TEST_F(GridFormattersFixture, ActionsOpenTheirForms) {
  TIWZQJQGridCol* c = Col(gcfActions, "Act");
  auto* o = c->GetFormatOptionsActions();
  o->SetEditFormButton(true);
  o->GetDelOptions()->SetWidth(320);
  o->GetEditOptions()->SetWidth(400);
  // The forms end their onClose with "return true" (the navigator's forms do).
  EXPECT_EQ(c->GetFormatOptions()->GetJSon()->AsJSon(false, true, true),
            R"({"editformbutton":true,"editOptions":{"onClose":function (formid){return true;},"width":400},)"
            R"("delOptions":{"onClose":function (formid){return true;},"width":320}})");
  // This is the property's name, with a capital "D", as opposed to "delOptions" in the literal
  // above.
  EXPECT_EQ(o->GetPropNameByIndex(TIWZQJQGridColFormatOptionsActions::gfoaDelOptions), "DelOptions");
}

}  // namespace zqtest_grid_formatters

namespace zqtest_grid_formatter_events {
using namespace zq;
using TCellEvent = rtl::TDelegate<void(rtl::TObject*)>;

/// A column that publishes the image and link events the way the column
/// does, so that the formatters find them by name.
class TEventCol : public TIWZQJQGridCol {
  RTL_DECLARE_CLASS(TEventCol, TIWZQJQGridCol)
 public:
  using TIWZQJQGridCol::TIWZQJQGridCol;
  // Both are empty at first, and an empty event counts as absent: the test below expects no server
  // formatter until a handler is assigned.
  TCellEvent OnGetImageEx, OnGetLink;
};
RTL_DEFINE_CLASS(TEventCol, "GridFormattersTest") {
  // The formatters find the events under these strings, not through the C++ members. A changed
  // string would still compile, but the event would no longer be found.
  c.Prop("OnGetImageEx", [](TEventCol* o) { return o->OnGetImageEx; },
         [](TEventCol* o, TCellEvent v) { o->OnGetImageEx = v; });
  c.Prop("OnGetLink", [](TEventCol* o) { return o->OnGetLink; }, [](TEventCol* o, TCellEvent v) { o->OnGetLink = v; });
}

class TEventColModel : public TIWZQJQGridColModel {
 public:
  // The model creates its columns from the class passed here. This is what makes the casts of
  // Add()'s result to TEventCol valid in the test below.
  TEventColModel() : TIWZQJQGridColModel(nullptr, "colModel", TEventCol::StaticClass()) {}
};

struct THandler : rtl::TObject {
  // Does nothing, because the test depends on whether an event is assigned and never fires it.
  void Handle(rtl::TObject*) {}
};

TEST(GridFormatterEvents, ThePublishedEventsDecideTheServerFormatters) {
  auto* model = rtl::Create<TEventColModel>();
  // Declared in the test and destroyed at its end, after the model has been freed, so the columns
  // never hold an event whose target is gone.
  THandler handler;
  auto* image = static_cast<TEventCol*>(model->Add());
  image->SetFormatter(gfcImage);
  auto* link = static_cast<TEventCol*>(model->Add());
  link->SetFormatter(gcfShowLink);
  auto literal = [](TIWZQJQGridCol* c) { return c->GetJSon()->AsJSon(false, true, true); };
  // The two formatters differ without an event: an image writes no formatter at all, while a show
  // link falls back to the plugin's own.
  EXPECT_THAT(literal(image), ::testing::Not(::testing::HasSubstr("formatter")));
  EXPECT_THAT(literal(link), ::testing::HasSubstr("\"formatter\":\"showlink\""));
  image->OnGetImageEx = TCellEvent(&handler, &THandler::Handle);
  link->OnGetLink = TCellEvent(&handler, &THandler::Handle);
  EXPECT_TRUE(ZQGridFormatterEnvOf(image).ImageSource);
  EXPECT_TRUE(ZQGridFormatterEnvOf(link).LinkEvent);
  EXPECT_THAT(literal(image), ::testing::HasSubstr("\"formatter\":function(cellvalue,options,rowObject) {"));
  EXPECT_THAT(literal(image), ::testing::HasSubstr("\"unformat\":function (cellvalue,options,cell){return $(\"img\",cell).attr(\"cellvalue\");}"));
  EXPECT_THAT(literal(link), ::testing::HasSubstr("\"formatter\":function(cellvalue,options,rowObject) {  return \"<a>\""));
  EXPECT_THAT(literal(link), ::testing::HasSubstr("\"unformat\":function (cellvalue,options,cell){return cellvalue;}"));
  // With a base URL the plugin's showlink is written, OnGetLink or not.
  link->GetFormatOptionsShowLink()->SetBaseLinkUrl("order.html");
  EXPECT_THAT(literal(link), ::testing::HasSubstr("\"formatter\":\"showlink\""));
  // The unformat script leaves together with the function: the plugin's formatter brings its own
  // way back to the value.
  EXPECT_THAT(literal(link), ::testing::Not(::testing::HasSubstr("unformat")));
  model->Free();
}

}  // namespace zqtest_grid_formatter_events

namespace zqtest_grid_formatters {

TEST_F(GridFormattersFixture, AClickInACellReachesItsHandler) {
  // Moves the link column to position 1, which the event path below has to name.
  Col(gcfNone, "Name");
  TIWZQJQGridCol* c = Col(gcfLinkClick, "Customer");
  auto* o = c->GetFormatOptionsLinkClick();
  struct TSink : rtl::TObject {
    std::string Seen;
    void Click(rtl::TObject*, rtl::TStrings* AParams) { Seen = AParams->GetValues("rowid") + "/" + AParams->GetValues("cellvalue"); }
  } sink;
  o->GetOnClick()->SetOnEvent(TIWZQEvent(&sink, &TSink::Click));
  // Without this the test couldn't count on the row id and the cell value being sent along with
  // the event.
  o->GetOnClick()->SetSendAllArguments(true);
  const std::string path = o->GetOnClick()->GetEventID();
  // The id is a property path starting at the grid. The server walks it to find the event, so the
  // browser needs no other key, and a column moved to another position gets another path.
  EXPECT_EQ(path, "JQGridOptions.ColModel.Items[1].FormatOptions.OnClick");
  // The cell's link sends the path with the row and the cell value.
  const std::string fn = c->GetJSon()->AsJSon(false, true, true);
  // The request code stands in an HTML attribute, so its "&" is written as "&amp;" and turned back
  // by the browser.
  EXPECT_THAT(fn, HasSubstr("&amp;ajaxevent=" + path + "'"));
  EXPECT_THAT(fn, HasSubstr("url = url + '&amp;rowid='+encodeURIComponent(rowid);"));
  EXPECT_THAT(fn, HasSubstr("url = url + '&amp;cellvalue='+encodeURIComponent(cellvalue);"));
  // Plays the browser's part: the same parameter names that the script above puts into the
  // address.
  rtl::TStringList params;
  params.SetValues("ajaxevent", path);
  params.SetValues("rowid", "7");
  params.SetValues("cellvalue", "<b>Ann</b>");
  ZQCallEventByPath(Grid, path, &params, "Ajax");
  // The value arrives as it was sent, tags included; nothing on this way encodes or strips it, so
  // a handler that displays it has to encode it itself.
  EXPECT_EQ(sink.Seen, "7/<b>Ann</b>");
}

}  // namespace zqtest_grid_formatters
