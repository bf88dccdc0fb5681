/*!
 * jquery.uix.multiselect 2.0 as this suite uses it, written small: a SELECT[multiple] shown as two
 * lists side by side, "available" and "selected", on jQuery UI's widget factory.
 *
 * Options: availableListPosition ("left", "right", "top", "bottom": where the available list
 * stands), collapsableGroups, defaultGroupName (the header of options outside any OPTGROUP),
 * filterSelected (the search filters the selected list too), headerText, locale ("auto" or a key
 * of $.uix.multiselect.i18n), moveEffect / moveEffectOptions / moveEffectSpeed (the jQuery UI
 * effect a moved option shows with), optionRenderer(op, group) (the content of an option's row),
 * searchDelay, searchField (true, false or "toggle": a button shows the field), searchFilter(term,
 * opt), searchHeader ("available" or "selected": the list whose header holds the field),
 * searchPreFilter(term), selectAll ("both", "available", "selected", "none"), selectionMode
 * ("click", "dblclick", "d&d", joined by commas), showDefaultGroupHeader, showEmptyGroups,
 * sortable (the selected list is ordered by dragging), sortMethod(a, b, g), splitRatio (the
 * selected list's share), created().
 *
 * Methods: refresh (the lists again, in the SELECT's size), search({text, silent, toggleInput}),
 * locale([name]), option.
 * Events, raised on the SELECT and bound with bind(): "multiselectChange" (ui.optionElements,
 * ui.selected) after options moved; "multiselectSearch" (ui.text) before the list is filtered,
 * preventDefault() keeps the widget's own filter out.
 * Attributes: data-option-icon on an OPTION, data-group-icon, data-collapse-icon and
 * data-expand-icon on an OPTGROUP: CSS classes ("ui-icon-..." names get "ui-icon" too).
 */
(function ($) {
  "use strict";

  var ENGLISH = {
    itemsSelected_nil: "No options selected",
    itemsSelected: "{count} selected option",
    itemsSelected_plural: "{count} options selected",
    itemsAvailable_nil: "No items available",
    itemsAvailable: "{count} options available",
    itemsAvailable_plural: "{count} options available",
    itemsFiltered_nil: "No options found",
    itemsFiltered: "{count} option found",
    itemsFiltered_plural: "{count} options found",
    selectAll: "Select All",
    deselectAll: "Deselect All",
    search: "Search Options",
    collapseGroup: "Collapse Group",
    expandGroup: "Expand Group",
    selectAllGroup: "Select All Group",
    deselectAllGroup: "Deselect All Group"
  };

  function iconClass(name) {
    name = $.trim(String(name || ""));
    if (!name) return "";
    return /^ui-icon-/.test(name) ? "ui-icon " + name : name;
  }

  function hasMode(mode, name) {
    return $.inArray(name, $.map(String(mode || "").split(","), $.trim)) >= 0;
  }

  $.widget("uix.multiselect", {
    version: "2.0",
    options: {
      availableListPosition: "right",
      collapsableGroups: true,
      created: null,
      defaultGroupName: "",
      filterSelected: false,
      headerText: "",
      locale: "auto",
      moveEffect: null,
      moveEffectOptions: {},
      moveEffectSpeed: null,
      optionRenderer: false,
      searchDelay: 500,
      searchField: "toggle",
      searchFilter: null,
      searchHeader: "available",
      searchPreFilter: null,
      selectAll: "both",
      selectionMode: "click,d&d",
      showDefaultGroupHeader: false,
      showEmptyGroups: false,
      sortable: false,
      sortMethod: null,
      splitRatio: 0.55
    },

    _create: function () {
      var el = this.element;
      this._term = "";
      this._filtering = false;
      this._collapsed = {};
      this._locale = this._resolveLocale(this.options.locale);
      this._width = parseInt(el[0].style.width, 10) || el.outerWidth() || 400;
      this._height = parseInt(el[0].style.height, 10) || el.outerHeight() || 200;
      this.wrapper = $("<div class=\"uix-multiselect ui-widget\"></div>").insertAfter(el.hide());
      this._build();
      if ($.isFunction(this.options.created)) this.options.created.call(el[0]);
    },

    _destroy: function () {
      clearTimeout(this._searchTimer);
      this.wrapper.remove();
      this.element.show();
    },

    _setOption: function (key, value) {
      this._super(key, value);
      if (key === "locale") this._locale = this._resolveLocale(value);
      this._build();
    },

    // --- texts ------------------------------------------------------------------------

    _resolveLocale: function (name) {
      var i18n = $.uix.multiselect.i18n;
      if (name && name !== "auto") return i18n[name] ? name : "";
      var lang = String(navigator.language || navigator.userLanguage || "").substring(0, 2).toLowerCase();
      return i18n[lang] ? lang : "";
    },

    _text: function (key, count) {
      var texts = $.uix.multiselect.i18n[this._locale] || {};
      var text = texts[key] !== undefined ? texts[key] : ENGLISH[key];
      return String(text).replace(/\{count\}/g, count === undefined ? "" : count);
    },

    _countText: function (stem, count) {
      return this._text(stem + (count === 0 ? "_nil" : count === 1 ? "" : "_plural"), count);
    },

    // --- layout -----------------------------------------------------------------------

    _build: function () {
      var self = this, o = this.options, w = this.wrapper.empty();
      var header = o.headerText ? $("<div class=\"uix-multiselect-header ui-widget-header ui-corner-top\"></div>")
        .text(String(o.headerText)).appendTo(w) : null;
      // The widget takes the SELECT's size, its header included: the lists share what the header leaves.
      var height = this._height;
      w.css({ width: this._width + "px", height: height + "px" });
      this.lists = {};
      $.each(["available", "selected"], function (i, kind) {
        var list = $("<div class=\"multiselect-" + kind + "-list ui-widget-content\"></div>");
        var head = $("<div class=\"ui-widget-header uix-list-header\"></div>").appendTo(list);
        $("<span class=\"header-text\"></span>").appendTo(head);
        var all = o.selectAll === "both" || o.selectAll === kind;
        if (all) {
          $("<button type=\"button\" class=\"uix-control uix-all\"></button>")
            .attr("title", self._text(kind === "available" ? "selectAll" : "deselectAll"))
            .append($("<span></span>").addClass(iconClass(kind === "available" ? "ui-icon-arrowthickstop-1-e" : "ui-icon-arrowthickstop-1-w")))
            .appendTo(head)
            .on("click", function () { self._moveAll(kind === "available"); });
        }
        if (o.searchHeader === kind && o.searchField !== false && o.searchField !== "false") self._addSearch(head);
        $("<div class=\"uix-list-container\"></div>").appendTo(list);
        self.lists[kind] = list;
      });
      var order = o.availableListPosition === "left" || o.availableListPosition === "top"
        ? ["available", "selected"] : ["selected", "available"];
      var vertical = o.availableListPosition === "top" || o.availableListPosition === "bottom";
      var ratio = Math.min(Math.max(parseFloat(o.splitRatio) || 0.55, 0.1), 0.9);
      var inner = height - (header ? header.outerHeight() : 0);
      $.each(order, function (i, kind) {
        var share = kind === "selected" ? ratio : 1 - ratio, list = self.lists[kind].appendTo(w);
        if (vertical) {
          list.css({ width: "100%", height: Math.floor(inner * share) - 2 + "px" });
        } else {
          list.css({ width: Math.floor(self._width * share) - 2 + "px", height: inner - 2 + "px", "float": "left" });
        }
      });
      w.addClass(vertical ? "uix-vertical" : "uix-horizontal");
      this._bindDrop();
      this._render();
    },

    _addSearch: function (head) {
      var self = this, o = this.options;
      var field = $("<input type=\"search\" class=\"uix-search ui-widget-content ui-corner-all\"/>")
        .attr("placeholder", this._text("search")).val(this._term);
      if (o.searchField === "toggle" && !this._term) field.hide();
      if (o.searchField === "toggle") {
        $("<button type=\"button\" class=\"uix-control uix-search-toggle\"></button>").attr("title", this._text("search"))
          .append($("<span class=\"ui-icon ui-icon-search\"></span>")).prependTo(head)
          .on("click", function () {
            field.toggle();
            if (field.is(":visible")) field.trigger("focus"); else if (self._term) self._search("", false);
          });
      }
      field.appendTo(head).on("input keyup search", function () {
        var text = field.val();
        if (text === self._typed) return;
        self._typed = text;
        clearTimeout(self._searchTimer);
        self._searchTimer = setTimeout(function () { self._search(text, false); }, parseInt(o.searchDelay, 10) || 0);
      });
      this.searchField = field;
    },

    // --- rendering --------------------------------------------------------------------

    _matches: function (opt) {
      if (!this._filtering || !this._term) return true;
      if ($.isFunction(this.options.searchFilter)) return !!this.options.searchFilter.call(this.element[0], this._term, opt);
      return opt.text().toLowerCase().indexOf(this._term.toLowerCase()) >= 0;
    },

    _groups: function () {
      // The options outside any OPTGROUP form the default group, first.
      var groups = [{ group: null, options: this.element.children("option") }];
      this.element.children("optgroup").each(function () {
        groups.push({ group: $(this), options: $(this).children("option") });
      });
      return groups;
    },

    _render: function () {
      var self = this, o = this.options, counts = { available: 0, selected: 0 };
      var renderer = $.isFunction(o.optionRenderer) ? o.optionRenderer : null;
      var sort = $.isFunction(o.sortMethod) ? o.sortMethod : null;
      $.each(this.lists, function (kind, list) { list.children(".uix-list-container").empty(); });
      $.each(this._groups(), function (gi, g) {
        var options = g.options.get();
        if (sort) options.sort(function (a, b) { return sort(a, b, g.group ? g.group[0] : null); });
        $.each(["available", "selected"], function (i, kind) {
          var rows = [];
          $.each(options, function () {
            var opt = $(this), isSel = !!this.selected;
            if ((kind === "selected") !== isSel) return;
            var filtered = kind === "available" || o.filterSelected;
            if (filtered && !self._matches(opt)) return;
            rows.push(self._row(opt, g.group, kind, renderer));
          });
          counts[kind] += rows.length;
          if (!rows.length && !(g.group && o.showEmptyGroups)) return;
          var container = self.lists[kind].children(".uix-list-container");
          if (g.group || o.showDefaultGroupHeader) {
            var block = $("<div class=\"uix-group\"></div>").appendTo(container);
            block.append(self._groupHeader(g, kind, gi));
            var items = $("<div class=\"group-items\"></div>").appendTo(block).append(rows);
            if (self._collapsed[gi]) items.hide();
          } else {
            container.append(rows);
          }
        });
      });
      this.lists.available.find(".header-text").text(
        this._countText(this._filtering && this._term ? "itemsFiltered" : "itemsAvailable", counts.available));
      this.lists.selected.find(".header-text").text(this._countText("itemsSelected", counts.selected));
      this._bindRows();
    },

    _row: function (opt, group, kind, renderer) {
      var row = $("<div class=\"multiselect-element-wrapper\"></div>").data("option-element", opt[0]);
      var icon = opt.attr("data-option-icon");
      if (icon) $("<span class=\"uix-option-icon\"></span>").addClass(iconClass(icon)).appendTo(row);
      var content = renderer ? renderer.call(this.element[0], opt, group) : null;
      if (content === null || content === undefined || content === false) content = $("<span></span>").text(opt.text());
      $("<div class=\"option-element\"></div>").append(content).appendTo(row);
      if (opt.prop("disabled") || (group && group.prop("disabled"))) row.addClass("ui-state-disabled");
      return row;
    },

    _groupHeader: function (g, kind, gi) {
      var self = this, o = this.options, head = $("<div class=\"group-element ui-widget-header ui-priority-secondary\"></div>");
      var label = g.group ? g.group.attr("label") : (typeof o.defaultGroupName === "string" ? o.defaultGroupName : "");
      if (o.collapsableGroups) {
        var collapsed = !!this._collapsed[gi];
        var cls = collapsed ? (g.group && g.group.attr("data-expand-icon")) || "ui-icon-triangle-1-e"
          : (g.group && g.group.attr("data-collapse-icon")) || "ui-icon-triangle-1-s";
        $("<button type=\"button\" class=\"uix-control uix-collapse\"></button>")
          .attr("title", this._text(collapsed ? "expandGroup" : "collapseGroup"))
          .append($("<span></span>").addClass(iconClass(cls)))
          .appendTo(head).on("click", function () {
            self._collapsed[gi] = !self._collapsed[gi];
            self._render();
          });
      } else if (g.group && g.group.attr("data-group-icon")) {
        $("<span class=\"uix-group-icon\"></span>").addClass(iconClass(g.group.attr("data-group-icon"))).appendTo(head);
      }
      $("<span class=\"label\"></span>").text(label || "").appendTo(head);
      $("<button type=\"button\" class=\"uix-control uix-all-group\"></button>")
        .attr("title", this._text(kind === "available" ? "selectAllGroup" : "deselectAllGroup"))
        .append($("<span></span>").addClass(iconClass(kind === "available" ? "ui-icon-arrowstop-1-e" : "ui-icon-arrowstop-1-w")))
        .appendTo(head).on("click", function () {
          var rows = head.next(".group-items").children(".multiselect-element-wrapper");
          self._move(self._optionsOf(rows), kind === "available");
        });
      return head;
    },

    _optionsOf: function (rows) {
      return $.map(rows.not(".ui-state-disabled").get(), function (r) { return $(r).data("option-element"); });
    },

    _bindRows: function () {
      var self = this, mode = this.options.selectionMode;
      $.each(this.lists, function (kind, list) {
        var rows = list.find(".multiselect-element-wrapper").not(".ui-state-disabled");
        rows.on("mouseenter", function () { $(this).addClass("ui-state-hover"); })
          .on("mouseleave", function () { $(this).removeClass("ui-state-hover"); });
        var move = function () { self._move([$(this).data("option-element")], kind === "available"); };
        if (hasMode(mode, "click")) rows.on("click", move);
        if (hasMode(mode, "dblclick")) rows.on("dblclick", move);
        if (hasMode(mode, "d&d") && $.fn.draggable) {
          rows.draggable({ helper: "clone", appendTo: self.wrapper, containment: self.wrapper, revert: "invalid" }).data("uix-from", kind);
        }
      });
      if (this.options.sortable && $.fn.sortable) {
        this.lists.selected.find(".uix-list-container, .group-items").sortable({
          items: "> .multiselect-element-wrapper",
          stop: function (e, ui) {
            $(this).children(".multiselect-element-wrapper").each(function () {
              var op = $(this).data("option-element");
              $(op).appendTo($(op).parent());
            });
          }
        });
      }
    },

    _bindDrop: function () {
      var self = this;
      if (!hasMode(this.options.selectionMode, "d&d") || !$.fn.droppable) return;
      $.each(this.lists, function (kind, list) {
        list.droppable({
          accept: function (row) { return row.data("uix-from") && row.data("uix-from") !== kind && $.contains(self.wrapper[0], row[0]); },
          hoverClass: "ui-state-highlight",
          drop: function (e, ui) { self._move([ui.draggable.data("option-element")], kind === "selected"); }
        });
      });
    },

    // --- moves and searches -------------------------------------------------------------

    _moveAll: function (select) {
      var rows = this.lists[select ? "available" : "selected"].find(".multiselect-element-wrapper");
      this._move(this._optionsOf(rows), select);
    },

    _move: function (options, select) {
      var moved = $.grep(options, function (op) { return op && !op.disabled && !!op.selected !== select; });
      if (!moved.length) return;
      $.each(moved, function () { this.selected = select; });
      this._render();
      var o = this.options;
      if (o.moveEffect && $.effects) {
        this.lists[select ? "selected" : "available"].find(".multiselect-element-wrapper").filter(function () {
          return $.inArray($(this).data("option-element"), moved) >= 0;
        }).hide().show(o.moveEffect, o.moveEffectOptions || {}, o.moveEffectSpeed || 500);
      }
      this.element.trigger($.Event("multiselectChange"), [{ optionElements: moved, selected: select }]);
    },

    _search: function (text, silent) {
      var term = String(text === undefined || text === null ? "" : text);
      if ($.isFunction(this.options.searchPreFilter)) {
        var pre = this.options.searchPreFilter.call(this.element[0], term);
        if (typeof pre === "string") term = pre;
      }
      this._term = term;
      this._filtering = true;
      if (!silent) {
        var e = $.Event("multiselectSearch");
        this.element.trigger(e, [{ text: term }]);
        if (e.isDefaultPrevented()) this._filtering = false;
      }
      this._render();
    },

    // --- methods ----------------------------------------------------------------------

    refresh: function () {
      // The SELECT carries the size: a resize sets it there, then refreshes.
      var el = this.element[0];
      var width = parseInt(el.style.width, 10) || this._width, height = parseInt(el.style.height, 10) || this._height;
      if (width !== this._width || height !== this._height) {
        this._width = width;
        this._height = height;
        this._build();
      } else {
        this._render();
      }
    },

    search: function (args) {
      args = typeof args === "object" && args !== null ? args : { text: args };
      var text = String(args.text === undefined || args.text === null ? "" : args.text);
      if (this.searchField) {
        this.searchField.val(text);
        this._typed = text;
        if (args.toggleInput !== false && this.options.searchField === "toggle") this.searchField.toggle(!!text);
      }
      this._search(text, !!args.silent);
    },

    locale: function (name) {
      if (name === undefined) return this._locale;
      this.options.locale = name;
      this._locale = this._resolveLocale(name);
      this._build();
    }
  });

  $.uix.multiselect.i18n = { "": ENGLISH };
})(jQuery);
