#include "platform/web/IWPageDispatcher.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <typeinfo>

#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWCompression.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "platform/web/IWScriptFiles.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"
#include "platform/web/IWUserMessage.h"

namespace iw {

namespace {

/// Every framework component of the form tree, containers before their
/// children, frames looked through.
void WalkComponents(TIWContainer& container, const std::function<void(rtl::TComponent*)>& visit) {
  for (rtl::TComponent* c : container.RenderableChildren()) {
    visit(c);
    if (c->Is<TIWContainer>()) WalkComponents(*static_cast<TIWContainer*>(c), visit);
  }
}

/// Every input control, visible or not.
void WalkInputs(vcl::TWinControl& parent, std::vector<IIWInputControl*>& out) {
  for (int i = 0; i < parent.GetControlCount(); ++i) {
    vcl::TControl* c = parent.GetControls(i);
    if (auto* in = dynamic_cast<IIWInputControl*>(c)) out.push_back(in);
    if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) WalkInputs(*w, out);
  }
  if (auto* container = dynamic_cast<TIWContainer*>(&parent))
    for (int i = 0; i < container->get_IWComponentsCount(); ++i)
      if (auto* in = dynamic_cast<IIWInputControl*>(container->get_IWComponents(i))) out.push_back(in);
}

std::string Field(const THttpRequest& request, std::string_view name) {
  if (request.GetContentFields().IndexOfName(name) >= 0) return request.GetContentFields().Values(name);
  return request.GetQueryFields().Values(name);
}

void WriteXML(THttpReply& reply, const std::string& xml) {
  reply.ResetReplyType();
  reply.SetContentType("text/xml; charset=utf-8");
  reply.SetHeader("Cache-Control", "no-cache, no-store");
  reply.WriteString(xml);
}

}  // namespace

namespace {

/// The components of `owner` whose HTML name is `name` or its stem (the name
/// up to one of its "_"), by the owners' lookup by name: a frame owns the
/// controls whose HTML names it prefixes, so a frame's name leads into it.
void FindNamedComponents(rtl::TComponent& owner, std::string_view name, std::vector<rtl::TComponent*>& out) {
  for (std::size_t cut = name.find('_');; cut = name.find('_', cut + 1)) {
    if (rtl::TComponent* c = owner.FindComponent(name.substr(0, cut))) {
      if (!c->Is<TIWFrame>()) out.push_back(c);
      else if (cut != std::string_view::npos) FindNamedComponents(*c, name.substr(cut + 1), out);
    }
    if (cut == std::string_view::npos) return;
  }
}

bool InFormTree(const vcl::TControl& control, const TIWForm& form) {
  for (const vcl::TWinControl* p = control.GetParent(); p; p = p->GetParent())
    if (p == &form) return true;
  return false;
}

/// The input controls a posted field is for. The controls its name names
/// are asked first; only when none of them takes the field (an input named
/// otherwise, such as a radio button's group, or a control the form's owners
/// do not know) is every input control of the form asked, as the posted
/// names of a form are always asked.
class TPostedInputLookup {
 public:
  explicit TPostedInputLookup(TIWForm& form) : FForm(form) {}

  std::vector<IIWInputControl*> ControlsFor(const std::string& name) {
    std::vector<IIWInputControl*> found;
    std::vector<rtl::TComponent*> named;
    FindNamedComponents(FForm, name, named);
    for (rtl::TComponent* c : named) {
      auto* control = dynamic_cast<vcl::TControl*>(c);
      auto* in = dynamic_cast<IIWInputControl*>(c);
      if (!in || !control || !InFormTree(*control, FForm)) continue;
      // A radio button's input is its group's, which the group's other
      // buttons share; an input may also post under another name than its own.
      if (c->Is<TIWRadioButton>()) return AskEvery(name);
      if (auto* base = dynamic_cast<TIWInputBase*>(c); base && !rtl::SameText(base->InputName(), base->get_HTMLName()))
        return AskEvery(name);
      if (in->IsForThisControl(name)) found.push_back(in);
    }
    return found.empty() ? AskEvery(name) : found;
  }

 private:
  std::vector<IIWInputControl*> AskEvery(const std::string& name) {
    if (!FWalked) WalkInputs(FForm, FInputs);
    FWalked = true;
    std::vector<IIWInputControl*> found;
    for (IIWInputControl* in : FInputs)
      if (in->IsForThisControl(name)) found.push_back(in);
    return found;
  }

  TIWForm& FForm;
  std::vector<IIWInputControl*> FInputs;
  bool FWalked = false;
};

}  // namespace

int ApplyPostedInputs(TIWForm& form, const THttpRequest& request) {
  std::set<std::string> changed;
  std::string list = Field(request, "IW_Changed");
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = IWUpperName(rtl::Trim(std::string_view(list).substr(start, end - start)));
    if (!name.empty()) changed.insert(name);
    start = end + 1;
  }
  if (changed.empty()) return 0;
  // Visibility changes from here on are recorded with the value before them
  // (TIWBaseControl::GetVisibleBeforePostedInputs).
  struct TApplying {
    TIWRequestContext& Context = CurrentRequestContext();
    bool Saved = Context.ApplyingPostedInputs;
    TApplying() { Context.ApplyingPostedInputs = true; }
    ~TApplying() { Context.ApplyingPostedInputs = Saved; }
  } applying;
  TPostedInputLookup lookup(form);
  int applied = 0;
  // A value a control refuses (it raises) leaves the request's other values
  // to their controls: every value is delivered, then the first failure is
  // raised again.
  std::exception_ptr failure;
  auto deliver = [&](auto&& call) {
    try {
      call();
      ++applied;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  auto apply = [&](const std::string& name, const std::string& value) {
    if (!changed.count(IWUpperName(name))) return;
    for (IIWInputControl* in : lookup.ControlsFor(name)) {
      deliver([&] {
        if (auto* multi = dynamic_cast<IIWMultiInputControl*>(in)) multi->SetValueByName(name, value);
        else in->SetValue(value);
      });
    }
  };
  for (const auto& [n, v] : request.GetQueryFields().Items()) apply(n, v);
  for (const auto& [n, v] : request.GetContentFields().Items()) apply(n, v);
  for (const THttpFile& file : request.GetFiles()) {
    if (!changed.count(IWUpperName(file.GetFieldName()))) continue;
    for (IIWInputControl* in : lookup.ControlsFor(file.GetFieldName())) deliver([&] { in->SetFileValue(file); });
  }
  if (failure) std::rethrow_exception(failure);
  return applied;
}

void BuildCallbackParams(const THttpRequest& request, rtl::TStringList& params) {
  // The request token has done its work: handlers never see it.
  for (const auto& [n, v] : request.GetQueryFields().Items())
    if (n != IW_TOKEN_FIELD) params.Add(n + "=" + v);
  for (const auto& [n, v] : request.GetContentFields().Items())
    if (n != IW_TOKEN_FIELD) params.Add(n + "=" + v);
}

void RenderAsyncUpdates(TIWForm& form, TIWAsyncWalk walk) {
  TIWContainerContext cc(&form, &form.GetSession());
  if (walk == TIWAsyncWalk::Every) form.RenderAsyncComponentsVisitingAll(cc, nullptr);
  else form.RenderAsyncComponents(cc, nullptr);
}

rtl::TComponent* FindComponentByHTMLName(TIWForm& form, const std::string& htmlName) {
  rtl::TComponent* found = nullptr;
  WalkComponents(form, [&](rtl::TComponent* c) {
    if (found) return;
    if (auto* html = HTMLComponentOf(c); html && rtl::SameText(html->get_HTMLName(), htmlName))
      found = c;
  });
  return found;
}

// ---------------------------------------------------------------------------
// TIWPageDispatcher
// ---------------------------------------------------------------------------

void TIWPageDispatcher::Execute(TIWApplication& session, THttpRequest& request, THttpReply& reply,
                                TIWRequestKind kind) {
  // After the handlers, no form is in use: the released ones go, and the
  // session is brought back within its budget of forms.
  const auto tidy = [&session] {
    TIWSessionPages& pages = session.GetPages();
    pages.FreeReleasedForms();
    pages.TrimForms(GServerController ? GServerController->GetMaxSessionForms() : 0);
  };
  try {
    TIWRequestDispatcher::Execute(session, request, reply, kind);
  } catch (...) {
    tidy();
    throw;
  }
  tidy();
}

void TIWPageDispatcher::ExecuteWithoutSession(THttpRequest& request, THttpReply& reply, TIWRequestKind kind) {
  if (kind != TIWRequestKind::rkCallback) return TIWRequestDispatcher::ExecuteWithoutSession(request, reply, kind);
  TIWCallBackResponse response;
  response.SetReload();
  WriteXML(reply, response.Render());
}

void TIWPageDispatcher::RenderActiveForm(TIWApplication& session, THttpReply& reply) {
  TIWForm* form = session.GetPages().EnsureMainForm();
  reply.ResetReplyType();
  if (!form) {
    reply.SetCode(404);
    reply.SetContentType("text/plain; charset=utf-8");
    reply.WriteString("The application has no main form");
    return;
  }
  TIWRenderStream stream;
  form->RenderPage(stream);
  reply.SetContentType("text/html; charset=utf-8");
  reply.SetHeader("Cache-Control", "no-cache, no-store");
  reply.WriteString(stream.Take());
}

void TIWPageDispatcher::ExecutePage(TIWApplication& session, THttpRequest&, THttpReply& reply) {
  RenderActiveForm(session, reply);
}

void TIWPageDispatcher::ExecuteSubmit(TIWApplication& session, THttpRequest& request, THttpReply& reply) {
  TIWSessionPages& pages = session.GetPages();
  // The page's form was freed to keep the session within its budget: the
  // browser asks for its page again, as after an ended session.
  if (pages.IsDroppedForm(Field(request, "IW_FormName"))) return RedirectToPage(reply, &session);
  TIWForm* form = pages.EnsureMainForm();
  // A post from the page of an ended session only gets the new page.
  if (form && !CurrentRequestContext().IsNewSession) {
    try {
      ApplyPostedInputs(*form, request);
      std::string action = Field(request, "IW_Action");
      if (!action.empty()) {
        if (auto* submit = dynamic_cast<IIWSubmitControl*>(FindComponentByHTMLName(*form, action)))
          submit->Submit(Field(request, "IW_ActionParam"));
      }
    } catch (const std::exception& e) {
      // The user sees that it failed (the detail goes to the log); the
      // session goes on with its forms.
      session.ShowMessage(IWVisitorErrorText(e, "post"));
    }
  }
  RenderActiveForm(session, reply);
}

void TIWPageDispatcher::ExecuteCallback(TIWApplication& session, THttpRequest& request, THttpReply& reply) {
  TIWCallBackResponse& response = session.GetCallBackResponse();
  response.Clear();
  TIWForm* form = session.GetPages().GetActiveForm();
  // A callback of an ended session, or of a page whose form was freed to keep
  // the session within its budget, makes the page load itself again.
  if (CurrentRequestContext().IsNewSession || !form ||
      session.GetPages().IsDroppedForm(Field(request, "IW_FormName"))) {
    response.SetReload();
    WriteXML(reply, response.Render());
    return;
  }
  std::string name = Field(request, "callback");
  try {
    ApplyPostedInputs(*form, request);
    TIWCallback* callback = session.GetCallBacks().Find(TIWCallBacks::QualifiedName(name, form));
    if (!callback) {
      response.SetError("Callback \"" + name + "\" is not registered");
    } else {
      rtl::TStringList params;
      BuildCallbackParams(request, params);
      callback->Execute(&params);
      // The handler may have shown another form: its controls answer.
      TIWForm* active = session.GetPages().GetActiveForm();
      RenderAsyncUpdates(active ? *active : *form);
    }
  } catch (const std::exception& e) {
    response.Clear();
    response.SetError(IWVisitorErrorText(e, "callback \"" + name + "\""));
  }
  WriteXML(reply, response.Render());
  response.Clear();
}

// ---------------------------------------------------------------------------
// "/js/"
// ---------------------------------------------------------------------------

TIWScriptFilesHandler::TIWScriptFilesHandler() { SetFileMustExist(false); }

std::string TIWScriptFilesHandler::JQueryFile() {
  namespace fs = std::filesystem;
  std::string content = GServerController ? GServerController->GetContentPath() : "";
  for (const std::string& candidate :
       {content + "jq/jquery_ui/jquery-1.8.2.js", content + "../node_modules/jquery-1.8.2/tmp/jquery.js"}) {
    std::error_code ec;
    if (!content.empty() && fs::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

bool TIWScriptFilesHandler::Execute(THttpRequest& request, THttpReply& reply, const std::string&, TIWApplication*,
                                    THttpFields&) {
  const std::string& path = CurrentRequestContext().AppPath;
  std::size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string_view text;
  if (FindEmbeddedScript(file, text)) {
    // The text is fixed for the life of the program: a tag of its bytes lets
    // the browser keep its copy (and the server compress it once).
    char tag[24];
    std::snprintf(tag, sizeof tag, "\"%016zx\"", std::hash<std::string_view>{}(text));
    const std::string etag = tag;
    reply.SetHeader("Cache-Control", "no-cache");
    std::string matched = MatchingETag(request.GetHeader("If-None-Match"), etag);
    reply.SetHeader("ETag", matched.empty() ? etag : matched);
    if (!matched.empty()) {
      reply.SetCode(304);
      return true;
    }
    reply.SetContentType("text/javascript; charset=utf-8");
    reply.WriteString(text);
    return true;
  }
  if (file == IW_JQUERY_FILE) {
    std::string jq = JQueryFile();
    if (jq.empty()) return false;
    reply.SendFile(jq, false, "text/javascript; charset=utf-8");
    return true;
  }
  return false;
}

void InstallPageLayer(TIWServerControllerBase& controller) {
  controller.SetDispatcher(std::make_shared<TIWPageDispatcher>());
  THandlers::Add("/js/", "", std::make_unique<TIWScriptFilesHandler>());
}

void InstallPageLayerIfNeeded(TIWServerControllerBase& controller) {
  if (!controller.GetMainFormFactory()) return;
  auto d = controller.GetDispatcher();
  if (d && typeid(*d) != typeid(TIWRequestDispatcher)) {
    // An own dispatcher stays; the page scripts are served all the same.
    if (!THandlers::Find("/js/x")) THandlers::Add("/js/", "", std::make_unique<TIWScriptFilesHandler>());
    return;
  }
  InstallPageLayer(controller);
}

}  // namespace iw
