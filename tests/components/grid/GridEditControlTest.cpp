// A control of the form editing a grid column: the plugin's events move it
// out of a cell before the cell is restored, saved or the rows reloaded, and
// into the cell just opened with its value; an inline cell save lets the
// grid give a just inserted row the id the provider gave it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_editcontrol {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// An edit control whose element is "EDITOR" and whose scripts name their arguments.
class TEditor : public vcl::TControl, public IIWZQJQGridControl, public IIWZQInnerContainer {
 public:
  using vcl::TControl::TControl;
  // Repeats its argument so that a test can read from the generated script what was passed; a
  // plain "custom();" means an empty value, which is how the editor's value function asks for it.
  std::string GetCustomValueScript(const std::string& AValue) override { return "custom(" + AValue + ");"; }
  // Has no semicolon, because the script built around it adds one: the opened cell's script holds
  // "focus();".
  std::string jsSetFocus() override { return "focus()"; }
  // ACancel is written as "cell" or "row": true arrives while cell editing is on, false otherwise.
  // AValue names the event or function that moves the control, as in before(cell,beforeSaveCell).
  std::string jsBeforeDetach(bool ACancel, const std::string& AValue) override {
    return std::string("before(") + (ACancel ? "cell" : "row") + "," + AValue + ");";
  }
  std::string jsAfterAttach() override { return "after();"; }
  std::string GetInnerContainerID() override { return "EDITOR"; }
};

/// The same without the grid-control scripts.
class TPlainEditor : public vcl::TControl, public IIWZQInnerContainer {
 public:
  using vcl::TControl::TControl;
  std::string GetInnerContainerID() override { return "PLAIN"; }
};

// Gives the grid two columns, Name at index 0 and Status at index 1; the script variable
// GRID1_ctrlhtml_1, which holds the control while it is out of a cell, ends in the index of
// Status. The tests read the generated script as text and run none of it.
class GridEditControlFixture : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // The tests compare whole scripts down to their spaces, so the debug setting is fixed before
    // any script is built. FDebug is given the getter and setter of the same setting.
    ZQForceJavascriptDebug(false);
    O = Grid->GetJQGridOptions();
    Grid->GetJQGridColumns()->Add()->SetName("Name");
    Col = Grid->GetJQGridColumns()->Add();
    Col->SetName("Status");
  }
  void TearDown() override {
    // The control goes before the base fixture is torn down. A test that frees it earlier has to
    // set Editor to null, or it would be freed twice.
    if (Editor) Editor->Free();
    TGridFormFixture::TearDown();
  }
  std::string Handler(TIWZQJSonFunc* AFunc) { return AFunc->GetScriptToExecute(); }
  /// Column 1 edited by the control.
  void UseEditor() {
    // Created without an owner, so TearDown has to free it. Editor holds just one control; a
    // second call in the same test would lose the first.
    Editor = rtl::Create<TEditor>(static_cast<rtl::TComponent*>(nullptr));
    Col->GetEditOptions()->SetControl(Editor);
  }
  testsupport::TSettingGuard FDebug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  TIWZQJQGridOptions* O = nullptr;
  TIWZQJQGridCol* Col = nullptr;
  vcl::TControl* Editor = nullptr;
};

TEST_F(GridEditControlFixture, WithoutAnEditControlTheCellEventsGetNothing) {
  for (TIWZQJSonFunc* f : {O->GetOnBeforeRestoreCell(), O->GetOnAfterEditCell(), O->GetOnBeforeSaveCell()})
    EXPECT_EQ(Handler(f), "") << f->GetMemberName();
  // The grid needs this line for itself, so the event has a script even without a control; the
  // control's lines are added after it.
  EXPECT_EQ(Handler(O->GetOnBeforeRequest()), "function (){$(this).setLoadCompleted(false);}");
  // A custom column without a control is no edit-control column.
  Col->SetEditType(gcetCustom);
  EXPECT_EQ(Handler(O->GetOnBeforeRestoreCell()), "");
}

TEST_F(GridEditControlFixture, TheControlLeavesTheCellBeforeItIsRestoredSavedOrReloaded) {
  UseEditor();
  // The script detaches only while the variable is undefined. Several of these events can follow
  // one another, and a second detach would no longer find #EDITOR in the document and would
  // overwrite the kept element with an empty set. jQuery's detach, unlike remove, keeps the
  // element's data and event handlers for its return to a cell.
  const std::string detach = "GRID1_ctrlhtml_1 = $(\"#EDITOR\").detach(); } ";
  struct Case {
    TIWZQJSonFunc* Func;
    std::string Script;
  };
  // The control's own "before" script comes ahead of the detach, while its element is still in the
  // document. The request event gets no iCol, so it asks the grid for the name of the column being
  // edited, where the cell events look up the name from iCol.
  const std::vector<Case> cases = {
      {O->GetOnBeforeRestoreCell(),
       "function (rowid, value, iRow, iCol){if ($(this).colNameAt(iCol) == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") { "
       "before(row,beforeRestoreCell);   " + detach + "}"},
      {O->GetOnBeforeSaveCell(),
       "function (rowid, cellname, value, iRow, iCol){if ($(this).colNameAt(iCol) == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") { "
       "before(row,beforeSaveCell);   " + detach + "}"},
      {O->GetOnBeforeRequest(),
       "function (){$(this).setLoadCompleted(false);"
       "if ($(\"#GRID1_JQ\").getEditingColName() == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") { "
       "before(row,beforeRequest);   " + detach + "}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Handler(c.Func), c.Script) << c.Func->GetMemberName();
  // The editor's own element moves in and out of the same variable.
  EXPECT_THAT(Col->GetEditOptions()->GetOnCustomElement()->GetScriptToExecute(),
              HasSubstr("if (typeof(GRID1_ctrlhtml_1) == \"undefined\") {"));
}

TEST_F(GridEditControlFixture, TheOpenedCellTakesTheControlWithItsValueAndFocus) {
  UseEditor();
  // The value is written through the column's custom_value function before the control is placed
  // over the cell. Focus is set in a timeout, so it runs after the current handler has returned.
  const std::string attach =
      "if ($(this).colNameAt(iCol) == \"Status\") {   var ctrl = $(\"#EDITOR\");   var cm = this.p.colModel[iCol];   "
      "if (cm.editoptions && $.isFunction(cm.editoptions.custom_value))     "
      "cm.editoptions.custom_value.call(this,ctrl.parent(),\"set\",value);   "
      "grd.positionCellControlByContainer(ctrl,0,\"center center\");   "
      "window.setTimeout(function () { focus(); }); } ";
  EXPECT_EQ(Handler(O->GetOnAfterEditCell()),
            "function (rowid, cellname, value, iRow, iCol){var grd = $(this); " + attach + "}");
  // The control's place in the cell as set.
  Col->GetEditOptions()->SetControlAlign(vcl::alRight);
  // Alignment and position reach the script separately: alRight becomes the number 4 in place of
  // the default 0, and jqpoLeftTop becomes "left top" in place of "center center".
  Col->GetEditOptions()->SetControlPosition(jqpoLeftTop);
  EXPECT_THAT(Handler(O->GetOnAfterEditCell()),
              HasSubstr("grd.positionCellControlByContainer(ctrl,4,\"left top\");"));
}

TEST_F(GridEditControlFixture, CellAndInlineEditingKeepTheInsertedRowLinesBeforeTheControls) {
  UseEditor();
  O->SetCellEdit(true);
  O->SetInlineEditing(true);
  const std::string after = Handler(O->GetOnAfterEditCell());
  // Opening a cell in another row removes the row being inserted; the test on the row id keeps the
  // insert row itself from being deleted when one of its own cells is opened.
  EXPECT_THAT(after, HasSubstr("{var grd = $(this); if (rowid != \"GRID1_JQ_InsertRowID_\")   grd.delInsertRow(); "
                               "if ($(this).colNameAt(iCol) == \"Status\") {"));
  // The order is fixed: the insert row is first renamed to the "inserting" id, then the control
  // leaves the cell, and last the server event is called. The server can then address the row by
  // that id and give it its final one, as the rename test below does with id 17. The control's
  // line says "cell" here because cell editing is on.
  EXPECT_EQ(Handler(O->GetOnBeforeSaveCell()),
            "function (rowid, cellname, value, iRow, iCol){var grd = $(this); "
            "if (rowid == \"GRID1_JQ_InsertRowID_\")   "
            "grd.find(\"tr[id='GRID1_JQ_InsertRowID_']\").attr(\"id\",\"GRID1_JQ_InsertingRowID_\"); "
            "if ($(this).colNameAt(iCol) == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") { before(cell,beforeSaveCell);   "
            "GRID1_ctrlhtml_1 = $(\"#EDITOR\").detach(); }    "
            "var url = \"&ajaxevent=JQGridOptions.OnBeforeSaveCell\";   "
            "executeAjaxEvent(url,GRID1IWCL,\"GRID1.DoAjaxRequest\",true,null,true); }");
}

// The select2 widget stands beside its select inside the outer element DDSTATUS. Moving just
// DDSTATUS_JQ would leave the visible widget behind, so the outer element is moved, while the
// value still goes through the select.
TEST_F(GridEditControlFixture, ADropDownMovesWholeWithTheWidgetBesideItsSelect) {
  auto* dropDown = rtl::Create<TIWZQJQDropDown>(Form);
  dropDown->SetName("DdStatus");
  dropDown->SetParent(Form);
  Col->GetEditOptions()->SetControl(dropDown);
  EXPECT_EQ(ZQGridEditControlId(dropDown), "DDSTATUS");
  for (TIWZQJSonFunc* f : {O->GetOnBeforeRestoreCell(), O->GetOnBeforeSaveCell(), O->GetOnBeforeRequest()})
    EXPECT_THAT(Handler(f), HasSubstr("GRID1_ctrlhtml_1 = $(\"#DDSTATUS\").detach();")) << f->GetMemberName();
  EXPECT_THAT(Handler(O->GetOnAfterEditCell()), HasSubstr("var ctrl = $(\"#DDSTATUS\");"));
  const std::string element = Col->GetEditOptions()->GetOnCustomElement()->GetScriptToExecute();
  EXPECT_THAT(element, HasSubstr("ctrl = $(\"#DDSTATUS\");"));
  EXPECT_THAT(element, Not(HasSubstr("ctrl = $(\"#DDSTATUS_JQ\")")));
  // Its value is still read and written through its select.
  EXPECT_THAT(Col->GetEditOptions()->GetOnCustomValueElement()->GetScriptToExecute(),
              HasSubstr("$(\"#DDSTATUS_JQ\").select2(\"val\")"));
  // Other controls move by their script name.
  UseEditor();
  // The stub's inner container id is used as it is, so the outer element applies to the drop-down
  // and not to every control.
  EXPECT_EQ(ZQGridEditControlId(Editor), "EDITOR");
}

TEST_F(GridEditControlFixture, TheEditorsFunctionsFollowCellAndRowEditing) {
  UseEditor();
  TIWZQJQGridColEditOptions* edit = Col->GetEditOptions();
  const std::string keys = R"(el.bind("keydown",function(e){ return $("#GRID1_JQ").handleKeys(e,el); });)";
  struct Case {
    bool CellEdit, Inline;
    const char* DataInit;  // the body of dataInit
    const char* Before;    // the control's line before it is moved into the editor
  };
  // The four rows cover each combination and show that the settings act independently: DataInit
  // and the word in Before follow CellEdit alone, and the key binding checked in the loop follows
  // Inline alone. With both on, the editor gets "after();" and the key binding together.
  for (const Case& c : std::vector<Case>{{false, false, "", "before(row,custom_element);"},
                                         {true, false, "after();", "before(cell,custom_element);"},
                                         {false, true, "", "before(row,custom_element);"},
                                         {true, true, "after();", "before(cell,custom_element);"}}) {
    SCOPED_TRACE(std::to_string(c.CellEdit) + std::to_string(c.Inline));
    O->SetCellEdit(c.CellEdit);
    O->SetInlineEditing(c.Inline);
    bool before = true;
    // The script that follows the attach runs from dataInit in cell editing only; in row editing
    // the function's body stays empty.
    EXPECT_EQ(edit->GetFixedScript(edit->GetOnDataInit(), before), c.DataInit);
    const std::string element = edit->GetFixedScript(edit->GetOnCustomElement(), before);
    EXPECT_THAT(element, HasSubstr(std::string(c.Before) + " var det_html = ctrl.detach();"));
    // Cell editing lets the control's text wrap; row editing hands its keys to the grid.
    EXPECT_EQ(element.find("div.css(\"white-space\",\"normal\");") != std::string::npos, c.CellEdit) << element;
    EXPECT_EQ(element.find(keys) != std::string::npos, c.Inline) << element;
    EXPECT_EQ(edit->GetFixedScript(edit->GetOnCustomValueElement(), before), "custom();");
  }
}

TEST_F(GridEditControlFixture, AControlWithoutGridScriptsIsOnlyMoved) {
  auto* plain = rtl::Create<TPlainEditor>(static_cast<rtl::TComponent*>(nullptr));
  Editor = plain;
  Col->GetEditOptions()->SetControl(plain);
  EXPECT_EQ(Handler(O->GetOnBeforeRestoreCell()),
            "function (rowid, value, iRow, iCol){if ($(this).colNameAt(iCol) == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") {   "
            "GRID1_ctrlhtml_1 = $(\"#PLAIN\").detach(); } }");
  // The timeout exists to set the focus, so a control that offers no focus script gets none.
  EXPECT_THAT(Handler(O->GetOnAfterEditCell()), Not(HasSubstr("setTimeout")));
  // Freed, it leaves the events.
  plain->Free();
  // Already freed above; without this TearDown would free it a second time.
  Editor = nullptr;
  // The column no longer refers to the freed control, so the event is empty again, as for a column
  // without one.
  EXPECT_EQ(Handler(O->GetOnBeforeRestoreCell()), "");
}

TEST_F(GridEditControlFixture, TheEditedColumnGoesByItsNameWhereverThePluginPutsIt) {
  // The plugin's leading columns and a user's moving of columns change iCol,
  // not the name; a name is written as a string literal.
  UseEditor();
  O->SetRowNumbers(true);
  O->SetMultiSelect(true);
  Col->SetName("St\"at</script>");
  // The quote is escaped and "</" is written as "<\/", which means the same in script but does not
  // let the HTML parser end the script block inside the name.
  const std::string name = "\"St\\\"at<\\/script>\"";
  EXPECT_THAT(Handler(O->GetOnBeforeRestoreCell()),
              HasSubstr("{if ($(this).colNameAt(iCol) == " + name + " && typeof(GRID1_ctrlhtml_1) == \"undefined\") {"));
  EXPECT_THAT(Handler(O->GetOnAfterEditCell()), HasSubstr("if ($(this).colNameAt(iCol) == " + name + ") {"));
  EXPECT_THAT(Handler(O->GetOnBeforeRequest()),
              HasSubstr("if ($(\"#GRID1_JQ\").getEditingColName() == " + name +
                        " && typeof(GRID1_ctrlhtml_1) == \"undefined\")"));
  // With row numbers and multiselect the plugin puts two columns in front, so Status moves from
  // index 1 to 3. A script comparing iCol with a fixed number would then pick the wrong column.
  for (TIWZQJSonFunc* f : {O->GetOnBeforeRestoreCell(), O->GetOnAfterEditCell(), O->GetOnBeforeSaveCell()})
    EXPECT_THAT(Handler(f), Not(HasSubstr("iCol =="))) << f->GetMemberName();
}

TEST_F(GridEditControlFixture, TheDevelopersOwnCodeFollowsTheDetach) {
  UseEditor();
  O->GetOnBeforeRestoreCell()->SetScript("function (rowid, value, iRow, iCol){mine();}");
  // The developer's function is not nested: its body is joined to the generated lines inside a
  // single function with the same arguments, so mine() runs when the control is already out of the
  // cell.
  EXPECT_EQ(Handler(O->GetOnBeforeRestoreCell()),
            "function (rowid, value, iRow, iCol){if ($(this).colNameAt(iCol) == \"Status\" && typeof(GRID1_ctrlhtml_1) == \"undefined\") { "
            "before(row,beforeRestoreCell);   GRID1_ctrlhtml_1 = $(\"#EDITOR\").detach(); } mine();}");
}

// ---------------------------------------------------------------------------
// The inline cell save on the server
// ---------------------------------------------------------------------------

class GridBeforeSaveCellFixture : public GridEditControlFixture {
 public:
  void SetUp() override {
    GridEditControlFixture::SetUp();
    Provider = rtl::Create<TIWZQJQGridCustomProvider>(Form);
    Grid->SetJQGridProvider(Provider);
  }
  TIWZQJQGridCustomProvider* Provider = nullptr;
};

TEST_F(GridBeforeSaveCellFixture, ANewRowIdRenamesTheRowOnce) {
  struct Case {
    std::string OldId, NewId, Script;
  };
  // The first two cases rename; the last two do not, because the new id equals the old one or is
  // empty, and in those the provider's new id stays as it was.
  const std::vector<Case> cases = {
      {"GRID1_JQ_InsertingRowID_", "17",
       "$($(\"#GRID1_JQ\").jqGrid(\"getGridRowById\",\"GRID1_JQ_InsertingRowID_\")).attr(\"id\",\"17\");"},
      // Ids are data: quotes and markup stay inside the literals.
      {"a'b\"]", "x\"</script>",
       "$($(\"#GRID1_JQ\").jqGrid(\"getGridRowById\",\"a'b\\\"]\")).attr(\"id\",\"x\\\"<\\/script>\");"},
      {"5", "5", ""},
      {"5", "", ""},
  };
  for (const Case& c : cases) {
    Provider->SetOldID(c.OldId);
    Provider->SetNewID(c.NewId);
    const std::string answer = During([&] { O->BeforeSaveCell(Grid); });
    if (c.Script.empty()) {
      EXPECT_THAT(answer, Not(HasSubstr("getGridRowById"))) << c.OldId << " " << c.NewId;
      EXPECT_EQ(Provider->GetNewID(), c.NewId);
    } else {
      EXPECT_THAT(answer, HasSubstr(c.Script));
      // Applying the id clears it on the provider. That is what keeps the second call from
      // renaming again a row that no longer has its old id.
      EXPECT_EQ(Provider->GetNewID(), "") << "applied once";
      EXPECT_THAT(During([&] { O->BeforeSaveCell(Grid); }), Not(HasSubstr("getGridRowById")));
    }
  }
}

TEST_F(GridBeforeSaveCellFixture, WithoutAProviderNothingHappens) {
  Grid->SetJQGridProvider(nullptr);
  EXPECT_THAT(During([&] { O->BeforeSaveCell(Grid); }), Not(HasSubstr("getGridRowById")));
}

TEST_F(GridBeforeSaveCellFixture, InlineEditingRunsItBeforeTheDevelopersHandler) {
  struct Case {
    bool Inline, Handler;
    std::string Path;
    bool Renamed;
  };
  // The rename needs inline editing and the exact event path: a lower-case "on" or the after-save
  // event leaves the row alone. It does not need a developer's handler.
  const std::vector<Case> cases = {
      {true, true, "JQGridOptions.OnBeforeSaveCell", true},
      {false, true, "JQGridOptions.OnBeforeSaveCell", false},
      {true, false, "JQGridOptions.OnBeforeSaveCell", true},  // the handler installed by InlineEditing
      {true, true, "JQGridOptions.onBeforeSaveCell", false},
      {true, true, "JQGridOptions.OnAfterSaveCell", false},
  };
  for (const Case& c : cases) {
    O->SetInlineEditing(c.Inline);
    std::string seen;
    // The rename clears the new id, so a handler that finds it empty knows the rename came first;
    // finding 42 still there would mean it ran too early.
    O->GetOnBeforeSaveCell()->SetOnEvent(c.Handler ? TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) {
      seen = Provider->GetNewID().empty() ? "renamed" : "not yet";
    })
                                                   : TIWZQEvent());
    // Set again for each case, because a case that renames leaves the new id empty for the next.
    Provider->SetOldID("GRID1_JQ_InsertingRowID_");
    Provider->SetNewID("42");
    rtl::TStringList params;
    const std::string answer = During([&] {
      // The exception is swallowed so that a path the grid rejects counts as "not renamed"; the
      // answer alone decides the case.
      try {
        Grid->CallEvent(c.Path, &params, true);
      } catch (const EIWZQJQuery&) {
      }
    });
    EXPECT_EQ(answer.find("attr(\"id\",\"42\")") != std::string::npos, c.Renamed) << c.Path << c.Inline << c.Handler;
    if (c.Handler && c.Renamed) {
      EXPECT_EQ(seen, "renamed");
    }
  }
}

}  // namespace zqtest_grid_editcontrol
