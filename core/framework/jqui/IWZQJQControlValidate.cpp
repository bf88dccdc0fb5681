/*
 * Produces the option literal of the jQuery Validation plug-in for one input, and the scripts that
 * run a check and record the outcome in a hidden input. The rule list merges what its rules write
 * into one object under the input's name; the options object adds error messages under the same
 * rule keys, event handlers and the placement of the error element. These steps look up the
 * validate interface of the owning control; without it the rules keep their inherited form and no
 * messages are written. Extra validator methods are collected in a separate script, and a custom
 * rule refers to them by name.
 */
#include "core/framework/jqui/IWZQJQControlValidate.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

using T = TIWZQJQValidateOptions;

ISuperObject NewObject() { return ISuperObject(new TSuperObject(stObject)); }
// Wraps script text for entries the browser has to evaluate, such as a handler or a
// $.validator.format call, where a quoted string would be no use.
ISuperObject RawScript(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }

}  // namespace

// Asks the container itself first and then the component behind it, since either may implement the
// interface. Null means there is no options object, no container or no implementation, and callers
// take it as the sign to skip the input-specific output.
IIWZQJQValidate* ZQFindValidateIntf(TIWZQJSon* AJSon) {
  if (!AJSon) return nullptr;
  IIWZQJSContainer* c = AJSon->GetZQJSContainer();
  if (!c) return nullptr;
  if (auto* v = dynamic_cast<IIWZQJQValidate*>(c)) return v;
  return dynamic_cast<IIWZQJQValidate*>(c->GetImplComponent());
}

// ---------------------------------------------------------------------------
// TIWZQJQValidateOptionsRule
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQValidateOptionsRule, "IWZQJQControl") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQValidateOptionsRule, ZQ_VALIDATE_RULE);
}

// Indexed by the numeric value of the rule, because GetRuleKey casts the enumerator straight to a
// position. The order must therefore follow the enum: a name inserted in the middle shifts all
// later ones. Entry 0 is empty and stands for no validator; entry 2, for instance, yields
// "minlength".
const TZQStringArray& TIWZQJQValidateOptionsRule::RulesStrArray() {
  static const TZQStringArray names = {
      "",          "required",  "minlength", "maxlength",  "rangelength", "min",        "max",
      "range",     "email",     "url",       "date",       "dateISO",     "number",     "digits",
      "creditcard", "accept",   "equalTo",   "maxWords",   "minWords",    "rangeWords", "letterswithbasicpunc",
      "alphanumeric", "lettersonly", "nowhitespace", "ziprange", "integer", "vinUS",   "time",
      "time12h",   "phoneUS",   "phoneUK",   "mobileUK",   "strippedminlength", "email", "url2",
      "creditcardtypes", "ipv4", "ipv6",     "pattern",    "iban",        "truedate",   "currency",
      "extension"};
  return names;
}

// Tells the validators that are merely switched on from those that need a parameter. With digits
// the rule writes "digits": true and ignores Value, while min with Value 5 writes "min": 5. A
// validator that is not listed here gets whatever Value holds.
bool TIWZQJQValidateOptionsRule::WritesTrue(TIWZQJQValidateOptionsRulesValidator ARule) {
  switch (ARule) {
    case jqvorvRequired: case jqvorvEMail: case jqvorvUrl: case jqvorvDate: case jqvorvDateISO:
    case jqvorvNumber: case jqvorvDigits: case jqvorvCreditCard: case jqvorvLettersWithBasicPunc:
    case jqvorvAlphaNumeric: case jqvorvLettersOnly: case jqvorvNoWhiteSpace: case jqvorvInteger:
    case jqvorvVinUS: case jqvorvTime: case jqvorvTime12h: case jqvorvPhoneUS: case jqvorvPhoneUK:
    case jqvorvMobileUK: case jqvorvEMail2: case jqvorvUrl2: case jqvorvIPv4: case jqvorvIPv6:
      return true;
    default:
      return false;
  }
}

void TIWZQJQValidateOptionsRule::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VALIDATE_RULE);
}

// Set the name before its parameter: a non-empty name overwrites Value with null, so a parameter
// assigned earlier is lost. An empty name leaves Value as it is.
void TIWZQJQValidateOptionsRule::SetCustomRuleValue(const std::string& AValue) {
  SetStringValue(vrCustomRule, AValue);
  // A custom method takes no parameter unless one is set afterwards.
  if (!AValue.empty()) SetJSonValue(vrValue, "null");
}

// A custom name wins over Rule. The error messages in GetJSon use this same key, which is what
// ties a message to its rule. A value beyond the name table gives an empty key, and callers then
// skip the entry.
std::string TIWZQJQValidateOptionsRule::GetRuleKey() {
  std::string custom = GetCustomRule();
  if (!custom.empty()) return custom;
  const auto& names = RulesStrArray();
  std::size_t k = static_cast<std::size_t>(GetRule());
  return k < names.size() ? names[k] : std::string();
}

ISuperObject TIWZQJQValidateOptionsRule::GetJSonEx(bool AAllProps, bool AForceVal,
                                                   TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // When only counting, or when no validate interface is found, the inherited result is returned
  // untouched, without an entry named after the validator.
  if (AOnlyCount || !ZQFindValidateIntf(this)) return result;
  if (!result || !result->AsObject()) result = NewObject();
  std::string custom = GetCustomRule();
  if (!custom.empty()) {
    // A custom method with no stored parameter is still switched on by writing true. This branch
    // returns before the OnRuleGetJSonEx hook, so the hook is not consulted for custom rules.
    std::string text = IsJSonStored(vrValue) ? GetValue() : std::string("true");
    ISuperObject v = SO(text);
    result->AsObject()->PutO(custom, v ? v : ISuperObject(new TSuperObject(stNull)));
    return result;
  }
  TIWZQJQValidateOptionsRulesValidator kind = GetRule();
  bool handled = false;
  // The hook is reached through the collection that holds the rule; a rule outside such a
  // collection goes straight on to the standard entry.
  auto* rules = dynamic_cast<TIWZQJQValidateOptionsRules*>(GetCollection());
  if (TIWZQJQValidateOptions* opts = rules ? rules->GetValidateOptions() : nullptr)
    opts->OnRuleGetJSonEx(kind, result, handled);
  if (handled) return result;
  std::string key = GetRuleKey();
  // A rule that names no validator has nothing to check: an entry with an
  // empty name would make the plug-in fail on every validation.
  if (key.empty()) return result;
  std::string text = WritesTrue(kind) ? std::string("true") : GetValue();
  ISuperObject v = SO(text);
  // If the text yields no object, the key is still written, with a null value.
  result->AsObject()->PutO(key, v ? v : ISuperObject(new TSuperObject(stNull)));
  return result;
}

// ---------------------------------------------------------------------------
// TIWZQJQValidateOptionsRules
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQValidateOptionsRules, "IWZQJQControl") {}

TIWZQJQValidateOptionsRules::TIWZQJQValidateOptionsRules(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQValidateOptionsRule::StaticClass()) {
  SetObjectForm(true);
}

TIWZQJQValidateOptions* TIWZQJQValidateOptionsRules::GetValidateOptions() const {
  return dynamic_cast<TIWZQJQValidateOptions*>(GetOwner());
}

// Returns the first match, or -1 if there is none. Only Rule is compared, so a custom name plays
// no part in the search.
int TIWZQJQValidateOptionsRules::GetByRule(TIWZQJQValidateOptionsRulesValidator ARule) const {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQValidateOptionsRule* r = GetItem(i); r && r->GetRule() == ARule) return i;
  return -1;
}

// Turns the list into the shape the plug-in expects, one object per input name. Rules required and
// minlength 3 on an input called NAME become {"NAME": {"required": true, "minlength": 3}}. With no
// rules the result is null rather than an empty object, and without the validate interface the
// ordinary list form is used.
ISuperObject TIWZQJQValidateOptionsRules::GetJSonEx(bool AAllProps, bool AForceVal,
                                                    TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  IIWZQJQValidate* v = GetValidateOptions() ? GetValidateOptions()->GetValidateIntf() : nullptr;
  if (!v) return TIWZQJSonList::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (GetCount() == 0) return {};
  ISuperObject merged = NewObject();
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQValidateOptionsRule* r = GetItem(i);
    if (!r) continue;
    ISuperObject j = r->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
    if (!j || !j->AsObject()) continue;
    for (const auto& e : *j->AsObject()) merged->AsObject()->PutO(e.Name, e.Ptr);
  }
  ISuperObject result = NewObject();
  result->AsObject()->PutO(v->InputHTMLName(), merged);
  return result;
}

// ---------------------------------------------------------------------------
// TIWZQJQValidateErrorPosOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQValidateErrorPosOptions, "IWZQJQControl") {
  // The constructor places At at right top, whereas the inherited option table has left bottom as
  // its default. These tests compare with the constructor's values, so that only a departure from
  // them is stored.
  c.Redeclare("My").Stored([](TIWZQJQValidateErrorPosOptions* o) { return o->GetMy() != jqpoLeftTop; });
  c.Redeclare("At").Stored([](TIWZQJQValidateErrorPosOptions* o) { return o->GetAt() != jqpoRightTop; });
}

TIWZQJQValidateErrorPosOptions::TIWZQJQValidateErrorPosOptions(rtl::TPersistent* AOwner,
                                                               const std::string& APropName)
    : TIWZQJQPositionOptions(AOwner, APropName) {
  SetAt(jqpoRightTop);
  SetMy(jqpoLeftTop);
}

// The two leading flags have no effect, because GetJSonEx ignores what its caller passes for them.
ISuperObject TIWZQJQValidateErrorPosOptions::GetJSon() { return GetJSonEx(false, false, nullptr, false); }

ISuperObject TIWZQJQValidateErrorPosOptions::GetJSonEx(bool, bool, TIWZQResponseMemberList* AMembers,
                                                       bool AOnlyCount) {
  // Switched off gives an empty object, not null. Switched on, both flags are forced to true, so
  // the placement is requested in full even where the caller asked for less.
  if (!GetEnable()) return NewObject();
  return TIWZQJQPositionOptions::GetJSonEx(true, true, AMembers, AOnlyCount);
}

// ---------------------------------------------------------------------------
// TIWZQJQValidateOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQValidateOptions, "IWZQJQControl") {
  c.Prop("PluginVersion", [](T*) { return T::PluginVersion(); }).Attribute(zqpaServerOnly);
  c.Prop("ErrorContainerControl", &T::GetErrorContainerControl, &T::SetErrorContainerControl).Attribute(zqpaServerOnly);
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_VALIDATE_OPTIONS);
}

TIWZQJQValidateOptions::TIWZQJQValidateOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQValidateOptions::~TIWZQJQValidateOptions() = default;

void TIWZQJQValidateOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VALIDATE_OPTIONS);
}

void TIWZQJQValidateOptions::AddValidateJSFiles(rtl::TStrings* AList) {
  if (!AList) return;
  AList->Add(IWZQJQJSFileValidate());
  AList->Add(IWZQJQJSFileValidateEx());
}

IIWZQJQValidate* TIWZQJQValidateOptions::GetValidateIntf() { return ZQFindValidateIntf(this); }

// The name is shared by the validation script and by the submit and invalid handlers, so all of
// them must take it from here. A control named EDIT1 gives EDIT1_ISVALID.
std::string TIWZQJQValidateOptions::GetHiddenInputName() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetJQHTMLName() : std::string()) + "_ISVALID";
}

// An explicit form id wins; otherwise the form is the nearest one enclosing the control's element
// in the page.
std::string TIWZQJQValidateOptions::GetFormExpression() {
  if (!FFormID.empty()) return rtl::Format("%s(\"#%s\")", {ZQJQuery, FFormID});
  IIWZQJSContainer* c = GetZQJSContainer();
  return ZQGetJQuery(c ? c->GetJQHTMLName() : std::string()) + ".closest(\"form\")";
}

// Writes script that validates the form and stores true or false in the hidden input. If no form
// is found in the page, the length test skips everything and the input keeps its old value.
std::string TIWZQJQValidateOptions::ValFormAndUpdateHiddenInput(bool ASilent) {
  // Single quotes let the same literal serve twice: inside the attribute selector, which is then
  // escaped as a whole, and as the argument of AddChangedControl.
  std::string name = rtl::JSStringLiteral(GetHiddenInputName(), '\'');
  TIWZQJScript s;
  s.AddF("var $el = %s, isvalid;", {GetFormExpression()});
  s.Add("if ($el.length) {");
  // checkForm computes the result without displaying messages, while valid also shows them to the
  // user.
  s.Add(ASilent ? "  isvalid = $el.validate().checkForm();" : "  isvalid = $el.valid();");
  s.Add("  " + ZQJQuery + "(" + ZQJsEscape("input[name=" + name + "]") + ").val(isvalid);");
  s.Add("  AddChangedControl(" + name + ");");
  s.Add("}");
  return s.GetText();
}

void TIWZQJQValidateOptions::Validate(bool ASilently) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsValidate(ASilently), true, true);
}

std::string TIWZQJQValidateOptions::GetFixedScriptOnFocusout() { return ValFormAndUpdateHiddenInput(false); }

// Leaves the handled flag false, so the rule goes on to write its own entry.
void TIWZQJQValidateOptions::OnRuleGetJSonEx(TIWZQJQValidateOptionsRulesValidator, const ISuperObject&, bool&) {}

std::string TIWZQJQValidateOptions::SubmitFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // The fixed line goes ahead of the developer's script, so the hidden input already holds the new
  // result when that script runs.
  ABefore = true;
  return "ZQSetHiddenInputVal(" + ZQJsEscape(static_cast<TIWZQJQValidateOptions*>(AOptions)->GetHiddenInputName()) +
         ",true);";
}

std::string TIWZQJQValidateOptions::InvalidFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return "ZQSetHiddenInputVal(" + ZQJsEscape(static_cast<TIWZQJQValidateOptions*>(AOptions)->GetHiddenInputName()) +
         ",false);";
}

std::string TIWZQJQValidateOptions::FocusOutFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQValidateOptions*>(AOptions);
  // With ValidateOnFocusOut off there is no fixed text, and only the developer's script is left.
  return o->GetValidateOnFocusOut() ? o->GetFixedScriptOnFocusout() : std::string();
}

// One plug-in key can come from two members, a script and a flag, and the script takes precedence.
// A stored function whose script is empty falls through to the flag; if neither is stored, the key
// is not written here.
void TIWZQJQValidateOptions::AddHandlerPair(const ISuperObject& AJson, const char* AKey, int AFuncIndex,
                                            int ABoolIndex) {
  if (IsFuncStored(AFuncIndex)) {
    std::string script = GetFuncValue(AFuncIndex)->GetScriptToExecute();
    if (!script.empty()) {
      AJson->AsObject()->PutO(AKey, RawScript(script));
      return;
    }
  }
  if (IsBooleanStored(ABoolIndex)) AJson->AsObject()->PutB(AKey, true);
}

ISuperObject TIWZQJQValidateOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || !json->AsObject()) json = NewObject();
  // Written whether or not it differs from the default.
  json->AsObject()->PutS("errorClass", GetErrorClass());
  if (IIWZQJQValidate* v = GetValidateIntf()) {
    const std::string input = v->InputHTMLName();
    ISuperObject messages = NewObject();
    TIWZQJQValidateOptionsRules* rules = GetRules();
    for (int i = 0; i < rules->GetCount(); ++i) {
      TIWZQJQValidateOptionsRule* r = rules->GetItem(i);
      // A rule without its own text is left out, so the plug-in's message for that validator
      // applies.
      if (!r || r->GetErrorMessage().empty()) continue;
      std::string key = r->GetRuleKey();
      if (key.empty()) continue;
      // The plug-in's format function fills in the rule's parameter: "At least {0}" on minlength 3
      // is shown as "At least 3".
      messages->AsObject()->PutO(key, RawScript("$.validator.format(" + ZQJsEscape(r->GetErrorMessage()) + ")"));
    }
    if (messages->AsObject()->count() > 0) {
      ISuperObject byInput = NewObject();
      byInput->AsObject()->PutO(input, messages);
      json->AsObject()->PutO("messages", byInput);
    }
    AddHandlerPair(json, "onkeyup", vmOnKeyupFn, vmOnKeyUp);
    AddHandlerPair(json, "onclick", vmOnClickFn, vmOnClick);
    AddHandlerPair(json, "onfocusout", vmOnFocusOutFn, vmOnFocusOut);
    if (rtl::TComponent* errors = FErrorContainerControl.Get())
      json->AsObject()->PutS("errorLabelContainer", "#" + ZQGetCtrlHTMLName(errors));
  }
  TIWZQJQValidateErrorPosOptions* pos = GetErrorElementPositionOpts();
  if (pos->GetEnable()) {
    ISuperObject p = pos->GetJSon();
    if (p && p->AsObject()) {
      // The position utility needs a target element, so an empty "of" is replaced by the control
      // itself, written as an expression.
      if (p->AsObject()->GetS("of").empty()) {
        IIWZQJSContainer* c = GetZQJSContainer();
        p->AsObject()->PutO("of", RawScript(ZQGetJQuery(c ? c->GetJQHTMLName() : std::string())));
      }
      json->AsObject()->PutO("errorElementPositionOpts", p);
    }
  }
  return json;
}

TIWZQJScript* TIWZQJQValidateOptions::GetAdditionalScript() {
  if (!FAdditionalScript) FAdditionalScript = std::make_unique<TIWZQJScript>();
  return FAdditionalScript.get();
}

void TIWZQJQValidateOptions::SetAdditionalScript(rtl::TStrings* AValue) { GetAdditionalScript()->Assign(AValue); }

// Quotes the name but inserts the function as script, so AFuncJS must be a complete JavaScript
// function expression. Empty arguments are silently ignored here, whereas the overload with a
// message throws.
void TIWZQJQValidateOptions::AddMethod(const std::string& AMethodName, const std::string& AFuncJS) {
  if (AMethodName.empty() || AFuncJS.empty()) return;
  GetAdditionalScript()->AddF("%s.validator.addMethod(%s, %s);", {ZQJQuery, ZQJsEscape(AMethodName), AFuncJS});
}

void TIWZQJQValidateOptions::AddMethod(const std::string& AMethodName, const std::string& AFuncJS,
                                       const std::string& AErrorMsg, bool AErrorMsgFunc) {
  if (AMethodName.empty() || AFuncJS.empty() || AErrorMsg.empty()) throw rtl::Exception("Invalid parameters.");
  // A message function is inserted as script; plain text is turned into a string literal.
  std::string message = AErrorMsgFunc ? AErrorMsg : ZQJsEscape(AErrorMsg);
  GetAdditionalScript()->AddF("%s.validator.addMethod(%s, %s, %s);",
                              {ZQJQuery, ZQJsEscape(AMethodName), AFuncJS, message});
}

}  // namespace zq
