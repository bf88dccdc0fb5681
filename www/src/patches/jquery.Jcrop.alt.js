// Jcrop shows the picture through copies of the img it is started on (the
// dimmed one and the one inside the selection); the copies it makes from
// nothing carry no text. They take the picture's own alternative text (or
// its title), so a screen reader meets the same picture with the same name.
// The radio button that takes the arrow keys for the selection gets a name
// that says so.
(function ($) {
  var make = $.Jcrop;
  if (!make) return;
  var withText = function (obj, opt) {
    var api = make(obj, opt);
    var $orig = $(obj);
    var text = $orig.attr("alt") || $orig.attr("title") || "";
    if (api && api.ui && api.ui.holder) {
      api.ui.holder.find("img:not([alt])").attr("alt", text);
      api.ui.holder.find(".jcrop-keymgr").attr("aria-label", "Move the selection with the arrow keys");
    }
    return api;
  };
  $.Jcrop = $.extend(withText, make);
})(jQuery);
