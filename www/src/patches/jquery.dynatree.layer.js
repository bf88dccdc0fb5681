/*!
 * The Dynatree layer on Fancytree: the plugin call $(el).dynatree(options | method, ...), the Dynatree
 * option names and events, and Dynatree's node and tree objects (node.data.key, activate, expand,
 * select, visit, move, ...; tree.getNodeByKey, loadKeyPath, serializeArray, toDict, ...), each answered
 * by Fancytree 2.38. Static nodes come from the element's nested lists: an item's "id" is the node's
 * key, its own text the title, and its "data" attribute a list of name:value pairs read by a small
 * parser (never evaluated): names are identifiers or JSON strings, values true, false, numbers or JSON
 * strings. Titles are shown as text. With "persist" the expanded, selected, active and focused nodes are
 * kept in cookies named after "cookieId" (Dynatree's names: <cookieId>-expand, -select, -active, -focus)
 * and come back after a reload; "classNames" adds the names given to the parts and states Fancytree marks;
 * "onKeypress" gets the tree's key presses. As in Dynatree a title is a link (to the node's "href", else "#",
 * never followed on a click: activating the node is the program's business) unless "noLink" is set for the
 * tree or the node; with "autoFocus" a node expanded while the tree has the focus hands it to its first child.
 */
(function ($) {
  "use strict";

  if (!$.ui || !$.ui.fancytree) { return; }
  var FT = $.ui.fancytree;

  // --- the node data text ----------------------------------------------------------------------

  /** Reads "name:value,..." as an object; a part it cannot read ends the reading. */
  function parseDataText(text) {
    var result = {}, i = 0, n = text.length;
    function blanks() { while (i < n && /\s/.test(text.charAt(i))) { i++; } }
    function jsonString() {
      var start = i;
      i++;
      while (i < n && text.charAt(i) !== "\"") { i += text.charAt(i) === "\\" ? 2 : 1; }
      if (i >= n) { throw new Error("unterminated string"); }
      i++;
      return JSON.parse(text.substring(start, i));
    }
    function name() {
      blanks();
      if (text.charAt(i) === "\"") { return jsonString(); }
      var m = /^[A-Za-z_$][\w$]*/.exec(text.substring(i));
      if (!m) { throw new Error("name expected"); }
      i += m[0].length;
      return m[0];
    }
    function value() {
      blanks();
      if (text.charAt(i) === "\"") { return jsonString(); }
      var m = /^(true|false|null|-?\d+(\.\d+)?)/.exec(text.substring(i));
      if (!m) { throw new Error("value expected"); }
      i += m[0].length;
      return JSON.parse(m[0]);
    }
    try {
      blanks();
      while (i < n) {
        var k = name();
        blanks();
        if (text.charAt(i) !== ":") { throw new Error("':' expected"); }
        i++;
        result[k] = value();
        blanks();
        if (i < n) {
          if (text.charAt(i) !== ",") { throw new Error("',' expected"); }
          i++;
          blanks();
        }
      }
    } catch (e) {
      if (window.debug && window.debug.warn) { window.debug.warn("dynatree: node data not read: " + e.message); }
    }
    return result;
  }

  /** The Dynatree node data of a list's items (keys from their ids, titles from their own text). */
  function readList($ul) {
    var nodes = [];
    $ul.children("li").each(function () {
      var $li = $(this), d = $li.attr("data") ? parseDataText($li.attr("data")) : {};
      d.key = this.id || d.key;
      d.title = $.trim($li.contents().filter(function () { return this.nodeType === 3; }).text());
      var $sub = $li.children("ul");
      if ($sub.length) { d.children = readList($sub.first()); }
      nodes.push(d);
    });
    return nodes;
  }

  // --- node data between the two plugins ----------------------------------------------------

  var DT_NAMES = {
    title: 1, key: 1, isFolder: 1, isLazy: 1, tooltip: 1, addClass: 1, icon: 1, activate: 1, focus: 1,
    expand: 1, select: 1, hideCheckbox: 1, unselectable: 1, children: 1
  };

  /** Text safe inside a quoted attribute of Fancytree's title markup. */
  function attrSafe(s) {
    return String(s).replace(/['"<>\s]/g, function (c) { return c === "'" ? "%27" : encodeURIComponent(c); });
  }

  /** A node's link target: a relative address or one of the web's own schemes, else "#" (no script). */
  function linkOf(href) {
    if (typeof href !== "string" || !href) { return "#"; }
    var scheme = /^\s*([a-z][a-z0-9+.\-]*):/i.exec(href);
    return !scheme || /^(https?|mailto|ftp)$/i.test(scheme[1]) ? href : "#";
  }

  /** The title drawn as a link, as Dynatree draws it, unless the tree or the node says "noLink". */
  function linkTitle(dt, node, $title) {
    if (!$title || !$title.length || dt.options.noLink || node.isStatusNode() || (node.data && node.data.noLink)) {
      return;
    }
    var a = document.createElement("a");
    a.setAttribute("href", linkOf(node.data && node.data.href));
    a.tabIndex = -1;  // the tree keeps the keyboard focus, as Fancytree's keys expect
    while ($title[0].firstChild) { a.appendChild($title[0].firstChild); }
    $title[0].appendChild(a);
  }

  /** A Dynatree node's data as Fancytree's node dictionary. */
  function toFancy(d) {
    var n = { title: d.title == null ? "" : String(d.title), data: {} };
    if (d.key != null && d.key !== "") { n.key = String(d.key); }
    if (d.isFolder) { n.folder = true; }
    if (d.isLazy) { n.lazy = true; }
    if (d.tooltip) { n.tooltip = String(d.tooltip); }
    if (d.addClass) { n.extraClasses = String(d.addClass).replace(/[^\w\- ]/g, ""); }
    if (d.icon === false) { n.icon = false; } else if (typeof d.icon === "string" && d.icon) { n.icon = attrSafe(d.icon); }
    if (d.activate) { n.active = true; }
    if (d.expand) { n.expanded = true; }
    if (d.select) { n.selected = true; }
    if (d.hideCheckbox) { n.checkbox = false; }
    if (d.unselectable) { n.unselectable = true; }
    if (d.focus) { n.data.focus = true; }
    for (var k in d) {
      if (Object.prototype.hasOwnProperty.call(d, k) && !DT_NAMES[k]) { n.data[k] = d[k]; }
    }
    if ($.isArray(d.children)) { n.children = $.map(d.children, function (c) { return toFancy(c); }); }
    return n;
  }

  /** A Fancytree node as Dynatree's node data (a new object each time). */
  function dataOf(ft) {
    var d = $.extend({}, ft.data);
    d.key = ft.key;
    d.title = ft.title;
    d.isFolder = !!ft.folder;
    d.isLazy = !!ft.lazy;
    if (ft.tooltip) { d.tooltip = ft.tooltip; }
    if (ft.extraClasses) { d.addClass = ft.extraClasses; }
    if (ft.icon === false) { d.icon = false; } else if (typeof ft.icon === "string") { d.icon = ft.icon; }
    if (ft.unselectable) { d.unselectable = true; }
    if (ft.checkbox === false) { d.hideCheckbox = true; }
    delete d.focus;
    return d;
  }

  /** Dynatree's dictionary of a node (and its children when asked). */
  function dictOf(ft, recursive) {
    var d = dataOf(ft);
    d.expand = ft.isExpanded();
    d.select = ft.isSelected();
    if (ft.isActive()) { d.activate = true; }
    if (recursive && ft.children) {
      d.children = $.map(ft.children, function (c) { return c.isStatusNode() ? null : dictOf(c, true); });
    }
    return d;
  }

  // --- persistence -------------------------------------------------------------------------

  /** Fancytree's persist store on cookies with Dynatree's names; `cookie` holds expires (days), path,
   *  domain and secure. */
  function cookieStore(cookie) {
    var c = cookie || {};
    function name(key) { return encodeURIComponent(key.replace(/-expanded$/, "-expand").replace(/-selected$/, "-select")); }
    function write(key, value, expires) {
      var t = name(key) + "=" + encodeURIComponent(value);
      if (expires) { t += "; expires=" + expires.toUTCString(); }
      if (c.path) { t += "; path=" + c.path; }
      if (c.domain) { t += "; domain=" + c.domain; }
      if (c.secure) { t += "; secure"; }
      document.cookie = t + "; SameSite=Lax";
    }
    return {
      get: function (key) {
        var want = name(key) + "=", parts = document.cookie ? document.cookie.split(/;\s*/) : [];
        for (var i = 0; i < parts.length; i++) {
          if (parts[i].indexOf(want) === 0) { return decodeURIComponent(parts[i].substring(want.length)); }
        }
        return null;
      },
      set: function (key, value) {
        var days = Number(c.expires), expires = null;
        if (c.expires != null && isFinite(days)) { expires = new Date(); expires.setTime(expires.getTime() + days * 864e5); }
        write(key, value, expires);
      },
      remove: function (key) { write(key, "", new Date(0)); }
    };
  }

  // --- class names ---------------------------------------------------------------------------

  /** Dynatree's class names of the states Fancytree marks on a node's element, and of its parts. */
  var STATE_CLASSES = {
    node: "fancytree-node", folder: "fancytree-folder", hasChildren: "fancytree-has-children",
    active: "fancytree-active", selected: "fancytree-selected", expanded: "fancytree-expanded",
    lazy: "fancytree-lazy", focused: "fancytree-focused", partsel: "fancytree-partsel",
    lastsib: "fancytree-lastsib", nodeError: "fancytree-statusnode-error", nodeWait: "fancytree-statusnode-loading"
  };
  var PART_CLASSES = {
    expander: "fancytree-expander", checkbox: "fancytree-checkbox", nodeIcon: "fancytree-icon",
    title: "fancytree-title", connector: "fancytree-connector"
  };

  function className(value) { return String(value).replace(/[^\w\- ]/g, ""); }

  /** Puts the tree's own class names on a node's element and parts as Fancytree's stand. */
  function markNode(names, ft) {
    if (!ft.span) { return; }
    var $span = $(ft.span);
    $.each(STATE_CLASSES, function (dtName, ftClass) {
      if (names[dtName]) { $span.toggleClass(className(names[dtName]), $span.hasClass(ftClass)); }
    });
    $.each(PART_CLASSES, function (dtName, ftClass) {
      if (names[dtName]) { $span.children("." + ftClass).addClass(className(names[dtName])); }
    });
  }

  if (!FT._extensions.dtclasses) {
    FT.registerExtension({
      name: "dtclasses",
      version: "1.0.0",
      options: { names: {} },
      treeInit: function (ctx) {
        var r = this._superApply(arguments), names = ctx.options.dtclasses.names;
        if (names.container) { $(ctx.tree.$container).addClass(className(names.container)); }
        return r;
      },
      nodeRenderStatus: function (ctx) {
        var r = this._superApply(arguments);
        markNode(ctx.options.dtclasses.names, ctx.node);
        return r;
      }
    });
  }

  // --- Dynatree's node and tree objects ---------------------------------------------------

  function DTNode(ft) { this.ftnode = ft; }
  function wrap(ft) {
    if (!ft) { return null; }
    if (!ft._dtnode) { ft._dtnode = new DTNode(ft); }
    return ft._dtnode;
  }
  function unwrap(n) { return n && n.ftnode ? n.ftnode : n; }

  Object.defineProperty(DTNode.prototype, "data", { get: function () { return dataOf(this.ftnode); } });
  Object.defineProperty(DTNode.prototype, "tree", { get: function () { return treeOf(this.ftnode.tree); } });
  Object.defineProperty(DTNode.prototype, "parent", { get: function () { return wrap(this.ftnode.parent); } });
  Object.defineProperty(DTNode.prototype, "childList", {
    get: function () { return this.ftnode.children ? $.map(this.ftnode.children, wrap) : null; }
  });
  Object.defineProperty(DTNode.prototype, "span", { get: function () { return this.ftnode.span; } });
  Object.defineProperty(DTNode.prototype, "li", { get: function () { return this.ftnode.li; } });

  $.extend(DTNode.prototype, {
    activate: function () { this.ftnode.setActive(true); },
    activateSilently: function () { this.ftnode.setActive(true, { noEvents: true }); },
    deactivate: function () { this.ftnode.setActive(false); },
    expand: function (flag) { return this.ftnode.setExpanded(flag !== false); },
    focus: function () { this.ftnode.setFocus(true); },
    select: function (flag) { this.ftnode.setSelected(flag !== false); },
    toggleExpand: function () { return this.ftnode.toggleExpanded(); },
    toggleSelect: function () { this.ftnode.toggleSelected(); },
    reloadChildren: function (callback) {
      var self = this;
      return this.ftnode.load(true).done(function () { if (callback) { callback(self, true); } });
    },
    resetLazy: function () { this.ftnode.resetLazy(); },
    countChildren: function () { return this.ftnode.countChildren(true); },
    hasChildren: function () { return this.ftnode.hasChildren(); },
    isActive: function () { return this.ftnode.isActive(); },
    isExpanded: function () { return this.ftnode.isExpanded(); },
    isVisible: function () { return this.ftnode.isVisible(); },
    makeVisible: function () { return this.ftnode.makeVisible(); },
    isFocused: function () { return this.ftnode.hasFocus(); },
    isSelected: function () { return this.ftnode.isSelected(); },
    isLazy: function () { return !!this.ftnode.lazy; },
    getLevel: function () { return this.ftnode.getLevel(); },
    getKeyPath: function (excludeSelf) { return this.ftnode.getKeyPath(excludeSelf); },
    getParent: function () { return wrap(this.ftnode.parent); },
    getChildren: function () { return this.childList; },
    isChildOf: function (other) { return this.ftnode.parent === unwrap(other); },
    isDescendantOf: function (other) { return this.ftnode.isDescendantOf(unwrap(other)); },
    visit: function (fn, includeSelf) {
      return this.ftnode.visit(function (n) { return fn(wrap(n)); }, includeSelf);
    },
    move: function (target, mode) {
      this.ftnode.moveTo(unwrap(target), mode === "over" ? "child" : mode);
    },
    addChild: function (data) {
      var list = $.isArray(data) ? data : [data];
      var added = this.ftnode.addChildren($.map(list, function (d) { return toFancy(d); }));
      return wrap(added);
    },
    removeChildren: function () { this.ftnode.removeChildren(); },
    remove: function () { this.ftnode.remove(); },
    render: function () { this.ftnode.render(); },
    setTitle: function (title) { this.ftnode.setTitle(title); },
    toDict: function (recursive) { return dictOf(this.ftnode, recursive); },
    toString: function () { return "DynaTreeNode<" + this.ftnode.key + ">: '" + this.ftnode.title + "'"; },
    /** A lazy read asks the server: only valid inside onLazyRead. */
    appendAjax: function (ajaxOptions) {
      var pending = this.ftnode._dtLazy;
      if (pending) { pending.ajax = ajaxOptions; }
    }
  });

  function DTTree(ft, options, $el) {
    this.fttree = ft;
    this.options = options;
    this.$tree = $el;
    this.divTree = $el[0];
  }
  function treeOf(ft) { return ft && ft._dttree ? ft._dttree : null; }

  $.extend(DTTree.prototype, {
    getRoot: function () { return wrap(this.fttree.getRootNode()); },
    getNodeByKey: function (key) { return wrap(this.fttree.getNodeByKey(String(key))); },
    getActiveNode: function () { return wrap(this.fttree.getActiveNode()); },
    getSelectedNodes: function (stopOnParents) {
      return $.map(this.fttree.getSelectedNodes(stopOnParents), wrap);
    },
    activateKey: function (key) {
      var n = this.fttree.getNodeByKey(String(key));
      if (n) { n.setActive(true); } else { var a = this.fttree.getActiveNode(); if (a) { a.setActive(false); } }
      return wrap(n);
    },
    selectKey: function (key, select) {
      var n = this.fttree.getNodeByKey(String(key));
      if (n) { n.setSelected(select !== false); }
      return wrap(n);
    },
    visit: function (fn, includeRoot) {
      return this.fttree.getRootNode().visit(function (n) { return fn(wrap(n)); }, includeRoot);
    },
    count: function () { return this.fttree.count(); },
    redraw: function () { this.fttree.render(true, true); },
    reload: function () { return this.fttree.reload(); },
    enable: function () { setDisabled(this, false); },
    disable: function () { setDisabled(this, true); },
    isDisabled: function () { return !!this._disabled; },
    clearCookies: function () {
      if (this.options.persist && this.fttree.clearPersistData) { this.fttree.clearPersistData(); }
    },
    loadKeyPath: function (keyPath, callback) {
      return this.fttree.loadKeyPath(keyPath, function (node, status) {
        if (callback) { callback(wrap(node), status); }
      });
    },
    serializeArray: function (stopOnParents) {
      var name = this.$tree.attr("name") || this.$tree.attr("id");
      return $.map(this.getSelectedNodes(stopOnParents), function (n) { return { name: name, value: n.data.key }; });
    },
    toDict: function (includeRoot) {
      var root = this.fttree.getRootNode();
      var d = dictOf(root, true);
      return includeRoot ? d : (d.children || []);
    },
    getPersistData: function () {
      return this.options.persist && this.fttree.getPersistData ? this.fttree.getPersistData() : {};
    },
    renderInvisibleNodes: function () {},
    toString: function () { return "DynaTree '" + this.$tree.attr("id") + "'"; }
  });

  function setDisabled(dt, flag) {
    dt._disabled = flag;
    dt.$tree.toggleClass("ui-dynatree-disabled ui-state-disabled", flag).attr("aria-disabled", flag ? "true" : "false");
    dt.$tree.find("input,a,span.fancytree-title").attr("tabindex", flag ? -1 : null);
  }

  // --- options ------------------------------------------------------------------------------

  var DEFAULTS = {
    title: "Dynatree", minExpandLevel: 1, imagePath: null, children: null, initId: null, initAjax: null,
    autoFocus: true, keyboard: true, persist: false, autoCollapse: false, clickFolderMode: 3,
    activeVisible: true, checkbox: false, selectMode: 2, fx: null, noLink: false,
    strings: { loading: "Loading\u2026", loadError: "Load error!" },
    generateIds: false, idPrefix: "dynatree-id-", keyPathSeparator: "/", cookieId: "dynatree",
    cookie: { expires: null }, dnd: {}, ajaxDefaults: { cache: false, timeout: 0, dataType: "json" },
    classNames: {}, debugLevel: 1
  };

  /** Fancytree's options of the ones that exist in both. */
  function fancyOptions(o) {
    var f = {
      checkbox: !!o.checkbox,
      selectMode: o.selectMode,
      minExpandLevel: o.minExpandLevel,
      clickFolderMode: o.clickFolderMode,
      activeVisible: o.activeVisible,
      autoCollapse: o.autoCollapse,
      keyboard: o.keyboard,
      generateIds: o.generateIds,
      idPrefix: o.idPrefix,
      keyPathSeparator: o.keyPathSeparator,
      debugLevel: o.debugLevel,
      strings: { loading: o.strings.loading, loadError: o.strings.loadError },
      toggleEffect: o.fx ? { effect: "blind", duration: (o.fx && o.fx.duration) || 200 } : false,
      escapeTitles: true,
      // Fancytree's roles name no expander or check box (and give the box no state): left out.
      aria: false,
      ajax: { cache: o.ajaxDefaults.cache, timeout: o.ajaxDefaults.timeout, dataType: o.ajaxDefaults.dataType || "json" }
    };
    if (o.imagePath) { f.imagePath = o.imagePath; }
    return f;
  }
  var FANCY_NAMES = {
    checkbox: 1, selectMode: 1, minExpandLevel: 1, clickFolderMode: 1, activeVisible: 1, autoCollapse: 1,
    keyboard: 1, generateIds: 1, idPrefix: 1, keyPathSeparator: 1, debugLevel: 1, imagePath: 1
  };

  // --- events -----------------------------------------------------------------------------------

  function call(dt, name, args) {
    var fn = dt.options[name];
    return typeof fn === "function" ? fn.apply(dt, args) : undefined;
  }

  function eventHandlers(dt) {
    var h = {
      beforeActivate: function (e, d) {
        if (dt._disabled) { return false; }
        return call(dt, "onQueryActivate", [!d.node.isActive(), wrap(d.node)]);
      },
      beforeSelect: function (e, d) {
        if (dt._disabled) { return false; }
        return call(dt, "onQuerySelect", [!d.node.isSelected(), wrap(d.node)]);
      },
      beforeExpand: function (e, d) {
        if (dt._disabled) { return false; }
        return call(dt, "onQueryExpand", [!d.node.isExpanded(), wrap(d.node)]);
      },
      activate: function (e, d) { call(dt, "onActivate", [wrap(d.node)]); },
      deactivate: function (e, d) { call(dt, "onDeactivate", [wrap(d.node)]); },
      select: function (e, d) { call(dt, "onSelect", [d.node.isSelected(), wrap(d.node)]); },
      expand: function (e, d) {
        // Expanded by the user (the tree has the focus): the focus goes on to the first child.
        var first = d.node.getFirstChild();
        if (dt.options.autoFocus && first && !first.isStatusNode() && d.tree.hasFocus()) { first.setFocus(true); }
        call(dt, "onExpand", [true, wrap(d.node)]);
      },
      collapse: function (e, d) { call(dt, "onExpand", [false, wrap(d.node)]); },
      click: function (e, d) {
        if (dt._disabled) { return false; }
        return call(dt, "onClick", [wrap(d.node), e.originalEvent || e]);
      },
      dblclick: function (e, d) {
        if (dt._disabled) { return false; }
        return call(dt, "onDblClick", [wrap(d.node), e.originalEvent || e]);
      },
      keydown: function (e) {
        if (dt._disabled) { return false; }
        return call(dt, "onKeydown", [e.originalEvent || e]);
      },
      focus: function (e, d) { call(dt, "onFocus", [wrap(d.node)]); },
      blur: function (e, d) { call(dt, "onBlur", [wrap(d.node)]); },
      createNode: function (e, d) { call(dt, "onCreate", [wrap(d.node), d.node.span]); },
      renderNode: function (e, d) { call(dt, "onRender", [wrap(d.node), d.node.span]); },
      renderTitle: function (e, d) { return call(dt, "onCustomRender", [wrap(d.node)]); },
      enhanceTitle: function (e, d) { linkTitle(dt, d.node, d.$title); },
      init: function (e, d) {
        // Nodes marked to have the focus at start get it once they stand.
        d.tree.visit(function (n) { if (n.data && n.data.focus) { delete n.data.focus; n.setFocus(true); } });
        call(dt, "onPostInit", [false, d && d.status === false]);
      },
      lazyLoad: function (e, d) {
        var ft = d.node, pending = {};
        ft._dtLazy = pending;
        try { call(dt, "onLazyRead", [wrap(ft)]); } finally { delete ft._dtLazy; }
        if (!pending.ajax) { d.result = []; return; }
        var a = $.extend({}, dt.options.ajaxDefaults, pending.ajax);
        d.result = { url: a.url, data: a.data, type: a.type || "GET", cache: a.cache, timeout: a.timeout,
          dataType: a.dataType || "json" };
      },
      postProcess: function (e, d) {
        // Nodes given in the page are Fancytree's already; server replies are Dynatree's.
        if (d.dataType === undefined) { return; }
        var own = dt.options.postProcess;
        var answer = typeof own === "function" ? own.call(dt, d.response, d.dataType) : d.response;
        var read = $.ui.dynatree && $.ui.dynatree.zqReadReply;
        if (read) { answer = read(answer); }
        if (answer && answer.error) { d.result = { error: answer.error }; return; }
        var list = $.isArray(answer) ? answer : (answer ? [answer] : []);
        d.result = $.map(list, function (c) { return toFancy(c); });
      }
    };
    // The tree's first events come before the plugin call returns: each one binds the tree.
    $.each(h, function (name, fn) {
      h[name] = function (e, d) {
        if (d && d.tree && !d.tree._dttree) { dt.fttree = d.tree; d.tree._dttree = dt; }
        return fn.apply(this, arguments);
      };
    });
    return h;
  }

  function dndOptions(dt) {
    var o = dt.options.dnd || {};
    if (typeof o.onDragStart !== "function") { return null; }
    return {
      autoExpandMS: o.autoExpandMS == null ? 1000 : o.autoExpandMS,
      preventVoidMoves: o.preventVoidMoves !== false,
      revert: !!o.revert,
      dragStart: function (node) { return dt._disabled ? false : !!o.onDragStart.call(dt, wrap(node)); },
      dragStop: function (node) { if (o.onDragStop) { o.onDragStop.call(dt, wrap(node)); } },
      dragEnter: function (node, data) {
        if (typeof o.onDragEnter !== "function") { return false; }
        return o.onDragEnter.call(dt, wrap(node), wrap(data.otherNode), data.ui, data.draggable);
      },
      dragOver: function (node, data) {
        if (o.onDragOver) { return o.onDragOver.call(dt, wrap(node), wrap(data.otherNode), data.hitMode); }
      },
      dragLeave: function (node, data) {
        if (o.onDragLeave) { o.onDragLeave.call(dt, wrap(node), wrap(data.otherNode)); }
      },
      dragDrop: function (node, data) {
        if (o.onDrop) { o.onDrop.call(dt, wrap(node), wrap(data.otherNode), data.hitMode, data.ui, data.draggable); }
      }
    };
  }

  // --- the plugin ----------------------------------------------------------------------------

  function create($el, userOptions) {
    var o = $.extend(true, {}, DEFAULTS, userOptions || {});
    var dt = new DTTree(null, o, $el);
    var source;
    if (o.initAjax && o.initAjax.url) {
      var ia = $.extend({}, o.ajaxDefaults, o.initAjax);
      source = { url: ia.url, data: ia.data || undefined, cache: ia.cache, dataType: ia.dataType || "json" };
    } else if ($.isArray(o.children)) {
      source = $.map(o.children, function (c) { return toFancy(c); });
    } else {
      var $ul = $el.children("ul").first();
      source = $ul.length ? $.map(readList($ul), function (c) { return toFancy(c); }) : [];
    }
    $el.children("ul").remove();
    var f = $.extend(fancyOptions(o), eventHandlers(dt), { source: source });
    var dnd = dndOptions(dt);
    f.extensions = [];
    if (dnd && $.ui.fancytree._extensions.dnd) {
      f.extensions.push("dnd");
      f.dnd = dnd;
    }
    if (o.persist && $.ui.fancytree._extensions.persist) {
      f.extensions.push("persist");
      f.persist = { cookiePrefix: String(o.cookieId) + "-", store: cookieStore(o.cookie), expandLazy: false,
        overrideSource: true, types: "active expanded focus selected" };
    }
    if (o.classNames && !$.isEmptyObject(o.classNames)) {
      f.extensions.push("dtclasses");
      f.dtclasses = { names: o.classNames };
    }
    $el.fancytree(f);
    // A title's link is never followed ("#" would jump to the page's top); the click activates the node.
    $el.on("click.dynatree", ".fancytree-title > a", function (e) { e.preventDefault(); });
    $el.on("keypress.dynatree", function (e) {
      if (dt._disabled) { return false; }
      return call(dt, "onKeypress", [e.originalEvent || e]);
    });
    dt.fttree = $el.fancytree("getTree");
    dt.fttree._dttree = dt;
    $el.data("dynatree", dt);
    return dt;
  }

  function option(dt, name, value) {
    if (value === undefined) { return dt.options[name]; }
    dt.options[name] = value;
    if (FANCY_NAMES[name]) {
      dt.$tree.fancytree("option", name, value);
    } else if (name === "strings" || name === "fx" || name === "ajaxDefaults") {
      var f = fancyOptions($.extend(true, {}, DEFAULTS, dt.options));
      dt.$tree.fancytree("option", name === "fx" ? "toggleEffect" : name === "strings" ? "strings" : "ajax",
        name === "fx" ? f.toggleEffect : name === "strings" ? f.strings : f.ajax);
    }
    return undefined;
  }

  $.fn.dynatree = function (arg) {
    if (typeof arg === "string") {
      var dt = this.first().data("dynatree"), args = Array.prototype.slice.call(arguments, 1);
      if (!dt) { return arg === "getTree" || arg === "getRoot" || arg === "getActiveNode" ? null : this; }
      switch (arg) {
        case "getTree": return dt;
        case "getRoot": return dt.getRoot();
        case "getActiveNode": return dt.getActiveNode();
        case "getSelectedNodes": return dt.getSelectedNodes(args[0]);
        case "enable": dt.enable(); return this;
        case "disable": dt.disable(); return this;
        case "option": {
          var r = option(dt, args[0], args[1]);
          return args.length > 1 ? this : r;
        }
        case "destroy":
          this.off(".dynatree");
          this.fancytree("destroy");
          this.removeData("dynatree");
          return this;
        default:
          throw new Error("dynatree: unknown method " + arg);
      }
    }
    return this.each(function () {
      var $el = $(this);
      if ($el.data("dynatree")) { $el.off(".dynatree"); $el.fancytree("destroy"); $el.removeData("dynatree"); }
      create($el, arg);
    });
  };

  $.ui.dynatree = $.extend($.ui.dynatree || {}, {
    version: "1.2.4-fancytree-" + FT.version,
    parseDataText: parseDataText,
    nodeOf: wrap,
    getNode: function (el) {
      return wrap(FT.getNode(el));
    }
  });
}(jQuery));
