/*
 * Image preview: hovering a link (or picture) shows the picture it names next to the cursor.
 *   $("a.preview").imgPreview({containerID, imgCSS, distanceFromCursor: {top, left}, srcAttr: "href",
 *     preloadImages, containerLoadingClass, onShow(link), onHide(link), onLoad(img)})
 */
(function ($) {
	"use strict";
	$.fn.imgPreview = function (userOpts) {
		var o = $.extend({ containerID: "imgPreviewContainer", imgCSS: {}, distanceFromCursor: { top: 10, left: 10 },
			preloadImages: true, onShow: null, onHide: null, onLoad: null, srcAttr: "href",
			containerLoadingClass: "loading" }, userOpts);
		var $c = $("#" + o.containerID);
		if (!$c.length) {
			$c = $("<div></div>").attr("id", o.containerID).css({ position: "absolute", display: "none", zIndex: 10000 })
				.addClass("zq-img-preview").appendTo(document.body);
		}
		var $img = $c.children("img");
		if (!$img.length) { $img = $("<img alt=''>").appendTo($c); }
		$img.css(o.imgCSS);
		// The attribute that names the picture; a picture without it shows its own source (the
		// server's options leave "srcAttr" out when it is "src").
		var srcOf = function (el) { return $(el).attr(o.srcAttr) || (el.tagName === "IMG" ? $(el).attr("src") : ""); };
		var links = this.filter(function () { return !!srcOf(this); });
		if (o.preloadImages) {
			links.each(function () { new Image().src = srcOf(this); });
		}
		// Started again on the same pictures (a grid starts it after each row's picture): one preview each.
		links.unbind(".imgpreview").bind("mouseenter.imgpreview", function (e) {
			var link = this, src = srcOf(link);
			$c.addClass(o.containerLoadingClass).show();
			$img.hide().unbind("load").bind("load", function () {
				$c.removeClass(o.containerLoadingClass);
				$img.show();
				if (typeof o.onLoad === "function") { o.onLoad.call($img[0], link); }
			}).attr("src", src);
			$c.css({ top: e.pageY + o.distanceFromCursor.top + "px", left: e.pageX + o.distanceFromCursor.left + "px" });
			if (typeof o.onShow === "function") { o.onShow.call($c[0], link); }
		}).bind("mousemove.imgpreview", function (e) {
			$c.css({ top: e.pageY + o.distanceFromCursor.top + "px", left: e.pageX + o.distanceFromCursor.left + "px" });
		}).bind("mouseleave.imgpreview", function () {
			$c.hide();
			$img.unbind("load").removeAttr("src");
			if (typeof o.onHide === "function") { o.onHide.call($c[0], this); }
		});
		return this;
	};
}(jQuery));
