// Inspector rows of the desktop design plug-in: colours of the suite's
// colour type, jQuery UI icon names, fixed value lists, the field names of a
// grid column and of a field data link, the grid's data-provider chooser and
// the rows that show an option object's current class.
#pragma once

#include <string>

#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/IWColorEditor.h"

namespace zq {
class TIWZQJQCustomGrid;
}

namespace zqdcl {

/// Colours of the suite's colour type (a CSS colour text): the colour's
/// identifier as value, the text stored as "#rrggbb".
class TIWZQColorEditor : public ide::TIWColorEditor {
  RTL_DECLARE_CLASS(TIWZQColorEditor, ide::TIWColorEditor)
 public:
  using ide::TIWColorEditor::TIWColorEditor;
  /// The identifier of the stored colour; a colour without one shows its text.
  std::string GetValue() override;
  /// Stores the typed colour as "#rrggbb" ("" for none). Text that names no
  /// colour raises EPropertyError and keeps the colour.
  void SetValue(const std::string& AValue) override;
  void Edit() override;

 protected:
  vcl::TColor ValueToColor(const std::string& AValue) override;
  /// The plug-in's list of chosen colours.
  rtl::TStrings* GetColorList() override;
};

/// A theme switcher's theme, chosen in the design theme dialog only.
class TIWZQJQThemeSwitcherThemeProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQJQThemeSwitcherThemeProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  /// The dialog; its OK (which also makes the theme the design theme) sets
  /// the chosen theme and marks the form modified. OK without a chosen theme
  /// and Cancel change nothing.
  void Edit() override;
};

/// The jQuery UI icon names after the inherited values; any text may be typed.
class TIWZQJQIconsProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQJQIconsProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
};

/// Reads the icon names of resource `AResName` (8-bit text, a name a line)
/// into `AList`, sorted without case; a read failure leaves it short or empty.
void LoadIconNames(const std::string& AResName, rtl::TStringList* AList);

// Fixed value lists: the inherited values, then the list's own; any text may
// still be typed.
#define ZQ_DCL_VALUE_LIST_ROW(Name)                                      \
  class Name : public ide::TStringProperty {                             \
    RTL_DECLARE_CLASS(Name, ide::TStringProperty)                        \
   public:                                                               \
    using ide::TStringProperty::TStringProperty;                         \
    ide::TPropertyAttributes GetAttributes() override;                   \
    void GetValues(const TGetStrProc& AProc) override;                   \
  };
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQMarkItUpSkinsProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQMarkItUpSetsProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQReCaptchaThemesProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQListStyleProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQDynaTreeSkinProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQToggleButtonThemeProperty)
ZQ_DCL_VALUE_LIST_ROW(TIWZQJQPivotLocaleFileNameProperty)
#undef ZQ_DCL_VALUE_LIST_ROW

/// A grid column's field name (`Name`, `ProviderName`): the fields of the
/// data set of the grid's data-set provider; a new name takes the field's
/// caption, alignment, editable and hidden state into every selected column.
class TIWZQJQGridColumnNameProperty : public TZQFieldNameProperty {
  RTL_DECLARE_CLASS(TIWZQJQGridColumnNameProperty, TZQFieldNameProperty)
 public:
  using TZQFieldNameProperty::TZQFieldNameProperty;
  void SetValue(const std::string& AValue) override;
  db::TDataSet* GetDataSet() override;
};

/// A field data link's field name: the fields of its data source's data set.
class TIWZQJQFieldDataLinkNameProperty : public TZQFieldNameProperty {
  RTL_DECLARE_CLASS(TIWZQJQFieldDataLinkNameProperty, TZQFieldNameProperty)
 public:
  using TZQFieldNameProperty::TZQFieldNameProperty;
  db::TDataSet* GetDataSet() override;
};

/// A grid's data provider chosen by its registered name.
class TIWZQJQGridCustomProviderClassProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomProviderClassProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  /// The registered names, in the registry's (sorted) order.
  void GetValues(const TGetStrProc& AProc) override;
  /// The first selected grid's provider name that has one; "<Several>" when
  /// another selected grid follows it.
  std::string GetValue() override;
  /// The class registered under the name (any case; none for "" or an
  /// unknown name) on every selected grid, then the inspector is rebuilt.
  void SetValue(const std::string& AValue) override;
  virtual const rtl::TClassInfo* GetProviderClass(zq::TIWZQJQCustomGrid* AGrid);
  virtual void SetProviderClass(zq::TIWZQJQCustomGrid* AGrid, const rtl::TClassInfo* AClass);
};

class TIWZQJQGridProviderClassProperty : public TIWZQJQGridCustomProviderClassProperty {
  RTL_DECLARE_CLASS(TIWZQJQGridProviderClassProperty, TIWZQJQGridCustomProviderClassProperty)
 public:
  using TIWZQJQGridCustomProviderClassProperty::TIWZQJQGridCustomProviderClassProperty;
  const rtl::TClassInfo* GetProviderClass(zq::TIWZQJQCustomGrid* AGrid) override;
  void SetProviderClass(zq::TIWZQJQCustomGrid* AGrid, const rtl::TClassInfo* AClass) override;
};

class TIWZQJQSubGridProviderClassProperty : public TIWZQJQGridCustomProviderClassProperty {
  RTL_DECLARE_CLASS(TIWZQJQSubGridProviderClassProperty, TIWZQJQGridCustomProviderClassProperty)
 public:
  using TIWZQJQGridCustomProviderClassProperty::TIWZQJQGridCustomProviderClassProperty;
  const rtl::TClassInfo* GetProviderClass(zq::TIWZQJQCustomGrid* AGrid) override;
  void SetProviderClass(zq::TIWZQJQCustomGrid* AGrid, const rtl::TClassInfo* AClass) override;
};

// Option objects whose class follows an enumeration of their owner: the row
// shows the class in use (a selected object of another class raises
// EInvalidCast).
#define ZQ_DCL_CLASS_NAME_ROW(Name)                                  \
  class Name : public TIWZQClassNameProperty {                       \
    RTL_DECLARE_CLASS(Name, TIWZQClassNameProperty)                  \
   public:                                                           \
    using TIWZQClassNameProperty::TIWZQClassNameProperty;            \
    rtl::TPersistent* GetObjectAt(int AIndex) override;              \
  };
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQGridColFormatOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQGridColEditOptionsCustomElemOptionsBaseProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQMapQueryLayerOptionsBaseProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQMapQueryWidgetsOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQNotificationOptionsBaseProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQShareButtonOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQContextMenuTypeOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQBarCodeDataProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJsPlumbEndpointOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJsPlumbAnchorOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJsPlumbConnectorOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJsPlumbOverlayOptionsProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQWeatherOptionsBaseProperty)
ZQ_DCL_CLASS_NAME_ROW(TIWZQJQSimplePieChartOptionsBaseProperty)
#undef ZQ_DCL_CLASS_NAME_ROW

/// The plug-in's list of chosen colours, made at load (and on first use when
/// the plug-in was not loaded).
rtl::TStrings* CompsColorList();
/// The icon names, read on first use.
rtl::TStrings* CompsIconList();
/// Load: makes the colour list.
void CompsPropEditorsInitialize();
/// Unload: frees both lists.
void CompsPropEditorsFinalize();
/// The inspector rows of the desktop components that name the editors above,
/// and the web framework's colour editor on the three framework colour rows.
void RegisterCompsPropertyEditors();

}  // namespace zqdcl
