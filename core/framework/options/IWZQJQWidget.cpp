/*
 * Brings a widget's first render and its later changes through one writer method. A null member
 * list asks for the first render; a list, even an empty one, asks for the changes of a callback.
 * Changed options look up the owner chain for that writer and fall back to plain option setters,
 * while other changes queue ChangesScript as an event that gathers them when it is called. Method
 * calls are instead built as text and handed to the container at once.
 */
#include "core/framework/options/IWZQJQWidget.h"

#include <algorithm>
#include <utility>

#include "core/framework/common/IWZQJQOptionsSupport.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQWidgetOptions, "IWZQJQWidget") {}

std::string ZQWidgetRenderScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, lines));
}

IIWZQWidgetWriter* TIWZQJQWidgetOptions::GetWidgetWriter() {
  // The walk starts at the owner, not at this object, and the nearest writer wins, so options
  // nested several levels deep still reach it.
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* w = dynamic_cast<IIWZQWidgetWriter*>(o)) return w;
  return nullptr;
}

void TIWZQJQWidgetOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* w = GetWidgetWriter())
    w->WriteWidgetScript(AScript, AMembers);
  else
    ZQJQWidgetOptionSetters(AScript, GetWidgetElement(), GetWidgetName(), this, AMembers);
}

std::string TIWZQJQWidgetOptions::GetWidgetElement() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetIDJQuery() : std::string();
}

std::string TIWZQJQWidgetOptions::jsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  return ZQWidgetCallText(GetWidgetElement(), GetWidgetName(), AMethod, AArgs);
}

void TIWZQJQWidgetOptions::Call(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  Send(jsCall(AMethod, AArgs));
}

void TIWZQJQWidgetOptions::Send(const std::string& AScript) {
  // Options without a container have nowhere to send to, and the script is dropped without an
  // error.
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(AScript + ";", true, true);
}

std::string IIWZQWidgetWriter::ChangesScript(rtl::TObject*, const std::string&) {
  // The container's statements run on into the writer's as the answer's
  // scripts always have.
  std::string common;
  if (FCommonChanges) {
    for (auto& [key, script] : *FCommonChanges) common += script;
    // Released once read, so the same statements are not sent again with the next answer.
    FCommonChanges.reset();
  }
  TIWZQJScript lines;
  // The list is empty but not null: null would make the writer produce its whole first render
  // again. TZQPartWriter, for one, writes nothing when it gets this list.
  TIWZQResponseMemberList none(nullptr);
  WriteWidgetScript(&lines, &none);
  return common + lines.GetText();
}

void IIWZQWidgetWriter::QueueCommonChange(IIWZQResponseQueue* AQueue, std::string_view AKey, std::string AScript) {
  if (!FCommonChanges) FCommonChanges = std::make_unique<std::vector<std::pair<std::string, std::string>>>();
  auto& changes = *FCommonChanges;
  // A key holds one script, the latest, in the place where it was first queued: queueing k1, k2
  // and k1 again leaves k1 with its second text, then k2.
  auto at = std::find_if(changes.begin(), changes.end(), [&](const auto& c) { return c.first == AKey; });
  if (at != changes.end())
    at->second = std::move(AScript);
  else
    changes.emplace_back(std::string(AKey), std::move(AScript));
  ZQQueueChanges(AQueue, this);
}

void ZQMarkChange(IIWZQJSContainer* AControl, IIWZQWidgetWriter* AWriter, TZQChangeSet& AChanges, int ARow,
                  const void* AItem) {
  // Tested before Mark, so a change made while no ajax response is being generated leaves no mark
  // behind for a later one.
  if (!AControl->GetGenerateAjaxResponse(nullptr)) return;
  AChanges.Mark(AItem, ARow);
  ZQQueueChanges(AControl, AWriter);
}

void ZQQueueChanges(IIWZQResponseQueue* AQueue, IIWZQWidgetWriter* AWriter) {
  // Name and method are the same for each change of one writer, so a response list that matches on
  // both keeps a single event for them.
  AQueue->AddJavaScriptToAjaxResponse("WidgetChanges", TIWZQAjaxReponseScriptEvent(AWriter, &IIWZQWidgetWriter::ChangesScript),
                                      false, true);
}

std::string ZQConfirmScript(std::string_view AQuestion) {
  if (AQuestion.empty()) return {};
  const std::string& n = TIWZQJScript::LineBreak();
  // The "return false" leaves the function this text stands in, so it belongs in a function body,
  // ahead of the statements it guards. The question passes through Str, so quotes in it cannot end
  // the literal.
  return TZQScriptWriter("var res = window.confirm(").Str(AQuestion).Code(");").Code(n).Code("if(!res) return false;").Code(n).Take();
}

std::string ZQJQWidgetCreate(const std::string& AElement, std::string_view AWidget, TIWZQJSon* AOptions) {
  // The result is an expression without a closing semicolon, which the caller can chain on or end
  // itself.
  return TZQScriptWriter(AElement)
      .Code(".").Code(AWidget).Code("(")
      .Code(AOptions->GetJSon()->AsJSon(AOptions->JSonIdent(), AOptions->JSonEscape(), AOptions->JSonNameQuote()))
      .Code(")")
      .Take();
}

std::string ZQJQWidgetCall(const std::string& AElement, std::string_view AWidget, std::string_view AMethod) {
  return ZQWidgetCallText(AElement, AWidget, AMethod);
}

bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, std::string_view AWidget,
                             TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  return ZQJQWidgetOptionSetters(AScript, AElement, "ui", AWidget, AOptions, AChanged);
}

bool ZQJQWidgetOptionSetters(TIWZQJScript* AScript, const std::string& AElement, const std::string& ATarget,
                             std::string_view AWidget, TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged) {
  return TZQWidgetOps(AScript).Options(TZQPart::Expr(AElement), TZQPart::Expr(ATarget), AWidget, AOptions, AChanged);
}

}  // namespace zq

namespace zq {

void ZQWritePluginScript(TIWZQJScript* AScript, const std::string& AElement, TIWZQJQWidgetOptions* AOptions,
                         TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Expr(AElement);
  // In a callback the plugin already exists, so only its changed options are written and it is not
  // created again.
  if (AChanged) {
    ops.Options(self, AOptions->GetWidgetName(), AOptions, AChanged);
    return;
  }
  const ISuperObject json = AOptions->GetJSon();
  // Options that give no JSON still create the plugin, with an empty object as its argument.
  ops.At(self).Create(AOptions->GetWidgetName(), json ? json : SO("{}"));
}

}  // namespace zq
