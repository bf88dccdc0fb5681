// A plug-in that registers one of everything and takes its painter back in
// its finalisation.
#include "platform/ide/DesignEditors.h"
#include "platform/ide/Packages.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "tests/platform/ide/plugins/PluginLog.h"

namespace {

// Adds nothing to TControl. It serves both as the palette component and as the item inside the
// settings dialog.
class TBaseWidget : public vcl::TControl {
  RTL_DECLARE_CLASS(TBaseWidget, vcl::TControl)
 public:
  using vcl::TControl::TControl;
};
RTL_DEFINE_CLASS(TBaseWidget, "TestBase") {}

// Two verbs: a settings dialog whose item's hint becomes the component's
// when it closes with OK, and one that writes "marked" into the hint.
class TBaseEditor : public ide::TComponentEditor {
  RTL_DECLARE_CLASS(TBaseEditor, ide::TComponentEditor)
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 2; }
  std::string GetVerb(int AIndex) override { return AIndex == 0 ? "Settings..." : "Mark"; }
  // Both verbs end in the same two steps, setting the hint and then telling the designer. They
  // differ in where the hint comes from.
  void ExecuteVerb(int AIndex) override {
    auto* control = static_cast<vcl::TControl*>(GetComponent());
    std::string hint = "marked";
    if (AIndex == 0) {
      // Created without an owner, so the unique_ptr alone frees the dialog. The item is owned by
      // the dialog and goes with it, which is why its hint is copied out before this block ends.
      std::unique_ptr<vcl::TForm> dialog(rtl::Create<vcl::TForm>(nullptr));
      dialog->SetName("SettingsForm");
      dialog->SetCaption("Settings");
      auto* item = rtl::Create<TBaseWidget>(dialog.get());
      item->SetName("Item1");
      // Any result but OK leaves before SetHint and Modified, so a cancelled dialog neither
      // changes the component nor marks the design as changed.
      if (dialog->ShowModal() != vcl::mrOk) return;
      hint = item->GetHint();
    }
    control->SetHint(hint);
    GetDesigner()->Modified();
  }
  // "Mark" offers a sub-item that marks twice, and a disabled one.
  void PrepareItem(int AIndex, ide::IMenuItem* AItem) override {
    // Index 1 is "Mark", as in GetVerb. "Settings..." gets no sub-items.
    if (AIndex != 1) return;
    // The handler holds a plain pointer to this editor, so the editor has to outlive the menu
    // item.
    AItem->AddItem("Twice", false, true, rtl::TNotifyEvent([this](rtl::TObject*) {
                     static_cast<vcl::TControl*>(GetComponent())->SetHint("marked twice");
                   }));
    AItem->AddItem("Never", true, false, nullptr);
  }
};
RTL_DEFINE_CLASS(TBaseEditor, "TestBase") {}

// A form: a window that writes the components it owns.
class TBaseForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TBaseForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override {
    vcl::GetOwnedChildren(*this, AProc, ARoot);
  }
};
RTL_DEFINE_CLASS(TBaseForm, "TestBase") {}

// No form goes on a form.
class TBaseModule : public ide::TCustomModule {
  RTL_DECLARE_CLASS(TBaseModule, ide::TCustomModule)
 public:
  using ide::TCustomModule::TCustomModule;
  // Tests for descent and not for equality, so classes derived from TBaseForm are turned away too.
  bool ValidateComponentClass(const rtl::TClassInfo* AClass) override {
    return !AClass->InheritsFrom(TBaseForm::StaticClass());
  }
};
RTL_DEFINE_CLASS(TBaseModule, "TestBase") {}

class TBasePainter : public ide::TIWPaintHandler {
  RTL_DECLARE_CLASS(TBasePainter, ide::TIWPaintHandler)
 public:
  using ide::TIWPaintHandler::TIWPaintHandler;
};
RTL_DEFINE_CLASS(TBasePainter, "TestBase") {}

// Execute does nothing. The wizard is there to be listed by its id and name.
class TBaseWizard : public ide::IOTAWizard {
 public:
  std::string GetIDString() override { return "Test.BaseWizard"; }
  std::string GetName() override { return "Base wizard"; }
  void Execute() override {}
};

}  // namespace

extern "C" {
// The painter is registered here, apart from the design-time registrations, and
// zq_package_finalize is its counterpart.
void zq_package_initialize() {
  zqtest::LogEntry("testbase:initialize");
  ide::IWRegisterPaintHandler("TBaseWidget", TBasePainter::StaticClass());
}
void zq_package_register() {
  zqtest::LogEntry("testbase:register");
  ide::RegisterComponents("Test", {TBaseWidget::StaticClass()});
  ide::RegisterComponentEditor(TBaseWidget::StaticClass(), TBaseEditor::StaticClass());
  // Bound to the string type, the class and the property name together, so other string properties
  // of TBaseWidget keep their usual editor.
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), TBaseWidget::StaticClass(), "Name",
                              ide::TStringProperty::StaticClass());
  // The form is registered as a class and not as a component. The custom module on the next line
  // is what brings in the rule of TBaseModule.
  ide::RegisterClass(TBaseForm::StaticClass());
  ide::RegisterCustomModule(TBaseForm::StaticClass(), TBaseModule::StaticClass());
  // Ownership of the wizard passes to the registry.
  ide::RegisterPackageWizard(std::make_unique<TBaseWizard>());
}
void zq_package_finalize() {
  zqtest::LogEntry("testbase:finalize");
  // The name must be the very text used in zq_package_initialize, as it is the key the painter was
  // stored under.
  ide::IWUnRegisterPaintHandler("TBaseWidget");
}
}
