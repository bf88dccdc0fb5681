/*
 * Serves a jQuery lightbox for page controls and pictures: it builds the hidden gallery links, the
 * script that binds them and the scripts that drive an open box. On a render, GetHtmlTag emits the
 * gallery's links and WriteWidgetScript turns those and the listed controls' links into lightbox
 * triggers with one set of options. Later calls such as Show or Close are built by the options
 * object and sent through its ZQAddJavaScriptToExec, which picks the route by owner. Lists, items
 * and options find their lightbox through their owners. The link ids, group rels and the
 * "component" marker tie markup to script, so both sides must build them alike.
 */
#include "components/rich/IWZQJQFancyBox.h"

#include "core/framework/common/IWZQJQAppUrl.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

std::string IWZQJQJSFancyBox() {
  return ZQJavascriptDebug() ? "jquery.fancybox-1.3.4.js" : "jquery.fancybox-1.3.4.pack.js";
}

// The search starts with AOwner itself, so passing the lightbox returns it at once. A null
// argument, or a chain without a lightbox, gives null, which the naming methods below turn into an
// empty prefix.
TIWZQJQCustomFancyBox* ZQFancyBoxOf(rtl::TPersistent* AOwner) {
  for (rtl::TPersistent* o = AOwner; o; o = o->GetOwner())
    if (auto* box = dynamic_cast<TIWZQJQCustomFancyBox*>(o)) return box;
  return nullptr;
}

// ===========================================================================
// The listed controls
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFancyBoxControl, "IWZQJQFancyBox") {}

RTL_DEFINE_CLASS(TIWZQJQFancyBoxControlList, "IWZQJQFancyBox") {}

// Passing the item class here is what the static_casts in Add and GetItem rely on.
TIWZQJQFancyBoxControlList::TIWZQJQFancyBoxControlList(rtl::TPersistent* AOwner)
    : TIWZQJQLightboxControlList(AOwner, TIWZQJQFancyBoxControl::StaticClass()) {}

// ===========================================================================
// The gallery
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFancyBoxImageGalleryItem, "IWZQJQFancyBox") {
  // HasPicture only tests the pointer, so asking whether to store the property does not create a
  // picture, as GetPicture would.
  c.Prop("Picture", &TIWZQJQFancyBoxImageGalleryItem::GetPicture, &TIWZQJQFancyBoxImageGalleryItem::SetPicture)
      .Stored(&TIWZQJQFancyBoxImageGalleryItem::HasPicture);
  c.Prop("Alt", &TIWZQJQFancyBoxImageGalleryItem::GetAlt, &TIWZQJQFancyBoxImageGalleryItem::SetAlt)
      .Default(std::string());
}

TIWZQJQFancyBoxImageGalleryItem::~TIWZQJQFancyBoxImageGalleryItem() {
  // The pointer is released first so that Free alone destroys the picture and the unique_ptr does
  // not delete it again.
  if (TIWZQPictureEx* p = FPicture.release()) p->Free();
}

// A source of this class is copied through its published properties, Picture and Alt among them;
// any other source is left to the base class.
void TIWZQJQFancyBoxImageGalleryItem::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQFancyBoxImageGalleryItem*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

// Once this has run, HasPicture is true even if no image was ever loaded, so code that only wants
// to look must test HasPicture first.
TIWZQPictureEx* TIWZQJQFancyBoxImageGalleryItem::GetPicture() {
  if (!FPicture)
    FPicture.reset(rtl::Create<TIWZQPictureEx>(static_cast<rtl::TPersistent*>(this), GetUniqueId(), false,
                                               std::string()));
  return FPicture.get();
}

void TIWZQJQFancyBoxImageGalleryItem::SetPicture(TIWZQPictureEx* AValue) {
  // The object passed in is never adopted: the item keeps its own picture and assigns from the
  // other. Setting the picture it already holds does nothing, and neither does setting null while
  // there is none.
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

std::string TIWZQJQFancyBoxImageGalleryItem::GetUniqueId() {
  TIWZQJQCustomFancyBox* box = ZQFancyBoxOf(GetCollection());
  // With a lightbox named Box1, the third item gives "Box1_IMG2"; with no lightbox in the owner
  // chain it would be "_IMG2". The number is the item's current position, so it changes when items
  // before it are removed.
  return (box ? box->GetName() : std::string()) + "_IMG" + std::to_string(GetIndex());
}

RTL_DEFINE_CLASS(TIWZQJQFancyBoxImageGalleryList, "IWZQJQFancyBox") {}

TIWZQJQFancyBoxImageGalleryList::TIWZQJQFancyBoxImageGalleryList(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQFancyBoxImageGalleryItem::StaticClass()), FOwner(AOwner) {}

// The suffix differs from the "_FancyBoxGroup" of the listed controls, so pictures and controls of
// one lightbox form separate groups.
std::string TIWZQJQFancyBoxImageGalleryList::GetGroupRel() {
  TIWZQJQCustomFancyBox* box = ZQFancyBoxOf(this);
  return (box ? box->GetHTMLName() : std::string()) + "_vGallery";
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQContainerViewFancyBoxSWF, "IWZQJQFancyBox") { ZQ_OPTION_PUBLISH(c, ZQ_FANCYBOX_SWF_OPTIONS); }

// The base members come first, then those of the option table. The same table drives publishing
// and the accessors, so an option is added in the table, not here.
void TIWZQJQContainerViewFancyBoxSWF::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FANCYBOX_SWF_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQFancyBoxOptions, "IWZQJQFancyBox") {
  ZQ_OPTION_PUBLISH(c, ZQ_FANCYBOX_OPTIONS);
  // On unless switched off: stored whenever it is off, so that a lightbox
  // switched off in the form stays off when the form is loaded.
  c.Prop("Enable", &TIWZQJQFancyBoxOptions::GetEnable, &TIWZQJQFancyBoxOptions::SetEnable)
      .Default(true)
      .Attribute(zqpaServerOnly);
}

void TIWZQJQFancyBoxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FANCYBOX_OPTIONS);
}

void TIWZQJQFancyBoxOptions::SetHref(const std::string& AValue) {
  auto* owner = dynamic_cast<rtl::TComponent*>(GetOwnerObj());
  // While designing, the link is kept as typed; at run time it goes through ZQApplicationUrl. An
  // owner that is not a component counts as running.
  const bool designing = owner && owner->IsDesigning();
  SetStringValue(fbHref, designing ? AValue : ZQApplicationUrl(AValue));
}

TIWZQJQCustomFancyBox* TIWZQJQFancyBoxOptions::GetFancyBox() const {
  return dynamic_cast<TIWZQJQCustomFancyBox*>(GetOwnerObj());
}

std::string TIWZQJQFancyBoxOptions::GetJsPrefix() { return TZQScriptWriter(ZQJQuery).Code(".fancybox").Take(); }

namespace {
/// The selector of a group's link: "a[rel='<rel>']:eq(<index>)".
std::string GroupItemSelector(const std::string& ARel, int AIndex) {
  // The index is zero-based over the matching links in document order: index 2 with rel
  // "BOX_vGallery" gives "a[rel='BOX_vGallery']:eq(2)", the third link.
  return "a[rel='" + ARel + "']:eq(" + std::to_string(AIndex) + ")";
}
}  // namespace

// The target depends on the owner: a control that carries the options itself is its own target and
// the index is ignored; a lightbox with a gallery uses the gallery even if it also lists controls;
// otherwise the listed control is taken. The script then simulates a user's click on that element.
void TIWZQJQFancyBoxOptions::Show(int AIndex) {
  if (AIndex < 0) AIndex = 0;
  TIWZQJQCustomFancyBox* box = GetFancyBox();
  // The element whose link opens the lightbox.
  TZQPart element = TZQPart::Expr("");
  if (!box) {
    IIWZQJSContainer* control = GetZQJSContainer();
    if (!control) return;
    element = TZQPart::Element(control);
  } else if (!box->HasGallery()) {
    if (!box->HasControls() || AIndex >= box->GetControlList()->GetCount()) return;
    TIWZQJQFancyBoxControl* item = box->GetControlList()->GetItem(AIndex);
    if (!item) return;
    // Links of a group share one rel and are picked by position; ungrouped ones are found by the
    // id of their own link.
    element = box->GetIsGroup() ? TZQPart::Select(GroupItemSelector(box->GetGroupRel(), AIndex))
                                : TZQPart::Id(item->GetTagAId());
  } else {
    TIWZQJQFancyBoxImageGalleryList* gallery = box->GetImageGallery();
    if (AIndex >= gallery->GetCount()) AIndex = 0;
    element = TZQPart::Select(GroupItemSelector(gallery->GetGroupRel(), AIndex));
  }
  ZQAddJavaScriptToExec(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The element is looked up once and kept in $el, so both triggers act on the same match: first
    // mouseenter on its children, then click on itself.
    ops.Splice(TZQScriptWriter("var $el = ").Code(element.Code()).Code(";").Take());
    const TZQPart el = TZQPart::Expr("$el");
    ops.At(el).Method("children").Method("trigger", {TZQValue::Str("mouseenter")});
    ops.At(el).Method("trigger", {TZQValue::Str("click")});
  }));
}

// The first route that fits wins: the lightbox, then the owning control if it is answering a
// callback, then the session's active form. With no session or no active form the script is
// dropped silently.
void TIWZQJQFancyBoxOptions::ZQAddJavaScriptToExec(const std::string& AScript) {
  if (TIWZQJQCustomFancyBox* box = GetFancyBox()) {
    box->AddJavaScriptToResponse(AScript, true, true);
    return;
  }
  if (IIWZQJSContainer* control = GetZQJSContainer(); control && control->GetGenerateAjaxResponse(nullptr)) {
    zq::ZQAddJavaScriptToAjaxResponse(AScript);
    return;
  }
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  auto* form = session ? dynamic_cast<iw::TIWAppForm*>(session->GetActiveForm()) : nullptr;
  if (!form) return;
  std::string script = AScript;
  // Only this last route adds the catch block, and only when both debug switches are on.
  if (ZQJavascriptDebug() && ZQScriptDebugCatch)
    script = "try { " + script + "} catch(err) { alert(\"Script Error \" + err.message + \" in IW Ajax Response!\") }";
  form->InitPageContext().AddToInitProc(script);
}

// ===========================================================================
// The lightbox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomFancyBox, "IWZQJQFancyBox") {}

RTL_DEFINE_CLASS(TIWZQJQFancyBox, "IWZQJQFancyBox") {
  c.Prop("JQFancyBoxOptions", &TIWZQJQCustomFancyBox::GetJQFancyBoxOptions,
         &TIWZQJQCustomFancyBox::SetJQFancyBoxOptions);
  c.Prop("ControlList", &TIWZQJQCustomFancyBox::GetControlList, &TIWZQJQCustomFancyBox::SetControlList)
      .Stored(&TIWZQJQCustomFancyBox::HasControls);
  c.Prop("IsGroup", &TIWZQJQCustomFancyBox::GetIsGroup, &TIWZQJQCustomFancyBox::SetIsGroup).Default(false);
  // It has no setter and is not stored, so it only shows the version.
  c.Prop("PluginVersion", &TIWZQJQCustomFancyBox::GetPluginVersion).Stored(false);
  c.Prop("ImageGallery", &TIWZQJQCustomFancyBox::GetImageGallery, &TIWZQJQCustomFancyBox::SetImageGallery)
      .Stored(&TIWZQJQCustomFancyBox::HasGallery);
}

TIWZQJQCustomFancyBox::TIWZQJQCustomFancyBox(rtl::TComponent* AOwner) : TIWZQJQCustomLightbox(AOwner) {
  GetJQFancyBoxOptions()->SetEnable(true);
}

TIWZQJQCustomFancyBox::~TIWZQJQCustomFancyBox() {
  FOptions.Free();
  FImageGallery.reset();
}

TIWZQJQFancyBoxImageGalleryList* TIWZQJQCustomFancyBox::GetImageGallery() {
  // The lightbox passes itself as owner, which is how the list and its items find it for their
  // names.
  if (!FImageGallery) FImageGallery = std::make_unique<TIWZQJQFancyBoxImageGalleryList>(this);
  return FImageGallery.get();
}

void TIWZQJQCustomFancyBox::ResetJSonProps(bool AClearLists) {
  if (AClearLists) {
    if (HasControls()) GetControlList()->Clear();
    // The field is tested directly because GetImageGallery would create a list just to empty it.
    if (FImageGallery) FImageGallery->Clear();
  }
  GetJQFancyBoxOptions()->ResetProps();
  // Enable lives in a plain field outside the option table, so it is switched back on separately.
  GetJQFancyBoxOptions()->SetEnable(true);
  SetIsGroup(false);
}

// The base class's links go in first, followed by the lightbox script and then its easing and
// mouse wheel helpers.
void TIWZQJQCustomFancyBox::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomLightbox::GetScriptLinks(AList);
  for (const std::string& f : {"FancyBox/" + IWZQJQJSFancyBox(), std::string("FancyBox/jquery.easing-1.3.pack.js"),
                               std::string("FancyBox/jquery.mousewheel-3.0.4.pack.js")})
    AddLinkOnce(AList, f);
}

iw::TIWHTMLTagPtr TIWZQJQCustomFancyBox::GetHtmlTag(iw::TIWCompContext*) {
  // Without pictures there is no markup at all; listed controls do not need this div.
  if (!HasGallery()) return nullptr;
  iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
  div->AddStringParam("style", "display:none;");
  // GetPluginDestroyJs finds the div by this attribute, so the value must stay the same in both
  // places.
  div->AddStringParam("component", GetJQHTMLName() + "_fancybox");
  const std::string rel = FImageGallery->GetGroupRel();
  for (int i = 0; i < FImageGallery->GetCount(); ++i) {
    TIWZQJQFancyBoxImageGalleryItem* item = FImageGallery->GetItem(i);
    // Testing HasPicture first keeps rendering from creating empty pictures. An item whose picture
    // has no source gets no link either.
    if (!item->HasPicture()) continue;
    const std::string src = item->GetPicture()->GetSrc();
    if (src.empty()) continue;
    iw::TIWHTMLTag* a = div->AddTag("a");
    a->AddStringParam("id", item->GetUniqueId());
    a->AddStringParam("href", src);
    a->AddStringParam("title", item->GetAlt());
    a->AddStringParam("rel", rel);
    a->AddTag("img")->AddStringParam("src", src);
  }
  return div;
}

// The stylesheet is added on each render, even with an empty gallery, since listed controls need
// it too; debugging selects the unminified one.
iw::TIWHTMLTagPtr TIWZQJQCustomFancyBox::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomLightbox::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                ZQJavascriptDebug() ? "_fancybox/jquery.fancybox-1.3.4.css" : "_fancybox/jquery.fancybox-1.3.4.min.css",
                IsDesigning());
  return tag;
}

std::string TIWZQJQCustomFancyBox::GetRenderScript() { return ZQWidgetRenderScript(this); }

void TIWZQJQCustomFancyBox::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQFancyBoxOptions* o = GetJQFancyBoxOptions();
  if (AChanged || !o->GetEnable()) return;
  // The options are written out once and shared by the control links and the gallery, so both open
  // with the same settings.
  const TZQValue options = OptionsLiteral(o);
  TZQWidgetOps ops(AScript);
  // The guard calls init only if the plugin is loaded and not yet initialized.
  WriteControlLinks(ops, R"(if((typeof $.fancybox != "undefined") && (!$.fancybox.initialized())) $.fancybox.init();)",
                    "fancybox", options);
  // One call binds every gallery link, since they all carry the same rel.
  if (HasGallery())
    ops.At(TZQPart::Select("a[rel=" + FImageGallery->GetGroupRel() + "]")).Method("fancybox", {options});
}

// The base class's clean-up comes first. Then each div marked for this lightbox has its parent
// element removed, which takes the div and its links along.
std::string TIWZQJQCustomFancyBox::GetPluginDestroyJs() {
  const std::string removeParent =
      TZQWidgetOps::Text([](TZQWidgetOps& ops) { ops.At(TZQPart::Of("el").Parent()).Method("remove"); });
  TIWZQJScript handler;
  handler.Add("function(i,el){");
  handler.Add("  " + removeParent);
  handler.Add("}");
  TIWZQJScript lines;
  lines.Add(TIWZQJQCustomLightbox::GetPluginDestroyJs());
  lines.Add(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Select("div[component='" + GetJQHTMLName() + "_fancybox']"))
        .Method("each", {TZQValue::Code(ZQLinesText(TZQBreaks::Between, handler))});
  }));
  return ZQLinesText(TZQBreaks::Between, lines);
}

}  // namespace zq
