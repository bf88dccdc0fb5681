/* The multi-select's texts in locale "es". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["es"] = {
  itemsSelected_nil: "Ninguna opción seleccionada",
  itemsSelected: "{count} opción seleccionada",
  itemsSelected_plural: "{count} opciones seleccionadas",
  itemsAvailable_nil: "Ninguna opción disponible",
  itemsAvailable: "{count} opción disponible",
  itemsAvailable_plural: "{count} opciones disponibles",
  itemsFiltered_nil: "Ninguna opción encontrada",
  itemsFiltered: "{count} opción encontrada",
  itemsFiltered_plural: "{count} opciones encontradas",
  selectAll: "Seleccionar todo",
  deselectAll: "Deseleccionar todo",
  search: "Buscar opciones",
  collapseGroup: "Contraer grupo",
  expandGroup: "Expandir grupo",
  selectAllGroup: "Seleccionar todo el grupo",
  deselectAllGroup: "Deseleccionar todo el grupo"
  };
})(jQuery);
