/*
 * Turns typed values, jQuery part expressions and chained calls into script text, gathered entry
 * by entry in a TIWZQJScript. A statement starts from a part's expression, grows with each chained
 * call and reaches the script only when it is destroyed, so the order of entries follows the order
 * in which statements end, not the order in which they begin. A block brackets whatever is added
 * while it lives, and both withdraw their output when an exception passes through them. The setter
 * functions build on this: they walk the changed members an option object reports and write a call
 * for each one that has a JSON value. The change set stands apart and only remembers which rows
 * still have to be sent.
 */
#include "core/framework/options/IWZQJQWidgetOps.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "platform/rtl/NetEncoding.h"

namespace zq {

// ---------------------------------------------------------------------------
// TZQValue
// ---------------------------------------------------------------------------

TZQValue TZQValue::Int(long long AValue) {
  TZQValue v(vkInt);
  v.FInt = AValue;
  return v;
}

TZQValue TZQValue::Bool(bool AValue) {
  TZQValue v(vkBool);
  // Shares FInt with the integers: true is kept as 1 and false as 0, which is why WriteTo and
  // Plain test it against zero.
  v.FInt = AValue;
  return v;
}

TZQValue TZQValue::Str(std::string_view AText, char AQuote) {
  TZQValue v(vkStr);
  // Copies the characters, so the value may outlive the buffer behind the view.
  v.FText = AText;
  v.FQuote = AQuote;
  return v;
}

TZQValue TZQValue::Json(const ISuperObject& AValue, TZQJsonDialect ADialect) {
  TZQValue v(vkJson);
  v.FJson = AValue;
  v.FDialect = ADialect;
  return v;
}

TZQValue TZQValue::Code(std::string ACode) {
  TZQValue v(vkCode);
  // WriteTo sends this text out unquoted, so it must already be valid script; plain text belongs
  // in Str.
  v.FText = std::move(ACode);
  return v;
}

void TZQValue::WriteTo(TZQScriptWriter& AWriter) const {
  switch (FKind) {
    case vkInt: AWriter.Int(FInt); break;
    case vkBool: AWriter.Bool(FInt != 0); break;
    case vkStr: AWriter.Str(FText, FQuote); break;
    case vkJson: AWriter.Json(FJson, FDialect); break;
    case vkCode: AWriter.Code(FText); break;
  }
}

std::string TZQValue::Plain() const {
  switch (FKind) {
    case vkInt: return std::to_string(FInt);
    // These exact words matter: ZQWriteSwitchRow compares this text with "true" to choose between
    // adding and removing a class.
    case vkBool: return FInt ? "true" : "false";
    case vkJson: return FJson ? FJson->AsJSon(false, true, false) : std::string("null");
    // Str and Code both give their bare text, without quotes or escaping.
    default: return FText;
  }
}

// ---------------------------------------------------------------------------
// TZQPart
// ---------------------------------------------------------------------------

TZQPart TZQPart::Id(std::string_view AId) { return TZQPart(ZQGetJQuery(std::string(AId))); }

TZQPart TZQPart::Element(IIWZQJSContainer* AControl) { return TZQPart(AControl->GetIDJQuery()); }

TZQPart TZQPart::Select(std::string_view ASelector, char AQuote) {
  return TZQPart(TZQScriptWriter(ZQJQuery).Code("(").Str(ASelector, AQuote).Code(")").Take());
}

TZQPart TZQPart::Within(std::string_view AId, std::string_view ASelector) {
  std::string selector;
  // The 2 covers the "#" and the blank: id "grid" and selector "td" make "#grid td". The id enters
  // as it is, so it must hold no characters that mean something in CSS.
  selector.reserve(AId.size() + ASelector.size() + 2);
  selector.append("#").append(AId).append(" ").append(ASelector);
  return Select(selector);
}

TZQPart TZQPart::Of(std::string_view AExpression) {
  // The expression stays unquoted, unlike the selector in Select: "this" becomes an argument
  // (this), not ("this").
  return TZQPart(TZQScriptWriter(ZQJQuery).Code("(").Code(AExpression).Code(")").Take());
}

TZQPart TZQPart::Expr(std::string AExpression) { return TZQPart(std::move(AExpression)); }

TZQPart TZQPart::Find(std::string_view ASelector) const {
  // Extends a copy of the expression and leaves this part unchanged, so one part can serve as the
  // base of several others.
  return TZQPart(TZQScriptWriter(FCode).Code(".find(").Str(ASelector).Code(")").Take());
}

TZQPart TZQPart::Children(std::string_view ASelector) const {
  return TZQPart(TZQScriptWriter(FCode).Code(".children(").Str(ASelector).Code(")").Take());
}

TZQPart TZQPart::Closest(std::string_view ASelector) const {
  return TZQPart(TZQScriptWriter(FCode).Code(".closest(").Str(ASelector).Code(")").Take());
}

// ---------------------------------------------------------------------------
// TZQWidgetOps
// ---------------------------------------------------------------------------

TZQWidgetOps::TStatement::TStatement(TZQWidgetOps& AOps, const TZQPart& APart)
    : FOps(AOps), FText(APart.Code()), FExceptions(std::uncaught_exceptions()) {}

// Compares the exception count with the one taken at construction instead of testing for zero, so
// a statement made inside a destructor that runs during unwinding is still written when it ends
// normally.
TZQWidgetOps::TStatement::~TStatement() {
  // A statement left by an exception is not written half made.
  if (std::uncaught_exceptions() > FExceptions) return;
  // Pieces set aside by Break go first, in order, and only the last piece gets the ";", so the
  // entries together read as one statement.
  for (std::string& e : FEntries) FOps.FScript->Add(std::move(e));
  FOps.FScript->Add(FText.Code(";").Take());
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Break() {
  // The piece waits in FEntries rather than going straight to the script, so an exception later in
  // the chain leaves nothing behind.
  FEntries.push_back(FText.Take());
  FText = TZQScriptWriter();
  return *this;
}

// FFirst is taken before the body adds the opening entry, so it is that entry's own index. FClose
// can stay a view because TLiteral is built only from constants at compile time.
TZQWidgetOps::TBlock::TBlock(TZQWidgetOps& AOps, TLiteral AOpen, TLiteral AClose)
    : FOps(AOps), FClose(AClose.Text()), FFirst(AOps.FScript->GetCount()), FExceptions(std::uncaught_exceptions()) {
  FOps.FScript->Add(std::string(AOpen.Text()));
}

// The rollback deletes from the end down to and including the opening entry: with FFirst 3 and 6
// entries, it removes 5, 4 and 3 and keeps the earlier ones.
TZQWidgetOps::TBlock::~TBlock() {
  if (std::uncaught_exceptions() > FExceptions) {
    // Left by an exception: no half block stays in the script.
    while (FOps.FScript->GetCount() > FFirst) FOps.FScript->Delete(FOps.FScript->GetCount() - 1);
    return;
  }
  // Statements meant for the block must have ended by now, or they land after the closing entry.
  // Locals declared after the block in the same scope do, since destruction runs in reverse order.
  FOps.FScript->Add(std::string(FClose));
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Args(std::initializer_list<TZQValue> AArgs) {
  bool first = true;
  for (const TZQValue& a : AArgs) {
    // Separates the values only; a caller that has already written an argument must add the comma
    // before them itself, as Call does.
    if (!first) FText.Code(",");
    first = false;
    a.WriteTo(FText);
  }
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Create(std::string_view AWidget, TIWZQJSon* AOptions) {
  FText.Code(".").Code(AWidget).Code("(");
  // Indentation, escaping and name quoting come from the option object itself, while the overload
  // taking a ready literal uses the fixed OptionLiteral dialect.
  FText.Code(AOptions->GetJSon()->AsJSon(AOptions->JSonIdent(), AOptions->JSonEscape(), AOptions->JSonNameQuote()));
  FText.Code(")");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Create(std::string_view AWidget, const ISuperObject& ALiteral) {
  FText.Code(".").Code(AWidget).Code("(").Json(ALiteral, TZQJsonDialect::OptionLiteral).Code(")");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Call(std::string_view AWidget, std::string_view AMethod,
                                                         std::initializer_list<TZQValue> AArgs) {
  FText.Code(".").Code(AWidget).Code("(").Str(AMethod);
  // Without values the comma would leave a dangling argument: ("refresh") has none, while
  // ("option","a",1) needs one after the method name.
  if (AArgs.size() > 0) FText.Code(",");
  Args(AArgs);
  FText.Code(")");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Method(std::string_view AMethod,
                                                           std::initializer_list<TZQValue> AArgs) {
  FText.Code(".").Code(AMethod).Code("(");
  Args(AArgs);
  FText.Code(")");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Attr(std::string_view AName, const TZQValue& AValue) {
  return Method("attr", {TZQValue::Str(AName), AValue});
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Css(std::string_view AName, const TZQValue& AValue) {
  return Method("css", {TZQValue::Str(AName), AValue});
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::TextNodes(std::string_view AText) {
  // The two end() calls step back from the filtered text nodes to the contents and then to the
  // part itself, so append acts on the part. The new text goes behind the elements that were kept,
  // and createTextNode makes markup such as "<b>" show as characters instead of being parsed.
  FText.Code(".contents().filter(function(){return this.nodeType===3;}).remove().end().end()"
             ".append(document.createTextNode(")
      .Str(AText)
      .Code("))");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::AddClass(std::string_view AClasses) {
  return Method("addClass", {TZQValue::Str(AClasses)});
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::RemoveClass(std::string_view AClasses) {
  return Method("removeClass", {TZQValue::Str(AClasses)});
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::On(std::string_view AEvent, std::string_view AHandler) {
  // Method("on", {Str(AEvent), Code(AHandler)}) without a copy of the handler.
  FText.Code(".on(").Str(AEvent).Code(",").Code(AHandler).Code(")");
  return *this;
}

TZQWidgetOps::TStatement& TZQWidgetOps::TStatement::Off(std::string_view AEvent) {
  return Method("off", {TZQValue::Str(AEvent)});
}

bool TZQWidgetOps::Options(const TZQPart& AElement, std::string_view AWidget, TIWZQJSon* AOptions,
                           TIWZQResponseMemberList* AChanged) {
  // The name "ui" must match the variable the other overload declares in front of the setters.
  return Options(AElement, TZQPart::Expr("ui"), AWidget, AOptions, AChanged);
}

bool TZQWidgetOps::Options(const TZQPart& AElement, const TZQPart& ATarget, std::string_view AWidget,
                           TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  // Whether a declaration is needed is known only after the members have been walked, so the place
  // for it is remembered here.
  const int first = FScript->GetCount();
  // Each temporary statement ends within its own iteration, so the entry count is already correct
  // when the loop is done. A record without a JSON value writes nothing.
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true))
    if (r.JSon) At(ATarget).Call(AWidget, "option", {TZQValue::Str(r.Name), TZQValue::Json(r.JSon)});
  if (FScript->GetCount() == first) return false;
  // Inserting at the remembered index puts the declaration ahead of the setters but behind older
  // entries: with 2 entries before and 3 setters, it becomes index 2 and the setters move to 3 to
  // 5.
  FScript->Insert(first, TZQScriptWriter("var ui=").Code(AElement.Code()).Code(";").Take());
  return true;
}

void TZQWidgetOps::StoreInput(const TZQPart& AInput, std::string_view AName, const TZQValue& AValue) {
  At(AInput).Method("val", {AValue});
  Splice(TZQScriptWriter("AddChangedControl(").Str(AName).Code(");").Take());
}

void TZQWidgetOps::RawLines(std::initializer_list<std::string> ALines) {
  TIWZQJScript lines;
  for (const std::string& l : ALines) lines.Add(l);
  // The lines are joined in a temporary script first, so they enter the target through a single
  // Add.
  FScript->Add(lines.GetText());
}

std::string ZQWidgetCallText(const std::string& AElement, std::string_view AWidget, std::string_view AMethod,
                             std::initializer_list<TZQValue> AArgs) {
  TZQScriptWriter w(AElement);
  w.Code(".").Code(AWidget).Code("(").Str(AMethod);
  for (const TZQValue& a : AArgs) {
    // The method name always comes first, so every value takes a leading comma and no first-value
    // check is needed.
    w.Code(",");
    a.WriteTo(w);
  }
  return w.Code(")").Take();
}

// ---------------------------------------------------------------------------
// TZQChangeSet
// ---------------------------------------------------------------------------

bool TZQChangeSet::Mark(const void* AItem, int ARow) {
  if (!FMarks) FMarks = std::make_unique<std::vector<TMark>>();
  // Both item and row must match, so the same row on two items gives two marks. A repeated mark
  // keeps its first position.
  for (const TMark& m : *FMarks)
    if (m.Item == AItem && m.Row == ARow) return false;
  FMarks->push_back({AItem, ARow});
  return true;
}

// Marks hold bare addresses and own nothing, so an item's marks must go before the item does, or
// Take would hand out a dangling pointer. Passing null drops the control's own rows.
void TZQChangeSet::Forget(const void* AItem) {
  if (!FMarks) return;
  std::erase_if(*FMarks, [&](const TMark& m) { return m.Item == AItem; });
}

// ---------------------------------------------------------------------------
// Scripts of several statements
// ---------------------------------------------------------------------------

std::string ZQLinesText(TZQBreaks ABreaks, const TIWZQJScript& ALines) {
  const std::string& n = TIWZQJScript::LineBreak();
  std::string s;
  // For the lines "a;" and "b;" with break n, AfterEach gives a;nb;n, Between gives a;nb; and None
  // gives a;b;.
  for (int i = 0; i < ALines.GetCount(); ++i) {
    if (i > 0 && ABreaks == TZQBreaks::Between) s += n;
    s += ALines.Get(i);
    if (ABreaks == TZQBreaks::AfterEach) s += n;
  }
  return s;
}

std::string ZQReadyScript(const std::string& AStatements) {
  // Returning early keeps an empty ready handler out of the page.
  if (AStatements.empty()) return {};
  const std::string& n = TIWZQJScript::LineBreak();
  std::string r;
  // The 15 is the length of "(function(){" (12) plus "});" (3); the two breaks follow the opening
  // and the closing.
  r.reserve(ZQJQuery.size() + 15 + 2 * n.size() + AStatements.size());
  return r.append(ZQJQuery).append("(function(){").append(n).append(AStatements).append("});").append(n);
}

}  // namespace zq

namespace zq {

TZQPart ZQLabelFor(std::string_view AId) {
  // Two layers of quoting: the id becomes a single-quoted literal inside the selector, and Select
  // then quotes the whole. The inner literal goes in as Code so that it is not quoted twice.
  return TZQPart::Select(TZQScriptWriter("label[for=").Code(rtl::JSStringLiteral(AId, '\'')).Code("]").Take());
}

void ZQSendStatements(TIWZQJSon* AOptions, const std::string& AScript) {
  if (AScript.empty()) return;
  // An option object that no container holds sends nothing.
  if (IIWZQJSContainer* c = AOptions->GetZQJSContainer()) c->AddJavaScriptToResponse(AScript, true, true);
}

}  // namespace zq

namespace zq {

bool ZQOptionSetters(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AWidget, TIWZQJSon* AOptions,
                     TIWZQResponseMemberList* AChanged) {
  bool written = false;
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true)) {
    if (!r.JSon) continue;
    AOps.At(ATarget).Call(AWidget, "option", {TZQValue::Str(r.Name), TZQValue::Json(r.JSon)});
    written = true;
  }
  return written;
}

bool ZQOptionObjectSetters(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AWidget,
                           std::string_view AMethod, TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  bool written = false;
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true)) {
    if (!r.JSon) continue;
    // Splice adds no ending, so the text carries its own ";". Target ui, widget raty, method set
    // and member score at 3 give ui.raty("set", { "score" : 3 } );
    AOps.Splice(TZQScriptWriter(ATarget.Code())
                 .Code(".")
                 .Code(AWidget)
                 .Code("(")
                 .Str(AMethod)
                 .Code(", { ")
                 .Str(r.Name)
                 .Code(" : ")
                 .Json(r.JSon, TZQJsonDialect::Setter)
                 .Code(" } );")
                 .Take());
    written = true;
  }
  return written;
}

bool ZQOptionObjectArgs(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AMethod,
                        std::initializer_list<TZQValue> ALeading, TIWZQJSon* AOptions,
                        TIWZQResponseMemberList* AChanged) {
  bool written = false;
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true)) {
    // The name becomes the key of the object below, so a record without one is passed over as
    // well.
    if (!r.JSon || r.Name.empty()) continue;
    // A fresh object for each member keeps every call down to a single change.
    ISuperObject one(new TSuperObject(stObject));
    one->PutO(r.Name, r.JSon);
    TZQScriptWriter w(ATarget.Code());
    w.Code(".").Code(AMethod).Code("(");
    for (const TZQValue& a : ALeading) {
      a.WriteTo(w);
      // The comma follows each leading value because the object always comes last; with no leading
      // values the object is the only argument.
      w.Code(",");
    }
    AOps.Splice(w.Json(one, TZQJsonDialect::Setter).Code(");").Take());
    written = true;
  }
  return written;
}

std::string ZQMethodCallText(const TZQPart& APart, std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  std::string s = TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(APart).Method(AMethod, AArgs); });
  // Text joins with no line breaks, so the last character is certain to be the ";" the statement
  // added when it ended. Joining with AfterEach could put a break there instead.
  s.pop_back();  // the statement's ";"
  return s;
}

}  // namespace zq

namespace zq {

bool ZQOptionNameValueCalls(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AMethod,
                            TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged, std::string_view AValueLead) {
  bool written = false;
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true)) {
    if (!r.JSon) continue;
    TZQValue value = TZQValue::Json(r.JSon);
    if (!AValueLead.empty()) {
      TZQScriptWriter text(AValueLead);
      value.WriteTo(text);
      // Rewrapped as Code so that the lead and the already written value go out as one unquoted
      // argument: lead "x||" and value 5 give x||5.
      value = TZQValue::Code(text.Take());
    }
    AOps.At(ATarget).Method(AMethod, {TZQValue::Str(r.Name), value});
    written = true;
  }
  return written;
}

ISuperObject ZQChangedOptionsObject(TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  // With no changed member the result is an empty object, not null, so callers that must send
  // nothing have to test for that themselves.
  ISuperObject result(new TSuperObject(stObject));
  for (const TIWZQMemberResponseRec& r : AOptions->GetMembersJSon(AChanged, false, true))
    if (r.JSon) result->AsObject()->PutO(r.Name, r.JSon);
  return result;
}

}  // namespace zq
