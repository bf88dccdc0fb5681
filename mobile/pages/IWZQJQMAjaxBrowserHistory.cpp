/*
 * Registers the mobile history's hash, empty by default, and its change event as published
 * properties.
 */
#include "mobile/pages/IWZQJQMAjaxBrowserHistory.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMAjaxBrowserHistory, "IWZQJQMAjaxBrowserHistory") {
  using T = TIWZQJQMAjaxBrowserHistory;
  c.Prop("Hash", &T::GetHash, &T::SetHash).Default(std::string());
  c.Prop("OnHashChange", &T::GetOnHashChange, &T::SetOnHashChange);
}

}  // namespace zq
