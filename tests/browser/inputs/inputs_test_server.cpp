// The inputs' browser test server: a check box Ex "CbGrid" used by the grid
// double (tests/browser/TestGridDouble.h) under the key "CbGrid" with the
// texts "Y:N", an edit "EdGrid" under the key "EdGrid" and a drop-down "DdGrid" (One, Two, Three: values
// 1, 2, 3) under the key "DdGrid" and a radio button Ex "RbGrid" under the key "RbGrid" with the texts
// "S:M" and a select menu Ex "SmGrid" (One, Two: values one, two) under the key "SmGrid"; a region "RgnMove" holding a draggable check box Ex "CbMove",
// which lists two hidden inputs (its position and its state); the button
// "BtnRerender" re-renders that region during a callback; the callback
// "ZQREPORT.DoAjaxRequest" shows the server's states in the label "Report";
// a slider "SlGrid" under the grid double's key "SlGrid".
//
//   zq_inputs_test_server <port> <content folder>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQSlider.h"
#include "components/inputs/IWZQJQRadio.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Inputs test");
    SetBounds(0, 0, 800, 600);
    ProcessContentFile("/" + ZQThemeUrlBase + "start/jquery-ui.css");
    Grid = Add<TIWZQJQCheckBoxEx>(this, "CbGrid", 20, 20, 160, 21);
    Grid->SetCaption("Grid editor");
    auto* grid = Add<zqtest::TGridDoubleLabel>(this, "GridDouble", 200, 20, 200, 20);
    grid->Editor = Grid;
    grid->Key = "CbGrid";
    grid->Params = "Y:N";

    GridEdit = Add<TIWZQJQEdit>(this, "EdGrid", 420, 20, 160, 21);
    auto* gridEdit = Add<zqtest::TGridDoubleLabel>(this, "GridEditDouble", 600, 20, 150, 20);
    gridEdit->Editor = GridEdit;
    gridEdit->Key = "EdGrid";

    GridDropDown = Add<TIWZQJQDropDown>(this, "DdGrid", 420, 80, 160, 25);
    for (const char* v : {"One:1", "Two:2", "Three:3"})
      GridDropDown->GetItems()->AddOption(std::string(v).substr(0, std::string(v).find(':')),
                                          std::string(v).substr(std::string(v).find(':') + 1));
    auto* gridDropDown = Add<zqtest::TGridDoubleLabel>(this, "GridDropDownDouble", 600, 80, 150, 20);
    gridDropDown->Editor = GridDropDown;
    gridDropDown->Key = "DdGrid";
    GridSlider = Add<TIWZQJQSlider>(this, "SlGrid", 20, 280, 200, 20);
    auto* gridSlider = Add<zqtest::TGridDoubleLabel>(this, "GridSliderDouble", 240, 280, 150, 20);
    gridSlider->Editor = GridSlider;
    gridSlider->Key = "SlGrid";

    MenuGrid = Add<TIWZQJQComboBoxEx>(this, "SmGrid", 420, 320, 160, 26);
    MenuGrid->GetItems()->AddOption("One", "one");
    MenuGrid->GetItems()->AddOption("Two", "two");
    auto* gridMenu = Add<zqtest::TGridDoubleLabel>(this, "GridMenuDouble", 600, 320, 150, 20);
    gridMenu->Editor = MenuGrid;
    gridMenu->Key = "SmGrid";

    RadioGrid = Add<TIWZQJQRadioButtonEx>(this, "RbGrid", 20, 320, 160, 21);
    RadioGrid->SetCaption("Radio editor");
    auto* gridRadio = Add<zqtest::TGridDoubleLabel>(this, "GridRadioDouble", 200, 320, 150, 20);
    gridRadio->Editor = RadioGrid;
    gridRadio->Key = "RbGrid";
    gridRadio->Params = "S:M";

    Holder = Add<TIWZQJQRegion>(this, "RgnMove", 20, 80, 300, 60);
    Move = Add<TIWZQJQCheckBoxEx>(this, Holder, "CbMove", 10, 10, 160, 21);
    Move->SetCaption("Drag me");
    Move->GetJQDragOptions()->SetDisabled(false);
    auto* rerender = Add<TIWZQJQButton>(this, "BtnRerender", 20, 160, 140, 30);
    rerender->SetCaption("Re-render");
    rerender->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { Holder->AjaxReRender(false, false); }));

    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 220, 600, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler([this](rtl::TStringList*) {
      Report->SetCaption(std::string("grid=") + (Grid->GetChecked() ? "1" : "0") + " move=" +
                         (Move->GetChecked() ? "1" : "0") + " at=" + std::to_string(Move->GetLeft()) + "," +
                         std::to_string(Move->GetTop()) + " edit=" + GridEdit->GetText() +
                         " radio=" + (RadioGrid->GetChecked() ? "1" : "0") + " dd=" + GridDropDown->GetVal());
    });
  }

  TIWZQJQCheckBoxEx *Grid = nullptr, *Move = nullptr;
  TIWZQJQEdit* GridEdit = nullptr;
  TIWZQJQDropDown* GridDropDown = nullptr;
  TIWZQJQSlider* GridSlider = nullptr;
  TIWZQJQRadioButtonEx* RadioGrid = nullptr;
  TIWZQJQComboBoxEx* MenuGrid = nullptr;
  TIWZQJQRegion* Holder = nullptr;
  zqtest::TCallbackLabel* Report = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  // The core's start-up installs the asynchronous re-render.
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>,
                               {.BeforeRun = zq::ZQCoreInitialize, .AfterRun = zq::ZQCoreFinalize});
}
