/*
 * Drives the form text format in both directions: text is read into components, the resulting
 * objects are inspected, and often written out again and compared with exact text. Reading creates
 * child components by class name, so the fixture registers the test classes before each test and
 * clears the shared Log() that the Loaded checks rely on. Properties are set, references between
 * components are resolved, and Loaded ends the loading state. The rest covers what remains when
 * that path breaks off, and cloning, which copies a component with its children under suffixed
 * names or updates an earlier copy.
 */
#include <gtest/gtest.h>

#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

// A form as a designer would write it: defaults absent, option object as
// dotted names, a collection, a list, a reference and an event.
constexpr const char* kForm = R"(object Form1: TTestForm
  object Panel1: TTestControl
    Caption = 'It''s'#13#10'here'
    Kind = tkdLarge
    Anchors = [taLeft, taRight]
    Options.Size = 3
    Options.Title = 'Opts'
    Options.Ratio = 0.25
    Items = <
      item
        Caption = 'first'
        Value = 7
      end
      item
        Caption = 'second'
      end>
    Lines.Strings = (
      'one'
      'two')
    Target = Button1
    OnClick = ButtonClick
    Flag0 = True
    Big = 1099511627776
    Price = 12.5
    Data = 'v'
    object Button1: TTestButton
      Left = 0
      Visible = False
      Glyph = 'g.png'
    end
  end
end
)";

struct StreamingFixture : ::testing::Test {
  // gtest builds a new fixture for each test and calls SetUp first, but the registry and Log() are
  // shared and carry over. Registering twice is harmless; a Log() not cleared would leak entries
  // into the next test's comparison.
  void SetUp() override {
    RegisterTestClasses();
    Log().clear();
  }
};

TEST_F(StreamingFixture, WriteReadWriteGivesIdenticalText) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  ReadComponentFromString(kForm, form.get());
  EXPECT_EQ(form->GetName(), "Form1");
  auto* panel = static_cast<TTestControl*>(form->FindComponent("Panel1"));
  auto* button = static_cast<TTestButton*>(form->FindComponent("Button1"));
  ASSERT_TRUE(panel && button);
  EXPECT_EQ(panel->GetCaption(), "It's\r\nhere");
  EXPECT_EQ(panel->GetKind(), tkdLarge);
  EXPECT_EQ(panel->GetAnchors(), (TTestAnchors{taLeft, taRight}));
  EXPECT_EQ(panel->GetOptions()->GetSize(), 3);
  EXPECT_EQ(panel->GetOptions()->GetRatio(), 0.25);
  ASSERT_EQ(panel->GetItems()->GetCount(), 2);
  EXPECT_EQ(panel->GetItems()->Items<TTestItem>(0)->GetValue(), 7);
  EXPECT_EQ(panel->GetLines()->GetCommaText(), "one,two");
  // Target = Button1 comes before Button1 in the text, so the reader has to settle the reference
  // after the button exists.
  EXPECT_EQ(panel->GetTarget(), button);
  // The handler name is looked up on the root, so the delegate's object is the form and the call
  // raises its Clicks.
  EXPECT_EQ(panel->GetOnClick().Data(), form.get());
  panel->GetOnClick()(panel);
  EXPECT_EQ(form->Clicks, 1);
  EXPECT_TRUE(panel->GetFlag(0));
  EXPECT_EQ(panel->GetBig(), 1LL << 40);
  EXPECT_EQ(panel->GetPrice(), Currency::FromScaled(125000));
  EXPECT_EQ(button->GetParent(), panel);
  EXPECT_EQ(button->GetLeft(), 0);
  EXPECT_FALSE(button->IsLoading());
  // kForm must therefore stay in published order and leave out defaults. Left = 0 is written
  // because a button's default is 10.
  EXPECT_EQ(ComponentToString(form.get()), kForm);
}

TEST_F(StreamingFixture, DefaultsAreNotWritten) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  form->SetName("Form1");
  auto* b = Create<TTestButton>(form.get());
  b->SetName("Button1");
  b->GetItems();  // empty collection, untouched options: nothing to write
  EXPECT_EQ(ComponentToString(form.get()), "object Form1: TTestForm\n  object Button1: TTestButton\n  end\nend\n");
}

TEST_F(StreamingFixture, ReadOnlyValuesAreNotWrittenSoTheFileReadsBack) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  form->SetName("Form1");
  auto* b = Create<TTestButton>(form.get());
  b->SetName("Button1");
  b->GetOptions()->SetSize(4);
  const std::string text = ComponentToString(form.get());
  EXPECT_EQ(text, "object Form1: TTestForm\n  object Button1: TTestButton\n    Options.Size = 4\n  end\nend\n");
  std::unique_ptr<TTestForm> loaded(Create<TTestForm>(nullptr));
  ReadComponentFromString(text, loaded.get());
  EXPECT_EQ(static_cast<TTestButton*>(loaded->FindComponent("Button1"))->GetOptions()->GetSize(), 4);
}

/// A control that refuses what was read into it once the file is read.
class TRefusingControl : public TTestControl {
  RTL_DECLARE_CLASS(TRefusingControl, TTestControl)

 public:
  using TTestControl::TTestControl;

 protected:
  void Loaded() override {
    // The inherited call comes first, so the component has logged itself and left the loading
    // state before the refusal.
    TTestControl::Loaded();
    throw EReadError("Refused " + GetName());
  }
};
RTL_DEFINE_CLASS(TRefusingControl, "TestUnit") {}

// A component's Loaded that raises leaves no other component loading: each
// still gets its Loaded, and the first refusal is raised.
TEST_F(StreamingFixture, ARefusalInLoadedEndsTheLoadingOfEveryComponent) {
  // Needed because the reader creates components by registered name and this class belongs to this
  // test alone.
  RegisterClass(TRefusingControl::StaticClass());
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  try {
    ReadComponentFromString(
        "object Form1: TTestForm\n  object A: TRefusingControl\n  end\n  object B: TTestControl\n  end\n"
        "  object C: TRefusingControl\n  end\nend\n",
        form.get());
    FAIL() << "no refusal";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Refused A");
  }
  // The form comes first, then its components in file order. B stands between the two refusals and
  // C after the first, which shows that the calls went on.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1", "Loaded A", "Loaded B", "Loaded C"}));
  for (const char* name : {"A", "B", "C"}) EXPECT_FALSE(form->FindComponent(name)->IsLoading()) << name;
  EXPECT_FALSE(form->IsLoading());
}

TEST_F(StreamingFixture, PropertiesAreAssignedInPublishedOrderAndLoadedRunsAfterReferences) {
  // Kind is published before Target and Caption before Kind; the file says
  // otherwise. The setters record what they see through Log().
  constexpr const char* text = R"(object Form1: TTestForm
  object A: TTestControl
    Target = B
    Kind = tkdSmall
    Caption = 'a'
  end
  object B: TTestControl
    Target = A
  end
end
)";
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  ReadComponentFromString(text, form.get());
  auto* a = static_cast<TTestControl*>(form->FindComponent("A"));
  auto* b = static_cast<TTestControl*>(form->FindComponent("B"));
  EXPECT_EQ(a->GetTarget(), b);  // forward reference resolved after load
  // B's reference points back at A, so no order of creation could satisfy both while the
  // properties are being read.
  EXPECT_EQ(b->GetTarget(), a);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1", "Loaded A", "Loaded B"}));
  // Rewritten in published order.
  EXPECT_EQ(ComponentToString(form.get()), R"(object Form1: TTestForm
  object A: TTestControl
    Caption = 'a'
    Kind = tkdSmall
    Target = B
  end
  object B: TTestControl
    Target = A
  end
end
)");
}

TEST_F(StreamingFixture, PublishedOrderDecidesEvenWhenSettersDependOnEachOther) {
  // Flag1's stored rule reads Visible; reading Visible first is what makes
  // the round trip stable whatever the file order.
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  ReadComponentFromString("object F: TTestForm\n object C: TTestControl\n Flag1 = True\n Visible = False\n end\nend",
                          form.get());
  auto* c = static_cast<TTestControl*>(form->FindComponent("C"));
  EXPECT_TRUE(c->GetFlag(1));
  EXPECT_FALSE(c->GetVisible());
  // Visible is published first, so it is written first whatever the file said. Flag1 = True is
  // written because it differs from Visible = False; were the two equal, its stored rule would
  // leave it out.
  EXPECT_EQ(ComponentToString(form.get()),
            "object F: TTestForm\n  object C: TTestControl\n    Visible = False\n    Flag1 = True\n  end\nend\n");
}

TEST_F(StreamingFixture, LegacyPropertiesAreReadThroughDefineProperties) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  ReadComponentFromString(R"(object F: TTestForm
  object C: TTestControl
    OldVisible = False
    OldLeft = 12
    OldLines = (
      'x'
      'y')
  end
end)",
                          form.get());
  // None of the three Old names is published on the control. They are taken while reading and land
  // in Visible, Left and Lines.
  auto* c = static_cast<TTestControl*>(form->FindComponent("C"));
  EXPECT_FALSE(c->GetVisible());
  EXPECT_EQ(c->GetLeft(), 12);
  EXPECT_EQ(c->GetLines()->GetCommaText(), "x,y");
  // Written back under the published names.
  EXPECT_EQ(ComponentToString(form.get()), R"(object F: TTestForm
  object C: TTestControl
    Left = 12
    Visible = False
    Lines.Strings = (
      'x'
      'y')
  end
end
)");
}

TEST_F(StreamingFixture, ErrorsNameThePlace) {
  // Malformed text is reported as a form file error with its line; a well-formed value that the
  // property can't take is reported with component and property. 4294967296 is 2 to the power 32
  // and would wrap to 0 in 32 bits, -2147483649 is one below the lowest 32-bit value, and Kind has
  // ordinals 0 to 2, so 7 and -1 fall outside. 99999999999999999999 is beyond 64 bits and already
  // fails as a number.
  struct Case {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"object F: TTestForm\n object C: TTestControl\n Nope = 1\n end\nend",
       "Error reading C.Nope on line 3: Property Nope does not exist"},
      {"object F: TTestForm\n object C: TTestControl\n Kind = tkdHuge\n end\nend",
       "Error reading C.Kind: Invalid property element: tkdHuge"},
      {"object F: TTestForm\n object C: TNoSuchControl\n end\nend", "Class TNoSuchControl not found"},
      {"object F: TTestForm\n object C: TTestControl\n OnClick = Missing\n end\nend",
       "Error reading C.OnClick: Method 'Missing' not found"},
      {"object F: TTestForm\n object C: TTestControl\n Caption = 'open\n end\nend",
       "Form file error on line 3: unterminated string"},
      {"object F: TTestForm\n object C: TTestControl\n Left = \n", "Form file error on line 4: value expected"},
      // A number the property cannot hold is refused, not wrapped round.
      {"object F: TTestForm\n object C: TTestControl\n Left = 4294967296\n end\nend",
       "Error reading C.Left: Invalid property value: 4294967296 is out of range"},
      {"object F: TTestForm\n object C: TTestControl\n Left = -2147483649\n end\nend",
       "Error reading C.Left: Invalid property value: -2147483649 is out of range"},
      {"object F: TTestForm\n object C: TTestControl\n Kind = 7\n end\nend",
       "Error reading C.Kind: Invalid property value: 7 is out of range"},
      {"object F: TTestForm\n object C: TTestControl\n Kind = -1\n end\nend",
       "Error reading C.Kind: Invalid property value: -1 is out of range"},
      {"object F: TTestForm\n object C: TTestControl\n Left = +\n end\nend",
       "Form file error on line 3: bad number '+'"},
      {"object F: TTestForm\n object C: TTestControl\n Left = 99999999999999999999\n end\nend",
       "Form file error on line 3: bad number '99999999999999999999'"},
      {"object F: TTestForm\n object C: TTestControl\n Caption = #99999999999\n end\nend",
       "Form file error on line 3: bad character code #99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
    try {
      ReadComponentFromString(c.Text, form.get());
      // ADD_FAILURE goes on with the loop, where FAIL would return and skip the remaining cases.
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(form->FindComponent("C"), nullptr);  // a failed component is freed
  }
}

TEST_F(StreamingFixture, CharacterCodesAreReadAsTheCharactersTheyName) {
  // The codes are UTF-16 units or whole code points, the captions UTF-8. 233 becomes the two bytes
  // C3 A9. 55357 and 56832 are D83D and DE00 in hex: 10000 + 3D * 400 + 200 = 1F600, which is
  // 128512, so the pair and the single code give the same four bytes. A lone half becomes EF BF
  // BD, the replacement character U+FFFD.
  struct Case {
    const char* Value;
    const char* Caption;
  } cases[] = {
      {"'a'#13#10'b'", "a\r\nb"},
      {"#233't'#233", "\xC3\xA9t\xC3\xA9"},
      // Beyond the basic plane: the two halves of a UTF-16 pair make one character.
      {"#55357#56832", "\xF0\x9F\x98\x80"},
      {"'x'#55357#56832'y'", "x\xF0\x9F\x98\x80y"},
      // A half without its partner stands for no character.
      {"#55357'x'", "\xEF\xBF\xBDx"},
      {"#56832", "\xEF\xBF\xBD"},
      {"#55357", "\xEF\xBF\xBD"},
      {"#128512", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
    ReadComponentFromString(std::string("object F: TTestForm\n object C: TTestControl\n Caption = ") + c.Value +
                                "\n end\nend",
                            form.get());
    auto* control = dynamic_cast<TTestControl*>(form->FindComponent("C"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetCaption(), c.Caption);
  }
}

TEST_F(StreamingFixture, AFailedObjectTakesItsNewChildrenWithIt) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  // Bad sits inside P and fails on its unknown property. P isn't finished at that point, so P goes
  // too, together with Child, which had already been read without error. Ok was complete before P
  // began and survives.
  EXPECT_THROW(ReadComponentFromString("object F: TTestForm\n object Ok: TTestControl\n end\n"
                                       " object P: TTestControl\n object Child: TTestButton\n end\n"
                                       " object Bad: TTestControl\n Nope = 1\n end\n end\nend",
                                       form.get()),
               EReadError);
  EXPECT_EQ(form->GetComponentCount(), 1);  // only "Ok" stays
  EXPECT_NE(form->FindComponent("Ok"), nullptr);
  EXPECT_FALSE(form->FindComponent("Ok")->IsLoading());
  EXPECT_FALSE(form->IsLoading());
}

TEST_F(StreamingFixture, CloneGetsSuffixedNamesAndInnerReferences) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  ReadComponentFromString(kForm, form.get());
  auto* panel = static_cast<TTestControl*>(form->FindComponent("Panel1"));
  auto* host = Create<TTestControl>(form.get());
  host->SetName("Host");
  std::vector<std::string> named;
  struct Namer {
    std::vector<std::string>* Out;
    void OnSetName(TReader*, TComponent*, std::string& name) { Out->push_back(name); }
  } namer{&named};
  // The false asks for new components. The handler sees both names with the suffix already
  // attached, parent before child.
  TComponent* copy = CloneComponent(panel, host, "_2", false, TSetNameEvent(&namer, &Namer::OnSetName));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Panel1_2");
  EXPECT_EQ(named, (std::vector<std::string>{"Panel1_2", "Button1_2"}));
  auto* copyPanel = static_cast<TTestControl*>(copy);
  // Found through the form: host is the copy's parent, not its owner.
  auto* copyButton = static_cast<TTestButton*>(form->FindComponent("Button1_2"));
  ASSERT_NE(copyButton, nullptr);
  EXPECT_EQ(copyPanel->GetParent(), host);
  EXPECT_EQ(copyButton->GetParent(), copyPanel);
  EXPECT_EQ(copyPanel->GetTarget(), copyButton);  // points into the copy
  EXPECT_EQ(copyPanel->GetItems()->GetCount(), 2);
  EXPECT_EQ(copyButton->GetGlyph(), "g.png");

  // Update: change the original, write it into the existing copies.
  panel->SetCaption("changed");
  static_cast<TTestButton*>(form->FindComponent("Button1"))->SetGlyph("h.png");
  int before = form->GetComponentCount();
  // With true, parts that already exist under the suffixed names are reused: the same pointer
  // comes back and the component count doesn't grow.
  TComponent* again = CloneComponent(panel, host, "_2", true);
  EXPECT_EQ(again, copy);
  EXPECT_EQ(form->GetComponentCount(), before);
  EXPECT_EQ(copyPanel->GetCaption(), "changed");
  EXPECT_EQ(copyButton->GetGlyph(), "h.png");
  // Still 2 and not 4: reading into a filled collection or list replaces its entries.
  EXPECT_EQ(copyPanel->GetItems()->GetCount(), 2);
  EXPECT_EQ(copyPanel->GetLines()->GetCount(), 2);
}

TEST_F(StreamingFixture, CreatesTheRootByClassName) {
  // No object is passed in; the class named in the text's first line decides what is created. The
  // owner is null, so the caller holds and frees the root.
  std::unique_ptr<TComponent> root(CreateComponentFromString(kForm, nullptr));
  EXPECT_EQ(root->ClassType(), TTestForm::StaticClass());
  // Panel1 and Button1: nesting sets the parent, while the root owns both.
  EXPECT_EQ(root->GetComponentCount(), 2);
}

}  // namespace
}  // namespace testcls
