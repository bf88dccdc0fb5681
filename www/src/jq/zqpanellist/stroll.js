/*
 * stroll: CSS effects on the items of a list as they scroll into view. The list carries the class
 * of an effect ("cards", "grow", "flip", "fly", "fly-reverse", "skew", "helix", "wave", "fan",
 * "tilt", "curl", "papercut", "zipper", "fade", "twirl"; stroll.css draws them); stroll.bind(list)
 * marks the items above the visible part "past" and those below it "future" while the list or the
 * element it scrolls in scrolls, so that they come in with the effect. stroll.unbind(list) stops
 * it and leaves every item in place. The list is an element, a selector or a jQuery object.
 */
(function (window) {
  "use strict";

  var NS = "stroll", lists = [];

  function elementsOf(target) {
    if (!target) { return []; }
    if (typeof target === "string") { return Array.prototype.slice.call(document.querySelectorAll(target)); }
    if (target.nodeType === 1) { return [target]; }
    if (typeof target.length === "number") { return Array.prototype.slice.call(target); }
    return [];
  }

  function scrolls(el) {
    var s = window.getComputedStyle(el);
    return /(auto|scroll)/.test(s.overflowY + " " + s.overflow) && el.scrollHeight > el.clientHeight;
  }

  // The element the list scrolls in: the list itself, an ancestor, or the window (null).
  function viewportOf(el) {
    for (var e = el; e && e.nodeType === 1 && e !== document.body && e !== document.documentElement; e = e.parentNode) {
      if (scrolls(e)) { return e; }
    }
    return null;
  }

  function update(entry) {
    var top, bottom;
    if (entry.viewport) {
      var r = entry.viewport.getBoundingClientRect();
      top = r.top;
      bottom = r.bottom;
    } else {
      top = 0;
      bottom = window.innerHeight || document.documentElement.clientHeight;
    }
    var items = entry.list.children;
    for (var i = 0; i < items.length; i++) {
      var li = items[i], b = li.getBoundingClientRect();
      if (b.height === 0 && b.width === 0) { continue; }
      var past = b.bottom < top, future = b.top > bottom;
      li.classList.toggle("past", past);
      li.classList.toggle("future", future);
    }
  }

  function find(el) {
    for (var i = 0; i < lists.length; i++) {
      if (lists[i].list === el) { return i; }
    }
    return -1;
  }

  function bindOne(el) {
    if (find(el) >= 0) { unbindOne(el); }
    var entry = { list: el, viewport: viewportOf(el), frame: 0 };
    entry.handler = function () {
      if (entry.frame) { return; }
      entry.frame = (window.requestAnimationFrame || function (f) { return setTimeout(f, 16); })(function () {
        entry.frame = 0;
        update(entry);
      });
    };
    (entry.viewport || window).addEventListener("scroll", entry.handler, { passive: true });
    window.addEventListener("resize", entry.handler);
    el.classList.add(NS);
    lists.push(entry);
    update(entry);
  }

  function unbindOne(el) {
    var i = find(el);
    if (i < 0) { return; }
    var entry = lists[i];
    lists.splice(i, 1);
    (entry.viewport || window).removeEventListener("scroll", entry.handler);
    window.removeEventListener("resize", entry.handler);
    el.classList.remove(NS);
    for (var k = 0; k < el.children.length; k++) {
      el.children[k].classList.remove("past");
      el.children[k].classList.remove("future");
    }
  }

  window.stroll = {
    bind: function (target) { elementsOf(target).forEach(bindOne); },
    unbind: function (target) { elementsOf(target).forEach(unbindOne); }
  };
})(window);
