// Calling methods by name with JSON arguments, and class references in the
// serializer.
#include <gtest/gtest.h>

#include "core/json/IWZQJSSuperObjectRtti.h"
#include "platform/classes/TypInfo.h"

namespace {

// Exercises calls by method name with JSON arguments, and class references written and read as
// qualified names. Plain structs are described to the serializer by TSuperRtti specialisations; a
// call looks the method up in that description, converts the JSON arguments, runs the C++ member
// and turns its result back into JSON. A table of cases covers the result codes of TrySOInvoke,
// and separate tests cover inheritance, class targets and the raising form SOInvoke. The class
// reference tests depend on TJsonShape being registered, which their fixture does before each test
// and undoes after it.
struct TPoint {
  int X = 0;
  int Y = 0;
};

struct TCalc {
  // Not zero, so a result proves that the call reached this object: Add with 1 and 2 gives 13, and
  // with no parameters at all 10.
  int FBase = 10;
  int Add(int a, int b) { return FBase + a + b; }
  std::string Greet(const std::string& name) const { return "Hello " + name; }
  // Returns nothing, so the call shows only in the parameters: 21 is written back as 42 while the
  // result stays unset.
  void Twice(int& v) { v *= 2; }
  bool Split(const std::string& text, std::string& head) {
    // Without a space, find gives npos and head becomes the whole text, so the sizes are equal and
    // the result is false. "one two" gives "one" and true.
    head = text.substr(0, text.find(' '));
    return head.size() < text.size();
  }
  TPoint Move(TPoint p, int by) { return TPoint{p.X + by, p.Y + by}; }
  // The returned pointer is written as an object with its registered fields, here {"FBase":10}.
  TCalc* Self() { return this; }
  void Fail() { throw rtl::Exception("calculator broke"); }
  static std::string Version() { return "1.0"; }
};

struct TSciCalc : TCalc {
  int FPower = 2;
  double Scale(double v) const { return v * FPower; }
};

/// A class of the class library, for class references.
class TJsonShape : public rtl::TObject {
  RTL_DECLARE_CLASS(TJsonShape, rtl::TObject)
};

struct TShapeRef {
  zq::TSuperClassRef FKind = nullptr;
};

}  // namespace

RTL_DEFINE_CLASS(TJsonShape, "JsonShapes") {}

template <>
struct zq::TSuperRtti<TPoint> {
  static const TSuperRttiType* Type() {
    // A local static is built on the first call and then kept, so the returned pointer stays valid
    // and repeated calls give the same description.
    static const TSuperRttiType t =
        TSuperRttiBuilder<TPoint>::Record("TPoint").Field("X", &TPoint::X).Field("Y", &TPoint::Y).Make();
    return &t;
  }
};

template <>
struct zq::TSuperRtti<TCalc> {
  static const TSuperRttiType* Type() {
    // The names listed for a method are the keys looked up when the parameters are a JSON object;
    // with an array their order counts. There must be one name for each C++ parameter. SOOut marks
    // a parameter that is only written, which is why the incoming "ignored" for head has no
    // effect.
    static const TSuperRttiType t = TSuperRttiBuilder<TCalc>::Class("TCalc", "Calc")
                                        .Field("FBase", &TCalc::FBase)
                                        .Method("Add", &TCalc::Add, {"a", "b"})
                                        .Method("Greet", &TCalc::Greet, {"name"})
                                        .Method("Twice", &TCalc::Twice, {"v"})
                                        .Method("Split", &TCalc::Split, {"text", SOOut("head")})
                                        .Method("Move", &TCalc::Move, {"p", "by"})
                                        .Method("Self", &TCalc::Self)
                                        .Method("Fail", &TCalc::Fail)
                                        .ClassMethod("Version", &TCalc::Version)
                                        .Make();
    return &t;
  }
};

template <>
struct zq::TSuperRtti<TSciCalc> {
  static const TSuperRttiType* Type() {
    // Inherits makes the members of TCalc reachable through this type, so Add is not registered
    // again.
    static const TSuperRttiType t = TSuperRttiBuilder<TSciCalc>::Class("TSciCalc", "Calc")
                                        .Inherits<TCalc>()
                                        .Field("FPower", &TSciCalc::FPower)
                                        .Method("Scale", &TSciCalc::Scale, {"v"})
                                        .Make();
    return &t;
  }
};

template <>
struct zq::TSuperRtti<TShapeRef> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t =
        TSuperRttiBuilder<TShapeRef>::Record("TShapeRef").Field("FKind", &TShapeRef::FKind).Make();
    return &t;
  }
};

namespace {

using zq::ISuperObject;
using zq::SO;
using zq::TValue;

std::string Text(const ISuperObject& v) { return v ? v->AsJSon() : "<none>"; }

struct InvokeCase {
  const char* method;
  const char* params;  // nullptr: no parameters at all
  zq::TSuperInvokeResult expected;
  // Compared only when the expected code is irSuccess, so failing cases leave it nullptr.
  const char* result;        // JSON text of the result
  // nullptr skips this check.
  const char* paramsAfter;   // JSON text of the parameters after the call
};

// GoogleTest finds this by the argument's namespace and uses it to name a failing case. Null
// params are replaced, because streaming a null char pointer is undefined.
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.method << ' ' << (c.params ? c.params : "<none>"); }

class Invoke : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(Invoke, CallsByNameWithConvertedArguments) {
  const InvokeCase& c = GetParam();
  TCalc calc;
  zq::TSuperRttiContext ctx;
  // No parameters at all is an unset reference, which is a different input from the JSON text
  // "null"; Add accepts both and gives 10.
  ISuperObject params = c.params ? SO(c.params) : ISuperObject();
  ISuperObject result;
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::From(&calc), c.method, params, result), c.expected);
  // The guard also keeps the null result of failing cases out of a comparison with std::string,
  // which would be undefined.
  if (c.expected == zq::irSuccess) {
    EXPECT_EQ(Text(result), c.result);
  }
  if (c.paramsAfter) {
    EXPECT_EQ(Text(params), c.paramsAfter);
  }
}

// "add" finds Add, so case does not matter in method names. The text "5" converts to a number,
// giving 10 + 5 + 1 = 16, but "x" does not. Parameters that are a plain number, or a string that
// merely contains an array, are refused. For Split with ["solo"] the array grows by one element to
// take the out value.
INSTANTIATE_TEST_SUITE_P(
    Json, Invoke,
    ::testing::Values(
        // Arguments by name, by position, and none at all (empty values of their types).
        InvokeCase{"Add", R"({"a":1,"b":2})", zq::irSuccess, "13", nullptr},
        InvokeCase{"Add", "[1,2]", zq::irSuccess, "13", nullptr},
        InvokeCase{"add", "[1,2]", zq::irSuccess, "13", nullptr},
        InvokeCase{"Add", nullptr, zq::irSuccess, "10", nullptr},
        InvokeCase{"Add", "null", zq::irSuccess, "10", nullptr},
        InvokeCase{"Add", R"({"a":"5","b":1})", zq::irSuccess, "16", nullptr},
        InvokeCase{"Greet", R"({"name":"Ann"})", zq::irSuccess, R"("Hello Ann")", nullptr},
        // A missing text argument is the empty text; a missing number is no number.
        InvokeCase{"Greet", "[]", zq::irSuccess, R"("Hello ")", nullptr},
        InvokeCase{"Add", "[1]", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Add", R"({"a":1})", zq::irParamError, nullptr, nullptr},
        // Wrong kinds of argument, and of parameters.
        InvokeCase{"Add", R"({"a":"x","b":2})", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Add", R"({"a":[1],"b":2})", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Greet", R"({"name":{"first":"Ann"}})", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Add", "5", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Add", R"("[1,2]")", zq::irParamError, nullptr, nullptr},
        // Var and out parameters go back into the parameters.
        InvokeCase{"Twice", R"({"v":21})", zq::irSuccess, "<none>", R"({"v":42})"},
        InvokeCase{"Twice", "[21]", zq::irSuccess, "<none>", "[42]"},
        InvokeCase{"Split", R"({"text":"one two","head":"ignored"})", zq::irSuccess, "true",
                   R"({"text":"one two","head":"one"})"},
        InvokeCase{"Split", R"(["solo"])", zq::irSuccess, "false", R"(["solo","solo"])"},
        // Records in and out; an object result with its fields.
        InvokeCase{"Move", R"({"p":{"X":1,"Y":2},"by":3})", zq::irSuccess, R"({"Y":5,"X":4})", nullptr},
        InvokeCase{"Move", R"({"p":{"X":"a"},"by":3})", zq::irParamError, nullptr, nullptr},
        InvokeCase{"Self", nullptr, zq::irSuccess, R"({"FBase":10})", nullptr},
        // A class method called through an object.
        InvokeCase{"Version", nullptr, zq::irSuccess, R"("1.0")", nullptr},
        InvokeCase{"Subtract", "[1,2]", zq::irMethothodError, nullptr, nullptr}));

TEST(JsonInvoke, InheritedMethodsRunOnTheBasePart) {
  TSciCalc calc;
  // Differs from the default 10, so the 103 below can only come from this object's own base part:
  // 100 + 1 + 2.
  calc.FBase = 100;
  zq::TSuperRttiContext ctx;
  ISuperObject result;
  ASSERT_EQ(zq::TrySOInvoke(ctx, TValue::From(&calc), "Scale", SO("[1.5]"), result), zq::irSuccess);
  // 1.5 * 2 is a double, and doubles without a fraction are written with a trailing point.
  EXPECT_EQ(Text(result), "3.");
  ASSERT_EQ(zq::TrySOInvoke(ctx, TValue::From(&calc), "Add", SO("[1,2]"), result), zq::irSuccess);
  EXPECT_EQ(Text(result), "103");
}

TEST(JsonInvoke, ClassTargetsCallOnlyClassMethods) {
  zq::TSuperRttiContext ctx;
  ISuperObject result;
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::FromClass<TCalc>(), "Version", {}, result), zq::irSuccess);
  EXPECT_EQ(Text(result), R"("1.0")");
  // Add is found but has no object to run on, which gives irError; an unknown name gives
  // irMethothodError.
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::FromClass<TCalc>(), "Add", SO("[1,2]"), result), zq::irError);
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::FromClass<TCalc>(), "Nope", {}, result), zq::irMethothodError);
}

TEST(JsonInvoke, TargetsThatAreNoObjectGiveError) {
  zq::TSuperRttiContext ctx;
  ISuperObject result;
  int number = 5;
  TPoint point;
  TCalc* nothing = nullptr;
  // A number, a record held by value, an empty value and a null object pointer are all refused
  // with irError, even though the null pointer's type does have Add.
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::FromValue(number), "Add", {}, result), zq::irError);
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::FromValue(point), "Add", {}, result), zq::irError);
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue(), "Add", {}, result), zq::irError);
  EXPECT_EQ(zq::TrySOInvoke(ctx, TValue::From(nothing), "Add", {}, result), zq::irError);
}

TEST(JsonInvoke, SOInvokeRaisesOnFailureAndTakesParamsAsText) {
  TCalc calc;
  // The context argument may be left out, as here, or given, as in the next call; both give 10 + 2
  // + 3.
  EXPECT_EQ(Text(zq::SOInvoke(TValue::From(&calc), "Add", std::string_view(R"({"a":2,"b":3})"))), "15");
  zq::TSuperRttiContext ctx;
  EXPECT_EQ(Text(zq::SOInvoke(TValue::From(&calc), "Add", SO("[2,3]"), &ctx)), "15");
  struct Failure {
    const char* method;
    const char* params;
  };
  // Unknown name, missing argument, unconvertible argument and parameters of the wrong kind all
  // end in the same message, so callers who need to tell them apart use TrySOInvoke.
  for (const Failure& f : {Failure{"Subtract", "[1,2]"}, Failure{"Add", "[1]"}, Failure{"Add", "[\"x\",1]"},
                           Failure{"Add", "7"}}) {
    SCOPED_TRACE(std::string(f.method) + " " + f.params);
    try {
      zq::SOInvoke(TValue::From(&calc), f.method, std::string_view(f.params));
      FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "Invalid method call");
    }
  }
  int number = 1;
  EXPECT_THROW(zq::SOInvoke(TValue::FromValue(number), "Add", ISuperObject()), rtl::Exception);
}

TEST(JsonInvoke, TheMethodsOwnExceptionPassesThrough) {
  TCalc calc;
  try {
    // An exception thrown inside the method keeps its own message and is not turned into "Invalid
    // method call".
    zq::SOInvoke(TValue::From(&calc), "Fail", ISuperObject());
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "calculator broke");
  }
}

TEST(JsonInvoke, RegistrationChecksParameterNames) {
  // One name for two parameters is refused, and so is SOOut on b, which is passed by value and
  // could not carry anything back. Make is not called, so the check happens while the method is
  // being added.
  EXPECT_THROW(zq::TSuperRttiBuilder<TCalc>::Class("TBad").Method("Add", &TCalc::Add, {"a"}), rtl::Exception);
  EXPECT_THROW(zq::TSuperRttiBuilder<TCalc>::Class("TBad").Method("Add", &TCalc::Add, {"a", zq::SOOut("b")}),
               rtl::Exception);
}

// --- class references ----------------------------------------------------

class JsonClassRef : public ::testing::Test {
 protected:
  void SetUp() override { rtl::RegisterClass(TJsonShape::StaticClass()); }
  // Also runs after the test that has already unregistered the class, so unregistering twice must
  // be harmless.
  void TearDown() override { rtl::UnRegisterClass(TJsonShape::StaticClass()); }
  zq::TSuperRttiContext ctx;
};

TEST_F(JsonClassRef, WritesTheQualifiedNameAndNothingForNil) {
  TShapeRef r{TJsonShape::StaticClass()};
  ISuperObject index(new zq::TSuperObject(zq::stObject));
  EXPECT_EQ(ctx.ToJson(r, index)->AsJSon(), R"({"FKind":"JsonShapes.TJsonShape"})");
  zq::TSuperClassRef nil = nullptr;
  // A nil reference gives an unset value, not a JSON null.
  EXPECT_FALSE(ctx.ToJson(nil, index));
}

TEST_F(JsonClassRef, ReadsOnlyAQualifiedRegisteredName) {
  struct Case {
    const char* json;
    bool ok;
  };
  // The unit and the class name must both be present and match, though case is ignored. A bare
  // class name is not enough, even for a registered class.
  for (const Case& c : {Case{R"("JsonShapes.TJsonShape")", true}, Case{R"("jsonshapes.tjsonshape")", true},
                        Case{R"("TJsonShape")", false}, Case{R"(".TJsonShape")", false},
                        Case{R"("JsonShapes.")", false}, Case{R"("Other.TJsonShape")", false},
                        Case{R"("JsonShapes.TUnknown")", false}, Case{"5", false}, Case{"null", false},
                        Case{R"({"name":"JsonShapes.TJsonShape"})", false}}) {
    SCOPED_TRACE(c.json);
    zq::TSuperClassRef cls = nullptr;
    EXPECT_EQ(ctx.FromJson(SO(c.json), cls), c.ok);
    // After a failed read the reference is still nil.
    EXPECT_EQ(cls, c.ok ? TJsonShape::StaticClass() : nullptr);
  }
  // Round trip through a record field.
  TShapeRef back;
  EXPECT_TRUE(ctx.FromJson(SO(R"({"FKind":"JsonShapes.TJsonShape"})"), back));
  EXPECT_EQ(back.FKind, TJsonShape::StaticClass());
}

TEST_F(JsonClassRef, AnUnregisteredClassIsNotFound) {
  // Undoes the fixture's registration, so the same name that was readable above is no longer
  // found.
  rtl::UnRegisterClass(TJsonShape::StaticClass());
  zq::TSuperClassRef cls = nullptr;
  EXPECT_FALSE(ctx.FromJson(SO(R"("JsonShapes.TJsonShape")"), cls));
}

}  // namespace
