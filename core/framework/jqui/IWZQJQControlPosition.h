// The arguments of jQuery UI's position utility: which corner of an element
// goes to which corner of another. Visual containers, the popup box and the
// validation plug-in's error placement embed it.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

RTL_ENUM_INFO(TIWZQJQPositionOptionsPos, jqpoLeftTop, jqpoLeftCenter, jqpoLeftBottom, jqpoCenterTop,
              jqpoCenterCenter, jqpoCenterBottom, jqpoRightTop, jqpoRightCenter, jqpRightBottom)

/// The members of TIWZQJQPositionOptions. `Enable` is the owner's switch,
/// never written.
#define ZQ_POSITION_OPTIONS(X)                                                                                \
  X(poEnable, Enable, Boolean, Custom, "enable", ZQDef(false).ServerOnly())                                   \
  X(poMy, My, Enum(TIWZQJQPositionOptionsPos), Auto, "my", ZQDef(jqpoLeftTop).Names(ZQPositionArray()))       \
  X(poAt, At, Enum(TIWZQJQPositionOptionsPos), Auto, "at", ZQDef(jqpoLeftBottom).Names(ZQPositionArray()))    \
  X(poOf, Of_, String, Auto, "of", ZQDef(""))                                                                 \
  X(poOffSet, OffSet, String, Auto, "offset", ZQDef("0"))                                                     \
  X(poCollision, Collision, String, Auto, "collision", ZQDef("flip"))                                         \
  X(poUsing, OnUsing, Func(TIWZQJSonFunc), Auto, "using", ZQDef().Args("hash"))

/// Position utility settings; `Enable` is the owner's switch, never written.
class TIWZQJQPositionOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPositionOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_POSITION_OPTIONS)
  void AddMembers() override;

  /// The stored test of `Enable`.
  virtual bool IsEnableStored() { return IsBooleanStored(poEnable); }
  /// The setter of `Enable`.
  virtual void SetEnableValue(bool AValue) { SetBooleanValue(poEnable, AValue); }

  ZQ_OPTION_ACCESSORS(ZQ_POSITION_OPTIONS)
  void SetEnable(bool AValue) { SetEnableValue(AValue); }
};

}  // namespace zq
