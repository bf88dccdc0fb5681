/*
 * jquery.facebook.wall.js: a page's posts, read through the page's server.
 *
 *   $(ul).facebook_wall(options)   reads the posts and lists them
 *
 * The browser never asks the social service: the plugin posts to
 * options.modpath (the page's jQuery adds the request token), and the server
 * answers the service's JSON {"data": [post, ...]}. Posts are outside
 * content: every text is shown as text, and only http(s) addresses link.
 */
(function ($) {
  "use strict";

  function pair(singular, plural) { return { singular: singular, plural: plural }; }

  var defaults = {
    id: "", limit: 15, timeout: 400, speed: 400, effect: "slide", locale: "da_DK", date_format: "U",
    avatar_size: "square", message_length: 200, show_guest_entries: true, on_complete: null, modpath: "",
    text_labels: {
      shares: pair("Shared % time", "Shared % times"), likes: pair("% like", "% likes"),
      comments: pair("% comment", "% comments"), like: "Like", comment: "Write comment", share: "Share",
      days: [], months: [],
      times: {
        few_seconds_ago: "A few seconds ago", seconds_ago: "seconds ago", minute_ago: "minute ago",
        minutes_ago: "minutes ago", hour_ago: "hour ago", hours_ago: "hours ago", day_ago: "day ago",
        days_ago: "days ago"
      }
    }
  };

  function httpUrl(text) {
    return typeof text === "string" && /^https?:\/\/[^\s"'<>]+$/i.test(text) ? text : null;
  }

  function link(href, text) {
    return $("<a target='_blank' rel='noopener noreferrer'></a>").attr("href", href).text(text);
  }

  /* The text as nodes: text, with http(s) addresses as links. */
  function textNodes(el, text) {
    var re = /https?:\/\/[^\s"'<>]+/gi, at = 0, m;
    while ((m = re.exec(text))) {
      if (m.index > at) el.append(document.createTextNode(text.slice(at, m.index)));
      el.append(link(m[0], m[0]));
      at = m.index + m[0].length;
    }
    if (at < text.length) el.append(document.createTextNode(text.slice(at)));
    return el;
  }

  /* A count with its label: "%" stands for the number. */
  function counted(labels, n) {
    return String(n === 1 ? labels.singular : labels.plural).replace(/%/g, String(n));
  }

  function countOf(v) {
    if (typeof v === "number") return v;
    if (v && typeof v.count === "number") return v.count;
    if (v && v.summary && typeof v.summary.total_count === "number") return v.summary.total_count;
    if (v && $.isArray(v.data)) return v.data.length;
    return 0;
  }

  function timeOf(v) {
    if (v == null || v === "") return null;
    var ms = /^\d+$/.test(String(v)) ? Number(v) * 1000 : Date.parse(v);
    return isNaN(ms) ? null : new Date(ms);
  }

  /* How long ago, in the labels' words; older than a week as a date. */
  function ago(o, when) {
    var t = o.text_labels.times, s = Math.max(0, Math.floor((Date.now() - when.getTime()) / 1000));
    if (s < 10) return t.few_seconds_ago;
    if (s < 60) return s + " " + t.seconds_ago;
    var m = Math.floor(s / 60);
    if (m < 60) return m === 1 ? "1 " + t.minute_ago : m + " " + t.minutes_ago;
    var h = Math.floor(m / 60);
    if (h < 24) return h === 1 ? "1 " + t.hour_ago : h + " " + t.hours_ago;
    var d = Math.floor(h / 24);
    if (d < 7) return d === 1 ? "1 " + t.day_ago : d + " " + t.days_ago;
    var day = o.text_labels.days[when.getDay()], month = o.text_labels.months[when.getMonth()];
    if (month) return (day ? day + " " : "") + when.getDate() + " " + month + " " + when.getFullYear();
    try { return when.toLocaleDateString(String(o.locale).replace("_", "-")); } catch (e) { return when.toDateString(); }
  }

  function avatarOf(o, from) {
    var p = from && from.picture, url = p && (typeof p === "string" ? p : p.data && p.data.url);
    if (!httpUrl(url)) return null;
    var size = { square: 50, small: 50, normal: 100, large: 200 }[o.avatar_size] || 50;
    return $("<img class='fb-avatar'>").attr({ src: url, alt: "", width: size, height: size });
  }

  function postItem(o, p) {
    var from = p.from || {}, li = $("<li class='fb-post'></li>"), labels = o.text_labels;
    var head = $("<div class='fb-head'></div>").appendTo(li), avatar = avatarOf(o, from);
    if (avatar) head.append(avatar);
    head.append($("<span class='fb-name'></span>").text(String(from.name || "")));
    var message = String(p.message || p.story || "");
    if (o.message_length > 0 && message.length > o.message_length) message = message.slice(0, o.message_length) + "\u2026";
    if (message) li.append(textNodes($("<div class='fb-message'></div>"), message));
    var target = httpUrl(p.link);
    if (target) li.append($("<div class='fb-link'></div>").append(link(target, String(p.name || target))));
    var meta = $("<div class='fb-meta'></div>").appendTo(li), when = timeOf(p.created_time);
    if (when) meta.append($("<span class='fb-date'></span>").text(ago(o, when)));
    var likes = countOf(p.likes), comments = countOf(p.comments), shares = countOf(p.shares);
    if (likes) meta.append($("<span class='fb-likes'></span>").text(counted(labels.likes, likes)));
    if (comments) meta.append($("<span class='fb-comments'></span>").text(counted(labels.comments, comments)));
    if (shares) meta.append($("<span class='fb-shares'></span>").text(counted(labels.shares, shares)));
    return li;
  }

  $.fn.facebook_wall = function (options) {
    var o = $.extend(true, {}, defaults, options);
    return this.each(function () {
      var el = $(this).empty().attr("aria-busy", "true");
      // A wall that scrolls is reached by Tab.
      el.parent().attr({ tabindex: "0", role: "region", "aria-label": "Posts" });

      function done() {
        el.attr("aria-busy", "false");
        if (typeof o.on_complete === "function") o.on_complete.call(el[0]);
      }

      $.ajax({ url: o.modpath, type: "POST", dataType: "json" })
        .done(function (reply) {
          var posts = reply && $.isArray(reply.data) ? reply.data.slice(0, Math.max(1, o.limit)) : [];
          $.each(posts, function (i, p) {
            var li = postItem(o, p || {}).addClass(i % 2 ? "fb-odd" : "fb-even").hide().appendTo(el);
            setTimeout(function () {
              if (o.effect === "fade") li.fadeIn(o.speed);
              else if (o.effect === "slide") li.slideDown(o.speed);
              else li.show();
            }, i * o.timeout);
          });
          setTimeout(done, posts.length * o.timeout);
        })
        .fail(function (jqXHR, statusCode, errorMessage) {
          el.append($("<li class='fb-error'></li>").text(jqXHR.responseText || errorMessage || statusCode));
          done();
        });
    });
  };
})(jQuery);
