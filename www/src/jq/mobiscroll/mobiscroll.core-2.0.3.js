/*
 * The wheel picker under Mobiscroll 2.0.3's names (that version is not in the npm registry): a
 * text input opens wheels, modal or inline, turned by swipe, by the mouse wheel and by tap.
 *   $(input).scroller(options)                 starts it (a second call starts it afresh)
 *   $(input).scroller("setValue", values, fill) moves the wheels (fill: writes the input's text)
 *   $(input).scroller("option", name, value)   changes one option
 *   $(input).scroller("show" | "hide" | "enable" | "disable" | "isDisabled" | "destroy" | "getDate")
 * A preset ($.scroller.presets[name], mobiscroll.datetime-2.0.3.js) builds the wheels and turns
 * values into text and back. "Set" writes the text into the input and fires "change", then
 * onSelect(valueText, inst). Every text is written as text. Themes ($.scroller.themes[name]
 * .defaults) and languages ($.scroller.i18n[code], option "lang") bring their option values.
 */
(function ($) {
  "use strict";

  var defaults = {
    preset: "", theme: "", display: "modal", mode: "scroller", rows: 3, height: 40, width: 80,
    headerText: "{value}", setText: "Set", cancelText: "Cancel", showLabel: true, showOnFocus: true,
    disabled: false, readonly: false, delay: 300, wheels: null, showNow: false, nowText: "Now", animate: "",
    onShow: null, onChange: null, onSelect: null, onCancel: null, onClose: null, formatResult: null, parseValue: null
  };
  var NS = ".scroller";

  function Scroller(el, options) {
    this.el = $(el);
    var theme = $.scroller.themes[(options && options.theme) || ""], lang = String((options && options.lang) || "");
    var texts = $.scroller.i18n[lang] || $.scroller.i18n[lang.toLowerCase()];
    this.settings = $.extend({}, defaults, theme ? theme.defaults : {}, texts || {}, options || {});
    this.values = [];
    this.visible = false;
    this.init();
  }

  Scroller.prototype = {
    // The preset's wheels and conversions, the input's text read into the wheels, the inline
    // picker drawn.
    init: function () {
      var s = this.settings, p = $.scroller.presets[s.preset];
      this.preset = p ? p(this) : {};
      this.wheels = s.wheels || this.preset.wheels || [];
      // A preset over another element (a list, a hidden select) shows its text in an input of its own.
      this.input = this.preset.input || this.el;
      this.values = this.parse(this.input.val());
      this.input.prop("disabled", !!s.disabled);
      var self = this;
      this.el.off(NS);
      this.input.off(NS);
      if (s.display === "inline") {
        this.draw();
        return;
      }
      this.input.prop("readonly", true);
      var open = function (e) {
        e.preventDefault();
        self.show();
      };
      if (s.showOnFocus) this.input.on("focus" + NS, open);
      this.input.on("click" + NS, open);
    },
    parse: function (text) {
      var s = this.settings;
      var v = s.parseValue ? s.parseValue.call(this.el[0], text) : this.preset.parseValue ? this.preset.parseValue(text) : null;
      if (!v || !v.length) v = this.wheels.map(function (w) { return w.keys.length ? w.keys[0] : null; });
      return this.fit(v);
    },
    // Each value on a key its wheel has (the nearest one), then the preset's own checks (days
    // of the month, limits).
    fit: function (values) {
      // Wheels that follow the values (a tree list: one wheel per level of the chosen path).
      if (this.preset.wheelsFor) this.wheels = this.preset.wheelsFor(values);
      var out = this.wheels.map(function (w, i) {
        var v = values[i], best = w.keys[0];
        if (v === undefined || v === null) return best;
        for (var k = 0; k < w.keys.length; k++) {
          if (w.keys[k] == v) return w.keys[k];
          if (Math.abs(w.keys[k] - v) < Math.abs(best - v)) best = w.keys[k];
        }
        // A wheel of entries (not of numbers) starts at its first entry.
        return w.exact ? w.keys[0] : best;
      });
      return this.preset.validate ? this.preset.validate(out) : out;
    },
    text: function () {
      var s = this.settings;
      return s.formatResult ? s.formatResult.call(this.el[0], this.values.slice())
        : this.preset.formatResult ? this.preset.formatResult(this.values.slice()) : this.values.join(" ");
    },
    call: function (name, a, b) {
      var f = this.settings[name];
      return typeof f === "function" ? f.call(this.el[0], a, b) : undefined;
    },

    draw: function () {
      var s = this.settings, self = this;
      if (this.box) this.box.remove();
      var themes = $.trim(s.theme || "").split(/\s+/).filter(Boolean).map(function (t) { return "dw-" + t; });
      var box = $("<div class='dw'></div>").addClass(themes.join(" "))
        .addClass(s.display === "inline" ? "dw-inline" : "dw-modal dw-" + (s.display || "modal"));
      // The animation names a class of the style sheet (or one of the page's own).
      if (s.animate && s.display !== "inline") box.addClass("dw-anim-" + s.animate);
      if (s.display !== "inline") box.append($("<div class='dwv'></div>"));
      var row = $("<div class='dwc'></div>").appendTo(box);
      $.each(this.wheels, function (i, w) {
        var col = $("<div class='dwwc'></div>").attr("data-wheel", i).appendTo(row);
        if (s.showLabel && w.label) col.append($("<div class='dwl'></div>").text(w.label));
        // The wheel is a list box of its entries, named by its label; a wheel whose label is blank (the
        // AM/PM wheel's by default) by its few entries ("AM/PM"), else by its place. The list that moves
        // the entries only holds them.
        var few = !w.html && w.values.length <= 3 ? $.map(w.values, function (v) { return $.trim(String(v)); }).join("/") : "";
        var win = $("<div class='dww' tabindex='0' role='listbox'></div>")
          .attr("aria-label", $.trim(w.label || "") || few || "wheel " + (i + 1))
          .css({ height: s.rows * s.height + "px", minWidth: s.width + "px" }).appendTo(col);
        var list = $("<ul class='dwwl' role='presentation'></ul>").appendTo(win);
        $.each(w.keys, function (k, key) {
          // Entries of HTML (an image list) are the page's own markup.
          $("<li class='dw-li' role='option'></li>").attr("data-val", key)[w.html ? "html" : "text"](w.values[k])
            .css({ height: s.height + "px", lineHeight: s.height + "px" }).appendTo(list);
        });
        if (s.mode !== "scroller") {
          col.prepend($("<button type='button' class='dwb-a dwwbp'>+</button>"));
          col.append($("<button type='button' class='dwb-a dwwbm'>&minus;</button>"));
        }
        self.bindWheel(i, win);
      });
      if (s.display !== "inline") {
        var buttons = $("<div class='dwbc'></div>").appendTo(box);
        $("<button type='button' class='dwb dwb-s'></button>").text(s.setText).appendTo(buttons);
        $("<button type='button' class='dwb dwb-c'></button>").text(s.cancelText).appendTo(buttons);
        if (s.showNow) $("<button type='button' class='dwb dwb-n'></button>").text(s.nowText || "Now").appendTo(buttons);
        box.on("click", ".dwb-n", function () { self.now(); });
        box.on("click", ".dwb-s", function () { self.select(); });
        box.on("click", ".dwb-c", function () { self.cancel(); });
        box.appendTo("body");
      } else {
        box.insertAfter(this.input);
      }
      // A bubble stands next to its input.
      if (s.display === "bubble") {
        var at = this.input.offset();
        box.css({ top: at.top + this.input.outerHeight() + 8 + "px", left: Math.max(4, at.left) + "px" });
      }
      box.on("click", ".dwwbp, .dwwbm", function () {
        var i = +$(this).closest(".dwwc").attr("data-wheel");
        self.step(i, $(this).hasClass("dwwbp") ? -1 : 1);
      });
      this.box = box;
      this.paint();
    },
    // Swipe (touch or mouse drag), the mouse wheel, the arrow keys and a tap on an item.
    bindWheel: function (i, win) {
      var self = this, start = null, moved = false;
      win.on("pointerdown", function (e) {
        start = e.originalEvent.clientY;
        moved = false;
      });
      win.on("pointermove", function (e) {
        if (start === null) return;
        var dy = e.originalEvent.clientY - start, steps = Math.round(dy / self.settings.height);
        if (steps) {
          moved = true;
          start += steps * self.settings.height;
          self.step(i, -steps);
        }
      });
      win.on("pointerup pointercancel pointerleave", function () { start = null; });
      win.on("click", ".dw-li", function () {
        if (moved) return;
        self.turn(i, $(this).attr("data-val"));
      });
      win.on("wheel", function (e) {
        e.preventDefault();
        self.step(i, e.originalEvent.deltaY > 0 ? 1 : -1);
      });
      win.on("keydown", function (e) {
        if (e.which === 38 || e.which === 40) {
          e.preventDefault();
          self.step(i, e.which === 40 ? 1 : -1);
        }
      });
    },
    step: function (i, by) {
      var w = this.wheels[i], k = w.keys.indexOf(this.values[i]);
      k = Math.max(0, Math.min(w.keys.length - 1, (k < 0 ? 0 : k) + by));
      this.turn(i, w.keys[k]);
    },
    turn: function (i, key) {
      var s = this.settings;
      if (s.readonly || s.disabled) return;
      var v = this.values.slice();
      v[i] = key;
      this.values = this.fit(v);
      if (this.preset.wheelsFor) this.draw();
      else this.paint();
      var text = this.text();
      if (s.display === "inline") this.input.val(text).trigger("change");
      this.call("onChange", text, this);
    },
    // The selected key of each wheel in the middle row, the header's text.
    paint: function () {
      if (!this.box) return;
      var s = this.settings, self = this, mid = Math.floor(s.rows / 2);
      this.box.find(".dwwc").each(function () {
        var i = +$(this).attr("data-wheel"), w = self.wheels[i], k = Math.max(0, w.keys.indexOf(self.values[i]));
        $(this).find(".dwwl").css("margin-top", (mid - k) * s.height + "px");
        $(this).find(".dw-li").removeClass("dw-sel").attr("aria-selected", "false")
          .eq(k).addClass("dw-sel").attr("aria-selected", "true");
      });
      this.box.find(".dwv").text(String(s.headerText).replace("{value}", this.text()));
    },

    show: function () {
      var s = this.settings;
      if (s.disabled || this.visible || s.display === "inline") return;
      // An input of the plugin's own shows the wheels' text: only a typed input is read again.
      if (!this.preset.input) this.values = this.parse(this.input.val());
      this.draw();
      this.visible = true;
      this.overlay = $("<div class='dwo'></div>").insertBefore(this.box);
      this.call("onShow", this.box, this);
    },
    hide: function () {
      if (!this.visible) return;
      this.visible = false;
      this.box.remove();
      this.overlay.remove();
      this.box = this.overlay = null;
      this.call("onClose", this.text(), this);
    },
    now: function () {
      this.values = this.fit(this.preset.parseValue ? this.preset.parseValue("") : this.values);
      this.paint();
      this.call("onChange", this.text(), this);
    },
    select: function () {
      var text = this.text();
      if (this.preset.onSet) this.preset.onSet(this.values);
      this.input.val(text).trigger("change");
      this.call("onSelect", text, this);
      this.hide();
    },
    cancel: function () {
      this.call("onCancel", this.text(), this);
      this.hide();
    },
    setValue: function (values, fill) {
      this.values = this.fit(this.preset.fromServer ? this.preset.fromServer(values || []) : values || []);
      this.paint();
      if (fill) this.input.val(this.text());
    },
    getValue: function () { return this.values.slice(); },
    // The chosen entry's value (a select list: the option's value, not its caption).
    getSelectVal: function () { return this.preset.getSelectVal ? this.preset.getSelectVal(this.values) : this.text(); },
    option: function (name, value) {
      this.settings[name] = value;
      var open = this.visible;
      if (this.box) this.box.remove();
      this.box = null;
      if (this.overlay) this.overlay.remove();
      this.visible = false;
      this.init();
      if (open) this.show();
    },
    enable: function () {
      this.settings.disabled = false;
      this.input.prop("disabled", false);
    },
    disable: function () {
      this.settings.disabled = true;
      this.input.prop("disabled", true);
      this.hide();
    },
    isDisabled: function () { return !!this.settings.disabled; },
    getDate: function () { return this.preset.getDate ? this.preset.getDate(this.values) : null; },
    destroy: function () {
      this.hide();
      if (this.box) this.box.remove();
      this.input.off(NS).prop("readonly", false);
      this.el.off(NS).removeData("scroller");
    }
  };

  // Presets and themes add themselves: $.scroller.presets[name](inst) answers the wheels and
  // the conversions, $.scroller.themes[name].defaults the theme's own option values.
  $.scroller = { presets: {}, themes: {}, i18n: {}, defaults: defaults, Scroller: Scroller };

  $.fn.scroller = function (method) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (typeof method === "string") {
      var result;
      this.each(function () {
        var inst = $(this).data("scroller");
        if (!inst || typeof inst[method] !== "function") return;
        var r = inst[method].apply(inst, args);
        if (result === undefined) result = r;
      });
      return result === undefined ? this : result;
    }
    return this.each(function () {
      var old = $(this).data("scroller");
      if (old) old.destroy();
      $(this).data("scroller", new Scroller(this, method));
    });
  };
})(jQuery);
