/*
 * Keeps an event handler's settings, turns them into browser script and routes the event that
 * comes back to the server's handler. GetHandlerParts builds the script in separate parts, so that
 * derived classes can put fixed script around the developer's body before the parts are joined.
 * The script carries the path made by GetEventID, and ZQCallEventByPath walks that path from the
 * component down to the same event object, so property names and item indexes must agree on both
 * sides. Setters such as SetScript end in CheckGenerateAjaxResponse, through which a changed
 * handler reaches the current response.
 */
#include "core/framework/options/IWZQJQFunc.h"

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFixedEnd.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/classes/CachedCast.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"

namespace zq {

using rtl::TPersistent;

RTL_DEFINE_CLASS(TIWZQBrowserParam, "IWZQJQFunc") {
  c.Prop("ServerName", &TIWZQBrowserParam::GetServerName, &TIWZQBrowserParam::SetServerName);
  c.Prop("BrowserScript", &TIWZQBrowserParam::GetBrowserScript, &TIWZQBrowserParam::SetBrowserScript);
  c.Prop("SendJSon", &TIWZQBrowserParam::GetSendJSon, &TIWZQBrowserParam::SetSendJSon).Default(false);
}
RTL_DEFINE_CLASS(TIWZQBrowserParams, "IWZQJQFunc") {}

RTL_DEFINE_CLASS(TIWZQFunc, "IWZQJQFunc") {
  c.Prop("Script", [](TIWZQFunc* f) { return f->GetScript(); }, [](TIWZQFunc* f, std::string v) { f->SetScript(v); });
  c.Prop("Condition", &TIWZQFunc::GetCondition, &TIWZQFunc::SetCondition);
  c.Prop("BrowserParams", &TIWZQFunc::GetBrowserParams, &TIWZQFunc::SetBrowserParams)
      .Stored([](TIWZQFunc* f) { return f->GetBrowserParams()->GetCount() > 0; });
  c.Prop("Ajax", &TIWZQFunc::GetAjax, &TIWZQFunc::SetAjax).Default(false);
  c.Prop("AjaxQueued", &TIWZQFunc::GetAjaxQueued, &TIWZQFunc::SetAjaxQueued).Default(false);
  // The defaults must match what the constructor leaves in the flags. A value equal to its default
  // is not written to a form file, so on loading it is whatever the constructor set.
  c.Prop("AjaxAppend", &TIWZQFunc::GetAjaxAppend, &TIWZQFunc::SetAjaxAppend).Default(true);
  c.Prop("ScriptToExecute", &TIWZQFunc::GetScriptToExecute, &TIWZQFunc::SetScriptToExecute).Stored(false);
  c.Prop("OnEvent", &TIWZQFunc::GetOnEvent, &TIWZQFunc::SetOnEvent);
  // Indicator must stay ahead of IndicatorIndex. Copying follows declaration order, SetIndicator
  // picks an item of the new indicator, and outside loading SetIndicatorIndex does nothing until
  // there is an indicator.
  c.Prop("Indicator", &TIWZQFunc::GetIndicator, &TIWZQFunc::SetIndicator);
  c.Prop("IndicatorIndex", &TIWZQFunc::GetIndicatorIndex, &TIWZQFunc::SetIndicatorIndex).Default(-1);
}

RTL_DEFINE_CLASS(TIWZQJSonFunc, "IWZQJQFunc") {
  // The new default goes with the constructor, which switches Ajax on for this class.
  c.Redeclare("Ajax").Default(true);
  c.Prop("Arguments", [](TIWZQJSonFunc* f) { return f->GetArguments(); }).Stored(false);
  c.Prop("SendAllArguments", &TIWZQFunc::GetSendAllArguments, &TIWZQFunc::SetSendAllArguments).Default(false);
}

namespace {
// The search begins with AStart itself and climbs the owners. It answers null when none of them is
// a container.
IIWZQJSContainer* FindContainer(TPersistent* AStart) {
  for (TPersistent* o = AStart; o; o = o->GetOwner())
    if (auto* c = rtl::CachedCast<IIWZQJSContainer>(o)) return c;
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// Browser parameters
// ---------------------------------------------------------------------------

TIWZQBrowserParam::TIWZQBrowserParam(rtl::TCollection* Collection) : TZQIndexedCollectionItem(Collection) {}

// Gives a new parameter the first free name: with ServerName0 and ServerName2 taken it becomes
// ServerName1. A parameter outside a collection stays unnamed.
void TIWZQBrowserParam::AfterConstruction() {
  TZQIndexedCollectionItem::AfterConstruction();
  if (auto* ps = GetParams()) {
    for (int n = 0;; ++n) {
      std::string name = "ServerName" + std::to_string(n);
      if (!ps->GetItemByName(name)) {
        SetServerName(name);
        break;
      }
    }
  }
}

TIWZQBrowserParams* TIWZQBrowserParam::GetParams() const { return dynamic_cast<TIWZQBrowserParams*>(GetCollection()); }

void TIWZQBrowserParam::SetServerName(const std::string& AValue) {
  if (AValue == FServerName) return;
  std::string trimmed = rtl::Trim(AValue);
  if (trimmed.empty()) throw EIWZQJQuery("ServerName cannot be empty!");
  // Parameters are looked up in lists of name=value lines, where the first "=" ends the name.
  if (trimmed.find('=') != std::string::npos) throw EIWZQJQuery("ServerName cannot have the symbol \"=\"!");
  // The index refuses a name another parameter holds before anything
  // changes, so the name is stored only once the index has taken it. The
  // old name finds the entry only when it is this parameter's: one moved in
  // from elsewhere has none yet and is found by itself.
  if (auto* ps = GetParams(); ps && !FServerName.empty() && ps->GetItemByName(FServerName) == this)
    SetKey(TIWZQBrowserParams::NameIndex, rtl::Variant(AValue), rtl::Variant(FServerName));
  else
    SetKey(TIWZQBrowserParams::NameIndex, rtl::Variant(AValue));
  FServerName = AValue;
}

std::string TIWZQBrowserParam::GetDisplayName() const {
  return FServerName.empty() ? TZQIndexedCollectionItem::GetDisplayName() : FServerName;
}

void TIWZQBrowserParam::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQBrowserParam*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQIndexedCollectionItem::Assign(Source);
}

TIWZQBrowserParams::TIWZQBrowserParams(TIWZQFunc* AFunc)
    : TZQIndexedCollection(TIWZQBrowserParam::StaticClass(), 1), FFunc(AFunc) {}

TIWZQBrowserParams::~TIWZQBrowserParams() {
  // The event object is going away: its notifications must not run.
  FClearing = true;
  Clear();
}

rtl::TPersistent* TIWZQBrowserParams::GetOwner() const { return FFunc; }

// The collection keeps ownership of the item returned. The position is meaningful only when Find
// succeeds.
TIWZQBrowserParam* TIWZQBrowserParams::GetItemByName(std::string_view AName) const {
  rtl::TStringList* index = GetIndexList(NameIndex);
  int at;
  if (!index->Find(std::string(AName), at)) return nullptr;
  return static_cast<TIWZQBrowserParam*>(index->GetObject(at));
}

TIWZQBrowserParam* TIWZQBrowserParams::AddParam(const std::string& AServerName, const std::string& ABrowserScript,
                                                bool ASendJSon) {
  // Add gives the item a provisional ServerName. If the wanted name is then refused as empty,
  // containing "=" or already held, the item is freed, so a failed call leaves no half-made
  // parameter behind, and the caller still gets the exception.
  TIWZQBrowserParam* p = Add();
  try {
    p->SetServerName(AServerName);
  } catch (...) {
    p->Free();
    throw;
  }
  p->SetBrowserScript(ABrowserScript);
  p->SetSendJSon(ASendJSon);
  return p;
}

void TIWZQBrowserParams::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  TZQIndexedCollection::Notify(Item, Action);
  // A parameter that arrives or leaves changes the text of the handler, so the event object is
  // told to bring the browser up to date.
  if (!FClearing && FFunc && (Action == rtl::cnAdded || Action == rtl::cnExtracting)) FFunc->CheckGenerateAjaxResponse();
}

// ---------------------------------------------------------------------------
// TIWZQFunc
// ---------------------------------------------------------------------------

TIWZQFunc::TIWZQFunc(TPersistent* AOwner, const std::string& APropName) : FOwner(AOwner), FPropName(APropName) {
  // The HTML name, the client object and the event path all come from the owner's adapter, so an
  // owner without one is refused at once.
  if (!rtl::CachedCast<IIWZQFuncAdapter>(AOwner))
    throw EIWZQJQuery("TIWZQFunc owner doesn''t interface IIWZQFuncAdapter!");
  FDisabledContainer = GetZQJSContainer();
  // Responses stay disabled until AfterConstruction, so that flags and properties set by derived
  // constructors do not queue an object that is only partly built.
  if (FDisabledContainer) FDisabledContainer->DisableAjaxResponse();
  FFlags = 4;  // AjaxAppend
}

TIWZQFunc::~TIWZQFunc() {
  // If a derived constructor throws, AfterConstruction never runs, and the disable made by the
  // constructor is given back here. In the normal case FConstructed prevents a second enable.
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  // The indicator item holds a pointer to this event and must drop it before the object goes.
  if (IIWZQLockIndicatorItem* item = GetIndicatorItem()) item->RemoveEventFunc(this);
  if (FRare) FRare->IndicatorItem = nullptr;
  FBrowserParams.reset();
  FInternalBrowserParams.reset();
}

void TIWZQFunc::AfterConstruction() {
  rtl::TInterfacedPersistent::AfterConstruction();
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
}

IIWZQJSContainer* TIWZQFunc::GetZQJSContainer() { return FindContainer(FOwner); }

IIWZQFuncAdapter* TIWZQFunc::GetIWFuncAdapter() const { return rtl::CachedCast<IIWZQFuncAdapter>(FOwner); }

rtl::TComponent* TIWZQFunc::OwningComponent() const {
  IIWZQFuncAdapter* a = GetIWFuncAdapter();
  return a ? a->GetImplComponent() : nullptr;
}

bool TIWZQFunc::IsDesigning() const {
  rtl::TComponent* comp = OwningComponent();
  return comp && comp->IsDesigning();
}

void TIWZQFunc::SetFlagBit(int ABit, bool AValue) {
  // Starting from flags 4, setting bit 0 gives 5, and clearing bit 2 then gives 1. A call that
  // changes no bit returns before anything is queued.
  rtl::Byte nf = AValue ? static_cast<rtl::Byte>(FFlags | (1u << ABit)) : static_cast<rtl::Byte>(FFlags & ~(1u << ABit));
  if (nf == FFlags) return;
  FFlags = nf;
  CheckGenerateAjaxResponse();
}

void TIWZQFunc::SetScript(const std::string& AValue) {
  if (AValue == FScript) return;
  FScript = rtl::Trim(AValue);
  CheckGenerateAjaxResponse();
}

// The seldom used settings are allocated on the first write. Readers test FRare and fall back to
// defaults, so reading them costs no memory.
TIWZQFunc::TRareSettings& TIWZQFunc::Rare() {
  if (!FRare) FRare = std::make_unique<TRareSettings>();
  return *FRare;
}

const std::string& TIWZQFunc::GetCondition() const {
  // A shared empty text lets the getter return a reference even when there are no rare settings.
  static const std::string none;
  return FRare ? FRare->Condition : none;
}

void TIWZQFunc::SetCondition(const std::string& AValue) {
  if (AValue == GetCondition()) return;
  Rare().Condition = rtl::Trim(AValue);
  CheckGenerateAjaxResponse();
}

TIWZQBrowserParams* TIWZQFunc::GetBrowserParams() {
  if (!FBrowserParams) FBrowserParams = std::make_unique<TIWZQBrowserParams>(this);
  return FBrowserParams.get();
}

void TIWZQFunc::SetBrowserParams(TIWZQBrowserParams* AValue) {
  // The items are copied and this object keeps its own list, so the caller still owns AValue. Null
  // and the list already held are ignored.
  if (AValue && AValue != FBrowserParams.get()) GetBrowserParams()->Assign(AValue);
}

// A second list, kept apart from the published one. GetHandlerParts writes its parameters first,
// and ResetProps leaves it alone.
TIWZQBrowserParams* TIWZQFunc::GetInternalBrowserParams() {
  if (!FInternalBrowserParams) FInternalBrowserParams = std::make_unique<TIWZQBrowserParams>(this);
  return FInternalBrowserParams.get();
}

void TIWZQFunc::SetOnEvent(const TIWZQEvent& AValue) {
  if (AValue == FOnEvent && AValue.Method() == FOnEvent.Method()) return;
  FOnEvent = AValue;
  CheckGenerateAjaxResponse();
}

bool TIWZQFunc::GetIsLoading() {
  rtl::TComponent* comp = OwningComponent();
  return comp && (comp->IsLoading() || comp->GetComponentState().Contains(rtl::csDesignInstance));
}

bool TIWZQFunc::GetHasScript() {
  return (FRare && FRare->OnSimpleEvent.Assigned()) || FOnEvent.Assigned() || !FScript.empty();
}

std::string TIWZQFunc::GetScript(bool ADecl) { return GetBaseScript(ADecl); }

// The plain form only opens a block. Derived classes answer a function header when a declaration
// is wanted.
std::string TIWZQFunc::GetScriptDeclaration(bool) { return "{"; }

// Builds the path from the inside out. "OnChange" in an item with index 2 becomes
// "Items[2].OnChange", and the owner named "Columns" above it makes that
// "Columns.Items[2].OnChange". The climb stops at the first owner that is not an adapter. A
// negative index marks an owner that is not a collection item.
std::string TIWZQFunc::GetEventID() {
  std::string path = FPropName;
  for (TPersistent* o = FOwner; o; o = o->GetOwner()) {
    auto* a = rtl::CachedCast<IIWZQFuncAdapter>(o);
    if (!a) break;
    int idx = a->GetItemIndex();
    if (idx < 0) {
      std::string pn = a->GetPropName();
      if (!pn.empty()) path = pn + "." + path;
    } else {
      path = "Items[" + std::to_string(idx) + "]." + path;
    }
  }
  return path;
}

std::string TIWZQFunc::GetPropPath() {
  std::string path = GetEventID();
  TPersistent* o = FOwner;
  while (o && dynamic_cast<IIWZQFuncAdapter*>(o)) o = o->GetOwner();
  // Above the adapters, option objects and option lists may stand before the container, and each
  // puts its property name in front. An owner of another class raises, as no path could be formed
  // through it.
  for (; o && !dynamic_cast<IIWZQJSContainer*>(o); o = o->GetOwner()) {
    if (auto* j = dynamic_cast<TIWZQJSon*>(o))
      path = j->GetPropName() + "." + path;
    else if (auto* l = dynamic_cast<TIWZQJSonList*>(o))
      path = l->GetPropName() + "." + path;
    else
      throw EIWZQJQuery(rtl::Format("Class \"%s\" not expected in TIWZQFunc.GetPropPath!", {o->ClassName()}));
  }
  if (!path.empty()) path += ".";
  return path + "OnEvent";
}

namespace {
/// Between the two parts of ZQFixedFirstAndLast: a control character no
/// script text of the system holds.
constexpr char kFixedLast = '\x1F';
}  // namespace

std::string ZQFixedFirstAndLast(const std::string& AFirst, const std::string& ALast) {
  return AFirst + kFixedLast + ALast;
}

void ZQSplitFixedFirstAndLast(const std::string& AFixed, std::string& AFirst, std::string& ALast) {
  const std::size_t at = AFixed.find(kFixedLast);
  // Without the separator the position is npos, so the first part receives the whole text.
  AFirst = AFixed.substr(0, at);
  ALast = at == std::string::npos ? std::string() : AFixed.substr(at + 1);
}

bool TZQHandlerParts::Empty() const {
  return Head.empty() && Before.empty() && Body.empty() && Call.empty() && BodyEnd.empty() && After.empty() &&
         Tail.empty();
}

// The order of the parts is the order in which the browser runs them. With a declaration
// "function(e){", a stored input "save();", the body "alert(1);", then the server call, "return
// true;" and "}", the input is saved before the call posts it and the return still comes last.
std::string TZQHandlerParts::Join() const {
  std::string r;
  r.reserve(Head.size() + Before.size() + Body.size() + Call.size() + BodyEnd.size() + After.size() + Tail.size());
  r += Head;
  r += Before;
  r += Body;
  r += Call;
  r += BodyEnd;
  r += After;
  r += Tail;
  return r;
}

// With no handler yet, the declaration and a closing brace make one around the fixed script. A
// handler whose text has no opening brace is left as it is. A later text for the front goes before
// earlier ones, and one for the end goes after them.
void TZQHandlerParts::AddFixed(const std::string& AFixed, bool ABefore, const std::string& ADecl) {
  if (AFixed.empty()) return;
  if (Empty()) Head = ADecl;
  else if (Head.empty()) return;
  (ABefore ? Before : After) = ABefore ? AFixed + Before : After + AFixed;
  Tail = "}";
}

namespace {

/// Splits the developer's script into declaration, body, line break before
/// the closing brace and the closing brace with what follows; `ACallPoint`
/// keeps a line break before the last "}" out of the body (the server call
/// goes before it).
void SplitUserScript(const std::string& AUser, bool ACallPoint, TZQHandlerParts& AParts) {
  const std::size_t open = AUser.find('{');
  const std::size_t close = AUser.rfind('}');
  std::size_t end = close;
  // For "{a();\r\n}" the last brace is at 7 and the end moves back to 5, so the body is "a();" and
  // the line break becomes BodyEnd. The server call then lands on the line before the brace. The
  // break is taken as two characters.
  if (ACallPoint && close != std::string::npos && close > 0 && AUser[close - 1] == '\n') end = close >= 2 ? close - 2 : 0;
  // The last "}" closes the script only when it follows the first "{", or when there is no "{" at
  // all. Otherwise everything after the head counts as body.
  const bool closed = close != std::string::npos && (open == std::string::npos || close > open);
  const std::size_t bodyFrom = open == std::string::npos ? 0 : open + 1;
  // In "{\n}" stepping back two characters would put the end at 0, before the body's start at 1.
  // The end then returns to the brace, and the lengths below cannot go negative.
  if (!closed || end < bodyFrom) end = closed ? close : AUser.size();
  AParts.Head = AUser.substr(0, bodyFrom);
  AParts.Body = AUser.substr(bodyFrom, end - bodyFrom);
  AParts.BodyEnd = closed ? AUser.substr(end, close - end) : std::string();
  AParts.Tail = closed ? AUser.substr(close) : std::string();
}

}  // namespace

std::string TIWZQFunc::GetBaseScript(bool ADecl) {
  TZQHandlerParts parts;
  GetHandlerParts(ADecl, parts);
  return parts.Join();
}

void TIWZQFunc::GetHandlerParts(bool ADecl, TZQHandlerParts& AParts) {
  AParts = TZQHandlerParts();
  // In the designer the parts stay empty and no script is produced.
  if (IsDesigning()) return;
  rtl::TComponent* comp = OwningComponent();
  rtl::TComponent* form = comp ? comp->GetOwner() : nullptr;
  std::string user = FScript.empty() ? std::string() : optsupport::ParseScript(FScript, form);
  // Without a server handler there is nothing to call, so the developer's script is only split,
  // which still lets fixed script be added to it later.
  if (!(FRare && FRare->OnSimpleEvent.Assigned()) && !FOnEvent.Assigned()) {
    SplitUserScript(user, false, AParts);
    return;
  }

  IIWZQFuncAdapter* adapter = GetIWFuncAdapter();
  IIWZQJSContainer* container = GetZQJSContainer();
  std::string htmlName = adapter ? adapter->GetHTMLName() : std::string();
  std::string iwclName = adapter ? adapter->GetIWCLName() : std::string();

  // The server call. Names and values go in as string literals; the
  // developer's expressions and the argument names are script. Its lines are
  // written into one text, each ended as a script's lines are joined (the
  // debug line break, else a blank).
  const std::string lineEnd = optsupport::JavascriptDebug() ? std::string("\r\n") : std::string(" ");
  std::string call;
  call.reserve(160 + htmlName.size() * 2 + iwclName.size());
  auto endLine = [&] { call += lineEnd; };
  // The condition comes first in the call: when it fails, the handler returns true before the url
  // is built and no request is made.
  if (const std::string& condition = GetCondition(); !condition.empty()) {
    call.append(" if (!(").append(optsupport::ParseScript(condition, form)).append(")) return true;");
    endLine();
  }
  std::string eventID = GetEventID();
  if (!eventID.empty()) {
    if (IIWZQLockIndicatorItem* item = GetIndicatorItem()) {
      // The text tells where the indicator item lives: position 3 gives "sc3" for an item owned by
      // the server controller and "3" for another.
      std::string value = (item->GetOwnedByServerController() ? "sc" : "") + std::to_string(item->GetItemPosition());
      call += "  GEventIndicators[";
      rtl::AppendJSStringLiteral(call, htmlName + "." + eventID, '"');
      call += "] = ";
      rtl::AppendJSStringLiteral(call, value, '"');
      call += ";";
      endLine();
    }
    call += "  var url = ";
    // The key decides which side reads the event: ZQAjaxEventPath looks for "ajaxevent" and
    // ZQSubmitEventPath for "submitevent". An example is "&ajaxevent=JQButtonOptions.OnClick".
    rtl::AppendJSStringLiteral(call, (GetAjax() ? "&ajaxevent=" : "&submitevent=") + eventID, '"');
    call += ";";
  } else {
    call += "  var url = \"\";";
  }
  endLine();
  // Name "row" with expression "sel" gives url = url + "&row="+encodeURIComponent(sel); in the
  // script. The encoding keeps an "&" or "=" inside a value from splitting the query.
  auto addParam = [&](const std::string& AName, const std::string& AExpr, bool AJSon) {
    call += "url = url + ";
    rtl::AppendJSStringLiteral(call, "&" + AName + "=", '"');
    call += "+encodeURIComponent(";
    if (AJSon) call.append("JSON.stringify(").append(AExpr).append(")");
    else call += AExpr;
    call += ");";
    endLine();
  };
  auto addParams = [&](TIWZQBrowserParams* ps) {
    if (!ps) return;
    for (int i = 0; i < ps->GetCount(); ++i) {
      TIWZQBrowserParam* p = ps->GetItem(i);
      // A parameter without a name or an expression is left out, since either would make the url
      // statement incomplete.
      if (p->GetServerName().empty()) continue;
      std::string expr = optsupport::ParseScript(p->GetBrowserScript(), form);
      if (expr.empty()) continue;
      expr = optsupport::JsNoLineBreaks(expr);
      // The expression will be wrapped in JSON.stringify, so the container is told that the page
      // needs the JSON script.
      if (p->GetSendJSon() && container) container->SetNeedsJSONJs(true);
      addParam(p->GetServerName(), expr, p->GetSendJSon());
    }
  };
  addParams(FInternalBrowserParams.get());
  if (GetSendAllArguments()) {
    std::string args = GetArguments();
    std::size_t start = 0;
    // The test with "<=" lets the loop take the empty part after a trailing comma, or of an empty
    // list, which is then skipped. "event, ui" gives the two parts "event" and "ui".
    while (start <= args.size()) {
      std::size_t comma = args.find(',', start);
      std::string part = rtl::Trim(std::string_view(args).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      // An argument whose name a parameter already holds is not sent again, so the expression
      // given for that parameter wins.
      bool named = (FBrowserParams && FBrowserParams->GetItemByName(part)) ||
                   (FInternalBrowserParams && FInternalBrowserParams->GetItemByName(part));
      if (!part.empty() && !named) addParam(part, part, false);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  addParams(FBrowserParams.get());
  if (GetAjax()) {
    call.append("  executeAjaxEvent(url,").append(iwclName).append(",");
    rtl::AppendJSStringLiteral(call, htmlName + "." + IWEventName(), '"');
    // With AjaxQueued off and AjaxAppend on the call ends in ",true,null,true);", the same ending
    // that ZQAjaxEventCall writes. AjaxQueued turns the first of these to false, and AjaxAppend
    // controls the last.
    call.append(GetAjaxQueued() ? ",false,null," : ",true,null,").append(GetAjaxAppend() ? "true" : "false").append(");");
  } else {
    call += "  SubmitClickConfirm(";
    rtl::AppendJSStringLiteral(call, htmlName, '"');
    call += ",url,true,\"\");";
  }
  endLine();

  std::size_t close = user.rfind('}');
  if (!user.empty() && close != std::string::npos) {
    // The script brings its own block, so the call is placed before its last brace and the
    // developer's statements run first.
    SplitUserScript(user, true, AParts);
    AParts.Call = std::move(call);
    return;
  }
  // No body of its own (or no script at all): the handler becomes the body,
  // so that a script such as "alert(1)" still reaches the server.
  const std::string sep = optsupport::JavascriptDebug() ? std::string("\r\n") : std::string(" ");
  const bool debugCatch = optsupport::JavascriptDebug() && optsupport::ScriptDebugCatch();
  AParts.Head = GetScriptDeclaration(ADecl);
  // The semicolon keeps the developer's last statement apart from the call that follows it.
  if (!user.empty()) AParts.Body = sep + optsupport::InsertSemiColon(user);
  AParts.Call = sep;
  // Only the server call is inside the try, so the message about BrowserParams does not appear for
  // errors in the developer's own statements.
  if (debugCatch) AParts.Call += "try {" + sep;
  AParts.Call += call;
  if (debugCatch) {
    AParts.Call += TZQScriptWriter("} catch(err) { alert(")
                       .Str("Script Error ")
                       .Code(" + err.message + ")
                       .Str(" in Event Handler Function " + htmlName + "." + eventID + ". Check BrowserParams")
                       .Code(") }")
                       .Take();
    AParts.Call += sep;
  }
  AParts.Tail = "}" + sep;
}

void TIWZQFunc::SetScriptToExecute(const std::string&) { throw EIWZQJQuery("Cannot change ScriptToExecute!"); }

std::string TIWZQFunc::EmptyScript() { return GetScriptDeclaration(true) + "\r\n\r\n}"; }

std::string TIWZQFunc::ScriptToHTML() {
  // Asks for the block form without a function header. Line breaks become blanks and double quotes
  // become single ones, so that the text fits on one line inside a double-quoted attribute.
  std::string s = rtl::Trim(GetScript(false));
  s = rtl::StringReplace(s, "\r\n", " ", rtl::rfReplaceAll);
  return rtl::StringReplace(s, "\"", "'", rtl::rfReplaceAll);
}

// Takes the braces off: "{ a(); }" becomes " a(); ". ScriptToHTML has already trimmed the text, so
// the closing brace is the last character even if the handler ended with a separator.
std::string TIWZQFunc::RequestScript() {
  std::string s = ScriptToHTML();
  std::size_t open = s.find('{');
  if (open != std::string::npos) s.erase(open, 1);
  if (!s.empty() && s.back() == '}') s.pop_back();
  return s;
}

void TIWZQFunc::CallEventOnServer(rtl::TObject* Sender, rtl::TStrings* AParams) {
  if (FOnEvent.Assigned()) FOnEvent(Sender, AParams);
}

void TIWZQFunc::FullSubmit(rtl::TStrings* AParams) {
  ZQCheckIsCallBack("FullSubmit");
  // Null parameters give an empty event and raise just below, so the rest of the method can use
  // AParams without testing it again.
  std::string event = AParams ? AParams->GetValues("ajaxevent") : std::string();
  if (event.empty()) throw EIWZQJQuery(rtl::Format("\"%s\" param does not exist for FullSubmit!", {"ajaxevent"}));
  TZQParamList params;
  // The event that arrived by callback is sent again as a submit event under the same path,
  // together with the values just received for the developer's parameters.
  params.SetValues("submitevent", event);
  if (FBrowserParams)
    for (int i = 0; i < FBrowserParams->GetCount(); ++i) {
      const std::string& name = FBrowserParams->GetItem(i)->GetServerName();
      params.SetValues(name, AParams->GetValues(name));
    }
  IIWZQFuncAdapter* adapter = GetIWFuncAdapter();
  // Both values go in as string literals: the event path and the parameter
  // values came from the browser.
  ZQAddJavaScriptToAjaxResponse(rtl::Format("SubmitClickConfirm(%s,%s,true,\"\");",
                                            {ZQJsEscape(adapter ? adapter->GetHTMLName() : std::string()),
                                             ZQJsEscape("&" + params.GetParamStr())}),
                                false);
}

void TIWZQFunc::DefineProperties(rtl::TFiler* Filer) {
  rtl::TInterfacedPersistent::DefineProperties(Filer);
  // Older files only: nothing of this is ever written back.
  auto* reader = dynamic_cast<rtl::TReader*>(Filer);
  if (!reader) return;
  std::string name = reader->GetPropName();
  // Published names are left to the normal reading, so only names this class no longer publishes
  // go on.
  if (name.empty() || rtl::GetPropInfo(ClassType(), name)) return;
  if (rtl::SameText(name, "AjaxAsync")) {
    // The value of AjaxAsync is taken over as AjaxQueued.
    Filer->DefineProperty(name, [this](rtl::TReader* r) { SetAjaxQueued(r->ReadBoolean()); }, nullptr, false);
    return;
  }
  Filer->DefineProperty(
      name,
      [this](rtl::TReader* r) {
        r->ReadListBegin();
        while (!r->EndOfList()) {
          std::string line = r->ReadString();
          std::size_t eq = line.find('=');
          // A line such as "row=sel.id" becomes the parameter "row" with the expression "sel.id",
          // sent as JSON. Only the first "=" splits, so the expression may contain more of them.
          // Lines without one are passed over.
          if (eq != std::string::npos) GetBrowserParams()->AddParam(line.substr(0, eq), line.substr(eq + 1), true);
        }
        r->ReadListEnd();
      },
      nullptr, false);
}

void TIWZQFunc::ResetProps() {
  SetScript("");
  SetCondition("");
  // The list is cleared only if it exists, so a reset does not create one.
  if (FBrowserParams) FBrowserParams->Clear();
  SetAjax(false);
  SetAjaxQueued(false);
  SetAjaxAppend(true);
  SetOnEvent(TIWZQEvent());
  SetOnSimpleEvent(rtl::TNotifyEvent());
}

void TIWZQFunc::Assign(TPersistent* Source) {
  if (!Source) return;
  if (auto* src = dynamic_cast<TIWZQFunc*>(Source)) {
    // ScriptToExecute is excluded because its setter raises on every call, which would break off
    // the copy. Assigning an event to itself changes nothing.
    if (src != this) ZQCopyPublishedProps(src, this, {"ScriptToExecute"}, true);
    return;
  }
  rtl::TInterfacedPersistent::Assign(Source);
}

rtl::TComponent* TIWZQFunc::GetIndicator() const {
  IIWZQLockIndicatorItem* item = GetIndicatorItem();
  return item ? item->GetLockIndicator() : nullptr;
}

int TIWZQFunc::GetIndicatorIndex() const {
  IIWZQLockIndicatorItem* item = GetIndicatorItem();
  return item ? item->GetItemPosition() : -1;
}

void TIWZQFunc::SetIndicatorIndex(int AValue) {
  if (GetIsLoading()) {
    // During loading the indicator may not be set yet, so the index waits here until SetIndicator
    // uses it.
    Rare().PendingIndicatorIndex = AValue;
    return;
  }
  auto* ind = dynamic_cast<IIWZQLockIndicator*>(GetIndicator());
  if (!ind) return;
  // A negative index detaches the item, while an index past the last item is ignored and the
  // current one stays.
  if (AValue < 0)
    SetIndicatorItem(nullptr);
  else if (AValue < ind->GetIndicatorItemCount())
    SetIndicatorItem(ind->GetIndicatorItem(AValue));
}

void TIWZQFunc::SetIndicator(rtl::TComponent* AValue) {
  bool loading = GetIsLoading();
  if (!loading && AValue == GetIndicator()) return;
  int index = 0;
  if (loading) {
    const int pending = FRare ? FRare->PendingIndicatorIndex : -1;
    // With no index waiting, the first item is taken. A waiting index of 2 picks the third of
    // three items, but gives no item when the indicator has only two.
    index = pending < 0 ? 0 : pending;
    // The waiting index serves once, so that a later assignment does not reuse it.
    if (FRare) FRare->PendingIndicatorIndex = -1;
  }
  auto* ind = dynamic_cast<IIWZQLockIndicator*>(AValue);
  if (ind && ind->GetIndicatorItemCount() > 0 && index < ind->GetIndicatorItemCount())
    SetIndicatorItem(ind->GetIndicatorItem(index));
  else
    SetIndicatorItem(nullptr);
}

void TIWZQFunc::SetIndicatorItem(IIWZQLockIndicatorItem* AValue) {
  // Returning here for the same item prevents a second registration, and setting null when there
  // is no item does not allocate the rare settings.
  if (AValue == GetIndicatorItem()) return;
  if (IIWZQLockIndicatorItem* old = GetIndicatorItem()) old->RemoveEventFunc(this);
  Rare().IndicatorItem = AValue;
  if (AValue) AValue->AddEventFunc(this);
}

// ---------------------------------------------------------------------------
// TIWZQClickFunc
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQClickFunc, "IWZQJQFunc") { c.Redeclare("Ajax").Default(true); }

TIWZQClickFunc::TIWZQClickFunc(rtl::TPersistent* AOwner, const std::string& APropName, const std::string& AArgs)
    : TIWZQFunc(AOwner, APropName), FArgs(AArgs) {
  SetAjax(true);
}

std::string TIWZQClickFunc::GetScriptDeclaration(bool ADecl) {
  // The declared form is a function with the given arguments, for use as a value in script. The
  // other form is the bare block.
  return ADecl ? "function(" + FArgs + "){" : TIWZQFunc::GetScriptDeclaration(ADecl);
}

std::string TIWZQClickFunc::GetClickFixedScript(bool& ABefore) {
  // The fixed script goes in front unless the adapter changes the flag.
  ABefore = true;
  IIWZQFuncAdapter* adapter = GetIWFuncAdapter();
  return adapter ? adapter->GetFixedScript(this, ABefore) : std::string();
}

void TIWZQClickFunc::GetHandlerParts(bool ADecl, TZQHandlerParts& AParts) {
  TIWZQFunc::GetHandlerParts(ADecl, AParts);
  bool before = true;
  const std::string fixed = GetClickFixedScript(before);
  // The declaration is used only when the base class produced no parts, so a click with nothing
  // but fixed script still becomes a complete handler.
  AParts.AddFixed(fixed, before, GetScriptDeclaration(ADecl));
}

// ---------------------------------------------------------------------------
// TIWZQJSonFunc
// ---------------------------------------------------------------------------

TIWZQJSonFunc::TIWZQJSonFunc(TIWZQJSon* AJSonObj, const std::string& APropName, TZQJSonFuncMember* AMember)
    : TIWZQFunc(AJSonObj, APropName), FMember(AMember) {
  // Turns the flags from 4 into 5, which is Ajax on beside AjaxAppend. The flag change can reach
  // CheckGenerateAjaxResponse, so FMember has to be set before it, as the initializer list does.
  SetFlagBit(0, true);
}

TIWZQJSon* TIWZQJSonFunc::GetJSonObj() const { return rtl::CachedCast<TIWZQJSon>(GetOwnerObj()); }
std::string TIWZQJSonFunc::GetMemberName() const { return FMember ? FMember->GetName() : std::string(); }
std::string TIWZQJSonFunc::GetFuncName() const { return FMember ? FMember->FuncName : std::string(); }
bool TIWZQJSonFunc::GetHasFixedScript() const { return FMember && FMember->GetHasFixedScript(); }
bool TIWZQJSonFunc::GetHasUserScript() { return TIWZQFunc::GetHasScript(); }
bool TIWZQJSonFunc::JSonIdent() const { return optsupport::JavascriptDebug(); }
std::string TIWZQJSonFunc::GetArguments() { return FMember ? FMember->Args : std::string(); }
// Fixed script alone is enough for the event to count as having a script. GetHasUserScript leaves
// it out.
bool TIWZQJSonFunc::GetHasScript() { return TIWZQFunc::GetHasScript() || GetHasFixedScript(); }

std::string TIWZQJSonFunc::GetScriptDeclaration(bool ADecl) {
  if (!ADecl) return "{";
  const std::string args = GetArguments();
  // With no function name and the arguments "event, ui" the text is "function (event, ui){". The
  // fixed pieces take 12 characters, so the reserved 13 cover them.
  std::string decl;
  decl.reserve(13 + (FMember ? FMember->FuncName.size() : 0) + args.size());
  decl.append("function ");
  if (FMember) decl.append(FMember->FuncName);
  return decl.append("(").append(args).append("){");
}

std::string TIWZQJSonFunc::GetScript(bool ADecl) {
  TZQHandlerParts parts;
  GetHandlerParts(ADecl, parts);
  TIWZQJSon* owner = GetJSonObj();
  // The owner is asked for fixed script only when the member declares that it has some.
  if (GetHasFixedScript() && owner) {
    bool before = false;
    std::string fixed = owner->GetFixedScript(this, before);
    std::string first, last;
    ZQSplitFixedFirstAndLast(fixed, first, last);
    if (!first.empty() || !last.empty()) {
      const std::string decl = GetScriptDeclaration(ADecl);
      // The first part goes where the owner asked and the last part always at the end. On an empty
      // handler the first call creates the block and the second fills in its end, as in "function
      // (e){save();return true;}".
      parts.AddFixed(first, before, decl);
      parts.AddFixed(last, false, decl);
    }
  }
  return parts.Join();
}

void TIWZQJSonFunc::CheckGenerateAjaxResponse() {
  TIWZQJSon* owner = GetJSonObj();
  // An event without an owner or a member has no option to send again, so its changes stay on the
  // server.
  if (!owner || !FMember) return;
  IIWZQJSContainer* c = owner->GetZQJSContainer();
  if (c && c->GetGenerateAjaxResponse(FMember)) owner->AddMemberToAjaxResponse(FMember);
}

void TIWZQJSonFunc::ResetProps() {
  TIWZQFunc::ResetProps();
  // The base class has just switched Ajax off, and the default of this class is on.
  SetAjax(true);
}

bool TIWZQJSonFunc::GetIsStored() {
  return !TIWZQFunc::GetScript().empty() || GetOnEvent().Assigned() || GetOnSimpleEvent().Assigned() ||
         GetHasFixedScript() || GetBrowserParams()->GetCount() > 0 || GetInternalBrowserParams()->GetCount() > 0 ||
         GetIndicatorItem() != nullptr;
}

ISuperObject TIWZQJSonFunc::GetJSon() {
  std::string s = GetScript(true);
  // An empty script answers an empty reference, not an object holding empty text.
  if (s.empty()) return {};
  return ISuperObject(new TSuperObject(s, true));
}

ISuperObject TIWZQJSonFunc::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) { return GetJSon(); }

TIWZQFunc* ZQGetFuncByPath(rtl::TObject* ARoot, std::string_view APath) {
  rtl::Variant v = ZQGetObjPropsValue(ARoot, APath, false);
  rtl::TObject* obj = v.RawObject();
  auto* f = dynamic_cast<TIWZQFunc*>(obj);
  // A null object fails the cast too, so callers never receive null from here.
  if (!f) throw rtl::EInvalidCast("Invalid class typecast");
  return f;
}

std::string ZQAjaxEventPath(rtl::TStringList* AParams) {
  // A callback must name its event, so a missing entry and a blank one each raise an error of
  // their own. ZQSubmitEventPath answers an empty text in both cases, because a submit may carry
  // no event.
  int i = AParams->IndexOfName("ajaxevent");
  if (i < 0) throw EIWZQJQuery("Ajax event not present in URL!");
  std::string event = AParams->GetValueFromIndex(i);
  if (rtl::Trim(event).empty()) throw EIWZQJQuery("Ajax event not specified in URL!");
  return event;
}

std::string ZQSubmitEventPath(rtl::TStringList* AParams) {
  int i = AParams->IndexOfName("submitevent");
  if (i < 0) return {};
  std::string event = AParams->GetValueFromIndex(i);
  return rtl::Trim(event).empty() ? std::string() : event;
}

void ZQCallEventByPath(rtl::TObject* ARoot, const std::string& AEventPath, rtl::TStringList* AParams,
                       const char* AKind) {
  rtl::TTypeKind propKind = rtl::tkUnknown;
  rtl::Variant found = ZQGetObjPropsValue(ARoot, AEventPath, propKind, false);
  // Only a path that ends on an object can name an event.
  if (found.IsNull() || propKind != rtl::tkClass)
    throw EIWZQJQuery(rtl::Format("%s event \"%s\" not found!", {AKind, AEventPath}));
  rtl::TObject* obj = found.RawObject();
  // The property exists but its event object was never made, so there is no handler to run.
  if (!obj) return;
  auto* func = dynamic_cast<TIWZQFunc*>(obj);
  // The path comes from the browser and may end on another kind of object. Only event objects are
  // accepted.
  if (!func) throw rtl::EInvalidCast("Invalid class typecast");
  // OnEvent takes precedence, and the simple event runs only without it. The local copy stays
  // valid even if the handler changes OnEvent while it runs.
  if (TIWZQEvent onEvent = func->GetOnEvent(); onEvent.Assigned()) {
    onEvent(func->GetOwner(), AParams);
    return;
  }
  rtl::TNotifyEvent simple = func->GetOnSimpleEvent();
  if (!simple.Assigned()) return;
  // A simple handler receives only a sender, so the parameters are lent to the event object for
  // the length of the call. They are taken back on both ways out, because the list belongs to the
  // caller and may be gone afterwards.
  func->SetParams(AParams);
  try {
    rtl::TObject* sender = func->GetSimpleEventSender();
    if (!sender) sender = func->GetOwner();
    if (auto* action = dynamic_cast<vcl::TBasicAction*>(sender)) {
      // The action learns which component set it off before its handler runs.
      if (IIWZQJSContainer* container = func->GetZQJSContainer())
        action->SetActionComponent(container->GetImplComponent());
    }
    simple(sender);
  } catch (...) {
    func->SetParams(nullptr);
    throw;
  }
  func->SetParams(nullptr);
}

void ZQCallComponentEvent(rtl::TComponent* AComp, bool AReachable, const std::string& AEventPath,
                          rtl::TStringList* AParams, bool AIsAjax) {
  const char* kind = AIsAjax ? "Ajax" : "Submit";
  // Added before the monitor and the handler run, so both find the component in the list. The
  // monitor comes ahead of the visibility test and therefore also sees events that are refused.
  AParams->AddObject("ComponentName=" + AComp->GetName(), AComp);
  if (TIWZQEventMonitorEvent monitor = GetZQEventMonitor(); monitor.Assigned())
    monitor(AComp, AEventPath, AParams, AIsAjax);
  // A component the user cannot reach runs no handler, whatever the browser sends.
  if (!AReachable)
    throw EIWZQJQuery(rtl::Format("%s event \"%s\" refused: \"%s\" is not visible or not enabled!",
                                  {kind, AEventPath, AComp->GetName()}));
  ZQCallEventByPath(AComp, AEventPath, AParams, kind);
}

void ZQRunSubmitEvent(const std::string& AParam,
                      const std::function<void(const std::string&, rtl::TStringList*)>& ACallEvent) {
  if (AParam.empty()) return;
  // The list lives only until this function returns, so ACallEvent must not keep the pointer.
  // Without a submit event the callback is not made.
  TZQParamList params;
  params.SetParamStr(AParam);
  std::string event = ZQSubmitEventPath(&params);
  if (!event.empty()) ACallEvent(event, &params);
}

}  // namespace zq
