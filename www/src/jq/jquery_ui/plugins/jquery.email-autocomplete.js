/*
 * E-mail address completion: while the user types an address, the rest of
 * the first known domain that starts with what follows the "@" is shown in a
 * grey span over the input; Tab or the right arrow (or a click on the span)
 * takes it.
 *   $(input).emailautocomplete({suggClass: "eac-sugg", domains: ["gmail.com", ...]});
 * The suggestion is set as text, never as markup.
 */
(function ($) {
  "use strict";
  var defaults = {
    suggClass: "eac-sugg",
    domains: ["gmail.com", "googlemail.com", "yahoo.com", "yahoo.co.uk", "hotmail.com", "hotmail.co.uk",
      "outlook.com", "live.com", "msn.com", "aol.com", "icloud.com", "me.com", "mac.com", "mail.com", "gmx.com",
      "gmx.de", "web.de", "yandex.ru", "protonmail.com", "zoho.com", "comcast.net"]
  };

  function suggestion(value, domains) {
    var at = value.lastIndexOf("@");
    if (at < 1) return "";
    var typed = value.substr(at + 1).toLowerCase();
    if (!typed.length) return "";
    for (var i = 0; i < domains.length; i++) {
      var d = String(domains[i]);
      if (d.toLowerCase().indexOf(typed) === 0 && d.length > typed.length) return d.substr(typed.length);
    }
    return "";
  }

  $.fn.emailautocomplete = function (options) {
    var o = $.extend({}, defaults, options || {});
    return this.each(function () {
      var $in = $(this);
      if ($in.data("emailautocomplete")) return;
      var $wrap = $in.parent();
      if ($wrap.css("position") === "static") $wrap.css("position", "relative");
      var $sugg = $("<span/>").addClass(o.suggClass).css({
        position: "absolute", color: "#aaa", cursor: "pointer", whiteSpace: "pre", display: "none",
        font: $in.css("font"), paddingLeft: $in.css("padding-left"), top: $in.position().top,
        lineHeight: $in.outerHeight() + "px"
      });
      // A span measures the typed text, so the suggestion sits right after it.
      var $measure = $("<span/>").css({ position: "absolute", visibility: "hidden", whiteSpace: "pre",
        font: $in.css("font") });
      $wrap.append($sugg).append($measure);
      function refresh() {
        var rest = suggestion($in.val(), o.domains);
        if (!rest) { $sugg.hide().text(""); return; }
        $measure.text($in.val());
        $sugg.text(rest).css("left", $in.position().left + $measure.width()).show();
      }
      function take() {
        var rest = $sugg.text();
        if (!rest) return false;
        $in.val($in.val() + rest).trigger("change");
        $sugg.hide().text("");
        return true;
      }
      $in.on("keyup.eac input.eac", refresh)
        .on("blur.eac", function () { $sugg.hide(); })
        .on("keydown.eac", function (e) {
          if ((e.keyCode === 9 || e.keyCode === 39) && take()) { e.preventDefault(); }
        });
      $sugg.on("mousedown", function (e) { e.preventDefault(); take(); $in.focus(); });
      $in.data("emailautocomplete", { suggestion: function () { return $sugg.text(); } });
    });
  };
})(jQuery);
