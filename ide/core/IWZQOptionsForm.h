// The options dialog of the live design view: theme, browser, rendering and
// the content files, kept in the design folder's "config.ini".
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace zqdcl {

class TVornikOptionsForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TVornikOptionsForm, vcl::TForm)
 public:
  explicit TVornikOptionsForm(rtl::TComponent* AOwner);
  /// Loads the themes and the settings, asks, and saves on OK (the OK
  /// button's press).
  vcl::TModalResult ShowModal() override;

  void FormCreate(rtl::TObject* Sender);
  void FormShow(rtl::TObject* Sender);
  void TreeView1Change(rtl::TObject* Sender);
  void chkRenderGlobalFilesClick(rtl::TObject* Sender);
  void btnOKClick(rtl::TObject* Sender);
  /// The theme folders of the design folder, in the order found.
  void LoadThemes(rtl::TStrings* AStrings);
  void LoadConfigFile();
  void SaveConfigFile();

  vcl::TTreeView* TreeView1 = nullptr;
  vcl::TPageControl* PageControl = nullptr;
  vcl::TComboBox* cboThemes = nullptr;
  vcl::TComboBox* cboBrowser = nullptr;
  vcl::TCheckBox* chkDisableRender = nullptr;
  vcl::TCheckBox* chkDisableRefreshOnLoad = nullptr;
  vcl::TCheckBox* chkRenderIWFormContentFiles = nullptr;
  vcl::TCheckBox* chkRenderGlobalFiles = nullptr;
  vcl::TMemo* memoGlobalFiles = nullptr;
  vcl::TButton* btnOK = nullptr;
  vcl::TButton* btnCancel = nullptr;
};

}  // namespace zqdcl
