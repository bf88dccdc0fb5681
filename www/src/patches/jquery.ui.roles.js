/*
 * The roles a screen reader reads of the accordion. jQuery UI calls the accordion a tab list whose tabs
 * are its headers, but its panes stand in that list too (a tab list holds tabs only) and a header may hold a
 * link of its own (a tab takes no control inside it). Here, as an accordion is read: each header is a button
 * that says whether its pane is open (aria-expanded) and which pane that is (aria-controls), each pane a
 * region named by its header, and a link inside a header is plain text: the header takes the clicks and keys,
 * and keeps its place in the tab order. Destroying the widget gives the links back their address.
 */
(function ($) {
	"use strict";
	if (!$ || !$.ui || !$.ui.accordion) return;

	$.widget("ui.accordion", $.ui.accordion, {
		_refresh: function () {
			this._super();
			this._zqRoles();
		},
		_toggle: function (data) {
			this._super(data);
			this._zqRoles();
		},
		_destroy: function () {
			this.headers.find("a[data-zq-href]").each(function () {
				this.setAttribute("href", this.getAttribute("data-zq-href"));
				this.removeAttribute("data-zq-href");
			});
			this._super();
		},
		_zqRoles: function () {
			this.element.removeAttr("role");
			this.headers.attr("role", "button").removeAttr("aria-selected");
			this.headers.find("a[href]").each(function () {
				this.setAttribute("data-zq-href", this.getAttribute("href"));
				this.removeAttribute("href");
			});
			this.headers.next().attr("role", "region");
		}
	});
})(window.jQuery);
