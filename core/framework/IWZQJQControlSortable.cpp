/*
 * Ties the settings of the sortable widget to numbered members, gives them their start values and
 * turns them into script. The published properties reach the members by position, so the
 * registration, the member enum and AddMembers must agree. Changed members become "option" calls
 * on a shared variable. Method calls such as refresh take a separate path: jsMethod builds the
 * text and Send hands it to the container.
 */
#include "core/framework/IWZQJQControlSortable.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSortableOptions, "IWZQJQControl") {
  PublishBoolean(c, "Disabled", smDisabled);
  PublishString(c, "AppendTo", smAppendTo);
  PublishString(c, "Axis", smAxis);
  PublishString(c, "Cancel", smCancel);
  PublishString(c, "ConnectWith", smConnectWith);
  PublishString(c, "Containment", smContainment);
  PublishEnum<TIWZQJQCursorTypes>(c, "Cursor", smCursor);
  PublishObj<TIWZQJQCursorAt>(c, "CursorAt", smCursorAt);
  PublishInteger(c, "Delay", smDelay);
  PublishInteger(c, "Distance", smDistance);
  PublishBoolean(c, "DropOnEmpty", smDropOnEmpty);
  PublishBoolean(c, "ForceHelperSize", smForceHelperSize);
  PublishBoolean(c, "ForcePlaceholderSize", smForcePlaceholderSize);
  // Grid is published by hand with an accessor pair that takes the index. Index(smGrid) supplies
  // that number to both lambdas, so reading and writing reach the same member.
  c.Prop("Grid", [](TIWZQJQSortableOptions* o, int i) { return o->GetDynObjListValue(i); },
         [](TIWZQJQSortableOptions* o, int i, TIWZQJSonDynObjList* v) { o->SetDynObjListValue(i, v); })
      .Index(smGrid)
      .Stored(&TIWZQJSon::IsObjStored);
  PublishVariant(c, "Handle", smHandle);
  PublishVariant(c, "Helper", smHelper);
  PublishString(c, "Items", smItems);
  PublishVariant(c, "Opacity", smOpacity);
  PublishString(c, "Placeholder", smPlaceholder);
  PublishVariant(c, "Revert", smRevert);
  PublishBoolean(c, "Scroll", smScroll);
  PublishInteger(c, "ScrollSensitivity", smScrollSensitivity);
  PublishInteger(c, "ScrollSpeed", smScrollSpeed);
  PublishEnum<TIWZQJQSortableOptionsTolerance>(c, "Tolerance", smTolerance);
  PublishInteger(c, "zIndex", smZIndex);
  PublishFunc<TIWZQJSonFunc>(c, "OnCreate", smCreate);
  PublishFunc<TIWZQJSonFunc>(c, "OnStart", smStart);
  PublishFunc<TIWZQJSonFunc>(c, "OnChange", smChange);
  PublishFunc<TIWZQJSonFunc>(c, "OnBeforeStop", smBeforeStop);
  PublishFunc<TIWZQJSonFunc>(c, "OnStop", smStop);
  PublishFunc<TIWZQJSonFunc>(c, "OnUpdate", smUpdate);
  PublishFunc<TIWZQJSonFunc>(c, "OnReceive", smReceive);
  PublishFunc<TIWZQJSonFunc>(c, "OnRemove", smRemove);
  PublishFunc<TIWZQJSonFunc>(c, "OnOver", smOver);
  PublishFunc<TIWZQJSonFunc>(c, "OnOut", smOut);
  PublishFunc<TIWZQJSonFunc>(c, "OnActivate", smActivate);
  PublishFunc<TIWZQJSonFunc>(c, "OnDeactivate", smDeactivate);
  PublishFunc<TIWZQJSonFunc>(c, "OnSort", smSort);
}

// The order of the calls below is the numbering of the members: "grid" is the fourteenth
// registered here and smGrid is 13. A member added in the middle needs its enum entry at the same
// place, or the properties after it read their neighbour's value.
void TIWZQJQSortableOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // The default comes from a virtual method, so a derived class can start with another state. Here
  // it is true, while the widget itself starts enabled, which is why GetCustomJq writes this flag
  // itself.
  AddBooleanMember("disabled", DefaultDisabledValue());
  AddStringMember("appendTo", "parent");
  AddStringMember("axis", "");
  AddStringMember("cancel", ":input,option");
  AddStringMember("connectWith", "");
  AddStringMember("containment", "");
  AddEnumMember("cursor", ZQCursorTypeStrings(), jqctAuto);
  AddObjMember("cursorAt", TIWZQJQCursorAt::StaticClass());
  AddIntegerMember("delay", 0);
  AddIntegerMember("distance", 1);
  AddBooleanMember("dropOnEmpty", true);
  AddBooleanMember("forceHelperSize", false);
  AddBooleanMember("forcePlaceholderSize", false);
  AddDynObjListMember("grid");
  AddVariantMember("handle", rtl::Variant(false));
  AddVariantMember("helper", rtl::Variant(std::string("original")));
  AddStringMember("items", "> *");
  AddVariantMember("opacity", rtl::Variant(false));
  AddStringMember("placeholder", "");
  AddVariantMember("revert", rtl::Variant(false));
  AddBooleanMember("scroll", true);
  AddIntegerMember("scrollSensitivity", 20);
  AddIntegerMember("scrollSpeed", 20);
  // The texts follow the order of TIWZQJQSortableOptionsTolerance: value 0 is "intersect" and
  // value 1 is "pointer".
  AddEnumMember("tolerance", {"intersect", "pointer"}, jqsortTIntersect);
  AddIntegerMember("zIndex", 1000);
  // These names must keep the order of smCreate to smSort, because the position of each call
  // decides which event property it serves.
  static const char* const events[] = {"create", "start", "change", "beforeStop", "stop", "update", "receive",
                                       "remove", "over", "out", "activate", "deactivate", "sort"};
  // The comparison goes through std::string to compare characters, not pointers. Only "stop"
  // passes true here.
  for (const char* e : events) AddFuncMember(e, "event, ui", "", std::string(e) == "stop", nullptr);
}

// Answers true for Disabled even when nothing was written, and false with AJson untouched for
// other names. The test uses the published name "Disabled", the output the widget's own key
// "disabled".
bool TIWZQJQSortableOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName != "Disabled") return false;
  // False is the state the widget is created in when rendered at all: only
  // True needs saying.
  if (GetDisabled()) AJson->AsObject()->PutB("disabled", true);
  return true;
}

void TIWZQJQSortableOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  TIWZQMemberResponseTab tab = GetMembersJSon(AMembers);
  int added = 0;
  for (const auto& r : tab) {
    // An entry without a JSON value gives no line and is not counted.
    if (!r.JSon) continue;
    AScript->Add("ui" + GetJsPrefix() +
                 rtl::Format("(\"option\",\"%s\",%s);", {r.Name, r.JSon->AsJSon(false, true, true)}));
    ++added;
  }
  // With no line written the script stays as it was, without a variable that nothing uses.
  if (added == 0) return;
  IIWZQJSContainer* c = GetZQJSContainer();
  // The lines above use the variable ui, so its declaration goes in at position 0, ahead of them.
  // A delay changed to 200 gives the declaration, then ui.sortable("option","delay",200);.
  AScript->InsertF(0, "var ui=%s;", {c ? c->GetIDJQuery() : std::string()});
}

std::string TIWZQJQSortableOptions::jsMethod(const char* AMethod) {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetIDJQuery() : std::string()) + GetJsPrefix() + "(\"" + AMethod + "\")";
}

// Without a container the script is dropped silently.
void TIWZQJQSortableOptions::Send(const std::string& AScript) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(AScript, true, true);
}

}  // namespace zq
