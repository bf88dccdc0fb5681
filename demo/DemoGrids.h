// Grids of the showcase's pages: a column with its caption and width.
#pragma once

#include "components/grid/IWZQJQGrid.h"

namespace zq::demo {

/// A new last column of `AGrid` named `AName` (the field it shows).
inline TIWZQJQGridCol* AddDemoGridColumn(TIWZQJQGrid* AGrid, const char* AName, const char* ACaption, int AWidth) {
  TIWZQJQGridCol* col = AGrid->GetJQGridColumns()->Add();
  col->SetName(AName);
  col->SetCaption(ACaption);
  col->SetWidth(AWidth);
  return col;
}

/// For a grid whose page does not sort its rows: no column offers sorting,
/// so a click on a header shows no order the rows do not have.
inline void DemoGridWithoutSorting(TIWZQJQGrid* AGrid) {
  TIWZQJQGridColModel* columns = AGrid->GetJQGridColumns();
  for (int i = 0; i < columns->GetCount(); ++i) columns->GetItem(i)->SetSortable(false);
}

}  // namespace zq::demo
