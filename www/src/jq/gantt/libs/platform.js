// Small helpers of the editor's pages: text into markup as text, and numbers
// read from what a user typed.
(function ($) {
  var ESC = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };
  window.htmlEscape = function (text) {
    return String(text === undefined || text === null ? "" : text).replace(/[&<>"']/g, function (c) { return ESC[c]; });
  };
  // An integer typed by the user, or NaN.
  window.parseIntStrict = function (text) {
    text = $.trim(String(text));
    return /^-?\d+$/.test(text) ? parseInt(text, 10) : NaN;
  };
})(jQuery);
