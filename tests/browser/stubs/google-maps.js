// Test stub of the maps API loader: the classes pages construct, each recording its calls in
// window.__zqStubCalls so that tests can read them. A map draws a plain panel in its element
// (centre and zoom as text, markers as elements); setCenter/setZoom fire their events, and
// window.__zqMapsStub.drag(marker, lat, lng) moves a marker and fires its dragend, the way a
// visitor's drag would. Services answer at once with small fixed results.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  function record(name, args) { calls.push({ api: "maps", name: name, args: Array.prototype.slice.call(args) }); }

  // Listeners per object and event name.
  var event = {
    addListener: function (obj, name, fn) {
      record("event.addListener", arguments);
      var all = (obj.__listeners = obj.__listeners || {});
      (all[name] = all[name] || []).push(fn);
      return { remove: function () { var l = all[name], i = l.indexOf(fn); if (i >= 0) { l.splice(i, 1); } } };
    },
    addDomListener: function () { record("event.addDomListener", arguments); return {}; },
    removeListener: function (h) { record("event.removeListener", arguments); if (h && h.remove) { h.remove(); } },
    clearListeners: function (obj, name) { record("event.clearListeners", arguments); if (obj.__listeners) { delete obj.__listeners[name]; } },
    trigger: function (obj, name) {
      record("event.trigger", arguments);
      var args = Array.prototype.slice.call(arguments, 2);
      ((obj.__listeners || {})[name] || []).slice().forEach(function (fn) { fn.apply(obj, args); });
    }
  };
  function fire(obj, name) { event.trigger.apply(null, arguments); }

  function LatLng(lat, lng) {
    this.lat = function () { return lat; };
    this.lng = function () { return lng; };
    this.toString = function () { return "(" + lat + ", " + lng + ")"; };
  }

  function klass(name, methods, init) {
    var C = function () {
      record(name, arguments);
      this.__opts = arguments[arguments.length - 1] || {};
      if (init) { init.apply(this, arguments); }
    };
    (methods || []).forEach(function (m) {
      C.prototype[m] = C.prototype[m] || function () { record(name + "." + m, arguments); };
    });
    return C;
  }
  // Objects placed on a map take part in its drawing.
  function setMap(map) {
    if (this.__map && this.__map !== map) { this.__map.__remove(this); }
    this.__map = map || null;
    if (map) { map.__add(this); }
  }

  var Map = klass("Map", ["setMapTypeId", "panTo", "fitBounds", "setStreetView"], function (el, opts) {
    this.__el = el;
    this.__center = opts && opts.center ? opts.center : new LatLng(0, 0);
    this.__zoom = opts && typeof opts.zoom === "number" ? opts.zoom : 1;
    this.__items = [];
    el.innerHTML = "";
    var panel = document.createElement("div");
    panel.className = "zq-stub-map";
    panel.setAttribute("role", "img");
    panel.setAttribute("aria-label", "map");
    var state = document.createElement("span");
    state.className = "zq-stub-map-state";
    panel.appendChild(state);
    el.appendChild(panel);
    this.__panel = panel;
    this.__draw();
  });
  Map.prototype.__draw = function () {
    var s = this.__panel.querySelector(".zq-stub-map-state");
    s.textContent = "centre " + this.__center.lat() + "," + this.__center.lng() + " zoom " + this.__zoom;
  };
  Map.prototype.__add = function (item) { if (this.__items.indexOf(item) < 0) { this.__items.push(item); } if (item.__draw) { item.__draw(); } };
  Map.prototype.__remove = function (item) {
    var i = this.__items.indexOf(item);
    if (i >= 0) { this.__items.splice(i, 1); }
    if (item.__node && item.__node.parentNode) { item.__node.parentNode.removeChild(item.__node); }
  };
  Map.prototype.getDiv = function () { return this.__el; };
  Map.prototype.getCenter = function () { return this.__center; };
  Map.prototype.getZoom = function () { return this.__zoom; };
  Map.prototype.setCenter = function (c) { record("Map.setCenter", arguments); this.__center = c; this.__draw(); fire(this, "center_changed"); };
  Map.prototype.setZoom = function (z) { record("Map.setZoom", arguments); this.__zoom = z; this.__draw(); fire(this, "zoom_changed"); };
  Map.prototype.setOptions = function (o) {
    record("Map.setOptions", arguments);
    if (o && o.center) { this.setCenter(o.center); }
    if (o && typeof o.zoom === "number") { this.setZoom(o.zoom); }
  };

  var Marker = klass("Marker", ["setAnimation", "setCursor", "setDraggable", "setIcon", "setVisible", "setZIndex"], function (opts) {
    opts = opts || {};
    this.__position = opts.position || null;
    this.__title = opts.title || "";
    if (opts.map) { setMap.call(this, opts.map); }
  });
  Marker.prototype.setMap = function (map) { record("Marker.setMap", arguments); setMap.call(this, map); };
  Marker.prototype.getMap = function () { return this.__map; };
  Marker.prototype.getPosition = function () { return this.__position; };
  Marker.prototype.getTitle = function () { return this.__title; };
  Marker.prototype.setPosition = function (p) { record("Marker.setPosition", arguments); this.__position = p; this.__draw(); };
  Marker.prototype.setTitle = function (t) { record("Marker.setTitle", arguments); this.__title = t; this.__draw(); };
  Marker.prototype.__draw = function () {
    if (!this.__map) { return; }
    if (!this.__node) {
      this.__node = document.createElement("div");
      this.__node.className = "zq-stub-marker";
      this.__node.__marker = this;
    }
    var p = this.__position;
    this.__node.setAttribute("title", this.__title);
    this.__node.textContent = "marker " + (p ? p.lat() + "," + p.lng() : "");
    if (this.__node.parentNode !== this.__map.__panel) { this.__map.__panel.appendChild(this.__node); }
  };

  var InfoWindow = klass("InfoWindow", ["setContent", "setOptions"], function () { this.__open = false; });
  InfoWindow.prototype.open = function (map) {
    record("InfoWindow.open", arguments);
    this.__open = true;
    this.__map = map;
    if (map && map.__panel) {
      if (!this.__node) { this.__node = document.createElement("div"); this.__node.className = "zq-stub-infowindow"; }
      var c = this.__opts.content;
      this.__node.textContent = typeof c === "string" ? c : "info window";
      map.__panel.appendChild(this.__node);
    }
  };
  InfoWindow.prototype.close = function () {
    record("InfoWindow.close", arguments);
    this.__open = false;
    if (this.__node && this.__node.parentNode) { this.__node.parentNode.removeChild(this.__node); }
  };
  InfoWindow.prototype.setMap = function (map) { if (!map) { this.close(); } };

  function shape(name, methods) {
    var C = klass(name, methods, function (opts) { if (opts && opts.map) { setMap.call(this, opts.map); } });
    C.prototype.setMap = function (map) { record(name + ".setMap", arguments); setMap.call(this, map); };
    return C;
  }

  function ok(cb, result) { setTimeout(function () { cb(result, "OK"); }, 0); }

  var maps = {
    Map: Map,
    Marker: Marker,
    InfoWindow: InfoWindow,
    Circle: shape("Circle", ["setOptions", "setRadius", "setCenter"]),
    Rectangle: shape("Rectangle", ["setOptions", "setBounds"]),
    Polyline: shape("Polyline", ["setOptions", "setPath"]),
    Polygon: shape("Polygon", ["setOptions", "setPaths"]),
    TrafficLayer: shape("TrafficLayer", []),
    BicyclingLayer: shape("BicyclingLayer", []),
    GroundOverlay: shape("GroundOverlay", []),
    KmlLayer: shape("KmlLayer", []),
    StreetViewPanorama: klass("StreetViewPanorama", ["setPosition", "setPov", "setVisible"]),
    DirectionsRenderer: shape("DirectionsRenderer", ["setDirections", "setPanel", "setOptions"]),
    DirectionsService: klass("DirectionsService", [], function () {
      this.route = function (request, cb) { record("DirectionsService.route", arguments); ok(cb, { routes: [], request: request }); };
    }),
    Geocoder: klass("Geocoder", [], function () {
      this.geocode = function (request, cb) {
        record("Geocoder.geocode", arguments);
        ok(cb, [{ formatted_address: "Somewhere", geometry: { location: new LatLng(1, 2) } },
          { formatted_address: "Somewhere, Region", geometry: { location: new LatLng(1, 2) } }]);
      };
    }),
    ElevationService: klass("ElevationService", [], function () {
      this.getElevationForLocations = function (request, cb) { record("ElevationService.getElevationForLocations", arguments); ok(cb, [{ elevation: 667.4 }]); };
    }),
    DistanceMatrixService: klass("DistanceMatrixService", [], function () {
      this.getDistanceMatrix = function (request, cb) {
        record("DistanceMatrixService.getDistanceMatrix", arguments);
        ok(cb, { rows: [{ elements: [{ distance: { text: "72 km" }, duration: { text: "1 hour" } }] }] });
      };
    }),
    LatLngBounds: klass("LatLngBounds", ["extend"]),
    LatLng: LatLng,
    Point: function (x, y) { this.x = x; this.y = y; },
    Size: function (w, h) { this.width = w; this.height = h; },
    MapTypeId: { ROADMAP: "roadmap", SATELLITE: "satellite", HYBRID: "hybrid", TERRAIN: "terrain" },
    MapTypeControlStyle: { DEFAULT: 0, HORIZONTAL_BAR: 1, DROPDOWN_MENU: 2 },
    DirectionsTravelMode: { BICYCLING: "BICYCLING", DRIVING: "DRIVING", TRANSIT: "TRANSIT", WALKING: "WALKING" },
    TravelMode: { BICYCLING: "BICYCLING", DRIVING: "DRIVING", TRANSIT: "TRANSIT", WALKING: "WALKING" },
    DirectionsStatus: { OK: "OK" },
    Animation: { BOUNCE: 1, DROP: 2 },
    event: event
  };
  window.google = window.google || {};
  window.google.maps = maps;

  // What a visitor does on the map, for tests.
  window.__zqMapsStub = {
    drag: function (marker, lat, lng) {
      marker.setPosition(new LatLng(lat, lng));
      fire(marker, "dragend", { latLng: marker.getPosition() });
    }
  };
})();
