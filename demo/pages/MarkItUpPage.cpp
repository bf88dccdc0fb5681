// The MarkItUp page: a markup editor with the "default" set (HTML markup)
// and two buttons of its own; "Insert at cursor" puts a text in at the
// visitor's caret and selects it, "Set text" replaces the whole text with
// one full of quotes and closing tags, "Length" shows how long the text is
// (in characters) that the server holds (typed text arrives with each callback), "Remove"
// takes the editor off the page during a callback.
#include <string>

#include "components/rich/IWZQJQMarkItUp.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TMarkItUpPage : public iw::TIWAppForm {
 public:
  explicit TMarkItUpPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("MarkItUp");
    ProcessContentFile(DemoThemeSheet());
    Editor = rtl::Create<TIWZQJQMarkItUp>(this);
    Editor->SetName("Markup");
    Editor->SetParent(this);
    Editor->SetBounds(20, 20, 600, 200);
    Editor->SetContent("<p>Our <em>products</em> ship within two days.</p>");
    TIWZQJQMarkItUpOptions* o = Editor->GetJQMarkItUpOptions();
    auto* sep = o->GetMarkupSet()->Add();
    sep->SetSeparator(true);
    auto* heading = o->GetMarkupSet()->Add();
    heading->SetName("Heading");
    heading->SetKey("H");
    heading->SetOpenWith("<h2>");
    heading->SetCloseWith("</h2>");
    heading->SetClassName_("zqheading");
    auto* quote = o->GetMarkupSet()->Add();
    quote->SetName("Quote");
    quote->SetOpenWith("<blockquote>");
    quote->SetCloseWith("</blockquote>");
    int left = 20;
    AddDemoButton(this, this, "BtnInsert", left, 290, 140, "Insert at cursor", [this] {
      Count();
      if (Editor) Editor->InsertTextAtCursor("<mark>server</mark>", jqmiuoSelectInsertion);
    });
    AddDemoButton(this, this, "BtnSetText", left, 290, 100, "Set text", [this] {
      if (Editor) Editor->SetContent("It's \"quoted\" </textarea> </script> & done");
      Count();
    });
    AddDemoButton(this, this, "BtnLength", left, 290, 90, "Length", [this] { Count(); });
    AddDemoButton(this, this, "BtnRemove", left, 290, 90, "Remove", [this] {
      if (!Editor) return;
      Editor->Free();
      Editor = nullptr;
      Length->SetCaption("The editor was removed");
    });
    Length = AddDemoLabel(this, this, "LblLength", 20, 330, 600, "Length: not read yet");
  }

 private:
  void Count() {
    if (Editor) Length->SetCaption("Length: " + std::to_string(rtl::CodePointCount(Editor->GetContent())));
  }

  TIWZQJQMarkItUp* Editor = nullptr;
  iw::TIWLabel* Length = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/markitup",
    .Title = "MarkItUp",
    .Component = "TIWZQJQMarkItUp",
    .Unit = "IWZQJQMarkItUp",
    .Description = "A markup editor with the default button set and two buttons of its own; the server inserts "
                   "text at the caret, sets the whole text, reads its length and removes the editor.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMarkItUpPage>(s); },
});

}  // namespace
}  // namespace zq::demo
