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

}  // namespace zq::demo
