// Printing a part of the page, or the whole body, from the browser with the
// jQuery.print plugin. With UseHTML2Canvas (the default) the element is first
// drawn to a picture by the page's print bridge (ZQPrintBridge, in
// "jquery_ui/plugins/jquery.print.helper.js"), so that the printout looks
// like the screen. The component renders nothing; printing is a server
// action queued as script.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// How the plugin prints (kept for form files; no member uses it).
RTL_ENUM(TIWZQJQPrintOptionsMode, jqpomIFrame, jqpomPopup)

/// The members of TIWZQJQPrintOptions. The style sheet goes out as a link
/// the server builds; UseHTML2Canvas decides between the bridge and the
/// plain plugin call and is never written.
#define ZQ_PRINT_OPTIONS(X)                                                                 \
  X(poAddGlobalStyles, AddGlobalStyles, Boolean, Auto, "addGlobalStyles", ZQDef(true))      \
  X(poMediaPrint, MediaPrint, Boolean, Auto, "mediaPrint", ZQDef(false))                    \
  X(poStylesheet, ExternalStylesheetURL, String, Auto, "stylesheet",                        \
    ZQDef("").Value(&TIWZQJQPrintOptions::StylesheetValue))                                 \
  X(poNoPrintSelector, NoPrintSelector, String, Auto, "noPrintSelector", ZQDef(".no-print")) \
  X(poIFrame, IFrame, Boolean, Auto, "iframe", ZQDef(true))                                 \
  X(poAppend, Append, String, Auto, "append", ZQDef(""))                                    \
  X(poPrepend, Prepend, String, Auto, "prepend", ZQDef(""))                                 \
  X(poUseHTML2Canvas, UseHTML2Canvas, Boolean, Auto, "useHTML2Canvas", ZQDef(true).ServerOnly()) \
  X(poCloneCss, HTML2CanvasCloneCss, String, Auto, "html2canvasclonecss", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQPrintOptionsMember, ZQ_PRINT_OPTIONS)

/// The print plugin's options, with the style the drawn copy is given.
class TIWZQJQPrintOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPrintOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQPrintOptions() override;
  void AddMembers() override;
  /// The generic literal, plus "html2canvasclonestyle" when the style has entries.
  ISuperObject GetJSon() override;
  /// "stylesheet" as the link the server builds of ExternalStylesheetURL.
  static bool StylesheetValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Members back to their defaults, the copy's style emptied.
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_PRINT_OPTIONS)

  /// CSS declarations given to the drawn copy (created on first access).
  TIWZQStyle* GetHTML2CanvasCloneStyle();
  void SetHTML2CanvasCloneStyle(TIWZQStyle* AValue) { GetHTML2CanvasCloneStyle()->Assign(AValue); }
  bool HasHTML2CanvasCloneStyle() const { return FCloneStyle && FCloneStyle->GetCount() > 0; }

 private:
  std::unique_ptr<TIWZQStyle> FCloneStyle;
};

/// The print component's behaviour; TIWZQJQPrint publishes it.
class TIWZQJQCustomPrint : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomPrint, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;

  TIWZQJQPrintOptions* GetJQPrintOptions() { return FJQPrintOptions.Get(this, "JQPrintOptions"); }
  void SetJQPrintOptions(TIWZQJQPrintOptions* AValue) { GetJQPrintOptions()->Assign(AValue); }
  std::string GetPluginVersion() const { return "1.0.3"; }

  /// The print script of the element with that HTML name ("" or "body": the
  /// body). `AScrollableElem` tells the bridge to draw the whole scrolled
  /// content.
  std::string jsPrint(const std::string& AHTMLName, bool AScrollableElem);
  /// Queues jsPrint (callback answer, else the next full render).
  void Print(const std::string& AHTMLName, bool AScrollableElem = false);
  /// Prints a control of the page (null: the body).
  void Print(rtl::TComponent* AElement, bool AScrollableElem = false);

  std::string GetDocumentationLink() override { return "https://github.com/DoersGuild/jQuery.print"; }
  /// The component's files, the drawing scripts, the plugin and the bridge.
  void GetScriptLinks(rtl::TStrings* AList) override;

 private:
  TZQOptionSlot<TIWZQJQPrintOptions> FJQPrintOptions;
};

/// The published print component.
class TIWZQJQPrint : public TIWZQJQCustomPrint {
  RTL_DECLARE_CLASS(TIWZQJQPrint, TIWZQJQCustomPrint)

 public:
  using TIWZQJQCustomPrint::TIWZQJQCustomPrint;
};

}  // namespace zq
