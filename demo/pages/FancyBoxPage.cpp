// The FancyBox page: a region opened in the lightbox by the server with
// Show(0) during a callback (a click on the region opens it too), and a
// gallery of product pictures from the sample database, opened on its first
// picture and stepped through with the arrows, the keys or the mouse wheel;
// Escape closes the lightbox.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/rich/IWZQJQFancyBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TFancyBoxPage : public iw::TIWAppForm {
 public:
  explicit TFancyBoxPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("FancyBox");
    ProcessContentFile(DemoThemeSheet());

    // A region with a few lines of content, shown in the lightbox.
    auto* region = rtl::Create<TIWZQJQRegion>(this);
    region->SetName("RgnShow");
    region->SetParent(this);
    region->SetBounds(20, 20, 320, 120);
    AddLabel(region, "LblShowTitle", 10, 10, "Opening hours");
    AddLabel(region, "LblShowText", 10, 40, "Monday to Friday, 9:00 to 18:00");
    RegionBox = rtl::Create<TIWZQJQFancyBox>(this);
    RegionBox->SetName("FbRegion");
    TIWZQJQFancyBoxControl* item = RegionBox->GetControlList()->Add();
    item->SetControl(region);
    item->SetDescription("Our opening hours");
    RegionBox->GetJQFancyBoxOptions()->SetOverlayShow(true);

    // The product pictures of the sample database as a gallery.
    Gallery = rtl::Create<TIWZQJQFancyBox>(this);
    Gallery->SetName("FbGallery");
    Gallery->GetJQFancyBoxOptions()->SetOverlayShow(true);
    Gallery->GetJQFancyBoxOptions()->SetTitlePosition(jqibtpInside);
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    std::unique_ptr<db::TSQLiteQuery, void (*)(db::TSQLiteQuery*)> products(
        rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr)), [](db::TSQLiteQuery* q) { q->Free(); });
    products->SetConnection(sample);
    products->SetSQL("SELECT name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 4");
    for (products->Open(); !products->GetEof(); products->Next()) {
      const std::string bytes = products->FieldByName("picture")->GetAsString();
      TIWZQJQFancyBoxImageGalleryItem* picture = Gallery->GetImageGallery()->Add();
      rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
      picture->GetPicture()->LoadFromStream(stream);
      picture->SetAlt(products->FieldByName("name")->GetAsString());
    }

    AddButton("BtnShowRegion", 20, 160, "Show the region");
    AddButton("BtnShowGallery", 180, 160, "Show the pictures");
  }

 private:
  iw::TIWLabel* AddLabel(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop,
                         const std::string& ACaption) {
    return AddDemoLabel(this, AParent, AName, ALeft, ATop, 300, ACaption);
  }

  void AddButton(const char* AName, int ALeft, int ATop, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 150, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TFancyBoxPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnShowRegion") RegionBox->GetJQFancyBoxOptions()->Show(0);
    if (name == "BtnShowGallery") Gallery->GetJQFancyBoxOptions()->Show(0);
  }

  TIWZQJQFancyBox *RegionBox = nullptr, *Gallery = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/fancybox",
    .Title = "FancyBox",
    .Component = "TIWZQJQFancyBox",
    .Unit = "IWZQJQFancyBox",
    .Description = "A region opened in a lightbox by the server, and a gallery of product pictures from the "
                   "database stepped through with arrows, keys or the mouse wheel.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TFancyBoxPage>(s); },
});

}  // namespace
}  // namespace zq::demo
