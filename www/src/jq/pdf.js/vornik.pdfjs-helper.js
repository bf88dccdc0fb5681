/*
 * The PDF viewer's plugin: $(region).vornikPDFJS(options) puts PDF.js's
 * viewer page into the region in a frame of this site, with the document as
 * its "file" parameter, and keeps itself in the region's data under
 * "vornikPDFJS". Options:
 *   file      the document's address ("" or none: an empty viewer)
 *   viewer    the viewer page's address
 *   toolbar   {print: false, ...}: buttons to hide (all shown by default)
 *   locale    a language code of PDF.js's locale files ("" : the browser's)
 *   cache     false: every load asks the server anew (a unique query)
 *   ZQBeforePrint, ZQAfterPrint   called around printing
 * The viewer takes its language only before it starts: the plugin sets it
 * on the viewer's "webviewerloaded" event, which the page raises on this
 * document. Calls made before the viewer has started wait for it.
 * Instance: loadPDF(url), toolbarButton(name, on), methods.print(),
 * methods.download(), methods.firstPage(), methods.lastPage().
 */
(function ($) {
  "use strict";

  // The viewer page's elements behind each toolbar switch.
  var BUTTONS = {
    toggleSidebar: ["sidebarToggle"],
    search: ["viewFind"],
    prevPage: ["previous"],
    nextPage: ["next"],
    zoomIn: ["zoomIn"],
    zoomOut: ["zoomOut"],
    zoomDropdown: ["scaleSelectContainer"],
    open: ["openFile", "secondaryOpenFile"],
    print: ["print", "secondaryPrint"],
    download: ["download", "secondaryDownload"],
    tools: ["secondaryToolbarToggle"],
    scaleDropdown: ["scaleSelectContainer"],
    enabled: ["toolbarContainer"]
  };

  var DEFAULTS = { file: "", viewer: "", toolbar: {}, locale: "", cache: true };
  var counter = 0;

  function noCache(url) {
    return url + (url.indexOf("?") < 0 ? "?" : "&") + "_zqnc=" + new Date().getTime() + "_" + (++counter);
  }

  function VornikPDFJS(element, options) {
    var self = this;
    this.element = $(element);
    this.options = $.extend(true, {}, DEFAULTS, options || {});
    this.queue = [];
    this.app = null;
    this.frame = $("<iframe>", {
      title: "PDF document",
      allowfullscreen: "allowfullscreen",
      css: { width: "100%", height: "100%", border: "0", display: "block" }
    });
    this.onLoaded = function (e) { self.viewerLoaded(e); };
    document.addEventListener("webviewerloaded", this.onLoaded);
    this.element.empty().append(this.frame);
    this.frame.attr("src", this.viewerUrl(this.options.file));
    this.methods = {
      print: function () { self.print(); },
      download: function () { self.whenReady(function (app) { app.downloadOrSave(); }); },
      firstPage: function () { self.whenReady(function (app) { app.page = 1; }); },
      lastPage: function () { self.whenReady(function (app) { app.page = app.pagesCount; }); }
    };
  }

  VornikPDFJS.prototype.fileUrl = function (url) {
    return url && !this.options.cache ? noCache(url) : url || "";
  };

  VornikPDFJS.prototype.viewerUrl = function (file) {
    var viewer = this.options.viewer;
    return viewer + (viewer.indexOf("?") < 0 ? "?" : "&") + "file=" + encodeURIComponent(this.fileUrl(file));
  };

  VornikPDFJS.prototype.frameWindow = function () {
    return this.frame[0] ? this.frame[0].contentWindow : null;
  };

  // Before the viewer starts: its language and no sample document.
  VornikPDFJS.prototype.viewerLoaded = function (e) {
    var win = this.frameWindow();
    var source = e && e.detail && e.detail.source;
    if (!win || source !== win) return;
    // The viewer starts once in its frame: a region made anew leaves no listener behind.
    document.removeEventListener("webviewerloaded", this.onLoaded);
    var options = win.PDFViewerApplicationOptions;
    if (options) {
      // The viewer's stored preferences would override what is set here.
      options.set("disablePreferences", true);
      options.set("defaultUrl", "");
      if (this.options.locale) options.set("locale", this.options.locale);
    }
    var self = this;
    var app = win.PDFViewerApplication;
    if (!app || !app.initializedPromise) return;
    app.initializedPromise.then(function () {
      self.app = app;
      self.applyToolbar();
      var waiting = self.queue;
      self.queue = [];
      for (var i = 0; i < waiting.length; i++) waiting[i](app);
    });
  };

  VornikPDFJS.prototype.whenReady = function (fn) {
    if (this.app) fn(this.app);
    else this.queue.push(fn);
  };

  VornikPDFJS.prototype.applyToolbar = function () {
    var toolbar = this.options.toolbar || {};
    for (var name in BUTTONS) {
      if (Object.prototype.hasOwnProperty.call(BUTTONS, name) && toolbar[name] === false) this.showButton(name, false);
    }
  };

  VornikPDFJS.prototype.showButton = function (name, on) {
    var win = this.frameWindow();
    var ids = BUTTONS[name];
    if (!win || !win.document || !ids) return;
    for (var i = 0; i < ids.length; i++) {
      var el = win.document.getElementById(ids[i]);
      if (el) el.style.display = on ? "" : "none";
    }
  };

  VornikPDFJS.prototype.loadPDF = function (url) {
    var self = this;
    this.options.file = url || "";
    if (!url) return;
    this.whenReady(function (app) { app.open({ url: self.fileUrl(url) }); });
  };

  VornikPDFJS.prototype.toolbarButton = function (name, on) {
    var self = this;
    if (!Object.prototype.hasOwnProperty.call(BUTTONS, name)) return;
    this.options.toolbar[name] = !!on;
    this.whenReady(function () { self.showButton(name, !!on); });
  };

  VornikPDFJS.prototype.print = function () {
    var self = this;
    this.whenReady(function () {
      var win = self.frameWindow();
      if ($.isFunction(self.options.ZQBeforePrint)) self.options.ZQBeforePrint.call(self.element[0]);
      try {
        if (win) win.print();
      } finally {
        if ($.isFunction(self.options.ZQAfterPrint)) self.options.ZQAfterPrint.call(self.element[0]);
      }
    });
  };

  VornikPDFJS.prototype.destroy = function () {
    document.removeEventListener("webviewerloaded", this.onLoaded);
    this.frame.remove();
    this.element.removeData("vornikPDFJS");
  };

  $.fn.vornikPDFJS = function (options) {
    return this.each(function () {
      var old = $(this).data("vornikPDFJS");
      if (old) old.destroy();
      $(this).data("vornikPDFJS", new VornikPDFJS(this, options));
    });
  };
})(jQuery);
