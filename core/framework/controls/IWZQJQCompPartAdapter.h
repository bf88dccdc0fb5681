// What the event functions below a part of a non-visual component (a list it
// owns, an item of that list) see of their owner: the component's container,
// names and callback; the part only gives its place in the event path
// ("ElementList", "Items[2]").
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"

namespace zq {

/// IIWZQFuncAdapter of a part of a non-visual component.
class TZQCompPartAdapter : public IIWZQFuncAdapter {
 public:
  IIWZQJSContainer* GetZQJSContainer() override {
    TIWZQJQComponent* c = AdapterComponent();
    return c ? c->GetZQJSContainer() : nullptr;
  }
  rtl::TComponent* GetImplComponent() override { return AdapterComponent(); }
  std::string GetHTMLName() override {
    TIWZQJQComponent* c = AdapterComponent();
    return c ? c->GetHTMLName() : std::string();
  }
  std::string GetIWCLName() override {
    TIWZQJQComponent* c = AdapterComponent();
    return c ? c->GetIWCLName() : std::string();
  }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 protected:
  /// The component the part belongs to (null when detached).
  virtual TIWZQJQComponent* AdapterComponent() const = 0;
};

}  // namespace zq
