/* The multi-select's texts in locale "sv". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["sv"] = {
  itemsSelected_nil: "Inga alternativ valda",
  itemsSelected: "{count} alternativ valt",
  itemsSelected_plural: "{count} alternativ valda",
  itemsAvailable_nil: "Inga alternativ tillgängliga",
  itemsAvailable: "{count} alternativ tillgängligt",
  itemsAvailable_plural: "{count} alternativ tillgängliga",
  itemsFiltered_nil: "Inga alternativ hittades",
  itemsFiltered: "{count} alternativ hittades",
  itemsFiltered_plural: "{count} alternativ hittades",
  selectAll: "Välj alla",
  deselectAll: "Avmarkera alla",
  search: "Sök alternativ",
  collapseGroup: "Fäll ihop grupp",
  expandGroup: "Fäll ut grupp",
  selectAllGroup: "Välj hela gruppen",
  deselectAllGroup: "Avmarkera hela gruppen"
  };
})(jQuery);
