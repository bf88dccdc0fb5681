// What the lightboxes share: the list of page controls they show. Each
// listed control gets a hidden link appended to the page body; the page
// helper points the link at the control (its picture, or its element as
// inline content) and makes a click on the control open the link; the
// lightbox plugin is bound to the link, or to every link of the group.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJQCustomLightbox;

/// Finds the lightbox that owns a list (through the owners).
TIWZQJQCustomLightbox* ZQLightboxOf(rtl::TPersistent* AOwner);

/// A listed control and the title of its link.
class TIWZQJQLightboxControl : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQLightboxControl, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  vcl::TControl* GetControl() const { return FControl; }
  /// The owning lightbox is told when the control goes.
  void SetControl(vcl::TControl* AValue);
  const std::string& GetDescription() const { return FDescription; }
  void SetDescription(const std::string& AValue) { FDescription = AValue; }
  /// The id of the item's hidden link: "<lightbox>_CTRL_<index>".
  std::string GetTagAId();

 private:
  vcl::TControl* FControl = nullptr;
  std::string FDescription;
};

/// The controls a lightbox shows.
class TIWZQJQLightboxControlList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQLightboxControlList, TZQCollection)

 public:
  TIWZQJQLightboxControlList(rtl::TPersistent* AOwner, const rtl::TClassInfo* AItemClass);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQLightboxControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQLightboxControl*>(TZQCollection::GetItem(AIndex));
  }
  /// Clears the control of every item that holds it (the items stay).
  void ControlDestroyed(rtl::TComponent* AComponent);

 private:
  rtl::TPersistent* FOwner;
};

/// A lightbox over listed controls, alone or as a group.
class TIWZQJQCustomLightbox : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomLightbox, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomLightbox() override;

  bool HasControls() const { return FControls && FControls->GetCount() > 0; }
  bool GetIsGroup() const { return FIsGroup; }
  void SetIsGroup(bool AValue) { FIsGroup = AValue; }
  /// The "rel" of the controls' links in group mode.
  virtual std::string GetGroupRel() = 0;
  /// The page helper that ties a control to its link, then the plugin's
  /// files (each file once).
  void GetScriptLinks(rtl::TStrings* AList) override;

 protected:
  /// The list, made by `NewControlList` on first use.
  TIWZQJQLightboxControlList* Controls();
  virtual TIWZQJQLightboxControlList* NewControlList() = 0;
  static void AddLinkOnce(rtl::TStrings* AList, const std::string& AFile);
  /// Per listed control: its hidden link, `AInit` (a statement, when not
  /// empty), the helper call that ties the control to the link, and the
  /// plugin's `AMethod` bound with `AOptions` to the link or the group.
  void WriteControlLinks(TZQWidgetOps& AOps, const std::string& AInit, const std::string& AMethod,
                         const TZQValue& AOptions);
  /// The plugin's options as the literal the links are bound with ("{}"
  /// without any).
  TZQValue OptionsLiteral(TIWZQJSon* AOptions);
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::unique_ptr<TIWZQJQLightboxControlList> FControls;
  bool FIsGroup = false;
};

}  // namespace zq
