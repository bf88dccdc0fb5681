// The CSS style list: its three text forms and its two merges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/framework/common/IWZQJQStyle.h"
#include "core/json/IWZQJSSuperObject.h"

using ::testing::HasSubstr;

using namespace zq;

namespace {

std::vector<std::string> Entries(const TIWZQStyle& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.GetCount(); ++i) out.push_back(s.GetStrings(i));
  return out;
}

TEST(StyleTest, IWStyleParsesDeclarationsKeepingBlanksInsideNameAndValue) {
  TIWZQStyle s;
  s.SetIWStyle("color:red; width : 10px");
  // Blanks around a whole declaration are dropped, but those next to the colon stay, so the second
  // name is "width " with its blank.
  EXPECT_EQ(Entries(s), (std::vector<std::string>{"color:red", "width : 10px"}));
  EXPECT_EQ(s.GetNames(1), "width ");
  EXPECT_EQ(s.GetValueFromIndex(1), " 10px");
  EXPECT_EQ(s.GetIWStyle(), "color:red;width : 10px;");
}

TEST(StyleTest, IWStyleAddsReplacesAndRemoves) {
  TIWZQStyle s;
  s.SetIWStyle("color:red;width:10px");
  s.SetIWStyle("top:1px;color:blue;;");
  // A known name keeps its place and takes the new value, a new name goes to the end, and the
  // empty pieces between semicolons are ignored.
  EXPECT_EQ(s.GetIWStyle(), "color:blue;width:10px;top:1px;");
  // An empty value removes the entry.
  s.SetIWStyle("color:");
  EXPECT_EQ(s.GetIWStyle(), "width:10px;top:1px;");
  s.SetIWStyle("nonsense");  // no colon: declares nothing
  EXPECT_EQ(s.GetIWStyle(), "width:10px;top:1px;");
  TIWZQStyle empty;
  EXPECT_EQ(empty.GetIWStyle(), "");
}

TEST(StyleTest, RawStyleKeepsTheWholeTextAsOneEntry) {
  TIWZQStyle s;
  s.SetRawStyle("a:b;c:d");
  EXPECT_EQ(s.GetCount(), 1);
  EXPECT_EQ(s.GetRawStyle(), "a:b;c:d;");
  // The entry contains the separator itself, so this form quotes it to keep it one piece.
  EXPECT_EQ(s.GetIWStyle(), "\"a:b;c:d\";");
  // A closing semicolon is added only when missing, so none is doubled here.
  s.SetRawStyle("a:b;");
  EXPECT_EQ(s.GetRawStyle(), "a:b;");
  s.SetRawStyle("");
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.GetRawStyle(), "");
  s.SetIWStyle("color:red");
  EXPECT_EQ(s.GetRawStyle(), "color:red;");
}

TEST(StyleTest, JSonStyleIsAnObjectOrNothing) {
  TIWZQStyle s;
  EXPECT_EQ(s.GetJSonStyle(), "");
  s.SetIWStyle("color:red;font-family:\"A\"");
  // The text is parsed back so that the escaping of the quotes in the font name is checked by its
  // meaning.
  ISuperObject o = SO(s.GetJSonStyle());
  ASSERT_TRUE(o);
  ASSERT_TRUE(o->AsObject());
  EXPECT_EQ(o->AsObject()->GetS("color"), "red");
  EXPECT_EQ(o->AsObject()->GetS("font-family"), "\"A\"");
  EXPECT_THAT(s.GetJSonStyle(), HasSubstr("\"color\":\"red\""));
}

TEST(StyleTest, MergeWithTextLeavesTheListAlone) {
  TIWZQStyle s;
  s.SetIWStyle("color:red");
  // The flag decides who wins on a shared name: false keeps the list's red, true takes the
  // incoming blue. Names found only in the text are added either way, and the result has no
  // closing semicolon.
  EXPECT_EQ(s.Merge("color:blue;top:1px", false), "color:red;top:1px");
  EXPECT_EQ(s.Merge("color:blue;top:1px", true), "color:blue;top:1px");
  EXPECT_EQ(s.GetIWStyle(), "color:red;");
  TIWZQStyle empty;
  EXPECT_EQ(empty.Merge("top:1px", false), "top:1px");
}

TEST(StyleTest, MergeWithAListDecidesPerEntry) {
  TIWZQStyle s, other;
  s.SetIWStyle("color:red");
  other.SetIWStyle("color:blue;top:1px");
  // Unlike the text form, this overload changes the list it is called on.
  s.Merge(&other, false);
  EXPECT_EQ(s.GetIWStyle(), "color:red;top:1px;");
  s.Merge(&other, true);
  EXPECT_EQ(s.GetIWStyle(), "color:blue;top:1px;");
}

TEST(StyleTest, AssignCopiesTheEntries) {
  TIWZQStyle s, other;
  s.SetIWStyle("color:red;top:1px");
  other.SetIWStyle("left:2px");
  // Assign replaces the former content, so left:2px is gone afterwards.
  other.Assign(&s);
  EXPECT_EQ(other.GetIWStyle(), "color:red;top:1px;");
  EXPECT_EQ(other.GetNameValueSeparator(), ':');
}

}  // namespace
