// A click on one button whose handler changes another button, driven
// through the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/TypInfo.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

// BtnA is the button clicked, BtnB the one its handler changes, and BtnC is there to stay
// untouched. The form's names appear in upper case in the answers: BTNB is the container and
// BTNB_JQ the element that carries the widget. Changes made in a handler are gathered and sent in
// that click's answer, so a following click that changes nothing has an empty response.
class ButtonCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("BtnA", "Disable");
    Target = AddButton("BtnB", "Target");
    Bystander = AddButton("BtnC", "Bystander");
    Page();  // the browser has the page: nothing is pending
  }
  // Call it before Page(), so that the button belongs to the page the browser has and is not
  // itself part of an answer.
  zq::TIWZQJQButton* AddButton(const char* AName, const char* ACaption) {
    auto* b = Add<zq::TIWZQJQButton>(AName);
    b->SetCaption(ACaption);
    return b;
  }

 public:
  // Public, like the two buttons below, because the cases take the fixture by reference.
  zq::TIWZQJQButtonIcons* Icons() { return Target->GetJQButtonOptions()->GetIcons(); }

  // The tests never change Bystander; since whole answers are compared, a word about BTNC in one
  // of them would be a failure.
  zq::TIWZQJQButton *Target = nullptr, *Bystander = nullptr;
};

TEST_F(ButtonCallbackAnswer, DisablingAnotherButtonSendsItsStateOnce) {
  // The handler stays set for the second click below, where it disables a button that is already
  // disabled: setting an equal value leaves nothing to send.
  Handler = [this] { Target->SetEnabled(false); };
  // The widget's option carries the state: no "control" update of BTNB (no
  // <prop name="disabled">), none of the clicked button or the bystander.
  EXPECT_EQ(Click(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     R"(<response><execute><![CDATA[var ui=$("#BTNB_JQ"); ui.button("option","disabled",true);]]>)"
                     R"(</execute></response>)");
  // The server's own state has to follow as well as the browser's.
  EXPECT_FALSE(Target->GetEnabled());
  // The next click changes nothing and answers nothing.
  EXPECT_EQ(Click(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
}

// The cases work on the same button one after the other, so their order matters: "shown again"
// needs the hidden button of the case before it, and "hint and hidden" needs it visible again. A
// size change sends both height and width, 21px and 90px, although only the width was set. When
// one click brings both kinds of change, the control update comes before the script.
TEST_F(ButtonCallbackAnswer, OnlyChangedCommonPropertiesBringAControlUpdate) {
  struct TCase {
    const char* Name;
    std::function<void(zq::TIWZQJQButton&)> Change;
    const char* Answer;
  };
  // Options alone: the widget's setter, no "control" update. The class and
  // the visibility go by the container's own script, once.
  const TCase cases[] = {
      {"caption", [](zq::TIWZQJQButton& b) { b.SetCaption("Renamed"); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" R"(<response><execute><![CDATA[var ui=$("#BTNB_JQ"); ui.button("option","label","Renamed");]]>)"
       R"(</execute></response>)"},
      {"enabled as it was", [](zq::TIWZQJQButton& b) { b.SetEnabled(true); }, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" "<response></response>"},
      {"css", [](zq::TIWZQJQButton& b) { b.SetCss("wide"); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
       R"(<response><execute><![CDATA[$("#BTNB_JQ").attr("class","wide");]]></execute></response>)"},
      {"hidden", [](zq::TIWZQJQButton& b) { b.SetVisible(false); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
       R"(<response><execute><![CDATA[$("#BTNB").css("visibility","hidden");]]></execute></response>)"},
      {"shown again", [](zq::TIWZQJQButton& b) { b.SetVisible(true); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
       R"(<response><execute><![CDATA[$("#BTNB").css("visibility","inherit");]]></execute></response>)"},
      {"resized", [](zq::TIWZQJQButton& b) { b.SetWidth(90); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
       R"(<response><control id="BTNB" type="IWREGION">)"
       R"(<style name="height" value="21px"/><style name="width" value="90px"/></control></response>)"},
      {"hint and hidden", [](zq::TIWZQJQButton& b) { b.SetHint("Tip"); b.SetShowHint(true); b.SetVisible(false); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
       R"(<response><control id="BTNB" type="IWREGION">)"
       R"(<attr name="title" value="Tip"/></control>)"
       R"(<execute><![CDATA[$("#BTNB").css("visibility","hidden");]]></execute></response>)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new handler replaces the last one for each case; the reference to `c` is used only while
    // Click runs.
    Handler = [this, &c] { c.Change(*Target); };
    EXPECT_EQ(Click(), c.Answer);
  }
}

// A picture is the background of a CSS class made from the button's element and the icon's place,
// such as BTNB_JQ_PrimaryClass, so a new address is sent as a change to that class and not as a
// widget option.
TEST_F(ButtonCallbackAnswer, IconPicturesChangedInAClickGoOutOnceEachAfterTheOptions) {
  struct TCase {
    const char* Name;
    std::function<void(ButtonCallbackAnswer&)> Change;
    std::string Answer;
  };
  // The expected scripts use the raw string delimiter X because they contain a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  const TCase cases[] = {
      {"the secondary picture set twice: its rule's background once, the address a CSS string in a literal",
       [](ButtonCallbackAnswer& f) {
         // This address never reaches the browser: the next line overwrites it within the same
         // click, and a picture sends its last state.
         f.Icons()->GetSecondaryPicture()->SetUrl("/s.png");
         // The address is escaped twice. As a CSS string its quote becomes \" and then, inside the
         // script literal, the backslash and the quote are each escaped again, giving \\\" in the
         // answer; each slash becomes \/.
         f.Icons()->GetSecondaryPicture()->SetUrl("/img/\")b.png");
       },
       Executes(R"X($(".BTNB_JQ_SecondaryClass").css("background-image","url(\"\/img\/\\\")b.png\")");)X")},
      {"the caption, then both pictures: the setter (the text span styled for them) first, then the pictures in the order they changed",
       [](ButtonCallbackAnswer& f) {
         // With a caption change the text span's style is sent too, right after the label and
         // before the pictures.
         f.Target->SetCaption("Both");
         f.Icons()->GetPrimaryPicture()->SetUrl("/p.png");
         f.Icons()->GetSecondaryPicture()->SetUrl("/s.png");
       },
       Executes(R"(var ui=$("#BTNB_JQ"); ui.button("option","label","Both"); )"
                R"($("#BTNB_JQ").find(".ui-button-text").attr("style","padding:0px; ");)"
                R"X($(".BTNB_JQ_PrimaryClass").css("background-image","url(\"\/p.png\")");)X"
                R"X($(".BTNB_JQ_SecondaryClass").css("background-image","url(\"\/s.png\")");)X")},
      {"the primary picture's image index without an image list: the background cleared",
       [](ButtonCallbackAnswer& f) {
         // The previous case left "/p.png" here. Without an address and without an image list the
         // index 3 yields no picture, so the background becomes an empty url.
         f.Icons()->GetPrimaryPicture()->SetUrl("");
         f.Icons()->GetPrimaryPicture()->SetImageIndex(3);
       },
       Executes(R"X($(".BTNB_JQ_PrimaryClass").css("background-image","url(\"\")");)X")},
  };
  // ExpectAnswers ends with a click that has no handler, which shows that no picture change is
  // left over to be sent a second time.
  ExpectAnswers(*this, cases);
}

// The registration is switched on and off on the server as often as the handler likes; what goes
// out is one statement for the state it ends in. The cases build on each other: the first leaves
// it on, the second off, the third on with an order.
TEST_F(ButtonCallbackAnswer, TheDefaultRegistrationSwitchedInAClickGoesOutOnceWithItsLastState) {
  struct TCase {
    const char* Name;
    std::function<void(ButtonCallbackAnswer&)> Change;
    std::string Answer;
  };
  // Looks up the stored registration and removes it if there is one. The closing semicolon is not
  // part of it; the case that uses it adds one.
  const std::string remove = R"(var _data = $("#BTNB_JQ").data("vclDefaultButton");if (_data) { _data.remove(); })";
  const TCase cases[] = {
      {"switched on through the published property: the button's one item registers it",
       [](ButtonCallbackAnswer& f) { rtl::SetPropValue(f.Target->GetDefault(), "Enabled", rtl::Variant(true)); },
       Executes(R"($("#BTNB_JQ").vclDefaultButton({});)")},
      {"off, on and off again: one unregistration",
       [](ButtonCallbackAnswer& f) {
         // The first case left the registration on, so off, on, off ends in a real change and is
         // sent as a single removal.
         f.Target->GetDefault()->SetEnabled(false);
         f.Target->GetDefault()->SetEnabled(true);
         f.Target->GetDefault()->SetEnabled(false);
       },
       Executes(remove + ";")},
      {"a picture, then the registration with its order: in the order they changed",
       [](ButtonCallbackAnswer& f) {
         f.Icons()->GetSecondaryPicture()->SetUrl("/s.png");
         // Set while the registration is off, the order sends no statement of its own; it goes out
         // as {order:2} in the one that registers the button.
         f.Target->GetDefault()->SetOrder(2);
         f.Target->GetDefault()->SetEnabled(true);
       },
       Executes(R"X($(".BTNB_JQ_SecondaryClass").css("background-image","url(\"\/s.png\")");)X"
                R"($("#BTNB_JQ").vclDefaultButton({order:2});)")},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
