/*
 * Puts the jQuery plugin "toolbar" on the bar's own button, or on another element when Control or
 * FAttachTo names one, and feeds it a row of icon links. Rendering writes the links into a
 * container, the options literal points the plugin at that container by id, and the start-up
 * script then binds the click handlers by the links' ids. Rendering, scripts and later updates
 * therefore have to agree on the names built from the bar's HTML name and a button's index. The
 * buttons reach their bar through the collection that holds them, and a change of hint or icon
 * during a callback goes out as script through that bar.
 */
#include "components/basic/IWZQJQToolBar.h"

#include "core/framework/options/IWZQJQPartWriter.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// TIWZQJQToolBarOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToolBarOptions, "IWZQJQToolBar") {
  using T = TIWZQJQToolBarOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_TOOLBAR_OPTIONS);
  c.Prop("Control", &T::GetControl, &T::SetControl).Attribute(zqpaServerOnly);
}

void TIWZQJQToolBarOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TOOLBAR_OPTIONS);
}

vcl::TControl* TIWZQJQToolBarOptions::GetControl() const { return dynamic_cast<vcl::TControl*>(FControl.Get()); }

// Takes the inherited literal and adds "content", which the bar supplies and no option sets. A
// missing or non-object result is replaced by an empty object first, so "content" has a place to
// go. For a bar with the HTML name TOOLBAR1 the value is "#TOOLBAR1_BUTTONS"; without a bar it is
// just "#".
ISuperObject TIWZQJQToolBarOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || !json->AsObject()) json = ISuperObject(new TSuperObject(stObject));
  TIWZQJQCustomToolBar* bar = ToolBar();
  json->AsObject()->PutS("content", "#" + (bar ? bar->GetButtonsContainerID() : std::string()));
  return json;
}

// The control is held outside the option table, so it is cleared here in addition to the inherited
// reset.
void TIWZQJQToolBarOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  FControl.Set(nullptr);
}

// ===========================================================================
// TIWZQJQToolBarBootstrapIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToolBarBootstrapIcon, "IWZQJQToolBar") {}

TIWZQJQToolBarBootstrapIcon::TIWZQJQToolBarBootstrapIcon(TIWZQJQToolBarButton* AButton)
    : TIWZQBootstrapIcon(AButton), FButton(AButton) {}

// The icon needs its button in order to clear the other kinds and to send the change, so a null
// button raises an exception here, before SetIcon has altered anything.
TIWZQJQToolBarButton* TIWZQJQToolBarBootstrapIcon::Button() const {
  if (!FButton) throw rtl::EInvalidCast("Invalid class typecast");
  return FButton;
}

void TIWZQJQToolBarBootstrapIcon::SetIcon(const std::string& AValue) {
  if (AValue == GetIcon()) return;
  TIWZQJQToolBarButton* button = Button();
  // One kind of icon at a time (a form file brings its values as they are).
  std::string keep = AValue;
  // The reset must come before the new value is stored, because it blanks this icon too. The copy
  // above keeps the text intact if AValue refers to a string that the reset clears.
  button->ResetIcons();
  TIWZQBootstrapIcon::SetIcon(keep);
  button->IconChanged();
}

// The base setters are named explicitly. This class's own SetIcon would call ResetIcons, which
// calls Clear again while the old icon is still set, and the two would recurse without end. It
// also means that clearing sends no script by itself.
void TIWZQJQToolBarBootstrapIcon::Clear() {
  TIWZQBootstrapIcon::SetIcon("");
  TIWZQBootstrapIcon::SetWhite(false);
}

// ===========================================================================
// TIWZQJQToolBarButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToolBarButton, "IWZQJQToolBar") {
  using T = TIWZQJQToolBarButton;
  c.Prop("UniqueName", [](T* b) { return b->GetUniqueName(); }).Stored(false);
  // The test asks IconIfAny, since GetIcon would create an icon object just to answer whether
  // there is one to store.
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored([](T* b) { return b->IconIfAny() && !b->IconIfAny()->GetIcon().empty(); });
  c.Prop("UIIcon", &T::GetUIIcon, &T::SetUIIcon).Default(std::string());
  c.Prop("Hint", &T::GetHint, &T::SetHint).Default(std::string());
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* b) { return b->PictureIfAny() != nullptr; });
}

TIWZQJQToolBarButton::TIWZQJQToolBarButton(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

TIWZQJQToolBarButton::~TIWZQJQToolBarButton() {
  FIcon.reset();
  // The handler is disposed of through Free, so the holder gives up its pointer first and does not
  // dispose of it a second time.
  if (TIWZQClickFunc* f = FOnClick.release()) f->Free();
  FPicture.reset();
}

// Another toolbar button is copied through the published properties; a different kind of source,
// or null, is left to the inherited Assign.
void TIWZQJQToolBarButton::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQToolBarButton*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

TIWZQJQToolBarButtons* TIWZQJQToolBarButton::GetButtons() const {
  return dynamic_cast<TIWZQJQToolBarButtons*>(GetCollection());
}

TIWZQJQCustomToolBar* TIWZQJQToolBarButton::GetToolBar() const {
  TIWZQJQToolBarButtons* buttons = GetButtons();
  return buttons ? buttons->GetToolBar() : nullptr;
}

// The name doubles as the id of the link in the page: the third button of TOOLBAR1 is
// "TOOLBAR1_2". It is computed at each call from the current index, so moving a button within the
// collection changes its name. Without a bar the part before the underscore is empty.
std::string TIWZQJQToolBarButton::GetUniqueName() const {
  TIWZQJQCustomToolBar* bar = GetToolBar();
  return (bar ? bar->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

TIWZQJQToolBarBootstrapIcon* TIWZQJQToolBarButton::GetIcon() {
  if (!FIcon) FIcon = std::make_unique<TIWZQJQToolBarBootstrapIcon>(this);
  return FIcon.get();
}

bool TIWZQJQToolBarButton::Loading() const {
  TIWZQJQCustomToolBar* bar = GetToolBar();
  return bar && bar->IsLoading();
}

// True implies that there is a bar, which is why SetHint and IconChanged use GetToolBar() after
// this test without checking it for null.
bool TIWZQJQToolBarButton::Sending() const {
  TIWZQJQCustomToolBar* bar = GetToolBar();
  return bar && bar->GetGenerateAjaxResponse(nullptr);
}

// ResetIcons blanks FUIIcon as well, so the new value is stored after it. Changing a set value to
// "" thus leaves the button with no icon, while "" on a button that has no UI icon returns at once
// and keeps its picture or Bootstrap icon.
void TIWZQJQToolBarButton::SetUIIcon(const std::string& AValue) {
  if (AValue == FUIIcon) return;
  ResetIcons();
  FUIIcon = AValue;
  IconChanged();
}

// The Bootstrap icon object survives with blank values, but the picture object is destroyed: a
// pointer obtained earlier from GetPicture must not be used after this call.
void TIWZQJQToolBarButton::ResetIcons() {
  // A form file sets each kind as it was stored: nothing is dropped then.
  if (Loading()) return;
  FUIIcon.clear();
  if (FIcon) FIcon->Clear();
  FPicture.reset();
}

void TIWZQJQToolBarButton::SetHint(const std::string& AValue) {
  if (AValue == FHint) return;
  FHint = AValue;
  // Outside a callback the stored text is enough, as RenderButtons writes it as the link's title.
  if (!Sending()) return;
  // The hint goes in as a string literal: a quote or a script end stays text.
  GetToolBar()->AddJavaScriptToAjaxResponse(TZQPart::Id(GetUniqueName()).Code() + ".attr(\"title\"," + ZQJsEscape(FHint) + ");",
                                            false, true);
}

// Created on first use with "event" as its argument text. Code that merely wants to know whether
// there is a handler asks OnClickIfAny, which creates nothing.
TIWZQClickFunc* TIWZQJQToolBarButton::GetOnClick() {
  if (!FOnClick)
    FOnClick.reset(rtl::Create<TIWZQClickFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick"),
                                               std::string("event")));
  return FOnClick.get();
}

// The picture's name is built once, when the object is created, and does not follow a later change
// of the button's index. Creating the picture leaves the other kinds of icon as they are; it takes
// precedence over them once it has a source.
TIWZQPictureEx* TIWZQJQToolBarButton::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TIWZQPictureEx>(this, "ToolBarIMG_" + GetUniqueName());
  return FPicture.get();
}

void TIWZQJQToolBarButton::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

std::string TIWZQJQToolBarButton::PictureSrc() const { return FPicture ? FPicture->GetSrc() : std::string(); }

// Several kinds can be set together after loading, so the order of the tests decides: a picture
// with a source, then the UI icon, then the Bootstrap icon. A picture gives no class because
// PictureStyle draws it. A UI icon "ui-icon-gear" gives "ui-icon ui-icon-gear".
std::string TIWZQJQToolBarButton::GetClass() const {
  if (!PictureSrc().empty()) return {};
  if (!FUIIcon.empty()) return "ui-icon " + FUIIcon;
  if (FIcon && !FIcon->GetIcon().empty()) return FIcon->GetCssClass();
  return {};
}

// A picture with its own image gives its own size. An empty one with an image index of 0 or more
// and an image list gives the size of the list's images. In the remaining cases the size stays 16
// by 16.
void TIWZQJQToolBarButton::GetPictureSize(int& AWidth, int& AHeight) const {
  AWidth = AHeight = 16;
  if (!FPicture) return;
  if (!FPicture->GetEmpty()) {
    AWidth = FPicture->GetWidth();
    AHeight = FPicture->GetHeight();
  } else if (FPicture->GetImageIndex() >= 0 && FPicture->GetImages()) {
    AWidth = FPicture->GetImages()->GetWidth();
    AHeight = FPicture->GetImages()->GetHeight();
  }
}

// An "i" element has no content to give it a size, so width and height go in along with the
// background. A 32 by 24 picture ends in "width:32px;height:24px;". An empty result tells the
// callers that there is no picture to draw.
std::string TIWZQJQToolBarButton::PictureStyle() const {
  const std::string src = PictureSrc();
  if (src.empty()) return {};
  int w = 16, h = 16;
  GetPictureSize(w, h);
  // The address goes in as a CSS string: no quote or parenthesis of it ends the url().
  return "background-image:" + rtl::CSSUrl(src) + ";width:" + std::to_string(w) + "px;height:" + std::to_string(h) + "px;";
}

std::string TIWZQJQToolBarButton::jsIconScript() const {
  // The picture is the background of the "i" (as the render draws it), so
  // the style is written again with the class; without a picture the style
  // goes.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Within(GetUniqueName(), "i"))
        .Attr("class", TZQValue::Str(GetClass()))
        .Attr("style", TZQValue::Str(PictureStyle()));
  });
}

// Outside a callback nothing is queued; the next render reads the new values.
void TIWZQJQToolBarButton::IconChanged() {
  if (Sending()) GetToolBar()->AddJavaScriptToAjaxResponse(jsIconScript(), false, true);
}

// Recognises the picture by its identity, not by its content. True means that the picture belongs
// to this button, even when there is no bar to send the script, and ends the bar's search.
bool TIWZQJQToolBarButton::AjaxPictureChanged(rtl::TObject* APicture) {
  if (!FPicture || static_cast<rtl::TObject*>(FPicture.get()) != APicture) return false;
  if (TIWZQJQCustomToolBar* bar = GetToolBar()) bar->AddJavaScriptToAjaxResponse(jsIconScript(), true, true);
  return true;
}

IIWZQJSContainer* TIWZQJQToolBarButton::GetZQJSContainer() { return GetToolBar(); }
rtl::TComponent* TIWZQJQToolBarButton::GetImplComponent() { return GetToolBar(); }

std::string TIWZQJQToolBarButton::GetHTMLName() {
  TIWZQJQCustomToolBar* bar = GetToolBar();
  return bar ? bar->GetHTMLName() : std::string();
}

std::string TIWZQJQToolBarButton::GetIWCLName() {
  TIWZQJQCustomToolBar* bar = GetToolBar();
  return bar ? bar->GetIWCLName() : std::string();
}

// Adds the hiding of the bar to this button's own click handler when HideOnButtonClick is set;
// another function object gets nothing. ABefore is false, so the hide script does not ask to run
// ahead of the handler's script.
std::string TIWZQJQToolBarButton::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  TIWZQJQCustomToolBar* bar = GetToolBar();
  if (!bar || AFunc != FOnClick.get() || !bar->GetJQToolBarOptions()->GetHideOnButtonClick()) return {};
  return bar->jsHide();
}

// ===========================================================================
// TIWZQJQToolBarButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQToolBarButtons, "IWZQJQToolBar") {}

TIWZQJQToolBarButtons::TIWZQJQToolBarButtons(TIWZQJQCustomToolBar* AOwner)
    : TZQCollection(TIWZQJQToolBarButton::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQToolBarButtons::GetOwner() const { return FOwner; }
IIWZQJSContainer* TIWZQJQToolBarButtons::GetZQJSContainer() { return FOwner; }
rtl::TComponent* TIWZQJQToolBarButtons::GetImplComponent() { return FOwner; }
std::string TIWZQJQToolBarButtons::GetHTMLName() { return FOwner ? FOwner->GetHTMLName() : std::string(); }
std::string TIWZQJQToolBarButtons::GetIWCLName() { return FOwner ? FOwner->GetIWCLName() : std::string(); }

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomToolBar, "IWZQJQToolBar") {}

RTL_DEFINE_CLASS(TIWZQJQToolBar, "IWZQJQToolBar") {
  using T = TIWZQJQToolBar;
  c.Prop("JQToolBarOptions", &T::GetJQToolBarOptions, &T::SetJQToolBarOptions).Stored(&T::HasJQToolBarOptions);
  c.Prop("JQToolBarButtons", &T::GetJQToolBarButtons, &T::SetJQToolBarButtons).Stored(&T::HasJQToolBarButtons);
  c.Prop("Enabled", [](T* b) { return b->GetEnabled(); }, [](T* b, bool v) { b->SetEnabled(v); }).Default(true);
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("Caption", [](T* b) { return b->GetCaption(); }, [](T* b, const std::string& v) { b->SetCaption(v); })
      .Stored(false);
  c.Prop("JQButtonOptions", &T::GetJQButtonOptions, &T::SetJQButtonOptions).Stored(&T::HasJQButtonOptions);
  c.Prop("Action", &T::GetAction, &T::SetAction);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ConfirmationMsg", &T::GetConfirmationMsg, &T::SetConfirmationMsg).Default("");
}

TIWZQJQCustomToolBar::TIWZQJQCustomToolBar(rtl::TComponent* AOwner) : TIWZQJQCustomButton(AOwner) {}

TIWZQJQCustomToolBar::~TIWZQJQCustomToolBar() {
  FJQToolBarOptions.Free();
  // The buttons refer back to this bar, so they are freed while it still exists. The null
  // afterwards is what the loops over the buttons read as "no buttons".
  if (FButtons) FButtons->Free();
  FButtons = nullptr;
}

TIWZQJQToolBarButtons* TIWZQJQCustomToolBar::GetJQToolBarButtons() {
  if (!FButtons) FButtons = rtl::Create<TIWZQJQToolBarButtons>(this);
  return FButtons;
}

// Returns a jQuery expression for the foreign element the plugin sits on, or "" when the bar uses
// its own button. Control wins over FAttachTo. Markup, start-up, show and hide all take their
// decision from this one result, so that they address the same element.
std::string TIWZQJQCustomToolBar::GetToolBarCustomSelector() {
  if (vcl::TControl* control = GetJQToolBarOptions()->GetControl()) return TZQPart::Id(ZQGetCtrlHTMLName(control)).Code();
  if (!FAttachTo.empty()) return TZQPart::Id(FAttachTo).Code();
  return {};
}

// Shared by RenderButtons, which writes it as the container's id, and by the options literal,
// which refers to it with "#". Changing it in one place alone would leave the plugin without its
// content.
std::string TIWZQJQCustomToolBar::GetButtonsContainerID() { return GetHTMLName() + "_BUTTONS"; }

std::string TIWZQJQCustomToolBar::jsShow() {
  const std::string selector = GetToolBarCustomSelector();
  return (selector.empty() ? GetIDJQuery() : selector) + ".toolbar(\"show\");";
}

std::string TIWZQJQCustomToolBar::jsHide() {
  const std::string selector = GetToolBarCustomSelector();
  return (selector.empty() ? GetIDJQuery() : selector) + ".toolbar(\"hide\");";
}

void TIWZQJQCustomToolBar::Show() { AddJavaScriptToResponse(jsShow(), true, true); }
void TIWZQJQCustomToolBar::Hide() { AddJavaScriptToResponse(jsHide(), true, true); }

void TIWZQJQCustomToolBar::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomButton::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jqtoolbar/jquery.toolbar.js" : "jqtoolbar/jquery.toolbar.min.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomToolBar::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomButton::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, IWZQJQBootstrapCSSIcons(), IsDesigning());
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                ZQJavascriptDebug() ? "jqtoolbar/jquery.toolbars.css" : "jqtoolbar/jquery.toolbars.min.css", IsDesigning());
  return tag;
}

// Writes one link per button into the container, under the ids that WritePlugin and the update
// scripts look up later. The container is written even when there are no buttons, since the
// literal refers to it regardless.
void TIWZQJQCustomToolBar::RenderButtons(iw::TIWHTMLTag* AParent) {
  iw::TIWHTMLTag* holder = AParent->AddTag("div");
  holder->AddStringParam("id", GetButtonsContainerID());
  for (int i = 0; FButtons && i < FButtons->GetCount(); ++i) {
    TIWZQJQToolBarButton* button = FButtons->GetItem(i);
    iw::TIWHTMLTag* a = holder->AddTag("a");
    // The link has no page to go to; this address keeps a click from navigating, and the handler
    // bound by WritePlugin does the work.
    a->AddStringParam("href", "javascript:void(0)");
    a->AddStringParam("id", button->GetUniqueName());
    if (!button->GetHint().empty()) a->AddStringParam("title", button->GetHint());
    // The "i" is written even for a button without an icon, because jsIconScript merely sets
    // attributes on an existing element. An icon chosen later in a callback would otherwise have
    // nowhere to appear.
    iw::TIWHTMLTag* icon = a->AddTag("i");
    if (const std::string style = button->PictureStyle(); !style.empty())
      icon->AddStringParam("style", style);
    else if (const std::string cls = button->GetClass(); !cls.empty())
      icon->AddStringParam("class", cls);
  }
}

// On a foreign element no button is drawn: a tag with an empty name carries just the container
// with the links. In the designer that container is left out too, while a bar on its own button
// still gets it there.
iw::TIWHTMLTagPtr TIWZQJQCustomToolBar::GetHtmlTag(iw::TIWCompContext& AContext) {
  const bool custom = !GetToolBarCustomSelector().empty();
  iw::TIWHTMLTagPtr result = custom ? iw::TIWHTMLTag::CreateTag("") : TIWZQJQCustomButton::GetHtmlTag(AContext);
  if (!(custom && IsDesigning())) RenderButtons(result.get());
  return result;
}

void TIWZQJQCustomToolBar::WritePlugin(TZQWidgetOps& AOps) {
  const std::string selector = GetToolBarCustomSelector();
  TIWZQJQToolBarOptions* o = GetJQToolBarOptions();
  // The plugin goes on the chosen element first, and its literal names the container that
  // RenderButtons wrote. The click handlers follow on the links themselves.
  AOps.At(selector.empty() ? TZQPart::Element(this) : TZQPart::Expr(selector))
      .Method("toolbar", {TZQValue::Code(JSonLiteral(o->GetJSon()))});
  const bool hide = o->GetHideOnButtonClick();
  for (int i = 0; FButtons && i < FButtons->GetCount(); ++i) {
    TIWZQJQToolBarButton* button = FButtons->GetItem(i);
    // With HideOnButtonClick off, a button without a script has nothing to run and is skipped.
    // With it on, each button is bound, and GetOnClick below creates the missing handler so that
    // GetFixedScript can supply the hide call.
    if (!hide && !(button->OnClickIfAny() && button->OnClickIfAny()->GetHasScript())) continue;
    // The handler stands between blanks.
    AOps.At(TZQPart::Id(button->GetUniqueName()))
        .Method("on", {TZQValue::Str("click"), TZQValue::Code(" " + button->GetOnClick()->GetScriptToExecute() + " ")});
  }
}

std::string TIWZQJQCustomToolBar::GetRenderScript() {
  // On its own element the bar is a button first: the button's start-up,
  // ended with a line break, comes before the plugin's.
  TIWZQJScript button;
  if (GetToolBarCustomSelector().empty()) button.Add(TIWZQJQCustomButton::GetRenderScript());
  const std::string js = ZQLinesText(TZQBreaks::AfterEach, button);
  // The designer gets at most the button's start-up: neither the plugin nor the click handlers are
  // started there.
  if (IsDesigning()) return js;
  TZQPartWriter plugin([this](TZQWidgetOps& ops) { WritePlugin(ops); });
  return js + ZQWidgetRenderScript(&plugin);
}

std::string TIWZQJQCustomToolBar::GetDocumentationLink() { return "http://paulkinzett.github.io/toolbar/"; }

// The inherited handling runs first, then the buttons are asked in turn until one recognises the
// picture as its own.
void TIWZQJQCustomToolBar::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQCustomButton::AjaxPictureChanged(Sender);
  for (int i = 0; FButtons && i < FButtons->GetCount(); ++i)
    if (FButtons->GetItem(i)->AjaxPictureChanged(Sender)) return;
}

// The button collection is emptied but kept, so pointers to the collection stay valid while
// pointers to its buttons do not. Resetting the options creates them if they did not exist yet.
void TIWZQJQCustomToolBar::ResetJSonProps() {
  TIWZQJQCustomButton::ResetJSonProps();
  if (FButtons) FButtons->Clear();
  GetJQToolBarOptions()->ResetProps();
}

}  // namespace zq
