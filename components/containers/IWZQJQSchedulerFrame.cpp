/*
 * Builds a modal dialog for editing one scheduler event and moves the event's data into and out of
 * its controls. The constructor makes the controls; Init fits title, captions, date format and
 * enabled state to the operation; EventToControls fills the controls and records the event as
 * current; ControlsToEvent validates the input and writes back what differs. Apply and Save pass
 * the current event to the scheduler, and closing the dialog is reported to it as well. Init and
 * ControlsToEvent need a scheduler, because the locale comes from it. A static object at the end
 * connects the frame and the delete question to the scheduler.
 */
#include "components/containers/IWZQJQSchedulerFrame.h"

#include <cmath>

#include "components/basic/IWZQJQLabel.h"
#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQMsgDialog.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMemo.h"
#include "components/inputs/IWZQJQSpinEdit.h"
#include "components/inputs/IWZQJQTimePicker.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/NetEncoding.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSchedulerFrame, "IWZQJQSchedulerFrame") {}

namespace {

// The frame is the owner in each call, so it frees the control, while AParent only decides where
// the control is shown. The dialog region has the frame in both roles; the labels and inputs have
// the region as parent.
template <class T>
T* Place(TIWZQJQSchedulerFrame* AFrame, vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop,
         int AWidth, int AHeight) {
  T* c = rtl::Create<T>(AFrame);
  c->SetName(AName);
  c->SetParent(AParent);
  c->SetBounds(ALeft, ATop, AWidth, AHeight);
  return c;
}

// Needs IWFrameRegion to exist already, so the constructor must create the dialog before the first
// label. The same holds for Input.
TIWZQJQLabel* Caption(TIWZQJQSchedulerFrame* AFrame, const char* AName, int ALeft, int ATop, const char* AText) {
  auto* l = Place<TIWZQJQLabel>(AFrame, AFrame->IWFrameRegion, AName, ALeft, ATop, 70, 16);
  l->SetText(AText);
  return l;
}

template <class T>
T* Input(TIWZQJQSchedulerFrame* AFrame, const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
  T* c = Place<T>(AFrame, AFrame->IWFrameRegion, AName, ALeft, ATop, AWidth, AHeight);
  // 11000 lies above the 9999 the constructor gives the dialog region; keep that order if either
  // number changes.
  c->SetZIndex(11000);
  return c;
}

// Anchoring left and right keeps both margins, so the width follows the region: when it grows by
// 100, a field 423 wide becomes 523. The height stays as it was set.
const vcl::TAnchors kStretched{vcl::akLeft, vcl::akTop, vcl::akRight};

}  // namespace

// The order of the steps matters: the region comes first because the labels and inputs are
// parented to it, and the active control is set last because edSubject must exist by then. The
// texts and date formats given here are starting values, several of which Init replaces from the
// locale.
TIWZQJQSchedulerFrame::TIWZQJQSchedulerFrame(rtl::TComponent* AOwner) : TIWZQJQSchedulerCustomFrame(AOwner) {
  SetBounds(0, 0, 555, 356);
  IWFrameRegion = Place<TIWZQJQDialog>(this, this, "IWFrameRegion", 0, 0, 555, 356);
  IWFrameRegion->SetAlign(vcl::alClient);
  IWFrameRegion->SetZIndex(9999);
  IWFrameRegion->SetVisible(false);
  TIWZQJQDialogOptions* o = IWFrameRegion->GetJQDialogOptions();
  o->SetHeight(356);
  o->SetWidth(555);
  o->SetModal(true);
  o->SetTitle("Manage the Calendar");
  o->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsClose));
  // The order of this table is a contract: DoGetApplyButton, DoGetSaveButton and DoGetCloseButton
  // fetch the buttons by position 0, 1 and 2. Inserting or moving an entry means changing those
  // indexes too.
  const struct {
    const char* Text;
    const char* Icon;
    void (TIWZQJQSchedulerFrame::*Click)(rtl::TObject*, rtl::TStrings*);
  } buttons[] = {{"Apply", "ui-icon-check", &TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonApplyClick},
                 {"Save", "ui-icon-disk", &TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonSaveClick},
                 {"Close", "ui-icon-close", &TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonCloseClick}};
  for (const auto& b : buttons) {
    TIWZQJQCustomDialogButton* button = o->GetButtons()->Add();
    button->SetText(b.Text);
    button->GetIcons()->SetPrimary(b.Icon);
    button->GetOnClick()->SetOnEvent(TIWZQEvent(this, b.Click));
  }

  lblSubject = Caption(this, "lblSubject", 24, 24, "Subject:");
  lblStart = Caption(this, "lblStart", 24, 56, "Start Time:");
  lblEnd = Caption(this, "lblEnd", 24, 88, "End Time:");
  lblLocation = Caption(this, "lblLocation", 24, 120, "Location:");
  lblParticipants = Caption(this, "lblParticipants", 24, 152, "Participants:");
  lblColorIndex = Caption(this, "lblColorIndex", 432, 88, "Color:");
  edSubject = Input<TIWZQJQEdit>(this, "edSubject", 104, 24, 423, 21);
  edSubject->SetAnchors(kStretched);
  edStartDate = Input<TIWZQJQDatePicker>(this, "edStartDate", 104, 56, 121, 21);
  // Holds only until Init sets the locale's working format on both date pickers.
  edStartDate->GetJQDatePickerOptions()->SetDateFormat("mm/dd/yyyy");
  edStartTime = Input<TIWZQJQTimePicker>(this, "edStartTime", 240, 56, 65, 21);
  edEndDate = Input<TIWZQJQDatePicker>(this, "edEndDate", 104, 88, 121, 21);
  edEndDate->GetJQDatePickerOptions()->SetDateFormat("mm/dd/yyyy");
  edEndTime = Input<TIWZQJQTimePicker>(this, "edEndTime", 240, 88, 65, 21);
  edEndTime->GetJQTimePickerOptions()->SetMyPosition("center center");
  edAllDay = Input<TIWZQJQCheckBoxEx>(this, "edAllDay", 320, 56, 97, 21);
  edAllDay->SetCaption("All day");
  edCrossDay = Input<TIWZQJQCheckBoxEx>(this, "edCrossDay", 432, 56, 95, 21);
  edCrossDay->SetCaption("Cross Day");
  edRecurring = Input<TIWZQJQCheckBoxEx>(this, "edRecurring", 320, 88, 97, 21);
  edRecurring->SetCaption("Recurring");
  edColorIndex = Input<TIWZQJQSpinEdit>(this, "edColorIndex", 480, 88, 48, 21);
  edColorIndex->SetAlignment(vcl::taRightJustify);
  // The same range, -1 to 21, is checked again on the server in ControlsToEvent and named in its
  // message, so change the limits in both places.
  edColorIndex->GetJQSpinOptions()->SetMin(rtl::Variant("-1"));
  edColorIndex->GetJQSpinOptions()->SetMax(rtl::Variant("21"));
  edLocation = Input<TIWZQJQEdit>(this, "edLocation", 104, 120, 423, 21);
  edLocation->SetAnchors(kStretched);
  edParticipants = Input<TIWZQJQMemoEx>(this, "edParticipants", 104, 152, 423, 90);
  edParticipants->SetAnchors(kStretched);
  IWFrameRegion->SetActiveControl(edSubject);
}

// Position 0 is the first entry of the constructor's button table; Init uses this getter's result
// to switch Apply off for viewing.
TIWZQJQCustomDialogButton* TIWZQJQSchedulerFrame::DoGetApplyButton() {
  return IWFrameRegion->GetJQDialogOptions()->GetButtons()->GetItems(0);
}
TIWZQJQCustomDialogButton* TIWZQJQSchedulerFrame::DoGetSaveButton() {
  return IWFrameRegion->GetJQDialogOptions()->GetButtons()->GetItems(1);
}
TIWZQJQCustomDialogButton* TIWZQJQSchedulerFrame::DoGetCloseButton() {
  return IWFrameRegion->GetJQDialogOptions()->GetButtons()->GetItems(2);
}

// Turns a frame without a scheduler into a readable exception instead of a null dereference.
// Callers can therefore use the result without testing FScheduler themselves.
TIWZQJQSchedulerLocale* TIWZQJQSchedulerFrame::Locale() {
  if (!FScheduler) throw EIWZQJQuery("The scheduler's editor shows no event!");
  return FScheduler->GetJQSchedulerLocale();
}

// Can be called again for another operation on the same frame, since each setting made here is
// written for both outcomes and not only switched off. The title falls back to the one for a new
// event when the operation is neither soView nor soEdit.
void TIWZQJQSchedulerFrame::Init(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) {
  TIWZQJQSchedulerCustomFrame::Init(AEvent, AOperation);
  TIWZQJQSchedulerLocale* L = Locale();
  edStartTime->SetCaption("");
  edEndTime->SetCaption("");
  const bool view = AOperation == TIWZQJQSchedulerOperation::soView;
  IWFrameRegion->GetJQDialogOptions()->SetTitle(view ? L->GetFormTitleView()
                                                     : AOperation == TIWZQJQSchedulerOperation::soEdit
                                                           ? L->GetFormTitleEdit()
                                                           : L->GetFormTitleNew());
  lblSubject->SetText(L->GetFormCaptionSubject());
  lblStart->SetText(L->GetFormCaptionStartTime());
  lblEnd->SetText(L->GetFormCaptionEndTime());
  lblLocation->SetText(L->GetFormCaptionLocation());
  const std::string format = L->GetDateFormat()->GetWorkingFormat();
  edStartDate->GetJQDatePickerOptions()->SetDateFormat(format);
  edEndDate->GetJQDatePickerOptions()->SetDateFormat(format);
  // Reaches the region's direct children, labels included. Passing !view, and not just disabling,
  // gives the controls back when an edit follows a view.
  for (int i = 0; i < IWFrameRegion->GetControlCount(); ++i) IWFrameRegion->GetControls(i)->SetEnabled(!view);
  GetApplyButton()->SetDisabled(view);
  GetSaveButton()->SetDisabled(view);
}

// Requires an event, as AEvent is read without a test. Each moment is split over two controls:
// 45000.75 gives the date 45000 and the time 0.75, which is 18:00. ControlsToEvent adds the two
// parts together again.
void TIWZQJQSchedulerFrame::EventToControls(TIWZQJQSchedulerEvent* AEvent) {
  SetCurrentEvent(AEvent);
  edSubject->SetText(AEvent->GetSubject());
  edStartDate->SetDate(rtl::DateOf(AEvent->GetStartTime()));
  edStartTime->SetTime(rtl::TimeOf(AEvent->GetStartTime()));
  edEndDate->SetDate(rtl::DateOf(AEvent->GetEndTime()));
  edEndTime->SetTime(rtl::TimeOf(AEvent->GetEndTime()));
  edAllDay->SetChecked(AEvent->GetAllDay());
  edCrossDay->SetChecked(AEvent->GetCrossDay());
  edRecurring->SetChecked(AEvent->GetRecurring());
  edColorIndex->SetValue_(AEvent->GetColorIndex());
  edLocation->SetText(AEvent->GetLocation());
  edParticipants->SetText(AEvent->GetParticipants());
}

// An empty text passes here, so ControlsToEvent tests for that separately. "Team lunch" is
// accepted, "A<B" is not.
bool TIWZQJQSchedulerFrame::CheckSubject(const std::string& AText) {
  return AText.find_first_of("$<>") == std::string::npos;
}

// Every control is read and every check made before the first store, so an exception leaves the
// event exactly as it was. Keep new checks above the store calls. The result is true when at least
// one property was written.
bool TIWZQJQSchedulerFrame::ControlsToEvent(TIWZQJQSchedulerEvent* AEvent) {
  TIWZQJQSchedulerLocale* L = Locale();
  const std::string subject = rtl::Trim(edSubject->GetText());
  if (subject.empty() || !CheckSubject(subject)) throw EIWZQJQuery(L->GetExceptionInvalidSubject());
  // Whole days plus the fraction of a day: date 45000 and time 0.375 give 45000.375, which is
  // 9:00. DateOf and TimeOf drop the part the other control is responsible for. A sum of 0 means
  // neither part was filled in and is refused.
  const rtl::TDateTime start = rtl::DateOf(edStartDate->GetDate()) + rtl::TimeOf(edStartTime->GetTime());
  if (start == 0) throw EIWZQJQuery(L->GetExceptionStartTimeEmpty());
  const rtl::TDateTime end = rtl::DateOf(edEndDate->GetDate()) + rtl::TimeOf(edEndTime->GetTime());
  if (end == 0) throw EIWZQJQuery(L->GetExceptionEndTimeEmpty());
  // Equal times pass, so an event may have no duration.
  if (end < start) throw EIWZQJQuery(L->GetExceptionEndTimeLowerThanStartTime());
  const bool allDay = edAllDay->GetChecked(), crossDay = edCrossDay->GetChecked(),
             recurring = edRecurring->GetChecked();
  // The spin edit's value is a floating-point number, so it is rounded before the range check:
  // 21.4 becomes 21 and passes, 21.5 becomes 22 and is refused. Checking first also keeps the
  // later cast to an integer within range.
  const double colour = std::round(edColorIndex->GetValue());
  if (colour < -1 || colour > 21) throw EIWZQJQuery(rtl::Format(L->GetExceptionInvalidColor(), {-1, 21}));
  const std::string location = rtl::Trim(edLocation->GetText());
  const std::string participants = rtl::Trim(edParticipants->GetText());
  bool changed = false;
  // Runs the setter only for a value that differs, so an unchanged property's setter is not called
  // and the changed flag stays false when nothing was edited.
  auto store = [&changed](bool ADiffers, auto ASet) {
    if (!ADiffers) return;
    ASet();
    changed = true;
  };
  store(AEvent->GetLocation() != location, [&] { AEvent->SetLocation(location); });
  store(AEvent->GetParticipants() != participants, [&] { AEvent->SetParticipants(participants); });
  store(AEvent->GetSubject() != subject, [&] { AEvent->SetSubject(subject); });
  store(AEvent->GetStartTime() != start, [&] { AEvent->SetStartTime(start); });
  store(AEvent->GetEndTime() != end, [&] { AEvent->SetEndTime(end); });
  store(AEvent->GetAllDay() != allDay, [&] { AEvent->SetAllDay(allDay); });
  store(AEvent->GetCrossDay() != crossDay, [&] { AEvent->SetCrossDay(crossDay); });
  store(AEvent->GetRecurring() != recurring, [&] { AEvent->SetRecurring(recurring); });
  store(AEvent->GetColorIndex() != static_cast<int>(colour),
        [&] { AEvent->SetColorIndex(static_cast<std::int32_t>(colour)); });
  return changed;
}

// The button handler goes through here so that an event removed while the dialog was open gives a
// message with its ID, not a null pointer.
TIWZQJQSchedulerEvent* TIWZQJQSchedulerFrame::ShownEvent() {
  if (TIWZQJQSchedulerEvent* e = GetCurrentEvent()) return e;
  throw EIWZQJQuery(rtl::Format("Event Item not found for ID \"%s\"!", {FCurrentEventID}));
}

// The controls are not read here; the scheduler receives the event together with the operation the
// frame was opened for.
void TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonApplyClick(rtl::TObject*, rtl::TStrings*) {
  TIWZQJQSchedulerEvent* e = ShownEvent();
  FScheduler->AjaxSaveEvent(e, FCurrentOperation);
}

// Closing comes second on purpose: if applying throws, the Close call is not reached and the
// dialog stays open with the user's input.
void TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonSaveClick(rtl::TObject* Sender, rtl::TStrings* AParams) {
  IWFrameRegionJQDialogOptionsButtonApplyClick(Sender, AParams);
  IWFrameRegion->GetJQDialogOptions()->Close(true);
}

// Closes without passing the event to the scheduler, so edits made since the last Apply are not
// stored from here.
void TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsButtonCloseClick(rtl::TObject*, rtl::TStrings*) {
  IWFrameRegion->GetJQDialogOptions()->Close(true);
}

// Unlike Locale, this accepts a missing scheduler and then does nothing, since there is nobody to
// tell.
void TIWZQJQSchedulerFrame::IWFrameRegionJQDialogOptionsClose(rtl::TObject*, rtl::TStrings*) {
  if (FScheduler) FScheduler->EventFrameClosed();
}

// ===========================================================================
// The unit
// ===========================================================================

namespace {

// Does not delete anything itself: the answer goes to the scheduler's MessageDelete, and the
// event's ID travels along as the dialog's parameter so that the handler knows which event was
// meant. AWithAll adds a third choice beside Yes and No.
void AskBeforeDelete(TIWZQJQCustomScheduler* AScheduler, const std::string& AText, bool AWithAll,
                     const rtl::Variant& AEventID) {
  vcl::TMsgDlgButtons buttons{vcl::mbYes, vcl::mbNo};
  if (AWithAll) buttons.Include(vcl::mbAll);
  // The dialog's message is markup; the locale's question is text. The
  // dialog grows with it: a locale's question of any length is shown whole,
  // where the fixed size cut a long one off.
  IWZQMessageDlgEx(rtl::HTMLEscapeText(AText), vcl::mtConfirmation, buttons,
                   TIWZQMsgDialogEvent(AScheduler, &TIWZQJQCustomScheduler::MessageDelete), TZQVarArray{AEventID});
}

// A static instance does this work during program start-up, so linking the unit in is enough and
// no call is needed.
struct TSchedulerFrameUnit {
  TSchedulerFrameUnit() {
    rtl::RegisterClass(TIWZQJQSchedulerFrame::StaticClass());
    ZQSetSchedulerDeleteQuestion(&AskBeforeDelete);
  }
  // Takes the question away before the class, the reverse of the constructor, so that the
  // scheduler keeps no pointer to a function of a unit that is shutting down.
  ~TSchedulerFrameUnit() {
    ZQSetSchedulerDeleteQuestion(nullptr);
    rtl::UnRegisterClass(TIWZQJQSchedulerFrame::StaticClass());
  }
} gSchedulerFrameUnit;

}  // namespace

}  // namespace zq
