/*
 * Three modal dialogs are laid out in code here, and their choices go to the design settings, to a
 * tab container or back out as style text. In the theme and tab dialogs ShowModal clears FOkDone,
 * runs the modal loop and, on an OK result whose click handler has not run, calls that handler
 * itself. The tab list is filled by SetTabContainer, so that call comes before ShowModal. The
 * style editor applies nothing itself: Load fills its rows and GetStyle turns them back into text.
 */
#include "core/design/IWZQDsnDialogs.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQThemeForm, "IWZQJQThemeForm") {}
RTL_DEFINE_CLASS(TSelectTabForm, "IWZQSelectTabForm") {}
RTL_DEFINE_CLASS(TIWZQJQStyleEditor, "IWZQJQStyleEditor") {}

namespace {

const vcl::TAnchors kAllSides{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom};
const vcl::TAnchors kBottomRight{vcl::akRight, vcl::akBottom};

// The modal result closes the form on a click; the right and bottom anchors keep the button in its
// corner when the form is resized.
vcl::TButton* DialogButton(vcl::TForm* AForm, const std::string& AName, const std::string& ACaption,
                           vcl::TModalResult AResult, int ALeft, int ATop) {
  auto* b = vcl::CreateChild<vcl::TButton>(AForm, AForm, AName);
  b->SetCaption(ACaption);
  b->SetModalResult(AResult);
  b->SetBounds(ALeft, ATop, 75, 25);
  b->SetAnchors(kBottomRight);
  return b;
}

vcl::TListBox* DialogList(vcl::TForm* AForm, const std::string& AName, int ALeft, int ATop, int AWidth, int AHeight) {
  auto* lb = vcl::CreateChild<vcl::TListBox>(AForm, AForm, AName);
  lb->SetBounds(ALeft, ATop, AWidth, AHeight);
  lb->SetAnchors(kAllSides);
  lb->SetItemHeight(13);
  return lb;
}

// A theme is a folder whose name has no extension: the platform's "*." mask,
// which the portable mask matching does not know, so the walk takes every
// folder and this keeps those without a ".".
bool AddThemeFolder(const std::string&, const rtl::TSearchRec& ASearchRec, void* AData) {
  // Attr is a set of bits, so the folder bit is tested alone. A folder named "ui.old" is passed
  // over, one named "redmond" is kept.
  if ((ASearchRec.Attr & rtl::faDirectory) && ASearchRec.Name.find('.') == std::string::npos)
    static_cast<rtl::TStrings*>(AData)->Add(ASearchRec.Name);
  // The answer is the same for a kept and a skipped entry, so the walk goes on to the end.
  return false;
}

// The strict ";"-delimited list of "name:value" entries a style text is.
void StyleList(rtl::TStringList& AList) {
  // Strict mode splits at ";" alone. Without it blanks would split too, and "border:1px solid red"
  // would fall into three entries.
  AList.SetDelimiter(';');
  AList.SetNameValueSeparator(':');
  AList.SetStrictDelimiter(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQThemeForm

TIWZQJQThemeForm::TIWZQJQThemeForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("IWZQJQThemeForm");
  SetCaption("Design Time Theme");
  SetClientWidth(313);
  SetClientHeight(281);
  lblTheme = vcl::CreateChild<vcl::TLabel>(this, this, "lblTheme");
  lblTheme->SetCaption("Theme: ");
  lblTheme->SetBounds(8, 8, 40, 13);
  lbThemes = DialogList(this, "lbThemes", 8, 24, 297, 217);
  lbThemes->SetOnDblClick(rtl::TNotifyEvent(this, &TIWZQJQThemeForm::lbThemesDblClick));
  btOk = DialogButton(this, "btOk", "&Ok", vcl::mrOk, 149, 249);
  btOk->SetOnClick(rtl::TNotifyEvent(this, &TIWZQJQThemeForm::btOkClick));
  btCancel = DialogButton(this, "btCancel", "&Cancel", vcl::mrCancel, 230, 249);
}

void TIWZQJQThemeForm::LoadThemes(rtl::TStrings* AStrings) {
  AStrings->BeginUpdate();
  // Each way out has to end the update, or the list would stay locked against repainting.
  // IWZQDesignFolder throws when it finds no folder, and by then the old entries are already
  // cleared.
  try {
    AStrings->Clear();
    const std::string folder = rtl::IncludeTrailingPathDelimiter(IWZQDesignFolder()) + ZQThemeUrlBase;
    ZQBrowseFolder(folder, "*", rtl::faDirectory, false, &AddThemeFolder, AStrings);
  } catch (...) {
    AStrings->EndUpdate();
    throw;
  }
  AStrings->EndUpdate();
}

void TIWZQJQThemeForm::FormShow() {
  LoadThemes(lbThemes->GetItems());
  // IndexOf gives -1 for a theme that has no folder, which leaves no row selected.
  lbThemes->SetItemIndex(lbThemes->GetItems()->IndexOf(IWZQDesign()->GetTheme()));
}

vcl::TModalResult TIWZQJQThemeForm::ShowModal() {
  FOkDone = false;
  // The folders are read again at each showing, so themes added since the last one appear.
  FormShow();
  vcl::TModalResult r = inherited::ShowModal();
  if (r == vcl::mrOk && !FOkDone) btOkClick(btOk);
  return r;
}

void TIWZQJQThemeForm::btOkClick(rtl::TObject*) {
  // Set before the selection is tested, so that OK without a selection also counts as handled and
  // ShowModal does not call this again.
  FOkDone = true;
  if (lbThemes->GetItemIndex() < 0) return;
  IWZQDesign()->SetTheme(lbThemes->SelectedText());
  // Writes all the settings of the shared object, not just the theme.
  IWZQDesign()->Save();
}

void TIWZQJQThemeForm::lbThemesDblClick(rtl::TObject*) {
  // The theme is stored before the dialog closes. btOkClick also sets the flag, so ShowModal does
  // not store it a second time on the OK result.
  btOkClick(lbThemes);
  SetModalResult(vcl::mrOk);
}

// ---------------------------------------------------------------------------
// TSelectTabForm

TSelectTabForm::TSelectTabForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("SelectTabForm");
  SetCaption("Select Active Tab");
  SetClientWidth(219);
  SetClientHeight(287);
  lbTabs = DialogList(this, "lbTabs", 8, 8, 203, 240);
  lbTabs->SetOnDblClick(rtl::TNotifyEvent(this, &TSelectTabForm::lbTabsDblClick));
  btOk = DialogButton(this, "btOk", "&Ok", vcl::mrOk, 55, 255);
  btOk->SetOnClick(rtl::TNotifyEvent(this, &TSelectTabForm::btOkClick));
  btCancel = DialogButton(this, "btCancel", "&Cancel", vcl::mrCancel, 136, 255);
  btCancel->SetCancel(true);
}

void TSelectTabForm::SetTabContainer(IIWZQJQTabContainerDesign* AValue) {
  FTabContainer = AValue;
  RefreshTabs();
}

void TSelectTabForm::RefreshTabs() {
  if (!FTabContainer) return;
  rtl::TStrings* items = lbTabs->GetItems();
  items->BeginUpdate();
  items->Clear();
  // A null tab still gets a row, with an empty text: list index and tab index must stay equal,
  // because the selection below and lbTabsDblClick use one as the other.
  for (int i = 0; i < FTabContainer->GetTabCount(); ++i) {
    IIWZQJQTabDesign* tab = FTabContainer->GetTabItem(i);
    std::string caption = tab ? tab->GetTabCaption() : std::string();
    if (caption.empty() && tab) caption = tab->GetTabName();
    items->Add(caption);
  }
  items->EndUpdate();
  lbTabs->SetItemIndex(FTabContainer->GetActiveTabIndex());
}

// The tabs are not listed again here; when the container has changed since SetTabContainer,
// RefreshTabs has to be called first.
vcl::TModalResult TSelectTabForm::ShowModal() {
  FOkDone = false;
  vcl::TModalResult r = inherited::ShowModal();
  if (r == vcl::mrOk && !FOkDone) btOkClick(btOk);
  return r;
}

// OK shares the work of the double click. A double click alone does not set the flag, so a later
// OK activates the tab selected by then.
void TSelectTabForm::btOkClick(rtl::TObject*) {
  FOkDone = true;
  lbTabsDblClick(lbTabs);
}

void TSelectTabForm::lbTabsDblClick(rtl::TObject*) {
  // Without a selection there is no tab to activate.
  if (FTabContainer && lbTabs->GetItemIndex() >= 0) FTabContainer->SetActiveTabIndex(lbTabs->GetItemIndex());
}

// ---------------------------------------------------------------------------
// TIWZQJQStyleEditor

TIWZQJQStyleEditor::TIWZQJQStyleEditor(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("IWZQJQStyleEditor");
  SetCaption("ZQ Style Editor");
  SetClientWidth(392);
  SetClientHeight(257);
  PnlOptions = vcl::CreateChild<vcl::TPanel>(this, this, "PnlOptions");
  PnlOptions->SetHeight(38);
  // The panel takes the bottom 38 pixels; the editor, aligned to the client area, fills the rest.
  PnlOptions->SetAlign(vcl::alBottom);
  PnlOptions->SetBevelOuter(vcl::bvNone);
  btnOK = vcl::CreateChild<vcl::TBitBtn>(this, PnlOptions, "btnOK");
  // The kinds bkOK and bkCancel bring their own caption and modal result, so these buttons need no
  // click handler.
  btnOK->SetKind(vcl::bkOK);
  btnOK->SetBounds(228, 6, 75, 25);
  btnOK->SetAnchors({vcl::akTop, vcl::akRight});
  btnCancel = vcl::CreateChild<vcl::TBitBtn>(this, PnlOptions, "btnCancel");
  btnCancel->SetKind(vcl::bkCancel);
  btnCancel->SetBounds(309, 6, 75, 25);
  btnCancel->SetAnchors({vcl::akTop, vcl::akRight});

  PopupMenu = rtl::Create<vcl::TPopupMenu>(this);
  PopupMenu->SetName("PopupMenu");
  Add1 = rtl::Create<vcl::TMenuItem>(this);
  Add1->SetName("Add1");
  Add1->SetCaption("Add");
  Add1->SetOnClick(rtl::TNotifyEvent(this, &TIWZQJQStyleEditor::Add1Click));
  PopupMenu->GetItems()->Add(Add1);
  Remove1 = rtl::Create<vcl::TMenuItem>(this);
  Remove1->SetName("Remove1");
  Remove1->SetCaption("Remove");
  Remove1->SetOnClick(rtl::TNotifyEvent(this, &TIWZQJQStyleEditor::Remove1Click));
  PopupMenu->GetItems()->Add(Remove1);

  ZQStyleListEditor = vcl::CreateChild<vcl::TValueListEditor>(this, this, "ZQStyleListEditor");
  ZQStyleListEditor->SetAlign(vcl::alClient);
  // Attribute names can be edited, added and deleted, but keyUnique refuses a name that another
  // row already has.
  ZQStyleListEditor->SetKeyOptions({vcl::keyEdit, vcl::keyAdd, vcl::keyDelete, vcl::keyUnique});
  // The three options are added to the set the editor already has, so its defaults stay in force.
  vcl::TGridOptions options = ZQStyleListEditor->GetOptions();
  options.Include(vcl::goEditing);
  options.Include(vcl::goTabs);
  options.Include(vcl::goAlwaysShowEditor);
  ZQStyleListEditor->SetOptions(options);
  ZQStyleListEditor->GetTitleCaptions()->SetText("Attribute\r\nValue");
  // 170 and 216 make 386 of the 392 pixels of client width.
  ZQStyleListEditor->SetColWidths(0, 170);
  ZQStyleListEditor->SetColWidths(1, 216);
  ZQStyleListEditor->SetPopupMenu(PopupMenu);
  ZQStyleListEditor->GetStrings()->SetDelimiter(';');
  ZQStyleListEditor->GetStrings()->SetStrictDelimiter(true);
  ZQStyleListEditor->SetCol(0);
  // Row 0 holds the titles, so the first row of data is 1.
  ZQStyleListEditor->SetRow(1);
}

void TIWZQJQStyleEditor::Load(const std::string& AStyle) {
  if (AStyle.empty()) return;
  rtl::TStringList list;
  StyleList(list);
  list.SetDelimitedText(AStyle);
  std::string rows;
  // The editor keeps its rows as "name=value" lines, so the separator changes here:
  // "color:red;width:10px" becomes the lines "color=red" and "width=10px".
  for (int i = 0; i < list.GetCount(); ++i) rows += list.GetNames(i) + "=" + list.GetValueFromIndex(i) + "\r\n";
  ZQStyleListEditor->GetStrings()->SetText(rows);
}

std::string TIWZQJQStyleEditor::GetStyle() {
  rtl::TStringList list;
  StyleList(list);
  // Starts below the title row. The rows color/red, width/(empty) and color/blue give
  // "color:blue": the empty value adds nothing and the second color replaces the first.
  for (int row = 1; row < ZQStyleListEditor->GetRowCount(); ++row)
    list.SetValues(ZQStyleListEditor->GetCell(0, row), ZQStyleListEditor->GetCell(1, row));
  return list.GetDelimitedText();
}

void TIWZQJQStyleEditor::Add1Click(rtl::TObject*) {
  ZQStyleListEditor->SetRow(ZQStyleListEditor->InsertRow("", "", true));
  // Typing starts in the attribute cell, whichever column was current before.
  ZQStyleListEditor->SetCol(0);
}

void TIWZQJQStyleEditor::Remove1Click(rtl::TObject*) {
  // The count includes the title row, so 1 means there is nothing to delete.
  if (ZQStyleListEditor->GetRowCount() > 1) ZQStyleListEditor->DeleteRow(ZQStyleListEditor->GetRow());
}

}  // namespace zq
