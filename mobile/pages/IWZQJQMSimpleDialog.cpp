/*
 * Opens a dialog of the simpledialog2 plug-in when one of a list of other controls is clicked. A
 * full render turns the options into one JSON object, with the chosen mode's settings merged in
 * and the buttons filed under their captions, and binds a click handler holding that object for
 * each listed control. While the page is shown, the server can close the dialog or replace its
 * content through short script statements. The list only points at its controls, so the dialog
 * asks to be told when one is destroyed and then clears the pointer. At design time a static
 * picture of the dialog is built instead.
 */
#include "mobile/pages/IWZQJQMSimpleDialog.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

// The debug switch picks the full or the minified build. SimpleDialogCSS asks the same switch, so
// script and stylesheet change together.
const char* SimpleDialogJS() {
  return ZQJavascriptDebug() ? "SimpleDialog/jquery.mobile.simpledialog.2.0.js"
                             : "SimpleDialog/jquery.mobile.simpledialog.2.0.min.js";
}

const char* SimpleDialogCSS() {
  return ZQJavascriptDebug() ? "SimpleDialog/jquery.mobile.simpledialog.css"
                             : "SimpleDialog/jquery.mobile.simpledialog.min.css";
}

}  // namespace

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialogButton, "IWZQJQMSimpleDialog") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIMPLEDIALOG_BUTTON); }

void TIWZQJQMSimpleDialogButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIMPLEDIALOG_BUTTON);
}

// A button captioned "OK" with settings S becomes {"OK": S}. Without settings it becomes {"OK":
// {}}, so the caption still reaches the plug-in and the button is not lost.
ISuperObject TIWZQJQMSimpleDialogButton::Keyed(ISuperObject AOwn) {
  // The plug-in finds a button's settings under its caption.
  ISuperObject result(new TSuperObject(stObject));
  result->AsObject()->PutO(GetText(), AOwn ? AOwn : ISuperObject(new TSuperObject(stObject)));
  return result;
}

ISuperObject TIWZQJQMSimpleDialogButton::GetJSon() {
  return FOwnMembers ? TIWZQJSon::GetJSon() : Keyed(TIWZQJSon::GetJSon());
}

void TIWZQJQMSimpleDialogButton::AddHTML5(iw::TIWHTMLTag* ATag) {
  // A design-page button carries its own settings, not the caption's entry.
  FOwnMembers = true;
  TIWZQJSon::AddHTML5(ATag);
  // The flag must not outlast the call: left on, the next GetJSon would return the bare settings
  // without the caption the plug-in looks them up by.
  FOwnMembers = false;
}

ISuperObject TIWZQJQMSimpleDialogButton::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                   bool AOnlyCount) {
  ISuperObject own = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A count is returned as it is, since filing it under the caption would hide it from the caller.
  return AOnlyCount ? own : Keyed(own);
}

// Inside nested functions of a handler "this" is bound anew; "self" keeps the clicked element
// within their reach.
std::string TIWZQJQMSimpleDialogButton::ClickFixedScript(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return TZQScriptWriter("var self = this;").Break().Take();
}

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialogButtons, "IWZQJQMSimpleDialog") {}

TIWZQJQMSimpleDialogButtons::TIWZQJQMSimpleDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQMSimpleDialogButton::StaticClass()) {
  SetObjectForm(true);
}

// ---------------------------------------------------------------------------
// Mode objects and options
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialogModeBlank, "IWZQJQMSimpleDialog") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIMPLEDIALOG_BLANK); }

void TIWZQJQMSimpleDialogModeBlank::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIMPLEDIALOG_BLANK);
}

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialogModeButton, "IWZQJQMSimpleDialog") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIMPLEDIALOG_BUTTONMODE);
}

void TIWZQJQMSimpleDialogModeButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIMPLEDIALOG_BUTTONMODE);
}

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialogOptions, "IWZQJQMSimpleDialog") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIMPLEDIALOG_OPTIONS); }

void TIWZQJQMSimpleDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIMPLEDIALOG_OPTIONS);
}

// Only the mode in force contributes: jqmsdomButton takes the button settings, any other value the
// blank ones, and the settings of the mode not chosen stay out of the result. The entries are
// added to AOwn itself, not to a copy. If the mode has nothing to give, AOwn comes back untouched,
// even when null; if only AOwn is missing, a new object is made to hold the mode's entries.
ISuperObject TIWZQJQMSimpleDialogOptions::WithMode(ISuperObject AOwn) {
  // The plug-in reads the mode's settings at the top level of its options.
  TIWZQJSon* mode = GetMode() == jqmsdomButton ? static_cast<TIWZQJSon*>(GetModeButtonOptions())
                                               : static_cast<TIWZQJSon*>(GetModeBlankOptions());
  ISuperObject extra = mode->GetJSon();
  if (!extra || !extra->AsObject()) return AOwn;
  if (!AOwn || !AOwn->AsObject()) AOwn = ISuperObject(new TSuperObject(stObject));
  for (const auto& e : *extra->AsObject()) AOwn->AsObject()->PutO(e.Name, e.Ptr);
  return AOwn;
}

ISuperObject TIWZQJQMSimpleDialogOptions::GetJSon() { return WithMode(TIWZQJSon::GetJSon()); }

ISuperObject TIWZQJQMSimpleDialogOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                    TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // The mode is merged into a complete set of options only. A count, or a request for particular
  // members, is answered from this object's own members.
  return AOnlyCount || AMembers ? result : WithMode(result);
}

std::string TIWZQJQMSimpleDialogOptions::jsClose() {
  return TZQScriptWriter(ZQJQuery).Code(GetJsPrefix()).Code(".close();").Take();
}

// jsClose only builds the text, for use inside other script; this method also sends it.
// UpdateBlank and jsUpdateBlank divide the work in the same way.
void TIWZQJQMSimpleDialogOptions::Close() { ZQSendStatements(this, jsClose()); }

std::string TIWZQJQMSimpleDialogOptions::jsUpdateBlank(const std::string& AHtml) {
  // The markup passes through Str, which writes it as a string literal; the Code pieces go out as
  // they stand. Passed through Code, the HTML would be read as script.
  return TZQScriptWriter(ZQJQuery).Code(GetJsPrefix()).Code(".updateBlank(").Str(AHtml).Code(");").Take();
}

void TIWZQJQMSimpleDialogOptions::UpdateBlank(const std::string& AHtml) { ZQSendStatements(this, jsUpdateBlank(AHtml)); }

// ---------------------------------------------------------------------------
// Control list
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQMControlItem, "IWZQJQMSimpleDialog") {
  c.Prop("Control", &TIWZQJQMControlItem::GetControl, &TIWZQJQMControlItem::SetControl);
}

// Another control item is copied through the published properties, so the control goes through
// SetControl and the dialog is registered for its removal. Any other source is left to the base
// class.
void TIWZQJQMControlItem::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQMControlItem*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

TIWZQJQMControlList* TIWZQJQMControlItem::GetControlList() const {
  return dynamic_cast<TIWZQJQMControlList*>(GetCollection());
}

// The item does not own the control. The dialog therefore registers with the new control and
// withdraws from the old one, and its Notification clears the pointer when the control is
// destroyed. The old control must be released before FControl is overwritten. An item outside a
// control list has no dialog, and simply stores the pointer.
void TIWZQJQMControlItem::SetControl(vcl::TControl* AValue) {
  if (AValue == FControl) return;
  TIWZQJQMControlList* list = GetControlList();
  TIWZQJQMCustomSimpleDialog* dialog = list ? list->GetDialog() : nullptr;
  if (dialog && FControl) FControl->RemoveFreeNotification(dialog);
  FControl = AValue;
  if (dialog && FControl) FControl->FreeNotification(dialog);
}

// The cast gives null both for a missing control and for one without the linking interface; either
// way the name is empty.
std::string TIWZQJQMControlItem::GetControlHTMLName() const {
  auto* link = dynamic_cast<IIWJQMLinkingOptions*>(FControl);
  return link ? link->GetElementID() : std::string();
}

RTL_DEFINE_CLASS(TIWZQJQMControlList, "IWZQJQMSimpleDialog") {}

TIWZQJQMControlList::TIWZQJQMControlList(TIWZQJQMCustomSimpleDialog* AOwner)
    : TZQCollection(TIWZQJQMControlItem::StaticClass()), FDialog(AOwner) {}

rtl::TPersistent* TIWZQJQMControlList::GetOwner() const { return FDialog; }

// Does not stop at the first match, because several items may point at the same control.
void TIWZQJQMControlList::ControlDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<rtl::TComponent*>(GetItems(i)->GetControl()) == AComponent) GetItems(i)->SetControl(nullptr);
}

// ---------------------------------------------------------------------------
// The dialog control
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQMCustomSimpleDialog, "IWZQJQMSimpleDialog") {}

RTL_DEFINE_CLASS(TIWZQJQMSimpleDialog, "IWZQJQMSimpleDialog") {
  using T = TIWZQJQMSimpleDialog;
  c.Prop("JQMSimpleDialogOptions", &T::GetJQMSimpleDialogOptions, &T::SetJQMSimpleDialogOptions);
  c.Prop("ControlList", &T::GetControlList, &T::SetControlList);
  // Has a getter only and is kept out of the form file, so an old form cannot bring back an
  // earlier version number.
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
}

TIWZQJQMCustomSimpleDialog::TIWZQJQMCustomSimpleDialog(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetWidth(100);
  SetHeight(60);
  SetClip(false);
}

// The list goes while the dialog it points back to is still whole. The reset empties the pointer
// before deleting the list, so a notice arriving meanwhile finds no list.
TIWZQJQMCustomSimpleDialog::~TIWZQJQMCustomSimpleDialog() { FControlList.reset(); }

// Creates the list on first request. Code that only wants to know whether there are items tests
// FControlList directly, as the render and notification methods do, and so creates nothing.
TIWZQJQMControlList* TIWZQJQMCustomSimpleDialog::GetControlList() {
  if (!FControlList) FControlList = std::make_unique<TIWZQJQMControlList>(this);
  return FControlList.get();
}

void TIWZQJQMCustomSimpleDialog::GetScriptLinksAfterJQM(rtl::TStrings* AList) {
  inherited::GetScriptLinksAfterJQM(AList);
  // The plug-in builds on jQuery Mobile, so its script belongs among the links loaded after it.
  AList->Add(SimpleDialogJS());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomSimpleDialog::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, SimpleDialogCSS(), IsDesigning());
  return result;
}

std::string TIWZQJQMCustomSimpleDialog::GetRenderScript() {
  // With no items there is nothing to bind, and not even an empty ready function is written.
  if (!FControlList || FControlList->GetCount() == 0) return {};
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  // An item without a control opens nothing, but the ready function stays.
  return ZQReadyBlockScript(ZQJQuery, "(function(){", lines);
}

void TIWZQJQMCustomSimpleDialog::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A callback writes nothing here: the handlers bound by the full render keep the options as they
  // were at that time.
  if (AChanged || !FControlList) return;
  // The plug-in is addressed through the dialog's element (its id is the HTML name).
  const std::string open =
      ZQJQWidgetCreate(TZQPart::Id(GetHTMLName()).Code(), "simpledialog2", GetJQMSimpleDialogOptions());
  TZQWidgetOps ops(AScript);
  for (int i = 0; i < FControlList->GetCount(); ++i) {
    TIWZQJQMControlItem* item = FControlList->GetItems(i);
    if (!item->GetControl()) continue;
    // For a control with element id "BTN1" this gives a delegate call on the document with
    // "#BTN1", "click" and a function that creates the dialog. Since the document holds the
    // handler, it still works after the control's markup is replaced. All items share the same
    // opening script.
    ops.At(TZQPart::Of("document"))
        .Method("delegate", {TZQValue::Str("#" + item->GetControlHTMLName()), TZQValue::Str("click"),
                             TZQValue::Code("function(e) {" + open + "}")});
  }
}

void TIWZQJQMCustomSimpleDialog::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  AList->Add(GetJQHTMLName());
}

// Imitates the plug-in's result with plain markup, as no script builds the dialog on the design
// page. The order is header, then prompt and buttons or the blank content.
iw::TIWHTMLTagPtr TIWZQJQMCustomSimpleDialog::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  TIWZQJQMSimpleDialogOptions* o = GetJQMSimpleDialogOptions();
  // The text "false" stands for no header; an empty text still draws the bar. Without a header
  // theme the bar takes "a", giving the class "ui-header ui-bar-a".
  if (o->GetHeaderText() != "false") {
    iw::TIWHTMLTag* header = tag->AddTag("div");
    const std::string theme = o->GetThemeHeader().empty() ? std::string("a") : o->GetThemeHeader();
    header->AddStringParam("class", "ui-header ui-bar-" + theme);
    header->AddTag("label")->AddText(o->GetHeaderText());
  }
  if (o->GetMode() == jqmsdomButton) {
    TIWZQJQMSimpleDialogModeButton* m = o->GetModeButtonOptions();
    if (!m->GetButtonPrompt().empty()) {
      iw::TIWHTMLTag* prompt = tag->AddTag("div");
      prompt->AddStringParam("style", "text-align:center");
      prompt->AddText(m->GetButtonPrompt());
    }
    TIWZQJQMSimpleDialogButtons* buttons = m->GetButton();
    for (int i = 0; i < buttons->GetCount(); ++i) {
      TIWZQJQMSimpleDialogButton* b = buttons->GetItems(i);
      iw::TIWHTMLTag* a = tag->AddTag("a");
      a->AddStringParam("data-role", "button");
      a->AddStringParam("id", b->GetID());
      // Writes the button's bare settings as attributes, through the flag that keeps the caption's
      // entry out.
      b->AddHTML5(a);
      a->AddText(b->GetText());
    }
  } else {
    tag->AddText(o->GetModeBlankOptions()->GetBlankContent());
  }
  return tag;
}

// The other half of SetControl's registration. Insertions are ignored, and so are removals during
// the dialog's own destruction, when the list is going away as well.
void TIWZQJQMCustomSimpleDialog::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  inherited::Notification(AComponent, AOperation);
  // Told from the component's destructor: only its identity is usable here.
  if (AOperation == rtl::opRemove && !IsDestroying() && FControlList) FControlList->ControlDestroyed(AComponent);
}

}  // namespace zq
