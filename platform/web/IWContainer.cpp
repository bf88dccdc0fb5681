#include "platform/web/IWContainer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWPlacement.h"
#include "platform/web/IWRequestContext.h"

namespace iw {

namespace {
bool IsStyleSheetLink(const TIWHTMLTag& tag) {
  return rtl::SameText(tag.GetTagName(), "link") && rtl::SameText(tag.GetParam("rel"), "stylesheet") &&
         !tag.GetParam("href").empty();
}

// Controls link their style sheets inside their own markup, so that the
// markup works where no page head is at hand (design views, a lone tag).
// On a page each sheet belongs in the head, once however many controls of
// the kind the page holds: the page's list keeps every URL once, and a
// region rendered in a callback loads what the page lacks from that list.
void MoveStyleSheetLinksToPage(TIWHTMLTag& tag, TIWPageContext40& page) {
  for (int i = 0; i < tag.ContentCount();) {
    TIWHTMLTag* child = tag.ContentTag(i);
    if (child && IsStyleSheetLink(*child)) {
      page.AddLinkFile(child->GetParam("href"));
      tag.ExtractTag(child);
      continue;
    }
    if (child) MoveStyleSheetLinksToPage(*child, page);
    ++i;
  }
}

// A field of the markup that a screen reader can name by nothing of its own:
// an input other than hidden or a button, a list or a text area, without a
// label element for it, an aria-label, aria-labelledby or title.
bool IsUnnamedField(const TIWHTMLTag& tag, const std::vector<std::string>& labelled) {
  const std::string& name = tag.GetTagName();
  if (rtl::SameText(name, "input")) {
    const std::string type = rtl::LowerCase(tag.GetParam("type"));
    if (type == "hidden" || type == "button" || type == "submit" || type == "reset" || type == "image") return false;
  } else if (!rtl::SameText(name, "select") && !rtl::SameText(name, "textarea")) {
    return false;
  }
  for (const char* attr : {"aria-label", "aria-labelledby", "title"})
    if (!tag.GetParam(attr).empty()) return false;
  const std::string id = tag.GetParam("id");
  return id.empty() || std::find(labelled.begin(), labelled.end(), id) == labelled.end();
}

// Whether a label shows anything (an empty caption names nothing).
bool HasContent(const TIWHTMLTag& tag) {
  for (int i = 0; i < tag.ContentCount(); ++i) {
    const TIWHTMLContentItem& item = tag.Content(i);
    if (item.Kind == TIWHTMLContentItem::ciTag || !rtl::Trim(item.Text).empty()) return true;
  }
  return false;
}

template <class F>
void EachTag(TIWHTMLTag& tag, F&& each) {
  each(tag);
  for (int i = 0; i < tag.ContentCount(); ++i)
    if (TIWHTMLTag* child = tag.ContentTag(i)) EachTag(*child, each);
}

// The text that names a control's fields: its hint, else (for a part its
// parent made, such as a script control's inner edit) its parent's.
std::string FieldNameOf(rtl::TComponent* child) {
  auto* control = rtl::CachedCast<vcl::TControl>(child);
  if (!control) return {};
  if (!control->GetHint().empty()) return control->GetHint();
  vcl::TWinControl* parent = control->GetParent();
  return parent && control->GetOwner() == parent ? parent->GetHint() : std::string();
}

// Every field of a control's markup gets an accessible name: the developer's
// hint of the control (a tooltip only while ShowHint holds, and then on the
// control's box rather than on its field) as its aria-label; a picture
// without a text gets it as its alt. A field that a label element names, or
// that has a name of its own, keeps it.
void NameFields(TIWHTMLTag& tag, rtl::TComponent* child) {
  const std::string name = FieldNameOf(child);
  if (name.empty()) return;
  std::vector<std::string> labelled;
  EachTag(tag, [&](TIWHTMLTag& t) {
    if (rtl::SameText(t.GetTagName(), "label") && t.HasParam("for") && HasContent(t))
      labelled.push_back(t.GetParam("for"));
  });
  EachTag(tag, [&](TIWHTMLTag& t) {
    if (IsUnnamedField(t, labelled)) t.AddStringParam("aria-label", name);
    else if (rtl::SameText(t.GetTagName(), "img") && !t.HasParam("alt")) t.AddStringParam("alt", name);
  });
}
}  // namespace

RTL_DEFINE_CLASS(TIWContainer, "IWContainer") {}
RTL_DEFINE_CLASS(TIWContainerBorderOptions, "IWContainer") {
  c.Prop("Color", &TIWContainerBorderOptions::GetColor, &TIWContainerBorderOptions::SetColor)
      .Default(vcl::clNone)
      .Type(&TypeInfoTIWColor);
  c.Prop("NumericWidth", &TIWContainerBorderOptions::GetNumericWidth, &TIWContainerBorderOptions::SetNumericWidth)
      .Default(0);
  c.Prop("BorderWidth", &TIWContainerBorderOptions::GetBorderWidth, &TIWContainerBorderOptions::SetBorderWidth)
      .Default(0);
  c.Prop("Style", &TIWContainerBorderOptions::GetStyle, &TIWContainerBorderOptions::SetStyle).Default(cbsNone);
}
RTL_DEFINE_CLASS(TIWCustomRegion, "IWRegion") {
  c.Redeclare("Color").Default(vcl::clNone);
  c.Prop("Clip", &TIWCustomRegion::GetClip, &TIWCustomRegion::SetClip).Default(false);
  c.Prop("BorderOptions", &TIWCustomRegion::GetBorderOptions, &TIWCustomRegion::SetBorderOptions);
  c.Prop("HorzScrollBar", &TIWCustomRegion::GetHorzScrollBar, &TIWCustomRegion::SetHorzScrollBar);
  c.Prop("VertScrollBar", &TIWCustomRegion::GetVertScrollBar, &TIWCustomRegion::SetVertScrollBar);
}
RTL_DEFINE_CLASS(TIWRegion, "IWRegion") {}

// ---------------------------------------------------------------------------
// TIWContainer
// ---------------------------------------------------------------------------

TIWContainer::TIWContainer(rtl::TComponent* owner) : TIWBaseControl(owner) {}

TIWContainer::~TIWContainer() {
  for (rtl::TComponent* c : FIWComponents) RemoveFreeNotification(c);
}

std::string TIWContainer::ContainerPrefix() {
  if (auto* frame = rtl::CachedCast<TIWFrame>(GetOwner())) return frame->ContainerPrefix();
  if (IIWBaseContainer* parent = ParentContainer()) return parent->ContainerPrefix();
  return IWUpperName(GetName());
}

void TIWContainer::IWAddComponent(rtl::TComponent* component) {
  if (!component || std::find(FIWComponents.begin(), FIWComponents.end(), component) != FIWComponents.end())
    return;
  FIWComponents.push_back(component);
  FreeNotification(component);
  // Its non-visual components are asked on every callback answer.
  FAsyncInnerMarked = true;
  MarkAsyncInner(GetParent());
}

void TIWContainer::IWRemoveComponent(rtl::TComponent* component) {
  auto it = std::find(FIWComponents.begin(), FIWComponents.end(), component);
  if (it == FIWComponents.end()) return;
  FIWComponents.erase(it);
  RemoveFreeNotification(component);
}

void TIWContainer::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == rtl::opRemove) {
    FIWComponents.erase(std::remove(FIWComponents.begin(), FIWComponents.end(), component), FIWComponents.end());
    if (component == FLayoutMgr) FLayoutMgr = nullptr;
  }
}

void TIWContainer::SetLayoutMgr(TIWLayoutMgr* value) {
  if (value == FLayoutMgr) return;
  if (FLayoutMgr) RemoveFreeNotification(FLayoutMgr);
  FLayoutMgr = value;
  if (FLayoutMgr) FreeNotification(FLayoutMgr);
}

void TIWContainer::InitContainerContext(TIWApplication* session) {
  FContainerContext = std::make_unique<TIWContainerContext>(this, session);
  FContainerContext->SetLayoutMgr(FLayoutMgr);
}

// The children of `parent` that render in `container`, in order; frames are
// looked through. Classes are told apart by the class chain, not by RTTI
// casts: every child of every container is visited on each callback.
static void CollectRenderable(TIWContainer& container, vcl::TWinControl& parent, std::vector<rtl::TComponent*>& out) {
  const bool invisibleToo = container.GetRenderInvisibleControls();
  for (int i = 0, n = parent.GetControlCount(); i < n; ++i) {
    vcl::TControl* c = parent.GetControls(i);
    if (c->Is<TIWFrame>()) {
      if (c->GetVisible()) CollectRenderable(container, *static_cast<TIWFrame*>(c), out);
      continue;
    }
    if (!HTMLComponentOf(c)) continue;
    if (!c->GetVisible() && !invisibleToo) continue;
    out.push_back(c);
  }
}

std::vector<rtl::TComponent*> TIWContainer::RenderableChildren() {
  std::vector<rtl::TComponent*> result;
  result.reserve(static_cast<std::size_t>(GetControlCount()) + FIWComponents.size());
  CollectRenderable(*this, *this, result);
  for (rtl::TComponent* c : FIWComponents)
    if (HTMLComponentOf(c)) result.push_back(c);
  return result;
}

TIWCompContext* TIWContainer::RenderChild(rtl::TComponent* child, TIWContainerContext& containerContext,
                                          TIWPageContext40* pageContext) {
  IIWBaseHTMLComponent* html = HTMLComponentOf(child);
  if (!html) return nullptr;
  auto ctx = std::make_unique<TIWCompContext>(child, &containerContext, pageContext);
  ctx->SetHTMLName(html->get_HTMLName());
  // Scripts first: a container's client object must exist before those of
  // its children, which are created while its tag renders.
  html->RenderScripts(*ctx);
  TIWHTMLTagPtr tag = html->RenderMarkupLanguageTag(*ctx);
  DoPostRenderProcessing(tag.get(), *ctx, child);
  if (child->Is<TIWBaseControl>()) CheckPlacedByStyle(*static_cast<TIWBaseControl*>(child), tag.get(), *ctx);
  if (pageContext && tag) MoveStyleSheetLinksToPage(*tag, *pageContext);
  if (tag) NameFields(*tag, child);
  if (pageContext)
    if (auto* input = rtl::CachedCast<IIWInputControl>(child)) AddMissingHiddenInputs(*input, tag.get(), *pageContext);
  bool inLayout = static_cast<bool>(tag);
  return containerContext.AddComponent(std::move(ctx), std::move(tag), inLayout);
}

void TIWContainer::AddMissingHiddenInputs(IIWInputControl& input, TIWHTMLTag* tag, TIWPageContext40& page) {
  rtl::TStringList names;
  input.GetInputControlNames(&names);
  for (int i = 0; i < names.GetCount(); ++i) {
    const std::string name = names.Get(i);
    if (name.empty() || page.HasHiddenField(name) || (tag && tag->HoldsFieldNamed(name))) continue;
    // A control that posts under its own HTML name carries that name as its
    // element's id: the hidden input then goes by name only, so that the page
    // keeps one element per id.
    page.AddHiddenField(name, "", !(tag && tag->FindTagByID(name)));
  }
}

void TIWContainer::RenderComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) {
  for (rtl::TComponent* child : RenderableChildren()) RenderChild(child, containerContext, pageContext);
}

void TIWContainer::RenderAsyncUpdate(rtl::TComponent* component, IIWBaseHTMLComponent& html,
                                     TIWContainerContext& containerContext, TIWPageContext40* pageContext) {
  if (!html.get_DoRefreshControl()) return;
  TIWCompContext ctx(component, &containerContext, pageContext);
  ctx.SetHTMLName(html.get_HTMLName());
  html.RenderAsyncComponent(ctx);
  html.set_DoRefreshControl(false);
}

void TIWContainer::RenderAsyncComponentsVisitingAll(TIWContainerContext& containerContext,
                                                    TIWPageContext40* pageContext) {
  for (rtl::TComponent* c : RenderableChildren()) {
    if (IIWBaseHTMLComponent* html = HTMLComponentOf(c)) RenderAsyncUpdate(c, *html, containerContext, pageContext);
    if (c->Is<TIWContainer>()) {
      auto* inner = static_cast<TIWContainer*>(c);
      TIWContainerContext cc(inner, containerContext.GetWebApplication());
      inner->RenderAsyncComponentsVisitingAll(cc, pageContext);
    }
  }
}

// Whether a control inside `parent` (frames included) is marked.
static bool HoldsAsyncMarks(vcl::TWinControl& parent) {
  for (int i = 0, n = parent.GetControlCount(); i < n; ++i) {
    vcl::TControl* c = parent.GetControls(i);
    if (c->Is<TIWBaseControl>() ? static_cast<TIWBaseControl*>(c)->AsyncVisitDue()
                                : c->Is<TIWFrame>() && HoldsAsyncMarks(*static_cast<TIWFrame*>(c)))
      return true;
  }
  return false;
}

void TIWContainer::RenderAsyncComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) {
  // The visit clears the container's own mark of marks inside; whatever it
  // cannot serve now (a hidden control, a failure) marks the container again,
  // and so does a mark made while the answer renders.
  if (!FAsyncInnerMarked && FIWComponents.empty()) return;
  FAsyncInnerMarked = false;
  try {
    RenderMarkedChildren(*this, containerContext, pageContext);
    // Non-visual components carry no marks: they are asked every time.
    for (rtl::TComponent* c : std::vector<rtl::TComponent*>(FIWComponents)) {
      IIWBaseHTMLComponent* html = HTMLComponentOf(c);
      if (!html) continue;
      RenderAsyncUpdate(c, *html, containerContext, pageContext);
      if (c->Is<TIWContainer>()) {
        auto* inner = static_cast<TIWContainer*>(c);
        TIWContainerContext cc(inner, containerContext.GetWebApplication());
        inner->RenderAsyncComponents(cc, pageContext);
      }
    }
  } catch (...) {
    FAsyncInnerMarked = true;
    MarkAsyncInner(GetParent());
    throw;
  }
  if (!FIWComponents.empty()) {
    FAsyncInnerMarked = true;
    MarkAsyncInner(GetParent());
  }
}

void TIWContainer::RenderMarkedChildren(vcl::TWinControl& parent, TIWContainerContext& containerContext,
                                        TIWPageContext40* pageContext) {
  // The order and the filter of RenderableChildren, unmarked controls
  // passed over without a question.
  const bool invisibleToo = GetRenderInvisibleControls();
  for (int i = 0; i < parent.GetControlCount(); ++i) {
    vcl::TControl* c = parent.GetControls(i);
    if (c->Is<TIWBaseControl>()) {
      auto* child = static_cast<TIWBaseControl*>(c);
      if (!child->AsyncVisitDue()) continue;
      if (!c->GetVisible() && !invisibleToo) {
        // Left out of the answer like the full walk leaves it: its marks wait.
        FAsyncInnerMarked = true;
        continue;
      }
      RenderMarkedChild(*child, containerContext, pageContext);
    } else if (c->Is<TIWFrame>()) {
      auto& frame = *static_cast<TIWFrame*>(c);
      if (c->GetVisible()) RenderMarkedChildren(frame, containerContext, pageContext);
      else if (HoldsAsyncMarks(frame)) FAsyncInnerMarked = true;
    }
  }
  if (FAsyncInnerMarked) MarkAsyncInner(GetParent());
}

void TIWContainer::RenderMarkedChild(TIWBaseControl& child, TIWContainerContext& containerContext,
                                     TIWPageContext40* pageContext) {
  if (child.FAsyncMarked) {
    child.FAsyncMarked = false;
    try {
      RenderAsyncUpdate(&child, child, containerContext, pageContext);
    } catch (...) {
      child.MarkForAsyncAnswer();
      throw;
    }
  }
  if (!child.FAsyncInnerMarked) return;
  if (!child.Is<TIWContainer>()) {
    // Nothing inside a plain control is part of an answer.
    child.FAsyncInnerMarked = false;
    return;
  }
  auto& inner = static_cast<TIWContainer&>(child);
  TIWContainerContext cc(&inner, containerContext.GetWebApplication());
  inner.RenderAsyncComponents(cc, pageContext);
}

void TIWContainer::DoPostRenderProcessing(TIWHTMLTag*, TIWCompContext&, rtl::TComponent*) {}

void TIWContainer::LayoutChildren(TIWHTMLTag& tag, TIWContainerContext& containerContext,
                                  TIWPageContext40* pageContext) {
  TIWLayoutMgr* layout = containerContext.GetLayoutMgr();
  // Most containers on a big page are widgets with no children (a button is
  // a region): the default layout of nothing is an empty text, written here
  // without a layout object and a page context made and ended for it.
  if (!layout && containerContext.Count() == 0 && !rtl::CachedCast<IIWForm>(this)) {
    tag.AddTag(TIWHTMLTag::CreateTag(""))->AddRawText(std::string());
    return;
  }
  std::unique_ptr<TIWLayoutMgr, void (*)(TIWLayoutMgr*)> own(nullptr, [](TIWLayoutMgr* l) { l->Free(); });
  if (!layout) {
    own.reset(NewLayoutMgrForm(nullptr));
    layout = own.get();
  }
  std::optional<TIWPageContext40> scratch;
  if (!pageContext) pageContext = &scratch.emplace(containerContext.GetWebApplication());
  layout->SetContainer(this);
  layout->ProcessControls(containerContext, *pageContext);
  layout->SetContainer(nullptr);
  tag.AddTag(layout->TakeResult());
}

// ---------------------------------------------------------------------------
// TIWContainerBorderOptions
// ---------------------------------------------------------------------------

void TIWContainerBorderOptions::Assign(rtl::TPersistent* source) {
  auto* o = dynamic_cast<TIWContainerBorderOptions*>(source);
  if (!o) return inherited::Assign(source);
  FColor = o->FColor;
  FNumericWidth = o->FNumericWidth;
  FBorderWidth = o->FBorderWidth;
  FStyle = o->FStyle;
}

void TIWContainerBorderOptions::PrepareForRender(TIWColor webColor, bool hScrollVisible, bool vScrollVisible) {
  FWebColor = webColor;
  FHScroll = hScrollVisible;
  FVScroll = vScrollVisible;
}

std::string TIWContainerBorderOptions::FrameStyle() const {
  static const char* const kStyles[] = {"none",  "solid", "dotted", "dashed", "double",
                                        "groove", "ridge", "inset",  "outset"};
  std::string s;
  int width = FNumericWidth > 0 ? FNumericWidth : FBorderWidth;
  if (FStyle != cbsNone && width > 0) {
    s += "border-style:" + std::string(kStyles[FStyle]) + ";border-width:" + std::to_string(width) + "px;";
    std::string color = IWColorToRGBString(FColor);
    if (!color.empty()) s += "border-color:" + color + ";";
  } else {
    s += "border-style:none;";
  }
  std::string bg = IWColorToRGBString(FWebColor);
  if (!bg.empty()) s += "background-color:" + bg + ";";
  if (FHScroll && FVScroll) s += "overflow:auto;";
  else if (FHScroll) s += "overflow-x:auto;";
  else if (FVScroll) s += "overflow-y:auto;";
  return s;
}

TIWHTMLTagPtr TIWContainerBorderOptions::CreateFrameTag() const {
  auto tag = TIWHTMLTag::CreateTag("div");
  tag->AddStringParam("style", FrameStyle());
  return tag;
}

// ---------------------------------------------------------------------------
// TIWCustomRegion
// ---------------------------------------------------------------------------

// The background is the control's Color (the published property), none at
// first.
TIWCustomRegion::TIWCustomRegion(rtl::TComponent* owner) : TIWContainer(owner) { SetColor(vcl::clNone); }

TIWCustomRegion::~TIWCustomRegion() = default;

TIWContainerBorderOptions* TIWCustomRegion::GetBorderOptions() {
  if (!FBorderOptions) FBorderOptions = CreateBorderOptions();
  return FBorderOptions.get();
}

std::unique_ptr<TIWContainerBorderOptions> TIWCustomRegion::CreateBorderOptions() {
  return std::make_unique<TIWContainerBorderOptions>();
}

void TIWCustomRegion::RenewBorderOptions() {
  std::unique_ptr<TIWContainerBorderOptions> fresh = CreateBorderOptions();
  if (FBorderOptions) fresh->Assign(FBorderOptions.get());
  FBorderOptions = std::move(fresh);
}

TIWAsyncCommonProperties TIWCustomRegion::GetAsyncCommonProperties() {
  TIWAsyncCommonProperties p = AllAsyncCommonProperties();
  for (int i = acpLeft; i <= acpZIndex; ++i) p.Exclude(static_cast<TIWAsyncCommonProperty>(i));
  return p;
}

TIWHTMLTagPtr TIWCustomRegion::RenderHTML(TIWCompContext& context) {
  GetBorderOptions()->PrepareForRender(GetColor(), false, false);
  TIWHTMLTagPtr tag = FBorderOptions->CreateFrameTag();
  // The children render into the region's own context, laid out by its
  // layout manager (absolute positions inside the box by default).
  InitContainerContext(context.GetWebApplication());
  TIWContainerContext& cc = *GetContainerContext();
  RenderComponents(cc, context.GetPageContext());
  LayoutChildren(*tag, cc, context.GetPageContext());
  // A region without children (a widget on a region base) keeps no empty
  // context after its render.
  if (cc.Count() == 0) ClearContainerContext();
  return tag;
}

std::string TIWCustomRegion::RenderCSSClass(TIWCompContext& context) {
  std::string css = inherited::RenderCSSClass(context);
  if (css.empty() && FClip) return " IWCLIPCONTROL";
  return css;
}

std::string TIWCustomRegion::RenderStyle(TIWCompContext& context) {
  std::string s = inherited::RenderStyle(context);
  if (FClip) s += "overflow:hidden;";
  return s;
}

TIWHTMLTagPtr TIWCustomRegion::RenderAsync(TIWCompContext& context) {
  GetBorderOptions()->PrepareForRender(GetColor(), false, false);
  auto tag = TIWHTMLTag::CreateTag("control");
  tag->AddStringParam("id", get_HTMLName());
  tag->AddStringParam("type", GetAsyncType());
  if (RenderAsyncBorders()) AddAsyncStyles(*tag, FBorderOptions->FrameStyle());
  RenderAsyncCommonProperties(context, *tag, AsyncCommonPropertiesDue());
  if (RenderAsyncSizeDue()) {
    AddAsyncStyle(*tag, "height", std::to_string(GetHTMLHeight()) + "px");
    AddAsyncStyle(*tag, "width", std::to_string(GetHTMLWidth()) + "px");
  }
  return tag;
}

}  // namespace iw
