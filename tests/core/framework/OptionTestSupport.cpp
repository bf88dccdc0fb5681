/*
 * Defines the option objects that the option tests work on, and the control that owns them. Each
 * class with members is described twice: its class definition publishes properties under an index,
 * and AddMembers creates the JSON members with their client names and defaults. The index ties the
 * two together, so the order of the Add calls must agree with the published indexes. The control
 * creates its options on first use, and changed members leave as one setter script.
 */
#include "tests/core/framework/OptionTestSupport.h"

namespace zqtest {

RTL_DEFINE_CLASS(TTestControl, "OptionTestSupport") {
  c.Prop("Opts", [](TTestControl* o) { return o->GetOpts(); });
}

TTestControl::TTestControl(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TTestControl::~TTestControl() {
  AjaxList.Reset();
  // The options exist only if they were asked for, so the pointer can still be null.
  if (FOpts) FOpts->Free();
}

// The first call creates the options with this control as owner under the name Opts; later calls
// return the same object. The cast is needed because the field holds the base type.
TTestOptions* TTestControl::GetOpts() {
  if (!FOpts) FOpts = TIWZQJSon::CreateSingle(TTestOptions::StaticClass(), this, "Opts");
  return static_cast<TTestOptions*>(FOpts);
}

RTL_DEFINE_CLASS(TTestNested, "OptionTestSupport") {
  PublishInteger(c, "MinLength", 0);
  PublishString(c, "IconPos", 1);
}

// Index 0, MinLength, is the first member added and index 1, IconPos, the second. Swapping the
// calls would pair a property with a member of the wrong type.
void TTestNested::AddMembers() {
  TIWZQJSon::AddMembers();
  AddIntegerMember("minLength", 0);
  AddStringMember("iconPos", "");
}

RTL_DEFINE_CLASS(TTestItem, "OptionTestSupport") {
  PublishString(c, "Name", 0);
  PublishInteger(c, "Width", 1);
  PublishFunc<TIWZQJSonFunc>(c, "OnClick", 2);
}

void TTestItem::AddMembers() {
  TIWZQJSon::AddMembers();
  AddStringMember("name", "");
  AddIntegerMember("width", 0);
  AddFuncMember("click", "event", "", false, nullptr);
}

RTL_DEFINE_CLASS(TTestItemList, "OptionTestSupport") {}
RTL_DEFINE_CLASS(TTestColumnList, "OptionTestSupport") {}

RTL_DEFINE_CLASS(TTestOptions, "OptionTestSupport") {
  PublishString(c, "Title", toTitle);
  PublishJSon(c, "Data", toData);
  PublishBoolean(c, "Disabled", toDisabled);
  PublishInteger(c, "Width", toWidth);
  PublishColor(c, "Color", toColor);
  PublishEnum<TTestPos>(c, "Position", toPosition);
  PublishDouble(c, "Opacity", toOpacity);
  PublishCurrency(c, "Price", toPrice);
  PublishVariant(c, "Any", toAny);
  PublishEnumSet<TTestDay>(c, "Days", toDays);
  PublishObj<TTestNested>(c, "Nested", toNested);
  PublishObjList<TTestItemList>(c, "List", toList);
  // One getter and setter pair serves any member of this kind; the index given below is passed in
  // and selects the member.
  c.Prop("Tags", [](TTestOptions* o, int i) { return o->GetSimpleArrayValue(i); },
         [](TTestOptions* o, int i, TIWZQJSonSimpleArray* v) { o->SetSimpleArrayValue(i, v); })
      .Index(toTags)
      .Stored(&TIWZQJSon::IsObjStored);
  c.Prop("Extra", [](TTestOptions* o, int i) { return o->GetDynObjListValue(i); },
         [](TTestOptions* o, int i, TIWZQJSonDynObjList* v) { o->SetDynObjListValue(i, v); })
      .Index(toExtra)
      .Stored(&TIWZQJSon::IsObjStored);
  PublishFunc<TIWZQJSonFunc>(c, "OnClick", toOnClick);
  PublishString(c, "ServerOnly", toServerOnly);
  PublishObjList<TTestColumnList>(c, "Columns", toColumns);
}

void TTestOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  AddStringMember("title", "");
  AddJSonMember("data", "");
  AddBooleanMember("disabled", false);
  AddIntegerMember("width", 300);
  AddColorMember("color", "");
  // The text center stands twice in the list, so a text alone does not tell which entry was meant.
  AddEnumMember("position", {"left", "center", "right", "center"}, tpCenter);
  AddDoubleMember("opacity", 1.0);
  AddCurrencyMember("price", rtl::Currency());
  AddVariantMember("any", rtl::Variant(1));
  // The default set is passed as raw bytes with its size. Three days fit into one byte, and zero
  // means that no day is chosen.
  rtl::Byte noDays = 0;
  AddEnumSetMember("days", {"mon", "tue", "wed"}, &noDays, 1);
  AddObjMember("nested", TTestNested::StaticClass());
  AddObjListMember("list", TTestItemList::StaticClass());
  AddSimpleArrayMember("tags", true);
  AddDynObjListMember("extra");
  AddFuncMember("click", "event, ui", "", false, nullptr);
  AddStringMember("serverOnly", "", false, false);
  AddObjListMember("columns", TTestColumnList::StaticClass());
}

// Collects the members to send and puts them into one object under their client names, so several
// changes cost a single widget call. With no members nothing is added to the script, not even an
// empty call.
void TTestOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  TIWZQMemberResponseTab tab = GetMembersJSon(AMembers);
  if (tab.empty()) return;
  ISuperObject o(new TSuperObject(stObject));
  for (const auto& r : tab) o->AsObject()->PutO(r.Name, r.JSon);
  AScript->AddF("$(\"#%s\").widget(\"option\", %s)", {GetHTMLName(), o->AsJSon(false, true, false)});
}

RTL_DEFINE_CLASS(TTestSubOptions, "OptionTestSupport") {}

}  // namespace zqtest
