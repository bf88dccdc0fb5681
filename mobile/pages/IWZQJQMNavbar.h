// The navbar: a row of link buttons, one per item. The item tapped last
// comes back in the hidden input <HTML name>_ACTIVEINDEX and stays
// highlighted at the next render; items are relabelled and disabled from
// the server during a callback.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

class TIWZQJQMCustomNavbar;
class TIWZQJQMNavbarItems;

/// The events of an item: every item's vclick also writes its index into
/// the navbar's hidden input and marks the input as changed.
class TIWZQJQMNavBarEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMNavBarEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string NavVClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

/// One item of the navbar.
class TIWZQJQMNavbarItem : public TZQCollectionItem,
                           public TZQItemFuncAdapter<TIWZQJQMNavbarItem>,
                           public IIWJQMLinkingOptions {
  RTL_DECLARE_CLASS(TIWZQJQMNavbarItem, TZQCollectionItem)

 public:
  explicit TIWZQJQMNavbarItem(rtl::TCollection* ACollection);
  ~TIWZQJQMNavbarItem() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  TIWZQJQMNavbarItems* GetNavBarItems() const;
  /// The navbar's HTML name (or the owning item's unique name), "_" and the index.
  std::string GetUniqueName() const;
  const std::string& GetClass_() const { return FClass; }
  void SetClass_(const std::string& AValue) { FClass = AValue; }
  const std::string& GetText() const { return FText; }
  /// In a callback the browser's label follows.
  void SetText(const std::string& AValue);
  bool GetActive() const { return FActive; }
  /// Makes this the one active item (each keeps its own value while loading).
  void SetActive(bool AValue);
  TIWZQJQMIconSet GetIcon() const { return FIcon; }
  void SetIcon(TIWZQJQMIconSet AValue) { FIcon = AValue; }
  const std::string& GetTheme() const { return FTheme; }
  void SetTheme(const std::string& AValue) { FTheme = AValue; }
  bool GetDisabled() const { return FDisabled; }
  /// In a callback the browser follows.
  void SetDisabled(bool AValue);
  TIWZQJQMLinkingOptions* GetJQMLinkingOptions();
  void SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue);
  TIWZQJQMNavBarEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMNavBarEvents* AValue) { GetEvents()->Assign(AValue); }
  bool HasEvents() const { return FEvents.Has(); }

  /// "$("#<unique name>")".
  std::string GetJQHTMLElement() const;
  /// The label written as text into the item's caption span.
  std::string jsSetText(const std::string& AText) const;
  std::string jsDisable(bool AValue) const;

  // --- IIWJQMLinkingOptions --------------------------------------------------------
  std::string GetElementID() override { return GetUniqueName(); }
  TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() override { return GetJQMLinkingOptions(); }

 private:
  friend class TIWZQJQMNavbarItems;
  TIWZQJQMCustomNavbar* Navbar() const;
  void ClearActive() { FActive = false; }

  std::string FClass;
  std::string FText;
  bool FActive = false;
  TIWZQJQMIconSet FIcon = jqmisNone;
  std::string FTheme;
  bool FDisabled = false;
  std::unique_ptr<TIWZQJQMLinkingOptions> FLinking;
  TZQOptionSlot<TIWZQJQMNavBarEvents> FEvents;
};

/// The items of a navbar.
class TIWZQJQMNavbarItems : public TZQCollection,
                            public TZQCollectionFuncAdapter<TIWZQJQMNavbarItems, TIWZQJQMCustomNavbar> {
  RTL_DECLARE_CLASS(TIWZQJQMNavbarItems, TZQCollection)

 public:
  TIWZQJQMNavbarItems(TIWZQJQMCustomNavbar* AOwner, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMCustomNavbar* FuncAdapterControl() const { return FOwner; }
  std::string GetPropName() override { return FPropName; }
  TIWZQJQMNavbarItem* Add() { return static_cast<TIWZQJQMNavbarItem*>(rtl::TCollection::Add()); }
  TIWZQJQMNavbarItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMNavbarItem*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first active item's index, -1 when none.
  int ActiveItemIndex() const;
  /// No item active.
  void Deactivate();
  /// Items linking to `ARegion` lose the link.
  void RegionDestroyed(rtl::TComponent* ARegion);

 private:
  TIWZQJQMCustomNavbar* FOwner;
  std::string FPropName;
};

/// The navbar's behaviour; TIWZQJQMNavbar publishes it.
class TIWZQJQMCustomNavbar : public TIWZQJQMContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomNavbar, TIWZQJQMContainer)

 public:
  /// 65 pixels high, no border, icons on top, the full width.
  explicit TIWZQJQMCustomNavbar(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomNavbar() override;

  bool GetHTML5() override { return false; }
  TIWZQJQMNavbarItems* GetItems();
  void SetItems(TIWZQJQMNavbarItems* AValue) { GetItems()->Assign(AValue); }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  TIWZQJQMIconPosition GetIconPos() const { return FIconPos; }
  void SetIconPos(TIWZQJQMIconPosition AValue) { FIconPos = AValue; }
  bool GetFullWidth() const { return FFullWidth; }
  void SetFullWidth(bool AValue) { FFullWidth = AValue; }
  int GetActiveIndex() const { return FItems ? FItems->ActiveItemIndex() : -1; }
  /// -1 clears; an index of an item makes it active; anything else (and
  /// anything while loading) changes nothing.
  void SetActiveIndex(int AValue);
  /// The hidden input of the active item: the HTML name + "_ACTIVEINDEX".
  std::string GetActiveIndexInputName() { return GetJQHTMLName() + "_ACTIVEINDEX"; }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The design view: the bar as at run time, as high as the control.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the items' events; an item's text and disabled
  /// state go to the browser as they are set.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string AfterAjaxReRenderJS() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// The posted index: an item's index makes it active; empty, other text
  /// and numbers outside the items change nothing.
  void SetValue(const std::string& AValue) override;
  /// The framework hands the hidden input's value here: on to SetValue.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void RenderNavbarAttributes(iw::TIWHTMLTag* ATag);

  std::unique_ptr<TIWZQJQMNavbarItems> FItems;
  TIWZQJQMIconPosition FIconPos = jqmipTop;
  bool FFullWidth = true;
};

/// The published navbar.
class TIWZQJQMNavbar : public TIWZQJQMCustomNavbar {
  RTL_DECLARE_CLASS(TIWZQJQMNavbar, TIWZQJQMCustomNavbar)

 public:
  using TIWZQJQMCustomNavbar::TIWZQJQMCustomNavbar;
};

}  // namespace zq
