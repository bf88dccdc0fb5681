/*
 * Turns form text into a tree of objects, properties and values, applies that tree to live
 * components, and goes the other way from components back to text. Reading runs from lexer to
 * parser to tree; a reader then walks the tree, creates or finds components, sets their properties
 * and, at the end, resolves references by name and calls Loaded. Writing walks the components into
 * the same kind of tree, which the printer lays out as text. Properties that a class does not
 * publish pass through DefineProperties, where reader and writer share one interface: the reader
 * calls the first callback and the writer the second. The printer and the lexer must agree on
 * quoting and number forms, or written text cannot be read back.
 */
#include "platform/classes/Streaming.h"
#include "platform/rtl/Unicode.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "platform/classes/CaseFold.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"

namespace rtl {

// ---------------------------------------------------------------------------
// Text form: tokens, parser, printer.
// ---------------------------------------------------------------------------

namespace {

enum class Tok { End, Ident, Int, Float, String, Symbol };

struct Token {
  Tok Kind = Tok::End;
  std::string Text;  // identifier, symbol, or decoded string
  Int64 Int = 0;
  double Float = 0;
  int Line = 1;
};

// Splits the text into tokens with one token of lookahead: FCur is the token the parser decides
// on, and FPos already stands just behind it. The lexer keeps only a view, so the text must
// outlive it. The constructor reads the first token, which works because the fields below have
// their initial values before its body runs.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : FText(s) { Advance(); }
  const Token& Cur() const { return FCur; }
  // Hands out a copy, because Advance overwrites FCur with the next token.
  Token Take() {
    Token t = FCur;
    Advance();
    return t;
  }
  // Reports the line on which the current token starts. Advance sets that line before it calls the
  // token readers, so a failure inside a string or number names the line of that token and not of
  // the one before.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError("Form file error on line " + std::to_string(FCur.Line) + ": " + what);
  }
  bool IsSymbol(char ch) const { return FCur.Kind == Tok::Symbol && FCur.Text.size() == 1 && FCur.Text[0] == ch; }
  void Expect(char ch) {
    if (!IsSymbol(ch)) Fail(std::string("'") + ch + "' expected");
    Advance();
  }
  // Keywords have no token kind of their own: they are identifiers compared without regard to
  // case, and only where the grammar asks for them.
  bool IsKeyword(std::string_view kw) const { return FCur.Kind == Tok::Ident && SameFolded(FCur.Text, kw); }

 private:
  void SkipBlanks() {
    while (FPos < FText.size()) {
      char ch = FText[FPos];
      if (ch == '\n') ++FLine;
      // Every byte up to the space counts as blank. The cast matters where char is signed: the
      // bytes of a UTF-8 character are 128 and up and would otherwise be negative and be skipped
      // as blanks.
      if (static_cast<unsigned char>(ch) > ' ') break;
      ++FPos;
    }
  }
  static bool IdentChar(char ch, bool first) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || (!first && ch >= '0' && ch <= '9');
  }
  void Advance() {
    SkipBlanks();
    // The token is reset before any reader runs, since ReadString appends to FCur.Text and would
    // otherwise add to the previous token.
    FCur = Token();
    FCur.Line = FLine;
    if (FPos >= FText.size()) return;
    char ch = FText[FPos];
    if (IdentChar(ch, true)) {
      std::size_t start = FPos;
      // A dot belongs to the identifier only when a letter or underscore follows, so "Font.Size"
      // is one token, while "A.1" gives the identifier "A" and then the symbol ".".
      while (FPos < FText.size() &&
             (IdentChar(FText[FPos], false) ||
              (FText[FPos] == '.' && FPos + 1 < FText.size() && IdentChar(FText[FPos + 1], true))))
        ++FPos;
      FCur.Kind = Tok::Ident;
      FCur.Text = std::string(FText.substr(start, FPos - start));
    } else if (ch == '\'' || ch == '#') {
      ReadString();
    } else if ((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '$') {
      ReadNumber();
    } else {
      FCur.Kind = Tok::Symbol;
      FCur.Text = std::string(1, ch);
      ++FPos;
    }
  }
  // Joins adjacent quoted pieces and character codes into one string: 'It'#39's' gives It's. The
  // outer loop goes on after each piece and ends only when neither a quote, a '#' nor a continuing
  // '+' follows.
  void ReadString() {
    FCur.Kind = Tok::String;
    for (;;) {
      if (FPos < FText.size() && FText[FPos] == '\'') {
        // A held first half must be written out before the quoted text, or the characters would
        // change their order.
        FlushPendingHigh();
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
          char c = FText[FPos++];
          if (c == '\'') {
            // Two quotes in a row stand for one quote inside the string; a single one closes the
            // piece.
            if (FPos < FText.size() && FText[FPos] == '\'') {
              FCur.Text.push_back('\'');
              ++FPos;
              continue;
            }
            break;
          }
          FCur.Text.push_back(c);
        }
      } else if (FPos < FText.size() && FText[FPos] == '#') {
        ++FPos;
        std::size_t start = FPos;
        while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') ++FPos;
        if (start == FPos) Fail("character code expected after '#'");
        std::uint32_t code = 0;
        auto r = std::from_chars(FText.data() + start, FText.data() + FPos, code);
        if (r.ec != std::errc() || code > 0x10FFFF)
          Fail("bad character code #" + std::string(FText.substr(start, FPos - start)));
        // A character beyond the basic plane comes as two codes, the halves
        // of its UTF-16 pair (#55357#56832): join them into one character.
        if (code >= 0xDC00 && code <= 0xDFFF && FPendingHigh) {
          // For #55357#56832 the halves are 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600, a single character.
          code = 0x10000 + ((FPendingHigh - 0xD800) << 10) + (code - 0xDC00);
          FPendingHigh = 0;
        } else {
          FlushPendingHigh();
          if (code >= 0xD800 && code <= 0xDBFF) {
            // A first half is held back until the next piece shows whether its second half
            // follows. It also survives a '+' continuation, as nothing is flushed on that path.
            FPendingHigh = code;
            continue;
          }
        }
        AppendCodePoint(FCur.Text, static_cast<char32_t>(code));
        continue;
      } else {
        // A '+' at the end of a line continues the string on the next.
        std::size_t save = FPos;
        // The position and the line are saved together because looking for '+' may cross line
        // ends. Restoring only the position would make the next Advance count those lines twice. A
        // '+' without a string behind it is thus given back, so 'a' +5 reads as a string and then
        // the integer 5.
        int saveLine = FLine;
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == '+') {
          ++FPos;
          SkipBlanks();
          if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
        }
        FPos = save;
        FLine = saveLine;
        FlushPendingHigh();
        return;
      }
    }
  }
  static void AppendCodePoint(std::string& out, char32_t cp) { AppendUtf8(out, cp); }
  /// A lone first half of a UTF-16 pair stands for no character.
  void FlushPendingHigh() {
    if (FPendingHigh) AppendCodePoint(FCur.Text, static_cast<char32_t>(FPendingHigh));
    FPendingHigh = 0;
  }
  // Reads a decimal integer, a float or a '$' hexadecimal number, each with an optional sign.
  // Advance calls it only at a digit, a sign or '$', so the first character exists. A lone sign
  // ends in the "bad number" error.
  void ReadNumber() {
    std::size_t start = FPos;
    bool neg = false;
    if (FText[FPos] == '-' || FText[FPos] == '+') {
      neg = FText[FPos] == '-';
      ++FPos;
    }
    if (FPos < FText.size() && FText[FPos] == '$') {
      ++FPos;
      std::size_t hs = FPos;
      while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
      // Hexadecimal digits are read as an unsigned 64-bit number and then reinterpreted as signed:
      // $FF is 255, -$10 is -16 and $FFFFFFFFFFFFFFFF is -1. More than 64 bits is an error.
      UInt64 v = 0;
      auto r = std::from_chars(FText.data() + hs, FText.data() + FPos, v, 16);
      if (hs == FPos || r.ec != std::errc()) Fail("bad hexadecimal number");
      FCur.Kind = Tok::Int;
      FCur.Int = neg ? -static_cast<Int64>(v) : static_cast<Int64>(v);
      return;
    }
    bool isFloat = false;
    // The scan is deliberately loose, and from_chars does the checking below: it must use up the
    // whole text. "1.2.3" is collected as one piece, from_chars stops after "1.2", and the number
    // is refused.
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c >= '0' && c <= '9') {
        ++FPos;
      } else if (c == '.' || c == 'e' || c == 'E') {
        isFloat = true;
        ++FPos;
        // A sign belongs to the number only right after the exponent letter, as in 1e-5; elsewhere
        // it ends the number and starts the next token.
        if ((c == 'e' || c == 'E') && FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+')) ++FPos;
      } else {
        break;
      }
    }
    const std::string written(FText.substr(start, FPos - start));
    std::string num = written;
    // from_chars accepts a leading '-' but not a '+', so the plus is dropped here; the error
    // messages still quote the number as written.
    if (!num.empty() && num[0] == '+') num.erase(0, 1);
    if (isFloat) {
      FCur.Kind = Tok::Float;
      auto r = std::from_chars(num.data(), num.data() + num.size(), FCur.Float);
      if (r.ec != std::errc() || r.ptr != num.data() + num.size()) Fail("bad number '" + written + "'");
    } else {
      FCur.Kind = Tok::Int;
      // An integer too large for 64 bits is an error and does not turn into a float.
      auto r = std::from_chars(num.data(), num.data() + num.size(), FCur.Int);
      if (r.ec != std::errc() || r.ptr != num.data() + num.size()) Fail("bad number '" + written + "'");
    }
  }

  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
  Token FCur;
  // First half of a UTF-16 pair waiting for its second half; 0 means that none is waiting.
  std::uint32_t FPendingHigh = 0;
};

// Recursive descent over the lexer's current token. Each parse method starts with its construct's
// first token as the current one and leaves the token after the construct as the current one.
// Errors leave through Lexer::Fail.
class Parser {
 public:
  explicit Parser(std::string_view text) : FLex(text) {}

  TFormObject ParseTop() {
    TFormObject obj = ParseObject();
    if (FLex.Cur().Kind != Tok::End) FLex.Fail("end of text expected");
    return obj;
  }

 private:
  // The three opening words are parsed alike, and which one was used is not kept in the tree.
  bool AtObject() const {
    return FLex.IsKeyword("object") || FLex.IsKeyword("inherited") || FLex.IsKeyword("inline");
  }

  TFormObject ParseObject() {
    if (!AtObject()) FLex.Fail("'object' expected");
    TFormObject obj;
    obj.Line = FLex.Take().Line;
    if (FLex.Cur().Kind != Tok::Ident) FLex.Fail("name or class expected");
    // The first identifier is a name only if a colon follows: "Button1: TButton" has a name and a
    // class, while "TButton" alone is the class of an unnamed object.
    std::string first = FLex.Take().Text;
    if (FLex.IsSymbol(':')) {
      FLex.Take();
      if (FLex.Cur().Kind != Tok::Ident) FLex.Fail("class name expected");
      obj.Name = first;
      obj.ClassName = FLex.Take().Text;
    } else {
      obj.ClassName = first;
    }
    if (FLex.IsSymbol('[')) {  // child position, not used here
      while (!FLex.IsSymbol(']') && FLex.Cur().Kind != Tok::End) FLex.Take();
      FLex.Expect(']');
    }
    // Properties and child objects may be mixed in the text but are collected in separate lists,
    // each in file order. The end of the text is tested inside the loop so that a missing "end"
    // raises an error.
    while (!FLex.IsKeyword("end")) {
      if (FLex.Cur().Kind == Tok::End) FLex.Fail("'end' expected");
      if (AtObject()) obj.Children.push_back(ParseObject());
      else obj.Props.push_back(ParseProp());
    }
    FLex.Take();
    return obj;
  }

  TFormProp ParseProp() {
    if (FLex.Cur().Kind != Tok::Ident) FLex.Fail("property name expected");
    TFormProp p;
    p.Line = FLex.Cur().Line;
    // A dotted name such as "Font.Size" is stored whole; TReader::ReadProperties takes it apart.
    p.Name = FLex.Take().Text;
    FLex.Expect('=');
    p.Value = ParseValue();
    return p;
  }

  TFormValue ParseValue() {
    TFormValue v;
    // This refers to the lexer's own current token, so after a Take it would show the next one. It
    // is used only to choose the case.
    const Token& t = FLex.Cur();
    switch (t.Kind) {
      case Tok::Int: v.Type = TValueType::vaInt; v.Int = FLex.Take().Int; return v;
      case Tok::Float: v.Type = TValueType::vaExtended; v.Float = FLex.Take().Float; return v;
      case Tok::String: v.Type = TValueType::vaString; v.Str = FLex.Take().Text; return v;
      case Tok::Ident: {
        std::string id = FLex.Take().Text;
        if (SameFolded(id, "True")) v.Type = TValueType::vaTrue;
        else if (SameFolded(id, "False")) v.Type = TValueType::vaFalse;
        else if (SameFolded(id, "nil")) v.Type = TValueType::vaNil;
        else if (SameFolded(id, "Null")) v.Type = TValueType::vaNull;
        else v.Type = TValueType::vaIdent;
        // The spelling is kept for the special words too, since TReader::ReadIdent returns it for
        // True, False, nil and Null.
        v.Str = id;
        return v;
      }
      case Tok::Symbol: break;
      case Tok::End: FLex.Fail("value expected");
    }
    if (FLex.IsSymbol('[')) {
      FLex.Take();
      v.Type = TValueType::vaSet;
      // "[]" gives an empty set, and a comma before the closing bracket is accepted, because the
      // loop tests for ']' again after each comma.
      while (!FLex.IsSymbol(']')) {
        if (FLex.Cur().Kind != Tok::Ident) FLex.Fail("set element expected");
        v.SetItems.push_back(FLex.Take().Text);
        if (FLex.IsSymbol(',')) FLex.Take();
        else if (!FLex.IsSymbol(']')) FLex.Fail("',' or ']' expected");
      }
      FLex.Take();
    } else if (FLex.IsSymbol('(')) {
      FLex.Take();
      v.Type = TValueType::vaList;
      // List elements are separated by blanks alone, as in (1 2 'x'), and may themselves be lists,
      // sets or collections.
      while (!FLex.IsSymbol(')')) {
        if (FLex.Cur().Kind == Tok::End) FLex.Fail("')' expected");
        v.List.push_back(ParseValue());
      }
      FLex.Take();
    } else if (FLex.IsSymbol('<')) {
      FLex.Take();
      v.Type = TValueType::vaCollection;
      while (!FLex.IsSymbol('>')) {
        if (!FLex.IsKeyword("item")) FLex.Fail("'item' expected");
        FLex.Take();
        if (FLex.IsSymbol('[')) {
          while (!FLex.IsSymbol(']') && FLex.Cur().Kind != Tok::End) FLex.Take();
          FLex.Expect(']');
        }
        std::vector<TFormProp> props;
        // Each item is a run of properties closed by its own "end", with no name or class, because
        // the collection that reads it decides what it creates.
        while (!FLex.IsKeyword("end")) {
          if (FLex.Cur().Kind == Tok::End) FLex.Fail("'end' expected");
          props.push_back(ParseProp());
        }
        FLex.Take();
        v.Items.push_back(std::move(props));
      }
      FLex.Take();
    } else {
      FLex.Fail("value expected");
    }
    return v;
  }

  Lexer FLex;
};

// Writes a string in the form that Lexer::ReadString decodes. Control characters and 127 become
// codes outside the quotes, and quotes are doubled: It's followed by a line feed gives 'It''s'#10.
// Bytes from 128 up stay as they are inside the quotes, so UTF-8 text passes unchanged.
std::string QuoteText(std::string_view s) {
  if (s.empty()) return "''";
  std::string out;
  bool inQuote = false;
  for (char ch : s) {
    auto u = static_cast<unsigned char>(ch);
    if (u < ' ' || u == 127) {
      if (inQuote) {
        out.push_back('\'');
        inQuote = false;
      }
      out += "#" + std::to_string(u);
    } else {
      if (!inQuote) {
        out.push_back('\'');
        inQuote = true;
      }
      out.push_back(ch);
      if (ch == '\'') out.push_back('\'');
    }
  }
  if (inQuote) out.push_back('\'');
  return out;
}

// Gives the shortest text that reads back as the same double. A result that looks like an integer
// gets ".0", so 3 is written as 3.0 and the lexer returns a float token again; 1e+30 already has
// an exponent and stays.
std::string FloatText(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// Declared ahead because values and property lists print each other: a collection value contains
// items with properties.
void PrintValue(const TFormValue& v, int indent, std::string& out);

void PrintProps(const std::vector<TFormProp>& props, int indent, std::string& out) {
  for (const TFormProp& p : props) {
    out.append(static_cast<std::size_t>(indent), ' ');
    out += p.Name;
    out += " = ";
    PrintValue(p.Value, indent, out);
    out += "\n";
  }
}

void PrintValue(const TFormValue& v, int indent, std::string& out) {
  // Elements of a list or collection stand two columns deeper than the property that holds them,
  // and the properties of an item two deeper again. For a property at column 2, "item" and "end"
  // stand at column 4 and the item's properties at column 6. The closing bracket follows the last
  // element on the same line.
  std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  switch (v.Type) {
    case TValueType::vaNull: out += "Null"; break;
    case TValueType::vaNil: out += "nil"; break;
    case TValueType::vaTrue: out += "True"; break;
    case TValueType::vaFalse: out += "False"; break;
    case TValueType::vaInt: out += std::to_string(v.Int); break;
    case TValueType::vaExtended: out += FloatText(v.Float); break;
    case TValueType::vaString: out += QuoteText(v.Str); break;
    case TValueType::vaIdent: out += v.Str; break;
    case TValueType::vaSet: {
      out += "[";
      for (std::size_t i = 0; i < v.SetItems.size(); ++i) {
        if (i) out += ", ";
        out += v.SetItems[i];
      }
      out += "]";
      break;
    }
    case TValueType::vaList: {
      out += "(";
      for (const TFormValue& e : v.List) {
        out += "\n" + pad;
        PrintValue(e, indent + 2, out);
      }
      out += ")";
      break;
    }
    case TValueType::vaCollection: {
      out += "<";
      for (const auto& item : v.Items) {
        out += "\n" + pad + "item\n";
        PrintProps(item, indent + 4, out);
        out += pad + "end";
      }
      out += ">";
      break;
    }
  }
}

void PrintObject(const TFormObject& obj, int indent, std::string& out) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out += "object ";
  out += obj.Name.empty() ? obj.ClassName : obj.Name + ": " + obj.ClassName;
  out += "\n";
  PrintProps(obj.Props, indent + 2, out);
  for (const TFormObject& c : obj.Children) PrintObject(c, indent + 2, out);
  out.append(static_cast<std::size_t>(indent), ' ');
  out += "end\n";
}

std::string Head(std::string_view name) {
  // Without a dot, find returns npos and substr yields the whole name, which ReadProperties
  // recognises by its equal length.
  auto dot = name.find('.');
  return std::string(name.substr(0, dot));
}

}  // namespace

TFormObject ParseFormText(std::string_view text) { return Parser(text).ParseTop(); }

std::string FormObjectToText(const TFormObject& obj) {
  std::string out;
  PrintObject(obj, 0, out);
  return out;
}

// ---------------------------------------------------------------------------
// TStrings in form files: "Strings = ('a' 'b')".
// ---------------------------------------------------------------------------

void TStrings::DefineProperties(TFiler* filer) {
  // Both directions are declared in one call, and the filer picks the callback it needs. With no
  // strings the last argument is false, so the writer leaves the property out; a reader ignores
  // that argument and can still fill an empty list.
  filer->DefineProperty(
      "Strings",
      [this](TReader* r) {
        // The old strings are replaced, not added to. EndUpdate must run on both ways out, or a
        // failed read would leave the list in its update state.
        BeginUpdate();
        try {
          Clear();
          r->ReadListBegin();
          while (!r->EndOfList()) Add(r->ReadString());
          r->ReadListEnd();
        } catch (...) {
          EndUpdate();
          throw;
        }
        EndUpdate();
      },
      [this](TWriter* w) {
        w->WriteListBegin();
        for (int i = 0; i < GetCount(); ++i) w->WriteString(Get(i));
        w->WriteListEnd();
      },
      GetCount() > 0);
}

// ---------------------------------------------------------------------------
// TReader
// ---------------------------------------------------------------------------

TReader::TReader(std::string_view text) : FTop(ParseFormText(text)) {}

// Reads the text into a component that already exists. With no owner set, the root becomes the
// owner of the components created for its children.
void TReader::ReadRootComponent(TComponent* root) {
  if (!root) throw EReadError("No root component to read into");
  FRoot = root;
  if (!FOwner) FOwner = root;
  // A root that already has a name keeps it. The pair recorded next lets references that use the
  // name from the file still find it: if the file says Form1 and the root is called Form2, a
  // reference to Form1 resolves to the root.
  if (root->GetName().empty() && !FTop.Name.empty()) root->SetName(FTop.Name);
  FRenamed.emplace_back(FTop.Name, root->GetName());
  try {
    ReadComponentData(root, FTop);
  } catch (...) {
    AbandonLoad();
    throw;
  }
  FinishLoad();
}

// Reads the top object as a new component, or as an existing one when updating. Root and owner
// stand in for each other if only one was set; references and event handlers are looked up through
// the root, while new components belong to the owner.
TComponent* TReader::ReadComponent() {
  if (!FRoot) FRoot = FOwner;
  if (!FOwner) FOwner = FRoot;
  TComponent* result = nullptr;
  try {
    result = ReadChild(FTop, FParent);
  } catch (...) {
    AbandonLoad();
    throw;
  }
  FinishLoad();
  return result;
}

// Finds or creates the component for a node, names it, gives it its parent and reads its contents,
// children included. On failure it frees whatever it created and passes the error on, so the
// outermost caller still has to run AbandonLoad.
TComponent* TReader::ReadChild(const TFormObject& node, TComponent* parent) {
  // The suffix is added only to a real name; an unnamed object stays unnamed.
  std::string name = node.Name.empty() ? std::string() : node.Name + FSuffix;
  TComponent* comp = nullptr;
  bool created = false;
  if (FUpdate && !name.empty() && FOwner) comp = FOwner->FindComponent(name);
  if (!comp) {
    const TClassInfo* cls = FindClass(node.ClassName);
    if (!cls->InheritsFrom(TComponent::StaticClass()))
      throw EReadError("Class " + node.ClassName + " is not a component class");
    comp = cls->CreateComponent(FOwner);
    created = true;
    FCreated.push_back(comp);
  }
  // Taken after the component itself was added, so entries from here on belong to its descendants.
  // If FCreated held one entry and this component became the second, mark is 2 and the cleanup
  // frees entries 2 and up, then the component itself.
  std::size_t mark = FCreated.size();
  try {
    // Both flags are set before the name, the parent and the properties, so the setters called
    // from here on run on a component marked as loading.
    comp->SetStateFlag(csLoading, true);
    comp->SetStateFlag(csReading, true);
    if (FOnSetName) FOnSetName(this, comp, name);
    if (created) comp->SetName(name);
    // Records the name the component really has now, not the one computed above, so that
    // FindReference can translate names from the file.
    FRenamed.emplace_back(node.Name, comp->GetName());
    if (parent) comp->SetParentComponent(parent);
    ReadComponentData(comp, node);
  } catch (...) {
    // Free what this object brought in: its new children (owned by the
    // owner, not by it) and itself.
    while (FCreated.size() > mark) {
      TComponent* child = FCreated.back();
      FCreated.pop_back();
      // A freed component must also leave FLoaded, because AbandonLoad goes through that list and
      // touches each entry. Fixups that point at it are dropped there as well.
      std::erase(FLoaded, child);
      child->Free();
    }
    // A component that was found and not created stays alive, with whatever was read into it
    // before the failure.
    if (created) {
      FCreated.pop_back();
      std::erase(FLoaded, comp);
      comp->Free();
    }
    throw;
  }
  return comp;
}

void TReader::AbandonLoad() {
  // What was read stays, but is no longer loading; references and Loaded
  // are skipped because the tree is incomplete.
  FFixups.clear();
  for (TComponent* c : FLoaded) {
    c->SetStateFlag(csReading, false);
    c->SetStateFlag(csLoading, false);
  }
  FLoaded.clear();
}

// Reads the node's own properties first and its children after them. csReading ends here, but
// csLoading stays on until FinishLoad, since references are still open. The flags are set again
// because the root arrives here without passing through ReadChild.
void TReader::ReadComponentData(TComponent* instance, const TFormObject& node) {
  instance->SetStateFlag(csLoading, true);
  instance->SetStateFlag(csReading, true);
  // Added before the children are read, so FinishLoad calls Loaded on a parent before its
  // children.
  FLoaded.push_back(instance);
  std::vector<const TFormProp*> props;
  props.reserve(node.Props.size());
  for (const TFormProp& p : node.Props) props.push_back(&p);
  ReadProperties(instance, props, instance->GetName().empty() ? instance->ClassName() : instance->GetName());
  for (const TFormObject& child : node.Children) ReadChild(child, instance);
  instance->SetStateFlag(csReading, false);
}

// Applies a set of properties to one object. Published properties are set in the order the class
// publishes them, whatever order the file uses; the rest goes to DefineProperties. It calls itself
// for sub-objects, with the path growing for error messages.
void TReader::ReadProperties(TPersistent* instance, const std::vector<const TFormProp*>& props,
                             const std::string& path) {
  // Group by the first name segment, keeping file order for what is not
  // published.
  struct Group {
    std::string Head;
    std::vector<const TFormProp*> Whole;  // "Head = value"
    std::vector<TFormProp> Nested;        // "Head.Rest = value" as "Rest = value"
    bool Done = false;
  };
  std::vector<Group> groups;
  for (const TFormProp* p : props) {
    std::string head = Head(p->Name);
    Group* g = nullptr;
    for (Group& e : groups)
      if (SameFolded(e.Head, head)) g = &e;
    if (!g) {
      groups.push_back(Group{head, {}, {}, false});
      // This pointer is good only until the next push_back, which may move the groups; it is
      // looked up afresh for each property.
      g = &groups.back();
    }
    if (head.size() == p->Name.size()) {
      g->Whole.push_back(p);
    } else {
      // Works on a copy with the first segment cut off: "Font.Style.Bold" goes into group "Font"
      // as "Style.Bold", and the recursive call splits that again.
      TFormProp rest = *p;
      rest.Name = p->Name.substr(head.size() + 1);
      g->Nested.push_back(std::move(rest));
    }
  }
  // Published properties in published order.
  for (const TPropInfo* info : GetPropList(instance->ClassType())) {
    for (Group& g : groups) {
      if (g.Done || !SameFolded(g.Head, info->Name)) continue;
      g.Done = true;
      // Whole values come before nested ones, so "Font.Size" is applied to the object that the
      // property holds after any plain assignment. A name that occurs twice is applied twice, in
      // file order.
      for (const TFormProp* p : g.Whole) ReadProperty(instance, *info, p->Value, path);
      if (!g.Nested.empty()) {
        TObject* sub = GetObjectProp(instance, *info);
        auto* persistent = dynamic_cast<TPersistent*>(sub);
        if (!persistent)
          throw EReadError("Error reading " + path + "." + info->Name + ": the property holds no object");
        std::vector<const TFormProp*> nested;
        for (const TFormProp& n : g.Nested) nested.push_back(&n);
        ReadProperties(persistent, nested, path + "." + info->Name);
      }
    }
  }
  // What the class does not publish goes to DefineProperties, in file order.
  for (Group& g : groups) {
    if (g.Done) continue;
    // Offers one value to the object. The name and value are placed in the FDefined fields, then
    // the object declares its extra properties to this reader, and DefineProperty below runs the
    // callback whose name matches. If none does, the property is unknown and the read fails.
    auto readDefined = [&](const std::string& name, const TFormValue& value, int line) {
      FDefinedName = name;
      FDefinedValue = &value;
      FDefinedFound = false;
      try {
        instance->DefineProperties(this);
      } catch (const EReadError&) {
        FDefinedValue = nullptr;
        throw;
      } catch (const Exception& e) {
        FDefinedValue = nullptr;
        throw EReadError("Error reading " + path + "." + name + ": " + e.Message());
      }
      // With a null value DefineProperty ignores whatever is declared to it.
      FDefinedValue = nullptr;
      if (!FDefinedFound)
        throw EReadError("Error reading " + path + "." + name + " on line " + std::to_string(line) + ": Property " +
                         name + " does not exist");
    };
    for (const TFormProp* p : g.Whole) readDefined(p->Name, p->Value, p->Line);
    // Names are put back together here, because DefineProperties declares the full dotted name.
    for (const TFormProp& n : g.Nested) readDefined(g.Head + "." + n.Name, n.Value, n.Line);
  }
}

/// A number its property's type cannot hold is refused, never wrapped round.
static void CheckInRange(Int64 value, Int64 min, Int64 max) {
  if (value < min || value > max)
    throw EReadError("Invalid property value: " + std::to_string(value) + " is out of range");
}

// Sets one published property. The declared kind decides which value types are accepted, and
// anything else is an error. The handler at the end adds the property's path to the message.
void TReader::ReadProperty(TPersistent* instance, const TPropInfo& prop, const TFormValue& value,
                           const std::string& path) {
  try {
    switch (prop.Kind) {
      case tkClass: {
        if (value.Type == TValueType::vaNil) {
          SetObjectProp(instance, prop, nullptr);
        } else if (value.Type == TValueType::vaCollection) {
          auto* coll = dynamic_cast<TCollection*>(GetObjectProp(instance, prop));
          if (!coll) throw EReadError("the property holds no collection");
          ReadCollection(coll, value, path + "." + prop.Name);
        } else if (value.Type == TValueType::vaIdent) {
          const TClassInfo* cls = prop.PropClass();
          if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
            throw EReadError("a reference needs a component property");
          // A reference is only noted, because the component it names may stand further down in
          // the file. FinishLoad sets it once everything has been read.
          FFixups.push_back(Fixup{instance, &prop, value.Str});
        } else {
          throw EReadError("Invalid property value");
        }
        break;
      }
      case tkMethod: {
        if (value.Type == TValueType::vaNil) {
          SetMethodProp(instance, prop, TAnyDelegate());
          break;
        }
        if (value.Type != TValueType::vaIdent) throw EReadError("Invalid property value");
        // Handlers are searched among the root's own methods first, and the event is asked only if
        // that finds nothing. The signature is checked after either, where the property's type
        // provides a check.
        const TMethodEntry* m = FRoot ? FRoot->ClassType()->FindMethod(value.Str) : nullptr;
        const TTypeInfo* t = prop.PropType();
        TAnyDelegate d;
        if (m) d = m->Bind(FRoot);
        else if (FOnFindMethod) d = FOnFindMethod(value.Str, t);
        if (!d.Assigned()) throw EReadError("Method '" + value.Str + "' not found");
        if (t && t->AcceptsDelegate && !t->AcceptsDelegate(d))
          throw EReadError("Method '" + value.Str + "' has another signature");
        SetMethodProp(instance, prop, d);
        break;
      }
      case tkEnumeration:
        switch (value.Type) {
          case TValueType::vaTrue: SetOrdProp(instance, prop, 1); break;
          case TValueType::vaFalse: SetOrdProp(instance, prop, 0); break;
          case TValueType::vaIdent: SetEnumProp(instance, prop, value.Str); break;
          case TValueType::vaInt:
            // An ordinal the type has no value for is no value of it.
            if (const TTypeInfo* t = prop.PropType()) CheckInRange(value.Int, t->MinValue, t->MaxValue);
            SetOrdProp(instance, prop, value.Int);
            break;
          default: throw EReadError("Invalid property value");
        }
        break;
      case tkSet: {
        if (value.Type != TValueType::vaSet) throw EReadError("Invalid property value");
        std::string text;
        // SetSetProp takes the elements as one text: [fsBold, fsItalic] becomes "fsBold,fsItalic",
        // and [] becomes an empty text.
        for (const std::string& s : value.SetItems) text += (text.empty() ? "" : ",") + s;
        SetSetProp(instance, prop, text);
        break;
      }
      case tkInteger:
      case tkInt64: {
        if (value.Type != TValueType::vaInt) throw EReadError("Invalid property value");
        const TTypeInfo* t = prop.PropType();
        // The range is tested only if the type states one, with its minimum below its maximum. A
        // 64-bit property needs no test, as the parsed value already has that size.
        if (prop.Kind == tkInteger && t && t->MinValue < t->MaxValue)
          CheckInRange(value.Int, t->MinValue, t->MaxValue);
        SetOrdProp(instance, prop, value.Int);
        break;
      }
      case tkFloat:
        // A whole number is valid for a float property, so both 3 and 3.0 can be read.
        if (value.Type == TValueType::vaInt) SetFloatProp(instance, prop, static_cast<double>(value.Int));
        else if (value.Type == TValueType::vaExtended) SetFloatProp(instance, prop, value.Float);
        else throw EReadError("Invalid property value");
        break;
      case tkChar:
      case tkWChar:
      case tkString:
      case tkLString:
      case tkWString:
      case tkUString:
        if (value.Type != TValueType::vaString && value.Type != TValueType::vaIdent)
          throw EReadError("Invalid property value");
        SetStrProp(instance, prop, value.Str);
        break;
      case tkVariant: {
        Variant v;
        switch (value.Type) {
          case TValueType::vaNull: v = Variant::Null(); break;
          case TValueType::vaInt: v = Variant(static_cast<long long>(value.Int)); break;
          case TValueType::vaExtended: v = Variant(value.Float); break;
          case TValueType::vaString: v = Variant(value.Str); break;
          case TValueType::vaTrue: v = Variant(true); break;
          case TValueType::vaFalse: v = Variant(false); break;
          default: throw EReadError("Invalid property value");
        }
        SetVariantProp(instance, prop, v);
        break;
      }
      default: throw EReadError("Invalid property value");
    }
  } catch (const Exception& e) {
    std::string msg = e.Message();
    // An error from inside a collection item already carries its longer path, such as "Error
    // reading Form1.Items[2].Width", and is passed on as it is instead of being wrapped a second
    // time.
    if (msg.rfind("Error reading ", 0) == 0) throw;
    throw EReadError("Error reading " + path + "." + prop.Name + ": " + msg);
  }
}

// Replaces the collection's content: it is cleared, and one item is added for each in the file, in
// order. The index in the path starts at 0. EndUpdate runs on failure too, with the items read so
// far left in place.
void TReader::ReadCollection(TCollection* coll, const TFormValue& value, const std::string& path) {
  coll->BeginUpdate();
  try {
    coll->Clear();
    for (std::size_t i = 0; i < value.Items.size(); ++i) {
      TCollectionItem* item = coll->Add();
      std::vector<const TFormProp*> props;
      for (const TFormProp& p : value.Items[i]) props.push_back(&p);
      ReadProperties(item, props, path + "[" + std::to_string(i) + "]");
    }
  } catch (...) {
    coll->EndUpdate();
    throw;
  }
  coll->EndUpdate();
}

// Translates the name from the file into the present one and then looks it up: first the root
// itself, then "Owner.Name" where the owner must be the root, then among the owner's components
// and last among the root's. Null means not found.
TComponent* TReader::FindReference(const std::string& name) const {
  std::string target = name;
  // The loop does not stop at a match, so if a name was recorded twice the later entry counts.
  for (const auto& [from, to] : FRenamed)
    if (!from.empty() && SameFolded(from, name)) target = to;
  if (FRoot && SameFolded(FRoot->GetName(), target)) return FRoot;
  if (auto dot = target.find('.'); dot != std::string::npos) {
    std::string owner = target.substr(0, dot);
    if (FRoot && SameFolded(FRoot->GetName(), owner)) return FRoot->FindComponent(target.substr(dot + 1));
    return nullptr;
  }
  if (FOwner)
    if (TComponent* c = FOwner->FindComponent(target)) return c;
  return FRoot ? FRoot->FindComponent(target) : nullptr;
}

// Completes a load in a fixed order: references first, then csReading off for all components, then
// Loaded on each. Loaded can therefore rely on references being set and on no component still
// being marked as reading.
void TReader::FinishLoad() {
  std::vector<Fixup> fixups;
  fixups.swap(FFixups);
  for (const Fixup& f : fixups) {
    TComponent* c = FindReference(f.Name);
    if (c) SetObjectProp(f.Instance, *f.Prop, c);
    else FUnresolved.push_back(f.Name);
  }
  std::vector<TComponent*> loaded;
  loaded.swap(FLoaded);
  for (TComponent* c : loaded) c->SetStateFlag(csReading, false);
  // Every component read ends its loading, even after another one's Loaded
  // refused what it read; the first refusal is then raised.
  std::exception_ptr refused;
  for (TComponent* c : loaded) {
    try {
      c->Loaded();
    } catch (...) {
      if (!refused) refused = std::current_exception();
    }
    c->SetStateFlag(csLoading, false);
  }
  if (refused) std::rethrow_exception(refused);
}

// Called by an object's DefineProperties for each name it declares. Only the first declaration
// matching the value on offer runs its callback; once FDefinedFound is set the others are passed
// over.
void TReader::DefineProperty(std::string_view name, const TReaderProc& readData, const TWriterProc&, bool) {
  if (FDefinedFound || !FDefinedValue || !SameFolded(name, FDefinedName) || !readData) return;
  FDefinedFound = true;
  // The value is wrapped in a list of one, so the Read methods take it in the same way as an
  // element of a list. The cursors in use are set aside and put back, which keeps an outer
  // callback's position intact and drops the pointer to this local list.
  std::vector<TFormValue> single{*FDefinedValue};
  auto saved = std::move(FCursors);
  FCursors.clear();
  FCursors.push_back(Cursor{&single, 0});
  try {
    readData(this);
  } catch (...) {
    FCursors = std::move(saved);
    throw;
  }
  FCursors = std::move(saved);
}

// Steps over the next value of the innermost list and returns it. The value counts as consumed
// even if the caller then rejects its type.
const TFormValue& TReader::Take(const char* what) {
  if (FCursors.empty() || FCursors.back().Pos >= FCursors.back().Values->size())
    throw EReadError(std::string("Invalid property value: ") + what + " expected");
  Cursor& c = FCursors.back();
  return (*c.Values)[c.Pos++];
}

// The result is vaNull both for a Null value and when nothing is left; EndOfList tells the two
// apart.
TValueType TReader::NextValue() const {
  if (FCursors.empty() || FCursors.back().Pos >= FCursors.back().Values->size()) return TValueType::vaNull;
  return (*FCursors.back().Values)[FCursors.back().Pos].Type;
}

bool TReader::ReadBoolean() {
  const TFormValue& v = Take("Boolean");
  if (v.Type == TValueType::vaTrue) return true;
  if (v.Type == TValueType::vaFalse) return false;
  if (v.Type == TValueType::vaInt) return v.Int != 0;
  throw EReadError("Invalid property value: Boolean expected");
}

static int ReadIntChecked(const TFormValue& v) {
  if (v.Type != TValueType::vaInt) throw EReadError("Invalid property value: integer expected");
  // Refuses numbers outside 32 bits before the cast: 3000000000 raises an error instead of turning
  // negative.
  CheckInRange(v.Int, INT32_MIN, INT32_MAX);
  return static_cast<int>(v.Int);
}

int TReader::ReadInteger() { return ReadIntChecked(Take("integer")); }

Int64 TReader::ReadInt64() {
  const TFormValue& v = Take("integer");
  if (v.Type != TValueType::vaInt) throw EReadError("Invalid property value: integer expected");
  return v.Int;
}

double TReader::ReadFloat() {
  const TFormValue& v = Take("number");
  if (v.Type == TValueType::vaExtended) return v.Float;
  if (v.Type == TValueType::vaInt) return static_cast<double>(v.Int);
  throw EReadError("Invalid property value: number expected");
}

std::string TReader::ReadString() {
  const TFormValue& v = Take("string");
  // Stricter than a published string property, which also accepts a bare identifier.
  if (v.Type != TValueType::vaString) throw EReadError("Invalid property value: string expected");
  return v.Str;
}

std::string TReader::ReadIdent() {
  const TFormValue& v = Take("identifier");
  switch (v.Type) {
    case TValueType::vaIdent:
    case TValueType::vaTrue:
    case TValueType::vaFalse:
    case TValueType::vaNil:
    case TValueType::vaNull: return v.Str;
    default: throw EReadError("Invalid property value: identifier expected");
  }
}

void TReader::ReadListBegin() {
  const TFormValue& v = Take("list");
  if (v.Type != TValueType::vaList) throw EReadError("Invalid property value: list expected");
  // Take has already moved the outer cursor past the list, so after ReadListEnd reading goes on
  // with the value behind it. For ('a' 'b') the new cursor starts at 'a', and EndOfList turns true
  // after 'b'.
  FCursors.push_back(Cursor{&v.List, 0});
}

bool TReader::EndOfList() const {
  return FCursors.empty() || FCursors.back().Pos >= FCursors.back().Values->size();
}

void TReader::ReadListEnd() {
  // The lowest cursor is the one that DefineProperty put there and must stay, so at least two are
  // needed to close a list. Elements not yet read are skipped.
  if (FCursors.size() <= 1) throw EReadError("Invalid property value: no list to end");
  FCursors.pop_back();
}

// ---------------------------------------------------------------------------
// TWriter
// ---------------------------------------------------------------------------

TWriter::TWriter(TComponent* root) { FRoot = root; }

// Builds the node for a component and, through GetChildren, those of its children. The earlier
// csWriting state is restored on both ways out, so a component that was already being written
// stays marked.
TFormObject TWriter::WriteComponent(TComponent* component) {
  TFormObject obj;
  obj.Name = component->GetName();
  obj.ClassName = component->ClassName();
  bool wasWriting = component->GetComponentState().Contains(csWriting);
  component->SetStateFlag(csWriting, true);
  try {
    WriteProperties(component, std::string(), obj.Props);
    component->GetChildren([&](TComponent* child) { obj.Children.push_back(WriteComponent(child)); },
                           FRoot ? FRoot : component);
  } catch (...) {
    component->SetStateFlag(csWriting, wasWriting);
    throw;
  }
  component->SetStateFlag(csWriting, wasWriting);
  return obj;
}

std::string TWriter::WriteComponentText(TComponent* component) { return FormObjectToText(WriteComponent(component)); }

void TWriter::WriteProperties(TPersistent* instance, const std::string& prefix, std::vector<TFormProp>& out) {
  // A read-only value (a plug-in's version) could not be read back: only
  // sub-objects are written without a setter.
  for (const TPropInfo* p : GetPropList(instance->ClassType()))
    if ((p->HasSetter() || p->Kind == tkClass) && IsStoredProp(instance, *p)) WriteProperty(instance, *p, prefix, out);
  // Set only after the loop above, because writing sub-objects there runs this method again with
  // other targets. The old values are put back afterwards, so DefineProperty adds to the list and
  // prefix of the object being written.
  auto* savedOut = FDefineOut;
  std::string savedPrefix = FDefinePrefix;
  FDefineOut = &out;
  FDefinePrefix = prefix;
  instance->DefineProperties(this);
  FDefineOut = savedOut;
  FDefinePrefix = savedPrefix;
}

// Produces the forms that FindReference understands: a plain name for the root and for what it
// owns or what has no owner, otherwise "Owner.Name".
std::string TWriter::ReferenceName(TComponent* c) const {
  if (c == FRoot) return c->GetName();
  TComponent* owner = c->GetOwner();
  if (!owner || owner == FRoot) return c->GetName();
  return owner->GetName() + "." + c->GetName();
}

// Adds the line for one published property, or nothing if the value is the default, is empty or
// has no form in the text. Sub-objects add their own lines instead of a single one.
void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix,
                            std::vector<TFormProp>& out) {
  TFormValue v;
  std::string name = prefix + prop.Name;
  switch (prop.Kind) {
    case tkClass: {
      TObject* o = GetObjectProp(instance, prop);
      if (!o) return;
      auto* comp = dynamic_cast<TComponent*>(o);
      // An independent component is written as a reference by name and therefore needs a name. One
      // with csSubComponent belongs to its holder and is written out like any other sub-object.
      if (comp && !comp->GetComponentStyle().Contains(csSubComponent)) {
        if (comp->GetName().empty()) return;
        v.Type = TValueType::vaIdent;
        v.Str = ReferenceName(comp);
      } else if (auto* coll = dynamic_cast<TCollection*>(o)) {
        if (coll->GetCount() == 0) return;
        v.Type = TValueType::vaCollection;
        for (int i = 0; i < coll->GetCount(); ++i) {
          std::vector<TFormProp> item;
          WriteProperties(coll->GetItem(i), std::string(), item);
          v.Items.push_back(std::move(item));
        }
      } else if (auto* sub = dynamic_cast<TPersistent*>(o)) {
        // The properties of a sub-object go into the same list under a longer prefix, giving lines
        // such as "Font.Size = 9", which ReadProperties splits again.
        WriteProperties(sub, name + ".", out);
        return;
      } else {
        return;
      }
      break;
    }
    case tkMethod: {
      TAnyDelegate d = GetMethodProp(instance, prop);
      // Only handlers that belong to the root are written, because a method name in the text is
      // bound to the root when it is read.
      if (!d.Assigned() || !FRoot || d.Method().Data != static_cast<const void*>(FRoot)) return;
      std::string method = FRoot->ClassType()->MethodName(d.Method().Code);
      if (method.empty() && FOnFindMethodName) method = FOnFindMethodName(d.Method());
      if (method.empty()) return;
      v.Type = TValueType::vaIdent;
      v.Str = method;
      break;
    }
    case tkInterface: return;
    default: {
      // Defaults are left out, so reading the text restores them only in an object that still has
      // them; a property missing from the text is not touched.
      if (IsDefaultPropValue(instance, prop)) return;
      switch (prop.Kind) {
        case tkInteger:
        case tkInt64:
          v.Type = TValueType::vaInt;
          v.Int = GetOrdProp(instance, prop);
          break;
        case tkEnumeration:
          if (prop.PropType() == TypeInfoBoolean()) {
            v.Type = GetOrdProp(instance, prop) ? TValueType::vaTrue : TValueType::vaFalse;
          } else {
            v.Type = TValueType::vaIdent;
            v.Str = GetEnumProp(instance, prop);
          }
          break;
        case tkSet: {
          v.Type = TValueType::vaSet;
          std::string text = GetSetProp(instance, prop);
          std::size_t start = 0;
          // Splits the comma-separated names: in "a,b" the first pass takes "a" and moves start to
          // 2, the second takes "b" and moves it to 4, past the length of 3. The test for an empty
          // text keeps an empty set from getting one empty element.
          while (!text.empty() && start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            v.SetItems.push_back(text.substr(start, comma - start));
            start = comma + 1;
          }
          break;
        }
        case tkFloat:
          v.Type = TValueType::vaExtended;
          v.Float = GetFloatProp(instance, prop);
          break;
        case tkVariant: {
          Variant var = GetVariantProp(instance, prop);
          // Boolean is tested ahead of the ordinals so that it is written as True or False and not
          // as a number. Variants of other types are not written.
          if (var.IsNull()) v.Type = TValueType::vaNull;
          else if (var.VarType() == varBoolean) v.Type = var.RawBool() ? TValueType::vaTrue : TValueType::vaFalse;
          else if (var.IsOrdinal()) {
            v.Type = TValueType::vaInt;
            v.Int = var.AsInt64();
          } else if (var.IsFloat()) {
            v.Type = TValueType::vaExtended;
            v.Float = var.AsDouble();
          } else if (var.IsStr()) {
            v.Type = TValueType::vaString;
            v.Str = var.RawStr();
          } else {
            return;
          }
          break;
        }
        default:
          v.Type = TValueType::vaString;
          v.Str = GetStrProp(instance, prop);
      }
    }
  }
  out.push_back(TFormProp{name, std::move(v), 0});
}

// Runs the callback and turns what it emits into properties of the object being written. Each
// value written outside a list becomes a line of its own under the same name, so several values
// belong between WriteListBegin and WriteListEnd.
void TWriter::DefineProperty(std::string_view name, const TReaderProc&, const TWriterProc& writeData, bool hasData) {
  if (!hasData || !writeData || !FDefineOut) return;
  // Both buffers are emptied first, since a callback that threw earlier may have left values
  // behind.
  FWritten.clear();
  FValueStack.clear();
  writeData(this);
  if (!FValueStack.empty()) throw EWriteError("Unbalanced WriteListBegin in property " + std::string(name));
  for (TFormValue& v : FWritten) FDefineOut->push_back(TFormProp{FDefinePrefix + std::string(name), std::move(v), 0});
  FWritten.clear();
}

// A value goes into the innermost open list, or straight to the result if none is open.
void TWriter::Emit(TFormValue v) {
  if (!FValueStack.empty()) FValueStack.back().List.push_back(std::move(v));
  else FWritten.push_back(std::move(v));
}

void TWriter::WriteBoolean(bool b) {
  TFormValue v;
  v.Type = b ? TValueType::vaTrue : TValueType::vaFalse;
  Emit(std::move(v));
}

void TWriter::WriteInteger(Int64 i) {
  TFormValue v;
  v.Type = TValueType::vaInt;
  v.Int = i;
  Emit(std::move(v));
}

void TWriter::WriteFloat(double d) {
  TFormValue v;
  v.Type = TValueType::vaExtended;
  v.Float = d;
  Emit(std::move(v));
}

void TWriter::WriteString(std::string_view s) {
  TFormValue v;
  v.Type = TValueType::vaString;
  v.Str = std::string(s);
  Emit(std::move(v));
}

// The text is printed without quotes, so it has to be a valid identifier for the parser to read it
// back.
void TWriter::WriteIdent(std::string_view s) {
  TFormValue v;
  v.Type = TValueType::vaIdent;
  v.Str = std::string(s);
  Emit(std::move(v));
}

void TWriter::WriteListBegin() {
  TFormValue v;
  v.Type = TValueType::vaList;
  FValueStack.push_back(std::move(v));
}

void TWriter::WriteListEnd() {
  if (FValueStack.empty()) throw EWriteError("WriteListEnd without WriteListBegin");
  // The finished list is taken off the stack before it is emitted, so that it lands in the list
  // around it and not in itself.
  TFormValue v = std::move(FValueStack.back());
  FValueStack.pop_back();
  Emit(std::move(v));
}

// ---------------------------------------------------------------------------
// Services
// ---------------------------------------------------------------------------

std::string ComponentToString(TComponent* root) {
  TWriter w(root);
  return w.WriteComponentText(root);
}

void ReadComponentFromString(std::string_view text, TComponent* root) {
  TReader r(text);
  r.ReadRootComponent(root);
}

// The text is parsed here only to learn the class of the top object; the reader parses it again to
// fill the new component. If that fails, the component is freed and the error passed on.
TComponent* CreateComponentFromString(std::string_view text, TComponent* owner) {
  TFormObject top = ParseFormText(text);
  const TClassInfo* cls = FindClass(top.ClassName);
  TComponent* root = cls->CreateComponent(owner);
  try {
    ReadComponentFromString(text, root);
  } catch (...) {
    root->Free();
    throw;
  }
  return root;
}

// Copies a component by writing it to text and reading that back under the same owner. The suffix
// keeps names apart: with "_2", Panel1 and its child Edit1 become Panel1_2 and Edit1_2, and
// references between them lead to the copies, while references to other components stay with the
// originals. With update set, components that already have the suffixed names are filled instead
// of created.
TComponent* CloneComponent(TComponent* source, TComponent* parent, const std::string& suffix, bool update,
                           const TSetNameEvent& onSetName) {
  if (!source) return nullptr;
  TComponent* owner = source->GetOwner();
  if (!owner) throw EComponentError("Cannot clone " + source->GetName() + ": it has no owner");
  // The owner serves as root for both writing and reading, so its other components are referred to
  // by plain name and the copy keeps event handlers that belong to the owner.
  TWriter w(owner);
  std::string text = w.WriteComponentText(source);
  TReader r(text);
  r.SetRoot(owner);
  r.SetOwner(owner);
  r.SetParent(parent);
  r.SetSuffix(suffix);
  r.SetUpdate(update);
  r.SetOnSetName(onSetName);
  return r.ReadComponent();
}

}  // namespace rtl
