// One road for a widget's scripts. A widget writes them in one method,
// WriteWidgetScript(AScript, AChanged): with AChanged null the start-up call
// and its bindings (the first render), otherwise only the setters of the
// changed members. GetRenderScript and the option object's
// GetMemberSetterScriptParts both come from it, so the first render and a
// callback update walk the same member table through the same writer: the
// literal with bare names, the setters with quoted names and full escaping.
// The jQuery UI widget calls every widget shares live here once. The script
// itself is written as typed operations (IWZQJQWidgetOps.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

class TIWZQJQWidgetOptions;

/// The writer of a widget's scripts.
class IIWZQWidgetWriter {
 public:
  virtual ~IIWZQWidgetWriter() = default;
  /// Start-up call and bindings (`AChanged` null), or the setters of the
  /// members left in `AChanged`.
  virtual void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) = 0;
  /// The callback operations with no option changed (the writer's change
  /// set alone): the script of the keyed item ZQQueueChanges queues.
  std::string ChangesScript(rtl::TObject* ASender, const std::string& AKey);
  /// A statement the framework's container answers for the writer's control
  /// (its visibility, its class, its display) goes out in the delivery of the
  /// writer's change set, ahead of what the writer writes: kept under its
  /// key, the last one set wins. `AQueue` is the control's.
  void QueueCommonChange(IIWZQResponseQueue* AQueue, std::string_view AKey, std::string AScript);

 protected:
  /// The script most widgets write: in a callback (`AChanged` set) the
  /// setters of the changed option members on `AElement`, and nothing else;
  /// on the first render the widget created on `AElement` with its options'
  /// literal. Answers whether it wrote the first render, for a writer that
  /// adds what follows the widget's creation.
  static bool WriteOptionsOrCreate(TZQWidgetOps& AOps, const TZQPart& AElement, TIWZQJQWidgetOptions* AOptions,
                                   TIWZQResponseMemberList* AChanged);
  /// The same with `AChain(create)` run on the first render's create
  /// statement, for what the widget's element takes in the same statement.
  template <class F>
  static bool WriteOptionsOrCreate(TZQWidgetOps& AOps, const TZQPart& AElement, TIWZQJQWidgetOptions* AOptions,
                                   TIWZQResponseMemberList* AChanged, F&& AChain);

 private:
  // Made at the first such statement of a callback: an idle control holds
  // one pointer for it.
  std::unique_ptr<std::vector<std::pair<std::string, std::string>>> FCommonChanges;
};

/// Queues the delivery of a writer's change set in a callback answer: one
/// keyed item per writer (marking again finds it queued), whose script the
/// writer makes when the answer is written, each change once with its last
/// value. `AQueue` is the control's.
void ZQQueueChanges(IIWZQResponseQueue* AQueue, IIWZQWidgetWriter* AWriter);

/// A row of a writer's change set changed: while the control answers a
/// callback the row is marked (`AItem` null for the control's own rows) and
/// its delivery queued; otherwise nothing (the first render writes every row).
///   void TIWZQJQCustomGantt::ChangeInBrowser(TBrowserChange AChange) {
///     ZQMarkChange(this, this, FChanges, AChange);
///   }
void ZQMarkChange(IIWZQJSContainer* AControl, IIWZQWidgetWriter* AWriter, TZQChangeSet& AChanges, int ARow,
                  const void* AItem = nullptr);

/// The start-up script of a widget: its writer's lines inside
/// "$(function(){...});" ("" when it writes none).
std::string ZQWidgetRenderScript(IIWZQWidgetWriter* AWriter);

/// The whole of a sub-option class's GetMemberSetterScriptParts (an option
/// object not derived from TIWZQJQWidgetOptions: the rating's, a plugin's
/// settings held by a control): the change goes to the one method of its
/// owner, the first `TOwner` up from `AOptions`, which writes it as it writes
/// every callback; nothing without one.
///   void TIWZQJQRatingOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
///     ZQOwnerWritesChanges<TIWZQJQCustomRating>(this, AMembers, AScript);
///   }
/// The class answers SupportsSetter true for the members it hands on.
template <class TOwner>
void ZQOwnerWritesChanges(const TIWZQJSon* AOptions, TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  static_assert(std::is_base_of_v<IIWZQWidgetWriter, TOwner>, "the owner writes its script in WriteWidgetScript");
  if (TOwner* owner = AOptions->OwnerOf<TOwner>()) static_cast<IIWZQWidgetWriter*>(owner)->WriteWidgetScript(AScript, AMembers);
}

/// The option object of a widget: it applies every change in the browser and
/// its setter script is the widget's own (the first owner that writes one).
class TIWZQJQWidgetOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWidgetOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The owner that writes this object's scripts (null when none does).
  virtual IIWZQWidgetWriter* GetWidgetWriter();
  /// The jQuery UI widget's name ("button", "sortable").
  virtual std::string GetWidgetName() const { return {}; }
  /// The element the widget lives on: the owning control's.
  virtual std::string GetWidgetElement();
  /// "<element>.<widget>("<method>"[,<args>])".
  std::string jsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  /// Sends jsCall(AMethod, AArgs) as a statement through the owning control.
  void Call(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  /// Sends a js<Action> text of this widget as a statement through the
  /// owning control's queue (the one road of the <Action> methods).
  void Send(const std::string& AScript);
  // The methods every jQuery UI widget has.
  std::string jsEnable() { return jsCall("enable"); }
  std::string jsDisable() { return jsCall("disable"); }
  std::string jsWidget() { return jsCall("widget"); }
  std::string jsRefresh() { return jsCall("refresh"); }
  void Enable() { Call("enable"); }
  void Disable() { Call("disable"); }
  void Refresh() { Call("refresh"); }
};

template <class F>
bool IIWZQWidgetWriter::WriteOptionsOrCreate(TZQWidgetOps& AOps, const TZQPart& AElement,
                                             TIWZQJQWidgetOptions* AOptions, TIWZQResponseMemberList* AChanged,
                                             F&& AChain) {
  if (AChanged) {
    AOps.Options(AElement, AOptions->GetWidgetName(), AOptions, AChanged);
    return false;
  }
  auto create = AOps.At(AElement);
  create.Create(AOptions->GetWidgetName(), AOptions);
  AChain(create);
  return true;
}

inline bool IIWZQWidgetWriter::WriteOptionsOrCreate(TZQWidgetOps& AOps, const TZQPart& AElement,
                                                    TIWZQJQWidgetOptions* AOptions,
                                                    TIWZQResponseMemberList* AChanged) {
  return WriteOptionsOrCreate(AOps, AElement, AOptions, AChanged, [](TZQWidgetOps::TStatement&) {});
}

/// The inline style of a control's element: its size in pixels in design
/// mode, else its whole box, then the control's own style.
template <class C>
iw::TCssDeclarationList ZQBoxStyle(C* AControl) {
  iw::TCssDeclarationList style;
  const bool design = AControl->IsDesigning();
  style.Set("width", design ? std::to_string(AControl->GetWidth()) + "px" : std::string("100%"));
  style.Set("height", design ? std::to_string(AControl->GetHeight()) + "px" : std::string("100%"));
  if (AControl->IsStyleStored() && AControl->GetStyle()->GetCount() > 0) style.Merge(AControl->GetStyle()->GetRawStyle());
  return style;
}

/// The "tabindex" of a control's element: "-1" when it is no tab stop, its
/// place in the tab order (from 1) when it has a tab index, else "".
template <class C>
std::string ZQTabIndexAttr(C* AControl) {
  if (!AControl->GetTabStop()) return "-1";
  if (const int order = AControl->getTabOrder(); AControl->GetTabIndex() && order >= 0) return std::to_string(order + 1);
  return {};
}

/// The question asked before a handler runs: "var res = window.confirm(<text>);"
/// and "if(!res) return false;", each ending with the debug line break; ""
/// for no question.
std::string ZQConfirmScript(std::string_view AQuestion);

/// "<element>.<widget>(<literal>)": the option literal in the object's own
/// dialect (bare names).
std::string ZQJQWidgetCreate(const std::string& AElement, std::string_view AWidget, TIWZQJSon* AOptions);
/// "<element>.<widget>("<method>")".
std::string ZQJQWidgetCall(const std::string& AElement, std::string_view AWidget, std::string_view AMethod);
/// Writes "var ui=<element>;" and one `ui.<widget>("option","<name>",<value>);`
/// per member left in `AChanged`, names quoted and values fully escaped. A
/// member set back to its default is sent too: the browser still holds the
/// old value. Answers whether a setter was written.
bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, std::string_view AWidget,
                             TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged);
/// The same with "var ui=<AElement>;" first and each setter called on
/// `ATarget` (a plugin whose setter lines name their element again).
bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, const std::string& ATarget,
                             std::string_view AWidget, TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged);

}  // namespace zq

namespace zq {

/// The script of a plugin its literal starts and whose options are set one
/// by one: with `AChanged` null "<element>.<widget>(<literal>);" (the option
/// literal, bare names; "{}" when it has no member), otherwise the setters of
/// the members left in `AChanged`. The writer of a widget with nothing beside
/// its options (the slide and sticky panels).
void ZQWritePluginScript(TIWZQJScript* AScript, const std::string& AElement, TIWZQJQWidgetOptions* AOptions,
                         TIWZQResponseMemberList* AChanged);

}  // namespace zq
