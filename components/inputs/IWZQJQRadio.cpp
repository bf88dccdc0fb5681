/*
 * Implements radio buttons and radio groups that exist twice: as server-side controls and as
 * browser INPUTs driven by a jQuery "checkbox" plugin, plus two simpler controls built on the
 * framework's own radio classes. A full render writes the markup in GetHtmlTag and creates the
 * plugin in WriteWidgetScript. During a callback, setters mark rows in FChanges and
 * WriteWidgetScript sends just those rows. The user's choice comes back through a hidden input
 * into SetValue, which updates the control and then its data link. DataLinkUpdateData carries the
 * state into the database field, and the ShowField code carries the field back into the control.
 */
#include "components/inputs/IWZQJQRadio.h"

#include <algorithm>
#include <climits>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

namespace {

// The dynamic_cast also accepts descendants of the integer field class, and a null field gives
// false. An integer field holds an item's index, while other fields hold its value or text; the
// reading and the writing side must both use this test, or they would disagree on what is stored.
bool IsIntegerField(const db::TField* AField) { return dynamic_cast<const db::TIntegerField*>(AField) != nullptr; }
bool IsBooleanField(const db::TField* AField) { return dynamic_cast<const db::TBooleanField*>(AField) != nullptr; }

/// The class a highlight style puts on the plugin's box.
std::string StyleClass(TIWZQJQCheckRadioStyle AStyle) {
  // The default style gives an empty text, so returning an item to it sends an empty "style"
  // option in place of the earlier class.
  switch (AStyle) {
    case jqcrHighlight: return "ui-state-highlight";
    case jqcrError: return "ui-state-error";
    default: return {};
  }
}

/// Appends the caption LABEL of a radio INPUT (no class: the plugin finds it
/// by its "for").
void AddCaption(iw::TIWHTMLTag* AParent, const std::string& AFor, const std::string& ACaption) {
  iw::TIWHTMLTag* label = AParent->AddTag("label");
  // The "for" text must equal the ID of the INPUT. The callers pass the same id string to both,
  // before or after the INPUT according to the caption position.
  label->AddStringParam("for", AFor);
  label->AddText(ACaption);
}

/// The arguments of a plugin method that takes a text: `"<method>",<text>`
/// (the text as a literal), for the rows that call the plugin with a text.
TZQValue PluginText(std::string_view AMethod, const std::string& AText) {
  // The result is a ready argument list, so it is wrapped as code; wrapping it as a text would
  // quote it a second time. Method setCaption with text Yes gives the two literals
  // "setCaption","Yes", and the writer's Str turns the caller's text into a literal.
  return TZQValue::Code(TZQScriptWriter().Str(AMethod).Code(",").Str(AText).Take());
}

// --- the radio button Ex's own rows ------------------------------------------

TZQPart ButtonInput(TIWZQJQCustomRadioButtonEx* AButton) { return TZQPart::Element(AButton); }

/// What the button shows beside its plugin's options: a change during a
/// callback is sent once, with its last value.
enum TButtonRow { brCaption, brValue, brGroup };
// Indexed by TButtonRow, so the entries must stay in the order of that enum. Each value is read
// from the button when the row is written, not when it is marked, which is why several changes in
// one callback end as one call with the last value.
const TZQRow<TIWZQJQCustomRadioButtonEx> kButtonRows[] = {
    {"Caption", TZQChannel::Method, "checkbox", &ButtonInput,
     [](TIWZQJQCustomRadioButtonEx* b) { return PluginText("setCaption", b->GetCaption()); }, "", ""},
    {"Value", TZQChannel::Method, "checkbox", &ButtonInput,
     [](TIWZQJQCustomRadioButtonEx* b) { return PluginText("setValue", b->GetValue()); }, "", ""},
    {"Group", TZQChannel::Attr, "NAME", &ButtonInput,
     [](TIWZQJQCustomRadioButtonEx* b) { return TZQValue::Str(b->GetGroup()); }, "", ""},
};

// --- the radio group Ex's rows -------------------------------------------------

/// Every radio button of a group: the INPUTs inside its DIV.
TZQPart GroupRadios(TIWZQJQCustomRadioGroupEx* AGroup) { return TZQPart::Within(AGroup->GetHTMLName(), ":radio"); }

/// The radio button of the item at `AIndex`.
TZQPart ItemRadio(TIWZQJQCustomRadioGroupEx* AGroup, int AIndex) {
  // Finds the INPUT by the "itemindex" attribute that GetHtmlTag writes. For index 2 the selector
  // is :radio[itemindex='2'] inside the group's DIV. An index without a button simply matches
  // nothing, as jQuery calls on an empty set do nothing.
  return TZQPart::Within(AGroup->GetHTMLName(), ":radio[itemindex='" + std::to_string(AIndex) + "']");
}

// The item must belong to a group, since the result of GetRadioGroup is used unchecked. That holds
// for rows written from marks, because an item is marked only through its group, and for the items
// a group walks through itself.
TZQPart ItemRadio(TIWZQJQRadioGroupItem* AItem) { return ItemRadio(AItem->GetRadioGroup(), AItem->GetIndex()); }

// GetPictureOptions creates the options when there are none, so the picture rows are marked only
// after ShownPicture has found a picture in the markup.
TZQPart ItemPicture(TIWZQJQRadioGroupItem* AItem) { return TZQPart::Id(AItem->GetPictureOptions()->GetPictureID()); }

/// The item's picture as the markup shows it (null when it shows none).
TIWZQJQRadioGroupPictureOptions* ShownPicture(TIWZQJQRadioGroupItem* AItem) {
  // Works through the IfAny accessors so that asking creates nothing. The test matches the one in
  // GetHtmlTag: no options, no picture or an empty source means that there is no IMG to update.
  TIWZQJQRadioGroupPictureOptions* po = AItem->PictureOptionsIfAny();
  return po && po->PictureIfAny() && !po->PictureIfAny()->GetSrc().empty() ? po : nullptr;
}

/// An item's browser-visible settings. A disabled item's picture takes no
/// click and shows no hand: its click and cursor follow `Disabled`, so that
/// an item enabled during a callback (a bound group whose record goes into
/// editing) takes picture clicks at once.
enum TItemRow { irCaption, irValue, irDisabled, irStyle, irPictureClick, irPictureCursor };
// Indexed by TItemRow, in the same order. Three entries share the name "Disabled" because one
// property drives three things in the page: the plugin's option, the picture's onclick and the
// picture's cursor. SetDisabled must therefore mark all three when a picture is shown.
const TZQRow<TIWZQJQRadioGroupItem> kItemRows[] = {
    {"Caption", TZQChannel::Method, "checkbox", [](TIWZQJQRadioGroupItem* i) { return ItemRadio(i); },
     [](TIWZQJQRadioGroupItem* i) { return PluginText("setCaption", i->GetCaption()); }, "", ""},
    {"Value", TZQChannel::Method, "checkbox", [](TIWZQJQRadioGroupItem* i) { return ItemRadio(i); },
     [](TIWZQJQRadioGroupItem* i) { return PluginText("setValue", i->GetValue()); }, "", ""},
    {"Disabled", TZQChannel::Option, "disabled", [](TIWZQJQRadioGroupItem* i) { return ItemRadio(i); },
     [](TIWZQJQRadioGroupItem* i) { return TZQValue::Bool(i->GetDisabled()); }, "", "checkbox"},
    {"Style", TZQChannel::Option, "style", [](TIWZQJQRadioGroupItem* i) { return ItemRadio(i); },
     [](TIWZQJQRadioGroupItem* i) { return TZQValue::Str(StyleClass(i->GetStyle())); }, "", "checkbox"},
    {"Disabled", TZQChannel::Attr, "onclick", &ItemPicture,
     [](TIWZQJQRadioGroupItem* i) {
       return TZQValue::Str(i->GetDisabled() ? std::string() : i->GetPictureOptions()->GetOnClick()->ScriptToHTML());
     },
     "", ""},
    {"Disabled", TZQChannel::Css, "cursor", &ItemPicture,
     [](TIWZQJQRadioGroupItem* i) {
       return TZQValue::Str(i->GetDisabled() ? std::string() : ZQCursorToString(i->GetPictureOptions()->GetCursor(), false));
     },
     "", ""},
};

/// The group's own rows: the choice and the enabled state of every button.
enum TGroupRow { grItemIndex, grEnabled };

}  // namespace

// ===========================================================================
// TIWZQJQRadioButtonExOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioButtonExOptions, "IWZQJQRadio") { ZQ_OPTION_PUBLISH(c, ZQ_RADIO_EX_OPTIONS); }

// The same option list feeds the published properties above and the JSON members here, so an
// option belongs in that list and not in one of the two places.
void TIWZQJQRadioButtonExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RADIO_EX_OPTIONS);
}

// For callers that cannot work without the button. GetJSon uses OwnerOf and a null test instead,
// so that options without such an owner can still be written.
TIWZQJQCustomRadioButtonEx* TIWZQJQRadioButtonExOptions::RadioButton() const {
  return RequireOwner<TIWZQJQCustomRadioButtonEx>();
}

// The script writes the check state into the hidden input named by HiddenInputName, and SetValue
// later reads that state on the server. ABefore is set to true on every call. AOptions must be of
// this class, as the static_cast does not test it.
std::string TIWZQJQRadioButtonExOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomRadioButtonEx* b = static_cast<TIWZQJQRadioButtonExOptions*>(AOptions)->RadioButton();
  return ZQCheckStateInputScript(b->GetIDJQuery(), b->HiddenInputName());
}

ISuperObject TIWZQJQRadioButtonExOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  auto* b = OwnerOf<TIWZQJQCustomRadioButtonEx>();
  // Adds "groupedEx" to what the base class wrote: true when the button has a non-empty Group,
  // false for a button without a group or options without a button. A null or non-object JSON is
  // returned untouched.
  if (json && json->AsObject())
    json->AsObject()->PutO("groupedEx", ISuperObject(new TSuperObject(b && !b->GetGroup().empty())));
  return json;
}

// ===========================================================================
// TIWZQJQCustomRadioButtonEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioButtonEx, "IWZQJQRadio") {}

// The published face of the button. The defaults given here must agree with the state of a newly
// made button, because a value equal to its default is left out when the component is stored.
RTL_DEFINE_CLASS(TIWZQJQRadioButtonEx, "IWZQJQRadio") {
  using T = TIWZQJQRadioButtonEx;
  c.Prop("DataLink", &T::GetFieldDataLink, &T::SetFieldDataLink).Stored(&T::GetHasDataLink);
  c.Prop("Enabled", [](T* b) { return b->GetEnabled(); }, [](T* b, bool v) { b->SetEnabled(v); }).Default(true);
  // The constructor sets this same Css, so only a different one needs storing.
  c.Redeclare("Css").Stored([](T* b) { return b->GetCss() != IWZQJQNoBorderCss; });
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  // The property uses SetValue_ with the underscore. SetValue without it is the entry point for
  // the state posted by the browser and would read a property text as a check state.
  c.Prop("Value", &T::GetValue, &T::SetValue_).Default(std::string());
  c.Prop("CaptionPosition", &T::GetCaptionPosition, &T::SetCaptionPosition).Default(jqrcpRight);
  c.Prop("JQRadioOptions", &T::GetJQRadioOptions, &T::SetJQRadioOptions).Stored(&T::HasJQRadioOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("Group", &T::GetGroup, &T::SetGroup).Default(std::string());
  c.Prop("Checked", [](T* b) { return b->GetChecked(); }, [](T* b, bool v) { b->SetChecked(v); }).Default(false);
}

TIWZQJQCustomRadioButtonEx::TIWZQJQCustomRadioButtonEx(rtl::TComponent* AOwner) : TZQLinkedJQInput(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetCss(IWZQJQNoBorderCss);
}

TIWZQJQCustomRadioButtonEx::~TIWZQJQCustomRadioButtonEx() { FJQRadioOptions.Free(); }

// A checked cast that throws instead of returning null, both for a missing link and for one of
// another class. Code that may run without a link has to ask GetHasDataLink first, as SetValue
// does.
TIWZQFieldDataLink* TIWZQJQCustomRadioButtonEx::GetFieldDataLink() {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

// The INPUT's ID, distinct from the name of the element around it. For HTML name RB1 it is RB1_JQ,
// and the hidden input becomes RB1_JQ_DATA.
std::string TIWZQJQCustomRadioButtonEx::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// The plugin's Disabled option is the source of truth. Options that were never created mean
// enabled, and Peek keeps this const method from creating them.
bool TIWZQJQCustomRadioButtonEx::GetEnabled() const {
  return !HasJQRadioOptions() || !FJQRadioOptions.Peek()->GetDisabled();
}

// Keeps two states in step: the container's own flag and the option, from which GetEnabled reads.
// Setting only the first would leave GetEnabled unchanged and the widget as it was.
void TIWZQJQCustomRadioButtonEx::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQRadioOptions()->SetDisabled(!AValue);
}

// The enabled state reaches the browser through the plugin's "disabled" option, so the framework
// is told not to handle it as a common property as well.
iw::TIWAsyncCommonProperties TIWZQJQCustomRadioButtonEx::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Records the row in FChanges; WriteWidgetScript later turns the mark into script. The setters
// call this after storing the value and only for a real change, so assigning an equal value sends
// nothing.
void TIWZQJQCustomRadioButtonEx::RowChanged(int ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

void TIWZQJQCustomRadioButtonEx::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  RowChanged(brCaption);
  DesignTimeRefresh();
}

void TIWZQJQCustomRadioButtonEx::SetValue_(const std::string& AValue) {
  if (AValue == FValue) return;
  FValue = AValue;
  RowChanged(brValue);
}

void TIWZQJQCustomRadioButtonEx::SetGroup(const std::string& AValue) {
  if (AValue == FGroup) return;
  FGroup = AValue;
  RowChanged(brGroup);
}

// The position decides whether GetHtmlTag writes the label before or after the INPUT. It has no
// row in kButtonRows, so a change marks nothing for a callback.
void TIWZQJQCustomRadioButtonEx::SetCaptionPosition(TIWZQJQRadioExCaptionPos AValue) {
  if (AValue == FCaptionPosition) return;
  FCaptionPosition = AValue;
  DesignTimeRefresh();
}

// The base class answers first; for "Value" and "Group", compared without regard to case, the
// matching row is written out as text and appended. A key that is neither leaves the row at -1 and
// returns the base answer alone.
std::string TIWZQJQCustomRadioButtonEx::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  std::string result = TIWZQJQContainer::ResponseEvent(ASender, AKey);
  const int row = rtl::SameText(AKey, "Value") ? brValue : rtl::SameText(AKey, "Group") ? brGroup : -1;
  if (row >= 0) result += TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ZQWriteRow(ops, kButtonRows[row], this); });
  return result;
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomRadioButtonEx::jsSetRadioBtnValue(const std::string& AValue) {
  // Builds the call without sending it. Neither this nor SetRadioBtnValue touches FValue: they
  // change the INPUT in the page, while the Value property changes the server side and marks a
  // row.
  return GetJQRadioOptions()->jsCall("setValue", {TZQValue::Str(AValue)});
}

void TIWZQJQCustomRadioButtonEx::SetRadioBtnValue(const std::string& AValue) {
  GetJQRadioOptions()->Send(jsSetRadioBtnValue(AValue));
}

std::string TIWZQJQCustomRadioButtonEx::jsSetRadioBtnCaption(const std::string& ACaption) {
  return GetJQRadioOptions()->jsCall("setCaption", {TZQValue::Str(ACaption)});
}

void TIWZQJQCustomRadioButtonEx::SetRadioBtnCaption(const std::string& ACaption) {
  GetJQRadioOptions()->Send(jsSetRadioBtnCaption(ACaption));
}

// Shared by the script that fills the input and the code that posts it, so the name must be built
// in this one place.
std::string TIWZQJQCustomRadioButtonEx::HiddenInputName() { return GetJQHTMLName() + "_DATA"; }

std::string TIWZQJQCustomRadioButtonEx::GetCustomValueScript(const std::string& AValue) {
  return ZQCheckGridValueScript(GetIDJQuery(), AValue);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomRadioButtonEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(IWZQJQUIComboBoxJSFile());
}

// The outer tag has an empty name and only holds the parts together. Empty settings are left out:
// without Group there is no NAME attribute, and the browser then does not tie this button to
// others. The label follows the caption position, the INPUT always carries the ID the label refers
// to.
iw::TIWHTMLTagPtr TIWZQJQCustomRadioButtonEx::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQRadioButtonExOptions* o = GetJQRadioOptions();
  const std::string id = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddCheckRadioSheetLink(result.get(), IsDesigning());
  if (FCaptionPosition == jqrcpLeft) AddCaption(result.get(), id, FCaption);
  iw::TIWHTMLTag* input = result->AddTag("input");
  input->AddStringParam("ID", id);
  if (!FGroup.empty()) input->AddStringParam("NAME", FGroup);
  input->AddStringParam("type", "radio");
  if (!FValue.empty()) input->AddStringParam("value", FValue);
  if (o->GetChecked()) input->AddStringParam("checked", "checked");
  if (o->GetDisabled()) input->AddStringParam("disabled", "disabled");
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) input->AddStringParam("tabindex", tabIndex);
  if (FCaptionPosition == jqrcpRight) AddCaption(result.get(), id, FCaption);
  return result;
}

// Works in two modes. With AChanged set it sends the changed options and the marked rows to the
// existing widget; with null it writes the creation of the widget from the current options.
void TIWZQJQCustomRadioButtonEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQRadioButtonExOptions* o = GetJQRadioOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    // The plugin's setters name the INPUT again after "var ui=" (its DOM element).
    ops.Options(TZQPart::Expr(GetIDJQueryElem()), self, o->GetWidgetName(), o, AChanged);
    // Take hands over the marks and empties the set, so that the next callback does not repeat
    // them. A mark's Row is a TButtonRow and indexes the table directly.
    for (const TZQChangeSet::TMark& m : FChanges.Take()) ZQWriteRow(ops, kButtonRows[m.Row], this);
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  // The widget call is written as the page has always had it: no semicolon.
  ops.Splice(ZQJQWidgetCreate(GetIDJQuery(), o->GetWidgetName(), o));
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

void TIWZQJQCustomRadioButtonEx::SetValue(const std::string& AValue) {
  // Receives the state posted from the hidden input, not the Value property. A text that is no
  // check state is ignored before anything changes. Otherwise the button is updated first and the
  // link afterwards, because DataLinkUpdateData reads GetChecked.
  TIWZQJQContainer::SetValue(AValue);
  bool checked = false;
  if (!ZQTryPostedCheckState(AValue, checked)) return;
  SetChecked(checked);
  if (GetHasDataLink()) GetFieldDataLink()->Update();
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

bool TIWZQJQCustomRadioButtonEx::FieldShowsChecked(db::TField* AField) {
  // A boolean field is shown directly and ignores the button's value. For other fields the button
  // is checked when its value equals the field's edit text without regard to case, so value "yes"
  // matches a field showing "YES".
  if (IsBooleanField(AField)) return AField->GetAsBoolean();
  return rtl::SameText(FValue, AField->GetEditText());
}

// Describes the button to the shared data link code through callbacks. They capture this, so the
// returned record must not be used after the button is gone.
TZQLinkedInput TIWZQJQCustomRadioButtonEx::LinkedInput() {
  TZQLinkedInput in;
  in.Control = this;
  in.Element = GetIDJQuery();
  in.GetEnabled = [this] { return GetEnabled(); };
  in.SetEnabled = [this](bool AValue) { SetEnabled(AValue); };
  // The button has no read-only option: scoReadOnly enables and disables it too.
  in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) { SetEnabled(AEditing); };
  // A null field unchecks the button, and the test comes first because FieldShowsChecked uses the
  // field without checking it.
  in.ShowField = [this](db::TField* AField) { SetChecked(AField && FieldShowsChecked(AField)); };
  in.EnableByActive = false;
  return in;
}

// Writes the button into its field; without a field it does nothing, not even the event.
// OnUpdateField runs last, so its handler sees the value already written and can replace it.
void TIWZQJQCustomRadioButtonEx::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TField* field = link->GetField();
  if (!field) return;
  if (!GetChecked()) {
    // Another button of the group may have written its value already.
    if (!field->IsNull() && FieldShowsChecked(field)) field->Clear();
  } else if (IsBooleanField(field)) {
    field->SetAsBoolean(true);
  } else {
    link->SetFieldText(FValue);
  }
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

// ===========================================================================
// TIWZQJQRadioGroupPicturePadding
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioGroupPicturePadding, "IWZQJQRadio") {
  using T = TIWZQJQRadioGroupPicturePadding;
  c.Prop("PaddingLeft", &T::GetPaddingLeft, &T::SetPaddingLeft).Default(std::string("10px"));
  c.Prop("PaddingTop", &T::GetPaddingTop, &T::SetPaddingTop).Default(std::string());
  c.Prop("PaddingRight", &T::GetPaddingRight, &T::SetPaddingRight).Default(std::string());
  c.Prop("PaddingBottom", &T::GetPaddingBottom, &T::SetPaddingBottom).Default(std::string());
}

// Copies the four sides straight from a source of the same class; a source of another class, or
// null, goes to the base class.
void TIWZQJQRadioGroupPicturePadding::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQRadioGroupPicturePadding*>(Source)) {
    FPaddingLeft = src->FPaddingLeft;
    FPaddingTop = src->FPaddingTop;
    FPaddingRight = src->FPaddingRight;
    FPaddingBottom = src->FPaddingBottom;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// Writes only the sides that have a text. With a left padding of 10px and the others empty, the
// result holds padding-left alone, and the remaining sides stay under the page's style sheets.
std::string TIWZQJQRadioGroupPicturePadding::GetHTMLStyle() const {
  TIWZQStyle style;
  const std::pair<const char*, const std::string*> sides[] = {
      {"padding-left", &FPaddingLeft}, {"padding-top", &FPaddingTop}, {"padding-right", &FPaddingRight},
      {"padding-bottom", &FPaddingBottom}};
  for (const auto& [name, value] : sides)
    if (!value->empty()) style.SetValues(name, *value);
  return style.GetRawStyle();
}

// ===========================================================================
// TIWZQJQRadioGroupPictureOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioGroupPictureOptions, "IWZQJQRadio") {
  using T = TIWZQJQRadioGroupPictureOptions;
  // Asks PictureIfAny, since GetPicture would create the picture and make every item look as if it
  // had one to store.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("PictureStyle", &T::GetPictureStyle, &T::SetPictureStyle);
  c.Prop("Cursor", &T::GetCursor, &T::SetCursor).Default(iw::c_Pointer);
  c.Prop("PaddingOptions", &T::GetPaddingOptions, &T::SetPaddingOptions);
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
}

TIWZQJQRadioGroupPictureOptions::TIWZQJQRadioGroupPictureOptions(TIWZQJQRadioGroupItem* AOwner,
                                                                 const std::string& APropName)
    : FOwner(AOwner), FPropName(APropName) {}

// The parts go in a fixed order, ahead of the members' own destruction. The click function was
// made by rtl::Create and so is released from its pointer and ended with Free, not with a plain
// delete.
TIWZQJQRadioGroupPictureOptions::~TIWZQJQRadioGroupPictureOptions() {
  FPicture.reset();
  FPictureStyle.reset();
  FPaddingOptions.reset();
  if (TIWZQClickFunc* f = FOnClick.release()) f->Free();
}

rtl::TPersistent* TIWZQJQRadioGroupPictureOptions::GetOwner() const { return FOwner; }

// Copies through the published properties, so a property added to the class registration is copied
// without a change here, and one left out of it is not.
void TIWZQJQRadioGroupPictureOptions::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQRadioGroupPictureOptions*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TInterfacedPersistent::Assign(Source);
}

// Created on first use, like the style, padding and click parts below. Code that only wants to
// know whether a picture exists must use PictureIfAny.
TIWZQPictureEx* TIWZQJQRadioGroupPictureOptions::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TIWZQPictureEx>(this, GetPictureID());
  return FPicture.get();
}

void TIWZQJQRadioGroupPictureOptions::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

TIWZQStyle* TIWZQJQRadioGroupPictureOptions::GetPictureStyle() {
  if (!FPictureStyle) FPictureStyle = std::make_unique<TIWZQStyle>();
  return FPictureStyle.get();
}

void TIWZQJQRadioGroupPictureOptions::SetPictureStyle(TIWZQStyle* AValue) { GetPictureStyle()->Assign(AValue); }

TIWZQJQRadioGroupPicturePadding* TIWZQJQRadioGroupPictureOptions::GetPaddingOptions() {
  if (!FPaddingOptions) FPaddingOptions = std::make_unique<TIWZQJQRadioGroupPicturePadding>(this);
  return FPaddingOptions.get();
}

TIWZQClickFunc* TIWZQJQRadioGroupPictureOptions::GetOnClick() {
  // Made as the class library makes objects: its constructor holds the
  // group's setters back until the object is whole.
  if (!FOnClick)
    FOnClick.reset(rtl::Create<TIWZQClickFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick"),
                                               std::string("event")));
  return FOnClick.get();
}

// Supplies the script that selects the picture's radio button, set to run ahead of the user's own.
// It applies only to this object's click function; any other function, or null, gets an empty
// text. It uses the name "event", which is the parameter given to the function in GetOnClick.
std::string TIWZQJQRadioGroupPictureOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  return AFunc && AFunc == FOnClick.get() ? "CheckRadioGroupItem(event);" : std::string();
}

// Built on the item's unique name, so item 0 of group RG1 has the picture RG1_JQ_0_IMG. GetHtmlTag
// writes this ID and ItemPicture looks it up, which is why both go through this method.
std::string TIWZQJQRadioGroupPictureOptions::GetPictureID() { return FOwner->GetUniqueName() + "_IMG"; }

std::string TIWZQJQRadioGroupPictureOptions::GetImageStyle(bool AItemDisabled) {
  // Works on a copy, so the cursor added below does not end up in the stored PictureStyle.
  TIWZQStyle style;
  if (FPictureStyle) style.Assign(FPictureStyle.get());
  // The auto cursor writes nothing, and a disabled item's picture takes no click.
  if (!AItemDisabled) style.SetValues("cursor", ZQCursorToString(FCursor, false));
  // The padding part is created here if nobody has touched it, so its initial padding applies to
  // an untouched item too.
  return style.GetRawStyle() + GetPaddingOptions()->GetHTMLStyle();
}

// The picture has no place of its own in the page: these four calls pass through to the item, so
// scripts built for the picture run in the item's container.
IIWZQJSContainer* TIWZQJQRadioGroupPictureOptions::GetZQJSContainer() { return FOwner->GetZQJSContainer(); }
rtl::TComponent* TIWZQJQRadioGroupPictureOptions::GetImplComponent() { return FOwner->GetImplComponent(); }
std::string TIWZQJQRadioGroupPictureOptions::GetHTMLName() { return FOwner->GetHTMLName(); }
std::string TIWZQJQRadioGroupPictureOptions::GetIWCLName() { return FOwner->GetIWCLName(); }

// ===========================================================================
// TIWZQJQRadioGroupItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioGroupItem, "IWZQJQRadio") {
  using T = TIWZQJQRadioGroupItem;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Default(jqcrDefault);
  c.Prop("PictureOptions", &T::GetPictureOptions, &T::SetPictureOptions)
      .Stored([](T* i) { return i->PictureOptionsIfAny() != nullptr; });
  c.Prop("LabelStyle", &T::GetLabelStyle, &T::SetLabelStyle)
      .Stored([](T* i) { return i->LabelStyleIfAny() && i->LabelStyleIfAny()->GetCount() > 0; });
}

TIWZQJQRadioGroupItem::TIWZQJQRadioGroupItem(rtl::TCollection* ACollection) : TZQChoiceItem(ACollection) {}

TIWZQJQRadioGroupItem::~TIWZQJQRadioGroupItem() {
  FPictureOptions.reset();
  FLabelStyle.reset();
}

// Undoes this item's marks in the group's FChanges. Those marks hold bare pointers, and
// WriteWidgetScript would otherwise follow one to a destroyed item.
void TIWZQJQRadioGroupItem::BeforeDestruction() {
  // Forgotten while it still finds its group: nothing of it is sent.
  if (TIWZQJQCustomRadioGroupEx* g = GetRadioGroup()) g->FChanges.Forget(this);
  TZQChoiceItem::BeforeDestruction();
}

TIWZQJQRadioGroupExItems* TIWZQJQRadioGroupItem::GetList() const {
  return dynamic_cast<TIWZQJQRadioGroupExItems*>(GetCollection());
}

// Null when the item is in no list or the list has no group above it. Callers that mark changes
// rely on this to stay silent for a detached item.
TIWZQJQCustomRadioGroupEx* TIWZQJQRadioGroupItem::GetRadioGroup() const {
  TIWZQJQRadioGroupExItems* list = GetList();
  return list ? list->GetRadioGroup() : nullptr;
}

// Builds the INPUT's ID from the position in the list. Item 2 of group RG1 is RG1_JQ_2, and item 1
// of a list owned by that item is RG1_JQ_2_1, through the recursion. An item without a group has
// an empty stem and gives only "_2". The name follows the index, so it changes when items move.
std::string TIWZQJQRadioGroupItem::GetUniqueName() {
  std::string stem;
  if (TIWZQJQRadioGroupExItems* list = GetList()) {
    if (auto* parent = dynamic_cast<TIWZQJQRadioGroupItem*>(list->GetOwner()))
      stem = parent->GetUniqueName();
    else if (TIWZQJQCustomRadioGroupEx* g = list->GetRadioGroup())
      stem = g->GetJQHTMLName();
  }
  return stem + "_" + std::to_string(GetIndex());
}

void TIWZQJQRadioGroupItem::RowChanged(int ARow) {
  if (TIWZQJQCustomRadioGroupEx* g = GetRadioGroup()) g->RowChanged(this, ARow);
}

void TIWZQJQRadioGroupItem::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  RowChanged(irCaption);
}

// An empty value is replaced by one made from the index, so the fourth item without a value
// reports "Value3". This gives the browser something to post that still leads back to one item.
std::string TIWZQJQRadioGroupItem::GetValue() const {
  return FValue.empty() ? "Value" + std::to_string(GetIndex()) : FValue;
}

void TIWZQJQRadioGroupItem::SetValue(const std::string& AValue) {
  // Compares with the effective value, not with FValue. Assigning "Value3" to the fourth item
  // while it has no value of its own changes nothing, and the value stays tied to the index.
  if (AValue == GetValue()) return;
  KeyValue(AValue);
  RowChanged(irValue);
}

// Marks the plugin's option in any case, and the picture's click and cursor only when the markup
// has a picture, as those two rows address the IMG.
void TIWZQJQRadioGroupItem::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  RowChanged(irDisabled);
  if (ShownPicture(this)) {
    RowChanged(irPictureClick);
    RowChanged(irPictureCursor);
  }
}

void TIWZQJQRadioGroupItem::SetStyle(TIWZQJQCheckRadioStyle AValue) {
  if (AValue == FStyle) return;
  FStyle = AValue;
  RowChanged(irStyle);
}

TIWZQJQRadioGroupPictureOptions* TIWZQJQRadioGroupItem::GetPictureOptions() {
  if (!FPictureOptions) FPictureOptions = std::make_unique<TIWZQJQRadioGroupPictureOptions>(this, "PictureOptions");
  return FPictureOptions.get();
}

TIWZQStyle* TIWZQJQRadioGroupItem::GetLabelStyle() {
  if (!FLabelStyle) FLabelStyle = std::make_unique<TIWZQStyle>();
  return FLabelStyle.get();
}

void TIWZQJQRadioGroupItem::SetLabelStyle(TIWZQStyle* AValue) { GetLabelStyle()->Assign(AValue); }

// ===========================================================================
// TIWZQJQRadioGroupExItems
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioGroupExItems, "IWZQJQRadio") {}

TIWZQJQRadioGroupExItems::TIWZQJQRadioGroupExItems(rtl::TPersistent* AOwner, const std::string& APropName)
    : TZQIndexedCollection(TIWZQJQRadioGroupItem::StaticClass(), 1), FOwner(AOwner), FPropName(APropName) {}

// Climbs the owners until it meets a group, so a list owned by an item finds the same group as the
// top list. A chain that ends without one gives null.
TIWZQJQCustomRadioGroupEx* TIWZQJQRadioGroupExItems::GetRadioGroup() const {
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* g = dynamic_cast<TIWZQJQCustomRadioGroupEx*>(o)) return g;
  return nullptr;
}

// Walks the list in order with an exact comparison, so of several items with one value the first
// wins, and -1 means none. It compares effective values, so generated ones such as "Value0" are
// found as well.
int TIWZQJQRadioGroupExItems::GetIndexByValue(const std::string& AValue) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetValue() == AValue) return i;
  return -1;
}

// Looks the value up through the collection's index 0 instead of walking the list. Callers must
// expect null when no item has the value, as ShowField does.
TIWZQJQRadioGroupItem* TIWZQJQRadioGroupExItems::GetItemByValue(const std::string& AValue) {
  return static_cast<TIWZQJQRadioGroupItem*>(GetOrderedItem(0, rtl::Variant(AValue)));
}

// ===========================================================================
// TIWZQJQRadioGroupOptionsEx, TIWZQJQPicturePosition, TIWZQJQRadioGroupEvents
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQRadioGroupOptionsEx, "IWZQJQRadio") { ZQ_OPTION_PUBLISH(c, ZQ_RADIO_GROUP_EX_OPTIONS); }

void TIWZQJQRadioGroupOptionsEx::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RADIO_GROUP_EX_OPTIONS);
}

TIWZQJQCustomRadioGroupEx* TIWZQJQRadioGroupOptionsEx::RadioGroup() const {
  return RequireOwner<TIWZQJQCustomRadioGroupEx>();
}

// The counterpart of the button's script: it stores the value of the chosen INPUT, not its index,
// and the group's SetValue turns that value back into an index.
std::string TIWZQJQRadioGroupOptionsEx::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return static_cast<TIWZQJQRadioGroupOptionsEx*>(AOptions)->RadioGroup()->HiddenInputScript();
}

// Places an item's picture in the page. By default the middle of the picture's left edge goes to
// the middle of the right edge of the element it is placed against.
RTL_DEFINE_CLASS(TIWZQJQPicturePosition, "IWZQJQRadio") {}

void TIWZQJQPicturePosition::AfterConstruction() {
  TIWZQJQPositionOptions::AfterConstruction();
  SetMy(jqpoLeftCenter);
  SetAt(jqpoRightCenter);
}

// When no target is set, "of" becomes the script expression $input.parent(), the element around
// the radio button, and not a quoted text. It works only inside the placement script written by
// the group's WriteWidgetScript, which declares $input; the name must be changed in both places
// together.
ISuperObject TIWZQJQPicturePosition::GetJSon() {
  ISuperObject json = TIWZQJQPositionOptions::GetJSon();
  // The placement script names the picture's radio INPUT "$input".
  if (GetOf_().empty() && json && json->AsObject())
    json->AsObject()->PutO("of", ISuperObject(new TSuperObject("$input.parent()", true)));
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQRadioGroupEvents, "IWZQJQRadio") {}

// Events are bound to the group's DIV, which has the plain HTML name. The name with _JQ is shared
// by the radio INPUTs as their NAME, and GetHtmlTag gives it to no element as an ID.
std::string TIWZQJQRadioGroupEvents::GetJQElementID() {
  auto* g = OwnerOf<TIWZQJQCustomRadioGroupEx>();
  return g ? TZQPart::Id(g->GetHTMLName()).Code() : TIWZQJQEvents::GetJQElementID();
}

// ===========================================================================
// TIWZQJQCustomRadioGroupEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioGroupEx, "IWZQJQRadio") {}

// The published face of the group. As with the button, the defaults must agree with a newly made
// group. ItemIndex has default 0, so a group without a choice has to store its -1.
RTL_DEFINE_CLASS(TIWZQJQRadioGroupEx, "IWZQJQRadio") {
  using T = TIWZQJQRadioGroupEx;
  c.Prop("DataLink", &T::GetFieldDataLink, &T::SetFieldDataLink).Stored(&T::GetHasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](T* g) { return g->GetCss() != IWZQJQNoBorderCss; });
  c.Prop("Items", &T::GetItems, &T::SetItems);
  c.Prop("Layout", &T::GetLayout, &T::SetLayout).Default(jqrlVertical);
  c.Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex).Default(0);
  c.Prop("JQRadioGroupOptionsEx", &T::GetJQRadioGroupOptionsEx, &T::SetJQRadioGroupOptionsEx)
      .Stored(&T::HasJQRadioGroupOptionsEx);
  c.Prop("PicturePositionOptions", &T::GetPicturePositionOptions, &T::SetPicturePositionOptions)
      .Stored(&T::HasPicturePositionOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("TagSep", &T::GetTagSep, &T::SetTagSep).Default(std::string("br"));
  c.Prop("TagSepStyle", &T::GetTagSepStyle, &T::SetTagSepStyle);
}

TIWZQJQCustomRadioGroupEx::TIWZQJQCustomRadioGroupEx(rtl::TComponent* AOwner) : TZQLinkedJQInput(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetCss(IWZQJQNoBorderCss);
}

TIWZQJQCustomRadioGroupEx::~TIWZQJQCustomRadioGroupEx() {
  // The items go first. While it is destroyed, an item looks for its group and removes its marks
  // from FChanges, so the group must still be intact then.
  FItems.reset();
  FJQRadioGroupOptionsEx.Free();
  FPicturePositionOptions.Free();
  FTagSepStyle.reset();
}

TIWZQJQRadioGroupExItems* TIWZQJQCustomRadioGroupEx::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQRadioGroupExItems>(this, "Items");
  return FItems.get();
}

TIWZQStyle* TIWZQJQCustomRadioGroupEx::GetTagSepStyle() {
  if (!FTagSepStyle) FTagSepStyle = std::make_unique<TIWZQStyle>();
  return FTagSepStyle.get();
}

void TIWZQJQCustomRadioGroupEx::SetTagSepStyle(TIWZQStyle* AValue) { GetTagSepStyle()->Assign(AValue); }

TIWZQFieldDataLink* TIWZQJQCustomRadioGroupEx::GetFieldDataLink() {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

std::string TIWZQJQCustomRadioGroupEx::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

const rtl::TClassInfo* TIWZQJQCustomRadioGroupEx::GetJQEventsClass() { return TIWZQJQRadioGroupEvents::StaticClass(); }

// Takes any number without a range check. An index that no item has, such as -1, means no choice:
// the markup checks no button and the callback script unchecks them.
void TIWZQJQCustomRadioGroupEx::SetItemIndex(int AValue) {
  if (AValue == FItemIndex) return;
  FItemIndex = AValue;
  DesignTimeRefresh();
  RowChanged(nullptr, grItemIndex);
}

// The one gate for changes of the group and of its items. A null item means that ARow is a
// TGroupRow, otherwise it is a TItemRow; the two enums both start at 0, so only the item tells
// them apart. When Sends() is false nothing is recorded.
void TIWZQJQCustomRadioGroupEx::RowChanged(const TIWZQJQRadioGroupItem* AItem, int ARow) {
  if (!Sends()) return;
  FChanges.Mark(AItem, ARow);
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomRadioGroupEx::SetCaptionPosition(TIWZQJQRadioExCaptionPos AValue) {
  if (AValue == FCaptionPosition) return;
  FCaptionPosition = AValue;
  DesignTimeRefresh();
}

// The layout only decides whether GetHtmlTag writes a separator after each item. No row exists for
// it, so a change is not marked for a callback.
void TIWZQJQCustomRadioGroupEx::SetLayout(TIWZQJQRadioExLayout AValue) {
  if (AValue == FLayout) return;
  FLayout = AValue;
  DesignTimeRefresh();
}

// Changes the group's own flag and leaves the Disabled setting of the items alone; SetItemsEnabled
// is the call that changes the items.
void TIWZQJQCustomRadioGroupEx::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  RowChanged(nullptr, grEnabled);
  if (IsDesigning()) ZQUpdateWebBrowser(this, 0);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomRadioGroupEx::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Overwrites the Disabled setting of each item and keeps no record of the earlier one. Only items
// whose setting really changes mark rows. FItems is used just inside the loop, so ItemCount must
// be 0 while the list has not been created.
void TIWZQJQCustomRadioGroupEx::SetItemsEnabled(bool AEnabled) {
  for (int i = 0; i < ItemCount(); ++i) FItems->GetItem(i)->SetDisabled(!AEnabled);
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomRadioGroupEx::jsSetGroupIndex(int AIndex) {
  // Returns the call without a semicolon, so that it can be used inside other script;
  // SetGroupIndex adds the semicolon when it sends it. FItemIndex is not changed here, so the
  // server's choice stays as it was until the browser posts a new one.
  return ZQWidgetCallText(ItemRadio(this, AIndex).Code(), "checkbox", "setChecked");
}

void TIWZQJQCustomRadioGroupEx::SetGroupIndex(int AIndex) { AddJavaScriptToResponse(jsSetGroupIndex(AIndex) + ";", true, true); }

// Asks the first radio button on behalf of the whole group, since the plugin sits on the INPUTs
// and not on the DIV.
std::string TIWZQJQCustomRadioGroupEx::jsGetGroupIndex() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(GroupRadios(this).First()).Call("checkbox", "getRadioGroupIndex"); });
}

std::string TIWZQJQCustomRadioGroupEx::jsSetRadioBtnValue(int AIndex, const std::string& AValue) {
  return ZQWidgetCallText(ItemRadio(this, AIndex).Code(), "checkbox", "setValue", {TZQValue::Str(AValue)});
}

void TIWZQJQCustomRadioGroupEx::SetRadioBtnValue(int AIndex, const std::string& AValue) {
  AddJavaScriptToResponse(jsSetRadioBtnValue(AIndex, AValue) + ";", true, true);
}

std::string TIWZQJQCustomRadioGroupEx::jsSetRadioBtnCaption(int AIndex, const std::string& ACaption) {
  return ZQWidgetCallText(ItemRadio(this, AIndex).Code(), "checkbox", "setCaption", {TZQValue::Str(ACaption)});
}

void TIWZQJQCustomRadioGroupEx::SetRadioBtnCaption(int AIndex, const std::string& ACaption) {
  AddJavaScriptToResponse(jsSetRadioBtnCaption(AIndex, ACaption) + ";", true, true);
}

// AName is written as a text but AValueJs as script. The caller passes true or 5 as they are and
// has to quote a text itself, or the browser would read it as an expression.
std::string TIWZQJQCustomRadioGroupEx::jsItemOption(int AIndex, const std::string& AName, const std::string& AValueJs) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(ItemRadio(this, AIndex)).Call("checkbox", "option", {TZQValue::Str(AName), TZQValue::Code(AValueJs)});
  });
}

// Goes to the first item, whose unique name is the group's JQ name with _0. The suffix must follow
// GetUniqueName if that scheme changes.
void TIWZQJQCustomRadioGroupEx::SetFocus() {
  if (ItemCount() == 0) return;
  AddJavaScriptToResponse(
      TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetJQHTMLName() + "_0")).Method("focus"); }),
      true, true);
}

std::string TIWZQJQCustomRadioGroupEx::HiddenInputName() { return GetJQHTMLName() + "_DATA"; }

// Stores the value of the element the plugin reports as changed. An item without its own value
// thus posts its generated one, for example "Value1" for the second item.
std::string TIWZQJQCustomRadioGroupEx::HiddenInputScript() {
  return ZQHiddenInputStoreScript(HiddenInputName(), "obj.element.val()");
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomRadioGroupEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(IWZQJQUIComboBoxJSFile());
}

iw::TIWHTMLTagPtr TIWZQJQCustomRadioGroupEx::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddCheckRadioSheetLink(result.get(), IsDesigning());
  const int count = ItemCount();
  // Keeps the divisions below from dividing by zero when the column count is zero or negative.
  const int columns = std::max(1, FColumns);
  // Items per column, halves to the even neighbour: 5 in 2 columns are 2, 2 and 1.
  const auto rows = rtl::Round(static_cast<double>(count) / columns);
  // An integer division, so the columns together take at most 99 percent: 2 columns get 49% each,
  // 3 get 33%.
  const std::string divStyle = "float:left;width:" + std::to_string(99 / columns) + "%";
  const std::string name = GetJQHTMLName();
  const std::string sep = FTagSep.empty() ? std::string("br") : FTagSep;
  const std::string sepStyle = FTagSepStyle && FTagSepStyle->GetCount() > 0 ? FTagSepStyle->GetRawStyle() : std::string();
  iw::TIWHTMLTag* div = nullptr;
  long long counter = LLONG_MAX;
  for (int i = 0; i < count; ++i, ++counter) {
    TIWZQJQRadioGroupItem* item = FItems->GetItem(i);
    // The counter starts at its highest value, so the first item always opens a DIV and div is set
    // before it is used. With 5 items in 2 columns rows is 2, and DIVs open at items 0, 2 and 4.
    // If rows rounds to 0, as with 1 item in 3 columns, an item opens its own DIV.
    if (counter >= rows) {
      counter = 0;
      div = result->AddTag("div");
      div->AddStringParam("style", divStyle);
    }
    const std::string id = item->GetUniqueName();
    if (FCaptionPosition == jqrcpLeft) AddCaption(div, id, item->GetCaption());
    iw::TIWHTMLTag* input = div->AddTag("input");
    input->AddStringParam("ID", id);
    // The shared NAME makes the browser treat the INPUTs as one group with a single choice, while
    // the IDs differ by item.
    input->AddStringParam("NAME", name);
    input->AddStringParam("type", "radio");
    // The attribute that ItemRadio selects by; without it no later script would find its button.
    input->AddStringParam("itemindex", std::to_string(i));
    TIWZQStyle* labelStyle = item->LabelStyleIfAny();
    input->AddStringParam("label-style", labelStyle && labelStyle->GetCount() > 0 ? labelStyle->GetRawStyle() : "");
    if (FItemIndex == i) input->AddStringParam("checked", "checked");
    input->AddStringParam("value", item->GetValue());
    if (item->GetDisabled()) input->AddStringParam("disabled", "disabled");
    // Nothing is written for a picture without a source. ShownPicture applies the same test, and
    // the two must agree, or callback rows would address an IMG that is not there.
    if (TIWZQJQRadioGroupPictureOptions* po = item->PictureOptionsIfAny(); po && po->PictureIfAny()) {
      if (const std::string src = po->PictureIfAny()->GetSrc(); !src.empty()) {
        iw::TIWHTMLTag* img = div->AddTag("img");
        img->AddStringParam("id", po->GetPictureID());
        img->AddStringParam("src", src);
        // Ties the IMG to its radio button: the placement script reads this ID back to find the
        // INPUT.
        img->AddStringParam("data-inputelement", id);
        if (!item->GetDisabled()) img->AddStringParam("onclick", po->GetOnClick()->ScriptToHTML());
        img->AddStringParam("style", po->GetImageStyle(item->GetDisabled()));
        img->AddStringParam("alt", "");  // the item's caption names it
      }
    }
    if (FCaptionPosition == jqrcpRight) AddCaption(div, id, item->GetCaption());
    // In the vertical layout a separator follows each item, the last one of a column included; the
    // other layout writes none.
    if (FLayout == jqrlVertical) {
      iw::TIWHTMLTag* tag = div->AddTag(sep);
      if (!sepStyle.empty()) tag->AddStringParam("style", sepStyle);
    }
  }
  return result;
}

// Like the button's version it either sends marks or builds the whole widget. An item's mark goes
// through kItemRows, while the group's two rows are written here directly because they address
// several buttons or the one now chosen.
void TIWZQJQCustomRadioGroupEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    for (const TZQChangeSet::TMark& m : FChanges.Take()) {
      // Marks keep the item as a const pointer, but the row functions take a plain one, as some of
      // them create parts on first use.
      auto* item = const_cast<TIWZQJQRadioGroupItem*>(static_cast<const TIWZQJQRadioGroupItem*>(m.Item));
      if (item) {
        ZQWriteRow(ops, kItemRows[m.Row], item);
      } else if (m.Row == grEnabled) {
        ops.At(GroupRadios(this)).Call("checkbox", "option", {TZQValue::Str("disabled"), TZQValue::Bool(!GetEnabled())});
      } else if (FItemIndex >= 0 && FItemIndex < ItemCount()) {
        ops.At(ItemRadio(this, FItemIndex)).Call("checkbox", "setChecked");
      } else {
        // An index no button has unchecks them all: the page shows no
        // choice, as the server has none.
        ops.At(GroupRadios(this)).Call("checkbox", "option", {TZQValue::Str("checked"), TZQValue::Bool(false)});
      }
    }
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  // Creates the plugin on all radio buttons in one call. It has to come before the loop, which
  // calls options on a widget that must already exist.
  ops.At(GroupRadios(this)).Create("checkbox", GetJQRadioGroupOptionsEx());
  for (int i = 0; i < ItemCount(); ++i) {
    TIWZQJQRadioGroupItem* item = FItems->GetItem(i);
    // A default style adds no class, so only the others cost a call.
    if (item->GetStyle() != jqcrDefault) ZQWriteRow(ops, kItemRows[irStyle], item);
    if (!GetEnabled())
      ops.At(ItemRadio(this, i)).Call("checkbox", "option", {TZQValue::Str("disabled"), TZQValue::Bool(true)});
  }
  if (IsDesigning()) return;
  // Each picture is placed beside its radio button ("$input" in the literal), and again once it has loaded: a
  // picture placed before it had its size moves when its line grows to hold it.
  ops.Splice(TZQScriptWriter(ZQJQuery)
              .Code(".each(")
              .Code(ZQJQuery)
              .Code("(")
              .Str("img")
              .Code(", ")
              .Code(TZQPart::Id(GetHTMLName()).Code())
              .Code("),function(i, item){")
              .Take());
  // Inside the loop "this" is the IMG, and its data-inputelement attribute gives the INPUT's ID.
  // For item 0 of group RG1 that is RG1_JQ_0, so $input becomes the element with that ID.
  ops.Splice("  var inputid =  " + TZQPart::Of("this").Code() + ".data(\"inputelement\");");
  ops.Splice("  var $input =  " + TZQPart::Of("\"#\"+inputid").Code() + ";");
  // The IMG is kept in a variable because "this" means something else once place is called as a
  // function of its own.
  ops.Splice("  var img = this, place = function(){ " + TZQPart::Of("img").Code() + ".position(" +
          GetPicturePositionOptions()->GetJSon()->AsJSon(false, true, true) + "); };");
  // Places the picture now, and once more on load only if it is not complete yet; a picture that
  // is already complete needs no second pass.
  ops.Splice("  place(); if (!img.complete) " + TZQPart::Of("img").Code() + ".one(\"load\", place);});");
}

// ---------------------------------------------------------------------------
// Posted choice
// ---------------------------------------------------------------------------

void TIWZQJQCustomRadioGroupEx::SetValue(const std::string& AValue) {
  // Turns the posted value back into an index. An empty text leaves the choice as it is, while a
  // value that no item has sets it to -1. The link is updated afterwards, since DataLinkUpdateData
  // reads FItemIndex.
  TIWZQJQContainer::SetValue(AValue);
  if (AValue.empty()) return;
  SetItemIndex(GetItems()->GetIndexByValue(AValue));
  if (GetHasDataLink()) GetFieldDataLink()->Update();
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

TZQLinkedInput TIWZQJQCustomRadioGroupEx::LinkedInput() {
  TZQLinkedInput in;
  in.Control = this;
  in.Element = TZQPart::Id(GetHTMLName()).Code();
  // The edit class follows whether the record can be edited (the items carry
  // the enabled state).
  in.GetEnabled = [this] {
    // True only when the data source leads to an active dataset and the link is in edit mode. A
    // missing data source or dataset counts as not editable.
    TIWZQFieldDataLink* link = GetFieldDataLink();
    db::TDataSource* source = link->GetDataSource();
    db::TDataSet* data = source ? source->GetDataSet() : nullptr;
    return data && data->GetActive() && link->GetEditing();
  };
  // Editing is passed on to the items, so their Disabled settings follow the record's state and an
  // earlier individual setting is overwritten.
  in.SetEnabled = [this](bool AValue) { SetItemsEnabled(AValue); };
  in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) { SetItemsEnabled(AEditing); };
  in.ShowField = [this](db::TField* AField) {
    if (!AField) {
      SetItemIndex(-1);
    } else if (IsIntegerField(AField)) {
      // An integer field is taken as the index itself. A number outside the list is kept and shows
      // as no checked button, whereas a text that no item has becomes -1 below.
      SetItemIndex(AField->GetAsInteger());
    } else {
      TIWZQJQRadioGroupItem* item = GetItems()->GetItemByValue(AField->GetEditText());
      SetItemIndex(item ? item->GetIndex() : -1);
    }
  };
  in.EnableByActive = false;
  return in;
}

// The reverse of ShowField: an integer field receives the index, another field the item's
// effective value. With item 1 chosen and no value of its own, they receive 1 and "Value1". An
// index outside the list clears the field, and OnUpdateField runs last in either case.
void TIWZQJQCustomRadioGroupEx::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TField* field = link->GetField();
  if (!field) return;
  if (FItemIndex >= 0 && FItemIndex < ItemCount()) {
    if (IsIntegerField(field))
      field->SetAsInteger(FItemIndex);
    else
      link->SetFieldText(FItems->GetItem(FItemIndex)->GetValue());
  } else {
    field->Clear();
  }
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

// ===========================================================================
// TIWZQJQCustomRadioButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioButton, "IWZQJQRadio") {}

// The framework's own radio button with a data link added. It has no plugin options, and its link
// may be absent, so its methods test for null.
RTL_DEFINE_CLASS(TIWZQJQRadioButton, "IWZQJQRadio") {
  c.Prop("DataLink", &TIWZQJQRadioButton::GetDataLink, &TIWZQJQRadioButton::SetDataLink)
      .Stored(&TIWZQJQRadioButton::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](TIWZQJQRadioButton* b) { return ZQFrameworkInputCssStored(b); });
}

// The INPUT is usable only when the control is both enabled and editable. For HTML name RB1 the
// script looks for RB1_INPUT and sets its disabled property, and the if keeps it from failing when
// the page has no such element.
std::string TIWZQJQCustomRadioButton::jsInputDisabled() {
  const bool usable = GetEnabled() && get_Editable();
  // The name goes in as a string literal: a name never becomes code.
  return TZQScriptWriter("el=document.getElementById(")
      .Str(get_HTMLName() + "_INPUT")
      .Code(");if(el){el.disabled=")
      .Bool(!usable)
      .Code("}")
      .Take();
}

// The base class renders the tag as usual, and the script that sets the disabled state goes into
// the callback response beside it. Without a session there is no response to add to, and the tag
// is returned alone.
iw::TIWHTMLTagPtr TIWZQJQCustomRadioButton::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWRadioButton::RenderAsync(AContext);
  if (iw::TIWApplication* session = AContext.GetWebApplication())
    ZQAddJavaScriptToCallBackResponse(*session, jsInputDisabled());
  return tag;
}

// Reads the field as a boolean; a null field shows as unchecked.
void TIWZQJQCustomRadioButton::ShowField(db::TField* AField) { SetChecked(AField && AField->GetAsBoolean()); }

// Writes the check state both ways, so an unchecked button stores false. This differs from the
// plugin button, which leaves or clears the field in that case. Without a link or a field nothing
// happens, the event included.
void TIWZQJQCustomRadioButton::DataLinkUpdateData() {
  TIWZQFieldDataLink* link = Link();
  if (!link || !link->GetField()) return;
  link->GetField()->SetAsBoolean(GetChecked());
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

// ===========================================================================
// TIWZQJQCustomRadioGroup
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomRadioGroup, "IWZQJQRadio") {}

// The framework's own radio group with a data link added. Its items are plain texts, so the text
// itself takes the place of an item value.
RTL_DEFINE_CLASS(TIWZQJQRadioGroup, "IWZQJQRadio") {
  c.Prop("DataLink", &TIWZQJQRadioGroup::GetDataLink, &TIWZQJQRadioGroup::SetDataLink)
      .Stored(&TIWZQJQRadioGroup::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](TIWZQJQRadioGroup* g) { return ZQFrameworkInputCssStored(g); });
}

// Follows the plugin group's convention: an integer field gives the index, any other field is
// searched for among the item texts, and a text that is not found gives no choice.
void TIWZQJQCustomRadioGroup::ShowField(db::TField* AField) {
  if (!AField)
    SetItemIndex(-1);
  else if (IsIntegerField(AField))
    SetItemIndex(AField->GetAsInteger());
  else
    SetItemIndex(GetItems()->IndexOf(AField->GetEditText()));
}

// A negative index clears the field. An integer field then receives the index without a look at
// the item count, while a text field needs an existing item and is cleared otherwise. With 3 items
// and index 5, the integer field gets 5 and a text field becomes null.
void TIWZQJQCustomRadioGroup::DataLinkUpdateData() {
  TIWZQFieldDataLink* link = Link();
  db::TField* field = link ? link->GetField() : nullptr;
  if (!field) return;
  const int index = GetItemIndex();
  if (index < 0)
    field->Clear();
  else if (IsIntegerField(field))
    field->SetAsInteger(index);
  else if (index < GetItems()->GetCount())
    link->SetFieldText(GetItems()->Get(index));
  else
    field->Clear();
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

}  // namespace zq
