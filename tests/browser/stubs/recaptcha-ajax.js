// Test stub of the first-generation captcha script (Recaptcha object).
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  function record(name, args) { calls.push({ api: "recaptcha_ajax", name: name, args: Array.prototype.slice.call(args) }); }
  window.Recaptcha = {
    create: function (key, element, options) {
      record("create", arguments);
      if (options && typeof options.callback === "function") setTimeout(options.callback, 0);
    },
    reload: function () { record("reload", arguments); },
    destroy: function () { record("destroy", arguments); },
    focus_response_field: function () { record("focus_response_field", arguments); },
    get_challenge: function () { return "zq-stub-challenge"; },
    get_response: function () { return "zq-stub-response"; }
  };
})();
