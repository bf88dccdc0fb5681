// The labels: the framework's label with jQuery UI classes, its disabled state
// as a class, sizes by alignment, an extra style list and text from a field;
// the extended label (a container with an inner "label" or link element)
// that cuts long text behind "read more", opens a lightbox, loads its content
// by AJAX, aligns its text both ways and can be dragged, dropped on and
// resized; and the marquee label, whose text scrolls through its box and
// whose plugin is re-created by every change a callback sends.
#pragma once

#include <memory>
#include <string>

#include "components/basic/IWZQJQReadMore.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWControls.h"

namespace zq {

class TIWZQFieldDataLink;
class TIWZQStyle;
class TIWZQJQFancyBoxOptions;
class TIWZQJQCustomLabelEx;
class TIWZQJQCustomLabelMarquee;

// ===========================================================================
// The framework-based label
// ===========================================================================

/// The style switches of the label: the framework's, the font off.
class TIWLabelStyleRenderOptions : public iw::TIWStyleRenderOptions {
  RTL_DECLARE_CLASS(TIWLabelStyleRenderOptions, iw::TIWStyleRenderOptions)

 public:
  TIWLabelStyleRenderOptions() { SetRenderFont(false); }
};

/// The framework's label with the class "ui-widget", the disabled state as
/// the class "ui-state-disabled", sizes by `Align`, an extra style list and
/// its text from a field.
class TIWZQJQCustomLabel : public iw::TIWLabel, public IIWZQDBContainer {
  RTL_DECLARE_CLASS(TIWZQJQCustomLabel, iw::TIWLabel)

 public:
  explicit TIWZQJQCustomLabel(rtl::TComponent* AOwner);
  ~TIWZQJQCustomLabel() override;

  /// Created on first read, freed with the label.
  TIWZQFieldDataLink* GetDataLink();
  void SetDataLink(TIWZQFieldDataLink* AValue);
  bool HasDataLink() const { return FDataLink != nullptr; }
  /// Declarations that win over the label's own; created on first read.
  TIWZQStyle* GetAdditionStyle();
  void SetAdditionStyle(TIWZQStyle* AValue);
  bool HasAdditionStyle() const { return FAdditionStyle != nullptr; }
  /// The access key (0: none).
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }

  // --- render ---------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The trimmed `Css` with the disabled class added when not enabled.
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// The "control" update with every common property and the label's
  /// style: one item, whose class list carries the disabled look.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  /// The style text of the callback update (alignment, background, size).
  std::string GetAsyncStyle() const;

  // --- data link ----------------------------------------------------------------------
  rtl::TComponent* GetImplComponent() override { return this; }
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override {}
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override {}
  /// The link's OnUpdateControl, else the field's edit text (a link that can
  /// modify) or display text.
  void DataLinkUpdateControl();
  void SetFocus() override;

 protected:
  /// A disabled label sends its state again with a text changed in a callback.
  void TextChanged() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWStyleRenderOptions> CreateStyleRenderOptions() override {
    return std::make_unique<TIWLabelStyleRenderOptions>();
  }

 private:
  /// Shows the field, or empties the text for none or a null value.
  void FieldTest();

  std::unique_ptr<TIWZQFieldDataLink> FDataLink;
  std::unique_ptr<TIWZQStyle> FAdditionStyle;
  char FHotKey = 0;
};

/// The published label.
class TIWZQJQLabel : public TIWZQJQCustomLabel {
  RTL_DECLARE_CLASS(TIWZQJQLabel, TIWZQJQCustomLabel)

 public:
  using TIWZQJQCustomLabel::TIWZQJQCustomLabel;
};

// ===========================================================================
// The extended label
// ===========================================================================

RTL_ENUM(TIWZQJQLabelExTextHorzAlign, jqlethaLeft, jqlethaCenter, jqlethaRight)
RTL_ENUM(TIWZQJQLabelExTextVertAlign, jqletvaTop, jqletvaCenter, jqletvaBottom)

/// Drag, drop and resize act on the extended label's outer element.
class TIWZQJQLabelExDragOptions : public TIWZQJQDragOptions {
  RTL_DECLARE_CLASS(TIWZQJQLabelExDragOptions, TIWZQJQDragOptions)
 public:
  using TIWZQJQDragOptions::TIWZQJQDragOptions;
  std::string GetJQHTMLName() override;
};
class TIWZQJQLabelExDropOptions : public TIWZQJQDropOptions {
  RTL_DECLARE_CLASS(TIWZQJQLabelExDropOptions, TIWZQJQDropOptions)
 public:
  using TIWZQJQDropOptions::TIWZQJQDropOptions;
  std::string GetJQHTMLName() override;
};
/// Every write of `Disabled` also shows both scroll bars of the label.
class TIWZQJQLabelExResizeOptions : public TIWZQJQResizeOptions {
  RTL_DECLARE_CLASS(TIWZQJQLabelExResizeOptions, TIWZQJQResizeOptions)
 public:
  using TIWZQJQResizeOptions::TIWZQJQResizeOptions;
  std::string GetJQHTMLName() override;
  void SetDisabled(bool AValue) override;
};

/// The AJAX request of a label that loads its content: with `AutoInsertData`
/// the received data is appended to the label (an error shows its text)
/// before the developer's script runs.
class TIWZQJQLabelExLoadSourceAjaxOptions : public TIWZQJQAjaxOptions {
  RTL_DECLARE_CLASS(TIWZQJQLabelExLoadSourceAjaxOptions, TIWZQJQAjaxOptions)

 public:
  using TIWZQJQAjaxOptions::TIWZQJQAjaxOptions;
  /// The inherited "success" and "error" rows take the hooks below.
  void AddMembers() override;
  /// "success" appends the data to the label, "error" shows the error's text.
  static std::string SuccessFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ErrorFixed(TIWZQJSon* AOptions, bool& ABefore);
};

/// Loading the label's content from a URL with a jQuery AJAX request.
class TIWZQJQLabelExLoadSourceOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQLabelExLoadSourceOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQLabelExLoadSourceOptions(TIWZQJQCustomLabelEx* AOwner) : FOwner(AOwner) {}
  ~TIWZQJQLabelExLoadSourceOptions() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  bool GetAutoInsertData() const { return FAutoInsertData; }
  void SetAutoInsertData(bool AValue) { FAutoInsertData = AValue; }
  TIWZQJQLabelExLoadSourceAjaxOptions* GetAjaxOptions() { return FAjaxOptions.Get(this, "AjaxOptions"); }
  void SetAjaxOptions(TIWZQJQLabelExLoadSourceAjaxOptions* AValue) { GetAjaxOptions()->Assign(AValue); }

  /// "$.ajax(<options>);".
  std::string jsJavaScript();
  void WriteRequest(TZQWidgetOps& AOps);
  /// Sends the request again (nothing when not enabled), emptying the label
  /// first when asked.
  void ReLoad(bool AClearContent);

 private:
  TIWZQJQCustomLabelEx* FOwner;
  bool FEnable = false;
  bool FAutoInsertData = true;
  TZQOptionSlot<TIWZQJQLabelExLoadSourceAjaxOptions> FAjaxOptions;
};

/// The extended label's behaviour; TIWZQJQLabelEx publishes it.
class TIWZQJQCustomLabelEx : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomLabelEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomLabelEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomLabelEx() override;

  // --- properties -----------------------------------------------------------------
  TIWZQJQFancyBoxOptions* GetFancyBoxOptions();
  void SetFancyBoxOptions(TIWZQJQFancyBoxOptions* AValue);
  bool HasFancyBoxOptions() const { return FFancyBoxOptions.Has(); }
  /// Whether the lightbox options exist and are switched on.
  bool FancyBoxEnabled() const;
  const std::string& GetText() const { return FText; }
  /// During a callback the browser gets the final text once (also the same text).
  void SetText(const std::string& AValue);
  TIWZQJQReadMoreOptions* GetJQReadMoreOptions() { return FReadMoreOptions.Get(this, "JQReadMoreOptions"); }
  void SetJQReadMoreOptions(TIWZQJQReadMoreOptions* AValue) { GetJQReadMoreOptions()->Assign(AValue); }
  bool HasJQReadMoreOptions() const { return FReadMoreOptions.Has(); }
  const std::string& GetLink() const { return FLink; }
  void SetLink(const std::string& AValue);
  /// The multi-line text (over `Text` in the full render); created on first read.
  TZQStringList* GetTextEx();
  void SetTextEx(TZQStringList* AValue) { GetTextEx()->Assign(AValue); }
  bool HasTextEx() const { return FTextEx && FTextEx->GetCount() > 0; }
  /// The lines of `TextEx`, each followed by a line break.
  std::string TextExText() const;
  TIWZQJQLabelExTextHorzAlign GetTextHorzAlign() const { return FTextHorzAlign; }
  void SetTextHorzAlign(TIWZQJQLabelExTextHorzAlign AValue);
  TIWZQJQLabelExTextVertAlign GetTextVertAlign() const { return FTextVertAlign; }
  void SetTextVertAlign(TIWZQJQLabelExTextVertAlign AValue);
  /// Whether the text is placed other than top left (the default centre
  /// counts as placed).
  bool AlignmentChanged() const { return FTextHorzAlign != jqlethaLeft || FTextVertAlign != jqletvaTop; }
  vcl::TControl* GetForControl() const { return FForControl; }
  void SetForControl(vcl::TControl* AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  bool GetNoWrap() const { return FNoWrap; }
  void SetNoWrap(bool AValue) { FNoWrap = AValue; }
  const std::string& GetContainerCss() const { return FContainerCss; }
  void SetContainerCss(const std::string& AValue) { FContainerCss = AValue; }
  TIWZQJQLabelExLoadSourceOptions* GetLoadSourceOptions();
  void SetLoadSourceOptions(TIWZQJQLabelExLoadSourceOptions* AValue) { GetLoadSourceOptions()->Assign(AValue); }
  bool HasLoadSourceOptions() const { return FLoadSourceOptions != nullptr; }
  /// Also renders positions absolutely unless client-aligned.
  void SetAlign(vcl::TAlign AValue) override;

  // --- render -----------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The first render (outside the designer): the read-more expander, the
  /// fancy box and the source's request; in a callback the texts changed
  /// (`Text`, `TextEx`), each once with its last value.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetDocumentationLink() override { return "https://kswedberg.github.io/jquery-expander/"; }
  const rtl::TClassInfo* GetJQDragOptionsClass() override { return TIWZQJQLabelExDragOptions::StaticClass(); }
  const rtl::TClassInfo* GetJQDropOptionsClass() override { return TIWZQJQLabelExDropOptions::StaticClass(); }
  const rtl::TClassInfo* GetJQResizeOptionsClass() override { return TIWZQJQLabelExResizeOptions::StaticClass(); }

  // --- data link ----------------------------------------------------------------------
  void DataLinkActiveChange() override;
  void DataLinkDataChange() override;

 protected:
  void DefineProperties(rtl::TFiler* AFiler) override;
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void TextExChanged(rtl::TObject* Sender);
  /// The texts changed in a callback: rows of the change set.
  enum TTextRow { trText, trTextEx };
  void TextSent(TTextRow ARow);
  void WriteTextChanges(TZQWidgetOps& AOps);
  /// Shows the field (edit or display text), or empties the text.
  void FieldTest();
  /// The inner element's style.
  iw::TCssDeclarationList InnerStyle(iw::TIWHTMLTag* ATag);

  TZQOptionSlot<TIWZQJQFancyBoxOptions> FFancyBoxOptions;
  TZQOptionSlot<TIWZQJQReadMoreOptions> FReadMoreOptions;
  TZQChangeSet FTextChanges;
  std::unique_ptr<TZQStringList> FTextEx;
  std::unique_ptr<TIWZQJQLabelExLoadSourceOptions> FLoadSourceOptions;
  /// Only while an older form file is read.
  std::unique_ptr<TIWZQStyle> FOldAdditionalStyle;
  std::string FText;
  std::string FLink;
  std::string FContainerCss;
  vcl::TControl* FForControl = nullptr;
  TIWZQJQLabelExTextHorzAlign FTextHorzAlign = jqlethaLeft;
  TIWZQJQLabelExTextVertAlign FTextVertAlign = jqletvaCenter;
  char FHotKey = 0;
  bool FNoWrap = false;
};

/// The published extended label.
class TIWZQJQLabelEx : public TIWZQJQCustomLabelEx {
  RTL_DECLARE_CLASS(TIWZQJQLabelEx, TIWZQJQCustomLabelEx)

 public:
  using TIWZQJQCustomLabelEx::TIWZQJQCustomLabelEx;
};

// ===========================================================================
// The marquee label
// ===========================================================================

RTL_ENUM(TIWZQJQMarqueeDirection, jqmdLeft, jqmdRight, jqmdUp, jqmdDown)

/// The members of TIWZQJQMarqueeOptions.
#define ZQ_MARQUEE_OPTIONS(X)                                                                          \
  X(mqAllowCss3Support, AllowCss3Support, Boolean, Auto, "allowCss3Support", ZQDef(true))              \
  X(mqCSS3Easing, CSS3Easing, String, Auto, "css3easing", ZQDef("linear"))                             \
  X(mqEasing, Easing, String, Auto, "easing", ZQDef("linear"))                                         \
  X(mqDelayBeforeStart, DelayBeforeStart, Integer, Auto, "delayBeforeStart", ZQDef(1000))              \
  X(mqDirection, Direction, Enum(TIWZQJQMarqueeDirection), Auto, "direction",                          \
    ZQDef(jqmdLeft).Names({"left", "right", "up", "down"}))                                            \
  X(mqDuplicated, Duplicated, Boolean, Auto, "duplicated", ZQDef(false))                               \
  X(mqDuration, Duration, Integer, Auto, "duration", ZQDef(5000))                                      \
  X(mqGap, Gap, Integer, Auto, "gap", ZQDef(20))                                                       \
  X(mqPauseOnCycle, PauseOnCycle, Boolean, Auto, "pauseOnCycle", ZQDef(false))                         \
  X(mqPauseOnHover, PauseOnHover, Boolean, Auto, "pauseOnHover", ZQDef(false))                         \
  X(mqBeforeStarting, OnBeforeStarting, Func(TIWZQJSonFunc), Auto, "beforeStarting", ZQDef().Args("e")) \
  X(mqFinished, OnFinished, Func(TIWZQJSonFunc), Auto, "finished", ZQDef().Args("e"))                  \
  X(mqPaused, OnPaused, Func(TIWZQJSonFunc), Auto, "paused", ZQDef().Args("e"))                        \
  X(mqResumed, OnResumed, Func(TIWZQJSonFunc), Auto, "resumed", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TIWZQJQMarqueeOptionsMember, ZQ_MARQUEE_OPTIONS)

/// The Marquee plugin's options. A change in a callback re-creates the
/// marquee with all current options.
class TIWZQJQMarqueeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMarqueeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_MARQUEE_OPTIONS)
};

/// The marquee label's behaviour; TIWZQJQLabelMarquee publishes it.
class TIWZQJQCustomLabelMarquee : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomLabelMarquee, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomLabelMarquee(rtl::TComponent* AOwner);
  ~TIWZQJQCustomLabelMarquee() override;

  TIWZQJQMarqueeOptions* GetMarqueeOptions() { return FMarqueeOptions.Get(this, "MarqueeOptions"); }
  void SetMarqueeOptions(TIWZQJQMarqueeOptions* AValue) { GetMarqueeOptions()->Assign(AValue); }
  bool HasMarqueeOptions() const { return FMarqueeOptions.Has(); }
  const std::string& GetText() const { return FText; }
  /// During a callback (also for the same text): destroy, the text, re-create.
  void SetText(const std::string& AValue);

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  std::string jsReInit();
  void ReInit() { AddJavaScriptToResponse(jsReInit(), false, true); }
  std::string jsDestroyPlugin();
  void DestroyPlugin() { AddJavaScriptToResponse(jsDestroyPlugin(), false, true); }
  std::string jsPause();
  void Pause() { AddJavaScriptToResponse(jsPause(), false, true); }
  std::string jsResume();
  void Resume() { AddJavaScriptToResponse(jsResume(), false, true); }
  std::string jsToggle();
  void Toggle() { AddJavaScriptToResponse(jsToggle(), false, true); }

  // --- render -----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The marquee started with its literal, or in a callback stopped and
  /// started again with all its options (with the text first when it was set).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/aamirafridi/jQuery.Marquee"; }

 private:
  /// `$("#<name>").marquee("<method>");`.
  std::string jsMethod(const char* AMethod);
  void WriteMethod(TZQWidgetOps& AOps, const char* AMethod);
  /// `$("#<name>").marquee(<literal>);`.
  void WriteInit(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQMarqueeOptions> FMarqueeOptions;
  /// The text set in a callback (one row).
  TZQChangeSet FTextChanges;
  std::string FText;
};

/// The published marquee label.
class TIWZQJQLabelMarquee : public TIWZQJQCustomLabelMarquee {
  RTL_DECLARE_CLASS(TIWZQJQLabelMarquee, TIWZQJQCustomLabelMarquee)

 public:
  using TIWZQJQCustomLabelMarquee::TIWZQJQCustomLabelMarquee;
};

}  // namespace zq
