// The Colour pickers page: a swatch opening the colour popup and a flat
// picker, whose picked colour reaches the server (its OK raises the server
// event) and colours a sample region; a mini colours input with its swatch
// and an inline one (a wheel), whose colours the server reads at the next
// callback; buttons that read what the server holds and set the popup's
// colour in a callback.
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "components/inputs/IWZQJQColorPicker.h"
#include "components/inputs/IWZQJQMiniColors.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Keeps three things in step: four colour inputs, a region painted in the last picked colour, and
// a label listing the colours the server holds. An OK in either of the two pickers ends in Picked,
// which paints the region from the picker that raised the event. The two mini colours inputs have
// no server event, so a change in them shows up when one of the handlers next runs. Each handler
// finishes with ShowState, which reads the option objects of the controls, as the page keeps no
// colours of its own.
class TColorPickerPage : public iw::TIWAppForm {
 public:
  explicit TColorPickerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Colour pickers");
    ProcessContentFile(DemoThemeSheet());

    const iw::TIWLabel* lblPopupCaption = AddDemoLabel(this, this, "LblPopupCaption", 20, 20, 260, "Swatch (click it, pick, then OK):");
    Popup = NamedBy(rtl::Create<TIWZQJQColorPicker>(this), lblPopupCaption);
    Popup->SetName("CpPopup");
    Popup->SetParent(this);
    Popup->SetBounds(20, 44, 60, 24);
    Popup->GetJQColorPickerOptions()->SetColor("#cc3300");
    // Both pickers are bound to the same handler, which works out from its Sender which of them
    // was submitted.
    Popup->GetJQColorPickerOptions()->GetOnSubmit()->SetOnEvent(TIWZQEvent(this, &TColorPickerPage::Picked));

    const iw::TIWLabel* lblFlatCaption = AddDemoLabel(this, this, "LblFlatCaption", 20, 84, 260, "Flat picker (pick, then OK):");
    Flat = NamedBy(rtl::Create<TIWZQJQColorPicker>(this), lblFlatCaption);
    Flat->SetName("CpFlat");
    Flat->SetParent(this);
    Flat->SetBounds(20, 108, 260, 174);
    Flat->GetBorderOptions()->SetStyle(iw::cbsNone);
    Flat->GetJQColorPickerOptions()->SetFlat(true);
    Flat->GetJQColorPickerOptions()->SetColor("#2e8b57");
    Flat->GetJQColorPickerOptions()->GetDblClickOpts()->SetPickColor(true);
    Flat->GetJQColorPickerOptions()->GetOnSubmit()->SetOnEvent(TIWZQEvent(this, &TColorPickerPage::Picked));

    const iw::TIWLabel* lblSwatchCaption = AddDemoLabel(this, this, "LblSwatchCaption", 320, 20, 200, "Mini colours with its swatch:");
    Swatch = NamedBy(rtl::Create<TIWZQJQMiniColors>(this), lblSwatchCaption);
    Swatch->SetName("McSwatch");
    Swatch->SetParent(this);
    Swatch->SetBounds(320, 44, 121, 24);
    Swatch->GetJQMiniColorsOptions()->SetDefaultValue("#3366cc");

    const iw::TIWLabel* lblInlineCaption = AddDemoLabel(this, this, "LblInlineCaption", 320, 84, 200, "Inline wheel:");
    Inline = NamedBy(rtl::Create<TIWZQJQMiniColors>(this), lblInlineCaption);
    Inline->SetName("McInline");
    Inline->SetParent(this);
    // Just the position is given, so the width and height stay what the control sets for itself.
    Inline->SetLeft(320);
    Inline->SetTop(108);
    Inline->GetJQMiniColorsOptions()->SetInline_(true);
    Inline->GetJQMiniColorsOptions()->SetControl(jqmccWheel);
    Inline->GetJQMiniColorsOptions()->SetDefaultValue("#ffcc00");

    Sample = rtl::Create<TIWZQJQRegion>(this);
    Sample->SetName("RgnSample");
    Sample->SetParent(this);
    Sample->SetBounds(540, 44, 180, 120);
    // Its caption sits above it: no picked colour makes it hard to read.
    AddDemoLabel(this, this, "LblSample", 540, 20, 180, "The last picked colour:");
    // Paints the region in the popup's first colour, #cc3300. It has to stand after the creation
    // of both Popup and Sample, since ShowSample writes to the region.
    ShowSample(Popup->GetJQColorPickerOptions()->GetColor());

    // The label starts empty because ShowState fills it at once; by then all four inputs must
    // exist, as that method reads each of them without a null check.
    State = AddDemoLabel(this, this, "LblState", 20, 300, 760, "");
    ShowState();
    AddDemoButton(this, "BtnRead", 20, 330, 180, "Read the colours", TIWZQEvent(this, &TColorPickerPage::Read));
    AddDemoButton(this, "BtnBlue", 210, 330, 180, "Set the swatch blue", TIWZQEvent(this, &TColorPickerPage::SetBlue));
  }

 private:
  // For the mini colours inputs the default value option doubles as the current one, so it is read
  // here in place of a separate value.
  void ShowState() {
    State->SetCaption("Swatch " + Popup->GetJQColorPickerOptions()->GetColor() + ", flat " +
                      Flat->GetJQColorPickerOptions()->GetColor() + ", mini colours " +
                      Swatch->GetJQMiniColorsOptions()->GetDefaultValue() + ", inline " +
                      Inline->GetJQMiniColorsOptions()->GetDefaultValue());
  }

  /// The sample region takes the colour (a "#rrggbb" the picker holds).
  void ShowSample(const std::string& AColor) {
    // The colour is stored in the server's control in every case, so that a page drawn afresh
    // comes out in it.
    Sample->SetColor(ZQColorToColor(AColor));
    // During a callback the page already stands in the browser, so a script also sets the
    // background there. When the constructor calls this outside a callback, the normal drawing of
    // the region is enough.
    if (ZQIsCallBack())
      Sample->AddJavaScriptToResponse(
          TZQScriptWriter(ZQGetJQuery(Sample->GetHTMLName())).Code(".css(\"background-color\",").Str(AColor).Code(");").Take(),
          true, true);
  }

  void Picked(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is the options object that holds the event, not the control, so the picker is
    // looked up as its owner. The cast relies on this handler being bound to events of such
    // objects only. Without a matching owner the region keeps its colour and the label is still
    // rewritten.
    auto* picker = static_cast<TIWZQJSon*>(Sender)->OwnerOf<TIWZQJQCustomColorPicker>();
    if (picker) ShowSample(picker->GetJQColorPickerOptions()->GetColor());
    ShowState();
  }

  void Read(rtl::TObject*, rtl::TStrings*) { ShowState(); }

  // Paints the sample itself instead of relying on the submit event, which belongs to the user's
  // OK. The popup option is set first, so that ShowState already prints #0000ff for the swatch.
  void SetBlue(rtl::TObject*, rtl::TStrings*) {
    Popup->GetJQColorPickerOptions()->SetColor("#0000ff");
    ShowSample("#0000ff");
    ShowState();
  }

  // The controls are created with the page as their owner; these pointers only give the handlers
  // access and are set in the constructor, before a handler can run.
  TIWZQJQColorPicker *Popup = nullptr, *Flat = nullptr;
  TIWZQJQMiniColors *Swatch = nullptr, *Inline = nullptr;
  TIWZQJQRegion* Sample = nullptr;
  iw::TIWLabel* State = nullptr;
};

// The variable exists for its initialiser, which registers the page while the program's statics
// are set up. The lambda creates a new page object on each call, so visitors do not share the
// controls.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/colorpicker",
    .Title = "Colour pickers",
    .Component = "TIWZQJQColorPicker",
    .Unit = "IWZQJQColorPicker",
    .Description = "A swatch opening the colour popup and a flat picker whose colour reaches the server and "
                   "colours a region, a mini colours input with its swatch and an inline wheel, and a colour set "
                   "in a callback",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TColorPickerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
