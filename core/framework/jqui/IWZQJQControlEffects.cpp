/*
 * Builds the options classes of the jQuery UI effects from their member tables and keeps an effect
 * and its options object in step. Choosing an effect in TIWZQJQEffects looks up the matching
 * class, drops the old options object and records the new class, from which the next read of the
 * options creates an object. The same tables feed both the published properties and the members
 * that AddMembers registers.
 */
#include "core/framework/jqui/IWZQJQControlEffects.h"

namespace zq {

namespace {
// Texts stand in the order of their enum's values and must keep it: jqodUp has the value 2, and
// kOtherDirection[2] is "up".
const TZQStringArray kDirection{"vertical", "horizontal"};
const TZQStringArray kScaleDirection{"both", "vertical", "horizontal"};
const TZQStringArray kOtherDirection{"left", "right", "up", "down"};
const TZQStringArray kMode{"show", "hide"};
const TZQStringArray kBounceMode{"show", "hide", "effect"};

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQEffectOptions, "IWZQJQControl") {}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsScaleFrom, "IWZQJQControl") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQEffectOptionsScaleFrom, ZQ_EFFECT_SIZE);
}
void TIWZQJQEffectOptionsScaleFrom::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EFFECT_SIZE);
}

#define ZQ_EFFECT_OPTIONS_DEFINE(Name, TABLE)                                       \
  RTL_DEFINE_CLASS(Name, "IWZQJQControl") { ZQ_OPTION_PUBLISH_IN(c, Name, TABLE); }  \
  void Name::AddMembers() {                                                         \
    TIWZQJQEffectOptions::AddMembers();                                             \
    ZQ_OPTION_MEMBERS(TABLE);                                                       \
  }
// Blind and Clip share one member table but remain separate classes, so a class comparison still
// sees a change from one effect to the other.
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsBlind, ZQ_EFFECT_BLIND)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsClip, ZQ_EFFECT_CLIP)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsDrop, ZQ_EFFECT_DROP)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsExplode, ZQ_EFFECT_EXPLODE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsFade, ZQ_EFFECT_FADE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsFold, ZQ_EFFECT_FOLD)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsPuff, ZQ_EFFECT_PUFF)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsSlide, ZQ_EFFECT_SLIDE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsScale, ZQ_EFFECT_SCALE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsBounce, ZQ_EFFECT_BOUNCE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsHighlight, ZQ_EFFECT_HIGHLIGHT)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsPulsate, ZQ_EFFECT_PULSATE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsShake, ZQ_EFFECT_SHAKE)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsSize, ZQ_EFFECT_SIZE_TO)
ZQ_EFFECT_OPTIONS_DEFINE(TIWZQJQEffectOptionsTransfer, ZQ_EFFECT_TRANSFER)
#undef ZQ_EFFECT_OPTIONS_DEFINE

TIWZQJQEffectOptionsClass ZQEffectOptionsClass(TIWZQJQEffect AEffect) {
  switch (AEffect) {
    case jqeBlind: return TIWZQJQEffectOptionsBlind::StaticClass();
    case jqeClip: return TIWZQJQEffectOptionsClip::StaticClass();
    case jqeDrop: return TIWZQJQEffectOptionsDrop::StaticClass();
    case jqeExplode: return TIWZQJQEffectOptionsExplode::StaticClass();
    case jqeFade: return TIWZQJQEffectOptionsFade::StaticClass();
    case jqeFold: return TIWZQJQEffectOptionsFold::StaticClass();
    case jqePuff: return TIWZQJQEffectOptionsPuff::StaticClass();
    case jqeSlide: return TIWZQJQEffectOptionsSlide::StaticClass();
    case jqeScale: return TIWZQJQEffectOptionsScale::StaticClass();
    case jqeBounce: return TIWZQJQEffectOptionsBounce::StaticClass();
    case jqeHighlight: return TIWZQJQEffectOptionsHighlight::StaticClass();
    case jqePulsate: return TIWZQJQEffectOptionsPulsate::StaticClass();
    case jqeShake: return TIWZQJQEffectOptionsShake::StaticClass();
    case jqeSize: return TIWZQJQEffectOptionsSize::StaticClass();
    case jqeTransfer: return TIWZQJQEffectOptionsTransfer::StaticClass();
    // jqeNone, and a value outside the enum, get the base class, which has no members.
    default: return TIWZQJQEffectOptions::StaticClass();
  }
}

RTL_DEFINE_CLASS(TIWZQJQEffects, "IWZQJQControl") {
  // Effect is published by hand so that assigning the property goes through SetEffect and swaps
  // the options class too.
  c.Prop("Effect", [](TIWZQJQEffects* o, int) { return o->GetEffect(); },
         [](TIWZQJQEffects* o, int, TIWZQJQEffect v) { o->SetEffect(v); })
      .Index(efEffect)
      .Stored([](TIWZQJQEffects* o) { return o->IsEffectStored(); });
  ZQ_OPTION_PUBLISH(c, ZQ_EFFECTS);
}

void TIWZQJQEffects::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EFFECTS);
}

void TIWZQJQEffects::SetEffect(TIWZQJQEffect AValue) {
  // Setting the current effect again leaves its options untouched.
  if (AValue == GetEffect()) return;
  // This must run before the value is stored. Going from jqeBlind to jqeFade,
  // GetEffectOptionsClass still answers Blind here; with the value stored first it would answer
  // Fade, match AClass and leave the old Blind object in place.
  SetEffectOptionsClass(ZQEffectOptionsClass(AValue));
  SetEnumerValue(efEffect, static_cast<rtl::Byte>(AValue));
}

void TIWZQJQEffects::SetEffectOptionsClass(TIWZQJQEffectOptionsClass AClass) {
  if (AClass == GetEffectOptionsClass()) return;
  auto* member = dynamic_cast<TZQJSonObjMember*>(GetClassData()->GetMember(efOptions));
  if (!member) return;
  TIWZQJSonInstObjItem* item = GetInstList()->AddObj(member);
  // The old object goes first; the list item stays and carries the class for the next one.
  item->FreeObj();
  item->SetObjClass(AClass);
}

}  // namespace zq
