// The reader names the property it offers to DefineProperties, so that an
// object can take properties whose names only the file knows.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/classes/Classes.h"

namespace {

using namespace rtl;

/// Keeps every integer property it is offered, under the name in the file.
class TFreeNames : public TComponent {
  RTL_DECLARE_CLASS(TFreeNames, TComponent)

 public:
  explicit TFreeNames(TComponent* owner) : TComponent(owner) {}
  std::map<std::string, int> Values;
  std::vector<std::string> NamesSeenWhileReading;

 protected:
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    auto* reader = dynamic_cast<TReader*>(filer);
    if (!reader || reader->GetPropName().empty() || reader->GetPropName().rfind("Skip", 0) == 0) return;
    std::string name = reader->GetPropName();
    filer->DefineProperty(
        name,
        [this, name](TReader* r) {
          NamesSeenWhileReading.push_back(r->GetPropName());
          Values[name] = r->ReadInteger();
        },
        nullptr, false);
  }
};
RTL_DEFINE_CLASS(TFreeNames, "ReaderPropNameTest") {}

TEST(ReaderPropName, NamesTheUnpublishedPropertyBeingRead) {
  std::unique_ptr<TFreeNames> root(Create<TFreeNames>(nullptr));
  ReadComponentFromString("object R: TFreeNames\n  Alpha = 1\n  bETA = 2\n  Deep.Size = 3\nend\n", root.get());
  EXPECT_EQ(root->Values, (std::map<std::string, int>{{"Alpha", 1}, {"bETA", 2}, {"Deep.Size", 3}}));
  EXPECT_EQ(root->NamesSeenWhileReading, (std::vector<std::string>{"Alpha", "bETA", "Deep.Size"}));
}

TEST(ReaderPropName, EmptyOutsideDefinePropertiesAndUnknownNamesStillFail) {
  TReader reader("object R: TFreeNames\nend\n");
  EXPECT_EQ(reader.GetPropName(), "");
  std::unique_ptr<TFreeNames> root(Create<TFreeNames>(nullptr));
  reader.ReadRootComponent(root.get());
  EXPECT_EQ(reader.GetPropName(), "");
  // A name the object declines is still the reader's own error.
  try {
    ReadComponentFromString("object R: TFreeNames\n  SkipMe = 1\nend\n", root.get());
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading R.SkipMe on line 2: Property SkipMe does not exist");
  }
  // Data of the wrong kind fails with the reader's value error.
  EXPECT_THROW(ReadComponentFromString("object R: TFreeNames\n  Gamma = 'x'\nend\n", root.get()), EReadError);
}

}  // namespace
