/*
 * Runs a sliding container of panels from the server: it writes the plugin's options as a script
 * literal, starts the plugin on the page, and reads the current item back from a hidden input.
 * Panels join through SetCarousel, or through Loaded when a form is read; both end in Attach,
 * which enters the panel in FPanels and among the carousel's children. FPanels drives the paging
 * in the designer, while FControlList, kept in insertion order, drives layout and form writing.
 * Move commands are built as script text that first looks up the plugin's instance on the element.
 */
#include "components/containers/IWZQJQCarousel.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The panels' attribute and value the scripts select them by.
constexpr const char* kPanelAttr = "carousel-panel";

/// Height the plugin's pagination takes below the items.
constexpr int kPaginationHeight = 36;

/// Whether `AText` can stand in a script as a bare identifier (an element
/// reached through the browser's named access to ids).
bool IsScriptIdentifier(const std::string& AText) {
  // The whole text must match: "PANEL1" passes, while "A-1" fails because a script would read it
  // as a subtraction. Empty text fails too, since one leading character is required.
  static const std::regex kIdent("^[A-Za-z_$][A-Za-z0-9_$]*$");
  return std::regex_match(AText, kIdent);
}

}  // namespace

// ===========================================================================
// Breakpoints
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCarouselItemsCustom, "IWZQJQCarousel") { ZQ_OPTION_PUBLISH(c, ZQ_CAROUSEL_ITEMS_CUSTOM); }

void TIWZQJQCarouselItemsCustom::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CAROUSEL_ITEMS_CUSTOM);
}

RTL_DEFINE_CLASS(TIWZQJQCarouselItemsCustomList, "IWZQJQCarousel") {}

TIWZQJQCarouselItemsCustomList::TIWZQJQCarouselItemsCustomList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQCarouselItemsCustom::StaticClass()) {}

// Fills a new list with its default breakpoints, so n = 3 gives 600 pixels and 3 items. The widths
// must ascend, because NumItemsPerPage stops at the first one that is too wide.
void TIWZQJQCarouselItemsCustomList::AfterConstruction() {
  TIWZQJSonList::AfterConstruction();
  for (int n = 1; n <= 10; ++n) {
    TIWZQJQCarouselItemsCustom* item = Add();
    item->SetWidth(n * 200);
    item->SetNumItems(n);
  }
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCarouselOptions, "IWZQJQCarousel") {
  using T = TIWZQJQCarouselOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_CAROUSEL_OPTIONS);
  // Stored only when the labels differ from the defaults, so an untouched carousel writes none of
  // them to its form.
  c.Prop("NavigationText", &T::GetNavigationText, &T::SetNavigationText)
      .Index(jqcoNavigationText)
      .Stored(&T::IsNavigationTextStored);
  // The control is a server-side reference; what the browser gets is its HTML name, which GetJSon
  // writes as "responsiveBaseWidth".
  c.Prop("ResponsiveBaseWidthCtrl", &T::GetResponsiveBaseWidthCtrl, &T::SetResponsiveBaseWidthCtrl)
      .Attribute(zqpaServerOnly);
}

TIWZQJQCarouselOptions::TIWZQJQCarouselOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQCarouselOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetItemsCustom();
  TIWZQJSonSimpleArray* text = GetNavigationText();
  // Added only to an empty list, so the defaults never join labels that are already there.
  // IsNavigationTextStored compares with this same pair, so the two must change together.
  if (text->GetCount() == 0) {
    text->Add("prev");
    text->Add("next");
  }
  // For an object without a carousel this sets null, and GetJSon then writes no
  // "responsiveBaseWidth".
  SetResponsiveBaseWidthCtrl(GetCarousel());
}

void TIWZQJQCarouselOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CAROUSEL_OPTIONS);
}

TIWZQJQCustomCarousel* TIWZQJQCarouselOptions::GetCarousel() const { return OwnerOf<TIWZQJQCustomCarousel>(); }

void TIWZQJQCarouselOptions::SetSingleItem(bool AValue) {
  SetBooleanValue(jqcoSingleItem, AValue);
  // The coupling runs one way: True switches responsive on, but False leaves Responsive as it
  // stands.
  if (AValue) SetResponsive(true);
}

bool TIWZQJQCarouselOptions::IsNavigationTextStored() { return !GetNavigationText()->SameLines({"prev", "next"}); }

vcl::TControl* TIWZQJQCarouselOptions::GetResponsiveBaseWidthCtrl() const {
  return dynamic_cast<vcl::TControl*>(FResponsiveBaseWidthCtrl.Get());
}

void TIWZQJQCarouselOptions::SetResponsiveBaseWidthCtrl(vcl::TControl* AValue) { FResponsiveBaseWidthCtrl.Set(AValue); }

ISuperObject TIWZQJQCarouselOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The base may answer null or something other than an object; a fresh object lets the edits
  // below work in either case.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // The plugin uses "prev" and "next" by itself, so leaving the default pair out changes nothing
  // in the browser.
  if (!IsNavigationTextStored()) json->AsObject()->Delete("navigationText");
  if (vcl::TControl* ctrl = GetResponsiveBaseWidthCtrl()) {
    const std::string name = ZQGetCtrlHTMLName(ctrl);
    // The name goes in without quotes, as a variable the browser resolves to the element with that
    // id. A name that is no identifier would break the whole literal, so the option is then left
    // out and the plugin keeps its own default.
    if (IsScriptIdentifier(name)) json->AsObject()->PutO("responsiveBaseWidth", ISuperObject(new TSuperObject(name, true)));
  }
  return json;
}

std::string TIWZQJQCarouselOptions::AfterMoveFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  // Puts this script ahead of the developer's own handler, so the hidden input already holds the
  // new item when that handler runs.
  ABefore = true;
  TIWZQJQCustomCarousel* carousel = static_cast<TIWZQJQCarouselOptions*>(AOptions)->GetCarousel();
  // Without a carousel there is no input name to write to, so the fixed script is empty.
  if (!carousel) return {};
  return TZQScriptWriter("ZQSetHiddenInputVal(").Str(carousel->CurrentItemInputName()).Code(",this.currentItem);").Take();
}

// ===========================================================================
// TIWZQJQCustomCarousel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCarousel, "IWZQJQCarousel") {}

RTL_DEFINE_CLASS(TIWZQJQCarousel, "IWZQJQCarousel") {
  using T = TIWZQJQCarousel;
  c.Prop("JQCarouselOptions", &T::GetJQCarouselOptions, &T::SetJQCarouselOptions).Stored(&T::HasJQCarouselOptions);
  c.Prop("CurrentPanelIndex", [](T* o) { return o->GetCurrentPanelIndex(); });
  c.Redeclare("Css").Stored(&T::IsCssStored);
  c.Prop("ActiveDTPageIndex", &T::GetActiveDTPageIndex, &T::SetActiveDTPageIndex).Default(0);
}

TIWZQJQCustomCarousel::TIWZQJQCustomCarousel(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // IsCssStored compares with exactly this text; if the two differed, an untouched carousel would
  // write its Css to the form.
  TIWZQJQContainer::SetCss("owl-carousel owl-theme");
  SetBounds(GetLeft(), GetTop(), 300, 100);
  SetClip(false);
}

TIWZQJQCustomCarousel::~TIWZQJQCustomCarousel() {
  FOptions.Free();
  FControlList.Clear();
  // The panels left the list as they were freed with the children.
  FPanels.clear();
}

// --- panels ---------------------------------------------------------------------------------

TIWZQJQCarouselPanel* TIWZQJQCustomCarousel::GetPanel(int AIndex) const {
  // Indexes FPanels, whose order is that of joining. GetPanelIndex counts children instead, so the
  // two numberings can differ.
  if (AIndex < 0 || AIndex >= static_cast<int>(FPanels.size()))
    throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {AIndex}));
  return FPanels[AIndex];
}

int TIWZQJQCustomCarousel::GetPanelIndex(TIWZQJQCarouselPanel* APanel) {
  if (!APanel) return -1;
  int n = 0;
  for (int i = 0; i < GetControlCount(); ++i) {
    vcl::TControl* c = GetControls(i);
    if (c == APanel) return n;
    // With children X, P1 and P2, where X is no panel, P2 has index 1 in the designer, which skips
    // X, and index 2 at run time, which counts it.
    if (!IsDesigning() || dynamic_cast<TIWZQJQCarouselPanel*>(c)) ++n;
  }
  return -1;
}

const rtl::TClassInfo* TIWZQJQCustomCarousel::GetPanelClass() { return TIWZQJQCarouselPanel::StaticClass(); }

std::string TIWZQJQCustomCarousel::GetPanelUniqueName() { return ZQUniqueComponentName(GetOwner(), "IWZQCarouselPanel"); }

TIWZQJQCarouselPanel* TIWZQJQCustomCarousel::AddNewPanel() {
  // The carousel's owner owns the new panel, not the carousel itself; the carousel only becomes
  // its parent, through SetCarousel below.
  auto* panel = rtl::As<TIWZQJQCarouselPanel>(GetPanelClass()->CreateComponent(GetOwner()));
  panel->SetName(GetPanelUniqueName());
  panel->SetCarousel(this);
  if (IsDesigning()) {
    ShowLastPage();
    UpdateWebBrowser(0);
  }
  return panel;
}

void TIWZQJQCustomCarousel::DeletePanel(TIWZQJQCarouselPanel* APanel) {
  // The list needs no care here: the panel's destructor takes it out of FPanels.
  if (APanel) APanel->Free();
}

void TIWZQJQCustomCarousel::AppendPanel(TIWZQJQCarouselPanel* APanel) {
  // Attach can run more than once for a panel, from SetCarousel and from Loaded, so a panel
  // already listed is not added again.
  if (std::find(FPanels.begin(), FPanels.end(), APanel) == FPanels.end()) FPanels.push_back(APanel);
}

void TIWZQJQCustomCarousel::RemovePanel(TIWZQJQCarouselPanel* APanel) {
  auto it = std::find(FPanels.begin(), FPanels.end(), APanel);
  if (it == FPanels.end()) return;
  FPanels.erase(it);
  // A carousel being destroyed must not lay out or restack its remaining panels, so only the list
  // entry goes.
  if (IsDestroying()) return;
  // One panel fewer can mean one page fewer, so the designer moves to a page that still exists.
  if (IsDesigning()) ShowLastPage();
}

// --- design-time paging -----------------------------------------------------------------------

int TIWZQJQCustomCarousel::NumItemsPerPage() {
  TIWZQJQCarouselOptions* o = GetJQCarouselOptions();
  if (o->GetSingleItem() || !o->GetResponsive()) return 1;
  int result = o->GetItems();
  TIWZQJQCarouselItemsCustomList* list = o->GetItemsCustom();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQCarouselItemsCustom* item = list->Items(i);
    // Relies on ascending widths. With the default list a carousel 650 pixels wide takes 3 items
    // from the 600 entry and stops at 800; one of exactly 600 also gets 3. At 150 pixels the first
    // entry already stops the loop and Items stays in force.
    if (item->GetWidth() > GetWidth()) break;
    result = item->GetNumItems();
  }
  return result;
}

int TIWZQJQCustomCarousel::GetMaxPage() {
  const int perPage = NumItemsPerPage();
  // A breakpoint's NumItems is 0 until it is set, and the division below would fail on it.
  if (perPage <= 0) return 0;
  // The number of pages less one: whole pages, and one more for a rest.
  const int count = GetPanelCount();
  // Seven panels at 3 per page make 2 full pages and one for the rest, so the last page is 2. No
  // panels give 0 pages, which the line below lifts from -1 to 0.
  const int pages = count / perPage + (count % perPage != 0 ? 1 : 0);
  return std::max(0, pages - 1);
}

int TIWZQJQCustomCarousel::ValidateActiveIndex(int AIndex) {
  const int last = GetJQCarouselOptions()->GetSingleItem() ? GetPanelCount() - 1 : GetMaxPage();
  // A negative index also means the last page, not the first. With SingleItem and no panels the
  // answer is -1, which ShowVisiblePanels accepts by doing nothing.
  return AIndex < 0 || AIndex > last ? last : AIndex;
}

void TIWZQJQCustomCarousel::SetActiveDTPageIndex(int AValue) {
  if (AValue == FActiveDTPageIndex) return;
  // While a form loads, its panels may not have joined yet, so a check against their number would
  // alter a good value. The index is kept as read, and Loaded shows the page later. At run time it
  // is merely stored.
  const bool design = IsDesigning() && !IsLoading();
  if (design) AValue = ValidateActiveIndex(AValue);
  FActiveDTPageIndex = AValue;
  if (design) ShowVisiblePanels();
}

void TIWZQJQCustomCarousel::ShowVisiblePanels() {
  if (GetJQCarouselOptions()->GetSingleItem()) {
    if (FActiveDTPageIndex < 0 || FPanels.empty()) return;
    // With SingleItem the index names a panel, not a page. It may have been stored unchecked
    // during loading, so it is capped at the last panel: index 9 with 4 panels shows panel 3.
    FPanels[std::min<std::size_t>(FActiveDTPageIndex, FPanels.size() - 1)]->BringToFront();
    return;
  }
  const int perPage = NumItemsPerPage();
  // Page 1 at 3 per page starts at panel 3 and covers panels 3 to 5.
  const int first = perPage * FActiveDTPageIndex;
  // Loops over a copy, so that a change to FPanels during the restacking cannot disturb the walk.
  const std::vector<TIWZQJQCarouselPanel*> panels = FPanels;
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
    if (i >= first && i < first + perPage)
      panels[i]->BringToFront();
    else
      panels[i]->SendToBack();
  }
  // A new page also needs new left positions, which AlignControls works out. The SingleItem branch
  // needs none, since it gives every control the same bounds.
  Realign();
}

void TIWZQJQCustomCarousel::ShowLastPage() {
  if (!IsDesigning()) return;
  SetActiveDTPageIndex(GetJQCarouselOptions()->GetSingleItem() ? GetPanelCount() - 1 : GetMaxPage());
}

void TIWZQJQCustomCarousel::AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) {
  // The designer's own browser control is left to the inherited alignment; the panels are not
  // touched in that pass.
  if (AControl && ZQIsDesignBrowser(AControl)) {
    TIWZQJQContainer::AlignControls(AControl, ARect);
    return;
  }
  if (FPanels.empty()) return;
  const bool design = IsDesigning();
  const bool single = GetJQCarouselOptions()->GetSingleItem();
  // At least 1, because a breakpoint with 0 items would make the width below a division by zero.
  const int perPage = std::max(1, NumItemsPerPage());
  const int w = static_cast<int>(rtl::Round(static_cast<double>(GetWidth()) / perPage));
  // Room for the pagination is kept free below the items: a client height of 100 leaves 64 with
  // pagination on.
  const int h = GetClientHeight() - (GetJQCarouselOptions()->GetPagination() ? kPaginationHeight : 0);
  const int first = perPage * FActiveDTPageIndex;
  int left = 0;
  // Insertion order, not the order of the children, which BringToFront and SendToBack change. It
  // is a copy, so resizing controls cannot upset the loop.
  const std::vector<vcl::TControl*> controls = FControlList.Items();
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    vcl::TControl* c = controls[i];
    // Hidden controls take no part at run time, but the designer still places them.
    if (!design && !c->GetVisible()) continue;
    // These all share the left edge: at run time the plugin does the placing, and with SingleItem
    // the front panel covers the others.
    if (!design || single) {
      c->GetMargins()->SetControlBounds(0, 0, w, h, true);
    } else if (i >= first && i < first + perPage) {
      // On page 1 with 3 items of 100 pixels, controls 3, 4 and 5 land at 0, 100 and 200.
      c->GetMargins()->SetControlBounds(left, 0, w, h, true);
      left += w;
    } else {
      // Controls of other pages are parked at the left edge, where ShowVisiblePanels has sent them
      // behind the visible ones.
      c->GetMargins()->SetControlBounds(0, 0, w, h, true);
      left = 0;
    }
  }
}

// --- actions ------------------------------------------------------------------------------------

std::string TIWZQJQCustomCarousel::OwlCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  // For "goTo" with 2 the text amounts to fetching the instance from the element's data and, if
  // there is one, calling owl.goTo(2).
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.Splice(TZQScriptWriter("var owl = ").Code(GetIDJQuery()).Code(".data(").Str("owlCarousel").Code(");").Take());
    // Before the plugin made its instance there is nothing to move.
    const std::string call = TZQWidgetOps::Text([&](TZQWidgetOps& c) { c.At(TZQPart::Expr("owl")).Method(AMethod, AArgs); });
    ops.Splice("if (owl) { " + call + " }");
  });
}

std::string TIWZQJQCustomCarousel::jsNext() { return OwlCall("next"); }
void TIWZQJQCustomCarousel::Next() { ZQSendStatements(GetJQCarouselOptions(), jsNext()); }
std::string TIWZQJQCustomCarousel::jsPrevious() { return OwlCall("prev"); }
void TIWZQJQCustomCarousel::Previous() { ZQSendStatements(GetJQCarouselOptions(), jsPrevious()); }
std::string TIWZQJQCustomCarousel::jsStop() { return OwlCall("stop"); }
void TIWZQJQCustomCarousel::Stop() { ZQSendStatements(GetJQCarouselOptions(), jsStop()); }
std::string TIWZQJQCustomCarousel::jsGoToPanel(int APanelIndex) { return OwlCall("goTo", {TZQValue::Int(APanelIndex)}); }
void TIWZQJQCustomCarousel::GoToPanel(int APanelIndex) { ZQSendStatements(GetJQCarouselOptions(), jsGoToPanel(APanelIndex)); }
// Unlike goTo, the plugin's jumpTo moves without the sliding animation.
std::string TIWZQJQCustomCarousel::jsJumpTo(int APanelIndex) { return OwlCall("jumpTo", {TZQValue::Int(APanelIndex)}); }
void TIWZQJQCustomCarousel::JumpTo(int APanelIndex) { ZQSendStatements(GetJQCarouselOptions(), jsJumpTo(APanelIndex)); }
std::string TIWZQJQCustomCarousel::jsPlay(int ASpeed) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // Playing goes through the plugin's "owl.play" event, with the speed as the handler's extra
    // argument. No instance test is needed, because an event without a listener does nothing.
    ops.At(TZQPart::Element(this)).Method("trigger", {TZQValue::Str("owl.play"), TZQValue::Int(ASpeed)});
  });
}
void TIWZQJQCustomCarousel::Play(int ASpeed) { ZQSendStatements(GetJQCarouselOptions(), jsPlay(ASpeed)); }

// --- design interface -------------------------------------------------------------------------

IIWZQJQCarouselPanelDesign* TIWZQJQCustomCarousel::GetPanelItem(int AIndex) { return GetPanel(AIndex); }
IIWZQJQCarouselPanelDesign* TIWZQJQCustomCarousel::AddNew() { return AddNewPanel(); }
void TIWZQJQCustomCarousel::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

// --- framework ------------------------------------------------------------------------------------

void TIWZQJQCustomCarousel::Loaded() {
  TIWZQJQContainer::Loaded();
  // SetActiveDTPageIndex shows nothing while the form loads, so the stored page appears only here,
  // once the inherited loading is done.
  if (IsDesigning()) ShowVisiblePanels();
}

iw::TIWHTMLTagPtr TIWZQJQCustomCarousel::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "carousel/owl.carousel.css", IsDesigning());
  ZQAddLinkFile(AContext, ZQCssUrlBase, "carousel/owl.theme.css", IsDesigning());
  return tag;
}

bool TIWZQJQCustomCarousel::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) {
  AAsk = false;
  AMessage.clear();
  // Only carousel panels may be dropped directly on the carousel; ordinary controls belong on a
  // panel. The refusal carries no message and asks no question.
  return dynamic_cast<TIWZQJQCarouselPanel*>(AControl) != nullptr;
}

void TIWZQJQCustomCarousel::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Announces the input that the "afterMove" script fills. That script, this list and
  // SetValueByName all take the name from CurrentItemInputName, which keeps them in step.
  AList->Add(CurrentItemInputName());
}

void TIWZQJQCustomCarousel::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, CurrentItemInputName())) return;
  // A posted value that yields no index counts as the first item.
  FCurrentPanelIndex = ZQPostedSheetIndex(AValue).value_or(0);
}

void TIWZQJQCustomCarousel::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "carousel/owl.carousel.js" : "carousel/owl.carousel.min.js");
}

std::string TIWZQJQCustomCarousel::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomCarousel::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A list of changed members means a callback, where the slider already exists; starting it again
  // is left to a full render.
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  // Passed as code, so the options arrive as an object literal and not as a quoted string.
  const TZQValue options = TZQValue::Code(JSonLiteral(GetJQCarouselOptions()->GetJSon()));
  // Drawn again (a reload) after the browser reported a move: the slider starts
  // on that item, as the server holds it, and not on the first.
  if (FCurrentPanelIndex > 0 && !IsDesigning())
    ops.At(TZQPart::Element(this))
        .Method("owlCarousel", {options})
        .Method("trigger", {TZQValue::Str("owl.jumpTo"), TZQValue::Int(FCurrentPanelIndex)});
  else
    ops.At(TZQPart::Element(this)).Method("owlCarousel", {options});
}

std::string TIWZQJQCustomCarousel::GetDocumentationLink() {
  return "http://owlgraphic.com/owlcarousel/#customizing";
}

std::string TIWZQJQCustomCarousel::GetResizeScript() {
  TIWZQJScript s;
  s.Add("this.SetRect(ARect);");
  s.Add("var $el = $(this);");
  // Before the plugin has started there is no instance, and the panels are left as they are.
  s.Add("var ownData = $el.data(\"owlCarousel\");");
  s.Add("if (ownData) {");
  // The attribute and value here must match what the panel's RenderHTML writes, or no panel is
  // found.
  s.Add(TZQScriptWriter("  ").Code(ZQJQuery).Code(".each($el.find(\"div[carousel-panel='true']\"),function(i,o){").Take());
  // At a width of 900 with 4 items each panel gets 225; a single item gets all 900.
  s.Add("    var w = ownData.options.singleItem ? ARect.Width : Math.round(ARect.Width / ownData.options.items);");
  s.Add("    var newRect = new Rect(o.Rect.Left,o.Rect.Top,w,o.Rect.Height);");
  s.Add("    o.SetRect(newRect);");
  s.Add("    o.UpdateRects(newRect);");
  s.Add("  });");
  s.Add("}");
  s.Add("return true;");
  return s.GetText();
}

std::string TIWZQJQCustomCarousel::GetAfterResizeScript() {
  TIWZQJScript s;
  s.Add(TZQScriptWriter("var $el =  ").Code(GetIDJQuery()).Code(";").Take());
  // The plugin restores this saved style when it is rebuilt. Without storing the current one,
  // reinit below would bring back the size from before the resize.
  s.Add("$el.data(\"owl-originalStyles\",$el.attr(\"style\"));");
  s.Add("var owl = $el.data(\"owlCarousel\");");
  s.Add("if (typeof (owl) == \"undefined\") return false;");
  // Read before reinit, which starts over at the first item. Item 0 turns into false here, so the
  // jump at the end is skipped when it would change nothing.
  s.Add("var currIndx = owl.currentItem || false;");
  s.Add("owl.reinit();");
  s.Add("$el.find(\"div[carousel-panel=true]\").each(function(i,el){");
  s.Add("  var $ctrls = $el.find(\".owl-controls\"),");
  s.Add("      h = $el.height();");
  s.Add("  if ($ctrls.length > 0) {");
  // The controls' height, margins included, comes off the panel height: 100 less controls of 36
  // leaves 64.
  s.Add("    h -= $ctrls.outerHeight(true);");
  s.Add("  }");
  // The parent is the wrapper the plugin puts around each item, already sized by reinit, so the
  // width must be read after that call.
  s.Add("  var w = " + TZQPart::Of("el").Parent().Code() + ".width(),");
  s.Add("      arect = new Rect(0, 0, w, h);");
  s.Add("  " + TZQPart::Of("el").Code() + ".width(w).height(h);");
  s.Add("  el.UpdateRects(arect);");
  s.Add("});");
  s.Add("if (currIndx) { owl.jumpTo(currIndx); }");
  return s.GetText();
}

void TIWZQJQCustomCarousel::GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) {
  // Writes the children in insertion order, so that paging in the designer, which restacks them,
  // does not reorder the form file.
  FControlList.GetChildren(AProc, ARoot);
}

void TIWZQJQCustomCarousel::ControlListChange(vcl::TControl* AControl, bool AInserting) {
  TIWZQJQContainer::ControlListChange(AControl, AInserting);
  FControlList.Change(AControl, AInserting);
}

// ===========================================================================
// Panel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCarouselPanelContainerBorderOptions, "IWZQJQCarousel") {}

RTL_DEFINE_CLASS(TIWZQJQCarouselPanel, "IWZQJQCarousel") {
  using T = TIWZQJQCarouselPanel;
  // Align and PanelIndex are given a getter only: the carousel decides both place and position.
  c.Prop("Align", [](T* o) { return o->GetAlign(); });
  c.Prop("PanelIndex", [](T* o) { return o->GetPanelIndex(); });
  c.Prop("Carousel", &T::GetCarousel, &T::SetCarousel);
  c.Prop("Color", &T::GetColor, &T::SetColor).Default(vcl::clNone);
  c.Prop("LayoutMgr", &T::GetLayoutMgr, &T::SetLayoutMgr);
}

TIWZQJQCarouselPanel::TIWZQJQCarouselPanel(rtl::TComponent* AOwner) : TIWZQCustomRegion(AOwner) {
  // The base constructor cannot reach this class's CreateBorderOptions through a virtual call, so
  // the options are made anew here, before the settings below are applied to them.
  RenewBorderOptions();
  SetAlign(vcl::alNone);
  iw::TIWContainerBorderOptions* b = GetBorderOptions();
  b->SetNumericWidth(0);
  b->SetStyle(iw::cbsNone);
  // The plugin places the items.
  GetStyleRenderOptions()->SetRenderPosition(false);
  SetClip(false);
  SetCss("");
}

TIWZQJQCarouselPanel::~TIWZQJQCarouselPanel() {
  if (TIWZQJQCustomCarousel* carousel = FCarousel) {
    // Cleared before the carousel is told, so anything that calls back into the panel finds it
    // already detached.
    FCarousel = nullptr;
    carousel->RemoveFreeNotification(this);
    carousel->RemovePanel(this);
  }
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCarouselPanel::CreateBorderOptions() {
  return std::make_unique<TIWZQJQCarouselPanelContainerBorderOptions>();
}

void TIWZQJQCarouselPanel::SetCarousel(TIWZQJQCustomCarousel* AValue) {
  if (AValue == FCarousel) return;
  if (TIWZQJQCustomCarousel* old = FCarousel) {
    FCarousel = nullptr;
    old->RemoveFreeNotification(this);
    old->RemovePanel(this);
    // A panel that left its carousel is no longer one of its children.
    if (!AValue && GetParent() == old && !IsDestroying()) SetParent(nullptr);
  }
  FCarousel = AValue;
  // During loading only the reference is kept; Loaded calls Attach later and completes the join.
  if (!AValue || IsLoading()) return;
  Attach();
  // Running the carousel's Loaded again makes the designer show its active page with the new panel
  // in place.
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
}

// Written to be repeated: AppendPanel ignores a listed panel, and the parent is set only when it
// differs. This matters because a form may have set the parent before Loaded runs.
void TIWZQJQCarouselPanel::Attach() {
  if (!FCarousel) return;
  FCarousel->FreeNotification(this);
  FCarousel->AppendPanel(this);
  if (GetParent() != FCarousel) SetParent(FCarousel);
}

int TIWZQJQCarouselPanel::GetPanelIndex() { return FCarousel ? FCarousel->GetPanelIndex(this) : -1; }

void TIWZQJQCarouselPanel::Activate() {
  if (!IsDesigning()) return;
  BringToFront();
  Invalidate();
}

void TIWZQJQCarouselPanel::Loaded() {
  TIWZQCustomRegion::Loaded();
  Attach();
}

void TIWZQJQCarouselPanel::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQCustomRegion::Notification(AComponent, AOperation);
  // The carousel can be freed before the panel. Dropping the reference here keeps the panel's
  // destructor from calling into a carousel that is gone.
  if (AOperation == rtl::opRemove && AComponent && AComponent == FCarousel) FCarousel = nullptr;
}

iw::TIWHTMLTagPtr TIWZQJQCarouselPanel::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQCustomRegion::RenderHTML(AContext);
  // The resize scripts select panels by this attribute with exactly the value "true"; the
  // inherited rendering may return no tag, and then there is nothing to mark.
  if (tag) tag->AddStringParam(kPanelAttr, "true");
  return tag;
}

// ===========================================================================
// Unit registration: form files name the panel class.
// ===========================================================================

namespace {
// Ties the class registration to the life of one static object: the panel class is registered at
// program start, before forms are read by class name, and withdrawn at exit.
struct TCarouselUnit {
  TCarouselUnit() { rtl::RegisterClass(TIWZQJQCarouselPanel::StaticClass()); }
  ~TCarouselUnit() { rtl::UnRegisterClass(TIWZQJQCarouselPanel::StaticClass()); }
} gCarouselUnit;
}  // namespace

}  // namespace zq
