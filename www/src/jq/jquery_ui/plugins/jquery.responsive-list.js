/*!
 * zqResponsiveList: the items of a list element (its ".zqrl-panel" regions) shown either as a grid of
 * equal tiles that wraps with the width of the list, or as a list of full-width rows. A switch at the
 * top lets the user choose; the choice is written into the list's hidden input ("grid" or "list") and
 * handed to onSetView. The instance lives under the element's data "zqResponsiveList":
 *   $(el).zqResponsiveList({itemWidth, itemHeight, padding, view, hiddenInput, onSetView})
 *   $(el).data("zqResponsiveList").setView("list")     the server's choice (nothing is posted)
 *   $(el).data("zqResponsiveList").iwresize(iwcl)      after the page laid the list out again
 */
(function ($) {
  "use strict";

  var DATA = "zqResponsiveList", NS = ".zqResponsiveList";
  var DEFAULTS = { itemWidth: 150, itemHeight: 150, padding: 1, view: "grid", hiddenInput: "", onSetView: null };
  var CAPTIONS = { grid: "Grid", list: "List" };

  /** "grid" only for exactly "grid", as the server reads the posted view. */
  function viewName(v) { return v === "grid" ? "grid" : "list"; }

  /** A whole number of pixels at least 0, else the default. */
  function pixels(v, d) {
    var n = parseInt(v, 10);
    return isNaN(n) || n < 0 ? d : n;
  }

  function ResponsiveList(element, options) {
    var o = $.extend({}, DEFAULTS, options || {});
    this.element = element;
    this.$el = $(element);
    this.options = o;
    this.itemWidth = pixels(o.itemWidth, DEFAULTS.itemWidth);
    this.itemHeight = pixels(o.itemHeight, DEFAULTS.itemHeight);
    this.padding = pixels(o.padding, DEFAULTS.padding);
    this.view = viewName(o.view);
    this.build();
    this.apply();
  }

  ResponsiveList.prototype = {
    build: function () {
      var self = this, bar = $("<div class='zqrl-switch' role='group'></div>").attr("aria-label", "View");
      $.each(["grid", "list"], function (i, v) {
        $("<button type='button'></button>").addClass("zqrl-switch-" + v).attr({ "data-view": v, title: CAPTIONS[v] })
          .text(CAPTIONS[v]).appendTo(bar);
      });
      this.$switch = bar.prependTo(this.$el.addClass("zqrl"));
      bar.on("click" + NS, "button", function (e) {
        e.preventDefault();
        self.choose($(this).attr("data-view"));
      });
    },

    /** This list's items (not those of a list inside one of them). */
    items: function () {
      var el = this.element;
      return this.$el.find(".zqrl-panel").filter(function () { return $(this).parent().closest(".zqrl")[0] === el; });
    },

    /** Shows the current view and lays the items' controls out in their new size. */
    apply: function () {
      var grid = this.view === "grid", p = this.padding + "px";
      this.$el.removeClass("zqrl-grid zqrl-list").addClass("zqrl-" + this.view);
      this.$switch.children("button").each(function () {
        var on = $(this).attr("data-view") === (grid ? "grid" : "list");
        $(this).toggleClass("zqrl-active", on).attr("aria-pressed", on ? "true" : "false");
      });
      this.items().css({ width: grid ? this.itemWidth + "px" : "auto", height: this.itemHeight + "px", margin: p });
      this.layoutItems();
    },

    layoutItems: function () {
      this.items().each(function () {
        if (typeof this.UpdateRects === "function") this.UpdateRects($(this).width(), $(this).height());
      });
    },

    /** The user's choice: shown, posted with the next request and handed to onSetView. */
    choose: function (view) {
      view = viewName(view);
      if (view === this.view) return;
      this.view = view;
      this.apply();
      if (this.options.hiddenInput && typeof window.ZQSetHiddenInputVal === "function")
        window.ZQSetHiddenInputVal(this.options.hiddenInput, view);
      if (typeof this.options.onSetView === "function") this.options.onSetView.call(this.element, view);
    },

    /** The server's choice: shown; the input follows without being posted. */
    setView: function (view) {
      this.view = viewName(view);
      this.apply();
      var name = this.options.hiddenInput;
      if (name) $(document.getElementsByName(name)).filter("input").val(this.view);
    },

    getView: function () { return this.view; },

    iwresize: function () { this.layoutItems(); },

    destroy: function () {
      this.$switch.off(NS).remove();
      this.$el.removeClass("zqrl zqrl-grid zqrl-list").removeData(DATA);
    }
  };

  $.fn.zqResponsiveList = function (options) {
    return this.each(function () {
      var old = $.data(this, DATA);
      if (old) old.destroy();
      $.data(this, DATA, new ResponsiveList(this, options));
    });
  };
  $.fn.zqResponsiveList.Constructor = ResponsiveList;
}(jQuery));
