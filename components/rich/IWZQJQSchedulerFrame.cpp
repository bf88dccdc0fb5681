/*
 * Runs the scheduler's event editor from the posted request to the answer sent back. DoView and
 * DoEdit read the posted "Data" array, find or make the event and pass it to ShowEventFrame, which
 * gets the frame, fills its controls and opens its dialog. AjaxSaveEvent reads the controls back,
 * notifies the program and refreshes the event in the page, or restores the event when that fails.
 * EventFrameClosed comes last and relies on FSaved, which ShowEventFrame resets and a successful
 * save sets, to decide whether a new event stays. FOwnFrame and FFrameInPage decide whether a
 * frame is rendered whole or only refilled.
 */
#include "components/rich/IWZQJQSchedulerFrame.h"

#include <cstddef>

#include "components/rich/IWZQJQScheduler.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWContainer.h"

namespace zq {

// ===========================================================================
// The frame base
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerCustomFrame, "IWZQJQSchedulerFrame") {}

void TIWZQJQSchedulerCustomFrame::Init(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) {
  SetCurrentEvent(AEvent);
  FCurrentOperation = AOperation;
}

// The id is kept as text, whatever type the event holds it in. A null event empties both fields
// together, so GetCurrentEvent then answers null.
void TIWZQJQSchedulerCustomFrame::SetCurrentEvent(TIWZQJQSchedulerEvent* AEvent) {
  FCurrentEventID = AEvent ? AEvent->GetID().AsString() : std::string();
  FScheduler = AEvent ? AEvent->GetScheduler() : nullptr;
}

void TIWZQJQSchedulerCustomFrame::ClearCurrentEvent() {
  FCurrentEventID.clear();
  FScheduler = nullptr;
}

// Looks the event up on every call, so the pointer is good only until the list changes again: use
// it at once, do not keep it. An empty id counts as no event, even with a scheduler set.
TIWZQJQSchedulerEvent* TIWZQJQSchedulerCustomFrame::GetCurrentEvent() const {
  if (!FScheduler || FCurrentEventID.empty()) return nullptr;
  return FScheduler->GetJQSchedulerOptions()->GetEventItems()->GetItemByID(rtl::Variant(FCurrentEventID));
}

namespace {
// The static inside the function is constructed on the first call. A unit that registers its
// question while the program loads therefore finds it ready, whatever order the units are
// initialised in.
TZQSchedulerDeleteQuestion& DeleteQuestion() {
  static TZQSchedulerDeleteQuestion question;
  return question;
}
}  // namespace

void ZQSetSchedulerDeleteQuestion(const TZQSchedulerDeleteQuestion& AQuestion) { DeleteQuestion() = AQuestion; }
// The reference is to the one shared object, so a later ZQSetSchedulerDeleteQuestion changes what
// its holder sees.
const TZQSchedulerDeleteQuestion& ZQSchedulerDeleteQuestion() { return DeleteQuestion(); }

// ===========================================================================
// The scheduler's editing flows
// ===========================================================================

namespace {

/// The posted "Data" as a JSON array; `AMessage` when it is none.
ISuperObject DataArray(rtl::TStrings* AParams, const char* AMessage) {
  // A null parameter list gives a null object and so ends in the same exception as a value that is
  // no array.
  ISuperObject data = AParams ? SO(AParams->GetValues("Data")) : ISuperObject();
  if (!data || data->GetDataType() != stArray) throw EIWZQJQuery(AMessage);
  return data;
}

/// Element `AIndex` of the array as text ("" when missing or null).
std::string Element(const ISuperObject& AArray, int AIndex) {
  // Only the upper end is checked, so the index must not be negative. With ["7"] posted,
  // Element(data, 0) gives "7" and Element(data, 4) gives "".
  if (AIndex >= AArray->AsArray()->Length()) return {};
  ISuperObject e = AArray->AsArray()->GetO(AIndex);
  return e && e->GetDataType() != stNull ? e->AsString() : std::string();
}

/// What an editor may change of an event: kept to put it back.
struct TEventCopy {
  // Must be built before the controls are read into the event, since it copies the values as they
  // are at that moment. The id is not among them.
  explicit TEventCopy(TIWZQJQSchedulerEvent* e)
      : Subject(e->GetSubject()),
        Location(e->GetLocation()),
        Participants(e->GetParticipants()),
        Start(e->GetStartTime()),
        End(e->GetEndTime()),
        AllDay(e->GetAllDay()),
        CrossDay(e->GetCrossDay()),
        Recurring(e->GetRecurring()),
        Color(e->GetColorIndex()) {}
  // Goes through the event's setters rather than its fields, so whatever they keep up to date
  // follows the restored values.
  void RestoreTo(TIWZQJQSchedulerEvent* e) const {
    e->SetSubject(Subject);
    e->SetLocation(Location);
    e->SetParticipants(Participants);
    e->SetStartTime(Start);  // re-keys the start index
    e->SetEndTime(End);
    e->SetAllDay(AllDay);
    e->SetCrossDay(CrossDay);
    e->SetRecurring(Recurring);
    e->SetColorIndex(Color);
  }
  /// The bytes of the texts kept, or of `e`'s.
  std::size_t TextBytes() const { return Subject.size() + Location.size() + Participants.size(); }
  // Measures the live event with the same sum as the member version, so the two can be compared.
  // It counts bytes, not characters: a letter that takes two bytes in the text counts as two.
  static std::size_t TextBytes(TIWZQJQSchedulerEvent* e) {
    return e->GetSubject().size() + e->GetLocation().size() + e->GetParticipants().size();
  }
  std::string Subject, Location, Participants;
  double Start, End;
  bool AllDay, CrossDay, Recurring;
  std::int32_t Color;
};

/// Drops the updates the components owned by `AOwner` (and theirs) hold for
/// the next callback answer: made after the page, none of them is there.
void ForgetPageUpdates(rtl::TComponent* AOwner) {
  // Walks the ownership tree to its leaves. A component that is no HTML component has no flag to
  // clear but is still descended into, since it may own some. `AOwner` itself is left as it is.
  for (int i = 0; i < AOwner->GetComponentCount(); ++i) {
    rtl::TComponent* c = AOwner->GetComponents(i);
    if (iw::IIWBaseHTMLComponent* html = iw::HTMLComponentOf(c)) html->set_DoRefreshControl(false);
    ForgetPageUpdates(c);
  }
}

}  // namespace

// Makes the default editor on the first request at run time and answers the same frame afterwards.
// At design time none is made, so the result may be null there.
rtl::TComponent* TIWZQJQCustomScheduler::GetEventFrame() {
  if (FEventFrame || IsDesigning()) return FEventFrame;
  // The default editor comes from the dialogs layer, which registers it.
  const rtl::TClassInfo* cls = rtl::GetClass("TIWZQJQSchedulerFrame");
  // Null rather than an exception: GetEventFrameRegion turns it into an error that names the class
  // as "nil".
  if (!cls) return nullptr;
  // Remembered once, so that the enabling calls below match the disabling one exactly: outside a
  // callback neither is made.
  const bool callback = ZQIsCallBackProcessing();
  if (callback) ZQCallBackDisableAjaxResponse();
  try {
    rtl::TComponent* frame = cls->CreateComponent(this);
    // Its controls' names start with the frame's: two schedulers, two editors.
    frame->SetName(GetName() + "Editor");
    // The frame is owned by the scheduler but placed in the scheduler's parent, so on the page it
    // is a sibling of the calendar and not a part of it.
    if (auto* control = dynamic_cast<vcl::TControl*>(frame)) control->SetParent(GetParent());
    SetEventFrame(frame);
    // Marks the frame as made here. ShowEventFrame refills such a frame once it is in the page,
    // while a frame set from outside is rendered at each opening.
    FOwnFrame = true;
    // Not in the page yet: what its making marked is not to be answered.
    ForgetPageUpdates(frame);
  } catch (...) {
    // The response must be switched on again before the exception leaves, or the rest of this
    // callback would go on with it disabled.
    if (callback) ZQCallBackEnableAjaxResponse();
    throw;
  }
  if (callback) ZQCallBackEnableAjaxResponse();
  return FEventFrame;
}

// Answers the frame's dialog region and never null: a missing frame, a missing region or a region
// of the wrong kind throws.
iw::TIWContainer* TIWZQJQCustomScheduler::GetEventFrameRegion() {
  rtl::TComponent* frame = GetEventFrame();
  const std::string className = frame ? frame->ClassName() : std::string("nil");
  rtl::TComponent* region = frame ? frame->FindComponent("IWFrameRegion") : nullptr;
  if (!region)
    throw EIWZQJQuery(rtl::Format("There is not a component named \"IWFrameRegion\" in Scheduler Frame Class \"%s\"!",
                                  {className}));
  // The dialog's class is the dialogs layer's: known here by its name.
  bool dialog = false;
  // Climbs the class chain from the region's own class to the root, so a descendant of the dialog
  // is accepted as well as the dialog itself.
  for (const rtl::TClassInfo* c = region->ClassType(); c && !dialog; c = c->Parent) dialog = c->Name == "TIWZQJQDialog";
  auto* container = dynamic_cast<iw::TIWContainer*>(region);
  // Both tests are needed: the name shows that it is a dialog, the cast gives the container
  // pointer that the caller works with.
  if (!dialog || !container)
    throw EIWZQJQuery(rtl::Format("The control \"IWFrameRegion\" of Scheduler Edit Frame must be a Dialog \"%s\"!",
                                  {className}));
  return container;
}

// A frame that does not derive from the custom frame is skipped by the cast, and the handler alone
// prepares it. With both present the handler runs second and sees the frame already initialised.
void TIWZQJQCustomScheduler::DoFrameInit(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) {
  if (auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(FEventFrame)) frame->Init(AEvent, AOperation);
  if (FOnInitSchedulerFrame.Assigned()) FOnInitSchedulerFrame(this, AEvent, AOperation);
}

void TIWZQJQCustomScheduler::DoEventToControls(TIWZQJQSchedulerEvent* AEvent) {
  if (auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(FEventFrame)) frame->EventToControls(AEvent);
  if (FOnEventToSchedulerFrameControls.Assigned()) FOnEventToSchedulerFrameControls(this, AEvent);
}

// Starts from false, so with no custom frame and no handler the event counts as unchanged and
// AjaxSaveEvent stops early unless it is new.
bool TIWZQJQCustomScheduler::DoControlsToEvent(TIWZQJQSchedulerEvent* AEvent) {
  bool changed = false;
  if (auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(FEventFrame)) changed = frame->ControlsToEvent(AEvent);
  if (FOnSchedulerFrameControlsToEvent.Assigned()) FOnSchedulerFrameControlsToEvent(this, AEvent, changed);
  return changed;
}

void TIWZQJQCustomScheduler::DoView(rtl::TStrings* AParams) {
  const ISuperObject data = DataArray(AParams, "Invalid Data to View!");
  ShowEventFrame(GetEventByID(Element(data, 0)), TIWZQJQSchedulerOperation::soView);
}

// Called for the check alone: the array is dropped, and a post without one throws.
void TIWZQJQCustomScheduler::DoViewChange(rtl::TStrings* AParams) {
  // The view itself arrives through the "_VIEW" input.
  DataArray(AParams, "Invalid Data to View!");
}

// The array holds id, subject, start, end and the all-day flag, in that order. The id "0" asks for
// a new event, and only then are the other four read.
void TIWZQJQCustomScheduler::DoEdit(rtl::TStrings* AParams) {
  const ISuperObject data = DataArray(AParams, "Invalid Data to Edit!");
  const std::string id = Element(data, 0);
  if (id != "0") {
    ShowEventFrame(GetEventByID(id), TIWZQJQSchedulerOperation::soEdit);
    return;
  }
  // Drawn in the calendar: the dates are read before the event joins the list.
  const rtl::TFormatSettings fs = GetWorkingFormatSettings();
  const rtl::TDateTime start = rtl::StrToDateTime(Element(data, 2), fs);
  const rtl::TDateTime end = rtl::StrToDateTime(Element(data, 3), fs);
  const std::string subject = Element(data, 1);
  // Both checks stand before Add, so a refusal by either leaves no event behind in the list.
  CheckEventTexts(subject.size());
  CheckRoomForEvent();
  TIWZQJQSchedulerEvent* e = GetJQSchedulerOptions()->GetEventItems()->Add();
  try {
    e->SetID(GetNewEventID(e));
    e->SetSubject(subject);
    e->SetStartTime(start);
    e->SetEndTime(end);
    // Only the exact text "1" means all day. A missing or null element reads as "" and gives
    // false.
    e->SetAllDay(Element(data, 4) == "1");
    e->SetColorIndex(0);
    e->SetEditable(true);
  } catch (...) {
    // The event is already in the list here, so a failure while it is being filled must take it
    // out again before the exception goes on.
    e->Free();
    throw;
  }
  ShowEventFrame(e, TIWZQJQSchedulerOperation::soNew);
}

// Deletes nothing itself: it puts the question to the visitor, and MessageDelete acts on the
// answer. A recurring event gets its own text and the extra All button.
void TIWZQJQCustomScheduler::DoDelete(rtl::TStrings* AParams) {
  const ISuperObject data = DataArray(AParams, "Invalid Data to Delete!");
  TIWZQJQSchedulerEvent* e = GetEventByID(Element(data, 0));
  const TZQSchedulerDeleteQuestion& ask = ZQSchedulerDeleteQuestion();
  if (!ask) throw EIWZQJQuery("The scheduler cannot ask before a delete: no message dialog!");
  TIWZQJQSchedulerLocale* locale = GetJQSchedulerLocale();
  const bool all = e->GetRecurring();
  // The answer names the event by its id: the list may be refilled before it comes.
  ask(this, all ? locale->GetConfirmDeleteRecurringEvent() : locale->GetConfirmDeleteEvent(), all,
      rtl::Variant(e->GetID().AsString()));
}

void TIWZQJQCustomScheduler::MessageDelete(rtl::TObject*, vcl::TModalResult AResult,
                                           const std::vector<rtl::Variant>& AParams) {
  // Any answer but Yes or All, such as No, ends here with nothing sent.
  if (AResult != vcl::mrYes && AResult != vcl::mrAll) return;
  GetEventByID(AParams.empty() ? std::string() : AParams[0].AsString());
  TIWZQJQSchedulerOptions* o = GetJQSchedulerOptions();
  // The page's calendar is told to carry out the delete: "1" after All, "0" after Yes.
  o->Send(TZQScriptWriter("var ui=")
              .Code(o->GetWidgetElement())
              .Code(";ui[0].bcal.qd(")
              .Str(AResult == vcl::mrAll ? "1" : "0")
              .Code(")")
              .Take());
}

void TIWZQJQCustomScheduler::ShowEventFrame(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) {
  // A frame made now or not yet in the page, or a developer's, goes to the
  // page whole; the scheduler's own, there already, is filled and opened.
  const bool render = !FOwnFrame || !FFrameInPage;
  iw::TIWContainer* region = GetEventFrameRegion();
  // Cleared for each opening, so a save made in an earlier dialog cannot keep a new event that
  // this one leaves unsaved.
  FSaved = false;
  // The whole region is rendered below with its filled values, so single updates from the controls
  // would be redundant. Without a render they are the only way the values reach the page, and the
  // response stays on.
  if (render) ZQCallBackDisableAjaxResponse();
  try {
    DoFrameInit(AEvent, AOperation);
    region->ForceAlign();
    DoEventToControls(AEvent);
  } catch (...) {
    if (render) ZQCallBackEnableAjaxResponse();
    throw;
  }
  if (render) ZQCallBackEnableAjaxResponse();
  if (render) {
    region->SetVisible(true);
    RenderRegionAsync(region, false, false, false, rramDefaultMethod, "");
    // Set only after the render call returns. If that throws, the next opening renders the frame
    // again.
    FFrameInPage = true;
  } else {
    region->SetVisible(true);  // a dialog made visible in a callback opens
  }
}

// Reads the controls into the event, then notifies the program, then refreshes the page. The copy
// taken first is what a refused text or a failing handler falls back to.
void TIWZQJQCustomScheduler::AjaxSaveEvent(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation) {
  const TEventCopy before(AEvent);
  const bool changed = DoControlsToEvent(AEvent);
  // Texts the page made longer are bounded; what the program gave the event is not.
  if (const std::size_t bytes = TEventCopy::TextBytes(AEvent); bytes > before.TextBytes()) {
    // The three texts are summed: going from 40 to 60 bytes has the 60 checked, going from 40 to
    // 30 skips the check.
    try {
      CheckEventTexts(bytes);
    } catch (...) {
      before.RestoreTo(AEvent);
      throw;
    }
  }
  // A new event goes on even when the controls changed nothing, because the program has not been
  // told of it yet.
  if (!changed && AOperation != TIWZQJQSchedulerOperation::soNew) return;
  TIWZQJQSchedulerOptions* o = GetJQSchedulerOptions();
  FSaved = true;
  try {
    if (AOperation == TIWZQJQSchedulerOperation::soEdit)
      DoSchedulerEventUpdated(AEvent);
    else if (AOperation == TIWZQJQSchedulerOperation::soNew)
      DoSchedulerEventAdded(AEvent);
  } catch (const std::exception& E) {
    // The exception ends here instead of reaching the caller. The event gets its former values
    // back, and the cleared flag stops the page refresh below and lets EventFrameClosed remove a
    // new event.
    FSaved = false;
    before.RestoreTo(AEvent);
    if (AOperation == TIWZQJQSchedulerOperation::soEdit) {
      ISuperObject error(new TSuperObject(stObject));
      error->PutS("error", E.what());
      // The script first makes sure that the calendar and its error callback exist. The message
      // travels inside a JSON object, so quotes in it cannot break the script.
      AddJavaScriptToResponse(TZQScriptWriter("var wdObj = ")
                                  .Code(o->GetWidgetElement())
                                  .Code(".BcalGetOp();")
                                  .Break()
                                  .Code("if ((wdObj) && (")
                                  .Code(ZQJQuery)
                                  .Code(".isFunction(wdObj.onRequestDataError))) {")
                                  .Break()
                                  .Code("  wdObj.onRequestDataError(4,")
                                  .Json(error, TZQJsonDialect::Setter)
                                  .Code(");")
                                  .Break()
                                  .Code("}")
                                  .Take(),
                              true, true);
    }
  }
  if (!FSaved) return;
  // Finds the page's item whose first element is this id, replaces it with the event's current
  // JSON and stops the loop by returning false. The reload follows whether or not an item matched.
  AddJavaScriptToResponse(TZQScriptWriter("var ui=")
                              .Code(o->GetWidgetElement())
                              .Code(";")
                              .Break()
                              .Code("var items=ui.BcalGetOp().eventItems;")
                              .Break()
                              .Code("var $items=")
                              .Code(ZQJQuery)
                              .Code("(items);")
                              .Break()
                              .Code("$items.each(function(i,item) {")
                              .Break()
                              .Code("  if (item[0]==")
                              .Json(SO(AEvent->GetID()), TZQJsonDialect::Setter)
                              .Code(") {")
                              .Break()
                              .Code("    items[i] = ")
                              .Json(AEvent->GetJSon(), TZQJsonDialect::Setter)
                              .Code(";")
                              .Break()
                              .Code("    return false;")
                              .Break()
                              .Code("  }")
                              .Break()
                              .Code("});")
                              .Break()
                              .Code("ui.reload();")
                              .Take(),
                          true, true);
}

// Matters only for a new event: closing after a view or an edit changes nothing here.
void TIWZQJQCustomScheduler::EventFrameClosed() {
  auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(FEventFrame);
  if (!frame || frame->GetCurrentOperation() != TIWZQJQSchedulerOperation::soNew) return;
  // The lookup must come before ClearCurrentEvent, which wipes the id it needs.
  TIWZQJQSchedulerEvent* e = frame->GetCurrentEvent();
  frame->ClearCurrentEvent();
  // A new event that a save of this dialog reported stays; else it goes, with the calendar's box.
  if (FSaved) return;
  // Null when the list was refilled without the event in the meantime; the calendar's box is still
  // released.
  if (e) e->Free();
  TIWZQJQSchedulerOptions* o = GetJQSchedulerOptions();
  o->Send(TZQScriptWriter("var ui=").Code(o->GetWidgetElement()).Code(";ui[0].bcal.releaseDragEvent()").Take());
}

}  // namespace zq
