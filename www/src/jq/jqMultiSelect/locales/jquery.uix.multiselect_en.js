/* The multi-select's texts in locale "en": the widget's own English texts. */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["en"] = $.extend({}, $.uix.multiselect.i18n[""]);
})(jQuery);
