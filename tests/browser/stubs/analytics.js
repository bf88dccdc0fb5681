// Test stub of the analytics.js loader: the command queue is recorded in
// window.__zqStubCalls.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  var name = window.GoogleAnalyticsObject || "ga";
  var queued = (window[name] && window[name].q) || [];
  window[name] = function () { calls.push({ api: "analytics", name: String(arguments[0]), args: Array.prototype.slice.call(arguments, 1) }); };
  window[name].loaded = true;
  queued.forEach(function (a) { window[name].apply(null, a); });
})();
