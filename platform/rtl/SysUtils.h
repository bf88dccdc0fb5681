// The SysUtils unit: format settings, number and Boolean text, `Format`,
// strings, date-time values and their text, files and paths, GUIDs and small
// system services. Every text conversion here is independent of the C and C++
// locales: it reads only the `TFormatSettings` it is given (or the process-wide
// `FormatSettings`).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

namespace rtl {

// ---------------------------------------------------------------------------
// Format settings.
// ---------------------------------------------------------------------------

/// The number, currency and date conventions a conversion uses. Separators are
/// single characters as on the platform; format strings use the platform's
/// specifiers (see `FormatDateTime`).
struct TFormatSettings {
  std::string CurrencyString = "$";
  Byte CurrencyFormat = 0;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;    // 0..15 as on the platform
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  Byte CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  std::string ShortDateFormat = "MM/dd/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  /// Two-digit years: 0 takes the current century; N > 0 takes the century
  /// that puts the year within the N years before the current year and the
  /// 100 - N after it (the platform's `TwoDigitYearCenturyWindow`).
  Word TwoDigitYearCenturyWindow = 50;

  /// The invariant settings: US English names, "MM/dd/yyyy", "hh:nn:ss",
  /// "." and ",". The process-wide `FormatSettings` starts as a copy.
  static TFormatSettings Invariant();
};

/// The process-wide settings the conversions without an explicit settings
/// argument use. Set it once at start-up, before worker threads run.
extern TFormatSettings FormatSettings;

// ---------------------------------------------------------------------------
// Integers and Booleans.
// ---------------------------------------------------------------------------

std::string IntToStr(Int64 value);
std::string UIntToStr(UInt64 value);
/// Upper-case hexadecimal, zero-padded to at least `digits`; a negative value
/// is written as its 64-bit two's complement.
std::string IntToHex(Int64 value, int digits = 0);

/// Integer text: optional blanks before, an optional sign, decimal digits or a
/// hexadecimal number after "$", "0x" or "x"; nothing may follow. Hexadecimal
/// text may use the whole unsigned 32-bit range (it wraps as on the platform).
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, Int64& value);
bool TryStrToUInt64(std::string_view s, UInt64& value);
/// Raises `EConvertError` "'<s>' is not a valid integer value".
int StrToInt(std::string_view s);
Int64 StrToInt64(std::string_view s);
UInt64 StrToUInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
Int64 StrToInt64Def(std::string_view s, Int64 def);

/// "True"/"False" in any case, or a number (0 is False, anything else True).
bool TryStrToBool(std::string_view s, bool& value);
/// Raises `EConvertError` "'<s>' is not a valid boolean value".
bool StrToBool(std::string_view s);
bool StrToBoolDef(std::string_view s, bool def);
/// "-1"/"0", or "True"/"False" with `useBoolStrs`.
std::string BoolToStr(bool b, bool useBoolStrs = false);

// ---------------------------------------------------------------------------
// Floating-point and currency numbers.
// ---------------------------------------------------------------------------

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
using enum TFloatFormat;

/// The platform's `FloatToStrF`: `precision` significant digits (at most 18);
/// for ffGeneral and ffExponent `digits` is the minimum exponent width, for
/// ffFixed, ffNumber and ffCurrency the number of decimals. NaN is "NAN",
/// infinities "INF" and "-INF".
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs = FormatSettings);
/// Shortest general form with at most 15 significant digits: 0.1 + 0.2 is
/// "0.3", 1e15 is "1E15", 0.00001 is "1E-5".
std::string FloatToStr(double value, const TFormatSettings& fs = FormatSettings);
/// The platform's `FormatFloat` picture ("#,##0.00", "0.###E+00", sections
/// separated by ";", quoted literals).
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs = FormatSettings);

/// Float text: optional blanks, sign, digits with the settings' decimal
/// separator, an optional exponent ("E", sign, digits), optional blanks. No
/// thousands separators, no "INF"/"NAN".
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs = FormatSettings);
/// Raises `EConvertError` "'<s>' is not a valid floating point value".
double StrToFloat(std::string_view s, const TFormatSettings& fs = FormatSettings);
double StrToFloatDef(std::string_view s, double def, const TFormatSettings& fs = FormatSettings);

bool TryStrToCurr(std::string_view s, Currency& value, const TFormatSettings& fs = FormatSettings);
Currency StrToCurr(std::string_view s, const TFormatSettings& fs = FormatSettings);
Currency StrToCurrDef(std::string_view s, Currency def, const TFormatSettings& fs = FormatSettings);
/// Shortest text of the amount: 1.5 -> "1.5", 2 -> "2", -0.0005 -> "-0.0005".
std::string CurrToStr(Currency value, const TFormatSettings& fs = FormatSettings);
/// `FloatToStrF` for a currency amount; exact for every amount.
std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs = FormatSettings);

/// The Windows C library's `_gcvt(value, 15)` text used for JSON doubles:
/// 100 -> "100.", 0.5 -> "0.5", 0.05 -> "5.e-002", 1e15 -> "1.e+015".
std::string GcvtDouble(double value);
/// Currency text of the JSON writer: 2 -> "2.", 1.5 -> "1.5", 0 -> "0".
std::string JsonCurrToStr(Currency value);

// ---------------------------------------------------------------------------
// Dates and times (days since 1899-12-30; the fraction is the time of day).
// ---------------------------------------------------------------------------

inline constexpr double HoursPerDay = 24;
inline constexpr double MinsPerDay = 24 * 60;
inline constexpr double SecsPerDay = 24 * 60 * 60;
inline constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;
/// Days from 0001-01-01 to 1899-12-30 plus one: the platform's `DateDelta`.
inline constexpr int DateDelta = 693594;
/// Days between 1899-12-30 and 1970-01-01.
inline constexpr int UnixDateDelta = 25569;

bool IsLeapYear(Word year);
/// Days of a month of a year (1..12); 0 for an invalid month.
Word DaysInAMonth(Word year, Word month);

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);
/// Raise `EConvertError` "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
void DecodeDate(TDateTime date, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec);
/// Decodes and tells whether the year is a leap year; `dow` is 1 = Sunday.
bool DecodeDateFully(TDateTime date, Word& year, Word& month, Word& day, Word& dow);
/// 1 = Sunday ... 7 = Saturday.
Word DayOfWeek(TDateTime date);

/// The local date and time of the machine's time zone.
TDateTime Now();
TDateTime Date();
TDateTime Time();
/// The current year of the local calendar (the century window's base).
Word CurrentYear();

/// Date text with the short date format.
std::string DateToStr(TDateTime date, const TFormatSettings& fs = FormatSettings);
/// Time text with the long time format.
std::string TimeToStr(TDateTime time, const TFormatSettings& fs = FormatSettings);
/// Date and time; the time is left out when it is exactly midnight.
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings);

/// The platform's `FormatDateTime` with every specifier: c d dd ddd dddd ddddd
/// dddddd e ee g gg m mm mmm mmmm y yy yyyy h hh n nn s ss z zzz t tt am/pm a/p
/// ampm / : 'literal' "literal"; "m" after "h" means minutes. Letters are case
/// insensitive.
std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& fs = FormatSettings);

/// Date text: day, month and year in the order of the short date format
/// (the first of d, m and y in it), separated by the settings' date separator;
/// the year may be left out (the current year fills in); a month may also be
/// written as its short or long name; a year of one or two digits goes
/// through the century window. Blanks may surround the parts.
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs = FormatSettings);
/// Time text: optional blanks; an optional designator (the settings' AM/PM
/// strings or "AM"/"PM", any case) before the hour or after the last number;
/// h[:m[:s[.z]]] with the settings' time separator; optional blanks. With a
/// designator the hour is 1..12 (12 counts as 0, PM adds 12).
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs = FormatSettings);
/// A date, optionally followed by blanks and a time; or a time alone.
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs = FormatSettings);
/// Raise `EConvertError` "'<s>' is not a valid date" / "... valid time" /
/// "... valid date and time".
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToTime(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateDef(std::string_view s, TDateTime def, const TFormatSettings& fs = FormatSettings);
TDateTime StrToTimeDef(std::string_view s, TDateTime def, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateTimeDef(std::string_view s, TDateTime def, const TFormatSettings& fs = FormatSettings);

// ---------------------------------------------------------------------------
// Strings. Texts are UTF-8; positions are 0-based byte offsets.
// ---------------------------------------------------------------------------

/// Raises the silent `EAbort` "Operation aborted", which ends an operation
/// without an error being shown.
[[noreturn]] void Abort();

/// Not-found result of `Pos`/`PosEx`: never a valid position.
inline constexpr std::size_t NotFound = std::string_view::npos;

/// Removes characters up to and including the blank (controls and " ").
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
/// ASCII letters only, as the platform's `UpperCase`/`LowerCase`.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
/// Unicode-aware (Latin, Greek, Cyrillic, Armenian and full-width letters);
/// invalid UTF-8 bytes pass through unchanged.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
/// Binary and ASCII-case-insensitive comparisons: < 0, 0 or > 0.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameStr(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
/// Unicode-aware case-insensitive comparison (compares the upper-cased texts).
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
/// Position of `sub` in `s` from `offset` on, or `NotFound`. An empty `sub`
/// is never found (as on the platform).
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset = 0);
std::size_t PosEx(std::string_view sub, std::string_view s, std::size_t offset = 0);

using TReplaceFlags = unsigned;
inline constexpr TReplaceFlags rfReplaceAll = 1;
inline constexpr TReplaceFlags rfIgnoreCase = 2;
/// Replaces the first (or, with rfReplaceAll, every) occurrence of
/// `oldPattern`; rfIgnoreCase matches Unicode-aware case-insensitively.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags = 0);
/// 'text' with every ' doubled.
std::string QuotedStr(std::string_view s);
/// The text in `quote` characters with each `quote` inside doubled.
std::string AnsiQuotedStr(std::string_view s, char quote);
/// Reverses `AnsiQuotedStr`; a text not starting with `quote` is returned as
/// it is.
std::string AnsiDequotedStr(std::string_view s, char quote);
std::string StringOfChar(char c, std::size_t count);
/// The character `c` (a code point) as UTF-8, `count` times.
std::string StringOfChar(char32_t c, std::size_t count);
bool IsDelimiter(std::string_view delimiters, std::string_view s, std::size_t index);
/// Line breaks normalised to CR LF.
std::string AdjustLineBreaks(std::string_view s);

// ---------------------------------------------------------------------------
// Format.
// ---------------------------------------------------------------------------

/// The platform's `Format`: "%" [index ":"] ["-"] [width] ["." precision]
/// type, where index, width and precision may be "*" (taken from the next
/// vtInteger argument). Types: d u x X (integers; x and X give upper-case
/// digits; the precision is the minimum digit count), e f g n m (floating and
/// currency arguments), s (texts, characters, variants; the precision cuts
/// the text to that many characters), p (pointers, 16 upper-case hex digits)
/// and "%%". A missing argument raises `EConvertError` "No argument for format
/// '<format>'", a wrong kind "Format '<format>' invalid or incompatible with
/// argument". Width and precision count characters (code points).
std::string Format(std::string_view format, TVarRecs args, const TFormatSettings& fs = FormatSettings);
std::string Format(std::string_view format, const std::vector<TVarRec>& args, const TFormatSettings& fs = FormatSettings);

// ---------------------------------------------------------------------------
// Files and paths. The path delimiter is "/".
// ---------------------------------------------------------------------------

inline constexpr char PathDelim = '/';
inline constexpr char DriveDelim = '\0';
inline constexpr char PathSep = ':';

/// The part after the last "/" ("dir/a.txt" -> "a.txt").
std::string ExtractFileName(std::string_view path);
/// The extension with its dot, from the last "." of the file name (".txt";
/// "" when there is none).
std::string ExtractFileExt(std::string_view path);
/// Everything up to and including the last "/" ("dir/a.txt" -> "dir/").
std::string ExtractFilePath(std::string_view path);
/// The folder without the trailing "/" (except for the root "/").
std::string ExtractFileDir(std::string_view path);
/// Replaces the extension (or adds one); `ext` includes its dot.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
/// An absolute, normalised path ("." and ".." folded); symbolic links are
/// not resolved. A relative path is taken from the working directory.
std::string ExpandFileName(std::string_view path);
/// True for every path that does not start at the root ("" included): the
/// one test of "is this path relative".
bool IsRelativePath(std::string_view path);

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dir);
/// Creates the folder and every missing parent; true when it exists after.
bool ForceDirectories(const std::string& dir);
bool CreateDir(const std::string& dir);
/// Removes an empty folder.
bool RemoveDir(const std::string& dir);
/// Deletes a file (not a folder).
bool DeleteFile(const std::string& fileName);
bool RenameFile(const std::string& oldName, const std::string& newName);
/// Copies a file with its contents; fails when the target exists and
/// `failIfExists` is set.
bool CopyFile(const std::string& source, const std::string& dest, bool failIfExists = false);
/// The file's modification time as a local date-time; false when the file
/// does not exist.
bool FileAge(const std::string& fileName, TDateTime& age);
bool FileSetDate(const std::string& fileName, TDateTime age);
/// Size in bytes, -1 when the file does not exist.
Int64 FileSize(const std::string& fileName);
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& dir);

/// The folder for temporary files (TMPDIR or /tmp), with a trailing "/".
std::string GetTempPath();
/// Creates a new, empty file with a unique name in `dir` (the temporary
/// folder when empty) that starts with the first three characters of
/// `prefix`, and returns its path. Raises `EInOutError` when it cannot.
std::string GetTempFileName(std::string_view prefix, std::string_view dir = {});

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;  // names starting with "."
inline constexpr int faSysFile = 0x04;  // devices, pipes and sockets
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;  // every regular file
inline constexpr int faNormal = 0x80;
inline constexpr int faSymLink = 0x400;
inline constexpr int faAnyFile = 0x1FF;

/// One entry of a folder search.
struct TSearchRec {
  TDateTime TimeStamp = 0;  // local modification time
  Int64 Size = 0;
  int Attr = 0;
  std::string Name;
  int ExcludeAttr = 0;
  std::shared_ptr<void> FindHandle;  // the search's own state
};

/// Starts a search: `path` is a folder plus a mask with "*" and "?"
/// ("/data/*.txt"; "*.*" matches every name), compared ignoring case. Entries
/// with faHidden, faSysFile or faDirectory are returned only when `attr` asks
/// for them; "." and ".." are returned with faDirectory, as on the platform.
/// Returns 0 for a first entry, else an error number (ENOENT when nothing
/// matches).
int FindFirst(const std::string& path, int attr, TSearchRec& sr);
/// 0 for the next entry, else an error number.
int FindNext(TSearchRec& sr);
void FindClose(TSearchRec& sr);
/// True when `name` matches the mask ("*", "?", case-insensitive).
bool MatchesMask(std::string_view name, std::string_view mask);

// ---------------------------------------------------------------------------
// GUIDs.
// ---------------------------------------------------------------------------

struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::array<Byte, 8> D4{};
  friend bool operator==(const TGUID&, const TGUID&) = default;
};

/// A random (version 4) GUID from the CSPRNG.
TGUID CreateGUID();
/// "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}".
std::string GUIDToString(const TGUID& g);
/// The 32 upper-case hexadecimal digits without braces and hyphens.
std::string GUIDToHexId(const TGUID& g);
/// "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0".
std::string GUIDToLowerString(const TGUID& g);
/// Reads the braced form (braces optional, any case); false when it is not one.
bool TryStringToGUID(std::string_view s, TGUID& g);
/// Raises `EConvertError` "'<s>' is not a valid GUID value".
TGUID StringToGUID(std::string_view s);

// ---------------------------------------------------------------------------
// Environment, threads and time.
// ---------------------------------------------------------------------------

/// The variable's value, "" when it is not set.
std::string GetEnvironmentVariable(const std::string& name);
bool SetEnvironmentVariable(const std::string& name, const std::string& value);
/// The running program's full path (the platform's `ParamStr(0)`).
std::string ExecutablePath();
/// The thread that started the process (the thread that ran the static
/// initialisers).
std::uint64_t MainThreadID();
std::uint64_t GetCurrentThreadId();
bool IsMainThread();
/// Milliseconds of a monotonic clock (never goes back).
UInt64 GetTickCount64();
/// The low 32 bits of `GetTickCount64`.
Cardinal GetTickCount();
void Sleep(Cardinal milliseconds);

}  // namespace rtl
