/*
 * jquery.simpleWeather.js: the current weather and the next days for a place.
 *
 *   $(el).simpleWeather(options)                    asks the service (with getoninit) and calls success or error
 *   $(el).simpleWeather(changed)                    again on the same element: merges the changed options, asks again
 *   $(el).data("plugin_simpleWeather").getWeather() asks again
 *
 * options: location (a place name, or a function answering one), woeid (read as "latitude,longitude": no place
 * lookup), unit ("f" or "c"), success(this = plugin; $el, weather), error(this = plugin; $el, {message}),
 * getoninit, strings ({windDirection: {N: ...}, sw_weekday: [7 names], nextFourDays}).
 *
 * The service needs no key: $.simpleWeather.geocodeUrl finds the place, $.simpleWeather.serviceUrl answers the
 * weather (both may be set before the widgets start). The reply is mapped to the weather object the template reads:
 * temp, units {temp, speed}, currently, code, city, region, country, wind {direction, speed}, forecast [4 x {day,
 * date, high, low, text}]. An answer without the current temperature and wind calls error instead.
 */
(function ($) {
  "use strict";

  var settings = ($.simpleWeather = $.simpleWeather || {});
  settings.geocodeUrl = settings.geocodeUrl || "https://geocoding-api.open-meteo.com/v1/search";
  settings.serviceUrl = settings.serviceUrl || "https://api.open-meteo.com/v1/forecast";

  var CONDITIONS = { 0: "Clear sky", 1: "Mainly clear", 2: "Partly cloudy", 3: "Overcast", 45: "Fog", 48: "Rime fog",
    51: "Light drizzle", 53: "Drizzle", 55: "Dense drizzle", 56: "Freezing drizzle", 57: "Freezing drizzle",
    61: "Light rain", 63: "Rain", 65: "Heavy rain", 66: "Freezing rain", 67: "Freezing rain", 71: "Light snow",
    73: "Snow", 75: "Heavy snow", 77: "Snow grains", 80: "Rain showers", 81: "Rain showers", 82: "Violent rain showers",
    85: "Snow showers", 86: "Snow showers", 95: "Thunderstorm", 96: "Thunderstorm with hail", 99: "Thunderstorm with hail" };
  var COMPASS = ["N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"];
  var defaults = {
    location: "", woeid: "", unit: "f", getoninit: true,
    success: function () {}, error: function () {},
    strings: {
      windDirection: { N: "North", NNE: "North-East", NE: "North-East", ENE: "North-East", E: "East", ESE: "South-East",
        SE: "South-East", SSE: "South-East", S: "South", SSW: "South-West", SW: "South-West", WSW: "South-West",
        W: "West", WNW: "North-West", NW: "North-West", NNW: "North-West" },
      sw_weekday: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"],
      nextFourDays: "Next 4 days"
    }
  };

  function Plugin(element, options) {
    this.element = element;
    this.$el = $(element);
    this.options = $.extend(true, {}, defaults, options);
    this.request = 0;
    if (this.options.getoninit) this.getWeather();
  }

  Plugin.prototype.fail = function (message) {
    this.options.error.call(this, this.$el, { message: message });
  };

  Plugin.prototype.update = function (changed) {
    var o = this.options;
    $.each(changed || {}, function (k, v) {
      if ($.isPlainObject(v) && $.isPlainObject(o[k])) $.extend(true, o[k], v);
      else o[k] = v;
    });
    this.getWeather();
  };

  Plugin.prototype.getWeather = function () {
    var self = this, o = this.options, request = ++this.request;
    var place = typeof o.location === "function" ? o.location() : o.location;
    var current = function () { return request === self.request; };
    var where = /^\s*(-?\d+(\.\d+)?)\s*,\s*(-?\d+(\.\d+)?)\s*$/.exec(String(o.woeid || ""));
    var found = where ? $.Deferred().resolve({ name: String(o.woeid), latitude: +where[1], longitude: +where[3] }).promise()
      : place ? $.ajax({ url: settings.geocodeUrl, dataType: "json", data: { name: String(place), count: 1 } }).then(function (d) {
          return d && d.results && d.results.length ? d.results[0] : $.Deferred().reject({ message: "No such place: " + place });
        })
      : $.Deferred().reject({ message: "No place given" }).promise();
    found.then(function (at) {
      var metric = o.unit === "c";
      return $.ajax({ url: settings.serviceUrl, dataType: "json", data: {
        latitude: at.latitude, longitude: at.longitude, current_weather: true, timezone: "auto", forecast_days: 5,
        daily: "weathercode,temperature_2m_max,temperature_2m_min",
        temperature_unit: metric ? "celsius" : "fahrenheit", windspeed_unit: metric ? "kmh" : "mph" } })
        .then(function (d) { return { place: at, data: d, metric: metric }; });
    }).done(function (r) {
      if (!current()) return;
      var d = r.data || {}, now = d.current_weather || {}, daily = d.daily || {}, s = o.strings, forecast = [];
      var number = function (v) { return typeof v === "number" && isFinite(v); };
      // An answer without the current weather shows the failure, never "NaN".
      if (!number(now.temperature) || !number(now.windspeed)) {
        self.fail("The weather service's answer holds no weather.");
        return;
      }
      for (var i = 1; i <= 4 && $.isArray(daily.time) && i < daily.time.length; i++) {
        if (!number((daily.temperature_2m_max || [])[i]) || !number((daily.temperature_2m_min || [])[i])) break;
        var date = new Date(daily.time[i] + "T12:00:00");
        forecast.push({ date: daily.time[i], day: s.sw_weekday[date.getDay()], high: Math.round(daily.temperature_2m_max[i]),
          low: Math.round(daily.temperature_2m_min[i]), text: CONDITIONS[(daily.weathercode || [])[i]] || "" });
      }
      var point = COMPASS[Math.round(((+now.winddirection || 0) % 360) / 22.5) % 16];
      var weather = { temp: Math.round(now.temperature), code: now.weathercode, currently: CONDITIONS[now.weathercode] || "",
        units: { temp: r.metric ? "C" : "F", speed: r.metric ? "km/h" : "mph" }, city: r.place.name || "",
        region: r.place.admin1 || "", country: r.place.country || "",
        wind: { direction: s.windDirection[point] || point, speed: Math.round(now.windspeed) }, forecast: forecast,
        updated: now.time || "" };
      o.success.call(self, self.$el, weather);
    }).fail(function (e, status, text) {
      if (!current()) return;
      self.fail(e && e.message ? e.message : "The weather service did not answer" + (text ? ": " + text : "."));
    });
  };

  $.fn.simpleWeather = function (options) {
    return this.each(function () {
      var plugin = $.data(this, "plugin_simpleWeather");
      if (plugin) plugin.update(options);
      else $.data(this, "plugin_simpleWeather", new Plugin(this, options));
    });
  };
})(jQuery);
