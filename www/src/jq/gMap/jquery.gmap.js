/*
 * gMap, small: a Google map with markers through the Google Maps JavaScript
 * API version 3 (gMap 2.1.2's entry points; the original is not in the npm
 * registry).
 *
 *   $(el).gMap(options)                 makes the map in el, once
 *     address or latitude/longitude     the centre (an address through google.maps.Geocoder)
 *     zoom, maptype ("HYBRID", "TERRAIN", "SATELLITE", "ROADMAP"; else the road map)
 *     controls                          an object of map options (zoomControl...), or false for none
 *     scrollwheel                       zoom with the wheel
 *     markers: [{address | latitude/longitude, html, popup, icon}]
 *       html                            the popup's markup, between html_prepend and html_append
 *       popup                           open the popup at once
 *       icon: {image, shadow, iconsize: [w,h], shadowsize, iconanchor: [top,left], shadowanchor}
 *   $(el).gMap("centerAt", {latitude, longitude, zoom})
 *   $(el).gMap("addMarker", marker)
 *   $(el).data("gMap")                  {map, markers}
 */
(function ($) {
  "use strict";
  var defaults = {
    address: "", latitude: 0, longitude: 0, zoom: 1, markers: [], controls: null, scrollwheel: false, maptype: "",
    html_prepend: "<div class=\"gmap_marker\">", html_append: "</div>"
  };

  function pair(a) {
    return $.isArray(a) && a.length === 2 && isFinite(+a[0]) && isFinite(+a[1]) ? [+a[0], +a[1]] : null;
  }

  /** Runs fn with the place of a {address} or {latitude, longitude}. */
  function locate(where, fn) {
    var g = google.maps;
    if (where.address) {
      new g.Geocoder().geocode({ address: String(where.address) }, function (results, status) {
        if (status === "OK" && results && results[0]) fn(results[0].geometry.location);
      });
    } else {
      fn(new g.LatLng(+where.latitude || 0, +where.longitude || 0));
    }
  }

  // The service's own marker, for an icon given only its size or anchor.
  var MARKER_IMAGE = "https://maps.google.com/mapfiles/marker.png";

  function iconOf(icon) {
    if (!$.isPlainObject(icon) || $.isEmptyObject(icon)) return undefined;
    var g = google.maps, out = { url: String(icon.image || MARKER_IMAGE) };
    var size = pair(icon.iconsize), anchor = pair(icon.iconanchor);
    if (size) out.size = new g.Size(size[0], size[1]);
    if (anchor) out.anchor = new g.Point(anchor[1], anchor[0]);
    return out;
  }

  function GMap(element, options) {
    var g = google.maps;
    this.options = $.extend({}, defaults, options);
    this.markers = [];
    var o = this.options;
    var mapOptions = {
      zoom: +o.zoom || 0,
      center: new g.LatLng(+o.latitude || 0, +o.longitude || 0),
      mapTypeId: g.MapTypeId[String(o.maptype || "").toUpperCase()] || g.MapTypeId.ROADMAP,
      scrollwheel: !!o.scrollwheel
    };
    if (o.controls === false) mapOptions.disableDefaultUI = true;
    else if ($.isPlainObject(o.controls)) $.extend(mapOptions, o.controls);
    this.map = new g.Map(element, mapOptions);
    var self = this;
    if (o.address) locate({ address: o.address }, function (at) { self.map.setCenter(at); });
    $.each(o.markers || [], function (i, m) { self.addMarker(m); });
  }
  GMap.prototype = {
    centerAt: function (where) {
      var self = this;
      where = where || {};
      locate(where, function (at) {
        self.map.setCenter(at);
        if (typeof where.zoom === "number") self.map.setZoom(where.zoom);
      });
    },
    addMarker: function (m) {
      var self = this, o = this.options, g = google.maps;
      m = m || {};
      locate(m, function (at) {
        var marker = new g.Marker({ position: at, map: self.map, icon: iconOf(m.icon) });
        self.markers.push(marker);
        if (!m.html) return;
        // The popup's markup is the developer's, as the component's defaults show.
        var info = new g.InfoWindow({ content: String(o.html_prepend) + String(m.html) + String(o.html_append) });
        g.event.addListener(marker, "click", function () { info.open(self.map, marker); });
        if (m.popup) info.open(self.map, marker);
      });
    }
  };

  $.fn.gMap = function (options, arg) {
    if (typeof options === "string") {
      return this.each(function () {
        var gmap = $.data(this, "gMap");
        if (gmap && (options === "centerAt" || options === "addMarker")) gmap[options](arg);
      });
    }
    return this.each(function () {
      if (!$.data(this, "gMap")) $.data(this, "gMap", new GMap(this, options));
    });
  };
})(jQuery);
