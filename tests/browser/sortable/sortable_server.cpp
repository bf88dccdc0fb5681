// The sortable container's browser test server: one form with a sortable
// container of three items. Its update event posts the items' order (their
// ids, as the sortable widget lists them) and its stop event is counted; the
// label shows what the server saw.
//
//   zq_sortable_test_server <port> <content folder>
#include <string>

#include "core/framework/controls/IWZQJQControlSortableContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// A sortable container holding three fixed items "ITEM_A" .. "ITEM_C".
class TTestSortable : public TIWZQJQSortableContainer {
  RTL_DECLARE_CLASS(TTestSortable, TIWZQJQSortableContainer)
 public:
  using TIWZQJQSortableContainer::TIWZQJQSortableContainer;

  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWHTMLTagPtr tag = TIWZQJQSortableContainer::DoRenderHTML(AContext);
    for (const char* id : {"ITEM_A", "ITEM_B", "ITEM_C"}) {
      iw::TIWHTMLTag* item = tag->AddTag("div");
      item->AddStringParam("id", id);
      item->AddStringParam("class", "zqsortitem");
      item->AddStringParam("style", "height:30px;margin:0 0 6px 0;background:#cde;");
      item->AddText(id);
    }
    return tag;
  }
};
RTL_DEFINE_CLASS(TTestSortable, "SortableTestServer") {}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Sortable test");
    Sort1 = Add<TTestSortable>(this, "Sort1", 10, 10, 200, 150);
    TIWZQJQSortableOptions* o = Sort1->GetJQSortableOptions();
    o->SetDisabled(false);
    o->SetItems("> .zqsortitem");
    o->SetAxis("y");
    o->GetOnUpdate()->SetOnEvent(TIWZQEvent(this, &TTestForm::Updated));
    o->GetOnUpdate()->GetBrowserParams()->AddParam("order", "jQuery(this).sortable('toArray').join(',')");
    o->GetOnStop()->SetOnEvent(TIWZQEvent(this, &TTestForm::Stopped));
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 200, 400, 17);
    Label1->SetCaption("none");
    Label2 = Add<iw::TIWLabel>(this, "Label2", 10, 230, 400, 17);
    Label2->SetCaption("none");
  }

  void Updated(rtl::TObject*, rtl::TStrings* AParams) {
    ++FUpdates;
    Label1->SetCaption("update:" + std::to_string(FUpdates) + ":" + AParams->GetValues("order"));
  }
  void Stopped(rtl::TObject*, rtl::TStrings*) {
    ++FStops;
    Label2->SetCaption("stop:" + std::to_string(FStops));
  }

  TTestSortable* Sort1;
  iw::TIWLabel *Label1, *Label2;

 private:
  int FUpdates = 0;
  int FStops = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
