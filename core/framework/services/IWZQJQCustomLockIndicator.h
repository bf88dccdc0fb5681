// The lock indicator component: it locks the page while callbacks and
// submits run. Placed on a form it serves that form's pages; placed on the
// server controller it serves every page of the application. It always
// carries the name "IWZQJQLockIndicator1", by which the page hooks find it,
// holds the indicator items, names a default item for callbacks and one for
// submits, and writes the browser scripts the page hooks put into every
// page: shared functions, an image pre-load and, for each of the four
// moments (before and after a callback, before and after a submit), one
// function per item plus a dispatcher that picks the item of the event.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/services/IWZQJQLockIndicatorItems.h"

namespace vcl {
class TCustomImageList;
}

namespace zq {

/// The component's fixed name.
inline constexpr const char* IWZQJQLockIndicatorName = "IWZQJQLockIndicator1";

/// Base of the lock indicator components: a non-visual component whose
/// option objects and event functions work as under any other component.
class TIWZQJQCustomLockIndicator : public TIWZQJQComponent, public IIWZQLockIndicator, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomLockIndicator, TIWZQJQComponent)

 public:
  /// Allowed only on a form or the server controller, once per owner
  /// (EIWZQJQuery otherwise).
  explicit TIWZQJQCustomLockIndicator(rtl::TComponent* AOwner);
  ~TIWZQJQCustomLockIndicator() override;

  /// Whatever is asked, the name is "IWZQJQLockIndicator1".
  void SetName(const std::string& newName) override;
  void DefineProperties(rtl::TFiler* Filer) override;

  TIWZQJQLockIndicators* GetIndicators();
  void SetIndicators(TIWZQJQLockIndicators* AValue);
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// Watched; also the image list of every item's custom image.
  void SetImages(vcl::TCustomImageList* AValue);
  int GetAsyncIndicatorIndex() const { return FAsyncIndicatorIndex; }
  /// Out-of-range values are stored as -1.
  void SetAsyncIndicatorIndex(int AValue);
  int GetSubmitIndicatorIndex() const { return FSubmitIndicatorIndex; }
  void SetSubmitIndicatorIndex(int AValue);
  TIWZQJQLockIndicatorItem* GetActiveAsyncIndicator();
  TIWZQJQLockIndicatorItem* GetActiveSubmitIndicator();
  /// Expressions a system callback's event name is matched against.
  TIWZQStringList* GetAjaxEventsZQRegEx();
  void SetAjaxEventsZQRegEx(TIWZQStringList* AValue);
  /// Expressions any other callback's event name is matched against.
  TIWZQStringList* GetAjaxEventsRegEx();
  void SetAjaxEventsRegEx(TIWZQStringList* AValue);
  std::string GetPluginVersion() const { return "2.65.0-2013.09.02"; }

  /// Whether the owner is the server controller.
  bool GetOwnedByServerController() const;
  /// The blocking plugin's file (debug or minified).
  static std::string IWZQLockIndicatorJS();
  /// The base's script files, then the blocking plugin.
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// "<JQHTMLName>PropSettings(<index>)".
  std::string GetCallPropSettingFunc(int AIndex);
  /// The item index as the browser names it ("sc" in front on the server controller).
  std::string GetFuncIndex(int AIndex) const;
  /// The shared browser functions: ZQCreateLock, ZQGetEventName, ZQIsInStrArray.
  static std::string GetIndicatorPreScripts();
  static std::string GetCreateZQLockScript();
  static std::string GetEventNameScript();
  static std::string GetIsInStrArrayScript();
  /// Preloads the items' images.
  std::string GetCreatePreImagesScript();
  /// The function that tells whether an event needs the default callback item.
  std::string GetNeedsIndicatorScript();
  std::string GetAjaxEventsRegExJsArr();
  std::string GetAjaxEventsZQRegExJsArr();
  /// The script of one moment: callback (AAjax) or submit, before or after (AUnload).
  std::string GetJQueryScript(bool AAjax, bool AUnload);
  /// Whether the owner has another lock indicator.
  bool ExistsAnIndicatorAlready();

  /// Every script the page hooks need of this indicator, built in one go.
  /// A server controller's indicator is shared by all sessions: its
  /// scripts are built under the indicator's lock, because reading it
  /// creates sub-objects on first use and writing its JSON touches shared
  /// values.
  struct TPageScripts {
    std::string PreImages, AjaxBegin, AjaxEnd, SubmitBegin, SubmitEnd;
  };
  TPageScripts GetPageScripts();
  /// The lock that guards the indicator while its scripts are built.
  std::recursive_mutex& GetLock() { return FLock; }

  // --- IIWZQLockIndicator ----------------------------------------------------
  int GetIndicatorItemCount() override;
  IIWZQLockIndicatorItem* GetIndicatorItem(int AIndex) override;

  // --- component ------------------------------------------------------------
  /// The start-up script: the items' settings function around the one
  /// method's lines (built under the lock; nothing without items).
  std::string GetRenderScript() override;
  /// The first render: the settings function's body, one stored setting per
  /// item and the one asked for handed back, each line indented as the
  /// function holds it. A callback writes nothing: changed settings reach
  /// the page with its next render.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

  // --- responses -------------------------------------------------------------
  // A form's indicator queues its callback scripts like any component, and
  // they go out with its form's answer. A server controller's indicator is
  // shared by every session and is never rendered as a component of a page,
  // so its own queues would never be delivered (and would mix sessions): its
  // lock and unlock scripts go straight into the current session's callback
  // response. Submit scripts go to the form's next render.
  void AddJavaScriptToAjaxResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptToAjaxResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                   bool ARaise) override;
  void AddJavaScriptToSubmitResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptToSubmitResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                     bool ARaise) override;
  /// No browser object holds the items' options: changed settings reach the
  /// page with its next render, so no setter is queued.
  void AddMemberToAjaxResponse(TIWZQJSon*, TZQJSonMember*) override {}
  void AddJavaScriptToResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptEventToResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                    bool ARaise) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

 private:
  /// Whether the indicator belongs to the server controller (every session's).
  bool SharedBySessions() const;
  std::string MomentPrefix(bool AAjax, bool AUnload) const;
  static std::string JsArray(TIWZQStringList* AList);

  std::unique_ptr<TIWZQJQLockIndicators> FIndicators;
  vcl::TCustomImageList* FImages = nullptr;
  int FAsyncIndicatorIndex = -1;
  int FSubmitIndicatorIndex = -1;
  std::unique_ptr<TIWZQStringList> FAjaxEventsZQRegEx;
  std::unique_ptr<TIWZQStringList> FAjaxEventsRegEx;
  std::recursive_mutex FLock;
};

}  // namespace zq
