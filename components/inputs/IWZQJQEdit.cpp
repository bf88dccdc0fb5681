/*
 * Implements a text edit made of a container and an inner INPUT, with optional jQuery plugins such
 * as mask, currency, validation and clear button on top. Property setters change the server state
 * and mark rows of a table; an async answer sends what was marked, while a full render writes the
 * whole start-up script and drops the marks. With currency on, two texts are kept: the number with
 * a decimal point in the currency options, and the plugin's bare digits in the inner edit. Posted
 * values return through the inner edit and extra named fields, and data-link events read and write
 * the edit's text.
 */
#include "components/inputs/IWZQJQEdit.h"

#include <algorithm>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The server's form of a currency text has a point for decimals, whatever the locale.
// ConvertToPluginValue, SetText and the inner edit's SetValue all take the separator from here, so
// changing it changes how texts already stored are read. The static is built once, on the first
// call.
const rtl::TFormatSettings& ZQEditCurrencyFormatSettings() {
  static const rtl::TFormatSettings settings = [] {
    rtl::TFormatSettings s = rtl::TFormatSettings::Invariant();
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    return s;
  }();
  return settings;
}

namespace {

/// An option object's literal with the owner's writer settings.
std::string Literal(TIWZQJSon* AOptions, bool AQuoteNames, bool AIndent) {
  // A null option object, or one that yields no JSON, becomes {}, so the literal can still stand
  // as a script argument. AsJSon takes the indent first and the quoting last, the reverse of this
  // function's own parameters; all are bool, so a swap would compile unnoticed.
  ISuperObject json = AOptions ? AOptions->GetJSon() : ISuperObject();
  return json ? json->AsJSon(AIndent, true, AQuoteNames) : std::string("{}");
}

// Option objects may have no container; an empty expression then takes the place of the element,
// so callers need no null check of their own.
TZQPart ControlPart(IIWZQJSContainer* AControl) { return AControl ? TZQPart::Element(AControl) : TZQPart::Expr(std::string()); }

// --- the edit's rows -----------------------------------------------------------

TZQPart EditInput(TIWZQJQCustomEdit* AEdit) { return ControlPart(AEdit); }
TZQPart EditLabels(TIWZQJQCustomEdit* AEdit) { return ZQLabelFor(AEdit->GetJQHTMLName()); }
TZQValue EditDisabled(TIWZQJQCustomEdit* AEdit) { return TZQValue::Bool(!AEdit->GetEnabled()); }
TZQValue NoValue(TIWZQJQCustomEdit*) { return TZQValue::Str(""); }

/// What the edit shows beside the framework's own update of its INPUT (the
/// value, the read-only state): the INPUT's class, the disabled state of the
/// INPUT (its class and its own switch) and the class of its labels, the
/// autocomplete switch. The text and the read-only state are the framework's
/// to send; their rows are there for the plugins that follow them.
enum TEditRow { erCss, erDisabled, erDisabledLabels, erAutocomplete, erText, erReadOnly, erInputDisabled };
// The rows stand in the order of TEditRow, because the enum value is used as the index: erText is
// 4 and must land on the "Text" row. Whoever adds or moves a row has to do the same in the enum,
// or a setter will send another property's change.
const TZQRow<TIWZQJQCustomEdit> kEditRows[] = {
    {"Css", TZQChannel::Attr, "class", &EditInput,
     [](TIWZQJQCustomEdit* e) { return TZQValue::Str(e->GetInputCss()); }},
    {"Enabled", TZQChannel::Class, "ui-state-disabled", &EditInput, &EditDisabled},
    {"Enabled", TZQChannel::Class, "ui-state-disabled", &EditLabels, &EditDisabled},
    {"Autocomplete", TZQChannel::Attr, "autocomplete", &EditInput,
     [](TIWZQJQCustomEdit* e) { return TZQValue::Str(e->GetAutocomplete() ? "" : "off"); }},
    {"Text", TZQChannel::ServerOnly, "", &EditInput, &NoValue},
    {"ReadOnly", TZQChannel::ServerOnly, "", &EditInput, &NoValue},
    {"Enabled", TZQChannel::Attr, "disabled", &EditInput, &EditDisabled, "false"},
};

// The stem comes without an extension: "jquery_ui/plugins/jquery.price_format" gets .js in debug
// mode and .min.js otherwise, so each plugin needs both files on the server.
std::string MinOrPlain(const std::string& AStem) {
  return AStem + (ZQJavascriptDebug() ? ".js" : ".min.js");
}

}  // namespace

// ===========================================================================
// TIWZQJQEditCurrencyOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQEditCurrencyOptions, "IWZQJQEdit") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQEditCurrencyOptions, ZQ_EDIT_CURRENCY_OPTIONS);
}

void TIWZQJQEditCurrencyOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EDIT_CURRENCY_OPTIONS);
}

// Filters a shown or posted text down to digits, the decimal separator and, if negatives are
// allowed, minus signs. Thousands separators drop out because they match none of these: "1,234.50"
// with "." gives "1234.50". The separator itself is kept as it is, so a caller with another one
// must turn it into a point afterwards.
std::string TIWZQJQEditCurrencyOptions::ConvertToText(const std::string& AValue, const std::string& ASeparator) {
  if (AValue.empty()) return {};
  const bool negative = GetAllowNegative();
  std::string result;
  for (char ch : rtl::Trim(AValue)) {
    // The cast makes the range test work where char is signed; without it, bytes from 0x80 up
    // would be negative and pass the comparison below.
    const auto u = static_cast<unsigned char>(ch);
    // Bytes of multi-byte characters are never allowed.
    if (u >= 0x80) continue;
    // Only the first character of the separator is compared, and an empty separator keeps no
    // decimal mark at all, so "12.50" would become "1250". The minus is kept wherever it stands;
    // its position is not checked.
    if ((ch >= '0' && ch <= '9') || (negative && ch == '-') || (!ASeparator.empty() && ch == ASeparator[0]))
      result += ch;
  }
  return result;
}

// Turns a number with a decimal point into the digits the price plugin expects, where the last
// GetCentsLimit() digits are the fraction. With a limit of 2, "5" gives "500" and "1,234.5" gives
// "123450". The work is done on characters, so long numbers suffer neither overflow nor
// floating-point error. An empty text stays empty and does not turn into zero.
std::string TIWZQJQEditCurrencyOptions::ConvertToPluginValue(const std::string& AValue) {
  const std::string value = rtl::Trim(AValue);
  if (value.empty()) return {};
  const char sep = ZQEditCurrencyFormatSettings().DecimalSeparator;
  // The last separator splits the number; earlier ones fall to the integer part and are dropped
  // there with the other non-digits, so "1.234.5" is read as 1234 and 5.
  const std::size_t at = value.rfind(sep);
  std::string intPart = at == std::string::npos ? value : value.substr(0, at);
  std::string fraction = at == std::string::npos ? std::string() : value.substr(at + 1);
  bool minus = false;
  std::string digits;
  // The sign is only remembered here and put back at the end, so that the padding and rounding
  // below see nothing but digits.
  for (char ch : intPart) {
    if (ch >= '0' && ch <= '9') digits += ch;
    else if (ch == '-' && GetAllowNegative()) minus = true;
  }
  // The plugin reads digits only: a fraction's other characters go, and an
  // empty integer part counts as 0.
  fraction.erase(std::remove_if(fraction.begin(), fraction.end(), [](char ch) { return ch < '0' || ch > '9'; }),
                 fraction.end());
  if (digits.empty()) digits = "0";
  // A negative limit counts as 0, which keeps the index and the sizes below valid. With 0 the
  // fraction only decides the rounding: "12.5" becomes "13".
  const int n = std::max(0, GetCentsLimit());
  bool roundUp = false;
  if (static_cast<int>(fraction.size()) > n) {
    // The first digit cut off decides the rounding, so it must be read before the resize removes
    // it. For "1234.567" and a limit of 2 that digit is 7: the fraction shrinks to "56" and the
    // last place is raised later.
    roundUp = fraction[n] >= '5';
    fraction.resize(n);
  } else {
    // Missing places are filled with zeros, because the plugin finds the decimal point by counting
    // digits from the right.
    fraction.append(n - fraction.size(), '0');
  }
  std::string all = digits + fraction;
  if (roundUp) {
    // Adds one to the last digit by hand and carries to the left: "123456" stops at once as
    // "123457", while each 9 on the way turns to 0 and passes the carry on.
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[i] == '9') {
        all[i] = '0';
      } else {
        ++all[i];
        break;
      }
    }
    // The index runs below zero only if all digits were 9. "9.999" with a limit of 2 is "999"
    // here, becomes "000" in the loop and needs the leading 1 to give "1000".
    if (i < 0) all.insert(all.begin(), '1');
  }
  // Rounding was done without the sign, so a half goes away from zero on both sides: "-1.005" with
  // a limit of 2 gives "-101".
  return (minus ? "-" : "") + all;
}

// Takes the old formatting off before it applies the new one, so the script can run again on an
// INPUT that is already formatted. The async render and the text row both rely on this after they
// have changed the value.
std::string TIWZQJQEditCurrencyOptions::jsInitPlugin() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(ControlPart(c)).Method("unpriceFormat").Method("priceFormat", {TZQValue::Code(Literal(this, true, false))});
  });
}

// The script first tests that the plugin's method exists, so it does nothing on a page where the
// plugin script is not loaded. That matters for the destroy script, which takes in this text.
std::string TIWZQJQEditCurrencyOptions::jsUnformat() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return TZQScriptWriter("var $el = ")
      .Code(ControlPart(c).Code())
      .Code(";")
      .Break()
      .Code("if (")
      .Code(ZQJQuery)
      .Code(".isFunction($el.unpriceFormat)) { $el.unpriceFormat(); }")
      .Take();
}

void TIWZQJQEditCurrencyOptions::Unformat() {
  // Without a container there is no response to add the script to, so the call does nothing.
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsUnformat(), false, true);
}

std::string TIWZQJQEditCurrencyOptions::CurrencyPluginFile() { return MinOrPlain("jquery_ui/plugins/jquery.price_format"); }

// ===========================================================================
// TIWZQJQEditEMailAutoCompleteOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQEditEMailAutoCompleteOptions, "IWZQJQEdit") {
  using T = TIWZQJQEditEMailAutoCompleteOptions;
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_EDIT_EMAIL_OPTIONS);
  // Domains is saved only if it differs from the default list, through IsDomainsStored, so an
  // untouched list takes no room in the form file.
  c.Prop("Domains", &T::GetDomains, &T::SetDomains).Index(T::eaDomains).Stored(&T::IsDomainsStored);
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  c.Prop("EnableValidateRule", &T::GetEnableValidateRule, &T::SetEnableValidateRule)
      .Default(false)
      .Attribute(zqpaServerOnly);
}

TIWZQJQEditEMailAutoCompleteOptions::TIWZQJQEditEMailAutoCompleteOptions(rtl::TPersistent* AOwner,
                                                                         const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQEditEMailAutoCompleteOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EDIT_EMAIL_OPTIONS);
}

// Fills the list after the base has finished its construction, and only if it is still empty, so
// domains already present are kept. IsDomainsStored compares against the same default list and
// therefore reports a fresh object as unchanged.
void TIWZQJQEditEMailAutoCompleteOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  TIWZQJSonSimpleArray* domains = GetDomains();
  if (domains->GetCount() == 0)
    for (const std::string& d : DefaultDomains()) domains->Add(d);
}

// One shared list serves three purposes: it fills new objects, decides whether Domains is stored
// and decides whether GetJSon sends it. Changing it affects all three, and the plugin's own
// default has to match or the browser will suggest other domains than the server holds.
const std::vector<std::string>& TIWZQJQEditEMailAutoCompleteOptions::DefaultDomains() {
  static const std::vector<std::string> list = {
      "gmail.com",      "googlemail.com", "yahoo.com",    "yahoo.co.uk",  "hotmail.com", "hotmail.co.uk",
      "outlook.com",    "live.com",       "msn.com",      "aol.com",      "icloud.com",  "me.com",
      "mac.com",        "mail.com",       "gmx.com",      "gmx.de",       "web.de",      "yandex.ru",
      "protonmail.com", "zoho.com",       "comcast.net"};
  return list;
}

bool TIWZQJQEditEMailAutoCompleteOptions::IsDomainsStored() {
  return !GetDomains()->SameLines(DefaultDomains());
}

ISuperObject TIWZQJQEditEMailAutoCompleteOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The plugin has the same list as its own default.
  if (json && json->AsObject() && !IsDomainsStored()) json->AsObject()->Delete("domains");
  return json;
}

// The caller may pass the script expression that stands for the INPUT, such as "ui" inside the
// start-up script; without one the container's own selector is used, and with no container either
// the expression is empty.
std::string TIWZQJQEditEMailAutoCompleteOptions::RenderScript(const std::string& ASel) {
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string sel = !ASel.empty() ? ASel : c ? c->GetIDJQuery() : std::string();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(sel)).Method("emailautocomplete", {TZQValue::Code(Literal(this, false, ZQJavascriptDebug()))});
  });
}

std::string TIWZQJQEditEMailAutoCompleteOptions::EMailAutoCompleteJs() {
  return MinOrPlain("jquery_ui/plugins/jquery.email-autocomplete");
}

TIWZQJQCustomEdit* TIWZQJQEditEMailAutoCompleteOptions::GetJQEdit() const { return OwnerOf<TIWZQJQCustomEdit>(); }

// Keeps the edit's validation in step with this switch: on enables validation and adds an e-mail
// rule, off disables validation as a whole and removes the rule. Nothing happens if the value is
// unchanged or the owner is not an edit.
void TIWZQJQEditEMailAutoCompleteOptions::SetEnableValidateRule(bool AValue) {
  if (AValue == FEnableValidateRule) return;
  FEnableValidateRule = AValue;
  TIWZQJQCustomEdit* edit = GetJQEdit();
  if (!edit) return;
  TIWZQJQValidateOptions* v = edit->GetJQValidateOptions();
  v->SetEnable(AValue);
  TIWZQJQValidateOptionsRules* rules = v->GetRules();
  // The search comes first so that a rule already in the list is not added twice, and so that
  // switching off deletes only when there is something to delete; a negative index means not
  // found.
  const int found = rules->GetByRule(jqvorvEMail);
  if (AValue && found < 0) rules->Add()->SetRule(jqvorvEMail);
  if (!AValue && found >= 0) rules->Delete(found);
}

// ===========================================================================
// Mask, watermark and clear button of the edit
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQEditMaskOptions, "IWZQJQEdit") {}
RTL_DEFINE_CLASS(TIWZQJQEditWatermarkOptions, "IWZQJQEdit") {}
RTL_DEFINE_CLASS(TIWZQJQEditClearButtonOptions, "IWZQJQEdit") {}

// The mask belongs on the INPUT, whose name is the inner edit's and not the container's, so the
// owner edit is asked for it. With any other owner the inherited name applies.
std::string TIWZQJQEditMaskOptions::GetTargetHTMLName() {
  auto* edit = OwnerOf<TIWZQJQCustomEdit>();
  return edit ? edit->GetJQHTMLName() : TIWZQJQInputMaskOptions::GetTargetHTMLName();
}

std::string TIWZQJQEditWatermarkOptions::GetTargetHTMLName() {
  // A watermark whose owner is not an edit has no INPUT to name and gets an empty string.
  auto* edit = dynamic_cast<TIWZQJQCustomEdit*>(GetOwner());
  return edit ? edit->GetJQHTMLName() : std::string();
}

// ===========================================================================
// TIWInnerEdit
// ===========================================================================

RTL_DEFINE_CLASS(TIWInnerEdit, "IWZQJQEdit") {
  c.Prop("Autocomplete", &TIWInnerEdit::GetAutocomplete, &TIWInnerEdit::SetAutocomplete).Default(true);
}

// Switches off the style output that the container around it is in charge of; RenderHTML then
// makes the INPUT fill that container with a width and height of 100%. Were size or position left
// on, the INPUT would bring its own beside these.
TIWInnerEdit::TIWInnerEdit(rtl::TComponent* AOwner) : iw::TIWEdit(AOwner) {
  SetNonEditableAsLabel(false);
  iw::TIWStyleRenderOptions* o = GetStyleRenderOptions();
  o->SetRenderSize(false);
  o->SetRenderPosition(false);
  o->SetRenderFont(false);
  o->SetRenderZIndex(false);
  o->SetRenderVisibility(false);
  o->SetRenderAbsolute(false);
  o->SetRenderPadding(false);
  o->SetRenderBorder(false);
  SetCss(IWZQJQControlCss);
  // The qualified call goes round this class's own setter, which would mark a changed row on the
  // owner. The owner creates this object inside its own constructor, and a start value is not a
  // change to send.
  iw::TIWEdit::SetAutocomplete(true);
}

// Null if the owner is some other component; the callers test for that and then behave like a
// plain framework edit.
TIWZQJQCustomEdit* TIWInnerEdit::OwnerEdit() const { return dynamic_cast<TIWZQJQCustomEdit*>(GetOwner()); }

// Builds the class list for the full render and for the async one alike, so both give the INPUT
// the same classes, including the disabled state taken from the owner.
std::string TIWInnerEdit::InputClassList() {
  std::string list = GetCss();
  ZQAddCssClass(VornikInputCssClass, list, true);
  TIWZQJQCustomEdit* edit = OwnerEdit();
  if (edit && !edit->GetEnabled()) ZQAddCssClass("ui-state-disabled", list);
  return list;
}

// Lets the framework build the tag with the focus colour switched off, restores the colour, then
// adds its own attributes. The colour has to be put back before the early return, or the property
// would be lost after the first render.
iw::TIWHTMLTagPtr TIWInnerEdit::RenderHTML(iw::TIWCompContext& AContext) {
  // The framework's own focus colour is replaced by the handlers below.
  const iw::TIWColor focus = GetFocusColor();
  SetFocusColor(vcl::clNone);
  iw::TIWHTMLTagPtr tag = iw::TIWEdit::RenderHTML(AContext);
  SetFocusColor(focus);
  // The framework can also answer with something other than an INPUT; such a tag is passed on
  // untouched, since the attributes below make sense on an INPUT only.
  if (!tag || tag->GetTagName() != "input") return tag;
  tag->AddStringParam("type", rtl::LowerCase(tag->GetParam("type")));
  // The framework puts RenderStyle in front.
  tag->AddStringParam("style", "width:100%;height:100%;");
  if (focus != vcl::clNone && get_Editable()) {
    const std::string name = get_HTMLName();
    // The old background is kept in a script variable that carries the INPUT's name, for example
    // oldbgEDIT1 for an INPUT named EDIT1, so that two edits on one page do not overwrite each
    // other's saved colour. The onblur handler must use the same name.
    tag->AddStringParam("onfocus", rtl::Format("oldbg%s = this.style.background; this.style.background=%s; return true;",
                                               {name, ZQJsEscape(iw::IWColorToRGBString(focus))}));
    tag->AddStringParam("onblur", rtl::Format("this.style.background = oldbg%s; return true;", {name}));
  }
  if (TIWZQJQCustomEdit* edit = OwnerEdit()) {
    // A tabindex of -1 takes the INPUT out of the Tab order while a click or a script can still
    // focus it. Otherwise the attribute is written only if the helper returns a value, which
    // leaves the browser's natural order in place.
    if (!edit->GetTabStop()) {
      tag->AddStringParam("tabindex", "-1");
    } else if (const std::string tabIndex = ZQTabIndexAttr(edit); !tabIndex.empty()) {
      tag->AddStringParam("tabindex", tabIndex);
    }
    // A hot key of 0 means that none is set and must not be written as a character.
    if (edit->GetHotKey() != 0) tag->AddStringParam("accesskey", std::string(1, edit->GetHotKey()));
  }
  return tag;
}

std::string TIWInnerEdit::RenderCSSClass(iw::TIWCompContext&) { return InputClassList(); }

std::string TIWInnerEdit::RenderStyle(iw::TIWCompContext&) {
  std::string style = std::string("text-align:") +
                      (GetAlignment() == vcl::taRightJustify ? "right" : GetAlignment() == vcl::taCenter ? "center" : "left") + ";";
  if (GetBGColor() != vcl::clNone) style += "background: " + iw::IWColorToRGBString(GetBGColor()) + ";";
  style = ZQMergeStyle(style, "padding:0");
  TIWZQJQCustomEdit* edit = OwnerEdit();
  // HasInputStyle is asked first because GetInputStyle creates the style object on demand;
  // rendering alone should not create one.
  std::string extra = edit && edit->HasInputStyle() ? ZQInsertSemiColon(edit->GetInputStyle()->GetRawStyle()) : std::string();
  iw::TCssDeclarationList list(ZQInsertSemiColon(style) + extra);
  // The transform is set after the user's input style has been read into the list. It changes only
  // what the browser displays, not the value it posts, which is why GetText applies the character
  // case again on the server.
  if (edit && edit->GetCharCase() == zqccLowerCase) list.Set("text-transform", "lowercase");
  if (edit && edit->GetCharCase() == zqccUpperCase) list.Set("text-transform", "uppercase");
  return list.Text();
}

// Repeats for an async update what the full render does for type and class. A null tag is returned
// as it is, and then no plugin script is sent either.
iw::TIWHTMLTagPtr TIWInnerEdit::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWEdit::RenderAsync(AContext);
  if (!tag) return tag;
  tag->AddStringParam("type", rtl::LowerCase(tag->GetParam("type")));
  ZQSetAsyncCss(*tag, InputClassList());
  TIWZQJQCustomEdit* edit = OwnerEdit();
  // The update can put bare digits into the INPUT, so the plugin has to format it again; "123450"
  // would otherwise be shown as it stands.
  if (edit && edit->CurrencyEnabled())
    ZQAddJavaScriptToAjaxResponse(edit->GetCurrencyOptions()->jsInitPlugin(), false, true);
  return tag;
}

// Takes the text as the user sees it, in the plugin's separators, and also stores it in the
// currency options in the server's form. With a comma for cents, "1.234,50" is first filtered to
// "1234,50" and then becomes "1234.50".
void TIWInnerEdit::SetValue(const std::string& AValue) {
  iw::TIWEdit::SetValue(AValue);
  TIWZQJQCustomEdit* edit = OwnerEdit();
  if (!edit) return;
  if (edit->CurrencyEnabled()) {
    TIWZQJQEditCurrencyOptions* c = edit->GetCurrencyOptions();
    std::string text = c->ConvertToText(AValue, c->GetCentsSeparator());
    const std::string dec(1, ZQEditCurrencyFormatSettings().DecimalSeparator);
    if (!c->GetCentsSeparator().empty() && c->GetCentsSeparator() != dec)
      text = rtl::StringReplace(text, c->GetCentsSeparator().substr(0, 1), dec, {rtl::rfReplaceAll});
    c->SetText(text);
  }
  // The link is told last: GetText reads the currency options while currency is on, so they must
  // already hold the new number when the value is fetched for the field.
  if (edit->GetHasDataLink()) edit->GetFieldDataLink()->Update();
}

void TIWInnerEdit::SetAutocomplete(bool AValue) {
  iw::TIWEdit::SetAutocomplete(AValue);
  if (TIWZQJQCustomEdit* edit = OwnerEdit()) edit->RowChanged(erAutocomplete);
}

// ===========================================================================
// TIWZQJQCustomEdit
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomEdit, "IWZQJQEdit") {}

RTL_DEFINE_CLASS(TIWZQJQEdit, "IWZQJQEdit") {
  using T = TIWZQJQEdit;
  ZQPublishEditProperties(c, IWZQJQControlCss);
  c.Prop("Text", [](T* e) { return e->GetText(); }, [](T* e, std::string v) { e->SetText(v); });
  c.Prop("CharCase", &T::GetCharCase, &T::SetCharCase).Default(zqccNormal);
  c.Prop("EMailAutoCompleteOptions", &T::GetEMailAutoCompleteOptions, &T::SetEMailAutoCompleteOptions);
  c.Prop("CurrencyOptions", &T::GetCurrencyOptions, &T::SetCurrencyOptions);
  c.Prop("ClearButton", &T::GetClearButton, &T::SetClearButton);
  c.Prop("Autocomplete", &T::GetAutocomplete, &T::SetAutocomplete).Default(true);
}

// The inner edit is created with this edit as its owner, which is how OwnerEdit finds the way
// back, and as its parent, which puts it inside the container. Most of the edit's state lives
// there, so it has to exist before anything else is set.
TIWZQJQCustomEdit::TIWZQJQCustomEdit(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  FInnerEdit = rtl::Create<TIWInnerEdit>(this);
  FInnerEdit->SetParent(this);
  SetBounds(GetLeft(), GetTop(), 121, 21);
  FInnerEdit->SetText("");
}

// Releases the option objects, which are created on demand and may not exist. The inner edit is
// not among them, because it was given this edit as its owner.
TIWZQJQCustomEdit::~TIWZQJQCustomEdit() {
  FWatermarkOptions.reset();
  FMaskOptions.Free();
  FFormatOptions.Free();
  FValidateOptions.Free();
  FPopupBoxOptions.Free();
  FInputStyle.reset();
  FEMailOptions.Free();
  FCurrencyOptions.Free();
  FClearButton.Free();
}

TIWZQJQEditWatermarkOptions* TIWZQJQCustomEdit::GetWatermarkOptions() {
  // Created on first access, so an edit without a watermark carries no object for it. Code that
  // only wants to know the state should ask WatermarkEnabled, which creates nothing.
  if (!FWatermarkOptions) FWatermarkOptions = std::make_unique<TIWZQJQEditWatermarkOptions>(this);
  return FWatermarkOptions.get();
}

TIWZQJQValidateOptions* TIWZQJQCustomEdit::GetJQValidateOptions() { return FValidateOptions.Get(this, "JQValidateOptions"); }
void TIWZQJQCustomEdit::SetJQValidateOptions(TIWZQJQValidateOptions* AValue) { GetJQValidateOptions()->Assign(AValue); }
TIWZQJQPopupBoxOptions* TIWZQJQCustomEdit::GetJQPopupBoxOptions() { return FPopupBoxOptions.Get(this, "JQPopupBoxOptions"); }
void TIWZQJQCustomEdit::SetJQPopupBoxOptions(TIWZQJQPopupBoxOptions* AValue) { GetJQPopupBoxOptions()->Assign(AValue); }

TIWZQStyle* TIWZQJQCustomEdit::GetInputStyle() {
  if (!FInputStyle) FInputStyle = std::make_unique<TIWZQStyle>();
  return FInputStyle.get();
}
void TIWZQJQCustomEdit::SetInputStyle(TIWZQStyle* AValue) { GetInputStyle()->Assign(AValue); }

// This test and those after it look at the option object without creating it, and a missing one
// counts as switched off. Has must come before Peek, since Peek has nothing to give for an object
// not yet made.
bool TIWZQJQCustomEdit::MaskEnabled() const { return FMaskOptions.Has() && FMaskOptions.Peek()->GetEnable(); }
bool TIWZQJQCustomEdit::WatermarkEnabled() const { return FWatermarkOptions && FWatermarkOptions->GetEnable(); }
bool TIWZQJQCustomEdit::FormatEnabled() const { return FFormatOptions.Has() && FFormatOptions.Peek()->GetEnable(); }
bool TIWZQJQCustomEdit::ValidateEnabled() const { return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable(); }
bool TIWZQJQCustomEdit::PopupBoxEnabled() const { return FPopupBoxOptions.Has() && FPopupBoxOptions.Peek()->GetEnable(); }
bool TIWZQJQCustomEdit::EMailEnabled() const { return FEMailOptions.Has() && FEMailOptions.Peek()->GetEnable(); }
bool TIWZQJQCustomEdit::CurrencyEnabled() const {
  return FCurrencyOptions.Has() && FCurrencyOptions.Peek()->GetEnable();
}
bool TIWZQJQCustomEdit::ClearButtonShown() const { return FClearButton.Has() && FClearButton.Peek()->GetShowButton(); }

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

void TIWZQJQCustomEdit::SetInnerEditName() { ZQNameInnerInput(FInnerEdit, GetName()); }

void TIWZQJQCustomEdit::SetName(const std::string& AValue) {
  // Setting a name can change a control's text as well, so the text is saved and put back around
  // the call. While a form is loading, the inner edit is not renamed here; Loaded does it once at
  // the end.
  const std::string text = FInnerEdit->GetText();
  TIWZQJQContainer::SetName(AValue);
  FInnerEdit->SetText(text);
  if (!IsLoading()) SetInnerEditName();
}

void TIWZQJQCustomEdit::Loaded() {
  TIWZQJQContainer::Loaded();
  SetInnerEditName();
  ResetMaxLength();
  // A form file gives the text before it switches the currency on: the text
  // read is the server's number, set again now that the currency holds it.
  if (CurrencyEnabled() && GetCurrencyOptions()->GetText().empty() && !FInnerEdit->GetText().empty()) {
    const std::string text = FInnerEdit->GetText();
    FInnerEdit->SetText("");
    SetText(text);
  }
  // The designer shows the inner edit over the whole control.
  if (IsDesigning()) FInnerEdit->SetAlign(vcl::alClient);
}

void TIWZQJQCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The inner edit follows the container's size only when it is aligned to fill it, as Loaded sets
  // up in the designer. At run time the INPUT's percentage style does this in the browser.
  if (FInnerEdit && FInnerEdit->GetAlign() == vcl::alClient)
    FInnerEdit->SetBounds(FInnerEdit->GetLeft(), FInnerEdit->GetTop(), GetWidth(), GetHeight());
}

bool TIWZQJQCustomEdit::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string&, bool&) {
  return AControl != nullptr && AControl == FInnerEdit;
}

namespace {
// Only for these types is the field's size taken as a length in characters that may serve as
// MaxLength.
bool IsTextField(db::TField* AField) {
  const db::TFieldType t = AField->GetDataType();
  return t == db::ftString || t == db::ftFixedChar || t == db::ftWideString;
}
}  // namespace

// A MaxLength equal to the size of the linked text field is treated as taken over from it and
// reset to 0, so that it is read anew when the link becomes active. With 30 saved and the field
// since widened to 50, a saved 30 would no longer match and stays; a match of 30 and 30 becomes 0.
// Any gap in the chain from source to field leaves the value as it is.
void TIWZQJQCustomEdit::ResetMaxLength() {
  if (GetMaxLength() <= 0 || !GetHasDataLink()) return;
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TDataSource* source = link->GetDataSource();
  db::TDataSet* data = source ? source->GetDataSet() : nullptr;
  db::TField* field = data ? data->FindField(link->GetFieldName()) : nullptr;
  if (field && IsTextField(field) && field->GetSize() == GetMaxLength()) SetMaxLength(0);
}

std::string TIWZQJQCustomEdit::GetJQHTMLName() { return FInnerEdit->get_HTMLName(); }

std::string TIWZQJQCustomEdit::GetDocumentationLink() {
  // clang-format off
  return "https://github.com/marioestrada/jQuery-Watermark\r\nhttps://github.com/digitalBush/jquery.maskedinput\r\nhttps://github.com/jquery-validation/jquery-validation\r\nhttps://github.com/flaviosilveira/Jquery-Price-Format";
  // clang-format on
}

// The popup and validation options hold plain references to other components. When one of those is
// removed, the reference is cleared, or a later render would use a destroyed object. During the
// edit's own destruction nothing is touched.
void TIWZQJQCustomEdit::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  if (FPopupBoxOptions.Has() && FPopupBoxOptions.Peek()->GetPopElement() == AComponent)
    FPopupBoxOptions.Peek()->SetPopElement(nullptr);
  if (FValidateOptions.Has() && FValidateOptions.Peek()->GetErrorContainerControl() == AComponent)
    FValidateOptions.Peek()->SetErrorContainerControl(nullptr);
}

void TIWZQJQCustomEdit::Dispose() {
  // The callback registered in RenderHTML captures this, so it must be withdrawn before the edit
  // goes away. The flag limits that to edits that did register and makes a second call harmless.
  if (FStartEditingRegistered) ZQUnregisterStartEditing(this);
  FStartEditingRegistered = false;
  TIWZQJQContainer::Dispose();
}

// ---------------------------------------------------------------------------
// Text and the properties of the INPUT
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomEdit::CheckCharCase(const std::string& AText) const { return ZQCharCaseText(FCharCase, AText); }

std::string TIWZQJQCustomEdit::GetText() {
  // A watermark here is a placeholder that never writes into the INPUT, so
  // a typed text equal to the watermark is real input and stays.
  return CurrencyEnabled() ? GetCurrencyOptions()->GetText() : CheckCharCase(FInnerEdit->GetText());
}

// Sets the text from server code or from a field. Line breaks are removed, since an INPUT holds a
// single line, and an unchanged text ends here without marking a row. With currency on, the value
// must use a decimal point: "1234.5" is stored as such, and the inner edit gets "123450" for two
// decimal places.
void TIWZQJQCustomEdit::SetText(const std::string& AValue) {
  std::string v;
  for (char ch : AValue)
    if (ch != '\r' && ch != '\n') v += ch;
  if (v == GetText()) return;
  if (CurrencyEnabled()) {
    TIWZQJQEditCurrencyOptions* c = GetCurrencyOptions();
    c->SetText(c->ConvertToText(v, std::string(1, ZQEditCurrencyFormatSettings().DecimalSeparator)));
    FInnerEdit->SetText(c->ConvertToPluginValue(v));
  } else {
    FInnerEdit->SetText(CheckCharCase(v));
  }
  RowChanged(erText);
  DesignTimeRefresh();
}

void TIWZQJQCustomEdit::SetCharCase(TIWZQCharCase AValue) {
  FCharCase = AValue;
  DesignTimeRefresh();
}

bool TIWZQJQCustomEdit::GetEnabled() const { return FInnerEdit ? FInnerEdit->GetEnabled() : true; }

// One property shows in three places, the INPUT's class, the labels' class and the INPUT's
// disabled attribute, so three rows are marked. Leaving one out would let the page show a
// half-disabled edit after an async answer.
void TIWZQJQCustomEdit::SetEnabled(bool AValue) {
  ZQInnerChangeSentByHost(FInnerEdit, GetGenerateAjaxResponse(nullptr), [&] { FInnerEdit->SetEnabled(AValue); });
  RowChanged(erDisabled);
  RowChanged(erDisabledLabels);
  RowChanged(erInputDisabled);
}

bool TIWZQJQCustomEdit::GetReadOnly() const { return FInnerEdit->GetReadOnly(); }

void TIWZQJQCustomEdit::SetReadOnly(bool AValue) {
  FInnerEdit->SetReadOnly(AValue);
  RowChanged(erReadOnly);
}

void TIWZQJQCustomEdit::SetPasswordPrompt(bool AValue) {
  FInnerEdit->SetPasswordPrompt(AValue);
  // Switching the prompt on turns off the mask and the e-mail completion; switching it off does
  // not bring them back, so a caller who wants them must enable them again.
  if (!AValue) return;
  if (FMaskOptions.Has()) {
    // Switched off while still on the page: the answer removes it there.
    FMaskOptions.Peek()->SetActive(false);
    FMaskOptions.Peek()->SetEnable(false);
  }
  if (FEMailOptions.Has()) FEMailOptions.Peek()->SetEnable(false);
}

void TIWZQJQCustomEdit::SetCss(const std::string& AValue) {
  if (!FInnerEdit) return;
  FInnerEdit->SetCss(AValue);
  RowChanged(erCss);
}

// Only notes the row's index; no script is written until WriteWidgetScript takes the notes. Values
// are read at that point, so the last of several changes within one request is the one that goes
// out.
void TIWZQJQCustomEdit::RowChanged(int ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

void TIWZQJQCustomEdit::Select() {
  AddJavaScriptToResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(ControlPart(this)).Method("select"); }),
                          false, true);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomEdit::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  return style;
}

// Each file is listed under the same condition as the plugin call in WriteWidgetScript. The two
// must stay in step: a call without its file fails in the browser as an unknown method.
void TIWZQJQCustomEdit::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  if (MaskEnabled()) AList->Add(IWZQJQJSFileMask());
  if (WatermarkEnabled()) AList->Add(IWZQJQJSFileWaterMark());
  if (FormatEnabled()) AList->Add(IWZQJQJSFileFormat());
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
  if (PopupBoxEnabled()) TIWZQJQPopupBoxOptions::AddValidateJSFiles(AList);
  if (EMailEnabled()) AList->Add(TIWZQJQEditEMailAutoCompleteOptions::EMailAutoCompleteJs());
  if (CurrencyEnabled()) AList->Add(TIWZQJQEditCurrencyOptions::CurrencyPluginFile());
  if (ClearButtonShown()) AList->Add(TIWZQJQClearButtonOptions::GetJSFile());
}

bool TIWZQJQCustomEdit::StartEditingCondition() { return ZQStartsEditingOnKey(this); }

std::string TIWZQJQCustomEdit::GetStartEditingRegisterCallbackName() { return ZQStartEditingCallbackName(this); }

void TIWZQJQCustomEdit::DoStartEditing() { ZQStartEditing(this, GetEnabled()); }

iw::TIWHTMLTagPtr TIWZQJQCustomEdit::RenderHTML(iw::TIWCompContext& AContext) {
  // The inner edit had its font output switched off in its constructor; here it takes over the
  // container's setting, before the base class renders, so that a font meant for the edit reaches
  // the INPUT.
  FInnerEdit->GetStyleRenderOptions()->SetRenderFont(GetStyleRenderOptions()->GetRenderFont());
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  if (PopupBoxEnabled() && FPopupBoxOptions.Peek()->GetPopElement())
    ZQAddLinkFile(AContext, ZQCssUrlBase, "jquery.popupbox.css", IsDesigning());
  if (StartEditingCondition()) {
    // The registered function outlives this call and holds a pointer to the edit; the flag set
    // next to it is what makes Dispose unregister it.
    ZQRegisterStartEditing(this, [this] { DoStartEditing(); });
    FStartEditingRegistered = true;
  }
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomEdit::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  FInnerEdit->GetStyleRenderOptions()->SetRenderFont(GetStyleRenderOptions()->GetRenderFont());
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->RemoveParam("class");
  iw::TIWHTMLTag* input = tag->AddTag("input");
  std::string style = rtl::Format("width:%dpx;height:%dpx;padding:0;", {GetWidth() - 2, GetHeight() - 2});
  // The older design browser draws the input a pixel low.
  if (IIWZQJQWebBrowser* browser = ZQGetWebBrowser(this); browser && browser->GetDesignBrowserType() == 1)
    style += "margin-top:-1px;";
  input->AddStringParam("style", style);
  input->AddStringParam("value", FInnerEdit->GetText());
  input->AddStringParam("class", GetInputCss());
  return tag;
}

std::string TIWZQJQCustomEdit::GetRenderScript() {
  TIWZQJScript js;
  // Passing no change list asks for the full start-up script.
  WriteWidgetScript(&js, nullptr);
  return js.GetText();
}

// Has two modes, chosen by whether AChanged is null. With a list it writes only what changed since
// the last answer, for an INPUT already on the page; without one it writes the script that sets up
// each enabled plugin from the current state.
void TIWZQJQCustomEdit::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) {
    // Take hands over the marks and empties the set, so each change is sent once. The local copy
    // is needed because the marks are consulted again for the clear button after the rows are
    // written.
    const std::vector<TZQChangeSet::TMark> marks = FChanges.Take();
    const auto marked = [&marks](int ARow) {
      return std::any_of(marks.begin(), marks.end(), [ARow](const TZQChangeSet::TMark& m) { return m.Row == ARow; });
    };
    // One text, its statements one after the other as they have always gone out.
    const std::string text = ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
      // The plugins on the INPUT follow what changed under them: the
      // currency formats a new text, the clear button shows or hides once.
      for (const TZQChangeSet::TMark& m : marks) {
        // The disabled attribute goes through a method of its own, which here writes the same
        // table row as the general path would.
        if (m.Row == erInputDisabled) WriteInputSwitch(ops);
        else ZQWriteSwitchRow(ops, kEditRows[m.Row], this);
        // A new text reaches the inner edit as bare digits, so the currency plugin is applied
        // again straight after the text row.
        if (m.Row == erText && CurrencyEnabled()) ops.Splice(FCurrencyOptions.Peek()->jsInitPlugin());
      }
      if (ClearButtonShown() &&
          ((marked(erText) && !GetText().empty()) || marked(erDisabled) || marked(erReadOnly))) {
        TIWZQJQEditClearButtonOptions* b = FClearButton.Peek();
        // The button belongs only to an edit the user can change: a disabled or read-only one gets
        // the hide script, even if its text changed in the same answer. The argument is false when
        // the text is among the changes and true when only the state is.
        ops.Splice(GetEnabled() && !GetReadOnly() ? b->jsShowClearButton(!marked(erText)) : b->jsHideButton());
      }
      ZQWriteDecorationSwitches(ops, FMaskOptions.Peek(), FWatermarkOptions.get());
    });
    if (!text.empty()) AScript->Add(text);
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  TZQWidgetOps ops(AScript);
  // "ui" is the script variable for the INPUT, declared by the statement written below. It exists
  // only inside the function wrapped around the script, which jQuery runs once the document is
  // ready, so every use of it must come before the closing line at the end.
  const TZQPart ui = TZQPart::Expr("ui");
  const bool indent = JSonIdent();
  const auto literal = [indent](TIWZQJSon* AOptions) { return TZQValue::Code(Literal(AOptions, false, indent)); };
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function($){").Take());
  ops.Splice(TZQScriptWriter("var ui = ").Code(GetIDJQuery()).Code(";").Take());
  // Only the labels need the class here; the INPUT already has it in its HTML from InputClassList.
  if (!GetEnabled()) ops.At(ZQLabelFor(GetJQHTMLName())).AddClass("ui-state-disabled");
  if (FormatEnabled()) ops.At(ui).Method("format", {literal(FFormatOptions.Peek())});
  // Both switches must be on: Enable decides that the plugin belongs to the edit and loads its
  // file, Active whether it is applied to the INPUT now.
  if (MaskEnabled() && FMaskOptions.Peek()->GetActive()) ops.Splice(FMaskOptions.Peek()->GetScript("ui"));
  if (WatermarkEnabled() && FWatermarkOptions->GetActive()) ops.Splice(FWatermarkOptions->GetScript("ui"));
  if (ValidateEnabled()) ZQAddValidateScript(*AScript, FValidateOptions.Peek(), "ui", indent);
  // The popup is attached to the container, by its own name, while the other plugins work on the
  // INPUT.
  if (PopupBoxEnabled()) ops.At(TZQPart::Id(GetHTMLName())).Method("popupbox", {literal(FPopupBoxOptions.Peek())});
  if (EMailEnabled()) ops.Splice(FEMailOptions.Peek()->RenderScript("ui"));
  ops.At(ui).Method("parent").AddClass(IWZQJQElementSizeFixFormCss);
  if (CurrencyEnabled()) {
    ops.At(ui).Method("priceFormat", {literal(FCurrencyOptions.Peek())});
    // The plug-in's digits go to the server beside the shown text.
    ops.Raw("ui.on(\"change keyup\",function(e){");
    // The field name ends in "_UNMASKED", the same name that GetInputControlNames announces and
    // SetValueByName picks up. If one of the three changes, the digits no longer arrive on the
    // server.
    ops.Splice(TZQScriptWriter(" ZQSetHiddenInputVal(")
                .Str(GetJQHTMLName() + "_UNMASKED")
                .Code(",")
                .Code(GetIDJQuery())
                .Code(".priceFormatUnmask());")
                .Take());
    ops.Raw("});");
    // A text that is present from the start is reported as changed at once, without waiting for
    // the user to type; an empty edit is not reported.
    if (!GetText().empty()) ops.Splice(TZQScriptWriter("AddChangedControl(").Str(GetJQHTMLName()).Code(");").Take());
  }
  if (ClearButtonShown()) ops.Splice(FClearButton.Peek()->GetScript());
  ops.Raw("});");
}

void TIWZQJQCustomEdit::WriteInputSwitch(TZQWidgetOps& AOps) { ZQWriteSwitchRow(AOps, kEditRows[erInputDisabled], this); }

std::string TIWZQJQCustomEdit::GetAfterResizeScript() {
  // A control anchored left and top keeps its size when its parent is resized, so the button needs
  // no new position; other anchors can move the right edge.
  if (!ClearButtonShown()) return {};
  if (GetAnchors() == vcl::TAnchors{vcl::akLeft, vcl::akTop}) return {};
  return FClearButton.Peek()->jsAdjustPosition();
}

// Adds the removal of the currency format to the base class's clean-up, so that the INPUT is not
// left with the plugin attached.
std::string TIWZQJQCustomEdit::GetPluginDestroyJs() {
  return ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    ops.Splice(TIWZQJQContainer::GetPluginDestroyJs());
    if (CurrencyEnabled()) ops.Splice(FCurrencyOptions.Peek()->jsUnformat());
  });
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomEdit::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Names the extra fields the browser posts beside the INPUT; SetValueByName handles the same
  // two, under the same conditions.
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
  if (CurrencyEnabled()) AList->Add(GetJQHTMLName() + "_UNMASKED");
}

// A posted validity is consumed first and ends the call. The unmasked digits go into the inner
// edit, which holds the plugin's form: a shown "1,234.50" comes back here as "123450", while the
// number "1234.50" is kept in the currency options.
void TIWZQJQCustomEdit::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (ValidateEnabled() && ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue)) return;
  if (CurrencyEnabled() && rtl::SameText(AName, GetJQHTMLName() + "_UNMASKED")) FInnerEdit->SetText(rtl::Trim(AValue));
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

const rtl::TClassInfo* TIWZQJQCustomEdit::GetDataLinkClass() { return TIWZQFieldDataLink::StaticClass(); }

TIWZQFieldDataLink* TIWZQJQCustomEdit::GetFieldDataLink() { return ZQFieldDataLinkOf(this); }

void TIWZQJQCustomEdit::DataLinkUpdateControl() {
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TField* field = link->GetField();
  if (!field) return;
  // An editable field gives its raw edit text, a read-only one the text formatted for display.
  // With no field the edit keeps what it shows; clearing it is left to the linked-input callback
  // below.
  SetText(link->GetCanModify() ? field->GetEditText() : field->GetDisplayText());
}

namespace {
/// The edit as its link's steps see it; `ATakeOver`: showing a field also
/// takes over its alignment, edit mask and (outside the designer, for a
/// text field) its size as MaxLength, and no field switches the mask off.
TZQLinkedInput EditLinkedInput(TIWZQJQCustomEdit* AEdit, bool ATakeOver = false) {
  return ZQReadOnlyLinkedInput(AEdit, [AEdit, ATakeOver](db::TField* AField) {
    // Without a field the text is emptied, so no value of an earlier record stays visible. The
    // mask is switched off only in take-over mode, and MaskEnabled is asked first so that no mask
    // options are created just for this.
    if (!AField) {
      if (ATakeOver && AEdit->MaskEnabled()) AEdit->GetMaskOptions()->SetEnable(false);
      AEdit->SetText("");
      return;
    }
    if (ATakeOver) {
      // The cast carries the alignment over by its number, so both enums must list left, right and
      // centre in the same order.
      const auto alignment = static_cast<vcl::TAlignment>(AField->GetAlignment());
      if (AEdit->GetAlignment() != alignment) AEdit->SetAlignment(alignment);
      // A field without an edit mask leaves the edit's own mask settings alone.
      if (!AField->GetEditMask().empty()) {
        AEdit->GetMaskOptions()->SetEnable(true);
        AEdit->GetMaskOptions()->SetMask(AField->GetEditMask());
      }
      // A MaxLength other than 0 counts as set on purpose and is kept. In the designer the size is
      // not taken over, so it does not end up saved with the form.
      if (!AEdit->IsDesigning() && IsTextField(AField) && AEdit->GetMaxLength() == 0)
        AEdit->SetMaxLength(AField->GetSize());
    }
    AEdit->DataLinkUpdateControl();
  });
}
}  // namespace

void TIWZQJQCustomEdit::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  // Only this event asks for the take-over. The two below refresh the edit without it, so an
  // alignment or mask changed in code is not overwritten each time the record changes.
  ZQLinkedInputActiveChange(EditLinkedInput(this, true), GetFieldDataLink());
}

void TIWZQJQCustomEdit::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(EditLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomEdit::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(EditLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomEdit::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  // GetText gives the field the currency as a number such as "1234.50"; the inner edit's "123450"
  // would store a value a hundred times too large.
  ZQWriteLinkedText(GetFieldDataLink(), GetText(), this);
}

}  // namespace zq
