// The control snapshot: a non-visual component that draws a control of the
// page into a canvas with html2canvas and either shows the picture in
// another control (an image gets it as its source, any other control gets
// the canvas appended) or posts it to the server, which writes it as a PNG
// file. A post is written only to a file a ConvertAndSaveAsPNG call of this
// component is waiting for, once; the page never learns a server folder.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJSonFunc;

/// The script files the snapshot (and the print component) load.
std::string IWZQJQBase64JS();
std::string IWZQJQCanvas2ImageJS();
std::string IWZQJQHtml2CanvasJS();

/// What the rendered canvas is for.
RTL_ENUM(TIWZQJQHTML2CanvasMethod, jqhcmHTML2CANVAS, jqhcmSaveAsPNG)

/// The members of TIWZQJQHTML2CanvasOptions.
#define ZQ_HTML2CANVAS_OPTIONS(X)                                                                     \
  X(hcAllowTaint, AllowTaint, Boolean, Auto, "allowTaint", ZQDef(false))                               \
  X(hcBackground, Background, Color, Auto, "background",                                               \
    ZQDef("#FFFFFF").Value(&TIWZQJQHTML2CanvasOptions::BackgroundValue))                               \
  X(hcHeight, Height, Integer, Auto, "height", ZQDef(0))                                               \
  X(hcLetterRendering, LetterRendering, Boolean, Auto, "letterRendering", ZQDef(false))                \
  X(hcLogging, Logging, Boolean, Auto, "logging", ZQDef(false))                                        \
  X(hcProxy, Proxy, String, Auto, "proxy", ZQDef(""))                                                  \
  X(hcTaintTest, TaintTest, Boolean, Auto, "taintTest", ZQDef(true))                                   \
  X(hcTimeout, Timeout, Integer, Auto, "timeout", ZQDef(0))                                            \
  X(hcWidth, Width, Integer, Auto, "width", ZQDef(0))                                                  \
  X(hcUseCORS, UseCORS, Boolean, Auto, "useCORS", ZQDef(false))                                        \
  X(hcRendered, OnRendered, Func(TIWZQJSonFunc), Auto, "onrendered",                                   \
    ZQDef().Args("canvas").FixedScript(&TIWZQJQHTML2CanvasOptions::RenderedFixed))
ZQ_OPTION_ENUM(TIWZQJQHTML2CanvasMember, ZQ_HTML2CANVAS_OPTIONS)

/// The html2canvas options. A `Background` of exactly "#ffffff" is written
/// as null: a transparent canvas.
class TIWZQJQHTML2CanvasOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQHTML2CanvasOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// "background": null for exactly "#ffffff".
  static bool BackgroundValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// After the developer's onrendered script: the picture into the output
  /// control, or the post to the save URL.
  static std::string RenderedFixed(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_HTML2CANVAS_OPTIONS)

  vcl::TControl* GetOutput() const { return FOutput; }
  void SetOutput(vcl::TControl* AValue) { FOutput = AValue; }
  /// The own name of the file the next save posts ("" for none).
  const std::string& GetOutputFileName() const { return FOutputFileName; }
  void SetOutputFileName(const std::string& AValue) { FOutputFileName = AValue; }

 private:
  vcl::TControl* FOutput = nullptr;
  std::string FOutputFileName;
};

/// The snapshot's behaviour; TIWZQJQHTML2Canvas publishes it.
class TIWZQJQCustomHTML2Canvas : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomHTML2Canvas, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomHTML2Canvas() override;

  TIWZQJQHTML2CanvasOptions* GetJQHTML2CanvasOptions() { return FOptions.Get(this, "JQHTML2CanvasOptions"); }
  void SetJQHTML2CanvasOptions(TIWZQJQHTML2CanvasOptions* AValue) { GetJQHTML2CanvasOptions()->Assign(AValue); }
  std::string GetPluginVersion() const { return "0.4.1"; }
  /// The largest picture a save may post, in bytes (default 16 MiB, the
  /// picture save's); larger posts are refused and write nothing.
  std::int64_t GetMaxSaveSize() const { return FMaxSaveSize; }
  void SetMaxSaveSize(std::int64_t AValue) { FMaxSaveSize = AValue; }
  TIWZQJQHTML2CanvasMethod GetMethod() const { return FMethod; }

  /// Draws `AControl` and shows the picture in `AOutput`; nothing for a
  /// control without an element.
  void HTML2Canvas(vcl::TControl* AControl, vcl::TControl* AOutput);
  /// Draws `AControl` and has the browser post the picture, which is written
  /// as PNG to `AOutputFileName` (chosen by the program, never by the page:
  /// the post names the file by its own name, and of two waiting files of
  /// the same own name the one asked for first is written first). Errors
  /// ("Control is not assigned!", "Invalid output filename!" for an empty
  /// name or one without a file name, "Invalid control!") queue nothing.
  void ConvertAndSaveAsPNG(vcl::TControl* AControl, const std::string& AOutputFileName);
  /// The save URL ("GetImageData"), registered on first use.
  std::string GetSaveUrl();
  /// The files waiting for their picture, in call order.
  const std::deque<std::string>& GetPendingTargets() const { return FPending; }

  /// The save URL's handler: writes the posted picture ("imageBase64") to
  /// the waiting file whose own name the post gives ("filename"), then
  /// forgets that file. EIWZQJQuery (the error reply), and nothing written,
  /// for a name no save waits for, empty data, data over MaxSaveSize and
  /// data that is not a whole PNG picture.
  void UrlGetImageDataHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                              iw::THttpReply* AResponse);

  std::string GetDocumentationLink() override { return "http://html2canvas.hertzen.com/documentation.html"; }
  void GetScriptLinks(rtl::TStrings* AList) override;

 private:
  /// html2canvas(<the control's element>, <the options>);
  std::string CanvasScript(vcl::TControl* AControl);

  TZQOptionSlot<TIWZQJQHTML2CanvasOptions> FOptions;
  TIWZQJQHTML2CanvasMethod FMethod = jqhcmHTML2CANVAS;
  std::string FMapID;
  std::string FSaveUrl;
  std::deque<std::string> FPending;
  std::int64_t FMaxSaveSize = 16 * 1024 * 1024;
};

/// The published snapshot component.
class TIWZQJQHTML2Canvas : public TIWZQJQCustomHTML2Canvas {
  RTL_DECLARE_CLASS(TIWZQJQHTML2Canvas, TIWZQJQCustomHTML2Canvas)

 public:
  using TIWZQJQCustomHTML2Canvas::TIWZQJQCustomHTML2Canvas;
};

}  // namespace zq
