// The Gantt page: the plan of a product launch made by the page's code (a
// parent per phase, tasks with dependencies, resources and roles) in the
// first editor, and the same plan in a second editor below it, which asks
// its data URL for it. Buttons send the editor's commands from
// the server, add a task or move one during a callback, load the sample file
// the showcase ships, switch the editor to read-only and save: a label
// tells what the server received, each task's name and its days as the
// server reads them back.
#include <string>

#include "components/rich/IWZQJQGantt.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq::demo {
namespace {

struct TPlanTask {
  const char* Code;
  const char* Name;
  int Level;
  int Day;  // in March 2024
  int Days;
  TIWZQJQGanttTaskStatus Status;
  int Progress;
  const char* Depends;
  bool Milestone;
};

// The launch of a product, day by day in March 2024.
const TPlanTask kPlan[] = {
    {"P1", "Plan the launch", 0, 1, 8, gtsActive, 60, "", false},
    {"P1.1", "Market study", 1, 1, 4, gtsDone, 100, "", false},
    {"P1.2", "Pricing", 1, 5, 3, gtsActive, 40, "2", false},
    {"P1.3", "Plan approved", 1, 8, 1, gtsUndefined, 0, "3", true},
    {"P2", "Make it known", 0, 11, 12, gtsUndefined, 0, "", false},
    {"P2.1", "Press kit", 1, 11, 5, gtsUndefined, 0, "4", false},
    {"P2.2", "Web shop pages", 1, 13, 6, gtsSuspended, 10, "4", false},
    {"P2.3", "Launch day", 1, 22, 1, gtsUndefined, 0, "6,7", true},
};

void FillPlan(TIWZQJQGanttOptions* AOptions) {
  TIWZQJQGanttResource* ann = AOptions->GetResources()->Add();
  ann->SetName("Ann Lee");
  TIWZQJQGanttResource* bob = AOptions->GetResources()->Add();
  bob->SetName("Bob Stone");
  TIWZQJQGanttRole* manager = AOptions->GetRoles()->Add();
  manager->SetName("Project manager");
  TIWZQJQGanttRole* writer = AOptions->GetRoles()->Add();
  writer->SetName("Writer");
  for (const TPlanTask& p : kPlan) {
    TIWZQJQGanttTask* t = AOptions->GetTasks()->Add();
    t->SetCode(p.Code);
    t->SetName(p.Name);
    t->SetLevel(p.Level);
    t->SetStatus(p.Status);
    t->SetProgress(p.Progress);
    t->SetDepends(p.Depends);
    t->SetDuration(p.Days);
    t->SetEndIsMilestone(p.Milestone);
    t->SetStart(rtl::EncodeDate(2024, 3, static_cast<rtl::Word>(p.Day)));
    t->SetEnd_(rtl::EncodeDate(2024, 3, static_cast<rtl::Word>(p.Day + p.Days - 1)) + 0.99999);
    TIWZQJQGanttTaskAssigsItem* a = t->GetAssigs()->Add();
    a->SetResource(p.Level == 0 ? ann : bob);
    a->SetRole(p.Level == 0 ? manager : writer);
    a->SetEffort(p.Days * 6, 30);
  }
}

class TGanttPage : public iw::TIWAppForm {
 public:
  explicit TGanttPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Gantt editor");
    ProcessContentFile(DemoThemeSheet());

    Gantt = AddGantt("Plan", 104, 400);
    FillPlan(Gantt->GetJQGanttOptions());
    Gantt->SetOnSaveProject(TIWZQJQGanttSaveProjectEvent(this, &TGanttPage::Saved));

    // The same plan, asked for by the editor once it is up.
    AddDemoLabel(this, this, "LblRemote", 20, 516, 940, "The same plan, loaded by the editor from its data URL:");
    Remote = AddGantt("PlanRemote", 540, 300);
    FillPlan(Remote->GetJQGanttOptions());
    Remote->SetOnGetGanttData(TIWZQJQGanttGetDataEvent(
        [this](rtl::TObject*, ISuperObject& AJson) { AJson = Remote->GetJQGanttOptions()->GetJSon(); }));

    int left = 20;
    AddDemoButton(this, this, "BtnInsert", left, 10, 100, "Insert below", [this] { Gantt->InsertTaskBelow(); });
    AddDemoButton(this, this, "BtnIndent", left, 10, 70, "Indent", [this] { Gantt->IndentTask(); });
    AddDemoButton(this, this, "BtnOutdent", left, 10, 80, "Outdent", [this] { Gantt->UnindentTask(); });
    AddDemoButton(this, this, "BtnUp", left, 10, 80, "Move up", [this] { Gantt->MoveUpTask(); });
    AddDemoButton(this, this, "BtnDelete", left, 10, 70, "Delete", [this] { Gantt->DeleteCurrentTask(); });
    AddDemoButton(this, this, "BtnUndo", left, 10, 60, "Undo", [this] { Gantt->Undo(); });
    AddDemoButton(this, this, "BtnRedo", left, 10, 60, "Redo", [this] { Gantt->Redo(); });
    AddDemoButton(this, this, "BtnZoomIn", left, 10, 80, "Zoom in", [this] { Gantt->ZoomPlus(); });
    AddDemoButton(this, this, "BtnZoomOut", left, 10, 90, "Zoom out", [this] { Gantt->ZoomMinus(); });
    AddDemoButton(this, this, "BtnSave", left, 10, 60, "Save", [this] { Gantt->SaveProject(); });

    left = 20;
    NewName = rtl::Create<iw::TIWEdit>(this);
    NewName->SetName("EdTaskName");
    NewName->SetParent(this);
    NewName->SetBounds(left, 66, 160, 26);
    NewName->SetText("Review");
    NamedBy(NewName, AddDemoLabel(this, this, "LblTaskName", left, 44, 160, "Name of the new task:"));
    left += 166;
    // A task made during a callback reaches the editor with the values it has when the answer goes.
    AddDemoButton(this, this, "BtnAddTask", left, 66, 190, "Add task on 20 March", [this] {
      TIWZQJQGanttTask* t = Gantt->GetJQGanttOptions()->GetTasks()->Add();
      t->SetName(NewName->GetText());
      t->SetDuration(2);
      t->SetStart(rtl::EncodeDate(2024, 3, 20));
      t->SetEnd_(rtl::EncodeDate(2024, 3, 21) + 0.99999);
    });
    AddDemoButton(this, this, "BtnMove", left, 66, 210, "Move the press kit a week", [this] {
      TIWZQJQGanttTask* kit = Gantt->GetJQGanttOptions()->GetTasks()->GetItem(5);
      kit->SetStart(kit->GetStart() + 7);
      kit->SetEnd_(kit->GetEnd_() + 7);
    });
    AddDemoButton(this, this, "BtnSample", left, 66, 140, "Load sample file", [this] {
      // The showcase's own file, below the web files folder: never a name from the request.
      Gantt->LoadProjectFromFile(iw::GServerController->GetContentPath() + "samples/gantt-sample.json");
      Status->SetCaption("Loaded the sample file");
    });
    // The plan on screen is locked or unlocked as it stands: a loaded file and the user's edits stay.
    AddDemoButton(this, this, "BtnReadOnly", left, 66, 110, "Read-only", [this] {
      const bool canWrite = !Gantt->GetJQGanttOptions()->GetCanWrite();
      Gantt->AllowEditing(canWrite);
      Status->SetCaption(canWrite ? "The plan can be edited" : "The plan is read-only");
    });

    Status = AddDemoLabel(this, this, "LblStatus", 20, 852, 940, "Nothing saved yet");
  }

 private:
  TIWZQJQGantt* AddGantt(const char* AName, int ATop, int AHeight) {
    auto* g = rtl::Create<TIWZQJQGantt>(this);
    g->SetName(AName);
    g->SetParent(this);
    g->SetBounds(20, ATop, 940, AHeight);
    return g;
  }

  // Each task as the server reads it: its name and its first and last day, in the editor's date format.
  void Saved(rtl::TObject*, const std::string& AProject) {
    ISuperObject project = SO(AProject);
    TSuperArray* tasks = project && project->GetO("tasks") ? project->GetO("tasks")->AsArray() : nullptr;
    const std::string format = Gantt->GetJQGanttOptions()->GetDateFormat();
    const auto day = [&](const ISuperObject& ATask, const char* AName) {
      return rtl::FormatDateTime(format, GanttDateOfEpochMs(ATask->GetI(AName)));
    };
    std::string list;
    for (int i = 0; tasks && i < tasks->Length(); ++i) {
      const ISuperObject t = tasks->GetO(i);
      list += (i ? ", " : "") + t->GetS("name") + " (" + day(t, "start") + "-" + day(t, "end") + ")";
    }
    Status->SetCaption("Saved " + std::to_string(tasks ? tasks->Length() : 0) + " tasks: " + list);
  }

  TIWZQJQGantt *Gantt = nullptr, *Remote = nullptr;
  iw::TIWEdit* NewName = nullptr;
  iw::TIWLabel* Status = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/gantt",
    .Title = "Gantt editor",
    .Component = "TIWZQJQGantt",
    .Unit = "IWZQJQGantt",
    .Description = "A product launch planned by the page in a grid of tasks beside their bars, edited in place or by "
                   "the server's commands with undo; the same plan loaded from the data URL below it; save "
                   "sends the edited plan back",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGanttPage>(s); },
});

}  // namespace
}  // namespace zq::demo
