// The small modal dialogs the design editors share: the design theme, the
// active tab of a tab-like container and a CSS style text as a list of
// attributes and values.
//
// The host answers a modal form by its result alone; a dialog whose OK button
// has work to do (saving the theme, activating the tab) does it when the form
// closes with OK and the button has not done it already.
#pragma once

#include <string>

#include "platform/vcl/ExtWidgets.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ValEdit.h"

namespace zq {

class IIWZQJQTabContainerDesign;

/// "Design Time Theme": the theme folders of the design folder; OK makes the
/// chosen one the design setting `Theme` and saves the settings at once.
class TIWZQJQThemeForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TIWZQJQThemeForm, vcl::TForm)

 public:
  explicit TIWZQJQThemeForm(rtl::TComponent* AOwner);
  vcl::TModalResult ShowModal() override;

  /// Lists the theme folders into `AStrings`, in the order the folder walk
  /// gives them: the folders of the design folder's theme base whose names
  /// have no extension (no "."), leaving out hidden ones. A missing folder
  /// gives none.
  static void LoadThemes(rtl::TStrings* AStrings);
  /// Fills the list and selects the current design theme (none when it is
  /// not listed).
  void FormShow();
  /// With a selected entry: it becomes the design theme, saved at once.
  void btOkClick(rtl::TObject* Sender);
  /// OK, then the dialog closes with OK.
  void lbThemesDblClick(rtl::TObject* Sender);
  /// The selected theme; the list's index error without a selection.
  std::string GetTheme() const { return lbThemes->SelectedText(); }

  vcl::TLabel* lblTheme;
  vcl::TListBox* lbThemes;
  vcl::TButton* btOk;
  vcl::TButton* btCancel;

 private:
  bool FOkDone = false;
};

/// "Select Active Tab": the tabs of a tab-like container; OK or a double
/// click makes the chosen tab active (a double click leaves the dialog open).
class TSelectTabForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TSelectTabForm, vcl::TForm)

 public:
  explicit TSelectTabForm(rtl::TComponent* AOwner);
  vcl::TModalResult ShowModal() override;

  IIWZQJQTabContainerDesign* GetTabContainer() const { return FTabContainer; }
  /// Stores the container (not owned) and lists its tabs.
  void SetTabContainer(IIWZQJQTabContainerDesign* AValue);
  /// Lists each tab's caption, or its name when the caption is empty, and
  /// selects the container's active tab.
  void RefreshTabs();
  void btOkClick(rtl::TObject* Sender);
  void lbTabsDblClick(rtl::TObject* Sender);

  vcl::TListBox* lbTabs;
  vcl::TButton* btOk;
  vcl::TButton* btCancel;

 private:
  IIWZQJQTabContainerDesign* FTabContainer = nullptr;
  bool FOkDone = false;
};

/// "ZQ Style Editor": a style text ("name:value" entries joined by ";") as
/// rows of attribute and value.
class TIWZQJQStyleEditor : public vcl::TForm {
  RTL_DECLARE_CLASS(TIWZQJQStyleEditor, vcl::TForm)

 public:
  explicit TIWZQJQStyleEditor(rtl::TComponent* AOwner);

  /// Splits the text at ";" only (a part in double quotes keeps its ";" and
  /// loses the quotes; blanks stay) into rows, each at its first ":". An
  /// empty text leaves the rows as they are.
  void Load(const std::string& AStyle);
  /// The rows as a style text: a row with an empty value drops out, a
  /// repeated attribute keeps its last value, an entry holding ";" or a
  /// double quote is put in double quotes with inner ones doubled.
  std::string GetStyle();
  /// Appends an empty row and makes it the current one.
  void Add1Click(rtl::TObject* Sender);
  /// Removes the current row, when there is one.
  void Remove1Click(rtl::TObject* Sender);

  vcl::TPanel* PnlOptions;
  vcl::TBitBtn* btnOK;
  vcl::TBitBtn* btnCancel;
  vcl::TValueListEditor* ZQStyleListEditor;
  vcl::TPopupMenu* PopupMenu;
  vcl::TMenuItem* Add1;
  vcl::TMenuItem* Remove1;
};

}  // namespace zq
