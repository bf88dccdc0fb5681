// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/rich/IWZQJQBarCode.h"
#include "components/rich/IWZQJQCrop.h"
#include "components/rich/IWZQJQDropDownTree.h"
#include "components/rich/IWZQJQDynaTree.h"
#include "components/rich/IWZQJQFancyBox.h"
#include "components/rich/IWZQJQGantt.h"
#include "components/rich/IWZQJQGauge.h"
#include "components/rich/IWZQJQGaugeEx.h"
#include "components/rich/IWZQJQHTML2Canvas.h"
#include "components/rich/IWZQJQHTMLEditor.h"
#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQMarkItUp.h"
#include "components/rich/IWZQJQPDFViewer.h"
#include "components/rich/IWZQJQPlayer.h"
#include "components/rich/IWZQJQQRCode.h"
#include "components/rich/IWZQJQScheduler.h"
#include "components/rich/IWZQJQSchedulerFrame.h"
#include "components/rich/IWZQJQSimplePieChart.h"
#include "components/rich/IWZQJQSlimBox.h"
#include "components/rich/IWZQJQTreeView.h"
#include "components/rich/IWZQJQWPaint.h"
#include "components/rich/IWZQJQWebCam.h"
#include "components/rich/IWZQJSCodeMirror.h"

namespace zqdcl {

// Four entries are not palette components. TIWZQJQCustomBarCode, TIWZQJQSchedulerEvent and
// TIWZQJQSchedulerOptions own property rows, and TIWZQJQSchedulerCustomFrame is registered as a
// custom module. All are fetched by name, so a missing entry would show up only as a skipped
// registration and a name in PendingClasses.
std::vector<TZQClassEntry> DesktopClassesRich() {
  // The two scheduler module classes are split between groups: TIWZQJQSchedulerCustomFrame is here
  // and TIWZQJQSchedulerFrame is in the containers part. A change to how the modules are
  // registered therefore touches both lists.
  return {
      ZQ_DCL_CLASS(TIWZQJQBarCode),
      ZQ_DCL_CLASS(TIWZQJQCrop),
      ZQ_DCL_CLASS(TIWZQJQCustomBarCode),
      ZQ_DCL_CLASS(TIWZQJQDropDownTree),
      ZQ_DCL_CLASS(TIWZQJQDynaTree),
      ZQ_DCL_CLASS(TIWZQJQFancyBox),
      ZQ_DCL_CLASS(TIWZQJQGantt),
      ZQ_DCL_CLASS(TIWZQJQGauge),
      ZQ_DCL_CLASS(TIWZQJQGaugeEx),
      ZQ_DCL_CLASS(TIWZQJQHTML2Canvas),
      ZQ_DCL_CLASS(TIWZQJQHTMLEditor),
      ZQ_DCL_CLASS(TIWZQJQImage),
      ZQ_DCL_CLASS(TIWZQJQMarkItUp),
      ZQ_DCL_CLASS(TIWZQJQPDFViewer),
      ZQ_DCL_CLASS(TIWZQJQPlayer),
      ZQ_DCL_CLASS(TIWZQJQQRCode),
      ZQ_DCL_CLASS(TIWZQJQScheduler),
      ZQ_DCL_CLASS(TIWZQJQSchedulerCustomFrame),
      ZQ_DCL_CLASS(TIWZQJQSchedulerEvent),
      ZQ_DCL_CLASS(TIWZQJQSchedulerOptions),
      ZQ_DCL_CLASS(TIWZQJQSimplePieChart),
      ZQ_DCL_CLASS(TIWZQJQSlimBox),
      ZQ_DCL_CLASS(TIWZQJQTreeView),
      ZQ_DCL_CLASS(TIWZQJQWPaint),
      ZQ_DCL_CLASS(TIWZQJQWebCam),
      ZQ_DCL_CLASS(TIWZQJSCodeMirror),
  };
}

}  // namespace zqdcl
