// The guard of the widget model: scans the component folders for the ways
// around the script writer and the operations (components/, mobile/, ide/),
// and the core (core/: the framework's and the widgets' option classes) for
// behaviour chosen by a member's name, and fails, naming file and line, on any occurrence that neither the
// baseline of units not yet converted nor the short list of fixed raw script
// allows. The baseline only shrinks: an entry that counts more than the
// folder holds is stale and fails too, so a converted unit leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/skeleton/guard/GuardText.h"

namespace {

namespace fs = std::filesystem;
using zqguard::Trim;

/// One way around the model: a name the lists use and the pattern of a line.
struct TRule {
  const char* Name;
  const char* Why;
  std::regex Pattern;
  /// Texts of which a line must hold one before the pattern is tried (the
  /// pattern is slow under the sanitizers).
  std::vector<std::string> Needles;
  /// Whether the core is held to the rule too. The core writes the
  /// operations and the script writer themselves, so the rules on script
  /// text are for the components alone; its option classes (the
  /// framework's, the widgets') bind behaviour to their rows like a
  /// component's.
  bool InCore = false;
};

const std::vector<TRule>& Rules() {
  static const std::vector<TRule> rules = {
      {"jquery-concat", "a selector or call glued onto ZQJQuery: use TZQPart / TZQWidgetOps",
       std::regex(R"(ZQJQuery\s*\+\s*"[(.])"), {"ZQJQuery"}},
      {"id-concat", "script glued onto the element's expression: use TZQWidgetOps::At(element)",
       std::regex(R"(GetIDJQuery\(\)\s*\+\s*")"), {"GetIDJQuery()"}},
      {"id-selector", "an \"#id\" selector built by hand: use TZQPart::Id",
       std::regex(R"(\(\\"#"\s*\+)"), {"#\""}},
      {"format-script", "script text through Format: text must reach script as a literal (TZQScriptWriter)",
       std::regex(R"(\b(Format|AddF|InsertF)\(\s*"([^"\\]|\\.)*(\);|\(\\"|%s\(|\.\w+\())"), {"Format(", "AddF(", "InsertF("}},
      {"line-break", "an own debug line break: TIWZQJScript::LineBreak / TZQWidgetOps",
       std::regex(R"("([^"\\]|\\.)*\\r\\n)"), {"\\r\\n"}},
      {"own-escaper", "an own escaper: the one per target is in platform/rtl/NetEncoding.h",
       std::regex(R"(^\s*(static\s+|inline\s+)*(std::string|void)\s+(\w+::)*\w*(Escape|Quote)\w*\(|\bJSStringEscape\(|\bZQCssString\()"),
       {"Escape", "Quote", "ZQCssString("}},
      {"setter-loop", "a loop over changed members: TZQWidgetOps::Options",
       std::regex(R"(\bGetMembersJSon\()"), {"GetMembersJSon("}},
      {"queue-helper", "a private queue helper: TIWZQJQWidgetOptions::Send / Call, the control's adders",
       std::regex(R"(^\s*(void|std::string|bool)\s+(\w+::)?\w*Queue\w*\()"), {"Queue"}},
      {"side-entrance", "the session's callback response reached past the control's queues",
       std::regex(R"(\bGetCallBackResponse\(\)|\bZQAddJavaScriptToAjaxResponse\()"),
       {"GetCallBackResponse()", "ZQAddJavaScriptToAjaxResponse("}},
      {"ready-concat", "script glued onto the ready opener: ZQReadyScript / ZQWidgetRenderScript, TZQWidgetOps::Block",
       std::regex(R"(\bJQueryReady\(\w*\)\s*\+\s*")"), {"JQueryReady("}},
      {"raw-text", "TZQWidgetOps::Raw with a text made in code: a literal only; a text made elsewhere is Splice",
       std::regex(R"re((\.|->)Raw\((?!\s*(R"(\w*)\(|"([^"\\]|\\.)*"\s*\))))re"), {"Raw("}},
      {"element-spelling",
       "another spelling of an element's expression: TZQPart::Id(id), a control's own TZQPart::Element(this)",
       std::regex(R"(\bZQGetJQuery\(|TZQPart::Expr\(\s*(\w+(->|\.))*GetIDJQuery\(\)\s*\)|)"
                  R"(TZQPart::Select\(\s*"#"\s*\+|"([^"\\]|\\.)*#%s)"),
       {"ZQGetJQuery(", "GetIDJQuery()", "TZQPart::Select(", "#%s"}},
      {"line-join", "statements joined with the line break by hand: ZQLinesText, TZQWidgetOps (a statement's Break())",
       std::regex(R"(\bLineBreak\(\))"), {"LineBreak()"}},
      {"name-test",
       "behaviour chosen by a member's or property's name in an override: a hook on the row "
       "(ZQDef().FixedScript(&Hook) / .Value(&Hook), ZQBindRowHook for an inherited row)",
       std::regex(R"(\bAPropName\s*[!=]=\s*"|GetMemberName\(\)\s*[!=]=\s*"|std::string\s+\w+\s*=\s*[^;]*GetMemberName\(\))"),
       {"APropName", "GetMemberName()"}, true},
  };
  return rules;
}

/// Whether a line is a comment only (its text is prose, not code).
bool IsComment(const std::string& ALine) {
  const auto at = ALine.find_first_not_of(" \t");
  if (at == std::string::npos) return true;
  return ALine.compare(at, 2, "//") == 0 || ALine.compare(at, 1, "*") == 0 || ALine.compare(at, 2, "/*") == 0;
}

struct THit {
  std::string File;  // relative to the source root, '/' separated
  int Line;
  std::string Rule;
  std::string Text;  // the line, trimmed
};

/// The rules a line breaks (of the core: the rules it is held to).
std::vector<std::string> RulesBroken(const std::string& ALine, bool ACore = false) {
  std::vector<std::string> names;
  if (IsComment(ALine)) return names;
  for (const TRule& r : Rules()) {
    if (ACore && !r.InCore) continue;
    const bool candidate = std::any_of(r.Needles.begin(), r.Needles.end(),
                                       [&](const std::string& n) { return ALine.find(n) != std::string::npos; });
    if (candidate && std::regex_search(ALine, r.Pattern)) names.push_back(r.Name);
  }
  return names;
}

/// Whether a statement goes on in the next line: the line ends with a "+"
/// or an open call's "(" (comments left out).
bool GoesOn(const std::string& ALine) {
  if (IsComment(ALine)) return false;
  std::string code = ALine.substr(0, ALine.find("//"));
  code = Trim(code);
  return !code.empty() && (code.back() == '+' || code.back() == '(');
}

/// The rules line `AAt` of a file breaks, the statement read across lines:
/// a line that goes on is read with the lines that continue it, and breaks
/// what the joined text breaks, but for what its next line breaks alone
/// (that line answers for its own) unless the line breaks it alone too.
std::vector<std::string> RulesBrokenAt(const std::vector<std::string>& ALines, std::size_t AAt, bool ACore = false) {
  const std::vector<std::string> alone = RulesBroken(ALines[AAt], ACore);
  if (!GoesOn(ALines[AAt]) || AAt + 1 >= ALines.size()) return alone;
  std::string joined = ALines[AAt];
  for (std::size_t j = AAt + 1; j < ALines.size(); ++j) {
    joined += " " + Trim(ALines[j]);
    if (!GoesOn(ALines[j])) break;
  }
  const std::vector<std::string> next = RulesBroken(ALines[AAt + 1], ACore);
  const auto has = [](const std::vector<std::string>& AList, const std::string& AName) {
    return std::find(AList.begin(), AList.end(), AName) != AList.end();
  };
  std::vector<std::string> names;
  for (const std::string& r : RulesBroken(joined, ACore))
    if (has(alone, r) || !has(next, r)) names.push_back(r);
  return names;
}

std::vector<THit> Scan(const fs::path& ARoot) {
  std::vector<THit> hits;
  const std::pair<const char*, bool> folders[] = {
      {"components", false}, {"mobile", false}, {"ide", false}, {"core", true}};
  for (const auto& [folder, core] : folders) {
    const fs::path dir = ARoot / folder;
    if (!fs::exists(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      std::ifstream in(f);
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      const std::string rel = fs::relative(f, ARoot).generic_string();
      for (std::size_t i = 0; i < lines.size(); ++i)
        for (const std::string& rule : RulesBrokenAt(lines, i, core))
          hits.push_back({rel, static_cast<int>(i) + 1, rule, Trim(lines[i])});
    }
  }
  return hits;
}

/// "file rule" -> count: the units not yet converted.
std::map<std::string, int> ReadBaseline(const fs::path& APath) {
  std::map<std::string, int> counts;
  std::ifstream in(APath);
  std::string line;
  while (std::getline(in, line)) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::istringstream s(line);
    std::string file, rule;
    int count = 0;
    s >> file >> rule >> count;
    counts[file + " " + rule] = count;
  }
  return counts;
}

/// A fixed raw script a unit truly writes verbatim: "file | rule | line | reason".
struct TAllowed {
  std::string File, Rule, Text, Reason;
};

std::vector<TAllowed> ReadAllowed(const fs::path& APath) {
  std::vector<TAllowed> list;
  std::ifstream in(APath);
  std::string line;
  while (std::getline(in, line)) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::vector<std::string> cols;
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
      const std::size_t bar = line.find(" | ", from);
      if (bar == std::string::npos) break;
      cols.push_back(Trim(line.substr(from, bar - from)));
      from = bar + 3;
    }
    cols.push_back(Trim(line.substr(from)));
    list.push_back(cols.size() == 4 ? TAllowed{cols[0], cols[1], cols[2], cols[3]} : TAllowed{line, "", "", ""});
  }
  return list;
}

const fs::path kRoot = ZQ_GUARD_SOURCE_ROOT;
const fs::path kLists = kRoot / "tests/skeleton/guard";

TEST(ModelGuard, TheRulesCatchTheWaysAroundTheModel) {
  struct TCase {
    const char* Line;
    const char* Rule;  // "" for none
  };
  const TCase cases[] = {
      {R"g(  return ZQJQuery + "(\"#" + GetTagAID() + "\").width(1);";)g", "jquery-concat"},
      {R"g(  return GetIDJQuery() + ".trigger(\"click\");";)g", "id-concat"},
      {R"g(  s = "$(\"#" + id + "\")";)g", "id-selector"},
      {R"g(  js.AddF("var grid = %s(\"#%s\");", {ZQJQuery, t});)g", "format-script"},
      {R"g(  js.AddF(" grid.setGridWidth(ARect.Width%s);", {w});)g", "format-script"},
      {R"g(  const std::string n = ZQIfDebug("\r\n");)g", "line-break"},
      {R"g(static std::string EscapeQuotes(const std::string& s) {)g", "own-escaper"},
      {R"g(  L.Add(" var fnc = \"" + rtl::JSStringEscape(x) + "\";");)g", "own-escaper"},
      {R"g(  for (const auto& r : GetMembersJSon(AMembers, false, true)) {)g", "setter-loop"},
      {R"g(void TIWZQJQDialogOptions::Queue(const std::string& AScript) {)g", "queue-helper"},
      {R"g(  void Queue(const std::string& AScript);)g", "queue-helper"},
      {R"g(  session->GetCallBackResponse().AddJavaScriptToExecute(s);)g", "side-entrance"},
      {R"g(  if (APropName == "Height") {)g", "name-test"},
      {R"g(  if (!func || func->GetMemberName() != "onClose") return {};)g", "name-test"},
      {R"g(  const std::string member = func ? func->GetMemberName() : std::string();)g", "name-test"},
      // The walk-arounds of a single line's reading and the other spellings.
      {R"g(  return ZQJQuery + ".ajax(" + options + ");";)g", "jquery-concat"},
      {R"g(  s.Add(JQueryReady(false) + "function(){");)g", "ready-concat"},
      {R"g(  ZQAddJavaScriptToAjaxResponse(jsDisabledClass());)g", "side-entrance"},
      {R"g(    zq::ZQAddJavaScriptToAjaxResponse(AScript);)g", "side-entrance"},
      {R"g(  ops.Raw(TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());)g", "raw-text"},
      {R"g(  if (!bind.empty()) ops.Raw(bind);)g", "raw-text"},
      {R"g(  AOps->Raw("a(" + x + ");");)g", "raw-text"},
      {R"g(  std::string s = ZQGetJQuery(GetJQHTMLName()) + ".x()";)g", "element-spelling"},
      {R"g(  const TZQPart self = TZQPart::Expr(GetIDJQuery());)g", "element-spelling"},
      {R"g(  ops.At(TZQPart::Expr(FGrid->GetIDJQuery())).Method("show");)g", "element-spelling"},
      {R"g(  ops.At(TZQPart::Select("#" + GetJQHTMLName() + " .x")).Method("hide");)g", "element-spelling"},
      {R"g(  AddEvent("tap", "#%s", handler);)g", "element-spelling"},
      {R"g(  return inherited + TIWZQJScript::LineBreak() + s.GetText();)g", "line-join"},
      {R"g(  const std::string n = TIWZQJScript::LineBreak();)g", "line-join"},
      {R"g(      .Str("[aria-describedby=" + ZQCssString(GetJQHTMLName()) + "]"))g", "own-escaper"},
      // What stays allowed: messages through Format, the typed writers.
      {R"g(  ops.Raw("fixed();");)g", ""},
      {R"g(  b.Raw(R"js($.x({a:1});)js");)g", ""},
      {R"g(  ops.Splice(tab->GetJQEvents()->GetRenderJavascript(true));)g", ""},
      {R"g(  const TZQPart self = TZQPart::Element(this);)g", ""},
      {R"g(  ops.At(TZQPart::Id(GetJQHTMLName())).Method("hide");)g", ""},
      {R"g(  w.Code(".x(").Str(rtl::CSSString(name)).Code(")");)g", ""},
      {R"g(  ops.At(p).Break().RemoveClass("a").Break().AddClass("b");)g", ""},
      {R"g(  throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {AIndex}));)g", ""},
      {R"g(  ops.At(TZQPart::Id(GetTagAID())).Css("width", TZQValue::Str("90px"));)g", ""},
      {R"g(  // ZQJQuery + "(" in a comment is prose)g", ""},
      // A member's name as data, and a row that carries its hook.
      {R"g(  chain.Code(".on(").Str(f->GetMemberName()).Code(", ");)g", ""},
      {R"g(  X(gcSUrl, SUrl, String, Auto, "surl", ZQDef("").Value(&TIWZQJQGridCol::SUrlValue)))g", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    const std::vector<std::string> broken = RulesBroken(c.Line);
    if (*c.Rule == 0)
      EXPECT_TRUE(broken.empty()) << broken.front();
    else
      EXPECT_NE(std::find(broken.begin(), broken.end(), c.Rule), broken.end());
  }
}

// A statement is read across its lines: a line that ends with "+" or an
// open "(" is read with the lines that continue it.
TEST(ModelGuard, StatementsAreReadAcrossLines) {
  struct TCase {
    std::vector<std::string> Lines;
    std::vector<std::vector<std::string>> Rules;  // per line
  };
  const TCase cases[] = {
      {{R"g(  return "var gview = " + GetGrid()->GetIDJQuery() +)g", R"g(         ".jqGrid("getGridParam");";)g"},
       {{"id-concat"}, {}}},
      {{R"g(  ops.Raw()g", R"g(      "fixed();");)g"}, {{}, {}}},
      {{R"g(  ops.Raw()g", R"g(      TZQScriptWriter("a(").Str(x).Code(");").Take());)g"}, {{"raw-text"}, {}}},
      {{R"g(  s = ZQJQuery +)g", R"g(      ".ajax(" + options + ");";)g"}, {{"jquery-concat"}, {}}},
      // A rule the next line breaks alone is that line's.
      {{R"g(  s = a +)g", R"g(      GetIDJQuery() + ".x()";)g"}, {{}, {"id-concat"}}},
      {{R"g(  // GetIDJQuery() +)g", R"g(  ".x()";)g"}, {{}, {}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines.front());
    for (std::size_t i = 0; i < c.Lines.size(); ++i) EXPECT_EQ(RulesBrokenAt(c.Lines, i), c.Rules[i]) << i;
  }
}

TEST(ModelGuard, TheCoreIsHeldToTheNameTestOnly) {
  struct TCase {
    const char* Line;
    const char* Rule;  // "" for none
  };
  const TCase cases[] = {
      // The framework's and the widgets' option classes: a hook on the row,
      // or a declaration, as in a component.
      {R"g(  return f && f->GetMemberName() == "stop";)g", "name-test"},
      {R"g(  if (APropName != "Helper" || !IsFuncStored(jqdgHelperFunc)) return false;)g", "name-test"},
      {R"g(  const std::string name = f->GetMemberName();)g", "name-test"},
      {R"g(  if (!func || func->GetMemberName() != "failCallback" || !GetAlertOnFail()) return {};)g", "name-test"},
      {R"g(  return APropName == "Serie" || APropName == "SeriesStyles";)g", "name-test"},
      {R"g(  const std::string member = func->GetMemberName();)g", "name-test"},
      // The core writes the operations and the script text itself.
      {R"g(  s.Add("  " + ZQJQuery + "(" + ZQJsEscape(x) + ").val(isvalid);");)g", ""},
      {R"g(  s.AddF("var $el = %s, isvalid;", {GetFormExpression()});)g", ""},
      {R"g(  return "var myarr = [];" + TIWZQJScript::LineBreak() + "\r\n";)g", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    const std::vector<std::string> broken = RulesBroken(c.Line, true);
    if (*c.Rule == 0)
      EXPECT_TRUE(broken.empty()) << broken.front();
    else
      EXPECT_EQ(broken, std::vector<std::string>{c.Rule});
  }
}

TEST(ModelGuard, NoNewWayAroundTheModelAndNoStaleAllowance) {
  ASSERT_TRUE(fs::exists(kRoot / "components")) << kRoot;
  std::map<std::string, int> baseline = ReadBaseline(kLists / "baseline.txt");
  const std::vector<TAllowed> allowed = ReadAllowed(kLists / "allowed.txt");
  std::set<std::size_t> allowedUsed;
  std::map<std::string, std::vector<THit>> remaining;  // "file rule" -> hits the fixed list does not cover
  for (const THit& h : Scan(kRoot)) {
    bool fixed = false;
    for (std::size_t i = 0; i < allowed.size() && !fixed; ++i)
      if (allowed[i].File == h.File && allowed[i].Rule == h.Rule && allowed[i].Text == h.Text) {
        fixed = true;
        allowedUsed.insert(i);
      }
    if (!fixed) remaining[h.File + " " + h.Rule].push_back(h);
  }
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    const TAllowed& a = allowed[i];
    EXPECT_FALSE(a.Reason.empty()) << "allowed.txt: an entry without its reason: " << a.File;
    EXPECT_TRUE(allowedUsed.count(i)) << "allowed.txt: stale entry (no such line any more), remove it: " << a.File
                                      << " | " << a.Rule << " | " << a.Text;
  }
  const std::string rulesHelp = [] {
    std::string s;
    for (const TRule& r : Rules()) s += std::string("\n  ") + r.Name + ": " + r.Why;
    return s;
  }();
  for (const auto& [key, hits] : remaining) {
    const int known = baseline.count(key) ? baseline[key] : 0;
    if (static_cast<int>(hits.size()) <= known) continue;
    std::string lines;
    for (const THit& h : hits) lines += "\n  " + h.File + ":" + std::to_string(h.Line) + ": " + h.Text;
    ADD_FAILURE() << "a new way around the widget model (" << hits.front().Rule << "): " << hits.size()
                  << " found in " << hits.front().File << ", " << known << " known not yet converted:" << lines
                  << "\nwrite it with TZQWidgetOps (docs/development.md, \"Writing a component\"); rules:"
                  << rulesHelp;
  }
  for (const auto& [key, count] : baseline) {
    const int found = remaining.count(key) ? static_cast<int>(remaining[key].size()) : 0;
    EXPECT_LE(count, found) << "baseline.txt is stale: \"" << key << " " << count << "\" but " << found
                            << " found; lower it to " << found << (found ? "" : " (remove the line)");
  }
}

}  // namespace
