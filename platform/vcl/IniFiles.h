// Ini files: sections of name=value lines, looked up ignoring case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"

namespace vcl {

using rtl::Exception;
/// A section, name or value that an ini file cannot hold, or a file that
/// cannot be written.
RTL_DECLARE_EXCEPTION(EIniFileException, Exception);

/// The sections and values of an ini text, in file order. Comment and blank
/// lines are kept with the section they stand in.
class TIniData {
 public:
  /// Reads ini text (a UTF-8 byte-order mark is skipped; CR LF or LF lines).
  void Parse(std::string_view text);
  /// Writes the text back; values with leading or trailing blanks, or with
  /// quotes at both ends, are written in double quotes so they read back whole.
  std::string Text() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;
  /// The value, or nullptr.
  const std::string* Find(std::string_view section, std::string_view ident) const;
  /// Sets a value, adding the section and the name when missing. Raises
  /// `EIniFileException` for names and values a file cannot hold.
  void Write(std::string_view section, std::string_view ident, std::string_view value);
  /// Adds an empty section when missing.
  void AddSection(std::string_view section);
  bool DeleteKey(std::string_view section, std::string_view ident);
  bool EraseSection(std::string_view section);
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;
  void Clear() { FSections.clear(); }

 private:
  struct Line {
    std::string Name;   // empty for comment and blank lines
    std::string Value;  // the value, or the raw comment line
  };
  struct Section {
    std::string Name;
    std::vector<Line> Lines;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  std::vector<Section> FSections;
};

/// Base of the ini file classes: typed reading and writing of values.
class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName);
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& GetFileName() const { return FFileName; }

  /// The value, or `def` when the section or name is missing.
  std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  /// Decimal or "$"/"0x" hexadecimal; `def` when missing or not a number.
  int ReadInteger(std::string_view section, std::string_view ident, int def) const;
  void WriteInteger(std::string_view section, std::string_view ident, int value);
  /// A number (0 is false) or "true"/"false" in any case; `def` otherwise.
  bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
  /// Writes "1" or "0".
  void WriteBool(std::string_view section, std::string_view ident, bool value);
  /// A number with "." as decimal separator; `def` otherwise.
  double ReadFloat(std::string_view section, std::string_view ident, double def) const;
  void WriteFloat(std::string_view section, std::string_view ident, double value);

  bool SectionExists(std::string_view section) const { return FData.SectionExists(section); }
  bool ValueExists(std::string_view section, std::string_view ident) const { return FData.ValueExists(section, ident); }
  /// Fills `strings` with the names of a section.
  void ReadSection(std::string_view section, rtl::TStrings* strings) const;
  /// Fills `strings` with the section names.
  void ReadSections(rtl::TStrings* strings) const;
  /// Fills `strings` with the name=value lines of a section.
  void ReadSectionValues(std::string_view section, rtl::TStrings* strings) const;
  std::vector<std::string> SectionNames() const { return FData.Sections(); }
  std::vector<std::string> SectionKeys(std::string_view section) const { return FData.Keys(section); }
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view ident);
  /// Writes the file now.
  virtual void UpdateFile();

 protected:
  /// Called after every change; `TIniFile` writes the file then.
  virtual void Modified() {}
  TIniData FData;

 private:
  std::string FFileName;
};

/// An ini file held in memory: changes reach the file with `UpdateFile`.
class TMemIniFile : public TCustomIniFile {
 public:
  /// Reads the file when it exists; a missing file is an empty ini.
  explicit TMemIniFile(std::string fileName);
  /// Replaces the content with ini text.
  void SetText(std::string_view text) { FData.Parse(text); }
  std::string GetText() const { return FData.Text(); }
  /// Adds an empty section when missing.
  void AddSection(std::string_view section) { FData.AddSection(section); }
};

/// An ini file whose every change is written to the file at once (through a
/// temporary file and a rename, so a reader never sees half a file).
class TIniFile : public TCustomIniFile {
 public:
  explicit TIniFile(std::string fileName);

 protected:
  void Modified() override { UpdateFile(); }
};

}  // namespace vcl
