// The footer toolbar of a jQuery Mobile page: a caption or a horizontal row
// of link buttons, fixed or inline, themed. Placed in a page region, it is
// the page's footer by its data-role. Each button raises its own server
// events (found by their path through the items); the caption changes as
// text in a callback.
#pragma once

#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMButton.h"

namespace zq {

class TIWZQJQMCustomPageFooter;
class TIWZQJQMPageFooterToolbarItem;

/// The button options of a toolbar item: their scripts address the item.
class TIWZQJQMPageFooterToolbarBtnOp : public TIWZQJQMButtonOptions {
  RTL_DECLARE_CLASS(TIWZQJQMPageFooterToolbarBtnOp, TIWZQJQMButtonOptions)

 public:
  using TIWZQJQMButtonOptions::TIWZQJQMButtonOptions;
  bool GetIsBtnLink() override;
  std::string GetJQMButtonID() override;

 private:
  TIWZQJQMPageFooterToolbarItem* Item() const;
};

/// One button of the row.
class TIWZQJQMPageFooterToolbarItem : public TZQCollectionItem,
                                      public TZQItemFuncAdapter<TIWZQJQMPageFooterToolbarItem>,
                                      public IIWJQMLinkingOptions {
  RTL_DECLARE_CLASS(TIWZQJQMPageFooterToolbarItem, TZQCollectionItem)

 public:
  /// Captioned "JQMButton" and its index.
  explicit TIWZQJQMPageFooterToolbarItem(rtl::TCollection* ACollection);
  ~TIWZQJQMPageFooterToolbarItem() override;
  void Assign(rtl::TPersistent* ASource) override;

  /// The footer's HTML name, "_" and the item's index (it follows deletes).
  std::string GetUniqueName();
  TIWZQJQMPageFooterToolbarBtnOp* GetJQMButtonOptions() { return FOptions.Get(this, "JQMButtonOptions"); }
  void SetJQMButtonOptions(TIWZQJQMPageFooterToolbarBtnOp* AValue) { GetJQMButtonOptions()->Assign(AValue); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetHref() const { return FHref; }
  void SetHref(const std::string& AValue) { FHref = AValue; }
  bool GetDisplay() const { return FDisplay; }
  /// In a callback the browser follows at once.
  void SetDisplay(bool AValue);
  std::string jsSetDisplay();
  /// "("#<unique name>")".
  std::string GetJQHTMLElement();
  TIWZQJQMCustomPageFooter* GetFooter() const;

  // IIWJQMLinkingOptions
  std::string GetElementID() override { return GetUniqueName(); }
  TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() override { return nullptr; }

 private:
  TZQOptionSlot<TIWZQJQMPageFooterToolbarBtnOp> FOptions;
  std::string FCaption;
  std::string FHref;
  bool FDisplay = true;
};

/// The row of buttons.
class TIWZQJQMPageFooterToolbarItems
    : public TZQCollection,
      public TZQCollectionFuncAdapter<TIWZQJQMPageFooterToolbarItems, TIWZQJQMCustomPageFooter> {
  RTL_DECLARE_CLASS(TIWZQJQMPageFooterToolbarItems, TZQCollection)

 public:
  TIWZQJQMPageFooterToolbarItems(TIWZQJQMCustomPageFooter* AFooter, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override;
  std::string GetPropName() override { return FPropName; }
  TIWZQJQMCustomPageFooter* FuncAdapterControl() const { return FFooter; }
  TIWZQJQMPageFooterToolbarItem* Add() { return static_cast<TIWZQJQMPageFooterToolbarItem*>(TZQCollection::Add()); }
  TIWZQJQMPageFooterToolbarItem* GetItems(int AIndex) const { return Items<TIWZQJQMPageFooterToolbarItem>(AIndex); }

 private:
  TIWZQJQMCustomPageFooter* FFooter;
  std::string FPropName;
};

#define ZQ_JQM_PAGE_FOOTER_OPTIONS(X)                                                                   \
  X(jqmpfoRole, Role, String, Auto, "role", ZQDef(""))                                                  \
  X(jqmpfoPosition, Position, Enum(TIWZQJQMDataPosition), Auto, "position",                             \
    ZQDef(jqmdpNone).Names({"", "fixed", "inline"}))                                                    \
  X(jqmpfoTheme, Theme, String, Auto, "theme", ZQDef("a"))                                              \
  X(jqmpfoCaption, Caption, String, Auto, "caption", ZQDef("").Owner())                                 \
  X(jqmpfoAutoAlignControls, AutoAlignControls, Boolean, Auto, "AutoAlignControls", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPageFooterOptionsMember, ZQ_JQM_PAGE_FOOTER_OPTIONS)

/// The footer's look and caption.
class TIWZQJQMPageFooterOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPageFooterOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// A new caption goes in as text (never as markup).
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PAGE_FOOTER_OPTIONS)
};

/// The footer control.
class TIWZQJQMCustomPageFooter : public TIWZQJQMContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomPageFooter, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomPageFooter(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomPageFooter() override;

  TIWZQJQMPageFooterOptions* GetJQMPageFooterOptions() { return FOptions.Get(this, "JQMPageFooterOptions"); }
  void SetJQMPageFooterOptions(TIWZQJQMPageFooterOptions* AValue) { GetJQMPageFooterOptions()->Assign(AValue); }
  TIWZQJQMPageFooterToolbarItems* GetJQMToolBarButtons();
  void SetJQMToolBarButtons(TIWZQJQMPageFooterToolbarItems* AValue) { GetJQMToolBarButtons()->Assign(AValue); }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext&) override { return {}; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return ZQJQMWidgetReadyScript(this); }
  /// The first render binds the buttons' events; a callback writes the new
  /// caption or a button's changed options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The design view: 43 pixels high, with the footer's data attributes.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;

 private:
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  TZQOptionSlot<TIWZQJQMPageFooterOptions> FOptions;
  std::unique_ptr<TIWZQJQMPageFooterToolbarItems> FItems;
};

/// The published footer.
class TIWZQJQMPageFooter : public TIWZQJQMCustomPageFooter {
  RTL_DECLARE_CLASS(TIWZQJQMPageFooter, TIWZQJQMCustomPageFooter)

 public:
  using TIWZQJQMCustomPageFooter::TIWZQJQMCustomPageFooter;
};

}  // namespace zq
