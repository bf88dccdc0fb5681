// The base of the frames developers design and place on web forms: a frame
// whose first control is its region ("IWFrameRegion"), with creation and
// destruction events, registration with the web container it is put into,
// and access to the form and session it lives in.
#pragma once

#include <string>

#include "platform/rtl/System.h"
#include "platform/web/IWForm.h"

namespace rtl {
class TStrings;
}

namespace zq {

/// The frame base.
class TIWZQJQFrame : public iw::TIWFrame {
  RTL_DECLARE_CLASS(TIWZQJQFrame, iw::TIWFrame)

 public:
  explicit TIWZQJQFrame(rtl::TComponent* AOwner);
  /// Fires OnCreate once the frame and its content exist.
  void AfterConstruction() override;
  /// Fires OnDestroy before anything is taken down.
  void BeforeDestruction() override;
  /// Moves the frame: it leaves the web container of its old parent chain
  /// and joins the one of the new chain, so the container always lists it.
  void SetParent(vcl::TWinControl* AParent) override;

  virtual void DoCreate();
  virtual void DoDestroy();
  /// A hook for descendants; the base does nothing.
  virtual void ProcessCommand(int /*ACommand*/, rtl::TStrings* /*AParams*/) {}

  /// Shows a message to the frame's session user; nothing without a session,
  /// and a failure to show it is ignored.
  void ShowMessage(const std::string& AMsg);

  /// The first application form up the parent chain (the frame included).
  iw::TIWAppForm* GetParentForm() const;
  /// The first application form up the owner chain.
  iw::TIWAppForm* GetOwnerForm() const;
  /// The session of the parent form, else of the owner form; null when neither.
  iw::TIWApplication* GetWebApplication() const;
  /// The first control as a region; EInvalidCast when it is another kind.
  iw::TIWCustomRegion* GetFrameRegion() const;

  const rtl::TNotifyEvent& GetOnCreate() const { return FOnCreate; }
  void SetOnCreate(const rtl::TNotifyEvent& AValue) { FOnCreate = AValue; }
  const rtl::TNotifyEvent& GetOnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(const rtl::TNotifyEvent& AValue) { FOnDestroy = AValue; }

 private:
  rtl::TNotifyEvent FOnCreate, FOnDestroy;
};

/// Class reference of the frames.
using TIWZQFrameClass = const rtl::TClassInfo*;

}  // namespace zq
