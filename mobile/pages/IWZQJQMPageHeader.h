// The header toolbar of a jQuery Mobile page: a title and up to two buttons,
// one at each end, fixed or inline, themed. Placed in a page region, it is
// the page's header by its data-role. In a callback a new caption goes to
// the browser as text, and the server shows, hides or blanks each button.
#pragma once

#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

class TIWZQJQMCustomPageHeader;
class TIWZQStyle;

/// The events a header button binds.
class TIWZQJQMPageHeaderButtonEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMPageHeaderButtonEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

#define ZQ_JQM_PAGE_HEADER_BUTTON_OPTIONS(X)                                                                   \
  X(jqmhbCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                              \
  X(jqmhbIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisNone).Names(ZQJQMIconSetArray()))        \
  X(jqmhbIconPos, IconPos, Enum(TIWZQJQMIconPosition), Auto, "iconpos",                                       \
    ZQDef(jqmipLeft).Names({"left", "right", "top", "bottom", "notext"}))                                      \
  X(jqmhbIconShadow, IconShadow, Boolean, Auto, "iconshadow", ZQDef(true))                                     \
  X(jqmhbInline, Inline_, Boolean, Auto, "inline", ZQDef(false))                                               \
  X(jqmhbMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                              \
  X(jqmhbShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                                 \
  X(jqmhbTheme, Theme, String, Auto, "theme", ZQDef(""))                                                       \
  X(jqmhbEvents, Events, Obj(TIWZQJQMPageHeaderButtonEvents), Auto, "Events", ZQDef().Owner())                 \
  X(jqmhbID, ID, String, Custom, "id", ZQDef("").Unchangeable().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPageHeaderButtonOptionsMember, ZQ_JQM_PAGE_HEADER_BUTTON_OPTIONS)

/// One button of the header ("LeftButton" or "RightButton").
class TIWZQJQMPageHeaderButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPageHeaderButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQMPageHeaderButtonOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PAGE_HEADER_BUTTON_OPTIONS)
  /// The id is the header's: writes are ignored.
  void SetID(const std::string&) {}
  /// The element id: the header's HTML name, "_" and "LeftButton" or
  /// "RightButton" (the `ID` member stays empty).
  std::string GetButtonID();

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  bool GetDisplay() const { return FDisplay; }
  /// In a callback the header's answer shows or hides the button.
  void SetDisplay(bool AValue);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue);
  TIWZQJQMLinkingOptions* GetJQMLinkingOptions();
  bool HasJQMLinkingOptions() const { return FLinkingOptions != nullptr; }

  std::string jsSetDisplay();
  std::string jsSetVisible();
  /// The visibility statement of jsSetVisible.
  void WriteVisible(TZQWidgetOps& AOps);

 private:
  TIWZQJQMCustomPageHeader* Header() const;

  bool FEnable = false;
  std::string FCaption;
  bool FDisplay = true;
  bool FVisible = true;
  TIWZQJQMLinkingOptions* FLinkingOptions = nullptr;
};

#define ZQ_JQM_PAGE_HEADER_OPTIONS(X)                                                                           \
  X(jqmphoPosition, Position, Enum(TIWZQJQMDataPosition), Auto, "position",                                     \
    ZQDef(jqmdpNone).Names({"", "fixed", "inline"}))                                                            \
  X(jqmphoTheme, Theme, String, Auto, "theme", ZQDef("a"))                                                      \
  X(jqmphoCaption, Caption, String, Auto, "caption", ZQDef("").Owner())                                         \
  X(jqmphoLeftButton, LeftButton, Obj(TIWZQJQMPageHeaderButtonOptions), Auto, "leftButton", ZQDef().Owner())    \
  X(jqmphoRightButton, RightButton, Obj(TIWZQJQMPageHeaderButtonOptions), Auto, "rightButton", ZQDef().Owner()) \
  X(jqmphoRole, Role, String, Auto, "role", ZQDef(""))                                                          \
  X(jqmphoCaptionCss, CaptionCss, String, Auto, "CaptionCss", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPageHeaderOptionsMember, ZQ_JQM_PAGE_HEADER_OPTIONS)

/// The header's look, title and buttons.
class TIWZQJQMPageHeaderOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPageHeaderOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQMPageHeaderOptions() override;
  void AfterConstruction() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// A new caption goes in as text (never as markup).
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PAGE_HEADER_OPTIONS)

  /// The title's inline style (its style attribute, as written).
  TIWZQStyle* GetCaptionStyle();
  void SetCaptionStyle(TIWZQStyle* AValue);
  bool HasCaptionStyle() const;

 private:
  std::unique_ptr<TIWZQStyle> FCaptionStyle;
};

/// A toolbar's new caption: "var ui=<toolbar>;" and the text of its
/// ".ui-title" (text, as the first render writes it: markup in a caption
/// stays text).
void ZQJQMWriteTitle(TZQWidgetOps& AOps, IIWZQJSContainer* AToolbar, const std::string& AText);

/// The header control.
class TIWZQJQMCustomPageHeader : public TIWZQJQMContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomPageHeader, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomPageHeader(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomPageHeader() override;

  TIWZQJQMPageHeaderOptions* GetJQMPageHeaderOptions() { return FOptions.Get(this, "JQMPageHeaderOptions"); }
  void SetJQMPageHeaderOptions(TIWZQJQMPageHeaderOptions* AValue) { GetJQMPageHeaderOptions()->Assign(AValue); }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext&) override { return {}; }
  std::string GetRenderScript() override { return ZQJQMWidgetReadyScript(this); }
  /// The first render binds the buttons' events; a callback writes the new
  /// caption and the buttons' display and visibility.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The design view: 43 pixels high, the buttons without id or link.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// What of a button the callback answer shows.
  enum TButtonChange { bcDisplay, bcVisible };
  /// Marks a button's change for the callback answer (its one item).
  void ButtonChanged(TIWZQJQMPageHeaderButtonOptions* AButton, TButtonChange AChange);

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// The buttons and the title into `ATag`.
  void RenderParts(iw::TIWHTMLTag* ATag, bool ADesign);
  TZQOptionSlot<TIWZQJQMPageHeaderOptions> FOptions;
  TZQChangeSet FChanges;
};

/// The published header.
class TIWZQJQMPageHeader : public TIWZQJQMCustomPageHeader {
  RTL_DECLARE_CLASS(TIWZQJQMPageHeader, TIWZQJQMCustomPageHeader)

 public:
  using TIWZQJQMCustomPageHeader::TIWZQJQMCustomPageHeader;
};

}  // namespace zq
