// The Tree view page: the product categories of the sample database with their
// first products, each product with its picture (served by the page) as its
// node's icon; check boxes and selection reach the server, which shows the
// selected node and the checked ones after every callback. Search, the context
// menu, dragging and the hot keys are on. Buttons open and close every
// category, rename the selected category, search, check every node, switch
// the dots, the icons and the theme; a product's own click runs its server
// handler.
#include <string>

#include "components/inputs/IWZQJQEdit.h"
#include "components/rich/IWZQJQTreeView.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Products shown under each category.
constexpr int kPerCategory = 4;

class TTreeViewPage : public iw::TIWAppForm {
 public:
  explicit TTreeViewPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Tree view");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblTree", 20, 20, 420, "Products by category (click, check, drag, right-click):");
    Tree = rtl::Create<TIWZQJQTreeView>(this);
    Tree->SetName("TvProducts");
    Tree->SetParent(this);
    Tree->SetBounds(20, 50, 420, 460);
    FillTree();
    TIWZQJQTreeViewOptions* options = Tree->GetJQTreeViewOptions();
    options->GetCore()->SetAnimation(0);
    // The markup and theme plugins take part once they exist: the literal then names them and carries the
    // folder the browser takes the theme's sheet from.
    options->GetHTMLPlugin();
    options->GetThemesPlugin();
    options->GetUIPlugin()->SetPluginActive(true);
    options->GetCheckBoxPlugin()->SetPluginActive(true);
    options->GetSearchPlugin()->SetPluginActive(true);
    options->GetContextMenuPlugin()->SetPluginActive(true);
    options->GetDNDPlugin()->SetPluginActive(true);
    options->GetHotKeyPlugin()->SetPluginActive(true);

    int left = 470;
    AddDemoButton(this, this, "BtnExpand", left, 50, 120, "Expand all", [this] { Run([this] {
      Tree->GetJQTreeViewOptions()->GetCore()->ExpandAllNodes();
    }); });
    AddDemoButton(this, this, "BtnCollapse", left, 50, 120, "Collapse all", [this] { Run([this] {
      Tree->GetJQTreeViewOptions()->GetCore()->CollapseAllNodes();
    }); });
    AddDemoButton(this, this, "BtnShow", left, 50, 120, "Show state", [this] { Run([] {}); });

    const iw::TIWLabel* lblRename = AddDemoLabel(this, this, "LblRename", 470, 92, 150, "New category name:");
    RenameText = NamedBy(AddEdit("EdRename", 630, 90), lblRename);
    left = 900;
    AddDemoButton(this, this, "BtnRename", left, 88, 120, "Rename", [this] { Run([this] { RenameCategory(); }); });

    const iw::TIWLabel* lblSearch = AddDemoLabel(this, this, "LblSearch", 470, 132, 150, "Search for:");
    SearchText = NamedBy(AddEdit("EdSearch", 630, 130), lblSearch);
    left = 900;
    AddDemoButton(this, this, "BtnSearch", left, 128, 120, "Search", [this] { Run([this] {
      Tree->GetJQTreeViewOptions()->GetSearchPlugin()->DoSearch(SearchText->GetText());
    }); });

    left = 470;
    TIWZQJQTreeViewThemesPlugin* themes = options->GetThemesPlugin();
    AddDemoButton(this, this, "BtnCheckAll", left, 170, 120, "Check all", [this] { Run([this] {
      Tree->GetJQTreeViewOptions()->GetCheckBoxPlugin()->CheckAll();
    }); });
    AddDemoButton(this, this, "BtnDots", left, 170, 120, "Dots on/off", [this, themes] { Run([themes] {
      themes->SetDots(!themes->GetDots());
    }); });
    AddDemoButton(this, this, "BtnIcons", left, 170, 120, "Icons on/off", [this, themes] { Run([themes] {
      themes->SetIcons(!themes->GetIcons());
    }); });
    AddDemoButton(this, this, "BtnTheme", left, 170, 140, "Light/dark theme", [this, themes] { Run([themes] {
      themes->SetTheme(themes->GetTheme() == "default" ? "default-dark" : "default");
    }); });

    State = AddDemoLabel(this, this, "LblState", 470, 220, 640, "");
    Clicked = AddDemoLabel(this, this, "LblClicked", 470, 250, 640, "No product clicked yet");
    ShowState();
  }

 private:
  void FillTree() {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
    while (categories.Step()) {
      TIWZQJQTreeViewItem* category = Tree->GetTreeNodes()->Add();
      category->SetCaption(categories.Column(0).Bytes);
      db::TSQLiteStatement products(
          sample, "SELECT name, picture FROM products WHERE category = ?1 ORDER BY id LIMIT ?2");
      products.BindText(1, categories.Column(0).Bytes);
      products.BindInt64(2, kPerCategory);
      while (products.Step()) {
        TIWZQJQTreeViewItem* product = category->GetSubItems()->Add();
        const std::string name = products.Column(0).Bytes;
        product->SetCaption(name);
        const std::string bytes = products.Column(1).Bytes;
        if (!bytes.empty()) {
          rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
          product->GetPicture()->LoadFromStream(stream);
        }
        product->GetOnClick()->SetAjax(true);
        product->GetOnClick()->SetOnEvent(TIWZQEvent([this, name](rtl::TObject*, rtl::TStrings*) {
          Run([this, name] { Clicked->SetCaption("Product clicked: " + name); });
        }));
      }
    }
  }

  TIWZQJQEdit* AddEdit(const char* AName, int ALeft, int ATop) {
    auto* e = rtl::Create<TIWZQJQEdit>(this);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(ALeft, ATop, 260, 26);
    return e;
  }

  /// Every handler ends by showing what the browser posted.
  template <class F>
  void Run(F AAction) {
    AAction();
    ShowState();
  }

  /// The selected category, else the first one, takes the typed name, on the
  /// server and in the browser.
  void RenameCategory() {
    TIWZQJQTreeViewItems* roots = Tree->GetTreeNodes();
    int index = 0;
    if (TIWZQJQTreeViewItem* sel = Tree->GetJQTreeViewOptions()->GetUIPlugin()->GetSelectedNode();
        sel && sel->GetList() == roots)
      index = sel->GetIndex();
    const std::string text = RenameText->GetText();
    roots->GetItem(index)->SetCaption(text);
    Tree->GetJQTreeViewOptions()->GetCore()->Rename(index, text);
  }

  void ShowState() {
    TIWZQJQTreeViewItem* sel = Tree->GetJQTreeViewOptions()->GetUIPlugin()->GetSelectedNode();
    // One " | " between the ids: an id may hold a comma.
    std::string checked;
    const TZQStringList* ids = Tree->GetJQTreeViewOptions()->GetCheckBoxPlugin()->GetCheckedItems();
    for (int i = 0; i < ids->GetCount(); ++i) checked += (i ? " | " : "") + ids->Get(i);
    State->SetCaption("SelectedNode: " + (sel ? sel->GetUniqueName() + " (" + sel->GetCaption() + ")" : std::string("nil")) +
                      "; CheckedItems: " + (checked.empty() ? std::string("none") : checked));
  }

  TIWZQJQTreeView* Tree = nullptr;
  TIWZQJQEdit *RenameText = nullptr, *SearchText = nullptr;
  iw::TIWLabel *State = nullptr, *Clicked = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/treeview",
    .Title = "Tree view",
    .Component = "TIWZQJQTreeView",
    .Unit = "IWZQJQTreeView",
    .Description = "Product categories and their products with their pictures as node icons, with search, context "
                   "menu, dragging and hot keys; the server reads the selected and the checked nodes, opens, closes, "
                   "renames, searches and checks nodes, switches dots, icons and theme during a callback and runs a "
                   "product's own click handler",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTreeViewPage>(s); },
});

}  // namespace
}  // namespace zq::demo
