/*
 * IWSplitter.js: a grip that resizes the element beside it by dragging.
 *
 * The grip element calls GripMouseDown(event, side) from its mousedown
 * handler. `side` names the element the grip resizes: "left" (the grip's
 * previous sibling, its width), "right" (the next sibling, its width),
 * "top" (the previous sibling, its height) or "bottom" (the next sibling,
 * its height). A data-target attribute on the grip (an element id) names
 * another element instead. The page is laid out again after the drag.
 */
function GripMouseDown(event, side) {
  event = event || window.event;
  var grip = event.currentTarget || event.srcElement;
  var id = grip.getAttribute("data-target");
  var target = id ? document.getElementById(id)
    : (side === "left" || side === "top") ? grip.previousElementSibling : grip.nextElementSibling;
  if (!target) return false;
  var horizontal = side === "left" || side === "right";
  var start = horizontal ? event.clientX : event.clientY;
  var size = horizontal ? target.offsetWidth : target.offsetHeight;
  var grows = side === "left" || side === "top" ? 1 : -1;
  function move(e) {
    var pos = horizontal ? e.clientX : e.clientY;
    var n = Math.max(0, size + grows * (pos - start));
    if (horizontal) target.style.width = n + "px";
    else target.style.height = n + "px";
    if (e.preventDefault) e.preventDefault();
    return false;
  }
  function up() {
    document.removeEventListener("mousemove", move, true);
    document.removeEventListener("mouseup", up, true);
    if (typeof IWUpdateLayout === "function") IWUpdateLayout();
  }
  document.addEventListener("mousemove", move, true);
  document.addEventListener("mouseup", up, true);
  if (event.preventDefault) event.preventDefault();
  return false;
}
