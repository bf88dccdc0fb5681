/*!
 * iscrollview: a jQuery Mobile widget that scrolls an element's content with iScroll 4 inside the
 * height its page leaves, with optional pull-down and pull-up blocks. The system's own small widget
 * with the options, methods and "iscroll_*" events the server writes.
 */
(function ($, window) {
  "use strict";

  // iScroll's own options, passed through when set.
  var ISCROLL_OPTIONS = ["hScroll", "vScroll", "x", "y", "bounce", "bounceLock", "momentum", "lockDirection",
    "useTransform", "useTransition", "checkDOMChanges", "handleClick", "hScrollbar", "vScrollbar",
    "fixedScrollbar", "hideScrollbar", "fadeScrollbar", "scrollbarClass", "zoom", "zoomMin", "zoomMax",
    "doubleTapZoom", "wheelAction", "snap", "snapThreshold"];
  // iScroll's callbacks, each triggered on the element as "iscroll_" + its lower-case name.
  var CALLBACKS = ["onRefresh", "onBeforeScrollStart", "onScrollStart", "onBeforeScrollMove", "onScrollMove",
    "onBeforeScrollEnd", "onScrollEnd", "onTouchEnd", "onDestroy", "onZoomStart", "onZoom", "onZoomEnd"];
  var PULL_MARGIN = 5;

  $.widget("mobile.iscrollview", {
    options: {
      topOffset: 0,
      bottomOffset: 0,
      pageClass: "iscroll-page",
      wrapperClass: "iscroll-wrapper",
      scrollerClass: "iscroll-scroller",
      pullDownClass: "iscroll-pulldown",
      pullUpClass: "iscroll-pullup",
      pullLabelClass: "iscroll-pull-label",
      pullUpSpacerClass: "iscroll-pullup-spacer",
      scrollerContentClass: "iscroll-content",
      fixedHeightClass: "iscroll-fixed",
      pullPulledClass: "iscroll-pull-pulled",
      pullLoadingClass: "iscroll-pull-loading",
      pullDownResetText: "Pull down to refresh...",
      pullDownPulledText: "Release to refresh...",
      pullDownLoadingText: "Loading...",
      pullUpResetText: "Pull up to refresh...",
      pullUpPulledText: "Release to refresh...",
      pullUpLoadingText: "Loading...",
      resizeWrapper: true,
      wrapperAdd: 0,
      refreshDelay: 0,
      scrollShortContent: true,
      removeWrapperPadding: true,
      addScrollerPadding: true,
      refreshOnPageBeforeShow: false,
      createScroller: true,
      preventPageScroll: true,
      debug: false
    },

    _create: function () {
      var self = this, o = this.options, $el = this.element;
      this._ns = ".iscrollview" + this.uuid;
      this.$page = $el.closest(":jqmData(role='page'), :jqmData(role='dialog')");
      this.$page.addClass(o.pageClass);
      $el.addClass(o.wrapperClass);
      if (o.removeWrapperPadding) {
        this._padding = $el.css("padding");
        $el.css("padding", 0);
      }
      $el.wrapInner($("<div>").addClass(o.scrollerClass));
      this.$scroller = $el.children().first();
      this.$scroller.wrapInner($("<div>").addClass(o.scrollerContentClass));
      this.$content = this.$scroller.children().first();
      if (o.removeWrapperPadding && o.addScrollerPadding) this.$content.css("padding", this._padding);
      var pull = $el.is("[data-iscroll-pull]");
      this.$pullDown = this._pullBlock(o.pullDownClass, pull, true);
      this.$pullUp = this._pullBlock(o.pullUpClass, pull, false);
      this._pullState = { down: "", up: "" };
      this._resetPull("down", false);
      this._resetPull("up", false);
      this._fit();
      if (o.createScroller) this._createScroller();
      $(window).on("resize" + this._ns + " orientationchange" + this._ns, function () { self.refresh(); });
      this.$page.on("pageshow" + this._ns, function () { self.refresh(); });
      if (o.refreshOnPageBeforeShow) this.$page.on("pagebeforeshow" + this._ns, function () { self.refresh(); });
      if (o.preventPageScroll) $el.on("touchmove" + this._ns, function (e) { e.preventDefault(); });
    },

    _pullBlock: function (cls, make, top) {
      var $b = this.$scroller.children("." + cls);
      // A block the page wrote with the content goes beside it, at its end of the scroller.
      if (!$b.length) {
        $b = this.$content.children("." + cls).first();
        if ($b.length) { if (top) $b.prependTo(this.$scroller); else $b.appendTo(this.$scroller); }
      }
      if (!$b.length && make) {
        $b = $("<div>").addClass(cls).append($("<span>").addClass(this.options.pullLabelClass));
        if (top) $b.prependTo(this.$scroller); else $b.appendTo(this.$scroller);
      }
      return $b;
    },

    _iscrollOptions: function () {
      var self = this, o = this.options, opts = {};
      $.each(ISCROLL_OPTIONS, function (i, name) { if (o[name] !== undefined) opts[name] = o[name]; });
      opts.topOffset = this._topOffset();
      $.each(CALLBACKS, function (i, name) {
        opts[name] = function (e) {
          if (name === "onScrollMove") self._pullMove();
          if (name === "onScrollEnd") self._pullEnd();
          self._trigger0(name.toLowerCase(), e);
        };
      });
      return opts;
    },

    // The pull-down block sits above the top until it is pulled.
    _topOffset: function () {
      return (this.$pullDown.length ? this.$pullDown.outerHeight(true) : 0) + (this.options.topOffset || 0);
    },

    _createScroller: function () {
      this.iscroll = new window.iScroll(this.element[0], this._iscrollOptions());
    },

    _trigger0: function (name, e) {
      this.element.trigger("iscroll_" + name, [{ iscrollview: this, originalEvent: e }]);
    },

    // The wrapper gets the height the page leaves it: the window's, less what the page shows
    // around the wrapper (toolbars, siblings, paddings).
    _fit: function () {
      var o = this.options, $el = this.element;
      if (!o.resizeWrapper || !this.$page.length || !this.$page.is(":visible")) return;
      var others = $el.outerHeight(true) - $el.height(), $node = $el;
      while ($node.length && !$node.is(this.$page)) {
        $node.siblings(":visible").not("script,style,input[type=hidden]").each(function () {
          var pos = $(this).css("position");
          if (pos !== "absolute" && pos !== "fixed") others += $(this).outerHeight(true);
        });
        var $parent = $node.parent();
        others += $parent.outerHeight() - $parent.height();
        $node = $parent;
      }
      var height = Math.max(0, $(window).height() - others + (o.wrapperAdd || 0));
      $el.height(height).addClass(o.fixedHeightClass);
      // Short content still scrolls (and can be pulled) when asked.
      var pulls = (this.$pullDown.outerHeight(true) || 0) + (this.$pullUp.outerHeight(true) || 0);
      this.$content.css("min-height", o.scrollShortContent ? height + 1 - pulls + (o.bottomOffset || 0) : "");
    },

    _label: function (which) { return (which === "down" ? this.$pullDown : this.$pullUp).find("." + this.options.pullLabelClass); },

    _text: function (which, state) {
      var o = this.options, up = which === "down" ? "Down" : "Up";
      return o["pull" + up + state + "Text"];
    },

    _resetPull: function (which, notify) {
      var $b = which === "down" ? this.$pullDown : this.$pullUp, o = this.options;
      if (!$b.length) return;
      $b.removeClass(o.pullPulledClass + " " + o.pullLoadingClass);
      this._label(which).text(this._text(which, "Reset"));
      var was = this._pullState[which];
      this._pullState[which] = "";
      if (notify && was) this._trigger0("onpull" + which + "reset");
    },

    _pullMove: function () {
      var s = this.iscroll, o = this.options;
      if (!s) return;
      if (this.$pullDown.length && this._pullState.down !== "loading") {
        if (s.y > PULL_MARGIN && !this._pullState.down) {
          this._pullState.down = "pulled";
          this.$pullDown.addClass(o.pullPulledClass);
          this._label("down").text(this._text("down", "Pulled"));
          s.minScrollY = 0;
          this._trigger0("onpulldownpulled");
        } else if (s.y < PULL_MARGIN && this._pullState.down === "pulled") {
          s.minScrollY = -s.options.topOffset;
          this._resetPull("down", true);
        }
      }
      if (this.$pullUp.length && this._pullState.up !== "loading") {
        if (s.y < s.maxScrollY - PULL_MARGIN && !this._pullState.up) {
          this._pullState.up = "pulled";
          this.$pullUp.addClass(o.pullPulledClass);
          this._label("up").text(this._text("up", "Pulled"));
          this._trigger0("onpulluppulled");
        } else if (s.y > s.maxScrollY + PULL_MARGIN && this._pullState.up === "pulled") {
          this._resetPull("up", true);
        }
      }
    },

    _pullEnd: function () {
      var o = this.options;
      var self = this;
      $.each(["down", "up"], function (i, which) {
        if (self._pullState[which] !== "pulled") return;
        self._pullState[which] = "loading";
        (which === "down" ? self.$pullDown : self.$pullUp).removeClass(o.pullPulledClass).addClass(o.pullLoadingClass);
        self._label(which).text(self._text(which, "Loading"));
        self._trigger0("onpull" + which);
      });
    },

    _setOption: function (key, value) {
      this._super(key, value);
      if (this.iscroll && $.inArray(key, ISCROLL_OPTIONS) >= 0) this.iscroll.options[key] = value;
      if (/^pull(Down|Up)/.test(key)) {
        this._resetPull("down", false);
        this._resetPull("up", false);
      }
      if (key === "resizeWrapper" || key === "wrapperAdd" || key === "scrollShortContent") this._fit();
    },

    // After the content changed: the pulls are reset, the wrapper fitted and iScroll measures again.
    refresh: function () {
      var self = this;
      window.setTimeout(function () {
        if (!self.iscroll) return;
        self._trigger0("onbeforerefresh");
        self._resetPull("down", true);
        self._resetPull("up", true);
        self._fit();
        self.iscroll.options.topOffset = self._topOffset();
        self.iscroll.refresh();
        // The pull-down block goes back above the top at once, not in a slide.
        var s = self.iscroll;
        if (s.y > s.minScrollY) {
          s.stop();
          s.scrollTo(s.x, s.minScrollY, 0);
        }
        self._trigger0("onafterrefresh");
      }, this.options.refreshDelay || 0);
    },

    // A position out of the scroller's range is brought to its nearest end. The range is measured
    // again first: the content may have grown since the last refresh (pictures arriving, items
    // appended), and a stale range would stop the scroll short.
    scrollTo: function (x, y, time, relative) {
      var s = this.iscroll;
      if (!s) return;
      s.refresh();
      if (!relative) y = Math.min(s.minScrollY, Math.max(s.maxScrollY, y));
      s.scrollTo(x, y, time, relative);
    },

    scrollToElement: function (element, time) {
      if (!this.iscroll || !element) return;
      this.iscroll.refresh();
      this.iscroll.scrollToElement(element, time);
    },

    stop: function () { if (this.iscroll) this.iscroll.stop(); },

    zoom: function (x, y, scale, time) { if (this.iscroll) this.iscroll.zoom(x, y, scale, time); },

    _destroy: function () {
      $(window).off(this._ns);
      this.$page.off(this._ns);
      this.element.off(this._ns);
      if (this.iscroll) this.iscroll.destroy();
      this.iscroll = null;
    }
  });

  // Created on every marked element of a page when jQuery Mobile creates the page.
  $(document).on("pagecreate", function (e) {
    $(e.target).find("[data-iscroll]").each(function () {
      if (!$(this).data("mobile-iscrollview")) $(this).iscrollview();
    });
  });
})(jQuery, window);
