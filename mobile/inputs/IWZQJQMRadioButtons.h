// The mobile radio button group: mutually exclusive choices as a fieldset of
// radio inputs; the chosen item's index is posted back in one hidden input
// and raises the group's change on the server.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "mobile/inputs/IWZQJQMChoiceButtons.h"

namespace zq {

class TIWZQJQMCustomRadioButtons;

/// The group's events: the change handler always stores the chosen index.
class TIWZQJQMRadioButtonsEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMRadioButtonsEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

class TIWZQJQMRadioButtonsOptions : public TIWZQJQMChoiceButtonsOptions {
  RTL_DECLARE_CLASS(TIWZQJQMRadioButtonsOptions, TIWZQJQMChoiceButtonsOptions)

 public:
  using TIWZQJQMChoiceButtonsOptions::TIWZQJQMChoiceButtonsOptions;
  TIWZQJQMRadioButtonsEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMRadioButtonsEvents* AValue) { GetEvents()->Assign(AValue); }
  TIWZQJQMEvents* GetGroupEvents() override { return GetEvents(); }

 private:
  TZQOptionSlot<TIWZQJQMRadioButtonsEvents> FEvents;
};

/// One choice of the group.
class TIWZQJQMRadioButton : public TIWZQJQMChoiceButton, public TZQItemFuncAdapter<TIWZQJQMRadioButton> {
  RTL_DECLARE_CLASS(TIWZQJQMRadioButton, TIWZQJQMChoiceButton)

 public:
  explicit TIWZQJQMRadioButton(rtl::TCollection* ACollection) : TIWZQJQMChoiceButton(ACollection) {}
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQMCustomRadioButtons* GetRadioGroup() const;

  bool GetChecked() const { return FChecked; }
  /// Checking unchecks the item checked before and makes this one the
  /// group's selected index (the browser shows it already: no script).
  void SetChecked(bool AValue);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValue);

 private:
  bool FChecked = false;
  bool FEnabled = true;
};

/// The choices of a group.
class TIWZQJQMRadioButtonsList : public TIWZQJQMChoiceButtonsList {
  RTL_DECLARE_CLASS(TIWZQJQMRadioButtonsList, TIWZQJQMChoiceButtonsList)

 public:
  explicit TIWZQJQMRadioButtonsList(TIWZQJQMCustomRadioButtons* AOwner = nullptr);
  TIWZQJQMRadioButton* Add() { return static_cast<TIWZQJQMRadioButton*>(rtl::TCollection::Add()); }
  TIWZQJQMRadioButton* GetItem(int AIndex) const { return static_cast<TIWZQJQMRadioButton*>(rtl::TCollection::GetItem(AIndex)); }
};

/// The radio group's behaviour; TIWZQJQMRadioButtons publishes it.
class TIWZQJQMCustomRadioButtons : public TIWZQJQMCustomChoiceButtons {
  RTL_DECLARE_CLASS(TIWZQJQMCustomRadioButtons, TIWZQJQMCustomChoiceButtons)

 public:
  using TIWZQJQMCustomChoiceButtons::TIWZQJQMCustomChoiceButtons;
  ~TIWZQJQMCustomRadioButtons() override;

  TIWZQJQMRadioButtonsOptions* GetJQMRadioButtonsOptions() {
    return FOptions.Get(this, "JQMRadioButtonsOptions");
  }
  void SetJQMRadioButtonsOptions(TIWZQJQMRadioButtonsOptions* AValue) { GetJQMRadioButtonsOptions()->Assign(AValue); }
  TIWZQJQMRadioButtonsList* GetRadioButtons();
  void SetRadioButtons(TIWZQJQMRadioButtonsList* AValue) { GetRadioButtons()->Assign(AValue); }
  bool HasRadioButtons() const { return FItems && FItems->GetCount() > 0; }
  /// The item checked last (0 until one is checked).
  int GetSelectedIndex() const { return FSelectedIndex; }
  /// "<HTMLName>_JQM_INDEX": the posted index.
  std::string IndexInputName() { return GetJQHTMLName() + "_INDEX"; }

  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted integer naming an item checks it; anything else (not an
  /// integer, outside the items) changes nothing.
  void SetValue(const std::string& AValue) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;

 protected:
  TIWZQJQMChoiceButtonsOptions* ChoiceOptions() override { return GetJQMRadioButtonsOptions(); }
  const char* InputType() const override { return "radio"; }
  int ItemCount() const override { return FItems ? FItems->GetCount() : 0; }
  void RenderItem(iw::TIWHTMLTag* AFieldset, int AIndex) override;

 private:
  friend class TIWZQJQMRadioButton;
  TZQOptionSlot<TIWZQJQMRadioButtonsOptions> FOptions;
  std::unique_ptr<TIWZQJQMRadioButtonsList> FItems;
  int FSelectedIndex = 0;
};

class TIWZQJQMRadioButtons : public TIWZQJQMCustomRadioButtons {
  RTL_DECLARE_CLASS(TIWZQJQMRadioButtons, TIWZQJQMCustomRadioButtons)

 public:
  using TIWZQJQMCustomRadioButtons::TIWZQJQMCustomRadioButtons;
};

}  // namespace zq
