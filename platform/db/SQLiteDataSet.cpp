/*
 * Runs an SQLite statement, holds its rows in memory as a data set, and writes posted changes back
 * as single-row INSERT, UPDATE and DELETE statements. Opening prepares the select, binds
 * parameters, builds the field definitions together with FColumns, looks for a table and key to
 * write through, and then copies the rows. FColumns runs parallel to the field definitions and to
 * a record's Values, so one index serves all three, while a hidden leading rowid shifts the
 * statement's columns by one. An empty FWriteTable means the data set cannot be modified. A posted
 * row is read back within the same transaction, so defaults and generated keys reach the record.
 */
#include "platform/db/SQLiteDataSet.h"

#include <cmath>

#include "platform/classes/CaseFold.h"
#include "platform/db/DBValues.h"
#include "platform/rtl/SysUtils.h"

namespace db {

using rtl::Variant;

RTL_DEFINE_CLASS(TSQLiteDataSet, "SQLiteDataSet") {
  c.Prop("DatabaseName", &TSQLiteDataSet::GetDatabaseName, &TSQLiteDataSet::SetDatabaseName);
  c.Prop("UpdateTableName", &TSQLiteDataSet::GetUpdateTableName, &TSQLiteDataSet::SetUpdateTableName);
}
RTL_DEFINE_CLASS(TSQLiteQuery, "SQLiteDataSet") {
  c.Prop("SQL", &TSQLiteQuery::GetSQL, &TSQLiteQuery::SetSQL);
}
RTL_DEFINE_CLASS(TSQLiteTable, "SQLiteDataSet") {
  c.Prop("TableName", &TSQLiteTable::GetTableName, &TSQLiteTable::SetTableName);
}

// ---------------------------------------------------------------------------
// Value conversion
// ---------------------------------------------------------------------------

namespace {

// Fixed format settings, built once on first use, so that converting numbers to and from stored
// text does not vary with the user's locale.
const rtl::TFormatSettings& Invariant() {
  static const rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  return fs;
}

// Expects an Integer or Float value; callers test for that first, since anything else would be
// formatted from the Float member.
std::string NumberText(const TSQLiteValue& v) {
  return v.Type == TSQLiteType::Integer ? std::to_string(v.Int) : rtl::FloatToStr(v.Float, Invariant());
}

/// Dates stored as numbers: small values are day counts since 1899-12-30,
/// large reals Julian day numbers (SQLite's julianday()), large integers
/// Unix seconds (SQLite's unixepoch()).
rtl::TDateTime NumberToDateTime(const TSQLiteValue& v) {
  if (v.Type == TSQLiteType::Integer) {
    // The limit decides the meaning: 36526 is a day count and gives 2000-01-01, while 1000000 and
    // above is taken as seconds. Unix times within about eleven and a half days of 1970-01-01
    // therefore read as day counts.
    if (std::llabs(v.Int) < 1000000) return static_cast<double>(v.Int);
    return static_cast<double>(v.Int) / 86400.0 + rtl::UnixDateDelta;
  }
  if (std::fabs(v.Float) < 1000000) return v.Float;
  // 2415018.5 is the Julian day of 1899-12-30 midnight, so 2451545.0 becomes 36526.5, noon on
  // 2000-01-01.
  return v.Float - 2415018.5;
}

}  // namespace

// Converts by the field's type, not the stored one, because SQLite lets a column hold values of
// any type. Content that does not fit the field type comes back as its text instead of raising,
// and VariantToSQLite relies on that to write it back unchanged.
Variant SQLiteToVariant(const TSQLiteValue& v, TFieldType type) {
  if (v.IsNull()) return Variant::Null();
  const bool text = v.Type == TSQLiteType::Text, blob = v.Type == TSQLiteType::Blob;
  const bool number = v.Type == TSQLiteType::Integer || v.Type == TSQLiteType::Float;
  if (type == ftFixedChar || type == ftFixedWideChar) {
    // Fixed-width text keeps no trailing blanks in its value.
    std::string s = number ? NumberText(v) : v.Bytes;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return Variant(std::move(s));
  }
  if (IsStringType(type) || IsMemoType(type)) return Variant(number ? NumberText(v) : v.Bytes);
  if (type == ftBlob || type == ftGraphic || type == ftBytes || type == ftVarBytes || type == ftTypedBinary)
    return Variant::FromString(rtl::varString, number ? NumberText(v) : v.Bytes);
  if (IsIntegerType(type)) {
    rtl::Int64 i = 0;
    // A float is accepted only when it is whole and inside the 64-bit range, the bound keeping the
    // cast defined: 3.0 becomes 3, but 3.5 is returned as text so its fraction is not lost.
    if (v.Type == TSQLiteType::Integer) i = v.Int;
    else if (v.Type == TSQLiteType::Float && v.Float == std::floor(v.Float) && std::fabs(v.Float) < 9e18)
      i = static_cast<rtl::Int64>(v.Float);
    else if (!(text && rtl::TryStrToInt64(v.Bytes, i))) return Variant(v.Type == TSQLiteType::Float ? NumberText(v) : v.Bytes);
    // Values outside 32 bits widen to a 64-bit variant even in a plain integer field, so
    // 3000000000 is kept whole instead of being cut to int.
    if (type == ftLargeint || type == ftLongWord || i < INT32_MIN || i > INT32_MAX) return Variant(static_cast<long long>(i));
    return Variant(static_cast<int>(i));
  }
  if (type == ftBoolean) {
    if (v.Type == TSQLiteType::Integer) return Variant(v.Int != 0);
    if (v.Type == TSQLiteType::Float) return Variant(v.Float != 0);
    bool b = false;
    // The general parser goes first and the short spellings t, yes, y, f, no and n follow in any
    // case. Other text stays text.
    if (rtl::TryStrToBool(v.Bytes, b)) return Variant(b);
    if (rtl::SameFolded(v.Bytes, "t") || rtl::SameFolded(v.Bytes, "yes") || rtl::SameFolded(v.Bytes, "y"))
      return Variant(true);
    if (rtl::SameFolded(v.Bytes, "f") || rtl::SameFolded(v.Bytes, "no") || rtl::SameFolded(v.Bytes, "n"))
      return Variant(false);
    return Variant(v.Bytes);
  }
  if (type == ftCurrency || type == ftBCD) {
    if (v.Type == TSQLiteType::Integer) return Variant(rtl::Currency::FromInt(v.Int));
    if (v.Type == TSQLiteType::Float) return Variant(rtl::Currency::FromDouble(v.Float));
    rtl::Currency c;
    if (rtl::TryStrToCurr(v.Bytes, c, Invariant())) return Variant(c);
    return Variant(v.Bytes);
  }
  if (type == ftFMTBcd) {
    TBcd b;
    // These values travel as decimal text, which spares an integer or textual number a detour
    // through a double.
    if (v.Type == TSQLiteType::Integer) return Variant(std::to_string(v.Int));
    if (v.Type == TSQLiteType::Float) return Variant(BcdToStr(DoubleToBcd(v.Float)));
    if (TryStrToBcd(v.Bytes, b)) return Variant(BcdToStr(b));
    return Variant(v.Bytes);
  }
  if (IsFloatType(type)) {
    if (number) return Variant(v.Type == TSQLiteType::Integer ? static_cast<double>(v.Int) : v.Float);
    double d = 0;
    if (rtl::TryStrToFloat(v.Bytes, d, Invariant())) return Variant(d);
    return Variant(v.Bytes);
  }
  if (IsDateTimeType(type)) {
    rtl::TDateTime d = 0;
    // ISO text is tried before the parser that uses the default format settings, so stored ISO
    // dates do not depend on those settings.
    if (number) d = NumberToDateTime(v);
    else if (!ParseIsoDateTime(v.Bytes, d) && !rtl::TryStrToDateTime(v.Bytes, d)) return Variant(v.Bytes);
    // A date field drops the time of day and a time field drops the day: 36526.75 gives 36526 for
    // the first and 0.75 for the second. The absolute value keeps times before 1899-12-30
    // positive.
    if (type == ftDate) d = std::trunc(d);
    else if (type == ftTime) d = std::fabs(d - std::trunc(d));
    return Variant::FromDate(d);
  }
  // ftVariant and anything else: the value as stored.
  switch (v.Type) {
    case TSQLiteType::Integer: return Variant(static_cast<long long>(v.Int));
    case TSQLiteType::Float: return Variant(v.Float);
    case TSQLiteType::Text: return Variant(v.Bytes);
    case TSQLiteType::Blob: return Variant::FromString(rtl::varString, v.Bytes);
    case TSQLiteType::Null: break;
  }
  (void)blob;
  return Variant::Null();
}

// The reverse of SQLiteToVariant, also used for parameters and for comparing old with new values.
// The order of tests matters: string and blob fields come first, then leftover text in other
// fields, and only then the numeric conversions, which such text might not survive.
TSQLiteValue VariantToSQLite(const Variant& v, TFieldType type) {
  if (v.IsNull() || v.IsEmpty()) return TSQLiteValue::Null();
  if (IsStringType(type) || IsMemoType(type)) return TSQLiteValue::FromText(v.AsString());
  if (type == ftBlob || type == ftGraphic || type == ftBytes || type == ftVarBytes || type == ftTypedBinary)
    return TSQLiteValue::FromBlob(v.IsStr() ? v.RawStr() : v.AsString());
  // Text in a field of another kind is a value the database held that did
  // not convert; it goes back as it came.
  if (v.IsStr() && type != ftVariant) return TSQLiteValue::FromText(v.RawStr());
  if (IsIntegerType(type)) return TSQLiteValue::FromInt(v.AsInt64());
  if (type == ftBoolean) return TSQLiteValue::FromInt(v.AsBoolean() ? 1 : 0);
  if (type == ftFMTBcd) return TSQLiteValue::FromText(v.AsString());
  if (type == ftCurrency || type == ftBCD) {
    rtl::Currency c = v.AsCurrency();
    // Scaled counts ten-thousandths, so whole amounts are stored as integers: 120000 is written as
    // 12, while 125000 leaves a remainder and is written as the float 12.5.
    if (c.Scaled % 10000 == 0) return TSQLiteValue::FromInt(c.Scaled / 10000);
    return TSQLiteValue::FromFloat(c.ToDouble());
  }
  if (IsFloatType(type)) return TSQLiteValue::FromFloat(v.AsDouble());
  if (IsDateTimeType(type)) return TSQLiteValue::FromText(IsoDateTimeText(v.AsDateTime(), type));
  // With no field type to go by, the variant's own type decides. BindParams takes this path for
  // its parameters, as it passes ftVariant.
  switch (v.VarType()) {
    case rtl::varBoolean: return TSQLiteValue::FromInt(v.RawBool() ? 1 : 0);
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency: return TSQLiteValue::FromFloat(v.AsDouble());
    case rtl::varDate: return TSQLiteValue::FromText(IsoDateTimeText(v.RawDouble(), ftDateTime));
    // Matches the read side, where a blob without a more specific field type becomes a varString.
    case rtl::varString: return TSQLiteValue::FromBlob(v.RawStr());
    case rtl::varOleStr:
    case rtl::varUString: return TSQLiteValue::FromText(v.RawStr());
    default:
      if (v.IsOrdinal()) return TSQLiteValue::FromInt(v.AsInt64());
      return TSQLiteValue::FromText(v.AsString());
  }
}

// ---------------------------------------------------------------------------
// TSQLiteDataSet
// ---------------------------------------------------------------------------

TSQLiteDataSet::TSQLiteDataSet(rtl::TComponent* owner) : TDataSet(owner) {}

TSQLiteDataSet::~TSQLiteDataSet() = default;

// The connection is shared with the caller, so closing the data set leaves it in place. The field
// definitions are dropped because they described the result on the previous connection.
void TSQLiteDataSet::SetConnection(std::shared_ptr<TSQLiteConnection> c) {
  CheckInactive();
  FConnection = std::move(c);
  FOwnConnection = false;
  GetFieldDefs()->Clear();
}

// Only a connection opened here from the earlier path is released. One given through SetConnection
// stays, and Connection() prefers it over the path.
void TSQLiteDataSet::SetDatabaseName(const std::string& path) {
  CheckInactive();
  FDatabaseName = path;
  if (FOwnConnection) {
    FConnection.reset();
    FOwnConnection = false;
  }
  GetFieldDefs()->Clear();
}

void TSQLiteDataSet::SetSQL(const std::string& sql) {
  if (GetActive()) Close();
  FSQL = sql;
  GetFieldDefs()->Clear();
}

// Names are stored without their prefix character and compared without regard to case, so ":Id"
// and "@id" set the same parameter and the later value replaces the earlier.
void TSQLiteDataSet::SetParam(const std::string& name, const Variant& value) {
  std::string n = name;
  if (!n.empty() && (n[0] == ':' || n[0] == '@' || n[0] == '$' || n[0] == '?')) n.erase(0, 1);
  for (auto& p : FParams) {
    if (rtl::SameFolded(p.Name, n)) {
      p.Value = value;
      return;
    }
  }
  FParams.push_back({n, value});
}

Variant TSQLiteDataSet::GetParam(const std::string& name) const {
  for (const auto& p : FParams)
    if (rtl::SameFolded(p.Name, name)) return p.Value;
  return Variant();
}

// Takes effect when the definitions are next built, which is why the current ones are cleared and
// the data set must be closed.
void TSQLiteDataSet::SetFieldTypeOverride(const std::string& fieldName, TFieldType type, int size, int precision) {
  CheckInactive();
  FOverrides[rtl::FoldCase(fieldName)] = {type, size, precision};
  GetFieldDefs()->Clear();
}

// Opens the database on first need and marks the connection as owned, so that InternalClose or a
// new DatabaseName releases it.
std::shared_ptr<TSQLiteConnection> TSQLiteDataSet::Connection() {
  if (!FConnection) {
    if (FDatabaseName.empty()) DatabaseError("No database connection", this);
    FConnection = TSQLiteConnection::Open(FDatabaseName);
    FOwnConnection = true;
  }
  return FConnection;
}

// SQLite numbers parameters from 1 and reports names with their prefix. A nameless "?" is looked
// up by its position, so the second one needs a value stored under "2". A parameter that was never
// set raises, whereas one set to an empty variant binds NULL.
void TSQLiteDataSet::BindParams(TSQLiteStatement& st) const {
  for (int i = 1; i <= st.ParamCount(); ++i) {
    std::string name = st.ParamName(i);
    if (!name.empty()) name.erase(0, 1);  // the prefix character
    if (name.empty()) name = std::to_string(i);
    const TSQLiteParam* found = nullptr;
    for (const auto& p : FParams)
      if (rtl::SameFolded(p.Name, name)) found = &p;
    if (!found) DatabaseError("No value for parameter '" + name + "'", this);
    st.Bind(i, VariantToSQLite(found->Value, ftVariant));
  }
}

void TSQLiteDataSet::ReadDefinitions(TSQLiteStatement& st) {
  TFieldDefs& defs = *GetFieldDefs();
  defs.Clear();
  FColumns.clear();
  // A hidden rowid in result column 0 gets no field, so field 0 then comes from result column 1.
  // InternalOpen applies the same shift when it reads values.
  int first = SelectsRowId() ? 1 : 0;
  for (int col = first; col < st.ColumnCount(); ++col) {
    TSQLiteColumnOrigin origin = st.ColumnOrigin(col);
    TFieldDef def;
    def.Name = st.ColumnName(col);
    // Duplicate names (joins) get a suffix, as the platform does.
    if (defs.IndexOf(def.Name) >= 0) {
      // Three columns called id become id, id_1 and id_2; the loop moves on past suffixed names
      // that are already taken.
      int n = 1;
      while (defs.IndexOf(def.Name + "_" + std::to_string(n)) >= 0) ++n;
      def.Name += "_" + std::to_string(n);
    }
    def.DeclaredType = origin.DeclaredType;
    TFieldTypeInfo info = FieldTypeFromDeclaredType(origin.DeclaredType);
    // An integer primary key is the row id: the database assigns it.
    bool rowIdAlias = origin.PrimaryKey && rtl::SameFolded(origin.DeclaredType, "INTEGER");
    if ((origin.AutoIncrement || rowIdAlias) && IsIntegerType(info.DataType)) {
      info.DataType = ftAutoInc;
      def.AutoInc = true;
    }
    // Looked up after the suffix is added, so an override for a repeated column must use the
    // suffixed name. It replaces type, size and precision together but leaves AutoInc as set
    // above.
    auto ov = FOverrides.find(rtl::FoldCase(def.Name));
    if (ov != FOverrides.end()) info = {ov->second.Type, ov->second.Size, ov->second.Precision};
    def.DataType = info.DataType;
    def.Size = info.Size;
    def.Precision = info.Precision;
    def.Required = origin.NotNull;
    // A column without an origin table is an expression, which has nowhere to be written.
    def.ReadOnly = origin.Table.empty();
    def.Origin = origin.Table.empty() ? std::string() : origin.Table + "." + origin.Column;
    defs.Add(def);
    FColumns.push_back({origin.Table, origin.Column, def.DataType, false});
  }
  defs.SetUpdated(true);
}

// Chooses the table that edits go to and the way a row is found again. It needs FColumns and the
// definitions fresh from ReadDefinitions, and leaves FWriteTable empty on each early return, which
// blocks editing.
void TSQLiteDataSet::FindKey() {
  FWriteTable.clear();
  FUseRowId = false;
  FRowIdColumn = -1;
  std::string table = FUpdateTable;
  if (table.empty()) {
    for (const auto& c : FColumns) {
      if (c.Table.empty()) continue;
      if (table.empty()) table = c.Table;
      else if (!rtl::SameFolded(table, c.Table)) return;  // a join: read-only unless told the table
    }
  }
  TFieldDefs& defs = *GetFieldDefs();
  // With an update table named for a join, only that table's columns stay editable.
  for (size_t i = 0; i < FColumns.size(); ++i)
    if (!rtl::SameFolded(FColumns[i].Table, table)) defs[static_cast<int>(i)].ReadOnly = true;
  if (table.empty()) return;
  auto conn = Connection();
  std::vector<std::string> pk = conn->PrimaryKey(table);
  bool allKeys = !pk.empty();
  // Each key column must be among the selected ones. For a key on a and b with only a selected,
  // allKeys ends false, since a alone could match several rows.
  for (const auto& k : pk) {
    bool found = false;
    for (size_t i = 0; i < FColumns.size(); ++i) {
      if (rtl::SameFolded(FColumns[i].Table, table) && rtl::SameFolded(FColumns[i].Column, k)) {
        FColumns[i].Key = true;
        found = true;
        if (pk.size() == 1 && defs[static_cast<int>(i)].AutoInc) FRowIdColumn = static_cast<int>(i);
        break;
      }
    }
    allKeys = allKeys && found;
  }
  // The rowid is preferred, either through a selected column that aliases it or through the hidden
  // one. Otherwise the complete primary key identifies the row, and without that all fields turn
  // read-only.
  if (FRowIdColumn >= 0 && allKeys) {
    FUseRowId = true;
  } else if (SelectsRowId()) {
    FUseRowId = true;
    FRowIdColumn = -1;
  } else if (!allKeys) {
    for (auto& c : FColumns) c.Key = false;
    for (size_t i = 0; i < FColumns.size(); ++i) defs[static_cast<int>(i)].ReadOnly = true;
    return;
  }
  FWriteTable = table;
}

// Preparing is enough to learn the columns, so no parameter values are needed and no row is
// fetched. FindKey does not run here; the write table is settled on opening.
void TSQLiteDataSet::InternalInitFieldDefs() {
  auto conn = Connection();
  auto st = conn->Prepare(SelectSQL());
  ReadDefinitions(*st);
}

void TSQLiteDataSet::InternalOpen(std::vector<std::unique_ptr<TRecordData>>& rows) {
  auto conn = Connection();
  auto guard = conn->Guard();
  auto st = conn->Prepare(SelectSQL());
  // Statements such as INSERT have no result columns and belong in ExecSQL.
  if (st->ColumnCount() == 0) DatabaseError("The statement returns no result set", this);
  BindParams(*st);
  // ReadDefinitions must come before FindKey, which marks keys in FColumns, and both before the
  // loop, which converts by the column types.
  ReadDefinitions(*st);
  FindKey();
  const int first = SelectsRowId() ? 1 : 0;
  const size_t n = FColumns.size();
  while (st->Step()) {
    auto rec = std::make_unique<TRecordData>();
    rec->Values.reserve(n);
    for (size_t i = 0; i < n; ++i) rec->Values.push_back(SQLiteToVariant(st->Column(static_cast<int>(i) + first), FColumns[i].Type));
    if (SelectsRowId()) {
      rec->RowId = st->ColumnInt64(0);
      rec->HasRowId = true;
    } else if (FRowIdColumn >= 0 && st->ColumnType(FRowIdColumn) == TSQLiteType::Integer) {
      // No shift is needed here, because this branch runs only without a hidden rowid, when field
      // and result column indices agree.
      rec->RowId = st->ColumnInt64(FRowIdColumn);
      rec->HasRowId = true;
    }
    rows.push_back(std::move(rec));
  }
  st->Reset();
}

void TSQLiteDataSet::InternalClose() {
  FColumns.clear();
  FWriteTable.clear();
  if (FOwnConnection) {
    FConnection.reset();
    FOwnConnection = false;
  }
}

bool TSQLiteDataSet::InternalCanModify() const {
  return !FWriteTable.empty() && FConnection && !FConnection->ReadOnly();
}

// Appends its values to params and numbers the markers from the new size, so it can follow a SET
// list: after two changed columns the condition reads "rowid = ?3". The caller must keep the order
// of params.
std::string TSQLiteDataSet::KeyWhere(const TRecordData& rec, std::vector<TSQLiteValue>& params) const {
  if (FUseRowId) {
    params.push_back(TSQLiteValue::FromInt(rec.RowId));
    return "rowid = ?" + std::to_string(params.size());
  }
  std::string where;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    if (!FColumns[i].Key) continue;
    if (!where.empty()) where += " AND ";
    params.push_back(VariantToSQLite(rec.Values[i], FColumns[i].Type));
    where += QuoteIdentifier(FColumns[i].Column) + " = ?" + std::to_string(params.size());
  }
  return where;
}

// Refreshes the record from the stored row, picking up defaults, generated keys and trigger
// changes. Only columns of the write table are replaced; those of joined tables keep their values.
// keyValues must hold the Key columns in FColumns order, as the loop below consumes them in that
// order.
void TSQLiteDataSet::ReadBack(TRecordData& rec, std::int64_t rowId, const std::vector<TSQLiteValue>& keyValues) {
  auto conn = Connection();
  std::string cols;
  std::vector<size_t> indices;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    if (!rtl::SameFolded(FColumns[i].Table, FWriteTable)) continue;
    if (!cols.empty()) cols += ", ";
    cols += QuoteIdentifier(FColumns[i].Column);
    indices.push_back(i);
  }
  std::string sql = "SELECT rowid" + std::string(cols.empty() ? "" : ", ") + cols + " FROM " + QuoteIdentifier(FWriteTable);
  bool byRowId = FUseRowId || conn->HasRowId(FWriteTable);
  // A table without a rowid cannot name one, so a constant fills result column 0 and the wanted
  // columns still start at 1.
  if (!byRowId) sql = "SELECT 0" + std::string(cols.empty() ? "" : ", ") + cols + " FROM " + QuoteIdentifier(FWriteTable);
  std::vector<TSQLiteValue> params;
  if (byRowId) {
    sql += " WHERE rowid = ?1";
    params.push_back(TSQLiteValue::FromInt(rowId));
  } else {
    std::string where;
    size_t k = 0;
    for (size_t i = 0; i < FColumns.size(); ++i) {
      if (!FColumns[i].Key) continue;
      if (!where.empty()) where += " AND ";
      params.push_back(keyValues[k++]);
      where += QuoteIdentifier(FColumns[i].Column) + " = ?" + std::to_string(params.size());
    }
    sql += " WHERE " + where;
  }
  auto st = conn->Prepare(sql);
  for (size_t i = 0; i < params.size(); ++i) st->Bind(static_cast<int>(i) + 1, params[i]);
  if (!st->Step()) return;  // a trigger removed it; keep what was posted
  for (size_t j = 0; j < indices.size(); ++j)
    rec.Values[indices[j]] = SQLiteToVariant(st->Column(static_cast<int>(j) + 1), FColumns[indices[j]].Type);
  if (FUseRowId || SelectsRowId()) {
    rec.RowId = st->ColumnInt64(0);
    rec.HasRowId = true;
  }
  st->Reset();
}

void TSQLiteDataSet::InternalPost(TRecordData& rec, const TRecordData* old, bool inserting) {
  if (FWriteTable.empty()) DatabaseError("Cannot modify a read-only dataset", this);
  auto conn = Connection();
  auto guard = conn->Guard();
  // The write and its read-back share one transaction, so a failure in either undoes the change.
  conn->StartTransaction();
  try {
    std::vector<TSQLiteValue> params;
    if (inserting) {
      std::string cols, marks;
      for (size_t i = 0; i < FColumns.size(); ++i) {
        if (!rtl::SameFolded(FColumns[i].Table, FWriteTable)) continue;
        if (rec.Values[i].IsNull() || rec.Values[i].IsEmpty()) continue;  // column defaults apply
        if (!cols.empty()) {
          cols += ", ";
          marks += ", ";
        }
        params.push_back(VariantToSQLite(rec.Values[i], FColumns[i].Type));
        cols += QuoteIdentifier(FColumns[i].Column);
        marks += "?" + std::to_string(params.size());
      }
      // When no column has a value the list would be empty, which SQL does not allow, hence the
      // DEFAULT VALUES form.
      std::string sql = "INSERT INTO " + QuoteIdentifier(FWriteTable) +
                        (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + marks + ")");
      conn->Execute(sql, params);
      // Read straight after the insert, because it reports the connection's latest insert, not
      // that of a particular statement.
      std::int64_t rowId = conn->LastInsertRowId();
      std::vector<TSQLiteValue> keys;
      for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Key) keys.push_back(VariantToSQLite(rec.Values[i], FColumns[i].Type));
      ReadBack(rec, rowId, keys);
    } else {
      std::string sets;
      for (size_t i = 0; i < FColumns.size(); ++i) {
        if (!rtl::SameFolded(FColumns[i].Table, FWriteTable)) continue;
        TSQLiteValue now = VariantToSQLite(rec.Values[i], FColumns[i].Type);
        TSQLiteValue was = VariantToSQLite(old->Values[i], FColumns[i].Type);
        // Compares the values as they would be stored, type included, so only changed columns
        // enter the SET list. If none changed, no UPDATE is sent and there is no read-back.
        if (now.Type == was.Type && now.Int == was.Int && now.Float == was.Float && now.Bytes == was.Bytes) continue;
        if (!sets.empty()) sets += ", ";
        params.push_back(now);
        sets += QuoteIdentifier(FColumns[i].Column) + " = ?" + std::to_string(params.size());
      }
      if (!sets.empty()) {
        // The old values locate the row, because the edit may have changed the key itself.
        std::string where = KeyWhere(*old, params);
        if (conn->Execute("UPDATE " + QuoteIdentifier(FWriteTable) + " SET " + sets + " WHERE " + where, params) == 0)
          DatabaseError("Record not found or changed by another user", this);
        std::int64_t rowId = old->RowId;
        // An edited rowid column moves the row: changing 5 to 9 updates where rowid is 5, but the
        // read-back has to look for 9.
        if (FRowIdColumn >= 0 && !rec.Values[static_cast<size_t>(FRowIdColumn)].IsNull())
          rowId = rec.Values[static_cast<size_t>(FRowIdColumn)].AsInt64();
        std::vector<TSQLiteValue> keys;
        for (size_t i = 0; i < FColumns.size(); ++i)
          if (FColumns[i].Key) keys.push_back(VariantToSQLite(rec.Values[i], FColumns[i].Type));
        ReadBack(rec, rowId, keys);
      }
    }
    conn->Commit();
  } catch (const ESQLiteError& e) {
    // Rolls back first, then reports the database's message as an error of this data set. Other
    // exceptions are rolled back too and passed on unchanged below.
    conn->Rollback();
    DatabaseError(e.Message(), this);
  } catch (...) {
    conn->Rollback();
    throw;
  }
}

void TSQLiteDataSet::InternalDelete(const TRecordData& rec) {
  if (FWriteTable.empty()) DatabaseError("Cannot modify a read-only dataset", this);
  auto conn = Connection();
  std::vector<TSQLiteValue> params;
  std::string where = KeyWhere(rec, params);
  try {
    // A count of zero means the key no longer matches a row, for example after another connection
    // deleted it, and is raised as an error instead of passing as success.
    if (conn->Execute("DELETE FROM " + QuoteIdentifier(FWriteTable) + " WHERE " + where, params) == 0)
      DatabaseError("Record not found or changed by another user", this);
  } catch (const ESQLiteError& e) {
    DatabaseError(e.Message(), this);
  }
}

// Runs a statement for its effect and leaves fields and rows alone. The change count belongs to
// the connection, so it is read right after execution, while the guard is still held.
int TSQLiteDataSet::ExecSQL() {
  auto conn = Connection();
  auto guard = conn->Guard();
  auto st = conn->Prepare(SelectSQL());
  BindParams(*st);
  st->Execute();
  return conn->Changes();
}

// ---------------------------------------------------------------------------
// TSQLiteQuery, TSQLiteTable
// ---------------------------------------------------------------------------

TSQLiteQuery::TSQLiteQuery(rtl::TComponent* owner) : TSQLiteDataSet(owner) {}

TSQLiteTable::TSQLiteTable(rtl::TComponent* owner) : TSQLiteDataSet(owner) {}

// Closes an open data set instead of refusing, and resets FHasRowId to -1, meaning unknown,
// because the new table may differ in having a rowid.
void TSQLiteTable::SetTableName(const std::string& name) {
  if (GetActive()) Close();
  FTableName = name;
  FHasRowId = -1;
  GetFieldDefs()->Clear();
}

bool TSQLiteTable::SelectsRowId() const {
  // The answer is looked up once and then kept as 0 or 1. Without a connection the result is false
  // but is not stored, so a later call asks again.
  if (FHasRowId < 0) {
    auto conn = const_cast<TSQLiteTable*>(this)->GetConnection();
    if (!conn) return false;
    FHasRowId = conn->HasRowId(FTableName) ? 1 : 0;
  }
  return FHasRowId == 1;
}

std::string TSQLiteTable::SelectSQL() const {
  if (FTableName.empty()) DatabaseError("No table name given", this);
  std::string table = QuoteIdentifier(FTableName);
  // The rowid goes first, where ReadDefinitions and InternalOpen expect it, and also gives the
  // rows a stable order. Tables without one are selected in whatever order SQLite returns.
  if (SelectsRowId()) return "SELECT rowid, * FROM " + table + " ORDER BY rowid";
  return "SELECT * FROM " + table;
}

}  // namespace db
