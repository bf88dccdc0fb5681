// The concrete data sets: a query or a table of an SQLite database. Rows are
// read into memory on Open; Post and Delete write through to the database by
// primary key (or row id), with every value bound as a parameter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"
#include "platform/db/SQLiteDatabase.h"

namespace db {

/// A parameter of a query: its name (without prefix) and value.
struct TSQLiteParam {
  std::string Name;
  rtl::Variant Value;
};

/// A data set over one SELECT statement (or one table). Writable when its
/// columns come from one table whose key (primary key, or the row id of a
/// table data set) is among them.
class TSQLiteDataSet : public TDataSet {
  RTL_DECLARE_CLASS(TSQLiteDataSet, TDataSet)

 public:
  explicit TSQLiteDataSet(rtl::TComponent* owner);
  ~TSQLiteDataSet() override;

  /// The connection the data set runs on; shared with other data sets.
  std::shared_ptr<TSQLiteConnection> GetConnection() const { return FConnection; }
  void SetConnection(std::shared_ptr<TSQLiteConnection> c);
  /// A database file to open a connection of its own on (when no connection
  /// is set); ":memory:" gives an empty private database.
  const std::string& GetDatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& path);

  /// The SELECT statement; `?NNN`, `:name`, `@name` or `$name` mark parameters.
  const std::string& GetSQL() const { return FSQL; }
  void SetSQL(const std::string& sql);
  /// Sets a parameter by name (without prefix) or, for `?` parameters, by
  /// its one-based position written as a number ("1").
  void SetParam(const std::string& name, const rtl::Variant& value);
  rtl::Variant GetParam(const std::string& name) const;
  void ClearParams() { FParams.clear(); }

  /// Gives column `fieldName` the field type `type` (and size) instead of
  /// the one its declared type maps to.
  void SetFieldTypeOverride(const std::string& fieldName, TFieldType type, int size = 0, int precision = 0);
  void ClearFieldTypeOverrides() { FOverrides.clear(); }

  /// The table that Post and Delete write to; found from the columns when
  /// empty. Columns of other tables are read-only.
  const std::string& GetUpdateTableName() const { return FUpdateTable; }
  void SetUpdateTableName(const std::string& t) { FUpdateTable = t; }

  /// Runs the statement (with its parameters) without opening the data set;
  /// gives the number of rows changed.
  int ExecSQL();

 protected:
  void InternalInitFieldDefs() override;
  void InternalOpen(std::vector<std::unique_ptr<TRecordData>>& rows) override;
  void InternalClose() override;
  void InternalPost(TRecordData& rec, const TRecordData* old, bool inserting) override;
  void InternalDelete(const TRecordData& rec) override;
  bool InternalCanModify() const override;

  /// The statement the data set runs (a table data set builds it).
  virtual std::string SelectSQL() const { return FSQL; }
  /// True when the first result column is the hidden row id.
  virtual bool SelectsRowId() const { return false; }

 private:
  struct TColumn {
    std::string Table;   // origin table, empty for an expression
    std::string Column;  // origin column
    TFieldType Type = ftUnknown;
    bool Key = false;
  };

  std::shared_ptr<TSQLiteConnection> Connection();
  void BindParams(TSQLiteStatement& st) const;
  void ReadDefinitions(TSQLiteStatement& st);
  void FindKey();
  std::string KeyWhere(const TRecordData& rec, std::vector<TSQLiteValue>& params) const;
  void ReadBack(TRecordData& rec, std::int64_t rowId, const std::vector<TSQLiteValue>& keyValues);

  std::shared_ptr<TSQLiteConnection> FConnection;
  bool FOwnConnection = false;
  std::string FDatabaseName;
  std::string FSQL;
  std::vector<TSQLiteParam> FParams;
  struct TOverride {
    TFieldType Type;
    int Size;
    int Precision;
  };
  std::map<std::string, TOverride> FOverrides;  // by upper-cased name
  std::string FUpdateTable;

  // Found while opening.
  std::vector<TColumn> FColumns;  // by FieldNo − 1
  std::string FWriteTable;        // empty: not writable
  bool FUseRowId = false;         // the key is the row id (hidden or aliased)
  int FRowIdColumn = -1;          // column holding the row id, −1 for the hidden one
};

/// A query data set.
class TSQLiteQuery : public TSQLiteDataSet {
  RTL_DECLARE_CLASS(TSQLiteQuery, TSQLiteDataSet)
 public:
  explicit TSQLiteQuery(rtl::TComponent* owner);
};

/// A data set over a whole table (or view), ordered by its key.
class TSQLiteTable : public TSQLiteDataSet {
  RTL_DECLARE_CLASS(TSQLiteTable, TSQLiteDataSet)
 public:
  explicit TSQLiteTable(rtl::TComponent* owner);
  const std::string& GetTableName() const { return FTableName; }
  void SetTableName(const std::string& name);

 protected:
  std::string SelectSQL() const override;
  bool SelectsRowId() const override;

 private:
  std::string FTableName;
  mutable int FHasRowId = -1;  // unknown until first asked
};

/// Converts a stored SQLite value to the canonical variant of a field type.
rtl::Variant SQLiteToVariant(const TSQLiteValue& v, TFieldType type);
/// Converts a field's canonical variant to the value stored in SQLite: dates
/// as ISO text, Booleans as 0/1, amounts and BCDs as numbers, blobs as blobs.
TSQLiteValue VariantToSQLite(const rtl::Variant& v, TFieldType type);

}  // namespace db
