// The form designer: handlers as method table entries through the event
// property editor and the form file, the selection and the modified state.
#include <gtest/gtest.h>

#include "platform/ide/DesignEditors.h"
#include "platform/ide/Designer.h"

namespace {

using namespace ide;

using TKeyEvent = rtl::TDelegate<void(rtl::TObject*, int)>;

// A form: it writes the components it owns.
class TTestAppForm : public rtl::TDataModule {
  RTL_DECLARE_CLASS(TTestAppForm, rtl::TDataModule)
 public:
  using rtl::TDataModule::TDataModule;
};
RTL_DEFINE_CLASS(TTestAppForm, "DesignerTest") {}

// The two events have different signatures, which lets a test check that handlers are offered by
// event type.
class TTestButton : public rtl::TComponent {
  RTL_DECLARE_CLASS(TTestButton, rtl::TComponent)
 public:
  using rtl::TComponent::TComponent;
  std::string Caption;
  rtl::TNotifyEvent OnClick;
  TKeyEvent OnKey;
};
RTL_DEFINE_CLASS(TTestButton, "DesignerTest") {
  // Editors and form files find a property by the name given here, so a member without such a line
  // could not be edited or written.
  c.Prop("Caption", &TTestButton::Caption, &TTestButton::Caption);
  c.Prop("OnClick", &TTestButton::OnClick, &TTestButton::OnClick);
  c.Prop("OnKey", &TTestButton::OnKey, &TTestButton::OnKey);
}

// The property must be declared for the object's class, because the looked-up info is dereferenced
// unchecked. The caller owns the editor.
std::unique_ptr<TPropertyEditor> EditorOf(rtl::TObject* AObj, const char* AProp, IDesigner* ADesigner) {
  return CreatePropertyEditor(AObj, *rtl::GetPropInfo(AObj, AProp), ADesigner);
}

std::vector<std::string> Methods(TFormDesigner& ADesigner, rtl::TObject* AObj, const char* AProp) {
  std::vector<std::string> out;
  // The temporary editor lives until the end of this statement, long enough for its callbacks to
  // fill the list.
  EditorOf(AObj, AProp, &ADesigner)->GetValues([&](const std::string& n) { out.push_back(n); });
  return out;
}

struct TForm {
  /// A form with its button, or an empty one to read a form file into.
  explicit TForm(bool AWithButton = true) {
    // Needed for reading: the form file names TTestButton only as text. Each TForm repeats the
    // registration.
    rtl::RegisterClass(TTestButton::StaticClass());
    // The empty form stays unnamed; its name and its button come from the text that ReadForm
    // reads.
    if (!AWithButton) return;
    Root->SetName("IWForm1");
    // Owned by the root, so it is freed with it and written as an object nested inside it.
    auto* b = rtl::Create<TTestButton>(Root.get());
    b->SetName("Button1");
  }
  TTestButton* Button() { return static_cast<TTestButton*>(Root->FindComponent("Button1")); }
  std::unique_ptr<TTestAppForm> Root{rtl::Create<TTestAppForm>(nullptr)};
};

TEST(FormDesigner, HandlerWrittenReadBackRenamedAndListedByType) {
  TForm form;
  // The second argument is the class name used in the form file, which differs from the C++ class
  // TTestAppForm.
  TFormDesigner designer(form.Root.get(), "TIWForm1");
  auto click = EditorOf(form.Button(), "OnClick", &designer);
  EXPECT_EQ(click->ClassType(), TMethodProperty::StaticClass());
  // Edit on an empty event creates a handler named after the component and the event without its
  // "On": Button1 and OnClick give Button1Click.
  click->Edit();
  EXPECT_EQ(click->GetValue(), "Button1Click");
  EXPECT_EQ(designer.GetShownMethods(), std::vector<std::string>{"Button1Click"});
  EXPECT_TRUE(designer.IsModified());
  // The root's handlers are named after the form file's class.
  EditorOf(form.Root.get(), "OnCreate", &designer)->Edit();
  EXPECT_EQ(designer.GetShownMethods().back(), "IWForm1Create");

  std::string text = designer.WriteForm();
  // Caption is empty and OnKey is unset, so neither appears in the text.
  EXPECT_EQ(text,
            "object IWForm1: TIWForm1\n"
            "  OnCreate = IWForm1Create\n"
            "  object Button1: TTestButton\n"
            "    OnClick = Button1Click\n"
            "  end\n"
            "end\n");

  TForm copy(false);
  TFormDesigner reread(copy.Root.get(), "TIWForm1");
  reread.ReadForm(text);
  // Reading a form does not count as a change by the user.
  EXPECT_FALSE(reread.IsModified());
  auto readClick = EditorOf(copy.Button(), "OnClick", &reread);
  EXPECT_EQ(readClick->GetValue(), "Button1Click");
  EXPECT_TRUE(reread.MethodExists("Button1Click"));
  // The event holds a pair: the handler's code from the method table and the root as its object.
  // Index 1 is right because the root's OnCreate comes first in the text and takes entry 0.
  EXPECT_EQ(rtl::GetMethodProp(copy.Button(), *rtl::GetPropInfo(copy.Button(), "OnClick")).Method(),
            (rtl::TMethod{reread.GetMethodTable()[1].Code, copy.Root.get()}));

  // Renaming through the event row renames the handler itself.
  readClick->SetValue("ButtonPressed");
  EXPECT_EQ(readClick->GetValue(), "ButtonPressed");
  EXPECT_FALSE(reread.MethodExists("Button1Click"));
  // The four leading spaces pin the line to the nested button.
  EXPECT_NE(reread.WriteForm().find("    OnClick = ButtonPressed\n"), std::string::npos);

  // Listed for its own event type only.
  EXPECT_EQ(Methods(reread, copy.Button(), "OnClick"), (std::vector<std::string>{"IWForm1Create", "ButtonPressed"}));
  // IWForm1Create is offered for OnClick because OnCreate has the same signature. OnKey takes an
  // extra int, so neither existing handler fits.
  EXPECT_EQ(Methods(reread, copy.Button(), "OnKey"), std::vector<std::string>{});
  // OnKey is empty, so an unknown name creates a new handler; on an event that already has one, as
  // above, the same call renames it.
  EditorOf(copy.Button(), "OnKey", &reread)->SetValue("Button1Key");
  EXPECT_EQ(Methods(reread, copy.Button(), "OnKey"), std::vector<std::string>{"Button1Key"});
  EXPECT_EQ(Methods(reread, copy.Button(), "OnClick"), (std::vector<std::string>{"IWForm1Create", "ButtonPressed"}));
}

TEST(FormDesigner, EventRowErrors) {
  TForm form;
  TFormDesigner designer(form.Root.get(), "TIWForm1");
  auto click = EditorOf(form.Button(), "OnClick", &designer);
  struct TCase {
    const char* Value;
    const char* Error;
  } cases[] = {{"1st", SInvalidPropertyValue}, {"a b", SInvalidPropertyValue}, {"x.y", SInvalidPropertyValue}};
  for (const auto& c : cases) {
    try {
      click->SetValue(c.Value);
      // Reached only if the value was accepted.
      ADD_FAILURE() << c.Value;
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Value;
    }
  }
  // A refused name changes neither the event nor the method table.
  EXPECT_EQ(click->GetValue(), "");
  EXPECT_TRUE(designer.GetMethodTable().empty());
  // A component without a name gets no handler name.
  auto* unnamed = rtl::Create<TTestButton>(form.Root.get());
  try {
    EditorOf(unnamed, "OnClick", &designer)->Edit();
    ADD_FAILURE() << "an unnamed component got a handler";
  } catch (const EDesignPropertyError& e) {
    EXPECT_STREQ(e.what(), SCannotCreateName);
  }
  // Clearing an event leaves the handler in the table.
  click->SetValue("Go");
  // An empty value is accepted, unlike the malformed names above, and means "no handler".
  click->SetValue("");
  EXPECT_EQ(click->GetValue(), "");
  EXPECT_TRUE(designer.MethodExists("Go"));
}

TEST(FormDesigner, SelectionRebuildsEvenWhenUnchangedAndNamesObjects) {
  TForm form;
  // Without a class name the designer uses the root's own, TTestAppForm.
  TFormDesigner designer(form.Root.get());
  int rebuilt = 0;
  designer.SetOnSelectionChanged([&] { ++rebuilt; });
  designer.SelectComponent(form.Button());
  designer.SelectComponent(form.Button());
  EXPECT_EQ(rebuilt, 2);
  EXPECT_EQ(designer.GetSelections(), std::vector<rtl::TPersistent*>{form.Button()});
  designer.ClearSelection();
  // Clearing the selection notifies as well, not just selecting.
  EXPECT_EQ(rebuilt, 3);
  EXPECT_TRUE(designer.GetSelections().empty());
  EXPECT_EQ(designer.GetRootClassName(), "TTestAppForm");
  // Names are matched without regard to case, and the root is found by its own name too.
  EXPECT_EQ(designer.GetComponent("button1"), form.Button());
  EXPECT_EQ(designer.GetComponent("IWForm1"), form.Root.get());
  EXPECT_EQ(designer.GetObjectName(form.Button()), "Button1");
  // Selecting leaves the form unmodified; the edit through a property editor below is what marks
  // it.
  EXPECT_FALSE(designer.IsModified());
  EditorOf(form.Button(), "Caption", &designer)->SetValue("Go");
  EXPECT_TRUE(designer.IsModified());
  EXPECT_EQ(form.Button()->Caption, "Go");
}

TEST(FormDesigner, CollectionEditorIsRecordedAndSelectsItems) {
  TForm form;
  TFormDesigner designer(form.Root.get());
  int rebuilt = 0;
  designer.SetOnSelectionChanged([&] { ++rebuilt; });
  // No collection is being edited yet, so even index 0 is out of range.
  EXPECT_THROW(designer.SelectCollectionItem(0), rtl::EListError);
  rtl::TCollection items(rtl::TCollectionItem::StaticClass());
  items.Add();
  rtl::TCollectionItem* second = items.Add();
  ShowCollectionEditor(&designer, form.Button(), &items, "Items");
  // Recorded as the component's name, a dot and the property's name.
  EXPECT_EQ(designer.GetCollectionEditors(), std::vector<std::string>{"Button1.Items"});
  EXPECT_EQ(designer.GetEditedCollection(), &items);
  designer.SelectCollectionItem(1);
  EXPECT_EQ(designer.GetSelections(), std::vector<rtl::TPersistent*>{second});
  // Opening the collection editor did not notify; only picking the item did.
  EXPECT_EQ(rebuilt, 1);
  // With two items the valid indexes are 0 and 1, so these are the nearest ones outside.
  for (int bad : {-1, 2}) EXPECT_THROW(designer.SelectCollectionItem(bad), rtl::EListError) << bad;
  // A failed pick leaves the earlier selection in place.
  EXPECT_EQ(designer.GetSelections(), std::vector<rtl::TPersistent*>{second});
}

}  // namespace
