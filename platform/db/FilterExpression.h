// Filter expressions of data sets, parsed and evaluated here over the rows a
// data set holds. The text never reaches SQL, so a value inside a quoted
// literal can never change what the filter selects beyond its own compare.
//
// Grammar (keywords in any case):
//   expr      := term { OR term }
//   term      := factor { AND factor }
//   factor    := NOT factor | '(' expr ')' | predicate
//   predicate := operand [ compare operand
//                        | [NOT] LIKE operand [ESCAPE string]
//                        | [NOT] IN '(' operand { ',' operand } ')'
//                        | IS [NOT] NULL ]
//   compare   := '=' | '<>' | '!=' | '<' | '<=' | '>' | '>='
//   operand   := 'text' (quotes doubled inside) | number | NULL | name | param
//   param     := ':' ident    (a bound value, given with the text; never read as filter text)
//   name      := ident { '.' ident } | '[' any text but ']' ']'   (a qualified
//                name a.b.c names the field "c" unless "a.b.c" itself is a field)
// An operand on its own is true when its value is a true Boolean or a non-zero number.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DBErrors.h"

namespace db {

/// A value as the filter compares it. Every non-null value also carries its
/// text, which LIKE matches and mixed compares fall back to.
struct TFilterValue {
  enum TKind { fvNull, fvInteger, fvFloat, fvText, fvBoolean, fvDateTime };
  TKind Kind = fvNull;
  std::int64_t Int = 0;  // fvInteger, fvBoolean (0/1)
  double Float = 0;      // fvFloat, fvDateTime (days since 1899-12-30)
  std::string Text;

  static TFilterValue Null() { return {}; }
  static TFilterValue Integer(std::int64_t v);
  static TFilterValue FloatValue(double v);
  static TFilterValue String(std::string s);
  static TFilterValue Boolean(bool b);
  /// A date-time with the text LIKE should see.
  static TFilterValue DateTime(double d, std::string text);
};

/// Filter options of a data set.
struct TFilterOptionsFlags {
  bool CaseInsensitive = false;  // foCaseInsensitive
};

/// Supplies the values of the current record to an evaluation.
class IFilterRecord {
 public:
  virtual ~IFilterRecord() = default;
  virtual TFilterValue FieldValue(int fieldIndex) const = 0;
};

/// A parsed filter. `Parse` resolves field names through `resolve`, which
/// answers the field's index or −1; an unknown name raises `EDatabaseError`.
class TFilterExpression {
 public:
  using TFieldResolver = std::function<int(std::string_view name)>;
  /// Answers the bound value of the parameter `name` (without the colon);
  /// false when there is none.
  using TParamResolver = std::function<bool(std::string_view name, TFilterValue& value)>;

  /// Parses `text`; an empty or blank text accepts every record. A ":name"
  /// operand takes its value from `params` once, while parsing; a name it
  /// does not know (or any parameter without `params`) raises `EDatabaseError`.
  static std::unique_ptr<TFilterExpression> Parse(std::string_view text, const TFieldResolver& resolve,
                                                  const TParamResolver& params = nullptr);
  ~TFilterExpression();

  /// True when the record passes.
  bool Evaluate(const IFilterRecord& record, const TFilterOptionsFlags& options) const;
  /// Indices of the fields the expression reads.
  const std::vector<int>& UsedFields() const { return FUsedFields; }

  struct Node;

 private:
  TFilterExpression() = default;
  std::unique_ptr<Node> FRoot;
  std::vector<int> FUsedFields;
};

/// SQL LIKE match: '%' any run, '_' one character (UTF-8 aware); `escape`
/// (0 for none) makes the next character literal.
bool FilterLikeMatch(std::string_view text, std::string_view pattern, bool caseInsensitive, char escape = 0);

/// Parses "YYYY-MM-DD[( |T)HH:MM[:SS[.fff]]]", "HH:MM[:SS[.fff]]" or
/// "DD-MM-YYYY"/"DD/MM/YYYY" (with an optional time) into a date-time;
/// false when the text is none of these.
bool FilterParseDateTime(std::string_view text, double& result);

}  // namespace db
