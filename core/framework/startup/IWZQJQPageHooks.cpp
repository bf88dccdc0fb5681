/*
 * Makes the framework create the core's own layout objects and changes the script section each of
 * them produces. Registering installs three factories, which answer null for a component in design
 * mode. The three ScriptSection overrides share one template: it first changes the page object
 * (lock-indicator scripts, initialisation code), then asks the base class for its text and edits
 * that. The form layout also adjusts the body's resize handler after its controls are processed.
 */
#include "core/framework/startup/IWZQJQPageHooks.h"

#include <atomic>
#include <mutex>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "platform/classes/CachedCast.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQLayoutMgrForm, "IWZQJQPageHooks") {}
RTL_DEFINE_CLASS(TIWZQTemplateProcessorHTML, "IWZQJQPageHooks") {}
RTL_DEFINE_CLASS(TIWZQLayoutMgrHTML, "IWZQJQPageHooks") {}

// The component is found by name and then checked by type, so one of another class under that name
// gives null as well.
TIWZQJQCustomLockIndicator* ZQFindLockIndicator(rtl::TComponent* AOwner) {
  if (!AOwner) return nullptr;
  return dynamic_cast<TIWZQJQCustomLockIndicator*>(AOwner->FindComponent(IWZQJQLockIndicatorName));
}

// In `<script src="js/a.js"></script>` followed by a carriage return and line feed, searching
// "js/a.js" hits at 13 and the closing tag at 22. The end is 22 + 9 = 31, or 33 with the line
// break, so the block runs from 0 to 33. The two results are written only when the answer is true.
bool ZQFindScriptBlock(const std::string& AText, const std::string& ASearch, std::size_t AFrom, std::size_t& ABegin,
                       std::size_t& AEnd) {
  std::size_t at = AText.find(ASearch, AFrom);
  if (at == std::string::npos) return false;
  std::size_t close = AText.find("</script>", at);
  if (close == std::string::npos) return false;
  std::size_t end = close + 9;
  // A line break is taken along when it starts with a carriage return; a lone line feed stays in
  // the text.
  if (end < AText.size() && AText[end] == '\r') {
    end = AText.find('\n', end);
    end = end == std::string::npos ? AText.size() : end + 1;
  }
  // The opening tag must end before the search text.
  const std::string open = "<script ";
  if (at < open.size()) return false;
  // The second argument of rfind is the last position where a match may start. With a hit at 13
  // that is 5, so the whole "<script " lies before the hit.
  std::size_t begin = AText.rfind(open, at - open.size());
  if (begin == std::string::npos) return false;
  ABegin = begin;
  AEnd = end;
  return true;
}

std::string ZQLockIndicatorPageScript(TIWZQJQCustomLockIndicator* AServerIndicator,
                                      TIWZQJQCustomLockIndicator* AFormIndicator) {
  if (!AServerIndicator && !AFormIndicator) return {};
  TIWZQJQCustomLockIndicator::TPageScripts sc, fm;
  // The server controller's indicator is shared by every session: its
  // scripts are built under its own lock (GetPageScripts).
  if (AServerIndicator) sc = AServerIndicator->GetPageScripts();
  if (AFormIndicator) fm = AFormIndicator->GetPageScripts();
  TIWZQJScript s;
  auto add = [&](const std::string& line) {
    if (!line.empty()) s.Add(line);
  };
  add(TIWZQJQCustomLockIndicator::GetIndicatorPreScripts());
  add(sc.PreImages);
  add(fm.PreImages);
  // The flags and functions are written even when the indicators have no lines for them.
  // PreProgressScript then still holds its ReleaseLock() call.
  s.Add("var PreAsyncScript=true;");
  s.Add("var PostAsyncScript=true;");
  s.Add("function PreAsyncProgressScript(params,handler) {");
  add(sc.AjaxBegin);
  add(fm.AjaxBegin);
  s.Add("}");
  s.Add("function PostAsyncProgressScript(params,handler) {");
  add(sc.AjaxEnd);
  add(fm.AjaxEnd);
  s.Add("}");
  s.Add("var PreScript=true;");
  s.Add("var PostScript=true;");
  s.Add("function PreProgressScript(params,handler) {");
  s.Add("ReleaseLock();");
  add(sc.SubmitBegin);
  add(fm.SubmitBegin);
  s.Add("}");
  s.Add("function PostProgressScript(params,handler) {");
  add(sc.SubmitEnd);
  add(fm.SubmitEnd);
  s.Add("}");
  // Inserted at the front at the end of the work, so the opening tag also comes before the
  // pre-scripts.
  s.Insert(0, "\r\n<script type=\"text/javascript\">");
  s.Add("</script>");
  return s.GetText();
}

namespace {

/// Step 1: the indicators' files and progress scripts.
void AddLockIndicatorScripts(iw::TIWLayoutMgr& layout, iw::TIWPageContext40& page) {
  TIWZQJQCustomLockIndicator* sc = nullptr;
  if (iw::GServerController) {
    sc = ZQFindLockIndicator(iw::GServerController);
    // The script file is added here for the server controller's indicator; a form's indicator
    // contributes its progress scripts.
    if (sc)
      page.AddScriptFile(ZQGetLink(ZQJsUrlBase, TIWZQJQCustomLockIndicator::IWZQLockIndicatorJS(),
                                   iw::GServerController->GetIsDesign(), true, false, false));
  }
  TIWZQJQCustomLockIndicator* fm = nullptr;
  if (auto* form = rtl::CachedCast<iw::TIWForm>(layout.GetContainer())) fm = ZQFindLockIndicator(form);
  std::string text = ZQLockIndicatorPageScript(sc, fm);
  if (!text.empty()) page.GetBodyTag().AddRawText(text);
}

/// Step 2: the client objects' initialisation moves into the ready handler.
void MoveInitToReady(iw::TIWPageContext40& page) {
  if (!GetZQLoadIWCLProcOnReady()) return;
  std::string init = page.GetInitProc();
  // Cuts the piece from "InitRects(" up to and including the mark.
  // "a;InitRects(1);InitIWCLObjects();b;" leaves "a;b;" as the init code and moves the middle into
  // the ready handler. When either text is missing, the page stays as it is.
  std::size_t from = init.find("InitRects(");
  if (from == std::string::npos) return;
  const std::string mark = "InitIWCLObjects();";
  std::size_t to = init.find(mark, from);
  if (to == std::string::npos) return;
  to += mark.size();
  std::string part = init.substr(from, to - from);
  init.erase(from, to - from);
  page.SetInitProc(init);
  const std::string br = TIWZQJScript::LineBreak();
  // The moved piece goes in front of the ready code already there.
  page.SetOnReadyProc(ZQJQuery + "(function(){" + br + part + "});" + br + page.GetOnReadyProc());
}

/// Steps 4 to 6 on the text of the framework.
std::string AdaptText(std::string text, bool formLayout) {
  std::size_t b = 0, e = 0;
  if (ZQFindScriptBlock(text, "js/jquerymaskedinput_", 0, b, e)) text.erase(b, e - b);
  if (formLayout && GetZQIsMobile()) {
    std::size_t b1 = 0, e1 = 0, b2 = 0, e2 = 0;
    // The second search starts at e1, but the opening tag is looked for backwards and could lie in
    // or before the first block. The test b2 >= e1 makes sure that the two blocks do not overlap.
    if (ZQFindScriptBlock(text, "js/jquery_", 0, b1, e1) && ZQFindScriptBlock(text, JQNewFileName(), e1, b2, e2) &&
        b2 >= e1) {
      std::string second = text.substr(b2, e2 - b2);
      // The later block goes first: erasing the earlier one would shift b2 and e2.
      text.erase(b2, e2 - b2);
      text.erase(b1, e1 - b1);
      text.insert(b1, second);
    }
  }
  // Put at the front so that the variable is set before the scripts that follow in this text.
  if (ZQJSErrorHandler) text = "<script type=\"text/javascript\">var IWZQDEBUG=true;</script>\r\n" + text;
  return text;
}

template <class Base>
std::string HookedScriptSection(Base& layout, iw::TIWPageContext40& page, bool formLayout) {
  AddLockIndicatorScripts(layout, page);
  MoveInitToReady(page);
  // The call names the base class explicitly; a virtual call would land in the override again and
  // never end.
  std::string text = layout.Base::ScriptSection(page);
  return AdaptText(std::move(text), formLayout);
}

// Records that the register function ran last, not the unregister function; the framework's
// factories are not asked.
std::atomic<bool> gRegistered{false};

/// A layout object of a component in design mode stays the framework's.
bool Designing(rtl::TComponent* owner) { return owner && owner->IsDesigning(); }

}  // namespace

std::string TIWZQLayoutMgrForm::ScriptSection(iw::TIWPageContext40& page) {
  // True marks the form layout, the one layout whose mobile pages get their jQuery block swapped.
  return HookedScriptSection<iw::TIWLayoutMgrForm>(*this, page, true);
}

void TIWZQLayoutMgrForm::ProcessControls(iw::TIWContainerContext& containerContext, iw::TIWPageContext40& page) {
  iw::TIWLayoutMgrForm::ProcessControls(containerContext, page);
  if (!rtl::CachedCast<iw::IIWForm>(GetContainer())) return;
  if (ZQResizeFix)
    page.GetBodyTag().RemoveParam("onResize");
  else
    page.GetBodyTag().AddStringParam("onResize", "return Body_OnResize(event);");
}

std::string TIWZQTemplateProcessorHTML::ScriptSection(iw::TIWPageContext40& page) {
  return HookedScriptSection<iw::TIWTemplateProcessorHTML>(*this, page, false);
}

std::string TIWZQLayoutMgrHTML::ScriptSection(iw::TIWPageContext40& page) {
  return HookedScriptSection<iw::TIWLayoutMgrHTML>(*this, page, false);
}

void ZQRegisterPageHooks() {
  iw::SetLayoutMgrFormFactory([](rtl::TComponent* owner) -> iw::TIWLayoutMgr* {
    return Designing(owner) ? nullptr : rtl::Create<TIWZQLayoutMgrForm>(owner);
  });
  iw::SetTemplateProcessorHTMLFactory([](rtl::TComponent* owner) -> iw::TIWLayoutMgr* {
    return Designing(owner) ? nullptr : rtl::Create<TIWZQTemplateProcessorHTML>(owner);
  });
  iw::SetLayoutMgrHTMLFactory([](rtl::TComponent* owner) -> iw::TIWLayoutMgr* {
    return Designing(owner) ? nullptr : rtl::Create<TIWZQLayoutMgrHTML>(owner);
  });
  gRegistered = true;
}

void ZQUnregisterPageHooks() {
  iw::SetLayoutMgrHTMLFactory(nullptr);
  iw::SetTemplateProcessorHTMLFactory(nullptr);
  iw::SetLayoutMgrFormFactory(nullptr);
  gRegistered = false;
}

bool ZQPageHooksRegistered() { return gRegistered; }

}  // namespace zq
