/*!
 * jquery.qrcode: the picture of the image modes is drawn once it has loaded.
 * The page's start-up script runs before its pictures arrive: an img still
 * loading is waited for (then the code is drawn anew in the same element),
 * and one that failed is left out, as the canvas cannot draw a broken
 * picture. The img lives inside the element the code is drawn into; a redraw
 * that emptied the element first finds it again in the element's data.
 *
 * A text too long for every version allowed leaves the plugin nothing to
 * draw (drawn as a picture it even fails): the code drawn before into the
 * element is then put back, so that a redraw that empties the element first
 * never leaves it blank. A canvas drawn on in place keeps what it showed.
 */
(function ($) {
  "use strict";
  var draw = $.fn.qrcode;
  if (!draw) return;

  var isImg = function (x) { return !!x && typeof x.tagName === "string" && x.tagName.toUpperCase() === "IMG"; };
  var KEY = "zqQrcodeImage";
  var LAST = "zqQrcodeDrawn";

  /// What the plugin drew into the element: every child but the carried picture.
  function drawnOf($el) {
    var image = $el.data(KEY);
    return $el.children().filter(function () { return this !== image; });
  }

  /// drawOne, keeping the element's last code when nothing could be drawn.
  function drawKept(el, options) {
    if (el.nodeName.toLowerCase() === "canvas") return drawOne(el, options);
    var $el = $(el), failed = false;
    try {
      drawOne(el, options);
    } catch (e) {
      failed = true;
    }
    var drawn = drawnOf($el);
    if (drawn.length && !failed) {
      $el.data(LAST, drawn.get());
      return;
    }
    var last = $el.data(LAST);
    if (!last) return;
    drawn.remove();
    $el.append(last);
  }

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
        drawKept(el, opts);
      });
    }
    return draw.call($el, opts);
  }

  $.fn.qrcode = function (options) {
    return this.each(function () { drawKept(this, options); });
  };
})(jQuery);
