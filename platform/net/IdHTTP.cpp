#include "platform/net/IdHTTP.h"

#include <algorithm>

#include "platform/net/IdConnection.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"

namespace net {

namespace {

constexpr std::size_t MaxHeaderBytes = 64 * 1024;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsTokenChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b <= 32 || b >= 127) return false;
  return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

void CheckHeader(std::string_view name, std::string_view value) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
    throw EIdException("Invalid request header name \"" + rtl::SanitizeUtf8(name) + "\"");
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw EIdException("The request header \"" + std::string(name) + "\" holds a line break");
}

/// Reads the reply from the connection through one buffer.
class TReplyReader {
 public:
  explicit TReplyReader(TIdConnection& c) : FConn(c) {}

  /// One line without its CR LF; false when the stream ended before it.
  bool ReadLine(std::string& line, std::size_t& budget) {
    for (;;) {
      auto lf = FBuf.find('\n', FPos);
      if (lf != std::string::npos) {
        std::size_t len = lf + 1 - FPos;
        if (len > budget) throw EIdHTTPReplyError("The reply's header section is larger than 64 KiB");
        budget -= len;
        line.assign(FBuf, FPos, lf - FPos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        FPos = lf + 1;
        return true;
      }
      if (FBuf.size() - FPos > budget) throw EIdHTTPReplyError("The reply's header section is larger than 64 KiB");
      if (!Fill()) return false;
    }
  }

  /// Appends exactly `n` bytes to `out`; false when the stream ended first.
  bool ReadExact(std::string& out, std::size_t n) {
    while (n > 0) {
      if (FPos == FBuf.size() && !Fill()) return false;
      std::size_t take = std::min(n, FBuf.size() - FPos);
      out.append(FBuf, FPos, take);
      FPos += take;
      n -= take;
    }
    return true;
  }

  /// Appends everything up to the end of the stream, at most `limit` bytes in
  /// all; false when there is more.
  bool ReadToEnd(std::string& out, std::size_t limit) {
    for (;;) {
      std::size_t take = FBuf.size() - FPos;
      if (out.size() + take > limit) return false;
      out.append(FBuf, FPos, take);
      FPos = FBuf.size();
      if (!Fill()) return true;
    }
  }

 private:
  bool Fill() {
    if (FPos > 0 && FPos == FBuf.size()) {
      FBuf.clear();
      FPos = 0;
    }
    char chunk[16384];
    std::size_t n = FConn.ReadSome(chunk, sizeof chunk);
    if (n == 0) return false;
    FBuf.append(chunk, n);
    return true;
  }

  TIdConnection& FConn;
  std::string FBuf;
  std::size_t FPos = 0;
};

[[noreturn]] void RaiseClosed() {
  throw EIdSocketError("The server closed the connection before the reply was complete");
}

[[noreturn]] void RaiseTooLarge(std::size_t limit) {
  throw EIdResponseTooLarge("The reply body is larger than the limit of " + std::to_string(limit) + " bytes");
}

std::string ReadStream(rtl::TStream& s) {
  s.SetPosition(0);
  std::string out(static_cast<std::size_t>(s.GetSize()), '\0');
  if (!out.empty()) s.ReadBuffer(out.data(), static_cast<rtl::Int64>(out.size()));
  return out;
}

void WriteStream(rtl::TStream& s, const std::string& data) {
  if (!data.empty()) s.WriteBuffer(data.data(), static_cast<rtl::Int64>(data.size()));
}

std::string Utf16Bytes(std::string_view body, bool bigEndian) {
  std::u16string units;
  units.reserve(body.size() / 2);
  for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
    auto a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return rtl::Utf16ToUtf8(units);
}

}  // namespace

// --- TIdHeaderList -------------------------------------------------------

void TIdHeaderList::AddValue(std::string_view name, std::string_view value) {
  CheckHeader(name, value);
  FItems.emplace_back(std::string(name), std::string(value));
}

std::string TIdHeaderList::GetValue(std::string_view name) const {
  for (const auto& [n, v] : FItems)
    if (SameText(n, name)) return v;
  return {};
}

void TIdHeaderList::SetValue(std::string_view name, std::string_view value) {
  if (!value.empty()) CheckHeader(name, value);
  std::erase_if(FItems, [&](const auto& item) { return SameText(item.first, name); });
  if (!value.empty()) FItems.emplace_back(std::string(name), std::string(value));
}

// --- TIdHTTPRequest, TIdHTTPResponse ----------------------------------------

void TIdHTTPRequest::Clear() {
  FUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  FAccept = "text/html, */*";
  FContentType.clear();
  FCustomHeaders.Clear();
  FBasicAuthentication = false;
  FUsername.clear();
  FPassword.clear();
}

void TIdHTTPResponse::Clear() { *this = TIdHTTPResponse(); }

// --- TIdHTTP ---------------------------------------------------------------

TIdHTTP::TIdHTTP() = default;

void TIdHTTP::SetDefaultCAFile(std::string path) { net::SetDefaultCAFile(std::move(path)); }
std::string TIdHTTP::GetDefaultCAFile() { return net::GetDefaultCAFile(); }

std::string TIdHTTP::DecodeText(std::string_view body, std::string_view charset) {
  std::string cs = LowerCopy(Trim(charset));
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii" || cs == "ascii") {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    return rtl::SanitizeUtf8(body);
  }
  if (cs == "iso-8859-1" || cs == "iso8859-1" || cs == "latin1" || cs == "latin-1" || cs == "l1" ||
      cs == "windows-1252" || cs == "cp1252")
    return rtl::Win1252ToUtf8(body);
  if (cs == "utf-16le") return Utf16Bytes(body, false);
  if (cs == "utf-16be") return Utf16Bytes(body, true);
  if (cs == "utf-16") {
    if (body.substr(0, 2) == "\xFF\xFE") return Utf16Bytes(body.substr(2), false);
    if (body.substr(0, 2) == "\xFE\xFF") return Utf16Bytes(body.substr(2), true);
    return Utf16Bytes(body, true);
  }
  throw EIdException("The reply's character set \"" + rtl::SanitizeUtf8(charset) + "\" is not supported");
}

std::string TIdHTTP::TextOf(const std::string& body) const { return DecodeText(body, FResponse.GetCharSet()); }

std::string TIdHTTP::Exchange(const std::string& method, const TIdURI& uri, const TBody& body, bool sameOrigin) {
  std::string head = method + " " + uri.GetPathAndQuery() + " HTTP/1.1\r\n";
  auto add = [&head](std::string_view name, std::string_view value) {
    CheckHeader(name, value);
    head.append(name).append(": ").append(value).append("\r\n");
  };
  add("Host", uri.GetHostHeader());
  if (!FRequest.GetUserAgent().empty()) add("User-Agent", FRequest.GetUserAgent());
  if (!FRequest.GetAccept().empty()) add("Accept", FRequest.GetAccept());
  add("Accept-Encoding", "identity");
  // A request without body still names the request's content type, as
  // services that expect "application/json" on every request look for it.
  const std::string& sentType = body.Present ? body.ContentType : FRequest.GetContentType();
  if (!sentType.empty()) add("Content-Type", sentType);
  if (body.Present) add("Content-Length", std::to_string(body.Content.size()));
  if (sameOrigin) {
    if (FRequest.GetBasicAuthentication()) {
      if (FRequest.GetUsername().find(':') != std::string::npos)
        throw EIdException("A user name for basic authentication cannot hold \":\"");
      add("Authorization", "Basic " + rtl::Base64Encode(FRequest.GetUsername() + ":" + FRequest.GetPassword()));
    }
    for (const auto& [name, value] : FRequest.CustomHeaders().Items()) {
      for (std::string_view own : {"Host", "Content-Length", "Transfer-Encoding", "Connection"})
        if (SameText(name, own)) throw EIdException("The header \"" + name + "\" is set by the client itself");
      add(name, value);
    }
  }
  add("Connection", "close");
  head += "\r\n";

  TIdConnectTarget target;
  target.Host = uri.GetHost();
  target.Port = uri.GetPort();
  target.TLS = uri.IsSecure();
  target.CAFile = FCAFile.empty() ? GetDefaultCAFile() : FCAFile;
  target.ConnectTimeoutMs = FConnectTimeout > 0 ? FConnectTimeout : DefaultConnectTimeout;
  target.ReadTimeoutMs = FReadTimeout > 0 ? FReadTimeout : DefaultReadTimeout;
  TIdConnection conn(target);
  conn.StartIO();
  conn.WriteAll(head);
  conn.WriteAll(body.Content);

  TReplyReader reader(conn);
  std::size_t budget = MaxHeaderBytes;
  std::string line;
  int code = 0;
  for (;;) {  // interim 1xx replies are passed over
    if (!reader.ReadLine(line, budget)) RaiseClosed();
    if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 || line[8] != ' ' ||
        !std::all_of(line.begin() + 9, line.begin() + 12, [](char c) { return c >= '0' && c <= '9'; }) ||
        (line.size() > 12 && line[12] != ' '))
      throw EIdHTTPReplyError("The server's reply is not HTTP: \"" + rtl::SanitizeUtf8(line.substr(0, 80)) + "\"");
    code = std::stoi(line.substr(9, 3));
    FResponse.Clear();
    FResponse.FResponseCode = code;
    FResponse.FResponseText = rtl::SanitizeUtf8(line);
    std::vector<std::pair<std::string, std::string>> fields;
    std::string header;
    for (;;) {
      if (!reader.ReadLine(header, budget)) RaiseClosed();
      if (header.empty()) break;
      if ((header[0] == ' ' || header[0] == '\t') && !fields.empty()) {  // a folded line goes on
        fields.back().second += " " + std::string(Trim(header));
        continue;
      }
      auto colon = header.find(':');
      if (colon == std::string::npos || colon == 0)
        throw EIdHTTPReplyError("The server's reply has a malformed header line");
      fields.emplace_back(Trim(std::string_view(header).substr(0, colon)),
                          Trim(std::string_view(header).substr(colon + 1)));
    }
    for (const auto& [name, value] : fields) {
      try {
        FResponse.FRawHeaders.AddValue(name, value);
      } catch (const EIdException&) {
        throw EIdHTTPReplyError("The server's reply has a malformed header line");
      }
    }
    if (code >= 200 || code < 100) break;
  }

  const TIdHeaderList& headers = FResponse.FRawHeaders;
  std::string contentType = headers.GetValue("Content-Type");
  FResponse.FContentType = std::string(Trim(std::string_view(contentType).substr(0, contentType.find(';'))));
  for (std::size_t p = contentType.find(';'); p != std::string::npos; p = contentType.find(';', p + 1)) {
    std::string_view param = Trim(std::string_view(contentType).substr(p + 1));
    param = param.substr(0, param.find(';'));
    auto eq = param.find('=');
    if (eq == std::string_view::npos || !SameText(Trim(param.substr(0, eq)), "charset")) continue;
    std::string_view value = Trim(param.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    FResponse.FCharSet = std::string(value);
  }

  std::string content;
  if (method == "HEAD" || code == 204 || code == 304) return content;
  std::string te = LowerCopy(headers.GetValue("Transfer-Encoding"));
  std::string cl = std::string(Trim(headers.GetValue("Content-Length")));
  if (te.find("chunked") != std::string::npos) {
    for (;;) {
      if (!reader.ReadLine(line, budget = 1024)) RaiseClosed();
      std::string_view sizeText = Trim(std::string_view(line).substr(0, line.find(';')));
      std::size_t size = 0;
      if (sizeText.empty() || sizeText.size() > 15) throw EIdHTTPReplyError("The reply has a malformed chunk size");
      for (char c : sizeText) {
        int v = (c >= '0' && c <= '9') ? c - '0' : (Lower(c) >= 'a' && Lower(c) <= 'f') ? Lower(c) - 'a' + 10 : -1;
        if (v < 0) throw EIdHTTPReplyError("The reply has a malformed chunk size");
        size = size * 16 + static_cast<std::size_t>(v);
      }
      if (size == 0) break;
      if (content.size() + size > FMaxResponseSize) RaiseTooLarge(FMaxResponseSize);
      if (!reader.ReadExact(content, size) || !reader.ReadLine(line, budget = 2) || !line.empty()) RaiseClosed();
    }
    budget = MaxHeaderBytes;
    do {  // trailers
      if (!reader.ReadLine(line, budget)) RaiseClosed();
    } while (!line.empty());
  } else if (!cl.empty()) {
    if (cl.size() > 18 || !std::all_of(cl.begin(), cl.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw EIdHTTPReplyError("The reply has a malformed Content-Length");
    auto length = static_cast<std::size_t>(std::stoull(cl));
    FResponse.FContentLength = static_cast<rtl::Int64>(length);
    if (length > FMaxResponseSize) RaiseTooLarge(FMaxResponseSize);
    if (!reader.ReadExact(content, length)) RaiseClosed();
  } else if (!reader.ReadToEnd(content, FMaxResponseSize)) {
    RaiseTooLarge(FMaxResponseSize);
  }
  return content;
}

std::string TIdHTTP::DoRequest(std::string method, std::string_view url, TBody body) {
  FResponse.Clear();
  FURL.clear();
  const TIdURI first(url);
  TIdURI current = first;
  for (int hop = 0;; ++hop) {
    FURL = current.GetURI();
    std::string content = Exchange(method, current, body, current.GetOrigin() == first.GetOrigin());
    int code = FResponse.GetResponseCode();
    auto protocolError = [&] {
      std::string text;
      try {
        text = TextOf(content);
      } catch (const EIdException&) {
        text = rtl::SanitizeUtf8(content);
      }
      return EIdHTTPProtocolException(FResponse.GetResponseText(), code, std::move(text));
    };
    if (code >= 300 && code < 400) {
      std::string location = FResponse.FRawHeaders.GetValue("Location");
      bool followable = (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) &&
                        !location.empty();
      if (!FHandleRedirects || !followable) throw protocolError();
      if (hop >= FRedirectMaximum)
        throw EIdRedirectError("Too many redirects: more than " + std::to_string(FRedirectMaximum) + " from " +
                               first.GetURI());
      TIdURI next = TIdURI::Resolve(current, location);
      if (current.IsSecure() && !next.IsSecure())
        throw EIdRedirectError("A redirect from https to http is not followed: " + next.GetURI());
      if (code == 303 ? method != "HEAD" : (code <= 302 && method == "POST")) {
        method = "GET";
        body = TBody();
      }
      current = std::move(next);
      continue;
    }
    if (code >= 400) throw protocolError();
    return content;
  }
}

TIdHTTP::TBody TIdHTTP::FormBody(const rtl::TStrings& fields) const {
  TBody body{"", FRequest.GetContentType(), true};
  if (body.ContentType.empty()) body.ContentType = "application/x-www-form-urlencoded";
  for (int i = 0; i < fields.GetCount(); ++i) {
    std::string line = fields.Get(i);
    if (i > 0) body.Content += '&';
    auto eq = line.find('=');
    body.Content += eq == std::string::npos ? rtl::HTTPEncode(line)
                                            : rtl::HTTPEncodeParam(std::string_view(line).substr(0, eq),
                                                                   std::string_view(line).substr(eq + 1));
  }
  return body;
}

TIdHTTP::TBody TIdHTTP::StreamBody(rtl::TStream& stream, std::string contentType) {
  return TBody{ReadStream(stream), std::move(contentType), true};
}

std::string TIdHTTP::Get(std::string_view url) { return TextOf(DoRequest("GET", url, TBody())); }
void TIdHTTP::Get(std::string_view url, rtl::TStream& response) {
  WriteStream(response, DoRequest("GET", url, TBody()));
}

std::string TIdHTTP::Post(std::string_view url, const rtl::TStrings& fields) {
  return TextOf(DoRequest("POST", url, FormBody(fields)));
}
void TIdHTTP::Post(std::string_view url, const rtl::TStrings& fields, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, FormBody(fields)));
}

std::string TIdHTTP::Post(std::string_view url, rtl::TStream& body) {
  return TextOf(DoRequest("POST", url, StreamBody(body, FRequest.GetContentType())));
}
void TIdHTTP::Post(std::string_view url, rtl::TStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, StreamBody(body, FRequest.GetContentType())));
}

std::string TIdHTTP::Post(std::string_view url, TIdMultiPartFormDataStream& body) {
  return TextOf(DoRequest("POST", url, StreamBody(body, body.GetRequestContentType())));
}
void TIdHTTP::Post(std::string_view url, TIdMultiPartFormDataStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("POST", url, StreamBody(body, body.GetRequestContentType())));
}

std::string TIdHTTP::Put(std::string_view url, rtl::TStream& body) {
  return TextOf(DoRequest("PUT", url, StreamBody(body, FRequest.GetContentType())));
}
void TIdHTTP::Put(std::string_view url, rtl::TStream& body, rtl::TStream& response) {
  WriteStream(response, DoRequest("PUT", url, StreamBody(body, FRequest.GetContentType())));
}

}  // namespace net
