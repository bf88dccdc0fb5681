// A widget's script as typed operations. A component says what the browser
// must do (create the widget with its literal, set options, call a method,
// set an attribute, a CSS property, the text or a class of a part, bind an
// event) and the operations write the text: selectors, string literals, the
// option writer's dialects and the debug line break are theirs alone, so a
// component never glues script together and text can reach script only as a
// literal. Raw code is left for the fixed scripts a unit writes verbatim.
//
// The browser-visible state of a control beyond its option objects (its own
// properties, the rows of its items: sheets, panes, buttons) is described in
// row tables: a row names the part it shows on, the channel its change takes
// (widget option, attribute, CSS property, text, class, method call, or none:
// server only) and a hook computing its value. A change marks its row in the
// control's change set; the set is written once, whichever of the answer's
// items asks first, so a callback sends each change once with its last value.
#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

class TIWZQJSon;

/// A value an operation writes: typed, so that text is always a literal.
class TZQValue {
 public:
  static TZQValue Int(long long AValue);
  static TZQValue Bool(bool AValue);
  /// Text: written as a string literal (in double quotes, or `AQuote`).
  static TZQValue Str(std::string_view AText, char AQuote = '"');
  /// A JSON value in one of the option writer's dialects.
  static TZQValue Json(const ISuperObject& AValue, TZQJsonDialect ADialect = TZQJsonDialect::Setter);
  /// Script the system wrote (a handler joined from its parts, a variable).
  static TZQValue Code(std::string ACode);
  void WriteTo(TZQScriptWriter& AWriter) const;
  /// The plain text of a Str or Int value (markup writes it as it is).
  std::string Plain() const;

 private:
  enum TKind { vkInt, vkBool, vkStr, vkJson, vkCode };
  explicit TZQValue(TKind AKind) : FKind(AKind) {}
  TKind FKind;
  long long FInt = 0;
  char FQuote = '"';
  TZQJsonDialect FDialect = TZQJsonDialect::Setter;
  std::string FText;
  ISuperObject FJson;
};

/// The element(s) an operation acts on, as a jQuery expression the writer
/// builds: ids and selectors go in as string literals.
class TZQPart {
 public:
  /// The element of that id: $("#<id>").
  static TZQPart Id(std::string_view AId);
  /// A control's own element, as the control names it (its GetIDJQuery():
  /// $("#<its jQuery HTML name>")): the one spelling of a control's element.
  static TZQPart Element(IIWZQJSContainer* AControl);
  /// The elements a CSS selector finds: $("<selector>") (or in the quotes
  /// `AQuote` names: '\'').
  static TZQPart Select(std::string_view ASelector, char AQuote = '"');
  /// The elements a selector finds below the element of that id, in one
  /// selector: $("#<id> <selector>").
  static TZQPart Within(std::string_view AId, std::string_view ASelector);
  /// A script expression wrapped: $(<expression>) ("this", "ui.panel").
  static TZQPart Of(std::string_view AExpression);
  /// An expression a writer already built: a control's GetIDJQuery(), a
  /// script variable ("ui", "$tabLi").
  static TZQPart Expr(std::string AExpression);
  /// The elements below it that a selector finds: .find("<selector>").
  TZQPart Find(std::string_view ASelector) const;
  /// Its children that a selector names: .children("<selector>").
  TZQPart Children(std::string_view ASelector) const;
  /// The first of them: .first().
  TZQPart First() const { return TZQPart(FCode + ".first()"); }
  /// Its parent element: .parent().
  TZQPart Parent() const { return TZQPart(FCode + ".parent()"); }
  /// The nearest element up from it (itself first) that a selector finds:
  /// .closest("<selector>").
  TZQPart Closest(std::string_view ASelector) const;
  const std::string& Code() const { return FCode; }

 private:
  explicit TZQPart(std::string ACode) : FCode(std::move(ACode)) {}
  std::string FCode;
};

/// Writes operations into a script, one statement per line.
class TZQWidgetOps {
 public:
  explicit TZQWidgetOps(TIWZQJScript* AScript) : FScript(AScript) {}

  /// One statement on a part: its operations chain ("$(..).a().b()") and it
  /// is written, ended with ";", at the end of the full expression.
  class TStatement {
   public:
    TStatement(TZQWidgetOps& AOps, const TZQPart& APart);
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    ~TStatement();
    /// Creates the widget: .<widget>(<the options' literal, bare names>).
    TStatement& Create(std::string_view AWidget, TIWZQJSon* AOptions);
    /// The same with a literal the component completed (option dialect).
    TStatement& Create(std::string_view AWidget, const ISuperObject& ALiteral);
    /// A widget method: .<widget>("<method>"[,<args>]).
    TStatement& Call(std::string_view AWidget, std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
    /// A jQuery method of the part: .<method>(<args>).
    TStatement& Method(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
    TStatement& Attr(std::string_view AName, const TZQValue& AValue);
    TStatement& Css(std::string_view AName, const TZQValue& AValue);
    /// Replaces the part's own text nodes with `AText`, keeping the elements
    /// inside it (an icon before a caption).
    TStatement& TextNodes(std::string_view AText);
    TStatement& AddClass(std::string_view AClasses);
    TStatement& RemoveClass(std::string_view AClasses);
    /// Binds a handler (joined from its TZQHandlerParts): .on("<event>",<handler>).
    TStatement& On(std::string_view AEvent, std::string_view AHandler);
    TStatement& Off(std::string_view AEvent);
    /// Goes on in the script's next entry: the statement spans several
    /// entries, which the script joins with its line break (the layout of a
    /// fixed script whose chain stands one call a line:
    /// `At(p).Break().RemoveClass("a").Break().AddClass("b")` writes
    /// "$(..)", ".removeClass("a")" and ".addClass("b");").
    TStatement& Break();

   private:
    TStatement& Args(std::initializer_list<TZQValue> AArgs);
    TZQWidgetOps& FOps;
    std::vector<std::string> FEntries;
    TZQScriptWriter FText;
    int FExceptions;
  };

  /// A text the system fixes where it writes it: a string literal (the
  /// opening and closing entries of a block).
  class TLiteral {
   public:
    template <std::size_t N>
    consteval TLiteral(const char (&AText)[N]) : FText(AText, N - 1) {}  // NOLINT: a literal converts
    std::string_view Text() const { return FText; }

   private:
    std::string_view FText;
  };

  /// A block: its opening entry is written when it starts, the statements
  /// written while it lives stand between, and its closing entry is written
  /// when it ends (at the end of its scope). A block left by an exception
  /// takes its entries back with it.
  class TBlock {
   public:
    TBlock(TZQWidgetOps& AOps, TLiteral AOpen, TLiteral AClose);
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;
    ~TBlock();

   private:
    TZQWidgetOps& FOps;
    std::string_view FClose;
    int FFirst;
    int FExceptions;
  };

  TStatement At(const TZQPart& APart) { return TStatement(*this, APart); }
  /// A block of statements between an opening and a closing entry, both
  /// string literals: `auto on = ops.Block("ui.on(\"change keyup\",function(e){", "});");`
  /// then the handler's statements, the block closed where `on` ends.
  [[nodiscard]] TBlock Block(TLiteral AOpen, TLiteral AClose) { return TBlock(*this, AOpen, AClose); }
  /// The setters of the members left in `AChanged`: "var ui=<element>;" and
  /// one `ui.<widget>("option","<name>",<value>);` each (names quoted, values
  /// fully escaped; a member set back to its default is sent too: the
  /// browser still holds the old value). Answers whether one was written.
  bool Options(const TZQPart& AElement, std::string_view AWidget, TIWZQJSon* AOptions,
               TIWZQResponseMemberList* AChanged);
  /// The same with each setter called on `ATarget` (a plugin whose setters
  /// name their element again).
  bool Options(const TZQPart& AElement, const TZQPart& ATarget, std::string_view AWidget, TIWZQJSon* AOptions,
               TIWZQResponseMemberList* AChanged);
  /// Stores `AValue` in a hidden input and marks the input changed, so that
  /// the next request posts it: "<input>.val(<value>);" and
  /// "AddChangedControl("<name>");", two statements. `AInput` finds the
  /// input (its selector as the unit's page has always written it), `AName`
  /// is its name.
  void StoreInput(const TZQPart& AInput, std::string_view AName, const TZQValue& AValue);
  /// A fixed script, written as it is (one line): a string literal only, so
  /// that no text made in code enters the script unseen (that is Splice).
  void Raw(TLiteral ACode) { FScript->Add(std::string(ACode.Text())); }
  /// A text made elsewhere entering the script as it is, one entry: a
  /// js<Action> text, another object's script (a sub-option's plugin start,
  /// an item's binding). The one call through which such a text joins the
  /// operations, so that every splice can be found; an empty text is an
  /// empty entry, as it always was.
  void Splice(std::string AText) { FScript->Add(std::move(AText)); }
  /// Fixed script lines joined into one line as the script joins its lines
  /// (the debug line break, else a blank).
  void RawLines(std::initializer_list<std::string> ALines);
  TIWZQJScript* Script() const { return FScript; }
  /// The text of the operations `AWrite` writes, its statements joined with
  /// nothing between them (the js<Action> texts, fixed script parts):
  /// ZQLinesText(TZQBreaks::None, AWrite).
  template <class F>
  static std::string Text(F&& AWrite);

 private:
  TIWZQJScript* FScript;
};

/// "<element>.<widget>("<method>"[,<args>])": a widget call as an expression
/// (the js<Action> texts of the option objects).
std::string ZQWidgetCallText(const std::string& AElement, std::string_view AWidget, std::string_view AMethod,
                             std::initializer_list<TZQValue> AArgs = {});

// ---------------------------------------------------------------------------
// Row tables and the change set
// ---------------------------------------------------------------------------

/// How a row's change reaches the browser.
enum class TZQChannel {
  Option,     ///< the widget's option `Key` (the row's Widget) on the part
  Attr,       ///< the part's attribute `Key`
  Css,        ///< the part's CSS property `Key` (markup: its inline style)
  Text,       ///< the part's own text nodes
  Class,      ///< the class `Key` on the part while the value is true
  Method,     ///< the part's jQuery method `Key` with the value
  ServerOnly  ///< never sent
};

/// One row of a control's or an item's table.
template <class Item>
struct TZQRow {
  const char* Name;  ///< the published property
  TZQChannel Channel;
  const char* Key;              ///< option, attribute, CSS property, class or method ("" for text)
  TZQPart (*Part)(Item*);       ///< where it shows
  TZQValue (*Value)(Item*);     ///< the hook computing its value
  const char* Unset = "";       ///< the value the markup leaves out (CSS and attribute rows)
  const char* Widget = "";      ///< the widget of an option row
};

/// Writes the operation of one row's value.
template <class Item>
void ZQWriteRow(TZQWidgetOps& AOps, const TZQRow<Item>& ARow, Item* AItem) {
  if (ARow.Channel == TZQChannel::ServerOnly) return;
  const TZQValue value = ARow.Value(AItem);
  auto s = AOps.At(ARow.Part(AItem));
  switch (ARow.Channel) {
    case TZQChannel::Option: s.Call(ARow.Widget, "option", {TZQValue::Str(ARow.Key), value}); break;
    case TZQChannel::Attr: s.Attr(ARow.Key, value); break;
    case TZQChannel::Css: s.Css(ARow.Key, value); break;
    case TZQChannel::Text: s.TextNodes(value.Plain()); break;
    case TZQChannel::Class: s.Method("toggleClass", {TZQValue::Str(ARow.Key), value}); break;
    case TZQChannel::Method: s.Method(ARow.Key, {value}); break;
    case TZQChannel::ServerOnly: break;
  }
}

/// The inline style the CSS rows of a table give an item in the markup
/// ("<prop>:<value>;" each, in table order, rows at their unset value left out).
template <class Item, std::size_t N>
std::string ZQRowStyle(const TZQRow<Item> (&ARows)[N], Item* AItem) {
  std::string style;
  for (const TZQRow<Item>& row : ARows) {
    if (row.Channel != TZQChannel::Css) continue;
    const std::string v = row.Value(AItem).Plain();
    if (v != row.Unset) style += std::string(row.Key) + ":" + v + ";";
  }
  return style;
}

/// The rows changed since the last answer: (item, row) pairs, each once, in
/// the order of their first change. The item is null for the control's own rows.
class TZQChangeSet {
 public:
  struct TMark {
    const void* Item;
    int Row;
  };
  /// Marks a row; answers whether it was not marked yet.
  bool Mark(const void* AItem, int ARow);
  bool Empty() const { return !FMarks || FMarks->empty(); }
  /// Drops the marks of an item that goes away.
  void Forget(const void* AItem);
  /// The marks, in order; the set is empty afterwards.
  std::vector<TMark> Take() { return FMarks ? std::exchange(*FMarks, {}) : std::vector<TMark>(); }
  void Clear() { FMarks.reset(); }

 private:
  // Made at the first mark: between callbacks a set holds one pointer, as
  // every control of a big idle form carries one.
  std::unique_ptr<std::vector<TMark>> FMarks;
};

// ---------------------------------------------------------------------------
// Scripts of several statements
// ---------------------------------------------------------------------------

/// Where the debug line break stands in the text of several statements.
enum class TZQBreaks {
  /// After every statement: statements that go out as one text (a
  /// callback's script, a start-up script).
  AfterEach,
  /// Between the statements only: a js<Action> text, which its sender ends.
  Between,
  /// Nowhere: the statements run on in one line (a js<Action> text or a
  /// fixed script part that its user places in a line of its own).
  None,
};

/// A script's lines joined with the debug line break (nothing outside debug
/// mode) where `ABreaks` puts it.
std::string ZQLinesText(TZQBreaks ABreaks, const TIWZQJScript& ALines);

/// Statements (as ZQLinesText joins them after each) inside
/// "$(function(){...});" ("" when there is none): a start-up script that runs
/// once the page is ready.
std::string ZQReadyScript(const std::string& AStatements);

/// The operations `AWrite` writes, joined as ZQLinesText joins lines.
template <class F>
  requires std::invocable<F&, TZQWidgetOps&>
std::string ZQLinesText(TZQBreaks ABreaks, F&& AWrite) {
  TIWZQJScript lines;
  {
    TZQWidgetOps ops(&lines);
    AWrite(ops);
  }
  return ZQLinesText(ABreaks, lines);
}

template <class F>
std::string TZQWidgetOps::Text(F&& AWrite) {
  return ZQLinesText(TZQBreaks::None, std::forward<F>(AWrite));
}

}  // namespace zq

namespace zq {

/// The labels of an element: $("label[for='<id>']") (the id a single-quoted
/// string inside the selector, the selector a string literal).
TZQPart ZQLabelFor(std::string_view AId);

/// Sends a js<Action> text that is one or more whole statements (each ended
/// with ";") through the queue of the control that holds `AOptions`, as the
/// option objects' Send does for an expression; nothing for an empty text.
void ZQSendStatements(TIWZQJSon* AOptions, const std::string& AScript);

}  // namespace zq

namespace zq {

/// The option setters of the members left in `AChanged`, each called on
/// `ATarget` as `<target>.<widget>("option","<name>",<value>);` (names quoted,
/// values fully escaped), without the "var ui=" line of TZQWidgetOps::Options:
/// for a control whose own lines on the same variable come first. Answers
/// whether one was written.
bool ZQOptionSetters(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AWidget, TIWZQJSon* AOptions,
                     TIWZQResponseMemberList* AChanged);

/// An option object as a method's argument, one per member left in
/// `AChanged`: `<target>.<widget>("<method>", { "<name>" : <value> } );` (the
/// form of a plugin that takes its changed options as an object, e.g. raty's
/// "set"; name quoted, value fully escaped). Answers whether one was written.
bool ZQOptionObjectSetters(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AWidget,
                           std::string_view AMethod, TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged);

/// Each member left in `AChanged` as an object of its own, the last argument
/// of a method of `ATarget`: `<target>.<method>(<leading>,{"<name>":<value>});`
/// (name quoted, value fully escaped; the form of a plugin whose setters take
/// their changes as objects: jqGrid's setGridParam and setColProp). Answers
/// whether one was written.
bool ZQOptionObjectArgs(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AMethod,
                        std::initializer_list<TZQValue> ALeading, TIWZQJSon* AOptions,
                        TIWZQResponseMemberList* AChanged);

}  // namespace zq

namespace zq {

/// "<part>.<method>(<args>)": a jQuery method of a part as an expression, not
/// ended with ";" (a js<Action> text that its caller ends or chains, as a
/// plugin's methods on a selector).
std::string ZQMethodCallText(const TZQPart& APart, std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});

}  // namespace zq

namespace zq {

/// Writes one row as ZQWriteRow does, in the words of a switch where the row
/// is one: a Class row adds its class while its value is true and removes it
/// otherwise (addClass/removeClass), an Attr row back at its Unset value
/// removes the attribute (removeAttr), as the markup leaves it out.
template <class Item>
void ZQWriteSwitchRow(TZQWidgetOps& AOps, const TZQRow<Item>& ARow, Item* AItem) {
  if (ARow.Channel == TZQChannel::Class) {
    auto s = AOps.At(ARow.Part(AItem));
    if (ARow.Value(AItem).Plain() == "true") s.AddClass(ARow.Key);
    else s.RemoveClass(ARow.Key);
  } else if (ARow.Channel == TZQChannel::Attr && ARow.Value(AItem).Plain() == ARow.Unset) {
    AOps.At(ARow.Part(AItem)).Method("removeAttr", {TZQValue::Str(ARow.Key)});
  } else {
    ZQWriteRow(AOps, ARow, AItem);
  }
}

}  // namespace zq
