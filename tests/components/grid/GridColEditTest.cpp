// How a column is edited: what its edit options, rules and form options write
// into "colModel", the start-up, custom-element and custom-value scripts of the
// editor, the custom edit elements and the editor's autocomplete list request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColumns.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/browser/TestGridDouble.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// The date picker's and the autocomplete's literals as the editor writes them.
const std::string kDatePicker =
    "{defaultDate:\"\",dateFormat:\"mm\\/dd\\/yy\",beforeShow:function (input, inst){return ((!input.readOnly) || "
    "false);}}";
// An enabled autocomplete with nothing else set writes just these two handlers. A source, once
// set, goes in front of them.
const std::string kAutoComplete = "{open:function (event, ui){$(this).attr(\"ispopupopened\",\"true\");},close:function "
                                  "(event, ui){$(this).attr(\"ispopupopened\",\"false\");}}";

// Fixture around a column model without an owner and its single column. The scripts are compared
// as whole texts where possible, so a change in the order of statements shows up as a failure.
class GridColEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model = rtl::Create<TIWZQJQGridColModel>(nullptr, std::string("colModel"));
    Col = Model->Add();
    Col->SetName("Amount");
    Edit = Col->GetEditOptions();
  }
  // Model has no owner, so it must be freed here. Col and Edit were obtained from it and are not
  // freed by the tests.
  void TearDown() override { Model->Free(); }
  // A missing JSON object gives "(none)", which keeps it apart from an empty one, "{}", and lets a
  // comparison fail with a readable text.
  static std::string Literal(TIWZQJSon* AObj) {
    ISuperObject json = AObj->GetJSon();
    return json ? json->AsJSon(false, true, true) : std::string("(none)");
  }
  // Finds the function object behind a "colModel" member and asks the edit options for the script
  // they add to it. The flag starts as true and must come back false, whichever member is asked
  // for. The names are compared as strings, since comparing the char pointers would compare
  // addresses.
  std::string Fixed(const char* AMember) {
    bool before = true;
    TIWZQJSonFunc* f = nullptr;
    if (std::string(AMember) == "dataInit") f = Edit->GetOnDataInit();
    if (std::string(AMember) == "custom_element") f = Edit->GetOnCustomElement();
    if (std::string(AMember) == "custom_value") f = Edit->GetOnCustomValueElement();
    std::string s = Edit->GetFixedScript(f, before);
    EXPECT_FALSE(before) << AMember;
    return s;
  }
  // Counts the named entries of an object, so a test can detect a member it did not expect without
  // listing every name that should be absent.
  static int Members(const ISuperObject& AJson) {
    int n = 0;
    for (const auto& entry : *AJson->AsObject()) n += entry.Name.empty() ? 0 : 1;
    return n;
  }
  // Turns an exception into its text. The marker returned otherwise lets a test check for
  // "something was raised" without fixing the wording.
  static std::string Message(const std::function<void()>& AAction) {
    try {
      AAction();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(nothing raised)";
  }
  // The kind decides the class of the element's options, so set it first and fetch the options
  // afterwards; the casts in the tests depend on this order.
  TIWZQJQGridColEditOptionsCustomElem* AddElement(TIWZQJQGridColEditOptionsCustomElemTypes AType) {
    TIWZQJQGridColEditOptionsCustomElem* e = Edit->GetCustomElements()->Add();
    e->SetElemType(AType);
    return e;
  }

  TIWZQJQGridColModel* Model = nullptr;
  TIWZQJQGridCol* Col = nullptr;
  TIWZQJQGridColEditOptions* Edit = nullptr;
};

TEST_F(GridColEditTest, ANewColumnWritesNoEditObjects) {
  std::string col = Col->GetJSon()->AsJSon(false, true, true);
  EXPECT_THAT(col, Not(HasSubstr("editoptions")));
  EXPECT_THAT(col, Not(HasSubstr("editrules")));
  EXPECT_THAT(col, Not(HasSubstr("formoptions")));
  // The object exists but is empty, and the column then leaves it out altogether, as the checks
  // above show.
  EXPECT_EQ(Literal(Edit), "{}");
  EXPECT_EQ(Edit->GetCol(), Col);
  EXPECT_TRUE(Edit->GetDatePickerOptions()->GetDisabled());
  EXPECT_TRUE(Edit->GetAutoCompleteOptions()->GetDisabled());
}

TEST_F(GridColEditTest, OtherOptionsAreMergedAndServerSettingsNeverWritten) {
  Edit->SetValue("1:One;2:Two");
  Edit->SetOtherOptions("{\"rows\":5,\"multiple\":true}");
  Edit->SetSize(20);
  Edit->SetNullIfEmpty(true);
  Edit->SetControlPosition(jqpoLeftTop);
  Edit->SetControlAlign(vcl::alClient);
  ISuperObject json = Edit->GetJSon();
  // The five are value, NullIfEmpty and size from the properties, plus rows and multiple from the
  // other options. Control position and alignment are set as well and must not raise the count.
  EXPECT_EQ(Members(json), 5) << Literal(Edit);
  EXPECT_EQ(json->GetS("value"), "1:One;2:Two");
  EXPECT_TRUE(json->GetB("NullIfEmpty"));
  EXPECT_EQ(json->GetI("size"), 20);
  EXPECT_EQ(json->GetI("rows"), 5);
  EXPECT_TRUE(json->GetB("multiple"));
  // A text that is no object adds nothing.
  Edit->SetOtherOptions("[1,2]");
  // The text is an array, so three members remain. The rows and multiple merged before are gone
  // too, which shows that the object is built anew from the current settings.
  EXPECT_EQ(Members(Edit->GetJSon()), 3) << Literal(Edit);
  EXPECT_THAT(Literal(Edit), Not(HasSubstr("otheroptions")));
}

TEST_F(GridColEditTest, TheEditorsAutocompleteAndDatePickerAreOffUntilEnabledAndWrittenOnlyForACustomEditor) {
  TIWZQJQGridColDatePickerOptions* dp = Edit->GetDatePickerOptions();
  auto* disabled = rtl::GetPropInfo(dp->ClassType(), "Disabled");
  ASSERT_NE(disabled, nullptr);
  // Disabled is true to begin with and is stored when it differs from that, so switching the date
  // picker on is what gets saved.
  EXPECT_FALSE(dp->StoreProperty(disabled));
  dp->SetDisabled(false);
  EXPECT_TRUE(dp->StoreProperty(disabled));
  Edit->GetAutoCompleteOptions()->SetDisabled(false);
  // Both are enabled by now, yet the edit type is not custom, so neither is written. The change of
  // type below is the one thing that brings them in.
  EXPECT_THAT(Literal(Edit), Not(HasSubstr("DatePickerOptions")));
  EXPECT_THAT(Literal(Edit), Not(HasSubstr("AutoCompleteOptions")));
  Col->SetEditType(gcetCustom);
  EXPECT_THAT(Literal(Edit), HasSubstr("\"DatePickerOptions\":{"));
  EXPECT_THAT(Literal(Edit), HasSubstr("\"AutoCompleteOptions\":{"));
  // The switch is stored with the form but kept out of the browser's object: the mere presence of
  // the options says that they are on.
  EXPECT_THAT(Literal(Edit), Not(HasSubstr("disabled")));
}

TEST_F(GridColEditTest, DataInitStartsTheDatePickerWithTheRegionalExtensionOnlyForAnotherLocale) {
  EXPECT_EQ(Fixed("dataInit"), "");
  Edit->GetDatePickerOptions()->SetDisabled(false);
  // The options go into a variable before the start, which leaves room for the regional step below
  // to rework them.
  EXPECT_EQ(Fixed("dataInit"), "var dtOpts = " + kDatePicker + ";" + ZQJQuery + "(obj).datepicker(dtOpts);");
  Edit->GetDatePickerOptions()->SetRegional(dporDefault);
  // Choosing dporDefault is not the same as leaving the setting alone: it adds the extension with
  // the empty locale key. In jQuery's extend later arguments win, so passing dtOpts last keeps the
  // column's own options above the regional ones.
  EXPECT_EQ(Fixed("dataInit"), "var dtOpts = " + kDatePicker + ";dtOpts = " + ZQJQuery + ".extend({}," + ZQJQuery +
                                   ".datepicker.regional[\"\"],dtOpts);" + ZQJQuery + "(obj).datepicker(dtOpts);");
  Edit->GetDatePickerOptions()->SetRegional(dporGerman);
  EXPECT_THAT(Fixed("dataInit"), HasSubstr(".datepicker.regional[\"de\"],dtOpts);"));
}

TEST_F(GridColEditTest, DataInitLoadsTheHtmlLabelsAndStartsTheAutocompleteWhenNoDatePickerIsOn) {
  Edit->GetAutoCompleteOptions()->SetDisabled(false);
  // The file for HTML labels is loaded before the autocomplete is started on the input.
  EXPECT_EQ(Fixed("dataInit"), "ZQLoadFile('" + ZQJsUrlBase + jqAutoCompleteHtmlFileName() + "');" + ZQJQuery +
                                   "(obj).autocomplete(" + kAutoComplete + ");");
  // The autocomplete stays enabled, but the date picker takes precedence, so one input does not
  // get both.
  Edit->GetDatePickerOptions()->SetDisabled(false);
  EXPECT_THAT(Fixed("dataInit"), HasSubstr(".datepicker(dtOpts);"));
  EXPECT_THAT(Fixed("dataInit"), Not(HasSubstr("autocomplete")));
}

TEST_F(GridColEditTest, ACustomEditorOfElementsBuildsEachElementAndReadsThePrimaryOne) {
  Col->SetEditType(gcetCustom);
  // The column's date picker options supply the literal, and the element's own flag below decides
  // which input the picker is started on.
  Edit->GetDatePickerOptions()->SetDisabled(false);
  TIWZQJQGridColEditOptionsCustomElem* first = AddElement(jqgceocetText);
  TIWZQJQGridColEditOptionsCustomElem* second = AddElement(jqgceocetText);
  static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsText*>(second->GetElemOptions())->SetIsDatepicker(true);
  second->GetElemOptions()->SetPrimaryElement(true);
  // The second element keeps its internal name, so the expected script shows both a given name and
  // "0_CustomElemItem1".
  first->SetName("from");
  const std::string style = ".css({\"border\":\"1px solid #ccc\",\"background\":\"#FFFFFF\"})";
  // An element is appended to the div before its date picker starts. The cell's value is set after
  // all the elements are in place, because the input is searched for inside the div by its
  // "primaryelement" mark; elem0 gets neither picker nor value.
  EXPECT_EQ(Fixed("custom_element"),
            "var div = jQuery(\"<div/>\");"
            "var elem0 = " + ZQJQuery + "(\"<input>\").attr(\"name\",\"from\")" + style + ".attr(\"type\",\"text\");"
            "elem0.appendTo(div);"
            "var elem1 = " + ZQJQuery + "(\"<input>\").attr(\"name\",\"0_CustomElemItem1\")" + style +
                ".attr(\"rel\",\"primaryelement\").attr(\"type\",\"text\");"
            "elem1.appendTo(div);"
            "var dtOpts = " + kDatePicker + ";" + ZQJQuery + "(elem1).datepicker(dtOpts);" +
                ZQJQuery + "(\"input[rel='primaryelement']\",div).val(value);"
            "return div;");
  // Reading and writing go through the same mark, so the value comes from and returns to one input
  // however many the editor has.
  EXPECT_EQ(Fixed("custom_value"),
            "if(operation == 'get') {return jQuery(elem).find(\"input[rel='primaryelement']\").val();} else if(operation "
            "== 'set') {" + ZQJQuery + "(\"input[rel='primaryelement']\",elem).val(value); }");
  // Other edit types have no such scripts.
  Col->SetEditType(gcetText);
  // The elements are still in the list; the edit type alone silences both scripts.
  EXPECT_EQ(Fixed("custom_element"), "");
  EXPECT_EQ(Fixed("custom_value"), "");
}

TEST_F(GridColEditTest, TheCellValueGoesIntoThePrimaryElementOnlyWhenOneIsMarked) {
  Col->SetEditType(gcetCustom);
  TIWZQJQGridColEditOptionsCustomElem* number = AddElement(jqgceocetText);
  AddElement(jqgceocetButton);
  const std::string set = ZQJQuery + "(\"input[rel='primaryelement']\",div).val(value);return div;";
  // No element is marked, so no value is written, even though the list would name its first
  // element as the primary one. The fallback does not reach this script, as the search is by the
  // mark.
  EXPECT_THAT(Fixed("custom_element"), Not(HasSubstr("val(value)")));
  number->GetElemOptions()->SetPrimaryElement(true);
  // The value is set once, after the last append (elem1, the button), not right after the marked
  // element elem0.
  EXPECT_THAT(Fixed("custom_element"), HasSubstr("elem1.appendTo(div);" + set));
}

TEST_F(GridColEditTest, ElementTextsReachTheScriptAsStringLiterals) {
  Col->SetEditType(gcetCustom);
  TIWZQJQGridColEditOptionsCustomElem* e = AddElement(jqgceocetCheckbox);
  // Each text below contains characters that mean something in a script or in HTML, to show how it
  // is written as a literal.
  e->SetName("a\"b</script>");
  e->GetElemOptions()->SetCss("x\" onclick=\"y");
  e->GetElemOptions()->SetValue_("it's \\ \"quoted\"");
  // The style has to be a JSON object. This text is not, so the expected chain has no css call at
  // all.
  e->GetElemOptions()->SetStyle("not json\"); alert(1); (\"");
  auto* box = static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox*>(e->GetElemOptions());
  box->SetChecked(true);
  box->GetOnChange()->SetScript("go(\"now\")");
  e->GetElemOptions()->SetDisabled(true);
  e->GetElemOptions()->SetReadOnly(true);
  // The chain has an order of its own, not that of the setters: disabled comes before value here.
  // The slash in "<\/script>" is escaped because a browser would otherwise end the script block
  // there; the string's value is unchanged. In the handler, double quotes turn into single ones.
  EXPECT_EQ(e->GetJQueryChain(), ZQJQuery + "(\"<input>\").attr(\"name\",\"a\\\"b<\\/script>\")"
                                            ".attr(\"class\",\"x\\\" onclick=\\\"y\")"
                                            ".attr(\"disabled\",\"disabled\")"
                                            ".attr(\"value\",\"it's \\\\ \\\"quoted\\\"\")"
                                            ".attr(\"readonly\",\"readonly\")"
                                            ".attr(\"type\",\"checkbox\").attr(\"checked\",\"checked\")"
                                            ".attr(\"onchange\",\"go('now')\")");
}

TEST_F(GridColEditTest, ElementKindsAndTheirOptions) {
  TIWZQJQGridColEditOptionsCustomElem* e = AddElement(jqgceocetText);
  auto* text = dynamic_cast<TIWZQJQGridColEditOptionsCustomElemOptionsText*>(e->GetElemOptions());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetStyle(), "{\"border\":\"1px solid #ccc\",\"background\":\"#FFFFFF\"}");
  // The style is moved off its initial value so that the return to the text kind further down can
  // show a fresh one.
  text->SetStyle("{}");
  text->SetIsAutocomplete(true);
  text->SetIsDatepicker(true);
  // Autocomplete and date picker exclude each other on one element, and the one set last wins.
  EXPECT_FALSE(text->GetIsAutocomplete());
  // A change of kind replaces the options, so the pointer held in text must not be used after
  // this; the options are fetched again.
  e->SetElemType(jqgceocetRadio);
  auto* radio = dynamic_cast<TIWZQJQGridColEditOptionsCustomElemOptionsRadio*>(e->GetElemOptions());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->GetStyle(), "");
  radio->SetChecked(true);
  e->SetElemType(jqgceocetRadio);  // the same kind keeps its options
  EXPECT_TRUE(static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsRadio*>(e->GetElemOptions())->GetChecked());
  e->SetElemType(jqgceocetText);
  // Going back to text brings the initial style, not the "{}" set earlier: nothing is remembered
  // from the first time the element was of this kind.
  EXPECT_EQ(e->GetElemOptions()->GetStyle(), TIWZQJQGridColEditOptionsCustomElemOptionsText::kInitialStyle);
  // Options of another kind are refused; of the same kind copied.
  TIWZQJQGridColEditOptionsCustomElem* other = AddElement(jqgceocetRadio);
  // The element is a text and the options belong to a radio, so the assignment must raise. The
  // wording is left open.
  EXPECT_NE(Message([&] { e->SetElemOptions(other->GetElemOptions()); }), "(nothing raised)");
  TIWZQJQGridColEditOptionsCustomElem* text2 = AddElement(jqgceocetText);
  text2->GetElemOptions()->SetCss("big");
  e->SetElemOptions(text2->GetElemOptions());
  EXPECT_EQ(e->GetElemOptions()->GetCss(), "big");
  // Names: the internal one unless set, stored only when different.
  EXPECT_EQ(other->GetName(), "0_CustomElemItem1");
  EXPECT_FALSE(other->IsNameStored());
  // Setting the internal name explicitly changes nothing, because what counts for storing is
  // whether the name differs from it.
  other->SetName("0_CustomElemItem1");
  EXPECT_FALSE(other->IsNameStored());
  other->SetName("pick");
  EXPECT_TRUE(other->IsNameStored());
}

TEST_F(GridColEditTest, ThePrimaryElementIsTheMarkedOneElseTheFirstAndOnlyOneMayBeMarked) {
  TIWZQJQGridColEditOptionsCustomElemList* list = Edit->GetCustomElements();
  EXPECT_EQ(list->GetPrimaryElement(), nullptr);
  AddElement(jqgceocetText);
  AddElement(jqgceocetHidden);
  AddElement(jqgceocetButton);
  // With no mark the first element stands in, and an empty list gives null, so a caller has to
  // allow for that.
  EXPECT_EQ(list->GetPrimaryElement(), list->GetItem(0));
  list->GetItem(1)->GetElemOptions()->SetPrimaryElement(true);
  EXPECT_EQ(list->GetPrimaryElement(), list->GetItem(1));
  // The refused call must leave no trace: the third element stays unmarked and the second remains
  // primary. To move the mark, the old one has to be taken off first.
  EXPECT_EQ(Message([&] { list->GetItem(2)->GetElemOptions()->SetPrimaryElement(true); }),
            "You can not have more than one element to the return value!");
  EXPECT_FALSE(list->GetItem(2)->GetElemOptions()->GetPrimaryElement());
  EXPECT_EQ(list->GetPrimaryElement(), list->GetItem(1));
}

TEST_F(GridColEditTest, EditRulesKeepTheBoundsOnlyForIntegers) {
  TIWZQJQGridColEditRules* rules = Col->GetEditRules();
  rules->SetMinValue(5);
  rules->SetRequired(true);
  // The lower bound is kept in the object but not written, as it applies to integers. The storing
  // rule follows the same condition, checked right after.
  EXPECT_EQ(Literal(rules), "{\"required\":true}");
  EXPECT_FALSE(rules->StoreProperty(rtl::GetPropInfo(rules->ClassType(), "MinValue")));
  rules->SetInteger_(true);
  // The bound set earlier reappears once the integer rule is on, so the two may be set in either
  // order.
  EXPECT_EQ(Literal(rules), "{\"required\":true,\"minValue\":5,\"integer\":true}");
  EXPECT_TRUE(rules->StoreProperty(rtl::GetPropInfo(rules->ClassType(), "MinValue")));
  TIWZQJQGridColFormOptions* form = Col->GetFormOptions();
  form->SetLabel_("Sum");
  form->SetRowPos(2);
  EXPECT_EQ(Literal(form), "{\"label\":\"Sum\",\"rowpos\":2}");
}

TEST(GridTreeIcons, DefaultsAreLeftOutAndChangesWritten) {
  // The icons get no owner here, so the test frees them at the end.
  auto* icons = rtl::Create<TIWZQJQGridOptionsTreeIcons>(static_cast<rtl::TPersistent*>(nullptr), std::string("treeIcons"));
  EXPECT_EQ(icons->GetPlus(), "ui-icon-triangle-1-e");
  EXPECT_EQ(icons->GetMinus(), "ui-icon-triangle-1-s");
  EXPECT_EQ(icons->GetLeaf(), "ui-icon-radio-off");
  EXPECT_EQ(icons->GetJSon()->AsJSon(false, true, true), "{}");
  icons->SetLeaf("ui-icon-document");
  // Just the changed icon is written; the other two stay out because they equal the defaults
  // checked above.
  EXPECT_EQ(icons->GetJSon()->AsJSon(false, true, true), "{\"leaf\":\"ui-icon-document\"}");
  icons->Free();
}

TEST_F(GridColEditTest, TheEditorsAutocompleteTakesItsSourceFromTheDataUrlOrItsOwnFunction) {
  TIWZQJQGridColAutoCompleteOptions* ac = Edit->GetAutoCompleteOptions();
  ac->SetDisabled(false);
  ac->SetSource(R"(["Ann","Bob"])");
  const std::string load = "ZQLoadFile('" + ZQJsUrlBase + jqAutoCompleteHtmlFileName() + "');";
  const std::string open = "open:function (event, ui){$(this).attr(\"ispopupopened\",\"true\");}";
  const std::string close = "close:function (event, ui){$(this).attr(\"ispopupopened\",\"false\");}";
  // The source comes first in the literal, before the two handlers, and the rest of the script is
  // the same in each step below. So the steps differ in the source alone.
  auto init = [&](const std::string& ASource) {
    return load + ZQJQuery + "(obj).autocomplete({source:" + ASource + "," + open + "," + close + "});";
  };
  EXPECT_EQ(Fixed("dataInit"), init(R"(["Ann","Bob"])"));
  // The list the grid's events answer: the data URL wins over the list.
  ac->SetSourceRemote(true);
  const std::string url = ac->GetUrl();
  ASSERT_THAT(url, HasSubstr("ActionGetSource"));
  // The address is written as a quoted string with its slashes escaped, so "/a/b" would read
  // "\/a\/b". The expected text has to be converted the same way before comparing.
  EXPECT_EQ(Fixed("dataInit"), init("\"" + rtl::StringReplace(url, "/", "\\/", {rtl::rfReplaceAll}) + "\""));
  // A browser function wins over both.
  ac->GetOnSource()->SetScript("function(request, response) {response([request.term]);}");
  // The function is written bare, without quotes, as the browser would otherwise take it for an
  // address.
  EXPECT_EQ(Fixed("dataInit"), init("function(request, response) {response([request.term]);}"));
  // Taking both away again brings the list back, so the stronger sources hide the weaker ones
  // without overwriting them.
  ac->GetOnSource()->SetScript("");
  ac->SetSourceRemote(false);
  EXPECT_EQ(Fixed("dataInit"), init(R"(["Ann","Bob"])"));
}

TEST_F(GridColEditTest, TheEditorsAutocompleteMarksItsInputWhileOpen) {
  TIWZQJQGridColAutoCompleteOptions* ac = Edit->GetAutoCompleteOptions();
  bool before = true;
  // While the autocomplete is disabled even the open event gets no script of its own.
  EXPECT_EQ(ac->GetFixedScript(ac->GetOnOpen(), before), "");
  ac->SetDisabled(false);
  // Open and close set the same attribute to "true" and "false", so they must stay a pair: without
  // the second the input would remain marked after the list has closed.
  EXPECT_EQ(ac->GetFixedScript(ac->GetOnOpen(), before), ZQJQuery + "(this).attr(\"ispopupopened\",\"true\");");
  EXPECT_FALSE(before);
  EXPECT_EQ(ac->GetFixedScript(ac->GetOnClose(), before), ZQJQuery + "(this).attr(\"ispopupopened\",\"false\");");
  EXPECT_EQ(ac->GetFixedScript(ac->GetOnSearch(), before), "");
  EXPECT_EQ(ac->GetFixedScript(ac->GetOnSelect(), before), "");
}

// The grid's side of a column autocomplete's list request.
class TAutoCompleteSource : public rtl::TComponent, public IIWZQJQGridAutoCompleteSource {
 public:
  using rtl::TComponent::TComponent;
  TIWZQJQGridGetAutoCompleteDataEvent GetOnGetAutoCompleteData() const override { return Json; }
  TIWZQJQGridGetAutoCompleteDataExEvent GetOnGetAutoCompleteDataEx() const override { return Lines; }
  // Both events start out empty, which counts as not handled. The test assigns them one after the
  // other to go through the cases.
  TIWZQJQGridGetAutoCompleteDataEvent Json;
  TIWZQJQGridGetAutoCompleteDataExEvent Lines;
};

TEST(GridColAutoCompleteTest, TheListRequestIsAnsweredByTheGridsEvents) {
  auto* grid = rtl::Create<TAutoCompleteSource>(static_cast<rtl::TComponent*>(nullptr));
  // The model is given the grid as its owner, which is how the autocomplete options reach the
  // grid's events from inside a column.
  auto* model = rtl::Create<TIWZQJQGridColModel>(static_cast<rtl::TPersistent*>(grid), std::string("colModel"));
  TIWZQJQGridCol* col = model->Add();
  TIWZQJQGridColAutoCompleteOptions* ac = col->GetEditOptions()->GetAutoCompleteOptions();
  rtl::TStringList params;
  params.Add("term=Ab\"c");
  // Sends one request with a new reply and joins content type and text with a space, so a reply
  // that was not written to reads " ".
  auto ask = [&]() {
    iw::THttpReply reply;
    ac->UrlHandler("GetSource", &params, nullptr, &reply);
    return reply.GetContentType() + " " + reply.GetText();
  };
  // Neither event: nothing is written.
  EXPECT_EQ(ask(), " ");
  std::vector<std::string> seen;
  grid->Lines = [&](TIWZQJQGridColAutoCompleteOptions* Sender, TIWZQJQGridCol* AColumn, const std::string& ATerm,
                    rtl::TStrings* AData) {
    // Records the term together with a check that the event was told the right options and column.
    // The term arrives with its quote intact.
    seen.push_back(ATerm + (Sender == ac && AColumn == col ? " ok" : " wrong"));
    AData->Add("Abc");
    AData->Add("Ab\"c <b>");
  };
  // The lines become a JSON array of strings: the quote is escaped, the <b> is left as it is. No
  // content type is set on this path, hence the leading space.
  EXPECT_EQ(ask(), " [\"Abc\",\"Ab\\\"c <b>\"]");
  // The JSON event comes first; a result left unset answers an empty array.
  grid->Json = [&](TIWZQJQGridColAutoCompleteOptions*, TIWZQJQGridCol*, const std::string& ATerm, ISuperObject&) {
    seen.push_back("json " + ATerm);
  };
  EXPECT_EQ(ask(), "application/json []");
  // One entry per request: the line event was not called a second time, so the JSON event replaces
  // it rather than adding to it.
  EXPECT_EQ(seen, (std::vector<std::string>{"Ab\"c ok", "json Ab\"c"}));
  // The model refers to the grid as its owner, so it is freed first.
  model->Free();
  grid->Free();
}

// A control of the form standing in as a column's editor.
class TEditorControl : public vcl::TControl, public IIWZQJQGridControl {
 public:
  using vcl::TControl::TControl;
  // The replies of this control are short texts that repeat their arguments, so the tests can read
  // from the finished script which method was asked and with what.
  std::string GetCustomValueScript(const std::string& AValue) override { return "custom(" + AValue + ");"; }
  std::string jsSetFocus() override { return "focus();"; }
  std::string jsBeforeDetach(bool ACancel, const std::string& AValue) override {
    return std::string("before(") + (ACancel ? "cell" : "row") + "," + AValue + ");";
  }
  std::string jsAfterAttach() override { return "after();"; }
};

TEST_F(GridColEditTest, AControlOfTheFormBecomesTheCustomEditor) {
  auto* ctrl = rtl::Create<TEditorControl>(static_cast<rtl::TComponent*>(nullptr));
  Edit->SetControl(ctrl);
  // Assigning the control switches the edit type by itself; the test did not set it.
  EXPECT_EQ(Col->GetEditType(), gcetCustom);
  // The control is given the column's "value" text.
  EXPECT_EQ(Fixed("custom_value"), "custom();");
  Edit->SetValue("Y:N");
  EXPECT_EQ(Fixed("custom_value"), "custom(Y:N);");
  // Without cell editing the control starts nothing when attached.
  EXPECT_EQ(Fixed("dataInit"), "");
  // The control's own script runs before the detach, with "row" because this is not cell editing.
  // The detached element is then moved into the div, and the holder _ctrlhtml_0 is cleared before
  // the div is returned.
  const std::string element = Fixed("custom_element");
  EXPECT_THAT(element, HasSubstr("var ctrl; if (typeof(_ctrlhtml_0) == \"undefined\") {"));
  EXPECT_THAT(element, HasSubstr("before(row,custom_element); var det_html = ctrl.detach(); div.append(det_html); "));
  EXPECT_THAT(element, HasSubstr("_ctrlhtml_0 = undefined; return div;"));
  EXPECT_THAT(element, Not(HasSubstr("white-space")));
  // Freed, the control leaves the editor.
  ctrl->Free();
  // The reference is cleared when the control goes, so the edit options hold no dangling pointer,
  // and both scripts fall back to empty instead of asking a control that no longer exists.
  EXPECT_EQ(Edit->GetControl(), nullptr);
  EXPECT_EQ(Fixed("custom_value"), "");
  EXPECT_EQ(Fixed("custom_element"), "");
}

TEST_F(GridColEditTest, ACheckBoxExEditsTheCellsTextsOfTheColumn) {
  auto* box = rtl::Create<TIWZQJQCheckBoxEx>(static_cast<rtl::TComponent*>(nullptr));
  box->SetName("CB1");
  // The two texts before and after the colon stand for checked and unchecked; they end up in the
  // script below as the cell's values.
  Edit->SetValue("Yes:No");
  Edit->SetControl(box);
  // What the grid double of the inputs' tests runs is what the grid writes.
  zqtest::TGridControlDouble grid(box);
  ASSERT_TRUE(grid.Valid());
  // The grid supplies the function's head, so the edit options deliver the body alone. Adding the
  // head here makes it comparable with what the double runs.
  EXPECT_EQ("function(operation, value){" + Fixed("custom_value") + "}", grid.ValueFunction("Yes:No"));
  // Reading turns the box into "Yes" or "No". Writing compares with "Yes" exactly, so another
  // text, an empty one included, unchecks the box.
  EXPECT_EQ(Fixed("custom_value"),
            R"(if (operation=="get") {   var b = $("#CB1_JQ").checkbox("option","checked");   )"
            R"(if (b) return "Yes"; else return "No"; } else {   $("#CB1_JQ").checkbox("option","checked",value == "Yes"); } )");
  box->Free();
  EXPECT_EQ(Fixed("custom_value"), "");
}

}  // namespace
