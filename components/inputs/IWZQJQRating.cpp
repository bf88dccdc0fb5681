/*
 * Writes the script that starts the raty plugin on the page, sends later option changes to it, and
 * takes the posted score back into the options. The rating owns its options object, which builds
 * the plugin's literal and hands changed members to the rating's WriteWidgetScript. That method
 * either creates the plugin from the whole literal or writes single calls for what changed. The
 * name of the hidden input ties the two directions together: the literal, the click script, the
 * list of posted names and SetValueByName must agree on it. SetEnabled adds a second path, since
 * the lock travels as the ReadOnly option while the disabled class travels through
 * FEnabledChanged.
 */
#include "components/inputs/IWZQJQRating.h"

#include <charconv>
#include <utility>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

namespace zq {

namespace {

/// A score as the plugin's setter takes it: two decimals, "." as separator.
std::string ScoreText(double AValue) {
  // 3.456 becomes "3.46" and 4 becomes "4.00", whatever the locale. A huge value whose digits do
  // not fit the 64 characters makes to_chars fail, and "0.00" is written instead of a cut number.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, AValue, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.00");
}

/// "<element>.raty("<method>"[, <argument>]);": the plugin's calls as the
/// page has always had them (a blank after the comma).
std::string RatyCall(const std::string& AElement, std::string_view AMethod, const TZQValue* AArg = nullptr) {
  // A null AArg leaves out the comma as well, giving $el.raty("reload"); while a score gives
  // $el.raty("score", 3.50); with the blank.
  TZQScriptWriter w(AElement);
  w.Code(".raty(").Str(AMethod);
  if (AArg) {
    w.Code(", ");
    AArg->WriteTo(w);
  }
  return w.Code(");").Take();
}

}  // namespace

// ===========================================================================
// TIWZQJQRatingOptionsRound
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRatingOptionsRound, "IWZQJQRating") { ZQ_OPTION_PUBLISH(c, ZQ_RATING_ROUND_OPTIONS); }

void TIWZQJQRatingOptionsRound::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RATING_ROUND_OPTIONS);
}

// ===========================================================================
// TIWZQJQRatingOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRatingOptions, "IWZQJQRating") {
  using T = TIWZQJQRatingOptions;
  // The control that shows the hint: the server's own reference, written as "target".
  c.Prop("Target", &T::GetTarget, &T::SetTarget).Attribute(zqpaServerOnly);
  // This declares Hints along with the other rows, so the redeclaration below has to come after
  // it.
  ZQ_OPTION_PUBLISH(c, ZQ_RATING_OPTIONS);
  c.Redeclare("Hints").Stored([](T* o) { return o->IsHintsStored(); });
}

// The members come from the same table as the enum. WriteWidgetScript passes enum values such as
// jqroScore to CheckJSonMember as indexes, so members and enum must keep the same order.
void TIWZQJQRatingOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RATING_OPTIONS);
}

// The table row for Hints carries no default of its own, so the words are filled in here, once the
// base has finished its construction.
void TIWZQJQRatingOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  FillDefaultHints();
}

void TIWZQJQRatingOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  FillDefaultHints();
}

// One list, built on the first call, serves both the filling and the stored test. An untouched
// rating therefore compares equal and its hints are not stored.
const std::vector<std::string>& TIWZQJQRatingOptions::DefaultHints() {
  static const std::vector<std::string> hints = {"bad", "poor", "regular", "good", "gorgeous"};
  return hints;
}

std::string TIWZQJQRatingOptions::DefaultPath() { return ZQCssUrlBase + "rating/images"; }

void TIWZQJQRatingOptions::FillDefaultHints() {
  GetHints()->SetLines(DefaultHints());
}

bool TIWZQJQRatingOptions::IsHintsStored() {
  return !GetHints()->SameLines(DefaultHints());
}

TIWZQJQCustomRating* TIWZQJQRatingOptions::GetJQRating() const { return OwnerOf<TIWZQJQCustomRating>(); }

void TIWZQJQRatingOptions::SetTarget(vcl::TControl* AValue) {
  // The early return keeps the remove and add of the notification paired, one registration for
  // each target change.
  if (AValue == FTarget) return;
  TIWZQJQCustomRating* rating = GetJQRating();
  // The old target is released before the field changes, as it can no longer be reached
  // afterwards. Without an owning rating there is nobody to notify, and the pointer is kept
  // without a registration.
  if (FTarget && rating) FTarget->RemoveFreeNotification(rating);
  FTarget = AValue;
  if (FTarget && rating) FTarget->FreeNotification(rating);
}

// An empty Path falls back to the default folder at the time of writing; the property itself stays
// empty. The design state of the owning rating goes into the link, and counts as false when there
// is no owner.
bool TIWZQJQRatingOptions::PathValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQRatingOptions*>(AOptions);
  std::string path = o->GetPath();
  if (path.empty()) path = DefaultPath();
  TIWZQJQCustomRating* rating = o->GetJQRating();
  const bool design = rating && rating->IsDesigning();
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutO("path", ISuperObject(new TSuperObject(ZQGetLink("", path, design, false, true, true))));
  return true;
}

ISuperObject TIWZQJQRatingOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  TIWZQJQCustomRating* rating = GetJQRating();
  // Without an owning rating there is no input name to build, so the literal stays as the base
  // made it.
  if (!json || !rating) return json;
  // The plugin writes the clicked score into the hidden input.
  json->PutO("targetScore",
             ISuperObject(new TSuperObject(TZQPart::Select("input[name=" + rating->ScoreInputName() + "]").Code(), true)));
  if (FTarget) {
    const std::string name = ZQGetCtrlHTMLName(FTarget);
    // A target without an HTML name is left out, so no selector for an empty id reaches the page.
    if (!name.empty()) json->PutO("target", ISuperObject(new TSuperObject(TZQPart::Id(name).Code(), true)));
  }
  return json;
}

std::string TIWZQJQRatingOptions::ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomRating* rating = static_cast<TIWZQJQRatingOptions*>(AOptions)->GetJQRating();
  if (!rating) return {};
  // The plugin stores the score only after this function: it is stored here
  // first, so that a server event of the click posts the new score (and a
  // cancel an empty one).
  return TZQScriptWriter(ZQJQuery)
      .Code(".fn.raty.zqStoreScore(this,score);AddChangedControl(")
      .Str(rating->ScoreInputName())
      .Code(");")
      .Take();
}

// The work is passed to the rating, which knows the element and the enabled state. Options without
// an owning rating write nothing here.
void TIWZQJQRatingOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (TIWZQJQCustomRating* rating = GetJQRating()) rating->WriteWidgetScript(AScript, AMembers);
}

// A null AChanged asks for the whole plugin; otherwise only the listed members are written. The
// order is fixed: score and read-only are taken out of the list, the other options are set, then
// score and lock follow, and the disabled class comes last.
void TIWZQJQCustomRating::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQRatingOptions* o = GetJQRatingOptions();
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // The page shows the disabled class as it is now.
    FEnabledChanged = false;
    ops.At(TZQPart::Element(this)).Create("raty", o);
    return;
  }
  // Remembers where this rating's lines begin, as AScript may already hold others. It later tells
  // whether anything was added and where the $el line belongs.
  const int first = AScript->GetCount();
  // Tells whether the member was changed and removes it from the list, so that the general setters
  // below do not write it a second time.
  auto take = [&](int AIndex) {
    TZQJSonMember* m = o->CheckJSonMember(AIndex);
    const bool listed = AChanged->GetItemByMember(m) != nullptr;
    if (listed) AChanged->Remove(m);
    return listed;
  };
  // Both members must be taken before ZQOptionObjectSetters runs, since it works on what is left
  // in the list.
  const bool readOnlyChanged = take(jqroReadOnly);
  bool scoreChanged = take(jqroScore);
  // "set" starts the plugin again with its first options: the score and the
  // read-only state follow it.
  const bool restarted = ZQOptionObjectSetters(ops, TZQPart::Expr("$el"), "raty", "set", o, AChanged);
  const bool readOnly = o->GetReadOnly();
  auto readOnlyLine = [&](bool AValue) {
    const TZQValue v = TZQValue::Bool(AValue);
    AScript->Add(RatyCall("$el", "readOnly", &v));
  };
  // For a read-only rating whose score changes to 3.5 the lines are readOnly false, score 3.50,
  // readOnly true. If the lock was lifted in the same answer, the first line already leaves the
  // right state and the last one is dropped.
  if (scoreChanged || restarted) {
    // A read-only rating ignores a new score: it is unlocked for it.
    if (readOnly || readOnlyChanged || restarted) readOnlyLine(false);
    const TZQValue score = TZQValue::Code(ScoreText(o->GetScore()));
    AScript->Add(RatyCall("$el", "score", &score));
    if (readOnly) readOnlyLine(true);
  } else if (readOnlyChanged) {
    readOnlyLine(readOnly);
  }
  const bool lines = AScript->GetCount() > first;
  // The declaration is inserted ahead of the lines that use $el, and only when there are such
  // lines.
  if (lines) AScript->Insert(first, TZQScriptWriter("var $el=").Code(GetIDJQuery()).Code(";").Take());
  // Reads and clears the flag in one step, so each switch of the class is written once. This comes
  // after the option lines because a change of the class alone must still be sent.
  if (!std::exchange(FEnabledChanged, false)) return;
  // The disabled class follows the lock in the same line.
  const std::string greyed = TZQWidgetOps::Text([&](TZQWidgetOps& classOps) {
    auto s = classOps.At(TZQPart::Element(this));
    if (GetEnabled()) s.RemoveClass(IWZQJQDisabledCss); else s.AddClass(IWZQJQDisabledCss);
  });
  if (lines) AScript->ConcatLine(greyed);
  else AScript->Add(greyed);
}

// ===========================================================================
// TIWZQJQCustomRating
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRating, "IWZQJQRating") {}

RTL_DEFINE_CLASS(TIWZQJQRating, "IWZQJQRating") {
  using T = TIWZQJQRating;
  c.Prop("Enabled", [](T* r) { return r->GetEnabled(); }, [](T* r, bool v) { r->SetEnabled(v); }).Default(true);
  c.Prop("JQRatingOptions", &T::GetJQRatingOptions, &T::SetJQRatingOptions).Stored(&T::HasJQRatingOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
}

TIWZQJQCustomRating::~TIWZQJQCustomRating() {
  // The target is let go while the rating still exists, because SetTarget needs it to withdraw the
  // free notification.
  if (FJQRatingOptions.Has()) FJQRatingOptions.Peek()->SetTarget(nullptr);
  FJQRatingOptions.Free();
}

// A rating whose HTML name is RATING1 posts its score as RATING1_SCORE.
std::string TIWZQJQCustomRating::ScoreInputName() { return GetJQHTMLName() + "_SCORE"; }

void TIWZQJQCustomRating::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // The target is being freed, so the pointer is dropped before GetJSon could ask it for its name.
  // Options that were never made are left alone.
  if (AOperation == rtl::opRemove && AComponent && FJQRatingOptions.Has() &&
      static_cast<rtl::TComponent*>(FJQRatingOptions.Peek()->GetTarget()) == AComponent)
    FJQRatingOptions.Peek()->SetTarget(nullptr);
}

// The lock is carried by the ReadOnly option, so enabling the rating also clears a ReadOnly that
// was set separately. An unchanged value returns early and leaves ReadOnly as it is.
void TIWZQJQCustomRating::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQRatingOptions()->SetReadOnly(!AValue);
  if (GetGenerateAjaxResponse(nullptr)) {
    // Set before the changes are queued, so that WriteWidgetScript finds it whenever it runs.
    FEnabledChanged = true;
    ZQQueueChanges(this, this);
  }
  if (IsDesigning()) DesignTimeRefresh();
}

std::string TIWZQJQCustomRating::RenderCSSClass(iw::TIWCompContext& AContext) {
  std::string result = TIWZQJQContainer::RenderCSSClass(AContext);
  // In a callback the class is not added here; WriteWidgetScript adds or removes it on the element
  // in the page.
  if (!GetEnabled() && !ZQIsCallBack()) ZQAddCssClass(IWZQJQDisabledCss, result);
  return result;
}

iw::TIWAsyncCommonProperties TIWZQJQCustomRating::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomRating::jsCancel(bool ATriggerClick) {
  const TZQValue trigger = TZQValue::Bool(ATriggerClick);
  return RatyCall(GetIDJQuery(), "cancel", &trigger);
}

std::string TIWZQJQCustomRating::jsMove(int ANumber) {
  const TZQValue number = TZQValue::Int(ANumber);
  return RatyCall(GetIDJQuery(), "move", &number);
}

std::string TIWZQJQCustomRating::jsTriggerClick(int ANumber) {
  const TZQValue number = TZQValue::Int(ANumber);
  return RatyCall(GetIDJQuery(), "click", &number);
}

std::string TIWZQJQCustomRating::jsReload() { return RatyCall(GetIDJQuery(), "reload"); }

std::string TIWZQJQCustomRating::jsDestroy() {
  // The call is wrapped in a test of the element's "raty" data, so the script does nothing when
  // the plugin is not running on it.
  const std::string el = GetIDJQuery();
  return TZQScriptWriter("if (").Code(el).Code(".data(\"raty\")) { ").Code(RatyCall(GetIDJQuery(), "destroy")).Code(" }").Take();
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomRating::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "rating/jquery.raty.js" : "rating/jquery.raty.min.js");
}

std::string TIWZQJQCustomRating::GetPluginDestroyJs() {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    ops.Splice(TIWZQJQContainer::GetPluginDestroyJs());
    ops.Splice(jsDestroy());
  });
}

void TIWZQJQCustomRating::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // Target is a plain field and not a row of the option table, so it is cleared here separately.
  // Going through SetTarget also ends the free notification.
  if (FJQRatingOptions.Has()) FJQRatingOptions.Peek()->SetTarget(nullptr);
}

// ---------------------------------------------------------------------------
// Posted score
// ---------------------------------------------------------------------------

void TIWZQJQCustomRating::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(ScoreInputName());
}

void TIWZQJQCustomRating::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // Other posted names end here, after the base has seen them; the comparison ignores case.
  if (!rtl::SameText(AName, ScoreInputName())) return;
  double score = 0;
  if (!AValue.empty()) {
    rtl::TFormatSettings fs;
    // The page writes "." whatever the server's locale, so "3.5" is read as 3.5 even where the
    // comma is the decimal sign.
    fs.DecimalSeparator = '.';
    // Text that is no number keeps the old score, while empty text skips the parsing and applies
    // 0.
    if (!rtl::TryStrToFloat(AValue, score, fs)) return;
  }
  // The browser shows this score already: nothing goes back to it.
  ApplyPostedValue([&] { GetJQRatingOptions()->SetScore(score); });
}

}  // namespace zq
