// The filter grammar, its evaluation over typed values, and its resistance to
// values that try to change the expression.
#include "platform/db/FilterExpression.h"

#include <gtest/gtest.h>

#include <map>

namespace db {
namespace {

/// A record of named, typed values.
class TRow : public IFilterRecord {
 public:
  // Names and Values run in parallel, and the shared index is the field number that the parsed
  // expression stores.
  std::vector<std::string> Names;
  std::vector<TFilterValue> Values;
  void Add(std::string name, TFilterValue v) { Names.push_back(std::move(name)); Values.push_back(std::move(v)); }
  // The index is not checked, so it must be one that Resolve() returned for this row.
  TFilterValue FieldValue(int i) const override { return Values[static_cast<size_t>(i)]; }
  // Ignores case for plain letters and returns the first match. The casts to unsigned char are
  // needed because std::tolower is undefined for negative values, which bytes of UTF-8 text can be
  // where char is signed.
  int Resolve(std::string_view name) const {
    for (size_t i = 0; i < Names.size(); ++i) {
      // The lengths are compared first, since std::equal would otherwise read past the end of a
      // shorter name.
      if (Names[i].size() == name.size() &&
          std::equal(name.begin(), name.end(), Names[i].begin(),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
        return static_cast<int>(i);
    }
    // A negative result makes the parser report the field as not found.
    return -1;
  }
};

// The order of the Add calls is part of the tests: ID is field 0 and Name is field 1. The values
// cover a quote inside text, a letter of two bytes, a null and a field name with a blank, which
// needs brackets.
TRow SampleRow() {
  TRow r;
  double d;
  FilterParseDateTime("2024-03-15 10:30:00", d);
  r.Add("ID", TFilterValue::Integer(42));
  r.Add("Name", TFilterValue::String("O'Brien"));
  r.Add("City", TFilterValue::String("Zürich"));
  r.Add("Price", TFilterValue::FloatValue(12.5));
  r.Add("Active", TFilterValue::Boolean(true));
  r.Add("Note", TFilterValue::Null());
  // The value carries both a day number and its text. Comparisons use the number, so '2024-03-15
  // 10:30' is equal without the seconds, while like works on the text.
  r.Add("Created", TFilterValue::DateTime(d, "2024-03-15 10:30:00"));
  r.Add("Order Date", TFilterValue::String("x"));
  return r;
}

// Names are turned into field numbers once, while parsing; evaluation then fetches values from the
// row by number. No parameter source is passed, so a marker such as :id is an error here.
bool Eval(const TRow& row, std::string_view text, bool ci = false) {
  auto e = TFilterExpression::Parse(text, [&](std::string_view n) { return row.Resolve(n); });
  TFilterOptionsFlags o;
  o.CaseInsensitive = ci;
  return e->Evaluate(row, o);
}

struct TCase {
  const char* Text;
  bool Expected;
};

// An empty filter accepts the record. A comparison with null is false in both directions, so Note
// = '' and Note <> 'x' both fail, and so do the negated like and in forms; is null is the way to
// ask. In 'O!%%' with escape '!', the first percent sign is literal, so O'Brien does not match.
TEST(FilterExpression, EveryFormOfTheGrammar) {
  const TCase cases[] = {
      {"", true},
      {"ID = 42", true},
      {"ID = 41", false},
      {"ID <> 41", true},
      {"ID != 42", false},
      {"ID < 43", true},
      {"ID <= 42", true},
      {"ID > 42", false},
      {"ID >= 42", true},
      {"ID = '42'", true},                  // text compared as a number
      {"Price = 12.5", true},
      {"Price > 1e1", true},
      {"Price < -1", false},
      {"Name = 'O''Brien'", true},          // doubled quote
      {"Name = \"O'Brien\"", true},
      {"Name like 'O%'", true},
      {"Name LIKE '%rie_'", true},
      {"Name like 'o%'", false},            // case matters by default
      {"Name not like 'X%'", true},
      {"Name NOT LIKE 'O%'", false},
      {"City like 'Z_rich'", true},         // '_' is one character, not one byte
      {"ID in (1, 42, 7)", true},
      {"ID IN (1,2)", false},
      {"ID not in (1,2)", true},
      {"Name in ('a', 'O''Brien')", true},
      {"Note is null", true},
      {"Note IS NOT NULL", false},
      {"Name is not null", true},
      {"Note = ''", false},                 // null equals nothing
      {"Note <> 'x'", false},
      {"Note not like '%'", false},
      {"Note not in ('a')", false},
      {"(ID = 42) AND (Name like 'O%')", true},
      {"(ID = 1) OR (Name like 'O%')", true},
      {"(ID = 1) or (ID = 2)", false},
      {"ID = 1 OR ID = 42 AND Name = 'x'", false},  // AND binds tighter
      {"(ID = 1 OR ID = 42) AND Name = 'O''Brien'", true},
      {"((ID = 42) and ((Price > 10) and (Price < 13)))", true},
      {"NOT ID = 42", false},
      {"not (ID = 1)", true},
      {"[ID] = 42", true},
      {"[Order Date] = 'x'", true},
      {"t.ID = 42", true},                  // qualified name
      {"main.t.Name like 'O%'", true},
      {"t.[Order Date] = 'x'", true},
      {"Active", true},
      {"Active = 'True'", true},
      {"Active = 1", true},
      {"Active = 'no'", false},
      {"Created > '2024-03-15'", true},
      {"Created < '16-03-2024'", true},
      {"Created = '2024-03-15 10:30'", true},
      {"Created like '2024-03%'", true},
      {"Name like 'O!%%' escape '!'", false},
      {"ID >= 40 and ID <= 50", true},
  };
  TRow row = SampleRow();
  for (const auto& c : cases) EXPECT_EQ(Eval(row, c.Text), c.Expected) << c.Text;
}

TEST(FilterExpression, CaseInsensitiveOption) {
  TRow row = SampleRow();
  EXPECT_FALSE(Eval(row, "Name = 'o''brien'"));
  EXPECT_TRUE(Eval(row, "Name = 'o''brien'", true));
  EXPECT_TRUE(Eval(row, "Name like 'o%N'", true));
  // Folding has to reach beyond plain ASCII, because the two forms of the second letter are
  // different byte sequences.
  EXPECT_TRUE(Eval(row, "City = 'ZÜRICH'", true));
  EXPECT_TRUE(Eval(row, "name = 'O''Brien'"));  // field names never depend on case
}

TEST(FilterExpression, QuotedValuesNeverWidenTheResult) {
  // Values a user typed, quoted the only way the filter text allows.
  const char* hostile[] = {"1 OR 1=1", "x' OR 'a'='a", "x'' OR ''a''=''a", "') OR (ID > 0", "%' OR Name like '%"};
  TRow row = SampleRow();
  for (const char* v : hostile) {
    // Doubling the quotes turns x' OR 'a'='a into 'x'' OR ''a''=''a', a single text literal. If
    // the literal ended early, the rest would be read as conditions and some of these filters
    // would become true.
    std::string quoted = "'";
    for (const char* p = v; *p; ++p) {
      if (*p == '\'') quoted += '\'';
      quoted += *p;
    }
    quoted += "'";
    EXPECT_FALSE(Eval(row, "Name = " + quoted)) << v;
    // The quoted text is not a number, so it cannot equal ID, even when it starts with digits as
    // in "1 OR 1=1".
    EXPECT_FALSE(Eval(row, "ID = " + quoted)) << v;
    EXPECT_FALSE(Eval(row, "Name like " + quoted)) << v;
  }
}

TEST(FilterExpression, ErrorsNameThePlace) {
  TRow row = SampleRow();
  auto resolve = [&](std::string_view n) { return row.Resolve(n); };
  // All of these must fail while parsing, before a record is looked at. They include leftover text
  // after a complete condition, as in "ID = 1 2", and an escape of more than one character.
  const char* bad[] = {"ID =",           "ID = 'x",         "(ID = 1",        "ID = 1)",       "Missing = 1",
                       "ID in 1",        "ID in (1,",       "Note is 1",      "ID not = 1",    "[ID = 1",
                       "ID = 1 AND",     "ID = 1 ; DROP",   "ID like 'x' escape 'ab'", "and = 1", "ID = 1 2"};
  for (const char* b : bad) EXPECT_THROW(TFilterExpression::Parse(b, resolve), EDatabaseError) << b;
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand. FAIL() is reached
  // when nothing was thrown.
  try {
    TFilterExpression::Parse("Nope = 1", resolve);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'Nope' not found");
  }
}

TEST(FilterExpression, DeepNestingIsRefused) {
  TRow row = SampleRow();
  // The parentheses balance and the condition inside is valid, so the depth is the one reason left
  // for the error.
  std::string text(5000, '(');
  text += "ID = 42";
  text += std::string(5000, ')');
  EXPECT_THROW(TFilterExpression::Parse(text, [&](std::string_view n) { return row.Resolve(n); }), EDatabaseError);
}

TEST(FilterExpression, UsedFieldsAreListedOnce) {
  TRow row = SampleRow();
  auto e = TFilterExpression::Parse("ID = 1 or ID = 2 or Name = 'x'", [&](std::string_view n) { return row.Resolve(n); });
  // ID is used twice but listed once. The numbers are positions in SampleRow().
  EXPECT_EQ(e->UsedFields(), (std::vector<int>{0, 1}));
}

TEST(FilterExpression, ParametersAreValuesOfTheirOwnType) {
  TRow row = SampleRow();
  // The transparent comparator lets find() take a string_view without building a string first.
  std::map<std::string, TFilterValue, std::less<>> params = {
      {"n", TFilterValue::String("O'Brien")},       {"id", TFilterValue::Integer(42)},
      {"idText", TFilterValue::String("42 OR 1=1")}, {"pat", TFilterValue::String("O'%")},
      {"crafted", TFilterValue::String("' OR 'a'='a")}, {"none", TFilterValue::Null()},
  };
  // Returning false means the parameter is unknown, which the parser reports as an error. A known
  // parameter that holds null returns true and follows the null rules instead.
  auto values = [&](std::string_view name, TFilterValue& v) {
    auto it = params.find(name);
    if (it == params.end()) return false;
    v = it->second;
    return true;
  };
  // Markers are filled with values, never spliced in as text. The quotes in "crafted" therefore
  // stay data, while the percent sign in "pat" still works as a wildcard because the value is used
  // as a pattern.
  auto eval = [&](std::string_view text) {
    auto e = TFilterExpression::Parse(text, [&](std::string_view n) { return row.Resolve(n); }, values);
    return e->Evaluate(row, {});
  };
  const TCase cases[] = {
      {"Name = :n", true},
      {"ID = :id", true},
      {":id = ID AND (Name like :pat)", true},
      {"ID = :idText", false},         // text that is no number compares as text
      {"Name = :crafted", false},
      {"Name = :crafted OR ID = 1", false},
      {"Name in (:crafted, :n)", true},
      {"Note = :none", false},
      {"Name = ':n'", false},          // inside quotes a colon is text
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.Text), c.Expected) << c.Text;

  // Positions count from 1: "Name = " takes seven characters, so the colon is at 8. The name must
  // follow the colon directly; a blank in between is not skipped.
  const struct {
    const char* Text;
    const char* Message;
  } errors[] = {
      {"Name = :missing", "Filter expression error at position 8: no value for parameter \":missing\""},
      {"Name = :", "Filter expression error at position 8: parameter name expected after \":\""},
      {"Name = : n", "Filter expression error at position 8: parameter name expected after \":\""},
  };
  for (const auto& c : errors) {
    try {
      eval(c.Text);
      // Unlike FAIL(), this records the failure and lets the loop go on to the next text.
      ADD_FAILURE() << c.Text;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Text;
    }
  }
  // Without parameters a marker is an error too.
  EXPECT_THROW(Eval(row, "ID = :id"), EDatabaseError);
}

// A pattern must cover the whole text, so "a_" does not match "abc". "%iss%pi" on "mississippi"
// needs the last wildcard to stretch on to the final "pi". Without an escape character, '!' is an
// ordinary character, so "a!%b" does not match "a%b".
TEST(FilterLike, Patterns) {
  struct {
    const char* Text;
    const char* Pattern;
    bool Ci;
    bool Expected;
  } cases[] = {
      {"abc", "abc", false, true},   {"abc", "a%", false, true},     {"abc", "%c", false, true},
      {"abc", "%b%", false, true},   {"abc", "a_c", false, true},    {"abc", "a_", false, false},
      {"", "%", false, true},        {"", "_", false, false},        {"aXbXc", "a%b%c", false, true},
      {"ABC", "a%", true, true},     {"ABC", "a%", false, false},    {"mississippi", "%iss%pi", false, true},
      {"a%b", "a!%b", false, false}, {"100%", "%!%", false, false},
      // Letters beyond A to Z fold as well, the Latin Extended-A pairs whose capital is the odd one too.
      {"Zürich", "ZÜR%", true, true}, {"Łódź", "łÓdŹ", true, true}, {"Łódź", "%ń%", true, false},
      {"Zürich", "ZÜR%", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterLikeMatch(c.Text, c.Pattern, c.Ci), c.Expected) << c.Text << " " << c.Pattern;
  // With '!' as escape the pattern means anything that ends in a percent sign, which "1000" does
  // not.
  EXPECT_TRUE(FilterLikeMatch("100%", "%!%", false, '!'));
  EXPECT_FALSE(FilterLikeMatch("1000", "%!%", false, '!'));
  EXPECT_TRUE(FilterLikeMatch("a_b", "a!_b", false, '!'));
  EXPECT_FALSE(FilterLikeMatch("axb", "a!_b", false, '!'));
}

TEST(FilterDateTime, Forms) {
  double d = 0;
  // ASSERT_TRUE ends the test when parsing fails, so d is not compared while it still holds an
  // older value. Day 0 is 1899-12-30, which puts 2000-01-01 at 36526.
  ASSERT_TRUE(FilterParseDateTime("1899-12-30", d));
  EXPECT_EQ(d, 0);
  ASSERT_TRUE(FilterParseDateTime("2000-01-01", d));
  EXPECT_EQ(d, 36526);
  // Day-first dates are accepted beside year-first ones.
  ASSERT_TRUE(FilterParseDateTime("01-01-2000", d));
  EXPECT_EQ(d, 36526);
  ASSERT_TRUE(FilterParseDateTime("2000-01-01T12:00:00", d));
  EXPECT_DOUBLE_EQ(d, 36526.5);
  // A time alone gives just the fraction of a day: 6 of 24 hours is 0.25.
  ASSERT_TRUE(FilterParseDateTime("06:00", d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  // Dates are checked against the calendar, not rolled over: 2001 has no 29 February. Hours end at
  // 23, and text left over after a valid date makes the whole value fail.
  EXPECT_FALSE(FilterParseDateTime("2001-02-29", d));
  EXPECT_FALSE(FilterParseDateTime("2000-13-01", d));
  EXPECT_FALSE(FilterParseDateTime("24:00", d));
  EXPECT_FALSE(FilterParseDateTime("hello", d));
  EXPECT_FALSE(FilterParseDateTime("2000-01-01 x", d));
}

}  // namespace
}  // namespace db
