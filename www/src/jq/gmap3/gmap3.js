/*
 * gmap3, the small form the map component calls: one literal creates every object it holds on the
 * element's map (map, info window, shapes, marker or marker set with tags, layers, ground overlay,
 * KML layer, panorama, panel, directions renderer, the six service requests and autofit);
 * {get:{name, tag, all, first, last, callback}} finds live objects; "destroy" takes them all off.
 * The element keeps its record as data("gmap3"). Events call their handler as
 * (sender, event, context) with the element as "this".
 */
(function ($) {
	"use strict";

	var NAMES = ["map", "infowindow", "circle", "rectangle", "polyline", "polygon", "marker", "trafficlayer",
		"bicyclinglayer", "groundoverlay", "kmllayer", "streetviewpanorama", "panel", "directionsrenderer",
		"getaddress", "getlatlng", "getelevation", "getroute", "getgeoloc", "getdistance", "autofit"];

	function gm() { return window.google.maps; }
	function tagsOf(tag) { return tag == null ? [] : ($.isArray(tag) ? tag.slice() : [tag]); }
	function extend() { return $.extend.apply($, [{}].concat(Array.prototype.slice.call(arguments))); }

	function Store($el) {
		this.$el = $el;
		this.map = null;
		this.objects = []; // {name, tags, obj}
	}
	Store.prototype.add = function (name, tags, obj) {
		this.objects.push({ name: name, tags: tags, obj: obj });
		return obj;
	};
	Store.prototype.bind = function (obj, events, context) {
		var el = this.$el[0];
		$.each(events || {}, function (name, handler) {
			if (typeof handler !== "function") { return; }
			gm().event.addListener(obj, name, function (event) {
				return handler.apply(el, [obj, event, context]);
			});
		});
	};
	Store.prototype.ensureMap = function (options) {
		if (!this.map) {
			this.map = new (gm().Map)(this.$el[0], extend({ zoom: 1, center: new (gm().LatLng)(0, 0) }, options));
			this.add("map", [], this.map);
		} else if (options) {
			this.map.setOptions(options);
		}
		return this.map;
	};
	Store.prototype.find = function (query) {
		var tags = tagsOf(query.tag), found = [];
		$.each(this.objects, function (i, o) {
			if (query.name && o.name !== query.name) { return; }
			if (tags.length && !$.grep(tags, function (t) { return $.inArray(t, o.tags) >= 0; }).length) { return; }
			found.push(o.obj);
		});
		if (query.all) { return found; }
		if (query.last) { return found.length ? found[found.length - 1] : false; }
		return found.length ? found[0] : false;
	};
	Store.prototype.clear = function () {
		$.each(this.objects, function (i, o) {
			if (o.obj && typeof o.obj.setMap === "function") { o.obj.setMap(null); }
			if (o.obj && o.obj.$panel) { o.obj.$panel.remove(); }
		});
		this.objects = [];
		this.map = null;
	};

	// The services answer through their callback, called with the element as "this".
	function answer(store, todo, args) {
		if (typeof todo.callback === "function") { todo.callback.apply(store.$el[0], args); }
	}

	var creators = {
		map: function (store, todo) {
			var map = store.ensureMap(todo.options);
			store.bind(map, todo.events);
			if (todo.address) {
				new (gm().Geocoder)().geocode({ address: todo.address }, function (results, status) {
					if (results && results[0]) { map.setCenter(results[0].geometry.location); }
				});
			}
		},
		infowindow: function (store, todo) {
			var iw = store.add("infowindow", tagsOf(todo.tag), new (gm().InfoWindow)(todo.options || {}));
			store.bind(iw, todo.events);
			var anchor = typeof todo.anchor === "function" ? todo.anchor() : todo.anchor;
			if (anchor) { iw.open(store.map, anchor); } else if (todo.options && todo.options.position) { iw.open(store.map); }
		},
		marker: function (store, todo) {
			var base = todo.options || {};
			var one = function (options, events, tags, data) {
				var marker = store.add("marker", tags, new (gm().Marker)(extend(base, options, { map: store.map })));
				marker.__data = data;
				store.bind(marker, extend(todo.events, events), data);
				return marker;
			};
			if (todo.values && todo.values.length) {
				$.each(todo.values, function (i, v) {
					one(extend(v.options, v.latLng ? { position: v.latLng } : {}), v.events, tagsOf(v.tag),
						{ id: v.id, data: v.data });
				});
			} else {
				one({}, {}, tagsOf(todo.tag), {});
			}
		},
		trafficlayer: function (store) { store.add("trafficlayer", [], new (gm().TrafficLayer)()).setMap(store.map); },
		bicyclinglayer: function (store) { store.add("bicyclinglayer", [], new (gm().BicyclingLayer)()).setMap(store.map); },
		groundoverlay: function (store, todo) {
			var o = todo.options || {}, b = o.bounds || {};
			var bounds = new (gm().LatLngBounds)(new (gm().LatLng)((b.sw || {}).lat || 0, (b.sw || {}).lng || 0),
				new (gm().LatLng)((b.ne || {}).lat || 0, (b.ne || {}).lng || 0));
			var overlay = store.add("groundoverlay", [], new (gm().GroundOverlay)(o.url, bounds, o.opts || {}));
			overlay.setMap(store.map);
			store.bind(overlay, todo.events);
		},
		kmllayer: function (store, todo) {
			var o = todo.options || {};
			var layer = store.add("kmllayer", [], new (gm().KmlLayer)(extend(o.opts, { url: o.url, map: store.map })));
			store.bind(layer, todo.events);
		},
		streetviewpanorama: function (store, todo) {
			var o = todo.options || {};
			var node = o.container ? $(document.getElementById(o.container.replace(/^#/, "")))[0] : store.$el[0];
			var pano = store.add("streetviewpanorama", [], new (gm().StreetViewPanorama)(node, o.opts || {}));
			store.map.setStreetView(pano);
			store.bind(pano, todo.events);
		},
		panel: function (store, todo) {
			var o = todo.options || todo, css = { position: "absolute" };
			$.each(["left", "right", "top", "bottom"], function (i, side) { if (o[side]) { css[side] = o[side]; } });
			var $panel = $("<div class='gmap3-panel'></div>").css(css).html(o.content || "");
			store.$el.css("position", "relative").append($panel);
			store.add("panel", [], { $panel: $panel });
		},
		directionsrenderer: function (store, todo) {
			var r = store.add("directionsrenderer", [], new (gm().DirectionsRenderer)(todo.options || {}));
			r.setMap(store.map);
			if (todo.container) { r.setPanel(document.getElementById(todo.container.replace(/^#/, ""))); }
			store.bind(r, todo.events);
		},
		getaddress: function (store, todo) {
			new (gm().Geocoder)().geocode({ latLng: todo.latLng }, function (results, status) { answer(store, todo, [results, status]); });
		},
		getlatlng: function (store, todo) {
			new (gm().Geocoder)().geocode({ address: todo.address }, function (results, status) { answer(store, todo, [results, status]); });
		},
		getelevation: function (store, todo) {
			new (gm().ElevationService)().getElevationForLocations({ locations: [todo.latLng] },
				function (results, status) { answer(store, todo, [results, status]); });
		},
		getroute: function (store, todo) {
			new (gm().DirectionsService)().route(todo.options || {}, function (results, status) { answer(store, todo, [results, status]); });
		},
		getgeoloc: function (store, todo) {
			if (!navigator.geolocation) { answer(store, todo, [false]); return; }
			navigator.geolocation.getCurrentPosition(function (p) {
				answer(store, todo, [new (gm().LatLng)(p.coords.latitude, p.coords.longitude)]);
			}, function () { answer(store, todo, [false]); });
		},
		getdistance: function (store, todo) {
			new (gm().DistanceMatrixService)().getDistanceMatrix(todo.options || {},
				function (results, status) { answer(store, todo, [results, status]); });
		},
		autofit: function (store) {
			var bounds = new (gm().LatLngBounds)(), any = false;
			$.each(store.objects, function (i, o) {
				if (o.name === "marker" && o.obj.getPosition && o.obj.getPosition()) { bounds.extend(o.obj.getPosition()); any = true; }
			});
			if (any) { store.map.fitBounds(bounds); }
		}
	};
	// The shapes: options, events and tags.
	$.each({ circle: "Circle", rectangle: "Rectangle", polyline: "Polyline", polygon: "Polygon" }, function (name, cls) {
		creators[name] = function (store, todo) {
			var shape = store.add(name, tagsOf(todo.tag), new (gm()[cls])(extend(todo.options, { map: store.map })));
			store.bind(shape, todo.events);
		};
	});

	$.fn.gmap3 = function (arg) {
		if (arg === "destroy") {
			return this.each(function () {
				var store = $(this).data("gmap3");
				if (store) { store.clear(); }
				$(this).removeData("gmap3").empty();
			});
		}
		if (!arg || typeof arg !== "object") { return this; }
		if (arg.get) {
			var result = false;
			this.each(function () {
				var store = $(this).data("gmap3");
				result = store ? store.find(arg.get) : false;
				if (typeof arg.get.callback === "function") { arg.get.callback.apply(this, [result]); }
				return false;
			});
			return result;
		}
		return this.each(function () {
			var $el = $(this), store = $el.data("gmap3");
			if (!store) {
				store = new Store($el);
				$el.data("gmap3", store);
			}
			store.ensureMap(arg.map ? null : undefined);
			$.each(NAMES, function (i, name) {
				if (arg[name] !== undefined && creators[name]) { creators[name](store, arg[name] || {}); }
			});
		});
	};
})(jQuery);
