// The searchable drop-down: the option literal and its writing rules, the
// items and groups, the markup, the start-up script, the posted selection,
// the run-time changes and actions during a callback, the validation and the
// grid editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQDropDown.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

namespace {

/// The text escape every literal carries.
const char* const kEscape =
    R"(escapeMarkup:function (markup){return String(markup).replace(/[&<>"'\/]/g, function (c) { return "&#" + c.charCodeAt(0) + ";"; });})";

}  // namespace

// Literal, DDMarkup and GetRenderScript look at three separate products of the same control: the
// option object, the HTML and the start-up script. Most tests change an option through Opts and
// compare one of these texts in full, so a changed member order or an added space shows up as a
// failure.
class DropDownFixture : public CheckBoxFixture {
 protected:
  void SetUp() override {
    CheckBoxFixture::SetUp();
    DD = rtl::Create<TIWZQJQDropDown>(Form);
    DD->SetName("IWDD1");
    DD->SetParent(Form);
  }
  TIWZQJQDropDownOptions* Opts() { return DD->GetJQDropDownOptions(); }
  /// The option literal as written (bare names, no indentation).
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  /// The drop-down's own markup (inside its DIV).
  std::string DDMarkup() {
    // A fresh page context for each call, so a test can change options and render again without
    // drawing the whole page. The outer DIV is not part of this result; Element gives the control
    // with it.
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(DD, nullptr, &page);
    iw::TIWHTMLTagPtr t = DD->GetHtmlTag(ctx);
    // Without a tag the result is an empty string, which then fails the comparison instead of
    // dereferencing null.
    return t ? t->Render() : std::string();
  }
  // Many expectations rest on these positions: "a" is item 0, "b" item 1 and "c" item 2, and the
  // option classes end in the same numbers. The values are already in alphabetical order, so tests
  // of sorting post them the other way round.
  void AddFruits() {
    DD->GetItems()->AddOption("Apple", "a");
    DD->GetItems()->AddOption("Banana", "b");
    DD->GetItems()->AddOption("Cherry", "c");
  }

  TIWZQJQDropDown* DD = nullptr;
};

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, OptionLiterals) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQDropDownOptions*)> Set;
    const char* Literal;  // "E" at either end: the escape function
  };
  // A row whose literal is a bare "E" says that the setting leaves no trace in the script, either
  // because it equals the default, has no meaning in this mode or is handled elsewhere.
  const TCase cases[] = {
      {"defaults", [](TIWZQJQDropDownOptions*) {}, "E"},
      {"width 250", [](TIWZQJQDropDownOptions* o) { o->SetWidth("250"); }, R"(E,dropdownCss:{width:250},width:"copy")"},
      {"width 250 merged with the drop-down style",
       [](TIWZQJQDropDownOptions* o) {
         // Both settings give a width for the list. The one from SetWidth wins, so 250 is written
         // and the 10 from the style is dropped, while the colour is kept after it.
         o->SetWidth("250");
         o->SetDropDownCss(R"({"color":"red","width":10})");
       },
       R"(E,dropdownCss:{width:250,color:"red"},width:"copy")"},
      {"width 80%", [](TIWZQJQDropDownOptions* o) { o->SetWidth("80%"); }, R"(E,width:"80%")"},
      {"closeOnSelect only when multiple", [](TIWZQJQDropDownOptions* o) { o->SetCloseOnSelect(false); }, "E"},
      {"closeOnSelect of a multiple choice",
       [](TIWZQJQDropDownOptions* o) {
         // The same value was written as nothing in the row above. It takes effect here because
         // the choice is multiple, and it is written although Multiple is set after it: the
         // literal depends on the final options, not on the order of the setters.
         o->SetCloseOnSelect(false);
         o->SetMultiple(true);
       },
       R"(E,multiple:true,closeOnSelect:false)"},
      {"no matches", [](TIWZQJQDropDownOptions* o) { o->SetNoMatchesMsg("Nothing found"); },
       R"(E,formatNoMatches:function(){return "Nothing found";})"},
      {"no matches with a quote",
       [](TIWZQJQDropDownOptions* o) { o->SetNoMatchesMsg(R"(Say "no" </script>)"); },
       R"(E,formatNoMatches:function(){return "Say \"no\" <\/script>";})"},
      {"the default message writes nothing", [](TIWZQJQDropDownOptions* o) { o->SetNoMatchesMsg("No matches"); }, "E"},
      {"a developer script wins",
       [](TIWZQJQDropDownOptions* o) {
         // Message and script both lead to formatNoMatches. The member may appear once, so the
         // script replaces the function that would be built from the message.
         o->SetNoMatchesMsg("Nothing found");
         o->GetFormatNoMatches()->SetScript("function (term){return term;}");
       },
       R"(E,formatNoMatches:function (term){return term;})"},
      {"too big", [](TIWZQJQDropDownOptions* o) { o->SetSelectionTooBigMsg("Max %d"); },
       R"(formatSelectionTooBig:function(limit){return "Max " + limit + "";},E)"},
      {"too big plural",
       [](TIWZQJQDropDownOptions* o) { o->SetSelectionTooBigMsg("Only %d tag%s"); },
       R"(formatSelectionTooBig:function(limit){return "Only " + limit + " tag" + ((limit == 1) ? "" : "s") + "";},E)"},
      {"too short", [](TIWZQJQDropDownOptions* o) { o->SetInputTooShortMsg("Type %d more"); },
       R"(E,formatInputTooShort:function(input,min){return "Type " + (min - input.length) + " more";})"},
      {"searching", [](TIWZQJQDropDownOptions* o) { o->SetSearchingMsg("Wait"); },
       R"(E,formatSearching:function(){return "Wait";})"},
      {"popup height is the server's", [](TIWZQJQDropDownOptions* o) { o->SetPopupHeight(200); }, "E"},
      {"case-sensitive matcher", [](TIWZQJQDropDownOptions* o) { o->SetCaseSensitive(true); },
       R"(E,matcher:function (term, text, option){return text.indexOf(term)>=0;})"},
      {"tokenizer of a single select", [](TIWZQJQDropDownOptions* o) { o->GetOnTokenizer()->SetScript("function (input){}"); },
       "E"},
      {"tokenizer of a multiple select",
       [](TIWZQJQDropDownOptions* o) {
         // The tokenizer needs a multiple choice; the row before sets the same script without it
         // and expects nothing.
         o->SetMultiple(true);
         o->GetOnTokenizer()->SetScript("function (input){}");
       },
       R"(E,multiple:true,tokenizer:function (input){})"},
      {"token separators", [](TIWZQJQDropDownOptions* o) { o->GetTokenSeparators()->Add(","); },
       R"(E,tokenSeparators:[","])"},
  };
  for (const TCase& c : cases) {
    // A new options object per row, so settings of an earlier row cannot leak into a later
    // literal. The drop-down owns it, and it is freed at the end of the pass instead of waiting
    // for the owner.
    auto* o = rtl::Create<TIWZQJQDropDownOptions>(DD, std::string("JQDropDownOptions"));
    c.Set(o);
    std::string literal = o->GetJSon()->AsJSon(false, true, false);
    const std::string expected = std::string(c.Literal);
    // The escape function stands where the writer's member order puts it.
    std::string text = expected;
    // Puts the long function in place of the marker. For example "E,width:..." becomes the escape
    // function followed by ",width:...", and a bare "E" becomes the function alone.
    if (text.substr(0, 1) == "E") text = kEscape + text.substr(1);
    // The selection-too-big member is written before the escape function, so those rows carry the
    // marker at the end. A text already replaced above ends in a brace and is left as it is.
    if (text.size() > 1 && text.substr(text.size() - 1) == "E") text = text.substr(0, text.size() - 1) + kEscape;
    EXPECT_EQ(literal, "{" + text + "}") << c.Name;
    o->Free();
  }
}

TEST_F(DropDownFixture, HiddenInputLiterals) {
  // A hidden input has no option elements to read from, so the literal must tell the widget how to
  // get an entry's id, how to show it and how to turn the input's value into a selection. On a
  // SELECT these members are missing.
  Opts()->SetAttachTo(jqddatInput);
  EXPECT_EQ(Literal(),
            std::string("{") + kEscape +
                ",formatSelection:function (item,container,escapeMarkup){return "
                "escapeMarkup(String(item.text?item.text:(item.label?item.label:item)));},"
                "initSelection:function (element, callback){var data =  {value: element.val(), label: element.val()};"
                "callback(data);},"
                "id:function (object) {  if (!object.isgroup) {    return (typeof(object.value) != \"undefined\") ? "
                "object.value : ((typeof(object.id) != \"undefined\") ? object.id : object);  } else { return "
                "undefined; }},"
                "formatResult:function (item,container,query,escapeMarkup){return "
                "escapeMarkup(String(item.label?item.label:(item.text?item.text:item)));}}");
  // A multiple input splits its value at the separator (a literal).
  Opts()->SetMultiple(true);
  // The quote in this separator would end the string inside the generated split call if it were
  // copied in raw. The expected text has it escaped: split("\";").
  Opts()->SetSeparator("\";");
  EXPECT_THAT(Literal(), HasSubstr(R"(initSelection:function (element, callback){var data = [];)"
                                   R"($(element.val().split("\";")).each(function () {  data.push({value: this.value ? )"
                                   R"(this.value : this, label: this.label ? this.label : this});});callback(data);})"));
  // Developer functions replace the defaults.
  Opts()->GetId()->SetScript("function (o){return o.code;}");
  Opts()->GetFormatSelection()->SetScript("function (o){return o.name;}");
  Opts()->GetOnInitSelection()->SetScript("function (e, cb){cb([]);}");
  // Read once after all three scripts are set, so the checks also show that the replacements stand
  // side by side in one literal.
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr("id:function (o){return o.code;},"));
  EXPECT_THAT(literal, HasSubstr("formatSelection:function (o){return o.name;},"));
  EXPECT_THAT(literal, HasSubstr("initSelection:function (e, cb){cb([]);},"));
}

TEST_F(DropDownFixture, AcceptHtmlWritesTheItemsAsData) {
  // Accepting HTML moves the widget to a hidden input as a side effect, because the entries now
  // travel as data in the script and not as option elements.
  Opts()->SetAcceptHTML(true);
  EXPECT_EQ(Opts()->GetAttachTo(), jqddatInput);
  DD->GetGroups()->AddGroup("Fruit", "fruit");
  DD->GetGroups()->AddGroup("Nuts <b>", "nuts");
  DD->GetItems()->AddOption("<i>Apple</i>", "a", false, 0);
  DD->GetItems()->AddOption("Hazel", "h", true, 1);
  // Group index 5 belongs to no group, as there are only 0 and 1. With groups present this item is
  // left out of the data; it comes back further down, once the groups are cleared and the items
  // are written flat.
  DD->GetItems()->AddOption("Lost", "x", false, 5);
  const std::string literal = Literal();
  EXPECT_THAT(literal,
              HasSubstr(R"(data:[{isgroup:true,label:"Fruit",children:[{label:"<i>Apple<\/i>",value:"a",text:"<i>Apple<\/i>"}]},)"
                        R"({isgroup:true,label:"Nuts <b>",children:[{label:"Hazel",value:"h",text:"Hazel"}]}])"));
  // The captions are meant to be markup here, so formatResult returns the label without calling
  // escapeMarkup, and the escape function itself is replaced by one that returns its argument
  // unchanged.
  EXPECT_THAT(literal, HasSubstr("formatResult:function (item,container,query,escapeMarkup){return "
                                 "item.label?item.label:(item.text?item.text:item);},"));
  EXPECT_THAT(literal, HasSubstr("escapeMarkup:function (markup){return markup;}"));
  // Without groups: one entry per item, in order.
  DD->GetGroups()->Clear();
  EXPECT_THAT(Literal(), HasSubstr(R"(data:[{label:"<i>Apple<\/i>",value:"a",text:"<i>Apple<\/i>"},)"
                                   R"({label:"Hazel",value:"h",text:"Hazel"},{label:"Lost",value:"x",text:"Lost"}])"));
  // Off again leaves the widget on its input.
  Opts()->SetAcceptHTML(false);
  // Switching the option off does not undo the move to the input. Code that wants a SELECT again
  // has to set AttachTo itself.
  EXPECT_EQ(Opts()->GetAttachTo(), jqddatInput);
}

TEST_F(DropDownFixture, StaticDataReshaping) {
  Opts()->SetAttachTo(jqddatInput);
  TIWZQJQDropDownOptionsData* data = Opts()->GetData();
  // With no data set, the member consists of the text function alone. Once data is given, the
  // function becomes the "text" member beside "results".
  EXPECT_THAT(Literal(), HasSubstr("data:function(object){return object}}"));
  // The data is parsed and written again, not copied: the members come out as label, value
  // although they were given as value, label.
  data->SetData(R"([{"value":"1","label":"One"}])");
  EXPECT_THAT(Literal(), HasSubstr(R"(data:{results:[{label:"One",value:"1"}],text:function(object){return object}})"));
  data->GetOnDataText()->SetScript("function (obj){return obj.label;}");
  EXPECT_THAT(Literal(), HasSubstr(R"(data:{results:[{label:"One",value:"1"}],text:function (obj){return obj.label;}})"));
  // A SELECT takes its choices from its markup.
  Opts()->SetAttachTo(jqddatSelect);
  // GetWidgetJSon is the form passed to select2, which depends on where the widget sits. GetJSon,
  // read by Literal, holds the options as such; here the widget form must lack the data that is
  // still set.
  EXPECT_THAT(Opts()->GetWidgetJSon()->AsJSon(false, true, false), Not(HasSubstr("data:")));
}

TEST_F(DropDownFixture, TheWrittenFunctionsBreakTheirLinesInDebugMode) {
  // Debug mode is switched by a free function and not by the fixture, so it is put back from a
  // destructor. That also covers the early return of the ASSERT_TRUE below.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  Opts()->SetAttachTo(jqddatInput);
  TIWZQJQDropDownAjaxOptions* ajax = Opts()->GetAjax();
  ajax->SetUrl("/lookup");
  ajax->SetQueryParams(R"({"lang":"de"})");
  // This switch makes the literal carry the generated "data" and "results" functions, two of the
  // texts compared below.
  ajax->SetBooleanValue(ddaUse, true);
  // Gives one member as text, or "(none)" when it is missing, so a missing member shows as a
  // readable difference and not as a null access.
  auto member = [](const ISuperObject& AJson, const char* AName) {
    ISuperObject m = AJson->AsObject()->GetO(AName);
    return m ? m->AsJSon(false, true, false) : std::string("(none)");
  };
  const ISuperObject literal = Opts()->GetJSon();
  const ISuperObject request = literal->AsObject()->GetO("ajax");
  // The cases below read members of the request object, so the test has to stop here if there is
  // none.
  ASSERT_TRUE(request);
  struct TCase {
    std::string Name, Text;
  };
  const TCase cases[] = {
      {"data", member(request, "data")},
      {"results", member(request, "results")},
      {"id", member(literal, "id")},
      {"initSelection", member(literal, "initSelection")},
  };
  // Paired with the cases by position: data, results, id, initSelection. A row added to one array
  // needs its partner at the same index in the other. The query parameter "lang" is expected
  // inside the data function, merged after term and page.
  const std::string expected[] = {
      "function (term, page) {\r\n return {\"term\":term,\"page\":page,\"lang\":\"de\"};\r\n}\r\n",
      "function (data, page) {\r\n  return { results: Array.isArray(data)?data:data.values, more: "
      "data.more?data.more:false }\r\n}\r\n",
      "function (object) {\r\n  if (!object.isgroup) {\r\n    return (typeof(object.value) != \"undefined\") ? "
      "object.value : ((typeof(object.id) != \"undefined\") ? object.id : object);\r\n  } else { return undefined; }\r\n}",
      "function (element, callback){var data =  {value: element.val(), label: element.val()};\r\ncallback(data);}",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].Text, expected[i]) << cases[i].Name;
  // The static data's text function.
  EXPECT_EQ(member(Opts()->GetData()->GetJSon(), "onDataText"), "function(object){\r\nreturn object\r\n}\r\n");
}

TEST_F(DropDownFixture, RemoteRequestLiterals) {
  Opts()->SetAttachTo(jqddatInput);
  TIWZQJQDropDownAjaxOptions* ajax = Opts()->GetAjax();
  ajax->SetUrl("/lookup");
  ajax->SetQuietMillis(100);
  // Without the data URL the request options are written as they are.
  EXPECT_THAT(Literal(), HasSubstr(R"(ajax:{url:"\/lookup",quietMillis:100})"));
  ajax->SetQueryParams(R"({"lang":"de"})");
  // From here on the request is prepared for the data URL: "results" turns the server's reply into
  // what select2 reads, and "data" builds the query. The reply may be a bare array or an object
  // with "values" and "more"; a reply without "more" counts as the last page.
  ajax->SetBooleanValue(ddaUse, true);
  EXPECT_THAT(Literal(),
              HasSubstr(R"(ajax:{url:"\/lookup",results:function (data, page) {  return { results: Array.isArray(data)?data:data.values, )"
                        R"(more: data.more?data.more:false }},quietMillis:100,data:function (term, page) { return )"
                        R"({"term":term,"page":page,"lang":"de"};}})"));
  // A SELECT's literal leaves the request, the data and "multiple" out.
  Opts()->SetAttachTo(jqddatSelect);
  // Setting Multiple makes the check below meaningful: the option is on, and still the SELECT's
  // literal may not name it, since the markup carries it as an attribute.
  Opts()->SetMultiple(true);
  const std::string widget = Opts()->GetWidgetJSon()->AsJSon(false, true, false);
  EXPECT_THAT(widget, Not(HasSubstr("ajax:")));
  EXPECT_THAT(widget, Not(HasSubstr("multiple:")));
}

// ---------------------------------------------------------------------------
// Items and groups
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, ItemsAndGroups) {
  // An item added without a value gets a generated one that ends in its position, here "-0" for
  // the first. It starts enabled and in no group, which is group index -1.
  TIWZQJQDropDownItem* added = DD->GetItems()->Add();
  EXPECT_THAT(added->GetValue(), ::testing::StartsWith("autoid"));
  EXPECT_THAT(added->GetValue(), ::testing::EndsWith("-0"));
  EXPECT_FALSE(added->GetDisabled());
  EXPECT_EQ(added->GetGroupIndex(), -1);
  // The generated value is not in the index until a value is set.
  EXPECT_EQ(DD->GetItems()->GetItemByValue(added->GetValue()), nullptr);
  // Setting a value moves the item in the lookup index: after "y" is set, "x" finds nothing any
  // more. The lookup compares case, so "X" does not find "x".
  added->SetValue("x");
  EXPECT_EQ(DD->GetItems()->GetItemByValue("x"), added);
  EXPECT_EQ(DD->GetItems()->GetItemByValue("X"), nullptr);
  added->SetValue("y");
  EXPECT_EQ(DD->GetItems()->GetItemByValue("x"), nullptr);
  EXPECT_EQ(DD->GetItems()->GetItemsByValue("y"), added);
  TIWZQJQDropDownItem* opt = DD->GetItems()->AddOption("Second", "2", true, 0);
  EXPECT_EQ(DD->GetItems()->GetItemByValue("2"), opt);
  // The unique name is the input's name plus the item's position, here 1 for the second item. The
  // markup uses it as the option's class.
  EXPECT_EQ(opt->GetUniqueName(), "IWDD1_JQ_1");
  EXPECT_EQ(opt->GetDisplayName(), "Second");
  EXPECT_EQ(DD->GetItems()->GetDropDown(), DD);

  TIWZQJQDropDownGroup* group = DD->GetGroups()->Add();
  // A group added without a name is called after its position. The lookup by name compares case
  // too and gives -1 when nothing matches.
  EXPECT_EQ(group->GetName(), "Group_0");
  EXPECT_EQ(DD->GetGroups()->GetIndexByName("Group_0"), 0);
  EXPECT_EQ(DD->GetGroups()->GetIndexByName("group_0"), -1);
  DD->GetGroups()->AddGroup("Nuts", "nuts");
  EXPECT_EQ(DD->GetGroups()->GetIndexByName("nuts"), 1);

  // A copy keeps every property and indexes its values.
  auto* copy = rtl::Create<TIWZQJQDropDown>(Form);
  copy->SetName("IWDD2");
  // Assign replaces the items of the other drop-down by copies. The last check compares pointers:
  // the copied collection must find its own item for "2", not the one it was copied from.
  copy->GetItems()->Assign(DD->GetItems());
  ASSERT_EQ(copy->GetItems()->GetCount(), 2);
  EXPECT_EQ(copy->GetItems()->GetItem(1)->GetCaption(), "Second");
  EXPECT_TRUE(copy->GetItems()->GetItem(1)->GetDisabled());
  EXPECT_EQ(copy->GetItems()->GetItemByValue("2"), copy->GetItems()->GetItem(1));
}

// ---------------------------------------------------------------------------
// Markup and start-up script
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, Markup) {
  const std::string link =
      R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/dropdown/jquery.dropdown.min.css?v=2.8.0.181">)";
  AddFruits();
  // Both changes come before the first rendering, so the expected markup shows one disabled option
  // and one caption with its special characters escaped.
  DD->GetItems()->GetItem(2)->SetDisabled(true);
  DD->GetItems()->GetItem(1)->SetCaption("Banana <b>&");
  // Rendering has a side effect the next check relies on: it fixes the selection at item 0, as a
  // browser would show the first option of a SELECT anyway. From then on server and browser agree
  // on the value.
  const std::string element = Element(DD);
  EXPECT_THAT(element, HasSubstr(R"(id="IWDD1")"));
  // Without a placeholder the first item is chosen at render.
  EXPECT_EQ(DD->GetSelectedIndex(), 0);
  EXPECT_EQ(DDMarkup(),
            link + R"(<select style="height:25px;width:120px" id="IWDD1_JQ" name="IWDD1_JQ">)"
                   R"(<option selected="selected" value="a" class="IWDD1_JQ_0">Apple</option>)"
                   R"(<option value="b" class="IWDD1_JQ_1">Banana &lt;b&gt;&amp;</option>)"
                   R"(<option value="c" disabled="disabled" class="IWDD1_JQ_2">Cherry</option></select>)");
  EXPECT_THAT(Hidden, HasSubstr(R"(name="IWDD1_JQ_INDEX")"));

  // A placeholder: an empty first option and nothing chosen.
  auto* other = rtl::Create<TIWZQJQDropDown>(Form);
  other->SetName("IWDD2");
  other->SetParent(Form);
  other->GetJQDropDownOptions()->SetPlaceholder("Choose");
  other->GetItems()->AddOption("One", "1");
  Element(other);
  // With a placeholder the rendering must leave the selection empty, or the prompt would be hidden
  // behind "One".
  EXPECT_EQ(other->GetSelectedIndex(), -1);

  // Groups, a multiple choice, the selected list.
  DD->GetGroups()->AddGroup("Red", "red");
  DD->GetGroups()->AddGroup("Yellow", "yellow");
  // The groups are interleaved on purpose: items 0 and 2 are in "Red", item 1 is in "Yellow". The
  // markup therefore lists Apple, Cherry, Banana, while the classes keep the item positions 0, 2
  // and 1.
  DD->GetItems()->GetItem(0)->SetGroupIndex(0);
  DD->GetItems()->GetItem(1)->SetGroupIndex(1);
  DD->GetItems()->GetItem(2)->SetGroupIndex(0);
  Opts()->SetMultiple(true);
  // Drops the selection made by the first rendering, so that the posted values are the only ones
  // marked as selected.
  DD->SetSelectedIndex(-1);
  // Posted as "c,b". Both options are marked where they stand in their groups, and the hidden
  // input further down shows the values sorted, as "b,c".
  DD->SetValueByName("IWDD1_JQ_INDEX", "c,b");
  EXPECT_EQ(DDMarkup(),
            link + R"(<select multiple="multiple" class="ui-widget-content" style="height:25px;width:120px" id="IWDD1_JQ" )"
                   R"(name="IWDD1_JQ"><optgroup label="Red">)"
                   R"(<option value="a" class="IWDD1_JQ_0">Apple</option>)"
                   R"(<option selected="selected" value="c" disabled="disabled" class="IWDD1_JQ_2">Cherry</option></optgroup>)"
                   R"(<optgroup label="Yellow"><option selected="selected" value="b" class="IWDD1_JQ_1">Banana &lt;b&gt;&amp;</option>)"
                   R"(</optgroup></select>)");

  // A hidden input holding the chosen values; with validation inside a DIV holder.
  Opts()->SetAttachTo(jqddatInput);
  DD->GetJQValidateOptions()->SetEnable(true);
  DD->SetBounds(0, 0, 200, 30);
  // With validation on, the input is wrapped in a DIV whose id ends in "_FORM". The size stays on
  // the input itself and follows the bounds set above.
  EXPECT_EQ(DDMarkup(), link + R"(<div id="IWDD1_JQ_FORM" class="ui-widget"><input id="IWDD1_JQ" name="IWDD1_JQ" )"
                               R"(type="hidden" value="b,c" style="height:30px;width:200px;" )"
                               R"(class="ui-widget-content ui-corner-top ui-corner-bottom"></div>)");
  // A single choice holds the posted text (no item has it) as its one value.
  Opts()->SetMultiple(false);
  DD->GetJQValidateOptions()->SetEnable(false);
  // The same posted text now reads "c,b" again. A single choice takes it as one value and neither
  // splits nor sorts it, in contrast to the multiple choice above.
  EXPECT_EQ(DDMarkup(), link + R"(<input id="IWDD1_JQ" name="IWDD1_JQ" type="hidden" value="c,b" )"
                               R"(style="height:30px;width:200px;" class="ui-corner-top ui-corner-bottom">)");
}

// select2 gives the field it focuses the element's "tabindex": a plain tab stop's element has none, so Tab reaches
// the drop-down; one that is no tab stop, or has a tab order (the start-up script gives it to select2's own element),
// keeps -1.
TEST_F(DropDownFixture, OnlyAPlainTabStopLeavesSelect2sFocusFieldInTheTabOrder) {
  AddFruits();
  Element(DD);
  struct Case {
    // OutOfOrder is the expected result: true when the element must carry tabindex -1. TabIndex is
    // a Boolean, so it says whether the control has a tab order, not which number.
    bool TabStop, TabIndex, OutOfOrder;
  };
  for (const Case c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}})
    for (const TIWZQJQDropDownAttachTo to : {jqddatSelect, jqddatInput}) {
      // Three settings times two kinds of element give six combinations. The options are set again
      // on each pass, as all passes share one drop-down.
      DD->SetTabStop(c.TabStop);
      DD->SetTabIndex(c.TabIndex);
      Opts()->SetAttachTo(to);
      // Looks for the attribute anywhere in the markup and compares its presence with the
      // expectation, so a row fails both when it is missing and when it should not be there.
      EXPECT_EQ(DDMarkup().find(R"( tabindex="-1")") != std::string::npos, c.OutOfOrder)
          << c.TabStop << c.TabIndex << static_cast<int>(to);
    }
}

TEST_F(DropDownFixture, DesignModeRendersOneChoice) {
  AddFruits();
  // While designing, the first item stands for the whole list. The expected option has no
  // "selected" mark, and the SELECT closes right after it although three items exist.
  DD->SetDesigning(true);
  EXPECT_THAT(DDMarkup(), HasSubstr(R"(name="IWDD1_JQ"><option value="a" class="IWDD1_JQ_0">Apple</option></select>)"));
  DD->GetGroups()->AddGroup("G1", "g1");
  DD->GetGroups()->AddGroup("G2", "g2");
  // Puts items 0 and 1 into the first group and item 2 into the second. The expected markup stops
  // after the first item of the first group, so neither Banana nor the group "G2" appears.
  for (int i = 0; i < 3; ++i) DD->GetItems()->GetItem(i)->SetGroupIndex(i == 2 ? 1 : 0);
  EXPECT_THAT(DDMarkup(), HasSubstr(R"(<optgroup label="G1"><option value="a" class="IWDD1_JQ_0">Apple</option></optgroup></select>)"));
  Opts()->SetAttachTo(jqddatInput);
  // The design-time input is a visible one without the hidden type. It is made smaller than the
  // control: 120 by 25 becomes 116 wide and 22 high.
  EXPECT_THAT(DDMarkup(), HasSubstr(R"(<input id="IWDD1_JQ" name="IWDD1_JQ" style="padding-top:0px;margin-top:-1px;height:22px;)"
                                    R"(width:116px;" class="ui-widget-content ui-corner-top ui-corner-bottom">)"));
  DD->SetDesigning(false);
}

// The markup leaves the visibility to the scripts: a drop-down asked hidden (a grid's editor, which the grid shows
// when it takes it in) starts hidden, right after select2 has made its parts.
TEST_F(DropDownFixture, AHiddenDropDownStartsHidden) {
  AddFruits();
  // Set before the rendering, so the script expected below hides the outer DIV right after the
  // widget is made. The rest of the script is the same as for a visible drop-down.
  DD->SetVisible(false);
  Element(DD);
  EXPECT_EQ(DD->GetRenderScript(),
            std::string(R"($(function(){$("#IWDD1_JQ").select2({)") + kEscape +
                R"(});$("#IWDD1").css("visibility","hidden");)"
                R"($("#s2id_IWDD1_JQ a").find("span.select2-chosen").text("Apple");$("input[name=IWDD1_JQ_INDEX]").val("a");)"
                R"($("#IWDD1 .select2-choice").css({"line-height":"23px","height":"23px"});)"
                R"($("#IWDD1_JQ").on("change",function (e){$("input[name=IWDD1_JQ_INDEX]").val(e.val);AddChangedControl("IWDD1_JQ_INDEX");$(this).parent().focus();});)"
                R"($("#IWDD1_JQ").on("select2-open",function (e){$("input[name=IWDD1_JQ_INDEX]").val($("#IWDD1_JQ").select2("val"));AddChangedControl("IWDD1_JQ_INDEX");});)"
                R"(if (ZQIsRTL($("#IWDD1_JQ"))){ $("#IWDD1_JQ").data("select2").container.addClass("select2-container-rtl"); }});)");
}

TEST_F(DropDownFixture, StartUpScript) {
  AddFruits();
  // Chooses the first item, as there is no placeholder. That is why the script shows "Apple" and
  // puts "a" into the posted field.
  Element(DD);
  // The whole script in its order: make the widget, show the caption, fill the posted field, set
  // the size, bind the events, turn the direction if needed. The steps after the first work on
  // elements select2 creates, so it has to stay in front. The line height is the control's height
  // less 2, here 25 - 2 = 23.
  EXPECT_EQ(DD->GetRenderScript(),
            std::string(R"($(function(){$("#IWDD1_JQ").select2({)") + kEscape +
                R"(});$("#s2id_IWDD1_JQ a").find("span.select2-chosen").text("Apple");$("input[name=IWDD1_JQ_INDEX]").val("a");)"
                R"($("#IWDD1 .select2-choice").css({"line-height":"23px","height":"23px"});)"
                R"($("#IWDD1_JQ").on("change",function (e){$("input[name=IWDD1_JQ_INDEX]").val(e.val);AddChangedControl("IWDD1_JQ_INDEX");$(this).parent().focus();});)"
                R"($("#IWDD1_JQ").on("select2-open",function (e){$("input[name=IWDD1_JQ_INDEX]").val($("#IWDD1_JQ").select2("val"));AddChangedControl("IWDD1_JQ_INDEX");});)"
                R"(if (ZQIsRTL($("#IWDD1_JQ"))){ $("#IWDD1_JQ").data("select2").container.addClass("select2-container-rtl"); }});)");
  rtl::TStringList files;
  DD->GetScriptLinks(&files);
  // Counted from the end, because other scripts may stand before these two. The widget's own file
  // comes ahead of the helper.
  EXPECT_EQ(files.Get(files.GetCount() - 2), "dropdown/jquery.dropdown.min.js");
  EXPECT_EQ(files.Get(files.GetCount() - 1), "dropdown/jquery.dropdown.helper.js");

  // Disabled, a popup height, a tab order, the value texts as literals.
  DD->SetEnabled(false);
  Opts()->SetPopupHeight(200);
  DD->SetTabIndex(true);
  // No item has this value, so it serves both as the shown text and as the posted value. The slash
  // in the closing tag is written as "<\/" because an HTML parser would end the inline script at a
  // plain one, even inside a string.
  DD->SetVal("</script><img src=x onerror=alert(1)>\"'");
  std::string script = DD->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(});$("#IWDD1_JQ").select2("enable",false);$("#s2id_IWDD1_JQ a").find("span.select2-chosen").text()"
                                R"("<\/script><img src=x onerror=alert(1)>\"'");$("input[name=IWDD1_JQ_INDEX]").val()"
                                R"("<\/script><img src=x onerror=alert(1)>\"'");)"));
  EXPECT_THAT(script, HasSubstr(R"($("#IWDD1_JQ").data("select2").dropdown.find("ul").css("maxHeight","200px");)"));
  // The check stops before the number, so it holds for whichever tab order the form gives. For a
  // single choice the attribute goes to select2's selection element.
  EXPECT_THAT(script, HasSubstr(R"($("#IWDD1_JQ").data("select2").selection.attr("tabindex", ")"));
  Opts()->SetPopupHeight(0);
  // A height of 0 means no limit: the statement is left out and not written as "0px".
  EXPECT_THAT(DD->GetRenderScript(), Not(HasSubstr("maxHeight")));

  // Sortable free tags on a hidden input; the preselected tags keep no close mark.
  Opts()->SetAttachTo(jqddatInput);
  Opts()->SetMultiple(true);
  Opts()->SetSortable(true);
  Opts()->SetReadOnlyPreselected(true);
  script = DD->GetRenderScript();
  // Sorting by dragging has to be announced to select2 at both ends, so that it can take over the
  // new order of the tags. The tags' box also gets the control's height with "!important", to win
  // over the style sheet.
  EXPECT_THAT(script, HasSubstr(R"($("#IWDD1_JQ").select2("container").find("ul.select2-choices").sortable()"
                                R"({containment:"parent",start:function() { $("#IWDD1_JQ").select2("onSortStart"); },)"
                                R"(update:function() { $("#IWDD1_JQ").select2("onSortEnd"); }});)"
                                R"($("#IWDD1 .select2-choices").attr("style","height:25px !important");)"));
  EXPECT_THAT(script, HasSubstr(R"($("#IWDD1_JQ").data("select2").selection.find("li.select2-search-choice )"
                                R"(a.select2-search-choice-close").remove();)"));
  // With a multiple choice the tab index sits on the container, not on the selection element as in
  // the single choice above.
  EXPECT_THAT(script, HasSubstr(R"($("#IWDD1_JQ").data("select2").container.attr("tabindex", ")"));

  // Developer events are bound by name; design mode binds none.
  Opts()->GetOnFocus()->SetScript("function (e){mine();}");
  EXPECT_THAT(DD->GetRenderScript(), HasSubstr(R"($("#IWDD1_JQ").on("select2-focus",function (e){mine();});)"));
  DD->SetDesigning(true);
  // In the designer no handler is bound, neither the control's own change and open handlers nor
  // the developer's focus handler added just above.
  EXPECT_THAT(DD->GetRenderScript(), Not(HasSubstr(".on(")));
  DD->SetDesigning(false);
}

// Free tags the server holds come back with the page: the hidden input carries them joined as the widget joins
// them (the texts as they were typed, at the separator select2 splits the value at when it starts), so the page
// shown afresh shows them and a tag added there joins them.
TEST_F(DropDownFixture, TheTagsTheServerHoldsAreOnTheRenderedPage) {
  const std::string link =
      R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/dropdown/jquery.dropdown.min.css?v=2.8.0.181">)";
  Opts()->SetAttachTo(jqddatInput);
  Opts()->SetMultiple(true);
  Opts()->SetSortable(true);
  // These are the suggestions offered, not the chosen tags. They belong in the script's "tags"
  // member and must not turn up in the input's value.
  Opts()->SetTags(R"(["urgent","gift"])");
  Opts()->GetTokenSeparators()->Add(",");
  DD->SetBounds(0, 0, 200, 30);
  struct TCase {
    const char* Name;
    // Separator is the text between the tags in the input's value, and Posted is what the browser
    // sends. The posted text uses commas in all rows, even in the one whose separator is a
    // semicolon: "zeta,alpha" comes back as "alpha;zeta".
    const char* Separator;
    const char* Posted;
    const char* Value;
  };
  // The held tags are sorted by their characters: in the second row the tag starting with "<"
  // comes before "it's", and that before "say". Markup characters and quotes are escaped for the
  // attribute. With nothing posted the attribute is missing altogether.
  const TCase cases[] = {
      {"two tags, held sorted", ",", "zeta,alpha", R"( value="alpha,zeta")"},
      {"quotes and markup as typed", ",", R"(say "hi",</script>,it's)",
       R"( value="&lt;/script&gt;,it&#39;s,say &quot;hi&quot;")"},
      {"another separator", ";", "zeta,alpha", R"( value="alpha;zeta")"},
      {"none", ",", "", ""},
  };
  for (const TCase& c : cases) {
    Opts()->SetSeparator(c.Separator);
    // A new post replaces the tags of the row before, which is why the last row can end with no
    // value at all.
    DD->SetValueByName("IWDD1_JQ_INDEX", c.Posted);
    EXPECT_EQ(DDMarkup(), link + R"(<input id="IWDD1_JQ" name="IWDD1_JQ" type="hidden")" + c.Value +
                              R"( style="height:30px;width:200px;" )"
                              R"(class="ui-widget-content ui-corner-top ui-corner-bottom">)")
        << c.Name;
  }

  // The page: the input with the tags, the posted value as the server reads it back, the widget made on them.
  Opts()->SetSeparator(",");
  // The quotes in the last tag show that two texts are kept apart. The input's value holds the tag
  // as typed, while the posted field holds the list with the tag quoted and its quotes doubled, so
  // the server can split it again.
  DD->SetValueByName("IWDD1_JQ_INDEX", R"(zeta,alpha,say "hi")");
  EXPECT_EQ(Element(DD),
            R"(<div style="position:absolute;left:0px;top:0px;width:200px;height:30px;" id="IWDD1">)"
            R"(<input id="IWDD1_JQ" name="IWDD1_JQ" type="hidden" value="alpha,say &quot;hi&quot;,zeta" )"
            R"(style="height:30px;width:200px;" class="ui-widget-content ui-corner-top ui-corner-bottom"></div>)");
  // Compared with the SELECT's script, the change handler has no step that moves the focus to the
  // parent. The size follows the new bounds: 30 - 2 = 28 for the line, and the full 30 for the
  // tags' box.
  EXPECT_EQ(
      DD->GetRenderScript(),
      std::string(R"($(function(){$("#IWDD1_JQ").select2({)") + kEscape +
          R"(,formatSelection:function (item,container,escapeMarkup){return )"
          R"(escapeMarkup(String(item.text?item.text:(item.label?item.label:item)));},)"
          R"(initSelection:function (element, callback){var data = [];$(element.val().split(",")).each(function () {  )"
          R"(data.push({value: this.value ? this.value : this, label: this.label ? this.label : this});});callback(data);},)"
          R"(multiple:true,id:function (object) {  if (!object.isgroup) {    return (typeof(object.value) != "undefined") ? )"
          R"(object.value : ((typeof(object.id) != "undefined") ? object.id : object);  } else { return undefined; }},)"
          R"(formatResult:function (item,container,query,escapeMarkup){return )"
          R"(escapeMarkup(String(item.label?item.label:(item.text?item.text:item)));},)"
          R"(tokenSeparators:[","],tags:["urgent","gift"]});)"
          R"($("#s2id_IWDD1_JQ a").find("span.select2-chosen").text("alpha,\"say \"\"hi\"\"\",zeta");)"
          R"($("input[name=IWDD1_JQ_INDEX]").val("alpha,\"say \"\"hi\"\"\",zeta");)"
          R"($("#IWDD1 .select2-choice").css({"line-height":"28px","height":"28px"});)"
          R"($("#IWDD1_JQ").on("change",function (e){$("input[name=IWDD1_JQ_INDEX]").val(e.val);)"
          R"(AddChangedControl("IWDD1_JQ_INDEX");});)"
          R"($("#IWDD1_JQ").on("select2-open",function (e){$("input[name=IWDD1_JQ_INDEX]").val()"
          R"($("#IWDD1_JQ").select2("val"));AddChangedControl("IWDD1_JQ_INDEX");});)"
          R"($("#IWDD1_JQ").select2("container").find("ul.select2-choices").sortable({containment:"parent",)"
          R"(start:function() { $("#IWDD1_JQ").select2("onSortStart"); },)"
          R"(update:function() { $("#IWDD1_JQ").select2("onSortEnd"); }});)"
          R"($("#IWDD1 .select2-choices").attr("style","height:30px !important");)"
          R"(if (ZQIsRTL($("#IWDD1_JQ"))){ $("#IWDD1_JQ").data("select2").container.addClass("select2-container-rtl"); }});)");
}

// A single choice on a hidden input comes back with the page as well: select2 starts from the input's value (it
// takes an empty one for no choice), so the page shown afresh shows the server's choice and opening the list posts
// that value back rather than an empty one.
TEST_F(DropDownFixture, TheChoiceTheServerHoldsIsOnTheRenderedPage) {
  const std::string link =
      R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/dropdown/jquery.dropdown.min.css?v=2.8.0.181">)";
  AddFruits();
  Opts()->SetAttachTo(jqddatInput);
  // Without a placeholder a rendering would choose the first item, and the row that expects no
  // value could not hold.
  Opts()->SetPlaceholder("Choose");
  DD->SetBounds(0, 0, 200, 30);
  struct TCase {
    const char* Name;
    bool FromServer;  // set by the server (Val) rather than posted
    const char* Value;
    const char* Attribute;
  };
  // Two ways in, one result: a posted value and one set by the server must give the same
  // attribute. A text that matches no item is kept and escaped, not dropped.
  const TCase cases[] = {
      {"an item, posted", false, "b", R"( value="b")"},
      {"an item, set by the server", true, "c", R"( value="c")"},
      {"a text no item has, with quotes and markup", false, R"(</script>"it's)",
       R"( value="&lt;/script&gt;&quot;it&#39;s")"},
      {"a text no item has, set by the server", true, "a b", R"( value="a b")"},
      {"none", false, "", ""},
  };
  for (const TCase& c : cases) {
    // The rows differ in who sets the value. SetVal is the server's call; SetValueByName takes the
    // path of a posted field and needs that field's exact name.
    if (c.FromServer)
      DD->SetVal(c.Value);
    else
      DD->SetValueByName("IWDD1_JQ_INDEX", c.Value);
    EXPECT_EQ(DDMarkup(), link + R"(<input id="IWDD1_JQ" name="IWDD1_JQ" type="hidden")" + c.Attribute +
                              R"( style="height:30px;width:200px;" class="ui-corner-top ui-corner-bottom">)")
        << c.Name;
  }

  // The page: the input with the value, the widget made on it, then the item's caption shown.
  DD->SetValueByName("IWDD1_JQ_INDEX", "b");
  // The attribute carries the value "b" and not the caption, since the value is what goes back to
  // the server.
  EXPECT_EQ(Element(DD),
            R"(<div style="position:absolute;left:0px;top:0px;width:200px;height:30px;" id="IWDD1">)"
            R"(<input id="IWDD1_JQ" name="IWDD1_JQ" type="hidden" value="b" )"
            R"(style="height:30px;width:200px;" class="ui-corner-top ui-corner-bottom"></div>)");
  // The input knows only "b", and initSelection uses it as value and label alike, so the widget
  // alone would show "b". The statement after the select2 call puts "Banana" in its place; that is
  // why it must come later.
  EXPECT_EQ(
      DD->GetRenderScript(),
      std::string(R"($(function(){$("#IWDD1_JQ").select2({)") + kEscape +
          R"(,formatSelection:function (item,container,escapeMarkup){return )"
          R"(escapeMarkup(String(item.text?item.text:(item.label?item.label:item)));},)"
          R"(initSelection:function (element, callback){var data =  {value: element.val(), label: element.val()};)"
          R"(callback(data);},)"
          R"(id:function (object) {  if (!object.isgroup) {    return (typeof(object.value) != "undefined") ? )"
          R"(object.value : ((typeof(object.id) != "undefined") ? object.id : object);  } else { return undefined; }},)"
          R"(formatResult:function (item,container,query,escapeMarkup){return )"
          R"(escapeMarkup(String(item.label?item.label:(item.text?item.text:item)));},placeholder:"Choose"});)"
          R"($("#s2id_IWDD1_JQ a").find("span.select2-chosen").text("Banana");)"
          R"($("input[name=IWDD1_JQ_INDEX]").val("b");)"
          R"($("#IWDD1 .select2-choice").css({"line-height":"28px","height":"28px"});)"
          R"($("#IWDD1_JQ").on("change",function (e){$("input[name=IWDD1_JQ_INDEX]").val(e.val);)"
          R"(AddChangedControl("IWDD1_JQ_INDEX");});)"
          R"($("#IWDD1_JQ").on("select2-open",function (e){$("input[name=IWDD1_JQ_INDEX]").val()"
          R"($("#IWDD1_JQ").select2("val"));AddChangedControl("IWDD1_JQ_INDEX");});)"
          R"(if (ZQIsRTL($("#IWDD1_JQ"))){ $("#IWDD1_JQ").data("select2").container.addClass("select2-container-rtl"); }});)");
}

TEST_F(DropDownFixture, DebugScriptBreaksLines) {
  ZQForceJavascriptDebug(true);
  // Gives the script a statement near its end, so a line break can be checked there as well as at
  // the start.
  Opts()->SetPopupHeight(200);
  const std::string script = DD->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("$(function(){\r\n$(\"#IWDD1_JQ\").select2({\r\n"));
  EXPECT_THAT(script, HasSubstr("css(\"maxHeight\",\"200px\");\r\nif (ZQIsRTL("));
  rtl::TStringList files;
  DD->GetScriptLinks(&files);
  // Debug mode also changes which file is linked: the readable one without ".min" takes the same
  // place before the helper.
  EXPECT_EQ(files.Get(files.GetCount() - 2), "dropdown/jquery.dropdown.js");
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, PostedValues) {
  struct TCase {
    const char* Name;
    bool Multiple;
    const char* Posted;
    // Index is -1 when no item has the value. Count is about multiple choices and stays 0 for a
    // single one, even when an item is chosen.
    int Index;
    const char* Val;
    const char* Text;
    int Count;
  };
  // For a single choice the text is the item's caption, or the value itself when no item has it. A
  // multiple choice gives its sorted values in both places, so "b,a" reads "a,b" as value and as
  // text.
  const TCase cases[] = {
      {"an item", false, "b", 1, "b", "Banana", 0},
      {"no item", false, "zz", -1, "zz", "zz", 0},
      {"empty", false, "", -1, "", "", 0},
      {"two values, sorted", true, "b,a", -1, "a,b", "a,b", 2},
      {"a free tag", true, "b,<img src=x>", -1, "<img src=x>,b", "<img src=x>,b", 2},
      {"empty multiple", true, "", -1, "", "", 0},
  };
  AddFruits();
  for (const TCase& c : cases) {
    Opts()->SetMultiple(c.Multiple);
    // Posts a known value first, so each row replaces something. Otherwise an ignored empty post
    // would look the same as a cleared selection.
    DD->SetValueByName("IWDD1_JQ_INDEX", "c");
    DD->SetValueByName("IWDD1_JQ_INDEX", c.Posted);
    // For a multiple choice the index is compared with itself, so the Index column counts for the
    // single rows alone.
    EXPECT_EQ(DD->GetSelectedIndex(), c.Multiple ? DD->GetSelectedIndex() : c.Index) << c.Name;
    EXPECT_EQ(DD->GetVal(), c.Val) << c.Name;
    EXPECT_EQ(DD->GetText(), c.Text) << c.Name;
    EXPECT_EQ(DD->GetSelectedCount(), c.Count) << c.Name;
  }
  Opts()->SetMultiple(true);
  // Posted as "b,a" but read in sorted order: position 0 is "a" and position 1 is "b". A position
  // past the end gives an empty text, not an error.
  DD->SetValueByName("IWDD1_JQ_INDEX", "b,a");
  EXPECT_EQ(DD->GetSelectedValues(0), "a");
  EXPECT_EQ(DD->GetSelectedValues(1), "b");
  EXPECT_EQ(DD->GetSelectedValues(2), "");
  EXPECT_EQ(DD->GetSelectedItems(1), DD->GetItems()->GetItem(1));
  EXPECT_TRUE(DD->GetIsSelected("a"));
  EXPECT_FALSE(DD->GetIsSelected("c"));
  // "q" is kept as a value although no item has it, so a caller of GetSelectedItems has to expect
  // null for such a position.
  DD->SetValueByName("IWDD1_JQ_INDEX", "a,q");
  EXPECT_EQ(DD->GetSelectedItems(1), nullptr);
  // Only the exact name counts.
  DD->SetValueByName("iwdd1_jq_index", "c");
  // The post under the lower-case name was ignored, so the earlier values are still there.
  EXPECT_EQ(DD->GetVal(), "a,q");

  // The validity: only a Boolean.
  rtl::TStringList names;
  DD->GetInputControlNames(&names);
  // The control names the fields it wants to receive. The validity field joins the list, in front
  // of the other, only while validation is enabled.
  EXPECT_EQ(names.GetText(), "IWDD1_JQ_INDEX\r\n");
  DD->GetJQValidateOptions()->SetEnable(true);
  names.Clear();
  DD->GetInputControlNames(&names);
  EXPECT_EQ(names.GetText(), "IWDD1_JQ_ISVALID\r\nIWDD1_JQ_INDEX\r\n");
  struct TValidity {
    const char* Posted;
    bool Valid;
  };
  // The order of the rows carries the meaning, as a text that is no Boolean leaves the last state
  // alone. "x" follows "False" and stays false; "maybe" follows "TRUE" and stays true. Case does
  // not matter for the Booleans themselves.
  for (const TValidity& v : {TValidity{"true", true}, TValidity{"False", false}, TValidity{"x", false},
                             TValidity{"TRUE", true}, TValidity{"maybe", true}}) {
    DD->SetValueByName("IWDD1_JQ_ISVALID", v.Posted);
    EXPECT_EQ(DD->GetJQValidateOptions()->GetIsValid(), v.Valid) << v.Posted;
  }
}

// ---------------------------------------------------------------------------
// Run-time changes and actions
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, SettersDuringACallback) {
  AddFruits();
  // The page has to be drawn before the callback starts: setters then send scripts to a widget
  // that exists in the browser.
  Element(DD);
  Callback(true);
  DD->SetSelectedIndex(1);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("val","b");$("input[name=IWDD1_JQ_INDEX]").val("b");)"));
  // A value that is no item clears the widget and shows the value itself.
  DD->SetVal("zz\"</script>");
  std::string answer = Answer();
  // The answer carries two steps: the widget is cleared as for no item, then given the text as a
  // one-element array. On the server the index is -1 while the value itself is kept, as the checks
  // below show.
  EXPECT_THAT(answer, HasSubstr(R"($("#IWDD1_JQ").select2("val","");$("input[name=IWDD1_JQ_INDEX]").val("");)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#IWDD1_JQ").select2("val",["zz\"<\/script>"]);)"));
  EXPECT_EQ(DD->GetSelectedIndex(), -1);
  EXPECT_EQ(DD->GetVal(), "zz\"</script>");
  // A value that an item has sets the index too, so "c" selects position 2 and a single "val" call
  // is enough.
  DD->SetVal("c");
  EXPECT_EQ(DD->GetSelectedIndex(), 2);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("val","c");)"));
  DD->SetEnabled(false);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("enable",false);)"));
  DD->SetEnabled(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("enable",true);)"));
  // Without items the value goes into the widget as text.
  DD->GetItems()->Clear();
  DD->SetVal("<b>x</b>");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#s2id_IWDD1_JQ a").find("span.select2-chosen").text("<b>x<\/b>");$("#IWDD1_JQ").val("<b>x<\/b>");)"));
  // A multiple choice moves the widget to its sorted values.
  Opts()->SetMultiple(true);
  // Sorted before it is sent: "b,a" reaches the widget as ["a","b"], the same order in which the
  // server holds it.
  DD->SetVal("b,a");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("val",["a","b"]);$("input[name=IWDD1_JQ_INDEX]").val(["a","b"]);)"));
  // The focus goes to the selection element select2 made, since the original element is not the
  // one the user sees.
  DD->SetFocus();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").data("select2").selection.focus();)"));
  Callback(false);
  // Outside a callback nothing is queued for the widget.
  DD->SetSelectedIndex(0);
  // The change was made while no callback ran. It must not be caught up in the next callback
  // either, because the next full rendering carries it.
  Callback(true);
  EXPECT_THAT(Answer(), Not(HasSubstr("select2(")));
}

TEST_F(DropDownFixture, ActionScripts) {
  AddFruits();
  // A separator other than the comma, so the row with the text "a b;c" shows that the option is
  // used: it splits into "a b" and "c", and the space stays.
  Opts()->SetSeparator(";");
  // The js methods return the script and send nothing, so the texts can be compared directly.
  // Those that select or clear also fill the posted field, because the server reads the choice
  // from there. SelectByData and the open, close and enable calls leave that field alone.
  const struct {
    const char* Name;
    std::string Script;
    const char* Expected;
  } cases[] = {
      {"SelectByValue", Opts()->jsSelectByValue(std::string("a\"b")),
       R"($("#IWDD1_JQ").select2("val","a\"b");$("input[name=IWDD1_JQ_INDEX]").val("a\"b");)"},
      {"SelectByValue JSON", Opts()->jsSelectByValue(SO(R"({"id":1})")),
       R"($("#IWDD1_JQ").select2("val",{"id":1});$("input[name=IWDD1_JQ_INDEX]").val({"id":1});)"},
      {"SelectByValues", Opts()->jsSelectByValues(std::vector<std::string>{"a", "c"}),
       R"($("#IWDD1_JQ").select2("val",["a","c"]);$("input[name=IWDD1_JQ_INDEX]").val(["a","c"]);)"},
      {"SelectByValues text", Opts()->jsSelectByValues(std::string("a b;c")),
       R"($("#IWDD1_JQ").select2("val",["a b","c"]);$("input[name=IWDD1_JQ_INDEX]").val(["a b","c"]);)"},
      {"SelectByData", Opts()->jsSelectByData(SO(R"({"value":"a","label":"<b>"})")),
       R"($("#IWDD1_JQ").select2("data",{"label":"<b>","value":"a"});)"},
      {"ClearSelection", Opts()->jsClearSelection(),
       R"($("#IWDD1_JQ").select2("val","");$("input[name=IWDD1_JQ_INDEX]").val("");)"},
      {"GetValue", Opts()->jsGetValue(), R"($("#IWDD1_JQ").select2("val");)"},
      {"Open", Opts()->jsOpen(), R"($("#IWDD1_JQ").select2("open");)"},
      {"Close", Opts()->jsClose(), R"($("#IWDD1_JQ").select2("close");)"},
      {"Enable", Opts()->jsEnable(), R"($("#IWDD1_JQ").select2("enable",true);)"},
      {"Disable", Opts()->jsDisable(), R"($("#IWDD1_JQ").select2("enable",false);)"},
      {"OnSortStart", Opts()->jsOnSortStart(), R"($("#IWDD1_JQ").select2("onSortStart");)"},
      {"OnSortEnd", Opts()->jsOnSortEnd(), R"($("#IWDD1_JQ").select2("onSortEnd");)"},
      {"hidden update, changed", Opts()->jsUpdateHidden("e.val", true),
       R"($("input[name=IWDD1_JQ_INDEX]").val(e.val);AddChangedControl("IWDD1_JQ_INDEX");)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Script, c.Expected) << c.Name;

  // AddSelectByValue: cleared, then the selected values and the new one.
  Opts()->SetMultiple(true);
  // Posted as "c,a" and held as "a", "c". The new value is added behind them, so the script lists
  // a, c, b: the sorting applies to what is held, not to the value being added.
  DD->SetValueByName("IWDD1_JQ_INDEX", "c,a");
  Callback(true);
  Opts()->AddSelectByValue("b");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("val","");$("input[name=IWDD1_JQ_INDEX]").val("");)"
                                  R"($("#IWDD1_JQ").select2("val",["a","c","b"]);)"));
}

TEST_F(DropDownFixture, ClearSelectionForgetsTheValue) {
  AddFruits();
  // "zz" belongs to no item, so there is no index to reset. The test shows that the free value is
  // forgotten as well.
  DD->SetValueByName("IWDD1_JQ_INDEX", "zz");
  EXPECT_EQ(DD->GetVal(), "zz");
  Callback(true);
  // Acts on both sides: the script empties the widget, and the server's value, text and index are
  // reset at once, without waiting for a post.
  Opts()->ClearSelection();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#IWDD1_JQ").select2("val","");)"));
  EXPECT_EQ(DD->GetVal(), "");
  EXPECT_EQ(DD->GetText(), "");
  EXPECT_EQ(DD->GetSelectedIndex(), -1);
  Opts()->SetMultiple(true);
  DD->SetValueByName("IWDD1_JQ_INDEX", "a,b");
  // The same call has to drop the list of a multiple choice, which is kept apart from the single
  // value.
  Opts()->ClearSelection();
  EXPECT_EQ(DD->GetSelectedCount(), 0);
  EXPECT_EQ(DD->GetVal(), "");
}

// ---------------------------------------------------------------------------
// Validation
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, Validation) {
  AddFruits();
  Opts()->SetPlaceholder("Choose");
  TIWZQJQDropDownValidateOptions* v = DD->GetJQValidateOptions();
  v->SetEnable(true);
  TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
  // A required rule on a single choice is written under the control's own rule name, zqjqdropdown,
  // for both the rule and its message. It is backed by the method that ZQAddDropDownValidator adds
  // in the script.
  rule->SetRule(jqvorvRequired);
  rule->SetErrorMessage("Choose a \"fruit\"");
  const std::string json = v->GetJSon()->AsJSon(false, true, false);
  // jQuery Validation skips hidden elements by default, and select2 hides the element it is made
  // on. An empty "ignore" keeps the drop-down in the check.
  EXPECT_THAT(json, HasSubstr("ignore:\"\""));
  EXPECT_THAT(json, HasSubstr("rules:{IWDD1_JQ:{zqjqdropdown:true}}"));
  EXPECT_THAT(json, HasSubstr(R"(messages:{IWDD1_JQ:{zqjqdropdown:$.validator.format("Choose a \"fruit\"")}})"));
  // The error mark has to appear on what the user sees, so highlighting is handed to a function
  // that knows the drop-down. The error message is placed at select2's container for the same
  // reason.
  EXPECT_THAT(json, HasSubstr(R"(highlight:function (element, errorClass, validClass){ZQHighlightDropDown(element, errorClass, true);})"));
  EXPECT_THAT(json, HasSubstr(R"(unhighlight:function (element, errorClass, validClass){ZQHighlightDropDown(element, errorClass, false);})"));
  EXPECT_THAT(json, HasSubstr(R"(errorElementPositionOpts:{of:$("#s2id_IWDD1_JQ")})"));
  // The base class keeps its handlers plain.
  auto* plain = rtl::Create<TIWZQJQValidateOptions>(DD, std::string("Other"));
  // Other controls use the base class with an element that stays visible. They need no handlers of
  // their own, so the words may not appear there.
  EXPECT_THAT(plain->GetJSon()->AsJSon(false, true, false), Not(HasSubstr("highlight")));
  plain->Free();
  // A multiple choice keeps the plugin's required rule.
  Opts()->SetMultiple(true);
  EXPECT_THAT(v->GetJSon()->AsJSon(false, true, false), HasSubstr("rules:{IWDD1_JQ:{required:true}}"));
  // Back to a single choice, because the script checked next is expected to hold the zqjqdropdown
  // rule.
  Opts()->SetMultiple(false);

  // The script: made on the page's form, or added to the validator it has.
  const std::string script = DD->GetRenderScript();
  // The plugin keeps one validator per form and ignores the options of a second validate() call.
  // When another control was there first, the rules must therefore be added one by one. The helper
  // has to be registered in front of both branches.
  EXPECT_THAT(script, HasSubstr(R"(ZQAddDropDownValidator();var $zqform = $("#IWDD1_JQ").closest("form");)"
                                R"(if ($zqform.data("validator")) { )"
                                R"(ZQJoinDropDownValidator($zqform.data("validator"),$("#IWDD1_JQ")[0]); )"
                                R"($("#IWDD1_JQ").rules("add",)"
                                R"({zqjqdropdown:true,messages:{zqjqdropdown:$.validator.format("Choose a \"fruit\"")}}); })"
                                R"( else { $zqform.validate({)"));
  EXPECT_THAT(script, HasSubstr(R"(isvalid = $el.validate().checkForm();)"));
  // The change handler validates after each choice.
  EXPECT_THAT(script, HasSubstr(R"(AddChangedControl("IWDD1_JQ_INDEX");$(this).trigger("blur");)"));
  rtl::TStringList files;
  DD->GetScriptLinks(&files);
  EXPECT_THAT(files.GetText(), HasSubstr("jquery.validate"));
}

// A name that breaks out of careless quoting in three ways: a single quote, a double quote and a
// closing script tag. It is returned from GetHTMLName, so it reaches every place that builds a
// selector from the element's name.
class TOddlyNamedDropDown : public TIWZQJQDropDown {
 public:
  using TIWZQJQDropDown::TIWZQJQDropDown;
  std::string GetHTMLName() override { return "D'\"</script>"; }
};

TEST_F(DropDownFixture, AnElementNameReachesEveryScriptAsALiteral) {
  auto* d = rtl::Create<TOddlyNamedDropDown>(Form);
  d->SetParent(Form);
  d->GetItems()->AddOption("Apple", "a");
  Element(d);
  struct TCase {
    const char* Site;
    // A function and not a finished text, so the script is made when the loop reaches the row. The
    // rows change the one drop-down as they go, and a script made while the table is filled would
    // come too early.
    std::function<std::string()> Script;
    std::string Expected;
  };
  // The rows depend on their order: the second moves the widget to a hidden input with several
  // values, and the third goes back to a single choice without items.
  const TCase cases[] = {
      {"the start-up script: widget, chosen text, posted value, size, bindings",
       [&] { return d->GetRenderScript(); },
       std::string(R"($(function(){$("#D'\"<\/script>_JQ").select2({)") + kEscape +
           R"(});$("#s2id_D'\"<\/script>_JQ a").find("span.select2-chosen").text("Apple");)"
           R"($("input[name=D'\"<\/script>_JQ_INDEX]").val("a");)"
           R"($("#D'\"<\/script> .select2-choice").css({"line-height":"23px","height":"23px"});)"
           R"($("#D'\"<\/script>_JQ").on("change",function (e){$("input[name=D'\"<\/script>_JQ_INDEX]").val(e.val);)"
           R"(AddChangedControl("D'\"<\/script>_JQ_INDEX");$(this).parent().focus();});)"
           R"($("#D'\"<\/script>_JQ").on("select2-open",function (e){$("input[name=D'\"<\/script>_JQ_INDEX]").val()"
           R"($("#D'\"<\/script>_JQ").select2("val"));AddChangedControl("D'\"<\/script>_JQ_INDEX");});)"
           R"(if (ZQIsRTL($("#D'\"<\/script>_JQ"))){ $("#D'\"<\/script>_JQ").data("select2").container.addClass()"
           R"("select2-container-rtl"); }});)"},
      {"free tags: the sorting, the tags' height, the list's height",
       [&] {
         d->GetJQDropDownOptions()->SetAttachTo(jqddatInput);
         d->GetJQDropDownOptions()->SetMultiple(true);
         d->GetJQDropDownOptions()->SetSortable(true);
         d->GetJQDropDownOptions()->SetPopupHeight(90);
         const std::string script = d->GetRenderScript();
         // Cuts out the part from the sorting up to the direction check, as the rest of the script
         // is covered by the first row. If either end is not found, the whole script is returned
         // and the failure message shows it.
         const std::size_t from = script.find("$(\"#D'\\\"<\\/script>_JQ\").select2(\"container\")");
         const std::size_t to = script.find("if (ZQIsRTL");
         return from == std::string::npos || to == std::string::npos ? script : script.substr(from, to - from);
       },
       R"($("#D'\"<\/script>_JQ").select2("container").find("ul.select2-choices").sortable({containment:"parent",)"
       R"(start:function() { $("#D'\"<\/script>_JQ").select2("onSortStart"); },)"
       R"(update:function() { $("#D'\"<\/script>_JQ").select2("onSortEnd"); }});)"
       R"($("#D'\"<\/script> .select2-choices").attr("style","height:25px !important");)"
       R"($("#D'\"<\/script>_JQ").data("select2").dropdown.find("ul").css("maxHeight","90px");)"},
      {"a value shown as it is", [&] {
         // Without items the value is written directly into the page, a path with selectors of its
         // own that the first row does not reach.
         d->GetItems()->Clear();
         d->GetJQDropDownOptions()->SetMultiple(false);
         d->SetVal("v");
         // Asks the control for the script of the changed "Val" directly, so no callback has to
         // run for this check.
         return d->ResponseEvent(d, "Val");
       },
       R"($("#s2id_D'\"<\/script>_JQ a").find("span.select2-chosen").text("v");$("#D'\"<\/script>_JQ").val("v");)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script(), c.Expected) << c.Site;
}

// ---------------------------------------------------------------------------
// Grid editor and the guided tour
// ---------------------------------------------------------------------------

TEST_F(DropDownFixture, GridEditor) {
  zqtest::TGridControlDouble grid(DD);
  ASSERT_TRUE(grid.Valid());
  // The grid calls one function for both directions: "get" returns the widget's value, and
  // everything else sets it. Setting also fills the posted field, so the server sees a value the
  // grid has put in. The argument given here does not show up in the result.
  EXPECT_EQ(grid.ValueFunction("ignored"),
            R"(function(operation, value){if (operation=="get") {   return $("#IWDD1_JQ").select2("val"); } else {   )"
            R"($("#IWDD1_JQ").select2("val",value);$("input[name=IWDD1_JQ_INDEX]").val(value);; } })");
  // The custom element of a cell needs nothing here, while that of a form gets the script that
  // sets the widget. "value" stays a bare name in it, to be supplied by the function the grid
  // wraps around the script.
  EXPECT_EQ(DD->jsBeforeDetach(true, "custom_element"), "");
  EXPECT_EQ(DD->jsBeforeDetach(false, "custom_element"),
            R"($("#IWDD1_JQ").select2("val",value);$("input[name=IWDD1_JQ_INDEX]").val(value);)");
  // Leaving a cell or a form, its list closes.
  for (bool cellEdit : {true, false})
    for (const char* member : {"beforeSaveCell", "beforeRestoreCell", "beforeRequest", "onClose"})
      EXPECT_EQ(DD->jsBeforeDetach(cellEdit, member), R"($("#IWDD1_JQ").select2("close");)") << member;
  EXPECT_EQ(DD->jsAfterAttach(), "");
  EXPECT_EQ(DD->jsSetFocus(), R"($("#IWDD1_JQ").focus();)");
  // The cast starts from the plain base class, as for code that finds a component without knowing
  // its type. The container name it gives is the element select2 builds, which is the visible one.
  auto* tour = dynamic_cast<IIWZQJQDropDownInterface*>(static_cast<rtl::TObject*>(DD));
  ASSERT_NE(tour, nullptr);
  EXPECT_EQ(tour->GetHTMLContainerName(), "s2id_IWDD1_JQ");
  EXPECT_EQ(DD->InputHTMLName(), "IWDD1_JQ");
}

TEST_F(DropDownFixture, ResetForgetsEverything) {
  AddFruits();
  DD->GetGroups()->AddGroup("G", "g");
  // Gives the control a selection that depends on an item, so the reset has to clear items,
  // groups, index and value together. An index left at 1 with no items would point at nothing.
  DD->SetValueByName("IWDD1_JQ_INDEX", "b");
  DD->ResetJSonProps();
  EXPECT_EQ(DD->GetItems()->GetCount(), 0);
  EXPECT_EQ(DD->GetGroups()->GetCount(), 0);
  EXPECT_EQ(DD->GetSelectedIndex(), -1);
  EXPECT_EQ(DD->GetVal(), "");
}

TEST_F(DropDownFixture, AFormFileKeepsItemsGroupsAndOptions) {
  DD->GetGroups()->AddGroup("Fruit", "fruit");
  DD->GetItems()->AddOption("Apple \"red\"", "a", false, 0);
  DD->GetItems()->AddOption("Banana", "b", true, 0);
  DD->SetSelectedIndex(1);
  Opts()->SetPlaceholder("Choose");
  Opts()->SetMultiple(true);
  DD->GetJQValidateOptions()->SetEnable(true);
  const std::string text = rtl::ComponentToString(DD);
  // The text was written under the old name. Renaming the original frees that name for the copy,
  // which is created on the same form.
  DD->SetName("IWDDWritten");
  auto* loaded = rtl::Create<TIWZQJQDropDown>(Form);
  rtl::ReadComponentFromString(text, loaded);
  ASSERT_EQ(loaded->GetItems()->GetCount(), 2);
  EXPECT_EQ(loaded->GetItems()->GetItem(0)->GetCaption(), "Apple \"red\"");
  EXPECT_TRUE(loaded->GetItems()->GetItem(1)->GetDisabled());
  EXPECT_EQ(loaded->GetItems()->GetItem(1)->GetGroupIndex(), 0);
  // The values read back are in the value index.
  EXPECT_EQ(loaded->GetItems()->GetItemByValue("b"), loaded->GetItems()->GetItem(1));
  EXPECT_EQ(loaded->GetGroups()->GetItem(0)->GetName(), "fruit");
  // The index is stored as its own property, so it comes back as 1 although the choice is
  // multiple.
  EXPECT_EQ(loaded->GetSelectedIndex(), 1);
  EXPECT_EQ(loaded->GetJQDropDownOptions()->GetPlaceholder(), "Choose");
  EXPECT_TRUE(loaded->GetJQDropDownOptions()->GetMultiple());
  EXPECT_TRUE(loaded->GetJQValidateOptions()->GetEnable());
  // The unique name follows from the control's name and the item's position, so it is not written.
  // A stored one would be out of date once the copy has another name.
  EXPECT_THAT(text, Not(HasSubstr("UniqueName")));
}

}  // namespace zqtest_checkbox
