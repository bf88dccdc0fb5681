#include "components/inputs/IWZQJQRadio.h"

#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

// ===========================================================================
// TIWZQJQCustomRadioButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioButton, "IWZQJQRadio") {}

RTL_DEFINE_CLASS(TIWZQJQRadioButton, "IWZQJQRadio") {
  c.Prop("DataLink", &TIWZQJQRadioButton::GetDataLink, &TIWZQJQRadioButton::SetDataLink)
      .Stored(&TIWZQJQRadioButton::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](TIWZQJQRadioButton* b) { return ZQFrameworkInputCssStored(b); });
}

std::string TIWZQJQCustomRadioButton::jsInputDisabled() {
  const bool usable = GetEnabled() && get_Editable();
  return "el=document.getElementById(\"" + get_HTMLName() + "_INPUT\");if(el){el.disabled=" +
         (usable ? "false" : "true") + "}";
}

iw::TIWHTMLTagPtr TIWZQJQCustomRadioButton::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWRadioButton::RenderAsync(AContext);
  if (iw::TIWApplication* session = AContext.GetWebApplication())
    session->GetCallBackResponse().AddJavaScriptToExecute(jsInputDisabled());
  return tag;
}

void TIWZQJQCustomRadioButton::ShowField(db::TField* AField) { SetChecked(AField && AField->GetAsBoolean()); }

void TIWZQJQCustomRadioButton::DataLinkUpdateData() {
  TIWZQFieldDataLink* link = Link();
  if (!link || !link->GetField()) return;
  link->GetField()->SetAsBoolean(GetChecked());
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

// ===========================================================================
// TIWZQJQCustomRadioGroup
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioGroup, "IWZQJQRadio") {}

RTL_DEFINE_CLASS(TIWZQJQRadioGroup, "IWZQJQRadio") {
  c.Prop("DataLink", &TIWZQJQRadioGroup::GetDataLink, &TIWZQJQRadioGroup::SetDataLink)
      .Stored(&TIWZQJQRadioGroup::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](TIWZQJQRadioGroup* g) { return ZQFrameworkInputCssStored(g); });
}

namespace {
bool IsIntegerField(const db::TField* AField) { return dynamic_cast<const db::TIntegerField*>(AField) != nullptr; }
}  // namespace

void TIWZQJQCustomRadioGroup::ShowField(db::TField* AField) {
  if (!AField)
    SetItemIndex(-1);
  else if (IsIntegerField(AField))
    SetItemIndex(AField->GetAsInteger());
  else
    SetItemIndex(GetItems()->IndexOf(AField->GetEditText()));
}

void TIWZQJQCustomRadioGroup::DataLinkUpdateData() {
  TIWZQFieldDataLink* link = Link();
  db::TField* field = link ? link->GetField() : nullptr;
  if (!field) return;
  const int index = GetItemIndex();
  if (index < 0)
    field->Clear();
  else if (IsIntegerField(field))
    field->SetAsInteger(index);
  else if (index < GetItems()->GetCount())
    link->SetFieldText(GetItems()->Get(index));
  else
    field->Clear();
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

}  // namespace zq
