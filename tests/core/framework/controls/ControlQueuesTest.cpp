// A control's response queues: the adders' request checks, the road of the
// plain adders, and delivery into the session and page of the render
// context the control is given.
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQJQControlQueues.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

using namespace zq;

namespace {

/// The smallest control with queues.
class TQueued : public rtl::TComponent, public TIWZQControlQueues {
 public:
  // TComponent is the first base, so it is fully constructed by the time the queues base receives
  // this.
  TQueued() : rtl::TComponent(nullptr), TIWZQControlQueues(this) {}
  bool GetMobile() override { return false; }
};

class ControlQueuesTest : public ::testing::Test {
 protected:
  // The adders take no session argument, so the application registered for the thread is what
  // tells them whether a callback is running.
  void SetUp() override { iw::gSetWebApplicationThreadVar(&Thread); }
  // Thread is a member of the fixture and dies with it, so the pointer is cleared before it can
  // dangle into the next test.
  void TearDown() override { iw::gSetWebApplicationThreadVar(nullptr); }
  static void Callback(iw::TIWApplication& ASession, bool AOn) {
    ASession.SetIsCallBack(AOn);
    ASession.SetCallBackProcessing(AOn);
  }
  static std::string Answer(iw::TIWApplication& ASession) { return ASession.GetCallBackResponse().Render(); }

  iw::TIWApplication Thread{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                            "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  // A second session with its own ids that is never registered for the thread, so that output sent
  // to it cannot be mistaken for output sent to Thread.
  iw::TIWApplication Other{"1123456789abcdef0123456789abcdef", "eedcba9876543210fedcba9876543210",
                           "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  TQueued Control;
};

TEST_F(ControlQueuesTest, ChecksOfTheAjaxAdders) {
  // The row true, true, false, true, 0 reads: checked and raising, outside a callback, so the call
  // throws and the queue stays empty. With InCallback true the same flags queue one script.
  struct TCase {
    bool Check, Raise, InCallback, Throws;
    int Queued;
  };
  // A check that answers false still queues; only a raising one stops.
  const TCase cases[] = {
      {false, false, false, false, 1}, {true, false, false, false, 1}, {true, true, false, true, 0},
      {true, true, true, false, 1},    {false, true, false, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Check << c.Raise << c.InCallback);
    // One control serves all the rows, so without clearing, the item count would add up from row
    // to row.
    Control.ClearAjax();
    Callback(Thread, c.InCallback);
    if (c.Throws)
      EXPECT_THROW(Control.AddJavaScriptToAjaxResponse("a()", c.Check, c.Raise), EIWZQJQuery);
    else
      Control.AddJavaScriptToAjaxResponse("a()", c.Check, c.Raise);
    EXPECT_EQ(Control.GetAjaxResponseScriptList()->GetItemCount(), c.Queued);
  }
  Callback(Thread, false);
}

TEST_F(ControlQueuesTest, PlainAddersQueueForWhicheverRequestRuns) {
  Control.AddJavaScriptToResponse("page()", true, true);
  // A script of blanks is dropped without an error, which is why the submit queue ends up holding
  // page(); and nothing else.
  Control.AddJavaScriptToResponse("   ", true, true);
  Callback(Thread, true);
  // The same call as before now lands in the ajax queue, because the callback flags were switched
  // on in between.
  Control.AddJavaScriptToResponse("cb()", true, true);
  // The submit adder has no other queue to fall back on, so with check and raise set it throws
  // during a callback.
  EXPECT_THROW(Control.AddJavaScriptToSubmitResponse("x()", true, true), EIWZQJQuery);
  Callback(Thread, false);
  EXPECT_EQ(Control.GetSubmitResponseScriptList()->GetScript(), "page();");
  EXPECT_EQ(Control.GetAjaxResponseScriptList()->GetScript(), "cb();");
}

TEST_F(ControlQueuesTest, DeliveryGoesToTheRenderContextsSession) {
  Callback(Thread, true);
  Control.AddJavaScriptToAjaxResponse("a()", true, true);
  iw::TIWPageContext40 page(&Other);
  iw::TIWCompContext context(&Control, nullptr, &page);
  EXPECT_TRUE(Control.HasUndeliveredAjax());
  // The script was queued while Thread was current, yet it must go to Other, the session the page
  // context was built on. The second delivery must add nothing, so the answer holds a single
  // execute element.
  Control.DeliverAjax(context);
  Control.DeliverAjax(context);
  EXPECT_FALSE(Control.HasUndeliveredAjax());
  EXPECT_EQ(Answer(Other), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<response><execute><![CDATA[a();]]></execute></response>");
  EXPECT_EQ(Answer(Thread), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  Callback(Thread, false);

  // This must come after the callback flags are off, since the submit adder would otherwise throw.
  Control.AddJavaScriptToSubmitResponse("init()", true, true);
  Control.DeliverSubmit(context);
  Control.DeliverSubmit(context);
  // Submit scripts end up in the page's init procedure, one per line, and again only once after
  // two deliveries.
  EXPECT_EQ(page.GetInitProc(), "init();\r\n");
}

}  // namespace
