/*
 * Holds, per grid or sub-grid, the rows of the last reply, and converts a grid's sort keys to and
 * from text. A reply leaves its rows as flat texts; the first query turns them into the XML
 * document and drops the texts, and from then on the document answers. Row and cell positions
 * count only children of the wanted name, so other elements beside them do not shift an index.
 * Entries are found by grid address and sub-grid flag, so an entry must be removed before another
 * grid can take over that address.
 */
#include "components/grid/IWZQJQGridList.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridItem, "IWZQJQGridCustomProvider") {}
RTL_DEFINE_CLASS(TIWZQJQGridList, "IWZQJQGridCustomProvider") {}
RTL_DEFINE_CLASS(TIWZQJQGridSortItem, "IWZQJQGridCustomProvider") {
  c.Prop("Name", &TIWZQJQGridSortItem::GetName, &TIWZQJQGridSortItem::SetName);
  // The default given here must stay equal to the initial value of FOrder in the header.
  c.Prop("Order", &TIWZQJQGridSortItem::GetOrder, &TIWZQJQGridSortItem::SetOrder).Default(gsoAsc);
}
RTL_DEFINE_CLASS(TIWZQJQGridSortItems, "IWZQJQGridCustomProvider") {}

namespace {

// Add stores the key under this index and GetItemByGrid searches it, so both must use the same
// number.
constexpr std::uint8_t kGridIndex = 0;

/// The children of `AParent` named `AName`, in document order, in one walk
/// of the children (a child by position would walk from the first each time).
template <class F>
void ForEachNamed(const vcl::TXMLNode& AParent, std::string_view AName, F&& AVisit) {
  int n = 0;
  for (vcl::TXMLNode child = AParent.FirstChild(); child; child = child.NextSibling()) {
    if (child.GetNodeName() != AName) continue;
    // The number counts matches only: for the children userdata, row, row, a walk for "row" passes
    // 0 and 1. A visitor that returns false ends the walk.
    if (!AVisit(child, n++)) return;
  }
}

/// Child number `AIndex` among the children named `AName`; null when none.
vcl::TXMLNode NthNamed(const vcl::TXMLNode& AParent, std::string_view AName, int AIndex) {
  vcl::TXMLNode found;
  if (AIndex < 0 || !AParent) return found;
  ForEachNamed(AParent, AName, [&](const vcl::TXMLNode& node, int n) {
    if (n != AIndex) return true;
    found = node;
    return false;
  });
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------
// Grid entries and the row queries
// ---------------------------------------------------------------------------

TIWZQJQGridItem::TIWZQJQGridItem(rtl::TCollection* Collection) : TZQIndexedCollectionItem(Collection) {}

TIWZQJQGridItem::~TIWZQJQGridItem() = default;

void TIWZQJQGridKeptRows::Clear() {
  FEntries.clear();
  FTexts.clear();
  FLastRow = 0;
}

// Text and name are appended back to back in FTexts, and the entry keeps the offset taken before
// the append. On an empty object, Add(UserData, "5", "sum") records At 0, Size 1, NameSize 3 and
// leaves "5sum". Offsets have 32 bits, which bounds the total length of the texts.
void TIWZQJQGridKeptRows::Add(TPart APart, std::string_view AText, std::string_view AName) {
  // Taken before the push, the size is the index the new row is about to get.
  if (APart == TPart::Row) FLastRow = FEntries.size();
  FEntries.push_back({APart, static_cast<std::uint32_t>(FTexts.size()), static_cast<std::uint32_t>(AText.size()),
                      static_cast<std::uint32_t>(AName.size())});
  FTexts += AText;
  FTexts += AName;
}

// Needs a row added before. The id goes to the end of FTexts and the row is pointed there, so
// cells recorded since keep their offsets: after an empty row text and the cells "a" and "b", the
// id "7" gives At 2, Size 1.
void TIWZQJQGridKeptRows::SetRowId(std::string_view AId) {
  TEntry& row = FEntries[FLastRow];
  row.At = static_cast<std::uint32_t>(FTexts.size());
  row.Size = static_cast<std::uint32_t>(AId.size());
  FTexts += AId;
}

void TIWZQJQGridKeptRows::BuildDocument(vcl::TXMLDocument* ADoc) const {
  // Indexed by the value of TPart, so the order must match that enum.
  static constexpr const char* kNames[] = {"userdata", "row", "cell", "page", "total", "records"};
  ADoc->Clear();
  if (FEntries.empty()) return;
  vcl::TXMLNode rows = ADoc->AddChild("rows");
  vcl::TXMLNode row;
  const std::string_view texts(FTexts);
  for (const TEntry& e : FEntries) {
    const std::string_view text = texts.substr(e.At, e.Size);
    // A cell goes under the latest row made, so its row has to be recorded before it.
    vcl::TXMLNode node = (e.Part == TPart::Cell ? row : rows).AddChild(kNames[static_cast<int>(e.Part)]);
    if (e.Part == TPart::Row) {
      node.SetAttribute("id", text);
      row = node;
      continue;
    }
    if (e.Part == TPart::UserData) node.SetAttribute("name", texts.substr(e.At + e.Size, e.NameSize));
    node.SetText(text);
  }
}

vcl::TXMLDocument* TIWZQJQGridItem::GetXMLDoc() {
  if (!FXMLDoc) {
    FXMLDoc = std::make_unique<vcl::TXMLDocument>();
    FXMLDoc->SetVersion("1.0");
  }
  // Done before the document is handed out, so that the caller sees the last reply and not the one
  // before it.
  BuildKeptRows();
  return FXMLDoc.get();
}

// Const because the queries call it, yet it changes the mutable FXMLDoc and FRows, so even reads
// of one entry must not run at the same time. Once built, the texts are cleared; later queries
// return at the first test, and values written by SetCellValues are not overwritten by a second
// build.
void TIWZQJQGridItem::BuildKeptRows() const {
  if (FRows.IsEmpty()) return;
  if (!FXMLDoc) {
    FXMLDoc = std::make_unique<vcl::TXMLDocument>();
    FXMLDoc->SetVersion("1.0");
  }
  FRows.BuildDocument(FXMLDoc.get());
  FRows.Clear();
}

// Swaps without copying, so the caller receives whatever the entry held. The document is left
// alone until the next read, when BuildDocument empties and refills it.
void TIWZQJQGridItem::KeepRows(TIWZQJQGridKeptRows& ARows) { std::swap(FRows, ARows); }

// After this the entry answers as one without rows until KeepRows brings the new ones. The
// document is emptied but not freed, so a pointer obtained from GetXMLDoc stays valid.
void TIWZQJQGridItem::TakeRows(TIWZQJQGridKeptRows& ARows) {
  std::swap(FRows, ARows);
  ARows.Clear();
  FRows.Clear();
  if (FXMLDoc) FXMLDoc->Clear();
}

// The row queries all reach the document through here, which ensures that kept texts are built
// first.
vcl::TXMLNode TIWZQJQGridItem::GetRowsNode() const {
  BuildKeptRows();
  if (!FXMLDoc) return {};
  return FXMLDoc->ChildNodes().FindNode("rows");
}

// Walks from the first child on each call; code that needs all rows uses ForEachNamed once
// instead.
vcl::TXMLNode TIWZQJQGridItem::GetRowNode(int ARowIndex) const { return NthNamed(GetRowsNode(), "row", ARowIndex); }

int TIWZQJQGridItem::GetRowCount() const {
  vcl::TXMLNode rows = GetRowsNode();
  int count = 0;
  // The comma expression counts the row, then yields true to keep the walk going.
  if (rows) ForEachNamed(rows, "row", [&](const vcl::TXMLNode&, int) { return ++count, true; });
  return count;
}

std::string TIWZQJQGridItem::GetRowId(int ARowIndex) const {
  vcl::TXMLNode row = GetRowNode(ARowIndex);
  return row ? row.GetAttribute("id") : std::string();
}

void TIWZQJQGridItem::GetRowIds(rtl::TStrings* AList) const {
  // EndUpdate must follow on both paths, or an exception would leave the list in its updating
  // state. The list is emptied even when the entry has no rows.
  AList->BeginUpdate();
  try {
    AList->Clear();
    if (vcl::TXMLNode rows = GetRowsNode()) {
      ForEachNamed(rows, "row", [&](const vcl::TXMLNode& row, int) { return AList->Add(row.GetAttribute("id")), true; });
    }
  } catch (...) {
    AList->EndUpdate();
    throw;
  }
  AList->EndUpdate();
}

rtl::Variant TIWZQJQGridItem::GetCellOfRow(const vcl::TXMLNode& ARow, int ACol) {
  // ARow may be null, because NthNamed tests its parent; GetCellValues relies on this for a row
  // that does not exist.
  vcl::TXMLNode cell = NthNamed(ARow, "cell", ACol);
  return cell ? cell.GetNodeValue() : rtl::Variant::Null();
}

void TIWZQJQGridItem::SetCellOfRow(const vcl::TXMLNode& ARow, int ACol, const rtl::Variant& AValue) {
  if (vcl::TXMLNode cell = NthNamed(ARow, "cell", ACol)) cell.SetNodeValue(AValue);
}

rtl::Variant TIWZQJQGridItem::GetCellValues(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0) return rtl::Variant::Null();
  return GetCellOfRow(GetRowNode(ARow), ACol);
}

// The column comes first: (2, 0) is the third cell of the first row. The change is lost when the
// next reply replaces the rows.
void TIWZQJQGridItem::SetCellValues(int ACol, int ARow, const rtl::Variant& AValue) {
  if (ACol < 0 || ARow < 0) return;
  SetCellOfRow(GetRowNode(ARow), ACol, AValue);
}

TIWZQJQVarArray TIWZQJQGridItem::GetColValues(int ACol) const {
  TIWZQJQVarArray values;
  vcl::TXMLNode rows = GetRowsNode();
  if (ACol < 0 || !rows) return values;
  // A missing cell still adds a Null, so position n in the result is row n.
  ForEachNamed(rows, "row", [&](const vcl::TXMLNode& row, int) { return values.push_back(GetCellOfRow(row, ACol)), true; });
  return values;
}

int TIWZQJQGridItem::GetRowIndexForRowId(const std::string& ARowId) const {
  if (rtl::Trim(ARowId).empty()) return -1;
  vcl::TXMLNode rows = GetRowsNode();
  int found = -1;
  if (rows) {
    ForEachNamed(rows, "row", [&](const vcl::TXMLNode& row, int n) {
      // A row without an id cannot match but is still counted, so the result is an index that
      // GetRowId and GetCellValues accept.
      if (!row.HasAttribute("id") || row.GetAttribute("id") != ARowId) return true;
      found = n;
      return false;
    });
  }
  return found;
}

TIWZQJQGridList::TIWZQJQGridList() : TZQIndexedCollection(TIWZQJQGridItem::StaticClass(), 1) {}

TIWZQJQGridList::~TIWZQJQGridList() = default;

std::string TIWZQJQGridList::KeyOf(const rtl::TObject* AGrid, bool AIsSubGrid) {
  return rtl::Format("%p.%s", {static_cast<const void*>(AGrid), rtl::BoolToStr(AIsSubGrid)});
}

TIWZQJQGridItem* TIWZQJQGridList::Add(rtl::TObject* AGrid, bool AIsSubGrid) {
  // The entry joins the collection without a key; GetItemByGrid finds it only after SetKey
  // succeeds.
  auto* item = static_cast<TIWZQJQGridItem*>(rtl::TCollection::Add());
  item->FGrid = AGrid;
  item->FIsSubGrid = AIsSubGrid;
  try {
    SetKey(item, kGridIndex, rtl::Variant(KeyOf(AGrid, AIsSubGrid)));
  } catch (...) {
    // A refused key leaves no entry behind that nobody could find.
    item->Free();
    throw;
  }
  return item;
}

TIWZQJQGridItem* TIWZQJQGridList::GetItemByGrid(rtl::TObject* AGrid, bool AIsSubGrid) {
  return static_cast<TIWZQJQGridItem*>(GetOrderedItem(kGridIndex, rtl::Variant(KeyOf(AGrid, AIsSubGrid))));
}

void TIWZQJQGridList::Remove(rtl::TObject* AGrid, bool AIsSubGrid) {
  // Freeing a collection item also takes it out of the collection. Its document goes with it, so
  // pointers to either must not be kept.
  if (TIWZQJQGridItem* item = GetItemByGrid(AGrid, AIsSubGrid)) item->Free();
}

// ---------------------------------------------------------------------------
// Sort items
// ---------------------------------------------------------------------------

const char* ZQSortOrderText(TIWZQJQGridSortOrder AOrder) { return AOrder == gsoDesc ? "desc" : "asc"; }

void TIWZQJQGridSortItem::Assign(rtl::TPersistent* Source) {
  // Only name and order are copied; other kinds of source are left to the base class.
  if (auto* src = dynamic_cast<TIWZQJQGridSortItem*>(Source)) {
    FName = src->FName;
    FOrder = src->FOrder;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQGridSortItems::GetAsString() const {
  std::string text;
  for (int i = 0; i < GetCount(); ++i) {
    if (i > 0) text += ", ";
    text += GetItem(i)->GetName();
    // SetAsString splits at commas and then at the last blank, so a name with blanks can be read
    // back, but one with a comma cannot.
    text += ' ';
    text += ZQSortOrderText(GetItem(i)->GetOrder());
  }
  return text;
}

void TIWZQJQGridSortItems::SetAsString(const std::string& AText) {
  BeginUpdate();
  try {
    Clear();
    std::string rest = rtl::Trim(AText);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string part = rest.substr(0, comma);
      // A comma at the very end leaves an empty rest, which ends the loop.
      rest = comma == std::string::npos ? std::string() : rtl::Trim(std::string_view(rest).substr(comma + 1));
      // The last blank separates the order: "first name asc" gives the name "first name" and the
      // order "asc".
      const std::size_t blank = part.rfind(' ');
      if (blank == std::string::npos) continue;
      const std::string name = rtl::Trim(std::string_view(part).substr(0, blank));
      if (name.empty()) continue;
      TIWZQJQGridSortItem* item = Add();
      item->SetName(name);
      item->SetOrder(rtl::LowerCase(std::string_view(part).substr(blank + 1)) == "asc" ? gsoAsc : gsoDesc);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TIWZQJQGridSortItems::GetOrderByClause() const {
  std::string clause;
  for (int i = 0; i < GetCount(); ++i) {
    if (i > 0) clause += ',';
    // Quoting doubles a quote inside the name, so a"b becomes "a""b" and stays one identifier.
    clause += rtl::AnsiQuotedStr(GetItem(i)->GetName(), '"');
    // Ascending is SQL's default and needs no word.
    if (GetItem(i)->GetOrder() == gsoDesc) clause += " DESC";
  }
  return clause;
}

}  // namespace zq
