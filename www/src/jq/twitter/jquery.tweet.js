/*
 * jquery.tweet.js: a tweet list whose API calls go through the page's server.
 *
 *   $(el).tweet(options)          builds the list and, with loadOnInit, loads it
 *   $(el).trigger("tweet:load")   loads it again
 *   $(el).tweetUpdateListSize()   fits the list into the element after a resize
 *
 * The browser never calls the tweet service: each call is posted as JSON
 * {"request":{"host","url","parameters"}} to options.modpath, which answers
 * {"response","code","info"}. Tweets are outside content: every text is
 * shown as text, and only http(s) addresses become links.
 */
(function ($) {
  "use strict";

  var defaults = {
    username: [], list_id: 0, list: "", favorites: false, query: "", avatar_size: 0, count: 3, fetch: 0, page: 1,
    retweets: false, intro_text: "Latest Tweets", outro_text: "", join_text: "",
    auto_join_text_default: "i said,", auto_join_text_ed: "i", auto_join_text_ing: "i am",
    auto_join_text_reply: "i replied to", auto_join_text_url: "i was looking at", loading_text: "Loading tweets",
    refresh_interval: 0, twitter_url: "twitter.com", twitter_api_url: "api.twitter.com",
    twitter_search_url: "api.twitter.com", template: "{avatar}{time}{join}{text}", comparator: null, filter: null,
    loaded: null, loadOnInit: true, onError: null, modpath: ""
  };

  function httpUrl(text) {
    return typeof text === "string" && /^https?:\/\/[^\s"'<>]+$/i.test(text) ? text : null;
  }

  /* The request of the list the options ask for: the path and its parameters. */
  function requestOf(o) {
    var user = $.isArray(o.username) ? o.username[0] : o.username;
    var count = o.fetch > 0 ? o.fetch : o.count;
    if (o.query) return { host: o.twitter_search_url, url: "/1.1/search/tweets.json", parameters: { q: o.query, count: count } };
    if (o.list || o.list_id) {
      var p = { count: count, include_rts: o.retweets, page: o.page };
      if (o.list_id) p.list_id = o.list_id; else { p.slug = o.list; p.owner_screen_name = user; }
      return { host: o.twitter_api_url, url: "/1.1/lists/statuses.json", parameters: p };
    }
    if (o.favorites) return { host: o.twitter_api_url, url: "/1.1/favorites/list.json", parameters: { screen_name: user, count: count, page: o.page } };
    return { host: o.twitter_api_url, url: "/1.1/statuses/user_timeline.json",
      parameters: { screen_name: user, count: count, include_rts: o.retweets, page: o.page } };
  }

  /* The tweet's text as nodes: text, with http(s) addresses as links. */
  function textNodes(text) {
    var span = $("<span class='tweet_text'></span>"), re = /https?:\/\/[^\s"'<>]+/gi, at = 0, m;
    text = String(text == null ? "" : text);
    while ((m = re.exec(text))) {
      if (m.index > at) span.append(document.createTextNode(text.slice(at, m.index)));
      span.append($("<a target='_blank' rel='noopener noreferrer'></a>").attr("href", m[0]).text(m[0]));
      at = m.index + m[0].length;
    }
    if (at < text.length) span.append(document.createTextNode(text.slice(at)));
    return span;
  }

  function joinText(o, text) {
    if (o.join_text !== "auto") return o.join_text;
    if (/^@\w+/.test(text)) return o.auto_join_text_reply;
    if (/https?:\/\//i.test(text)) return o.auto_join_text_url;
    if (/^\w+ing\b/i.test(text)) return o.auto_join_text_ing;
    if (/^\w+ed\b/i.test(text)) return o.auto_join_text_ed;
    return o.auto_join_text_default;
  }

  function tweetItem(o, t) {
    var user = t.user || {}, li = $("<li></li>"), parts = {};
    var screen = String(user.screen_name || "");
    var statusUrl = httpUrl("https://" + o.twitter_url + "/" + encodeURIComponent(screen) + "/status/" +
      encodeURIComponent(String(t.id_str || t.id || "")));
    var avatar = httpUrl(user.profile_image_url_https || user.profile_image_url);
    parts.avatar = $("<span class='tweet_avatar'></span>");
    if (avatar && o.avatar_size > 0)
      parts.avatar.append($("<img>").attr({ src: avatar, alt: screen, width: o.avatar_size, height: o.avatar_size }));
    parts.time = $("<span class='tweet_time'></span>");
    var when = t.created_at ? String(t.created_at) : "";
    parts.time.append(statusUrl ? $("<a target='_blank' rel='noopener noreferrer'></a>").attr("href", statusUrl).text(when) : document.createTextNode(when));
    var joined = joinText(o, t.text || "");
    parts.join = $("<span class='tweet_join'></span>").text(joined ? " " + joined + " " : " ");
    parts.text = textNodes(t.full_text || t.text);
    parts.user = $("<span class='tweet_user'></span>").text(screen);
    String(o.template).replace(/\{(\w+)\}|([^{]+)/g, function (all, key, plain) {
      if (key && parts[key]) li.append(parts[key]);
      else if (plain) li.append(document.createTextNode(plain));
      return all;
    });
    return li;
  }

  $.fn.tweetUpdateListSize = function () {
    return this.each(function () {
      var el = $(this).find(".tweet").addBack(".tweet").first(), list = el.find("ul.tweet_list");
      if (!list.length) return;
      var room = el.parent().height() - el.find(".tweet_intro").outerHeight(true) - el.find(".tweet_outro").outerHeight(true);
      if (room > 0) list.css({ "max-height": room + "px", "overflow-y": "auto" });
    });
  };

  $.fn.tweet = function (options) {
    var o = $.extend({}, defaults, options);
    return this.each(function () {
      var el = $(this).addClass("tweet"), busy = false;
      var list = $("<ul class='tweet_list'></ul>");
      el.empty();
      if (o.intro_text) el.append($("<p class='tweet_intro'></p>").text(o.intro_text));
      el.append(list);
      if (o.outro_text) el.append($("<p class='tweet_outro'></p>").text(o.outro_text));
      // A list that scrolls is reached by Tab.
      list.attr("tabindex", "0").attr("aria-label", o.intro_text || "Tweets");

      function show(tweets) {
        if (typeof o.filter === "function") tweets = $.grep(tweets, function (t) { return o.filter(t); });
        if (typeof o.comparator === "function") tweets.sort(o.comparator);
        list.empty();
        $.each(tweets.slice(0, o.count), function (i, t) {
          list.append(tweetItem(o, t).addClass(i === 0 ? "tweet_first" : "").addClass(i % 2 ? "tweet_odd" : "tweet_even"));
        });
        el.tweetUpdateListSize();
      }

      function load() {
        if (busy) return;
        busy = true;
        list.empty().append($("<li class='loading'></li>").text(o.loading_text));
        $.ajax({ url: o.modpath, type: "POST", contentType: "application/json", dataType: "json",
          data: JSON.stringify({ request: requestOf(o) }) })
          .done(function (env) {
            var r = env && env.response, tweets = $.isArray(r) ? r : r && $.isArray(r.statuses) ? r.statuses : [];
            show(tweets);
            el.trigger("loaded");
            if (typeof o.loaded === "function") o.loaded.call(el[0]);
          })
          .fail(function (jqXHR, statusCode, errorMessage) {
            list.empty().append($("<li class='tweet_error'></li>").text(jqXHR.responseText || errorMessage || statusCode));
            if (typeof o.onError === "function") o.onError(jqXHR, statusCode, errorMessage);
          })
          .always(function () { busy = false; });
      }

      el.off("tweet:load").on("tweet:load", load);
      if (o.refresh_interval > 0) setInterval(load, o.refresh_interval * 1000);
      if (o.loadOnInit) load();
    });
  };
})(jQuery);
