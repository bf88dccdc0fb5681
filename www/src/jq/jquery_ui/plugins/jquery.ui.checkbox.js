/*
 * jquery.ui.checkbox: a themed check box or radio button drawn over an INPUT of type "checkbox" or
 * "radio" (the jQuery UI widget "checkbox").
 *
 *   $("#box").checkbox({checked, disabled, readonly, style, groupedEx, onClick(obj), onChange(obj)})
 *
 * Without "checked" or "disabled" the box starts in the state of its INPUT.
 *
 * The INPUT is wrapped in a span of class "ui-checkbox" (plus "ui-radio" for a radio button) that holds
 * the drawn box; the INPUT itself lies, transparent, over the box, so that a click, a tap, the space
 * key and the caption LABEL ("for" the INPUT's id) work as the browser's own. "style" is a class put
 * on the box ("ui-state-highlight", "ui-state-error" or ""). A read-only box ignores the user.
 *
 * onClick(obj) runs on every click of the user, onChange(obj) whenever the state changes through the
 * user, a "change" triggered on the INPUT (CheckRadioGroupItem does) or "setChecked"; obj is
 * {element: the INPUT as a jQuery object, checked: the new state, value: the INPUT's value}. A radio
 * button that the browser unchecks because another one of its NAME was checked reports its change
 * too. Setting the option "checked" reports nothing: the server set it.
 *
 * Methods: "option" (read or set an option), "setValue"(text) (the INPUT's value), "setCaption"(text)
 * (the caption LABEL's text, as text), "setChecked"([state]) (default true, reported as a change),
 * "getRadioGroupIndex" (the checked radio button of the NAME: its "itemindex" attribute, else its
 * position among the radio buttons of that NAME; -1 for none), "destroy".
 */
(function ($) {
	"use strict";

	// The radio buttons of the same NAME as `input` (in its form, else in the document).
	function radioGroup(input) {
		if (!input.name) { return $(input); }
		var scope = input.form || document;
		return $(scope).find("input[type=radio]").filter(function () { return this.name === input.name; });
	}

	$.widget("ui.checkbox", {
		options: {
			// null: the INPUT's own "checked" (the buttons of a radio group Ex are
			// created together, each with the state of its markup).
			checked: null,
			disabled: null,
			readonly: false,
			style: "",
			groupedEx: false,
			onClick: null,
			onChange: null
		},

		_create: function () {
			var self = this, input = this.element[0];
			this._radio = (input.type || "").toLowerCase() === "radio";
			this._wrap = this.element.wrap("<span class=\"ui-checkbox\"></span>").parent();
			if (this._radio) { this._wrap.addClass("ui-radio"); }
			this._box = $("<span class=\"ui-checkbox-box ui-state-default ui-corner-all\"><span class=\"ui-icon\"></span></span>")
				.insertBefore(this.element);
			this.element.addClass("ui-checkbox-input");
			if (this.options.checked === null || this.options.checked === undefined) {
				this.options.checked = input.checked;
			}
			input.checked = !!this.options.checked;
			if (this.options.disabled === null || this.options.disabled === undefined) {
				this.options.disabled = !!input.disabled;
			}
			this._last = input.checked;
			this._on({
				click: function (e) {
					if (this.options.readonly || this.options.disabled) {
						e.preventDefault();
						return;
					}
					// The browser has moved the INPUT already: the option says so before
					// onClick runs (its script reads it), the change report follows.
					this.options.checked = this.element[0].checked;
					this._draw();
					this._call("onClick");
				},
				change: function () { self._changed(true); },
				focus: function () { this._box.addClass("ui-state-focus"); },
				blur: function () { this._box.removeClass("ui-state-focus"); }
			});
			this._on(this._wrap, {
				mouseenter: function () { if (!this.options.disabled) { this._box.addClass("ui-state-hover"); } },
				mouseleave: function () { this._box.removeClass("ui-state-hover"); }
			});
			this._setStyle(this.options.style);
			this._setDisabled(this.options.disabled);
			this._draw();
		},

		widget: function () { return this._wrap; },

		// The handler of the option `name`, called with the box's object.
		_call: function (name) {
			var f = this.options[name];
			if (typeof f === "function") {
				f.call(this.element[0], { element: this.element, checked: this.element[0].checked, value: this.element.val() });
			}
		},

		// The INPUT changed: draw it, report it, and bring the radio buttons of its NAME along.
		_changed: function (report) {
			var input = this.element[0];
			if (this._radio && input.checked) {
				radioGroup(input).not(input).each(function () {
					var other = $(this).data("ui-checkbox");
					if (other) { other._changed(report); }
				});
			}
			var now = input.checked, moved = now !== this._last;
			this._last = now;
			this.options.checked = now;
			this._draw();
			if (report && moved) { this._call("onChange"); }
		},

		_draw: function () {
			var on = this.element[0].checked;
			this._box.toggleClass("ui-state-active", on);
			this._box.children(".ui-icon")
				.toggleClass(this._radio ? "ui-icon-bullet" : "ui-icon-check", on);
			this._wrap.toggleClass("ui-checkbox-checked", on);
		},

		_setStyle: function (value) {
			if (this._style) { this._box.removeClass(this._style); }
			this._style = value || "";
			if (this._style) { this._box.addClass(this._style); }
		},

		_setDisabled: function (value) {
			this.element.prop("disabled", !!value);
			this._wrap.toggleClass("ui-state-disabled", !!value).attr("aria-disabled", !!value);
			if (value) { this._box.removeClass("ui-state-hover ui-state-focus"); }
		},

		_setOption: function (key, value) {
			if (key === "checked") {
				this.options.checked = !!value;
				this.element[0].checked = !!value;
				this._changed(false);
				return this;
			}
			this.options[key] = value;
			if (key === "disabled") { this._setDisabled(value); }
			if (key === "style") { this._setStyle(value); }
			if (key === "readonly") { this._wrap.toggleClass("ui-checkbox-readonly", !!value); }
			return this;
		},

		setValue: function (value) {
			this.element.val(value == null ? "" : String(value));
		},

		setCaption: function (text) {
			var id = this.element.attr("id"), $label = id ? $("label").filter(function () {
				return $(this).attr("for") === id;
			}) : $();
			if (!$label.length) {
				$label = $("<label class=\"ui-checkbox-caption\"></label>").attr("for", id || "").insertAfter(this._wrap);
			}
			$label.text(text == null ? "" : String(text));
		},

		setChecked: function (value) {
			var on = value === undefined ? true : !!value;
			this.element[0].checked = on;
			this._changed(true);
		},

		getRadioGroupIndex: function () {
			var result = -1;
			radioGroup(this.element[0]).each(function (i) {
				if (this.checked) {
					var at = $(this).attr("itemindex");
					result = at !== undefined && at !== "" && !isNaN(+at) ? +at : i;
					return false;
				}
			});
			return result;
		},

		_destroy: function () {
			this._box.remove();
			this.element.removeClass("ui-checkbox-input").unwrap();
		}
	});
}(jQuery));
