// Renders a region again during a callback and answers the script that
// replaces it in the browser: the old client objects, plugins and hidden
// inputs are taken down, missing style sheets and script files are loaded,
// the new HTML is put in place, the new hidden inputs join the submit form
// and the region's start-up code runs.
//
// Two ways of loading the files: the old method builds the new HTML as one
// text together with the link and script tags that the page functions
// `AddLinkTags` / `AddScriptTags` give for files the page lacks; the lazy
// method loads the files the page lacks (`ZQFilterLoadedFiles`) with
// LazyLoad first and inserts the HTML in a function named
// "ZQGetContent_<6 characters>" that runs once they have loaded.
//
// Hidden inputs travel as name/value data set with `.val()`, so a value with
// quotes or markup arrives unchanged.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlRegion.h"
#include "platform/web/IWContainer.h"

namespace rtl {
class TStrings;
}
namespace iw {
class TIWRenderStream;
}

namespace zq {

/// The method used when a call passes `rramDefaultMethod` (initially
/// `rramOldMethod`). Any resolved method other than the lazy one behaves as
/// the old one. Set it at start-up.
extern TRenderRegionAsyncMethod ZQRenderAsyncMethod;

/// Resolves `rramDefaultMethod` to the global setting.
TRenderRegionAsyncMethod ZQResolveRenderAsyncMethod(TRenderRegionAsyncMethod AMethod);

/// Renders `ARegion` and queues the replacing script with the region's own
/// callback scripts (for the bare region of a non-visual component, with
/// that component's); a region of the web framework, which has no queue,
/// answers it straight into the callback response. Raises EIWZQJQuery
/// outside a callback.
///
/// `AReplace`: the target's content is replaced rather than appended to;
/// `AHTMLName`: the element the HTML goes into ("" = where the region was);
/// `AKeepPosition`: the HTML replaces the "<name>_temp_id" placeholder;
/// `AAppendToElementID`: the element the HTML is appended to (wins over
/// everything else; a missing element is reported on the browser's debug
/// console).
void RenderRegionAsyncToHTMLName(iw::TIWContainer* ARegion, bool AReplace, const std::string& AHTMLName,
                                 bool ABrowserResize, bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                                 const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID);
/// RenderRegionAsyncToHTMLName with no target and no append-to element.
void RenderRegionAsync(iw::TIWContainer* ARegion, bool AReplace, bool ABrowserResize, bool AKeepPosition,
                       TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS);
/// RenderRegionAsyncToHTMLName without replace, target or kept position.
void RenderRegionAsync(iw::TIWContainer* ARegion, TRenderRegionAsyncMethod AMethod, bool ABrowserResize,
                       const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID);
/// The script RenderRegionAsyncToHTMLName queues. Raises EIWZQJQuery when the
/// region has no container parent (a frame is looked through) or is not an
/// HTML component.
std::string GetRenderRegionAsyncToHTMLName(iw::TIWContainer* ARegion, bool AReplace, const std::string& AHTMLName,
                                           bool ABrowserResize, bool AKeepPosition,
                                           TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                                           const std::string& AAppendToElementID);
/// Writes the region's temporary page into `AStream`. With `AScriptList` the
/// teardown and file-loading script goes into the list (the caller inserts
/// the HTML); without it the script is written first, in a script tag.
///
/// Errors (no region, no container parent, no form) are shown to the user
/// of the thread's session and the render ends with what was written; with
/// no session bound to the thread they propagate.
void GetRenderRegionAsyncHTML(iw::TIWContainer* ARegion, iw::TIWRenderStream& AStream, rtl::TStrings* AScriptList,
                              bool ABrowserResize, bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                              const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID);
/// The same into a new text.
std::string GetRenderRegionAsyncHTML(iw::TIWContainer* ARegion, rtl::TStrings* AScriptList, bool ABrowserResize,
                                     bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                                     const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID);

/// Installs the region bases' re-render (done at start-up; idempotent).
void ZQInstallAsyncRender();

}  // namespace zq
