/*
 * The grid's own browser script: the methods the server's grid scripts call on the jqGrid table
 * beyond the plugin's own (jqGrid 4.6). Each is reached as $("#grid").name(...) and as
 * $("#grid").jqGrid("name", ...). State is kept on the table's parameter object (this.p).
 */
(function ($) {
  "use strict";
  if (!$.jgrid || !$.fn.jqGrid) return;

  function table(jq) { return jq[0]; }
  function firstOr(jq, fn, dflt) {
    var t = table(jq);
    return t && t.grid && t.p ? fn(t) : dflt;
  }
  function rowHeight(t) {
    var tr = $(t).find("tr.jqgrow:visible:first");
    return tr.length ? tr.outerHeight() : 23;
  }
  function bodyDiv(t) { return $(t.grid.bDiv); }
  // Where a control sits in its cell. `pos` is a position text ("left top" .. "right bottom", as the
  // server writes it), an offset [left, top] in pixels or that offset as JSON text. `align` is the
  // control's alignment as the server numbers it: 0 none (the position decides), 1 top, 2 bottom,
  // 3 left, 4 right, 5 client (the control fills the cell's width), 6 custom (as none).
  function placement(align, pos) {
    var p = { h: "left", v: "top", x: 0, y: 0, fill: false };
    if (typeof pos === "string") {
      var text = $.trim(pos);
      if (text.charAt(0) === "[") {
        try { pos = JSON.parse(text); } catch (e) { pos = null; }
      } else {
        var words = text.split(/\s+/);
        if (/^(left|center|right)$/.test(words[0])) p.h = words[0];
        if (/^(top|center|bottom)$/.test(words[1] || "")) p.v = words[1];
      }
    }
    if ($.isArray(pos)) { p.x = Number(pos[0]) || 0; p.y = Number(pos[1]) || 0; }
    switch (Number(align)) {
      case 1: p.v = "top"; break;
      case 2: p.v = "bottom"; break;
      case 3: p.h = "left"; break;
      case 4: p.h = "right"; break;
      case 5: p.fill = true; p.h = "left"; break;
    }
    return p;
  }
  // Aligns a control inside its cell at its offset (`show`: and makes it visible). The element
  // keeps its place as Rect (left, top, width, height inside the cell).
  function placeInCell(ctrl, td, align, pos, show) {
    var p = placement(align, pos);
    td.css({ position: "relative", "text-align": p.h, "vertical-align": p.v === "center" ? "middle" : p.v });
    var css = { position: "relative", left: p.x + "px", top: p.y + "px" };
    if (p.fill) css.width = "100%";
    if (show) css.visibility = "visible";
    ctrl.css(css);
    var el = ctrl[0];
    if (el) el.Rect = { Left: el.offsetLeft, Top: el.offsetTop, Width: el.offsetWidth, Height: el.offsetHeight };
  }
  // An edit control wider than its cell takes the cell's width, and so do its parts that were as
  // wide as the control (a widget drawn in place of its element): it never spills over the next
  // column. A narrower control keeps its width.
  function fitCell(ctrl, td) {
    var el = ctrl[0], room = Math.floor(td.width()), old = el ? el.offsetWidth : 0;
    if (!el || room <= 0 || old <= room) return;
    ctrl.css({ width: room + "px", "max-width": room + "px", "box-sizing": "border-box" });
    ctrl.find("*").each(function () {
      var w = this.style && this.style.width;
      if (w && /px$/.test(w) && Math.abs(parseFloat(w) - old) < 1) this.style.width = "100%";
    });
  }
  // The column model entry of a column of the server's list: after the plugin's own leading
  // columns, wherever a reordering has put it.
  function serverColumn(t, index) {
    var cm = t.p ? t.p.colModel : [], sys = 0, at = -1, map = t.p && t.p.remapColumns;
    while (sys < cm.length && /^(rn|cb|subgrid)$/.test(cm[sys].name)) sys++;
    if (map && map.length) at = $.inArray(sys + index, map);
    return cm[at >= 0 ? at : sys + index];
  }
  // The name of the column at place iCol of the column model now.
  function colNameAt(t, iCol) {
    var cm = t.p && t.p.colModel && t.p.colModel[iCol];
    return cm && typeof cm.name === "string" ? cm.name : "";
  }
  // The element of a cell container: "<prefix>COLREG<col>X<row><suffix>" ("COLREG" added when the
  // prefix does not end with it).
  function cellContainer(prefix, col, row, suffix) {
    var head = /COLREG$/.test(prefix) ? prefix : prefix + "COLREG";
    return $("#" + $.jgrid.jqID(head + col + "X" + row + (suffix || "")));
  }
  // Inline editing's keys: Escape gives up the edited row or cell, Enter
  // saves it. Answers false when the key was taken.
  function editKeys(t, e) {
    if (!t || !t.p || !e) return true;
    var key = e.keyCode || e.which, $t = $(t), p = t.p, native = e.originalEvent || e;
    if (key !== 13 && key !== 27) return true;
    // One key acts once: a control that edits rows one after another carries a handler for each.
    if (native.zqEditKeyTaken) return false;
    if (p.cellEdit && p.savedRow && p.savedRow.length) {
      // The cell's own editor saves on Enter and gives up on Escape itself;
      // doing it again here would post the cell once more (a new row twice).
      if ($(e.target).closest("td.edit-cell").length || (t.grid && t.grid.hDiv.loading)) return true;
      var s = p.savedRow[0];
      native.zqEditKeyTaken = true;
      $t.jqGrid(key === 27 ? "restoreCell" : "saveCell", s.id, s.ic);
      return false;
    }
    var ids = $.map(p.savedRow || [], function (r) { return r.id; });
    if (!ids.length) return true;
    native.zqEditKeyTaken = true;
    $.each(ids, function (i, id) { $t.jqGrid(key === 27 ? "restoreRow" : "saveRow", id); });
    return false;
  }

  // A hidden input of the grid's state, by id or else by name (an input the server wrote again in a
  // callback has no id); null when the page has none.
  function stateInput(name) {
    var el = document.getElementById(name);
    if (el && el.nodeName === "INPUT") return el;
    var list = document.getElementsByName(name);
    for (var i = 0; i < list.length; i++) if (list[i].nodeName === "INPUT") return list[i];
    return null;
  }

  // Writes a state input and marks it changed (posted with the next request) where the page can.
  function putState(name, input, value) {
    if (typeof ZQSetHiddenInputVal === "function") ZQSetHiddenInputVal(name, value);
    else if (input) input.value = value;
  }

  // The grid's selection as the server holds it: the hidden inputs "<name>_SELROW" (the selected
  // row's id) and "<name>_SELROWS" (with multiselect, the checked ids as a JSON array), <name> being
  // the table's id without its "_JQ". The select events write them; a load (a sort, another page, a
  // reload) clears the plugin's selection without one, so after each load they take the grid's
  // selection again. An input is marked changed (posted) only when its value differs.
  function syncSelection(t) {
    var p = t.p;
    if (!p || typeof t.id !== "string" || !/_JQ$/.test(t.id)) return;
    var name = t.id.slice(0, -3);
    var row = stateInput(name + "_SELROW");
    if (!row) return;
    var selrow = p.selrow === null || p.selrow === undefined ? "" : String(p.selrow);
    if (row.value !== selrow) putState(row.name, row, selrow);
    var rows = p.multiselect && stateInput(name + "_SELROWS");
    if (!rows) return;
    var held = [];
    try { held = rows.value ? JSON.parse(rows.value) : []; } catch (e) { held = null; }
    var now = JSON.stringify($.makeArray(p.selarrrow || []));
    if (!$.isArray(held) || JSON.stringify(held) !== now) putState(rows.name, rows, now);
  }

  // Cell editing with a live check box (formatter "checkbox", not disabled) in an editable
  // check-box column: the plugin ignores a click on an input, so a click on the box of a cell that is
  // not open would only toggle it on the screen, and nothing would be saved. The click opens the cell
  // from the value it held and saves the box's new state, as a click on the open cell's box does.
  var boxClicked = function (e) {
    var box = e.target, p = this.p;
    if (!p || p.cellEdit !== true || box.tagName !== "INPUT" || box.type !== "checkbox") return;
    var td = $(box).parent("td"), tr = td.parent("tr.jqgrow");
    if (!td.length || !tr.length || tr.closest("table")[0] !== this || td.hasClass("edit-cell") ||
        td.hasClass("not-editable-cell") || tr.hasClass("ui-state-disabled") || !this.grid || this.grid.hDiv.loading) return;
    var iCol = $.jgrid.getCellIndex(td[0]), cm = p.colModel[iCol];
    if (!cm || cm.editable !== true || cm.edittype !== "checkbox" || cm.formatter !== "checkbox") return;
    var checked = box.checked;
    box.checked = !checked;
    $(this).jqGrid("editCell", tr[0].rowIndex, iCol, true);
    if (!td.hasClass("edit-cell")) return;
    td.find("input:checkbox").prop("checked", checked);
    $(this).jqGrid("saveCell", tr[0].rowIndex, iCol);
  };

  // The first load is over once every gridComplete handler has run: a grid being made gets the
  // handler before the plugin binds its own, so that it also sees a first load made at once.
  var base = $.fn.jqGrid;
  var made = function (pin) {
    if (typeof pin !== "string") {
      this.unbind(".zqLoaded").bind("jqGridAfterGridComplete.zqLoaded", function () {
        if (this.p) this.p.zqLoaded = true;
      });
      this.unbind(".zqSelection").bind("jqGridAfterLoadComplete.zqSelection", function () { syncSelection(this); });
      this.unbind(".zqBox").bind("click.zqBox", boxClicked);
    }
    return base.apply(this, arguments);
  };
  $.fn.jqGrid = $.extend(made, base);
  var baseRestoreCell = base.restoreCell;
  var baseEditCell = base.editCell;
  var baseEditRow = base.editRow;
  var baseSetRowData = base.setRowData;

  // Row editing places a control of the form that edits a custom column into the row (the
  // column's custom_element takes it from the page, sets it to the row's value through its own
  // element and moves it into the cell). The plugin writes the row's cells again when the row is
  // given up or saved, which would destroy the control: it goes back into the page first, hidden
  // beside the grid, where the next row's custom_element finds it.
  function keepRowControls(t, rowid, data) {
    var p = t.p, tr = p && $(t).jqGrid("getGridRowById", rowid);
    if (!tr || !data) return;
    var home = $(t).closest(".ui-jqgrid").parent();
    $.each(p.colModel, function (i, cm) {
      if (cm.edittype !== "custom" || !(cm.name in data) || !tr.cells[i]) return;
      $(tr.cells[i]).find(".customelement").children("[id]").each(function () {
        // Only a control of the form (it has its client object); the editor's own inputs go.
        if (window[this.id + "IWCL"] === undefined) return;
        $(this).detach().css({ position: "absolute", left: 0, top: 0, visibility: "hidden" }).appendTo(home);
      });
    });
  }

  // The plugin binds its keys (Enter saves, Escape gives up, Tab moves on) to the inputs of each
  // cell it opens, for that cell. A control of the form that edits a column goes from cell to cell
  // with its inputs, so the keys bound for an earlier cell would save or give up that cell (with
  // the value of the one open now). The keys bound into an editor of elements are taken off before
  // the next cell opens.
  function dropCellKeys(t) {
    $.each(t.p.zqCellKeys || [], function (i, k) { $(k.el).unbind("keydown", k.fn); });
    t.p.zqCellKeys = [];
  }
  function takeCellKeys(t, iRow, iCol, mark) {
    var row = t.rows && t.rows[iRow], td = row && row.cells[iCol], keys = [];
    $(".customelement", td).find("input, select, textarea").each(function () {
      var el = this, events = $._data(el, "events");
      $.each((events && events.keydown) || [], function (i, h) {
        if (h.guid >= mark) keys.push({ el: el, fn: h.handler });
      });
    });
    t.p.zqCellKeys = keys;
  }

  // The controls of the form in a row just opened for editing (found as keepRowControls finds
  // them), each fitted to its cell.
  function fitRowControls(t, rowid) {
    var tr = t.p && $(t).jqGrid("getGridRowById", rowid);
    if (!tr) return;
    $(tr.cells).each(function () {
      var td = $(this);
      td.find(".customelement").children("[id]").each(function () {
        if (window[this.id + "IWCL"] !== undefined) fitCell($(this), td);
      });
    });
  }

  $.jgrid.extend({
    // The plugin's editRow with the controls of the form that edit its cells fitted to them.
    editRow: function (rowid) {
      var r = baseEditRow ? baseEditRow.apply(this, arguments) : this;
      this.each(function () { if (this.grid && this.p) fitRowControls(this, rowid); });
      return r;
    },
    // The plugin's editCell with the keys of the cell edited before taken off a control of the form.
    editCell: function (iRow, iCol, ed) {
      var mark = $.guid;
      this.each(function () { if (this.grid && this.p) dropCellKeys(this); });
      var r = baseEditCell.apply(this, arguments);
      this.each(function () { if (this.grid && this.p && this.p.cellEdit) takeCellKeys(this, iRow, iCol, mark); });
      return r;
    },
    // Whether the columns whose cells load after the page have all arrived.
    getLoadCompleted: function () {
      return firstOr(this, function (t) { return t.p.zqLoadCompleted !== false; }, false);
    },
    setLoadCompleted: function (value) {
      return this.each(function () { if (this.p) this.p.zqLoadCompleted = !!value; });
    },
    // The resize script's guard against entering itself.
    getResizing: function () {
      return firstOr(this, function (t) { return !!t.p.zqResizing; }, false);
    },
    setResizing: function (value) {
      return this.each(function () { if (this.p) this.p.zqResizing = !!value; });
    },
    // A request for rows is under way.
    isLoading: function () {
      return firstOr(this, function (t) { return !!t.grid.hDiv.loading; }, false);
    },
    // The first load (rows shown, every gridComplete handler run) is over.
    getLoaded: function () {
      return firstOr(this, function (t) { return !!t.p.zqLoaded; }, false);
    },
    // Rows per page follow the body's height: as many whole rows as it shows, at least one. A
    // change reloads the first page.
    setAutoRowNum: function () {
      return this.each(function () {
        if (!this.grid) return;
        var h = bodyDiv(this).height(), n = Math.max(1, Math.floor(h / rowHeight(this)));
        if (n !== this.p.rowNum) {
          $(this).jqGrid("setGridParam", { rowNum: n, page: 1 }).trigger("reloadGrid");
        }
      });
    },
    // Inline editing's keys inside the grid box.
    handleGboxKeys: function (e) { return editKeys(table(this), e); },
    // The same for the keys of a control of the form that edits a cell.
    handleKeys: function (e) { return editKeys(table(this), e); },

    // A server callback filled the grid: the next beforeSelectRow keeps its hands off.
    getManualRowData: function () {
      return firstOr(this, function (t) { return !!t.p.zqManualRowData; }, false);
    },
    setManualRowData: function (value) {
      return this.each(function () { if (this.p) this.p.zqManualRowData = !!value; });
    },
    // The column being edited in cell editing: its place when editing began and its name (the
    // place changes when the user moves columns, the name does not).
    setEditingCol: function (iCol) {
      return this.each(function () {
        if (!this.p) return;
        this.p.zqEditingCol = iCol;
        this.p.zqEditingColName = colNameAt(this, iCol);
      });
    },
    getEditingCol: function () {
      return firstOr(this, function (t) { return t.p.zqEditingCol === undefined ? -1 : t.p.zqEditingCol; }, -1);
    },
    getEditingColName: function () {
      return firstOr(this, function (t) { return t.p.zqEditingColName || ""; }, "");
    },
    // The name of the column at place iCol now (the cell events' iCol), "" when there is none.
    colNameAt: function (iCol) {
      return firstOr(this, function (t) { return colNameAt(t, iCol); }, "");
    },
    // The plugin's restoreCell empties the edited cell, which would destroy a control of the form
    // that edits it: the grid's beforeRestoreCell (and the jqGridBeforeRestoreCell event) runs
    // first, with the row id, the saved value, the row and the column, so that the control can
    // leave the cell.
    restoreCell: function (iRow, iCol) {
      this.each(function () {
        var t = this, p = t.p, row = t.rows && t.rows[iRow];
        if (!t.grid || !p || p.cellEdit !== true || !p.savedRow || !p.savedRow.length || !row) return;
        var v = p.savedRow[0].v;
        $(t).triggerHandler("jqGridBeforeRestoreCell", [row.id, v, iRow, iCol]);
        if ($.isFunction(p.beforeRestoreCell)) p.beforeRestoreCell.call(t, row.id, v, iRow, iCol);
      });
      return baseRestoreCell.apply(this, arguments);
    },
    // The plugin's setRowData (also behind restoreRow and saveRow) with the row's edit controls
    // kept out of the cells it writes.
    setRowData: function (rowid, data) {
      this.each(function () { if (this.grid && this.p) keepRowControls(this, rowid, data); });
      return baseSetRowData.apply(this, arguments);
    },
    // Removes the row that insertNewRow added and was never saved.
    delInsertRow: function () {
      return this.each(function () {
        var id = this.p && this.p.zqInsertRowId;
        if (id !== undefined && $(this).jqGrid("getInd", id)) $(this).jqGrid("delRowData", id);
        if (this.p) delete this.p.zqInsertRowId;
      });
    },
    // Adds an empty row at the given row (ARow, 1-based among the rows) and starts editing the
    // cell in column ACol: "before" puts it above that row, "last" after the last row.
    insertNewRow: function (iCol, iRow, where) {
      return this.each(function () {
        var $t = $(this), p = this.p, id = this.id + "_InsertRowID_";
        if (!p) return;
        if ($t.jqGrid("getInd", id)) $t.jqGrid("delRowData", id);
        var ids = $t.jqGrid("getDataIDs"), src = ids[iRow - 1];
        if (where === "last" || src === undefined) $t.jqGrid("addRowData", id, {}, "last");
        else $t.jqGrid("addRowData", id, {}, "before", src);
        p.zqInsertRowId = id;
        var ind = $t.jqGrid("getInd", id);
        if (p.cellEdit && ind) $t.jqGrid("editCell", ind, iCol, true);
        else if ($.isFunction($.fn.jqGrid.editRow)) $t.jqGrid("editRow", id, true);
      });
    },
    // The display place of a column (resizeStop's index) to its index in the column model the
    // grid was made with (the server's numbering).
    colPosToIdx: function (pos) {
      return firstOr(this, function (t) {
        var map = t.p.remapColumns;
        return map && map.length > pos && map[pos] !== undefined ? map[pos] : pos;
      }, pos);
    },
    // Keeps the widths in the hidden input as {"w<index>":width,...} and answers that text.
    saveColWidths: function (inputName, index, width) {
      var input = stateInput(inputName), widths = {};
      try { widths = JSON.parse((input && input.value) || "{}") || {}; } catch (e) { widths = {}; }
      if (typeof widths !== "object" || $.isArray(widths)) widths = {};
      widths["w" + index] = Math.round(width);
      var text = JSON.stringify(widths);
      putState(inputName, input, text);
      return text;
    },
    // After a load started while the window was being resized, the body takes the height the
    // resize asked for (less the grid's own parts and the correction).
    adjustHeightAfterLoad: function (delta) {
      return this.each(function () {
        var $t = $(this), h = $t.data("update-height-after-load");
        $t.removeData("update-height-after-load");
        if (!h || !this.grid) return;
        var gbox = $("#gbox_" + $.jgrid.jqID(this.id));
        var dif = gbox.height() - bodyDiv(this).height();
        $t.jqGrid("setGridHeight", Math.max(0, h - dif + (delta || 0)));
      });
    },
    // The body is as high as its rows (no empty space, no scroll bar).
    adjustHeightToRows: function () {
      return this.each(function () {
        if (!this.grid) return;
        var h = 0;
        $(this).find("tr.jqgrow:visible").each(function () { h += $(this).outerHeight(); });
        $(this).jqGrid("setGridHeight", Math.max(h, 1));
      });
    },
    // Calls fn(rowIndex, $td) for the cell of the named column in each data row, in order. The
    // column goes by its name or by its cells' name (aria-describedby: "<table id>_<name>").
    forEachColTds: function (colName, fn) {
      return this.each(function () {
        var cm = this.p ? this.p.colModel : [], ci = -1;
        for (var i = 0; i < cm.length; i++)
          if (cm[i].name === colName || this.id + "_" + cm[i].name === colName) { ci = i; break; }
        if (ci < 0) return;
        $(this).find("tr.jqgrow").each(function (rowidx) {
          var td = $(this.cells[ci]);
          if (td.length) fn.call(this, rowidx, td);
        });
      });
    },
    // Places a control (an element or its container) inside a cell (see placement); answers the
    // grid. Called as (prefix, col, row, suffix, align, pos) it places the container of that row of
    // a control column in the cell that holds it and answers the container.
    positionCellControl: function (ctrl, td, align, pos) {
      if (typeof ctrl === "string" && arguments.length >= 6) {
        var container = cellContainer(ctrl, td, align, pos), cell = container.closest("td");
        if (container.length && cell.length) placeInCell(container, cell, arguments[4], arguments[5], false);
        return container;
      }
      ctrl = $(ctrl); td = $(td);
      if (!ctrl.length || !td.length) return this;
      // Taken out before the cell is emptied: emptying would strip its data and handlers.
      if (ctrl.parent()[0] !== td[0]) td.empty().append(ctrl.detach());
      placeInCell(ctrl, td, align, pos, false);
      return this;
    },
    // The cell controls of one column (column `index` of the server's list) back into their cells.
    positionColCellControls: function (index, prefix, suffix, align, pos) {
      return this.each(function () {
        var $t = $(this), cm = serverColumn(this, index);
        if (!cm) return;
        $t.forEachColTds(cm.name, function (rowidx, td) {
          $t.positionCellControl(cellContainer(prefix, index, rowidx, suffix), td, align, pos);
        });
      });
    },
    // A control (the container around it) into the cell that holds it now or the edited cell.
    positionCellControlByContainer: function (ctrl, align, pos) {
      ctrl = $(ctrl);
      var td = ctrl.closest("td");
      // Already in its cell (an edit control inside the plugin's editor element): it stays there.
      if (td.length) {
        placeInCell(ctrl, td, align, pos, true);
        fitCell(ctrl, td);
        return this;
      }
      var t = table(this), p = t && t.p;
      if (p && p.savedRow && p.savedRow.length) {
        var s = p.savedRow[0], row = $(t).jqGrid("getGridRowById", s.id) || t.rows[s.id];
        if (row) td = $(row.cells[s.ic]);
      }
      this.positionCellControl(ctrl, td, align, pos);
      if (ctrl.closest("td").length) {
        ctrl.css("visibility", "visible");
        fitCell(ctrl, ctrl.closest("td"));
      }
      return this;
    },
    // A cell container by its id into the cell that holds it; answers the container.
    positionCellControlByName: function (name, align, pos) {
      var ctrl = $("#" + $.jgrid.jqID(name));
      this.positionCellControlByContainer(ctrl, align, pos);
      return ctrl;
    },
    // Merges properties into a column's model and redraws the header and rows where they show.
    setColProps: function (colName, props) {
      return this.each(function () {
        if (!this.p || !props) return;
        // hideCol and showCol act only on a change: the flag is theirs to set.
        var rest = $.extend({}, props);
        delete rest.hidden;
        delete rest.label;
        $(this).jqGrid("setColProp", colName, rest);
        if (props.label !== undefined) $(this).jqGrid("setLabel", colName, props.label);
        if (props.hidden === true) $(this).jqGrid("hideCol", colName);
        else if (props.hidden === false) $(this).jqGrid("showCol", colName);
        if (props.width !== undefined) $(this).jqGrid("updateColumns");
      });
    },
    // Lays the header and body cells out again after column models changed their widths.
    updateColumns: function () {
      return this.each(function () {
        var t = this, cm = t.p && t.p.colModel;
        if (!t.grid || !cm) return;
        var headers = t.grid.headers, total = 0;
        for (var i = 0; i < cm.length; i++) {
          if (cm[i].hidden) continue;
          var w = parseInt(cm[i].width, 10) || 0;
          if (headers[i]) { headers[i].width = w; $(headers[i].el).css("width", w + "px"); }
          $(t).find("tr.jqgfirstrow td").eq(i).css("width", w + "px");
          total += w;
        }
        t.p.tblwidth = total;
        $(t).css("width", total + "px");
        $("table:first", t.grid.hDiv).css("width", total + "px");
      });
    },
    // The tree grid's node helpers by row id.
    expandNodeByRowId: function (rowid) {
      return this.each(function () {
        var rc = $(this).jqGrid("getRowData", rowid) && $(this).jqGrid("getInd", rowid, true);
        if (!rc) return;
        var rec = $(this).jqGrid("getLocalRow", rowid) || rc;
        $(this).jqGrid("expandRow", rec);
        $(this).jqGrid("expandNode", rec);
      });
    },
    collapseNodeByRowId: function (rowid) {
      return this.each(function () {
        var rc = $(this).jqGrid("getInd", rowid, true);
        if (!rc) return;
        var rec = $(this).jqGrid("getLocalRow", rowid) || rc;
        $(this).jqGrid("collapseRow", rec);
        $(this).jqGrid("collapseNode", rec);
      });
    },
    expandAllNodes: function () {
      return this.each(function () {
        var $t = $(this);
        $.each($t.jqGrid("getDataIDs"), function (i, id) { $t.jqGrid("expandNodeByRowId", id); });
      });
    },
    collapseAllNodes: function () {
      return this.each(function () {
        var $t = $(this), roots = $t.jqGrid("getRootNodes") || [];
        $.each(roots, function (i, rec) {
          $t.jqGrid("collapseRow", rec);
          $t.jqGrid("collapseNode", rec);
        });
      });
    }
  });

  // Row editing's defaults (a grid's own options still win): a row the server refuses stays open
  // with what the user typed, and the server's answer shows in the error dialog as the text it is
  // (the plugin would give the row up and put the answer in as markup).
  var inline = $.jgrid.inlineEdit = $.jgrid.inlineEdit || {};
  if (inline.restoreAfterError === undefined) inline.restoreAfterError = false;
  if (inline.errorfunc === undefined) {
    inline.errorfunc = function (rowid, res, stat) {
      if (stat === "success") return;  // refused by the grid's own successfunc: as the plugin does
      var text = (res && (res.responseText || res.statusText)) || "";
      $.jgrid.info_dialog($.jgrid.errors.errcap, '<div class="ui-state-error">' + $.jgrid.htmlEncode(text) + "</div>",
        $.jgrid.edit.bClose, { buttonalign: "right" });
    };
  }

  // A cell, a form or a deletion the server refuses shows the server's reason as the text it is (the
  // plugin would show only the status line).
  var answerText = function (res) {
    return '<div class="ui-state-error">' + $.jgrid.htmlEncode((res && (res.responseText || res.statusText)) || "") +
      "</div>";
  };
  var gridDefaults = $.jgrid.defaults = $.jgrid.defaults || {};
  if (gridDefaults.errorCell === undefined) {
    gridDefaults.errorCell = function (res) {
      $.jgrid.info_dialog($.jgrid.errors.errcap, answerText(res), $.jgrid.edit.bClose, { buttonalign: "right" });
    };
  }
  $.each(["edit", "del"], function (i, form) {
    var o = $.jgrid[form] = $.jgrid[form] || {};
    if (o.errorTextFormat === undefined) o.errorTextFormat = answerText;
  });

  // A row dragged to another grid drops anywhere on that grid's rows area: the plugin makes the grid's
  // table the drop target, and the table is only as tall as its rows (an empty grid's is one empty row).
  var dd = $.ui && $.ui.ddmanager;
  if (dd && dd.prepareOffsets && !dd.zqGridArea) {
    var prepareOffsets = dd.prepareOffsets;
    dd.prepareOffsets = function (draggable) {
      prepareOffsets.apply(this, arguments);
      $.each(dd.droppables[(draggable && draggable.options.scope) || "default"] || [], function (i, drop) {
        if (!drop.visible || !drop.offset || !drop.element.hasClass("ui-jqgrid-btable")) return;
        var body = drop.element.closest(".ui-jqgrid-bdiv");
        if (!body.length) return;
        var at = body.offset(), size = drop.proportions();
        drop.offset = { top: at.top, left: at.left };
        drop.proportions({ width: Math.max(size.width, body[0].offsetWidth), height: Math.max(size.height, body[0].offsetHeight) });
      });
    };
    dd.zqGridArea = true;
  }

  // The search toolbar's toggle as the table element has it under the name the server writes.
  var filterToolbar = $.fn.jqGrid.filterToolbar;
  if (filterToolbar) {
    $.jgrid.extend({
      filterToolbar: function () {
        var r = filterToolbar.apply(this, arguments);
        this.each(function () { if (this.toggleToolbar) this.toogleToolbar = this.toggleToolbar; });
        return r;
      }
    });
  }

  // Cell values are data: jqGrid's own formatters that join the value into
  // markup (and defaultFormat, which the others fall back to) get it
  // HTML-encoded first, so a value shows as the text it is. Plain values keep
  // their output. A link whose value names a script scheme shows as text.
  var fm = $.fn.fmatter;
  if (fm && !fm.zqEncoded) {
    var enc = $.jgrid.htmlEncode, isText = function (v) { return v !== undefined && v !== null && v !== ""; };
    var scriptScheme = /^[\s\u0000-\u001f]*(javascript|vbscript|data)\s*:/i;
    var defaultFormat = fm.defaultFormat, email = fm.email, link = fm.link, showlink = fm.showlink,
      checkbox = fm.checkbox;
    fm.defaultFormat = function (cellval, opts) {
      return defaultFormat.call(this, isText(cellval) ? enc(String(cellval)) : cellval, opts);
    };
    fm.email = function (cellval, opts) {
      return email.call(this, isText(cellval) ? enc(String(cellval)) : cellval, opts);
    };
    fm.link = function (cellval, opts) {
      if (isText(cellval) && scriptScheme.test(String(cellval))) return fm.defaultFormat.call(this, cellval, opts);
      return link.call(this, isText(cellval) ? enc(String(cellval)) : cellval, opts);
    };
    fm.showlink = function (cellval, opts) {
      var o = $.extend({}, opts, { rowId: isText(opts.rowId) ? enc(String(opts.rowId)) : opts.rowId });
      return showlink.call(this, typeof cellval === "string" ? enc(cellval) : cellval, o);
    };
    fm.checkbox = function (cval, opts) {
      return checkbox.call(this, isText(cval) ? enc(String(cval)) : cval, opts);
    };
    fm.zqEncoded = true;
  }

})(jQuery);
