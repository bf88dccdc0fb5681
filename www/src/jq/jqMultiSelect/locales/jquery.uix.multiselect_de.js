/* The multi-select's texts in locale "de". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["de"] = {
  itemsSelected_nil: "Keine Optionen ausgewählt",
  itemsSelected: "{count} Option ausgewählt",
  itemsSelected_plural: "{count} Optionen ausgewählt",
  itemsAvailable_nil: "Keine Optionen verfügbar",
  itemsAvailable: "{count} Option verfügbar",
  itemsAvailable_plural: "{count} Optionen verfügbar",
  itemsFiltered_nil: "Keine Optionen gefunden",
  itemsFiltered: "{count} Option gefunden",
  itemsFiltered_plural: "{count} Optionen gefunden",
  selectAll: "Alle auswählen",
  deselectAll: "Alle abwählen",
  search: "Optionen suchen",
  collapseGroup: "Gruppe zuklappen",
  expandGroup: "Gruppe aufklappen",
  selectAllGroup: "Ganze Gruppe auswählen",
  deselectAllGroup: "Ganze Gruppe abwählen"
  };
})(jQuery);
