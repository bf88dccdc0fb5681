// What the containers of sheets share: free names, posted sheet numbers and
// the visible numbering with the sheet that takes over from the active one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQSheetSupport.h"
#include "platform/classes/Classes.h"

namespace zqtest_sheets {

using namespace zq;

TEST(SheetSupport, UniqueNameSkipsNamesTaken) {
  // Without an owner there is nothing to compare names with, and the result is empty.
  EXPECT_EQ(ZQUniqueComponentName(nullptr, "IWZQTab"), "");
  auto* owner = rtl::Create<rtl::TComponent>(nullptr);
  EXPECT_EQ(ZQUniqueComponentName(owner, "IWZQTab"), "IWZQTab1");
  // Leaves a gap at 3 and writes the fourth name in lower case, to be met once the gap is filled.
  for (const char* name : {"IWZQTab1", "IWZQTab2", "iwzqtab4"}) {
    auto* c = rtl::Create<rtl::TComponent>(owner);
    c->SetName(name);
  }
  EXPECT_EQ(ZQUniqueComponentName(owner, "IWZQTab"), "IWZQTab3");
  auto* c = rtl::Create<rtl::TComponent>(owner);
  c->SetName("IWZQTab3");
  EXPECT_EQ(ZQUniqueComponentName(owner, "IWZQTab"), "IWZQTab5") << "names compare without case";
  // Frees the owned components with it.
  owner->Free();
}

TEST(SheetSupport, PostedSheetNumbers) {
  struct TCase {
    const char* Posted;
    bool Valid;
    int Value;
  };
  // Only an optional minus and digits pass, so blanks, "$10" and fractions fail; -1 is valid. The
  // last number does not fit an int.
  const TCase cases[] = {{"2", true, 2},   {"0", true, 0},    {"-1", true, -1},   {"x", false, 0},
                         {"", false, 0},   {"2x", false, 0},  {" 2", false, 0},   {"$10", false, 0},
                         {"-", false, 0},  {"1.5", false, 0}, {"99999999999", false, 0}};
  for (const TCase& c : cases) {
    std::optional<int> v = ZQPostedSheetIndex(c.Posted);
    EXPECT_EQ(v.has_value(), c.Valid) << c.Posted;
    // `Value` means nothing for the refused texts, so it is compared only for valid ones.
    if (c.Valid && v) {
      EXPECT_EQ(*v, c.Value) << c.Posted;
    }
  }
}

// Offers just the two getters the numbering template needs.
struct TSheet {
  bool Visible = true, Enabled = true;
  bool GetVisible() const { return Visible; }
  bool GetEnabled() const { return Enabled; }
};

TEST(SheetSupport, VisibleNumberingAndSuccessor) {
  // Sized once, so the pointers taken below stay valid.
  std::vector<TSheet> s(5);
  std::vector<TSheet*> list;
  for (TSheet& x : s) list.push_back(&x);
  TZQSheetNumbering<TSheet> n(list);
  // Changed after the numbering was built, which therefore has to read the flags at each call.
  s[1].Visible = false;
  EXPECT_EQ(n.VisibleCount(), 4);
  // Sheet 2 moves up to number 1 because sheet 1 is hidden.
  EXPECT_EQ(n.VisibleIndexOf(&s[2]), 1);
  EXPECT_EQ(n.VisibleIndexOf(&s[1]), -1);
  EXPECT_EQ(n.VisibleSheet(1), &s[2]);
  EXPECT_EQ(n.VisibleSheet(4), nullptr);
  EXPECT_EQ(n.VisibleSheet(-1), nullptr);
  // The next enabled visible sheet after it, else an earlier one, else none.
  s[3].Enabled = false;
  EXPECT_EQ(n.Successor(&s[2]), &s[4]);
  // Nothing follows sheet 4, and of the earlier candidates 0 and 2 the first is taken, not the
  // nearest.
  EXPECT_EQ(n.Successor(&s[4]), &s[0]);
  EXPECT_EQ(n.Successor(&s[1]), &s[0]) << "an invisible sheet: the search covers all";
  // Only sheet 4 is now both visible and enabled, and a sheet never succeeds itself.
  s[0].Enabled = s[2].Enabled = false;
  EXPECT_EQ(n.Successor(&s[4]), nullptr);
}

}  // namespace zqtest_sheets
