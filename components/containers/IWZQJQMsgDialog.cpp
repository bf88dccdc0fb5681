/*
 * Builds modal message dialogs on the session's active form and carries the user's choice back to
 * the code that asked. The functions at the end fill a setup record, and one creator turns it into
 * a dialog whose setters build title, picture, label and buttons. A press or a close goes to
 * OrderRequest, which locks the dialog, keeps the result and sends a script that makes the browser
 * call DoDialogProcess, where the result is handed over and the dialog finished. FState guards the
 * order: Open, Pending, then Delivered or Failed, so a result is delivered at most once.
 */
#include "components/containers/IWZQJQMsgDialog.h"

#include "components/basic/IWZQJQLabel.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQAjaxEventCall.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWUserMessage.h"

namespace zq {

// Indexed by the value of vcl::TMsgDlgType, so the order must match that enumeration. SetTitle
// reads an entry when it runs; a text changed later does not reach dialogs that already have their
// title. The last place belongs to mtCustom, for which SetTitle takes the server controller's
// title instead.
std::array<std::string, 5> IWZQMsgDlgTitles = {vcl::SMsgDlgWarning, vcl::SMsgDlgError, vcl::SMsgDlgInformation,
                                                vcl::SMsgDlgConfirm, ""};

namespace {
/// The compiled-in pictures of the kinds (components/containers/icons) and
/// the names their converted pictures are cached under.
constexpr const char* kIconResources[] = {"MSGDLG_WARNING", "MSGDLG_ERROR", "MSGDLG_INFORMATION",
                                          "MSGDLG_CONFIRMATION"};
// Four names for five kinds: mtCustom has no picture, so this array and the one above may be
// indexed only after that kind is ruled out.
constexpr const char* kCacheNames[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation"};
constexpr const char* kAutoSizeClass = "ui-dialog-label-autosize";
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQMsgDialog, "IWZQJQMsgDialog") {}

TIWZQJQMsgDialog::TIWZQJQMsgDialog(rtl::TComponent* AOwner) : TIWZQJQDialog(AOwner) {}

// Builds the parts from the default property values once the base is ready. The setters later run
// the same builders again, so these have to cope with parts that already exist. In the designer no
// parts are built.
void TIWZQJQMsgDialog::AfterConstruction() {
  TIWZQJQDialog::AfterConstruction();
  if (!IsDesigning()) {
    SetTitle();
    CreateImage();
    CreateMessage();
    CreateButtons();
  }
  // Closing the dialog in the browser must reach the server as well, or a dialog closed without a
  // press would never report a result.
  GetJQDialogOptions()->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TIWZQJQMsgDialog::DialogClose));
}

TIWZQJQMsgDialog::~TIWZQJQMsgDialog() = default;

// The session may still hold a callback that points at this object. It is withdrawn while the
// dialog is whole, so that a late request from the browser cannot reach a destroyed one.
void TIWZQJQMsgDialog::BeforeDestruction() {
  FProcessCallback.Release(this);
  TIWZQJQDialog::BeforeDestruction();
}

// The picture and the label can be freed by others. Forgetting them here keeps SetNames from
// touching a dead control and lets CreateImage and CreateMessage build new ones.
void TIWZQJQMsgDialog::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQDialog::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove) return;
  if (AComponent == FImage) FImage = nullptr;
  if (AComponent == FLabel) FLabel = nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQMsgDialog::SetDlgType(vcl::TMsgDlgType AValue) {
  if (AValue == FDlgType) return;
  FDlgType = AValue;
  if (IsDesigning()) return;
  SetTitle();
  CreateImage();
  // The label depends on the kind too: without automatic height it starts at 48 beside a picture
  // and at 8 for mtCustom.
  CreateMessage();
}

void TIWZQJQMsgDialog::SetMessage(const std::string& AValue) {
  if (AValue == FMessage) return;
  FMessage = AValue;
  if (!IsDesigning()) CreateMessage();
}

void TIWZQJQMsgDialog::SetButtons(const vcl::TMsgDlgButtons& AValue) {
  if (AValue == FButtons) return;
  FButtons = AValue;
  // Rebuilds the whole list, which also chooses the default button anew.
  if (!IsDesigning()) CreateButtons();
}

void TIWZQJQMsgDialog::SetDefaultButton(vcl::TMsgDlgBtn AValue) {
  if (AValue == FDefaultButton) return;
  FDefaultButton = AValue;
  if (!IsDesigning()) SetDefButton();
}

void TIWZQJQMsgDialog::SetName(const std::string& AValue) {
  TIWZQJQDialog::SetName(AValue);
  SetNames();
}

// Derives the children's names from the dialog's. It runs from both sides: after a child is
// created and after the dialog is renamed. Children built in AfterConstruction, before the dialog
// has a name, are passed over here and named when SetName runs.
void TIWZQJQMsgDialog::SetNames() {
  if (GetName().empty()) return;
  const std::string base = GetJQHTMLName();
  if (FImage) FImage->SetName(base + "IMAGE");
  if (FLabel) FLabel->SetName(base + "LABEL");
}

// ---------------------------------------------------------------------------
// Title, picture, message and buttons
// ---------------------------------------------------------------------------

void TIWZQJQMsgDialog::SetTitle() {
  // The titles are texts; the dialog's title is markup.
  const std::string title = FDlgType == vcl::mtCustom
                                ? (iw::GServerController ? iw::GServerController->GetTitle() : std::string())
                                : IWZQMsgDlgTitles[static_cast<std::size_t>(FDlgType)];
  GetJQDialogOptions()->SetTitle(rtl::HTMLEscapeText(title));
}

// Loads the kind's PNG resource and converts it to an icon, which the caller owns. Null for
// mtCustom.
std::unique_ptr<vcl::TIcon> TIWZQJQMsgDialog::CreateIcon() {
  if (FDlgType == vcl::mtCustom) return nullptr;
  vcl::TPngImage png;
  png.LoadFromResourceName(kIconResources[static_cast<std::size_t>(FDlgType)]);
  auto icon = std::make_unique<vcl::TIcon>();
  icon->AssignGraphic(png);
  return icon;
}

// Brings the picture in line with the kind: mtCustom removes it, another kind creates it once and
// afterwards reuses the control with a new graphic.
void TIWZQJQMsgDialog::CreateImage() {
  if (FDlgType == vcl::mtCustom) {
    if (FImage) {
      TIWZQJQImage* image = FImage;
      // Cleared before the control is freed, so that nothing running during its destruction finds
      // it through the field.
      FImage = nullptr;
      image->Free();
    }
    return;
  }
  if (!FImage) {
    FImage = rtl::Create<TIWZQJQImage>(this);
    SetNames();
    FImage->SetParent(this);
  }
  // The cache name has to change with the kind, because a reused control would otherwise offer the
  // new picture under the old kind's name.
  FImage->GetPicture()->SetCacheName(kCacheNames[static_cast<std::size_t>(FDlgType)]);
  // The picture ends at 8 + 32 = 40, which leaves a gap of 8 before the label at 48.
  FImage->SetBounds(8, 8, 32, 32);
  std::unique_ptr<vcl::TIcon> icon = CreateIcon();
  FImage->GetPicture()->SetGraphic(icon.get());
}

// Creates the label on first use, then lays it out and sets the text. AutoHeight is read here and
// not watched, so it has to be set before the message or the kind, as CreateMsgDialog does.
void TIWZQJQMsgDialog::CreateMessage() {
  if (!FLabel) {
    FLabel = rtl::Create<TIWZQJQLabel>(this);
    SetNames();
    FLabel->SetParent(this);
    FLabel->SetRawText(true);
  }
  if (GetJQDialogOptions()->GetAutoHeight()) {
    // With automatic height the label's size and place are left to the style sheet: the inline
    // size, position, padding and border are switched off and a class takes over.
    iw::TIWStyleRenderOptions* r = FLabel->GetStyleRenderOptions();
    r->SetRenderSize(false);
    r->SetRenderPosition(false);
    r->SetRenderPadding(false);
    r->SetRenderBorder(false);
    const std::string css = FLabel->GetCss();
    // This method runs again with each new message or kind, so the class is added only if absent.
    // The spaces around both texts make whole names match: "a ui-dialog-label-autosize" is found,
    // while a longer name that merely begins the same way is not.
    if ((" " + css + " ").find(std::string(" ") + kAutoSizeClass + " ") == std::string::npos)
      FLabel->SetCss(css + " " + kAutoSizeClass);
  } else {
    // The width keeps a margin of 8 on the right. For a client width of 400 the label gets 400 -
    // 48 - 8 = 344 beside a picture and 400 - 8 - 8 = 384 without one.
    const int left = FDlgType == vcl::mtCustom ? 8 : 48;
    FLabel->SetLeft(left);
    FLabel->SetTop(8);
    FLabel->SetWidth(GetClientWidth() - left - 8);
    FLabel->SetAutoSize(true);
  }
  FLabel->SetCaption(FMessage);
}

vcl::TModalResult TIWZQJQMsgDialog::BtnToRes(vcl::TMsgDlgBtn AButton) { return ZQMsgButtonResult(AButton); }

// The buttons appear in the order of the enumeration, whatever order the caller named them in. The
// list is emptied first, so settings made on earlier button objects are lost.
void TIWZQJQMsgDialog::CreateButtons() {
  TIWZQJQDialogButtons* list = GetJQDialogOptions()->GetButtons();
  list->Clear();
  // The loop value is both the button and the index of its caption, so the caption array has to
  // follow the enumeration from mbYes to mbClose.
  for (int b = vcl::mbYes; b <= vcl::mbClose; ++b) {
    const auto btn = static_cast<vcl::TMsgDlgBtn>(b);
    if (!FButtons.Contains(btn)) continue;
    TIWZQJQCustomDialogButton* item = list->Add();
    item->SetText(IWZQMsgButtonCaptions[static_cast<std::size_t>(b)]);
    // The tag carries the modal result. ClickEvent reads it to learn what was pressed, and
    // SetDefButton to find the default, so it must not be used for anything else.
    item->SetTag(BtnToRes(btn));
    item->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TIWZQJQMsgDialog::ClickEvent));
  }
  SetDefButton();
}

// Takes the focus mark from the whole list, then gives it to the first button whose result equals
// that of the default. If the set holds no such button, for instance mbOK with just Yes and No,
// none is marked.
void TIWZQJQMsgDialog::SetDefButton() {
  TIWZQJQDialogButtons* list = GetJQDialogOptions()->GetButtons();
  for (int i = 0; i < list->GetCount(); ++i) list->GetItems(i)->SetFocused(false);
  const vcl::TModalResult wanted = BtnToRes(FDefaultButton);
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItems(i)->GetTag() == wanted) {
      list->GetItems(i)->SetFocused(true);
      break;
    }
}

// ---------------------------------------------------------------------------
// The answer protocol
// ---------------------------------------------------------------------------

std::string TIWZQJQMsgDialog::GetDialogProcessName() { return GetHTMLName() + ".DoDialogProcess"; }

// One handler serves the whole button list; the sender's tag tells the presses apart. A sender
// that is no dialog button is ignored.
void TIWZQJQMsgDialog::ClickEvent(rtl::TObject* Sender, rtl::TStrings*) {
  auto* button = dynamic_cast<TIWZQJQCustomDialogButton*>(Sender);
  if (!button) return;
  OrderRequest(static_cast<vcl::TModalResult>(button->GetTag()));
}

// Swaps the browser's handler that runs before a close: jQuery UI cancels the close when it
// returns false.
void TIWZQJQMsgDialog::AllowClose(bool AValue) {
  GetJQDialogOptions()->GetOnBeforeClose()->SetScript(AValue ? "function (event,ui){return true;}"
                                                             : "function (event,ui){return false;}");
}

// Keeps the dialog open and its buttons dead while a result waits for delivery. The earlier states
// are remembered first, so that Unlock does not enable a button the developer had disabled.
void TIWZQJQMsgDialog::Lock() {
  AllowClose(false);
  TIWZQJQDialogButtons* list = GetJQDialogOptions()->GetButtons();
  FDisabledBeforeLock.assign(static_cast<std::size_t>(list->GetCount()), false);
  for (int i = 0; i < list->GetCount(); ++i) {
    FDisabledBeforeLock[static_cast<std::size_t>(i)] = list->GetItems(i)->GetDisabled();
    list->GetItems(i)->SetDisabled(true);
  }
  FCloseOnEscapeBeforeLock = GetJQDialogOptions()->GetCloseOnEscape();
  GetJQDialogOptions()->SetCloseOnEscape(false);
}

void TIWZQJQMsgDialog::Unlock() {
  // Only what the lock changed goes back to the browser.
  AllowClose(true);
  TIWZQJQDialogButtons* list = GetJQDialogOptions()->GetButtons();
  for (int i = 0; i < list->GetCount(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    // The list may have been rebuilt with more buttons since the lock; a button without a
    // remembered state counts as enabled.
    const bool disabled = at < FDisabledBeforeLock.size() && FDisabledBeforeLock[at];
    if (list->GetItems(i)->GetDisabled() != disabled) list->GetItems(i)->SetDisabled(disabled);
  }
  if (GetJQDialogOptions()->GetCloseOnEscape() != FCloseOnEscapeBeforeLock)
    GetJQDialogOptions()->SetCloseOnEscape(FCloseOnEscapeBeforeLock);
}

void TIWZQJQMsgDialog::OrderRequest(vcl::TModalResult AResult) {
  // One result per dialog: what the browser sends after it is ordered
  // changes nothing. After a failed delivery a press closes the dialog.
  if (FState == TState::Failed) {
    FState = TState::Delivered;
    Finish();
    return;
  }
  if (FState != TState::Open) return;
  // With nobody to receive the result there is no need for a second request, and the dialog
  // finishes at once.
  if (!FResultProc && !FOnResult.Assigned()) {
    FState = TState::Delivered;
    Finish();
    return;
  }
  // Set before the lock and the executing handler, so that a further press or close arriving from
  // here on is ignored.
  FState = TState::Pending;
  FPendingResult = AResult;
  Lock();
  // The procedure takes precedence; the event runs only without it. CallResult chooses the same
  // way.
  if (FExecutingProc)
    FExecutingProc(this, AResult);
  else if (FOnExecuting.Assigned())
    FOnExecuting(this, AResult, FData);
  // The name has to be registered before the browser can call it. It is the same name the script
  // below carries.
  if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar())
    FProcessCallback.Register(session, GetDialogProcessName(),
                              TIWZQCallBackHandler(this, &TIWZQJQMsgDialog::DoDialogProcess));
  // Delivery takes a second request: the answer to this press first brings the lock and the
  // executing handler's changes to the browser, and its script then asks for the result. A result
  // of 6 is written as "&res=6".
  AddJavaScriptToResponse(ZQAjaxEventCall("&res=" + std::to_string(AResult), GetIWCLName(), GetDialogProcessName()),
                          true, true);
}

void TIWZQJQMsgDialog::DoDialogProcess(rtl::TStringList*) {
  // The kept result, delivered once; the posted "res" is not trusted.
  if (FState != TState::Pending) return;
  // Changed before the handler runs, so that a repeated request cannot deliver the result again.
  FState = TState::Delivered;
  try {
    CallResult(FPendingResult);
  } catch (const std::exception& e) {
    // A failed callback answers with its error alone, which would leave the
    // dialog locked in the browser: the error is shown by the same browser
    // function in an answer that also gives the buttons, the Escape key and
    // the close back. The dialog stays until the user closes it (a press
    // does, without a second delivery). The visitor reads the developer's own
    // message or a generic text; any other detail goes to the log.
    FState = TState::Failed;
    Unlock();
    AddJavaScriptToResponse(
        TZQScriptWriter("IWCallbackError(").Str(iw::IWVisitorErrorText(e, "message dialog result")).Code(");").Take(),
        true, true);
    return;
  }
  Finish();
}

// Whatever the handler throws, closing is allowed again before the exception moves on. That
// includes exceptions not derived from std::exception, which DoDialogProcess does not catch; the
// state is then Delivered, and a close by the user finishes the dialog.
void TIWZQJQMsgDialog::CallResult(vcl::TModalResult AResult) {
  try {
    if (FResultProc)
      FResultProc(this, AResult);
    else if (FOnResult.Assigned())
      FOnResult(this, AResult, FData);
  } catch (...) {
    AllowClose(true);
    throw;
  }
}

void TIWZQJQMsgDialog::DialogClose(rtl::TObject*, rtl::TStrings*) {
  // Closed before any press: Cancel. While a result waits for its delivery
  // the close changes nothing (the browser refuses it; a forged one too).
  switch (FState) {
    // Takes the same path as a press, so the receiver gets mrCancel even if the dialog shows no
    // Cancel button.
    case TState::Open: OrderRequest(vcl::mrCancel); break;
    case TState::Pending: break;
    case TState::Delivered:
    // Nothing is left to deliver. Moving Failed to Delivered keeps a later press from finishing
    // the dialog a second time.
    case TState::Failed: FState = TState::Delivered; Finish(); break;
  }
}

void TIWZQJQMsgDialog::Finish() { FFreeAfterEvent.Finish(this); }

// A handler can finish the dialog while the base class is still working on the event, as
// ClickEvent does when there is no receiver. Running the event through the object that Finish uses
// lets it know that the call is still under way.
void TIWZQJQMsgDialog::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  FFreeAfterEvent.Run(this, [&] { TIWZQJQDialog::CallEvent(AEventPath, AParams, AIsAjax); });
}

// ---------------------------------------------------------------------------
// Creators
// ---------------------------------------------------------------------------

namespace {

// The creators fill this record by position, so a field added in the middle shifts the later
// values. Message and Buttons are references to the caller's arguments: the record is for passing
// on within one call and must not be stored.
struct TZQMsgDialogSetup {
  const std::string& Message;
  vcl::TMsgDlgType DlgType;
  const vcl::TMsgDlgButtons& Buttons;
  vcl::TMsgDlgBtn DefaultButton = vcl::mbOK;
  // A negative value in either coordinate leaves the dialog's position setting alone.
  int X = -1;
  int Y = -1;
  bool AutoHeight = false;
  TIWZQMsgDialogEvent OnResult;
  TZQVarArray Data;
  TIWZQMsgDialogResultProc ResultProc;
};

// Needs a session with an active form and throws EIWZQJQuery otherwise. The form owns the dialog,
// so callers must not delete the pointer they get. Nothing is rendered here.
TIWZQJQMsgDialog* CreateMsgDialog(const TZQMsgDialogSetup& S) {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session) throw EIWZQJQuery("There is no available session!");
  auto* form = dynamic_cast<iw::TIWForm*>(session->GetActiveForm());
  if (!form) throw EIWZQJQuery("There is no Active Form!");
  auto* dlg = rtl::Create<TIWZQJQMsgDialog>(form);
  try {
    // Switched off until the end of the setup, because the setters below change a dialog the page
    // does not have yet.
    dlg->DisableAjaxResponse();
    // The picture and label built during construction get their names through this call.
    dlg->SetName(ZQFindUniqueComponentName(form, "IWZQMsgDialog"));
    dlg->SetParent(form);
    TIWZQJQDialogOptions* o = dlg->GetJQDialogOptions();
    // Both coordinates have to be given: X = 10 with Y = -1 is not placed at all.
    if (S.X >= 0 && S.Y >= 0) {
      o->SetPosition(jqdopCustom);
      dlg->SetLeft(S.X);
      dlg->SetTop(S.Y);
    }
    o->SetModal(true);
    o->SetStack(true);
    // Must come before the kind and the message, whose setters lay out the label according to it.
    o->SetAutoHeight(S.AutoHeight);
    dlg->SetDlgType(S.DlgType);
    dlg->SetMessage(S.Message);
    dlg->SetButtons(S.Buttons);
    dlg->SetDefaultButton(S.DefaultButton);
    dlg->SetOnResult(S.OnResult);
    dlg->SetData(S.Data);
    dlg->SetResultProc(S.ResultProc);
    dlg->EnableAjaxResponse();
  } catch (...) {
    // The form already owns the half-built dialog; without this it would stay there after the
    // error.
    dlg->Free();
    throw;
  }
  return dlg;
}

/// Creates the dialog and, during a callback, renders it into the page.
TIWZQJQMsgDialog* ShowMsgDialog(const TZQMsgDialogSetup& S) {
  // Outside a callback the dialog remains a child of the form and goes out when the form is
  // rendered.
  TIWZQJQMsgDialog* dlg = CreateMsgDialog(S);
  if (ZQIsCallBack()) {
    try {
      RenderRegionAsync(dlg, false, false, false, rramDefaultMethod, "");
    } catch (...) {
      // A dialog that could not be rendered is removed, so the form keeps no modal dialog the
      // caller knows nothing of.
      dlg->Free();
      throw;
    }
  }
  return dlg;
}

}  // namespace

// The creating variants stop before rendering, so the caller can still adjust the dialog but has
// to bring it into the page during a callback. Without a default button given, mbOK is taken.
TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                          const TZQVarArray& AData) {
  return CreateMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, false, AOnResult, AData, nullptr});
}

TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                          const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData) {
  return CreateMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, -1, -1, false, AOnResult, AData, nullptr});
}

// The variants with a procedure leave the event empty; the procedure gets just the dialog and the
// result.
TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons,
                                          const TIWZQMsgDialogResultProc& AResultProc) {
  return CreateMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, false, nullptr, {}, AResultProc});
}

TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                          const TIWZQMsgDialogResultProc& AResultProc) {
  return CreateMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, -1, -1, false, nullptr, {}, AResultProc});
}

// Returns at once and does not wait for the user: the result arrives in a later request through
// the event, so code that depends on the answer belongs there and not after this call.
TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                 const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, false, AOnResult, AData, nullptr});
}

TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                 const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, -1, -1, false, AOnResult, AData, nullptr});
}

TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogResultProc& AResultProc) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, false, nullptr, {}, AResultProc});
}

TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                 const TIWZQMsgDialogResultProc& AResultProc) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, -1, -1, false, nullptr, {}, AResultProc});
}

// X and Y become the dialog's left and top. If either is negative, the dialog is shown as
// IWZQMessageDlg would show it.
TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y,
                                    const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, X, Y, false, AOnResult, AData, nullptr});
}

TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y, vcl::TMsgDlgBtn ADefaultButton,
                                    const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, X, Y, false, AOnResult, AData, nullptr});
}

TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y,
                                    const TIWZQMsgDialogResultProc& AResultProc) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, X, Y, false, nullptr, {}, AResultProc});
}

TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y, vcl::TMsgDlgBtn ADefaultButton,
                                    const TIWZQMsgDialogResultProc& AResultProc) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, ADefaultButton, X, Y, false, nullptr, {}, AResultProc});
}

// Turns on automatic height, so the label's size comes from the style sheet and not from the
// dialog's client width.
TIWZQJQMsgDialog* IWZQMessageDlgEx(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                   const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                   const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, true, AOnResult, AData, nullptr});
}

// AData is stored on the dialog but not passed to the procedure, since CallResult hands the data
// to the event alone.
TIWZQJQMsgDialog* IWZQMessageDlgEx(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                   const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogResultProc& AResultProc,
                                   const TZQVarArray& AData) {
  return ShowMsgDialog({AMessage, ADlgType, AButtons, vcl::mbOK, -1, -1, true, nullptr, AData, AResultProc});
}

}  // namespace zq
