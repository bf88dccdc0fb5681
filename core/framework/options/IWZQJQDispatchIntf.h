// The framework interfaces of response dispatching, asynchronous re-render
// and data links: how a dispatcher reaches a control's response queues, how
// the re-render takes a control's browser side down, and how a data link
// talks to its control. Like every framework interface, none of them keeps
// an object alive.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "platform/classes/Classes.h"

namespace zq {

/// Delivers a control's queued scripts into the response being built.
class IIWZQDispatcher {
 public:
  static constexpr const char* IID = "{2A5F3209-BCB5-45CE-ABF3-7E0FFED0F599}";
  virtual ~IIWZQDispatcher() = default;
  virtual rtl::TObject* GetInstance() = 0;
  virtual void ProcessAjax() = 0;
  virtual bool GetAjaxProcessed() = 0;
  virtual void ClearAjax() = 0;
  virtual rtl::TObject* AddAjaxResponseScript(const std::string& AScript) = 0;
  virtual rtl::TObject* AddAjaxResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) = 0;
  virtual rtl::TObject* AddAjaxResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) = 0;
  /// `AContext` is the render context of the full render.
  virtual void ProcessSubmit(rtl::TObject* AContext) = 0;
  virtual bool GetSubmitProcessed() = 0;
  virtual rtl::TObject* AddSubmitResponseScript(const std::string& AScript) = 0;
  virtual rtl::TObject* AddSubmitResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) = 0;
  virtual rtl::TObject* AddSubmitResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) = 0;
};

/// A control as the dispatcher sees it.
class IIWZQDispatchComponent {
 public:
  static constexpr const char* IID = "{7072B397-8944-4E90-B1BE-9C6C816CD1BE}";
  virtual ~IIWZQDispatchComponent() = default;
  /// Whether the control belongs to the mobile family.
  virtual bool GetMobile() = 0;
  /// The AJAX queue; made when absent and `ACreate`, else null when absent.
  virtual IIWZQDispatchList* GetAjaxResponseScriptListIntf(bool ACreate) = 0;
  /// The submit queue, the same way.
  virtual IIWZQDispatchList* GetSubmitResponseScriptListIntf(bool ACreate) = 0;
  /// Delivers a script into the current callback response.
  virtual void DispatchAjaxJavaScript(const std::string& AScript) = 0;
  /// Delivers a script into a full render's context (`AContext`).
  virtual void DispatchSubmitJavaScript(rtl::TObject* AContext, const std::string& AScript) = 0;
};

/// What the asynchronous re-render asks of a control before rendering it
/// again: the scripts that take its browser side down.
class IIWZQJSAjaxRender {
 public:
  static constexpr const char* IID = "{70A747F9-634C-420B-815D-5C376FE9DC52}";
  virtual ~IIWZQJSAjaxRender() = default;
  virtual std::string GetPluginDestroyJs() = 0;
  virtual std::string GetHtmlRemoveJs() = 0;
  virtual std::string GetReleaseIWCLJs() = 0;
  virtual std::string GetHtmlReplaceWithTempIDJS() = 0;
};

/// A data-aware control as its data link sees it.
class IIWZQDBContainer {
 public:
  static constexpr const char* IID = "{53897FA8-CAC1-44F7-A386-81F8F62EE8FF}";
  virtual ~IIWZQDBContainer() = default;
  virtual rtl::TComponent* GetImplComponent() = 0;
  virtual void DataLinkActiveChange() = 0;
  virtual void DataLinkEditingChange() = 0;
  virtual void DataLinkDataChange() = 0;
  virtual void DataLinkUpdateData() = 0;
  virtual void SetFocus() = 0;
};

}  // namespace zq
