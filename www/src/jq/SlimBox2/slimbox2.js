/*!
 * A small lightbox with the Slimbox2 2.04 call the components make:
 * $(links).slimbox(options) binds the links; a click opens the link's
 * picture, or for a "#id" address the element of that id (moved into the
 * box and put back on close), over a dimmed page. Links of the set that
 * share a "rel" form a group, stepped through with previous and next and
 * counted with counterText ({x} of {y}). Binding the same links again
 * replaces their binding. Written for this suite (MIT).
 */
(function ($, window, document) {
	"use strict";

	var defaults = {
		loop: false, overlayOpacity: 0.8, overlayFadeDuration: 400, resizeDuration: 400, resizeEasing: "swing",
		initialWidth: 250, initialHeight: 250, ContainerFadeDuration: 400, captionAnimationDuration: 400,
		counterText: "Container {x} of {y}", closeKeys: [27, 88, 67], previousKeys: [37, 80], nextKeys: [39, 78],
		maxImageWidth: 0, maxImageHeight: 0
	};
	var els = null;                  // the box's elements, made on first use
	var opts = null, group = [], index = -1;
	var inline = null;               // inline content on show: { el, placeholder, style }
	var loader = null;               // the picture being loaded

	function setup() {
		if (els) { return; }
		els = {
			overlay: $('<div id="lbOverlay"></div>'),
			center: $('<div id="lbCenter" role="dialog" aria-modal="true" aria-label="Lightbox"></div>'),
			image: $('<div id="lbImage"></div>'),
			content: $('<div id="lbContent"></div>'),
			prev: $('<a id="lbPrevLink" href="#" aria-label="Previous">&lsaquo;</a>'),
			next: $('<a id="lbNextLink" href="#" aria-label="Next">&rsaquo;</a>'),
			bottom: $('<div id="lbBottom"></div>'),
			close: $('<a id="lbCloseLink" href="#" aria-label="Close">&times;</a>'),
			caption: $('<div id="lbCaption"></div>'),
			number: $('<div id="lbNumber"></div>')
		};
		els.image.append(els.content, els.prev, els.next);
		els.bottom.append(els.close, els.caption, els.number);
		els.center.append(els.image, els.bottom).hide();
		els.overlay.hide();
		$("body").append(els.overlay, els.center);
		els.overlay.on("click", close);
		els.close.on("click", close);
		els.prev.on("click", function () { step(-1); return false; });
		els.next.on("click", function () { step(1); return false; });
	}

	function at(i) {
		if (opts.loop && group.length > 1) { return (i + group.length) % group.length; }
		return i >= 0 && i < group.length ? i : -1;
	}

	function restoreInline() {
		if (!inline) { return; }
		inline.placeholder.replaceWith(inline.el);
		if (inline.style === undefined) { inline.el.removeAttr("style"); } else { inline.el.attr("style", inline.style); }
		inline = null;
	}

	function clear() {
		if (loader) { loader.onload = loader.onerror = null; loader = null; }
		els.content.stop(true, true).children().detach();
		restoreInline();
		els.content.empty();
	}

	/** The box's position: centred, a tenth of the window from its top. Its height is its content's and the
	 *  caption's below it, so that the caption and the close button stay inside the box. */
	function place(w, h, animate, done) {
		var $w = $(window);
		els.content.css({ width: w, height: h });
		els.center.css("height", "auto");
		var target = { width: w, left: Math.max($w.scrollLeft() + ($w.width() - w) / 2, 0),
			top: $w.scrollTop() + Math.round($w.height() / 10) };
		els.center.stop(true, false);
		if (animate) {
			els.center.animate(target, opts.resizeDuration, opts.resizeEasing, done);
		} else {
			els.center.css(target);
			if (done) { done(); }
		}
	}

	function fitPicture(w, h) {
		var $w = $(window), maxW = opts.maxImageWidth > 0 ? opts.maxImageWidth : $w.width() - 40,
			maxH = opts.maxImageHeight > 0 ? opts.maxImageHeight : $w.height() - 100, r = 1;
		if (w > maxW && maxW > 0) { r = maxW / w; }
		if (h * r > maxH && maxH > 0) { r = maxH / h; }
		return { w: Math.round(w * r), h: Math.round(h * r) };
	}

	function show(node, w, h) {
		var link = group[index], title = $(link).attr("title") || "";
		els.caption.text(title);
		els.number.text(group.length > 1 ?
			String(opts.counterText).replace(/\{x\}/g, index + 1).replace(/\{y\}/g, group.length) : "");
		els.prev.toggle(at(index - 1) >= 0);
		els.next.toggle(at(index + 1) >= 0);
		els.bottom.hide();
		els.content.css({ width: w, height: h, opacity: 0 }).append(node);
		place(w, h, true, function () {
			els.content.animate({ opacity: 1 }, opts.ContainerFadeDuration, function () {
				els.bottom.slideDown(opts.captionAnimationDuration);
			});
		});
	}

	function load(i) {
		if (i < 0) { return; }
		clear();
		index = i;
		var href = $(group[i]).attr("href") || "";
		if (href.charAt(0) === "#") {
			var el = document.getElementById(href.substring(1)), $el = $(el);
			if (!el) {
				show($('<p id="lbError"></p>').text("The content cannot be shown."), 300, 40);
				return;
			}
			var w = $el.outerWidth(), h = $el.outerHeight();
			inline = { el: $el, placeholder: $('<div class="lbPlaceholder" style="display:none"></div>'), style: $el.attr("style") };
			$el.before(inline.placeholder);
			$el.css({ position: "relative", left: 0, top: 0, visibility: "visible" }).show();
			show($el, w, h);
			return;
		}
		var picture = loader = new Image();
		picture.onload = function () {
			if (loader !== picture) { return; }
			loader = null;
			var size = fitPicture(picture.width, picture.height);
			show($('<img id="lbPicture" alt="">').attr("src", href).attr("alt", $(group[i]).attr("title") || "")
				.css({ width: size.w, height: size.h }), size.w, size.h);
		};
		picture.onerror = function () {
			if (loader !== picture) { return; }
			loader = null;
			show($('<p id="lbError"></p>').text("The picture cannot be loaded."), 300, 40);
		};
		picture.src = href;
	}

	function step(d) {
		load(at(index + d));
	}

	function keydown(e) {
		var code = e.which;
		// Letters typed into a field of the content stay there.
		if (code !== 27 && $(e.target).is("input,textarea,select,[contenteditable]")) { return; }
		if ($.inArray(code, opts.closeKeys) >= 0) { close(); return false; }
		if ($.inArray(code, opts.previousKeys) >= 0) { step(-1); return false; }
		if ($.inArray(code, opts.nextKeys) >= 0) { step(1); return false; }
	}

	function open(links, i, options) {
		setup();
		opts = options;
		group = links;
		$(document).off("keydown.slimbox").on("keydown.slimbox", keydown);
		if (!els.center.is(":visible")) {
			els.overlay.stop(true, true).css("opacity", 0).show().fadeTo(opts.overlayFadeDuration, opts.overlayOpacity);
			place(opts.initialWidth, opts.initialHeight, false);
			els.center.show();
		}
		load(i);
	}

	function close() {
		if (!els || !els.center.is(":visible")) { return false; }
		$(document).off("keydown.slimbox");
		clear();
		els.center.stop(true, false).hide();
		els.overlay.stop(true, true).fadeOut(opts.overlayFadeDuration);
		index = -1;
		return false;
	}

	$.slimbox = { close: close };

	$.fn.slimbox = function (options) {
		var o = $.extend({}, defaults, options || {}), links = this.get();
		this.off("click.slimbox").on("click.slimbox", function () {
			var link = this, rel = link.rel || "";
			var members = rel ? $.grep(links, function (l) { return l === link || (l.rel || "") === rel; }) : [link];
			open(members, $.inArray(link, members), o);
			return false;
		});
		return this;
	};
}(jQuery, window, document));
