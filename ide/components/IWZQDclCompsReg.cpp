/*
 * Registers the desktop controls with the IDE from tables keyed by class name: painters, palette,
 * component editors, property editors and custom modules. DclCompsInitialize installs the painters
 * and records the control names it used, DclCompsRegister resolves the other tables through the
 * class catalog and hands the host what it finds, and DclCompsFinalize withdraws the recorded
 * painters. Names with no class are skipped while registering; PendingPainters and PendingClasses
 * list them. Property rows are stricter: an owner that is present but lacks the property ends the
 * registration with an exception.
 */
#include "ide/components/IWZQDclCompsReg.h"

#include <algorithm>

#include "components/containers/IWZQJQAccordionDsn.h"
#include "components/containers/IWZQJQTabsDsn.h"
#include "components/containers/IWZQJQWizardDsn.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/design/IWZQPaintHandlerDsn.h"
#include "ide/components/IWZQCompsPropEditors.h"
#include "ide/components/IWZQDclCompsCatalog.h"
#include "ide/components/IWZQJQCompEditors.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQDclCoreReg.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignIntf.h"

namespace zqdcl {

// Pairs a control's class name with the name of its design-time painter. Both sides are plain
// strings, so the compiler checks neither: DclCompsInitialize passes over a painter name that has
// no class, and PendingPainters reports it. No control is listed twice, so giving one another
// painter means editing its row, not adding a second.
const std::vector<TZQPainterRow>& DesktopPaintHandlerMap() {
  static const std::vector<TZQPainterRow> rows = {
      {"TIWZQJQGrid", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDatePicker", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQButtonSet", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQProgressBar", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSlider", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQFileUpload", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQPanelList", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQLabelEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMenu", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQCheckBoxEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQTreeView", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQEdit", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQImage", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQButton", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQHTMLEditor", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQThemeSwitcher", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQAutoComplete", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSelectableList", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSortableList", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGMap", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQFancyCaptcha", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQRadioGroupEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQRadioButtonEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQScheduler", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQComboBoxEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQLayout", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQTimePicker", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDropDown", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMemoEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSpinEdit", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMultiSelect", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMarkItUp", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQCrop", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQNavigator", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMiniColors", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQReCaptcha", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQHTMLSnippet", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQBarCode", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQQRCode", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQPayPalCart", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQHotKeyHighlight", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQPrint", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQHTML2Canvas", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQGroupBoxHeader", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQBrowserScrollBars", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQToolBar", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQIntro", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGMap3", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQPlayer", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDateTimePicker", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQCheckBoxList", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGantt", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDynaTree", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQCarousel", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQVertMenu", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQPivot", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQToggleButton", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQLabelMarquee", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJsPlumb", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSpreadSheet", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDropDownTree", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQWeather", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQEventBinder", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGoogleReCaptcha", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGauge", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQGaugeEx", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQSimplePieChart", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQMiniCart", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQResponsiveList", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQPDFViewer", "TIWZQJQPaintHandlerDsn"},
      {"TIWZQJQDialog", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQRegion", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQMapQuery", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQMapQueryWidgets", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQDialogEx", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQPlot", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQSignature", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQWPaint", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQTwitter", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQFacebookWall", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQSocialButtons", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQColorPicker", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQSlidePanel", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQRating", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQStickyPanel", "TIWZQPaintHandlerRegion"},
      {"TIWZQJsPlumbPanelItem", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQWebCam", "TIWZQPaintHandlerRegion"},
      {"TIWZQJQTab", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQAccordionTab", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQLayoutPanelRegion", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQGroupBox", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQCarouselPanel", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQWizardStep", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQResponsiveListItem", "TIWZQPaintHandlerTransRegion"},
      {"TIWZQJQTabs", "TIWZQJQTabsPaintHandlerDsn"},
      {"TIWZQJQAccordion", "TIWZQJQAccordionPaintHandlerDsn"},
      {"TIWZQJQWizard", "TIWZQJQWizardPaintHandlerDsn"},
      {"TIWZQJQComboBox", "TIWZQPaintHandlerComboBox"},
      {"TIWZQJQLabel", "TIWZQPaintHandlerLabel"},
      {"TIWZQJQCheckBox", "TIWZQPaintHandlerCheckBox"},
      {"TIWZQJQRadioGroup", "TIWZQPaintHandlerRadioGroup"},
      {"TIWZQJQRadioButton", "TIWZQPaintHandlerRadioButton"},
      {"TIWZQJQMemo", "TIWZQPaintHandlerMemo"},
  };
  return rows;
}

// Turns a painter name from the map into its class by an exact, case-sensitive scan; null means
// the table below has no such name. "TIWZQPaintHandlerLabel", for example, gives the painter class
// of TIWZQJQLabel.
const rtl::TClassInfo* DesktopPainterClass(std::string_view APainterName) {
  // The painter classes this build has.
  using namespace zq;
  // A painter newly named in the map needs a row here too, and the header that declares it
  // included above. As the tables stand, every painter name the map uses has its row.
  static const std::vector<std::pair<std::string_view, const rtl::TClassInfo*>> landed = {
      {"TIWZQJQPaintHandlerDsn", TIWZQJQPaintHandlerDsn::StaticClass()},
      {"TIWZQPaintHandlerRegion", TIWZQPaintHandlerRegion::StaticClass()},
      {"TIWZQPaintHandlerTransRegion", TIWZQPaintHandlerTransRegion::StaticClass()},
      {"TIWZQPaintHandlerComboBox", TIWZQPaintHandlerComboBox::StaticClass()},
      {"TIWZQPaintHandlerLabel", TIWZQPaintHandlerLabel::StaticClass()},
      {"TIWZQPaintHandlerCheckBox", TIWZQPaintHandlerCheckBox::StaticClass()},
      {"TIWZQPaintHandlerRadioGroup", TIWZQPaintHandlerRadioGroup::StaticClass()},
      {"TIWZQPaintHandlerRadioButton", TIWZQPaintHandlerRadioButton::StaticClass()},
      {"TIWZQPaintHandlerMemo", TIWZQPaintHandlerMemo::StaticClass()},
      {"TIWZQJQTabsPaintHandlerDsn", TIWZQJQTabsPaintHandlerDsn::StaticClass()},
      {"TIWZQJQAccordionPaintHandlerDsn", TIWZQJQAccordionPaintHandlerDsn::StaticClass()},
      {"TIWZQJQWizardPaintHandlerDsn", TIWZQJQWizardPaintHandlerDsn::StaticClass()},
  };
  for (const auto& [name, cls] : landed)
    if (name == APainterName) return cls;
  return nullptr;
}

// Gives the map rows whose painter name resolves to null, in map order. With the present tables
// the result is empty; were the "TIWZQPaintHandlerMemo" row taken out of the lookup, the one row
// for TIWZQJQMemo would come back.
std::vector<TZQPainterRow> PendingPainters() {
  std::vector<TZQPainterRow> rows;
  for (const TZQPainterRow& row : DesktopPaintHandlerMap())
    if (!DesktopPainterClass(row.PainterName)) rows.push_back(row);
  return rows;
}

// Holds the palette as groups of class names. DclCompsRegister walks the groups and their names
// from front to back, so this is the order in which the host receives the components: TIWZQJQEdit,
// TIWZQJQButton and TIWZQJQLabel, then TIWZQJQGrid. Child classes such as TIWZQJQTab are kept off
// it and are reached through DesktopComponentEditors instead.
const std::vector<std::vector<std::string_view>>& DesktopPalette() {
  static const std::vector<std::vector<std::string_view>> calls = {
      {
          "TIWZQJQEdit", "TIWZQJQButton", "TIWZQJQLabel",
      },
      {
          "TIWZQJQGrid", "TIWZQJQGridCollectionProvider", "TIWZQJQGridDataSetProvider", "TIWZQJQGridEventProvider",
          "TIWZQJQTabs", "TIWZQJQAccordion", "TIWZQJQDatePicker", "TIWZQJQDialog", "TIWZQJQButtonSet",
          "TIWZQJQProgressBar", "TIWZQJQSlider", "TIWZQJQAutoComplete", "TIWZQJQFileUpload", "TIWZQJQRegion",
          "TIWZQPanelList", "TIWZQJQComboBox", "TIWZQJQSelectableList", "TIWZQJSCodeMirror", "TIWZQJQSortableList",
          "TIWZQJQMenu", "TIWZQJQCheckBox", "TIWZQJQTreeView", "TIWZQJQExtension", "TIWZQJQImage", "TIWZQJQFancyBox",
          "TIWZQJQSlimBox", "TIWZQJQLabelEx", "TIWZQJQHTMLEditor", "TIWZQJQThemeSwitcher", "TIWZQJQTooltip",
          "TIWZQJQGMap", "TIWZQJQFancyCaptcha", "TIWZQJQMapQuery", "TIWZQJQMapQueryWidgets", "TIWZQJQRadioButton",
          "TIWZQJQRadioGroup", "TIWZQJQScheduler", "TIWZQJQSchedulerFrame", "TIWZQJQNotification", "TIWZQJQComboBoxEx",
          "TIWZQJQLayout", "TIWZQJQTimePicker", "TIWZQJQCheckBoxEx", "TIWZQJQRadioButtonEx", "TIWZQJQRadioGroupEx",
          "TIWZQJQDropDown", "TIWZQJQMemo", "TIWZQJQMemoEx", "TIWZQJQDialogEx", "TIWZQJQPlot", "TIWZQJQSpinEdit",
          "TIWZQJQSignature", "TIWZQJQWPaint", "TIWZQJQMultiSelect", "TIWZQJQTwitter", "TIWZQJQFacebookWall",
          "TIWZQJQSocialButtons", "TIWZQJQGATracker", "TIWZQJQFileDownload", "TIWZQJQMarkItUp", "TIWZQJQCrop",
          "TIWZQJQContextMenu", "TIWZQJQNavigator", "TIWZQJQColorPicker", "TIWZQJQMiniColors", "TIWZQJQReCaptcha",
          "TIWZQHTMLSnippet", "TIWZQJQBarCode", "TIWZQJQQRCode", "TIWZQJQPayPalCart", "TIWZQJQHotKeyHighlight",
          "TIWZQJQPrint", "TIWZQJQHTML2Canvas", "TIWZQGroupBox", "TIWZQJQGridCellsProvider", "TIWZQJQBrowserScrollBars",
          "TIWZQJQToolBar", "TIWZQJQIntro", "TIWZQJQGMap3", "TIWZQJQShowMessage", "TIWZQJQPlayer",
          "TIWZQJQCreditCardValidator", "TIWZQJQDateTimePicker", "TIWZQJQCheckBoxList", "TIWZQJQGantt",
          "TIWZQJQDynaTree", "TIWZQJQCarousel", "TIWZQJQVertMenu", "TIWZQJQLockIndicator", "TIWZQJQAjaxBrowserHistory",
          "TIWZQJQPivot", "TIWZQJQSQLBuilder", "TIWZQJQToggleButton", "TIWZQJQSlidePanel", "TIWZQJQRating",
          "TIWZQJQStickyPanel", "TIWZQJQLabelMarquee", "TIWZQJsPlumb", "TIWZQJQSpreadSheet", "TIWZQJQDropDownTree",
          "TIWZQJQWeather", "TIWZQJQWizard", "TIWZQJQEventBinder", "TIWZQJQGoogleReCaptcha", "TIWZQJQWebCam",
          "TIWZQJQGauge", "TIWZQJQSimplePieChart", "TIWZQJQMiniCart", "TIWZQJQResponsiveList", "TIWZQJQPDFViewer",
          "TIWZQJQSweetAlert", "TIWZQJQGaugeEx",
      },
  };
  return calls;
}

// Gives each component editor the names of the classes it serves. No class stands in two rows, so
// the order of the rows does not decide which editor a class gets; a class moved to another editor
// must leave its old row. Being on the palette does not imply a row here: TIWZQJQLabel,
// TIWZQJQComboBox, TIWZQJQCheckBox and TIWZQJQMemo have none, and this unit registers no component
// editor for them.
const std::vector<TZQEditorRow>& DesktopComponentEditors() {
  // Tabs and accordions share their editors, one for the two containers and one for the two kinds
  // of tab, so a change to either editor class has to suit both controls.
  static const std::vector<TZQEditorRow> rows = {
      {TIWZQJQGridComponentEditor::StaticClass(), {"TIWZQJQGrid"}},
      {TIWZQJQTabContainerComponentEditor::StaticClass(), {"TIWZQJQTabs", "TIWZQJQAccordion"}},
      {TIWZQJQTabComponentEditor::StaticClass(), {"TIWZQJQTab", "TIWZQJQAccordionTab"}},
      {TIWZQJQDialogComponentEditor::StaticClass(), {"TIWZQJQDialog"}},
      {TIWZQJQLayoutContainerComponentEditor::StaticClass(), {"TIWZQJQLayout"}},
      {TIWZQJQLayoutPanelComponentEditor::StaticClass(), {"TIWZQJQLayoutPanelRegion"}},
      {TIWZQJQCarouselContainerComponentEditor::StaticClass(), {"TIWZQJQCarousel"}},
      {TIWZQJQCarouselComponentEditor::StaticClass(), {"TIWZQJQCarouselPanel"}},
      {TIWZQJSPlumbEditor::StaticClass(), {"TIWZQJsPlumb"}},
      {TIWZQJSPlumbPanelItemEditor::StaticClass(), {"TIWZQJsPlumbPanelItem"}},
      {TIWZQJQWizardComponentEditor::StaticClass(), {"TIWZQJQWizard"}},
      {TIWZQJQWizardStepComponentEditor::StaticClass(), {"TIWZQJQWizardStep"}},
      {TIWZQJQResponsiveListComponentEditor::StaticClass(), {"TIWZQJQResponsiveList"}},
      {TIWZQJQResponsiveListItemComponentEditor::StaticClass(), {"TIWZQJQResponsiveListItem"}},
      {TIWZQComponentEditor::StaticClass(),
       {
           "TIWZQJQLockIndicator", "TIWZQJQAjaxBrowserHistory", "TIWZQJQPivot", "TIWZQJQToggleButton",
           "TIWZQJQSlidePanel", "TIWZQJQRating", "TIWZQJQStickyPanel", "TIWZQJQLabelMarquee", "TIWZQJQSpreadSheet",
           "TIWZQJQDropDownTree", "TIWZQJQWeather",
       }},
      {TIWZQJQComponentEditor::StaticClass(),
       {
           "TIWZQPanelList", "TIWZQJQMenu", "TIWZQJQHTMLEditor", "TIWZQJQProgressBar", "TIWZQJQSlider",
           "TIWZQJQTreeView",
           "TIWZQJQButton", "TIWZQJQButtonSet", "TIWZQJQAutoComplete", "TIWZQJQDatePicker", "TIWZQJQLabelEx",
           "TIWZQJQTooltip", "TIWZQJQImage", "TIWZQJQEdit", "TIWZQJQThemeSwitcher", "TIWZQJQFileUpload",
           "TIWZQJQSelectableList", "TIWZQJQSortableList", "TIWZQJQFancyBox", "TIWZQJQSlimBox", "TIWZQJQGMap",
           "TIWZQJQFancyCaptcha", "TIWZQJQMapQuery", "TIWZQJQMapQueryWidgets", "TIWZQJQRadioButton",
           "TIWZQJQRadioGroup",
           "TIWZQJQScheduler", "TIWZQJQNotification", "TIWZQJQComboBoxEx", "TIWZQJQTimePicker", "TIWZQJQCheckBoxEx",
           "TIWZQJQRadioButtonEx", "TIWZQJQRadioGroupEx", "TIWZQJQDropDown", "TIWZQJQMemoEx", "TIWZQJQDialogEx",
           "TIWZQJQPlot", "TIWZQJQSpinEdit", "TIWZQJQSignature", "TIWZQJQWPaint", "TIWZQJQMultiSelect",
           "TIWZQJQTwitter",
           "TIWZQJQFacebookWall", "TIWZQJQSocialButtons", "TIWZQJQGATracker", "TIWZQJQFileDownload", "TIWZQJQMarkItUp",
           "TIWZQJQCrop", "TIWZQJQContextMenu", "TIWZQJQNavigator", "TIWZQJQColorPicker", "TIWZQJQMiniColors",
           "TIWZQJQReCaptcha", "TIWZQHTMLSnippet", "TIWZQJQBarCode", "TIWZQJQQRCode", "TIWZQJQPayPalCart",
           "TIWZQJQHotKeyHighlight", "TIWZQJQPrint", "TIWZQJQHTML2Canvas", "TIWZQGroupBox", "TIWZQJQBrowserScrollBars",
           "TIWZQJQToolBar", "TIWZQJQIntro", "TIWZQJQGMap3", "TIWZQJQShowMessage", "TIWZQJQPlayer",
           "TIWZQJQCreditCardValidator", "TIWZQJQDateTimePicker", "TIWZQJQCheckBoxList", "TIWZQJQGantt",
           "TIWZQJQDynaTree", "TIWZQJQVertMenu", "TIWZQJQSQLBuilder", "TIWZQJQEventBinder", "TIWZQJQGoogleReCaptcha",
           "TIWZQJQWebCam", "TIWZQJQGauge", "TIWZQJQGaugeEx", "TIWZQJQSimplePieChart", "TIWZQJQMiniCart",
           "TIWZQJQPDFViewer", "TIWZQJQSweetAlert",
       }},
  };
  return rows;
}

// Each row gives a property's type name, the class that owns it, the property's published name and
// the editor to use. The owner must be in the catalog or the row is skipped; the property must be
// published by the owner or by a catalog class that inherits from it, or RegisterPropertyEditors
// throws. The name has to be spelt as published, which is why the context menu item's row says
// Type_ with the underscore.
const std::vector<TZQPropertyRow>& DesktopPropertyRows() {
  static const std::vector<TZQPropertyRow> rows = {
      {"TIWZQJQGridColFormatter", "TIWZQJQGridCol", "Formatter", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQGridColEditOptionsCustomElemTypes", "TIWZQJQGridColEditOptionsCustomElem", "ElemType",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQMapQueryLayerTypes", "TIWZQJQMapQueryLayer", "LayerType", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQMqWidgets", "TIWZQJQCustomMapQueryWidgets", "Widget", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQNotificationType", "TIWZQJQCustomNotification", "JQNotificationType",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQSocialButtonsOptionsShareButtonEnum", "TIWZQJQSocialButtonsOptionsShareButton", "Button",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQContextMenuItemType", "TIWZQJQContextMenuItem", "Type_", TIWZQNoSelectionEnumProperty::StaticClass()},
      // The bar code publishes its type as BarcodeType.
      {"TIWZQJQBarCodeType", "TIWZQJQCustomBarCode", "BarcodeType", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJsPlumbEndpointType", "TIWZQJsPlumbEndpointProp", "EndpointType",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJsPlumbAnchorType", "TIWZQJsPlumbAnchor", "AnchorType", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJsPlumbConnectorType", "TIWZQJsPlumbConnector", "ConnectorType",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJsPlumbOverlayType", "TIWZQJsPlumbOverlay", "OverlayType", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQWeatherWidget", "TIWZQJQCustomWeather", "JQWeatherWidget", TIWZQNoSelectionEnumProperty::StaticClass()},
      {"TIWZQJQSimplePieChartType", "TIWZQJQSimplePieChart", "ChartType",
       TIWZQNoSelectionEnumProperty::StaticClass()},
      // Regions get back the scroll bars the core hides on every script container.
      {"TControlScrollBar", "TIWZQJQRegion", "HorzScrollBar", ide::TClassProperty::StaticClass()},
      {"TControlScrollBar", "TIWZQJQRegion", "VertScrollBar", ide::TClassProperty::StaticClass()},
      // Dates the run-time classes publish as plain doubles: the rows show
      // and take them as dates.
      {"Double", "TIWZQJQSchedulerEvent", "StartTime", ide::TDateTimeProperty::StaticClass()},
      {"Double", "TIWZQJQSchedulerEvent", "EndTime", ide::TDateTimeProperty::StaticClass()},
      {"Double", "TIWZQJQSchedulerOptions", "ShowDay", ide::TDateProperty::StaticClass()},
      {"Double", "TIWZQJQCustomDateTimePicker", "DateTime", ide::TDateTimeProperty::StaticClass()},
  };
  return rows;
}

// TIWZQJQSchedulerFrame is also on the palette and so is registered both as a component and as a
// module; TIWZQJQSchedulerCustomFrame is registered as a module only.
const std::vector<std::string_view>& DesktopModuleClasses() {
  static const std::vector<std::string_view> names = {"TIWZQJQSchedulerCustomFrame", "TIWZQJQSchedulerFrame"};
  return names;
}

// Collects the class names the palette, the component editors, the property rows and the module
// list rely on, and returns those the catalog lacks, sorted and without repeats. The painter map
// is left out: its control names are registered as strings and need no class, and PendingPainters
// covers its painters.
std::vector<std::string> PendingClasses() {
  // Views are enough here because the tables they point into are static; the result holds strings
  // of its own.
  std::vector<std::string_view> names;
  for (const auto& call : DesktopPalette()) names.insert(names.end(), call.begin(), call.end());
  for (const TZQEditorRow& row : DesktopComponentEditors())
    names.insert(names.end(), row.ComponentClasses.begin(), row.ComponentClasses.end());
  for (const TZQPropertyRow& row : DesktopPropertyRows()) names.push_back(row.Owner);
  names.insert(names.end(), DesktopModuleClasses().begin(), DesktopModuleClasses().end());
  std::vector<std::string> missing = MissingDesktopClasses(names);
  // The same name can come from several tables: TIWZQJQTabs is both on the palette and in an
  // editor row, so if it were missing it would be gathered twice. std::unique drops only
  // neighbouring repeats, hence the sort first.
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  return missing;
}

// Asks the owner first and then the catalog classes that inherit from it. A custom base class may
// declare a property that only its descendants publish, and a row naming the base would otherwise
// find nothing.
const rtl::TPropInfo* PublishedProperty(const rtl::TClassInfo* AOwner, const char* AProperty) {
  if (const rtl::TPropInfo* p = rtl::GetPropInfo(AOwner, AProperty)) return p;
  // The first descendant in catalog order that publishes the property supplies the information;
  // the others are not compared with it, so the descendants are expected to agree on the
  // property's type.
  for (const TZQClassEntry& e : AllDesktopClasses())
    if (e.Class->InheritsFrom(AOwner))
      if (const rtl::TPropInfo* p = rtl::GetPropInfo(e.Class, AProperty)) return p;
  return nullptr;
}

// Null has two causes here, an owner absent from the catalog and an owner without the property.
// RegisterPropertyEditors rules out the first before it calls, so that null then means a faulty
// row.
const rtl::TPropInfo* DesktopRowProperty(const TZQPropertyRow& ARow) {
  const rtl::TClassInfo* owner = DesktopClass(ARow.Owner);
  return owner ? PublishedProperty(owner, ARow.Property) : nullptr;
}

namespace {

/// The classes this build has of the names, in order.
template <class Names>
std::vector<const rtl::TClassInfo*> Landed(const Names& ANames) {
  // Absent classes are dropped without notice, so the result can be shorter than the list of names
  // and its positions do not line up with it.
  std::vector<const rtl::TClassInfo*> classes;
  for (std::string_view n : ANames)
    if (const rtl::TClassInfo* c = DesktopClass(n)) classes.push_back(c);
  return classes;
}

/// Classes that form files must stream although they are on no palette: the
/// run-time units register them already (so the call changes nothing), and
/// they stay registered when the plug-in goes, which the host's own
/// RegisterClass (withdrawn at unload) would not leave them.
bool KeepsRunTimeRegistration(std::string_view AName) {
  // The question is put only for names in the component editor table, where both of these have a
  // row. A name added here without a row there would have no effect.
  return AName == "TIWZQJQCarouselPanel" || AName == "TIWZQJQResponsiveListItem";
}

// Resolves each class name of the editor table and binds the class to the row's editor.
void RegisterComponentEditors() {
  for (const TZQEditorRow& row : DesktopComponentEditors()) {
    for (std::string_view n : row.ComponentClasses) {
      const rtl::TClassInfo* c = DesktopClass(n);
      // One absent class costs only its own editor; the other classes of the row are still
      // registered.
      if (!c) continue;
      // This goes through rtl rather than the host's ide interface, for the reason given at
      // KeepsRunTimeRegistration; switching the call to the host's would undo the registration at
      // unload.
      if (KeepsRunTimeRegistration(n)) rtl::RegisterClass(c);
      ide::RegisterComponentEditor(c, row.Editor);
    }
  }
}

// Works through all the rows before it complains, so that one exception names every faulty row.
// Two bad rows would read "No property TIWZQJQGridCol.Formatter, TIWZQJQRegion.HorzScrollBar". The
// good rows are already registered by the time it is thrown.
void RegisterPropertyEditors() {
  std::string unknown;
  for (const TZQPropertyRow& row : DesktopPropertyRows()) {
    const rtl::TClassInfo* owner = DesktopClass(row.Owner);
    // An absent owner is tolerated, unlike an absent property: the row is left out here and
    // PendingClasses reports the owner.
    if (!owner) continue;
    // The type handed to the host comes from the property's own run-time information, not from the
    // type name in the row. The editor is registered for the row's owner even when a descendant
    // supplied that information.
    if (const rtl::TPropInfo* p = DesktopRowProperty(row))
      ide::RegisterPropertyEditor(p->PropType(), owner, row.Property, row.Editor);
    else
      unknown += std::string(unknown.empty() ? "" : ", ") + row.Owner + "." + row.Property;
  }
  // A row naming no property is a fault of this build, said at once.
  if (!unknown.empty()) throw rtl::Exception("No property " + unknown);
}

/// The control class names this plug-in gave a painter, for the unload.
std::vector<std::string>& RegisteredPainters() {
  // Filled by DclCompsInitialize and emptied by DclCompsFinalize. The names are kept as strings of
  // their own, and only painters really registered are recorded, so the unload does not withdraw a
  // row that was skipped.
  static std::vector<std::string> names;
  return names;
}

}  // namespace

// Controls are named to the host as strings, so a painter can be registered for a control that the
// class catalog does not hold; only the painter's class has to exist.
void DclCompsInitialize() {
  // The colour list exists before any painter is made.
  CompsPropEditorsInitialize();
  for (const TZQPainterRow& row : DesktopPaintHandlerMap()) {
    // A row whose painter has no class is neither registered nor recorded.
    if (const rtl::TClassInfo* painter = DesktopPainterClass(row.PainterName)) {
      ide::IWRegisterPaintHandler(row.ClassName, painter);
      // Recorded straight after the registration, so that the list and the host's registrations
      // stay in step for DclCompsFinalize.
      RegisteredPainters().emplace_back(row.ClassName);
    }
  }
}

// Registers the palette, the component editors, the property editors and last the custom modules,
// each resolved through the catalog. Painters are not touched here; they belong to
// DclCompsInitialize.
void DclCompsRegister() {
  for (const auto& call : DesktopPalette()) {
    // One call for each class, in table order, with classes absent from the catalog already
    // dropped by Landed. All of them go to the same palette page, whichever group they come from.
    for (const rtl::TClassInfo* c : Landed(call)) ide::RegisterComponents(ZQPalettePage, {c});
  }
  RegisterComponentEditors();
  // This can throw on a faulty property row. The palette and the component editors are registered
  // by then, while the remaining property editors and the custom modules below are not reached.
  RegisterPropertyEditors();
  RegisterCompsPropertyEditors();
  // Both scheduler frames get the same module class; if one is absent from the catalog, the other
  // is still registered.
  for (const rtl::TClassInfo* c : Landed(DesktopModuleClasses()))
    ide::RegisterCustomModule(c, TZQCustomModule::StaticClass());
}

// Withdraws the painters that DclCompsInitialize registered. This function makes no call to
// withdraw the components, editors and modules of DclCompsRegister.
void DclCompsFinalize() {
  CompsPropEditorsFinalize();
  // Goes by the recorded names rather than the painter map, so rows that were skipped at start are
  // not withdrawn.
  for (const std::string& name : RegisteredPainters()) ide::IWUnRegisterPaintHandler(name);
  // Without this a further initialize and finalize in the same process would find the old names
  // still listed and withdraw each of them twice.
  RegisteredPainters().clear();
}

}  // namespace zqdcl

extern "C" {
// C linkage leaves the three entry points with their plain names, so they can be found by name
// from outside; renaming one breaks whoever looks it up. This one has to run before painters are
// needed and is paired with zq_package_finalize.
void zq_package_initialize() { zqdcl::DclCompsInitialize(); }
// Does not depend on the recorded painters, but the table lookups it starts build the class
// catalog if nothing has asked for it yet.
void zq_package_register() { zqdcl::DclCompsRegister(); }
// Calling this with no painters recorded leaves the painter loop with nothing to do.
void zq_package_finalize() { zqdcl::DclCompsFinalize(); }
}
