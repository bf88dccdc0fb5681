/*
 * Holds the editing options of a grid column and turns them into the browser scripts that build,
 * fill and read the cell editor. A column's edit options lead to three script writers:
 * DataInitScript for the plug-ins of an ordinary input, CustomElementScript for building a custom
 * editor, and CustomValueScript for reading and writing its value. A custom editor is either a
 * list of input elements, each with an options object matching its kind, or a control moved from
 * the page into the cell; the elements win when both exist. The edit type of the column decides
 * which scripts have content. Functions and pictures of the elements are made on first use, so the
 * writers look at them without creating them.
 */
#include "components/grid/IWZQJQGridColEdit.h"

#include <utility>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

namespace zq {

namespace {

// A function member counts when it has a script or a server handler.
bool HasScript(TIWZQFunc* AFunc) { return AFunc && AFunc->GetHasScript(); }

// An option object's literal in the editor's script ("{}" when it writes nothing).
std::string Literal(TIWZQJSon* AObj) {
  // Both a missing object and an object that yields no JSON end up as "{}", so the text can be
  // placed after "var x =" or as a call argument without breaking the script.
  ISuperObject json = AObj ? AObj->GetJSon() : ISuperObject();
  if (!json) return "{}";
  return TZQScriptWriter().Json(json, TZQJsonDialect::OptionLiteral).Take();
}

}  // namespace

// ===========================================================================
// Data events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColDataEvent, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_DATA_EVENT); }

// The base members come first, then the rows of the option table. The same table drives the
// publishing above, which keeps the published properties and the script members in step; a new
// option belongs in the table, not here.
void TIWZQJQGridColDataEvent::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_DATA_EVENT);
}

RTL_DEFINE_CLASS(TIWZQJQGridColDataEventList, "IWZQJQGrid") {}

TIWZQJQGridColDataEventList::TIWZQJQGridColDataEventList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridColDataEvent::StaticClass()) {}

// ===========================================================================
// Autocomplete and date picker of the editor
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColAutoCompleteOptions, "IWZQJQGrid") {
  // AfterConstruction turns Disabled on for this class, so whether it is saved needs a test of its
  // own instead of the one inherited with the property.
  c.Redeclare("Disabled").Stored(&TIWZQJQGridColAutoCompleteOptions::IsDisabledStored);
}

TIWZQJQGridColAutoCompleteOptions::TIWZQJQGridColAutoCompleteOptions(rtl::TPersistent* AOwner,
                                                                     const std::string& APropName)
    : TIWZQJQAutoCompleteOptions(AOwner, APropName) {}

void TIWZQJQGridColAutoCompleteOptions::AfterConstruction() {
  TIWZQJQAutoCompleteOptions::AfterConstruction();
  // In a cell the open and close rows mark the input instead of styling the
  // list ("close" has a fixed part in this class only): the class's own rows.
  for (auto [row, hook] : {std::pair{acOpen, &OpenedFixedScript}, std::pair{acClose, &ClosedFixedScript}}) {
    // The hook is bound before the row's function is asked for. The result of GetFuncValue is not
    // used; the call is made for its effect on the row.
    ZQBindRowHook(this, row, hook);
    GetFuncValue(row);
  }
  // Off until the developer turns it on. DataInitScript and CustomElementScript take a cleared
  // Disabled as the wish to attach the plug-in, so without this line a plain text column would get
  // an autocomplete list.
  SetDisabled(true);
}

TIWZQJQGridColEditOptions* TIWZQJQGridColAutoCompleteOptions::GetEditOptions() const {
  return OwnerOf<TIWZQJQGridColEditOptions>();
}

// Shared by the open and close hooks, which differ in the value alone: the input gets the
// attribute ispopupopened as the text "true" or "false", not as a boolean. A disabled autocomplete
// contributes no script. The cast relies on the hooks being bound to objects of this class, as
// AfterConstruction does.
std::string TIWZQJQGridColAutoCompleteOptions::PopupMarkScript(TIWZQJSon* AOptions, bool AOpen, bool& ABefore) {
  ABefore = false;
  if (static_cast<TIWZQJQGridColAutoCompleteOptions*>(AOptions)->GetDisabled()) return {};
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Of("this")).Attr("ispopupopened", TZQValue::Str(AOpen ? "true" : "false")); });
}

std::string TIWZQJQGridColAutoCompleteOptions::OpenedFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  return PopupMarkScript(AOptions, true, ABefore);
}

std::string TIWZQJQGridColAutoCompleteOptions::ClosedFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  return PopupMarkScript(AOptions, false, ABefore);
}

void TIWZQJQGridColAutoCompleteOptions::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                                   iw::THttpReply* AResponse) {
  const std::string term = AParams ? AParams->GetValues("term") : std::string();
  TIWZQJQGridColEditOptions* edit = GetEditOptions();
  TIWZQJQGridCol* col = edit ? edit->GetCol() : nullptr;
  // The events live on the component that owns the column, reached through an interface. If that
  // component does not offer the interface, source is null and both functions below stay empty.
  auto* source = dynamic_cast<IIWZQJQGridAutoCompleteSource*>(OwnerOf<rtl::TComponent>());
  // At most one of these is filled: the JSON event is tried first, and the line-based event is
  // looked at if the first has no handler. Both lambdas hold term by reference, so they must not
  // be kept beyond this call.
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQGridGetAutoCompleteDataEvent e = source ? source->GetOnGetAutoCompleteData()
                                                     : TIWZQJQGridGetAutoCompleteDataEvent())
    json = [this, e, col, &term](ISuperObject& AValue) { e(this, col, term, AValue); };
  else if (TIWZQJQGridGetAutoCompleteDataExEvent ex = source ? source->GetOnGetAutoCompleteDataEx()
                                                             : TIWZQJQGridGetAutoCompleteDataExEvent())
    lines = [this, ex, col, &term](rtl::TStrings* AData) { ex(this, col, term, AData); };
  ZQWriteDataReply(AResponse, json, lines, "grid autocomplete list");
}

RTL_DEFINE_CLASS(TIWZQJQGridColDatePickerOptions, "IWZQJQGrid") {
  c.Redeclare("Disabled").Stored(&TIWZQJQGridColDatePickerOptions::IsDisabledStored);
}

TIWZQJQGridColDatePickerOptions::TIWZQJQGridColDatePickerOptions(rtl::TPersistent* AOwner,
                                                                 const std::string& APropName)
    : TIWZQJQDatePickerOptions(AOwner, APropName) {
  // Set in the constructor, so a new column starts without a date picker; DataInitScript would
  // otherwise prefer it to the autocomplete list.
  SetDisabled(true);
}

// ===========================================================================
// Custom edit elements
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsBase, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElemOptionsBase;
  c.Prop("Css", &T::GetCss, &T::SetCss).Default(std::string());
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Default(std::string());
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("Value_", &T::GetValue_, &T::SetValue_).Default(std::string());
  c.Prop("PrimaryElement", &T::GetPrimaryElement, &T::SetPrimaryElement).Default(false);
}

TIWZQJQGridColEditOptionsCustomElemOptionsBase::TIWZQJQGridColEditOptionsCustomElemOptionsBase(
    TIWZQJQGridColEditOptionsCustomElem* AElement)
    : FElement(AElement) {}

rtl::TPersistent* TIWZQJQGridColEditOptionsCustomElemOptionsBase::GetOwner() const { return FElement; }

// Walks from the options to their element, its list, the edit options and the column. Each link
// may be absent, for instance for an element outside a list, and the result is then null; GetImage
// and GetImageUrl allow for that.
TIWZQJQGridCol* TIWZQJQGridColEditOptionsCustomElemOptionsBase::GetColumn() const {
  TIWZQJQGridColEditOptionsCustomElemList* list = FElement ? FElement->GetList() : nullptr;
  return list && list->GetColEditOptions() ? list->GetColEditOptions()->GetCol() : nullptr;
}

void TIWZQJQGridColEditOptionsCustomElemOptionsBase::CheckElements() {
  TIWZQJQGridColEditOptionsCustomElemList* list = FElement ? FElement->GetList() : nullptr;
  if (!list) return;
  // Counts flagged elements across the whole list, the one being changed included. The first flag
  // brings the count to 1 and passes; a second brings it to 2 and raises the error at once.
  int primaries = 0;
  for (int i = 0; i < list->GetCount(); ++i)
    if (TIWZQJQGridColEditOptionsCustomElemOptionsBase* o = list->GetItem(i)->GetElemOptions();
        o && o->GetPrimaryElement() && ++primaries > 1)
      throw EIWZQJQGrid("You can not have more than one element to the return value!");
}

// The flag is stored before the check because CheckElements reads it back through the list. If
// element 0 is already primary and element 2 is set as well, the count reaches 2, the old value
// false is put back and the error goes on to the caller. Clearing the flag cannot break the rule,
// so it skips the check.
void TIWZQJQGridColEditOptionsCustomElemOptionsBase::SetPrimaryElement(bool AValue) {
  const bool old = FPrimaryElement;
  FPrimaryElement = AValue;
  if (!AValue) return;
  try {
    CheckElements();
  } catch (...) {
    FPrimaryElement = old;
    throw;
  }
}

// Some kinds add no properties of their own and need just an empty class definition. The list
// macro applies this one to each of them, and the names are formed by joining the kind to the
// common prefix.
#define ZQ_GRID_CUSTOM_ELEM_DEFINE_PLAIN(K) RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptions##K, "IWZQJQGrid") {}
ZQ_GRID_CUSTOM_ELEM_PLAIN_OPTIONS(ZQ_GRID_CUSTOM_ELEM_DEFINE_PLAIN)
#undef ZQ_GRID_CUSTOM_ELEM_DEFINE_PLAIN

namespace {
// An element's function, made on first read and owned by the element.
TIWZQFunc* ElementFunc(std::unique_ptr<TIWZQFunc>& AFunc, TIWZQJQGridColEditOptionsCustomElem* AElement,
                       const char* AName) {
  // The function is given the element as its owner, not the options object that holds the pointer.
  // The options must therefore free it themselves with FreeFunc when they are replaced while the
  // element lives on.
  if (!AFunc) AFunc.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(AElement), std::string(AName)));
  return AFunc.get();
}
void FreeFunc(std::unique_ptr<TIWZQFunc>& AFunc) {
  // The pointer is taken out of the unique_ptr first, so the function is ended by Free and not by
  // delete. An empty holder is left alone, which makes a second call harmless.
  if (TIWZQFunc* f = AFunc.release()) f->Free();
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsCheckable, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElemOptionsCheckable;
  c.Prop("Checked", &T::GetChecked, &T::SetChecked).Default(false);
  c.Prop("OnChange", &T::GetOnChange, &T::SetOnChange);
}
RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox, "IWZQJQGrid") {}
RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsRadio, "IWZQJQGrid") {}

TIWZQJQGridColEditOptionsCustomElemOptionsCheckable::~TIWZQJQGridColEditOptionsCustomElemOptionsCheckable() {
  FreeFunc(FOnChange);
}

TIWZQFunc* TIWZQJQGridColEditOptionsCustomElemOptionsCheckable::GetOnChange() {
  return ElementFunc(FOnChange, FElement, "OnChange");
}

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsFile, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElemOptionsFile;
  c.Prop("Accept", &T::GetAccept, &T::SetAccept).Default(std::string());
}

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsImage, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElemOptionsImage;
  c.Prop("Alt", &T::GetAlt, &T::SetAlt).Default(std::string());
  // Asks ImageIfAny and not GetImage, because GetImage would create a picture merely by being
  // asked whether there is one to save.
  c.Prop("Image", &T::GetImage, &T::SetImage).Stored([](T* o) { return o->ImageIfAny() != nullptr; });
}

TIWZQJQGridColEditOptionsCustomElemOptionsImage::~TIWZQJQGridColEditOptionsCustomElemOptionsImage() = default;

TIWZQPicture* TIWZQJQGridColEditOptionsCustomElemOptionsImage::GetImage() {
  if (!FImage) {
    TIWZQJQGridCol* col = GetColumn();
    // The name joins the column name and the element's position: column "Photo" with element 2
    // gives "Photo_CustomImage2". It is fixed when the picture is made, so renaming the column or
    // moving the element later does not change it. Without a column the first part is empty, and
    // without an element the number is 0.
    const std::string name =
        (col ? col->GetName() : std::string()) + "_CustomImage" + std::to_string(FElement ? FElement->GetIndex() : 0);
    FImage.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(col), name));
  }
  return FImage.get();
}

// A loaded graphic takes precedence over the address typed into the picture: it is saved and the
// address of the saved copy is returned. With no graphic, or an empty one, the picture's own
// address is used, and with no picture the result is empty and none is created.
std::string TIWZQJQGridColEditOptionsCustomElemOptionsImage::GetImageUrl() {
  if (!FImage) return {};
  vcl::TGraphic* graphic = FImage->GetGraphic();
  if (!graphic || graphic->GetEmpty()) return FImage->GetUrl();
  TIWZQJQGridCol* col = GetColumn();
  TIWZQJQGridColEditOptions* edit = col ? col->GetEditOptions() : nullptr;
  return GraphicSaveAndGetURL(edit ? edit->GetImplComponent() : nullptr, graphic, FImage->GetRenderName(), true, false,
                              "", "", false);
}

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemOptionsText, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElemOptionsText;
  c.Redeclare("Style").Default(std::string(T::kInitialStyle));
  c.Prop("IsAutocomplete", &T::GetIsAutocomplete, &T::SetIsAutocomplete).Default(false);
  c.Prop("IsDatepicker", &T::GetIsDatepicker, &T::SetIsDatepicker).Default(false);
  c.Prop("OnChange", &T::GetOnChange, &T::SetOnChange);
  c.Prop("OnKeydown", &T::GetOnKeydown, &T::SetOnKeydown);
}

TIWZQJQGridColEditOptionsCustomElemOptionsText::TIWZQJQGridColEditOptionsCustomElemOptionsText(
    TIWZQJQGridColEditOptionsCustomElem* AElement)
    : TIWZQJQGridColEditOptionsCustomElemOptionsBase(AElement) {
  // Must equal the default redeclared for Style above. If the two differed, an untouched element
  // would be saved as changed, or a style equal to the declared default would be lost on loading.
  FStyle = kInitialStyle;
}

TIWZQJQGridColEditOptionsCustomElemOptionsText::~TIWZQJQGridColEditOptionsCustomElemOptionsText() {
  FreeFunc(FOnChange);
  FreeFunc(FOnKeydown);
}

// An input carries one plug-in at a time, so turning this on turns the date picker off. Turning it
// off leaves the other flag alone: after autocomplete true and then false, both are off.
// SetIsDatepicker mirrors this.
void TIWZQJQGridColEditOptionsCustomElemOptionsText::SetIsAutocomplete(bool AValue) {
  FIsAutocomplete = AValue;
  if (AValue) FIsDatepicker = false;
}

void TIWZQJQGridColEditOptionsCustomElemOptionsText::SetIsDatepicker(bool AValue) {
  FIsDatepicker = AValue;
  if (AValue) FIsAutocomplete = false;
}

TIWZQFunc* TIWZQJQGridColEditOptionsCustomElemOptionsText::GetOnChange() {
  return ElementFunc(FOnChange, FElement, "OnChange");
}

TIWZQFunc* TIWZQJQGridColEditOptionsCustomElemOptionsText::GetOnKeydown() {
  return ElementFunc(FOnKeydown, FElement, "OnKeydown");
}

// Must name the same class for each kind as NewElemOptions creates. A value outside the
// enumeration is treated as a button in both places, so the two stay consistent even then.
TIWZQJQGridColEditOptionsCustomElemOptionsClass ZQCustomElemOptionsClass(TIWZQJQGridColEditOptionsCustomElemTypes AType) {
  switch (AType) {
    case jqgceocetButton: return TIWZQJQGridColEditOptionsCustomElemOptionsButton::StaticClass();
    case jqgceocetCheckbox: return TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox::StaticClass();
    case jqgceocetFile: return TIWZQJQGridColEditOptionsCustomElemOptionsFile::StaticClass();
    case jqgceocetHidden: return TIWZQJQGridColEditOptionsCustomElemOptionsHidden::StaticClass();
    case jqgceocetImage: return TIWZQJQGridColEditOptionsCustomElemOptionsImage::StaticClass();
    case jqgceocetPassword: return TIWZQJQGridColEditOptionsCustomElemOptionsPassword::StaticClass();
    case jqgceocetRadio: return TIWZQJQGridColEditOptionsCustomElemOptionsRadio::StaticClass();
    case jqgceocetReset: return TIWZQJQGridColEditOptionsCustomElemOptionsReset::StaticClass();
    case jqgceocetSubmit: return TIWZQJQGridColEditOptionsCustomElemOptionsSubmit::StaticClass();
    case jqgceocetText: return TIWZQJQGridColEditOptionsCustomElemOptionsText::StaticClass();
  }
  return TIWZQJQGridColEditOptionsCustomElemOptionsButton::StaticClass();
}

namespace {
// The object made here must fit the kind, because GetJQueryChain casts the options by kind without
// a check. A new kind needs a case here, one in ZQCustomElemOptionsClass and one in the script's
// switch.
TIWZQJQGridColEditOptionsCustomElemOptionsBase* NewElemOptions(TIWZQJQGridColEditOptionsCustomElemTypes AType,
                                                               TIWZQJQGridColEditOptionsCustomElem* AElement) {
  switch (AType) {
    case jqgceocetCheckbox: return new TIWZQJQGridColEditOptionsCustomElemOptionsCheckBox(AElement);
    case jqgceocetFile: return new TIWZQJQGridColEditOptionsCustomElemOptionsFile(AElement);
    case jqgceocetHidden: return new TIWZQJQGridColEditOptionsCustomElemOptionsHidden(AElement);
    case jqgceocetImage: return new TIWZQJQGridColEditOptionsCustomElemOptionsImage(AElement);
    case jqgceocetPassword: return new TIWZQJQGridColEditOptionsCustomElemOptionsPassword(AElement);
    case jqgceocetRadio: return new TIWZQJQGridColEditOptionsCustomElemOptionsRadio(AElement);
    case jqgceocetReset: return new TIWZQJQGridColEditOptionsCustomElemOptionsReset(AElement);
    case jqgceocetSubmit: return new TIWZQJQGridColEditOptionsCustomElemOptionsSubmit(AElement);
    case jqgceocetText: return new TIWZQJQGridColEditOptionsCustomElemOptionsText(AElement);
    case jqgceocetButton: break;
  }
  return new TIWZQJQGridColEditOptionsCustomElemOptionsButton(AElement);
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElem, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptionsCustomElem;
  c.Prop("Name", &T::GetName, &T::SetName).Stored(&T::IsNameStored);
  c.Prop("ElemType", &T::GetElemType, &T::SetElemType).Default(jqgceocetButton);
  c.Prop("ElemOptions", &T::GetElemOptions, &T::SetElemOptions);
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
}

// An element has an options object from the start, a button's, in line with the published default
// of ElemType. Other methods use FElemOptions without testing it for null and depend on this.
TIWZQJQGridColEditOptionsCustomElem::TIWZQJQGridColEditOptionsCustomElem(rtl::TCollection* Collection)
    : TZQCollectionItem(Collection), FElemOptions(NewElemOptions(jqgceocetButton, this)) {}

TIWZQJQGridColEditOptionsCustomElem::~TIWZQJQGridColEditOptionsCustomElem() {
  // The options go first, while the element is still whole: they point back to it, and the
  // functions they free in their destructors were created with it as owner.
  FElemOptions.reset();
  FreeFunc(FOnClick);
}

// Copies into the objects this element already has instead of sharing those of the source.
// Anything that is not such an element is left to the base class.
void TIWZQJQGridColEditOptionsCustomElem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQGridColEditOptionsCustomElem*>(Source)) {
    // The kind first: the options copied next are of its class.
    SetElemType(src->GetElemType());
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

TIWZQJQGridColEditOptionsCustomElemList* TIWZQJQGridColEditOptionsCustomElem::GetList() const {
  return dynamic_cast<TIWZQJQGridColEditOptionsCustomElemList*>(GetCollection());
}

// Column 3 with its element 1 gives "3_CustomElemItem1". The text is worked out from the present
// positions on each call, so it changes when the column or the element is moved. If no column can
// be reached, 0 takes its place.
std::string TIWZQJQGridColEditOptionsCustomElem::GetInternalName() const {
  TIWZQJQGridColEditOptionsCustomElemList* list = GetList();
  TIWZQJQGridCol* col = list && list->GetColEditOptions() ? list->GetColEditOptions()->GetCol() : nullptr;
  return std::to_string(col ? col->GetIndex() : 0) + "_CustomElemItem" + std::to_string(GetIndex());
}

// Setting the present kind again keeps the options. A real change throws them away with their
// values and scripts, and pointers obtained earlier from GetElemOptions are no longer valid. The
// kind is recorded last, so if making the new options fails, the old kind and the old options
// remain together.
void TIWZQJQGridColEditOptionsCustomElem::SetElemType(TIWZQJQGridColEditOptionsCustomElemTypes AValue) {
  if (AValue == FElemType && FElemOptions) return;
  FElemOptions.reset(NewElemOptions(AValue, this));
  FElemType = AValue;
}

// Copies the properties and leaves AValue with the caller. Null and the element's own object
// change nothing. The classes must be identical: file options given to a text element raise the
// conversion error, so ElemType has to be set beforehand.
void TIWZQJQGridColEditOptionsCustomElem::SetElemOptions(TIWZQJQGridColEditOptionsCustomElemOptionsBase* AValue) {
  if (!AValue || AValue == FElemOptions.get()) return;
  if (AValue->ClassType() != FElemOptions->ClassType())
    throw rtl::EConvertError(rtl::Format("Cannot assign a %s to a %s", {AValue->ClassName(), FElemOptions->ClassName()}));
  ZQCopyPublishedProps(AValue, FElemOptions.get(), {}, true);
}

TIWZQFunc* TIWZQJQGridColEditOptionsCustomElem::GetOnClick() { return ElementFunc(FOnClick, this, "OnClick"); }

// Builds one JavaScript expression: a new input followed by a chained call for each property that
// is set. A disabled text element with class "c" gets .attr("name",...), then .attr("class","c"),
// .attr("disabled","disabled") and .attr("type","text"). Empty strings and false flags add
// nothing. CustomElementScript assigns the expression to a variable.
std::string TIWZQJQGridColEditOptionsCustomElem::GetJQueryChain() {
  TIWZQJQGridColEditOptionsCustomElemOptionsBase* o = FElemOptions.get();
  TZQScriptWriter js(TZQPart::Select("<input>").Code() + ".attr(\"name\",");
  js.Str(GetName()).Code(")");
  auto attr = [&](const char* AName, const std::string& AValue, bool ABreak) {
    js.Code(std::string(".attr(\"") + AName + "\",").Str(AValue).Code(")");
    if (ABreak) js.Break();
  };
  if (!o->GetCss().empty()) attr("class", o->GetCss(), true);
  if (o->GetDisabled()) js.Code(".attr(\"disabled\",\"disabled\")").Break();
  if (!o->GetValue_().empty()) attr("value", o->GetValue_(), true);
  if (o->GetReadOnly()) js.Code(".attr(\"readonly\",\"readonly\")").Break();
  // The style is a JSON object of CSS properties, written as the developer
  // wrote it; one that could end the page's script is written again by the
  // JSON writer, and text that is no object is left out.
  if (ISuperObject style = o->GetStyle().empty() ? ISuperObject() : SO(o->GetStyle());
      style && style->GetDataType() == stObject) {
    // The developer's text goes in unchanged except for outer blanks: {"color":"red"} becomes
    // .css({"color":"red"}). Parsing it beforehand serves to tell an object from other text.
    if (o->GetStyle().find('<') == std::string::npos)
      js.Code(".css(" + rtl::Trim(o->GetStyle()) + ")").Break();
    else
      js.Code(".css(").Json(style, TZQJsonDialect::Setter).Code(")").Break();
  }
  // This mark is how the scripts find the input that stands for the cell's value;
  // CustomElementScript and CustomValueScript select it by exactly this text.
  if (o->GetPrimaryElement()) js.Code(".attr(\"rel\",\"primaryelement\")").Break();
  auto type = [&](const char* AType) { js.Code(std::string(".attr(\"type\",\"") + AType + "\")").Break(); };
  auto event = [&](const char* AAttr, TIWZQFunc* AFunc) {
    // The script becomes the text of an HTML event attribute, which is why it goes through Str in
    // attr as a quoted string and not as code. A function that was made but has neither a script
    // nor a server handler writes no attribute.
    if (HasScript(AFunc)) attr(AAttr, AFunc->ScriptToHTML(), false);
  };
  auto checkable = [&]() {
    auto* c = static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsCheckable*>(o);
    if (c->GetChecked()) js.Code(".attr(\"checked\",\"checked\")").Break();
    event("onchange", c->OnChangeIfAny());
  };
  // The casts in these cases are unchecked and hold because SetElemType replaces the options and
  // the kind together.
  switch (FElemType) {
    case jqgceocetButton: type("button"); break;
    case jqgceocetCheckbox: type("checkbox"); checkable(); break;
    case jqgceocetFile: type("file"); break;
    case jqgceocetHidden: type("hidden"); break;
    case jqgceocetImage: {
      auto* img = static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsImage*>(o);
      type("image");
      if (!img->GetAlt().empty()) attr("alt", img->GetAlt(), true);
      attr("src", img->GetImageUrl(), true);
      break;
    }
    case jqgceocetPassword: type("password"); break;
    case jqgceocetRadio: type("radio"); checkable(); break;
    case jqgceocetReset: type("reset"); break;
    case jqgceocetSubmit: type("submit"); break;
    case jqgceocetText: {
      auto* text = static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsText*>(o);
      type("text");
      event("onchange", text->OnChangeIfAny());
      event("onkeydown", text->OnKeydownIfAny());
      break;
    }
  }
  // The click function belongs to the element and not to its options, so it applies to every kind
  // and survives a change of kind. The field is read directly, since GetOnClick would create an
  // empty function.
  event("onclick", FOnClick.get());
  return js.Take();
}

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptionsCustomElemList, "IWZQJQGrid") {}

TIWZQJQGridColEditOptionsCustomElemList::TIWZQJQGridColEditOptionsCustomElemList(
    TIWZQJQGridColEditOptions* AEditOptions, const std::string& APropName)
    : TZQCollection(TIWZQJQGridColEditOptionsCustomElem::StaticClass()),
      FEditOptions(AEditOptions),
      FPropName(APropName) {}

rtl::TPersistent* TIWZQJQGridColEditOptionsCustomElemList::GetOwner() const { return FEditOptions; }

// If no element is flagged the first one stands in, and an empty list gives null. The loop runs to
// the end, so the last flagged element is the one returned; SetPrimaryElement normally allows just
// one.
TIWZQJQGridColEditOptionsCustomElem* TIWZQJQGridColEditOptionsCustomElemList::GetPrimaryElement() const {
  TIWZQJQGridColEditOptionsCustomElem* primary = nullptr;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetElemOptions()->GetPrimaryElement()) primary = GetItem(i);
  return primary ? primary : GetCount() > 0 ? GetItem(0) : nullptr;
}

// The list has no names or container of its own and passes these four questions on to its edit
// options. Without them it answers null or an empty string.
IIWZQJSContainer* TIWZQJQGridColEditOptionsCustomElemList::GetZQJSContainer() {
  return FEditOptions ? FEditOptions->GetZQJSContainer() : nullptr;
}
rtl::TComponent* TIWZQJQGridColEditOptionsCustomElemList::GetImplComponent() {
  return FEditOptions ? FEditOptions->GetImplComponent() : nullptr;
}
std::string TIWZQJQGridColEditOptionsCustomElemList::GetHTMLName() {
  return FEditOptions ? FEditOptions->GetHTMLName() : std::string();
}
std::string TIWZQJQGridColEditOptionsCustomElemList::GetIWCLName() {
  return FEditOptions ? FEditOptions->GetIWCLName() : std::string();
}

// ===========================================================================
// Edit options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColEditOptions, "IWZQJQGrid") {
  using T = TIWZQJQGridColEditOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_EDIT_OPTIONS);
  // The server's: the elements reach the browser as the custom element
  // script, the control and its alignment as the placing of the control.
  c.Prop("CustomElements", &T::GetCustomElements, &T::SetCustomElements)
      .Stored([](T* o) { return o->CustomElementsIfAny() && o->CustomElementsIfAny()->GetCount() > 0; })
      .Attribute(zqpaServerOnly);
  c.Prop("Control", &T::GetControl, &T::SetControl).Attribute(zqpaServerOnly);
  c.Prop("ControlAlign", &T::GetControlAlign, &T::SetControlAlign).Default(vcl::alNone).Attribute(zqpaServerOnly);
}

TIWZQJQGridColEditOptions::TIWZQJQGridColEditOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQGridColEditOptions::~TIWZQJQGridColEditOptions() {
  FControl.Set(nullptr);
  FCustomElements.reset();
}

void TIWZQJQGridColEditOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_EDIT_OPTIONS);
}

TIWZQJQGridCol* TIWZQJQGridColEditOptions::GetCol() const { return dynamic_cast<TIWZQJQGridCol*>(GetOwner()); }

TIWZQJQGridColEditOptionsCustomElemList* TIWZQJQGridColEditOptions::GetCustomElements() {
  if (!FCustomElements) FCustomElements = std::make_unique<TIWZQJQGridColEditOptionsCustomElemList>(this, "CustomElements");
  return FCustomElements.get();
}

void TIWZQJQGridColEditOptions::SetCustomElements(TIWZQJQGridColEditOptionsCustomElemList* AValue) {
  // The values are copied into the column's own list, so AValue stays with the caller and pointers
  // to this list remain valid.
  GetCustomElements()->Assign(AValue);
}

vcl::TControl* TIWZQJQGridColEditOptions::GetControl() const { return dynamic_cast<vcl::TControl*>(FControl.Get()); }

// Assigning a control also switches the column to the custom edit type, since CustomElementScript
// and CustomValueScript write nothing for other types. Removing the control leaves the edit type
// as it is. The design-time message comes last, after the control and the type are stored, and is
// skipped while the owning component is being loaded.
void TIWZQJQGridColEditOptions::SetControl(vcl::TControl* AValue) {
  if (AValue == GetControl()) return;
  FControl.Set(AValue);
  if (!AValue) return;
  if (TIWZQJQGridCol* col = GetCol()) col->SetEditType(gcetCustom);
  rtl::TComponent* owner = GetImplComponent();
  const bool loading = owner && owner->GetComponentState().Contains(rtl::csLoading);
  if (IsDesigning() && !loading && !dynamic_cast<IIWZQJQGridControl*>(AValue))
    throw EIWZQJQGrid(
        "Note: This type of control does not support automatic get/set value. You have to implement it using "
        "Colum.EditOptions.OnCustomValueElement.Script!");
}

// The text is parsed on each call, and text that is empty or no JSON object adds nothing. The
// members are put at the top level, so {"size":10} arrives as "size" beside the other options and
// not in an object of its own.
bool TIWZQJQGridColEditOptions::OtherOptionsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Its members become members of "editoptions".
  auto* o = static_cast<TIWZQJQGridColEditOptions*>(AOptions);
  if (ISuperObject other = SO(o->GetOtherOptions()); other && other->GetDataType() == stObject)
    for (const auto& entry : *other->AsObject()) AJson->AsObject()->PutO(entry.Name, entry.Ptr);
  return true;
}

bool TIWZQJQGridColEditOptions::DataUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // A select list the column fills on the server: its address.
  auto* o = static_cast<TIWZQJQGridColEditOptions*>(AOptions);
  TIWZQJQGridCol* col = o->GetCol();
  // The address of the server's list is for a select column with a handler for its data, and just
  // when the developer gave neither a DataUrl nor fixed values. If any of these conditions fails,
  // AJson is left alone and the answer is false.
  if (!col || !o->GetDataUrl().empty() || !o->GetValue().empty() || col->GetEditType() != gcetSelect ||
      !col->GetOnGetEditSelectData().Assigned())
    return false;
  // At design time the answer is still true but no address is written.
  if (!o->IsDesigning()) AJson->PutS("dataUrl", col->GetServerEditDataUrl());
  return true;
}

// False for a custom column, where CustomElementScript attaches the date picker and the
// autocomplete list to single text elements. True for other edit types and when there is no
// column.
bool TIWZQJQGridColEditOptions::EditorPluginValue(TIWZQJSon* AOptions, const ISuperObject&) {
  TIWZQJQGridCol* col = static_cast<TIWZQJQGridColEditOptions*>(AOptions)->GetCol();
  return !(col && col->GetEditType() == gcetCustom);
}

// ATarget is the name of a JavaScript variable, "obj" or for instance "elem0", and is written as
// code. Several date pickers may end up in one function: repeating "var dtOpts" is allowed in
// JavaScript, and each block assigns it again before using it.
std::string TIWZQJQGridColEditOptions::DatePickerInitScript(const std::string& ATarget) {
  TIWZQJQGridColDatePickerOptions* dp = GetDatePickerOptions();
  // Its lines joined with the debug line break; after the language's
  // defaults the start goes on one indentation deeper.
  TIWZQJScript lines;
  lines.Add("var dtOpts = " + Literal(dp) + ";");
  std::string indent;
  // The later arguments of extend win, so the column's own options override those of the language.
  // The empty object as the first argument receives the result and keeps the shared regional
  // settings from being changed. English (UK) skips the step and uses the options alone.
  if (dp->GetRegional() != dporEnglishUK) {
    lines.Add(TZQScriptWriter("dtOpts = ")
                  .Code(ZQJQuery)
                  .Code(".extend({},")
                  .Code(ZQJQuery)
                  .Code(".datepicker.regional[")
                  .Str(dp->RegionalCode())
                  .Code("],dtOpts);")
                  .Take());
    indent = ZQIfDebug(JQIdent(1));
  }
  lines.Add(indent + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
              ops.At(TZQPart::Of(ATarget)).Method("datepicker", {TZQValue::Code("dtOpts")});
            }));
  return ZQLinesText(TZQBreaks::Between, lines);
}

std::string TIWZQJQGridColEditOptions::AutoCompleteInitScript(const std::string& ATarget) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Of(ATarget)).Method("autocomplete", {TZQValue::Code(Literal(GetAutoCompleteOptions()))});
  });
}

// Chooses one start script. A custom column is decided first, then the date picker, then the
// autocomplete list; if both plug-ins are enabled, the date picker alone is attached. With
// neither, the script is empty.
std::string TIWZQJQGridColEditOptions::DataInitScript() {
  TIWZQJQGridCol* col = GetCol();
  // A custom column ends here even when the result is empty, so the plug-ins below are not
  // attached to it. Its control gets a script just in a grid with cell editing, and just if it
  // implements the grid control interface.
  if (col && col->GetEditType() == gcetCustom) {
    TIWZQJQGridOptions* grid = col->GetColModel() ? col->GetColModel()->GetGridOptions() : nullptr;
    auto* ctrl = dynamic_cast<IIWZQJQGridControl*>(GetControl());
    return grid && grid->GetCellEdit() && ctrl ? ctrl->jsAfterAttach() : std::string();
  }
  if (!GetDatePickerOptions()->GetDisabled()) return DatePickerInitScript("obj");
  if (!GetAutoCompleteOptions()->GetDisabled()) {
    TIWZQJScript lines;
    // The loading line must come before the start line, which calls the autocomplete method on the
    // input.
    lines.Add(TZQScriptWriter("ZQLoadFile(").Str(ZQJsUrlBase + jqAutoCompleteHtmlFileName(), '\'').Code(");").Take());
    lines.Add(AutoCompleteInitScript("obj"));
    return ZQLinesText(TZQBreaks::Between, lines);
  }
  return {};
}

// Writes the body of the function that returns the editor's element. Elements are used whenever
// the list holds one, even if a control is assigned too; with neither, the script is empty. Either
// way the inputs or the control are gathered in a new div, which the script returns.
std::string TIWZQJQGridColEditOptions::CustomElementScript() {
  TIWZQJQGridCol* col = GetCol();
  if (!col || col->GetEditType() != gcetCustom) return {};
  if (FCustomElements && FCustomElements->GetCount() > 0) {
    // The statements joined with the debug line break, the answer last.
    TIWZQJScript s;
    s.Add("var div = jQuery(\"<div/>\");");
    // A plug-in needs two consents: the column's options must be enabled here, and the single text
    // element must ask for it by its own flag. An element marked as a date picker stays a plain
    // input while the column's date picker is disabled.
    const bool ac = !GetAutoCompleteOptions()->GetDisabled(), dp = !GetDatePickerOptions()->GetDisabled();
    bool primary = false;
    for (int i = 0; i < FCustomElements->GetCount(); ++i) {
      TIWZQJQGridColEditOptionsCustomElem* e = FCustomElements->GetItem(i);
      primary = primary || e->GetElemOptions()->GetPrimaryElement();
      // The variables are numbered by position, so two elements become elem0 and elem1. The
      // plug-in scripts below receive the same name and must follow the line that declares it.
      const std::string var = "elem" + std::to_string(i);
      s.Add("var " + var + " = " + e->GetJQueryChain() + ";");
      s.Add(var + ".appendTo(div);");
      // Checking the kind first is what makes the cast on the next line valid.
      if (e->GetElemType() != jqgceocetText) continue;
      auto* text = static_cast<TIWZQJQGridColEditOptionsCustomElemOptionsText*>(e->GetElemOptions());
      if (text->GetIsAutocomplete() && ac) s.Add(AutoCompleteInitScript(var));
      if (text->GetIsDatepicker() && dp) s.Add(DatePickerInitScript(var));
    }
    // The plugin hands the cell's value only to this function: the primary
    // element shows it (else the editor opens empty and a save loses it).
    if (primary)
      s.Add(TZQWidgetOps::Text([](TZQWidgetOps& ops) {
        ops.At(TZQPart::Of("\"input[rel='primaryelement']\",div")).Method("val", {TZQValue::Code("value")});
      }));
    s.Add("return div;");
    return ZQLinesText(TZQBreaks::Between, s);
  }
  vcl::TControl* control = GetControl();
  if (!control) return {};
  TIWZQJQGridOptions* grid = col->GetColModel() ? col->GetColModel()->GetGridOptions() : nullptr;
  const bool cellEdit = grid && grid->GetCellEdit();
  // Name of a script variable that can hold the control between edits. A grid with HTML name GRID1
  // and column index 2 gives "GRID1_ctrlhtml_2", so the columns of a grid do not share one.
  const std::string held = GetHTMLName() + "_ctrlhtml_" + std::to_string(col->GetIndex());
  const std::string id = ZQGridEditControlId(control);
  TIWZQJScript js;
  js.Add("var ctrl;");
  // The test uses typeof because the variable may not have been declared yet, and a direct read
  // would then stop the script. A control that is out of the page cannot be found by its id and
  // has to come from the variable.
  js.Add("if (typeof(" + held + ") == \"undefined\") {");
  js.Add("  ctrl = " + TZQPart::Id(id).Code() + ";");
  // The key handler is bound in the branch that fetches the control from the page. A control taken
  // from the variable is not bound again there, because detach keeps its handlers and a second
  // binding would handle each key twice.
  if (grid && grid->GetInlineEditing()) {
    js.Add("var el = " + TZQPart::Id(id).Code() + ";");
    TIWZQJQCustomGrid* owner = OwnerOf<TIWZQJQCustomGrid>();
    js.Add("el.bind(\"keydown\",function(e){ return " + (owner ? owner->GetIDJQuery() : std::string("$()")) +
           ".handleKeys(e,el); });");
  }
  js.Add("} else {");
  js.Add("  ctrl = " + held + ";");
  js.Add("}");
  js.Add("var div = " + TZQPart::Of("\"<div/>\"").Code() + ";");
  if (cellEdit) js.Add("div.css(\"white-space\",\"normal\");");
  // The control's own preparation has to run while it is still in its place on the page, so it
  // goes before the detach line.
  if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(control))
    if (std::string before = gc->jsBeforeDetach(cellEdit, "custom_element"); !before.empty()) js.Add(before);
  // Uses detach and not remove: jQuery's remove would drop the control's event handlers and data,
  // and it would come into the cell without its behaviour.
  js.Add("var det_html = ctrl.detach();");
  js.Add("div.append(det_html);");
  // Overrides the placing and hiding the control had on the page, so that it shows inside the cell
  // and does not keep its old position.
  js.Add("ctrl.css({\"position\":\"relative\",\"visibility\":\"inherit\",\"left\":0,\"top\":0});");
  // Emptied once the control is in use, so a later run looks for it on the page unless the
  // variable has been filled again.
  js.Add(held + " = undefined;");
  js.Add("return div;");
  return js.GetText();
}

// A drop-down that is also a script container is addressed by the container's HTML name; other
// controls, and a drop-down that is no container, use the general name lookup. CustomElementScript
// selects the control by the result, so it must be the id that the page really has.
std::string ZQGridEditControlId(vcl::TControl* AControl) {
  if (dynamic_cast<IIWZQJQDropDownInterface*>(AControl))
    if (auto* js = dynamic_cast<IIWZQJSContainer*>(AControl)) return js->GetHTMLName();
  return ZQGetCtrlHTMLName(AControl);
}

// Makes the same choice as CustomElementScript, elements before control, because the elem it
// receives was built there. For elements, "get" returns the text of the marked input and "set"
// writes value into it.
std::string TIWZQJQGridColEditOptions::CustomValueScript() {
  TIWZQJQGridCol* col = GetCol();
  if (!col || col->GetEditType() != gcetCustom) return {};
  if (FCustomElements && FCustomElements->GetCount() > 0) {
    TIWZQJScript lines;
    lines.Add("if(operation == 'get') {");
    lines.Add("return jQuery(elem).find(\"input[rel='primaryelement']\").val();");
    lines.Add("} else if(operation == 'set') {");
    lines.Add(TZQPart::Of("\"input[rel='primaryelement']\",elem").Code() + ".val(value); }");
    return ZQLinesText(TZQBreaks::AfterEach, lines);
  }
  // The control reads and writes the cell in its own terms, given the
  // column's "value" text (a check box's "<checked>:<unchecked>").
  if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(GetControl())) return gc->GetCustomValueScript(GetValue());
  // Reached with no control, or with one that cannot read and write a cell itself; the developer's
  // own script then has to do it, as the message in SetControl says.
  return {};
}

// This and the next two are static so that they can serve as hooks, which receive the options as
// the base type. Each casts back, reports false in ABefore and hands the work to the matching
// script method.
std::string TIWZQJQGridColEditOptions::DataInitFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQGridColEditOptions*>(AOptions)->DataInitScript();
}

std::string TIWZQJQGridColEditOptions::CustomElementFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQGridColEditOptions*>(AOptions)->CustomElementScript();
}

std::string TIWZQJQGridColEditOptions::CustomValueFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQGridColEditOptions*>(AOptions)->CustomValueScript();
}

// ===========================================================================
// The tree grid's icons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridOptionsTreeIcons, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_TREE_ICONS); }

void TIWZQJQGridOptionsTreeIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_TREE_ICONS);
}

// ===========================================================================
// Edit rules and form options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColEditRules, "IWZQJQGrid") {
  // The table publishes the bounds first and the loop then changes how they are saved; Redeclare
  // needs the property to exist already.
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_EDIT_RULES);
  for (const char* bound : {"MinValue", "MaxValue"})
    c.Redeclare(bound).Stored(&TIWZQJQGridColEditRules::IsBoundStored);
}

void TIWZQJQGridColEditRules::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_EDIT_RULES);
}

// A bound is saved just together with the integer rule. With Integer_ off, a MinValue of 5 is not
// written, whatever IsIntegerStored would answer.
bool TIWZQJQGridColEditRules::IsBoundStored(int AIndex) { return GetInteger_() && IsIntegerStored(AIndex); }

RTL_DEFINE_CLASS(TIWZQJQGridColFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_COL_FORM_OPTIONS); }

void TIWZQJQGridColFormOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COL_FORM_OPTIONS);
}

}  // namespace zq
