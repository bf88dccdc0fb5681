/*
 * The drag-the-icon captcha: $(el).captcha(options) shows options.text (the developer's markup,
 * whose <span> gets the wanted item's name as text), a row of icons (options.items, pictures
 * <captchaDir>/<item>.svg) and a circle. The wanted item comes from the server: a POST to
 * options.url answers its index. The index of the icon the user drops into the circle goes into
 * the input "captcha", which the page posts with its next submit or callback; Enter or Space on a
 * focused icon chooses it too. An answer of -1 (no challenge: the server's tries are used up)
 * shows options.spentText instead of the text.
 * Built on jQuery UI's draggable and droppable.
 */
(function ($, window) {
	"use strict";
	var INPUT = "captcha";

	function setAnswer(value) {
		if (typeof window.ZQSetHiddenInputVal === "function") {
			window.ZQSetHiddenInputVal(INPUT, value);
		} else {
			$("input[name='" + INPUT + "']").val(value);
		}
	}

	$.fn.captcha = function (options) {
		var o = $.extend({}, $.fn.captcha.defaults, options);
		return this.each(function () {
			var $box = $(this).empty().removeAttr("data-ready").removeClass("captcha-spent").addClass("captcha-box");
			var dir = String(o.captchaDir || "").replace(/\/+$/, "");
			var $text = $("<p class=\"captcha-text\"></p>").html(o.text || "");
			var $items = $("<div class=\"captcha-items\" role=\"group\" aria-label=\"Icons\"></div>");
			var $circle = $("<div class=\"captcha-circle\"></div>");
			if (o.borderColor) { $circle.css("border-color", o.borderColor); }
			$.each(o.items || [], function (i, name) {
				var $img = $("<img draggable=\"false\">").attr({ src: dir + "/" + encodeURIComponent(name) + ".svg", alt: String(name) });
				$("<div class=\"captcha-item\" tabindex=\"0\" role=\"button\"></div>").attr("data-index", i)
					.attr("title", String(name)).append($img).appendTo($items);
			});
			$box.append($text, $items, $circle);
			setAnswer("");

			$items.children().draggable({ revert: "invalid", containment: $box, zIndex: 10 });
			function choose($it) {
				$items.children().not($it).css({ left: 0, top: 0 });
				$circle.addClass("captcha-circle-done");
				setAnswer(String($it.attr("data-index")));
			}
			$circle.droppable({
				accept: ".captcha-item",
				hoverClass: "captcha-circle-hover",
				drop: function (event, ui) { choose(ui.draggable); }
			});
			// Without a mouse: Enter or Space on an icon puts it into the circle.
			$items.children().on("keydown", function (e) {
				if (e.which !== 13 && e.which !== 32) { return; }
				e.preventDefault();
				choose($(this));
			});

			function ask() {
				if (!o.url) { return; }
				$.ajax({ url: o.url, type: "POST", dataType: "text", cache: false }).done(function (answer) {
					var index = parseInt(answer, 10);
					var name = index >= 0 && index < (o.items || []).length ? String(o.items[index]) : "";
					if (name) {
						$text.find("span").first().text(name);
					} else {
						// No challenge: the server gives no more tries to this captcha.
						$text.text(o.spentText);
						$box.addClass("captcha-spent");
					}
					$box.attr("data-ready", "1");
				});
			}
			ask();
		});
	};
	// The options the server leaves out when they are these.
	$.fn.captcha.defaults = {
		borderColor: "",
		captchaDir: "captcha",
		url: "captcha/captcha.php",
		text: "Verify that you are a human,<br />drag <span>scissors</span> into the circle.",
		spentText: "No more tries.",
		items: []
	};
}(jQuery, window));
