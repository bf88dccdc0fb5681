// The start-up steps of the picture and control units: what each does, in
// which order, and that shut-down undoes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/startup/IWZQJQCoreAttach.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWServerControllerBase.h"

namespace {

using namespace zq;

// The cast gives null for a dispatcher of another type and also for an empty pointer, so both
// count as not wrapped.
bool Wrapped(iw::TIWServerControllerBase& c) {
  return std::dynamic_pointer_cast<TZQRequestStateDispatcher>(c.GetDispatcher()) != nullptr;
}

// The program may already have a framework controller. The fixture makes its own only if there is
// none, and the tests that need control over it skip themselves when Controller is empty.
class CoreStartupUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start-up does its work once until the next shut-down. If an earlier test had left the
    // library running, the hooks set here would not be called.
    ZQCoreFinalize();
    if (!iw::GServerController) {
      Controller = std::make_unique<iw::TIWServerControllerBase>();
      // The constructor registers the controller as the global one, which is the one start-up
      // attaches to.
      ASSERT_EQ(iw::GServerController, Controller.get());
    }
  }
  void TearDown() override {
    // Must precede Controller.reset(), because shut-down gives the controller its former
    // dispatcher back.
    ZQCoreFinalize();
    for (const char* unit : {"IWZQJQMapping", "IWZQJQPicture", "IWZQJQControl", "IWZQJQCommon"})
      ZQSetCoreStepHook(unit, {}, {});
    Controller.reset();
    // Later tests of this program work with the shipped settings.
    ZQJsUrlBase = "jq/";
    ZQCssUrlBase = "css/";
    ZQThemeUrlBase = "ui-themes/";
    ZQJQuery = "$";
    IWZQJQMappingInitialize();
    IWZQPictureInitialize();
  }
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
};

TEST_F(CoreStartupUnitsTest, PicturesAreSetUpBeforeTheControlUnitWrapsTheDispatcher) {
  if (!Controller) GTEST_SKIP() << "another controller is the framework's";
  iw::InstallPageLayer(*Controller);
  std::vector<std::string> seen;
  // Makes a hook that notes what is in place when its unit's turn comes, such as "picture pictures
  // bare": picture handler found, dispatcher not wrapped. The unit name is captured by copy
  // because the parameter is gone when the hook runs.
  auto probe = [&](const std::string& unit) {
    return [&, unit] {
      seen.push_back(unit + (iw::THandlers::Find("/userimgcache/x/a.png") ? " pictures" : " -") +
                     (Wrapped(*Controller) ? " wrapped" : " bare"));
    };
  };
  ZQSetCoreStepHook("IWZQJQMapping", probe("mapping"), {});
  ZQSetCoreStepHook("IWZQJQPicture", probe("picture"), {});
  ZQSetCoreStepHook("IWZQJQControl", probe("control"), {});
  ZQSetCoreStepHook("IWZQJQCommon", probe("common"), {});
  // An earlier TearDown may have set the pictures up again. Without this call the first entry
  // could read "mapping pictures bare".
  IWZQPictureFinalize();
  ZQCoreInitialize();
  // The picture hook already finds the handler and the control hook the wrapped dispatcher, so a
  // hook runs after its unit's own step.
  EXPECT_EQ(seen, (std::vector<std::string>{"mapping - bare", "picture pictures bare", "control pictures wrapped",
                                            "common pictures wrapped"}));
}

TEST_F(CoreStartupUnitsTest, ShutDownFinalisesThePictureAndControlUnits) {
  if (!Controller) GTEST_SKIP() << "another controller is the framework's";
  iw::InstallPageLayer(*Controller);
  const auto pages = Controller->GetDispatcher();
  IWZQPictureFinalize();
  // Read after the pictures are finalised, so it is the value without them. Shut-down has to bring
  // back exactly this one.
  const std::string bmpBefore = iw::TIWMimeTypes::GetAsString(".bmp");

  ZQCoreInitialize();
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".bmp"), "image/bmp");
  EXPECT_TRUE(iw::THandlers::Find("/userimgcache/x/a.png"));
  auto wrapper = std::dynamic_pointer_cast<TZQRequestStateDispatcher>(Controller->GetDispatcher());
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->GetInner(), pages);

  ZQCoreFinalize();
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".bmp"), bmpBefore);
  EXPECT_FALSE(iw::THandlers::Find("/userimgcache/x/a.png"));
  EXPECT_EQ(Controller->GetDispatcher(), pages);

  // A second start-up wraps once more, and only once.
  ZQCoreInitialize();
  // Start-up has attached this controller already. If the call wrapped again, GetInner() would
  // return the first wrapper instead of pages.
  ZQCoreAttachController(*Controller);
  wrapper = std::dynamic_pointer_cast<TZQRequestStateDispatcher>(Controller->GetDispatcher());
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->GetInner(), pages);
}

TEST_F(CoreStartupUnitsTest, AttachingWrapsOnlyAfterThePageLayerIsThere) {
  iw::TIWServerControllerBase own;
  // Only the framework's bare dispatcher: wrapping it would keep the page
  // layer out when the server starts.
  EXPECT_FALSE(ZQCoreAttachController(own));
  EXPECT_FALSE(Wrapped(own));
  // With a main form the page layer is installed first.
  own.SetMainFormFactory([](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<iw::TIWAppForm>(s); });
  EXPECT_TRUE(ZQCoreAttachController(own));
  auto wrapper = std::dynamic_pointer_cast<TZQRequestStateDispatcher>(own.GetDispatcher());
  ASSERT_TRUE(wrapper);
  // The test never calls InstallPageLayer for this controller, so the attach call must have done
  // it before wrapping.
  EXPECT_TRUE(std::dynamic_pointer_cast<iw::TIWPageDispatcher>(wrapper->GetInner()));
}

}  // namespace
