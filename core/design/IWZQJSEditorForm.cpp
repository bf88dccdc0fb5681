/*
 * Builds the script dialog in code and joins a tree of the form's components to a script memo.
 * SetFuncOwner hands the function owner to the memo and, for a windowed control, refills the tree
 * from the root form or frame on the owner chain. A tree node dragged over the memo moves the
 * caret with it, and the drop inserts the node's text as a placeholder and selects it. ShowModal
 * puts FormShow before the inherited modal loop and FormClose after it; script, browser and
 * function owner are kept in the memo.
 */
#include "core/design/IWZQJSEditorForm.h"

#include "platform/web/IWBaseControl.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWForm.h"

namespace zq {

RTL_DEFINE_CLASS(TJSEditorForm, "IWZQJSEditorForm") {}

namespace {

template <class T>
rtl::TComponent* FirstOwnerOfKind(rtl::TComponent* AComponent) {
  for (rtl::TComponent* c = AComponent; c; c = c->GetOwner())
    if (dynamic_cast<T*>(c)) return c;
  return nullptr;
}

}  // namespace

rtl::TComponent* GetRootForm(rtl::TComponent* AComponent) { return FirstOwnerOfKind<iw::TIWAppForm>(AComponent); }
rtl::TComponent* GetRootFrame(rtl::TComponent* AComponent) { return FirstOwnerOfKind<iw::TIWFrame>(AComponent); }

TJSEditorForm::TJSEditorForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("JSEditorForm");
  SetCaption("JS Editor");
  SetClientWidth(649);
  SetClientHeight(289);

  pnlBottom = vcl::CreateChild<vcl::TPanel>(this, this, "pnlBottom");
  pnlBottom->SetHeight(41);
  pnlBottom->SetAlign(vcl::alBottom);
  pnlBottom->SetBevelOuter(vcl::bvNone);
  btOk = vcl::CreateChild<vcl::TButton>(this, pnlBottom, "btOk");
  btOk->SetCaption("&Ok");
  btOk->SetModalResult(vcl::mrOk);
  // The two buttons end at 560 and 641, which leaves 8 of the 649 client width free at the right;
  // the right anchor keeps that margin when the form is resized.
  btOk->SetBounds(485, 8, 75, 25);
  btOk->SetAnchors({vcl::akTop, vcl::akRight});
  btCancel = vcl::CreateChild<vcl::TButton>(this, pnlBottom, "btCancel");
  btCancel->SetCaption("&Cancel");
  btCancel->SetModalResult(vcl::mrCancel);
  btCancel->SetCancel(true);
  btCancel->SetBounds(566, 8, 75, 25);
  btCancel->SetAnchors({vcl::akTop, vcl::akRight});

  tvComponents = vcl::CreateChild<vcl::TTreeView>(this, this, "tvComponents");
  tvComponents->SetWidth(170);
  tvComponents->SetAlign(vcl::alLeft);
  // Automatic drag mode lets a node be dragged without any code here; the memo's two drag handlers
  // depend on it.
  tvComponents->SetDragMode(vcl::dmAutomatic);
  Splitter = vcl::CreateChild<vcl::TSplitter>(this, this, "Splitter");
  // Starts at the tree's width, so the splitter sits at the tree's right edge.
  Splitter->SetLeft(170);
  Splitter->SetMinSize(170);

  memJavaScript = vcl::CreateChild<TIWZQJSSyncMemo>(this, this, "memJavaScript");
  memJavaScript->SetAlign(vcl::alClient);
  memJavaScript->GetFont()->SetName("Courier New");
  memJavaScript->GetFont()->SetHeight(-13);
  memJavaScript->GetGutterFont()->SetName("Courier New");
  memJavaScript->GetGutterFont()->SetHeight(-11);
  memJavaScript->SetOnDragOver(vcl::TDragOverEvent(this, &TJSEditorForm::memJavaScriptDragOver));
  memJavaScript->SetOnDragDrop(vcl::TDragDropEvent(this, &TJSEditorForm::memJavaScriptDragDrop));
}

vcl::TModalResult TJSEditorForm::ShowModal() {
  // Must come before the modal loop, which returns only when the dialog is closed.
  FormShow();
  const vcl::TModalResult r = inherited::ShowModal();
  TCloseAction action = caHide;
  FormClose(this, action);
  return r;
}

void TJSEditorForm::SetFuncOwner(rtl::TComponent* AValue) {
  // The memo comes first, because FillTreeView reads the function owner back from it. For null or
  // a control without a window the tree keeps its former nodes.
  memJavaScript->SetFuncOwner(AValue);
  if (dynamic_cast<vcl::TWinControl*>(AValue)) FillTreeView();
}

void TJSEditorForm::FillTreeView() {
  vcl::TTreeNodes* nodes = tvComponents->GetItems();
  nodes->BeginUpdate();
  nodes->Clear();
  // A form wins over a frame. With neither on the owner chain the tree stays empty, as it was
  // cleared above.
  rtl::TComponent* root = GetRootForm(GetFuncOwner());
  if (!root) root = GetRootFrame(GetFuncOwner());
  if (auto* parent = dynamic_cast<vcl::TWinControl*>(root)) DoFillTreeView(parent, nullptr);
  nodes->EndUpdate();
}

void TJSEditorForm::DoFillTreeView(vcl::TWinControl* AParent, vcl::TTreeNode* ANode) {
  for (int i = 0; i < AParent->GetControlCount(); ++i) {
    vcl::TControl* control = AParent->GetControls(i);
    // The name becomes the placeholder's text, so an unnamed control is of no use. A control
    // skipped here or on the next line also takes its children out, since the recursion is further
    // down.
    if (control->GetName().empty()) continue;
    if (!dynamic_cast<iw::TIWFrame*>(control) && !dynamic_cast<iw::IIWBaseHTMLComponent*>(control)) continue;
    vcl::TTreeNode* node = tvComponents->GetItems()->AddChildObject(ANode, control->GetName(), control);
    auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
    if (windowed && windowed->GetControlCount() > 0) DoFillTreeView(windowed, node);
  }
}

void TJSEditorForm::FormShow() {
  memJavaScript->SetFocus();
  memJavaScript->SetCaretXY({3, 2});
}

void TJSEditorForm::FormClose(rtl::TObject*, TCloseAction& Action) {
  // The one owner is the caller: closing hides, the caller frees.
  Action = caHide;
}

void TJSEditorForm::memJavaScriptDragOver(rtl::TObject*, rtl::TObject* Source, int X, int Y, vcl::TDragState,
                                          bool& Accept) {
  if (!dynamic_cast<vcl::TTreeView*>(Source)) return;
  memJavaScript->SetFocus();
  // Moves the caret but leaves the selection alone, so that the drop can still replace it.
  memJavaScript->ComputeCaret(X, Y);
  Accept = true;
}

void TJSEditorForm::memJavaScriptDragDrop(rtl::TObject*, rtl::TObject* Source, int X, int Y) {
  auto* tree = dynamic_cast<vcl::TTreeView*>(Source);
  if (!tree || !tree->GetSelected()) return;
  const std::string text = "<#" + tree->GetSelected()->GetText() + "#>";
  const TBufferCoord at = memJavaScript->PixelsToRowColumn(X, Y);
  const int index = memJavaScript->RowColToCharIndex(at);
  // A drop within the selection, both ends included, keeps it and so replaces it; a drop elsewhere
  // collapses it to the drop point, where the text is then inserted.
  if (!(memJavaScript->SelAvail() && memJavaScript->GetSelStart() <= index && index <= memJavaScript->GetSelEnd()))
    memJavaScript->SetCaretXY(at);
  memJavaScript->InsertAsTyped(text);
  // Counted in code points, as character indexes are. "<#Edit1#>" has 9: dropped at index 4 it
  // leaves the caret at 13, so 4 to 13 is selected.
  const int length = static_cast<int>(rtl::CodePointCount(text));
  const int start = memJavaScript->RowColToCharIndex(memJavaScript->GetCaretXY()) - length;
  memJavaScript->SetSel(start, start + length);
  memJavaScript->SetFocus();
}

}  // namespace zq
