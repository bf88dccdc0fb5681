// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/basic/IWZQJQAjaxBrowserHistory.h"
#include "components/basic/IWZQJQBrowserScrollBars.h"
#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQButtons.h"
#include "components/basic/IWZQJQEventBinder.h"
#include "components/basic/IWZQJQExtension.h"
#include "components/basic/IWZQJQHTMLSnippet.h"
#include "components/basic/IWZQJQLabel.h"
#include "components/basic/IWZQJQLockIndicator.h"
#include "components/basic/IWZQJQMenu.h"
#include "components/basic/IWZQJQPrint.h"
#include "components/basic/IWZQJQProgressBar.h"
#include "components/basic/IWZQJQThemeSwitcher.h"
#include "components/basic/IWZQJQToggleButton.h"
#include "components/basic/IWZQJQToolBar.h"
#include "components/basic/IWZQJQVertMenu.h"

namespace zqdcl {

// Each row's name is the spelling of the macro argument, so the string and the class cannot drift
// apart: ZQ_DCL_CLASS(TIWZQJQButton) gives "TIWZQJQButton" beside
// zq::TIWZQJQButton::StaticClass(). The name is a view of a string literal and stays valid however
// often the vector is copied.
std::vector<TZQClassEntry> DesktopClassesBasic() {
  // The toggle button's header is read in this unit, so the tabs' header must stay in the
  // containers part; their enumerators would collide here.
  return {
      ZQ_DCL_CLASS(TIWZQHTMLSnippet),
      ZQ_DCL_CLASS(TIWZQJQAjaxBrowserHistory),
      ZQ_DCL_CLASS(TIWZQJQBrowserScrollBars),
      ZQ_DCL_CLASS(TIWZQJQButton),
      ZQ_DCL_CLASS(TIWZQJQButtonSet),
      ZQ_DCL_CLASS(TIWZQJQEventBinder),
      ZQ_DCL_CLASS(TIWZQJQExtension),
      ZQ_DCL_CLASS(TIWZQJQLabel),
      ZQ_DCL_CLASS(TIWZQJQLabelEx),
      ZQ_DCL_CLASS(TIWZQJQLabelMarquee),
      ZQ_DCL_CLASS(TIWZQJQLockIndicator),
      ZQ_DCL_CLASS(TIWZQJQMenu),
      ZQ_DCL_CLASS(TIWZQJQPrint),
      ZQ_DCL_CLASS(TIWZQJQProgressBar),
      ZQ_DCL_CLASS(TIWZQJQThemeSwitcher),
      ZQ_DCL_CLASS(TIWZQJQToggleButton),
      ZQ_DCL_CLASS(TIWZQJQToolBar),
      ZQ_DCL_CLASS(TIWZQJQVertMenu),
  };
}

}  // namespace zqdcl
