// Page layout: the three layout managers that place a container's rendered
// children and write a form's page — absolute positions (form layout), the
// document flow (HTML layout) and an HTML template with "{%NAME%}"
// placeholders. New instances are made through a replaceable factory, so
// that the system can put its own subclasses in place of all three.
//
// The page a form writes (form layout; the others differ in the body):
//
//   <!DOCTYPE html><html><head> meta, title, ScriptSection(page), style
//   tag, link files </head>
//   <body onResize="return Body_OnResize(event);" ...>
//   <form id="SubmitForm" ...> controls, hidden inputs </form>
//   body contents </body></html>
//
// ScriptSection writes the framework's jQuery ("js/jquery_1.8.2.js"), its
// page script ("js/IWPage.js"), the pre-script files, extra header lines and
// script files, then one script block: declarations, the script section
// code, `function InitIWCLObjects() {...}`, and the initialisation
//   InitRects(w,h); <init code> Body_OnResize(); InitIWCLObjects(); <last part>
// run from the jQuery ready handler together with the on-ready code.
#pragma once

#include <functional>
#include <string>

#include "platform/classes/Component.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace iw {

class IIWBaseContainer;
class TIWForm;

/// Base of the layout managers.
class TIWLayoutMgr : public rtl::TComponent {
  RTL_DECLARE_CLASS(TIWLayoutMgr, rtl::TComponent)

 public:
  explicit TIWLayoutMgr(rtl::TComponent* owner);

  /// The container being laid out.
  IIWBaseContainer* GetContainer() const { return FContainer; }
  void SetContainer(IIWBaseContainer* container) { FContainer = container; }
  /// Whether children are positioned absolutely (form layout).
  virtual bool AbsolutePositions() const { return false; }
  /// Places the rendered children of `containerContext` into the result tag.
  virtual void ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& pageContext);
  /// The laid-out children (a tag without a tag of its own).
  TIWHTMLTagPtr TakeResult();
  /// The page's script text: script files and the main script block.
  virtual std::string ScriptSection(TIWPageContext40& pageContext);
  /// Gives a rendered tag its id when it has none.
  virtual void InsertClassID(TIWHTMLTag& tag, TIWCompContext& context);
  /// Writes the whole page of a form.
  virtual void RenderPage(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& pageContext);

 protected:
  /// Writes head, body start, the submit form holding the controls and the
  /// hidden inputs (or, without a form tag, the controls and the hidden
  /// inputs' DIV), and the body end.
  void WriteDocument(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& pageContext,
                     const std::string& controlsHTML, bool formTag);
  /// The same, the controls written by `writeControls` (about
  /// `controlsSize` bytes, room for which is made at once).
  void WriteDocument(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& pageContext, std::size_t controlsSize,
                     const std::function<void(TIWRenderStream&)>& writeControls, bool formTag);
  /// The head's contents (between "<head>" and "</head>"); adds the
  /// framework's hidden fields to the page. `restSize`: about how much the
  /// page writes after the head.
  void WriteHead(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& pageContext, std::size_t restSize = 0);
  /// The submit form's opening tag and the guard against implicit
  /// submission; "" without a form tag.
  std::string SubmitFormOpen(TIWPageContext40& pageContext, bool formTag);
  /// The hidden inputs, the submit form's end and the body's contents.
  void WriteBodyEnd(TIWRenderStream& stream, TIWPageContext40& pageContext, bool formTag);
  /// The body's opening tag from the page's body tag attributes.
  std::string BodyOpenTag(TIWPageContext40& pageContext);
  TIWHTMLTagPtr FResult;

 private:
  IIWBaseContainer* FContainer = nullptr;
};

/// Absolute positions: every child where its Left and Top put it.
class TIWLayoutMgrForm : public TIWLayoutMgr {
  RTL_DECLARE_CLASS(TIWLayoutMgrForm, TIWLayoutMgr)

 public:
  using TIWLayoutMgr::TIWLayoutMgr;
  bool AbsolutePositions() const override { return true; }
  /// Places the children and, for a form, sets the body's onResize.
  void ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& pageContext) override;
};

/// Document flow: the children one after another, without positions.
class TIWLayoutMgrHTML : public TIWLayoutMgr {
  RTL_DECLARE_CLASS(TIWLayoutMgrHTML, TIWLayoutMgr)

 public:
  using TIWLayoutMgr::TIWLayoutMgr;
};

/// An HTML template: "{%NAME%}" (a control's name, case-insensitive) is
/// replaced by the control's markup; controls without a placeholder follow
/// the template. A template with a "</head>" gets the page's head before it.
class TIWTemplateProcessorHTML : public TIWLayoutMgr {
  RTL_DECLARE_CLASS(TIWTemplateProcessorHTML, TIWLayoutMgr)

 public:
  using TIWLayoutMgr::TIWLayoutMgr;
  /// The template text.
  const std::string& GetTemplateText() const { return FTemplate; }
  void SetTemplateText(std::string text) { FTemplate = std::move(text); }
  /// Reads the template from a file; throws rtl::EFOpenError.
  void LoadTemplate(const std::string& fileName);
  /// Whether the framework writes no FORM element of its own (the page
  /// script makes the submit form when it posts).
  bool GetNoFormTag() const { return FNoFormTag; }
  void SetNoFormTag(bool value) { FNoFormTag = value; }
  void ProcessControls(TIWContainerContext& containerContext, TIWPageContext40& pageContext) override;
  void RenderPage(TIWRenderStream& stream, TIWForm& form, TIWPageContext40& pageContext) override;

 private:
  std::string FTemplate;
  bool FNoFormTag = false;
  std::vector<std::pair<std::string, std::string>> FPlaced;  // upper name -> markup
  std::string FRest;
};

/// Makes a new layout manager of one of the three kinds.
using TIWLayoutMgrFactory = std::function<TIWLayoutMgr*(rtl::TComponent* owner)>;
/// Replace the factories (start-up only): every later instance of the kind
/// is made by `factory`; an empty factory restores the framework's class.
void SetLayoutMgrFormFactory(TIWLayoutMgrFactory factory);
void SetLayoutMgrHTMLFactory(TIWLayoutMgrFactory factory);
void SetTemplateProcessorHTMLFactory(TIWLayoutMgrFactory factory);
/// New instances (through the factories), owned by `owner` when given.
TIWLayoutMgr* NewLayoutMgrForm(rtl::TComponent* owner);
TIWLayoutMgr* NewLayoutMgrHTML(rtl::TComponent* owner);
TIWLayoutMgr* NewTemplateProcessorHTML(rtl::TComponent* owner);

/// URL path of the framework's files (jQuery and page scripts): "/js/".
std::string IWScriptURL(std::string_view file);
/// The framework's jQuery file name.
inline constexpr const char* IW_JQUERY_FILE = "jquery_1.8.2.js";

}  // namespace iw
