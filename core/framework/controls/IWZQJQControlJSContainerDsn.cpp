/*
 * Produces the preview page of a control in the form designer and decides whether a control may be
 * dropped into another one. A page request gathers the control's links, script and callbacks into
 * a parts record, and one builder turns that into a tag tree, head first and then body. Behaviour
 * a control class overrides is found by a cast to the designer interface, with the ZQBase
 * functions as fallback. Refresh requests go through a process-wide table from control to paint
 * handler, so they do nothing until a handler is attached. The settings source and the dialog are
 * shared globals, copied under a lock and called after it is released.
 */
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDesignNotice.h"

#include <map>
#include <mutex>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// Design-time code runs on the designer's thread; the lock only keeps the
// settings source and dialog consistent when a test or tool swaps them.
std::mutex gLock;
// Both globals start empty. Without a source the default settings apply; without a dialog a notice
// is dropped and a question counts as answered with No.
TIWZQDesignSettingsProvider gSettingsProvider;
TIWZQDesignConfirmDialog gConfirmDialog;

/// Remembers which paint handler belongs to which control, and forgets the
/// link when the control is freed (so a later control at the same address
/// never inherits it).
class TPaintHandlerLinks : public rtl::TComponent {
  RTL_DECLARE_CLASS(TPaintHandlerLinks, rtl::TComponent)

 public:
  explicit TPaintHandlerLinks(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

  // A plain lookup that never inserts, so asking about an unknown control leaves the table as it
  // was.
  IIWZQJQPaintHandlerDsn* Find(vcl::TControl* AControl) const {
    auto it = FLinks.find(AControl);
    return it == FLinks.end() ? nullptr : it->second;
  }

  // Keeps one free notification per linked control. Set(c, h1), Set(c, h2), Set(c, null) registers
  // once, swaps the handler without registering again, then erases the entry and unregisters. The
  // table does not own the handlers: an entry goes away only through a null handler here or when
  // the control is freed, so a handler has to stay alive as long as its link.
  void Set(vcl::TControl* AControl, IIWZQJQPaintHandlerDsn* AHandler) {
    const bool known = FLinks.count(AControl) != 0;
    if (!AHandler) {
      if (known) {
        FLinks.erase(AControl);
        RemoveFreeNotification(AControl);
      }
      return;
    }
    FLinks[AControl] = AHandler;
    if (!known) FreeNotification(AControl);
  }

 protected:
  // Runs when a linked control is freed; the entry is dropped before the base class does its own
  // bookkeeping.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    if (AOperation == rtl::opRemove) EraseComponent(AComponent);
    rtl::TComponent::Notification(AComponent, AOperation);
  }

 private:
  // The freed component arrives as a base pointer, possibly with its derived parts already
  // destroyed, so casting it down to TControl would be unreliable. Each key is converted up and
  // compared by address instead. Taking the iterator from erase keeps the loop valid.
  void EraseComponent(rtl::TComponent* AComponent) {
    for (auto it = FLinks.begin(); it != FLinks.end();) {
      if (static_cast<rtl::TComponent*>(it->first) == AComponent)
        it = FLinks.erase(it);
      else
        ++it;
    }
  }
  std::map<vcl::TControl*, IIWZQJQPaintHandlerDsn*> FLinks;
};

TPaintHandlerLinks& Links() {
  // Lives as long as the process: controls freed during static destruction
  // still find it.
  static TPaintHandlerLinks* links = rtl::Create<TPaintHandlerLinks>(nullptr);
  return *links;
}

// A cross-cast: the container class does not itself derive from the designer interface, so this
// finds it only when the control's own class implements both. Null in gives null out.
IIWZQJSContainerDsn* DsnOf(TIWZQJSContainer* AControl) { return dynamic_cast<IIWZQJSContainerDsn*>(AControl); }

iw::TIWHTMLTag* AddMeta(iw::TIWHTMLTag* AHead, const std::string& AEquiv, const std::string& AContent) {
  iw::TIWHTMLTag* meta = AHead->AddTag("meta");
  meta->AddStringParam("http-equiv", AEquiv);
  meta->AddStringParam("content", AContent);
  return meta;
}

void AddScriptLink(iw::TIWHTMLTag* AParent, const std::string& ASrc) {
  iw::TIWHTMLTag* script = AParent->AddTag("script");
  script->AddStringParam("type", "text/javascript");
  script->AddStringParam("src", ASrc);
}

void AddStyleSheetLink(iw::TIWHTMLTag* AParent, const std::string& AHref) {
  iw::TIWHTMLTag* link = AParent->AddTag("link");
  link->AddStringParam("rel", "stylesheet");
  link->AddStringParam("type", "text/css");
  link->AddStringParam("href", AHref);
}

// Compares the last three characters without regard to case, so "Grid.Js" counts as a script and
// "grid.css" does not. The size test must come first, because the subtraction would wrap around
// for a shorter name.
bool EndsWithJs(const std::string& AFile) {
  return AFile.size() >= 3 && rtl::UpperCase(AFile.substr(AFile.size() - 3)) == ".JS";
}

// The order of the links matters, since of two equally specific CSS rules the later one wins: the
// theme comes before the library's own sheet. The mobile branch returns early and ignores the
// theme name.
void AddStyleSheets(bool AMobile, iw::TIWHTMLTag* AHolder, const std::string& AThemeName) {
  if (AMobile) {
    AddStyleSheetLink(AHolder, ZQCssUrlBase + JqMCSSFileName());
    AddStyleSheetLink(AHolder, ZQCssUrlBase + JqMStructureCSSFileName());
    AddStyleSheetLink(AHolder, ZQCssUrlBase + JqMCSSHelperFileName());
    return;
  }
  AddStyleSheetLink(AHolder, ZQThemeUrlBase + AThemeName + "/" + "jquery-ui.css");
  AddStyleSheetLink(AHolder, ZQCssUrlBase + JQZQCssFile());
  if (ZQJSErrorHandler) AddStyleSheetLink(AHolder, ZQCssUrlBase + JQZQDebugConsoleCssFile());
}

void AddContentFiles(TIWZQJSContainer* AControl, iw::TIWHTMLTag* AHead) {
  // One copy of the settings serves the whole function, so the switches and the file list come
  // from the same answer.
  const TIWZQDesignPageSettings settings = ZQDesignPageSettings();
  std::vector<std::string> files;
  // Global files come first and the form's own files are appended, so a form's style sheet can
  // override a global one. With the default settings both switches are off and nothing is added.
  if (settings.LoadGlobalFiles) files = settings.GlobalContentFiles;
  if (settings.LoadIWFormFiles)
    if (iw::TIWAppForm* form = AControl->GetRootForm()) {
      const auto& own = form->GetContentFiles();
      files.insert(files.end(), own.begin(), own.end());
    }
  for (const std::string& file : files) {
    if (file.empty()) continue;
    if (EndsWithJs(file))
      AddScriptLink(AHead, file);
    else
      AddStyleSheetLink(AHead, file);
  }
}

}  // namespace

RTL_DEFINE_CLASS(TPaintHandlerLinks, "IWZQJQControlJSContainerDsn") {}

// ---------------------------------------------------------------------------
// Settings source and dialog
// ---------------------------------------------------------------------------

void ZQSetDesignSettingsProvider(TIWZQDesignSettingsProvider AProvider) {
  std::lock_guard guard(gLock);
  gSettingsProvider = std::move(AProvider);
}

TIWZQDesignPageSettings ZQDesignPageSettings() {
  // The source is copied under the lock and called outside it. The mutex is not recursive, so a
  // source that called back into the setters or this function while it was held would deadlock.
  TIWZQDesignSettingsProvider provider;
  {
    std::lock_guard guard(gLock);
    provider = gSettingsProvider;
  }
  return provider ? provider() : TIWZQDesignPageSettings{};
}

void ZQSetDesignConfirmDialog(TIWZQDesignConfirmDialog ADialog) {
  std::lock_guard guard(gLock);
  gConfirmDialog = std::move(ADialog);
}

void ZQDesignNotice(const std::string& AText) {
  TIWZQDesignConfirmDialog dialog;
  {
    std::lock_guard guard(gLock);
    dialog = gConfirmDialog;
  }
  // The user's answer is ignored, as OK is the only button offered.
  if (dialog) dialog(AText, vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
}

// ---------------------------------------------------------------------------
// Overridable operations: base answers
// ---------------------------------------------------------------------------

bool IIWZQJSContainerDsn::AcceptDesignTimeControlWithin(vcl::TControl*, std::string&, bool& AAsk) {
  // Asking rather than accepting or refusing makes ZQDesignControlListChange put its confirmation
  // question to the developer.
  AAsk = true;
  return false;
}

iw::TIWHTMLTagPtr IIWZQJSContainerDsn::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  // The base answers are free functions taking a container, so they also serve controls that do
  // not implement this interface. If the implementing object is not a container, the cast gives
  // null and so does the result.
  return ZQBaseRenderDesignHTML(dynamic_cast<TIWZQJSContainer*>(this), AStyleSheets);
}

iw::TIWHTMLTagPtr IIWZQJSContainerDsn::GetDesignTag() {
  return ZQBaseGetDesignTag(dynamic_cast<TIWZQJSContainer*>(this));
}

iw::TIWHTMLTagPtr ZQBaseGetDesignTag(TIWZQJSContainer* AControl) {
  if (!AControl) return nullptr;
  // The context carries the control alone, with null for the other two arguments, so a GetHtmlTag
  // override reached from here has to cope without them.
  iw::TIWCompContext context(AControl, nullptr, nullptr);
  return AControl->GetHtmlTag(context);
}

iw::TIWHTMLTagPtr ZQBaseRenderDesignHTML(TIWZQJSContainer* AControl, iw::TIWHTMLTag*) {
  if (!AControl) return nullptr;
  auto div = iw::TIWHTMLTag::CreateTag("div");
  div->AddStringParam("ID", AControl->GetHTMLName());
  if (!AControl->GetCss().empty()) div->AddStringParam("class", AControl->GetCss());
  IIWZQJSContainerDsn* dsn = DsnOf(AControl);
  // Goes through the virtual GetDesignTag when there is one, so a class can replace just the inner
  // tag and keep this outer element. A null inner tag leaves the div empty.
  iw::TIWHTMLTagPtr inner = dsn ? dsn->GetDesignTag() : ZQBaseGetDesignTag(AControl);
  if (inner) div->AddTag(std::move(inner));
  return div;
}

// An override of RenderDesignHTML that wants the standard element must call
// ZQBaseRenderDesignHTML; calling this function would lead straight back into the override without
// end.
iw::TIWHTMLTagPtr ZQRenderDesignHTML(TIWZQJSContainer* AControl, iw::TIWHTMLTag* AStyleSheets) {
  if (IIWZQJSContainerDsn* dsn = DsnOf(AControl)) return dsn->RenderDesignHTML(AStyleSheets);
  return ZQBaseRenderDesignHTML(AControl, AStyleSheets);
}

bool ZQGetInvalidateBrowserOnCreate(TIWZQJSContainer* AControl) {
  IIWZQJSContainerDsn* dsn = DsnOf(AControl);
  return dsn && dsn->GetInvalidateBrowserOnCreate();
}

// ---------------------------------------------------------------------------
// Design page
// ---------------------------------------------------------------------------

void ZQRenderDesignScriptLinks(iw::TIWHTMLTag* AHead, const rtl::TStrings* AFiles) {
  for (int i = 0; AFiles && i < AFiles->GetCount(); ++i)
    AddScriptLink(AHead, ZQGetLink(ZQJsUrlBase, AFiles->GetStrings(i), true));
}

iw::TIWHTMLTagPtr ZQBuildDesignHTMLPage(const TIWZQDesignPageParts& AParts, const std::string& AThemeName) {
  // Built into a tree owned here: a step that raises frees what was built.
  auto html = iw::TIWHTMLTag::CreateTag("html");
  // The head, body and holder pointers are borrowed from the tree and stay valid only while html
  // owns it.
  iw::TIWHTMLTag* head = html->AddTag("head");
  AddMeta(head, "Content-Type", "text/html")->AddStringParam("charset", "UTF-8");
  AddMeta(head, "cache-control", "no-cache");
  AddMeta(head, "pragma", "no-cache");
  AddMeta(head, "Script-Type\"", "text/javascript");
  head->AddTag("style")->AddStringParam("type", "text/css");
  // Linked files precede the inline start-up script, because a browser runs such scripts in
  // document order and the inline one may use what the files define.
  ZQRenderDesignScriptLinks(head, AParts.ScriptLinks);
  if (!AParts.RenderScript.empty()) head->AddTag("script")->AddRawText(AParts.RenderScript);

  AddMeta(head, "Expires", "-1");
  // This holder is kept for the body step below: a control rendering its element can still add
  // style sheets to the head through it, although the head is otherwise finished.
  iw::TIWHTMLTag* styleSheets = head->AddTag("div");
  styleSheets->AddStringParam("id", "submitform_stylesheet");
  AddStyleSheets(AParts.Mobile, styleSheets, AThemeName);
  if (AParts.AddHeadFiles) AParts.AddHeadFiles(head);

  iw::TIWHTMLTag* body = html->AddTag("body");
  body->AddStringParam("style", AParts.BodyStyle);
  // Both the callback and the element it returns may be missing; the page then has an empty body.
  if (AParts.RenderBody)
    if (iw::TIWHTMLTagPtr element = AParts.RenderBody(styleSheets)) body->AddTag(std::move(element));
  return html;
}

iw::TIWHTMLTagPtr ZQRenderDesignHTMLPage(TIWZQJSContainer* AControl, const std::string& AThemeName) {
  rtl::TStringList links;
  AControl->GetScriptLinks(&links);
  TIWZQDesignPageParts parts;
  // The parts record only points at the local list, and the callbacks capture the bare control
  // pointer. That holds because the builder uses them before it returns and keeps none of them.
  parts.ScriptLinks = &links;
  parts.RenderScript = AControl->GetRenderScript();
  parts.Mobile = AControl->GetMobile();
  parts.BodyStyle = "margin:0px; overflow:hidden;";
  parts.AddHeadFiles = [AControl](iw::TIWHTMLTag* AHead) { AddContentFiles(AControl, AHead); };
  parts.RenderBody = [AControl](iw::TIWHTMLTag* AStyleSheets) { return ZQRenderDesignHTML(AControl, AStyleSheets); };
  return ZQBuildDesignHTMLPage(parts, AThemeName);
}

std::string ZQRenderDesignHTMLPageText(TIWZQJSContainer* AControl, const std::string& AThemeName) {
  iw::TIWHTMLTagPtr page = ZQRenderDesignHTMLPage(AControl, AThemeName);
  return page ? page->Render() : std::string();
}

// ---------------------------------------------------------------------------
// Paint handler and preview
// ---------------------------------------------------------------------------

IIWZQJQPaintHandlerDsn* ZQGetPaintHandlerDsn(vcl::TControl* AControl) {
  return AControl ? Links().Find(AControl) : nullptr;
}

void ZQInitPaintHandler(TIWZQJSContainer* AControl, IIWZQJQPaintHandlerDsn* AHandler) {
  if (!AControl) return;
  Links().Set(AControl, AHandler);
  // The setting is read only at this moment, so switching RefreshOnLoad later has no effect on a
  // handler until it is attached again.
  if (AHandler && ZQDesignPageSettings().RefreshOnLoad) {
    // Identity (control, function) so that the design view can tell the
    // control's handler from others.
    rtl::TMethod id;
    id.Data = AControl;
    id.Code = reinterpret_cast<const void*>(&ZQBrowserUpdated);
    AHandler->SetOnBrowserUpdated(
        TIWZQBrowserUpdatedEvent([AControl](rtl::TObject* ASender) { ZQBrowserUpdated(AControl, ASender); }, id));
  }
}

void ZQUpdateWebBrowser(TIWZQJSContainer* AControl, int ADelayMs) {
  if (IIWZQJQPaintHandlerDsn* handler = ZQGetPaintHandlerDsn(AControl)) handler->UpdateWebBrowser(ADelayMs);
}

IIWZQJQWebBrowser* ZQGetWebBrowser(TIWZQJSContainer* AControl) {
  IIWZQJQPaintHandlerDsn* handler = ZQGetPaintHandlerDsn(AControl);
  return handler ? handler->GetWebBrowser() : nullptr;
}

void ZQDesignTimeRefresh(TIWZQJSContainer* AControl) {
  if (!AControl || AControl->IsDestroying() || !AControl->IsDesigning() || AControl->IsLoading()) return;
  ZQUpdateWebBrowser(AControl, 500);
}

void ZQBrowserUpdated(TIWZQJSContainer* AControl, rtl::TObject*) {
  if (IIWZQJSContainerDsn* dsn = DsnOf(AControl)) dsn->DoBrowserUpdated();
}

// ---------------------------------------------------------------------------
// Dropping a control into another
// ---------------------------------------------------------------------------

bool ZQDesignControlListChange(TIWZQJSContainer* AContainer, vcl::TControl* AControl, bool AInserting) {
  // Removals, and insertions while the container is loading from its stored form, pass unchecked;
  // otherwise opening a saved form would ask about its existing children.
  if (!AInserting || !AContainer || !AControl || !AContainer->IsDesigning() || AContainer->IsLoading()) return true;
  // The preview window itself is laid over controls all the time.
  if (dynamic_cast<IIWZQJQWebBrowser*>(AControl)) return true;
  std::string message;
  // Starts as false, so an override that returns false without touching it refuses the control
  // outright. A container without the designer interface sets it to true below and gets the
  // question instead.
  bool ask = false;
  IIWZQJSContainerDsn* dsn = DsnOf(AContainer);
  bool accepted = false;
  if (dsn)
    accepted = dsn->AcceptDesignTimeControlWithin(AControl, message, ask);
  else
    ask = true;  // the base answer
  if (accepted) return false;
  const std::string className = AControl->ClassName();
  const std::string name = AContainer->GetName();
  // A refusal raises here and shows no dialog. A message supplied by the container is kept; only
  // an empty one is replaced by the standard text with the control's class name and the
  // container's name.
  if (!ask) {
    if (message.empty()) message = rtl::Format("You cannot insert a \"%s\" control into \"%s\"!", {className, name});
    throw EIWZQJQuery(message);
  }
  if (message.empty())
    message = rtl::Format("You are inserting a \"%s\" control into \"%s\". Are you sure you want to do this?",
                          {className, name});
  TIWZQDesignConfirmDialog dialog;
  {
    // Copied and released first, since the dialog may stay open for long and can itself lead to
    // calls that take this lock.
    std::lock_guard guard(gLock);
    dialog = gConfirmDialog;
  }
  const vcl::TModalResult answer = dialog ? dialog(message, vcl::mtConfirmation, vcl::mbYesNo) : vcl::mrNo;
  // Only an explicit Yes goes on. A closed dialog, or none installed, ends in EAbort, by VCL
  // convention the exception that cancels an operation without an error message.
  if (answer != vcl::mrYes) throw rtl::EAbort("Operation aborted");
  return true;
}

}  // namespace zq
