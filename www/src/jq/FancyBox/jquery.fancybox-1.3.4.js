/*!
 * A small lightbox with the FancyBox 1.3.4 calls the components make:
 * $(selector).fancybox(options) binds the links; a click opens the link's
 * target (a picture, inline content "#id", an iframe, an ajax answer, a
 * Flash movie or the "content" option) in a box over the page, with the
 * other links of the same "rel" as a group to step through. $.fancybox has
 * init, initialized, cancel, center, close, showActivity, hideActivity,
 * next, prev, resize and pos. Written for this suite (MIT).
 */
(function ($, window, document) {
	"use strict";

	// The server's defaults: an option left at its default is not written into the call.
	var defaults = {
		padding: 10, margin: 20, opacity: false, modal: false, cyclic: false, scrolling: "auto",
		width: 560, height: 340, autoScale: true, autoDimensions: true, centerOnScroll: false,
		ajax: {}, swf: { wmode: "transparent" }, hideOnOverlayClick: true, hideOnContentClick: false,
		overlayShow: false, overlayOpacity: 0.3, overlayColor: "#666", titleShow: true, titlePosition: "outside",
		titleFormat: null, transitionIn: "fade", transitionOut: "fade", speedIn: 300, speedOut: 300,
		changeSpeed: 300, changeFade: "fast", easingIn: "swing", easingOut: "swing", showCloseButton: true,
		showNavArrows: true, enableEscapeButton: true, onStart: null, onCancel: null, onComplete: null,
		onCleanup: null, onClosed: null, type: "", href: "", title: "", content: ""
	};
	var imageRe = /\.(jpe?g|gif|png|bmp|webp|svg)(\?.*)?$/i, swfRe = /\.swf(\?.*)?$/i;
	var els = null;             // the box's elements, made by init
	var group = [], index = 0;  // the group on show and the item shown
	var opts = null;            // the options of the item on show
	var busy = false, open = false, request = null, loader = null;
	var inline = null;          // inline content on show: { el, placeholder, style }
	var focusBefore = null;     // the element that had the focus before the box opened

	function call(fn, args) {
		return typeof fn === "function" ? fn.apply(null, args) : undefined;
	}

	function init() {
		if (els) { return; }
		els = {
			overlay: $('<div id="fancybox-overlay"></div>'),
			loading: $('<div id="fancybox-loading"><div></div></div>'),
			wrap: $('<div id="fancybox-wrap"></div>'),
			outer: $('<div id="fancybox-outer"></div>'),
			content: $('<div id="fancybox-content"></div>'),
			close: $('<a id="fancybox-close" href="javascript:;" title="Close"></a>'),
			left: $('<a id="fancybox-left" href="javascript:;" title="Previous"><span id="fancybox-left-ico"></span></a>'),
			right: $('<a id="fancybox-right" href="javascript:;" title="Next"><span id="fancybox-right-ico"></span></a>'),
			title: $('<div id="fancybox-title"></div>')
		};
		els.outer.append(els.content, els.close, els.left, els.right);
		els.wrap.append(els.outer);
		$("body").append(els.overlay.hide(), els.loading.hide(), els.wrap.hide());
		els.close.on("click", function (e) { e.preventDefault(); $.fancybox.close(); });
		els.left.on("click", function (e) { e.preventDefault(); $.fancybox.prev(); });
		els.right.on("click", function (e) { e.preventDefault(); $.fancybox.next(); });
		els.overlay.on("click", function () { if (opts && opts.hideOnOverlayClick) { $.fancybox.close(); } });
		els.loading.on("click", function () { $.fancybox.cancel(); });
		els.content.on("click", function () { if (opts && opts.hideOnContentClick) { $.fancybox.close(); } });
		// While the box is open the keys are the box's: the arrows step through the group and no key scrolls
		// the page behind it; only a field of the box's own content keeps its keys.
		$(document).on("keydown.fb", function (e) {
			if (!open || !opts) { return; }
			var typing = $(e.target).is("input,textarea,select,[contenteditable]") && els.wrap.has(e.target).length > 0;
			if (e.keyCode === 27 && opts.enableEscapeButton) {
				e.preventDefault();
				$.fancybox.close();
			} else if ((e.keyCode === 37 || e.keyCode === 39) && !typing) {
				e.preventDefault();
				$.fancybox[e.keyCode === 37 ? "prev" : "next"]();
			} else if (e.keyCode >= 32 && e.keyCode <= 40 && !typing) {
				e.preventDefault();
			}
		});
		$(window).on("resize.fb", function () { if (open) { $.fancybox.center(); } });
		$(window).on("scroll.fb", function () { if (open && opts && opts.centerOnScroll) { $.fancybox.center(); } });
		// The wheel over the box or its overlay steps through the group, one picture per turn, and never scrolls
		// the page behind.
		els.wrap.add(els.overlay).on("wheel.fb", function (e) {
			if (!open) { return; }
			e.preventDefault();
			var delta = e.originalEvent.deltaY || e.originalEvent.deltaX;
			if (group.length > 1 && delta && !busy && !els.content.is(":animated")) {
				$.fancybox[delta < 0 ? "prev" : "next"]();
			}
		});
	}

	/** The options of a group item: the defaults, the bound options, the link's own title and address. */
	function itemOptions(item) {
		var o = $.extend(true, {}, defaults, $(item).data("fancybox") || {});
		if (item && item.nodeType) {
			var $a = $(item);
			o.href = o.href || $a.attr("href") || "";
			o.title = o.title || $a.attr("title") || "";
			o.orig = $a.children("img:first").length ? $a.children("img:first") : $a;
		} else if (item && typeof item === "object") {
			$.extend(o, item);
		}
		if (o.modal) {
			o.overlayShow = true;
			o.hideOnOverlayClick = o.hideOnContentClick = o.enableEscapeButton = o.showCloseButton = false;
		}
		return o;
	}

	function typeOf(o) {
		if (o.type && /^(image|inline|iframe|ajax|swf|html)$/.test(o.type)) { return o.type; }
		if (o.content) { return "html"; }
		var href = o.href || "";
		if (/^data:image\//.test(href) || imageRe.test(href)) { return "image"; }
		if (o.orig && o.orig.is("img") && o.orig.attr("src") === href) { return "image"; }
		if (swfRe.test(href)) { return "swf"; }
		if (href.indexOf("#") === 0) { return "inline"; }
		return href ? "ajax" : "html";
	}

	function restoreInline() {
		if (!inline) { return; }
		inline.placeholder.replaceWith(inline.el);
		if (inline.style === undefined) { inline.el.removeAttr("style"); } else { inline.el.attr("style", inline.style); }
		inline = null;
	}

	function viewport() {
		var $w = $(window);
		return { w: $w.width(), h: $w.height(), x: $w.scrollLeft(), y: $w.scrollTop() };
	}

	/** Fits w x h into the viewport less the margins, keeping the ratio. */
	function fit(w, h) {
		var v = viewport(), maxW = v.w - 2 * (opts.margin + opts.padding), maxH = v.h - 2 * (opts.margin + opts.padding);
		if (opts.autoScale && (w > maxW || h > maxH) && maxW > 0 && maxH > 0) {
			var r = Math.min(maxW / w, maxH / h);
			w = Math.round(w * r);
			h = Math.round(h * r);
		}
		return { w: w, h: h };
	}

	function titleHtml() {
		if (!opts.titleShow) { return ""; }
		var t = opts.title || "";
		if (typeof opts.titleFormat === "function") {
			return opts.titleFormat(t, group, index, opts) || "";
		}
		return t ? $("<span></span>").text(t).html() : "";
	}

	function showTitle(width) {
		var html = titleHtml();
		els.title.detach().removeClass().empty();
		if (!html) { return; }
		els.title.addClass("fancybox-title-" + opts.titlePosition).html(html);
		if (opts.titlePosition === "inside") {
			els.outer.append(els.title.css({ width: width }));
		} else {
			els.wrap.append(els.title.css({ width: "auto" }));
		}
	}

	function place(w, h, animate, done) {
		var v = viewport(), pad = opts.padding;
		var outerW = w + 2 * pad, outerH = h + 2 * pad;
		var pos = opts.centerOnScroll ? "fixed" : "absolute";
		var left = Math.max(v.x * (pos === "fixed" ? 0 : 1) + (v.w - outerW) / 2, opts.margin);
		var top = Math.max(v.y * (pos === "fixed" ? 0 : 1) + (v.h - outerH) / 2, opts.margin);
		els.outer.css({ padding: pad });
		els.content.css({ width: w, height: h, overflow: opts.scrolling === "yes" ? "scroll" : opts.scrolling === "no" ? "hidden" : "auto" });
		var target = { left: Math.round(left), top: Math.round(top), width: outerW };
		els.wrap.css({ position: pos });
		if (animate) {
			els.wrap.stop(true, true).animate(target, opts.changeSpeed, opts.easingIn, done);
		} else {
			els.wrap.css(target);
			if (done) { done(); }
		}
	}

	function showContent(node, w, h, changing) {
		busy = false;
		$.fancybox.hideActivity();
		var size = node.isImage ? fit(w, h) : { w: w, h: h };
		if (node.isImage) { node.el.css({ width: size.w, height: size.h }); }
		var finish = function () {
			busy = false;
			if (!open) {
				focusBefore = document.activeElement;
				els.wrap.attr("tabindex", "-1").focus();
			}
			open = true;
			call(opts.onComplete, [group, index, opts]);
		};
		var reveal = function () {
			els.content.empty().append(node.el);
			if (node.isImage) {
				els.content.addClass("fancybox-image");
			} else {
				els.content.removeClass("fancybox-image");
			}
			els.close.toggle(!!opts.showCloseButton);
			var many = group.length > 1 && opts.showNavArrows;
			els.left.toggle(many && (opts.cyclic || index > 0));
			els.right.toggle(many && (opts.cyclic || index < group.length - 1));
			showTitle(size.w);
			if (changing) {
				place(size.w, size.h, true, function () { els.content.fadeTo(opts.changeFade, 1, finish); });
				return;
			}
			place(size.w, size.h, false);
			if (opts.overlayShow) {
				els.overlay.css({ "background-color": opts.overlayColor, opacity: opts.overlayOpacity }).show();
			}
			var speed = opts.transitionIn === "none" ? 0 : opts.speedIn;
			els.wrap.css({ opacity: speed ? 0 : 1 }).show();
			els.wrap.animate({ opacity: 1 }, speed, opts.easingIn, finish);
		};
		if (changing) {
			els.content.fadeTo(opts.changeFade, 0, reveal);
		} else {
			reveal();
		}
	}

	/** Loads the item at `at` of the group and shows it. */
	function load(at) {
		var changing = open;
		var o = itemOptions(group[at]);
		if (call(o.onStart, [group, at, o]) === false) {
			busy = false;
			return;
		}
		restoreInline();
		index = at;
		opts = o;
		busy = true;
		init();
		var type = typeOf(o), w = o.width, h = o.height;
		switch (type) {
		case "image":
			$.fancybox.showActivity();
			loader = new Image();
			loader.onload = function () {
				var img = $('<img id="fancybox-img">').attr({ src: o.href, alt: o.title || "" });
				showContent({ el: img, isImage: true }, this.width, this.height, changing);
				loader = null;
			};
			loader.onerror = function () {
				loader = null;
				showContent({ el: $('<p id="fancybox-error"></p>').text("The requested content cannot be loaded.") }, 300, 40, changing);
			};
			loader.src = o.href;
			return;
		case "inline":
			var $el = $(document.getElementById(o.href.substring(1)));
			if (!$el.length) {
				showContent({ el: $('<p id="fancybox-error"></p>').text("The requested content cannot be loaded.") }, 300, 40, changing);
				return;
			}
			if (o.autoDimensions) {
				w = $el.outerWidth();
				h = $el.outerHeight();
			}
			inline = { el: $el, placeholder: $('<div class="fancybox-inline-tmp" style="display:none"></div>'), style: $el.attr("style") };
			$el.before(inline.placeholder);
			$el.css({ position: "relative", left: 0, top: 0, visibility: "visible" }).show();
			showContent({ el: $el }, w, h, changing);
			return;
		case "iframe":
			var frame = $('<iframe id="fancybox-frame" frameborder="0" hspace="0"></iframe>')
				.attr({ name: "fancybox-frame" + new Date().getTime(), src: o.href, scrolling: o.scrolling })
				.css({ width: "100%", height: "100%", border: 0 });
			showContent({ el: frame }, w, h, changing);
			return;
		case "swf":
			var movie = $("<embed type='application/x-shockwave-flash'>")
				.attr($.extend({ src: o.href, width: w, height: h }, o.swf || {}));
			showContent({ el: movie }, w, h, changing);
			return;
		case "ajax":
			$.fancybox.showActivity();
			request = $.ajax($.extend({}, o.ajax, {
				url: o.href,
				success: function (data) {
					request = null;
					var box = $("<div></div>").html(data);
					showContent({ el: box }, w, h, changing);
				},
				error: function (xhr, status) {
					request = null;
					if (status === "abort") { return; }
					showContent({ el: $('<p id="fancybox-error"></p>').text("The requested content cannot be loaded.") }, 300, 40, changing);
				}
			}));
			return;
		default:
			showContent({ el: $("<div></div>").html(o.content || "") }, w, h, changing);
		}
	}

	function start(items, at) {
		if (busy) { return; }
		group = items;
		load(Math.max(0, Math.min(at || 0, items.length - 1)));
	}

	$.fn.fancybox = function (options) {
		if (!$(this).length) { return this; }
		init();
		return this.each(function () {
			$(this).data("fancybox", $.extend({}, options || {}));
		}).off("click.fb").on("click.fb", function (e) {
			e.preventDefault();
			var rel = $(this).attr("rel") || "", items = [this];
			if (rel && rel !== "nofollow") {
				items = $("a, area").filter(function () { return $(this).attr("rel") === rel; }).get();
			}
			start(items, $.inArray(this, items));
			return false;
		});
	};

	/** $.fancybox(item or items[, options]): opens content without a link. */
	$.fancybox = function (items, options) {
		var list = $.isArray(items) ? items : [items];
		list = $.map(list, function (it) {
			return typeof it === "string" ? $.extend({}, options, { href: it }) : $.extend({}, options, it);
		});
		start(list, options && options.index);
	};

	$.fancybox.init = init;
	$.fancybox.initialized = function () { return !!els; };

	$.fancybox.showActivity = function () {
		if (els) { els.loading.show(); }
	};

	$.fancybox.hideActivity = function () {
		if (els) { els.loading.hide(); }
	};

	$.fancybox.cancel = function () {
		if (!busy) { return; }
		busy = false;
		$.fancybox.hideActivity();
		if (loader) { loader.onload = loader.onerror = null; loader = null; }
		if (request) { request.abort(); request = null; }
		call(opts && opts.onCancel, [group, index, opts]);
	};

	$.fancybox.close = function () {
		if (!open || !opts) {
			$.fancybox.cancel();
			return;
		}
		if (call(opts.onCleanup, [group, index, opts]) === false) { return; }
		var o = opts;
		open = false;
		var done = function () {
			els.wrap.hide();
			els.overlay.hide();
			els.title.detach().empty();
			restoreInline();
			els.content.empty();
			busy = false;
			if (focusBefore && focusBefore.focus && $.contains(document, focusBefore)) { focusBefore.focus(); }
			focusBefore = null;
			call(o.onClosed, [group, index, o]);
		};
		if (o.transitionOut === "none") {
			done();
		} else {
			els.wrap.stop(true, true).fadeOut(o.speedOut, o.easingOut, done);
		}
	};

	$.fancybox.pos = function (at) {
		if (busy || !group.length) { return; }
		at = parseInt(at, 10);
		if (isNaN(at)) { return; }
		if (at < 0) { at = opts && opts.cyclic ? group.length - 1 : 0; }
		if (at >= group.length) { at = opts && opts.cyclic ? 0 : group.length - 1; }
		if (at !== index || !open) { load(at); }
	};

	$.fancybox.next = function () { $.fancybox.pos(index + 1); };
	$.fancybox.prev = function () { $.fancybox.pos(index - 1); };

	$.fancybox.center = function () {
		if (!open || !opts) { return; }
		place(els.content.width(), els.content.height(), false);
	};

	$.fancybox.resize = function () {
		if (!open || !opts || !inline) { return; }
		place(inline.el.outerWidth(), inline.el.outerHeight(), false);
	};
}(jQuery, window, document));
