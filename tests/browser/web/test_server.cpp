// The web framework's browser test server: one form with framework controls
// whose handlers write what they saw into labels, so a test reads the
// server's view from the page.
//
//   zq_web_test_server <port> <content folder> [--template]
//
// With --template the form is laid out by an HTML template with the
// no-form-tag option.
#include <cstring>
#include <string>
#include <vector>

#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/browser/TestServerSupport.h"

namespace {

/// The text every road must carry unchanged.
const char* const kTricky = "He said \"hi\" & 'bye' <b>x</b> ]]> a=b=c\r\nZweite Zeile: \xC3\x84rger, "
                            "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1, \xE6\x97\xA5\xE6\x9C\xAC";

bool gTemplate = false;

using zqtest::Add;

/// A region that only wraps an element of its own, as a widget's region
/// does: such regions of one column and one size share a rule of the page.
class TBareRegion : public iw::TIWRegion {
 public:
  using iw::TIWRegion::TIWRegion;
  bool IsBareWrapper() override { return true; }
};

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Web framework test");
    SetBounds(0, 0, 800, 600);
    Edit1 = Add<iw::TIWEdit>(this, this, "Edit1", 10, 10, 200, 21);
    Edit2 = Add<iw::TIWEdit>(this, this, "Edit2", 10, 40, 200, 21);
    Edit3 = Add<iw::TIWEdit>(this, this, "Edit3", 10, 70, 200, 21);
    Edit4 = Add<iw::TIWEdit>(this, this, "Edit4", 10, 100, 200, 21);
    Memo1 = Add<iw::TIWMemo>(this, this, "Memo1", 10, 130, 200, 60);
    Memo2 = Add<iw::TIWMemo>(this, this, "Memo2", 10, 200, 200, 60);
    Label1 = Add<iw::TIWLabel>(this, this, "Label1", 220, 10, 200, 17);
    LabelChange = Add<iw::TIWLabel>(this, this, "LabelChange", 220, 100, 200, 17);
    LabelSame = Add<iw::TIWLabel>(this, this, "LabelSame", 220, 130, 200, 17);
    LabelSubmit = Add<iw::TIWLabel>(this, this, "LabelSubmit", 220, 160, 200, 17);
    Label1->SetCaption("start");
    BtnCall = Add<iw::TIWButton>(this, this, "BtnCall", 10, 270, 90, 25);
    BtnCall->SetCaption("Callback");
    BtnCall->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TTestForm::CallClick));
    BtnSubmit = Add<iw::TIWButton>(this, this, "BtnSubmit", 110, 270, 90, 25);
    BtnSubmit->SetCaption("Submit");
    BtnSubmit->SetDoSubmitValidation(false);
    BtnSubmit->SetOnClick(rtl::TNotifyEvent(this, &TTestForm::SubmitClick));
    Edit4->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TTestForm::Edit4Change));
    Combo = Add<iw::TIWComboBox>(this, this, "Combo", 10, 300, 120, 21);
    for (const char* item : {"one", "two", "three"}) Combo->GetItems()->Add(item);
    Check = Add<iw::TIWCheckBox>(this, this, "Check", 140, 300, 100, 21);
    Check->SetCaption("check");
    Radio = Add<iw::TIWRadioGroup>(this, this, "Radio", 250, 300, 120, 60);
    for (const char* item : {"a", "b"}) Radio->GetItems()->Add(item);
    // Resizing: an edit anchored right, a panel anchored on all sides with
    // a client-aligned region inside, and a label whose hook takes over.
    ERight = Add<iw::TIWEdit>(this, this, "ERight", 700, 10, 80, 21);
    ERight->SetAnchors(vcl::TAnchors{vcl::akTop, vcl::akRight});
    Panel = Add<iw::TIWRegion>(this, this, "Panel", 450, 300, 300, 200);
    Panel->SetAnchors(vcl::TAnchors{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
    Inner = Add<iw::TIWRegion>(this, Panel, "Inner", 0, 0, 50, 50);
    Inner->SetAlign(vcl::alClient);
    LblHook = Add<iw::TIWLabel>(this, this, "LblHook", 700, 550, 80, 17);
    LblHook->SetAnchors(vcl::TAnchors{vcl::akRight, vcl::akBottom});
    LblHook->SetCaption("hook");
    // A column of bare regions of one size: the second and third take their
    // placement from the page's rule; the third is anchored right.
    for (const char* name : {"BareA", "BareB", "BareC"})
      Bare.push_back(Add<TBareRegion>(this, this, name, 10, 400 + 30 * static_cast<int>(Bare.size()), 60, 20));
    Bare[2]->SetAnchors(vcl::TAnchors{vcl::akTop, vcl::akRight});
    if (gTemplate) {
      auto* t = static_cast<iw::TIWTemplateProcessorHTML*>(iw::NewTemplateProcessorHTML(this));
      t->SetNoFormTag(true);
      t->SetTemplateText(
          "<html><head><title>template</title></head><body><div id=\"tpl\">"
          "<p>{%EDIT1%}</p><p>{%MEMO1%}</p><p>{%LABEL1%}</p><p>{%BTNSUBMIT%}</p><p>{%BTNCALL%}</p>"
          "<p>{%LABELSUBMIT%}</p><p>{%LABELSAME%}</p></div></body></html>");
      SetLayoutMgr(t);
    }
  }

  void CallClick(rtl::TObject*, rtl::TStringList*) {
    // The posted values were applied before this handler runs.
    Label1->SetCaption("got:" + Edit1->GetText() + "|" + Edit2->GetText());
    Edit3->SetText("from server");
    LabelSame->SetCaption(Memo1->GetText() == kTricky ? "same" : "different");
    Memo2->SetText(Memo1->GetText());
  }
  void SubmitClick(rtl::TObject*) {
    LabelSubmit->SetCaption(std::string("submitted:") + (Memo1->GetText() == kTricky ? "same" : "different") +
                            ":" + Edit1->GetText());
  }
  void Edit4Change(rtl::TObject*, rtl::TStringList*) { LabelChange->SetCaption("changed:" + Edit4->GetText()); }

  iw::TIWEdit *Edit1, *Edit2, *Edit3, *Edit4, *ERight;
  iw::TIWMemo *Memo1, *Memo2;
  iw::TIWLabel *Label1, *LabelChange, *LabelSame, *LabelSubmit, *LblHook;
  iw::TIWButton *BtnCall, *BtnSubmit;
  iw::TIWComboBox* Combo;
  iw::TIWCheckBox* Check;
  iw::TIWRadioGroup* Radio;
  iw::TIWRegion *Panel, *Inner;
  std::vector<TBareRegion*> Bare;
};

}  // namespace

int main(int argc, char** argv) {
  gTemplate = argc > 3 && std::strcmp(argv[3], "--template") == 0;
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>, {.MoreUsage = " [--template]"});
}
