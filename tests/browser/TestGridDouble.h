// A stand-in for the data grid as the user of a cell editor, for
// the tests of every input that implements zq::IIWZQJQGridControl (the check
// box Ex now; the radio, drop-down and other editors later). It takes a
// control as that interface and writes the editor's four scripts the way the
// grid runs them: the value script as the body of
// "function(operation, value){...}", the focus, before-detach and
// after-attach scripts as bodies of functions without arguments. On a page
// (TGridDoubleLabel) they are installed as
//
//   ZQGridDouble["<key>"] = {value: function(operation, value){...},
//                            focus: function(){...}, beforeDetach: function(){...},
//                            afterAttach: function(){...}};
//
// and a browser test calls ZQGridDouble[key].value("get"),
// .value("set", text), .focus() and the others. Header only.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWRenderContext.h"

namespace zqtest {

/// The grid's view of one editor.
class TGridControlDouble {
 public:
  /// Takes `AControl` as the grid does: as its IIWZQJQGridControl (Valid()
  /// is false when it is none).
  explicit TGridControlDouble(rtl::TObject* AControl) : FEditor(dynamic_cast<zq::IIWZQJQGridControl*>(AControl)) {}
  bool Valid() const { return FEditor != nullptr; }
  zq::IIWZQJQGridControl* Editor() const { return FEditor; }

  /// The value accessor for the grid's parameters (a check box's
  /// "<checked text>:<unchecked text>").
  std::string ValueFunction(const std::string& AParams) const {
    return "function(operation, value){" + FEditor->GetCustomValueScript(AParams) + "}";
  }
  /// The page script that installs the editor's functions under `AKey`;
  /// before-detach gets `ACancel` and `AValue`.
  std::string InstallScript(const std::string& AKey, const std::string& AParams, bool ACancel = false,
                            const std::string& AValue = "") const {
    return "window.ZQGridDouble = window.ZQGridDouble || {};\nZQGridDouble[" + rtl::JSStringLiteral(AKey) +
           "] = {\n  value: " + ValueFunction(AParams) + ",\n  focus: function(){" + FEditor->jsSetFocus() +
           "},\n  beforeDetach: function(){" + FEditor->jsBeforeDetach(ACancel, AValue) +
           "},\n  afterAttach: function(){" + FEditor->jsAfterAttach() + "}\n};\n";
  }

 private:
  zq::IIWZQJQGridControl* FEditor;
};

/// A label that, on every render of its page, installs the grid double's
/// functions for one editor (set Editor, Key and Params before the page
/// renders).
class TGridDoubleLabel : public iw::TIWLabel {
 public:
  using iw::TIWLabel::TIWLabel;
  rtl::TObject* Editor = nullptr;
  std::string Key, Params;
  void RenderScripts(iw::TIWCompContext& AContext) override {
    iw::TIWLabel::RenderScripts(AContext);
    TGridControlDouble grid(Editor);
    if (grid.Valid()) zq::ZQAddJS(AContext, grid.InstallScript(Key, Params));
  }
};

}  // namespace zqtest
