/*
 * mbMenu: the menu bar and the context menu the menu component writes. Our own small plugin with
 * the calls, options and attributes of mbMenu 2.8.5rc5:
 *
 *   $("#<menu>_JQ").buildMenu(options)      a bar: cells "td.rootVoice" with menu="<block id>" or
 *                                           "empty", isdisable="true", the cell's own onclick
 *   $(document).buildContextualMenu(options) elements with cMenu="<block id>" open the block at the
 *                                           mouse on a right click (onContextualMenu(o, e) first)
 *
 * A block is a "div.mbmenu" holding one anchor per item: rel "separator", "title" or "text" (the
 * anchor's own content, kept live), action="<script>" (run on a click) or href/target, disabled,
 * isInvisible, title, menu="<block id>" (a submenu), tdstyle (style of the text) and the class
 * metadata {img, menu, disabled} read with jquery.metadata (read again at every opening, so that
 * a class changed by the server shows). Pictures are iconPath + img, else iconPath + blankIcon.
 * Accepted and not used: template, additionalData, menuSelector (blocks are always in the page).
 */
(function ($) {
  "use strict";

  var defaults = {
    template: "", additionalData: "", menuSelector: ".menuContainer", menuWidth: 400, openOnRight: false,
    iconPath: "ico/", hasImages: true, fadeInTime: 100, fadeOutTime: 200, menuTop: 0, menuLeft: 0,
    submenuTop: 0, submenuLeft: 4, opacity: 1, shadow: false, shadowColor: "black", shadowOpacity: ".2",
    openOnClick: true, closeOnMouseOut: false, closeAfter: 500, minZindex: 0, hoverIntent: 0,
    submenuHoverIntent: 200, onContextualMenu: null, submenuRoundcorner: true, theme: "", blankIcon: ""
  };

  // The blocks open now, outermost first.
  var open = [];
  var closeTimer = null;

  function metadata(el) {
    // The server may have replaced the class: read it again.
    $.removeData(el, "metadata");
    try {
      return $(el).metadata() || {};
    } catch (e) {
      return {};
    }
  }

  function isTrue(value) {
    return value === true || value === "true";
  }

  // Builds the lines of a block once: a picture, the text (or the anchor's own content) and the
  // submenu arrow, in a span that carries the line's state.
  function prepare($block, opts) {
    if ($block.data("mbmenuReady")) return;
    $block.data("mbmenuReady", true);
    $block.children("a").each(function () {
      var $a = $(this), rel = $a.attr("rel");
      var $line = $("<span class='mbmenu-line'></span>");
      if (rel === "separator") {
        $line.addClass("mbmenu-separator");
        $a.empty().append($line);
        return;
      }
      var $text = $("<span class='mbmenu-voice'></span>");
      // The anchor's nodes move into the line, never copied: a region inside keeps its elements.
      $text.append($a.contents());
      if (rel === "title") $line.addClass("mbmenu-title ui-widget-header");
      if (rel === "text") $line.addClass("mbmenu-content");
      if (opts.hasImages && rel !== "title" && rel !== "text")
        $line.append($("<img class='mbmenu-icon' alt=''>"));
      $line.append($text);
      if ($a.attr("menu")) $line.append("<span class='mbmenu-arrow ui-icon ui-icon-triangle-1-e'></span>");
      $a.append($line);
    });
  }

  // Applies what the server may change after the render: picture, state, visibility.
  function refresh($block, opts) {
    $block.children("a").each(function () {
      var $a = $(this), meta = metadata(this);
      var $line = $a.children(".mbmenu-line");
      $a.css("display", isTrue($a.attr("isInvisible")) ? "none" : "");
      $line.toggleClass("mbmenu-disabled ui-state-disabled", isTrue($a.attr("disabled")) || isTrue(meta.disabled));
      var style = $a.attr("tdstyle");
      if (style) $line.children(".mbmenu-voice").attr("style", style);
      var $img = $line.children("img.mbmenu-icon");
      if ($img.length) $img.attr("src", opts.iconPath + (meta.img ? meta.img : opts.blankIcon));
    });
  }

  function optionsOf($block) {
    return $block.data("mbmenuOptions") || defaults;
  }

  function closeFrom(level) {
    while (open.length > level) {
      var entry = open.pop();
      entry.block.stop(true, true).hide().css("display", "");
      entry.block.removeClass("mbmenu-open");
      if (entry.cell) entry.cell.removeClass("selected");
    }
  }

  function closeAll() {
    clearTimeout(closeTimer);
    closeFrom(0);
  }

  // Opens block `id` at the viewport point (x, y) as level `level` (0: the first).
  function openBlock(id, x, y, level, opts, $cell) {
    var $block = $(document.getElementById(id));
    if (!$block.length || !$block.hasClass("mbmenu")) return null;
    closeFrom(level);
    $block.data("mbmenuOptions", opts);
    prepare($block, opts);
    refresh($block, opts);
    $block.toggleClass("ui-widget ui-widget-content", !opts.theme);
    $block.toggleClass("ui-corner-all mbmenu-round", !!opts.submenuRoundcorner);
    $block.css({
      position: "fixed", left: Math.round(x) + "px", top: Math.round(y) + "px", width: opts.menuWidth + "px",
      zIndex: Math.max(parseInt(opts.minZindex, 10) || 0, 1000) + level, opacity: opts.opacity,
      boxShadow: opts.shadow ? "3px 3px 6px " + opts.shadowColor : ""
    });
    $block.addClass("mbmenu-open").fadeIn(opts.fadeInTime);
    open.push({ block: $block, cell: $cell || null });
    if ($cell) $cell.addClass("selected");
    return $block;
  }

  function levelOf($block) {
    for (var i = 0; i < open.length; i++) if (open[i].block[0] === $block[0]) return i;
    return -1;
  }

  function openSubmenu(anchor) {
    var $a = $(anchor), $block = $a.parent(), level = levelOf($block);
    if (level < 0) return;
    var opts = optionsOf($block), sub = $a.attr("menu") || metadata(anchor).menu;
    var $line = $a.children(".mbmenu-line");
    if (!sub || $line.hasClass("mbmenu-disabled")) {
      closeFrom(level + 1);
      return;
    }
    if (open.length > level + 1 && open[level + 1].block[0] === document.getElementById(sub)) return;
    var r = anchor.getBoundingClientRect();
    openBlock(sub, r.right + (parseInt(opts.submenuLeft, 10) || 0), r.top + (parseInt(opts.submenuTop, 10) || 0),
      level + 1, opts);
  }

  function onAnchorClick(e) {
    var $a = $(this), rel = $a.attr("rel");
    if (rel === "text") return;  // the content handles its own clicks
    var $line = $a.children(".mbmenu-line");
    if (rel === "separator" || rel === "title" || $line.hasClass("mbmenu-disabled")) {
      e.preventDefault();
      return;
    }
    if ($a.attr("menu")) {
      e.preventDefault();
      openSubmenu(this);
      return;
    }
    var action = $a.attr("action");
    if (action) {
      e.preventDefault();
      closeAll();
      (new Function(action)).call(this);
      return;
    }
    if (!$a.attr("href")) e.preventDefault();
    closeAll();
  }

  function startCloseTimer(opts) {
    clearTimeout(closeTimer);
    if (opts.closeOnMouseOut) closeTimer = setTimeout(closeAll, opts.closeAfter);
  }

  // The blocks' handlers are bound once, delegated from the document, for every menu of the
  // page; the first menu's submenu delay is the page's.
  var blocksBound = false;

  function bindBlocks(opts) {
    if (blocksBound) return;
    blocksBound = true;
    $(document).on("click.mbmenuBlocks", "div.mbmenu > a", onAnchorClick);
    $(document).on("mouseenter.mbmenuBlocks", "div.mbmenu > a", function () {
      clearTimeout(closeTimer);
      $(this).children(".mbmenu-line").not(".mbmenu-separator, .mbmenu-title, .mbmenu-disabled").addClass("ui-state-hover");
    });
    $(document).on("mouseleave.mbmenuBlocks", "div.mbmenu > a", function () {
      $(this).children(".mbmenu-line").removeClass("ui-state-hover");
    });
    $(document).on("mouseleave.mbmenuBlocks", "div.mbmenu", function () {
      startCloseTimer(optionsOf($(this)));
    });
    var interval = parseInt(opts.submenuHoverIntent, 10) || 0;
    if ($.fn.hoverIntent && interval > 0) {
      $(document).hoverIntent({ over: function () { openSubmenu(this); }, out: $.noop, interval: interval,
        selector: "div.mbmenu > a" });
    } else {
      $(document).on("mouseenter.mbmenuBlocks", "div.mbmenu > a", function () { openSubmenu(this); });
    }
    $(document).on("mousedown.mbmenuBlocks", function (e) {
      if (!open.length) return;
      if ($(e.target).closest("div.mbmenu, .rootVoice, [cMenu]").length) return;
      closeAll();
    });
    $(document).on("keydown.mbmenuBlocks", function (e) {
      if (e.keyCode === 27) closeAll();
    });
    $(window).on("resize.mbmenuBlocks", closeAll);
  }

  function openFromCell(cell, opts, vertical) {
    var $cell = $(cell), id = $cell.attr("menu");
    if (isTrue($cell.attr("isdisable")) || $cell.hasClass("mbmenu-invisible") || $cell.closest(".mbmenu-invisible").length)
      return;
    if (!id || id === "empty") {
      closeAll();
      return;
    }
    if (open.length && open[0].cell && open[0].cell[0] === cell) {
      if (opts.openOnClick) closeAll();
      return;
    }
    var r = cell.getBoundingClientRect(), x, y;
    if (vertical || opts.openOnRight) {
      x = r.right;
      y = r.top;
    } else {
      x = r.left;
      y = r.bottom;
    }
    openBlock(id, x + (parseInt(opts.menuLeft, 10) || 0), y + (parseInt(opts.menuTop, 10) || 0), 0, opts, $cell);
  }

  $.mbMenu = { version: "2.8.5rc5", options: defaults, close: closeAll };

  $.fn.buildMenu = function (options) {
    var opts = $.extend({}, defaults, options);
    bindBlocks(opts);
    return this.each(function () {
      var $menu = $(this), vertical = $menu.find("table.rootVoices").hasClass("vertical");
      $menu.data("mbmenuOptions", opts);
      $menu.off(".mbmenu");
      var cells = "td.rootVoice";
      $menu.on("click.mbmenu", cells, function () {
        if (opts.openOnClick || !open.length) openFromCell(this, opts, vertical);
      });
      if (!opts.openOnClick) {
        var over = function () { openFromCell(this, opts, vertical); };
        var interval = parseInt(opts.hoverIntent, 10) || 0;
        if ($.fn.hoverIntent && interval > 0)
          $menu.hoverIntent({ over: over, out: $.noop, interval: interval, selector: cells });
        else
          $menu.on("mouseenter.mbmenu", cells, over);
      } else {
        // While a block is open, moving to another cell opens that cell's block.
        $menu.on("mouseenter.mbmenu", cells, function () {
          if (open.length && open[0].cell && open[0].cell[0] !== this) openFromCell(this, opts, vertical);
        });
      }
      $menu.on("mouseleave.mbmenu", function () { startCloseTimer(opts); });
      $menu.on("mouseenter.mbmenu", function () { clearTimeout(closeTimer); });
    });
  };

  $.fn.buildContextualMenu = function (options) {
    var opts = $.extend({}, defaults, options);
    bindBlocks(opts);
    return this.each(function () {
      $(this).off("contextmenu.mbmenu").on("contextmenu.mbmenu", "[cMenu]", function (e) {
        var id = $(this).attr("cMenu");
        if (!id) return;
        e.preventDefault();
        if ($.isFunction(opts.onContextualMenu) && opts.onContextualMenu(this, e) === false) return;
        openBlock(id, e.clientX + (parseInt(opts.menuLeft, 10) || 0), e.clientY + (parseInt(opts.menuTop, 10) || 0),
          0, opts);
      });
    });
  };
})(jQuery);
