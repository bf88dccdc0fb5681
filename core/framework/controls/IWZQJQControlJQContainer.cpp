/*
 * Adds jQuery UI behaviour (drag, drop, resize, effects, position) and DOM events to a control
 * through option objects that are made on first access and kept in one lazily allocated block.
 * Rendering looks only at the objects that exist and are switched on, and turns each into a script
 * that runs when the page is ready. Sizes and positions changed in the browser come back as posted
 * pairs: GetInputControlNames announces the field names and SetValueByName applies the values
 * under the same conditions. ResetJSonProps and the destructor both release the option objects
 * through FreeOptionObjects.
 */
#include "core/framework/controls/IWZQJQControlJQContainer.h"

#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQContainer, "IWZQJQControl") {}

// The destroy script, which unbinds the DOM events, went out before
// destruction (BeforeDestruction); the events object still goes last.
TIWZQJQContainer::~TIWZQJQContainer() { FreeOptionObjects(); }

// Frees the objects but keeps the block that holds them, so it can run more than once, as it does
// when ResetJSonProps is followed by the destructor. A control whose options were never touched
// has no block and returns at once.
void TIWZQJQContainer::FreeOptionObjects() {
  if (!FSlots) return;
  FSlots->JQDragOptions.Free();
  FSlots->JQDropOptions.Free();
  FSlots->JQResizeOptions.Free();
  FSlots->JQEffects.Free();
  FSlots->JQPositionOptions.Free();
  FSlots->JQEvents.Free();
}

// Allocates the block on first use, so a control without options costs one null pointer. Only code
// that needs an object should come through here; the render and posting code uses Peek and has to
// handle null.
TIWZQJQContainer::TOptionSlots& TIWZQJQContainer::Slots() {
  if (!FSlots) FSlots = std::make_unique<TOptionSlots>();
  return *FSlots;
}

// These four class getters decide which class the matching slot is asked for. Effects and position
// options are requested without a class.
const rtl::TClassInfo* TIWZQJQContainer::GetJQDragOptionsClass() { return TIWZQJQDragOptions::StaticClass(); }
const rtl::TClassInfo* TIWZQJQContainer::GetJQDropOptionsClass() { return TIWZQJQDropOptions::StaticClass(); }
const rtl::TClassInfo* TIWZQJQContainer::GetJQEventsClass() { return TIWZQJQEvents::StaticClass(); }
const rtl::TClassInfo* TIWZQJQContainer::GetJQResizeOptionsClass() { return TIWZQJQResizeOptions::StaticClass(); }

TIWZQJQDragOptions* TIWZQJQContainer::GetJQDragOptions() {
  return Slots().JQDragOptions.Get(this, "JQDragOptions", GetJQDragOptionsClass());
}
// Like the other option setters, this assigns into the control's own object, making it first if
// needed; the pointer passed in is not kept in the slot.
void TIWZQJQContainer::SetJQDragOptions(TIWZQJQDragOptions* AValue) { GetJQDragOptions()->Assign(AValue); }
TIWZQJQDropOptions* TIWZQJQContainer::GetJQDropOptions() {
  return Slots().JQDropOptions.Get(this, "JQDropOptions", GetJQDropOptionsClass());
}
void TIWZQJQContainer::SetJQDropOptions(TIWZQJQDropOptions* AValue) { GetJQDropOptions()->Assign(AValue); }
TIWZQJQResizeOptions* TIWZQJQContainer::GetJQResizeOptions() {
  return Slots().JQResizeOptions.Get(this, "JQResizeOptions", GetJQResizeOptionsClass());
}
void TIWZQJQContainer::SetJQResizeOptions(TIWZQJQResizeOptions* AValue) { GetJQResizeOptions()->Assign(AValue); }
TIWZQJQEffects* TIWZQJQContainer::GetJQEffects() {
  return Slots().JQEffects.Get(this, "JQEffects");
}
void TIWZQJQContainer::SetJQEffects(TIWZQJQEffects* AValue) { GetJQEffects()->Assign(AValue); }
TIWZQJQPositionOptions* TIWZQJQContainer::GetJQPositionOptions() {
  return Slots().JQPositionOptions.Get(this, "JQPositionOptions");
}
void TIWZQJQContainer::SetJQPositionOptions(TIWZQJQPositionOptions* AValue) {
  GetJQPositionOptions()->Assign(AValue);
}
TIWZQJQEvents* TIWZQJQContainer::GetJQEvents() {
  return Slots().JQEvents.Get(this, "JQEvents", GetJQEventsClass());
}
void TIWZQJQContainer::SetJQEvents(TIWZQJQEvents* AValue) { GetJQEvents()->Assign(AValue); }

// An object that does not exist counts as inactive, and asking does not go through the creating
// getter. Drag, drop and resize are on unless disabled, while effects and position need their
// enable flag, and an effect also needs a value other than jqeNone.
bool TIWZQJQContainer::DragActive() {
  auto* o = Peek(&TOptionSlots::JQDragOptions);
  return o && !o->GetDisabled();
}
bool TIWZQJQContainer::DropActive() {
  auto* o = Peek(&TOptionSlots::JQDropOptions);
  return o && !o->GetDisabled();
}
bool TIWZQJQContainer::ResizeActive() {
  auto* o = Peek(&TOptionSlots::JQResizeOptions);
  return o && !o->GetDisabled();
}
bool TIWZQJQContainer::EffectActive() {
  auto* e = Peek(&TOptionSlots::JQEffects);
  return e && e->GetEnable() && e->GetEffect() != jqeNone;
}
bool TIWZQJQContainer::PositionActive() {
  auto* o = Peek(&TOptionSlots::JQPositionOptions);
  return o && o->GetEnable();
}

// ---------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------

void TIWZQJQContainer::GetScriptLinks(rtl::TStrings* AList) {
  inherited::GetScriptLinks(AList);
  // Mobile pages get their own short list and leave here, so none of the desktop files below are
  // added for them.
  if (GetMobile()) {
    AList->Add(IWZQJQMobileHelperJS());
    AList->Add(IWZQJQMobileFastClickJS());
    AList->Add(JQAjaxFormJS());
    return;
  }
  AList->Add(JqUIFileName());
  if (ZQJSErrorHandler) AList->Add(IWZQJQDebugConsoleJS());
  AList->Add(IWZQJQTouchSupport());
  if (!IsDesigning()) {
    // The browser is known only through the thread's session. Without one the canvas file is left
    // out rather than raising.
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    if (session && BrowserIsLTEIE8(&session->GetBrowser())) AList->Add(IE8CanvasJS());
  }
  AList->Add(IWZQJQLazyLoaderHelper());
  AList->Add(IWZQJQLazyLoader());
  AList->Add(JQAjaxFormJS());
  AList->Add(IWZQJQHelper());
  AList->Add(JQTabbableJS());
  AList->Add(IWZQJQDesktopFastClickJS());
}

std::string TIWZQJQContainer::GetRenderExtraScript() {
  std::string result = inherited::GetRenderExtraScript();
  const std::string n = TIWZQJScript::LineBreak();
  // Each block has the form open, call, close. The call is left without its last parenthesis:
  // close first supplies ");" to end the plugin call, then "});" to end the function and the ready
  // call. A new block must follow the same pattern or the page gets unbalanced script.
  const std::string open = JQueryReady(false) + "function(){" + n;
  const std::string close = ");" + ZQIfDebug("\r\n" + JQIdent(1)) + "});" + n;
  auto literal = [this](TIWZQJSon* AObj) { return JSonLiteral(AObj->GetJSon()); };
  if (DragActive()) {
    auto* o = Peek(&TOptionSlots::JQDragOptions);
    result += open + ZQGetJQuery(o->GetJQHTMLName()) + ".draggable(" + literal(o) + close;
  }
  if (DropActive()) {
    auto* o = Peek(&TOptionSlots::JQDropOptions);
    result += open + ZQGetJQuery(o->GetJQHTMLName()) + ".droppable(" + literal(o) + close;
  }
  if (ResizeActive()) {
    auto* o = Peek(&TOptionSlots::JQResizeOptions);
    result += open + ZQGetJQuery(o->GetJQHTMLName()) + ".resizable(" + literal(o) + close;
  }
  if (EffectActive()) {
    auto* e = Peek(&TOptionSlots::JQEffects);
    ISuperObject json = e->GetJSon();
    ISuperObject options = json ? json->GetO("options") : ISuperObject();
    std::string optionsText = options ? options->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : "{}";
    // With no options and a speed of 400 the call ends in ",{},400" and stays open, so that a
    // callback script can follow as one more argument before close ends it.
    std::string call = GetIDJQuery() + ".effect('" + IWZQJQEffects()[e->GetEffect()] + "'," + optionsText + "," +
                       std::to_string(e->GetSpeed());
    if (TIWZQJSonFunc* cb = e->GetOnCallback(); cb && !cb->GetScript().empty()) call += "," + cb->GetScript();
    result += open + call + close;
  }
  if (PositionActive()) result += open + GetIDJQuery() + ".position(" + literal(Peek(&TOptionSlots::JQPositionOptions)) + close;
  if (TIWZQJQEvents* events = Peek(&TOptionSlots::JQEvents)) {
    // The bind text is made of whole statements, not an open call, so only the function and the
    // ready call are closed after it.
    std::string bind = events->GetRenderJavascript(true);
    if (!bind.empty()) result += open + bind + "});" + n;
  }
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQContainer::RenderAsync(iw::TIWCompContext& AContext) {
  return RenderAsyncWhenChanged(AContext, RenderAsyncSize());
}

void TIWZQJQContainer::RenderScripts(iw::TIWCompContext& AContext) {
  inherited::RenderScripts(AContext);
  iw::TIWPageContext40* page = AContext.GetPageContext();
  if (!page) return;
  // The variable is declared as null so that the hook code below can test it before the client
  // object exists. For a client name of EDIT1IWCL a resize hook becomes "if (EDIT1IWCL)
  // {EDIT1IWCL.OnZQResize = function(ARect) {...}}".
  page->AddVarDeclaration("var " + GetHTMLName() + "IWCL = null;");
  const std::string n = TIWZQJScript::LineBreak();
  struct THook {
    std::string Script;
    const char* Args;
    const char* Name;
  };
  const THook hooks[] = {{GetBeforeResizeScript(), "function() {", ".OnZQBeforeResize = "},
                         {GetResizeScript(), "function(ARect) {", ".OnZQResize = "},
                         {GetAfterResizeScript(), "function() {", ".OnZQAfterResize = "}};
  const std::string iwcl = GetIWCLName();
  for (const THook& h : hooks) {
    if (h.Script.empty()) continue;
    std::string f = h.Args + n + h.Script + n + "}" + n;
    page->AddToIWCLInitProc("if (" + iwcl + ") {" + iwcl + h.Name + f + "}" + n);
  }
}

// ---------------------------------------------------------------------------
// Posted position and size
// ---------------------------------------------------------------------------

void TIWZQJQContainer::GetInputControlNames(rtl::TStrings* AList) {
  inherited::GetInputControlNames(AList);
  // The conditions here must match those in SetValueByName, which ignores a size or position whose
  // option is off or not set to be saved.
  if (ResizeActive() && Peek(&TOptionSlots::JQResizeOptions)->SaveSize())
    AList->Add(GetJQHTMLName() + "_SIZE");
  if (DragActive() && Peek(&TOptionSlots::JQDragOptions)->SavePosition())
    AList->Add(GetJQHTMLName() + "_POS");
  if (std::string value = GetPostedValueName(); !value.empty()) AList->Add(value);
}

namespace {
/// The items of "a,b" (commas and blanks separate).
std::vector<std::string> SplitPair(const std::string& AValue) {
  std::vector<std::string> items;
  std::string cur;
  for (char ch : AValue) {
    // Empty items are dropped, so "120,80", "120, 80" and "120,,80" all give two items, while
    // "120" gives one and is refused by the caller.
    if (ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!cur.empty()) items.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) items.push_back(cur);
  return items;
}

bool ToInt(const std::string& AText, int& AValue) {
  try {
    std::size_t used = 0;
    long v = std::stol(AText, &used);
    // The whole text must be a number: "120px" stops after 3 of 5 characters and is refused.
    // Values beyond 32 bits fail either here or through the exception of stol, depending on the
    // width of long. AValue is written only on success.
    if (used != AText.size() || v < INT32_MIN || v > INT32_MAX) return false;
    AValue = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

void TIWZQJQContainer::SetValueByName(const std::string& AName, const std::string& AValue) {
  // The control's own value is matched first and passed on as raw text; the pair rules below do
  // not apply to it.
  if (const std::string value = GetPostedValueName(); !value.empty() && rtl::SameText(AName, value)) {
    SetValue(AValue);
    return;
  }
  bool size = rtl::SameText(AName, GetJQHTMLName() + "_SIZE");
  bool pos = !size && rtl::SameText(AName, GetJQHTMLName() + "_POS");
  if (size && !(ResizeActive() && Peek(&TOptionSlots::JQResizeOptions)->SaveSize())) return;
  if (pos && !(DragActive() && Peek(&TOptionSlots::JQDragOptions)->SavePosition())) return;
  if (!size && !pos) return;
  std::vector<std::string> items = SplitPair(AValue);
  if (items.size() != 2) return;
  int v = 0;
  if (size) {
    // The two halves are applied independently: "120,abc" sets the width to 120 and leaves the
    // height as it was.
    if (ToInt(items[0], v)) SetWidth(v);
    if (ToInt(items[1], v)) SetHeight(v);
  } else {
    if (ToInt(items[0], v)) SetLeft(v);
    if (ToInt(items[1], v)) SetTop(v);
  }
}

// ---------------------------------------------------------------------------
// Teardown and reset
// ---------------------------------------------------------------------------

std::string TIWZQJQContainer::GetPluginDestroyJs() {
  std::string result = inherited::GetPluginDestroyJs();
  // The false argument asks for the counterpart of the script that GetRenderExtraScript requests
  // with true, and only when an events object exists.
  if (TIWZQJQEvents* events = Peek(&TOptionSlots::JQEvents)) result += events->GetRenderJavascript(false);
  return result;
}

void TIWZQJQContainer::ResetJSonProps() {
  // The inherited reset runs while the option objects still exist. After the next line, pointers
  // obtained earlier from the getters must not be used.
  inherited::ResetJSonProps();
  FreeOptionObjects();
}

std::string TIWZQJQContainer::GetDefaultCustomValueScript() { return GetValueAccessorScript(".val()", ".val(value);"); }

// Builds the body of a function that reads or writes the value; the surrounding function has to
// supply the names operation and value. AGet gets its semicolon here, but ASet must bring its own,
// as in ".val()" and ".val(value);".
std::string TIWZQJQContainer::GetValueAccessorScript(const std::string& AGet, const std::string& ASet) {
  TIWZQJScript js;
  std::string sel = GetIDJQuery();
  js.Add("if (operation==\"get\") {");
  js.Add("  return " + sel + AGet + ";");
  js.Add("}");
  js.Add("else {");
  js.Add("  " + sel + ASet);
  js.Add("}");
  return js.GetText();
}

}  // namespace zq
