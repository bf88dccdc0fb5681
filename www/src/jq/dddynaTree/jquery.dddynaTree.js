/*!
 * dddynaTree: a one-line editor that opens a popup holding a Dynatree tree and takes the node the user
 * picks as its value. $(el).dddynaTree(options); $(el).data("plugin_dddynaTree") has open(), close(),
 * setValue(key), setDisabled(flag) and setReadOnly(flag). The tree ("dynatree": its element, started
 * before) is moved into the popup; a search panel above it filters the nodes by title or key. Keys and
 * titles are shown as text.
 */
(function ($) {
  "use strict";

  var NAME = "plugin_dddynaTree";
  var DEFAULTS = {
    comboOpenIcon: "ui-icon-triangle-1-s",
    comboCloseIcon: "ui-icon-triangle-1-n",
    popupHeight: 0,
    onOpen: null,
    onClose: null,
    closeOn: "activate",
    placeholder: "",
    openAnimation: { effect: "slide", direction: "up", duration: 100 },
    closeAnimation: { effect: "slide", direction: "down", duration: 100 },
    searchOptions: {
      defaultFilterId: "contains", searchBy: "title", matchClass: "ui-state-highlight", caseSensitive: false,
      showFilter: true
    },
    onSetValue: null,
    showSearchPanel: true,
    dynatree: null,
    disabled: false
  };
  var FILTERS = [["contains", "contains"], ["beginsWith", "begins with"], ["equal", "equals"]];
  var count = 0;

  /** Whether `text` passes the filter `mode` for `term` (both already in the case compared). */
  function matches(text, term, mode) {
    if (mode === "equal") { return text === term; }
    if (mode === "beginsWith") { return text.indexOf(term) === 0; }
    return text.indexOf(term) >= 0;
  }

  function Plugin(el, options) {
    this.el = el;
    this.$el = $(el);
    this.options = $.extend(true, {}, DEFAULTS, options);
    this.id = "dddt" + (++count);
    this.value = null;
    this.isOpen = false;
    this.disabled = !!this.options.disabled;
    this.readOnly = false;
    this.build();
  }

  Plugin.prototype = {
    build: function () {
      var self = this, o = this.options, so = o.searchOptions;
      this.$tree = $(o.dynatree);
      this.$el.addClass("dddt");
      this.$combo = $("<div class=\"dddt-combo ui-widget ui-widget-content ui-corner-all\"></div>").appendTo(this.$el);
      this.$value = $("<input type=\"text\" class=\"dddt-value\" readonly=\"readonly\" role=\"combobox\" aria-haspopup=\"tree\">")
        .attr({ "aria-expanded": "false", "aria-controls": this.id + "-popup", "aria-label": o.placeholder || "Choose a node",
          placeholder: o.placeholder })
        .appendTo(this.$combo);
      this.$button = $("<button type=\"button\" class=\"dddt-button\" tabindex=\"-1\"></button>")
        .attr("aria-label", "Open")
        .append($("<span class=\"ui-icon\"></span>").addClass(o.comboOpenIcon))
        .appendTo(this.$combo);
      this.$popup = $("<div class=\"dddt-popup ui-widget ui-widget-content ui-corner-all\"></div>")
        .attr("id", this.id + "-popup").hide().appendTo(document.body);
      if (o.showSearchPanel) {
        this.$search = $("<div class=\"dddt-search\"></div>").appendTo(this.$popup);
        this.$term = $("<input type=\"text\" class=\"dddt-search-term\">").attr("aria-label", "Search")
          .appendTo(this.$search);
        this.$filter = $("<select class=\"dddt-search-filter\"></select>").attr("aria-label", "Match");
        $.each(FILTERS, function (i, f) { $("<option></option>").val(f[0]).text(f[1]).appendTo(self.$filter); });
        this.$filter.val(so.defaultFilterId);
        if (so.showFilter) { this.$filter.appendTo(this.$search); }
        this.$term.on("input keyup", function () { self.filter(); });
        this.$filter.on("change", function () { self.filter(); });
      }
      this.$holder = $("<div class=\"dddt-tree\"></div>").appendTo(this.$popup);
      if (o.popupHeight > 0) { this.$holder.css({ height: o.popupHeight + "px", overflow: "auto" }); }
      // The tree leaves its place in the page for the popup.
      this.$tree.css({ position: "static", width: "auto", height: "auto", left: "", top: "" }).appendTo(this.$holder);
      this.hookTree();
      this.$combo.on("click", function () { self.toggle(); });
      this.$value.on("keydown", function (e) {
        if (e.which === 40 || e.which === 13 || e.which === 32) { self.open(); e.preventDefault(); }
        if (e.which === 27) { self.close(); }
      });
      this.$popup.on("keydown", function (e) { if (e.which === 27) { self.close(); self.$value.focus(); } });
      $(document).on("mousedown." + this.id, function (e) {
        if (self.isOpen && !$.contains(self.el, e.target) && !$.contains(self.$popup[0], e.target) &&
            self.$popup[0] !== e.target) {
          self.close();
        }
      });
      this.applyState();
    },

    /** Takes the chosen node from the tree's activation or double click, after the tree's own handler. */
    hookTree: function () {
      var self = this, $tree = this.$tree;
      if (!$tree.data("dynatree")) { return; }
      var event = this.options.closeOn === "dblclick" ? "onDblClick" : "onActivate";
      var own = $tree.dynatree("option", event);
      $tree.dynatree("option", event, function (node) {
        var r = typeof own === "function" ? own.apply(this, arguments) : undefined;
        self.choose(node);
        return r;
      });
    },

    tree: function () { return this.$tree.data("dynatree") ? this.$tree.dynatree("getTree") : null; },

    choose: function (node) {
      if (!node || this.disabled || this.readOnly) { return; }
      this.take(node.data);
      this.close();
    },

    /** Makes `data` (a node's data, or null) the value; tells onSetValue when the key changed. */
    take: function (data) {
      var old = this.value;
      this.value = data;
      this.$value.val(data ? String(data.title === undefined ? data.key : data.title) : "");
      if ((old ? old.key : null) !== (data ? data.key : null) && typeof this.options.onSetValue === "function") {
        this.options.onSetValue.call(this.el, old, data);
      }
    },

    applyState: function () {
      this.$combo.toggleClass("ui-state-disabled", this.disabled).toggleClass("dddt-readonly", this.readOnly);
      this.$value.prop("disabled", this.disabled);
      this.$button.prop("disabled", this.disabled || this.readOnly);
      if (this.disabled || this.readOnly) { this.close(); }
    },

    toggle: function () { if (this.isOpen) { this.close(); } else { this.open(); } },

    open: function () {
      if (this.isOpen || this.disabled || this.readOnly) { return; }
      var off = this.$combo.offset(), a = this.options.openAnimation || {};
      this.$popup.css({
        position: "absolute", top: off.top + this.$combo.outerHeight() + "px", left: off.left + "px",
        minWidth: this.$combo.outerWidth() + "px", zIndex: 1000
      });
      this.isOpen = true;
      if ($.effects && a.effect) { this.$popup.show(a.effect, { direction: a.direction }, a.duration); }
      else { this.$popup.show(); }
      this.$value.attr("aria-expanded", "true");
      this.$button.find(".ui-icon").removeClass(this.options.comboOpenIcon).addClass(this.options.comboCloseIcon);
      if (this.$term) { this.$term.focus(); }
      if (typeof this.options.onOpen === "function") { this.options.onOpen.call(this.el, this.$tree); }
    },

    close: function () {
      if (!this.isOpen) { return; }
      var a = this.options.closeAnimation || {}, tree = this.tree();
      this.isOpen = false;
      if ($.effects && a.effect) { this.$popup.hide(a.effect, { direction: a.direction }, a.duration); }
      else { this.$popup.hide(); }
      this.$value.attr("aria-expanded", "false");
      this.$button.find(".ui-icon").removeClass(this.options.comboCloseIcon).addClass(this.options.comboOpenIcon);
      if (typeof this.options.onClose === "function") {
        this.options.onClose.call(this.el, this.$tree, tree ? tree.getActiveNode() : null);
      }
    },

    /** The node of `key` becomes the value (shown by its key while the tree has not loaded it). */
    setValue: function (key) {
      var tree = this.tree(), node = null;
      if (key === null || key === undefined || key === "") { this.take(null); return; }
      key = String(key);
      if (this.value && this.value.key === key) { return; }
      if (tree) { node = tree.getNodeByKey(key); }
      if (node) {
        node.activateSilently();
        this.take(node.data);
      } else {
        this.take({ key: key, title: key });
      }
    },

    setDisabled: function (flag) { this.disabled = !!flag; this.applyState(); },

    setReadOnly: function (flag) { this.readOnly = !!flag; this.applyState(); },

    /** Shows the nodes whose title (or key) passes the filter, with the folders that lead to them. */
    filter: function () {
      var tree = this.tree(), so = this.options.searchOptions;
      if (!tree || !this.$term) { return; }
      var term = this.$term.val(), mode = this.$filter.val(), cs = !!so.caseSensitive, cls = so.matchClass;
      if (!cs) { term = term.toLowerCase(); }
      var shown = {}, hit = {};
      function mark(node) {
        var any = false, kids = node.childList || [];
        for (var i = 0; i < kids.length; i++) { if (mark(kids[i])) { any = true; } }
        var d = node.data, text = String(so.searchBy === "key" ? d.key : d.title);
        var m = term !== "" && matches(cs ? text : text.toLowerCase(), term, mode);
        hit[d.key] = m;
        shown[d.key] = term === "" || m || any;
        if (any && term !== "") { node.expand(true); }
        return m || any;
      }
      $.each(tree.getRoot().childList || [], function (i, n) { mark(n); });
      tree.visit(function (node) {
        var k = node.data.key;
        if (node.li) { $(node.li).css("display", shown[k] === false ? "none" : ""); }
        if (node.span) { $(node.span).toggleClass(cls, !!hit[k]); }
      });
    },

    destroy: function () {
      $(document).off("mousedown." + this.id);
      this.$popup.remove();
      this.$combo.remove();
      this.$el.removeData(NAME).removeClass("dddt");
    }
  };

  $.fn.dddynaTree = function (options) {
    return this.each(function () {
      if (!$.data(this, NAME)) { $.data(this, NAME, new Plugin(this, options)); }
    });
  };
}(jQuery));
