// The host's commands on rows below rows (a path through the inspector's
// tree) and its data-set command, on classes of this test.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/db/DB.h"
#include "platform/ide/DesignHost.h"
#include "platform/vcl/Controls.h"

namespace {

/// An option object with a number.
class TRowInner : public rtl::TPersistent {
  // The default Depth of 1 is what the failure cases below look for to see that nothing was
  // stored.
  RTL_DECLARE_CLASS(TRowInner, rtl::TPersistent)
 public:
  int GetDepth() const { return FDepth; }
  void SetDepth(int AValue) { FDepth = AValue; }

 private:
  int FDepth = 1;
};
RTL_DEFINE_CLASS(TRowInner, "DesignHostRowPathTest") { c.Prop("Depth", &TRowInner::GetDepth, &TRowInner::SetDepth); }

/// A control with an option object, a data-set reference and a number.
class TLinkWidget : public vcl::TControl {
  RTL_DECLARE_CLASS(TLinkWidget, vcl::TControl)
 public:
  using vcl::TControl::TControl;
  // Answers the address of a member, so the object lives as long as the control. The property is
  // published with a getter only: its sub-rows can be edited, but the reference itself cannot be
  // replaced.
  TRowInner* GetInner() { return &FInner; }
  db::TDataSet* GetSource() const { return FSource; }
  void SetSource(db::TDataSet* AValue) { FSource = AValue; }
  int GetCount() const { return FCount; }
  void SetCount(int AValue) { FCount = AValue; }

 private:
  TRowInner FInner;
  // A plain pointer that owns nothing; the control never frees the data set.
  db::TDataSet* FSource = nullptr;
  int FCount = 0;
};
RTL_DEFINE_CLASS(TLinkWidget, "DesignHostRowPathTest") {
  c.Prop("Inner", &TLinkWidget::GetInner);
  c.Prop("Source", &TLinkWidget::GetSource, &TLinkWidget::SetSource);
  c.Prop("Count", &TLinkWidget::GetCount, &TLinkWidget::SetCount);
}

class TLinkForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TLinkForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TLinkForm, "DesignHostRowPathTest") {}

class DesignHostRowPath : public ::testing::Test {
 protected:
  // The scripts name these classes as text, so they must be registered before the first form or
  // drop command runs.
  void SetUp() override { rtl::RegisterClasses({TLinkForm::StaticClass(), TLinkWidget::StaticClass()}); }
  void TearDown() override { rtl::UnRegisterClasses({TLinkForm::StaticClass(), TLinkWidget::StaticClass()}); }
  // Runs lines in the one host; answers what they printed and the error.
  std::pair<std::string, std::string> Run(const std::string& AScript) {
    // The host is shared by all calls within one test, so a form opened by one call is still open,
    // with its selection, in the next. The result of Host.Run is dropped; the tests judge success
    // by an empty error text.
    std::istringstream in(AScript);
    std::ostringstream out, err;
    Host.Run(in, out, err);
    return {out.str(), err.str()};
  }
  // The framework builds a new fixture for each test, so forms do not pass from one test to
  // another.
  ide::TDesignHost Host;
};

// Leaves W selected, so the row commands that follow address it without a select. The closing line
// break lets further commands be appended directly.
constexpr const char* kForm = "form TLinkForm TLinkForm1 LinkForm1\ndrop TLinkWidget W\n";

TEST_F(DesignHostRowPath, PrintsSetsAndFollowsRowsBelowRows) {
  // A successful rowset prints nothing, so five commands give four lines: two for Inner with its
  // sub-row, and one for each later row command. A row reached by a path is labelled with its last
  // name only, as in "Depth = 7".
  EXPECT_EQ(Run(std::string(kForm) + "row Inner\nrowset Inner.Depth 7\nrow Inner.Depth\nrowset Count 3\nrow Count\n"),
            std::make_pair(std::string("Inner = (TRowInner)\n"
                                       "  Depth = 1\n"
                                       "Depth = 7\n"
                                       "Count = 3\n"),
                           std::string()));
}

TEST_F(DesignHostRowPath, ADataSetLinkedThroughAReferenceRowShowsThere) {
  // The last argument of dataset is the path of the property that receives the new component. The
  // row then unfolds into the data set's own properties, where the file appears as DatabaseName
  // and the table as TableName.
  EXPECT_EQ(Run(std::string(kForm) + "dataset Data1 sample.sqlite customers Source\nrow Source\n"),
            std::make_pair(std::string("Source = (TDataSet)\n"
                                       "  Name = Data1\n"
                                       "  Tag = 0\n"
                                       "  Active = False [False|True]\n"
                                       "  Filter =\n"
                                       "  Filtered = False [False|True]\n"
                                       "  DatabaseName = sample.sqlite\n"
                                       "  UpdateTableName =\n"
                                       "  TableName = customers\n"),
                           std::string()));
  // The row shows the declared type TDataSet, while the component behind it is of a more derived
  // class.
  EXPECT_EQ(Host.Designer()->GetComponent("Data1")->ClassName(), "TSQLiteTable");
  EXPECT_TRUE(Host.Designer()->IsModified());
}

// A command that fails says why and leaves the form as it was.
TEST_F(DesignHostRowPath, BadPathsAndLinksFailAndLeaveNothing) {
  // Opened once for all cases, so each case also depends on the one before having left the form
  // alone.
  Run(kForm);
  struct Case {
    const char* Line;
    const char* Error;
  } cases[] = {
      {"row Nope", "Property Nope does not exist\n"},
      {"row Inner.Nope", "Property Inner.Nope does not exist\n"},
      {"row Count.Depth", "Property Count.Depth does not exist\n"},
      {"rowset Inner.Depth deep", "Invalid property value\n"},
      {"rowset Inner", "Usage: rowset <path> <value>\n"},
      {"rowedit", "Usage: rowedit <path>\n"},
      {"dataset Data1 f.sqlite t Count", "Invalid property value\n"},
      {"dataset Data1 f.sqlite t Inner", "Invalid property value\n"},
      {"dataset W f.sqlite t", "A component named W already exists\n"},
      {"dataset 1x f.sqlite t", "'1x' is not a valid component name\n"},
      {"dataset Data1 f.sqlite", "Usage: dataset <name> <file> <table> [<path>]\n"},
  };
  // Two cases in a row create Data1 with a link that is refused. Had the first left its component
  // behind, the second would report a name already in use instead of the invalid value.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(std::string(c.Line) + "\n"), std::make_pair(std::string(), std::string(c.Error))) << c.Line;
    // Only W may remain: a data set whose link fails must be gone again.
    EXPECT_EQ(Host.Designer()->GetRoot()->GetComponentCount(), 1) << c.Line;
    // Shows that W is still selected and that the refused text "deep" did not reach Depth.
    EXPECT_EQ(Run("row Inner.Depth\n").first, "Depth = 1\n") << c.Line;
  }
}

}  // namespace
