// Actions and action links: one action carries a caption, an enabled state,
// a hint, an image, a shortcut, a visibility and a click handler to every
// client linked to it; action lists group actions and give them images.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/vcl/ImgList.h"

namespace vcl {

/// A keyboard shortcut: a virtual key code with the modifier bits below.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

class TBasicAction;

/// The link between an action and one client. The action calls the link's
/// setters when its properties change; `OnChange` fires on `Change`.
class TBasicActionLink : public rtl::TObject {
  RTL_DECLARE_CLASS(TBasicActionLink, rtl::TObject)

 public:
  explicit TBasicActionLink(rtl::TObject* client);
  ~TBasicActionLink() override;

  TBasicAction* GetAction() const { return FAction; }
  /// Registers with the new action (and leaves the old one).
  virtual void SetAction(TBasicAction* value);
  /// Runs the action for `component`; false when it has no handler.
  virtual bool Execute(rtl::TComponent* component = nullptr);
  /// Asks the action to update itself (its OnUpdate).
  virtual bool Update();
  /// Fires `OnChange` with the action.
  virtual void Change();

  /// True when the client's click handler is the action's (same code).
  virtual bool IsOnExecuteLinked();
  virtual void SetOnExecute(const rtl::TNotifyEvent& value);

  rtl::TNotifyEvent OnChange;

 protected:
  /// Remembers the client; subclasses check its kind and raise when wrong.
  virtual void AssignClient(rtl::TObject* client);
  TBasicAction* FAction = nullptr;

 private:
  friend class TBasicAction;
};

/// An action: a handler run for a component.
class TBasicAction : public rtl::TComponent {
  RTL_DECLARE_CLASS(TBasicAction, rtl::TComponent)

 public:
  explicit TBasicAction(rtl::TComponent* owner);
  ~TBasicAction() override;

  /// Runs `OnExecute`; false when none is assigned.
  virtual bool Execute();
  /// Runs `OnUpdate`; false when none is assigned.
  virtual bool Update();
  /// The component that ran the action last (set by the link's Execute).
  rtl::TComponent* GetActionComponent() const { return FActionComponent; }
  void SetActionComponent(rtl::TComponent* v);

  const rtl::TNotifyEvent& GetOnExecute() const { return FOnExecute; }
  /// Gives the handler to the linked clients whose handler was the old one.
  void SetOnExecute(const rtl::TNotifyEvent& v);
  const rtl::TNotifyEvent& GetOnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const rtl::TNotifyEvent& v) { FOnUpdate = v; }

  void RegisterChanges(TBasicActionLink* link);
  void UnRegisterChanges(TBasicActionLink* link);
  int ClientCount() const { return static_cast<int>(FClients.size()); }

  rtl::TNotifyEvent OnChange;

 protected:
  /// Fires `OnChange` after a property change.
  virtual void Change();
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  std::vector<TBasicActionLink*> FClients;

 private:
  rtl::TNotifyEvent FOnExecute;
  rtl::TNotifyEvent FOnUpdate;
  rtl::TComponent* FActionComponent = nullptr;
};

class TCustomActionList;

/// An action that belongs to an action list.
class TContainedAction : public TBasicAction {
  RTL_DECLARE_CLASS(TContainedAction, TBasicAction)

 public:
  using TBasicAction::TBasicAction;
  ~TContainedAction() override;

  TCustomActionList* GetActionList() const { return FActionList; }
  /// Moves the action into a list (nullptr takes it out).
  void SetActionList(TCustomActionList* list);
  const std::string& GetCategory() const { return FCategory; }
  void SetCategory(const std::string& v) { FCategory = v; Change(); }
  /// Position in the list, -1 outside one.
  int GetIndex() const;
  /// Asks the list first (its OnExecute may handle the action), then itself.
  bool Execute() override;
  bool Update() override;

 private:
  friend class TCustomActionList;
  TCustomActionList* FActionList = nullptr;
  std::string FCategory;
};

/// An action with the properties its clients show.
class TCustomAction : public TContainedAction {
  RTL_DECLARE_CLASS(TCustomAction, TContainedAction)

 public:
  explicit TCustomAction(rtl::TComponent* owner);

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool GetChecked() const { return FChecked; }
  /// Checking an action of a group (GroupIndex > 0) unchecks the others of
  /// that group in the same list.
  void SetChecked(bool v);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  int GetHelpContext() const { return FHelpContext; }
  void SetHelpContext(int v);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& v);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  bool GetAutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool v) { FAutoCheck = v; }
  /// The images of the action's list, or nullptr.
  TCustomImageList* GetImages() const;
  /// Runs the action; with AutoCheck it toggles Checked first.
  bool Execute() override;

 private:
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  int FGroupIndex = 0;
  int FHelpContext = 0;
  std::string FHint;
  int FImageIndex = -1;
  TShortCut FShortCut = 0;
  bool FVisible = true;
  bool FAutoCheck = false;
  bool FChecking = false;
};

/// The action of the palette: every property published.
class TAction : public TCustomAction {
  RTL_DECLARE_CLASS(TAction, TCustomAction)

 public:
  using TCustomAction::TCustomAction;
};

/// The link of an action to a client with caption, enabled state, hint,
/// image and the rest. The `IsXxxLinked` tests say whether a property
/// follows the action; the `SetXxx` setters pass a new value to the client
/// when it does. The base links nothing but the handler; clients' links
/// (`TControlActionLink`, menu items) override what their clients have.
class TActionLink : public TBasicActionLink {
  RTL_DECLARE_CLASS(TActionLink, TBasicActionLink)

 public:
  using TBasicActionLink::TBasicActionLink;

  /// The action as a `TCustomAction`, or nullptr.
  TCustomAction* CustomAction() const;

  virtual bool IsCaptionLinked();
  virtual bool IsCheckedLinked();
  virtual bool IsEnabledLinked();
  virtual bool IsGroupIndexLinked();
  virtual bool IsHelpContextLinked();
  virtual bool IsHelpLinked();
  virtual bool IsHintLinked();
  virtual bool IsImageIndexLinked();
  virtual bool IsShortCutLinked();
  virtual bool IsVisibleLinked();

  virtual void SetCaption(const std::string&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetGroupIndex(int) {}
  virtual void SetHelpContext(int) {}
  virtual void SetHint(const std::string&) {}
  virtual void SetImageIndex(int) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetVisible(bool) {}
};

/// A list of actions, with the images their clients show.
class TCustomActionList : public rtl::TComponent {
  RTL_DECLARE_CLASS(TCustomActionList, rtl::TComponent)

 public:
  explicit TCustomActionList(rtl::TComponent* owner);
  ~TCustomActionList() override;

  int GetActionCount() const { return static_cast<int>(FActions.size()); }
  TContainedAction* GetAction(int index) const;
  int IndexOf(const TContainedAction* action) const;
  TCustomImageList* GetImages() const { return FImages; }
  /// Watched by free notification: freeing the images clears it.
  void SetImages(TCustomImageList* v);

  /// The list's OnExecute: may set `handled` to stop the action's own handler.
  using TActionEvent = rtl::TDelegate<void(TBasicAction*, bool&)>;
  TActionEvent OnExecute;
  TActionEvent OnUpdate;
  rtl::TNotifyEvent OnChange;

  /// Runs OnExecute (or OnUpdate) of the list; true when it handled the action.
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  virtual void Change();

 private:
  friend class TContainedAction;
  std::vector<TContainedAction*> FActions;
  TCustomImageList* FImages = nullptr;
};

/// The action list of the palette.
class TActionList : public TCustomActionList {
  RTL_DECLARE_CLASS(TActionList, TCustomActionList)

 public:
  using TCustomActionList::TCustomActionList;
};

/// "Ctrl+S", "Shift+F1", "Alt+Del": the shortcut's text ("" for none).
std::string ShortCutToText(TShortCut shortCut);
/// The inverse of `ShortCutToText` (case-insensitive); 0 for unknown text.
TShortCut TextToShortCut(std::string_view text);
/// A shortcut of a virtual key code and the modifiers scShift, scCtrl, scAlt.
inline TShortCut ShortCut(std::uint16_t key, TShortCut modifiers) { return static_cast<TShortCut>((key & 0x1FFF) | modifiers); }

}  // namespace vcl
