// Test stub of the classic analytics script: trackers and the _gaq queue
// record their commands in window.__zqStubCalls instead of sending beacons.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  function tracker(account) {
    var t = { account: account };
    ["_trackPageview", "_trackEvent", "_setAccount", "_setDomainName", "_setAllowLinker", "_addTrans", "_addItem", "_trackTrans", "_setCustomVar"].forEach(function (m) {
      t[m] = function () { calls.push({ api: "ga", name: m, args: [account].concat(Array.prototype.slice.call(arguments)) }); };
    });
    return t;
  }
  window._gat = { _getTracker: tracker, _createTracker: tracker, _getTrackerByName: function () { return tracker(""); } };
  var queued = window._gaq && window._gaq.length ? window._gaq.slice() : [];
  window._gaq = {
    push: function () {
      for (var i = 0; i < arguments.length; i++) {
        var cmd = arguments[i];
        if (typeof cmd === "function") cmd();
        else calls.push({ api: "ga", name: String(cmd[0]), args: cmd.slice(1) });
      }
    }
  };
  queued.forEach(function (c) { window._gaq.push(c); });
})();
