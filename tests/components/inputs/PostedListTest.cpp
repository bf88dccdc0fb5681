// The posted-list reader the list inputs share (a multiple drop-down's
// selection, a check-box list's checked values, a multi-select's moves): the
// split and the sorted fill, the server's bounds on values and bytes, and
// the work of a sorted read counted in comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "components/inputs/IWZQJQCheckBoxList.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/BoundedRun.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

namespace zqtest_checkbox {

using namespace zq;

namespace {

/// `ACount` values joined by commas: "v0000,v0001,..." backwards when
/// `ADescending` (every one sorts before all that came before it).
std::string Values(int ACount, bool ADescending = false) {
  std::string s;
  for (int i = 0; i < ACount; ++i) {
    const int n = ADescending ? ACount - 1 - i : i;
    char buf[16];
    std::snprintf(buf, sizeof buf, "v%05d", n);
    s += (i ? "," : "") + std::string(buf);
  }
  return s;
}

/// A sorted selection list as the drop-down keeps one.
void SetUpSelection(rtl::TStringList& AList) {
  AList.SetStrictDelimiter(true);
  AList.SetDelimiter(',');
  AList.SetSorted(true);
}

/// A sorted list that counts the comparisons made of its entries.
class TCountingList : public rtl::TStringList {
 public:
  int CompareStrings(std::string_view a, std::string_view b) const override {
    ++Compares;
    return rtl::TStringList::CompareStrings(a, b);
  }
  mutable std::int64_t Compares = 0;
};

std::string Refusal(const std::string& AText, rtl::TStringList& AList) {
  try {
    ZQReadPostedList(AText, AList);
  } catch (const EIWZQJQuery& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

TEST(PostedList, SplitsAsTheListDoesAndSortsOnce) {
  const struct {
    const char* Posted;
    bool Sorted;
    const char* Read;  // the list's delimited text afterwards
  } cases[] = {
      {"b,a,B,c", true, "a,b,c"},  // sorted: duplicates without case go, the first posted stays
      {"b,a,B,c", false, "b,a,B,c"},
      {"\"x,y\",a", true, "a,\"x,y\""},
      {"New York,a", true, "a,New York"},
      {"a,", true, ",a"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    rtl::TStringList list;
    SetUpSelection(list);
    list.SetSorted(c.Sorted);
    list.Add("old");
    ZQReadPostedList(c.Posted, list);
    EXPECT_EQ(list.GetDelimitedText(), c.Read) << c.Posted;
    EXPECT_EQ(list.GetSorted(), c.Sorted) << c.Posted;
  }
}

// A NUL ends a posted list, strict or not: what follows it is not read, and
// the reading ends.
TEST(PostedList, ANulEndsTheList) {
  using namespace std::string_literals;
  const struct {
    std::string Posted;
    bool Strict;
    const char* Read;
  } cases[] = {
      {"\0"s, false, ""},       {"\0"s, true, ""},          {"a\0,b"s, false, "a"},
      {"a\0,b"s, true, "a"},    {"b,a\0\0c"s, false, "b,a"}, {"\"x\0,y\",z"s, true, "x"},
      {"2 3,\0,5"s, false, "2,3,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Read);
    rtl::TStringList list;
    list.SetStrictDelimiter(c.Strict);
    list.Add("old");
    ASSERT_TRUE(zqtest::EndsInTime([&] { ZQReadPostedList(c.Posted, list); }));
    ZQReadPostedList(c.Posted, list);
    EXPECT_EQ(list.GetDelimitedText(), c.Read);
  }
}

TEST(PostedList, TheServerBoundsRefuseALongerListWhole) {
  iw::TIWServerControllerBase controller;
  controller.SetMaxPostedListItems(3);
  controller.SetMaxPostedListBytes(12);
  const struct {
    const char* Posted;
    const char* Refusal;
  } cases[] = {
      {"a,b,c", ""},
      {"a,b,c,d", "Posted list refused: more than the 3 values allowed!"},
      {"a,b,", ""},  // the trailing empty value is the third
      {"a,b,c,", "Posted list refused: more than the 3 values allowed!"},
      {"\"a,b,c,d\"", ""},  // one quoted value
      {"abcdefghijkl", ""},
      {"abcdefghijklm", "Posted list refused: 13 bytes, more than the 12 allowed!"},
  };
  for (const auto& c : cases) {
    rtl::TStringList list;
    SetUpSelection(list);
    list.Add("kept");
    EXPECT_EQ(Refusal(c.Posted, list), c.Refusal) << c.Posted;
    if (*c.Refusal) {
      EXPECT_EQ(list.GetDelimitedText(), "kept") << c.Posted;
    }
  }
  // 0: no limit.
  controller.SetMaxPostedListItems(0);
  controller.SetMaxPostedListBytes(0);
  rtl::TStringList list;
  SetUpSelection(list);
  EXPECT_EQ(Refusal(Values(20000), list), "");
  EXPECT_EQ(list.GetCount(), 20000);
}

TEST(PostedList, WithoutAServerTheDefaultBoundsHold) {
  ASSERT_EQ(iw::GServerController, nullptr);
  rtl::TStringList list;
  SetUpSelection(list);
  EXPECT_EQ(Refusal(Values(iw::TIWServerControllerBase::kDefaultMaxPostedListItems), list), "");
  EXPECT_EQ(Refusal(Values(iw::TIWServerControllerBase::kDefaultMaxPostedListItems + 1), list),
            "Posted list refused: more than the 10000 values allowed!");
  EXPECT_EQ(Refusal(std::string(iw::TIWServerControllerBase::kDefaultMaxPostedListBytes + 1, 'x'), list),
            "Posted list refused: 1048577 bytes, more than the 1048576 allowed!");
  EXPECT_EQ(list.GetCount(), iw::TIWServerControllerBase::kDefaultMaxPostedListItems);
}

// Values posted backwards each sort before all the others: added one at a
// time to a sorted list, each moved every value already there. Read, they
// are sorted once: the comparisons grow as n log n, and nothing else is
// done per pair of values.
TEST(PostedList, ASortedReadCostsNLogNComparisons) {
  for (int n : {1024, 8192}) {
    TCountingList list;
    SetUpSelection(list);
    list.Compares = 0;
    ZQReadPostedList(Values(n, true), list);
    ASSERT_EQ(list.GetCount(), n);
    EXPECT_EQ(list.Get(0), "v00000");
    EXPECT_LE(list.Compares, 3 * n * static_cast<std::int64_t>(std::log2(n))) << n;
  }
}

// ---------------------------------------------------------------------------
// The inputs that read a posted list
// ---------------------------------------------------------------------------

TEST_F(CheckBoxFixture, ARefusedSelectionLeavesTheDropDownAsItWas) {
  auto* dd = rtl::Create<TIWZQJQDropDown>(Form);
  dd->SetName("IWDD1");
  dd->SetParent(Form);
  dd->GetJQDropDownOptions()->SetMultiple(true);
  dd->SetValueByName("IWDD1_JQ_INDEX", "b,a");
  const std::string tooMany = Values(iw::TIWServerControllerBase::kDefaultMaxPostedListItems + 1, true);
  EXPECT_THROW(dd->SetValueByName("IWDD1_JQ_INDEX", tooMany), EIWZQJQuery);
  EXPECT_EQ(dd->GetVal(), "a,b");
  EXPECT_EQ(dd->GetSelectedCount(), 2);
}

TEST_F(CheckBoxFixture, ARefusedListLeavesTheCheckBoxListAsItWas) {
  auto* cl = rtl::Create<TIWZQJQCheckBoxList>(Form);
  cl->SetName("CL1");
  cl->SetParent(Form);
  cl->GetItems()->AddItem("Apple", "a");
  cl->GetItems()->AddItem("Banana", "b");
  cl->SetValueByName("CL1_CHECKED", "B");
  std::string tooMany;
  for (int i = 0; i <= iw::TIWServerControllerBase::kDefaultMaxPostedListItems; ++i) tooMany += "a^";
  EXPECT_THROW(cl->SetValueByName("CL1_CHECKED", tooMany), EIWZQJQuery);
  EXPECT_FALSE(cl->GetItems()->GetItem(0)->GetSelected());
  EXPECT_TRUE(cl->GetItems()->GetItem(1)->GetSelected());
}

}  // namespace zqtest_checkbox
