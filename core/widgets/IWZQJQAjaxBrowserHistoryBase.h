// Browser history: usable Back and Forward buttons in an AJAX page. Server
// code sets the fragment (hash) of the page's address; every change of the
// fragment, by the server or by the user's navigation, raises OnHashChange,
// which can run a client script and call the server with the new fragment
// (parameter "Hash", with its "#"). The fragment goes into the scripts as a
// string literal.
#pragma once

#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// The hashchange plugin ("bbq/jquery.ba-hashchange.min.js"; the plain one
/// while JavaScript debugging is on).
std::string JQHashChangeJS();

/// The browser history's behaviour; the desktop and mobile packages publish it.
class TIWZQJQCustomAjaxBrowserHistory : public TIWZQJQComponent, public IIWZQFuncAdapter, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomAjaxBrowserHistory, TIWZQJQComponent)

 public:
  /// OnHashChange calls the server by callback and sends the fragment as "Hash".
  explicit TIWZQJQCustomAjaxBrowserHistory(rtl::TComponent* AOwner);
  ~TIWZQJQCustomAjaxBrowserHistory() override;

  /// The fragment the next full render navigates to ("" for none).
  const std::string& GetHash() const { return FHash; }
  void SetHash(const std::string& AValue) { FHash = AValue; }
  TIWZQFunc* GetOnHashChange();
  void SetOnHashChange(TIWZQFunc* AValue) { GetOnHashChange()->Assign(AValue); }

  /// Sets the fragment ("#" put in front unless empty or there already), or
  /// raises the event when the page has that fragment already.
  void AddHash(const std::string& AHash);
  /// Clears the fragment (raises the event when it is empty already).
  void DeleteHash() { AddHash(""); }

  // --- IIWZQFuncAdapter (the hash event) ---------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override { return TIWZQJQComponent::GetHTMLName(); }
  std::string GetIWCLName() override { return TIWZQJQComponent::GetIWCLName(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

  /// The render, then the fragment of `Hash`.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool GetGenerateIWCLScript() override { return true; }
  /// Binds hashchange when OnHashChange has anything to run (the one
  /// method's lines are the handler); else nothing.
  std::string GetRenderScript() override;
  /// The first render: the handler of hashchange (the fragment, the control
  /// marked changed, OnHashChange's script), nothing when OnHashChange has
  /// nothing to run. A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://benalman.com/projects/jquery-hashchange-plugin/"; }
  void GetScriptLinks(rtl::TStrings* AList) override;

 private:
  std::string FHash;
  std::unique_ptr<TIWZQFunc> FOnHashChange;
};

}  // namespace zq
