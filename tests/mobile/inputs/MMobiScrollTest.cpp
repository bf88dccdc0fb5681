// The wheel picker: the option literal of each preset, the preset switch and
// its typed views, the markup with the change script, the linked files, the
// wheel values a changed `Value` sends during a callback (and the texts that
// send none), and the posted text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "platform/classes/StringList.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

class MMobiScrollTest : public MobileFixture {
 protected:
  TIWZQJQMMobiScroll* Add(const char* AName = "MS1") {
    auto* m = rtl::Create<TIWZQJQMMobiScroll>(Form);
    m->SetName(AName);
    m->SetParent(Form);
    return m;
  }
  /// A control the page has shown: a callback answers its changes only.
  TIWZQJQMMobiScroll* Shown(TIWZQJQMMobiScrollPreset APreset) {
    auto* m = Add();
    // The preset goes in before rendering, so the switch belongs to what the page has shown. The
    // clear then drops the output of the update pass, and a later answer holds the test's own
    // changes.
    m->SetPresetType(APreset);
    Element(m);
    iw::RenderAsyncUpdates(*Form);
    Session->GetCallBackResponse().Clear();
    return m;
  }
  /// A callback's answer: `AScript` when there is one, alone (an option's
  /// change is no update of the element).
  static std::string Updates(const std::string& AScript) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>" +
           (AScript.empty() ? std::string() : "<execute><![CDATA[" + AScript + "]]></execute>") + "</response>";
  }
  static std::string Literal(TIWZQJQMMobiScroll* AControl) {
    return AControl->JSonLiteral(AControl->GetJQMMobiScrollOptions()->GetJSon());
  }
};

TEST_F(MMobiScrollTest, NewControlStartsTheDatePresetAndNothingElse) {
  auto* m = Add();
  EXPECT_EQ(m->GetPresetType(), jqmspDate);
  EXPECT_EQ(m->GetHeight(), 60);
  EXPECT_EQ(m->GetAlign(), vcl::alTop);
  EXPECT_EQ(m->GetPluginVersion(), "2.0.3");
  EXPECT_EQ(m->GetRenderScript(), R"($(function(){$("#MS1_JQM").scroller({preset:"date"});});)");
}

TEST_F(MMobiScrollTest, PresetSwitchReplacesTheOptionsAndTheSamePresetKeepsThem) {
  auto* m = Add();
  m->GetJQMMobiScrollOptions()->SetCaption("When");
  // Switching brings new options: the caption is lost and the literal falls back to the preset
  // alone. The second call below names the current preset and must leave the options, with their
  // day text, in place.
  m->SetPresetType(jqmspDateTime);
  EXPECT_EQ(m->GetJQMMobiScrollOptions()->GetCaption(), "");
  EXPECT_EQ(Literal(m), R"({preset:"datetime"})");
  m->GetJQMMobiScrollOptionsDateTime()->SetDayText("Tag");
  m->SetPresetType(jqmspDateTime);
  EXPECT_EQ(Literal(m), R"({preset:"datetime",dayText:"Tag"})");

  // Pairs a message with the call that must throw it. The lambdas capture nothing, which lets them
  // convert to a plain function pointer. The control has the date-time preset here, so the time
  // and date views both fail; the third view can fail only after the switch to time further down.
  struct TView {
    const char* Message;
    void (*Read)(TIWZQJQMMobiScroll*);
  };
  const TView views[] = {
      {"JQMMobiScrollOptionsTime is nil.\r\nPlease verify your PresetType.",
       [](TIWZQJQMMobiScroll* c) { c->GetJQMMobiScrollOptionsTime(); }},
      {"JQMMobiScrollOptionsDate is nil.\r\nPlease verify your PresetType.",
       [](TIWZQJQMMobiScroll* c) { c->GetJQMMobiScrollOptionsDate(); }},
  };
  for (const TView& v : views) {
    try {
      v.Read(m);
      // Reached only when the getter returned instead of throwing, so a missing exception fails
      // the test.
      ADD_FAILURE() << v.Message;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), v.Message);
    }
  }
  m->SetPresetType(jqmspTime);
  try {
    m->GetJQMMobiScrollOptionsDateTime();
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "JQMMobiScrollOptionsDateTime is nil.\r\nPlease verify your PresetType.");
  }
}

TEST_F(MMobiScrollTest, DelayAndDisplayReachThePluginUnderTheirNames) {
  auto* m = Add();
  auto* o = m->GetJQMMobiScrollOptions();
  o->SetDelay(500);
  o->SetDisplay(jqmsdInline);
  o->SetTheme(jqmstAndroidICSLight);
  // The order of the literal does not follow the setters: the delay is set first and written last.
  EXPECT_EQ(Literal(m), R"({display:"inline",preset:"date",theme:"android-ics light",delay:500})");
}

TEST_F(MMobiScrollTest, TimeFormatsFollowTheSwitches) {
  struct TCase {
    bool Format24H, LeadingZero, ShowSeconds;
    const char* Literal;
  };
  // LeadingZero doubles the letters, Format24H takes H instead of h and drops the A, and
  // ShowSeconds adds the seconds. The wheels repeat the letters of the format without its
  // separators, so HH:ii:ss goes with HHiiss.
  const TCase cases[] = {
      {false, false, false, R"({timeFormat:"h:i A",timeWheels:"hiA",preset:"time"})"},
      {false, true, false, R"({timeFormat:"hh:ii A",timeWheels:"hhiiA",preset:"time"})"},
      {true, false, false, R"({timeFormat:"H:i",timeWheels:"Hi",preset:"time"})"},
      {true, true, false, R"({timeFormat:"HH:ii",timeWheels:"HHii",preset:"time"})"},
      {true, true, true, R"({timeFormat:"HH:ii:ss",timeWheels:"HHiiss",preset:"time"})"},
  };
  auto* m = Add();
  m->SetPresetType(jqmspTime);
  for (const TCase& c : cases) {
    auto* t = m->GetJQMMobiScrollOptionsTime();
    t->SetFormat24H(c.Format24H);
    t->SetLeadingZero(c.LeadingZero);
    t->SetShowSeconds(c.ShowSeconds);
    EXPECT_EQ(Literal(m), c.Literal);
  }
}

TEST_F(MMobiScrollTest, DateFormatSpeaksTheServerNotationAndWritesTheBrowserOne) {
  auto* m = Add();
  auto* d = m->GetJQMMobiScrollOptionsDate();
  d->SetDateFormat("dd.MM.yyyy");
  // The month letters go to lower case and yyyy becomes yy for the browser. Reading the server
  // format gives yyyy again, but the month stays in lower case, so the getter does not return the
  // exact text that was set.
  EXPECT_EQ(d->GetJSDateFormat(), "dd.mm.yy");
  EXPECT_EQ(d->GetDateSep(), '.');
  EXPECT_EQ(d->GetDateFormat(), "dd.mm.yyyy");
  EXPECT_EQ(Literal(m), R"({preset:"date",dateFormat:"dd.mm.yy"})");
}

TEST_F(MMobiScrollTest, MarkupCarriesLabelInputAndChangeScript) {
  auto* m = Add();
  auto* o = m->GetJQMMobiScrollOptions();
  // With no caption and no value the element has neither a label nor a value attribute. The change
  // script copies the visible text into the hidden field and reports that field as changed. Its
  // quotes are written as entities because it sits inside an attribute.
  EXPECT_EQ(Element(m),
            R"(<div style="border-style:none;" id="MS1">)"
            R"(<input name="MS1_JQM" id="MS1_JQM" onchange="$(&#39;input[name=MS1_JQM_DATA]&#39;).val($(&#39;#MS1_JQM&#39;).val()); AddChangedControl(&quot;MS1_JQM_DATA&quot;); ">)"
            R"(</div>)");
  EXPECT_THAT(Page(), HasSubstr(R"(href="/css/mobiscroll/mobiscroll-2.0.3.custom.min.css?v=)"));
  o->SetCaption("Day & <night>");
  o->SetValue("12/31/2014");
  o->SetFieldContainer(true);
  EXPECT_EQ(Element(m),
            R"(<div style="border-style:none;" data-role="fieldcontain" id="MS1">)"
            R"(<label for="MS1_JQM">Day &amp; &lt;night&gt;</label>)"
            R"(<input name="MS1_JQM" id="MS1_JQM" value="12/31/2014" onchange="$(&#39;input[name=MS1_JQM_DATA]&#39;).val($(&#39;#MS1_JQM&#39;).val()); AddChangedControl(&quot;MS1_JQM_DATA&quot;); ">)"
            R"(</div>)");
}

TEST_F(MMobiScrollTest, ScriptFilesSixInDebugOneOtherwise) {
  auto* m = Add();
  rtl::TStringList plain;
  m->GetScriptLinks(&plain);
  ZQForceJavascriptDebug(true);
  rtl::TStringList debug;
  m->GetScriptLinks(&debug);
  ZQForceJavascriptDebug(false);
  // With debug off the links end in the single plugin file, so base counts the links before it.
  // The same number precedes the six debug files: with base 2 the debug list has 8 entries and the
  // plugin's stand at 2 to 7. The ASSERTs stop the test before an index could leave the list.
  const int base = plain.GetCount() - 1;
  ASSERT_GE(base, 0);
  EXPECT_EQ(plain.Get(base), "mobiscroll/mobiscroll-2.0.3.custom.min.js");
  ASSERT_EQ(debug.GetCount(), base + 6);
  const char* expected[] = {"mobiscroll/mobiscroll.core-2.0.3.js", "mobiscroll/mobiscroll.datetime-2.0.3.js",
                            "mobiscroll/themes/mobiscroll.android-2.0.3.js",
                            "mobiscroll/themes/mobiscroll.android-ics-2.0.3.js",
                            "mobiscroll/themes/mobiscroll.ios-2.0.3.js", "mobiscroll/themes/mobiscroll.jqm-2.0.3.js"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(debug.Get(base + i), expected[i]);
  EXPECT_EQ(m->jsShow(), R"($("#MS1_JQM").scroller("show"))");
  EXPECT_EQ(m->jsIsDisabled(), R"($("#MS1_JQM").scroller("isDisabled"))");
}

TEST_F(MMobiScrollTest, ValueChangedInACallbackMovesTheWheels) {
  struct TCase {
    TIWZQJQMMobiScrollPreset Preset;
    const char* Value;
    const char* Answer;  // the script, "" for none
  };
  // Month 12 goes out as 11. For 10:30 PM this control is expected to send hour 22 and the number
  // 1, where the 2.5 control sends 10 and a quoted "1", so the two tables cannot share rows.
  const TCase cases[] = {
      {jqmspDate, "12/31/2014", R"(var ui=$("#MS1_JQM"); ui.scroller("setValue",[11,31,2014],true);)"},
      {jqmspDateTime, "12/31/2014 10:30 PM",
       R"(var ui=$("#MS1_JQM"); ui.scroller("setValue",[11,31,2014,22,30,1],true);)"},
      // The text stays the value, no wheel moves and the callback goes on.
      {jqmspDate, "31/31/2014", ""},
      {jqmspDate, "x", ""},
      {jqmspTime, "25:00", ""},
  };
  for (const TCase& c : cases) {
    auto* m = Shown(c.Preset);
    Callback(true);
    m->GetJQMMobiScrollOptions()->SetValue(c.Value);
    EXPECT_EQ(Answer(), Updates(c.Answer)) << c.Value;
    EXPECT_EQ(m->GetJQMMobiScrollOptions()->GetValue(), c.Value);
    // The callback ends before the next round, so that its new control is rendered as in a normal
    // page request. The old one is freed because each round uses the name MS1 on the same form.
    Callback(false);
    m->Free();
  }
}

TEST_F(MMobiScrollTest, TwentyFourHourTimeAndAnOptionAfterOneUiLine) {
  auto* m = Shown(jqmspTime);
  auto* t = m->GetJQMMobiScrollOptionsTime();
  t->SetFormat24H(true);
  t->SetLeadingZero(true);
  Callback(true);
  t->SetSetText("Done \"now\"");
  t->SetValue("08:05");
  // The value comes first although the button text was set before it, so the answer does not keep
  // the order of the calls. The text 08:05 becomes the numbers 8 and 5. The two format switches
  // were set before the callback began and do not appear.
  EXPECT_EQ(Answer(), Updates(R"(var ui=$("#MS1_JQM"); ui.scroller("setValue",[8,5],true); )"
                              R"(ui.scroller("option","setText","Done \"now\"");)"));
}

TEST_F(MMobiScrollTest, DateFormatSetterCarriesTheBrowserNotation) {
  auto* m = Shown(jqmspDate);
  Callback(true);
  m->GetJQMMobiScrollOptionsDate()->SetDateFormat("dd.mm.yyyy");
  EXPECT_EQ(Answer(), Updates(R"(var ui=$("#MS1_JQM"); ui.scroller("option","dateFormat","dd.mm.yy");)"));
}

TEST_F(MMobiScrollTest, PostedTextBecomesTheValueQuietly) {
  auto* m = Shown(jqmspDate);
  Callback(true);
  m->SetValueByName("MS1_JQM_DATA", "01/02/2015");
  EXPECT_EQ(m->GetJQMMobiScrollOptions()->GetValue(), "01/02/2015");
  m->SetValueByName("MS1_JQM_DATA", "");
  EXPECT_EQ(m->GetJQMMobiScrollOptions()->GetValue(), "01/02/2015");
  // A crafted text is kept as text and breaks nothing.
  m->SetValueByName("MS1_JQM_DATA", "\");alert(1);//");
  EXPECT_EQ(m->GetJQMMobiScrollOptions()->GetValue(), "\");alert(1);//");
  // Nothing goes back: the browser shows the text already.
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  rtl::TStringList names;
  m->GetInputControlNames(&names);
  // The posted name is the last one the control reports, the hidden field that the change script
  // fills.
  EXPECT_EQ(names.Get(names.GetCount() - 1), "MS1_JQM_DATA");
}

}  // namespace zqtest_mobile
