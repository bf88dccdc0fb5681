// The HTML editor page: an editor with the normal toolbar on a customer's
// notes (each visitor edits a copy of the rows in a database of their own
// session; "Save" writes the editor's HTML back, "Prior" and "Next" move to
// another customer), an editor with a toolbar of its own (bold, italic, the
// lists and the link), and the server's own calls on the first editor:
// "Insert HTML" at the caret, "Replace all", "Read only" and "Disable" (each
// switching back on a second click), "Insert text" (a text with quotes, a
// backslash and a script end), "Caret at end". The label under the
// editors shows the length of the HTML the server holds after each click.
//
// Below them, the same customers in a grid whose notes column is edited with
// a third editor: a notes cell opens it with the cell's HTML, and clicking
// another cell saves the cell; the page's OnEdit stores the HTML (bound into
// the UPDATE) and says what it stored. The grid shows the notes' markup as
// text ("autoencode"), so no tag or handler of the notes acts in the grid.
#include <cstdlib>
#include <memory>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/rich/IWZQJQHTMLEditor.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class THTMLEditorPage : public iw::TIWAppForm {
 public:
  explicit THTMLEditorPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("HTML editor");
    ProcessContentFile(DemoThemeSheet());

    Data = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60) NOT NULL", "notes MEMO"});
    Customers = DemoQuery(Data, "SELECT id, company FROM customers ORDER BY id");
    Customer = AddDemoLabel(this, this, "LblCustomer", 20, 20, 640, "");
    Notes = AddEditor("EdNotes", 20, 45, 640, 260);

    int left = 20;
    AddDemoButton(this, this, "BtnPrior", left, 315, 80, "Prior", [this] { Move(-1); });
    AddDemoButton(this, this, "BtnNext", left, 315, 80, "Next", [this] { Move(1); });
    AddDemoButton(this, this, "BtnSave", left, 315, 80, "Save", [this] { SaveNotes(); });
    left = 20;
    AddDemoButton(this, this, "BtnInsert", left, 350, 110, "Insert HTML", [this] {
      Notes->GetJQHTMLEditorOptions()->InsertHTML("<b>inserted</b>");
      ShowLength();
    });
    AddDemoButton(this, this, "BtnInsertText", left, 350, 110, "Insert text", [this] {
      // Quotes, a backslash, a string end with a call and a script end: all stay text of the literal.
      Notes->GetJQHTMLEditorOptions()->InsertText("it's \\ \");alert(1);// </script>");
      ShowLength();
    });
    AddDemoButton(this, this, "BtnReplace", left, 350, 110, "Replace all", [this] {
      Notes->GetJQHTMLEditorOptions()->ReplaceWith("<p>Replaced by the server.</p>");
      ShowLength();
    });
    AddDemoButton(this, this, "BtnReadOnly", left, 350, 110, "Read only", [this] {
      Notes->SetReadOnly(!Notes->GetReadOnly());
      ShowLength();
    });
    AddDemoButton(this, this, "BtnDisable", left, 350, 110, "Disable", [this] {
      Notes->SetEnabled(!Notes->GetEnabled());
      ShowLength();
    });
    AddDemoButton(this, this, "BtnCaret", left, 350, 110, "Caret at end", [this] {
      Notes->SetCursorAt(jqheEnd, true);
      ShowLength();
    });
    Length = AddDemoLabel(this, this, "LblLength", 20, 390, 640, "");

    AddDemoLabel(this, this, "LblCustom", 20, 420, 640, "A toolbar of its own (bold, italic, lists, link):");
    Custom = AddEditor("EdCustom", 20, 445, 640, 170);
    TIWZQJQHTMLEditorOptions* o = Custom->GetJQHTMLEditorOptions();
    o->SetToolBar(jqhetCustom);
    TIWZQJQHTMLEditorToolBarButtons* b = o->GetCustomButtons();
    b->SetStyle(TIWZQJQHTMLEditorToolBarStyleSet{tbbstBold, tbbstItalic});
    b->SetLists(TIWZQJQHTMLEditorToolBarListsSet{tbblInsertOrderedList, tbblInsertUnorderedlist});
    b->SetLinks(TIWZQJQHTMLEditorToolBarLinksSet{tbbliLink});
    Custom->SetContent("<p>Only <b>bold</b>, <i>italic</i>, lists and links here.</p>");
    AddNotesGrid(640);
    ShowRow();
  }

 private:
  /// The customers' notes in a grid at `ATop`, the notes cells edited with an editor of their own.
  void AddNotesGrid(int ATop) {
    AddDemoLabel(this, this, "LblGridHint", 20, ATop, 900,
                 "The notes in a grid: click a notes cell to edit its HTML, click another cell to save it.");
    Saved = AddDemoLabel(this, this, "LblGridSaved", 20, ATop + 22, 900, "Nothing saved from the grid yet");
    CellEditor = AddEditor("EdGridNotes", 20, ATop + 50, 440, 200);
    // Hidden until a notes cell takes it in (the page renders its visibility); the grid starts it there.
    CellEditor->GetStyleRenderOptions()->SetRenderVisibility(true);
    CellEditor->SetVisible(false);
    CellEditor->GetJQHTMLEditorOptions()->SetAutoPluginInit(false);
    auto* grid = rtl::Create<TIWZQJQGrid>(this);
    grid->SetName("GrdNotes");
    grid->SetParent(this);
    grid->SetBounds(20, ATop + 50, 760, 400);
    TIWZQJQGridOptions* o = grid->GetJQGridOptions();
    o->SetDataType(gdtJson);
    o->SetRowNum(12);
    o->SetHeight(0);
    o->SetPagerVisible(false);
    o->SetCellEdit(true);
    grid->SetJQGridProviderType("Event");
    const auto column = [grid](const char* AName, const char* ACaption, int AWidth) {
      TIWZQJQGridCol* col = grid->GetJQGridColumns()->Add();
      col->SetName(AName);
      col->SetCaption(ACaption);
      col->SetWidth(AWidth);
      return col;
    };
    column("id", "Id", 50);
    column("company", "Company", 220);
    TIWZQJQGridCol* notes = column("notes", "Notes (HTML)", 470);
    notes->SetEditable(true);
    notes->GetEditOptions()->SetControl(CellEditor);
    grid->SetOnProviderGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                                  iw::THttpReply* AReply) {
      const int records = static_cast<int>(Data->QueryValue("SELECT count(*) FROM customers").Int);
      db::TSQLiteStatement q(Data, "SELECT id, company, coalesce(notes, '') FROM customers ORDER BY id");
      DemoWriteJsonRows(AReply, DemoGridPage(records, records, 1), records, q);
    });
    grid->SetOnProviderEdit([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* AData,
                                   iw::THttpRequest*, iw::THttpReply*) { SaveCell(AData); });
    // The label changed by OnEdit reaches the page with the callback of the saved cell.
    o->GetOnAfterSaveCell()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  }

  /// A saved notes cell: only the notes of an existing customer, stored as posted.
  void SaveCell(TIWZQJQProviderEditData* AData) {
    char* end = nullptr;
    const long long id = std::strtoll(AData->GetID().c_str(), &end, 10);
    if (AData->GetID().empty() || *end ||
        Data->QueryValue("SELECT count(*) FROM customers WHERE id = ?1", {db::TSQLiteValue::FromInt(id)}).Int == 0)
      throw EIWZQJQGrid("There is no customer " + AData->GetID() + ".");
    TIWZQJQProviderFieldValues* fields = AData->GetFieldValues();
    if (fields->GetCount() != 1 || fields->GetItem(0)->GetName() != "notes")
      throw EIWZQJQGrid("Only the notes of a customer are edited here.");
    const std::string& html = fields->GetItem(0)->GetValue();
    Data->Execute("UPDATE customers SET notes = ?1 WHERE id = ?2",
                  {db::TSQLiteValue::FromText(html), db::TSQLiteValue::FromInt(id)});
    Saved->SetCaption("Notes of customer " + std::to_string(id) + " saved: " + html);
    if (id == Customers->FieldByName("id")->GetAsInteger()) ShowRow();
  }

  TIWZQJQHTMLEditor* AddEditor(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* e = rtl::Create<TIWZQJQHTMLEditor>(this);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(ALeft, ATop, AWidth, AHeight);
    return e;
  }

  void Move(int ABy) {
    if (ABy < 0) Customers->Prior();
    else Customers->Next();
    ShowRow();
  }

  void SaveNotes() {
    Data->Execute("UPDATE customers SET notes = ?1 WHERE id = ?2",
                  {db::TSQLiteValue::FromText(Notes->GetContent()),
                   db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    // The editor shows what was saved already: nothing goes back to it.
    ShowLength();
  }

  /// The customer's stored notes into the editor (during a callback the
  /// editor shows them at once).
  void ShowRow() {
    const db::TSQLiteValue v = Data->QueryValue("SELECT notes FROM customers WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    Notes->SetContent(v.IsNull() ? std::string() : v.Bytes);
    Customer->SetCaption("Notes of customer " + Customers->FieldByName("id")->GetAsString() + ", " +
                         Customers->FieldByName("company")->GetAsString() + ":");
    ShowLength();
  }

  void ShowLength() {
    Length->SetCaption("HTML held by the server: " + std::to_string(rtl::CodePointCount(Notes->GetContent())) +
                       " characters" + (Notes->GetReadOnly() ? ", read only" : "") +
                       (Notes->GetEnabled() ? "" : ", disabled"));
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQHTMLEditor *Notes = nullptr, *Custom = nullptr, *CellEditor = nullptr;
  iw::TIWLabel *Customer = nullptr, *Length = nullptr, *Saved = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/htmleditor",
    .Title = "HTML editor",
    .Component = "TIWZQJQHTMLEditor",
    .Unit = "IWZQJQHTMLEditor",
    .Description = "Rich HTML on a customer's notes saved back from the server, a toolbar of its own, and the "
                   "server inserting, replacing, placing the caret, making it read only or disabling it; the notes in a grid "
                   "whose notes cells are edited with the HTML editor",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<THTMLEditorPage>(s); },
});

}  // namespace
}  // namespace zq::demo
