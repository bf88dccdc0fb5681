// The exception classes of the system and the shared interfaces through which
// parts in different packages find each other (part of the common unit,
// IWZQJQCommon.h).
#pragma once

#include <memory>
#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"
#include "platform/ide/DesignHostNodes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWUserMessage.h"

namespace vcl {
class TControl;
}  // namespace vcl

namespace zq {

/// Exception of every failure of the system that is not a platform error.
/// Its messages are the system's own English texts (naming the class, the
/// property or the action), so the error answers show them to the user.
RTL_DECLARE_EXCEPTION(EIWZQJQuery, iw::EIWUserMessage);
/// Date format conversion from the browser's (PHP-style) form failed.
RTL_DECLARE_EXCEPTION(EIWZQPHPToDelphiFmt, EIWZQJQuery);
/// Date format conversion to the browser's (PHP-style) form failed.
RTL_DECLARE_EXCEPTION(EIWZQDelphiToPHPFmt, EIWZQJQuery);

// ===========================================================================
// Shared interfaces. Abstract classes without reference counting, queried
// with rtl::Supports; the identifiers name them where text must.
// ===========================================================================

class IIWZQJQWebBrowser;
class IIWZQJQPaintHandlerDsn;

/// Handler told when a design browser has repainted.
using TIWZQBrowserUpdatedEvent = rtl::TNotifyEvent;

/// An embedded design browser of the design view.
class IIWZQJQWebBrowser {
 public:
  static constexpr const char* IID = "{118F78DD-9FD2-40F2-A107-AAFC58DDFCFC}";
  virtual ~IIWZQJQWebBrowser() = default;
  virtual rtl::TComponent* GetImplComponent() = 0;
  virtual IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() = 0;
  virtual void SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void LoadBrowserFromString(const std::string& AHTML) = 0;
  virtual void NavigateStart(const std::string& AURL) = 0;
  /// The page's picture as a bitmap the caller owns (a host may paint only
  /// the rectangle, for the opaque device context); null while no page is
  /// shown.
  virtual std::unique_ptr<vcl::TBitmap> GetBitmap(void* ADC, int ALeft, int ATop, int AWidth, int AHeight) = 0;
  virtual void ExecuteJavaScriptProc(const std::string& AScript) = 0;
  virtual std::string ExecuteJavaScriptFunc(const std::string& AScript) = 0;
  virtual int GetDesignBrowserType() = 0;
  virtual void* GetBrowserHandle() = 0;
};

/// The design-time paint handler of a control.
class IIWZQJQPaintHandlerDsn {
 public:
  static constexpr const char* IID = "{653E0DCB-4359-4CF0-B073-4C346E75ABEC}";
  virtual ~IIWZQJQPaintHandlerDsn() = default;
  virtual vcl::TControl* GetControl() = 0;
  virtual IIWZQJQWebBrowser* GetWebBrowser() = 0;
  virtual TIWZQBrowserUpdatedEvent GetOnBrowserUpdated() = 0;
  virtual void SetOnBrowserUpdated(const TIWZQBrowserUpdatedEvent& AHandler) = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
  /// A click on `AElement` in the live view (an element of either kind of
  /// design host, or null). True: the click was a design action (a page of
  /// a tab-like container was switched) and the host leaves it to the page.
  virtual bool HitDesignClick(ide::IDesignHostNode* AElement) = 0;
};

/// A control shown in the design view.
class IIWZQJQCompDesign {
 public:
  static constexpr const char* IID = "{73982FC6-9CD0-43C6-AEAB-F444DACC7743}";
  virtual ~IIWZQJQCompDesign() = default;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
  virtual IIWZQJQWebBrowser* GetWebBrowser() = 0;
};

class IIWZQJQTabContainerDesign;
/// A tab page of a tabs or accordion control (identifier shared).
class IIWZQJQTabDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQTabDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQTabContainerDesign* GetTabContainer() = 0;
  virtual std::string GetTabName() = 0;
  virtual std::string GetTabCaption() = 0;
};

/// A tabs or accordion control (identifier shared).
class IIWZQJQTabContainerDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQTabContainerDesign() = default;
  virtual int GetTabCount() = 0;
  virtual IIWZQJQTabDesign* GetTabItem(int AIndex) = 0;
  virtual int GetActiveTabIndex() = 0;
  virtual void SetActiveTabIndex(int AIndex) = 0;
  virtual IIWZQJQTabDesign* GetActiveTab() = 0;
  /// Adds a new item and answers its design interface.
  virtual IIWZQJQTabDesign* AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQWizardDesign;
/// A wizard step (identifier shared).
class IIWZQJQWizardStepDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQWizardStepDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQWizardDesign* GetWizard() = 0;
  virtual std::string GetStepName() = 0;
  virtual std::string GetStepCaption() = 0;
};

/// A wizard (identifier shared).
class IIWZQJQWizardDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQWizardDesign() = default;
  virtual int GetStepCount() = 0;
  virtual IIWZQJQWizardStepDesign* GetStepItem(int AIndex) = 0;
  virtual int GetActiveStepIndex() = 0;
  virtual void SetActiveStepIndex(int AIndex) = 0;
  virtual IIWZQJQWizardStepDesign* GetActiveStep() = 0;
  /// Adds a new item and answers its design interface.
  virtual IIWZQJQWizardStepDesign* AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQCarouselPanelContainerDesign;
/// A carousel panel.
class IIWZQJQCarouselPanelDesign {
 public:
  static constexpr const char* IID = "{A9D8E91B-AF63-4DBF-9773-0CF437E010DD}";
  virtual ~IIWZQJQCarouselPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQCarouselPanelContainerDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// A carousel.
class IIWZQJQCarouselPanelContainerDesign {
 public:
  static constexpr const char* IID = "{3F947CC4-A037-4CA3-B8D5-E913DA20C101}";
  virtual ~IIWZQJQCarouselPanelContainerDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJQCarouselPanelDesign* GetPanelItem(int AIndex) = 0;
  /// Adds a new item and answers its design interface.
  virtual IIWZQJQCarouselPanelDesign* AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQLayoutPanelContainerDesign;
class IIWZQJQResponsiveListContainerDesign;
/// A layout panel region (identifier shared).
class IIWZQJQLayoutPanelDesign {
 public:
  static constexpr const char* IID = "{C1ABC4ED-4650-4C30-AB46-58D062E18021}";
  virtual ~IIWZQJQLayoutPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQLayoutPanelContainerDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// A responsive list item (identifier shared).
class IIWZQJQResponsiveListItemDesign {
 public:
  static constexpr const char* IID = "{C1ABC4ED-4650-4C30-AB46-58D062E18021}";
  virtual ~IIWZQJQResponsiveListItemDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQResponsiveListContainerDesign* GetItemListIntf() = 0;
  virtual std::string GetItemName() = 0;
};

/// The layout control (identifier shared).
class IIWZQJQLayoutPanelContainerDesign {
 public:
  static constexpr const char* IID = "{F3BB8A86-85C1-443A-8E6F-63B1A535236C}";
  virtual ~IIWZQJQLayoutPanelContainerDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJQLayoutPanelDesign* GetPanelItem(int AIndex) = 0;
  /// Adds a new item and answers its design interface.
  virtual IIWZQJQLayoutPanelDesign* AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

/// The responsive list (identifier shared).
class IIWZQJQResponsiveListContainerDesign {
 public:
  static constexpr const char* IID = "{F3BB8A86-85C1-443A-8E6F-63B1A535236C}";
  virtual ~IIWZQJQResponsiveListContainerDesign() = default;
  virtual int GetListCount() = 0;
  virtual IIWZQJQResponsiveListItemDesign* GetListItem(int AIndex) = 0;
  /// Adds a new item and answers its design interface.
  virtual IIWZQJQResponsiveListItemDesign* AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJSPlumbDesign;
/// A panel item of the diagram editor.
class IIWZQJSPlumbPanelDesign {
 public:
  static constexpr const char* IID = "{B316EE5A-394D-4B00-BB7F-E8CC44396809}";
  virtual ~IIWZQJSPlumbPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJSPlumbDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// The diagram editor.
class IIWZQJSPlumbDesign {
 public:
  static constexpr const char* IID = "{AF398AC8-051C-431B-A5C6-D641CA412E1C}";
  virtual ~IIWZQJSPlumbDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJSPlumbPanelDesign* GetPanelItem(int AIndex) = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

/// An input the validation plug-in checks.
class IIWZQJQValidate {
 public:
  static constexpr const char* IID = "{165AC99A-13CB-4BE1-89BA-1BC41E221112}";
  virtual ~IIWZQJQValidate() = default;
  /// The id of the input element.
  virtual std::string InputHTMLName() = 0;
};

/// Marks the image controls.
class IIWZQJQCustomImageInterface {
 public:
  static constexpr const char* IID = "{C9BD0C1B-5EA8-4B38-AA17-1C1442F70BF1}";
  virtual ~IIWZQJQCustomImageInterface() = default;
};

/// The drop-down: the element a guided tour points at.
class IIWZQJQDropDownInterface {
 public:
  static constexpr const char* IID = "{C882FDCC-B685-4A98-B23B-008D9B8094A6}";
  virtual ~IIWZQJQDropDownInterface() = default;
  virtual std::string GetHTMLContainerName() = 0;
};

/// The grid as the context menu sees it.
class IIWZQJQContextMenuGridIntf {
 public:
  static constexpr const char* IID = "{213CC3E2-2AD9-46FA-8B01-0D2E2EAF3944}";
  virtual ~IIWZQJQContextMenuGridIntf() = default;
  /// A new list of selectors, owned by the caller.
  virtual std::unique_ptr<rtl::TStringList> GetControlSelectors() = 0;
};

/// A control used as a grid cell editor.
class IIWZQJQGridControl {
 public:
  static constexpr const char* IID = "{8490DDDD-0A3A-4E57-B0F5-A18F96E7AB16}";
  virtual ~IIWZQJQGridControl() = default;
  virtual std::string GetCustomValueScript(const std::string& AValue) = 0;
  virtual std::string jsSetFocus() = 0;
  virtual std::string jsBeforeDetach(bool ACancel, const std::string& AValue) = 0;
  virtual std::string jsAfterAttach() = 0;
};

/// A progress bar the file upload reports into.
class IIWZQJQProgressBar {
 public:
  static constexpr const char* IID = "{20F696A3-C4D0-4D83-8BC1-C9016EF2EDA1}";
  virtual ~IIWZQJQProgressBar() = default;
  virtual std::string jsSetValueJS(const std::string& AValue) = 0;
  virtual void SetMaxValue(int AValue) = 0;
};

/// Lets a control name the element that stands for it in scripts.
class IIWZQInnerContainer {
 public:
  static constexpr const char* IID = "{985018BE-EFF0-45C7-AC03-99A2C0758670}";
  virtual ~IIWZQInnerContainer() = default;
  virtual std::string GetInnerContainerID() = 0;
};

/// Lets an owner give its own part of a cache name (braces are dropped).
class IIWZQCache {
 public:
  virtual ~IIWZQCache() = default;
  virtual std::string GetCacheID() = 0;
};

}  // namespace zq
