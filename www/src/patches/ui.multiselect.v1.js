/*
 * The column chooser's two-list widget also goes by $.ui.multiselectV1 (the same widget object), the
 * name the grid's localisation script extends.
 */
(function ($) {
  "use strict";
  $.ui.multiselectV1 = $.ui.multiselect;
})(jQuery);
