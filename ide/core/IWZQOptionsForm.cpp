/*
 * The design view's settings travel from the shared design object into the dialog's controls and,
 * on OK, back again. The constructor builds two pages and a tree that switches between them.
 * ShowModal loads the theme list and then the settings before it asks, and saves when the answer
 * is OK. Cancelling leaves the design object untouched, because the controls are copied back in
 * SaveConfigFile alone.
 */
#include "ide/core/IWZQOptionsForm.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/rtl/SysUtils.h"

namespace zqdcl {

RTL_DEFINE_CLASS(TVornikOptionsForm, "IWZQOptionsForm") {}

namespace {

// The form owns each control and so frees it, while AParent shows it and is the origin of its
// coordinates. A null caption skips the call and leaves the control's caption alone.
template <class T>
T* Make(vcl::TForm* AForm, vcl::TWinControl* AParent, const char* AName, const char* ACaption, int ALeft, int ATop,
        int AWidth, int AHeight) {
  T* c = rtl::Create<T>(AForm);
  c->SetName(AName);
  if (ACaption) c->SetCaption(ACaption);
  c->SetParent(AParent);
  c->SetBounds(ALeft, ATop, AWidth, AHeight);
  return c;
}

}  // namespace

TVornikOptionsForm::TVornikOptionsForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("VornikOptionsForm");
  SetCaption("Vornik Options");
  SetClientWidth(533);
  SetClientHeight(474);
  TreeView1 = Make<vcl::TTreeView>(this, this, "TreeView1", nullptr, 0, 0, 177, 433);
  PageControl = Make<vcl::TPageControl>(this, this, "PageControl", nullptr, 177, 0, 356, 433);
  // The order of creation gives the page indexes: Appearance is 0 and Render Options is 1, as
  // TreeView1Change expects.
  auto* appearance = Make<vcl::TTabSheet>(this, PageControl, "tsAppearance", "Appearance", 0, 0, 348, 425);
  auto* render = Make<vcl::TTabSheet>(this, PageControl, "tsRenderOptions", "Render Options", 0, 0, 348, 425);
  auto* themes = Make<vcl::TGroupBox>(this, appearance, "gbThemes", "Themes", 8, 8, 332, 57);
  cboThemes = Make<vcl::TComboBox>(this, themes, "cboThemes", nullptr, 12, 22, 308, 21);
  cboThemes->SetStyle(vcl::csDropDownList);
  auto* browser = Make<vcl::TGroupBox>(this, render, "gbBrowser", "Browser", 8, 8, 332, 57);
  cboBrowser = Make<vcl::TComboBox>(this, browser, "cboBrowser", nullptr, 12, 22, 308, 21);
  cboBrowser->SetStyle(vcl::csDropDownList);
  auto* dtRender = Make<vcl::TGroupBox>(this, render, "gbDesignTimeRender", "Design Time Render", 8, 71, 332, 73);
  chkDisableRender = Make<vcl::TCheckBox>(this, dtRender, "chkDisableRender", "Disable Render", 12, 22, 308, 17);
  chkDisableRefreshOnLoad =
      Make<vcl::TCheckBox>(this, dtRender, "chkDisableRefreshOnLoad", "Disable Refresh On Load", 12, 45, 308, 17);
  auto* content = Make<vcl::TGroupBox>(this, render, "gbContentFiles", "ContentFiles", 8, 150, 332, 267);
  chkRenderIWFormContentFiles =
      Make<vcl::TCheckBox>(this, content, "chkRenderIWFormContentFiles", "Render IWForm", 12, 22, 308, 17);
  chkRenderGlobalFiles =
      Make<vcl::TCheckBox>(this, content, "chkRenderGlobalFiles", "Render global files", 12, 45, 308, 17);
  chkRenderGlobalFiles->SetOnClick(rtl::TNotifyEvent(this, &TVornikOptionsForm::chkRenderGlobalFilesClick));
  memoGlobalFiles = Make<vcl::TMemo>(this, content, "memoGlobalFiles", nullptr, 12, 68, 308, 187);
  btnOK = Make<vcl::TButton>(this, this, "btnOK", "OK", 369, 441, 75, 25);
  btnOK->SetModalResult(vcl::mrOk);
  btnOK->SetDefault(true);
  btnOK->SetOnClick(rtl::TNotifyEvent(this, &TVornikOptionsForm::btnOKClick));
  btnCancel = Make<vcl::TButton>(this, this, "btnCancel", "Cancel", 450, 441, 75, 25);
  btnCancel->SetModalResult(vcl::mrCancel);
  btnCancel->SetCancel(true);
  // Connected before FormCreate makes the first selection, so a change raised by it finds its
  // handler.
  TreeView1->SetOnChange(rtl::TNotifyEvent(this, &TVornikOptionsForm::TreeView1Change));
  vcl::TTreeNode* root = TreeView1->GetItems()->AddChild(nullptr, "DesignTime");
  // These captions are also the keys TreeView1Change compares, so a renamed node no longer
  // switches the page unless the handler changes with it.
  TreeView1->GetItems()->AddChild(root, "Appearance");
  TreeView1->GetItems()->AddChild(root, "Render Options");
  FormCreate(this);
}

vcl::TModalResult TVornikOptionsForm::ShowModal() {
  // The controls must hold the stored settings before the dialog opens, because an OK writes all
  // of them back.
  FormShow(this);
  vcl::TModalResult result = vcl::TForm::ShowModal();
  // Nobody clicks here: the answer OK stands for the OK button's press.
  if (result == vcl::mrOk) btnOKClick(btnOK);
  return result;
}

void TVornikOptionsForm::FormCreate(rtl::TObject*) {
  // The item order has to follow the numeric values of the browser enumeration, because
  // LoadConfigFile casts the stored value straight to an item index.
  cboBrowser->GetItems()->Add("Chromium");
  cboBrowser->GetItems()->Add("Internet Explorer");
  cboBrowser->SetItemIndex(0);
  // With the tabs hidden, the tree is the way to move between the pages.
  for (int i = 0; i < PageControl->GetPageCount(); ++i) PageControl->GetPage(i)->SetTabVisible(false);
  vcl::TTreeNode* first = TreeView1->GetItems()->GetFirstNode();
  first->SetExpanded(true);
  TreeView1->SetSelected(first->GetItem(0));
}

void TVornikOptionsForm::FormShow(rtl::TObject*) {
  // The themes come first because LoadConfigFile looks up the stored theme in this list.
  // LoadThemes appends without clearing, so a second showing of the same form would list each
  // theme twice; the menu creates a new form for each click.
  LoadThemes(cboThemes->GetItems());
  LoadConfigFile();
}

void TVornikOptionsForm::TreeView1Change(rtl::TObject*) {
  vcl::TTreeNode* node = TreeView1->GetSelected();
  // The root node has no page of its own, so selecting it keeps the current one.
  if (!node || !node->GetParent()) return;
  if (rtl::SameText(node->GetText(), "Appearance")) PageControl->SetActivePageIndex(0);
  else if (rtl::SameText(node->GetText(), "Render Options")) PageControl->SetActivePageIndex(1);
}

void TVornikOptionsForm::chkRenderGlobalFilesClick(rtl::TObject*) {
  // This only blocks typing: the lines stay in the memo and are saved even while the box is
  // unchecked.
  memoGlobalFiles->SetEnabled(chkRenderGlobalFiles->GetChecked());
}

void TVornikOptionsForm::btnOKClick(rtl::TObject*) { SaveConfigFile(); }

void TVornikOptionsForm::LoadThemes(rtl::TStrings* AStrings) {
  const std::string folder = zq::IWZQDesignFolder() + zq::ZQThemeUrlBase;
  rtl::TSearchRec sr;
  // A failed search has nothing to close, so returning here without FindClose is right.
  if (rtl::FindFirst(folder + "*", rtl::faDirectory, sr) != 0) return;
  do {
    // faDirectory adds folders to the search but does not exclude plain files, so the attribute is
    // tested for each entry. The entries "." and ".." are folders too and are no themes.
    if ((sr.Attr & rtl::faDirectory) != 0 && sr.Name != "." && sr.Name != "..") AStrings->Add(sr.Name);
  } while (rtl::FindNext(sr) == 0);
  rtl::FindClose(sr);
}

void TVornikOptionsForm::LoadConfigFile() {
  zq::TIWZQDesign* design = zq::IWZQDesign();
  try {
    // The two Disable boxes show the opposite of what is stored: an active design leaves Disable
    // Render unchecked. SaveConfigFile negates them again.
    chkDisableRender->SetChecked(!design->GetActive());
    chkDisableRefreshOnLoad->SetChecked(!design->GetRefreshOnLoad());
    chkRenderGlobalFiles->SetChecked(design->GetLoadGlobalFiles());
    chkRenderIWFormContentFiles->SetChecked(design->GetLoadIWFormFiles());
    memoGlobalFiles->SetEnabled(chkRenderGlobalFiles->GetChecked());
    // IndexOf gives -1 for a theme whose folder is gone, which leaves nothing selected.
    cboThemes->SetItemIndex(cboThemes->GetItems()->IndexOf(design->GetTheme()));
    memoGlobalFiles->GetLines()->Assign(design->GetGlobalContentFiles());
    cboBrowser->SetItemIndex(static_cast<int>(design->GetBrowser()));
  } catch (const rtl::Exception&) {
    // A value the controls cannot take leaves the rest as they are.
  }
}

void TVornikOptionsForm::SaveConfigFile() {
  zq::TIWZQDesign* design = zq::IWZQDesign();
  design->SetActive(!chkDisableRender->GetChecked());
  design->SetRefreshOnLoad(!chkDisableRefreshOnLoad->GetChecked());
  design->SetTheme(cboThemes->GetText());
  design->SetLoadGlobalFiles(chkRenderGlobalFiles->GetChecked());
  design->SetLoadIWFormFiles(chkRenderIWFormContentFiles->GetChecked());
  design->SetGlobalContentFiles(memoGlobalFiles->GetLines());
  // Any index other than that of dbIE, including -1 for no selection, is stored as Chromium.
  design->SetBrowser(cboBrowser->GetItemIndex() == static_cast<int>(zq::dbIE) ? zq::dbIE : zq::dbChromium);
  // Comes last, so that what is saved includes all the values set above.
  design->Save();
}

}  // namespace zqdcl
