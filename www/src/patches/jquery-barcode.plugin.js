/*!
 * jquery-barcode: $(el).barcode(datas, type, settings) draws one barcode into
 * the element, encoded by bwip-js (laid in front of this file).
 *   datas: the text, or {code: text, crc: ..., rect: ...}
 *   type: "codabar", "code11", "code39", "code93", "code128", "ean8", "ean13",
 *         "std25", "int25", "msi" or "datamatrix"
 *   settings: barWidth, barHeight, moduleSize, showHRI, bgColor, color,
 *         fontSize, output ("css": bar elements, "svg", "bmp": a picture,
 *         "canvas": drawn into the canvas element itself), addQuietZone.
 * A text the symbology cannot encode leaves the element empty and logs why.
 * A canvas element smaller than the code grows to the code's size.
 * empty() on a canvas the plugin drew into wipes the drawing too: the server
 * clears a barcode with empty(), and a canvas has no children to remove.
 */
(function ($) {
  "use strict";

  var TYPES = {
    codabar: "rationalizedCodabar",
    code11: "code11",
    code39: "code39",
    code93: "code93",
    code128: "code128",
    ean8: "ean8",
    ean13: "ean13",
    std25: "code2of5",
    int25: "interleaved2of5",
    msi: "msi",
    datamatrix: "datamatrix"
  };

  var DEFAULTS = {
    barWidth: 1,
    barHeight: 50,
    moduleSize: 5,
    showHRI: true,
    bgColor: "#FFFFFF",
    color: "#000000",
    fontSize: 10,
    output: "css",
    addQuietZone: true
  };

  var QUIET_MODULES = 10;

  // The check digit of an EAN number given without one (the text line shows it).
  function eanText(code, digits) {
    if (!/^\d+$/.test(code) || code.length !== digits - 1) return code;
    var sum = 0;
    for (var i = code.length - 1, w = 3; i >= 0; i--, w = 4 - w) sum += w * (+code.charAt(i));
    return code + ((10 - (sum % 10)) % 10);
  }

  // bwip-js's symbol and options for the plugin's type and data object.
  function encoding(type, datas) {
    var code = String(datas.code == null ? "" : datas.code);
    var opts = {};
    var text = code;
    switch (type) {
      case "code39":
      case "code11":
        break;
      case "code128":
        // A letter beyond ASCII is its Latin-1 code point, not the bytes of its UTF-8 form; beyond
        // Latin-1 Code 128 has no letters.
        if (/[^\u0000-\u00ff]/.test(code)) throw new Error("Code 128 holds Latin-1 text only");
        opts.binarytext = true;
        break;
      case "code93":
      case "std25":
      case "int25":
        if (datas.crc !== false) opts.includecheck = true;
        break;
      case "msi":
        if (datas.crc === false) break;
        opts.includecheck = true;
        if (datas.crc && typeof datas.crc === "object") {
          // {crc1: "mod10"|"mod11", crc2: "mod10"|"mod11"|false}
          var first = datas.crc.crc1 === "mod11" ? "mod11" : "mod10";
          var second = datas.crc.crc2 === "mod10" || datas.crc.crc2 === "mod11" ? datas.crc.crc2 : "";
          opts.checktype = first + (second === "mod10" ? "10" : "");
        }
        break;
      case "ean8":
        text = eanText(code, 8);
        break;
      case "ean13":
        text = eanText(code, 13);
        break;
      case "datamatrix":
        if (datas.rect) opts.format = "rectangle";
        break;
    }
    return { bcid: TYPES[type], text: code, opts: opts, hri: text };
  }

  // The drawing as rectangles in pixels: {width, height, rects: [{x, y, w, h}], text, textY}.
  function layout(symbol, enc, s) {
    var rects = [];
    if (symbol.pixs) {
      var m = Math.max(1, +s.moduleSize || 1);
      for (var y = 0; y < symbol.pixy; y++) {
        for (var x = 0; x < symbol.pixx; x++) {
          if (symbol.pixs[y * symbol.pixx + x]) rects.push({ x: x * m, y: y * m, w: m, h: m });
        }
      }
      // The quiet zone of a matrix is one module all round.
      var q = s.addQuietZone ? m : 0;
      for (var i = 0; i < rects.length; i++) { rects[i].x += q; rects[i].y += q; }
      return { width: symbol.pixx * m + 2 * q, height: symbol.pixy * m + 2 * q, rects: rects, text: "" };
    }
    var bw = Math.max(1, +s.barWidth || 1);
    var bh = Math.max(1, +s.barHeight || 1);
    var left = s.addQuietZone ? QUIET_MODULES * bw : 0;
    var pos = left;
    for (var k = 0; k < symbol.sbs.length; k++) {
      var w = symbol.sbs[k] * bw;
      if (k % 2 === 0 && w > 0) rects.push({ x: pos, y: 0, w: w, h: bh });
      pos += w;
    }
    var fontSize = Math.max(1, +s.fontSize || 10);
    var hri = s.showHRI ? enc.hri : "";
    return {
      width: pos + left,
      height: bh + (hri ? fontSize + 4 : 0),
      rects: rects,
      text: hri,
      textY: bh + 2,
      fontSize: fontSize
    };
  }

  function drawCanvas(canvas, d, s) {
    var ctx = canvas.getContext("2d");
    ctx.fillStyle = s.bgColor;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = s.color;
    for (var i = 0; i < d.rects.length; i++) ctx.fillRect(d.rects[i].x, d.rects[i].y, d.rects[i].w, d.rects[i].h);
    if (d.text) {
      ctx.font = d.fontSize + "px monospace";
      ctx.textAlign = "center";
      ctx.textBaseline = "top";
      ctx.fillText(d.text, d.width / 2, d.textY);
    }
  }

  function newCanvas(d) {
    var canvas = document.createElement("canvas");
    canvas.width = d.width;
    canvas.height = d.height;
    return canvas;
  }

  function asCss(d, s) {
    var box = $("<div/>").addClass("zq-barcode").css({
      position: "relative", width: d.width + "px", height: d.height + "px", background: s.bgColor, overflow: "hidden"
    });
    for (var i = 0; i < d.rects.length; i++) {
      var r = d.rects[i];
      $("<div/>").css({
        position: "absolute", left: r.x + "px", top: r.y + "px", width: r.w + "px", height: r.h + "px",
        background: s.color
      }).appendTo(box);
    }
    if (d.text) {
      $("<div/>").text(d.text).css({
        position: "absolute", left: 0, top: d.textY + "px", width: "100%", "text-align": "center",
        "font-size": d.fontSize + "px", "line-height": d.fontSize + "px", color: s.color, "font-family": "monospace"
      }).appendTo(box);
    }
    return box;
  }

  function asSvg(d, s) {
    var ns = "http://www.w3.org/2000/svg";
    var svg = document.createElementNS(ns, "svg");
    svg.setAttribute("width", d.width);
    svg.setAttribute("height", d.height);
    svg.setAttribute("viewBox", "0 0 " + d.width + " " + d.height);
    svg.setAttribute("role", "img");
    var title = document.createElementNS(ns, "title");
    title.textContent = d.text || "barcode";
    svg.appendChild(title);
    var bg = document.createElementNS(ns, "rect");
    bg.setAttribute("width", d.width);
    bg.setAttribute("height", d.height);
    bg.setAttribute("fill", s.bgColor);
    svg.appendChild(bg);
    for (var i = 0; i < d.rects.length; i++) {
      var r = document.createElementNS(ns, "rect");
      r.setAttribute("x", d.rects[i].x);
      r.setAttribute("y", d.rects[i].y);
      r.setAttribute("width", d.rects[i].w);
      r.setAttribute("height", d.rects[i].h);
      r.setAttribute("fill", s.color);
      svg.appendChild(r);
    }
    if (d.text) {
      var t = document.createElementNS(ns, "text");
      t.setAttribute("x", d.width / 2);
      t.setAttribute("y", d.textY + d.fontSize);
      t.setAttribute("text-anchor", "middle");
      t.setAttribute("font-family", "monospace");
      t.setAttribute("font-size", d.fontSize);
      t.setAttribute("fill", s.color);
      t.textContent = d.text;
      svg.appendChild(t);
    }
    return svg;
  }

  function draw(el, datas, type, settings) {
    var s = $.extend({}, DEFAULTS, settings);
    if (datas == null || typeof datas !== "object") datas = { code: datas };
    if (!TYPES.hasOwnProperty(type)) {
      if (window.console) console.warn("barcode: unknown type " + type);
      return;
    }
    var enc, symbol;
    try {
      enc = encoding(type, datas);
      symbol = window.bwipjs.raw(enc.bcid, enc.text, enc.opts)[0];
    } catch (e) {
      if (window.console) console.warn("barcode: " + (e && e.message ? e.message : e));
      return;
    }
    var d = layout(symbol, enc, s);
    var $el = $(el);
    if (el.nodeName.toLowerCase() === "canvas") {
      // The canvas keeps the size it was given while the code fits, and grows
      // to the code's size when not (a code cut off cannot be read); its
      // picture is drawn at the element's own pixels so that no bar is smeared
      // by scaling.
      var given = $.data(el, SIZE);
      if (!given) {
        given = { width: $el.width() || 0, height: $el.height() || 0 };
        $.data(el, SIZE, given);
      }
      el.width = Math.max(given.width, d.width);
      el.height = Math.max(given.height, d.height);
      $el.css({ width: el.width + "px", height: el.height + "px" });
      drawCanvas(el, d, s);
      $.data(el, DRAWN, true);
      return;
    }
    switch (s.output) {
      case "svg":
        el.appendChild(asSvg(d, s));
        break;
      case "bmp":
      case "canvas": {
        var canvas = newCanvas(d);
        drawCanvas(canvas, d, s);
        if (s.output === "canvas") {
          $el.append(canvas);
        } else {
          $("<img/>").attr({ src: canvas.toDataURL("image/png"), alt: d.text || "barcode" }).appendTo($el);
        }
        break;
      }
      default:
        $el.append(asCss(d, s));
    }
  }

  var DRAWN = "zqBarcodeDrawn", SIZE = "zqBarcodeSize";
  var empty = $.fn.empty;
  $.fn.empty = function () {
    this.each(function () {
      if (this.nodeName && this.nodeName.toLowerCase() === "canvas" && $.data(this, DRAWN)) {
        this.getContext("2d").clearRect(0, 0, this.width, this.height);
        $.removeData(this, DRAWN);
      }
    });
    return empty.apply(this, arguments);
  };

  $.fn.barcode = function (datas, type, settings) {
    return this.each(function () { draw(this, datas, type, settings); });
  };
})(jQuery);
