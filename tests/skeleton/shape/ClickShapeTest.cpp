// The one shape of a palette class, seen at run time: every class the two
// design plug-ins put on their palettes (the desktop one's and the mobile
// one's, as their own registration lists them) is made on a form of a test
// session and rendered; a class that writes script writes its first render
// through its one method (IIWZQWidgetWriter::WriteWidgetScript), a class that
// writes none writes none. Then every published Boolean, Integer and String
// property of the control and of the option objects it holds is changed in a
// click and set back in the next: whatever the callback answer holds for the
// change is one item, written by the control's one method (its option
// setters or the delivery of its change set, never a script of its own
// beside them), with the text it was given as a literal, never as code.
// The source half of the check is tests/skeleton/guard/WidgetShapeTest.cpp.
// A list beside it, click-allowed.txt, names what cannot be checked so, with
// its reason (an entry that excuses nothing fails as stale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "ide/components/IWZQDclCompsReg.h"
#include "ide/mobile/IWZQDclMobileReg.h"
#include "platform/classes/TypInfo.h"
#include "platform/ide/DesignIntf.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/mobile/pages/MobileTestSupport.h"
#include "tests/skeleton/guard/GuardText.h"

namespace {

namespace fs = std::filesystem;
using zqguard::Trim;

const fs::path kAllowList = fs::path(ZQ_CLICK_SOURCE_DIR) / "click-allowed.txt";

/// The text a String property is set to: quotes of both kinds, each followed
/// by the marker, a line break and the end of a script block. Written as a
/// literal, every marker stays inside a string literal of the script.
constexpr const char* kMarker = "zqMark";
const std::string kText = "Say \"zqMark\" it's zqMark\nzqMark </script> \\ end";

// ---------------------------------------------------------------------------
// The palette catalogue, as the design plug-ins register it.
// ---------------------------------------------------------------------------

struct TPaletteClass {
  const rtl::TClassInfo* Class;
  bool Mobile;
};

/// The classes the desktop and the mobile plug-in register on their palette
/// pages, in their order: their registration runs under a package scope of
/// its own and the host's palette is read back. The registrations stay for
/// the process (withdrawing would also take back class registrations the
/// run-time units made).
const std::vector<TPaletteClass>& PaletteClasses() {
  static const std::vector<TPaletteClass> classes = [] {
    {
      ide::TPackageScope scope("clickshape-desktop");
      zqdcl::DclCompsRegister();
    }
    {
      ide::TPackageScope scope("clickshape-mobile");
      zqdcl::DclMobileRegister();
    }
    std::vector<TPaletteClass> r;
    for (const ide::TPaletteEntry& e : ide::GetPalette()) {
      if (e.Package == "clickshape-desktop") r.push_back({e.ComponentClass, false});
      if (e.Package == "clickshape-mobile" && e.Page == zqdcl::ZQMobilePalettePage) r.push_back({e.ComponentClass, true});
    }
    return r;
  }();
  return classes;
}

// ---------------------------------------------------------------------------
// The callback answer and the script in it.
// ---------------------------------------------------------------------------

/// The items of a callback answer: each element inside <response>, whole
/// ("<execute>...</execute>", "<control .../>" or "<control ...>...</control>").
std::vector<std::string> AnswerItems(const std::string& AAnswer) {
  std::vector<std::string> items;
  const std::size_t open = AAnswer.find("<response>");
  const std::size_t close = AAnswer.rfind("</response>");
  if (open == std::string::npos || close == std::string::npos || close < open) return {AAnswer};
  const std::string body = AAnswer.substr(open + 10, close - open - 10);
  std::size_t at = 0;
  while (at < body.size()) {
    if (body[at] != '<') {
      ++at;
      continue;
    }
    std::size_t nameEnd = body.find_first_of(" />", at + 1);
    const std::string name = body.substr(at + 1, nameEnd - at - 1);
    const std::size_t tagEnd = body.find('>', at);
    if (tagEnd == std::string::npos) break;
    std::size_t end;
    if (body[tagEnd - 1] == '/') {
      end = tagEnd + 1;
    } else if (name == "execute") {
      // CDATA sections may hold anything but their own end.
      std::size_t p = tagEnd + 1;
      while (body.compare(p, 9, "<![CDATA[") == 0) p = body.find("]]>", p) + 3;
      end = body.find("</execute>", p) + 10;
    } else {
      // Elements nest only inside their own kind's end.
      end = body.find("</" + name + ">", tagEnd);
      end = end == std::string::npos ? body.size() : end + name.size() + 3;
    }
    items.push_back(body.substr(at, end - at));
    at = end;
  }
  return items;
}

/// The script of an <execute> item, its CDATA sections joined.
std::string ExecuteScript(const std::string& AItem) {
  std::string script;
  for (std::size_t p = AItem.find("<![CDATA["); p != std::string::npos; p = AItem.find("<![CDATA[", p)) {
    const std::size_t end = AItem.find("]]>", p + 9);
    script += AItem.substr(p + 9, end - p - 9);
    p = end;
  }
  return script;
}

/// Whether `AMarker` occurs in `AScript` outside its string literals and
/// comments: a text that entered the script as code. Regular expression
/// literals are told from a division by what stands before the slash.
bool OutsideLiterals(const std::string& AScript, const std::string& AMarker) {
  char last = ';';  // the last character of code that is not a blank
  for (std::size_t i = 0; i < AScript.size(); ++i) {
    const char ch = AScript[i];
    if (ch == '"' || ch == '\'' || ch == '`') {
      for (++i; i < AScript.size() && AScript[i] != ch; ++i) {
        if (AScript[i] == '\\') ++i;
        else if (ch != '`' && (AScript[i] == '\n' || AScript[i] == '\r')) break;  // an unended literal
      }
      last = ch;
    } else if (AScript.compare(i, 2, "//") == 0) {
      while (i < AScript.size() && AScript[i] != '\n') ++i;
    } else if (AScript.compare(i, 2, "/*") == 0) {
      i = AScript.find("*/", i + 2);
      if (i == std::string::npos) return false;
      ++i;
    } else if (ch == '/' && std::string("(,=:[!&|?{};").find(last) != std::string::npos) {
      bool inClass = false;
      for (++i; i < AScript.size() && (inClass || AScript[i] != '/'); ++i) {
        if (AScript[i] == '\\') ++i;
        else if (AScript[i] == '[') inClass = true;
        else if (AScript[i] == ']') inClass = false;
      }
      last = '/';
    } else if (AScript.compare(i, AMarker.size(), AMarker) == 0) {
      return true;
    } else if (!std::isspace(static_cast<unsigned char>(ch))) {
      last = ch;
    }
  }
  return false;
}

/// Whether the script holds the end of a script block as it stands.
bool EndsAScriptBlock(const std::string& AScript) {
  std::string lower = AScript;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("</script") != std::string::npos;
}

/// The text without its blanks and line ends.
std::string WithoutBlanks(std::string AText) {
  AText.erase(std::remove_if(AText.begin(), AText.end(), [](unsigned char c) { return std::isspace(c); }), AText.end());
  return AText;
}

// ---------------------------------------------------------------------------
// The properties a click changes.
// ---------------------------------------------------------------------------

enum class TKind { Boolean, Integer, String };

/// A published property of the control or of an option object it holds.
struct TProbe {
  std::string Path;  // "JQButtonOptions.Label_"
  rtl::TObject* Object;
  const rtl::TPropInfo* Prop;
  TKind Kind;
  /// A String of a handler (its script, its condition): code by design,
  /// not a text the script must keep literal.
  bool Code = false;
};

bool KindOf(const rtl::TPropInfo& AProp, TKind& AKind) {
  const rtl::TTypeInfo* t = AProp.PropType();
  if (!t) return false;
  switch (t->Kind) {
    case rtl::tkEnumeration:
      if (t != rtl::TypeInfoBoolean()) return false;
      AKind = TKind::Boolean;
      return true;
    case rtl::tkInteger:
    case rtl::tkInt64:
      AKind = TKind::Integer;
      return true;
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString:
      AKind = TKind::String;
      return true;
    default:
      return false;
  }
}

/// The writable Boolean, Integer and String properties of `AObject` and of
/// the objects it holds (its option objects and theirs: not the components
/// it links to, which are controls of their own).
void CollectProbes(rtl::TObject* AObject, const std::string& APrefix, std::set<rtl::TObject*>& ASeen,
                   std::vector<TProbe>& AProbes) {
  if (!AObject || !ASeen.insert(AObject).second) return;
  for (const rtl::TPropInfo* p : rtl::GetPropList(AObject->ClassType())) {
    if (APrefix.empty() && p->Name == "Name") continue;  // the control's identity, not its state
    if (p->Kind == rtl::tkClass) {
      rtl::TObject* child = nullptr;
      try {
        child = rtl::GetObjectProp(AObject, *p);
      } catch (const std::exception&) {
        continue;
      }
      if (child && !child->InheritsFrom(rtl::TComponent::StaticClass()))
        CollectProbes(child, APrefix + p->Name + ".", ASeen, AProbes);
      continue;
    }
    TKind kind;
    if (p->HasSetter() && KindOf(*p, kind))
      AProbes.push_back({APrefix + p->Name, AObject, p, kind, AObject->InheritsFrom(zq::TIWZQFunc::StaticClass())});
  }
}

// ---------------------------------------------------------------------------
// The allow-list.
// ---------------------------------------------------------------------------

/// "<class> | <property path> | <reason>"; "*" stands for any class or any
/// property, "<object>.*" for every property of an object the control holds.
struct TAllowed {
  std::string Class, Path, Line;
  int Used = 0;
  bool Covers(const std::string& AClass, const std::string& APath) const {
    // "<object>.*": every property of an object the control holds.
    const bool under = Path.size() > 2 && Path.ends_with(".*") && APath.starts_with(Path.substr(0, Path.size() - 1));
    return (Class == "*" || Class == AClass) && (Path == "*" || Path == APath || under);
  }
};

std::vector<TAllowed> ReadAllowList(std::vector<std::string>& AFaults) {
  std::vector<TAllowed> entries;
  std::ifstream in(kAllowList);
  if (!in) AFaults.push_back("cannot read " + kAllowList.string());
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find(" | "), b = a == std::string::npos ? a : line.find(" | ", a + 3);
    if (b == std::string::npos || Trim(line.substr(b + 3)).empty()) {
      AFaults.push_back("click-allowed.txt: an entry without its reason: " + line);
      continue;
    }
    entries.push_back({Trim(line.substr(0, a)), Trim(line.substr(a + 3, b - a - 3)), line});
  }
  return entries;
}

// ---------------------------------------------------------------------------
// One class on a form.
// ---------------------------------------------------------------------------

struct TFigures {
  int Classes = 0, Mobile = 0, Writers = 0, NoScript = 0;
  std::map<TKind, int> Properties, Changes, Refused;
};

class ClickShape : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    zq::ZQForceJavascriptDebug(false);
  }

  /// The class made on a fresh form, rendered, then each property changed
  /// and set back; the faults as "<class> | <path> | <what>".
  void CheckClass(const TPaletteClass& AEntry, std::vector<std::pair<std::string, std::string>>& AFaults) {
    const std::string name = AEntry.Class->ClassName();
    auto fault = [&](const std::string& APath, const std::string& AWhat) {
      AFaults.push_back({name + " | " + APath, name + " | " + APath + " | " + AWhat});
    };
    TearDown();
    SetUp();
    AddClickedButton();
    rtl::TComponent* control = nullptr;
    try {
      vcl::TWinControl* parent = Form;
      if (AEntry.Mobile) {
        auto* page = rtl::Create<zqtest_mobile::TTestPage>(Form);
        page->SetName("Page1");
        page->SetParent(Form);
        parent = page;
      }
      control = AEntry.Class->CreateComponent(Form);
      control->SetName("Probe1");
      if (auto* c = dynamic_cast<vcl::TControl*>(control)) c->SetParent(parent);
    } catch (const std::exception& e) {
      fault("(made)", std::string("cannot be made on a form: ") + e.what());
      return;
    }
    auto* writer = dynamic_cast<zq::IIWZQWidgetWriter*>(control);
    ++Figures.Classes;
    Figures.Mobile += AEntry.Mobile;
    ++(writer ? Figures.Writers : Figures.NoScript);

    // The first render: the page holds what the one method writes.
    std::string page;
    try {
      page = Page();
    } catch (const std::exception& e) {
      fault("(render)", std::string("the page does not render: ") + e.what());
      return;
    }
    if (writer) {
      zq::TIWZQJScript lines;
      writer->WriteWidgetScript(&lines, nullptr);
      const std::string first = Trim(lines.GetText());
      // The page joins the lines its own way: the blanks between them differ.
      if (!first.empty() && WithoutBlanks(page).find(WithoutBlanks(first)) == std::string::npos)
        fault("(render)", "the page's start-up script is not its one method's first render: " + first);
    } else if (auto* js = dynamic_cast<zq::IIWZQJSContainer*>(control); js && !Trim(js->GetRenderScript()).empty()) {
      fault("(render)", "writes a start-up script without a one method: " + js->GetRenderScript());
    }
    if (const std::string idle = Click(); idle != Nothing()) fault("(idle)", "answers a click that changes nothing: " + idle);

    std::vector<TProbe> probes;
    std::set<rtl::TObject*> seen;
    CollectProbes(control, "", seen, probes);
    for (const TProbe& p : probes) {
      ++Figures.Properties[p.Kind];
      CheckProbe(control, writer, p, fault);
    }
  }

  /// The change of one property and its setting back, each in a click.
  template <class F>
  void CheckProbe(rtl::TComponent* AControl, zq::IIWZQWidgetWriter* AWriter, const TProbe& AProbe, F& AFault) {
    rtl::Variant before;
    try {
      before = rtl::GetPropValue(AProbe.Object, *AProbe.Prop);
    } catch (const std::exception&) {
      return;  // write-only
    }
    rtl::Variant changed;
    switch (AProbe.Kind) {
      case TKind::Boolean: changed = rtl::Variant(!before.AsBoolean()); break;
      case TKind::Integer: {
        const rtl::TTypeInfo* t = AProbe.Prop->PropType();
        const long long v = before.AsInt64();
        const bool top = t->Kind == rtl::tkInteger && t->OrdType == rtl::otSLong ? v == 2147483647LL : false;
        changed = rtl::Variant(static_cast<long long>(top ? v - 1 : v + 1));
        break;
      }
      case TKind::String: changed = rtl::Variant(kText); break;
    }
    for (const bool back : {false, true}) {
      const rtl::Variant value = back ? before : changed;
      std::string refused;
      std::vector<std::string> doors;
      Handler = [&] {
        try {
          rtl::SetPropValue(AProbe.Object, *AProbe.Prop, value);
        } catch (const std::exception& e) {
          refused = e.what();
        }
        doors = Doors(AControl, AWriter);
      };
      std::string answer;
      try {
        answer = Click();
      } catch (const std::exception& e) {
        AFault(AProbe.Path, std::string("the click's answer fails: ") + e.what());
        return;
      }
      Handler = nullptr;
      if (!refused.empty()) {
        // A value the property does not take: a clear error, nothing changed.
        if (!back) ++Figures.Refused[AProbe.Kind];
        if (!back) return;
      } else if (!back) {
        ++Figures.Changes[AProbe.Kind];
      }
      const std::string what = back ? "set back: " : "changed: ";
      CheckAnswer(answer, doors, AWriter != nullptr, AProbe.Kind == TKind::String && !AProbe.Code && !back,
                  [&](const std::string& AWhat) { AFault(AProbe.Path, what + AWhat); });
    }
  }

  /// The doors the control's queue was filled through in this click: "setter"
  /// (an option object's setter, which hands it to the control's one method),
  /// "changes" (the delivery of its change set), or what else.
  static std::vector<std::string> Doors(rtl::TComponent* AControl, zq::IIWZQWidgetWriter* AWriter) {
    std::vector<std::string> doors;
    auto* dc = dynamic_cast<zq::IIWZQDispatchComponent*>(AControl);
    auto* list = dc ? dynamic_cast<zq::TIWZQResponseList*>(dc->GetAjaxResponseScriptListIntf(false)) : nullptr;
    if (!list) return doors;
    for (int i = 0; i < list->GetCount(); ++i) {
      zq::TIWZQResponseItem* item = list->GetItem(i);
      if (auto* s = dynamic_cast<zq::TIWZQResponseSetter*>(item)) {
        zq::IIWZQWidgetWriter* owner = nullptr;
        for (rtl::TPersistent* o = s->GetJSonObj(); o && !owner; o = o->GetOwner())
          owner = dynamic_cast<zq::IIWZQWidgetWriter*>(o);
        doors.push_back(owner && owner == AWriter ? "setter" : "the setter of " + s->GetJSonObj()->ClassName() +
                                                                   ", written without the control's one method");
      } else if (auto* e = dynamic_cast<zq::TIWZQResponseEvent*>(item)) {
        const bool changes = AWriter && e->GetEvent() == zq::TIWZQAjaxReponseScriptEvent(
                                                             AWriter, &zq::IIWZQWidgetWriter::ChangesScript);
        doors.push_back(changes ? "changes" : "a response event \"" + e->GetPropName() + "\" of its own");
      } else if (auto* sc = dynamic_cast<zq::TIWZQResponseScript*>(item)) {
        doors.push_back("a script of its own: " + sc->GetScript());
      }
    }
    return doors;
  }

  /// What the answer of one change may hold: nothing, or one item: the
  /// platform's update of the control's element, or one script written
  /// through the one method, its texts literals.
  template <class F>
  static void CheckAnswer(const std::string& AAnswer, const std::vector<std::string>& ADoors, bool AWriter,
                          bool AText, F&& AFault) {
    const std::vector<std::string> items = AnswerItems(AAnswer);
    if (items.size() > 1) AFault("answered in " + std::to_string(items.size()) + " items: " + AAnswer);
    for (const std::string& item : items) {
      if (item.rfind("<control", 0) == 0) continue;  // the platform's update of the element
      if (item.rfind("<execute>", 0) != 0) {
        AFault("answered with " + item);
        continue;
      }
      if (!AWriter) AFault("a class without a one method answers script: " + item);
      for (const std::string& door : ADoors)
        if (door != "setter" && door != "changes") AFault("answered through " + door);
      if (ADoors.empty()) AFault("answered script beside its queue: " + item);
      const std::string script = ExecuteScript(item);
      if (AText && OutsideLiterals(script, kMarker)) AFault("the text entered the script as code: " + script);
      if (AText && EndsAScriptBlock(script)) AFault("the text ends a script block: " + script);
    }
  }

 public:
  TFigures Figures;
};

const char* KindName(TKind AKind) {
  return AKind == TKind::Boolean ? "Boolean" : AKind == TKind::Integer ? "Integer" : "String";
}

TEST(ClickShapeChecks, TheAnswerItemsAndTheLiteralsAreToldApart) {
  EXPECT_EQ(AnswerItems(zqtest::kAnswerHead + "<response></response>"), std::vector<std::string>{});
  EXPECT_EQ(AnswerItems(zqtest::kAnswerHead +
                        "<response><control id=\"A\" type=\"IWREGION\"><attr name=\"title\" value=\"T\"/></control>"
                        "<execute><![CDATA[a();]]><![CDATA[b(\"]]]]><![CDATA[>\");]]></execute>"
                        "<control id=\"B\" type=\"X\"/></response>"),
            (std::vector<std::string>{
                "<control id=\"A\" type=\"IWREGION\"><attr name=\"title\" value=\"T\"/></control>",
                "<execute><![CDATA[a();]]><![CDATA[b(\"]]]]><![CDATA[>\");]]></execute>",
                "<control id=\"B\" type=\"X\"/>"}));
  EXPECT_EQ(ExecuteScript("<execute><![CDATA[b(\"]]]]><![CDATA[>\");]]></execute>"), "b(\"]]>\");");
  struct TCase {
    const char* Script;
    bool Outside;
  };
  const TCase cases[] = {
      {R"(ui.button("option","label","Say \"zqMark\" it's zqMark\nzqMark <\/script> \\ end");)", false},
      {R"(x.html('Say "zqMark" it\'s zqMark');)", false},
      {R"(ui.button("option","label","Say "zqMark" it's");)", true},   // the double quote not escaped
      {R"(x.html('Say "q" it's zqMark');)", true},                     // the single quote not escaped
      {"x(\"a\nzqMark\");", true},                                   // a raw line break ends the literal
      {R"(x(/"/g, "zqMark"); y = 4 / 2; z("zqMark");)", false},       // a regular expression, a division
      {R"(x(1); // zqMark)", false},
      {R"(x(1); /* "zqMark */ y(2);)", false},
      {R"(zqMark();)", true},
  };
  for (const TCase& c : cases) EXPECT_EQ(OutsideLiterals(c.Script, kMarker), c.Outside) << c.Script;
  EXPECT_TRUE(EndsAScriptBlock("x(\"</SCRIPT>\");"));
  EXPECT_FALSE(EndsAScriptBlock("x(\"<\\/script>\");"));
}

TEST(ClickShapeChecks, TheCatalogueIsBothPalettes) {
  int desktop = 0, mobile = 0;
  std::set<const rtl::TClassInfo*> once;
  for (const TPaletteClass& c : PaletteClasses()) {
    ++(c.Mobile ? mobile : desktop);
    EXPECT_TRUE(once.insert(c.Class).second) << c.Class->ClassName();
  }
  std::size_t named = 0;
  for (const auto& call : zqdcl::DesktopPalette()) named += call.size();
  EXPECT_EQ(static_cast<std::size_t>(desktop), named);
  EXPECT_GT(mobile, 0);
}

TEST_F(ClickShape, EveryPaletteClassAnswersAClickThroughItsOneMethod) {
  std::vector<std::string> listFaults;
  std::vector<TAllowed> allowed = ReadAllowList(listFaults);
  for (const std::string& f : listFaults) ADD_FAILURE() << f;
  std::vector<std::pair<std::string, std::string>> faults;
  for (const TPaletteClass& c : PaletteClasses()) CheckClass(c, faults);
  for (const auto& [key, text] : faults) {
    const std::string cls = key.substr(0, key.find(" | ")), path = key.substr(key.find(" | ") + 3);
    bool excused = false;
    for (TAllowed& a : allowed)
      if (a.Covers(cls, path)) excused = ++a.Used;
    EXPECT_TRUE(excused) << text;
  }
  for (const TAllowed& a : allowed)
    EXPECT_GT(a.Used, 0) << "stale entry of click-allowed.txt, remove it: " << a.Line;
  std::cout << "palette classes " << Figures.Classes << " (mobile " << Figures.Mobile << "): one method "
            << Figures.Writers << ", no script " << Figures.NoScript << "; properties";
  for (TKind k : {TKind::Boolean, TKind::Integer, TKind::String})
    std::cout << " " << KindName(k) << " " << Figures.Properties[k] << " (changed " << Figures.Changes[k]
              << ", refused " << Figures.Refused[k] << ")";
  std::cout << "\n";
}

}  // namespace
