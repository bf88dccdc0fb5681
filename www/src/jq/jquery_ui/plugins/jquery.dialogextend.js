/*!
 * dialogExtend: title-bar buttons for a jQuery UI dialog that maximize, minimize, collapse and restore it,
 * a double-click action on the title bar and an event for each change of state.
 *   $(el).dialogExtend({ close, maximize, minimize, dblclick, titlebar, icons, events })
 *   options: close/maximize/minimize (show those buttons), dblclick (false, "maximize", "minimize" or
 *     "collapse": what a double click on the title bar does; a second one restores), titlebar (false,
 *     "none" or "transparent"), icons (close, maximize, minimize, restore: jQuery UI icon classes),
 *     events (load, beforeCollapse, beforeMaximize, beforeMinimize, beforeRestore, collapse, maximize,
 *     minimize, restore: functions of (evt, dlg); a before-event answering false stops the change).
 *   methods: "collapse", "maximize", "minimize", "restore", "state" (answers "normal", "maximized",
 *     "minimized" or "collapsed").
 * The events are also triggered on the element as "dialogextend" + the event's name in lower case.
 */
(function ($, undefined) {
	"use strict";

	var KEY = "dialog-extend";
	var defaults = {
		close: true,
		maximize: false,
		minimize: false,
		dblclick: false,
		titlebar: false,
		icons: {
			close: "ui-icon-circle-closethick",
			maximize: "ui-icon-extlink",
			minimize: "ui-icon-minus",
			restore: "ui-icon-newwin"
		},
		events: {}
	};
	var MINIMIZED_WIDTH = 200;

	function Extend($el, options) {
		this.$el = $el;
		this.options = $.extend(true, {}, defaults, options);
		this.state = "normal";
		this.saved = null;
		this._create();
	}

	Extend.prototype = {
		_dialog: function () {
			return this.$el.dialog("widget");
		},

		_trigger: function (name, evt) {
			var fn = this.options.events && this.options.events[name];
			var ev = $.Event(evt);
			ev.type = "dialogextend" + name.toLowerCase();
			ev.target = this.$el[0];
			this.$el.trigger(ev, [this.$el]);
			if ($.isFunction(fn) && fn.call(this.$el[0], ev, this.$el) === false) {
				return false;
			}
			return !ev.isDefaultPrevented();
		},

		_create: function () {
			var that = this, $d = this._dialog(), $bar = $d.find(".ui-dialog-titlebar").first();
			this.$pane = $("<div class='ui-dialog-titlebar-buttonpane' style='position:absolute;top:50%;right:0.3em;" +
				"margin-top:-10px;height:18px'></div>").appendTo($bar);
			// The widget's own close button moves into the pane beside the others.
			$bar.find(".ui-dialog-titlebar-close").css({ position: "static", top: "auto", right: "auto", margin: 0,
				"float": "right" }).appendTo(this.$pane);
			$.each(["restore", "minimize", "maximize"], function (i, name) {
				$("<a href='#' class='ui-dialog-titlebar-" + name + " ui-corner-all ui-state-default' role='button' " +
					"style='float:right;width:19px;height:18px;margin-right:2px'><span class='ui-icon'></span></a>")
					.attr("title", name)
					.on("click", function (e) {
						e.preventDefault();
						that[name](e);
					})
					.hover(function () { $(this).addClass("ui-state-hover"); }, function () { $(this).removeClass("ui-state-hover"); })
					.appendTo(that.$pane);
			});
			$bar.on("dblclick." + KEY, function (e) {
				if ($(e.target).closest(".ui-dialog-titlebar-buttonpane").length) { return; }
				var action = that.options.dblclick;
				if (!action) { return; }
				if (that.state !== "normal") { that.restore(e); } else if ($.isFunction(that[action])) { that[action](e); }
			});
			this._apply();
			this._trigger("load");
		},

		_apply: function () {
			var o = this.options, $d = this._dialog(), $bar = $d.find(".ui-dialog-titlebar").first();
			this.$pane.find(".ui-dialog-titlebar-close").toggle(!!o.close);
			$.each(["maximize", "minimize", "restore"], function (i, name) {
				$d.find(".ui-dialog-titlebar-" + name + " .ui-icon").attr("class", "ui-icon " + (o.icons[name] || ""));
			});
			$bar.css({ display: o.titlebar === "none" ? "none" : "", background: o.titlebar === "transparent" ? "transparent" : "",
				border: o.titlebar === "transparent" ? "0" : "" });
			this._buttons();
		},

		_buttons: function () {
			var o = this.options, s = this.state, $p = this.$pane;
			$p.find(".ui-dialog-titlebar-maximize").toggle(!!o.maximize && s !== "maximized");
			$p.find(".ui-dialog-titlebar-minimize").toggle(!!o.minimize && s !== "minimized");
			$p.find(".ui-dialog-titlebar-restore").toggle(s !== "normal");
		},

		_save: function () {
			if (this.state !== "normal") { return; }
			var $d = this._dialog();
			this.saved = {
				width: this.$el.dialog("option", "width"),
				height: this.$el.dialog("option", "height"),
				resizable: this.$el.dialog("option", "resizable"),
				draggable: this.$el.dialog("option", "draggable"),
				offset: $d.offset()
			};
		},

		_change: function (state, evt, apply) {
			var name = state === "normal" ? "restore" : state.replace(/d$/, "");
			if (this.state === state) { return this; }
			if (this._trigger("before" + name.charAt(0).toUpperCase() + name.slice(1), evt) === false) { return this; }
			this._save();
			if (this.state !== "normal") { this._back(); }
			apply.call(this);
			this.state = state;
			this._buttons();
			this._trigger(name, evt);
			return this;
		},

		// Back to the saved size and place (without events).
		_back: function () {
			var s = this.saved, $d = this._dialog();
			if (!s) { return; }
			this.$el.show();
			$d.find(".ui-dialog-buttonpane").show();
			this.$el.dialog("option", { resizable: s.resizable, draggable: s.draggable, width: s.width, height: s.height });
			$d.css({ position: "absolute", left: s.offset.left, top: s.offset.top });
		},

		maximize: function (evt) {
			return this._change("maximized", evt, function () {
				var $w = $(window), $d = this._dialog();
				this.$el.dialog("option", { resizable: false, draggable: false });
				this.$el.dialog("option", { width: $w.width() - 4, height: $w.height() - 4 });
				$d.css({ position: "fixed", left: 0, top: 0 });
			});
		},

		minimize: function (evt) {
			return this._change("minimized", evt, function () {
				var $d = this._dialog();
				this.$el.dialog("option", { resizable: false, draggable: false });
				this.$el.hide();
				$d.find(".ui-dialog-buttonpane").hide();
				$d.css({ width: MINIMIZED_WIDTH, height: "auto", position: "fixed", left: 1,
					top: $(window).height() - $d.outerHeight() - 1 });
			});
		},

		collapse: function (evt) {
			return this._change("collapsed", evt, function () {
				var $d = this._dialog();
				this.$el.dialog("option", "resizable", false);
				this.$el.hide();
				$d.find(".ui-dialog-buttonpane").hide();
				$d.css("height", "auto");
			});
		},

		restore: function (evt) {
			return this._change("normal", evt, function () { this._back(); });
		},

		setOptions: function (options) {
			this.options = $.extend(true, this.options, options);
			this._apply();
			return this;
		}
	};

	$.fn.dialogExtend = function (arg) {
		if (typeof arg === "string") {
			var inst = this.first().data(KEY);
			if (!inst) {
				throw new Error("dialogExtend: not initialised");
			}
			if (arg === "state") {
				return inst.state;
			}
			if (!$.isFunction(inst[arg]) || arg.charAt(0) === "_" || arg === "setOptions") {
				throw new Error("dialogExtend: no method " + arg);
			}
			inst[arg]();
			return this;
		}
		return this.each(function () {
			var $el = $(this), inst = $el.data(KEY);
			if (inst) {
				inst.setOptions(arg || {});
			} else {
				$el.data(KEY, new Extend($el, arg || {}));
			}
		});
	};
}(jQuery));
