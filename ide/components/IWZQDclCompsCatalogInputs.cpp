// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQCheckBoxList.h"
#include "components/inputs/IWZQJQColorPicker.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQCreditCardValidator.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQHotKeyHighlight.h"
#include "components/inputs/IWZQJQMemo.h"
#include "components/inputs/IWZQJQMiniColors.h"
#include "components/inputs/IWZQJQMultiSelect.h"
#include "components/inputs/IWZQJQRadio.h"
#include "components/inputs/IWZQJQRating.h"
#include "components/inputs/IWZQJQSelectableList.h"
#include "components/inputs/IWZQJQSlider.h"
#include "components/inputs/IWZQJQSortableList.h"
#include "components/inputs/IWZQJQSpinEdit.h"
#include "components/inputs/IWZQJQTimePicker.h"
// The multi-select header leaves its pictures incomplete.
#include "core/framework/options/IWZQPicture.h"

namespace zqdcl {

// Plain and Ex variants are separate classes and need an entry each, because the lookup matches
// whole names: asking for "TIWZQJQCheckBox" never returns TIWZQJQCheckBoxEx. A variant missing
// here would be left off the palette while its sibling still appeared.
std::vector<TZQClassEntry> DesktopClassesInputs() {
  // TIWZQJQCustomDateTimePicker is on no palette; it owns the DateTime property row. When the
  // owner itself does not publish a row's property, PublishedProperty searches the classes of the
  // whole catalog that inherit from it, so the descendants must be listed as well as the owner for
  // the row to resolve.
  return {
      ZQ_DCL_CLASS(TIWZQJQAutoComplete),
      ZQ_DCL_CLASS(TIWZQJQCheckBox),
      ZQ_DCL_CLASS(TIWZQJQCheckBoxEx),
      ZQ_DCL_CLASS(TIWZQJQCheckBoxList),
      ZQ_DCL_CLASS(TIWZQJQColorPicker),
      ZQ_DCL_CLASS(TIWZQJQComboBox),
      ZQ_DCL_CLASS(TIWZQJQComboBoxEx),
      ZQ_DCL_CLASS(TIWZQJQCreditCardValidator),
      ZQ_DCL_CLASS(TIWZQJQCustomDateTimePicker),
      ZQ_DCL_CLASS(TIWZQJQDatePicker),
      ZQ_DCL_CLASS(TIWZQJQDateTimePicker),
      ZQ_DCL_CLASS(TIWZQJQDropDown),
      ZQ_DCL_CLASS(TIWZQJQEdit),
      ZQ_DCL_CLASS(TIWZQJQHotKeyHighlight),
      ZQ_DCL_CLASS(TIWZQJQMemo),
      ZQ_DCL_CLASS(TIWZQJQMemoEx),
      ZQ_DCL_CLASS(TIWZQJQMiniColors),
      ZQ_DCL_CLASS(TIWZQJQMultiSelect),
      ZQ_DCL_CLASS(TIWZQJQRadioButton),
      ZQ_DCL_CLASS(TIWZQJQRadioButtonEx),
      ZQ_DCL_CLASS(TIWZQJQRadioGroup),
      ZQ_DCL_CLASS(TIWZQJQRadioGroupEx),
      ZQ_DCL_CLASS(TIWZQJQRating),
      ZQ_DCL_CLASS(TIWZQJQSelectableList),
      ZQ_DCL_CLASS(TIWZQJQSlider),
      ZQ_DCL_CLASS(TIWZQJQSortableList),
      ZQ_DCL_CLASS(TIWZQJQSpinEdit),
      ZQ_DCL_CLASS(TIWZQJQTimePicker),
  };
}

}  // namespace zqdcl
