/*
 * Supplies the CSS cursor names and the option class for the drag helper's offset.
 */
#include "core/framework/jqui/IWZQJQControlCursor.h"

namespace zq {

const TZQStringArray& ZQCursorTypeStrings() {
  // Order must follow TIWZQJQCursorTypes: jqctHelp is 4, and "help" stands at index 4.
  static const TZQStringArray names{"auto",      "crosshair", "default",   "e-resize",  "help",     "move",
                                    "n-resize",  "ne-resize", "nw-resize", "pointer",   "progress", "s-resize",
                                    "se-resize", "sw-resize", "text",      "w-resize",  "wait"};
  return names;
}

RTL_DEFINE_CLASS(TIWZQJQCursorAt, "IWZQJQControl") { ZQ_OPTION_PUBLISH_IN(c, TIWZQJQCursorAt, ZQ_CURSOR_AT); }

void TIWZQJQCursorAt::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CURSOR_AT);
}

}  // namespace zq
