/*
 * jqLayout: a small border layout for jQuery under the calls of the jQuery UI Layout plugin.
 *
 *   $(container).layout(options)   builds the layout once and answers it; a later .layout()
 *                                  answers the same instance (kept under data("layout")).
 *
 * The container holds a center pane and up to four panes around it (north, south, west, east);
 * options[pane].paneSelector finds each pane ("#id" anywhere in the page, another selector among
 * the container's children). Panes are resized by dragging their resizers (within minSize and
 * maxSize), closed and opened with their togglers, slid open over the center while closed, and
 * hidden and shown. Methods: toggle, open, close, hide, show(pane, open), sizePane(pane, size),
 * resizeContent(pane), resizeAll, destroy, saveCookie and loadCookie ($.cookie, with the
 * stateManagement options). Pane callbacks get (paneName, $pane, paneState, paneOptions,
 * layoutName); a "_start" callback that answers false cancels its action. A pane whose size
 * changed gets the event "layoutpaneresize" (it bubbles). www/README.md lists
 * the options that are accepted and ignored.
 */
(function ($) {
  "use strict";

  var PANES = ["north", "south", "west", "east", "center"];
  var EDGES = ["north", "south", "west", "east"];
  var seq = 0;

  var LAYOUT_DEFAULTS = {
    name: "",
    containerClass: "ui-layout-container",
    resizeWithWindow: true,
    resizeWithWindowDelay: 200,
    showErrorMessages: true,
    zIndexes: { pane_normal: 0, content_mask: 1, resizer_normal: 2, pane_sliding: 100, pane_animate: 1000,
                resizer_drag: 10000 },
    errors: {
      pane: "pane",
      selector: "selector",
      containerMissing: "UI Layout Initialization Error\n\nThe specified layout-container does not exist.",
      centerPaneMissing: "UI Layout Initialization Error\n\nThe center-pane element does not exist.\n\n" +
        "The center-pane is a required element.",
      callbackError: "UI Layout Callback Error\n\nThe EVENT callback is not a valid function."
    },
    stateManagement: { enabled: false, autoSave: true, autoLoad: true, cookie: { name: "" } }
  };

  var PANE_DEFAULTS = {
    size: 0,
    minSize: 0,
    maxSize: 0,
    closable: true,
    resizable: true,
    slidable: true,
    initClosed: false,
    initHidden: false,
    spacing_open: 6,
    spacing_closed: 6,
    resizerClass: "ui-layout-resizer",
    togglerClass: "ui-layout-toggler",
    resizerTip: "Resizer",
    resizerDragOpacity: 1,
    sliderTip: "Slide Open",
    sliderCursor: "pointer",
    slideTrigger_open: "click",
    slideTrigger_close: "mouseover",
    togglerTip_open: "Close",
    togglerTip_closed: "Open",
    togglerLength_open: 50,
    togglerLength_closed: 50,
    togglerContent_open: "",
    togglerContent_closed: "",
    hideTogglerOnSlide: false,
    triggerEventsOnLoad: false
  };

  function isHorizontal(pane) { return pane === "north" || pane === "south"; }
  function num(v, d) { v = parseInt(v, 10); return isNaN(v) ? d : v; }

  function Layout($container, options) {
    var self = this;
    this.id = ++seq;
    this.container = $container;
    this.options = $.extend(true, {}, LAYOUT_DEFAULTS, options);
    this.state = { container: {} };
    this.panes = {};
    this.resizers = {};
    this.togglers = {};
    this.hasParentLayout = false;
    var o = this.options;

    if (!$container.length) { this._error(o.errors.containerMissing); return; }
    PANES.forEach(function (pane) {
      var po = (o[pane] = $.extend({}, PANE_DEFAULTS, options[pane] || {}));
      if (pane === "center") { po.initClosed = po.initHidden = false; po.closable = po.resizable = false; }
      var sel = po.paneSelector || (".ui-layout-" + pane);
      var $p = sel.charAt(0) === "#" ? $(sel) : $container.children(sel);
      self.state[pane] = { size: 0, isClosed: false, isHidden: false, isSliding: false, isVisible: false };
      if ($p.length) self.panes[pane] = $p.first();
    });
    if (!this.panes.center) { this._error(o.errors.centerPaneMissing); return; }
    this._fire("onload_start", null);

    if ($container.css("position") === "static") $container.css("position", "relative");
    $container.addClass(o.containerClass).css("overflow", "hidden");
    $.each(this.panes, function (pane, $p) { self._initPane(pane, $p); });

    var sm = o.stateManagement;
    if (sm && sm.enabled && sm.autoLoad) this._applyState(this.readCookie(), true);
    $container.data("layout", this);
    this._sizeAll(true);

    if (o.resizeWithWindow) {
      var timer = null;
      $(window).on("resize.jqlayout" + this.id, function () {
        clearTimeout(timer);
        timer = setTimeout(function () { self.resizeAll(); }, num(o.resizeWithWindowDelay, 200));
      });
    }
    if (sm && sm.enabled && sm.autoSave)
      $(window).on("pagehide.jqlayout" + this.id, function () { self.saveCookie(); });
    if (this.options.center.triggerEventsOnLoad || EDGES.some(function (p) { return o[p].triggerEventsOnLoad; }))
      $.each(this.panes, function (pane) { if (o[pane].triggerEventsOnLoad) self._fire("onresize_end", pane); });
    this._fire("onload_end", null);
  }

  Layout.prototype = {
    _error: function (text) {
      if (this.options.showErrorMessages) window.alert(String(text).replace(/\\n/g, "\n"));
    },

    // Runs a callback of the layout (pane null) or of a pane; answers its result.
    _fire: function (name, pane) {
      var o = this.options, fn = pane ? o[pane][name] : o[name];
      if (fn === undefined || fn === null || fn === "") return undefined;
      if (typeof fn === "string") fn = window[fn];
      if (typeof fn !== "function") {
        this._error(String(o.errors.callbackError).replace("EVENT", name));
        return undefined;
      }
      try {
        if (!pane) return fn.call(this, this, this.state, o, o.name);
        return fn.call(this.panes[pane][0], pane, this.panes[pane], this.state[pane], o[pane], o.name);
      } catch (e) {
        if (window.console) window.console.error(e);
        return undefined;
      }
    },

    _initPane: function (pane, $p) {
      var self = this, o = this.options[pane], s = this.state[pane], z = this.options.zIndexes;
      $p.addClass("ui-layout-pane ui-layout-pane-" + pane).css({ position: "absolute", zIndex: z.pane_normal });
      s.size = num(o.size, 0) > 0 ? num(o.size, 0) : (isHorizontal(pane) ? $p.outerHeight() : $p.outerWidth());
      s.isClosed = !!o.initClosed;
      s.isHidden = !!o.initHidden;
      if (pane === "center") return;
      var rc = o.resizerClass, tc = o.togglerClass;
      var $r = $("<div></div>").addClass(rc + " " + rc + "-" + pane)
        .css({ position: "absolute", padding: 0, margin: 0, overflow: "hidden", zIndex: z.resizer_normal })
        .insertAfter($p);
      var $t = $("<div></div>").addClass(tc + " " + tc + "-" + pane)
        .css({ position: "absolute", display: "block", padding: 0, margin: 0, overflow: "hidden" })
        .appendTo($r);
      this.resizers[pane] = $r;
      this.togglers[pane] = $t;
      $t.on("click", function (e) {
        e.stopPropagation();
        if (self.state[pane].isSliding) self._slideClose(pane);
        self.toggle(pane);
      });
      $r.on("mousedown", function (e) {
        if (e.target !== $r[0] || e.which > 1) return;
        if (!self.state[pane].isClosed && o.resizable) self._drag(pane, e);
      });
      var trigger = o.slideTrigger_open === "dblclick" ? "dblclick" : o.slideTrigger_open === "mouseover" ?
        "mouseenter" : "click";
      $r.on(trigger, function (e) {
        if (e.target !== $r[0] || !self.state[pane].isClosed || !o.slidable) return;
        self._slideOpen(pane);
      });
    },

    // The space a pane takes along its axis (pane and resizer).
    _taken: function (pane) {
      var s = this.state[pane], o = this.options[pane];
      if (!this.panes[pane] || s.isHidden) return 0;
      return s.isClosed ? num(o.spacing_closed, 0) : s.size + num(o.spacing_open, 0);
    },

    // The size a pane may take: within minSize/maxSize and leaving the center its minimum.
    _limits: function (pane) {
      var o = this.options[pane], c = this.options.center;
      var box = this._box(), total = isHorizontal(pane) ? box.h : box.w;
      var opposite = { north: "south", south: "north", west: "east", east: "west" }[pane];
      var room = total - this._taken(opposite) - num(o.spacing_open, 0) - Math.max(0, num(c.minSize, 0));
      var min = Math.max(0, num(o.minSize, 0)), max = num(o.maxSize, 0) > 0 ? num(o.maxSize, 0) : Infinity;
      max = Math.max(min, Math.min(max, room));
      return { min: min, max: max };
    },

    _clamp: function (pane, size) {
      var l = this._limits(pane);
      return Math.round(Math.min(l.max, Math.max(l.min, size)));
    },

    _box: function () {
      var el = this.container[0];
      return { w: el.clientWidth, h: el.clientHeight };
    },

    // Where the container's client area starts, seen from a pane's positioning parent.
    _origin: function ($p) {
      var parent = $p.offsetParent()[0], el = this.container[0];
      if (!parent || parent === el) return { x: 0, y: 0 };
      var a = $(el).offset(), b = $(parent).offset();
      return { x: (a.left + el.clientLeft) - (b.left + parent.clientLeft),
               y: (a.top + el.clientTop) - (b.top + parent.clientTop) };
    },

    _place: function ($el, origin, l, t, w, h) {
      $el.css({ left: (origin.x + l) + "px", top: (origin.y + t) + "px", width: Math.max(0, w) + "px",
                height: Math.max(0, h) + "px" });
    },

    // Lays every pane out in the container; fires onresize_end for the panes whose size changed
    // unless `quiet`.
    _sizeAll: function (quiet) {
      var self = this, box = this._box(), area = { t: 0, b: box.h, l: 0, r: box.w }, before = {};
      $.each(this.panes, function (pane, $p) {
        before[pane] = $p.is(":visible") ? $p.outerWidth() + "x" + $p.outerHeight() : "";
        if (pane !== "center" && !self.state[pane].isHidden && !self.state[pane].isClosed)
          self.state[pane].size = self._clamp(pane, self.state[pane].size);
      });
      EDGES.forEach(function (pane) {
        var $p = self.panes[pane];
        if (!$p) return;
        var s = self.state[pane], o = self.options[pane], $r = self.resizers[pane], $t = self.togglers[pane];
        var origin = self._origin($p), horizontal = isHorizontal(pane);
        var spacing = s.isClosed ? num(o.spacing_closed, 0) : num(o.spacing_open, 0);
        var size = s.size, length = horizontal ? area.r - area.l : area.b - area.t;
        if (s.isHidden) {
          $p.hide();
          $r.hide();
          s.isVisible = false;
          return;
        }
        var pl, pt, pw, ph, rl, rt, rw, rh;
        if (pane === "north") { pl = area.l; pt = area.t; pw = length; ph = size; rl = area.l; rt = area.t + (s.isClosed ? 0 : size); rw = length; rh = spacing; area.t += (s.isClosed ? 0 : size) + spacing; }
        if (pane === "south") { pl = area.l; pt = area.b - size; pw = length; ph = size; rl = area.l; rt = area.b - (s.isClosed ? 0 : size) - spacing; rw = length; rh = spacing; area.b -= (s.isClosed ? 0 : size) + spacing; }
        if (pane === "west") { pl = area.l; pt = area.t; pw = size; ph = length; rl = area.l + (s.isClosed ? 0 : size); rt = area.t; rw = spacing; rh = length; area.l += (s.isClosed ? 0 : size) + spacing; }
        if (pane === "east") { pl = area.r - size; pt = area.t; pw = size; ph = length; rl = area.r - (s.isClosed ? 0 : size) - spacing; rt = area.t; rw = spacing; rh = length; area.r -= (s.isClosed ? 0 : size) + spacing; }
        if (!s.isSliding) {
          self._place($p, origin, pl, pt, pw, ph);
          $p.css("z-index", self.options.zIndexes.pane_normal);
          if (s.isClosed) $p.hide(); else $p.show();
        }
        s.isVisible = !s.isClosed || s.isSliding;
        self._place($r, self._origin($r), rl, rt, rw, rh);
        $r.toggle(spacing > 0);
        var rc = o.resizerClass, open = !s.isClosed;
        $r.toggleClass(rc + "-open", open).toggleClass(rc + "-" + pane + "-open", open)
          .toggleClass(rc + "-closed", !open).toggleClass(rc + "-" + pane + "-closed", !open)
          .attr("title", open ? (o.resizable ? o.resizerTip : "") : (o.slidable ? o.sliderTip : ""))
          .css("cursor", open ? (o.resizable ? (horizontal ? "row-resize" : "col-resize") : "default") :
            (o.slidable ? o.sliderCursor : "default"));
        var tl = num(open ? o.togglerLength_open : o.togglerLength_closed, 50);
        var along = horizontal ? rw : rh;
        tl = Math.min(tl, along);
        var tc = o.togglerClass;
        $t.toggle(!!o.closable && tl > 0).attr("title", open ? o.togglerTip_open : o.togglerTip_closed)
          .html(open ? o.togglerContent_open : o.togglerContent_closed)
          .toggleClass(tc + "-open", open).toggleClass(tc + "-" + pane + "-open", open)
          .toggleClass(tc + "-closed", !open).toggleClass(tc + "-" + pane + "-closed", !open)
          .css(horizontal ? { left: Math.round((along - tl) / 2) + "px", top: 0, width: tl + "px", height: rh + "px" }
                          : { top: Math.round((along - tl) / 2) + "px", left: 0, height: tl + "px", width: rw + "px" });
      });
      var $c = this.panes.center;
      this._place($c, this._origin($c), area.l, area.t, area.r - area.l, area.b - area.t);
      this.state.center.size = area.r - area.l;
      this.state.center.isVisible = true;
      this.state.container = { innerWidth: box.w, innerHeight: box.h };
      $.each(this.panes, function (pane, $p) {
        var now = $p.is(":visible") ? $p.outerWidth() + "x" + $p.outerHeight() : "";
        if (now === before[pane] || !now) return;
        $p.trigger("layoutpaneresize", [pane]);
        self._resizeNested($p);
        if (!quiet) self._fire("onresize_end", pane);
      });
    },

    // A layout that lives on a pane follows the pane.
    _resizeNested: function ($p) {
      var inner = $p.data("layout");
      if (inner && inner !== this) inner.resizeAll();
    },

    _drag: function (pane, e) {
      var self = this, o = this.options[pane], $r = this.resizers[pane], horizontal = isHorizontal(pane);
      var start = horizontal ? e.pageY : e.pageX, startSize = this.state[pane].size;
      var sign = pane === "north" || pane === "west" ? 1 : -1;
      var pos = parseFloat($r.css(horizontal ? "top" : "left"));
      var limits = this._limits(pane), size = startSize;
      e.preventDefault();
      $r.addClass(o.resizerClass + "-drag").css({ zIndex: this.options.zIndexes.resizer_drag,
                                                   opacity: o.resizerDragOpacity });
      var ns = ".jqlayoutdrag" + this.id;
      $(document).on("mousemove" + ns, function (ev) {
        var delta = ((horizontal ? ev.pageY : ev.pageX) - start) * sign;
        size = Math.round(Math.min(limits.max, Math.max(limits.min, startSize + delta)));
        $r.css(horizontal ? "top" : "left", (pos + (size - startSize) * sign) + "px");
        ev.preventDefault();
      }).on("mouseup" + ns, function () {
        $(document).off(ns);
        $r.removeClass(o.resizerClass + "-drag").css({ zIndex: self.options.zIndexes.resizer_normal, opacity: "" });
        if (size !== startSize) self.sizePane(pane, size);
        else self._sizeAll(true);
      });
    },

    _slideOpen: function (pane) {
      var self = this, s = this.state[pane], $p = this.panes[pane], o = this.options[pane];
      if (!$p || s.isSliding) return;
      s.isSliding = true;
      var $r = this.resizers[pane], r = $r.position(), horizontal = isHorizontal(pane);
      var origin = this._origin($p);
      var l = pane === "west" ? r.left - origin.x + $r.outerWidth() : pane === "east" ? r.left - origin.x - s.size :
        r.left - origin.x;
      var t = pane === "north" ? r.top - origin.y + $r.outerHeight() : pane === "south" ? r.top - origin.y - s.size :
        r.top - origin.y;
      this._place($p, origin, l, t, horizontal ? $r.outerWidth() : s.size, horizontal ? s.size : $r.outerHeight());
      $p.css("z-index", this.options.zIndexes.pane_sliding).show();
      if (o.hideTogglerOnSlide) this.togglers[pane].hide();
      var close = o.slideTrigger_close === "click" ? "click" : "mouseleave";
      var ns = ".jqlayoutslide" + this.id + pane;
      var target = close === "click" ? $(document) : $p;
      setTimeout(function () {
        target.on(close + ns, function (e) {
          if (close === "click" && $.contains($p[0], e.target)) return;
          self._slideClose(pane);
        });
      }, 0);
    },

    _slideClose: function (pane) {
      var s = this.state[pane], $p = this.panes[pane];
      if (!s.isSliding) return;
      s.isSliding = false;
      $(document).off(".jqlayoutslide" + this.id + pane);
      $p.off(".jqlayoutslide" + this.id + pane);
      this._sizeAll(true);
    },

    // --- the methods of the layout ------------------------------------------------------------

    toggle: function (pane) {
      var s = this.state[pane];
      if (!this.panes[pane] || pane === "center") return;
      if (s.isHidden) this.show(pane, true);
      else if (s.isClosed) this.open(pane);
      else this.close(pane);
    },

    open: function (pane) {
      var s = this.state[pane];
      if (!this.panes[pane] || pane === "center" || s.isHidden || !s.isClosed) return;
      if (this._fire("onopen_start", pane) === false) return;
      this._slideClose(pane);
      s.isClosed = false;
      this._sizeAll(true);
      this._fire("onopen_end", pane);
    },

    close: function (pane) {
      var s = this.state[pane];
      if (!this.panes[pane] || pane === "center" || s.isHidden || s.isClosed || !this.options[pane].closable) return;
      if (this._fire("onclose_start", pane) === false) return;
      this._slideClose(pane);
      s.isClosed = true;
      this._sizeAll(true);
      this._fire("onclose_end", pane);
    },

    hide: function (pane) {
      var s = this.state[pane];
      if (!this.panes[pane] || pane === "center" || s.isHidden) return;
      if (this._fire("onhide_start", pane) === false) return;
      this._slideClose(pane);
      s.isHidden = true;
      this._sizeAll(true);
      this._fire("onhide_end", pane);
    },

    show: function (pane, open) {
      var s = this.state[pane];
      if (!this.panes[pane] || pane === "center" || !s.isHidden) return;
      if (this._fire("onshow_start", pane) === false) return;
      s.isHidden = false;
      s.isClosed = open === false;
      this._sizeAll(true);
      this._fire("onshow_end", pane);
    },

    sizePane: function (pane, size) {
      var s = this.state[pane];
      size = parseInt(size, 10);
      if (!this.panes[pane] || pane === "center" || isNaN(size)) return;
      if (this._fire("onresize_start", pane) === false) return;
      s.size = this._clamp(pane, size);
      if (s.isClosed || s.isHidden) return;
      this._sizeAll(false);
    },

    resizeContent: function (pane) {
      var $p = this.panes[pane];
      if (!$p) return;
      var $content = $p.children(".ui-layout-content").first();
      if (!$content.length) return;
      var used = 0;
      $p.children().not($content).filter(":visible").each(function () {
        if ($(this).css("position") !== "absolute") used += $(this).outerHeight(true);
      });
      $content.css("height", Math.max(0, $p.height() - used - ($content.outerHeight(true) - $content.height())) + "px");
    },

    resizeAll: function () {
      if (!this.container.data("layout")) return;
      this._fire("onresizeall_start", null);
      this._sizeAll(false);
      this._fire("onresizeall_end", null);
    },

    destroy: function () {
      var self = this;
      this._fire("onunload_start", null);
      $(window).off(".jqlayout" + this.id);
      $(document).off(".jqlayoutdrag" + this.id);
      $.each(this.resizers, function (pane, $r) { $r.remove(); });
      $.each(this.panes, function (pane, $p) {
        $(document).off(".jqlayoutslide" + self.id + pane);
        $p.removeClass("ui-layout-pane ui-layout-pane-" + pane);
      });
      this.container.removeClass(this.options.containerClass).removeData("layout");
      this._fire("onunload_end", null);
    },

    // --- the state kept in a cookie --------------------------------------------------------------

    _cookieName: function (name) {
      var sm = this.options.stateManagement || {};
      return name || (sm.cookie && sm.cookie.name) || this.options.name || "Layout";
    },

    readCookie: function (name) {
      if (!$.cookie) return null;
      var text = $.cookie(this._cookieName(name));
      if (!text) return null;
      try { return JSON.parse(text); } catch (e) { return null; }
    },

    // A saved state: at the start it is taken as the panes' first state; later the panes are
    // sized, hidden, shown, closed and opened through the methods (so their callbacks run).
    _applyState: function (data, atStart) {
      var self = this;
      if (!data || typeof data !== "object") return;
      EDGES.forEach(function (pane) {
        var d = data[pane], s = self.state[pane];
        if (!self.panes[pane] || !d || typeof d !== "object") return;
        var size = typeof d.size === "number" && d.size > 0 ? Math.round(d.size) : 0;
        if (atStart) {
          if (size) s.size = size;
          if (typeof d.isHidden === "boolean") s.isHidden = d.isHidden;
          if (typeof d.isClosed === "boolean") s.isClosed = d.isClosed;
          return;
        }
        if (size && size !== s.size) self.sizePane(pane, size);
        if (d.isHidden === true) self.hide(pane);
        else if (d.isHidden === false && s.isHidden) self.show(pane, d.isClosed !== true);
        if (d.isClosed === true) self.close(pane);
        else if (d.isClosed === false) self.open(pane);
      });
    },

    saveCookie: function (keys, name, opts) {
      if (!$.cookie) return null;
      var self = this, data = {};
      EDGES.forEach(function (pane) {
        if (!self.panes[pane]) return;
        var s = self.state[pane];
        data[pane] = { size: s.size, isClosed: s.isClosed, isHidden: s.isHidden };
      });
      var c = $.extend({}, (this.options.stateManagement || {}).cookie, opts || {});
      var attrs = {};
      ["expires", "path", "domain", "secure"].forEach(function (k) {
        if (c[k] !== undefined && c[k] !== "" && c[k] !== 0) attrs[k] = c[k];
      });
      $.cookie(this._cookieName(name), JSON.stringify(data), attrs);
      return data;
    },

    loadCookie: function (name) {
      var data = this.readCookie(name);
      this._applyState(data, false);
      return data;
    }
  };

  $.fn.layout = function (options) {
    var inst = this.first().data("layout");
    if (inst) return inst;
    if (!this.length) return undefined;
    inst = new Layout(this.first(), options || {});
    return this.first().data("layout") ? inst : undefined;
  };
})(jQuery);
