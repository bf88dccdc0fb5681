// The design host's hooks into the core's design layers: a container asks
// through the host's message box before it takes a dropped control (a
// scripted Yes drops it, an unanswered question ends with No and drops
// nothing), and the host's shell and the design layer run one "open" command.
#include <gtest/gtest.h>

#include <sstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace {

// A container with the base designer answers: it asks before taking a control.
class THookBox : public zq::TIWZQJSContainer {
  RTL_DECLARE_CLASS(THookBox, zq::TIWZQJSContainer)
 public:
  using zq::TIWZQJSContainer::TIWZQJSContainer;
};
RTL_DEFINE_CLASS(THookBox, "CoreDesignHooksTest") {}

// A form: a window that writes the components it owns.
class THookForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(THookForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override {
    vcl::GetOwnedChildren(*this, AProc, ARoot);
  }
};
RTL_DEFINE_CLASS(THookForm, "CoreDesignHooksTest") {}

TEST(CoreDesignHooks, DroppingIntoAContainerAsksThroughTheHostsMessageBox) {
  iw::TIWApplication session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::gSetWebApplicationThreadVar(&session);
  std::ostringstream out, err;
  bool ok = false;
  {
    ide::TDesignHost host;
    ide::TCoreDesignHooks hooks(host, {});
    {
      ide::TPackageScope scope("hooktest");
      ide::RegisterClass(THookForm::StaticClass());
      ide::RegisterComponents("Test", {THookBox::StaticClass(), iw::TIWLabel::StaticClass()});
    }
    std::istringstream in(
        "form THookForm TIWForm1 IWForm1\n"
        "drop THookBox Box1\n"
        "drop TIWLabel Label1 Box1\n"
        "answer press Yes\n"
        "drop TIWLabel Label2 Box1\n"
        "write\n"
        "drop TIWLabel Label3 Nowhere\n");
    ok = host.Run(in, out, err);
    ide::WithdrawPackage("hooktest");
  }
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(err.str(), "Component Nowhere not found\n");
  EXPECT_EQ(out.str(), R"(dialog You are inserting a "TIWLabel" control into "Box1". Are you sure you want to do this?: No
dialog You are inserting a "TIWLabel" control into "Box1". Are you sure you want to do this?: Yes
object IWForm1: TIWForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  object Box1: THookBox
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    TabStop = True
    Version = '1.0'
    object Label2: TIWLabel
      Left = 0
      Top = 0
      Width = 65
      Height = 17
      TabOrder = 0
    end
  end
end
)");
}

TEST(CoreDesignHooks, HostAndDesignLayerRunOneOpenCommand) {
  std::vector<std::string> before = zq::GetZQDesignOpenCommand();
  {
    ide::TDesignHost host;
    ide::TCoreDesignHooks hooks(host, {"true", "--open"});
    EXPECT_EQ(host.Services().GetOpenCommand(), (std::vector<std::string>{"true", "--open"}));
    EXPECT_EQ(zq::GetZQDesignOpenCommand(), (std::vector<std::string>{"true", "--open"}));
  }
  EXPECT_EQ(zq::GetZQDesignOpenCommand(), before);
}

}  // namespace
