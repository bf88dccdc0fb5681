#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/classes/CaseFold.h"
#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

TEST(Component, OwnerFreesWhatItOwnsAndFindsByNameIgnoringCase) {
  auto* form = Create<TTestForm>(nullptr);
  auto* a = Create<TTestControl>(form);
  auto* b = Create<TTestButton>(form);
  a->SetName("Alpha");
  b->SetName("Beta");
  EXPECT_EQ(form->GetComponentCount(), 2);
  EXPECT_EQ(form->GetComponents(1), b);
  EXPECT_EQ(b->GetComponentIndex(), 1);
  EXPECT_EQ(form->FindComponent("ALPHA"), a);
  EXPECT_EQ(form->FindComponent(""), nullptr);
  EXPECT_EQ(form->FindComponent("Gamma"), nullptr);
  EXPECT_THROW(form->GetComponents(2), EListError);
  a->Free();
  EXPECT_EQ(form->GetComponentCount(), 1);
  form->Free();  // frees Beta too (the sanitizer catches a leak)
}

TEST(Component, FindsARenamedComponentByItsNewNameOnly) {
  TTestForm form(nullptr);
  auto* a = Create<TTestControl>(&form);
  auto* b = Create<TTestControl>(&form);
  a->SetName("Item1");
  b->SetName("Zeile");
  EXPECT_EQ(form.FindComponent("iTEM1"), a);
  EXPECT_EQ(form.FindComponent("\xC4\xB0TEM1"), a) << "a capital I with a dot folds to i";
  a->SetName("Button1");
  EXPECT_EQ(form.FindComponent("item1"), nullptr);
  EXPECT_EQ(form.FindComponent("BUTTON1"), a);
  EXPECT_EQ(form.FindComponent("zeile"), b);
  b->SetName("");
  EXPECT_EQ(form.FindComponent("Zeile"), nullptr);
  EXPECT_THROW(b->SetName("bUTTON1"), EComponentError);
}

TEST(Component, NameValidation) {
  TTestForm form(nullptr);
  auto* a = Create<TTestControl>(&form);
  auto* b = Create<TTestControl>(&form);
  a->SetName("Button1");
  struct Case {
    const char* Name;
    const char* Error;
  } cases[] = {
      {"1Button", "'1Button' is not a valid component name"},
      {"My Button", "'My Button' is not a valid component name"},
      {"button1", "A component named button1 already exists"},
  };
  for (const Case& c : cases) {
    try {
      b->SetName(c.Name);
      ADD_FAILURE() << c.Name;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.Error);
    }
    EXPECT_EQ(b->GetName(), "");
  }
  a->SetName("BUTTON1");  // renaming itself in another case is fine
  EXPECT_EQ(a->GetName(), "BUTTON1");
  b->SetName("_Button2");
  EXPECT_EQ(b->GetName(), "_Button2");
  TTestControl free(nullptr);
  free.SetName("BUTTON1");  // no owner, no clash
}

TEST(Component, NamesStayFoundThroughJoinsRenamesAndRemovals) {
  // Enough components that the owner's name table grows several times and
  // its runs wrap; the model is a plain search of the names.
  TTestForm form(nullptr);
  std::vector<TTestControl*> items;
  for (int i = 0; i < 300; ++i) {
    auto* c = Create<TTestControl>(&form);
    c->SetName("Item" + std::to_string(i));
    items.push_back(c);
  }
  for (int i = 0; i < 300; i += 3) {
    items[i]->Free();
    items[i] = nullptr;
  }
  for (int i = 1; i < 300; i += 5)
    if (items[i]) items[i]->SetName("Renamed" + std::to_string(i));
  for (int i = 2; i < 300; i += 7)
    if (items[i]) items[i]->SetName("");
  auto* orphan = Create<TTestControl>(nullptr);
  orphan->SetName("Item0");  // named first, then joins
  form.InsertComponent(orphan);
  items[0] = orphan;
  auto model = [&](const std::string& name) -> TComponent* {
    for (int i = 0; i < form.GetComponentCount(); ++i)
      if (SameFolded(form.GetComponents(i)->GetName(), name)) return form.GetComponents(i);
    return nullptr;
  };
  for (int i = 0; i < 300; ++i)
    for (const std::string& name : {"ITEM" + std::to_string(i), "renamed" + std::to_string(i)})
      EXPECT_EQ(form.FindComponent(name), model(name)) << name;
  EXPECT_EQ(form.FindComponent("Item0"), orphan);
  EXPECT_EQ(form.FindComponent("Item3"), nullptr);
  // Every name still held is refused to another, in any case.
  auto* newcomer = Create<TTestControl>(&form);
  for (TTestControl* c : items) {
    if (!c || c->GetName().empty()) continue;
    std::string other = c->GetName();
    for (char& ch : other) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_THROW(newcomer->SetName(other), EComponentError) << other;
  }
  // A freed or renamed component's old name is free again.
  newcomer->SetName("item3");
  newcomer->SetName("Item1");
  EXPECT_EQ(form.FindComponent("ITEM1"), newcomer);
}

/// A component whose owned components may share a name.
class TLenientForm : public TTestForm {
 public:
  using TTestForm::TTestForm;

 protected:
  void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
};

TEST(Component, OfNamesThatClashTheFirstInTheListIsFound) {
  TLenientForm form(nullptr);
  auto* a = Create<TTestControl>(&form);
  auto* b = Create<TTestControl>(&form);
  auto* c = Create<TTestControl>(&form);
  c->SetName("Twin");
  b->SetName("Other");
  a->SetName("twin");
  EXPECT_EQ(form.FindComponent("TWIN"), a);
  a->Free();
  EXPECT_EQ(form.FindComponent("TWIN"), c);
  b->SetName("tWIN");
  EXPECT_EQ(form.FindComponent("twin"), b);
  b->SetName("Other");
  EXPECT_EQ(form.FindComponent("twin"), c);
  EXPECT_EQ(form.FindComponent("other"), b);
}

/// An owner that frees its components while they are still its own, as a
/// windowed control frees its children; each component records in `Log`
/// what it is told of removals.
class TTeardownForm : public TTestForm {
 public:
  using TTestForm::TTestForm;
  void BeforeDestruction() override {
    TTestForm::BeforeDestruction();
    while (GetComponentCount() > 0) GetComponents(GetComponentCount() - 1)->Free();
  }
};

class TLoggedControl : public TTestControl {
 public:
  using TTestControl::TTestControl;
  std::vector<std::string>* Log = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TTestControl::Notification(component, operation);
    if (operation == opRemove) Log->push_back(GetName() + " hears " + component->GetName());
  }
};

TEST(Component, AnOwnersEndTellsOnlyTheLinkedOfEachRemoval) {
  std::vector<std::string> log;
  auto* form = Create<TTeardownForm>(nullptr);
  auto make = [&](const char* name) {
    auto* c = Create<TLoggedControl>(form);
    c->SetName(name);
    c->Log = &log;
    return c;
  };
  auto* holder = make("Holder");
  auto* target = make("Target");
  make("Plain1");
  make("Plain2");
  holder->SetTarget(target);  // a sibling: the link marks both
  // While the owner lives, every sibling hears of a removal.
  make("Gone")->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"Plain2 hears Gone", "Plain1 hears Gone", "Target hears Gone",
                                           "Holder hears Gone"}));
  log.clear();
  form->Free();
  // Last first; the plain ones hear nothing and the holder lets go of its
  // target before that goes (the sanitizer sees any later use).
  EXPECT_EQ(log, (std::vector<std::string>{"Holder hears Plain2", "Target hears Plain2", "Holder hears Plain1",
                                           "Target hears Plain1", "Holder hears Target"}));
}

TEST(Component, FreeNotificationClearsTheSubscribersReference) {
  TTestForm form1(nullptr), form2(nullptr);
  auto* source = Create<TTestControl>(&form1);
  source->SetName("Source");
  auto* user = Create<TTestControl>(&form2);
  user->SetTarget(source);  // other owner: needs the free notification
  auto* sibling = Create<TTestControl>(&form1);
  sibling->SetTarget(source);  // same owner: told through the owner
  source->Free();
  EXPECT_EQ(user->GetTarget(), nullptr);
  EXPECT_EQ(sibling->GetTarget(), nullptr);
  EXPECT_EQ(user->Seen.back(), "remove Source");
}

TEST(Component, FreeingTheSubscriberCutsTheLinkBothWays) {
  TTestForm form1(nullptr), form2(nullptr), form3(nullptr);
  auto* source = Create<TTestControl>(&form1);
  source->SetName("Source");
  auto* user = Create<TTestControl>(&form2);
  user->SetName("User");
  auto* other = Create<TTestControl>(&form3);
  other->SetName("Other");
  user->SetTarget(source);
  other->SetTarget(source);
  user->Free();
  // The source heard that its subscriber is gone (after its own insertion,
  // told before it had a name).
  EXPECT_EQ(source->Seen, (std::vector<std::string>{"insert ", "remove User"}));
  // Freeing the source tells the subscriber still alive, never the freed one
  // (the sanitizer sees a call on it).
  source->Free();
  EXPECT_EQ(other->GetTarget(), nullptr);
  EXPECT_EQ(other->Seen, (std::vector<std::string>{"insert ", "remove Source"}));
}

TEST(Component, OwnerAndSiblingsHearOfInsertAndRemove) {
  TTestForm form(nullptr);
  auto* listener = Create<TTestControl>(&form);
  auto* c = Create<TTestButton>(&form);
  c->SetName("Late");
  // Its own insertion and the button's, each announced once the component is
  // whole (still unnamed then).
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"insert ", "insert "}));
  c->Free();
  EXPECT_EQ(listener->Seen.back(), "remove Late");
}

/// A control that says its class ignores inserts; it still records what
/// it is told.
class TQuietControl : public TTestControl {
 public:
  explicit TQuietControl(TComponent* owner) : TTestControl(owner) { SetIgnoresInserts(true); }
};

TEST(Component, ComponentsThatIgnoreInsertsAreToldOfRemovesOnly) {
  TTestForm form(nullptr);
  auto* quiet = Create<TQuietControl>(&form);
  quiet->SetName("Quiet");
  auto* listener = Create<TTestControl>(&form);
  auto* late = Create<TTestButton>(&form);
  late->SetName("Late");
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"insert ", "insert "}));
  late->Free();
  EXPECT_EQ(quiet->Seen, (std::vector<std::string>{"remove Late"}));
  EXPECT_EQ(listener->Seen.back(), "remove Late");
  // A quiet component that owns one that listens passes inserts on to it
  // for as long as it owns it.
  auto* inner = Create<TTestControl>(quiet);
  Create<TTestButton>(&form);
  EXPECT_EQ(inner->Seen, (std::vector<std::string>{"insert ", "insert "}));
  EXPECT_EQ(quiet->Seen, (std::vector<std::string>{"remove Late", "insert ", "insert "}));
  inner->Free();
  Create<TTestButton>(&form);
  EXPECT_EQ(quiet->Seen, (std::vector<std::string>{"remove Late", "insert ", "insert ", "remove "}));
  // Free the listener: the form still tells nobody it need not.
  listener->Free();
  Create<TTestButton>(&form);
  EXPECT_EQ(quiet->Seen.size(), 5u);
}

TEST(Component, DestroyingStateAndDesignState) {
  auto* form = Create<TTestForm>(nullptr);
  auto* a = Create<TTestControl>(form);
  bool sawDestroying = false;
  struct Watch : TComponent {
    using TComponent::TComponent;
    bool* Flag = nullptr;
    TComponent* Other = nullptr;
    ~Watch() override { *Flag = Other->IsDestroying(); }
  };
  auto* w = Create<Watch>(form);
  w->Flag = &sawDestroying;
  w->Other = a;
  SetDesignState(form, true);
  EXPECT_TRUE(form->IsDesigning());
  EXPECT_TRUE(form->GetComponentState().Contains(csDesignInstance));
  EXPECT_TRUE(a->IsDesigning());
  auto* late = Create<TTestControl>(form);
  EXPECT_TRUE(late->IsDesigning());  // joins a designing owner
  SetDesignState(form, false);
  EXPECT_FALSE(a->IsDesigning());
  form->Free();
  EXPECT_TRUE(sawDestroying);  // siblings are marked before anything is freed
}

TEST(Component, PropertiesAndNamePaths) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* c = Create<TTestControl>(&form);
  c->SetName("Edit1");
  c->SetTag(-1);
  EXPECT_EQ(c->GetTag(), -1);
  static_assert(sizeof(c->GetTag()) == sizeof(void*));
  c->SetDesignInfo(-1);
  EXPECT_EQ(c->GetDesignInfo(), -1);
  EXPECT_EQ(c->GetNamePath(), "Edit1");
  EXPECT_EQ(c->GetOptions()->GetNamePath(), "Edit1.TTestOptions");
  EXPECT_EQ(c->GetItems()->GetNamePath(), "Edit1.Items");
  auto* item = c->GetItems()->Add();
  c->GetItems()->Add();
  EXPECT_EQ(c->GetItems()->GetItem(1)->GetNamePath(), "Edit1.Items[1]");
  EXPECT_EQ(item->GetOwner(), c->GetItems());
  EXPECT_EQ(c->GetItems()->GetOwner(), c);
  c->SetSubComponent(true);
  EXPECT_TRUE(c->GetComponentStyle().Contains(csSubComponent));
}

TEST(Component, DataModuleEventsAndChildren) {
  int created = 0, destroyed = 0;
  struct Counter {
    int* N;
    void Hit(TObject*) { ++*N; }
  } onCreate{&created}, onDestroy{&destroyed};
  auto* dm = new TDataModule(nullptr);
  dm->SetOnCreate(TNotifyEvent(&onCreate, &Counter::Hit));
  dm->SetOnDestroy(TNotifyEvent(&onDestroy, &Counter::Hit));
  dm->AfterConstruction();
  auto* a = Create<TTestControl>(dm);
  auto* b = Create<TTestControl>(dm);
  b->SetParent(a);
  std::vector<TComponent*> children;
  dm->GetChildren([&](TComponent* c) { children.push_back(c); }, dm);
  EXPECT_EQ(children, (std::vector<TComponent*>{a}));  // b has a parent
  dm->Free();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace testcls
