/*
 * The paint canvas (our own, under wPaint 1.13.1's name and calls; that version is not in the npm
 * registry). $(el).wPaint(options) lays a canvas over the element with a menu ("_wPaint_menu"):
 *   mode            "Rectangle", "Ellipse", "Line", "Pencil", "Eraser" (and "Text" from the menu)
 *   lineWidthMin/Max/lineWidth, fillStyle, strokeStyle (shapes are filled and stroked, lines and the
 *   pencil stroked), fontSizeMin/Max/fontSize, fontFamilyOptions/fontFamily, fontTypeBold/Italic/
 *   Underline (text), image (drawn onto the canvas at the start), imageBg (a picture under the canvas,
 *   never part of the drawing), drawDown/drawMove/drawUp(e) (called with the pointer event; this is
 *   the element), menuOffsetX/Y, menuOrientation ("horizontal", "vertical"), Menu (the buttons: undo,
 *   redo, clear, rectangle, ellipse, line, pencil, text, eraser, fillColor, lineWidth, strokeColor),
 *   menuTitles (their titles), disableMobileDefaults (touch keeps scrolling the page).
 * $(el).wPaint("clear") empties the drawing, $(el).wPaint("image") answers it as a PNG data URL,
 * $(el).wPaint(name, value) sets one option on the live canvas.
 */
(function ($) {
  var MODES = { rectangle: "Rectangle", ellipse: "Ellipse", line: "Line", pencil: "Pencil", eraser: "Eraser", text: "Text" };
  var SIGNS = { undo: "\u21B6", redo: "\u21B7", clear: "\u2715", rectangle: "\u25AD", ellipse: "\u25EF", line: "\u2571",
    pencil: "\u270E", text: "T", eraser: "\u232B" };
  var DEFAULTS = {
    mode: "Pencil", lineWidthMin: 0, lineWidthMax: 10, lineWidth: 2, fillStyle: "#FFFFFF", strokeStyle: "#FFFF00",
    fontSizeMin: 8, fontSizeMax: 20, fontSize: 12, fontFamilyOptions: [], fontFamily: "", fontTypeBold: false,
    fontTypeItalic: false, fontTypeUnderline: false, image: "", imageBg: "", drawDown: null, drawMove: null,
    drawUp: null, menuOffsetX: 2, menuOffsetY: 2, disableMobileDefaults: false, menuCss: "",
    Menu: ["undo", "redo", "clear", "rectangle", "ellipse", "line", "pencil", "text", "eraser", "fillColor",
      "lineWidth", "strokeColor"],
    menuTitles: {}, menuOrientation: "horizontal"
  };

  function Paint($el, options) {
    var self = this;
    this.$el = $el;
    this.o = $.extend({}, DEFAULTS, options);
    this.undo = [];
    this.redo = [];
    var w = $el.innerWidth(), h = $el.innerHeight();
    if ($el.css("position") === "static") $el.css("position", "relative");
    this.bg = $('<canvas class="_wPaint_canvasBg"></canvas>').attr({ width: w, height: h, "aria-hidden": "true" })[0];
    this.canvas = $('<canvas class="_wPaint_canvas" role="img"></canvas>')
      .attr({ width: w, height: h, "aria-label": "Drawing" })[0];
    this.ctx = this.canvas.getContext("2d");
    $el.append(this.bg, this.canvas);
    if (this.o.disableMobileDefaults) this.canvas.style.touchAction = "auto";
    else this.canvas.style.touchAction = "none";
    this.buildMenu();
    this.setImageBg(this.o.imageBg);
    if (this.o.image) this.drawImage(this.o.image);
    $(this.canvas).on("mousedown.wPaint", function (e) { self.down(e); });
  }

  Paint.prototype = {
    point: function (e) {
      var r = this.canvas.getBoundingClientRect();
      return { x: e.clientX - r.left, y: e.clientY - r.top };
    },
    call: function (name, e) {
      if ($.isFunction(this.o[name])) this.o[name].call(this.$el[0], e);
    },
    snapshot: function () { return this.ctx.getImageData(0, 0, this.canvas.width, this.canvas.height); },
    remember: function () {
      this.undo.push(this.snapshot());
      this.redo = [];
    },
    style: function () {
      var c = this.ctx;
      c.lineWidth = Number(this.o.lineWidth);
      c.strokeStyle = this.o.strokeStyle;
      c.fillStyle = this.o.fillStyle;
      c.lineCap = "round";
      c.lineJoin = "round";
      c.globalCompositeOperation = this.o.mode === "Eraser" ? "destination-out" : "source-over";
    },
    shape: function (a, b) {
      var c = this.ctx, m = this.o.mode;
      c.beginPath();
      if (m === "Rectangle") c.rect(a.x, a.y, b.x - a.x, b.y - a.y);
      else if (m === "Ellipse") {
        var rx = Math.abs(b.x - a.x) / 2, ry = Math.abs(b.y - a.y) / 2;
        c.ellipse((a.x + b.x) / 2, (a.y + b.y) / 2, rx, ry, 0, 0, 2 * Math.PI);
      } else {
        c.moveTo(a.x, a.y);
        c.lineTo(b.x, b.y);
      }
      if (m === "Rectangle" || m === "Ellipse") c.fill();
      if (Number(this.o.lineWidth) > 0) c.stroke();
    },
    down: function (e) {
      if (e.which && e.which !== 1) return;
      e.preventDefault();
      var self = this, start = this.point(e), last = start;
      if (this.o.mode === "Text") return this.text(start);
      this.remember();
      var before = this.undo[this.undo.length - 1];
      this.style();
      this.call("drawDown", e);
      var free = this.o.mode === "Pencil" || this.o.mode === "Eraser";
      if (free) this.shape(start, start);
      $(document).on("mousemove.wPaint", function (ev) {
        var p = self.point(ev);
        if (free) {
          self.shape(last, p);
        } else {
          self.ctx.putImageData(before, 0, 0);
          self.style();
          self.shape(start, p);
        }
        last = p;
        self.call("drawMove", ev);
      }).on("mouseup.wPaint", function (ev) {
        $(document).off(".wPaint");
        self.ctx.globalCompositeOperation = "source-over";
        self.call("drawUp", ev);
      });
    },
    text: function (at) {
      var self = this, o = this.o;
      var font = (o.fontTypeItalic ? "italic " : "") + (o.fontTypeBold ? "bold " : "") + o.fontSize + "px " +
        (o.fontFamily || "sans-serif");
      var $in = $('<input type="text" class="_wPaint_text">').attr("aria-label", (o.menuTitles || {}).text || "text")
        .css({ left: at.x, top: at.y, font: font, color: o.fillStyle }).appendTo(this.$el);
      $in.focus().on("keydown", function (e) {
        if (e.keyCode !== 13 && e.keyCode !== 27) return;
        if (e.keyCode === 13 && $in.val()) {
          self.remember();
          var c = self.ctx;
          c.globalCompositeOperation = "source-over";
          c.font = font;
          c.fillStyle = o.fillStyle;
          c.textBaseline = "top";
          c.fillText($in.val(), at.x, at.y);
          if (o.fontTypeUnderline) {
            var w = c.measureText($in.val()).width;
            c.fillRect(at.x, at.y + Number(o.fontSize) + 1, w, 1);
          }
        }
        $in.remove();
      });
    },
    clear: function () {
      this.remember();
      this.ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
    },
    back: function (from, to) {
      if (!from.length) return;
      to.push(this.snapshot());
      this.ctx.putImageData(from.pop(), 0, 0);
    },
    drawImage: function (src) {
      var self = this, img = new Image();
      img.onload = function () { self.ctx.drawImage(img, 0, 0); };
      img.src = src;
    },
    setImageBg: function (src) {
      var c = this.bg.getContext("2d"), bg = this.bg;
      c.clearRect(0, 0, bg.width, bg.height);
      if (!src) return;
      var img = new Image();
      img.onload = function () { c.drawImage(img, 0, 0); };
      img.src = src;
    },
    title: function (name) {
      var t = this.o.menuTitles || {};
      return t[name] || name;
    },
    buildMenu: function () {
      var self = this, o = this.o;
      if (this.$menu) this.$menu.remove();
      var $m = $('<div class="_wPaint_menu" role="toolbar"></div>')
        .addClass(o.menuOrientation === "vertical" ? "_wPaint_vertical" : "_wPaint_horizontal")
        .attr("aria-label", "Drawing tools").css({ left: Number(o.menuOffsetX), top: Number(o.menuOffsetY) });
      $.each(o.Menu || [], function (i, name) {
        var title = self.title(name);
        if (name === "lineWidth") {
          var $s = $('<select class="_wPaint_lineWidth"></select>').attr({ title: title, "aria-label": title });
          for (var n = Number(o.lineWidthMin); n <= Number(o.lineWidthMax); n++) $("<option>").val(n).text(n).appendTo($s);
          $s.val(String(o.lineWidth)).on("change", function () { o.lineWidth = Number($s.val()); });
          $m.append($s);
          return;
        }
        var $b = $('<button type="button"></button>').addClass("_wPaint_" + name).attr({ title: title, "aria-label": title });
        if (name === "fillColor" || name === "strokeColor") {
          var key = name === "fillColor" ? "fillStyle" : "strokeStyle";
          $b.append($('<span class="_wPaint_swatch"></span>').css("background-color", o[key]));
          $b.on("click", function () {
            $b.wColorPicker({ color: o[key], onSelect: function (c) { self.set(key, c); } });
          });
        } else if (MODES[name]) {
          $b.text(SIGNS[name]).on("click", function () { self.set("mode", MODES[name]); });
        } else {
          $b.text(SIGNS[name] || name).on("click", function () {
            if (name === "clear") self.clear();
            else if (name === "undo") self.back(self.undo, self.redo);
            else if (name === "redo") self.back(self.redo, self.undo);
          });
        }
        $m.append($b);
      });
      this.$menu = $m.appendTo(this.$el);
      this.showState();
    },
    showState: function () {
      var o = this.o, $m = this.$menu;
      $.each(MODES, function (name, mode) {
        $m.find("._wPaint_" + name).attr("aria-pressed", String(o.mode === mode));
      });
      $m.find("._wPaint_lineWidth").val(String(o.lineWidth));
      $m.find("._wPaint_fillColor ._wPaint_swatch").css("background-color", o.fillStyle);
      $m.find("._wPaint_strokeColor ._wPaint_swatch").css("background-color", o.strokeStyle);
    },
    set: function (name, value) {
      this.o[name] = value;
      if (name === "imageBg") this.setImageBg(value);
      else if (name === "image") this.drawImage(value);
      else if (/^(Menu|menuTitles|menuOrientation|menuOffsetX|menuOffsetY|lineWidthMin|lineWidthMax)$/.test(name)) {
        var css = this.$menu.attr("class");
        this.buildMenu();
        this.$menu.attr("class", css).removeClass("_wPaint_vertical _wPaint_horizontal")
          .addClass(this.o.menuOrientation === "vertical" ? "_wPaint_vertical" : "_wPaint_horizontal");
      } else this.showState();
    }
  };

  $.fn.wPaint = function (options, value) {
    if (typeof options === "string") {
      var p = this.first().data("_wPaint");
      if (!p) return options === "image" ? null : this;
      if (options === "image") return p.canvas.toDataURL("image/png");
      if (options === "clear") p.clear();
      else if (arguments.length > 1) p.set(options, value);
      else return p.o[options];
      return this;
    }
    return this.each(function () {
      var $el = $(this);
      if ($el.data("_wPaint")) return;
      $el.data("_wPaint", new Paint($el, options));
    });
  };
})(jQuery);
