/*
 * IWSplitter.js: a grip that resizes its region by dragging.
 *
 * The grip sits inside the element it resizes (its parent; a data-target
 * attribute on the grip, an element id, names another element) and calls
 * GripMouseDown(event, side) from its mousedown handler. `side` names the
 * edge of that element that faces the rest of the page and moves with the
 * mouse: "bottom" and "right" grow the element towards the bottom or the
 * right, "top" and "left" move its top or left edge (the opposite edge
 * stays). On release the new position and size go into the hidden input
 * "<id>_data" as "top,height" ("top", "bottom") or "left,width" ("left",
 * "right"), marked changed so the next callback or submit posts it, the
 * element's client object takes the new rectangle and the page is laid out
 * again.
 */
function GripMouseDown(event, side) {
  event = event || window.event;
  var grip = event.currentTarget || event.srcElement;
  var id = grip.getAttribute("data-target");
  var target = id ? document.getElementById(id) : grip.parentNode;
  if (!target || target.nodeType !== 1) return false;
  var horizontal = side === "left" || side === "right";
  var movesStart = side === "left" || side === "top";
  var startPos = horizontal ? event.clientX : event.clientY;
  var startSize = horizontal ? target.offsetWidth : target.offsetHeight;
  var startOffset = horizontal ? target.offsetLeft : target.offsetTop;
  var size = startSize;
  function move(e) {
    var delta = (horizontal ? e.clientX : e.clientY) - startPos;
    size = Math.max(0, startSize + (movesStart ? -delta : delta));
    if (horizontal) target.style.width = size + "px";
    else target.style.height = size + "px";
    if (movesStart) {
      var offset = startOffset + (startSize - size);
      if (horizontal) target.style.left = offset + "px";
      else target.style.top = offset + "px";
    }
    if (e.preventDefault) e.preventDefault();
    return false;
  }
  function up() {
    document.removeEventListener("mousemove", move, true);
    document.removeEventListener("mouseup", up, true);
    IWSplitterDone(target, horizontal, movesStart, startSize, size);
  }
  document.addEventListener("mousemove", move, true);
  document.addEventListener("mouseup", up, true);
  if (event.preventDefault) event.preventDefault();
  return false;
}

/* Hands the new rectangle to the client object and the hidden input, then
 * lays the page out. */
function IWSplitterDone(target, horizontal, movesStart, startSize, size) {
  var obj = target.IWCL || window[target.id + "IWCL"] || null;
  var design = obj && obj.DesignRect;
  var offset;
  if (design) {
    var r = new Rect(design.Left, design.Top, design.Width, design.Height);
    if (horizontal) {
      if (movesStart) r.Left = design.Left + (design.Width - size);
      r.Width = size;
    } else {
      if (movesStart) r.Top = design.Top + (design.Height - size);
      r.Height = size;
    }
    obj.DesignRect = r;
    obj.Rect = new Rect(r.Left, r.Top, r.Width, r.Height);
    offset = horizontal ? r.Left : r.Top;
  } else {
    offset = horizontal ? target.offsetLeft : target.offsetTop;
  }
  if (target.id) {
    var name = target.id + "_data";
    var value = offset + "," + size;
    if (typeof ZQSetHiddenInputVal === "function") {
      ZQSetHiddenInputVal(name, value);
    } else {
      var input = document.getElementById(name);
      if (input) input.value = value;
      if (typeof AddChangedControl === "function") AddChangedControl(name);
    }
  }
  if (typeof Body_OnResize === "function") Body_OnResize();
  else if (typeof IWUpdateLayout === "function") IWUpdateLayout();
}
