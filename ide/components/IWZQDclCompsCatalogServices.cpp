// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/services/IWZQJQFacebookWall.h"
#include "components/services/IWZQJQFancyCaptcha.h"
#include "components/services/IWZQJQGATracker.h"
#include "components/services/IWZQJQGMap.h"
#include "components/services/IWZQJQGoogleReCaptcha.h"
#include "components/services/IWZQJQMapQuery.h"
#include "components/services/IWZQJQMapQueryWidgets.h"
#include "components/services/IWZQJQMiniCart.h"
#include "components/services/IWZQJQNotification.h"
#include "components/services/IWZQJQPayPalCart.h"
#include "components/services/IWZQJQReCaptcha.h"
#include "components/services/IWZQJQShowMessage.h"
#include "components/services/IWZQJQSocialButtons.h"
#include "components/services/IWZQJQSweetAlert.h"
#include "components/services/IWZQJQTooltip.h"
#include "components/services/IWZQJQTwitter.h"
#include "components/services/IWZQJQWeather.h"

namespace zqdcl {

// Five entries serve as owners of property rows and are on no palette:
// TIWZQJQCustomMapQueryWidgets, TIWZQJQCustomNotification, TIWZQJQCustomWeather,
// TIWZQJQMapQueryLayer and TIWZQJQSocialButtonsOptionsShareButton. The palette offers
// TIWZQJQNotification, for instance, while the row for JQNotificationType names the custom class,
// so each of the two needs its own entry.
std::vector<TZQClassEntry> DesktopClassesServices() {
  // TIWZQJQGMap is listed here and TIWZQJQGMap3 in a part of its own; AllDesktopClasses joins
  // both, so a lookup by name does not depend on which part holds a class.
  return {
      ZQ_DCL_CLASS(TIWZQJQCustomMapQueryWidgets),
      ZQ_DCL_CLASS(TIWZQJQCustomNotification),
      ZQ_DCL_CLASS(TIWZQJQCustomWeather),
      ZQ_DCL_CLASS(TIWZQJQFacebookWall),
      ZQ_DCL_CLASS(TIWZQJQFancyCaptcha),
      ZQ_DCL_CLASS(TIWZQJQGATracker),
      ZQ_DCL_CLASS(TIWZQJQGMap),
      ZQ_DCL_CLASS(TIWZQJQGoogleReCaptcha),
      ZQ_DCL_CLASS(TIWZQJQMapQuery),
      ZQ_DCL_CLASS(TIWZQJQMapQueryLayer),
      ZQ_DCL_CLASS(TIWZQJQMapQueryWidgets),
      ZQ_DCL_CLASS(TIWZQJQMiniCart),
      ZQ_DCL_CLASS(TIWZQJQNotification),
      ZQ_DCL_CLASS(TIWZQJQPayPalCart),
      ZQ_DCL_CLASS(TIWZQJQReCaptcha),
      ZQ_DCL_CLASS(TIWZQJQShowMessage),
      ZQ_DCL_CLASS(TIWZQJQSocialButtons),
      ZQ_DCL_CLASS(TIWZQJQSocialButtonsOptionsShareButton),
      ZQ_DCL_CLASS(TIWZQJQSweetAlert),
      ZQ_DCL_CLASS(TIWZQJQTooltip),
      ZQ_DCL_CLASS(TIWZQJQTwitter),
      ZQ_DCL_CLASS(TIWZQJQWeather),
  };
}

}  // namespace zqdcl
