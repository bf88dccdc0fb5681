// The exported editor bases and the effect rows of the core design plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "core/widgets/IWZQJQPlotCharts.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/Designer.h"
#include "platform/vcl/Forms.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "tests/core/framework/OptionTestSupport.h"

namespace {

using namespace zqdcl;

// Each test starts with the core editors registered under a package name of its own, plus one
// named control carrying two effects objects and a designer that counts selection changes. Rows
// are locals of the test body, so they are gone before TearDown frees the objects they edit.
class CorePropertyEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ide::TPackageScope scope("dclcore-props");
      // The inner block ends the package scope straight after the registration. TearDown withdraws
      // by the same name, so the two strings have to stay equal.
      RegisterCorePropertyEditors();
    }
    Control = rtl::Create<zqtest::TTestControl>(nullptr);
    Control->SetName("Button1");
    // CreateSingle is told which class to build, and the static_cast relies on that same class.
    // The control is passed to it as well, and TearDown frees both effects before the control.
    First = static_cast<zq::TIWZQJQEffects*>(
        zq::TIWZQJSon::CreateSingle(zq::TIWZQJQEffects::StaticClass(), Control, "ShowEffect"));
    Second = static_cast<zq::TIWZQJQEffects*>(
        zq::TIWZQJSon::CreateSingle(zq::TIWZQJQEffects::StaticClass(), Control, "HideEffect"));
    Designer.SetOnSelectionChanged([this] { ++SelectionChanges; });
  }
  void TearDown() override {
    First->Free();
    Second->Free();
    Control->Free();
    ide::WithdrawPackage("dclcore-props");
  }
  std::unique_ptr<ide::TPropertyEditor> Row(rtl::TObject* AInstance, const std::string& AName) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(AInstance, AName);
    EXPECT_NE(p, nullptr) << AName;
    // A fatal ASSERT needs a void function, so a missing property is recorded with EXPECT and
    // answered with a null row. The caller's ASSERT_TRUE then stops the test before the row is
    // used.
    return p ? ide::CreatePropertyEditor(AInstance, *p, &Designer) : nullptr;
  }

  zqtest::TTestControl* Control = nullptr;
  zq::TIWZQJQEffects* First = nullptr;
  zq::TIWZQJQEffects* Second = nullptr;
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
  int SelectionChanges = 0;
};

TEST_F(CorePropertyEditors, OptionsRowShowsTheClassTheEnumerationJustChose) {
  auto effect = Row(First, "Effect");
  // Both rows exist before the enumeration changes, so the options row has to read the effect
  // afresh on each GetValue. A class name remembered at creation would fail the checks below.
  auto options = Row(First, "EffectOptions");
  ASSERT_TRUE(effect && options);
  EXPECT_EQ(effect->ClassName(), "TIWZQNoSelectionEnumProperty");
  EXPECT_EQ(options->ClassName(), "TIWZQJQEffectsEffectOptionsProperty");
  Designer.SelectComponent(First);
  // Taken after SelectComponent, so that a notification from that call is not counted with those
  // SetValue causes.
  const int before = SelectionChanges;
  effect->SetValue("jqeBlind");
  EXPECT_EQ(options->GetValue(), "TIWZQJQEffectOptionsBlind");
  EXPECT_EQ(Designer.GetSelections(), (std::vector<rtl::TPersistent*>{First}));
  EXPECT_EQ(SelectionChanges - before, 2);  // cleared, then set back: the inspector rebuilt
  EXPECT_TRUE(Designer.IsModified());
  // The name is given in capitals to show that enumeration names match without regard to case.
  effect->SetValue("JQEFADE");
  EXPECT_EQ(options->GetValue(), "TIWZQJQEffectOptionsFade");
}

TEST_F(CorePropertyEditors, AnUnknownEnumerationNameWritesNothing) {
  auto effect = Row(First, "Effect");
  ASSERT_TRUE(effect);
  // Set on the object directly, not through a row, so the designer is still unmodified and the old
  // value is known when the bad name is refused.
  First->SetEffect(zq::jqeClip);
  // EXPECT_THROW checks only the type. The inner try compares the message as well and rethrows, so
  // that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          effect->SetValue("jqeNoSuch");
        } catch (const ide::EDesignPropertyError& e) {
          EXPECT_STREQ(e.what(), ide::SInvalidPropertyValue);
          throw;
        }
      },
      ide::EDesignPropertyError);
  EXPECT_EQ(First->GetEffect(), zq::jqeClip);
  EXPECT_FALSE(Designer.IsModified());
}

TEST_F(CorePropertyEditors, ClassNameRowOfSeveralOrNone) {
  const rtl::TPropInfo* p = rtl::GetPropInfo(First, "EffectOptions");
  ASSERT_NE(p, nullptr);
  // Built by hand because Row binds one instance only, while this case needs a list of instance
  // and property pairs.
  TIWZQJQEffectsEffectOptionsProperty row(&Designer);
  row.Initialize({{First, p}, {Second, p}});
  // Both effects were made the same way and not touched since, so the row answers this for two
  // instances without their having been made to differ.
  EXPECT_EQ(row.GetValue(), "<several>");
  EXPECT_EQ(TIWZQClassNameProperty::GetInfoStr(nullptr), "<nil>");
  EXPECT_EQ(TIWZQClassNameProperty::GetInfoStr(First), "TIWZQJQEffects");
  // The property belongs to the effects class but is paired with a control. Initialize accepts the
  // pair, and the wrong class shows up only when the value is read.
  row.Initialize({{Control, p}});
  EXPECT_THROW(row.GetValue(), rtl::EInvalidCast);
}

/// A field-name row over a small data set double.
class TTwoFields : public TZQFieldNameProperty {
  RTL_DECLARE_CLASS(TTwoFields, TZQFieldNameProperty)
 public:
  using TZQFieldNameProperty::TZQFieldNameProperty;
  void GetValueList(rtl::TStrings* AList) override {
    TZQFieldNameProperty::GetValueList(AList);  // no data set: nothing
    // Deliberately not in alphabetical order: if GetValues sorted the names, ID would come first
    // and the test would notice.
    AList->Add("NAME");
    AList->Add("ID");
  }
};
RTL_DEFINE_CLASS(TTwoFields, "PropEditorsTest") {}

TEST_F(CorePropertyEditors, DataSetTextRowsOfferTheSubclassListInItsOrder) {
  TTwoFields row(&Designer);
  // The row announces paSortList, yet GetValues passes the names on in list order. Sorting is left
  // to whoever reads the attribute.
  EXPECT_EQ(row.GetAttributes(), (ide::TPropertyAttributes{ide::paValueList, ide::paSortList, ide::paMultiSelect}));
  std::vector<std::string> values;
  row.GetValues([&](const std::string& v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<std::string>{"NAME", "ID"}));
}

/// The smallest control of the suite.
class TBox : public zq::TIWZQJSContainer {
  RTL_DECLARE_CLASS(TBox, zq::TIWZQJSContainer)
 public:
  using zq::TIWZQJSContainer::TIWZQJSContainer;
};
// The empty body publishes no properties of its own, so the scroll bar properties looked up below
// are inherited ones.
RTL_DEFINE_CLASS(TBox, "PropEditorsTest") {}

TEST_F(CorePropertyEditors, ScrollBarsAreHiddenOnTheSuitesControls) {
  iw::TIWApplication session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  // Set before the form is created and cleared again at the end. The session is a local, so a
  // pointer left in the thread variable would dangle for the tests that follow.
  iw::gSetWebApplicationThreadVar(&session);
  auto* form = rtl::Create<iw::TIWAppForm>(session);
  auto* box = rtl::Create<TBox>(form);
  for (const char* name : {"HorzScrollBar", "VertScrollBar"}) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(box, name);
    ASSERT_NE(p, nullptr) << name;
    // The property exists but has no editor class, which is how a hidden row is told from a
    // missing one. The assertion above must come first because p is dereferenced here.
    EXPECT_EQ(ide::GetPropertyEditorClass(box, *p), nullptr) << name;
  }
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

}  // namespace

namespace {

// The form owns the button and the button's options hold the event object, so TearDown frees the
// form alone. Func is borrowed and must not be used after that.
class ServerEventRow : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ide::TPackageScope scope("dclcore-events");
      zqdcl::RegisterCorePropertyEditors();
    }
    Form = rtl::Create<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    Button = rtl::Create<zqtest::TTestControl>(Form);
    Button->SetName("Button1");
    Func = Button->GetOpts()->OnClick();
  }
  void TearDown() override {
    Form->Free();
    ide::WithdrawPackage("dclcore-events");
  }
  std::unique_ptr<ide::TPropertyEditor> Row(zq::TIWZQFunc* AFunc) {
    auto row = ide::CreatePropertyEditor(AFunc, *rtl::GetPropInfo(AFunc, "ScriptToExecute"), &Designer);
    EXPECT_EQ(row->ClassName(), "TIWZQFuncOnEventProperty");
    return row;
  }
  std::vector<std::string> Values(ide::TPropertyEditor& ARow) {
    std::vector<std::string> v;
    ARow.GetValues([&](const std::string& s) { v.push_back(s); });
    return v;
  }
  vcl::TForm* Form = nullptr;
  zqtest::TTestControl* Button = nullptr;
  zq::TIWZQFunc* Func = nullptr;
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
};

TEST_F(ServerEventRow, DoubleClickCreatesAssignsAndShowsTheHandler) {
  // This designer is constructed with the form, which the handler tests need for creating and
  // looking up methods.
  ide::TFormDesigner designer(Form, "TIWForm1");
  auto row = ide::CreatePropertyEditor(Func, *rtl::GetPropInfo(Func, "ScriptToExecute"), &designer);
  // The row is looked up through ScriptToExecute but presents itself as OnEvent: it edits the
  // handler, not the script text.
  EXPECT_EQ(row->GetName(), "OnEvent");
  EXPECT_EQ(row->GetEditLimit(), 63);
  EXPECT_EQ(row->GetValue(), "");
  row->Edit();
  // The default name joins the control's name, the options and the event without its On: Button1 +
  // Opts + Click.
  EXPECT_EQ(row->GetValue(), "Button1OptsClick");
  EXPECT_EQ(designer.GetMethodName(Func->GetOnEvent().Method()), "Button1OptsClick");
  // Fatal, because back() on an empty vector is undefined.
  ASSERT_FALSE(designer.GetShownMethods().empty());
  EXPECT_EQ(designer.GetShownMethods().back(), "Button1OptsClick");
  EXPECT_TRUE(designer.IsModified());
  row->Edit();  // a second double click only shows it
  EXPECT_EQ(designer.GetMethodTable().size(), 1u);
}

TEST_F(ServerEventRow, NamesCreateAssignOrRenameAndTheListHoldsServerEventsOnly) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  auto row = ide::CreatePropertyEditor(Func, *rtl::GetPropInfo(Func, "ScriptToExecute"), &designer);
  // Two methods with different event types are in the table. Only the one whose type matches
  // OnEvent may be offered, so FormClick has to be missing from the list.
  designer.CreateMethod("FormClick", rtl::GetPropInfo(Form, "OnClick")->PropType());
  designer.CreateMethod("Existing", rtl::GetPropInfo(Func, "OnEvent")->PropType());
  EXPECT_EQ(Values(*row), (std::vector<std::string>{"Existing"}));
  row->SetValue("Existing");  // an existing name is assigned, not shown
  EXPECT_EQ(row->GetValue(), "Existing");
  EXPECT_TRUE(designer.GetShownMethods().empty());
  row->SetValue("Renamed");  // with a handler, a new name renames it
  EXPECT_EQ(row->GetValue(), "Renamed");
  EXPECT_FALSE(designer.MethodExists("Existing"));
  // An empty name removes the handler. Without this step the next SetValue would rename the
  // current method instead of creating one.
  row->SetValue("");
  EXPECT_EQ(row->GetValue(), "");
  row->SetValue("Fresh");  // without one, a new name creates, assigns and shows it
  EXPECT_EQ(row->GetValue(), "Fresh");
  // The list holds Fresh alone, which also proves that the rename above showed nothing.
  EXPECT_EQ(designer.GetShownMethods(), (std::vector<std::string>{"Fresh"}));
}

TEST_F(ServerEventRow, AllEqualComparesTheHandlersOfEverySelectedEvent) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  auto* other = rtl::Create<zqtest::TTestControl>(Form);
  other->SetName("Button2");
  zq::TIWZQFunc* second = other->GetOpts()->OnClick();
  const rtl::TPropInfo* p = rtl::GetPropInfo(Func, "ScriptToExecute");
  zqdcl::TIWZQFuncOnEventProperty both(&designer);
  both.Initialize({{Func, p}, {second, p}});
  // One write reaches both events, so they share a single method.
  both.SetValue("Shared");
  EXPECT_TRUE(both.AllEqual());
  zqdcl::TIWZQFuncOnEventProperty one(&designer);
  one.Initialize({{second, p}});
  // Clearing first matters. Setting Own while Shared is still assigned would rename the shared
  // method, and both events would go on having the same handler. After the clear, Own is a new
  // method on the second event only, and Func keeps Shared.
  one.SetValue("");
  one.SetValue("Own");
  EXPECT_FALSE(both.AllEqual());
  EXPECT_TRUE(one.AllEqual());
}

TEST_F(ServerEventRow, AnUnnamedSelectionCannotHaveAHandler) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  // No SetName here: the control has neither name nor owner, so there is nothing to build a
  // handler name from.
  std::unique_ptr<zqtest::TTestControl> loose(rtl::Create<zqtest::TTestControl>(nullptr));
  zq::TIWZQFunc* func = loose->GetOpts()->OnClick();
  zqdcl::TIWZQFuncOnEventProperty row(&designer);
  row.Initialize({{func, rtl::GetPropInfo(func, "ScriptToExecute")}});
  // The unary plus turns each captureless lambda into a plain function pointer. Two lambdas have
  // different types, and the braced list needs one common type.
  for (auto action : {+[](zqdcl::TIWZQFuncOnEventProperty& r) { r.Edit(); },
                      +[](zqdcl::TIWZQFuncOnEventProperty& r) { r.SetValue("X"); }}) {
    try {
      action(row);
      ADD_FAILURE() << "no error";
    } catch (const ide::EDesignPropertyError& e) {
      EXPECT_STREQ(e.what(), ide::SCannotCreateName);
    }
  }
  // Both refusals come before a method is created, so no orphan is left in the table.
  EXPECT_TRUE(designer.GetMethodTable().empty());
}

TEST(CoreValueLists, MarkerStylesFollowTheInheritedValues) {
  // A null designer is enough, since only the value list and the attributes are asked for.
  zqdcl::TIWZQJQMarkerStyleProperty row(nullptr);
  std::vector<std::string> v;
  row.GetValues([&](const std::string& s) { v.push_back(s); });
  EXPECT_EQ(v, (std::vector<std::string>{"circle", "diamond", "square", "filledCircle", "filledDiamond",
                                         "filledSquare"}));
  EXPECT_TRUE(row.GetAttributes().Contains(ide::paValueList));
  EXPECT_TRUE(row.GetAttributes().Contains(ide::paValueEditable));
}

}  // namespace

namespace {

TEST(CoreValueLists, IndicatorIndexOffersThePositionsOfTheIndicatorsItems) {
  iw::TIWApplication session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::gSetWebApplicationThreadVar(&session);
  auto* form = rtl::Create<iw::TIWAppForm>(session);
  auto* button = rtl::Create<zqtest::TTestControl>(form);
  button->SetName("Button1");
  zq::TIWZQFunc* func = button->GetOpts()->OnClick();
  const rtl::TPropInfo* p = rtl::GetPropInfo(func, "IndicatorIndex");
  zqdcl::TIWZQIndicatorIndexProperty row(nullptr);
  row.Initialize({{func, p}});
  // Asks the row again on each call, so the same row can be compared before and after the
  // indicator is assigned.
  auto values = [&] {
    std::vector<std::string> v;
    row.GetValues([&](const std::string& s) { v.push_back(s); });
    return v;
  };
  // Without an indicator the list is empty and no error is raised.
  EXPECT_TRUE(values().empty());
  auto* indicator = rtl::Create<zq::TIWZQJQCustomLockIndicator>(form);
  // Three items give the zero-based positions 0, 1 and 2 as text.
  for (int i = 0; i < 3; ++i) indicator->GetIndicators()->Add();
  func->SetIndicator(indicator);
  EXPECT_EQ(values(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(row.GetAttributes().Contains(ide::paValueList));
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

}  // namespace

namespace {

TEST(CoreChartRows, ChangingTheRendererShowsTheNewOptionsClassAtOnce) {
  {
    ide::TPackageScope scope("dclcore-charts");
    zqdcl::RegisterChartPropertyEditors();
  }
  std::unique_ptr<zqtest::TTestControl> chart(rtl::Create<zqtest::TTestControl>(nullptr));
  chart->SetName("Plot1");
  auto* series = static_cast<zq::TIWZQJQPlotOptionsSeriesDefaults*>(
      zq::TIWZQJSon::CreateSingle(zq::TIWZQJQPlotOptionsSeriesDefaults::StaticClass(), chart.get(), "SeriesDefaults"));
  ide::TFormDesigner designer(chart.get(), "TPlotForm");
  designer.SelectComponent(series);
  int changes = 0;
  // Installed after SelectComponent, so the count of 2 below comes from the renderer's SetValue
  // alone: the selection is cleared and set back.
  designer.SetOnSelectionChanged([&] { ++changes; });
  auto renderer = ide::CreatePropertyEditor(series, *rtl::GetPropInfo(series, "Renderer"), &designer);
  auto options = ide::CreatePropertyEditor(series, *rtl::GetPropInfo(series, "RendererOptions"), &designer);
  EXPECT_EQ(renderer->ClassName(), "TIWZQNoSelectionEnumProperty");
  EXPECT_EQ(options->ClassName(), "TIWZQJQPlotSeriesRenderOptionsProperty");
  const std::string before = options->GetValue();
  renderer->SetValue("jqprBarRenderer");
  EXPECT_EQ(options->GetValue(), "TIWZQJQPlotBarRendererOptions");
  // Guards the check above: if the bar options had been there from the start, the change would
  // prove nothing.
  EXPECT_NE(before, options->GetValue());
  EXPECT_EQ(changes, 2);
  series->Free();
  ide::WithdrawPackage("dclcore-charts");
}

}  // namespace

namespace {

TEST(CoreValueLists, IconNamesAreTheSuitesSortedAndEachHasARuleInTheIconSheet) {
  const std::vector<std::string>& names = zqdcl::TIWZQBootstrapIconsProperty::IconNames();
  // Pins the number of names, so adding or removing an icon means changing this figure too.
  ASSERT_EQ(names.size(), 140u);
  // CompareText ignores case. Equal neighbours would pass, because is_sorted objects only when a
  // later name is smaller than the one before it.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return rtl::CompareText(a, b) < 0;
  }));
  EXPECT_EQ(names.front(), "bs-icon-adjust");
  EXPECT_EQ(names.back(), "bs-icon-zoom-out");
  std::ifstream in(ZQ_ICON_SHEET, std::ios::binary);
  const std::string css((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A sheet that cannot be opened reads as an empty string. Stopping here gives one clear failure
  // instead of one for each name.
  ASSERT_FALSE(css.empty());
  // The leading dot and the :before suffix make the match exact, as in .bs-icon-adjust:before, so
  // a longer name starting the same way does not count. EXPECT lets the loop report every missing
  // rule.
  for (const std::string& n : names) EXPECT_NE(css.find("." + n + ":before"), std::string::npos) << n;
  zqdcl::TIWZQBootstrapIconsProperty row(nullptr);
  std::vector<std::string> offered;
  row.GetValues([&](const std::string& s) { offered.push_back(s); });
  EXPECT_EQ(offered, names);
}

}  // namespace
