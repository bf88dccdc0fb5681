// The desktop plug-in's inspector rows: a grid column's field name on the
// showcase's sample database, the grid's provider chooser, the suite's colour
// row, the icon and fixed value lists, and where each row is registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>

#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/basic/IWZQJQThemeSwitcher.h"
#include "components/containers/IWZQJsPlumb.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/rich/IWZQJQBarCode.h"
#include "components/rich/IWZQJQSimplePieChart.h"
#include "components/services/IWZQJQMapQuery.h"
#include "components/services/IWZQJQMapQueryWidgets.h"
#include "components/services/IWZQJQNotification.h"
#include "components/services/IWZQJQSocialButtons.h"
#include "components/services/IWZQJQWeather.h"
#include "core/design/IWZQDsnDialogs.h"
#include "core/design/IWZQDsnUtils.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "platform/vcl/Registry.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/platform/rtl/TestSupport.h"
#include "ide/components/IWZQCompsPropEditors.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/ide/Designer.h"
#include "platform/ide/IWColorForm.h"
#include "tests/components/grid/GridFormFixture.h"

namespace {

using namespace zqdcl;

// Builds a row of class E directly on one property of one or more objects, without a host or a
// registration. The tests below use it to check what a row reads, offers and stores, while the
// registration tests separately check which row a property gets. Several objects stand for a
// multiple selection, and the designer may be null for rows that need none.
template <class E>
std::unique_ptr<E> EditorOn(std::vector<rtl::TObject*> AObjects, const char* AProp, ide::IDesigner* ADesigner = nullptr) {
  auto e = std::make_unique<E>(ADesigner);
  std::vector<ide::TInstProp> props;
  // Each object is paired with its own description of the property, so the objects may be of
  // different classes as long as each has a property of that name.
  for (rtl::TObject* o : AObjects) props.push_back({o, rtl::GetPropInfo(o, AProp)});
  e->Initialize(props);
  return e;
}

template <class E>
std::vector<std::string> Values(E& AEditor) {
  std::vector<std::string> out;
  // The row hands its values out one by one through the callback. They are kept in that order, so
  // comparing the result also checks the order.
  AEditor.GetValues([&](const std::string& v) { out.push_back(v); });
  return out;
}

// ---------------------------------------------------------------------------
// Grid column names on the sample database
// ---------------------------------------------------------------------------

// Counts the data-set look-ups of the row.
class TCountingColumnNameProperty : public TIWZQJQGridColumnNameProperty {
 public:
  using TIWZQJQGridColumnNameProperty::TIWZQJQGridColumnNameProperty;
  // Counts and then does the real look-up, so the row behaves like the plain one. The function is
  // virtual, so the calls that the base class makes itself are counted too.
  db::TDataSet* GetDataSet() override {
    ++Calls;
    return TIWZQJQGridColumnNameProperty::GetDataSet();
  }
  int Calls = 0;
};

// A grid on a data-set provider, with one column whose name and caption match no field. The query
// is left closed: each test opens it when it needs to, since some check how the row works on a
// closed data set.
class ColumnNameRow : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    Conn = db::TSQLiteConnection::Open(ZQ_SAMPLE_DB, true);
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetConnection(Conn);
    Data->SetSQL("SELECT id, company, city, credit_limit, credit_limit * 2 AS doubled FROM customers");
    Grid->SetJQGridProviderType("DataSet");
    // The cast relies on the line above having just chosen the data-set provider. With another
    // provider type the object would be of a different class.
    static_cast<zq::TIWZQJQGridDataSetProvider*>(Grid->GetJQGridProvider())->SetDataSet(Data);
    Col = Grid->GetJQGridColumns()->Add();
    Col->SetName("col1");
    Col->SetCaption("Old");
  }
  // Makes a new row on each call, with its count at zero. A test that compares counts or values
  // over several steps must keep one row.
  std::unique_ptr<TCountingColumnNameProperty> Row(const char* AProp = "Name") {
    return EditorOn<TCountingColumnNameProperty>({Col}, AProp);
  }
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::TSQLiteQuery* Data = nullptr;
  zq::TIWZQJQGridCol* Col = nullptr;
};

TEST_F(ColumnNameRow, AFieldGivesItsCaptionAlignmentAndEditableState) {
  Data->Open();
  // Labels, visibility and the read-only state are set on the field objects. The closed query has
  // none, so it must be opened before these lines.
  Data->FindField("credit_limit")->SetDisplayLabel("Credit limit");
  Data->FindField("city")->SetVisible(false);
  Data->FindField("company")->SetReadOnly(true);
  struct Case {
    const char* Typed;
    const char* Name;
    const char* Caption;
    zq::TIWZQJQGridAlign Align;
    bool Editable;
    bool Hidden;
  };
  // "doubled" is an expression: read-only, and typed by its text.
  const Case cases[] = {{" credit_limit ", "credit_limit", "Credit limit", zq::gaRight, true, false},
                        {"company", "company", "company", zq::gaLeft, false, false},
                        {"city", "city", "city", zq::gaLeft, true, true},
                        {"doubled", "doubled", "doubled", zq::gaLeft, false, false}};
  for (const Case& c : cases) {
    // Puts the column back before each row of the table, so that a result left by the previous
    // field cannot pass for the current one. The centred alignment is one that no row expects.
    Col->SetName("col1");
    Col->SetCaption("Old");
    Col->SetAlign(zq::gaCenter);
    Col->SetHidden(false);
    // For "city", hidden above, the column becomes left-aligned, editable and hidden. For
    // "company", set read-only, it becomes left-aligned, visible and not editable. The spaces
    // typed round credit_limit are not stored. The editable state is not reset, but the expected
    // values alternate, so each field has to change it.
    Row()->SetValue(c.Typed);
    EXPECT_EQ(Col->GetName(), c.Name) << c.Typed;
    EXPECT_EQ(Col->GetCaption(), c.Caption) << c.Typed;
    EXPECT_EQ(Col->GetAlign(), c.Align) << c.Typed;
    EXPECT_EQ(Col->GetEditable(), c.Editable) << c.Typed;
    EXPECT_EQ(Col->GetHidden(), c.Hidden) << c.Typed;
  }
}

TEST_F(ColumnNameRow, TheSameNameAgainMakesNoDataSetCall) {
  Data->Open();
  auto row = Row();
  row->SetValue("credit_limit");
  EXPECT_EQ(row->Calls, 1);
  Col->SetCaption("Kept");
  // Without its leading space this is the name the column already has. The row must stop before it
  // looks up the data set, or the caption set by hand would be overwritten by the field's.
  row->SetValue(" credit_limit");
  EXPECT_EQ(row->Calls, 1);
  EXPECT_EQ(Col->GetCaption(), "Kept");
}

TEST_F(ColumnNameRow, AMissingFieldChangesNothingElse) {
  // The same name is tried with the data set open and then closed. It is stored both times, while
  // caption, alignment and editable state keep the values the column started with.
  for (bool open : {true, false}) {
    if (open) Data->Open();
    else Data->Close();
    Col->SetName("col1");
    Row()->SetValue("nope");
    EXPECT_EQ(Col->GetName(), "nope") << open;
    EXPECT_EQ(Col->GetCaption(), "Old") << open;
    EXPECT_EQ(Col->GetAlign(), zq::gaLeft) << open;
    EXPECT_FALSE(Col->GetEditable()) << open;
  }
}

TEST_F(ColumnNameRow, AClosedDataSetWithoutFieldsUsesItsDefinitions) {
  // Shows that there are no field objects to ask, so the results below can only come from the
  // definitions of the query's columns.
  ASSERT_EQ(Data->GetFieldCount(), 0);
  // The same row class works on ProviderName: the typed text goes into that property, and the
  // caption and the rest follow the field just as they do for Name.
  Row("ProviderName")->SetValue("credit_limit");
  EXPECT_EQ(Col->GetProviderName(), "credit_limit");
  EXPECT_EQ(Col->GetCaption(), "credit_limit");
  EXPECT_EQ(Col->GetAlign(), zq::gaRight);
  EXPECT_TRUE(Col->GetEditable());
  // Reading the definitions must not leave the data set open at design time.
  EXPECT_FALSE(Data->GetActive());
}

TEST_F(ColumnNameRow, OffersTheFieldNames) {
  Data->Open();
  // The names come in the order of the SELECT list, not sorted, and the computed column is offered
  // under its alias.
  EXPECT_EQ(Values(*Row()), (std::vector<std::string>{"id", "company", "city", "credit_limit", "doubled"}));
}

TEST_F(ColumnNameRow, ColumnOfAGridWithoutADataSetOnlyTakesTheName) {
  // An empty type takes the provider away, and with it the way to a data set. The name must still
  // be stored, with nothing looked up for the caption and no names offered.
  Grid->SetJQGridProviderType("");
  auto row = Row();
  row->SetValue("credit_limit");
  EXPECT_EQ(Col->GetName(), "credit_limit");
  EXPECT_EQ(Col->GetCaption(), "Old");
  EXPECT_TRUE(Values(*row).empty());
}

TEST_F(ColumnNameRow, AFieldDataLinkOffersTheFieldsOfItsDataSource) {
  Data->Open();
  auto* edit = rtl::Create<zq::TIWZQJQEdit>(Form);
  zq::TIWZQFieldDataLink* link = edit->GetFieldDataLink();
  auto row = EditorOn<TIWZQJQFieldDataLinkNameProperty>({link}, "FieldName");
  // The link has no data source yet, so there is nothing to offer. The same row is asked again
  // after the source is set, which shows that it reads the fields afresh each time.
  EXPECT_TRUE(Values(*row).empty());
  auto* source = rtl::Create<db::TDataSource>(Form);
  source->SetDataSet(Data);
  link->SetDataSource(source);
  EXPECT_EQ(Values(*row), (std::vector<std::string>{"id", "company", "city", "credit_limit", "doubled"}));
  row->SetValue("city");
  EXPECT_EQ(link->GetFieldName(), "city");
}

// ---------------------------------------------------------------------------
// The provider chooser
// ---------------------------------------------------------------------------

class ProviderRow : public zqtest::TGridFormFixture {};

TEST_F(ProviderRow, ListsTheRegisteredNamesAndShowsSeveral) {
  zq::TIWZQJQGrid* second = NewGrid("Grid2");
  auto row = EditorOn<TIWZQJQGridProviderClassProperty>({Grid, second}, "JQGridProviderType");
  EXPECT_EQ(Values(*row), (std::vector<std::string>{"Cells", "Collection", "DataSet", "Event"}));
  EXPECT_EQ(row->GetAttributes(), (ide::TPropertyAttributes{ide::paMultiSelect, ide::paValueList, ide::paRevertable}));
  // With both types empty the row is empty. With one set, the empty one is passed over and "Event"
  // is shown. With both set to "DataSet" the row shows "<Several>", although the names are equal;
  // a single grid shows its name.
  EXPECT_EQ(row->GetValue(), "");
  second->SetJQGridProviderType("Event");
  EXPECT_EQ(row->GetValue(), "Event");
  Grid->SetJQGridProviderType("DataSet");
  second->SetJQGridProviderType("DataSet");
  EXPECT_EQ(row->GetValue(), "<Several>");
  EXPECT_EQ(EditorOn<TIWZQJQGridProviderClassProperty>({Grid}, "JQGridProviderType")->GetValue(), "DataSet");
}

TEST_F(ProviderRow, ANameSetsItsProviderOnEveryGridAndRebuildsTheRows) {
  zq::TIWZQJQGrid* second = NewGrid("Grid2");
  ide::TFormDesigner designer(Form, "");
  designer.SetSelections({Grid, second});
  int rebuilt = 0;
  // Attached after the selection was made, so the counter sees only the notifications that the row
  // itself causes.
  designer.SetOnSelectionChanged([&] { ++rebuilt; });
  auto row = EditorOn<TIWZQJQGridProviderClassProperty>({Grid, second}, "JQGridProviderType", &designer);
  // Typed in lower case on purpose: the provider is registered as "DataSet" and must still be
  // found.
  row->SetValue("dataset");
  for (zq::TIWZQJQGrid* g : {Grid, second})
    EXPECT_EQ(g->GetJQGridProviderClass(), zq::TIWZQJQGridDataSetProvider::StaticClass()) << g->GetName();
  // The selection is announced again although it holds the same grids, because a new provider
  // brings rows that the inspector has to build.
  EXPECT_GE(rebuilt, 1);
  EXPECT_EQ(designer.GetSelections(), (std::vector<rtl::TPersistent*>{Grid, second}));
  EXPECT_TRUE(designer.IsModified());
  // The data-set provider's own rows now stand below the grid's.
  bool providerRow = false;
  ide::GetComponentProperties(Grid, &designer, [&](std::unique_ptr<ide::TPropertyEditor> e) {
    if (e->GetName() == "JQGridProvider") providerRow = !e->GetValue().empty();
  });
  EXPECT_TRUE(providerRow);
  // An unknown name is not an error: like the empty text it leaves every selected grid without a
  // provider.
  for (const char* none : {"nope", ""}) {
    row->SetValue(none);
    for (zq::TIWZQJQGrid* g : {Grid, second}) EXPECT_EQ(g->GetJQGridProviderClass(), nullptr) << none;
    EXPECT_EQ(row->GetValue(), "");
  }
}

TEST_F(ProviderRow, TheSubGridRowSetsTheSubGridProvider) {
  auto row = EditorOn<TIWZQJQSubGridProviderClassProperty>({Grid}, "JQSubGridProviderType");
  row->SetValue("Collection");
  EXPECT_EQ(Grid->GetJQSubGridProviderClass(), zq::TIWZQJQGridCollectionProvider::StaticClass());
  // The two provider types are independent, so choosing one for the sub-grid must leave the main
  // grid without any.
  EXPECT_EQ(Grid->GetJQGridProviderClass(), nullptr);
  EXPECT_EQ(row->GetValue(), "Collection");
}

// ---------------------------------------------------------------------------
// The suite's colour row
// ---------------------------------------------------------------------------

class TColorHolder : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TColorHolder, rtl::TPersistent)
 public:
  std::string Color;
};
// A small class with one text property marked as a colour by its type. The row is registered for
// that type, so the registration test can use this class to show that no particular component is
// needed.
RTL_DEFINE_CLASS(TColorHolder, "CompsPropEditorsTest") {
  c.Prop("Color", &TColorHolder::Color, &TColorHolder::Color).Type(&zq::TZQKindColor::TypeInfo);
}

TEST(CompsColorRow, StoresTheColourTextAndShowsItsName) {
  struct Case {
    const char* Typed;
    const char* Stored;
    const char* Shown;
  };
  // Names and hex text in either case end up as lower-case hex: "red", "clRed" and "#FF0000" are
  // all stored as "#ff0000". The row shows a name where one is known and the hex text otherwise,
  // as for "#123456". No colour is stored as empty text and shown as clNone.
  const Case cases[] = {{"red", "#ff0000", "clRed"},     {"#ff0000", "#ff0000", "clRed"},
                        {"clRed", "#ff0000", "clRed"},   {"#FF0000", "#ff0000", "clRed"},
                        {"#123456", "#123456", "#123456"}, {"", "", "clNone"},
                        {"clNone", "", "clNone"}};
  for (const Case& c : cases) {
    TColorHolder h;
    auto row = EditorOn<TIWZQColorEditor>({&h}, "Color");
    row->SetValue(c.Typed);
    EXPECT_EQ(h.Color, c.Stored) << c.Typed;
    EXPECT_EQ(row->GetValue(), c.Shown) << c.Typed;
  }
}

TEST(CompsColorRow, TextThatNamesNoColourIsRefusedAndTheColourKept) {
  // An unknown name, a hex text with five digits instead of six, and one with letters that are not
  // hex digits. Each must throw before anything is written, so the old colour stays.
  for (const char* bad : {"nope", "#12345", "#gg0000"}) {
    TColorHolder h;
    h.Color = "#00ff00";
    EXPECT_THROW(EditorOn<TIWZQColorEditor>({&h}, "Color")->SetValue(bad), ide::EPropertyError) << bad;
    EXPECT_EQ(h.Color, "#00ff00");
  }
}

struct TModalAnswer {
  // Takes over the application's modal handler for as long as the object lives, so that a test can
  // answer the colour dialog in code. A form of another class is cancelled, so nothing waits for a
  // user.
  explicit TModalAnswer(std::function<vcl::TModalResult(ide::TIWColorForm*)> AAnswer)
      : Previous(vcl::SetShowModalHandler([AAnswer](vcl::TForm* f) {
          auto* form = dynamic_cast<ide::TIWColorForm*>(f);
          return form ? AAnswer(form) : vcl::mrCancel;
        })) {}
  // Puts the earlier handler back even when the test leaves the block by an exception. Nested
  // answers must end in the reverse order of their creation.
  ~TModalAnswer() { vcl::SetShowModalHandler(std::move(Previous)); }
  vcl::TShowModalHandler Previous;
};

TEST(CompsColorRow, DialogUsesThePluginsColourListAndStoresTheColourText) {
  // Comes before the row is used, because the dialog is expected to receive the plug-in's own
  // colour list. The matching call at the end of the test may only follow the last use of that
  // list.
  CompsPropEditorsInitialize();
  TColorHolder h;
  h.Color = "#0000ff";
  std::string seen;
  {
    // The block ends before the results are checked, so the handler and its references to local
    // variables are gone by then.
    TModalAnswer answer([&](ide::TIWColorForm* f) {
      seen = f->GetColorName();
      // Compares the list object itself, not its text: the dialog must work on the shared list for
      // the chosen colour to be remembered.
      EXPECT_EQ(f->GetColorList(), CompsColorList());
      f->SetColorName("#abcdef");
      return vcl::mrOk;
    });
    EditorOn<TIWZQColorEditor>({&h}, "Color")->Edit();
  }
  EXPECT_EQ(seen, "clBlue");
  EXPECT_EQ(h.Color, "#abcdef");
  // After OK the shared list holds just the chosen colour, followed by a line end.
  EXPECT_EQ(CompsColorList()->GetText(), "#abcdef\r\n");
  CompsPropEditorsFinalize();
}

TEST(CompsColorRow, SwatchFollowsTheStoredColour) {
  struct Case {
    const char* Stored;
    bool Selected;
    vcl::TColor Border;
    vcl::TColor Fill;
  };
  // The same colour as "#0a141e": 0a is 10, 14 is 20 and 1e is 30. The three cases then read: a
  // black border on the unselected red, a white one on the selected dark colour, and the colour
  // itself when the dark one is not selected.
  const vcl::TColor dark = vcl::RGB(10, 20, 30);
  const Case cases[] = {{"#c80000", false, vcl::clBlack, vcl::RGB(200, 0, 0)},
                        {"#0a141e", true, vcl::clWhite, dark},
                        {"#0a141e", false, dark, dark}};
  for (const Case& c : cases) {
    TColorHolder h;
    auto row = EditorOn<TIWZQColorEditor>({&h}, "Color");
    vcl::TBitmap bmp(120, 16);
    vcl::TCanvas& canvas = bmp.GetCanvas();
    // The canvas starts white, so a pixel of another colour must have been drawn by the row.
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect({0, 0, 120, 16});
    row->ListDrawValue(c.Stored, &canvas, {0, 0, 120, 16}, c.Selected);
    // Point (1, 1) lies on the swatch's border and (8, 8) inside it; both depend on the row being
    // 16 pixels high.
    EXPECT_EQ(canvas.GetPixel(1, 1), c.Border) << c.Stored;
    EXPECT_EQ(canvas.GetPixel(8, 8), c.Fill) << c.Stored;
    bool ink = false;
    // Starts to the right of the swatch, where the text stands, and stops after the first column
    // with a drawn pixel. What the text says is not checked.
    for (int x = 16; x < 120 && !ink; ++x)
      for (int y = 0; y < 16; ++y) ink = ink || canvas.GetPixel(x, y) != vcl::clWhite;
    EXPECT_TRUE(ink) << c.Stored;
  }
}

// ---------------------------------------------------------------------------
// Value lists
// ---------------------------------------------------------------------------

class TTextHolder : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TTextHolder, rtl::TPersistent)
 public:
  std::string Text;
};
// The same kind of class with a plain text property, for the rows that offer values but accept
// other text as well.
RTL_DEFINE_CLASS(TTextHolder, "CompsPropEditorsTest") { c.Prop("Text", &TTextHolder::Text, &TTextHolder::Text); }

// Looks for the class as a whole name. In ".ui-icon-alert-x" the text ".ui-icon-alert" is followed
// by "-", so that place is rejected and the search goes on one character further.
bool SheetHasClass(const std::string& ACss, const std::string& AName) {
  const std::string key = "." + AName;
  for (std::size_t at = ACss.find(key); at != std::string::npos; at = ACss.find(key, at + 1)) {
    // A name at the very end of the sheet has no next character. A space stands in for it, so the
    // name counts as complete.
    const char next = at + key.size() < ACss.size() ? ACss[at + key.size()] : ' ';
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have for bytes above 127.
    if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-' && next != '_') return true;
  }
  return false;
}

TEST(CompsIconRow, OffersTheThemeIconsSortedAndKeepsTypedNames) {
  TTextHolder h;
  auto row = EditorOn<TIWZQJQIconsProperty>({&h}, "Text");
  const std::vector<std::string> icons = Values(*row);
  ASSERT_EQ(icons.size(), 172u);
  EXPECT_TRUE(std::is_sorted(icons.begin(), icons.end(),
                             [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; }));
  const auto alert = std::find(icons.begin(), icons.end(), "ui-icon-alert");
  const auto arrow = std::find(icons.begin(), icons.end(), "ui-icon-arrow-1-e");
  ASSERT_NE(alert, icons.end());
  ASSERT_NE(arrow, icons.end());
  // Both iterators point into the same list, so this compares positions: "alert" must come before
  // "arrow-1-e".
  EXPECT_LT(alert, arrow);
  std::ifstream in(ZQ_UI_THEME_SHEET, std::ios::binary);
  const std::string css((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A sheet that could not be opened also reads as empty. Stopping here gives one clear failure
  // instead of one for each icon.
  ASSERT_FALSE(css.empty());
  // An offered name without a rule in the theme's style sheet would show no icon, so each one is
  // looked up there.
  for (const std::string& n : icons) EXPECT_TRUE(SheetHasClass(css, n)) << n;
  EXPECT_TRUE(row->GetAttributes().Contains(ide::paValueList));
  EXPECT_TRUE(row->GetAttributes().Contains(ide::paValueEditable));
  row->SetValue("my-own-icon");
  EXPECT_EQ(h.Text, "my-own-icon");
}

TEST(CompsIconRow, AnUnreadableListIsEmptyWithoutAMessage) {
  rtl::TStringList list;
  // A missing resource must leave the list empty without throwing, since an exception would fail
  // this test.
  LoadIconNames("NO_SUCH_RESOURCE", &list);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(CompsValueLists, EachOffersItsValuesAfterTheInheritedOnes) {
  struct Case {
    std::unique_ptr<ide::TPropertyEditor> Row;
    std::vector<std::string> Values;
  };
  TTextHolder h;
  Case cases[] = {
      {EditorOn<TIWZQJQMarkItUpSkinsProperty>({&h}, "Text"), {"markitup", "simple", "jtageditor", "live", "macosx"}},
      {EditorOn<TIWZQJQMarkItUpSetsProperty>({&h}, "Text"), {"default", "html", "css", "bbcode"}},
      {EditorOn<TIWZQJQReCaptchaThemesProperty>({&h}, "Text"), {"red", "white", "blackglass", "clean"}},
      {EditorOn<TIWZQJQListStyleProperty>({&h}, "Text"), {"default", "style1", "style2"}},
      {EditorOn<TIWZQJQDynaTreeSkinProperty>({&h}, "Text"), {"default", "skin-vista"}},
      {EditorOn<TIWZQJQToggleButtonThemeProperty>({&h}, "Text"),
       {"toggle-dark.css", "toggle-iphone.css", "toggle-light.css", "toggle-modern.css", "toggle-soft.css"}},
      {EditorOn<TIWZQJQPivotLocaleFileNameProperty>({&h}, "Text"), {"pivot.es.js", "pivot.fr.js"}}};
  for (Case& c : cases) {
    // The whole list is compared, so a missing, extra or reordered value fails. The class name in
    // the message tells which row it was.
    EXPECT_EQ(Values(*c.Row), c.Values) << c.Row->ClassName();
    EXPECT_EQ(c.Row->GetAttributes(), (ide::TPropertyAttributes{ide::paMultiSelect, ide::paRevertable, ide::paValueList,
                                                                ide::paValueEditable}))
        << c.Row->ClassName();
    // The text is on none of the lists. It must be stored all the same, as paValueEditable
    // promises.
    c.Row->SetValue("typed.css");
    EXPECT_EQ(h.Text, "typed.css");
  }
}

// ---------------------------------------------------------------------------
// The theme switcher's theme
// ---------------------------------------------------------------------------

class ThemeSwitcherRow : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // A new GUID in the name keeps runs that go on at the same time out of each other's folders.
    Root = std::filesystem::temp_directory_path() / ("zqthemerow-" + zq::ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    // A theme is a folder below ui-themes. With these two, index 0 in the dialog is redmond and
    // index 1 is smoothness.
    for (const char* theme : {"redmond", "smoothness"}) std::filesystem::create_directories(Design / "ui-themes" / theme);
    // The themes' folder as the started core names it (a plug-in unloaded by
    // an earlier test shut the core down and cleared it).
    KeepThemeBase = zq::ZQThemeUrlBase;
    zq::ZQThemeUrlBase = "ui-themes/";
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    // Set before the design settings are first asked for below, so that they are loaded from and
    // saved to the test's own folder.
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    zq::IWZQDesign()->SetTheme("redmond");
    // Saves redmond to the file, which gives the cancel cases a known theme to find unchanged.
    zq::IWZQDesign()->Save();
    Switcher = rtl::Create<zq::TIWZQJQThemeSwitcher>(Form);
    Switcher->SetName("Switcher1");
    // Neither of the two themes on disk, so a theme taken from the dialog can be told from one
    // left alone.
    Switcher->GetJQThemeSwitcherOptions()->SetLoadTheme("start");
  }
  void TearDown() override {
    // Drops the loaded settings before their folder is deleted, so the next test starts from its
    // own. The two guards put the registry file and the environment variable back later, when the
    // fixture is destroyed.
    zq::IWZQDsnUtilsFinalize();
    zq::ZQThemeUrlBase = KeepThemeBase;
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
    TGridFormFixture::TearDown();
  }
  /// The design theme config.ini holds, read afresh.
  std::string SavedTheme() {
    // Drops the settings in memory, so the next call has to load them from the file. Without this
    // the answer could be a theme that was chosen but never saved.
    zq::IWZQDsnUtilsFinalize();
    return zq::IWZQDesign()->GetTheme();
  }
  // Opens the row's dialog, selects item AChoose in it (-1 for none) and closes it with AResult.
  // It returns the switcher's theme afterwards and leaves in Modified whether the form was marked
  // as changed.
  std::string Edit(int AChoose, vcl::TModalResult AResult) {
    ide::TFormDesigner designer(Form, "");
    auto row = EditorOn<TIWZQJQThemeSwitcherThemeProperty>({Switcher->GetJQThemeSwitcherOptions()}, "LoadTheme",
                                                           &designer);
    vcl::TShowModalHandler previous = vcl::SetShowModalHandler([&](vcl::TForm* f) {
      auto* form = dynamic_cast<zq::TIWZQJQThemeForm*>(f);
      if (form) form->lbThemes->SetItemIndex(AChoose);
      return form ? AResult : vcl::mrCancel;
    });
    row->Edit();
    vcl::SetShowModalHandler(std::move(previous));
    // The designer is local to this call, so its state has to be copied out before it is
    // destroyed.
    Modified = designer.IsModified();
    return Switcher->GetJQThemeSwitcherOptions()->GetLoadTheme();
  }

  // Both guards are built with the fixture, before SetUp changes the settings, so they hold the
  // values from before the test.
  testsupport::TSettingGuard KeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard KeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  std::filesystem::path Root, Design;
  std::string KeepThemeBase;
  zq::TIWZQJQThemeSwitcher* Switcher = nullptr;
  bool Modified = false;
};

TEST_F(ThemeSwitcherRow, OkTakesTheDialogsThemeAndMakesItTheDesignTheme) {
  EXPECT_EQ(Edit(1, vcl::mrOk), "smoothness");
  EXPECT_TRUE(Modified);
  EXPECT_EQ(SavedTheme(), "smoothness");
}

TEST_F(ThemeSwitcherRow, CancelOrNoChoiceChangesNothing) {
  struct Case {
    int Choose;
    vcl::TModalResult Result;
  };
  // Two ways to choose nothing: a selected theme that is then cancelled, and OK with no theme
  // selected. In both the component, the form's state and the saved design theme must stay as they
  // were.
  for (const Case& c : {Case{1, vcl::mrCancel}, Case{-1, vcl::mrOk}}) {
    EXPECT_EQ(Edit(c.Choose, c.Result), "start") << c.Choose;
    EXPECT_FALSE(Modified) << c.Choose;
    EXPECT_EQ(SavedTheme(), "redmond") << c.Choose;
  }
}

TEST_F(ThemeSwitcherRow, IsChosenInTheDialogOnly) {
  auto row = EditorOn<TIWZQJQThemeSwitcherThemeProperty>({Switcher->GetJQThemeSwitcherOptions()}, "LoadTheme");
  // Read-only together with a dialog means that no text can be typed into the row, and without a
  // value list the dialog is the only way to set it.
  EXPECT_EQ(row->GetAttributes(),
            (ide::TPropertyAttributes{ide::paMultiSelect, ide::paRevertable, ide::paDialog, ide::paReadOnly}));
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

class CompsRows : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // Registrations made while this object lives are filed under its name. TearDown withdraws them
    // by the same name, so the two texts must match or the rows would remain for later tests.
    ide::TPackageScope scope("compsrows");
    RegisterCompsPropertyEditors();
  }
  void TearDown() override {
    ide::WithdrawPackage("compsrows");
    TGridFormFixture::TearDown();
  }
  static const rtl::TClassInfo* EditorFor(rtl::TObject* AObject, const char* AProp) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(AObject, AProp);
    // An ASSERT cannot be used in a function that returns a value. A missing property is therefore
    // reported here, and the null returned makes the caller's comparison fail as well.
    EXPECT_NE(p, nullptr) << AProp;
    return p ? ide::GetPropertyEditorClass(AObject, *p) : nullptr;
  }
};

TEST_F(CompsRows, RowsTakeTheirProperties) {
  zq::TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  EXPECT_EQ(EditorFor(col, "Name"), TIWZQJQGridColumnNameProperty::StaticClass());
  EXPECT_EQ(EditorFor(col, "ProviderName"), TIWZQJQGridColumnNameProperty::StaticClass());
  EXPECT_EQ(EditorFor(col, "FormatOptions"), TIWZQJQGridColFormatOptionsProperty::StaticClass());
  EXPECT_EQ(EditorFor(Grid, "JQGridProviderType"), TIWZQJQGridProviderClassProperty::StaticClass());
  EXPECT_EQ(EditorFor(Grid, "JQSubGridProviderType"), TIWZQJQSubGridProviderClassProperty::StaticClass());
  auto* edit = rtl::Create<zq::TIWZQJQEdit>(Form);
  // Two properties called Color get different rows: the edit's gets the framework's colour editor,
  // while the holder's, which has the suite's colour type, gets the suite's row.
  EXPECT_EQ(EditorFor(edit, "Color"), ide::TIWColorEditor::StaticClass());
  TColorHolder h;
  EXPECT_EQ(EditorFor(&h, "Color"), TIWZQColorEditor::StaticClass());
  auto* switcher = rtl::Create<zq::TIWZQJQThemeSwitcher>(Form);
  EXPECT_EQ(EditorFor(switcher->GetJQThemeSwitcherOptions(), "LoadTheme"),
            TIWZQJQThemeSwitcherThemeProperty::StaticClass());
  // The framework's colour editor stays on its three owners.
  EXPECT_NE(EditorFor(Grid, "Color"), ide::TIWColorEditor::StaticClass());
}

// ---------------------------------------------------------------------------
// Option-class rows
// ---------------------------------------------------------------------------

class ClassNameRows : public zqtest::TGridFormFixture {
 public:
  template <class T>
  T* New() {
    auto* c = rtl::Create<T>(Form);
    // Going through the common base lets one template serve visual and non-visual classes. Only a
    // control gets the form as its parent; for the others the cast gives null and the step is
    // skipped.
    if (auto* control = dynamic_cast<vcl::TControl*>(static_cast<rtl::TComponent*>(c))) control->SetParent(Form);
    return c;
  }
};

TEST_F(ClassNameRows, EachShowsTheOptionClassItsEnumerationChose) {
  using namespace zq;
  // Made once because four rows of the table use parts of its global options: endpoint, anchor,
  // connector and overlay.
  auto* plumb = New<TIWZQJsPlumb>();
  // Owner is the object that publishes both properties: the enumeration that picks a kind, and the
  // options object whose class depends on that kind.
  struct Case {
    const rtl::TClassInfo* Row;
    rtl::TObject* Owner;
    const char* Enumeration;
    const char* Options;
  };
  zq::TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  const Case cases[] = {
      {TIWZQJQGridColFormatOptionsProperty::StaticClass(), col, "Formatter", "FormatOptions"},
      {TIWZQJQGridColEditOptionsCustomElemOptionsBaseProperty::StaticClass(),
       col->GetEditOptions()->GetCustomElements()->Add(), "ElemType", "ElemOptions"},
      {TIWZQJQMapQueryLayerOptionsBaseProperty::StaticClass(),
       New<TIWZQJQMapQuery>()->GetMapQueryOptions()->GetLayers()->Add(), "LayerType", "LayerOptions"},
      {TIWZQJQMapQueryWidgetsOptionsProperty::StaticClass(), New<TIWZQJQMapQueryWidgets>(), "Widget",
       "WidgetOptions"},
      {TIWZQJQNotificationOptionsBaseProperty::StaticClass(), New<TIWZQJQNotification>(), "JQNotificationType",
       "JQNotificationOptions"},
      {TIWZQJQShareButtonOptionsProperty::StaticClass(),
       New<TIWZQJQSocialButtons>()->GetJQSocialButtonsOptions()->GetShareButtons()->Add(), "Button",
       "ButtonOptions"},
      {TIWZQJQContextMenuTypeOptionsProperty::StaticClass(),
       New<TIWZQJQContextMenu>()->GetJQContextMenuOptions()->GetItems()->Add(), "Type_", "TypeOptions"},
      // The bar code publishes its kind as BarcodeType.
      {TIWZQJQBarCodeDataProperty::StaticClass(), New<TIWZQJQBarCode>(), "BarcodeType", "Data"},
      {TIWZQJsPlumbEndpointOptionsProperty::StaticClass(), plumb->GetJsPlumbGlobalOptions()->GetEndpoint(),
       "EndpointType", "EndpointOptions"},
      {TIWZQJsPlumbAnchorOptionsProperty::StaticClass(), plumb->GetJsPlumbGlobalOptions()->GetAnchor(),
       "AnchorType", "AnchorOptions"},
      {TIWZQJsPlumbConnectorOptionsProperty::StaticClass(), plumb->GetJsPlumbGlobalOptions()->GetConnector(),
       "ConnectorType", "ConnectorOptions"},
      {TIWZQJsPlumbOverlayOptionsProperty::StaticClass(), plumb->GetJsPlumbGlobalOptions()->GetOverlays()->Add(),
       "OverlayType", "OverlayOptions"},
      {TIWZQJQWeatherOptionsBaseProperty::StaticClass(), New<TIWZQJQWeather>(), "JQWeatherWidget",
       "JQWeatherOptions"},
      {TIWZQJQSimplePieChartOptionsBaseProperty::StaticClass(), New<TIWZQJQSimplePieChart>(), "ChartType",
       "JQChartOptions"}};
  for (const Case& c : cases) {
    const rtl::TPropInfo* kind = rtl::GetPropInfo(c.Owner, c.Enumeration);
    const rtl::TPropInfo* options = rtl::GetPropInfo(c.Owner, c.Options);
    ASSERT_NE(kind, nullptr) << c.Row->Name;
    ASSERT_NE(options, nullptr) << c.Row->Name;
    std::set<std::string> shown;
    for (int i = 0; i < static_cast<int>(kind->PropType()->EnumNames.size()); ++i) {
      // Setting the enumeration can replace the options object. The row is therefore built, and
      // the expected text taken, only after this line; a pointer kept from the previous round
      // might no longer be valid.
      rtl::SetOrdProp(c.Owner, *kind, i);
      // Created through the class description, so one loop can build every row class in the table.
      // These rows are only read here, so the designer is null.
      std::unique_ptr<ide::TPropertyEditor> row(c.Row->Construct<ide::TPropertyEditor, ide::IDesigner*>(nullptr));
      row->Initialize({{c.Owner, options}});
      // Taken from the options object now in place and not from fixed text, so the check is that
      // the row and the object agree for each kind.
      const std::string expected =
          TIWZQClassNameProperty::GetInfoStr(dynamic_cast<rtl::TPersistent*>(rtl::GetObjectProp(c.Owner, *options)));
      EXPECT_EQ(row->GetValue(), expected) << c.Row->Name << " " << kind->PropType()->EnumNames[i];
      // Collects the different texts. A row that always showed the same class could agree with an
      // object that never changed, and the check after the loop catches that.
      shown.insert(row->GetValue());
    }
    // Every kind with more than one value switches class at least once (the
    // weather widget knows one kind).
    if (kind->PropType()->EnumNames.size() > 1) {
      EXPECT_GT(shown.size(), 1u) << c.Row->Name;
    }
  }
}

TEST_F(ClassNameRows, AnObjectOfAnotherClassIsAnInvalidCast) {
  auto* weather = New<zq::TIWZQJQWeather>();
  TIWZQJQSimplePieChartOptionsBaseProperty row(nullptr);
  // The pie chart's row is put on the weather widget's options. Initialize accepts this; the
  // mismatch is found only when the value is read.
  row.Initialize({{weather, rtl::GetPropInfo(weather, "JQWeatherOptions")}});
  EXPECT_THROW(row.GetValue(), rtl::EInvalidCast);
}

}  // namespace
