/*
 * Pins down TComponent's ownership, naming, notifications, loading state, class references and
 * text properties. Most tests build a small tree under an owner held by a Freer pointer, so
 * whatever is still owned goes with it. The notification tests use a component that logs what it
 * hears, and clear the log after the setup so that only the step under test is compared. The exact
 * order of entries is part of what they check.
 */
#include "vcl/kernel/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/class_registry.h"

namespace vcl {
namespace {

// Writes its name to a shared log when it is freed, and logs the notifications it receives; it hears
// of insertions unless told not to.
class Probe : public TComponent {
public:
  Probe(TComponent* owner, std::vector<std::string>* log, const std::string& name = "", bool hearInserts = true)
      : TComponent(owner), log_(log) {
    // The name is set only after the base constructor has taken the owner, so notices sent during
    // construction cannot carry it; tests clear the log for this reason.
    SetName(name);
    if (hearInserts) HearInserts();
  }
  // A question mark is added when the destructor runs without csDestroying, so each expected
  // "free" entry also checks that state.
  ~Probe() override { log_->push_back("free " + Name() + (ComponentState().Contains(csDestroying) ? "" : "?")); }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    // Notices about the component itself are left out of the log but still passed to the base
    // class.
    if (component != this) {
      log_->push_back(Name() + (operation == opInsert ? " +" : " -") + component->Name());
    }
    TComponent::Notification(component, operation);
  }

private:
  std::vector<std::string>* log_;
};

using Owned = std::unique_ptr<TComponent, Freer>;

TEST(ComponentTest, OwnerFreesOwnedComponentsLastFirst) {
  std::vector<std::string> log;
  auto* root = new Probe(nullptr, &log, "root");
  auto* a = new Probe(root, &log, "a");
  new Probe(a, &log, "a1");
  new Probe(root, &log, "b");
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(a->ComponentIndex(), 0);
  log.clear();
  // Components a and b are owned by root and a1 by a, so one call frees all four. The expected
  // list has no removal entries: tearing down the tree sends the probes no notices.
  root->Free();
  // Each is marked destroying before its destructors run; what a component owns goes after its own
  // destructor body, the last first.
  EXPECT_EQ(log, (std::vector<std::string>{"free root", "free b", "free a", "free a1"}));
}

TEST(ComponentTest, NamesMustBeIdentifiersAndUniqueAmongTheOwnersComponents) {
  Owned owner(new TComponent(nullptr));
  auto* first = new TComponent(owner.get());
  first->SetName("btnOk");
  auto* second = new TComponent(owner.get());

  // In turn: a leading digit, a space, a hyphen, letters outside ASCII and a trailing dot.
  for (const char* bad : {"1abc", "a b", "a-b", "名字", "x."}) {
    EXPECT_THROW(second->SetName(bad), EComponentError) << bad;
  }
  try {
    // Names are compared without regard to case, so this clashes with btnOk; the message quotes
    // the name as it was asked for.
    second->SetName("BTNOK");
    FAIL() << "duplicate name accepted";
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named BTNOK already exists");
  }
  // A refused name leaves the old one in place, here still the empty one.
  EXPECT_EQ(second->Name(), "");
  // The empty string is accepted too: it takes the name away, and second ends the loop unnamed.
  for (const char* good : {"_x", "x1", "btnCancel", ""}) {
    EXPECT_NO_THROW(second->SetName(good)) << good;
  }
  first->SetName("BtnOK");  // its own name in another case
  EXPECT_EQ(owner->FindComponent("btnok"), first);
  EXPECT_EQ(owner->FindComponent("missing"), nullptr);
  // The owner holds two components, so index 2 is the first one past the end.
  EXPECT_THROW(owner->Components(2), rtl::EOutOfRange);

  // Moving a component to an owner that already holds its name fails and leaves it where it was.
  Owned other(new TComponent(nullptr));
  auto* clash = new TComponent(other.get());
  clash->SetName("btnok");
  EXPECT_THROW(owner->InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), other.get());
}

// Lookup by name must stay in step with every change: a rename, a move to another owner and a free
// each have to drop the old entry.
TEST(ComponentTest, FindComponentFollowsRenamesMovesAndFrees) {
  Owned owner(new TComponent(nullptr));
  auto* panel = new TComponent(owner.get());
  panel->SetName("Panel1");
  panel->SetName("pnlTop");
  EXPECT_EQ(owner->FindComponent("Panel1"), nullptr);
  EXPECT_EQ(owner->FindComponent("PNLTOP"), panel);
  auto* reuse = new TComponent(owner.get());
  reuse->SetName("Panel1");  // the old name is free again
  EXPECT_EQ(owner->FindComponent("panel1"), reuse);

  Owned other(new TComponent(nullptr));
  // Inserting a component that already has an owner moves it, with no RemoveComponent needed
  // first.
  other->InsertComponent(panel);
  EXPECT_EQ(owner->FindComponent("pnlTop"), nullptr);
  EXPECT_EQ(other->FindComponent("pnlTop"), panel);
  reuse->Free();
  EXPECT_EQ(owner->FindComponent("Panel1"), nullptr);
}

TEST(ComponentTest, FreeNotificationWorksBothWaysAndForgetsFreedPartners) {
  std::vector<std::string> log;
  auto* watcher = new Probe(nullptr, &log, "watcher");
  auto* target = new Probe(nullptr, &log, "target");
  auto* second = new Probe(nullptr, &log, "second");
  watcher->FreeNotification(target);
  watcher->FreeNotification(second);
  // The link is undone from the other side than the one that made it, and still goes for both:
  // freeing second later tells watcher nothing.
  second->RemoveFreeNotification(watcher);
  log.clear();
  target->Free();
  second->Free();
  // The notice follows "free target" because it is sent after the target's own destructor body;
  // the target's name can still be read then.
  EXPECT_EQ(log, (std::vector<std::string>{"free target", "watcher -target", "free second"}));
  log.clear();
  // target is gone: freeing the watcher must not reach it.
  watcher->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"free watcher"}));
}

TEST(ComponentTest, InsertAndRemoveNotifyTheOwnerAndItsComponents) {
  std::vector<std::string> log;
  std::unique_ptr<Probe, Freer> owner(new Probe(nullptr, &log, "owner"));
  auto* sibling = new Probe(owner.get(), &log, "sibling");
  // This one does not ask to hear insertions, so it should log removals only.
  auto* deaf = new Probe(owner.get(), &log, "deaf", false);
  log.clear();
  // Declared after owner and therefore freed before it; it has no owner at the start.
  std::unique_ptr<Probe, Freer> moved(new Probe(nullptr, &log, "moved"));
  owner->InsertComponent(moved.get());
  owner->RemoveComponent(moved.get());
  EXPECT_EQ(moved->Owner(), nullptr);
  // Every owned component hears of a removal; of an insertion only those that asked.
  EXPECT_EQ(log, (std::vector<std::string>{"owner +moved", "sibling +moved", "owner -moved", "deaf -moved",
                                           "sibling -moved"}));
  EXPECT_EQ(sibling->Owner(), owner.get());

  // A hearer that moves away stops being told; the owner's count of hearers follows it.
  owner->RemoveComponent(sibling);
  log.clear();
  owner->InsertComponent(moved.get());
  // Only deaf is still owned, and it never asked for insertions, so the owner's entry stands
  // alone.
  EXPECT_EQ(log, (std::vector<std::string>{"owner +moved"}));
  owner->RemoveComponent(moved.get());
  deaf->Free();
  // After its removal sibling has no owner to free it, so the test must.
  sibling->Free();
}

TEST(ComponentTest, LoadingStateLastsUntilLoaded) {
  Owned c(new TComponent(nullptr));
  c->BeginLoading();
  EXPECT_TRUE(c->ComponentState().Contains(csLoading));
  c->Loaded();
  EXPECT_FALSE(c->ComponentState().Contains(csLoading));
}

// Records whether AfterConstruction ran, which a plain new would not cause.
class Counted : public TComponent {
public:
  explicit Counted(TComponent* owner) : TComponent(owner) {}
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<Counted>("TCounted", &TComponent::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override { constructed = true; }
  bool constructed = false;
};

TEST(ComponentTest, ClassReferencesCreateWithAnOwnerAndRunAfterConstruction) {
  rtl::ClassRegistry registry;
  registry.Register(Counted::StaticClass());
  Owned owner(new TComponent(nullptr));
  // The class is found in spite of the different case. The template arguments name the base type
  // returned and the constructor's parameter.
  TComponent* made = registry.Create<TComponent, TComponent*>("tcounted", owner.get());
  EXPECT_EQ(made->Owner(), owner.get());
  EXPECT_EQ(made->ClassName(), "TCounted");
  EXPECT_TRUE(made->InheritsFrom(TPersistent::StaticClass()));
  EXPECT_TRUE(made->InheritsFrom("TObject"));
  // Inheritance runs one way: a plain TComponent is not a TCounted.
  EXPECT_FALSE(owner->InheritsFrom(Counted::StaticClass()));
  EXPECT_TRUE(static_cast<Counted*>(made)->constructed);
}

TEST(ComponentTest, PublishedPropertiesByName) {
  Owned c(new TComponent(nullptr));
  c->SetPropText("Name", "edtCode");
  // Property names ignore case, and a leading $ marks hexadecimal: $10 is stored as 16 and read
  // back as decimal text.
  c->SetPropText("tag", "$10");
  EXPECT_EQ(c->Name(), "edtCode");
  EXPECT_EQ(c->Tag(), 16);
  EXPECT_EQ(c->GetPropText("Tag"), "16");
  // The setter's own exception comes through SetPropText unchanged, while an unknown property name
  // raises EPropertyError.
  EXPECT_THROW(c->SetPropText("Name", "9lives"), EComponentError);
  EXPECT_THROW(c->SetPropText("Missing", "1"), rtl::EPropertyError);
}

TEST(ComponentTest, AssignBetweenUnrelatedClassesFails) {
  Owned a(new TComponent(nullptr));
  Owned b(new TComponent(nullptr));
  try {
    // Even two objects of the same class fail, since TComponent has no copying of its own and the
    // call ends in TPersistent::AssignTo. The message names the source first, then the
    // destination.
    a->Assign(*b);
    FAIL() << "assign accepted";
  } catch (const rtl::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TComponent");
  }
}

}  // namespace
}  // namespace vcl
