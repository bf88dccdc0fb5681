// The "JS Editor" dialog: the script editor beside a tree of the form's named
// frames and HTML components; a node dragged into the text becomes the
// placeholder "<#Name#>" that the framework turns into the component's
// selector. The dialog has one owner, its caller, which frees it after reading
// the script.
#pragma once

#include <string>

#include "core/design/IWZQJSSyncMemo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtWidgets.h"
#include "platform/vcl/Forms.h"

namespace zq {

class IIWZQJQWebBrowser;

/// The first web application form on the owner chain from a component (the
/// component itself included), or null.
rtl::TComponent* GetRootForm(rtl::TComponent* AComponent);
/// The same for the first frame.
rtl::TComponent* GetRootFrame(rtl::TComponent* AComponent);

RTL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

class TJSEditorForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TJSEditorForm, vcl::TForm)

 public:
  explicit TJSEditorForm(rtl::TComponent* AOwner);
  /// Shows the form (focus and caret as `FormShow` sets them), then closes it.
  vcl::TModalResult ShowModal() override;

  IIWZQJQWebBrowser* GetBrowser() const { return memJavaScript->GetBrowser(); }
  void SetBrowser(IIWZQJQWebBrowser* AValue) { memJavaScript->SetBrowser(AValue); }
  rtl::TComponent* GetFuncOwner() const { return memJavaScript->GetFuncOwner(); }
  /// The editor's owner of the function; a windowed control fills the tree.
  void SetFuncOwner(rtl::TComponent* AValue);
  std::string GetScript() const { return memJavaScript->GetText(); }
  void SetScript(const std::string& AValue) { memJavaScript->SetText(AValue); }

  /// The named frames and HTML components of the function owner's root form
  /// (or frame); the children of other controls are left out.
  void FillTreeView();
  void FormShow();
  /// The close action: the caller frees the dialog, so closing does not.
  void FormClose(rtl::TObject* Sender, TCloseAction& Action);
  void memJavaScriptDragOver(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, vcl::TDragState State,
                             bool& Accept);
  void memJavaScriptDragDrop(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y);

  vcl::TTreeView* tvComponents;
  vcl::TSplitter* Splitter;
  TIWZQJSSyncMemo* memJavaScript;
  vcl::TPanel* pnlBottom;
  vcl::TButton* btOk;
  vcl::TButton* btCancel;

 private:
  void DoFillTreeView(vcl::TWinControl* AParent, vcl::TTreeNode* ANode);
};

}  // namespace zq
