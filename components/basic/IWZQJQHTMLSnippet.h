// A region holding a piece of HTML the developer wrote, with the style
// sheets and scripts it needs and a script run when the document is ready.
//
// HTMLCode and JSOnDocReady are developer code: they reach the page as they
// stand (the markup unescaped, the script with only its "<#Name#>"
// placeholders expanded into the quoted selectors of the form's controls).
// They are the application's own text, never to be filled from request
// data; a page that must show a visitor's text uses a label, which escapes
// it. The file lists link each file once per page, whichever snippet lists
// it.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// The snippet's style switches: the framework writes its position, font,
/// z-index, status and absolute placement, not its size nor its visibility.
class TIWZQHTMLSnippetStyleRenderOptions : public TIWZQStyleRenderOptions {
  RTL_DECLARE_CLASS(TIWZQHTMLSnippetStyleRenderOptions, TIWZQStyleRenderOptions)

 public:
  TIWZQHTMLSnippetStyleRenderOptions();
};

/// The HTML snippet (one class, no custom/published pair).
class TIWZQHTMLSnippet : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQHTMLSnippet, TIWZQJSContainer)

 public:
  /// Clipping off; the snippet's own style switches.
  explicit TIWZQHTMLSnippet(rtl::TComponent* AOwner);
  ~TIWZQHTMLSnippet() override;

  bool GetClipRegion() const { return GetClip(); }
  void SetClipRegion(bool AValue) { SetClip(AValue); }
  /// The markup placed inside the snippet's element, unescaped.
  TZQStringList* GetHTMLCode();
  void SetHTMLCode(TZQStringList* AValue) { GetHTMLCode()->Assign(AValue); }
  /// Script run when the document is ready ("<#Name#>" names a control).
  TZQStringList* GetJSOnDocReady() { return ListOf(FJSOnDocReady); }
  void SetJSOnDocReady(TZQStringList* AValue) { GetJSOnDocReady()->Assign(AValue); }
  /// Script files linked by the page, one per line.
  TZQStringList* GetJSFileList() { return ListOf(FJSFileList); }
  void SetJSFileList(TZQStringList* AValue) { GetJSFileList()->Assign(AValue); }
  /// Style sheets linked by the page, one per line.
  TZQStringList* GetCSSFileList() { return ListOf(FCSSFileList); }
  void SetCSSFileList(TZQStringList* AValue) { GetCSSFileList()->Assign(AValue); }

  /// The region's render, then the listed style sheets and scripts.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// A nameless tag holding the markup.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The first render: the ready handler around JSOnDocReady as written
  /// (nothing when it is empty). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The ready handler ("" when JSOnDocReady is empty).
  std::string GetRenderScript() override;

 protected:
  std::unique_ptr<iw::TIWStyleRenderOptions> CreateStyleRenderOptions() override;

 private:
  static TZQStringList* ListOf(std::unique_ptr<TZQStringList>& AList);
  void HTMLCodeChanged(rtl::TObject* Sender);

  std::unique_ptr<TZQStringList> FHTMLCode;
  std::unique_ptr<TZQStringList> FJSOnDocReady;
  std::unique_ptr<TZQStringList> FJSFileList;
  std::unique_ptr<TZQStringList> FCSSFileList;
};

}  // namespace zq
