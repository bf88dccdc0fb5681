// Action links of the system's controls and items, the action-client
// interface they drive, and the HTML tag with a search for a child tag by
// name.
#pragma once

#include <string>
#include <string_view>

#include "platform/vcl/ActnList.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

/// What an action link reads and writes of its client: controls and items
/// (menu items, list buttons, dialog buttons) that an action can drive.
class IIWControl {
 public:
  static constexpr const char* IID = "{7A63B94E-25A7-49CD-80C2-4EEEDF2E14D4}";
  virtual ~IIWControl() = default;
  virtual std::string GetControlCaption() = 0;
  virtual void SetControlCaption(const std::string& AValue) = 0;
  virtual bool GetControlEnabled() = 0;
  virtual void SetControlEnabled(bool AValue) = 0;
  virtual std::string GetControlHint() = 0;
  virtual void SetControlHint(const std::string& AValue) = 0;
  virtual int GetControlImageIndex() = 0;
  virtual void SetControlImageIndex(int AValue) = 0;
  virtual vcl::TShortCut GetControlShortCut() = 0;
  virtual void SetControlShortCut(vcl::TShortCut AValue) = 0;
  virtual bool GetControlVisible() = 0;
  virtual void SetControlVisible(bool AValue) = 0;
  virtual rtl::TNotifyEvent GetControlOnClick() = 0;
  virtual void SetControlOnClick(const rtl::TNotifyEvent& AValue) = 0;
};

/// The forwarders of IIWControl for a client `T` with the usual names
/// (GetCaption/SetCaption, GetEnabled/SetEnabled or GetDisabled/SetDisabled,
/// GetHint/SetHint, GetVisible/SetVisible): one mixin instead of a copy per
/// client. A client without a hint has none. A client whose click is a
/// handler object names it with `ActionClick()` (the click forwarders and
/// TakeActionClick use it); image index, shortcut and click are otherwise
/// none, and a client overrides them.
template <class T>
class TIWZQActionLinkClient : public IIWControl {
 public:
  std::string GetControlCaption() override { return Self()->GetCaption(); }
  void SetControlCaption(const std::string& AValue) override { Self()->SetCaption(AValue); }
  bool GetControlEnabled() override {
    if constexpr (requires(T* t) { t->GetEnabled(); })
      return Self()->GetEnabled();
    else
      return !Self()->GetDisabled();
  }
  void SetControlEnabled(bool AValue) override {
    if constexpr (requires(T* t) { t->SetEnabled(true); })
      Self()->SetEnabled(AValue);
    else
      Self()->SetDisabled(!AValue);
  }
  std::string GetControlHint() override {
    if constexpr (requires(T* t) { t->GetHint(); })
      return Self()->GetHint();
    else
      return {};
  }
  void SetControlHint(const std::string& AValue) override {
    if constexpr (requires(T* t) { t->SetHint(AValue); }) Self()->SetHint(AValue);
  }
  bool GetControlVisible() override { return Self()->GetVisible(); }
  void SetControlVisible(bool AValue) override { Self()->SetVisible(AValue); }
  int GetControlImageIndex() override { return -1; }
  void SetControlImageIndex(int) override {}
  vcl::TShortCut GetControlShortCut() override { return 0; }
  void SetControlShortCut(vcl::TShortCut) override {}
  rtl::TNotifyEvent GetControlOnClick() override {
    if constexpr (requires(T* t) { t->ActionClick(); })
      return Self()->ActionClick()->GetOnSimpleEvent();
    else
      return {};
  }
  void SetControlOnClick(const rtl::TNotifyEvent& AValue) override {
    if constexpr (requires(T* t) { t->ActionClick(); }) Self()->ActionClick()->SetOnSimpleEvent(AValue);
  }

 protected:
  /// Takes caption, enabled state, hint and visibility from `AAction`; with
  /// `ACheckDefaults` only where the client still has its default (no
  /// caption, enabled, no hint, visible).
  void TakeActionProps(vcl::TCustomAction* AAction, bool ACheckDefaults) {
    if (!ACheckDefaults || GetControlCaption().empty()) SetControlCaption(AAction->GetCaption());
    if (!ACheckDefaults || GetControlEnabled()) SetControlEnabled(AAction->GetEnabled());
    if (!ACheckDefaults || GetControlHint().empty()) SetControlHint(AAction->GetHint());
    if (!ACheckDefaults || GetControlVisible()) SetControlVisible(AAction->GetVisible());
  }
  /// Makes the action's execute handler the click handler, the action its
  /// sender; with `ACheckDefaults` only when the client has no handler.
  void TakeActionClick(vcl::TCustomAction* AAction, bool ACheckDefaults) {
    auto* click = Self()->ActionClick();
    if (ACheckDefaults && click->GetOnSimpleEvent().Assigned()) return;
    click->SetSimpleEventSender(AAction);
    click->SetOnSimpleEvent(AAction->GetOnExecute());
  }

 private:
  T* Self() { return static_cast<T*>(this); }
};

/// The action link of the system's controls. A property follows the action
/// while the control's value still equals the action's; the click handler
/// while it has the action's code. Raises for a control without IIWControl.
class TIWZQControlActionLink : public vcl::TControlActionLink {
  RTL_DECLARE_CLASS(TIWZQControlActionLink, vcl::TControlActionLink)

 public:
  /// Links `AClient`; raises rtl::Exception when it lacks IIWControl.
  explicit TIWZQControlActionLink(vcl::TControl* AClient);

  /// The client as IIWControl (null without a client).
  IIWControl* GetActionControl() const { return FControl; }

  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  bool IsCheckedLinked() override { return false; }
  bool IsGroupIndexLinked() override { return false; }
  bool IsHelpContextLinked() override { return false; }
  bool IsHelpLinked() override { return false; }

  void SetCaption(const std::string& AValue) override;
  void SetEnabled(bool AValue) override;
  void SetHint(const std::string& AValue) override;
  void SetImageIndex(int AValue) override;
  void SetShortCut(vcl::TShortCut AValue) override;
  void SetVisible(bool AValue) override;
  void SetOnExecute(const rtl::TNotifyEvent& AValue) override;

 protected:
  void AssignClient(rtl::TObject* AClient) override;

 private:
  IIWControl* FControl = nullptr;
};

/// The action link of items that are not controls. Like the control link,
/// except that the shortcut, the checked state, the group index and the help
/// context are left to the platform's link (they do not reach the item).
class TIWZQActionLink : public vcl::TActionLink {
  RTL_DECLARE_CLASS(TIWZQActionLink, vcl::TActionLink)

 public:
  /// Links `AClient`; raises rtl::Exception when it lacks IIWControl.
  explicit TIWZQActionLink(rtl::TObject* AClient);

  /// The client as IIWControl (null without a client).
  IIWControl* GetActionControl() const;
  rtl::TObject* GetClient() const { return FClient; }

  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  bool IsHelpLinked() override { return false; }

  void SetCaption(const std::string& AValue) override;
  void SetEnabled(bool AValue) override;
  void SetHint(const std::string& AValue) override;
  void SetImageIndex(int AValue) override;
  void SetVisible(bool AValue) override;
  void SetOnExecute(const rtl::TNotifyEvent& AValue) override;

 protected:
  /// Checks the client first: a refused client leaves the link as it was.
  void AssignClient(rtl::TObject* AClient) override;

 private:
  rtl::TObject* FClient = nullptr;
};

/// An HTML tag that can look for a child tag by its name.
class TIWZQHTMLTag : public iw::TIWHTMLTag {
 public:
  using iw::TIWHTMLTag::TIWHTMLTag;

  /// The first child tag named `ATagName` (any case) in content order; with
  /// `ARecursive` a child that does not match is searched (depth first)
  /// before its next sibling. Null when none matches.
  iw::TIWHTMLTag* GetItemByTag(std::string_view ATagName, bool ARecursive) const;
  /// The same search below any tag.
  static iw::TIWHTMLTag* GetItemByTag(const iw::TIWHTMLTag& ATag, std::string_view ATagName, bool ARecursive);
};

}  // namespace zq
