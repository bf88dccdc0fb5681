// What the script container does only in the form designer: the design page
// the design view shows as a live preview, the tag a control shows in it,
// the refresh requests sent to the preview, the check made when a control is
// dropped into another one and the paint handler link.
//
// The design settings live in the design layer above this one; it hands
// them down through ZQSetDesignSettingsProvider. The design view attaches
// its paint handler to a control with ZQInitPaintHandler and shows the
// confirmation dialog through ZQSetDesignConfirmDialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/vcl/Dialogs.h"
#include "platform/web/IWHTMLTag.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJSContainer;

/// The part of the design settings the design page and the paint handler use.
struct TIWZQDesignPageSettings {
  bool RefreshOnLoad = true;
  bool LoadGlobalFiles = false;
  std::vector<std::string> GlobalContentFiles;
  bool LoadIWFormFiles = false;
};

/// Answers the current design settings.
using TIWZQDesignSettingsProvider = std::function<TIWZQDesignPageSettings()>;
/// Installs the design settings source (empty: built-in defaults).
void ZQSetDesignSettingsProvider(TIWZQDesignSettingsProvider AProvider);
/// The design settings through the installed source, or the defaults.
TIWZQDesignPageSettings ZQDesignPageSettings();

/// Shows a confirmation dialog (text, kind, buttons) and answers the result.
using TIWZQDesignConfirmDialog =
    std::function<vcl::TModalResult(const std::string& AText, vcl::TMsgDlgType AType, vcl::TMsgDlgButtons AButtons)>;
/// Installs the designer's dialog. Without one every question answers mrNo,
/// so nothing is inserted that nobody confirmed.
void ZQSetDesignConfirmDialog(TIWZQDesignConfirmDialog ADialog);

/// The designer operations a control class may override. A control that
/// does not implement it gets the base answers written here.
class IIWZQJSContainerDsn {
 public:
  virtual ~IIWZQJSContainerDsn() = default;
  /// Whether `AControl` may be dropped into this control; may set a message
  /// and ask for confirmation instead of refusing. Base: False, ask.
  virtual bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk);
  /// Whether the preview must be rebuilt after creation. Base: False.
  virtual bool GetInvalidateBrowserOnCreate() { return false; }
  /// Runs after the preview was refreshed. Base: nothing.
  virtual void DoBrowserUpdated() {}
  /// The element shown in the design page's body; `AStyleSheets` is the
  /// page's style-sheet element a control may add links to.
  virtual iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets);
  /// The inner tag of the design element. Base: GetHtmlTag without a page.
  virtual iw::TIWHTMLTagPtr GetDesignTag();
};

// --- design page ----------------------------------------------------------------

/// What a design page is made of; controls and non-visual components fill
/// it in, so that both write the same page.
struct TIWZQDesignPageParts {
  /// Files below the script base, loaded in the head.
  const rtl::TStrings* ScriptLinks = nullptr;
  /// The start-up script ("" for none).
  std::string RenderScript;
  /// Mobile style sheets instead of the jQuery UI theme.
  bool Mobile = false;
  std::string BodyStyle = "margin:0px";
  /// Adds further files to the head after the style sheets (may be empty).
  std::function<void(iw::TIWHTMLTag* AHead)> AddHeadFiles;
  /// The element shown in the body, given the style-sheet holder (may be empty).
  std::function<iw::TIWHTMLTagPtr(iw::TIWHTMLTag* AStyleSheets)> RenderBody;
};
/// The design page ("html" with "head" and "body") as a tag tree the caller
/// owns; a step that raises frees what was built.
iw::TIWHTMLTagPtr ZQBuildDesignHTMLPage(const TIWZQDesignPageParts& AParts, const std::string& AThemeName);
/// One "script" child of `AHead` per file, "src" below the script base.
void ZQRenderDesignScriptLinks(iw::TIWHTMLTag* AHead, const rtl::TStrings* AFiles);
/// The complete design page of a control as a tag tree ("html" with "head"
/// and "body"); `AThemeName` names the jQuery UI theme of a desktop control.
iw::TIWHTMLTagPtr ZQRenderDesignHTMLPage(TIWZQJSContainer* AControl, const std::string& AThemeName);
/// The design page as text (what IIWZQJSContainer::RenderDesignHTMLPage answers).
std::string ZQRenderDesignHTMLPageText(TIWZQJSContainer* AControl, const std::string& AThemeName);
/// The base design element: a "div" with "ID" = HTML name, "class" = Css
/// when not empty, holding the design tag.
iw::TIWHTMLTagPtr ZQBaseRenderDesignHTML(TIWZQJSContainer* AControl, iw::TIWHTMLTag* AStyleSheets);
/// The base design tag: the control's GetHtmlTag without a page.
iw::TIWHTMLTagPtr ZQBaseGetDesignTag(TIWZQJSContainer* AControl);
/// The control's design element (its own RenderDesignHTML when it has one).
iw::TIWHTMLTagPtr ZQRenderDesignHTML(TIWZQJSContainer* AControl, iw::TIWHTMLTag* AStyleSheets);
/// The control's answer to GetInvalidateBrowserOnCreate.
bool ZQGetInvalidateBrowserOnCreate(TIWZQJSContainer* AControl);

// --- paint handler and preview ----------------------------------------------------

/// The paint handler the design view attached to a control, or null.
IIWZQJQPaintHandlerDsn* ZQGetPaintHandlerDsn(vcl::TControl* AControl);
/// Attaches the design view's paint handler (null detaches); with
/// RefreshOnLoad on, the control is told when its preview was refreshed.
/// The link ends by itself when the control is freed.
void ZQInitPaintHandler(TIWZQJSContainer* AControl, IIWZQJQPaintHandlerDsn* AHandler);
/// Asks the preview to refresh after `ADelayMs`; nothing without a handler.
void ZQUpdateWebBrowser(TIWZQJSContainer* AControl, int ADelayMs);
/// The preview window, or null without a handler.
IIWZQJQWebBrowser* ZQGetWebBrowser(TIWZQJSContainer* AControl);
/// Refreshes the preview after 500 ms when the control is in the designer,
/// neither loading nor being destroyed.
void ZQDesignTimeRefresh(TIWZQJSContainer* AControl);
/// The preview was refreshed: runs the control's DoBrowserUpdated.
void ZQBrowserUpdated(TIWZQJSContainer* AControl, rtl::TObject* ASender);

// --- dropping a control into another ---------------------------------------------

/// The designer's check when `AControl` joins (`AInserting`) or leaves the
/// container's child list. Answers whether the notification goes on as
/// usual; raises EIWZQJQuery for a refused control and EAbort when the
/// developer answered the confirmation with anything but Yes.
bool ZQDesignControlListChange(TIWZQJSContainer* AContainer, vcl::TControl* AControl, bool AInserting);

}  // namespace zq
