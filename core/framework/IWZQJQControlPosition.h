// The arguments of jQuery UI's position utility: which corner of an element
// goes to which corner of another. Visual containers, the popup box and the
// validation plug-in's error placement embed it.
#pragma once

#include <string>

#include "core/framework/IWZQJQControl.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"

namespace zq {

RTL_ENUM_INFO(TIWZQJQPositionOptionsPos, jqpoLeftTop, jqpoLeftCenter, jqpoLeftBottom, jqpoCenterTop,
              jqpoCenterCenter, jqpoCenterBottom, jqpoRightTop, jqpoRightCenter, jqpRightBottom)

/// Position utility settings; `Enable` is the owner's switch, never written.
class TIWZQJQPositionOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPositionOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  /// The stored test of `Enable`.
  virtual bool IsEnableStored() { return IsBooleanStored(0); }
  /// The setter of `Enable`.
  virtual void SetEnableValue(bool AValue) { SetBooleanValue(0, AValue); }

  bool GetEnable() { return GetBooleanValue(0); }
  void SetEnable(bool AValue) { SetEnableValue(AValue); }
  TIWZQJQPositionOptionsPos GetMy() { return static_cast<TIWZQJQPositionOptionsPos>(GetEnumerValue(1)); }
  void SetMy(TIWZQJQPositionOptionsPos AValue) { SetEnumerValue(1, static_cast<rtl::Byte>(AValue)); }
  TIWZQJQPositionOptionsPos GetAt() { return static_cast<TIWZQJQPositionOptionsPos>(GetEnumerValue(2)); }
  void SetAt(TIWZQJQPositionOptionsPos AValue) { SetEnumerValue(2, static_cast<rtl::Byte>(AValue)); }
  std::string GetOf_() { return GetStringValue(3); }
  void SetOf_(const std::string& AValue) { SetStringValue(3, AValue); }
  std::string GetOffSet() { return GetStringValue(4); }
  void SetOffSet(const std::string& AValue) { SetStringValue(4, AValue); }
  std::string GetCollision() { return GetStringValue(5); }
  void SetCollision(const std::string& AValue) { SetStringValue(5, AValue); }
  TIWZQJSonFunc* GetOnUsing() { return GetFuncValue(6); }
};

}  // namespace zq
