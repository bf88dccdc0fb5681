// The mobile browser history: the core's hash history (its hash events and
// their way to the server unchanged) with jQuery Mobile's files instead of
// the desktop ones.
#pragma once

#include "core/widgets/IWZQJQAjaxBrowserHistoryBase.h"

namespace zq {

/// The published mobile browser history.
class TIWZQJQMAjaxBrowserHistory : public TIWZQJQCustomAjaxBrowserHistory {
  RTL_DECLARE_CLASS(TIWZQJQMAjaxBrowserHistory, TIWZQJQCustomAjaxBrowserHistory)

 public:
  using TIWZQJQCustomAjaxBrowserHistory::TIWZQJQCustomAjaxBrowserHistory;
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
};

}  // namespace zq
