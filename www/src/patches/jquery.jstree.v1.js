/*! The jsTree 1.0 option literal, calls and events on jsTree 3.3.12 (MIT) */
// The tree view's pages are written for jsTree 1.0: `$(el).jstree({plugins: [...], core: {...},
// <plugin>: {...}})` with 1.0's plugin names and members, `$(el).jstree("<1.0 call>", ...)` with 1.0's
// arguments (-1 for the whole tree, a node's element or its bare id), and handlers that read 1.0's
// event data (`data.args`, `data.rslt.obj`, `data.inst`). This layer translates all of that onto jsTree 3:
//
// - html_data, json_data (1.0's node objects), ui, crrm, hotkeys, languages, cookies, themes and
//   themeroller are ours; checkbox, search, contextmenu, dnd, sort, types and unique become jsTree 3's
//   plugins of those names with 1.0's members read; a node's "rel" attribute is its type, and an `li`
//   of class "jstree-checked" starts checked;
// - a node's text is text unless "core.html_titles" is on;
// - "loaded.jstree" comes after the call that made the tree has returned (1.0 started a tree in the
//   next turn), so a handler bound right after the call hears it;
// - "change_state.jstree" follows each check and uncheck (and check_all/uncheck_all);
// - a node event's data carries `args` (args[0]: the node's anchor, which holds the server's
//   "uniquename"), `rslt.obj` (the node's `li`) and `inst` (the tree with 1.0's calls);
// - `data("jstree_instance_id")` is set while a tree exists;
// - themes: "<themefolder><name>/style.css" is linked once; a name the folder does not have
//   (1.0's "apple", "classic") falls back to "default";
// - a node's own click (its anchor's "onclick") runs after the tree has selected or checked the node,
//   so that the inputs it posts already hold this click;
// - the check box is clicked to check a node, the text to select it (1.0 did both on either);
//   "checkbox.override_ui" ties checking to selecting as 1.0 did;
// - hot keys: jsTree 3's keyboard while "hotkeys" is listed and enabled; Delete removes the
//   selected nodes (through jquery.hotkeys when the page links it).
(function ($) {
  "use strict";
  if (!$ || !$.jstree || !$.fn.jstree) return;

  var jstree3 = $.fn.jstree, ROOT = $.jstree.root, slice = Array.prototype.slice;
  // The theme folders laid out beside the library.
  var THEMES = ["default", "default-dark"];
  // The plugins this layer answers for itself (1.0 names without a jsTree 3 plugin of their own).
  var OWN = ["html_data", "json_data", "xml_data", "ui", "crrm", "hotkeys", "languages", "cookies", "themes",
    "themeroller"];
  var linkedSheets = {};

  // 1.0's themes folder: "css/tree-themes/" beside the "jq/" folder this script is served from.
  $.jstree._themes = (function () {
    var scripts = document.getElementsByTagName("script"), i, m;
    for (i = scripts.length - 1; i >= 0; i--) {
      m = /^(.*\/)jq\/TreeView\/jquery\.jstree(\.min)?\.js/.exec(scripts[i].src || "");
      if (m) return m[1] + "css/tree-themes/";
    }
    return "/css/tree-themes/";
  }());

  function has(list, name) { return $.inArray(name, list) !== -1; }

  function themeName(name) { return has(THEMES, name) ? name : "default"; }

  function linkSheet(url) {
    var resolved = document.createElement("a");
    resolved.href = url;
    if (!url || linkedSheets[resolved.href]) return;
    linkedSheets[resolved.href] = true;
    var link = document.createElement("link");
    link.rel = "stylesheet";
    link.type = "text/css";
    link.href = url;
    (document.getElementsByTagName("head")[0] || document.documentElement).appendChild(link);
  }

  // A theme's sheet: the given URL, else the folder's sheet of that name (the folder ends with "/").
  function themeSheet(name, url, folder) {
    linkSheet(url || ((folder || $.jstree._themes).replace(/\/?$/, "/") + name + "/style.css"));
  }

  // ---- nodes ----

  // A 1.0 node argument as jsTree 3 takes it: -1 is the whole tree, a jQuery set of several nodes
  // a list; everything else (an element, an id, a selector) jsTree 3 finds itself.
  function nodeArg(obj) {
    if (obj === -1 || obj === "-1") return ROOT;
    if (obj && obj.jquery) return obj.length > 1 ? obj.get() : obj[0];
    return obj;
  }

  function modelNode(inst, obj) {
    return obj && typeof obj === "object" && obj.state && obj.li_attr ? obj : inst.get_node(nodeArg(obj));
  }

  // The node's `li`: the drawn one, or, for a node inside a closed one (jsTree 3 draws only what is
  // open; 1.0 kept every node in the page), a detached `li` with its attributes.
  function liOf(inst, obj) {
    var n = modelNode(inst, obj), dom, li;
    if (!n || n.id === ROOT) return null;
    dom = inst.get_node(n.id, true);
    if (dom && dom.length) return dom[0];
    li = document.createElement("li");
    $.each(n.li_attr || {}, function (k, v) { if (k !== "class") li.setAttribute(k, v); });
    li.id = n.id;
    return li;
  }

  function anchorOf(inst, obj) {
    var li = liOf(inst, obj), a = li ? $(li).children("a")[0] : null;
    return a || li;
  }

  // Every node below `id` in tree order.
  function walk(inst, id, out) {
    var n = inst.get_node(id), i;
    if (!n) return out;
    for (i = 0; i < n.children.length; i++) {
      out.push(n.children[i]);
      walk(inst, n.children[i], out);
    }
    return out;
  }

  // 1.0's node object ({data, attr, state, children, metadata}) as jsTree 3's.
  function nodeFrom10(js) {
    if (js === undefined || js === null || js === "") return {};
    if (typeof js === "string") js = { data: js };
    var n = {}, d = $.isArray(js.data) ? js.data[0] : js.data;
    if (typeof d === "string") n.text = d;
    else if (d && typeof d === "object") {
      if (d.title !== undefined) n.text = String(d.title);
      if (d.icon) n.icon = d.icon;
      if (d.attr) n.a_attr = $.extend({}, d.attr);
    }
    if (js.attr) {
      n.li_attr = $.extend({}, js.attr);
      if (js.attr.id) n.id = String(js.attr.id);
      if (js.attr.rel) n.type = String(js.attr.rel);
    }
    if (js.state === "open") n.state = { opened: true };
    if ($.isArray(js.children)) n.children = $.map(js.children, nodeFrom10);
    else if (js.state === "closed") n.children = true;
    if (js.metadata) n.data = js.metadata;
    return n;
  }

  // ---- the option literal ----

  function strings(c) {
    var s = c.strings || {}, out = {};
    if (s.loading !== undefined) out["Loading ..."] = s.loading;
    if (s.new_node !== undefined) out["New node"] = s.new_node;
    return out;
  }

  // 1.0's "ajax" of html_data or json_data as jsTree 3's data source; 1.0's data(n) got -1 or the `li`.
  function ajaxSource(ajax, inst10) {
    var o = $.extend({}, ajax), data = ajax.data, url = ajax.url;
    if ($.isFunction(data)) {
      o.data = function (node) { return data.call(inst10(this), node.id === ROOT ? -1 : $(liOf(this, node))); };
    }
    if ($.isFunction(url)) {
      o.url = function (node) { return url.call(inst10(this), node.id === ROOT ? -1 : $(liOf(this, node))); };
    }
    return o;
  }

  function typesFrom10(t, positions) {
    var out = { "default": {} }, top = {};
    function limits(from, to) {
      if (from.max_children !== undefined && from.max_children !== -1 && from.max_children !== -2) to.max_children = from.max_children;
      if (from.max_depth !== undefined && from.max_depth !== -1 && from.max_depth !== -2) to.max_depth = from.max_depth;
      if (from.valid_children === "none") to.valid_children = [];
      else if ($.isArray(from.valid_children) && from.valid_children.length) to.valid_children = from.valid_children.slice();
    }
    limits(t, top);
    if (!$.isEmptyObject(top)) out[ROOT] = top;
    $.each(t.types || {}, function (rel, v) {
      var to = out[rel] = out[rel] || {};
      v = v || {};
      limits(v, to);
      if (v.icon && v.icon.image) {
        to.icon = String(v.icon.image);
        if (v.icon.position) positions[rel] = String(v.icon.position);
      }
    });
    return out;
  }

  // The literal of 1.0 as jsTree 3's settings; `inst10` gives the 1.0 face of an instance.
  function settingsFrom10(s, el, inst10) {
    s = s || {};
    var names = $.isArray(s.plugins) ? s.plugins.slice() : ["html_data", "themes", "ui"];
    var c = s.core || {}, ui = s.ui || {}, th = s.themes || {}, cb = s.checkbox || {}, sr = s.search || {};
    var crrm = s.crrm || {}, move = crrm.move || {}, dnd = s.dnd || {}, cm = s.contextmenu || {};
    var own = { names: names, positions: {}, roller: null, hotkeys: has(names, "hotkeys"), keys: {},
      languages: [], cookies: null, initiallyOpen: [], initiallySelect: [], checkMove: move.check_move,
      defaultPosition: move.default_position || "last", themeFolder: th.themefolder || $.jstree._themes };
    var o = { core: {}, plugins: [], zqv1: own };
    var theme = th.theme === undefined ? "default" : String(th.theme);

    o.core = {
      animation: c.animation === undefined ? 500 : c.animation,
      force_text: !c.html_titles,
      strings: strings(c),
      multiple: ui.select_limit !== 1,
      dblclick_toggle: false,
      worker: false,
      themes: { name: has(names, "themes") || !has(names, "themeroller") ? themeName(theme) : "default", url: false,
        dots: th.dots !== false, icons: th.icons !== false },
      check_callback: function (op, node, par, pos, more) {
        if ((op === "move_node" || op === "copy_node") && $.isFunction(own.checkMove)) {
          var me = inst10(this), ref = more && more.ref ? more.ref : par;
          return own.checkMove.call(me, {
            o: $(liOf(this, node)), r: ref && ref.id !== ROOT ? $(liOf(this, ref)) : -1,
            np: par && par.id !== ROOT ? $(liOf(this, par)) : -1, cp: pos, p: more && more.pos ? more.pos : pos,
            cr: par && par.id !== ROOT ? $(liOf(this, par)) : -1, ot: me, rt: me
          }) !== false;
        }
        return true;
      }
    };
    if (c.rtl) el.css("direction", "rtl");
    $.each(c.initially_open || [], function (i, id) { own.initiallyOpen.push(String(id)); });
    $.each(ui.initially_select || [], function (i, id) { own.initiallySelect.push(String(id)); });

    // Where the nodes come from: the markup, or 1.0's html_data/json_data sources.
    var hd = s.html_data || {}, jd = s.json_data || {};
    if (has(names, "json_data") && (jd.data || jd.ajax)) {
      o.core.data = jd.ajax ? ajaxSource(jd.ajax, inst10) : $.map($.isArray(jd.data) ? jd.data : [jd.data], nodeFrom10);
    } else if (has(names, "html_data") && (hd.data || hd.ajax)) {
      o.core.data = hd.ajax ? ajaxSource(hd.ajax, inst10) : String(hd.data);
    }

    if (has(names, "checkbox")) {
      o.plugins.push("checkbox");
      o.checkbox = { tie_selection: !!cb.override_ui, whole_node: !!cb.override_ui, three_state: !cb.two_state,
        keep_selected_style: true };
    }
    if (has(names, "search")) {
      o.plugins.push("search");
      // 1.0's "contains" was jQuery's case-sensitive :contains.
      o.search = { fuzzy: false, case_sensitive: (sr.search_method || "contains") === "contains",
        show_only_matches: !!sr.show_only_matches, close_opened_onclear: false };
      if (sr.ajax && sr.ajax.url) o.search.ajax = $.extend({}, sr.ajax);
    }
    if (has(names, "contextmenu")) {
      o.plugins.push("contextmenu");
      o.contextmenu = { select_node: !!cm.select_node, show_at_node: cm.show_at_node !== false };
    }
    if (has(names, "dnd")) {
      o.plugins.push("dnd");
      o.dnd = { copy: true, always_copy: move.always_copy === true || move.always_copy === "multitree",
        open_timeout: dnd.open_timeout === undefined ? 500 : dnd.open_timeout,
        is_draggable: function () { return !this._data.zqv1.locked; } };
    }
    if (has(names, "sort")) {
      var sortFn = $.isFunction(s.sort) ? s.sort : s.sort && $.isFunction(s.sort.SortFunction) ? s.sort.SortFunction : null;
      o.plugins.push("sort");
      if (sortFn) o.sort = function (a, b) { return sortFn.call(inst10(this), liOf(this, a), liOf(this, b)); };
    }
    if (has(names, "types")) {
      o.plugins.push("types");
      o.types = typesFrom10(s.types || {}, own.positions);
    }
    if (has(names, "unique")) {
      var errorCallback = s.unique && s.unique.error_callback;
      o.plugins.push("unique");
      if ($.isFunction(errorCallback)) {
        o.core.error = function (err) {
          if (!err || err.plugin !== "unique") return;
          var d = {}, m = /^Child with name (.*) already exists\./.exec(err.reason || "");
          try { d = JSON.parse(err.data || "{}"); } catch (e) { d = {}; }
          errorCallback.call(null, m ? [m[1]] : [], d.par && d.par !== ROOT ? $(liOf(this, d.par)) : -1,
            d.chk || "");
        };
      }
    }
    if (has(names, "themeroller")) own.roller = $.extend({ opened: "ui-icon-triangle-1-se", closed: "ui-icon-triangle-1-e",
      item: "ui-state-default", item_h: "ui-state-hover", item_a: "ui-state-active", item_open: "ui-icon-folder-open",
      item_clsd: "ui-icon-folder-collapsed", item_leaf: "ui-icon-document" }, s.themeroller || {});
    if (has(names, "languages")) {
      own.languages = $.isArray(s.languages) ? $.map(s.languages, function (l) { return $.isArray(l) ? [l] : l; }) : [];
      if (own.languages.length === 1 && $.isArray(own.languages[0])) own.languages = own.languages[0];
    }
    if (has(names, "cookies")) {
      own.cookies = $.extend({ save_opened: "jstree_open", save_selected: "jstree_select", auto_save: true,
        cookie_options: {} }, s.cookies || {});
    }
    if (has(names, "hotkeys") && s.hotkeys && typeof s.hotkeys === "object") own.keys = s.hotkeys;
    // Plugins of jsTree 3 named by their own names pass through.
    $.each(names, function (i, n) {
      if (!has(OWN, n) && !has(o.plugins, n) && $.jstree.plugins[n] && n !== "zqv1") {
        o.plugins.push(n);
        if (s[n] !== undefined) o[n] = s[n];
      }
    });
    o.plugins.push("zqv1");
    own.theme = o.core.themes.name;
    return o;
  }

  // ---- the layer's jsTree 3 plugin: lock, themeroller classes, icon positions ----

  $.jstree.defaults.zqv1 = {};
  $.jstree.plugins.zqv1 = function (options, parent) {
    this.init = function (el, opts) {
      this._data.zqv1 = { locked: false, saved: [], hovered: null, lang: null };
      parent.init.call(this, el, opts);
    };
    this.activate_node = function (obj, e) {
      if (this._data.zqv1.locked) return false;
      return parent.activate_node.call(this, obj, e);
    };
    // A node's own click (its anchor's "onclick") runs once the tree has taken the click: the node is
    // selected or checked, and the page's inputs say so, when the handler reads them or calls the server.
    // The anchor's inline handler would run first, on the anchor itself, before the tree hears the click.
    this.bind = function () {
      parent.bind.call(this);
      this.element.on("click.jstree", ".jstree-anchor", function (e) {
        var own = this.zqv1Click;
        if (typeof own === "function" && own.call(this, e.originalEvent || e) === false) e.preventDefault();
      });
    };
    this.redraw_node = function (obj, deep, isCallback, forceRender) {
      var el = parent.redraw_node.apply(this, arguments), own = this.settings.zqv1, n, a, click;
      if (!el) return el;
      a = $(el).children("a")[0];
      click = a && a.getAttribute("onclick") ? a.onclick : null;
      if (click) {
        // The attribute stays (what the server wrote); the handler moves behind the tree's own. It is
        // kept on the element, which a redraw replaces, so it goes with it.
        a.onclick = null;
        a.zqv1Click = click;
      }
      n = this.get_node(el.id);
      if (n && n.type && own.positions && own.positions[n.type]) {
        $(el).children("a").children(".jstree-themeicon").css("background-position", own.positions[n.type]);
      }
      if (own.roller) rollNode(this, $(el), deep);
      return el;
    };
  };

  function rollNode(inst, li, deep) {
    var r = inst.settings.zqv1.roller;
    li.add(deep ? li.find(".jstree-node") : $()).each(function () {
      var node = $(this), a = node.children("a"), open = node.hasClass("jstree-open"), leaf = node.hasClass("jstree-leaf");
      a.addClass(r.item).toggleClass(r.item_a, a.hasClass("jstree-clicked"));
      node.children(".jstree-ocl").removeClass("ui-icon " + r.opened + " " + r.closed)
        .addClass(leaf ? "" : "ui-icon " + (open ? r.opened : r.closed));
      a.children(".jstree-themeicon").removeClass("ui-icon " + r.item_open + " " + r.item_clsd + " " + r.item_leaf)
        .addClass("ui-icon " + (leaf ? r.item_leaf : open ? r.item_open : r.item_clsd));
    });
  }

  // ---- events ----

  // Whether checking a node is selecting it (1.0's "override_ui").
  function tiedChecks(inst) { return !!(inst._data.checkbox && inst.settings.checkbox.tie_selection); }

  var trigger3 = $.jstree.core.prototype.trigger;
  $.jstree.core.prototype.trigger = function (ev, data) {
    var inst = this, own = this._data && this._data.zqv1;
    if (!own) return trigger3.apply(this, arguments);
    if (ev === "loaded" && !(data && data.zqDeferred)) {
      // 1.0 announced the tree after the call that made it had returned.
      data = $.extend(data || {}, { zqDeferred: true, inst: this10(this), args: [], rslt: {} });
      setTimeout(function () { if (inst.element) trigger3.call(inst, ev, data); }, 0);
      return;
    }
    if (data && data.node && !$.isArray(data.node) && !data.rslt) {
      var pending = own.call && own.call.name === ev ? own.call.args : null;
      data.inst = this10(this);
      data.args = [anchorOf(this, data.node)].concat(pending ? slice.call(pending, 1) : [true, data.event]);
      data.rslt = { obj: $(liOf(this, data.node)), e: data.event };
    }
    trigger3.apply(this, arguments);
    if (!this.element) return;
    var tied = tiedChecks(this);
    if (this._data.checkbox && (tied ? ev === "select_node" || ev === "deselect_node" : ev === "check_node" || ev === "uncheck_node")) {
      trigger3.call(this, "change_state", { inst: this10(this), args: [anchorOf(this, data.node), ev.indexOf("de") === 0 || ev.indexOf("un") === 0],
        rslt: { obj: $(liOf(this, data.node)) }, node: data.node });
    } else if (this._data.checkbox && (tied ? ev === "select_all" || ev === "deselect_all" : ev === "check_all" || ev === "uncheck_all")) {
      trigger3.call(this, "change_state", { inst: this10(this), args: [-1, ev.indexOf("de") === 0 || ev.indexOf("un") === 0], rslt: {} });
    }
    switch (ev) {
      case "hover_node": case "dehover_node": case "select_node": case "deselect_node": case "deselect_all": case "changed":
        if (this.settings.zqv1.roller) {
          var r = this.settings.zqv1.roller;
          this.element.find(".jstree-anchor").each(function () {
            $(this).toggleClass(r.item_h, $(this).hasClass("jstree-hovered")).toggleClass(r.item_a, $(this).hasClass("jstree-clicked"));
          });
        }
        if (own.ready && (ev === "select_node" || ev === "deselect_node" || ev === "deselect_all")) saveCookies(this, "selected");
        break;
      case "open_node": case "close_node": case "after_open": case "after_close":
        if (this.settings.zqv1.roller && data && data.node) {
          var li = this.get_node(data.node, true);
          if (li && li.length) rollNode(this, li, false);
        }
        if (own.ready && (ev === "open_node" || ev === "close_node")) saveCookies(this, "opened");
        break;
    }
  };

  // ---- cookies (1.0's names and "#id,#id" values, through jquery.cookie) ----

  function cookie(inst, which, value) {
    var c = inst.settings.zqv1.cookies, name = c && c["save_" + which];
    if (!name || !$.cookie) return null;
    if (value === undefined) return $.cookie(name);
    $.cookie(name, value, c.cookie_options || {});
    return value;
  }

  function saveCookies(inst, which) {
    var c = inst.settings.zqv1.cookies;
    if (!c || !c.auto_save) return;
    var ids = which === "opened"
      ? $.grep(walk(inst, ROOT, []), function (id) { return inst.get_node(id).state.opened; })
      : inst.get_selected();
    cookie(inst, which, $.map(ids, function (id) { return "#" + id; }).join(","));
  }

  function cookieIds(inst, which) {
    var v = cookie(inst, which);
    return v ? $.grep(v.split(","), function (x) { return !!x; }) : [];
  }

  // What 1.0 did once the tree stood: open and select the nodes the settings and cookies name.
  function started(inst) {
    var own = inst.settings.zqv1;
    $.each(own.initiallyOpen.concat(cookieIds(inst, "opened")), function (i, id) { inst.open_node(id, false, 0); });
    var sel = own.initiallySelect.concat(cookieIds(inst, "selected"));
    if (sel.length) $.each(sel, function (i, id) { inst.select_node(id, false, false); });
    inst._data.zqv1.ready = true;
  }

  // ---- keys ----

  function keysOn(el) {
    var inst = $(el).data("jstree");
    return !inst || !inst._data.zqv1 || inst._data.zqv1.keysOn;
  }

  function bindKeys(inst) {
    var el = inst.element, own = inst.settings.zqv1;
    // jsTree 3's own keys (arrows, space, F2, ...) only while the hot keys are on; one guard per
    // element, asking whichever tree stands on it now.
    if (!el.data("zqv1KeyGuard")) {
      el.data("zqv1KeyGuard", true);
      el[0].addEventListener("keydown", function (e) {
        if (!keysOn(this) && !$(e.target).hasClass("jstree-rename-input")) e.stopPropagation();
      }, true);
    }
    var bindKey = function (key, fn) {
      if (!$.hotkeys) return;
      el.bind("keydown.jstree", key, function (e) {
        if (!inst._data.zqv1.keysOn || $(e.target).hasClass("jstree-rename-input")) return undefined;
        return fn.call(this10(inst), e);
      });
    };
    bindKey("del", function () {
      var sel = inst.get_selected();
      if (sel.length) inst.delete_node(sel);
      return false;
    });
    $.each(own.keys || {}, function (key, fn) { if ($.isFunction(fn)) bindKey(key, fn); });
    inst._data.zqv1.keysOn = own.hotkeys;
  }

  // ---- the 1.0 calls ----

  function withCall(inst, name, args, fn) {
    var prev = inst._data.zqv1.call;
    inst._data.zqv1.call = { name: name, args: args };
    try { return fn(); } finally { inst._data.zqv1.call = prev; }
  }

  // A new node stands in the page, as 1.0's did: its parents are opened.
  function showNode(inst, id) {
    var parents = inst.get_node(id).parents.slice().reverse();
    $.each(parents, function (i, p) { if (p !== ROOT) inst.open_node(p, false, 0); });
  }

  function animation(inst, skip) { return skip ? 0 : inst.settings.core.animation; }

  function selectedOr(inst, obj) {
    return obj === undefined || obj === null || obj === false ? inst.get_selected() : nodeArg(obj);
  }

  function lis(inst, ids) { return $($.map(ids, function (id) { return liOf(inst, id); })); }

  var CALLS = {
    // core
    open_node: function (obj, callback, skipAnimation) {
      var me = this;
      return this.open_node(nodeArg(obj), $.isFunction(callback) ? function (n) { callback.call(this10(me), $(liOf(me, n))); } : false,
        animation(this, skipAnimation));
    },
    close_node: function (obj, skipAnimation) { return this.close_node(nodeArg(obj), animation(this, skipAnimation)); },
    open_all: function (obj, doAnimation) {
      return this.open_all(obj === undefined ? ROOT : nodeArg(obj), doAnimation ? this.settings.core.animation : 0);
    },
    close_all: function (obj, doAnimation) {
      return this.close_all(obj === undefined ? ROOT : nodeArg(obj), doAnimation ? this.settings.core.animation : 0);
    },
    create_node: function (obj, position, js, callback, isLoaded) {
      var me = this, id = this.create_node(obj === undefined || obj === null ? ROOT : nodeArg(obj), nodeFrom10(js),
        position === undefined ? "last" : position,
        $.isFunction(callback) ? function (n) { callback.call(this10(me), $(liOf(me, n))); } : undefined, isLoaded);
      if (!id) return false;
      showNode(this, id);
      return $(liOf(this, id));
    },
    rename_node: function (obj, text) { return this.rename_node(nodeArg(obj), text); },
    delete_node: function (obj) { return this.delete_node(nodeArg(obj)); },
    move_node: function (obj, ref, position, isCopy) {
      var pos = position === undefined || position === "" ? this.settings.zqv1.defaultPosition : position;
      return this[isCopy ? "copy_node" : "move_node"](nodeArg(obj), ref === undefined ? ROOT : nodeArg(ref), pos);
    },
    get_text: function (obj) { return this.get_text(nodeArg(obj)); },
    refresh: function (obj) {
      var n = obj === undefined || obj === null || obj === -1 ? null : this.get_node(nodeArg(obj));
      if (n && n.id !== ROOT) return this.refresh_node(n);
      return this.refresh();
    },
    lock: function () {
      this._data.zqv1.locked = true;
      this.get_container_ul().addClass("jstree-locked").css("opacity", "0.7");
    },
    unlock: function () {
      this._data.zqv1.locked = false;
      this.get_container_ul().removeClass("jstree-locked").css("opacity", "1");
    },
    is_locked: function () { return this._data.zqv1.locked; },
    destroy: function () {
      var el = this.element;
      this.destroy(true);
      if (el) el.removeData("jstree_instance_id");
    },
    load_node_html: loadNode,
    load_node_json: loadNode,
    load_node_xml: loadNode,
    // ui
    save_selected: function () { this._data.zqv1.saved = this.get_selected(); },
    reselect: function () {
      var me = this;
      this.deselect_all(true);
      $.each(this._data.zqv1.saved, function (i, id) { me.select_node(id, false, true); });
    },
    hover_node: function (obj) { return this.hover_node(nodeArg(obj)); },
    dehover_node: function (obj) {
      var n = obj === undefined ? this.element.find(".jstree-hovered").closest(".jstree-node") : nodeArg(obj);
      return n && (!n.jquery || n.length) ? this.dehover_node(n.jquery ? n[0] : n) : false;
    },
    select_node: function (obj, check, e) {
      var me = this, args = arguments;
      return withCall(this, "select_node", args, function () {
        if (check && !(e && (e.ctrlKey || e.metaKey))) me.deselect_all(true);
        return me.select_node(nodeArg(obj), false, false, e);
      });
    },
    deselect_node: function (obj) { return this.deselect_node(nodeArg(obj)); },
    deselect_all: function () { return this.deselect_all(); },
    get_selected: function (context) {
      var ids = this.get_selected();
      if (context !== undefined && context !== null && context !== -1) {
        var ctx = this.get_node(nodeArg(context));
        ids = ctx ? $.grep(ids, function (id) { return id === ctx.id || has(this.get_node(id).parents, ctx.id); }.bind(this)) : [];
      }
      return lis(this, ids);
    },
    // crrm
    create: function (obj, position, js, callback, skipRename) {
      var me = this, sel = this.get_selected(),
        par = obj === undefined || obj === null || obj === false ? (sel.length ? sel[0] : ROOT) : nodeArg(obj);
      var id = this.create_node(par, nodeFrom10(js), position === undefined || position === "" ? "last" : position);
      if (!id) return false;
      showNode(this, id);
      if (!skipRename) this.edit(id);
      if ($.isFunction(callback)) callback.call(this10(me), $(liOf(me, id)));
      return $(liOf(this, id));
    },
    remove: function (obj) {
      var n = selectedOr(this, obj);
      return n && (!$.isArray(n) || n.length) ? this.delete_node(n) : false;
    },
    rename: function (obj) {
      var n = selectedOr(this, obj);
      if ($.isArray(n)) n = n[0];
      return n ? this.edit(n) : false;
    },
    cut: function (obj) { return this.cut(selectedOr(this, obj)); },
    copy: function (obj) { return this.copy(selectedOr(this, obj)); },
    paste: function (obj) {
      var n = selectedOr(this, obj);
      if ($.isArray(n)) n = n.length ? n[0] : ROOT;
      return this.paste(n, this.settings.zqv1.defaultPosition);
    },
    // hotkeys
    enable_hotkeys: function () { this._data.zqv1.keysOn = true; },
    disable_hotkeys: function () { this._data.zqv1.keysOn = false; },
    // languages
    set_lang: function (lang) {
      var list = this.settings.zqv1.languages;
      if (typeof lang === "number") lang = list[lang];
      if (!has(list, lang)) return false;
      this._data.zqv1.lang = lang;
      return true;
    },
    get_lang: function () { return this._data.zqv1.lang || this.settings.zqv1.languages[0] || false; },
    // sort
    sort: function (obj) {
      if (!this.sort) return false;
      var n = this.get_node(obj === undefined ? ROOT : nodeArg(obj));
      if (!n) return false;
      this.sort(n, true);
      this.redraw(true);
      return true;
    },
    // checkbox
    get_checked: function (context, getAll) {
      var me = this, checked = {}, ids, ctx = context === undefined || context === null || context === -1 ? ROOT : this.get_node(nodeArg(context));
      if (!ctx) return $();
      $.each(this.get_checked(), function (i, id) { checked[id] = true; });
      ids = $.grep(walk(this, ctx.id || ctx, []), function (id) {
        if (!checked[id]) return false;
        if (getAll || !me.settings.checkbox || !me.settings.checkbox.three_state) return true;
        // without get_all, 1.0 gave the topmost checked nodes only
        return !checked[me.get_node(id).parent];
      });
      return lis(this, ids);
    },
    check_node: function (obj) { return this.check_node(nodeArg(obj)); },
    uncheck_node: function (obj) { return this.uncheck_node(nodeArg(obj)); },
    // search
    search: function (text, skipAsync) { return this.search(text === undefined || text === null ? "" : String(text), skipAsync); },
    // contextmenu
    show_contextmenu: function (obj, x, y) { return this.show_contextmenu(nodeArg(obj), x, y); },
    // types
    set_type: function (type, obj) {
      var me = this, n = selectedOr(this, obj), ok = false;
      $.each($.isArray(n) ? n : [n], function (i, one) {
        var m = me.get_node(one);
        if (!m || !me.set_type(m, type)) return;
        ok = true;
        m.li_attr.rel = type;
        var dom = me.get_node(m, true);
        if (dom && dom.length) dom.attr("rel", type);
      });
      return ok;
    },
    // themes
    set_theme: function (name, url, folder) {
      if (!name) return false;
      var own = this.settings.zqv1, real = themeName(String(name));
      themeSheet(real, url, folder || own.themeFolder);
      this.set_theme(real);
      if (this._data.core.themes.dots) this.show_dots(); else this.hide_dots();
      if (this._data.core.themes.icons) this.show_icons(); else this.hide_icons();
      return true;
    },
    get_theme: function () { return this.get_theme(); }
  };

  function loadNode(obj, success, error) {
    var me = this;
    return this.load_node(obj === undefined ? ROOT : nodeArg(obj), function (n, status) {
      var fn = status ? success : error;
      if ($.isFunction(fn)) fn.call(this10(me));
    });
  }

  // The 1.0 face of an instance: 1.0's calls over jsTree 3's instance (its other members show through).
  function this10(inst) {
    if (!inst) return inst;
    if (inst._zqv1Face) return inst._zqv1Face;
    var face = Object.create(inst);
    $.each(CALLS, function (name, fn) {
      face[name] = function () { return fn.apply(inst, arguments); };
    });
    face.get_container = function () { return inst.element; };
    inst._zqv1Face = face;
    return face;
  }

  function create(el, s10) {
    var $el = $(el), old = $.jstree.reference(el), settings, inst;
    if (old) CALLS.destroy.call(old);
    settings = settingsFrom10(s10, $el, this10);
    // A node's "rel" is its type.
    if (has(settings.plugins, "types")) {
      $el.find("li[rel]").each(function () {
        var li = $(this), rel = li.attr("rel"), d = li.data("jstree");
        if (settings.types[rel]) li.data("jstree", $.extend({}, d && typeof d === "object" ? d : {}, { type: rel }));
      });
    }
    // 1.0's mark of a node that starts checked: jsTree 3's checked state (its selection while checks
    // are tied to it); the mark itself leaves, so that it does not stay on the node's element.
    if (settings.checkbox) {
      $el.find("li.jstree-checked").each(function () {
        var li = $(this), d = li.data("jstree"), state = {};
        state[settings.checkbox.tie_selection ? "selected" : "checked"] = true;
        li.data("jstree", $.extend({}, d && typeof d === "object" ? d : {}, state)).removeClass("jstree-checked");
        if (!li.attr("class")) li.removeAttr("class");
      });
    }
    themeSheet(settings.core.themes.name, s10 && s10.themes && s10.themes.url, settings.zqv1.themeFolder);
    jstree3.call($el, settings);
    inst = $.jstree.reference(el);
    if (!inst) return;
    $el.data("jstree_instance_id", inst._id);
    if (settings.zqv1.roller) $el.addClass("ui-widget ui-widget-content");
    bindKeys(inst);
    if (inst._data.core.ready) started(inst);
    else $el.one("ready.jstree", function () { started(inst); });
  }

  $.fn.jstree = function (arg) {
    var args = slice.call(arguments, 1), result;
    if (typeof arg === "string" && CALLS.hasOwnProperty(arg)) {
      this.each(function () {
        var inst = $.jstree.reference(this);
        if (!inst) return undefined;
        result = CALLS[arg].apply(inst, args);
        return result === undefined || result === null ? undefined : false;
      });
      return result === undefined || result === null ? this : result;
    }
    if (arg === undefined || $.isPlainObject(arg)) return this.each(function () { create(this, arg); });
    return jstree3.apply(this, arguments);
  };
  $.extend($.fn.jstree, jstree3);

  $.jstree._reference = function (needle) { return this10($.jstree.reference(needle)); };
  $.jstree._focused = function () {
    var el = $(document.activeElement).closest(".jstree");
    return el.length ? $.jstree._reference(el) : null;
  };
}(window.jQuery));
