/*
 * The HTML editor (our own, under elRTE 1.3's names and calls; that version is not in the npm registry).
 * $(textarea).elrte(options) puts a rich-text editor in place of each textarea:
 *   toolbar      a preset ("tiny", "compact", "normal", "complete", "maxi") or a name of `toolbars`
 *   panels       {name: [button, ...]} of one's own, toolbars {name: [panel, ...]}
 *   cssClass, cssfiles (style sheets of the edited document), doctype, lang (messages of elRTE.i18n),
 *   height, width, allowSource (a source view), styleWithCSS, absoluteURLs, resizable,
 *   fmAllow + fmOpen(callback) (the image button asks it for an address: callback(url)),
 *   fmDialogOpen(title, content) (shows the editor's dialogs; else the editor's own),
 *   _container (the element the editor fills), responsiveToContainer, updateSizeInterval (elrte.helper.js).
 * The edited document lives in a frame that runs no script (sandboxed, same origin only): HTML from the
 * server, insertions, pastes or the source view never runs in the page. The textarea always holds the
 * current HTML, the source view's text while it shows: it is what the page posts. Leaving the source view's
 * text counts as the editing frame's blur (a blur event of the frame's window).
 * $(textarea).elrte("val"[, html]) and $(textarea).elrte("updateSource"); the textarea's `elrte` object has
 * val, save (replaceable), beforeSave, editor, iframe, setFocus, setCaretAt(0|1, scroll), setEnabled,
 * setReadOnly, refreshSize, destroy(keepValue) and selection.insertText(html) (text is read as HTML, as in
 * elRTE 1.3), selection.selectContents().deleteContents().
 */
(function ($) {
  var PANELS = {
    save: ["save"],
    copypaste: ["copy", "cut", "paste", "pastetext", "pasteformattext", "removeformat", "docstructure"],
    undoredo: ["undo", "redo"],
    style: ["bold", "italic", "underline", "strikethrough", "subscript", "superscript"],
    colors: ["forecolor", "hilitecolor"],
    alignment: ["justifyleft", "justifycenter", "justifyright", "justifyfull"],
    indent: ["outdent", "indent"],
    format: ["formatblock", "fontsize", "fontname"],
    lists: ["insertorderedlist", "insertunorderedlist"],
    elements: ["horizontalrule", "blockquote", "div", "stopfloat", "css", "nbsp", "smiley", "pagebreak"],
    direction: ["ltr", "rtl"],
    links: ["link", "unlink", "anchor"],
    images: ["image"],
    media: ["image", "flash"],
    tables: ["table", "tableprops", "tablerm", "tbrowbefore", "tbrowafter", "tbrowrm", "tbcolbefore", "tbcolafter",
      "tbcolrm", "tbcellprops", "tbcellsmerge", "tbcellsplit"],
    fullscreen: ["fullscreen", "about"]
  };
  var TOOLBARS = {
    tiny: ["style"],
    compact: ["save", "undoredo", "style", "alignment", "lists", "links", "fullscreen"],
    normal: ["save", "copypaste", "undoredo", "style", "alignment", "colors", "indent", "lists", "links", "elements",
      "images", "fullscreen"],
    complete: ["save", "copypaste", "undoredo", "style", "alignment", "colors", "format", "indent", "lists", "links",
      "elements", "media", "fullscreen"],
    maxi: ["save", "copypaste", "undoredo", "style", "alignment", "direction", "colors", "format", "indent", "lists",
      "links", "elements", "media", "tables", "fullscreen"]
  };
  // Titles (the messages a language file translates) and the glyph each button shows.
  var TITLES = {
    save: "Save", copy: "Copy", cut: "Cut", paste: "Paste", pastetext: "Paste only text",
    pasteformattext: "Paste formatted text", removeformat: "Clean format", docstructure: "Toggle display document structure",
    undo: "Undo last action", redo: "Redo previous action", bold: "Bold", italic: "Italic", underline: "Underline",
    strikethrough: "Strikethrough", subscript: "Subscript", superscript: "Superscript", forecolor: "Font color",
    hilitecolor: "Background color", justifyleft: "Align left", justifycenter: "Center", justifyright: "Align right",
    justifyfull: "Align full", outdent: "Outdent", indent: "Indent", formatblock: "Format", fontsize: "Font size",
    fontname: "Font", insertorderedlist: "Ordered list", insertunorderedlist: "Unordered list",
    horizontalrule: "Horizontal rule", blockquote: "Blockquote", div: "Block element (DIV)", stopfloat: "Stop element floating",
    css: "Css style and class", nbsp: "Non breakable space", smiley: "Smiley", pagebreak: "Page break",
    ltr: "Left to right", rtl: "Right to left", link: "Link", unlink: "Delete link", anchor: "Bookmark", image: "Image",
    flash: "Flash", table: "Table", tableprops: "Table properties", tablerm: "Delete table",
    tbrowbefore: "Insert row before", tbrowafter: "Insert row after", tbrowrm: "Delete row",
    tbcolbefore: "Insert column before", tbcolafter: "Insert column after", tbcolrm: "Delete column",
    tbcellprops: "Table cell properties", tbcellsmerge: "Merge table cells", tbcellsplit: "Split cell",
    fullscreen: "Full screen", about: "About this software", Editor: "Editor", Source: "Source", OK: "OK",
    Cancel: "Cancel", URL: "URL", Name: "Name", Rows: "Rows", Columns: "Columns", Color: "Color", Text: "Text",
    "Css class": "Css class", Width: "Width", Border: "Border", Alignment: "Alignment"
  };
  var GLYPHS = {
    save: "\u2714", copy: "Cp", cut: "\u2702", paste: "Ps", pastetext: "T\u2193", pasteformattext: "\u00B6\u2193",
    removeformat: "T\u0338", docstructure: "\u2637", undo: "\u21B6", redo: "\u21B7", bold: "B", italic: "I",
    underline: "U", strikethrough: "S", subscript: "x\u2082", superscript: "x\u00B2", forecolor: "A", hilitecolor: "\u2588",
    justifyleft: "\u2263", justifycenter: "\u2261", justifyright: "\u2262", justifyfull: "\u2630", outdent: "\u21E4",
    indent: "\u21E5", insertorderedlist: "1.", insertunorderedlist: "\u2022", horizontalrule: "\u2015",
    blockquote: "\u201C", div: "\u25A1", stopfloat: "\u2913", css: "{}", nbsp: "\u2423", smiley: "\u263A",
    pagebreak: "\u2702\u2015", ltr: "\u21E8", rtl: "\u21E6", link: "\u221E", unlink: "\u2260", anchor: "\u2693",
    image: "\u25A7", flash: "Fl", table: "\u25A6", tableprops: "\u25A6\u2699", tablerm: "\u25A6\u2715",
    tbrowbefore: "\u2191\u2550", tbrowafter: "\u2193\u2550", tbrowrm: "\u2550\u2715", tbcolbefore: "\u2190\u2551",
    tbcolafter: "\u2192\u2551", tbcolrm: "\u2551\u2715", tbcellprops: "\u25A2\u2699", tbcellsmerge: "\u25A3",
    tbcellsplit: "\u25EB", fullscreen: "\u21F1", about: "?"
  };
  var SIMPLE = {
    bold: "bold", italic: "italic", underline: "underline", strikethrough: "strikeThrough", subscript: "subscript",
    superscript: "superscript", justifyleft: "justifyLeft", justifycenter: "justifyCenter", justifyright: "justifyRight",
    justifyfull: "justifyFull", outdent: "outdent", indent: "indent", insertorderedlist: "insertOrderedList",
    insertunorderedlist: "insertUnorderedList", horizontalrule: "insertHorizontalRule", undo: "undo", redo: "redo",
    removeformat: "removeFormat", unlink: "unlink", copy: "copy", cut: "cut"
  };
  var DEFAULTS = {
    doctype: "<!DOCTYPE html>", cssClass: "el-rte", cssfiles: [], absoluteURLs: true, allowSource: true, lang: "en",
    styleWithCSS: false, height: 0, width: 0, fmAllow: true, fmOpen: null, fmDialogOpen: null, toolbar: "normal",
    panels: {}, toolbars: {}, resizable: true
  };
  // Addresses a link or a picture may take: the web's, mail, or relative ones; never script.
  function safeUrl(url) {
    url = $.trim(String(url || ""));
    if (!url) return "";
    var scheme = /^([a-z][a-z0-9+.\-]*):/i.exec(url);
    if (scheme && !/^(https?|mailto|ftp)$/i.test(scheme[1])) return "";
    return url;
  }

  function elRTE(target, opts) {
    var self = this;
    this.o = $.extend({}, DEFAULTS, opts);
    this.lang = this.o.lang;
    this.target = target;
    this.$target = $(target);
    this.name = target.name || target.id;
    this.originalValue = target.value;
    this.enabled = true;
    this.readOnly = false;
    this.sourceView = false;
    this.o.panels = $.extend({}, PANELS, this.o.panels);
    this.o.toolbars = $.extend({}, TOOLBARS, this.o.toolbars);

    this.editor = $('<div class="el-rte ' + (this.o.cssClass === "el-rte" ? "" : "el-rte-own") + '"></div>');
    if (this.o.cssClass && this.o.cssClass !== "el-rte") this.editor.addClass(this.o.cssClass);
    this.toolbar = $('<div class="toolbar" role="toolbar"></div>').attr("aria-label", this.i18n("Editor"));
    this.workzone = $('<div class="workzone"></div>');
    this.iframe = document.createElement("iframe");
    // Same origin, so that the page reaches the document; no script runs inside it.
    this.iframe.setAttribute("sandbox", "allow-same-origin");
    this.iframe.setAttribute("title", this.i18n("Editor"));
    this.iframe.setAttribute("frameborder", "0");
    this.source = $('<textarea class="elrte-source" spellcheck="false"></textarea>')
      .attr("aria-label", this.i18n("Source")).hide();
    this.tabs = $('<div class="tabsbar"></div>');
    this.workzone.append(this.iframe, this.source);
    this.editor.append(this.toolbar, this.workzone, this.tabs);
    this.$target.hide().after(this.editor);

    this.doc = this.iframe.contentDocument;
    var css = "";
    $.each(this.o.cssfiles || [], function (i, f) {
      var url = safeUrl(f);
      if (url) css += '<link rel="stylesheet" type="text/css" href="' + $("<div/>").text(url).html().replace(/"/g, "&quot;") + '">';
    });
    this.doc.open();
    this.doc.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\">" +
      "<style>body{margin:6px;font:13px/1.4 sans-serif;min-height:90%;color:#000;background:#fff}" +
      "body.el-rte-structure *{outline:1px dashed #999}body.el-rte-readonly{background:#f6f6f6}</style>" + css +
      "</head><body></body></html>");
    this.doc.close();
    this.body = this.doc.body;
    this.body.contentEditable = "true";
    this.body.setAttribute("role", "textbox");
    this.body.setAttribute("aria-multiline", "true");
    try { this.doc.execCommand("styleWithCSS", false, !!this.o.styleWithCSS); } catch (e) { /* older engines */ }
    this.body.innerHTML = this.originalValue || "";

    this.selection = new Selection(this);
    this.buildToolbar();
    if (this.o.allowSource) this.buildTabs();
    // Every change reaches the textarea at once.
    var sync = function () { self.updateSource(); };
    $(this.doc).on("input keyup paste cut drop", sync);
    if (window.MutationObserver)
      new MutationObserver(sync).observe(this.body, { childList: true, subtree: true, characterData: true, attributes: true });
    this.source.on("input", function () { self.target.value = this.value; });
    // Leaving the source view's text leaves the editor as the editing frame's blur does: what the page
    // hooks on that blur (the server's save, which marks the textarea for the next callback) runs for
    // edits made in the source view too.
    this.source.on("blur", function () {
      var win = self.iframe.contentWindow;
      if (win && self.target.elrte === self) win.dispatchEvent(new FocusEvent("blur"));
    });
    this.refreshSize();
    target.elrte = this;
    if ($.isFunction(elRTE.afterCreate)) elRTE.afterCreate(this);
  }

  elRTE.i18n = { en: {} };
  elRTE.prototype.version = "1.3";
  elRTE.prototype.i18Messages = elRTE.i18n;

  $.extend(elRTE.prototype, {
    i18n: function (msg) {
      var m = elRTE.i18n[this.lang];
      return (m && m[msg]) || TITLES[msg] || msg;
    },
    // --- content ------------------------------------------------------------------
    val: function (html) {
      if (html === undefined) return this.sourceView ? this.source.val() : this.body.innerHTML;
      // Parsed by the frame's document: nothing in it runs.
      this.body.innerHTML = String(html);
      if (this.sourceView) this.source.val(this.body.innerHTML);
      this.updateSource();
      return this;
    },
    updateSource: function () {
      this.target.value = this.val();
      return this;
    },
    beforeSave: function () {
      if (this.sourceView) this.body.innerHTML = this.source.val();
      this.target.value = this.val();
    },
    save: function () {
      this.beforeSave();
      this.editor.parents("form").submit();
    },
    // --- state --------------------------------------------------------------------
    setFocus: function () {
      if (this.sourceView) { this.source.focus(); return; }
      this.iframe.contentWindow.focus();
      this.body.focus();
    },
    setCaretAt: function (pos, scroll) {
      this.setFocus();
      var sel = this.doc.getSelection(), r = this.doc.createRange();
      r.selectNodeContents(this.body);
      r.collapse(!pos);
      sel.removeAllRanges();
      sel.addRange(r);
      if (scroll) this.doc.documentElement.scrollTop = pos ? this.doc.documentElement.scrollHeight : 0;
    },
    editable: function () {
      var on = this.enabled && !this.readOnly;
      this.body.contentEditable = on ? "true" : "false";
      this.body.setAttribute("aria-readonly", on ? "false" : "true");
      $(this.body).toggleClass("el-rte-readonly", !on);
      this.source.prop("readOnly", !on);
      this.toolbar.find("button,select").prop("disabled", !on);
      this.tabs.find("button").prop("disabled", !this.enabled);
    },
    setEnabled: function (on) {
      this.enabled = !!on;
      this.editor.toggleClass("disabled", !this.enabled);
      this.editable();
    },
    setReadOnly: function (on) {
      this.readOnly = !!on;
      this.editor.toggleClass("readonly", this.readOnly);
      this.editable();
    },
    refreshSize: function () {
      var $c = this.o._container && $(this.o._container).length ? $(this.o._container) : null;
      var w = $c ? $c.width() : (this.o.width || this.editor.parent().width());
      var h = $c ? $c.height() : (this.o.height || 300);
      if (this.editor.hasClass("fullscreen")) { w = $(window).width(); h = $(window).height(); }
      this.editor.css({ width: w, height: h });
      var zone = h - this.toolbar.outerHeight(true) - this.tabs.outerHeight(true) - 2;
      if (zone < 40) zone = 40;
      this.workzone.css({ height: zone });
      $(this.iframe).css({ width: "100%", height: zone });
      this.source.css({ width: "100%", height: zone });
    },
    destroy: function (keepValue) {
      if (keepValue) this.beforeSave();
      else this.target.value = this.originalValue;
      if (this.sizeTimer) clearInterval(this.sizeTimer);
      this.editor.remove();
      this.$target.show();
      this.target.elrte = undefined;
      try { delete this.target.elrte; } catch (e) { /* kept undefined */ }
    },
    // --- source view --------------------------------------------------------------
    buildTabs: function () {
      var self = this;
      var editorTab = $('<button type="button" class="tab editor active" aria-pressed="true"></button>').text(this.i18n("Editor"));
      var sourceTab = $('<button type="button" class="tab source" aria-pressed="false"></button>').text(this.i18n("Source"));
      editorTab.on("click", function () { self.showSource(false); });
      sourceTab.on("click", function () { self.showSource(true); });
      this.tabs.append(editorTab, sourceTab);
    },
    showSource: function (on) {
      if (on === this.sourceView) return;
      if (on) {
        this.source.val(this.body.innerHTML).show();
        $(this.iframe).hide();
      } else {
        this.body.innerHTML = this.source.val();
        this.source.hide();
        $(this.iframe).show();
      }
      this.sourceView = on;
      this.tabs.find(".editor").toggleClass("active", !on).attr("aria-pressed", String(!on));
      this.tabs.find(".source").toggleClass("active", on).attr("aria-pressed", String(on));
      this.toolbar.find("button,select").prop("disabled", on || !this.enabled || this.readOnly);
      this.updateSource();
      this.target.value = this.val();
    },
    // --- toolbar ------------------------------------------------------------------
    buttons: function () {
      var o = this.o, list = [];
      var panels = o.toolbars[o.toolbar] || o.toolbars.normal;
      $.each(panels, function (i, p) {
        var ul = { name: p, buttons: [] };
        $.each(o.panels[p] || [], function (j, b) { ul.buttons.push(b); });
        list.push(ul);
      });
      return list;
    },
    buildToolbar: function () {
      var self = this;
      $.each(this.buttons(), function (i, panel) {
        var $p = $('<ul class="panel-' + panel.name.replace(/[^a-z0-9_\-]/gi, "") + '"></ul>');
        $.each(panel.buttons, function (j, name) {
          if (!TITLES[name] || name === "elfinder") return;
          var $li = $('<li></li>').appendTo($p);
          if (name === "formatblock" || name === "fontsize" || name === "fontname") {
            $li.append(self.selectFor(name));
            return;
          }
          $('<button type="button"></button>').addClass("elrte-btn elrte-btn-" + name)
            .attr({ title: self.i18n(name), "aria-label": self.i18n(name), "data-button": name })
            .text(GLYPHS[name] || name)
            .on("mousedown", function (e) { e.preventDefault(); })
            .on("click", function () { self.exec(name); })
            .appendTo($li);
        });
        if ($p.children().length) self.toolbar.append($p);
      });
    },
    selectFor: function (name) {
      var self = this, values;
      if (name === "formatblock")
        values = [["", this.i18n("Format")], ["p", "Paragraph"], ["h1", "Heading 1"], ["h2", "Heading 2"],
          ["h3", "Heading 3"], ["h4", "Heading 4"], ["pre", "Preformatted"], ["address", "Address"]];
      else if (name === "fontsize")
        values = [["", this.i18n("Font size")], ["1", "xx-small"], ["2", "x-small"], ["3", "small"], ["4", "medium"],
          ["5", "large"], ["6", "x-large"], ["7", "xx-large"]];
      else
        values = [["", this.i18n("Font")], ["sans-serif", "Sans serif"], ["serif", "Serif"], ["monospace", "Monospace"],
          ["Arial", "Arial"], ["Georgia", "Georgia"], ["Verdana", "Verdana"]];
      var $s = $('<select></select>').addClass("elrte-select elrte-btn-" + name)
        .attr({ title: this.i18n(name), "aria-label": this.i18n(name), "data-button": name });
      $.each(values, function (i, v) { $("<option></option>").attr("value", v[0]).text(v[1]).appendTo($s); });
      $s.on("change", function () {
        var v = $(this).val();
        $(this).val("");
        if (!v) return;
        if (name === "formatblock") self.command("formatBlock", "<" + v + ">");
        else if (name === "fontsize") self.command("fontSize", v);
        else self.command("fontName", v);
      });
      return $s;
    },
    command: function (cmd, value) {
      if (!this.enabled || this.readOnly) return;
      this.setFocus();
      try { this.doc.execCommand(cmd, false, value === undefined ? null : value); } catch (e) { /* not supported */ }
      this.updateSource();
    },
    insertNode: function (node) {
      this.setFocus();
      var sel = this.doc.getSelection();
      var r = sel.rangeCount ? sel.getRangeAt(0) : null;
      if (!r || !this.body.contains(r.commonAncestorContainer)) {
        r = this.doc.createRange();
        r.selectNodeContents(this.body);
        r.collapse(false);
      }
      r.deleteContents();
      r.insertNode(node);
      r.setStartAfter(node);
      r.collapse(true);
      sel.removeAllRanges();
      sel.addRange(r);
      this.updateSource();
    },
    element: function (tag, attrs, text) {
      var el = this.doc.createElement(tag);
      $.each(attrs || {}, function (k, v) { if (v !== "" && v !== undefined) el.setAttribute(k, v); });
      if (text) el.appendChild(this.doc.createTextNode(text));
      return el;
    },
    current: function (tags) {
      var sel = this.doc.getSelection();
      var n = sel.rangeCount ? sel.getRangeAt(0).startContainer : null;
      for (; n && n !== this.body; n = n.parentNode)
        if (n.nodeType === 1 && (!tags || $.inArray(n.nodeName.toLowerCase(), tags) >= 0)) return n;
      return null;
    },
    // A dialog of fields ([{name, label, type, value}]); ok(values) on OK.
    dialog: function (title, fields, ok) {
      var self = this, sel = this.doc.getSelection();
      var saved = sel.rangeCount ? sel.getRangeAt(0).cloneRange() : null;
      var $form = $('<div class="elrte-dialog-content"></div>');
      var id = "elrte-dlg-" + (++elRTE.dialogs);
      $.each(fields, function (i, f) {
        var $row = $('<div class="elrte-dialog-row"></div>').appendTo($form);
        $('<label></label>').attr("for", id + "-" + i).text(self.i18n(f.label)).appendTo($row);
        var $in = f.type === "textarea" ? $('<textarea rows="5"></textarea>') : $('<input>').attr("type", f.type || "text");
        $in.attr({ id: id + "-" + i, name: f.name }).val(f.value || "").appendTo($row);
      });
      var restore = function () {
        if (!saved) return;
        self.setFocus();
        sel.removeAllRanges();
        sel.addRange(saved);
      };
      var done = function (accept) {
        var values = {};
        $form.find("input,textarea").each(function () { values[this.name] = $(this).val(); });
        if ($.isFunction(self.o.fmDialogOpen)) $form.remove();
        else $wrap.remove();
        restore();
        if (accept) ok(values);
      };
      var $buttons = $('<div class="elrte-dialog-buttons"></div>').appendTo($form);
      $('<button type="button" class="ok"></button>').text(this.i18n("OK")).on("click", function () { done(true); }).appendTo($buttons);
      $('<button type="button" class="cancel"></button>').text(this.i18n("Cancel")).on("click", function () { done(false); }).appendTo($buttons);
      $form.on("keydown", function (e) {
        if (e.keyCode === 27) done(false);
        if (e.keyCode === 13 && e.target.nodeName !== "TEXTAREA") { e.preventDefault(); done(true); }
      });
      var $wrap = null;
      if ($.isFunction(this.o.fmDialogOpen)) {
        this.o.fmDialogOpen.call(this, this.i18n(title), $form);
      } else {
        $wrap = $('<div class="elrte-dialog" role="dialog" aria-modal="true"></div>').attr("aria-label", this.i18n(title));
        $('<div class="elrte-dialog-title"></div>').text(this.i18n(title)).appendTo($wrap);
        $wrap.append($form).appendTo(this.editor);
      }
      $form.find("input,textarea").first().focus();
    },
    exec: function (name) {
      var self = this;
      if (!this.enabled || (this.readOnly && name !== "about" && name !== "fullscreen")) return;
      if (SIMPLE[name]) { this.command(SIMPLE[name]); return; }
      switch (name) {
        case "save": this.save(); break;
        case "paste": case "pasteformattext": case "pastetext":
          this.dialog(name, [{ name: "text", label: "Text", type: "textarea" }], function (v) {
            if (name === "pastetext") self.command("insertText", v.text);
            else self.selection.insertText(v.text);
          });
          break;
        case "docstructure": $(this.body).toggleClass("el-rte-structure"); break;
        case "forecolor": case "hilitecolor":
          this.dialog(name, [{ name: "color", label: "Color", type: "color", value: "#000000" }], function (v) {
            if (/^#[0-9a-f]{6}$/i.test(v.color)) self.command(name === "forecolor" ? "foreColor" : "hiliteColor", v.color);
          });
          break;
        case "blockquote": this.command("formatBlock", "<blockquote>"); break;
        case "div": this.command("formatBlock", "<div>"); break;
        case "stopfloat": this.insertNode(this.element("div", { style: "clear:both" })); break;
        case "nbsp": this.command("insertText", "\u00A0"); break;
        case "smiley": this.command("insertText", "\u263A"); break;
        case "pagebreak": this.insertNode(this.element("div", { style: "page-break-after:always" })); break;
        case "css":
          var el = this.current();
          if (!el) return;
          this.dialog(name, [{ name: "cls", label: "Css class", value: el.className }], function (v) {
            el.className = v.cls;
            self.updateSource();
          });
          break;
        case "ltr": case "rtl":
          var block = this.current(["p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "li", "td", "blockquote"]);
          if (block) block.setAttribute("dir", name); else this.body.setAttribute("dir", name);
          this.updateSource();
          break;
        case "link":
          this.dialog(name, [{ name: "url", label: "URL" }], function (v) {
            var url = safeUrl(v.url);
            if (url) self.command("createLink", url);
          });
          break;
        case "anchor":
          this.dialog(name, [{ name: "name", label: "Name" }], function (v) {
            if (v.name) self.insertNode(self.element("a", { name: v.name }));
          });
          break;
        case "image":
          var put = function (url) {
            url = safeUrl(url);
            if (url) self.insertNode(self.element("img", { src: url, alt: "" }));
          };
          if (this.o.fmAllow && $.isFunction(this.o.fmOpen)) this.o.fmOpen.call(this, put);
          else this.dialog(name, [{ name: "url", label: "URL" }], function (v) { put(v.url); });
          break;
        case "flash":
          this.dialog(name, [{ name: "url", label: "URL" }], function (v) {
            var url = safeUrl(v.url);
            if (url) self.insertNode(self.element("embed", { src: url, type: "application/x-shockwave-flash" }));
          });
          break;
        case "table":
          this.dialog(name, [{ name: "rows", label: "Rows", type: "number", value: "2" },
            { name: "cols", label: "Columns", type: "number", value: "2" }], function (v) {
            var rows = Math.min(Math.max(parseInt(v.rows, 10) || 1, 1), 50);
            var cols = Math.min(Math.max(parseInt(v.cols, 10) || 1, 1), 20);
            var t = self.element("table", { border: "1" }), tb = self.doc.createElement("tbody");
            t.appendChild(tb);
            for (var r = 0; r < rows; r++) {
              var tr = self.doc.createElement("tr");
              for (var c = 0; c < cols; c++) tr.appendChild(self.element("td", {}, "\u00A0"));
              tb.appendChild(tr);
            }
            self.insertNode(t);
          });
          break;
        default: this.tableCommand(name);
      }
      if (name === "fullscreen") {
        this.editor.toggleClass("fullscreen");
        this.refreshSize();
      } else if (name === "about") {
        this.dialog("about", [{ name: "about", label: "elRTE " + this.version, type: "text", value: "elRTE " + this.version }],
          function () {});
      }
    },
    tableCommand: function (name) {
      var cell = this.current(["td", "th"]), table = this.current(["table"]);
      if (!table) return;
      var self = this, row = cell ? cell.parentNode : null;
      var index = cell ? $(cell).index() : -1;
      switch (name) {
        case "tablerm": $(table).remove(); break;
        case "tableprops":
          this.dialog(name, [{ name: "border", label: "Border", value: table.getAttribute("border") || "" },
            { name: "width", label: "Width", value: table.getAttribute("width") || "" }], function (v) {
            $.each(["border", "width"], function (i, k) {
              if (/^\d{1,4}%?$/.test(v[k])) table.setAttribute(k, v[k]); else table.removeAttribute(k);
            });
            self.updateSource();
          });
          return;
        case "tbrowbefore": case "tbrowafter":
          if (!row) return;
          var nr = row.cloneNode(true);
          $(nr).children().html("&nbsp;");
          if (name === "tbrowbefore") row.parentNode.insertBefore(nr, row); else row.parentNode.insertBefore(nr, row.nextSibling);
          break;
        case "tbrowrm": if (row) $(row).remove(); break;
        case "tbcolbefore": case "tbcolafter": case "tbcolrm":
          if (index < 0) return;
          $(table).find("tr").each(function () {
            var c = $(this).children().eq(index);
            if (!c.length) return;
            if (name === "tbcolrm") { c.remove(); return; }
            var nc = self.element(c[0].nodeName.toLowerCase(), {}, "\u00A0");
            if (name === "tbcolbefore") c.before(nc); else c.after(nc);
          });
          break;
        case "tbcellprops":
          if (!cell) return;
          this.dialog(name, [{ name: "align", label: "Alignment", value: cell.getAttribute("align") || "" }], function (v) {
            if (/^(left|center|right|justify)$/.test(v.align)) cell.setAttribute("align", v.align);
            else cell.removeAttribute("align");
            self.updateSource();
          });
          return;
        case "tbcellsmerge":
          if (!cell || !cell.nextElementSibling) return;
          var next = cell.nextElementSibling;
          cell.colSpan = (cell.colSpan || 1) + (next.colSpan || 1);
          while (next.firstChild) cell.appendChild(next.firstChild);
          $(next).remove();
          break;
        case "tbcellsplit":
          if (!cell || (cell.colSpan || 1) < 2) return;
          cell.colSpan = cell.colSpan - 1;
          $(cell).after(this.element(cell.nodeName.toLowerCase(), {}, "\u00A0"));
          break;
        default: return;
      }
      this.updateSource();
    }
  });
  elRTE.dialogs = 0;

  // The editor's selection: insertions go where the caret is (the end when the caret is elsewhere).
  function Selection(rte) { this.rte = rte; }
  $.extend(Selection.prototype, {
    range: function () {
      var rte = this.rte, sel = rte.doc.getSelection();
      var r = sel.rangeCount ? sel.getRangeAt(0) : null;
      if (!r || !rte.body.contains(r.commonAncestorContainer)) {
        r = rte.doc.createRange();
        r.selectNodeContents(rte.body);
        r.collapse(false);
        sel.removeAllRanges();
        sel.addRange(r);
      }
      return r;
    },
    selectContents: function () {
      var rte = this.rte, sel = rte.doc.getSelection(), r = rte.doc.createRange();
      r.selectNodeContents(rte.body);
      sel.removeAllRanges();
      sel.addRange(r);
      return this;
    },
    deleteContents: function () {
      this.range().deleteContents();
      this.rte.updateSource();
      return this;
    },
    // The text is HTML, parsed by the frame's own document.
    insertText: function (html) {
      var rte = this.rte;
      if (rte.sourceView) rte.showSource(false);
      var r = this.range();
      var frag = r.createContextualFragment(String(html));
      var last = frag.lastChild;
      r.deleteContents();
      r.insertNode(frag);
      if (last) {
        r.setStartAfter(last);
        r.collapse(true);
        var sel = rte.doc.getSelection();
        sel.removeAllRanges();
        sel.addRange(r);
      }
      rte.updateSource();
      return this;
    }
  });

  window.elRTE = elRTE;

  $.fn.elrte = function (o, v) {
    if (typeof o === "string") {
      var first = this.get(0);
      var rte = first && first.elrte;
      if (o === "val") {
        if (v === undefined) return rte ? rte.val() : (first ? first.value : undefined);
        return this.each(function () { if (this.elrte) this.elrte.val(v); else this.value = v; });
      }
      if (o === "updateSource") return this.each(function () { if (this.elrte) this.elrte.updateSource(); });
      return this;
    }
    return this.each(function () {
      if (!this.elrte && this.nodeName === "TEXTAREA") new elRTE(this, o || {});
    });
  };
})(jQuery);
