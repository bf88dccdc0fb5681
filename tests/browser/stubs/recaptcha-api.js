// Test stub of the captcha API (widget generation): render/reset/getResponse
// with a fixed response token, calls recorded in window.__zqStubCalls.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  var next = 0;
  function record(name, args) { calls.push({ api: "recaptcha", name: name, args: Array.prototype.slice.call(args) }); }
  window.grecaptcha = {
    render: function () { record("render", arguments); return next++; },
    reset: function () { record("reset", arguments); },
    execute: function () { record("execute", arguments); },
    getResponse: function () { record("getResponse", arguments); return "zq-stub-captcha-response"; },
    ready: function (fn) { setTimeout(fn, 0); }
  };
})();
