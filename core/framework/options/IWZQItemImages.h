// The one image list a control with items (a menu, a tree) lends to all of
// its items' pictures.
#pragma once

#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Classes.h"
#include "platform/vcl/ImgList.h"

namespace zq {

// `AItems` may be null (no items yet) and answers ForEachItem over every
// item, nested ones included; an item answers PictureIfAny() (null until
// made) and GetPicture() (made on demand).

/// Clears the list from every item picture made so far; none is made for it.
template <class TItems>
void DetachItemImages(TItems* AItems) {
  if (!AItems) return;
  AItems->ForEachItem([](auto* AItem) {
    if (TIWZQPictureEx* picture = AItem->PictureIfAny()) picture->SetImages(nullptr);
  });
}

/// Points `AControl`'s list `AField` at `AValue`: the old list stops
/// watching the control and leaves every item picture; the new one is
/// watched and reaches every item's picture, made now where missing, so
/// that an index set later already has its list.
template <class TItems>
void SetItemImages(rtl::TComponent* AControl, vcl::TCustomImageList*& AField, vcl::TCustomImageList* AValue,
                   TItems* AItems) {
  if (AValue == AField) return;
  if (AField) {
    AField->RemoveFreeNotification(AControl);
    DetachItemImages(AItems);
  }
  AField = AValue;
  if (!AValue) return;
  AValue->FreeNotification(AControl);
  if (AItems) AItems->ForEachItem([AValue](auto* AItem) { AItem->GetPicture()->SetImages(AValue); });
}

/// From the control's Notification: when `AComponent` is the list `AField`
/// holds (being freed), no picture and not the control keeps its address.
template <class TItems>
void ItemImagesFreed(rtl::TComponent* AComponent, vcl::TCustomImageList*& AField, TItems* AItems) {
  if (!AComponent || AComponent != AField) return;
  DetachItemImages(AItems);
  AField = nullptr;
}

}  // namespace zq
