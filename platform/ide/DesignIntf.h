// What the design host offers design-time code: the designer of the open
// form (IDesigner), the menu items a component editor fills, and the
// registries a design-time plug-in's `Register` fills (palette, component
// and property editors, custom modules, wizards).
//
// Every registration is filed under the plug-in that is registering at the
// time (TPackageScope), so that unloading a plug-in withdraws what it added,
// as the IDE does; registrations made outside any plug-in belong to the host
// and stay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"

namespace ide {

class TComponentEditor;
class TCustomModule;
class TPropertyEditor;

/// Texts the designer shows for its own failures.
inline constexpr const char* SCannotCreateName = "Cannot create a method for an unnamed component";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
/// A number outside its property's type: "Value must be between <min> and <max>".
inline constexpr const char* SOutOfRange = "Value must be between %d and %d";

/// A designer refused an operation on a property (a handler without a name).
RTL_DECLARE_EXCEPTION(EDesignPropertyError, rtl::Exception);
using EPropertyError = rtl::EPropertyError;

/// A menu item of the designer's context menu; a component editor adds
/// sub-items to it in PrepareItem. The menu owns its items.
class IMenuItem {
 public:
  virtual ~IMenuItem() = default;
  virtual std::string GetCaption() const = 0;
  /// Adds a sub-item and answers it.
  virtual IMenuItem* AddItem(const std::string& ACaption, bool AChecked, bool AEnabled,
                             rtl::TNotifyEvent AOnClick) = 0;
  virtual int GetCount() const = 0;
  virtual IMenuItem* GetItem(int AIndex) = 0;
  virtual bool GetChecked() const = 0;
  virtual bool GetEnabled() const = 0;
  /// Runs the item's click handler (none: nothing).
  virtual void Click() = 0;
};

/// The form designer of one open form: its root component, its selection,
/// its modified state and the form's event handlers.
///
/// Handlers are entries of the form's method table, not compiled code: a
/// handler is a name the designer made for the form; assigning it to an event
/// property stores a method whose code is the table entry.
class IDesigner {
 public:
  virtual ~IDesigner() = default;
  /// The designed form (or frame, or module).
  virtual rtl::TComponent* GetRoot() = 0;
  /// The class name the form file gives the root ("TIWForm1"), which may
  /// differ from the class of the root object (its ancestor, TIWAppForm):
  /// handler names are formed from it.
  virtual std::string GetRootClassName() = 0;
  /// Marks the form changed.
  virtual void Modified() = 0;
  /// Creates the handler `AName` for events of type `ATypeData` (the same
  /// handler when it exists) and answers a method bound to it.
  virtual rtl::TMethod CreateMethod(const std::string& AName, const rtl::TTypeInfo* ATypeData) = 0;
  /// The handler's name of a method; "" when it is none of the form's.
  virtual std::string GetMethodName(const rtl::TMethod& AMethod) = 0;
  /// The names of the form's handlers of one event type, in creation order.
  virtual void GetMethods(const rtl::TTypeInfo* ATypeData, const std::function<void(const std::string&)>& AProc) = 0;
  virtual bool MethodExists(const std::string& AName) = 0;
  /// Whether the handler comes from the form's ancestor (never for the
  /// handlers this designer makes).
  virtual bool MethodFromAncestor(const rtl::TMethod& AMethod) = 0;
  virtual void RenameMethod(const std::string& ACurName, const std::string& ANewName) = 0;
  /// Shows the handler in the code editor.
  virtual void ShowMethod(const std::string& AName) = 0;
  /// The designer's name of an object: a component's name, a nested
  /// object's name path ("Button1.Font"); "" for unnamed ones.
  virtual std::string GetObjectName(rtl::TPersistent* AObject) = 0;
  virtual rtl::TComponent* GetComponent(const std::string& AName) = 0;
  /// Selects one object (the inspector is rebuilt, even when unchanged).
  virtual void SelectComponent(rtl::TPersistent* AObject) = 0;
  virtual std::vector<rtl::TPersistent*> GetSelections() = 0;
  virtual void SetSelections(const std::vector<rtl::TPersistent*>& AList) = 0;
  virtual void ClearSelection() = 0;
  /// Opens the collection editor on `ACollection` (the property
  /// `APropertyName` of `AComponent`); its items can then be selected.
  virtual void ShowCollectionEditor(rtl::TComponent* AComponent, rtl::TCollection* ACollection,
                                    const std::string& APropertyName) = 0;
};

/// Opens the designer's collection editor (as the IDE's helper does).
inline void ShowCollectionEditor(IDesigner* ADesigner, rtl::TComponent* AComponent, rtl::TCollection* ACollection,
                                 const std::string& APropertyName) {
  if (ADesigner) ADesigner->ShowCollectionEditor(AComponent, ACollection, APropertyName);
}

// ---------------------------------------------------------------------------
// Plug-in scope
// ---------------------------------------------------------------------------

/// Files every registration made while it lives under the plug-in `AName`
/// (scopes nest; the innermost one counts).
class TPackageScope {
 public:
  explicit TPackageScope(std::string AName);
  ~TPackageScope();
  TPackageScope(const TPackageScope&) = delete;
  TPackageScope& operator=(const TPackageScope&) = delete;

 private:
  std::string FPrevious;
};

/// The plug-in registering now; "" for the host itself.
const std::string& CurrentPackage();

/// Withdraws what the plug-in registered: palette entries (and the class
/// registrations that came with them), component editors, property editors,
/// custom modules and wizards. Paint handlers stay: only the plug-in's own
/// finalisation removes those.
void WithdrawPackage(const std::string& APackage);

// ---------------------------------------------------------------------------
// Palette and classes
// ---------------------------------------------------------------------------

struct TPaletteEntry {
  std::string Page;
  const rtl::TClassInfo* ComponentClass = nullptr;
  std::string Package;
};

/// Puts classes on a palette page, in order; form files then know them.
void RegisterComponents(const std::string& APage, std::initializer_list<const rtl::TClassInfo*> AClasses);
/// Makes a class known to form files, withdrawn with its plug-in.
void RegisterClass(const rtl::TClassInfo* AClass);
/// The palette in registration order.
std::vector<TPaletteEntry> GetPalette();

// ---------------------------------------------------------------------------
// Component editors
// ---------------------------------------------------------------------------

/// `AEditorClass` (a TComponentEditor class with the (component, designer)
/// constructor) edits `AComponentClass` and its descendants; for a component
/// the editor of its most derived registered class wins, the later of two.
void RegisterComponentEditor(const rtl::TClassInfo* AComponentClass, const rtl::TClassInfo* AEditorClass);
/// The editor class for a component (TDefaultEditor when none is registered).
const rtl::TClassInfo* GetComponentEditorClass(rtl::TComponent* AComponent);
/// A new editor of the component.
std::unique_ptr<TComponentEditor> GetComponentEditor(rtl::TComponent* AComponent, IDesigner* ADesigner);

// ---------------------------------------------------------------------------
// Property editors
// ---------------------------------------------------------------------------

/// `AEditorClass` edits properties of type `APropertyType` (a class type: it
/// and its descendants; any other type: the type of that name) of
/// `AComponentClass` and its descendants (null: of any class), named
/// `APropertyName` ("" for any). A null editor hides the properties.
void RegisterPropertyEditor(const rtl::TTypeInfo* APropertyType, const rtl::TClassInfo* AComponentClass,
                            const std::string& APropertyName, const rtl::TClassInfo* AEditorClass);
/// The editor class for a property of an object, by the most specific
/// registration: the exact type over an ancestor class, a named property over
/// any, an owner class over none, a more derived type then owner class over
/// a less derived one; the later of equals. Without a registration, the
/// editor of the property's kind. Null: the property is hidden.
const rtl::TClassInfo* GetPropertyEditorClass(rtl::TObject* AInstance, const rtl::TPropInfo& AProp);

// ---------------------------------------------------------------------------
// Custom modules and wizards
// ---------------------------------------------------------------------------

/// `AModuleClass` (a TCustomModule class with the (root, designer)
/// constructor) serves forms whose root descends from `AComponentClass`.
void RegisterCustomModule(const rtl::TClassInfo* AComponentClass, const rtl::TClassInfo* AModuleClass);
/// The module class for a root (the most derived registration; null: none).
const rtl::TClassInfo* GetCustomModuleClass(rtl::TComponent* ARoot);
std::unique_ptr<TCustomModule> GetCustomModule(rtl::TComponent* ARoot, IDesigner* ADesigner);

/// A wizard the IDE runs (a menu, a gallery item); the host owns it.
class IOTAWizard {
 public:
  virtual ~IOTAWizard() = default;
  virtual std::string GetIDString() = 0;
  virtual std::string GetName() = 0;
  virtual void Execute() = 0;
};
void RegisterPackageWizard(std::unique_ptr<IOTAWizard> AWizard);
std::vector<IOTAWizard*> GetWizards();

}  // namespace ide
