// The Slider page: a speed slider copying "Speed: {value} km/h" into a label
// while it slides; a price range whose change counts the sample database's
// products in that range; a vertical slider; a combo box of the product
// categories tied both ways to a slider; buttons that read what the server
// holds, and set a value and disable a slider in a callback. The browser
// copies a value into its label (and the category into the combo box) only
// while the handle slides: the page itself writes the labels, and the combo
// box's category, from the values it holds whenever it is shown (a reload
// included) and when it sets a value.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQSlider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TSliderPage : public iw::TIWAppForm {
 public:
  explicit TSliderPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Slider");
    ProcessContentFile(DemoThemeSheet());
    Data = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    Speed = NamedBy(AddSlider("SlSpeed", 150, 24, 300), AddDemoLabel(this, this, "LblSpeedCaption", 20, 20, 120, "Speed:"));
    Speed->GetJQSliderOptions()->SetMax(200);
    Speed->GetJQSliderOptions()->SetValue(50);
    SpeedText = AddDemoLabel(this, this, "LblSpeed", 480, 20, 200, "");
    Speed->GetJQSliderOptions()->GetOutputOptions()->SetOutputControl(SpeedText);
    Speed->GetJQSliderOptions()->GetOutputOptions()->SetFormatValue("Speed: {value} km/h");

    Price = NamedBy(AddSlider("SlPrice", 150, 64, 300), AddDemoLabel(this, this, "LblPriceCaption", 20, 60, 120, "Unit price:"));
    TIWZQJQSliderOptions* price = Price->GetJQSliderOptions();
    price->SetRange(rtl::Variant(true));
    price->SetMax(100);
    price->GetValues()->SetCommaText("10,60");
    PriceText = AddDemoLabel(this, this, "LblPrice", 480, 60, 200, "");
    price->GetOutputOptions()->SetOutputControl(PriceText);
    price->GetOutputOptions()->SetFormatValue("{values[0]} - {values[1]}");
    price->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TSliderPage::PriceChanged));
    Count = AddDemoLabel(this, this, "LblCount", 20, 90, 600, "");
    CountProducts();

    Vertical = NamedBy(AddSlider("SlVertical", 160, 130, 20),
                       AddDemoLabel(this, this, "LblVerticalCaption", 20, 130, 120, "Vertical:"));
    Vertical->SetHeight(120);
    Vertical->GetJQSliderOptions()->SetOrientation(jqsooVertical);
    Vertical->GetJQSliderOptions()->SetUseUIHeight(false);
    Vertical->GetJQSliderOptions()->SetValue(30);

    const iw::TIWLabel* lblCategoryCaption = AddDemoLabel(this, this, "LblCategoryCaption", 220, 130, 100, "Category:");
    Category = NamedBy(rtl::Create<TIWZQJQComboBox>(this), lblCategoryCaption);
    Category->SetName("CbCategory");
    Category->SetParent(this);
    Category->SetBounds(330, 130, 160, 24);
    db::TSQLiteStatement categories(Data, "SELECT DISTINCT category FROM products ORDER BY category");
    while (categories.Step()) Category->GetItems()->Add(categories.ColumnText(0));
    Category->SetItemIndex(0);
    CategorySlider = NamedBy(AddSlider("SlCategory", 330, 170, 160), lblCategoryCaption);
    CategorySlider->GetJQSliderOptions()->GetOutputOptions()->SetOutputControl(Category);
    Category->SetJQSlider(CategorySlider);

    AddDemoButton(this, "BtnRead", 20, 260, 130, "Read values", TIWZQEvent(this, &TSliderPage::ReadClicked));
    AddDemoButton(this, "BtnSet", 160, 260, 200, "Speed 120, disable price", TIWZQEvent(this, &TSliderPage::SetClicked));
    Values = AddDemoLabel(this, this, "LblValues", 20, 300, 700, "");
    ShowValues();
  }

 protected:
  // A reload shows the values the page holds now (the last ones the browser
  // posted), in the labels as well as on the handles.
  void DoRender() override {
    ShowValues();
    TIWAppForm::DoRender();
  }

 private:
  TIWZQJQSlider* AddSlider(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* s = rtl::Create<TIWZQJQSlider>(this);
    s->SetName(AName);
    s->SetParent(this);
    s->SetBounds(ALeft, ATop, AWidth, 20);
    return s;
  }

  /// A slider's output text: its template with the value (or the range's two values) put in.
  static std::string OutputText(TIWZQJQSlider* ASlider) {
    TIWZQJQSliderOptions* o = ASlider->GetJQSliderOptions();
    std::string text = o->GetOutputOptions()->GetFormatValue();
    text = rtl::StringReplace(text, "{value}", std::to_string(o->GetValue()), rtl::rfReplaceAll);
    for (int i = 0; i < 2; ++i)
      text = rtl::StringReplace(text, "{values[" + std::to_string(i) + "]}",
                                i < o->GetValues()->GetCount() ? o->GetValues()->Get(i) : std::string(),
                                rtl::rfReplaceAll);
    return text;
  }

  void ShowValues() {
    SpeedText->SetCaption(OutputText(Speed));
    PriceText->SetCaption(OutputText(Price));
    // Sliding selects the category in the browser alone: the combo box
    // shows the one its slider holds, as the browser last posted it.
    const int category = CategorySlider->GetJQSliderOptions()->GetValue();
    if (category >= 0 && category < Category->GetItems()->GetCount()) Category->SetItemIndex(category);
  }

  int Low() { return rtl::StrToIntDef(Price->GetJQSliderOptions()->GetValues()->Get(0), 0); }
  int High() { return rtl::StrToIntDef(Price->GetJQSliderOptions()->GetValues()->Get(1), 0); }

  void CountProducts() {
    const db::TSQLiteValue n = Data->QueryValue(
        "SELECT COUNT(*) FROM products WHERE unit_price BETWEEN ?1 AND ?2",
        {db::TSQLiteValue::FromInt(Low()), db::TSQLiteValue::FromInt(High())});
    Count->SetCaption(std::to_string(n.Int) + " products cost from " + std::to_string(Low()) + " to " +
                      std::to_string(High()));
  }

  void PriceChanged(rtl::TObject*, rtl::TStrings*) { CountProducts(); }

  void ReadClicked(rtl::TObject*, rtl::TStrings*) {
    Values->SetCaption("speed=" + std::to_string(Speed->GetJQSliderOptions()->GetValue()) + " price=" +
                       std::to_string(Low()) + "," + std::to_string(High()) +
                       " vertical=" + std::to_string(Vertical->GetJQSliderOptions()->GetValue()) +
                       " category=" + std::to_string(CategorySlider->GetJQSliderOptions()->GetValue()) + " " +
                       (Price->GetEnabled() ? "price enabled" : "price disabled"));
  }

  void SetClicked(rtl::TObject*, rtl::TStrings*) {
    Speed->GetJQSliderOptions()->SetValue(120);
    Price->SetEnabled(false);
    ShowValues();
    ReadClicked(nullptr, nullptr);
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  TIWZQJQSlider *Speed = nullptr, *Price = nullptr, *Vertical = nullptr, *CategorySlider = nullptr;
  TIWZQJQComboBox* Category = nullptr;
  iw::TIWLabel *SpeedText = nullptr, *PriceText = nullptr, *Count = nullptr, *Values = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/slider",
    .Title = "Slider",
    .Component = "TIWZQJQSlider",
    .Unit = "IWZQJQSlider",
    .Description = "A speed copied into a label while sliding, a price range counting the products in it, a "
                   "vertical slider and a combo box of categories tied both ways to a slider",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSliderPage>(s); },
});

}  // namespace
}  // namespace zq::demo
