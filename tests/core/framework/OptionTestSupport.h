// Small fixtures of the option tests: a control that plays the owning
// container (names, callback state, AJAX queue) and option classes that use
// every member kind.
#pragma once

#include <atomic>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zqtest {

using namespace zq;

// Gives the option tests one container control and a family of option classes to hang on it. The
// control answers the naming and state questions that options put to their owner, and gathers the
// scripts, events and members they hand over in AjaxList, so a test can look at that queue instead
// of a real response. Whether a change may be sent is worked out from InCallback, the component
// state and FDisable. Option classes declare their members in AddMembers, and the accessors of
// TTestOptions reach them by the positions in TTestOpt.
RTL_ENUM(TTestPos, tpLeft, tpCenter, tpRight, tpMiddle)
RTL_ENUM(TTestDay, tdMon, tdTue, tdWed)

/// The owning control of the tests.
class TTestControl : public rtl::TComponent, public IIWZQJSContainer, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TTestControl, rtl::TComponent)

 public:
  explicit TTestControl(rtl::TComponent* AOwner);
  ~TTestControl() override;

  // The "class" keyword in the return type also declares TTestOptions in this namespace, since its
  // definition comes further down.
  class TTestOptions* GetOpts();
  // Tests set this by hand to play a running callback; while it is off, GetGenerateAjaxResponse
  // answers false.
  bool InCallback = false;
  int DesignRefreshes = 0;
  bool NeedsJSON = false;
  TIWZQResponseList AjaxList;

  rtl::TComponent* GetImplComponent() override { return this; }
  // The fixed names agree on one element: the id BTN1, the selector #BTN1 and the jQuery call
  // around it. Expected scripts in tests can therefore be written as literals, and changing one
  // name means changing the others.
  std::string GetHTMLName() override { return "BTN1"; }
  std::string GetIWCLName() override { return "BTN1IWCL"; }
  std::string GetJQHTMLName() override { return "#BTN1"; }
  std::string GetRenderScript() override { return {}; }
  rtl::TObject* GetIWApplication() override { return nullptr; }
  std::string GetIDJQuery() override { return "$(\"#BTN1\")"; }
  std::string GetIDJQueryElem() override { return GetIDJQuery(); }
  // Every condition has to hold at once. A null member asks about the object as a whole and skips
  // the member's own flag. After two calls of DisableAjaxResponse and one of EnableAjaxResponse,
  // FDisable is 1 and the answer is still false.
  bool GetGenerateAjaxResponse(TZQJSonMember* AMember) override {
    return InCallback && !IsLoading() && !IsDesigning() && !IsDestroying() && FDisable == 0 &&
           (!AMember || AMember->GetGenerateJSon());
  }
  std::string GetMemberBaseScript(TIWZQJSon*) override { return {}; }
  bool GetIsLoading() override { return IsLoading(); }
  // The two flags are ignored, so a script is queued here even when GetGenerateAjaxResponse would
  // answer false.
  void AddJavaScriptToAjaxResponse(const std::string& s, bool, bool) override { AjaxList.AddScript(s); }
  void AddJavaScriptToAjaxResponse(const std::string& k, const TIWZQAjaxReponseScriptEvent& e, bool, bool) override {
    AjaxList.AddResponseEvent(k, e);
  }
  void AddMemberToAjaxResponse(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) override { AjaxList.AddMember(AJSonObj, AMember); }
  // Scripts meant for a submit or for a page response are dropped; they leave no trace in
  // AjaxList.
  void AddJavaScriptToSubmitResponse(const std::string&, bool, bool) override {}
  void AddJavaScriptToSubmitResponse(const std::string&, const TIWZQAjaxReponseScriptEvent&, bool, bool) override {}
  void AddJavaScriptToResponse(const std::string&, bool, bool) override {}
  void AddJavaScriptEventToResponse(const std::string&, const TIWZQAjaxReponseScriptEvent&, bool, bool) override {}
  bool GetMobile() override { return false; }
  bool GetHTML5() override { return false; }
  std::string RenderDesignHTMLPage(const std::string&) override { return {}; }
  void DesignTimeRefresh() override { ++DesignRefreshes; }
  std::string GetDocumentationLink() override { return {}; }
  bool GetNeedsJSONJs() override { return NeedsJSON; }
  void SetNeedsJSONJs(bool v) override { NeedsJSON = v; }
  bool GetNeedsCookieJs() override { return false; }
  void SetNeedsCookieJs(bool) override {}
  int GetDisableAjaxResponseCount() override { return FDisable; }
  // Disable and enable nest by counting and must be paired. The test in GetGenerateAjaxResponse is
  // for exactly 0, so one enable too many leaves -1 and blocks the output as well.
  void DisableAjaxResponse() override { ++FDisable; }
  void EnableAjaxResponse() override { --FDisable; }
  void AjaxPictureChanged(rtl::TObject*) override {}
  bool GetControlEditable() override { return true; }
  void SetControlEditable(bool) override {}
  std::string GetControlText() override { return {}; }
  void SetControlText(const std::string&) override {}
  std::string GetControlCaption() override { return {}; }

  // Returns the control itself, so the container and the function adapter share one object and one
  // set of state.
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  std::string GetPropName() override { return {}; }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

  int FDisable = 0;

 private:
  TIWZQJSon* FOpts = nullptr;
};

/// A nested option object.
class TTestNested : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTestNested, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
};

/// An item of an option list: name, width and a click event.
class TTestItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTestItem, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
};

/// A list of TTestItem written as an array.
class TTestItemList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TTestItemList, TIWZQJSonList)
 public:
  TTestItemList(rtl::TPersistent* AOwner, const std::string& APropName)
      : TIWZQJSonList(AOwner, APropName, TTestItem::StaticClass()) {}
};

/// The same items written in column form.
class TTestColumnList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TTestColumnList, TIWZQJSonList)
 public:
  TTestColumnList(rtl::TPersistent* AOwner, const std::string& APropName)
      : TIWZQJSonList(AOwner, APropName, TTestItem::StaticClass()) {
    SetColumnForm(true);
  }
};

/// Member positions of TTestOptions.
enum TTestOpt {
  // The accessors of TTestOptions pass these values as member positions, so AddMembers has to add
  // the members in this same order. A member inserted in the middle shifts all later ones in both
  // places.
  toTitle, toData, toDisabled, toWidth, toColor, toPosition, toOpacity, toPrice, toAny, toDays, toNested, toList,
  toTags, toExtra, toOnClick, toServerOnly, toColumns
};

/// An option class using every member kind.
class TTestOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTestOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// "$(...).widget("option", {name: value, ...})" from the changed members.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  // The cast is unchecked: the member at toNested has to be created as a TTestNested. The same
  // goes for TTestItemList at toList.
  TTestNested* Nested() { return static_cast<TTestNested*>(GetObjValue(toNested)); }
  TTestItemList* List() { return static_cast<TTestItemList*>(GetObjListValue(toList)); }
  TIWZQJSonFunc* OnClick() { return GetFuncValue(toOnClick); }
};

/// Sets a value in its constructor.
class TTestSubOptions : public TTestOptions {
  RTL_DECLARE_CLASS(TTestSubOptions, TTestOptions)
 public:
  TTestSubOptions(rtl::TPersistent* AOwner, const std::string& APropName) : TTestOptions(AOwner, APropName) {
    SetIntegerValue(toWidth, 500);
  }
  // Sets the same 500 as the other constructor, so the width is there whether the object is made
  // with an owner and a name or as part of a collection.
  explicit TTestSubOptions(rtl::TCollection* C) : TTestOptions(C) { SetIntegerValue(toWidth, 500); }
};

}  // namespace zqtest
