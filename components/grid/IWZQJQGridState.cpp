// The grid's state as the browser reports it through hidden inputs (hidden
// columns, column order and widths, rows per page, selection, size, state)
// and the same texts read back from the layout cookies.
#include <algorithm>
#include <optional>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/ZQPostedList.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

// The grid's inputs in the order the page lists them.
struct TStateInput {
  const char* Suffix;
  std::optional<TIWZQJQGridPersistItem> Item;
};
const TStateInput kInputs[] = {
    {"_HIDDENCOLS", gpiHiddenCols}, {"_COLPOS", gpiColPositions}, {"_COLWIDTHS", gpiColWidths},
    {"_ROWNUM", gpiRowNum},         {"_SELROW", std::nullopt},    {"_SELROWS", std::nullopt},
    {"_GRIDSIZE", gpiGridSize},     {"_GRIDSTATE", std::nullopt},
};

std::optional<int> Integer(const std::string& AText) {
  int v = 0;
  if (!rtl::TryStrToInt(rtl::Trim(AText), v)) return std::nullopt;
  return v;
}

}  // namespace

void TIWZQJQCustomGrid::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  TIWZQJQGridOptions* opts = GetJQGridOptions();
  if (AEventPath == "JQGridOptions.OnBeforeSaveCell" && opts->GetInlineEditing() &&
      opts->GetOnBeforeSaveCell()->GetOnEvent().Assigned())
    opts->BeforeSaveCell(this);
  TIWZQJQContainer::CallEvent(AEventPath, AParams, AIsAjax);
}

void TIWZQJQCustomGrid::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  const std::string n = GetHTMLName();
  for (const TStateInput& i : kInputs) AList->Add(n + i.Suffix);
}

void TIWZQJQCustomGrid::SetValueByName(const std::string& AName, const std::string& AValue) {
  const std::string n = GetHTMLName();
  for (const TStateInput& i : kInputs) {
    if (!rtl::SameText(AName, n + i.Suffix)) continue;
    // The size is the grid's only while its resizable reports it.
    if (i.Item == gpiGridSize && !(ResizeActive() && FPersist && FPersist->GetEnabled())) break;
    TIWZQJQGridOptions* options = GetJQGridOptions();
    // The browser shows this state already: nothing goes back to it.
    ApplyPostedValue([&] {
      if (i.Item) {
        ApplyLayoutItem(*i.Item, AValue, true);
      } else if (std::string(i.Suffix) == "_SELROW") {
        options->SetSelRow(AValue);
      } else if (std::string(i.Suffix) == "_SELROWS") {
        if (!options->GetMultiSelect()) return;
        TZQStringArray& rows = options->GetSelRows();
        rows.clear();
        if (ISuperObject a = SO(AValue); a && a->GetDataType() == stArray)
          for (int k = 0; k < a->AsArray()->Length(); ++k) rows.push_back(a->AsArray()->GetO(k)->AsString());
      } else {
        options->SetGridState(AValue == "hidden" ? gsHidden : gsVisible);
      }
    });
    return;
  }
  TIWZQJQContainer::SetValueByName(AName, AValue);
}

bool TIWZQJQCustomGrid::ApplyLayoutItem(TIWZQJQGridPersistItem AItem, const std::string& AText, bool ASave) {
  TIWZQJQGridOptions* options = GetJQGridOptions();
  TIWZQJQGridColModel* cols = options->GetColModel();
  const int count = cols->GetCount();
  bool taken = false;
  switch (AItem) {
    case gpiHiddenCols: {
      ISuperObject a = AText.empty() ? ISuperObject() : SO(AText);
      if (!a || a->GetDataType() != stArray) break;
      std::vector<std::string> hidden;
      for (int k = 0; k < a->AsArray()->Length(); ++k)
        if (ISuperObject e = a->AsArray()->GetO(k); e && e->GetDataType() == stString) hidden.push_back(e->AsString());
      for (int c = 0; c < count; ++c) {
        TIWZQJQGridCol* col = cols->GetItem(c);
        col->SetHidden(std::find(hidden.begin(), hidden.end(), col->GetName()) != hidden.end());
      }
      taken = true;
      break;
    }
    case gpiColPositions: {
      // jqGrid's remapColumns: place by place the first index of the column
      // shown there, the plugin's own columns first. Only a whole order of
      // the columns is taken.
      ISuperObject a = AText.empty() ? ISuperObject() : SO(AText);
      if (!a || a->GetDataType() != stArray) break;
      const int system = options->GetSystemColCount();
      std::vector<int> order;
      bool valid = true;
      for (int k = 0; k < a->AsArray()->Length() && valid; ++k) {
        ISuperObject e = a->AsArray()->GetO(k);
        if (!e || e->GetDataType() != stInt) {
          valid = false;
          break;
        }
        const long long v = e->AsInteger();
        if (v < system) continue;
        order.push_back(static_cast<int>(v - system));
      }
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (int k = 0; valid && k < static_cast<int>(sorted.size()); ++k) valid = sorted[k] == k;
      if (!valid || static_cast<int>(order.size()) != count) break;
      for (int place = 0; place < count; ++place) cols->GetItem(order[place])->SetPosition(place);
      taken = true;
      break;
    }
    case gpiColWidths: {
      ISuperObject o = AText.empty() ? ISuperObject() : SO(AText);
      if (!o || o->GetDataType() != stObject) break;
      const int system = options->GetSystemColCount();
      for (const auto& entry : *o->AsObject()) {
        std::string key = entry.Name;
        if (!key.empty() && key[0] == 'w') key.erase(0, 1);
        std::optional<int> index = Integer(key);
        if (!index || !entry.Ptr) continue;
        const int c = *index - system;
        if (c < 0 || c >= count) continue;
        if (entry.Ptr->GetDataType() != stInt && entry.Ptr->GetDataType() != stDouble) continue;
        cols->GetItem(c)->SetWidth(static_cast<int>(entry.Ptr->AsInteger()));
      }
      taken = true;
      break;
    }
    case gpiRowNum: {
      std::optional<int> rows = Integer(AText);
      if (!rows) break;
      int value = *rows <= 0 ? 20 : *rows;
      // A visitor's number makes one cell control per row: it is taken when
      // the options offer it or it is not above the largest of 1000, the
      // largest offered number and the developer's own.
      int bound = std::max(1000, options->GetRowNum());
      bool listed = false;
      TIWZQJSonSimpleArray* list = options->GetRowList();
      for (int k = 0; list && k < list->GetCount(); ++k)
        if (std::optional<int> v = Integer(list->Get(k))) {
          bound = std::max(bound, *v);
          listed = listed || *v == value;
        }
      if (!listed && value > bound) break;
      options->SetRowNum(value);
      taken = true;
      break;
    }
    case gpiGridSize: {
      if (AText.empty()) break;
      int width = -1, height = -1;
      rtl::TStringList pairs;
      pairs.SetStrictDelimiter(true);
      pairs.SetDelimiter(';');
      try {
        pairs.AddStrings(ZQSplitPostedList(AText, pairs));
      } catch (const EIWZQJQuery&) {
        break;  // past the bounds: the size stays (a saved layout is read while the page renders)
      }
      for (int k = 0; k < pairs.GetCount(); ++k) {
        const std::string name = rtl::Trim(pairs.GetNames(k));
        std::optional<int> v = Integer(pairs.GetValueFromIndex(k));
        if (name == "width") width = v.value_or(-1);
        if (name == "height") height = v.value_or(-1);
      }
      SetAlign(vcl::alNone);
      if (width >= 0) SetWidth(width);
      if (height >= 0) SetHeight(height);
      taken = true;
      break;
    }
  }
  if (taken && ASave && FPersist && FPersist->Keeps(AItem) && FPersist->GetSaveCondition() == gpsInServer)
    FPersist->Save(ZQGridPersistItemName(AItem), AText);
  return taken;
}

void TIWZQJQCustomGrid::ApplySavedLayout() {
  if (!FPersist || !FPersist->GetEnabled()) return;
  // The layout the browser keeps itself is newer than the server's after a
  // change the server has not heard of yet (a column hidden, then a reload):
  // every full render reads it again. The server's own cookies say what it
  // holds already.
  if (FPersist->GetLoaded() && FPersist->GetSaveCondition() != gpsInBrowser) return;
  for (TIWZQJQGridPersistItem item : {gpiHiddenCols, gpiColPositions, gpiColWidths, gpiRowNum, gpiGridSize}) {
    if (!FPersist->Keeps(item)) continue;
    if (item == gpiGridSize && !ResizeActive()) continue;
    const std::string saved = FPersist->Load(ZQGridPersistItemName(item));
    if (!saved.empty()) ApplyLayoutItem(item, saved, false);
  }
  FPersist->SetLoaded(true);
}

// ===========================================================================
// The rows the grid shows, for code
// ===========================================================================

int TIWZQJQCustomGrid::GetRowCount() { return FProvider ? FProvider->GetRowCount(this, false) : 0; }

std::string TIWZQJQCustomGrid::GetRowId(int ARowIndex) {
  return FProvider ? FProvider->GetRowId(this, false, ARowIndex) : std::string();
}

void TIWZQJQCustomGrid::GetRowIds(rtl::TStrings* AList) {
  if (FProvider)
    FProvider->GetRowIds(this, false, AList);
  else if (AList)
    AList->Clear();
}

rtl::Variant TIWZQJQCustomGrid::GetCellValues(int ACol, int ARow) {
  return FProvider ? FProvider->GetCellValues(this, false, ACol, ARow) : rtl::Variant::Null();
}

TIWZQJQVarArray TIWZQJQCustomGrid::GetColValues(int ACol) {
  return FProvider ? FProvider->GetColValues(this, false, ACol) : TIWZQJQVarArray();
}

int TIWZQJQCustomGrid::GetRowIndexForRowId(const std::string& ARowId) {
  return FProvider ? FProvider->GetRowIndexForRowId(this, false, ARowId) : 0;
}

void TIWZQJQCustomGrid::LocateRowId(const std::string& ARowId) {
  if (!FProvider) throw EIWZQJQuery("Grid Provider not assigned!");
  FProvider->LocateRowId(this, ARowId);
}

void TIWZQJQCustomGrid::LocateSelectedRowId() { LocateRowId(GetJQGridOptions()->GetSelRow()); }

void TIWZQJQCustomGrid::SortBy(TIWZQJQGridSortItems* ASortItems) {
  if (auto* sortable = dynamic_cast<IIWZQJQGridSortableProvider*>(FProvider)) {
    sortable->SortBy(this, ASortItems);
    return;
  }
  throw EIWZQJQuery("GridProvider must be Cells or Collection provider!");
}

}  // namespace zq
