#include "mobile/pages/IWZQJQMAjaxPage.h"

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMAjaxPageFrame, "IWZQJQMAjaxPage") {}

TIWZQJQMAjaxPageFrame::TIWZQJQMAjaxPageFrame(rtl::TComponent* AOwner, iw::TIWAppForm* AParent)
    : TIWZQJQFrame(AOwner), FPendingParent(AParent) {
  SetBounds(0, 0, 260, 233);
}

void TIWZQJQMAjaxPageFrame::AfterConstruction() {
  inherited::AfterConstruction();
  if (!FPendingParent) return;
  iw::TIWAppForm* form = FPendingParent;
  FPendingParent = nullptr;
  SetParent(form);
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session || !session->GetCallBackProcessing()) return;
  // The browser has the page already: the new page joins it now, straight
  // into the answer (the region's own queue would go out after a page change
  // queued next).
  if (auto* region = dynamic_cast<iw::TIWContainer*>(GetControlCount() > 0 ? GetControls(0) : nullptr))
    ZQAddJavaScriptToAjaxResponse(
        GetRenderRegionAsyncToHTMLName(region, false, "", false, false, rramDefaultMethod, "", "SubmitForm"), false,
        true);
}

}  // namespace zq
