/*
 * Checks string lists through their public calls: splitting and joining delimited text, line text,
 * name and value pairs, sorted lookup, letter case, object ownership, change events and encoded
 * files. The tests share no state. Options such as the strict flag are set before the text,
 * because setting the text is what splits it. Table-driven tests walk an array of rows, and some
 * read the written text back to show that both directions agree.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/classes/DelimitedText.h"
#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

// Copies the items to a vector so that one comparison covers count, order and content.
std::vector<std::string> Items(const TStrings& s) { return s.ToStringArray(); }

TEST(StringList, DelimitedTextReading) {
  struct Case {
    const char* Text;
    char Delimiter;
    bool Strict;
    std::vector<std::string> Expected;
  } cases[] = {
      {"", ',', false, {}},
      {"a", ',', false, {"a"}},
      {"a,b,c", ',', false, {"a", "b", "c"}},
      {"a,", ',', false, {"a", ""}},                       // trailing delimiter: empty last item
      {"a,,b", ',', false, {"a", "", "b"}},
      {"a b,c", ',', false, {"a", "b", "c"}},              // blanks split when not strict
      {"a b,c", ',', true, {"a b", "c"}},
      {"  a , b ", ',', false, {"a", "b"}},
      {" a , b ", ',', true, {" a ", " b "}},
      {"\"a,b\",c", ',', false, {"a,b", "c"}},
      {"\"say \"\"hi\"\"\",x", ',', false, {"say \"hi\"", "x"}},
      {"\"\"", ',', false, {""}},
      {"\"a b\" c", ',', false, {"a b", "c"}},
      {"\"unterminated", ',', false, {"unterminated"}},
      {"a;b c;d", ';', true, {"a", "b c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TStringList s;
    s.SetDelimiter(c.Delimiter);
    s.SetStrictDelimiter(c.Strict);
    s.SetDelimitedText(c.Text);
    EXPECT_EQ(Items(s), c.Expected);
  }
}

// A list that refuses to grow past a few items: a reading that stops moving
// adds empty items without end, and ends here instead.
class TShortList : public TStringList {
 public:
  // The check runs before the base call, so sixteen items fit and the seventeenth throws. It
  // guards a reading only as far as that reading adds its items through this virtual method.
  int Add(const std::string& s) override {
    if (GetCount() >= 16) throw std::length_error("the reading added more than 16 items");
    return TStringList::Add(s);
  }
};

// Every control byte, before, inside and after an item, in both modes: a
// NUL ends the text; the other bytes up to the blank separate unless the
// delimiter is strict; DEL is an ordinary character.
TEST(StringList, DelimitedTextReadsEveryControlByte) {
  std::vector<char> controls;
  for (int c = 0; c <= 0x20; ++c) controls.push_back(static_cast<char>(c));
  controls.push_back('\x7F');
  for (char c : controls) {
    for (bool strict : {false, true}) {
      SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(c))
                                      << (strict ? " strict" : ""));
      // Built by count, not from a C string, so that a NUL byte is kept as a character of the
      // text.
      const std::string x(1, c);
      // NUL is excluded from the blanks because it ends the text in both modes. For a tab,
      // "a\tb,c" should give a, b and c when not strict, but "a\tb" and c when strict.
      const bool nul = c == '\0', blank = !strict && !nul && static_cast<unsigned char>(c) <= ' ';
      // The rows put the byte alone, inside an item, on both sides of a comma and inside quotes.
      // Quotes protect every byte here except NUL, which still ends the item at "a". Blanks around
      // a lone comma give one empty item, not two.
      const struct {
        std::string Text;
        std::vector<std::string> Expected;
      } cases[] = {
          {x, nul ? std::vector<std::string>{} : blank ? std::vector<std::string>{} : std::vector<std::string>{x}},
          {"a" + x + "b,c", nul     ? std::vector<std::string>{"a"}
                            : blank ? std::vector<std::string>{"a", "b", "c"}
                                    : std::vector<std::string>{"a" + x + "b", "c"}},
          {x + "," + x, nul     ? std::vector<std::string>{}
                        : blank ? std::vector<std::string>{""}
                                : std::vector<std::string>{x, x}},
          {"\"a" + x + "b\",c", nul ? std::vector<std::string>{"a"} : std::vector<std::string>{"a" + x + "b", "c"}},
      };
      for (const auto& k : cases) {
        TShortList s;
        s.SetStrictDelimiter(strict);
        // A throw here means the reading ran away, so the test stops at once.
        ASSERT_NO_THROW(s.SetDelimitedText(k.Text));
        EXPECT_EQ(Items(s), k.Expected);
        TShortList comma;
        ASSERT_NO_THROW(comma.SetCommaText(k.Text));
        // Comma text splits at blanks whatever the strict flag says, so its result matches the
        // table only in the non-strict pass. The strict pass still checks that it does not throw.
        if (!strict) {
          EXPECT_EQ(Items(comma), k.Expected);
        }
      }
    }
  }
}

TEST(StringList, DelimitedItemsStopAtTheirBound) {
  TStringList s;
  s.Add("kept");
  // The last argument caps the number of items. For "a," a cap of 1 hides the empty item after the
  // comma and a cap of 2 shows it.
  EXPECT_EQ(DelimitedItems(s, "a,b,c", 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DelimitedItems(s, "a,", 1), (std::vector<std::string>{"a"}));
  EXPECT_EQ(DelimitedItems(s, "a,", 2), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(DelimitedItems(s, "a b,c"), (std::vector<std::string>{"a", "b", "c"}));
  // The explicit length of 4 carries the text past its NUL, yet reading stops there and "b" is not
  // reached.
  EXPECT_EQ(DelimitedItems(s, std::string("a\0,b", 4)), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Items(s), (std::vector<std::string>{"kept"}));  // the list itself is not touched
}

TEST(StringList, DelimitedTextWriting) {
  // A blank forces quotes only when the list is not strict, while the delimiter or a quote forces
  // them in strict mode too, with inner quotes doubled. A single empty item is written as a pair
  // of quotes, which keeps it distinct from an empty list.
  struct Case {
    std::vector<std::string> Items;
    bool Strict;
    const char* Expected;
  } cases[] = {
      {{}, false, ""},
      {{""}, false, "\"\""},
      {{"a", "b"}, false, "a,b"},
      {{"a b", "c"}, false, "\"a b\",c"},
      {{"a b", "c"}, true, "a b,c"},
      {{"a,b"}, true, "\"a,b\""},
      {{"say \"hi\""}, true, "\"say \"\"hi\"\"\""},
      {{"", "x"}, false, ",x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expected);
    TStringList s;
    s.SetStrictDelimiter(c.Strict);
    s.AddStrings(c.Items);
    EXPECT_EQ(s.GetDelimitedText(), c.Expected);
    // And back again.
    TStringList t;
    // The reader needs the writer's strict flag: "a b,c" written strictly would otherwise come
    // back as three items.
    t.SetStrictDelimiter(c.Strict);
    t.SetDelimitedText(s.GetDelimitedText());
    EXPECT_EQ(Items(t), c.Items);
  }
}

TEST(StringList, CommaTextIgnoresTheListsDelimiterSettings) {
  TStringList s;
  s.SetDelimiter(';');
  s.SetStrictDelimiter(true);
  // The blank and the comma split here although the list is set to a strict semicolon, and those
  // settings must survive the call.
  s.SetCommaText("a b,\"c,d\"");
  EXPECT_EQ(Items(s), (std::vector<std::string>{"a", "b", "c,d"}));
  EXPECT_EQ(s.GetCommaText(), "a,b,\"c,d\"");
  EXPECT_EQ(s.GetDelimiter(), ';');
  EXPECT_TRUE(s.GetStrictDelimiter());
}

TEST(StringList, TextAndLineBreak) {
  TStringList s;
  s.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(Items(s), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  // A final line break closes its line without opening another, so two breaks after "x" give two
  // items, not three.
  s.SetText("x\r\n\r\n");
  EXPECT_EQ(Items(s), (std::vector<std::string>{"x", ""}));
  s.SetText("");
  EXPECT_EQ(s.GetCount(), 0);
  s.AddStrings({"a", "b"});
  s.SetLineBreak(" ");
  EXPECT_EQ(s.GetText(), "a b ");
  s.SetText("p q");
  EXPECT_EQ(Items(s), (std::vector<std::string>{"p", "q"}));
}

TEST(StringList, NamesAndValues) {
  TStringList s;
  s.SetText("a=1\r\nB=2\r\nnovalue\r\na=3\r\n");
  EXPECT_EQ(s.GetValues("a"), "1");  // first occurrence wins
  EXPECT_EQ(s.GetValues("b"), "2");  // case-insensitive
  EXPECT_EQ(s.GetValues("zz"), "");
  EXPECT_EQ(s.GetNames(1), "B");
  EXPECT_EQ(s.GetNames(2), "");
  EXPECT_EQ(s.GetValueFromIndex(2), "");
  EXPECT_EQ(s.IndexOfName("A"), 0);
  s.SetValues("b", "20");
  // The whole line is rewritten with the name as passed in, so "B=2" becomes "b=20".
  EXPECT_EQ(s.GetStrings(1), "b=20");
  s.SetValues("c", "5");
  EXPECT_EQ(s.GetStrings(4), "c=5");
  s.SetValues("a", "");  // empty value deletes the first "a"
  EXPECT_EQ(Items(s), (std::vector<std::string>{"b=20", "novalue", "a=3", "c=5"}));
  s.SetValues("missing", "");
  EXPECT_EQ(s.GetCount(), 4);
  s.SetNameValueSeparator(':');
  s.SetText("color:red\r\nx=1");
  EXPECT_EQ(s.GetValues("COLOR"), "red");
  EXPECT_EQ(s.IndexOfName("x"), -1);
}

TEST(StringList, SortedListsFindAndDuplicates) {
  TStringList s;
  s.SetSorted(true);
  s.AddStrings({"pear", "Apple", "banana"});
  EXPECT_EQ(Items(s), (std::vector<std::string>{"Apple", "banana", "pear"}));
  int index = -1;
  EXPECT_TRUE(s.Find("BANANA", index));
  EXPECT_EQ(index, 1);
  // A failed search still sets the index, to the place where the item would be inserted: "cherry"
  // belongs between "banana" at 1 and "pear" at 2.
  EXPECT_FALSE(s.Find("cherry", index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(s.Add("apple"), 0);  // dupIgnore: the existing index
  EXPECT_EQ(s.GetCount(), 3);
  s.SetDuplicates(dupError);
  try {
    s.Add("PEAR");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  s.SetDuplicates(dupAccept);
  s.Add("Pear");
  EXPECT_EQ(s.GetCount(), 4);
  // A sorted list chooses positions itself, so inserting or replacing at a given index is refused.
  EXPECT_THROW(s.Insert(0, "x"), EStringListError);
  EXPECT_THROW(s.SetStrings(0, "x"), EStringListError);
  s.SetCaseSensitive(true);
  EXPECT_EQ(s.IndexOf("apple"), -1);
  EXPECT_EQ(s.IndexOf("Apple"), 0);
}

TEST(StringList, CaseFoldCoversAccentedAndCyrillicLetters) {
  TStringList s;
  s.AddStrings({"ÉCOLE", "ПРИВЕТ", "Straße"});
  EXPECT_EQ(s.IndexOf("école"), 0);
  EXPECT_EQ(s.IndexOf("привет"), 1);
  EXPECT_EQ(s.IndexOf("STRASSE"), -1);  // one-to-one fold only
  EXPECT_EQ(s.IndexOf("straße"), 2);
  EXPECT_THROW(s.GetStrings(3), EStringListError);
}

TEST(StringList, ObjectsOwnershipAndChangeEvents) {
  int changes = 0;
  // Receiver for the change event. It is declared outside the inner block, so it outlives the list
  // that calls it.
  struct Counter {
    int* N;
    void Hit(TObject*) { ++*N; }
  } counter{&changes};
  {
    TStringList s(true);
    s.SetOnChange(TNotifyEvent(&counter, &Counter::Hit));
    s.AddObject("a", new TTestOptions);
    s.AddObject("b", new TTestOptions);
    EXPECT_EQ(changes, 2);
    // Changes inside the update block are held back and reported as one event at its end: two
    // changes take the count from 2 to 3.
    s.BeginUpdate();
    s.Add("c");
    s.Delete(0);  // frees its object
    EXPECT_EQ(changes, 2);
    s.EndUpdate();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(s.IndexOfObject(s.GetObjects(0)), 0);
  }  // frees the rest (the sanitizer checks)
  TStringList a, b;
  a.SetSorted(true);
  a.SetCaseSensitive(true);
  a.AddStrings({"z", "y"});
  b.Assign(&a);
  EXPECT_TRUE(b.GetSorted());
  EXPECT_TRUE(b.GetCaseSensitive());
  EXPECT_TRUE(b.Equals(&a));
}

TEST(StringList, FilesHonourTheByteOrderMarkAndUseCrLf) {
  std::string path = ::testing::TempDir() + "classes_strings.txt";
  // The rows hold the same two lines in different encodings. The UTF-16 rows pass their length of
  // 16 because they contain NUL bytes, and a literal is split after a mark so that the hex escape
  // does not swallow the letters "caf".
  struct Case {
    std::string Bytes;
    TTextEncoding Encoding;
  } cases[] = {
      {"\xEF\xBB\xBF" "caf\xC3\xA9\r\nx", TTextEncoding::UTF8},
      {std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\r\0\n\0x\0", 16), TTextEncoding::Unicode},
      {std::string("\xFE\xFF\0c\0a\0f\0\xE9\0\r\0\n\0x", 16), TTextEncoding::BigEndianUnicode},
      {"caf\xC3\xA9\nx", TTextEncoding::Default},
  };
  for (const Case& c : cases) {
    {
      // The inner scope closes the stream, so the bytes are written out before the list opens the
      // file.
      std::ofstream out(path, std::ios::binary);
      out << c.Bytes;
    }
    TStringList s;
    s.LoadFromFile(path);
    EXPECT_EQ(Items(s), (std::vector<std::string>{"café", "x"}));
    EXPECT_EQ(s.GetEncoding(), c.Encoding);
  }
  TStringList s;
  s.AddStrings({"a", "é"});
  s.SaveToFile(path);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "a\r\n\xC3\xA9\r\n");
  s.SaveToFile(path, TTextEncoding::UTF8);
  TStringList t;
  t.LoadFromFile(path);
  EXPECT_EQ(Items(t), Items(s));
  std::remove(path.c_str());
  EXPECT_THROW(t.LoadFromFile(path), EFOpenError);
  EXPECT_EQ(t.GetCount(), 2);  // a failed load keeps what was there
}

}  // namespace
}  // namespace testcls
