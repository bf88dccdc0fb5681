/*
 * Registers the container test control and publishes its drag, drop and resize options with
 * setters, and its events for reading only.
 */
#include "tests/core/framework/DragDropTestSupport.h"

namespace zqdd {

RTL_DEFINE_CLASS(TDDCtl, "DragDropTestSupport") {
  c.Prop("JQDragOptions", &TDDCtl::GetJQDragOptions, &TDDCtl::SetJQDragOptions);
  c.Prop("JQDropOptions", &TDDCtl::GetJQDropOptions, &TDDCtl::SetJQDropOptions);
  c.Prop("JQResizeOptions", &TDDCtl::GetJQResizeOptions, &TDDCtl::SetJQResizeOptions);
  c.Prop("JQEvents", &TDDCtl::GetEvents);
}

}  // namespace zqdd
