// The read-more options: long text cut after a number of characters, the
// rest behind a "read more" link (the jQuery Expander plugin). The extended
// label carries them.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The read-more script file: "jgReadmore/jquery.expander.js" with JavaScript
/// debugging on, else its ".min" twin.
std::string IWZQJSReadMore();

/// The members of TIWZQJQReadMoreOptions.
#define ZQ_READMORE_OPTIONS(X)                                                                            \
  X(rmSlicePoint, SlicePoint, Integer, Auto, "slicePoint", ZQDef(100))                                    \
  X(rmPreserveWords, PreserveWords, Boolean, Auto, "preserveWords", ZQDef(true))                          \
  X(rmWidow, Widow, Integer, Auto, "widow", ZQDef(4))                                                     \
  X(rmExpandText, ExpandText, String, Auto, "expandText", ZQDef("read more"))                             \
  X(rmExpandPrefix, ExpandPrefix, String, Auto, "expandPrefix", ZQDef("... "))                            \
  X(rmSummaryClass, SummaryClass, String, Auto, "summaryClass", ZQDef("summary"))                         \
  X(rmDetailClass, DetailClass, String, Auto, "detailClass", ZQDef("details"))                            \
  X(rmMoreClass, MoreClass, String, Auto, "moreClass", ZQDef("read-more"))                                \
  X(rmLessClass, LessClass, String, Auto, "lessClass", ZQDef("read-less"))                                \
  X(rmCollapseTimer, CollapseTimer, Integer, Auto, "collapseTimer", ZQDef(0))                             \
  X(rmExpandEffect, ExpandEffect, String, Auto, "expandEffect", ZQDef("fadeIn"))                          \
  X(rmExpandSpeed, ExpandSpeed, Integer, Auto, "expandSpeed", ZQDef(250))                                 \
  X(rmCollapseEffect, CollapseEffect, String, Auto, "collapseEffect", ZQDef("fadeOut"))                   \
  X(rmCollapseSpeed, CollapseSpeed, Integer, Auto, "collapseSpeed", ZQDef(200))                           \
  X(rmUserCollapse, UserCollapse, Boolean, Auto, "userCollapse", ZQDef(true))                             \
  X(rmUserCollapseText, UserCollapseText, String, Auto, "userCollapseText", ZQDef("read less"))           \
  X(rmUserCollapsePrefix, UserCollapsePrefix, String, Auto, "userCollapsePrefix", ZQDef(" "))             \
  X(rmOnSlice, OnSlice, Func(TIWZQJSonFunc), Auto, "onSlice", ZQDef())                                    \
  X(rmBeforeExpand, OnBeforeExpand, Func(TIWZQJSonFunc), Auto, "beforeExpand", ZQDef())                   \
  X(rmAfterExpand, OnAfterExpand, Func(TIWZQJSonFunc), Auto, "afterExpand", ZQDef())                      \
  X(rmOnCollapse, OnCollapse, Func(TIWZQJSonFunc), Auto, "onCollapse", ZQDef().Args("byUser"))
ZQ_OPTION_ENUM(TIWZQJQReadMoreOptionsMember, ZQ_READMORE_OPTIONS)

/// The Expander plugin's options. `Enable` (the server's switch, off by
/// default) is published as server-only: the option writer never writes it.
class TIWZQJQReadMoreOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQReadMoreOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_READMORE_OPTIONS)

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  void ResetProps() override;

 private:
  bool FEnable = false;
};

}  // namespace zq
