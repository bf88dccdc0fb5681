// The extension: an input mask (the masked-input plugin) and a watermark
// (placeholder text) for any control of the form, the framework's own plain
// inputs included. The developer lists the controls; each entry carries its
// own mask and watermark options, aimed at the listed control's element.
// `Enable` of an entry's options decides whether its script is written.
#pragma once

#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/controls/IWZQJQCompPartAdapter.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomExtension;
class TIWZQJQExtensionControl;

/// A mask aimed at the owning entry's control.
class TIWZQJQExtensionMaskOptions : public TIWZQJQMaskOptions {
  RTL_DECLARE_CLASS(TIWZQJQExtensionMaskOptions, TIWZQJQMaskOptions)

 public:
  using TIWZQJQMaskOptions::TIWZQJQMaskOptions;
  std::string GetTargetHTMLName() override;
};

/// A watermark aimed at the owning entry's control.
class TIWZQJQExtensionWatermarkOptions : public TIWZQJQWatermarkOptions {
  RTL_DECLARE_CLASS(TIWZQJQExtensionWatermarkOptions, TIWZQJQWatermarkOptions)

 public:
  using TIWZQJQWatermarkOptions::TIWZQJQWatermarkOptions;
  std::string GetTargetHTMLName() override;
};

/// One listed control with its mask and watermark. Server handlers of its
/// mask reach it by its place ("ControlList.Items[0].JQMaskOptions.OnCompleted").
class TIWZQJQExtensionControl : public rtl::TCollectionItem, public TZQCompPartAdapter {
  RTL_DECLARE_CLASS(TIWZQJQExtensionControl, rtl::TCollectionItem)

 public:
  explicit TIWZQJQExtensionControl(rtl::TCollection* ACollection);
  /// Lets go of the control first, then frees the options.
  ~TIWZQJQExtensionControl() override;

  rtl::TComponent* GetControl() const { return FControl; }
  /// The extension watches the control's removal.
  void SetControl(rtl::TComponent* AValue);
  TIWZQJQExtensionMaskOptions* GetJQMaskOptions() { return FJQMaskOptions.Get(this, "JQMaskOptions"); }
  void SetJQMaskOptions(TIWZQJQExtensionMaskOptions* AValue) { GetJQMaskOptions()->Assign(AValue); }
  bool HasJQMaskOptions() const { return FJQMaskOptions.Has(); }
  TIWZQJQExtensionWatermarkOptions* GetJQWatermarkOptions();
  void SetJQWatermarkOptions(TIWZQJQExtensionWatermarkOptions* AValue) { GetJQWatermarkOptions()->Assign(AValue); }
  bool HasJQWatermarkOptions() const { return FJQWatermarkOptions != nullptr; }

  TIWZQJQCustomExtension* GetExtension() const;
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;
  /// The entry's mask and watermark calls, each ended by the debug line break.
  std::string GetScript();

  // --- place in event paths: "Items[<index>]" ---------------------------------
  std::string GetPropName() override { return {}; }
  int GetItemIndex() override { return GetIndex(); }

 protected:
  TIWZQJQComponent* AdapterComponent() const override;

 private:
  rtl::TComponent* FControl = nullptr;
  TZQOptionSlot<TIWZQJQExtensionMaskOptions> FJQMaskOptions;
  std::unique_ptr<TIWZQJQExtensionWatermarkOptions> FJQWatermarkOptions;
};

/// The listed controls.
class TIWZQJQExtensionControlList : public rtl::TCollection, public TZQCompPartAdapter {
  RTL_DECLARE_CLASS(TIWZQJQExtensionControlList, rtl::TCollection)

 public:
  explicit TIWZQJQExtensionControlList(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQExtensionControl* Add() { return static_cast<TIWZQJQExtensionControl*>(rtl::TCollection::Add()); }
  TIWZQJQExtensionControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQExtensionControl*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first extension up the owner chain.
  TIWZQJQCustomExtension* Extension() const;
  bool Uses(rtl::TComponent* AControl) const;

  // --- place in event paths: "ControlList" -------------------------------------
  std::string GetPropName() override { return "ControlList"; }
  int GetItemIndex() override { return -1; }

 protected:
  TIWZQJQComponent* AdapterComponent() const override;

 private:
  rtl::TPersistent* FOwner;
};

/// The extension's behaviour; TIWZQJQExtension publishes it.
class TIWZQJQCustomExtension : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomExtension, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomExtension() override;

  TIWZQJQExtensionControlList* GetControlList();
  void SetControlList(TIWZQJQExtensionControlList* AValue) { GetControlList()->Assign(AValue); }

  /// The first render: one function with every enabled entry's calls (an
  /// empty function when no entry writes any). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// "" for an empty list; else the function of WriteWidgetScript.
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override;
  /// The component's files and, with entries, the mask and watermark plugins.
  void GetScriptLinks(rtl::TStrings* AList) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::unique_ptr<TIWZQJQExtensionControlList> FControlList;
};

/// The published extension.
class TIWZQJQExtension : public TIWZQJQCustomExtension {
  RTL_DECLARE_CLASS(TIWZQJQExtension, TIWZQJQCustomExtension)

 public:
  using TIWZQJQCustomExtension::TIWZQJQCustomExtension;
};

}  // namespace zq
