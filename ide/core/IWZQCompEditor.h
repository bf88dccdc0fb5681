// The component editor every component of the suite gets in the form
// designer (the common context-menu verbs, the double click reaching an event
// handler) and the designer module of the suite's forms and frames (verbs
// switching the live design view). The other design-time plug-ins subclass
// the editor and register the module for their own frame classes.
#pragma once

#include <string>

#include "platform/classes/Classes.h"
#include "platform/ide/DesignEditors.h"

namespace zq {
class TIWZQFunc;
}

namespace zqdcl {

/// Caption of the first base verb and of the splash entry.
inline constexpr const char* ZQSuiteName = "Vornik 2.8.0.181";

/// The editor base: up to six common verbs first (by the interfaces the
/// component answers), a subclass's own verbs after them, counted from 0.
class TIWZQComponentEditor : public ide::TComponentEditor {
  RTL_DECLARE_CLASS(TIWZQComponentEditor, ide::TComponentEditor)
 public:
  using ide::TComponentEditor::TComponentEditor;

  void Edit() override;
  void ExecuteVerb(int AIndex) override;
  std::string GetVerb(int AIndex) override;
  int GetVerbCount() override;
  void PrepareItem(int AIndex, ide::IMenuItem* AItem) override;

  virtual int GetExtVerbCount() { return 0; }
  virtual std::string GetExtVerb(int /*AIndex*/) { return {}; }
  virtual void ExtExecuteVerb(int /*AIndex*/) {}
  virtual std::string GetSuiteName() { return ZQSuiteName; }
  /// A subclass's double click; True when it handled it.
  virtual bool DefaultEdit() { return false; }

  /// 4 for a script container, 2 more for a control of the live view.
  int GetBaseVerbCount();
  /// Opens (creating when needed) the handler of the event property
  /// `APropName`; False when there is no such event or no name can be formed.
  bool ShowEventMethod(rtl::TPersistent* APersistent, const std::string& APropName);
  bool ShowEventMethod(rtl::TPersistent* APersistent, const std::string& APropName, const rtl::TTypeInfo* ATypeData,
                       const std::string& AMethodName);
  /// The same for the OnEvent of an event object.
  bool ShowFuncEventMethod(zq::TIWZQFunc* AFunc);
  std::string GetFormMethodName(rtl::TPersistent* APersistent, const rtl::TPropInfo& AProp);
  static std::string GetTrimmedEventName(const rtl::TPropInfo& AProp);
  bool EditTheme();
  void UpdateWebBrowser(int ADelay);
  void ViewSourceHTML(rtl::TObject* Sender);
  void ViewScript(rtl::TObject* Sender);
  static void OpenLink(const std::string& AUrl);
  void ShowDoc();
};

/// The designer module of the suite's forms and frames.
class TZQCustomModule : public ide::TCustomModule {
  RTL_DECLARE_CLASS(TZQCustomModule, ide::TCustomModule)
 public:
  using ide::TCustomModule::TCustomModule;

  void ExecuteVerb(int AIndex) override;
  std::string GetVerb(int AIndex) override;
  int GetVerbCount() override { return 4; }
  /// Web controls, regions, containers, frames and a chart class by name;
  /// other classes only when they are no control. Never raises.
  bool ValidateComponentClass(const rtl::TClassInfo* AComponentClass) override;
  bool EditTheme();
};

/// An event name without its leading "On" (any case), when longer than one
/// character.
std::string TrimEventName(const std::string& APropName);
/// The handler name of an event object: its trimmed property name behind the
/// parts of its owners up to (not including) `ARoot`.
std::string GetIWZQFuncEventName(zq::TIWZQFunc* AFunc, rtl::TComponent* ARoot);
/// Asks every live-view control owned (at any depth) by `ARoot` to render
/// again after `ADelay` ms, depth first in ownership order.
void RefreshAllDesignViews(rtl::TComponent* ARoot, int ADelay);
/// Stores a handler of the designer's method table in an event property
/// (an unassigned method clears it).
void BindDesignMethod(rtl::TObject* AInstance, const rtl::TPropInfo& AProp, const rtl::TMethod& AMethod);
/// The designed class name of the root without its leading "T".
std::string DesignedRootName(ide::IDesigner* ADesigner);
/// The design-theme dialog; True when it closed with OK.
bool ZQEditDesignTheme();

}  // namespace zqdcl
