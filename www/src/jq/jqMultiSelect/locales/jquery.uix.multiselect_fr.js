/* The multi-select's texts in locale "fr". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["fr"] = {
  itemsSelected_nil: "Aucune option sélectionnée",
  itemsSelected: "{count} option sélectionnée",
  itemsSelected_plural: "{count} options sélectionnées",
  itemsAvailable_nil: "Aucune option disponible",
  itemsAvailable: "{count} option disponible",
  itemsAvailable_plural: "{count} options disponibles",
  itemsFiltered_nil: "Aucune option trouvée",
  itemsFiltered: "{count} option trouvée",
  itemsFiltered_plural: "{count} options trouvées",
  selectAll: "Tout sélectionner",
  deselectAll: "Tout désélectionner",
  search: "Rechercher",
  collapseGroup: "Replier le groupe",
  expandGroup: "Déplier le groupe",
  selectAllGroup: "Sélectionner tout le groupe",
  deselectAllGroup: "Désélectionner tout le groupe"
  };
})(jQuery);
