// The mobile page wizards: the four generated texts byte for byte, the
// template resources, the wizard and creator answers, and a run in the
// design host that writes and opens an AJAX page frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "core/framework/common/IWZQJQCommon.h"
#include "ide/mobile/IWZQDclMobileReg.h"
#include "ide/mobile/IWZQJQMWizard.h"
#include "mobile/pages/IWZQJQMPageFooter.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/ide/Designer.h"
#include "tests/core/framework/FormFixture.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/vcl/Controls.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_mobilewizard {

namespace fs = std::filesystem;
using namespace zqdcl;

// Binary mode keeps the carriage returns that the byte comparisons below depend on. A file that
// can't be opened reads as an empty string rather than an error, so a caller comparing against
// text that might itself be empty has to check for that first.
std::string ReadFile(const fs::path& APath) {
  std::ifstream in(APath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 24 line breaks and no break after "end.", which makes 25 lines. The unit is named Unit2 so that
// the host run can hold it against the second file it writes. The numbered name
// IWZQJQMAjaxPageFrame1 occurs only inside the class name, so replacing it leaves the ancestor
// TIWZQJQMAjaxPageFrame alone.
const std::string kAjaxUnit =
    "unit Unit2;\r\n"
    "\r\n"
    "interface\r\n"
    "\r\n"
    "uses\r\n"
    "  SysUtils, Classes, Controls, Forms, IWVCLBaseContainer, IWContainer, IWHTMLContainer, IWRegion,\r\n"
    "  IWHTML40Container, IWZQJQControl, IWZQJQMPageHeader, IWZQJQMPageFooter, IWZQJQMRegion, IWZQJQMAjaxPage, "
    "IWZQJQMCommon;\r\n"
    "\r\n"
    "type\r\n"
    "  TIWZQJQMAjaxPageFrame1 = class(TIWZQJQMAjaxPageFrame)\r\n"
    "    IWFrameRegion: TIWZQJQMRegion;\r\n"
    "    IWZQJQMHeader: TIWZQJQMPageHeader;\r\n"
    "    IWZQJQMFooter: TIWZQJQMPageFooter;\r\n"
    "    IWZQJQMContent: TIWZQJQMRegion;\r\n"
    "  private\r\n"
    "    { Private declarations }\r\n"
    "  public\r\n"
    "    { Public declarations }\r\n"
    "  end;\r\n"
    "\r\n"
    "implementation\r\n"
    "\r\n"
    "{$R *.dfm}\r\n"
    "\r\n"
    "end.";

// Differs from the AJAX unit in three places besides the names: IWAppForm joins the uses clause,
// the class descends from TIWAppForm, and the outer region field is IWZQJQMPage instead of
// IWFrameRegion. The line count stays 25.
const std::string kPageUnit =
    "unit Unit3;\r\n"
    "\r\n"
    "interface\r\n"
    "\r\n"
    "uses\r\n"
    "  SysUtils, Classes, Controls, Forms, IWVCLBaseContainer, IWContainer, IWHTMLContainer, IWRegion, IWAppForm,\r\n"
    "  IWHTML40Container, IWZQJQControl, IWZQJQMPageHeader, IWZQJQMPageFooter, IWZQJQMRegion, IWZQJQMAjaxPage, "
    "IWZQJQMCommon;\r\n"
    "\r\n"
    "type\r\n"
    "  TIWForm3 = class(TIWAppForm)\r\n"
    "    IWZQJQMPage: TIWZQJQMRegion;\r\n"
    "    IWZQJQMHeader: TIWZQJQMPageHeader;\r\n"
    "    IWZQJQMFooter: TIWZQJQMPageFooter;\r\n"
    "    IWZQJQMContent: TIWZQJQMRegion;\r\n"
    "  private\r\n"
    "    { Private declarations }\r\n"
    "  public\r\n"
    "    { Public declarations }\r\n"
    "  end;\r\n"
    "\r\n"
    "implementation\r\n"
    "\r\n"
    "{$R *.dfm}\r\n"
    "\r\n"
    "end.";

/// The page region's block of a form file, the same in both texts.
std::string PageRegion(const std::string& AName) {
  // The three bands fill the 500 high page without a gap: header 0 to 43, content 43 to 457 (43 +
  // 414), footer 457 to 500. The objects stand in the order content, footer, header, while
  // TabOrder gives the order on screen. The block is 37 lines and ends with a line break, so a
  // caller only adds its own head and the closing "end".
  return "  object " + AName +
         ": TIWZQJQMRegion\r\n"
         "    Left = 0\r\n"
         "    Top = 0\r\n"
         "    Width = 350\r\n"
         "    Height = 500\r\n"
         "    TabOrder = 0\r\n"
         "    Align = alClient\r\n"
         "    RegionType = jqmrtPage\r\n"
         "    object IWZQJQMContent: TIWZQJQMRegion\r\n"
         "      Left = 0\r\n"
         "      Top = 43\r\n"
         "      Width = 350\r\n"
         "      Height = 414\r\n"
         "      TabOrder = 1\r\n"
         "      Align = alClient\r\n"
         "      RegionType = jqmrtContent\r\n"
         "    end\r\n"
         "    object IWZQJQMFooter: TIWZQJQMPageFooter\r\n"
         "      Left = 0\r\n"
         "      Top = 457\r\n"
         "      Width = 350\r\n"
         "      Height = 43\r\n"
         "      TabOrder = 2\r\n"
         "      JQMPageFooterOptions.Role = 'footer'\r\n"
         "      JQMToolBarButtons = <>\r\n"
         "    end\r\n"
         "    object IWZQJQMHeader: TIWZQJQMPageHeader\r\n"
         "      Left = 0\r\n"
         "      Top = 0\r\n"
         "      Width = 350\r\n"
         "      Height = 43\r\n"
         "      TabOrder = 0\r\n"
         "      JQMPageHeaderOptions.LeftButton.ID = 'IWZQJQMHEADER_LeftButton'\r\n"
         "      JQMPageHeaderOptions.RightButton.ID = 'IWZQJQMHEADER_RightButton'\r\n"
         "      JQMPageHeaderOptions.Role = 'header'\r\n"
         "    end\r\n"
         "  end\r\n";
}

// Six lines of head, the 37 of the region block and the closing "end" make the 44 lines the text
// test expects.
const std::string kAjaxForm =
    "object IWZQJQMAjaxPageFrame1: TIWZQJQMAjaxPageFrame1\r\n"
    "  Left = 0\r\n"
    "  Top = 0\r\n"
    "  Width = 350\r\n"
    "  Height = 500\r\n"
    "  TabOrder = 0\r\n" +
    PageRegion("IWFrameRegion") + "end";

// One line shorter than the AJAX form, 5 + 37 + 1 = 43, because an application form has no
// TabOrder line here.
const std::string kPageForm =
    "object IWForm3: TIWForm3\r\n"
    "  Left = 0\r\n"
    "  Top = 0\r\n"
    "  Width = 350\r\n"
    "  Height = 500\r\n" +
    PageRegion("IWZQJQMPage") + "end";

// Counts breaks and adds one for the last line, which the generated texts leave without a break. A
// text that ended in a break would count one line more, and an empty one counts as 1.
int Lines(const std::string& AText) { return static_cast<int>(std::count(AText.begin(), AText.end(), '\n')) + 1; }

TEST(MobileWizardTexts, TheFourTextsByteForByte) {
  TIWZQJQMFrameCreator frame;
  TIWZQJQMPageCreator page;
  struct TCase {
    const char* Name;
    std::function<std::string()> Make;
    // A reference, so it has to be bound to a string that outlives the table, as the namespace
    // constants do. A temporary written into the table would dangle once the rows are copied into
    // the vector.
    const std::string& Expected;
    int Lines;
  };
  // The lambdas hold the two creators by reference and run only in the loop below, while both are
  // alive.
  const std::vector<TCase> cases{
      {"AJAX unit, the ancestor name passed back",
       [&] { return frame.NewImplSource("Unit2", "IWZQJQMAjaxPageFrame1", frame.GetAncestorName()); }, kAjaxUnit, 25},
      {"AJAX form", [&] { return frame.NewFormFile("IWZQJQMAjaxPageFrame1", frame.GetAncestorName()); }, kAjaxForm,
       44},
      {"page unit, another ancestor ignored", [&] { return page.NewImplSource("Unit3", "IWForm3", "Other"); },
       kPageUnit, 25},
      {"page form", [&] { return page.NewFormFile("IWForm3", "Other"); }, kPageForm, 43},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = c.Make();
    EXPECT_EQ(text, c.Expected);
    // As the text already equals the expected constant, this also pins the constant: an edit that
    // adds or drops a line in both places still fails here.
    EXPECT_EQ(Lines(text), c.Lines);
    // With every CRLF pair taken out, a line feed that is left had no carriage return before it.
    EXPECT_EQ(rtl::StringReplace(text, "\r\n", "", rtl::rfReplaceAll).find('\n'), std::string::npos)
        << "no bare line feed";
  }
}

TEST(MobileWizardResources, TemplatesAreTheCommittedFilesAndUnknownNamesAreEmpty) {
  const std::vector<std::pair<const char*, const char*>> templates{
      {"IWZQJQM_AJAX_FRAME_UNIT_FILE", "ajaxframe_unit.txt"},
      {"IWZQJQM_AJAX_FRAME_DFM_FILE", "ajaxframe_form.txt"},
      {"IWZQJQM_PAGE_UNIT_FILE", "page_unit.txt"},
      {"IWZQJQM_PAGE_DFM_FILE", "page_form.txt"},
  };
  for (const auto& [name, file] : templates) {
    SCOPED_TRACE(name);
    const std::string committed = ReadFile(fs::path(ZQ_MOBILE_WIZARD_DIR) / file);
    // Without this a wrong folder or file name would read as empty and could match an equally
    // empty answer for an unknown resource, so the comparison would prove nothing.
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(ZQGetResSource(name), committed);
  }
  EXPECT_EQ(ZQGetResSource("NOPE"), "");
  EXPECT_EQ(ZQGetResourceText("NOPE"), "");
}

// Exactly five bytes and no zero after them: a read past the end is a
// sanitizer error.
const unsigned char kNoZero[5] = {'h', 'e', 'l', 'l', 'o'};
// The zero at index 2 separates the two readers: the text reader stops there and gives "ab", the
// source reader returns all five bytes.
const unsigned char kInnerZero[5] = {'a', 'b', 0, 'c', 'd'};
// Runs during static initialization, before any test body, and keeps the result so that a test can
// assert it. If the first registration fails, the second is not tried. sizeof gives 5 for each
// array, since brace initialization adds no terminator.
const bool kRegistered = rtl::RegisterResource("ZQTEST_NOZERO", "RCDATA", kNoZero, sizeof kNoZero) &&
                         rtl::RegisterResource("ZQTEST_INNERZERO", "RCDATA", kInnerZero, sizeof kInnerZero);

TEST(MobileWizardResources, ResourceTextStopsAtItsSizeOrAtAZeroInside) {
  ASSERT_TRUE(kRegistered);
  EXPECT_EQ(ZQGetResourceText("ZQTEST_NOZERO"), "hello");
  EXPECT_EQ(ZQGetResourceText("ZQTEST_INNERZERO"), "ab");
  // The length is passed explicitly because a string built from the bare literal would end at the
  // zero and hold only "ab".
  EXPECT_EQ(ZQGetResSource("ZQTEST_INNERZERO"), std::string("ab\0cd", 5)) << "the source keeps every byte";
}

// No design host exists in this test, and that is why the gallery category and the creator's owner
// come back null. The gallery test below covers the category with a host alive.
TEST(MobileWizardAnswers, WizardsAndCreatorsAnswerAsTheRepositoryExpects) {
  TIWZQJQMFrameWizard frame;
  TIWZQJQMPageWizard page;
  struct TRow {
    TIWZQJQMWizard* Wizard;
    const char* Id;
    const char* Name;
    const char* Comment;
    const char* Ancestor;
  };
  for (const TRow& r : {TRow{&frame, "Vornik.IWZQJQMFrameWizard", "IWZQ Ajax Mobile Page",
                             "Creating a mobile web page to load via ajax", "IWZQJQMAjaxPageFrame"},
                        TRow{&page, "Vornik.IWZQJQMPageWizard", "IWZQ Mobile Page",
                             "Creating a simple mobile web page.", "IWAppForm"}}) {
    SCOPED_TRACE(r.Id);
    EXPECT_EQ(r.Wizard->GetIDString(), r.Id);
    EXPECT_EQ(r.Wizard->GetName(), r.Name);
    EXPECT_EQ(r.Wizard->GetComment(), r.Comment);
    EXPECT_EQ(r.Wizard->GetAuthor(), "Tarvolen, S.A.");
    EXPECT_EQ(r.Wizard->GetPage(), "Vornik");
    EXPECT_EQ(r.Wizard->GetDesigner(), "dfm");
    EXPECT_EQ(r.Wizard->GetPersonality(), "Delphi.Personality");
    EXPECT_EQ(r.Wizard->GetState(), "");
    // The pointer is borrowed: the wizard keeps the icon and hands out the same one on the next
    // call, so it must not be deleted here.
    const vcl::TIcon* glyph = r.Wizard->GetGlyph();
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetWidth(), 32);
    EXPECT_EQ(glyph->GetHeight(), 32);
    EXPECT_EQ(r.Wizard->GetGlyph(), glyph) << "loaded once";
    EXPECT_EQ(r.Wizard->GetGalleryCategory(), nullptr) << "no IDE services";
    // The caller owns the creator. Its file and form names are empty and it reports itself
    // unnamed; the real names arrive later as arguments to the source and form calls, as "M", "F"
    // and "A" do below.
    std::unique_ptr<TIWZQJQMCreator> c = r.Wizard->NewCreator();
    EXPECT_EQ(c->GetCreatorType(), "Form");
    EXPECT_FALSE(c->GetExisting());
    EXPECT_EQ(c->GetFileSystem(), "");
    EXPECT_EQ(c->GetOwner(), nullptr) << "no project group";
    EXPECT_TRUE(c->GetUnnamed());
    EXPECT_EQ(c->GetAncestorName(), r.Ancestor);
    EXPECT_EQ(c->GetImplFileName(), "");
    EXPECT_EQ(c->GetIntfFileName(), "");
    EXPECT_EQ(c->GetFormName(), "");
    EXPECT_FALSE(c->GetMainForm());
    EXPECT_TRUE(c->GetShowForm());
    EXPECT_TRUE(c->GetShowSource());
    EXPECT_EQ(c->NewIntfSource(), nullptr);
    EXPECT_EQ(c->NewFormSourceFile("F", "A")->GetAge(), -1);
    EXPECT_EQ(c->NewImplSourceFile("M", "F", "A")->GetAge(), -1);
  }
}

/// An application form in the designer with the plug-in's classes known.
class MobilePageForm : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base fixture comes first, then the registration inside a package scope. The scope's name
  // has to equal the one withdrawn in TearDown, or the classes registered here would stay for
  // later tests.
  void SetUp() override {
    TFormFixture::SetUp();
    ide::TPackageScope scope("dclmobile-pageform");
    DclMobileRegister();
  }
  // The reverse order of SetUp: the fixture is taken down while the classes are still registered,
  // and the package is withdrawn last.
  void TearDown() override {
    TFormFixture::TearDown();
    ide::WithdrawPackage("dclmobile-pageform");
  }
};

TEST_F(MobilePageForm, ThePageTextOpensAsOnePageWithTheHeaderAboveTheContentAboveTheFooter) {
  ide::TFormDesigner designer(Form, "TIWForm3");
  designer.ReadForm(TIWZQJQMPageCreator().NewFormFile("IWForm3", "IWAppForm"));
  // The casts give null for a missing component and for one of the wrong class alike, so the
  // single assertion after them covers both.
  auto* page = dynamic_cast<zq::TIWZQJQMRegion*>(designer.GetComponent("IWZQJQMPage"));
  auto* content = dynamic_cast<zq::TIWZQJQMRegion*>(designer.GetComponent("IWZQJQMContent"));
  auto* footer = dynamic_cast<zq::TIWZQJQMPageFooter*>(designer.GetComponent("IWZQJQMFooter"));
  auto* header = dynamic_cast<zq::TIWZQJQMPageHeader*>(designer.GetComponent("IWZQJQMHeader"));
  ASSERT_TRUE(page && content && footer && header);
  EXPECT_EQ(page->GetParent(), Form);
  EXPECT_EQ(page->GetRegionType(), zq::jqmrtPage);
  EXPECT_EQ(content->GetRegionType(), zq::jqmrtContent);
  EXPECT_EQ(footer->GetJQMPageFooterOptions()->GetRole(), "footer");
  EXPECT_EQ(footer->GetJQMToolBarButtons()->GetCount(), 0);
  EXPECT_EQ(header->GetJQMPageHeaderOptions()->GetRole(), "header");
  // Lays the page out again, so the positions checked next are those the alignment yields and not
  // merely the numbers read from the text. The content takes what the bars leave, 500 - 43 - 43 =
  // 414.
  page->Realign();
  for (const auto& [control, top, bottom] : std::vector<std::tuple<vcl::TControl*, int, int>>{
           {header, 0, 43}, {content, 43, 457}, {footer, 457, 500}}) {
    SCOPED_TRACE(control->GetName());
    EXPECT_EQ(control->GetParent(), page);
    EXPECT_EQ(control->GetTop(), top);
    EXPECT_EQ(control->GetTop() + control->GetHeight(), bottom);
  }
}

TEST(MobileWizardGallery, BothItemsShareOneVornikCategoryWhoeverAsksFirst) {
  for (bool frameFirst : {true, false}) {
    SCOPED_TRACE(frameFirst ? "the AJAX page item first" : "the page item first");
    // A new host for each pass, so the category made in the first pass can't serve the second.
    // Declared before the wizards, it also outlives them.
    ide::TDesignHost host;  // its services are the IDE's while it lives
    TIWZQJQMFrameWizard frame;
    TIWZQJQMPageWizard page;
    // One branch needs the cast because the two wizard classes are siblings, and the conditional
    // operator finds no common type between them by itself.
    TIWZQJQMWizard& first = frameFirst ? static_cast<TIWZQJQMWizard&>(frame) : page;
    TIWZQJQMWizard& second = frameFirst ? static_cast<TIWZQJQMWizard&>(page) : frame;
    const ide::TGalleryCategory* category = first.GetGalleryCategory();
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->IDString, "vornik.files");
    EXPECT_EQ(category->DisplayName, "Vornik");
    EXPECT_EQ(category->Icon, 0);
    // Compares pointers: the second wizard must find the category the first one added, not add an
    // equal one.
    EXPECT_EQ(second.GetGalleryCategory(), category);
    EXPECT_EQ(host.Services().Categories().size(), 1u);
  }
}

class MobileWizardHost : public ::testing::Test {
 protected:
  // As a member it is constructed before SetUp overwrites the variable and destroyed after
  // TearDown.
  testsupport::TSettingGuard FKeepFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  void SetUp() override {
    // The fresh identifier in the name keeps runs at the same time, or leftovers of an earlier
    // run, out of each other's folder.
    Folder = fs::temp_directory_path() / ("zqmwizard-" + zq::ZQNewGUIDHTMLMapID());
    fs::create_directories(Folder / "design");
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", (Folder / "design").string());
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before a host reads it.
    std::ofstream(Folder / "group.groupproj") << "[Project1]\nFileName=Project1.dproj\n";
    // An empty project file names no configuration or platform. The host then prints both as
    // blanks, which is why the expected project line has three spaces before its asterisk.
    std::ofstream(Folder / "Project1.dproj") << "";
  }
  void TearDown() override {
    // With an error code a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  fs::path Folder;
};

TEST_F(MobileWizardHost, BothWizardsWriteTheirFilesIntoTheProjectAndOpenTheForm) {
  ide::TDesignHost host;
  ide::TCoreDesignHooks hooks(host);  // web forms get a design session, as in zqdesign
  // Each call goes to the same host, so loaded plug-ins, the open project group and the modules
  // carry over from one script to the next.
  auto run = [&](const std::string& AScript) {
    std::istringstream in(AScript);
    std::ostringstream out, err;
    EXPECT_TRUE(host.Run(in, out, err));
    EXPECT_EQ(err.str(), "");
    return out.str();
  };
  EXPECT_EQ(run("load " ZQ_DCL_CORE_PATH " dclcore\n"
                "load " ZQ_DCL_MOBILE_PATH " dclmobile\n"
                "repository\n"
                "group " + (Folder / "group.groupproj").string() + "\n"
                "wizard Vornik.IWZQJQMFrameWizard\n"
                "wizard Vornik.IWZQJQMFrameWizard\n"
                "modules\n"),
            "loaded dclcore\n"
            "loaded dclmobile\n"
            "Vornik: IWZQ Frame (Vornik.IWZQJQFrame): Create Frame; Tarvolen, S.A.; Delphi.Personality dfm; icon 32x32\n"
            "Vornik: IWZQ Ajax Mobile Page (Vornik.IWZQJQMFrameWizard): Creating a mobile web page to load via ajax; "
            "Tarvolen, S.A.; Delphi.Personality dfm; icon 32x32\n"
            "Vornik: IWZQ Mobile Page (Vornik.IWZQJQMPageWizard): Creating a simple mobile web page.; Tarvolen, S.A.; "
            "Delphi.Personality dfm; icon 32x32\n"
            "project Project1.dproj Delphi.Personality   *\n"
            "Unit1.pas IWZQJQMAjaxPageFrame1: TIWZQJQMAjaxPageFrame\n"
            "Unit2.pas IWZQJQMAjaxPageFrame2: TIWZQJQMAjaxPageFrame\n");
  EXPECT_EQ(ReadFile(Folder / "Unit1.dfm"), kAjaxForm);
  // The second file is the one compared, because the expected unit is already called Unit2; only
  // the class number has to change. The form file names no unit, so the first one matches its
  // constant as it stands.
  EXPECT_EQ(ReadFile(Folder / "Unit2.pas"),
            rtl::StringReplace(kAjaxUnit, "IWZQJQMAjaxPageFrame1", "IWZQJQMAjaxPageFrame2", rtl::rfReplaceAll));
  // The frame opened in the designer holds the page region first; laid
  // out, the header stands above the content and the footer below it.
  ide::TFormDesigner* designer = host.Designer();
  // The designer belongs to the frame opened last, the one of Unit2.
  ASSERT_NE(designer, nullptr);
  auto* root = dynamic_cast<vcl::TWinControl*>(designer->GetRoot());
  ASSERT_NE(root, nullptr);
  // The root is an instance of the ancestor class; the numbered class exists only in the generated
  // source.
  EXPECT_EQ(root->ClassName(), "TIWZQJQMAjaxPageFrame");
  ASSERT_GT(root->GetControlCount(), 0);
  auto* region = dynamic_cast<vcl::TWinControl*>(root->GetControls(0));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->GetName(), "IWFrameRegion");
  region->Realign();
  for (const auto& [name, top, bottom] : std::vector<std::tuple<std::string, int, int>>{
           {"IWZQJQMHeader", 0, 43}, {"IWZQJQMContent", 43, 457}, {"IWZQJQMFooter", 457, 500}}) {
    SCOPED_TRACE(name);
    auto* c = dynamic_cast<vcl::TControl*>(designer->GetComponent(name));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetParent(), region);
    EXPECT_EQ(c->GetTop(), top);
    EXPECT_EQ(c->GetTop() + c->GetHeight(), bottom);
  }

  // Neither plug-ins nor group are loaded again. The number follows the module count and not the
  // form class: the first application form becomes IWAppForm3 in Unit3.
  EXPECT_EQ(run("wizard Vornik.IWZQJQMPageWizard\nmodules\n"),
            "Unit1.pas IWZQJQMAjaxPageFrame1: TIWZQJQMAjaxPageFrame\n"
            "Unit2.pas IWZQJQMAjaxPageFrame2: TIWZQJQMAjaxPageFrame\n"
            "Unit3.pas IWAppForm3: TIWAppForm\n");
  // The replacement also turns TIWForm3 into TIWAppForm3, as the shorter name is part of it. The
  // ancestor TIWAppForm doesn't contain IWForm3 and stays.
  EXPECT_EQ(ReadFile(Folder / "Unit3.dfm"), rtl::StringReplace(kPageForm, "IWForm3", "IWAppForm3", rtl::rfReplaceAll));
  EXPECT_EQ(ReadFile(Folder / "Unit3.pas"), rtl::StringReplace(kPageUnit, "IWForm3", "IWAppForm3", rtl::rfReplaceAll));
  // Asked for afresh, since the page wizard has opened another form since the earlier pointer was
  // taken.
  ASSERT_NE(host.Designer(), nullptr);
  EXPECT_EQ(host.Designer()->GetRoot()->ClassName(), "TIWAppForm") << "the page opens on an application form";
  EXPECT_NE(host.Designer()->GetComponent("IWZQJQMPage"), nullptr);
}

}  // namespace zqtest_mobilewizard
