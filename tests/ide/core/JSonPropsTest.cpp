// JSON texts as inspector trees.
#include <gtest/gtest.h>

#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "ide/core/IWZQJSonProps.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/Designer.h"
#include "tests/core/framework/OptionTestSupport.h"

namespace {

using namespace zqdcl;

// The rows under test edit the Groups text of one options object. Every row made by Root() works
// on that same text.
class JSonRows : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // What is registered while the scope lives belongs to this package name, and TearDown
      // withdraws the editors by that name. The braces end the scope before the objects are made.
      ide::TPackageScope scope("dclcore-json");
      RegisterCorePropertyEditors();
    }
    Control = rtl::Create<zqtest::TTestControl>(nullptr);
    Control->SetName("Form1");
    Options = static_cast<zq::TIWZQJQValidateOptions*>(
        zq::TIWZQJSon::CreateSingle(zq::TIWZQJQValidateOptions::StaticClass(), Control, "Validate"));
  }
  void TearDown() override {
    // Options was created for Control, so it goes first.
    Options->Free();
    Control->Free();
    ide::WithdrawPackage("dclcore-json");
  }
  // Stores the text, then asks the editor registry for the row instead of constructing one, so the
  // registration is tested as well. A second call overwrites the text an earlier row was made
  // from.
  std::unique_ptr<ide::TPropertyEditor> Root(const std::string& AText) {
    Options->SetGroups(AText);
    auto row = ide::CreatePropertyEditor(Options, *rtl::GetPropInfo(Options, "Groups"), &Designer);
    EXPECT_EQ(row->ClassName(), "TZQJSonProperty");
    return row;
  }
  // Lists one level only: a nested object appears as its JSON text and is not opened.
  static std::vector<std::string> Children(ide::TPropertyEditor* ARow) {
    std::vector<std::string> v;
    if (ARow->GetAttributes().Contains(ide::paSubProperties))
      ARow->GetProperties([&](ide::TPropertyEditor* c) { v.push_back(c->GetName() + "=" + c->GetValue()); });
    return v;
  }
  static std::vector<std::string> Values(ide::TPropertyEditor* ARow) {
    std::vector<std::string> v;
    ARow->GetValues([&](const std::string& s) { v.push_back(s); });
    return v;
  }
  zqtest::TTestControl* Control = nullptr;
  zq::TIWZQJQValidateOptions* Options = nullptr;
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
};

// Object members are listed by name, so b before a in the text gives a, b; array elements are
// named by their index.
TEST_F(JSonRows, NodesExpandIntoSortedMembersOrIndexedElements) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"[]", {}},
      {"{}", {}},
      {"[1,2]", {"0=1", "1=2"}},
      {"{\"b\":1,\"a\":2}", {"a=2", "b=1"}},
      {"{\"o\":{\"x\":true}}", {"o={\"x\":true}"}},
  };
  for (const auto& [text, rows] : cases) {
    auto root = Root(text);
    EXPECT_EQ(Children(root.get()), rows) << text;
    // An empty object or array must not offer to expand, since there would be nothing below it.
    EXPECT_EQ(root->GetAttributes().Contains(ide::paSubProperties), !rows.empty()) << text;
  }
}

// Rows come sorted, so a is edited before b, and the later edit must keep the earlier one. The x
// given to b is no JSON value and is stored as the string "x", while {"k":null} becomes an object.
TEST_F(JSonRows, SettingAChildStoresTheParsersResultAndRewritesTheText) {
  auto root = Root("{\"b\":1,\"a\":[true,2]}");
  std::vector<std::string> seen;
  root->GetProperties([&](ide::TPropertyEditor* c) {
    if (c->GetName() == "b") c->SetValue("x");
    if (c->GetName() == "a")
      c->GetProperties([&](ide::TPropertyEditor* e) {
        // Counted before the element is replaced: the boolean at 0 offers two values, the number
        // at 1 eight.
        seen.push_back(e->GetName() + ":" + std::to_string(Values(e).size()));
        if (e->GetName() == "1") e->SetValue("{\"k\":null}");
      });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0:2", "1:8"}));
  // The member keeps the text in its own form (member order, bare names).
  EXPECT_EQ(Options->GetGroups(), "{b:\"x\",a:[true,{k:null}]}");
  EXPECT_TRUE(Designer.IsModified());
}

// A boolean offers only its two values, a number a starting value for each kind of node.
TEST_F(JSonRows, ValueListsByNodeKind) {
  auto number = Root("5");
  EXPECT_EQ(Values(number.get()),
            (std::vector<std::string>{"{}", "[]", "\"\"", "null", "true", "false", "0", "0.0"}));
  auto flag = Root("true");
  EXPECT_EQ(Values(flag.get()), (std::vector<std::string>{"true", "false"}));
  auto root = Root("[1]");
  // The root can change its kind, here from array to object. The row shows quoted names while the
  // property stores bare ones.
  root->SetValue("{\"z\":0}");
  EXPECT_EQ(Options->GetGroups(), "{z:0}");
  EXPECT_EQ(root->GetValue(), "{\"z\":0}");
}

}  // namespace
