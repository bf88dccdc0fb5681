/*
 * jquery.supertextarea 1.0: a text area that grows with its content.
 *
 *   $(textarea).supertextarea(options)   starts the plugin (again, with new
 *                                        options, on a text area that has it)
 *   $(textarea).data("supertextarea")    the plugin object:
 *       update()                measures the text again and refreshes the notices
 *       setOption(name, value)  changes one option and updates
 *       updateHolderSize()      places the notices under the text area again
 *
 * Options (-1: no limit):
 *   minWidth, maxWidth, minHeight, maxHeight  the size limits in pixels; the
 *       height follows the text between minHeight and maxHeight (a scroll bar
 *       beyond it)
 *   tabReplace {use, space, num}  Tab inserts num blanks (space) or a tab
 *   css                           style of the text area
 *   maxLength, minLength          the length limits
 *   displayRemaining {use, notice, css}  "<count> <notice>" under the text
 *       area while maxLength is set
 *   displayToGo {text, css, slide}       "<count> <text>" while the text is
 *       shorter than minLength (slid in and out with slide)
 *   placeholder {use, text, css}  shown over the empty text area (the text
 *       area's value stays empty)
 *   trim                          leading and trailing blanks do not count
 *
 * Texts go into the page as text, never as markup.
 */
(function ($) {
  "use strict";

  var NAME = "supertextarea";

  function defaults() {
    return {
      minWidth: -1, minHeight: -1, maxWidth: -1, maxHeight: -1,
      tabReplace: { use: true, space: true, num: 3 },
      css: {},
      maxLength: -1,
      displayRemaining: { use: true, notice: "Remaining", css: {} },
      minLength: -1,
      displayToGo: { text: "Required", css: {}, slide: true },
      placeholder: { use: false, text: "", css: { color: "gray" } },
      trim: true
    };
  }

  function limit(v) {
    v = parseInt(v, 10);
    return isNaN(v) || v < 0 ? -1 : v;
  }

  function SuperTextArea(el, options) {
    this.el = el;
    this.$el = $(el);
    this.options = $.extend(true, defaults(), options || {});
    this.$holder = $('<div class="supertextarea-holder"></div>').css({ position: "absolute", overflow: "visible" });
    this.$remaining = $('<div class="supertextarea-remaining"></div>').hide().appendTo(this.$holder);
    this.$toGo = $('<div class="supertextarea-togo"></div>').hide().appendTo(this.$holder);
    this.$placeholder = $('<div class="supertextarea-placeholder"></div>')
      .css({ position: "absolute", overflow: "hidden", pointerEvents: "none", whiteSpace: "pre-wrap" }).hide();
    this.$el.after(this.$holder).after(this.$placeholder);
    var self = this;
    this.$el.on("input." + NAME + " keyup." + NAME + " change." + NAME + " focus." + NAME + " blur." + NAME,
      function () { self.update(); });
    this.$el.on("keydown." + NAME, function (e) { return self.keyDown(e); });
    this.apply();
  }

  SuperTextArea.prototype = {
    apply: function () {
      var o = this.options;
      this.$el.css(o.css || {});
      this.el.style.minWidth = limit(o.minWidth) >= 0 ? limit(o.minWidth) + "px" : "";
      this.el.style.maxWidth = limit(o.maxWidth) >= 0 ? limit(o.maxWidth) + "px" : "";
      if (limit(o.maxLength) >= 0) this.$el.attr("maxlength", limit(o.maxLength));
      else this.$el.removeAttr("maxlength");
      this.$remaining.css(o.displayRemaining.css || {});
      this.$toGo.css(o.displayToGo.css || {});
      this.$placeholder.css(o.placeholder.css || {}).text(o.placeholder.text || "");
      this.update();
    },

    length: function () {
      var v = this.el.value.replace(/\r\n/g, "\n");
      return (this.options.trim ? $.trim(v) : v).length;
    },

    measure: function () {
      var o = this.options, el = this.el;
      var minH = limit(o.minHeight), maxH = limit(o.maxHeight);
      var frame = el.offsetHeight - el.clientHeight;
      var old = el.style.height;
      el.style.height = "0px";
      var needed = el.scrollHeight + frame;
      var h = Math.max(needed, minH >= 0 ? minH : 0);
      if (maxH >= 0 && h > maxH) h = maxH;
      el.style.height = old;
      if (minH < 0 && maxH < 0 && needed <= el.offsetHeight) return;
      el.style.height = h + "px";
      el.style.overflowY = maxH >= 0 && needed > maxH ? "auto" : "hidden";
    },

    update: function () {
      var o = this.options;
      // A text beyond maxLength (set by a script) is cut to it.
      var max = limit(o.maxLength);
      if (max >= 0 && this.el.value.length > max) this.el.value = this.el.value.substring(0, max);
      this.measure();
      var len = this.length();
      if (o.displayRemaining.use && max >= 0) {
        this.$remaining.text(Math.max(0, max - len) + " " + (o.displayRemaining.notice || "")).show();
      } else {
        this.$remaining.hide();
      }
      var min = limit(o.minLength), need = min >= 0 ? min - len : 0;
      if (need > 0) {
        this.$toGo.text(need + " " + (o.displayToGo.text || ""));
        if (!this.$toGo.is(":visible")) {
          if (o.displayToGo.slide) this.$toGo.stop(true, true).slideDown(150); else this.$toGo.show();
        }
      } else if (this.$toGo.is(":visible")) {
        if (o.displayToGo.slide) this.$toGo.stop(true, true).slideUp(150); else this.$toGo.hide();
      }
      this.$placeholder.toggle(!!o.placeholder.use && this.el.value === "" && !!o.placeholder.text);
      this.updateHolderSize();
    },

    updateHolderSize: function () {
      var el = this.el, $el = this.$el;
      var pos = $el.position();
      this.$holder.css({ left: pos.left, top: pos.top + el.offsetHeight, width: $el.outerWidth() });
      this.$placeholder.css({
        left: pos.left + el.clientLeft + 2, top: pos.top + el.clientTop + 2,
        width: Math.max(0, el.clientWidth - 4), height: Math.max(0, el.clientHeight - 4)
      });
    },

    setOption: function (name, value) {
      if ($.isPlainObject(value) && $.isPlainObject(this.options[name])) $.extend(true, this.options[name], value);
      else this.options[name] = value;
      this.apply();
    },

    keyDown: function (e) {
      var t = this.options.tabReplace;
      if (!t.use || e.keyCode !== 9 || e.shiftKey || e.ctrlKey || e.altKey || e.metaKey || this.el.readOnly) return true;
      var insert = t.space ? new Array(Math.max(0, limit(t.num)) + 1).join(" ") : "\t";
      var el = this.el, start = el.selectionStart, end = el.selectionEnd;
      var max = limit(this.options.maxLength);
      if (max >= 0) insert = insert.substring(0, Math.max(0, max - (el.value.length - (end - start))));
      el.value = el.value.substring(0, start) + insert + el.value.substring(end);
      el.selectionStart = el.selectionEnd = start + insert.length;
      // The page marks the text changed on "input".
      var ev = document.createEvent("Event");
      ev.initEvent("input", true, false);
      el.dispatchEvent(ev);
      return false;
    },

    destroy: function () {
      this.$el.off("." + NAME);
      this.$holder.remove();
      this.$placeholder.remove();
      this.$el.removeData(NAME);
    }
  };

  $.fn.supertextarea = function (options) {
    return this.each(function () {
      if (this.nodeName !== "TEXTAREA") return;
      var old = $.data(this, NAME);
      if (old) old.destroy();
      $.data(this, NAME, new SuperTextArea(this, options));
    });
  };
})(jQuery);
