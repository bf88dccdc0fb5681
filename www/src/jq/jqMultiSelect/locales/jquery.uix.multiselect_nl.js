/* The multi-select's texts in locale "nl". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["nl"] = {
  itemsSelected_nil: "Geen opties geselecteerd",
  itemsSelected: "{count} optie geselecteerd",
  itemsSelected_plural: "{count} opties geselecteerd",
  itemsAvailable_nil: "Geen opties beschikbaar",
  itemsAvailable: "{count} optie beschikbaar",
  itemsAvailable_plural: "{count} opties beschikbaar",
  itemsFiltered_nil: "Geen opties gevonden",
  itemsFiltered: "{count} optie gevonden",
  itemsFiltered_plural: "{count} opties gevonden",
  selectAll: "Alles selecteren",
  deselectAll: "Alles deselecteren",
  search: "Opties zoeken",
  collapseGroup: "Groep inklappen",
  expandGroup: "Groep uitklappen",
  selectAllGroup: "Hele groep selecteren",
  deselectAllGroup: "Hele groep deselecteren"
  };
})(jQuery);
