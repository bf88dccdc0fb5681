/*
 * Checks the text codings with tables of inputs and exact outputs: Base64, URL, HTML and
 * JavaScript escaping, and conversion between UTF-8, UTF-16 and Windows-1252. Where a coding can
 * be reversed, the same row is usually run in both directions, so a change to one side shows up
 * against the other. Malformed input gets as much attention as good input, because the functions
 * differ in how they treat it: some skip it, some replace it and some raise. The tests share no
 * state and can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"
#include "tests/platform/rtl/TestTables.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace rtl;

namespace {

TEST(Coding, Base64BothWays) {
  struct Row {
    const char* plain;
    const char* coded;
  } rows[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\x00", "//4A"},
  };
  for (const auto& r : rows) {
    // The length of a C string stops at the first NUL, so the last row would lose its final byte.
    // Adding one for that row alone gives 2 + 1 = 3 bytes, FF FE 00.
    std::string plain(r.plain, std::char_traits<char>::length(r.plain) + (std::string_view(r.coded) == "//4A"));
    EXPECT_EQ(Base64Encode(plain), r.coded);
    EXPECT_EQ(Base64Decode(r.coded), plain);
  }
  // RFC 2045: line breaks and anything outside the alphabet are skipped.
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(Base64Decode(" Zm 9v\tYg == "), "foob");
  EXPECT_EQ(Base64Decode("Zm9vYg==Zm9v"), "foob");  // decoding ends at the padding
  EXPECT_EQ(Base64Decode("Zm9vY"), "foo");          // six bits do not make a byte
  EXPECT_EQ(Base64Decode("!!!"), "");
  std::string longText(100, 'x');
  std::string wrapped = Base64Encode(longText, true);
  // Wrapping puts CR LF after 76 characters. The 100 input bytes code to 136 characters, so a
  // second line of 60 follows.
  EXPECT_EQ(wrapped.substr(76, 2), "\r\n");
  EXPECT_EQ(Base64Decode(wrapped), longText);
  EXPECT_EQ(Base64DecodeBytes("AQID"), (TBytes{1, 2, 3}));
  EXPECT_EQ(Base64Encode(TBytes{1, 2, 3}), "AQID");
}

TEST(Coding, UrlCoding) {
  struct Row {
    const char* plain;
    const char* coded;
  } rows[] = {
      {"a b", "a+b"},
      {"+", "%2B"},
      {"\xC3\xBC", "%C3%BC"},
      {"a&b=c/d?e#f", "a%26b%3Dc%2Fd%3Fe%23f"},
      {"AZaz09*@._-$!'()", "AZaz09*@._-$!'()"},
      {"%", "%25"},
      {"\r\n", "%0D%0A"},
      {"", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(HTTPEncode(r.plain), r.coded) << r.plain;
    EXPECT_EQ(HTTPDecode(r.coded), r.plain) << r.coded;
  }
  // Decoding takes both spellings of a space, and hex digits in either case.
  EXPECT_EQ(HTTPDecode("a%20b+c"), "a b c");
  EXPECT_EQ(HTTPDecode("%c3%bc"), "\xC3\xBC");
  try {
    HTTPDecode("%zz");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    // Positions in the message count from 0 and point at the percent sign.
    EXPECT_EQ(e.Message(), "Error decoding URL style (%XX) encoded string at position 0");
  }
  // An escape cut off by the end of the text is an error too, not literal text.
  EXPECT_THROW(HTTPDecode("abc%4"), EConvertError);
  EXPECT_THROW(HTTPDecode("abc%"), EConvertError);
  std::string out;
  // The Try form reports the bad escape through its result instead of raising.
  EXPECT_FALSE(TryHTTPDecode("ok%g1", out));
  // URLEncode writes a space as %20, where HTTPEncode and HTTPEncodeParam write a plus.
  EXPECT_EQ(URLEncode("a b+c~\xC3\xBC"), "a%20b%2Bc~%C3%BC");
  EXPECT_EQ(HTTPEncodeParam("na me", "v&1"), "na+me=v%261");
}

TEST(Coding, HtmlEscaping) {
  const char* nasty = "<b class=\"x\" title='y'>Tom & Jerry</b>";
  // The three escapers differ only in quotes: the text form leaves both kinds, the attribute form
  // codes both, and HTMLEncode codes the double quote alone. Only the attribute form therefore
  // fits inside single-quoted attributes.
  EXPECT_EQ(HTMLEscapeText(nasty), "&lt;b class=\"x\" title='y'&gt;Tom &amp; Jerry&lt;/b&gt;");
  EXPECT_EQ(HTMLEscapeAttribute(nasty),
            "&lt;b class=&quot;x&quot; title=&#39;y&#39;&gt;Tom &amp; Jerry&lt;/b&gt;");
  EXPECT_EQ(HTMLEncode(nasty), "&lt;b class=&quot;x&quot; title='y'&gt;Tom &amp; Jerry&lt;/b&gt;");
  EXPECT_EQ(HTMLDecode(HTMLEscapeAttribute(nasty)), nasty);
  // Decimal and hexadecimal references give the same character, and nbsp becomes U+00A0. Unknown
  // names, a bare ampersand and a reference without its semicolon stay as they are.
  EXPECT_EQ(HTMLDecode("&#252;&#xFC;&nbsp;&unknown; & &amp"), "\xC3\xBC\xC3\xBC\xC2\xA0&unknown; & &amp");
  EXPECT_EQ(HTMLEscapeAttribute("\xC3\xBC"), "\xC3\xBC");
}

TEST(Coding, JavaScriptStringLiterals) {
  struct Row {
    // A std::string and not a char pointer, because one row contains a NUL.
    std::string text;
    const char* literal;
  } rows[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"it's", R"("it's")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\r\nc\td", R"("a\nb\r\nc\td")"},
      {"</script><script>alert(1)</script>", R"("<\/script><script>alert(1)<\/script>")"},
      {"<!-- x -->", R"("\u003c!-- x -->")"},
      {"a&b", R"("a&b")"},
      {"line\xE2\x80\xA8sep\xE2\x80\xA9para", R"("line\u2028sep\u2029para")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1F\x7F", "\"\\u0001\\u001f\x7F\""},
      {"\xC3\xBC\xF0\x9F\x98\x80", R"("\u00fc\ud83d\ude00")"},  // every character above 127 escaped
      {"bad\xFF" "byte", R"("bad\u00ffbyte")"},                 // a byte that is not UTF-8: itself, as Latin-1
      {"\xED\xA0\x80", R"("\ud800")"},                          // an encoded surrogate is kept
      {"cut\xE2\x80", R"("cut\u00e2\u0080")"},                  // truncated sequence
  };
  for (const auto& r : rows) {
    std::string lit = JSStringLiteral(r.text);
    EXPECT_EQ(lit, r.literal);
    // Must hold for the malformed rows as well. With the next two checks it lets the literal stand
    // inside an inline script, where a closing tag or a comment opener in the text would otherwise
    // be seen by the HTML parser.
    EXPECT_TRUE(IsValidUtf8(lit));
    EXPECT_THAT(lit, Not(HasSubstr("</")));
    EXPECT_THAT(lit, Not(HasSubstr("<!--")));
  }
  EXPECT_EQ(JSStringLiteral("it's", '\''), R"('it\'s')");
  // The escape function returns the content without the surrounding quotes.
  EXPECT_EQ(JSStringEscape("a\"b"), R"(a\"b)");
  // A lone surrogate in UTF-16 text becomes U+FFFD; a pair stays one character.
  std::u16string lone = u"a";
  // Appended as a number because a string literal may not name a lone surrogate.
  lone.push_back(char16_t(0xD800));
  lone += u"b";
  EXPECT_EQ(JSStringLiteral(lone), R"("a\ufffdb")");
  EXPECT_EQ(JSStringLiteral(std::u16string(u"\U0001F600")), R"("\ud83d\ude00")");
  // The single-quoted form keeps characters above 127 and makes bad bytes U+FFFD.
  EXPECT_EQ(JSStringLiteral("\xC3\xBC<&>\xFF", '\''), "'\xC3\xBC\\u003C\\u0026\\u003E\xEF\xBF\xBD'");
}

TEST(Coding, Utf8Utf16AndWindows1252) {
  const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ü € 😀
  std::u16string u = Utf8ToUtf16(text);
  EXPECT_EQ(u, std::u16string(u"a\u00FC\u20AC\U0001F600"));
  EXPECT_EQ(Utf16ToUtf8(u), text);
  // One unit each for a, ü and €, and two for the emoji, make 5.
  EXPECT_EQ(Utf16Length(text), 5u);  // the emoji counts two units, as in JavaScript
  EXPECT_EQ(CodePointCount(text), 4u);
  // The start counts from 0 in UTF-16 units, so 1 and 2 select ü and €. At 3 a single unit is only
  // the first half of the emoji, and a start past the end gives an empty string.
  EXPECT_EQ(Utf16Copy(text, 1, 2), "\xC3\xBC\xE2\x82\xAC");
  EXPECT_EQ(Utf16Copy(text, 3, 1), "\xEF\xBF\xBD");  // half a pair
  EXPECT_EQ(Utf16Copy(text, 9, 1), "");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong "/"
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_TRUE(IsValidUtf8(text));
  // Each bad byte gets its own U+FFFD, so two bytes give two marks.
  EXPECT_EQ(SanitizeUtf8("a\xC0\xAF"), "a\xEF\xBF\xBD\xEF\xBF\xBD");

  // Windows-1252 assigns no character to 0x81; it is carried as U+0081, so that it can be
  // converted back.
  EXPECT_EQ(Win1252ToUtf8("\x80\x9F\xE9\x81"), "\xE2\x82\xAC\xC5\xB8\xC3\xA9\xC2\x81");
  EXPECT_EQ(Utf8ToWin1252("\xE2\x82\xAC\xC5\xB8\xC3\xA9\xC2\x81"), "\x80\x9F\xE9\x81");
  // The replacement stands for the whole character: three UTF-8 bytes become one question mark.
  EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD x"), "? x");  // not in the code page
  EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD", '_'), "_");
  EXPECT_EQ(Utf8ToWin1252("\xFF"), "?");  // not UTF-8
  // Covers the unassigned bytes and NUL too, so text stored in this code page survives the trip
  // through UTF-8 without loss.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(one)), one) << b;
  }
}

}  // namespace
