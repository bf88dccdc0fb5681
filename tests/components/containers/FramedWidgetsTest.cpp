// The widgets drawn in a frame of their own: the frame is their border's
// stored default, so a form file keeps both the frame and a border taken
// away.
#include <gtest/gtest.h>

#include <string>

#include "components/containers/IWZQJsPlumb.h"
#include "components/inputs/IWZQJQColorPicker.h"
#include "components/rich/IWZQJQWPaint.h"
#include "components/services/IWZQJQFacebookWall.h"
#include "components/services/IWZQJQWeather.h"
#include "core/widgets/IWZQJQSignature.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWContainer.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_framed {

using namespace zq;

// Writes a form to text, reads it into a second form and compares the borders, for six widget
// classes in turn. Each round puts two widgets of one class on the form: one keeps the border it
// was created with, the other has it removed. Make creates them from class information, so a
// single test body serves all the classes.
class FramedWidgetsFixture : public iwtest::PageFixture {
 protected:
  iw::TIWCustomRegion* Make(const rtl::TClassInfo* AClass, const char* AName) {
    // The class must descend from TIWCustomRegion, as the result of the cast is used at once.
    auto* c = dynamic_cast<iw::TIWCustomRegion*>(AClass->CreateComponent(Form));
    c->SetName(AName);
    c->SetParent(Form);
    return c;
  }
};

TEST_F(FramedWidgetsFixture, AFormFileKeepsTheFrameAndABorderTakenAway) {
  rtl::RegisterClass(iw::TIWAppForm::StaticClass());
  for (const rtl::TClassInfo* cls : {TIWZQJQColorPicker::StaticClass(), TIWZQJQSignature::StaticClass(),
                                     TIWZQJQWPaint::StaticClass(), TIWZQJQFacebookWall::StaticClass(),
                                     TIWZQJsPlumbPanelItem::StaticClass(), TIWZQJQWeather::StaticClass()}) {
    SCOPED_TRACE(cls->Name);
    // Reading the text back creates components by class name, so the class has to be registered
    // before that step.
    rtl::RegisterClass(cls);
    iw::TIWCustomRegion* framed = Make(cls, "Framed");
    iw::TIWCustomRegion* bare = Make(cls, "Bare");
    EXPECT_EQ(framed->GetBorderOptions()->GetStyle(), iw::cbsDouble);
    EXPECT_EQ(framed->GetBorderOptions()->GetNumericWidth(), 1);
    bare->GetBorderOptions()->SetStyle(iw::cbsNone);
    bare->GetBorderOptions()->SetNumericWidth(0);
    const std::string text = rtl::ComponentToString(Form);
    // A width of 1 is the default and must not be written; the bare widget's width of 0 does not
    // match this search.
    EXPECT_EQ(text.find("BorderOptions.NumericWidth = 1"), std::string::npos) << text;

    auto* copy = rtl::Create<iw::TIWAppForm>(*Session);
    rtl::ReadComponentFromString(text, copy);
    auto* readFramed = dynamic_cast<iw::TIWCustomRegion*>(copy->FindComponent("Framed"));
    auto* readBare = dynamic_cast<iw::TIWCustomRegion*>(copy->FindComponent("Bare"));
    ASSERT_NE(readFramed, nullptr);
    ASSERT_NE(readBare, nullptr);
    EXPECT_EQ(readFramed->GetBorderOptions()->GetStyle(), iw::cbsDouble);
    EXPECT_EQ(readFramed->GetBorderOptions()->GetNumericWidth(), 1);
    // Had the removed border not been written, the new widget would have kept its initial double
    // frame of width 1.
    EXPECT_EQ(readBare->GetBorderOptions()->GetStyle(), iw::cbsNone);
    EXPECT_EQ(readBare->GetBorderOptions()->GetNumericWidth(), 0);
    // Writing the copy again must give the same text, which also covers properties not checked one
    // by one.
    EXPECT_EQ(rtl::ComponentToString(copy), text);
    // Both widgets go before the next round, which reuses their names on the same form and expects
    // only its own pair in the text.
    framed->Free();
    bare->Free();
  }
}

}  // namespace zqtest_framed
