/*
 * Ties the fragment of the page's address to a server event. The render script binds a hashchange
 * handler, which reads the fragment into a local variable, marks the control as changed and runs
 * OnHashChange's script; that script sends the variable back as a parameter. In the other
 * direction, AddHash queues a script that sets the fragment, and a full render does so for a
 * stored one.
 */
#include "core/widgets/IWZQJQAjaxBrowserHistoryBase.h"

#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

std::string JQHashChangeJS() {
  return ZQJavascriptDebug() ? "bbq/jquery.ba-hashchange.js" : "bbq/jquery.ba-hashchange.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQCustomAjaxBrowserHistory, "IWZQJQAjaxBrowserHistoryBase") {}

TIWZQJQCustomAjaxBrowserHistory::TIWZQJQCustomAjaxBrowserHistory(rtl::TComponent* AOwner)
    : TIWZQJQComponent(AOwner) {
  TIWZQFunc* f = GetOnHashChange();
  f->SetAjax(true);
  // The second argument is a JavaScript expression: the variable `hash` that WriteWidgetScript
  // declares ahead of the event's script. The two names must stay the same.
  f->GetInternalBrowserParams()->AddParam("Hash", "hash");
}

TIWZQJQCustomAjaxBrowserHistory::~TIWZQJQCustomAjaxBrowserHistory() {
  // Released from the unique_ptr first, so that the object is ended by Free alone and not deleted
  // a second time.
  if (TIWZQFunc* f = FOnHashChange.release()) f->Free();
}

TIWZQFunc* TIWZQJQCustomAjaxBrowserHistory::GetOnHashChange() {
  if (!FOnHashChange)
    FOnHashChange.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnHashChange")));
  return FOnHashChange.get();
}

// "tab2" and "#tab2" both give "#tab2". A browser raises no hashchange when the fragment is set to
// the value it has, so the else branch triggers the event by hand.
void TIWZQJQCustomAjaxBrowserHistory::AddHash(const std::string& AHash) {
  const std::string hash = AHash.empty() || AHash.front() == '#' ? AHash : "#" + AHash;
  AddJavaScriptToResponse(TZQScriptWriter("if (window.location.hash != ")
                              .Str(hash)
                              .Code(") {window.location.hash = ")
                              .Str(hash)
                              .Code(";} else {")
                              .Code(ZQJQuery)
                              .Code("(window).trigger(\"hashchange\");}")
                              .Take(),
                          false, false);
}

void TIWZQJQCustomAjaxBrowserHistory::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(JQHashChangeJS());
}

std::string TIWZQJQCustomAjaxBrowserHistory::GetRenderScript() {
  TIWZQJScript handler;
  // The handler is written to a list of its own first, because an empty one means that nothing is
  // to be bound.
  WriteWidgetScript(&handler, nullptr);
  if (handler.GetCount() == 0) return TIWZQJQComponent::GetRenderScript();
  TIWZQJScript lines;
  lines.Add(ZQJQuery + "(function(){");
  lines.Add("  " + ZQJQuery + "(window).bind(\"hashchange\",function() {");
  for (int i = 0; i < handler.GetCount(); ++i) lines.Add("    " + handler.Get(i));
  lines.Add("  });");
  lines.Add("});");
  return lines.GetText();
}

void TIWZQJQCustomAjaxBrowserHistory::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  const std::string script = GetOnHashChange()->GetScriptToExecute();
  if (script.empty()) return;
  TZQWidgetOps ops(AScript);
  // Must come before the event's script, which reads this variable.
  ops.Raw("var hash = location.hash;");
  ops.Splice(TZQScriptWriter("AddChangedControl(").Str(GetHTMLName()).Code(");").Take());
  ops.Splice(script + ";");
}

iw::TIWHTMLTagPtr TIWZQJQCustomAjaxBrowserHistory::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  if (!FHash.empty()) AddHash(FHash);
  return tag;
}

}  // namespace zq
