/*
 * Renders a set of mutually exclusive choices and keeps the server's record of the chosen one in
 * step with the page. In the browser, a change handler copies the clicked input's index into a
 * hidden input, and the next post brings that number back under the same name. SetValueByName
 * recognises the name, SetValue checks the number, and SetChecked moves the mark from the old item
 * to the new. The chosen state lives in two places, the items' own flags and the group's
 * FSelectedIndex, and SetChecked is where they are updated together.
 */
#include "mobile/inputs/IWZQJQMRadioButtons.h"

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMRadioButtonsEvents, "IWZQJQMRadioButtons") {}

void TIWZQJQMRadioButtonsEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMRadioButtonsEvents::ChangeFixedScript);
}

// For a group whose index input is G_INDEX, the script reads the clicked element's "index"
// attribute, writes it to input[name=G_INDEX] and reports that name as changed. ABefore is set
// ahead of the owner test, so it is true even when options without a group yield an empty script.
std::string TIWZQJQMRadioButtonsEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* group = AOptions->OwnerOf<TIWZQJQMCustomRadioButtons>();
  if (!group) return {};
  // The hidden input always holds the index of the item chosen last.
  return TZQScriptWriter("var rbindex = ")
      .Code(ZQJQuery)
      .Code("(this).attr(")
      .Str("index")
      .Code(");")
      .Code(ZQJQuery)
      .Code("(")
      .Str("input[name=" + group->IndexInputName() + "]")
      .Code(").val(rbindex);AddChangedControl(")
      .Str(group->IndexInputName())
      .Code(");")
      .Take();
}

RTL_DEFINE_CLASS(TIWZQJQMRadioButtonsOptions, "IWZQJQMRadioButtons") {
  using T = TIWZQJQMRadioButtonsOptions;
  c.Prop("Events", &T::GetEvents, &T::SetEvents).Attribute(zqpaServerOnly);
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMRadioButton, "IWZQJQMRadioButtons") {
  using T = TIWZQJQMRadioButton;
  // These defaults repeat the initial values of FChecked and FEnabled, so the two places have to
  // be changed together.
  c.Prop("Checked", &T::GetChecked, &T::SetChecked).Default(false);
  c.Prop("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  c.Prop("UniqueName", [](T* b) { return b->GetUniqueName(); }).Stored(false);
}

void TIWZQJQMRadioButton::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMRadioButton*>(Source);
  TIWZQJQMChoiceButton::Assign(Source);
  if (!src) return;
  // The fields are copied directly: SetChecked would uncheck a sibling and move the group's index,
  // and SetEnabled could send script.
  FChecked = src->FChecked;
  FEnabled = src->FEnabled;
}

// The cast is unchecked, so an item has to live in a radio group's list. A null group stays null,
// and both setters test for it.
TIWZQJQMCustomRadioButtons* TIWZQJQMRadioButton::GetRadioGroup() const {
  return static_cast<TIWZQJQMCustomRadioButtons*>(GetGroup());
}

void TIWZQJQMRadioButton::SetChecked(bool AValue) {
  TIWZQJQMCustomRadioButtons* group = GetRadioGroup();
  if (AValue && group) {
    TIWZQJQMRadioButtonsList* list = group->GetRadioButtons();
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetItem(i)->FChecked) {
        // The flag is cleared directly, which avoids a design-time refresh for the old item. If
        // this item was the checked one, it is cleared here and set again below, so the loop has
        // to run before FChecked is assigned.
        list->GetItem(i)->FChecked = false;
        break;
      }
    // Only checking moves the index; SetChecked(false) leaves it at the item checked last.
    group->FSelectedIndex = GetIndex();
  }
  FChecked = AValue;
  if (group && group->IsDesigning()) group->DesignTimeRefresh();
}

void TIWZQJQMRadioButton::SetEnabled(bool AValue) {
  if (AValue == FEnabled) return;
  FEnabled = AValue;
  TIWZQJQMCustomRadioButtons* group = GetRadioGroup();
  // Outside a response in progress the new state just stays in the field, and RenderItem writes it
  // out at the next render.
  if (!group || !group->Sending()) return;
  const std::string input = TZQPart::Id(GetUniqueName()).Code();
  group->AddJavaScriptToResponse(AValue ? group->jsEnable(input) : group->jsDisable(input), true, true);
}

RTL_DEFINE_CLASS(TIWZQJQMRadioButtonsList, "IWZQJQMRadioButtons") {}

TIWZQJQMRadioButtonsList::TIWZQJQMRadioButtonsList(TIWZQJQMCustomRadioButtons* AOwner)
    : TIWZQJQMChoiceButtonsList(TIWZQJQMRadioButton::StaticClass(), AOwner) {}

// ===========================================================================
// The group
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomRadioButtons, "IWZQJQMRadioButtons") {}

RTL_DEFINE_CLASS(TIWZQJQMRadioButtons, "IWZQJQMRadioButtons") {
  using T = TIWZQJQMRadioButtons;
  c.Prop("JQMRadioButtonsOptions", &T::GetJQMRadioButtonsOptions, &T::SetJQMRadioButtonsOptions);
  c.Prop("RadioButtons", &T::GetRadioButtons, &T::SetRadioButtons).Stored(&T::HasRadioButtons);
  c.Prop("SelectedIndex", [](T* g) { return g->GetSelectedIndex(); }).Stored(false);
  c.Prop("Enabled", [](T* g) { return g->GetEnabled(); }, [](T* g, bool v) { g->SetEnabled(v); }).Default(true);
}

TIWZQJQMCustomRadioButtons::~TIWZQJQMCustomRadioButtons() = default;

TIWZQJQMRadioButtonsList* TIWZQJQMCustomRadioButtons::GetRadioButtons() {
  // Created on first use. HasRadioButtons and ItemCount accept the missing list, so asking for the
  // count does not create it.
  if (!FItems) FItems = std::make_unique<TIWZQJQMRadioButtonsList>(this);
  return FItems.get();
}

void TIWZQJQMCustomRadioButtons::RenderItem(iw::TIWHTMLTag* AFieldset, int AIndex) {
  // AIndex has to be below ItemCount(), because the list is used here without being created.
  TIWZQJQMRadioButton* item = FItems->GetItem(AIndex);
  AddItemInput(AFieldset, AIndex, GetJQHTMLName(), item->GetValue(), item->GetChecked(), !item->GetEnabled());
  iw::TIWHTMLTag* label = AFieldset->AddTag("label");
  label->AddStringParam("for", item->GetUniqueName());
  label->AddStringParam("id", item->GetUniqueName() + "_LBL");
  label->AddText(item->GetCaption());
}

void TIWZQJQMCustomRadioButtons::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  AList->Add(IndexInputName());
}

void TIWZQJQMCustomRadioButtons::SetValue(const std::string& AValue) {
  int index = 0;
  // Outside input: an index that names no item is left alone like a text.
  if (!rtl::TryStrToInt(rtl::Trim(AValue), index) || index < 0 || index >= ItemCount()) return;
  // The list exists here: without one ItemCount() is 0 and every index has been turned away. With
  // three items, " 2 " checks the last one and "3" changes nothing.
  FItems->GetItem(index)->SetChecked(true);
}

void TIWZQJQMCustomRadioButtons::SetValueByName(const std::string& AName, const std::string& AValue) {
  if (rtl::SameText(AName, IndexInputName())) SetValue(AValue);
}

}  // namespace zq
