// A grid search as an SQL condition. Every value of the browser becomes a
// bound parameter: the condition only holds the grid's own column names, the
// operators' fixed forms and markers (":p1", ":p2", ...), and the search data
// holds the values, typed by the data set's field where there is one.
#include <algorithm>
#include <set>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// ===========================================================================
// Conditions of the tree
// ===========================================================================

std::string TIWZQJQProviderSearchRule::GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet,
                                              const TIWZQJQProviderRuleSQLFunc& ASQLFunc) {
  // Without a translator the rule yields an empty text, which the enclosing filter skips like any
  // other empty condition.
  return ASQLFunc ? ASQLFunc(Sender, ADataSet, this) : std::string();
}

// Writes this filter's own rules first and its sub-groups after them, the same order in which
// GetSearchSQL hands out the markers. A filter whose rules and groups all come out empty returns
// an empty text, so no stray "()" or operator is left for the level above.
std::string TIWZQJQProviderSearchFilter::GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet,
                                                const TIWZQJQProviderRuleSQLFunc& ASQLFunc) {
  const std::string op = std::string(" ") + ZQSearchGroupOpText(FGroupOp) + " ";
  std::string result;
  if (FRules)
    for (int i = 0; i < FRules->GetCount(); ++i) {
      const std::string s = FRules->GetItem(i)->GetSQL(Sender, ADataSet, ASQLFunc);
      if (s.empty()) continue;
      // The operator goes in only once something has been written, so a skipped first rule leaves
      // no leading operator. With rules a, (empty), c the text becomes "(a)", the operator, "(c)".
      if (!result.empty()) result += op;
      result += "(" + s + ")";
    }
  if (FGroups) {
    const std::string g = FGroups->GetSQL(Sender, ADataSet, ASQLFunc);
    // The groups' text gets no parentheses around it as a whole; each group inside it already has
    // its own, put there by TIWZQJQProviderSearchFilters::GetSQL.
    if (!g.empty()) result += (result.empty() ? "" : op) + g;
  }
  return result;
}

std::string TIWZQJQProviderSearchFilters::GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet,
                                                 const TIWZQJQProviderRuleSQLFunc& ASQLFunc) {
  // The groups are joined by the operator of FSearchFilter, and by goOR when the list has none.
  const std::string op =
      std::string(" ") + ZQSearchGroupOpText(FSearchFilter ? FSearchFilter->GetGroupOp() : goOR) + " ";
  std::string result;
  for (int i = 0; i < GetCount(); ++i) {
    const std::string s = GetItem(i)->GetSQL(Sender, ADataSet, ASQLFunc);
    if (s.empty()) continue;
    if (!result.empty()) result += op;
    result += "(" + s + ")";
  }
  return result;
}

std::string TIWZQJQProviderSearchData::GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet,
                                              const TIWZQJQProviderRuleSQLFunc& ASQLFunc) {
  return FFilter ? FFilter->GetSQL(Sender, ADataSet, ASQLFunc) : std::string();
}

// ===========================================================================
// Markers and bound values
// ===========================================================================

namespace {

// Fields of these types take the search text exactly as typed: Typed returns it before trimming or
// parsing.
bool IsText(db::TFieldType AType) {
  switch (AType) {
    case db::ftString: case db::ftFixedChar: case db::ftWideString: case db::ftFixedWideChar:
    case db::ftFmtMemo: case db::ftWideMemo: case db::ftMemo: case db::ftGuid:
      return true;
    default:
      return false;
  }
}

// The escaped text of a pattern: the user's own "%", "_" and "\" match themselves.
std::string EscapeLike(const std::string& AText) {
  // Works together with the "escape" clause that DoRuleToSQL adds to its "like" conditions. The
  // input 5%_a becomes 5\%\_a. The wildcards that GetSearchSQL puts around the piece are added
  // after this call, so they stay active.
  std::string r;
  for (char c : AText) {
    if (c == '%' || c == '_' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

// The value of a comparison or list piece, typed by the field: numbers,
// Booleans and dates when the text reads as one, text otherwise.
rtl::Variant Typed(const std::string& AText, db::TField* AField) {
  // Without a field there is no type to convert to, so the text is bound as it is, spaces
  // included.
  if (!AField || IsText(AField->GetDataType())) return rtl::Variant(AText);
  const std::string t = rtl::Trim(AText);
  switch (AField->GetDataType()) {
    case db::ftSmallint: case db::ftInteger: case db::ftWord: case db::ftAutoInc: case db::ftLargeint: {
      Int64 v = 0;
      // A text that does not parse leaves the switch and reaches the text fallback at the end:
      // "12.5" for an integer field is bound as the string "12.5".
      if (rtl::TryStrToInt64(t, v)) return rtl::Variant(v);
      break;
    }
    case db::ftFloat: case db::ftCurrency: case db::ftBCD: case db::ftFMTBcd: {
      double v = 0;
      if (rtl::TryStrToFloat(t, v, ZQXmlFormatSettings())) return rtl::Variant(v);
      break;
    }
    case db::ftBoolean:
      // The words match in either letter case; besides them only "1" and "0" are read as Booleans.
      if (rtl::SameText(t, "true") || t == "1") return rtl::Variant(true);
      if (rtl::SameText(t, "false") || t == "0") return rtl::Variant(false);
      break;
    case db::ftDate: case db::ftTime: case db::ftDateTime: case db::ftTimeStamp: {
      // As the data set provider reads key dates: the XML settings' forms.
      rtl::TDateTime v = 0;
      const db::TFieldType type = AField->GetDataType();
      const bool read = type == db::ftDate   ? rtl::TryStrToDate(t, v, ZQXmlFormatSettings())
                        : type == db::ftTime ? rtl::TryStrToTime(t, v, ZQXmlFormatSettings())
                                             : rtl::TryStrToDateTime(t, v, ZQXmlFormatSettings());
      if (read) return rtl::Variant::FromDate(v);
      break;
    }
    default:
      break;
  }
  // The fallback returns the original text, not the trimmed copy used for parsing.
  return rtl::Variant(AText);
}

// The grid column a rule names (case-sensitive), or null.
TIWZQJQGridCol* RuleColumn(rtl::TObject* Sender, TIWZQJQProviderSearchRule* ARule) {
  // A sender that is not a grid gives null as well, so callers must check the result before using
  // it.
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  return grid ? grid->GetJQGridColumns()->GetItemByName(ARule->GetName()) : nullptr;
}

}  // namespace

// Works in two passes over the same tree. The first gives each rule its markers and typed values
// and lists them in the data's parameters; the second builds the condition through DoRuleToSQL,
// which reads those markers. Parameters of rules that produced no text are removed at the end.
std::string TIWZQJQGridCustomProvider::GetSearchSQL(rtl::TObject* Sender, db::TDataSet* ADataSet,
                                                    TIWZQJQProviderSearchData* AData) {
  if (!AData) return {};
  std::vector<TIWZQJQProviderSearchParam>& params = AData->GetParams();
  // The names are numbered from the size of this list, so clearing it makes a repeated call start
  // at "p1" again.
  params.clear();
  // Markers first, so that an OnRuleToSQL handler finds them.
  std::function<void(TIWZQJQProviderSearchFilter*)> number = [&](TIWZQJQProviderSearchFilter* AFilter) {
    if (AFilter->GetRulesAssigned())
      for (int i = 0; i < AFilter->GetRules()->GetCount(); ++i) {
        TIWZQJQProviderSearchRule* rule = AFilter->GetRules()->GetItem(i);
        TIWZQJQGridCol* col = RuleColumn(Sender, rule);
        // A rule without a known column or field still gets markers here; its comparison values
        // are then bound as text.
        db::TField* field = col && ADataSet ? ADataSet->FindField(col->GetMappingName()) : nullptr;
        const TIWZQJQProviderSearchOperator op = rule->GetOper();
        std::vector<std::string> pieces;
        // The two null tests compare with no value, so they get no piece, no marker and no
        // parameter.
        if (op == soIsNull || op == soIsNotNull) {
        } else if (op == sopIsIn || op == sopIsNotIn) {
          // Each value of the list gets a marker of its own: with one parameter bound before, a
          // list of three values takes ":p2", ":p3" and ":p4".
          pieces = ZQSearchListValues(rule->GetValue());
        } else {
          pieces.push_back(rule->GetValue());
        }
        std::vector<std::string> markers;
        std::vector<rtl::Variant> values;
        for (const std::string& piece : pieces) {
          // The number is taken before the parameter is added, so the first one is "p1" and no
          // name repeats within the tree.
          const std::string name = "p" + std::to_string(params.size() + 1);
          rtl::Variant value;
          switch (op) {
            // Pattern operators bind text whatever the field's type is. "Begins with" and the
            // value a_b give a\_b%.
            case sopBeginsWith: case sopDoesntBeginsWith: value = rtl::Variant(EscapeLike(piece) + "%"); break;
            case sopEndsWith: case sopDoesntEndWith: value = rtl::Variant("%" + EscapeLike(piece)); break;
            case sopContains: case sopDoesntContain: value = rtl::Variant("%" + EscapeLike(piece) + "%"); break;
            default: value = Typed(piece, field); break;
          }
          // The marker carries the colon and the parameter name does not; the clean-up below
          // relies on this when it cuts off the first character.
          markers.push_back(":" + name);
          values.push_back(value);
          params.push_back({name, value});
        }
        rule->SetBinding(std::move(markers), std::move(values));
      }
    // The recursion goes on with the same parameter list, so the numbers run on through nested
    // groups instead of starting again in each.
    if (AFilter->GetGroupsAssigned())
      for (int i = 0; i < AFilter->GetGroups()->GetCount(); ++i) number(AFilter->GetGroups()->GetItem(i));
  };
  if (AData->GetFilterAssigned()) number(AData->GetFilter());
  // A rule that adds nothing to the condition (it names no column, or the
  // developer's translation left it out) binds nothing either: every value
  // bound has its marker in the condition.
  std::set<std::string> dropped;
  const std::string sql = AData->GetSQL(
      Sender, ADataSet,
      TIWZQJQProviderRuleSQLFunc([&](rtl::TObject* ASender, db::TDataSet* ASet, TIWZQJQProviderSearchRule* ARule) {
        std::string condition = DoRuleToSQL(ASender, ASet, ARule);
        // Covers both an empty result of the OnRuleToSQL handler and a rule whose column is
        // unknown. The names are only collected here and taken out of the list after the walk.
        if (condition.empty()) {
          for (const std::string& marker : ARule->GetMarkers()) dropped.insert(marker.substr(1));
          ARule->SetBinding({}, {});
        }
        return condition;
      }));
  // The remaining names keep their numbers, because the finished condition already contains them:
  // when the rule with "p2" is dropped, "p1" and "p3" stay.
  std::erase_if(params, [&](const TIWZQJQProviderSearchParam& p) { return dropped.count(p.Name) > 0; });
  return sql;
}

// Turns one rule into a condition without touching its values; the text is built from the column's
// SQL name, the operator and the markers bound beforehand. An empty result makes GetSearchSQL drop
// the rule together with its parameters.
std::string TIWZQJQGridCustomProvider::DoRuleToSQL(rtl::TObject* Sender, db::TDataSet*,
                                                   TIWZQJQProviderSearchRule* ARule) {
  if (const TIWZQJQGridDataSetProviderRuleToSQL& handler = GetOnRuleToSQL()) {
    bool handled = false;
    std::string s = handler(this, ARule, handled);
    // The handler's text counts only when it sets the flag, and then even an empty text is final.
    // Otherwise its text is ignored and the standard translation follows.
    if (handled) return s;
  }
  rtl::As<TIWZQJQCustomGrid>(Sender);  // the grid's columns name the fields
  TIWZQJQGridCol* col = RuleColumn(Sender, ARule);
  // The name sent with the rule serves only to look up a column; it is never written into the
  // condition itself.
  if (!col) return {};
  const std::string f = col->GetSQLName();
  const std::vector<std::string>& m = ARule->GetMarkers();
  // Comparison and pattern rules have exactly one marker, list rules use list() instead, and null
  // tests have none.
  const std::string v = m.empty() ? std::string() : m.front();
  auto list = [&]() {
    std::string r;
    // Gives ":p2,:p3,:p4" for three markers, in the order of the list's values.
    for (const std::string& marker : m) r += (r.empty() ? "" : ",") + marker;
    return r;
  };
  switch (ARule->GetOper()) {
    case sopEqual: return f + " = " + v;
    case sopNotEqual: return f + " <> " + v;
    case sopLess: return f + " < " + v;
    case sopLessEqual: return f + " <= " + v;
    case sopGreater: return f + " > " + v;
    case sopGreaterEqual: return f + " >= " + v;
    // Declares the backslash as the escape character, as EscapeLike assumes; without it the
    // escaping would depend on the database's default.
    case sopBeginsWith: case sopEndsWith: case sopContains: return f + " like " + v + " escape '\\'";
    case sopDoesntBeginsWith: case sopDoesntEndWith: case sopDoesntContain:
      return f + " not like " + v + " escape '\\'";
    case sopIsIn: return f + " in (" + list() + ")";
    case sopIsNotIn: return f + " not in (" + list() + ")";
    case soIsNull: return f + " is null";
    case soIsNotNull: return f + " is not null";
  }
  // Reached by an operator value that has no case above, so a new operator must be added to the
  // switch before rules can use it.
  throw EIWZQJQGridProvider(rtl::Format("Invalid Rule Operation: \"%s\" in DoRuleToSQL!",
                                        {rtl::GetEnumName(rtl::TypeInfoOf<TIWZQJQProviderSearchOperator>(),
                                                          static_cast<int>(ARule->GetOper()))}));
}

}  // namespace zq
