// The icons of a jQuery UI widget ("icons": {primary, secondary}): icon
// classes and, in their place or beside them, a primary and a secondary
// picture shown through CSS rules scoped to the widget's element. A widget
// names the element, the image list and the design refresh through the
// virtual operations; the rules, the option text and the change script of
// a picture live here once.
#pragma once

#include <memory>
#include <string>

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace iw {
class TIWHTMLTag;
class TIWCompContext;
}  // namespace iw

namespace vcl {
class TCustomImageList;
}

namespace zq {

class TIWZQPicture;
class TIWZQPictureEx;

/// The members of TIWZQJQPictureIcons.
#define ZQ_PICTURE_ICONS(X)                                                                          \
  X(piPrimary, Primary, String, Auto, "primary", ZQDef("").Value(&TIWZQJQPictureIcons::PrimaryValue)) \
  X(piSecondary, Secondary, String, Auto, "secondary",                                               \
    ZQDef("").Value(&TIWZQJQPictureIcons::SecondaryValue))                                           \
  X(piPrimaryPictureInTextSpan, PrimaryPictureInTextSpan, Boolean, Auto, "PrimaryPictureInTextSpan", \
    ZQDef(true).Unchangeable().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQPictureIconsMember, ZQ_PICTURE_ICONS)

/// Icon classes with a primary and a secondary picture.
class TIWZQJQPictureIcons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPictureIcons, TIWZQJSon)

 public:
  TIWZQJQPictureIcons(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQPictureIcons() override;
  void AddMembers() override;
  /// The hooks of "primary" and "secondary": a picture's class joins the
  /// icon class; an empty picture writes the icon class alone, a primary
  /// picture outside the text span none.
  static bool PrimaryValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SecondaryValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;
  ZQ_OPTION_ACCESSORS(ZQ_PICTURE_ICONS)

  /// The id of the element the icon rules are scoped to.
  virtual std::string GetRefClass() { return {}; }
  /// The CSS class that shows picture `AName` ("Primary" or "Secondary").
  virtual std::string GetPictureClass(const std::string& AName);
  /// The image list the primary picture draws from.
  virtual vcl::TCustomImageList* GetImages() { return nullptr; }
  virtual void DesignTimeRefresh() {}

  /// Adds the picture rules: into `AContainer` as "style" elements in design
  /// mode (`AInTag`), else into the page's style section.
  void AddClasses(bool AInTag, bool ATextOn, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext);
  /// The CSS rule that shows a picture ("" when the picture shows nothing).
  std::string GetPictureRule(const std::string& AName, bool ATextOn);
  /// The script that shows a changed picture in the browser ("" when
  /// `APicture` is neither of the two).
  std::string GetPictureChangedScript(rtl::TObject* APicture);

  /// Prepends the primary picture to `AElement` as an image, floating left
  /// of a shown caption, else centred.
  std::string GetPrimaryPictureScript(const std::string& AElement, bool ACaptionShown);
  /// Whether an icon class or a picture shows.
  bool ShowsAnything();

  /// Created on first access.
  TIWZQPictureEx* GetPrimaryPicture();
  void SetPrimaryPicture(TIWZQPictureEx* AValue);
  TIWZQPicture* GetSecondaryPicture();
  void SetSecondaryPicture(TIWZQPicture* AValue);
  bool HasPrimaryPicture() const { return FPrimaryPicture != nullptr; }
  bool HasSecondaryPicture() const { return FSecondaryPicture != nullptr; }
  /// The picture's source ("" when it does not exist or shows nothing).
  std::string PrimarySrc();
  std::string SecondarySrc();

 private:
  std::unique_ptr<TIWZQPictureEx> FPrimaryPicture;
  std::unique_ptr<TIWZQPicture> FSecondaryPicture;
};

}  // namespace zq
