/*
 * The file upload's widget: qq.FileUploader.
 *
 *   var up = new qq.FileUploader({ element: el, action: url, ... });
 *
 * A button (a file input over it), a drop area and a list of the files with their progress. Every
 * file goes to the server on its own as a POST of its raw bytes (application/octet-stream), its name
 * in the query field named by "inputName" and in the header "X-File-Name", with the page's request
 * token. The server answers a JSON object ({success:true}, or success false and a reason); the
 * answer is read as data, never run.
 *
 * Options: debug, action, params, button, multiple, maxConnections, allowedExtensions, acceptFiles,
 * sizeLimit, minSizeLimit, autoUpload, inputName, customHeaders, element, listElement (a function
 * answering the list's element), extraDropzones (a function answering more drop elements), template,
 * fileTemplate, classes, messages, dragText, uploadButtonText, cancelButtonText, failUploadText,
 * hoverClass, focusClass, multipleFileDropNotAllowedMessage, iwHiddenInputName; events onSubmit
 * (false keeps the file out), onUpload, onProgress, onComplete, onCancel, onError, showMessage.
 * Methods: setParams, uploadStoredFiles, clearStoredFiles, getInProgress, cancelUpload(id).
 *
 * With autoUpload off the chosen files are kept ("stored") until uploadStoredFiles. The files the
 * widget still holds (stored, waiting or being sent) are written as JSON, [{"id":..,"filename":..}],
 * into the hidden input named by iwHiddenInputName, marked changed, so that the server knows them.
 */
(function (window, document) {
	"use strict";

	var qq = window.qq = window.qq || {};

	function extend(target, source) {
		var k;
		if (source) {
			for (k in source) {
				if (Object.prototype.hasOwnProperty.call(source, k) && source[k] !== undefined) { target[k] = source[k]; }
			}
		}
		return target;
	}

	function hasClass(el, name) {
		return !!name && (" " + el.className + " ").indexOf(" " + name + " ") >= 0;
	}
	function addClass(el, name) {
		var parts = String(name || "").split(/\s+/), i;
		for (i = 0; i < parts.length; i++) {
			if (parts[i] && !hasClass(el, parts[i])) { el.className = (el.className ? el.className + " " : "") + parts[i]; }
		}
	}
	function removeClass(el, name) {
		var parts = String(name || "").split(/\s+/), i;
		for (i = 0; i < parts.length; i++) {
			if (parts[i]) {
				el.className = (" " + el.className + " ").replace(" " + parts[i] + " ", " ").replace(/^\s+|\s+$/g, "");
			}
		}
	}
	/** The first element below root that carries the class. */
	function byClass(root, name) {
		if (!root || !name) { return null; }
		var first = String(name).split(/\s+/)[0], list = root.getElementsByTagName("*"), i;
		for (i = 0; i < list.length; i++) {
			if (hasClass(list[i], first)) { return list[i]; }
		}
		return null;
	}
	function show(el, on) {
		if (el) { el.style.display = on ? "" : "none"; }
	}
	function htmlText(text) {
		return String(text === null || text === undefined ? "" : text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
			.replace(/>/g, "&gt;").replace(/"/g, "&quot;").replace(/'/g, "&#39;");
	}
	function element(value) {
		if (value && value.jquery) { return value[0] || null; }
		return value && value.nodeType === 1 ? value : null;
	}
	function call(fn, self, args) {
		return typeof fn === "function" ? fn.apply(self, args) : undefined;
	}

	/** Sizes as the messages show them: "0.1kB", "2.0MB". */
	qq.formatSize = function (bytes) {
		var i = -1;
		do {
			bytes = bytes / 1024;
			i++;
		} while (bytes > 99 && i < 5);
		return Math.max(bytes, 0.1).toFixed(1) + ["kB", "MB", "GB", "TB", "PB", "EB"][i];
	};

	/**
	 * The server's answer as an object: JSON, or the same with bare member names ({success:true}).
	 * It is parsed, never evaluated; anything else answers {}.
	 */
	qq.parseReply = function (text) {
		var out = "", i = 0, c, quote, m, result;
		text = String(text || "");
		try {
			result = JSON.parse(text);
			return result && typeof result === "object" ? result : {};
		} catch (e) { /* maybe bare names */ }
		// Quote the names outside strings that a colon follows.
		while (i < text.length) {
			c = text.charAt(i);
			if (c === "\"" || c === "'") {
				quote = c;
				out += "\"";
				i++;
				while (i < text.length && text.charAt(i) !== quote) {
					if (text.charAt(i) === "\\") { out += text.substr(i, 2); i += 2; continue; }
					out += text.charAt(i) === "\"" ? "\\\"" : text.charAt(i);
					i++;
				}
				out += "\"";
				i++;
				continue;
			}
			m = /^[A-Za-z_$][\w$]*(?=\s*:)/.exec(text.substr(i));
			if (m && /[{,]\s*$/.test(out)) {
				out += "\"" + m[0] + "\"";
				i += m[0].length;
				continue;
			}
			out += c;
			i++;
		}
		try {
			result = JSON.parse(out);
			return result && typeof result === "object" ? result : {};
		} catch (e2) {
			return {};
		}
	};

	var DEFAULT_FILE_TEMPLATE = "<li><span class='qq-progress-bar'></span><span class='qq-upload-spinner'></span>" +
		"<span class='qq-upload-finished'></span><span class='qq-upload-file'></span><span class='qq-upload-size'></span>" +
		"<a class='qq-upload-cancel' href='javascript:void(0)'>{cancelButtonText}</a>" +
		"<span class='qq-upload-failed-text'>{failUploadtext}</span></li>";

	qq.FileUploader = function (options) {
		var self = this, o;
		o = this._options = {
			debug: false,
			action: "/server/upload",
			params: {},
			button: null,
			multiple: true,
			maxConnections: 3,
			allowedExtensions: [],
			acceptFiles: [],
			sizeLimit: 0,
			minSizeLimit: 0,
			autoUpload: true,
			inputName: "qqfile",
			customHeaders: null,
			element: null,
			listElement: null,
			extraDropzones: null,
			template: "<div class='qq-uploader'><div class='qq-upload-drop-area'><span>{dragText}</span></div>" +
				"<div class='qq-upload-button'>{uploadButtonText}</div><ul class='qq-upload-list'></ul></div>",
			fileTemplate: DEFAULT_FILE_TEMPLATE,
			hoverClass: "qq-upload-button-hover",
			focusClass: "qq-upload-button-focus",
			dragText: "Drop files here to upload",
			uploadButtonText: "Upload a file",
			cancelButtonText: "Cancel",
			failUploadText: "Failed",
			multipleFileDropNotAllowedMessage: "You may only drop one file",
			iwHiddenInputName: "",
			onSubmit: null, onUpload: null, onProgress: null, onComplete: null, onCancel: null, onError: null,
			showMessage: function (message) { window.alert(message); }
		};
		extend(o, options);
		o.classes = extend({
			button: "qq-upload-button", drop: "qq-upload-drop-area", dropActive: "qq-upload-drop-area-active",
			dropDisabled: "qq-upload-drop-area-disabled", list: "qq-upload-list", progressBar: "qq-progress-bar",
			file: "qq-upload-file", spinner: "qq-upload-spinner", finished: "qq-upload-finished",
			size: "qq-upload-size", cancel: "qq-upload-cancel", success: "qq-upload-success", fail: "qq-upload-fail",
			successIcon: null, failIcon: null
		}, options && options.classes);
		o.messages = extend({
			typeError: "{file} has an invalid extension. Only {extensions} {isAre} allowed.",
			sizeError: "{file} is too large, maximum file size is {sizeLimit}.",
			minSizeError: "{file} is too small, minimum file size is {minSizeLimit}.",
			emptyError: "{file} is empty, please select files again without it.",
			onLeave: "The files are being uploaded, if you leave now the upload will be cancelled.",
			noFilesError: "No files to upload."
		}, options && options.messages);
		if (!o.fileTemplate) { o.fileTemplate = DEFAULT_FILE_TEMPLATE; }

		this._element = element(o.element);
		if (!this._element) { throw new Error("qq.FileUploader: the element is missing"); }
		this._files = {};
		this._queue = [];
		this._nextId = 0;
		this._hidden = null;

		this._element.innerHTML = String(o.template)
			.replace(/\{dragText\}/g, htmlText(o.dragText))
			.replace(/\{uploadButtonText\}/g, htmlText(o.uploadButtonText));
		this._list = element(call(o.listElement, this, [])) || byClass(this._element, o.classes.list);
		this._button = element(o.button) || byClass(this._element, o.classes.button);
		this._drop = byClass(this._element, o.classes.drop);
		if (this._button) { this._prepareButton(); }
		this._prepareDrop();

		this._onLeave = function () {
			if (self.getInProgress() > 0) { return o.messages.onLeave; }
		};
		if (window.addEventListener) { window.addEventListener("beforeunload", this._onLeave); }
	};

	qq.FileUploader.prototype = {
		log: function (text) {
			if (this._options.debug && window.console) { window.console.log("[FileUploader] " + text); }
		},

		// --- the button ------------------------------------------------------------------------------
		_prepareButton: function () {
			var self = this, o = this._options, b = this._button, st = b.style;
			if (!st.position || st.position === "static") { st.position = "relative"; }
			st.overflow = "hidden";
			st.direction = "ltr";
			b.onmouseover = function () { addClass(b, o.hoverClass); };
			b.onmouseout = function () { removeClass(b, o.hoverClass); };
			this._input = null;
			this._newInput();
			this._inputChanged = function () {
				var input = self._input;
				if (input.files && input.files.length) { self._addFiles(input.files); }
				self._newInput();
			};
		},
		/** A fresh file input over the button (the old one goes, with its files). */
		_newInput: function () {
			var self = this, o = this._options, b = this._button, old = this._input, input;
			input = document.createElement("input");
			input.type = "file";
			input.name = o.inputName;
			if (o.multiple) { input.multiple = true; }
			if (o.acceptFiles && o.acceptFiles.length) { input.accept = o.acceptFiles.join(","); }
			// The mobile upload's source ("camera", "microphone", "camcorder"): the phone opens it at once.
			if (o.mobileCapture) { input.setAttribute("capture", o.mobileCapture); }
			if (old && old.disabled) { input.disabled = true; }
			var st = input.style;
			st.position = "absolute";
			st.right = "0";
			st.top = "0";
			st.margin = "0";
			st.padding = "0";
			st.fontSize = "118px";
			st.fontFamily = "Tahoma, Arial, sans-serif";
			st.cursor = old ? old.style.cursor : "pointer";
			st.opacity = "0";
			st.filter = "alpha(opacity=0)";
			// The field lies unseen over the button: the button's text names it.
			input.setAttribute("aria-label", (b.textContent || "").replace(/^\s+|\s+$/g, ""));
			input.onchange = function () { self._inputChanged(); };
			input.onfocus = function () { addClass(b, o.focusClass); };
			input.onblur = function () { removeClass(b, o.focusClass); };
			if (old && old.parentNode) {
				old.parentNode.replaceChild(input, old);
			} else {
				b.appendChild(input);
			}
			this._input = input;
		},
		_disabled: function () {
			return !!(this._input && this._input.disabled);
		},

		// --- dropping files ----------------------------------------------------------------------------
		_prepareDrop: function () {
			var self = this, o = this._options, zones = [], extra, i;
			if (this._drop) {
				show(this._drop, false);
				zones.push(this._drop);
			}
			extra = call(o.extraDropzones, this, []);
			if (extra) {
				extra = extra.jquery ? extra.toArray() : (extra.length !== undefined ? extra : [extra]);
				for (i = 0; i < extra.length; i++) {
					if (element(extra[i])) { zones.push(element(extra[i])); }
				}
			}
			function hasFiles(e) {
				var types = e.dataTransfer && e.dataTransfer.types, k;
				if (!types) { return false; }
				for (k = 0; k < types.length; k++) { if (types[k] === "Files") { return true; } }
				return false;
			}
			function zoneEvents(zone) {
				zone.addEventListener("dragover", function (e) {
					if (!hasFiles(e)) { return; }
					e.preventDefault();
					e.dataTransfer.dropEffect = self._disabled() ? "none" : "copy";
					addClass(zone, self._disabled() ? o.classes.dropDisabled : o.classes.dropActive);
				});
				zone.addEventListener("dragleave", function () {
					removeClass(zone, o.classes.dropActive);
					removeClass(zone, o.classes.dropDisabled);
				});
				zone.addEventListener("drop", function (e) {
					if (!hasFiles(e)) { return; }
					e.preventDefault();
					removeClass(zone, o.classes.dropActive);
					removeClass(zone, o.classes.dropDisabled);
					show(self._drop, false);
					if (self._disabled()) { return; }
					var files = e.dataTransfer.files;
					if (!o.multiple && files.length > 1) {
						call(o.showMessage, self, [o.multipleFileDropNotAllowedMessage]);
						return;
					}
					self._addFiles(files);
				});
			}
			for (i = 0; i < zones.length; i++) { zoneEvents(zones[i]); }
			if (this._drop && document.addEventListener) {
				var leaveTimer = null;
				document.addEventListener("dragenter", function (e) {
					if (!hasFiles(e)) { return; }
					clearTimeout(leaveTimer);
					show(self._drop, true);
				});
				document.addEventListener("dragleave", function () {
					clearTimeout(leaveTimer);
					leaveTimer = setTimeout(function () { show(self._drop, false); }, 100);
				});
				document.addEventListener("dragover", function (e) {
					if (hasFiles(e)) { clearTimeout(leaveTimer); }
				});
				document.addEventListener("drop", function () { show(self._drop, false); });
			}
		},

		// --- files -----------------------------------------------------------------------------------
		_message: function (text, name) {
			var o = this._options, ext = o.allowedExtensions || [];
			return String(text)
				.replace(/\{file\}/g, name)
				.replace(/\{extensions\}/g, ext.join(", "))
				.replace(/\{isAre\}/g, ext.length === 1 ? "is" : "are")
				.replace(/\{sizeLimit\}/g, qq.formatSize(o.sizeLimit))
				.replace(/\{minSizeLimit\}/g, qq.formatSize(o.minSizeLimit));
		},
		/** The message of a file the options refuse, or "". */
		_refusal: function (file) {
			var o = this._options, m = o.messages, name = file.name, ext = o.allowedExtensions || [], i, ok, dot, own;
			if (ext.length) {
				dot = name.lastIndexOf(".");
				own = dot >= 0 ? name.substr(dot + 1).toLowerCase() : "";
				ok = false;
				for (i = 0; i < ext.length; i++) {
					if (own && String(ext[i]).replace(/^\./, "").toLowerCase() === own) { ok = true; }
				}
				if (!ok) { return this._message(m.typeError, name); }
			}
			if (file.size === 0) { return this._message(m.emptyError, name); }
			if (o.sizeLimit && file.size > o.sizeLimit) { return this._message(m.sizeError, name); }
			if (o.minSizeLimit && file.size < o.minSizeLimit) { return this._message(m.minSizeError, name); }
			return "";
		},
		_addFiles: function (files) {
			var o = this._options, i, file, refusal, id, rec;
			for (i = 0; i < files.length; i++) {
				file = files[i];
				refusal = this._refusal(file);
				if (refusal) {
					call(o.showMessage, this, [refusal]);
					continue;
				}
				id = this._nextId++;
				if (call(o.onSubmit, this, [id, file.name]) === false) { continue; }
				rec = this._files[id] = { id: id, file: file, name: file.name, size: file.size, state: "stored" };
				this._addItem(rec);
				if (o.autoUpload) { this._enqueue(rec); }
			}
			this._startNext();
			this._updateHidden();
		},
		_addItem: function (rec) {
			var self = this, o = this._options, c = o.classes, holder, item;
			if (!this._list) { return; }
			holder = document.createElement("ul");
			holder.innerHTML = String(o.fileTemplate)
				.replace(/\{cancelButtonText\}/g, htmlText(o.cancelButtonText))
				.replace(/\{failUploadtext\}/gi, htmlText(o.failUploadText));
			item = holder.firstChild;
			while (item && item.nodeType !== 1) { item = item.nextSibling; }
			if (!item) { return; }
			rec.item = item;
			item.setAttribute("data-qq-id", String(rec.id));
			var name = byClass(item, c.file);
			if (name) { name.textContent = rec.name; }
			var size = byClass(item, c.size);
			if (size) { size.textContent = qq.formatSize(rec.size); }
			show(byClass(item, c.spinner), false);
			show(byClass(item, c.finished), false);
			show(byClass(item, "qq-upload-failed-text"), false);
			var bar = byClass(item, c.progressBar);
			if (bar) { bar.style.width = "0%"; }
			var cancel = byClass(item, c.cancel);
			if (cancel) {
				cancel.onclick = function () {
					self.cancelUpload(rec.id);
					return false;
				};
			}
			this._list.appendChild(item);
		},
		_enqueue: function (rec) {
			rec.state = "queued";
			show(byClass(rec.item, this._options.classes.spinner), true);
			this._queue.push(rec.id);
		},
		_running: function () {
			var n = 0, k;
			for (k in this._files) {
				if (Object.prototype.hasOwnProperty.call(this._files, k) && this._files[k].state === "uploading") { n++; }
			}
			return n;
		},
		_startNext: function () {
			var max = this._options.maxConnections, rec;
			while (this._queue.length && (!max || max <= 0 || this._running() < max)) {
				rec = this._files[this._queue.shift()];
				if (rec && rec.state === "queued") { this._upload(rec); }
			}
		},
		_url: function (name) {
			var o = this._options, params = extend({}, o.params), parts = [], k, url = String(o.action);
			params[o.inputName] = name;
			for (k in params) {
				if (Object.prototype.hasOwnProperty.call(params, k) && params[k] !== null && params[k] !== undefined) {
					parts.push(encodeURIComponent(k) + "=" + encodeURIComponent(params[k]));
				}
			}
			return url + (url.indexOf("?") < 0 ? "?" : "&") + parts.join("&");
		},
		_upload: function (rec) {
			var self = this, o = this._options, xhr = new XMLHttpRequest(), k;
			rec.state = "uploading";
			rec.xhr = xhr;
			call(o.onUpload, this, [rec.id, rec.name, xhr]);
			xhr.open("POST", this._url(rec.name), true);
			xhr.setRequestHeader("X-Requested-With", "XMLHttpRequest");
			xhr.setRequestHeader("X-File-Name", encodeURIComponent(rec.name));
			xhr.setRequestHeader("Content-Type", "application/octet-stream");
			if (o.customHeaders && typeof o.customHeaders === "object") {
				for (k in o.customHeaders) {
					if (Object.prototype.hasOwnProperty.call(o.customHeaders, k)) { xhr.setRequestHeader(k, o.customHeaders[k]); }
				}
			}
			// The page's request token: an upload changes the server's state.
			if (typeof window.IWTokenHeaders === "function") {
				window.IWTokenHeaders(xhr);
			} else if (typeof window.IWToken === "function") {
				xhr.setRequestHeader("X-IW-Token", window.IWToken());
			}
			if (xhr.upload) {
				xhr.upload.onprogress = function (e) {
					if (e.lengthComputable && rec.state === "uploading") { self._progress(rec, e.loaded, e.total); }
				};
			}
			xhr.onreadystatechange = function () {
				if (xhr.readyState === 4) { self._complete(rec, xhr); }
			};
			this.log("sending " + rec.name);
			xhr.send(rec.file);
		},
		_progress: function (rec, loaded, total) {
			var c = this._options.classes, percent = total ? Math.round(loaded * 100 / total) : 100, size, bar;
			bar = byClass(rec.item, c.progressBar);
			if (bar) { bar.style.width = percent + "%"; }
			size = byClass(rec.item, c.size);
			if (size) { size.textContent = percent + "% from " + qq.formatSize(total); }
			call(this._options.onProgress, this, [rec.id, rec.name, loaded, total]);
		},
		_complete: function (rec, xhr) {
			var o = this._options, c = o.classes, reply, ok, reason;
			if (rec.state !== "uploading") { return; }
			reply = qq.parseReply(xhr.responseText);
			ok = xhr.status === 200 && reply.success === true;
			rec.state = ok ? "done" : "failed";
			rec.xhr = null;
			if (rec.item) {
				show(byClass(rec.item, c.spinner), false);
				show(byClass(rec.item, c.cancel), false);
				var size = byClass(rec.item, c.size);
				if (size) { size.textContent = qq.formatSize(rec.size); }
				var bar = byClass(rec.item, c.progressBar);
				if (bar) { bar.style.width = ok ? "100%" : "0%"; }
				var finished = byClass(rec.item, c.finished);
				if (finished) {
					show(finished, true);
					var icon = ok ? c.successIcon : c.failIcon;
					if (icon && typeof icon === "string") { addClass(finished, icon); }
				}
				addClass(rec.item, ok ? c.success : c.fail);
				show(byClass(rec.item, "qq-upload-failed-text"), !ok);
			}
			if (!ok) {
				reason = reply.reason || reply.error || ("XHR returned response code " + xhr.status);
				rec.reason = reason;
				if (rec.item) { rec.item.setAttribute("title", reason); }
				call(o.onError, this, [rec.id, rec.name, reason]);
			}
			call(o.onComplete, this, [rec.id, rec.name, reply]);
			this._startNext();
			this._updateHidden();
		},

		// --- the server's view of the files --------------------------------------------------------------
		_held: function () {
			var list = [], k, rec;
			for (k in this._files) {
				if (Object.prototype.hasOwnProperty.call(this._files, k)) {
					rec = this._files[k];
					if (rec.state === "stored" || rec.state === "queued" || rec.state === "uploading") {
						list.push({ id: rec.id, filename: rec.name });
					}
				}
			}
			return list;
		},
		_updateHidden: function () {
			var name = this._options.iwHiddenInputName, value, input;
			if (!name) { return; }
			value = JSON.stringify(this._held());
			if (value === this._hidden) { return; }
			this._hidden = value;
			if (typeof window.ZQSetHiddenInputVal === "function") {
				window.ZQSetHiddenInputVal(name, value);
				return;
			}
			input = document.getElementById(name) || document.getElementsByName(name)[0];
			if (input) {
				input.value = value;
				if (typeof window.AddChangedControl === "function") { window.AddChangedControl(name); }
			}
		},

		// --- methods -----------------------------------------------------------------------------------
		setParams: function (params) {
			this._options.params = params || {};
		},
		/** Sends the files kept while autoUpload is off. */
		uploadStoredFiles: function () {
			var k, rec, any = false;
			for (k in this._files) {
				if (Object.prototype.hasOwnProperty.call(this._files, k)) {
					rec = this._files[k];
					if (rec.state === "stored") {
						this._enqueue(rec);
						any = true;
					}
				}
			}
			if (!any) {
				call(this._options.showMessage, this, [this._options.messages.noFilesError]);
				return;
			}
			this._startNext();
			this._updateHidden();
		},
		/** Forgets the files kept while autoUpload is off. */
		clearStoredFiles: function () {
			var k, rec;
			for (k in this._files) {
				if (Object.prototype.hasOwnProperty.call(this._files, k)) {
					rec = this._files[k];
					if (rec.state === "stored") {
						rec.state = "cleared";
						if (rec.item && rec.item.parentNode) { rec.item.parentNode.removeChild(rec.item); }
					}
				}
			}
			this._updateHidden();
		},
		/** The number of files waiting or being sent. */
		getInProgress: function () {
			var n = 0, k, s;
			for (k in this._files) {
				if (Object.prototype.hasOwnProperty.call(this._files, k)) {
					s = this._files[k].state;
					if (s === "queued" || s === "uploading") { n++; }
				}
			}
			return n;
		},
		/** Stops a file that is kept, waiting or being sent, and takes it off the list. */
		cancelUpload: function (id) {
			var rec = this._files[id], xhr;
			if (!rec || (rec.state !== "stored" && rec.state !== "queued" && rec.state !== "uploading")) { return; }
			rec.state = "cancelled";
			xhr = rec.xhr;
			rec.xhr = null;
			if (xhr) { xhr.abort(); }
			if (rec.item && rec.item.parentNode) { rec.item.parentNode.removeChild(rec.item); }
			call(this._options.onCancel, this, [rec.id, rec.name]);
			this._startNext();
			this._updateHidden();
		}
	};
}(window, document));
