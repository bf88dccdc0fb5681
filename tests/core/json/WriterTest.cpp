// The writer: layouts, escaping, number texts, sinks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectStrict.h"

namespace zq {
namespace {

// Checks the exact text that TSuperObject values are written as, mostly by comparing AsJSon with
// literals. Values come from the parser (Func, SO) or are built by hand; Str skips the parser, so
// raw bytes reach the writer unchanged. The AsJSon flags are, in order, indent, escape and quoted
// names. Later tests take AsJSon as the reference and hold CalcSize, the stream sinks, the file
// round trip and the string sink against it.
ISuperObject Func(const char* src) { return ISuperObject(new TSuperObject(src, true)); }
ISuperObject Str(std::string_view s) { return ISuperObject(new TSuperObject(s)); }

// The literals that use this object expect f before a although a is put first, so they depend on
// the container's own member order, not on the order of insertion.
ISuperObject FunctionObject() {
  ISuperObject o(new TSuperObject(stObject));
  o->PutI("a", 1);
  o->PutO("f", Func("function(){return 1;}"));
  return o;
}

TEST(JsonWriter, BareNamesAndRawFunctions) {
  EXPECT_EQ("{f:function(){return 1;},a:1}", FunctionObject()->AsJSon(false, false, false));
  // Quoting the names leaves the function's source as it is: it is never written as a string, so
  // this text is script rather than standard JSON.
  EXPECT_EQ(R"({"f":function(){return 1;},"a":1})", FunctionObject()->AsJSon(false, true, true));
}

TEST(JsonWriter, Indented) {
  EXPECT_EQ("{\r\n f: function(){return 1;},\r\n a: 1\r\n}", FunctionObject()->AsJSon(true, false, false));
  ISuperObject o(new TSuperObject(stObject));
  o->PutO("arr", SO("[1,2]"));
  // An array breaks the line once, after its bracket, and indents by one blank per level (two
  // here). The second element follows its comma directly, unlike object members, which each get a
  // line.
  EXPECT_EQ("{\r\n arr: [\r\n  1,2]\r\n}", o->AsJSon(true, false, false));
  ISuperObject nested = SO("{o:{x:1}}");
  EXPECT_EQ("{\r\n \"o\": {\r\n  \"x\": 1\r\n }\r\n}", nested->AsJSon(true));
}

TEST(JsonWriter, EmptyContainersAndMethods) {
  for (bool indent : {false, true}) {
    EXPECT_EQ("{}", SO("{}")->AsJSon(indent));
    EXPECT_EQ("[]", SO("[]")->AsJSon(indent));
  }
  ISuperObject o(new TSuperObject(stObject));
  o->PutM("m", [](const ISuperObject&, const ISuperObject&, ISuperObject&) {});
  EXPECT_EQ("{}", o->AsJSon());
  // A method member is left out of the text, but the object still counts as non-empty when
  // indented: the line break before the closing brace stays, unlike for the parsed empty object
  // above.
  EXPECT_EQ("{\r\n}", o->AsJSon(true));
  ISuperObject a(new TSuperObject(stArray));
  a->AsArray()->PutM(0, nullptr);
  a->AsArray()->PutI(1, 5);
  // The method at index 0 leaves no gap and no leading comma; written on its own, as below, it
  // gives an empty text.
  EXPECT_EQ("[5]", a->AsJSon());
  EXPECT_EQ("", a->AsArray()->GetO(0)->AsJSon());
}

TEST(JsonWriter, Escaping) {
  struct Case {
    // A std::string rather than a char pointer, so that the case with an embedded NUL can carry
    // its length of 3.
    std::string text;
    const char* full;
    const char* minimal;
  };
  const Case cases[] = {
      {"a\"b/c\\d", R"("a\"b\/c\\d")", R"("a\"b\/c\\d")"},
      {"\xC3\xA9", R"("\u00e9")", "\"\xC3\xA9\""},
      {"\xE2\x82\xAC", R"("\u20ac")", "\"\xE2\x82\xAC\""},
      {"\x0B", R"("\u000b")", "\"\x0B\""},
      {"\x7F", "\"\x7F\"", "\"\x7F\""},
      {std::string("a\0b", 3), R"("a\u0000b")", R"("a\u0000b")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")", "\"\b\t\n\f\r\""},
      // A supplementary character is written as its two surrogates.
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
      // A lone surrogate (kept in its three-byte form) comes back as itself.
      {"\xED\xA0\x80", R"("\ud800")", "\"\xED\xA0\x80\""},
      // A byte that is not UTF-8 reads as the Latin-1 character.
      {"\xE9", R"("\u00e9")", "\"\xE9\""},
      {"</script>", R"("<\/script>")", R"("<\/script>")"},
      {"<!--<script>", R"("\u003c!--<script>")", R"("\u003c!--<script>")"},
      {"a<b <!", R"("a<b <!")", R"("a<b <!")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.full, Str(c.text)->AsJSon(false, true)) << c.text;
    EXPECT_EQ(c.minimal, Str(c.text)->AsJSon(false, false)) << c.text;
  }
}

TEST(JsonWriter, NamesAreEscapedLikeStrings) {
  ISuperObject o(new TSuperObject(stObject));
  o->PutI("a/\xC3\xA9", 1);
  EXPECT_EQ(R"({"a\/\u00e9":1})", o->AsJSon(false, true, true));
  // Dropping the quotes does not drop the escaping: the slash still gets its backslash, while the
  // two UTF-8 bytes stay because the escape flag is off.
  EXPECT_EQ("{a\\/\xC3\xA9:1}", o->AsJSon(false, false, false));
}

TEST(JsonWriter, DoubleText) {
  struct Case {
    double d;
    const char* text;
  };
  // Numbers are rounded to 15 significant digits and keep a point even when whole. The exponent
  // form, with at least three exponent digits, starts at 1e15 and below 0.1: 0.1 stays, 0.05
  // becomes 5.e-002. Rounding comes first, so 9999999999999999 turns into 1.e+016. NaN and
  // infinity have no JSON number and become null.
  const Case cases[] = {
      {100, "100."},
      {1, "1."},
      {0, "0."},
      {0.5, "0.5"},
      {0.05, "5.e-002"},
      {1e15, "1.e+015"},
      {123456789012345.0, "123456789012345."},
      {1.0 / 3, "0.333333333333333"},
      {0.1, "0.1"},
      {3, "3."},
      {2.5e-7, "2.5e-007"},
      {1.5e20, "1.5e+020"},
      {-12.75, "-12.75"},
      {99999999999999.9, "99999999999999.9"},
      {999999999999999.4, "999999999999999."},
      {9999999999999999.0, "1.e+016"},
      {0.123456789012345678, "0.123456789012346"},
      {1e-300, "1.e-300"},
      {1.7976931348623157e308, "1.79769313486232e+308"},
      {std::nan(""), "null"},
      {HUGE_VAL, "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, ISuperObject(new TSuperObject(c.d))->AsJSon()) << c.d;
  }
}

TEST(JsonWriter, CurrencyAndIntegerText) {
  struct Case {
    // The amount in ten-thousandths: 12345 is written 1.2345 and 20000 is written "2.". Zero is
    // the exception that has no point.
    Int64 scaled;
    const char* text;
  };
  const Case cases[] = {
      {15000, "1.5"},      {20000, "2."},     {5, "0.0005"},    {-122500, "-12.25"}, {0, "0"},
      {30000, "3."},       {-5, "-0.0005"},   {12345, "1.2345"},
      {std::numeric_limits<Int64>::min(), "-922337203685477.5808"},
      {std::numeric_limits<Int64>::max(), "922337203685477.5807"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, TSuperObject::CreateCurrency(Currency::FromScaled(c.scaled))->AsJSon()) << c.scaled;
  }
  EXPECT_EQ("3", ISuperObject(new TSuperObject(3))->AsJSon());
  // The smallest Int64 has no positive counterpart, so a writer that negates first and then prints
  // digits would overflow here.
  EXPECT_EQ("-9223372036854775808", ISuperObject(new TSuperObject(std::numeric_limits<Int64>::min()))->AsJSon());
}

TEST(JsonWriter, StrictTextWritesJsonNumbers) {
  // The script form keeps its point and 15 digits ("2.", "5.e-002"); the
  // text for JSON clients writes JSON numbers that read back exactly.
  struct Case {
    double d;
    const char* script;
    const char* strict;
  };
  // The strict text uses the shortest digits that still read back to the same double: 5e-324 needs
  // one digit where the script form prints fifteen, and 1/3 needs sixteen, one more than the
  // script form gives.
  const Case cases[] = {
      {100, "100.", "100"},
      {0, "0.", "0"},
      {-2, "-2.", "-2"},
      {0.5, "0.5", "0.5"},
      {0.05, "5.e-002", "0.05"},
      {-0.05, "-5.e-002", "-0.05"},
      {1e15, "1.e+015", "1e+15"},
      {2.5e-7, "2.5e-007", "2.5e-07"},
      {1e-300, "1.e-300", "1e-300"},
      {5e-324, "4.94065645841247e-324", "5e-324"},
      {1.7976931348623157e308, "1.79769313486232e+308", "1.7976931348623157e+308"},
      {-12.75, "-12.75", "-12.75"},
      {1.0 / 3, "0.333333333333333", "0.3333333333333333"},
      {std::nan(""), "null", "null"},
  };
  for (const auto& c : cases) {
    ISuperObject v(new TSuperObject(c.d));
    EXPECT_EQ(c.script, v->AsJSon()) << c.d;
    EXPECT_EQ(c.strict, AsStrictJSon(v)) << c.d;
  }
  // An empty reference is accepted and written as null.
  EXPECT_EQ("null", AsStrictJSon(ISuperObject()));
  EXPECT_EQ("2", AsStrictJSon(TSuperObject::CreateCurrency(Currency::FromScaled(20000))));
  EXPECT_EQ("1.5", AsStrictJSon(TSuperObject::CreateCurrency(Currency::FromScaled(15000))));
  EXPECT_EQ("0", AsStrictJSon(TSuperObject::CreateCurrency(Currency::FromScaled(0))));
  // Names quoted, strings escaped as by AsJSon.
  ISuperObject o = SO("{a:[1,2.0,'x/\xC3\xA9'],b:{c:null,d:5e-2}}");
  EXPECT_EQ(R"({"b":{"d":0.05,"c":null},"a":[1,2,"x\/\u00e9"]})", AsStrictJSon(o));
  // The second argument turns off the escaping of non-ASCII text; the slash keeps its backslash.
  EXPECT_EQ("{\"b\":{\"d\":0.05,\"c\":null},\"a\":[1,2,\"x\\/\xC3\xA9\"]}", AsStrictJSon(o, false));
}

TEST(JsonWriter, CalcSizeMatchesAsJSon) {
  ISuperObject o = SO("{a:[1,2.5,'x\xC3\xA9'],b:{c:null,d:true},e:1.123456}");
  for (int sw = 0; sw < 8; ++sw) {
    // The three low bits of sw give all eight flag combinations; sw = 5, for example, is indented
    // with quoted names but unescaped.
    bool indent = sw & 1, escape = sw & 2, nq = sw & 4;
    EXPECT_EQ(static_cast<Int64>(o->AsJSon(indent, escape, nq).size()), o->CalcSize(indent, escape, nq));
  }
}

TEST(JsonWriter, StreamSinks) {
  ISuperObject o = SO("{s:'\xE2\x82\xAC'}");
  std::ostringstream ansi;
  // With escaping on, the text is pure ASCII and goes out as one byte per character, 14 in all.
  EXPECT_EQ(14, o->SaveTo(ansi, false, true));
  EXPECT_EQ(R"({"s":"\u20ac"})", ansi.str());
  std::ostringstream wide;
  std::string text = o->AsJSon(false, false);  // {"s":"€"}: 9 UTF-16 units
  // With escaping off, the stream gets UTF-16 with the low byte first, so the returned count is 9
  // units times 2 bytes.
  EXPECT_EQ(18, o->SaveTo(wide, false, false));
  std::string bytes = wide.str();
  ASSERT_EQ(18u, bytes.size());
  EXPECT_EQ('{', bytes[0]);
  EXPECT_EQ(0, bytes[1]);
  // The euro sign is unit 6, hence bytes 12 and 13: U+20AC gives AC, then 20.
  EXPECT_EQ('\xAC', bytes[12]);
  EXPECT_EQ('\x20', bytes[13]);
}

TEST(JsonWriter, LargeTextThroughSinkEqualsAsJSon) {
  ISuperObject a(new TSuperObject(stArray));
  // Gives about 480,000 characters, enough to reveal a piece lost or repeated between writes to
  // the stream.
  for (int i = 0; i < 20000; ++i) a->AsArray()->Add(SO("{name:'row',v:12.5}"));
  std::ostringstream s;
  a->SaveTo(s, false, true);
  EXPECT_EQ(a->AsJSon(), s.str());
  EXPECT_EQ(static_cast<Int64>(s.str().size()), a->CalcSize());
}

TEST(JsonWriter, SaveToFileAndParseFile) {
  std::string path = ::testing::TempDir() + "/json_writer_test.json";
  ISuperObject o = SO("{a:[1,2],b:'\xC3\xA9'}");
  EXPECT_GT(o->SaveTo(path, false, true), 0);
  ISuperObject back = TSuperObject::ParseFile(path, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(o->AsJSon(), back->AsJSon());
  std::remove(path.c_str());
  EXPECT_THROW(o->SaveTo(std::string("/nonexistent-dir/x.json")), rtl::EFCreateError);
}

TEST(JsonWriter, StringSinkWriteAndTrim) {
  TSuperWriterString w;
  SO("[1]")->Write(w, false, true, 0, true);
  w.Append(" \r\n");
  EXPECT_EQ("[1] \r\n", w.GetString());
  w.TrimRight();
  EXPECT_EQ("[1]", w.GetString());
  // An explicit length of 0 appends nothing, whatever the pointer holds.
  EXPECT_EQ(0, w.Append("x", 0));
  w.Reset();
  EXPECT_EQ(0, w.Position());
}

}  // namespace
}  // namespace zq
