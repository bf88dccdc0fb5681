// The page layer's request dispatcher: full pages, callbacks and posts of
// the session's forms (see docs/wire-protocol.md for the browser's side).
#pragma once

#include <string>

#include "platform/classes/StringList.h"
#include "platform/web/IWRequestDispatcher.h"

namespace iw {

class TIWForm;
class TIWServerControllerBase;
class THttpRequest;

/// Answers page, callback and submit requests with the session's forms.
///
/// - Page: the active form (the main form for a new session) as HTML.
/// - Submit: the posted inputs the browser marked changed ("IW_Changed")
///   are applied, then the control named by "IW_Action" gets Submit with
///   "IW_ActionParam", then the active form is rendered.
/// - Callback: the changed inputs are applied, the callback named by the
///   "callback" field (qualified by the active form) runs with the request's
///   fields as name=value lines, then every control whose
///   get_DoRefreshControl answers true adds its update; the answer is XML.
///   An unknown callback or a failing handler gives an "error" answer, a
///   callback of an expired session a "reload" answer.
class TIWPageDispatcher : public TIWRequestDispatcher {
 public:
  void Execute(TIWApplication& session, THttpRequest& request, THttpReply& reply, TIWRequestKind kind) override;
  /// A callback without a session gets the "reload" answer; a submit goes
  /// on to the page's URL (see TIWRequestDispatcher).
  void ExecuteWithoutSession(THttpRequest& request, THttpReply& reply, TIWRequestKind kind) override;

 protected:
  void ExecutePage(TIWApplication& session, THttpRequest& request, THttpReply& reply) override;
  void ExecuteCallback(TIWApplication& session, THttpRequest& request, THttpReply& reply) override;
  void ExecuteSubmit(TIWApplication& session, THttpRequest& request, THttpReply& reply) override;
  /// Writes the active form's page into the reply.
  virtual void RenderActiveForm(TIWApplication& session, THttpReply& reply);
};

/// Applies the posted fields that the browser marked changed to the input
/// controls of `form`: a control that implements IIWMultiInputControl gets
/// SetValueByName per field, any other input control SetValue; uploaded
/// files go to SetFileValue. Answers how many values were applied. A control
/// that raises on its value does not stop the others: every value is
/// delivered, then the first failure is raised again.
int ApplyPostedInputs(TIWForm& form, const THttpRequest& request);

/// The request's fields (query, then form body) as name=value lines, one
/// item per field (values may hold line breaks and "="); the request token
/// is left out.
void BuildCallbackParams(const THttpRequest& request, rtl::TStringList& params);

/// How the asynchronous updates find their components: by the marks the
/// changed controls left (what a callback does), or by asking every
/// component of the form tree (the yardstick the marked walk must match).
enum class TIWAsyncWalk { Marked, Every };

/// Runs the asynchronous updates of a callback: every component of the form
/// tree whose get_DoRefreshControl answers true renders its update
/// (RenderAsyncComponent), then its flag is reset. Only the controls marked
/// for the answer and the containers above them are asked (see
/// TIWContainer::RenderAsyncComponents); TIWAsyncWalk::Every asks all.
void RenderAsyncUpdates(TIWForm& form, TIWAsyncWalk walk = TIWAsyncWalk::Marked);

/// The framework component with an HTML name inside `form`, or null.
rtl::TComponent* FindComponentByHTMLName(TIWForm& form, const std::string& htmlName);

/// Puts the page layer in place: the dispatcher and the "/js/" handler.
void InstallPageLayer(TIWServerControllerBase& controller);
/// InstallPageLayer when the controller has a main-form factory and still
/// the default dispatcher (the server calls it when it starts).
void InstallPageLayerIfNeeded(TIWServerControllerBase& controller);

}  // namespace iw
