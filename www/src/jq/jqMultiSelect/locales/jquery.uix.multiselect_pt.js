/* The multi-select's texts in locale "pt". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["pt"] = {
  itemsSelected_nil: "Nenhuma opção selecionada",
  itemsSelected: "{count} opção selecionada",
  itemsSelected_plural: "{count} opções selecionadas",
  itemsAvailable_nil: "Nenhuma opção disponível",
  itemsAvailable: "{count} opção disponível",
  itemsAvailable_plural: "{count} opções disponíveis",
  itemsFiltered_nil: "Nenhuma opção encontrada",
  itemsFiltered: "{count} opção encontrada",
  itemsFiltered_plural: "{count} opções encontradas",
  selectAll: "Selecionar tudo",
  deselectAll: "Desmarcar tudo",
  search: "Pesquisar opções",
  collapseGroup: "Recolher grupo",
  expandGroup: "Expandir grupo",
  selectAllGroup: "Selecionar todo o grupo",
  deselectAllGroup: "Desmarcar todo o grupo"
  };
})(jQuery);
