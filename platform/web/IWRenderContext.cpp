#include "platform/web/IWRenderContext.h"

#include <algorithm>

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
bool AddOnce(rtl::TStringList& list, std::string_view text) {
  if (text.empty() || list.IndexOf(text) >= 0) return false;
  list.Add(std::string(text));
  return true;
}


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

bool TIWPageContext40::AddVarDeclaration(std::string_view declaration) {
  if (declaration.empty() || !FDeclSeen.emplace(declaration).second) return false;
  FDeclarations.emplace_back(declaration);
  return true;
}

std::string TIWPageContext40::GetVarDeclarations() const {
  std::string out;
  for (const auto& d : FDeclarations) AppendLine(out, d);
  return out;
}

void TIWPageContext40::AddStyle(std::string_view css) { AppendLine(FStyles, css); }

std::string TIWPageContext40::RenderStyleTag() const {
  return "<style type=\"text/css\">\r\n" + FStyles + "</style>";
}

void TIWPageContext40::AddToInitProc(std::string_view code) { AppendLine(FInit, code); }
void TIWPageContext40::AddToInitProcDoLastCode(std::string_view code) { AppendLine(FInitLast, code); }
std::string TIWPageContext40::GetInitProc() const { return FInit; }
void TIWPageContext40::SetInitProc(std::string text) { FInit = std::move(text); }
void TIWPageContext40::AddToOnReady(std::string_view code) { AppendLine(FOnReady, code); }
void TIWPageContext40::AddToIWCLInitProc(std::string_view code) { AppendLine(FIWCLInit, code); }

void TIWPageContext40::AddHiddenField(std::string_view name, std::string_view value, bool withId) {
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

void TIWPageContext40::Reset() {
  for (rtl::TStringList* l : {&FScriptFiles, &FPreScriptFiles, &FLinkFiles, &FExtraHeader}) l->Clear();
  FOnceSeen.clear();
  FDeclSeen.clear();
  FClassesSeen.clear();
  FKeysSeen.clear();
  FDeclarations.clear();
  FScript.clear();
  FStyles.clear();
  FInit.clear();
  FInitLast.clear();
  FOnReady.clear();
  FIWCLInit.clear();
  FFocus.clear();
  FViewport.clear();
  FBodyTag = TIWHTMLTag::CreateTag("body");
  FHiddenInputs = TIWHTMLTag::CreateTag("div");
  FHiddenInputs->AddStringParam("id", "IW_HIDDEN_INPUTS");
}

}  // namespace iw
