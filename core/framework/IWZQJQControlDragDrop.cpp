/*
 * Builds the option objects for jQuery UI dragging, dropping and resizing. In each class
 * AddMembers creates the JavaScript members in the order of its position enum, and the published
 * properties reach them by that position. When the options are written, GetCustomJq can replace
 * the output of a single property, and GetFixedScript supplies code for the stop handler that
 * saves the new position or size in a hidden input. Changing Disabled on the drag options also
 * moves the owning container's ZIndex.
 */
#include "core/framework/IWZQJQControlDragDrop.h"

#include "core/framework/IWZQJQCommon.h"
#include "core/framework/IWZQJQControlJQContainer.h"
#include "core/framework/IWZQJQResponse.h"

namespace zq {

namespace {

/// The owning control's JQHTMLName, or "" without a control.
std::string ContainerJQHTMLName(TIWZQJSon* AJSon) {
  IIWZQJSContainer* c = AJSon->GetZQJSContainer();
  return c ? c->GetJQHTMLName() : std::string();
}

/// The stop handler's tail that hands two values of the jQuery UI `ui`
/// object to the hidden input `AInputName`.
std::string SaveValuesScript(const std::string& AValues, const std::string& AInputName) {
  // The values are pasted into push as they are, so "ui.size.width,ui.size.height" becomes two
  // arguments and myarr holds the width first and the height second. AInputName goes through
  // ZQJsEscape, and no quotes are added around it here.
  return "var myarr = []; myarr.push(" + AValues + ");" + TIWZQJScript::LineBreak() + "ZQSetHiddenInputVal(" +
         ZQJsEscape(AInputName) + ",myarr);";
}

// Compares the JavaScript member name given in AddMembers, not the published name OnStop. A
// function that is not a TIWZQJSonFunc fails the cast and does not count as a stop handler.
bool IsStopMember(TIWZQFunc* AFunc) {
  auto* f = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  return f && f->GetMemberName() == "stop";
}

// Publishes a member that holds a list of objects. Both accessors receive the registered index as
// i, so the drag Grid reads position jqdgGrid (10).
template <class T>
void PublishDynObjList(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  c.Prop(AName, [](T* o, int i) { return o->GetDynObjListValue(i); },
         [](T* o, int i, TIWZQJSonDynObjList* v) { o->SetDynObjListValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}

// The counterpart for plain arrays. Drag and resize keep their Grid in different member types, so
// each needs the helper that matches its AddMembers call.
template <class T>
void PublishSimpleArray(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  c.Prop(AName, [](T* o, int i) { return o->GetSimpleArrayValue(i); },
         [](T* o, int i, TIWZQJSonSimpleArray* v) { o->SetSimpleArrayValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}

}  // namespace

// ---------------------------------------------------------------------------
// Drag
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQDragOptions, "IWZQJQControl") {
  // Written out so that assigning the property runs SetDisabled, which also adjusts the
  // container's ZIndex.
  c.Prop("Disabled", [](TIWZQJQDragOptions* o, int i) { return o->GetBooleanValue(i); },
         [](TIWZQJQDragOptions* o, int, bool v) { o->SetDisabled(v); })
      .Index(jqdgDisabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
  PublishBoolean(c, "AddClasses", jqdgAddClasses);
  PublishString(c, "AppendTo", jqdgAppendTo);
  PublishVariant(c, "Axis", jqdgAxis);
  PublishString(c, "Cancel", jqdgCancel);
  PublishVariant(c, "ConnectToSortable", jqdgConnectToSortable);
  PublishVariant(c, "Containment", jqdgContainment);
  PublishEnum<TIWZQJQCursorTypes>(c, "Cursor", jqdgCursor);
  PublishObj<TIWZQJQCursorAt>(c, "CursorAt", jqdgCursorAt);
  PublishInteger(c, "Delay", jqdgDelay);
  PublishDynObjList(c, "Grid", jqdgGrid);
  PublishVariant(c, "Handle", jqdgHandle);
  PublishVariant(c, "Helper", jqdgHelper);
  PublishBoolean(c, "IFrameFix", jqdgIFrameFix);
  PublishVariant(c, "Opacity", jqdgOpacity);
  PublishBoolean(c, "RefreshPositions", jqdgRefreshPositions);
  PublishVariant(c, "Revert", jqdgRevert);
  PublishInteger(c, "RevertDuration", jqdgRevertDuration);
  PublishString(c, "Scope", jqdgScope);
  PublishBoolean(c, "Scroll", jqdgScroll);
  PublishInteger(c, "ScrollSensitivity", jqdgScrollSensitivity);
  PublishInteger(c, "ScrollSpeed", jqdgScrollSpeed);
  PublishVariant(c, "Snap", jqdgSnap);
  PublishString(c, "SnapMode", jqdgSnapMode);
  PublishInteger(c, "SnapTolerance", jqdgSnapTolerance);
  PublishVariant(c, "Stack", jqdgStack);
  PublishInteger(c, "zIndex", jqdgZIndex);
  PublishFunc<TIWZQJSonFunc>(c, "OnCreate", jqdgOnCreate);
  PublishFunc<TIWZQJSonFunc>(c, "OnStart", jqdgOnStart);
  PublishFunc<TIWZQJSonFunc>(c, "OnDrag", jqdgOnDrag);
  PublishFunc<TIWZQJSonFunc>(c, "OnStop", jqdgOnStop);
  PublishInteger(c, "Distance", jqdgDistance);
  // GetCustomJq looks this property up by the text "HelperFunc", so the two names have to stay
  // equal.
  PublishFunc<TIWZQJSonFunc>(c, "HelperFunc", jqdgHelperFunc);
}

// Must follow TIWZQJQDragMember call by call. The members distance and helperFunc come after the
// events because jqdgDistance (31) and jqdgHelperFunc (32) are the last constants.
void TIWZQJQDragOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // The names matter: the script that GetFixedScript supplies for stop reads ui.position, so the
  // handler's second parameter has to be called ui.
  const std::string args = "event, ui";
  AddBooleanMember("disabled", true);
  AddBooleanMember("addClasses", true);
  AddStringMember("appendTo", "parent");
  // A variant because jQuery UI takes values of different types here: false for no restriction, or
  // the text "x" or "y".
  AddVariantMember("axis", rtl::Variant(false));
  AddStringMember("cancel", ":input,option");
  AddVariantMember("connectToSortable", rtl::Variant(false));
  AddVariantMember("containment", rtl::Variant(false));
  AddEnumMember("cursor", ZQCursorTypeStrings(), jqctPointer);
  AddObjMember("cursorAt", TIWZQJQCursorAt::StaticClass());
  AddIntegerMember("delay", 0);
  AddDynObjListMember("grid");
  AddVariantMember("handle", rtl::Variant(false));
  AddVariantMember("helper", rtl::Variant(std::string("original")));
  AddBooleanMember("iframeFix", false);
  AddVariantMember("opacity", rtl::Variant(false));
  AddBooleanMember("refreshPositions", false);
  AddVariantMember("revert", rtl::Variant(false));
  AddIntegerMember("revertDuration", 500);
  AddStringMember("scope", "default");
  AddBooleanMember("scroll", true);
  AddIntegerMember("scrollSensitivity", 20);
  AddIntegerMember("scrollSpeed", 20);
  AddVariantMember("snap", rtl::Variant(false));
  AddStringMember("snapMode", "both");
  AddIntegerMember("snapTolerance", 20);
  AddVariantMember("stack", rtl::Variant(false));
  AddIntegerMember("zIndex", 0);
  AddFuncMember("create", args, "", false, nullptr);
  AddFuncMember("start", args, "", true, nullptr);
  AddFuncMember("drag", args, "", true, nullptr);
  AddFuncMember("stop", args, "", true, nullptr);
  AddIntegerMember("distance", 1);
  // jQuery UI has no helperFunc option; GetCustomJq writes this function under "helper".
  AddFuncMember("helperFunc", "", "", true, nullptr, false, false);
}

std::string TIWZQJQDragOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

// With ZIndex 5 and the default Disabled of true, SetDisabled(false) gives 6, a repeated false
// leaves 6, and SetDisabled(true) returns to 5. If the owner is not a TIWZQJQContainer, only the
// value is stored.
void TIWZQJQDragOptions::SetDisabled(bool AValue) {
  // A form file holds the level the shift already produced: loading it must
  // not shift again.
  auto* container = dynamic_cast<TIWZQJQContainer*>(GetOwnerObj());
  if (container && AValue != GetDisabled() && !container->IsLoading())
    container->SetZIndex(container->GetZIndex() + (AValue ? -1 : 1));
  // Has to come after the comparison above, because GetDisabled reads the value stored here.
  SetBooleanValue(jqdgDisabled, AValue);
}

// For a control named BOX the left and top values go to the input BOX_POS. The name comes from
// ContainerJQHTMLName and not from the virtual GetJQHTMLName, so a subclass that targets another
// element still fills the control's own input.
std::string TIWZQJQDragOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  if (!IsStopMember(AFunc) || !SavePosition()) return {};
  return SaveValuesScript("ui.position.left,ui.position.top", ContainerJQHTMLName(this) + "_POS");
}

// Returning true reports the property as handled. The base class is asked first, and Helper is
// replaced only if HelperFunc is to be stored and yields a script; otherwise false leaves the
// plain Helper value in use.
bool TIWZQJQDragOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  if (APropName != "Helper" || !StoreProperty(rtl::GetPropInfo(this, "HelperFunc"))) return false;
  std::string script = GetHelperFunc()->GetScriptToExecute();
  if (script.empty()) return false;
  // Without an object the writer only counts what would be written.
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO("helper", ISuperObject(new TSuperObject(script, true)));
  // Also returned when nothing was written, so that a counting pass gets the same answer as a
  // writing pass.
  return true;
}

// ---------------------------------------------------------------------------
// Drop
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQDropOptions, "IWZQJQControl") {
  PublishBoolean(c, "Disabled", jqdpDisabled);
  PublishFunc<TIWZQJSonFunc>(c, "OnAccept", jqdpOnAccept);
  PublishString(c, "ActiveClass", jqdpActiveClass);
  PublishBoolean(c, "AddClasses", jqdpAddClasses);
  PublishBoolean(c, "Greedy", jqdpGreedy);
  PublishString(c, "HoverClass", jqdpHoverClass);
  PublishString(c, "Scope", jqdpScope);
  PublishString(c, "Tolerance", jqdpTolerance);
  PublishFunc<TIWZQJSonFunc>(c, "OnCreate", jqdpOnCreate);
  PublishFunc<TIWZQJSonFunc>(c, "OnActivate", jqdpOnActivate);
  PublishFunc<TIWZQJSonFunc>(c, "OnDeactivate", jqdpOnDeactivate);
  PublishFunc<TIWZQJSonFunc>(c, "OnOver", jqdpOnOver);
  PublishFunc<TIWZQJSonFunc>(c, "OnOut", jqdpOnOut);
  PublishFunc<TIWZQJSonFunc>(c, "OnDrop", jqdpOnDrop);
}

// The order is that of TIWZQJQDropMember. GetCustomJq depends on it too, because it takes the
// member name from position jqdpActiveClass (2) or jqdpHoverClass (5).
void TIWZQJQDropOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  const std::string args = "event, ui";
  AddBooleanMember("disabled", true);
  AddFuncMember("accept", "", "", false, nullptr);
  AddStringMember("activeClass", "");
  AddBooleanMember("addClasses", true);
  AddBooleanMember("greedy", false);
  AddStringMember("hoverClass", "");
  AddStringMember("scope", "default");
  AddStringMember("tolerance", "intersect");
  AddFuncMember("create", args, "", false, nullptr);
  AddFuncMember("activate", args, "", false, nullptr);
  AddFuncMember("deactivate", args, "", false, nullptr);
  AddFuncMember("over", args, "", false, nullptr);
  AddFuncMember("out", args, "", false, nullptr);
  AddFuncMember("drop", args, "", true, nullptr);
}

std::string TIWZQJQDropOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

// Supplies a fallback class for the two highlight properties. With ActiveClass unset, index is 2,
// the member there is named activeClass, and the object gets activeClass with the value
// "ui-state-hover".
bool TIWZQJQDropOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  int index;
  if (APropName == "ActiveClass")
    index = jqdpActiveClass;
  else if (APropName == "HoverClass")
    index = jqdpHoverClass;
  else
    return false;
  // A class that is to be stored is left to the normal output, so the fallback does not override
  // it.
  if (IsStringStored(index)) return false;
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO(GetMemberList()->GetItem(index)->GetName(), SO("ui-state-hover"));
  return true;
}

// ---------------------------------------------------------------------------
// Resize
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQResizeOptions, "IWZQJQControl") {
  // SetDisabled is virtual in this class, so a subclass override also runs when the property is
  // assigned.
  c.Prop("Disabled", [](TIWZQJQResizeOptions* o, int i) { return o->GetBooleanValue(i); },
         [](TIWZQJQResizeOptions* o, int, bool v) { o->SetDisabled(v); })
      .Index(jqrsDisabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
  PublishString(c, "AlsoResize", jqrsAlsoResize);
  PublishBoolean(c, "Animate", jqrsAnimate);
  PublishVariant(c, "AnimateDuration", jqrsAnimateDuration);
  PublishString(c, "AnimateEasing", jqrsAnimateEasing);
  PublishVariant(c, "AspectRatio", jqrsAspectRatio);
  PublishBoolean(c, "AutoHide", jqrsAutoHide);
  PublishString(c, "Cancel", jqrsCancel);
  PublishString(c, "Containment", jqrsContainment);
  PublishInteger(c, "Delay", jqrsDelay);
  PublishInteger(c, "Distance", jqrsDistance);
  PublishBoolean(c, "Ghost", jqrsGhost);
  PublishSimpleArray(c, "Grid", jqrsGrid);
  PublishString(c, "Handles", jqrsHandles);
  PublishString(c, "Helper", jqrsHelper);
  PublishInteger(c, "MaxHeight", jqrsMaxHeight);
  PublishInteger(c, "MaxWidth", jqrsMaxWidth);
  PublishInteger(c, "MinHeight", jqrsMinHeight);
  PublishInteger(c, "MinWidth", jqrsMinWidth);
  PublishFunc<TIWZQJSonFunc>(c, "OnCreate", jqrsOnCreate);
  PublishFunc<TIWZQJSonFunc>(c, "OnResize", jqrsOnResize);
  PublishFunc<TIWZQJSonFunc>(c, "OnStart", jqrsOnStart);
  PublishFunc<TIWZQJSonFunc>(c, "OnStop", jqrsOnStop);
}

void TIWZQJQResizeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // GetFixedScript reads ui.size inside stop, so the parameter name ui is required.
  const std::string args = "event,ui";
  AddBooleanMember("disabled", true);
  AddStringMember("alsoResize", "");
  AddBooleanMember("animate", false);
  AddVariantMember("animateDuration", rtl::Variant(std::string("slow")));
  AddStringMember("animateEasing", "swing");
  AddVariantMember("aspectRatio", rtl::Variant(false));
  AddBooleanMember("autoHide", false);
  AddStringMember("cancel", ":input,option");
  AddStringMember("containment", "");
  AddIntegerMember("delay", 0);
  AddIntegerMember("distance", 1);
  AddBooleanMember("ghost", false);
  AddSimpleArrayMember("grid", false);
  AddStringMember("handles", "e, s, se");
  AddStringMember("helper", "");
  AddIntegerMember("maxHeight", 0);
  AddIntegerMember("maxWidth", 0);
  AddIntegerMember("minHeight", 10);
  AddIntegerMember("minWidth", 10);
  AddFuncMember("create", args, "", false, nullptr);
  AddFuncMember("resize", args, "", false, nullptr);
  AddFuncMember("start", args, "", false, nullptr);
  AddFuncMember("stop", args, "", true, nullptr);
}

std::string TIWZQJQResizeOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

// Works like the drag version, with SaveSize as the switch: a control named BOX gets width and
// height, in that order, in BOX_SIZE. ABefore is set on every path, so the caller need not
// initialise it.
std::string TIWZQJQResizeOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  if (!IsStopMember(AFunc) || !SaveSize()) return {};
  return SaveValuesScript("ui.size.width,ui.size.height", ContainerJQHTMLName(this) + "_SIZE");
}

}  // namespace zq
