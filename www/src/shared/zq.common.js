/*
 * Page functions that generated code calls on desktop and mobile pages alike.
 */
(function (window, document, $) {
	"use strict";

	if (!window.GEventIndicators) {
		window.GEventIndicators = {};
	}
	// Resize hooks read it: false while we only re-measure, so that they do not send events.
	if (typeof window.ZQTriggerEvent === "undefined") {
		window.ZQTriggerEvent = true;
	}

	function changed(name) {
		if (typeof window.AddChangedControl === "function") {
			window.AddChangedControl(name);
		}
	}

	function submitForm() {
		var f = typeof window.getSubmitForm === "function" ? window.getSubmitForm() : null;
		return f || document.forms[0] || document.body;
	}

	// The form field of that name (an element of another kind with the name or id, such as an
	// anchor or the control's own element, would swallow the value).
	function fieldNamed(name) {
		var list = document.getElementsByName(name), i, byId;
		for (i = 0; i < list.length; i++) {
			if (/^(INPUT|TEXTAREA|SELECT)$/.test(list[i].nodeName)) { return list[i]; }
		}
		byId = document.getElementById(name);
		return byId && /^(INPUT|TEXTAREA|SELECT)$/.test(byId.nodeName) ? byId : null;
	}

	/**
	 * Stores a value in the hidden input of that name so that it is posted with the next
	 * request, and marks the input changed. Arrays are joined with "," (the server splits there).
	 * An input that the page lacks is created in the submit form, so that the value is not lost.
	 */
	window.ZQSetHiddenInputVal = function (name, value) {
		var el = fieldNamed(name);
		if ($.isArray(value)) {
			value = value.join(",");
		} else if (value === null || value === undefined) {
			value = "";
		}
		if (!el) {
			el = document.createElement("input");
			el.type = "hidden";
			el.name = name;
			if (!document.getElementById(name)) { el.id = name; }
			submitForm().appendChild(el);
			window.debug.warn("ZQSetHiddenInputVal: created the missing input " + name);
		}
		el.value = String(value);
		changed(name);
		return el;
	};

	/** Shows the element with the given show options and hides it again after delay ms. */
	window.ZQShowAndHide = function (selector, delay, showOpts, hideOpts) {
		var $el = $(selector);
		var run = function (method, opts) {
			if (opts && !$.isEmptyObject(opts)) { $el[method](opts); } else { $el[method](); }
		};
		$el.stop(true, true);
		run("show", showOpts);
		var t = setTimeout(function () { run("hide", hideOpts); }, delay || 0);
		$el.data("zqShowAndHideTimer", t);
		return $el;
	};

	/** Releases the framework's client object kept in the global of that name. */
	window.ZQRelease_IWCL = function (name) {
		var obj = window[name];
		if (obj && typeof window.Release_IWCL === "function") {
			try { window.Release_IWCL(obj); } catch (e) { window.debug.warn("Release_IWCL " + name + ": " + e); }
		}
		if (name in window) { window[name] = null; }
	};

	/**
	 * Posts name/value pairs to the URL as a form (bodies too large for a query string), with
	 * the page's request token. The answer goes to a hidden frame, so that a download starts
	 * without leaving the page.
	 */
	window.ZQSendLargeDataToUrl = function (pairs, url) {
		var frameName = "ZQLargeDataFrame";
		if (!document.getElementsByName(frameName).length) {
			$("<iframe name='" + frameName + "' style='display:none' src='about:blank'></iframe>").appendTo(document.body);
		}
		var form = $("<form method='post' enctype='application/x-www-form-urlencoded' style='display:none'></form>")
			.attr({ action: url, target: frameName });
		$.each(pairs || [], function (i, p) {
			$("<input type='hidden'>").attr("name", p.name).val(p.value === undefined ? "" : String(p.value)).appendTo(form);
		});
		// The post may change state: it carries the page's request token.
		if (typeof window.IWTokenForm === "function") { window.IWTokenForm(form[0]); }
		form.appendTo(document.body);
		form[0].submit();
		setTimeout(function () { form.remove(); }, 0);
	};

	/** Notes that a control's content changed, so that the framework posts it. */
	window.OnControlContentChange = function (e) {
		var t = e && (e.target || e.srcElement);
		if (!t) { return true; }
		$(t).addClass("zq-content-changed");
		if (t.name || t.id) { changed(t.name || t.id); }
		return true;
	};

	// ---------------------------------------------------------------------------------------
	// A key that starts editing a data-aware input
	// ---------------------------------------------------------------------------------------

	// A key that types or deletes something (no shortcut): its own character, "Backspace" or
	// "Delete"; null for any other key.
	function editingKey(e) {
		var key = e.key;
		if (typeof key !== "string" || e.metaKey || (e.ctrlKey && !e.altKey)) { return null; }
		if (key === "Backspace" || key === "Delete") { return key; }
		return key.length === 1 || /^[\uD800-\uDBFF][\uDC00-\uDFFF]$/.test(key) ? key : null;
	}

	function clamp(n, len, fallback) {
		return typeof n === "number" && n >= 0 ? Math.min(n, len) : fallback;
	}

	// Types the keys kept while the input was read-only where its caret or selection was.
	// With the focus still in the input it is typed as the user would have (the browser's
	// own editing: undo, "input" and, on leaving, "change"); otherwise the value is edited
	// and "input" and "change" are raised, so that the new text is posted.
	function typeKeptKeys(input, kept) {
		var value = String(input.value), len = value.length, i, key, typed = false, ev;
		var start = clamp(kept.start, len, len), end = Math.max(start, clamp(kept.end, len, start));
		if (document.activeElement === input && typeof document.execCommand === "function") {
			try {
				input.setSelectionRange(start, end);
				typed = true;
				for (i = 0; i < kept.keys.length && typed; i++) {
					key = kept.keys[i];
					typed = document.execCommand(key === "Backspace" ? "delete" : key === "Delete" ? "forwardDelete" : "insertText", false, key);
				}
				if (typed) { return; }
				// The browser refused the first key already or some key later: type the rest below.
				kept.keys = kept.keys.slice(i - 1);
				value = String(input.value);
				len = value.length;
				start = end = clamp(input.selectionStart, len, len);
			} catch (err) {
				// An input without a caret (no text type): edit its value below.
			}
		}
		for (i = 0; i < kept.keys.length; i++) {
			key = kept.keys[i];
			if (key === "Backspace") {
				if (start === end && start > 0) { start--; }
			} else if (key === "Delete") {
				if (start === end && end < value.length) { end++; }
			}
			value = value.slice(0, start) + (key === "Backspace" || key === "Delete" ? "" : key) + value.slice(end);
			if (key !== "Backspace" && key !== "Delete") { start += key.length; }
			end = start;
		}
		input.value = value;
		try { input.setSelectionRange(start, start); } catch (err2) { /* no caret */ }
		for (i = 0; i < 2; i++) {
			ev = document.createEvent("HTMLEvents");
			ev.initEvent(i ? "change" : "input", true, false);
			input.dispatchEvent(ev);
		}
	}

	/**
	 * The keydown handler of a read-only input whose record goes into edit state on a key.
	 * A key the input's key test accepts (`starts`) sends the start-editing callback
	 * `callbackName` (of the client object `sender`), once until its answer has come. The
	 * input stays read-only until then and would drop what is typed meanwhile: those keys
	 * (the first one included) are kept and typed into it once the answer has made it
	 * writable, where its caret was. An answer that leaves it read-only (or a failed call)
	 * drops them, as a read-only input does.
	 */
	window.ZQStartEditingKey = function (input, e, starts, sender, callbackName) {
		var kept = $.data(input, "zqStartEditing"), key;
		if (!kept) {
			if (!starts) { return true; }
			kept = { keys: [], start: null, end: null };
			try {
				kept.start = input.selectionStart;
				kept.end = input.selectionEnd;
			} catch (err) {
				// An input without a caret: the keys go at its end.
			}
			$.data(input, "zqStartEditing", kept);
			window.executeAjaxEvent("", sender, callbackName, true, function () {
				$.removeData(input, "zqStartEditing");
				if (kept.keys.length && !input.readOnly && !input.disabled) { typeKeptKeys(input, kept); }
			}, true);
		}
		key = editingKey(e);
		if (key === null) { return true; }
		kept.keys.push(key);
		e.preventDefault();
		return false;
	};

	function loadedNode(url, className) {
		var nodes = $("link,script").filter(function () {
			return (this.href || this.src) === window.ZQAbsoluteUrl(url);
		});
		return className ? nodes.filter("." + className) : nodes;
	}

	function addFile(url, className, callback) {
		var isCss = /\.css(\?|#|$)/i.test(url), el, done = false;
		var finish = function (ok) {
			if (done) { return; }
			done = true;
			if (!ok) { window.debug.warn("could not load " + url); }
			if (typeof callback === "function") { callback(ok); }
		};
		if (isCss) {
			el = document.createElement("link");
			el.rel = "stylesheet";
			el.type = "text/css";
			el.href = url;
		} else {
			el = document.createElement("script");
			el.type = "text/javascript";
			el.async = false;
			el.src = url;
		}
		if (className) { el.className = className; }
		el.onload = function () { finish(true); };
		el.onerror = function () { finish(false); };
		(document.head || document.getElementsByTagName("head")[0]).appendChild(el);
		window.GLoadedScripts.push(url);
		return el;
	}

	/** Loads a script or a style sheet (by its extension) once, then calls the callback. */
	window.ZQLoadFile = function (url, callback) {
		if (window.ZQIsFileInPage(url, /\.css(\?|#|$)/i.test(url))) {
			if (typeof callback === "function") { setTimeout(function () { callback(true); }, 0); }
			return;
		}
		addFile(url, null, callback);
	};

	/** Loads a file in an element of the given class (so it can be removed by class), then the callback. */
	window.ZQLoadAndMarkFile = function (url, className, callback) {
		if (loadedNode(url, className).length) {
			if (typeof callback === "function") { setTimeout(function () { callback(true); }, 0); }
			return;
		}
		addFile(url, className, callback);
	};

	/** Removes the style sheet or script of that address (with or without its query) from the page. */
	window.ZQUnloadFile = function (url) {
		var abs = window.ZQAbsoluteUrl(url), bare = abs.replace(/[?#].*$/, "");
		$("link,script").filter(function () {
			var u = this.href || this.src;
			return u && (u === abs || u.replace(/[?#].*$/, "") === bare);
		}).remove();
		window.GLoadedScripts = $.grep(window.GLoadedScripts, function (u) {
			var a = window.ZQAbsoluteUrl(u);
			return a !== abs && a.replace(/[?#].*$/, "") !== bare;
		});
	};

	function styleOf($el, style) {
		if (!style) { return; }
		if (typeof style === "string") { $el.attr("style", (($el.attr("style") || "") + ";" + style).replace(/^;/, "")); }
		else { $el.css(style); }
	}

	// The width and height of a fixedSize member ({width,height}, [w,h] or one number for both).
	function fixedSizeOf(f) {
		if (!f) { return null; }
		if ($.isArray(f)) { return { w: +f[0] || 0, h: +f[1] || 0 }; }
		if (typeof f === "number" || typeof f === "string") { return { w: +f || 0, h: +f || 0 }; }
		return { w: +f.width || 0, h: +f.height || 0 };
	}

	/**
	 * Puts a picture into $parent (before its other content), or updates the existing one of the same id.
	 * Members: $parent, imageUrl, imageTag ("img", the default, or "span": the picture as the span's
	 * background), imageTagId, imageTagClass, imageTagStyle (CSS properties), fixedSize ({width,height},
	 * [w,h] or one number; without it the element takes the picture's own size), vertAlign (true centres
	 * the element vertically in $parent), $captionSpan and captionStyle (the caption beside it).
	 */
	window.ZQInsertImageByUrl = function (o) {
		var $parent = $(o.$parent), tag = String(o.imageTag || "img").toLowerCase() === "span" ? "span" : "img";
		var found = o.imageTagId ? document.getElementById(o.imageTagId) : null;
		var $img = found && $parent.length && $.contains($parent[0], found) ? $(found) : $();
		if (!o.imageUrl) {
			$img.remove();
			return $();
		}
		if ($img.length && $img[0].nodeName.toLowerCase() !== tag) {
			$img.remove();
			$img = $();
		}
		if (!$img.length) {
			$img = tag === "img" ? $("<img>").attr("alt", "") : $("<span></span>");
			if (o.imageTagId) { $img.attr("id", o.imageTagId); }
			$parent.prepend($img);
		}
		var url = String(o.imageUrl);
		if (tag === "img") {
			$img.attr("src", url);
		} else {
			// The address goes in as a CSS string: no quote or parenthesis of it ends the url().
			$img.css({
				display: "inline-block",
				"background-image": "url(\"" + url.replace(/[\\"\n\r\f]/g, function (c) {
					return "\\" + c.charCodeAt(0).toString(16) + " ";
				}) + "\")",
				"background-repeat": "no-repeat",
				"background-position": "center center",
				"background-size": "100% 100%"
			});
		}
		if (o.imageTagClass) { $img.addClass(o.imageTagClass); }
		var setSize = function (w, h) {
			if (w) { $img.css("width", w + "px"); }
			if (h) { $img.css("height", h + "px"); }
			if (tag === "img") {
				if (w) { $img.attr("width", w); }
				if (h) { $img.attr("height", h); }
			}
		};
		var fixed = fixedSizeOf(o.fixedSize);
		if (fixed && (fixed.w || fixed.h)) {
			setSize(fixed.w, fixed.h);
		} else if (tag === "span") {
			// A span has no size of its own: it takes the picture's.
			var probe = new Image();
			probe.onload = function () { setSize(probe.naturalWidth, probe.naturalHeight); };
			probe.src = url;
		}
		if (o.vertAlign === true || o.vertAlign === "true") {
			if ($parent.css("position") === "static") { $parent.css("position", "relative"); }
			$img.css({ position: "absolute", top: "50%", transform: "translateY(-50%)" });
			if (tag === "img") { $img.css("display", "block"); }
		}
		styleOf($img, o.imageTagStyle);
		if (o.$captionSpan) { styleOf($(o.$captionSpan), o.captionStyle); }
		return $img;
	};

	// The framework's client objects are globals named after their control plus "IWCL".
	function iwclObjects(root) {
		var out = [];
		var ids = root ? $(root).find("[id]").addBack("[id]").map(function () { return this.id; }).get() : null;
		if (ids) {
			$.each(ids, function (i, id) {
				var o = window[id + "IWCL"];
				if (o && typeof o === "object") { out.push({ name: id, obj: o }); }
			});
			return out;
		}
		for (var k in window) {
			if (/IWCL$/.test(k) && k !== "IWCL") {
				try {
					if (window[k] && typeof window[k] === "object") { out.push({ name: k.slice(0, -4), obj: window[k] }); }
				} catch (e) { /* cross-origin frames and the like */ }
			}
		}
		return out;
	}
	window.ZQIWCLObjects = iwclObjects;

	function rectOf(name) {
		var el = document.getElementById(name);
		if (!el) { return null; }
		var $e = $(el), p = $e.position() || { left: 0, top: 0 };
		return { Left: Math.round(p.left), Top: Math.round(p.top), Width: $e.outerWidth(), Height: $e.outerHeight() };
	}
	window.ZQRectOf = rectOf;

	/**
	 * Runs a hook of a client object with `this` = the control's element, which answers the
	 * object's Rect, SetRect and UpdateRects (the page script binds them); the object itself
	 * stands in while the element is missing.
	 */
	function runHook(obj, name, hook, arg) {
		if (typeof obj[hook] !== "function") { return undefined; }
		if (typeof window.IWCLRunHook === "function") { return window.IWCLRunHook(obj, hook, arg); }
		var el = document.getElementById(name);
		return obj[hook].call(el || obj, arg);
	}
	window.ZQRunIWCLHook = runHook;

	/**
	 * Re-measures the client objects inside the element (a dialog that opened after the page
	 * loaded): each gets its current rectangle, and its resize hook runs without sending events.
	 */
	window.ZQIWUpdateRects = function (element) {
		var saved = window.ZQTriggerEvent;
		window.ZQTriggerEvent = false;
		try {
			$.each(iwclObjects(element || document.body), function (i, it) {
				var r = rectOf(it.name);
				if (!r) { return; }
				it.obj.ZQRect = r;
				runHook(it.obj, it.name, "OnZQResize", r);
			});
		} finally {
			window.ZQTriggerEvent = saved;
		}
	};

	/** Checks the radio button whose input id the clicked picture names in data-inputelement. */
	window.CheckRadioGroupItem = function (event) {
		var t = event && (event.currentTarget || event.target || event.srcElement);
		var id = t && $(t).closest("[data-inputelement]").attr("data-inputelement");
		var input = id && document.getElementById(id);
		if (!input || input.disabled) { return false; }
		if (!input.checked) {
			input.checked = true;
			$(input).trigger("change");
		}
		if (input.name) { changed(input.name); }
		return true;
	};

	/**
	 * Fits pictures into their container keeping the aspect ratio.
	 * opts: none (natural size read from the picture), {pictureWidth, pictureHeight},
	 * or {resizeOnLoad: true, $container} (waits for the picture, container given).
	 */
	$.fn.resizeProportional = function (opts) {
		opts = opts || {};
		return this.each(function () {
			var img = this, $img = $(img), tries = 0;
			var fit = function () {
				var $c = opts.$container ? $(opts.$container) : $img.parent();
				var cw = $c.width(), ch = $c.height();
				var pw = opts.pictureWidth || img.naturalWidth || $img.width();
				var ph = opts.pictureHeight || img.naturalHeight || $img.height();
				if (!pw || !ph || !cw || !ch) {
					// The picture or its box may still be without a size (a box laid
					// out after the picture loaded): look again for a second at most.
					if (tries++ < 50) { window.setTimeout(fit, 20); }
					return;
				}
				var s = Math.min(cw / pw, ch / ph);
				$img.css({ width: Math.floor(pw * s) + "px", height: Math.floor(ph * s) + "px" });
			};
			if (opts.resizeOnLoad && !(img.complete && img.naturalWidth)) {
				$img.one("load", fit);
			} else {
				fit();
			}
		});
	};

	// ---------------------------------------------------------------------------------------
	// A data request whose session has ended
	// ---------------------------------------------------------------------------------------

	// A widget's data request ("<base>/IWZQJQ/...": a grid's rows, a tree's nodes, a calendar's
	// events, a lookup's suggestions, a list's items) whose session has ended (it timed out, or
	// the instance behind a proxy that held it is gone) is answered 404 with "X-IW-Session:
	// ended". The user is told once per page, as a failed callback is reported (the page's
	// IWOnCallbackError, else an alert); the widget keeps what it showed, and the page's next
	// callback loads the page again in a new session.
	var sessionEndTold = false;
	$(document).on("ajaxError", function (event, xhr, settings) {
		if (sessionEndTold || !xhr || xhr.status !== 404 || !/\/IWZQJQ\//.test(String(settings && settings.url))) { return; }
		if (xhr.getResponseHeader("X-IW-Session") !== "ended") { return; }
		sessionEndTold = true;
		var message = xhr.responseText || "The page's session has ended: reload the page.";
		if (typeof window.IWCallbackError === "function") {
			window.IWCallbackError(message);
		} else {
			window.alert(message);
		}
	});
}(window, document, jQuery));
