// The scriptable design host: a script over the two test plug-ins and the
// exact text it prints; a failing command stops the run with its message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignHost.h"

namespace {

// Output and errors are kept apart, so a test can check what was printed before a failure as well
// as the failure itself.
struct TRun {
  bool Ok;
  std::string Out;
  std::string Err;
};

TRun RunScript(const std::string& AScript) {
  // Each script gets its own host, so no open form or selection carries over. The painter registry
  // is not part of the host, which is why some tests clean it up by hand.
  ide::TDesignHost host;
  std::istringstream in(AScript);
  std::ostringstream out, err;
  bool ok = host.Run(in, out, err);
  return {ok, out.str(), err.str()};
}

// One long script whose printed text is compared whole, so a change in the order or wording of the
// rows breaks it. Most commands that change something, such as set, drop and verb, print nothing;
// their effect shows in the later rows and write output.
TEST(DesignHost, ScriptPrintsPaletteVerbsRowsAndForm) {
  TRun r = RunScript(std::string("# two plug-ins\n") +
                     "load " ZQ_TESTBASE_PATH "\n"
                     "load " ZQ_TESTADDON_PATH "\n"
                     "palette\n"
                     "form TBaseForm TMyForm1 MyForm1\n"
                     "drop TBaseWidget Widget1\n"
                     "verbs\n"
                     "verb 1\n"
                     "verb 1.0\n"
                     "set Height 120\n"
                     "set Align alTop\n"
                     "dblclick OnClick\n"
                     "rows\n"
                     "select MyForm1\n"
                     "set OnClick FormClicked\n"
                     "methods\n"
                     "write\n"
                     "unload testaddon\n"
                     "unload testbase\n"
                     "palette\n"
                     "painters\n");
  // Checked first, so that a stopped script reports the failing command's message ahead of the
  // long text difference.
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(r.Ok);
  // Verb 1.0 is the first item below verb 1, and its effect is the hint "marked twice". The rows
  // show every property, while the written form leaves out some defaults such as Tag and quotes
  // strings. The add-on is unloaded first because it requires testbase. Its painter is still
  // listed after both unloads.
  EXPECT_EQ(r.Out, R"(loaded testbase
loaded testaddon
Test: TBaseWidget
Test: TAddonWidget
0: Settings...
1: Mark
  1.0: Twice
  1.1: Never (checked) (disabled)
[Properties]
  Name = Widget1
  Tag = 0
  Left = 0
  Top = 0
  Width = 0
  Height = 120
  Align = alTop [alNone|alTop|alBottom|alLeft|alRight|alClient|alCustom]
  Anchors = [akLeft,akTop]
  AlignWithMargins = False [False|True]
  Margins = (TMargins)
    Left = 3
    Top = 3
    Right = 3
    Bottom = 3
  Visible = True [False|True]
  Enabled = True [False|True]
  Hint = marked twice
  ShowHint = False [False|True]
  ParentShowHint = True [False|True]
  Cursor = 0
  Color = -16777211
  Action =
[Events]
  OnClick = Widget1Click
Widget1Click: TNotifyEvent
FormClicked: TNotifyEvent
object MyForm1: TMyForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  OnClick = FormClicked
  object Widget1: TBaseWidget
    Left = 0
    Top = 0
    Width = 0
    Height = 120
    Align = alTop
    Hint = 'marked twice'
    OnClick = Widget1Click
  end
end
unloaded testaddon
unloaded testbase
TAddonWidget -> TAddonPainter
)");
  // This registration outlives the plug-in and the host, so it is removed here to keep it from
  // tests that run later in the same process.
  ide::IWUnRegisterPaintHandler("TAddonWidget");
}

TEST(DesignHost, DialogsTakeScriptedAnswersOrEndWithCancel) {
  // The first verb 0 finds no answers waiting, so its dialog ends with Cancel. The three answer
  // lines are stored before the second verb 0 and played into its dialog, which then ends with OK.
  TRun r = RunScript("load " ZQ_TESTBASE_PATH "\n"
                     "form TBaseForm TMyForm1 MyForm1\n"
                     "drop TBaseWidget Widget1\n"
                     "verb 0\n"
                     "write\n"
                     "answer set Item1.Hint chosen item\n"
                     "answer fire Item1.OnClick\n"
                     "answer press OK\n"
                     "verb 0\n"
                     "write\n"
                     "unload testbase\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(r.Ok);
  // The two written forms differ only in the Hint line: the cancelled dialog changes nothing, the
  // confirmed one stores the text.
  EXPECT_EQ(r.Out, R"(loaded testbase
dialog Settings: Cancel
object MyForm1: TMyForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  object Widget1: TBaseWidget
    Left = 0
    Top = 0
    Width = 0
    Height = 0
  end
end
dialog Settings: OK
object MyForm1: TMyForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  object Widget1: TBaseWidget
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    Hint = 'chosen item'
  end
end
unloaded testbase
)");
}

TEST(DesignHost, CollectionEditorOpensAndSelectsItems) {
  // Verb 0 opens the collection editor that items and item work on. The collection has entries 0
  // and 1, so the closing "item 2" is out of range and ends the run with an error on purpose.
  TRun r = RunScript("load " ZQ_TESTBASE_PATH "\n"
                     "load " ZQ_TESTADDON_PATH "\n"
                     "form TBaseForm TMyForm1 MyForm1\n"
                     "drop TAddonWidget Addon1\n"
                     "verbs\n"
                     "verb 0\n"
                     "items\n"
                     "item 1\n"
                     "rows\n"
                     "item 2\n");
  EXPECT_FALSE(r.Ok);
  // Selecting item 1 moves the inspector to that item, which has no rows of its own; hence the two
  // headings with nothing below them.
  EXPECT_EQ(r.Out, R"(loaded testbase
loaded testaddon
0: Items Editor...
0: TCollectionItem
1: TCollectionItem
[Properties]
[Events]
)");
  EXPECT_EQ(r.Err, "List index out of bounds (2)\n");
  // The script never unloads the add-on, and a painter would outlast an unload in any case.
  ide::IWUnRegisterPaintHandler("TAddonWidget");
}

TEST(DesignHost, AFailingCommandStopsTheRun) {
  // Out holds what the commands before the failing one printed, and Err the single message that
  // ends the run.
  struct TCase {
    const char* Script;
    const char* Out;
    const char* Err;
  } cases[] = {
      {"palette\nfrobnicate\npalette\n", "", "Unknown command: frobnicate\n"},
      {"load " ZQ_TESTADDON_PATH "\n", "", "Package testaddon requires package testbase, which is not loaded\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseForm Inner\n", "loaded testbase\n",
       "Cannot drop a TBaseForm on this form\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseWidget W\nset Width wide\n",
       "loaded testbase\n", "Invalid property value\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseWidget W\nset Nothing 1\n",
       "loaded testbase\n", "Property Nothing does not exist\n"},
      {"select Widget1\n", "", "No form is open\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\nitems\n", "loaded testbase\n",
       "No collection editor is open\n"},
      {"answer press Maybe\n", "", "No button Maybe\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseWidget W\nverb 1.1\n",
       "loaded testbase\n", "No verb 1.1\n"},
      {"load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseWidget W\nverb 2\n",
       "loaded testbase\n", "No verb 2\n"},
      {"answer set Item1 x\n", "",
       "Usage: answer set <name>.<property> <value> | answer fire <name>.<event> | answer press <button>\n"},
  };
  // Verb 1.1 exists but is listed as disabled, and it fails with the same message as verb 2, which
  // does not exist. A wrong button name is refused as soon as the answer is given, before any
  // dialog or form is open.
  for (const auto& c : cases) {
    TRun r = RunScript(c.Script);
    EXPECT_FALSE(r.Ok) << c.Script;
    EXPECT_EQ(r.Out, c.Out) << c.Script;
    EXPECT_EQ(r.Err, c.Err) << c.Script;
  }
}

}  // namespace

namespace {

// The form and its components answer to one set of names: neither a new
// component nor a renamed one may take the form's name or another's, in any
// case of letters; the refused step changes nothing.
TEST(DesignHost, ANameTheFormOrAComponentHasIsRefused) {
  // Ends with Widget1 selected, so the cases that set Name without a select rename the widget; the
  // others select the form first.
  const std::string start = "load " ZQ_TESTBASE_PATH "\nform TBaseForm TMyForm1 MyForm1\ndrop TBaseWidget Widget1\n";
  struct TCase {
    const char* Steps;
    const char* Err;
  } cases[] = {
      {"drop TBaseWidget MyForm1\n", "A component named MyForm1 already exists\n"},
      {"drop TBaseWidget myform1\n", "A component named myform1 already exists\n"},
      {"drop TBaseWidget WIDGET1\n", "A component named WIDGET1 already exists\n"},
      {"set Name MyForm1\n", "A component named MyForm1 already exists\n"},
      {"select MyForm1\nset Name Widget1\n", "A component named Widget1 already exists\n"},
      {"select MyForm1\nrowset Name widget1\n", "A component named widget1 already exists\n"},
      {"dataset myForm1 f.sqlite t\n", "A component named myForm1 already exists\n"},
  };
  for (const auto& c : cases) {
    // The added write would print the form if the run went on, so an output of only "loaded
    // testbase" shows that the refused step stopped it.
    TRun r = RunScript(start + c.Steps + "write\n");
    EXPECT_FALSE(r.Ok) << c.Steps;
    EXPECT_EQ(r.Out, "loaded testbase\n") << c.Steps;
    EXPECT_EQ(r.Err, c.Err) << c.Steps;
  }
  // A component may still take its own name in another case, and the form
  // a free one.
  TRun r = RunScript(start + "set Name WIDGET1\nselect MyForm1\nset Name Main1\nwrite\n");
  // Here both renames succeed: the name check must not count a component as a rival of itself when
  // only the case of its letters changes.
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(r.Ok);
  // Only the two header lines matter here, so they are searched for instead of comparing the whole
  // form text.
  EXPECT_NE(r.Out.find("object Main1: TMyForm1\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("object WIDGET1: TBaseWidget\n"), std::string::npos) << r.Out;
}

TEST(DesignHost, ReadOpensAFormFileWithItsHandlers) {
  // The process id keeps test programs running at the same time from sharing one file.
  std::string file = ::testing::TempDir() + "zqdesign-read-" + std::to_string(::getpid()) + ".dfm";
  {
    // The stream is closed at the end of this block, which puts the whole text on disk before the
    // script reads it.
    std::ofstream f(file);
    f << "object MyForm1: TMyForm1\n"
         "  OnClick = FormClicked\n"
         "  object Widget1: TBaseWidget\n"
         "    Height = 40\n"
         "    OnClick = Widget1Click\n"
         "  end\n"
         "end\n";
  }
  // The second argument of read names the class the form is built on. The last read asks for an
  // unknown class, so one script covers both a successful read and the failure.
  TRun r = RunScript("load " ZQ_TESTBASE_PATH "\n"
                     "read " + file + " TBaseForm\n"
                     "methods\n"
                     "select Widget1\n"
                     "set Height 50\n"
                     "write\n"
                     "read " + file + " TNoSuchForm\n");
  // Removed only after the whole script has run, and before the checks.
  std::remove(file.c_str());
  EXPECT_FALSE(r.Ok);
  // Both handlers come from the file alone, with their type taken from the event. Height shows the
  // later edit, 50 in place of 40, and positions the file leaves out are written as 0.
  EXPECT_EQ(r.Out, R"(loaded testbase
FormClicked: TNotifyEvent
Widget1Click: TNotifyEvent
object MyForm1: TMyForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  OnClick = FormClicked
  object Widget1: TBaseWidget
    Left = 0
    Top = 0
    Width = 0
    Height = 50
    OnClick = Widget1Click
  end
end
)");
  EXPECT_EQ(r.Err, "Class TNoSuchForm not found\n");
}

}  // namespace
