// jQuery UI effects: which effect, its speed, a completion callback and an
// options object whose class follows the chosen effect. Containers own one
// as JQEffects; other option objects (the popup box) embed it.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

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

/// The members of TIWZQJQEffectOptionsScaleFrom.
#define ZQ_EFFECT_SIZE(X)                                 \
  X(esWidth, Width, Integer, Auto, "width", ZQDef(0))     \
  X(esHeight, Height, Integer, Auto, "height", ZQDef(0))

/// Width and height: the size sub-object of the scale and size effects.
class TIWZQJQEffectOptionsScaleFrom : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEffectOptionsScaleFrom, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_EFFECT_SIZE)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_EFFECT_SIZE)
};

// The member tables of the effects (the texts of the enumerations are
// kDirection, kScaleDirection, kOtherDirection, kMode and kBounceMode).
#define ZQ_EFFECT_BLIND(X)                                                                  \
  X(eoDirection, Direction, Enum(TIWZQJQDirection), Auto, "direction", ZQDef(jqdVertical).Names(kDirection)) \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode))
#define ZQ_EFFECT_CLIP(X) ZQ_EFFECT_BLIND(X)
#define ZQ_EFFECT_DROP(X)                                                                          \
  X(eoDirection, Direction, Enum(TIWZQJQOtherDirection), Auto, "direction", ZQDef(jqodLeft).Names(kOtherDirection)) \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode))
#define ZQ_EFFECT_EXPLODE(X)                                                \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode)) \
  X(eoPieces, Pieces, Integer, Auto, "pieces", ZQDef(9))
#define ZQ_EFFECT_FADE(X)
#define ZQ_EFFECT_FOLD(X)                                                        \
  X(eoHorizFirst, HorizFirst, Boolean, Auto, "horizFirst", ZQDef(false))         \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode))  \
  X(eoSize, Size, Integer, Auto, "size", ZQDef(15))
#define ZQ_EFFECT_PUFF(X)                                                        \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode))  \
  X(eoPercent, Percent, Integer, Auto, "percent", ZQDef(150))
#define ZQ_EFFECT_SLIDE(X)                                                                                      \
  X(eoDirection, Direction, Enum(TIWZQJQOtherDirection), Auto, "direction", ZQDef(jqodLeft).Names(kOtherDirection)) \
  X(eoDistance, Distance, Integer, Auto, "distance", ZQDef(0))                                                 \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmHide).Names(kMode))
#define ZQ_EFFECT_SCALE(X)                                                                                        \
  X(eoDirection, Direction, Enum(TIWZQJQScaleDirection), Auto, "direction", ZQDef(jqsdBoth).Names(kScaleDirection)) \
  X(eoFrom, From, Obj(TIWZQJQEffectOptionsScaleFrom), Auto, "from", ZQDef())                                     \
  X(eoOrigin, Origin, SimpleArray, Auto, "origin", ZQDef().Quoted())                                            \
  X(eoPercent, Percent, Integer, Auto, "percent", ZQDef(0))                                                      \
  X(eoScale, Scale, String, Auto, "scale", ZQDef("both"))
#define ZQ_EFFECT_BOUNCE(X)                                                                                    \
  X(eoDirection, Direction, Enum(TIWZQJQOtherDirection), Auto, "direction", ZQDef(jqodUp).Names(kOtherDirection)) \
  X(eoDistance, Distance, Integer, Auto, "distance", ZQDef(20))                                               \
  X(eoMode, Mode, Enum(TIWZQJQBounceMode), Auto, "mode", ZQDef(jqbmEffect).Names(kBounceMode))                 \
  X(eoTimes, Times, Integer, Auto, "times", ZQDef(5))
#define ZQ_EFFECT_HIGHLIGHT(X)                                                   \
  X(eoColor, Color, String, Auto, "color", ZQDef("#ffff99"))                     \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmShow).Names(kMode))
#define ZQ_EFFECT_PULSATE(X)                                                     \
  X(eoMode, Mode, Enum(TIWZQJQMode), Auto, "mode", ZQDef(jqmShow).Names(kMode))  \
  X(eoTimes, Times, Integer, Auto, "times", ZQDef(5))
#define ZQ_EFFECT_SHAKE(X)                                                                                      \
  X(eoDirection, Direction, Enum(TIWZQJQOtherDirection), Auto, "direction", ZQDef(jqodLeft).Names(kOtherDirection)) \
  X(eoDistance, Distance, Integer, Auto, "distance", ZQDef(20))                                                \
  X(eoTimes, Times, Integer, Auto, "times", ZQDef(3))
#define ZQ_EFFECT_SIZE_TO(X)                                                         \
  X(eoFrom, From, Obj(TIWZQJQEffectOptionsScaleFrom), Auto, "from", ZQDef())         \
  X(eoTo, To_, Obj(TIWZQJQEffectOptionsScaleFrom), Auto, "to", ZQDef())              \
  X(eoOrigin, Origin, SimpleArray, Auto, "origin", ZQDef().Quoted())                 \
  X(eoScale, Scale, String, Auto, "scale", ZQDef("both"))
#define ZQ_EFFECT_TRANSFER(X)                                            \
  X(eoClassName, ClassName_, String, Auto, "className", ZQDef(""))       \
  X(eoTo, To_, String, Auto, "to", ZQDef(""))

// One class per effect, each over its member table.
#define ZQ_EFFECT_OPTIONS_CLASS(Name, TABLE)          \
  class Name : public TIWZQJQEffectOptions {          \
    RTL_DECLARE_CLASS(Name, TIWZQJQEffectOptions)     \
   public:                                            \
    using TIWZQJQEffectOptions::TIWZQJQEffectOptions; \
    ZQ_OPTION_ENUM(TMember, TABLE)                    \
    void AddMembers() override;                       \
    ZQ_OPTION_ACCESSORS(TABLE)                        \
  };
/// Blind: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsBlind, ZQ_EFFECT_BLIND)
/// Clip: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsClip, ZQ_EFFECT_CLIP)
/// Drop: direction, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsDrop, ZQ_EFFECT_DROP)
/// Explode: mode, pieces.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsExplode, ZQ_EFFECT_EXPLODE)
/// Fade: nothing to set.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsFade, ZQ_EFFECT_FADE)
/// Fold: horizFirst, mode, size.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsFold, ZQ_EFFECT_FOLD)
/// Puff: mode, percent.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsPuff, ZQ_EFFECT_PUFF)
/// Slide: direction, distance, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsSlide, ZQ_EFFECT_SLIDE)
/// Scale: direction, from, origin, percent, scale.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsScale, ZQ_EFFECT_SCALE)
/// Bounce: direction, distance, mode, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsBounce, ZQ_EFFECT_BOUNCE)
/// Highlight: color, mode.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsHighlight, ZQ_EFFECT_HIGHLIGHT)
/// Pulsate: mode, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsPulsate, ZQ_EFFECT_PULSATE)
/// Shake: direction, distance, times.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsShake, ZQ_EFFECT_SHAKE)
/// Size: from, to, origin, scale.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsSize, ZQ_EFFECT_SIZE_TO)
/// Transfer: className, to.
ZQ_EFFECT_OPTIONS_CLASS(TIWZQJQEffectOptionsTransfer, ZQ_EFFECT_TRANSFER)
#undef ZQ_EFFECT_OPTIONS_CLASS

/// The options class of each effect, indexed by TIWZQJQEffect.
TIWZQJQEffectOptionsClass ZQEffectOptionsClass(TIWZQJQEffect AEffect);

/// The members of TIWZQJQEffects. `Enable` is the owner's switch, never
/// written.
#define ZQ_EFFECTS(X)                                                                                \
  X(efEffect, Effect, Enum(TIWZQJQEffect), Custom, "effect", ZQDef(jqeNone).Names(IWZQJQEffects()))  \
  X(efOptions, EffectOptions, Obj(TIWZQJQEffectOptions), Auto, "options", ZQDef().Dynamic())         \
  X(efSpeed, Speed, Integer, Auto, "speed", ZQDef(500))                                              \
  X(efCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", ZQDef())                          \
  X(efEnable, Enable, Boolean, Auto, "Enable", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQEffectsMember, ZQ_EFFECTS)

/// One effect with its options.
class TIWZQJQEffects : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEffects, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The stored test of `Effect`.
  virtual bool IsEffectStored() { return GetEffect() != jqeNone; }
  ZQ_OPTION_ACCESSORS(ZQ_EFFECTS)
  /// A new effect replaces the options object by one of the effect's class
  /// (values set on the old one are lost).
  void SetEffect(TIWZQJQEffect AValue);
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
};

}  // namespace zq
