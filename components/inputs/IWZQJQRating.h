// The star rating: a row of star pictures drawn by the raty plugin
// ("rating/jquery.raty.js") on the control's DIV, with an optional cancel
// picture, half or precise stars and a hint per star that can be copied into
// another control. A click stores the score in the hidden input
// "<name>_SCORE" and marks it changed, so the score (written with ".")
// reaches the server with the next post and lands in Score. During a
// callback the server can set the score, make the rating read-only and
// move, click, cancel or reload it.
#pragma once

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJQCustomRating;
class TIWZQJSonFunc;

/// Where the cancel picture stands.
RTL_ENUM(TIWZQJQRatingOptionsCancelPlace, jqrocpLeft, jqrocpRight)

/// The members of TIWZQJQRatingOptionsRound.
#define ZQ_RATING_ROUND_OPTIONS(X)                  \
  X(jqrorDown, Down, Double, Auto, "down", ZQDef(0.25)) \
  X(jqrorFull, Full, Double, Auto, "full", ZQDef(0.6))  \
  X(jqrorUp, Up, Double, Auto, "up", ZQDef(0.76))
ZQ_OPTION_ENUM(TIWZQJQRatingOptionsRoundMember, ZQ_RATING_ROUND_OPTIONS)

/// The limits by which a precise score shows as an empty, half or full star.
class TIWZQJQRatingOptionsRound : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQRatingOptionsRound, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_RATING_ROUND_OPTIONS)
};

/// The members of TIWZQJQRatingOptions. "path" is always written as the
/// address of the picture folder (its row's value hook).
#define ZQ_RATING_OPTIONS(X)                                                                                     \
  X(jqroCancel, Cancel, Boolean, Auto, "cancel", ZQDef(false))                                                   \
  X(jqroCancelHint, CancelHint, String, Auto, "cancelHint", ZQDef("Cancel this rating!"))                        \
  X(jqroCancelOff, CancelOff, String, Auto, "cancelOff", ZQDef("cancel-off.png"))                                \
  X(jqroCancelOn, CancelOn, String, Auto, "cancelOn", ZQDef("cancel-on.png"))                                    \
  X(jqroCancelPlace, CancelPlace, Enum(TIWZQJQRatingOptionsCancelPlace), Auto, "cancelPlace",                    \
    ZQDef(jqrocpLeft).Names({"left", "right"}))                                                                  \
  X(jqroClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("score,event")                         \
    .FixedScript(&TIWZQJQRatingOptions::ClickFixedScript))                                                       \
  X(jqroHalf, Half, Boolean, Auto, "half", ZQDef(false))                                                         \
  X(jqroHalfShow, HalfShow, Boolean, Auto, "halfShow", ZQDef(true))                                              \
  X(jqroHints, Hints, SimpleArray, Auto, "hints", ZQDef().Quoted())                                              \
  X(jqroIconRange, IconRange, JSon, Auto, "iconRange", ZQDef("null"))                                            \
  X(jqroMouseOut, OnMouseOut, Func(TIWZQJSonFunc), Auto, "mouseout", ZQDef().Args("score,event"))                \
  X(jqroMouseOver, OnMouseOver, Func(TIWZQJSonFunc), Auto, "mouseover", ZQDef())                                 \
  X(jqroNoRatedMsg, NoRatedMsg, String, Auto, "noRatedMsg", ZQDef("Not rated yet!"))                             \
  X(jqroNumber, Number, Integer, Auto, "number", ZQDef(5))                                                       \
  X(jqroNumberMax, NumberMax, Integer, Auto, "numberMax", ZQDef(20))                                             \
  X(jqroPrecision, Precision, Boolean, Auto, "precision", ZQDef(false))                                          \
  X(jqroReadOnly, ReadOnly, Boolean, Auto, "readOnly", ZQDef(false))                                             \
  X(jqroRound, Round, Obj(TIWZQJQRatingOptionsRound), Auto, "round", ZQDef())                                    \
  X(jqroScore, Score, Double, Auto, "score", ZQDef(0.0))                                                         \
  X(jqroSingle, Single, Boolean, Auto, "single", ZQDef(false))                                                   \
  X(jqroSize, Size, Integer, Auto, "size", ZQDef(16))                                                            \
  X(jqroSpace, Space, Boolean, Auto, "space", ZQDef(true))                                                       \
  X(jqroStarHalf, StarHalf, String, Auto, "starHalf", ZQDef("star-half.png"))                                    \
  X(jqroStarOff, StarOff, String, Auto, "starOff", ZQDef("star-off.png"))                                        \
  X(jqroStarOn, StarOn, String, Auto, "starOn", ZQDef("star-on.png"))                                            \
  X(jqroTargetFormat, TargetFormat, String, Auto, "targetFormat", ZQDef("{score}"))                              \
  X(jqroTargetKeep, TargetKeep, Boolean, Auto, "targetKeep", ZQDef(false))                                       \
  X(jqroTargetText, TargetText, String, Auto, "targetText", ZQDef(""))                                           \
  X(jqroTargetType, TargetType, String, Auto, "targetType", ZQDef("hint"))                                       \
  X(jqroPath, Path, String, Auto, "path",                                                                         \
    ZQDef(TIWZQJQRatingOptions::DefaultPath()).Value(&TIWZQJQRatingOptions::PathValue))
ZQ_OPTION_ENUM(TIWZQJQRatingOptionsMember, ZQ_RATING_OPTIONS)

/// The options of the raty plugin, the control that receives the hint or
/// score text (Target) and the click that stores the score.
class TIWZQJQRatingOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQRatingOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The five default hints.
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_RATING_OPTIONS)

  /// The words the hints start with: "bad", "poor", "regular", "good", "gorgeous".
  static const std::vector<std::string>& DefaultHints();
  /// The picture folder below the style folder ("css/rating/images").
  static std::string DefaultPath();
  /// Whether the hints differ from the five default words (their stored test).
  bool IsHintsStored();
  /// The hints go back to the five words too.
  void ResetProps() override;

  /// The control that receives the hint or score text; cleared when it is freed.
  vcl::TControl* GetTarget() const { return FTarget; }
  void SetTarget(vcl::TControl* AValue);

  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  /// The rating's own: "var $el=<element>;", then "$el.raty("set", {...});"
  /// per changed option, the score and the read-only state.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The click first stores the score in the hidden input and marks it changed.
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// "path" is written as the link of the picture folder.
  static bool PathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The literal with "targetScore" (the hidden input) and "target".
  ISuperObject GetJSon() override;

  /// The owning rating (null when owned by something else).
  TIWZQJQCustomRating* GetJQRating() const;

 private:
  void FillDefaultHints();

  vcl::TControl* FTarget = nullptr;
};

/// The star rating's behaviour; TIWZQJQRating publishes it.
class TIWZQJQCustomRating : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomRating, TIWZQJQContainer)

 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TIWZQJQCustomRating() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQRatingOptions* GetJQRatingOptions() { return FJQRatingOptions.Get(this, "JQRatingOptions"); }
  void SetJQRatingOptions(TIWZQJQRatingOptions* AValue) { GetJQRatingOptions()->Assign(AValue); }
  bool HasJQRatingOptions() const { return FJQRatingOptions.Has(); }
  /// False makes the rating read-only and greys it with the disabled class.
  void SetEnabled(bool AValue) override;
  /// The name of the hidden input: the jQuery HTML name + "_SCORE".
  std::string ScoreInputName();

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  std::string jsCancel(bool ATriggerClick);
  void Cancel(bool ATriggerClick) { AddJavaScriptToResponse(jsCancel(ATriggerClick), true, true); }
  std::string jsMove(int ANumber);
  void Move(int ANumber) { AddJavaScriptToResponse(jsMove(ANumber), true, true); }
  std::string jsTriggerClick(int ANumber);
  void TriggerClick(int ANumber) { AddJavaScriptToResponse(jsTriggerClick(ANumber), true, true); }
  std::string jsReload();
  void Reload() { AddJavaScriptToResponse(jsReload(), true, true); }
  std::string jsDestroy();

  // --- overrides ----------------------------------------------------------------------
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  /// The rating greys and locks itself: the framework's own enabling stays out.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted score with "." decimals sets Score; an empty one (a cancel)
  /// sets 0; any other text changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The plugin with its literal; during a callback the changed options
  /// ("set" starts the plugin again), the score and the read-only state.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/wbotelhos/raty"; }
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;

 private:
  TZQOptionSlot<TIWZQJQRatingOptions> FJQRatingOptions;
  /// The disabled class switched since the last answer.
  bool FEnabledChanged = false;
};

/// The published star rating.
class TIWZQJQRating : public TIWZQJQCustomRating {
  RTL_DECLARE_CLASS(TIWZQJQRating, TIWZQJQCustomRating)

 public:
  using TIWZQJQCustomRating::TIWZQJQCustomRating;
};

}  // namespace zq
