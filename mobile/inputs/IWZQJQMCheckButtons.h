// The mobile check box group: independent choices as a fieldset of check
// boxes; every change posts the checked and the unchecked indexes in one
// hidden input ("0,2,;1,") and raises the group's change on the server,
// which can check, disable and hide single boxes during a callback.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "mobile/inputs/IWZQJQMChoiceButtons.h"

namespace zq {

class TIWZQJQMCustomCheckButtons;

/// The group's events: the change handler always stores the whole state.
class TIWZQJQMCheckButtonsEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMCheckButtonsEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

class TIWZQJQMCheckButtonsOptions : public TIWZQJQMChoiceButtonsOptions {
  RTL_DECLARE_CLASS(TIWZQJQMCheckButtonsOptions, TIWZQJQMChoiceButtonsOptions)

 public:
  using TIWZQJQMChoiceButtonsOptions::TIWZQJQMChoiceButtonsOptions;
  TIWZQJQMCheckButtonsEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMCheckButtonsEvents* AValue) { GetEvents()->Assign(AValue); }
  TIWZQJQMEvents* GetGroupEvents() override { return GetEvents(); }

 private:
  TZQOptionSlot<TIWZQJQMCheckButtonsEvents> FEvents;
};

/// One box of the group.
class TIWZQJQMCheckButton : public TIWZQJQMChoiceButton, public TZQItemFuncAdapter<TIWZQJQMCheckButton> {
  RTL_DECLARE_CLASS(TIWZQJQMCheckButton, TIWZQJQMChoiceButton)

 public:
  explicit TIWZQJQMCheckButton(rtl::TCollection* ACollection) : TIWZQJQMChoiceButton(ACollection) {}
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQMCustomCheckButtons* GetCheckGroup() const;

  bool GetChecked() const { return FChecked; }
  void SetChecked(bool AValue);
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue);

  std::string jsChecked(bool AValue);
  std::string jsDisabled(bool AValue);
  std::string jsVisible(bool AValue);
  /// The box shown or hidden (its enhanced parent's display).
  void WriteVisible(TZQWidgetOps& AOps, bool AValue);
  /// Sends the look of a disabled or enabled box, the flag left as it is.
  void DisableCheck(bool AValue);
  /// Sends the box hidden or shown, the flag left as it is.
  void VisibleCheck(bool AValue);

 private:
  /// Queues `AScript` in the callback's answer when one is written.
  void SendChange(const std::string& AScript);

  bool FChecked = false;
  bool FDisabled = false;
  bool FVisible = true;
};

/// The boxes of a group.
class TIWZQJQMCheckButtonsList : public TIWZQJQMChoiceButtonsList {
  RTL_DECLARE_CLASS(TIWZQJQMCheckButtonsList, TIWZQJQMChoiceButtonsList)

 public:
  explicit TIWZQJQMCheckButtonsList(TIWZQJQMCustomCheckButtons* AOwner = nullptr);
  TIWZQJQMCheckButton* Add() { return static_cast<TIWZQJQMCheckButton*>(rtl::TCollection::Add()); }
  TIWZQJQMCheckButton* GetItem(int AIndex) const { return static_cast<TIWZQJQMCheckButton*>(rtl::TCollection::GetItem(AIndex)); }
};

/// The check group's behaviour; TIWZQJQMCheckButtons publishes it.
class TIWZQJQMCustomCheckButtons : public TIWZQJQMCustomChoiceButtons {
  RTL_DECLARE_CLASS(TIWZQJQMCustomCheckButtons, TIWZQJQMCustomChoiceButtons)

 public:
  using TIWZQJQMCustomChoiceButtons::TIWZQJQMCustomChoiceButtons;
  ~TIWZQJQMCustomCheckButtons() override;

  TIWZQJQMCheckButtonsOptions* GetJQMCheckButtonsOptions() {
    return FOptions.Get(this, "JQMCheckButtonsOptions");
  }
  void SetJQMCheckButtonsOptions(TIWZQJQMCheckButtonsOptions* AValue) { GetJQMCheckButtonsOptions()->Assign(AValue); }
  TIWZQJQMCheckButtonsList* GetCheckButtons();
  void SetCheckButtons(TIWZQJQMCheckButtonsList* AValue) { GetCheckButtons()->Assign(AValue); }
  bool HasCheckButtons() const { return FItems && FItems->GetCount() > 0; }
  /// "<HTMLName>_JQM_CHECKED": the posted state.
  std::string CheckedInputName() { return GetJQHTMLName() + "_CHECKED"; }

  void GetInputControlNames(rtl::TStrings* AList) override;
  /// The checked indexes, ";", the unchecked ones, each ended by ",". A
  /// value with an entry that is no integer changes nothing; an index past
  /// the boxes is skipped.
  void SetValue(const std::string& AValue) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;

 protected:
  TIWZQJQMChoiceButtonsOptions* ChoiceOptions() override { return GetJQMCheckButtonsOptions(); }
  const char* InputType() const override { return "checkbox"; }
  int ItemCount() const override { return FItems ? FItems->GetCount() : 0; }
  void RenderItem(iw::TIWHTMLTag* AFieldset, int AIndex) override;
  void WriteItemLines(TZQWidgetOps& AOps) override;

 private:
  TZQOptionSlot<TIWZQJQMCheckButtonsOptions> FOptions;
  std::unique_ptr<TIWZQJQMCheckButtonsList> FItems;
};

class TIWZQJQMCheckButtons : public TIWZQJQMCustomCheckButtons {
  RTL_DECLARE_CLASS(TIWZQJQMCheckButtons, TIWZQJQMCustomCheckButtons)

 public:
  using TIWZQJQMCustomCheckButtons::TIWZQJQMCustomCheckButtons;
};

}  // namespace zq
