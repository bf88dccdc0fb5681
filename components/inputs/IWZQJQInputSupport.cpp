#include "components/inputs/IWZQJQInputSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/ZQPostedList.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/CaseFold.h"
#include "platform/classes/DelimitedText.h"
#include "platform/db/DB.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWBaseControl.h"

namespace zq {

namespace {

void FillList(std::vector<std::string> AValues, rtl::TStringList& AList) {
  const bool sorted = AList.GetSorted();
  if (sorted) {
    // Stable: of equal values the first one stays, as adding them one by one
    // would keep it.
    auto less = [&AList](const std::string& a, const std::string& b) { return AList.CompareStrings(a, b) < 0; };
    std::stable_sort(AValues.begin(), AValues.end(), less);
    if (AList.GetDuplicates() != rtl::dupAccept) {
      auto same = [&AList](const std::string& a, const std::string& b) { return AList.CompareStrings(a, b) == 0; };
      AValues.erase(std::unique(AValues.begin(), AValues.end(), same), AValues.end());
    }
  }
  AList.BeginUpdate();
  try {
    AList.SetSorted(false);
    AList.Clear();
    AList.AddStrings(AValues);
    AList.SetSorted(sorted);  // in order already: the sort confirms it
  } catch (...) {
    AList.EndUpdate();
    throw;
  }
  AList.EndUpdate();
}

}  // namespace

void ZQSetDelimitedList(std::string_view AText, rtl::TStringList& AList) {
  // Split into a plain list, where every value is appended: adding to a
  // sorted list one value at a time moves the values after it each time.
  FillList(rtl::DelimitedItems(AList, AText), AList);
}

void ZQReadPostedList(std::string_view AText, rtl::TStringList& AList) {
  FillList(ZQSplitPostedList(AText, AList), AList);
}

std::string ZQCharCaseText(TIWZQCharCase ACase, const std::string& AText) {
  // Every letter, as the browser's text-transform shows it: the held text is
  // the one the visitor sees.
  if (ACase == zqccLowerCase) return rtl::AnsiLowerCase(AText);
  if (ACase == zqccUpperCase) return rtl::AnsiUpperCase(AText);
  return AText;
}

void ZQNameInnerInput(iw::TIWBaseControl* AInner, const std::string& AHostName) {
  const std::string text = AInner->GetText();
  AInner->SetName(AHostName + "Inner");
  AInner->SetText(text);
}

void ZQInnerChangeSentByHost(iw::TIWBaseControl* AInner, bool AByHost, const std::function<void()>& AChange) {
  const bool due = AInner->get_DoRefreshControl();
  AChange();
  if (AByHost && !due) AInner->set_DoRefreshControl(false);
}

std::string ZQDisabledClassScript(TIWZQJQContainer* AInput, bool AEnabled) {
  return ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    for (const TZQPart& part : {TZQPart::Element(AInput), ZQLabelFor(AInput->GetJQHTMLName())}) {
      if (AEnabled) ops.At(part).RemoveClass("ui-state-disabled");
      else ops.At(part).AddClass("ui-state-disabled");
    }
  });
}

ISuperObject ZQValidateOwnRules(TIWZQJQValidateOptions* AOptions, const ISuperObject& ASettings) {
  ISuperObject own(new TSuperObject(stObject));
  IIWZQJQValidate* input = AOptions->GetValidateIntf();
  if (!input || !ASettings || !ASettings->AsObject()) return own;
  const std::string name = input->InputHTMLName();
  if (ISuperObject rules = ASettings->AsObject()->GetO("rules"); rules && rules->AsObject())
    if (ISuperObject mine = rules->AsObject()->GetO(name); mine && mine->AsObject())
      for (const auto& e : *mine->AsObject()) own->AsObject()->PutO(e.Name, e.Ptr);
  if (ISuperObject messages = ASettings->AsObject()->GetO("messages"); messages && messages->AsObject())
    if (ISuperObject mine = messages->AsObject()->GetO(name)) own->AsObject()->PutO("messages", mine);
  return own;
}

void ZQWriteDisabledSwitch(TZQWidgetOps& AOps, const TZQPart& AElement, std::string_view AWidget, bool ADisabled,
                           const TZQJSonMember* AMember, TIWZQResponseMemberList* AChanged) {
  if (!AChanged->GetItemByMember(AMember)) return;
  if (ADisabled)
    AOps.At(AElement).Call(AWidget, "disable").AddClass("ui-state-disabled");
  else
    AOps.At(AElement).Call(AWidget, "enable").RemoveClass("ui-state-disabled");
  AChanged->Remove(AMember);
}

void ZQAddValidateScript(TIWZQJScript& AScript, TIWZQJQValidateOptions* AOptions, const std::string& AElement,
                         bool AIndent) {
  const std::string extra = AOptions->GetAdditionalScript()->GetText();
  if (!extra.empty()) AScript.Add(extra);
  ISuperObject json = AOptions->GetJSon();
  if (!json || !json->AsObject()) json = ISuperObject(new TSuperObject(stObject));
  // The plug-in keeps one validator per form, made with the settings of the
  // first control that asks: a later control adds its own rules and
  // messages to it, or they would never be checked.
  const TZQPart element = TZQPart::Expr(AElement), form = TZQPart::Expr("$zqform");
  const auto literal = [AIndent](const ISuperObject& AJson) {
    return TZQValue::Code(AJson->AsJSon(AIndent, true, false));
  };
  TZQWidgetOps ops(&AScript);
  ops.Splice("var $zqform = " + TZQWidgetOps::Text([&](TZQWidgetOps& o) {
            o.At(element).Method("closest", {TZQValue::Str("form")}).Attr("class", TZQValue::Str(IWZQJQNoBorderCss));
          }));
  ops.Splice(TZQScriptWriter("if ($zqform.data(\"validator\")) { ")
              .Code(TZQWidgetOps::Text([&](TZQWidgetOps& o) {
                o.At(element).Method("rules", {TZQValue::Str("add"), literal(ZQValidateOwnRules(AOptions, json))});
              }))
              .Code(" } else { ")
              .Code(TZQWidgetOps::Text([&](TZQWidgetOps& o) { o.At(form).Method("validate", {literal(json)}); }))
              .Code(" }")
              .Take());
  ops.Splice(AOptions->ValFormAndUpdateHiddenInput(true));
}

bool ZQTakePostedValidity(TIWZQJQValidateOptions* AOptions, const std::string& AInputName, const std::string& AName,
                          const std::string& AValue) {
  if (AName != AInputName + "_ISVALID") return false;
  // Anything but a Boolean is ignored.
  if (bool valid = false; ZQTryPostedCheckState(AValue, valid)) AOptions->SetIsValid(valid);
  return true;
}

namespace {

/// The folded code points of `AText` and, one more than them, the byte
/// offset where each starts (the last: the text's end). A byte that starts
/// no valid sequence stands for itself.
void FoldedCodePoints(std::string_view AText, std::vector<char32_t>& ACodes, std::vector<std::size_t>* AOffsets) {
  std::size_t i = 0;
  while (i < AText.size()) {
    const auto lead = static_cast<unsigned char>(AText[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = lead;
    bool valid = length > 0 && i + length <= AText.size();
    if (valid && length > 1) {
      code = lead & (0x7F >> length);
      for (int k = 1; k < length && valid; ++k) {
        const auto next = static_cast<unsigned char>(AText[i + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
      }
    }
    if (!valid) code = lead;
    if (AOffsets) AOffsets->push_back(i);
    ACodes.push_back(rtl::FoldCodePoint(code));
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  if (AOffsets) AOffsets->push_back(AText.size());
}

}  // namespace

std::string ZQMarkTermHTML(const std::string& AText, const std::string& ATerm, bool AIgnoreCase) {
  // The matches as byte ranges of the text.
  std::vector<std::pair<std::size_t, std::size_t>> matches;
  if (!ATerm.empty() && !AIgnoreCase) {
    for (std::size_t at = AText.find(ATerm); at != std::string::npos; at = AText.find(ATerm, at + ATerm.size()))
      matches.emplace_back(at, at + ATerm.size());
  } else if (!ATerm.empty()) {
    std::vector<char32_t> text, term;
    std::vector<std::size_t> offsets;
    FoldedCodePoints(AText, text, &offsets);
    FoldedCodePoints(ATerm, term, nullptr);
    for (std::size_t i = 0; i + term.size() <= text.size();) {
      if (std::equal(term.begin(), term.end(), text.begin() + static_cast<std::ptrdiff_t>(i))) {
        matches.emplace_back(offsets[i], offsets[i + term.size()]);
        i += term.size();
      } else {
        ++i;
      }
    }
  }
  std::string out;
  std::size_t from = 0;
  const std::string_view text(AText);
  for (const auto& [begin, end] : matches) {
    rtl::AppendHTMLEscaped(out, text.substr(from, begin - from), rtl::THTMLEscape::Text);
    out += "<b>";
    rtl::AppendHTMLEscaped(out, text.substr(begin, end - begin), rtl::THTMLEscape::Text);
    out += "</b>";
    from = end;
  }
  rtl::AppendHTMLEscaped(out, text.substr(from), rtl::THTMLEscape::Text);
  return out;
}

TIWZQFieldDataLink* ZQFieldDataLinkOf(TIWZQJSContainer* AControl) {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(AControl->GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

void ZQWriteLinkedText(TIWZQFieldDataLink* ALink, const std::string& AText, rtl::TObject* ASender) {
  db::TField* field = ALink->GetField();
  if (!field) return;
  if (!AText.empty()) ALink->SetFieldText(AText);
  else field->Clear();
  if (ALink->GetOnUpdateField().Assigned()) ALink->GetOnUpdateField()(ASender);
}

void ZQRefusePostedText(const std::string& AText, const char* AWhat) {
  throw rtl::EConvertError("'" + AText + "' is not a valid " + AWhat);
}

bool ZQStartsEditingOnKey(TIWZQJSContainer* AInput) {
  if (AInput->IsDesigning() || !AInput->GetHasDataLink()) return false;
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(AInput);
  db::TDataSource* source = link->GetDataSource();
  return source && source->GetDataSet() && source->GetAutoEdit() && link->GetStateChangeOperation() == scoReadOnly;
}

std::string ZQStartEditingCallbackName(TIWZQJSContainer* AInput) {
  return AInput->GetRegisterCallbackName("DoStartEditing");
}

void ZQRegisterStartEditing(TIWZQJSContainer* AInput, std::function<void()> AStart, const std::string& AKeyTest) {
  const std::string name = ZQStartEditingCallbackName(AInput);
  if (iw::TIWApplication* session = AInput->GetWebApplication())
    ZQRegisterCallBack(session, name, TIWZQCallBackHandler([AStart](rtl::TStringList*) { AStart(); }));
  // The key test reads the event itself: given a bare key code it would
  // find no key and accept every one. The input is read-only until the
  // callback's answer makes it writable, so the page function keeps the keys
  // typed until then (the first one included) and types them in afterwards:
  // it runs on keydown, while the key's character is still to come.
  TZQScriptWriter handler("function(e) {");
  handler.Break()
      .Code("if ($(this)[0].readOnly) ")
      .Break()
      .Code(" ZQStartEditingKey(this,e,")
      .Code(AKeyTest)
      .Code("(e),")
      .Code(AInput->GetIWCLName())
      .Code(",")
      .Str(name)
      .Code(");")
      .Break()
      .Code("return true; }");
  AInput->AddJavaScriptToResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                                    ops.At(TZQPart::Element(AInput))
                                        .Method("keydown", {TZQValue::Code(handler.Take())});
                                  }),
                                  false, true);
}

void ZQUnregisterStartEditing(TIWZQJSContainer* AInput) {
  if (AInput->IsDesigning()) return;
  if (iw::TIWApplication* session = AInput->GetWebApplication())
    ZQUnregisterCallBack(session, ZQStartEditingCallbackName(AInput));
}

void ZQStartEditing(TIWZQJSContainer* AInput, bool AEnabled) {
  // A crafted call on an input that does not start editing changes nothing.
  if (!AInput->GetVisible() || !AEnabled || !ZQStartsEditingOnKey(AInput)) return;
  ZQFieldDataLinkOf(AInput)->GetDataSource()->Edit();
}

iw::TIWHTMLTagPtr ZQInputDesignHTML(TIWZQJSContainer* AInput, iw::TIWHTMLTag* AStyleSheets, const std::string& AClass) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(AInput, AStyleSheets);
  if (!tag) return tag;
  tag->RemoveParam("class");
  if (!AClass.empty()) tag->AddStringParam("class", AClass);
  return tag;
}

}  // namespace zq
