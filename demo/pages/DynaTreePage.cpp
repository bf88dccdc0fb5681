// The Dynatree page: the sample database's product categories with their
// products as static nodes, with check boxes in the hierarchical mode; every
// change of the selection reaches the server, and a label shows the keys it
// holds (also after the expand and collapse buttons). Buttons expand and collapse every node, check the first product,
// open a product by its key path, switch the skin and switch the tree off
// and on. A last folder holds a node whose title and tooltip carry quotes
// and script text; its nodes can be dragged within the tree, and "Export"
// sends the whole tree to the server, which counts its nodes. A second tree
// loads the customers' countries, their cities and their customers from the
// server as they are opened; its "Samples" folder holds a customer with
// quotes and script text in its name and a city whose read fails. A third
// tree remembers its expanded, checked, active and focused nodes in cookies:
// a reload shows it as it was left, and "Forget" clears the cookies; it marks
// its active node and titles with its own class names and reports the keys
// typed in it.
#include <string>
#include <utility>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQDynaTree.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "demo/DemoTreeNodes.h"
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
    o->GetDnD()->SetEnable(true);
    Tree->SetOnTreeExport(TIWZQJQDynaTreeExportEvent(this, &TDynaTreePage::TreeExported));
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

    // The export runs in the browser: the button's own script sends the tree.
    auto* exportButton = rtl::Create<TIWZQJQButton>(this);
    exportButton->SetName("BTNEXPORT");
    exportButton->SetParent(this);
    exportButton->SetBounds(400, 210, 110, 28);
    exportButton->SetCaption("Export");
    exportButton->GetJQButtonOptions()->GetOnClick()->SetScript("function(e){" + Tree->jsExport() + "}");
    Exported = AddDemoLabel(this, this, "LBLEXPORTED", 520, 214, 400, "Nothing exported yet");

    AddDemoLabel(this, this, "LblLazyTitle", 400, 252, 400, "Customers by country and city (loaded on demand):");
    Lazy = rtl::Create<TIWZQJQDynaTree>(this);
    Lazy->SetName("CUSTOMERTREE");
    Lazy->SetParent(this);
    Lazy->SetBounds(400, 276, 360, 460);
    Lazy->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent(this, &TDynaTreePage::Countries));
    Lazy->SetOnGetChildrenNodes(TIWZQJQDynaTreeGetChildrenNodesEvent(this, &TDynaTreePage::ChildrenOf));

    AddDemoLabel(this, this, "LblRememberedTitle", 20, 480, 360, "Remembered after a reload (cookies):");
    Remembered = rtl::Create<TIWZQJQDynaTree>(this);
    Remembered->SetName("REMEMBEREDTREE");
    Remembered->SetParent(this);
    Remembered->SetBounds(20, 504, 360, 180);
    TIWZQJQDynaTreeOptions* r = Remembered->GetJQDynaTreeOptions();
    r->SetCheckbox(true);
    r->SetPersist(true);
    r->GetClassNames()->SetActive("remembered-active");
    r->GetClassNames()->SetTitle("remembered-title");
    r->GetOnKeypress()->SetScript(
        "function(event){ $(\"#LBLKEYPRESS\").text(\"Typed: \" + String.fromCharCode(event.which)); }");
    for (const auto& [folder, items] : {std::pair<const char*, std::vector<const char*>>{"Fruit", {"Apple", "Pear"}},
                                        {"Vegetables", {"Leek", "Kale"}}}) {
      TIWZQJQDynaTreeNode* f = Remembered->GetNodes()->Add();
      f->SetTitle(folder);
      f->SetUniqueName(folder);
      f->SetIsFolder(true);
      for (const char* item : items) {
        TIWZQJQDynaTreeNode* n = f->GetChildren()->Add();
        n->SetTitle(item);
        n->SetUniqueName(item);
      }
    }
    left = 20;
    AddDemoButton(this, this, "BTNFORGET", left, 690, 90, "Forget", [this] { Remembered->ClearCookies(); });
    AddDemoLabel(this, this, "LBLKEYPRESS", 120, 694, 260, "Typed: nothing");
  }

 private:
  void FillProducts() {
    AddProductNodes(Tree->GetNodes(), [this](TIWZQJQDynaTreeNode* category, TIWZQJQDynaTreeNode* product) {
      product->SetToolTip("Product number " + product->GetUniqueName().substr(1));
      if (FirstProduct.empty()) {
        FirstProduct = product->GetUniqueName();
        FirstPath = "/" + category->GetUniqueName() + "/" + FirstProduct;
      }
    });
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

  /// A lazy folder node.
  static ISuperObject Folder(const std::string& ATitle, const std::string& AKey) {
    ISuperObject node = SO("{}");
    node->AsObject()->PutS("title", ATitle);
    node->AsObject()->PutS("key", AKey);
    node->AsObject()->PutB("isFolder", true);
    node->AsObject()->PutB("isLazy", true);
    return node;
  }

  void Countries(rtl::TObject*, ISuperObject& AJson) {
    AJson = SO("[]");
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement countries(sample, "SELECT country, COUNT(*) FROM customers GROUP BY country ORDER BY country");
    while (countries.Step()) {
      const std::string code = countries.Column(0).Bytes;
      AJson->AsArray()->Add(
          Folder(code + " (" + std::to_string(countries.Column(1).Int) + " customers)", "country:" + code));
    }
    AJson->AsArray()->Add(Folder("Samples", "samples"));
  }

  /// Level 1: a country's cities; level 2: a city's customers.
  void ChildrenOf(rtl::TObject*, const ISuperObject& ANode, ISuperObject& AJson) {
    AJson = SO("[]");
    const std::string key = ANode ? ANode->GetS("key") : std::string();
    const long long level = ANode ? ANode->GetI("nodeLevel") : 0;
    if (key == "samples") {
      AJson->AsArray()->Add(Folder("Odd names", "city:odd"));
      AJson->AsArray()->Add(Folder("Unreadable city", "city:broken"));
      return;
    }
    if (key == "city:broken") throw EIWZQJQuery("The customers of this city could not be read.");
    if (key == "city:odd") {
      ISuperObject odd = SO("{}");
      odd->AsObject()->PutS("title", kOddTitle);
      odd->AsObject()->PutS("key", "cust:odd");
      AJson->AsArray()->Add(odd);
      return;
    }
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    if (level == 1 && key.rfind("country:", 0) == 0) {
      const std::string country = key.substr(8);
      db::TSQLiteStatement cities(sample, "SELECT DISTINCT city FROM customers WHERE country = ?1 ORDER BY city");
      cities.BindText(1, country);
      while (cities.Step())
        AJson->AsArray()->Add(Folder(cities.Column(0).Bytes, "city:" + country + ":" + cities.Column(0).Bytes));
    } else if (level == 2 && key.rfind("city:", 0) == 0) {
      const std::size_t colon = key.find(':', 5);
      if (colon == std::string::npos) return;
      db::TSQLiteStatement customers(
          sample, "SELECT id, company FROM customers WHERE country = ?1 AND city = ?2 ORDER BY company");
      customers.BindText(1, key.substr(5, colon - 5));
      customers.BindText(2, key.substr(colon + 1));
      while (customers.Step()) {
        ISuperObject customer = SO("{}");
        customer->AsObject()->PutS("title", customers.Column(1).Bytes);
        customer->AsObject()->PutS("key", "cust:" + std::to_string(customers.Column(0).Int));
        AJson->AsArray()->Add(customer);
      }
    }
  }

  /// Counts the nodes the browser sent (the JSON is read, never trusted).
  static int CountNodes(const ISuperObject& AList) {
    int count = 0;
    if (!AList || !AList->AsArray()) return 0;
    for (int i = 0; i < AList->AsArray()->Length(); ++i) {
      ISuperObject node = AList->AsArray()->GetO(i);
      if (!node || !node->AsObject()) continue;
      count += 1 + CountNodes(node->AsObject()->GetO("children"));
    }
    return count;
  }

  void TreeExported(rtl::TObject*, const std::string& ATreeData) {
    ISuperObject tree;
    try {
      tree = SO(ATreeData);
    } catch (const std::exception&) {
      tree = {};
    }
    Exported->SetCaption(tree && tree->AsArray() ? "Exported: " + std::to_string(CountNodes(tree)) + " nodes"
                                                 : std::string("Exported: not a tree"));
  }

  TIWZQJQDynaTree *Tree = nullptr, *Lazy = nullptr, *Remembered = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel *Selected = nullptr, *SkinLabel = nullptr, *Exported = nullptr;
  std::string FirstProduct, FirstPath;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/dynatree",
    .Title = "Dynatree",
    .Component = "TIWZQJQDynaTree",
    .Unit = "IWZQJQDynaTree",
    .Description = "Products by category in a tree with check boxes: the selected keys on the server, nodes "
                   "expanded, checked and opened by key path from the server, two skins, drag and drop, the "
                   "export; customers by country and city loaded on demand",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDynaTreePage>(s); },
});

}  // namespace
}  // namespace zq::demo
