// The desktop browser history: publishes Hash and OnHashChange of the core
// base (core/widgets/IWZQJQAjaxBrowserHistoryBase.h), whose behaviour it is.
#pragma once

#include "core/widgets/IWZQJQAjaxBrowserHistoryBase.h"

namespace zq {

/// The published browser history.
class TIWZQJQAjaxBrowserHistory : public TIWZQJQCustomAjaxBrowserHistory {
  RTL_DECLARE_CLASS(TIWZQJQAjaxBrowserHistory, TIWZQJQCustomAjaxBrowserHistory)

 public:
  using TIWZQJQCustomAjaxBrowserHistory::TIWZQJQCustomAjaxBrowserHistory;
};

}  // namespace zq
