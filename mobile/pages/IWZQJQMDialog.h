// The jQuery Mobile dialog: a page of its own ("data-role" dialog) with a
// header caption, a content area holding its child controls and an optional
// message, shown over the current page. A link button opens it in the
// browser; the server shows it and closes it. For the start-up lines of the
// controls inside it, it is a page.
//
// The message (`ContextHTML`) is written as HTML, as its name says: callers
// escape user text in it (HTMLEscape). The caption is text.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

#define ZQ_JQM_DIALOG_HEADER_OPTIONS(X)                                                    \
  X(jqmdhCaption, Caption, String, Auto, "Caption", ZQDef("").ServerOnly())                \
  X(jqmdhTheme, Theme, String, Auto, "theme", ZQDef(""))                                   \
  X(jqmdhCssClass, CssClass, String, Auto, "CssClass", ZQDef("").ServerOnly())             \
  X(jqmdhHeaderSize, HeaderSize, Enum(TIWZQJQMHeaderPropStyle), Auto, "HeaderSize",        \
    ZQDef(jqmhsH1).Names({"H1", "H2", "H3", "H4", "H5", "H6"}).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMDialogHeaderOptionsMember, ZQ_JQM_DIALOG_HEADER_OPTIONS)

class TIWZQJQMDialogHeaderOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMDialogHeaderOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_DIALOG_HEADER_OPTIONS)
};

#define ZQ_JQM_DIALOG_CONTENT_OPTIONS(X)                                    \
  X(jqmdcTheme, Theme, String, Auto, "theme", ZQDef(""))                    \
  X(jqmdcCssClass, CssClass, String, Auto, "CssClass", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMDialogContentOptionsMember, ZQ_JQM_DIALOG_CONTENT_OPTIONS)

/// The content area; `ContextHTML` is markup (callers escape user text).
class TIWZQJQMDialogContentOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMDialogContentOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQMDialogContentOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_DIALOG_CONTENT_OPTIONS)
  TZQStringList* GetContextHTML();
  void SetContextHTML(TZQStringList* AValue) { GetContextHTML()->Assign(AValue); }
  bool HasContextHTML() const { return FContextHTML && FContextHTML->GetCount() > 0; }

 private:
  std::unique_ptr<TZQStringList> FContextHTML;
};

/// The close button's events (no option of the dialog uses them).
class TIWZQJQMDialogButtonEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMDialogButtonEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

#define ZQ_JQM_DIALOG_OPTIONS(X)                                                                              \
  X(jqmdoCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                             \
  X(jqmdoOverlayTheme, OverlayTheme, String, Auto, "overlayTheme", ZQDef(""))                                 \
  X(jqmdoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                                \
  X(jqmdoTheme, Theme, String, Auto, "theme", ZQDef(""))                                                      \
  X(jqmdoHeaderOptions, HeaderOptions, Obj(TIWZQJQMDialogHeaderOptions), Auto, "HeaderOptions",              \
    ZQDef().ServerOnly())                                                                                     \
  X(jqmdoContentOptions, ContentOptions, Obj(TIWZQJQMDialogContentOptions), Auto, "ContentOptions",          \
    ZQDef().ServerOnly())                                                                                     \
  X(jqmdoTransition, Transition, Enum(TIWZQJQMTransition), Auto, "transition",                                \
    ZQDef(jqmtDefault).Names(ZQJQMTransitionArray()))                                                         \
  X(jqmdoOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui").Owner())          \
  X(jqmdoCloseBtn, CloseBtn, Enum(TIWZQJQMCloseButtonPos), Auto, "closeBtn",                                  \
    ZQDef(jqmcbpLeft).Names({"left", "right", "none"}))                                                       \
  X(jqmdoCloseBtnText, CloseBtnText, String, Auto, "closeBtnText", ZQDef("Close"))                            \
  X(jqmdoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "pagehide", ZQDef().Args("event").Owner())
ZQ_OPTION_ENUM(TIWZQJQMDialogOptionsMember, ZQ_JQM_DIALOG_OPTIONS)

class TIWZQJQMCustomDialog;

/// The dialog's look, its parts and the server's show and close.
class TIWZQJQMDialogOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMDialogOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_DIALOG_OPTIONS)

  TIWZQJQMCustomDialog* GetDialog() const;
  /// Changes the browser to the dialog (in the callback answer).
  void ShowDialog();
  std::string jsClose();
  void Close();
};

/// The dialog page.
class TIWZQJQMCustomDialog : public TIWZQJQContainer,
                             public IIWJQMLinkInterface,
                             public IIWZQJQMPage,
                             public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomDialog, TIWZQJQContainer)

 public:
  explicit TIWZQJQMCustomDialog(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomDialog() override;

  TIWZQJQMDialogOptions* GetJQMDialogOptions() { return FOptions.Get(this, "JQMDialogOptions"); }
  void SetJQMDialogOptions(TIWZQJQMDialogOptions* AValue) { GetJQMDialogOptions()->Assign(AValue); }

  bool IsJQMPage() override { return true; }
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
  bool RenderAsyncSize() override { return false; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// Not deferred to a page event: the dialog is the page.
  std::string GetRenderScript() override { return ZQJQMWidgetReadyScript(this); }
  /// The first render binds the creation and close handlers; the server's
  /// show and close go out as they are called.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // IIWJQMLinkInterface
  void SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override;
  void SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override;

 private:
  TZQOptionSlot<TIWZQJQMDialogOptions> FOptions;
};

/// The published dialog.
class TIWZQJQMDialog : public TIWZQJQMCustomDialog {
  RTL_DECLARE_CLASS(TIWZQJQMDialog, TIWZQJQMCustomDialog)

 public:
  using TIWZQJQMCustomDialog::TIWZQJQMCustomDialog;
};

}  // namespace zq
