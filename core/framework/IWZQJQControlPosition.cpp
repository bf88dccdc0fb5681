/*
 * Defines the options that place an element relative to another, in the terms of jQuery UI's
 * position utility. Published indexes 0 to 6 must match the order in AddMembers.
 */
#include "core/framework/IWZQJQControlPosition.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQPositionOptions, "IWZQJQControl") {
  // The setter ignores the index and goes through SetEnableValue, while the getter reads member 0
  // directly.
  c.Prop("Enable", [](TIWZQJQPositionOptions* o, int i) { return o->GetBooleanValue(i); },
         [](TIWZQJQPositionOptions* o, int, bool v) { o->SetEnableValue(v); })
      .Index(0)
      .Stored([](TIWZQJQPositionOptions* o) { return o->IsEnableStored(); });
  PublishEnum<TIWZQJQPositionOptionsPos>(c, "My", 1);
  PublishEnum<TIWZQJQPositionOptionsPos>(c, "At", 2);
  PublishString(c, "Of_", 3);
  PublishString(c, "OffSet", 4);
  PublishString(c, "Collision", 5);
  PublishFunc<TIWZQJSonFunc>(c, "OnUsing", 6);
}

void TIWZQJQPositionOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  AddBooleanMember("enable", false, false, false);
  // Together these defaults put the element's top left corner at the target's bottom left,
  // directly below it.
  AddEnumMember("my", ZQPositionArray(), jqpoLeftTop);
  AddEnumMember("at", ZQPositionArray(), jqpoLeftBottom);
  AddStringMember("of", "");
  AddStringMember("offset", "0");
  AddStringMember("collision", "flip");
  AddFuncMember("using", "hash", "", false, nullptr);
}

}  // namespace zq
