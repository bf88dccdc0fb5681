// The Labels page: the framework-based label on customers.company with
// "Previous" and "Next" and one that "Disable" greys out in a callback;
// extended labels: a customer's note cut behind "read more", a link, a label
// that opens a product picture in the lightbox, one that loads a small HTML
// file of the showcase, and one centred both ways; a marquee with "Pause",
// "Resume", "Toggle" and a text set in a callback, whose "finished" event
// the server counts. "Set <b>x</b>" puts markup into all three kinds of
// label: it shows as text.
#include <fstream>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQLabel.h"
#include "components/rich/IWZQJQFancyBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// The button's caption and the text SetMarkup assigns come from this one string, so the button
// names exactly what the labels must then show, angle brackets included.
const char* const kMarkup = "<b>x</b>";

// The constructor builds every control and hooks the handlers; the handlers then only change
// controls and counters kept as members, so whatever a callback touches must be a member and not a
// constructor local.
class TLabelPage : public iw::TIWAppForm {
 public:
  explicit TLabelPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Labels");
    ProcessContentFile(DemoThemeSheet());
    // One connection serves both label queries and the product picture.
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    AddDemoLabel(this, this, "LblHeadPlain", 20, 20, 700, "Labels on the framework's label: a field and a disabled one.");
    // Passing false leaves the query closed, so it can be bound first and opened afterwards. LIMIT
    // 20 bounds the rows that Previous and Next can walk through.
    Customers = DemoQuery(sample, "SELECT id, company FROM customers ORDER BY id LIMIT 20", false);
    Company = rtl::Create<TIWZQJQLabel>(this);
    Company->SetName("LblCompany");
    Company->SetParent(this);
    Company->SetBounds(20, 50, 300, 20);
    Bind(Company->GetDataLink(), Customers, "company");
    // Opened only after Bind, so the label's link is already in place when the first row arrives.
    Customers->Open();
    AddDemoButton(this, "BtnPrev", 340, 45, 90, "Previous", TIWZQEvent(this, &TLabelPage::Previous));
    AddDemoButton(this, "BtnNext", 440, 45, 90, "Next", TIWZQEvent(this, &TLabelPage::Next));
    Disabled = rtl::Create<TIWZQJQLabel>(this);
    Disabled->SetName("LblDisabled");
    Disabled->SetParent(this);
    Disabled->SetBounds(20, 85, 300, 20);
    Disabled->SetCaption("Greyed out by \"Disable\"");
    AddDemoButton(this, "BtnDisable", 340, 80, 190, "Disable", TIWZQEvent(this, &TLabelPage::Disable));

    AddDemoLabel(this, this, "LblHeadEx", 20, 130, 700, "Extended labels:");
    // The filter skips customers without a note, and LIMIT 1 keeps the one with the lowest id. If
    // no customer had a note, the result would be empty.
    Notes = DemoQuery(sample, "SELECT id, company, notes FROM customers WHERE notes IS NOT NULL ORDER BY id LIMIT 1",
                      false);
    Note = AddEx("LblNote", 20, 160, 260, 40);
    TIWZQJQReadMoreOptions* more = Note->GetJQReadMoreOptions();
    more->SetEnable(true);
    more->SetSlicePoint(12);
    more->SetWidow(1);
    Bind(Note->GetDataLink(), Notes, "notes");
    Notes->Open();
    Link = AddEx("LblLink", 300, 160, 200, 40);
    Link->SetText("The jQuery UI site");
    Link->SetLink("https://jqueryui.com/");
    Picture = AddEx("LblPicture", 520, 160, 220, 40);
    Picture->SetText("Click to see a product picture");
    // Must come after Picture is created, because the method sets the lightbox options on that
    // label.
    ShowProductPicture(sample);
    Loaded = AddEx("LblLoaded", 20, 215, 260, 80);
    Loaded->SetText("Loaded:");
    Loaded->GetLoadSourceOptions()->SetEnable(true);
    Loaded->GetLoadSourceOptions()->GetAjaxOptions()->SetUrl(DemoUrl("/samples/label-note.html"));
    Centred = AddEx("LblCentred", 300, 215, 200, 60);
    Centred->SetText("Centred both ways");
    // AddEx has already aligned the text to the top, so the vertical setting below has to come
    // after that call to win.
    Centred->SetTextHorzAlign(jqlethaCenter);
    Centred->SetTextVertAlign(jqletvaCenter);
    Centred->SetContainerCss("ui-widget ui-widget-content");

    AddDemoLabel(this, this, "LblHeadMarquee", 20, 295, 700, "Marquee:");
    Marquee = rtl::Create<TIWZQJQLabelMarquee>(this);
    Marquee->SetName("LblMarquee");
    Marquee->SetParent(this);
    Marquee->SetBounds(20, 325, 500, 24);
    Marquee->SetCss("ui-widget ui-widget-content");
    Marquee->SetZQScrollStyle(zqsbsNone);  // the text scrolls inside the box only
    Marquee->SetText("Scrolling news from the server");
    TIWZQJQMarqueeOptions* options = Marquee->GetMarqueeOptions();
    options->SetDuration(4000);
    options->SetDelayBeforeStart(0);
    options->GetOnFinished()->SetOnEvent(TIWZQEvent(this, &TLabelPage::Finished));
    AddDemoButton(this, "BtnPause", 20, 360, 90, "Pause", TIWZQEvent(this, &TLabelPage::Pause));
    AddDemoButton(this, "BtnResume", 120, 360, 90, "Resume", TIWZQEvent(this, &TLabelPage::Resume));
    AddDemoButton(this, "BtnToggle", 220, 360, 90, "Toggle", TIWZQEvent(this, &TLabelPage::Toggle));
    AddDemoButton(this, "BtnMarqueeText", 320, 360, 200, "New marquee text",
                  TIWZQEvent(this, &TLabelPage::MarqueeText));
    // The starting text matches FinishedRounds at 0 and the wording Finished writes; change them
    // together.
    Rounds = AddDemoLabel(this, this, "LblRounds", 540, 328, 250, "Rounds finished: 0");

    AddDemoButton(this, "BtnMarkup", 20, 410, 200, std::string("Set ") + kMarkup,
                  TIWZQEvent(this, &TLabelPage::SetMarkup));
  }

 private:
  // Ties a label's data link to one field of a query through a new data source owned by the form.
  // The source gets only a raw pointer, so AData must be a query that lives as long as the form,
  // which is why both callers pass members.
  void Bind(TIWZQDataLink* ALink, TDemoQuery& AData, const char* AField) {
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetDataSet(AData.get());
    // The getter's type has no field name to set here, hence the cast. ALink must really be a
    // TIWZQFieldDataLink, as the cast gives null for any other kind.
    auto* link = dynamic_cast<TIWZQFieldDataLink*>(ALink);
    link->SetDataSource(source);
    link->SetFieldName(AField);
  }

  // Creates an extended label placed directly on the form, with its text at the top; a caller
  // wanting another alignment sets it on the returned label.
  TIWZQJQLabelEx* AddEx(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* l = rtl::Create<TIWZQJQLabelEx>(this);
    l->SetName(AName);
    l->SetParent(this);
    l->SetBounds(ALeft, ATop, AWidth, AHeight);
    l->SetTextVertAlign(jqletvaTop);
    return l;
  }

  /// The first product's picture, written to a file of this session, opens
  /// in the lightbox when the label is clicked.
  void ShowProductPicture(const std::shared_ptr<db::TSQLiteConnection>& ASample) {
    // Without the false argument the query can be read at once. It is needed only here, so it
    // stays a local.
    TDemoQuery products = DemoQuery(ASample, "SELECT picture FROM products ORDER BY id LIMIT 1");
    const std::string bytes = products->FieldByName("picture")->GetAsString();
    const std::string file = iw::TIWAppCache::NewTempFileName(".png");
    // Binary mode and the explicit size keep the image's bytes intact, including zeros and
    // line-feed values. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before the file goes to the cache below.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TIWZQJQFancyBoxOptions* box = Picture->GetFancyBoxOptions();
    // Stating the type means the lightbox need not infer it from the address.
    box->SetType_(jqibatImage);
    box->SetHref(iw::TIWAppCache::AddFileToCache(nullptr, file, "", iw::TCacheType::ctSession));
    box->SetTitle("A product of the sample database");
  }

  // Only the query's cursor moves; the label's text follows through the link made by Bind, so no
  // caption is set here.
  void Previous(rtl::TObject*, rtl::TStrings*) { Customers->Prior(); }
  void Next(rtl::TObject*, rtl::TStrings*) { Customers->Next(); }
  // Nothing on this page enables the label again.
  void Disable(rtl::TObject*, rtl::TStrings*) { Disabled->SetEnabled(false); }

  // The form keeps no running or paused flag of its own; the marquee holds that state, which
  // Toggle relies on.
  void Pause(rtl::TObject*, rtl::TStrings*) { Marquee->Pause(); }
  void Resume(rtl::TObject*, rtl::TStrings*) { Marquee->Resume(); }
  void Toggle(rtl::TObject*, rtl::TStrings*) { Marquee->Toggle(); }

  // The counter goes up before it is used, so the first click gives "New text number 1" and each
  // later text differs from the one before.
  void MarqueeText(rtl::TObject*, rtl::TStrings*) {
    ++TextChanges;
    Marquee->SetText("New text number " + std::to_string(TextChanges) + " from the server");
  }

  // Runs once for each finished event that reaches the server, so the label shows the server's
  // count and not one kept in the browser.
  void Finished(rtl::TObject*, rtl::TStrings*) {
    ++FinishedRounds;
    Rounds->SetCaption("Rounds finished: " + std::to_string(FinishedRounds));
  }

  // The string is passed as it stands, with no escaping here; showing it as text is left to each
  // label. Company and Note are not touched, since their text comes from fields.
  void SetMarkup(rtl::TObject*, rtl::TStrings*) {
    Disabled->SetCaption(kMarkup);
    Centred->SetText(kMarkup);
    Marquee->SetText(kMarkup);
  }

  // Held as members because the data sources point at these queries and the buttons move Customers
  // long after the constructor has returned.
  TDemoQuery Customers;
  TDemoQuery Notes;
  TIWZQJQLabel* Company = nullptr;
  TIWZQJQLabel* Disabled = nullptr;
  TIWZQJQLabelEx* Note = nullptr;
  TIWZQJQLabelEx* Link = nullptr;
  TIWZQJQLabelEx* Picture = nullptr;
  TIWZQJQLabelEx* Loaded = nullptr;
  TIWZQJQLabelEx* Centred = nullptr;
  TIWZQJQLabelMarquee* Marquee = nullptr;
  iw::TIWLabel* Rounds = nullptr;
  // Both counters belong to this form object, so a newly created form starts again from 0.
  int TextChanges = 0;
  int FinishedRounds = 0;
};

// Initialising this constant is what registers the page, at program start and without a call from
// elsewhere. The Form function captures nothing and builds a new form for the session it is given.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/label",
    .Title = "Labels",
    .Component = "TIWZQJQLabelEx",
    .Unit = "IWZQJQLabel",
    .Description = "The label on sample rows and a disabled one, labels Ex with read more, a link, a lightbox, "
                   "content loaded by AJAX and centred text, and a marquee label the server pauses and rewrites.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TLabelPage>(s); },
});

}  // namespace
}  // namespace zq::demo
