/*
 * Options of the check-box list that the multiselect widget 1.17 lacks, given their effect:
 *   displayInline       the menu stays open in place (inside the "appendTo" element), without
 *                       its button; open and close do nothing;
 *   headerInline        whether an inline menu shows its header (check all, uncheck all);
 *   headerInlineHeight  the height in pixels of an inline menu's header;
 *   menuZIndex          the menu's z-index;
 *   focusOnClose        the button takes the focus when the menu closes;
 *   popupWidth          the menu's width in pixels (0: the button's width).
 */
(function ($) {
  "use strict";
  if (!$.ech || !$.ech.multiselect) return;

  $.widget("ech.multiselect", $.ech.multiselect, {
    options: {
      displayInline: false,
      headerInline: true,
      headerInlineHeight: 21,
      menuZIndex: 1000,
      focusOnClose: false,
      popupWidth: 0
    },

    _create: function () {
      this._super();
      this.menu.css("z-index", this.options.menuZIndex);
      this._zqLayOutInline();
    },

    _zqLayOutInline: function () {
      var o = this.options;
      if (!o.displayInline) {
        if (this._zqInline) {
          this._zqInline = false;
          this._isOpen = false;
          this.menu.css({ position: "", display: "none" });
          this.header.css("height", "").show();
          this.button.show();
        }
        return;
      }
      this._zqInline = true;
      this.button.hide();
      this.menu.css({ position: "static", display: "block" });
      this.menu.find("ul").last().height(o.height);
      this.header.toggle(!!o.headerInline).css("height", parseInt(o.headerInlineHeight, 10) + "px");
      this._isOpen = true;
    },

    _setMenuWidth: function () {
      var width = parseInt(this.options.popupWidth, 10);
      if (width > 0) {
        this.menu.outerWidth(width);
      } else {
        this._super();
      }
    },

    position: function () {
      if (this.options.displayInline) return;
      return this._super();
    },

    open: function () {
      if (this.options.displayInline) return;
      return this._super.apply(this, arguments);
    },

    close: function () {
      if (this.options.displayInline) return;
      var wasOpen = this._isOpen;
      var result = this._super.apply(this, arguments);
      if (wasOpen && !this._isOpen && this.options.focusOnClose) this.button.trigger("focus");
      return result;
    },

    _setOption: function (key, value) {
      this._super(key, value);
      switch (key) {
        case "menuZIndex":
          this.menu.css("z-index", value);
          break;
        case "popupWidth":
          this._setMenuWidth();
          break;
        case "displayInline":
        case "headerInline":
        case "headerInlineHeight":
          this._zqLayOutInline();
          break;
      }
    }
  });
})(jQuery);
