/*
 * Gathers what rendering yields at three levels: a component with its tag, a container that owns
 * its children's contexts in the order added, and the page. The page context keeps script, styles
 * and the stages of start-up code in separate buffers, with sets beside them that remember what
 * was already added. It also shortens the page: equal placements come to share a CSS class, and
 * consecutive client objects under one parent share a call. Reset brings buffers and sets back to
 * empty together for another render.
 */
#include "platform/web/IWRenderContext.h"

#include <algorithm>
#include <charconv>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"

namespace iw {

// ---------------------------------------------------------------------------
// TIWCompContext
// ---------------------------------------------------------------------------

TIWCompContext::TIWCompContext(rtl::TComponent* component, TIWContainerContext* containerContext,
                               TIWPageContext40* pageContext)
    : FComponent(component), FContainerContext(containerContext), FPageContext(pageContext) {}

TIWApplication* TIWCompContext::GetWebApplication() const {
  if (FPageContext) return FPageContext->GetWebApplication();
  if (FContainerContext) return FContainerContext->GetWebApplication();
  return nullptr;
}

// ---------------------------------------------------------------------------
// TIWContainerContext
// ---------------------------------------------------------------------------

TIWContainerContext::TIWContainerContext(IIWBaseContainer* container, TIWApplication* session)
    : FContainer(container), FSession(session) {}

TIWContainerContext::~TIWContainerContext() = default;

TIWCompContext* TIWContainerContext::AddComponent(std::unique_ptr<TIWCompContext> context, TIWHTMLTagPtr tag,
                                                  bool addToList) {
  if (!context) return nullptr;
  if (tag) context->SetMLTag(std::move(tag));
  // Each context is a heap object of its own, so the pointer returned stays valid when FItems
  // grows. Without a tag argument the context keeps the tag it already had.
  FItems.push_back({std::move(context), addToList});
  return FItems.back().Context.get();
}

TIWCompContext* TIWContainerContext::FindComponentContext(std::string_view htmlName) const {
  for (const auto& item : FItems)
    if (rtl::SameText(item.Context->GetHTMLName(), htmlName)) return item.Context.get();
  return nullptr;
}

// ---------------------------------------------------------------------------
// TIWPageContext40
// ---------------------------------------------------------------------------

namespace {
// An entry keeps the place of its first adding, which sets the order of the tags on the page;
// empty text is refused.
bool AddOnce(rtl::TStringList& list, std::string_view text) {
  if (text.empty() || list.IndexOf(text) >= 0) return false;
  list.Add(std::string(text));
  return true;
}


// Ends each piece with a line break unless it brings one, so that the next piece cannot run into
// it, for instance behind a "//" comment.
void AppendLine(std::string& to, std::string_view code) {
  if (code.empty()) return;
  to.append(code);
  if (code.back() != '\n') to.append("\r\n");
}

std::string ScriptTags(const rtl::TStringList& list) {
  std::string out;
  for (int i = 0; i < list.GetCount(); ++i) {
    out += "<script type=\"text/javascript\" src=\"";
    out += HTMLEncode(list.Get(i));
    out += "\"></script>\r\n";
  }
  return out;
}
}  // namespace

TIWPageContext40::TIWPageContext40(TIWApplication* session) : FSession(session) {
  // AddOnce relies on IndexOf: were case ignored, two URLs that differ only in case would count as
  // one and the second file would be lost.
  for (rtl::TStringList* l : {&FScriptFiles, &FPreScriptFiles, &FLinkFiles, &FExtraHeader})
    l->SetCaseSensitive(true);
  Reset();
}

TIWPageContext40::~TIWPageContext40() = default;

bool TIWPageContext40::AddScriptFile(std::string_view url) { return AddOnce(FScriptFiles, url); }
bool TIWPageContext40::AddPreScriptFile(std::string_view url) { return AddOnce(FPreScriptFiles, url); }
bool TIWPageContext40::AddLinkFile(std::string_view url) { return AddOnce(FLinkFiles, url); }
bool TIWPageContext40::AddToExtraHeader(std::string_view line) { return AddOnce(FExtraHeader, line); }

std::string TIWPageContext40::RenderScriptFiles() const { return ScriptTags(FScriptFiles); }
std::string TIWPageContext40::RenderPreScriptFiles() const { return ScriptTags(FPreScriptFiles); }

std::string TIWPageContext40::RenderLinkFiles() const {
  std::string out;
  for (int i = 0; i < FLinkFiles.GetCount(); ++i) {
    out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"";
    out += HTMLEncode(FLinkFiles.Get(i));
    out += "\">\r\n";
  }
  return out;
}

void TIWPageContext40::AddToJavaScript(std::string_view code) { AppendLine(FScript, code); }

// Only text added through here is remembered: the same code given to AddToJavaScript before or
// after is written again. The comparison is exact, so one more blank makes it new.
bool TIWPageContext40::AddToJavaScriptOnce(std::string_view code) {
  // Blank (all of it at most ' ', as Trim sees it) or seen: nothing to add.
  if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }) ||
      !FOnceSeen.emplace(code).second)
    return false;
  AppendLine(FScript, code);
  return true;
}

bool TIWPageContext40::FirstOfClass(const std::type_info& kind, unsigned variant) {
  return FClassesSeen.emplace(std::type_index(kind), variant).second;
}

bool TIWPageContext40::FirstOfKey(std::string_view key) {
  if (FKeysSeen.find(key) != FKeysSeen.end()) return false;
  FKeysSeen.emplace(key);
  return true;
}

// The set tells whether a declaration is new; the vector keeps the order in which they are
// written.
bool TIWPageContext40::AddVarDeclaration(std::string_view declaration) {
  if (declaration.empty() || !FDeclSeen.emplace(declaration).second) return false;
  FDeclarations.emplace_back(declaration);
  return true;
}

namespace {
/// The name N of a declaration "var NIWCL = null;" of a client object (N a
/// script identifier), else empty.
std::string_view DeclaredIWCLName(std::string_view declaration) {
  constexpr std::string_view head = "var ", tail = "IWCL = null;";
  // The fixed parts take 4 and 12 characters, so only a text longer than 16 goes on: the name is
  // never empty and name.front() below is valid. "var BTN1IWCL = null;" gives "BTN1".
  if (declaration.size() <= head.size() + tail.size() || !declaration.starts_with(head) ||
      !declaration.ends_with(tail))
    return {};
  std::string_view name = declaration.substr(head.size(), declaration.size() - head.size() - tail.size());
  auto identChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  };
  if (name.front() >= '0' && name.front() <= '9') return {};
  // A text such as "var A, BIWCL = null;" also has the right head and tail; its "A, B" fails here
  // and the declaration stays a statement of its own.
  return std::all_of(name.begin(), name.end(), identChar) ? name : std::string_view();
}
}  // namespace

std::string TIWPageContext40::GetVarDeclarations() const {
  // A page of a thousand controls declares a thousand client objects: their
  // names go in one list instead of a statement each.
  std::string out;
  bool inList = false;
  for (const auto& d : FDeclarations) {
    std::string_view name = DeclaredIWCLName(d);
    if (name.empty()) {
      // An ordinary declaration closes the open list first, which keeps the order: A, B, "var x =
      // 1;", C become a call for A and B, the statement, then a second call for C.
      if (inList) out.append("]);\r\n");
      inList = false;
      AppendLine(out, d);
      continue;
    }
    out.append(inList ? "," : "IWCLDeclare([");
    inList = true;
    rtl::AppendJSStringLiteral(out, name);
  }
  if (inList) out.append("]);\r\n");
  return out;
}

void TIWPageContext40::AddStyle(std::string_view css) { AppendLine(FStyles, css); }

std::string TIWPageContext40::RenderStyleTag() const {
  return "<style type=\"text/css\">\r\n" + FStyles + "</style>";
}

// For three elements at left 8 sized 80 x 21, the first gets an empty class and keeps its own
// style, the second makes "iwp0" and adds its rule, the third gets "iwp0" again. A placement used
// once thus costs no rule. The view points into FPlacements and holds until Reset.
std::string_view TIWPageContext40::PlacementClass(int left, int width, int height) {
  if (!FSharesPlacement) return {};
  auto [it, first] = FPlacements.try_emplace({left, width, height});
  if (first || !it->second.empty()) return it->second;
  it->second = "iwp" + std::to_string(FPlacementClasses++);
  AddStyle("." + it->second + "{position:absolute;left:" + std::to_string(left) + "px;width:" +
           std::to_string(width) + "px;height:" + std::to_string(height) + "px}");
  return it->second;
}

void TIWPageContext40::AddToInitProc(std::string_view code) { AppendLine(FInit, code); }
void TIWPageContext40::AddToInitProcDoLastCode(std::string_view code) { AppendLine(FInitLast, code); }
std::string TIWPageContext40::GetInitProc() const { return FInit; }
void TIWPageContext40::SetInitProc(std::string text) { FInit = std::move(text); }
void TIWPageContext40::AddToOnReady(std::string_view code) { AppendLine(FOnReady, code); }
// FIWCLRunEnd is left as it was, so after this code the sizes differ and the next client object
// starts a new call behind it.
void TIWPageContext40::AddToIWCLInitProc(std::string_view code) { AppendLine(FIWCLInit, code); }

void TIWPageContext40::BeginIWCLRow(std::string_view parent) {
  // The open call's closing "]);" and line break are taken off and written
  // again after the new row: the text stays whole after every object.
  if (FIWCLRunEnd == FIWCLInit.size() && FIWCLRunParent == parent) {
    // After "NewIWCLRects(P,[A]);" a row B under P cuts the text back to "NewIWCLRects(P,[A" and
    // goes on with a comma and B. The size check proves that nothing was written behind the call,
    // so the cut removes only its ending.
    FIWCLInit.resize(FIWCLInit.size() - kIWCLRunClose.size());
    FIWCLInit += ',';
  } else {
    FIWCLInit.append("NewIWCLRects(").append(parent).append(",[");
    FIWCLRunParent.assign(parent);
  }
}

void TIWPageContext40::EndIWCLRow() {
  FIWCLInit.append(kIWCLRunClose);
  FIWCLRunEnd = FIWCLInit.size();
}

void TIWPageContext40::AddIWCLObject(std::string_view name, std::string_view parent, int left, int top, int width,
                                     int height) {
  BeginIWCLRow(parent);
  rtl::AppendJSStringLiteral(FIWCLInit, name);
  for (int v : {left, top, width, height}) {
    // Room for the longest 32-bit value, 11 characters with its sign; to_chars writes no
    // terminator, so the append runs to the end it returns.
    char digits[16];
    FIWCLInit += ',';
    FIWCLInit.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  }
  EndIWCLRow();
}

// The table is flat, so such a row can stand in one call with rows that carry four numbers:
// A,8,10,80,21,B.
void TIWPageContext40::AddIWCLObject(std::string_view name, std::string_view parent) {
  BeginIWCLRow(parent);
  rtl::AppendJSStringLiteral(FIWCLInit, name);
  EndIWCLRow();
}

void TIWPageContext40::AddHiddenField(std::string_view name, std::string_view value, bool withId) {
  // A match on the collecting div itself does not count, as the value would then land on the div
  // and no input be made. For an existing field only the value changes; withId has no effect.
  if (TIWHTMLTag* t = FHiddenInputs->FindTagByName(name); t && t != FHiddenInputs.get()) {
    t->AddStringParam("value", value);
    return;
  }
  TIWHTMLTag* input = FHiddenInputs->AddTag("input");
  input->AddStringParam("type", "hidden");
  input->AddStringParam("name", name);
  if (withId) input->AddStringParam("id", name);
  input->AddStringParam("value", value);
}

bool TIWPageContext40::HasHiddenField(std::string_view name) const {
  TIWHTMLTag* t = FHiddenInputs->FindTagByName(name);
  return t && t != FHiddenInputs.get();
}

// The sets must be emptied with the text they guard: code still listed in FOnceSeen would be
// missing from the next page, and a class left in FPlacements would name a rule gone from FStyles.
// The title and FSharesPlacement keep their values.
void TIWPageContext40::Reset() {
  for (rtl::TStringList* l : {&FScriptFiles, &FPreScriptFiles, &FLinkFiles, &FExtraHeader}) l->Clear();
  FOnceSeen.clear();
  FDeclSeen.clear();
  FClassesSeen.clear();
  FKeysSeen.clear();
  FPlacements.clear();
  FPlacementClasses = 0;
  FDeclarations.clear();
  FScript.clear();
  FStyles.clear();
  FInit.clear();
  FInitLast.clear();
  FOnReady.clear();
  FIWCLInit.clear();
  FIWCLRunParent.clear();
  FIWCLRunEnd = std::string::npos;
  FFocus.clear();
  FViewport.clear();
  // New tags take the place of the old ones, so references from GetBodyTag or GetHiddenInputsTag
  // must be fetched again after a reset.
  FBodyTag = TIWHTMLTag::CreateTag("body");
  FHiddenInputs = TIWHTMLTag::CreateTag("div");
  FHiddenInputs->AddStringParam("id", "IW_HIDDEN_INPUTS");
}

}  // namespace iw
