// The category tree page: the products of the sample database as a tree
// of two levels, categories and their products, in a grid served by the
// data set provider. The tree lives in the session's own copy of the data
// (one table of nodes, each row naming its parent) and the grid loads it a
// level at a time: expanding a category asks the server for its products,
// which the page's OnTreeLazyLoad filters the nodes to. The node id from
// the browser is a value bound to the filter, never filter text.
#include <memory>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's tree: a node per category (ids from 1, no parent) and a
/// node per product (id 1000 + the product's, its category's node as
/// parent), with each node's level and whether it is a leaf.
std::shared_ptr<db::TSQLiteConnection> CategoryTree() {
  auto tree = db::TSQLiteConnection::Open(":memory:");
  tree->ExecuteScript(
      "CREATE TABLE nodes (id INTEGER PRIMARY KEY, parent INTEGER, lvl INTEGER NOT NULL, leaf BOOLEAN NOT NULL, "
      "name VARCHAR(60) NOT NULL, unit_price NUMERIC(10,2), in_stock INTEGER);");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
  while (categories.Step())
    tree->Execute("INSERT INTO nodes (parent, lvl, leaf, name) VALUES (NULL, 0, 0, ?1)", {categories.Column(0)});
  db::TSQLiteStatement products(sample, "SELECT id, category, name, unit_price, in_stock FROM products ORDER BY id");
  while (products.Step())
    tree->Execute(
        "INSERT INTO nodes (id, parent, lvl, leaf, name, unit_price, in_stock) "
        "SELECT 1000 + ?1, id, 1, 1, ?3, ?4, ?5 FROM nodes WHERE lvl = 0 AND name = ?2",
        {products.Column(0), products.Column(1), products.Column(2), products.Column(3), products.Column(4)});
  return tree;
}

class TGridTreePage : public iw::TIWAppForm {
 public:
  explicit TGridTreePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridTreePage");
    SetTitle("Grid category tree");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    Nodes = rtl::Create<db::TSQLiteQuery>(this);
    Nodes->SetName("QryNodes");
    Nodes->SetConnection(CategoryTree());
    Nodes->SetSQL("SELECT id AS node, parent, lvl, leaf, name, unit_price, in_stock FROM nodes ORDER BY lvl, name");
    Nodes->Open();

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdTree");
    Grid->SetParent(this);
    Grid->SetBounds(0, 0, 700, 500);
    Grid->SetAlign(vcl::alClient);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetCaption("Product categories");
    options->SetTreeGrid(true);
    options->SetTreeGridModel(gtgmAdjacency);
    options->SetExpandColumn("name");
    AddColumn("node", "Node", 60)->SetHidden(true);
    Grid->GetJQGridColumns()->GetItem(0)->SetKey(true);
    AddColumn("name", "Category / product", 320);
    AddColumn("unit_price", "Unit price", 100)->SetAlign(gaRight);
    AddColumn("in_stock", "In stock", 90)->SetAlign(gaRight);

    Grid->SetJQGridProviderType("DataSet");
    TIWZQJQGridDataSetProvider* provider = Grid->GetJQGridProviderDataSet();
    provider->SetDataSet(Nodes);
    TIWZQJQGridDataSetProviderTreeOptions* tree = provider->GetTreeOptions();
    tree->SetLevelFieldName("lvl");
    tree->SetParentFieldName("parent");
    tree->SetIsLeafFieldName("leaf");
    // Each request lists one level: the roots, or the children of the node
    // expanded. The provider puts the filter back after the reply.
    provider->SetOnTreeLazyLoad([this](rtl::TObject*, const std::string& ANode) {
      int node = 0;
      if (ANode.empty())
        Nodes->SetFilter("parent IS NULL");
      else if (rtl::TryStrToInt(ANode, node))
        Nodes->SetFilter("parent = :node", {{"node", rtl::Variant(node)}});
      else
        Nodes->SetFilter("node IS NULL");  // no node has such an id: no rows
      Nodes->SetFiltered(true);
    });
  }

 private:
  /// A column of the tree (the tree keeps its order: none sorts).
  TIWZQJQGridCol* AddColumn(const char* AName, const char* ACaption, int AWidth) {
    TIWZQJQGridCol* col = AddDemoGridColumn(Grid, AName, ACaption, AWidth);
    col->SetSortable(false);
    return col;
  }

  db::TSQLiteQuery* Nodes;
  TIWZQJQGrid* Grid;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-tree",
    .Title = "Grid category tree",
    .Component = "TIWZQJQGridDataSetProvider",
    .Unit = "IWZQJQGridDataSetProvider",
    .Description = "Product categories and their products as a tree read a level at a time from a data set",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridTreePage>(s); },
});

}  // namespace
}  // namespace zq::demo
