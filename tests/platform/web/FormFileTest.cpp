// A form as a form file: the controls inside a region are written inside it
// and come back inside it, each once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWContainer.h"
#include "tests/platform/web/PageTestFixture.h"

using namespace iw;
using iwtest::AddControl;
using iwtest::PageFixture;

namespace {

/// The object lines of a form file, as they nest ("object Name: TClass" and
/// "end" with their indentation), without the properties.
std::string Outline(const std::string& AText) {
  std::istringstream in(AText);
  std::string line, out;
  while (std::getline(in, line)) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    if (line.compare(at, 7, "object ") == 0 || line.compare(at, 3, "end") == 0) out += line + "\n";
  }
  return out;
}

class FormFileTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // A form file names its classes: the reader finds them registered.
    for (const rtl::TClassInfo* c : {TIWAppForm::StaticClass(), TIWLayoutMgrForm::StaticClass(),
                                     TIWRegion::StaticClass(), TIWLabel::StaticClass(), TIWButton::StaticClass(),
                                     TIWEdit::StaticClass()})
      rtl::RegisterClass(c);
  }
};

}  // namespace

TEST_F(FormFileTest, ControlsInsideARegionAreWrittenInsideItAndReadBackThere) {
  auto* layout = rtl::Create<TIWLayoutMgrForm>(Form);
  layout->SetName("Layout");
  auto* outer = AddControl<TIWRegion>(Form, Form, "Outer", 10, 10, 300, 200);
  AddControl<TIWLabel>(Form, Form, "Title");
  auto* inner = AddControl<TIWRegion>(Form, outer, "Inner", 5, 5, 200, 100);
  AddControl<TIWButton>(Form, inner, "Go");
  AddControl<TIWEdit>(Form, outer, "Name");

  const std::string text = rtl::ComponentToString(Form);
  EXPECT_EQ(Outline(text),
            "object MainForm: TIWAppForm\n"
            "  object Layout: TIWLayoutMgrForm\n"
            "  end\n"
            "  object Outer: TIWRegion\n"
            "    object Inner: TIWRegion\n"
            "      object Go: TIWButton\n"
            "      end\n"
            "    end\n"
            "    object Name: TIWEdit\n"
            "    end\n"
            "  end\n"
            "  object Title: TIWLabel\n"
            "  end\n"
            "end\n");

  auto* copy = rtl::Create<TIWAppForm>(*Session);
  rtl::ReadComponentFromString(text, copy);
  auto* readOuter = dynamic_cast<TIWRegion*>(copy->FindComponent("Outer"));
  auto* readInner = dynamic_cast<TIWRegion*>(copy->FindComponent("Inner"));
  ASSERT_NE(readOuter, nullptr);
  ASSERT_NE(readInner, nullptr);
  EXPECT_EQ(readOuter->GetParent(), copy);
  EXPECT_EQ(readInner->GetParent(), readOuter);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(copy->FindComponent("Go"))->GetParent(), readInner);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(copy->FindComponent("Name"))->GetParent(), readOuter);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(copy->FindComponent("Title"))->GetParent(), copy);
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}

// A form file written before controls nested holds them all at the form's
// level: it still reads, each control on the form.
TEST_F(FormFileTest, AFlatFormFileStillReads) {
  auto* copy = rtl::Create<TIWAppForm>(*Session);
  rtl::ReadComponentFromString(
      "object MainForm: TIWAppForm\n"
      "  object Outer: TIWRegion\n"
      "  end\n"
      "  object Go: TIWButton\n"
      "  end\n"
      "end\n",
      copy);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(copy->FindComponent("Go"))->GetParent(), copy);
}

// The page's tab order runs against the order the controls were made in, and
// across a region: reading the file gives every control its place back.
TEST_F(FormFileTest, AFormFileKeepsThePagesTabOrder) {
  auto* box = AddControl<TIWRegion>(Form, Form, "Box", 10, 10, 300, 200);
  auto* name = AddControl<TIWEdit>(Form, box, "Name");
  auto* city = AddControl<TIWEdit>(Form, Form, "City");
  auto* go = AddControl<TIWButton>(Form, box, "Go");
  city->setTabOrder(0);
  go->setTabOrder(1);
  name->setTabOrder(2);
  const char* const names[] = {"City", "Go", "Name", "Box"};
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(dynamic_cast<TIWBaseControl*>(Form->FindComponent(names[i]))->getTabOrder(), i) << names[i];

  const std::string text = rtl::ComponentToString(Form);
  auto* copy = rtl::Create<TIWAppForm>(*Session);
  rtl::ReadComponentFromString(text, copy);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(dynamic_cast<TIWBaseControl*>(copy->FindComponent(names[i]))->getTabOrder(), i) << names[i];
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}
