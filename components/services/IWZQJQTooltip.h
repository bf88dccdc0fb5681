// Bubble tooltips on controls or element selectors (the jQuery Bubble Popup
// plugin). A bubble shows, by priority, the InnerHtml option, the hint of its
// control (JQTooltipAutoHint) or the tooltip's own child controls rendered on
// the server; OnGetTooltipOptions adjusts the options per target at render
// time. The tooltip's own element stays empty on the page.
//
// Bubble contents are HTML by design (InnerHtml, hints and the children's
// markup); the selectors and the HTML given to SetBubblePopupInnerHtml reach
// the script only as string literals. A target's control is held by a
// self-clearing reference: a control freed before the tooltip (in any order
// of a form's teardown) leaves the target without a control.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

RTL_ENUM(TIWZQJQTooltipPosition, tpLeft, tpTop, tpRight, tpBottom)
RTL_ENUM(TIWZQJQTooltipAlign, taLeft, taCenter, taRight, taTop, taMiddle, taBottom)
RTL_ENUM(TIWZQJQTooltipMouseOver, movShow, movHideShow)
RTL_ENUM(TIWZQJQTooltipMouseOut, motHide, motHideShow)
RTL_ENUM(TTooltipDefaultThemes, ttAzure, ttBlack, ttBlue, ttGreen, ttGrey, ttOrange, ttViolet, ttYellow, ttAllAzure,
         ttAllBlack, ttAllBlue, ttAllGreen, ttAllGrey, ttAllOrange, ttAllViolet, ttAllYellow)

class TIWZQJQCustomTooltip;

// The second word of both mouse enumerations is "hide", U+201D and "show"
// (not "hide-show"): the plugin reads any word but "show" as hiding on
// mouse-over and any word but "hide" as showing on mouse-out.
#define ZQ_TOOLTIP_HIDESHOW "hide\xE2\x80\x9Dshow"

#define ZQ_TOOLTIP_OPTIONS(X)                                                                                   \
  X(ttoPosition, Position, Enum(TIWZQJQTooltipPosition), Auto, "position",                                      \
    ZQDef(tpTop).Names({"left", "top", "right", "bottom"}))                                                     \
  X(ttoAlign, Align, Enum(TIWZQJQTooltipAlign), Auto, "align",                                                  \
    ZQDef(taCenter).Names({"left", "center", "right", "top", "middle", "bottom"}))                              \
  X(ttoDistance, Distance, Variant, Auto, "distance", ZQDef(rtl::Variant("20px")))                              \
  X(ttoWidth, Width, Variant, Auto, "width", ZQDef(rtl::Variant::Null()))                                       \
  X(ttoHeight, Height, Variant, Auto, "height", ZQDef(rtl::Variant::Null()))                                    \
  X(ttoDivStyle, DivStyle, JSon, Auto, "divStyle", ZQDef("{}"))                                                 \
  X(ttoTableStyle, TableStyle, JSon, Auto, "tableStyle", ZQDef("{}"))                                           \
  X(ttoInnerHtml, InnerHtml, String, Auto, "innerHtml", ZQDef(""))                                              \
  X(ttoInnerHtmlStyle, InnerHtmlStyle, JSon, Auto, "innerHtmlStyle", ZQDef("{}"))                               \
  X(ttoTail, Tail, JSon, Auto, "tail", ZQDef("{align:\"center\",hidden:false}"))                                \
  X(ttoDropShadow, DropShadow, Boolean, Auto, "dropShadow", ZQDef(true))                                        \
  X(ttoAlwaysVisible, AlwaysVisible, Boolean, Auto, "alwaysVisible", ZQDef(true))                               \
  X(ttoSelectable, Selectable, Boolean, Auto, "selectable", ZQDef(true))                                        \
  X(ttoManageMouseEvents, ManageMouseEvents, Boolean, Auto, "manageMouseEvents", ZQDef(true))                   \
  X(ttoMouseOver, MouseOver, Enum(TIWZQJQTooltipMouseOver), Auto, "mouseOver",                                  \
    ZQDef(movShow).Names({"show", ZQ_TOOLTIP_HIDESHOW}))                                                        \
  X(ttoMouseOut, MouseOut, Enum(TIWZQJQTooltipMouseOut), Auto, "mouseOut",                                      \
    ZQDef(motHide).Names({"hide", ZQ_TOOLTIP_HIDESHOW}))                                                        \
  X(ttoOpeningSpeed, OpeningSpeed, Integer, Auto, "openingSpeed", ZQDef(250))                                   \
  X(ttoClosingSpeed, ClosingSpeed, Integer, Auto, "closingSpeed", ZQDef(250))                                   \
  X(ttoOpeningDelay, OpeningDelay, Integer, Auto, "openingDelay", ZQDef(0))                                     \
  X(ttoClosingDelay, ClosingDelay, Integer, Auto, "closingDelay", ZQDef(0))                                     \
  X(ttoBaseClass, BaseClass, String, Auto, "baseClass", ZQDef("jquerybubblepopup"))                             \
  X(ttoThemeName, ThemeName, Enum(TTooltipDefaultThemes), Auto, "themeName",                                    \
    ZQDef(ttAzure).Names({"azure", "black", "blue", "green", "grey", "orange", "violet", "yellow", "all-azure", \
                          "all-black", "all-blue", "all-green", "all-grey", "all-orange", "all-violet",         \
                          "all-yellow"}))                                                                       \
  X(ttoThemePath, ThemePath, String, Auto, "themePath",                                                        \
    ZQDef("jquerybubblepopup-theme/").Value(&TIWZQJQTooltipOptions::ThemePathValue))                            \
  X(ttoThemeMargins, ThemeMargins, JSon, Auto, "themeMargins", ZQDef("{total: \"13px\",difference:\"10px\"}"))  \
  X(ttoAfterShown, OnAfterShown, Func(TIWZQJSonFunc), Auto, "afterShown", ZQDef().Args(""))                     \
  X(ttoAfterHidden, OnAfterHidden, Func(TIWZQJSonFunc), Auto, "afterHidden", ZQDef().Args(""))                  \
  X(ttoHideElementId, HideElementId, SimpleArray, Auto, "hideElementId", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQTooltipOptionsMember, ZQ_TOOLTIP_OPTIONS)

/// The plugin's options and the operations on bubbles in the page.
class TIWZQJQTooltipOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTooltipOptions, TIWZQJSon)

 public:
  TIWZQJQTooltipOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The hook of "themePath": an empty ThemePath writes the served theme folder.
  static bool ThemePathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  ZQ_OPTION_ACCESSORS(ZQ_TOOLTIP_OPTIONS)

  /// The tooltip; EInvalidCast when the owner is something else.
  TIWZQJQCustomTooltip* GetTooltip() const;
  /// The literal (one line, escaped, quoted names) of `AOptions` (null: this object).
  std::string OptionsArgument(TIWZQJQTooltipOptions* AOptions);

  std::string jsCreateBubblePopupBySelector(const std::string& ASelector, TIWZQJQTooltipOptions* AOptions);
  std::string jsCreateBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions);
  void CreateBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions);
  std::string jsShowBubblePopupBySelector(const std::string& ASelector, TIWZQJQTooltipOptions* AOptions);
  std::string jqShowBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions);
  void ShowBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions);
  std::string jsDestroyBubblePopupByID(const std::string& AID);
  void DestroyBubblePopupByID(const std::string& AID);
  std::string jsShowAllBubblePopupsBySelector(const std::string& ASelector);
  std::string jsShowAllBubblePopupsById(const std::string& AID);
  void ShowAllBubblePopupsById(const std::string& AID);
  std::string jsHideBubblePopupBySelector(const std::string& ASelector);
  std::string jsHideBubblePopupByID(const std::string& AID);
  void HideBubblePopupByID(const std::string& AID);
  std::string jsSetBubblePopupOptions(const std::string& ASelector, const ISuperObject& AValue);
  void SetBubblePopupOptions(const std::string& ASelector, const ISuperObject& AValue);
  std::string jsSetBubblePopupInnerHtml(const std::string& ASelector, const std::string& AHTML, bool ASave);
  void SetBubblePopupInnerHtml(const std::string& ASelector, const std::string& AHTML, bool ASave);
};

/// One target: a control of the form or a selector.
class TIWZQJQTooltipControl : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQTooltipControl, TZQCollectionItem)

 public:
  explicit TIWZQJQTooltipControl(rtl::TCollection* ACollection);
  ~TIWZQJQTooltipControl() override;

  rtl::TComponent* GetControl() const { return FControl.Get(); }
  /// Setting a control clears Selectors.
  void SetControl(rtl::TComponent* AValue);
  const std::string& GetSelectors() const { return FSelectors; }
  /// A non-empty text clears Control.
  void SetSelectors(const std::string& AValue);
  /// The HTML name of the control, else Selectors.
  std::string GetTargetText() const;
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQCustomTooltip* GetTooltip() const;

  void ShowBubblePopup();
  void HideBubblePopup();
  void ShowAllBublePopups();
  void DestroyBubblePopup();

 private:
  TIWZQComponentRef FControl;
  std::string FSelectors;
};

/// The targets of a tooltip.
class TIWZQJQTooltipControls : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQTooltipControls, TZQCollection)

 public:
  explicit TIWZQJQTooltipControls(TIWZQJQCustomTooltip* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQTooltipControl* Add() { return static_cast<TIWZQJQTooltipControl*>(TZQCollection::Add()); }
  TIWZQJQTooltipControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQTooltipControl*>(TZQCollection::GetItem(AIndex));
  }

 protected:
  /// A target deleted outside the designer takes its bubble with it.
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  TIWZQJQCustomTooltip* FOwner;
};

using TIWZQJQTooltipEvent =
    rtl::TDelegate<void(TIWZQJQCustomTooltip* Sender, TIWZQJQTooltipControl* AControl, TIWZQJQTooltipOptions* AOptions)>;

/// The tooltip's behaviour; TIWZQJQTooltip publishes it.
class TIWZQJQCustomTooltip : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomTooltip, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomTooltip(rtl::TComponent* AOwner);
  ~TIWZQJQCustomTooltip() override;

  TIWZQJQTooltipOptions* GetJQTooltipOptions() { return FOptions.Get(this, "JQTooltipOptions"); }
  void SetJQTooltipOptions(TIWZQJQTooltipOptions* AValue) { GetJQTooltipOptions()->Assign(AValue); }
  TIWZQJQTooltipControls* GetJQTooltipControls();
  void SetJQTooltipControls(TIWZQJQTooltipControls* AValue) { GetJQTooltipControls()->Assign(AValue); }
  bool GetJQTooltipAutoHint() const { return FAutoHint; }
  void SetJQTooltipAutoHint(bool AValue) { FAutoHint = AValue; }
  const TIWZQJQTooltipEvent& GetOnGetTooltipOptions() const { return FOnGetTooltipOptions; }
  void SetOnGetTooltipOptions(const TIWZQJQTooltipEvent& AValue) { FOnGetTooltipOptions = AValue; }
  std::string GetPluginVersion() const { return "3.0"; }

  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The children are rendered into the bubbles, not in place.
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  /// WriteWidgetScript's lines in the document's ready function.
  std::string GetRenderScript() override;
  /// The first render: each target's bubble created with the options (the
  /// children's markup as its content, or the target's hint, or what
  /// OnGetTooltipOptions gives); a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void ResetJSonProps() override;
  std::string GetDocumentationLink() override { return "http://maxvergelli.com/jquery-bubble-popup/"; }

 private:
  /// The tooltip's element of its size with its children, as HTML.
  std::string RenderChildrenHTML();

  TZQOptionSlot<TIWZQJQTooltipOptions> FOptions;
  std::unique_ptr<TIWZQJQTooltipControls> FControls;
  bool FAutoHint = false;
  TIWZQJQTooltipEvent FOnGetTooltipOptions;
  iw::TIWCompContext* FRenderContext = nullptr;
  bool FRenderingChildren = false;
};

/// The published tooltip.
class TIWZQJQTooltip : public TIWZQJQCustomTooltip {
  RTL_DECLARE_CLASS(TIWZQJQTooltip, TIWZQJQCustomTooltip)

 public:
  using TIWZQJQCustomTooltip::TIWZQJQCustomTooltip;
};

}  // namespace zq
