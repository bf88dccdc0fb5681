// A click on a button whose handler changes a date picker, a date-time
// picker or a time picker, driven through the page dispatcher: the whole
// callback answer is checked (each change once, with its last value).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQTimePicker.h"
#include "platform/rtl/SysUtils.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

/// The answer with one script item.
std::string Execute(const std::string& AScript) {
  return zqtest::kAnswerHead + "<response><execute><![CDATA[" + AScript + "]]></execute></response>";
}

class PickersCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Date = Add<TIWZQJQDatePicker>("DpDay");
    DateTime = Add<TIWZQJQDateTimePicker>("DtpAt");
    Time = Add<TIWZQJQTimePicker>("TpAt");
    Time->SetTime(rtl::EncodeTime(9, 0, 0, 0));
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }
 public:
  TIWZQJQDatePicker* Date = nullptr;
  TIWZQJQDateTimePicker* DateTime = nullptr;
  TIWZQJQTimePicker* Time = nullptr;
};

TEST_F(PickersCallbackAnswer, EachChangeReachesTheBrowserOnce) {
  struct TCase {
    const char* Name;
    std::function<void(PickersCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"date picker: a date set twice", [](PickersCallbackAnswer& f) {
         f.Date->SetDate(rtl::EncodeDate(2020, 1, 2));
         f.Date->SetDate(rtl::EncodeDate(2020, 12, 31));
       },
       // The widget's default date follows the shown one.
       Execute(R"(var ui=$("#DPDAY_JQ"); ui.datepicker("option","defaultDate","12\/31\/2020"); )"
               R"($("#DPDAY_JQ").val("12\/31\/2020");)")},
      {"date picker: read-only and a caption, in the order of their first change", [](PickersCallbackAnswer& f) {
         f.Date->SetReadOnly(true);
         f.Date->SetCaption("Day \"<b>\" </script>");
         f.Date->SetReadOnly(false);
       },
       Execute(R"($("#DPDAY_JQ").attr("readonly",false); $("#DPDAY_LBL").text("Day \"<b>\" <\/script>");)")},
      {"date picker: an option and a new format with the date in it", [](PickersCallbackAnswer& f) {
         f.Date->GetJQDatePickerOptions()->SetNumberOfMonths(2);
         f.Date->GetJQDatePickerOptions()->SetDateFormat("dd.mm.yyyy");
       },
       Execute(R"(var ui=$("#DPDAY_JQ"); ui.datepicker("option","numberOfMonths",2); )"
               R"(ui.datepicker("option","dateFormat","dd.mm.yy"); ui.datepicker("option","defaultDate","31.12.2020"); )"
               R"($("#DPDAY_JQ").val("31.12.2020");)")},
      {"date picker: disabled", [](PickersCallbackAnswer& f) { f.Date->SetEnabled(false); },
       Execute(R"($("#DPDAY_JQ").datepicker("disable").addClass("ui-state-disabled");)")},
      {"date-time picker: the text of the value",
       [](PickersCallbackAnswer& f) {
         f.DateTime->SetDateTime(rtl::EncodeDate(2020, 12, 31) + rtl::EncodeTime(10, 30, 0, 0));
       },
       Execute(R"($("#DTPAT_JQ").val("12\/31\/2020 10:30");)")},
      {"time picker: a time set twice and read-only", [](PickersCallbackAnswer& f) {
         f.Time->SetTime(rtl::EncodeTime(10, 0, 0, 0));
         f.Time->SetReadOnly(true);
         f.Time->SetTime(rtl::EncodeTime(11, 5, 0, 0));
       },
       // The time is the server's: set in the plugin, it marks nothing to post.
       Execute(R"(var ui=$("#TPAT_JQ"); ui.timepicker("option","defaultTime","11:05"); )"
               R"($("#TPAT_JQ").data("zqServerTime",true).on("change.zqServerTime",false))"
               R"(.timepicker("setTime","11:05").off("change.zqServerTime").removeData("zqServerTime"); )"
               R"($("#TPAT_JQ").attr("readonly",true);)")},
      {"time picker: caption and disabled", [](PickersCallbackAnswer& f) {
         f.Time->SetCaption("At \"</script>");
         f.Time->SetEnabled(false);
       },
       Execute(R"($("#TPAT_LBL").text("At \"<\/script>");)"
               R"($("#TPAT_JQ").timepicker("disable").addClass("ui-state-disabled");)")},
  };
  ExpectAnswers(*this, cases);
}

// A posted text that is no time is answered with the message alone; the
// next answer puts the time the server kept back in place of that text, and
// writes it as the server's, so the browser does not post it again.
TEST_F(PickersCallbackAnswer, ARefusedTimeIsReplacedByTheKeptOneInTheNextAnswer) {
  auto post = [this](const char* AText) {
    auto rq = Post({{"callback", Clicked->GetHTMLName() + ".DoAjaxRequest"},
                    {"ajaxevent", "JQButtonOptions.OnClick"},
                    {"TPAT_JQ", AText},
                    {"IW_Changed", "TPAT_JQ"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  };
  bool clicked = false;
  Handler = [&clicked] { clicked = true; };
  EXPECT_EQ(post("abc"),
            zqtest::kAnswerHead + "<response><error><![CDATA['abc' is not a valid time]]></error></response>");
  EXPECT_FALSE(clicked);
  EXPECT_DOUBLE_EQ(Time->GetTime(), rtl::EncodeTime(9, 0, 0, 0));
  EXPECT_EQ(Click(), Execute(R"($("#TPAT_JQ").data("zqServerTime",true).on("change.zqServerTime",false))"
                             R"(.timepicker("setTime","09:00"))"
                             R"(.off("change.zqServerTime").removeData("zqServerTime");)"));
  EXPECT_TRUE(clicked);
  EXPECT_EQ(Click(), Nothing());
}

}  // namespace

namespace {

using namespace zq;

/// A picker whose element name holds quotes and a closing script tag.
template <class Picker>
class THostile : public Picker {
 public:
  using Picker::Picker;
  std::string GetJQHTMLName() override { return "a'b\"c</script>"; }
};

// The sites that wrote a picker's element name into script: the name
// reaches the script as a literal.
TEST(PickerElementNames, ReachScriptAsLiterals) {
  const std::string element = R"($("#a'b\"c<\/script>"))";
  auto* date = rtl::Create<THostile<TIWZQJQDatePicker>>(nullptr);
  date->GetJQValidateOptions()->SetEnable(true);
  auto* dateTime = rtl::Create<THostile<TIWZQJQDateTimePicker>>(nullptr);
  auto* time = rtl::Create<THostile<TIWZQJQTimePicker>>(nullptr);
  time->GetJQValidateOptions()->SetEnable(true);
  time->SetEnabled(false);
  struct TSite {
    const char* Name;
    std::string Script;
    std::string Expected;
  };
  const TSite sites[] = {
      {"date picker: created", date->GetRenderScript(), element + ".datepicker(opt);"},
      {"date picker: validated", date->GetRenderScript(), "var $zqform = " + element + ".closest(\"form\")"},
      {"date picker: its posted value", date->GetRenderScript(), element + ".on(\"change blur\",function(){ "
                                                                            "ZQSetHiddenInputVal(\"a'b\\\"c<\\/script>\""},
      {"date picker: destroyed", date->GetPluginDestroyJs(), element + ".datepicker(\"destroy\");"},
      {"date-time picker: created", dateTime->GetRenderScript(), element + ".datetimepicker(dtopt);"},
      {"time picker: created", time->GetRenderScript(), element + ".timepicker(opt);"},
      {"time picker: validated", time->GetRenderScript(), "var $zqform = " + element + ".closest(\"form\")"},
      {"time picker: disabled", time->GetRenderScript(), element + ".timepicker(\"disable\");"},
      {"time picker: its time", time->GetJQTimePickerOptions()->jsSetTime("09:00"),
       element + ".timepicker(\"setTime\",\"09:00\")"},
  };
  for (const TSite& site : sites) {
    SCOPED_TRACE(site.Name);
    EXPECT_NE(site.Script.find(site.Expected), std::string::npos) << site.Script;
    EXPECT_EQ(site.Script.find("</script>"), std::string::npos) << site.Script;
  }
  time->Free();
  dateTime->Free();
  date->Free();
}

}  // namespace
