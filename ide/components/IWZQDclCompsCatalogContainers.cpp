// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQCarousel.h"
#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQDialogEx.h"
#include "components/containers/IWZQJQFileDownload.h"
#include "components/containers/IWZQJQGroupBox.h"
#include "components/containers/IWZQJQLayout.h"
#include "components/containers/IWZQJQPlot.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/containers/IWZQJQResponsiveList.h"
#include "components/containers/IWZQJQSchedulerFrame.h"
#include "components/containers/IWZQJQSlidePanel.h"
#include "components/containers/IWZQJQStickyPanel.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJQWizard.h"
#include "components/containers/IWZQJsPlumb.h"
#include "components/containers/IWZQPanelList.h"

namespace zqdcl {

// Lists child classes as well as the containers that hold them. TIWZQJQTab, TIWZQJQAccordionTab,
// TIWZQJQLayoutPanelRegion, TIWZQJQCarouselPanel, TIWZQJQWizardStep and TIWZQJQResponsiveListItem
// are on no palette, but the component editor table looks them up by name, and without an entry
// here they would lose their editor with no error raised.
std::vector<TZQClassEntry> DesktopClassesContainers() {
  // TIWZQJsPlumbAnchor, TIWZQJsPlumbConnector, TIWZQJsPlumbEndpointProp and TIWZQJsPlumbOverlay
  // are here as owners of property rows. RegisterPropertyEditors skips a row whose owner is not in
  // the catalog, so removing one of them would quietly take away the editor of its type property.
  return {
      ZQ_DCL_CLASS(TIWZQGroupBox),
      ZQ_DCL_CLASS(TIWZQGroupBoxHeader),
      ZQ_DCL_CLASS(TIWZQJQAccordion),
      ZQ_DCL_CLASS(TIWZQJQAccordionTab),
      ZQ_DCL_CLASS(TIWZQJQCarousel),
      ZQ_DCL_CLASS(TIWZQJQCarouselPanel),
      ZQ_DCL_CLASS(TIWZQJQDialog),
      ZQ_DCL_CLASS(TIWZQJQDialogEx),
      ZQ_DCL_CLASS(TIWZQJQFileDownload),
      ZQ_DCL_CLASS(TIWZQJQLayout),
      ZQ_DCL_CLASS(TIWZQJQLayoutPanelRegion),
      ZQ_DCL_CLASS(TIWZQJQPlot),
      ZQ_DCL_CLASS(TIWZQJQRegion),
      ZQ_DCL_CLASS(TIWZQJQResponsiveList),
      ZQ_DCL_CLASS(TIWZQJQResponsiveListItem),
      ZQ_DCL_CLASS(TIWZQJQSchedulerFrame),
      ZQ_DCL_CLASS(TIWZQJQSlidePanel),
      ZQ_DCL_CLASS(TIWZQJQStickyPanel),
      ZQ_DCL_CLASS(TIWZQJQTab),
      ZQ_DCL_CLASS(TIWZQJQTabs),
      ZQ_DCL_CLASS(TIWZQJQWizard),
      ZQ_DCL_CLASS(TIWZQJQWizardStep),
      ZQ_DCL_CLASS(TIWZQJsPlumb),
      ZQ_DCL_CLASS(TIWZQJsPlumbAnchor),
      ZQ_DCL_CLASS(TIWZQJsPlumbConnector),
      ZQ_DCL_CLASS(TIWZQJsPlumbEndpointProp),
      ZQ_DCL_CLASS(TIWZQJsPlumbOverlay),
      ZQ_DCL_CLASS(TIWZQJsPlumbPanelItem),
      ZQ_DCL_CLASS(TIWZQPanelList),
  };
}

}  // namespace zqdcl
