/*
 * Renders the link that opens the theme dialog and starts the browser plug-in on it. The three
 * option classes get their properties and members from the row macros in the header, so an option
 * added there needs no edit here unless the tag must show it. GetHtmlTag builds the bare link,
 * RenderHTML settles its inline style, and WriteWidgetScript passes the options to the plug-in;
 * all three read the control's one options object.
 */
#include "mobile/pages/IWZQJQMThemeSwitcher.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

std::string IWZQJQMThemeSwitcherJS() {
  return ZQJavascriptDebug() ? "jqmobile.themeswitcher.js" : "jqmobile.themeswitcher.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQMThemeSwitcherBtnOptions, "IWZQJQMThemeSwitcher") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_THEMESWITCHER_BTN);
}

void TIWZQJQMThemeSwitcherBtnOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_THEMESWITCHER_BTN);
}

RTL_DEFINE_CLASS(TIWZQJQMThemeSwitcherDialogOptions, "IWZQJQMThemeSwitcher") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_THEMESWITCHER_DIALOG);
}

void TIWZQJQMThemeSwitcherDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_THEMESWITCHER_DIALOG);
}

RTL_DEFINE_CLASS(TIWZQJQMThemeSwitcherOptions, "IWZQJQMThemeSwitcher") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_THEMESWITCHER_OPTIONS);
}

void TIWZQJQMThemeSwitcherOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_THEMESWITCHER_OPTIONS);
}

// The eight names and the path are set on each new object, after the inherited setup. The folder
// is joined to ZQCssUrlBase with no separator, so the base has to bring its own trailing slash.
void TIWZQJQMThemeSwitcherOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  for (const char* theme : {"aloe", "candy", "melon", "mint", "royal", "sand", "slate", "water"}) GetThemes()->Add(theme);
  SetThemesPath(ZQCssUrlBase + "ui-themes/");
}

// Value hook of the "themesPath" row. The cast holds because only the table of
// TIWZQJQMThemeSwitcherOptions names this hook. It returns true for an empty path too, having
// added nothing to AJson.
bool TIWZQJQMThemeSwitcherOptions::ThemesPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMThemeSwitcherOptions*>(AOptions);
  if (const std::string path = o->GetThemesPath(); !path.empty())
    AJson->PutS("themesPath", ZQGetLink("", path, o->IsDesigning(), false, true, true));
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQMCustomThemeSwitcher, "IWZQJQMThemeSwitcher") {}

RTL_DEFINE_CLASS(TIWZQJQMThemeSwitcher, "IWZQJQMThemeSwitcher") {
  using T = TIWZQJQMThemeSwitcher;
  c.Prop("JQMThemeSwitcherOptions", &T::GetJQMThemeSwitcherOptions, &T::SetJQMThemeSwitcherOptions);
}

TIWZQJQMCustomThemeSwitcher::~TIWZQJQMCustomThemeSwitcher() = default;

// The cookie script is listed ahead of the plug-in, which keeps the picked theme in a cookie.
void TIWZQJQMCustomThemeSwitcher::GetScriptLinks(rtl::TStrings* AList) {
  inherited::GetScriptLinks(AList);
  AList->Add(JqCookiesFileName());
  AList->Add(IWZQJQMThemeSwitcherJS());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomThemeSwitcher::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMThemeSwitcherOptions* o = GetJQMThemeSwitcherOptions();
  auto a = iw::TIWHTMLTag::CreateTag("a");
  a->AddStringParam("id", GetJQHTMLName());
  a->AddStringParam("name", GetJQHTMLName());
  a->AddStringParam("data-transition", IWZQJQMTransitionStr[o->GetTransition()]);
  a->AddStringParam("data-rel", "dialog");
  a->AddText(o->GetText());
  return a;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomThemeSwitcher::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  if (!result) return result;
  // Both style sources are closed with a semicolon before they are joined: "color:red" and
  // "margin:0" would otherwise fuse into "color:redmargin:0".
  std::string text = ZQInsertSemiColon(rtl::Trim(result->GetParam("style")));
  if (IsStyleStored() && GetStyle()->GetCount() > 0) text += ZQInsertSemiColon(GetStyle()->GetRawStyle());
  TIWZQStyle style;
  style.SetIWStyle(text);
  // Applied last, so that hiding wins over a display value from either source.
  if (GetJQMThemeSwitcherOptions()->GetHidden()) style.SetIWStyle("display:none");
  result->AddStringParam("style", style.GetIWStyle());
  return result;
}

void TIWZQJQMCustomThemeSwitcher::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A non-null AChanged means a later update, for which nothing is written: option changes made
  // after the first render are not sent from here.
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Create("jqmthemeswitcher", GetJQMThemeSwitcherOptions());
}

}  // namespace zq
