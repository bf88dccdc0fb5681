// The hot-key highlight: a non-visual component that starts the KeyTips
// plugin ("hotkey_highlighting/jquery.KeyTips.js" with its style sheet
// "hotkey_highlighting/KeyTips.css") on the page body. The plugin shows the
// access keys of the page's elements (the accesskey attributes inputs render
// from their HotKey): as tips placed by an offset per kind of element, or by
// switching a class on the elements; a letter marked with accessKeyTag in an
// element's text gives that element its access key.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// How the access keys show: as tips, or by a class on the elements.
RTL_ENUM(TIWZQJQHotKeyHighlightOptionsMode, jqhklmPopup, jqhklmToggleClass)

/// The members of TIWZQJQHotKeyHighlighOffsets: the tip's offset per kind of
/// element, each a JSON object.
#define ZQ_HOTKEY_OFFSETS(X)                                                    \
  X(hkoLabel, Label_, JSon, Auto, "label", ZQDef("{ left: -20, top: 2 }"))      \
  X(hkoButton, Button, JSon, Auto, "button", ZQDef("{ left: -3, top: -3 }"))    \
  X(hkoAnchor, Anchor, JSon, Auto, "anchor", ZQDef("{ left: -2, top: 9 }"))     \
  X(hkoText, Text, JSon, Auto, "text", ZQDef("{ left: -3, top: -3 }"))          \
  X(hkoOther, Other, JSon, Auto, "other", ZQDef("{ left: -3, top: -3 }"))
ZQ_OPTION_ENUM(TIWZQJQHotKeyHighlighOffsetsMember, ZQ_HOTKEY_OFFSETS)

/// Where a tip sits beside its element, per kind of element.
class TIWZQJQHotKeyHighlighOffsets : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQHotKeyHighlighOffsets, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_HOTKEY_OFFSETS)
};

/// The members of TIWZQJQHotKeyHighlightOptions.
#define ZQ_HOTKEY_OPTIONS(X)                                                                          \
  X(hkHighlightClass, HighlightClass, String, Auto, "highlightClass", ZQDef("KeyTips__highlighted"))  \
  X(hkPopupClass, PopupClass, String, Auto, "popupClass", ZQDef("KeyTips__popup"))                    \
  X(hkHighlightMode, HighlightMode, Enum(TIWZQJQHotKeyHighlightOptionsMode), Auto, "highlightMode",   \
    ZQDef(jqhklmPopup).Names({"popup", "toggleClass"}))                                               \
  X(hkAccessKeyTag, AccessKeyTag, String, Auto, "accessKeyTag", ZQDef("em"))                          \
  X(hkOffsets, OffSets, Obj(TIWZQJQHotKeyHighlighOffsets), Auto, "offsets", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQHotKeyHighlightOptionsMember, ZQ_HOTKEY_OPTIONS)

/// The plugin's options; a new object marks access-key letters with "u".
class TIWZQJQHotKeyHighlightOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQHotKeyHighlightOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_HOTKEY_OPTIONS)
};

/// The highlight's behaviour; TIWZQJQHotKeyHighlight publishes it.
class TIWZQJQCustomHotKeyHighlight : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomHotKeyHighlight, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomHotKeyHighlight() override;

  TIWZQJQHotKeyHighlightOptions* GetJQHotKeyHighlightOptions() {
    return FOptions.Get(this, "JQHotKeyHighlightOptions");
  }
  void SetJQHotKeyHighlightOptions(TIWZQJQHotKeyHighlightOptions* AValue) {
    GetJQHotKeyHighlightOptions()->Assign(AValue);
  }
  std::string GetPluginVersion() const { return "1.0.6"; }

  /// Takes the plugin off the page; does nothing where it is not loaded.
  std::string jsDestroyPlugin();
  void DestroyPlugin();

  /// The base's rendering, then the style sheet (once per page).
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The plugin on the body when the document is ready.
  /// The first render: the key tips started on the page's body with the
  /// options. A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override { return "https://plugins.jquery.com/keytips/"; }
  std::string GetPluginDestroyJs() override { return TIWZQJQComponent::GetPluginDestroyJs() + jsDestroyPlugin(); }
  void GetScriptLinks(rtl::TStrings* AList) override;

 private:
  TZQOptionSlot<TIWZQJQHotKeyHighlightOptions> FOptions;
};

/// The published highlight.
class TIWZQJQHotKeyHighlight : public TIWZQJQCustomHotKeyHighlight {
  RTL_DECLARE_CLASS(TIWZQJQHotKeyHighlight, TIWZQJQCustomHotKeyHighlight)

 public:
  using TIWZQJQCustomHotKeyHighlight::TIWZQJQCustomHotKeyHighlight;
};

}  // namespace zq
