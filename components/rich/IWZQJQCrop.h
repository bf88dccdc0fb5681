// The crop: an image over which Jcrop lets the visitor draw a selection
// rectangle. The selection comes back to the server as Jcrop's coordinates
// object in a hidden input and is kept in the option literal, so the next
// render starts with it; server code sets, animates, releases, disables and
// enables the selection, and a second control can preview the selected part.
#pragma once

#include <string>

#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomCrop;

/// The members of TIWZQJQCropSize.
#define ZQ_CROP_SIZE_OPTIONS(X)                          \
  X(csWidth, Width, Integer, Auto, "w", ZQDef(0))        \
  X(csHeight, Height, Integer, Auto, "h", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQCropSizeMember, ZQ_CROP_SIZE_OPTIONS)

/// A width and a height, written as the array [w,h].
class TIWZQJQCropSize : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCropSize, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_CROP_SIZE_OPTIONS)
  bool IsEmpty() { return GetWidth() == 0 && GetHeight() == 0; }
};

/// The members of TIWZQJQCropRect.
#define ZQ_CROP_RECT_OPTIONS(X)                          \
  X(crLeft, Left, Integer, Auto, "x", ZQDef(0))          \
  X(crTop, Top, Integer, Auto, "y", ZQDef(0))            \
  X(crRight, Right, Integer, Auto, "x2", ZQDef(0))       \
  X(crBottom, Bottom, Integer, Auto, "y2", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQCropRectMember, ZQ_CROP_RECT_OPTIONS)

/// A selection's corners, written as the array [x,y,x2,y2].
class TIWZQJQCropRect : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCropRect, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_CROP_RECT_OPTIONS)
  bool IsEmpty() { return GetLeft() == 0 && GetTop() == 0 && GetRight() == 0 && GetBottom() == 0; }
  void SetRect(int ALeft, int ATop, int ARight, int ABottom);
};

/// The members of TIWZQJQCropOptions.
#define ZQ_CROP_OPTIONS(X)                                                                                   \
  X(coAspectRatio, AspectRatio, Double, Auto, "aspectRatio", ZQDef(0.0))                                      \
  X(coMinSize, MinSize, Obj(TIWZQJQCropSize), Auto, "minSize", ZQDef().Value(&TIWZQJQCropOptions::MinSizeValue)) \
  X(coMaxSize, MaxSize, Obj(TIWZQJQCropSize), Auto, "maxSize", ZQDef().Value(&TIWZQJQCropOptions::MaxSizeValue)) \
  X(coSelection, Selection, Obj(TIWZQJQCropRect), Auto, "setSelect",                                         \
    ZQDef().Value(&TIWZQJQCropOptions::SelectionValue))                                                       \
  X(coBgColor, BgColor, String, Auto, "bgColor", ZQDef("black"))                                              \
  X(coBgOpacity, BgOpacity, Double, Setter, "bgOpacity", ZQDef(0.6))                                          \
  X(coBoxWidth, BoxWidth, Integer, Auto, "boxWidth", ZQDef(0))                                                \
  X(coBoxHeight, BoxHeight, Integer, Auto, "boxHeight", ZQDef(0))                                             \
  X(coTrueSize, TrueSize, Obj(TIWZQJQCropSize), Auto, "trueSize",                                            \
    ZQDef().Value(&TIWZQJQCropOptions::TrueSizeValue))                                                        \
  X(coOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect",                                              \
    ZQDef().Args("coords").FixedScript(&TIWZQJQCropOptions::CoordsFixedScript))                              \
  X(coOnChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                                              \
    ZQDef().Args("coords").FixedScript(&TIWZQJQCropOptions::CoordsFixedScript))
ZQ_OPTION_ENUM(TIWZQJQCropOptionsMember, ZQ_CROP_OPTIONS)

/// The Jcrop option literal and the calls on Jcrop's API object. The js
/// forms answer an expression without its semicolon; the others queue it as
/// a statement (the callback's answer, else the next full render).
class TIWZQJQCropOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCropOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// A new crop keeps a square selection.
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CROP_OPTIONS)
  /// Raises EIWZQJQuery outside 0..1 and keeps the value it had.
  void SetBgOpacity(double AValue);
  TIWZQJQCustomCrop* GetCrop() const;

  std::string jsSetSelect(int ALeft, int ATop, int ARight, int ABottom);
  std::string jsSetSelect(TIWZQJQCropRect* ARect);
  void SetSelect(int ALeft, int ATop, int ARight, int ABottom);
  void SetSelect(TIWZQJQCropRect* ARect);
  std::string jsAnimateTo(int ALeft, int ATop, int ARight, int ABottom);
  std::string jsAnimateTo(TIWZQJQCropRect* ARect);
  void AnimateTo(int ALeft, int ATop, int ARight, int ABottom);
  void AnimateTo(TIWZQJQCropRect* ARect);
  std::string jsReleaseSel();
  void ReleaseSel();
  std::string jsTellSelect();
  std::string jsTellScaled();
  std::string jsDisable();
  void Disable();
  std::string jsEnable();
  void Enable();
  /// Takes Jcrop off the picture (before a new picture, at teardown).
  std::string jsDestroy();

  static bool SelectionValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MinSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MaxSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool TrueSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Stores Jcrop's coordinates in the hidden input (and marks it changed),
  /// then fits the preview's picture to the selection.
  static std::string CoordsFixedScript(TIWZQJSon* AOptions, bool& ABefore);

 private:
  /// "<img>.data("Jcrop")<ACall>": a call on Jcrop's API object.
  std::string ApiCall(const std::string& ACall);
};

/// The crop's behaviour; TIWZQJQCrop publishes it.
class TIWZQJQCustomCrop : public TIWZQJQImage {
  RTL_DECLARE_CLASS(TIWZQJQCustomCrop, TIWZQJQImage)

 public:
  using TIWZQJQImage::TIWZQJQImage;
  ~TIWZQJQCustomCrop() override;

  TIWZQJQCropOptions* GetJQCropOptions() { return FCropOptions.Get(this, "JQCropOptions"); }
  void SetJQCropOptions(TIWZQJQCropOptions* AValue) { GetJQCropOptions()->Assign(AValue); }
  bool HasJQCropOptions() const { return FCropOptions.Has(); }
  /// The control that previews the selection (null for none). Raises
  /// EIWZQJQuery for a control that is no HTML control of the page.
  vcl::TControl* GetPreviewImage() const { return FPreviewImage; }
  void SetPreviewImage(vcl::TControl* AValue);
  /// The element id of the preview: an image's img element, another
  /// control's HTML name, "" for none.
  std::string GetPreviewImageID();
  /// The hidden input Jcrop's coordinates come back in.
  std::string GetCoordsInputName() { return GetHTMLName() + "_COORDS"; }

  std::string GetDocumentationLink() override { return "http://deepliquid.com/content/Jcrop_Manual.html"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// Jcrop's coordinates as JSON: "x", "y", "x2" and "y2" rounded into the
  /// selection (a missing member reads as 0). An empty value, a value that
  /// is no object and an object with a member that is no number (or out of
  /// range) change nothing.
  void SetValue(const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The image's start-up, then WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render: "<img>.Jcrop(<literal>);" with the control's JSON
  /// settings; a callback writes the image's changes. The options' calls go
  /// out through their own actions.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// A new picture: Jcrop destroyed, the source set, Jcrop made again.
  std::string ChangeScript(TImageChange AChange) override;

 private:
  TZQOptionSlot<TIWZQJQCropOptions> FCropOptions;
  vcl::TControl* FPreviewImage = nullptr;
};

/// The published crop.
class TIWZQJQCrop : public TIWZQJQCustomCrop {
  RTL_DECLARE_CLASS(TIWZQJQCrop, TIWZQJQCustomCrop)

 public:
  using TIWZQJQCustomCrop::TIWZQJQCustomCrop;
};

}  // namespace zq
