// The control group: its child controls (buttons, check or radio inputs)
// drawn by jQuery Mobile as one joined group, vertical or horizontal, its
// settings written as data attributes.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMBindings.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMControlGroupType, jqmcgtVertical, jqmcgtHorizontal)

#define ZQ_JQM_CONTROL_GROUP_OPTIONS(X)                                                               \
  X(jqmcgoCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                    \
  X(jqmcgoExcludeInvisible, ExcludeInvisible, Boolean, Auto, "excludeInvisible", ZQDef(true))         \
  X(jqmcgoMini, Mini, Boolean, Auto, "mini", ZQDef(false))                                            \
  X(jqmcgoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(false))                                      \
  X(jqmcgoType, Type_, Enum(TIWZQJQMControlGroupType), Auto, "type",                                 \
    ZQDef(jqmcgtVertical).Names({"vertical", "horizontal"}))                                          \
  X(jqmcgoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "controlgroupcreate", ZQDef().Args("event, ui").Owner())
ZQ_OPTION_ENUM(TIWZQJQMControlGroupOptionsMember, ZQ_JQM_CONTROL_GROUP_OPTIONS)

/// The group's settings and its creation handler (bound by the group, never
/// written as an attribute).
class TIWZQJQMControlGroupOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMControlGroupOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_CONTROL_GROUP_OPTIONS)
};

/// The control group's behaviour; TIWZQJQMControlGroup publishes it.
class TIWZQJQMCustomControlGroup : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomControlGroup, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  ~TIWZQJQMCustomControlGroup() override;

  TIWZQJQMControlGroupOptions* GetJQMControlGroupOptions() { return FOptions.Get(this, "JQMControlGroupOptions"); }
  void SetJQMControlGroupOptions(TIWZQJQMControlGroupOptions* AValue) { GetJQMControlGroupOptions()->Assign(AValue); }
  bool HasJQMControlGroupOptions() const { return FOptions.Has(); }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The creation handler's binding, deferred to "pagebeforecreate" of the
  /// page until re-rendered directly.
  std::string GetRenderScript() override { return ZQJQMPageCreateWidgetRenderScript(this, this); }
  /// The first render binds the creation handler; nothing of the group
  /// changes in a callback.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 private:
  TZQOptionSlot<TIWZQJQMControlGroupOptions> FOptions;
};

/// The published control group.
class TIWZQJQMControlGroup : public TIWZQJQMCustomControlGroup {
  RTL_DECLARE_CLASS(TIWZQJQMControlGroup, TIWZQJQMCustomControlGroup)

 public:
  using TIWZQJQMCustomControlGroup::TIWZQJQMCustomControlGroup;
};

}  // namespace zq
