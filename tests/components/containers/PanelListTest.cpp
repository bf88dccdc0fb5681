// The panel list: the item table (click, cursor, classes, style, pictures),
// the header, the container's class, the start-up script (hover, pictures by
// URL, filter, scroll effect, click, remembered scroll), the resize hooks,
// the re-render and scroll scripts of a callback, the list's own click
// callback with the indexes a browser may forge, the items' own events,
// actions, freed references and the form file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/containers/IWZQPanelList.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Streaming.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/containers/CallbackFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_panellist {
using namespace zq;

// The list is named PL1, and the ids and callback names in the expected texts (PL1_0, PL1_UL,
// PL1.DoAjaxRequest) follow from it. Rendering goes through a fresh page context per call;
// callbacks go through the base fixture's Post and Dispatch.
class PanelListFixture : public zqtest_containers::CallbackFixture {
 protected:
  // The base runs first because the list is added to its Form.
  void SetUp() override {
    CallbackFixture::SetUp();
    List = iwtest::AddControl<TIWZQPanelList>(Form, Form, "PL1", 10, 10, 200, 300);
  }
  /// A fresh form and list, for the next case of a table.
  void Fresh() {
    // The test framework runs SetUp and TearDown once around a whole test, so a table has to renew
    // the form by hand. The calls stay paired: the framework's own TearDown closes the last SetUp
    // made here. List is replaced, so item and option pointers taken before the call must not be
    // used after it.
    TearDown();
    SetUp();
  }
  // The item's position in the collection becomes its id: the first item added to a new list is
  // PL1_0, the next PL1_1.
  TIWZQPanelListItem* Add(const std::string& ACaption) {
    TIWZQPanelListItem* item = List->GetItems()->Add();
    item->SetCaption(ACaption);
    return item;
  }
  /// The list's content (header and list).
  std::string Content() {
    // A list with nothing to show may give no tag at all, which comes back as an empty string, so
    // a test can compare with "".
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(List, nullptr, &page);
    iw::TIWHTMLTagPtr t = List->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  /// The list's element as the form renders it; the page's links go to `Links`.
  std::string Element() {
    // Rendering through the form adds what Content leaves out: the element's own class and style,
    // and the page's style sheet links. Links is overwritten on each call, so read it after the
    // call whose links are meant. A missing context or tag gives an empty string.
    iw::TIWPageContext40 page(Session.get());
    iw::TIWContainerContext cc(Form, Session.get());
    iw::TIWCompContext* ctx = Form->RenderChild(List, cc, &page);
    Links = page.RenderLinkFiles();
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// The start tag of the list's element.
  std::string StartTag() {
    // The cut is made at the first '>', so a raw '>' inside an attribute would end the tag early.
    // If nothing was rendered, find gives npos, adding 1 wraps to 0, and the result is empty.
    const std::string html = Element();
    return html.substr(0, html.find('>') + 1);
  }
  /// Plays a callback of the list's own click with `AIndex` as "ItemIndex".
  std::string Click(const std::string& AIndex) {
    // The index is passed on as text, not as a number, so that a test can post values such as "x"
    // or "2x". Nothing is checked here: the caller looks at LastCode and at what its handler
    // recorded.
    Page();
    auto request = Post({{"callback", "PL1.DoInternalOnClick"}, {"IW_FormName", "MAINFORM"}, {"ItemIndex", AIndex}});
    return Dispatch(*request, iw::TIWRequestKind::rkCallback);
  }
  /// An image list of 16 x 16 pictures holding one.
  vcl::TImageList* Images() {
    // The form owns the image list. The size matters to the expected markup: 16 wide gives
    // width:16px and a caption padding of 20px, and half the height of 16 gives margin-top:-8px,
    // which centres the picture against top:50%.
    auto* images = rtl::Create<vcl::TImageList>(Form);
    vcl::TBitmap bmp;
    bmp.SetSize(16, 16);
    images->Add(bmp, nullptr);
    return images;
  }

  TIWZQPanelList* List = nullptr;
  std::string Links;
};

// ---------------------------------------------------------------------------
// The item table
// ---------------------------------------------------------------------------

struct TItemCase {
  const char* Name;
  // Runs after the item "Tea" has been added and before rendering, and gets the list too, for rows
  // whose setting belongs to the list.
  std::function<void(TIWZQPanelList*, TIWZQPanelListItem*)> Setup;
  const char* Li;  // the item's exact markup
};

TEST_F(PanelListFixture, ItemTable) {
  const TItemCase cases[] = {
      {"plain", [](TIWZQPanelList*, TIWZQPanelListItem*) {},
       R"~(<li data-pnlindex="0" ID="PL1_0" onclick="" style="height:14px;cursor:default;" class="panellist-nav-item-li">)~"
       R"~(<span ID="PL1_0_A" class="vorn-pl-span-container" style="height: 14px;">)~"
       R"~(<span class="vorn-pl-span-text" ID="PL1_0_TEXT">Tea</span></span></li>)~"},
      {"a URL is a string literal, with the pointer",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->SetUrl(R"~(/p?a='1'\"x)~"); },
       R"~(<li data-pnlindex="0" ID="PL1_0" onclick="window.location.href = &quot;\/p?a=&#39;1&#39;\\\&quot;x&quot;;" style="height:14px;cursor:pointer;" class="panellist-nav-item-li">)~"},
      {"own script", [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->GetOnClick()->SetScript("go(1);"); },
       R"~(onclick="go(1);" style="height:14px;cursor:pointer;")~"},
      {"the list's OnClick gives the pointer",
       [](TIWZQPanelList* l, TIWZQPanelListItem*) { l->SetOnClick(TIWZQPanelListEvent([](rtl::TObject*, int) {})); },
       R"~(onclick="" style="height:14px;cursor:pointer;")~"},
      {"disabled: no onclick, the disabled classes, the default cursor",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) {
         // The URL and the cursor are set first to show that disabling overrides both: the cursor
         // falls back to default, and the onclick attribute is absent, whereas an enabled item
         // without an action has an empty one.
         i->SetUrl("/x");
         i->SetCursor(iw::c_Help);
         i->SetEnabled(false);
       },
       R"~(<li data-pnlindex="0" ID="PL1_0" style="height:14px;cursor:default;" class="panellist-nav-item-li vorn-disable-events ui-state-disabled">)~"},
      {"sub-header", [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->SetSubHeader(true); },
       R"~(class="panellist-nav-item-li ui-accordion-header ui-state-default panellist-nav-item-li-subheader">)~"},
      {"hint, nowrap and an own cursor",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) {
         // The quotes must come out as &quot;, or the title attribute would end after Say. An
         // enabled item keeps its own cursor even though it has no click action.
         i->SetHint("Say \"hi\"");
         i->SetNoWrap(true);
         i->SetCursor(iw::c_Help);
       },
       R"~(onclick="" title="Say &quot;hi&quot;" style="height:14px;cursor:help;white-space:nowrap;")~"},
      {"the item style wins",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->GetItemStyle()->SetIWStyle("cursor:move;color:red"); },
       R"~(style="height:14px;cursor:move;color:red;")~"},
      {"an own height of 0 writes none",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->SetOverrideItemHeight(0); },
       R"~(style="cursor:default;" class="panellist-nav-item-li"><span ID="PL1_0_A" class="vorn-pl-span-container"><span)~"},
      {"an own height", [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->SetOverrideItemHeight(30); },
       R"~(style="height:30px;cursor:default;" class="panellist-nav-item-li"><span ID="PL1_0_A" class="vorn-pl-span-container" style="height: 30px;">)~"},
      {"an icon on the left",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->GetPictureOptions()->SetIcon("ui-icon-star"); },
       R"~(<span ID="PL1_0_A" class="vorn-pl-span-container" style="height: 14px;">)~"
       R"~(<span ID="PL1_0_IMG" class="zq-image-align-center ui-icon ui-icon-star" style="margin-top:-8px;position:absolute;top:50%;"></span>)~"
       R"~(<span class="vorn-pl-span-text" ID="PL1_0_TEXT" style="padding-left:20px;">Tea</span></span>)~"},
      {"an icon on the right of a sub-header, not centred",
       [](TIWZQPanelList*, TIWZQPanelListItem* i) {
         // On the right the picture's span follows the caption and the padding changes sides. The
         // left:auto belongs to the sub-header: the right-hand item in
         // ImageListPicturesLeftAndRight is an ordinary one and has just right:8px. Without
         // vertical centring the margin-top, position and top styles are gone.
         i->SetSubHeader(true);
         i->GetPictureOptions()->SetIcon("ui-icon-star");
         i->GetPictureOptions()->SetAlign(zqplpaRight);
         i->GetPictureOptions()->SetAutoCenterVert(false);
         i->GetPictureOptions()->SetPictureCss("");
       },
       R"~(<span class="vorn-pl-span-text" ID="PL1_0_TEXT" style="padding-right:20px;">Tea</span>)~"
       R"~(<span ID="PL1_0_IMG" class=" ui-icon ui-icon-star" style="display:inline;right:8px;left:auto;"></span></span>)~"},
      {"the filter text loses the markup",
       [](TIWZQPanelList* l, TIWZQPanelListItem* i) {
         // The filter text is written when a filter is in use; the other rows have none and their
         // items carry no filtertext. The tags are dropped first and the rest is then escaped:
         // "<b>Tom</b> & <i>Jerry</i>" becomes "Tom & Jerry" and then "Tom &amp; Jerry".
         l->GetFilterOptions()->SetFilterInputSelector("$('#F')");
         i->SetCaption("<b>Tom</b> & <i>Jerry</i>");
       },
       R"~(<li data-pnlindex="0" ID="PL1_0" filtertext="Tom &amp; Jerry" onclick="")~"},
      {"the caption is the developer's HTML", [](TIWZQPanelList*, TIWZQPanelListItem* i) { i->SetCaption("<b>Tea</b>"); },
       R"~(ID="PL1_0_TEXT"><b>Tea</b></span>)~"},
  };
  for (const TItemCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Some rows change the list itself, such as its OnClick or filter. Without a new list, those
    // settings would show in the rows after them.
    Fresh();
    TIWZQPanelListItem* item = Add("Tea");
    c.Setup(List, item);
    // The expected text is searched for within the content, so a row may give just the attributes
    // it is about. Within that text the order of attributes and styles counts.
    EXPECT_THAT(Content(), HasSubstr(c.Li)) << Content();
  }
}

TEST_F(PanelListFixture, InvisibleItemsAreLeftOutAndAListWithoutItemsHasNoUl) {
  // There are two stages: with neither caption nor items nothing is rendered, and a caption alone
  // brings the header but no ul.
  EXPECT_EQ(Content(), "");
  List->SetCaption("Menu");
  EXPECT_THAT(Content(), Not(HasSubstr("<ul")));
  Add("A");
  // A hidden item still takes up its index: C keeps 2 although it is the second item shown. The
  // index the browser posts therefore refers to the collection, not to the visible rows.
  Add("B")->SetVisible(false);
  Add("C");
  const std::string html = Content();
  EXPECT_THAT(html, HasSubstr(R"~(<ul id="PL1_UL" class="ui-widget ui-widget-content" tabindex="0"><li data-pnlindex="0")~")) << html;
  EXPECT_THAT(html, Not(HasSubstr("PL1_1"))) << html;
  EXPECT_THAT(html, HasSubstr(R"~(<li data-pnlindex="2" ID="PL1_2")~")) << html;
}

TEST_F(PanelListFixture, ImageListPicturesLeftAndRight) {
  List->SetImages(Images());
  TIWZQPanelListItem* left = Add("Left");
  // The picture stands before the caption for a left item and after it for a right one, with the
  // padding on the picture's side. The 20px is the picture's width of 16 plus a gap of 4.
  left->GetPictureOptions()->GetPicture()->SetImageIndex(0);
  TIWZQPanelListItem* right = Add("Right");
  right->GetPictureOptions()->SetAlign(zqplpaRight);
  right->GetPictureOptions()->GetPicture()->SetImageIndex(0);
  EXPECT_EQ(right->GetPictureOptions()->GetPicture()->GetImages(), List->GetImages()) << "the list's images reach new pictures";
  const std::string html = Content();
  EXPECT_THAT(html, HasSubstr(R"~(<span ID="PL1_0_IMG" class="zq-image-align-center" style="margin-top:-8px;position:absolute;top:50%;background-image:url()~"))
      << html;
  EXPECT_THAT(html, HasSubstr(R"~(;width:16px;height:16px;"></span><span class="vorn-pl-span-text" ID="PL1_0_TEXT" style="padding-left:20px;">Left</span>)~"))
      << html;
  EXPECT_THAT(html, HasSubstr(R"~(ID="PL1_1_TEXT" style="padding-right:20px;">Right</span><span ID="PL1_1_IMG" class="zq-image-align-center" style="margin-top:-8px;position:absolute;top:50%;display:inline;right:8px;background-image:url()~"))
      << html;
}

TEST_F(PanelListFixture, PicturesByUrlAreInsertedByTheBrowser) {
  TIWZQPanelListItem* item = Add("Web");
  // A picture by URL has no element in the markup, so the caption starts without padding. The
  // start-up script adds the picture and passes a padding of 4, the gap alone, where an image list
  // picture of 16 gives 20.
  item->GetPictureOptions()->GetPicture()->SetUrl("http://pics/a.png");
  TIWZQPanelListItem* img = Add("Sized");
  img->GetPictureOptions()->GetPicture()->SetUrl("http://pics/\"b\".png");
  img->GetPictureOptions()->SetHTMLTag(zqplptIMG);
  img->GetPictureOptions()->SetAlign(zqplpaRight);
  // One dimension is enough to send fixedSize; the height left unset goes out as -1. The first
  // item has no fixed size, and its script call has no such key.
  img->GetPictureOptions()->GetFixedSize()->SetWidth(32);
  const std::string html = Content();
  EXPECT_THAT(html, Not(HasSubstr("_IMG"))) << html;
  EXPECT_THAT(html, HasSubstr(R"~(<span class="vorn-pl-span-text" ID="PL1_0_TEXT">Web</span>)~")) << html;
  const std::string js = List->GetRenderScript();
  EXPECT_THAT(js, HasSubstr(R"~(ZQInsertImageByUrl({"$parent":$("#PL1_0_A"),"$captionSpan":$("#PL1_0_TEXT"),"imageUrl":"http:\/\/pics\/a.png","imageTagId":"PL1_0_IMG","captionStyle":{"padding-left":4},"vertAlign":true,"imageTagClass":"zq-image-align-center","imageTag":"span"});)~"))
      << js;
  EXPECT_THAT(js, HasSubstr(R"~(ZQInsertImageByUrl({"$parent":$("#PL1_1_A"),"$captionSpan":$("#PL1_1_TEXT"),"imageUrl":"http:\/\/pics\/\"b\".png","imageTagId":"PL1_1_IMG","captionStyle":{"padding-right":4},"vertAlign":true,"imageTagClass":"zq-image-align-center","imageTag":"img","fixedSize":{"width":32,"height":-1}});)~"))
      << js;
}

// ---------------------------------------------------------------------------
// Header and container
// ---------------------------------------------------------------------------

struct THeaderCase {
  const char* Name;
  std::function<void(TIWZQPanelListHeaderOptions*)> Setup;
  const char* Header;
};

TEST_F(PanelListFixture, HeaderWithAndWithoutIcon) {
  // The header's caption is escaped, unlike an item's, which is written as HTML: "Shop <&>"
  // becomes "Shop &lt;&amp;&gt;". The 18px padding comes with the icon class and disappears with
  // it.
  const THeaderCase cases[] = {
      {"icon", [](TIWZQPanelListHeaderOptions*) {},
       R"~(<h3 class="vorn-pl-header ui-widget ui-state-default ui-corner-top"><span class="ui-icon ui-icon-triangle-1-e"></span>)~"
       R"~(<a href="javascript:void(0)" style="cursor: default;padding-left:18px;">Shop &lt;&amp;&gt;</a></h3>)~"},
      {"no icon", [](TIWZQPanelListHeaderOptions* h) { h->SetNoIcon(true); },
       R"~(<h3 class="vorn-pl-header ui-widget ui-state-default ui-corner-top"><a href="javascript:void(0)" style="cursor: default;">Shop &lt;&amp;&gt;</a></h3>)~"},
      {"icon element without an icon class",
       [](TIWZQPanelListHeaderOptions* h) {
         // An empty icon class still leaves the bare ui-icon span in place, without the caption's
         // padding. It takes NoIcon to remove the span itself.
         h->SetUIIcon("");
         h->SetHeaderCss("");
       },
       R"~(<h3 class="vorn-pl-header"><span class="ui-icon"></span><a href="javascript:void(0)" style="cursor: default;">)~"},
      {"a picture by URL",
       [](TIWZQPanelListHeaderOptions* h) { h->GetPicture()->SetUrl("http://pics/h.png"); },
       R"~(<span class="ui-icon ui-icon-triangle-1-e" style="background: url(&quot;http://pics/h.png&quot;) 0 0 no-repeat;"></span>)~"},
  };
  for (const THeaderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    List->SetCaption("Shop <&>");
    c.Setup(List->GetHeaderOptions());
    EXPECT_THAT(Content(), HasSubstr(c.Header)) << Content();
  }
  // The list here is the one left by the last row of the table, so the row with the picture by URL
  // has to stay last. That picture is both a background in the markup and an insertion by script.
  EXPECT_THAT(List->GetRenderScript(),
              HasSubstr(R"~(ZQInsertImageByUrl({"$parent":$("#PL1").find(".vorn-pl-header a"),"imageUrl":"http:\/\/pics\/h.png","imageTagStyle":{"paddingLeft":2},"vertAlign":true});)~"));
  // NoIcon must stop the script as well as the span, or the browser would still insert the picture
  // into the header. The picture's URL is still set at this point.
  List->GetHeaderOptions()->SetNoIcon(true);
  EXPECT_THAT(List->GetRenderScript(), Not(HasSubstr("ZQInsertImageByUrl")));
  EXPECT_EQ(List->GetHeaderOptions()->GetText(), "Shop <&>");
}

TEST_F(PanelListFixture, ContainerClassOverflowAndStyleSheets) {
  EXPECT_THAT(StartTag(), HasSubstr(R"~(class="list-default ui-widget ui-accordion panellist-nav ui-accordion-icons")~"));
  EXPECT_THAT(StartTag(), HasSubstr("overflow:auto"));
  EXPECT_THAT(Links, HasSubstr("css/zqpanellist/liststyle.min.css"));
  EXPECT_THAT(Links, Not(HasSubstr("stroll")));
  // The class ui-accordion-icons depends on the header's icon class, so clearing the icon removes
  // it. The list style gives the leading list-default, and an empty style removes that part too,
  // leaving the Css value as it is.
  List->GetHeaderOptions()->SetUIIcon("");
  EXPECT_THAT(StartTag(), HasSubstr(R"~(class="list-default ui-widget ui-accordion panellist-nav")~"));
  List->SetListStyle("");
  List->SetCss("menu");
  EXPECT_THAT(StartTag(), HasSubstr(R"~(class="menu")~"));
  List->GetScrollEffect()->SetEnable(true);
  // Called for its effect on Links: the scroll effect was switched on after the last rendering, so
  // the old links do not have its style sheet yet.
  Element();
  EXPECT_THAT(Links, HasSubstr("css/zqpanellist/stroll.min.css"));
  rtl::TStringList scripts;
  List->GetScriptLinks(&scripts);
  EXPECT_THAT(scripts.GetText(), HasSubstr("zqpanellist/zqpanellist.helper.min.js"));
  EXPECT_THAT(scripts.GetText(), HasSubstr("zqpanellist/stroll.min.js"));
}

// ---------------------------------------------------------------------------
// The start-up script and the resize hooks
// ---------------------------------------------------------------------------

TEST_F(PanelListFixture, StartUpScript) {
  Add("A");
  Add("B");
  List->GetFilterOptions()->SetFilterInputSelector("$('#SEARCH')");
  List->SetOnClick(TIWZQPanelListEvent([](rtl::TObject*, int) {}));
  List->GetScrollEffect()->SetEnable(true);
  // The whole script is compared, so the order is fixed too: hover, scroll effect, filter, click,
  // all inside one ready function. Sub-headers are kept out of the hover by the :not selector. The
  // click is bound once on the ul and works out the item from the event, so items replaced later
  // need no click binding of their own.
  const std::string script = List->GetRenderScript();
  EXPECT_EQ(script,
            R"~($(function(){$("#PL1 li:not(.panellist-nav-item-li-subheader)").bind("mouseover", function() {$(this).addClass("panellist-nav-li-hover ui-state-hover");}).bind("mouseout", function() {$(this).removeClass("panellist-nav-li-hover ui-state-hover");});)~"
            R"~(stroll.bind($("#PL1_UL"));)~"
            R"~(ZQListFilter($('#SEARCH'), $("#PL1_UL"), ['click'], 200, "vorn-founded-item");)~"
            R"~($("#PL1_UL").on("click",function(e){var pnlIndex = ZQGetPanelIndex($(this),e);executeAjaxEvent("&ItemIndex="+encodeURIComponent(JSON.stringify(pnlIndex)),PL1IWCL,"PL1.DoInternalOnClick",true,null,true);});)~"
            R"~(});)~");
}

TEST_F(PanelListFixture, TriggerListsAndFilterInputs) {
  TIWZQPanelListFilterOptions* f = List->GetFilterOptions();
  EXPECT_FALSE(f->IsUsed());
  // With an empty set the script still needs a valid array, hence "[]".
  f->SetTriggerEventOnFound({});
  EXPECT_EQ(f->TriggerEventList(), "[]");
  // The set is given as focus, click and comes out as click, focus: the order of the list is fixed
  // and does not follow the caller.
  f->SetTriggerEventOnFound({plfteFocus, plfteClick});
  EXPECT_EQ(f->TriggerEventList(), "['click','focus']");
  auto* edit = iwtest::AddControl<iw::TIWEdit>(Form, Form, "Search");
  f->SetFilterInput(edit);
  // The quote and the slashes are escaped, so the value remains one string argument and the rest
  // of it does not run as script.
  f->SetFoundCssClass("hit\");alert(1);//");
  f->SetDelayForSearch(50);
  EXPECT_THAT(List->GetRenderScript(),
              HasSubstr(R"~(ZQListFilter($("#SEARCH"), $("#PL1_UL"), ['click','focus'], 50, "hit\");alert(1);\/\/");)~"));
  // The options must let go of the input when it is freed. The checks after it would otherwise
  // work with a dangling pointer, and the script would still name an element that is gone.
  edit->Free();
  EXPECT_EQ(f->GetFilterInput(), nullptr) << "a freed input leaves the list";
  EXPECT_FALSE(f->IsUsed());
  EXPECT_THAT(List->GetRenderScript(), Not(HasSubstr("ZQListFilter")));
}

TEST_F(PanelListFixture, HoverClassFollowsTheListStyleAndGoesInAsAString) {
  EXPECT_EQ(List->GetHoverClass(), "panellist-nav-li-hover ui-state-hover");
  EXPECT_FALSE(List->IsHoverClassStored());
  // The class already set does not change with the style, so from here on it counts as the list's
  // own value and is stored.
  List->SetListStyle("plain");
  EXPECT_TRUE(List->IsHoverClassStored()) << "outside the designer the class stays";
  // An empty hover class leaves out both mouse handlers instead of binding ones that add nothing.
  List->SetHoverClass("");
  EXPECT_THAT(List->GetRenderScript(), Not(HasSubstr("mouseover")));
  List->SetHoverClass("x\");alert(1);//");
  EXPECT_THAT(List->GetRenderScript(), HasSubstr(R"~(.addClass("x\");alert(1);\/\/");)~"));
}

TEST_F(PanelListFixture, ResizeHooks) {
  EXPECT_EQ(List->GetBeforeResizeScript(), "");
  EXPECT_EQ(List->GetAfterResizeScript(), "");
  List->GetScrollEffect()->SetEnable(true);
  EXPECT_EQ(List->GetBeforeResizeScript(), "") << "plseNone animates nothing";
  Add("A");
  EXPECT_THAT(Content(), HasSubstr(R"~(<ul id="PL1_UL" class="ui-widget ui-widget-content" tabindex="0">)~"));
  EXPECT_THAT(List->GetRenderScript(), HasSubstr(R"~(stroll.bind($("#PL1_UL"));)~")) << "bound even without an effect";
  // With a real effect the ul gets the effect's class, and the resize hooks start to work: the
  // effect is unbound before the size changes and bound again after it.
  List->GetScrollEffect()->SetEffect(plseFlyReverse);
  EXPECT_THAT(Content(), HasSubstr(R"~(<ul id="PL1_UL" class="ui-widget ui-widget-content fly-reverse" tabindex="0">)~"));
  EXPECT_EQ(List->GetBeforeResizeScript(), R"~(stroll.unbind($("#PL1_UL"));)~");
  // The ul now scrolls instead of the container and is sized by script to fit inside it. What its
  // padding, border and margin take is subtracted: with a container 200 wide and a ul of width 180
  // and outer width 192, the ul gets 200 - (192 - 180) = 188.
  List->SetListUseContainerSize(true);
  EXPECT_EQ(List->GetZQScrollStyle(), zqsbsAuto);
  EXPECT_EQ(List->GetAfterResizeScript(),
            "var $this = $(this);var $ul = $(\"#PL1_UL\");var $ulW = $this.width() - ($ul.outerWidth(true)-$ul.width());"
            "var $ulH = $this.height() - ($ul.outerHeight(true)-$ul.height());"
            "$ul.css({\"width\": $ulW, \"height\": $ulH });stroll.bind($(\"#PL1_UL\"));");
  EXPECT_THAT(Content(), HasSubstr(R"~(<ul id="PL1_UL" class="ui-widget ui-widget-content fly-reverse" style="overflow:auto;" tabindex="0">)~"));
}

TEST(PanelListEffects, EveryEffectHasItsStrollClass) {
  // The position in this array is the enum value, so both must keep the same order. There are 16
  // names for the values 0 to 15; an effect inserted before plseTwirl needs its name here too, or
  // the loop reads past the end.
  const char* names[] = {"",     "cards", "grow", "flip", "fly",      "fly-reverse", "skew", "helix",
                         "wave", "fan",   "tilt", "curl", "papercut", "zipper",      "fade", "twirl"};
  for (int i = 0; i <= plseTwirl; ++i) EXPECT_EQ(CssEffectClass(static_cast<TIWZQPanelListScrollEffects>(i)), names[i]);
}

// ---------------------------------------------------------------------------
// Callbacks: re-render, class, scroll
// ---------------------------------------------------------------------------

TEST_F(PanelListFixture, UpdateHTMLReplacesTheItemAndBindsItsHover) {
  Add("A");
  TIWZQPanelListItem* b = Add("B");
  Callback(true);
  b->SetCaption("Bee's \"knees\"");
  // Replacing the element drops the handlers bound to the old one, so the hover has to be bound
  // again for this item. In the script string the caption's quotes become \" and closing tags
  // become <\/, which keeps the markup within the string.
  b->UpdateHTML();
  const std::string answer = Answer();
  EXPECT_THAT(answer,
              HasSubstr(R"~($("#PL1_1").replaceWith("<li data-pnlindex=\"1\" ID=\"PL1_1\" onclick=\"\" style=\"height:14px;cursor:default;\" class=\"panellist-nav-item-li\"><span ID=\"PL1_1_A\" class=\"vorn-pl-span-container\" style=\"height: 14px;\"><span class=\"vorn-pl-span-text\" ID=\"PL1_1_TEXT\">Bee's \"knees\"<\/span><\/span><\/li>");)~"
                        R"~($("#PL1_1").bind("mouseover", function() {$(this).addClass("panellist-nav-li-hover ui-state-hover");}).bind("mouseout", function() {$(this).removeClass("panellist-nav-li-hover ui-state-hover");});)~"))
      << answer;
  // Sub-headers take no hover, so this second update must not bind it. The check also relies on
  // Answer giving just what was added since the previous Answer, because the first one did contain
  // the mouseover binding.
  b->SetSubHeader(true);
  b->GetPictureOptions()->GetPicture()->SetUrl("/p.png");
  b->GetPictureOptions()->SetAlign(zqplpaRight);
  b->UpdateHTML();
  const std::string again = Answer();
  EXPECT_THAT(again, Not(HasSubstr("mouseover"))) << again;
  EXPECT_THAT(again, HasSubstr(R"~(ZQInsertImageByUrl({"$parent":$("#PL1_1_A"),"$captionSpan":$("#PL1_1_TEXT"),"vertAlign":true,"imageTagId":"PL1_1_IMG","imageUrl":")~"))
      << again;
  EXPECT_THAT(again, HasSubstr(R"~("imageTagStyle":{"display":"inline","right":"8px","left":"auto"},"captionStyle":{"display":"inline","right":"8px","left":"auto","padding-left":4},"imageTagClass":"zq-image-align-center","imageTag":"span"});)~"))
      << again;
}

TEST_F(PanelListFixture, ItemCssDuringACallbackSetsTheWholeClassList) {
  TIWZQPanelListItem* item = Add("A");
  item->SetSubHeader(true);
  item->SetItemCss("quiet");
  Callback(true);
  // The attr call replaces the whole class attribute in the browser, so the sub-header classes
  // must be sent again after the new one; sending the new class alone would lose them.
  item->SetItemCss("loud\" x=\"");
  EXPECT_THAT(Answer(),
              HasSubstr(R"~($("#PL1_0").attr("class","loud\" x=\" ui-accordion-header ui-state-default panellist-nav-item-li-subheader");)~"));
  // Setting the same value again is no change and sends nothing.
  item->SetItemCss("loud\" x=\"");
  EXPECT_THAT(Answer(), Not(HasSubstr("attr(")));
}

TEST_F(PanelListFixture, ScrollToAnItem) {
  for (const char* c : {"A", "B", "C"}) Add(c);
  Callback(true);
  // With three items the valid indexes are 0 to 2, so 3 is just past the end and -1 just before
  // the start. Both are ignored without a script or an error.
  List->ScrollTo(3);
  List->ScrollTo(-1);
  EXPECT_THAT(Answer(), Not(HasSubstr("scrollTop")));
  List->GetItems()->GetItem(2)->ScrollTo();
  // Scrolling to 0 first matters because position().top depends on the current scroll. An item 400
  // down in a container scrolled by 150 would report 250; after the reset it reports 400, the
  // value that is needed.
  EXPECT_THAT(Answer(), HasSubstr(R"~($("#PL1").scrollTop(0).scrollTop($("#PL1_2").position().top);]]>)~"));
  Callback(false);
  // Remembered for the next start-up script once.
  EXPECT_THAT(List->GetRenderScript(), HasSubstr(R"~($("#PL1").scrollTop(0).scrollTop($("#PL1_2").position().top); });)~"));
  EXPECT_THAT(List->GetRenderScript(), Not(HasSubstr("scrollTop")));
  // The ul is the scrolling element in this mode, so the script has to address it and no longer
  // the container.
  List->SetListUseContainerSize(true);
  EXPECT_EQ(List->jsScrollTo(List->GetItems()->GetItem(1)),
            R"~($("#PL1_UL").scrollTop(0).scrollTop($("#PL1_1").position().top); )~");
  List->GetItems()->Delete(1);
  EXPECT_THAT(List->GetRenderScript(), Not(HasSubstr("scrollTop"))) << "a deleted item is forgotten";
}

TEST_F(PanelListFixture, AsyncRenderGivesTheListClass) {
  List->SetListStyle("dark");
  iw::TIWPageContext40 page(Session.get());
  iw::TIWCompContext ctx(List, nullptr, &page);
  Callback(true);
  List->SetVisible(false);
  iw::TIWHTMLTagPtr tag = List->RenderAsync(ctx);
  ASSERT_TRUE(tag);
  EXPECT_THAT(tag->RenderXML(), HasSubstr("<css><![CDATA[list-dark ui-widget ui-accordion panellist-nav]]></css>")) << tag->RenderXML();
}

// ---------------------------------------------------------------------------
// The list's click and the items' own events
// ---------------------------------------------------------------------------

TEST_F(PanelListFixture, ClickRaisesOnClickOnlyForAnItemTheUserCouldClick) {
  for (const char* c : {"A", "B", "C", "D"}) Add(c);
  // The four items cover the cases: 0 and 2 can be clicked, 1 is disabled and 3 is hidden.
  List->GetItems()->GetItem(1)->SetEnabled(false);
  List->GetItems()->GetItem(3)->SetVisible(false);
  std::vector<int> raised;
  List->SetOnClick(TIWZQPanelListEvent([&](rtl::TObject* s, int i) {
    EXPECT_EQ(s, List);
    raised.push_back(i);
  }));
  // Indexes 4, 99 and -1 are out of range, while 1 and 3 exist but cannot be clicked. "2x" and
  // "0x2" show that the text must be a plain number as a whole: a lenient parser could read either
  // as the valid 2. "null" and "undefined" are what the click script's JSON.stringify and
  // encodeURIComponent yield when there is no index. The request is still answered with 200.
  for (const char* forged : {"99", "4", "-1", "x", "", "1", "3", "2x", "0x2", "null", "undefined"}) {
    SCOPED_TRACE(forged);
    Click(forged);
    EXPECT_EQ(LastCode, 200);
    EXPECT_TRUE(raised.empty());
  }
  Click("2");
  Click("0");
  EXPECT_EQ(raised, (std::vector<int>{2, 0}));
  List->SetEnabled(false);
  Click("2");
  EXPECT_EQ(raised.size(), 2u) << "a disabled list raises nothing";
}

TEST_F(PanelListFixture, AnItemsOwnEventGoesThroughTheListsCallback) {
  // This item puts the tested one at index 1, so that a path fixed at the first item would fail.
  Add("A");
  TIWZQPanelListItem* b = Add("B");
  int raised = 0;
  b->GetOnClick()->SetOnEvent(TIWZQEvent([&](rtl::TObject* s, rtl::TStrings*) {
    EXPECT_EQ(s, b);
    ++raised;
  }));
  // The event is addressed by a path from the list that contains the item's position. The request
  // below posts this same text as "ajaxevent", and the list finds the item's handler from it.
  EXPECT_EQ(b->GetOnClick()->GetEventID(), "Items.Items[1].OnClick");
  EXPECT_TRUE(b->GetOnClick()->GetAjax());
  EXPECT_THAT(Content(), HasSubstr(R"~(PL1.DoAjaxRequest)~"));
  Page();
  auto request = Post({{"callback", "PL1.DoAjaxRequest"}, {"IW_FormName", "MAINFORM"}, {"ajaxevent", "Items.Items[1].OnClick"}});
  Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(raised, 1);
}

// ---------------------------------------------------------------------------
// Actions, freed references, defaults, the form file
// ---------------------------------------------------------------------------

TEST_F(PanelListFixture, AnActionDrivesItsItemUntilItIsFreed) {
  auto* actions = rtl::Create<vcl::TActionList>(Form);
  vcl::TImageList* images = Images();
  actions->SetImages(images);
  auto* action = rtl::Create<vcl::TAction>(Form);
  action->SetActionList(actions);
  action->SetCaption("Save");
  action->SetHint("Saves");
  action->SetImageIndex(0);
  int executed = 0;
  // The notify event takes an object and a method, so the counter is wrapped in a small local
  // type. The handler object must live until the last call through the action.
  struct THandler {
    int* Count;
    void Execute(rtl::TObject*) { ++*Count; }
  } handler{&executed};
  action->SetOnExecute(rtl::TNotifyEvent(&handler, &THandler::Execute));
  TIWZQPanelListItem* item = Add("");
  // Assigning the action copies its caption, hint and image index to the item, and the list takes
  // over the images of the action's list. The item was added with an empty caption, so "Save" can
  // have come from nowhere else.
  item->SetAction(action);
  EXPECT_EQ(item->GetCaption(), "Save");
  EXPECT_EQ(item->GetHint(), "Saves");
  EXPECT_EQ(item->GetPictureOptions()->GetPicture()->GetImageIndex(), 0);
  EXPECT_EQ(List->GetImages(), images);
  // Later changes to the action must reach the item as well, not just the values it had when
  // assigned. Both states are restored before the callback is played.
  action->SetEnabled(false);
  EXPECT_FALSE(item->GetEnabled());
  action->SetEnabled(true);
  action->SetVisible(false);
  EXPECT_FALSE(item->GetVisible());
  action->SetVisible(true);
  Page();
  auto request = Post({{"callback", "PL1.DoAjaxRequest"}, {"IW_FormName", "MAINFORM"}, {"ajaxevent", "Items.Items[0].OnClick"}});
  Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(executed, 1);
  // The item lets go of the action and its handler but keeps the values it received: the caption
  // "Save" is still rendered at the end.
  action->Free();
  EXPECT_EQ(item->GetAction(), nullptr);
  EXPECT_FALSE(item->GetOnClick()->GetHasScript()) << "the freed action's handler is gone";
  images->Free();
  EXPECT_EQ(List->GetImages(), nullptr);
  EXPECT_EQ(item->GetPictureOptions()->GetPicture()->GetImages(), nullptr);
  EXPECT_THAT(Content(), HasSubstr("Save"));
}

TEST_F(PanelListFixture, Defaults) {
  auto* fresh = rtl::Create<TIWZQPanelList>(Form);
  EXPECT_EQ(fresh->GetWidth(), 75);
  EXPECT_EQ(fresh->GetHeight(), 25);
  EXPECT_FALSE(fresh->GetClip());
  EXPECT_EQ(fresh->GetCss(), "ui-widget ui-accordion panellist-nav");
  EXPECT_EQ(fresh->GetBorderOptions()->GetNumericWidth(), 0);
  EXPECT_EQ(fresh->GetItemHeight(), 14);
  EXPECT_EQ(fresh->GetHeaderOptions()->GetHeaderCss(), "ui-widget ui-state-default ui-corner-top");
  TIWZQPanelListItem* item = fresh->GetItems()->Add();
  // The name is given after the item was added, so the item's names must follow the list's current
  // name: Nav gives NavItem0, and the unique name uses the upper-case form, NAV_0.
  fresh->SetName("Nav");
  EXPECT_EQ(item->GetName(), "NavItem0");
  EXPECT_EQ(item->GetUniqueName(), "NAV_0");
  EXPECT_EQ(item->GetPictureOptions()->GetPictureCss(), "zq-image-align-center");
  EXPECT_TRUE(item->GetPictureOptions()->GetAutoCenterVert());
  EXPECT_EQ(item->GetDisplayName(), "TIWZQPanelListItem");
  item->SetCaption("Home");
  EXPECT_EQ(item->GetDisplayName(), "Home");
  item->SetSubHeader(true);
  item->SetEnabled(false);
  item->SetItemCss("x");
  item->GetPictureOptions()->SetIcon("ui-icon-star");
  // Resetting reaches the picture options too, and ItemCss goes back to its default class, not to
  // an empty string.
  item->ResetProps();
  EXPECT_FALSE(item->GetSubHeader());
  EXPECT_TRUE(item->GetEnabled());
  EXPECT_EQ(item->GetItemCss(), "panellist-nav-item-li");
  EXPECT_EQ(item->GetPictureOptions()->GetIcon(), "");
}

TEST_F(PanelListFixture, AnEmptiedPictureClassSurvivesTheFormFile) {
  TIWZQPanelListItem* item = Add("A");
  // The default picture class is not empty, so an emptied one needs a mark in the form file;
  // otherwise reading could not tell it from a class that was left alone. The mark is '@'.
  item->GetPictureOptions()->SetPictureCss("");
  const std::string text = rtl::ComponentToString(List);
  EXPECT_THAT(text, HasSubstr("PictureCss = '@'")) << text;
  // Writing the file must leave the live value as it was: the mark appears in the text but not in
  // the property.
  EXPECT_EQ(item->GetPictureOptions()->GetPictureCss(), "");
  auto* again = iwtest::AddControl<TIWZQPanelList>(Form, Form, "PL2");
  rtl::ReadComponentFromString(text, again);
  ASSERT_EQ(again->GetItems()->GetCount(), 1);
  EXPECT_EQ(again->GetItems()->GetItem(0)->GetPictureOptions()->GetPictureCss(), "");
  EXPECT_EQ(again->GetItems()->GetItem(0)->GetCaption(), "A");
  // The mark has its meaning just while reading a form file. Set by code afterwards, "@" is an
  // ordinary value and stays.
  again->GetItems()->GetItem(0)->GetPictureOptions()->SetPictureCss("@");
  EXPECT_EQ(again->GetItems()->GetItem(0)->GetPictureOptions()->GetPictureCss(), "@");
}

TEST_F(PanelListFixture, DesignElement) {
  List->SetListStyle("dark");
  iw::TIWHTMLTag sheets("");
  iw::TIWHTMLTagPtr tag = List->RenderDesignHTML(&sheets);
  ASSERT_TRUE(tag);
  EXPECT_THAT(tag->Render(), HasSubstr(R"~(class="list-dark ui-widget ui-accordion panellist-nav")~")) << tag->Render();
}

}  // namespace zqtest_panellist
