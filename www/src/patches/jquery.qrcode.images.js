/*!
 * jquery.qrcode: the picture of the image modes is drawn once it has loaded.
 * The page's start-up script runs before its pictures arrive: an img still
 * loading is waited for (then the code is drawn anew in the same element),
 * and one that failed is left out, as the canvas cannot draw a broken
 * picture. The img lives inside the element the code is drawn into; a redraw
 * that emptied the element first finds it again in the element's data.
 */
(function ($) {
  "use strict";
  var draw = $.fn.qrcode;
  if (!draw) return;

  var isImg = function (x) { return !!x && typeof x.tagName === "string" && x.tagName.toUpperCase() === "IMG"; };
  var KEY = "zqQrcodeImage";

  function drawOne(el, options) {
    var $el = $(el);
    var image = options && options.image;
    if (!isImg(image) && options && (options.mode === 3 || options.mode === 4)) {
      image = $el.data(KEY);
      if (isImg(image) && !$.contains(el, image)) $el.append(image);
    }
    if (!isImg(image)) return draw.call($el, options);
    $el.data(KEY, image);
    if (image.complete && image.naturalWidth === 0) return draw.call($el, $.extend({}, options, { image: null }));
    var opts = $.extend({}, options, { image: image });
    if (!image.complete) {
      $(image).one("load error", function () {
        // Only what the first call drew goes: a canvas is drawn over, a box is emptied.
        if (el.nodeName.toLowerCase() !== "canvas") $el.children().not(image).remove();
        drawOne(el, opts);
      });
    }
    return draw.call($el, opts);
  }

  $.fn.qrcode = function (options) {
    return this.each(function () { drawOne(this, options); });
  };
})(jQuery);
