// The JSON value model in which every option literal, event-function value and
// data reply is built before it is written out: a reference-counted value with
// a JavaScript-literal dialect (raw function values, bare member names), its
// writer, its parser and path evaluator, the one-call construction routines,
// the date conversions, the field-table serializer and schema validation.
//
// Texts are UTF-8. Member names are hashed and ordered by their UTF-16 code
// units, so that the member order is the one a browser-side reader of the same
// names would compute. A lone surrogate (from a "\u" escape) is kept in its
// three-byte generalised UTF-8 form (ED A0 80 .. ED BF BF); a high and a low
// surrogate escape in a row join into the four-byte form of their character.
// Bytes that are not UTF-8 are read as the Latin-1 character of the same value
// wherever code units are counted (hash, order, full escaping).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <map>
#include <new>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

namespace rtl {
class Variant;
}

namespace zq {

using rtl::Currency;
using rtl::Int64;
using rtl::TDateTime;

/// Kinds of value; the ordinals are stored and compared.
enum TSuperType : std::uint8_t {
  stNull = 0,
  stBoolean = 1,
  stDouble = 2,
  stCurrency = 3,
  stInt = 4,
  stObject = 5,
  stArray = 6,
  stString = 7,
  stFunction = 8,
  stMethod = 9,
};

/// Result of `TSuperObject::Compare`.
enum TSuperCompareResult { cpLess, cpEqu, cpGreat, cpError };

/// What a path evaluation may do besides reading.
enum TSuperFindOption : unsigned { foCreatePath, foPutValue, foDelete, foCallMethod };

/// A set of `TSuperFindOption`.
class TSuperFindOptions {
 public:
  constexpr TSuperFindOptions() = default;
  constexpr TSuperFindOptions(std::initializer_list<TSuperFindOption> l) {
    for (auto o : l) FBits |= 1u << o;
  }
  constexpr bool Contains(TSuperFindOption o) const { return (FBits >> o) & 1u; }
  constexpr bool Empty() const { return FBits == 0; }

 private:
  unsigned FBits = 0;
};

class TSuperObject;
class TSuperArray;
class TSuperTableString;

namespace jsonimpl {

/// Storage of the values, member tables and element lists that one parse
/// makes: they are cut one after the other from pages that grow from
/// `kFirstPage` to `kLastPage` bytes, so that a parsed tree lies in few
/// places and costs no heap call per value. A page goes back to the heap once
/// its parse is over and every piece cut from it is gone (on whatever
/// thread); freed pages of the largest size are kept for later parses (up
/// to 16 MiB in the process). Every piece, from a page or from the heap,
/// carries its page (none for the heap) in the 8 bytes before it, so that
/// freeing needs no lookup.
class TNodePages {
 public:
  static constexpr std::size_t kFirstPage = 512;
  static constexpr std::size_t kLastPage = std::size_t(32) << 10;
  static constexpr std::size_t kHeader = 8;
  /// The smallest first page, and the tree bytes guessed per text byte.
  static constexpr std::size_t kSmallestPage = 128;
  static constexpr std::size_t kBytesPerTextByte = 16;

  TNodePages() = default;
  TNodePages(const TNodePages&) = delete;
  TNodePages& operator=(const TNodePages&) = delete;
  ~TNodePages() { Retire(); }

  /// A piece of `size` bytes (8-byte aligned) from the current page.
  void* Take(std::size_t size) {
    const std::size_t need = kHeader + ((size + 7) & ~std::size_t(7));
    if (static_cast<std::size_t>(FEnd - FCur) < need) NewPage(need);
    char* p = FCur;
    FCur += need;
    ++FTaken;
    Open(p, need);
    std::memcpy(p, &FPage, sizeof FPage);
    return p + kHeader;
  }

  /// Sizes the first page for a text of `textBytes`: a short text's tree
  /// is small, and it keeps its page as long as it lives (a small option
  /// value held by every control of a form would otherwise hold a whole
  /// first page each). Call before the first `Take`.
  void SizeFor(std::size_t textBytes) {
    if (FPage) return;
    const std::size_t guess = (textBytes * kBytesPerTextByte + 63) & ~std::size_t(63);
    FNextSize = std::clamp(guess, kSmallestPage, kFirstPage);
  }

  /// A page's head: the count of its live pieces.
  struct Page;

 private:
  void NewPage(std::size_t need);
  /// Lets the current page go: it is freed with its last piece.
  void Retire() noexcept;
  /// Makes a piece addressable again (for AddressSanitizer; no code otherwise).
  static void Open(char* p, std::size_t n);

  Page* FPage = nullptr;
  char* FCur = nullptr;
  char* FEnd = nullptr;
  std::size_t FTaken = 0;  // pieces cut from the current page
  std::size_t FNextSize = kFirstPage;
};

/// A piece from the heap, with an empty page mark.
void* NodeNew(std::size_t size);
/// Frees a piece of `NodeNew` or `TNodePages::Take`.
void NodeDelete(void* p, std::size_t size) noexcept;

}  // namespace jsonimpl

/// Values, member tables and element lists come from the heap, or from the
/// pages of a parse where the parser places them (`new (pages) ...`).
#define ZQ_JSON_NODE_STORAGE                                                                               \
  static void* operator new(std::size_t size) { return jsonimpl::NodeNew(size); }                          \
  static void* operator new(std::size_t size, jsonimpl::TNodePages& pages) { return pages.Take(size); }    \
  static void operator delete(void* p, std::size_t size) noexcept { jsonimpl::NodeDelete(p, size); }        \
  static void operator delete(void* p, jsonimpl::TNodePages&) noexcept { jsonimpl::NodeDelete(p, 0); }

/// A counted reference to a JSON value; empty means "no value".
using ISuperObject = rtl::TRef<TSuperObject>;

/// A server-side procedure held in a value (never written out).
using TSuperMethod = void (*)(const ISuperObject& That, const ISuperObject& Params, ISuperObject& Result);

// ---------------------------------------------------------------------------
// Member table of an object value.
// ---------------------------------------------------------------------------

/// Direction sets of a table search.
enum TSuperAvlSearchType { stEQual, stLess, stGreater };
using TSuperAvlSearchTypes = unsigned;  // bits 1 << TSuperAvlSearchType
inline constexpr TSuperAvlSearchTypes SearchTypes(std::initializer_list<TSuperAvlSearchType> l) {
  unsigned b = 0;
  for (auto t : l) b |= 1u << t;
  return b;
}

/// One member of a table: its name, the name's hash and the counted value.
struct TSuperAvlEntry {
  std::uint32_t Hash = 0;
  std::string Name;
  mutable ISuperObject Ptr;

  /// The name hash: h := h * 129 + unit + 0x9E370001 over the UTF-16 code units.
  static std::uint32_t HashOf(std::string_view name);
  const ISuperObject& Value() const { return Ptr; }
};

/// Member order: descending hash, then ascending UTF-16 code units.
struct TSuperAvlLess {
  using is_transparent = void;
  struct Key {
    std::uint32_t Hash;
    std::string_view Name;
  };
  static int CompareNames(std::string_view a, std::string_view b);
  bool operator()(const TSuperAvlEntry& a, const TSuperAvlEntry& b) const { return Less(a.Hash, a.Name, b.Hash, b.Name); }
  bool operator()(const Key& a, const TSuperAvlEntry& b) const { return Less(a.Hash, a.Name, b.Hash, b.Name); }
  bool operator()(const TSuperAvlEntry& a, const Key& b) const { return Less(a.Hash, a.Name, b.Hash, b.Name); }
  static bool Less(std::uint32_t ha, std::string_view a, std::uint32_t hb, std::string_view b) {
    if (ha != hb) return ha > hb;
    return CompareNames(a, b) < 0;
  }
};

/// The member table of an object value, ordered by name hash (see
/// `TSuperAvlLess`); insertion order plays no part. Members live in sorted
/// contiguous blocks, so that walking a table (every write) reads neighbouring
/// memory instead of chasing one node per member: a table of up to
/// `kBlockSize` members is one block held in the table itself; a larger one
/// splits into further blocks, so that an insertion moves at most one block.
class TSuperTableString {
 public:
  static constexpr std::size_t kBlockSize = 64;

  /// Position in member order. Stays safe to test and move when the table
  /// changes underneath (it then may skip or repeat a member).
  class const_iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = TSuperAvlEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const TSuperAvlEntry*;
    using reference = const TSuperAvlEntry&;

    const_iterator() = default;
    reference operator*() const { return *Entry(); }
    pointer operator->() const { return Entry(); }
    const_iterator& operator++();
    const_iterator& operator--();
    const_iterator operator++(int) { auto c = *this; ++*this; return c; }
    const_iterator operator--(int) { auto c = *this; --*this; return c; }
    bool operator==(const const_iterator& o) const;

   private:
    friend class TSuperTableString;
    const_iterator(const TSuperTableString* t, std::size_t b, std::size_t i) : FT(t), FB(b), FI(i) {}
    /// The same position with `FI` inside its block, or at the end.
    const_iterator Normal() const;
    const TSuperAvlEntry* Entry() const;
    const TSuperTableString* FT = nullptr;
    std::size_t FB = 0, FI = 0;  // block, and position in it
  };

  ZQ_JSON_NODE_STORAGE
  TSuperTableString() = default;
  TSuperTableString(const TSuperTableString&) = delete;
  TSuperTableString& operator=(const TSuperTableString&) = delete;
  ~TSuperTableString();

  int count() const { return static_cast<int>(FCount); }
  bool IsEmpty() const { return FCount == 0; }
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, BlockCount(), 0); }

  /// Calls f(entry) for every member in member order (the writer's walk).
  template <class F>
  void ForEach(F&& f) const {
    // One loop body, so that the writer's per-member code is inlined once.
    for (std::size_t b = 0, n = BlockCount(); b < n; ++b) {
      for (const TSuperAvlEntry& e : BlockAt(b)) f(e);
    }
  }

  /// The entry of that exact name, or the nearest before/after it in member order.
  const TSuperAvlEntry* Search(std::string_view k, TSuperAvlSearchTypes st = SearchTypes({stEQual})) const;
  /// The same search as a position (`end()` when nothing is found).
  const_iterator SearchIter(std::string_view k, TSuperAvlSearchTypes st = SearchTypes({stEQual})) const;
  /// Removes the member and returns its value (none when missing).
  ISuperObject Delete(std::string_view k);
  /// Releases every member (clearing each value first with `all`).
  void Clear(bool all = false);
  /// Removes members without a value; with `all` packs the remaining values.
  void Pack(bool all = false);

  ISuperObject GetO(std::string_view k) const;
  /// Inserts or replaces; a replaced member keeps its place in member order.
  void PutO(std::string_view k, const ISuperObject& value);
  /// Takes every entry (name, its `HashOf` and value) as `PutO` one after
  /// the other would: a later entry of the same name replaces the earlier
  /// value. The entries are moved from. Sorts once instead of inserting one
  /// by one, so that a wide table builds in linear time (the parser's road).
  /// `pages`: where the parser's table takes its storage.
  void PutAll(std::span<TSuperAvlEntry> entries, jsonimpl::TNodePages* pages = nullptr);
  bool GetB(std::string_view k) const;
  Int64 GetI(std::string_view k) const;
  double GetD(std::string_view k) const;
  Currency GetC(std::string_view k) const;
  std::string GetS(std::string_view k) const;
  TSuperMethod GetM(std::string_view k) const;
  /// The member, or a new null value when it is missing.
  ISuperObject GetN(std::string_view k) const;
  void PutB(std::string_view k, bool v);
  void PutI(std::string_view k, Int64 v);
  void PutD(std::string_view k, double v);
  void PutC(std::string_view k, Currency v);
  void PutS(std::string_view k, std::string_view v);
  void PutM(std::string_view k, TSuperMethod v);
  /// Stores `value`, or a new null value when it is empty.
  void PutN(std::string_view k, const ISuperObject& value);
  /// A new array of the member names in member order.
  ISuperObject GetNames() const;
  /// A new array of the member values in member order.
  ISuperObject GetValues() const;

 private:
  /// A sorted run of members: a growing array whose storage comes from the
  /// heap, or from the parse's pages where the parser builds the table.
  class Block {
   public:
    using value_type = TSuperAvlEntry;
    Block() = default;
    Block(Block&& o) noexcept { swap(o); }
    Block& operator=(Block&& o) noexcept {
      Block t(std::move(o));
      swap(t);
      return *this;
    }
    ~Block();
    void swap(Block& o) noexcept {
      std::swap(FData, o.FData);
      std::swap(FSize, o.FSize);
      std::swap(FCap, o.FCap);
    }
    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    TSuperAvlEntry* begin() { return FData; }
    TSuperAvlEntry* end() { return FData + FSize; }
    const TSuperAvlEntry* begin() const { return FData; }
    const TSuperAvlEntry* end() const { return FData + FSize; }
    TSuperAvlEntry& operator[](std::size_t i) { return FData[i]; }
    const TSuperAvlEntry& operator[](std::size_t i) const { return FData[i]; }
    TSuperAvlEntry& back() { return FData[FSize - 1]; }
    const TSuperAvlEntry& back() const { return FData[FSize - 1]; }
    /// Room for `n` members, from `pages` when given.
    void reserve(std::size_t n, jsonimpl::TNodePages* pages = nullptr);
    void push_back(TSuperAvlEntry&& e) {
      if (FSize == FCap) reserve(FCap < 4 ? 4 : 2 * FCap);
      new (FData + FSize) TSuperAvlEntry(std::move(e));
      ++FSize;
    }
    void insert(TSuperAvlEntry* at, TSuperAvlEntry&& e);
    void erase(TSuperAvlEntry* at);
    /// Moves members [from, end) of `o` to the end of this block.
    void take_tail(Block& o, std::size_t from);

   private:
    TSuperAvlEntry* FData = nullptr;
    std::size_t FSize = 0, FCap = 0;
  };
  /// Every block is non-empty, except the first of an empty table.
  std::size_t BlockCount() const { return FHead.empty() ? 0 : 1 + FRest.size(); }
  const Block& BlockAt(std::size_t b) const { return b == 0 ? FHead : FRest[b - 1]; }
  Block& BlockAt(std::size_t b) { return b == 0 ? FHead : FRest[b - 1]; }
  /// The position where the key is or would go: its block and the lower bound in it.
  const_iterator LowerBound(const TSuperAvlLess::Key& key) const;
  /// Releases the members of detached blocks.
  static void Release(Block& head, std::vector<Block>& rest, bool clear);

  Block FHead;
  std::vector<Block> FRest;
  std::size_t FCount = 0;
};

/// Walks a member table in member order (forwards and backwards).
class TSuperAvlIterator {
 public:
  explicit TSuperAvlIterator(const TSuperTableString& tree) : FTree(&tree), FCur(tree.end()) {}
  /// Positions on the entry found as `TSuperTableString::Search` finds it.
  void Search(std::string_view k, TSuperAvlSearchTypes st = SearchTypes({stEQual}));
  void First();
  void Last();
  void Next();
  void Prior();
  /// Moves to the first entry on the first call, then to the next; false at the end.
  bool MoveNext();
  /// The current entry, or null when positioned nowhere.
  const TSuperAvlEntry* GetIter() const { return FCur == FTree->end() ? nullptr : &*FCur; }
  const TSuperAvlEntry* Current() const { return GetIter(); }

 private:
  const TSuperTableString* FTree;
  TSuperTableString::const_iterator FCur;
  bool FStarted = false;
};

// ---------------------------------------------------------------------------
// Element list of an array value.
// ---------------------------------------------------------------------------

/// The element list of an array value; a slot may be empty (written as null).
/// Negative indexes read nothing and change nothing.
class TSuperArray {
 public:
  ZQ_JSON_NODE_STORAGE
  TSuperArray() = default;
  TSuperArray(const TSuperArray&) = delete;
  TSuperArray& operator=(const TSuperArray&) = delete;
  ~TSuperArray();

  int Length() const { return static_cast<int>(FArray.size()); }
  ISuperObject GetO(int i) const;
  /// Stores at i, growing the list to i + 1 with empty slots in between.
  void PutO(int i, const ISuperObject& value);
  /// Appends and returns the new element's index.
  int Add(const ISuperObject& value);
  /// Appends every value (moved from).
  void AddAll(std::span<ISuperObject> values);
  void Insert(int i, const ISuperObject& value);
  /// Takes element i out and returns it; none for an index out of range.
  ISuperObject Delete(int i);
  void Clear(bool all = false);
  void Pack(bool all = false);

  bool GetB(int i) const;
  Int64 GetI(int i) const;
  double GetD(int i) const;
  Currency GetC(int i) const;
  std::string GetS(int i) const;
  TSuperMethod GetM(int i) const;
  ISuperObject GetN(int i) const;
  void PutB(int i, bool v);
  void PutI(int i, Int64 v);
  void PutD(int i, double v);
  void PutC(int i, Currency v);
  void PutS(int i, std::string_view v);
  void PutM(int i, TSuperMethod v);
  void PutN(int i, const ISuperObject& value);

  /// Direct access for fast walks (the writer); slots may be empty.
  const std::vector<ISuperObject>& Items() const { return FArray; }

 private:
  std::vector<ISuperObject> FArray;
};

// ---------------------------------------------------------------------------
// Writer sinks.
// ---------------------------------------------------------------------------

/// Where `TSuperObject::Write` puts its text. Texts are UTF-8 bytes.
class TSuperWriter {
 public:
  virtual ~TSuperWriter() = default;
  /// Writes `size` bytes; returns the sink's count (see each sink).
  virtual int Append(const char* buf, int size) = 0;
  /// Writes a zero-terminated text.
  int Append(const char* buf);
  /// Empties the sink.
  virtual void Reset() = 0;
};

/// In-memory text.
class TSuperWriterString : public TSuperWriter {
 public:
  int Append(const char* buf, int size) override;
  using TSuperWriter::Append;
  void Reset() override { FBuf.clear(); }
  const std::string& GetString() const { return FBuf; }
  std::string& Data() { return FBuf; }
  int Position() const { return static_cast<int>(FBuf.size()); }
  /// Removes trailing line feeds, carriage returns and blanks.
  void TrimRight();

 private:
  std::string FBuf;
};

/// A stream sink; the stream belongs to the caller.
class TSuperWriterStream : public TSuperWriter {
 public:
  explicit TSuperWriterStream(std::ostream& s) : FStream(&s) {}
  using TSuperWriter::Append;
  /// Rewinds the stream to its start (a standard stream cannot be truncated).
  void Reset() override;

 protected:
  std::ostream* FStream;
};

/// One byte per character: for fully escaped (pure ASCII) text.
class TSuperAnsiWriterStream : public TSuperWriterStream {
 public:
  using TSuperWriterStream::TSuperWriterStream;
  using TSuperWriter::Append;
  int Append(const char* buf, int size) override;
};

/// UTF-16LE without a byte-order mark.
class TSuperUnicodeWriterStream : public TSuperWriterStream {
 public:
  using TSuperWriterStream::TSuperWriterStream;
  using TSuperWriter::Append;
  int Append(const char* buf, int size) override;
};

/// Only counts.
class TSuperWriterFake : public TSuperWriter {
 public:
  using TSuperWriter::Append;
  int Append(const char*, int size) override {
    FSize += size;
    return static_cast<int>(FSize);
  }
  void Reset() override { FSize = 0; }
  Int64 size() const { return FSize; }

 private:
  Int64 FSize = 0;
};

/// Sends through a socket the caller opened (and closes).
class TSuperWriterSock : public TSuperWriter {
 public:
  explicit TSuperWriterSock(int socket) : FSocket(socket) {}
  using TSuperWriter::Append;
  int Append(const char* buf, int size) override;
  void Reset() override { FSize = 0; }
  int Socket() const { return FSocket; }
  Int64 Size() const { return FSize; }

 private:
  int FSocket;
  Int64 FSize = 0;
};

// ---------------------------------------------------------------------------
// Parser state.
// ---------------------------------------------------------------------------

enum TSuperTokenerState {
  tsEatws, tsStart, tsFinish, tsNull, tsCommentStart, tsComment, tsCommentEol, tsCommentEnd, tsString,
  tsStringEscape, tsIdentifier, tsEscapeUnicode, tsEscapeHexadecimal, tsBoolean, tsNumber, tsArray,
  tsArrayAdd, tsArraySep, tsObjectFieldStart, tsObjectField, tsObjectUnquotedField, tsObjectFieldEnd,
  tsObjectValue, tsObjectValueAdd, tsObjectSep, tsEvalProperty, tsEvalArray, tsEvalMethod, tsParamValue,
  tsParamPut, tsMethodValue, tsMethodPut,
};

enum TSuperTokenizerError {
  teSuccess, teContinue, teDepth, teParseEof, teParseUnexpected, teParseNull, teParseBoolean, teParseNumber,
  teParseArray, teParseObjectKeyName, teParseObjectKeySep, teParseObjectValueSep, teParseString,
  teParseComment, teEvalObject, teEvalArray, teEvalMethod, teEvalInt,
};

/// One nesting level of the parser.
struct TSuperTokenerSrec {
  TSuperTokenerState state = tsEatws;
  TSuperTokenerState saved_state = tsStart;
  ISuperObject obj;
  ISuperObject current;
  /// Where this level's members (object) or elements (array) begin in the
  /// tokenizer's pending lists.
  std::size_t first = 0;
  ISuperObject parent;
  ISuperObject gparent;
};

/// The whole state of one parse, so that text can be fed in chunks.
class TSuperTokenizer {
 public:
  static constexpr int MaxDepth = 32;
  TSuperTokenizer();
  TSuperTokenizer(const TSuperTokenizer&) = delete;
  TSuperTokenizer& operator=(const TSuperTokenizer&) = delete;
  ~TSuperTokenizer();
  void ResetLevel(int adepth);
  void Reset();

  std::string pb;  // the token being read
  int depth = 0;
  int is_double = 0;
  int floatcount = -1;
  int st_pos = 0;
  Int64 char_offset = 0;
  TSuperTokenizerError err = teSuccess;
  std::uint32_t ucs_char = 0;
  char quote_char = 0;
  TSuperTokenerSrec stack[MaxDepth];
  /// Members and elements read so far of the objects and arrays still open,
  /// innermost last; a level's own go into its value when it closes.
  std::vector<TSuperAvlEntry> members;
  std::vector<ISuperObject> elements;
  /// Where the values read come from.
  jsonimpl::TNodePages pages;
};

// ---------------------------------------------------------------------------
// Schema validation.
// ---------------------------------------------------------------------------

enum TSuperValidateError {
  veRuleMalformated, veFieldIsRequired, veInvalidDataType, veFieldNotFound, veUnexpectedField,
  veDuplicateEntry, veValueNotInEnum, veInvalidLength, veInvalidRange,
};

/// Called once per violation with the path of the offending value.
using TSuperOnValidateError = void (*)(void* sender, TSuperValidateError error, const std::string& objpath);

// ---------------------------------------------------------------------------
// The value.
// ---------------------------------------------------------------------------

class TSuperEnumerator;

/// A JSON value: null, Boolean, double, currency, integer, object, array,
/// string, raw JavaScript function source, or a server-side method. The kind
/// is fixed at construction. Values are shared by reference counting.
///
/// Cycles: a value that (directly or through others) holds itself keeps
/// itself alive. Whoever builds such a structure breaks it before letting go,
/// by `Clear(true)` on the root (or `Delete` of the back reference); the
/// processing mark keeps that clear from recursing endlessly.
class TSuperObject : public rtl::IRefCounted {
 public:
  ZQ_JSON_NODE_STORAGE
  /// An empty value of the kind: an empty table, list or text, or a zero payload.
  explicit TSuperObject(TSuperType jt = stObject);
  /// The same, with the table or list from the parse's pages (the parser's).
  TSuperObject(TSuperType jt, jsonimpl::TNodePages& pages);
  explicit TSuperObject(bool b);
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                          !std::is_same_v<I, char>, int> = 0>
  explicit TSuperObject(I i) : TSuperObject(IntTag{}, static_cast<Int64>(i)) {}
  explicit TSuperObject(double d);
  /// A string value, or a function value (raw JavaScript source) with `AIsFunc`.
  explicit TSuperObject(std::string_view s, bool AIsFunc = false);
  explicit TSuperObject(const char* s, bool AIsFunc = false) : TSuperObject(std::string_view(s ? s : ""), AIsFunc) {}
  explicit TSuperObject(const std::string& s, bool AIsFunc = false) : TSuperObject(std::string_view(s), AIsFunc) {}
  explicit TSuperObject(TSuperMethod m);
  /// Drops a reference; the last one frees the value. The holder of the only
  /// reference shares it with no thread, so it frees the value without a
  /// locked instruction (which would wait for every earlier memory access:
  /// freeing a tree drops one reference per value).
  int Release() const noexcept {
    if (RefCount() == 1) {
      delete this;
      return 0;
    }
    return IRefCounted::Release();
  }

  /// A currency value.
  static ISuperObject CreateCurrency(Currency c);
  /// The same from the parse's pages (the parser's).
  static ISuperObject CreateCurrency(Currency c, jsonimpl::TNodePages& pages);

  // Kind and marks.
  TSuperType GetDataType() const { return FDataType; }
  bool IsType(TSuperType t) const { return FDataType == t; }
  bool GetProcessing() const { return FProcessing; }
  void SetProcessing(bool v) { FProcessing = v; }
  void* GetDataPtr() const { return FDataPtr; }
  void SetDataPtr(void* p) { FDataPtr = p; }

  // Conversions.
  bool AsBoolean() const;
  Int64 AsInteger() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  /// The text of a string value; the compact text form of any other kind.
  std::string AsString() const;
  TSuperArray* AsArray() const { return FDataType == stArray ? FO.c_array : nullptr; }
  TSuperTableString* AsObject() const { return FDataType == stObject ? FO.c_object : nullptr; }
  TSuperMethod AsMethod() const { return FDataType == stMethod ? FO.c_method : nullptr; }
  /// Raw text of a string or function value.
  const std::string& RawString() const { return FOString; }

  // Text form.
  /// The text form: `indent` adds line breaks and blanks, `escape` escapes to
  /// pure ASCII, `namequote` quotes member names.
  std::string AsJSon(bool indent = false, bool escape = true, bool namequote = true) const;
  /// Appends the text form to `out` (the allocation-free road of hot paths).
  void AppendJSon(std::string& out, bool indent = false, bool escape = true, bool namequote = true) const;
  int Write(TSuperWriter& writer, bool indent, bool escape, int level, bool namequote) const;
  /// One byte per character with `escape`, UTF-16LE without; returns the bytes written.
  Int64 SaveTo(std::ostream& stream, bool indent = false, bool escape = true, bool namequote = true) const;
  /// Replaces the file; raises `rtl::EFCreateError` when it cannot be created.
  Int64 SaveTo(const std::string& FileName, bool indent = false, bool escape = true, bool namequote = true) const;
  /// Sends the text as UTF-8 bytes through an open socket; returns the bytes sent.
  Int64 SaveToSocket(int socket, bool indent = false, bool escape = true, bool namequote = true) const;
  /// Length in bytes of `AsJSon` with the same switches.
  Int64 CalcSize(bool indent = false, bool escape = true, bool namequote = true) const;

  // Path accessors (see the parser): a plain member name is the member itself.
  ISuperObject GetO(std::string_view path) const;
  void PutO(std::string_view path, const ISuperObject& value);
  bool GetB(std::string_view path) const;
  void PutB(std::string_view path, bool v);
  Int64 GetI(std::string_view path) const;
  void PutI(std::string_view path, Int64 v);
  double GetD(std::string_view path) const;
  void PutC(std::string_view path, Currency v);
  Currency GetC(std::string_view path) const;
  void PutD(std::string_view path, double v);
  std::string GetS(std::string_view path) const;
  void PutS(std::string_view path, std::string_view v);
  TSuperMethod GetM(std::string_view path) const;
  void PutM(std::string_view path, TSuperMethod v);
  TSuperArray* GetA(std::string_view path) const;
  /// `GetO`, or a new null value where `GetO` gives none.
  ISuperObject GetN(std::string_view path) const;
  /// `PutO`, with a new null value when `value` is empty.
  void PutN(std::string_view path, const ISuperObject& value);
  /// The value at the path, created (of kind `dataType`) when missing.
  ISuperObject ForcePath(std::string_view path, TSuperType dataType = stObject);
  /// Removes what the path names.
  ISuperObject Delete(std::string_view path);
  /// Calls the method the path names with `param`.
  ISuperObject call(std::string_view path, const ISuperObject& param = {});
  ISuperObject call(std::string_view path, std::string_view param);
  /// Template text: each BeginSep path EndSep becomes `GetS(path)`.
  std::string Format(std::string_view str, std::string_view BeginSep = "%", std::string_view EndSep = "%") const;

  // Whole-value operations.
  void Clear(bool all = false);
  void Pack(bool all = false);
  /// Deep copy; a null value clones to no value.
  ISuperObject Clone() const;
  void Merge(const ISuperObject& obj, bool reference = false);
  void Merge(std::string_view str);
  TSuperCompareResult Compare(const ISuperObject& obj) const;
  TSuperCompareResult Compare(std::string_view str) const;
  TSuperEnumerator GetEnumerator() const;

  /// Checks this value against a schema rule; every violation goes to `callback`.
  bool Validate(const ISuperObject& rules, const ISuperObject& defs = {}, TSuperOnValidateError callback = nullptr,
                void* sender = nullptr);
  bool Validate(std::string_view rules, std::string_view defs = {}, TSuperOnValidateError callback = nullptr,
                void* sender = nullptr);

  // Parser.
  /// Runs the state machine over `len` bytes of `str` (-1: over a
  /// zero-terminated text until the machine stops). With `that` it evaluates
  /// a path against `that`. Never raises: failures leave `tok.err` set and
  /// give no value.
  static ISuperObject ParseEx(TSuperTokenizer& tok, const char* str, Int64 len, bool strict,
                              const ISuperObject& that = {}, TSuperFindOptions options = {},
                              const ISuperObject& put = {}, TSuperType dt = stNull);
  /// Parses a text (up to its first zero byte); none when it does not parse,
  /// or when `partial` is false and text follows the value.
  static ISuperObject ParseString(std::string_view s, bool strict, bool partial = true,
                                  const ISuperObject& that = {}, TSuperFindOptions options = {},
                                  const ISuperObject& put = {}, TSuperType dt = stNull);
  /// Reads UTF-16LE after an FF FE mark, otherwise one character per byte
  /// (Latin-1), in chunks through one tokenizer.
  static ISuperObject ParseStream(std::istream& stream, bool strict, bool partial = true,
                                  const ISuperObject& that = {}, TSuperFindOptions options = {},
                                  const ISuperObject& put = {}, TSuperType dt = stNull);
  static ISuperObject ParseFile(const std::string& FileName, bool strict, bool partial = true,
                                const ISuperObject& that = {}, TSuperFindOptions options = {},
                                const ISuperObject& put = {}, TSuperType dt = stNull);

 protected:
  ~TSuperObject() override;

 private:
  struct IntTag {};
  TSuperObject(IntTag, Int64 i);
  ISuperObject Eval(std::string_view path, TSuperFindOptions options, const ISuperObject& put = {},
                    TSuperType dt = stNull) const;
  friend struct TSuperJsonWriter;

  mutable bool FProcessing = false;
  TSuperType FDataType;
  void* FDataPtr = nullptr;
  union {
    bool c_boolean;
    double c_double;
    Int64 c_currency;
    Int64 c_int;
    TSuperTableString* c_object;
    TSuperArray* c_array;
    TSuperMethod c_method;
  } FO;
  std::string FOString;
};

/// Walks the members (object) or elements (array) of a value.
class TSuperEnumerator {
 public:
  explicit TSuperEnumerator(ISuperObject obj);
  bool MoveNext();
  ISuperObject GetCurrent() const;
  ISuperObject Current() const { return GetCurrent(); }

 private:
  ISuperObject FObj;
  TSuperTableString::const_iterator FIt;
  bool FStarted = false;
  int FCount = -1;
};

/// State of `ObjectFindFirst` / `ObjectFindNext`.
struct TSuperObjectIter {
  std::string key;
  ISuperObject val;
  TSuperAvlIterator* Ite = nullptr;
};

bool ObjectIsType(const ISuperObject& obj, TSuperType typ);
TSuperType ObjectGetType(const ISuperObject& obj);
/// True when the reference's low 32 bits read above 0xFFFFF060 (never in practice).
bool ObjectIsError(const TSuperObject* obj);
bool ObjectFindFirst(const ISuperObject& obj, TSuperObjectIter& F);
bool ObjectFindNext(TSuperObjectIter& F);
void ObjectFindClose(TSuperObjectIter& F);

// ---------------------------------------------------------------------------
// Number texts of the writer.
// ---------------------------------------------------------------------------

/// Appends a double with 15 significant digits and the point always present
/// (100 -> "100.", 0.05 -> "5.e-002"). Infinities and NaN are written "null"
/// (JSON has no literal for them).
void AppendJsonDouble(std::string& out, double d);
/// Appends a currency amount: 2 -> "2.", 1.5 -> "1.5", 0 -> "0".
void AppendJsonCurrency(std::string& out, Int64 scaled);

// ---------------------------------------------------------------------------
// Construction routines and date conversion.
// ---------------------------------------------------------------------------

/// Parses JSON text (non-strict, partial); none when it does not parse.
ISuperObject SO(std::string_view s);
inline ISuperObject SO(const char* s) { return SO(std::string_view(s ? s : "")); }
inline ISuperObject SO(const std::string& s) { return SO(std::string_view(s)); }
/// A value for a variant; raises `rtl::Exception` for types without one.
ISuperObject SO(const rtl::Variant& value);
/// An object from name/value pairs (an odd last constant is ignored).
ISuperObject SO(rtl::TVarRecs args);
/// An array with one element per constant. Object and pointer constants give
/// an empty element: object references are never integers.
ISuperObject SA(rtl::TVarRecs args);
ISuperObject SAV(const std::vector<rtl::Variant>& values);
ISuperObject SOV(const std::vector<rtl::Variant>& values);
bool SOIsObject(const ISuperObject& obj);
bool SOIsEmptyObject(const ISuperObject& obj);

/// JavaScript time value (ms since 1970 UTC) to local date-time.
TDateTime JavaToLocalDateTime(Int64 dt);
/// Local date-time to JavaScript time value, rounded to the millisecond.
Int64 LocalToJavaDateTime(TDateTime dt);

}  // namespace zq
