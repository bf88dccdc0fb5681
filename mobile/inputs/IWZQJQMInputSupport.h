// What the mobile inputs share: the flat box they start as, the caption
// label before the element, and the enabled state kept as the options'
// "disabled".
#pragma once

#include <initializer_list>
#include <string>

#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

/// No border, no clipping, `AHeight` high.
void ZQJQMInputBox(TIWZQJQMContainer* AControl, int AHeight);

/// The outer element as a field container when asked, then the caption's
/// label for the element `AFor` (none without a caption); in design mode
/// the small size sets the label's width beside the element.
void ZQJQMCaptionLabel(iw::TIWHTMLTag* AOuter, bool AFieldContainer, const std::string& ACaption,
                       const std::string& AFor, bool AMiniDesign);

/// The elements of several ids as one part: $("#<a>, #<b>") (a control's
/// parts bound together: the range slider's two inputs), the selector in the
/// quotes `AQuote` names (an element's handler attribute takes '\'').
TZQPart ZQJQMIds(std::initializer_list<std::string> AIds, char AQuote = '"');

/// The elements below the element of `AId` that `ASelector` finds, in one
/// selector: $("#<id> <selector>") (the part of a widget jQuery Mobile
/// builds inside a control's element: the edit's clear button).
TZQPart ZQJQMBelow(const std::string& AId, const std::string& ASelector);

/// A callback's setters on "ui": `AWrite(ops, ui)` writes them and
/// "var ui=<element>;" goes in front when it wrote any, so that every setter
/// script of the control starts with exactly one.
template <class F>
void ZQJQMSettersOnUi(TIWZQJScript* AScript, const TZQPart& AElement, F&& AWrite) {
  const int first = AScript->GetCount();
  TZQWidgetOps ops(AScript);
  AWrite(ops, TZQPart::Expr("ui"));
  if (AScript->GetCount() > first) AScript->Insert(first, TZQScriptWriter("var ui=").Code(AElement.Code()).Code(";").Take());
}

/// A control's enabled state read from its options: not `Disabled`
/// (`AOwn`, the control's own state, before the options exist).
template <class O>
bool ZQJQMEnabled(O* AOptions, bool AOwn) {
  return AOptions ? !AOptions->GetDisabled() : AOwn;
}

/// Sets the control's enabled state and its options' `Disabled` to the
/// negation (nothing when the state is the same).
template <class C, class O>
void ZQJQMSetEnabled(C* AControl, O* AOptions, bool AValue) {
  if (AValue == AControl->GetEnabled()) return;
  AControl->TIWZQJQMContainer::SetEnabled(AValue);
  AOptions->SetDisabled(!AValue);
}

}  // namespace zq
