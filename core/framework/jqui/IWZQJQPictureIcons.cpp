/*
 * Shows pictures as a widget's primary and secondary icons by pairing a CSS class in the options
 * literal with a style rule that gives this class a background image. PrimaryValue and
 * SecondaryValue write the class, AddClasses renders the rule, and GetPictureChangedScript swaps
 * the image in the browser. A primary picture outside the text span gets neither class nor rule
 * and is prepended as an image element by GetPrimaryPictureScript.
 */
#include "core/framework/jqui/IWZQJQPictureIcons.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQPictureIcons, "IWZQJQPictureIcons") {
  ZQ_OPTION_PUBLISH(c, ZQ_PICTURE_ICONS);
  c.Prop("PrimaryPicture", &TIWZQJQPictureIcons::GetPrimaryPicture, &TIWZQJQPictureIcons::SetPrimaryPicture)
      .Stored(&TIWZQJQPictureIcons::HasPrimaryPicture);
  c.Prop("SecondaryPicture", &TIWZQJQPictureIcons::GetSecondaryPicture, &TIWZQJQPictureIcons::SetSecondaryPicture)
      .Stored(&TIWZQJQPictureIcons::HasSecondaryPicture);
}

TIWZQJQPictureIcons::TIWZQJQPictureIcons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQPictureIcons::~TIWZQJQPictureIcons() = default;

void TIWZQJQPictureIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PICTURE_ICONS);
}

// With a reference class of "btn1", "Primary" gives "btn1_PrimaryClass". The options, the style
// rule and the change script must all take the name from here, or the rule no longer matches the
// icon.
std::string TIWZQJQPictureIcons::GetPictureClass(const std::string& AName) {
  return GetRefClass() + "_" + AName + "Class";
}

// Created on first access, taking what GetImages returns at that moment.
TIWZQPictureEx* TIWZQJQPictureIcons::GetPrimaryPicture() {
  if (!FPrimaryPicture) {
    FPrimaryPicture = std::make_unique<TIWZQPictureEx>(this, "Primary");
    FPrimaryPicture->SetImages(GetImages());
  }
  return FPrimaryPicture.get();
}

void TIWZQJQPictureIcons::SetPrimaryPicture(TIWZQPictureEx* AValue) { GetPrimaryPicture()->Assign(AValue); }

TIWZQPicture* TIWZQJQPictureIcons::GetSecondaryPicture() {
  if (!FSecondaryPicture) FSecondaryPicture = std::make_unique<TIWZQPicture>(this, "Secondary");
  return FSecondaryPicture.get();
}

void TIWZQJQPictureIcons::SetSecondaryPicture(TIWZQPicture* AValue) { GetSecondaryPicture()->Assign(AValue); }

// Reads the field instead of calling the getter, so asking for a source never creates a picture.
std::string TIWZQJQPictureIcons::PrimarySrc() { return FPrimaryPicture ? FPrimaryPicture->GetSrc() : std::string(); }
std::string TIWZQJQPictureIcons::SecondarySrc() {
  return FSecondaryPicture ? FSecondaryPicture->GetSrc() : std::string();
}

bool TIWZQJQPictureIcons::PrimaryValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQPictureIcons*>(AOptions);
  if (o->PrimarySrc().empty()) return false;
  // A primary picture outside the text span is prepended as an image instead.
  if (!o->GetPrimaryPictureInTextSpan()) return true;
  // The picture class goes into a copy, so the stored option keeps only its own classes and
  // repeated rendering does not pile them up.
  std::string classes = o->GetPrimary();
  ZQAddCssClass(o->GetPictureClass("Primary"), classes);
  AJson->PutS("primary", classes);
  return true;
}

bool TIWZQJQPictureIcons::SecondaryValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQPictureIcons*>(AOptions);
  if (o->SecondarySrc().empty()) return false;
  std::string classes = o->GetSecondary();
  ZQAddCssClass(o->GetPictureClass("Secondary"), classes);
  AJson->PutS("secondary", classes);
  return true;
}

// Existing pictures are reset in place, not freed, so pointers handed out by the getters stay
// valid.
void TIWZQJQPictureIcons::ResetProps() {
  TIWZQJSon::ResetProps();
  if (FPrimaryPicture) FPrimaryPicture->ResetProps();
  if (FSecondaryPicture) FSecondaryPicture->ResetProps();
}

void TIWZQJQPictureIcons::Assign(rtl::TPersistent* Source) {
  TIWZQJSon::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQPictureIcons*>(Source); src && src != this) {
    // Testing the source's fields first means that copying from an object without pictures creates
    // none on either side.
    if (src->FPrimaryPicture) GetPrimaryPicture()->Assign(src->FPrimaryPicture.get());
    if (src->FSecondaryPicture) GetSecondaryPicture()->Assign(src->FSecondaryPicture.get());
  }
}

// For "btn1" the selector is "#btn1 .btn1_PrimaryClass", so the reference class must also be the
// id of an element around the icon. An empty result means there is no rule to write.
std::string TIWZQJQPictureIcons::GetPictureRule(const std::string& AName, bool ATextOn) {
  const bool primary = AName == "Primary";
  if (primary && !GetPrimaryPictureInTextSpan()) return {};
  std::string src = primary ? PrimarySrc() : SecondarySrc();
  if (src.empty()) return {};
  iw::TCssDeclarationList style;
  style.Set("background-image", rtl::CSSUrl(src));
  style.Set("background-size", "100% auto");
  // Kept as the widget's users know it, though browsers ignore the value.
  if (primary && !ATextOn) style.Set("float", "center");
  return "#" + GetRefClass() + " ." + GetPictureClass(AName) + " { " + style.Text() + "}\r\n";
}

void TIWZQJQPictureIcons::AddClasses(bool AInTag, bool ATextOn, iw::TIWHTMLTag* AContainer,
                                     iw::TIWCompContext& AContext) {
  for (const char* name : {"Primary", "Secondary"}) {
    std::string rule = GetPictureRule(name, ATextOn);
    if (rule.empty()) continue;
    // In tag mode the rule needs a container and is dropped when that is null; otherwise it goes
    // to the render context.
    if (AInTag) {
      if (AContainer) AContainer->AddTag("style")->AddRawText(rule);
    } else {
      ZQAddStyle(AContext, rule);
    }
  }
}

// AElement is written as script code, so it must be a jQuery expression. The source is encoded for
// HTML before the markup becomes a script literal, because the browser decodes the two in the
// opposite order.
std::string TIWZQJQPictureIcons::GetPrimaryPictureScript(const std::string& AElement, bool ACaptionShown) {
  // The markup is one string literal, its source an escaped attribute value.
  const std::string img = "<img src = '" + iw::HTMLEncode(PrimarySrc()) + "' style = 'float:" +
                          (ACaptionShown ? "left" : "center") + "'>";
  return TZQScriptWriter(AElement).Code(".prepend(").Str(img).Code(");").Take();
}

bool TIWZQJQPictureIcons::ShowsAnything() {
  return !GetPrimary().empty() || !GetSecondary().empty() || !PrimarySrc().empty() || !SecondarySrc().empty();
}

std::string TIWZQJQPictureIcons::GetPictureChangedScript(rtl::TObject* APicture) {
  std::string name;
  // The null test matters because a picture not yet created is a null field too and would compare
  // equal. Matching by identity also ensures that the cast below only sees a picture owned by this
  // object.
  if (APicture && APicture == FPrimaryPicture.get())
    name = "Primary";
  else if (APicture && APicture == FSecondaryPicture.get())
    name = "Secondary";
  else
    return {};
  const std::string src = static_cast<TIWZQPicture*>(APicture)->GetSrc();
  return TZQScriptWriter(ZQJQuery)
      .Code("(")
      .Str("." + GetPictureClass(name))
      .Code(").css(\"background-image\",")
      .Str(rtl::CSSUrl(src))
      .Code(");")
      .Take();
}

}  // namespace zq
