// AJAX request options and the sortable interaction's options: defaults write
// nothing, the disabled flag only when set, callback changes become "option"
// calls and the widget methods go out through the owning control.
#include <gtest/gtest.h>

#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "tests/core/framework/ControlOptionsSupport.h"

using namespace zqtest;

namespace {

// Shared by both option classes: creates an options object for a test control, which records the
// scripts sent and the changes made in a callback.
template <class O>
struct OwnedOptions : ::testing::Test {
  TInputTestControl* Ctrl = rtl::Create<TInputTestControl>(nullptr);
  O* Opts = static_cast<O*>(TIWZQJSon::CreateSingle(O::StaticClass(), Ctrl, "Opts"));
  // The order matters: the recorded changes are dropped while the options still exist, and the
  // options go before the control they were created for.
  ~OwnedOptions() override {
    Ctrl->AjaxList.Reset();
    Opts->Free();
    Ctrl->Free();
  }
  std::string Literal() { return Opts->GetJSon()->AsJSon(false, true, true); }
};

using AjaxOptionsTest = OwnedOptions<TIWZQJQAjaxOptions>;
using SortableOptionsTest = OwnedOptions<TIWZQJQSortableOptions>;

TEST_F(AjaxOptionsTest, NewObjectWritesNothing) { EXPECT_EQ(Literal(), "{}"); }

// GET and the automatic data type are the defaults, so setting them back removes the pair. After
// POST, then GET and JSON, only dataType is left; after the automatic type the object is empty
// again.
TEST_F(AjaxOptionsTest, EnumerationsAndDefaults) {
  Opts->SetType_(ajtPOST);
  EXPECT_EQ(Literal(), R"({"type":"POST"})");
  Opts->SetType_(ajtGET);
  Opts->SetDataType(ajdtJSON);
  EXPECT_EQ(Literal(), R"({"dataType":"json"})");
  Opts->SetDataType(ajdtAutomatic);
  EXPECT_EQ(Literal(), "{}");
}

// The default text is read from a new object instead of being spelled out, so the test only fixes
// how it begins. Setting exactly that text must remove the stored member, not store an equal copy.
TEST_F(AjaxOptionsTest, ConvertersBackToTheDefaultTextAreForgotten) {
  const std::string def = Opts->GetConverters();
  // rfind with position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(def.rfind("{\"* text\": window.String", 0), 0u);
  Opts->SetConverters(R"({"text json": true})");
  EXPECT_EQ(Literal(), R"({"converters":{"text json":true}})");
  Opts->SetConverters(def);
  EXPECT_EQ(Literal(), "{}");
  EXPECT_FALSE(Opts->IsJSonStored(amConverters));
}

// The members are set in a different order from the one they are written in: plain values first,
// then the handler, then the headers object. The handler goes out as bare code, while the quote in
// the header value a"b is escaped.
TEST_F(AjaxOptionsTest, HandlersAndFreeLists) {
  Opts->GetOnSuccess()->SetScript("function (data, textStatus, jqXHR){ ok(data); }");
  Opts->GetHeaders()->AddPair("X-Token", rtl::Variant("a\"b"));
  Opts->SetUrl("/data?x=1");
  // Sets a member by its identifier instead of a setter of its own; it is written like any other
  // text option.
  Opts->SetStringValue(amUsername, "user");
  EXPECT_EQ(Literal(),
            R"({"url":"\/data?x=1","username":"user","success":function (data, textStatus, jqXHR){ ok(data); },"headers":{"X-Token":"a\"b"}})");
}

// These options start disabled, whereas the jQuery UI widget starts enabled. The default true must
// therefore be written, and false can be left out because it is what the widget assumes.
TEST_F(SortableOptionsTest, DisabledIsWrittenOnlyWhenSet) {
  EXPECT_TRUE(Opts->GetDisabled());
  EXPECT_EQ(Literal(), R"({"disabled":true})");
  Opts->SetDisabled(false);
  EXPECT_EQ(Literal(), "{}");
  Opts->SetCursor(jqctMove);
  Opts->GetCursorAt()->SetTop(5);
  Opts->SetItems("li");
  EXPECT_EQ(Literal(), R"({"cursor":"move","items":"li","cursorAt":{"top":5}})");
}

// Without a script the stop event writes nothing, and with one it writes exactly that function,
// with no code added around it.
TEST_F(SortableOptionsTest, StopCarriesNoFixedText) {
  Opts->SetDisabled(false);
  EXPECT_EQ(Literal(), "{}");
  Opts->GetOnStop()->SetScript("function (event, ui){ s(); }");
  EXPECT_EQ(Literal(), R"({"stop":function (event, ui){ s(); }})");
}

// With InCallback set, a change is recorded as a call on the live widget. The cursor is set first
// but the axis is written first, so the script does not follow the order of the setters.
TEST_F(SortableOptionsTest, CallbackChangesBecomeOptionCalls) {
  Ctrl->InCallback = true;
  Opts->SetCursor(jqctMove);
  Opts->SetAxis("y");
  EXPECT_EQ(Ctrl->AjaxList.GetScript(),
            R"(var ui=$("#E1"); ui.sortable("option","axis","y"); ui.sortable("option","cursor","move");)");
}

// False is never written for this option, so the change to false leaves no call either; only true
// produces one.
TEST_F(SortableOptionsTest, SwitchingDisabledOffSendsNoLine) {
  Ctrl->InCallback = true;
  Opts->SetDisabled(false);
  EXPECT_EQ(Ctrl->AjaxList.GetScript(), "");
  // Empties the record so that the next check sees the second change alone.
  Ctrl->AjaxList.Reset();
  Opts->SetDisabled(true);
  EXPECT_EQ(Ctrl->AjaxList.GetScript(), R"(var ui=$("#E1"); ui.sortable("option","disabled",true);)");
}

// The Js functions only return text, without a semicolon, and send nothing. Refresh and Cancel_
// send the same text with a semicolon through the control, hence two entries in Sent after seven
// calls.
TEST_F(SortableOptionsTest, WidgetMethods) {
  EXPECT_EQ(Opts->jsEnable(), R"($("#E1").sortable("enable"))");
  EXPECT_EQ(Opts->jsDisable(), R"($("#E1").sortable("disable"))");
  EXPECT_EQ(Opts->JsRefresh(), R"($("#E1").sortable("refresh"))");
  EXPECT_EQ(Opts->JsRefreshPositions(), R"($("#E1").sortable("refreshPositions"))");
  EXPECT_EQ(Opts->JsCancel_(), R"($("#E1").sortable("cancel"))");
  Opts->Refresh();
  Opts->Cancel_();
  ASSERT_EQ(Ctrl->Sent.size(), 2u);
  EXPECT_EQ(Ctrl->Sent[0], R"($("#E1").sortable("refresh");)");
  EXPECT_EQ(Ctrl->Sent[1], R"($("#E1").sortable("cancel");)");
}

/// Starts enabled.
class TEnabledSortableOptions : public TIWZQJQSortableOptions {
  // CreateSingle is given a class reference, not a C++ type, so the subclass needs a reference of
  // its own to be created by it.
  RTL_DECLARE_CLASS(TEnabledSortableOptions, TIWZQJQSortableOptions)
 public:
  using TIWZQJQSortableOptions::TIWZQJQSortableOptions;
  // Changes only the starting value. False is still omitted and true still written, so a new
  // object of this class gives an empty literal.
  bool DefaultDisabledValue() override { return false; }
};
RTL_DEFINE_CLASS(TEnabledSortableOptions, "AjaxSortableOptionsTest") {}

// Works through a base class pointer, so the default must come from the virtual function and not
// from the static type.
TEST(SortableDefaultTest, ASubclassChoosesTheDefaultOfDisabled) {
  auto* ctrl = rtl::Create<TInputTestControl>(nullptr);
  auto* o = static_cast<TIWZQJQSortableOptions*>(
      TIWZQJSon::CreateSingle(TEnabledSortableOptions::StaticClass(), ctrl, "S"));
  EXPECT_FALSE(o->GetDisabled());
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, true), "{}");
  o->SetDisabled(true);
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, true), R"({"disabled":true})");
  o->Free();
  ctrl->Free();
}

}  // namespace
