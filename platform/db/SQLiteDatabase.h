// A thin, thread-safe layer over the SQLite C interface. Values reach SQL only
// as bound parameters; no caller text is ever spliced into a statement except
// identifiers, which go through `QuoteIdentifier`.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

/// Raised for every failure that SQLite reports; the message carries SQLite's
/// own text, the primary and the extended result code.
class ESQLiteError : public rtl::Exception {
 public:
  ESQLiteError(std::string msg, int code, int extendedCode)
      : rtl::Exception(std::move(msg)), FCode(code), FExtendedCode(extendedCode) {}
  const char* ClassName() const noexcept override { return "ESQLiteError"; }
  int Code() const noexcept { return FCode; }
  int ExtendedCode() const noexcept { return FExtendedCode; }

 private:
  int FCode;
  int FExtendedCode;
};

/// Storage class of one SQLite value (the numbers are SQLite's).
enum class TSQLiteType : int { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

/// One SQLite value, copied out of a statement so that it outlives the step.
struct TSQLiteValue {
  TSQLiteType Type = TSQLiteType::Null;
  std::int64_t Int = 0;
  double Float = 0;
  std::string Bytes;  // text (UTF-8) or blob bytes

  static TSQLiteValue Null() { return {}; }
  static TSQLiteValue FromInt(std::int64_t v) { TSQLiteValue r; r.Type = TSQLiteType::Integer; r.Int = v; return r; }
  static TSQLiteValue FromFloat(double v) { TSQLiteValue r; r.Type = TSQLiteType::Float; r.Float = v; return r; }
  static TSQLiteValue FromText(std::string v) { TSQLiteValue r; r.Type = TSQLiteType::Text; r.Bytes = std::move(v); return r; }
  static TSQLiteValue FromBlob(std::string v) { TSQLiteValue r; r.Type = TSQLiteType::Blob; r.Bytes = std::move(v); return r; }
  bool IsNull() const { return Type == TSQLiteType::Null; }
};

/// Where a result column comes from, when it is a plain table column.
struct TSQLiteColumnOrigin {
  std::string Table;   // empty for an expression
  std::string Column;
  std::string DeclaredType;
  bool NotNull = false;
  bool PrimaryKey = false;
  bool AutoIncrement = false;
};

class TSQLiteConnection;

/// A prepared statement. It holds its connection's lock from the first bind
/// or step until `Reset` or destruction, so that a statement's run is never
/// interleaved with another thread's use of the same connection.
class TSQLiteStatement {
 public:
  TSQLiteStatement(std::shared_ptr<TSQLiteConnection> conn, std::string_view sql);
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  /// Number of `?`/`:name` parameters.
  int ParamCount() const;
  /// One-based index of a named parameter (":name", "@name" or "$name"); 0 when absent.
  int ParamIndex(std::string_view name) const;
  /// Name of the one-based parameter, with its prefix character; empty for `?`.
  std::string ParamName(int index) const;

  // Bind by one-based index.
  void BindNull(int index);
  void BindInt64(int index, std::int64_t v);
  void BindDouble(int index, double v);
  void BindText(int index, std::string_view v);
  void BindBlob(int index, std::string_view bytes);
  void Bind(int index, const TSQLiteValue& v);

  /// Runs one step; true while a row is available.
  bool Step();
  /// Runs to completion (statements without rows).
  void Execute();
  /// Rewinds the statement and clears its bindings; releases the lock.
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int col) const;
  std::string ColumnDeclType(int col) const;
  TSQLiteColumnOrigin ColumnOrigin(int col) const;
  TSQLiteType ColumnType(int col) const;
  TSQLiteValue Column(int col) const;
  std::int64_t ColumnInt64(int col) const;
  double ColumnDouble(int col) const;
  std::string ColumnText(int col) const;

  TSQLiteConnection& Connection() const { return *FConn; }

 private:
  void Lock();
  void Check(int rc) const;

  std::shared_ptr<TSQLiteConnection> FConn;
  sqlite3_stmt* FStmt = nullptr;
  std::unique_lock<std::recursive_mutex> FGuard;
};

/// One database connection. Every use of the handle runs under the
/// connection's recursive lock, so one connection may be shared by the
/// server's worker threads; a caller that needs several statements to run as
/// one unit holds `Guard()` around them. A busy timeout makes a second
/// connection to the same file wait for a writer instead of failing.
class TSQLiteConnection : public std::enable_shared_from_this<TSQLiteConnection> {
 public:
  /// Default wait for a locked database, in milliseconds.
  static constexpr int DefaultBusyTimeout = 5000;

  /// Opens (and creates) the database at `path`; ":memory:" gives a private
  /// in-memory database. File databases use write-ahead logging, so readers
  /// and one writer do not block each other.
  static std::shared_ptr<TSQLiteConnection> Open(const std::string& path, bool readOnly = false,
                                                 int busyTimeoutMs = DefaultBusyTimeout);
  ~TSQLiteConnection();
  TSQLiteConnection(const TSQLiteConnection&) = delete;
  TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;

  const std::string& Path() const { return FPath; }
  bool ReadOnly() const { return FReadOnly; }
  void SetBusyTimeout(int ms);
  int BusyTimeout() const { return FBusyTimeout; }
  /// Makes the connection's LIKE (with and without ESCAPE) ignore the case of
  /// every letter the text comparisons fold (FilterLikeMatch), not only of A
  /// to Z as SQLite's own does: "ZÜR%" finds "Zürich".
  void UseFoldedLike();

  /// Runs statements without parameters (schema scripts); several may be
  /// separated by ";".
  void ExecuteScript(std::string_view sql);
  /// Prepares one statement.
  std::unique_ptr<TSQLiteStatement> Prepare(std::string_view sql);
  /// Runs one statement with its parameters bound in order; gives the
  /// number of rows changed.
  int Execute(std::string_view sql, const std::vector<TSQLiteValue>& params = {});
  /// First column of the first row, or Null.
  TSQLiteValue QueryValue(std::string_view sql, const std::vector<TSQLiteValue>& params = {});

  std::int64_t LastInsertRowId() const;
  int Changes() const;

  /// Holds the connection for a sequence of calls that belong together.
  std::unique_lock<std::recursive_mutex> Guard() { return std::unique_lock<std::recursive_mutex>(FMutex); }

  /// Starts a transaction (BEGIN IMMEDIATE, so that a writer waits for the
  /// lock up front instead of failing half way); nested calls count.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return FTransactionDepth > 0; }

  /// True when the table exists in the main schema.
  bool TableExists(std::string_view table);
  /// Primary-key columns of a table in key order; empty for none.
  std::vector<std::string> PrimaryKey(std::string_view table);
  /// True when the table has a rowid (not WITHOUT ROWID, not a view).
  bool HasRowId(std::string_view table);

  sqlite3* Handle() const { return FDb; }

 private:
  friend class TSQLiteStatement;
  TSQLiteConnection() = default;
  [[noreturn]] void Raise(int rc, std::string_view context) const;

  sqlite3* FDb = nullptr;
  std::string FPath;
  bool FReadOnly = false;
  int FBusyTimeout = DefaultBusyTimeout;
  int FTransactionDepth = 0;
  std::unique_lock<std::recursive_mutex> FTransactionGuard;
  mutable std::recursive_mutex FMutex;
};

/// Quotes an identifier for SQL ("name", inner quotes doubled).
std::string QuoteIdentifier(std::string_view name);

}  // namespace db
