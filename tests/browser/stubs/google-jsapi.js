// Test stub of the JavaScript API loader: google.load records the module and
// calls the page's callback as the real loader does once the module is in.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  window.google = window.google || {};
  window.google.load = function (module, version, options) {
    calls.push({ api: "jsapi", name: "load", args: [module, version, options] });
    if (options && typeof options.callback === "function") setTimeout(options.callback, 0);
  };
  window.google.setOnLoadCallback = function (fn) {
    calls.push({ api: "jsapi", name: "setOnLoadCallback", args: [] });
    setTimeout(fn, 0);
  };
})();
