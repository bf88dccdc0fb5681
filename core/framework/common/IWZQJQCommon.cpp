// Settings, links to the shared browser files and the script text helpers.
#include "core/framework/common/IWZQJQCommon.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeinfo>

#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/common/IWZQScriptFileList.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

// Holds the process-wide script settings, picks debug or minified browser files, builds their
// links and registers them on a page, and offers helpers that prepare script text. The debug
// switch is read at each call, so changing it affects later file names and indentation. A
// control's file list goes through ZQRenderScriptLinks, which skips a list the page has seen, then
// ZQAddJSLink, which skips single files, then ZQGetLink, which forms the address. The script list
// class keeps its names as one joined text so that this lookup is cheap. Page functions need a
// context with a page, except ZQFirstOfClassOnPage.
std::string ZQJsUrlBase = "jq/";
std::string ZQCssUrlBase = "css/";
std::string ZQThemeUrlBase = "ui-themes/";
std::string ZQJQuery = "$";
bool ZQResizeFix = true;
bool ZQJSErrorHandler = false;
bool ZQScriptDebugCatch = false;
TIWZQJQQuoteStyle IWZQJQQuoteStyle = qsDouble;

// ---------------------------------------------------------------------------
// Debug switch and file names
// ---------------------------------------------------------------------------

namespace {
// Debug mode forced on without a server controller (tests, tools).
std::atomic<bool> GForceJavascriptDebug{false};
}  // namespace

// Relaxed order is enough because the flag stands alone: no other data is published through it.
// Without a server controller only the forced flag counts.
bool ZQJavascriptDebug() {
  return GForceJavascriptDebug.load(std::memory_order_relaxed) ||
         (iw::GServerController && iw::GServerController->GetJavaScriptDebug());
}

void ZQForceJavascriptDebug(bool value) { GForceJavascriptDebug.store(value, std::memory_order_relaxed); }

std::string ZQIfDebug(const std::string& text) { return ZQJavascriptDebug() ? text : std::string(); }

// Two spaces a level, so 3 gives six. The test for a positive count also keeps a negative one from
// turning into a huge size in the cast.
std::string JQIdent(int count) {
  return ZQJavascriptDebug() && count > 0 ? std::string(static_cast<std::size_t>(count) * 2, ' ') : std::string();
}

bool JSonIdent() { return ZQJavascriptDebug(); }

namespace {
// Both names are passed in because the minified one cannot be derived by a single rule for a
// caller's file; the choice is made anew on each call.
std::string DebugOr(const char* debug, const char* minified) { return ZQJavascriptDebug() ? debug : minified; }
}  // namespace

std::string JSonFileName() { return "json2.min.js"; }
std::string JqCookiesFileName() { return DebugOr("jquery.cookie.js", "jquery.cookie.min.js"); }
std::string JqFileName() { return DebugOr("jquery_ui/jquery-1.8.2.js", "jquery_ui/jquery-1.8.2.min.js"); }
std::string JqUIFileName() {
  return DebugOr("jquery_ui/jquery-ui-1.8.23.custom.js", "jquery_ui/jquery-ui-1.8.23.custom.min.js");
}
std::string JQZQDebugConsoleCssFile() {
  return DebugOr("jquery.vornik.debugconsole.css", "jquery.vornik.debugconsole.min.css");
}
std::string JQZQCssFile() { return DebugOr("zqcss.css", "zqcss.min.css"); }
std::string JQNewFileName() { return DebugOr("jquery-1.10.2.js", "jquery-1.10.2.min.js"); }
std::string JQMobileJSFile() {
  return DebugOr("mobile.core/jquery.mobile-1.3.2.js", "mobile.core/jquery.mobile-1.3.2.min.js");
}
std::string JqMCSSFileName() {
  return DebugOr("ui-themes/default/jquery.mobile.theme-1.3.2.css", "ui-themes/default/jquery.mobile.theme-1.3.2.min.css");
}
std::string JqMCSSHelperFileName() { return DebugOr("jquery.mobile.helper.css", "jquery.mobile.helper.min.css"); }
std::string JqMStructureCSSFileName() {
  return DebugOr("jquery.mobile.structure-1.3.2.css", "jquery.mobile.structure-1.3.2.min.css");
}
std::string JQAjaxFormJS() { return DebugOr("jquery.form.js", "jquery.form.min.js"); }
std::string JQTabbableJS() { return DebugOr("jquery.tabbable.js", "jquery.tabbable.min.js"); }
std::string JQBrowserJS() { return DebugOr("jquery.browser.js", "jquery.browser.min.js"); }
std::string IE8CanvasJS() { return "flashcanvas.js"; }

// ---------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------

bool ZQIsHttpLink(std::string_view link) {
  auto starts = [&](std::string_view prefix) {
    return link.size() >= prefix.size() && rtl::SameText(link.substr(0, prefix.size()), prefix);
  };
  return starts("http://") || starts("https://");
}

namespace {
// Written by request threads, read by any: guarded.
std::mutex gScriptNameLock;
std::string gScriptName;
}  // namespace

// Refreshes the stored name from the current request, if there is one, and answers with the stored
// name. Outside a request that is the name last seen by the process, or empty before the first.
std::string ZQGetScriptName() {
  try {
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar()) {
      if (iw::THttpRequest* request = session->GetRequest()) {
        std::string name = request->GetScriptName();
        if (!name.empty() && name.back() == '/') name.pop_back();
        // This guard ends with its block, before the lock is taken again below; the mutex is not
        // recursive, so holding both would deadlock.
        std::lock_guard<std::mutex> guard(gScriptNameLock);
        gScriptName = std::move(name);
      }
    }
  } catch (...) {
    // The stored value answers when the session cannot be read.
  }
  std::lock_guard<std::mutex> guard(gScriptNameLock);
  return gScriptName;
}

namespace {
std::string ServerURLBase() {
  if (!iw::GServerController) return {};
  std::string base = iw::GServerController->GetURLBase();
  // ZQGetLink puts its own slash after the base, so one at the end would be doubled.
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
}  // namespace

// With server base /app, base jq/ and file /x.js the result is /app/jq/x.js, plus ?v= and the
// package version when asked for. An http file is returned untouched; an http base, or design
// mode, gives just base and file, without version or server parts.
std::string ZQGetLink(const std::string& base, const std::string& file, bool design, bool withVersion,
                      bool withScriptName, bool withServerBase) {
  if (ZQIsHttpLink(file)) return file;
  // Drops all leading slashes, as the base brings its own; a file of slashes only becomes empty.
  std::size_t skip = file.find_first_not_of('/');
  std::string f = skip == std::string::npos ? std::string() : file.substr(skip);
  if (ZQIsHttpLink(base) || design) return base + f;
  std::string result = withServerBase ? ServerURLBase() : std::string();
  // The script name is added only when the server runs as a library, and it follows the server
  // base.
  if (withScriptName && iw::GServerController && iw::GServerController->GetIsLibrary()) result += ZQGetScriptName();
  result += "/" + base + f;
  if (withVersion) result += std::string("?v=") + ZQPackageVersion;
  return result;
}

namespace {
// Raises instead of returning null, so callers can use the reference without a test.
iw::TIWPageContext40& PageContextOf(iw::TIWCompContext& context) {
  iw::TIWPageContext40* page = context.GetPageContext();
  if (!page) throw rtl::EInvalidCast("Invalid class typecast");
  return *page;
}
}  // namespace

void ZQAddJSLink(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design) {
  // Every control of a page asks for its files: each link is made once.
  iw::TIWPageContext40& page = PageContextOf(context);
  // Kept per thread so that its buffer is reused from call to call; it must be cleared first, as
  // it still holds the previous key.
  thread_local std::string key;
  key.clear();
  // Design links differ from normal ones and get a key of their own. The line breaks keep base and
  // file apart, so that a with bc and ab with c do not meet in one key.
  key += design ? "js+d\n" : "js\n";
  key += base;
  key += '\n';
  key += file;
  if (page.FirstOfKey(key)) page.AddScriptFile(ZQGetLink(base, file, design, true, false, true));
}

void ZQAddLinkFile(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design) {
  PageContextOf(context).AddLinkFile(ZQGetLink(base, file, design, true, false, true));
}

void ZQAddJS(iw::TIWCompContext& context, const std::string& script) { PageContextOf(context).AddToJavaScriptOnce(script); }

void ZQAddStyle(iw::TIWCompContext& context, const std::string& style) { PageContextOf(context).AddStyle(style); }

bool ZQFirstOfClassOnPage(iw::TIWCompContext& context, const rtl::TObject& object, bool mobile, bool design) {
  iw::TIWPageContext40* page = context.GetPageContext();
  // The flags make four separate variants of a class, 0 to 3; mobile and design together give 1 |
  // 2 = 3. Without a page the answer is true.
  return !page || page->FirstOfClass(typeid(object), (mobile ? 1u : 0u) | (design ? 2u : 0u));
}

void ZQRenderScriptLinks(iw::TIWCompContext& context, const rtl::TStrings* fileNames, bool design) {
  // Leaves before the page is needed, so an empty list does not raise in a context without one.
  if (!fileNames || fileNames->GetCount() == 0) return;
  // The controls of a class ask for the same list: a list the page has seen
  // adds nothing again (each of its files was added then), so it is looked
  // up once instead of a file at a time.
  // The list's text is its names, each ended by a line break: one copy, not
  // one a name.
  thread_local std::string key;
  // The prefix differs from those of ZQAddJSLink, so a list and a single file cannot share a key.
  key.assign(design ? "jslist+d\n" : "jslist\n");
  // The exact type is compared, which makes the static_cast valid; a derived class takes the
  // general way below.
  if (typeid(*fileNames) == typeid(TZQScriptFileList))
    key += static_cast<const TZQScriptFileList*>(fileNames)->Text();
  else
    key += fileNames->GetText();
  // The key depends on the order of names: the same files in another order pass here, and
  // ZQAddJSLink then holds back those already added.
  if (!PageContextOf(context).FirstOfKey(key)) return;
  for (int i = 0; i < fileNames->GetCount(); ++i) ZQAddJSLink(context, ZQJsUrlBase, fileNames->Get(i), design);
}

// ---------------------------------------------------------------------------
// TZQScriptFileList
// ---------------------------------------------------------------------------

namespace {
constexpr std::string_view kFileListBreak = "\r\n";
}  // namespace

// FEnds holds, for each name, the offset just past its line break. For a.js and b.js the text has
// 12 characters and FEnds is 6, 12; item 1 starts at 6 and has 12 - 6 - 2 = 4 characters.
std::string TZQScriptFileList::Get(int index) const {
  if (index < 0 || index >= GetCount()) IndexError(index);
  const std::size_t start = StartOf(index);
  return FText.substr(start, FEnds[index] - start - kFileListBreak.size());
}

int TZQScriptFileList::Add(const std::string& s) {
  FText.append(s).append(kFileListBreak);
  FEnds.push_back(FText.size());
  return GetCount() - 1;
}

void TZQScriptFileList::Insert(int index, const std::string& s) {
  if (index < 0 || index > GetCount()) IndexError(index);
  if (index == GetCount()) {
    Add(s);
    return;
  }
  const std::size_t start = StartOf(index);
  const std::size_t size = s.size() + kFileListBreak.size();
  FText.insert(start, std::string(s).append(kFileListBreak));
  // The new entry first gets its start offset, so the loop can add the same size to it and to
  // those after it. Putting cc.js before ends 6, 12 gives 0, 6, 12 and then 7, 13, 19.
  FEnds.insert(FEnds.begin() + index, start);
  for (std::size_t i = static_cast<std::size_t>(index); i < FEnds.size(); ++i) FEnds[i] += size;
}

void TZQScriptFileList::Delete(int index) {
  if (index < 0 || index >= GetCount()) IndexError(index);
  const std::size_t start = StartOf(index);
  // The size includes the line break, and the later ends move back by it: deleting the first of 6,
  // 12 leaves 12 - 6 = 6.
  const std::size_t size = FEnds[index] - start;
  FText.erase(start, size);
  FEnds.erase(FEnds.begin() + index);
  for (std::size_t i = static_cast<std::size_t>(index); i < FEnds.size(); ++i) FEnds[i] -= size;
}

void TZQScriptFileList::Clear() {
  FText.clear();
  FEnds.clear();
}

std::string TZQScriptFileList::GetText() const {
  // The stored text already has the right form for the default break; with another one the base
  // class has to build it.
  return GetLineBreak() == kFileListBreak ? FText : rtl::TStrings::GetText();
}

namespace {
/// The lists a thread lends, free ones last.
thread_local std::vector<std::unique_ptr<TZQScriptFileList>> tFileLists;
// The lists below this count are lent out. They are handed out and returned as a stack, so leases
// of a thread must end in reverse order: were the first of two to end early, the next lease would
// get the list the second still uses.
thread_local std::size_t tFileListsLent = 0;
}  // namespace

TZQScriptFileList::TLease::TLease() {
  if (tFileListsLent == tFileLists.size()) tFileLists.push_back(std::make_unique<TZQScriptFileList>());
  // The pointer stays valid when the vector grows, since the vector holds owning pointers and the
  // lists themselves do not move.
  FList = tFileLists[tFileListsLent++].get();
  FList->Clear();
}

TZQScriptFileList::TLease::~TLease() {
  FList->Clear();
  --tFileListsLent;
}

// ---------------------------------------------------------------------------
// Script text helpers
// ---------------------------------------------------------------------------

namespace {
// The id scripts use for a component of the page: its element id when it
// has a script container, else its framework HTML name.
std::string ComponentScriptID(rtl::TComponent* comp, bool& found) {
  found = false;
  auto* html = dynamic_cast<iw::IIWBaseHTMLComponent*>(comp);
  if (!html) return {};
  found = true;
  if (auto* js = dynamic_cast<IIWZQJSContainer*>(comp)) return js->GetJQHTMLName();
  return html->get_HTMLName();
}
}  // namespace

// Replaces each <#name#> by a script string literal of # and the element id. The name itself
// serves as the id when there is no owner, no such component, or one without an HTML name.
std::string ParseScript(rtl::TComponent* owner, const std::string& script) {
  std::string result = script;
  std::size_t p = result.find("<#");
  while (p != std::string::npos) {
    std::size_t close = result.find("#>", p + 1);
    // "<##>" must not take its own "#" as the start of the closing mark.
    if (close != std::string::npos && close < p + 2) close = result.find("#>", p + 2);
    if (close == std::string::npos) {
      // An unclosed mark is closed at the end of the script, so the name takes all that is left:
      // x<#A becomes x<#A#> and the name is A.
      result += "#>";
      close = result.size() - 2;
    }
    std::string name = result.substr(p + 2, close - p - 2);
    std::string id = name;
    if (owner) {
      if (rtl::TComponent* comp = owner->FindComponent(name)) {
        bool found;
        std::string compID = ComponentScriptID(comp, found);
        if (found) id = compID;
      }
    }
    result.replace(p, close + 2 - p, rtl::JSStringLiteral("#" + id));
    p = result.find("<#", p + 1);
  }
  return result;
}

std::string ZQGetJQuery(const std::string& id) { return ZQJQuery + "(" + rtl::JSStringLiteral("#" + id) + ")"; }

std::string ZQGetJQueryElem(const std::string& id) { return ZQGetJQuery(id) + "[0]"; }

std::string ZQGetCtrlHTMLName(rtl::TComponent* control) {
  if (!control) return {};
  // The order decides for a control that fits several of these: its inner container wins over its
  // script element, and that over the framework name.
  if (auto* inner = dynamic_cast<IIWZQInnerContainer*>(control)) return inner->GetInnerContainerID();
  if (auto* js = dynamic_cast<IIWZQJSContainer*>(control)) return js->GetJQHTMLName();
  if (auto* c = dynamic_cast<iw::TIWCustomControl*>(control)) return c->get_HTMLName();
  if (auto* r = dynamic_cast<iw::TIWCustomRegion*>(control)) return r->get_HTMLName();
  return {};
}

std::string ZQJsEscape(std::string_view text) { return rtl::JSStringLiteral(text); }

std::string ZQJsEscapeUnquoted(std::string_view text) { return rtl::JSStringEscape(text); }

// Only the pair of carriage return and line feed counts as a break; either one alone is copied.
// With remove false, each pair becomes one space.
std::string ZQJsNoLineBreaks(std::string_view text, bool remove) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      if (!remove) out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ZQInsertSemiColon(std::string_view text) {
  std::string s(text);
  // Empty text stays empty, so no lone semicolon is made. Only the last character is looked at, so
  // a blank after a semicolon leads to another one.
  if (!s.empty() && s.back() != ';') s += ';';
  return s;
}

std::string JQQuotedStr(std::string_view text) {
  std::string s = ZQJsNoLineBreaks(text, true);
  if (IWZQJQQuoteStyle == qsDouble) return ZQJsEscape(s);
  return rtl::QuotedStr(s);
}

std::string ZQUnQuotedStr(std::string_view text) {
  std::string s = rtl::Trim(text);
  // A lone quote is both first and last character, so it needs its own case before the pair is cut
  // off.
  if (s.size() == 1 && s[0] == '"') return {};
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// Finds the last match and returns its 1-based position, or 0. For ab in abcab with start 0 the
// search ends at 5 and gives 5 - 2 + 1 = 4; with start 4 that match reaches too far and the result
// is 1.
int ZQInvPos(std::string_view sub, std::string_view text, int start) {
  const int n = static_cast<int>(text.size());
  const int m = static_cast<int>(sub.size());
  if (m == 0 || n == 0) return 0;
  if (start <= 0 || start > n) start = n;
  // The match must end at or before `start` (1-based).
  for (int end = start; end >= m; --end) {
    int k = m - 1;
    while (k >= 0 && text[static_cast<std::size_t>(end - m + k)] == sub[static_cast<std::size_t>(k)]) --k;
    if (k < 0) return end - m + 1;
  }
  return 0;
}

void ZQAddCssClass(const std::string& cssClass, std::string& classList, bool atFront) {
  if (classList.find(cssClass) != std::string::npos) return;
  if (classList.empty()) classList = cssClass;
  else if (atFront) classList = cssClass + " " + classList;
  else classList += " " + cssClass;
}

std::string ZQLogMessage(const std::string& message, TZQLogMessageType kind) {
  static const char* const functions[] = {"log", "warn", "error", "info"};
  // kind is used as the index, so the order of the enum and of this table must agree.
  return std::string("debug.") + functions[kind] + "(" + ZQJsEscape("Vornik: " + message) + ");";
}

std::string ZQTagToString(const iw::TIWHTMLTag* tag) {
  if (!tag) return {};
  iw::TIWRenderStream stream;
  tag->Render(stream);
  return stream.Extract();
}

// Changes the caller's variable, while SONil2Null leaves its argument alone and returns the
// substitute.
void CheckNilSO(ISuperObject& value) {
  if (!value) value = ISuperObject(new TSuperObject(stNull));
}

ISuperObject SONil2Null(const ISuperObject& value) { return value ? value : ISuperObject(new TSuperObject(stNull)); }

}  // namespace zq
