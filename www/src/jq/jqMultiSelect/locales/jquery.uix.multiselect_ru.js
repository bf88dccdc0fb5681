/* The multi-select's texts in locale "ru". */
(function ($) {
  "use strict";
  if (!$.uix || !$.uix.multiselect || !$.uix.multiselect.i18n) return;
  $.uix.multiselect.i18n["ru"] = {
  itemsSelected_nil: "Нет выбранных вариантов",
  itemsSelected: "Выбран {count} вариант",
  itemsSelected_plural: "Выбрано вариантов: {count}",
  itemsAvailable_nil: "Нет доступных вариантов",
  itemsAvailable: "Доступен {count} вариант",
  itemsAvailable_plural: "Доступно вариантов: {count}",
  itemsFiltered_nil: "Ничего не найдено",
  itemsFiltered: "Найден {count} вариант",
  itemsFiltered_plural: "Найдено вариантов: {count}",
  selectAll: "Выбрать все",
  deselectAll: "Снять выбор",
  search: "Поиск",
  collapseGroup: "Свернуть группу",
  expandGroup: "Развернуть группу",
  selectAllGroup: "Выбрать всю группу",
  deselectAllGroup: "Снять выбор с группы"
  };
})(jQuery);
