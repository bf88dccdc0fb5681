// The framework's own page scripts (platform/web/js/*.js), compiled into the
// library and served under "/js/" together with the framework's jQuery.
#pragma once

#include <string>
#include <string_view>

#include "platform/web/IWContent.h"

namespace iw {

/// The text of an embedded script by file name ("IWPage.js"); false when
/// there is none.
bool FindEmbeddedScript(std::string_view name, std::string_view& text);

/// Answers "/js/<file>": the embedded page scripts, and "jquery_1.8.2.js"
/// from the web files folder ("jq/jquery_ui/jquery-1.8.2.js", or the npm
/// package beside it while the folder is not laid out).
class TIWScriptFilesHandler : public TContentBase {
 public:
  TIWScriptFilesHandler();
  bool Execute(THttpRequest& request, THttpReply& reply, const std::string& pathName, TIWApplication* session,
               THttpFields& params) override;
  /// The file that holds the framework's jQuery, or "" when none is found.
  static std::string JQueryFile();
};

}  // namespace iw
