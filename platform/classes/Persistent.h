// TPersistent: objects that can be assigned to one another and written to
// form files. TInterfacedPersistent: a persistent object that implements
// interfaces (interfaces here are abstract classes without reference counts;
// the object's lifetime follows its owner).
#pragma once

#include <string>

#include "platform/classes/TypInfo.h"

namespace rtl {

class TFiler;

/// Base of everything that is assigned and streamed.
class TPersistent : public TObject {
  RTL_DECLARE_CLASS(TPersistent, TObject)

 public:
  TPersistent() = default;

  /// Copies `source` into this object. The default asks the source to
  /// AssignTo this object; an unsupported pair raises EConvertError
  /// "Cannot assign a %s to a %s".
  virtual void Assign(TPersistent* source);
  /// The object that owns this one in the persistent tree (a component, or
  /// the object holding a collection or option object), or null.
  virtual TPersistent* GetOwner() const { return nullptr; }
  /// Dotted path of the object for messages and designers:
  /// "Owner.ClassName" by default.
  virtual std::string GetNamePath() const;

 protected:
  /// Copies this object into `dest`; the default raises the assign error.
  virtual void AssignTo(TPersistent* dest);
  /// Declares properties that are not published (legacy names, lists) to the
  /// reader and writer of form files.
  virtual void DefineProperties(TFiler* filer);
  /// Raises EConvertError "Cannot assign a <source> to a <this class>".
  [[noreturn]] void AssignError(TPersistent* source);

  friend class TFiler;
  friend class TReader;
  friend class TWriter;
};

/// A persistent object that implements interfaces; queried with `Supports`.
class TInterfacedPersistent : public TPersistent {
  RTL_DECLARE_CLASS(TInterfacedPersistent, TPersistent)

 public:
  TInterfacedPersistent() = default;
};

/// Copies the published properties of `source` into `dest`: every property
/// `dest` publishes with a setter that `source` also publishes. Object
/// properties copy the reference (not a deep copy); methods only when
/// `copyMethods`; enumerations and sets go by name.
void CopyPublishedProps(TObject* source, TObject* dest, bool copyMethods = false);

}  // namespace rtl
