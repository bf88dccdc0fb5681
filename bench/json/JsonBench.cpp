// Writing and parsing the two documents of every page and data reply: a 1 MB
// option-literal-like document and a 10,000-row data reply, and parsing an
// object of 100,000 members. RapidJSON and nlohmann-json work on the
// standard-JSON form of the same documents (quoted names, no function values:
// neither reads bare names or raw functions); every compared row reads or
// writes that same text. The option document in the page's own dialect is
// written on a row of its own at the end, without a counterpart.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "core/json/IWZQJSSuperObject.h"

namespace {

using zq::ISuperObject;
using zq::TSuperObject;

ISuperObject Str(const std::string& s) { return ISuperObject(new TSuperObject(s)); }

/// Joins texts by appending (operator+ on literals trips a false -Wrestrict of g++ 12).
template <class... A>
std::string Cat(const A&... parts) {
  std::string s;
  (s.append(parts), ...);
  return s;
}

/// Widget option literals: nested option objects with short names, texts,
/// numbers, flags, small arrays and event functions. `functions` false gives
/// the standard form, with the function sources as strings.
ISuperObject OptionDocument(bool functions) {
  ISuperObject root(new TSuperObject(zq::stObject));
  for (int w = 0; w < 1400; ++w) {
    ISuperObject o(new TSuperObject(zq::stObject));
    o->PutB("autoOpen", w % 2 == 0);
    o->PutB("modal", true);
    o->PutS("title", Cat("Dialog \"", std::to_string(w), "\" / Überschrift"));
    o->PutI("width", 400 + w);
    o->PutI("height", 300);
    o->PutD("opacity", 0.85);
    o->PutS("dialogClass", "ui-zq-dialog ui-widget");
    ISuperObject pos(new TSuperObject(zq::stObject));
    pos->PutS("my", "center top");
    pos->PutS("at", "center bottom");
    pos->PutS("of", Cat("#IWZQJQDIALOG", std::to_string(w)));
    o->PutO("position", pos);
    ISuperObject buttons(new TSuperObject(zq::stArray));
    for (int b = 0; b < 3; ++b) {
      ISuperObject btn(new TSuperObject(zq::stObject));
      btn->PutS("text", b == 0 ? "OK" : (b == 1 ? "Cancel" : "Help"));
      std::string src = Cat("function(event, ui){ return executeAjaxEvent('&button=", std::to_string(b),
                           "', null, 'IWZQJQDIALOG", std::to_string(w), ".DoOnClick', true, null, true); }");
      btn->PutO("click", functions ? ISuperObject(new TSuperObject(src, true)) : Str(src));
      buttons->AsArray()->Add(btn);
    }
    o->PutO("buttons", buttons);
    std::string open = "function(event, ui){ $(this).parent().find('.ui-dialog-titlebar').show(); }";
    o->PutO("open", functions ? ISuperObject(new TSuperObject(open, true)) : Str(open));
    root->PutO(Cat("IWZQJQDIALOG", std::to_string(w)), o);
  }
  return root;
}

/// A grid's data reply: 10,000 rows of eight cells.
ISuperObject DataReply() {
  ISuperObject root(new TSuperObject(zq::stObject));
  root->PutI("total", 1);
  root->PutI("page", 1);
  root->PutI("records", 10000);
  ISuperObject rows(new TSuperObject(zq::stArray));
  for (int i = 0; i < 10000; ++i) {
    ISuperObject r(new TSuperObject(zq::stObject));
    r->PutI("id", i + 1);
    r->PutS("name", Cat("Customer ", std::to_string(i)));
    r->PutS("city", i % 3 ? "München" : "Paris");
    r->PutC("balance", zq::Currency::FromScaled(12345678 + i * 25));
    r->PutD("ratio", i / 7.0);
    r->PutI("orders", i % 97);
    r->PutB("active", i % 5 != 0);
    r->PutS("since", Cat("2024-01-", std::to_string(10 + i % 20), "T10:00:00"));
    rows->AsArray()->Add(r);
  }
  root->PutO("rows", rows);
  return root;
}

/// The standard-JSON form of a value tree (numbers in their shortest form).
nlohmann::json ToNlohmann(const ISuperObject& v) {
  if (!v) return nullptr;
  switch (v->GetDataType()) {
    case zq::stBoolean: return v->AsBoolean();
    case zq::stInt: return v->AsInteger();
    case zq::stDouble:
    case zq::stCurrency: return v->AsDouble();
    case zq::stString:
    case zq::stFunction: return v->RawString();
    case zq::stObject: {
      nlohmann::json o = nlohmann::json::object();
      for (auto& e : *v->AsObject()) o[e.Name] = ToNlohmann(e.Ptr);
      return o;
    }
    case zq::stArray: {
      nlohmann::json a = nlohmann::json::array();
      for (auto& e : v->AsArray()->Items()) a.push_back(ToNlohmann(e));
      return a;
    }
    default: return nullptr;
  }
}

struct Docs {
  ISuperObject option = OptionDocument(true);
  ISuperObject optionStd = OptionDocument(false);
  ISuperObject reply = DataReply();
  nlohmann::json nlOption = ToNlohmann(optionStd);
  nlohmann::json nlReply = ToNlohmann(reply);
  std::string optionStdText = nlOption.dump();
  std::string replyText = nlReply.dump();
  rapidjson::Document rjOption, rjReply;
  Docs() {
    rjOption.Parse(optionStdText.c_str());
    rjReply.Parse(replyText.c_str());
  }
};

Docs& D() {
  static Docs d;
  return d;
}

void SetBytes(benchmark::State& state, std::size_t n) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// --- writing ---------------------------------------------------------------

// The option document in the page's own dialect (bare names, raw
// functions): another text than the standard form, so no ratio to
// RapidJSON; listed apart, after the comparisons.
void BM_WriteOptionLiteralDialect_ZQ(benchmark::State& state) {
  std::string out;
  D();
  for (auto _ : state) {
    out.clear();
    D().option->AppendJSon(out, false, false, false);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, out.size());
}
void BM_WriteOption_ZQ_Std(benchmark::State& state) {
  std::string out;
  D();
  for (auto _ : state) {
    out.clear();
    D().optionStd->AppendJSon(out, false, false, true);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, out.size());
}
void BM_WriteOption_ZQ_StdEscaped(benchmark::State& state) {
  std::string out;
  D();
  for (auto _ : state) {
    out.clear();
    D().optionStd->AppendJSon(out, false, true, true);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, out.size());
}
template <class Doc>
std::size_t RapidWrite(const Doc& d) {
  rapidjson::StringBuffer sb;
  rapidjson::Writer<rapidjson::StringBuffer> w(sb);
  d.Accept(w);
  benchmark::DoNotOptimize(sb.GetString());
  return sb.GetSize();
}
void BM_WriteOption_RapidJSON(benchmark::State& state) {
  std::size_t n = 0;
  D();
  for (auto _ : state) n = RapidWrite(D().rjOption);
  SetBytes(state, n);
}
void BM_WriteOption_Nlohmann(benchmark::State& state) {
  std::size_t n = 0;
  D();
  for (auto _ : state) {
    std::string s = D().nlOption.dump();
    n = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  SetBytes(state, n);
}

void BM_WriteReply_ZQ(benchmark::State& state) {
  std::string out;
  D();
  for (auto _ : state) {
    out.clear();
    D().reply->AppendJSon(out, false, false, true);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, out.size());
}
void BM_WriteReply_ZQ_Escaped(benchmark::State& state) {
  std::string out;
  D();
  for (auto _ : state) {
    out.clear();
    D().reply->AppendJSon(out, false, true, true);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, out.size());
}
void BM_WriteReply_RapidJSON(benchmark::State& state) {
  std::size_t n = 0;
  D();
  for (auto _ : state) n = RapidWrite(D().rjReply);
  SetBytes(state, n);
}
void BM_WriteReply_Nlohmann(benchmark::State& state) {
  std::size_t n = 0;
  D();
  for (auto _ : state) {
    std::string s = D().nlReply.dump();
    n = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  SetBytes(state, n);
}

// --- parsing ---------------------------------------------------------------

// One parse, the value freed: out of line, so that an instruction count can
// take exactly these (valgrind --tool=callgrind --toggle-collect='*ParseOnce*').
__attribute__((noinline)) bool ParseOnceZQ(const std::string& text) {
  ISuperObject v = TSuperObject::ParseString(text, false, true);
  return static_cast<bool>(v);
}
__attribute__((noinline)) bool ParseOnceRapidJSON(const std::string& text) {
  rapidjson::Document d;
  d.Parse(text.c_str());
  return d.IsObject();
}
__attribute__((noinline)) bool ParseOnceNlohmann(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  return j.is_object();
}
template <bool (*Parse)(const std::string&)>
void ParseWith(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(Parse(text));
  SetBytes(state, text.size());
}
void ParseZQ(benchmark::State& state, const std::string& text) { ParseWith<ParseOnceZQ>(state, text); }
void ParseRapid(benchmark::State& state, const std::string& text) { ParseWith<ParseOnceRapidJSON>(state, text); }
void ParseNlohmann(benchmark::State& state, const std::string& text) { ParseWith<ParseOnceNlohmann>(state, text); }
// Filling member tables: a data reply built by code, and one object of
// 100,000 members whose names arrive out of member order (a table's worst
// case, as outside input may send it).
void BM_BuildReply_ZQ(benchmark::State& state) {
  for (auto _ : state) {
    ISuperObject v = DataReply();
    benchmark::DoNotOptimize(v.get());
  }
}
const std::string& WideObjectText() {
  static const std::string text = [] {
    std::string s = "{";
    for (int i = 0; i < 100000; ++i) s.append(Cat(i ? "," : "", "\"k", std::to_string(i), "\":", std::to_string(i)));
    s.push_back('}');
    return s;
  }();
  return text;
}
void BM_ParseWideObject_ZQ(benchmark::State& s) { ParseZQ(s, WideObjectText()); }
void BM_ParseWideObject_RapidJSON(benchmark::State& s) { ParseRapid(s, WideObjectText()); }

void BM_ParseOption_ZQ(benchmark::State& s) { ParseZQ(s, D().optionStdText); }
void BM_ParseOption_RapidJSON(benchmark::State& s) { ParseRapid(s, D().optionStdText); }
void BM_ParseOption_Nlohmann(benchmark::State& s) { ParseNlohmann(s, D().optionStdText); }
void BM_ParseReply_ZQ(benchmark::State& s) { ParseZQ(s, D().replyText); }
void BM_ParseReply_RapidJSON(benchmark::State& s) { ParseRapid(s, D().replyText); }
void BM_ParseReply_Nlohmann(benchmark::State& s) { ParseNlohmann(s, D().replyText); }

}  // namespace

BENCHMARK(BM_WriteOption_ZQ_Std)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOption_ZQ_StdEscaped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOption_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOption_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteReply_ZQ)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteReply_ZQ_Escaped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteReply_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteReply_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOption_ZQ)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOption_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOption_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseReply_ZQ)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseReply_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseReply_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildReply_ZQ)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseWideObject_ZQ)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseWideObject_RapidJSON)->Unit(benchmark::kMicrosecond);
// Not comparable with the rows above (another dialect, see its comment).
BENCHMARK(BM_WriteOptionLiteralDialect_ZQ)->Unit(benchmark::kMicrosecond);
