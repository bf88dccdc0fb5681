// The group box: a framed container with a caption bar. It is a region with
// the jQuery UI widget classes and a theme class ("jqtheme": the caption in
// a header bar across the top; "vcltheme": the caption as a small label over
// the frame's top edge, drawn by our vornik.groupbox.css). The caption lives
// in a header region the group box creates and owns; the group box has no
// start-up script, and a width changed in a callback reaches the box and its
// header in one script.
#pragma once

#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomGroupBox;

/// The two looks of a group box.
RTL_ENUM(TIWZQGroupBoxThemes, zqgbtJQuery, zqgbtVCL)

/// The class a theme gives the group box: "jqtheme" or "vcltheme".
std::string ZQGroupBoxThemeClass(TIWZQGroupBoxThemes ATheme);

/// The group box's border options: a frame of numeric width 1.
class TIWZQGroupBoxBorderOptions : public TIWZQRegionBorderOptions {
  RTL_DECLARE_CLASS(TIWZQGroupBoxBorderOptions, TIWZQRegionBorderOptions)

 public:
  using TIWZQRegionBorderOptions::TIWZQRegionBorderOptions;
};

/// Corners, caption and look of a group box.
class TIWZQGroupBoxOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQGroupBoxOptions, rtl::TPersistent)

 public:
  explicit TIWZQGroupBoxOptions(TIWZQJQCustomGroupBox* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* ASource) override;
  TIWZQJQCustomGroupBox* GetGroupBox() const { return FOwner; }

  bool GetCorners() const { return FCorners; }
  void SetCorners(bool AValue) { FCorners = AValue; }
  const std::string& GetHeaderCaption() const { return FHeaderCaption; }
  /// Stores the caption and refreshes the header's design view.
  void SetHeaderCaption(const std::string& AValue);
  TIWZQGroupBoxThemes GetTheme() const { return FTheme; }
  /// Stores the look and puts the header at the top, 14 high (whichever look).
  void SetTheme(TIWZQGroupBoxThemes AValue);

  /// "zqgroupbox-header-title", with " ui-widget-header ui-corner-top" for
  /// the jQuery UI look.
  std::string GetHeaderCSS() const;

 private:
  TIWZQJQCustomGroupBox* FOwner;
  bool FCorners = true;
  std::string FHeaderCaption;
  TIWZQGroupBoxThemes FTheme = zqgbtJQuery;
};

/// The caption bar of a group box: a region at its top holding the caption.
class TIWZQGroupBoxHeader : public TIWZQJQCustomRegion {
  RTL_DECLARE_CLASS(TIWZQGroupBoxHeader, TIWZQJQCustomRegion)

 public:
  explicit TIWZQGroupBoxHeader(rtl::TComponent* AOwner);

  TIWZQJQCustomGroupBox* GetGroupBox() const { return FGroupBox; }
  void SetGroupBox(TIWZQJQCustomGroupBox* AValue) { FGroupBox = AValue; }
  bool IsHeaderCssStored() const { return !GetCss().empty(); }

  /// Nothing while the caption is empty; else a div (class GetHeaderCSS)
  /// holding the caption's span "<header>_TITLE".
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// Whether the header's element update would carry its new width: it
  /// leaves it out then, for the group box's script carries it.
  bool WidthSentByScript();

 private:
  TIWZQGroupBoxOptions* Options() const;
  TIWZQJQCustomGroupBox* FGroupBox = nullptr;
};

/// The group box's behaviour; TIWZQGroupBox publishes it.
class TIWZQJQCustomGroupBox : public TIWZQJSContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGroupBox, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomGroupBox(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGroupBox() override;

  TIWZQGroupBoxHeader* GetHeaderRegion() const { return FHeader; }
  TIWZQGroupBoxOptions* GetGroupBoxOptions();
  void SetGroupBoxOptions(TIWZQGroupBoxOptions* AValue) { GetGroupBoxOptions()->Assign(AValue); }
  bool HasGroupBoxOptions() const { return FOptions != nullptr; }

  /// Names the header "<name>_HEADER" too (a group box made in code is never loaded).
  void SetName(const std::string& ANewName) override;

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The group box writes its class itself: only the marks the bases add to it.
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override {
    return ZQClassMarksWithoutCss(TIWZQJSContainer::RenderCSSClass(AContext), GetCss());
  }
  bool RenderAsyncBorders() override { return false; }
  /// The update of the box's element, only when a property it carries changed.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  /// Nothing on the first render.
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// In a callback: the width of the box and of its header, as their
  /// element updates would have written it.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl*, std::string&, bool&) override { return true; }
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// The link of the group box's style sheet in the designer's page.
  static std::string DesignStyleSheetLink();

 protected:
  /// Then the header becomes "<name>_HEADER".
  void Loaded() override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;
  /// A width changed in a callback goes out in the one method's script, the
  /// header's (which follows the box's) with it: one item.
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  void NameHeader();
  /// The rows of the change set: the box's width, the header's.
  enum TSizeRow { srWidth, srHeaderWidth };
  /// Whether the element update would carry the box's new width.
  bool SendsSize();
  TIWZQGroupBoxHeader* FHeader = nullptr;
  std::unique_ptr<TIWZQGroupBoxOptions> FOptions;
  TZQChangeSet FSizeChanges;
};

/// The published group box.
class TIWZQGroupBox : public TIWZQJQCustomGroupBox {
  RTL_DECLARE_CLASS(TIWZQGroupBox, TIWZQJQCustomGroupBox)

 public:
  using TIWZQJQCustomGroupBox::TIWZQJQCustomGroupBox;
};

}  // namespace zq
