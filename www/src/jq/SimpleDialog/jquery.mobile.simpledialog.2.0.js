/*
 * A small dialog for jQuery Mobile pages, with the interface of SimpleDialog2
 * 2.0: $(el).simpledialog2(options) opens one dialog at a time, in "blank"
 * mode (markup) or "button" mode (a prompt, an optional input and buttons
 * keyed by their captions). The open dialog is $.mobile.sdCurrentDialog with
 * close() and updateBlank(html); the input's text is $.mobile.sdLastInput.
 * Captions, the prompt and the header are put in as text; blank content is
 * the developer's markup.
 */
(function ($) {
  "use strict";

  var defaults = {
    mode: "blank",
    themeDialog: "b",
    themeHeader: "a",
    themeInput: "e",
    themeButtonDefault: false,
    animate: true,
    transition: "pop",
    width: "280px",
    top: 0,
    left: 0,
    headerText: false,
    headerClose: false,
    showModal: true,
    forceInput: false,
    zindex: 500,
    resizeListener: true,
    callbackOpen: false,
    callbackOpenArgs: [],
    callbackClose: false,
    callbackCloseArgs: [],
    blankContent: false,
    blankContentAdopt: false,
    buttonPrompt: false,
    buttonInput: false,
    buttonInputDefault: false,
    buttonPassword: false,
    buttons: {}
  };

  function themed(base, theme) {
    return theme && theme !== "false" ? base + theme : "";
  }

  function Dialog(el, options) {
    this.el = $(el);
    this.o = $.extend({}, defaults, options || {});
    // The caller's option names: "button" (as written by the server) or "buttons".
    if (options && options.button && typeof options.button === "object") this.o.buttons = options.button;
    this.build();
  }

  Dialog.prototype.build = function () {
    var o = this.o, self = this;
    var z = parseInt(o.zindex, 10) || 500;
    if (o.showModal) {
      this.overlay = $("<div class='ui-simpledialog-screen ui-simpledialog-screen-modal'></div>")
        .css("z-index", z - 1).appendTo("body");
    }
    var box = $("<div class='ui-simpledialog-container ui-overlay-shadow ui-corner-all'></div>")
      .addClass(themed("ui-body-", o.themeDialog)).css({ "z-index": z, width: o.width });
    this.box = box;
    if (o.headerText !== false && o.headerText !== "false") {
      var header = $("<div class='ui-simpledialog-header ui-header'></div>").addClass(themed("ui-bar-", o.themeHeader));
      $("<h1 class='ui-title'></h1>").text(String(o.headerText)).appendTo(header);
      if (o.headerClose) {
        $("<a href='#' class='ui-simpledialog-close ui-btn-left' role='button'>Close</a>")
          .on("click", function (e) { e.preventDefault(); self.close(); }).appendTo(header);
      }
      header.appendTo(box);
    }
    this.content = $("<div class='ui-simpledialog-content'></div>").appendTo(box);
    if (o.mode !== "button" && !o.blankContentAdopt && o.blankContent !== true) this.content.html(o.blankContent || "");
    if (o.mode === "button") this.buildButtons(); else if (o.blankContentAdopt || o.blankContent === true) this.fillBlank();
    box.appendTo("body");
    this.place();
    if (o.resizeListener) {
      this.resizer = function () { self.place(); };
      $(window).on("resize.simpledialog2", this.resizer);
    }
    $.mobile.sdCurrentDialog = this;
    if (o.animate && o.transition) box.addClass("in " + o.transition);
    if ($.isFunction(o.callbackOpen)) o.callbackOpen.apply(this, [].concat(o.callbackOpenArgs || []));
  };

  // Adopted content is the element's own children, moved into the dialog with
  // their handlers and put back when it closes (also when new content replaces it).
  Dialog.prototype.fillBlank = function (html) {
    if (this.adopted) this.adopted.detach();
    if (html === undefined && (this.o.blankContentAdopt || this.o.blankContent === true)) {
      this.adopted = this.el.children().detach();
      this.content.empty().append(this.adopted);
    } else {
      this.content.html(html === false || html == null || html === true ? "" : String(html));
    }
    this.content.find("[data-role]").trigger("create");
  };

  Dialog.prototype.buildButtons = function () {
    var o = this.o, self = this;
    if (o.buttonPrompt !== false && o.buttonPrompt !== "") {
      $("<p class='ui-simpledialog-subtitle'></p>").text(String(o.buttonPrompt)).appendTo(this.content);
    }
    $.mobile.sdLastInput = "";
    if (o.buttonInput) {
      var start = o.buttonInputDefault === false || o.buttonInputDefault === "false" ? "" : String(o.buttonInputDefault);
      this.input = $("<input class='ui-simpledialog-input ui-input-text ui-corner-all'/>")
        .attr("type", o.buttonPassword ? "password" : "text").attr("aria-label", o.buttonPrompt || "Input")
        .addClass(themed("ui-body-", o.themeInput)).val(start)
        .on("input change keyup", function () { $.mobile.sdLastInput = $(this).val(); })
        .appendTo(this.content);
      $.mobile.sdLastInput = start;
    }
    var row = $("<div class='ui-simpledialog-controls'></div>").appendTo(this.content);
    $.each(o.buttons || {}, function (caption, b) {
      if (typeof b === "function") b = { click: b };
      b = $.extend({ close: true, args: [], theme: false, icon: false, iconpos: "left", id: false }, b || {});
      var theme = b.theme && b.theme !== "inherited" ? b.theme : o.themeButtonDefault;
      var a = $("<a href='#' role='button' class='ui-btn ui-shadow ui-corner-all ui-simpledialog-button'></a>")
        .text(caption).addClass(themed("ui-btn-up-", theme));
      if (b.id && b.id !== "false") a.attr("id", String(b.id));
      if (b.icon) a.addClass("ui-icon-" + b.icon + " ui-btn-icon-" + (b.iconpos || "left")).attr("data-icon", b.icon);
      a.on("click", function (e) {
        e.preventDefault();
        if (self.input) $.mobile.sdLastInput = self.input.val();
        if (o.forceInput && self.input && self.input.val() === "") return;
        var keep = false;
        if ($.isFunction(b.click)) keep = b.click.apply(this, [].concat(b.args || [])) === false;
        if (b.close !== false && !keep) self.close();
      });
      a.appendTo(row);
    });
  };

  Dialog.prototype.place = function () {
    var o = this.o, win = $(window), box = this.box;
    var top = parseInt(o.top, 10) || 0, left = parseInt(o.left, 10) || 0;
    if (!top) top = Math.max(10, win.scrollTop() + (win.height() - box.outerHeight()) / 2);
    if (!left) left = Math.max(0, (win.width() - box.outerWidth()) / 2);
    box.css({ position: "absolute", top: top + "px", left: left + "px" });
  };

  Dialog.prototype.updateBlank = function (html) {
    if (this.o.mode !== "blank") return;
    this.fillBlank(html);
    this.place();
  };

  Dialog.prototype.close = function () {
    if (this.closed) return;
    this.closed = true;
    if (this.resizer) $(window).off("resize.simpledialog2", this.resizer);
    if (this.adopted) this.el.append(this.adopted.detach());
    this.box.remove();
    if (this.overlay) this.overlay.remove();
    if ($.mobile.sdCurrentDialog === this) $.mobile.sdCurrentDialog = null;
    var o = this.o;
    if ($.isFunction(o.callbackClose)) o.callbackClose.apply(this, [].concat(o.callbackCloseArgs || []));
  };

  $.mobile = $.mobile || {};
  $.mobile.sdCurrentDialog = null;
  $.mobile.sdLastInput = "";

  $.fn.simpledialog2 = function (options) {
    // One dialog at a time: a new one replaces the open one.
    if ($.mobile.sdCurrentDialog) $.mobile.sdCurrentDialog.close();
    var el = this.first();
    if (!el.length) return this;
    el.data("simpledialog2", new Dialog(el[0], options));
    return this;
  };
})(jQuery);
