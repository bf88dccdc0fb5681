/*
 * Puts the dialogExtend plugin on a dialog and publishes its options, icon classes and events. The
 * member lists in the header feed both the class publishing and the AddMembers calls, so a member
 * added to a list turns up in both. On a render the base dialog's script is written first and the
 * plugin's start-up follows it, with the option object as its argument. The value functions step
 * in where a default has to reach the plugin as false instead of by its name.
 */
#include "components/containers/IWZQJQDialogEx.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQPartWriter.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"

namespace zq {

// ===========================================================================
// Icons and events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptionsIcons, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_ICONS); }

void TIWZQJQCustomDialogExOptionsIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_ICONS);
}

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptionsEvents, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_EVENTS); }

void TIWZQJQCustomDialogExOptionsEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_EVENTS);
}

// Shared by the maximize and the restore event. The options object is not looked at, so the text
// is the same for every dialog.
std::string TIWZQJQCustomDialogExOptionsEvents::ResizeFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  return TZQWidgetOps::Text([](TZQWidgetOps& ops) { ops.At(TZQPart::Of("window")).Method("resize"); });
}

// ===========================================================================
// TIWZQJQCustomDialogExOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptions, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_OPTIONS); }

void TIWZQJQCustomDialogExOptions::AfterConstruction() {
  TIWZQJQWidgetOptions::AfterConstruction();
  // The result is dropped: the getter is called for its effect alone, once the base has finished
  // its own construction.
  GetEvents();
}

void TIWZQJQCustomDialogExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_OPTIONS);
}

// True means the value is settled here, false leaves it to the ordinary writing by name. With
// jqdedcDefault the JSON gets "dblclick": false; with jqdedcMaximize nothing is put here and the
// name "maximize" applies. A null AJson gets the same answer without a write.
bool TIWZQJQCustomDialogExOptions::DblClickValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQCustomDialogExOptions*>(AOptions)->GetDblClick() != jqdedcDefault) return false;
  if (AJson) AJson->PutB("dblclick", false);
  return true;
}

bool TIWZQJQCustomDialogExOptions::TitleBarValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (static_cast<TIWZQJQCustomDialogExOptions*>(AOptions)->GetTitleBar() != jqdetbDefault) return false;
  if (AJson) AJson->PutB("titlebar", false);
  return true;
}

// ===========================================================================
// TIWZQJQCustomDialogEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogEx, "IWZQJQDialogEx") {}

// Frees the options while the dialog they were requested for still exists, ahead of the base
// destructor.
TIWZQJQCustomDialogEx::~TIWZQJQCustomDialogEx() { FExOptions.Free(); }

void TIWZQJQCustomDialogEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomDialog::GetScriptLinks(AList);
  // Added behind the base's links, because the plugin builds on the dialog widget.
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.dialogextend.js"
                                 : "jquery_ui/plugins/jquery.dialogextend.min.js");
}

std::string TIWZQJQCustomDialogEx::GetRenderScript() {
  // Its own start-up block, after the dialog's: the plugin extends the widget
  // made. Its options go only with it: no setters.
  TZQPartWriter extension(
      [this](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Create("dialogExtend", GetJQDialogExOptions()); });
  // C++ may evaluate the two calls in either order; it is the concatenation that puts the dialog's
  // text first.
  return TIWZQJQCustomDialog::GetRenderScript() + ZQWidgetRenderScript(&extension);
}

RTL_DEFINE_CLASS(TIWZQJQDialogEx, "IWZQJQDialogEx") {
  using T = TIWZQJQDialogEx;
  ZQPublishDialog(c);
  c.Prop("HorzScrollBar", &T::GetHorzScrollBar, &T::SetHorzScrollBar);
  c.Prop("VertScrollBar", &T::GetVertScrollBar, &T::SetVertScrollBar);
  // Stored keeps the options out of the form file while the dialog has none.
  c.Prop("JQDialogExOptions", &T::GetJQDialogExOptions, &T::SetJQDialogExOptions).Stored(&T::HasJQDialogExOptions);
}

}  // namespace zq
