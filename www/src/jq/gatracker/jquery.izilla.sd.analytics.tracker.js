/*
 * jquery.izilla.sd.analytics.tracker.js: link clicks as analytics commands.
 *
 *   $("a").isdAnalyticsTracker(options)
 *
 * A click on a link to a file (its path ends with one of defaultFiles, plus
 * files when appendFiles; only files otherwise) pushes an event "Download"
 * (trackFilesAsEvent) or a page view of the file to the classic "_gaq" queue;
 * a click on a link to another site (not the page's host nor one of domains)
 * pushes an event of eventCategory with the site's host and the address. With
 * trackCrossDomain a link to one of domains goes through "_link". The link is
 * then followed after delay ms, so the command leaves before the page does.
 * The commands go to the queue's default tracker; alternatePropertyIDs and
 * trackAlternatePropertyIDs are accepted and not used here.
 */
(function ($) {
  "use strict";

  var defaults = {
    trackCrossDomain: false, trackAlternatePropertyIDs: false, alternatePropertyIDs: ["isd2"], trackFiles: true,
    trackFilesAsEvent: false, appendFiles: true,
    defaultFiles: [".csv", ".doc", ".pdf", ".ppt", ".rar", ".rtf", ".txt", ".xls", ".zip"], files: [],
    eventCategory: "External", delay: 200, domains: ""
  };

  function lower(list) {
    return $.map($.isArray(list) ? list : String(list || "").split(","), function (s) {
      s = $.trim(String(s)).toLowerCase();
      return s ? s : null;
    });
  }

  function push(command) {
    window._gaq = window._gaq || [];
    window._gaq.push(command);
  }

  $.fn.isdAnalyticsTracker = function (options) {
    var o = $.extend({}, defaults, options);
    var files = lower(o.appendFiles ? [].concat(o.defaultFiles || [], o.files || []) : o.files);
    var domains = lower(o.domains);

    function listed(host) {
      return $.grep(domains, function (d) { return host === d || host.slice(-(d.length + 1)) === "." + d; }).length > 0;
    }

    function fileOf(path) {
      path = path.toLowerCase();
      return $.grep(files, function (f) { return path.slice(-f.length) === f; })[0] || null;
    }

    /* The command of a click on the link, or null. */
    function commandOf(a) {
      if (!/^https?:$/i.test(a.protocol)) return null;
      var host = String(a.hostname).toLowerCase(), here = String(location.hostname).toLowerCase();
      var file = o.trackFiles ? fileOf(a.pathname) : null;
      if (file) {
        if (o.trackFilesAsEvent) return ["_trackEvent", "Download", file, a.href];
        return ["_trackPageview", host === here ? a.pathname : a.href];
      }
      if (host === here) return null;
      if (listed(host)) return o.trackCrossDomain ? ["_link", a.href] : null;
      return ["_trackEvent", o.eventCategory, host, a.href];
    }

    return this.off("click.isdAnalyticsTracker").on("click.isdAnalyticsTracker", function (e) {
      var a = this, command = commandOf(a);
      if (!command) return;
      push(command);
      // "_link" follows the link itself; a new window, a modified click or a handled one goes at once.
      if (command[0] === "_link") { e.preventDefault(); return; }
      var away = a.target && a.target !== "_self";
      if (away || e.isDefaultPrevented() || e.ctrlKey || e.metaKey || e.shiftKey || e.which > 1 || !(o.delay > 0)) return;
      e.preventDefault();
      setTimeout(function () { window.location.href = a.href; }, o.delay);
    });
  };
})(jQuery);
