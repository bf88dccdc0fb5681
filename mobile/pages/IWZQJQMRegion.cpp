/*
 * Renders a region in one of three roles, page, content or plain region, and chooses its options
 * class, markup, style and script by FRegionType. RenderHTML saves the alignment in FSavedAlign
 * and may switch it off for the render; RenderStyle decides by the saved value and then puts it
 * back, so the two belong together in that order. An enabled scroller adds its own files,
 * attributes and event bindings. In a callback the script carries nothing but the scroller's
 * changed options.
 */
#include "mobile/pages/IWZQJQMRegion.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// Page events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPageEvents, "IWZQJQMRegion") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_PAGE_EVENTS); }

void TIWZQJQMPageEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PAGE_EVENTS);
}

void TIWZQJQMPageEvents::WriteBindings(TZQWidgetOps& AOps, const std::string& APageID) {
  const ISuperObject json = GetJSon();
  if (!json || json->GetDataType() != stObject) return;
  // Relies on the event members being one unbroken run in the enum. Their member names are used
  // directly as the event names, so no translation table is needed here.
  for (int i = jqmpeBeforeCreate; i <= jqmpeOrientationChange; ++i) {
    TIWZQJSonFunc* f = GetFuncValue(i);
    const ISuperObject h = json->AsObject()->GetO(f->GetMemberName());
    // An event that has no handler function stored gets no binding.
    if (!h || h->GetDataType() != stFunction) continue;
    // Delegated from the document: a page inserted later fires them too.
    AOps.At(TZQPart::Of("document"))
        .Method("on", {TZQValue::Str(f->GetMemberName()), TZQValue::Str("#" + APageID), TZQValue::Code(h->AsString())});
  }
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMRegionOptions, "IWZQJQMRegion") {
  using T = TIWZQJQMRegionOptions;
  c.Prop("Role", [](T* t) { return t->GetRole(); }, [](T* t, const std::string& v) { t->SetRole(v); }).Default("");
}

ISuperObject TIWZQJQMRegionOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (const std::string role = GetRole(); !role.empty()) {
    // The inherited result can be null or something other than an object. It is then replaced by
    // an empty object, so a role "main" alone still gives {"role": "main"}. With an empty role the
    // inherited result goes through untouched.
    if (!json || json->GetDataType() != stObject) json = SO("{}");
    json->AsObject()->PutS("role", role);
  }
  return json;
}

TIWZQJQMCustomRegion* TIWZQJQMRegionOptions::Region() const { return OwnerOf<TIWZQJQMCustomRegion>(); }

RTL_DEFINE_CLASS(TIWZQJQMRegionOptionsPage, "IWZQJQMRegion") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_PAGE_OPTIONS); }

void TIWZQJQMRegionOptionsPage::AddMembers() {
  TIWZQJQMRegionOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PAGE_OPTIONS);
}

ISuperObject TIWZQJQMRegionOptionsPage::GetJSon() {
  ISuperObject json = TIWZQJQMRegionOptions::GetJSon();
  if (TIWZQJQMCustomRegion* r = Region()) json->AsObject()->PutS("url", r->GetJQHTMLName());
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQMRegionOptionsContent, "IWZQJQMRegion") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_CONTENT_OPTIONS); }

void TIWZQJQMRegionOptionsContent::AddMembers() {
  TIWZQJQMRegionOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_CONTENT_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMRegionOptionsRegion, "IWZQJQMRegion") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_PLAIN_REGION_OPTIONS); }

void TIWZQJQMRegionOptionsRegion::AddMembers() {
  TIWZQJQMRegionOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PLAIN_REGION_OPTIONS);
}

// ===========================================================================
// The region
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomRegion, "IWZQJQMRegion") {
  using T = TIWZQJQMCustomRegion;
  c.Prop("RegionType", &T::GetRegionType, &T::SetRegionType).Default(jqmrtRegion);
  c.Prop("RegionOptions", &T::GetRegionOptions, &T::SetRegionOptions);
}

RTL_DEFINE_CLASS(TIWZQJQMRegion, "IWZQJQMRegion") {}

namespace {

// Has to agree with the RoleView casts below: the class chosen here for a type is the one its
// typed getter expects.
const rtl::TClassInfo* OptionsClassOf(TIWZQJQMRegionType AType) {
  switch (AType) {
    case jqmrtPage: return TIWZQJQMRegionOptionsPage::StaticClass();
    case jqmrtContent: return TIWZQJQMRegionOptionsContent::StaticClass();
    default: return TIWZQJQMRegionOptionsRegion::StaticClass();
  }
}

// The alignments that count as flow. alNone and alCustom are left out, so a region with one of
// those keeps its own coordinates.
bool FlowAlign(vcl::TAlign AAlign) {
  return AAlign == vcl::alTop || AAlign == vcl::alBottom || AAlign == vcl::alLeft || AAlign == vcl::alRight ||
         AAlign == vcl::alClient;
}

// A parent's alignment of its controls with one of them named as the one
// that changed (the class library keeps it to its controls).
struct TAlignAccess : vcl::TWinControl {
  // AlignControls is protected in the class library. Naming it through a derived struct satisfies
  // the access rule, while the resulting member pointer belongs to the base class and can
  // therefore be called on a parent of another class, without a cast.
  static void AlignFor(vcl::TWinControl* AParent, vcl::TControl* AControl) {
    vcl::TRect r = AParent->GetClientRect();
    (AParent->*(&TAlignAccess::AlignControls))(AControl, r);
  }
};

template <class T>
T* RoleView(TIWZQJQMRegionOptions* AOptions) {
  auto* view = dynamic_cast<T*>(AOptions);
  // Asking for the options of another role fails loudly here, for example the page options of a
  // content region, instead of handing out a null pointer.
  if (!view) throw rtl::EInvalidCast("Invalid class typecast");
  return view;
}

}  // namespace

TIWZQJQMCustomRegion::TIWZQJQMCustomRegion(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
  GetBorderOptions()->SetStyle(iw::cbsNone);
  GetBorderOptions()->SetNumericWidth(0);
  SetClip(false);
  // Called for its effect: the options object of the initial type is made along with the region.
  GetRegionOptions();
}

TIWZQJQMCustomRegion::~TIWZQJQMCustomRegion() = default;

TIWZQJQMRegionOptions* TIWZQJQMCustomRegion::GetRegionOptions() {
  // The class is picked from the current FRegionType, so that field has to be right before this is
  // called.
  return FRegionOptions.Get(this, "RegionOptions", OptionsClassOf(FRegionType));
}

void TIWZQJQMCustomRegion::SetRegionType(TIWZQJQMRegionType AValue) {
  // Without this return, setting the same type again would free the options and lose the values in
  // them.
  if (AValue == FRegionType) return;
  FRegionType = AValue;
  // The old options go, because each role has its own class. Pointers taken from GetRegionOptions
  // earlier are no longer valid after this. The type is already changed at this point, so the next
  // call builds the new class.
  FRegionOptions.Free();
  GetRegionOptions();
}

TIWZQJQMRegionOptionsPage* TIWZQJQMCustomRegion::GetRegionOptionsPage() {
  return RoleView<TIWZQJQMRegionOptionsPage>(GetRegionOptions());
}
TIWZQJQMRegionOptionsContent* TIWZQJQMCustomRegion::GetRegionOptionsContent() {
  return RoleView<TIWZQJQMRegionOptionsContent>(GetRegionOptions());
}
TIWZQJQMRegionOptionsRegion* TIWZQJQMCustomRegion::GetRegionOptionsRegion() {
  return RoleView<TIWZQJQMRegionOptionsRegion>(GetRegionOptions());
}

TIWZQJQMIScrollViewOptions* TIWZQJQMCustomRegion::EnabledScroller() {
  TIWZQJQMIScrollViewOptions* s = GetRegionOptions()->GetScroller();
  // Null stands both for options without a scroller and for a scroller that is switched off, so
  // callers need one test.
  return s && s->GetEnable() ? s : nullptr;
}

void TIWZQJQMCustomRegion::GetScriptLinksAfterJQM(rtl::TStrings* AList) {
  inherited::GetScriptLinksAfterJQM(AList);
  if (!EnabledScroller()) return;
  AList->Add(IWZQJQMJSScroll());
  AList->Add(IWZQIScrollViewJSFile());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomRegion::RenderHTML(iw::TIWCompContext& AContext) {
  // Kept for RenderStyle, which needs the real alignment after it has been switched off here. A
  // plain alTop region is alNone during the render and alTop again afterwards.
  FSavedAlign = GetAlign();
  // A page and its content are placed by jQuery Mobile, a plain region by
  // the flow: the framework's layout places none of them.
  if (FRegionType != jqmrtRegion || FlowAlign(FSavedAlign)) SetAlign(vcl::alNone);
  // For a page or content the saved value is cleared too, so RenderStyle leaves them at alNone and
  // their original alignment is not restored.
  if (FRegionType != jqmrtRegion) FSavedAlign = vcl::alNone;
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  if (!result) {
    // This way out gives no element to style, so the alignment is put back here.
    SetAlign(FSavedAlign);
    return result;
  }
  // The framework adds Css after the class written here.
  std::string cls = result->GetParam("class");
  // Class and style are worked on as copies and written back at the end. A change made to either
  // attribute on the tag in between would be overwritten.
  std::string style = result->GetParam("style");
  if (FRegionType == jqmrtPage) {
    iw::TIWPageContext40* page = AContext.GetPageContext();
    // Every full render starts a new page head (a reload of the same form included), so the tag goes into
    // each one; the head keeps one viewport tag, never two.
    if (page && GetOwner() && GetOwner()->Is<iw::TIWAppForm>()) {
      page->SetViewportMeta("width=device-width, initial-scale=1");
      FRendered = true;
    }
    GetRegionOptions()->AddHTML5(result.get());
    // Inline coordinates and sizes would override jQuery Mobile's style sheet. RenderStyle
    // likewise gives a page or content nothing but the user's own style.
    style.clear();
  } else if (FRegionType == jqmrtContent) {
    style.clear();
    TIWZQJQMRegionOptionsContent* o = GetRegionOptionsContent();
    // The default type is described to jQuery Mobile through the options. The primary and
    // secondary types are laid out by the classes of the extra style sheet instead, and the
    // options are not written for them.
    if (o->GetContentType() == jqmroctDefault) {
      o->AddHTML5(result.get());
    } else {
      AddLinkFile(AContext, ZQCssUrlBase, "zq.tablet.layout.css");
      // The leading space separates this from the classes already there. If there were none, the
      // Trim below removes it and " content-primary" ends as "content-primary".
      cls += o->GetContentType() == jqmroctPrimary ? " content-primary" : " content-secondary";
    }
  }
  if (TIWZQJQMIScrollViewOptions* scroller = EnabledScroller()) {
    AddLinkFile(AContext, ZQCssUrlBase, IWZQIScrollViewCSS());
    AddLinkFile(AContext, ZQCssUrlBase, IWZQIScrollViewCSSPull());
    result->AddBoolParam("data-iscroll", true);
    // The widget adds its pull blocks on the mark (the other options reach
    // it through setters).
    if (scroller->GetUsePull()) result->AddBoolParam("data-iscroll-pull", true);
  }
  // Written even when empty, so that the style cleared above for a page or content takes effect.
  result->AddStringParam("style", style);
  if (!cls.empty()) result->AddStringParam("class", rtl::Trim(cls));
  return result;
}

std::string TIWZQJQMCustomRegion::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style;
  if (FRegionType == jqmrtRegion) {
    // Judged by the saved alignment, since the current one may have been set to alNone for the
    // render.
    const bool placed = FSavedAlign == vcl::alNone || FSavedAlign == vcl::alCustom;
    style = placed ? inherited::RenderStyle(AContext) : std::string();
    // A placed region has its height in the core style already.
    if (!placed && GetRegionOptionsRegion()->GetRenderHeight())
      style = ZQInsertSemiColon(rtl::Trim(style)) + "height:" + std::to_string(GetHeight()) + "px;";
  }
  // Ends the change of alignment begun in RenderHTML.
  SetAlign(FSavedAlign);
  // The user's style comes last because, of two inline declarations of one property, the later one
  // wins. The semicolon helper keeps the first of them apart from what was written before.
  if (IsStyleStored() && GetStyle()->GetCount() > 0) style = ZQInsertSemiColon(rtl::Trim(style)) + GetStyle()->GetRawStyle();
  return style;
}

void TIWZQJQMCustomRegion::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                            iw::TIWPageContext40* APageContext) {
  // Content and plain regions keep the inherited rendering; a page renders its children itself to
  // control their order.
  if (FRegionType != jqmrtPage) {
    inherited::RenderComponents(AContainerContext, APageContext);
    return;
  }
  std::vector<rtl::TComponent*> children = RenderableChildren();
  // Children without a tab order keep their place after those with one.
  auto order = [](rtl::TComponent* c) {
    auto* t = dynamic_cast<iw::IIWTabOrder*>(c);
    return t ? t->getTabOrder() : std::numeric_limits<int>::max();
  };
  // Has to be stable: children with equal keys, such as those without a tab order, stay in the
  // order they came in. Tab orders 2, none, 1, none come out as 1, 2 and then the two others
  // unchanged.
  std::stable_sort(children.begin(), children.end(),
                   [&order](rtl::TComponent* a, rtl::TComponent* b) { return order(a) < order(b); });
  for (rtl::TComponent* child : children) RenderChild(child, AContainerContext, APageContext);
}

std::string TIWZQJQMCustomRegion::GetRenderScript() {
  TIWZQJScript lines;
  // The null change list asks for the complete start-up script and not for a callback's changes.
  WriteWidgetScript(&lines, nullptr);
  const std::string text = ZQLinesText(TZQBreaks::AfterEach, lines);
  // Bound on the document at once (see TIWZQJQMContainer::MobileRenderScript).
  return FRegionType == jqmrtPage ? text : JSOnPageEvent(this, text, "pagecreate");
}

void TIWZQJQMCustomRegion::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  // The scroller is taken here without asking whether it is enabled, unlike in the start-up part
  // below.
  if (AChanged) {
    // The scroller's changed options; nothing else of the region changes in the browser.
    if (TIWZQJQMIScrollViewOptions* scroller = GetRegionOptions()->GetScroller())
      ops.Options(TZQPart::Element(this), scroller->GetWidgetName(), scroller, AChanged);
    return;
  }
  // There is no running page at design time, so neither events nor the height handler are written.
  if (IsDesigning()) return;
  if (FRegionType == jqmrtPage) {
    GetRegionOptionsPage()->GetPageEvents()->WriteBindings(ops, GetJQHTMLName());
    return;
  }
  const TZQPart self = TZQPart::Element(this);
  // jQuery takes a second argument that is not a string as event data, so the handler receives
  // this region's element as event.data. DoFullContentHeight is passed as a function name and runs
  // on each of the three events, which keeps the height right after a turn, a resize or a change
  // of page.
  if (FRegionType == jqmrtContent && GetRegionOptionsContent()->GetFullHeight())
    ops.At(TZQPart::Of("window"))
        .Method("on", {TZQValue::Str("orientationchange resize pageshow"), TZQValue::Code(self.Code()),
                       TZQValue::Code("DoFullContentHeight")});
  if (TIWZQJQMIScrollViewOptions* scroller = EnabledScroller()) scroller->GetEvents()->WriteBindings(ops, self);
}

void TIWZQJQMCustomRegion::AdjustSize() {
  // While the form is loading, the bounds and the parent may still change, so aligning would work
  // with half-read values.
  if (IsLoading()) return;
  vcl::TWinControl* parent = GetParent();
  while (parent && parent->Is<iw::TIWFrame>()) parent = parent->GetParent();
  // Frames are skipped above, so the alignment runs on the nearest parent that is not a frame,
  // with this region named as the control that changed.
  if (parent) TAlignAccess::AlignFor(parent, this);
  // The bounds are read again after the parent's alignment, which may just have changed them.
  SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TIWZQJQMCustomRegion::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  TIWZQCustomRegion::AjaxReRender(ABrowserResize, AKeepPosition);
  // jQuery Mobile enhances markup when a page is created, so markup inserted later stays plain
  // until "create" is triggered on it. The trigger follows the inherited re-render, because the
  // new markup has to be in place first. Outside a callback there is no answer to add it to.
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToAjaxResponse(ZQJQMTriggerCreateJS(GetHTMLName()), false, true);
}

}  // namespace zq
