// The mobile design plug-in: the mobile controls on their palette page, their
// component editors (a mobile button's double click, the verbs of the
// collapsible set and the layout grid), the option-class and theme-letter
// rows, the designer module of the AJAX page frame and the painters that
// draw each mobile control in the form designer.
#pragma once

#include <string>
#include <vector>

#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQPropEditors.h"

namespace zqdcl {

/// The palette page of the mobile controls.
inline constexpr const char* ZQMobilePalettePage = "ZQ IW jQuery Mobile";
/// The plug-in's description in the IDE's package lists (the design host keeps
/// no such list).
inline constexpr const char* ZQDclMobileDescription = "Vornik Intraweb jQuery Mobile Components DesignTime";

/// The mobile editor base: a mobile button's double click goes to its
/// vclick handler; every other control gets the inherited double click.
class TIWZQJQMComponentEditor : public TIWZQComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQMComponentEditor, TIWZQComponentEditor)
 public:
  using TIWZQComponentEditor::TIWZQComponentEditor;
  bool DefaultEdit() override;
};

/// The collapsible set: "&Add Tab" and "&Select Tab..." (the active-tab
/// dialog; with OK its open block is selected).
class TIWZQJQMTabContainerComponentEditor : public TIWZQJQMComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQMTabContainerComponentEditor, TIWZQJQMComponentEditor)
 public:
  using TIWZQJQMComponentEditor::TIWZQJQMComponentEditor;
  int GetExtVerbCount() override;
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

/// A block of the collapsible set: the verbs of its set; a block without a
/// set raises `Tab "<name>" without TabContainer!` on either verb.
class TIWZQJQMTabComponentEditor : public TIWZQJQMComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQMTabComponentEditor, TIWZQJQMComponentEditor)
 public:
  using TIWZQJQMComponentEditor::TIWZQJQMComponentEditor;
  int GetExtVerbCount() override;
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

/// The layout grid: "&Add Panel".
class TIWZQJQMPanelContainerComponentEditor : public TIWZQJQMComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQMPanelContainerComponentEditor, TIWZQJQMComponentEditor)
 public:
  using TIWZQJQMComponentEditor::TIWZQJQMComponentEditor;
  int GetExtVerbCount() override { return 1; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

/// A cell of the layout grid: "&Add Panel" on its grid; a cell without a
/// grid raises `Panel "<name>" without PanelContainer!`.
class TIWZQJQMPanelComponentEditor : public TIWZQJQMComponentEditor {
  RTL_DECLARE_CLASS(TIWZQJQMPanelComponentEditor, TIWZQJQMComponentEditor)
 public:
  using TIWZQJQMComponentEditor::TIWZQJQMComponentEditor;
  int GetExtVerbCount() override { return 1; }
  std::string GetExtVerb(int AIndex) override;
  void ExtExecuteVerb(int AIndex) override;
};

// The rows showing the class of an option object that an enumeration beside
// it chooses. Each casts the selected object to its owner class (another
// class raises EInvalidCast).
#define ZQ_DCL_MOBILE_OPTIONS_ROW(Name)                              \
  class Name : public TIWZQClassNameProperty {                       \
    RTL_DECLARE_CLASS(Name, TIWZQClassNameProperty)                  \
   public:                                                           \
    using TIWZQClassNameProperty::TIWZQClassNameProperty;            \
    rtl::TPersistent* GetObjectAt(int AIndex) override;              \
  };
ZQ_DCL_MOBILE_OPTIONS_ROW(TIWZQJQMRegionOptionsBaseProperty)
ZQ_DCL_MOBILE_OPTIONS_ROW(TIWZQJQMButtonTypeProperty)
ZQ_DCL_MOBILE_OPTIONS_ROW(TIWZQJQMMobiScrollOptionsCoreProperty)
ZQ_DCL_MOBILE_OPTIONS_ROW(TIWZQJQMMobiScroll2PresetOptionsProperty)
ZQ_DCL_MOBILE_OPTIONS_ROW(TIWZQJQMEditTypeOptionsProperty)
#undef ZQ_DCL_MOBILE_OPTIONS_ROW

/// A jQuery Mobile theme letter: the inherited values, then the swatches
/// "a" to "e"; any typed text is kept.
class TIWZQJQMThemeProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQJQMThemeProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
};

/// One pair of the painter map: a control class name and the name of the
/// painter class that draws it.
struct TZQMobilePainterRow {
  const char* ClassName;
  const char* PainterName;
};

/// The painter map in registration order.
const std::vector<TZQMobilePainterRow>& MobilePainterMap();
/// The painter class of a map row's painter name; null for a name that is
/// no painter of the build (the row then stays out).
const rtl::TClassInfo* MobilePainterClass(const std::string& APainterName);
/// The class names of the map whose painter class is not part of the build,
/// in map order: registration leaves them out (none while every painter of
/// the map is built).
std::vector<std::string> MobilePaintersLeftOut();

/// The owner classes and property names of the theme-letter rows, in
/// registration order.
const std::vector<std::pair<const rtl::TClassInfo*, std::string>>& MobileThemeRows();

/// Unit initialisation: the painters of the map, in its order.
void DclMobileInitialize();
/// The plug-in's registrations: palette, designer module, editors, rows.
void DclMobileRegister();
/// Unit finalisation: the map's painter registrations removed by name, in
/// the map's order.
void DclMobileFinalize();

}  // namespace zqdcl
