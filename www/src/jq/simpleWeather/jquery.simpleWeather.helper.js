/*
 * The weather widget's default template: ZQSWDefaultTemplate($el, plugin, weather) fills the widget with the
 * temperature, the conditions, the place, the wind and the next four days. Everything the service said goes in
 * as text.
 */
function ZQSWDefaultTemplate($el, plugin, weather) {
  var $ = jQuery, s = (plugin && plugin.options && plugin.options.strings) || {}, deg = "\u00b0" + weather.units.temp;
  var box = $("<div class='sw-weather'></div>");
  box.append($("<div class='sw-current'></div>")
    .append($("<span class='sw-temp'></span>").text(weather.temp + deg))
    .append(" ")
    .append($("<span class='sw-currently'></span>").text(weather.currently)));
  box.append($("<div class='sw-place'></div>").text(weather.city + (weather.region ? ", " + weather.region : "")));
  box.append($("<div class='sw-wind'></div>").text(weather.wind.direction + " " + weather.wind.speed + " " + weather.units.speed));
  box.append($("<div class='sw-next'></div>").text(s.nextFourDays || "Next 4 days"));
  var list = $("<ul class='sw-forecast'></ul>");
  $.each(weather.forecast || [], function (i, day) {
    list.append($("<li></li>").append($("<span class='sw-day'></span>").text(day.day))
      .append(" " + day.high + "/" + day.low + deg + " ")
      .append($("<span class='sw-text'></span>").text(day.text)));
  });
  box.append(list);
  $el.empty().append(box);
}
