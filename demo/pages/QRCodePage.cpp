// The QR code page: a customer's contact as a QR code whose text comes from
// the edit ("Reload" draws every code anew with it) and whose drawing (canvas, div or
// picture) comes from a list; beside it the same contact with the company in
// a label box, and with a product's picture in a picture box, both at error
// correction level H so that the code still reads; and a picture box
// without a picture, which shows the blank one. A text longer than a code
// can carry redraws nothing: the codes stay and a line says why.
#include <cstddef>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQQRCode.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The drawings of the list, in its order.
const TIWZQJQQRCodeRender kRenders[] = {jqqrcCanvas, jqqrcDiv, jqqrcImage};
/// The codes as a message names them, in the order of Codes.
const char* const kCaptions[] = {"normal code", "label box", "picture box", "picture box without a picture"};

class TQRCodePage : public iw::TIWAppForm {
 public:
  explicit TQRCodePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("QRCode");
    ProcessContentFile(DemoThemeSheet());
    auto customer = DemoQuery(nullptr, "SELECT company, contact, email FROM customers ORDER BY id LIMIT 1");
    const std::string company = customer->FieldByName("company")->GetAsString();
    const std::string contact = customer->FieldByName("contact")->GetAsString() + ", " + company + ", " +
                                customer->FieldByName("email")->GetAsString();

    AddDemoLabel(this, this, "LblText", 20, 20, 60, "Text:");
    Text = rtl::Create<iw::TIWEdit>(this);
    Text->SetName("EdtText");
    Text->SetParent(this);
    Text->SetBounds(80, 18, 420, 24);
    Text->SetHint("Text");
    Text->SetText(contact);
    auto* reload = rtl::Create<TIWZQJQButton>(this);
    reload->SetName("BtnReload");
    reload->SetParent(this);
    reload->SetBounds(510, 16, 90, 30);
    reload->SetCaption("Reload");
    reload->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TQRCodePage::ReloadClicked));
    AddDemoLabel(this, this, "LblRender", 620, 20, 70, "Drawing:");
    Render = rtl::Create<iw::TIWComboBox>(this);
    Render->SetName("CmbRender");
    Render->SetParent(this);
    Render->SetBounds(690, 18, 120, 24);
    Render->SetHint("Drawing");
    for (const char* item : {"Canvas", "Div", "Picture"}) Render->GetItems()->Add(item);
    Render->SetItemIndex(0);
    Render->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TQRCodePage::RenderChanged));

    Contact = Codes[0] = AddQRCode("QrContact", 20, 60, contact);
    AddDemoLabel(this, this, "LblContact", 20, 270, 200, "Normal");
    TIWZQJQQRCodeOptions* label = (Codes[1] = AddQRCode("QrLabel", 250, 60, contact))->GetJQQRCodeOptions();
    label->SetMode(jqqrcmLabelBox);
    label->SetEcLevel(jqqrclHigh);
    label->SetLabelText(company);
    label->SetFontColor("#1a5fb4");
    AddDemoLabel(this, this, "LblLabel", 250, 270, 200, "Label box");
    TIWZQJQQRCodeOptions* picture = (Codes[2] = AddQRCode("QrPicture", 480, 60, contact))->GetJQQRCodeOptions();
    picture->SetMode(jqqrcmImageBox);
    picture->SetEcLevel(jqqrclHigh);
    picture->SetmSize(0.2);
    auto product = DemoQuery(nullptr, "SELECT picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 1");
    const std::string bytes = product->FieldByName("picture")->GetAsString();
    rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
    picture->GetImage()->LoadFromStream(stream);
    AddDemoLabel(this, this, "LblPicture", 480, 270, 200, "Picture box");
    TIWZQJQQRCodeOptions* none = (Codes[3] = AddQRCode("QrNoPicture", 710, 60, contact))->GetJQQRCodeOptions();
    none->SetMode(jqqrcmImageBox);
    none->SetEcLevel(jqqrclHigh);
    AddDemoLabel(this, this, "LblNoPicture", 710, 270, 200, "Picture box, no picture");
    Message = AddDemoLabel(this, this, "LblMessage", 20, 300, 890, "");
  }

 private:
  TIWZQJQQRCode* AddQRCode(const char* AName, int ALeft, int ATop, const std::string& AText) {
    auto* qr = rtl::Create<TIWZQJQQRCode>(this);
    qr->SetName(AName);
    qr->SetParent(this);
    qr->SetBounds(ALeft, ATop, 200, 200);
    qr->GetJQQRCodeOptions()->SetText(AText);
    qr->GetJQQRCodeOptions()->SetBgColor("#FFFFFF");
    return qr;
  }

  void ReloadClicked(rtl::TObject*, rtl::TStrings*) {
    const std::string text = Text->GetText();
    // Every code or none: a text that the code carrying the least cannot hold
    // leaves them all as they are.
    int least = 0;
    for (int i = 1; i < 4; ++i)
      if (Codes[i]->GetJQQRCodeOptions()->GetTextCapacity() < Codes[least]->GetJQQRCodeOptions()->GetTextCapacity())
        least = i;
    const int capacity = Codes[least]->GetJQQRCodeOptions()->GetTextCapacity();
    if (text.size() > static_cast<std::size_t>(capacity)) {
      Message->SetCaption("Not drawn: the text has " + std::to_string(text.size()) + " bytes, the " +
                          kCaptions[least] + " holds at most " + std::to_string(capacity) + ".");
      return;
    }
    Message->SetCaption("");
    for (TIWZQJQQRCode* code : Codes) {
      code->GetJQQRCodeOptions()->SetText(text);
      code->Reload();
    }
  }

  void RenderChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Render->GetItemIndex();
    Contact->GetJQQRCodeOptions()->SetRender(kRenders[index >= 0 && index < 3 ? index : 0]);
    Contact->Reload();
  }

  TIWZQJQQRCode* Contact = nullptr;
  TIWZQJQQRCode* Codes[4] = {};
  iw::TIWEdit* Text = nullptr;
  iw::TIWComboBox* Render = nullptr;
  iw::TIWLabel* Message = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/qrcode",
    .Title = "QRCode",
    .Component = "TIWZQJQQRCode",
    .Unit = "IWZQJQQRCode",
    .Description = "A customer's contact as a QR code redrawn from an edit, drawn as canvas, divs or a picture, "
                   "with the company in a label box, with a product picture in a picture box, and a picture box without "
                   "a picture.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TQRCodePage>(s); },
});

}  // namespace
}  // namespace zq::demo
