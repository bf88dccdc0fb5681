// The page layer's state of one session: its forms and the active one, its
// callback registry and the answer of the callback being processed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWHTMLTag.h"

namespace iw {

class TIWForm;

/// One registered callback: the session and its handler, kept under its
/// qualified name. Re-binding replaces the handler; an emptied entry answers
/// without doing anything.
class TIWCallback {
 public:
  TIWCallback(TIWApplication* session, TIWCallbackProc handler) : FSession(session), FHandler(std::move(handler)) {}
  TIWApplication* GetSession() const { return FSession; }
  const TIWCallbackProc& GetHandler() const { return FHandler; }
  void SetHandler(const TIWCallbackProc& handler) { FHandler = handler; }
  /// Calls the handler when it is assigned.
  void Execute(rtl::TStringList* params) const {
    if (FHandler) FHandler(params);
  }

 private:
  TIWApplication* FSession;
  TIWCallbackProc FHandler;
};

/// The callbacks of a session by qualified name (case-insensitive).
class TIWCallBacks {
 public:
  /// The name of a callback as registered for a form: the form's name
  /// (upper-cased) + "." + `name`; `name` alone without a form.
  static std::string QualifiedName(std::string_view name, rtl::TComponent* activeForm);
  /// The entry of a qualified name, or null.
  TIWCallback* Find(std::string_view qualifiedName) const;
  /// Adds an entry (replacing one of the same name) and answers it.
  TIWCallback* Add(std::string_view qualifiedName, TIWCallback callback);
  /// Registers `name` for `form`: a new entry, or the handler of the
  /// existing one replaced unless object and method are already equal.
  TIWCallback* Register(TIWApplication* session, std::string_view name, rtl::TComponent* form,
                        const TIWCallbackProc& handler);
  /// Empties the handler of `name` for `form`; nothing when not registered.
  void Unregister(std::string_view name, rtl::TComponent* form);
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  /// Removes every entry qualified by the form of HTML name `form` (the
  /// form is gone; answers pointers of other entries stay valid).
  void RemoveForm(std::string_view form);

 private:
  // Key: the qualified name upper-cased; an entry stays where it is (Find
  // answers stable pointers) until Clear.
  std::map<std::string, TIWCallback, std::less<>> FItems;
};

/// The answer of one callback: "control" updates and scripts to execute, in
/// the order they were added, or an error. Written as XML (see
/// docs/wire-protocol.md).
class TIWCallBackResponse {
 public:
  /// Adds script for the browser to run. The response puts it into CDATA
  /// sections itself (the one place that writes them): pass the bare script.
  void AddJavaScriptToExecute(std::string_view text);
  /// Adds a control's XML "control" element.
  void AddControlUpdate(TIWHTMLTagPtr xmlTag);
  /// Makes the answer an error answer with this message.
  void SetError(std::string_view message);
  /// Makes the answer tell the page to load itself again (expired session).
  void SetReload();
  bool HasError() const { return !FError.empty(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  /// The XML document.
  std::string Render() const;
  void Clear();

 private:
  std::vector<std::string> FItems;  // XML fragments
  std::string FError;
  bool FReload = false;
};

/// The page layer's state of a session.
class TIWSessionPages {
 public:
  explicit TIWSessionPages(TIWApplication& session);
  ~TIWSessionPages();
  TIWSessionPages(const TIWSessionPages&) = delete;
  TIWSessionPages& operator=(const TIWSessionPages&) = delete;

  TIWApplication& GetSession() const { return FSession; }
  /// The form the browser shows, or null.
  TIWForm* GetActiveForm() const { return FActiveForm; }
  /// The form a control's callbacks are named by: the active form, or the
  /// form being freed while its controls go (a control of a form freed while
  /// another is shown must not empty that form's entry of the same name).
  TIWForm* GetCallBackForm() const { return FFreeing ? FFreeing : FActiveForm; }
  /// Names `form` as the one being freed until the returned scope ends (the
  /// form's destructor holds it while its controls go).
  class TFreeingScope {
   public:
    TFreeingScope(TIWSessionPages& pages, TIWForm* form) : FPages(pages), FSaved(pages.FFreeing) {
      pages.FFreeing = form;
    }
    ~TFreeingScope() { FPages.FFreeing = FSaved; }
    TFreeingScope(const TFreeingScope&) = delete;
    TFreeingScope& operator=(const TFreeingScope&) = delete;

   private:
    TIWSessionPages& FPages;
    TIWForm* FSaved;
  };
  /// Makes a form the active one (TIWForm::Show).
  void SetActiveForm(TIWForm* form);
  /// The forms of the session (made by the application, freed with it).
  const std::vector<TIWForm*>& Forms() const { return FForms; }
  void AddForm(TIWForm* form);
  void RemoveForm(TIWForm* form);
  /// The form before the active one (TIWForm::Hide goes back to it).
  TIWForm* PreviousForm(TIWForm* form) const;
  /// Gives the session its first form through the controller's main-form
  /// factory when it has none; answers the active form (may be null).
  TIWForm* EnsureMainForm();
  /// Frees every form (session end).
  void FreeForms();
  /// Marks a form to be freed after the request (TIWForm::Release).
  void ReleaseForm(TIWForm* form);
  void FreeReleasedForms();
  /// Keeps the session within `budget` forms (0: no limit): frees the forms
  /// shown longest ago, never the active one nor a form never shown (the
  /// application may hold it for later). Call between requests' handlers,
  /// with the session bound to the thread. Answers how many were freed.
  int TrimForms(int budget);
  /// Whether `htmlName` names a form TrimForms freed and that the session
  /// has not made again: a browser still showing its page asks for nothing
  /// that exists.
  bool IsDroppedForm(std::string_view htmlName) const;

  TIWCallBacks& GetCallBacks() { return FCallBacks; }
  TIWCallBackResponse& GetCallBackResponse() { return FResponse; }
  const std::string& GetFormAction() const { return FFormAction; }
  void SetFormAction(std::string value) { FFormAction = std::move(value); }
  /// Messages waiting for the next page (ShowMessage outside callbacks).
  std::vector<std::string>& PendingMessages() { return FPendingMessages; }

 private:
  TIWApplication& FSession;
  std::vector<TIWForm*> FForms, FShowOrder, FReleased;
  // HTML names of the forms TrimForms freed, the latest last (bounded).
  std::vector<std::string> FDropped;
  TIWForm* FActiveForm = nullptr;
  TIWForm* FFreeing = nullptr;
  TIWCallBacks FCallBacks;
  TIWCallBackResponse FResponse;
  std::string FFormAction;
  std::vector<std::string> FPendingMessages;
};

}  // namespace iw
