/*
 * jquery.slidepanel: a panel that slides in from an edge of the page.
 *
 *   $(el).slidepanel(options)          makes the element a slide panel (hidden); on a panel: new options
 *   $(el).slidepanel("showPanel")      slides it in (loading its content first when asked)
 *   $(el).slidepanel("hidePanel")      slides it out
 *   $(el).slidepanel("option", name, value) / ("option", name) / ("destroy")
 *
 * Options: orientation "left" | "top" | "right" | "bottom" (the edge it comes from), mode "push" (the
 * page moves aside by the panel's size) | "overlay" (the panel lies over the page), isStatic (true: the
 * content is loaded once, at the first showing; false: at every showing), ajaxOptions {url, dataType,
 * success(data, textStatus, jqXHR), error(jqXHR, textStatus, errorThrown)} (no url: the element's own
 * content is shown), panelCss (styles set on the panel).
 */
(function ($) {
	"use strict";

	var KEY = "slidepanel";
	var defaults = { orientation: "left", mode: "push", isStatic: true, ajaxOptions: null, panelCss: null };
	var SIDES = { left: "left", right: "right", top: "top", bottom: "bottom" };

	// The markup in an inert document (nothing runs, nothing loads) and the texts of its inline scripts,
	// taken out of it in their order.
	function parse(html) {
		var doc = document.implementation.createHTMLDocument("");
		doc.body.innerHTML = html;
		var scripts = [];
		$(doc.body).find("script").each(function () {
			if (!this.src) { scripts.push(this.text || this.textContent || ""); }
			this.parentNode.removeChild(this);
		});
		return { doc: doc, scripts: scripts };
	}

	function runScripts(scripts) {
		$.each(scripts, function (i, text) { $.globalEval(text); });
	}

	function SlidePanel(el, options) {
		this.$el = $(el);
		this.options = $.extend({}, defaults, options || {});
		this.shown = false;
		this.loaded = false;
		this.$el.data(KEY, this).addClass("slidepanel");
		this.apply();
		this.place(false, false);
	}

	SlidePanel.prototype = {
		side: function () {
			return SIDES[this.options.orientation] || "left";
		},
		horizontal: function () {
			var s = this.side();
			return s === "left" || s === "right";
		},
		size: function () {
			return this.horizontal() ? this.$el.outerWidth() : this.$el.outerHeight();
		},
		apply: function () {
			var $el = this.$el;
			$el.removeClass("slidepanel-left slidepanel-right slidepanel-top slidepanel-bottom")
				.addClass("slidepanel-" + this.side());
			var css = { position: "fixed", left: "", right: "", top: "", bottom: "" };
			if (this.horizontal()) {
				css.top = 0;
				css.height = "100%";
			} else {
				css.left = 0;
				css.width = "100%";
			}
			$el.css(css);
			if (this.options.panelCss && typeof this.options.panelCss === "object") {
				$el.css(this.options.panelCss);
			}
		},
		// Puts the panel in (shown) or just outside its edge; moves the page for "push".
		place: function (shown, animate) {
			var side = this.side(), size = this.size(), to = {}, page = {};
			to[side] = shown ? 0 : -size - 10;
			var $el = this.$el;
			if (shown) {
				$el.css("visibility", "visible").addClass("slidepanel-open");
			}
			var done = function () {
				if (!shown) { $el.css("visibility", "hidden").removeClass("slidepanel-open"); }
			};
			if (animate) {
				$el.stop(true).animate(to, 250, done);
			} else {
				$el.css(to);
				done();
			}
			if (this.options.mode === "push") {
				var $body = $("body");
				page["margin-" + side] = shown ? size : (this.pageMargin === undefined ? "" : this.pageMargin);
				if (shown && this.pageMargin === undefined) { this.pageMargin = $body.css("margin-" + side); }
				if (animate && shown) { $body.stop(true).animate(page, 250); } else { $body.stop(true).css(page); }
				if (!shown) { this.pageMargin = undefined; }
			}
		},
		load: function (then) {
			var self = this, a = this.options.ajaxOptions;
			if (!a || !a.url || (this.options.isStatic && this.loaded)) { then(); return; }
			var request = { url: a.url, cache: false };
			if (a.dataType) { request.dataType = a.dataType; }
			$.ajax(request).done(function (data, textStatus, jqXHR) {
				self.loaded = true;
				if (typeof data === "string") { self.fill(data); }
				if (typeof a.success === "function") { a.success.call(self.$el[0], data, textStatus, jqXHR); }
				then();
			}).fail(function (jqXHR, textStatus, errorThrown) {
				if (typeof a.error === "function") { a.error.call(self.$el[0], jqXHR, textStatus, errorThrown); }
				then();
			});
		},
		// The answer's content replaces the panel's (an answer holding the panel's own element gives that
		// element's content). A server's region page (scripts, then "<HTML>" with the start-up script and
		// the element) runs its leading scripts (the old content's teardown) first, with the old content in
		// place; the other scripts run once the new content is in.
		fill: function (html) {
			var id = this.$el.attr("id");
			var cut = html.search(/<html[\s>]/i);
			runScripts(parse(cut > 0 ? html.substring(0, cut) : "").scripts);
			var page = parse(cut > 0 ? html.substring(cut) : html);
			var own = id ? page.doc.getElementById(id) : null;
			var nodes = $.makeArray((own || page.doc.body).childNodes);
			this.$el.empty().append(nodes);
			runScripts(page.scripts);
		},
		show: function () {
			var self = this;
			if (this.shown) { return; }
			this.shown = true;
			this.load(function () { if (self.shown) { self.place(true, true); } });
		},
		hide: function () {
			if (!this.shown) { return; }
			this.shown = false;
			this.place(false, true);
		},
		option: function (name, value) {
			if (value === undefined) { return this.options[name]; }
			this.options[name] = value;
			if (name === "ajaxOptions" || name === "isStatic") { this.loaded = false; }
			this.apply();
			this.place(this.shown, false);
			return undefined;
		},
		destroy: function () {
			if (this.shown && this.options.mode === "push") { $("body").css("margin-" + this.side(), this.pageMargin || ""); }
			this.$el.stop(true).removeData(KEY)
				.removeClass("slidepanel slidepanel-open slidepanel-left slidepanel-right slidepanel-top slidepanel-bottom");
		}
	};

	$.fn.slidepanel = function (method) {
		var args = Array.prototype.slice.call(arguments, 1), result;
		this.each(function () {
			var panel = $.data(this, KEY);
			if (typeof method === "string") {
				if (!panel) { return; }
				if (method === "showPanel") { panel.show(); } else if (method === "hidePanel") { panel.hide(); } else if (method === "option") {
					var r = panel.option(args[0], args[1]);
					if (r !== undefined && result === undefined) { result = r; }
				} else if (method === "destroy") { panel.destroy(); }
				return;
			}
			// A panel made again (its content's own start-up script) keeps its state and takes the options.
			if (panel) {
				panel.options = $.extend({}, defaults, method || {});
				panel.apply();
				return;
			}
			new SlidePanel(this, method);
		});
		return result === undefined ? this : result;
	};
})(jQuery);
