// The desktop file download: its options with the messages' dialog (modal
// unless set otherwise, nothing written at the defaults), its published
// properties, and the dialog options' member list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/containers/IWZQJQFileDownload.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Checks a download component by comparing the script it generates with exact literals, by reading
// its options back and by asking whether a property would be stored. SetUp gives every test a new
// component on the fixture's form, and the tests reach the nested dialog options through Dialog().
// Setter calls add up within a test, so a later expected string depends on the statements before
// it.
class FileDownloadTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    // Set before any rendering, because the tests compare the generated scripts character by
    // character.
    ZQForceJavascriptDebug(false);
    Download = rtl::Create<TIWZQJQFileDownload>(Form);
    Download->SetName("FD1");
  }
  TIWZQJQFileDownloadDialogOptions* Dialog() { return Download->GetJQFileDownloadOptions()->GetDialogOptions(); }
  /// Whether a published property of `AObject` would be stored in a form file.
  static bool Stored(TIWZQJSon* AObject, const char* AName) {
    // The property is looked up by its published name and the result is passed straight on, so
    // AName must match an existing property exactly.
    return AObject->StoreProperty(rtl::GetPropInfo(AObject, AName));
  }

  TIWZQJQFileDownload* Download = nullptr;
};

TEST_F(FileDownloadTest, OptionsCarryTheDialogUnderTheComponentsPropertyName) {
  TIWZQJQFileDownloadOptions* o = Download->GetJQFileDownloadOptions();
  ASSERT_NE(o, nullptr);
  // Both getters must hand out the same object, so that a change made through one is seen through
  // the other.
  EXPECT_EQ(o, Download->GetJQDownloadOptions());
  EXPECT_EQ(o->GetPropName(), "JQFileDownloadOptions");
  EXPECT_EQ(o->GetMemberList()->GetCount(), ZQDownloadOptionsCount + 1);
  EXPECT_EQ(o->GetPropNameByIndex(fdoDialogOptions), "DialogOptions");
  EXPECT_TRUE(Dialog()->GetModal());
  EXPECT_EQ(Download->GetPluginVersion(), "v1.4.3");
}

TEST_F(FileDownloadTest, DialogOptionsAreWrittenOnlyAwayFromTheirDefaults) {
  // At the defaults the dialogOptions key is left out altogether rather than written as an empty
  // object.
  EXPECT_EQ(Download->jsDownloadUrl("/a"), "$.fileDownload('/a',{});");
  Dialog()->SetTitle("Working");
  EXPECT_EQ(Download->jsDownloadUrl("/a"), "$.fileDownload('/a',{dialogOptions:{title:\"Working\"}});");
  // An empty title counts as the default again, which is why the next literal holds modal:false
  // alone.
  Dialog()->SetTitle("");
  Dialog()->SetModal(false);
  EXPECT_EQ(Download->jsDownloadUrl("/a"), "$.fileDownload('/a',{dialogOptions:{modal:false}});");
  Dialog()->SetModal(true);
  Dialog()->SetWidth(400);
  Dialog()->SetHide(jqeFade);
  Dialog()->SetPosition(jqdopTop);
  Dialog()->GetTitleIcon()->SetUIIcon("ui-icon-clock");
  // Neither this padding nor the auto focus setting below leaves a trace in the expected script.
  Dialog()->SetTitlePaddingLeft(30);
  Dialog()->SetButtonsAutoFocusFirst(false);
  // The keys follow neither the order of the setter calls nor that of the member list: hide is set
  // second and listed before position, yet it is written last.
  EXPECT_EQ(Download->jsDownloadUrl("/a"),
            "$.fileDownload('/a',{dialogOptions:{position:\"top\",width:400,"
            "titleIcon:{uiIcon:\"ui-icon-clock\"},hide:\"fade\"}});");
  // The same in the browser function's literal.
  EXPECT_THAT(Download->GetRenderScript(), HasSubstr("dialogOptions:{position:\"top\""));
}

// The stored value depends on the default of the options class: here true is left out and false is
// kept, while for the plain dialog options it is the other way round.
TEST_F(FileDownloadTest, ModalIsStoredOnlyWhenSwitchedOff) {
  EXPECT_FALSE(Stored(Dialog(), "Modal"));
  Dialog()->SetModal(false);
  EXPECT_TRUE(Stored(Dialog(), "Modal"));
  // The plain dialog options are not modal by default.
  auto* plain = rtl::Create<TIWZQJQDialogOptions>(static_cast<rtl::TPersistent*>(Form), std::string("Plain"));
  EXPECT_FALSE(plain->GetModal());
  EXPECT_FALSE(Stored(plain, "Modal"));
  plain->SetModal(true);
  EXPECT_TRUE(Stored(plain, "Modal"));
  plain->Free();
}

TEST_F(FileDownloadTest, DialogMembersInTheirOrder) {
  // Position and letter case both count: "disabled" must be member 0 and "buttonsAutoFocusFirst"
  // member 41, and AutoHeight and AutoWidth keep their capitals.
  const std::vector<std::string> names{
      "disabled",   "autoOpen",   "closeOnEscape", "closeText",  "dialogClass",   "draggable",   "height",
      "hide",       "maxHeight",  "maxWidth",      "minHeight",  "minWidth",      "modal",       "position",
      "resizable",  "show",       "stack",         "title",      "width",         "zIndex",      "buttons",
      "AutoHeight", "AutoWidth",  "create",        "beforeClose", "open",         "focus",       "dragStart",
      "drag",       "dragStop",   "resizeStart",   "resize",     "resizeStop",    "close",       "closable",
      "showCloseIcon", "titleAlign", "titleIcon",  "titlePaddingLeft", "showTitle", "draggableByContent",
      "buttonsAutoFocusFirst"};
  TZQJSonMemberList* members = Dialog()->GetMemberList();
  // The counts must match before the loop starts, since it runs to the member count and would
  // otherwise index past the end of names.
  ASSERT_EQ(members->GetCount(), static_cast<int>(names.size()));
  for (int i = 0; i < members->GetCount(); ++i) EXPECT_EQ(members->GetItem(i)->GetName(), names[i]) << i;
  EXPECT_EQ(Dialog()->GetButtons()->GetCount(), 0);
}

TEST_F(FileDownloadTest, PublishedProperties) {
  const rtl::TClassInfo* c = TIWZQJQFileDownload::StaticClass();
  for (const char* name : {"JQFileDownloadOptions", "OnGetContentType", "PluginVersion"})
    EXPECT_NE(rtl::GetPropInfo(c, name), nullptr) << name;
  auto* copy = rtl::Create<TIWZQJQFileDownloadOptions>(static_cast<rtl::TPersistent*>(Form), std::string("Copy"));
  copy->SetFailMessageHtml("Failed");
  copy->GetDialogOptions()->SetTitle("Download");
  Download->SetJQFileDownloadOptions(copy);
  // The source is freed before the checks, so they pass only if the setter copied the values,
  // including the title in the nested dialog options.
  copy->Free();
  EXPECT_EQ(Download->GetJQFileDownloadOptions()->GetFailMessageHtml(), "Failed");
  EXPECT_EQ(Dialog()->GetTitle(), "Download");
}

}  // namespace
