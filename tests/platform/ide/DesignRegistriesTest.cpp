// The design host's registries: which property editor, component editor,
// custom module and painter a class gets, and what a plug-in's unload
// withdraws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ide/DesignEditors.h"
#include "platform/ide/Packages.h"
#include "platform/vcl/Controls.h"

namespace {

using namespace ide;

// A string type under a name of its own, so that an editor can be registered for it without
// touching ordinary strings. The static is built once and every call answers the same address,
// shared by the property and the registration.
const rtl::TTypeInfo* JsonType() {
  static const rtl::TTypeInfo t = [] {
    rtl::TTypeInfo i;
    i.Kind = rtl::tkUString;
    i.Name = "TZQJSon";
    return i;
  }();
  return &t;
}

// The class most rows below are registered for. It adds an ordinary string, a string of the JSON
// type and the scroll bar, which cover the different ways a row can match.
class TPanelBase : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TPanelBase, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
  std::string Caption;
  std::string Options;
};
RTL_DEFINE_CLASS(TPanelBase, "DesignRegistriesTest") {
  c.Prop("HorzScrollBar", &TPanelBase::GetHorzScrollBar, &TPanelBase::SetHorzScrollBar);
  c.Prop("Caption", &TPanelBase::Caption);
  // Replaces the type that would follow from std::string. The function itself is passed, not its
  // result.
  c.Prop("Options", &TPanelBase::Options).Type(&JsonType);
}

// Adds no properties, so any difference from the base class in the tests comes from the registered
// rows.
class TPanelSub : public TPanelBase {
  RTL_DECLARE_CLASS(TPanelSub, TPanelBase)
 public:
  using TPanelBase::TPanelBase;
};
RTL_DEFINE_CLASS(TPanelSub, "DesignRegistriesTest") {}

// No test registers anything for this class; whatever it gets must have been found by walking up
// to an ancestor.
class TPanelLeaf : public TPanelSub {
  RTL_DECLARE_CLASS(TPanelLeaf, TPanelSub)
 public:
  using TPanelSub::TPanelSub;
};
RTL_DEFINE_CLASS(TPanelLeaf, "DesignRegistriesTest") {}

// Two components naming each other, as a tab sheet names its tab control.
class TLinked : public rtl::TComponent {
  RTL_DECLARE_CLASS(TLinked, rtl::TComponent)
 public:
  using rtl::TComponent::TComponent;
  TLinked* GetOther() const { return FOther; }
  // Stores the pointer only, so two objects can refer to each other without either owning the
  // other.
  void SetOther(TLinked* AOther) { FOther = AOther; }

 private:
  TLinked* FOther = nullptr;
};
RTL_DEFINE_CLASS(TLinked, "DesignRegistriesTest") { c.Prop("Other", &TLinked::GetOther, &TLinked::SetOther); }

// Makes a class that differs from its base only in name and class information, which is all the
// lookups are compared by. The base's constructors are inherited because the registries create
// some of these objects themselves.
#define TEST_EDITOR(Name, Base)                       \
  class Name : public Base {                          \
    RTL_DECLARE_CLASS(Name, Base)                     \
   public:                                            \
    using Base::Base;                                 \
  };                                                  \
  RTL_DEFINE_CLASS(Name, "DesignRegistriesTest") {}
TEST_EDITOR(TJsonEditor, TStringProperty)
TEST_EDITOR(TCaptionEditor, TStringProperty)
TEST_EDITOR(TSubCaptionEditor, TStringProperty)
TEST_EDITOR(TAnyPersistentEditor, TClassProperty)
TEST_EDITOR(TScrollBarEditor, TClassProperty)
TEST_EDITOR(TBaseCompEditor, TComponentEditor)
TEST_EDITOR(TSubCompEditor, TComponentEditor)
TEST_EDITOR(TSubCompEditor2, TComponentEditor)
TEST_EDITOR(TSubModule, TCustomModule)
TEST_EDITOR(TBasePaint, TIWPaintHandler)

class DesignRegistries : public ::testing::Test {
 protected:
  // Takes back the rows the test registered, so the next test starts from the built-in ones. The
  // name must be the same as the one given to FScope.
  void TearDown() override { WithdrawPackage("registries-test"); }
  // As a member it is in force for the whole test body, so registrations made there are booked
  // under this name. TearDown runs before it is destroyed.
  TPackageScope FScope{"registries-test"};
};

// The property must exist, since its information is dereferenced unchecked. A null editor class is
// the registry's way of hiding a property, and it becomes "(hidden)" in the table.
std::string EditorName(rtl::TObject* AObj, const char* AProp) {
  const rtl::TClassInfo* e = GetPropertyEditorClass(AObj, *rtl::GetPropInfo(AObj, AProp));
  return e ? e->Name : "(hidden)";
}

TEST_F(DesignRegistries, PropertyEditorsFollowTheMostSpecificRow) {
  // Rows are keyed by type information; for a class this is the record inside its class
  // information.
  const rtl::TTypeInfo* scrollBar = &vcl::TControlScrollBar::StaticClass()->TypeData;
  const rtl::TTypeInfo* persistent = &rtl::TPersistent::StaticClass()->TypeData;
  RegisterPropertyEditor(JsonType(), nullptr, "", TJsonEditor::StaticClass());
  // A row for a class type also serves properties of descendant classes, unless a closer row
  // exists. Margins is reached this way.
  RegisterPropertyEditor(persistent, nullptr, "", TAnyPersistentEditor::StaticClass());
  // Hidden on the base class, shown again for a subclass by a later row.
  RegisterPropertyEditor(scrollBar, TPanelBase::StaticClass(), "", nullptr);
  // For TPanelLeaf both scroll bar rows fit, and TPanelSub is the nearer owner, so the property is
  // shown again.
  RegisterPropertyEditor(scrollBar, TPanelSub::StaticClass(), "", TScrollBarEditor::StaticClass());
  // A named row beats an owner class; of two equal rows the later wins.
  RegisterPropertyEditor(rtl::TypeInfoString(), TPanelSub::StaticClass(), "", TSubCaptionEditor::StaticClass());
  // Property names are compared without regard to case, so this row and the next are equal in rank
  // and the later one, TCaptionEditor, wins.
  RegisterPropertyEditor(rtl::TypeInfoString(), nullptr, "caption", TJsonEditor::StaticClass());
  RegisterPropertyEditor(rtl::TypeInfoString(), nullptr, "Caption", TCaptionEditor::StaticClass());

  TPanelBase base(nullptr);
  TPanelSub sub(nullptr);
  TPanelLeaf leaf(nullptr);
  // Outside the TPanelBase family, so rows tied to those owners do not apply and the built-in
  // editors answer.
  vcl::TWinControl plain(nullptr);
  struct TCase {
    rtl::TObject* Obj;
    const char* Prop;
    const char* Editor;
  } cases[] = {
      {&base, "HorzScrollBar", "(hidden)"},
      {&sub, "HorzScrollBar", "TScrollBarEditor"},
      {&leaf, "HorzScrollBar", "TScrollBarEditor"},
      // An ancestor class row reaches the margins; no exact row exists.
      {&base, "Margins", "TAnyPersistentEditor"},
      {&base, "Caption", "TCaptionEditor"},
      {&sub, "Caption", "TCaptionEditor"},
      // The JSON editor takes only properties of its own type.
      {&base, "Options", "TJsonEditor"},
      {&base, "Hint", "TStringProperty"},
      {&sub, "Hint", "TSubCaptionEditor"},
      {&plain, "Left", "TIntegerProperty"},
      {&plain, "Align", "TEnumProperty"},
      {&plain, "Visible", "TEnumProperty"},
  };
  // For example, Hint on sub matches the string row owned by TPanelSub and gets TSubCaptionEditor.
  // Caption on sub matches that row too, but the row naming the property wins.
  for (const auto& c : cases) EXPECT_EQ(EditorName(c.Obj, c.Prop), c.Editor) << c.Obj->ClassName() << "." << c.Prop;
}

TEST_F(DesignRegistries, InspectorRowsSkipHiddenProperties) {
  RegisterPropertyEditor(&vcl::TControlScrollBar::StaticClass()->TypeData, TPanelBase::StaticClass(), "", nullptr);
  TPanelBase base(nullptr);
  std::vector<std::string> names;
  // Each editor is handed over with its ownership and is gone when the callback returns, so only
  // the name is copied out.
  GetComponentProperties(&base, nullptr, [&](std::unique_ptr<TPropertyEditor> e) { names.push_back(e->GetName()); });
  EXPECT_EQ(std::count(names.begin(), names.end(), "HorzScrollBar"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Caption"), 1);
}

TEST_F(DesignRegistries, ComponentEditorAndModuleOfTheMostDerivedClass) {
  TPanelBase base(nullptr);
  TPanelLeaf leaf(nullptr);
  // With nothing registered there is still a default component editor, but no default custom
  // module: callers must expect null there.
  EXPECT_EQ(GetComponentEditorClass(&base), TDefaultEditor::StaticClass());
  EXPECT_EQ(GetCustomModuleClass(&base), nullptr);
  // TPanelSub is registered before its base class on purpose. The later base row must not win for
  // the leaf, because the nearer class counts first and the order decides only between two rows of
  // the same class.
  RegisterComponentEditor(TPanelSub::StaticClass(), TSubCompEditor::StaticClass());
  RegisterComponentEditor(TPanelBase::StaticClass(), TBaseCompEditor::StaticClass());
  RegisterComponentEditor(TPanelSub::StaticClass(), TSubCompEditor2::StaticClass());
  RegisterCustomModule(TPanelSub::StaticClass(), TSubModule::StaticClass());
  EXPECT_EQ(GetComponentEditorClass(&base), TBaseCompEditor::StaticClass());
  EXPECT_EQ(GetComponentEditorClass(&leaf), TSubCompEditor2::StaticClass());
  auto editor = GetComponentEditor(&leaf, nullptr);
  EXPECT_EQ(editor->ClassType(), TSubCompEditor2::StaticClass());
  EXPECT_EQ(editor->GetComponent(), &leaf);
  EXPECT_EQ(GetCustomModuleClass(&base), nullptr);
  auto module = GetCustomModule(&leaf, nullptr);
  // A fatal check, because the pointer is dereferenced next.
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->ClassType(), TSubModule::StaticClass());
  // TSubModule overrides nothing, so this is the answer of the base module: it accepts the class.
  EXPECT_TRUE(module->ValidateComponentClass(TPanelBase::StaticClass()));
}

TEST_F(DesignRegistries, PaintHandlersByClassNameWalkingUp) {
  // Painters are registered by class name as text, not by class. The lower-case spelling must
  // still match TPanelSub when the lookup walks up from the leaf.
  IWRegisterPaintHandler("tpanelsub", TBasePaint::StaticClass());
  // No canvas is needed, since the painters are only created and never asked to draw.
  vcl::TCanvas* canvas = nullptr;
  TPanelBase base(nullptr);
  TPanelLeaf leaf(nullptr);
  EXPECT_EQ(IWCreatePaintHandler(&base, canvas), nullptr);
  auto painter = IWCreatePaintHandler(&leaf, canvas);
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->ClassType(), TBasePaint::StaticClass());
  EXPECT_EQ(painter->GetControl(), &leaf);
  // Withdrawing a plug-in never touches painters.
  WithdrawPackage("registries-test");
  // A painter goes only when it is unregistered by name, so this test has to remove its own;
  // TearDown would leave it in place.
  EXPECT_EQ(IWGetPaintHandlerClass("TPanelSub"), TBasePaint::StaticClass());
  IWUnRegisterPaintHandler("TPANELSUB");
  EXPECT_EQ(IWGetPaintHandlerClass("TPanelSub"), nullptr);
}

// --- plug-ins ---------------------------------------------------------------

std::string TakeLog() {
  // The plug-ins report their entry calls through an environment variable, which the program and
  // its loaded libraries share. Reading it also clears it, so each check sees only the calls since
  // the last one.
  const char* v = std::getenv("ZQ_TEST_PLUGIN_LOG");
  // Copied before the variable is removed, because the pointer from getenv may not be used after
  // that.
  std::string out = v ? v : "";
  unsetenv("ZQ_TEST_PLUGIN_LOG");
  return out;
}

std::string Palette() {
  std::string out;
  // Joins the entries as "Page/Class" with commas in registry order, so one comparison covers
  // contents and order.
  for (const auto& e : GetPalette()) out += (out.empty() ? "" : ",") + e.Page + "/" + e.ComponentClass->Name;
  return out;
}

std::string Painters() {
  std::string out;
  for (const auto& n : IWGetPaintHandlerNames()) out += (out.empty() ? "" : ",") + n;
  return out;
}

TEST(DesignPackages, LoadUnloadReloadAndRequiredOrder) {
  // Drops entries left by earlier tests, which would otherwise show up in the first comparison.
  TakeLog();
  TPackageHost host;
  // The inner catch checks the message and throws again, so that the outer check can still see the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          host.Load(ZQ_TESTADDON_PATH);
        } catch (const EPackageError& e) {
          EXPECT_STREQ(e.what(), "Package testaddon requires package testbase, which is not loaded");
          throw;
        }
      },
      EPackageError);
  // The refused load ran none of the plug-in's entries.
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(host.Load(ZQ_TESTBASE_PATH), "testbase");
  EXPECT_EQ(host.Load(ZQ_TESTADDON_PATH), "testaddon");
  EXPECT_EQ(TakeLog(), "testbase:initialize,testbase:register,testaddon:initialize,testaddon:register");
  EXPECT_EQ(Palette(), "Test/TBaseWidget,Test/TAddonWidget");
  EXPECT_EQ(Painters(), "TAddonWidget,TBaseWidget");
  EXPECT_NE(rtl::GetClass("TAddonWidget"), nullptr);
  // Fatal on a wrong count, because the next line reads the first element.
  ASSERT_EQ(GetWizards().size(), 1u);
  EXPECT_EQ(GetWizards()[0]->GetIDString(), "Test.BaseWizard");

  const rtl::TClassInfo* widget = rtl::GetClass("TBaseWidget");
  ASSERT_NE(widget, nullptr);
  // Created without an owner and therefore held here. This object and the form below are kept
  // beyond the unload on purpose, to see what the registries then answer for them.
  std::unique_ptr<rtl::TComponent> w(widget->CreateComponent(nullptr));
  EXPECT_EQ(GetComponentEditorClass(w.get())->Name, "TBaseEditor");
  std::unique_ptr<rtl::TComponent> form(rtl::GetClass("TBaseForm")->CreateComponent(nullptr));
  EXPECT_EQ(GetCustomModuleClass(form.get())->Name, "TBaseModule");

  try {
    // The failure line is reached only when the unload does not throw, that is, when testbase goes
    // while testaddon still needs it.
    host.Unload("testbase");
    ADD_FAILURE() << "the required plug-in went first";
  } catch (const EPackageError& e) {
    EXPECT_STREQ(e.what(), "Cannot unload package testbase: package testaddon requires it");
  }
  // A refused unload leaves both plug-ins loaded, in load order.
  EXPECT_EQ(host.Loaded(), (std::vector<std::string>{"testbase", "testaddon"}));

  // The dependent plug-in has to go first; the finalize entries then run in this order.
  host.Unload("testaddon");
  host.Unload("testbase");
  EXPECT_EQ(TakeLog(), "testaddon:finalize,testbase:finalize");
  EXPECT_EQ(Palette(), "");
  EXPECT_EQ(rtl::GetClass("TBaseWidget"), nullptr);
  EXPECT_TRUE(GetWizards().empty());
  // The object still exists, but the rows for its class were withdrawn, so it falls back to the
  // default editor.
  EXPECT_EQ(GetComponentEditorClass(w.get()), TDefaultEditor::StaticClass());
  EXPECT_EQ(GetCustomModuleClass(form.get()), nullptr);
  EXPECT_EQ(rtl::GetClass("TBaseForm"), nullptr);
  // The plug-in that unregisters its painter leaves none; the other keeps its.
  EXPECT_EQ(Painters(), "TAddonWidget");

  // The object made from an unloaded plug-in's class is still whole.
  EXPECT_EQ(w->ClassName(), "TBaseWidget");

  host.Load(ZQ_TESTBASE_PATH);
  EXPECT_EQ(TakeLog(), "testbase:initialize,testbase:register");
  EXPECT_EQ(Palette(), "Test/TBaseWidget");
  // The widget comes from the first load and the editor row from the second. The match shows that
  // the class is the same one after a reload.
  EXPECT_EQ(GetComponentEditorClass(w.get())->Name, "TBaseEditor");
  host.Unload("testbase");
  EXPECT_EQ(Palette(), "");
  EXPECT_TRUE(GetWizards().empty());
  EXPECT_EQ(GetCustomModuleClass(form.get()), nullptr);
  // The add-on does not remove its own painter, so the test does.
  IWUnRegisterPaintHandler("TAddonWidget");
  // Discards the finalize entry of the last unload, so the next test starts with an empty log.
  TakeLog();
}

TEST(DesignPackages, APluginLinkingAnotherRunsOnlyItsOwnEntries) {
  TakeLog();
  TPackageHost host;
  EXPECT_EQ(host.Load(ZQ_TESTLINKBASE_PATH), "testlinkbase");
  EXPECT_EQ(host.Load(ZQ_TESTLINKED_PATH), "testlinked");
  // The linked plug-in is the one already loaded: it starts once, and the
  // entries "testlinked" lacks are not taken from it.
  EXPECT_EQ(TakeLog(), "testlinkbase:initialize,testlinkbase:register,testlinked:register");
  host.Unload("testlinked");
  // The same holds when unloading: "testlinked" has no finalize entry, and a borrowed one would
  // appear here while its real owner is still loaded.
  EXPECT_EQ(TakeLog(), "");
  host.Unload("testlinkbase");
  EXPECT_EQ(TakeLog(), "testlinkbase:finalize");
}

TEST(DesignPackages, BadPathsAndNames) {
  TPackageHost host;
  EXPECT_THROW(host.Load("/nonexistent/libnothing.so"), EPackageError);
  // The plug-in is not loaded in this host at this point, so unloading it is an error and not a
  // silent no-op.
  EXPECT_THROW(host.Unload("testbase"), EPackageError);
  host.Load(ZQ_TESTBASE_PATH);
  // A second load of a loaded plug-in is refused, and one unload is then enough to remove it.
  EXPECT_THROW(host.Load(ZQ_TESTBASE_PATH), EPackageError);
  host.Unload("testbase");
  IWUnRegisterPaintHandler("TBaseWidget");
  TakeLog();
}

// The inspector's rows of an object reached again below itself end there:
// the walk over two components naming each other stops instead of
// overflowing the stack.
TEST(InspectorRows, AnObjectReachedAgainBelowItselfListsNoRowsThere) {
  TLinked a(nullptr), b(nullptr);
  a.SetName("A");
  b.SetName("B");
  // Closes the circle: A names B and B names A.
  a.SetOther(&b);
  b.SetOther(&a);
  std::vector<std::string> rows;
  // A std::function, because the lambda has to call itself by name. The indentation grows by two
  // spaces per level and so records how deep each row was found.
  std::function<void(TPropertyEditor*, const std::string&)> walk = [&](TPropertyEditor* e, const std::string& AIndent) {
    rows.push_back(AIndent + e->GetName() + " = " + e->GetValue());
    // Only editors that announce sub-properties are unfolded; plain values end the recursion.
    if (e->GetAttributes().Contains(paSubProperties))
      e->GetProperties([&](TPropertyEditor* sub) { walk(sub, AIndent + "  "); });
  };
  GetComponentProperties(&a, nullptr, [&](std::unique_ptr<TPropertyEditor> e) { walk(e.get(), ""); });
  std::vector<std::string> others;
  for (const auto& r : rows)
    if (r.find("Other") != std::string::npos) others.push_back(r);
  // The first row holds B, the row below it holds A, and the one below that holds B again. B is
  // already open further up this path, so nothing is listed under the third row and the walk ends.
  EXPECT_EQ(others, (std::vector<std::string>{"Other = (TLinked)", "  Other = (TLinked)", "    Other = (TLinked)"}));
}

}  // namespace
