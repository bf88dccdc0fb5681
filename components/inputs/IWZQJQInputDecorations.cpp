/*
 * Carries an Active switch made during a callback to the page within the owning control's answer.
 * SetActive hands the base setter to FSwitch.Store, which runs it with responses off, marks the
 * switch if the decoration is enabled and queues the control's changes. WriteSwitch later takes
 * the mark and writes the state held by then. Outside a callback the base setter simply runs.
 */
#include "components/inputs/IWZQJQInputDecorations.h"

#include <utility>

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

// ---------------------------------------------------------------------------
// TZQDecorationSwitch
// ---------------------------------------------------------------------------

void TZQDecorationSwitch::Store(rtl::TPersistent* AOptions, bool AOnPage, const std::function<void()>& AStore) {
  IIWZQWidgetWriter* writer = nullptr;
  IIWZQResponseQueue* queue = nullptr;
  // The nearest writer up the owners ends the search even when it is no response queue; queue then
  // stays null and the store runs plainly, unmarked.
  if (ZQIsCallBackProcessing())
    for (rtl::TPersistent* o = AOptions->GetOwner(); o && !writer; o = o->GetOwner())
      if ((writer = dynamic_cast<IIWZQWidgetWriter*>(o))) queue = dynamic_cast<IIWZQResponseQueue*>(o);
  if (!queue) {
    AStore();
    return;
  }
  {
    // The value alone: the control's one method writes the switch.
    ZQCallBackDisableAjaxResponse();
    // The destructor turns responses back on even if AStore throws, and before the changes are
    // queued below.
    struct TEnable {
      ~TEnable() { ZQCallBackEnableAjaxResponse(); }
    } enable;
    AStore();
  }
  if (!AOnPage) return;
  FMarked = true;
  ZQQueueChanges(queue, writer);
}

bool TZQDecorationSwitch::Take() { return std::exchange(FMarked, false); }

// ---------------------------------------------------------------------------
// TIWZQJQInputMaskOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQInputMaskOptions, "IWZQJQInputDecorations") {
  using T = TIWZQJQInputMaskOptions;
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(true).Attribute(zqpaServerOnly);
}

void TIWZQJQInputMaskOptions::SetActive(bool AValue) {
  // The qualified call reaches the base setter; an unqualified one would come back here and
  // recurse.
  FSwitch.Store(this, GetEnable(), [&] { TIWZQJQMaskOptions::SetActive(AValue); });
}

void TIWZQJQInputMaskOptions::WriteSwitch(TZQWidgetOps& AOps) {
  if (!FSwitch.Take()) return;
  // The value is read now, not when it was marked: on and then off in one callback gives a single
  // "unmask".
  if (GetActive()) AOps.Splice(GetScript());
  else AOps.At(TZQPart::Id(GetTargetHTMLName())).Method("unmask");
}

// ---------------------------------------------------------------------------
// TIWZQJQInputWatermarkOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQInputWatermarkOptions, "IWZQJQInputDecorations") {
  using T = TIWZQJQInputWatermarkOptions;
  c.Prop("Active", &T::GetActive, &T::SetActive).Stored(true);
}

std::string TIWZQJQInputWatermarkOptions::GetTargetHTMLName() {
  IIWZQJSContainer* c = ZQFindJSContainer(GetOwner());
  return c ? c->GetJQHTMLName() : std::string();
}

void TIWZQJQInputWatermarkOptions::SetActive(bool AValue) {
  FSwitch.Store(this, GetEnable(), [&] { TIWZQJQWatermarkOptions::SetActive(AValue); });
}

void TIWZQJQInputWatermarkOptions::WriteSwitch(TZQWidgetOps& AOps) {
  if (!FSwitch.Take()) return;
  AOps.At(TZQPart::Id(GetTargetHTMLName())).Method(GetActive() ? "WatermarkActivate" : "WatermarkUnactivate");
}

// ---------------------------------------------------------------------------

void ZQWriteDecorationSwitches(TZQWidgetOps& AOps, TIWZQJQInputMaskOptions* AMask,
                               TIWZQJQInputWatermarkOptions* AWatermark) {
  // Each call clears its own mark, so a second call writes nothing until Active is set again.
  if (AMask) AMask->WriteSwitch(AOps);
  if (AWatermark) AWatermark->WriteSwitch(AOps);
}

}  // namespace zq
