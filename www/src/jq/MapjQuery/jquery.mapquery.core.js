/*
 * MapQuery, small: a jQuery face on the OpenLayers of this folder.
 *
 *   $(el).mapQuery({projection, units, maxExtent, theme})  makes the map in el
 *   $(el).data("mapQuery")                                the map object:
 *     .olMap           the OpenLayers map; it also answers pan(dx, dy) in pixels
 *     .layers(json)    adds a layer of json.type (osm, tms, wms, wmts, json,
 *                      vector, bing, google) and answers its layer object;
 *                      without an argument, the layer objects, top first
 *     .center(json)    {position:[x,y], zoom, box:[l,b,r,t], projection}
 *     .destroy()
 *   layer: up(n), down(n), position(n), opacity(v), visible(b), remove(),
 *          id, label, legend, olLayer; each getter when called without argument.
 *
 * Tile addresses may use the OpenLayers 2 form "${z}/${x}/${y}". A google
 * layer draws as OpenLayers 2's did: Google's tiles may only be shown through
 * its own maps API, so the layer keeps a maps API map in a box under the
 * OpenLayers view (class "mapquery-google"), moved and zoomed with the view
 * and shown, faded and hidden with the layer. Like 2.x's base layers it lies
 * under every other layer whatever its place in the list; it draws nothing
 * where the maps API is not loaded (no key, no network). A bing layer without
 * a key draws nothing either.
 */
(function ($, window) {
  "use strict";
  var ol = window.ol;
  var DISPLAY = "EPSG:4326";
  var seq = 0;

  function projectionOf(name) {
    if (!name || name === "EPSG:900913" || name === "EPSG:102113") return "EPSG:3857";
    if (name === "displayProjection") return DISPLAY;
    return ol.proj.get(name) ? name : "EPSG:3857";
  }

  /** "${z}/${x}/${y}" (OpenLayers 2) as this library's "{z}/{x}/{y}". */
  function template(url) {
    return String(url || "").replace(/\$\{(x|y|z|-y)\}/g, "{$1}");
  }

  function numbers(list) {
    if (!$.isArray(list)) return null;
    var out = [];
    for (var i = 0; i < list.length; i++) {
      var n = +list[i];
      if (!isFinite(n)) return null;
      out.push(n);
    }
    return out;
  }

  function wmsParams(o) {
    var params = { LAYERS: o.layers || "", FORMAT: o.format || "image/jpeg", TRANSPARENT: !!o.transparent };
    String(o.wms_parameters || "").split("&").forEach(function (pair) {
      var at = pair.indexOf("=");
      if (at > 0) params[decodeURIComponent(pair.slice(0, at))] = decodeURIComponent(pair.slice(at + 1));
    });
    return params;
  }

  function wmtsGrid(projection) {
    var proj = ol.proj.get(projection);
    var extent = proj.getExtent();
    var size = ol.extent.getWidth(extent) / 256;
    var resolutions = [], ids = [];
    for (var z = 0; z < 19; z++) {
      resolutions.push(size / Math.pow(2, z));
      ids.push(String(z));
    }
    return new ol.tilegrid.WMTS({ origin: ol.extent.getTopLeft(extent), resolutions: resolutions, matrixIds: ids });
  }

  function styleOf(styleMap) {
    if (styleMap && typeof styleMap.olStyle === "function") return styleMap.olStyle("default");
    return undefined;
  }

  // One maker per kind: the options of the kind in, the OpenLayers layer out.
  var makers = {
    osm: function (o) {
      var opts = {};
      if (o.url) opts.url = template(o.url);
      if (o.attribution) opts.attributions = String(o.attribution);
      return new ol.layer.Tile({ source: new ol.source.OSM(opts) });
    },
    tms: function (o) {
      var base = String(o.url || "");
      if (base && base.charAt(base.length - 1) !== "/") base += "/";
      var ext = o.format === "image/jpeg" ? "jpg" : o.format || "png";
      return new ol.layer.Tile({
        source: new ol.source.XYZ({
          tileUrlFunction: function (c) {
            return base + "1.0.0/" + (o.layer || "") + "/" + c[0] + "/" + c[1] + "/" + (-c[2] - 1) + "." + ext;
          }
        })
      });
    },
    wms: function (o) {
      return new ol.layer.Tile({ source: new ol.source.TileWMS({ url: String(o.url || ""), params: wmsParams(o) }) });
    },
    wmts: function (o, map) {
      return new ol.layer.Tile({
        source: new ol.source.WMTS({
          url: template(o.url),
          layer: o.layer || "",
          matrixSet: o.matrixSet || "",
          style: o.style || "default",
          format: "image/png",
          tileGrid: wmtsGrid(map.getView().getProjection())
        })
      });
    },
    json: function (o) {
      var strategy = o.strategies === "bbox" ? ol.loadingstrategy.bbox : ol.loadingstrategy.all;
      return new ol.layer.Vector({
        source: new ol.source.Vector({
          url: String(o.url || ""),
          format: new ol.format.GeoJSON({ defaultDataProjection: projectionOf(o.projection || DISPLAY) }),
          strategy: strategy
        }),
        style: styleOf(o.styleMap)
      });
    },
    vector: function () {
      return new ol.layer.Vector({ source: new ol.source.Vector() });
    },
    bing: function (o) {
      if (!o.key) return new ol.layer.Tile({});
      var sets = { road: "Road", hybrid: "AerialWithLabels", satellite: "Aerial", terrain: "Road" };
      return new ol.layer.Tile({ source: new ol.source.BingMaps({ key: String(o.key), imagerySet: sets[o.view] || "Road" }) });
    },
    google: function (o, map) {
      var layer = new ol.layer.Tile({});
      var maps = window.google && window.google.maps;
      if (maps && typeof maps.Map === "function") googleUnder(layer, o, map, maps);
      return layer;
    }
  };

  var GOOGLE_VIEWS = { road: "ROADMAP", hybrid: "HYBRID", satellite: "SATELLITE", terrain: "TERRAIN" };

  /**
   * The maps API map of a google layer: a box under the map's viewport that
   * takes no input of its own (the OpenLayers view above it gets every
   * pointer and key), centred and zoomed as the view is.
   */
  function googleUnder(layer, o, map, maps) {
    var target = map.getTargetElement();
    var $box = $("<div class='mapquery-google' aria-hidden='true'></div>");
    $box.insertBefore($(map.getViewport()));
    var types = maps.MapTypeId || {};
    var gmap = new maps.Map($box[0], {
      center: new maps.LatLng(0, 0),
      zoom: 0,
      mapTypeId: types[GOOGLE_VIEWS[o.view] || "ROADMAP"],
      disableDefaultUI: true,
      keyboardShortcuts: false,
      draggable: false,
      scrollwheel: false,
      disableDoubleClickZoom: true,
      clickableIcons: false,
      gestureHandling: "none"
    });
    layer.set("googleMap", gmap);
    var view = null, keys = [];
    function follow() {
      var c = view && view.getCenter(), z = view && view.getZoom();
      if (!c || typeof z !== "number") return;
      var ll = ol.proj.transform(c, view.getProjection(), DISPLAY);
      gmap.setCenter(new maps.LatLng(ll[1], ll[0]));
      if (gmap.getZoom() !== Math.round(z)) gmap.setZoom(Math.round(z));
    }
    function watchView() {
      keys.forEach(ol.Observable.unByKey);
      view = map.getView();
      keys = view ? [view.on("change:center", follow), view.on("change:resolution", follow)] : [];
      follow();
    }
    // Shown while the layer is on the map and visible, at the layer's opacity.
    function show() {
      var onMap = map.getLayers().getArray().indexOf(layer) >= 0;
      $box.css({ display: onMap && layer.getVisible() ? "" : "none", opacity: layer.getOpacity() });
    }
    map.on("change:view", watchView);
    map.on("change:size", function () {
      if (maps.event) maps.event.trigger(gmap, "resize");
      follow();
    });
    layer.on(["change:visible", "change:opacity"], show);
    map.getLayers().on(["add", "remove"], show);
    if (target && $(target).css("position") === "static") $(target).css("position", "relative");
    watchView();
    show();
  }

  function Layer(mq, json) {
    var maker = makers[json && json.type];
    if (!maker) throw new Error("mapQuery: no layer of type " + (json && json.type));
    this.mq = mq;
    this.id = "mapquery" + ++seq;
    this.type = json.type;
    this.label = json.label || json.type;
    this.legend = json.legend || null;
    this.olLayer = maker(json, mq.olMap);
    this.olLayer.set("mapQueryId", this.id);
    this.olLayer.set("title", this.label);
    // Shown from minZoom on: just above the resolution of that zoom.
    if (+json.minZoom > 0) this.olLayer.setMaxResolution(mq.olMap.getView().getMaxResolution() / Math.pow(2, +json.minZoom - 0.5));
    mq.olMap.addLayer(this.olLayer);
  }
  Layer.prototype = {
    index: function () {
      return this.mq.olMap.getLayers().getArray().indexOf(this.olLayer);
    },
    position: function (n) {
      var coll = this.mq.olMap.getLayers();
      var at = coll.getArray().indexOf(this.olLayer);
      if (n === undefined) return at;
      if (at < 0) return this;
      n = Math.max(0, Math.min(coll.getLength() - 1, Math.floor(+n) || 0));
      if (n !== at) {
        coll.removeAt(at);
        coll.insertAt(n, this.olLayer);
      }
      this.mq._changed();
      return this;
    },
    up: function (n) {
      return this.position(this.index() + (n === undefined ? 1 : Math.floor(+n) || 0));
    },
    down: function (n) {
      return this.position(this.index() - (n === undefined ? 1 : Math.floor(+n) || 0));
    },
    opacity: function (v) {
      if (v === undefined) return this.olLayer.getOpacity();
      v = +v;
      if (isFinite(v)) this.olLayer.setOpacity(Math.max(0, Math.min(1, v)));
      this.mq._changed();
      return this;
    },
    visible: function (b) {
      if (b === undefined) return this.olLayer.getVisible();
      this.olLayer.setVisible(!!b);
      this.mq._changed();
      return this;
    },
    remove: function () {
      this.mq.olMap.removeLayer(this.olLayer);
      this.mq._changed();
      return this;
    }
  };

  function MapQuery(element, options) {
    options = options || {};
    this.element = element;
    this.$element = $(element);
    this.options = options;
    var projection = projectionOf(options.projection);
    var view = { projection: projection, center: [0, 0], zoom: 2 };
    var extent = numbers(options.maxExtent);
    if (extent && extent.length === 4) view.extent = extent;
    if (options.theme && typeof window.ZQLoadFile === "function") window.ZQLoadFile(options.theme);
    this.$element.addClass("mapquery-map");
    this.olMap = new ol.Map({ target: element, view: new ol.View(view), layers: [] });
    var map = this.olMap;
    /** Moves the view by pixels, as OpenLayers 2's map.pan(dx, dy) did. */
    map.pan = function (dx, dy) {
      var v = map.getView();
      var c = v.getCenter(), r = v.getResolution();
      if (!c || !r) return;
      v.setCenter([c[0] + (+dx || 0) * r, c[1] - (+dy || 0) * r]);
    };
    this._layers = [];
  }
  MapQuery.prototype = {
    layers: function (json) {
      if (json === undefined) {
        var arr = this.olMap.getLayers().getArray();
        return $.grep(this._layers, function (l) { return arr.indexOf(l.olLayer) >= 0; }).sort(function (a, b) {
          return arr.indexOf(b.olLayer) - arr.indexOf(a.olLayer);
        });
      }
      var layer = new Layer(this, json);
      this._layers.push(layer);
      this._changed();
      return layer;
    },
    center: function (json) {
      var v = this.olMap.getView();
      if (json === undefined) {
        return { position: ol.proj.transform(v.getCenter(), v.getProjection(), DISPLAY), zoom: v.getZoom() };
      }
      var from = projectionOf(json.projection || "displayProjection");
      var box = numbers(json.box);
      if (box && box.length === 4) {
        v.fit(ol.proj.transformExtent(box, from, v.getProjection()), { size: this.olMap.getSize() });
      }
      var pos = numbers(json.position);
      if (pos && pos.length === 2) v.setCenter(ol.proj.transform(pos, from, v.getProjection()));
      if (typeof json.zoom === "number" && json.zoom >= 0) v.setZoom(json.zoom);
      return this;
    },
    _changed: function () {
      this.$element.trigger("mqLayersChanged", [this]);
    },
    destroy: function () {
      this.olMap.setTarget(null);
      this.$element.children(".mapquery-google").remove();
      this.$element.removeData("mapQuery").removeClass("mapquery-map");
    }
  };

  // The widgets' files may come first and add their helpers here too.
  $.MapQuery = $.extend($.MapQuery || {}, { Map: MapQuery, Layer: Layer, template: template });

  /** A feature as the widgets' contents functions get it: {data: its attributes, olFeature}. */
  $.MapQuery.featureOf = function (olFeature) {
    var data = $.extend({}, olFeature.getProperties());
    delete data[olFeature.getGeometryName()];
    return { data: data, olFeature: olFeature };
  };
  /** A feature's contents: the developer's function's answer, else its attributes as a list (as text). */
  $.MapQuery.featureContents = function (feature, contents) {
    if (typeof contents === "function") return contents(feature);
    var $dl = $("<dl class='mq-feature-data'></dl>");
    $.each(feature.data, function (name, value) {
      $("<dt></dt>").text(name).appendTo($dl);
      $("<dd></dd>").text(value == null ? "" : String(value)).appendTo($dl);
    });
    return $dl;
  };

  $.fn.mapQuery = function (options) {
    return this.each(function () {
      if (!$.data(this, "mapQuery")) $.data(this, "mapQuery", new MapQuery(this, options));
    });
  };
})(jQuery, window);
