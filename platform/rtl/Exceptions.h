// The exception classes of the run-time and class libraries.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rtl {

/// Base of every exception the libraries raise. `Message` is the text a user
/// sees; `what()` returns the same text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string msg) : FMessage(std::move(msg)) {}
  const std::string& Message() const noexcept { return FMessage; }
  void SetMessage(std::string msg) { FMessage = std::move(msg); }
  const char* what() const noexcept override { return FMessage.c_str(); }
  /// Name of the exception class as the platform spells it ("EConvertError").
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string FMessage;
};

/// Marks an exception whose message is written for the person who gave the
/// refused value (a required value left empty, a number out of its range): an
/// exception class that also derives from it is shown to a web page's visitor
/// as it is, where other failures show a generic text.
class IVisitorMessage {
 public:
  virtual ~IVisitorMessage() = default;
};

/// Declares an exception class with the message constructor. `Base` may be
/// a qualified name ("rtl::Exception") in other namespaces.
#define RTL_DECLARE_EXCEPTION(Name, Base)                                  \
  class Name : public Base {                                               \
   public:                                                                 \
    explicit Name(std::string msg) : Base(std::move(msg)) {}               \
    const char* ClassName() const noexcept override { return #Name; }      \
  }

RTL_DECLARE_EXCEPTION(EAbort, Exception);
RTL_DECLARE_EXCEPTION(EConvertError, Exception);
RTL_DECLARE_EXCEPTION(EInvalidCast, Exception);
RTL_DECLARE_EXCEPTION(EListError, Exception);
RTL_DECLARE_EXCEPTION(EStringListError, Exception);
RTL_DECLARE_EXCEPTION(EInOutError, Exception);
RTL_DECLARE_EXCEPTION(EAbstractError, Exception);
RTL_DECLARE_EXCEPTION(EPropertyError, Exception);
RTL_DECLARE_EXCEPTION(EVariantError, Exception);
RTL_DECLARE_EXCEPTION(EArgumentException, Exception);
RTL_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);
RTL_DECLARE_EXCEPTION(ENotSupportedException, Exception);
RTL_DECLARE_EXCEPTION(EOSError, Exception);
RTL_DECLARE_EXCEPTION(ERangeError, Exception);
RTL_DECLARE_EXCEPTION(EIntOverflow, Exception);
RTL_DECLARE_EXCEPTION(EZeroDivide, Exception);
RTL_DECLARE_EXCEPTION(EStreamError, Exception);
RTL_DECLARE_EXCEPTION(EFOpenError, EStreamError);
RTL_DECLARE_EXCEPTION(EFCreateError, EStreamError);
RTL_DECLARE_EXCEPTION(EReadError, EStreamError);
RTL_DECLARE_EXCEPTION(EWriteError, EStreamError);
RTL_DECLARE_EXCEPTION(EResNotFound, Exception);
RTL_DECLARE_EXCEPTION(EEncodingError, Exception);
RTL_DECLARE_EXCEPTION(EComponentError, Exception);
RTL_DECLARE_EXCEPTION(EClassNotFound, EStreamError);
RTL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
RTL_DECLARE_EXCEPTION(EInvalidPointer, Exception);
RTL_DECLARE_EXCEPTION(EInvalidOp, Exception);
RTL_DECLARE_EXCEPTION(EOverflow, Exception);

}  // namespace rtl
