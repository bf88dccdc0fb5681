// The scheduler's locale: the tokenizer and both format conversions, the
// layout the working format gives, the literal merged into the calendar's
// text table, the form file, and the settings every calendar date is read
// with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQScheduler.h"
#include "platform/classes/Streaming.h"
#include "tests/platform/rtl/GermanLocale.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_schedulerlocale {

using namespace zq;

/// The raised message of `AAction`, "" when it raised nothing.
std::string Raised(const std::function<void()>& AAction) {
  // Only EIWZQJQuery is turned into a text; an exception of another type passes through and fails
  // the test. As the expected messages are not empty, an action that raises nothing fails the
  // comparison too.
  try {
    AAction();
  } catch (const EIWZQJQuery& e) {
    return e.what();
  }
  return {};
}

/// A component that publishes a locale, for the form file.
class TLocaleHolder : public rtl::TComponent {
  RTL_DECLARE_CLASS(TLocaleHolder, rtl::TComponent)
 public:
  using rtl::TComponent::TComponent;
  TIWZQJQSchedulerLocale* GetLocale() { return FLocale.Get(this, "JQSchedulerLocale"); }
  // Copies the values into the holder's own locale, so the caller keeps its object and the two can
  // change apart.
  void SetLocale(TIWZQJQSchedulerLocale* AValue) { GetLocale()->Assign(AValue); }

 private:
  TZQOptionSlot<TIWZQJQSchedulerLocale> FLocale;
};
RTL_DEFINE_CLASS(TLocaleHolder, "SchedulerLocaleTest") {
  // Under this name the locale appears in the form file, and the form file test searches for it.
  c.Prop("JQSchedulerLocale", &TLocaleHolder::GetLocale, &TLocaleHolder::SetLocale);
}

std::string Literal(TIWZQJSon* AObj) { return AObj->GetJSon()->AsJSon(false, true, false); }

// Holder is the locale that a test changes, and Loaded is a second, untouched one that a form text
// can be read into. Comparing the two shows what the text carried over.
class LocaleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created without an owner, so nothing else frees the holders and TearDown has to.
    Holder = rtl::Create<TLocaleHolder>(nullptr);
    Holder->SetName("Holder");
    Loaded = rtl::Create<TLocaleHolder>(nullptr);
  }
  void TearDown() override {
    Holder->Free();
    Loaded->Free();
  }
  TIWZQJQSchedulerLocale* Locale() { return Holder->GetLocale(); }
  TIWZQJQSchedulerDateFormat* Formats() { return Locale()->GetDateFormat(); }

  TLocaleHolder* Holder = nullptr;
  TLocaleHolder* Loaded = nullptr;
};

TEST(SchedulerFormatTest, TokensAreLetterRunsOrSingleCharacters) {
  struct Case {
    const char* Text;
    const char* Token;
    const char* Rest;
  };
  // A run of letters is taken whole, anything else as one character. The last two cases hold a
  // letter of two UTF-8 bytes: both must go together, or the rest would start in the middle of a
  // character.
  for (const Case& c : {Case{"dd.MM", "dd", ".MM"}, Case{"W M/d", "W", " M/d"}, Case{"yyyy", "yyyy", ""},
                        Case{"x1", "x", "1"}, Case{"\xC3\xA9", "\xC3\xA9", ""}, Case{"\xC3\xA9.d", "\xC3\xA9", ".d"}}) {
    // The call cuts the token off its argument, so it needs a string of its own; repeated calls
    // would walk through a format until the text is empty.
    std::string text = c.Text;
    EXPECT_EQ(NextFormatToken(text), c.Token) << c.Text;
    EXPECT_EQ(text, c.Rest) << c.Text;
  }
}

TEST(SchedulerFormatTest, ServerFormatsConvertBothWaysWithTheirLayout) {
  struct Case {
    const char* Server;
    const char* Calendar;
    const char* Back;  // the server form the calendar text reads back as
    char Separator;
    // Places of the parts within the date, counted from 0: "dd.mm.yyyy" has the day at 0, the
    // month at 1 and the year at 2.
    int Year, Month, Day;
  };
  // The server writes minutes as "nn" because "mm" is the month; the calendar tells them apart by
  // case, so "hh:nn dd.mm.yyyy" becomes "H:mm dd.MM.yyyy". Long and short names share one calendar
  // token: "dddd" and "ddd" both give "W", which reads back as "ddd". In the format without a
  // month the year moves up to 1, as only date parts count, and the month index stays 0.
  const Case cases[] = {
      {"dd.mm.yyyy", "dd.MM.yyyy", "dd.mm.yyyy", '.', 2, 1, 0},
      {"yyyy-mm-dd", "yyyy-MM-dd", "yyyy-mm-dd", '-', 0, 1, 2},
      {"dddd, mmmm d yyyy", "W, LL d yyyy", "ddd, mmm d yyyy", ' ', 2, 1, 1},
      {"mmm d yyyy", "LL d yyyy", "mmm d yyyy", ' ', 2, 0, 1},
      // A time part's blank and colon do not make the date separator.
      {"m/d/yyyy hh:nn", "M/d/yyyy H:mm", "m/d/yyyy hh:nn", '/', 2, 0, 1},
      {"hh:nn dd.mm.yyyy", "H:mm dd.MM.yyyy", "hh:nn dd.mm.yyyy", '.', 2, 1, 0},
      // A character outside ASCII passes through and separates nothing.
      {"d.\xC3\xA9.yyyy", "d.\xC3\xA9.yyyy", "d.\xC3\xA9.yyyy", '.', 1, 0, 0},
      // Upper case is read as lower case.
      {"DD/MM/YY", "dd/MM/yy", "dd/mm/yy", '/', 2, 1, 0},
      // Every token of the server's table once.
      {"d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss", "d dd W W M MM LL LL yy yyyy h H m mm s ss",
       "d dd ddd ddd m mm mmm mmm yy yyyy h hh n nn s ss", ' ', 2, 1, 0},
  };
  for (const Case& c : cases) {
    // A new layout for each case, so no index or separator is left over from the one before.
    TZQSchedulerDateLayout layout;
    EXPECT_EQ(ServerFormatToScheduler(c.Server, layout), c.Calendar) << c.Server;
    EXPECT_EQ(layout.Separator, c.Separator) << c.Server;
    EXPECT_EQ(layout.YearIndex, c.Year) << c.Server;
    EXPECT_EQ(layout.MonthIndex, c.Month) << c.Server;
    EXPECT_EQ(layout.DayIndex, c.Day) << c.Server;
    // Converts the calendar text, not the server text, so the result may be shorter than the
    // format that the case began with.
    EXPECT_EQ(SchedulerFormatToServer(c.Calendar), c.Back) << c.Calendar;
  }
  // Every token of the calendar's table once.
  EXPECT_EQ(SchedulerFormatToServer("d dd W M MM LL yy yyyy h H m mm s ss"),
            "d dd ddd m mm mmm yy yyyy h hh n nn s ss");
}

TEST(SchedulerFormatTest, UnknownTokensAndEmptyFormatsRaiseWithTheText) {
  struct Case {
    // Held as a function so that the conversion runs inside the try block of Raised and not while
    // the table is built.
    std::function<void()> Action;
    const char* Message;
  };
  // One unknown token spoils the whole format, even after valid ones: in "d/m/yy q" only the "q"
  // is unknown, and the message still quotes the full text. An empty format is refused in both
  // directions.
  const Case cases[] = {
      {[] { ServerFormatToScheduler("d/m/yy q"); },
       R"(Invalid DateTime Format for converting to Scheduler: "d/m/yy q"!)"},
      {[] { ServerFormatToScheduler(""); }, R"(Invalid DateTime Format for converting to Scheduler: ""!)"},
      {[] { ServerFormatToScheduler("dd.mm.yyyy am"); },
       R"(Invalid DateTime Format for converting to Scheduler: "dd.mm.yyyy am"!)"},
      {[] { SchedulerFormatToServer(""); }, R"(Invalid Scheduler Date Format: ""!)"},
      {[] { SchedulerFormatToServer("LL d q"); }, R"(Invalid Scheduler Date Format: "LL d q"!)"},
      // The calendar's tokens are case-sensitive: "w" and "DD" are none of them.
      {[] { SchedulerFormatToServer("w M/d"); }, R"(Invalid Scheduler Date Format: "w M/d"!)"},
      {[] { SchedulerFormatToServer("DD.MM"); }, R"(Invalid Scheduler Date Format: "DD.MM"!)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Raised(c.Action), c.Message);
}

TEST_F(LocaleFixture, TheFormatPropertiesStoreTheCalendarsSyntax) {
  TIWZQJQSchedulerDateFormat* f = Formats();
  // The setter takes the server's syntax and stores the calendar's, "dd.MM.yyyy"; the getter
  // converts it back on reading. The separator and the indexes are taken from the same text.
  f->SetWorkingFormat("dd.mm.yyyy");
  EXPECT_EQ(f->GetFullDayValue(), "dd.MM.yyyy");
  EXPECT_EQ(f->GetWorkingFormat(), "dd.mm.yyyy");
  EXPECT_EQ(f->GetSeparator(), '.');
  EXPECT_EQ(f->GetDayIndex(), 0);
  EXPECT_EQ(f->GetMonthIndex(), 1);
  EXPECT_EQ(f->GetYearIndex(), 2);
  EXPECT_TRUE(f->IsWorkingFormatStored());

  // Only the working format keeps a layout.
  f->SetFullDayFormat("yyyy-mm-dd");
  EXPECT_EQ(f->GetFullDayShow(), "yyyy-MM-dd");
  EXPECT_EQ(f->GetSeparator(), '.');
  f->SetFullDayFormat("mmm d yyyy");
  EXPECT_EQ(f->GetFullDayShow(), "LL d yyyy");
  // The value was set, but it equals the default, and the stored check compares values. It is
  // therefore not written to a form file.
  EXPECT_FALSE(f->IsFullDayFormatStored());

  // A failed conversion keeps what was stored.
  EXPECT_EQ(Raised([&] { f->SetWorkingFormat("d/m/yy q"); }),
            R"(Invalid DateTime Format for converting to Scheduler: "d/m/yy q"!)");
  // The conversion has to succeed before anything is replaced; otherwise the format and its layout
  // could disagree after an error.
  EXPECT_EQ(f->GetWorkingFormat(), "dd.mm.yyyy");
  EXPECT_EQ(f->GetSeparator(), '.');

  // A calendar text the calendar does not know raises when it is read.
  f->SetStringValue(sdfMd, "W q");
  EXPECT_EQ(Raised([&] { f->GetDayWeekViewDateFormat(); }), R"(Invalid Scheduler Date Format: "W q"!)");

  // Also replaces the unreadable text set above, which is why the getter below works again.
  f->ResetProps();
  EXPECT_EQ(f->GetWorkingFormat(), "m/d/yyyy");
  EXPECT_EQ(f->GetDayWeekViewDateFormat(), "ddd m/d");
  EXPECT_EQ(f->GetSeparator(), '/');
}

// The indexes follow from the default "M/d/yyyy": month 0, day 1, year 2. Single texts such as
// "time" or "example" are missing because they still have their defaults; the lists of names are
// written even so.
TEST_F(LocaleFixture, TheLiteralOfANewLocale) {
  // The members come in the writer's order (by name hash).
  EXPECT_EQ(Literal(Locale()),
            R"({dialogViewEventDaysNames:["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],)"
            R"(dialogViewEventMonthsNames:["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"],)"
            R"(dialogViewEventFullDaysNames:["Monday","Tuesday","Wednesday","Thursday","Friday","Saturday","Sunday"],)"
            R"(dateformat:{Md3:"LL d",month_index:0,separator:"\/",fulldayvalue:"M\/d\/yyyy",fulldayshow:"LL d yyyy",)"
            R"(Md:"W M\/d",year_index:2,day_index:1},)"
            R"(dialogViewEventFullMonthsNames:["January","February","March","April","May","June","July","August",)"
            R"("September","October","November","December"]})");
}

TEST_F(LocaleFixture, ChangedTextsAreWrittenExceptTheEditorsOwn) {
  TIWZQJQSchedulerLocale* l = Locale();
  l->SetHintTime("Zeit");
  // This title and the colour message below do not appear in the literal, although both differ
  // from their defaults: they belong to the editor and not to the calendar's text table.
  l->SetFormTitleEdit("Termin bearbeiten");
  l->SetExceptionInvalidColor("Farbe %d..%d");
  // The quote and the slash of the closing tag are escaped in the literal, so the text cannot end
  // the script around it; the "<b>" stays as it is.
  l->SetCaptionExample("\"</script><b>");
  // Day names set on the date format land inside "dateformat", here as "mon", and not in the lists
  // of names.
  l->GetDateFormat()->SetMonday("Mo");
  // Changes four members at once: the value, the separator, the month index from 0 to 1 and the
  // day index from 1 to 0. The year stays at 2.
  l->GetDateFormat()->SetWorkingFormat("dd.mm.yyyy");
  EXPECT_EQ(Literal(l),
            R"({dialogViewEventDaysNames:["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],)"
            R"(dialogViewEventMonthsNames:["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"],)"
            R"(dialogViewEventFullDaysNames:["Monday","Tuesday","Wednesday","Thursday","Friday","Saturday","Sunday"],)"
            R"(dateformat:{mon:"Mo",Md3:"LL d",month_index:1,separator:".",fulldayvalue:"dd.MM.yyyy",)"
            R"(fulldayshow:"LL d yyyy",Md:"W M\/d",year_index:2,day_index:0},example:"\"<\/script><b>",)"
            R"(dialogViewEventFullMonthsNames:["January","February","March","April","May","June","July","August",)"
            R"("September","October","November","December"],time:"Zeit"})");
}

TEST_F(LocaleFixture, TheFormFileHoldsOnlyWhatDiffersFromTheDefaults) {
  // An untouched locale leaves no trace in the text, not even an empty entry.
  EXPECT_THAT(rtl::ComponentToString(Holder), Not(HasSubstr("JQSchedulerLocale")));

  TIWZQJQSchedulerLocale* l = Locale();
  l->GetDialogViewEventDaysNames()->SetLines({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"});
  l->GetDateFormat()->SetWorkingFormat("dd.mm.yyyy");
  // Stored as "W, d. LL yyyy", so the long names are lost and the file holds 'ddd, d. mmm yyyy'.
  l->GetDateFormat()->SetFullDayFormat("dddd, d. mmmm yyyy");
  l->GetDateFormat()->SetMonthViewDateFormat("mmm d");  // its default
  const std::string text = rtl::ComponentToString(Holder);
  EXPECT_THAT(text, HasSubstr("DialogViewEventDaysNames"));
  EXPECT_THAT(text, HasSubstr("'dd.mm.yyyy'"));
  EXPECT_THAT(text, HasSubstr("'ddd, d. mmm yyyy'"));
  // These were left alone or set to their default, so writing one of them would mean that its
  // stored check is wrong.
  for (const char* absent : {"DialogViewEventFullDaysNames", "DialogViewEventMonthsNames",
                             "DialogViewEventFullMonthsNames", "MonthViewDateFormat", "DayWeekViewDateFormat",
                             "HintTime", "Sunday"})
    EXPECT_THAT(text, Not(HasSubstr(absent))) << text;

  rtl::ReadComponentFromString(text, Loaded);
  TIWZQJQSchedulerDateFormat* f = Loaded->GetLocale()->GetDateFormat();
  EXPECT_EQ(f->GetFullDayValue(), "dd.MM.yyyy");
  // Loading has to set the layout along with the format: a new locale has '/' and day index 1,
  // while this one needs '.' and 0.
  EXPECT_EQ(f->GetSeparator(), '.');
  EXPECT_EQ(f->GetDayIndex(), 0);
  EXPECT_EQ(f->GetFullDayShow(), "W, d. LL yyyy");
  EXPECT_TRUE(Loaded->GetLocale()->GetDialogViewEventDaysNames()->SameLines({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
  EXPECT_FALSE(Loaded->GetLocale()->IsDialogViewEventMonthsNamesStored());
  // Comparing the whole literals also covers the members that are not checked one by one above.
  EXPECT_EQ(Literal(Loaded->GetLocale()), Literal(l));
}

TEST_F(LocaleFixture, AResetBringsBackTheNamesAndFormats) {
  TIWZQJQSchedulerLocale* l = Locale();
  // Taken before the first change, as it is what the reset has to bring back.
  const std::string fresh = Literal(l);
  // An empty list differs from the default names, so the reset has to fill it again and not just
  // leave it alone.
  l->GetDialogViewEventMonthsNames()->Clear();
  l->GetDateFormat()->SetWorkingFormat("yyyy-mm-dd");
  l->SetHintTime("Zeit");
  l->ResetProps();
  EXPECT_FALSE(l->IsDialogViewEventMonthsNamesStored());
  EXPECT_EQ(Literal(l), fresh);
}

TEST_F(LocaleFixture, CalendarDatesAreReadWithTheWorkingFormat) {
  // Both settings are kept as copies made before the first read, so a change to the shared ones
  // would show in the comparisons at the end.
  const rtl::TFormatSettings process = rtl::FormatSettings;
  const rtl::TFormatSettings base = ZQSchedulerBaseFormatSettings();
  TIWZQJQSchedulerDateFormat* f = Formats();
  const rtl::TDateTime expected = rtl::EncodeDate(2015, 12, 17) + rtl::EncodeTime(9, 5, 0, 0);

  EXPECT_DOUBLE_EQ(rtl::StrToDateTime("12/17/2015 9:05", f->GetWorkingFormatSettings()), expected);
  f->SetWorkingFormat("dd.mm.yyyy");
  // The same moment with the day first. Under the default month-first format 17 could not be a
  // month, so the settings must follow the new format.
  EXPECT_DOUBLE_EQ(rtl::StrToDateTime("17.12.2015 9:05", f->GetWorkingFormatSettings()), expected);
  // A working format with a time part still reads its dates.
  f->SetWorkingFormat("m/d/yyyy hh:nn");
  EXPECT_DOUBLE_EQ(rtl::StrToDateTime("12/17/2015 9:05", f->GetWorkingFormatSettings()), expected);

  // Nothing shared changed on the way.
  EXPECT_EQ(rtl::FormatSettings.ShortDateFormat, process.ShortDateFormat);
  EXPECT_EQ(rtl::FormatSettings.DateSeparator, process.DateSeparator);
  // The working format had a '.' in between; had it been written into the base settings, the
  // separator and the short format would no longer match.
  EXPECT_EQ(ZQSchedulerBaseFormatSettings().ShortDateFormat, base.ShortDateFormat);
  EXPECT_EQ(ZQSchedulerBaseFormatSettings().DateSeparator, '/');
  EXPECT_EQ(ZQSchedulerBaseFormatSettings().ShortDateFormat, "MM/DD/YYYY");
}

TEST(SchedulerWorkingFormatTest, StartKeysSortByTimeWhateverTheProcessLocale) {
  // Wrapped in a lambda because the same two keys are made twice, before and after the switch of
  // locale.
  auto keys = [] {
    return std::make_pair(rtl::DateTimeToStr(rtl::EncodeDate(2015, 12, 17), ZQSchedulerKeyFormatSettings()),
                          rtl::DateTimeToStr(rtl::EncodeDate(2015, 12, 17) + rtl::EncodeTime(9, 5, 0, 0),
                                             ZQSchedulerKeyFormatSettings()));
  };
  EXPECT_EQ(keys(), std::make_pair(std::string("2015/12/17"), std::string("2015/12/17 09:05")));
  rtltest::GermanLocale german;
  // Stops the test here if the locale is missing, since the comparison below would then pass
  // without proving anything.
  ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
  // German dates put the day first and use dots; keys in that form would sort by day of the month,
  // so the year-first form has to survive the switch.
  EXPECT_EQ(keys(), std::make_pair(std::string("2015/12/17"), std::string("2015/12/17 09:05")));
}

}  // namespace zqtest_schedulerlocale
