// A plug-in that needs "testbase" and leaves its painter registered at
// finalisation.
#include "platform/ide/DesignEditors.h"
#include "platform/ide/Packages.h"
#include "platform/vcl/Controls.h"
#include "tests/platform/ide/plugins/PluginLog.h"

namespace {

// A control with a collection of two items.
class TAddonWidget : public vcl::TControl {
  RTL_DECLARE_CLASS(TAddonWidget, vcl::TControl)
 public:
  // The items exist from construction on, so the collection editor has something to show without
  // any setup.
  explicit TAddonWidget(rtl::TComponent* AOwner) : vcl::TControl(AOwner) {
    FItems.Add();
    FItems.Add();
  }
  // Hands out a pointer to a member: the widget keeps ownership, and the pointer is good only as
  // long as the widget lives.
  rtl::TCollection* GetItems() { return &FItems; }

 private:
  rtl::TCollection FItems{rtl::TCollectionItem::StaticClass()};
};
RTL_DEFINE_CLASS(TAddonWidget, "TestAddon") {}

// One verb: the items' collection editor.
class TAddonEditor : public ide::TComponentEditor {
  RTL_DECLARE_CLASS(TAddonEditor, ide::TComponentEditor)
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int) override { return "Items Editor..."; }
  // The index is ignored because there is one verb. The cast relies on zq_package_register tying
  // this editor to TAddonWidget and to no other class.
  void ExecuteVerb(int) override {
    auto* widget = static_cast<TAddonWidget*>(GetComponent());
    ide::ShowCollectionEditor(GetDesigner(), widget, widget->GetItems(), "Items");
  }
};
RTL_DEFINE_CLASS(TAddonEditor, "TestAddon") {}

class TAddonPainter : public ide::TIWPaintHandler {
  RTL_DECLARE_CLASS(TAddonPainter, ide::TIWPaintHandler)
 public:
  using ide::TIWPaintHandler::TIWPaintHandler;
};
RTL_DEFINE_CLASS(TAddonPainter, "TestAddon") {}

}  // namespace

extern "C" {
// The list ends with a null pointer, and it is static so that it stays valid after the return.
const char* const* zq_package_requires() {
  static const char* const names[] = {"testbase", nullptr};
  return names;
}
void zq_package_initialize() {
  zqtest::LogEntry("testaddon:initialize");
  // The painter is keyed by the class name as text, while the component editor below is tied to
  // the class itself.
  ide::IWRegisterPaintHandler("TAddonWidget", TAddonPainter::StaticClass());
}
void zq_package_register() {
  zqtest::LogEntry("testaddon:register");
  ide::RegisterComponents("Test", {TAddonWidget::StaticClass()});
  ide::RegisterComponentEditor(TAddonWidget::StaticClass(), TAddonEditor::StaticClass());
}
// Logs and nothing more, so the painter from zq_package_initialize is still registered when this
// returns.
void zq_package_finalize() { zqtest::LogEntry("testaddon:finalize"); }
}
