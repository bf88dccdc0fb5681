/*
 * Keeps the boxes of a check group in step between browser and server. In the browser the change
 * script gathers the indexes of the boxes into one input; on the server SetValueByName recognises
 * that input and SetValue sets the boxes from it. In the other direction, a box whose property
 * changes while a callback is answered sends a small script through its group. A full render takes
 * the same state from the fields, through RenderItem and WriteItemLines.
 */
#include "mobile/inputs/IWZQJQMCheckButtons.h"

#include <vector>

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMCheckButtonsEvents, "IWZQJQMCheckButtons") {}

// The base adds its members first; then ChangeFixedScript is tied to the change event, so the
// state is stored without a handler having to do it.
void TIWZQJQMCheckButtonsEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeChange, &TIWZQJQMCheckButtonsEvents::ChangeFixedScript);
}

std::string TIWZQJQMCheckButtonsEvents::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* group = AOptions->OwnerOf<TIWZQJQMCustomCheckButtons>();
  // Options that belong to no check group have no inputs to read, so the script is empty.
  if (!group) return {};
  // The whole state of the group, e.g. "0,2,;1,": checked, ";", unchecked.
  TIWZQJScript lines;
  lines.Add("var chkIndex = \"\", unchkIndex = \"\";");
  lines.Add(TZQScriptWriter(ZQJQMBelow(group->GetHTMLName(), ":input").Code()).Code(".each(function (){").Take());
  lines.Add(TZQScriptWriter("  var $this = ").Code(ZQJQuery).Code("(this),").Take());
  // AddItemInput writes this attribute as "index"; HTML attribute names ignore case, so the two
  // match.
  lines.Add("      idx = $this.attr(\"Index\");");
  // A browser does not submit an unchecked box, so the script lists those indexes as well. Without
  // them the server could not tell which boxes to clear.
  lines.Add("  if (this.checked) {");
  lines.Add("    chkIndex += idx + \",\";");
  lines.Add("  }else{");
  lines.Add("    unchkIndex += idx + \",\";");
  lines.Add("  }");
  lines.Add("});");
  lines.Add(TZQScriptWriter(ZQJQuery)
                .Code("(")
                .Str("input[name=" + group->CheckedInputName() + "]")
                .Code(").val(chkIndex + \";\" + unchkIndex);")
                .Take());
  // Setting a value by script raises no change event in the browser, so the input is reported as
  // changed explicitly.
  lines.Add(TZQScriptWriter("AddChangedControl(").Str(group->CheckedInputName()).Code(");").Take());
  return lines.GetText();
}

RTL_DEFINE_CLASS(TIWZQJQMCheckButtonsOptions, "IWZQJQMCheckButtons") {
  using T = TIWZQJQMCheckButtonsOptions;
  c.Prop("Events", &T::GetEvents, &T::SetEvents).Attribute(zqpaServerOnly);
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCheckButton, "IWZQJQMCheckButtons") {
  using T = TIWZQJQMCheckButton;
  // These defaults have to equal the field initialisers in the header: a property at its default
  // is left out of the stream, and a mismatch would alter the box on loading.
  c.Prop("Checked", &T::GetChecked, &T::SetChecked).Default(false);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  // Derived from the group and the index, so it has no setter and is not stored.
  c.Prop("UniqueName", [](T* b) { return b->GetUniqueName(); }).Stored(false);
}

// The base copies caption and value, or deals with a source of another class; the flags follow for
// a check box source. They are copied straight into the fields, so no script is sent as the
// setters would do.
void TIWZQJQMCheckButton::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMCheckButton*>(Source);
  TIWZQJQMChoiceButton::Assign(Source);
  if (!src) return;
  FChecked = src->FChecked;
  FDisabled = src->FDisabled;
  FVisible = src->FVisible;
}

// The cast relies on check boxes being kept in a TIWZQJQMCheckButtonsList, whose constructor takes
// a check group. Callers have to expect null for a box without a group.
TIWZQJQMCustomCheckButtons* TIWZQJQMCheckButton::GetCheckGroup() const {
  return static_cast<TIWZQJQMCustomCheckButtons*>(GetGroup());
}

// Setting the property alone leaves jQuery Mobile's drawn box as it was; the refresh makes the
// widget redraw itself from the input.
std::string TIWZQJQMCheckButton::jsChecked(bool AValue) {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetUniqueName()))
        .Method("prop", {TZQValue::Str("checked"), TZQValue::Bool(AValue)})
        .Call("checkboxradio", "refresh");
  });
}

// The attribute goes on the input, the class on the parent jQuery Mobile wraps around it, which
// greys out the whole box. The two branches have to stay mirror images, or enabling would leave
// part of the disabled look behind.
std::string TIWZQJQMCheckButton::jsDisabled(bool AValue) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    if (AValue)
      ops.At(TZQPart::Id(GetUniqueName()))
          .Attr("disabled", TZQValue::Str("disabled"))
          .Method("parent")
          .AddClass("ui-disabled");
    else
      ops.At(TZQPart::Id(GetUniqueName()))
          .Method("removeAttr", {TZQValue::Str("disabled")})
          .Method("parent")
          .RemoveClass("ui-disabled");
  });
}

std::string TIWZQJQMCheckButton::jsVisible(bool AValue) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteVisible(ops, AValue); });
}

// Works on the parent, so the drawn box goes as a whole. The input stays in the page, and the
// change script still posts the index of a hidden box.
void TIWZQJQMCheckButton::WriteVisible(TZQWidgetOps& AOps, bool AValue) {
  AOps.At(TZQPart::Id(GetUniqueName()).Parent()).Css("display", TZQValue::Str(AValue ? "block" : "none"));
}

// Outside a callback, or without a group, the new field value alone remains and shows at the next
// full render.
void TIWZQJQMCheckButton::SendChange(const std::string& AScript) {
  TIWZQJQMCustomCheckButtons* group = GetCheckGroup();
  if (group && group->Sending()) group->AddJavaScriptToAjaxResponse(AScript, false, true);
}

// An unchanged value sends nothing, so when SetValue goes through a posted state, just the boxes
// that differ cause a script.
void TIWZQJQMCheckButton::SetChecked(bool AValue) {
  if (AValue == FChecked) return;
  FChecked = AValue;
  SendChange(jsChecked(AValue));
}

void TIWZQJQMCheckButton::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  SendChange(jsDisabled(AValue));
}

void TIWZQJQMCheckButton::SetVisible(bool AValue) {
  if (AValue == FVisible) return;
  FVisible = AValue;
  SendChange(jsVisible(AValue));
}

// As the flag is not touched, SetDisabled(false) after DisableCheck(true) on an enabled box sees
// no change and sends nothing; DisableCheck(false) brings the look back.
void TIWZQJQMCheckButton::DisableCheck(bool AValue) {
  if (TIWZQJQMCustomCheckButtons* group = GetCheckGroup()) group->AddJavaScriptToResponse(jsDisabled(AValue), true, true);
}

// A later full render follows FVisible again, not what was sent here.
void TIWZQJQMCheckButton::VisibleCheck(bool AValue) {
  if (TIWZQJQMCustomCheckButtons* group = GetCheckGroup()) group->AddJavaScriptToResponse(jsVisible(AValue), true, true);
}

RTL_DEFINE_CLASS(TIWZQJQMCheckButtonsList, "IWZQJQMCheckButtons") {}

// The item class given here is what the casts in the list's Add and GetItem depend on.
TIWZQJQMCheckButtonsList::TIWZQJQMCheckButtonsList(TIWZQJQMCustomCheckButtons* AOwner)
    : TIWZQJQMChoiceButtonsList(TIWZQJQMCheckButton::StaticClass(), AOwner) {}

// ===========================================================================
// The group
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomCheckButtons, "IWZQJQMCheckButtons") {}

RTL_DEFINE_CLASS(TIWZQJQMCheckButtons, "IWZQJQMCheckButtons") {
  using T = TIWZQJQMCheckButtons;
  c.Prop("JQMCheckButtonsOptions", &T::GetJQMCheckButtonsOptions, &T::SetJQMCheckButtonsOptions);
  c.Prop("CheckButtons", &T::GetCheckButtons, &T::SetCheckButtons).Stored(&T::HasCheckButtons);
  c.Prop("Enabled", [](T* g) { return g->GetEnabled(); }, [](T* g, bool v) { g->SetEnabled(v); }).Default(true);
}

TIWZQJQMCustomCheckButtons::~TIWZQJQMCustomCheckButtons() = default;

// The list is made on first use. Until then ItemCount is 0, which keeps the loops over the items
// away from the null FItems.
TIWZQJQMCheckButtonsList* TIWZQJQMCustomCheckButtons::GetCheckButtons() {
  if (!FItems) FItems = std::make_unique<TIWZQJQMCheckButtonsList>(this);
  return FItems.get();
}

// AIndex has to be below ItemCount. The label's "for" matches the input's id because both come
// from the group's ItemUniqueName for the same index.
void TIWZQJQMCustomCheckButtons::RenderItem(iw::TIWHTMLTag* AFieldset, int AIndex) {
  TIWZQJQMCheckButton* item = FItems->GetItem(AIndex);
  AddItemInput(AFieldset, AIndex, item->GetUniqueName(), item->GetValue(), item->GetChecked(), item->GetDisabled());
  iw::TIWHTMLTag* label = AFieldset->AddTag("label");
  label->AddStringParam("for", item->GetUniqueName());
  label->AddText(item->GetCaption());
}

// The markup carries no visibility, so a hidden box needs a line after rendering; a visible one
// needs none.
void TIWZQJQMCustomCheckButtons::WriteItemLines(TZQWidgetOps& AOps) {
  for (int i = 0; i < ItemCount(); ++i)
    if (!FItems->GetItem(i)->GetVisible()) FItems->GetItem(i)->WriteVisible(AOps, false);
}

void TIWZQJQMCustomCheckButtons::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  AList->Add(CheckedInputName());
}

namespace {

// The indexes of a comma-separated list; false when an entry is no integer.
bool ReadIndexes(std::string_view AList, std::vector<int>& AOut) {
  // On false, AOut may already hold the entries before the bad one, so the caller has to discard
  // it.
  std::size_t from = 0;
  // The test is <= so that the empty piece after a last comma is still visited and skipped: "1,"
  // gives the entry "1" from position 0, an empty one at 2, and ends at 3.
  while (from <= AList.size()) {
    std::size_t to = AList.find(',', from);
    if (to == std::string_view::npos) to = AList.size();
    const std::string entry = rtl::Trim(std::string(AList.substr(from, to - from)));
    if (!entry.empty()) {
      int index = 0;
      if (!rtl::TryStrToInt(entry, index)) return false;
      AOut.push_back(index);
    }
    from = to + 1;
  }
  return true;
}

}  // namespace

void TIWZQJQMCustomCheckButtons::SetValue(const std::string& AValue) {
  if (AValue.empty()) return;
  const std::size_t semi = AValue.find(';');
  const std::string_view value(AValue);
  // Without a semicolon the whole value counts as the unchecked list: "1,3" clears boxes 1 and 3
  // and checks none.
  const std::string_view checked = semi == std::string::npos ? std::string_view() : value.substr(0, semi);
  const std::string_view unchecked = semi == std::string::npos ? value : value.substr(semi + 1);
  // The whole value is read first: a malformed one changes nothing.
  std::vector<int> on, off;
  if (!ReadIndexes(checked, on) || !ReadIndexes(unchecked, off)) return;
  // The checked indexes are applied first, so an index found in both lists ends unchecked. With
  // three boxes, "0,7,;1," checks 0, skips 7 and clears 1.
  for (int i : on)
    if (i >= 0 && i < ItemCount()) FItems->GetItem(i)->SetChecked(true);
  for (int i : off)
    if (i >= 0 && i < ItemCount()) FItems->GetItem(i)->SetChecked(false);
}

// The name is compared without regard to case; a value under another name is ignored.
void TIWZQJQMCustomCheckButtons::SetValueByName(const std::string& AName, const std::string& AValue) {
  if (rtl::SameText(AName, CheckedInputName())) SetValue(AValue);
}

}  // namespace zq
