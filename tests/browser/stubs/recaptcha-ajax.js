// Test stub of the first-generation captcha script (Recaptcha object): create puts an answer
// field (#recaptcha_response_field) into the element, whose text is the response.
(function () {
  var calls = (window.__zqStubCalls = window.__zqStubCalls || []);
  function record(name, args) { calls.push({ api: "recaptcha_ajax", name: name, args: Array.prototype.slice.call(args) }); }
  function field() { return document.getElementById("recaptcha_response_field"); }
  window.Recaptcha = {
    create: function (key, element, options) {
      record("create", arguments);
      var host = typeof element === "string" ? document.getElementById(element) : element;
      if (host && !field()) {
        var label = document.createElement("label");
        label.textContent = "Type the two words";
        var input = document.createElement("input");
        input.type = "text";
        input.id = "recaptcha_response_field";
        label.appendChild(input);
        host.appendChild(label);
      }
      if (options && typeof options.callback === "function") setTimeout(options.callback, 0);
    },
    reload: function () { record("reload", arguments); },
    destroy: function () { record("destroy", arguments); },
    focus_response_field: function () { record("focus_response_field", arguments); },
    switch_type: function () { record("switch_type", arguments); },
    showhelp: function () { record("showhelp", arguments); },
    get_challenge: function () { return "zq-stub-challenge"; },
    get_response: function () { return field() ? field().value : "zq-stub-response"; }
  };
})();
