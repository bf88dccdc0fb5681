// Shared by the chart option tests: a form with one chart (HTML name
// IWCHART1), option objects made on it, literals compared member by member in
// name order, and the member-table checker.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/widgets/IWZQJQCustomPlot.h"
#include "core/widgets/IWZQJQPlotCharts.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_plot {

using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// The literal with the members of every object in name order: what the
/// goldens compare, whatever order the value model keeps.
inline std::string Text(const ISuperObject& o) {
  if (!o) return "nil";
  std::string out;
  if (o->GetDataType() == stObject) {
    std::vector<std::pair<std::string, ISuperObject>> members;
    for (const auto& e : *o->AsObject()) members.emplace_back(e.Name, e.Ptr);
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, value] : members) out += (out.empty() ? "" : ",") + name + ":" + Text(value);
    return "{" + out + "}";
  }
  if (o->GetDataType() == stArray) {
    for (int i = 0; i < o->AsArray()->Length(); ++i) out += (i ? "," : "") + Text(o->AsArray()->GetO(i));
    return "[" + out + "]";
  }
  return o->AsJSon(false, true, false);
}

/// A form with the chart IWCHART1.
class TPlotFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Plot = rtl::Create<TIWZQJQCustomPlot>(Form);
    Plot->SetName("IWCHART1");
    Plot->SetParent(Form);
  }
  void TearDown() override {
    for (TIWZQJSon* o : Made) o->Free();
    ZQForceJavascriptDebug(false);
    ZQJQuery = "$";
    TFormFixture::TearDown();
  }
  /// An option object of `T` owned by the chart (freed after the test).
  template <class T>
  T* Make() {
    Made.push_back(TIWZQJSon::CreateSingle(T::StaticClass(), Plot, "Opts"));
    return static_cast<T*>(Made.back());
  }
  std::vector<TIWZQJSon*> Made;
  TIWZQJQCustomPlot* Plot = nullptr;
};

/// One member: property, JSON name, kind (B boolean, b boolean never
/// written, I integer, D double, S string, C colour, J JSON, V variant, E enumeration, A array of strings, N
/// array of integers, O object, L list, F function), the default as stated,
/// and for enumerations the ordinal to set and the text then written.
struct TRow {
  const char* Prop;
  const char* Json;
  char Kind;
  const char* Default;
  int SetOrdinal = 0;
  const char* Written = nullptr;
};

struct TClassCase {
  const char* Name;
  const rtl::TClassInfo* (*Class)();
  /// Published properties in front of the members (renderer slots).
  std::vector<const char*> Leading;
  std::vector<TRow> Rows;
  /// Published properties after the members (an axis type).
  std::vector<const char*> Trailing = {};
};

template <class C>
const rtl::TClassInfo* Cls() {
  return C::StaticClass();
}

inline TZQJSonMemberType KindOf(char AKind) {
  switch (AKind) {
    case 'b':
    case 'B': return mtBoolean;
    case 'I': return mtInteger;
    case 'D': return mtDouble;
    case 'S': return mtString;
    case 'C': return mtColor;
    case 'J': return mtJSon;
    case 'V': return mtVariant;
    case 'E': return mtEnum;
    case 'A':
    case 'N': return mtJSonSimpleArray;
    case 'O': return mtJSonObj;
    case 'L': return mtJSonObjList;
    default: return mtJSonFunc;
  }
}

/// The member's current value as the tables state defaults.
inline std::string ValueText(TIWZQJSon* o, char AKind, int i) {
  switch (AKind) {
    case 'b':
    case 'B': return o->GetBooleanValue(i) ? "true" : "false";
    case 'I': return std::to_string(o->GetIntegerValue(i));
    case 'D': return rtl::FloatToStr(o->GetDoubleValue(i));
    case 'S': return o->GetStringValue(i);
    case 'C': return o->GetColorValue(i);
    case 'J': return o->GetJSonValue(i);
    case 'V': return rtl::VarToStr(o->GetVariantValue(i));
    case 'E': return o->GetEnumAsString(i);
    case 'A':
    case 'N': {
      TIWZQJSonSimpleArray* a = o->GetSimpleArrayValue(i);
      std::string lines;
      for (int k = 0; k < a->GetCount(); ++k) lines += (k ? "," : "") + a->Get(k);
      return lines;
    }
    default: return "";
  }
}

/// Sets a value other than the default through the published property and
/// answers the text it is written as.
inline std::string SetOther(TIWZQJSon* o, const rtl::TPropInfo& p, const TRow& r) {
  switch (r.Kind) {
    case 'b':
    case 'B': {
      const bool v = std::string(r.Default) != "true";
      rtl::SetPropValue(o, p, rtl::Variant(v));
      return r.Kind == 'b' ? "nil" : v ? "true" : "false";
    }
    case 'I':
      rtl::SetPropValue(o, p, rtl::Variant(1234));
      return "1234";
    case 'D':
      rtl::SetPropValue(o, p, rtl::Variant(2.25));
      return "2.25";
    case 'S':
      rtl::SetPropValue(o, p, rtl::Variant(std::string("a \"b\"")));
      return R"("a \"b\"")";
    case 'C':
      rtl::SetPropValue(o, p, rtl::Variant(std::string("#123456")));
      return R"("#123456")";
    case 'J':
      rtl::SetPropValue(o, p, rtl::Variant(std::string("[1,\"x\"]")));
      return R"([1,"x"])";
    case 'V':
      rtl::SetPropValue(o, p, rtl::Variant(7));
      return "7";
    case 'E':
      rtl::SetOrdProp(o, p, r.SetOrdinal);
      return r.Written;
    case 'A':
      static_cast<TIWZQJSonSimpleArray*>(rtl::GetObjectProp(o, p))->SetText("1\nb\n");
      return R"(["1","b"])";
    case 'N':
      static_cast<TIWZQJSonSimpleArray*>(rtl::GetObjectProp(o, p))->SetText("7\nx\n3\n");
      return "[7,0,3]";
    default: return "";
  }
}

/// Checks every class case: properties in member order after the leading
/// ones, member names and kinds, defaults neither stored nor written, another
/// value stored and written under the member's name with its kind.
inline void CheckClassCases(TIWZQJQCustomPlot* Plot, const std::vector<TClassCase>& ACases) {
  for (const TClassCase& cc : ACases) {
    SCOPED_TRACE(cc.Name);
    auto* o = TIWZQJSon::CreateSingle(cc.Class(), Plot, "Opts");
    // Published properties: the slot pairs, then one per member in member order.
    std::vector<std::string> props, expected(cc.Leading.begin(), cc.Leading.end());
    for (const rtl::TPropInfo* p : o->GetPropList())
      if (p->Name.rfind('_', 0) != 0) props.push_back(p->Name);  // the framework's own ("_Events_")
    for (const TRow& r : cc.Rows) expected.push_back(r.Prop);
    expected.insert(expected.end(), cc.Trailing.begin(), cc.Trailing.end());
    EXPECT_EQ(props, expected);
    ASSERT_EQ(o->GetClassData()->MemberCount(), static_cast<int>(cc.Rows.size()));
    const ISuperObject fresh = o->GetJSon();
    for (int i = 0; i < static_cast<int>(cc.Rows.size()); ++i) {
      const TRow& r = cc.Rows[i];
      SCOPED_TRACE(r.Prop);
      TZQJSonMember* m = o->GetMemberList()->GetItem(i);
      EXPECT_EQ(m->GetName(), r.Json);
      EXPECT_EQ(m->MType(), KindOf(r.Kind));
      const rtl::TPropInfo* p = o->GetPropInfoByMember(m);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->Name, r.Prop);
      if (r.Kind == 'O' || r.Kind == 'L' || r.Kind == 'F') continue;
      // The default is neither stored nor written.
      EXPECT_EQ(ValueText(o, r.Kind, i), r.Default);
      EXPECT_FALSE(o->StoreProperty(p));
      EXPECT_FALSE(fresh && fresh->AsObject() && fresh->AsObject()->GetO(r.Json));
      // Another value is stored and written under the member's name.
      auto* item = TIWZQJSon::CreateSingle(cc.Class(), Plot, "Item");
      const std::string written = SetOther(item, *p, r);
      EXPECT_TRUE(item->StoreProperty(p));
      ISuperObject json = item->GetJSon();
      ASSERT_TRUE(json);
      if (item->IsArray())  // the array of arrays' item is its lines
        EXPECT_EQ(Text(json), written);
      else
        EXPECT_EQ(Text(json->AsObject()->GetO(r.Json)), written);
      item->Free();
    }
    o->Free();
  }
}

}  // namespace zqtest_plot
