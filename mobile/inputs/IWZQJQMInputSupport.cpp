/*
 * Small helpers shared by the mobile input controls: they flatten a control's box, write the
 * caption markup and build jQuery selectors as script parts.
 */
#include "mobile/inputs/IWZQJQMInputSupport.h"

#include "platform/web/IWHTMLTag.h"

namespace zq {

void ZQJQMInputBox(TIWZQJQMContainer* AControl, int AHeight) {
  AControl->GetBorderOptions()->SetStyle(iw::cbsNone);
  AControl->GetBorderOptions()->SetNumericWidth(0);
  AControl->SetClip(false);
  AControl->SetBounds(AControl->GetLeft(), AControl->GetTop(), AControl->GetWidth(), AHeight);
}

void ZQJQMCaptionLabel(iw::TIWHTMLTag* AOuter, bool AFieldContainer, const std::string& ACaption,
                       const std::string& AFor, bool AMiniDesign) {
  if (AFieldContainer) AOuter->AddStringParam("data-role", "fieldcontain");
  // The container role is already written here, so a control without a caption still gets its
  // field container.
  if (ACaption.empty()) return;
  iw::TIWHTMLTag* label = AOuter->AddTag("label");
  label->AddStringParam("for", AFor);
  if (AMiniDesign) label->AddStringParam("style", "font-size:11px;float:left;width:20%;");
  label->AddText(ACaption);
}

TZQPart ZQJQMIds(std::initializer_list<std::string> AIds, char AQuote) {
  std::string selector;
  // The first id gets "#", a later one ", #": the ids a and b give "#a, #b"; an empty list gives
  // an empty selector.
  for (const std::string& id : AIds) selector += (selector.empty() ? "#" : ", #") + id;
  return TZQPart::Select(selector, AQuote);
}

TZQPart ZQJQMBelow(const std::string& AId, const std::string& ASelector) {
  std::string selector = "#";
  selector += AId + " " + ASelector;
  return TZQPart::Select(selector);
}

}  // namespace zq
