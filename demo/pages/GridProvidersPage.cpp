// The providers over items page: "Tasks", a collection of task objects
// (title, due date, done, effort) shown through the collection provider, and
// "Matrix", five rows of four numbers held by the cells provider. Both edit
// a cell on a click (the value goes into the object or the cell), add and
// delete rows through the pager, sort by a header click (the page's OnSort
// hands the columns to the grid's SortBy before the rows are written) and
// export their rows as a spreadsheet file. "Show tasks" and "Show matrix"
// print what the server holds.
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The most rows a visit may add to either grid.
constexpr int kMostRows = 200;
/// A refused form shows the server's reply, as text.
constexpr const char* kErrorText = "function(data){ return $.jgrid.htmlEncode(data.responseText); }";

/// A task of the collection: its published properties are the grid's columns.
class TDemoTask : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TDemoTask, rtl::TCollectionItem)

 public:
  explicit TDemoTask(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  const rtl::Variant& GetDue() const { return FDue; }
  void SetDue(const rtl::Variant& AValue) { FDue = AValue; }
  bool GetDone() const { return FDone; }
  void SetDone(bool AValue) { FDone = AValue; }
  double GetEffort() const { return FEffort; }
  void SetEffort(double AValue) { FEffort = AValue; }

 private:
  std::string FTitle;
  rtl::Variant FDue = rtl::Variant::Null();
  bool FDone = false;
  double FEffort = 0;
};

RTL_DEFINE_CLASS(TDemoTask, "GridProvidersPage") {
  c.Prop("Title", &TDemoTask::GetTitle, &TDemoTask::SetTitle);
  c.Prop("Due", &TDemoTask::GetDue, &TDemoTask::SetDue);
  c.Prop("Done", &TDemoTask::GetDone, &TDemoTask::SetDone);
  c.Prop("Effort", &TDemoTask::GetEffort, &TDemoTask::SetEffort);
}

struct TSampleTask {
  const char* Title;
  int Year, Month, Day;
  bool Done;
  double Effort;
};
constexpr TSampleTask kTasks[] = {
    {"Write the release notes", 2026, 3, 2, false, 2.5},  {"Check the invoices", 2026, 1, 15, true, 1.25},
    {"Plan the team day", 2026, 5, 20, false, 4},           {"Renew the certificates", 2026, 2, 28, false, 0.75},
    {"Order new chairs", 2026, 4, 1, true, 0.5},            {"Update the price list", 2026, 3, 16, false, 3},
    {"Back up the archive", 2026, 1, 31, true, 1.5},        {"Interview candidates", 2026, 6, 10, false, 6},
    {"Clean up the wiki", 2026, 2, 3, false, 2},            {"Review the contracts", 2026, 4, 22, false, 5.75},
    {"Test the new printer", 2026, 1, 8, true, 0.25},       {"Prepare the audit", 2026, 7, 1, false, 8},
};

class TGridProvidersPage : public iw::TIWAppForm {
 public:
  explicit TGridProvidersPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridProvidersPage");
    SetTitle("Grid providers");
    ProcessContentFile(DemoThemeSheet());
    for (const TSampleTask& t : kTasks) {
      auto* task = static_cast<TDemoTask*>(FTasks.Add());
      task->SetTitle(t.Title);
      task->SetDue(rtl::Variant::FromDate(rtl::EncodeDate(t.Year, t.Month, t.Day)));
      task->SetDone(t.Done);
      task->SetEffort(t.Effort);
    }

    Status = AddDemoLabel(this, this, "LblStatus", 10, 10, 900, "");
    AddDemoButton(this, "BtnShowTasks", 10, 36, 120, "Show tasks", TIWZQEvent(this, &TGridProvidersPage::ShowTasks));
    AddDemoButton(this, "BtnExportTasks", 140, 36, 120, "Export tasks",
                  TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
                    Tasks->GetJQGridOptions()->ExportToExcel("tasks.xls", false);
                  }));
    AddDemoButton(this, "BtnShowMatrix", 480, 36, 120, "Show matrix",
                  TIWZQEvent(this, &TGridProvidersPage::ShowMatrix));
    AddDemoButton(this, "BtnExportMatrix", 610, 36, 120, "Export matrix",
                  TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
                    Matrix->GetJQGridOptions()->ExportToExcel("matrix.xls", false);
                  }));

    // Tasks: the collection's items, ten a page.
    Tasks = MakeGrid("GrdTasks", 10, 460, "Tasks");
    AddColumn(Tasks, "Title", "Title", 190);
    TIWZQJQGridCol* due = AddColumn(Tasks, "Due", "Due", 90);
    due->SetFormatter(gcfDate);
    if (auto* date = dynamic_cast<TIWZQJQGridColFormatOptionsDate*>(due->GetFormatOptions())) date->SetNewFormat("Y-m-d");
    TIWZQJQGridCol* done = AddColumn(Tasks, "Done", "Done", 50);
    done->SetFormatter(gcfCheckBox);
    done->SetEditType(gcetCheckBox);
    done->SetAlign(gaCenter);
    TIWZQJQGridCol* effort = AddColumn(Tasks, "Effort", "Effort", 70);
    effort->SetFormatter(gcfNumber);
    effort->SetAlign(gaRight);
    Tasks->SetJQGridProviderType("Collection");
    static_cast<TIWZQJQGridCollectionProvider*>(Tasks->GetJQGridProvider())->SetCollection(&FTasks);
    LimitRows(Tasks, [this] { return FTasks.GetCount(); });

    // Matrix: five rows of four numbers in the cells provider.
    Matrix = MakeGrid("GrdMatrix", 480, 360, "Matrix");
    for (int c = 0; c < 4; ++c) {
      TIWZQJQGridCol* col = AddColumn(Matrix, ("q" + std::to_string(c + 1)).c_str(),
                                      ("Q" + std::to_string(c + 1)).c_str(), 80);
      col->SetFormatter(gcfNumber);
      col->SetAlign(gaRight);
    }
    Matrix->SetJQGridProviderType("Cells");
    auto* cells = static_cast<TIWZQJQGridCellsProvider*>(Matrix->GetJQGridProvider());
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) cells->SetCellValue(c, r, (r + 1) * 10 + c + 1 + ((r * 7 + c * 3) % 5) * 0.25);
    LimitRows(Matrix, [cells] { return cells->GetRows()->GetCount(); });
  }

 private:
  /// A grid with cell editing, the pager's add and delete buttons, and
  /// sorting through the provider.
  TIWZQJQGrid* MakeGrid(const char* AName, int ALeft, int AWidth, const char* ACaption) {
    auto* grid = rtl::Create<TIWZQJQGrid>(this);
    grid->SetName(AName);
    grid->SetParent(this);
    grid->SetBounds(ALeft, 80, AWidth, 340);
    TIWZQJQGridOptions* options = grid->GetJQGridOptions();
    options->SetCaption(ACaption);
    options->SetRowNum(10);
    options->SetViewRecords(true);
    options->SetCellEdit(true);
    // A refused cell shows the server's message, as text.
    options->GetOnErrorCell()->SetScript(
        "function(serverresponse, status){ $.jgrid.info_dialog($.jgrid.errors.errcap, "
        "$.jgrid.htmlEncode(serverresponse.responseText), $.jgrid.edit.bClose); }");
    TIWZQJQGridNav* nav = grid->GetJQGridNav();
    nav->SetEdit(false);
    nav->SetSearch(false);
    TIWZQJQGridNavAddFormOptions* add = nav->GetFormsOptions()->GetAddFormOptions();
    add->SetCloseAfterAdd(true);
    add->SetReloadAfterSubmit(true);
    add->GetOnErrorTextFormat()->SetScript(kErrorText);
    grid->SetOnSort([grid](rtl::TObject*, TIWZQJQGridSortItems* AItems) { grid->SortBy(AItems); });
    return grid;
  }

  static TIWZQJQGridCol* AddColumn(TIWZQJQGrid* AGrid, const char* AName, const char* ACaption, int AWidth) {
    TIWZQJQGridCol* col = AddDemoGridColumn(AGrid, AName, ACaption, AWidth);
    col->SetEditable(true);
    return col;
  }

  /// Refuses an add beyond the most rows a visit may hold.
  template <class TCount>
  static void LimitRows(TIWZQJQGrid* AGrid, TCount ACount) {
    AGrid->GetJQGridProvider()->SetOnBeforeAdd(
        [ACount](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData*, iw::THttpRequest*, iw::THttpReply*) {
          if (ACount() >= kMostRows)
            throw EIWZQJQGrid("This visit keeps at most " + std::to_string(kMostRows) + " rows.");
        });
  }

  void ShowTasks(rtl::TObject*, rtl::TStrings*) {
    std::string text;
    for (int i = 0; i < FTasks.GetCount(); ++i) {
      auto* t = static_cast<TDemoTask*>(FTasks.GetItem(i));
      text += (i ? " | " : "") + t->GetTitle() + "; " +
              (t->GetDue().IsNull() ? std::string() : rtl::FormatDateTime("yyyy-mm-dd", t->GetDue().AsDateTime())) +
              "; " + (t->GetDone() ? "done" : "open") + "; " + rtl::FormatFloat("0.00", t->GetEffort());
    }
    Status->SetCaption(text);
  }

  void ShowMatrix(rtl::TObject*, rtl::TStrings*) {
    auto* cells = static_cast<TIWZQJQGridCellsProvider*>(Matrix->GetJQGridProvider());
    std::string text;
    for (int r = 0; r < cells->GetRows()->GetCount(); ++r) {
      text += r ? " | " : "";
      for (int c = 0; c < 4; ++c) text += (c ? " " : "") + rtl::VarToStr(cells->GetCellValue(c, r));
    }
    Status->SetCaption(text);
  }

  TZQCollection FTasks{TDemoTask::StaticClass()};
  iw::TIWLabel* Status;
  TIWZQJQGrid* Tasks;
  TIWZQJQGrid* Matrix;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-providers",
    .Title = "Grid providers",
    .Component = "TIWZQJQGridCollectionProvider",
    .Unit = "IWZQJQGridCollectionProvider",
    .Description = "Tasks of a collection and a matrix of numbers in memory: edited cell by cell, added, deleted, "
                   "sorted by the server and exported as spreadsheets",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridProvidersPage>(s); },
});

}  // namespace
}  // namespace zq::demo
