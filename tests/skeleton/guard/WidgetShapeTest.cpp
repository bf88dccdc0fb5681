// The one shape of a palette class, read from the sources: every class on the
// design palettes (the desktop plug-in's and the mobile one's) that writes
// script writes it through its one method (it implements IIWZQWidgetWriter,
// and every GetRenderScript on its way down from the framework derives the
// render from that method; a start-up script a framework class writes for
// it, not overridden below, is its own too), and every option class's
// GetMemberSetterScriptParts hands the change to its owner's one method
// instead of writing script itself. Two lists beside it: shape-baseline.txt, the classes not yet on
// the one shape (it only shrinks: an entry that holds no more fails), and
// shape-allowed.txt, the classes that keep another shape with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/skeleton/guard/GuardText.h"

namespace {

namespace fs = std::filesystem;
using zqguard::Trim;

const fs::path kRoot = ZQ_GUARD_SOURCE_ROOT;
const fs::path kLists = kRoot / "tests/skeleton/guard";

std::string ReadFile(const fs::path& APath) {
  std::ifstream in(APath);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The text with its comments blanked out (string literals kept).
std::string WithoutComments(const std::string& AText) {
  std::string r = AText;
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (r[i] == '"') {  // a literal: skip to its end
      for (++i; i < r.size() && r[i] != '"'; ++i)
        if (r[i] == '\\') ++i;
    } else if (r.compare(i, 2, "//") == 0) {
      while (i < r.size() && r[i] != '\n') r[i++] = ' ';
    } else if (r.compare(i, 2, "/*") == 0) {
      const std::size_t end = r.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? r.size() : end + 2;
      for (; i < stop; ++i)
        if (r[i] != '\n') r[i] = ' ';
    }
  }
  return r;
}

/// The text between the brace at `AOpen` and its partner (without them).
std::string Body(const std::string& AText, std::size_t AOpen) {
  int depth = 0;
  for (std::size_t i = AOpen; i < AText.size(); ++i) {
    if (AText[i] == '{') ++depth;
    if (AText[i] == '}' && --depth == 0) return AText.substr(AOpen + 1, i - AOpen - 1);
  }
  return AText.substr(AOpen + 1);
}

/// A class as the sources declare it.
struct TClass {
  std::vector<std::string> Bases;
  std::string File;
  /// The bodies of its GetRenderScript and GetMemberSetterScriptParts,
  /// inline or out of line ("" when it has none).
  std::map<std::string, std::string> Methods;
  bool Declares(const std::string& AMethod) const { return Methods.count(AMethod) != 0; }
};

const char* const kMethods[] = {"GetRenderScript", "GetMemberSetterScriptParts"};

/// The classes of components/, mobile/ and core/.
std::map<std::string, TClass> ReadClasses() {
  std::map<std::string, TClass> classes;
  std::vector<fs::path> files;
  for (const char* folder : {"components", "mobile", "core"})
    for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
  std::sort(files.begin(), files.end());
  static const std::regex decl(R"((class|struct)\s+(\w+)\s*(final\s*)?:\s*([^{;()]+)\{)");
  static const std::regex outOfLine(R"(\b(\w+)::(GetRenderScript|GetMemberSetterScriptParts)\([^)]*\)\s*(const\s*)?(override\s*)?\{)");
  static const std::regex inlineDef(R"(\b(GetRenderScript|GetMemberSetterScriptParts)\([^)]*\)\s*(const\s*)?(override\s*)?(final\s*)?\{)");
  std::vector<std::pair<std::string, std::string>> sources;  // file, text
  for (const fs::path& f : files) sources.push_back({fs::relative(f, kRoot).generic_string(), WithoutComments(ReadFile(f))});
  for (const auto& [file, text] : sources) {
    for (std::sregex_iterator m(text.begin(), text.end(), decl), end; m != end; ++m) {
      TClass& c = classes[(*m)[2]];
      c.File = file;
      std::stringstream bases((*m)[4].str());
      for (std::string b; std::getline(bases, b, ',');) {
        // A mixin template's argument is a base too: TIWZQJQMFlow<TIWZQJQCustomSignature>.
        if (const std::size_t lt = b.find('<'); lt != std::string::npos)
          if (const std::string arg = Trim(b.substr(lt + 1, b.rfind('>') - lt - 1)); !arg.empty())
            c.Bases.push_back(arg.substr(arg.rfind("::") == std::string::npos ? 0 : arg.rfind("::") + 2));
        b = Trim(std::regex_replace(b, std::regex(R"(\b(public|protected|private|virtual)\b|<.*)"), ""));
        if (!b.empty()) c.Bases.push_back(b.substr(b.rfind("::") == std::string::npos ? 0 : b.rfind("::") + 2));
      }
      const std::size_t open = m->position() + m->length() - 1;
      const std::string body = Body(text, open);
      for (std::sregex_iterator d(body.begin(), body.end(), inlineDef); d != end; ++d)
        c.Methods[(*d)[1]] = Body(body, d->position() + d->length() - 1);
    }
  }
  for (const auto& [file, text] : sources)
    for (std::sregex_iterator m(text.begin(), text.end(), outOfLine), end; m != end; ++m)
      classes[(*m)[1]].Methods[(*m)[2]] = Body(text, m->position() + m->length() - 1);
  return classes;
}

/// The palette classes: the desktop plug-in's palette table and the mobile
/// plug-in's registration call.
std::vector<std::string> PaletteClasses() {
  std::vector<std::string> names;
  const std::string desktop = WithoutComments(ReadFile(kRoot / "ide/components/IWZQDclCompsReg.cpp"));
  const std::size_t at = desktop.find("DesktopPalette() {");
  EXPECT_NE(at, std::string::npos) << "the desktop palette table";
  const std::string table = Body(desktop, desktop.find('{', at));
  static const std::regex quoted(R"re("(T\w+)")re");
  for (std::sregex_iterator m(table.begin(), table.end(), quoted), end; m != end; ++m) names.push_back((*m)[1]);
  // The mobile palette: class infos and the functions that answer one.
  std::map<std::string, std::string> byFunction;
  static const std::regex function(R"(TClassInfo\*\s+(\w+)\(\)\s*\{\s*return\s+(\w+::)*(\w+)::StaticClass\(\);)");
  for (const auto& e : fs::directory_iterator(kRoot / "ide/mobile")) {
    const std::string text = ReadFile(e.path());
    for (std::sregex_iterator m(text.begin(), text.end(), function), end; m != end; ++m) byFunction[(*m)[1]] = (*m)[3];
  }
  const std::string mobile = WithoutComments(ReadFile(kRoot / "ide/mobile/IWZQDclMobileReg.cpp"));
  const std::size_t call = mobile.find("RegisterComponents(");
  EXPECT_NE(call, std::string::npos) << "the mobile palette's registration";
  const std::string list = Body(mobile, mobile.find('{', call));
  static const std::regex entry(R"((\w+)::StaticClass\(\)|(\w+)\(\))");
  for (std::sregex_iterator m(list.begin(), list.end(), entry), end; m != end; ++m) {
    if ((*m)[1].matched) names.push_back((*m)[1]);
    else if (byFunction.count((*m)[2])) names.push_back(byFunction[(*m)[2]]);
    else ADD_FAILURE() << "the mobile palette names a class through " << (*m)[2] << "(), which answers none found";
  }
  return names;
}

/// A class and its ancestors, itself first, as far as the sources declare them.
std::vector<std::string> Lineage(const std::map<std::string, TClass>& AClasses, const std::string& AName) {
  std::vector<std::string> order{AName};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto c = AClasses.find(order[i]);
    if (c == AClasses.end()) continue;
    for (const std::string& b : c->second.Bases)
      if (std::find(order.begin(), order.end(), b) == order.end()) order.push_back(b);
  }
  return order;
}

/// What a render derived from the one method calls: the desktop wrapper
/// ZQWidgetRenderScript, the mobile base's WidgetRenderScript (its pageinit
/// wrapper) or ZQJQMWidgetReadyScript (the ready one), or the method itself.
bool DerivesFromTheOneMethod(const std::string& ABody) {
  return ABody.find("WidgetRenderScript(") != std::string::npos ||
         ABody.find("ZQJQMWidgetReadyScript(") != std::string::npos ||
         ABody.find("WriteWidgetScript(") != std::string::npos;
}

/// Whether a render writes script: anything but the framework's empty one.
bool WritesScript(const std::string& ABody) { return Trim(ABody) != "return {};"; }

/// A setter override that hands the change to its owner's one method: one
/// statement, the owner-writes default or the owner's WriteWidgetScript.
bool HandsToTheOwner(const std::string& ABody) {
  const bool hands = ABody.find("ZQOwnerWritesChanges<") != std::string::npos ||
                     ABody.find("WriteWidgetScript(") != std::string::npos ||
                     ABody.find("GetMemberSetterScriptParts(") != std::string::npos;
  return hands && std::count(ABody.begin(), ABody.end(), ';') <= 1;
}

/// The findings "<class> <check>": `render` for a palette class that writes
/// its script another way than through its one method, `setter` for an
/// option class of the components whose setter override writes script.
struct TFindings {
  std::set<std::string> Failing;
  int Palette = 0, OneMethod = 0, NoScript = 0, Setters = 0;
};

TFindings Find() {
  TFindings r;
  const std::map<std::string, TClass> classes = ReadClasses();
  for (const std::string& name : PaletteClasses()) {
    ++r.Palette;
    const auto own = classes.find(name);
    EXPECT_NE(own, classes.end()) << "the palette names " << name << ", which no source declares";
    if (own == classes.end()) continue;
    bool writer = false, scripted = false, derived = true, overridden = false;
    for (const std::string& a : Lineage(classes, name)) {
      if (a == "IIWZQWidgetWriter") writer = true;
      const auto c = classes.find(a);
      if (c == classes.end()) continue;
      const auto m = c->second.Methods.find("GetRenderScript");
      if (m == c->second.Methods.end()) continue;
      // A render the framework writes for the class (the nearest one, not
      // overridden on the way down) is its start-up script too, unless it is
      // the framework's empty one.
      const bool framework = c->second.File.rfind("core/", 0) == 0;
      const bool counts = !framework || (!overridden && WritesScript(m->second));
      overridden = true;
      if (!counts) continue;
      scripted = true;
      if (!DerivesFromTheOneMethod(m->second)) derived = false;
    }
    if (!scripted && !writer) {
      ++r.NoScript;  // it writes no script of its own
      continue;
    }
    if (writer && derived) ++r.OneMethod;
    else r.Failing.insert(name + " render");
  }
  for (const auto& [name, c] : classes) {
    if (c.File.rfind("core/", 0) == 0) continue;
    const auto m = c.Methods.find("GetMemberSetterScriptParts");
    if (m == c.Methods.end()) continue;
    ++r.Setters;
    if (!HandsToTheOwner(m->second)) r.Failing.insert(name + " setter");
  }
  return r;
}

/// "<class> <check>" lines of a list, comments and blank lines left out;
/// with `AReasons` the allow-list form "<class> | <check> | <reason>".
std::vector<std::string> ReadList(const fs::path& APath, bool AReasons, std::vector<std::string>* AFaults) {
  std::vector<std::string> entries;
  std::ifstream in(APath);
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (!AReasons) {
      entries.push_back(line);
      continue;
    }
    const std::size_t a = line.find(" | "), b = a == std::string::npos ? a : line.find(" | ", a + 3);
    if (b == std::string::npos || Trim(line.substr(b + 3)).empty()) {
      AFaults->push_back("shape-allowed.txt: an entry without its reason: " + line);
      continue;
    }
    entries.push_back(Trim(line.substr(0, a)) + " " + Trim(line.substr(a + 3, b - a - 3)));
  }
  return entries;
}

TEST(WidgetShape, TheChecksTellTheShapes) {
  EXPECT_TRUE(DerivesFromTheOneMethod("\n  return ZQWidgetRenderScript(this);\n"));
  EXPECT_TRUE(DerivesFromTheOneMethod(" return WidgetRenderScript(this); "));
  EXPECT_TRUE(DerivesFromTheOneMethod(" return ZQJQMWidgetReadyScript(this); "));
  EXPECT_FALSE(DerivesFromTheOneMethod("\n  std::string s = inherited::GetRenderScript();\n  return s + Own();\n"));
  EXPECT_FALSE(WritesScript(" return {}; "));
  EXPECT_TRUE(WritesScript("\n  std::string r = TIWZQJQComponent::GetRenderScript();\n  return r + Own();\n"));
  EXPECT_TRUE(HandsToTheOwner(" ZQOwnerWritesChanges<TIWZQJQCustomRating>(this, AMembers, AScript); "));
  EXPECT_TRUE(HandsToTheOwner("\n  if (TIWZQJQCustomRating* r = GetJQRating()) r->WriteWidgetScript(AScript, AMembers);\n"));
  EXPECT_FALSE(HandsToTheOwner("\n  if (AMembers->GetItemByMember(m)) AScript->Add(jsShow());\n  AMembers->Remove(m);\n"));
  EXPECT_FALSE(HandsToTheOwner(" AScript->Add(\"x();\"); "));
  EXPECT_EQ(WithoutComments("a(); // b \"c\"\nd(\"//e\"); /* f\ng */ h();"),
            "a(); " + std::string(8, ' ') + "\nd(\"//e\"); " + std::string(4, ' ') + "\n" + std::string(4, ' ') + " h();");
}

TEST(WidgetShape, EveryPaletteClassWritesThroughItsOneMethod) {
  const TFindings found = Find();
  std::vector<std::string> faults;
  const std::vector<std::string> baseline = ReadList(kLists / "shape-baseline.txt", false, &faults);
  const std::vector<std::string> allowed = ReadList(kLists / "shape-allowed.txt", true, &faults);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  EXPECT_TRUE(std::is_sorted(baseline.begin(), baseline.end())) << "shape-baseline.txt: keep it sorted";
  std::set<std::string> listed(baseline.begin(), baseline.end());
  listed.insert(allowed.begin(), allowed.end());
  for (const std::string& f : found.Failing)
    EXPECT_TRUE(listed.count(f)) << "not on the one shape: " << f
                                 << " (render: implement IIWZQWidgetWriter::WriteWidgetScript and derive "
                                    "GetRenderScript with ZQWidgetRenderScript(this); setter: hand the change "
                                    "to the owner, ZQOwnerWritesChanges<Owner>(this, AMembers, AScript); "
                                    "docs/development.md, \"Writing a component\")";
  for (const std::string& l : listed)
    EXPECT_TRUE(found.Failing.count(l)) << "stale entry, remove it: \"" << l << "\" is on the one shape now (or gone)";
  std::cout << "palette classes " << found.Palette << ": on the one method " << found.OneMethod << ", no script "
            << found.NoScript << ", listed " << (found.Palette - found.OneMethod - found.NoScript)
            << "; setter overrides " << found.Setters << ", writing script " << [&] {
                 int n = 0;
                 for (const std::string& f : found.Failing) n += f.size() > 7 && f.ends_with(" setter");
                 return n;
               }()
            << "\n";
}

}  // namespace
