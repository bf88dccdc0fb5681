/*
 * Defines jQuery UI effects as option objects with published properties and JSON members. An
 * options class that has members describes them twice: its class definition publishes properties
 * by index, and AddMembers registers the JSON members in order, so each index must equal the
 * member's position. TIWZQJQEffects holds the chosen effect and its options object. SetEffect gets
 * the matching class from ZQEffectOptionsClass, lets SetEffectOptionsClass drop the old object,
 * and stores the new effect last.
 */
#include "core/framework/IWZQJQControlEffects.h"

namespace zq {

namespace {
// The enum value selects the text by position in these arrays, so their order must follow the
// enumerators in the header: jqodUp is 2 and gives the third entry of kOtherDirection, "up".
const TZQStringArray kDirection{"vertical", "horizontal"};
const TZQStringArray kScaleDirection{"both", "vertical", "horizontal"};
const TZQStringArray kOtherDirection{"left", "right", "up", "down"};
const TZQStringArray kMode{"show", "hide"};
// Bounce has a third mode, so it needs its own list: jqbmEffect is 2, which would lie past the two
// entries of kMode.
const TZQStringArray kBounceMode{"show", "hide", "effect"};

// Used by Scale and Size, which both register "origin" as their third member and so pass 2. The
// accessors receive AIndex as their position, so it must change if members are inserted before
// "origin".
template <class T>
void PublishOrigin(rtl::TClassBuilder<T>& c, int AIndex) {
  c.Prop("Origin", [](T* o, int i) { return o->GetSimpleArrayValue(i); },
         [](T* o, int i, TIWZQJSonSimpleArray* v) { o->SetSimpleArrayValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQEffectOptions, "IWZQJQControl") {}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsScaleFrom, "IWZQJQControl") {
  PublishInteger(c, "Width", 0);
  PublishInteger(c, "Height", 1);
}
void TIWZQJQEffectOptionsScaleFrom::AddMembers() {
  TIWZQJSon::AddMembers();
  AddIntegerMember("width", 0);
  AddIntegerMember("height", 0);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsBlind, "IWZQJQControl") {
  PublishEnum<TIWZQJQDirection>(c, "Direction", 0);
  PublishEnum<TIWZQJQMode>(c, "Mode", 1);
}
void TIWZQJQEffectOptionsBlind::AddMembers() {
  AddEnumMember("direction", kDirection, jqdVertical);
  AddEnumMember("mode", kMode, jqmHide);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsClip, "IWZQJQControl") {
  PublishEnum<TIWZQJQDirection>(c, "Direction", 0);
  PublishEnum<TIWZQJQMode>(c, "Mode", 1);
}
void TIWZQJQEffectOptionsClip::AddMembers() {
  AddEnumMember("direction", kDirection, jqdVertical);
  AddEnumMember("mode", kMode, jqmHide);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsDrop, "IWZQJQControl") {
  PublishEnum<TIWZQJQOtherDirection>(c, "Direction", 0);
  PublishEnum<TIWZQJQMode>(c, "Mode", 1);
}
void TIWZQJQEffectOptionsDrop::AddMembers() {
  AddEnumMember("direction", kOtherDirection, jqodLeft);
  AddEnumMember("mode", kMode, jqmHide);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsExplode, "IWZQJQControl") {
  PublishEnum<TIWZQJQMode>(c, "Mode", 0);
  PublishInteger(c, "Pieces", 1);
}
void TIWZQJQEffectOptionsExplode::AddMembers() {
  AddEnumMember("mode", kMode, jqmHide);
  AddIntegerMember("pieces", 9);
}

// Fade has no settings but keeps its own class, so that EffectOptionsAs can tell its options
// object from that of another effect.
RTL_DEFINE_CLASS(TIWZQJQEffectOptionsFade, "IWZQJQControl") {}
void TIWZQJQEffectOptionsFade::AddMembers() {}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsFold, "IWZQJQControl") {
  PublishBoolean(c, "HorizFirst", 0);
  PublishEnum<TIWZQJQMode>(c, "Mode", 1);
  PublishInteger(c, "Size", 2);
}
void TIWZQJQEffectOptionsFold::AddMembers() {
  AddBooleanMember("horizFirst", false);
  AddEnumMember("mode", kMode, jqmHide);
  AddIntegerMember("size", 15);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsPuff, "IWZQJQControl") {
  PublishEnum<TIWZQJQMode>(c, "Mode", 0);
  PublishInteger(c, "Percent", 1);
}
void TIWZQJQEffectOptionsPuff::AddMembers() {
  AddEnumMember("mode", kMode, jqmHide);
  AddIntegerMember("percent", 150);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsSlide, "IWZQJQControl") {
  PublishEnum<TIWZQJQOtherDirection>(c, "Direction", 0);
  PublishInteger(c, "Distance", 1);
  PublishEnum<TIWZQJQMode>(c, "Mode", 2);
}
// A member's position belongs to its class: "mode" is 2 here, 1 in Blind and 0 in Puff. An index
// must not be carried over from one options class to another.
void TIWZQJQEffectOptionsSlide::AddMembers() {
  AddEnumMember("direction", kOtherDirection, jqodLeft);
  AddIntegerMember("distance", 0);
  AddEnumMember("mode", kMode, jqmHide);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsScale, "IWZQJQControl") {
  PublishEnum<TIWZQJQScaleDirection>(c, "Direction", 0);
  PublishObj<TIWZQJQEffectOptionsScaleFrom>(c, "From", 1);
  PublishOrigin(c, 2);
  PublishInteger(c, "Percent", 3);
  PublishString(c, "Scale", 4);
}
void TIWZQJQEffectOptionsScale::AddMembers() {
  AddEnumMember("direction", kScaleDirection, jqsdBoth);
  AddObjMember("from", TIWZQJQEffectOptionsScaleFrom::StaticClass());
  AddSimpleArrayMember("origin", true);
  AddIntegerMember("percent", 0);
  AddStringMember("scale", "both");
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsBounce, "IWZQJQControl") {
  PublishEnum<TIWZQJQOtherDirection>(c, "Direction", 0);
  PublishInteger(c, "Distance", 1);
  PublishEnum<TIWZQJQBounceMode>(c, "Mode", 2);
  PublishInteger(c, "Times", 3);
}
void TIWZQJQEffectOptionsBounce::AddMembers() {
  AddEnumMember("direction", kOtherDirection, jqodUp);
  AddIntegerMember("distance", 20);
  AddEnumMember("mode", kBounceMode, jqbmEffect);
  AddIntegerMember("times", 5);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsHighlight, "IWZQJQControl") {
  PublishString(c, "Color", 0);
  PublishEnum<TIWZQJQMode>(c, "Mode", 1);
}
void TIWZQJQEffectOptionsHighlight::AddMembers() {
  AddStringMember("color", "#ffff99");
  // Highlight and Pulsate default to show, unlike the other classes that use kMode, which default
  // to hide.
  AddEnumMember("mode", kMode, jqmShow);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsPulsate, "IWZQJQControl") {
  PublishEnum<TIWZQJQMode>(c, "Mode", 0);
  PublishInteger(c, "Times", 1);
}
void TIWZQJQEffectOptionsPulsate::AddMembers() {
  AddEnumMember("mode", kMode, jqmShow);
  AddIntegerMember("times", 5);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsShake, "IWZQJQControl") {
  PublishEnum<TIWZQJQOtherDirection>(c, "Direction", 0);
  PublishInteger(c, "Distance", 1);
  PublishInteger(c, "Times", 2);
}
void TIWZQJQEffectOptionsShake::AddMembers() {
  AddEnumMember("direction", kOtherDirection, jqodLeft);
  AddIntegerMember("distance", 20);
  AddIntegerMember("times", 3);
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsSize, "IWZQJQControl") {
  PublishObj<TIWZQJQEffectOptionsScaleFrom>(c, "From", 0);
  // To_ reaches the JSON member "to" through index 1, not through its name. It shares a class with
  // From but is a separate member with its own width and height.
  PublishObj<TIWZQJQEffectOptionsScaleFrom>(c, "To_", 1);
  PublishOrigin(c, 2);
  PublishString(c, "Scale", 3);
}
void TIWZQJQEffectOptionsSize::AddMembers() {
  AddObjMember("from", TIWZQJQEffectOptionsScaleFrom::StaticClass());
  AddObjMember("to", TIWZQJQEffectOptionsScaleFrom::StaticClass());
  AddSimpleArrayMember("origin", true);
  AddStringMember("scale", "both");
}

RTL_DEFINE_CLASS(TIWZQJQEffectOptionsTransfer, "IWZQJQControl") {
  PublishString(c, "ClassName_", 0);
  PublishString(c, "To_", 1);
}
void TIWZQJQEffectOptionsTransfer::AddMembers() {
  AddStringMember("className", "");
  AddStringMember("to", "");
}

// A new effect needs a case here as well as an enumerator. Without one it falls to the default and
// gets the base class, which has no settings, and the typed getter for its options would fail its
// cast.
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
    // Reached for jqeNone and for values outside the enum, so callers always receive a class.
    default: return TIWZQJQEffectOptions::StaticClass();
  }
}

RTL_DEFINE_CLASS(TIWZQJQEffects, "IWZQJQControl") {
  // Enable lives in the field FEnable rather than in a JSON member, so it takes no index and
  // Effect starts at 0.
  c.Prop("Enable", &TIWZQJQEffects::GetEnable, &TIWZQJQEffects::SetEnable).Default(false);
  c.Prop("Effect", [](TIWZQJQEffects* o, int) { return o->GetEffect(); },
         [](TIWZQJQEffects* o, int, TIWZQJQEffect v) { o->SetEffect(v); })
      .Index(0)
      .Stored([](TIWZQJQEffects* o) { return o->IsEffectStored(); });
  c.Prop("EffectOptions", [](TIWZQJQEffects* o, int) { return o->GetEffectOptions(); },
         [](TIWZQJQEffects* o, int, TIWZQJQEffectOptions* v) { o->SetEffectOptions(v); })
      .Index(1)
      .Stored(&TIWZQJSon::IsObjStored);
  PublishInteger(c, "Speed", 2);
  PublishFunc<TIWZQJSonFunc>(c, "OnCallback", 3);
}

void TIWZQJQEffects::AddMembers() {
  TIWZQJSon::AddMembers();
  AddEnumMember("effect", IWZQJQEffects(), jqeNone);
  // Starts with the base class because the default effect is jqeNone, for which
  // ZQEffectOptionsClass returns that same class. The two defaults must stay in step.
  AddObjMember("options", TIWZQJQEffectOptions::StaticClass(), false, true, true);
  AddIntegerMember("speed", 500);
  AddFuncMember("callback", "", "", false, nullptr);
}

// Matches the published property name exactly, including case, and answers false for every other
// property.
bool TIWZQJQEffects::GetCustomJq(const std::string& APropName, const ISuperObject&) { return APropName == "Enable"; }

void TIWZQJQEffects::SetEffect(TIWZQJQEffect AValue) {
  // Setting the same effect again keeps the options object and the values already set on it.
  if (AValue == GetEffect()) return;
  // Must run before the effect is stored, because SetEffectOptionsClass compares AClass with the
  // class derived from the current effect. Going from jqeBlind to jqeBounce, it sees Blind against
  // Bounce and replaces the object; with the order reversed it would see Bounce twice, return
  // early and leave the Blind object in place.
  SetEffectOptionsClass(ZQEffectOptionsClass(AValue));
  SetEnumerValue(0, static_cast<rtl::Byte>(AValue));
}

void TIWZQJQEffects::SetEffectOptionsClass(TIWZQJQEffectOptionsClass AClass) {
  if (AClass == GetEffectOptionsClass()) return;
  // The lookup uses the JSON name given in AddMembers, not the property name EffectOptions. If
  // that name changes or the member is of another kind, the cast yields null and the options stay
  // as they are.
  auto* member = dynamic_cast<TZQJSonObjMember*>(GetClassData()->GetMemberByName("options"));
  if (!member) return;
  TIWZQJSonInstObjItem* item = GetInstList()->AddObj(member);
  // Pointers obtained earlier from GetEffectOptions or a typed getter must not be used after this.
  item->FreeObj();
  item->SetObjClass(AClass);
}

}  // namespace zq
