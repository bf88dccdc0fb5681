// What the text inputs share that host a framework input in a region (the
// edit and the memo Ex): the inner input's name, the letter case, the
// disabled class of the element and its label, the form validation's script
// and posted validity, and the data-aware steps (the link, the text written
// into the field, the read-only input that starts editing on a key).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace iw {
class TIWBaseControl;
}

namespace zq {

class TIWZQJScript;
class TIWZQJQValidateOptions;

/// How an input changes the letter case of its text.
RTL_ENUM(TIWZQCharCase, zqccNormal, zqccLowerCase, zqccUpperCase)

/// `AText` in the letter case.
std::string ZQCharCaseText(TIWZQCharCase ACase, const std::string& AText);

/// Names the inner input after its host (`AHostName` + "Inner"), keeping its
/// text.
void ZQNameInnerInput(iw::TIWBaseControl* AInner, const std::string& AHostName);

/// Makes a change of the inner input (`AChange`: its text, its enabled or
/// read-only state) that its host's one item answers when `AByHost` (the
/// host's change set writes the same state): the inner input sends no
/// element update for it. An update already due for another change of the
/// inner input still goes.
void ZQInnerChangeSentByHost(iw::TIWBaseControl* AInner, bool AByHost, const std::function<void()>& AChange);

/// The disabled class of the input's element and of its label, on or off:
/// "<element>.addClass("ui-state-disabled");" and the label's line.
std::string ZQDisabledClassScript(TIWZQJQContainer* AInput, bool AEnabled);

/// A picker's changed "disabled" option as its widget's disable or enable
/// call with the disabled class following it; the member leaves `AChanged`
/// so the ordinary setters skip it. Nothing when it did not change.
void ZQWriteDisabledSwitch(TZQWidgetOps& AOps, const TZQPart& AElement, std::string_view AWidget, bool ADisabled,
                           const TZQJSonMember* AMember, TIWZQResponseMemberList* AChanged);

/// The rules and messages of the options' own input in the plug-in's
/// settings `ASettings`, as one object for `rules("add", ...)` (empty when
/// the options have no input).
ISuperObject ZQValidateOwnRules(TIWZQJQValidateOptions* AOptions, const ISuperObject& ASettings);
/// The validation's start-up lines on `AElement`: the additional script,
/// the form's validator made with the settings or, when another control
/// made it first, the input's own rules added to it, and the silent
/// validity check.
void ZQAddValidateScript(TIWZQJScript& AScript, TIWZQJQValidateOptions* AOptions, const std::string& AElement,
                         bool AIndent);
/// Takes a posted validity: only under "<input>_ISVALID" exactly and only a
/// Boolean; answers whether the name was the validity's.
bool ZQTakePostedValidity(TIWZQJQValidateOptions* AOptions, const std::string& AInputName, const std::string& AName,
                          const std::string& AValue);

/// Sets `AList` to the values of a delimited text, split by its delimiter,
/// quote and strictness, in one pass; a sorted list is sorted once, its
/// duplicates dropped unless it accepts them.
void ZQSetDelimitedList(std::string_view AText, rtl::TStringList& AList);
/// ZQSetDelimitedList for a list a visitor posted, bounded by the server's
/// MaxPostedListBytes and MaxPostedListItems: a longer list raises
/// EIWZQJQuery and leaves `AList` as it was.
void ZQReadPostedList(std::string_view AText, rtl::TStringList& AList);

/// `AText` HTML-escaped with every match of `ATerm` (left to right, without
/// overlap) between "<b>" and "</b>". Without case, letters are compared by
/// code point through the class library's fold, so a match keeps its place
/// in the text whatever the byte lengths of its letters.
std::string ZQMarkTermHTML(const std::string& AText, const std::string& ATerm, bool AIgnoreCase);

/// The field link of a control whose link class is TIWZQFieldDataLink.
TIWZQFieldDataLink* ZQFieldDataLinkOf(TIWZQJSContainer* AControl);
/// Writes a text into the link's field (an empty text clears it), then
/// OnUpdateField with `ASender`.
void ZQWriteLinkedText(TIWZQFieldDataLink* ALink, const std::string& AText, rtl::TObject* ASender);

/// What a text input with Enabled and ReadOnly is to the data-link steps:
/// scoEnable drives Enabled, scoReadOnly drives ReadOnly; the edit class
/// follows Enabled and not ReadOnly; `AShow` shows a field (null: none).
template <class C>
TZQLinkedInput ZQReadOnlyLinkedInput(C* AInput, std::function<void(db::TField*)> AShow) {
  TZQLinkedInput in;
  in.Control = AInput;
  in.Element = AInput->GetIDJQuery();
  in.GetEnabled = [AInput] { return AInput->GetEnabled() && !AInput->GetReadOnly(); };
  in.SetEnabled = [AInput](bool AValue) { AInput->SetEnabled(AValue); };
  in.ApplyEditing = [AInput](TIWZQFieldDataLinkStateChangeOperation AOperation, bool AEditing) {
    if (AOperation == scoEnable) AInput->SetEnabled(AEditing);
    if (AOperation == scoReadOnly) AInput->SetReadOnly(!AEditing);
  };
  in.ShowField = std::move(AShow);
  return in;
}

/// The design view's element of an input whose region carries classes of
/// its own (`AClass`, none when empty) rather than the input's Css: the
/// control's design tag inside a DIV named by its HTML name.
iw::TIWHTMLTagPtr ZQInputDesignHTML(TIWZQJSContainer* AInput, iw::TIWHTMLTag* AStyleSheets, const std::string& AClass);

/// Refuses a posted text its input cannot read: EConvertError "'<text>' is
/// not a valid <what>" ("date", "time", "date and time"), raised before the
/// input or its field changes.
[[noreturn]] void ZQRefusePostedText(const std::string& AText, const char* AWhat);

/// Whether a text input starts editing its record when a key is typed into
/// it: its link has scoReadOnly on an AutoEdit source with a data set (never
/// in the designer).
bool ZQStartsEditingOnKey(TIWZQJSContainer* AInput);
/// The start-editing callback's name: the input's HTML name + ".DoStartEditing".
std::string ZQStartEditingCallbackName(TIWZQJSContainer* AInput);
/// Registers the input's start-editing callback, which runs `AStart`, and
/// queues the keydown script that calls it when a key the page function
/// `AKeyTest` accepts (a letter or digit) is typed while the input is
/// read-only; the keys typed until its answer makes the input writable are
/// kept and typed in then (`ZQStartEditingKey`, zq.common.js).
void ZQRegisterStartEditing(TIWZQJSContainer* AInput, std::function<void()> AStart,
                            const std::string& AKeyTest = "IsAlphaNumericKey");
/// Takes the callback away again (outside the designer).
void ZQUnregisterStartEditing(TIWZQJSContainer* AInput);
/// The callback's work: only while the input is visible and enabled and
/// still starts editing on a key, the record goes into edit state.
void ZQStartEditing(TIWZQJSContainer* AInput, bool AEnabled);

}  // namespace zq
