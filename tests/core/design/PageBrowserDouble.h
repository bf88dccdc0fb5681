// A design browser whose page knows some expressions, for the tests of the
// script editor's completion. Header only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/core/framework/controls/DesignViewDoubles.h"

namespace zqtest {

/// A design browser whose page knows some expressions: it answers the
/// property script of an expression with the text given for it, "" else.
class TBrowserDouble : public rtl::TComponent, public zqtest::TWebBrowserCalls {
 public:
  TBrowserDouble() : rtl::TComponent(nullptr) {}
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string ExecuteJavaScriptFunc(const std::string& AScript) override {
    Scripts.push_back(AScript);
    const std::string head = "ret.value = getObjProps(";
    const auto at = AScript.rfind(head);
    const std::string expr = AScript.substr(at + head.size(), AScript.size() - at - head.size() - 2);
    Asked.push_back(expr);
    auto it = Page.find(expr);
    return it == Page.end() ? std::string() : it->second;
  }

  std::map<std::string, std::string> Page;
  std::vector<std::string> Scripts, Asked;
};

/// "name #1 type #1 value" entries, each ended by #2, as the page answers.
inline std::string Props(const std::vector<std::vector<std::string>>& AEntries) {
  std::string s;
  for (const auto& e : AEntries) s += e[0] + '\x01' + e[1] + '\x01' + e[2] + '\x02';
  return s;
}

}  // namespace zqtest
