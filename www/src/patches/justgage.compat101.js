/*! The JustGage 1.0.1 option names on the later JustGage build (MIT) */
// The plain gauge writes the 1.0.1 switches, which say what to show
// ("showMinMax": false); the later build reads the ones that say what to hide
// ("hideMinMax": true). Each old switch is turned into its new one before the
// gauge is made; everything else reaches the later build as it is.
(function (Later) {
  if (typeof Later !== "function") return;
  var renamed = [["showMinMax", "hideMinMax"], ["showInnerShadow", "hideInnerShadow"],
                 ["levelColorsGradient", "noGradient"]];
  var Gauge = function (config) {
    var c = {}, k, i;
    for (k in config) if (Object.prototype.hasOwnProperty.call(config, k)) c[k] = config[k];
    for (i = 0; i < renamed.length; i++) {
      if (Object.prototype.hasOwnProperty.call(c, renamed[i][0])) {
        c[renamed[i][1]] = c[renamed[i][0]] === false;
        delete c[renamed[i][0]];
      }
    }
    return new Later(c);
  };
  Gauge.prototype = Later.prototype;
  window.JustGage = Gauge;
})(window.JustGage);
