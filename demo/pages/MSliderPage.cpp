// The mobile sliders and image page: a quantity slider whose change the
// server writes into a line; a range slider on the unit price whose change
// counts the products of the sample database in the range; "Narrow" raises
// the lower bound and the lower handle from the server; a product picture
// whose tap shows the next product's picture, and "Save picture" saves the
// picture shown to a file the server chooses and shows its size.
#include <filesystem>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMImage.h"
#include "mobile/inputs/IWZQJQMSlider.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Connects two sliders and a picture to lines of text that the server rewrites after each change.
// The constructor opens the database and loads the pictures first, since the later steps read
// both. Handlers take the current values from the controls' options rather than from the event's
// parameters, and CountText builds the price line for the first display as well as for later
// changes. The index Shown ties the picture, its caption and the saved file's message together, so
// NextPicture moves it before it refreshes the other two.
struct TProductPicture {
  std::string Name;
  // The picture column's bytes unchanged; a std::string can hold them because it allows zero
  // bytes.
  std::string Png;
};

class TMSliderPage : public iw::TIWAppForm {
 public:
  explicit TMSliderPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile sliders and image");
    // The connection stays open as long as the form, because CountText runs a new query after each
    // price change.
    Db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // Rows without a picture are left out here, so the code that shows one needs no check for a
    // missing image. At most five pictures are held in memory per form.
    db::TSQLiteStatement pictures(Db, "SELECT name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 5");
    while (pictures.Step()) Pictures.push_back({pictures.Column(0).Bytes, pictures.Column(1).Bytes});

    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile sliders and image");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);

    Quantity = rtl::Create<TIWZQJQMSlider>(this);
    Quantity->SetName("SlQuantity");
    Quantity->SetParent(content);
    auto* q = Quantity->GetJQMSliderOptions();
    q->SetCaption("Quantity");
    q->SetMaxValue(20);
    q->SetValue(3);
    q->SetHighlight(true);
    q->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMSliderPage::QuantityChanged));
    // The starting text repeats the value set above by hand; if the slider's first value changes,
    // this has to change with it.
    QuantityLine = DemoMLine(this, "QuantityLine", "Quantity 3", content);

    Price = rtl::Create<TIWZQJQMRangeSlider>(this);
    Price->SetName("RsPrice");
    Price->SetParent(content);
    Price->SetCaption("Unit price");
    auto* p = Price->GetJQMRangeSliderOptions();
    // SetMax sets the end of the scale, while SetMinValue and SetMaxValue place the two handles,
    // here at 10 and 60 on a scale up to 100.
    p->SetMax(100);
    p->SetMinValue(10);
    p->SetMaxValue(60);
    p->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMSliderPage::PriceChanged));
    // CountText reads the handles, so the line can only be made once the range slider has its
    // values.
    PriceLine = DemoMLine(this, "PriceLine", CountText(), content);
    DemoMButton(this, "BtnNarrow", "Narrow", content, TIWZQEvent(this, &TMSliderPage::Narrow));

    Picture = rtl::Create<TIWZQJQMImage>(this);
    Picture->SetName("ImgProduct");
    Picture->SetParent(content);
    Picture->SetHeight(120);
    Picture->SetStretchImage(false);
    Picture->SetAlignImage(jqmiaCenter);
    // Its name for a screen reader (and its tooltip); the line below it names the product shown.
    Picture->SetTitle("Product picture");
    Picture->GetJQMEvents()->GetOnTap()->SetOnEvent(TIWZQEvent(this, &TMSliderPage::NextPicture));
    ShowPicture();
    PictureLine = DemoMLine(this, "PictureLine", PictureText(), content);
    DemoMButton(this, "BtnSave", "Save picture", content, TIWZQEvent(this, &TMSliderPage::SavePicture));
    SaveLine = DemoMLine(this, "SaveLine", "Not saved yet", content);
  }

 private:
  // BETWEEN includes both bounds, so a product priced at exactly 10 counts in the range 10 to 60.
  // COUNT(*) yields one row even when nothing matches, so a single Step is enough and an empty
  // range shows 0. The invariant format keeps the decimal sign independent of the server's locale.
  std::string CountText() {
    auto* p = Price->GetJQMRangeSliderOptions();
    db::TSQLiteStatement count(Db, "SELECT COUNT(*) FROM products WHERE unit_price BETWEEN ?1 AND ?2");
    count.Bind(1, db::TSQLiteValue::FromFloat(p->GetMinValue()));
    count.Bind(2, db::TSQLiteValue::FromFloat(p->GetMaxValue()));
    count.Step();
    return std::to_string(count.Column(0).Int) + " products from " +
           rtl::FloatToStr(p->GetMinValue(), rtl::TFormatSettings::Invariant()) + " to " +
           rtl::FloatToStr(p->GetMaxValue(), rtl::TFormatSettings::Invariant());
  }
  std::string PictureText() {
    // Without pictures there is no valid index, so the list is checked before Shown is used.
    return Pictures.empty() ? std::string("No picture") : "Showing " + Pictures[Shown].Name;
  }
  void ShowPicture() {
    if (Pictures.empty()) return;
    const std::string& png = Pictures[Shown].Png;
    // The stream works on its own copy of the bytes, and the list keeps the original for the next
    // time round.
    rtl::TBytesStream stream(rtl::TBytes(png.begin(), png.end()));
    Picture->GetPicture()->LoadFromStream(stream);
  }
  // The name is appended without a separator, so the directory has to end with one. The name is
  // fixed, so a later save replaces the earlier file.
  std::string SaveTarget() const { return ZQGetUserCacheDir() + "m-picture.png"; }

  void QuantityChanged(rtl::TObject*, rtl::TStrings*) {
    QuantityLine->Show("Quantity " + std::to_string(Quantity->GetJQMSliderOptions()->GetValue()));
  }
  void PriceChanged(rtl::TObject*, rtl::TStrings*) { PriceLine->Show(CountText()); }
  // Raises the lower end of the scale to 20 and takes the lower handle along only if it lies
  // below: a handle at 10 moves to 20, one at 35 stays. The count comes last so that it uses the
  // new value.
  void Narrow(rtl::TObject*, rtl::TStrings*) {
    auto* p = Price->GetJQMRangeSliderOptions();
    p->SetMin(20);
    p->SetMinValue(std::max(20.0, p->GetMinValue()));
    PriceLine->Show(CountText());
  }
  void NextPicture(rtl::TObject*, rtl::TStrings*) {
    if (Pictures.empty()) return;
    // Wraps round to the first picture: with five, index 4 is followed by 0. The check above also
    // keeps the modulo from dividing by zero.
    Shown = (Shown + 1) % Pictures.size();
    ShowPicture();
    PictureLine->Show(PictureText());
  }
  void SavePicture(rtl::TObject*, rtl::TStrings*) {
    std::error_code ec;
    // The earlier file goes first, so that its size is not taken for that of a new save that wrote
    // nothing. A file that does not exist is no error here.
    std::filesystem::remove(SaveTarget(), ec);
    Picture->SaveImage(SaveTarget());
    // With an error code, file_size reports a missing file instead of throwing, and it clears the
    // code on success, so the test below reflects this call and not the removal.
    const auto size = std::filesystem::file_size(SaveTarget(), ec);
    SaveLine->Show(ec ? std::string("Not saved") : "Saved " + Pictures[Shown].Name + ", " + std::to_string(size) + " bytes");
  }

  std::shared_ptr<db::TSQLiteConnection> Db;
  std::vector<TProductPicture> Pictures;
  // Index into Pictures, below its size whenever the list is not empty.
  std::size_t Shown = 0;
  TIWZQJQMSlider* Quantity = nullptr;
  TIWZQJQMRangeSlider* Price = nullptr;
  TIWZQJQMImage* Picture = nullptr;
  TDemoMobileLine* QuantityLine = nullptr;
  TDemoMobileLine* PriceLine = nullptr;
  TDemoMobileLine* PictureLine = nullptr;
  TDemoMobileLine* SaveLine = nullptr;
};

// Registers the page while static objects are initialised; each call of the Form function makes a
// separate form with its own connection, pictures and slider values.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-sliders",
    .Title = "Mobile sliders and image",
    .Component = "TIWZQJQMSlider",
    .Unit = "IWZQJQMSlider",
    .Description = "A slider and a range slider posting their values, a product picture changed by a tap and saved on the server.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMSliderPage>(s); },
});

}  // namespace
}  // namespace zq::demo
