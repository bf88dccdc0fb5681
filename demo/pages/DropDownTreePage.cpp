// The Drop-down tree page: a product picker over the sample database's
// categories and products (static nodes, with a folder whose node carries
// markup and quotes in its title) and a customer picker whose countries,
// cities and customers are loaded from the server as they are opened (a
// country or a city picked as the customer is refused with a message, the
// customer chosen before kept and shown again). A
// label shows the key and title the server holds after each callback;
// buttons switch the product picker off and on, make it read-only and back,
// and choose product 5 from the server.
#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQDropDownTree.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "demo/DemoTreeNodes.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The customer picker: its folders (countries and cities, keys "country:..."
/// and "city:...") only lead to the customers, so a folder posted as the
/// choice is refused: the customer chosen before stays, the browser shows it
/// again, and the page is told why.
class TDemoCustomerTree : public TIWZQJQDropDownTree {
 public:
  using TIWZQJQDropDownTree::TIWZQJQDropDownTree;
  /// Called with the refusal's message, or with "" when a choice is taken.
  std::function<void(const std::string&)> OnChoice;

  void SetValueByName(const std::string& AName, const std::string& AValue) override {
    if (rtl::SameText(AName, NodeKeyInputName())) {
      const std::string folder = FolderTitle(AValue);
      if (!folder.empty()) {
        AddJavaScriptToResponse(jsSetNodeKey(GetSelNodeKey()), true, true);
        if (OnChoice) OnChoice("'" + folder + "' is not a customer: open it and choose a customer in it");
        return;
      }
      if (OnChoice) OnChoice("");
    }
    TIWZQJQDropDownTree::SetValueByName(AName, AValue);
  }

 private:
  /// The title of the folder node a posted value names; empty for anything else.
  static std::string FolderTitle(const std::string& AValue) {
    ISuperObject node;
    try {
      node = SO(AValue);
    } catch (const std::exception&) {
      return {};
    }
    if (!node || node->GetDataType() != stObject) return {};
    const std::string key = node->GetS("key");
    if (key.rfind("country:", 0) != 0 && key.rfind("city:", 0) != 0) return {};
    const std::string title = node->GetS("title");
    return title.empty() ? key : title;
  }
};

class TDropDownTreePage : public iw::TIWAppForm {
 public:
  explicit TDropDownTreePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Drop-down tree");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblProducts", 20, 20, 300, "Product:");
    Products = rtl::Create<TIWZQJQDropDownTree>(this);
    Products->SetName("DDPRODUCTS");
    Products->SetParent(this);
    Products->SetBounds(20, 44, 320, 26);
    Products->GetJQDropDownTreeOptions()->SetPlaceholder("Choose a product");
    Products->GetJQDropDownTreeOptions()->SetPopupHeight(300);
    FillProducts();

    AddDemoLabel(this, this, "LblCustomers", 400, 20, 300, "Customer (loaded on demand):");
    auto* customers = rtl::Create<TDemoCustomerTree>(this);
    customers->OnChoice = [this](const std::string& AMessage) { Refused->SetCaption(AMessage); };
    Customers = customers;
    Customers->SetName("DDCUSTOMERS");
    Customers->SetParent(this);
    Customers->SetBounds(400, 44, 320, 26);
    Customers->GetJQDropDownTreeOptions()->SetPlaceholder("Choose a customer");
    Customers->GetJQDropDownTreeOptions()->SetPopupHeight(300);
    Customers->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent(this, &TDropDownTreePage::Countries));
    Customers->SetOnGetChildrenNodes(TIWZQJQDynaTreeGetChildrenNodesEvent(this, &TDropDownTreePage::ChildrenOf));

    int left = 20;
    Toggle = AddDemoButton(this, this, "BTNDISABLE", left, 90, 100, "Disable", [this] {
      Products->SetEnabled(!Products->GetEnabled());
      Toggle->SetCaption(Products->GetEnabled() ? "Disable" : "Enable");
      ShowValue();
    });
    ReadOnly = AddDemoButton(this, this, "BTNREADONLY", left, 90, 110, "Read-only", [this] {
      Products->SetReadOnly(!Products->GetReadOnly());
      ReadOnly->SetCaption(Products->GetReadOnly() ? "Editable" : "Read-only");
      ShowValue();
    });
    AddDemoButton(this, this, "BTNPRODUCT5", left, 90, 150, "Select product 5", [this] {
      Products->SetSelNodeKey("p5");
      ShowValue();
    });
    AddDemoButton(this, this, "BTNSHOW", left, 90, 110, "Show value", [this] { ShowValue(); });
    Value = AddDemoLabel(this, this, "LBLVALUE", 20, 130, 760, "");
    Refused = AddDemoLabel(this, this, "LBLREFUSED", 20, 160, 760, "");
    ShowValue();
  }

 private:
  void FillProducts() {
    AddProductNodes(Products->GetNodes());
    TIWZQJQDynaTreeNode* odd = Products->GetNodes()->Add();
    odd->SetTitle("Odd texts");
    odd->SetIsFolder(true);
    odd->SetUniqueName("odd");
    TIWZQJQDynaTreeNode* leaf = odd->GetChildren()->Add();
    leaf->SetTitle("Say \"hi\" <b>bold</b> & it's");
    leaf->SetUniqueName("odd \"key\"");
  }

  /// A node of the customer picker: a lazy folder or a customer.
  static ISuperObject Node(const std::string& ATitle, const std::string& AKey, bool AFolder) {
    ISuperObject node = SO("{}");
    node->AsObject()->PutS("title", ATitle);
    node->AsObject()->PutS("key", AKey);
    if (AFolder) {
      node->AsObject()->PutB("isFolder", true);
      node->AsObject()->PutB("isLazy", true);
    }
    return node;
  }

  /// The rows of `ASql` (key, title), each bound to `AArgs`, as nodes.
  static ISuperObject Nodes(const char* ASql, const std::vector<std::string>& AArgs, const std::string& AKeyPrefix,
                            bool AFolders) {
    ISuperObject list = SO("[]");
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement rows(sample, ASql);
    for (std::size_t i = 0; i < AArgs.size(); ++i) rows.BindText(static_cast<int>(i) + 1, AArgs[i]);
    while (rows.Step()) list->AsArray()->Add(Node(rows.Column(1).Bytes, AKeyPrefix + rows.Column(0).Bytes, AFolders));
    return list;
  }

  void Countries(rtl::TObject*, ISuperObject& AJson) {
    AJson = Nodes("SELECT DISTINCT country, country FROM customers ORDER BY country", {}, "country:", true);
  }

  /// A country's cities (key "city:<country>:<city>"), a city's customers (key "c<id>").
  void ChildrenOf(rtl::TObject*, const ISuperObject& ANode, ISuperObject& AJson) {
    const std::string key = ANode ? ANode->GetS("key") : std::string();
    if (key.rfind("country:", 0) == 0) {
      const std::string country = key.substr(8);
      AJson = Nodes("SELECT DISTINCT city, city FROM customers WHERE country = ?1 ORDER BY city", {country},
                    "city:" + country + ":", true);
    } else if (const std::size_t colon = key.find(':', 5); key.rfind("city:", 0) == 0 && colon != std::string::npos) {
      AJson = Nodes("SELECT CAST(id AS TEXT), company FROM customers WHERE country = ?1 AND city = ?2 ORDER BY company",
                    {key.substr(5, colon - 5), key.substr(colon + 1)}, "c", false);
    } else {
      AJson = SO("[]");
    }
  }

  void ShowValue() {
    Value->SetCaption("Key: " + Products->GetSelNodeKey() + " | Title: " + Products->GetSelNodeTitle() +
                      " | Customer: " + Customers->GetSelNodeTitle());
  }

  TIWZQJQDropDownTree *Products = nullptr, *Customers = nullptr;
  TIWZQJQButton *Toggle = nullptr, *ReadOnly = nullptr;
  iw::TIWLabel *Value = nullptr, *Refused = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/dropdowntree",
    .Title = "Drop-down tree",
    .Component = "TIWZQJQDropDownTree",
    .Unit = "IWZQJQDropDownTree",
    .Description = "A product picker over categories and a customer picker loaded on demand, each a one-line "
                   "editor with a searchable tree in its popup; the server reads the chosen key and title, "
                   "switches the picker off or to read-only and chooses a product",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDropDownTreePage>(s); },
});

}  // namespace
}  // namespace zq::demo
