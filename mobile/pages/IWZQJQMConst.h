// The enumerations the mobile controls share and the tables that turn them
// into jQuery Mobile attribute and option values. An empty string means the
// value is not written (jQuery Mobile's own default applies).
#pragma once

#include <array>
#include <string>

#include "core/framework/options/IWZQJQJSonMembers.h"
#include "platform/classes/TypInfo.h"

namespace zq {

RTL_ENUM(TIWZQJQMIconSet, jqmisNone, jqmisLeftArrow, jqmisRightArrow, jqmisUpArrow, jqmisDownArrow, jqmisDelete,
         jqmisPlus, jqmisMinus, jqmisCheck, jqmisGear, jqmisRefresh, jqmisForward, jqmisBack, jqmisGrid, jqmisStar,
         jqmisAlert, jqmisInfo, jqmisHome, jqmisSearch, jqmisBars, jqmisEdit)
RTL_ENUM(TIWZQJQMIconPosition, jqmipLeft, jqmipRight, jqmipTop, jqmipBottom, jqmipNoText)
RTL_ENUM(TIWZQJQMDataPosition, jqmdpNone, jqmdpFixed, jqmdpInline)
RTL_ENUM(TIWZQJQMDataType, jqmdtNone, jqmdtHorizontal, jqmdtVertical)
RTL_ENUM(TIWZQJQMTransition, jqmtDefault, jqmtNone, jqmtFade, jqmtPop, jqmtFlip, jqmtTurn, jqmtFlow, jqmtSlideFade,
         jqmtSlide, jqmtSlideUp, jqmtSlideDown)
RTL_ENUM(TIWZQJQMHeaderPropStyle, jqmhsH1, jqmhsH2, jqmhsH3, jqmhsH4, jqmhsH5, jqmhsH6)
RTL_ENUM(TIWZQJQMCloseButtonPos, jqmcbpLeft, jqmcbpRight, jqmcbpNone)
RTL_ENUM(TIWZQJQMLinkingOptionsRelType, jqmrtNone, jqmrtDialog, jqmrtExternal, jqmrtBack, jqmrtPopup, jqmrtClose)

extern const std::array<const char*, 21> IWZQJQMIconSetStr;
extern const std::array<const char*, 5> IWZQJQMIconPositionStr;
extern const std::array<const char*, 3> IWZQJQMDataTypeStr;
extern const std::array<const char*, 11> IWZQJQMTransitionStr;
extern const std::array<const char*, 6> IWZQJQMHeaderPropStyleStr;
extern const std::array<const char*, 6> IWZQJQMLinkingOptionsRelTypeStr;

/// The 21 icon strings in ordinal order: the value list of an icon member,
/// so that its JSON value is the icon's name.
TZQStringArray ZQJQMIconSetArray();
/// The transition strings in ordinal order, for a transition member.
TZQStringArray ZQJQMTransitionArray();

}  // namespace zq
