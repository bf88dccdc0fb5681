// A popup box (another control of the page that a control opens next to
// itself, with size, position, effects and trigger) and a bootstrap icon.
#pragma once

#include <memory>
#include <string>

#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// A reference of an option object to a control of the page that clears
/// itself when that control is freed, so the option never writes a dangling
/// reference. It asks the referenced component for a free notification
/// through a small component of its own, which works whatever the class of
/// the option's owning control.
class TIWZQComponentRef {
 public:
  TIWZQComponentRef();
  ~TIWZQComponentRef();
  TIWZQComponentRef(const TIWZQComponentRef&) = delete;
  TIWZQComponentRef& operator=(const TIWZQComponentRef&) = delete;
  /// The referenced component; null when none or after it was freed.
  rtl::TComponent* Get() const;
  /// Refers to `AValue` (null clears the reference).
  void Set(rtl::TComponent* AValue);

 private:
  class TWatch;
  std::unique_ptr<TWatch> FWatch;
};

/// What opens the popup box.
RTL_ENUM(TIWZQJQPopBoxTriggerType, jqpbttElement, jqpbttImage, jqpbttMixed)

/// The members of TIWZQJQPopupBoxOptions.
#define ZQ_POPUP_BOX_OPTIONS(X)                                                                           \
  X(pbmClose, CloseSelector, String, Auto, "close", ZQDef(".closepopbox"))                                \
  X(pbmWidth, PopBoxWidth, Integer, Setter, "popboxWidth", ZQDef(0))                                      \
  X(pbmHeight, PopBoxHeight, Integer, Setter, "popboxHeight", ZQDef(0))                                   \
  X(pbmZIndex, PopBoxZIndex, Integer, Auto, "popboxZIndex", ZQDef(-1))                                    \
  X(pbmPositionOptions, PositionOptions, Obj(TIWZQJQPositionOptions), Auto, "positionOptions", ZQDef())   \
  X(pbmShowEffect, ShowEffect, Obj(TIWZQJQEffects), Auto, "showEffect", ZQDef())                          \
  X(pbmHideEffect, HideEffect, Obj(TIWZQJQEffects), Auto, "hideEffect", ZQDef())                          \
  X(pbmOnOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "onOpen", ZQDef())                                      \
  X(pbmOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef())                                   \
  X(pbmTriggerType, TriggerType, Enum(TIWZQJQPopBoxTriggerType), Auto, "triggerType",                     \
    ZQDef(jqpbttElement).Names({"element", "image", "mixed"}))                                            \
  X(pbmShowImage, ShowImage, Boolean, Auto, "showImage", ZQDef(false))                                    \
  X(pbmRemoveElemStyle, RemovePopupElemStyle, Boolean, Auto, "removePBElemStyle", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPopupBoxMember, ZQ_POPUP_BOX_OPTIONS)

/// The popup box plug-in's settings; the owning control hands the literal
/// to the plug-in.
class TIWZQJQPopupBoxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPopupBoxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The literal plus "popboxElem" (always) and "control".
  ISuperObject GetJSon() override;

  /// Adds the plug-in's script file to a link list.
  static void AddValidateJSFiles(rtl::TStrings* AList);

  ZQ_OPTION_ACCESSORS(ZQ_POPUP_BOX_OPTIONS)
  virtual void SetPopBoxWidth(std::int32_t AValue) { SetIntegerValue(pbmWidth, AValue); }
  virtual void SetPopBoxHeight(std::int32_t AValue) { SetIntegerValue(pbmHeight, AValue); }

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  rtl::TComponent* GetPopElement() const { return FPopElement.Get(); }
  /// Stores the element; assigned in the designer (not while loading), a
  /// non-empty element also switches `Enable` on.
  void SetPopElement(rtl::TComponent* AValue);
  /// "#" and the element's HTML name; empty without a control of the packages.
  std::string GetPopElementHTMLName();

 private:
  bool FEnable = false;
  TIWZQComponentRef FPopElement;
};

/// An icon of the bootstrap icon style sheet.
class TIWZQBootstrapIcon : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQBootstrapIcon, rtl::TPersistent)

 public:
  explicit TIWZQBootstrapIcon(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;

  const std::string& GetIcon() const { return FIcon; }
  virtual void SetIcon(const std::string& AValue) { FIcon = AValue; }
  bool GetWhite() const { return FWhite; }
  virtual void SetWhite(bool AValue) { FWhite = AValue; }
  /// "bs-icon[ bs-icon-white] <icon>"; empty without an icon.
  std::string GetCssClass() const;
  /// No icon, not white.
  void Reset();

 private:
  rtl::TPersistent* FOwner;
  std::string FIcon;
  bool FWhite = false;
};

}  // namespace zq
