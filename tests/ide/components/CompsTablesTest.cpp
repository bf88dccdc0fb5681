// The desktop plug-in's tables against the run-time classes they name: every
// option member index of the double-click table, every inspector row's
// property, the paint-handler map's shape and what waits for later classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "ide/components/IWZQDclCompsCatalog.h"
#include "ide/components/IWZQDclCompsReg.h"
#include "ide/components/IWZQJQCompEditors.h"
#include "platform/classes/Classes.h"
#include "platform/ide/DesignEditors.h"

namespace {

using namespace zqdcl;

// The component gets no owner, so the returned pointer is the only thing that deletes it. The
// tests read option objects and collections out of it, and they use those pointers only while the
// component is still in scope.
std::unique_ptr<rtl::TComponent> Make(const rtl::TClassInfo* AClass) {
  return std::unique_ptr<rtl::TComponent>(AClass->CreateComponent(nullptr));
}

// Yields null both when the property is not published and when the object it holds is not a
// TIWZQJSon, so callers assert on the result before they read members through it.
zq::TIWZQJSon* Options(rtl::TComponent* AComponent, const char* AProperty) {
  const rtl::TPropInfo* p = rtl::GetPropInfo(AComponent, AProperty);
  return p ? dynamic_cast<zq::TIWZQJSon*>(rtl::GetObjectProp(AComponent, *p)) : nullptr;
}

// The table reads option members by position: each position must still be
// the member the row names, or a double click would open the wrong handler;
// every property a row names is published.
TEST(CompsTables, EveryDoubleClickRowNamesAMemberOrPropertyTheClassHas) {
  // Missing properties are gathered here instead of failing one by one, so a single run reports
  // the whole list at the end.
  std::vector<std::string> unpublished;
  for (const TZQDblClickRow& row : JQDoubleClickTable()) {
    SCOPED_TRACE(row.ComponentClass->ClassName() + std::string(" ") + row.Property);
    std::unique_ptr<rtl::TComponent> c = Make(row.ComponentClass);
    // For these two actions Property names the options object and Member is a position inside it.
    // The other actions name the published property itself.
    if (row.Action == TZQDblClickAction::OptionEvent || row.Action == TZQDblClickAction::OptionCollection) {
      zq::TIWZQJSon* options = Options(c.get(), row.Property);
      ASSERT_NE(options, nullptr);
      // An option inserted ahead of this one shifts its position by one, and the mismatch with the
      // row's name shows up here.
      EXPECT_EQ(options->GetPropNameByIndex(row.Member), row.Name);
      if (row.Action == TZQDblClickAction::OptionEvent)
        EXPECT_NE(options->GetFuncValue(row.Member), nullptr);
      else
        EXPECT_NE(options->GetObjListValue(row.Member), nullptr);
      // The row is fully checked by now. Falling through would test the options object itself as
      // if it were the collection or function.
      continue;
    }
    const rtl::TPropInfo* p = rtl::GetPropInfo(c.get(), row.Property);
    if (!p) {
      unpublished.push_back(row.ComponentClass->ClassName() + "." + row.Property);
      continue;
    }
    // A method property holds no object, so its kind is all that is checked; only the other
    // actions go on to GetObjectProp.
    if (row.Action == TZQDblClickAction::MethodProperty) {
      EXPECT_EQ(p->Kind, rtl::tkMethod);
    } else {
      // A dynamic_cast of null gives null, so an object that was never created fails the same way
      // as one of the wrong class.
      rtl::TObject* o = rtl::GetObjectProp(c.get(), *p);
      if (row.Action == TZQDblClickAction::Collection)
        EXPECT_NE(dynamic_cast<rtl::TCollection*>(o), nullptr);
      else
        EXPECT_NE(dynamic_cast<zq::TIWZQFunc*>(o), nullptr);
    }
  }
  EXPECT_EQ(unpublished, std::vector<std::string>{});
}

TEST(CompsTables, TheGridColumnsAndDialogButtonsAreTheMembersTheEditorsOpen) {
  struct TCase {
    const char* ClassName;
    const char* Options;
    int Member;
    const char* Name;
  };
  // The positions are written out by hand: member 9 of JQGridOptions must be ColModel and member
  // 20 of JQDialogOptions must be Buttons. One option added before ColModel would move it to 10
  // and fail the name check.
  for (const TCase& t : {TCase{"TIWZQJQGrid", "JQGridOptions", 9, "ColModel"},
                         TCase{"TIWZQJQDialog", "JQDialogOptions", 20, "Buttons"}}) {
    SCOPED_TRACE(t.ClassName);
    std::unique_ptr<rtl::TComponent> c = Make(DesktopClass(t.ClassName));
    zq::TIWZQJSon* options = Options(c.get(), t.Options);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetPropNameByIndex(t.Member), t.Name);
    EXPECT_NE(options->GetObjListValue(t.Member), nullptr);
  }
}

TEST(CompsTables, EveryInspectorRowNamesAPublishedPropertyOfItsType) {
  for (const TZQPropertyRow& row : DesktopPropertyRows()) {
    SCOPED_TRACE(std::string(row.Owner) + "." + row.Property);
    const rtl::TPropInfo* p = DesktopRowProperty(row);
    ASSERT_NE(p, nullptr);
    // The type is compared by its exact name, so renaming a property's type means changing the row
    // as well.
    EXPECT_EQ(p->PropType()->Name, row.TypeName);
  }
}

TEST(CompsTables, EveryClassTheRegistrationNamesHasLanded) { EXPECT_EQ(PendingClasses(), std::vector<std::string>{}); }

TEST(CompsTables, ThePaletteHoldsEachDesktopClassOnceAndNoneTheContainersMake) {
  // An assertion, because the next two lines index both lists.
  ASSERT_EQ(DesktopPalette().size(), 2u);
  EXPECT_EQ(DesktopPalette()[0].size(), 3u);
  EXPECT_EQ(DesktopPalette()[1].size(), 112u);
  // One set serves both lists, so a class repeated across them fails just like one repeated within
  // a list.
  std::set<std::string_view> seen;
  for (const auto& call : DesktopPalette())
    for (std::string_view n : call) EXPECT_TRUE(seen.insert(n).second) << n;
  for (std::string_view made : {"TIWZQJQTab", "TIWZQJQAccordionTab", "TIWZQJQLayoutPanelRegion", "TIWZQJQWizardStep",
                                "TIWZQJQCarouselPanel", "TIWZQJQResponsiveListItem", "TIWZQJsPlumbPanelItem",
                                "TIWZQGroupBoxHeader"})
    EXPECT_EQ(seen.count(made), 0u) << made;
}

TEST(CompsTables, EveryPaletteClassHasItsEditorRowOrNoneByDesign) {
  // Turns the editor rows round into a map from class to editor. emplace reports false for a class
  // already present, so two rows claiming the same class fail.
  std::map<std::string_view, const rtl::TClassInfo*> editorOf;
  for (const TZQEditorRow& row : DesktopComponentEditors())
    for (std::string_view n : row.ComponentClasses) EXPECT_TRUE(editorOf.emplace(n, row.Editor).second) << n;
  // The exemption works both ways: a palette class without an editor must be listed here, and a
  // listed class that gains an editor fails until it is removed.
  const std::set<std::string_view> without = {"TIWZQJQGridCollectionProvider", "TIWZQJQGridDataSetProvider",
                                               "TIWZQJQGridEventProvider",      "TIWZQJQGridCellsProvider",
                                               "TIWZQJQRegion",                 "TIWZQJQComboBox",
                                               "TIWZQJSCodeMirror",             "TIWZQJQCheckBox",
                                               "TIWZQJQExtension",              "TIWZQJQLabel",
                                               "TIWZQJQMemo",                   "TIWZQJQSchedulerFrame"};
  // The totals tie together: 3 + 112 palette classes less the 12 exempt leaves 103 with an editor.
  // Of these 83 use the generic one and 11 the base one, so 9 have an editor of their own.
  int generic = 0, base = 0;
  for (const auto& call : DesktopPalette()) {
    for (std::string_view n : call) {
      EXPECT_EQ(editorOf.count(n), without.count(n) ? 0u : 1u) << n;
      // The count test must come before the index, since operator[] would insert a null editor for
      // an exempt class.
      if (editorOf.count(n) && editorOf[n] == TIWZQJQComponentEditor::StaticClass()) ++generic;
      if (editorOf.count(n) && editorOf[n] == TIWZQComponentEditor::StaticClass()) ++base;
    }
  }
  EXPECT_EQ(generic, 83);
  EXPECT_EQ(base, 11);
}

TEST(CompsTables, ThePaintHandlerMapGivesEachOf103ClassesOnePainter) {
  std::map<std::string, int> perPainter;
  std::set<std::string> names;
  for (const TZQPainterRow& row : DesktopPaintHandlerMap()) {
    ++perPainter[row.PainterName];
    EXPECT_TRUE(names.insert(row.ClassName).second) << row.ClassName;
  }
  EXPECT_EQ(names.size(), 103u);
  // The counts add up to the 103 rows: 70 + 17 + 7 is 94, and nine painters serve one class each.
  // Comparing whole maps also catches a painter name that is not listed.
  EXPECT_EQ(perPainter, (std::map<std::string, int>{{"TIWZQJQPaintHandlerDsn", 70},
                                                    {"TIWZQPaintHandlerRegion", 17},
                                                    {"TIWZQPaintHandlerTransRegion", 7},
                                                    {"TIWZQJQTabsPaintHandlerDsn", 1},
                                                    {"TIWZQJQAccordionPaintHandlerDsn", 1},
                                                    {"TIWZQJQWizardPaintHandlerDsn", 1},
                                                    {"TIWZQPaintHandlerComboBox", 1},
                                                    {"TIWZQPaintHandlerLabel", 1},
                                                    {"TIWZQPaintHandlerCheckBox", 1},
                                                    {"TIWZQPaintHandlerRadioGroup", 1},
                                                    {"TIWZQPaintHandlerRadioButton", 1},
                                                    {"TIWZQPaintHandlerMemo", 1}}));
  // Every painter the build has is a paint handler class; the others wait.
  std::size_t landed = 0;
  for (const TZQPainterRow& row : DesktopPaintHandlerMap()) {
    if (const rtl::TClassInfo* c = DesktopPainterClass(row.PainterName)) {
      ++landed;
      EXPECT_TRUE(c->InheritsFrom(ide::TIWPaintHandler::StaticClass())) << row.PainterName;
    }
  }
  // Both sides count map rows, not distinct painters, so PendingPainters must give one entry for
  // each row whose painter class is absent.
  EXPECT_EQ(landed + PendingPainters().size(), 103u);
}

}  // namespace
