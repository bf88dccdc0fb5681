/*
 * jquery.sharrre.js: a box of share buttons for one address.
 *
 *   $(el).sharrre(options)
 *
 * The box shows the total of the networks' counts and, on hover, a "share"
 * button per network of options.share. Counts: for googlePlus, stumbleupon
 * and pinterest from options.urlCurl (the page's server, which asks the
 * network; fields "type" and "url"), for the others from options.count.
 * hover, hide, click and render are called with (api, options); the api has
 * openPopup(site) (the network's share page in a new window) and
 * simulateClick(). With enableTracking each share is pushed to _gaq. Nothing
 * here loads an outside script.
 */
(function ($) {
  "use strict";

  var SERVER_COUNTS = { googlePlus: true, stumbleupon: true, pinterest: true };
  var LABELS = { googlePlus: "Google+", facebook: "Facebook", twitter: "Twitter", digg: "Digg", delicious: "Delicious",
    stumbleupon: "StumbleUpon", linkedin: "LinkedIn", pinterest: "Pinterest" };
  /* The share page of each network for an address and a text. */
  var SHARE_PAGES = {
    googleplus: function (u) { return "https://plus.google.com/share?url=" + encodeURIComponent(u); },
    facebook: function (u) { return "https://www.facebook.com/sharer/sharer.php?u=" + encodeURIComponent(u); },
    twitter: function (u, t, o) {
      var b = (o.buttons && o.buttons.twitter) || {};
      return "https://twitter.com/intent/tweet?text=" + encodeURIComponent(t) + "&url=" + encodeURIComponent(u) +
        (b.via ? "&via=" + encodeURIComponent(b.via) : "") + (b.hashtags ? "&hashtags=" + encodeURIComponent(b.hashtags) : "");
    },
    digg: function (u) { return "https://digg.com/submit?url=" + encodeURIComponent(u); },
    delicious: function (u, t) { return "https://del.icio.us/save?v=5&noui&jump=close&url=" + encodeURIComponent(u) + "&title=" + encodeURIComponent(t); },
    stumbleupon: function (u) { return "https://www.stumbleupon.com/submit?url=" + encodeURIComponent(u); },
    linkedin: function (u) { return "https://www.linkedin.com/shareArticle?mini=true&url=" + encodeURIComponent(u); },
    pinterest: function (u, t, o) {
      var b = (o.buttons && o.buttons.pinterest) || {};
      return "https://pinterest.com/pin/create/button/?url=" + encodeURIComponent(u) +
        (b.media ? "&media=" + encodeURIComponent(b.media) : "") + "&description=" + encodeURIComponent(b.description || t);
    }
  };
  var defaults = { className: "sharrre", share: {}, buttons: {}, count: {}, total: 0, shorterTotal: true,
    enableHover: true, enableCounter: true, enableTracking: false, urlCurl: "", url: "", text: "", title: "",
    template: "", hover: null, hide: null, click: null, render: null };

  function shorter(n) {
    if (n >= 1e6) return (n / 1e6).toFixed(2) + "M";
    if (n >= 1e3) return (n / 1e3).toFixed(1) + "k";
    return String(n);
  }

  function Plugin(element, options) {
    var o = $.extend(true, {}, defaults, options), api = this, box = $(element), counts = {};
    this.element = element;
    this.options = o;

    function call(name) { if (typeof o[name] === "function") o[name](api, o); }
    function urlOf(site) { var b = o.buttons && o.buttons[site]; return (b && b.url) || o.url || location.href; }

    this.openPopup = function (site) {
      var key = String(site).toLowerCase(), page = SHARE_PAGES[key];
      if (!page) return;
      var net = key === "googleplus" ? "googlePlus" : key;
      window.open(page(urlOf(net), o.text, o), "", "toolbar=0, status=0, width=900, height=500");
      if (o.enableTracking && window._gaq) window._gaq.push(["_trackSocial", net, "share", urlOf(net)]);
    };
    this.simulateClick = function () { box.addClass("zq-sharrre-clicked"); call("click"); };

    function showTotal() {
      var total = o.total;
      $.each(counts, function (k, v) { total += v; });
      var shown = o.shorterTotal ? shorter(total) : String(total);
      box.find(".box .count").text(shown);
      box.find(".box").attr("aria-label", (o.title || "Share") + ": " + shown);
    }

    function render() {
      box.addClass(o.className).empty();
      var boxEl = $("<a class='box' href='#' role='button'></a>");
      if (o.enableCounter) boxEl.append($("<span class='count'></span>").text("0"));
      boxEl.append($("<span class='share'></span>").text(o.title || "Share"));
      boxEl.on("click", function (e) { e.preventDefault(); call("click"); });
      box.append(boxEl);
      var buttons = $("<div class='buttons'></div>");
      $.each(o.share, function (net, on) {
        if (!on) return;
        var b = $("<button type='button' class='button'></button>").addClass(net).text(LABELS[net] || net);
        b.on("click", function () { api.openPopup(net === "googlePlus" ? "googleplus" : net); });
        buttons.append(b);
      });
      box.append(buttons);
      if (o.enableHover) {
        box.on("mouseenter", function () { call("hover"); }).on("mouseleave", function () { call("hide"); });
        box.on("focusin", function () { call("hover"); });
      }
      showTotal();
      call("render");
    }

    function loadCounts() {
      if (!o.enableCounter) return;
      $.each(o.share, function (net, on) {
        if (!on) return;
        if (SERVER_COUNTS[net]) {
          if (!o.urlCurl) return;
          $.ajax({ url: o.urlCurl, type: "POST", dataType: "json", data: { type: net, url: urlOf(net) } })
            .done(function (d) {
              var n = d && d.count !== undefined ? parseInt(d.count, 10) : NaN;
              if (!isNaN(n)) { counts[net] = n; showTotal(); }
            });
        } else if (o.count && o.count[net] !== undefined) {
          var n = parseInt(o.count[net], 10);
          if (!isNaN(n)) counts[net] = n;
        }
      });
      showTotal();
    }

    render();
    loadCounts();
  }

  $.fn.sharrre = function (options) {
    return this.each(function () {
      if (!$.data(this, "plugin_sharrre")) $.data(this, "plugin_sharrre", new Plugin(this, options));
    });
  };
})(jQuery);
