// The DOM events a jQuery UI container owns as JQEvents: created on first
// read from the class its class getter names, bound in the container's
// start-up script after the other parts, unbound in its teardown script and
// sent with the destroy script when the container goes during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/DragDropTestSupport.h"

using ::testing::HasSubstr;

namespace zqdd {
namespace {

/// A container publishing the position and the DOM events of its base.
class TEvBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TEvBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
};
RTL_DEFINE_CLASS(TEvBox, "ContainerEventsTest") {
  c.Prop("JQPositionOptions", &TEvBox::GetJQPositionOptions, &TEvBox::SetJQPositionOptions);
  c.Prop("JQEvents", &TEvBox::GetJQEvents, &TEvBox::SetJQEvents);
}

/// DOM events bound to the container's inner input.
class TInputEvents : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TInputEvents, TIWZQJQEvents)
 public:
  using TIWZQJQEvents::TIWZQJQEvents;
  std::string GetJQElementID() override { return R"($("#BOX1_INPUT"))"; }
};
RTL_DEFINE_CLASS(TInputEvents, "ContainerEventsTest") {}

/// A container whose events are the inner input's.
class TInputBox : public TEvBox {
  RTL_DECLARE_CLASS(TInputBox, TEvBox)
 public:
  using TEvBox::TEvBox;
  const rtl::TClassInfo* GetJQEventsClass() override { return TInputEvents::StaticClass(); }
};
RTL_DEFINE_CLASS(TInputBox, "ContainerEventsTest") {}

class ContainerEventsTest : public DDFixture {
 protected:
  void SetUp() override {
    DDFixture::SetUp();
    Box = AddBox<TEvBox>();
  }
  void TearDown() override {
    Callback(false);
    DDFixture::TearDown();
  }
  template <class T>
  T* AddBox() {
    T* box = rtl::Create<T>(Form);
    box->SetName("Box1");
    box->SetParent(Form);
    return box;
  }
  void Callback(bool AOn) {
    Session.SetIsCallBack(AOn);
    Session.SetCallBackProcessing(AOn);
  }

  TEvBox* Box = nullptr;
};

TEST_F(ContainerEventsTest, NoEventAssignedAddsNothing) {
  EXPECT_EQ(Box->GetRenderExtraScript(), "");
  EXPECT_EQ(Box->GetPluginDestroyJs(), "");
  // Reading the object creates it; without a handler it still adds nothing.
  ASSERT_NE(Box->GetJQEvents(), nullptr);
  EXPECT_EQ(Box->GetJQEvents(), Box->GetJQEvents());
  EXPECT_EQ(Box->GetRenderExtraScript(), "");
  EXPECT_EQ(Box->GetPluginDestroyJs(), "");
}

TEST_F(ContainerEventsTest, ServerClickIsBoundAtStartUpAndUnboundAtTeardown) {
  int clicks = 0;
  Box->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++clicks; }));
  struct TCase {
    bool Debug;
    const char* StartUp;
    const char* Teardown;
  };
  const TCase cases[] = {
      {false,
       R"($(function(){$("#BOX1").on("click",function (e){   var url = "&ajaxevent=JQEvents.OnClick";   )"
       R"(executeAjaxEvent(url,BOX1IWCL,"BOX1.DoAjaxRequest",true,null,true); } ); });)",
       R"($("#BOX1").off("click"); )"},
      {true,
       "$(function(){\r\n$(\"#BOX1\").on(\"click\",function (e){\r\n  var url = \"&ajaxevent=JQEvents.OnClick\";\r\n"
       "  executeAjaxEvent(url,BOX1IWCL,\"BOX1.DoAjaxRequest\",true,null,true);\r\n}\r\n);\r\n});\r\n",
       "$(\"#BOX1\").off(\"click\");\r\n"},
  };
  iw::TIWServerControllerBase controller;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Debug ? "debug" : "compact");
    controller.SetJavaScriptDebug(c.Debug);
    EXPECT_EQ(Box->GetRenderExtraScript(), c.StartUp);
    EXPECT_EQ(Box->GetPluginDestroyJs(), c.Teardown);
  }
  // The name the bound function sends reaches the handler.
  rtl::TStringList params;
  Box->CallEvent("JQEvents.OnClick", &params, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ContainerEventsTest, EventsBlockComesLast) {
  Box->GetJQEvents()->GetOnFocus()->SetScript("function (e){ f(); }");
  Box->GetJQPositionOptions()->SetEnable(true);
  EXPECT_EQ(Box->GetRenderExtraScript(),
            R"($(function(){$("#BOX1").position({});});)"
            R"($(function(){$("#BOX1").on("focus",function (e){ f(); }); });)");
}

TEST_F(ContainerEventsTest, FreedDuringACallbackTheContainerSendsTheUnbinding) {
  Box->GetJQEvents()->GetOnDblClick()->SetScript("function (e){ d(); }");
  Callback(true);
  Box->Free();
  Box = nullptr;
  std::string answer = Session.GetCallBackResponse().Render();
  EXPECT_THAT(answer, HasSubstr(R"(ZQRelease_IWCL("BOX1IWCL");$("#BOX1").off("dblclick"); $("#BOX1").remove();)"));
}

TEST_F(ContainerEventsTest, TheClassGetterChoosesTheEventsAndResetFreesThem) {
  Box->Free();
  auto* box = AddBox<TInputBox>();
  Box = box;
  box->GetJQEvents()->GetOnChange()->SetScript("function (e){ c(); }");
  EXPECT_NE(dynamic_cast<TInputEvents*>(box->GetJQEvents()), nullptr);
  EXPECT_EQ(box->GetRenderExtraScript(), R"($(function(){$("#BOX1_INPUT").on("change",function (e){ c(); }); });)");
  EXPECT_EQ(box->GetPluginDestroyJs(), R"($("#BOX1_INPUT").off("change"); )");
  // Copying through the property keeps the handler in the copy's own object.
  auto* other = rtl::Create<TEvBox>(Form);
  other->SetName("Other");
  other->SetJQEvents(box->GetJQEvents());
  EXPECT_EQ(other->GetPluginDestroyJs(), R"($("#OTHER").off("change"); )");
  box->ResetJSonProps();
  EXPECT_EQ(box->GetRenderExtraScript(), "");
  EXPECT_EQ(box->GetJQEvents()->GetOnChange()->GetScript(), "");
}

}  // namespace
}  // namespace zqdd
