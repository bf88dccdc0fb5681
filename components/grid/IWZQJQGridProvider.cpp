/*
 * Turns the parameters posted by a jqGrid into typed request data, hands that data to a provider's
 * steps or events, and writes rows back as XML. DispatchAction picks one Dispatch method, which
 * reads and checks the parameters with the helpers here and then runs the before, main and after
 * steps on one shared data object. Rows are answered either through a kept XML document, built
 * with BeginRowsDocument and WriteRowsHeader and sent by SendXMLDocument, or as text through
 * TIWZQJQGridRowsWriter, which can also record them as kept rows. Row ids get an extra encoding on
 * the way out, and the kept copy holds them plain. A sorted registry at the end maps names to
 * provider classes.
 */
#include "components/grid/IWZQJQGridProvider.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "core/framework/common/ZQPostedList.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

// ---------------------------------------------------------------------------
// Field tables of the request data (what ToJson writes)
// ---------------------------------------------------------------------------

template <> struct TSuperRtti<TIWZQJQGridSortOrder> : TSuperRttiEnum<TIWZQJQGridSortOrder, gsoAsc, gsoDesc> {};
template <> struct TSuperRtti<TIWZQJQProviderSearchKind> : TSuperRttiEnum<TIWZQJQProviderSearchKind, skClear, skToolbar> {};

// The descriptor is a function static, so it is built on the first call and each later call
// returns the same address. The strings are the names written to the JSON, so renaming a member
// here changes the output.
template <> struct TSuperRtti<TIWZQJQProviderGetData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderGetData;
    static const TSuperRttiType t = TSuperRttiBuilder<T>::Class("TIWZQJQProviderGetData", "IWZQJQGridCustomProvider")
                                        .Field("Rows", &T::Rows)
                                        .Field("Page", &T::Page)
                                        .Field("SortIdx", &T::SortIdx)
                                        .Field("SortOrder", &T::SortOrder)
                                        .Field("Level", &T::Level)
                                        .Field("NodeId", &T::NodeId)
                                        .Make();
    return &t;
  }
};

// Inherits brings in the rows, page, sort and node fields of the get data. The filter is not
// listed, so the JSON of a search tells its kind but not its rules.
template <> struct TSuperRtti<TIWZQJQProviderSearchData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderSearchData;
    static const TSuperRttiType t = TSuperRttiBuilder<T>::Class("TIWZQJQProviderSearchData", "IWZQJQGridCustomProvider")
                                        .Inherits<TIWZQJQProviderGetData>()
                                        .Field("Kind", &T::Kind)
                                        .Make();
    return &t;
  }
};

// The posted fields are written as [{"Name":..,"Value":..}, ...] by a handler
// of their own: a collection has no field table.
template <> struct TSuperRtti<TIWZQJQProviderFieldValues> {
  static const TSuperRttiType* Type() {
    // Built by hand without any field. What matters is the address of this static: DataToJson
    // registers FieldValuesToJson under exactly this pointer, so Type() has to return the same
    // object on each call.
    static const TSuperRttiType t = [] {
      TSuperRttiType d;
      d.Kind = TSuperTypeKind::tkClass;
      d.Name = "TIWZQJQProviderFieldValues";
      d.UnitName = "IWZQJQGridCustomProvider";
      return d;
    }();
    return &t;
  }
};

// FieldValues is a plain pointer member, so the handler for its type is given the address of that
// pointer and not the collection itself. FieldValuesToJson casts accordingly.
template <> struct TSuperRtti<TIWZQJQProviderAddData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderAddData;
    static const TSuperRttiType t = TSuperRttiBuilder<T>::Class("TIWZQJQProviderAddData", "IWZQJQGridCustomProvider")
                                        .Field("FieldValues", &T::FieldValues)
                                        .Make();
    return &t;
  }
};

// Builds on the add data: an edit is written with the posted fields plus the row id and the flag
// that tells a cell edit from a row edit.
template <> struct TSuperRtti<TIWZQJQProviderEditData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderEditData;
    static const TSuperRttiType t = TSuperRttiBuilder<T>::Class("TIWZQJQProviderEditData", "IWZQJQGridCustomProvider")
                                        .Inherits<TIWZQJQProviderAddData>()
                                        .Field("ID", &T::ID)
                                        .Field("CellEdit", &T::CellEdit)
                                        .Make();
    return &t;
  }
};

// Lists the paging and sort fields itself instead of inheriting them from the get data, so a
// paging field added there does not show up here.
template <> struct TSuperRtti<TIWZQJQProviderExportExcelData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderExportExcelData;
    static const TSuperRttiType t =
        TSuperRttiBuilder<T>::Class("TIWZQJQProviderExportExcelData", "IWZQJQGridCustomProvider")
            .Field("Rows", &T::Rows)
            .Field("Page", &T::Page)
            .Field("SortIdx", &T::SortIdx)
            .Field("SortOrder", &T::SortOrder)
            .Field("Filename", &T::Filename)
            .Field("ExportHiddenColumns", &T::ExportHiddenColumns)
            .Make();
    return &t;
  }
};

template <> struct TSuperRtti<TIWZQJQProviderGetImageData> {
  static const TSuperRttiType* Type() {
    using T = TIWZQJQProviderGetImageData;
    static const TSuperRttiType t =
        TSuperRttiBuilder<T>::Class("TIWZQJQProviderGetImageData", "IWZQJQGridCustomProvider")
            .Field("Name", &T::Name)
            .Field("ID", &T::ID)
            .Field("CellValue", &T::CellValue)
            .Make();
    return &t;
  }
};

// The properties go through the getters and setters by name, separately from the JSON tables
// above. A renamed property has to be changed in both places where both are used.
RTL_DEFINE_CLASS(TIWZQJQProviderFieldValue, "IWZQJQGridCustomProvider") {
  c.Prop("Name", &TIWZQJQProviderFieldValue::GetName, &TIWZQJQProviderFieldValue::SetName);
  c.Prop("Value", &TIWZQJQProviderFieldValue::GetValue, &TIWZQJQProviderFieldValue::SetValue);
}
RTL_DEFINE_CLASS(TIWZQJQProviderFieldValues, "IWZQJQGridCustomProvider") {}
RTL_DEFINE_CLASS(TIWZQJQProviderGetColSummaryItem, "IWZQJQGridCustomProvider") {
  c.Prop("Name", &TIWZQJQProviderGetColSummaryItem::GetName, &TIWZQJQProviderGetColSummaryItem::SetName);
  c.Prop("Value", &TIWZQJQProviderGetColSummaryItem::GetValue, &TIWZQJQProviderGetColSummaryItem::SetValue);
}
RTL_DEFINE_CLASS(TIWZQJQProviderGetColSummaryItems, "IWZQJQGridCustomProvider") {}

RTL_DEFINE_CLASS(TIWZQJQGridCustomProvider, "IWZQJQGridCustomProvider") {
// Expanded once for each entry of the provider's event list. An entry X becomes a property "X"
// with the accessors GetX and SetX, so an event added to the list is published without a change
// here, provided that both accessors exist.
#define ZQ_GRID_PROVIDER_EVENT_PROP(Name, Type) \
  c.Prop(#Name, &TIWZQJQGridCustomProvider::Get##Name, &TIWZQJQGridCustomProvider::Set##Name);
  ZQ_GRID_PROVIDER_EVENTS(ZQ_GRID_PROVIDER_EVENT_PROP)
#undef ZQ_GRID_PROVIDER_EVENT_PROP
}

namespace {

// Receives the address of the FieldValues pointer. A null pointer gives an empty array rather than
// a JSON null, and the order and any duplicates of the posted fields are kept.
ISuperObject FieldValuesToJson(TSuperRttiContext&, const void* value, const ISuperObject&) {
  ISuperObject result(new TSuperObject(stArray));
  if (auto* values = *static_cast<TIWZQJQProviderFieldValues* const*>(value)) {
    for (int i = 0; i < values->GetCount(); ++i) {
      ISuperObject item(new TSuperObject(stObject));
      item->AsObject()->PutS("Name", values->GetItem(i)->GetName());
      item->AsObject()->PutS("Value", values->GetItem(i)->GetValue());
      result->AsArray()->Add(item);
    }
  }
  return result;
}

/// `T`'s JSON form in the caller's context or a new one, with the posted
/// fields' handler in place.
template <class T>
ISuperObject DataToJson(T* AData, TSuperRttiContext* ctx) {
  // The local context serves only calls without one and lives until the JSON is finished. With a
  // caller's context the handler is added to it and stays there after the call.
  TSuperRttiContext own;
  TSuperRttiContext& use = ctx ? *ctx : own;
  // The key is the descriptor's address. It has to be registered before ToJson runs, because the
  // type has no field table from which its contents could be written.
  use.SerialToJson.emplace(TSuperRtti<TIWZQJQProviderFieldValues>::Type(), &FieldValuesToJson);
  return TSuperObjectHelper::ToJson(AData, &use);
}

}  // namespace

ISuperObject TIWZQJQProviderGetData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }

// Defaulted here and not in the class, so the code that frees FFilter is generated where the
// search filter's header is included.
TIWZQJQProviderSearchData::TIWZQJQProviderSearchData() = default;
TIWZQJQProviderSearchData::~TIWZQJQProviderSearchData() = default;
ISuperObject TIWZQJQProviderSearchData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }

// Makes the filter on first use and keeps ownership. Code that only wants to know whether a filter
// exists should ask GetFilterAssigned, as DispatchSearch does, because this call creates one.
TIWZQJQProviderSearchFilter* TIWZQJQProviderSearchData::GetFilter() {
  if (!FFilter) FFilter.reset(rtl::Create<TIWZQJQProviderSearchFilter>(nullptr));
  return FFilter.get();
}

// Compares names in any case and returns the first match, so a later field of the same name is
// reached only by index. The result still belongs to the collection; null means that no such field
// was posted.
TIWZQJQProviderFieldValue* TIWZQJQProviderFieldValues::GetItemByName(std::string_view AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (rtl::SameText(GetItem(i)->GetName(), AName)) return GetItem(i);
  return nullptr;
}

// The request data owns the collection made by GetFieldValues. A handler that wants to keep values
// beyond the request has to copy them, since the collection goes with the data. Deleting null is
// harmless when no field was read.
TIWZQJQProviderAddData::~TIWZQJQProviderAddData() { delete FieldValues; }

ISuperObject TIWZQJQProviderAddData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }

// Creates the collection on first use, so it never returns null. The edit data inherits this and
// fills the same member.
TIWZQJQProviderFieldValues* TIWZQJQProviderAddData::GetFieldValues() {
  if (!FieldValues) FieldValues = new TIWZQJQProviderFieldValues();
  return FieldValues;
}

// DataToJson chooses the field table by the static type of `this`. That is why each data class has
// its own ToJson: through the inherited one, ID and CellEdit would be missing from an edit.
ISuperObject TIWZQJQProviderEditData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }
ISuperObject TIWZQJQProviderExportExcelData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }
ISuperObject TIWZQJQProviderGetImageData::ToJson(TSuperRttiContext* ctx) { return DataToJson(this, ctx); }

// ---------------------------------------------------------------------------
// Format settings
// ---------------------------------------------------------------------------

// Made on first use, not while the program's globals are still being made:
// the platform's settings may not be there yet.
rtl::TFormatSettings& ZQSysFormatSettings() {
  // A copy taken at the first call. Later changes to the platform's settings do not reach it,
  // while changes made through the returned reference hold for the rest of the program.
  static rtl::TFormatSettings settings = rtl::FormatSettings;
  return settings;
}

rtl::TFormatSettings& ZQXmlFormatSettings() {
  // Starts from the system settings as they are at the first call and pins the separators and the
  // date and time formats below, so that the text does not depend on the machine's locale.
  // Settings not assigned here keep the system's values.
  static rtl::TFormatSettings settings = [] {
    rtl::TFormatSettings fs = ZQSysFormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "YYYY-MM-dd";
    fs.TimeSeparator = ':';
    fs.ShortTimeFormat = "hh:mm";
    fs.LongTimeFormat = "hh:mm:ss";
    return fs;
  }();
  return settings;
}

// One set of limits for the whole program, handed out by reference. The checks read it anew on
// each request, so a changed limit applies from the next request on.
TIWZQJQGridRequestLimits& ZQGridRequestLimits() {
  static TIWZQJQGridRequestLimits limits;
  return limits;
}

// Splits at commas and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives
// one empty piece. Nothing is trimmed or unquoted.
std::vector<std::string> ZQSearchListValues(std::string_view AValue) {
  const int most = ZQGridRequestLimits().MaxListValues;
  // A list has one value more than it has commas, so reaching the limit in commas already means
  // one value too many. With a limit of 3, "a,b,c" has two commas and passes, while "a,b,c,d" has
  // three and raises. Counting first avoids building a long list only to refuse it.
  if (std::count(AValue.begin(), AValue.end(), ',') >= most)
    throw EIWZQJQGridProvider(rtl::Format("A search list holds more than %d values!", {most}));
  std::vector<std::string> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t comma = AValue.find(',', start);
    // npos as the length takes the rest of the text, which is the last piece.
    const std::size_t length = comma == std::string_view::npos ? std::string_view::npos : comma - start;
    pieces.emplace_back(AValue.substr(start, length));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

namespace {

// ---------------------------------------------------------------------------
// Request parameters
// ---------------------------------------------------------------------------

/// A parameter line's name and value (a line without "=" has no name).
std::pair<std::string_view, std::string_view> SplitParam(const std::string& ALine) {
  // Only the first "=" separates, so a value may contain more of them: "oper=Excel&Filename=a.xls"
  // gives the name "oper" and the value "Excel&Filename=a.xls". The returned views point into
  // ALine and must not outlive it.
  const std::size_t eq = ALine.find('=');
  if (eq == std::string::npos) return {std::string_view(), std::string_view(ALine)};
  return {std::string_view(ALine).substr(0, eq), std::string_view(ALine).substr(eq + 1)};
}

/// The value of the first parameter of that name (any case); "" when none.
std::string ParamValue(rtl::TStrings* AParams, std::string_view AName) {
  for (int i = 0; i < AParams->GetCount(); ++i) {
    // Kept in a named string because SplitParam returns views into it; splitting the temporary
    // directly would leave both views dangling after this statement.
    const std::string line = AParams->Get(i);
    auto [name, value] = SplitParam(line);
    if (!name.empty() && rtl::SameText(name, AName)) return std::string(value);
  }
  return {};
}

/// Rows, page and sort of a rows, search or export request. Rows and page
/// are the visitor's: they are checked here, before any
/// provider or handler computes with them, so that no page or page size
/// makes the arithmetic of a page's records overflow.
void ReadPaging(rtl::TStrings* AParams, int& ARows, int& APage, std::string& ASortIdx,
                TIWZQJQGridSortOrder& ASortOrder) {
  // A missing parameter reads as "", which is no number, and so takes the default like any other
  // unreadable text. Reading 64 bits lets an oversized number reach the range checks below instead
  // of being cut on the way.
  auto number = [AParams](std::string_view AName, Int64 ADefault) {
    Int64 value = 0;
    return rtl::TryStrToInt64(ParamValue(AParams, AName), value) ? value : ADefault;
  };
  Int64 rows = number("rows", 0);
  // "totalrows" steps in when "rows" is missing, unreadable or below 1: rows=-1 with totalrows=500
  // asks for 500 rows. If neither gives at least 1 the request is refused, which also keeps the
  // division by ARows further down from meeting zero.
  if (rows < 1) rows = number("totalrows", 0);
  if (rows < 1) throw EIWZQJQGridProvider("Rows not sent by jqGrid plugin!");
  const int most = ZQGridRequestLimits().MaxRows;
  // Checked while the number still has 64 bits; the cast to int comes only after it is known to
  // fit.
  if (rows > most) throw EIWZQJQGridProvider(rtl::Format("More than %d rows asked for one page!", {most}));
  ARows = static_cast<int>(rows);
  // A page before the first is the first. Record counts are 32-bit: a page
  // whose records would start beyond them lies beyond the last page of any
  // data, as does the last page it is cut to (providers answer page 1).
  APage = static_cast<int>(std::clamp<Int64>(number("page", 1), 1, INT32_MAX / ARows));
  // The sort column is passed on as the browser sent it and is not matched against the grid's
  // columns here. A provider that builds a query from it has to do that itself.
  ASortIdx = ParamValue(AParams, "sidx");
  // Only the exact lower-case "desc" sorts downwards. A missing or different value means
  // ascending.
  ASortOrder = ParamValue(AParams, "sord") == "desc" ? gsoDesc : gsoAsc;
}

/// The exact inverse of jqGrid's htmlEncode (&amp; &quot; &lt; &gt;).
std::string GridHtmlDecode(std::string_view AText) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
  // One pass from left to right that never looks again at what it has written, so exactly one
  // level of encoding is undone: "&amp;lt;" becomes "&lt;" and not "<". An "&" that starts none of
  // the four entities is copied as it is.
  std::string out;
  out.reserve(AText.size());
  for (std::size_t i = 0; i < AText.size();) {
    bool decoded = false;
    if (AText[i] == '&') {
      for (const auto& [entity, ch] : kEntities) {
        if (AText.substr(i, entity.size()) == entity) {
          out.push_back(ch);
          i += entity.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out.push_back(AText[i++]);
  }
  return out;
}

/// Whether the grid that sent a request posts its form, inline and cell
/// values HTML-encoded (its "autoencode", on by default).
bool SenderEncodesValues(rtl::TObject* Sender) {
  // The cast gives null for a null Sender and for one that is no grid; the values are then taken
  // as not encoded.
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  return grid && grid->GetJQGridOptions()->GetAutoEncode();
}

/// The grid's toolbar search settings: its group operation and its default
/// operator (the first fourteen operators match its operators by place);
/// false when Sender is no grid.
bool SenderToolbarSearch(rtl::TObject* Sender, TIWZQJQProviderSearchGroupOperation& AGroupOp,
                         TIWZQJQProviderSearchOperator& ADefault) {
  // Pins only the two ends of the range on which the cast below relies. The operators between them
  // have to keep the same order in both enumerations, and the compiler does not check that.
  static_assert(static_cast<int>(gsoEqual) == sopEqual && static_cast<int>(gsoDoesntContain) == sopDoesntContain);
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  // Both output arguments are left untouched here, so the caller's initial values stay in force.
  if (!grid) return false;
  TIWZQJQGridToolbarSearch* toolbar = grid->GetJQGridToolbarSearch();
  AGroupOp = toolbar->GetGroupOp() == soAND ? goAND : goOR;
  ADefault = static_cast<TIWZQJQProviderSearchOperator>(toolbar->GetDefaultSearch());
  return true;
}

/// The row id of an edit: "id"; without one, the value of the grid's key
/// column (jqGrid's row editing posts the row's id under the key column's
/// name when the grid has one).
std::string EditRowId(rtl::TObject* Sender, rtl::TStrings* AParams) {
  auto posted = [&](std::string_view AName) {
    // The split views point into a temporary string, which lives until the end of this condition.
    // That is long enough for the comparison, but the view may not be stored.
    for (int i = 0; i < AParams->GetCount(); ++i)
      if (rtl::SameText(SplitParam(AParams->Get(i)).first, AName)) return true;
    return false;
  };
  // It is the presence of "id" that counts, not its content: an "id" posted empty gives an empty
  // row id and the key column is not asked. Otherwise the first key column whose name was posted
  // wins, and without any the result is "".
  if (!posted("id"))
    if (auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender)) {
      TIWZQJQGridColModel* cols = grid->GetJQGridColumns();
      for (int c = 0; c < cols->GetCount(); ++c)
        if (cols->GetItem(c)->GetKey() && posted(cols->GetItem(c)->GetName()))
          return ParamValue(AParams, cols->GetItem(c)->GetName());
    }
  return ParamValue(AParams, "id");
}

/// Whether Sender is a grid with a column named "id". jqGrid posts the row
/// id under that name, in that column's place among the fields.
bool SenderHasIdColumn(rtl::TObject* Sender) {
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  return grid && grid->GetJQGridColumns()->GetItemByName("id");
}

/// The fields of an add or edit: every parameter before the first "oper"
/// or "id", decoded when the grid encodes them. In a grid with a column named
/// "id" that line is the row id and the fields go on after it.
void ReadFieldValues(rtl::TObject* Sender, rtl::TStrings* AParams, TIWZQJQProviderFieldValues* AValues) {
  const bool decode = SenderEncodesValues(Sender);
  const bool idColumn = SenderHasIdColumn(Sender);
  for (int i = 0; i < AParams->GetCount(); ++i) {
    const std::string line = AParams->Get(i);
    auto [name, value] = SplitParam(line);
    // Has to come before the test that ends the loop. With name=Ann, id=7, city=Rome, oper=edit, a
    // grid with an "id" column yields the fields name and city; without such a column the loop
    // stops at id and yields only name.
    if (name == "id" && idColumn) continue;
    if (name == "oper" || name == "id") break;
    TIWZQJQProviderFieldValue* field = AValues->Add();
    field->SetName(std::string(name));
    // Decoding makes a copy in either case, since the view points into the local line that goes
    // away with this round of the loop.
    field->SetValue(decode ? GridHtmlDecode(value) : std::string(value));
  }
}

/// The rules of a toolbar search: the parameters after the last "sord",
/// visited from the end.
void ReadToolbarSearch(rtl::TObject* Sender, rtl::TStrings* AParams, TIWZQJQProviderSearchFilter* AFilter) {
  // Used for a sender that is no grid: rules compare for equality, and the filter keeps the group
  // operation it was created with, because groupOp is set only when the grid supplied it.
  TIWZQJQProviderSearchGroupOperation groupOp = goOR;
  TIWZQJQProviderSearchOperator oper = sopEqual;
  if (SenderToolbarSearch(Sender, groupOp, oper)) AFilter->SetGroupOp(groupOp);
  TIWZQJQProviderSearchRules* rules = AFilter->GetRules();
  auto addRule = [&](std::string_view AName, std::string_view AValue) {
    TIWZQJQProviderSearchRule* rule = rules->Add(std::string(AName));
    rule->SetValue(std::string(AValue));
    rule->SetOper(oper);
  };
  // Walking backwards finds the last "sord" first and stops there, so paging and sort parameters
  // before it do not become rules. Without any "sord" the whole list is read as rules. The rules
  // end up in the reverse of the posted order.
  for (int i = AParams->GetCount() - 1; i >= 0; --i) {
    const std::string line = AParams->Get(i);
    auto [name, value] = SplitParam(line);
    if (name == "sord") break;
    // Only these two names are tried as JSON. If the text is no JSON object, the parameter is
    // treated like an ordinary search field with that name.
    ISuperObject json = (name == "sdata" || name == "sopt") ? SO(value) : ISuperObject();
    if (!json || !json->IsType(stObject)) {
      addRule(name, value);
    } else if (name == "sdata") {
      for (const TSuperAvlEntry& member : *json->AsObject()) addRule(member.Name, member.Value() ? member.Value()->AsString() : "");
    } else {
      // Changes the operator of rules that exist already and adds none. Because of the backward
      // walk these come from parameters standing after "sopt" in the list; a member naming no such
      // rule is ignored. An unknown operator code raises in StrToOper.
      for (const TSuperAvlEntry& member : *json->AsObject()) {
        if (TIWZQJQProviderSearchRule* rule = rules->GetItemByName(member.Name))
          rule->SetOper(TIWZQJQGridCustomProvider::StrToOper(member.Value() ? member.Value()->AsString() : ""));
      }
    }
  }
}

/// The rules of a filter tree, depth first.
void ForEachRule(TIWZQJQProviderSearchFilter* AFilter,
                 const std::function<void(TIWZQJQProviderSearchRules*, int)>& AVisit) {
  // The rules are visited from last to first so that the visitor may delete the one it is given:
  // the indexes still to come stay valid. The Assigned tests come first so that a mere walk does
  // not ask for collections the filter never needed.
  if (AFilter->GetRulesAssigned())
    for (int i = AFilter->GetRules()->GetCount() - 1; i >= 0; --i) AVisit(AFilter->GetRules(), i);
  if (AFilter->GetGroupsAssigned())
    for (int i = 0; i < AFilter->GetGroups()->GetCount(); ++i) ForEachRule(AFilter->GetGroups()->GetItem(i), AVisit);
}

/// A search costs in the size of its text: bounded before it is read.
void CheckSearchSize(rtl::TStrings* AParams) {
  // Counts the names and values of all parameters, not only those of the search, so paging and
  // custom fields use up part of the same allowance.
  std::size_t bytes = 0;
  for (int i = 0; i < AParams->GetCount(); ++i) bytes += AParams->Get(i).size();
  const std::size_t most = ZQGridRequestLimits().MaxSearchBytes;
  if (bytes > most) throw EIWZQJQGridProvider("A search of more than " + std::to_string(most) + " bytes!");
}

/// What the grid lets its visitors search: a rule naming a column whose
/// Search is off, or a hidden column without SearchHidden, is dropped, as
/// the browser's search forms never offer them. Names of no column stay
/// (a custom search form posts its own fields); lists are bounded.
void CheckSearchRules(rtl::TObject* Sender, TIWZQJQProviderSearchFilter* AFilter) {
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  // The null test in the visitor matters: for a sender that is no grid no column can be looked up,
  // so no rule is dropped, but the list limit still applies.
  ForEachRule(AFilter, [grid](TIWZQJQProviderSearchRules* ARules, int AIndex) {
    TIWZQJQProviderSearchRule* rule = ARules->GetItem(AIndex);
    // Called only for the exception it raises on an overlong list; the split values are thrown
    // away. It runs before the column test, so an overlong list refuses the request even when its
    // rule would have been dropped.
    if (rule->GetOper() == sopIsIn || rule->GetOper() == sopIsNotIn) ZQSearchListValues(rule->GetValue());
    TIWZQJQGridCol* col = grid ? grid->GetJQGridColumns()->GetItemByName(rule->GetName()) : nullptr;
    if (col && (!col->GetSearch() || (col->GetHidden() && !col->GetSearchOptions()->GetSearchHidden())))
      ARules->Delete(AIndex);
  });
}

}  // namespace

TIWZQJQGridPaging ZQGridPaging(int ARecords, int ARows, int APage) {
  // Repeated here because providers may call this with numbers that did not pass through
  // ReadPaging, and the divisions below need at least 1.
  if (ARows < 1) throw EIWZQJQGridProvider("Rows not sent by jqGrid plugin!");
  TIWZQJQGridPaging paging;
  // A negative count is treated as no records. Then Total is 0, a requested page 1 stays 1, and
  // First and End are both 0.
  paging.Records = ARecords < 0 ? 0 : ARecords;
  // Quotient plus one for a remainder, instead of adding ARows - 1 first, which could overflow for
  // counts near the 32-bit limit. 45 records at 20 a page give 2 and a remainder of 5, so 3 pages.
  paging.Total = paging.Records / ARows + (paging.Records % ARows > 0 ? 1 : 0);
  // A page beyond the last falls back to page 1, not to the last one: with 3 pages, asking for
  // page 4 answers page 1.
  paging.Page = paging.Total < APage ? 1 : APage;
  // First is the zero-based index of the page's first record and End the index after its last.
  // With 45 records, 20 rows and page 3, First is 40 and End is 45. As Page is at most Total
  // whenever it is above 1, the product stays below Records and cannot overflow.
  paging.First = paging.Page > 1 ? (paging.Page - 1) * ARows : 0;
  // Compares with the records left instead of computing First + ARows first, which could exceed 32
  // bits on the last page. In the example 20 is more than the 5 left, so End is Records.
  paging.End = ARows > paging.Records - paging.First ? paging.Records : paging.First + ARows;
  return paging;
}

// ---------------------------------------------------------------------------
// The provider
// ---------------------------------------------------------------------------

TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TIWZQJQGridCustomProvider::~TIWZQJQGridCustomProvider() = default;

void TIWZQJQGridCustomProvider::DispatchAction(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                               TIWZQJQGridAction AAction, rtl::TStrings* AParams,
                                               iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {
  // A new action needs its own case: without a default branch, a value not listed here returns
  // without writing any answer. Row and cell edits share DispatchEdit and differ only in the flag.
  switch (AAction) {
    case gaGet: DispatchGet(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaSearch: DispatchSearch(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaAdd: DispatchAdd(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaEdit: DispatchEdit(Sender, ATransport, false, AParams, ARequest, AResponse); break;
    case gaCellEdit: DispatchEdit(Sender, ATransport, true, AParams, ARequest, AResponse); break;
    case gaDelete: DispatchDelete(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaSubGet: DispatchSubGet(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaExportExcel: DispatchExportExcel(Sender, ATransport, AParams, ARequest, AResponse); break;
    case gaGetImage: DispatchGetImage(Sender, AParams, ARequest, AResponse); break;
  }
}

// The base class knows no current row and answers an empty id, while LocateRowId below raises. A
// provider that can move to a row has to override both.
std::string TIWZQJQGridCustomProvider::GetCurrentRowID(rtl::TObject*) { return {}; }

void TIWZQJQGridCustomProvider::LocateRowId(rtl::TComponent*, const std::string&) {
  throw EIWZQJQGridProvider("Not Implemented!");
}

void TIWZQJQGridCustomProvider::DoLoadSubGridData(const std::string& AID) {
  if (FOnLoadSubGridData) FOnLoadSubGridData(this, AID);
}

bool TIWZQJQGridCustomProvider::DoGetImageProps(rtl::TObject*, TIWZQJQProviderGetImageData*, std::string&,
                                                std::string&, std::string&) {
  // False tells the caller that this provider has no image properties; the three strings are left
  // as they came in.
  return false;
}

void TIWZQJQGridCustomProvider::WriteJSonSuccess(iw::THttpReply* AResponse) {
  ISuperObject success(new TSuperObject(stObject));
  success->AsObject()->PutB("success", true);
  AResponse->SetContentType("text/html");
  AResponse->WriteString(success->AsJSon(false, true, true));
}

TIWZQJQProviderSearchOperator TIWZQJQGridCustomProvider::StrToOper(const std::string& AOper) {
  // Goes through the enumeration by number, so the operators from sopEqual to soIsNotNull have to
  // be contiguous, each with its code in ZQSearchOperatorCode. Codes are compared exactly,
  // including case, and an unknown one raises instead of falling back to equality.
  for (int op = sopEqual; op <= soIsNotNull; ++op) {
    const auto oper = static_cast<TIWZQJQProviderSearchOperator>(op);
    if (ZQSearchOperatorCode(oper) == AOper) return oper;
  }
  throw EIWZQJQGridProvider(rtl::Format("Search operator not supported: \"%s\"!", {AOper}));
}

void TIWZQJQGridCustomProvider::JSonToFilter(const ISuperObject& AJSon, TIWZQJQProviderSearchFilter* AFilter) {
  if (!AJSon || !AJSon->IsType(stObject)) throw EIWZQJQGridProvider("Search filter is no JSON object!");
  TSuperTableString* members = AJSon->AsObject();
  // Anything but "AND" in any case, including a missing member, joins the rules with OR.
  AFilter->SetGroupOp(rtl::SameText(members->GetS("groupOp"), "AND") ? goAND : goOR);
  // A missing "rules" member, or one that is no array, counts as no rules, while a bad element
  // inside the array raises. On an exception AFilter keeps what was read so far, so it should be
  // discarded with the request.
  if (ISuperObject rules = members->GetO("rules"); rules && rules->IsType(stArray)) {
    for (const ISuperObject& element : rules->AsArray()->Items()) {
      if (!element || !element->IsType(stObject)) throw EIWZQJQGridProvider("Search rule is no JSON object!");
      TSuperTableString* rule = element->AsObject();
      TIWZQJQProviderSearchRule* item = AFilter->GetRules()->Add(rule->GetS("field"));
      item->SetOper(StrToOper(rule->GetS("op")));
      item->SetValue(rule->GetS("data"));
    }
  }
  // Each group is an object of the same form as the whole filter, so the method calls itself on a
  // newly added child filter. An element that is no object raises at the top of that call.
  if (ISuperObject groups = members->GetO("groups"); groups && groups->IsType(stArray)) {
    for (const ISuperObject& element : groups->AsArray()->Items())
      JSonToFilter(element, AFilter->GetGroups()->Add());
  }
}

// --- Steps -------------------------------------------------------------------

// The before and after steps raise their events when assigned; a main step
// without its event answers "<Action> not Implemented!".
#define ZQ_PROVIDER_EVENT_STEP(Step, Event, Params, Args) \
  void TIWZQJQGridCustomProvider::Step Params {           \
    if (F##Event) F##Event Args;                          \
  }
// The event is tested before it is called, so an action that nobody handles ends in an exception
// that names it, instead of an empty answer the grid could take for success. An overriding
// provider that does not call this base method needs no event.
#define ZQ_PROVIDER_MAIN_STEP(Step, Event, Action, Params, Args)          \
  void TIWZQJQGridCustomProvider::Step Params {                           \
    if (!F##Event) throw EIWZQJQGridProvider(Action " not Implemented!"); \
    F##Event Args;                                                        \
  }
// Makes all three steps of an action from its name: Get gives DoBeforeGet, DoGet and DoAfterGet,
// which use the fields FOnBeforeGet, FOnGet and FOnAfterGet. The names have to match the header's
// declarations exactly.
#define ZQ_PROVIDER_STEPS(Name, Params, Args)                   \
  ZQ_PROVIDER_EVENT_STEP(DoBefore##Name, OnBefore##Name, Params, Args) \
  ZQ_PROVIDER_MAIN_STEP(Do##Name, On##Name, #Name, Params, Args)        \
  ZQ_PROVIDER_EVENT_STEP(DoAfter##Name, OnAfter##Name, Params, Args)

// The parentheses keep the commas together, so that the whole parameter list travels as one macro
// argument. The names in it have to agree with those in ZQ_STEP_ARGS, since both end up in the
// same generated method.
#define ZQ_STEP_PARAMS(Data)                                                                    \
  (rtl::TObject * Sender, TIWZQJQGridTransport ATransport, Data AData, iw::THttpRequest * ARequest, \
   iw::THttpReply * AResponse)
#define ZQ_STEP_ARGS (Sender, ATransport, AData, ARequest, AResponse)

// Delete hands over the list of ids and SubGet the parent's id instead of a data object. For the
// Excel export all three are plain event steps, so an export without an OnExportExcel handler
// passes without the "not Implemented!" exception.
ZQ_PROVIDER_STEPS(Get, ZQ_STEP_PARAMS(TIWZQJQProviderGetData*), ZQ_STEP_ARGS)
ZQ_PROVIDER_STEPS(Search, ZQ_STEP_PARAMS(TIWZQJQProviderSearchData*), ZQ_STEP_ARGS)
ZQ_PROVIDER_STEPS(Add, ZQ_STEP_PARAMS(TIWZQJQProviderAddData*), ZQ_STEP_ARGS)
ZQ_PROVIDER_STEPS(Edit, ZQ_STEP_PARAMS(TIWZQJQProviderEditData*), ZQ_STEP_ARGS)
ZQ_PROVIDER_STEPS(Delete, ZQ_STEP_PARAMS(rtl::TStrings*), ZQ_STEP_ARGS)
ZQ_PROVIDER_STEPS(SubGet, ZQ_STEP_PARAMS(const std::string&), ZQ_STEP_ARGS)
ZQ_PROVIDER_EVENT_STEP(DoBeforeExportExcel, OnBeforeExportExcel, ZQ_STEP_PARAMS(TIWZQJQProviderExportExcelData*),
                       ZQ_STEP_ARGS)
ZQ_PROVIDER_EVENT_STEP(DoExportExcel, OnExportExcel, ZQ_STEP_PARAMS(TIWZQJQProviderExportExcelData*), ZQ_STEP_ARGS)
ZQ_PROVIDER_EVENT_STEP(DoAfterExportExcel, OnAfterExportExcel, ZQ_STEP_PARAMS(TIWZQJQProviderExportExcelData*),
                       ZQ_STEP_ARGS)
#define ZQ_IMAGE_PARAMS \
  (rtl::TObject * Sender, TIWZQJQProviderGetImageData * AData, iw::THttpRequest * ARequest, iw::THttpReply * AResponse)
#define ZQ_IMAGE_ARGS (Sender, AData, ARequest, AResponse)
ZQ_PROVIDER_STEPS(GetImage, ZQ_IMAGE_PARAMS, ZQ_IMAGE_ARGS)

#undef ZQ_IMAGE_ARGS
#undef ZQ_IMAGE_PARAMS
#undef ZQ_STEP_ARGS
#undef ZQ_STEP_PARAMS
#undef ZQ_PROVIDER_STEPS
#undef ZQ_PROVIDER_MAIN_STEP
#undef ZQ_PROVIDER_EVENT_STEP

// --- Dispatch ----------------------------------------------------------------
// Each builds its request data, runs before, main and after with the same
// arguments and frees the data, also when a step raises.

void TIWZQJQGridCustomProvider::DispatchGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                            rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                            iw::THttpReply* AResponse) {
  // The unique pointer frees the data when a step raises. The steps get a borrowed pointer, valid
  // only during the dispatch, and what the before step changes in the data is what the main step
  // works with.
  auto data = std::make_unique<TIWZQJQProviderGetData>();
  ReadPaging(AParams, data->Rows, data->Page, data->SortIdx, data->SortOrder);
  // A node's rows are one level deeper: the level must leave room for that.
  data->Level = std::clamp(rtl::StrToIntDef(ParamValue(AParams, "n_level"), -1), -1, INT32_MAX - 1);
  // Empty when the request names no node, as for a grid that is no tree; Level is then usually -1
  // as well, the value for a missing "n_level".
  data->NodeId = ParamValue(AParams, "nodeid");
  DoBeforeGet(Sender, ATransport, data.get(), ARequest, AResponse);
  DoGet(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAfterGet(Sender, ATransport, data.get(), ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                               rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                               iw::THttpReply* AResponse) {
  auto data = std::make_unique<TIWZQJQProviderSearchData>();
  ReadPaging(AParams, data->Rows, data->Page, data->SortIdx, data->SortOrder);
  // Has to stay ahead of the branches below, which parse JSON and build rules from the same text.
  CheckSearchSize(AParams);
  if (!rtl::StrToBool(ParamValue(AParams, "_search"))) {
    // No filter is created for a cleared search, so the rule check further down is skipped as
    // well.
    data->SetKind(skClear);
  } else if (std::string field = ParamValue(AParams, "searchField"); !field.empty()) {
    data->SetKind(skSimple);
    TIWZQJQProviderSearchRule* rule = data->GetFilter()->GetRules()->Add(field);
    rule->SetValue(ParamValue(AParams, "searchString"));
    rule->SetOper(StrToOper(ParamValue(AParams, "searchOper")));
  } else if (std::string filters = ParamValue(AParams, "filters"); !filters.empty()) {
    data->SetKind(skComplex);
    JSonToFilter(SO(filters), data->GetFilter());
  } else {
    data->SetKind(skToolbar);
    ReadToolbarSearch(Sender, AParams, data->GetFilter());
  }
  // Runs after all forms of search have filled the filter and before the first step, so handlers
  // see only the rules that remain. All the rules may have been dropped, so a handler has to cope
  // with a filter that has none.
  if (data->GetFilterAssigned()) CheckSearchRules(Sender, data->GetFilter());
  DoBeforeSearch(Sender, ATransport, data.get(), ARequest, AResponse);
  DoSearch(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAfterSearch(Sender, ATransport, data.get(), ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                            rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                            iw::THttpReply* AResponse) {
  auto data = std::make_unique<TIWZQJQProviderAddData>();
  ReadFieldValues(Sender, AParams, data->GetFieldValues());
  DoBeforeAdd(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAdd(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAfterAdd(Sender, ATransport, data.get(), ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, bool ACellEdit,
                                             rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                             iw::THttpReply* AResponse) {
  auto data = std::make_unique<TIWZQJQProviderEditData>();
  // The key column that may have supplied the id is not taken out of the field list, so a handler
  // can find the same value both in ID and among the fields.
  data->SetID(EditRowId(Sender, AParams));
  data->SetCellEdit(ACellEdit);
  ReadFieldValues(Sender, AParams, data->GetFieldValues());
  DoBeforeEdit(Sender, ATransport, data.get(), ARequest, AResponse);
  DoEdit(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAfterEdit(Sender, ATransport, data.get(), ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                               rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                               iw::THttpReply* AResponse) {
  rtl::TStringList ids;
  // The delimiter settings have to be made before the next step, because the list itself is passed
  // to ZQSplitPostedList along with the posted text.
  ids.SetDelimiter(',');
  ids.SetQuoteChar('"');
  ids.SetStrictDelimiter(true);
  ids.AddStrings(ZQSplitPostedList(ParamValue(AParams, "id"), ids));
  DoBeforeDelete(Sender, ATransport, &ids, ARequest, AResponse);
  DoDelete(Sender, ATransport, &ids, ARequest, AResponse);
  DoAfterDelete(Sender, ATransport, &ids, ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                               rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                               iw::THttpReply* AResponse) {
  // Held in a local because the three steps take it by reference. It is empty when no "id" was
  // posted, and the steps run all the same.
  const std::string parentId = ParamValue(AParams, "id");
  DoBeforeSubGet(Sender, ATransport, parentId, ARequest, AResponse);
  DoSubGet(Sender, ATransport, parentId, ARequest, AResponse);
  DoAfterSubGet(Sender, ATransport, parentId, ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                    rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                                    iw::THttpReply* AResponse) {
  auto data = std::make_unique<TIWZQJQProviderExportExcelData>();
  ReadPaging(AParams, data->Rows, data->Page, data->SortIdx, data->SortOrder);
  // The file name travels inside the "oper" value: "Excel&Filename=list.xls" leaves "list.xls". If
  // the marker is not there, the whole "oper" value becomes the file name. A handler should treat
  // it as text from the browser and not as a checked path.
  data->Filename = rtl::StringReplace(ParamValue(AParams, "oper"), "Excel&Filename=", "", rtl::rfReplaceAll);
  // A missing or unreadable value means that hidden columns are left out.
  data->ExportHiddenColumns = rtl::StrToBoolDef(ParamValue(AParams, "exportHiddenCols"), false);
  DoBeforeExportExcel(Sender, ATransport, data.get(), ARequest, AResponse);
  DoExportExcel(Sender, ATransport, data.get(), ARequest, AResponse);
  DoAfterExportExcel(Sender, ATransport, data.get(), ARequest, AResponse);
}

void TIWZQJQGridCustomProvider::DispatchGetImage(rtl::TObject* Sender, rtl::TStrings* AParams,
                                                 iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {
  auto data = std::make_unique<TIWZQJQProviderGetImageData>();
  data->Name = ParamValue(AParams, "name");
  data->ID = ParamValue(AParams, "id");
  data->CellValue = ParamValue(AParams, "cell");
  DoBeforeGetImage(Sender, data.get(), ARequest, AResponse);
  DoGetImage(Sender, data.get(), ARequest, AResponse);
  DoAfterGetImage(Sender, data.get(), ARequest, AResponse);
}

// --- Grids and their documents ----------------------------------------------

TIWZQJQGridList* TIWZQJQGridCustomProvider::GetGridList() {
  // The list is made when it is first asked for. FindGridItem reads FGridList directly instead, so
  // a mere lookup does not create it.
  if (!FGridList) FGridList = std::make_unique<TIWZQJQGridList>();
  return FGridList.get();
}

// A grid can have one item for its own rows and another for its subgrid; the flag chooses between
// them. Null means that this provider keeps nothing for the grid, and the accessors below turn
// that into a neutral answer: 0, an empty text, a null value or -1.
TIWZQJQGridItem* TIWZQJQGridCustomProvider::FindGridItem(rtl::TObject* AGrid, bool AIsSubGrid) {
  return FGridList ? FGridList->GetItemByGrid(AGrid, AIsSubGrid) : nullptr;
}

vcl::TXMLDocument* TIWZQJQGridCustomProvider::GetXMLDoc(rtl::TObject* AGrid, bool AIsSubGrid) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetXMLDoc() : nullptr;
}

int TIWZQJQGridCustomProvider::GetRowCount(rtl::TObject* AGrid, bool AIsSubGrid) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetRowCount() : 0;
}

std::string TIWZQJQGridCustomProvider::GetRowId(rtl::TObject* AGrid, bool AIsSubGrid, int ARowIndex) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetRowId(ARowIndex) : std::string();
}

void TIWZQJQGridCustomProvider::GetRowIds(rtl::TObject* AGrid, bool AIsSubGrid, rtl::TStrings* AList) {
  if (TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid)) {
    item->GetRowIds(AList);
  } else {
    // Cleared so that the caller does not take ids from an earlier use of the list for those of
    // this grid.
    AList->Clear();
  }
}

rtl::Variant TIWZQJQGridCustomProvider::GetCellValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol, int ARow) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetCellValues(ACol, ARow) : rtl::Variant::Null();
}

void TIWZQJQGridCustomProvider::SetCellValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol, int ARow,
                                              const rtl::Variant& AValue) {
  // Writing to a grid without an item is silently ignored, just as reading from one gives null.
  if (TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid)) item->SetCellValues(ACol, ARow, AValue);
}

TIWZQJQVarArray TIWZQJQGridCustomProvider::GetColValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetColValues(ACol) : TIWZQJQVarArray();
}

int TIWZQJQGridCustomProvider::GetRowIndexForRowId(rtl::TObject* AGrid, bool AIsSubGrid, const std::string& ARowId) {
  TIWZQJQGridItem* item = FindGridItem(AGrid, AIsSubGrid);
  return item ? item->GetRowIndexForRowId(ARowId) : -1;
}

rtl::Variant TIWZQJQGridCustomProvider::GetColValue(const vcl::TXMLNode& ARowNode, int ACol) {
  return TIWZQJQGridItem::GetCellOfRow(ARowNode, ACol);
}

void TIWZQJQGridCustomProvider::SetColValue(const vcl::TXMLNode& ARowNode, int ACol, const rtl::Variant& AValue) {
  TIWZQJQGridItem::SetCellOfRow(ARowNode, ACol, AValue);
}

// --- Rows documents ----------------------------------------------------------

vcl::TXMLDocument* TIWZQJQGridCustomProvider::BeginRowsDocument(rtl::TObject* AGrid, bool AIsSubGrid,
                                                                std::unique_ptr<vcl::TXMLDocument>& AFresh) {
  // Reuses the document kept for the grid, if there is one, so that the new rows replace the old
  // ones in place. Otherwise AFresh owns a new document, and the caller has to hold it for as long
  // as it uses the returned pointer. Nodes taken from the kept document before this call are gone
  // after the Clear.
  vcl::TXMLDocument* doc = GetXMLDoc(AGrid, AIsSubGrid);
  if (!doc) {
    AFresh = std::make_unique<vcl::TXMLDocument>();
    doc = AFresh.get();
  }
  doc->Clear();
  return doc;
}

vcl::TXMLNode TIWZQJQGridCustomProvider::WriteRowsHeader(vcl::TXMLDocument* ADoc, const TIWZQJQGridPaging& APaging) {
  // Returns the root element, to which the caller adds the row elements. The document has to be
  // empty at this point, as BeginRowsDocument leaves it.
  vcl::TXMLNode rows = ADoc->AddChild("rows");
  rows.AddChild("page").SetText(rtl::IntToStr(APaging.Page));
  rows.AddChild("total").SetText(rtl::IntToStr(APaging.Total));
  rows.AddChild("records").SetText(rtl::IntToStr(APaging.Records));
  return rows;
}

void TIWZQJQGridCustomProvider::WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions,
                                                  vcl::TXMLNode ARows) {
  // Both public forms lead to the overload with a callback, so the choice of columns and events is
  // the same whether summaries go into a document or into the text writer.
  WriteColSummaries(Sender, AOptions, [&](const std::string& AName, const rtl::Variant& AValue) {
    vcl::TXMLNode node = ARows.AddChild("userdata");
    node.SetAttribute("name", AName);
    node.SetNodeValue(AValue);
  });
}

void TIWZQJQGridCustomProvider::WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions,
                                                  TIWZQJQGridRowsWriter& AWriter) {
  WriteColSummaries(Sender, AOptions,
                    [&](const std::string& AName, const rtl::Variant& AValue) { AWriter.UserData(AName, AValue); });
}

void TIWZQJQGridCustomProvider::WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions,
                                                  const TSummaryWriter& AUserData) {
  // Summaries are sent only if the grid shows a footer row and fills it from the user data;
  // otherwise the handlers, which may be costly, are not called at all.
  if (!AOptions || !AOptions->GetFooterRow() || !AOptions->GetUserDataOnFooter()) return;
  if (!FOnGetColSummaries && !FOnGetColSummariesEx && !FOnGetColSummary) return;
  std::vector<TIWZQJQGridCol*> columns;
  if (TIWZQJQGridColModel* model = AOptions->GetColModel()) {
    for (int i = 0; i < model->GetCount(); ++i) {
      TIWZQJQGridCol* col = model->GetItem(i);
      // A column without a name could not be matched to its footer cell, so it is skipped like one
      // without a summary type.
      if (!col->GetName().empty() && col->GetSummaryType() != gcstNone) columns.push_back(col);
    }
  }
  const TSummaryWriter& userData = AUserData;
  // Only one of the three events is raised, in this order of preference. A handler for a single
  // column is not called when one of the collecting events is assigned. Values start as null, and
  // those left null are not written.
  if (FOnGetColSummaries) {
    TIWZQJQStrArray names;
    for (TIWZQJQGridCol* col : columns) names.push_back(col->GetName());
    TIWZQJQVarArray values(names.size(), rtl::Variant::Null());
    FOnGetColSummaries(Sender, names, values);
    // The handler gets both arrays and may leave them with different lengths, so the loop stops at
    // the shorter one.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
      if (!values[i].IsNull()) userData(names[i], values[i]);
  } else if (FOnGetColSummariesEx) {
    TIWZQJQProviderGetColSummaryItems items;
    for (TIWZQJQGridCol* col : columns) {
      TIWZQJQProviderGetColSummaryItem* item = items.Add();
      item->SetName(col->GetName());
      item->SetValue(rtl::Variant::Null());
    }
    FOnGetColSummariesEx(Sender, &items);
    for (int i = 0; i < items.GetCount(); ++i)
      if (!items.GetItem(i)->GetValue().IsNull()) userData(items.GetItem(i)->GetName(), items.GetItem(i)->GetValue());
  } else {
    for (TIWZQJQGridCol* col : columns) {
      rtl::Variant value = rtl::Variant::Null();
      // The handler is asked by the mapping name, while the result is written under the column's
      // own name. The two can differ, so they must not be swapped.
      FOnGetColSummary(Sender, col->GetMappingName(), col->GetSummaryType(), value);
      if (!value.IsNull()) userData(col->GetName(), value);
    }
  }
}

// Adds one level of encoding for ids, on top of the XML escaping. The id a&b becomes a&amp;b here
// and a&amp;amp;b in the XML text, so the browser's XML parser hands a&amp;b to the grid. Applying
// it twice would change the id.
std::string ZQGridRowIdText(std::string_view AId) {
  std::string out;
  out.reserve(AId.size());
  for (char c : AId) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

using namespace std::string_view_literals;

// What pugixml escapes when it writes a document: in texts "&", "<", ">"
// and the control characters but tab, line feed and return; in attributes
// "&", "<", """ and every control character. A text ends at a NUL.
constexpr std::uint8_t kTextEscape = 1;
// Separate bits, so that one table serves both places and a character can need escaping in one but
// not in the other.
constexpr std::uint8_t kAttributeEscape = 2;

constexpr std::array<std::uint8_t, 256> EscapeTable() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 32; ++c) table[c] = kTextEscape | kAttributeEscape;
  // Has to follow the loop above, which marked these three for both places. They stay as they are
  // in a text and are written as references only in attributes.
  table['\t'] = table['\n'] = table['\r'] = kAttributeEscape;
  table['&'] = table['<'] = kTextEscape | kAttributeEscape;
  table['>'] = kTextEscape;
  table['"'] = kAttributeEscape;
  return table;
}
constexpr std::array<std::uint8_t, 256> kEscape = EscapeTable();

void AppendEscaped(std::string& AOut, std::string_view AText, std::uint8_t AWhere) {
  // Start of the stretch that needs no escaping and is not copied yet. Stretches are appended
  // whole: for "ab<c" the text "ab" is copied when "<" is met, then "&lt;", and "c" after the
  // loop.
  std::size_t run = 0;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const auto c = static_cast<unsigned char>(AText[i]);
    if (!(kEscape[c] & AWhere)) [[likely]]
      continue;
    AOut.append(AText.data() + run, i - run);
    run = i + 1;
    switch (c) {
      // What stood before the NUL was appended just above, so the text ends here and the rest is
      // dropped.
      case 0: return;
      case '&': AOut += "&amp;"sv; break;
      case '<': AOut += "&lt;"sv; break;
      case '>': AOut += "&gt;"sv; break;
      case '"': AOut += "&quot;"sv; break;
      default: {
        // Only control characters below 32 get here, so two digits are enough: 7 is written as
        // &#07; and 31 as &#31;.
        const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
        AOut.append(ref, sizeof ref);
      }
    }
  }
  AOut.append(AText.data() + run, AText.size() - run);
}

/// The rest of an element whose start tag is open (its name and attributes
/// written): "/>" without a text (an empty text is no text child), else the
/// text and the end tag.
void AppendContent(std::string& AOut, std::string_view AName, std::string_view AText) {
  if (AText.empty()) {
    AOut += "/>"sv;
    return;
  }
  AOut += '>';
  AppendEscaped(AOut, AText, kTextEscape);
  AOut += "</"sv;
  AOut += AName;
  AOut += '>';
}

/// The id as the document holds it once its text is sent (an id that
/// SendXMLDocument encodes is put back as far as a NUL), and whether the
/// sent text holds it encoded.
std::string_view SentId(std::string_view AId, bool& AEncoded) {
  AEncoded = false;
  for (std::size_t i = 0; i < AId.size(); ++i) {
    const char c = AId[i];
    if (c == '\0') break;
    if (c == '&' || c == '"') {
      AEncoded = true;
      // Without a NUL, find gives npos and the whole id is returned. "a&b" followed by a NUL and
      // "c" gives "a&b" and sets the flag, whereas an id whose first special character stands
      // after the NUL is returned whole and unencoded.
      return AId.substr(0, AId.find('\0'));
    }
  }
  return AId;
}

/// A variant's text as the document writes a value.
std::string_view ValueText(const rtl::Variant& AValue, std::string& AScratch) {
  // The view points into AValue, into AScratch or at a literal, so both arguments have to live as
  // long as the result is used. The scratch string is filled only for values that have to be
  // converted.
  if (AValue.IsStr()) return AValue.RawStr();
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  if (AValue.VarType() == rtl::varBoolean) return AValue.RawBool() ? "true" : "false";
  AScratch = AValue.AsString();
  return AScratch;
}

}  // namespace

TIWZQJQGridRowsWriter::TIWZQJQGridRowsWriter(TIWZQJQGridKeptRows* ARows) : FRows(ARows) {
  // Reserved before the first assignment so that small answers grow without repeated allocations.
  // ARows may be null; then only the text is made. If it is given, its former contents are dropped
  // at once, before the new rows are known.
  FText.reserve(4096);
  FText = "<rows>";
  if (FRows) FRows->Clear();
}

void TIWZQJQGridRowsWriter::UserData(std::string_view AName, const rtl::Variant& AValue) {
  std::string scratch;
  const std::string_view text = ValueText(AValue, scratch);
  FText += "<userdata name=\""sv;
  AppendEscaped(FText, AName, kAttributeEscape);
  FText += '"';
  // Closes the start tag opened above; with an empty value the element ends in "/>".
  AppendContent(FText, "userdata", text);
  if (FRows) FRows->Add(TIWZQJQGridKeptRows::TPart::UserData, text, AName);
}

void TIWZQJQGridRowsWriter::Cell(const rtl::Variant& AValue) {
  std::string scratch;
  CellText(ValueText(AValue, scratch));
}

void TIWZQJQGridRowsWriter::CellText(std::string_view AText) {
  // The kept row begins with its first cell, because its id is known only in EndRow. The part has
  // to be added before any of its cells.
  if (FRows && FCells == 0) FRows->Add(TIWZQJQGridKeptRows::TPart::Row, {});
  std::string_view kept = AText;
  bool encoded = false;
  // Only the cell that holds the row's id takes part in the id encoding. The kept rows get the
  // plain id and the browser the encoded one, the same result SendXMLDocument gets by encoding and
  // restoring.
  if (FCells == FIdCell) kept = SentId(AText, encoded);
  // Collected in FRow and not in FText, since the row's start tag with the id has to come first
  // and the id arrives only with EndRow.
  FRow += "<cell"sv;
  // The encoded text is a temporary that lives until the end of this statement, so the view of it
  // is valid during the call but could not be stored in a variable.
  AppendContent(FRow, "cell", encoded ? std::string_view(ZQGridRowIdText(kept)) : AText);
  if (FRows) FRows->Add(TIWZQJQGridKeptRows::TPart::Cell, kept);
  ++FCells;
}

// Finishes the row whose cells were written before: Cell "1", an empty Cell and EndRow "7" give
// <row id="7"><cell>1</cell><cell/></row>. Cells without a following EndRow never reach the text.
void TIWZQJQGridRowsWriter::EndRow(std::string_view AId) {
  bool encoded = false;
  const std::string_view kept = SentId(AId, encoded);
  FText += "<row id=\""sv;
  AppendEscaped(FText, encoded ? ZQGridRowIdText(kept) : AId, kAttributeEscape);
  if (FCells == 0) {
    FText += "\"/>"sv;
    // A row without cells was not begun by CellText, so its part is added here; SetRowId below
    // needs a row to which the id can belong.
    if (FRows) FRows->Add(TIWZQJQGridKeptRows::TPart::Row, {});
  } else {
    FText += "\">"sv;
    FText += FRow;
    FText += "</row>"sv;
  }
  if (FRows) FRows->SetRowId(kept);
  // Resets the buffer and the count for the next row. FCells at 0 is also what makes CellText
  // begin a new kept row.
  FRow.clear();
  FCells = 0;
}

void TIWZQJQGridRowsWriter::Paging(const TIWZQJQGridPaging& APaging) {
  using TPart = TIWZQJQGridKeptRows::TPart;
  // The tags below are matched to these parts by position, so both lists have to keep the same
  // order and length.
  const std::pair<TPart, int> parts[] = {
      {TPart::Page, APaging.Page}, {TPart::Total, APaging.Total}, {TPart::Records, APaging.Records}};
  static constexpr const char* kTags[][2] = {{"<page>", "</page>"}, {"<total>", "</total>"},
                                             {"<records>", "</records>"}};
  for (int i = 0; i < 3; ++i) {
    const std::string number = rtl::IntToStr(parts[i].second);
    FText += kTags[i][0];
    FText += number;
    FText += kTags[i][1];
    if (FRows) FRows->Add(parts[i].first, number);
  }
}

// The last call on a writer: it closes the root element and gives the text away, so nothing may be
// written or sent afterwards. The kept rows, if any, are not affected.
void TIWZQJQGridRowsWriter::Send(iw::THttpReply* AResponse) {
  FText += "</rows>"sv;
  AResponse->SetContentType("application/xml; charset=utf-8");
  AResponse->WriteString(std::move(FText));
}

void TIWZQJQGridCustomProvider::SendXMLDocument(vcl::TXMLDocument* ADoc, iw::THttpReply* AResponse, int AIdCell) {
  // The ids are encoded for the text only and put back afterwards.
  struct TChanged {
    vcl::TXMLNode Node;
    bool IsCell;
    std::string Raw;
  };
  struct TRestore {
    std::vector<TChanged> Changed;
    ~TRestore() {
      // Runs when the function is left, also when writing the answer raises, so the kept document
      // never stays encoded and later lookups by row id still match.
      for (TChanged& c : Changed) c.IsCell ? c.Node.SetText(c.Raw) : c.Node.SetAttribute("id", c.Raw);
    }
  } restore;
  auto encode = [&](vcl::TXMLNode ANode, bool AIsCell) {
    std::string raw = AIsCell ? ANode.GetText() : ANode.GetAttribute("id");
    // Most ids contain neither character and need no change, so nothing has to be recorded for
    // them either.
    if (raw.find_first_of("&\"") == std::string::npos) return;
    const std::string text = ZQGridRowIdText(raw);
    AIsCell ? ANode.SetText(text) : ANode.SetAttribute("id", text);
    restore.Changed.push_back({ANode, AIsCell, std::move(raw)});
  };
  // One walk through the rows and, in each, to the id cell.
  if (vcl::TXMLNode root = ADoc->GetDocumentElement()) {
    for (vcl::TXMLNode row = root.FirstChild(); row; row = row.NextSibling()) {
      if (row.GetNodeName() != "row") continue;
      // The attribute is encoded even when AIdCell is negative, which only means that no cell
      // repeats the id.
      if (row.HasAttribute("id")) encode(row, false);
      if (AIdCell < 0) continue;
      vcl::TXMLNode cell = row.FirstChild();
      // Counts all child nodes, so AIdCell is the position among the row's children. A row with
      // fewer children ends with no cell and is left alone.
      for (int i = 0; i < AIdCell && cell; ++i) cell = cell.NextSibling();
      if (cell && cell.GetNodeName() == "cell" && cell.IsTextElement()) encode(cell, true);
    }
  }
  AResponse->SetContentType("application/xml; charset=utf-8");
  AResponse->WriteString(ADoc->GetXML());
}

// Copies the answered paging into the grid's options, so that they show the page really sent,
// which is page 1 when the requested one lay beyond the end.
void TIWZQJQGridCustomProvider::StoreGridPaging(TIWZQJQGridOptions* AOptions, const TIWZQJQGridPaging& APaging) {
  AOptions->SetPage(APaging.Page);
  AOptions->SetLastPage(APaging.Total);
  AOptions->SetRecords(APaging.Records);
}

// ---------------------------------------------------------------------------
// The registry
// ---------------------------------------------------------------------------

namespace {

/// One registered class, held as the object of its name's line.
class TZQGridProviderClassEntry : public rtl::TObject {
 public:
  explicit TZQGridProviderClassEntry(TIWZQJQGridCustomProviderClass AClass) : FClass(AClass) {}
  TIWZQJQGridCustomProviderClass GetClass() const { return FClass; }

 private:
  TIWZQJQGridCustomProviderClass FClass;
};

/// The registered names, sorted (any case), each with its class.
class TZQGridProviderClassList : public rtl::TStringList {
 public:
  // Sorting makes an index valid only until the next registration or removal, so callers should
  // not keep one.
  TZQGridProviderClassList() : rtl::TStringList(true) {
    SetSorted(true);
    SetDuplicates(rtl::dupIgnore);
  }
  TIWZQJQGridCustomProviderClass ClassAt(int AIndex) const {
    // The cast is unchecked. It holds because the list is private to this file and
    // RegisterGridProviderClass, the only place that adds lines, attaches an entry to each of
    // them.
    return static_cast<TZQGridProviderClassEntry*>(GetObject(AIndex))->GetClass();
  }
};

/// Made by the first registration, freed when the program ends.
std::unique_ptr<TZQGridProviderClassList>& ProviderClasses() {
  // Created on the first call, so classes can be registered while other globals are still being
  // made, whatever the order of their initialisation. The pointer stays null until a list is
  // needed, so callers have to test it.
  static std::unique_ptr<TZQGridProviderClassList> list;
  return list;
}

}  // namespace

void RegisterGridProviderClass(const std::string& AName, TIWZQJQGridCustomProviderClass AClass) {
  auto& list = ProviderClasses();
  if (!list) list = std::make_unique<TZQGridProviderClassList>();
  int at;
  // The first registration of a name wins; a later one is ignored without notice, even for another
  // class. Testing first also avoids creating an entry that the list would then not take.
  if (list->Find(AName, at)) return;
  list->AddObject(AName, new TZQGridProviderClassEntry(AClass));
}

void UnregisterGridProviderClass(TIWZQJQGridCustomProviderClass AClass) {
  auto& list = ProviderClasses();
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    if (list->ClassAt(i) == AClass) {
      // Removes one line and stops. A class registered under several names loses only the first of
      // them in sorted order and needs one call for each name.
      list->Delete(i);
      return;
    }
  }
}

int GridProviderClassCount() { return ProviderClasses() ? ProviderClasses()->GetCount() : 0; }

TIWZQJQGridCustomProviderClass GridProviderClass(int AIndex, std::string& AName) {
  auto& list = ProviderClasses();
  // Makes an empty list when nothing is registered yet, so that a wrong index is handled by the
  // list itself and not met by a null pointer. Valid indexes run from 0 to
  // GridProviderClassCount() - 1.
  if (!list) list = std::make_unique<TZQGridProviderClassList>();
  AName = list->Get(AIndex);
  return list->ClassAt(AIndex);
}

TIWZQJQGridCustomProviderClass GridProviderClassByName(const std::string& AName) {
  auto& list = ProviderClasses();
  int at;
  // Null stands for an empty name, for an empty registry and for a name not found; the caller
  // cannot tell them apart.
  if (AName.empty() || !list || !list->Find(AName, at)) return nullptr;
  return list->ClassAt(at);
}

TIWZQJQGridCustomProviderClass GridProviderClassByClassName(const std::string& AClassName) {
  auto& list = ProviderClasses();
  if (AClassName.empty() || !list) return nullptr;
  // A plain scan, since the list is sorted by registered name and not by class name. The case of
  // the class name does not matter.
  for (int i = 0; i < list->GetCount(); ++i)
    if (rtl::SameText(list->ClassAt(i)->ClassName(), AClassName)) return list->ClassAt(i);
  return nullptr;
}

// The reverse of the lookup by name. For a class with several names it returns the first in sorted
// order, and "" for null or an unregistered class.
std::string GridProviderNameByClass(TIWZQJQGridCustomProviderClass AClass) {
  auto& list = ProviderClasses();
  if (!AClass || !list) return {};
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->ClassAt(i) == AClass) return list->Get(i);
  return {};
}

}  // namespace zq
