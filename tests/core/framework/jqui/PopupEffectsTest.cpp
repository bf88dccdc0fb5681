// Popup box options, bootstrap icon, effects and position options.
#include <gtest/gtest.h>

#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "tests/core/framework/ControlOptionsSupport.h"

using namespace zqtest;

namespace {

// Checks the literals written by the popup box, effects and position options, the CSS class text
// of the bootstrap icon, and the life of the reference a box keeps to its popup element. The two
// fixtures create a control first and then an options object for it through CreateSingle, and they
// free the two in the reverse order. A test calls setters on the object and then compares the
// whole text from Literal(), so an unexpected extra member fails it as surely as a missing one.
struct PopupBoxTest : ::testing::Test {
  TInputTestControl* Ctrl = rtl::Create<TInputTestControl>(nullptr);
  TIWZQJQPopupBoxOptions* Box = static_cast<TIWZQJQPopupBoxOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQPopupBoxOptions::StaticClass(), Ctrl, "JQPopupBoxOptions"));
  ~PopupBoxTest() override {
    Box->Free();
    Ctrl->Free();
  }
  std::string Literal() { return Box->GetJSon()->AsJSon(false, true, true); }
};

TEST_F(PopupBoxTest, DefaultsNameTheControlAndNoElement) {
  // popboxElem and control are written although nothing was set. The z-index of -1 and the true
  // RemoveElemStyle read below are missing from the text, because they still hold their defaults.
  EXPECT_EQ(Literal(), R"({"popboxElem":"","control":"E1"})");
  EXPECT_EQ(Box->GetCloseSelector(), ".closepopbox");
  EXPECT_EQ(Box->GetIntegerValue(pbmZIndex), -1);
  EXPECT_TRUE(Box->GetBooleanValue(pbmRemoveElemStyle));
}

TEST_F(PopupBoxTest, PopElementNamesAControlOfThePackagesOnly) {
  auto* other = rtl::Create<TPlainTestControl>(nullptr);
  other->Id = "P1";
  Box->SetPopElement(other);
  // The name is "#" followed by the control's Id, so "P1" gives "#P1". The bare TComponent
  // assigned below is accepted without an error but yields an empty name.
  EXPECT_EQ(Box->GetPopElementHTMLName(), "#P1");
  EXPECT_EQ(Literal(), R"({"popboxElem":"#P1","control":"E1"})");
  EXPECT_FALSE(Box->GetEnable());  // at run time the assignment leaves Enable alone
  rtl::TComponent plain(nullptr);
  Box->SetPopElement(&plain);
  EXPECT_EQ(Box->GetPopElementHTMLName(), "");
  // Lets go of the component on the stack, which is destroyed at the end of this body, before the
  // fixture frees the box.
  Box->SetPopElement(nullptr);
  other->Free();
}

TEST_F(PopupBoxTest, AFreedPopElementClearsItself) {
  auto* other = rtl::Create<TPlainTestControl>(nullptr);
  other->Id = "P1";
  Box->SetPopElement(other);
  other->Free();
  EXPECT_EQ(Box->GetPopElement(), nullptr);
  EXPECT_EQ(Literal(), R"({"popboxElem":"","control":"E1"})");
  // The box freed first: the element's later end reaches nothing freed.
  auto* late = rtl::Create<TPlainTestControl>(nullptr);
  auto* box = static_cast<TIWZQJQPopupBoxOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQPopupBoxOptions::StaticClass(), Ctrl, "JQPopupBoxOptions"));
  box->SetPopElement(late);
  box->Free();
  late->Free();
}

TEST_F(PopupBoxTest, DesignerAssignmentEnablesButLoadingDoesNot) {
  auto* other = rtl::Create<TPlainTestControl>(nullptr);
  Ctrl->SetDesigning(true);
  Ctrl->SetStateFlag(rtl::csLoading, true);
  Box->SetPopElement(other);
  EXPECT_FALSE(Box->GetEnable());
  Ctrl->SetStateFlag(rtl::csLoading, false);
  // The same element is assigned again, so the setter must act even when the reference does not
  // change. Enable turns on only now that the control is designing and no longer loading, and
  // assigning null later does not turn it off.
  Box->SetPopElement(other);
  EXPECT_TRUE(Box->GetEnable());
  Box->SetPopElement(nullptr);
  EXPECT_TRUE(Box->GetEnable());
  Ctrl->SetDesigning(false);
  other->Free();
}

TEST_F(PopupBoxTest, EffectsSizesAndHandlers) {
  Box->GetShowEffect()->SetEffect(jqeFade);
  Box->GetShowEffect()->SetSpeed(200);
  Box->SetPopBoxWidth(300);
  Box->SetTriggerType(jqpbttMixed);
  Box->SetEnable(true);
  Box->GetPositionOptions()->SetMy(jqpoCenterCenter);
  // Members follow an order of their own, not that of the calls: the show effect was set first and
  // comes last. The nested objects appear without a SetEnable call on them.
  EXPECT_EQ(Literal(),
            R"({"popboxElem":"","positionOptions":{"my":"center center"},"popboxWidth":300,"triggerType":"mixed","control":"E1","showEffect":{"effect":"fade","speed":200}})");
  rtl::TStringList files;
  TIWZQJQPopupBoxOptions::AddValidateJSFiles(&files);
  ASSERT_EQ(files.GetCount(), 1);
  EXPECT_EQ(files.Get(0), "jquery_ui/plugins/jquery.popupbox.min.js");
}

TEST(BootstrapIconTest, CssClass) {
  TIWZQBootstrapIcon icon(nullptr);
  EXPECT_EQ(icon.GetCssClass(), "");
  icon.SetWhite(true);
  // White alone gives no class; the prefix classes appear only once an icon name is set.
  EXPECT_EQ(icon.GetCssClass(), "");
  icon.SetIcon("icon-star");
  EXPECT_EQ(icon.GetCssClass(), "bs-icon bs-icon-white icon-star");
  icon.SetWhite(false);
  EXPECT_EQ(icon.GetCssClass(), "bs-icon icon-star");
  TIWZQBootstrapIcon copy(nullptr);
  // White is turned on again so that both properties differ from their defaults, which lets the
  // copy show that Assign carries both and Reset clears both.
  icon.SetWhite(true);
  copy.Assign(&icon);
  EXPECT_EQ(copy.GetCssClass(), "bs-icon bs-icon-white icon-star");
  copy.Reset();
  EXPECT_EQ(copy.GetIcon(), "");
  EXPECT_FALSE(copy.GetWhite());
}

struct EffectsTest : ::testing::Test {
  TInputTestControl* Ctrl = rtl::Create<TInputTestControl>(nullptr);
  TIWZQJQEffects* Fx =
      static_cast<TIWZQJQEffects*>(TIWZQJSon::CreateSingle(TIWZQJQEffects::StaticClass(), Ctrl, "JQEffects"));
  ~EffectsTest() override {
    Fx->Free();
    Ctrl->Free();
  }
  std::string Literal() { return Fx->GetJSon()->AsJSon(false, true, true); }
};

TEST_F(EffectsTest, ANewEffectReplacesTheOptionsObject) {
  Fx->SetEnable(true);
  EXPECT_EQ(Literal(), "{}");
  Fx->SetEffect(jqeBounce);
  EXPECT_EQ(Literal(), R"({"effect":"bounce"})");
  // Integer member 3 is the one written as "times". At its default of 5 it stays out of the
  // literal, and at 7 it brings in the "options" object.
  EXPECT_EQ(Fx->GetEffectOptionsBounce()->GetIntegerValue(3), 5);
  Fx->GetEffectOptionsBounce()->SetIntegerValue(3, 7);
  EXPECT_EQ(Literal(), R"({"options":{"times":7},"effect":"bounce"})");
  Fx->SetEffect(jqeShake);
  // The options object has the class of the current effect, so asking for another effect's options
  // raises a cast error instead of returning null.
  EXPECT_THROW(Fx->GetEffectOptionsBlind(), rtl::EInvalidCast);
  Fx->SetEffect(jqeBounce);
  // Going to shake and back has built a new object, so the 7 set earlier is gone and the default
  // is back.
  EXPECT_EQ(Fx->GetEffectOptionsBounce()->GetIntegerValue(3), 5);
}

TEST_F(EffectsTest, HighlightDefaultsWriteNothing) {
  Fx->SetEffect(jqeHighlight);
  EXPECT_EQ(Literal(), R"({"effect":"highlight"})");
  Fx->GetEffectOptionsHighlight()->SetStringValue(0, "#fff");
  EXPECT_EQ(Literal(), R"({"options":{"color":"#fff"},"effect":"highlight"})");
}

TEST(PositionOptionsTest, NewObjectEmptyAndEnableNeverWritten) {
  auto* ctrl = rtl::Create<TInputTestControl>(nullptr);
  auto* p = static_cast<TIWZQJQPositionOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQPositionOptions::StaticClass(), ctrl, "JQPositionOptions"));
  p->SetEnable(true);
  EXPECT_EQ(p->GetJSon()->AsJSon(false, true, true), "{}");
  p->SetMy(jqpoCenterCenter);
  EXPECT_EQ(p->GetJSon()->AsJSon(false, true, true), R"({"my":"center center"})");
  p->Free();
  ctrl->Free();
}

}  // namespace
