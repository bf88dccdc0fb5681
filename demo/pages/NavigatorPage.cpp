// The Navigator page: a record navigator over the visitor's own copy of the
// customers (a database in memory of their session), with the page moves
// (ten records) and the bookmark buttons shown; the company and city in
// data-aware edits; a label with the record number; and a button of the
// page's own, "Berlin", that finds the first customer in Berlin.
#include <memory>
#include <string>

#include "components/grid/IWZQJQNavigator.h"
#include "components/inputs/IWZQJQEdit.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// One data source joins the parts: the navigator and both edits are linked to it and not to each
// other. A move made by the navigator or by FindBerlin changes the current record of Customers,
// and the source's OnDataChange then brings the record label up to date.
class TNavigatorPage : public iw::TIWAppForm {
 public:
  explicit TNavigatorPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Navigator");
    ProcessContentFile(DemoThemeSheet());

    // The columns listed here are the ones the query below selects. As id is an INTEGER PRIMARY
    // KEY, SQLite gives a new record its id when none is supplied.
    Data = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60) NOT NULL", "city VARCHAR(40)"}, 30);
    Customers = DemoQuery(Data, "SELECT id, company, city FROM customers ORDER BY id");
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    // The source gets a plain pointer; the member Customers keeps hold of the dataset, so it must
    // stay set while the source is in use.
    source->SetDataSet(Customers.get());

    AddDemoLabel(this, this, "LblIntro", 20, 20, 760,
                 "Your own copy of the customers: move, insert, edit, post and delete.");
    Nav = rtl::Create<TIWZQJQNavigator>(this);
    Nav->SetName("NavCustomers");
    Nav->SetParent(this);
    Nav->SetBounds(20, 50, 760, 34);
    Nav->SetPageSize(10);
    // Page moves and bookmarks are switched on one by one; the other buttons are left at the
    // navigator's defaults.
    for (TIWZQJQNavButtonType kind : {nvbPriorPage, nvbNextPage, nvbSaveBookmark, nvbGotoBookmark})
      Nav->GetButtons()->GetButton(kind)->SetVisible(true);
    TIWZQJQNavButton* berlin = Nav->GetCustomButtons()->Add();
    berlin->SetCaption("Berlin");
    berlin->SetShowText(true);
    berlin->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TNavigatorPage::FindBerlin));
    Nav->GetNavDataLink()->SetDataSource(source);

    Company = AddEdit("EdCompany", "LblCompany", 100, "Company:", "company", source);
    City = AddEdit("EdCity", "LblCity", 140, "City:", "city", source);
    Record = AddDemoLabel(this, this, "LblRecord", 20, 180, 500, "");
    // Assigned only now, when the label exists. Changes before this point reach no handler of the
    // page, hence the direct call below for the first caption.
    source->OnDataChange = [this](rtl::TObject*, db::TField*) { ShowRecord(); };
    ShowRecord();
  }

 private:
  TIWZQJQEdit* AddEdit(const char* AName, const char* ALabel, int ATop, const char* ACaption, const char* AField,
                       db::TDataSource* ASource) {
    // The label sits 4 lower than the edit to line up with the text in its height of 26. NamedBy
    // ties the two together and hands back the edit.
    iw::TIWLabel* label = AddDemoLabel(this, this, ALabel, 20, ATop + 4, 90, ACaption);
    auto* e = NamedBy(rtl::Create<TIWZQJQEdit>(this), label);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(120, ATop, 300, 26);
    e->GetFieldDataLink()->SetDataSource(ASource);
    e->GetFieldDataLink()->SetFieldName(AField);
    return e;
  }

  // Does not touch the label itself: a move to another record reaches ShowRecord through
  // OnDataChange.
  void FindBerlin(rtl::TObject*, rtl::TStrings*) { Customers->Locate("city", rtl::Variant(std::string("Berlin"))); }

  void ShowRecord() {
    if (!Record) return;
    // The active test comes first, so a closed dataset is never asked whether it is empty. An
    // insert is told apart before the numbers are read, since a new record has no settled place
    // yet; otherwise the caption reads like "Record 3 of 12".
    if (!Customers->GetActive() || Customers->IsEmpty())
      Record->SetCaption("No record");
    else if (Customers->GetState() == db::dsInsert)
      Record->SetCaption("New record");
    else
      Record->SetCaption("Record " + std::to_string(Customers->GetRecNo()) + " of " +
                         std::to_string(Customers->GetRecordCount()));
  }

  // Declared before Customers and therefore destroyed after it, so the connection outlasts the
  // query that runs on it.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQNavigator* Nav = nullptr;
  TIWZQJQEdit *Company = nullptr, *City = nullptr;
  iw::TIWLabel* Record = nullptr;
};

// Each call of Form builds a new page and, through its constructor, another copy of the customers.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DataTools,
    .Path = "/navigator",
    .Title = "Navigator",
    .Component = "TIWZQJQNavigator",
    .Unit = "IWZQJQNavigator",
    .Description = "A record navigator over your own copy of the customers: moves, page moves, bookmarks, "
                   "insert, edit, post and a delete that asks first, and a button of the page's own",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TNavigatorPage>(s); },
});

}  // namespace
}  // namespace zq::demo
