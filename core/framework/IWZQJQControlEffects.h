// jQuery UI effects: which effect, its speed, a completion callback and an
// options object whose class follows the chosen effect. Containers own one
// as JQEffects; other option objects (the popup box) embed it.
#pragma once

#include <string>

#include "core/framework/IWZQJQControl.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQJSonList.h"

namespace zq {

RTL_ENUM_INFO(TIWZQJQEffect, jqeNone, jqeBlind, jqeClip, jqeDrop, jqeExplode, jqeFade, jqeFold, jqePuff, jqeSlide,
              jqeScale, jqeBounce, jqeHighlight, jqePulsate, jqeShake, jqeSize, jqeTransfer)
RTL_ENUM(TIWZQJQDirection, jqdVertical, jqdHorizontal)
RTL_ENUM(TIWZQJQScaleDirection, jqsdBoth, jqsdVertical, jqsdHorizontal)
RTL_ENUM(TIWZQJQOtherDirection, jqodLeft, jqodRight, jqodUp, jqodDown)
RTL_ENUM(TIWZQJQMode, jqmShow, jqmHide)
RTL_ENUM(TIWZQJQBounceMode, jqbmShow, jqbmHide, jqbmEffect)

/// Base of the per-effect options; no members of its own.
class TIWZQJQEffectOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEffectOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
};
using TIWZQJQEffectOptionsClass = const rtl::TClassInfo*;

/// Width and height: the size sub-object of the scale and size effects.
class TIWZQJQEffectOptionsScaleFrom : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEffectOptionsScaleFrom, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  std::int32_t GetWidth() { return GetIntegerValue(0); }
  void SetWidth(std::int32_t AValue) { SetIntegerValue(0, AValue); }
  std::int32_t GetHeight() { return GetIntegerValue(1); }
  void SetHeight(std::int32_t AValue) { SetIntegerValue(1, AValue); }
};

// The per-effect options classes register members only; read and write them
// through their published properties or the typed accessors by position.
#define ZQ_EFFECT_OPTIONS_CLASS(Name)                \
  class Name : public TIWZQJQEffectOptions {         \
    RTL_DECLARE_CLASS(Name, TIWZQJQEffectOptions)    \
   public:                                           \
    using TIWZQJQEffectOptions::TIWZQJQEffectOptions; \
    void AddMembers() override;                      \
  };
/// Blind: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsBlind)
/// Clip: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsClip)
/// Drop: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsDrop)
/// Explode: mode, pieces.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsExplode)
/// Fade: nothing to set.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsFade)
/// Fold: horizFirst, mode, size.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsFold)
/// Puff: mode, percent.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsPuff)
/// Slide: direction, distance, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsSlide)
/// Scale: direction, from, origin, percent, scale.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsScale)
/// Bounce: direction, distance, mode, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsBounce)
/// Highlight: color, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsHighlight)
/// Pulsate: mode, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsPulsate)
/// Shake: direction, distance, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsShake)
/// Size: from, to, origin, scale.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsSize)
/// Transfer: className, to.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsTransfer)
#undef ZQ_EFFECT_OPTIONS_CLASS

/// The options class of each effect, indexed by TIWZQJQEffect.
TIWZQJQEffectOptionsClass ZQEffectOptionsClass(TIWZQJQEffect AEffect);

/// One effect with its options; `Enable` is the owner's switch, never written.
class TIWZQJQEffects : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEffects, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  /// The stored test of `Effect`.
  virtual bool IsEffectStored() { return GetEffect() != jqeNone; }

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  TIWZQJQEffect GetEffect() { return static_cast<TIWZQJQEffect>(GetEnumerValue(0)); }
  /// A new effect replaces the options object by one of the effect's class
  /// (values set on the old one are lost).
  void SetEffect(TIWZQJQEffect AValue);
  TIWZQJQEffectOptions* GetEffectOptions() { return static_cast<TIWZQJQEffectOptions*>(GetObjValue(1)); }
  void SetEffectOptions(TIWZQJQEffectOptions* AValue) { SetObjValue(1, AValue); }
  std::int32_t GetSpeed() { return GetIntegerValue(2); }
  void SetSpeed(std::int32_t AValue) { SetIntegerValue(2, AValue); }
  TIWZQJSonFunc* GetOnCallback() { return GetFuncValue(3); }
  /// The options class of the current effect.
  TIWZQJQEffectOptionsClass GetEffectOptionsClass() { return ZQEffectOptionsClass(GetEffect()); }
  /// Frees the options object and makes the next read create one of `AClass`.
  void SetEffectOptionsClass(TIWZQJQEffectOptionsClass AClass);

  /// The options object as the class of one effect; EInvalidCast otherwise.
  template <class C>
  C* EffectOptionsAs() { return rtl::As<C>(GetEffectOptions()); }
  TIWZQJQEffectOptionsBlind* GetEffectOptionsBlind() { return EffectOptionsAs<TIWZQJQEffectOptionsBlind>(); }
  TIWZQJQEffectOptionsClip* GetEffectOptionsClip() { return EffectOptionsAs<TIWZQJQEffectOptionsClip>(); }
  TIWZQJQEffectOptionsDrop* GetEffectOptionsDrop() { return EffectOptionsAs<TIWZQJQEffectOptionsDrop>(); }
  TIWZQJQEffectOptionsExplode* GetEffectOptionsExplode() { return EffectOptionsAs<TIWZQJQEffectOptionsExplode>(); }
  TIWZQJQEffectOptionsFade* GetEffectOptionsFade() { return EffectOptionsAs<TIWZQJQEffectOptionsFade>(); }
  TIWZQJQEffectOptionsFold* GetEffectOptionsFold() { return EffectOptionsAs<TIWZQJQEffectOptionsFold>(); }
  TIWZQJQEffectOptionsPuff* GetEffectOptionsPuff() { return EffectOptionsAs<TIWZQJQEffectOptionsPuff>(); }
  TIWZQJQEffectOptionsSlide* GetEffectOptionsSlide() { return EffectOptionsAs<TIWZQJQEffectOptionsSlide>(); }
  TIWZQJQEffectOptionsScale* GetEffectOptionsScale() { return EffectOptionsAs<TIWZQJQEffectOptionsScale>(); }
  TIWZQJQEffectOptionsBounce* GetEffectOptionsBounce() { return EffectOptionsAs<TIWZQJQEffectOptionsBounce>(); }
  TIWZQJQEffectOptionsHighlight* GetEffectOptionsHighlight() {
    return EffectOptionsAs<TIWZQJQEffectOptionsHighlight>();
  }
  TIWZQJQEffectOptionsPulsate* GetEffectOptionsPulsate() { return EffectOptionsAs<TIWZQJQEffectOptionsPulsate>(); }
  TIWZQJQEffectOptionsShake* GetEffectOptionsShake() { return EffectOptionsAs<TIWZQJQEffectOptionsShake>(); }
  TIWZQJQEffectOptionsSize* GetEffectOptionsSize() { return EffectOptionsAs<TIWZQJQEffectOptionsSize>(); }
  TIWZQJQEffectOptionsTransfer* GetEffectOptionsTransfer() {
    return EffectOptionsAs<TIWZQJQEffectOptionsTransfer>();
  }

 private:
  bool FEnable = false;
};

}  // namespace zq
