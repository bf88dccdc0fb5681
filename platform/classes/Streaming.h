// Form files: a reader and a writer of component trees in a readable text
// form, and the clone service built on them.
//
//   object Form1: TMyForm
//     Caption = 'Orders'
//     Options.Size = 3            <- nested object (option object) property
//     Anchors = [akLeft, akTop]   <- set
//     Lines.Strings = (           <- list from DefineProperties
//       'a'
//       'b')
//     Items = <                   <- collection
//       item
//         Caption = 'first'
//       end>
//     Target = Button1            <- component reference, resolved after load
//     OnClick = Button1Click      <- method published by the root's class
//     object Button1: TMyButton   <- child (GetChildren order)
//     end
//   end
//
// Only stored, non-default properties are written. On reading, a component's
// properties are assigned in published order (ancestors first) whatever their
// order in the file; properties the class does not publish go to its
// DefineProperties; references are resolved after the whole tree is read,
// then Loaded runs on every component read, in reading order (depth first).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Component.h"

namespace rtl {

class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader*)>;
using TWriterProc = std::function<void(TWriter*)>;

/// Kinds of values in a form file.
enum class TValueType { vaNull, vaList, vaInt, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaSet, vaNil, vaCollection };

struct TFormProp;

/// One value of a form file.
struct TFormValue {
  TValueType Type = TValueType::vaNull;
  Int64 Int = 0;
  double Float = 0;
  std::string Str;                            // vaString, vaIdent
  std::vector<std::string> SetItems;          // vaSet
  std::vector<TFormValue> List;               // vaList
  std::vector<std::vector<TFormProp>> Items;  // vaCollection
};

/// "Name = value" (Name may be dotted: "Options.Size").
struct TFormProp {
  std::string Name;
  TFormValue Value;
  int Line = 0;
};

/// One "object Name: TClass ... end" block.
struct TFormObject {
  std::string Name;
  std::string ClassName;
  std::vector<TFormProp> Props;
  std::vector<TFormObject> Children;
  int Line = 0;
};

/// Parses form-file text; raises EReadError with the line on bad syntax.
TFormObject ParseFormText(std::string_view text);
/// Prints a form object as form-file text (two-space indents, CR LF free:
/// lines end in "\n").
std::string FormObjectToText(const TFormObject& obj);

/// Base of the reader and the writer: what DefineProperties talks to.
class TFiler {
 public:
  virtual ~TFiler() = default;
  /// Declares a property that is not published. The reader calls `readData`
  /// when the file holds it; the writer calls `writeData` when `hasData`.
  virtual void DefineProperty(std::string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                              bool hasData) = 0;
  TComponent* GetRoot() const { return FRoot; }
  void SetRoot(TComponent* root) { FRoot = root; }

 protected:
  TComponent* FRoot = nullptr;
};

/// Event that may change the name a component gets while it is read.
using TSetNameEvent = TDelegate<void(TReader*, TComponent*, std::string&)>;
/// Finds a handler the root class does not compile (a designer's method
/// table): the delegate for the name and event type, unassigned when none.
using TFindMethodEvent = TDelegate<TAnyDelegate(const std::string& name, const TTypeInfo* type)>;
/// Names a handler the root class does not compile; "" when none.
using TFindMethodNameEvent = TDelegate<std::string(const TMethod& method)>;

/// Reads components from form-file text.
class TReader : public TFiler {
 public:
  explicit TReader(std::string_view text);

  /// Reads the top object into an existing root (the form itself).
  void ReadRootComponent(TComponent* root);
  /// Reads the top object as a new component owned by Owner (default: the
  /// root) under Parent; in Update mode into the existing component of the
  /// (suffixed) name when there is one. Returns the component.
  TComponent* ReadComponent();

  TComponent* GetOwner() const { return FOwner; }
  void SetOwner(TComponent* v) { FOwner = v; }
  TComponent* GetParent() const { return FParent; }
  void SetParent(TComponent* v) { FParent = v; }
  /// Appended to the name of every component read.
  void SetSuffix(const std::string& v) { FSuffix = v; }
  /// Reads into existing components of the same (suffixed) name.
  void SetUpdate(bool v) { FUpdate = v; }
  void SetOnSetName(const TSetNameEvent& v) { FOnSetName = v; }
  /// Asked for a handler name the root's class has no method of.
  void SetOnFindMethod(const TFindMethodEvent& v) { FOnFindMethod = v; }
  /// References that named no component (left null).
  const std::vector<std::string>& GetUnresolvedReferences() const { return FUnresolved; }

  void DefineProperty(std::string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  /// The name (as written in the file) of the property being offered to
  /// DefineProperties, "" at any other time: an object that accepts names it
  /// does not know in advance (legacy files) defines a property of this name.
  std::string GetPropName() const { return FDefinedValue ? FDefinedName : std::string(); }

  // Value readers for DefineProperty callbacks.
  TValueType NextValue() const;
  bool ReadBoolean();
  int ReadInteger();
  Int64 ReadInt64();
  double ReadFloat();
  std::string ReadString();
  std::string ReadIdent();
  void ReadListBegin();
  bool EndOfList() const;
  void ReadListEnd();

 private:
  struct Fixup {
    TObject* Instance;
    const TPropInfo* Prop;
    std::string Name;
  };
  struct Cursor {
    const std::vector<TFormValue>* Values;
    std::size_t Pos;
  };

  void ReadComponentData(TComponent* instance, const TFormObject& node);
  TComponent* ReadChild(const TFormObject& node, TComponent* parent);
  void ReadProperties(TPersistent* instance, const std::vector<const TFormProp*>& props, const std::string& path);
  void ReadProperty(TPersistent* instance, const TPropInfo& prop, const TFormValue& value, const std::string& path);
  void ReadCollection(class TCollection* coll, const TFormValue& value, const std::string& path);
  const TFormValue& Take(const char* what);
  void FinishLoad();
  void AbandonLoad();
  TComponent* FindReference(const std::string& name) const;

  TFormObject FTop;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  std::string FSuffix;
  bool FUpdate = false;
  TSetNameEvent FOnSetName;
  TFindMethodEvent FOnFindMethod;
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FCreated;
  std::vector<Fixup> FFixups;
  std::vector<std::pair<std::string, std::string>> FRenamed;  // name in file -> name given
  std::vector<std::string> FUnresolved;
  // DefineProperty matching.
  std::string FDefinedName;
  const TFormValue* FDefinedValue = nullptr;
  bool FDefinedFound = false;
  std::vector<Cursor> FCursors;
};

/// Writes components as form-file text.
class TWriter : public TFiler {
 public:
  /// `root` names references and finds event handlers (the form).
  explicit TWriter(TComponent* root);

  /// The component with its properties and GetChildren children.
  TFormObject WriteComponent(TComponent* component);
  /// Text of WriteComponent.
  std::string WriteComponentText(TComponent* component);
  /// Asked for the name of a root's handler its class has no method of.
  void SetOnFindMethodName(const TFindMethodNameEvent& v) { FOnFindMethodName = v; }

  void DefineProperty(std::string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;

  // Value writers for DefineProperty callbacks.
  void WriteBoolean(bool v);
  void WriteInteger(Int64 v);
  void WriteFloat(double v);
  void WriteString(std::string_view v);
  void WriteIdent(std::string_view v);
  void WriteListBegin();
  void WriteListEnd();

 private:
  void WriteProperties(TPersistent* instance, const std::string& prefix, std::vector<TFormProp>& out);
  void WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix,
                     std::vector<TFormProp>& out);
  void Emit(TFormValue v);
  std::string ReferenceName(TComponent* c) const;

  TFindMethodNameEvent FOnFindMethodName;
  std::vector<TFormProp>* FDefineOut = nullptr;
  std::string FDefinePrefix;
  std::vector<TFormValue> FValueStack;  // lists being written
  std::vector<TFormValue> FWritten;     // top-level values of one defined property
};

/// The component tree under `root` as form-file text.
std::string ComponentToString(TComponent* root);
/// Reads form-file text into an existing root.
void ReadComponentFromString(std::string_view text, TComponent* root);
/// Creates the root named by the text (its class must be registered) owned by
/// `owner`, and reads it.
TComponent* CreateComponentFromString(std::string_view text, TComponent* owner);

/// Copies a control subtree: writes `source` (with its GetChildren tree) and
/// reads it back owned by the source's owner under `parent`, each name given
/// `suffix`. With `update` the copy goes into the existing "<name><suffix>"
/// components instead. References to components of the subtree point to the
/// copies; other references stay. Returns the copy of `source`.
TComponent* CloneComponent(TComponent* source, TComponent* parent, const std::string& suffix, bool update = false,
                           const TSetNameEvent& onSetName = nullptr);

}  // namespace rtl
