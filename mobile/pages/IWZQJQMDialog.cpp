/*
 * Builds a jQuery Mobile dialog as a page of its own and lets the server open and close it.
 * Rendering wraps the base container's tag, which becomes the content area, in a new outer element
 * that also holds the header. The options object reaches its dialog through its owner, and showing
 * and closing depend on that link. The id on the outer element must stay the name that ShowDialog
 * navigates to.
 */
#include "mobile/pages/IWZQJQMDialog.h"

#include "mobile/pages/IWZQJQMBindings.h"

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMDialogHeaderOptions, "IWZQJQMDialog") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_DIALOG_HEADER_OPTIONS); }

void TIWZQJQMDialogHeaderOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_DIALOG_HEADER_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMDialogContentOptions, "IWZQJQMDialog") {
  using T = TIWZQJQMDialogContentOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_DIALOG_CONTENT_OPTIONS);
  c.Prop("ContextHTML", &T::GetContextHTML, &T::SetContextHTML).Attribute(zqpaServerOnly);
}

TIWZQJQMDialogContentOptions::~TIWZQJQMDialogContentOptions() = default;

void TIWZQJQMDialogContentOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_DIALOG_CONTENT_OPTIONS);
}

// Creates the list on first use. HasContextHTML tests the pointer directly, so asking whether
// there is a message allocates nothing.
TZQStringList* TIWZQJQMDialogContentOptions::GetContextHTML() {
  if (!FContextHTML) FContextHTML = std::make_unique<TZQStringList>();
  return FContextHTML.get();
}

RTL_DEFINE_CLASS(TIWZQJQMDialogButtonEvents, "IWZQJQMDialog") {}

RTL_DEFINE_CLASS(TIWZQJQMDialogOptions, "IWZQJQMDialog") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_DIALOG_OPTIONS); }

void TIWZQJQMDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_DIALOG_OPTIONS);
}

TIWZQJQMCustomDialog* TIWZQJQMDialogOptions::GetDialog() const { return OwnerOf<TIWZQJQMCustomDialog>(); }

// The target is "#" plus the name RenderHTML writes as the outer id, so the two must change
// together. Options with no owning dialog do nothing.
void TIWZQJQMDialogOptions::ShowDialog() {
  if (TIWZQJQMCustomDialog* d = GetDialog()) ChangePageTo("#" + d->GetJQHTMLName(), ISuperObject());
}

// Returns the bare call without a semicolon, so it can be placed inside other script; Close adds
// the ";" before sending it. Without an owning dialog the result is empty, and Close then sends
// nothing.
std::string TIWZQJQMDialogOptions::jsClose() {
  TIWZQJQMCustomDialog* d = GetDialog();
  return d ? ZQWidgetCallText(d->GetIDJQuery(), "dialog", "close") : std::string();
}

void TIWZQJQMDialogOptions::Close() {
  if (const std::string s = jsClose(); !s.empty()) ZQSendStatements(this, TZQScriptWriter(s).Code(";").Take());
}

RTL_DEFINE_CLASS(TIWZQJQMCustomDialog, "IWZQJQMDialog") {}

RTL_DEFINE_CLASS(TIWZQJQMDialog, "IWZQJQMDialog") {
  c.Prop("JQMDialogOptions", &TIWZQJQMDialog::GetJQMDialogOptions, &TIWZQJQMDialog::SetJQMDialogOptions);
}

TIWZQJQMCustomDialog::TIWZQJQMCustomDialog(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // A page is not placed at coordinates; RenderStyle strips top and left for the same reason.
  GetStyleRenderOptions()->SetRenderPosition(false);
}

TIWZQJQMCustomDialog::~TIWZQJQMCustomDialog() = default;

void TIWZQJQMCustomDialog::SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) {
  if (AOptions) GetJQMDialogOptions()->SetTransition(AOptions->GetTransition());
}

// The reverse of SetCalledCtrlOptions: here the link takes the dialog's transition, and its
// relation type becomes dialog so that jQuery Mobile opens the target as one.
void TIWZQJQMCustomDialog::SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) {
  if (!AOptions) return;
  AOptions->SetRelType(jqmrtDialog);
  AOptions->SetTransition(GetJQMDialogOptions()->GetTransition());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomDialog::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr content = TIWZQJQContainer::RenderHTML(AContext);
  if (!content) return content;
  TIWZQJQMDialogOptions* o = GetJQMDialogOptions();
  const std::string id = GetJQHTMLName();
  // The outer element carries the id: it is the page jQuery Mobile changes to.
  iw::TIWHTMLTagPtr dialog = iw::TIWHTMLTag::CreateTag("div");
  dialog->AddStringParam("id", id);
  dialog->AddStringParam("data-role", "dialog");
  o->AddHTML5(dialog.get());
  TIWZQJQMDialogHeaderOptions* header = o->GetHeaderOptions();
  iw::TIWHTMLTag* h = dialog->AddTag("div");
  h->AddStringParam("data-role", "header");
  if (!header->GetCssClass().empty()) h->AddStringParam("class", header->GetCssClass());
  header->AddHTML5(h);
  // The header size indexes the tag names directly: jqmhsH3 has ordinal 2 and gives "H3". A new
  // size needs an entry in that table too.
  iw::TIWHTMLTag* title = h->AddTag(IWZQJQMHeaderPropStyleStr[header->GetHeaderSize()]);
  title->AddStringParam("class", "ui-title");
  title->AddStringParam("role", "heading");
  if (!header->GetCaption().empty()) title->AddText(header->GetCaption());
  TIWZQJQMDialogContentOptions* co = o->GetContentOptions();
  // The suffix keeps the two ids distinct: a dialog named DLG1 has DLG1 on the outer element and
  // DLG1_CONTENT here.
  content->AddStringParam("id", id + "_CONTENT");
  content->AddStringParam("data-role", "content");
  content->AddStringParam("role", "main");
  if (!co->GetCssClass().empty()) content->AddStringParam("class", co->GetCssClass());
  // An inline padding would override whatever the style sheets set for the content area.
  RemoveIWCssAttr(content.get(), "padding");
  // Markup by its name (callers escape user text).
  if (co->HasContextHTML()) content->AddTag("span")->AddRawText(co->GetContextHTML()->GetText());
  co->AddHTML5(content.get());
  // The content tag is moved into the dialog, so everything that changes it through this pointer
  // has to come before this line.
  dialog->AddTag(std::move(content));
  return dialog;
}

std::string TIWZQJQMCustomDialog::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  RemoveIWCssAttr(style, "top");
  RemoveIWCssAttr(style, "left");
  return RemoveIWSize(style);
}

void TIWZQJQMCustomDialog::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || IsDesigning()) return;
  TIWZQJQMDialogOptions* o = GetJQMDialogOptions();
  TZQWidgetOps ops(AScript);
  // Binds only a handler whose JSON value is a function; a missing value or one of another type is
  // passed over.
  auto bind = [&](TIWZQJSonFunc* AFunc, const char* AEvent) {
    const ISuperObject h = AFunc ? AFunc->GetJSon() : ISuperObject();
    if (h && h->GetDataType() == stFunction)
      ZQJQMBindOffOn(ops, TZQPart::Element(this), AEvent, GetJQHTMLName(), h->AsString());
  };
  // jQuery's widget events carry the widget name as prefix, so the member called "create" is bound
  // as "dialogcreate".
  if (o->IsFuncStored(jqmdoOnCreate)) bind(o->GetOnCreate(), "dialogcreate");
  // jQuery Mobile raises pagehide on the page being left, so this handler also runs when the
  // browser moves from the dialog to some other page, not just on Close.
  if (o->IsFuncStored(jqmdoOnClose)) bind(o->GetOnClose(), "pagehide");
}

}  // namespace zq
