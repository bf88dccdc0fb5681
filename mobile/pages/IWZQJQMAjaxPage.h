// The frame of an AJAX page: a jQuery Mobile page an application adds to the
// running form while it serves a callback and then changes to. Its first
// control is the page region "IWFrameRegion".
#pragma once

#include "core/framework/controls/IWZQFrame.h"

namespace zq {

class TIWZQJQMAjaxPageFrame : public TIWZQJQFrame {
  RTL_DECLARE_CLASS(TIWZQJQMAjaxPageFrame, TIWZQJQFrame)

 public:
  explicit TIWZQJQMAjaxPageFrame(rtl::TComponent* AOwner) : TIWZQJQMAjaxPageFrame(AOwner, nullptr) {}
  /// With a form the frame is put on it once its controls exist; in a
  /// callback its page is rendered into the page's submit form (where jQuery
  /// Mobile looks for pages) ahead of any page change queued after.
  TIWZQJQMAjaxPageFrame(rtl::TComponent* AOwner, iw::TIWAppForm* AParent);
  void AfterConstruction() override;

 private:
  iw::TIWAppForm* FPendingParent;
};

}  // namespace zq
