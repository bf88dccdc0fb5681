#include "components/grid/IWZQJQGridOptions.h"

#include "core/framework/common/IWZQJQCommonText.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridOptionsTreeIcons, "IWZQJQGrid") {}

// ===========================================================================
// TIWZQJQGridOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_OPTIONS); }

TIWZQJQGridOptions::TIWZQJQGridOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQGridOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_OPTIONS);
}

int TIWZQJQGridOptions::GetSystemColCount() {
  return (GetMultiSelect() ? 1 : 0) + (GetSubGrid() || GetRowNumbers() ? 1 : 0);
}

std::vector<std::string> TIWZQJQGridOptions::GetColNamesArray() {
  std::vector<std::string> names;
  TIWZQJQGridColModel* model = GetColModel();
  for (int i = 0; i < model->GetCount(); ++i) names.push_back(model->GetItem(i)->GetCaption());
  return names;
}

std::string TIWZQJQGridOptions::GetColNames() {
  std::string out;
  for (const std::string& caption : GetColNamesArray()) {
    out += out.empty() ? "[" : ",";
    out += JQQuotedStr(caption);
  }
  return out.empty() ? out : out + "]";
}

TIWZQJQGridOptions* TIWZQJQGridColModel::GetGridOptions() const {
  return dynamic_cast<TIWZQJQGridOptions*>(GetOwner());
}

std::string TIWZQJQGridColModel::GetPosJSon() const {
  TIWZQJQGridOptions* options = GetGridOptions();
  return GetPosJSon(options ? options->GetSystemColCount() : 0);
}

bool TIWZQJQGridOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName == "AutoEncode") {
    if (GetAutoEncode()) AJson->PutB("autoencode", true);
    return true;
  }
  // Read by the grid itself (the header row, the inline save), never by the plugin.
  if (APropName == "ColumnHeaders" || APropName == "InlineEditing") return true;
  return TIWZQJSon::GetCustomJq(APropName, AJson);
}

void TIWZQJQGridOptions::SetGrouping(bool AValue) {
  if (AValue) {
    SetScroll(rtl::Variant(false));
    SetBooleanValue(jqgoRowNumbers, false);
    SetBooleanValue(jqgoSubGrid, false);
    SetBooleanValue(jqgoTreeGrid, false);
    SetBooleanValue(jqgoGridView, true);
  }
  SetBooleanValue(jqgoGrouping, AValue);
}

void TIWZQJQGridOptions::SetMultiSelect(bool AValue) {
  SetBooleanValue(jqgoMultiSelect, AValue);
  if (!AValue) FSelRows.clear();
}

void TIWZQJQGridOptions::SetInlineEditing(bool AValue) {
  SetBooleanValue(jqgoInlineEditing, AValue);
  GetOnBeforeSaveCell()->SetOnSimpleEvent(AValue ? rtl::TNotifyEvent(this, &TIWZQJQGridOptions::BeforeSaveCell)
                                                 : rtl::TNotifyEvent());
}

void TIWZQJQGridOptions::BeforeSaveCell(rtl::TObject*) {
  // The grid answers the inline save with its provider (comes with the
  // grid's requests).
}

}  // namespace zq
