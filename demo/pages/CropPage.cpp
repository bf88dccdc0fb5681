// The Crop page: a product picture of the sample database to select a part
// of, at 4:3, with "Previous" and "Next" through the products, a preview
// that shows only the selected part, "Read" (the selection the server holds,
// as the browser last posted it) and the server's own calls: "SetSelect",
// "AnimateTo", "Release", "Disable" and "Enable".
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQCrop.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Steps through a query of products and shows the current picture twice, in the crop control and
// in its preview, both linked to one data source. The eight buttons share one handler that tells
// them apart by component name. Previous and Next move the query's cursor and rewrite the product
// label, while the others read or drive the selection through the crop's options object. The query
// has to be open before the first ShowRecord, and the crop has to exist before the preview is
// attached to it.
class TCropPage : public iw::TIWAppForm {
 public:
  explicit TCropPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Crop");
    ProcessContentFile(DemoThemeSheet());
    // At most twelve products, in the order of their ids, so Previous and Next walk through
    // ascending numbers.
    Products = DemoQuery(nullptr, "SELECT id, name, picture FROM products ORDER BY id LIMIT 12", false);
    Products->Open();
    Source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    // The source gets a plain pointer; the query stays owned by Products.
    Source->SetDataSet(Products.get());

    Crop = rtl::Create<TIWZQJQCrop>(this);
    Crop->SetName("CropProduct");
    Crop->SetParent(this);
    Crop->SetBounds(20, 20, 320, 240);
    Crop->SetTitle("The product picture: drag over it to select a part");
    Link(Crop);
    // The operands are written as doubles because 4 / 3 in integers would give 1, a square. The
    // 320 by 240 box and the 160 by 120 preview have the same ratio.
    Crop->GetJQCropOptions()->SetAspectRatio(4.0 / 3.0);

    // The preview shows the selected part enlarged: its outer element cuts
    // off the rest of the picture.
    auto* preview = rtl::Create<TIWZQJQImage>(this);
    preview->SetName("ImgPreview");
    preview->SetParent(this);
    preview->SetBounds(360, 20, 160, 120);
    preview->SetClip(true);
    preview->SetTitle("The selected part");
    Link(preview);
    Crop->SetPreviewImage(preview);

    int left = 20;
    // These captions are also keys: AddButton turns "Read" into the name "BtnRead", which
    // ButtonClicked compares. Change a caption here and its branch there together. Each button is
    // 90 wide and the step is 100, so the last one starts at 720.
    for (const char* caption : {"Previous", "Next", "Read", "SetSelect", "AnimateTo", "Release", "Disable", "Enable"}) {
      AddButton(caption, left, 280);
      left += 100;
    }
    Info = AddDemoLabel(this, this, "LblProduct", 20, 330, 700, "");
    Selection = AddDemoLabel(this, this, "LblSelection", 20, 360, 700, "Selection: not read yet");
    ShowRecord();
  }

 private:
  // Takes the image type, from which the crop control derives, so that one routine binds both to
  // the picture field.
  void Link(TIWZQJQImage* AImage) {
    auto* link = dynamic_cast<TIWZQFieldDataLink*>(AImage->GetDataLink());
    link->SetDataSource(Source);
    link->SetFieldName("picture");
  }

  void AddButton(const std::string& ACaption, int ALeft, int ATop) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName("Btn" + ACaption);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 90, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TCropPage::ButtonClicked));
  }

  // The click arrives from the button's options object, so the button is fetched as its owner. If
  // that is no button, the name stays empty and no branch applies.
  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQCropOptions* o = Crop->GetJQCropOptions();
    if (name == "BtnPrevious" || name == "BtnNext") {
      if (name == "BtnNext")
        Products->Next();
      else
        Products->Prior();
      // Only the product label is rewritten; the selection label keeps its last text until Read is
      // pressed again.
      ShowRecord();
    } else if (name == "BtnRead") {
      // The four numbers are the edges left, top, right and bottom, not a width and a height. An
      // empty rectangle is reported as "none".
      TIWZQJQCropRect* r = o->GetSelection();
      Selection->SetCaption(r->IsEmpty() ? std::string("Selection: none")
                                         : "Selection: " + std::to_string(r->GetLeft()) + "," +
                                               std::to_string(r->GetTop()) + "," + std::to_string(r->GetRight()) +
                                               "," + std::to_string(r->GetBottom()));
    } else if (name == "BtnSetSelect") {
      // 200 - 40 = 160 wide and 150 - 30 = 120 high, which keeps to the 4:3 ratio.
      o->SetSelect(40, 30, 200, 150);
    } else if (name == "BtnAnimateTo") {
      // 240 by 180, again 4:3, ending at the lower right corner of the 320 by 240 box.
      o->AnimateTo(80, 60, 320, 240);
    } else if (name == "BtnRelease") {
      o->ReleaseSel();
    } else if (name == "BtnDisable") {
      o->Disable();
    } else if (name == "BtnEnable") {
      o->Enable();
    }
  }

  // Reads the record the cursor stands on, so it must run after each move.
  void ShowRecord() {
    Info->SetCaption(std::to_string(Products->FieldByName("id")->GetAsInteger()) + ": " +
                     Products->FieldByName("name")->GetAsString());
  }

  // Holds the query for the life of the page; the data source and both images only refer to it.
  TDemoQuery Products;
  db::TDataSource* Source = nullptr;
  TIWZQJQCrop* Crop = nullptr;
  iw::TIWLabel *Info = nullptr, *Selection = nullptr;
};

// Initialising this constant adds the page to the demo at program start; the lambda builds a
// separate page, with its own query and cursor, for each call.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/crop",
    .Title = "Crop",
    .Component = "TIWZQJQCrop",
    .Unit = "IWZQJQCrop",
    .Description = "A product picture from the database to select a part of at 4:3, with a preview of the part, "
                   "the selection read by the server, and the server setting, animating, releasing, disabling "
                   "and enabling it.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCropPage>(s); },
});

}  // namespace
}  // namespace zq::demo
