// The pop-up toolbar: a bar of icon buttons (our small jQuery toolbar
// plugin) attached to an element of the page: by default to its own push
// button, which opens the bar, or to another control (the option `Control`)
// or element (`AttachTo`). Each button shows a Bootstrap icon, a jQuery UI
// icon or a picture, has a hint and can run a click handler in the browser
// and on the server; the bar can hide itself after a button's click. The
// server shows and hides the bar and changes a button's hint, icons and
// picture during a callback.
#pragma once

#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

class TIWZQPictureEx;
class TIWZQJQCustomToolBar;
class TIWZQJQToolBarButton;

/// Where the bar opens beside its element.
RTL_ENUM(TIWZQJQToolBarPosition, jqtbpTop, jqtbpBottom, jqtbpLeft, jqtbpRight)

/// The members of TIWZQJQToolBarOptions. Hiding after a button's click is
/// the server's (the buttons' click handlers end with the hide script).
#define ZQ_TOOLBAR_OPTIONS(X)                                                                                \
  X(tboPosition, Position, Enum(TIWZQJQToolBarPosition), Auto, "position",                                   \
    ZQDef(jqtbpTop).Names({"top", "bottom", "left", "right"}))                                               \
  X(tboHideOnClick, HideOnClick, Boolean, Auto, "hideOnClick", ZQDef(false))                                 \
  X(tboUseUITheme, UseUITheme, Boolean, Auto, "useUITheme", ZQDef(false))                                    \
  X(tboToolbarShown, OnToolbarShown, Func(TIWZQJSonFunc), Auto, "toolbarShown", ZQDef().Args("event"))       \
  X(tboToolbarHidden, OnToolbarHidden, Func(TIWZQJSonFunc), Auto, "toolbarHidden", ZQDef().Args("event"))    \
  X(tboHideOnButtonClick, HideOnButtonClick, Boolean, Auto, "hideOnButtonClick", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQToolBarOptionsMember, ZQ_TOOLBAR_OPTIONS)

/// The plugin's options; "content" names the buttons' holder. Changes reach
/// the browser with the next render.
class TIWZQJQToolBarOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQToolBarOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TOOLBAR_OPTIONS)
  /// The members and "content": "#" + the buttons' holder.
  ISuperObject GetJSon() override;
  /// The members and `Control`.
  void ResetProps() override;
  /// The control the bar attaches to (null: `AttachTo` or the push button);
  /// cleared when that control is freed.
  vcl::TControl* GetControl() const;
  void SetControl(vcl::TControl* AValue) { FControl.Set(AValue); }
  /// The owning toolbar (null for another owner).
  TIWZQJQCustomToolBar* ToolBar() const { return OwnerOf<TIWZQJQCustomToolBar>(); }

 private:
  TIWZQComponentRef FControl;
};

/// The Bootstrap icon of a toolbar button: naming one drops the button's
/// other icons and, during a callback, redraws the button's icon.
class TIWZQJQToolBarBootstrapIcon : public TIWZQBootstrapIcon {
  RTL_DECLARE_CLASS(TIWZQJQToolBarBootstrapIcon, TIWZQBootstrapIcon)

 public:
  explicit TIWZQJQToolBarBootstrapIcon(TIWZQJQToolBarButton* AButton);
  void SetIcon(const std::string& AValue) override;
  /// The button (rtl::EInvalidCast outside one).
  TIWZQJQToolBarButton* Button() const;
  /// No icon, not white, nothing sent.
  void Clear();

 private:
  TIWZQJQToolBarButton* FButton;
};

class TIWZQJQToolBarButtons;

/// One button of the bar.
class TIWZQJQToolBarButton : public TZQCollectionItem, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQToolBarButton, TZQCollectionItem)

 public:
  explicit TIWZQJQToolBarButton(rtl::TCollection* ACollection);
  ~TIWZQJQToolBarButton() override;
  void Assign(rtl::TPersistent* Source) override;

  TIWZQJQToolBarButtons* GetButtons() const;
  /// The toolbar (null outside one).
  TIWZQJQCustomToolBar* GetToolBar() const;
  /// The toolbar's HTML name, "_" and the index: the id of the button's "a".
  std::string GetUniqueName() const;

  TIWZQJQToolBarBootstrapIcon* GetIcon();
  void SetIcon(TIWZQJQToolBarBootstrapIcon* AValue) { GetIcon()->Assign(AValue); }
  TIWZQJQToolBarBootstrapIcon* IconIfAny() const { return FIcon.get(); }
  const std::string& GetUIIcon() const { return FUIIcon; }
  /// A jQuery UI icon name; drops the other icons (unless loading).
  void SetUIIcon(const std::string& AValue);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& AValue);
  TIWZQClickFunc* GetOnClick();
  void SetOnClick(TIWZQClickFunc* AValue) { GetOnClick()->Assign(AValue); }
  TIWZQClickFunc* OnClickIfAny() const { return FOnClick.get(); }
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }

  /// No jQuery UI icon, no Bootstrap icon, no picture (freed).
  void ResetIcons();
  /// The picture's address ("" without one).
  std::string PictureSrc() const;
  /// The class of the button's "i": "" when a picture shows, else the
  /// jQuery UI icon's, else the Bootstrap icon's.
  std::string GetClass() const;
  void GetPictureSize(int& AWidth, int& AHeight) const;
  /// The style of the "i" that shows the picture ("" without one).
  std::string PictureStyle() const;
  /// "<button>.attr("class", ...)" and the picture's style, as the render
  /// would draw the "i" now.
  std::string jsIconScript() const;
  /// Redraws the icon when `APicture` is the button's own (then true).
  bool AjaxPictureChanged(rtl::TObject* APicture);
  /// Queues the icon script during a callback.
  void IconChanged();

  // --- IIWZQFuncAdapter ---------------------------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return GetIndex(); }
  /// The click handler ends with hiding the bar when `HideOnButtonClick`.
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;

 private:
  /// Whether changes go to the browser now.
  bool Sending() const;
  bool Loading() const;

  std::unique_ptr<TIWZQJQToolBarBootstrapIcon> FIcon;
  std::string FUIIcon;
  std::string FHint;
  std::unique_ptr<TIWZQClickFunc> FOnClick;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

/// The buttons of a toolbar.
class TIWZQJQToolBarButtons : public TZQCollection, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQToolBarButtons, TZQCollection)

 public:
  explicit TIWZQJQToolBarButtons(TIWZQJQCustomToolBar* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomToolBar* GetToolBar() const { return FOwner; }
  TIWZQJQToolBarButton* Add() { return static_cast<TIWZQJQToolBarButton*>(rtl::TCollection::Add()); }
  TIWZQJQToolBarButton* GetItem(int AIndex) const { return static_cast<TIWZQJQToolBarButton*>(rtl::TCollection::GetItem(AIndex)); }

  // --- IIWZQFuncAdapter ---------------------------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return "JQToolBarButtons"; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  TIWZQJQCustomToolBar* FOwner;
};

/// The toolbar's behaviour; TIWZQJQToolBar publishes it.
class TIWZQJQCustomToolBar : public TIWZQJQCustomButton {
  RTL_DECLARE_CLASS(TIWZQJQCustomToolBar, TIWZQJQCustomButton)

 public:
  explicit TIWZQJQCustomToolBar(rtl::TComponent* AOwner);
  ~TIWZQJQCustomToolBar() override;

  TIWZQJQToolBarOptions* GetJQToolBarOptions() { return FJQToolBarOptions.Get(this, "JQToolBarOptions"); }
  void SetJQToolBarOptions(TIWZQJQToolBarOptions* AValue) { GetJQToolBarOptions()->Assign(AValue); }
  bool HasJQToolBarOptions() const { return FJQToolBarOptions.Has(); }
  TIWZQJQToolBarButtons* GetJQToolBarButtons();
  void SetJQToolBarButtons(TIWZQJQToolBarButtons* AValue) { GetJQToolBarButtons()->Assign(AValue); }
  bool HasJQToolBarButtons() const { return FButtons && FButtons->GetCount() > 0; }

  /// The bar attaches to the element of that HTML name (the option
  /// `Control` wins).
  void AttachTo(const std::string& AHTMLName) { FAttachTo = AHTMLName; }
  const std::string& GetAttachTo() const { return FAttachTo; }
  /// The jQuery selector of `Control`, else of `AttachTo`'s element, else "".
  std::string GetToolBarCustomSelector();
  /// The HTML name + "_BUTTONS": the holder of the buttons.
  std::string GetButtonsContainerID();
  /// "<element>.toolbar("show");" and "hide".
  std::string jsShow();
  std::string jsHide();
  void Show();
  void Hide();

  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  void ResetJSonProps() override;

 private:
  void RenderButtons(iw::TIWHTMLTag* AParent);

  /// The plugin's start-up (the bar on its element or on the attached one,
  /// the buttons' clicks), in a ready function of its own after the
  /// button's. The bar takes its options once: no setters.
  void WritePlugin(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQToolBarOptions> FJQToolBarOptions;
  TIWZQJQToolBarButtons* FButtons = nullptr;
  std::string FAttachTo;
};

/// The published toolbar.
class TIWZQJQToolBar : public TIWZQJQCustomToolBar {
  RTL_DECLARE_CLASS(TIWZQJQToolBar, TIWZQJQCustomToolBar)

 public:
  using TIWZQJQCustomToolBar::TIWZQJQCustomToolBar;
};

}  // namespace zq
