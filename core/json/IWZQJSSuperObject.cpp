// The value model: kinds, member table, element list, conversions, copying,
// merging, comparing, clearing and the path accessors' entry point.
#include "core/json/IWZQJSSuperObject.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <locale.h>

#include "core/json/IWZQJSSuperObjectInternal.h"

namespace zq {

using namespace jsonimpl;

// ---------------------------------------------------------------------------
// Number reading shared with the parser.
// ---------------------------------------------------------------------------

namespace jsonimpl {

// Reads a whole decimal integer with an optional sign. Empty text, a lone sign, any other
// character or a value beyond Int64 gives false and leaves `v` untouched.
bool TextToInt64(std::string_view s, Int64& v) {
  if (s.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return false;
  std::uint64_t acc = 0;
  // The negative side reaches one further: the limit is 9223372036854775808 with a minus sign and
  // 9223372036854775807 without.
  const std::uint64_t limit = neg ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c < '0' || c > '9') return false;
    unsigned d = static_cast<unsigned>(c - '0');
    // Asks whether acc * 10 + d stays within the limit without computing it, since the product
    // could overflow. Without a sign and with acc = 922337203685477580, the digit 7 gives a bound
    // of 922337203685477580 and passes, while 8 gives 922337203685477579 and is refused.
    if (acc > (limit - d) / 10) return false;
    acc = acc * 10 + d;
  }
  // Negated as an unsigned number, so that the lowest Int64 works too: its magnitude, 2^63, has no
  // positive counterpart in Int64.
  v = neg ? static_cast<Int64>(0 - acc) : static_cast<Int64>(acc);
  return true;
}

// Created once and kept, so number reading does not follow the program's own locale, which may use
// a decimal comma.
static locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

double PrefixToDouble(std::string_view s) {
  // Only the characters of a number token reach here; a copy makes the text
  // zero-terminated for the C library, read in the "C" locale.
  char small[64];
  std::string big;
  const char* z;
  // Up to 63 characters fit the stack buffer, as one byte is needed for the terminating zero;
  // longer tokens take a string.
  if (s.size() < sizeof small) {
    std::memcpy(small, s.data(), s.size());
    small[s.size()] = 0;
    z = small;
  } else {
    big.assign(s);
    z = big.c_str();
  }
  char* end = nullptr;
  double d = strtod_l(z, &end, CLocale());
  if (end == z) return 0.0;
  return d;
}

bool TextToDouble(std::string_view s, double& v) {
  if (s.empty()) return false;
  std::string_view body = s;
  // from_chars does not accept a leading plus, so the sign is cut off here and a minus is applied
  // to the result at the end.
  if (body[0] == '+' || body[0] == '-') body.remove_prefix(1);
  // Only digits and '.' may start the number: no "inf", "nan" or hexadecimal.
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
  for (char c : body) {
    // This lets signs through at any place, for the sake of exponents. "1-2" is refused further
    // down, because from_chars stops after the 1 and not at the end.
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
  }
  double d = 0;
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
  if (p != body.data() + body.size()) return false;
  // from_chars gives no value when the number is out of range. The C library does: "1e999" becomes
  // infinity and "1e-999" becomes zero, and both still count as read.
  if (ec == std::errc::result_out_of_range) d = PrefixToDouble(body);
  else if (ec != std::errc()) return false;
  v = s[0] == '-' ? -d : d;
  return true;
}

// Rounds in the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
// Values beyond the range are held at its ends and a NaN gives 0, because casting them directly
// would be undefined.
Int64 RoundToInt64(double d) {
  if (std::isnan(d)) return 0;
  double r = std::nearbyint(d);
  // As a double this constant is 2^63, the first value that no longer fits, hence the >= test.
  if (r >= 9223372036854775807.0) return std::numeric_limits<Int64>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(r);
}

// ---------------------------------------------------------------------------
// Node storage.
// ---------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_JSON_ASAN 1
#endif
#endif

#if defined(ZQ_JSON_ASAN)
}  // namespace jsonimpl
}  // namespace zq
#include <sanitizer/asan_interface.h>
namespace zq {
namespace jsonimpl {
// Pieces not handed out, and freed ones, stay poisoned, so that a use after
// free of a parsed value is caught as it is for one from the heap.
static void Poison(void* p, std::size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
static void Unpoison(void* p, std::size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
void TNodePages::Open(char* p, std::size_t n) { Unpoison(p, n); }
#else
static void Poison(void*, std::size_t) {}
static void Unpoison(void*, std::size_t) {}
void TNodePages::Open(char*, std::size_t) {}
#endif

/// A page: the count of its pieces still alive, plus `kBias` while its parse
/// may still cut pieces from it; then the pieces.
struct TNodePages::Page {
  std::atomic<std::size_t> live;
  std::size_t bytes;  // of the pieces' area
};

namespace {

// Far above the number of pieces a page can hold, so an open page does not reach zero even when
// pieces are freed while the parse still cuts new ones.
constexpr std::size_t kBias = std::size_t(1) << 62;

/// Freed pages of the largest size, kept for the next parses of the process
/// (up to `kKeepBytes`): a page from here is memory the process already
/// touched, where a new one costs a page fault per 4 KiB when the heap has
/// given it back to the system meanwhile (a large parse would pay that again
/// and again).
class TPageStore {
 public:
  static constexpr std::size_t kKeepBytes = std::size_t(16) << 20;

  static TPageStore& Get() {
    static TPageStore* store = new TPageStore;  // lives as long as the process
    return *store;
  }
  TNodePages::Page* Take() {
    std::lock_guard<std::mutex> lock(FLock);
    if (FPages.empty()) return nullptr;
    TNodePages::Page* p = FPages.back();
    FPages.pop_back();
    return p;
  }
  /// False when the store is full.
  bool Keep(TNodePages::Page* p) noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    if ((FPages.size() + 1) * TNodePages::kLastPage > kKeepBytes) return false;
    // All slots the limit allows are reserved with the first page kept, so later calls of this
    // noexcept function do not allocate.
    if (FPages.capacity() == 0) FPages.reserve(kKeepBytes / TNodePages::kLastPage);
    FPages.push_back(p);
    return true;
  }

 private:
  std::mutex FLock;
  std::vector<TNodePages::Page*> FPages;
};

/// Drops `n` from the page's count; the last one frees it.
void DropFromPage(TNodePages::Page* page, std::size_t n) noexcept {
  // fetch_sub answers the count from before the subtraction, so equality with `n` means that
  // nothing is left. The acquire-release order makes what other threads did with their pieces
  // visible here before the page is reused or freed.
  if (page->live.fetch_sub(n, std::memory_order_acq_rel) != n) return;
  if (page->bytes == TNodePages::kLastPage && TPageStore::Get().Keep(page)) return;
  // The freed pieces are still poisoned under the address sanitizer; the area is opened before the
  // memory goes back to the heap.
  Unpoison(page + 1, page->bytes);
  page->~Page();
  ::operator delete(static_cast<void*>(page));
}

/// Pieces a thread freed from one page and not yet taken off its count:
/// freeing a parsed tree frees piece after piece of the same page, and one
/// locked subtraction per page run costs less than one per piece. A page
/// whose pieces are all freed waits for the thread's next piece of another
/// page (or its end) to go.
struct TPendingDrop {
  TNodePages::Page* page = nullptr;
  std::size_t count = 0;
  // 0 before the record is made, 1 while it lives, 2 once the thread's
  // destructors have run (pieces then drop one by one).
  static inline thread_local int state = 0;
  TPendingDrop() { state = 1; }
  ~TPendingDrop() {
    Flush();
    state = 2;
  }
  void Flush() noexcept {
    if (page) DropFromPage(page, count);
    page = nullptr;
    count = 0;
  }
  static TPendingDrop* Get() {
    // Tested before the thread's record is touched, because using it after its destructor has run
    // would be undefined.
    if (state == 2) return nullptr;
    static thread_local TPendingDrop pending;
    return &pending;
  }
};

}  // namespace

// Closes the open page, giving up its unused rest, and starts one with room for at least `need`
// bytes. Sizes double from page to page up to kLastPage. A larger need gets a page of just that
// size, which neither comes from the store nor returns to it.
void TNodePages::NewPage(std::size_t need) {
  Retire();
  const std::size_t bytes = std::max(FNextSize, need);
  FNextSize = std::min(FNextSize * 2, kLastPage);
  FPage = bytes == kLastPage ? TPageStore::Get().Take() : nullptr;
  if (!FPage) {
    FPage = new (::operator new(sizeof(Page) + bytes)) Page{};
    FPage->bytes = bytes;
  }
  // Relaxed order is enough, as no piece of this page has been handed out yet. A page from the
  // store still has its right `bytes`, but its count must be set afresh.
  FPage->live.store(kBias, std::memory_order_relaxed);
  FCur = reinterpret_cast<char*>(FPage + 1);
  FEnd = FCur + bytes;
  FTaken = 0;
  Poison(FCur, bytes);
}

void TNodePages::Retire() noexcept {
  if (!FPage) return;
  // Turns the biased count into the number of pieces still alive. With 3 pieces taken and 1
  // already dropped, the count is kBias - 1; subtracting kBias - 3 leaves 2. If no piece is alive
  // any more, the page goes right here.
  DropFromPage(FPage, kBias - FTaken);
  FPage = nullptr;
  FCur = FEnd = nullptr;
  FTaken = 0;
}

// A piece from the heap gets the same header as one cut from a page, but with a null page pointer.
// NodeDelete tells the two apart by it, so callers need not know where a piece came from.
void* NodeNew(std::size_t size) {
  char* p = static_cast<char*>(::operator new(TNodePages::kHeader + size));
  std::memset(p, 0, TNodePages::kHeader);
  return p + TNodePages::kHeader;
}

void NodeDelete(void* p, std::size_t size) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - TNodePages::kHeader;
  void* page;
  std::memcpy(&page, base, sizeof page);
  if (!page) {
    ::operator delete(base);
    return;
  }
  // `size` must be the size the piece was made with, because it sets how much is marked as freed.
  Poison(p, size);
  auto* pg = static_cast<TNodePages::Page*>(page);
  TPendingDrop* pending = TPendingDrop::Get();
  if (!pending) {
    DropFromPage(pg, 1);
    return;
  }
  // A run of one page ends here. Freeing three pieces of page A and then one of page B takes 3 off
  // A's count in one step and leaves 1 pending for B.
  if (pending->page != pg) {
    pending->Flush();
    pending->page = pg;
  }
  ++pending->count;
}

}  // namespace jsonimpl

// ---------------------------------------------------------------------------
// Names: hash and order over UTF-16 code units.
// ---------------------------------------------------------------------------

std::uint32_t jsonimpl::NameHashFrom(std::uint32_t h, std::string_view rest) {
  // Continues from `h`, so a name whose beginning is already hashed needs only the rest walked.
  ForEachUnit(rest, [&](char32_t u) { h = NameHashStep(h, static_cast<std::uint32_t>(u)); });
  return h;
}

std::uint32_t TSuperAvlEntry::HashOf(std::string_view name) { return NameHash(name); }

// Orders UTF-8 names by their UTF-16 code units, which differs from byte order for supplementary
// characters: U+1F600 starts with unit D83D and so sorts before U+FFFD, although its first byte F0
// is greater than EF. A name that is the beginning of another sorts first.
int TSuperAvlLess::CompareNames(std::string_view a, std::string_view b) {
  // Equal bytes are equal units: a member found by its own name (the usual
  // question) needs no walk through the code points.
  if (a == b) return 0;
  auto* pa = reinterpret_cast<const unsigned char*>(a.data());
  auto* ea = pa + a.size();
  auto* pb = reinterpret_cast<const unsigned char*>(b.data());
  auto* eb = pb + b.size();
  // Pending low surrogate of a supplementary character, per side.
  char32_t la = 0, lb = 0;
  for (;;) {
    char32_t ua, ub;
    // A low surrogate still pending counts as input; otherwise a name ending in a supplementary
    // character would seem one unit too short.
    bool ha = la != 0 || pa < ea, hb = lb != 0 || pb < eb;
    if (!ha || !hb) {
      if (ha != hb) return ha ? 1 : -1;
      break;
    }
    if (la) { ua = la; la = 0; }
    else if (*pa < 0x80) { ua = *pa++; }
    else {
      char32_t c;
      pa = NextCodePoint(pa, ea, c);
      // For U+1F600 the offset is 0xF600: the high unit 0xD800 + 0x3D = 0xD83D is compared now,
      // and the low unit 0xDC00 + 0x200 = 0xDE00 waits in `la` for the next round.
      if (c >= 0x10000) { ua = 0xD800 + ((c - 0x10000) >> 10); la = 0xDC00 + ((c - 0x10000) & 0x3FF); }
      else ua = c;
    }
    if (lb) { ub = lb; lb = 0; }
    else if (*pb < 0x80) { ub = *pb++; }
    else {
      char32_t c;
      pb = NextCodePoint(pb, eb, c);
      if (c >= 0x10000) { ub = 0xD800 + ((c - 0x10000) >> 10); lb = 0xDC00 + ((c - 0x10000) & 0x3FF); }
      else ub = c;
    }
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  // The same code units from different bytes (a malformed byte against the
  // character it reads as) stay two names.
  int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Member table.
// ---------------------------------------------------------------------------

TSuperTableString::Block::~Block() {
  // Each member's value is fetched while the one before it is freed (a
  // whole subtree, often): freeing a parsed tree waits on memory otherwise.
  for (std::size_t i = 0; i < FSize; ++i) {
    if (i + 1 < FSize) __builtin_prefetch(FData[i + 1].Ptr.get());
    FData[i].~TSuperAvlEntry();
  }
  NodeDelete(FData, FCap * sizeof(TSuperAvlEntry));
}

// The new storage comes from the parse's pages when `pages` is given and from the heap otherwise.
// NodeDelete recognises the old storage by its header, so a table built in pages can later grow on
// the heap.
void TSuperTableString::Block::reserve(std::size_t n, jsonimpl::TNodePages* pages) {
  if (n <= FCap) return;
  const std::size_t bytes = n * sizeof(TSuperAvlEntry);
  auto* d = static_cast<TSuperAvlEntry*>(pages ? pages->Take(bytes) : NodeNew(bytes));
  for (std::size_t i = 0; i < FSize; ++i) {
    new (d + i) TSuperAvlEntry(std::move(FData[i]));
    FData[i].~TSuperAvlEntry();
  }
  NodeDelete(FData, FCap * sizeof(TSuperAvlEntry));
  FData = d;
  FCap = n;
}

void TSuperTableString::Block::insert(TSuperAvlEntry* at, TSuperAvlEntry&& e) {
  // The index is taken first, because growing replaces the storage and leaves `at` pointing into
  // the old one.
  const std::size_t i = static_cast<std::size_t>(at - FData);
  // A table grows from one entry: most option objects of a form's controls
  // hold one or two members for as long as the form lives.
  if (FSize == FCap) reserve(FCap == 0 ? 1 : 2 * FCap);
  if (i == FSize) {
    push_back(std::move(e));
    return;
  }
  // The slot behind the last entry is raw memory, so an entry must be constructed there, while the
  // others can be assigned. Inserting B into A, C, D builds D in slot 3, moves C to slot 2 and
  // puts B in slot 1.
  new (FData + FSize) TSuperAvlEntry(std::move(FData[FSize - 1]));
  std::move_backward(FData + i, FData + FSize - 1, FData + FSize);
  FData[i] = std::move(e);
  ++FSize;
}

void TSuperTableString::Block::erase(TSuperAvlEntry* at) {
  std::move(at + 1, FData + FSize, at);
  // The entries have moved down by one; what is destroyed here is the moved-from slot at the end.
  FData[--FSize].~TSuperAvlEntry();
}

// Appends the entries of `o` from index `from` on, in order, and shortens `o` to `from` entries;
// `o` keeps its storage, which PutO relies on when it splits a block.
void TSuperTableString::Block::take_tail(Block& o, std::size_t from) {
  reserve(FSize + (o.FSize - from));
  for (std::size_t i = from; i < o.FSize; ++i) push_back(std::move(o.FData[i]));
  while (o.FSize > from) o.FData[--o.FSize].~TSuperAvlEntry();
}

// Brings a position into one agreed form. A search may stop just behind a block's last entry,
// which is the same place as the start of the next block. With blocks of 3 and 2 entries, (0, 3)
// becomes (1, 0), and (1, 2) becomes (2, 0), the end. Comparing and stepping depend on this form.
TSuperTableString::const_iterator TSuperTableString::const_iterator::Normal() const {
  const_iterator n = *this;
  const std::size_t blocks = FT->BlockCount();
  while (n.FB < blocks && n.FI >= FT->BlockAt(n.FB).size()) {
    ++n.FB;
    n.FI = 0;
  }
  if (n.FB >= blocks) {
    n.FB = blocks;
    n.FI = 0;
  }
  return n;
}

const TSuperAvlEntry* TSuperTableString::const_iterator::Entry() const {
  const_iterator n = Normal();
  return n.FB < FT->BlockCount() ? &FT->BlockAt(n.FB)[n.FI] : nullptr;
}

TSuperTableString::const_iterator& TSuperTableString::const_iterator::operator++() {
  *this = Normal();
  if (FB < FT->BlockCount()) {
    ++FI;
    *this = Normal();
  }
  return *this;
}

// From the end it steps to the last entry, for example from (2, 0) to (1, 1) when the second of
// two blocks holds two. At the first entry it stays where it is.
TSuperTableString::const_iterator& TSuperTableString::const_iterator::operator--() {
  *this = Normal();
  if (FI > 0) {
    --FI;
  } else if (FB > 0) {
    --FB;
    FI = FT->BlockAt(FB).size() - 1;
  }
  return *this;
}

bool TSuperTableString::const_iterator::operator==(const const_iterator& o) const {
  if (FT != o.FT) return false;
  if (!FT) return true;
  const const_iterator a = Normal(), b = o.Normal();
  return a.FB == b.FB && a.FI == b.FI;
}

// Clearing empties the value objects themselves, so anyone else who holds one sees it empty too.
// Without `clear`, the members are merely let go when the caller's blocks are destroyed.
void TSuperTableString::Release(Block& head, std::vector<Block>& rest, bool clear) {
  if (!clear) return;
  for (auto& e : head) {
    if (e.Ptr) e.Ptr->Clear(true);
  }
  for (auto& b : rest) {
    for (auto& e : b) {
      if (e.Ptr) e.Ptr->Clear(true);
    }
  }
}

TSuperTableString::~TSuperTableString() {
  // Members are released from detached blocks: a member's destructor may run
  // code that reaches this table again.
  Block head;
  std::vector<Block> rest;
  head.swap(FHead);
  rest.swap(FRest);
  FCount = 0;
}

// Answers where the key is or would be inserted. That place may lie one behind a block's last
// entry, so callers that read it check the index against the block's size or call Normal first.
TSuperTableString::const_iterator TSuperTableString::LowerBound(const TSuperAvlLess::Key& key) const {
  const std::size_t blocks = BlockCount();
  if (blocks == 0) return end();
  // The first block whose last member is not before the key; past the last
  // block the key goes at the end of the last one.
  std::size_t lo = 0, hi = blocks;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (TSuperAvlLess{}(BlockAt(mid).back(), key)) lo = mid + 1;
    else hi = mid;
  }
  const std::size_t b = lo < blocks ? lo : blocks - 1;
  const Block& blk = BlockAt(b);
  return const_iterator(this, b,
                        static_cast<std::size_t>(std::lower_bound(blk.begin(), blk.end(), key, TSuperAvlLess{}) - blk.begin()));
}

// Tries the wanted relations in the order equal, less, greater, and answers end() when none fits.
// Less and greater mean neighbours in the table's own order, which goes by hash first and not by
// the alphabet.
TSuperTableString::const_iterator TSuperTableString::SearchIter(std::string_view k, TSuperAvlSearchTypes st) const {
  TSuperAvlLess::Key key{TSuperAvlEntry::HashOf(k), k};
  const_iterator it = LowerBound(key).Normal();
  // The found entry is the first one not before the key, so it is the key's own exactly when the
  // key is not before it either.
  bool exact = it != end() && !TSuperAvlLess{}(key, *it);
  if ((st & (1u << stEQual)) && exact) return it;
  if (st & (1u << stLess)) return it != begin() ? std::prev(it) : end();
  if (st & (1u << stGreater)) {
    if (exact) ++it;
    return it;
  }
  return end();
}

const TSuperAvlEntry* TSuperTableString::Search(std::string_view k, TSuperAvlSearchTypes st) const {
  auto it = SearchIter(k, st);
  return it == end() ? nullptr : &*it;
}

ISuperObject TSuperTableString::Delete(std::string_view k) {
  TSuperAvlLess::Key key{TSuperAvlEntry::HashOf(k), k};
  const_iterator it = LowerBound(key);
  if (it.FB >= BlockCount()) return {};
  Block& blk = BlockAt(it.FB);
  if (it.FI >= blk.size() || TSuperAvlLess{}(key, blk[it.FI])) return {};
  // The value is moved out and handed to the caller, so it is not destroyed while the block is
  // being changed.
  ISuperObject v = std::move(blk[it.FI].Ptr);
  blk.erase(blk.begin() + it.FI);
  --FCount;
  // An emptied block is taken out, because LowerBound reads the last member of each block it
  // probes. When the head runs empty, the first block of FRest moves into its place.
  if (blk.empty() && !FRest.empty()) {
    if (it.FB == 0) {
      FHead = std::move(FRest.front());
      FRest.erase(FRest.begin());
    } else {
      FRest.erase(FRest.begin() + static_cast<std::ptrdiff_t>(it.FB - 1));
    }
  }
  return v;
}

void TSuperTableString::Clear(bool all) {
  Block head;
  std::vector<Block> rest;
  // The members are detached before they are cleared, so code reached from one of them finds an
  // empty table.
  head.swap(FHead);
  rest.swap(FRest);
  FCount = 0;
  Release(head, rest, all);
}

void TSuperTableString::Pack(bool all) {
  // Rebuilt from the members that have a value, in order.
  Block head;
  std::vector<Block> rest;
  head.swap(FHead);
  rest.swap(FRest);
  FCount = 0;
  auto keep = [&](TSuperAvlEntry& e) {
    if (!e.Ptr) return;
    // Members come in table order, so appending to the last block keeps them sorted, and each
    // block is filled before the next is opened.
    Block& last = FRest.empty() ? FHead : FRest.back();
    if (last.size() >= kBlockSize) FRest.emplace_back().reserve(kBlockSize);
    (FRest.empty() ? FHead : FRest.back()).push_back(std::move(e));
    ++FCount;
  };
  for (auto& e : head) keep(e);
  for (auto& b : rest) {
    for (auto& e : b) keep(e);
  }
  // The values can be used without a test, since entries without one were just dropped.
  if (all) ForEach([](const TSuperAvlEntry& e) { e.Ptr->Pack(true); });
}

// A null answer has two meanings: there is no such member, or it is stored without a value.
ISuperObject TSuperTableString::GetO(std::string_view k) const {
  TSuperAvlLess::Key key{TSuperAvlEntry::HashOf(k), k};
  const_iterator it = LowerBound(key);
  if (it.FB >= BlockCount()) return {};
  const Block& blk = BlockAt(it.FB);
  return it.FI < blk.size() && !TSuperAvlLess{}(key, blk[it.FI]) ? blk[it.FI].Ptr : ISuperObject();
}

void TSuperTableString::PutO(std::string_view k, const ISuperObject& value) {
  TSuperAvlLess::Key key{TSuperAvlEntry::HashOf(k), k};
  const_iterator it = LowerBound(key);
  // In an empty table the search ends behind the last block; the first member then goes into the
  // head block.
  const std::size_t b = it.FB < BlockCount() ? it.FB : 0;
  Block& blk = BlockAt(b);
  if (it.FI < blk.size() && !TSuperAvlLess{}(key, blk[it.FI])) {
    ISuperObject old = std::move(blk[it.FI].Ptr);
    blk[it.FI].Ptr = value;
    return;  // the old value is released here, after the table is consistent
  }
  // Name and value are copied before any entry moves, so `k` may refer to a name stored in this
  // very table.
  TSuperAvlEntry entry{key.Hash, std::string(k), value};
  if (blk.size() < kBlockSize) {
    blk.insert(blk.begin() + it.FI, std::move(entry));
  } else {
    // A full block first gives its upper half to a new block right after it,
    // so that neither block has to grow its storage.
    const std::size_t half = blk.size() / 2;
    Block upper;
    upper.reserve(kBlockSize);
    upper.take_tail(blk, half);
    // If a full block held 8 entries, `half` would be 4: a member for place 4 or lower stays in
    // the lower block, and one for place 6 goes to place 2 of the upper block.
    if (it.FI <= half) blk.insert(blk.begin() + it.FI, std::move(entry));
    else upper.insert(upper.begin() + (it.FI - half), std::move(entry));
    // The head is block 0, so index `b` in FRest is block b + 1, directly after the block that was
    // split.
    FRest.insert(FRest.begin() + static_cast<std::ptrdiff_t>(b), std::move(upper));  // `blk` may move here
  }
  ++FCount;
}

namespace {
/// A sort key of `PutAll` that a vector's resize leaves unset.
struct SortKey {
  std::uint64_t k;
  SortKey() {}  // NOLINT: left unset on purpose
};
// PutAll walks the buffer through a pointer to the first key, so the elements must be exactly one
// key wide.
static_assert(sizeof(SortKey) == sizeof(std::uint64_t));
}  // namespace

// Fills an empty table in one go: it sorts small keys instead of the entries, counts the distinct
// names and then moves the entries into blocks of the right size. This spares the search and the
// shifting that a PutO for each entry would cost. The caller's entries may be left moved-from.
void TSuperTableString::PutAll(std::span<TSuperAvlEntry> entries, jsonimpl::TNodePages* pages) {
  const std::size_t n = entries.size();
  if (n == 0) return;
  // A table that already has members needs real insertions, and an arrival index above 32 bits
  // would not fit into a sort key; both cases go entry by entry.
  if (FCount != 0 || n > 0xFFFFFFFFu) {
    for (auto& e : entries) PutO(e.Name, e.Ptr);
    return;
  }
  // Sort keys: the inverted hash above the arrival index, so that ascending
  // keys give descending hashes and, within a hash, arrival order.
  // Two halves: the keys and the radix passes' second buffer.
  // A small table sorts on the stack.
  constexpr std::size_t kSmall = 32;
  std::uint64_t small[kSmall];
  std::vector<SortKey> keyStore;
  std::uint64_t* keys = small;
  if (n > kSmall) {
    keyStore = TakeScratch<SortKey>();
    keyStore.resize(2 * n);  // no zero fill: every key is written before it is read
    keys = &keyStore.data()->k;
  }
  // The hash 0xFFFFFFFE at index 2 gives the key 0x0000000100000002, while the hash 1 gives a key
  // starting with 0xFFFFFFFE. The greater hash therefore sorts first.
  for (std::size_t i = 0; i < n; ++i) keys[i] = (std::uint64_t(~entries[i].Hash) << 32) | i;
  auto index = [](std::uint64_t k) { return static_cast<std::size_t>(k & 0xFFFFFFFFu); };
  // Full member order, equal names by arrival.
  auto less = [&](std::uint64_t a, std::uint64_t b) {
    if ((a >> 32) != (b >> 32)) return a < b;
    const int c = TSuperAvlLess::CompareNames(entries[index(a)].Name, entries[index(b)].Name);
    return c != 0 ? c < 0 : a < b;
  };
  if (n <= kSmall) {
    for (std::size_t i = 1; i < n; ++i) {
      const std::uint64_t k = keys[i];
      std::size_t j = i;
      for (; j > 0 && less(k, keys[j - 1]); --j) keys[j] = keys[j - 1];
      keys[j] = k;
    }
  } else {
    // Radix passes over the hash bytes (stable, so arrival order stays within
    // a hash), then names order the runs of one hash.
    std::uint64_t* tmp = keys + n;
    // Three passes at shifts 32, 43 and 54 cover the 32 hash bits in digits of 11, 11 and 10 bits.
    // The low half needs no pass, because the keys start out in arrival order and each pass keeps
    // the order of equal digits.
    for (int shift = 32; shift < 64; shift += 11) {
      std::size_t count[2049] = {};
      // Counted one slot further up, so that the running sum leaves each digit's start position in
      // its own slot. The digits 2, 0, 2 give start 0 for digit 0 and start 1 for digit 2.
      for (std::size_t i = 0; i < n; ++i) ++count[((keys[i] >> shift) & 0x7FF) + 1];
      if (count[1 + ((keys[0] >> shift) & 0x7FF)] == n) continue;  // one bucket: already in order
      for (int b = 0; b < 2048; ++b) count[b + 1] += count[b];
      for (std::size_t i = 0; i < n; ++i) tmp[count[(keys[i] >> shift) & 0x7FF]++] = keys[i];
      // After a pass the sorted keys are in the other half of the buffer, so `keys` may end up
      // pointing at either half.
      std::swap(keys, tmp);
    }
    for (std::size_t i = 0; i < n;) {
      std::size_t j = i + 1;
      while (j < n && (keys[j] >> 32) == (keys[i] >> 32)) ++j;
      // Different names can share a hash; the radix passes leave them in arrival order, and the
      // table needs them ordered by name.
      if (j - i > 1) std::sort(keys + i, keys + j, less);
      i = j;
    }
  }
  // A run of one name keeps its first entry with its last value.
  auto sameName = [&](std::size_t a, std::size_t b) {
    return (keys[a] >> 32) == (keys[b] >> 32) && entries[index(keys[a])].Name == entries[index(keys[b])].Name;
  };
  std::size_t unique = 1;
  // Equal names are neighbours after sorting, so counting the changes of name gives the number of
  // members and with it the exact storage.
  for (std::size_t i = 1; i < n; ++i) unique += !sameName(i - 1, i);
  FHead.reserve(std::min(unique, kBlockSize), pages);
  // The number of blocks after the head, rounded up: if a block held 4 members, 9 names would need
  // (9 - 1) / 4 = 2 more and 8 names just 1.
  FRest.reserve((unique - 1) / kBlockSize);
  Block* blk = &FHead;
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    if (unique != n) {
      while (j < n && sameName(i, j)) ++j;
    }
    if (blk->size() == kBlockSize) {
      FRest.emplace_back().reserve(std::min(unique - FCount, kBlockSize), pages);
      blk = &FRest.back();
    }
    TSuperAvlEntry& e = entries[index(keys[i])];
    // Within one name the keys are in arrival order, so the last of the run holds the value that
    // arrived last. Entries a=1, b=2, a=3 leave a=3 and b=2, as a series of PutO calls would.
    if (j - i > 1) e.Ptr = std::move(entries[index(keys[j - 1])].Ptr);
    blk->push_back(std::move(e));
    ++FCount;
    i = j;
  }
  if (n > kSmall) GiveScratch(keyStore);
}

// The typed readers turn a missing member into the zero value of their type and otherwise use the
// value's own conversion, so a member of another kind is converted and not refused.
bool TSuperTableString::GetB(std::string_view k) const { auto v = GetO(k); return v ? v->AsBoolean() : false; }
Int64 TSuperTableString::GetI(std::string_view k) const { auto v = GetO(k); return v ? v->AsInteger() : 0; }
double TSuperTableString::GetD(std::string_view k) const { auto v = GetO(k); return v ? v->AsDouble() : 0.0; }
Currency TSuperTableString::GetC(std::string_view k) const { auto v = GetO(k); return v ? v->AsCurrency() : Currency(); }
std::string TSuperTableString::GetS(std::string_view k) const { auto v = GetO(k); return v ? v->AsString() : std::string(); }
TSuperMethod TSuperTableString::GetM(std::string_view k) const { auto v = GetO(k); return v ? v->AsMethod() : nullptr; }
// The null value made for a missing member is not stored, so changing it does not change the
// table.
ISuperObject TSuperTableString::GetN(std::string_view k) const {
  auto v = GetO(k);
  return v ? v : ISuperObject(new TSuperObject(stNull));
}
// The typed writers store a new value object; whoever holds the old one keeps it unchanged.
void TSuperTableString::PutB(std::string_view k, bool v) { PutO(k, new TSuperObject(v)); }
void TSuperTableString::PutI(std::string_view k, Int64 v) { PutO(k, new TSuperObject(v)); }
void TSuperTableString::PutD(std::string_view k, double v) { PutO(k, new TSuperObject(v)); }
void TSuperTableString::PutC(std::string_view k, Currency v) { PutO(k, TSuperObject::CreateCurrency(v)); }
void TSuperTableString::PutS(std::string_view k, std::string_view v) { PutO(k, new TSuperObject(v)); }
void TSuperTableString::PutM(std::string_view k, TSuperMethod v) { PutO(k, new TSuperObject(v)); }
void TSuperTableString::PutN(std::string_view k, const ISuperObject& value) {
  PutO(k, value ? value : ISuperObject(new TSuperObject(stNull)));
}

// The names come in table order, which follows their hashes and not the order in which they were
// added.
ISuperObject TSuperTableString::GetNames() const {
  ISuperObject a(new TSuperObject(stArray));
  ForEach([&](const TSuperAvlEntry& e) { a->AsArray()->Add(new TSuperObject(std::string_view(e.Name))); });
  return a;
}

// The array refers to the same value objects as the table, so a change inside one of them shows on
// both sides.
ISuperObject TSuperTableString::GetValues() const {
  ISuperObject a(new TSuperObject(stArray));
  ForEach([&](const TSuperAvlEntry& e) { a->AsArray()->Add(e.Ptr); });
  return a;
}

void TSuperAvlIterator::Search(std::string_view k, TSuperAvlSearchTypes st) {
  FCur = FTree->SearchIter(k, st);
  FStarted = true;
}

void TSuperAvlIterator::First() { FCur = FTree->begin(); FStarted = true; }
void TSuperAvlIterator::Last() {
  FCur = FTree->end();
  if (FTree->begin() != FTree->end()) --FCur;
  FStarted = true;
}
void TSuperAvlIterator::Next() {
  if (FCur != FTree->end()) ++FCur;
}
// Stepping back from the first member leads to the end, which stands for "no current member". From
// there neither Next nor Prior moves on; First, Last or Search is needed.
void TSuperAvlIterator::Prior() {
  if (FCur == FTree->end()) return;
  if (FCur == FTree->begin()) FCur = FTree->end();
  else --FCur;
}
// The first call goes to the first member instead of skipping it, unless First, Last or Search has
// already set a position.
bool TSuperAvlIterator::MoveNext() {
  if (!FStarted) First();
  else Next();
  return FCur != FTree->end();
}

// ---------------------------------------------------------------------------
// Element list.
// ---------------------------------------------------------------------------

TSuperArray::~TSuperArray() {
  std::vector<ISuperObject> t;
  // The elements are detached first, so code run by an element's destructor finds an empty list.
  t.swap(FArray);
  // As a member table does: the next element is fetched while one is freed.
  for (std::size_t i = 0, n = t.size(); i < n; ++i) {
    if (i + 1 < n) __builtin_prefetch(t[i + 1].get());
    t[i].reset();
  }
}

ISuperObject TSuperArray::GetO(int i) const {
  if (i < 0 || i >= Length()) return {};
  return FArray[static_cast<std::size_t>(i)];
}

// Writing behind the end extends the list with empty slots: PutO(4, v) on two elements gives a
// length of 5 with slots 2 and 3 null. A negative index is ignored.
void TSuperArray::PutO(int i, const ISuperObject& value) {
  if (i < 0) return;
  if (i >= Length()) FArray.resize(static_cast<std::size_t>(i) + 1);
  // Holds the old value until the slot has its new one, so that it is released from a consistent
  // list.
  ISuperObject old = std::move(FArray[static_cast<std::size_t>(i)]);
  FArray[static_cast<std::size_t>(i)] = value;
}

int TSuperArray::Add(const ISuperObject& value) {
  FArray.push_back(value);
  return Length() - 1;
}

void TSuperArray::AddAll(std::span<ISuperObject> values) {
  FArray.reserve(FArray.size() + values.size());
  // The values are moved, so the caller's span no longer holds them afterwards.
  for (auto& v : values) FArray.push_back(std::move(v));
}

// At or behind the end this acts like PutO and can leave empty slots in between; inside the list,
// the later elements move up by one.
void TSuperArray::Insert(int i, const ISuperObject& value) {
  if (i < 0) return;
  if (i >= Length()) {
    PutO(i, value);
    return;
  }
  FArray.insert(FArray.begin() + i, value);
}

ISuperObject TSuperArray::Delete(int i) {
  if (i < 0 || i >= Length()) return {};
  ISuperObject v = std::move(FArray[static_cast<std::size_t>(i)]);
  FArray.erase(FArray.begin() + i);
  return v;
}

void TSuperArray::Clear(bool all) {
  std::vector<ISuperObject> t;
  // The list is already empty while its elements are being cleared, in case one of them leads back
  // to it.
  t.swap(FArray);
  if (all) {
    for (auto& v : t) {
      if (v) v->Clear(true);
    }
  }
  // The slots stay: a cleared list is refilled as often as it is dropped.
  t.clear();
  FArray.swap(t);
}

void TSuperArray::Pack(bool all) {
  // Removes empty slots, so later indices shift: in [a, empty, b] the b moves from 2 to 1. A value
  // object of the null kind is not an empty slot and stays.
  std::erase_if(FArray, [](const ISuperObject& v) { return !v; });
  if (all) {
    for (auto& v : FArray) v->Pack(true);
  }
}

bool TSuperArray::GetB(int i) const { auto v = GetO(i); return v ? v->AsBoolean() : false; }
Int64 TSuperArray::GetI(int i) const { auto v = GetO(i); return v ? v->AsInteger() : 0; }
double TSuperArray::GetD(int i) const { auto v = GetO(i); return v ? v->AsDouble() : 0.0; }
Currency TSuperArray::GetC(int i) const { auto v = GetO(i); return v ? v->AsCurrency() : Currency(); }
std::string TSuperArray::GetS(int i) const { auto v = GetO(i); return v ? v->AsString() : std::string(); }
TSuperMethod TSuperArray::GetM(int i) const { auto v = GetO(i); return v ? v->AsMethod() : nullptr; }
ISuperObject TSuperArray::GetN(int i) const {
  auto v = GetO(i);
  return v ? v : ISuperObject(new TSuperObject(stNull));
}
void TSuperArray::PutB(int i, bool v) { PutO(i, new TSuperObject(v)); }
void TSuperArray::PutI(int i, Int64 v) { PutO(i, new TSuperObject(v)); }
void TSuperArray::PutD(int i, double v) { PutO(i, new TSuperObject(v)); }
void TSuperArray::PutC(int i, Currency v) { PutO(i, TSuperObject::CreateCurrency(v)); }
void TSuperArray::PutS(int i, std::string_view v) { PutO(i, new TSuperObject(v)); }
void TSuperArray::PutM(int i, TSuperMethod v) { PutO(i, new TSuperObject(v)); }
void TSuperArray::PutN(int i, const ISuperObject& value) {
  PutO(i, value ? value : ISuperObject(new TSuperObject(stNull)));
}

// ---------------------------------------------------------------------------
// The value.
// ---------------------------------------------------------------------------

TSuperObject::TSuperObject(TSuperType jt) : FDataType(jt) {
  FO.c_int = 0;
  if (jt == stObject) FO.c_object = new TSuperTableString();
  else if (jt == stArray) FO.c_array = new TSuperArray();
}
TSuperObject::TSuperObject(TSuperType jt, jsonimpl::TNodePages& pages) : FDataType(jt) {
  FO.c_int = 0;
  if (jt == stObject) FO.c_object = new (pages) TSuperTableString();
  else if (jt == stArray) FO.c_array = new (pages) TSuperArray();
}
TSuperObject::TSuperObject(bool b) : FDataType(stBoolean) { FO.c_int = 0; FO.c_boolean = b; }
TSuperObject::TSuperObject(IntTag, Int64 i) : FDataType(stInt) { FO.c_int = i; }
TSuperObject::TSuperObject(double d) : FDataType(stDouble) { FO.c_double = d; }
TSuperObject::TSuperObject(std::string_view s, bool AIsFunc) : FDataType(AIsFunc ? stFunction : stString), FOString(s) {
  FO.c_int = 0;
}
TSuperObject::TSuperObject(TSuperMethod m) : FDataType(stMethod) { FO.c_int = 0; FO.c_method = m; }

// Amounts are kept as integers in ten-thousandths: 12.34 is stored as 123400.
ISuperObject TSuperObject::CreateCurrency(Currency c) {
  auto* o = new TSuperObject(stCurrency);
  o->FO.c_currency = c.Scaled;
  return ISuperObject(o);
}

ISuperObject TSuperObject::CreateCurrency(Currency c, jsonimpl::TNodePages& pages) {
  auto* o = new (pages) TSuperObject(stCurrency);
  o->FO.c_currency = c.Scaled;
  return ISuperObject(o);
}

// The kind alone tells whether FO owns a table or a list, so FDataType must not change while one
// hangs on it.
TSuperObject::~TSuperObject() {
  if (FDataType == stObject) delete FO.c_object;
  else if (FDataType == stArray) delete FO.c_array;
}

// A string is true when it has any text, so "false" and "0" are true as well. Objects, arrays,
// functions and methods are true even when they are empty.
bool TSuperObject::AsBoolean() const {
  switch (FDataType) {
    case stBoolean: return FO.c_boolean;
    case stDouble: return FO.c_double != 0;
    case stCurrency: return FO.c_currency != 0;
    case stInt: return FO.c_int != 0;
    case stString: return !FOString.empty();
    case stNull: return false;
    default: return true;
  }
}

Int64 TSuperObject::AsInteger() const {
  switch (FDataType) {
    case stBoolean: return FO.c_boolean ? 1 : 0;
    case stDouble: return RoundToInt64(FO.c_double);
    case stCurrency: {
      // Exact half-to-even rounding of the amount to whole units.
      Int64 s = FO.c_currency, q = s / 10000, r = s % 10000;
      if (r > 5000 || (r == 5000 && (q & 1))) ++q;
      else if (r < -5000 || (r == -5000 && (q & 1))) --q;
      return q;
    }
    case stInt: return FO.c_int;
    case stString: {
      Int64 v;
      // The whole text must be an integer: "12.7" gives 0 here, although AsDouble reads it as
      // 12.7.
      return TextToInt64(FOString, v) ? v : 0;
    }
    default: return 0;
  }
}

double TSuperObject::AsDouble() const {
  switch (FDataType) {
    case stBoolean: return FO.c_boolean ? 1 : 0;
    case stDouble: return FO.c_double;
    case stCurrency: return static_cast<double>(FO.c_currency) / 10000.0;
    case stInt: return static_cast<double>(FO.c_int);
    case stString: {
      double v;
      return TextToDouble(FOString, v) ? v : 0.0;
    }
    default: return 0;
  }
}

Currency TSuperObject::AsCurrency() const {
  switch (FDataType) {
    case stBoolean: return Currency::FromScaled(FO.c_boolean ? 10000 : 0);
    // The double is rounded to four decimals: 1.23456 becomes 12345.6 and is stored as 12346,
    // which is 1.2346. Amounts too large for the scaled integer are held at the ends of its range.
    case stDouble: return Currency::FromScaled(RoundToInt64(FO.c_double * 10000.0));
    case stCurrency: return Currency::FromScaled(FO.c_currency);
    case stInt: {
      Int64 r;
      // When the scaled amount overflows, the end of the range on the number's own side is taken.
      if (__builtin_mul_overflow(FO.c_int, Int64(10000), &r))
        r = FO.c_int < 0 ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
      return Currency::FromScaled(r);
    }
    case stString: {
      double v;
      return Currency::FromScaled(TextToDouble(FOString, v) ? RoundToInt64(v * 10000.0) : 0);
    }
    default: return {};
  }
}

std::string TSuperObject::AsString() const {
  if (FDataType == stString) return FOString;
  return AsJSon(false, false, true);
}

// ---------------------------------------------------------------------------
// Paths.
// ---------------------------------------------------------------------------

namespace {

bool IsReservedUnit(unsigned char c) {
  switch (c) {
    case 0: case 8: case 9: case 10: case 12: case 13: case 32:
    case '"': case '(': case ')': case ',': case '.': case ':': case '[': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

// Tests the beginning and not the whole word, so a name such as "nullable" is turned away too; it
// simply takes the longer way through ParseString.
bool StartsWithKeyword(std::string_view p) {
  return p.starts_with("null") || p.starts_with("true") || p.starts_with("false");
}

/// A path that names a member of the value's own table without any path
/// punctuation: the machine would read it exactly so, and the option objects
/// use nothing else, so it skips the machine.
bool IsPlainName(std::string_view p) {
  if (p.empty()) return false;
  switch (p[0]) {
    case '-': case '"': case '\'': case '{': case '[': case '(': case '/':
      return false;
    default:
      break;
  }
  if (StartsWithKeyword(p)) return false;
  for (char c : p) {
    if (IsReservedUnit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

// The path accessors below come through here, and the options decide what happens at the end of
// the path. The shortcut for plain names must give the same results as ParseString, so a change to
// one belongs in the other.
ISuperObject TSuperObject::Eval(std::string_view path, TSuperFindOptions options, const ISuperObject& put,
                                TSuperType dt) const {
  // Holds this value for the length of the call, since a method or a released member may drop the
  // last other reference to it.
  ISuperObject self(const_cast<TSuperObject*>(this));
  if (FDataType == stObject && IsPlainName(path)) {
    TSuperTableString& t = *FO.c_object;
    ISuperObject result;
    if (options.Contains(foPutValue)) {
      t.PutO(path, put);
      result = put;
    } else if (options.Contains(foDelete)) {
      t.Delete(path);
    } else {
      result = t.GetO(path);
      // Only a missing member is created with the type `dt`; one that is there is answered as it
      // is, whatever its type. ForcePath relies on this.
      if (!result && options.Contains(foCreatePath)) {
        result = ISuperObject(new TSuperObject(dt));
        t.PutO(path, result);
      }
    }
    // In a call, `put` carries the method's parameter. A member that is not a method is not called
    // but answered itself.
    if (options.Contains(foCallMethod) && result && result->FDataType == stMethod && result->FO.c_method) {
      ISuperObject r;
      result->FO.c_method(self, put, r);
      return r;
    }
    return result;
  }
  return ParseString(path, false, true, self, options, put, dt);
}

ISuperObject TSuperObject::GetO(std::string_view path) const { return Eval(path, {}); }
void TSuperObject::PutO(std::string_view path, const ISuperObject& value) { Eval(path, {foCreatePath, foPutValue}, value); }
bool TSuperObject::GetB(std::string_view path) const { auto v = GetO(path); return v ? v->AsBoolean() : false; }
void TSuperObject::PutB(std::string_view path, bool v) { PutO(path, ISuperObject(new TSuperObject(v))); }
Int64 TSuperObject::GetI(std::string_view path) const { auto v = GetO(path); return v ? v->AsInteger() : 0; }
void TSuperObject::PutI(std::string_view path, Int64 v) { PutO(path, ISuperObject(new TSuperObject(v))); }
double TSuperObject::GetD(std::string_view path) const { auto v = GetO(path); return v ? v->AsDouble() : 0.0; }
void TSuperObject::PutD(std::string_view path, double v) { PutO(path, ISuperObject(new TSuperObject(v))); }
Currency TSuperObject::GetC(std::string_view path) const { auto v = GetO(path); return v ? v->AsCurrency() : Currency(); }
void TSuperObject::PutC(std::string_view path, Currency v) { PutO(path, CreateCurrency(v)); }
std::string TSuperObject::GetS(std::string_view path) const { auto v = GetO(path); return v ? v->AsString() : std::string(); }
void TSuperObject::PutS(std::string_view path, std::string_view v) { PutO(path, ISuperObject(new TSuperObject(v))); }
TSuperMethod TSuperObject::GetM(std::string_view path) const { auto v = GetO(path); return v ? v->AsMethod() : nullptr; }
void TSuperObject::PutM(std::string_view path, TSuperMethod v) { PutO(path, ISuperObject(new TSuperObject(v))); }
// The pointer is not counted: it stays good only as long as something still holds the value that
// owns the list.
TSuperArray* TSuperObject::GetA(std::string_view path) const { auto v = GetO(path); return v ? v->AsArray() : nullptr; }
ISuperObject TSuperObject::GetN(std::string_view path) const {
  auto v = GetO(path);
  return v ? v : ISuperObject(new TSuperObject(stNull));
}
void TSuperObject::PutN(std::string_view path, const ISuperObject& value) {
  PutO(path, value ? value : ISuperObject(new TSuperObject(stNull)));
}
ISuperObject TSuperObject::ForcePath(std::string_view path, TSuperType dataType) {
  return Eval(path, {foCreatePath}, {}, dataType);
}
ISuperObject TSuperObject::Delete(std::string_view path) { return Eval(path, {foDelete}); }
ISuperObject TSuperObject::call(std::string_view path, const ISuperObject& param) {
  return Eval(path, {foCallMethod}, param);
}
ISuperObject TSuperObject::call(std::string_view path, std::string_view param) {
  return call(path, ParseString(param, false, true));
}

// Replaces each marked path by the text of its value: with "{" and "}" as marks and a member name
// = "Ann", "Hi {name}!" becomes "Hi Ann!". A path that leads nowhere is replaced by empty text.
std::string TSuperObject::Format(std::string_view str, std::string_view BeginSep, std::string_view EndSep) const {
  std::string result;
  std::size_t pos = 0;
  // An empty mark would be found at every position, so the text is returned unchanged.
  if (BeginSep.empty() || EndSep.empty()) return std::string(str);
  for (;;) {
    std::size_t b = str.find(BeginSep, pos);
    if (b == std::string_view::npos) {
      result.append(str.substr(pos));
      return result;
    }
    result.append(str.substr(pos, b - pos));
    std::size_t nameStart = b + BeginSep.size();
    std::size_t e = str.find(EndSep, nameStart);
    if (e == std::string_view::npos) return result;
    result.append(GetS(str.substr(nameStart, e - nameStart)));
    pos = e + EndSep.size();
  }
}

// ---------------------------------------------------------------------------
// Clear, pack, clone, merge, compare.
// ---------------------------------------------------------------------------

namespace {
/// Sets the processing mark for a scope; clears it on every exit.
struct ProcessingScope {
  const TSuperObject* o;
  explicit ProcessingScope(const TSuperObject* obj) : o(obj) { const_cast<TSuperObject*>(o)->SetProcessing(true); }
  ~ProcessingScope() { const_cast<TSuperObject*>(o)->SetProcessing(false); }
};
}  // namespace

void TSuperObject::Clear(bool all) {
  // A value can contain itself through its members; the mark set below ends the recursion when the
  // walk comes back to it.
  if (FProcessing) return;
  // Keeps this value alive while its members, which may hold it, go.
  ISuperObject keep(this);
  ProcessingScope scope(this);
  // The kind stays and the content goes: a number becomes 0, a string empty, and an object or
  // array keeps its now empty table or list.
  switch (FDataType) {
    case stBoolean: FO.c_boolean = false; break;
    case stDouble: FO.c_double = 0; break;
    case stCurrency: FO.c_currency = 0; break;
    case stInt: FO.c_int = 0; break;
    case stObject: FO.c_object->Clear(all); break;
    case stArray: FO.c_array->Clear(all); break;
    case stString: case stFunction: FOString.clear(); break;
    case stMethod: FO.c_method = nullptr; break;
    default: break;
  }
}

void TSuperObject::Pack(bool all) {
  if (FProcessing) return;
  ProcessingScope scope(this);
  if (FDataType == stObject) FO.c_object->Pack(all);
  else if (FDataType == stArray) FO.c_array->Pack(all);
}

// Makes a deep copy: members and elements are cloned in turn, so the copy shares no value objects
// with the source. A value of the null kind becomes a null pointer.
ISuperObject TSuperObject::Clone() const {
  switch (FDataType) {
    case stNull: return {};
    case stBoolean: return ISuperObject(new TSuperObject(FO.c_boolean));
    case stDouble: return ISuperObject(new TSuperObject(FO.c_double));
    case stCurrency: return CreateCurrency(Currency::FromScaled(FO.c_currency));
    case stInt: return ISuperObject(new TSuperObject(FO.c_int));
    case stString: return ISuperObject(new TSuperObject(std::string_view(FOString)));
    case stFunction: return ISuperObject(new TSuperObject(std::string_view(FOString), true));
    case stMethod: return ISuperObject(new TSuperObject(FO.c_method));
    case stObject: {
      ISuperObject r(new TSuperObject(stObject));
      for (auto& e : *FO.c_object) r->FO.c_object->PutO(e.Name, e.Ptr ? e.Ptr->Clone() : ISuperObject());
      return r;
    }
    case stArray: {
      ISuperObject r(new TSuperObject(stArray));
      for (auto& v : FO.c_array->Items()) r->FO.c_array->Add(v ? v->Clone() : ISuperObject());
      return r;
    }
  }
  return {};
}

// Takes over the content of a value of the same kind; any other is ignored. Merging
// {"b":{"y":2},"c":3} into {"a":1,"b":{"x":1}} gives a=1, b={"x":1,"y":2} and c=3, so members that
// `obj` lacks stay.
void TSuperObject::Merge(const ISuperObject& obj, bool reference) {
  if (!obj || obj->FDataType != FDataType) return;
  // With `reference` the new members are shared between both trees; without it they are cloned,
  // and later changes on one side do not reach the other.
  auto take = [reference](const ISuperObject& v) { return reference || !v ? v : v->Clone(); };
  switch (FDataType) {
    case stBoolean: FO.c_boolean = obj->AsBoolean(); break;
    case stDouble: FO.c_double = obj->AsDouble(); break;
    case stCurrency: FO.c_currency = obj->AsCurrency().Scaled; break;
    case stInt: FO.c_int = obj->AsInteger(); break;
    case stMethod: FO.c_method = obj->AsMethod(); break;
    case stString: case stFunction: FOString = obj->AsString(); break;
    case stObject: {
      for (auto& e : *obj->FO.c_object) {
        ISuperObject mine = FO.c_object->GetO(e.Name);
        // Members of the same kind are merged in place, so whoever holds this member sees the new
        // content. The nested merge passes false, so what it adds further down is cloned.
        if (mine && e.Ptr && mine->FDataType == e.Ptr->FDataType) mine->Merge(e.Ptr, false);
        else FO.c_object->PutO(e.Name, take(e.Ptr));
      }
      break;
    }
    case stArray: {
      const TSuperArray& other = *obj->FO.c_array;
      // Elements are matched by index: merging [9] into [1,2,3] gives [9,2,3], and a longer list
      // extends this one.
      for (int i = 0; i < other.Length(); ++i) {
        ISuperObject theirs = other.GetO(i);
        ISuperObject mine = FO.c_array->GetO(i);
        if (mine && theirs && mine->FDataType == theirs->FDataType) mine->Merge(theirs, false);
        else FO.c_array->PutO(i, take(theirs));
      }
      break;
    }
    default: break;
  }
}

// The parsed tree is not used elsewhere, so its values can be taken over without cloning.
void TSuperObject::Merge(std::string_view str) { Merge(ParseString(str, false, true), true); }

namespace {

TSuperCompareResult FromDiff(double d) {
  if (d < 0) return cpLess;
  if (d == 0) return cpEqu;
  return cpGreat;  // positive or not a number
}
TSuperCompareResult FromDiff(Int64 a, Int64 b) { return a < b ? cpLess : (a == b ? cpEqu : cpGreat); }

int CompareUnits(std::string_view a, std::string_view b) {
  int r = TSuperAvlLess::CompareNames(a, b);
  return r;
}

}  // namespace

// Compares values that are numbers, booleans or strings; a null pointer or any other kind gives
// cpError.
TSuperCompareResult TSuperObject::Compare(const ISuperObject& obj) const {
  if (!obj) return cpError;
  auto scalar = [](TSuperType t) {
    return t == stBoolean || t == stDouble || t == stCurrency || t == stInt || t == stString;
  };
  TSuperType a = FDataType, b = obj->FDataType;
  if (!scalar(a) || !scalar(b)) return cpError;
  // One string is enough to compare both sides as text, so the number 10 is less than the string
  // "9".
  if (a == stString || b == stString) {
    int r = CompareUnits(AsString(), obj->AsString());
    return r < 0 ? cpLess : (r == 0 ? cpEqu : cpGreat);
  }
  auto integral = [](TSuperType t) { return t == stBoolean || t == stInt; };
  // Integers are compared as integers, because a double cannot tell 9007199254740993 from
  // 9007199254740992.
  if (integral(a) && integral(b)) return FromDiff(AsInteger(), obj->AsInteger());
  return FromDiff(AsDouble() - obj->AsDouble());
}

TSuperCompareResult TSuperObject::Compare(std::string_view str) const {
  return Compare(ParseString(str, false, true));
}

// ---------------------------------------------------------------------------
// Enumeration and iteration.
// ---------------------------------------------------------------------------

TSuperEnumerator TSuperObject::GetEnumerator() const {
  return TSuperEnumerator(ISuperObject(const_cast<TSuperObject*>(this)));
}

TSuperEnumerator::TSuperEnumerator(ISuperObject obj) : FObj(std::move(obj)) {
  // Starts at the end, so GetCurrent answers null for an object until MoveNext has been called.
  if (FObj && FObj->AsObject()) FIt = FObj->AsObject()->end();
}

bool TSuperEnumerator::MoveNext() {
  if (!FObj) return false;
  if (auto* t = FObj->AsObject()) {
    if (!FStarted) {
      FStarted = true;
      FIt = t->begin();
    } else if (FIt != t->end()) {
      ++FIt;
    }
    return FIt != t->end();
  }
  if (auto* a = FObj->AsArray()) {
    // Stepped before it is tested, so after a true answer FCount is the index that GetCurrent
    // reads.
    ++FCount;
    return FCount < a->Length();
  }
  return false;
}

ISuperObject TSuperEnumerator::GetCurrent() const {
  if (!FObj) return {};
  if (auto* t = FObj->AsObject()) return FStarted && FIt != t->end() ? FIt->Ptr : ISuperObject();
  if (auto* a = FObj->AsArray()) return a->GetO(FCount);
  return FObj;
}

// A null pointer counts as a value of type stNull, as it does in ObjectGetType.
bool ObjectIsType(const ISuperObject& obj, TSuperType typ) {
  return obj ? obj->GetDataType() == typ : typ == stNull;
}

TSuperType ObjectGetType(const ISuperObject& obj) { return obj ? obj->GetDataType() : stNull; }

bool ObjectIsError(const TSuperObject* obj) {
  // Looks at the pointer's low 32 bits and not at what it points to. True for the 3999 highest
  // numbers, which read as signed are -3999 to -1.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(obj)) > 0xFFFFF060u;
}

// Makes an iterator that belongs to `F` until ObjectFindClose deletes it. An object without
// members also gets one, although the answer is false, so the search has to be closed in that case
// too. Close a running search before starting another with the same `F`.
bool ObjectFindFirst(const ISuperObject& obj, TSuperObjectIter& F) {
  if (!obj || !obj->AsObject()) return false;
  F.Ite = new TSuperAvlIterator(*obj->AsObject());
  F.Ite->First();
  if (auto* e = F.Ite->GetIter()) {
    F.key = e->Name;
    F.val = e->Ptr;
    return true;
  }
  return false;
}

// When there are no more members, the key and value of the last one stay in `F` until the search
// is closed.
bool ObjectFindNext(TSuperObjectIter& F) {
  if (!F.Ite) return false;
  F.Ite->Next();
  if (auto* e = F.Ite->GetIter()) {
    F.key = e->Name;
    F.val = e->Ptr;
    return true;
  }
  return false;
}

void ObjectFindClose(TSuperObjectIter& F) {
  delete F.Ite;
  // Set to null so that a second close does nothing and ObjectFindNext answers false.
  F.Ite = nullptr;
  F.val.reset();
}

}  // namespace zq
