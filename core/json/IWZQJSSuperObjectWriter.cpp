// The writer: the text form of a value for browsers (bare names, raw
// functions) and for JSON clients (quoted names), built in one growing buffer.
#include <sys/socket.h>
#include <sys/types.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>

#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectInternal.h"
#include "core/json/IWZQJSSuperObjectStrict.h"
#include "platform/rtl/NetEncoding.h"

namespace zq {

using namespace jsonimpl;

namespace {

/// Escapes a string value or a member name: the system's one JavaScript
/// string escaper (rtl::AppendJSONEscaped), full or minimal.
inline void AppendEscaped(std::string& out, std::string_view s, bool full) { rtl::AppendJSONEscaped(out, s, full); }

// The 24 bytes hold the longest Int64 text, the 20 characters of -9223372036854775808. to_chars
// writes no closing NUL, so the length comes from `r.ptr`.
void AppendInt(std::string& out, Int64 v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  out.append(b, static_cast<std::size_t>(r.ptr - b));
}

/// A double in JSON's own number form: the shortest text that reads back as
/// the same double ("2", "0.05", "1e+15", "1.7976931348623157e+308"), which
/// neither ends in a bare point nor rounds past the largest double.
void AppendStrictJsonDouble(std::string& out, double d) {
  // JSON has no form for NaN or the infinities, so they become null, as in AppendJsonDouble.
  if (!std::isfinite(d)) {
    out.append("null");
    return;
  }
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, d);
  out.append(b, static_cast<std::size_t>(r.ptr - b));
}

}  // namespace

// Writes the script form of a double from its 15 digits and its decimal exponent `e`. Exponents -1
// to 14 give plain notation: 150 is 1.5e+02, so `whole` is 3, `n` is 2, and "15", one "0" and the
// point make "150."; 0.25 gives "0.25". Outside that range the exponent has a sign and three
// digits: 0.05 has `e` -2 and becomes "5.e-002", 1e15 becomes "1.e+015".
void AppendJsonDouble(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out.append("null");
    return;
  }
  // 15 significant digits, correctly rounded, independent of the locale.
  char b[40];
  // Precision 14 gives one digit, the point and 14 more digits, so the positions read below are
  // fixed once the sign is skipped.
  auto r = std::to_chars(b, b + sizeof b, d, std::chars_format::scientific, 14);
  const char* p = b;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  char digits[15];
  // Copies the digits around the point: `p[1]` is the point, hence `p + 2`.
  digits[0] = p[0];
  std::memcpy(digits + 1, p + 2, 14);
  const char* ep = static_cast<const char*>(std::memchr(p, 'e', static_cast<std::size_t>(r.ptr - p)));
  int e = 0;
  // from_chars takes a minus sign but refuses a plus, so a plus is stepped over first.
  std::from_chars(ep[1] == '+' ? ep + 2 : ep + 1, r.ptr, e);
  // Trailing zeros are dropped but one digit stays, so 0.0 still gives "0.".
  int n = 15;
  while (n > 1 && digits[n - 1] == '0') --n;
  if (e < -1 || e > 14) {
    out.push_back(digits[0]);
    out.push_back('.');
    out.append(digits + 1, static_cast<std::size_t>(n - 1));
    out.push_back('e');
    out.push_back(e < 0 ? '-' : '+');
    int a = e < 0 ? -e : e;
    char x[3] = {char('0' + a / 100), char('0' + a / 10 % 10), char('0' + a % 10)};
    out.append(x, 3);
  } else if (e >= 0) {
    int whole = e + 1;
    if (n >= whole) {
      out.append(digits, static_cast<std::size_t>(whole));
      out.push_back('.');
      out.append(digits + whole, static_cast<std::size_t>(n - whole));
    } else {
      out.append(digits, static_cast<std::size_t>(n));
      out.append(static_cast<std::size_t>(whole - n), '0');
      out.push_back('.');
    }
  } else {
    out.append("0.", 2);
    out.append(digits, static_cast<std::size_t>(n));
  }
}

// Writes an amount held as a whole number of ten-thousandths. 12345 gives "1.2345", 500 gives
// "0.05" and 20000 gives "2." with the bare point; only zero is written without a point.
void AppendJsonCurrency(std::string& out, Int64 scaled) {
  if (scaled == 0) {
    out.push_back('0');
    return;
  }
  // Negating in unsigned arithmetic keeps the lowest Int64 value correct, as its positive
  // counterpart does not fit in an Int64.
  std::uint64_t a = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  char d[24];
  auto r = std::to_chars(d, d + sizeof d, a);
  std::string_view digits(d, static_cast<std::size_t>(r.ptr - d));
  if (scaled < 0) out.push_back('-');
  // Fewer than five digits means there is no whole part, so a "0" stands in front of the point.
  if (digits.size() < 5) {
    out.push_back('0');
  } else {
    out.append(digits.substr(0, digits.size() - 4));
  }
  out.push_back('.');
  // The last digits are set against the right end of a field of zeros. For 500, `fl` is 3 and the
  // field becomes "0500", which is cut to "05" once its trailing zeros go.
  char frac[4] = {'0', '0', '0', '0'};
  std::size_t fl = std::min<std::size_t>(4, digits.size());
  std::memcpy(frac + 4 - fl, digits.data() + digits.size() - fl, fl);
  int n = 4;
  while (n > 0 && frac[n - 1] == '0') --n;
  out.append(frac, static_cast<std::size_t>(n));
}

/// The writer proper; a friend of the value for direct access to its payload.
struct TSuperJsonWriter {
  std::string& out;
  // Null when the text is to stay in `out`; Flush then does nothing and the buffer is itself the
  // result.
  TSuperWriter* sink;
  bool indent, escape, namequote;
  /// Numbers in JSON's own form (RFC 8259) rather than the script form.
  bool strict = false;
  // What the sink's latest Append returned, not a total over all chunks.
  int last = 0;

  static constexpr std::size_t kFlushAt = 64 * 1024;

  // Hands the buffer to the sink once it has reached kFlushAt, or whatever it holds when forced.
  // The buffer is empty afterwards, so code that runs after a flush must not look back at earlier
  // text.
  void Flush(bool force) {
    if (sink && !out.empty() && (force || out.size() >= kFlushAt)) {
      last = sink->Append(out.data(), static_cast<int>(out.size()));
      out.clear();
    }
  }

  void NewLine(int level) {
    out.append("\r\n", 2);
    auto n = static_cast<std::int8_t>(level);  // an 8-bit counter, as the indentation always was
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
  }

  // Writes one value at the given indentation level. A value that is already being written gives
  // "null" here; Object and Array leave such members out before they call this, which is what ends
  // a cycle. A function's text goes out raw, without quotes or escaping.
  void Value(const TSuperObject* v, int level) {
    if (v->FProcessing) {
      out.append("null", 4);
      return;
    }
    switch (v->FDataType) {
      case stNull: out.append("null", 4); break;
      case stBoolean: v->FO.c_boolean ? out.append("true", 4) : out.append("false", 5); break;
      case stDouble: strict ? AppendStrictJsonDouble(out, v->FO.c_double) : AppendJsonDouble(out, v->FO.c_double); break;
      case stCurrency:
        AppendJsonCurrency(out, v->FO.c_currency);
        // A whole amount's point ("2.") goes.
        if (strict && out.back() == '.') out.pop_back();
        break;
      case stInt: AppendInt(out, v->FO.c_int); break;
      case stString:
        out.push_back('"');
        AppendEscaped(out, v->FOString, escape);
        out.push_back('"');
        break;
      case stFunction: out.append(v->FOString); break;
      case stMethod: break;
      case stObject: Object(v, level); break;
      case stArray: Array(v, level); break;
    }
  }

  // Flags a container as being written for as long as its members are visited, and clears the flag
  // on every way out, exceptions included. A value that occurs twice side by side is therefore
  // written twice; only one nested inside itself is left out.
  struct Mark {
    const TSuperObject* v;
    explicit Mark(const TSuperObject* o) : v(o) { v->FProcessing = true; }
    ~Mark() { v->FProcessing = false; }
  };

  void Object(const TSuperObject* v, int level) {
    const TSuperTableString& t = *v->FO.c_object;
    if (t.IsEmpty()) {
      out.append("{}", 2);
      return;
    }
    Mark mark(v);
    out.push_back('{');
    if (indent) ++level;
    bool first = true;
    t.ForEach([&](const TSuperAvlEntry& e) {
      const TSuperObject* m = e.Ptr.get();
      // Methods and containers still being written are skipped before the comma is considered, so
      // they leave no stray comma. A null pointer is not skipped: it is written as null.
      if (m && (m->FDataType == stMethod || m->FProcessing)) return;
      // The comma goes in front of the next member rather than being trimmed after the last one,
      // because the preceding text may already have been flushed.
      if (!first) out.push_back(',');
      first = false;
      if (indent) NewLine(level);
      if (namequote) out.push_back('"');
      AppendEscaped(out, e.Name, escape);
      if (namequote) out.push_back('"');
      if (indent) out.append(": ", 2);
      else out.push_back(':');
      if (m) Value(m, level);
      else out.append("null", 4);
      Flush(false);
    });
    if (indent) NewLine(--level);
    out.push_back('}');
  }

  void Array(const TSuperObject* v, int level) {
    const auto& items = v->FO.c_array->Items();
    if (items.empty()) {
      out.append("[]", 2);
      return;
    }
    Mark mark(v);
    out.push_back('[');
    // An array breaks the line once, after its bracket; its items then follow each other on that
    // line, unlike an object's members.
    if (indent) NewLine(++level);
    bool first = true;
    for (const ISuperObject& item : items) {
      const TSuperObject* m = item.get();
      if (m && (m->FDataType == stMethod || m->FProcessing)) continue;
      if (!first) out.push_back(',');
      first = false;
      if (m) Value(m, level);
      else out.append("null", 4);
      Flush(false);
    }
    out.push_back(']');
  }
};

// ---------------------------------------------------------------------------
// Sinks.
// ---------------------------------------------------------------------------

int TSuperWriter::Append(const char* buf) { return Append(buf, static_cast<int>(std::strlen(buf))); }

int TSuperWriterString::Append(const char* buf, int size) {
  if (size < 1) return 0;
  FBuf.append(buf, static_cast<std::size_t>(size));
  return size;
}

void TSuperWriterString::TrimRight() {
  while (!FBuf.empty() && (FBuf.back() == '\n' || FBuf.back() == '\r' || FBuf.back() == ' ')) FBuf.pop_back();
}

void TSuperWriterStream::Reset() { FStream->seekp(0); }

int TSuperAnsiWriterStream::Append(const char* buf, int size) {
  if (size < 1) return 0;
  FStream->write(buf, size);
  return FStream->good() ? size : 0;
}

// Writes each unit as two bytes, low byte first, without a byte order mark: "A" becomes 41 00. The
// result counts the bytes written, not the bytes taken in.
int TSuperUnicodeWriterStream::Append(const char* buf, int size) {
  if (size < 1) return 0;
  std::string le;
  le.reserve(static_cast<std::size_t>(size) * 2);
  ForEachUnit(std::string_view(buf, static_cast<std::size_t>(size)), [&](char32_t u) {
    le.push_back(static_cast<char>(u & 0xFF));
    le.push_back(static_cast<char>((u >> 8) & 0xFF));
  });
  FStream->write(le.data(), static_cast<std::streamsize>(le.size()));
  return FStream->good() ? static_cast<int>(le.size()) : 0;
}

int TSuperWriterSock::Append(const char* buf, int size) {
  if (size < 1) return 0;
  // MSG_NOSIGNAL: a peer that went away is a short send, not the end of the server.
  auto n = ::send(FSocket, buf, static_cast<std::size_t>(size), MSG_NOSIGNAL);
  // A failed send returns -1, which must not be taken off the running total.
  if (n > 0) FSize += n;
  return static_cast<int>(n);
}

// ---------------------------------------------------------------------------
// Entry points.
// ---------------------------------------------------------------------------

int TSuperObject::Write(TSuperWriter& writer, bool indent, bool escape, int level, bool namequote) const {
  // The value is written through this buffer in chunks, and the forced flush sends the remainder;
  // without it a text below kFlushAt would never reach the sink. The result is that of the last
  // chunk alone.
  std::string buf;
  TSuperJsonWriter w{buf, &writer, indent, escape, namequote};
  w.Value(this, level);
  w.Flush(true);
  return w.last;
}

// Adds to whatever `out` already holds; nothing is cleared.
void TSuperObject::AppendJSon(std::string& out, bool indent, bool escape, bool namequote) const {
  TSuperJsonWriter w{out, nullptr, indent, escape, namequote};
  w.Value(this, 0);
}

std::string TSuperObject::AsJSon(bool indent, bool escape, bool namequote) const {
  std::string out;
  AppendJSon(out, indent, escape, namequote);
  return out;
}

std::string AsStrictJSon(const ISuperObject& AValue, bool AEscape) {
  if (!AValue) return "null";
  std::string out;
  // The flags in order: no indentation, escaping as asked, quoted names, strict numbers.
  TSuperJsonWriter w{out, nullptr, false, AEscape, true, true};
  w.Value(AValue.get(), 0);
  return out;
}

Int64 TSuperObject::SaveTo(std::ostream& stream, bool indent, bool escape, bool namequote) const {
  // Escaped text is written byte for byte, unescaped text as two-byte units, so `escape` also
  // decides the encoding of the stream.
  if (escape) {
    TSuperAnsiWriterStream w(stream);
    Write(w, indent, escape, 0, namequote);
  } else {
    TSuperUnicodeWriterStream w(stream);
    Write(w, indent, escape, 0, namequote);
  }
  // The result is the stream's position, which includes anything written before this call; a
  // stream that cannot tell its position gives 0.
  auto pos = stream.tellp();
  return pos < 0 ? 0 : static_cast<Int64>(pos);
}

Int64 TSuperObject::SaveTo(const std::string& FileName, bool indent, bool escape, bool namequote) const {
  std::ofstream f(FileName, std::ios::binary | std::ios::trunc);
  if (!f) throw rtl::EFCreateError("Cannot create file \"" + FileName + "\"");
  return SaveTo(f, indent, escape, namequote);
}

Int64 TSuperObject::SaveToSocket(int socket, bool indent, bool escape, bool namequote) const {
  TSuperWriterSock w(socket);
  Write(w, indent, escape, 0, namequote);
  return w.Size();
}

// Produces the whole text to measure it, so it costs about as much as a real write.
Int64 TSuperObject::CalcSize(bool indent, bool escape, bool namequote) const {
  TSuperWriterFake w;
  Write(w, indent, escape, 0, namequote);
  return w.size();
}

}  // namespace zq
