// The scheduler's event editor: a frame whose dialog region ("IWFrameRegion",
// a TIWZQJQDialog) shows one event to view, edit or create. The scheduler
// fills it, reads it back on Apply or Save and reports the change; deleting
// asks first.
//
// This unit holds what the scheduler needs of any editor frame. The default
// editor (TIWZQJQSchedulerFrame, its eighteen controls) and the question
// before a delete are built from dialogs, labels and inputs, which sit in
// the dialogs layer (components/containers/IWZQJQSchedulerFrame.*): that
// unit registers the default frame's class and the question when it loads.
#pragma once

#include <functional>
#include <string>

#include "core/framework/controls/IWZQFrame.h"
#include "platform/rtl/Variants.h"

namespace zq {

class TIWZQJQCustomDialogButton;
class TIWZQJQCustomScheduler;
class TIWZQJQSchedulerEvent;

/// What the editor was opened for.
enum class TIWZQJQSchedulerOperation { soView, soEdit, soNew };

/// The base of every editor frame. It keeps the id of the event it shows,
/// not the event: the scheduler's `OnGetData` may rebuild the event list
/// between two requests, and Apply or Save look the event up again.
class TIWZQJQSchedulerCustomFrame : public TIWZQJQFrame {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerCustomFrame, TIWZQJQFrame)

 public:
  using TIWZQJQFrame::TIWZQJQFrame;

  TIWZQJQCustomDialogButton* GetApplyButton() { return DoGetApplyButton(); }
  TIWZQJQCustomDialogButton* GetSaveButton() { return DoGetSaveButton(); }
  TIWZQJQCustomDialogButton* GetCloseButton() { return DoGetCloseButton(); }

  /// Stores the event (its id and scheduler) and the operation.
  virtual void Init(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation);
  virtual void EventToControls(TIWZQJQSchedulerEvent* AEvent) = 0;
  /// Reads the controls into the event; answers whether it changed.
  virtual bool ControlsToEvent(TIWZQJQSchedulerEvent* AEvent) = 0;

  /// The event shown, looked up by its id; null when none is shown or it is
  /// gone from the list.
  TIWZQJQSchedulerEvent* GetCurrentEvent() const;
  const std::string& GetCurrentEventID() const { return FCurrentEventID; }
  TIWZQJQSchedulerOperation GetCurrentOperation() const { return FCurrentOperation; }
  TIWZQJQCustomScheduler* GetScheduler() const { return FScheduler; }
  /// Shows no event any more.
  void ClearCurrentEvent();

 protected:
  virtual TIWZQJQCustomDialogButton* DoGetApplyButton() = 0;
  virtual TIWZQJQCustomDialogButton* DoGetSaveButton() = 0;
  virtual TIWZQJQCustomDialogButton* DoGetCloseButton() = 0;
  /// Keeps the event shown (EventToControls).
  void SetCurrentEvent(TIWZQJQSchedulerEvent* AEvent);

  std::string FCurrentEventID;
  TIWZQJQSchedulerOperation FCurrentOperation = TIWZQJQSchedulerOperation::soView;
  TIWZQJQCustomScheduler* FScheduler = nullptr;
};

/// Asks the visitor whether the event `AEventID` of `AScheduler` is to be
/// deleted: `AText` with Yes and No, and All when `AWithAll`; the answer goes
/// to the scheduler's MessageDelete with the id.
using TZQSchedulerDeleteQuestion = std::function<void(TIWZQJQCustomScheduler* AScheduler, const std::string& AText,
                                                      bool AWithAll, const rtl::Variant& AEventID)>;
/// Puts the question in place (the dialogs layer does when it loads; an
/// empty one takes it away).
void ZQSetSchedulerDeleteQuestion(const TZQSchedulerDeleteQuestion& AQuestion);
const TZQSchedulerDeleteQuestion& ZQSchedulerDeleteQuestion();

}  // namespace zq
