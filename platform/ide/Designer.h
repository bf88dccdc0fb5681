// The form designer of one open form: the root component, the selection the
// object inspector shows, the modified state and the form's method table.
//
// Nothing is compiled at design time, so a form's event handlers are entries
// of the designer's method table: a name, the event type it was made for and
// an identity of its own. An event property holding a handler holds a
// delegate of its event type bound to the root with the entry's identity;
// the form file names the entry, and reading the file binds the same entry
// again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/ide/DesignIntf.h"

namespace ide {

/// One handler of a form's method table.
struct TDesignMethod {
  std::string Name;
  const rtl::TTypeInfo* Type = nullptr;
  const void* Code = nullptr;
};

class TFormDesigner : public IDesigner {
 public:
  /// Designs `ARoot` (not owned), whose form file names its class
  /// `ARootClassName` ("" for the root's own class name).
  TFormDesigner(rtl::TComponent* ARoot, std::string ARootClassName = {});

  rtl::TComponent* GetRoot() override { return FRoot; }
  std::string GetRootClassName() override { return FRootClassName; }
  void Modified() override;
  bool IsModified() const { return FModified; }
  void ClearModified() { FModified = false; }

  rtl::TMethod CreateMethod(const std::string& AName, const rtl::TTypeInfo* ATypeData) override;
  std::string GetMethodName(const rtl::TMethod& AMethod) override;
  void GetMethods(const rtl::TTypeInfo* ATypeData, const std::function<void(const std::string&)>& AProc) override;
  bool MethodExists(const std::string& AName) override;
  bool MethodFromAncestor(const rtl::TMethod& AMethod) override;
  /// Renames a handler; the events holding it show the new name. Raises
  /// EDesignPropertyError for an unknown handler, a name that is no
  /// identifier or one that is taken.
  void RenameMethod(const std::string& ACurName, const std::string& ANewName) override;
  void ShowMethod(const std::string& AName) override;
  /// The handlers shown, in order (the code editor is not there to look).
  const std::vector<std::string>& GetShownMethods() const { return FShown; }
  const std::vector<TDesignMethod>& GetMethodTable() const { return FMethods; }

  std::string GetObjectName(rtl::TPersistent* AObject) override;
  rtl::TComponent* GetComponent(const std::string& AName) override;
  void SelectComponent(rtl::TPersistent* AObject) override;
  std::vector<rtl::TPersistent*> GetSelections() override { return FSelection; }
  void SetSelections(const std::vector<rtl::TPersistent*>& AList) override;
  void ClearSelection() override;
  /// Records the editor (see GetCollectionEditors) and keeps its collection
  /// open for SelectCollectionItem.
  void ShowCollectionEditor(rtl::TComponent* AComponent, rtl::TCollection* ACollection,
                            const std::string& APropertyName) override;
  /// "<component>.<property>" per collection editor opened, in order.
  const std::vector<std::string>& GetCollectionEditors() const { return FCollectionEditors; }
  /// The collection of the last editor opened; null before any.
  rtl::TCollection* GetEditedCollection() const { return FCollection; }
  /// Selects an item of the open collection editor (the inspector then edits
  /// it); raises EListError for an index out of range, and when none is open.
  void SelectCollectionItem(int AIndex);
  /// Runs at every selection change, unchanged ones included (the object
  /// inspector rebuilds its rows).
  void SetOnSelectionChanged(std::function<void()> AHandler) { FOnSelectionChanged = std::move(AHandler); }

  /// The form file text: the root under its file class name, the handlers
  /// by their names.
  std::string WriteForm();
  /// Reads a form file into the root; its handlers become entries of this
  /// designer's table (made for the type of the event that names them).
  void ReadForm(const std::string& AText);

 private:
  const TDesignMethod* FindByName(const std::string& AName) const;
  const TDesignMethod* FindByMethod(const rtl::TMethod& AMethod) const;
  void SelectionChanged();

  rtl::TComponent* FRoot;
  std::string FRootClassName;
  bool FModified = false;
  std::vector<TDesignMethod> FMethods;
  std::vector<std::string> FShown;
  std::vector<rtl::TPersistent*> FSelection;
  std::function<void()> FOnSelectionChanged;
  std::vector<std::string> FCollectionEditors;
  rtl::TCollection* FCollection = nullptr;
};

}  // namespace ide
