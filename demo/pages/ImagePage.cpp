// The Image page: product pictures from the sample database's picture field
// with "Previous" and "Next" (one stored as it is, one behind the 8-byte
// picture header), a click on the picture that reaches the server, a title
// set during a callback, a URL picture fitted proportionally, centred
// and zoomed on hover, and a product card drawn into an image ("Snapshot")
// or saved as a PNG file on the server ("Save as PNG", then "Saved file"
// shows what was written).
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/rich/IWZQJQHTML2Canvas.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq::demo {
namespace {

/// The 8 bytes the platform puts in front of a stored picture.
const std::string kPictureHeader("ZQPIC\0\0\1", 8);

// Two queries hold the same twelve products: one reads the sample database, the other an in-memory
// copy whose pictures carry the picture header. Data links show the pictures of both, and the
// buttons move both cursors together before ShowRecord refreshes the labels and the card. The card
// is also the source for the snapshot component, which draws it into an image or saves it to a
// folder that belongs to this form and goes away with it.
class TImagePage : public iw::TIWAppForm {
 public:
  explicit TImagePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Image");
    ProcessContentFile(DemoThemeSheet());
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    Products = DemoQuery(sample, "SELECT id, name, picture FROM products ORDER BY id LIMIT 12", false);
    // The same pictures behind the platform's picture header, as older
    // programs stored them.
    auto headed = db::TSQLiteConnection::Open(":memory:");
    headed->Execute("CREATE TABLE pictures (id INTEGER PRIMARY KEY, picture GRAPHIC)");
    Products->Open();
    // Each blob is copied with the 8 header bytes in front, so a picture of 1000 bytes is stored
    // as 1008. The ids are kept, and since both queries order by id, the same position in each
    // means the same product.
    for (; !Products->GetEof(); Products->Next())
      headed->Execute("INSERT INTO pictures VALUES (?1, ?2)",
                      {db::TSQLiteValue::FromInt(Products->FieldByName("id")->GetAsInteger()),
                       db::TSQLiteValue::FromBlob(kPictureHeader + Products->FieldByName("picture")->GetAsString())});
    // The copy loop leaves the cursor at the end. The zoomed picture and ShowRecord read the
    // current record, so it has to be back on the first one.
    Products->First();
    Headed = DemoQuery(headed, "SELECT id, picture FROM pictures ORDER BY id", false);

    Product = AddImage("ImgProduct", 20, 20, Products, "picture");
    Product->SetProportional(true);
    Product->SetTitle("A product picture");
    TIWZQFunc* click = Product->GetOnClick();
    click->SetAjax(true);
    click->SetOnEvent(TIWZQEvent(this, &TImagePage::PictureClicked));
    // The query is opened before the flag is set because the flag belongs to the field object,
    // which is looked up in the open query.
    Headed->Open();
    auto* graphic = dynamic_cast<db::TGraphicField*>(Headed->FieldByName("picture"));
    graphic->SetGraphicHeader(true);
    HeadedImage = AddImage("ImgHeaded", 200, 20, Headed, "picture");
    HeadedImage->SetProportional(true);
    HeadedImage->SetHint("The product picture, read with its file header");
    HeadedImage->DataLinkDataChange();  // the header flag came after the link showed the record

    Zoomed = rtl::Create<TIWZQJQImage>(this);
    Zoomed->SetName("ImgZoom");
    Zoomed->SetParent(this);
    Zoomed->SetBounds(380, 20, 240, 160);
    Zoomed->SetHint("The product picture, zoomed");
    Zoomed->SetProportional(true);
    Zoomed->SetCenter(true);
    // This URL is built once from the first product. Previous and Next do not touch it, so the
    // zoomed image stays the same while the others move.
    Zoomed->GetPicture()->SetUrl("data:image/png;base64," +
                                 rtl::Base64Encode(Products->FieldByName("picture")->GetAsString()));
    Zoomed->GetZoomOptions()->SetEnable(true);
    Zoomed->GetZoomOptions()->SetMagnify(4);

    AddButton("BtnPrev", 20, 200, "Previous");
    AddButton("BtnNext", 120, 200, "Next");
    AddButton("BtnTitle", 220, 200, "Title");
    Info = AddLabel("LblProduct", 240);
    Stored = AddLabel("LblStored", 265);
    Clicked = AddLabel("LblClicked", 290);
    AddSnapshot();
    // This comes last because ShowRecord writes to the labels and to the card's picture and name,
    // which are null until AddLabel and AddSnapshot have made them.
    ShowRecord();
  }

  // The folder and whatever was saved in it are removed with the form. The error_code overload
  // reports a failed removal through ec instead of throwing a filesystem error out of the
  // destructor.
  ~TImagePage() override {
    std::error_code ec;
    if (!SnapDir.empty()) std::filesystem::remove_all(SnapDir, ec);
  }

 private:
  // Makes an image bound to one field of a query. Each image gets a data source of its own, owned
  // by the page, so the picture follows the query's cursor and no handler has to set it.
  TIWZQJQImage* AddImage(const char* AName, int ALeft, int ATop, TDemoQuery& AData, const char* AField) {
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetDataSet(AData.get());
    auto* img = rtl::Create<TIWZQJQImage>(this);
    img->SetName(AName);
    img->SetParent(this);
    img->SetBounds(ALeft, ATop, 160, 160);
    auto* link = dynamic_cast<TIWZQFieldDataLink*>(img->GetDataLink());
    link->SetDataSource(source);
    link->SetFieldName(AField);
    return img;
  }

  // Every button made here shares ButtonClicked, which tells them apart by component name. A new
  // button therefore needs a name of its own and a branch there.
  void AddButton(const char* AName, int ALeft, int ATop, const std::string& ACaption, int AWidth = 90) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TImagePage::ButtonClicked));
  }

  iw::TIWLabel* AddLabel(const char* AName, int ATop) {
    auto* l = rtl::Create<iw::TIWLabel>(this);
    l->SetName(AName);
    l->SetParent(this);
    l->SetBounds(20, ATop, 900, 20);
    return l;
  }

  /// A product card (a region with the product's picture and name) that the
  /// snapshot draws into an image beside it or saves into this session's own
  /// folder of the server.
  void AddSnapshot() {
    // The picture and the label have the card as their parent, so they are part of what is
    // captured. The snapshot image has the page as its parent and lies outside the card, with the
    // same 300 by 100 size.
    Card = rtl::Create<TIWZQJQRegion>(this);
    Card->SetName("RgnCard");
    Card->SetParent(this);
    Card->SetBounds(20, 330, 300, 100);
    CardPicture = rtl::Create<TIWZQJQImage>(this);
    CardPicture->SetName("ImgCard");
    CardPicture->SetParent(Card);
    CardPicture->SetBounds(10, 10, 80, 80);
    CardPicture->SetHint("The card's picture");
    CardName = rtl::Create<iw::TIWLabel>(this);
    CardName->SetName("LblCard");
    CardName->SetParent(Card);
    CardName->SetBounds(110, 40, 180, 20);
    Snapshot = rtl::Create<TIWZQJQImage>(this);
    Snapshot->SetName("ImgSnap");
    Snapshot->SetParent(this);
    Snapshot->SetBounds(340, 330, 300, 100);
    Snapshot->SetHint("A snapshot of the card");
    Snap = rtl::Create<TIWZQJQHTML2Canvas>(this);
    Snap->SetName("Snap");
    AddButton("BtnSnap", 20, 450, "Snapshot", 120);
    AddButton("BtnSave", 150, 450, "Save as PNG", 120);
    AddButton("BtnSaved", 280, 450, "Saved file", 120);
    Saved = AddLabel("LblSaved", 490);
    Saved->SetCaption("nothing saved yet");
    // The fresh GUID in the name gives each form its own folder, so two sessions can save under
    // the same file name without meeting.
    SnapDir = iw::GServerController->GetAppCacheDir() + "snapshots-" + ZQNewGUIDHTMLMapID();
    std::filesystem::create_directories(SnapDir);
  }

  // Reports what is really on disk: the number of entries in the folder, then the byte count and
  // the dimensions of the saved picture, taken from decoding the file.
  void ShowSaved() {
    const std::filesystem::path file = std::filesystem::path(SnapDir) / "snapshot.png";
    std::error_code ec;
    int files = 0;
    // An error while opening or advancing the iterator lands in ec and ends the loop, leaving the
    // count reached so far.
    for (auto it = std::filesystem::directory_iterator(SnapDir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      ++files;
    if (!std::filesystem::exists(file)) {
      Saved->SetCaption("nothing saved yet; files: " + std::to_string(files));
      return;
    }
    const rtl::TBytes bytes = rtl::ReadAllBytes(file.string());
    const vcl::TRaster picture = vcl::DecodeImage(bytes);
    Saved->SetCaption("snapshot.png: " + std::to_string(bytes.size()) + " bytes, " + std::to_string(picture.Width) +
                      " x " + std::to_string(picture.Height) + "; files: " + std::to_string(files));
  }

  // Sender is the options object that holds the click event, not the button, so the button is
  // reached through its owner. If the owner is not a button, the name stays empty and no branch
  // below matches.
  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnPrev" || name == "BtnNext") {
      // Both cursors take the same step; moving only one would pair a product with the headed
      // picture of another.
      if (name == "BtnNext") {
        Products->Next();
        Headed->Next();
      } else {
        Products->Prior();
        Headed->Prior();
      }
      ShowRecord();
    }
    // Quotes, an ampersand and a script end have a meaning of their own in script or HTML, so this
    // title shows whether they arrive as plain text.
    if (name == "BtnTitle") Product->SetTitle("Say \"hi\" </script> & 'bye'");
    if (name == "BtnSnap") Snap->HTML2Canvas(Card, Snapshot);
    // The canvas is drawn in the browser, so the file cannot exist yet when this call returns.
    // ShowSaved looks for it on a later click, under this same file name.
    if (name == "BtnSave") Snap->ConvertAndSaveAsPNG(Card, (std::filesystem::path(SnapDir) / "snapshot.png").string());
    if (name == "BtnSaved") ShowSaved();
  }

  void PictureClicked(rtl::TObject*, rtl::TStrings*) {
    Clicked->SetCaption("Clicked: " + Products->FieldByName("name")->GetAsString());
  }

  // Refreshes what no data link covers: the labels and the card. The two bound product images are
  // not set here, as they follow the cursors by themselves.
  void ShowRecord() {
    const std::string bytes = Products->FieldByName("picture")->GetAsString();
    const std::string headed = Headed->FieldByName("picture")->GetAsString();
    Info->SetCaption(std::to_string(Products->FieldByName("id")->GetAsInteger()) + ": " +
                     Products->FieldByName("name")->GetAsString());
    // The card shows the record's own picture beside its name.
    CardPicture->GetPicture()->SetUrl("data:image/png;base64," + rtl::Base64Encode(bytes));
    CardName->SetCaption(Products->FieldByName("name")->GetAsString());
    // The hash is taken over the picture without the header, so it identifies the bytes as the
    // sample database holds them.
    Stored->SetCaption("stored " + std::to_string(bytes.size()) + " bytes sha256 " +
                       ZQSha256Hex(bytes.data(), bytes.size()) + "; with header " + std::to_string(headed.size()) +
                       " bytes");
  }

  TDemoQuery Products, Headed;
  TIWZQJQImage *Product = nullptr, *HeadedImage = nullptr, *Zoomed = nullptr;
  iw::TIWLabel *Info = nullptr, *Stored = nullptr, *Clicked = nullptr, *CardName = nullptr, *Saved = nullptr;
  TIWZQJQRegion* Card = nullptr;
  TIWZQJQImage* CardPicture = nullptr;
  TIWZQJQImage* Snapshot = nullptr;
  TIWZQJQHTML2Canvas* Snap = nullptr;
  std::string SnapDir;  // this session's own folder for saved snapshots
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/image",
    .Title = "Image",
    .Component = "TIWZQJQImage",
    .Unit = "IWZQJQImage",
    .Description = "Product pictures from the database's picture field with previous and next, a click and a "
                   "title sent by the server, a URL picture fitted, centred and zoomed on hover, and a product "
                   "card drawn into an image or saved as PNG on the server.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TImagePage>(s); },
});

}  // namespace
}  // namespace zq::demo
