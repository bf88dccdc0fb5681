// Parameter list, sorted object list and the small routines of the
// collections unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "platform/rtl/Unicode.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace zq;

TEST(ZQParamList, DatesTimesAndNumbersUseFixedFormats) {
  // Whatever the process-wide settings say.
  testsupport::TSettingGuard keep(rtl::FormatSettings);
  // Each setting differs from the expected text: were they used, 1234.5 would come out as "1234,5"
  // and the date in year order with slashes.
  rtl::FormatSettings.DecimalSeparator = ',';
  rtl::FormatSettings.ThousandSeparator = '.';
  rtl::FormatSettings.ShortDateFormat = "yyyy/mm/dd";
  rtl::FormatSettings.DateSeparator = '/';
  TZQParamList p;
  p.SetValueAsDate("d", rtl::EncodeDate(2014, 3, 5));
  // A date-time whose time part is zero is written as the date alone, so "m" reads like "d", while
  // "t" gets its time after a blank.
  p.SetValueAsDateTime("m", rtl::EncodeDate(2014, 3, 5));
  p.SetValueAsDateTime("t", rtl::EncodeDate(2014, 3, 5) + rtl::EncodeTime(13, 7, 9, 0));
  p.SetValueAsTime("h", rtl::EncodeTime(8, 5, 0, 0));
  p.SetValueAsFloat("x", 1234.5);
  p.SetValueAsInteger("i", -17);
  EXPECT_EQ(p.GetValues("d"), "05-03-2014");
  EXPECT_EQ(p.GetValues("m"), "05-03-2014");
  EXPECT_EQ(p.GetValues("t"), "05-03-2014 13:07:09");
  EXPECT_EQ(p.GetValues("h"), "08:05:00");
  EXPECT_EQ(p.GetValues("x"), "1234.5");
  EXPECT_EQ(p.GetValues("i"), "-17");
  EXPECT_DOUBLE_EQ(p.GetValueAsDate("d"), rtl::EncodeDate(2014, 3, 5));
  // The time is a fraction added to the date, so the sum is compared with a small tolerance after
  // its trip through text.
  EXPECT_NEAR(p.GetValueAsDateTime("t"), rtl::EncodeDate(2014, 3, 5) + rtl::EncodeTime(13, 7, 9, 0), 1e-8);
  EXPECT_NEAR(p.GetValueAsTime("h"), rtl::EncodeTime(8, 5, 0, 0), 1e-8);
  EXPECT_DOUBLE_EQ(p.GetValueAsFloat("x"), 1234.5);
  EXPECT_EQ(p.GetValueAsInteger("i"), -17);
}

TEST(ZQParamList, ConversionFailures) {
  TZQParamList p;
  // The comma is not the decimal sign of the fixed format, so the number is refused as a whole and
  // the default 0 comes back, not 1 or 1.5.
  p.SetValues("x", "1,5");
  p.SetValues("bad", "soon");
  EXPECT_DOUBLE_EQ(p.GetValueAsFloatDef("x", 0), 0);
  EXPECT_EQ(p.GetValueAsIntegerDef("bad", 9), 9);
  // Without a default the readers throw, and a missing name ends in the same conversion error as
  // unreadable text.
  EXPECT_THROW(p.GetValueAsDate("bad"), rtl::EConvertError);
  EXPECT_THROW(p.GetValueAsDate("absent"), rtl::EConvertError);
  EXPECT_THROW(p.GetValueAsTime("bad"), rtl::EConvertError);
  EXPECT_DOUBLE_EQ(p.GetValueAsDateDef("bad", 3), 3);
  EXPECT_DOUBLE_EQ(p.GetValueAsDateTimeDef("absent", 4), 4);
  EXPECT_DOUBLE_EQ(p.GetValueAsTimeDef("bad", 5), 5);
}

TEST(ZQParamList, Booleans) {
  // In the first four cases the default is the opposite of the expected result, so falling back to
  // it would fail the test.
  struct Case {
    const char* Text;
    bool Def;
    bool Expected;
  } cases[] = {{"TRUE", false, true}, {"false", true, false}, {"0", true, false}, {"1", false, true},
               {"yes", true, true},   {"", true, true},        {"no", false, false}};
  for (const auto& c : cases) {
    TZQParamList p;
    // The empty text stands for a name that is never set, which must yield the default.
    if (*c.Text) p.SetValues("b", c.Text);
    EXPECT_EQ(p.GetValueAsBoolDef("b", c.Def), c.Expected) << c.Text;
  }
  TZQParamList p;
  p.SetValueAsBool("b", false);
  EXPECT_EQ(p.GetParamStr(), "b=0");
}

TEST(ZQParamList, VariantsByType) {
  TZQParamList p;
  p.SetValueAsVariant("i", rtl::Variant(42));
  p.SetValueAsVariant("s", rtl::Variant("txt"));
  p.SetValueAsVariant("b", rtl::Variant(true));
  p.SetValueAsVariant("f", rtl::Variant(2.5));
  p.SetValueAsVariant("d", rtl::Variant::FromDate(rtl::EncodeDate(2014, 3, 5)));
  EXPECT_EQ(p.GetParamStr(), "i=42&s=txt&b=1&f=2.5&d=05-03-2014");
  // This conversion spells a boolean "True", whereas the same variant stored in the list became
  // "1" above.
  EXPECT_EQ(p.ValueAsVariantToStr(rtl::Variant(true)), "True");
  // The list hands back text, not the stored type: the integer 42 returns as a string variant.
  rtl::Variant got = p.GetValueAsVariant("i");
  EXPECT_EQ(got.VarType(), rtl::varUString);
  EXPECT_EQ(got.AsString(), "42");
  // Single-precision floats and 64-bit integers are refused, although the double 2.5 and the int
  // 42 are accepted above.
  for (const rtl::Variant& bad : {rtl::Variant(1.5f), rtl::Variant(static_cast<long long>(7))}) {
    try {
      p.SetValueAsVariant("z", bad);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the message begins with this text.
      EXPECT_EQ(std::string(e.what()).rfind("Tipo não conhecido. ", 0), 0u) << e.what();
      EXPECT_THAT(std::string(e.what()), HasSubstr(bad.AsString()));
    }
  }
}

TEST(ZQParamList, ParamStrRoundTrips) {
  // Each case is written and read back. Separators inside the data are escaped ("&" as %26, "=" as
  // %3D) so they cannot split a pair; a blank becomes "+", and other characters go out as their
  // UTF-8 bytes, ü as %C3%BC. Names follow the same rules as values.
  struct Case {
    const char* Name;
    const char* Value;
    const char* Text;
  } cases[] = {
      {"a b", "1&2", "a+b=1%262"},
      {"x", "a=b", "x=a%3Db"},
      {"name", "Grüße", "name=Gr%C3%BC%C3%9Fe"},
      {"城市", "東京", "%E5%9F%8E%E5%B8%82=%E6%9D%B1%E4%BA%AC"},
  };
  for (const auto& c : cases) {
    TZQParamList p;
    p.SetValues(c.Name, c.Value);
    EXPECT_EQ(p.GetParamStr(), c.Text);
    TZQParamList back;
    back.SetParamStr(c.Text);
    // The reads by index below need an entry to exist, hence the assertion that stops the test.
    ASSERT_EQ(back.GetCount(), 1) << c.Text;
    EXPECT_EQ(back.GetNames(0), c.Name);
    EXPECT_EQ(back.GetValueFromIndex(0), c.Value);
  }
}

TEST(ZQParamList, ParamStrReadingRules) {
  TZQParamList p;
  EXPECT_EQ(p.GetParamStr(), "");
  // A pair with an empty value leaves no entry and a repeated name overwrites the earlier one, so
  // three pairs end as the single entry a=3.
  p.SetParamStr("a=1&b=&a=3");
  EXPECT_EQ(p.GetCount(), 1);
  EXPECT_EQ(p.GetValues("a"), "3");
  p.SetParamStr("");
  EXPECT_EQ(p.GetCount(), 0);
  p.SetParamStr("q=%zz&r=100%");  // malformed escapes stay as written
  EXPECT_EQ(p.GetValues("q"), "%zz");
  EXPECT_EQ(p.GetValues("r"), "100%");
  // The published property goes through the same road.
  rtl::SetPropValue(&p, "ParamStr", rtl::Variant("k=v+w"));
  EXPECT_EQ(p.GetValues("k"), "v w");
}

// --- sorted object list -----------------------------------------------------

class TKeyed : public rtl::TObject {
 public:
  // The counter is optional and not owned; it must outlive the object, whose destructor raises it.
  explicit TKeyed(std::string k, int* freed = nullptr) : Key(std::move(k)), Freed(freed) {}
  ~TKeyed() override {
    if (Freed) ++*Freed;
  }
  std::string Key;
  int* Freed;
};

class TKeyedList : public TZQSortedObjectList {
 public:
  using TZQSortedObjectList::TZQSortedObjectList;

 protected:
  // The cast is unchecked, so only TKeyed objects may be put in this list.
  rtl::Variant KeyOf(rtl::TObject* o) override { return rtl::Variant(static_cast<TKeyed*>(o)->Key); }
};

TEST(ZQSortedObjectList, KeepsAnIndexInStep) {
  int freed = 0;
  // Passing true makes the list own its objects, so Remove deletes them.
  TKeyedList list(true);
  auto* b = new TKeyed("Beta", &freed);
  auto* a = new TKeyed("alpha", &freed);
  list.Add(b);
  list.Add(a);
  // Keys are ordered without regard to case. By byte value "B" (66) would come before "a" (97) and
  // Beta would be first.
  EXPECT_EQ(list.GetSortedItem(0), a);
  EXPECT_EQ(list.GetOrderedItem("BETA"), b);
  auto* dup = new TKeyed("ALPHA");
  EXPECT_THROW(list.Add(dup), rtl::EStringListError);
  EXPECT_EQ(list.GetCount(), 2);
  // The refused object never entered the list, so it still belongs to the test.
  delete dup;
  // Extract drops the object from list and index without freeing it; the caller must delete it.
  EXPECT_EQ(list.Extract(a), a);
  EXPECT_EQ(list.GetOrderedItem("alpha"), nullptr);
  EXPECT_EQ(freed, 0);
  delete a;
  EXPECT_EQ(freed, 1);
  // This object lives on the stack, so the owning list has to reject it before any delete.
  TKeyed stranger("nobody");
  EXPECT_THROW(list.Remove(&stranger), rtl::EListError);
  EXPECT_EQ(list.GetCount(), 1);
  // With "alpha" gone, "Beta" has moved to index 0, which is what Remove returns.
  EXPECT_EQ(list.Remove(b), 0);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(list.GetIndexList()->GetCount(), 0);
}

TEST(ZQSortedObjectList, BaseKeyOfIsAbstract) {
  TZQSortedObjectList list(false);
  rtl::TObject o;
  // The key is asked for before the object is stored, so the failure leaves the list empty.
  EXPECT_THROW(list.Add(&o), rtl::EAbstractError);
  EXPECT_EQ(list.GetCount(), 0);
}

// --- routines -----------------------------------------------------------------

TEST(ZQRoutines, Bits) {
  // 5 is binary 101: bits 2 and 0 are set, bit 1 is clear, and clearing bit 0 leaves 4.
  EXPECT_TRUE(IsBitSet(5, 2));
  EXPECT_FALSE(IsBitSet(5, 1));
  EXPECT_EQ(BitSet(5, 0, false), 4u);
  // The bit number wraps at 32, so 33 means bit 1, whose value is 2.
  EXPECT_EQ(BitSet(0, 33, true), 2u);
  EXPECT_TRUE(IsBitSet(0x80000000u, 31));
}

TEST(ZQRoutines, UTF8ToUnicodeRepairsMisreadLines) {
  rtl::TStringList lines;
  // The literal is split because "e" is a hex digit and would otherwise be read as part of the
  // \x9F escape.
  lines.Add(rtl::Win1252ToUtf8("Gr\xC3\xBC\xC3\x9F" "e"));  // UTF-8 bytes read as Windows-1252
  lines.Add("plain");
  lines.Add("Grüße");  // already right: its bytes are not UTF-8 when taken back
  ZQUTF8ToUnicode(&lines);
  EXPECT_EQ(lines.Get(0), "Grüße");
  EXPECT_EQ(lines.Get(1), "plain");
  EXPECT_EQ(lines.Get(2), "Grüße");
}

struct TWalk {
  std::vector<std::string> Seen;
  bool Descend = true;
};

// Records each entry by its path relative to the root; sub is empty at the top level. The return
// value tells the walk whether it may go down into a folder.
bool Collect(const std::string& sub, const rtl::TSearchRec& sr, void* data) {
  auto* w = static_cast<TWalk*>(data);
  w->Seen.push_back(sub.empty() ? sr.Name : sub + "/" + sr.Name);
  return w->Descend;
}

class ZQBrowseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/zqbrowseXXXXXX";
    Root = mkdtemp(tmpl);
    mkdir((Root + "/sub").c_str(), 0700);
    mkdir((Root + "/sub/deep").c_str(), 0700);
    mkdir((Root + "/.hidden").c_str(), 0700);
    std::ofstream(Root + "/a.txt") << "a";
    std::ofstream(Root + "/sub/b.txt") << "b";
    std::ofstream(Root + "/sub/deep/c.txt") << "c";
    std::ofstream(Root + "/.hidden/d.txt") << "d";
    // If links were followed, the files of sub would show up a second time under link/.
    symlink((Root + "/sub").c_str(), (Root + "/link").c_str());
  }
  void TearDown() override { std::system(("rm -rf " + Root).c_str()); }
  std::vector<std::string> Walk(bool recursive, bool descend) {
    TWalk w;
    w.Descend = descend;
    ZQBrowseFolder(Root, "*", rtl::faAnyFile, recursive, &Collect, &w);
    // Directory order is not fixed, so the names are sorted before comparing.
    std::sort(w.Seen.begin(), w.Seen.end());
    return w.Seen;
  }
  std::string Root;
};

TEST_F(ZQBrowseFolderTest, RecursiveWalkSkipsDotFoldersAndDoesNotFollowLinks) {
  EXPECT_EQ(Walk(true, true),
            (std::vector<std::string>{"a.txt", "link", "sub", "sub/b.txt", "sub/deep", "sub/deep/c.txt"}));
}

TEST_F(ZQBrowseFolderTest, NoDescentWithoutRecursionOrConsent) {
  std::vector<std::string> top{"a.txt", "link", "sub"};
  // Either refusal is enough: recursion switched off, or a callback that returns false. The folder
  // itself is still reported.
  EXPECT_EQ(Walk(false, true), top);
  EXPECT_EQ(Walk(true, false), top);
}

}  // namespace
