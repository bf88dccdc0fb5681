// The scheduler's default event editor: a frame of 555 x 356 whose dialog
// region ("IWFrameRegion") holds the subject, start and end (date and time),
// all-day, cross-day and recurring marks, colour, location and participants
// of one event, with Apply, Save and Close. The scheduler makes it when it
// first needs an editor and none was given (components/rich/IWZQJQScheduler).
//
// Loading this unit registers the frame's class, by which the scheduler finds
// it, and the message dialog that asks before a delete.
#pragma once

#include <string>

#include "components/rich/IWZQJQScheduler.h"
#include "components/rich/IWZQJQSchedulerFrame.h"

namespace zq {

class TIWZQJQCheckBoxEx;
class TIWZQJQDatePicker;
class TIWZQJQDialog;
class TIWZQJQEdit;
class TIWZQJQLabel;
class TIWZQJQMemoEx;
class TIWZQJQSpinEdit;
class TIWZQJQTimePicker;

/// The default editor.
class TIWZQJQSchedulerFrame : public TIWZQJQSchedulerCustomFrame {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerFrame, TIWZQJQSchedulerCustomFrame)

 public:
  explicit TIWZQJQSchedulerFrame(rtl::TComponent* AOwner);

  /// The operation's title, the locale's captions, the working format in
  /// the date pickers; for viewing every control and Apply and Save off.
  void Init(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) override;
  void EventToControls(TIWZQJQSchedulerEvent* AEvent) override;
  /// Validates everything first (the locale's messages, EIWZQJQuery), then
  /// stores what differs.
  bool ControlsToEvent(TIWZQJQSchedulerEvent* AEvent) override;
  /// False when the text holds "$", "<" or ">".
  static bool CheckSubject(const std::string& AText);

  // The dialog's buttons and its close event.
  void IWFrameRegionJQDialogOptionsButtonApplyClick(rtl::TObject* Sender, rtl::TStrings* AParams);
  void IWFrameRegionJQDialogOptionsButtonSaveClick(rtl::TObject* Sender, rtl::TStrings* AParams);
  void IWFrameRegionJQDialogOptionsButtonCloseClick(rtl::TObject* Sender, rtl::TStrings* AParams);
  void IWFrameRegionJQDialogOptionsClose(rtl::TObject* Sender, rtl::TStrings* AParams);

  TIWZQJQDialog* IWFrameRegion = nullptr;
  TIWZQJQLabel *lblSubject = nullptr, *lblStart = nullptr, *lblEnd = nullptr, *lblLocation = nullptr,
               *lblParticipants = nullptr, *lblColorIndex = nullptr;
  TIWZQJQEdit* edSubject = nullptr;
  TIWZQJQDatePicker* edStartDate = nullptr;
  TIWZQJQTimePicker* edStartTime = nullptr;
  TIWZQJQDatePicker* edEndDate = nullptr;
  TIWZQJQTimePicker* edEndTime = nullptr;
  TIWZQJQCheckBoxEx *edAllDay = nullptr, *edCrossDay = nullptr, *edRecurring = nullptr;
  TIWZQJQSpinEdit* edColorIndex = nullptr;
  TIWZQJQEdit* edLocation = nullptr;
  TIWZQJQMemoEx* edParticipants = nullptr;

 protected:
  TIWZQJQCustomDialogButton* DoGetApplyButton() override;
  TIWZQJQCustomDialogButton* DoGetSaveButton() override;
  TIWZQJQCustomDialogButton* DoGetCloseButton() override;

 private:
  /// The event shown; the not-found message when it is gone.
  TIWZQJQSchedulerEvent* ShownEvent();
  TIWZQJQSchedulerLocale* Locale();
};

}  // namespace zq
