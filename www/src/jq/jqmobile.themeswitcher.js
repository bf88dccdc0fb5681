/*!
 * jqmthemeswitcher: a link that opens a jQuery Mobile dialog listing themes; the theme picked is
 * loaded and its name kept in a cookie, and loaded again on the next visit. The system's own plug-in.
 * Only a name of the `themes` list is ever loaded: the cookie is the visitor's own text.
 */
(function ($) {
  "use strict";

  var defaults = {
    themes: [],
    themesPath: "/",
    buttonSettings: { corners: true, icon: "gear", iconpos: "left", iconshadow: true, inline: true, mini: false,
      shadow: false, theme: "d" },
    dialogSettings: { theme: "a", headerTitle: "Switch Theme:", headerTheme: "b", contentTheme: "c", closeBtn: "left" },
    jqmVersion: "1.3.2",
    cookiename: "jquery-mobile-theme",
    cookieexpires: 365,
    cookiepath: "/",
    closeOnSelect: true,
    loadtheme: "default"
  };
  var SHEET_ID = "zq-jqm-theme-sheet";

  function known(o, name) { return typeof name === "string" && $.inArray(name, o.themes) >= 0; }

  // Links the theme's sheet in place of the one loaded before; answers whether it was a known theme.
  function load(o, name) {
    if (!known(o, name)) return false;
    $("#" + SHEET_ID).remove();
    $("<link>", { id: SHEET_ID, rel: "stylesheet", type: "text/css",
      href: o.themesPath + encodeURIComponent(name) + "/jquery.mobile.theme-" + o.jqmVersion + ".css" }).appendTo("head");
    return true;
  }

  function dialogFor($link, o) {
    var id = $link.attr("id") + "_DIALOG", $dialog = $("#" + id);
    if ($dialog.length) return $dialog;
    var d = o.dialogSettings;
    $dialog = $("<div>", { id: id }).attr({ "data-role": "dialog", "data-theme": d.theme, "data-close-btn": d.closeBtn });
    $("<div>").attr({ "data-role": "header", "data-theme": d.headerTheme }).append($("<h1>").text(d.headerTitle)).appendTo($dialog);
    var $list = $("<ul>").attr({ "data-role": "listview", "data-inset": "true" });
    $.each(o.themes, function (i, name) {
      $("<li>").append($("<a>", { href: "#" }).attr("data-theme-name", name).text(name)).appendTo($list);
    });
    $("<div>").attr({ "data-role": "content", "data-theme": d.contentTheme }).append($list).appendTo($dialog);
    $dialog.appendTo($.mobile.pageContainer || $("body"));
    $dialog.on("click", "a[data-theme-name]", function (e) {
      e.preventDefault();
      var name = $(this).attr("data-theme-name");
      if (!load(o, name)) return;
      $.cookie(o.cookiename, name, { expires: o.cookieexpires, path: o.cookiepath });
      if (o.closeOnSelect) $dialog.dialog("close");
    });
    return $dialog;
  }

  $.fn.jqmthemeswitcher = function (options) {
    var o = $.extend(true, {}, defaults, options);
    if (!$.isArray(o.themes)) o.themes = [];
    // The theme kept from an earlier visit, else the one asked for.
    if (!load(o, $.cookie(o.cookiename))) load(o, o.loadtheme);
    return this.each(function () {
      var $link = $(this), b = o.buttonSettings, $dialog = dialogFor($link, o);
      $link.attr("href", "#" + $dialog.attr("id")).attr("data-rel", "dialog");
      $link.buttonMarkup({ corners: b.corners, icon: b.icon, iconpos: b.iconpos, iconshadow: b.iconshadow,
        inline: b.inline, mini: b.mini, shadow: b.shadow, theme: b.theme });
    });
  };
})(jQuery);
