// A page fixture with one time picker "TP1" (HTML name TP1, INPUT TP1_JQ)
// and a small table of times:
//
//   id  at
//   1   '2024-03-05 09:15:00'
//   2   NULL
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQTimePicker.h"
#include "tests/components/inputs/InputsDataFixture.h"

namespace zqtest_checkbox {

class TimePickerFixture : public InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Picker = rtl::Create<zq::TIWZQJQTimePicker>(Form);
    Picker->SetName("TP1");
    Picker->SetParent(Form);
    Conn->ExecuteScript(R"sql(
      CREATE TABLE times (id INTEGER PRIMARY KEY, at DATETIME);
      INSERT INTO times VALUES (1, '2024-03-05 09:15:00'), (2, NULL);
    )sql");
    Times = db::test::Query(Conn, "SELECT id, at FROM times ORDER BY id");
    TimesSource = db::test::Make<db::TDataSource>();
    TimesSource->SetDataSet(Times.get());
  }
  void TearDown() override {
    InputsDataFixture::TearDown();
    TimesSource.reset();
    Times.reset();
  }
  zq::TIWZQJQTimePickerOptions* Opts() { return Picker->GetJQTimePickerOptions(); }
  /// The picker's own markup (inside its DIV).
  std::string PickerMarkup() {
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(Picker, nullptr, &page);
    iw::TIWHTMLTagPtr t = Picker->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  /// `at` of a row of the table as the database holds it now.
  std::string StoredAt(int AId) {
    db::TSQLiteValue v = Conn->QueryValue("SELECT at FROM times WHERE id = ?1", {db::TSQLiteValue::FromInt(AId)});
    return v.IsNull() ? "NULL" : v.Bytes;
  }

  zq::TIWZQJQTimePicker* Picker = nullptr;
  db::test::TOwned<db::TSQLiteQuery> Times;
  db::test::TOwned<db::TDataSource> TimesSource;
};

}  // namespace zqtest_checkbox
