// The parser: the dialect, numbers, escapes, errors, chunks and paths.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {
namespace {

std::string Compact(const ISuperObject& v) { return v ? v->AsJSon(false, true, true) : "<none>"; }

// By default the loose dialect is accepted and text after the value is ignored; partial = false
// makes such text an error.
ISuperObject Parse(std::string_view s, bool strict = false, bool partial = true) {
  return TSuperObject::ParseString(s, strict, partial);
}

TSuperTokenizerError ErrorOf(std::string_view s, bool strict = false) {
  TSuperTokenizer tok;
  // Length -1 makes the parser read up to the zero byte, and a string_view need not end with one,
  // so the text is copied first.
  std::string z(s);
  TSuperObject::ParseEx(tok, z.c_str(), -1, strict);
  return tok.err;
}

TEST(JsonParser, Dialect) {
  struct Case {
    const char* text;
    const char* expected;  // compact quoted form, "<none>" when it does not parse
  };
  // A trailing comma adds nothing, but an empty slot between two commas becomes an empty string.
  // Bare words keep inner spaces; a bare name also keeps the space before its colon ("a b "),
  // while a bare array value loses trailing spaces but not a trailing tab. An unknown escape such
  // as \q gives the character itself.
  const Case cases[] = {
      {R"({a:1,'b':"x",  "c":[1,2,],})", R"({"c":[1,2],"b":"x","a":1})"},
      {"{ a b : 1}", R"({"a b ":1})"},
      {"[1,,2]", R"([1,"",2])"},
      {"hello world", R"("hello world")"},
      {"{a: hello world}", R"({"a":"hello world"})"},
      {"True", R"("True")"},
      {"nullable", R"("nullable")"},
      {"trueish", R"("trueish")"},
      {"null", "null"},
      {"false", "false"},
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"[1,", "<none>"},
      {R"("\u20ac\x41\q")", R"("\u20acAq")"},
      {R"("\ud83d\ude00")", R"("\ud83d\ude00")"},
      {"/* c */ [1 /* x **/, 2] // tail\n", "[1,2]"},
      {"{/**/a:/*x*/1}", R"({"a":1})"},
      {"{\"a\":1} x", R"({"a":1})"},
      {"'unterminated", "<none>"},
      {"[1 2]", "<none>"},
      {"{a 1}", "<none>"},
      {"{a:1 b:2}", "<none>"},
      {"{,}", "<none>"},
      {"\"\\u12g4\"", "<none>"},
      {"/x", "<none>"},
      {"[a, b ,c]", R"(["a","b","c"])"},
      {"[a\t,b]", "[\"a\\t\",\"b\"]"},
      {"{a:[x]}", R"({"a":["x"]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Compact(Parse(c.text))) << c.text;
}

TEST(JsonParser, StrictRefusesBareWordsAndNames) {
  EXPECT_FALSE(Parse("{a:1}", true));
  EXPECT_FALSE(Parse("[1,,2]", true));
  EXPECT_FALSE(Parse("abc", true));
  EXPECT_EQ(R"({"a":[1,"x"]})", Compact(Parse(R"({"a":[1,"x"]})", true)));
  EXPECT_EQ(teParseObjectKeyName, ErrorOf("{a:1}", true));
  // An empty slot is reported with the code for a bad string, not with an array error.
  EXPECT_EQ(teParseString, ErrorOf("[1,,2]", true));
}

TEST(JsonParser, Numbers) {
  struct Case {
    const char* text;
    TSuperType type;
    const char* written;
  };
  // Up to four digits after the point give a currency, and a fifth makes the number a double.
  // Currency is held in ten-thousandths in 64 bits, so 999999999999999.5 would need
  // 9999999999999995000, beyond the limit of 9223372036854775807, and becomes a double. 1e999 is
  // still a double, but has no JSON form and is written as null.
  const Case cases[] = {
      {"1.5", stCurrency, "1.5"},
      {"0.1234", stCurrency, "0.1234"},
      {"-0.5", stCurrency, "-0.5"},
      {"100.", stCurrency, "100."},
      {"1.12345", stDouble, "1.12345"},
      {"1e3", stDouble, "1000."},
      {"12", stInt, "12"},
      {"-7", stInt, "-7"},
      {"-9223372036854775808", stInt, "-9223372036854775808"},
      // Tokens that overflow 64 bits become doubles.
      {"99999999999999999999", stDouble, "1.e+020"},
      {"999999999999999.5", stDouble, "1.e+015"},
      {"9999999999999999999.5", stDouble, "1.e+019"},
      // Malformed tokens take the value of their leading number.
      {"-", stInt, "0"},
      {"1-2", stInt, "1"},
      {"1e", stDouble, "1."},
      {"--1", stInt, "0"},
      {"1.2.3", stCurrency, "12.3"},
      {"1e999", stDouble, "null"},
  };
  for (const auto& c : cases) {
    ISuperObject v = Parse(c.text);
    // Stops the test here on failure, because the next lines dereference v.
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(c.type, v->GetDataType()) << c.text;
    EXPECT_EQ(c.written, v->AsJSon()) << c.text;
  }
  // The scaled value counts ten-thousandths: 1.5 * 10000 = 15000.
  EXPECT_EQ(15000, Parse("1.5")->AsCurrency().Scaled);
  EXPECT_EQ(1234, Parse("0.1234")->AsCurrency().Scaled);
}

TEST(JsonParser, Keywords) {
  EXPECT_EQ(stNull, Parse("null")->GetDataType());
  // Keywords are matched in lower case only, so "Null" is ordinary text, as are words that merely
  // begin like a keyword.
  EXPECT_EQ(stString, Parse("Null")->GetDataType());
  EXPECT_EQ(R"(["nothing","tru",true])", Compact(Parse("[nothing,tru,true]")));
  EXPECT_EQ("[false,null]", Compact(Parse("[false , null]")));
}

TEST(JsonParser, Depth) {
  // 31 open levels are accepted and 32 are refused with teDepth. The object text below shows that
  // nested objects run into the same limit.
  std::string ok = std::string(31, '[') + "1" + std::string(31, ']');
  std::string deep = std::string(32, '[') + "1" + std::string(32, ']');
  EXPECT_TRUE(Parse(ok));
  EXPECT_FALSE(Parse(deep));
  EXPECT_EQ(teDepth, ErrorOf(deep));
  std::string deepObj;
  for (int i = 0; i < 32; ++i) deepObj += "{a:";
  deepObj += "1" + std::string(32, '}');
  EXPECT_EQ(teDepth, ErrorOf(deepObj));
}

TEST(JsonParser, PartialAndErrors) {
  EXPECT_EQ("{}", Compact(Parse("{} x", false, true)));
  EXPECT_FALSE(Parse("{} x", false, false));
  // Trailing white space does not count as text after the value, even when partial is off.
  EXPECT_TRUE(Parse("{} ", false, false));
  EXPECT_EQ(teParseEof, ErrorOf("'abc"));
  EXPECT_EQ(teParseComment, ErrorOf("/x"));
  EXPECT_EQ(teParseArray, ErrorOf("[1 2]"));
  EXPECT_EQ(teParseObjectKeySep, ErrorOf("{a 1}"));
  EXPECT_EQ(teParseObjectValueSep, ErrorOf("{a:1 b:2}"));
  EXPECT_EQ(teParseString, ErrorOf(R"("\u00zz")"));
  // Text ends at its first zero byte.
  EXPECT_EQ("[1]", Compact(Parse(std::string_view("[1]\0garbage", 11), false, false)));
}

TEST(JsonParser, Chunks) {
  // One tokenizer across chunk borders, a token split in the middle.
  TSuperTokenizer tok;
  // The borders cut through the name "name" and the keyword true, so both must be joined from two
  // calls.
  std::string a = "{\"na", b = "me\": [1.5, tr", c = "ue]} ";
  TSuperObject::ParseEx(tok, a.data(), static_cast<Int64>(a.size()), false);
  // teContinue means that the chunk was used up before the value was complete; it is a request for
  // more text, not a failure.
  EXPECT_EQ(teContinue, tok.err);
  TSuperObject::ParseEx(tok, b.data(), static_cast<Int64>(b.size()), false);
  EXPECT_EQ(teContinue, tok.err);
  ISuperObject v = TSuperObject::ParseEx(tok, c.data(), static_cast<Int64>(c.size()), false);
  EXPECT_EQ(teSuccess, tok.err);
  EXPECT_EQ(R"({"name":[1.5,true]})", Compact(v));
}

TEST(JsonParser, Streams) {
  std::string big = "[";
  // Gives nearly 17,000 bytes of text. The two-byte character in each string and the growing
  // numbers vary what a read border may cut through.
  for (int i = 0; i < 2000; ++i) big += (i ? "," : "") + std::string("'\xC3\xA9") + std::to_string(i) + "'";
  big += "] ";
  std::istringstream s(big);
  ISuperObject v = TSuperObject::ParseStream(s, false, false);
  ASSERT_TRUE(v);
  EXPECT_EQ(2000, v->AsArray()->Length());
  // The last element is checked because a byte lost or doubled earlier would show up here or in
  // the count.
  EXPECT_EQ("\xC3\xA9" "1999", v->AsArray()->GetS(1999));

  // UTF-16LE with its mark; a surrogate pair may straddle chunks.
  std::u16string text = u"[\"";
  text += std::u16string(1022, u'x');  // the pair's halves land on both sides of 1,024 units
  text += u"\U0001F600\"] ";
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    // Low byte first, as the mark FF FE announces.
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  std::istringstream w(bytes);
  ISuperObject wv = TSuperObject::ParseStream(w, false, false);
  ASSERT_TRUE(wv);
  // Values are held as UTF-8, so the two UTF-16 halves come back as one four-byte character.
  EXPECT_EQ(std::string(1022, 'x') + "\xF0\x9F\x98\x80", wv->AsArray()->GetS(0));
}

TEST(JsonParser, ParsedWrittenParsedAgainIsStable) {
  for (const char* text : {R"({a:[1,2.5,"x\ty",{b:null}],c:1.5e-7,d:'\u00e9\ud800'})", "[true,false,'<!--']"}) {
    std::string once = Parse(text)->AsJSon(false, false);
    EXPECT_EQ(once, Parse(once)->AsJSon(false, false)) << text;
    std::string esc = Parse(text)->AsJSon(false, true);
    EXPECT_EQ(esc, Parse(esc)->AsJSon(false, true)) << text;
  }
}

// ---------------------------------------------------------------------------
// Paths.
// ---------------------------------------------------------------------------

TEST(JsonPath, PutGetDelete) {
  ISuperObject o(new TSuperObject(stObject));
  // The missing object "a" is created on the way; the failed read of "a.x" below leaves the object
  // as it was.
  o->PutO("a.b", ISuperObject(new TSuperObject(1)));
  EXPECT_EQ(R"({"a":{"b":1}})", Compact(o));
  EXPECT_FALSE(o->GetO("a.x"));
  EXPECT_EQ(R"({"a":{"b":1}})", Compact(o));
  // Deleting an object member gives no value back, whereas deleting an array element, as in the
  // next test, returns it.
  EXPECT_FALSE(o->Delete("a.b"));
  EXPECT_EQ(R"({"a":{}})", Compact(o));
  // Typed getters turn a missing path into the empty value of their type, here 0 and "".
  EXPECT_EQ(0, o->GetI("a.b"));
  EXPECT_EQ("", o->GetS("nothing.here"));
}

TEST(JsonPath, Arrays) {
  ISuperObject o = Parse("{list:[10,20]}");
  // Empty brackets append when writing and mean the last element when reading, so the read below
  // gives 30.
  o->PutO("list[]", ISuperObject(new TSuperObject(30)));
  EXPECT_EQ(R"({"list":[10,20,30]})", Compact(o));
  EXPECT_EQ(30, o->GetI("list[]"));
  EXPECT_EQ(20, o->GetI("list[1]"));
  // A negative index or one past the end reads as no value.
  EXPECT_FALSE(o->GetO("list[-1]"));
  EXPECT_FALSE(o->GetO("list[9]"));
  o->PutI("list[0]", 11);
  EXPECT_EQ(11, o->GetI("list[0]"));
  EXPECT_EQ(20, o->Delete("list[1]")->AsInteger());
  EXPECT_EQ(R"({"list":[11,30]})", Compact(o));
  o->PutS("rows[0].name", "x");  // created on the way: the array, then an object at index 0
  EXPECT_EQ("x", o->GetS("rows[0].name"));
  // Writing index 1 into a newly created row fills index 0 with null, hence [[null,5]].
  o->PutI("grid[0][1]", 5);
  EXPECT_EQ(5, o->GetI("grid[0][1]"));
  EXPECT_EQ("[[null,5]]", Compact(o->GetO("grid")));
  ISuperObject arr = Parse("[7,8,9]");
  // On an array, a path that is just a number is taken as an index.
  EXPECT_EQ(9, arr->GetI("2"));
  EXPECT_EQ(8, arr->GetI("1"));
  arr->PutI("0", 70);
  EXPECT_EQ("[70,8,9]", Compact(arr));
}

TEST(JsonPath, ErrorsGiveNoValue) {
  ISuperObject o = Parse("{a:1,l:[1]}");
  EXPECT_FALSE(o->GetO("a.b"));     // a step through a number
  EXPECT_FALSE(o->GetO("a[0]"));    // index on a non-array
  EXPECT_FALSE(o->GetO("l['x']"));  // an index must be an integer
  EXPECT_FALSE(o->GetO("a(1)"));    // a call on a non-method
}

TEST(JsonPath, PlainNamesReachTheOwnTable) {
  // Names the machine reads as one member: the same as the table's own accessors.
  ISuperObject o(new TSuperObject(stObject));
  // Includes names that begin with a digit, begin like a keyword or hold characters with a meaning
  // elsewhere. Each must reach the same member through the path and through the object's own
  // table.
  for (const char* name : {"title", "t", "n", "f", "2d", "nul", "nullx", "a-b", "\xC3\xA9t\xC3\xA9", "x\\y"}) {
    o->PutS(name, name);
    EXPECT_EQ(name, o->AsObject()->GetS(name)) << name;
    EXPECT_EQ(name, o->GetS(name)) << name;
  }
  // Keyword-like paths go through the machine: "null" is the null value, not a member.
  o->AsObject()->PutI("null", 5);
  EXPECT_EQ(stNull, o->GetO("null")->GetDataType());
  // "null1" is still read as the null value, while "nullx" above is an ordinary member name.
  EXPECT_EQ(stNull, o->GetO("null1")->GetDataType());
  // The member named "null" does exist, but only the table's accessor reaches it.
  EXPECT_EQ(5, o->AsObject()->GetI("null"));
}

TEST(JsonPath, ForcePathAndNull) {
  ISuperObject o(new TSuperObject(stObject));
  ISuperObject created = o->ForcePath("opts.items", stArray);
  EXPECT_EQ(stArray, created->GetDataType());
  // A second call returns the very same array, not a fresh one, so repeated calls do not discard
  // contents.
  EXPECT_EQ(created.get(), o->ForcePath("opts.items", stArray).get());
  EXPECT_EQ(R"({"opts":{"items":[]}})", Compact(o));
  // An unset value put with PutN is stored as JSON null. GetN also gives a null value for a
  // missing member, whereas GetO gives nothing, so only GetO tells missing from null.
  o->PutN("z", ISuperObject());
  EXPECT_EQ(stNull, o->GetO("z")->GetDataType());
  EXPECT_EQ(stNull, o->GetN("missing")->GetDataType());
  EXPECT_FALSE(o->GetO("missing"));
}

void Sum(const ISuperObject&, const ISuperObject& params, ISuperObject& result) {
  Int64 s = 0;
  // Several arguments arrive as an array and a single one arrives bare, so both shapes are
  // handled; with no parameters the sum stays 0.
  if (params && params->AsArray()) {
    for (int i = 0; i < params->AsArray()->Length(); ++i) s += params->AsArray()->GetI(i);
  } else if (params) {
    s = params->AsInteger();
  }
  result = ISuperObject(new TSuperObject(s));
}

// The first argument is the object the method was called on, which is how who() finds the name
// "box".
void Name(const ISuperObject& that, const ISuperObject&, ISuperObject& result) {
  result = ISuperObject(new TSuperObject(that->GetS("name")));
}

TEST(JsonPath, Methods) {
  ISuperObject o = Parse("{name:'box'}");
  o->PutM("sum", Sum);
  o->PutM("who", Name);
  EXPECT_EQ(3, o->GetI("sum(1,2)"));
  EXPECT_EQ(4, o->GetI("sum(4)"));  // a single argument is passed bare
  EXPECT_EQ("box", o->GetS("who()"));
  // call hands over the parameters as given, so an array must be passed to supply several
  // arguments; the overload below parses them from text.
  EXPECT_EQ(5, o->call("sum", Parse("[2,3]"))->AsInteger());
  EXPECT_EQ(6, o->call("sum", std::string_view("[1,5]"))->AsInteger());
  EXPECT_EQ("{\"name\":\"box\"}", Compact(o));  // methods are never written
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

TEST(JsonParser, WideObjectsInAnyOrder) {
  // Members arriving out of member order, names repeated (the last value
  // counts): the same table as one built member by member.
  std::string text = "{";
  ISuperObject expected(new TSuperObject(stObject));
  for (int i = 0; i < 5000; ++i) {
    // 7919 shares no factor with 3000, so the first 3000 steps give each name once in scattered
    // order and the other 2000 repeat earlier names. For example, i = 1 and i = 3001 both give
    // k1919, and the value 3001 must win.
    const std::string name = "k" + std::to_string(i * 7919 % 3000);
    text += (i ? "," : "") + std::string("\"") + name + "\":" + std::to_string(i);
    expected->PutI(name, i);
  }
  text += "}";
  ISuperObject v = Parse(text, true, false);
  ASSERT_TRUE(v);
  EXPECT_EQ(3000, v->AsObject()->count());
  EXPECT_EQ(expected->AsJSon(), v->AsJSon());
}

TEST(JsonParser, ValuesAcrossEveryChunkBorder) {
  // The text fed in chunks of every size from 1 up reads as the whole text
  // does, wherever a border falls (inside names, numbers, keywords, strings).
  const std::string text =
      R"({"name":"Customer 12","ratio":0.142857142857143,"balance":1234.5678,"n":-17,"big":12345678901234567890,)"
      R"("ok":true,"no":false,"nil":null,"list":[1,2.5,"x",[],{}],'q':'it',"e":"a\"b\u00e9",u:1e-5})";
  const std::string whole = Compact(Parse(text, false, false));
  ASSERT_NE("<none>", whole);
  for (std::size_t chunk = 1; chunk <= text.size(); ++chunk) {
    TSuperTokenizer tok;
    ISuperObject v;
    for (std::size_t p = 0; p < text.size(); p += chunk) {
      // The last chunk may be shorter than the others.
      const std::size_t n = std::min(chunk, text.size() - p);
      v = TSuperObject::ParseEx(tok, text.data() + p, static_cast<Int64>(n), false);
      // Anything but teContinue means that the value is finished or has failed, so v is already
      // the outcome to compare.
      if (tok.err != teContinue) break;
    }
    SCOPED_TRACE(chunk);
    EXPECT_EQ(whole, Compact(v));
  }
}

TEST(JsonParser, ACommentAfterAValueEndsOnTheValuesLevel) {
  // A text that ends inside a comment right after a nested value stops with
  // that value, as it always has; the quick road for plain values keeps it.
  struct Case {
    const char* text;
    const char* expected;
  };
  // When the text ends inside the comment, the innermost finished value is returned and the open
  // container is dropped. A comment that is closed is skipped, and parsing goes on in the
  // container.
  const Case cases[] = {
      {"[1 /* to the end", "1"},
      {"[\"s\"/* to the end", R"("s")"},
      {"{a:true // to the end", "true"},
      {"[1, 2] /* after the array */", "[1,2]"},
      {"[1 /* inside */, 2]", "[1,2]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Compact(Parse(c.text))) << c.text;
}


TEST(JsonParser, WholeTextsReadAsTheStatesReadThem) {
  // A whole text goes a road of its own where it can (standard JSON, quoted
  // names, escapes) and to the states for anything else: both give the same
  // value, or none, for every text. The states are what ParseEx runs.
  auto states = [](const std::string& text) {
    // A fresh tokenizer for each text keeps state or errors from one case out of the next.
    TSuperTokenizer tok;
    return Compact(TSuperObject::ParseEx(tok, text.c_str(), -1, false));
  };
  // These texts carry no expected value; the test only demands that both ways agree, including on
  // failure. A new text can therefore be added without working out its result.
  std::vector<std::string> texts = {
      R"({"a":1,"b":[1,2,{"c":null}],"d":"x"})",
      R"( { "a" : 1 , "b" : [ ] , "c" : { } } )",
      "{\t\"a\"\r\n:\f1\b,\"b\":[\n]}",
      R"({"a":1,})", R"([1,2,])", R"({,})", R"([,1])", R"([1,,2])", R"([1 2])", R"({"a" 1})", R"({"a":1 "b":2})",
      R"({"a":1,"a":2,"b":3,"a":4})",
      R"({"a\u0000b":1,"c\u0000":2,"c":3})",
      R"({"e":"a\"b\\c\/d\b\f\n\r\t\u00e9\x41\q","\u0041\x42":1})",
      R"(["\ud83d\ude00","\ud83d","\ude00x","\ud83d\u0041","\uD83D\uDE00"])",
      R"(["\u00zz"])", R"(["\x4"])", R"(["\u12)", R"(["abc)", R"(["abc\)", R"({"a")", R"({"a":)", R"({"a":1)",
      R"([1)", R"([)", R"({)",
      R"({'a':'b',"c":'d"e','f':"g'h"})",
      R"([-0,0,007,-1,123456789012345678,1234567890123456789,-9223372036854775808,9223372036854775808])",
      R"([1.,1.5,-0.25,1.2345,1.23456,12345678901234.5678,123456789012345.6789,1234567890123456.78])",
      R"([1e5,1E+5,-1.5e-3,1-2,1..2,-,-.5,-1.,0.0001,99999999.9999,922337203685477.5807,922337203685477.5808])",
      R"([12345678,123456789,1234567890123456,12345678.1234,1,22,333,4444,55555,666666,7777777])",
      R"([true,false,null,truex,nullable,True,tru,null1,true_])",
      R"({"a":1}/*c*/)", R"({"a":1} // c)", R"({"a":/*c*/1})", R"([1 /* to the end)", R"([1, 2] /* after */)",
      R"({"a":1} x)", R"({"a":1}   )", R"({a:1})", R"({"a":b})", R"({"a":function(x){return 1;}})",
      R"({"a":.5})", R"({"a":+1})", R"(["x"y])", R"([1]])", R"({}})",
      "\"root\"", "12", "true", "  [1]", "", "   ", "[\"\xC3\x9C\",\"\xC3\xA9\"]", "{\"\xC3\x9C\x62\":1,\"a\":2}",
      "[truе]", "{\"a\":tru\xC4\x80}",
  };
  // Runs up to and past the depth limit with an empty innermost array, a filled one and objects,
  // since each may reach the limit at a different step. The last form adds one more level: 31
  // wrappers around {} make 32 nested objects.
  for (int levels : {28, 29, 30, 31, 32}) {
    texts.push_back(std::string(levels, '[') + std::string(levels, ']'));
    texts.push_back(std::string(levels, '[') + "1" + std::string(levels, ']'));
    std::string obj;
    for (int i = 0; i < levels; ++i) obj += "{\"a\":";
    texts.push_back(obj + "1" + std::string(levels, '}'));
    texts.push_back(obj + "{}" + std::string(levels, '}'));
  }
  for (const std::string& text : texts) EXPECT_EQ(states(text), Compact(Parse(text))) << text;
  // Whole texts only: text after the value is no value then.
  EXPECT_EQ("<none>", Compact(Parse(R"({"a":1} x)", false, false)));
  // White space and closed comments after the value are accepted even when other trailing text is
  // not.
  EXPECT_EQ(R"({"a":1})", Compact(Parse("{\"a\":1} \n", false, false)));
  EXPECT_EQ("<none>", Compact(Parse(R"({"a":1} /* c */ x)", false, false)));
  EXPECT_EQ(R"({"a":1})", Compact(Parse(R"({"a":1} /* c */)", false, false)));
}
}  // namespace
}  // namespace zq
