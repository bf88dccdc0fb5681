// The framework's colour properties publish the type "TIWColor", so that the
// design host gives a colour editor registered for it exactly those
// properties and no other integers.
#include <gtest/gtest.h>

#include <memory>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "platform/ide/DesignEditors.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zqtest_colour_type {

// Adds nothing to the integer editor. It exists so that its class name shows which registration
// was chosen.
class TColourEditor : public ide::TIntegerProperty {
  RTL_DECLARE_CLASS(TColourEditor, ide::TIntegerProperty)
 public:
  using ide::TIntegerProperty::TIntegerProperty;
};
RTL_DEFINE_CLASS(TColourEditor, "ColourTypeTest") {}

TEST(ColourType, FrameworkColourPropertiesCarryTheTIWColorName) {
  iw::TIWApplication session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  // Set before the form and its controls are created, and cleared only after the form has been
  // freed.
  iw::gSetWebApplicationThreadVar(&session);
  auto* form = rtl::Create<iw::TIWAppForm>(session);
  auto* label = rtl::Create<iw::TIWLabel>(form);
  auto* region = rtl::Create<iw::TIWRegion>(form);
  zq::TIWZQFont font;
  zq::TIWZQContainerBorderOptions border;
  vcl::TFont plainFont;

  // Ties the editor registration to the package name, so that WithdrawPackage with the same name
  // can undo it at the end.
  ide::TPackageScope scope("colour-type");
  // Registered under a type of the same name made elsewhere: types match by name.
  static const rtl::TTypeInfo* const colour = rtl::MakeOrdinalTypeInfo("TIWColor", rtl::otSLong);
  // No class is given, so the property's type decides. That is why one registration serves label,
  // region, form, font and border alike.
  ide::RegisterPropertyEditor(colour, nullptr, "", TColourEditor::StaticClass());
  // The last two rows are the counter-examples. Width is an integer that is not a colour, and the
  // plain TFont has a property called Color whose type is "Integer", so neither an integer type
  // nor the property name is enough to get the colour editor.
  struct TCase {
    rtl::TObject* Object;
    const char* Prop;
    const char* Type;
    const char* Editor;
  } cases[] = {
      {label, "Color", "TIWColor", "TColourEditor"},
      {region, "Color", "TIWColor", "TColourEditor"},
      {form, "Color", "TIWColor", "TColourEditor"},
      {&font, "Color", "TIWColor", "TColourEditor"},
      {&border, "Color", "TIWColor", "TColourEditor"},
      {label, "Width", "Integer", "TIntegerProperty"},
      {&plainFont, "Color", "Integer", "TIntegerProperty"},
  };
  for (const auto& c : cases) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(c.Object, c.Prop);
    // Stops here on a missing property, because the next lines dereference the pointer.
    ASSERT_NE(p, nullptr) << c.Object->ClassName() << "." << c.Prop;
    EXPECT_EQ(p->PropType()->Name, c.Type) << c.Object->ClassName() << "." << c.Prop;
    EXPECT_EQ(ide::GetPropertyEditorClass(c.Object, *p)->Name, c.Editor) << c.Object->ClassName() << "." << c.Prop;
  }
  ide::WithdrawPackage("colour-type");
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

}  // namespace zqtest_colour_type
