// The request of one HTTP exchange as the framework and the content handlers
// see it: URL parts, fields in request order, uploaded files, cookies,
// headers and the raw body (in memory or, above a threshold, in a
// temporary file).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iw {

/// Percent-decoding of URL text; with `plusAsSpace` a "+" becomes a blank
/// (form encoding). Malformed escapes stay as written.
std::string HTTPDecode(std::string_view text, bool plusAsSpace = true);
/// Percent-encoding of everything outside the unreserved characters
/// (letters, digits, "-", ".", "_", "~").
std::string HTTPEncode(std::string_view text);

/// An ordered list of name=value fields (query, form or cookie fields).
/// Repeated names are kept, in the order the browser sent them. Look-ups
/// ignore case unless the list is switched to case-sensitive.
class THttpFields {
 public:
  /// Number of fields.
  int Count() const { return static_cast<int>(FItems.size()); }
  /// Name of the field at `index` (0-based).
  const std::string& Names(int index) const;
  /// Value of the field at `index` (0-based).
  const std::string& ValueFromIndex(int index) const;
  /// The field at `index` as "name=value".
  std::string Strings(int index) const;
  /// Index of the first field named `name`, or -1.
  int IndexOfName(std::string_view name) const;
  /// Value of the first field named `name`; "" when there is none.
  std::string Values(std::string_view name) const;
  /// Sets the first field named `name`, appends one when there is none; an
  /// empty value removes the field (the class library's `Values[]` rule).
  void SetValues(std::string_view name, std::string_view value);
  /// Appends a field, even when the name is already there.
  void Add(std::string name, std::string value);
  /// Removes the field at `index`.
  void Delete(int index);
  void Clear() { FItems.clear(); }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value) { FCaseSensitive = value; }
  /// All fields as (name, value) pairs, in order.
  const std::vector<std::pair<std::string, std::string>>& Items() const { return FItems; }

  /// Appends the fields of URL-encoded text ("a=1&b=2").
  void AddUrlEncoded(std::string_view text);

 private:
  bool SameName(std::string_view a, std::string_view b) const;
  std::vector<std::pair<std::string, std::string>> FItems;
  bool FCaseSensitive = false;
};

/// Bytes received for a body or an uploaded file: kept in memory up to a
/// limit, written to a temporary file beyond it. The file is deleted with
/// the spool.
class TIWContentSpool {
 public:
  /// `tempDir` receives the file once `memoryLimit` bytes are exceeded.
  TIWContentSpool(std::string tempDir, std::uint64_t memoryLimit);
  ~TIWContentSpool();
  TIWContentSpool(const TIWContentSpool&) = delete;
  TIWContentSpool& operator=(const TIWContentSpool&) = delete;

  /// Appends bytes, moving to a temporary file when the limit is passed.
  /// Throws rtl::EInOutError when the file cannot be written.
  void Append(const char* data, std::size_t size);
  /// Flushes the temporary file; called once all bytes have arrived.
  void Finish();
  std::uint64_t Size() const { return FSize; }
  bool InMemory() const { return FFileName.empty(); }
  /// The bytes while in memory; empty once they went to a file.
  const std::string& Memory() const { return FMemory; }
  /// The temporary file, or "" while in memory.
  const std::string& FileName() const { return FFileName; }
  /// A new stream over all bytes, owned by the caller.
  std::unique_ptr<std::istream> OpenStream() const;
  /// All bytes as one text (reads the file when spilled).
  std::string ReadAll() const;

 private:
  struct FileHandle;
  std::string FTempDir;
  std::uint64_t FMemoryLimit;
  std::uint64_t FSize = 0;
  std::string FMemory;
  std::string FFileName;
  std::unique_ptr<FileHandle> FFile;
};

/// One uploaded file of a multipart form post.
class THttpFile {
 public:
  THttpFile(std::string fieldName, std::string fileName, std::string contentType,
            std::shared_ptr<TIWContentSpool> content)
      : FFieldName(std::move(fieldName)), FFileName(std::move(fileName)),
        FContentType(std::move(contentType)), FContent(std::move(content)) {}
  /// Name of the form field.
  const std::string& GetFieldName() const { return FFieldName; }
  /// The file name as the browser sent it: a label, never a path to write to.
  const std::string& GetFileName() const { return FFileName; }
  const std::string& GetContentType() const { return FContentType; }
  std::uint64_t GetSize() const { return FContent->Size(); }
  /// Whether the bytes are in memory (else in `GetTempFileName()`).
  bool InMemory() const { return FContent->InMemory(); }
  /// The temporary file holding the bytes, or "" while in memory.
  const std::string& GetTempFileName() const { return FContent->FileName(); }
  /// A new stream over the bytes, owned by the caller.
  std::unique_ptr<std::istream> OpenStream() const { return FContent->OpenStream(); }
  /// All bytes as one text.
  std::string ReadAll() const { return FContent->ReadAll(); }
  /// Copies the bytes to `path` (replacing it); throws rtl::EInOutError.
  void SaveToFile(const std::string& path) const;

 private:
  std::string FFieldName, FFileName, FContentType;
  std::shared_ptr<TIWContentSpool> FContent;
};

/// The request of one HTTP exchange. Filled by the server before any
/// framework code sees it; content handlers may change the field lists.
class THttpRequest {
 public:
  THttpRequest() { FCookieFields.SetCaseSensitive(true); }
  THttpRequest(const THttpRequest&) = delete;
  THttpRequest& operator=(const THttpRequest&) = delete;

  /// The absolute URL as the browser asked for it: scheme, host, path, query.
  std::string GetURL() const;
  /// "http" (TLS is not served by the stand-alone server).
  const std::string& GetScheme() const { return FScheme; }
  /// The Host header as sent, port included when the browser gave one.
  const std::string& GetHost() const { return FHost; }
  /// The port the request arrived on.
  int GetServerPort() const { return FServerPort; }
  /// The script name of a library deployment; always "" for this server.
  const std::string& GetScriptName() const { return FScriptName; }
  /// The decoded path, without the query.
  const std::string& GetPathInfo() const { return FPath; }
  const std::string& GetPath() const { return FPath; }
  /// The request target as sent: path and query, still encoded.
  const std::string& GetTarget() const { return FTarget; }
  /// The raw query text after "?".
  const std::string& GetQuery() const { return FQuery; }
  const std::string& GetMethod() const { return FMethod; }
  const std::string& GetRemoteAddr() const { return FRemoteAddr; }
  /// Value of a header (case-insensitive name); "" when absent.
  std::string GetHeader(std::string_view name) const;
  /// All headers as received.
  const std::vector<std::pair<std::string, std::string>>& GetRawHeaders() const { return FHeaders; }
  const std::string& GetUserAgent() const { return FUserAgent; }
  const std::string& GetContentType() const { return FContentType; }
  /// The body length the browser announced (-1 when it sent none, as with
  /// chunked bodies); `GetBodySize()` is what arrived.
  std::int64_t GetContentLength() const { return FContentLength; }

  /// Fields of the query string, in order.
  THttpFields& GetQueryFields() { return FQueryFields; }
  const THttpFields& GetQueryFields() const { return FQueryFields; }
  /// Fields of a URL-encoded or multipart form body, in order.
  THttpFields& GetContentFields() { return FContentFields; }
  const THttpFields& GetContentFields() const { return FContentFields; }
  /// Cookies the browser sent, values as sent (still URL-encoded); names
  /// match exactly (case-sensitive, as cookie names are).
  THttpFields& GetCookieFields() { return FCookieFields; }
  const THttpFields& GetCookieFields() const { return FCookieFields; }
  /// Files of a multipart form post, in order.
  const std::vector<THttpFile>& GetFiles() const { return FFiles; }

  /// Size of the raw body that arrived (0 for multipart posts, whose parts
  /// become fields and files).
  std::uint64_t GetBodySize() const { return FBody ? FBody->Size() : 0; }
  /// The raw body as text (read from its temporary file when large).
  std::string GetRawBody() const;
  /// A new stream over the raw body, owned by the caller.
  std::unique_ptr<std::istream> GetPostStream() const;
  /// Whether the raw body was kept in memory.
  bool BodyInMemory() const { return !FBody || FBody->InMemory(); }

  // Filled by the server (and by tests that build requests by hand).
  void SetMethod(std::string v) { FMethod = std::move(v); }
  void SetScheme(std::string v) { FScheme = std::move(v); }
  void SetHost(std::string v) { FHost = std::move(v); }
  void SetServerPort(int v) { FServerPort = v; }
  void SetRemoteAddr(std::string v) { FRemoteAddr = std::move(v); }
  /// Sets the target ("/path?query"): decodes the path, parses the query.
  void SetTarget(std::string target);
  /// Adds a header; Cookie, User-Agent, Content-Type and Content-Length
  /// also fill their own fields.
  void AddHeader(std::string name, std::string value);
  void SetBody(std::shared_ptr<TIWContentSpool> body) { FBody = std::move(body); }
  void AddFile(THttpFile file) { FFiles.push_back(std::move(file)); }

 private:
  std::string FMethod = "GET", FScheme = "http", FHost, FScriptName, FPath = "/", FTarget = "/",
              FQuery, FRemoteAddr, FUserAgent, FContentType;
  int FServerPort = 0;
  std::int64_t FContentLength = -1;
  std::vector<std::pair<std::string, std::string>> FHeaders;
  THttpFields FQueryFields, FContentFields, FCookieFields;
  std::vector<THttpFile> FFiles;
  std::shared_ptr<TIWContentSpool> FBody;
};

}  // namespace iw
