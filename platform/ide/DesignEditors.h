// The editor bases design-time code derives from: component editors (the
// context menu verbs and the double click of a component), custom modules
// (verbs of the form itself and what may be dropped on it) and property
// editors (one row of the object inspector each), plus the paint handlers
// that draw a control in the form designer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/ide/DesignIntf.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

namespace vcl {
class TControl;
}

namespace ide {

// ---------------------------------------------------------------------------
// Component editors and custom modules
// ---------------------------------------------------------------------------

/// Edits one component for the designer: context menu verbs and the double
/// click. Made afresh for every menu or double click.
class TComponentEditor : public rtl::TObject {
  RTL_DECLARE_CLASS(TComponentEditor, rtl::TObject)
 public:
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    b.template Constructor<TComponentEditor, rtl::TComponent*, IDesigner*>();
  }

  TComponentEditor(rtl::TComponent* AComponent, IDesigner* ADesigner) : FComponent(AComponent), FDesigner(ADesigner) {}

  rtl::TComponent* GetComponent() const { return FComponent; }
  IDesigner* GetDesigner() const { return FDesigner; }

  /// The double click: runs the first verb when there is one.
  virtual void Edit();
  virtual void ExecuteVerb(int AIndex);
  virtual std::string GetVerb(int AIndex);
  virtual int GetVerbCount();
  /// Called for each verb's menu item before the menu shows.
  virtual void PrepareItem(int AIndex, IMenuItem* AItem);

 private:
  rtl::TComponent* FComponent;
  IDesigner* FDesigner;
};

/// The editor of components without a registered one: no verbs; the double
/// click creates (or shows) the handler of the component's default event
/// ("OnCreate", "OnChange", "OnClick" first, else the first event).
class TDefaultEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TDefaultEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
};

/// The designer module of a form kind: verbs of the form and the drop check.
class TCustomModule : public rtl::TObject {
  RTL_DECLARE_CLASS(TCustomModule, rtl::TObject)
 public:
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    b.template Constructor<TCustomModule, rtl::TComponent*, IDesigner*>();
  }

  TCustomModule(rtl::TComponent* ARoot, IDesigner* ADesigner) : FRoot(ARoot), FDesigner(ADesigner) {}

  rtl::TComponent* GetRoot() const { return FRoot; }
  IDesigner* GetDesigner() const { return FDesigner; }

  virtual void ExecuteVerb(int /*AIndex*/) {}
  virtual std::string GetVerb(int /*AIndex*/) { return {}; }
  virtual int GetVerbCount() { return 0; }
  /// Whether a component of the class may be dropped on the form.
  virtual bool ValidateComponentClass(const rtl::TClassInfo* /*AComponentClass*/) { return true; }

 private:
  rtl::TComponent* FRoot;
  IDesigner* FDesigner;
};

// ---------------------------------------------------------------------------
// Property editors
// ---------------------------------------------------------------------------

/// What an inspector row offers.
enum TPropertyAttribute : int {
  paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate, paSortList, paReadOnly, paRevertable,
  paFullWidthName, paVolatileSubProperties, paVCL, paNotNestable, paDisplayReadOnly, paCustomDropDown,
  paValueEditable
};
using TPropertyAttributes = rtl::TSet<TPropertyAttribute>;

/// One edited property of one object.
struct TInstProp {
  rtl::TObject* Instance = nullptr;
  const rtl::TPropInfo* Prop = nullptr;
};

/// One inspector row: the property `GetName` of the selected objects.
/// Values go through the reflection of the property table.
class TPropertyEditor : public rtl::TObject {
  RTL_DECLARE_CLASS(TPropertyEditor, rtl::TObject)
 public:
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    b.template Constructor<TPropertyEditor, IDesigner*>();
  }

  using TGetStrProc = std::function<void(const std::string&)>;
  using TGetPropProc = std::function<void(TPropertyEditor*)>;

  explicit TPropertyEditor(IDesigner* ADesigner) : FDesigner(ADesigner) {}

  /// Binds the editor to the property of each selected object (at least one).
  void Initialize(std::vector<TInstProp> AProps) { FProps = std::move(AProps); }

  IDesigner* GetDesigner() const { return FDesigner; }
  int GetPropCount() const { return static_cast<int>(FProps.size()); }
  rtl::TObject* GetComponent(int AIndex) const { return FProps.at(static_cast<std::size_t>(AIndex)).Instance; }
  const rtl::TPropInfo* GetPropInfo() const { return FProps.at(0).Prop; }
  const rtl::TTypeInfo* GetPropType() const { return GetPropInfo()->PropType(); }

  virtual TPropertyAttributes GetAttributes();
  virtual std::string GetName();
  /// The value as the inspector shows it.
  virtual std::string GetValue();
  /// Takes a typed value; bad text raises EPropertyError.
  virtual void SetValue(const std::string& AValue);
  /// The choices of a value list.
  virtual void GetValues(const TGetStrProc& AProc);
  /// The rows below this one (paSubProperties).
  virtual void GetProperties(const TGetPropProc& AProc);
  /// The "..." button or double click.
  virtual void Edit();
  /// Whether every selected object holds the same value.
  virtual bool AllEqual();
  virtual int GetEditLimit() { return 255; }
  /// Draws one choice of the value list.
  virtual void ListDrawValue(const std::string& AValue, vcl::TCanvas* ACanvas, const vcl::TRect& ARect,
                             bool ASelected);
  /// Draws the row's value.
  virtual void PropDrawValue(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, bool ASelected);

  /// Tells the designer the form changed.
  void Modified();

 protected:
  rtl::Variant GetVarValueAt(int AIndex) const;
  std::string GetStrValueAt(int AIndex) const;
  /// Sets the value on every selected object, then Modified.
  void SetVarValue(const rtl::Variant& AValue);

 private:
  IDesigner* FDesigner;
  std::vector<TInstProp> FProps;
};

/// Ordinal properties: equal when every object holds the same ordinal.
class TOrdinalProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TOrdinalProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
};

class TIntegerProperty : public TOrdinalProperty {
  RTL_DECLARE_CLASS(TIntegerProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  /// Decimal text; anything else raises EPropertyError SInvalidPropertyValue,
  /// a number the property's type cannot hold EPropertyError SOutOfRange.
  void SetValue(const std::string& AValue) override;
};

/// Enumerations (Boolean included): a sorted value list of the names.
class TEnumProperty : public TOrdinalProperty {
  RTL_DECLARE_CLASS(TEnumProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& AProc) override;
  /// A value name (any case); an unknown one raises EPropertyError.
  void SetValue(const std::string& AValue) override;
};

class TFloatProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TFloatProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  void SetValue(const std::string& AValue) override;
};

class TStringProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TStringProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
};

/// Date and time values in the platform's text form.
class TDateTimeProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TDateTimeProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  std::string GetValue() override;
  void SetValue(const std::string& AValue) override;
};

class TDateProperty : public TDateTimeProperty {
  RTL_DECLARE_CLASS(TDateProperty, TDateTimeProperty)
 public:
  using TDateTimeProperty::TDateTimeProperty;
  std::string GetValue() override;
};

/// Object properties: the class name in parentheses ("" while unset), the object's own
/// published properties below.
class TClassProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TClassProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetProperties(const TGetPropProc& AProc) override;
};

/// Rows of a nested object's properties.
class TNestedProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TNestedProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
};

/// String lists: "(TStringList)" with a dialog.
class TStringListProperty : public TClassProperty {
  RTL_DECLARE_CLASS(TStringListProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
};

/// Event properties: the handler's name; a new name creates (or renames)
/// the handler; the value list holds the form's handlers of the event type.
class TMethodProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TMethodProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& AProc) override;
  /// "" clears the event; the name of an existing handler binds it; a new
  /// name renames a handler of this form first made for this event (else
  /// creates one). A name that is no identifier raises EPropertyError.
  void SetValue(const std::string& AValue) override;
  /// Creates (when needed) and shows the handler under the formed name.
  void Edit() override;
  /// The handler name the designer forms: the object's name (root: the form
  /// class name without its "T") plus the event name without "On".
  virtual std::string GetFormMethodName();
  virtual std::string GetTrimmedEventName();
};

/// Fills `AProc` with an editor per published property of `AInstance` that
/// has an editor (hidden ones skipped), in published order.
void GetComponentProperties(rtl::TObject* AInstance, IDesigner* ADesigner,
                            const std::function<void(std::unique_ptr<TPropertyEditor>)>& AProc);
/// One editor for one property of one object; null when hidden.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(rtl::TObject* AInstance, const rtl::TPropInfo& AProp,
                                                      IDesigner* ADesigner);

// ---------------------------------------------------------------------------
// Paint handlers
// ---------------------------------------------------------------------------

/// Draws one control in the form designer.
class TIWPaintHandler : public rtl::TObject {
  RTL_DECLARE_CLASS(TIWPaintHandler, rtl::TObject)
 public:
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    b.template Constructor<TIWPaintHandler, vcl::TControl*, vcl::TCanvas*>();
  }

  TIWPaintHandler(vcl::TControl* AControl, vcl::TCanvas* ACanvas) : FControl(AControl), FCanvas(ACanvas) {}
  vcl::TControl* GetControl() const { return FControl; }
  vcl::TCanvas* GetCanvas() const { return FCanvas; }
  virtual void Paint() {}

 private:
  vcl::TControl* FControl;
  vcl::TCanvas* FCanvas;
};

/// Controls of the class named `AClassName` are drawn by `AHandlerClass` (a
/// TIWPaintHandler class with the (control, canvas) constructor); the later
/// registration of a name replaces the earlier.
void IWRegisterPaintHandler(const std::string& AClassName, const rtl::TClassInfo* AHandlerClass);
void IWUnRegisterPaintHandler(const std::string& AClassName);
/// The handler class for a class name (null: none).
const rtl::TClassInfo* IWGetPaintHandlerClass(const std::string& AClassName);
/// The class names with a paint handler (as registered), in upper-case order.
std::vector<std::string> IWGetPaintHandlerNames();
/// A new painter of a control by its class name, walking up its ancestors;
/// null when no class of its line has one.
std::unique_ptr<TIWPaintHandler> IWCreatePaintHandler(vcl::TControl* AControl, vcl::TCanvas* ACanvas);

}  // namespace ide
