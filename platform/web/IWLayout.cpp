#include "platform/web/IWLayout.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/classes/CachedCast.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestToken.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {

RTL_DEFINE_CLASS(TIWLayoutMgr, "IWLayoutMgr") {}
RTL_DEFINE_CLASS(TIWLayoutMgrForm, "IWLayoutMgrForm") {}
RTL_DEFINE_CLASS(TIWLayoutMgrHTML, "IWLayoutMgrHTML") {}
RTL_DEFINE_CLASS(TIWTemplateProcessorHTML, "IWTemplateProcessorHTML") {
  c.Prop("NoFormTag", &TIWTemplateProcessorHTML::GetNoFormTag, &TIWTemplateProcessorHTML::SetNoFormTag)
      .Default(false);
}

namespace {

struct TFactories {
  std::mutex Lock;
  TIWLayoutMgrFactory Form, HTML, Template;
};

TFactories& Factories() {
  static TFactories f;
  return f;
}

TIWLayoutMgr* MakeWith(TIWLayoutMgrFactory TFactories::*slot, rtl::TComponent* owner,
                       TIWLayoutMgr* (*fallback)(rtl::TComponent*)) {
  TIWLayoutMgrFactory f;
  {
    std::lock_guard lock(Factories().Lock);
    f = Factories().*slot;
  }
  TIWLayoutMgr* result = f ? f(owner) : nullptr;
  return result ? result : fallback(owner);
}

/// The URL the page posts to: the session's form action, else the
/// application's own URL (with the AppID when the session travels in it).
std::string AppURL(TIWApplication* session) {
  if (session && !session->GetFormAction().empty()) return session->GetFormAction();
  std::string url = GServerController ? GServerController->GetURLBase() : "";
  url += "/";
  if (session && GServerController && GServerController->GetSessionInURL()) url += session->GetAppID() + "/";
  return url;
}

bool IsFormContainer(IIWBaseContainer* c) { return rtl::CachedCast<IIWForm>(c) != nullptr; }

/// Case-insensitive search.
std::size_t FindNoCase(const std::string& text, std::string_view what, std::size_t from = 0) {
  std::string upper = IWUpperName(text);
  return upper.find(IWUpperName(what), from);
}

std::string InitIWCLFunction(TIWForm& form, TIWPageContext40& page) {
  std::string s;
  s.reserve(page.GetIWCLInitProc().size() + form.get_HTMLName().size() + 96);
  s += "function InitIWCLObjects() {\r\n";
  s += "IWCLForm = NewIWCL(null," + JSStringLiteral(form.get_HTMLName()) + ",true);\r\n";
  s += page.GetIWCLInitProc();
  s += "IWUpdateLayout();\r\n}\r\n";
  return s;
}

/// The form's table of controls placed by their style names the controls
/// the page declared, in that order, on most pages: the table then takes the
/// declared list (the page script's IWCLDeclared) instead of a second copy.
void ShareDeclaredNames(const std::string& declarations, std::string& iwcl) {
  constexpr std::string_view open = "IWCLDeclare([", close = "]);\r\n";
  const std::size_t at = declarations.find(open);
  if (at == std::string::npos || declarations.find(open, at + 1) != std::string::npos) return;
  const std::size_t from = at + open.size(), to = declarations.find(close, from);
  if (to == std::string::npos) return;
  std::string table = "NewIWCLRects(IWCLForm,[";
  table.append(declarations, from, to - from).append(close);
  const std::size_t call = iwcl.find(table);
  if (call != std::string::npos) iwcl.replace(call, table.size(), "NewIWCLRects(IWCLForm,IWCLDeclared);\r\n");
}

}  // namespace

void SetLayoutMgrFormFactory(TIWLayoutMgrFactory factory) {
  std::lock_guard lock(Factories().Lock);
  Factories().Form = std::move(factory);
}
void SetLayoutMgrHTMLFactory(TIWLayoutMgrFactory factory) {
  std::lock_guard lock(Factories().Lock);
  Factories().HTML = std::move(factory);
}
void SetTemplateProcessorHTMLFactory(TIWLayoutMgrFactory factory) {
  std::lock_guard lock(Factories().Lock);
  Factories().Template = std::move(factory);
}

TIWLayoutMgr* NewLayoutMgrForm(rtl::TComponent* owner) {
  return MakeWith(&TFactories::Form, owner, [](rtl::TComponent* o) -> TIWLayoutMgr* {
    return rtl::Create<TIWLayoutMgrForm>(o);
  });
}
TIWLayoutMgr* NewLayoutMgrHTML(rtl::TComponent* owner) {
  return MakeWith(&TFactories::HTML, owner, [](rtl::TComponent* o) -> TIWLayoutMgr* {
    return rtl::Create<TIWLayoutMgrHTML>(o);
  });
}
TIWLayoutMgr* NewTemplateProcessorHTML(rtl::TComponent* owner) {
  return MakeWith(&TFactories::Template, owner, [](rtl::TComponent* o) -> TIWLayoutMgr* {
    return rtl::Create<TIWTemplateProcessorHTML>(o);
  });
}

std::string IWScriptURL(std::string_view file) {
  std::string base = GServerController ? GServerController->GetURLBase() : "";
  return base + "/js/" + std::string(file);
}

// ---------------------------------------------------------------------------
// TIWLayoutMgr
// ---------------------------------------------------------------------------

TIWLayoutMgr::TIWLayoutMgr(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TIWHTMLTagPtr TIWLayoutMgr::TakeResult() {
  if (!FResult) FResult = TIWHTMLTag::CreateTag("");
  return std::move(FResult);
}

void TIWLayoutMgr::InsertClassID(TIWHTMLTag& tag, TIWCompContext& context) {
  if (!tag.GetTagName().empty() && !tag.HasParam("id") && !context.GetHTMLName().empty())
    tag.AddStringParam("id", context.GetHTMLName());
}

void TIWLayoutMgr::ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& pageContext) {
  FResult = TIWHTMLTag::CreateTag("");
  TIWRenderStream s;
  for (int i = 0; i < containerContext.Count(); ++i) {
    if (!containerContext.InLayout(i)) continue;
    TIWCompContext* ctx = containerContext.Items(i);
    if (TIWHTMLTag* tag = ctx->GetMLTag()) {
      InsertClassID(*tag, *ctx);
      tag->Render(s);
      s.Write("\r\n");
    }
  }
  FResult->AddRawText(s.Take());
  if (IsFormContainer(GetContainer()))
    pageContext.SetInitProc(pageContext.GetInitProc() + "InitIWCLObjects();\r\n");
}

std::string TIWLayoutMgr::ScriptSection(TIWPageContext40& page) {
  // The section is most of a big page's head: its parts are measured first
  // so that it is written into one buffer without moving it while it grows.
  const std::string init = page.GetInitProc();
  auto* form = rtl::CachedCast<TIWForm>(GetContainer());
  std::string iwcl = form ? InitIWCLFunction(*form, page) : std::string();
  const std::string preFiles = page.RenderPreScriptFiles();
  const std::string files = page.RenderScriptFiles();
  const std::string declarations = page.GetVarDeclarations();
  ShareDeclaredNames(declarations, iwcl);
  rtl::TStringList* extra = page.GetExtraHeader();
  std::size_t size = 1024 + init.size() + iwcl.size() + preFiles.size() + files.size() + declarations.size() +
                     page.GetScriptSection().size() + page.GetInitProcLastCode().size() +
                     page.GetFocusCode().size() + page.GetOnReadyProc().size();
  for (int i = 0; i < extra->GetCount(); ++i) size += extra->Get(i).size() + 2;
  std::string s;
  s.reserve(size);
  s += "<script type=\"text/javascript\" src=\"" + HTMLEncode(IWScriptURL(IW_JQUERY_FILE)) + "\"></script>\r\n";
  s += "<script type=\"text/javascript\" src=\"" + HTMLEncode(IWScriptURL("IWPage.js")) + "\"></script>\r\n";
  s += preFiles;
  for (int i = 0; i < extra->GetCount(); ++i) {
    s += extra->Get(i);
    s += "\r\n";
  }
  s += files;
  s += "<script type=\"text/javascript\">\r\n";
  s += declarations;
  TIWApplication* session = page.GetWebApplication();
  s += "IWSetAppURL(" + JSStringLiteral(AppURL(session)) + ");\r\n";
  s += page.GetScriptSection();
  s += iwcl;
  s += "$(function() {\r\n";
  s += init;
  s += page.GetInitProcLastCode();
  s += page.GetFocusCode();
  if (!page.GetFocusCode().empty()) s += "\r\n";
  s += page.GetOnReadyProc();
  s += "});\r\n</script>\r\n";
  return s;
}

std::string TIWLayoutMgr::BodyOpenTag(TIWPageContext40& page) {
  TIWHTMLTag& body = page.GetBodyTag();
  TIWHTMLTag open("body", TIWClosingTag::ctdNone);
  for (int i = 0; i < body.ParamCount(); ++i) open.AddStringParam(body.ParamName(i), body.ParamValue(i));
  return open.Render();
}

void TIWLayoutMgr::WriteHead(TIWRenderStream& out, TIWForm& form, TIWPageContext40& page, std::size_t restSize) {
  page.AddHiddenField("IW_FormName", form.get_HTMLName());
  page.AddHiddenField("IW_Action", "");
  page.AddHiddenField("IW_ActionParam", "");
  page.AddHiddenField("IW_Changed", "");
  // The page's request token: posts and callbacks send it back.
  page.AddHiddenField(IW_TOKEN_FIELD, TIWRequestToken::Token(page.GetWebApplication()));
  out.Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n");
  if (!page.GetViewportMeta().empty())
    out.Write("<meta name=\"viewport\" content=\"" + HTMLEncode(page.GetViewportMeta()) + "\">\r\n");
  out.Write("<title>" + HTMLEncode(page.GetTitle()) + "</title>\r\n");
  const std::string section = ScriptSection(page);
  // The style sheets come before the scripts: the page is ready (and the
  // widgets made, measuring their elements) only once the sheets linked ahead
  // of a script have arrived, where sheets linked after the scripts could
  // still be on their way.
  const std::string sheets = page.RenderStyleTag() + "\r\n" + page.RenderLinkFiles();
  // The buffer gets room for the whole page at once: the section is copied
  // into it once and the body that follows never moves it again.
  std::string& buffer = out.Buffer();
  buffer.reserve(buffer.size() + sheets.size() + section.size() + restSize);
  buffer.append(sheets);
  buffer.append(section);
}

std::string TIWLayoutMgr::SubmitFormOpen(TIWPageContext40& page, bool formTag) {
  if (!formTag) return {};
  // The page's controls sit inside the one submit form, as the scripts of
  // the controls expect ($(...).closest("form")). The browser's implicit
  // submission (Enter in a field) clicks the form's first submit button; a
  // disabled one stops it, so Enter never clicks a control's BUTTON element
  // nor posts the page, and onsubmit answers false for any other submit.
  TIWHTMLTag f("form", TIWClosingTag::ctdNone);
  f.AddStringParam("id", "SubmitForm");
  f.AddStringParam("name", "SubmitForm");
  f.AddStringParam("method", "POST");
  f.AddStringParam("action", AppURL(page.GetWebApplication()));
  f.AddStringParam("enctype", "multipart/form-data");
  f.AddStringParam("onsubmit", "return FormDefaultSubmit();");
  f.AddStringParam("style", "margin:0;");
  TIWHTMLTag stop("button", TIWClosingTag::ctdForce);
  stop.AddStringParam("type", "submit");
  stop.AddBoolParam("disabled", true);
  stop.AddStringParam("style", "display:none;");
  stop.AddStringParam("aria-hidden", "true");
  return f.Render() + "\r\n" + stop.Render() + "\r\n";
}

void TIWLayoutMgr::WriteBodyEnd(TIWRenderStream& out, TIWPageContext40& page, bool formTag) {
  TIWHTMLTag& hidden = page.GetHiddenInputsTag();
  if (formTag) {
    // The hidden inputs are the submit form's own fields: its direct
    // children, after the controls.
    for (int i = 0; i < hidden.ContentCount(); ++i)
      if (TIWHTMLTag* t = hidden.ContentTag(i)) t->Render(out);
    out.Write("</form>");
  } else {
    TIWHTMLTag d("div");
    d.AddStringParam("id", "IW_HIDDEN_INPUTS");
    d.AddStringParam("style", "display:none;");
    for (int i = 0; i < hidden.ContentCount(); ++i)
      if (TIWHTMLTag* t = hidden.ContentTag(i)) d.AddRawText(t->Render());
    d.Render(out);
  }
  out.Write("\r\n");
  TIWHTMLTag& body = page.GetBodyTag();
  for (int i = 0; i < body.ContentCount(); ++i) {
    const auto& item = body.Content(i);
    if (item.Kind == TIWHTMLContentItem::ciTag) item.Tag->Render(out);
    else if (item.Kind == TIWHTMLContentItem::ciRawText) out.Write(item.Text);
    else out.Write(HTMLEncode(item.Text));
  }
}

void TIWLayoutMgr::WriteDocument(TIWRenderStream& out, TIWForm& form, TIWPageContext40& page,
                                 const std::string& controlsHTML, bool formTag) {
  WriteDocument(out, form, page, controlsHTML.size(), [&](TIWRenderStream& to) { to.Write(controlsHTML); },
                formTag);
}

void TIWLayoutMgr::WriteDocument(TIWRenderStream& out, TIWForm& form, TIWPageContext40& page,
                                 std::size_t controlsSize, const std::function<void(TIWRenderStream&)>& writeControls,
                                 bool formTag) {
  out.Write("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n");
  WriteHead(out, form, page, controlsSize + 8192);
  out.Write("</head>\r\n");
  out.Write(BodyOpenTag(page));
  out.Write("\r\n");
  out.Write(SubmitFormOpen(page, formTag));
  writeControls(out);
  WriteBodyEnd(out, page, formTag);
  out.Write("\r\n</body>\r\n</html>\r\n");
}

void TIWLayoutMgr::RenderPage(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& page) {
  // The laid-out controls are written straight into the page: at a
  // thousand controls a text of their own is a copy of most of the body.
  TIWHTMLTagPtr controls = TakeResult();
  std::size_t size = 0;
  for (int i = 0; i < controls->ContentCount(); ++i) size += controls->Content(i).Text.size();
  WriteDocument(stream, form, page, size, [&](TIWRenderStream& to) { controls->Render(to); }, true);
}

// ---------------------------------------------------------------------------
// TIWLayoutMgrForm
// ---------------------------------------------------------------------------

void TIWLayoutMgrForm::ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& page) {
  FResult = TIWHTMLTag::CreateTag("");
  TIWRenderStream s;
  for (int i = 0; i < containerContext.Count(); ++i) {
    if (!containerContext.InLayout(i)) continue;
    TIWCompContext* ctx = containerContext.Items(i);
    if (TIWHTMLTag* tag = ctx->GetMLTag()) {
      InsertClassID(*tag, *ctx);
      tag->Render(s);
      s.Write("\r\n");
    }
  }
  FResult->AddRawText(s.Take());
  if (auto* form = rtl::CachedCast<TIWForm>(GetContainer())) {
    page.GetBodyTag().AddStringParam("onResize", "return Body_OnResize(event);");
    // The browser's layout starts from the form's design size; the client
    // objects exist only after InitIWCLObjects().
    page.SetInitProc("InitRects(" + std::to_string(form->GetWidth()) + "," + std::to_string(form->GetHeight()) +
                     ");\r\n" + page.GetInitProc() + "Body_OnResize();\r\nInitIWCLObjects();\r\n");
  }
}

// ---------------------------------------------------------------------------
// TIWTemplateProcessorHTML
// ---------------------------------------------------------------------------

void TIWTemplateProcessorHTML::LoadTemplate(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw rtl::EFOpenError("Cannot open file \"" + fileName + "\"");
  std::ostringstream ss;
  ss << in.rdbuf();
  FTemplate = ss.str();
}

void TIWTemplateProcessorHTML::ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& page) {
  FPlaced.clear();
  FRest.clear();
  FResult = TIWHTMLTag::CreateTag("");
  // The template is read in capitals once, not once a control.
  const std::string upper = IWUpperName(FTemplate);
  for (int i = 0; i < containerContext.Count(); ++i) {
    if (!containerContext.InLayout(i)) continue;
    TIWCompContext* ctx = containerContext.Items(i);
    TIWHTMLTag* tag = ctx->GetMLTag();
    if (!tag) continue;
    InsertClassID(*tag, *ctx);
    std::string markup = tag->Render();
    std::string name = IWUpperName(ctx->GetHTMLName());
    if (upper.find("{%" + name + "%}") != std::string::npos) {
      FPlaced.emplace_back(std::move(name), std::move(markup));
    } else {
      FRest += markup;
      FRest += "\r\n";
    }
  }
  if (IsFormContainer(GetContainer())) page.SetInitProc(page.GetInitProc() + "InitIWCLObjects();\r\n");
}

void TIWTemplateProcessorHTML::RenderPage(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& page) {
  // Placeholders are replaced in one pass over the template, so markup that
  // happens to contain "{%...%}" is never taken for a placeholder.
  std::string body;
  std::size_t pos = 0;
  while (pos < FTemplate.size()) {
    std::size_t open = FTemplate.find("{%", pos);
    if (open == std::string::npos) break;
    std::size_t close = FTemplate.find("%}", open + 2);
    if (close == std::string::npos) break;
    body.append(FTemplate, pos, open - pos);
    std::string name = IWUpperName(FTemplate.substr(open + 2, close - open - 2));
    for (const auto& [n, markup] : FPlaced)
      if (n == name) body += markup;
    pos = close + 2;
  }
  body.append(FTemplate, pos, std::string::npos);
  FResult.reset();
  std::size_t headEnd = FindNoCase(body, "</head>");
  std::size_t bodyEnd = FindNoCase(body, "</body>");
  if (headEnd == std::string::npos || bodyEnd == std::string::npos) {
    WriteDocument(stream, form, page, body + FRest, !FNoFormTag);
    return;
  }
  // A full HTML template: the page's head goes before "</head>", the
  // submit form opens right after the template's body tag (so that the
  // template's controls are inside it), the remaining controls and the
  // hidden inputs go before "</body>".
  std::size_t bodyStart = headEnd + 7;  // a template without a body tag: right after "</head>"
  std::size_t bodyOpen = FindNoCase(body, "<body", headEnd);
  if (bodyOpen != std::string::npos && bodyOpen < bodyEnd) {
    std::size_t gt = body.find('>', bodyOpen);
    if (gt != std::string::npos && gt < bodyEnd) bodyStart = gt + 1;
  }
  TIWRenderStream head, tail;
  WriteHead(head, form, page);
  WriteBodyEnd(tail, page, !FNoFormTag);
  stream.Write(std::string_view(body).substr(0, headEnd));
  stream.Write(head.Extract());
  stream.Write(std::string_view(body).substr(headEnd, bodyStart - headEnd));
  stream.Write(SubmitFormOpen(page, !FNoFormTag));
  stream.Write(std::string_view(body).substr(bodyStart, bodyEnd - bodyStart));
  stream.Write(FRest);
  stream.Write(tail.Extract());
  stream.Write(std::string_view(body).substr(bodyEnd));
}

}  // namespace iw
