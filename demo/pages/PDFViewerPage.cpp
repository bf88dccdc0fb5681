// The PDF viewer page: a three-page document in PDF.js's viewer, the
// server's "First page", "Last page", "Print" and "Download", switches of
// the toolbar's print and download buttons, a language list (the viewer
// starts again in the chosen language), "Load other PDF" and a load of a
// name with quotes and a script end tag in it, which stays a name.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQPDFViewer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The languages of the list, in its order.
const std::pair<const char*, TIWZQJQPDFViewerLocale> kLanguages[] = {
    {"The browser's language", pvlAuto}, {"English (US)", pvlEnglishUS}, {"Deutsch", pvlGerman},
    {"Français", pvlFrench},             {"Español", pvlSpanish},        {"Italiano", pvlItalian},
    {"Nederlands", pvlDutchNederlands}, {"Polski", pvlPolish},          {"Português (Brasil)", pvlPortugueseBrazilian},
};

class TPDFViewerPage : public iw::TIWAppForm {
 public:
  explicit TPDFViewerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("PDF viewer");
    ProcessContentFile(DemoThemeSheet());
    // The controls come first: the viewer's frame takes the Tab key through its own toolbar.
    int left = 20;
    for (const char* caption : {"First page", "Last page", "Print", "Download", "Load other PDF", "Load odd name"}) {
      AddButton(caption, left, 20, 120);
      left += 127;
    }
    left = 20;
    for (const char* caption : {"Print button", "Download button"}) {
      AddButton(caption, left, 60, 150);
      left += 160;
    }
    Languages = rtl::Create<iw::TIWComboBox>(this);
    Languages->SetName("CmbLanguage");
    Languages->SetParent(this);
    Languages->SetBounds(350, 63, 200, 24);
    Languages->SetHint("Language of the viewer");
    for (const auto& [name, locale] : kLanguages) Languages->GetItems()->Add(name);
    Languages->SetItemIndex(0);
    Languages->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TPDFViewerPage::LanguageChanged));
    AddDemoLabel(this, this, "LblLanguage", 560, 65, 200, "Language of the viewer");
    Buttons = AddDemoLabel(this, this, "LblButtons", 20, 100, 500, "Print button shown, download button shown");
    AddDemoLabel(this, this, "LblPrint", 540, 100, 200, "Not printed");
    Viewer = rtl::Create<TIWZQJQPDFViewer>(this);
    Viewer->SetName("Viewer");
    Viewer->SetParent(this);
    Viewer->SetBounds(20, 130, 760, 440);
    TIWZQJQPDFViewerOptions* o = Viewer->GetJQPDFViewerOptions();
    o->SetPDFFileName("samples/media/three-pages.pdf");
    // The page's own record of printing, around the viewer's print.
    o->GetOnBeforePrint()->SetScript(
        "function(){(window.ZQPrintLog=window.ZQPrintLog||[]).push(\"before\");$(\"#LBLPRINT\").text(\"Printing\");}");
    o->GetOnAfterPrint()->SetScript(
        "function(){(window.ZQPrintLog=window.ZQPrintLog||[]).push(\"after\");$(\"#LBLPRINT\").text(\"Printed\");}");
  }

 private:
  void AddButton(const std::string& ACaption, int ALeft, int ATop, int AWidth) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    std::string name = "Btn";
    for (char ch : ACaption)
      if (ch != ' ') name += ch;
    b->SetName(name);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPDFViewerPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQPDFViewerOptions* o = Viewer->GetJQPDFViewerOptions();
    TIWZQJQPDFViewerToolbarOptions* toolbar = o->GetToolbar();
    if (name == "BtnFirstpage") Viewer->FirstPage();
    if (name == "BtnLastpage") Viewer->LastPage();
    if (name == "BtnPrint") Viewer->Print();
    if (name == "BtnDownload") Viewer->Download();
    if (name == "BtnLoadotherPDF") o->SetPDFFileName("samples/media/other.pdf");
    // The same document, its address carrying text that must stay text.
    if (name == "BtnLoadoddname") o->SetPDFFileName("samples/media/other.pdf?note=it's \"odd\" </script>");
    if (name == "BtnPrintbutton") toolbar->SetPrint(!toolbar->GetPrint());
    if (name == "BtnDownloadbutton") toolbar->SetDownload(!toolbar->GetDownload());
    Buttons->SetCaption(std::string("Print button ") + (toolbar->GetPrint() ? "shown" : "hidden") +
                        ", download button " + (toolbar->GetDownload() ? "shown" : "hidden"));
  }

  // The viewer takes its language when it starts: it is made again.
  void LanguageChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Languages->GetItemIndex();
    if (index < 0 || index >= static_cast<int>(std::size(kLanguages))) return;
    Viewer->GetJQPDFViewerOptions()->SetLocale(kLanguages[index].second);
    Viewer->AjaxReRender(false, true);
  }

  TIWZQJQPDFViewer* Viewer = nullptr;
  iw::TIWComboBox* Languages = nullptr;
  iw::TIWLabel* Buttons = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/pdfviewer",
    .Title = "PDF viewer",
    .Component = "TIWZQJQPDFViewer",
    .Unit = "IWZQJQPDFViewer",
    .Description = "A three-page PDF in PDF.js's viewer, sent to its first or last page, printed and downloaded "
                   "by the server, its print and download buttons switched, its language chosen, and another "
                   "document loaded.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPDFViewerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
