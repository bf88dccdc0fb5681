/*
 * Serves a browser Gantt editor from the server: a tree of option objects (project, tasks,
 * assignments, resources, roles) is written as JSON, and the control writes the script that
 * creates the editor and loads that JSON. The project is embedded in the render script or, once a
 * data event is assigned, fetched by the page from a URL. Edits come back as posted project text,
 * which is checked and handed to the save handler. During an Ajax callback a new task waits in a
 * pending map until its addTask script is asked for, while a changed start is sent at once unless
 * its task is still waiting there. A full render empties that map.
 */
#include "components/rich/IWZQJQGantt.h"

#include <atomic>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQWebFontTypes.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/widgets/IWZQJQStore.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

/// An editor file, or its ".min" twin outside JavaScript debug.
std::string GanttFile(const std::string& AFile) {
  if (ZQJavascriptDebug()) return AFile;
  // The last dot counts, so "gantt/libs/jquery.timers.js" becomes
  // "gantt/libs/jquery.timers.min.js". The name must have an extension: without a dot the second
  // substr would start past the end and throw.
  const std::size_t dot = AFile.rfind('.');
  return AFile.substr(0, dot) + ".min" + AFile.substr(dot);
}

/// An empty list is still written: the editor reads every list of the project.
void WriteEmptyList(const ISuperObject& AJson, const char* AName) {
  // Only a missing list is added; one the option writer has already filled stays as it is.
  if (!AJson->GetO(AName)) AJson->PutO(AName, ISuperObject(new TSuperObject(stArray)));
}

const char* const kDefaultTemplate = "ganttTemplate.html";
const char* const kStyleSheets[] = {"gantt/platform.css", "gantt/gantt.css"};

}  // namespace

// The wall clock as it stands, never shifted by the server's zone: the browser
// reads the number back the same way, so every visitor sees the same days.
rtl::Int64 GanttEpochMs(rtl::TDateTime ADate) { return rtl::DateTimeToUnixMs(ADate); }

// The inverse of GanttEpochMs, equally without a zone shift, so a date sent out and read back
// keeps its day.
rtl::TDateTime GanttDateOfEpochMs(rtl::Int64 AMs) { return rtl::UnixMsToDateTime(AMs); }

// ===========================================================================
// Resources and roles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGanttNamedItem, "IWZQJQGantt") { ZQ_OPTION_PUBLISH(c, ZQ_GANTT_NAMED_OPTIONS); }
RTL_DEFINE_CLASS(TIWZQJQGanttResource, "IWZQJQGantt") {}
RTL_DEFINE_CLASS(TIWZQJQGanttRole, "IWZQJQGantt") {}

void TIWZQJQGanttNamedItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GANTT_NAMED_OPTIONS);
}

// A fresh ID is given at construction, because assignments name their resource and role by it in
// the JSON ("resourceId", "roleId").
void TIWZQJQGanttNamedItem::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetID(ZQNewGUIDHTMLMapID());
}

RTL_DEFINE_CLASS(TIWZQJQGanttNamedList, "IWZQJQGantt") {}

// Linear search that ignores case. With duplicate names the first in list order wins; no match
// gives null, which the caller has to test.
TIWZQJQGanttNamedItem* TIWZQJQGanttNamedList::FindByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (rtl::SameText(GetItem(i)->GetName(), AName)) return GetItem(i);
  return nullptr;
}

// Compares addresses only and never reads through AItem, so it can be asked about a pointer whose
// object may already be gone. Assignments rely on this before they follow their references.
bool TIWZQJQGanttNamedList::Holds(const TIWZQJSon* AItem) const {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJSonList::GetItem(i) == AItem) return true;
  return false;
}

RTL_DEFINE_CLASS(TIWZQJQGanttResourceList, "IWZQJQGantt") {}
TIWZQJQGanttResourceList::TIWZQJQGanttResourceList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQGanttNamedList(AOwner, APropName, TIWZQJQGanttResource::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQGanttRoleList, "IWZQJQGantt") {}
TIWZQJQGanttRoleList::TIWZQJQGanttRoleList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQGanttNamedList(AOwner, APropName, TIWZQJQGanttRole::StaticClass()) {}

// ===========================================================================
// Assignments
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGanttTaskAssigsItem, "IWZQJQGantt") {}

void TIWZQJQGanttTaskAssigsItem::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The assignment's own ID, written as "id" in its JSON. Assign below does not copy it from the
  // source.
  FID = ZQNewGUIDHTMLMapID();
}

// Hours and minutes as milliseconds: 1 h 30 min gives 3600000 + 1800000 = 5400000. The casts come
// before the products because 600 hours is already 2160000000, more than a 32-bit int holds.
rtl::Int64 TIWZQJQGanttTaskAssigsItem::EffortMs() const {
  return static_cast<rtl::Int64>(FEffort.Hours) * 3600000 + static_cast<rtl::Int64>(FEffort.Minutes) * 60000;
}

void TIWZQJQGanttTaskAssigsItem::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQGanttTaskAssigsItem*>(Source)) {
    // Pointers are copied, not the resource or role behind them. A copy placed in another project
    // therefore still points into the first one, and GetJSonEx leaves such references out.
    FResource = s->FResource;
    FRole = s->FRole;
    FEffort = s->FEffort;
  }
  TIWZQJSon::Assign(Source);
}

TIWZQJQGanttOptions* TIWZQJQGanttTaskAssigsItem::GetOptions() const { return OwnerOf<TIWZQJQGanttOptions>(); }

ISuperObject TIWZQJQGanttTaskAssigsItem::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                   bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // The base may return nothing; the id and effort still have to be written, so an empty object
  // takes its place.
  if (!result) result = ISuperObject(new TSuperObject(stObject));
  result->PutS("id", FID);
  // A reference that has left the project's lists is not followed.
  TIWZQJQGanttOptions* options = GetOptions();
  // The order of the tests matters: Holds looks for the bare address first, and only then is GetID
  // called on it. An assignment outside a project has no list to check against and writes the
  // reference it holds.
  if (FResource && (!options || options->GetResources()->Holds(FResource))) result->PutS("resourceId", FResource->GetID());
  if (FRole && (!options || options->GetRoles()->Holds(FRole))) result->PutS("roleId", FRole->GetID());
  result->PutI("effort", EffortMs());
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQGanttTaskAssigsList, "IWZQJQGantt") {}
TIWZQJQGanttTaskAssigsList::TIWZQJQGanttTaskAssigsList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGanttTaskAssigsItem::StaticClass()) {}

// ===========================================================================
// Tasks
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGanttTask, "IWZQJQGantt") {
  using T = TIWZQJQGanttTask;
  ZQ_OPTION_PUBLISH(c, ZQ_GANTT_TASK_OPTIONS);
  // Written as epoch milliseconds by GetJSonEx, not by the option writer.
  c.Prop("Start", &T::GetStart, &T::SetStart).Default(0.0).Attribute(zqpaServerOnly);
  c.Prop("End_", &T::GetEnd_, &T::SetEnd_).Default(0.0).Attribute(zqpaServerOnly);
}

// The editor's pending map holds bare task pointers, so a dying task takes itself out. The editor
// is found through the task's list; a task without one has nothing to leave.
TIWZQJQGanttTask::~TIWZQJQGanttTask() {
  if (TIWZQJQCustomGantt* gantt = GetGantt()) gantt->ForgetTask(this);
}

void TIWZQJQGanttTask::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GANTT_TASK_OPTIONS);
}

void TIWZQJQGanttTask::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetID(ZQNewGUIDHTMLMapID());
}

TIWZQJQGanttTaskList* TIWZQJQGanttTask::GetTaskList() const {
  return dynamic_cast<TIWZQJQGanttTaskList*>(GetCollection());
}

// Climbs from task to list to options to editor and gives null when a link is absent. Setters and
// the destructor use that null to stay silent for a task that belongs to no editor.
TIWZQJQCustomGantt* TIWZQJQGanttTask::GetGantt() const {
  TIWZQJQGanttTaskList* list = GetTaskList();
  return list ? list->GetJQGantt() : nullptr;
}

// Looks the task up in the browser by ID and passes its current start. With a master variable gm,
// ID T1 and a start one day after the epoch this gives gm.moveTask(gm.getTask('T1'),86400000); and
// without an editor it gives an empty string.
std::string TIWZQJQGanttTask::jsMoveTask() {
  TIWZQJQCustomGantt* gantt = GetGantt();
  if (!gantt) return {};
  const std::string gm = gantt->GetGanttMasterVar();
  return TZQScriptWriter(gm)
      .Code(".moveTask(")
      .Code(gm)
      .Code(".getTask(")
      .Str(GetID(), '\'')
      .Code("),")
      .Int(GanttEpochMs(FStart))
      .Code(");")
      .Take();
}

void TIWZQJQGanttTask::SetStart(rtl::TDateTime AValue) {
  // An unchanged value stops here, so setting the same start twice sends no second moveTask.
  if (AValue == FStart) return;
  // Stored before the script is built, because jsMoveTask reads FStart and not the argument.
  FStart = AValue;
  TIWZQJQCustomGantt* gantt = GetGantt();
  // A task whose announcement is still queued carries its start in it.
  if (gantt && gantt->GetGenerateAjaxResponse(nullptr) && !gantt->IsTaskPending(this)) gantt->Send(jsMoveTask());
}

void TIWZQJQGanttTask::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQGanttTask*>(Source)) {
    // The fields are written directly, not through SetStart, so copying the start here sends no
    // moveTask to the page.
    FStart = s->FStart;
    FEnd = s->FEnd;
  }
  TIWZQJSon::Assign(Source);
}

ISuperObject TIWZQJQGanttTask::GetJSonEx(bool, bool, TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  // Every member, whatever the caller asks: the editor reads them all.
  ISuperObject result = TIWZQJSon::GetJSonEx(true, true, AMembers, AOnlyCount);
  if (!result) result = ISuperObject(new TSuperObject(stObject));
  WriteEmptyList(result, "assigs");
  // The start and end are server-only properties, so they are added here by hand, as plain numbers
  // in milliseconds.
  result->PutI("start", GanttEpochMs(FStart));
  result->PutI("end", GanttEpochMs(FEnd));
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQGanttTaskList, "IWZQJQGantt") {}
TIWZQJQGanttTaskList::TIWZQJQGanttTaskList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGanttTask::StaticClass()) {}

// The task is queued while it is still blank. That works because the announcement reads its values
// only when the script is asked for, so a name or start set after Add returns is still included.
// Outside an Ajax response nothing is queued and the task waits for the next load of the project.
TIWZQJQGanttTask* TIWZQJQGanttTaskList::Add() {
  auto* task = static_cast<TIWZQJQGanttTask*>(TIWZQJSonList::Add());
  if (TIWZQJQCustomGantt* gantt = GetJQGantt(); gantt && gantt->GetGenerateAjaxResponse(nullptr))
    gantt->AnnounceTask(task);
  return task;
}

// Null when the list's owner is not a project's options; Add then just creates the task.
TIWZQJQCustomGantt* TIWZQJQGanttTaskList::GetJQGantt() const {
  auto* options = dynamic_cast<TIWZQJQGanttOptions*>(GetOwner());
  return options ? options->GetGantt() : nullptr;
}

// ===========================================================================
// Status colours and the project
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGanttStatusColors, "IWZQJQGantt") { ZQ_OPTION_PUBLISH(c, ZQ_GANTT_STATUSCOLORS_OPTIONS); }

void TIWZQJQGanttStatusColors::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GANTT_STATUSCOLORS_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQGanttOptions, "IWZQJQGantt") {
  using T = TIWZQJQGanttOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_GANTT_OPTIONS);
  c.Prop("DateFormat", &T::GetDateFormat, &T::SetDateFormat).Stored(&T::IsDateFormatStored).Attribute(zqpaServerOnly);
}

void TIWZQJQGanttOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GANTT_OPTIONS);
}

// Only the JavaScript form of the format is kept. This property converts it on reading, and
// SetDateFormat converts back on writing.
std::string TIWZQJQGanttOptions::GetDateFormat() { return JSToDelphiDate(GetJSDateFormat()); }

void TIWZQJQGanttOptions::SetDateFormat(const std::string& AValue) {
  std::string sep;
  SetJSDateFormat(DelphiToJSDate(AValue, sep));
  // The separator changes only when the conversion reports one, and just its first character is
  // kept; a format without one leaves the old separator in place.
  if (!sep.empty()) FDateSep = sep[0];
}

// The default goes through the same conversion as the current value, so both sides are compared in
// one notation.
bool TIWZQJQGanttOptions::IsDateFormatStored() { return GetDateFormat() != JSToDelphiDate("dd/mm/yy"); }

// These settings go to the editor's init call and not into the project, so they also apply when
// the project comes from the data URL.
ISuperObject TIWZQJQGanttOptions::GetAdditionalOptions() {
  ISuperObject result(new TSuperObject(stObject));
  result->PutS("dateFormat", GetJSDateFormat());
  return result;
}

TIWZQJQCustomGantt* TIWZQJQGanttOptions::GetGantt() const { return OwnerOf<TIWZQJQCustomGantt>(); }

// The caller's two flags are ignored and the base is asked for everything, since the editor loads
// the project as a whole. Lists without entries are then added as empty arrays.
ISuperObject TIWZQJQGanttOptions::GetJSonEx(bool, bool, TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(true, true, AMembers, AOnlyCount);
  if (!result) result = ISuperObject(new TSuperObject(stObject));
  for (const char* list : {"tasks", "resources", "roles"}) WriteEmptyList(result, list);
  return result;
}

void TIWZQJQGanttOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  // Matches the separator of the "dd/mm/yy" default used in IsDateFormatStored.
  FDateSep = '/';
}

// ===========================================================================
// The editor
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGantt, "IWZQJQGantt") {}

RTL_DEFINE_CLASS(TIWZQJQGantt, "IWZQJQGantt") {
  using T = TIWZQJQGantt;
  c.Prop("JQGanttOptions", &T::GetJQGanttOptions, &T::SetJQGanttOptions);
  // Stored only when it differs from the class names set in the constructor.
  c.Redeclare("Css").Stored(&T::IsCssStored);
}

TIWZQJQCustomGantt::TIWZQJQCustomGantt(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 500, 500);
  // The same text is compared in IsCssStored. If one changes without the other, the untouched
  // default would count as a change and be stored.
  SetCss("gantt ui-widget");
}

TIWZQJQCustomGantt::~TIWZQJQCustomGantt() {
  // The save handler registered in RenderHTML is bound to this object, so it is released before
  // anything else is taken down.
  FSaveCallback.Release(this);
  // The tasks go while the editor is whole: each one leaves the pending list.
  FOptions.Free();
}

bool TIWZQJQCustomGantt::IsCssStored() { return GetCss() != "gantt ui-widget"; }

// The remote flag is worked out from both events each time, so clearing one while the other is
// still assigned keeps the data URL in use. WriteWidgetScript and SyncServerClient decide by this
// flag.
void TIWZQJQCustomGantt::SetOnGetGanttData(const TIWZQJQGanttGetDataEvent& AValue) {
  FOnGetGanttData = AValue;
  FRemoteSource = FOnGetGanttData.Assigned() || FOnGetGanttDataEx.Assigned();
}

void TIWZQJQCustomGantt::SetOnGetGanttDataEx(const TIWZQJQGanttGetDataExEvent& AValue) {
  FOnGetGanttDataEx = AValue;
  FRemoteSource = FOnGetGanttData.Assigned() || FOnGetGanttDataEx.Assigned();
}

void TIWZQJQCustomGantt::Send(const std::string& AScript) { ZQSendStatements(GetJQGanttOptions(), AScript); }

std::string TIWZQJQCustomGantt::jsTrigger(const char* AEvent) {
  return TZQScriptWriter(GetGanttMasterVar()).Code(".element.trigger(").Str(AEvent).Code(");").Take();
}

std::string TIWZQJQCustomGantt::jsMaster(const char* AMethod) {
  return TZQScriptWriter(GetGanttMasterVar()).Code(".").Code(AMethod).Code("();").Take();
}

std::string TIWZQJQCustomGantt::jsAllowEditing(bool ACanWrite) {
  return TZQScriptWriter(GetGanttMasterVar()).Code(".setCanWrite(").Bool(ACanWrite).Code(");").Take();
}

void TIWZQJQCustomGantt::AllowEditing(bool ACanWrite) {
  // The option changes along with the page, so the project held on the server has the same setting
  // as the running editor.
  GetJQGanttOptions()->SetCanWrite(ACanWrite);
  Send(jsAllowEditing(ACanWrite));
}

// --- projects in and out ----------------------------------------------------------------

std::string TIWZQJQCustomGantt::jsLoadProject(const std::string& AJSonStr) {
  // Empty text means nothing to load and gives an empty script. Text that is present but not an
  // object, such as [1,2], raises instead.
  if (AJSonStr.empty()) return {};
  // Written again by the JSON writer: the text never reaches the script as it is.
  ISuperObject project = TSuperObject::ParseString(AJSonStr, true, false);
  if (!project || !project->AsObject()) throw EIWZQJQuery("The Gantt project is not a JSON object");
  return jsLoadProject(project);
}

std::string TIWZQJQCustomGantt::jsLoadProject(const ISuperObject& AJSon) {
  if (!AJSon) return {};
  return TZQScriptWriter(GetGanttMasterVar())
      .Code(".loadProject(")
      .Json(AJSon, TZQJsonDialect::Setter)
      .Code(");")
      .Take();
}

void TIWZQJQCustomGantt::LoadProjectFromFile(const std::string& AFileName) {
  // A missing file raises here, before LoadProject could take it for an empty project.
  if (!rtl::FileExists(AFileName)) throw rtl::Exception("File not exists!");
  LoadProject(rtl::ReadAllText(AFileName));
}

// Two statements: the first takes the project out of the editor, the second posts it.
// encodeURIComponent keeps characters such as & or = in a task name from splitting the parameter,
// which DoSaveProject reads as "projdata". The callback name has to be the one registered in
// RenderHTML.
std::string TIWZQJQCustomGantt::jsSaveProject() {
  return TZQScriptWriter("var ganttdata = ")
      .Code(GetGanttMasterVar())
      .Code(".saveProject();")
      .Break()
      .Code("executeAjaxEvent(\"&projdata=\"+encodeURIComponent(JSON.stringify(ganttdata)),")
      .Code(GetIWCLName())
      .Code(",")
      .Str(GetSaveProjectRegisterCallbackName())
      .Code(",true,null,true);")
      .Take();
}

namespace {
/// The six lines that ask the data URL and load its project.
void SyncLines(TIWZQJScript& ALines, const std::string& AGM, const std::string& AUrl) {
  // The reply arrives later, so loadProject and checkpoint stand inside the callback, in that
  // order. The "project" member has the name UrlHandler passes to ZQWriteDataReply; when "ok" is
  // not set, the editor keeps what it shows.
  ALines.Add(TZQScriptWriter(ZQJQuery).Code(".getJSON(").Str(AUrl).Code(",{CM:\"LOADPROJECT\"},function(response){").Take());
  ALines.Add("  if (response.ok) {");
  ALines.Add(TZQScriptWriter("    ").Code(AGM).Code(".loadProject(response.project);").Take());
  ALines.Add(TZQScriptWriter("    ").Code(AGM).Code(".checkpoint();").Take());
  ALines.Add("  }");
  ALines.Add("});");
}
}  // namespace

std::string TIWZQJQCustomGantt::jsSyncServerClient() {
  TIWZQJScript lines;
  SyncLines(lines, GetGanttMasterVar(), GetUrlController());
  return ZQLinesText(TZQBreaks::Between, lines);
}

void TIWZQJQCustomGantt::SyncServerClient() {
  // Without a data event there is no source to ask, so nothing is sent.
  if (FRemoteSource) Send(jsSyncServerClient());
}

void TIWZQJQCustomGantt::ClearData() {
  TIWZQJQGanttOptions* o = GetJQGanttOptions();
  // Tasks go first, because their assignments hold bare pointers to entries of the other two
  // lists.
  o->GetTasks()->Clear();
  o->GetResources()->Clear();
  o->GetRoles()->Clear();
}

// --- the data URL and the save callback ------------------------------------------------

const std::string& TIWZQJQCustomGantt::GetMapID() {
  // Made on first use and then kept, so the data URL is registered under one ID for the editor's
  // life.
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomGantt::GetUrlController() {
  // A read of the project: bound to the session that made the editor, a
  // plain GET; the service drops it with the editor.
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Registered only when first needed; later calls return the same address. Without a session on
  // this thread the session ID passed is empty.
  if (FUrl.empty())
    FUrl = AddZQJQMapEvent(GetMapID(), "GetGanttData", session ? session->GetAppID() : std::string(),
                           TIWZQJQMapEvent(this, &TIWZQJQCustomGantt::UrlHandler), mrtError, this, maReadOnly);
  return FUrl;
}

// Fills at most one of the two functions. When both events are assigned the JSON one wins and the
// text one is not called.
void TIWZQJQCustomGantt::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AResponse) {
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQGanttGetDataEvent e = FOnGetGanttData)
    json = [this, e](ISuperObject& AValue) { e(this, AValue); };
  else if (TIWZQJQGanttGetDataExEvent ex = FOnGetGanttDataEx)
    lines = [this, ex](rtl::TStrings* AData) { ex(this, AData); };
  ZQWriteDataReply(AResponse, json, lines, "Gantt project", "project");
}

void TIWZQJQCustomGantt::DoSaveProject(rtl::TStringList* AParams) {
  // Without a handler the post is dropped before any parsing.
  if (!FOnSaveProject.Assigned()) return;
  const std::string data = AParams ? AParams->GetValues("projdata") : std::string();
  // Only a project reaches the handler: a forged or broken post is refused
  // before it could replace what the program holds.
  ISuperObject project = TSuperObject::ParseString(data, true, false);
  // The object needs a "tasks" member that is an array: {"tasks":[]} passes as an empty project,
  // while [] and {"tasks":{}} are refused with an exception.
  if (!project || !project->AsObject() || !project->GetO("tasks") || !project->GetO("tasks")->AsArray())
    throw EIWZQJQuery("The Gantt project sent is not valid: a JSON object with a \"tasks\" array is expected");
  // The handler gets the text as posted, not the parsed object, and the option tree is not updated
  // here.
  FOnSaveProject(this, data);
}

// --- announcing new tasks ------------------------------------------------------------------

void TIWZQJQCustomGantt::AnnounceTask(TIWZQJQGanttTask* ATask) {
  if (!ATask) return;
  // Keys run GanttAddTask1, GanttAddTask2 and so on. The serial is not set back when the map is
  // cleared, so a key left over from before a render cannot match a newer task.
  const std::string key = "GanttAddTask" + std::to_string(++FPendingSerial);
  FPending[key] = ATask;
  // Only the key and the method are handed over; TaskAnnouncement is called with that key later
  // and builds the script then.
  AddJavaScriptToAjaxResponse(key, TIWZQAjaxReponseScriptEvent(this, &TIWZQJQCustomGantt::TaskAnnouncement), false,
                              true);
}

// The map is ordered by key, so finding a task means walking its values.
bool TIWZQJQCustomGantt::IsTaskPending(const TIWZQJQGanttTask* ATask) const {
  for (const auto& [key, task] : FPending)
    if (task == ATask) return true;
  return false;
}

// Removes the entries but not the registered script events. When one of those keys is asked for
// later, TaskAnnouncement finds nothing and returns an empty script.
void TIWZQJQCustomGantt::ForgetTask(const TIWZQJQGanttTask* ATask) {
  std::erase_if(FPending, [ATask](const auto& AEntry) { return AEntry.second == ATask; });
}

std::string TIWZQJQCustomGantt::TaskAnnouncement(rtl::TObject*, const std::string& AKey) {
  auto it = FPending.find(AKey);
  if (it == FPending.end()) return {};
  TIWZQJQGanttTask* task = it->second;
  // Taken out before the script is built, so a task is announced at most once, and a later change
  // of its start goes out as a moveTask.
  FPending.erase(it);
  // The task is followed through the list, never through a pointer it may
  // have outlived: one freed in the same callback is not in it.
  TIWZQJQGanttTaskList* list = GetJQGanttOptions()->GetTasks();
  // The position is looked up now, not when the task was added, so it takes in list changes made
  // since: the third task in the list gives 2.
  int index = -1;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItem(i) == task) index = i;
  if (index < 0) return {};
  // Read at this moment, so the values set since Add are the ones sent. The end is not among them;
  // the editor gets the start and the duration.
  ISuperObject values(new TSuperObject(stObject));
  values->PutS("id", task->GetID());
  values->PutS("name", task->GetName());
  values->PutS("code", task->GetCode());
  values->PutI("level", task->GetLevel());
  values->PutI("start", GanttEpochMs(task->GetStart()));
  values->PutI("duration", task->GetDuration());
  return TZQScriptWriter(GetGanttMasterVar())
      .Code(".addTask(")
      .Json(values, TZQJsonDialect::Setter)
      .Code(",")
      .Int(index)
      .Code(");")
      .Take();
}

// --- render ------------------------------------------------------------------------------------

void TIWZQJQCustomGantt::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // Added under its fixed name because it exists here only as a ".min" file; GanttFile would
  // append a second ".min".
  AList->Add("gantt/libs/jquery.livequery.min.js");
  AList->Add(JQStoreJS());
  // The order is kept in the page: libraries first and ganttMaster.js last, which the render
  // script needs for its GanttMaster.
  for (const char* file : {"gantt/libs/jquery.resizableColumns.js", "gantt/libs/jquery.timers.js",
                           "gantt/libs/platform.js", "gantt/libs/date.js", "gantt/libs/i18nJs.js",
                           "gantt/libs/JST/jquery.JST.js", "gantt/ganttUtilities.js", "gantt/ganttTask.js",
                           "gantt/ganttDrawer.js", "gantt/ganttGridEditor.js", "gantt/ganttMaster.js"})
    AList->Add(GanttFile(file));
}

iw::TIWHTMLTagPtr TIWZQJQCustomGantt::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // The page now shows every task as it is: nothing waits for an announcement.
  FPending.clear();
  // The callback belongs to a session, so it is registered only when there is one and not at
  // design time.
  if (iw::TIWApplication* session = AContext.GetWebApplication(); session && !IsDesigning())
    FSaveCallback.Register(session, GetSaveProjectRegisterCallbackName(),
                           TIWZQCallBackHandler(this, &TIWZQJQCustomGantt::DoSaveProject));
  return result;
}

std::string TIWZQJQCustomGantt::TemplateText() {
  TIWZQJQGanttOptions* o = GetJQGanttOptions();
  // The default name is written back to the option, so an empty template file name does not stay
  // empty after the first render.
  if (o->GetTemplateFile().empty()) o->SetTemplateFile(kDefaultTemplate);
  const std::string content = iw::GServerController ? iw::GServerController->GetContentPath() : std::string("./");
  // Below the editor's own folder only: a name that leaves it is a missing template.
  std::string path;
  if (!rtl::TryJoinPathInside(rtl::IncludeTrailingPathDelimiter(content) + ZQJsUrlBase + "gantt", o->GetTemplateFile(),
                              path) ||
      !rtl::FileExists(path))
    return {};
  // Line ends are removed, not replaced by a space: "a", CR LF, "b" becomes "ab". Template markup
  // must not rely on a line end to part two words.
  return rtl::StringReplace(rtl::ReadAllText(path), "\r\n", "", {rtl::rfReplaceAll});
}

iw::TIWHTMLTagPtr TIWZQJQCustomGantt::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr holder = iw::TIWHTMLTag::CreateTag("");
  for (const char* sheet : kStyleSheets) {
    iw::TIWHTMLTag* link = holder->AddTag("link");
    link->AddStringParam("rel", "stylesheet");
    link->AddStringParam("type", "text/css");
    link->AddStringParam("media", "screen");
    // Style sheets follow the same switch as the scripts: outside JavaScript debug
    // "gantt/gantt.css" is linked as "gantt/gantt.min.css".
    link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, GanttFile(sheet), IsDesigning(), true, true, true));
  }
  // The editor's markup templates: the developer's file, put in as it is.
  if (std::string text = TemplateText(); !text.empty()) holder->AddRawText(std::move(text));
  return holder;
}

std::string TIWZQJQCustomGantt::GetRenderScript() {
  TIWZQJScript lines;
  // Null for the changed members asks WriteWidgetScript for the full start-up script instead of
  // the waiting changes.
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQContainer::GetRenderScript() + ZQLinesText(TZQBreaks::AfterEach, lines);
}

void TIWZQJQCustomGantt::BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  TIWZQJQContainer::BeforeSetBounds(ALeft, ATop, AWidth, AHeight);
  // The base runs first and may adjust the values, while GetWidth and GetHeight still give the old
  // size. A pure move marks nothing.
  if (AWidth != GetWidth() || AHeight != GetHeight()) ChangeInBrowser(bcSize);
}

void TIWZQJQCustomGantt::ChangeInBrowser(TBrowserChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

// Turns the waiting marks into script. A layout mark only makes the editor resize itself; any
// other mark writes height and width in pixels, so 500 becomes "500px", and only when the control
// renders its size.
void TIWZQJQCustomGantt::WriteBrowserChanges(TZQWidgetOps& AOps) {
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    if (m.Row == bcLayout) {
      AOps.Splice(jsResize());
    } else if (GetStyleRenderOptions()->GetRenderSize()) {
      // The size the region's own update would have carried.
      AOps.At(TZQPart::Element(this))
          .Css("height", TZQValue::Str(std::to_string(GetHTMLHeight()) + "px"))
          .Css("width", TZQValue::Str(std::to_string(GetHTMLWidth()) + "px"));
    }
  }
}

void TIWZQJQCustomGantt::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) {
    TZQWidgetOps ops(AScript);
    return WriteBrowserChanges(ops);
  }
  // The full script builds the editor from the current state, so changes still waiting would only
  // repeat it.
  FChanges.Clear();
  const std::string gm = GetGanttMasterVar();
  TIWZQJQGanttOptions* o = GetJQGanttOptions();
  TIWZQJScript& lines = *AScript;
  // Declared outside the ready function, so that scripts sent later, such as moveTask or addTask,
  // can reach the variable. It gets its value only once the page is ready.
  lines.Add(TZQScriptWriter("var ").Code(gm).Code(";").Take());
  lines.Add(TZQScriptWriter(ZQJQuery).Code("(function() {").Take());
  // The templates are loaded before the editor is created and set up, and the project follows
  // after init.
  lines.Add(TZQScriptWriter("  ").Code(TZQPart::Select("#ganttemplates").Code()).Code(".loadTemplates();").Take());
  lines.Add(TZQScriptWriter("  ").Code(gm).Code(" = new GanttMaster();").Take());
  lines.Add(TZQScriptWriter("  ")
                .Code(gm)
                .Code(".init(")
                .Code(GetIDJQuery())
                .Code(",")
                .Json(o->GetAdditionalOptions(), TZQJsonDialect::Setter)
                .Code(");")
                .Take());
  // A data event takes precedence: tasks held in the options are then not embedded. With neither
  // an event nor a task the editor starts without loadProject, even if resources or roles are
  // filled.
  if (FRemoteSource) {
    SyncLines(lines, gm, GetUrlController());
  } else if (o->GetTasks()->GetCount() > 0) {
    // The project indented, names quoted, fully escaped (no "</script>" survives).
    lines.Add(TZQScriptWriter("  ").Code(gm).Code(".loadProject(").Code(o->GetJSon()->AsJSon(true, true, true)).Code(");").Take());
    lines.Add(TZQScriptWriter("  ").Code(gm).Code(".checkpoint();").Take());
    lines.Add("  $(window).trigger(\"resize.rc\");");
  }
  lines.Add("});");
}

std::string TIWZQJQCustomGantt::GetAfterResizeScript() {
  return TZQScriptWriter(TIWZQJQContainer::GetAfterResizeScript()).Code(jsResize()).Break().Take();
}

void TIWZQJQCustomGantt::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  FOptions.Free();
  FPending.clear();
  // Cleared through the setters so that the remote flag falls back to false as well.
  SetOnGetGanttData({});
  SetOnGetGanttDataEx({});
}

// ===========================================================================
// Unit registration
// ===========================================================================

namespace {
std::atomic<int> gGanttUnitCount{0};
}  // namespace

void IWZQJQGanttInitialize() {
  // The old count is tested, so only the caller that finds 0 registers the types; a second one
  // finds 1 and returns.
  if (gGanttUnitCount++ != 0) return;
  // The editor's fonts and pictures under the types its style sheets were made for.
  ZQRegisterWebFontTypes();
}

// Lowers the count only; the font types stay registered. Calls have to pair with
// IWZQJQGanttInitialize, or the count no longer tells the first user.
void IWZQJQGanttFinalize() { --gGanttUnitCount; }

namespace {
/// The unit's start-up, run once however many units share it.
struct TGanttUnit {
  // Runs during static start-up. The counter is constant-initialized, so it already holds 0 by
  // then.
  TGanttUnit() { IWZQJQGanttInitialize(); }
  ~TGanttUnit() { IWZQJQGanttFinalize(); }
} gGanttUnit;
}  // namespace

}  // namespace zq
