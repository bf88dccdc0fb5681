// The context menu and guided tour browser test server: one form with a
// region that carries a context menu (each item with its own server handler,
// one menu built on demand and rebuilt during a callback), and a guided tour
// over the region and a label that a callback starts and whose step change
// reaches the server.
//
//   zq_ctxmenu_test_server <port> <content folder>
#include <string>

#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/services/IWZQJQIntro.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

using zqtest::Add;

class TMenuForm : public iw::TIWAppForm {
 public:
  explicit TMenuForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Context menu test");
    Menu1 = rtl::Create<TIWZQJQContextMenu>(this);
    Menu1->SetName("Menu1");
    for (const char* caption : {"First", "Second"}) {
      TIWZQJQContextMenuItem* item = Menu1->GetJQContextMenuOptions()->GetItems()->Add();
      item->SetCaption(caption);
      item->GetOnCallback()->SetOnEvent(TIWZQEvent(this, &TMenuForm::ItemClicked));
    }
    // Icons: a jQuery UI icon class on the first item, a picture on the second.
    Menu1->GetJQContextMenuOptions()->GetItems()->GetItem(0)->GetCustomIcon()->SetUIIcon("ui-icon-gear");
    Menu1->GetJQContextMenuOptions()->GetItems()->GetItem(1)->GetCustomIcon()->GetPicture()->SetUrl(
        "/css/loading-animation/blue/Loading1.gif");
    // A select item whose option text holds a quote and "</script>", and whose
    // selected option was deleted afterwards: the page still renders.
    TIWZQJQContextMenuItem* pick = Menu1->GetJQContextMenuOptions()->GetItems()->Add();
    pick->SetCaption("Pick");
    pick->SetType_(jqcmitSelect);
    TIWZQJQContextMenuItemTypeSelect* select = pick->TypeSelectOptions();
    TIWZQJQContextMenuSelectItem* option = select->GetOptions()->Add();
    option->SetValue("a");
    option->SetText("say \"hi\" </script>");
    select->GetOptions()->Add()->SetValue("b");
    select->SetSelectedIndex(1);
    select->GetOptions()->Delete(1);
    Region1 = Add<TIWZQCustomRegion>(this, "Region1", 10, 10, 300, 80);
    Region1->SetContextMenu(Menu1);
    InRegion = Add<iw::TIWLabel>(this, Region1, "InRegion", 5, 5, 200, 17);
    InRegion->SetCaption("right-click me");

    Menu2 = rtl::Create<TIWZQJQContextMenu>(this);
    Menu2->SetName("Menu2");
    Menu2->GetJQContextMenuOptions()->SetBuildOnDemand(true);
    Menu2->GetJQContextMenuOptions()->GetItems()->Add()->SetCaption("Old");
    Region2 = Add<TIWZQCustomRegion>(this, "Region2", 10, 100, 300, 60);
    Region2->SetContextMenu(Menu2);

    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 180, 500, 17);
    Label1->SetCaption("none");
    Label2 = Add<iw::TIWLabel>(this, "Label2", 10, 210, 500, 17);
    Label2->SetCaption("no change");

    Tour1 = rtl::Create<TIWZQJQIntro>(this);
    Tour1->SetName("Tour1");
    Region1->SetIntro(Tour1);
    Tour1->GetJQIntroControlList()->Add(Label1, "Step two", jqipTop);
    Tour1->GetJQIntroControlList()->GetItem(0)->SetIntroText("Step one");
    Tour1->GetJQIntroOptions()->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMenuForm::StepChanged));

    BtnTour = Add<iw::TIWButton>(this, "BtnTour", 10, 250, 90, 25);
    BtnTour->SetCaption("Tour");
    BtnTour->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TMenuForm::StartTour));
    BtnLabel = Add<iw::TIWButton>(this, "BtnLabel", 110, 250, 90, 25);
    BtnLabel->SetCaption("Label");
    BtnLabel->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TMenuForm::RenameNext));
    BtnRebuild = Add<iw::TIWButton>(this, "BtnRebuild", 210, 250, 90, 25);
    BtnRebuild->SetCaption("Rebuild");
    BtnRebuild->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TMenuForm::Rebuild));
  }

  void ItemClicked(rtl::TObject*, rtl::TStrings* AParams) {
    Label1->SetCaption("clicked:" + AParams->GetValues("ajaxevent") + ":" + AParams->GetValues("ComponentName"));
  }
  void StepChanged(rtl::TObject*, rtl::TStrings*) { Label2->SetCaption("changed:" + std::to_string(++FChanges)); }
  void StartTour(rtl::TObject*, rtl::TStringList*) { Tour1->Start(); }
  void RenameNext(rtl::TObject*, rtl::TStringList*) { Tour1->GetJQIntroOptions()->SetNextLabel("Onward \"now\""); }
  void Rebuild(rtl::TObject*, rtl::TStringList*) {
    Menu2->GetJQContextMenuOptions()->GetItems()->GetItem(0)->SetCaption("New");
    Menu2->RebuildContextMenu();
  }

  TIWZQJQContextMenu *Menu1, *Menu2;
  TIWZQJQIntro* Tour1;
  TIWZQCustomRegion *Region1, *Region2;
  iw::TIWLabel *InRegion, *Label1, *Label2;
  iw::TIWButton *BtnTour, *BtnLabel, *BtnRebuild;

 private:
  int FChanges = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TMenuForm>); }
