// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQNavigator.h"
#include "components/grid/IWZQJQPivot.h"
#include "components/grid/IWZQJQSQLBuilder.h"
#include "components/grid/IWZQJQSpreadSheet.h"

namespace zqdcl {

// Besides the palette components the list carries TIWZQJQGridCol and
// TIWZQJQGridColEditOptionsCustomElem, the owners of the Formatter and ElemType property rows.
// Dropping either would still compile: RegisterPropertyEditors would pass over its row, and only
// PendingClasses would name the lost owner.
std::vector<TZQClassEntry> DesktopClassesGrid() {
  return {
      ZQ_DCL_CLASS(TIWZQJQGrid),
      ZQ_DCL_CLASS(TIWZQJQGridCellsProvider),
      ZQ_DCL_CLASS(TIWZQJQGridCol),
      ZQ_DCL_CLASS(TIWZQJQGridColEditOptionsCustomElem),
      ZQ_DCL_CLASS(TIWZQJQGridCollectionProvider),
      ZQ_DCL_CLASS(TIWZQJQGridDataSetProvider),
      ZQ_DCL_CLASS(TIWZQJQGridEventProvider),
      ZQ_DCL_CLASS(TIWZQJQNavigator),
      ZQ_DCL_CLASS(TIWZQJQPivot),
      ZQ_DCL_CLASS(TIWZQJQSQLBuilder),
      ZQ_DCL_CLASS(TIWZQJQSpreadSheet),
  };
}

}  // namespace zqdcl
