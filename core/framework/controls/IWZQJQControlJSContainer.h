// The script container: the class every visual component of the system
// stands on. It turns a region into a script control: script files, style
// sheets and the start-up script added once to the page, the owner side of
// option and event objects (names, the test whether a change needs a
// browser-side setter, the queuing of scripts), the browser-side actions
// shared by all controls, the hidden inputs a control posts back and the
// scripts that take a control's browser side down when it is freed during a
// callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"

namespace zq {

class TIWZQStyle;
class TIWZQDataLink;
class TIWZQPicture;

/// Adds `AScript` (built by `AOwner` just before) to the page as start-up
/// script, then the JSON and cookie libraries `AOwner` asked for while
/// building it. Controls and non-visual components render through it.
void ZQAddRenderScriptAndLibs(iw::TIWCompContext& AContext, const std::string& AScript, IIWZQJSContainer& AOwner,
                              bool ADesign);

/// The teardown scripts controls and non-visual components share: remove
/// the element, release the client object, keep the place with a
/// "<name>_temp_id" placeholder.
std::string ZQHtmlRemoveJs(const std::string& AHTMLName);
std::string ZQReleaseIWCLJs(const std::string& AIWCLName);
std::string ZQHtmlReplaceWithTempIDJS(const std::string& AHTMLName);

/// Called with the tag a control rendered; the handler may replace it.
using TIWZQHTMLEvent = rtl::TDelegate<void(rtl::TObject* Sender, iw::TIWHTMLTagPtr& AResult)>;

/// The script container.
class TIWZQJSContainer : public TIWZQCustomRegion,
                         public IIWZQJSContainer,
                         public IIWZQJQCompDesign,
                         public IIWZQJSAjaxRender,
                         public IIWZQDBContainer,
                         public iw::IIWInputControl,
                         public iw::IIWMultiInputControl {
  RTL_DECLARE_CLASS(TIWZQJSContainer, TIWZQCustomRegion)

 public:
  explicit TIWZQJSContainer(rtl::TComponent* AOwner);
  ~TIWZQJSContainer() override;
  void AfterConstruction() override;
  /// Sends the destroy script when the control is freed during a callback
  /// (here, while every override still answers).
  void BeforeDestruction() override;

  // --- names and selections ------------------------------------------------------
  std::string GetHTMLName() override { return TIWZQCustomRegion::GetHTMLName(); }
  /// HTML name + "IWCL": the framework's client object of the control.
  std::string GetIWCLName() override;
  /// The element the widget lives on (the HTML name unless a subclass
  /// puts the widget on an inner element).
  std::string GetJQHTMLName() override;
  std::string GetIDJQuery() override;
  std::string GetIDJQueryElem() override;
  std::string GetMemberBaseScript(TIWZQJSon* /*AJSon*/) override { return GetIDJQuery(); }
  /// The jQuery alias + "(document).ready(" or + "(".
  std::string JQueryReady(bool AReady);
  rtl::TComponent* GetImplComponent() override { return this; }
  IIWZQJSContainer* GetZQJSContainer() { return this; }
  rtl::TObject* GetIWApplication() override;
  bool GetIsDesigining() const { return IsDesigning(); }
  bool GetIsLoading() override { return IsLoading(); }
  bool GetMobile() override { return false; }
  bool GetHTML5() override { return false; }

  // --- response queuing ---------------------------------------------------------------
  bool GetGenerateAjaxResponse(TZQJSonMember* AMember) override;
  // The seven adders come from the region's queues (TIWZQControlQueues).
  int GetDisableAjaxResponseCount() override { return FDisableAjaxResponseCount; }
  void DisableAjaxResponse() override { ++FDisableAjaxResponseCount; }
  void EnableAjaxResponse() override { --FDisableAjaxResponseCount; }
  /// Runs `AChange` with the answer's scripts switched off: for a value the
  /// browser posted and shows already. A setter sent back would be wasted,
  /// and a widget that raises its change event again on a setter would post
  /// again, and again.
  template <class F>
  void ApplyPostedValue(F&& AChange) {
    DisableAjaxResponse();
    struct TEnable {
      TIWZQJSContainer* Container;
      ~TEnable() { Container->EnableAjaxResponse(); }
    } enable{this};
    AChange();
  }
  bool GetNeedsJSONJs() override { return GetJSFlag(1); }
  void SetNeedsJSONJs(bool AValue) override { SetJSFlag(1, AValue); }
  bool GetNeedsCookieJs() override { return GetJSFlag(2); }
  void SetNeedsCookieJs(bool AValue) override { SetJSFlag(2, AValue); }

  // --- design-time and control-side answers (design preview lives elsewhere) ------------
  std::string RenderDesignHTMLPage(const std::string& AThemeName) override;
  void DesignTimeRefresh() override;
  /// Asks the design view's preview to refresh after `ADelayMs` (nothing
  /// outside the designer).
  void UpdateWebBrowser(int ADelayMs) override;
  /// The design view's preview window, or null.
  IIWZQJQWebBrowser* GetWebBrowser() override;
  std::string GetDocumentationLink() override { return {}; }
  void AjaxPictureChanged(rtl::TObject*) override {}
  bool GetControlEditable() override { return false; }
  void SetControlEditable(bool) override {}
  std::string GetControlText() override { return {}; }
  void SetControlText(const std::string&) override {}
  std::string GetControlCaption() override { return {}; }

  // --- browser-side actions -----------------------------------------------------------
  virtual std::string jsSetVisibility();
  virtual std::string jsSetFocus();
  void SetFocus() override;
  virtual void Select();
  void SetFocusAndSelect();
  /// "ZQShowAndHide(...)" (no closing semicolon); a null option is "{}".
  std::string jsShowAndHide(int ADelay, const ISuperObject& AShowOptions, const ISuperObject& AHideOptions);
  void ShowAndHide(int ADelay, const ISuperObject& AShowOptions, const ISuperObject& AHideOptions);
  void SetCss(const std::string& AValue) override;
  /// The script of a keyed response event ("Css": the class attribute).
  virtual std::string ResponseEvent(rtl::TObject* ASender, const std::string& AKey);
  void SetVisible(bool AValue) override;

  // --- writer settings --------------------------------------------------------------
  virtual bool JSonIdent();
  virtual bool JSonEscape() { return true; }
  virtual bool JSonNameQuote() { return false; }
  /// A JSON value written with the three settings above ("{}" for none).
  std::string JSonLiteral(const ISuperObject& AJson);

  // --- render pipeline ---------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The region's rendering without the script and link work.
  iw::TIWHTMLTagPtr OriginalRenderHTML(iw::TIWCompContext& AContext) { return TIWZQCustomRegion::RenderHTML(AContext); }
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// The region only wraps the widget's element when the widget works on an
  /// element of its own inside it. jQuery Mobile enhances a mobile control's
  /// region by its data roles: that region is never bare.
  bool IsBareWrapper() override { return !GetMobile() && GetJQHTMLName() != GetHTMLName(); }
  void RenderAsyncZQScrollbars(std::string& AStyle) override;
  virtual void RenderScriptLinks(iw::TIWCompContext& AContext);
  virtual iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) { return TIWZQCustomRegion::RenderHTML(AContext); }
  /// File names relative to the script folder.
  virtual void GetScriptLinks(rtl::TStrings* AList);
  virtual iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& /*AContext*/) { return nullptr; }
  std::string GetRenderScript() override { return {}; }
  virtual std::string GetRenderExtraScript() { return {}; }
  virtual void GetScriptLinksBeforeJQM(rtl::TStrings* /*AList*/) {}
  virtual void GetScriptLinksAfterJQM(rtl::TStrings* /*AList*/) {}

  // --- inputs -------------------------------------------------------------------------
  virtual void GetInputControlNames(rtl::TStrings* AList) override;
  bool IsForThisControl(const std::string& AName) override;
  void SetValue(const std::string&) override {}
  void SetValueByName(const std::string&, const std::string&) override {}
  void SetFileValue(const iw::THttpFile&) override {}
  bool get_Editable() override { return true; }
  void set_Editable(bool) override {}
  bool get_NonEditableAsLabel() override { return false; }
  void set_NonEditableAsLabel(bool) override {}

  // --- teardown -----------------------------------------------------------------------
  std::string GetPluginDestroyJs() override { return {}; }
  std::string GetHtmlRemoveJs() override;
  std::string GetReleaseIWCLJs() override;
  std::string GetHtmlReplaceWithTempIDJS() override;
  virtual std::string GetHiddenInputsRemoveJs();
  /// Sends the teardown scripts during a callback, at most once.
  virtual void DoAjaxBrowserDestroy();

  // --- data-aware support ---------------------------------------------------------------
  virtual const rtl::TClassInfo* GetDataLinkClass();
  TIWZQDataLink* GetDataLink();
  void CheckDataLink() { GetDataLink(); }
  bool GetHasDataLink() const { return FDataLink != nullptr; }
  void SetDataLink(TIWZQDataLink* AValue);
  void DataLinkActiveChange() override {}
  void DataLinkEditingChange() override {}
  void DataLinkDataChange() override {}
  void DataLinkUpdateData() override {}

  // --- size and background ---------------------------------------------------------------
  /// BeforeSetBounds (which may change the four values), the framework's
  /// SetBounds with them and AfterSetBounds with the same values; in the
  /// designer (not loading, setters not switched off, a paint handler
  /// attached) the live view is repainted.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  /// Hook before every change of position or size; empty here.
  virtual void BeforeSetBounds(int& /*ALeft*/, int& /*ATop*/, int& /*AWidth*/, int& /*AHeight*/) {}
  /// Hook after every change of position or size; empty here.
  virtual void AfterSetBounds(int /*ALeft*/, int /*ATop*/, int /*AWidth*/, int /*AHeight*/) {}
  /// Merges into the tag's style the font (when rendered and enabled), the
  /// colour ("background-color", and "background" too unless a picture with
  /// a source is given) and the picture, placed by `ABackgroundType`.
  void RenderStyleToTag(iw::TIWHTMLTag* ATag, TIWZQPicture* APicture = nullptr,
                        TIWZQBackgroundType ABackgroundType = btStretch);
  /// Sets "width" and "height" of the tag's style by the alignment (a
  /// client-aligned control in a frame follows the frame's alignment).
  void ZQRenderSize(iw::TIWHTMLTag* ATag);
  /// Sets one declaration of the tag's style.
  static void SetIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName, const std::string& AValue);
  /// `AResult` := the style text with one declaration set.
  static void SetIWCssAttr(std::string& AResult, const std::string& AStyle, const std::string& AName,
                           const std::string& AValue);
  /// The style text without "width" and "height".
  static std::string RemoveIWSize(const std::string& AStyle);

  // --- tab order ----------------------------------------------------------------------------
  /// A desktop control's place in its owner frame's (else form's) tab-order
  /// list, or its stored tab order without either; a mobile control's
  /// order in the designer follows the positions of its siblings.
  int getTabOrder() override;
  /// Moves a desktop control in its owner's tab-order list: a value of -1,
  /// one beyond the list or any value while loading appends it; the value
  /// itself (not the index) is stored. Negative values count as -1.
  void setTabOrder(int AValue) override;
  bool get_ShouldRenderTabOrder() override { return GetTabStop(); }
  /// Hands the real tab order to RenderRealTabIndex, then the framework's
  /// tag making (which gives the control's own box no "tabindex").
  void MakeHTMLTag(iw::TIWHTMLTag& ATag) override;
  /// RenderRealTabIndex with the real tab order + 1.
  void RenderTabOrder(iw::TIWHTMLTag* ATag);
  /// Subclasses with an element of their own write its "tabindex" here.
  virtual void RenderRealTabIndex(iw::TIWHTMLTag* /*ATag*/, int /*AIndex*/) {}

  // --- other ----------------------------------------------------------------------------
  /// Puts every option object published by the control back to its defaults.
  virtual void ResetJSonProps();
  TIWZQStyle* GetStyle();
  void SetStyle(TIWZQStyle* AValue);
  bool IsStyleStored() const { return FStyle != nullptr; }
  bool IsCssStored() const { return !GetCss().empty(); }
  TIWZQScrollStyle GetZQScrollStyle() const { return FZQScrollStyle; }
  void SetZQScrollStyle(TIWZQScrollStyle AValue) { FZQScrollStyle = AValue; }
  bool GetTabIndex() const { return GetJSFlag(5); }
  void SetTabIndex(bool AValue) { SetJSFlag(5, AValue); }
  const TIWZQHTMLEvent& GetOnAfterRenderHTML() const;
  void SetOnAfterRenderHTML(const TIWZQHTMLEvent& AValue);
  /// The posted-input names (null until the framework first asked).
  rtl::TStringList* GetHiddenInputNames() const { return FHiddenInputNames.get(); }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// The designer's check of a control dropped into this one.
  void ControlListChange(vcl::TControl* AControl, bool AInserting) override;
  bool GetJSFlag(int ABit) const { return (FJSFlags >> ABit) & 1u; }
  void SetJSFlag(int ABit, bool AValue);
  /// Fills the posted-input names again from GetInputControlNames.
  void RefreshInputNames();
  /// A statement of the control's visibility, class or display during a
  /// callback goes into the one item of a control with a one method
  /// (IIWZQWidgetWriter::QueueCommonChange, `AKey` its key); answers false for
  /// any other control, which sends the statement itself.
  bool AnswerInChangeSet(std::string_view AKey, const std::function<std::string()>& AScript);
  /// The region's element update, only when a common property it sends
  /// changed (the size only when `ASize`): a control that writes the rest of
  /// its state through its one method sends no empty update beside it.
  iw::TIWHTMLTagPtr RenderAsyncWhenChanged(iw::TIWCompContext& AContext, bool ASize);
  std::unique_ptr<iw::TIWStyleRenderOptions> CreateStyleRenderOptions() override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;
  std::unique_ptr<vcl::TControlScrollBar> CreateScrollBar(vcl::TScrollBarKind AKind) override;

 private:
  std::unique_ptr<TIWZQStyle> FStyle;
  /// The names of the control's inputs as of its last render; none kept for
  /// a control without inputs (most of them).
  std::unique_ptr<rtl::TStringList> FHiddenInputNames;
  bool FInputNamesKnown = false;
  // 1 until AfterConstruction: values set while constructing (subclass
  // constructors included) never produce setter scripts.
  int FDisableAjaxResponseCount = 1;
  TIWZQDataLink* FDataLink = nullptr;
  TIWZQScrollStyle FZQScrollStyle = zqsbsIWDefault;
  /// Made when a handler is set (few controls have one).
  std::unique_ptr<TIWZQHTMLEvent> FOnAfterRenderHTML;
  rtl::Byte FJSFlags = 0;
};

}  // namespace zq
