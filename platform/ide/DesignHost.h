// The scriptable design host behind `zqdesign`: it loads design-time
// plug-ins, opens a form in a designer and runs one command a line, printing
// what the IDE would show (palette, verbs, inspector rows, the form file).
//
// Commands (words separated by blanks; the rest of the line is the last
// argument of "set"; "#" starts a comment line):
//
//   load <path> [<name>]        loads a plug-in
//   unload <name>               unloads one
//   palette                     "<page>: <class>" per palette entry
//   painters                    the class names with a painter
//   form <class> <file class> <name>
//                               opens a new form: the root is a <class>, its
//                               form file names <file class> (a web form gets
//                               a design session of its own)
//   drop <class> <name> [<parent>]
//                               puts a component on the form (the form's
//                               module must accept the class), a control into
//                               <parent> when given (which may refuse it or
//                               ask first)
//   select <name>               selects a component (the form's name: the form)
//   verbs                       "<index>: <caption>" per verb of the selection,
//                               "  <index>.<sub>: <caption>" per sub-item
//   verb <index>[.<sub>]        runs a verb or clicks its sub-item
//   edit                        double click on the selection
//   rows                        the inspector's rows of the selection
//   set <property> <value>      sets a value through the row's editor
//   dblclick <property>         the row's "..." / double click
//   moduleverbs                 "<index>: <caption>" per verb of the form's
//                               designer module
//   moduleverb <index>          runs one
//   methods                     the form's handlers
//   items                       "<index>: <name>" per item of the collection
//                               editor a verb or row opened
//   item <index>                selects one of its items
//   write                       the form file
//   read <file> <class>         opens the form file <file>: the root is a
//                               <class>, the file names its own class
//   group <file>                reads a project group file, prints
//                               "project <file> <personality> <configuration>
//                               <platform>" per project, "*" on the active one
//   wizards                     "<id>: <name>" per registered wizard
//   wizard <id>                 runs one (a module it creates is opened)
//   modules                     "<unit file> <form>: T<ancestor>" per module
//                               created (file names without their folder)
//   menu                        the main menu, one item a line, sub-items
//                               indented ("[<image>]" when it has an image)
//   menu <index>[.<sub>...]     clicks an item of the main menu
//   messages                    "<group>: <prefix> <file>: <text>" per tool
//                               message
//   gallery                     "<id>: <display name>" per gallery category
//   splash                      the splash screen's entries
//   about                       "<index>: <title>: <description>" per about
//                               entry (line breaks shown as "\n")
//   registry                    the base registry key
//   opened                      the files handed to the shell's "open"
//   repository                  "<category>: <name> (<id>): <comment>;
//                               <author>; <personality> <designer>; icon
//                               <w>x<h>" per object-repository wizard
//   answer set <name>.<property> <value>
//   answer fire <name>.<event>
//   answer press <button>       queue the answer to the next modal form or
//                               message box: set values of its controls (the
//                               form's own name: the form), fire their events,
//                               then press OK, Cancel, Yes, No, Abort, Retry,
//                               Ignore, All, NoToAll, YesToAll, Close or Help
//   wait <ms>                   turns the host's loop for that long (timers,
//                               pages loading)
//   settle [<ms>]               turns it until no timer is left and no page
//                               is loading; fails when that takes longer than
//                               <ms> (default 10000)
//   paint <file.png> [<name>]   writes the picture of the form (with the
//                               icons of its components that are no
//                               controls), or of one control with its
//                               children
//   click <x> <y>               a left click at a point of the form: selects
//                               the topmost control there (the form outside
//                               every control; a component that is no
//                               control on its icon) and prints "clicked
//                               <name>"; on a shown view the page gets the
//                               click too
//
//   row <path>                  one inspector row of the selection with its
//                               sub-rows, as "rows" prints them; <path> names
//                               a row, then sub-rows below it, joined by "."
//                               ("Events.JQButtonOptions.OnClick.OnEvent")
//   rowset <path> <value>       sets that row through its editor
//   rowedit <path>              that row's "..." / double click
//   dataset <name> <file> <table> [<path>]
//                               puts on the form a closed data set over a
//                               table of an SQLite database file (the IDE's
//                               own data-access page) and, given the path of
//                               a reference row of the selection, links it
//                               there (the row's drop-down of components)
//
// Every modal form or message box prints "dialog <caption>: <button>"; one
// with no queued answer ends with Cancel (a message box without Cancel: No).
//
// An answer may also drive an editor with proposal lists
// (vcl::IProposalEditor) before its button is pressed:
//   answer complete <name>      opens the completion list at the caret
//   answer params <name>        opens the parameter hint at the caret
//   answer choose <name> <n>    chooses entry <n> of the open list
// each printing the lines the editor shows.
//
// A command called off (EAbort: a question answered No) prints nothing more
// and the run goes on, as the IDE stays silent then.
//
// A failing command stops the run: its message goes to the error stream as
// the IDE shows it and Run answers false.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignSurface.h"
#include "platform/ide/Designer.h"
#include "platform/ide/HostEventLoop.h"
#include "platform/ide/Packages.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ProposalEditor.h"

namespace ide {

class TPropertyEditor;

class TDesignHost {
 public:
  TDesignHost();
  ~TDesignHost();
  TDesignHost(const TDesignHost&) = delete;
  TDesignHost& operator=(const TDesignHost&) = delete;

  /// Runs the commands of `AIn`; false after the first failing one.
  bool Run(std::istream& AIn, std::ostream& AOut, std::ostream& AErr);
  /// Runs one command line; raises on failure.
  void Execute(const std::string& ALine, std::ostream& AOut);

  TPackageHost& Packages() { return FPackages; }
  /// The IDE services design-time code reaches through IDEServices() while
  /// this host lives.
  TIDEServices& Services() { return FServices; }
  TFormDesigner* Designer() { return FDesigner.get(); }
  /// The host's loop: the default event loop while the host lives.
  THostEventLoop& Loop() { return FLoop; }
  /// The picture of the open form; also DesignSurface() while the host lives.
  TDesignSurface& Surface() { return FSurface; }
  /// The one browser of the host's views, made at the first call (settings
  /// ZQ_CHROMIUM, ZQ_DESIGN_LOCAL_ONLY; the design folder from the source
  /// below); also DesignEngine() while the host lives.
  TChromiumEngine& Engine();
  /// Where the engine finds the design folder when it is made.
  void SetDesignFolderSource(std::function<std::string()> ASource) { FDesignFolder = std::move(ASource); }

  /// Makes the root of a form whose class has no (owner) constructor (a
  /// session-bound web form): answers it (null: not such a class) and puts in
  /// `AKeepAlive` what must outlive it (its session).
  using TRootFactory = std::function<rtl::TComponent*(const rtl::TClassInfo*, std::shared_ptr<void>& AKeepAlive)>;
  void SetRootFactory(TRootFactory AFactory) { FRootFactory = std::move(AFactory); }

 private:
  struct TAnswerStep {
    std::string Action;  // "set", "fire", or a proposal step: "complete", "params", "choose"
    std::string Target;  // component name
    std::string Member;  // property or event
    std::string Value;
  };
  struct TAnswer {
    std::vector<TAnswerStep> Steps;
    vcl::TModalResult Result = vcl::mrNone;
  };

  rtl::TPersistent* Selected();
  void CloseForm();
  /// Shows the open form on the surface.
  void ShowForm();
  /// The commands of the surface and the loop; false for another command.
  bool ExecuteSurface(const std::string& ACmd, const std::string& ALine, std::ostream& AOut);
  /// The commands on one row of the inspector's tree and the data-set
  /// command; false for another command.
  bool ExecuteRowPath(const std::string& ACmd, const std::string& ALine, std::ostream& AOut);
  /// Runs `AUse` on the selection's row at `APath` (with whether it is an
  /// event row); raises when there is none.
  void WithRow(const std::string& APath, const std::function<void(TPropertyEditor*, bool)>& AUse);
  /// Closes the open form and makes a new root of `AClass`.
  void NewRoot(const std::string& AClass);
  /// Opens a form whose root is a `AClass` from form file text.
  void OpenFormText(const std::string& AClass, const std::string& AText);
  void QueueAnswer(const std::string& ALine);
  vcl::TModalResult AnswerForm(vcl::TForm* AForm);
  /// Proposal steps of an answer (complete, params, choose).
  void QueueProposalStep(const std::string& ALine);
  bool RunProposalStep(const TAnswerStep& AStep, rtl::TComponent* ATarget);
  vcl::TModalResult AnswerMessage(const std::string& AMsg, vcl::TMsgDlgType AType, vcl::TMsgDlgButtons AButtons);
  void Report(const std::string& ACaption, vcl::TModalResult AResult);

  // The loop outlives everything whose timers run on it.
  THostEventLoop FLoop;
  vcl::IEventLoop* FPreviousLoop = nullptr;
  // Pages of the views go with the form, before the engine.
  std::unique_ptr<TChromiumEngine> FEngine;
  std::function<std::string()> FDesignFolder;
  TDesignEngineSource FPreviousEngine;
  TDesignSurface FSurface;
  TDesignSurface* FPreviousSurface = nullptr;
  // Declared first: plug-ins reach the services until they are unloaded.
  TIDEServices FServices;
  TIDEServices* FPreviousServices = nullptr;
  // The form goes before the plug-ins that made its classes.
  TPackageHost FPackages;
  TRootFactory FRootFactory;
  std::shared_ptr<void> FRootKeepAlive;
  std::unique_ptr<rtl::TComponent> FRoot;
  std::unique_ptr<TFormDesigner> FDesigner;
  std::vector<TAnswerStep> FPending;
  std::deque<TAnswer> FAnswers;
  std::ostream* FOut = nullptr;
  vcl::TShowModalHandler FPreviousModal;
  vcl::TMessageDlgHandler FPreviousMessage;
};

}  // namespace ide
