// Event binder: the chained bindings of an element in their fixed order, the
// namespace, "one" and "delegate" (skipped without its descendants), the
// ready event, the unbinding sent when the binder goes in a callback, the
// imagesLoaded assignment only with one of its events, nothing for an empty
// list, and a handler reached through its element's path.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQEventBinder.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWControls.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Checks the jQuery text that an event binder generates for its list of elements. Each test adds
// elements by selector or by control, gives their events scripts, and compares the result with
// literal script text. The page script comes from GetRenderScript and the unbinding text from
// UnBindFuncScript, while During captures what a callback would send. SetUp makes a new binder and
// edit on the form for each test, and a test that frees one of them sets the fixture's pointer to
// null so that nothing uses it afterwards.
class EventBinderTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Binder = rtl::Create<TIWZQJQEventBinder>(Form);
    Binder->SetName("Binder1");
    Edit = rtl::Create<iw::TIWEdit>(Form);
    Edit->SetName("Edit1");
    Edit->SetParent(Form);
  }
  TIWZQJQEventBinderElementList* List() { return Binder->GetElementList(); }
  /// The events of a new element of `ASelector`.
  TIWZQJQEventBinderEvents* Box(const std::string& ASelector) { return List()->Add(ASelector)->GetEvents(); }
  TIWZQJQEventBinder* Binder = nullptr;
  iw::TIWEdit* Edit = nullptr;
};

// Only the script depends on the list having entries. The imagesLoaded file is linked on the page
// even when the binder has nothing to bind.
TEST_F(EventBinderTest, AnEmptyListWritesNothing) {
  EXPECT_EQ(Binder->GetRenderScript(), "");
  EXPECT_THAT(Page(), Not(HasSubstr("BINDER1Obj")));
  EXPECT_THAT(Page(), HasSubstr("/jq/jquery_ui/plugins/imagesloaded.pkgd.min.js"));
}

// The events are set up as mouseout, mouseover, click, keyup but come out as click, mouseover,
// mouseout, keyup. The chain follows the binder's own order, not the order of assignment.
TEST_F(EventBinderTest, TheChainInItsOrder) {
  TIWZQJQEventBinderEvents* ev = Box("$(\".box\")");
  ev->GetOnMouseOut()->SetScript("function (event){out();}");
  ev->GetOnMouseOver()->SetScript("function (event){over();}");
  ev->GetOnClick()->SetScript("function (event){hit();}");
  // The bind method replaces the call name in the chain, so this link reads .one("keyup", ...)
  // where the others read .on(...).
  ev->GetOnKeyUp()->SetBindMethod(zqebmOne);
  ev->GetOnKeyUp()->SetScript("function (event){up();}");
  // Changed, but nothing to run: not bound.
  ev->GetOnFocus()->SetNamespace("x");
  EXPECT_EQ(Binder->GetRenderScript(),
            "var BINDER1Obj = null;$(function(){"
            R"($(".box").on("click", function (event){hit();}).on("mouseover", function (event){over();}))"
            R"(.on("mouseout", function (event){out();}).one("keyup", function (event){up();});)"
            "});");
  // The debug switch is a global function, not a binder property. It is turned back before the
  // comparison, so that it covers this one render and later scripts keep their compact form.
  ZQForceJavascriptDebug(true);
  const std::string debug = Binder->GetRenderScript();
  ZQForceJavascriptDebug(false);
  EXPECT_THAT(debug, testing::StartsWith("var BINDER1Obj = null;\r\n$(function(){\r\n$(\".box\").on(\"click\""));
  EXPECT_THAT(debug, testing::EndsWith(";\r\n});\r\n"));
}

TEST_F(EventBinderTest, NamespaceDelegateAndReady) {
  TIWZQJQEventBinderEvents* ev = Box("$(\"#menu\")");
  ev->GetOnClick()->SetNamespace("menu");
  ev->GetOnClick()->SetScript("function (event){a();}");
  // Delegate without a descendant selector has no element to delegate to, so the double click is
  // left out of the chain below.
  ev->GetOnDblClick()->SetBindMethod(zqebmDelegate);
  ev->GetOnDblClick()->SetScript("function (event){b();}");
  ev->GetOnMouseUp()->SetBindMethod(zqebmDelegate);
  ev->GetOnMouseUp()->SetDelegateElement("li.item");
  ev->GetOnMouseUp()->SetScript("function (event){c();}");
  // The ready event drops its namespace: the binding is written as "load", not "load.ignored".
  ev->GetOnReady()->SetNamespace("ignored");
  ev->GetOnReady()->SetScript("function (event){d();}");
  EXPECT_EQ(ev->BindFuncScript("$(\"#menu\")", false),
            R"($("#menu").on("click.menu", function (event){a();}))"
            R"(.delegate('li.item', "mouseup", function (event){c();}).on("load", function (event){d();});)");
  // The unbinding list is built more loosely than the chain. It names dblclick, which was not
  // bound, uses plain off for the delegated mouseup, and omits the ready event.
  EXPECT_EQ(ev->UnBindFuncScript("$(\"#menu\")"), R"($("#menu").off("click.menu dblclick mouseup");)");

  // For the document the ready event is bound as "ready", while the "#menu" element above got
  // "load". The choice depends on the selector.
  TIWZQJQEventBinderEvents* doc = Box("$(document)");
  doc->GetOnReady()->SetScript("function (event){e();}");
  EXPECT_THAT(Binder->GetRenderScript(), HasSubstr(R"($(document).on("ready", function (event){e();});)"));
  // Ready is the only event here and it is not unbound, so the whole statement disappears instead
  // of becoming an empty off call.
  EXPECT_EQ(doc->UnBindFuncScript("$(document)"), "");
}

TEST_F(EventBinderTest, ControlsAndTheirRemoval) {
  // The cast selects the overload that takes a component, since Add also accepts a selector text.
  // A null component is refused with an exception.
  EXPECT_THROW(List()->Add(static_cast<rtl::TComponent*>(nullptr)), EIWZQJQuery);
  TIWZQJQEventBinderElement* e = List()->Add(Edit);
  e->GetEvents()->GetOnChange()->SetScript("function (event){changed();}");
  List()->Add("$(\"p\")");
  EXPECT_THAT(Binder->GetRenderScript(), HasSubstr(R"($("#EDIT1").on("change", function (event){changed();});)"));
  EXPECT_EQ(e->GetDisplayName(), "EDIT1");
  // Freeing the edit removes its element from the list, so the count goes from 2 to 1 and e must
  // not be used after this line.
  Edit->Free();
  Edit = nullptr;
  ASSERT_EQ(List()->GetCount(), 1);
  EXPECT_EQ(List()->GetItem(0)->GetjQuerySelector(), "$(\"p\")");
  List()->Remove("$(\"p\")");
  EXPECT_EQ(List()->GetCount(), 0);
}

TEST_F(EventBinderTest, PicturesAndImagesLoaded) {
  auto* img = rtl::Create<TIWZQJQImage>(Form);
  img->SetName("Img1");
  img->SetParent(Form);
  TIWZQJQEventBinderElement* e = List()->Add(img);
  // Adding a picture control marks the element as an image by itself; an element added by selector
  // needs SetIsImage.
  EXPECT_TRUE(e->GetIsImage());
  List()->Add("$(\"img.photo\")")->SetIsImage(true);
  // Without an imagesLoaded event the variable stays null.
  EXPECT_EQ(Binder->GetRenderScript(), "var BINDER1Obj = null;");
  Binder->GetSpecialImagesEvents()->GetOnDone()->SetScript("function (instance){ready();}");
  Binder->GetSpecialImagesEvents()->GetOnProgress()->SetScript("function (instance, image){step();}");
  // The picture's selector is computed from its HTML name rather than written out, so the test
  // does not depend on how that name is formed.
  const std::string img1 = ZQGetJQuery(ZQGetCtrlHTMLName(img));
  EXPECT_EQ(Binder->GetRenderScript(),
            "var BINDER1Obj = null;$(function(){BINDER1Obj = imagesLoaded([" + img1 +
                R"(,$("img.photo")]);BINDER1Obj.on("done", function (instance){ready();}))"
                R"(.on("progress", function (instance, image){step();});});)");
  // The variable starts as null and is assigned only inside the ready function, hence the guard
  // around off. Both event names go into one space-separated argument.
  EXPECT_THAT(Binder->GetPluginDestroyJs(),
              HasSubstr(R"(if (typeof BINDER1Obj != "undefined" && BINDER1Obj) { BINDER1Obj.off("done progress"); })"));
}

TEST_F(EventBinderTest, FreedInACallbackItUnbindsEveryElement) {
  Box("$(\".a\")")->GetOnClick()->SetScript("function (event){a();}");
  TIWZQJQEventBinderEvents* b = List()->Add(Edit)->GetEvents();
  b->GetOnKeyDown()->SetScript("function (event){k();}");
  // A namespace stays attached when unbinding: "blur.v" removes just the handler bound under v.
  b->GetOnBlur()->SetNamespace("v");
  b->GetOnBlur()->SetScript("function (event){v();}");
  List()->Add("$(\".none\")");
  const std::string answer = During([&] {
    // The binder is freed inside the callback because the unbinding travels in that callback's
    // answer. The page stays in the browser, so its handlers would otherwise remain bound.
    Binder->Free();
    Binder = nullptr;
  });
  EXPECT_THAT(answer, HasSubstr(R"($(".a").off("click");$("#EDIT1").off("keydown blur.v");)"));
}

TEST_F(EventBinderTest, AServerHandlerIsReachedByItsElementsPath) {
  // This first entry pushes the tested one to index 1, so a path that ignored the position would
  // be noticed.
  List()->Add("$(\".a\")");
  TIWZQEventBinderFunc* f = List()->Add("$(\".b\")")->GetEvents()->GetOnDblClick();
  std::string seen;
  f->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) { seen = AParams->GetValues("ajaxevent"); }));
  EXPECT_EQ(f->GetEventID(), "ElementList.Items[1].Events.OnDblClick");
  EXPECT_THAT(Binder->GetRenderScript(), HasSubstr(R"("&ajaxevent=ElementList.Items[1].Events.OnDblClick")"));
  EXPECT_THAT(Binder->GetRenderScript(), HasSubstr(R"("BINDER1.DoAjaxRequest")"));
  TZQParamList params;
  params.Add("ajaxevent=ElementList.Items[1].Events.OnDblClick");
  // The parameters imitate what the browser posts. The path in ajaxevent is resolved from the
  // binder through the list down to the handler, which receives the same parameters.
  Binder->DoAjaxRequest(&params);
  EXPECT_EQ(seen, "ElementList.Items[1].Events.OnDblClick");
  TZQParamList missing;
  // The list holds two items, so index 5 leads nowhere and the request must raise an error instead
  // of being ignored.
  missing.Add("ajaxevent=ElementList.Items[5].Events.OnDblClick");
  EXPECT_ANY_THROW(Binder->DoAjaxRequest(&missing));
}

}  // namespace
