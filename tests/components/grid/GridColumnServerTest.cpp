// A column's server side inside a grid: the select lists it answers at its
// own addresses (and writes into the literal), its picture, link and
// control events, and the addresses a callback sends along with a select
// edit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/classes/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_gridcolserver {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// Records what the column's events were given and answers with fixed values.
class THandlers : public rtl::TObject {
 public:
  // Copies Data line by line into the list the column passes in, and keeps the sender and column
  // so a test can check who was named as the source. A line has the form "value=text", so "1=One"
  // becomes an option with value 1 and text One.
  void Lines(rtl::TObject* Sender, TIWZQJQGridCol* ACol, rtl::TStrings* AData) {
    LastSender = Sender;
    LastCol = ACol;
    for (const std::string& line : Data) AData->Add(line);
  }
  // Puts both arguments into the address, so a test can see that row id and cell value arrive in
  // the right order: "7" and "x" give "show?id=7&v=x".
  void Link(rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string& ACellValue,
            std::string& AUrl) {
    AUrl = "show?id=" + ARowId + "&v=" + ACellValue;
  }
  void Update(rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&) { Updated = ARowId; }
  void UpdateCell(rtl::TObject*, TIWZQJQGridCol*, vcl::TControl*, int ARowIdx, const std::string&, const std::string&,
                  bool& AResizeCell) {
    // The flag set next is true because a column without a handler answers false; the two outcomes
    // can then be told apart.
    UpdatedIdx = ARowIdx;
    AResizeCell = true;
  }
  void Image(rtl::TObject*, TIWZQJQGridCol*, const std::string&, const std::string&,
             std::unique_ptr<vcl::TPicture>&, std::string& AImgUrl, std::string& ATitle, std::string& AAltTitle) {
    // Only the address and the alternative text are written. The title is read, not set, so it
    // must already hold the cell value when the event is called: "Cat" gives "alt of Cat".
    AImgUrl = "/files/a.png";
    AAltTitle = "alt of " + ATitle;
  }
  void ImageEx(rtl::TObject*, TIWZQJQGridCol*, const std::string&, const std::string&,
               std::unique_ptr<vcl::TPicture>&, std::string& AImgUrl, TIWZQJQGridColImageProps& AProps) {
    AImgUrl = "https://cdn.example.org/b.png";
    AProps.Width = 16;
    // Noted during the call, since the question is whether a style object is there for the handler
    // to fill, not what is left in the properties afterwards.
    HadStyle = AProps.Style != nullptr;
  }
  std::vector<std::string> Data;
  rtl::TObject* LastSender = nullptr;
  TIWZQJQGridCol* LastCol = nullptr;
  std::string Updated;
  int UpdatedIdx = -1;
  bool HadStyle = false;
};

/// A provider that knows the pictures of its rows.
class TPictureProvider : public TIWZQJQGridCustomProvider {
 public:
  using TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider;
  // Builds the address from column name and row id, so column "Kind" and row "3" give
  // "pic/Kind/3". The result true tells the column that the provider has answered; the alternative
  // text is left as it came.
  bool DoGetImageProps(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, std::string& ASrc,
                       std::string& ATitle, std::string&) override {
    LastSender = Sender;
    ASrc = "pic/" + AData->Name + "/" + AData->ID;
    ATitle = AData->CellValue;
    return true;
  }
  rtl::TObject* LastSender = nullptr;
};

/// A form with the grid "Grid1" and its column "Kind".
class GridColumnServerFixture : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // The expected texts are compact script fragments, so the debug setting is fixed before the
    // column is made. FDebug is a member and thus already constructed when SetUp changes the
    // setting.
    ZQForceJavascriptDebug(false);
    Col = Grid->GetJQGridColumns()->Add();
    Col->SetName("Kind");
  }
  // The column's events hold pointers to H, so H is deleted only after the base class has torn
  // down its part. The fixture owns H; no event frees it.
  void TearDown() override {
    TGridFormFixture::TearDown();
    delete H;
  }
  std::string ColLiteral() { return Col->GetJSon()->AsJSon(false, true, true); }
  /// An address as the literal writes it ("/" as "\/").
  static std::string InJson(std::string AUrl) {
    // The insertion moves the slash from p to p + 1, so the search goes on at p + 2. Starting at p
    // + 1 would find the same slash again and never end. "/a/b" becomes "\/a\/b".
    for (std::size_t p = AUrl.find('/'); p != std::string::npos; p = AUrl.find('/', p + 2)) AUrl.insert(p, "\\");
    return AUrl;
  }
  /// The reply of the column's select-data handler for `AAction`.
  std::string Answer(const std::string& AAction, std::string* AContentType = nullptr) {
    // A fresh reply for each call means that an empty result shows nothing was written, not that
    // an earlier answer was cleared.
    iw::THttpReply reply;
    rtl::TStringList params;
    Col->SelectDataUrlHandler(AAction, &params, nullptr, &reply);
    if (AContentType) *AContentType = reply.GetContentType();
    return reply.GetText();
  }
  testsupport::TSettingGuard FDebug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  THandlers* H = new THandlers;
  TIWZQJQGridCol* Col = nullptr;
};

TEST_F(GridColumnServerFixture, SelectListsAreAnsweredAsEscapedOptions) {
  H->Data = {"1=One", "2=Two"};
  Col->SetOnGetEditSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  std::string type;
  EXPECT_EQ(Answer("EditSelData", &type),
            "<select><option value=\"1\">One</option><option value=\"2\">Two</option></select>");
  EXPECT_EQ(type, "text/html; charset=utf-8");
  // The event names the grid as its sender; the column comes as the separate second argument.
  EXPECT_EQ(H->LastSender, Grid);
  EXPECT_EQ(H->LastCol, Col);
  // The search lists use the search handler; without one nothing is written.
  EXPECT_EQ(Answer("SearchSelData"), "");
  // "SelData" draws on the search handler as well, so it stays empty while only the edit handler
  // is set. An unknown action also gives an empty text and raises nothing.
  EXPECT_EQ(Answer("SelData"), "");
  EXPECT_EQ(Answer("Other"), "");
  // Data from the application is text, not markup.
  H->Data = {"a\"><script>x()</script>=<b>Tom & Jerry</b>"};
  Col->SetOnGetSearchSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  // The single "=" in the line parts value from text, so one line tests both places where data
  // enters the markup: the attribute and the option's content.
  const std::string answer = Answer("SearchSelData");
  EXPECT_THAT(answer, Not(HasSubstr("<script>")));
  EXPECT_THAT(answer, Not(HasSubstr("<b>")));
  EXPECT_THAT(answer, HasSubstr("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</option>"));
  // The value stands between double quotes, so its own quote has to become &quot;. Written raw, it
  // would end the attribute and let the rest be read as tags.
  EXPECT_THAT(answer, HasSubstr("<option value=\"a&quot;&gt;&lt;script&gt;"));
  EXPECT_EQ(Answer("SelData"), answer);
}

TEST_F(GridColumnServerFixture, EachAddressIsRegisteredOnceAndGoesWithTheColumn) {
  // The map is shared beyond this column, so the test compares differences from this count rather
  // than fixed totals.
  const int before = ZQJQMapEventCount();
  const std::string edit = Col->GetServerEditDataUrl();
  const std::string search = Col->GetServerSearchDataUrl();
  const std::string data = Col->GetServerDataUrl();
  EXPECT_EQ(ZQJQMapEventCount(), before + 3);
  // Asking a second time gives the same address and adds no entry. Literals ask for these
  // addresses whenever they are written, so otherwise the map would grow with each writing.
  EXPECT_EQ(Col->GetServerEditDataUrl(), edit);
  EXPECT_EQ(ZQJQMapEventCount(), before + 3);
  EXPECT_THAT(edit, HasSubstr(Col->GetMapID()));
  EXPECT_THAT(edit, HasSubstr("EditSelData"));
  EXPECT_THAT(search, HasSubstr("SearchSelData"));
  EXPECT_THAT(data, HasSubstr("SelData"));
  EXPECT_NE(edit, search);
  EXPECT_EQ(Col->GetMapID().size(), 32u);
  // Deleting the column must take all three entries with it, or the map would keep handlers of an
  // object that is gone. Col is cleared next because it would point to the deleted column.
  Grid->GetJQGridColumns()->Delete(0);
  Col = nullptr;
  EXPECT_EQ(ZQJQMapEventCount(), before);
}

TEST_F(GridColumnServerFixture, ServerFilledListsWriteTheirAddresses) {
  Col->SetEditType(gcetSelect);
  Col->SetSType(cstSelect);
  // The select types alone are not enough: an address is written only when a handler is there to
  // answer it.
  EXPECT_THAT(ColLiteral(), Not(HasSubstr("dataUrl")));
  EXPECT_THAT(ColLiteral(), Not(HasSubstr("surl")));
  Col->SetOnGetEditSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  Col->SetOnGetSearchSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  const std::string literal = ColLiteral();
  // The address is escaped before the comparison because the literal writes "/" as "\/"; the plain
  // text from the getter would not be found.
  EXPECT_THAT(literal, HasSubstr("\"editoptions\":{\"dataUrl\":\"" + InJson(Col->GetServerEditDataUrl()) + "\""));
  EXPECT_THAT(literal, HasSubstr("\"searchoptions\":{\"dataUrl\":\"" + InJson(Col->GetServerSearchDataUrl()) + "\""));
  EXPECT_THAT(literal, HasSubstr("\"surl\":\"" + InJson(Col->GetServerDataUrl()) + "\""));
  // The developer's own lists and addresses win.
  Col->GetEditOptions()->SetValue("1:One");
  // Each list is overridden in its own way: the edit list by a fixed value, the search list by its
  // own dataUrl and the general list by its own surl. The handlers stay set, so it is precedence
  // that is tested.
  Col->GetSearchOptions()->SetDataUrl("/kinds");
  Col->SetSUrl("/all-kinds");
  const std::string own = ColLiteral();
  EXPECT_THAT(own, Not(HasSubstr("EditSelData")));
  EXPECT_THAT(own, Not(HasSubstr("SearchSelData")));
  EXPECT_THAT(own, HasSubstr(R"("surl":"\/all-kinds")"));
  // Nothing of the server's in design mode.
  Col->GetEditOptions()->SetValue("");
  // The fixed edit value was emptied just before, so the edit handler would supply an address
  // again; only design mode now holds it back. The literal is taken while the flag is on and
  // checked after it is off.
  Grid->SetDesigning(true);
  const std::string design = Col->GetJSon()->AsJSon(false, true, true);
  Grid->SetDesigning(false);
  EXPECT_THAT(design, Not(HasSubstr("IWZQJQ")));
}

TEST_F(GridColumnServerFixture, ASelectEditMadeInACallbackSendsItsAddresses) {
  Col->SetOnGetEditSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  Col->SetOnGetSearchSelectData(TIWZQJQGridColGetSelectDataEvent(H, &THandlers::Lines));
  // The handlers are set outside the callback, so the script returned here comes from the change
  // of edit type alone. That one change sends the type, the surl and the edit options, each in its
  // own setColProp call.
  const std::string answer = During([&] { Col->SetEditType(gcetSelect); });
  EXPECT_THAT(answer, HasSubstr(R"(ui.setColProp("Kind",{"edittype":"select"});)"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.setColProp("Kind",{"surl":")"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.setColProp("Kind",{"editoptions":{"dataUrl":")"));
  EXPECT_THAT(answer, HasSubstr("EditSelData"));
  const std::string search = During([&] { Col->SetSType(cstSelect); });
  EXPECT_THAT(search, HasSubstr("SearchSelData"));
}

TEST_F(GridColumnServerFixture, LinkAndControlEventsSayWhetherTheyRan) {
  std::string url;
  // Starts as true so that the false found after the call without a handler proves that the call
  // resets it.
  bool resize = true;
  EXPECT_FALSE(Col->DoGetLink("7", "x", url));
  EXPECT_FALSE(Col->DoUpdateControl("7", "x"));
  EXPECT_FALSE(Col->DoUpdateCellControl(nullptr, 2, "7", "x", resize));
  EXPECT_FALSE(resize);
  Col->SetOnGetLink(TIWZQJQGridColGetLinkEvent(H, &THandlers::Link));
  Col->SetOnUpdateControl(TIWZQJQGridColUpdateControlEvent(H, &THandlers::Update));
  Col->SetOnUpdateCellControl(TIWZQJQGridColUpdateCellControlEvent(H, &THandlers::UpdateCell));
  EXPECT_TRUE(Col->DoGetLink("7", "x", url));
  EXPECT_EQ(url, "show?id=7&v=x");
  EXPECT_TRUE(Col->DoUpdateControl("8", "y"));
  EXPECT_EQ(H->Updated, "8");
  // The control may be null here because UpdateCell does not touch it. UpdatedIdx starts at -1, so
  // the 3 checked below can only come from this call.
  EXPECT_TRUE(Col->DoUpdateCellControl(nullptr, 3, "9", "z", resize));
  EXPECT_EQ(H->UpdatedIdx, 3);
  EXPECT_TRUE(resize);
}

TEST_F(GridColumnServerFixture, ImageEventsGiveAnAddressAndTexts) {
  // A recognisable value shows that the address is left alone when neither an event nor a provider
  // answers.
  std::string url = "old";
  TIWZQJQGridColImageProps props;
  EXPECT_FALSE(Col->DoGetImage("1", "Cat", url, props));
  EXPECT_EQ(url, "old");
  // Without a handler the grid's provider answers.
  auto* provider = rtl::Create<TPictureProvider>(Form);
  Grid->SetJQGridProvider(provider);
  EXPECT_TRUE(Col->DoGetImage("3", "Bird", url, props));
  EXPECT_EQ(url, "pic/Kind/3");
  EXPECT_EQ(props.Title, "Bird");
  EXPECT_EQ(provider->LastSender, Grid);
  // The provider stays attached, so this also shows that the column's own event goes before it.
  Col->SetOnGetImage(TIWZQJQGridColGetImageEvent(H, &THandlers::Image));
  // The same props still carry "Bird" from the provider's answer. The title comes back as "Cat"
  // although the handler never sets it, so it is filled from the cell value before the event runs.
  EXPECT_TRUE(Col->DoGetImage("1", "Cat", url, props));
  // The handler's "/files/a.png" is not passed on as it stands but turned into a link, so the
  // expected text is made by the same function, from the path without its leading slash.
  EXPECT_EQ(url, ZQGetLink("", "files/a.png", false, true, true, true));
  EXPECT_EQ(props.Title, "Cat");
  EXPECT_EQ(props.AltTitle, "alt of Cat");
  // The extended event wins and gets a style to fill.
  Col->SetOnGetImageEx(TIWZQJQGridColGetImageExEvent(H, &THandlers::ImageEx));
  // New properties, so that the width of 16 can only come from the extended handler.
  TIWZQJQGridColImageProps ex;
  EXPECT_TRUE(Col->DoGetImage("2", "Dog", url, ex));
  // A full address with a scheme comes through unchanged, unlike the path in the case before.
  EXPECT_EQ(url, "https://cdn.example.org/b.png");
  EXPECT_EQ(ex.Width, 16);
  EXPECT_TRUE(H->HadStyle);
  EXPECT_EQ(ex.Title, "Dog");
}

TEST_F(GridColumnServerFixture, InlineCellEditingHandsTheEditorsKeysToTheGrid) {
  Col->SetEditable(true);
  TIWZQJQGridOptions* opts = Grid->GetJQGridOptions();
  opts->SetCellEdit(true);
  // Three conditions must meet before the key event is written: an editable column, cell editing
  // and inline editing. Here the third is still missing.
  EXPECT_THAT(ColLiteral(), Not(HasSubstr("keydown"))) << "inline editing off";
  opts->SetInlineEditing(true);
  const std::string literal = ColLiteral();
  EXPECT_THAT(literal, HasSubstr(R"("type":"keydown")"));
  EXPECT_THAT(literal, HasSubstr(R"("data":[])"));
  EXPECT_THAT(literal, HasSubstr(R"(function(e){ return $("#GRID1_JQ").handleKeys(e,this); })"));
  // Written again, the event is not added twice; the developer's own
  // keydown event stays beside it.
  TIWZQJQGridColDataEvent* own = Col->GetEditOptions()->GetDataEvents()->Insert(0);
  // Placed before the grid's event and given the same type but other data, so the grid has to
  // recognise its own event behind another keydown.
  own->SetEventType("keydown");
  own->SetData("{\"a\":1}");
  // The results are dropped on purpose: writing the literal is what adds the event to the column's
  // list, and doing it twice more would show a duplicate in the count.
  ColLiteral();
  ColLiteral();
  EXPECT_EQ(Col->GetEditOptions()->GetDataEvents()->GetCount(), 2);
  // A column that is not editable gets none.
  TIWZQJQGridCol* other = Grid->GetJQGridColumns()->Add();
  // Both grid options are still on, so only the column's own setting keeps the event out.
  EXPECT_THAT(other->GetJSon()->AsJSon(false, true, true), Not(HasSubstr("keydown")));
}

}  // namespace zqtest_gridcolserver
