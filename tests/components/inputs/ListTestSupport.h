// The fixture of the selectable and sortable lists' tests: a form with one
// list of class L named `AName`, its items, and its markup with the page's
// style section.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_lists {

template <class L>
class ListFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  explicit ListFixture(const char* AName) : FName(AName) {}
  void SetUp() override {
    TFormFixture::SetUp();
    List = rtl::Create<L>(Form);
    List->SetName(FName);
    List->SetParent(Form);
  }
  /// A new item with that caption.
  auto* AddItem(const std::string& ACaption) {
    auto* item = List->GetItems()->Add();
    item->SetCaption(ACaption);
    return item;
  }
  /// The markup; the page's style section goes to `Styles`, the page to `Page`.
  std::string Tag() {
    FPage = std::make_unique<iw::TIWPageContext40>(&Session);
    iw::TIWCompContext ctx(List, nullptr, FPage.get());
    iw::TIWHTMLTagPtr t = List->GetHtmlTag(ctx);
    Styles = FPage->GetStyles();
    return t ? t->Render() : std::string();
  }

  L* List = nullptr;
  std::string Styles;
  std::unique_ptr<iw::TIWPageContext40> FPage;

 private:
  const char* FName;
};

}  // namespace zqtest_lists
