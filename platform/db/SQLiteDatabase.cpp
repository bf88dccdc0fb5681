/*
 * Wraps the SQLite C API in a shared connection and statements that turn failed opens, prepares,
 * binds and steps into ESQLiteError. Each statement owns a share of its connection and takes the
 * connection's recursive mutex when built, keeping it until Reset or destruction, so a bind, step
 * and read sequence is not interleaved with another thread's. One-shot calls on the connection
 * build such a statement, run it and drop it. An outermost transaction also parks a lock on the
 * connection until commit or rollback, which leaves other threads waiting while the owning thread
 * can re-enter.
 */
#include "platform/db/SQLiteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/db/FilterExpression.h"

namespace db {

namespace {

// The text comes from the handle's latest error, so this must run before another call on the same
// handle replaces it. Without a handle, only the generic text for rc is available. A failed
// prepare reads like "no such table: t (SELECT * FROM t)".
std::string ErrorText(sqlite3* handle, int rc, std::string_view context) {
  std::string msg(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
  if (!context.empty()) {
    msg += " (";
    msg += context;
    msg += ")";
  }
  return msg;
}

}  // namespace

// Identifiers cannot be bound as parameters, so names placed in SQL text need this. Embedded
// quotes are doubled: a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out.push_back('"');
  for (char c : name) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// ---------------------------------------------------------------------------
// TSQLiteConnection
// ---------------------------------------------------------------------------

std::shared_ptr<TSQLiteConnection> TSQLiteConnection::Open(const std::string& path, bool readOnly,
                                                           int busyTimeoutMs) {
  // Prepare, Execute and the other query methods call shared_from_this, which needs the object to
  // be owned by a shared_ptr. Ownership also closes the handle if a later step here throws.
  std::shared_ptr<TSQLiteConnection> conn(new TSQLiteConnection());
  conn->FPath = path;
  conn->FReadOnly = readOnly;
  // FULLMUTEX keeps SQLite's own structures safe; our lock keeps a
  // statement's bind/step/reset sequence whole.
  int flags = SQLITE_OPEN_FULLMUTEX | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(path.c_str(), &conn->FDb, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails. Its message and extended code are
    // read first, because closing it discards both.
    std::string msg = ErrorText(conn->FDb, rc, path);
    int ext = conn->FDb ? sqlite3_extended_errcode(conn->FDb) : rc;
    sqlite3_close_v2(conn->FDb);
    conn->FDb = nullptr;
    throw ESQLiteError(msg, rc, ext);
  }
  sqlite3_extended_result_codes(conn->FDb, 1);
  // Set before the scripts below, so that they already wait for a lock held by another session.
  conn->SetBusyTimeout(busyTimeoutMs);
  // SQLite keeps this setting per connection, not in the database file, so it is applied on every
  // open.
  conn->ExecuteScript("PRAGMA foreign_keys = ON");
  if (path != ":memory:" && !path.empty() && !readOnly) {
    // Write-ahead logging lets readers go on while another session writes.
    conn->ExecuteScript("PRAGMA journal_mode = WAL");
  }
  return conn;
}

// An unfinished transaction is rolled back, never committed. Statements hold a shared_ptr to the
// connection, so this runs only after the last of them has let go.
TSQLiteConnection::~TSQLiteConnection() {
  if (FTransactionDepth > 0 && FDb) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  if (FDb) sqlite3_close_v2(FDb);
}

void TSQLiteConnection::SetBusyTimeout(int ms) {
  auto g = Guard();
  FBusyTimeout = ms;
  sqlite3_busy_timeout(FDb, ms);
}

namespace {
/// SQL's like(pattern, text[, escape]) with FilterLikeMatch's case folding.
/// NULLs, blobs (read as their text), the escape's check and the pattern's
/// length limit are SQLite's own.
void FoldedLike(sqlite3_context* AContext, int AArgc, sqlite3_value** AArgv) {
  // Zero stands for no escape character, which is the two-argument form.
  char escape = 0;
  if (AArgc == 3) {
    const unsigned char* e = sqlite3_value_text(AArgv[2]);
    // Returning without setting a result makes the SQL result NULL, here for a NULL escape and
    // below for a NULL pattern or text.
    if (!e) return;
    if (sqlite3_value_bytes(AArgv[2]) != 1) {
      sqlite3_result_error(AContext, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = static_cast<char>(e[0]);
  }
  const unsigned char* pattern = sqlite3_value_text(AArgv[0]);
  const unsigned char* text = sqlite3_value_text(AArgv[1]);
  if (!pattern || !text) return;
  // The byte count is taken after the text call, since that call may convert the value and change
  // its length.
  const int patternBytes = sqlite3_value_bytes(AArgv[0]);
  // A limit of -1 reads the current setting without changing it.
  if (patternBytes > sqlite3_limit(sqlite3_context_db_handle(AContext), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
    sqlite3_result_error(AContext, "LIKE or GLOB pattern too complex", -1);
    return;
  }
  const std::string_view p(reinterpret_cast<const char*>(pattern), static_cast<std::size_t>(patternBytes));
  const std::string_view t(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(AArgv[1])));
  sqlite3_result_int(AContext, FilterLikeMatch(t, p, true, escape) ? 1 : 0);
}
}  // namespace

// SQL's LIKE operator calls like() with two arguments, or three when ESCAPE is given, so both
// forms are replaced; otherwise they would fold case differently. The replacement holds for this
// connection only.
void TSQLiteConnection::UseFoldedLike() {
  auto g = Guard();
  for (int args : {2, 3}) {
    const int rc = sqlite3_create_function_v2(FDb, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              FoldedLike, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Raise(rc, "like");
  }
}

// Extended result codes are switched on in Open, so rc can carry detail above its low byte. A
// unique violation is 2067, and 2067 & 0xFF gives 19, the general constraint code; the full code
// travels separately.
void TSQLiteConnection::Raise(int rc, std::string_view context) const {
  throw ESQLiteError(ErrorText(FDb, rc, context), rc & 0xFF, sqlite3_extended_errcode(FDb));
}

// Runs several statements in turn and discards any rows. It stops at the first error, and outside
// a transaction the statements before it stay in effect.
void TSQLiteConnection::ExecuteScript(std::string_view sql) {
  auto g = Guard();
  // sqlite3_exec needs a terminated string, which a string_view does not promise.
  std::string text(sql);
  char* err = nullptr;
  int rc = sqlite3_exec(FDb, text.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    // The message is allocated by SQLite, so it is copied into msg before being freed here.
    sqlite3_free(err);
    throw ESQLiteError(msg, rc & 0xFF, sqlite3_extended_errcode(FDb));
  }
}

// The statement comes back already holding the connection's lock. Keep it on one thread, and Reset
// or destroy it there, because a mutex must be unlocked by the thread that locked it.
std::unique_ptr<TSQLiteStatement> TSQLiteConnection::Prepare(std::string_view sql) {
  return std::make_unique<TSQLiteStatement>(shared_from_this(), sql);
}

// Values bind by position: params[0] goes to parameter 1. The guard spans the run and the reading
// of Changes, so another thread's write cannot replace the count.
int TSQLiteConnection::Execute(std::string_view sql, const std::vector<TSQLiteValue>& params) {
  auto g = Guard();
  TSQLiteStatement st(shared_from_this(), sql);
  for (size_t i = 0; i < params.size(); ++i) st.Bind(static_cast<int>(i) + 1, params[i]);
  st.Execute();
  return Changes();
}

TSQLiteValue TSQLiteConnection::QueryValue(std::string_view sql, const std::vector<TSQLiteValue>& params) {
  auto g = Guard();
  TSQLiteStatement st(shared_from_this(), sql);
  for (size_t i = 0; i < params.size(); ++i) st.Bind(static_cast<int>(i) + 1, params[i]);
  // No row gives the same empty value that Column gives for NULL, so callers cannot tell the two
  // apart. Rows after the first are not read.
  if (!st.Step() || st.ColumnCount() == 0) return {};
  return st.Column(0);
}

// The lock covers this read alone. To pair it with an insert while other threads share the
// connection, hold a transaction or a live statement across both calls.
std::int64_t TSQLiteConnection::LastInsertRowId() const {
  std::lock_guard<std::recursive_mutex> g(FMutex);
  return sqlite3_last_insert_rowid(FDb);
}

int TSQLiteConnection::Changes() const {
  std::lock_guard<std::recursive_mutex> g(FMutex);
  return sqlite3_changes(FDb);
}

// Nested calls only count. BEGIN IMMEDIATE takes the write lock at the start, so contention shows
// here and not at a later write. If it throws, the depth is still 0 and the local lock is
// released.
void TSQLiteConnection::StartTransaction() {
  std::unique_lock<std::recursive_mutex> g(FMutex);
  if (FTransactionDepth == 0) {
    ExecuteScript("BEGIN IMMEDIATE");
    // The transaction belongs to this thread until it ends.
    FTransactionGuard = std::move(g);
  }
  ++FTransactionDepth;
}

void TSQLiteConnection::Commit() {
  auto g = Guard();
  if (FTransactionDepth == 0) return;
  // Only the outermost call commits: going from depth 2 to 1 writes nothing. The depth reaches 0
  // before COMMIT runs, so a failed commit leaves no transaction counted; it is rolled back, the
  // lock is freed and the error goes on to the caller.
  if (--FTransactionDepth == 0) {
    try {
      ExecuteScript("COMMIT");
    } catch (...) {
      sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
      FTransactionGuard = {};
      throw;
    }
    FTransactionGuard = {};
  }
}

// Abandons every nesting level at once. After a rollback at depth 2, the outer Commit finds depth
// 0 and does nothing.
void TSQLiteConnection::Rollback() {
  auto g = Guard();
  if (FTransactionDepth == 0) return;
  FTransactionDepth = 0;
  sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  FTransactionGuard = {};
}

bool TSQLiteConnection::TableExists(std::string_view table) {
  auto v = QueryValue("SELECT count(*) FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1",
                      {TSQLiteValue::FromText(std::string(table))});
  return v.Type == TSQLiteType::Integer && v.Int > 0;
}

// Gives the columns in key order, not table order. For columns a, b with PRIMARY KEY (b, a) the
// pairs are (2, a) and (1, b), which sort to b, a. The result is empty when no primary key is
// declared.
std::vector<std::string> TSQLiteConnection::PrimaryKey(std::string_view table) {
  auto g = Guard();
  std::vector<std::pair<std::int64_t, std::string>> cols;
  TSQLiteStatement st(shared_from_this(), "SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0");
  st.BindText(1, table);
  while (st.Step()) cols.emplace_back(st.ColumnInt64(1), st.ColumnText(0));
  std::sort(cols.begin(), cols.end());
  std::vector<std::string> out;
  for (auto& c : cols) out.push_back(c.second);
  return out;
}

bool TSQLiteConnection::HasRowId(std::string_view table) {
  auto g = Guard();
  TSQLiteStatement st(shared_from_this(), "SELECT type, sql FROM sqlite_schema WHERE name = ?1");
  st.BindText(1, table);
  if (!st.Step()) return false;
  if (st.ColumnText(0) != "table") return false;
  std::string sql = st.ColumnText(1);
  // Upper-casing makes the search ignore case, and looking for the two words separately allows any
  // spacing between them.
  for (auto& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "WITHOUT ROWID" can only stand at the end of the definition.
  auto pos = sql.rfind("WITHOUT");
  return pos == std::string::npos || sql.find("ROWID", pos) == std::string::npos;
}

// ---------------------------------------------------------------------------
// TSQLiteStatement
// ---------------------------------------------------------------------------

TSQLiteStatement::TSQLiteStatement(std::shared_ptr<TSQLiteConnection> conn, std::string_view sql)
    : FConn(std::move(conn)) {
  Lock();
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(FConn->FDb, sql.data(), static_cast<int>(sql.size()), &FStmt, &tail);
  if (rc != SQLITE_OK) FConn->Raise(rc, sql);
  // Blank or comment-only text prepares without an error but yields no statement.
  if (!FStmt) throw ESQLiteError("Empty SQL statement", SQLITE_MISUSE, SQLITE_MISUSE);
  // Only one statement per prepare: text after it would be silently ignored.
  std::string_view rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
  // Semicolons and white space may follow the statement; anything else is refused, even a comment.
  for (char c : rest) {
    if (c != ';' && !std::isspace(static_cast<unsigned char>(c))) {
      // The destructor does not run when a constructor throws, so the statement has to be
      // finalized here.
      sqlite3_finalize(FStmt);
      FStmt = nullptr;
      throw ESQLiteError("Only one SQL statement may be prepared at a time", SQLITE_MISUSE, SQLITE_MISUSE);
    }
  }
}

TSQLiteStatement::~TSQLiteStatement() {
  if (FStmt) sqlite3_finalize(FStmt);
}

// Takes the mutex at most once per statement, and takes it again when a statement is used after
// Reset released it.
void TSQLiteStatement::Lock() {
  if (!FGuard.owns_lock()) FGuard = std::unique_lock<std::recursive_mutex>(FConn->FMutex);
}

void TSQLiteStatement::Check(int rc) const {
  if (rc != SQLITE_OK) FConn->Raise(rc, sqlite3_sql(FStmt) ? sqlite3_sql(FStmt) : "");
}

int TSQLiteStatement::ParamCount() const { return sqlite3_bind_parameter_count(FStmt); }

// Returns 0 when nothing matches, as real indexes start at 1. A prefixed name is looked up as
// given; a bare one tries each prefix, so "id" finds @id after :id fails.
int TSQLiteStatement::ParamIndex(std::string_view name) const {
  std::string n(name);
  if (n.empty()) return 0;
  if (n[0] == ':' || n[0] == '@' || n[0] == '$' || n[0] == '?') return sqlite3_bind_parameter_index(FStmt, n.c_str());
  for (char prefix : {':', '@', '$'}) {
    int i = sqlite3_bind_parameter_index(FStmt, (std::string(1, prefix) + n).c_str());
    if (i > 0) return i;
  }
  return 0;
}

std::string TSQLiteStatement::ParamName(int index) const {
  const char* n = sqlite3_bind_parameter_name(FStmt, index);
  return n ? n : "";
}

void TSQLiteStatement::BindNull(int index) { Lock(); Check(sqlite3_bind_null(FStmt, index)); }
void TSQLiteStatement::BindInt64(int index, std::int64_t v) { Lock(); Check(sqlite3_bind_int64(FStmt, index, v)); }
void TSQLiteStatement::BindDouble(int index, double v) { Lock(); Check(sqlite3_bind_double(FStmt, index, v)); }
void TSQLiteStatement::BindText(int index, std::string_view v) {
  Lock();
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive it.
  // A null data pointer binds NULL, whereas an empty std::string binds empty text.
  Check(sqlite3_bind_text64(FStmt, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}
void TSQLiteStatement::BindBlob(int index, std::string_view bytes) {
  Lock();
  Check(sqlite3_bind_blob64(FStmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

void TSQLiteStatement::Bind(int index, const TSQLiteValue& v) {
  switch (v.Type) {
    case TSQLiteType::Null: BindNull(index); break;
    case TSQLiteType::Integer: BindInt64(index, v.Int); break;
    case TSQLiteType::Float: BindDouble(index, v.Float); break;
    case TSQLiteType::Text: BindText(index, v.Bytes); break;
    case TSQLiteType::Blob: BindBlob(index, v.Bytes); break;
  }
}

// True means a row is ready for the Column methods; false means the run has finished. After an
// error the statement is reset but keeps its bindings and its lock.
bool TSQLiteStatement::Step() {
  Lock();
  int rc = sqlite3_step(FStmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The statement's own error is reported by reset; keep SQLite's text.
  std::string msg = ErrorText(FConn->FDb, rc, sqlite3_sql(FStmt) ? sqlite3_sql(FStmt) : "");
  int ext = sqlite3_extended_errcode(FConn->FDb);
  sqlite3_reset(FStmt);
  throw ESQLiteError(msg, rc & 0xFF, ext);
}

void TSQLiteStatement::Execute() {
  while (Step()) {
  }
  // Ends the run so that parameters can be bound again. Unlike Reset, this keeps the bindings and
  // the lock.
  sqlite3_reset(FStmt);
}

// Unbound parameters read as NULL, so every value must be bound again before the next run.
void TSQLiteStatement::Reset() {
  sqlite3_reset(FStmt);
  sqlite3_clear_bindings(FStmt);
  if (FGuard.owns_lock()) FGuard.unlock();
}

int TSQLiteStatement::ColumnCount() const { return sqlite3_column_count(FStmt); }

std::string TSQLiteStatement::ColumnName(int col) const {
  const char* n = sqlite3_column_name(FStmt, col);
  return n ? n : "";
}

std::string TSQLiteStatement::ColumnDeclType(int col) const {
  const char* n = sqlite3_column_decltype(FStmt, col);
  return n ? n : "";
}

TSQLiteColumnOrigin TSQLiteStatement::ColumnOrigin(int col) const {
  TSQLiteColumnOrigin o;
  o.DeclaredType = ColumnDeclType(col);
  const char* table = sqlite3_column_table_name(FStmt, col);
  const char* column = sqlite3_column_origin_name(FStmt, col);
  const char* schema = sqlite3_column_database_name(FStmt, col);
  // An expression has no origin, so only its declared type is filled in. For an aliased column
  // such as t.a AS x, the origin is still table t, column a.
  if (!table || !column) return o;
  o.Table = table;
  o.Column = column;
  const char* decl = nullptr;
  const char* coll = nullptr;
  int notNull = 0, pk = 0, autoinc = 0;
  if (sqlite3_table_column_metadata(FConn->FDb, schema, table, column, &decl, &coll, &notNull, &pk, &autoinc) ==
      SQLITE_OK) {
    o.NotNull = notNull != 0;
    o.PrimaryKey = pk != 0;
    o.AutoIncrement = autoinc != 0;
  }
  return o;
}

TSQLiteType TSQLiteStatement::ColumnType(int col) const {
  // The cast relies on the enum having the same numbers as SQLite's type codes.
  return static_cast<TSQLiteType>(sqlite3_column_type(FStmt, col));
}

TSQLiteValue TSQLiteStatement::Column(int col) const {
  // Chooses by the type stored in this row, which can differ from the column's declared type. The
  // type is asked for before any read, because a converting read can change it.
  switch (ColumnType(col)) {
    case TSQLiteType::Integer: return TSQLiteValue::FromInt(sqlite3_column_int64(FStmt, col));
    case TSQLiteType::Float: return TSQLiteValue::FromFloat(sqlite3_column_double(FStmt, col));
    case TSQLiteType::Text: return TSQLiteValue::FromText(ColumnText(col));
    case TSQLiteType::Blob: {
      const void* p = sqlite3_column_blob(FStmt, col);
      int n = sqlite3_column_bytes(FStmt, col);
      // SQLite returns a null pointer for a zero-length blob, which becomes an empty blob value
      // here, not NULL.
      return TSQLiteValue::FromBlob(p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string());
    }
    case TSQLiteType::Null: break;
  }
  return {};
}

std::int64_t TSQLiteStatement::ColumnInt64(int col) const { return sqlite3_column_int64(FStmt, col); }
double TSQLiteStatement::ColumnDouble(int col) const { return sqlite3_column_double(FStmt, col); }

std::string TSQLiteStatement::ColumnText(int col) const {
  const unsigned char* p = sqlite3_column_text(FStmt, col);
  // The length is read after the text so that it counts the converted UTF-8 bytes. Using it keeps
  // embedded zero bytes. NULL comes back as an empty string.
  int n = sqlite3_column_bytes(FStmt, col);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

}  // namespace db
