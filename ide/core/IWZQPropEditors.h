// Inspector rows of the core design plug-in: the exported editor bases the
// other design-time plug-ins subclass (an option object's real class, an
// enumeration that replaces an option object, value lists of data-set texts)
// and the option-class rows of the effects.
#pragma once

#include <string>

#include "platform/classes/Classes.h"
#include "platform/ide/DesignEditors.h"

namespace db {
class TDataSet;
}

namespace zqdcl {

/// An option object's row: its real class name (the class follows an
/// enumeration), "<several>" for a multiple selection.
class TIWZQClassNameProperty : public ide::TClassProperty {
  RTL_DECLARE_CLASS(TIWZQClassNameProperty, ide::TClassProperty)
 public:
  using ide::TClassProperty::TClassProperty;
  std::string GetValue() override;
  /// The object shown for the selected component `AIndex` (here: the object
  /// the property holds).
  virtual rtl::TPersistent* GetObjectAt(int AIndex);
  /// The class name, "<nil>" for none.
  static std::string GetInfoStr(rtl::TPersistent* APersistent);
};

/// An enumeration whose change replaces an option object: after writing,
/// the designer's selection is set again so the inspector rebuilds its rows.
class TIWZQNoSelectionEnumProperty : public ide::TEnumProperty {
  RTL_DECLARE_CLASS(TIWZQNoSelectionEnumProperty, ide::TEnumProperty)
 public:
  using ide::TEnumProperty::TEnumProperty;
  /// A name of the type (any case); else EDesignPropertyError
  /// SInvalidPropertyValue and nothing is written.
  void SetValue(const std::string& AValue) override;
  void SetOrdValue(int AValue);
};

/// A text chosen from a list the subclass fills (sorted, multi-select).
class TZQDBStringProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TZQDBStringProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
  virtual void GetValueList(rtl::TStrings* /*AList*/) {}
};

/// The field names of the data set a subclass names.
class TZQFieldNameProperty : public TZQDBStringProperty {
  RTL_DECLARE_CLASS(TZQFieldNameProperty, TZQDBStringProperty)
 public:
  using TZQDBStringProperty::TZQDBStringProperty;
  void GetValueList(rtl::TStrings* AList) override;
  virtual db::TDataSet* GetDataSet() { return nullptr; }
};

/// The options object of an effect.
class TIWZQJQEffectsEffectOptionsProperty : public TIWZQClassNameProperty {
  RTL_DECLARE_CLASS(TIWZQJQEffectsEffectOptionsProperty, TIWZQClassNameProperty)
 public:
  using TIWZQClassNameProperty::TIWZQClassNameProperty;
  rtl::TPersistent* GetObjectAt(int AIndex) override;
};

/// The server event of an event object as an event row "OnEvent" (shown on
/// its script text): handlers of the server event type only.
class TIWZQFuncOnEventProperty : public ide::TPropertyEditor {
  RTL_DECLARE_CLASS(TIWZQFuncOnEventProperty, ide::TPropertyEditor)
 public:
  using ide::TPropertyEditor::TPropertyEditor;
  ide::TPropertyAttributes GetAttributes() override;
  std::string GetName() override { return "OnEvent"; }
  int GetEditLimit() override { return 63; }
  std::string GetValue() override;
  void GetValues(const TGetStrProc& AProc) override;
  bool AllEqual() override;
  /// Creates (when needed) and shows the handler.
  void Edit() override;
  /// A new name renames the handler made for this event, an existing one is
  /// assigned, "" clears the event.
  void SetValue(const std::string& AValue) override;
  virtual bool AllNamed();
  virtual std::string GetFormMethodName();
  std::string GetTrimmedEventName() { return "Event"; }

 private:
  rtl::TMethod CurrentMethod();
  const rtl::TTypeInfo* EventType();
};

/// An event object's script text, edited only in the script editor: the
/// "..." opens it with the control's live view for completion, starting from
/// an empty handler when the text is blank; OK stores the text.
class TIWZQFuncScriptProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQFuncScriptProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

/// A style list edited as rows of attribute and value in the style editor.
class TIWZQStyleProperty : public ide::TStringListProperty {
  RTL_DECLARE_CLASS(TIWZQStyleProperty, ide::TStringListProperty)
 public:
  using ide::TStringListProperty::TStringListProperty;
  void Edit() override;
};

/// The marker styles of a chart after the inherited values.
class TIWZQJQMarkerStyleProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQJQMarkerStyleProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
};

/// The suite's icon names after the inherited values.
class TIWZQBootstrapIconsProperty : public ide::TStringProperty {
  RTL_DECLARE_CLASS(TIWZQBootstrapIconsProperty, ide::TStringProperty)
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
  /// The names, read once and sorted without case; empty when unreadable.
  static const std::vector<std::string>& IconNames();
};

/// The positions of the event's lock indicator's items.
class TIWZQIndicatorIndexProperty : public ide::TIntegerProperty {
  RTL_DECLARE_CLASS(TIWZQIndicatorIndexProperty, ide::TIntegerProperty)
 public:
  using ide::TIntegerProperty::TIntegerProperty;
  ide::TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& AProc) override;
};

// The option objects of the charts whose class follows a renderer kind.
#define ZQ_DCL_OPTIONS_ROW(Name)                                     \
  class Name : public TIWZQClassNameProperty {                       \
    RTL_DECLARE_CLASS(Name, TIWZQClassNameProperty)                  \
   public:                                                           \
    using TIWZQClassNameProperty::TIWZQClassNameProperty;            \
    rtl::TPersistent* GetObjectAt(int AIndex) override;              \
  };
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotLabelOptionsProperty)
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotTickOptionsProperty)
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotAxesRenderOptionsProperty)
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotSeriesRenderOptionsProperty)
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotLegendRenderOptionsProperty)
ZQ_DCL_OPTIONS_ROW(TIWZQJQPlotSeriesStylesProperty)
#undef ZQ_DCL_OPTIONS_ROW

/// Registers the first block of rows: hidden scroll bars of the suite's
/// controls and the effect rows.
void RegisterCorePropertyEditors();
/// Registers the chart rows.
void RegisterChartPropertyEditors();

}  // namespace zqdcl
