// Construction routines and the JavaScript time conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zq {
namespace {

std::string Compact(const ISuperObject& v) { return v ? v->AsJSon(false, true, true) : "<none>"; }

TEST(JsonConstruction, SOFromText) {
  EXPECT_EQ(R"({"a":1})", Compact(SO("{a:1}")));
  EXPECT_EQ(R"("")", Compact(SO("")));
  EXPECT_EQ(stString, SO("")->GetDataType());
  EXPECT_EQ(R"("abc")", Compact(SO("abc")));
  EXPECT_EQ("<none>", Compact(SO("[1,")));
}

TEST(JsonConstruction, SAFromConstants) {
  EXPECT_EQ(R"([1,"x",true,2.5])", Compact(SA({1, 'x', true, 2.5})));
  EXPECT_EQ(R"(["text",9000000000,"\u00e9",1.5])",
            Compact(SA({"text", 9000000000LL, char32_t(0xE9), Currency::FromScaled(15000)})));
  // Object and pointer constants store null: object references are never integers.
  int x = 0;
  EXPECT_EQ("[null,null]", Compact(SA({static_cast<const void*>(&x), nullptr})));
  // Every text kind keeps its whole text.
  EXPECT_EQ(R"(["abc","def"])", Compact(SA({rtl::TVarRec::Text(rtl::vtPChar, "abc"),
                                             rtl::TVarRec::Text(rtl::vtPWideChar, "def")})));
  // A JSON value passed as an interface is stored itself.
  ISuperObject inner = SO("{k:1}");
  ISuperObject a = SA({inner, 2});
  EXPECT_EQ(inner.get(), a->AsArray()->GetO(0).get());
  EXPECT_EQ(R"([{"k":1},2])", Compact(a));
}

TEST(JsonConstruction, SOFromPairs) {
  EXPECT_EQ(R"({"b":"two","a":1})", Compact(SO({"a", 1, "b", "two"})));
  EXPECT_EQ(R"({"b":"two","a":1})", Compact(SO({"a", 1, "b", "two", "odd"})));
  EXPECT_EQ(R"({"a":3})", Compact(SO({"a", 1, "a", 3})));
  // A function value put in by reference stays a function value.
  ISuperObject f(new TSuperObject("function(){}", true));
  EXPECT_EQ("{click:function(){}}", SO({"click", f})->AsJSon(false, false, false));
}

TEST(JsonConstruction, ObjectTests) {
  EXPECT_TRUE(SOIsObject(SO("{}")));
  EXPECT_TRUE(SOIsEmptyObject(SO("{}")));
  EXPECT_FALSE(SOIsEmptyObject(SO("{a:1}")));
  EXPECT_FALSE(SOIsObject(SO("[]")));
  EXPECT_FALSE(SOIsObject(ISuperObject()));
}

struct ZoneCase {
  const char* zone;
  double local;
  Int64 java;
};
const ZoneCase kZones[] = {
    {"UTC", 25569.0, 0},
    {"UTC", 45306.5, 1705320000000},
    {"Europe/Berlin", 45306.5, 1705316400000},
    {"Europe/Berlin", 45474.5, 1719828000000},
    {"America/New_York", 45306.5, 1705338000000},
    {"America/New_York", 45474.5, 1719849600000},
};

TEST(JsonDates, LocalAndJavaTimeInTheZone) {
  for (const auto& c : kZones) {
    testsupport::TTimeZoneGuard zone(c.zone);
    EXPECT_EQ(c.java, LocalToJavaDateTime(c.local)) << c.zone << " " << c.local;
    EXPECT_DOUBLE_EQ(c.local, JavaToLocalDateTime(c.java)) << c.zone << " " << c.java;
  }
}

TEST(JsonDates, MillisecondsRoundTripAndOldDates) {
  // In every zone: a value survives the round trip to the millisecond.
  for (const char* name : {"UTC", "Europe/Berlin", "America/New_York"}) {
    testsupport::TTimeZoneGuard zone(name);
    for (double local : {45306.123456789, 1.25, -1.25, 2.0, 73050.999}) {
      Int64 ms = LocalToJavaDateTime(local);
      EXPECT_NEAR(local, JavaToLocalDateTime(ms), 1.0 / 86400000.0) << name << " " << local;
      EXPECT_EQ(ms, LocalToJavaDateTime(JavaToLocalDateTime(ms))) << name << " " << local;
    }
  }
}

}  // namespace
}  // namespace zq
