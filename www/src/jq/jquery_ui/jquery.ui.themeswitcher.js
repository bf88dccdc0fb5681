/*! jQuery UI theme switcher: a drop-down button listing jQuery UI themes (the 13092012 interface) */
// $(el).themeswitcher(options) makes the button in `el`; $(el).data("plugin_themeswitcher") answers
// { setTheme(name), getTheme() }. A chosen theme's sheet (its "url", else themepath + name +
// "/jquery-ui.css") replaces the page's jQuery UI theme sheet; the choice is kept in a cookie (through
// $.cookie, when the page has it) and reported to onSelect(theme). Only themes of the list are applied,
// the cookie's included. Names and titles go into the page as text, never as markup.
(function ($) {
  "use strict";

  var defaults = {
    loadTheme: null, height: 200, width: 150, initialText: "Switch Theme", buttonPreText: "Theme: #{themeTitle}",
    closeOnSelect: true, buttonHeight: 14, cookieName: "jquery-ui-theme", onOpen: null, onClose: null,
    onSelect: null, imgpath: "", imgPath: "", rounded: true, themes: [], additionalThemes: [], themepath: "",
    cookieexpires: 365, cookiepath: "/", sortby: "false", scrolltoSelected: true, smallimages: false,
    popupwidth: 0, displaymode: "list", BuildOnOpen: true, forceloadtheme: false
  };
  var LINK_ID = "ui-theme-switcher-sheet";

  function Switcher(el, options) {
    this.el = el;
    this.o = $.extend({}, defaults, options);
    this.themes = (this.o.themes || []).concat(this.o.additionalThemes || []);
    if (this.o.sortby === "title" || this.o.sortby === "name") {
      var key = this.o.sortby;
      this.themes.sort(function (a, b) { return String(a[key]).localeCompare(String(b[key])); });
    }
    this.current = null;
    this.built = false;
    this.render();
    var start = this.find(this.o.loadTheme);
    var cookie = this.cookie();
    if (!this.o.forceloadtheme && cookie && this.find(cookie)) start = this.find(cookie);
    if (start) {
      this.current = start;
      // The server linked the start theme already; another one (the cookie's) is loaded here.
      if (start.name !== this.o.loadTheme) this.apply(start);
    }
    this.caption();
    if (!this.o.BuildOnOpen) this.build();
  }

  Switcher.prototype.find = function (name) {
    for (var i = 0; i < this.themes.length; i++) if (this.themes[i].name === name) return this.themes[i];
    return null;
  };

  Switcher.prototype.cookie = function (value) {
    if (!$.cookie || !this.o.cookieName) return null;
    if (value === undefined) return $.cookie(this.o.cookieName);
    $.cookie(this.o.cookieName, value, { expires: this.o.cookieexpires, path: this.o.cookiepath });
    return value;
  };

  Switcher.prototype.imagePath = function () {
    return this.o.imgPath || this.o.imgpath || "";
  };

  Switcher.prototype.render = function () {
    var self = this, o = this.o;
    var corner = o.rounded ? " ui-corner-all" : "";
    this.el.addClass("jquery-ui-themeswitcher").empty();
    this.button = $("<a href=\"#\" class=\"jquery-ui-switcher-link ui-widget ui-state-default" + corner + "\"></a>")
      .css({ width: o.width, height: o.buttonHeight, lineHeight: o.buttonHeight + "px" })
      .append($("<span class=\"jquery-ui-switcher-title\"></span>"))
      .append($("<span class=\"jquery-ui-switcher-arrow ui-icon ui-icon-triangle-1-s\"></span>"))
      .on("click", function (e) { e.preventDefault(); self.toggle(); })
      .on("mouseenter", function () { $(this).addClass("ui-state-hover"); })
      .on("mouseleave", function () { $(this).removeClass("ui-state-hover"); });
    this.list = $("<div class=\"jquery-ui-switcher-list-hldr ui-widget ui-widget-content" + corner + "\"></div>")
      .addClass(o.displaymode === "grid" ? "jquery-ui-switcher-grid" : "jquery-ui-switcher-list-mode")
      .toggleClass("jquery-ui-switcher-small", !!o.smallimages)
      .css({ width: o.popupwidth || o.width, height: o.height })
      .hide();
    this.el.append(this.button, this.list);
    $(document).on("click.themeswitcher", function (e) {
      if (self.list.is(":visible") && !$.contains(self.el[0], e.target)) self.close();
    });
  };

  Switcher.prototype.build = function () {
    if (this.built) return;
    this.built = true;
    var self = this, ul = $("<ul class=\"jquery-ui-switcher-list\"></ul>"), icons = [];
    $.each(this.themes, function (i, theme) {
      var a = $("<a href=\"#\"></a>").attr("title", theme.title).attr("data-name", theme.name);
      if (theme.icon) {
        var src = /^(https?:)?\//.test(theme.icon) ? theme.icon : self.imagePath() + theme.icon;
        icons.push(src);
        a.append($("<img alt=\"\">").attr("src", src));
      }
      a.append($("<span class=\"themeName\"></span>").text(theme.title));
      a.on("click", function (e) {
        e.preventDefault();
        self.select(theme);
      });
      ul.append($("<li></li>").append(a));
    });
    this.list.append(ul);
    this.mark();
    // Fetch the pictures ahead with PreloadJS where the page has it.
    if (window.createjs && createjs.LoadQueue && icons.length) {
      var queue = new createjs.LoadQueue(false);
      queue.loadManifest(icons);
    }
  };

  Switcher.prototype.mark = function () {
    if (!this.built) return;
    var name = this.current ? this.current.name : null;
    this.list.find("a").each(function () {
      $(this).toggleClass("ui-state-active", $(this).attr("data-name") === name);
    });
  };

  Switcher.prototype.open = function () {
    this.build();
    this.list.show();
    if (this.o.scrolltoSelected) {
      var active = this.list.find("a.ui-state-active");
      if (active.length) this.list.scrollTop(active.parent().position().top + this.list.scrollTop());
    }
    if ($.isFunction(this.o.onOpen)) this.o.onOpen.call(this.el[0]);
  };

  Switcher.prototype.close = function () {
    this.list.hide();
    if ($.isFunction(this.o.onClose)) this.o.onClose.call(this.el[0]);
  };

  Switcher.prototype.toggle = function () {
    if (this.list.is(":visible")) this.close(); else this.open();
  };

  Switcher.prototype.caption = function () {
    var text = this.current ? this.o.buttonPreText.replace("#{themeTitle}", this.current.title) : this.o.initialText;
    this.button.find(".jquery-ui-switcher-title").text(text);
  };

  Switcher.prototype.sheetUrl = function (theme) {
    return theme.url || (this.o.themepath + theme.name + "/jquery-ui.css");
  };

  Switcher.prototype.apply = function (theme) {
    var url = this.sheetUrl(theme), path = this.o.themepath;
    var old = $("link#" + LINK_ID);
    // The theme sheet the server linked goes once another takes its place.
    var served = $("link[rel=stylesheet]").filter(function () {
      var href = $(this).attr("href") || "";
      return this.id !== LINK_ID && path && href.indexOf(path) === 0 && /\/jquery-ui(\.min)?\.css(\?|$)/.test(href);
    });
    var link = $("<link rel=\"stylesheet\" type=\"text/css\">").attr("href", url);
    link.on("load", function () {
      served.remove();
      old.remove();
      link.attr("id", LINK_ID);
    });
    $("head").append(link);
  };

  Switcher.prototype.select = function (theme) {
    this.current = theme;
    this.apply(theme);
    this.cookie(theme.name);
    this.caption();
    this.mark();
    if (this.o.closeOnSelect) this.close();
    if ($.isFunction(this.o.onSelect)) this.o.onSelect.call(this.el[0], theme);
  };

  Switcher.prototype.setTheme = function (name) {
    var theme = this.find(name);
    if (theme) this.select(theme);
    return this;
  };

  Switcher.prototype.getTheme = function () {
    return this.current;
  };

  $.fn.themeswitcher = function (options) {
    return this.each(function () {
      var el = $(this);
      el.data("plugin_themeswitcher", new Switcher(el, options));
    });
  };
})(jQuery);
