/*
 * Adapts the core file upload to jQuery Mobile, in its options, its page markup and its design
 * view. The options add a capture source that extends the accepted file types, and a default
 * template used when the developer gives none. The control renders a button-like wrapper around an
 * inner element that has the control's jQuery name. The constructor's class settings flow into
 * that template, and the theme, shadow and corner options decide the wrapper's classes.
 */
#include "mobile/pages/IWZQJQMFileUpload.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

TZQStringArray ZQJQMFileUploadCaptureArray() { return {"", "camera", "microphone", "camcorder"}; }

// ===========================================================================
// TIWZQJQMFileUploadOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMFileUploadOptions, "IWZQJQMFileUpload") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_FILE_UPLOAD_OPTIONS); }

void TIWZQJQMFileUploadOptions::AddMembers() {
  TIWZQJQFileUploadOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_FILE_UPLOAD_OPTIONS);
  // Bound after both sets of members are added, so that the template's JSON value can come from
  // MobileTemplateValue.
  ZQBindRowHook(this, fuoTemplate, &TIWZQJQMFileUploadOptions::MobileTemplateValue);
}

void TIWZQJQMFileUploadOptions::SetCapture(TIWZQJQMFileUploadMobileCapture AValue) {
  if (AValue == GetCapture()) return;
  SetEnumerValue(jqmfuoCapture, static_cast<rtl::Byte>(AValue));
  static const char* const kPattern[] = {"", "image/*", "audio/*", "video/*"};
  // The default has an empty pattern, which must not end up in the accepted types.
  if (AValue == jqmfumcDefault) return;
  TIWZQJSonSimpleArray* accept = GetAcceptFiles();
  if (accept->IndexOf(kPattern[AValue]) < 0) accept->Add(kPattern[AValue]);
}

// Writes the mobile template only when the options belong to an upload control and the developer's
// own template is empty; otherwise it returns false and leaves the JSON untouched.
bool TIWZQJQMFileUploadOptions::MobileTemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMFileUploadOptions*>(AOptions);
  if (!o->FileUpload() || !o->GetTemplate().empty()) return false;
  // The class names are the developer's text: attribute values, escaped.
  TIWZQJQFileUploadOptionsClasses* cls = o->GetClasses();
  // Only the three class names are filled in here. {dragText} and {uploadButtonText} must stay
  // literal, as they are placeholders in the template sent to the browser.
  AJson->PutS("template", "<div class=\"qq-uploader\"><div class=\"" + rtl::HTMLEscapeAttribute(cls->GetDrop()) +
                              "\"><span>{dragText}</span></div><div class=\"" +
                              rtl::HTMLEscapeAttribute(cls->GetButton()) +
                              "\" style=\"padding: 0.6em 20px;\"><span style=\"padding: 0 1em; vertical-align: "
                              "middle;\">{uploadButtonText}</span></div><ul class=\"" +
                              rtl::HTMLEscapeAttribute(cls->GetList()) + "\"style=\"display:none\"></ul></div>");
  return true;
}

// ===========================================================================
// TIWZQJQMCustomFileUpload
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomFileUpload, "IWZQJQMFileUpload") {}

RTL_DEFINE_CLASS(TIWZQJQMFileUpload, "IWZQJQMFileUpload") {
  using T = TIWZQJQMFileUpload;
  c.Prop("JQFileUploadOptions", &T::GetJQMFileUploadOptions, &T::SetJQMFileUploadOptions);
  c.Prop("CanOverrideFile", [](T* o) { return o->GetCanOverrideFile(); },
         [](T* o, bool v) { o->SetCanOverrideFile(v); })
      .Default(false);
  c.Prop("PluginVersion", [](T*) { return T::GetPluginVersion(); }).Stored(false);
  c.Prop("OnGetFileName", &T::GetOnGetFileName, &T::SetOnGetFileName);
}

TIWZQJQMCustomFileUpload::TIWZQJQMCustomFileUpload(rtl::TComponent* AOwner) : TIWZQJQMFlow(AOwner) {
  SetHeight(58);
  TIWZQJQFileUploadOptions* o = GetJQFileUploadOptions();
  // MobileTemplateValue reads this class back for the button's div, so a developer who changes it
  // changes the generated template as well.
  o->GetClasses()->SetButton("qq-jqm-upload-btn");
  o->SetShowUploadedFileList(false);
}

namespace {

// The jQuery Mobile button classes: 1.3's names, which the mobile helper
// sheet maps onto 1.4's look.
std::string ButtonClass(TIWZQJQMFileUploadOptions* AOptions) {
  // With shadow, corners and theme "b" the result is "ui-btn ui-shadow ui-btn-corner-all
  // ui-btn-up-b". An empty theme adds no class, which avoids a dangling "ui-btn-up-".
  std::string cls = "ui-btn";
  if (AOptions->GetShadow()) cls += " ui-shadow";
  if (AOptions->GetCorners()) cls += " ui-btn-corner-all";
  if (!AOptions->GetTheme().empty()) cls += " ui-btn-up-" + AOptions->GetTheme();
  return cls;
}

}  // namespace

// Turns the base tag into the button wrapper and nests span, span and div inside it. The wrapper
// is identified by the HTML name and the innermost div by the jQuery name.
iw::TIWHTMLTagPtr TIWZQJQMCustomFileUpload::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQMFlow::DoRenderHTML(AContext);
  if (!tag) return tag;
  TIWZQJQMFileUploadOptions* o = GetJQMFileUploadOptions();
  // Dropped before the classes are set, so the base's inline style cannot override the button's
  // look.
  tag->RemoveParam("style");
  tag->AddStringParam("id", GetHTMLName());
  tag->AddStringParam("name", GetHTMLName());
  tag->AddStringParam("class", ButtonClass(o));
  tag->AddStringParam("data-shadow", o->GetShadow() ? "true" : "false");
  tag->AddStringParam("data-corners", o->GetCorners() ? "true" : "false");
  if (!o->GetTheme().empty()) tag->AddStringParam("data-theme", o->GetTheme());
  iw::TIWHTMLTag* inner = tag->AddTag("span");
  inner->AddStringParam("class", "ui-btn-inner ui-btn-corner-all");
  inner->AddStringParam("style", "padding:0;");
  iw::TIWHTMLTag* text = inner->AddTag("span");
  text->AddStringParam("class", "ui-btn-text");
  iw::TIWHTMLTag* element = text->AddTag("div");
  element->AddStringParam("id", GetJQHTMLName());
  element->AddStringParam("name", GetJQHTMLName());
  iw::TIWPageContext40* page = AContext.GetPageContext();
  // Looks for the style text in the page first, so several uploads on one page share a single
  // copy. With no page context there is nothing to search, and the style is added.
  if (!page || page->GetStyles().find(ZQJQMUploadButtonStyle) == std::string::npos)
    ZQAddStyle(AContext, ZQJQMUploadButtonStyle);
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomFileUpload::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr core = TIWZQJQMFlow::RenderDesignHTML(AStyleSheets);
  if (!core) return core;
  // The core linked its style sheet; the mobile control is a plain block
  // with the control's style around the design button.
  auto tag = iw::TIWHTMLTag::CreateTag("div");
  // Only the id and the style are carried over; the rest of the core's design markup is discarded
  // with its tag.
  tag->AddStringParam("id", core->GetParam("id"));
  if (core->HasParam("style")) tag->AddStringParam("style", core->GetParam("style"));
  TIWZQJQMFileUploadOptions* o = GetJQMFileUploadOptions();
  // A custom template has no design preview, so the block then stays empty.
  if (o->GetTemplate().empty()) {
    iw::TIWHTMLTag* input = tag->AddTag("input");
    input->AddStringParam("type", "button");
    input->AddStringParam("id", GetJQHTMLName() + "_DesignBtn");
    input->AddStringParam("value", o->GetUploadButtonText());
    // The constructor's height of 58 appears here as "height:58px;" unless the developer has
    // resized the control.
    input->AddStringParam("style", "width:" + std::to_string(GetWidth()) + "px;height:" +
                                       std::to_string(GetHeight()) + "px;");
    if (!o->GetTheme().empty()) input->AddStringParam("data-theme", o->GetTheme());
  }
  return tag;
}

}  // namespace zq
