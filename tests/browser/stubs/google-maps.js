// Test stub of the maps API loader: the few classes pages construct, each
// recording its calls in window.__zqStubCalls so that tests can read them.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  function record(name, args) { calls.push({ api: "maps", name: name, args: Array.prototype.slice.call(args) }); }
  function klass(name, methods) {
    var C = function () { record(name, arguments); this.__opts = arguments[arguments.length - 1] || {}; };
    (methods || []).forEach(function (m) {
      C.prototype[m] = function () { record(name + "." + m, arguments); };
    });
    return C;
  }
  var maps = {
    Map: klass("Map", ["setCenter", "setZoom", "setMapTypeId", "setOptions", "panTo", "fitBounds"]),
    Marker: klass("Marker", ["setMap", "setPosition", "setTitle", "setIcon", "setVisible", "setAnimation"]),
    InfoWindow: klass("InfoWindow", ["open", "close", "setContent"]),
    Circle: klass("Circle", ["setMap"]),
    Polyline: klass("Polyline", ["setMap", "setPath"]),
    Polygon: klass("Polygon", ["setMap", "setPaths"]),
    Geocoder: klass("Geocoder", ["geocode"]),
    LatLngBounds: klass("LatLngBounds", ["extend"]),
    LatLng: function (lat, lng) { this.lat = function () { return lat; }; this.lng = function () { return lng; }; },
    Point: function (x, y) { this.x = x; this.y = y; },
    Size: function (w, h) { this.width = w; this.height = h; },
    MapTypeId: { ROADMAP: "roadmap", SATELLITE: "satellite", HYBRID: "hybrid", TERRAIN: "terrain" },
    Animation: { BOUNCE: 1, DROP: 2 },
    event: {
      addListener: function () { record("event.addListener", arguments); return {}; },
      addDomListener: function () { record("event.addDomListener", arguments); return {}; },
      removeListener: function () { record("event.removeListener", arguments); },
      clearListeners: function () { record("event.clearListeners", arguments); },
      trigger: function () { record("event.trigger", arguments); }
    }
  };
  window.google = window.google || {};
  window.google.maps = maps;
})();
