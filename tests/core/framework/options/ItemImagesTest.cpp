// The image list a control with items lends to its items' pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/framework/options/IWZQItemImages.h"
#include "platform/vcl/ImgList.h"

namespace zqtest_item_images {

using namespace zq;

// The least a control with items offers: items whose pictures are made on
// demand, and a Notification that hands a freed list to the helper.
class TItem {
 public:
  explicit TItem(rtl::TComponent* AOwner) : FOwner(AOwner) {}
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  TIWZQPictureEx* GetPicture() {
    if (!FPicture) FPicture = std::make_unique<TIWZQPictureEx>(FOwner, "Icon");
    return FPicture.get();
  }

 private:
  rtl::TComponent* FOwner;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

struct TItems {
  template <class F>
  void ForEachItem(const F& AFn) {
    for (auto& item : Items) AFn(item.get());
  }
  std::vector<std::unique_ptr<TItem>> Items;
};

class TOwnerControl : public rtl::TComponent {
 public:
  using rtl::TComponent::TComponent;
  void SetImages(vcl::TCustomImageList* AValue) { SetItemImages(this, FImages, AValue, FItems.get()); }
  vcl::TCustomImageList* GetImages() const { return FImages; }
  TItem* Add() {
    if (!FItems) FItems = std::make_unique<TItems>();
    return FItems->Items.emplace_back(std::make_unique<TItem>(this)).get();
  }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    rtl::TComponent::Notification(AComponent, AOperation);
    if (AOperation == rtl::opRemove) ItemImagesFreed(AComponent, FImages, FItems.get());
  }

 private:
  vcl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<TItems> FItems;
};

class ItemImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = rtl::Create<rtl::TComponent>(nullptr);
    Control = rtl::Create<TOwnerControl>(Root);
  }
  void TearDown() override { Root->Free(); }
  rtl::TComponent* Root = nullptr;
  TOwnerControl* Control = nullptr;
};

TEST_F(ItemImagesTest, AListBeforeAnyItemIsHeldAndWatched) {
  auto* list = rtl::Create<vcl::TImageList>(Root);
  Control->SetImages(list);
  EXPECT_EQ(Control->GetImages(), list);
  list->Free();
  EXPECT_EQ(Control->GetImages(), nullptr);
}

TEST_F(ItemImagesTest, ASwapMovesEveryPictureAndOnlyTheNewListCounts) {
  auto* first = rtl::Create<vcl::TImageList>(Root);
  auto* second = rtl::Create<vcl::TImageList>(Root);
  TItem* made = Control->Add();
  made->GetPicture();
  TItem* lazy = Control->Add();
  Control->SetImages(first);
  ASSERT_NE(lazy->PictureIfAny(), nullptr);
  EXPECT_EQ(lazy->PictureIfAny()->GetImages(), first);
  EXPECT_EQ(made->PictureIfAny()->GetImages(), first);

  Control->SetImages(second);
  EXPECT_EQ(made->PictureIfAny()->GetImages(), second);
  EXPECT_EQ(lazy->PictureIfAny()->GetImages(), second);
  // The old list going later takes nothing with it.
  first->Free();
  EXPECT_EQ(Control->GetImages(), second);
  EXPECT_EQ(made->PictureIfAny()->GetImages(), second);

  // A picture not made when the list goes is not made for the detaching.
  TItem* late = Control->Add();
  second->Free();
  EXPECT_EQ(Control->GetImages(), nullptr);
  EXPECT_EQ(made->PictureIfAny()->GetImages(), nullptr);
  EXPECT_EQ(lazy->PictureIfAny()->GetImages(), nullptr);
  EXPECT_EQ(late->PictureIfAny(), nullptr);
}

}  // namespace zqtest_item_images
