// The Dynatree page: the sample database's product categories with their
// products as static nodes, with check boxes in the hierarchical mode; every
// change of the selection reaches the server, and a label shows the keys it
// holds (also after the expand and collapse buttons). Buttons expand and collapse every node, check the first product,
// open a product by its key path, switch the skin and switch the tree off
// and on. A last folder holds a node whose title and tooltip carry quotes
// and script text.
#include <string>

#include "components/rich/IWZQJQDynaTree.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The odd node's title and tooltip: quotes, a closing script tag and a
/// would-be concatenation.
const char* const kOddTitle = "Say \"hi\" & it's </script>'+alert(1)+'";

class TDynaTreePage : public iw::TIWAppForm {
 public:
  explicit TDynaTreePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Dynatree");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblTreeTitle", 20, 20, 360, "Products by category (check boxes, hierarchical):");
    Tree = rtl::Create<TIWZQJQDynaTree>(this);
    Tree->SetName("PRODUCTTREE");
    Tree->SetParent(this);
    Tree->SetBounds(20, 44, 360, 420);
    TIWZQJQDynaTreeOptions* o = Tree->GetJQDynaTreeOptions();
    o->SetCheckbox(true);
    o->SetSelectMode(jqdtsmMultiHier);
    o->GetOnSelect()->SetOnEvent(TIWZQEvent(this, &TDynaTreePage::SelectionChanged));
    FillProducts();

    int left = 400;
    AddDemoButton(this, this, "BTNEXPAND", left, 44, 110, "Expand all", [this] {
      Tree->ExpandAll();
      ShowSelection();
    });
    AddDemoButton(this, this, "BTNCOLLAPSE", left, 44, 110, "Collapse all", [this] {
      Tree->CollapseAll();
      ShowSelection();
    });
    left = 400;
    AddDemoButton(this, this, "BTNSELECT", left, 80, 170, "Select first product",
                  [this] { Tree->SelectNode(FirstProduct, true); });
    AddDemoButton(this, this, "BTNKEYPATH", left, 80, 130, "Load key path",
                  [this] { Tree->LoadKeyPath(FirstPath, true, true); });
    left = 400;
    AddDemoButton(this, this, "BTNSKIN", left, 116, 110, "Skin", [this] {
      Tree->SetSkin(Tree->GetSkin() == "default" ? "vista" : "default");
      SkinLabel->SetCaption("Skin: " + Tree->GetSkin());
    });
    Toggle = AddDemoButton(this, this, "BTNENABLE", left, 116, 110, "Disable", [this] {
      Tree->SetEnabled(!Tree->GetEnabled());
      Toggle->SetCaption(Tree->GetEnabled() ? "Disable" : "Enable");
    });
    SkinLabel = AddDemoLabel(this, this, "LBLSKIN", 400, 156, 300, "Skin: default");
    Selected = AddDemoLabel(this, this, "LBLSELECTED", 400, 180, 560, "Selected: none");
  }

 private:
  void FillProducts() {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement products(sample, "SELECT id, name, category FROM products ORDER BY category, name");
    TIWZQJQDynaTreeNode* category = nullptr;
    while (products.Step()) {
      const std::string name = products.Column(2).Bytes;
      if (!category || category->GetTitle() != name) {
        category = Tree->GetNodes()->Add();
        category->SetTitle(name);
        category->SetIsFolder(true);
        // A key with a blank: it comes back whole.
        category->SetUniqueName("cat " + name);
      }
      TIWZQJQDynaTreeNode* product = category->GetChildren()->Add();
      product->SetTitle(products.Column(1).Bytes);
      product->SetUniqueName("p" + std::to_string(products.Column(0).Int));
      product->SetToolTip("Product number " + std::to_string(products.Column(0).Int));
      if (FirstProduct.empty()) {
        FirstProduct = product->GetUniqueName();
        FirstPath = "/" + category->GetUniqueName() + "/" + FirstProduct;
      }
    }
    TIWZQJQDynaTreeNode* odd = Tree->GetNodes()->Add();
    odd->SetTitle("Odd texts");
    odd->SetIsFolder(true);
    odd->SetUniqueName("odd");
    TIWZQJQDynaTreeNode* leaf = odd->GetChildren()->Add();
    leaf->SetTitle(kOddTitle);
    leaf->SetToolTip(kOddTitle);
    leaf->SetUniqueName("odd-leaf");
    TIWZQJQDynaTreeNodeCustomAttr* attr = leaf->GetCustomAttr()->Add();
    attr->SetKey("note");
    attr->SetValue(kOddTitle);
  }

  void SelectionChanged(rtl::TObject*, rtl::TStrings*) { ShowSelection(); }

  /// The keys the server holds (posted with every callback of the page).
  void ShowSelection() {
    std::string keys;
    TZQStringList* list = Tree->GetSelectedNodes();
    for (int i = 0; i < list->GetCount(); ++i) keys += (i ? ", " : "") + list->GetStrings(i);
    Selected->SetCaption("Selected: " + (keys.empty() ? std::string("none") : keys));
  }

  TIWZQJQDynaTree* Tree = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel *Selected = nullptr, *SkinLabel = nullptr;
  std::string FirstProduct, FirstPath;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/dynatree",
    .Title = "Dynatree",
    .Component = "TIWZQJQDynaTree",
    .Unit = "IWZQJQDynaTree",
    .Description = "Products by category in a tree with check boxes: the selected keys on the server, nodes "
                   "expanded, checked and opened by key path from the server, two skins",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDynaTreePage>(s); },
});

}  // namespace
}  // namespace zq::demo
