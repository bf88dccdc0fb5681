// Tree nodes of the showcase's pages: the sample database's products under
// their categories, as the Dynatree and the drop-down tree show them.
#pragma once

#include <functional>
#include <string>

#include "components/rich/IWZQJQDynaTree.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"

namespace zq::demo {

/// Adds one folder per category (key "cat <category>": a key with a blank
/// comes back whole) holding its products (key "p<id>"), both by name;
/// `AEachProduct` sees each product node after it is made.
inline void AddProductNodes(TIWZQJQDynaTreeNodes* ANodes,
                            const std::function<void(TIWZQJQDynaTreeNode*, TIWZQJQDynaTreeNode*)>& AEachProduct = {}) {
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement products(sample, "SELECT id, name, category FROM products ORDER BY category, name");
  TIWZQJQDynaTreeNode* category = nullptr;
  while (products.Step()) {
    const std::string name = products.Column(2).Bytes;
    if (!category || category->GetTitle() != name) {
      category = ANodes->Add();
      category->SetTitle(name);
      category->SetIsFolder(true);
      category->SetUniqueName("cat " + name);
    }
    TIWZQJQDynaTreeNode* product = category->GetChildren()->Add();
    product->SetTitle(products.Column(1).Bytes);
    product->SetUniqueName("p" + std::to_string(products.Column(0).Int));
    if (AEachProduct) AEachProduct(category, product);
  }
}

}  // namespace zq::demo
