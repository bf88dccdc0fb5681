// TStrings and TStringList: lists of strings with attached objects, the
// name=value convention, delimited and line-broken text forms, sorting and
// change events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Persistent.h"

namespace rtl {

RTL_ENUM(TDuplicates, dupIgnore, dupAccept, dupError)

/// Text encodings of string-list files.
enum class TTextEncoding {
  Default,  ///< UTF-8 without a byte-order mark (the system code page here)
  UTF8,     ///< UTF-8 with its byte-order mark
  Unicode,  ///< UTF-16 little-endian with its byte-order mark
  BigEndianUnicode,
};

/// The abstract list of strings. Descendants store the strings; this class
/// gives them every text form and lookup.
class TStrings : public TPersistent {
  RTL_DECLARE_CLASS(TStrings, TPersistent)

 public:
  TStrings() = default;

  // Storage, given by descendants.
  virtual int GetCount() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s);
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* obj);
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  // Typed property accessors.
  std::string GetStrings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& s) { Put(index, s); }
  TObject* GetObjects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* obj) { PutObject(index, obj); }

  virtual int Add(const std::string& s);
  virtual int AddObject(const std::string& s, TObject* obj);
  /// Adds "name=value" (with the current separator).
  int AddPair(const std::string& name, const std::string& value);
  void Append(const std::string& s) { Add(s); }
  void InsertObject(int index, const std::string& s, TObject* obj);
  void AddStrings(const TStrings* strings);
  void AddStrings(const std::vector<std::string>& strings);
  virtual void Exchange(int index1, int index2);
  virtual void Move(int curIndex, int newIndex);

  /// Position of the first string equal to `s` (case rule of CompareStrings).
  virtual int IndexOf(std::string_view s) const;
  /// Position of the first "name=..." entry whose name is `name`.
  virtual int IndexOfName(std::string_view name) const;
  int IndexOfObject(const TObject* obj) const;

  /// Lines joined, each followed by LineBreak.
  virtual std::string GetText() const;
  /// Splits at CR, LF or CR LF (when LineBreak is CR LF), else at LineBreak.
  virtual void SetText(std::string_view text);
  std::string GetCommaText() const;
  void SetCommaText(std::string_view text);
  std::string GetDelimitedText() const;
  /// Empty text gives no items; a trailing delimiter an empty last item; a
  /// quoted part keeps delimiters and doubled quotes; unless StrictDelimiter,
  /// blanks separate too.
  void SetDelimitedText(std::string_view text);

  char GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(char v) { FDelimiter = v; }
  char GetQuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char v) { FQuoteChar = v; }
  bool GetStrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool v) { FStrictDelimiter = v; }
  const std::string& GetLineBreak() const { return FLineBreak; }
  void SetLineBreak(const std::string& v) { FLineBreak = v; }
  char GetNameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char v) { FNameValueSeparator = v; }

  /// Name part of entry `index` ("" when it has no separator).
  std::string GetNames(int index) const;
  /// Value of the first entry named `name`, "" when none.
  std::string GetValues(std::string_view name) const;
  /// Replaces the first entry named `name`, appends one, or (empty value)
  /// deletes it.
  void SetValues(std::string_view name, const std::string& value);
  std::string GetValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const std::string& value);

  void BeginUpdate();
  void EndUpdate();
  int GetUpdateCount() const { return FUpdateCount; }

  void Assign(TPersistent* source) override;
  bool Equals(const TStrings* other) const;
  std::vector<std::string> ToStringArray() const;

  /// Reads a file: a byte-order mark picks UTF-8 or UTF-16, else UTF-8.
  /// Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& fileName);
  /// Writes Text (lines ending in LineBreak, CR LF by default).
  void SaveToFile(const std::string& fileName, TTextEncoding encoding = TTextEncoding::Default) const;
  /// Encoding found by the last LoadFromFile.
  TTextEncoding GetEncoding() const { return FEncoding; }

  /// Compares two strings by the list's case rule: <0, 0, >0. TStrings
  /// ignores case (CompareFolded); TStringList follows CaseSensitive.
  virtual int CompareStrings(std::string_view a, std::string_view b) const;

 protected:
  /// Called by BeginUpdate (true) and EndUpdate (false) at the outer level.
  virtual void SetUpdateState(bool /*updating*/) {}
  void DefineProperties(TFiler* filer) override;
  [[noreturn]] void Error(const std::string& msg) const;
  [[noreturn]] void IndexError(int index) const;

 private:
  char FDelimiter = ',';
  char FQuoteChar = '"';
  char FNameValueSeparator = '=';
  bool FStrictDelimiter = false;
  std::string FLineBreak = "\r\n";
  int FUpdateCount = 0;
  TTextEncoding FEncoding = TTextEncoding::Default;
};

/// The concrete string list.
class TStringList : public TStrings {
  RTL_DECLARE_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  /// With `ownsObjects` the list frees objects of entries it deletes.
  explicit TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}
  ~TStringList() override;

  int GetCount() const override { return static_cast<int>(FList.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* obj) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& s) override;
  int AddObject(const std::string& s, TObject* obj) override;
  void Exchange(int index1, int index2) override;
  int IndexOf(std::string_view s) const override;
  std::string GetText() const override;

  /// Binary search of a sorted list: true when found; `index` is the match
  /// (the first of equal entries) or the insertion point.
  virtual bool Find(std::string_view s, int& index) const;
  virtual void Sort();
  /// Sorts by a comparison of entries (<0, 0, >0).
  void CustomSort(const std::function<int(TStringList*, int, int)>& compare);

  bool GetSorted() const { return FSorted; }
  void SetSorted(bool v);
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates v) { FDuplicates = v; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool v);
  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool v) { FOwnsObjects = v; }
  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& v) { FOnChange = v; }
  const TNotifyEvent& GetOnChanging() const { return FOnChanging; }
  void SetOnChanging(const TNotifyEvent& v) { FOnChanging = v; }

  void Assign(TPersistent* source) override;
  int CompareStrings(std::string_view a, std::string_view b) const override;

 protected:
  virtual void Changed();
  virtual void Changing();
  void SetUpdateState(bool updating) override;

 private:
  struct Entry {
    std::string S;
    TObject* Obj = nullptr;
  };
  void InsertItem(int index, const std::string& s, TObject* obj);
  void CheckIndex(int index) const;

  std::vector<Entry> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TDuplicates FDuplicates = dupIgnore;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};

}  // namespace rtl
