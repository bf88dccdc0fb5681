// Loaded into the grid test page: the table of the grid "Grid1" and the control EDITOR of the form
// (a select in a container), and the grid's event functions as the server writes them.
$("body").append("<table id=\"GRID1_JQ\"></table>" +
  "<div id=\"EDITOR\" style=\"position:absolute;visibility:hidden\"><select>" +
  "<option value=\"1\">One</option><option value=\"2\">Two</option><option value=\"3\">Three</option>" +
  "</select></div>");
// Cell editing; the column "Status" is edited by EDITOR, whose value script reads and sets the select.
window.zqServerEditing = {
  options: {
    beforeEditCell: function (rowid, cellname, value, iRow, iCol){var grd = $(this); grd.setEditingCol(iCol); },
    afterEditCell: function (rowid, cellname, value, iRow, iCol){var grd = $(this); if ($(this).colNameAt(iCol) == "Status") {   var ctrl = $("#EDITOR");   var cm = this.p.colModel[iCol];   if (cm.editoptions && $.isFunction(cm.editoptions.custom_value))     cm.editoptions.custom_value.call(this,ctrl.parent(),"set",value);   grd.positionCellControlByContainer(ctrl,0,"center center");   window.setTimeout(function () { $("#EDITOR select").focus(); }); } },
    beforeSaveCell: function (rowid, cellname, value, iRow, iCol){if ($(this).colNameAt(iCol) == "Status" && typeof(GRID1_ctrlhtml_1) == "undefined") {   GRID1_ctrlhtml_1 = $("#EDITOR").detach(); } },
    beforeRestoreCell: function (rowid, value, iRow, iCol){if ($(this).colNameAt(iCol) == "Status" && typeof(GRID1_ctrlhtml_1) == "undefined") {   GRID1_ctrlhtml_1 = $("#EDITOR").detach(); } },
    beforeRequest: function (){$(this).setLoadCompleted(false);if ($("#GRID1_JQ").getEditingColName() == "Status" && typeof(GRID1_ctrlhtml_1) == "undefined") {   GRID1_ctrlhtml_1 = $("#EDITOR").detach(); } }
  },
  editoptions: {
    custom_element: function (value, options){var ctrl; if (typeof(GRID1_ctrlhtml_1) == "undefined") {   ctrl = $("#EDITOR"); } else {   ctrl = GRID1_ctrlhtml_1; } var div = $("<div/>"); div.css("white-space","normal"); var det_html = ctrl.detach(); div.append(det_html); ctrl.css({"position":"relative","visibility":"inherit","left":0,"top":0}); GRID1_ctrlhtml_1 = undefined; return div; },
    custom_value: function (elem, operation, value){if (operation == "get") return $(elem).find("select").val(); $(elem).find("select").val(value); }
  }
};
