/*
 * Supplies the CSS cursor names and the members of the drag cursor offset.
 */
#include "core/framework/IWZQJQControlCursor.h"

namespace zq {

const TZQStringArray& ZQCursorTypeStrings() {
  // Must keep the order of TIWZQJQCursorTypes, since the enum value is the index: jqctPointer is 9
  // and names[9] is "pointer".
  static const TZQStringArray names{"auto",      "crosshair", "default",   "e-resize",  "help",     "move",
                                    "n-resize",  "ne-resize", "nw-resize", "pointer",   "progress", "s-resize",
                                    "se-resize", "sw-resize", "text",      "w-resize",  "wait"};
  return names;
}

RTL_DEFINE_CLASS(TIWZQJQCursorAt, "IWZQJQControl") {
  PublishInteger(c, "Top", 0);
  PublishInteger(c, "Left", 1);
  PublishInteger(c, "Right", 2);
  PublishInteger(c, "Bottom", 3);
}

// The call order fixes the positions 0 to 3 that the properties use.
void TIWZQJQCursorAt::AddMembers() {
  TIWZQJSon::AddMembers();
  AddIntegerMember("top", 0);
  AddIntegerMember("left", 0);
  AddIntegerMember("right", 0);
  AddIntegerMember("bottom", 0);
}

}  // namespace zq
