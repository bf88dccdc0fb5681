// The answers of the widgets' data URLs (ZQWriteDataReply): the browser reads
// them with JSON.parse, so every answer is strict JSON, whatever numbers the
// handler put into it; a strict reader (nlohmann::json) reads them back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {
namespace {

const double kDoubles[] = {
    2.0,     -2.0,   0.0,    100.0,   1e15,    123456789012345.0,      0.05,   -0.05, 2.5e-7, 1e-300,
    5e-324,  1.5e20, -1e200, -12.75,  1.0 / 3, 1.7976931348623157e308, 0.1,    -0.5,  9999999999999999.0,
};

/// The reply's text as a strict reader takes it; a parse failure fails the test.
nlohmann::json Parsed(const iw::THttpReply& AReply) {
  try {
    return nlohmann::json::parse(AReply.GetText());
  } catch (const nlohmann::json::exception& e) {
    ADD_FAILURE() << AReply.GetText() << ": " << e.what();
    return nullptr;
  }
}

/// The number the handler answered, read back exactly.
void ExpectSameNumber(const nlohmann::json& AParsed, double AValue) {
  ASSERT_TRUE(AParsed.is_number()) << AParsed.dump();
  EXPECT_EQ(AParsed.get<double>(), AValue);
}

TEST(DataReplyTest, EveryNumberOfAJsonReplyIsStrictJson) {
  for (const double d : kDoubles) {
    SCOPED_TRACE(d);
    // The number alone, in an array and in an object.
    iw::THttpReply alone;
    ZQWriteDataReply(&alone, [&](ISuperObject& AValue) { AValue = ISuperObject(new TSuperObject(d)); }, nullptr, "x");
    EXPECT_EQ(alone.GetContentType(), "application/json");
    ExpectSameNumber(Parsed(alone), d);

    iw::THttpReply rows;
    ZQWriteDataReply(
        &rows,
        [&](ISuperObject& AValue) {
          AValue = SO("[]");
          ISuperObject row(new TSuperObject(stObject));
          row->PutD("value", d);
          row->PutS("label", "a \"b\" / <c>");
          row->PutC("price", rtl::Currency::FromScaled(20000));
          AValue->AsArray()->Add(row);
          AValue->AsArray()->Add(ISuperObject(new TSuperObject(d)));
        },
        nullptr, "x");
    const nlohmann::json list = Parsed(rows);
    ASSERT_TRUE(list.is_array());
    ExpectSameNumber(list[0]["value"], d);
    EXPECT_EQ(list[0]["label"], "a \"b\" / <c>");
    ExpectSameNumber(list[0]["price"], 2.0);
    ExpectSameNumber(list[1], d);

    // The envelope of an answer (the Gantt's project).
    iw::THttpReply wrapped;
    ZQWriteDataReply(&wrapped, [&](ISuperObject& AValue) { AValue = ISuperObject(new TSuperObject(d)); }, nullptr,
                     "x", "project");
    const nlohmann::json envelope = Parsed(wrapped);
    EXPECT_EQ(envelope["ok"], true);
    ExpectSameNumber(envelope["project"], d);
  }
}

TEST(DataReplyTest, LinesAndFailuresAreStrictJsonToo) {
  iw::THttpReply lines;
  ZQWriteDataReply(&lines, nullptr, [](rtl::TStrings* ALines) { ALines->Add("2."); ALines->Add("\"q\" \\ /"); }, "x");
  EXPECT_EQ(Parsed(lines), nlohmann::json::array({"2.", "\"q\" \\ /"}));
  iw::THttpReply failed;
  ZQWriteDataReply(&failed, [](ISuperObject&) { throw rtl::Exception("no rows"); }, nullptr, "x");
  EXPECT_EQ(Parsed(failed), nlohmann::json::array({"ERROR: no rows"}));
  // Infinities and NaN, which JSON has no literal for, are null.
  iw::THttpReply infinite;
  ZQWriteDataReply(
      &infinite,
      [](ISuperObject& AValue) {
        AValue = SO("[]");
        AValue->AsArray()->Add(ISuperObject(new TSuperObject(std::numeric_limits<double>::infinity())));
        AValue->AsArray()->Add(ISuperObject(new TSuperObject(std::nan(""))));
      },
      nullptr, "x");
  EXPECT_EQ(Parsed(infinite), nlohmann::json::array({nullptr, nullptr}));
}

}  // namespace
}  // namespace zq
