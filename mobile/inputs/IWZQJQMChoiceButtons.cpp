/*
 * Gives groups of choice inputs their common markup, scripts and item handling. A derived group
 * supplies the options, the input type, the item count and the rendering of one item; GetHtmlTag
 * loops over these to build a fieldset. WriteWidgetScript serves both a full render, where it
 * binds the events and adds the item lines, and a callback, where it writes a pending change of
 * the enabled state. Item ids are built from the group and the item's index, so markup and scripts
 * meet on the same names.
 */
#include "mobile/inputs/IWZQJQMChoiceButtons.h"

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMChoiceButtonsOptions, "IWZQJQMChoiceButtons") {
  using T = TIWZQJQMChoiceButtonsOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_CHOICE_BUTTONS_OPTIONS);
  // Published apart from the option list because it stays on the server: RenderHTML reads it to
  // choose the tag's role.
  c.Prop("FieldContainer", &T::GetFieldContainer, &T::SetFieldContainer).Default(false).Attribute(zqpaServerOnly);
}

void TIWZQJQMChoiceButtonsOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_CHOICE_BUTTONS_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMChoiceButton, "IWZQJQMChoiceButtons") {
  using T = TIWZQJQMChoiceButton;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  // Unlike the caption it has no default, since each new item is given a generated value.
  c.Prop("Value", &T::GetValue, &T::SetValue);
}

// The generated id is joined with the item's place: the third item gets the id followed by "_2".
// The value is not rebuilt later, so it stays when the item moves.
void TIWZQJQMChoiceButton::AfterConstruction() {
  TZQCollectionItem::AfterConstruction();
  FValue = ZQGenAutoID() + "_" + std::to_string(GetIndex());
}

// A source of another class is left to the base. A copy takes over the source's value as well, so
// the two items then share it.
void TIWZQJQMChoiceButton::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMChoiceButton*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  FCaption = src->FCaption;
  FValue = src->FValue;
}

std::string TIWZQJQMChoiceButton::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

// Null when the item is in no choice list; a caller has to test the result.
TIWZQJQMCustomChoiceButtons* TIWZQJQMChoiceButton::GetGroup() const {
  auto* list = dynamic_cast<TIWZQJQMChoiceButtonsList*>(GetCollection());
  return list ? list->FuncAdapterControl() : nullptr;
}

// Follows the current index, so moving or deleting items renames those behind them. Scripts built
// from it reach the right box as long as the order is the one last rendered. Without a group, the
// item at index 2 is "_2".
std::string TIWZQJQMChoiceButton::GetUniqueName() const {
  TIWZQJQMCustomChoiceButtons* group = GetGroup();
  return group ? group->ItemUniqueName(GetIndex()) : "_" + std::to_string(GetIndex());
}

RTL_DEFINE_CLASS(TIWZQJQMChoiceButtonsList, "IWZQJQMChoiceButtons") {}

TIWZQJQMChoiceButtonsList::TIWZQJQMChoiceButtonsList(const rtl::TClassInfo* AItemClass,
                                                     TIWZQJQMCustomChoiceButtons* AOwner)
    : TZQCollection(AItemClass), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQMChoiceButtonsList::GetOwner() const { return FOwner; }

RTL_DEFINE_CLASS(TIWZQJQMCustomChoiceButtons, "IWZQJQMChoiceButtons") {}

TIWZQJQMCustomChoiceButtons::TIWZQJQMCustomChoiceButtons(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetHeight(41);
  SetClip(false);
  SetAlign(vcl::alTop);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomChoiceButtons::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  // The base may return no tag; the role is then left out.
  if (result && ChoiceOptions()->GetFieldContainer()) result->AddStringParam("data-role", "fieldcontain");
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomChoiceButtons::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMChoiceButtonsOptions* o = ChoiceOptions();
  auto fieldset = iw::TIWHTMLTag::CreateTag("fieldset");
  // Both attributes go together: "controlgroup" makes jQuery Mobile join the items into one block,
  // and "data-type" gives its direction. Without an orientation the items stay separate.
  if (o->GetGroupOrientation() != jqmdtNone) {
    fieldset->AddStringParam("data-type", IWZQJQMDataTypeStr[o->GetGroupOrientation()]);
    fieldset->AddStringParam("data-role", "controlgroup");
  }
  // The legend is added before the items because HTML expects it as the first child of a fieldset.
  if (!o->GetCaption().empty()) fieldset->AddTag("legend")->AddText(o->GetCaption());
  for (int i = 0; i < ItemCount(); ++i) RenderItem(fieldset.get(), i);
  return fieldset;
}

// The id is built from the index, while the name is the caller's choice, so the two can differ in
// a derived group. The new tag is returned for further attributes.
iw::TIWHTMLTag* TIWZQJQMCustomChoiceButtons::AddItemInput(iw::TIWHTMLTag* AFieldset, int AIndex,
                                                         const std::string& AName, const std::string& AValue,
                                                         bool AChecked, bool ADisabled) {
  iw::TIWHTMLTag* input = AFieldset->AddTag("input");
  input->AddStringParam("type", InputType());
  input->AddStringParam("name", AName);
  input->AddStringParam("id", ItemUniqueName(AIndex));
  input->AddStringParam("value", AValue);
  input->AddStringParam("index", std::to_string(AIndex));
  // In HTML the mere presence of "checked" or "disabled" switches it on, whatever its value, so
  // each is added only when true.
  if (AChecked) input->AddStringParam("checked", "checked");
  if (ADisabled) input->AddStringParam("disabled", "disabled");
  ChoiceOptions()->AddHTML5(input);
  return input;
}

TZQPart TIWZQJQMCustomChoiceButtons::Inputs() { return ZQJQMBelow(GetHTMLName(), ":input"); }

// AChanged tells the two uses apart: null means a full render, otherwise just what changed during
// a callback is written and the bindings are left alone.
void TIWZQJQMCustomChoiceButtons::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    if (!FChanges.Take().empty()) {
      // Every input of the group's type in the group's element.
      const TZQPart inputs = TZQPart::Expr(TZQScriptWriter(ZQJQuery)
                                               .Code("(")
                                               .Str(std::string("input[type='") + InputType() + "']")
                                               .Code(",")
                                               .Str("#" + GetHTMLName())
                                               .Code(")")
                                               .Take());
      // The state is read here, not when it was marked: a group disabled and enabled again in one
      // callback sends a single "enable".
      ops.At(inputs).Call("checkboxradio", GetEnabled() ? "enable" : "disable");
    }
    return;
  }
  // No FChanges.Clear(): the group's markup holds no enabled state, so a
  // change marked before a re-render in the same answer is still written.
  ChoiceOptions()->GetGroupEvents()->WriteBindings(ops, Inputs(), GetHTMLName());
  ops.Raw("");
  WriteItemLines(ops);
}

// The base stores the state before the change is queued, since WriteWidgetScript reads it back
// later. The mark needs no name, as the writer asks only whether there is one.
void TIWZQJQMCustomChoiceButtons::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  inherited::SetEnabled(AValue);
  if (!Sending()) return;
  FChanges.Mark(nullptr, 0);
  ZQQueueChanges(this, this);
}

// ASelector is put into the script as an expression, not as a quoted string, so it has to be
// complete script code such as a jQuery call.
std::string TIWZQJQMCustomChoiceButtons::jsEnable(const std::string& ASelector) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(ASelector)).Call("checkboxradio", "enable"); });
}

// Builds text without touching the group's own enabled state, which SetEnabled keeps.
std::string TIWZQJQMCustomChoiceButtons::jsDisable(const std::string& ASelector) {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(ASelector)).Call("checkboxradio", "disable"); });
}

// For use after a script has changed the inputs directly: the drawn boxes follow once the widget
// is refreshed.
std::string TIWZQJQMCustomChoiceButtons::jsRefresh() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(Inputs()).Call("checkboxradio", "refresh"); });
}

}  // namespace zq
