// Decorations of a text input, each applied by a jQuery plug-in: a
// placeholder text (watermark), an input mask, a value format and a button
// inside the input that clears it. Each object knows the id of the input it
// decorates (by default the owning control's JQHTMLName) and writes the
// plug-in call or the plug-in's options; the owning control decides when the
// call goes into its render script. Texts (watermark, mask, mask definitions)
// are written as JavaScript string literals.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

class TIWZQPicture;

/// The owning control's container interface, searched up the owner chain.
IIWZQJSContainer* ZQFindJSContainer(rtl::TPersistent* AStart);

/// A placeholder text shown in an empty input.
class TIWZQJQWatermarkOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQWatermarkOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQWatermarkOptions(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;

  /// The id of the decorated input; the owning control's subclass supplies it.
  virtual std::string GetTargetHTMLName() { return {}; }
  /// ".watermark".
  static std::string GetPrefix() { return ".watermark"; }
  /// The plug-in call on `AVar` (a jQuery expression; empty: the target input).
  std::string GetScript(const std::string& AVar = {});
  std::string jsHideAll() { return ZQJQuery + GetPrefix() + ".HideAll();"; }
  std::string jsShowAll() { return ZQJQuery + GetPrefix() + ".ShowAll();"; }
  /// Queues jsHideAll / jsShowAll with the owning control's callback
  /// scripts (errors outside a callback).
  void AjaxHideAll();
  void AjaxShowAll();

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  bool GetActive() const { return FActive; }
  /// Stores the value; during a callback also queues the switch of the
  /// rendered watermark with the owning control's scripts.
  void SetActive(bool AValue);
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }
  const std::string& GetColor() const { return FColor; }
  void SetColor(const std::string& AValue) { FColor = AValue; }
  const std::string& GetClassName() const { return FClassName; }
  void SetClassName(const std::string& AValue) { FClassName = AValue; }
  bool GetUseNative() const { return FUseNative; }
  void SetUseNative(bool AValue) { FUseNative = AValue; }
  bool GetHideBeforeUnload() const { return FHideBeforeUnload; }
  void SetHideBeforeUnload(bool AValue) { FHideBeforeUnload = AValue; }

 private:
  rtl::TPersistent* FOwner;
  bool FEnable = false;
  bool FActive = true;
  std::string FText;
  std::string FColor = "#aaa";
  std::string FClassName = "watermark";
  bool FUseNative = true;
  bool FHideBeforeUnload = true;
};

/// The members of TIWZQJQMaskOptions; the definitions are written by the
/// class as script lines of their own, never into the literal.
#define ZQ_MASK_OPTIONS(X)                                                              \
  X(mkPlaceHolder, PlaceHolder, String, Auto, "placeholder", ZQDef("_"))                \
  X(mkOnCompleted, OnCompleted, Func(TIWZQJSonFunc), Auto, "completed", ZQDef())        \
  X(mkDefinitions, Definitions, DynObjList, Auto, "definitions", ZQDef().ServerOnly())

/// An input mask ("99/99/9999") with its placeholder and extra definitions.
class TIWZQJQMaskOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMaskOptions, TIWZQJSon)

 public:
  TIWZQJQMaskOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ZQ_OPTION_ENUM(TMember, ZQ_MASK_OPTIONS)
  void AddMembers() override;

  /// The id of the decorated input: the owning control's JQHTMLName.
  virtual std::string GetTargetHTMLName();
  /// The definitions, then the plug-in call on `AVar` (empty: the target input).
  std::string GetScript(const std::string& AVar = {});
  /// One "$.mask.definitions[...]" line per definition with a value.
  std::string GetDefinitionsScript();

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  bool GetActive() const { return FActive; }
  /// Stores the value; during a callback also applies or removes the mask.
  void SetActive(bool AValue);
  const std::string& GetMask() const { return FMask; }
  void SetMask(const std::string& AValue) { FMask = AValue; }
  /// `Definitions`: extra mask characters: name = character, value = the
  /// characters it accepts.
  ZQ_OPTION_ACCESSORS(ZQ_MASK_OPTIONS)

 private:
  bool FEnable = false;
  bool FActive = true;
  std::string FMask;
};

/// The value formats of the format plug-in.
RTL_ENUM(TIWZQJQFormatType, ftString, ftDecimal, ftPhoneNumber, ftEmail)

/// The members of TIWZQJQFormatOptions. `Enable` is the owner's switch,
/// never written.
#define ZQ_FORMAT_OPTIONS(X)                                                                 \
  X(foEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())                    \
  X(foType, Type_, Enum(TIWZQJQFormatType), Auto, "type",                                    \
    ZQDef(ftDecimal).Names({"alphabet", "decimal", "phone-number", "email"}))               \
  X(foPrecision, Precision, Integer, Auto, "precision", ZQDef(5))                            \
  X(foDecimal, Decimal, String, Auto, "decimal", ZQDef("."))                                 \
  X(foAllowNegative, AllowNegative, Boolean, Auto, "allow_negative", ZQDef(true))            \
  X(foAutoFix, AutoFix, Boolean, Auto, "autofix", ZQDef(false))

/// The format plug-in's options; the owning control writes the call.
class TIWZQJQFormatOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFormatOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_FORMAT_OPTIONS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FORMAT_OPTIONS)
};

/// The members of TIWZQJQClearButtonOptions. `ShowButton` is the owner's
/// switch; "iconurl" has no property: it carries the picture's URL.
#define ZQ_CLEAR_BUTTON_OPTIONS(X)                                                                     \
  X(cbReturnFocus, ReturnFocus, Boolean, Auto, "returnFocus", ZQDef(true))                             \
  X(cbShowOnLoad, ShowOnLoad, Boolean, Auto, "showOnLoad", ZQDef(false))                               \
  X(cbHideOnBlur, HideOnBlur, Boolean, Auto, "hideOnBlur", ZQDef(false))                               \
  X(cbOnClear, OnClear, Func(TIWZQJSonFunc), Auto, "onClear",                                          \
    ZQDef().Args("input").FixedScript(&TIWZQJQClearButtonOptions::ClearFixed))                         \
  X(cbShowButton, ShowButton, Boolean, Auto, "show", ZQDef(false).ServerOnly())                        \
  X(cbUIIcon, UIIcon, String, Auto, "uiicon", ZQDef("ui-icon-circle-close"))                           \
  X(cbIconUrl, IconUrl, String, Hidden, "iconurl", ZQDef(""))                                          \
  X(cbSkipTabFocus, SkipTabFocus, Boolean, Auto, "skipTabFocus", ZQDef(true))

/// A button inside the input that clears it.
class TIWZQJQClearButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQClearButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQClearButtonOptions() override;
  ZQ_OPTION_ENUM(TMember, ZQ_CLEAR_BUTTON_OPTIONS)
  void AddMembers() override;
  /// After the developer's onClear script: mark the input changed.
  static std::string ClearFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The literal; with a picture, "iconurl" is its URL.
  ISuperObject GetJSon() override;

  /// The plug-in's script file.
  static std::string GetJSFile() { return IWZQJQClearButtonJS(); }
  /// The id of the decorated input: the owning control's JQHTMLName.
  virtual std::string TargetJQHTMLName();
  /// The plug-in call on the input.
  std::string GetScript();
  std::string jsShowClearButton(bool ACheckLength);
  std::string jsAdjustPosition() { return jsInputMethod("adjustPosition()"); }
  std::string jsHideButton() { return jsInputMethod("hidebutton()"); }
  /// Send the matching script through the owning control.
  void ShowClearButton(bool ACheckLength);
  void HideButton();

  /// The button's own icon, created on first read.
  TIWZQPicture* GetPicture();
  /// Copies the given picture's settings into the owned one.
  void SetPicture(TIWZQPicture* AValue);
  bool HasPicture() const { return FPicture != nullptr; }

  ZQ_OPTION_ACCESSORS(ZQ_CLEAR_BUTTON_OPTIONS)

 private:
  std::string jsInputMethod(const std::string& ACall);
  TIWZQPicture* FPicture = nullptr;
};

}  // namespace zq
