// The Gantt editor: a project (tasks with dates, durations, dependencies,
// progress and status, resources, roles and assignments) edited in the
// browser's GanttMaster. The project comes from the option object at render
// time or, with a data event, from the control's data URL once the editor is
// up; the server sends editing commands, loads new projects and receives the
// edited project through its save callback.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "platform/rtl/SysUtils.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomGantt;
class TIWZQJQGanttOptions;

RTL_ENUM(TIWZQJQGanttTaskStatus, gtsActive, gtsDone, gtsFailed, gtsSuspended, gtsUndefined)

/// A task's date as the project JSON carries it: the milliseconds from
/// 1970-01-01 00:00 to the date's wall-clock value, both read in UTC, signed
/// (a date before 1970 is negative). No zone enters: the editor shows that
/// wall clock in the browser's own zone, so that the server and every
/// visitor, wherever they are, see the same days and times.
rtl::Int64 GanttEpochMs(rtl::TDateTime ADate);
/// The way back, for a project the browser sent (OnSaveProject): the date
/// whose GanttEpochMs is `AMs`.
rtl::TDateTime GanttDateOfEpochMs(rtl::Int64 AMs);

// ---------------------------------------------------------------------------
// Resources and roles
// ---------------------------------------------------------------------------

#define ZQ_GANTT_NAMED_OPTIONS(X)                   \
  X(gniID, ID, String, Auto, "id", ZQDef(""))       \
  X(gniName, Name, String, Auto, "name", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGanttNamedItemMember, ZQ_GANTT_NAMED_OPTIONS)

/// An item with an id (a new GUID id when it is made) and a name: the base
/// of resources and roles.
class TIWZQJQGanttNamedItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGanttNamedItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_GANTT_NAMED_OPTIONS)
};

class TIWZQJQGanttResource : public TIWZQJQGanttNamedItem {
  RTL_DECLARE_CLASS(TIWZQJQGanttResource, TIWZQJQGanttNamedItem)

 public:
  using TIWZQJQGanttNamedItem::TIWZQJQGanttNamedItem;
};

class TIWZQJQGanttRole : public TIWZQJQGanttNamedItem {
  RTL_DECLARE_CLASS(TIWZQJQGanttRole, TIWZQJQGanttNamedItem)

 public:
  using TIWZQJQGanttNamedItem::TIWZQJQGanttNamedItem;
};

/// A list of named items with a look-up by name.
class TIWZQJQGanttNamedList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGanttNamedList, TIWZQJSonList)

 public:
  using TIWZQJSonList::TIWZQJSonList;
  TIWZQJQGanttNamedItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGanttNamedItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The first item whose name equals `AName` ignoring case; null when none.
  TIWZQJQGanttNamedItem* FindByName(const std::string& AName) const;
  /// Whether `AItem` is an item of this list (compares addresses only).
  bool Holds(const TIWZQJSon* AItem) const;
};

class TIWZQJQGanttResourceList : public TIWZQJQGanttNamedList {
  RTL_DECLARE_CLASS(TIWZQJQGanttResourceList, TIWZQJQGanttNamedList)

 public:
  TIWZQJQGanttResourceList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGanttResource* Add() { return static_cast<TIWZQJQGanttResource*>(TIWZQJSonList::Add()); }
  TIWZQJQGanttResource* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGanttResource*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJQGanttResource* ItemByName(const std::string& AName) const {
    return static_cast<TIWZQJQGanttResource*>(FindByName(AName));
  }
};

class TIWZQJQGanttRoleList : public TIWZQJQGanttNamedList {
  RTL_DECLARE_CLASS(TIWZQJQGanttRoleList, TIWZQJQGanttNamedList)

 public:
  TIWZQJQGanttRoleList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGanttRole* Add() { return static_cast<TIWZQJQGanttRole*>(TIWZQJSonList::Add()); }
  TIWZQJQGanttRole* GetItem(int AIndex) const { return static_cast<TIWZQJQGanttRole*>(TIWZQJSonList::GetItem(AIndex)); }
  TIWZQJQGanttRole* ItemByName(const std::string& AName) const {
    return static_cast<TIWZQJQGanttRole*>(FindByName(AName));
  }
};

// ---------------------------------------------------------------------------
// Assignments
// ---------------------------------------------------------------------------

/// The work of an assignment.
struct TIWZQJQGanttEffortRec {
  int Hours = 0;
  int Minutes = 0;
};

/// A resource working on a task in a role. It has no members: its literal
/// is written by GetJSonEx ("id", "resourceId", "roleId", "effort" in
/// milliseconds, computed in 64 bits). The resource and the role are
/// references, not owned; one that has left its project's list is not
/// written.
class TIWZQJQGanttTaskAssigsItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGanttTaskAssigsItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  const std::string& GetID() const { return FID; }
  TIWZQJQGanttResource* GetResource() const { return FResource; }
  void SetResource(TIWZQJQGanttResource* AValue) { FResource = AValue; }
  TIWZQJQGanttRole* GetRole() const { return FRole; }
  void SetRole(TIWZQJQGanttRole* AValue) { FRole = AValue; }
  const TIWZQJQGanttEffortRec& GetEffort() const { return FEffort; }
  void SetEffort(const TIWZQJQGanttEffortRec& AValue) { FEffort = AValue; }
  void SetEffort(int AHours, int AMinutes) { FEffort = {AHours, AMinutes}; }
  /// Hours x 3600000 + Minutes x 60000.
  rtl::Int64 EffortMs() const;
  void Assign(rtl::TPersistent* Source) override;
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;

 private:
  TIWZQJQGanttOptions* GetOptions() const;
  std::string FID;
  TIWZQJQGanttResource* FResource = nullptr;
  TIWZQJQGanttRole* FRole = nullptr;
  TIWZQJQGanttEffortRec FEffort;
};

class TIWZQJQGanttTaskAssigsList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGanttTaskAssigsList, TIWZQJSonList)

 public:
  TIWZQJQGanttTaskAssigsList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGanttTaskAssigsItem* Add() { return static_cast<TIWZQJQGanttTaskAssigsItem*>(TIWZQJSonList::Add()); }
  TIWZQJQGanttTaskAssigsItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGanttTaskAssigsItem*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ---------------------------------------------------------------------------
// Tasks
// ---------------------------------------------------------------------------

#define ZQ_GANTT_TASK_OPTIONS(X)                                                                    \
  X(gtID, ID, String, Auto, "id", ZQDef(""))                                                        \
  X(gtName, Name, String, Auto, "name", ZQDef(""))                                                  \
  X(gtCode, Code, String, Auto, "code", ZQDef(""))                                                  \
  X(gtLevel, Level, Integer, Auto, "level", ZQDef(0))                                               \
  X(gtStatus, Status, Enum(TIWZQJQGanttTaskStatus), Auto, "status",                                 \
    ZQDef(gtsUndefined)                                                                             \
        .Names({"STATUS_ACTIVE", "STATUS_DONE", "STATUS_FAILED", "STATUS_SUSPENDED", "STATUS_UNDEFINED"})) \
  X(gtDuration, Duration, Integer, Auto, "duration", ZQDef(0))                                      \
  X(gtStartIsMilestone, StartIsMilestone, Boolean, Auto, "startIsMilestone", ZQDef(false))          \
  X(gtEndIsMilestone, EndIsMilestone, Boolean, Auto, "endIsMilestone", ZQDef(false))                \
  X(gtDepends, Depends, String, Auto, "depends", ZQDef(""))                                         \
  X(gtDescription, Description, String, Auto, "description", ZQDef(""))                            \
  X(gtProgress, Progress, Integer, Auto, "progress", ZQDef(0))                                      \
  X(gtAssigs, Assigs, ObjList(TIWZQJQGanttTaskAssigsList), Auto, "assigs", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGanttTaskMember, ZQ_GANTT_TASK_OPTIONS)

class TIWZQJQGanttTaskList;

/// One task. Its literal always carries every member, then "start" and
/// "end" as epoch milliseconds (GanttEpochMs).
class TIWZQJQGanttTask : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGanttTask, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQGanttTask() override;
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_GANTT_TASK_OPTIONS)

  rtl::TDateTime GetStart() const { return FStart; }
  /// Stores a new start; during a callback, a task the browser already has
  /// is moved there (a task still waiting for its announcement takes its
  /// start with it).
  void SetStart(rtl::TDateTime AValue);
  rtl::TDateTime GetEnd_() const { return FEnd; }
  void SetEnd_(rtl::TDateTime AValue) { FEnd = AValue; }

  TIWZQJQGanttTaskList* GetTaskList() const;
  TIWZQJQCustomGantt* GetGantt() const;
  /// "<GM>.moveTask(<GM>.getTask('<id>'),<ms>);".
  std::string jsMoveTask();
  void Assign(rtl::TPersistent* Source) override;
  ISuperObject GetJSon() override { return GetJSonEx(true, true, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;

 private:
  rtl::TDateTime FStart = 0;
  rtl::TDateTime FEnd = 0;
};

/// The tasks of a project. `Add` announces the new task to the browser
/// during a callback, with the values it has when the answer is written.
class TIWZQJQGanttTaskList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGanttTaskList, TIWZQJSonList)

 public:
  TIWZQJQGanttTaskList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGanttTask* Add();
  TIWZQJQGanttTask* GetItem(int AIndex) const { return static_cast<TIWZQJQGanttTask*>(TIWZQJSonList::GetItem(AIndex)); }
  TIWZQJQCustomGantt* GetJQGantt() const;
};

// ---------------------------------------------------------------------------
// Status colours and the project
// ---------------------------------------------------------------------------

#define ZQ_GANTT_STATUSCOLORS_OPTIONS(X)                                  \
  X(gscActive, Active, Color, Auto, "active", ZQDef("#66FF99"))           \
  X(gscDone, Done, Color, Auto, "done", ZQDef("#0099FF"))                 \
  X(gscFailed, Failed, Color, Auto, "failed", ZQDef("#660066"))           \
  X(gscSuspended, Suspended, Color, Auto, "suspended", ZQDef("#fbb11e"))  \
  X(gscUndefined, Undefined, Color, Auto, "undefined", ZQDef("#ffffff"))
ZQ_OPTION_ENUM(TIWZQJQGanttStatusColorsMember, ZQ_GANTT_STATUSCOLORS_OPTIONS)

class TIWZQJQGanttStatusColors : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGanttStatusColors, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GANTT_STATUSCOLORS_OPTIONS)
};

#define ZQ_GANTT_OPTIONS(X)                                                                              \
  X(goTasks, Tasks, ObjList(TIWZQJQGanttTaskList), Auto, "tasks", ZQDef())                               \
  X(goResources, Resources, ObjList(TIWZQJQGanttResourceList), Auto, "resources", ZQDef())               \
  X(goRoles, Roles, ObjList(TIWZQJQGanttRoleList), Auto, "roles", ZQDef())                               \
  X(goSelectedRow, SelectedRow, Integer, Auto, "selectedRow", ZQDef(0))                                  \
  X(goCanWrite, CanWrite, Boolean, Auto, "canWrite", ZQDef(true))                                        \
  X(goCanWriteOnParent, CanWriteOnParent, Boolean, Auto, "canWriteOnParent", ZQDef(true))                \
  X(goTemplateFile, TemplateFile, String, Auto, "templateFile", ZQDef("ganttTemplate.html").ServerOnly()) \
  X(goJSDateFormat, JSDateFormat, String, Hidden, "dateFormat", ZQDef("dd/mm/yy").ServerOnly())          \
  X(goStatusColors, StatusColors, Obj(TIWZQJQGanttStatusColors), Auto, "statuscolors", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGanttOptionsMember, ZQ_GANTT_OPTIONS)

/// The project and the editor's settings. Its literal (GetJSon) is the
/// project the editor loads: every member that the browser reads, also at
/// its default.
class TIWZQJQGanttOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGanttOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GANTT_OPTIONS)

  /// The date format in the server's notation (stored in the jQuery UI one).
  std::string GetDateFormat();
  void SetDateFormat(const std::string& AValue);
  bool IsDateFormatStored();
  /// The date separator of the last format written ("/" at first).
  char GetDateSep() const { return FDateSep; }
  void SetJSDateFormat(const std::string& AValue) { SetStringValue(goJSDateFormat, AValue); }

  /// {"dateFormat": <the jQuery UI format>}: the editor's init options.
  ISuperObject GetAdditionalOptions();
  TIWZQJQCustomGantt* GetGantt() const;
  void ResetProps() override;
  ISuperObject GetJSon() override { return GetJSonEx(true, true, nullptr, false); }
  /// Every member the browser reads, also at its default, and every list
  /// also when it is empty.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;

 private:
  char FDateSep = '/';
};

// ---------------------------------------------------------------------------
// The editor
// ---------------------------------------------------------------------------

using TIWZQJQGanttGetDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, ISuperObject& AJSon)>;
using TIWZQJQGanttGetDataExEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TStrings* AData)>;
using TIWZQJQGanttSaveProjectEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AProjectData)>;

/// The editor's behaviour; TIWZQJQGantt publishes it.
class TIWZQJQCustomGantt : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGantt, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomGantt(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGantt() override;

  TIWZQJQGanttOptions* GetJQGanttOptions() { return FOptions.Get(this, "JQGanttOptions"); }
  void SetJQGanttOptions(TIWZQJQGanttOptions* AValue) { GetJQGanttOptions()->Assign(AValue); }
  const TIWZQJQGanttGetDataEvent& GetOnGetGanttData() const { return FOnGetGanttData; }
  void SetOnGetGanttData(const TIWZQJQGanttGetDataEvent& AValue);
  const TIWZQJQGanttGetDataExEvent& GetOnGetGanttDataEx() const { return FOnGetGanttDataEx; }
  void SetOnGetGanttDataEx(const TIWZQJQGanttGetDataExEvent& AValue);
  const TIWZQJQGanttSaveProjectEvent& GetOnSaveProject() const { return FOnSaveProject; }
  void SetOnSaveProject(const TIWZQJQGanttSaveProjectEvent& AValue) { FOnSaveProject = AValue; }
  /// Whether the project comes from the data URL (a data event is set).
  bool GetRemoteSource() const { return FRemoteSource; }
  bool IsCssStored();

  /// The editor's global variable: HTML name + "_GM".
  std::string GetGanttMasterVar() { return GetHTMLName() + "_GM"; }

  // --- commands: js<X> gives the script, <X> queues it ---------------------------
  std::string jsDeleteCurrentTask() { return jsTrigger("deleteCurrentTask.gantt"); }
  void DeleteCurrentTask() { Send(jsDeleteCurrentTask()); }
  std::string jsIndentTask() { return jsTrigger("indentCurrentTask.gantt"); }
  void IndentTask() { Send(jsIndentTask()); }
  std::string jsUnindentTask() { return jsTrigger("outdentCurrentTask.gantt"); }
  void UnindentTask() { Send(jsUnindentTask()); }
  std::string jsInsertTaskAbove() { return jsTrigger("addAboveCurrentTask.gantt"); }
  void InsertTaskAbove() { Send(jsInsertTaskAbove()); }
  std::string jsInsertTaskBelow() { return jsTrigger("addBelowCurrentTask.gantt"); }
  void InsertTaskBelow() { Send(jsInsertTaskBelow()); }
  std::string jsMoveUpTask() { return jsTrigger("moveUpCurrentTask.gantt"); }
  void MoveUpTask() { Send(jsMoveUpTask()); }
  std::string jsMoveDownTask() { return jsTrigger("moveDownCurrentTask.gantt"); }
  void MoveDownTask() { Send(jsMoveDownTask()); }
  std::string jsUndo() { return jsTrigger("undo.gantt"); }
  void Undo() { Send(jsUndo()); }
  std::string jsRedo() { return jsTrigger("redo.gantt"); }
  void Redo() { Send(jsRedo()); }
  std::string jsZoomMinus() { return jsTrigger("zoomMinus.gantt"); }
  void ZoomMinus() { Send(jsZoomMinus()); }
  std::string jsZoomPlus() { return jsTrigger("zoomPlus.gantt"); }
  void ZoomPlus() { Send(jsZoomPlus()); }
  std::string jsRedraw() { return jsMaster("redraw"); }
  void Redraw() { Send(jsRedraw()); }
  std::string jsReset() { return jsMaster("reset"); }
  void Reset() { Send(jsReset()); }
  /// "<GM>.setCanWrite(<true|false>);": the project on screen becomes
  /// editable or read-only as it stands, the user's edits and undo steps
  /// kept (LoadProject would replace it with the server's copy).
  std::string jsAllowEditing(bool ACanWrite);
  /// Stores `ACanWrite` as the option CanWrite, which a later render or
  /// loaded project starts with, and queues jsAllowEditing.
  void AllowEditing(bool ACanWrite);
  std::string jsResize() { return jsMaster("resize"); }
  /// Also the control's own after-resize hook (new bounds): during a callback
  /// the one method lays the editor out again, once; outside one nothing is
  /// queued (the editor lays itself out when the page starts).
  void Resize() override { ChangeInBrowser(bcLayout); }
  /// "<GM>.loadProject(<the project>);" ("" for an empty text). The text
  /// must be JSON: it is parsed and written again by the JSON writer;
  /// EIWZQJQuery for text that does not parse.
  std::string jsLoadProject(const std::string& AJSonStr);
  void LoadProject(const std::string& AJSonStr) { Send(jsLoadProject(AJSonStr)); }
  std::string jsLoadProject(const ISuperObject& AJSon);
  void LoadProject(const ISuperObject& AJSon) { Send(jsLoadProject(AJSon)); }
  /// Loads the developer's own project file (a path of the program's
  /// choosing, never one a visitor sent): rtl::Exception "File not exists!"
  /// when it is missing.
  void LoadProjectFromFile(const std::string& AFileName);
  /// The browser's project sent to OnSaveProject through the save callback.
  std::string jsSaveProject();
  void SaveProject() { Send(jsSaveProject()); }
  /// The six lines that load the data URL's project into the editor.
  std::string jsSyncServerClient();
  /// Queued only while the project comes from the data URL.
  void SyncServerClient();
  /// Empties the task, resource and role lists.
  void ClearData();

  // --- the data URL and the save callback -------------------------------------------
  const std::string& GetMapID();
  /// The data URL ("GetGanttData"): a read bound to the control's session.
  std::string GetUrlController();
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse);
  /// HTML name + ".DoSaveProject".
  std::string GetSaveProjectRegisterCallbackName() { return GetRegisterCallbackName("DoSaveProject"); }
  /// "projdata" to OnSaveProject (nothing without one).
  void DoSaveProject(rtl::TStringList* AParams);

  // --- announcing new tasks -------------------------------------------------------------
  /// Queues the announcement of a task made during a callback; it is written
  /// with the task's values when the answer is written.
  void AnnounceTask(TIWZQJQGanttTask* ATask);
  /// Whether a task still waits for its announcement.
  bool IsTaskPending(const TIWZQJQGanttTask* ATask) const;
  /// A task going away is not announced.
  void ForgetTask(const TIWZQJQGanttTask* ATask);

  /// Sends a command's script (whole statements) through the control's queue.
  void Send(const std::string& AScript);

  // --- overrides -----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines, each ended with the debug line break.
  std::string GetRenderScript() override;
  /// The chart's variable and its ready function: the templates, the chart
  /// made on its element and the project (from the server's address, or the
  /// tasks). In a callback (the chart's options have no setters) the
  /// element's new size and the editor's layout, each once.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The element's size goes with the editor's layout in the one method's
  /// script, not in the region's own update.
  bool RenderAsyncSize() override { return false; }
  void BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) override;
  std::string GetDocumentationLink() override { return "https://github.com/robicch/jQueryGantt"; }
  void ResetJSonProps() override;
  std::string GetAfterResizeScript() override;

 private:
  /// What a callback changes in the browser: the one method writes it.
  enum TBrowserChange { bcSize, bcLayout };
  void ChangeInBrowser(TBrowserChange AChange);
  void WriteBrowserChanges(TZQWidgetOps& AOps);
  std::string jsTrigger(const char* AEvent);
  std::string jsMaster(const char* AMethod);
  std::string TaskAnnouncement(rtl::TObject* ASender, const std::string& AKey);
  /// The template's text ("" when it is missing or its name leaves the folder).
  std::string TemplateText();

  TZQOptionSlot<TIWZQJQGanttOptions> FOptions;
  TIWZQJQGanttGetDataEvent FOnGetGanttData;
  TIWZQJQGanttGetDataExEvent FOnGetGanttDataEx;
  TIWZQJQGanttSaveProjectEvent FOnSaveProject;
  bool FRemoteSource = false;
  std::string FMapID, FUrl;
  TZQOwnCallBack FSaveCallback;
  /// Tasks made in this callback, by the key of their queued announcement.
  std::map<std::string, TIWZQJQGanttTask*> FPending;
  unsigned FPendingSerial = 0;
  TZQChangeSet FChanges;
};

/// The published editor.
class TIWZQJQGantt : public TIWZQJQCustomGantt {
  RTL_DECLARE_CLASS(TIWZQJQGantt, TIWZQJQCustomGantt)

 public:
  using TIWZQJQCustomGantt::TIWZQJQCustomGantt;
};

/// The unit's start-up: the file types the editor's fonts and pictures need,
/// registered once with the web framework's MIME table (counted: the
/// weather unit shares the registration).
void IWZQJQGanttInitialize();
void IWZQJQGanttFinalize();

}  // namespace zq
