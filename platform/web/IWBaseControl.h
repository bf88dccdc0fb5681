// The framework's control bases: the interfaces the page layer talks to
// (HTML component, container, input, submit), the base of every visual
// control (`TIWBaseControl`), of plain controls (`TIWCustomControl`) and of
// non-visual components that take part in the page (`TIWBaseHTML40Component`),
// with their fonts, style switches and script events.
//
// A control renders in three ways, all through the HTML tag tree:
//  - full page: RenderScripts (client object, declarations), then
//    RenderMarkupLanguageTag, which calls the virtual RenderHTML and adds
//    id, class (RenderCSSClass), style (RenderStyle), script events, extra
//    tag parameters and OnHTMLTag;
//  - callback: when get_DoRefreshControl answers true the framework calls
//    RenderAsyncComponent, which adds RenderAsync's XML "control" element to
//    the callback response, then set_DoRefreshControl(false);
//  - posted values come back through the input interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace iw {

class TIWApplication;
class TIWForm;
class TIWFrame;
class THttpFile;
class TIWBaseControl;

using vcl::TAlign;
using vcl::TAnchors;
using vcl::TAnchorKind;
using vcl::TAlignment;

/// The properties every asynchronous update may carry. The mapping to bits
/// is the framework's: containers leave out 2 to 6 (they size themselves).
RTL_ENUM(TIWAsyncCommonProperty, acpVisible, acpEnabled, acpLeft, acpTop, acpWidth, acpHeight, acpZIndex,
         acpHint, acpCss, acpColor, acpFont, acpCursor)
using TIWAsyncCommonProperties = rtl::TSet<TIWAsyncCommonProperty>;
/// All twelve.
TIWAsyncCommonProperties AllAsyncCommonProperties();
/// The twelve as the bits a control keeps (bit n: property n) and back.
std::uint16_t AsyncPropertyBits(const TIWAsyncCommonProperties& props);
TIWAsyncCommonProperties AsyncPropertiesFromBits(std::uint16_t bits);

/// A handler of a browser event reached by callback: the sender and the
/// request's parameters as name=value lines.
using TIWAsyncEvent = rtl::TDelegate<void(rtl::TObject*, rtl::TStringList*)>;
/// The handler of a callback entry (the framework's callback signature).
using TIWCallbackProc = rtl::TDelegate<void(rtl::TStringList*)>;
/// Called with every tag a control rendered, before it goes to the page.
using TIWHTMLTagEvent = rtl::TDelegate<void(rtl::TObject*, TIWHTMLTag*)>;

// ---------------------------------------------------------------------------
// Interfaces (abstract classes without reference counting; queried with
// rtl::Supports).
// ---------------------------------------------------------------------------

/// A component that renders into the page and takes part in callbacks.
class IIWBaseHTMLComponent {
 public:
  virtual ~IIWBaseHTMLComponent() = default;
  /// The name of the component's element in the page (unique per page).
  virtual std::string get_HTMLName() = 0;
  /// The component's tag for a full page (null: no tag of its own).
  virtual TIWHTMLTagPtr RenderHTML(TIWCompContext& context) = 0;
  /// RenderHTML plus what the framework adds to every tag.
  virtual TIWHTMLTagPtr RenderMarkupLanguageTag(TIWCompContext& context) = 0;
  /// Adds the component's scripts (client object, declarations) to the page.
  virtual void RenderScripts(TIWCompContext& context) = 0;
  /// Whether the component must be part of the next callback answer.
  virtual bool get_DoRefreshControl() = 0;
  virtual void set_DoRefreshControl(bool value) = 0;
  /// Adds the component's asynchronous update to the callback answer.
  virtual void RenderAsyncComponent(TIWCompContext& context) = 0;
  /// Ends the component's life in the page (callbacks unregistered).
  virtual void Dispose() = 0;
};

/// The HTML 4.0 flavour of components (every component of this framework).
class IIWHTML40Component : public IIWBaseHTMLComponent {};

/// The page interface of a framework component (a control or a non-visual
/// component of the framework), found through its class without an RTTI
/// cast; null for any other component.
IIWBaseHTMLComponent* HTMLComponentOf(rtl::TComponent* component);

/// Marks a framework control for the next callback answer of its form
/// (TIWBaseControl::MarkForAsyncAnswer); nothing for any other component
/// (the containers ask their non-visual components on every answer).
void MarkForAsyncAnswer(rtl::TComponent* component);
/// Tells the framework containers from `parent` up that a control inside
/// them is marked for the next callback answer.
void MarkAsyncInner(vcl::TWinControl* parent);

/// A visual control (as opposed to a non-visual component in a container).
class IIWHTML40Control {
 public:
  virtual ~IIWHTML40Control() = default;
};

/// Something that holds framework components and renders them.
class IIWBaseContainer {
 public:
  virtual ~IIWBaseContainer() = default;
  /// The prefix of the HTML names inside the container.
  virtual std::string ContainerPrefix() = 0;
  /// Registers a non-visual component that renders inside the container.
  virtual void IWAddComponent(rtl::TComponent* component) = 0;
  virtual void IWRemoveComponent(rtl::TComponent* component) = 0;
  virtual int get_IWComponentsCount() = 0;
  virtual rtl::TComponent* get_IWComponents(int index) = 0;
  /// Creates the container's context for a render (replacing an old one).
  virtual void InitContainerContext(TIWApplication* session) = 0;
  virtual TIWContainerContext* GetContainerContext() = 0;
  /// Renders the children into the container context.
  virtual void RenderComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) = 0;
  /// Lays the children out (server side) before a render.
  virtual void ForceAlign() = 0;
  /// The callback updates of the children: each one whose
  /// get_DoRefreshControl answers true renders its update
  /// (RenderAsyncComponent), then its flag is reset; inner containers go on
  /// with their own children.
  virtual void RenderAsyncComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) = 0;
};

/// The HTML 4.0 flavour of containers.
class IIWHTML40Container : public IIWBaseContainer {};

/// A control that a full post can be addressed to.
class IIWSubmitControl {
 public:
  virtual ~IIWSubmitControl() = default;
  /// Runs the post addressed to the control with its parameter text.
  virtual void Submit(const std::string& param) = 0;
  /// The control's submit procedure (what the framework calls).
  virtual std::function<void(const std::string&)> getSubmitProc() = 0;
  /// The parameter text of the last post.
  virtual std::string GetSubmitParam() = 0;
};

/// A control whose inputs the browser posts back.
class IIWInputControl {
 public:
  virtual ~IIWInputControl() = default;
  /// The posted value of the control's single input.
  virtual void SetValue(const std::string& value) = 0;
  /// A posted file.
  virtual void SetFileValue(const THttpFile& file) = 0;
  virtual bool get_Editable() = 0;
  virtual void set_Editable(bool value) = 0;
  virtual bool get_NonEditableAsLabel() = 0;
  virtual void set_NonEditableAsLabel(bool value) = 0;
  /// The names of the inputs the control posts.
  virtual void GetInputControlNames(rtl::TStrings* names) = 0;
  /// Whether a posted field belongs to the control.
  virtual bool IsForThisControl(const std::string& name) = 0;
};

/// An input control with several inputs: each posted field arrives by name.
class IIWMultiInputControl {
 public:
  virtual ~IIWMultiInputControl() = default;
  virtual void SetValueByName(const std::string& name, const std::string& value) = 0;
};

/// A control that takes part in the tab order.
class IIWTabOrder {
 public:
  virtual ~IIWTabOrder() = default;
  virtual bool get_HasTabOrder() = 0;
  virtual int getTabOrder() = 0;
  virtual void setTabOrder(int value) = 0;
};

/// A component that brings content files (scripts, style sheets) with a
/// script to run when the page is ready.
class IIWContentFiles {
 public:
  virtual ~IIWContentFiles() = default;
  virtual bool HasContent() = 0;
  virtual std::vector<std::string> GetContentFiles() = 0;
  virtual std::string GetOnReadyScript() = 0;
};

/// A form of the framework.
class IIWForm {
 public:
  virtual ~IIWForm() = default;
  virtual TIWForm* GetIWForm() = 0;
};

// ---------------------------------------------------------------------------
// Font, style switches, script events
// ---------------------------------------------------------------------------

/// The font of a framework control; written as CSS only when Enabled.
class TIWFont : public vcl::TFont {
  RTL_DECLARE_CLASS(TIWFont, vcl::TFont)

 public:
  TIWFont();
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  /// The CSS declarations of the font ("font-family:...;font-size:...pt;..."),
  /// "" when not enabled. The browser name and version select a profile
  /// (all current browsers share one).
  std::string FontToStringStyle(std::string_view browser = "", double version = 0) const;
  void Assign(rtl::TPersistent* source) override;

 private:
  bool FEnabled = true;
};

/// Which parts of the style attribute the framework writes for a control.
class TIWStyleRenderOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWStyleRenderOptions, rtl::TPersistent)

 public:
  TIWStyleRenderOptions() = default;
  void Assign(rtl::TPersistent* source) override;
#define IW_SWITCH(Name, Default)                          \
  bool Get##Name() const { return F##Name; }              \
  void Set##Name(bool value) { F##Name = value; }         \
                                                          \
 private:                                                 \
  bool F##Name = Default;                                 \
                                                          \
 public:
  IW_SWITCH(RenderSize, true)
  IW_SWITCH(RenderPosition, true)
  IW_SWITCH(RenderFont, true)
  IW_SWITCH(RenderZIndex, true)
  IW_SWITCH(RenderVisibility, true)
  IW_SWITCH(RenderStatus, true)
  IW_SWITCH(RenderAbsolute, true)
  IW_SWITCH(RenderPadding, true)
  IW_SWITCH(RenderBorder, true)
#undef IW_SWITCH
};

/// Browser script bound to DOM events of a control's element, by event name
/// ("onClick", "onChange", ...). Written as attributes of the element.
class TIWScriptEvents {
 public:
  /// Sets (or, with empty code, removes) the script of an event.
  void SetEvent(std::string_view eventName, std::string_view code);
  /// Adds script to an event, after what it holds.
  void AddToEvent(std::string_view eventName, std::string_view code);
  std::string GetEvent(std::string_view eventName) const;
  int Count() const { return FItems ? static_cast<int>(FItems->size()) : 0; }
  const std::pair<std::string, std::string>& Items(int i) const;
  void Clear() { FItems.reset(); }

 private:
  // Made at the first event set: most controls bind none, and an idle form
  // holds one pointer a control for it.
  std::unique_ptr<std::vector<std::pair<std::string, std::string>>> FItems;
};

/// Script text of a callback of a control: the browser call that posts the
/// event to "<HTMLName>.<method>" (see docs/wire-protocol.md).
std::string IWAjaxEventCall(std::string_view callbackName, std::string_view params = "",
                            bool queue = true, bool async = true);

// ---------------------------------------------------------------------------
// TIWBaseControl
// ---------------------------------------------------------------------------

/// The base of every visual framework control: names, the style, class and
/// tag rendering, the asynchronous update and the client object.
class TIWBaseControl : public vcl::TWinControl, public IIWHTML40Component, public IIWTabOrder {
  RTL_DECLARE_CLASS(TIWBaseControl, vcl::TWinControl)

 public:
  explicit TIWBaseControl(rtl::TComponent* owner);
  ~TIWBaseControl() override;
  void AfterConstruction() override;

  /// Called once after construction (the framework's control set-up).
  virtual void InitControl() {}

  // --- names ---
  std::string get_HTMLName() override;
  /// The form the control is on (up the owner chain), or null.
  TIWForm* OwnerForm() const;
  /// The nearest frame up the owner chain, or null.
  TIWFrame* OwnerFrame() const;
  /// The session of the control's form, else the session bound to the thread.
  TIWApplication* GetWebApplication() const;
  /// The client object's name: HTML name + "IWCL".
  std::string GetIWCLName() { return get_HTMLName() + "IWCL"; }
  /// The nearest framework container up the parent chain, or null.
  IIWBaseContainer* ParentContainer() const;

  // --- rendering ---
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderMarkupLanguageTag(TIWCompContext& context) override;
  void RenderScripts(TIWCompContext& context) override;
  /// The class attribute's text.
  virtual std::string RenderCSSClass(TIWCompContext& context);
  /// The style attribute's text (position, size, font, colour, ...).
  virtual std::string RenderStyle(TIWCompContext& context);
  /// Whether the control's tag only wraps the element its script works on:
  /// no script styles the tag itself, so that, with no class of its own, it
  /// needs no border rule and may take its placement from a rule of the page
  /// (TIWPageContext40::PlacementClass).
  virtual bool IsBareWrapper() { return false; }
  /// The XML "control" element of a callback answer (null: nothing to send)
  /// with the common properties that changed (AsyncCommonPropertiesDue).
  virtual TIWHTMLTagPtr RenderAsync(TIWCompContext& context);
  void RenderAsyncComponent(TIWCompContext& context) override;
  /// Adds the common properties of `props` to an XML "control" element.
  virtual void RenderAsyncCommonProperties(TIWCompContext& context, TIWHTMLTag& xmlTag,
                                           TIWAsyncCommonProperties props);
  /// The common properties this control sends (all twelve by default).
  virtual TIWAsyncCommonProperties GetAsyncCommonProperties() { return AllAsyncCommonProperties(); }
  /// The "type" attribute of the XML "control" element ("IWEDIT", ...).
  virtual std::string GetAsyncType() { return "IWCONTROL"; }
  bool get_DoRefreshControl() override { return FDoRefreshControl; }
  /// True marks every common property changed, false none; true also marks
  /// the control for the next callback answer (MarkForAsyncAnswer).
  void set_DoRefreshControl(bool value) override;
  /// Marks the control for the next callback answer of its form: the answer
  /// asks only marked controls (get_DoRefreshControl) and the containers
  /// above them. Invalidate and set_DoRefreshControl(true) mark; a control
  /// whose update falls due another way (a queue of its own, an own
  /// get_DoRefreshControl) calls this when it does. Marking is cheap and an
  /// extra mark costs one question, never a different answer.
  void MarkForAsyncAnswer();
  /// Whether the callback answer visits the control: it is marked, or
  /// (a container) something inside it is.
  bool AsyncVisitDue() const { return FAsyncMarked || FAsyncInnerMarked; }
  /// Marks the control for the next callback answer. A change the setter
  /// names (visible, enabled, position and size, z-index, hint, class, font,
  /// cursor; a new parent names all) counts for that common property; any
  /// other is the control's own (its caption, its value) and counts for none.
  void Invalidate() override;
  /// The common properties changed since the control's last answer or render.
  TIWAsyncCommonProperties GetChangedAsyncCommonProperties() const { return AsyncPropertiesFromBits(FChangedAsync); }
  /// What the next "control" update sends of the common properties: those
  /// the control sends (GetAsyncCommonProperties) that changed.
  TIWAsyncCommonProperties AsyncCommonPropertiesDue() {
    return GetAsyncCommonProperties() * GetChangedAsyncCommonProperties();
  }
  /// Whether one of `props` changed: a control whose other state reaches the
  /// browser another way (a widget's own option setters) sends its "control"
  /// update only then.
  bool AsyncCommonPropertiesChanged(TIWAsyncCommonProperties props) const {
    return (FChangedAsync & AsyncPropertyBits(props)) != 0;
  }
  /// Ends the control's life in the page; runs before it is destroyed.
  void Dispose() override;
  void BeforeDestruction() override;

  // --- position as the page sees it ---
  /// Left and top relative to the nearest framework container (frames
  /// between them add their offsets).
  int GetHTMLLeft() const;
  int GetHTMLTop() const;
  virtual int GetHTMLWidth() { return GetWidth(); }
  virtual int GetHTMLHeight() { return GetHeight(); }

  // --- properties ---
  const std::string& GetCss() const { return FCss; }
  virtual void SetCss(const std::string& value);
  /// The style switches (made through CreateStyleRenderOptions on first use).
  TIWStyleRenderOptions* GetStyleRenderOptions() const;
  void SetStyleRenderOptions(TIWStyleRenderOptions* value) { GetStyleRenderOptions()->Assign(value); }
  TIWFont* GetIWFont() { return static_cast<TIWFont*>(GetFont()); }
  /// The font when one was made, else null. A control's font starts
  /// disabled (CreateFont), and a disabled font writes nothing: renders read
  /// the font through this, so that an idle control never makes one.
  const TIWFont* PeekIWFont() const { return static_cast<const TIWFont*>(PeekFont()); }
  int GetZIndex() const { return FZIndex; }
  void SetZIndex(int value);
  TIWCursor GetCursor() const { return FCursor; }
  void SetCursor(TIWCursor value);
  /// Extra attributes written on the tag, as name=value lines.
  rtl::TStringList* GetExtraTagParams();
  TIWScriptEvents& GetScriptEvents() { return FScriptEvents; }
  const TIWHTMLTagEvent& GetOnHTMLTag() const { return FOnHTMLTag; }
  void SetOnHTMLTag(const TIWHTMLTagEvent& value) { FOnHTMLTag = value; }
  /// Whether invisible controls are rendered (hidden) rather than left out.
  bool GetRenderInvisibleControls() const { return FRenderInvisibleControls; }
  void SetRenderInvisibleControls(bool value) { FRenderInvisibleControls = value; }
  void SetVisible(bool value) override;
  /// The visibility the control had before the running request's posted
  /// inputs were applied (the current one when they left it alone): what
  /// the user saw when the request was sent. A dialog whose close posts its
  /// new state in front of its close event is still reachable by that event.
  bool GetVisibleBeforePostedInputs() const;
  void SetEnabled(bool value) override;
  void SetBounds(int left, int top, int width, int height) override;

  // --- tab order ---
  bool get_HasTabOrder() override { return GetTabStop(); }
  /// The place in the owner's tab-order list (OwnerTabOrderList), else
  /// the place among the parent's windowed children.
  int getTabOrder() override;
  /// Moves the control to `value` in the owner's tab-order list (a negative
  /// value or one beyond the list: last) and among the parent's children.
  void setTabOrder(int value) override;
  /// Whether the control's tag carries its "tabindex".
  virtual bool get_ShouldRenderTabOrder() { return GetTabStop(); }
  /// The control's position in its form's real tab-order list (the page's
  /// "tabindex" numbering, filled for the render), or -1.
  int GetRealTabOrder() const;
  /// The control's position in `list`, its owner's tab-order list
  /// (OwnerTabOrderList), or -1.
  int PlaceInTabOrderList(const std::vector<TIWBaseControl*>& list) const;
  /// The tab-order list the control belongs to: its owner frame's, else its
  /// owner form's; null when it has neither.
  std::vector<TIWBaseControl*>* OwnerTabOrderList() const;
  /// Joins the owner's tab-order list when the control is placed and leaves
  /// it (and the real one) when it is taken off.
  void SetParent(vcl::TWinControl* parent) override;
  /// The last step of tag making, for subclasses: the framework's own
  /// elements get no "tabindex" (Tab follows the page's order), nor does a
  /// container's own box.
  virtual void MakeHTMLTag(TIWHTMLTag& tag);

 protected:
  std::unique_ptr<vcl::TFont> CreateFont() override;
  /// The style switches object of a new control (subclasses swap the class).
  virtual std::unique_ptr<TIWStyleRenderOptions> CreateStyleRenderOptions();
  void TextChanged() override { Invalidate(); }
  void FontChanged() override;
  void HintChanged() override;
  /// Sets the text from a posted value without sending it back.
  void SetTextFromBrowser(const std::string& value);
  /// Whether a change is to be sent in the next callback answer.
  bool ChangeTracking() const;
  /// Adds the attributes of the script events to a tag.
  void RenderScriptEvents(TIWHTMLTag& tag);
  /// Leaves the owner's tab-order list and the form's real one.
  void LeaveTabOrderList();
  /// The browser learns of `props` another way (a script the control
  /// queued for the same answer): the next update leaves them out.
  void AsyncCommonPropertiesSentByScript(TIWAsyncCommonProperties props) {
    FChangedAsync &= static_cast<std::uint16_t>(~AsyncPropertyBits(props));
  }
  /// Runs `change` with every Invalidate in it counting as a change of
  /// `props` alone.
  template <class F>
  void NamedChange(TIWAsyncCommonProperties props, F&& change) {
    const std::uint16_t outer = FNamedChange;
    FNamedChange = AsyncPropertyBits(props);
    struct Restore {
      TIWBaseControl& C;
      std::uint16_t Outer;
      ~Restore() { C.FNamedChange = Outer; }
    } restore{*this, outer};
    change();
  }

 private:
  std::string FCss;
  mutable std::unique_ptr<TIWStyleRenderOptions> FStyleRenderOptions;
  int FZIndex = 0;
  TIWCursor FCursor = c_Default;
  /// Made on first use: most controls have none.
  std::unique_ptr<rtl::TStringList> FExtraTagParams;
  TIWScriptEvents FScriptEvents;
  TIWHTMLTagEvent FOnHTMLTag;
  bool FDoRefreshControl = false;
  bool FRenderInvisibleControls = true;
  /// Where the control last stood in its tab-order list and in its form's
  /// real one (PlaceInTabOrderList, GetRealTabOrder check it before a
  /// search).
  mutable int FTabOrderHint = -1;
  mutable int FRealTabOrderHint = -1;
  /// Set once the control has been put in a tab-order list: a control never
  /// listed is placed without a search of the list (a form of thousands).
  bool FEverTabListed = false;
  // The container's walk of a callback answer clears the marks it served.
  friend class TIWContainer;
  friend void MarkAsyncInner(vcl::TWinControl* parent);
  /// Marked for the next callback answer (see MarkForAsyncAnswer).
  bool FAsyncMarked = false;
  /// Some control inside this one is marked, or must be visited on every
  /// answer (a container's non-visual components).
  bool FAsyncInnerMarked = false;
  bool FFromBrowser = false;
  // The common properties as bits (AsyncPropertyBits): changed since the
  // last answer or render, and named by the change running (NamedChange).
  std::uint16_t FChangedAsync = 0;
  std::uint16_t FNamedChange = 0;
};

/// The fourteen browser events that framework controls post by callback.
RTL_ENUM(TIWAsyncEventKind, aeChange, aeClick, aeDoubleClick, aeEnter, aeExit, aeKeyDown, aeKeyPress, aeKeyUp,
         aeMouseDown, aeMouseMove, aeMouseOver, aeMouseOut, aeMouseUp, aeSelect)
constexpr int IWAsyncEventCount = aeSelect + 1;

/// The async events with their property names, for classes that offer
/// GetOnAsync<Name>/SetOnAsync<Name> accessors: X(Name, kind). An edit has
/// no text selection event of its own (IW_EDIT_ASYNC_EVENTS).
#define IW_EDIT_ASYNC_EVENTS(X)                                                                          \
  X(Change, aeChange) X(Click, aeClick) X(DoubleClick, aeDoubleClick) X(Enter, aeEnter) X(Exit, aeExit) \
  X(KeyDown, aeKeyDown) X(KeyPress, aeKeyPress) X(KeyUp, aeKeyUp) X(MouseDown, aeMouseDown)             \
  X(MouseMove, aeMouseMove) X(MouseOut, aeMouseOut) X(MouseOver, aeMouseOver) X(MouseUp, aeMouseUp)
#define IW_ASYNC_EVENTS(X) IW_EDIT_ASYNC_EVENTS(X) X(Select, aeSelect)

/// Accessors of a control that hands its async events to an inner framework
/// control (GetOnAsync<Name> and SetOnAsync<Name> of `inner`).
#define IW_DELEGATE_ASYNC_EVENT(inner, Name)                                                                   \
  const iw::TIWAsyncEvent& GetOnAsync##Name() const { return inner->GetOnAsync##Name(); }                      \
  void SetOnAsync##Name(const iw::TIWAsyncEvent& handler) { inner->SetOnAsync##Name(handler); }

/// Publishes the async event `Name` of the class `T` (GetOnAsync<Name> and
/// SetOnAsync<Name>) as "OnAsync<Name>" on the class builder `c`: put it in
/// a class definition through IW_ASYNC_EVENTS or IW_EDIT_ASYNC_EVENTS.
#define IW_PUBLISH_ASYNC_EVENT(Name, kind) c.Prop("OnAsync" #Name, &T::GetOnAsync##Name, &T::SetOnAsync##Name);

/// A plain framework control: async events, submit and tab order.
class TIWCustomControl : public TIWBaseControl, public IIWHTML40Control, public IIWSubmitControl {
  RTL_DECLARE_CLASS(TIWCustomControl, TIWBaseControl)

 public:
  explicit TIWCustomControl(rtl::TComponent* owner);

  /// The handler of one async event; assigning one makes the element post
  /// that event by callback ("<HTMLName>.DoOnAsync<Event>").
  const TIWAsyncEvent& GetAsyncEvent(TIWAsyncEventKind kind) const { return FAsyncEvents[kind]; }
  void SetAsyncEvent(TIWAsyncEventKind kind, const TIWAsyncEvent& handler) { FAsyncEvents[kind] = handler; }
#define IW_ASYNC_EVENT_ACCESSORS(Name, kind)                                            \
  const TIWAsyncEvent& GetOnAsync##Name() const { return FAsyncEvents[kind]; } \
  void SetOnAsync##Name(const TIWAsyncEvent& v) { FAsyncEvents[kind] = v; }
  IW_ASYNC_EVENTS(IW_ASYNC_EVENT_ACCESSORS)
#undef IW_ASYNC_EVENT_ACCESSORS
  /// Whether the control's own value is posted with each of its async events.
  bool GetSubmitOnAsyncEvent() const { return FSubmitOnAsyncEvent; }
  void SetSubmitOnAsyncEvent(bool value) { FSubmitOnAsyncEvent = value; }
  /// The full post's handler (Enter in an edit, a button's click).
  const rtl::TNotifyEvent& GetOnSubmit() const { return FOnSubmit; }
  void SetOnSubmit(const rtl::TNotifyEvent& value) { FOnSubmit = value; }

  void Submit(const std::string& param) override;
  std::function<void(const std::string&)> getSubmitProc() override;
  std::string GetSubmitParam() override { return FSubmitParam; }

  TIWHTMLTagPtr RenderMarkupLanguageTag(TIWCompContext& context) override;
  /// Empties the callbacks of the async events.
  void Dispose() override;
  /// The DOM event attribute of an async event ("onchange", ...).
  static const char* AsyncEventAttribute(TIWAsyncEventKind kind);
  /// The callback method name of an async event ("DoOnAsyncChange", ...).
  static std::string AsyncEventMethod(TIWAsyncEventKind kind);

 protected:
  /// Registers the callbacks of the assigned async events and writes the
  /// event attributes on the tag.
  void RenderAsyncEvents(TIWCompContext& context, TIWHTMLTag& tag);
  /// The browser name of the input the async events post (HTML name).
  virtual std::string AsyncInputName() { return get_HTMLName(); }
  /// Runs an async event from its callback.
  void DoAsyncEvent(TIWAsyncEventKind kind, rtl::TStringList* params);

 private:
  TIWAsyncEvent FAsyncEvents[IWAsyncEventCount];
  bool FSubmitOnAsyncEvent = true;
  rtl::TNotifyEvent FOnSubmit;
  std::string FSubmitParam;
};

/// A non-visual component that takes part in the page: it renders scripts
/// (and optionally a small tag) inside the container it was added to.
class TIWBaseHTML40Component : public rtl::TComponent, public IIWHTML40Component {
  RTL_DECLARE_CLASS(TIWBaseHTML40Component, rtl::TComponent)

 public:
  explicit TIWBaseHTML40Component(rtl::TComponent* owner);
  void AfterConstruction() override;
  virtual void InitControl() {}

  std::string get_HTMLName() override;
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderMarkupLanguageTag(TIWCompContext& context) override;
  void RenderScripts(TIWCompContext& /*context*/) override {}
  bool get_DoRefreshControl() override { return FDoRefreshControl; }
  void set_DoRefreshControl(bool value) override { FDoRefreshControl = value; }
  void RenderAsyncComponent(TIWCompContext& /*context*/) override {}
  void Dispose() override;
  void BeforeDestruction() override;
  /// The session bound to the calling thread.
  TIWApplication* GetWebApplication() const;

 private:
  bool FDoRefreshControl = false;
};

/// Upper-case ASCII name (HTML names).
std::string IWUpperName(std::string_view name);

}  // namespace iw
