// What the tests of clicks into the form designer's live view share: a
// painter that records the refreshes it is asked for, clicked elements
// given as the line of elements from the top of a fake page down to them,
// the run of a painter's table on both hosts and the nodes no painter can
// read. Header only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/ide/DesignHostNodeDoubles.h"

namespace zqtest {

/// Both kinds of browser host; every case runs on both.
constexpr THostKind kDesignHosts[] = {THostKind::IE, THostKind::Chromium};

/// A painter that records the refreshes it is asked for: its own and the
/// control's, which reach it as the control's paint handler.
template <class P>
class TRecordedPainter : public P {
 public:
  using P::P;
  std::vector<int> Delays;
  void UpdateWebBrowser(int ADelayMs) override { Delays.push_back(ADelayMs); }
};

/// A clicked element: the line of elements from the top of the page down
/// to it.
using TClickPath = std::vector<TFakeElement>;

/// `ATop` followed by `AMore`.
inline TClickPath Under(const TClickPath& ATop, const TClickPath& AMore) {
  TClickPath p = ATop;
  p.insert(p.end(), AMore.begin(), AMore.end());
  return p;
}

/// Builds the line on the page and answers the clicked (last) node.
inline ide::IDesignHostNode* BuildClick(TFakePage& APage, const TClickPath& APath) {
  ide::IDesignHostNode* node = nullptr;
  for (const TFakeElement& e : APath) node = APage.Add(node, e);
  return node;
}

/// One case of a painter's table: the page shown before, the clicked
/// element, the answer, the page shown afterwards and the refreshes asked
/// for, in order.
struct TClickCase {
  const char* Name;
  int Start;
  TClickPath Path;
  bool Answer;
  int Shown;
  std::vector<int> Delays;
};

/// Runs a painter's table on both hosts: `AShow` shows a page of the
/// control, `AShown` answers the page shown. Each case gets a new painter.
template <class P, class C>
void RunClickTable(C* AControl, const std::vector<TClickCase>& ACases, const std::function<void(int)>& AShow,
                   const std::function<int()>& AShown) {
  for (THostKind host : kDesignHosts) {
    for (const TClickCase& c : ACases) {
      SCOPED_TRACE(std::string(HostKindName(host)) + ": " + c.Name);
      AShow(c.Start);
      TRecordedPainter<P> painter(AControl);
      TFakePage page(host);
      EXPECT_EQ(painter.HitDesignClick(BuildClick(page, c.Path)), c.Answer);
      EXPECT_EQ(AShown(), c.Shown);
      EXPECT_EQ(painter.Delays, c.Delays);
    }
  }
}

/// Clicks on nodes no painter can read (none, a node of neither host, a
/// text node of each host inside the header `AHeader`) answer False and
/// change nothing.
template <class P, class C>
void ExpectUnreadableNodesIgnored(C* AControl, const TClickPath& AHeader, const std::function<int()>& AShown) {
  const int shown = AShown();
  TRecordedPainter<P> painter(AControl);
  TFakePage ie(THostKind::IE), chromium(THostKind::Chromium);
  const std::vector<std::pair<std::string, ide::IDesignHostNode*>> nodes{
      {"null", nullptr},
      {"a node of neither host", ie.Foreign()},
      {"a text node of the Internet Explorer-style host", BuildClick(ie, Under(AHeader, {{""}}))},
      {"a text node of the Chromium-style host", BuildClick(chromium, Under(AHeader, {{""}}))},
  };
  for (const auto& [name, node] : nodes) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(painter.HitDesignClick(node));
  }
  EXPECT_EQ(AShown(), shown);
  EXPECT_TRUE(painter.Delays.empty());
}

}  // namespace zqtest
