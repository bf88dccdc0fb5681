/*
 * The markup editor (our own, under markItUp 1.1.14's name and calls; that version is not in the npm
 * registry). $(textarea).markItUp(settings) wraps the textarea (class "markItUpEditor") in
 *   div.markItUp[.<nameSpace>] > div.markItUpContainer > div.markItUpHeader (the toolbar), the
 *   textarea, div.markItUpFooter (with div.markItUpResizeHandle when resizeHandle is on)
 * and answers the toolbar and the keys; the editor takes the size the textarea's style gave it (the
 * textarea gives up the room of the toolbar and the footer). Settings:
 *   markupSet      the buttons: name, className, key (Ctrl + key runs it), openWith, closeWith,
 *                  replaceWith, openBlockWith, closeBlockWith, placeHolder, multiline (each line of
 *                  the selection wrapped), beforeInsert/afterInsert/beforeMultiInsert/
 *                  afterMultiInsert(h), dropMenu (a menu of further buttons), separator, call
 *                  ("preview"); a text member may be a function(h) answering the text, and
 *                  [![Label:!:default]!] in it asks the visitor for a value
 *   onEnter, onShiftEnter, onCtrlEnter, onTab   the same insertion rules for those keys
 *   beforeInsert, afterInsert(h)                 around every insertion
 *   previewInWindow ("width=800, ..." opens a window), previewInElement (a selector), else before or
 *   after the editor (previewPosition), the preview always in a sandboxed frame without scripts (a
 *   text written by someone else is shown, never run in the page); previewAutoRefresh; the content goes through
 *   previewParser(content), or is POSTed to previewParserPath as previewParserVar (the answer is
 *   shown), or is put into the template at previewTemplatePath in place of "<!-- content -->".
 * $(textarea).markItUp("remove") gives the plain textarea back.
 * Every insertion raises "input" on the textarea, as typing does.
 */
(function ($) {
  "use strict";

  var DEFAULTS = {
    id: "", nameSpace: "", root: "", previewInWindow: "", previewInElement: "", previewAutoRefresh: true,
    previewPosition: "after", previewTemplatePath: "templates/preview.txt", previewParser: false,
    previewParserPath: "", previewParserVar: "data", resizeHandle: true, beforeInsert: "", afterInsert: "",
    onEnter: {}, onShiftEnter: {}, onCtrlEnter: {}, onTab: {}, markupSet: []
  };
  var uid = 0;

  function selectionOf(area) {
    return { start: area.selectionStart, end: area.selectionEnd, text: area.value.substring(area.selectionStart, area.selectionEnd) };
  }

  function changed(area) {
    var e;
    try {
      e = new Event("input", { bubbles: true });
    } catch (x) {
      e = document.createEvent("Event");
      e.initEvent("input", true, false);
    }
    area.dispatchEvent(e);
  }

  // [![Label:!:default]!] asks for a value; a function answers the text itself.
  function textOf(value, h) {
    if (typeof value === "function") { value = value(h); }
    if (value === undefined || value === null) { return ""; }
    return String(value).replace(/\[!\[(.*?)\]!\]/g, function (all, inner) {
      var parts = inner.split(":!:");
      var answer = window.prompt(parts[0], parts[1] || "");
      if (answer === null) { throw "markItUp.cancel"; }
      return answer;
    });
  }

  function Editor(area, options) {
    var self = this;
    this.area = area;
    this.$area = $(area);
    this.options = options;
    this.previewWindow = null;
    this.$preview = null;
    // The editor takes the place the textarea had: the textarea gives up what the toolbar and the
    // footer need.
    var px = function (v, measured) { return /px$/.test(v) ? parseFloat(v) : measured; };
    var width0 = px(area.style.width, area.offsetWidth), height0 = px(area.style.height, area.offsetHeight);
    var id = options.id || area.id || "markItUp" + (++uid);
    this.$outer = $('<div class="markItUp"></div>').attr("id", "markItUp" + id.charAt(0).toUpperCase() + id.substring(1));
    if (options.nameSpace) { this.$outer.addClass(options.nameSpace); }
    this.$container = $('<div class="markItUpContainer"></div>');
    this.$header = $('<div class="markItUpHeader" role="toolbar" aria-label="Markup"></div>');
    this.$footer = $('<div class="markItUpFooter"></div>');
    this.$area.wrap(this.$outer).wrap(this.$container);
    this.$outer = this.$area.closest(".markItUp");
    this.$container = this.$area.parent();
    this.$area.addClass("markItUpEditor").before(this.$header).after(this.$footer);
    if (!area.getAttribute("aria-label") && !(area.id && $("label[for='" + area.id + "']").length)) {
      area.setAttribute("aria-label", "Markup editor");
      this.labelled = true;
    }
    this.buttons = [];
    this.$header.append(this.toolbar(options.markupSet || [], 1));
    if (options.resizeHandle) { this.resizeHandle(); }
    if (width0 > 0 && height0 > 0) { this.fit(width0, height0); }
    this.$area.on("keydown.markItUp", function (e) { return self.keyDown(e); });
    this.$area.on("input.markItUp", function () {
      if (options.previewAutoRefresh && (self.$preview || (self.previewWindow && !self.previewWindow.closed))) { self.refreshPreview(); }
    });
  }

  Editor.prototype.toolbar = function (set, level) {
    var self = this, $ul = $("<ul></ul>");
    $.each(set, function (i, button) {
      var $li = $("<li></li>");
      if (button.separator) {
        $li.addClass("markItUpSeparator").attr("aria-hidden", "true").text(button.separator);
        $ul.append($li);
        return;
      }
      var name = button.name || "", key = button.key || "";
      var title = key ? name + " [Ctrl+" + key + "]" : name;
      var $a = $('<a href="#"></a>').text(name).attr("title", title);
      if (key) { $a.attr("accesskey", key); }
      $li.addClass("markItUpButton markItUpButton" + level + "-" + (i + 1)).append($a);
      if (button.className) { $li.addClass(button.className); }
      $a.on("click", function (e) {
        e.preventDefault();
        if (button.dropMenu) { return; }
        self.run(button);
      });
      if (button.dropMenu) {
        $li.addClass("markItUpDropMenu");
        $a.attr("aria-haspopup", "true");
        $li.append(self.toolbar(button.dropMenu, level + 1).hide());
        $li.on("mouseenter", function () { $(this).children("ul").show(); })
          .on("mouseleave", function () { $(this).children("ul").hide(); });
        $a.on("click", function () { $li.children("ul").toggle(); });
      }
      self.buttons.push(button);
      $ul.append($li);
    });
    return $ul;
  };

  Editor.prototype.fit = function (width, height) {
    this.original = { width: this.area.style.width, height: this.area.style.height };
    var $area = this.$area, $outer = this.$outer;
    $outer.css({ width: width + "px", boxSizing: "border-box" });
    $area.css({ width: "100%" });
    $area.css({ height: Math.max(40, height - ($outer.outerHeight() - $area.outerHeight())) + "px" });
  };

  Editor.prototype.resizeHandle = function () {
    var $area = this.$area, $handle = $('<div class="markItUpResizeHandle"></div>');
    $handle.on("mousedown.markItUp", function (e) {
      var y0 = e.pageY, h0 = $area.height();
      $(document).on("mousemove.markItUp", function (m) {
        $area.height(Math.max(20, h0 + m.pageY - y0));
      }).on("mouseup.markItUp", function () { $(document).off(".markItUp"); });
      e.preventDefault();
    });
    this.$footer.append($handle);
  };

  Editor.prototype.keyDown = function (e) {
    var o = this.options, set = null, i;
    if (e.keyCode === 13) {
      set = e.ctrlKey ? o.onCtrlEnter : (e.shiftKey ? o.onShiftEnter : o.onEnter);
    } else if (e.keyCode === 9 && !e.ctrlKey && !e.altKey) {
      set = o.onTab;
    } else if (e.ctrlKey && !e.altKey) {
      var ch = String.fromCharCode(e.which || e.keyCode).toUpperCase();
      for (i = 0; i < this.buttons.length; i++) {
        if (this.buttons[i].key && String(this.buttons[i].key).toUpperCase() === ch) { set = this.buttons[i]; break; }
      }
    }
    if (!set || !this.hasMarkup(set)) { return true; }
    this.run(set);
    e.preventDefault();
    return false;
  };

  Editor.prototype.hasMarkup = function (set) {
    return !!(set.openWith || set.closeWith || set.replaceWith || set.openBlockWith || set.closeBlockWith ||
      set.call || set.beforeInsert || set.afterInsert);
  };

  Editor.prototype.run = function (button) {
    var area = this.area, o = this.options;
    if (button.call === "preview") { this.preview(); return; }
    area.focus();
    var sel = selectionOf(area);
    var h = $.extend({}, button, {
      textarea: area, selection: sel.text, caretPosition: sel.start, scrollPosition: area.scrollTop
    });
    try {
      if (typeof o.beforeInsert === "function") { o.beforeInsert(h); }
      if (typeof button.beforeInsert === "function") { button.beforeInsert(h); }
      var text = this.build(button, h, sel.text);
      area.value = area.value.substring(0, sel.start) + text.block + area.value.substring(sel.end);
      if (sel.text === "" && !button.replaceWith && text.open + text.close !== "") {
        // Nothing selected: the caret goes between the markup.
        var at = sel.start + text.blockOpen.length + text.open.length;
        area.setSelectionRange(at, at + text.inner.length);
      } else {
        area.setSelectionRange(sel.start, sel.start + text.block.length);
      }
      area.scrollTop = h.scrollPosition;
      if (typeof button.afterInsert === "function") { button.afterInsert(h); }
      if (typeof o.afterInsert === "function") { o.afterInsert(h); }
    } catch (x) {
      if (x === "markItUp.cancel") { return; }
      throw x;
    }
    changed(area);
  };

  // The text of one insertion: the block around the (possibly multi-line) wrapped selection.
  Editor.prototype.build = function (button, h, selection) {
    var open = textOf(button.openWith, h), close = textOf(button.closeWith, h);
    var blockOpen = textOf(button.openBlockWith, h), blockClose = textOf(button.closeBlockWith, h);
    var inner;
    if (button.replaceWith) {
      inner = textOf(button.replaceWith, h);
      open = "";
      close = "";
    } else {
      inner = selection !== "" ? selection : textOf(button.placeHolder, h);
    }
    var body;
    if (button.multiline && inner.indexOf("\n") >= 0) {
      if (typeof button.beforeMultiInsert === "function") { button.beforeMultiInsert(h); }
      body = $.map(inner.split("\n"), function (line) { return open + line + close; }).join("\n");
      if (typeof button.afterMultiInsert === "function") { button.afterMultiInsert(h); }
    } else {
      body = open + inner + close;
    }
    return { open: open, close: close, inner: inner, blockOpen: blockOpen, block: blockOpen + body + blockClose };
  };

  Editor.prototype.content = function (done) {
    var o = this.options, text = this.area.value;
    if (typeof o.previewParser === "function") { done(o.previewParser(text)); return; }
    if (o.previewParserPath) {
      var data = {};
      data[o.previewParserVar || "data"] = text;
      $.ajax({ type: "POST", url: o.previewParserPath, data: data, dataType: "text" }).done(done);
      return;
    }
    if (!this.template) {
      var self = this;
      $.ajax({ url: o.previewTemplatePath, dataType: "text" }).always(function (t) {
        self.template = typeof t === "string" ? t : "<!-- content -->";
        done(self.template.replace(/<!-- content -->/g, function () { return text; }));
      });
      return;
    }
    done(this.template.replace(/<!-- content -->/g, function () { return text; }));
  };

  // The preview is a frame without scripts (its own origin, sandboxed): a text written by someone
  // else is shown, never run in the page.
  function previewFrame(doc) {
    var frame = doc.createElement("iframe");
    frame.className = "markItUpPreviewFrame";
    frame.title = "Preview";
    frame.setAttribute("sandbox", "");
    return frame;
  }

  Editor.prototype.preview = function () {
    var o = this.options;
    if (o.previewInWindow) {
      if (!this.previewWindow || this.previewWindow.closed) {
        this.previewWindow = window.open("", "preview", o.previewInWindow);
        if (this.previewWindow) {
          var d = this.previewWindow.document;
          d.open();
          d.write('<!DOCTYPE html><html><head><title>Preview</title></head><body style="margin:0"></body></html>');
          d.close();
          this.windowFrame = previewFrame(d);
          this.windowFrame.style.cssText = "border:0;width:100%;height:100vh;display:block";
          d.body.appendChild(this.windowFrame);
        }
      }
    } else if (!this.$preview) {
      this.$preview = $(previewFrame(document));
      if (o.previewInElement) {
        $(o.previewInElement).empty().append(this.$preview);
      } else if (o.previewPosition === "before") {
        this.$header.before(this.$preview);
      } else {
        this.$footer.after(this.$preview);
      }
    }
    this.refreshPreview();
  };

  Editor.prototype.refreshPreview = function () {
    var self = this;
    this.content(function (html) {
      html = String(html);
      if (self.previewWindow && !self.previewWindow.closed && self.windowFrame) { self.windowFrame.srcdoc = html; }
      if (self.$preview) { self.$preview[0].srcdoc = html; }
    });
  };

  Editor.prototype.remove = function () {
    this.$area.off(".markItUp").removeClass("markItUpEditor");
    if (this.original) { this.area.style.width = this.original.width; this.area.style.height = this.original.height; }
    if (this.labelled) { this.area.removeAttribute("aria-label"); }
    if (this.$preview) { this.$preview.remove(); }
    this.$header.remove();
    this.$footer.remove();
    this.$area.unwrap().unwrap();
    $.removeData(this.area, "markItUp");
  };

  $.fn.markItUp = function (settings, extraSettings) {
    if (settings === "remove") {
      return this.each(function () {
        var ed = $.data(this, "markItUp");
        if (ed) { ed.remove(); }
      });
    }
    var options = $.extend({}, DEFAULTS, settings, extraSettings);
    return this.each(function () {
      if ($.data(this, "markItUp")) { return; }
      $.data(this, "markItUp", new Editor(this, options));
    });
  };

  $.markItUp = function (settings) {
    var target = settings && settings.target ? $(settings.target) : $("textarea.markItUpEditor").first();
    var ed = target.data("markItUp");
    if (ed) { ed.run(settings); }
  };
})(jQuery);
