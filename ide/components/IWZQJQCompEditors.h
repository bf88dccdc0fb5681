// The component editors of the desktop components: the common one (its
// caption and the double click that opens a component's most used handler or
// item collection) and the editors that add tabs, panes, steps and items to
// the containers from the context menu.
//
// The editors reach the components only through the design interfaces,
// published properties and option members by index; they keep no state.
#pragma once

#include <string>
#include <vector>

#include "ide/core/IWZQCompEditor.h"

namespace zqdcl {

/// What a double click on a component of a class does.
enum class TZQDblClickAction {
  OptionEvent,       ///< the event object of member `Member` of the option object `Property`
  MethodProperty,    ///< the component's event property `Property`
  OwnEvent,          ///< the component's own event object `Property`
  Collection,        ///< the component's collection `Property`
  OptionCollection,  ///< the collection of member `Member` of the option object `Property`
};

/// One row of the double-click table. `Name` is the option member's
/// property name for the option rows (what the member index must name) and
/// the name the collection editor shows for the collection rows.
struct TZQDblClickRow {
  const rtl::TClassInfo* ComponentClass;
  TZQDblClickAction Action;
  const char* Property;
  int Member;
  const char* Name;
};

/// The double-click table in test order: the first row whose class the
/// component is (or descends from) acts.
const std::vector<TZQDblClickRow>& JQDoubleClickTable();

/// The common editor of the desktop components.
class TIWZQJQComponentEditor : public TIWZQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQComponentEditor, TIWZQComponentEditor)
 public:
  using TIWZQComponentEditor::TIWZQComponentEditor;
  std::string GetSuiteName() override;
  /// The first row of the double-click table the component matches; False
  /// when none does or the row finds nothing to open.
  bool DefaultEdit() override;

 protected:
  /// Selects a child a verb made, so that the inspector shows it.
  void SelectNew(rtl::TComponent* AChild);
  template <class I>
  void SelectAdded(I* AChild) {
    if (AChild) SelectNew(AChild->GetComponent());
  }
};

// --- Tabs and accordions ----------------------------------------------------

class TIWZQJQTabContainerComponentEditor : public TIWZQJQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQTabContainerComponentEditor, TIWZQJQComponentEditor)
 public:
  using TIWZQJQComponentEditor::TIWZQJQComponentEditor;
  int GetExtVerbCount() override { return 2; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

class TIWZQJQTabComponentEditor : public TIWZQJQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQTabComponentEditor, TIWZQJQComponentEditor)
 public:
  using TIWZQJQComponentEditor::TIWZQJQComponentEditor;
  int GetExtVerbCount() override { return 3; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

// --- Grid and dialog ---------------------------------------------------------

class TIWZQJQGridComponentEditor : public TIWZQJQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQGridComponentEditor, TIWZQJQComponentEditor)
 public:
  using TIWZQJQComponentEditor::TIWZQJQComponentEditor;
  /// Opens the columns, bypassing the double-click table.
  void Edit() override;
  int GetExtVerbCount() override { return 1; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

class TIWZQJQDialogComponentEditor : public TIWZQJQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQDialogComponentEditor, TIWZQJQComponentEditor)
 public:
  using TIWZQJQComponentEditor::TIWZQJQComponentEditor;
  int GetExtVerbCount() override { return 2; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

// --- Containers that add one kind of child, and their children --------------

/// An editor with one verb of its own that adds a child and selects it.
#define ZQ_DCL_ADD_CHILD_EDITOR(Name)                                      \
  class Name : public TIWZQJQComponentEditor {                             \
    RTL_DECLARE_CLASS(Name, TIWZQJQComponentEditor)                        \
   public:                                                                 \
    using TIWZQJQComponentEditor::TIWZQJQComponentEditor;                  \
    int GetExtVerbCount() override { return 1; }                           \
    std::string GetExtVerb(int AIndex) override;                           \
    void ExtExecuteVerb(int AIndex) override;                              \
  };

ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQLayoutContainerComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQLayoutPanelComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQCarouselContainerComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQCarouselComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJSPlumbEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJSPlumbPanelItemEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQWizardComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQResponsiveListComponentEditor)
ZQ_DCL_ADD_CHILD_EDITOR(TIWZQJQResponsiveListItemComponentEditor)
#undef ZQ_DCL_ADD_CHILD_EDITOR

class TIWZQJQWizardStepComponentEditor : public TIWZQJQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQWizardStepComponentEditor, TIWZQJQComponentEditor)
 public:
  using TIWZQJQComponentEditor::TIWZQJQComponentEditor;
  int GetExtVerbCount() override { return 2; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

}  // namespace zqdcl
