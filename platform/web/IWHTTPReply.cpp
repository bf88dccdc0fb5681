/*
 * Collects what a handler answers until the server reads it back to send it. The body is one of
 * text, stream or file. The writers call ClearBody before they change to another kind, so
 * leftovers of an earlier body never mix with the new one. Header names and values pass
 * CheckHeaderText before they are stored, and the cookie and date functions produce text ready for
 * a header line.
 */
#include "platform/web/IWHTTPReply.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <istream>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWHTTPAttachment.h"
#include "platform/web/IWMimeTypes.h"

namespace iw {
namespace {

// The casts matter: std::tolower is undefined for a negative char other than EOF, which bytes from
// 0x80 up can be.
bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Reading bytes as unsigned keeps UTF-8 text acceptable; as signed chars its bytes would be below
// 0x20.
bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// A line break in a value would end the header line and let the rest pass as another header. An
// empty value and a tab in a value are accepted.
void CheckHeaderText(const std::string& name, const std::string& value) {
  if (name.empty() || HasControl(name) || name.find(':') != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos)
    throw rtl::EArgumentException("Invalid HTTP header \"" + name + "\"");
}

// RFC 6265 cookie-octet: everything else is percent-encoded.
std::string CookieOctets(std::string_view s) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    bool ok = c == 0x21 || (c >= 0x23 && c <= 0x2B) || (c >= 0x2D && c <= 0x3A) ||
              (c >= 0x3C && c <= 0x5B) || (c >= 0x5D && c <= 0x7E);
    // "%" is encoded so that decoding gives back the same text, and "=" so that a name cannot end
    // early: "a=b;" becomes "a%3Db%3B".
    if (ok && c != '%' && c != '=') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    }
  }
  return out;
}

// Indexed by tm_wday and tm_mon, both counted from 0. Fixed English names keep dates independent
// of the process locale.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string HttpDate(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday],
                tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                tm.tm_sec);
  return buf;
}

std::int64_t ParseHttpDate(std::string_view text) {
  // IMF-fixdate only ("Sun, 06 Nov 1994 08:49:37 GMT"), the form browsers send back.
  std::tm tm{};
  char mon[4] = {};
  char day[4] = {};
  std::string s(text);
  // The widths of 3 leave room for the terminator in the 4-byte buffers. The weekday must be
  // present but is not compared with the date.
  if (std::sscanf(s.c_str(), "%3s, %d %3s %d %d:%d:%d GMT", day, &tm.tm_mday, mon, &tm.tm_year,
                  &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 7)
    return -1;
  int m = -1;
  for (int i = 0; i < 12; ++i)
    if (std::string_view(mon) == kMonths[i]) m = i;
  if (m < 0) return -1;
  tm.tm_mon = m;
  // struct tm counts years from 1900 and months from 0: the date above gives year 94, month 10 and
  // the result 784111777.
  tm.tm_year -= 1900;
  return static_cast<std::int64_t>(timegm(&tm));
}

std::string THTTPCookie::ToHeaderValue() const {
  // A ";" would start another attribute. Name and value need no such check because CookieOctets
  // encodes it.
  if (HasControl(Path) || Path.find(';') != std::string::npos || HasControl(Domain) ||
      Domain.find(';') != std::string::npos || HasControl(SameSite) ||
      SameSite.find(';') != std::string::npos)
    throw rtl::EArgumentException("Invalid cookie attribute for \"" + Name + "\"");
  std::string out = CookieOctets(Name) + "=" + CookieOctets(Value);
  if (!Path.empty()) out += "; Path=" + Path;
  if (!Domain.empty()) out += "; Domain=" + Domain;
  if (Expires != 0) {
    // TDateTime counts local days since 1899-12-30.
    double secs = (Expires - 25569.0) * 86400.0;
    // 25569 days lie between 1899-12-30 and 1970-01-01, so 25570.5 gives 129600 seconds, read as 2
    // January 1970 12:00 local time.
    std::time_t local = static_cast<std::time_t>(std::floor(secs));
    std::tm tm{};
    gmtime_r(&local, &tm);  // the broken-down local time
    // gmtime_r left this at 0, meaning no daylight saving; -1 makes mktime work it out for the
    // date, otherwise summer times would be off. In a zone two hours ahead of UTC, 12:00 becomes
    // 10:00 GMT.
    tm.tm_isdst = -1;
    std::time_t utc = std::mktime(&tm);
    out += "; Expires=" + HttpDate(utc);
  }
  if (Secure) out += "; Secure";
  if (HttpOnly) out += "; HttpOnly";
  if (!SameSite.empty()) out += "; SameSite=" + SameSite;
  return out;
}

THttpReply::THttpReply() = default;
THttpReply::~THttpReply() = default;

void THttpReply::SetCodeText(std::string text) {
  if (text.find_first_of("\r\n") != std::string::npos)
    throw rtl::EArgumentException("Invalid HTTP reason phrase");
  FCodeText = std::move(text);
}

void THttpReply::SetContentType(std::string type) {
  // The type lives in its own field, not in FHeaders, so GetHeader does not find it there.
  CheckHeaderText("Content-Type", type);
  FContentType = std::move(type);
}

// Destroys an owned stream and leaves code, content type, headers and cookies alone.
void THttpReply::ClearBody() {
  FBodyKind = TIWReplyBody::rbNone;
  FText.clear();
  FStream.reset();
  FStreamSize = -1;
  FFilePath.clear();
  FFileOffset = FFileLength = 0;
}

void THttpReply::WriteString(std::string_view text) {
  if (FBodyKind != TIWReplyBody::rbText) {
    ClearBody();
    FBodyKind = TIWReplyBody::rbText;
  }
  FText.append(text);
}

void THttpReply::WriteString(std::string&& text) {
  // The view selects the appending overload; passing the string on as an rvalue would call this
  // one again.
  if (FBodyKind == TIWReplyBody::rbText && !FText.empty()) return WriteString(std::string_view(text));
  ClearBody();
  FBodyKind = TIWReplyBody::rbText;
  FText = std::move(text);
}

void THttpReply::SendStream(std::unique_ptr<std::istream> stream, std::int64_t size) {
  ClearBody();
  FBodyKind = TIWReplyBody::rbStream;
  FStream = std::move(stream);
  FStreamSize = size;
}

// Only records the range; the file is not opened or measured here, so the caller must pass a range
// that fits it.
void THttpReply::SendFilePart(const std::string& path, std::uint64_t offset, std::uint64_t length) {
  ClearBody();
  FBodyKind = TIWReplyBody::rbFile;
  FFilePath = path;
  FFileOffset = offset;
  FFileLength = length;
}

void THttpReply::SendFile(const std::string& path, bool attachment, const std::string& contentType,
                          const std::string& name) {
  struct stat st{};
  // Checked before anything changes, so a missing file or a directory leaves the reply as it was.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw rtl::EFOpenError("Cannot open file \"" + path + "\"");
  std::string shown = name;
  if (shown.empty()) {
    auto slash = path.find_last_of('/');
    shown = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  SendFilePart(path, 0, static_cast<std::uint64_t>(st.st_size));
  // The type follows the offered name, not the path: a file stored as "/tmp/17" and offered as
  // "report.pdf" is typed by "report.pdf".
  SetContentType(!contentType.empty() ? contentType : TIWMimeTypes::ForFileName(shown));
  SetHeader("Content-Disposition", ContentDisposition(attachment, shown));
}

void THttpReply::SendRedirect(const std::string& url) {
  // Checking first means a refused URL throws before the existing body and code are lost.
  CheckHeaderText("Location", url);
  ClearBody();
  FCode = 302;
  SetHeader("Location", url);
}

// A Content-Disposition set by SendFile or a Location set by SendRedirect survives this; remove it
// with RemoveHeader when the next answer must not carry it.
void THttpReply::ResetReplyType() {
  ClearBody();
  FContentType.clear();
  FCode = 200;
  FCodeText.clear();
}

void THttpReply::SetHeader(const std::string& name, const std::string& value) {
  // Validation precedes the removal, so a refused value leaves the earlier one in place.
  CheckHeaderText(name, value);
  RemoveHeader(name);
  FHeaders.emplace_back(name, value);
}

void THttpReply::AddHeader(const std::string& name, const std::string& value) {
  CheckHeaderText(name, value);
  FHeaders.emplace_back(name, value);
}

// Names match without regard to case. A header stored with an empty value looks the same as an
// absent one.
std::string THttpReply::GetHeader(std::string_view name) const {
  for (const auto& [n, v] : FHeaders)
    if (IEquals(n, name)) return v;
  return std::string();
}

void THttpReply::RemoveHeader(std::string_view name) {
  std::erase_if(FHeaders, [&](const auto& h) { return IEquals(h.first, name); });
}

}  // namespace iw
