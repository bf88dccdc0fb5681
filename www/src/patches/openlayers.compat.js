/*
 * The OpenLayers names our map pages write, on the OpenLayers of this folder:
 * OpenLayers.ImgPath (where the theme's pictures are) and
 * new OpenLayers.StyleMap(json), whose OpenLayers 2 symbolizer keys
 * (fillColor, fillOpacity, strokeColor, strokeOpacity, strokeWidth,
 * pointRadius, label, fontColor...) become a style of this library. A style
 * map holds a "default" symbolizer and perhaps others ("select"); a plain
 * symbolizer stands for "default".
 */
(function (window) {
  "use strict";
  var ol = window.ol;
  var OpenLayers = (window.OpenLayers = window.OpenLayers || {});
  if (typeof OpenLayers.ImgPath !== "string") OpenLayers.ImgPath = "";

  function color(value, opacity, fallback) {
    var c;
    try {
      c = ol.color.asArray(value || fallback).slice();
    } catch (e) {
      c = ol.color.asArray(fallback).slice();
    }
    if (typeof opacity === "number" && isFinite(opacity)) c[3] = Math.max(0, Math.min(1, opacity));
    return c;
  }

  function toStyle(s) {
    s = s || {};
    var fill = new ol.style.Fill({ color: color(s.fillColor, s.fillOpacity === undefined ? 0.4 : +s.fillOpacity, "#ee9900") });
    var stroke = new ol.style.Stroke({
      color: color(s.strokeColor, s.strokeOpacity === undefined ? 1 : +s.strokeOpacity, "#ee9900"),
      width: s.strokeWidth === undefined ? 1 : +s.strokeWidth
    });
    var o = {
      fill: fill,
      stroke: stroke,
      image: new ol.style.Circle({ radius: s.pointRadius === undefined ? 6 : +s.pointRadius, fill: fill, stroke: stroke })
    };
    if (s.label !== undefined && s.label !== null) {
      o.text = new ol.style.Text({
        text: String(s.label),
        fill: new ol.style.Fill({ color: color(s.fontColor, undefined, "#000000") }),
        font: (s.fontWeight || "normal") + " " + (s.fontSize || "12px") + " " + (s.fontFamily || "sans-serif")
      });
    }
    return new ol.style.Style(o);
  }

  function StyleMap(json) {
    if (!(this instanceof StyleMap)) return new StyleMap(json);
    json = json && typeof json === "object" ? json : {};
    var named = json["default"] && typeof json["default"] === "object";
    this.styles = {};
    if (named) {
      for (var k in json) if (Object.prototype.hasOwnProperty.call(json, k)) this.styles[k] = toStyle(json[k]);
    } else {
      this.styles["default"] = toStyle(json);
    }
    this.symbolizers = json;
  }
  /** The style of an intent ("default" when it has none of its own). */
  StyleMap.prototype.olStyle = function (intent) {
    return this.styles[intent || "default"] || this.styles["default"];
  };
  OpenLayers.StyleMap = StyleMap;
})(window);
