/*
 * Drives a form designer from a script of text commands. Run feeds trimmed lines to Execute, which
 * picks a branch by the first word and passes unmatched commands to ExecuteSurface and then
 * ExecuteRowPath. The commands share one open form: its root, designer and surface are built by
 * NewRoot or OpenFormText and torn down by CloseForm. Dialogs raised while a command runs are
 * answered from a queue, so the "answer" lines must come before the command that raises the
 * dialog. The constructor puts the host's own hooks in place of the process-wide ones, and the
 * destructor puts the former ones back.
 */
#include "platform/ide/DesignHost.h"

#include <functional>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/ide/DesignEditors.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ProposalEditor.h"
#include "platform/vcl/PngImage.h"

namespace ide {

namespace {

// The designer finds the form by its name as it finds the form's components,
// so a component may not take the form's name, nor the form a component's.
void CheckNameFree(IDesigner* ADesigner, const rtl::TComponent* AComponent, const std::string& AName) {
  // An empty name can't clash, and without a designer there is nothing to search. A component that
  // already holds the name itself passes, so renaming to the current name is allowed. Callers pass
  // a null component for one not yet created, and then any holder of the name is a clash.
  if (!ADesigner || AName.empty()) return;
  const rtl::TComponent* taken = ADesigner->GetComponent(AName);
  if (taken && taken != AComponent) throw rtl::EComponentError("A component named " + AName + " already exists");
}

// The same for a value typed into a row: a component's Name row renames it.
void CheckRowName(IDesigner* ADesigner, TPropertyEditor* ARow, const std::string& AValue) {
  // Only the Name row is checked, whatever its letter case. The row may stand for several objects,
  // so each one that is a component is tested; other persistent objects are passed over.
  if (!rtl::SameText(ARow->GetPropInfo()->Name, "Name")) return;
  for (int i = 0; i < ARow->GetPropCount(); ++i)
    if (auto* c = dynamic_cast<rtl::TComponent*>(ARow->GetComponent(i))) CheckNameFree(ADesigner, c, AValue);
}

// Splits at blanks and tabs into at most AMax items, the last of which takes the rest of the line
// with its inner blanks. With AMax 3, "set Caption Hello big world" gives "set", "Caption" and
// "Hello big world". A blank line gives an empty list.
std::vector<std::string> Words(const std::string& ALine, std::size_t AMax) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < ALine.size()) {
    while (i < ALine.size() && (ALine[i] == ' ' || ALine[i] == '\t')) ++i;
    if (i >= ALine.size()) break;
    // Tested before each new item: when only one place is left, the remaining text fills it. A
    // surplus word therefore ends up inside the last argument and doesn't raise the count, unless
    // the caller asks for more items than the command takes.
    if (out.size() + 1 == AMax) {
      out.push_back(rtl::TrimRight(ALine.substr(i)));
      break;
    }
    std::size_t j = i;
    while (j < ALine.size() && ALine[j] != ' ' && ALine[j] != '\t') ++j;
    out.push_back(ALine.substr(i, j - i));
    i = j;
  }
  return out;
}

// The command word counts too, so "load <path> [<name>]" is checked with 2 and 3.
void Need(const std::vector<std::string>& AWords, std::size_t AMin, std::size_t AMax, const char* AUsage) {
  if (AWords.size() < AMin || AWords.size() > AMax) throw rtl::Exception(std::string("Usage: ") + AUsage);
}

// Writes one row and then, two blanks deeper, the rows below it. A row with choices and a dialog
// comes out as "Color = red [red|blue] ...", and an empty value leaves nothing after the equals
// sign. AEvents is handed down unchanged through the recursion.
void PrintRows(TPropertyEditor* AEditor, std::ostream& AOut, const std::string& AIndent, bool AEvents) {
  std::string value = AEditor->GetValue();
  AOut << AIndent << AEditor->GetName() << " =" << (value.empty() ? "" : " ") << value;
  TPropertyAttributes attrs = AEditor->GetAttributes();
  if (attrs.Contains(paValueList)) {
    std::vector<std::string> values;
    // The editor hands out its choices one by one through the callback, so they are gathered
    // first; the brackets are written only if there was at least one. For event rows the choices
    // are left out of the output.
    AEditor->GetValues([&](const std::string& v) { values.push_back(v); });
    if (!values.empty() && !AEvents) {
      AOut << " [";
      for (std::size_t i = 0; i < values.size(); ++i) AOut << (i ? "|" : "") << values[i];
      AOut << "]";
    }
  }
  if (attrs.Contains(paDialog)) AOut << " ...";
  AOut << "\n";
  if (attrs.Contains(paSubProperties))
    AEditor->GetProperties([&](TPropertyEditor* sub) { PrintRows(sub, AOut, AIndent + "  ", AEvents); });
}

struct TButtonName {
  const char* Name;
  vcl::TModalResult Result;
};
// Read in both directions: QueueAnswer looks up a result by name, ignoring case, and ResultName
// looks up a name by result. A button added here can at once be pressed by a script and be
// reported by name.
constexpr TButtonName ButtonNames[] = {
    {"OK", vcl::mrOk},       {"Cancel", vcl::mrCancel}, {"Abort", vcl::mrAbort},       {"Retry", vcl::mrRetry},
    {"Ignore", vcl::mrIgnore}, {"Yes", vcl::mrYes},     {"No", vcl::mrNo},             {"Close", vcl::mrClose},
    {"Help", vcl::mrHelp},   {"All", vcl::mrAll},       {"NoToAll", vcl::mrNoToAll},   {"YesToAll", vcl::mrYesToAll}};

// A result outside the table is reported as its number, so a form that closes with a value of its
// own still gives a readable line.
std::string ResultName(vcl::TModalResult AResult) {
  for (const auto& b : ButtonNames)
    if (b.Result == AResult) return b.Name;
  return std::to_string(AResult);
}

}  // namespace

TDesignHost::TDesignHost() {
  // Each hook's former value is kept so that the destructor can restore it. The lambdas below
  // capture this, so the host must stay at the same address for as long as they are installed.
  FPreviousLoop = vcl::DefaultEventLoop();
  vcl::SetDefaultEventLoop(&FLoop);
  FPreviousSurface = SetDesignSurface(&FSurface);
  // The engine is only created when something asks for it, so scripts that never do don't pay for
  // it.
  FPreviousEngine = SetDesignEngineSource([this] { return &Engine(); });
  FPreviousServices = SetIDEServices(&FServices);
  // A module created through the services is opened at once and replaces the form that was open.
  // The ancestor's identifier becomes a class name by a leading T: "Form" opens as class "TForm".
  FServices.SetOnOpenModule([this](const TCreatedModule& m) { OpenFormText("T" + m.AncestorIdent, rtl::ReadAllText(m.FormFile)); });
  FPreviousModal = vcl::SetShowModalHandler([this](vcl::TForm* f) { return AnswerForm(f); });
  FPreviousMessage = vcl::SetMessageDlgHandler(
      [this](const std::string& m, vcl::TMsgDlgType t, vcl::TMsgDlgButtons b) { return AnswerMessage(m, t, b); });
}

TDesignHost::~TDesignHost() {
  // The dialog hooks go back first, so anything raised during the teardown below reaches the
  // former handlers and not this half-destroyed host.
  vcl::SetShowModalHandler(std::move(FPreviousModal));
  vcl::SetMessageDlgHandler(std::move(FPreviousMessage));
  // The form goes before the packages are unloaded, since its components may be of classes that
  // live in those packages.
  CloseForm();
  // Plug-ins finalise while the services are still theirs to call.
  auto loaded = FPackages.Loaded();
  // Unloading runs in the reverse of the listed order, and over a copy of the list, because Unload
  // changes what is loaded. Each package has its own try block: one failure must not keep the
  // others loaded, and an exception leaving a destructor would end the program.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    try {
      FPackages.Unload(*it);
    } catch (const std::exception&) {
      // A plug-in that fails to finalise is left to the loader's own end.
    }
  }
  SetIDEServices(FPreviousServices);
  SetDesignEngineSource(std::move(FPreviousEngine));
  // The engine is destroyed after its source hook has been replaced, so nobody can ask this host
  // for it any more, and while the event loop it was given still exists.
  FEngine.reset();
  SetDesignSurface(FPreviousSurface);
  vcl::SetDefaultEventLoop(FPreviousLoop);
}

// The first call creates the engine and later calls return the same one. The design folder is read
// only at that moment, so FDesignFolder has to be set before anything asks for the engine; without
// it the folder is an empty string.
TChromiumEngine& TDesignHost::Engine() {
  if (!FEngine)
    FEngine = std::make_unique<TChromiumEngine>(
        TChromiumSettings::FromEnvironment(FDesignFolder ? FDesignFolder() : std::string()), FLoop);
  return *FEngine;
}

// Makes the root either directly, if the class can be constructed as a component, or through
// FRootFactory. The old form is closed only once one of these ways is open, so a class with
// neither leaves it in place. If the factory returns null, the old form is already gone and the
// call throws.
void TDesignHost::NewRoot(const std::string& AClass) {
  const rtl::TClassInfo* cls = rtl::FindClass(AClass);
  std::shared_ptr<void> keep;
  rtl::TComponent* root = nullptr;
  if (cls->CanConstruct<rtl::TComponent, rtl::TComponent*>()) {
    CloseForm();
    root = cls->CreateComponent(nullptr);
  } else if (FRootFactory) {
    CloseForm();
    root = FRootFactory(cls, keep);
  }
  if (!root) throw rtl::Exception("Class " + AClass + " is no component");
  // Whatever the factory put into keep has to live as long as the root. CloseForm releases the two
  // in the opposite order, root first.
  FRootKeepAlive = std::move(keep);
  FRoot.reset(root);
  rtl::SetDesignState(FRoot.get(), true);
}

void TDesignHost::OpenFormText(const std::string& AClass, const std::string& AText) {
  // Parsing comes before NewRoot, so an exception from unreadable text leaves the current form
  // open. The class named in the text goes to the designer and may differ from AClass, which is
  // the class that gets constructed.
  rtl::TFormObject top = rtl::ParseFormText(AText);
  NewRoot(AClass);
  FDesigner = std::make_unique<TFormDesigner>(FRoot.get(), top.ClassName);
  // The services get the designer before the form is read, so code that runs while components load
  // already finds the current one.
  FServices.SetCurrentDesigner(FDesigner.get());
  try {
    FDesigner->ReadForm(AText);
  } catch (...) {
    // A half-read form must not stay open: everything is closed before the error goes on to the
    // caller.
    CloseForm();
    throw;
  }
  FDesigner->SelectComponent(FRoot.get());
  ShowForm();
}

void TDesignHost::Report(const std::string& ACaption, vcl::TModalResult AResult) {
  // FOut is set by Execute, so a dialog raised before the first command is answered without a line
  // of output.
  if (FOut) *FOut << "dialog " << ACaption << ": " << ResultName(AResult) << "\n";
}

// Steps collect in FPending until "answer press" binds them to a button as one queued answer.
// "answer set Edit1.Text abc" followed by "answer press OK" makes a single answer with one step
// and the result mrOk. Nothing is queued for a dialog until the press line arrives.
void TDesignHost::QueueAnswer(const std::string& ALine) {
  auto w = Words(ALine, 4);
  const char* usage = "answer set <name>.<property> <value> | answer fire <name>.<event> | answer press <button>";
  if (w.size() < 3) throw rtl::Exception(std::string("Usage: ") + usage);
  if (w[1] == "press") {
    Need(w, 3, 3, usage);
    for (const auto& b : ButtonNames)
      if (rtl::SameText(b.Name, w[2])) {
        FAnswers.push_back({std::move(FPending), b.Result});
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // next answer is collected. An unknown button never gets here, and the pending steps then
        // stay.
        FPending.clear();
        return;
      }
    throw rtl::Exception("No button " + w[2]);
  }
  if (w[1] == "complete" || w[1] == "params" || w[1] == "choose") {
    QueueProposalStep(ALine);
    return;
  }
  if (w[1] != "set" && w[1] != "fire") throw rtl::Exception(std::string("Usage: ") + usage);
  // Words was asked for four items, so a surplus word after "fire" makes the count wrong and is
  // refused, while for "set" the fourth item is the value with its blanks.
  Need(w, w[1] == "set" ? 4 : 3, w[1] == "set" ? 4 : 3, usage);
  auto dot = w[2].find('.');
  // The text is cut at the first dot, and both sides must be there: ".Text" and "Edit1." are
  // refused.
  if (dot == std::string::npos || dot == 0 || dot + 1 == w[2].size()) throw rtl::Exception(std::string("Usage: ") + usage);
  FPending.push_back({w[1], w[2].substr(0, dot), w[2].substr(dot + 1), w[1] == "set" ? w[3] : std::string()});
}

vcl::TModalResult TDesignHost::AnswerForm(vcl::TForm* AForm) {
  std::string caption = AForm->GetCaption().empty() ? AForm->ClassName() : AForm->GetCaption();
  // With nothing queued the form counts as cancelled, so an unexpected dialog can't hold up the
  // script.
  if (FAnswers.empty()) {
    Report(caption, vcl::mrCancel);
    return vcl::mrCancel;
  }
  // The answer leaves the queue before its steps run. A step may itself raise a dialog, and that
  // one has to get the next answer and not this one again.
  TAnswer answer = std::move(FAnswers.front());
  FAnswers.pop_front();
  for (const auto& step : answer.Steps) {
    rtl::TComponent* target =
        rtl::SameText(step.Target, AForm->GetName()) ? AForm : AForm->FindComponent(step.Target);
    if (!target) throw rtl::Exception("Component " + step.Target + " not found in " + caption);
    // Proposal steps name no property, so they have to be handled before the property lookup.
    if (RunProposalStep(step, target)) continue;
    const rtl::TPropInfo* p = rtl::GetPropInfo(target, step.Member);
    if (!p) throw rtl::Exception("Property " + step.Member + " does not exist");
    if (step.Action == "set") {
      // The value goes through a property editor, which turns the text into the property's type.
      // No designer is passed, since this is the dialog's own form and not the one being designed.
      auto e = CreatePropertyEditor(target, *p, nullptr);
      if (!e) throw rtl::Exception("Property " + step.Member + " does not exist");
      e->SetValue(step.Value);
    } else {
      // The event is called with the target as its sender. An event with no handler is skipped
      // without an error.
      auto handler = rtl::GetMethodProp(target, *p).As<void(rtl::TObject*)>();
      if (handler) handler(target);
    }
  }
  Report(caption, answer.Result);
  return answer.Result;
}

void TDesignHost::QueueProposalStep(const std::string& ALine) {
  auto w = Words(ALine, 4);
  const char* usage = "answer complete <name> | answer params <name> | answer choose <name> <index>";
  // w[1] can be read before Need, because QueueAnswer has already refused lines with fewer than
  // three words.
  const bool choose = w[1] == "choose";
  Need(w, choose ? 4 : 3, choose ? 4 : 3, usage);
  // Member stays empty here. The index is kept as text and is converted only when the step runs,
  // so a wrong number shows up at the dialog and not at the "answer" line.
  FPending.push_back({w[1], w[2], std::string(), choose ? w[3] : std::string()});
}

bool TDesignHost::RunProposalStep(const TAnswerStep& AStep, rtl::TComponent* ATarget) {
  // False tells AnswerForm that the step is a "set" or "fire" and still has to be done; true means
  // it has been dealt with here.
  if (AStep.Action != "complete" && AStep.Action != "params" && AStep.Action != "choose") return false;
  auto* editor = dynamic_cast<vcl::IProposalEditor*>(ATarget);
  if (!editor) throw rtl::Exception(AStep.Target + " has no proposal lists");
  std::vector<std::string> lines;
  if (AStep.Action == "complete") {
    lines = editor->ProposeCode();
  } else if (AStep.Action == "params") {
    lines = editor->ProposeParams();
  } else {
    int index = 0;
    if (!rtl::TryStrToInt(AStep.Value, index)) throw rtl::Exception("No entry " + AStep.Value);
    lines = editor->ChooseProposal(index);
  }
  if (FOut)
    for (const auto& l : lines) *FOut << l << "\n";
  return true;
}

vcl::TModalResult TDesignHost::AnswerMessage(const std::string& AMsg, vcl::TMsgDlgType, vcl::TMsgDlgButtons AButtons) {
  // Without a queued answer the result is derived from the buttons the box offers. Otherwise the
  // box takes the next answer from the same queue as the forms, so answers must be queued in the
  // order the dialogs appear. Only the button is used, as a message box has no components for
  // steps to act on.
  vcl::TModalResult r = vcl::UnansweredResult(AButtons);
  if (!FAnswers.empty()) {
    r = FAnswers.front().Result;
    FAnswers.pop_front();
  }
  Report(AMsg, r);
  return r;
}

// A root that is no visual control gives a null pointer here, but the designer is passed all the
// same.
void TDesignHost::ShowForm() { FSurface.SetRoot(dynamic_cast<vcl::TControl*>(FRoot.get()), FDesigner.get()); }

void TDesignHost::CloseForm() {
  // Surface and services let go of the designer before it is destroyed, the designer goes before
  // the root it was built on, and what keeps the root alive goes last. Changing this order would
  // leave pointers to freed objects. NewRoot also calls this when no form is open.
  FSurface.SetRoot(nullptr, nullptr);
  FServices.SetCurrentDesigner(nullptr);
  FDesigner.reset();
  FRoot.reset();
  FRootKeepAlive.reset();
}

rtl::TPersistent* TDesignHost::Selected() {
  if (!FDesigner) throw rtl::Exception("No form is open");
  // Exactly one object must be selected; none and several are both refused. The result is a
  // TPersistent and not always a component, so callers that need a component cast it themselves.
  auto sel = FDesigner->GetSelections();
  if (sel.size() != 1) throw rtl::Exception("Select one component first");
  return sel[0];
}

bool TDesignHost::Run(std::istream& AIn, std::ostream& AOut, std::ostream& AErr) {
  std::string line;
  while (std::getline(AIn, line)) {
    std::string t = rtl::Trim(line);
    // Only a line whose first visible character is # is a comment; a # later in the line belongs
    // to the command.
    if (t.empty() || t[0] == '#') continue;
    try {
      Execute(t, AOut);
    } catch (const rtl::EAbort&) {
      // A silent exception, as in the IDE: the operation was called off
      // (a question answered No), nothing failed.
    } catch (const std::exception& e) {
      // Output is flushed first so that the results of earlier commands appear before the error
      // when both streams end up in the same place. The first failing command ends the script.
      AOut.flush();
      AErr << e.what() << "\n";
      return false;
    }
  }
  return true;
}

void TDesignHost::Execute(const std::string& ALine, std::ostream& AOut) {
  // Kept in a member because dialog answers are reported from hooks that don't receive the stream.
  FOut = &AOut;
  // With a limit of 1, Words returns the whole line as one item, so the command still has to be
  // cut off at the first blank. A blank line would make at(0) throw; Run skips such lines.
  std::string cmd = Words(ALine, 1).at(0);
  cmd = cmd.substr(0, cmd.find_first_of(" \t"));
  if (cmd == "load") {
    // The path ends at the first blank, and whatever follows is taken as the name.
    auto w = Words(ALine, 3);
    Need(w, 2, 3, "load <path> [<name>]");
    std::string name = FPackages.Load(w[1], w.size() > 2 ? w[2] : std::string());
    AOut << "loaded " << name << "\n";
  } else if (cmd == "unload") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "unload <name>");
    FPackages.Unload(w[1]);
    AOut << "unloaded " << w[1] << "\n";
  } else if (cmd == "palette") {
    for (const auto& e : GetPalette()) AOut << e.Page << ": " << e.ComponentClass->Name << "\n";
  } else if (cmd == "painters") {
    for (const auto& n : IWGetPaintHandlerNames()) AOut << n << " -> " << IWGetPaintHandlerClass(n)->Name << "\n";
  } else if (cmd == "form") {
    auto w = Words(ALine, 4);
    Need(w, 4, 4, "form <class> <file class> <name>");
    // NewRoot closes the previous form, so it has to come before the new name and designer are
    // set. The first class is the one constructed; the second is handed to the designer, as
    // OpenFormText does with the class named in the text.
    NewRoot(w[1]);
    FRoot->SetName(w[3]);
    FDesigner = std::make_unique<TFormDesigner>(FRoot.get(), w[2]);
    FServices.SetCurrentDesigner(FDesigner.get());
    FDesigner->SelectComponent(FRoot.get());
    ShowForm();
  } else if (cmd == "drop") {
    auto w = Words(ALine, 4);
    Need(w, 3, 4, "drop <class> <name> [<parent>]");
    if (!FDesigner) throw rtl::Exception("No form is open");
    const rtl::TClassInfo* cls = rtl::FindClass(w[1]);
    if (!cls->CanConstruct<rtl::TComponent, rtl::TComponent*>())
      throw rtl::Exception("Class " + w[1] + " is no component");
    // A custom module of the form may refuse the class. This is asked before anything is created.
    if (auto module = GetCustomModule(FRoot.get(), FDesigner.get()); module && !module->ValidateComponentClass(cls))
      throw rtl::Exception("Cannot drop a " + w[1] + " on this form");
    // The name is checked first, so a clash never leaves a nameless component on the form.
    CheckNameFree(FDesigner.get(), nullptr, w[2]);
    // The root owns the component from the start, but the unique_ptr deletes it again if a step
    // before the selection throws, such as a refused parent.
    std::unique_ptr<rtl::TComponent> c(cls->CreateComponent(FRoot.get()));
    c->SetName(w[2]);
    // A control goes into the named container, else into a form that is a
    // window of its own; the container may refuse it or ask first.
    auto* control = dynamic_cast<vcl::TControl*>(c.get());
    rtl::TComponent* target = FRoot.get();
    if (w.size() > 3 && !(target = FDesigner->GetComponent(w[3]))) throw rtl::Exception("Component " + w[3] + " not found");
    auto* parent = dynamic_cast<vcl::TWinControl*>(target);
    // A parent named by the script must be usable, or the command fails. Without one, a control
    // goes into the root if that can hold controls, and any other component simply gets no parent.
    if (w.size() > 3 && (!control || !parent)) throw rtl::Exception("Cannot drop a " + w[1] + " into " + w[3]);
    if (control && parent) control->SetParent(parent);
    // From release on, the root alone is responsible for the component.
    FDesigner->SelectComponent(c.release());
    FDesigner->Modified();
  } else if (cmd == "select") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "select <name>");
    if (!FDesigner) throw rtl::Exception("No form is open");
    rtl::TComponent* c = FDesigner->GetComponent(w[1]);
    if (!c) throw rtl::Exception("Component " + w[1] + " not found");
    FDesigner->SelectComponent(c);
  } else if (cmd == "verbs" || cmd == "verb" || cmd == "edit") {
    auto* comp = dynamic_cast<rtl::TComponent*>(Selected());
    if (!comp) throw rtl::Exception("The selection is no component");
    auto editor = GetComponentEditor(comp, FDesigner.get());
    if (cmd == "edit") {
      editor->Edit();
    } else if (cmd == "verbs") {
      for (int i = 0; i < editor->GetVerbCount(); ++i) {
        // The menu item exists only for this listing. PrepareItem lets the editor change it and
        // add sub-items, which are printed as "2.0", "2.1" and so on, the form in which "verb"
        // takes them.
        TIDEMenuItem item(editor->GetVerb(i), false, true, nullptr);
        editor->PrepareItem(i, &item);
        AOut << i << ": " << item.GetCaption() << "\n";
        for (int j = 0; j < item.GetCount(); ++j) {
          IMenuItem* sub = item.GetItem(j);
          AOut << "  " << i << "." << j << ": " << sub->GetCaption() << (sub->GetChecked() ? " (checked)" : "")
               << (sub->GetEnabled() ? "" : " (disabled)") << "\n";
        }
      }
    } else {
      auto w = Words(ALine, 2);
      Need(w, 2, 2, "verb <index>[.<sub-item>]");
      auto dot = w[1].find('.');
      // A sub of -1 means that no sub-item was given. "2" runs verb 2 itself, while "2.1" gives
      // index 2 and sub 1; without a dot, substr takes the whole text as the index.
      int index = 0, sub = -1;
      if (!rtl::TryStrToInt(w[1].substr(0, dot), index) || index < 0 || index >= editor->GetVerbCount() ||
          (dot != std::string::npos && (!rtl::TryStrToInt(w[1].substr(dot + 1), sub) || sub < 0)))
        throw rtl::Exception("No verb " + w[1]);
      if (sub < 0) {
        editor->ExecuteVerb(index);
      } else {
        // Sub-items come into being only when the editor prepares the item, so it is built again
        // before the click. A disabled sub-item is refused like a missing one.
        TIDEMenuItem item(editor->GetVerb(index), false, true, nullptr);
        editor->PrepareItem(index, &item);
        if (sub >= item.GetCount() || !item.GetItem(sub)->GetEnabled()) throw rtl::Exception("No verb " + w[1]);
        item.GetItem(sub)->Click();
      }
    }
  } else if (cmd == "rows") {
    rtl::TPersistent* sel = Selected();
    std::vector<std::unique_ptr<TPropertyEditor>> rows;
    GetComponentProperties(sel, FDesigner.get(), [&](std::unique_ptr<TPropertyEditor> e) { rows.push_back(std::move(e)); });
    // The same rows are walked twice, first for properties and then for events, so the two groups
    // stay apart whatever order the editors arrived in.
    for (bool events : {false, true}) {
      AOut << (events ? "[Events]\n" : "[Properties]\n");
      for (auto& e : rows)
        if ((e->GetPropInfo()->Kind == rtl::tkMethod) == events) PrintRows(e.get(), AOut, "  ", events);
    }
  } else if (cmd == "set" || cmd == "dblclick") {
    auto w = Words(ALine, cmd == "set" ? 3 : 2);
    // The value may be missing, and "set Caption" then sets an empty string.
    Need(w, 2, cmd == "set" ? 3 : 2, cmd == "set" ? "set <property> <value>" : "dblclick <property>");
    rtl::TPersistent* sel = Selected();
    const rtl::TPropInfo* p = rtl::GetPropInfo(sel, w[1]);
    // An unknown property and one without an editor both end up as null and share one error.
    std::unique_ptr<TPropertyEditor> e = p ? CreatePropertyEditor(sel, *p, FDesigner.get()) : nullptr;
    if (!e) throw rtl::Exception("Property " + w[1] + " does not exist");
    if (cmd == "set") {
      // The read-only attribute and the name are checked before SetValue, so a refused value
      // changes nothing.
      if (e->GetAttributes().Contains(paReadOnly)) throw EPropertyError(SInvalidPropertyValue);
      CheckRowName(FDesigner.get(), e.get(), w.size() > 2 ? w[2] : std::string());
      e->SetValue(w.size() > 2 ? w[2] : std::string());
    } else {
      e->Edit();
    }
  } else if (cmd == "methods") {
    if (!FDesigner) throw rtl::Exception("No form is open");
    for (const auto& m : FDesigner->GetMethodTable())
      AOut << m.Name << ": " << (m.Type ? m.Type->Name : std::string("?")) << "\n";
  } else if (cmd == "items") {
    if (!FDesigner) throw rtl::Exception("No form is open");
    rtl::TCollection* coll = FDesigner->GetEditedCollection();
    if (!coll) throw rtl::Exception("No collection editor is open");
    for (int i = 0; i < coll->GetCount(); ++i) AOut << i << ": " << coll->GetItem(i)->GetDisplayName() << "\n";
  } else if (cmd == "item") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "item <index>");
    if (!FDesigner) throw rtl::Exception("No form is open");
    int index = 0;
    if (!rtl::TryStrToInt(w[1], index)) throw rtl::Exception("No item " + w[1]);
    FDesigner->SelectCollectionItem(index);
  } else if (cmd == "answer") {
    QueueAnswer(ALine);
  } else if (cmd == "write") {
    if (!FDesigner) throw rtl::Exception("No form is open");
    AOut << FDesigner->WriteForm();
  } else if (cmd == "read") {
    auto w = Words(ALine, 3);
    Need(w, 3, 3, "read <file> <class>");
    OpenFormText(w[2], rtl::ReadAllText(w[1]));
  } else if (cmd == "group") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "group <file>");
    FServices.LoadProjectGroup(w[1]);
    // The loop variable has to be a reference: the active project is recognised by its address,
    // which a copy wouldn't share.
    for (const auto& p : FServices.Projects())
      AOut << "project " << rtl::ExtractFileName(p.FileName) << " " << p.Personality << " " << p.Configuration << " "
           << p.Platform << (&p == FServices.ActiveProject() ? " *" : "") << "\n";
  } else if (cmd == "wizards") {
    for (IOTAWizard* wiz : GetWizards()) AOut << wiz->GetIDString() << ": " << wiz->GetName() << "\n";
  } else if (cmd == "wizard") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "wizard <id>");
    IOTAWizard* found = nullptr;
    // The search runs through the whole list, so if two wizards share an ID the later one is used.
    for (IOTAWizard* wiz : GetWizards())
      if (wiz->GetIDString() == w[1]) found = wiz;
    if (!found) throw rtl::Exception("No wizard " + w[1]);
    found->Execute();
  } else if (cmd == "modules") {
    for (const auto& m : FServices.CreatedModules())
      AOut << rtl::ExtractFileName(m.UnitFile) << " " << m.FormIdent << ": T" << m.AncestorIdent << "\n";
  } else if (cmd == "menu") {
    auto w = Words(ALine, 2);
    Need(w, 1, 2, "menu [<index>[.<sub>...]]");
    if (w.size() == 1) {
      // A std::function, because the lambda calls itself to print the level below, two blanks
      // deeper.
      std::function<void(IMenuItem*, const std::string&)> print = [&](IMenuItem* AItem, const std::string& AIndent) {
        for (int i = 0; i < AItem->GetCount(); ++i) {
          IMenuItem* sub = AItem->GetItem(i);
          auto* item = dynamic_cast<TIDEMenuItem*>(sub);
          AOut << AIndent << sub->GetCaption();
          if (item && item->ImageIndex >= 0) AOut << " [" << item->ImageIndex << "]";
          AOut << (sub->GetEnabled() ? "" : " (disabled)") << "\n";
          print(sub, AIndent + "  ");
        }
      };
      print(&FServices.MainMenu(), "");
    } else {
      IMenuItem* item = &FServices.MainMenu();
      std::size_t start = 0;
      // Goes down one level per number: "1.0.2" is item 1 of the main menu, its item 0, and item 2
      // of that. Each index is checked against the item reached so far, and the loop ends at the
      // part with no dot after it.
      while (true) {
        std::size_t dot = w[1].find('.', start);
        int index = -1;
        if (!rtl::TryStrToInt(w[1].substr(start, dot == std::string::npos ? std::string::npos : dot - start), index) ||
            index < 0 || index >= item->GetCount())
          throw rtl::Exception("No menu item " + w[1]);
        item = item->GetItem(index);
        if (dot == std::string::npos) break;
        start = dot + 1;
      }
      // A disabled item is refused before Click, with the same message as a missing one.
      if (!item->GetEnabled()) throw rtl::Exception("No menu item " + w[1]);
      item->Click();
    }
  } else if (cmd == "messages") {
    for (const auto& m : FServices.ToolMessages())
      AOut << m.Group << ": " << (m.Prefix.empty() ? "" : m.Prefix + " ") << (m.FileName.empty() ? "" : m.FileName + ": ")
           << m.Text << "\n";
  } else if (cmd == "gallery") {
    for (const auto& c : FServices.Categories()) AOut << c.IDString << ": " << c.DisplayName << "\n";
  } else if (cmd == "splash") {
    for (const auto& e : FServices.SplashEntries()) AOut << e.Title << "\n";
  } else if (cmd == "about") {
    for (const auto& [index, e] : FServices.AboutEntries()) {
      std::string description = e.Description;
      // Line breaks become a visible backslash and n, so each entry stays on one output line.
      for (std::size_t at; (at = description.find("\r\n")) != std::string::npos;) description.replace(at, 2, "\\n");
      AOut << index << ": " << e.Title << ": " << description << "\n";
    }
  } else if (cmd == "registry") {
    AOut << FServices.GetBaseRegistryKey() << "\n";
  } else if (cmd == "opened") {
    for (const auto& f : FServices.OpenedFiles()) AOut << f << "\n";
  } else if (cmd == "moduleverbs" || cmd == "moduleverb") {
    // --- the designer module's verbs and the object repository ---
    if (!FDesigner) throw rtl::Exception("No form is open");
    auto module = GetCustomModule(FRoot.get(), FDesigner.get());
    if (!module) throw rtl::Exception("The form has no designer module");
    if (cmd == "moduleverbs") {
      for (int i = 0; i < module->GetVerbCount(); ++i) AOut << i << ": " << module->GetVerb(i) << "\n";
    } else {
      auto w = Words(ALine, 2);
      Need(w, 2, 2, "moduleverb <index>");
      int index = 0;
      if (!rtl::TryStrToInt(w[1], index) || index < 0 || index >= module->GetVerbCount())
        throw rtl::Exception("No verb " + w[1]);
      module->ExecuteVerb(index);
    }
  } else if (cmd == "repository") {
    for (IOTAWizard* wiz : GetWizards()) {
      // Only wizards that also implement the repository interface are listed. Category and glyph
      // may be null and then print as "(none)" and "no icon".
      auto* item = dynamic_cast<IOTARepositoryWizard*>(wiz);
      if (!item) continue;
      const TGalleryCategory* category = item->GetGalleryCategory();
      const vcl::TIcon* glyph = item->GetGlyph();
      AOut << (category ? category->DisplayName : std::string("(none)")) << ": " << wiz->GetName() << " ("
           << wiz->GetIDString() << "): " << item->GetComment() << "; " << item->GetAuthor() << "; "
           << item->GetPersonality() << " " << item->GetDesigner() << "; "
           << (glyph ? "icon " + std::to_string(glyph->GetWidth()) + "x" + std::to_string(glyph->GetHeight())
                     : std::string("no icon"))
           << "\n";
    }
  } else if (ExecuteSurface(cmd, ALine, AOut)) {
  } else if (ExecuteRowPath(cmd, ALine, AOut)) {
  } else {
    // Reached only when both helpers returned false. The branches above are empty because the
    // helper has already done the work in the condition. An exception from any command also skips
    // the Sync below.
    throw rtl::Exception("Unknown command: " + cmd);
  }
  // Controls the command put on the form get their painters now.
  FSurface.Sync();
}

bool TDesignHost::ExecuteSurface(const std::string& ACmd, const std::string& ALine, std::ostream& AOut) {
  // Times must not be negative; click coordinates may be, so they pass true for ANegative.
  auto number = [](const std::string& AText, const char* AWhat, bool ANegative = false) {
    int v = 0;
    if (!rtl::TryStrToInt(AText, v) || (v < 0 && !ANegative))
      throw rtl::Exception(std::string("Invalid ") + AWhat + ": " + AText);
    return v;
  };
  if (ACmd == "wait") {
    auto w = Words(ALine, 2);
    Need(w, 2, 2, "wait <ms>");
    FLoop.RunFor(static_cast<unsigned>(number(w[1], "time")));
  } else if (ACmd == "settle") {
    auto w = Words(ALine, 2);
    Need(w, 1, 2, "settle [<ms>]");
    // Without an argument the form gets up to 10000 ms to come to rest. Running out of time is an
    // error and ends the script.
    const int limit = w.size() > 1 ? number(w[1], "time") : 10000;
    if (!FLoop.Settle(static_cast<unsigned>(limit)))
      throw rtl::Exception("The form is still busy after " + std::to_string(limit) + " ms");
  } else if (ACmd == "paint") {
    auto w = Words(ALine, 3);
    Need(w, 2, 3, "paint <file.png> [<control>]");
    if (!FDesigner) throw rtl::Exception("No form is open");
    vcl::TControl* control = nullptr;
    if (w.size() > 2) {
      // A missing component and one that is no control both give null here and share the error.
      control = dynamic_cast<vcl::TControl*>(FDesigner->GetComponent(w[2]));
      if (!control) throw rtl::Exception("Control " + w[2] + " not found");
    }
    auto picture = FSurface.Paint(control);
    vcl::TPngImage png;
    // Assign turns the painted picture into PNG data before it is saved.
    png.Assign(picture.get());
    png.SaveToFile(w[1]);
  } else if (ACmd == "click") {
    auto w = Words(ALine, 3);
    Need(w, 3, 3, "click <x> <y>");
    if (!FDesigner) throw rtl::Exception("No form is open");
    rtl::TComponent* hit = FSurface.Click(number(w[1], "point", true), number(w[2], "point", true));
    AOut << "clicked " << hit->GetName() << "\n";
  } else {
    return false;
  }
  return true;
}

// --- rows below rows (the inspector's tree by path) and data sets ---
void TDesignHost::WithRow(const std::string& APath, const std::function<void(TPropertyEditor*, bool)>& AUse) {
  // Finds a row by its dotted path and calls AUse on it. "Font.Size" becomes two names: the first
  // is looked up among the rows of the selection, and each further one among the sub-rows of the
  // row before.
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const std::size_t dot = APath.find('.', start);
    names.push_back(APath.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  rtl::TPersistent* sel = Selected();
  std::vector<std::unique_ptr<TPropertyEditor>> rows;
  GetComponentProperties(sel, FDesigner.get(), [&](std::unique_ptr<TPropertyEditor> e) { rows.push_back(std::move(e)); });
  TPropertyEditor* top = nullptr;
  // The first row with a matching name wins. The vector owns the editors, so the row found stays
  // valid until the walk is over.
  for (auto& e : rows)
    if (!top && e->GetName() == names[0]) top = e.get();
  if (!top) throw rtl::Exception("Property " + APath + " does not exist");
  // Whether the row counts as an event is decided by the top row and holds for the whole path.
  const bool events = top->GetPropInfo()->Kind == rtl::tkMethod;
  // Sub-rows live only while their parent hands them out: the row is used
  // inside the walk.
  std::function<void(TPropertyEditor*, std::size_t)> walk = [&](TPropertyEditor* ARow, std::size_t AIndex) {
    // AIndex is the next name to find. For "Font.Size" the walk starts at 1 with Font, finds Size,
    // and calls itself with 2, which equals the number of names, so AUse runs.
    if (AIndex == names.size()) {
      AUse(ARow, events);
      return;
    }
    bool found = false;
    if (ARow->GetAttributes().Contains(paSubProperties))
      ARow->GetProperties([&](TPropertyEditor* sub) {
        // GetProperties goes on handing out sub-rows after a match, so the flag keeps AUse from
        // running twice if a name repeats.
        if (found || sub->GetName() != names[AIndex]) return;
        found = true;
        walk(sub, AIndex + 1);
      });
    if (!found) throw rtl::Exception("Property " + APath + " does not exist");
  };
  walk(top, 1);
}

bool TDesignHost::ExecuteRowPath(const std::string& ACmd, const std::string& ALine, std::ostream& AOut) {
  if (ACmd == "dataset") {
    auto w = Words(ALine, 5);
    Need(w, 4, 5, "dataset <name> <file> <table> [<path>]");
    if (!FDesigner) throw rtl::Exception("No form is open");
    CheckNameFree(FDesigner.get(), nullptr, w[1]);
    // The root owns the table, so it becomes part of the form; the catch block below removes it
    // again on failure.
    auto* table = rtl::Create<db::TSQLiteTable>(FRoot.get());
    try {
      table->SetName(w[1]);
      table->SetDatabaseName(w[2]);
      table->SetTableName(w[3]);
      // The IDE's drop-down of the form's components on a reference row.
      if (w.size() > 4)
        WithRow(w[4], [&](TPropertyEditor* ARow, bool) {
          const rtl::TTypeInfo* type = ARow->GetPropInfo()->PropType();
          // The row must be a settable object property whose declared class the table descends
          // from; otherwise the reference would be of the wrong type or couldn't be stored.
          if (ARow->GetPropInfo()->Kind != rtl::tkClass || !type || !type->ClassType ||
              !table->InheritsFrom(type->ClassType) || !ARow->GetPropInfo()->HasSetter())
            throw EPropertyError(SInvalidPropertyValue);
          // The row may stand for several objects, and each gets the same table.
          for (int i = 0; i < ARow->GetPropCount(); ++i)
            rtl::SetObjectProp(ARow->GetComponent(i), *ARow->GetPropInfo(), table);
        });
    } catch (...) {
      table->Free();  // nothing stays of a command that failed
      throw;
    }
    // The form is marked as changed only after naming and linking have both succeeded.
    FDesigner->Modified();
    return true;
  }
  if (ACmd != "row" && ACmd != "rowset" && ACmd != "rowedit") return false;
  const bool set = ACmd == "rowset";
  auto w = Words(ALine, set ? 3 : 2);
  // Unlike "set", "rowset" demands a value, so it can't be used to set an empty string.
  Need(w, set ? 3 : 2, set ? 3 : 2,
       ACmd == "row" ? "row <path>" : set ? "rowset <path> <value>" : "rowedit <path>");
  // All the work is done inside the callback, since a sub-row is gone once WithRow returns.
  // WithRow also makes sure a form is open, because Selected throws without a designer.
  WithRow(w[1], [&](TPropertyEditor* ARow, bool AEvents) {
    if (ACmd == "row") {
      PrintRows(ARow, AOut, "", AEvents);
    } else if (set) {
      if (ARow->GetAttributes().Contains(paReadOnly)) throw EPropertyError(SInvalidPropertyValue);
      CheckRowName(FDesigner.get(), ARow, w[2]);
      ARow->SetValue(w[2]);
    } else {
      ARow->Edit();
    }
  });
  return true;
}

}  // namespace ide
