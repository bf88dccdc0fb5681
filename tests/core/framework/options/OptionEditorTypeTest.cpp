// Option properties carry their type's own name, so that the design host
// gives the JSON and colour editors exactly the JSON and colour members.
#include <gtest/gtest.h>

#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/ide/DesignEditors.h"

namespace zqtest_editor_types {

using namespace zq;

#define ZQ_TABLE_TYPED(X)                                       \
  X(ttTitle, Title, String, Auto, "title", ZQDef(""))           \
  X(ttData, Data, JSon, Auto, "data", ZQDef("null"))            \
  X(ttShade, Shade, Color, Auto, "shade", ZQDef(""))
ZQ_OPTION_ENUM(TTypedMember, ZQ_TABLE_TYPED)

class TTypedOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTypedOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    ZQ_OPTION_MEMBERS(ZQ_TABLE_TYPED);
  }
  ZQ_OPTION_ACCESSORS(ZQ_TABLE_TYPED)
};
RTL_DEFINE_CLASS(TTypedOptions, "OptionEditorTypeTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_TYPED); }

class TJsonEditor : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TJsonEditor, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
};
RTL_DEFINE_CLASS(TJsonEditor, "OptionEditorTypeTest") {}

TEST(OptionEditorTypes, JsonAndColourMembersCarryTheirTypeNames) {
  std::unique_ptr<TIWZQJSon, void (*)(TIWZQJSon*)> options(
      TIWZQJSon::CreateSingle(TTypedOptions::StaticClass(), nullptr, "Opts"), [](TIWZQJSon* o) { o->Free(); });
  struct TCase {
    const char* Prop;
    const char* Type;
    const char* Editor;
  } cases[] = {{"Title", "string", "TStringProperty"},
               {"Data", "TZQJSon", "TJsonEditor"},
               {"Shade", "TIWZQColor", "TStringProperty"}};
  ide::TPackageScope scope("option-editor-types");
  // Registered under a type of the same name made elsewhere: types match by name.
  // (Type information lives for the whole process: made once.)
  static const rtl::TTypeInfo* const json = rtl::MakeStringTypeInfo("TZQJSon");
  ide::RegisterPropertyEditor(json, nullptr, "", TJsonEditor::StaticClass());
  for (const auto& c : cases) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(options.get(), c.Prop);
    ASSERT_NE(p, nullptr) << c.Prop;
    EXPECT_EQ(p->PropType()->Name, c.Type) << c.Prop;
    EXPECT_EQ(ide::GetPropertyEditorClass(options.get(), *p)->Name, c.Editor) << c.Prop;
  }
  ide::WithdrawPackage("option-editor-types");
}

}  // namespace zqtest_editor_types
