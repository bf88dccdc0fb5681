// The Client storage page: the text of an edit kept in the browser's local
// storage and read back into a label; a customer row of the sample database
// stored as a JSON object and read back as one (its company and city shown);
// "Remove all" empties the storage, after which a read gives null.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/widgets/IWZQJQStore.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Writing and reading back take different paths. A store button sends a value to the browser under
// a key and updates the label at once; a read button only asks for the value, which arrives later
// in ReadBack. The keys "demo.text" and "demo.customer" must match between the store and read
// branches of Clicked.
class TStorePage : public iw::TIWAppForm {
 public:
  explicit TStorePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Client storage");
    ProcessContentFile(DemoThemeSheet());
    Store = rtl::Create<TIWZQJQStore>(this);
    Store->SetName("Store1");
    // One handler receives the answers for both keys, so it tells them apart by the JSON type of
    // the value.
    Store->SetOnGetPropValueEx(TIWZQJQStoreOnGetPropValueEx(this, &TStorePage::ReadBack));

    const iw::TIWLabel* lblText = AddDemoLabel(this, this, "LblText", 20, 20, 400, "A text kept in this browser:");
    Text = NamedBy(rtl::Create<iw::TIWEdit>(this), lblText);
    Text->SetName("EdtText");
    Text->SetParent(this);
    Text->SetBounds(20, 45, 400, 24);
    Text->SetText("Hello from the server");
    AddButton("BtnStoreText", 20, 80, "Store");
    AddButton("BtnReadText", 200, 80, "Read back");
    AddDemoLabel(this, this, "LblCustomer", 20, 130, 400, "The first customer of the sample database:");
    AddButton("BtnStoreCustomer", 20, 155, "Store the customer");
    AddButton("BtnReadCustomer", 200, 155, "Read the customer");
    AddButton("BtnClear", 20, 200, "Remove all");
    Info = AddDemoLabel(this, this, "LblInfo", 20, 245, 700, "Nothing read back yet.");
  }

 private:
  // All buttons are 170 wide, so the columns at 20 and 200 leave a gap of 10. AName is what
  // Clicked compares to choose the action.
  void AddButton(const char* AName, int ALeft, int ATop, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 170, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TStorePage::Clicked));
  }

  // The event comes from the button's options, so the button is found through their owner. Without
  // one the name is empty and nothing happens.
  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnStoreText") {
      Store->Store("demo.text", Text->GetText());
      Info->SetCaption("Stored the text.");
    } else if (name == "BtnReadText") {
      // Sets no caption, because the value is not known yet: ReadBack writes the label when the
      // browser answers.
      Store->SendPropValue("demo.text");
    } else if (name == "BtnStoreCustomer") {
      ISuperObject row = FirstCustomer();
      Store->Store("demo.customer", row);
      // The company comes from the row held on the server, so this caption does not prove that the
      // browser kept the value.
      Info->SetCaption("Stored " + row->GetS("company") + ".");
    } else if (name == "BtnReadCustomer") {
      Store->SendPropValue("demo.customer");
    } else if (name == "BtnClear") {
      Store->Clear();
      Info->SetCaption("Removed everything.");
    }
  }

  /// The first customer of the sample database as a JSON object.
  static ISuperObject FirstCustomer() {
    TDemoQuery q = DemoQuery(nullptr, "SELECT id, company, contact, city, country FROM customers ORDER BY id LIMIT 1");
    ISuperObject row(new TSuperObject(stObject));
    // The end-of-data test guards an empty table: the loop is then skipped and the result is an
    // object with no members.
    for (int i = 0; !q->GetEof() && i < q->GetFieldCount(); ++i) {
      db::TField* f = q->GetFields()->GetField(i);
      // Each column becomes a member under its field name, and each value is stored as text: an id
      // of 1 becomes "1".
      row->AsObject()->PutS(f->GetFieldName(), f->GetAsString());
    }
    return row;
  }

  // An object is taken for the customer, JSON null for a missing key, and anything else is shown
  // as plain text. If another object is ever stored, this first test would present it as a
  // customer too. AValue is used without a null check, so the caller must pass an object even for
  // a missing key.
  void ReadBack(rtl::TObject*, ISuperObject AValue) {
    if (AValue->IsType(stObject))
      Info->SetCaption("Read back a customer: " + AValue->GetS("company") + " in " + AValue->GetS("city") + ".");
    else if (AValue->IsType(stNull))
      Info->SetCaption("Read back: null (nothing stored under that name).");
    else
      Info->SetCaption("Read back: " + AValue->AsString());
  }

  // The constructor sets these three before any click or answer can reach the handlers that use
  // them.
  TIWZQJQStore* Store = nullptr;
  iw::TIWEdit* Text = nullptr;
  iw::TIWLabel* Info = nullptr;
};

// The constant exists for the call that initializes it, which registers the page before main runs
// its course; Form builds a separate page object per call.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::SharedWidgets,
    .Path = "/store",
    .Title = "Client storage",
    .Component = "TIWZQJQStore",
    .Unit = "IWZQJQStore",
    .Description = "An edit's text and a customer row kept in the browser's local storage and read back.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TStorePage>(s); },
});

}  // namespace
}  // namespace zq::demo
