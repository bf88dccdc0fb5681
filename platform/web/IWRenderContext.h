// Render contexts: what a control, a container and a whole page collect
// while a page (or a callback answer) is rendered. Every list of the page
// context adds an entry once: a control rendered twice, or two controls that
// need the same library, still give one script tag, one declaration, one
// style.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <set>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/web/IWHTMLTag.h"

namespace iw {

class TIWApplication;
class TIWLayoutMgr;
class TIWPageContext40;
class TIWContainerContext;
class IIWBaseHTMLComponent;
class IIWBaseContainer;

/// The context of one component's render: the component, the container
/// context it renders into, the page context and the tag it produced.
class TIWCompContext {
 public:
  TIWCompContext(rtl::TComponent* component, TIWContainerContext* containerContext,
                 TIWPageContext40* pageContext);
  TIWCompContext(const TIWCompContext&) = delete;
  TIWCompContext& operator=(const TIWCompContext&) = delete;

  rtl::TComponent* GetComponent() const { return FComponent; }
  TIWContainerContext* GetContainerContext() const { return FContainerContext; }
  /// The page context; null while rendering outside a page.
  TIWPageContext40* GetPageContext() const { return FPageContext; }
  /// The session the render is for.
  TIWApplication* GetWebApplication() const;
  /// The tag the component rendered (owned by the context).
  TIWHTMLTag* GetMLTag() const { return FTag.get(); }
  void SetMLTag(TIWHTMLTagPtr tag) { FTag = std::move(tag); }
  TIWHTMLTagPtr TakeMLTag() { return std::move(FTag); }
  /// The HTML name of the component when it was added.
  const std::string& GetHTMLName() const { return FHTMLName; }
  void SetHTMLName(std::string name) { FHTMLName = std::move(name); }
  /// The class of the page's rule that places the component's element (the
  /// page's PlacementClass), empty when its style places it.
  const std::string& GetPlacementClass() const { return FPlacementClass; }
  void SetPlacementClass(std::string name) { FPlacementClass = std::move(name); }

 private:
  rtl::TComponent* FComponent;
  TIWContainerContext* FContainerContext;
  TIWPageContext40* FPageContext;
  TIWHTMLTagPtr FTag;
  std::string FHTMLName, FPlacementClass;
};

/// The context of one container's render: the component contexts of its
/// children, in render order, and the layout manager that places them.
class TIWContainerContext {
 public:
  TIWContainerContext(IIWBaseContainer* container, TIWApplication* session);
  ~TIWContainerContext();
  TIWContainerContext(const TIWContainerContext&) = delete;
  TIWContainerContext& operator=(const TIWContainerContext&) = delete;

  IIWBaseContainer* GetContainer() const { return FContainer; }
  TIWApplication* GetWebApplication() const { return FSession; }
  /// Adds a component context (owned from now on); `tag` (when given)
  /// becomes its tag. `addToList` false keeps it out of the layout (the
  /// component renders nothing on the page).
  TIWCompContext* AddComponent(std::unique_ptr<TIWCompContext> context, TIWHTMLTagPtr tag = nullptr,
                               bool addToList = true);
  /// The component context of an HTML name (case-insensitive), or null.
  TIWCompContext* FindComponentContext(std::string_view htmlName) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  TIWCompContext* Items(int index) const { return FItems.at(index).Context.get(); }
  /// Whether the item takes part in the layout.
  bool InLayout(int index) const { return FItems.at(index).InLayout; }
  /// Whether only the changed part of the tree is rendered.
  bool GetUpdateTree() const { return FUpdateTree; }
  void SetUpdateTree(bool value) { FUpdateTree = value; }
  /// Whether existing tags may stand (no re-render of a component context
  /// that already holds a tag).
  bool GetKeepTags() const { return FKeepTags; }
  void SetKeepTags(bool value) { FKeepTags = value; }
  /// The layout manager that places the children.
  TIWLayoutMgr* GetLayoutMgr() const { return FLayoutMgr; }
  void SetLayoutMgr(TIWLayoutMgr* value) { FLayoutMgr = value; }

 private:
  struct TItem {
    std::unique_ptr<TIWCompContext> Context;
    bool InLayout = true;
  };
  IIWBaseContainer* FContainer;
  TIWApplication* FSession;
  std::vector<TItem> FItems;
  bool FUpdateTree = false, FKeepTags = false;
  TIWLayoutMgr* FLayoutMgr = nullptr;
};

/// The page being rendered: script and style files, script code, styles,
/// initialisation code, the body tag and the hidden inputs. Everything added
/// here ends up in the page (see TIWLayoutMgr::ScriptSection).
class TIWPageContext40 {
 public:
  explicit TIWPageContext40(TIWApplication* session);
  ~TIWPageContext40();
  TIWPageContext40(const TIWPageContext40&) = delete;
  TIWPageContext40& operator=(const TIWPageContext40&) = delete;

  TIWApplication* GetWebApplication() const { return FSession; }

  /// Script files linked after the framework's scripts (URLs, each once;
  /// each entry's object is null, the list's "-1").
  rtl::TStringList* GetScriptFiles() { return &FScriptFiles; }
  /// Adds a script file once; answers whether it was new.
  bool AddScriptFile(std::string_view url);
  /// Script files linked before the extra header lines (libraries that must
  /// come before the mobile library), each once.
  rtl::TStringList* GetPreScriptFiles() { return &FPreScriptFiles; }
  bool AddPreScriptFile(std::string_view url);
  /// Style sheets, each once.
  rtl::TStringList* GetLinkFiles() { return &FLinkFiles; }
  bool AddLinkFile(std::string_view url);
  /// Raw lines of the page head ("<script src=...>" of libraries that must
  /// precede or follow others), each once.
  rtl::TStringList* GetExtraHeader() { return &FExtraHeader; }
  bool AddToExtraHeader(std::string_view line);
  /// The "<script>"/"<link>" tags of the lists, one a line.
  std::string RenderScriptFiles() const;
  std::string RenderPreScriptFiles() const;
  std::string RenderLinkFiles() const;

  /// Script code of the page's main script block (functions, globals).
  const std::string& GetScriptSection() const { return FScript; }
  void SetScriptSection(std::string text) { FScript = std::move(text); }
  void AddToJavaScript(std::string_view code);
  /// Adds code once: identical text is added only the first time.
  bool AddToJavaScriptOnce(std::string_view code);
  /// Variable declarations ("var X = null;"), each once, written first.
  bool AddVarDeclaration(std::string_view declaration);
  /// The declarations, one a line; those of client objects ("var <name>IWCL
  /// = null;") that follow one another are written as one call of the page
  /// script's IWCLDeclare with the list of their names.
  std::string GetVarDeclarations() const;

  /// CSS rules of the page's style tag.
  void AddStyle(std::string_view css);
  const std::string& GetStyles() const { return FStyles; }
  /// The page's "<style>" tag holding the styles.
  std::string RenderStyleTag() const;

  /// Whether elements placed alike may share a rule of the page's style tag
  /// (PlacementClass): on for a whole page, off for a callback's answer,
  /// whose markup joins a page with rules of its own.
  void SetSharesPlacement(bool on) { FSharesPlacement = on; }
  bool GetSharesPlacement() const { return FSharesPlacement; }
  /// The class of the page's rule that places an element absolutely at
  /// `left` with the size `width` x `height` (".iwpN{position:absolute;
  /// left:..px;width:..px;height:..px}"), so that a column of controls of one
  /// size writes the facts once. Empty the first time a placement is asked
  /// for, and always while the page shares none: the element then keeps the
  /// placement in its own style.
  std::string_view PlacementClass(int left, int width, int height);

  /// Initialisation code, run once the page is loaded; the last part runs
  /// after everything else of it.
  void AddToInitProc(std::string_view code);
  void AddToInitProcDoLastCode(std::string_view code);
  std::string GetInitProc() const;
  /// Replaces the initialisation code (the layout writes its own marks
  /// around it; page hooks edit it).
  void SetInitProc(std::string text);
  const std::string& GetInitProcLastCode() const { return FInitLast; }
  void SetInitProcLastCode(std::string text) { FInitLast = std::move(text); }
  /// Code run by the jQuery ready handler.
  void AddToOnReady(std::string_view code);
  const std::string& GetOnReadyProc() const { return FOnReady; }
  void SetOnReadyProc(std::string text) { FOnReady = std::move(text); }
  /// Code that creates the client objects (inside InitIWCLObjects()).
  void AddToIWCLInitProc(std::string_view code);
  /// Adds the making of a control's client object `<name>IWCL` under the
  /// object the script expression `parent` names, placed at the rectangle.
  /// Objects added one after the other under the same parent are made by one
  /// call of the page script's NewIWCLRects with a table of names and
  /// rectangles; code added between them keeps its place.
  void AddIWCLObject(std::string_view name, std::string_view parent, int left, int top, int width, int height);
  /// The same without a rectangle: the row is the name alone and the page
  /// script reads the rectangle from the element, whose style places it
  /// (IWPlacement.h).
  void AddIWCLObject(std::string_view name, std::string_view parent);
  const std::string& GetIWCLInitProc() const { return FIWCLInit; }
  void SetIWCLInitProc(std::string text) {
    FIWCLInit = std::move(text);
    FIWCLRunEnd = std::string::npos;
  }
  /// Focus code of the initialisation (the last one set wins: one element
  /// has the focus).
  void SetFocusCode(std::string code) { FFocus = std::move(code); }
  const std::string& GetFocusCode() const { return FFocus; }
  void AddToInitFocus(std::string_view code) { SetFocusCode(std::string(code)); }

  /// The viewport meta tag's content ("" = none).
  const std::string& GetViewportMeta() const { return FViewport; }
  void SetViewportMeta(std::string content) { FViewport = std::move(content); }
  /// The page title.
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(std::string title) { FTitle = std::move(title); }

  /// The body tag: its attributes are written on "<body>", its contents
  /// after the page's controls.
  TIWHTMLTag& GetBodyTag() { return *FBodyTag; }
  /// The tag that collects the hidden inputs (a "div" inside the submit form).
  TIWHTMLTag& GetHiddenInputsTag() { return *FHiddenInputs; }
  /// Adds (or replaces) a hidden input of the submit form. Its id is its name
  /// unless `withId` is false (the name is already an element's id).
  void AddHiddenField(std::string_view name, std::string_view value, bool withId = true);
  /// Whether the submit form has a hidden input of that name.
  bool HasHiddenField(std::string_view name) const;

  /// True the first time it is asked for a class (`kind`) and a variant of
  /// it since the page was reset: what every object of a class adds alike
  /// (its style files) is then added by the first one only.
  bool FirstOfClass(const std::type_info& kind, unsigned variant = 0);
  /// True the first time the page is asked about `key`: lets a caller skip
  /// work whose result it already added to the page.
  bool FirstOfKey(std::string_view key);

  /// Forgets everything added (the page is rendered again).
  void Reset();

 private:
  TIWApplication* FSession;
  rtl::TStringList FScriptFiles, FPreScriptFiles, FLinkFiles, FExtraHeader;
  std::vector<std::string> FDeclarations;
  std::unordered_set<std::string> FOnceSeen, FDeclSeen;
  /// Looked up by a view of the key: asking again makes no copy of it.
  struct TKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, TKeyHash, std::equal_to<>> FKeysSeen;
  std::set<std::pair<std::type_index, unsigned>> FClassesSeen;
  /// The placements asked for (PlacementClass): the class made for each,
  /// empty while it was asked for once.
  std::map<std::array<int, 3>, std::string> FPlacements;
  int FPlacementClasses = 0;
  bool FSharesPlacement = false;
  std::string FScript, FStyles, FInit, FInitLast, FOnReady, FIWCLInit, FFocus, FViewport, FTitle;
  /// The parent of the NewIWCLRects call that ends FIWCLInit, and the size
  /// FIWCLInit had when the call was last written (another size: the call
  /// is closed and the next object starts a new one).
  std::string FIWCLRunParent;
  std::size_t FIWCLRunEnd = std::string::npos;
  /// What ends the open NewIWCLRects call.
  static constexpr std::string_view kIWCLRunClose = "]);\r\n";
  /// Opens a row of the table under `parent` (a new call, or the open call
  /// of the same parent made one row longer); EndIWCLRow closes the call.
  void BeginIWCLRow(std::string_view parent);
  void EndIWCLRow();
  TIWHTMLTagPtr FBodyTag, FHiddenInputs;
};

}  // namespace iw
