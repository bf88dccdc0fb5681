/*
 * Registers the browser history class and publishes its two properties through inherited
 * accessors, with an empty Hash as the default.
 */
#include "components/basic/IWZQJQAjaxBrowserHistory.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQAjaxBrowserHistory, "IWZQJQAjaxBrowserHistory") {
  using T = TIWZQJQAjaxBrowserHistory;
  c.Prop("Hash", &T::GetHash, &T::SetHash).Default(std::string());
  c.Prop("OnHashChange", &T::GetOnHashChange, &T::SetOnHashChange);
}

}  // namespace zq
