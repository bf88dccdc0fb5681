/*
 * Wraps showcase pages in a common frame by two routes. Static pages are built as strings:
 * FrameHeader and the page's Render text go through Document. Pages with a form get a
 * TDemoFrameLayout from FrameForm, which puts the same header into the document that the framework
 * writes. Both routes take their head lines from FrameHeadLines, so icon link and style sheet
 * agree. The icon itself is drawn and packed into an ICO file in memory.
 */
#include "demo/PageFrame.h"

#include <cstdint>

#include "core/framework/startup/IWZQJQPageHooks.h"
#include "demo/DemoSources.h"
#include "demo/HomePage.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"

namespace zq::demo {

namespace {

// The phone frame takes 375 + 2 * 12 border + 2 * 20 margin = 439 pixels across. In windows up to
// 440 the narrow rules replace that: 100vw - 12px plus two margins of 6px fills the width exactly.
constexpr const char* kFrameCss =
    "body{margin:0}"
    "#zq-frame{font-family:sans-serif;font-size:14px;line-height:1.4;background:#24384c;color:#f4f6f8;"
    "padding:10px 20px 12px;margin:0 0 16px}"
    "#zq-frame a{color:#ffd479}"
    "#zq-frame h1{font-size:22px;margin:2px 0 4px;font-weight:normal}"
    "#zq-frame p{margin:2px 0}"
    "#zq-frame code{font-size:13px}"
    ".zq-crumbs{font-size:13px}"
    ".zq-group{color:#b8c7d6}"
    "#zq-source-panel summary{cursor:pointer;color:#ffd479;margin-top:4px}"
    "#zq-source-text{background:#f6f8fa;color:#1b1f24;font-size:12px;line-height:1.35;max-height:60vh;"
    "overflow:auto;padding:8px 12px;margin:6px 0 0;border-radius:4px;white-space:pre}"
    // No side margin: a control anchored to the right keeps its distance to the
    // window's edge, as the framework computes it, and never widens the page.
    // The jQuery UI theme's widgets size their text from this font.
    "#zq-content{position:relative;margin:0 0 20px;font-size:13px}"
    "img.zq-fit{width:auto!important;height:auto!important;max-width:100%;max-height:100%}"
    "#zq-phone{display:block;width:375px;height:667px;border:12px solid #222;border-radius:24px;margin:0 20px 20px}"
    // On a phone itself the frame takes the window's width: the page neither
    // zooms out nor scrolls sideways.
    "@media (max-width:440px){#zq-phone{width:calc(100vw - 12px);border-width:6px;margin:0 6px 12px;"
    "box-sizing:border-box}}";

// Must match the framework's opening tag to the letter; otherwise NameDocumentLanguage finds
// nothing and leaves the document as it is.
constexpr std::string_view kBareHtmlTag = "<html>";

/// The frame around a form's controls: the form layout of the core, with the
/// frame's header and a positioned block that holds the controls, so that
/// their absolute positions start below the header.
class TDemoFrameLayout : public TIWZQLayoutMgrForm {
  RTL_DECLARE_CLASS(TDemoFrameLayout, TIWZQLayoutMgrForm)

 public:
  TDemoFrameLayout(rtl::TComponent* owner, const DemoPage& page) : TIWZQLayoutMgrForm(owner), FPage(page) {}

  // The head lines have to be added before WriteDocument, which receives the same page object and
  // writes the document out.
  void RenderPage(iw::TIWRenderStream& stream, iw::TIWForm& form, iw::TIWPageContext40& page) override {
    page.AddToExtraHeader(FrameHeadLines());
    iw::TIWHTMLTagPtr controls = TakeResult();
    std::string body = FrameHeader(FPage);
    // Absolutely positioned controls add no height to their block, so the form's height is given
    // as its minimum; otherwise the block would collapse and the page would not reserve room for
    // them.
    body += "<div id=\"zq-content\" style=\"min-height:" + std::to_string(form.GetHeight()) + "px\">\r\n";
    body += controls->Render();
    body += "</div>\r\n";
    // Marks where this document begins, so the search for its tag skips whatever the stream held
    // before.
    const std::size_t start = stream.Size();
    WriteDocument(stream, form, page, body, true);
    NameDocumentLanguage(stream.Buffer(), start);
  }

 private:
  DemoPage FPage;
};

RTL_DEFINE_CLASS(TDemoFrameLayout, "DemoPageFrame") {}

// Escapes the title but takes body as finished markup: callers escape their own texts.
std::string Document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" + HtmlEscape(title) + "</title>\n" + FrameHeadLines() + "</head>\n<body style=\"margin:0\">\n" +
         body + "</body>\n</html>\n";
}

// Lowest byte first, as the ICO format wants: 22 in four bytes gives 16 00 00 00 in hex.
void PutLE(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

/// A 32 x 32 picture: a "Z" in white on the frame's blue.
std::string DrawIconPng() {
  constexpr int n = 32;
  vcl::TBitmap bmp(n, n);
  for (int y = 0; y < n; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < n; ++x) {
      const bool bar = (y >= 6 && y < 10) || (y >= 22 && y < 26);
      // Zero on the diagonal itself. In row 10 it is 21 - x, so columns 19 to 23 are inked and the
      // stroke is five pixels wide.
      const int diagonal = (n - 1 - y) - x;  // the stroke from bottom left to top right
      const bool stroke = y >= 10 && y < 22 && diagonal >= -2 && diagonal <= 2;
      const bool ink = (bar && x >= 6 && x < 26) || stroke;
      row[x].rgbRed = ink ? 0xFF : 0x24;
      row[x].rgbGreen = ink ? 0xFF : 0x38;
      row[x].rgbBlue = ink ? 0xFF : 0x4C;
    }
  }
  vcl::TPngImage png;
  png.AssignGraphic(bmp);
  const rtl::TBytes bytes = png.SaveToBytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void NameDocumentLanguage(std::string& html, std::size_t from) {
  if (const std::size_t at = html.find(kBareHtmlTag, from); at != std::string::npos)
    html.replace(at, kBareHtmlTag.size(), "<html lang=\"en\">");
}

std::string FrameHeadLines() {
  return "<link rel=\"icon\" href=\"" + HtmlEscape(DemoUrl(kIconPath)) + "\" type=\"image/x-icon\">\n<style>" + kFrameCss +
         "</style>\n";
}

std::string FrameHeader(const DemoPage& page) {
  const DemoGroupInfo& group = DemoGroupOf(page.Group);
  std::string h;
  h.reserve(512 + page.Description.size());
  const std::string home = HtmlEscape(DemoUrl("/"));
  h += "<header id=\"zq-frame\">\n<p class=\"zq-crumbs\"><a id=\"zq-home\" href=\"" + home + "\">";
  h += kSuiteName;
  h += "</a> &rsaquo; <a class=\"zq-group\" href=\"" + home + "#";
  h += group.Id;
  h += "\">" + HtmlEscape(group.Heading) + "</a></p>\n";
  h += "<h1 id=\"zq-page-title\">" + HtmlEscape(page.Title) + "</h1>\n";
  h += "<p><code id=\"zq-component\">" + HtmlEscape(page.Component) + "</code> in unit <code id=\"zq-unit\">" +
       HtmlEscape(page.Unit) + "</code> (<code id=\"zq-header\">" + HtmlEscape(FolderOf(page)) + "/" +
       HtmlEscape(page.Unit) + ".h</code>); this page: <code id=\"zq-source\">" + HtmlEscape(page.Source) +
       "</code></p>\n";
  h += "<p id=\"zq-description\">" + HtmlEscape(page.Description) + "</p>\n";
  // The page's own source, folded away until asked for.
  if (const std::optional<std::string_view> text = DemoSourceText(page.Source)) {
    // The panel is left out when DemoSourceText has no text for the page. The source is escaped,
    // so its angle brackets show as text instead of becoming elements.
    h += "<details id=\"zq-source-panel\"><summary>Source of this page</summary>\n<pre id=\"zq-source-text\">";
    h += HtmlEscape(*text);
    h += "</pre></details>\n";
  }
  h += "</header>\n";
  return h;
}

// A mobile page's Render is not called here: the iframe asks for PhonePath(page) in a request of
// its own, and RenderPhonePage makes that bare document.
std::string RenderFramedPage(const DemoPage& page) {
  std::string body = FrameHeader(page);
  if (page.Group == DemoGroup::Mobile) {
    body += "<iframe id=\"zq-phone\" title=\"" + HtmlEscape(page.Title) + " on a phone\" width=\"" +
            std::to_string(kPhoneWidth) + "\" height=\"" + std::to_string(kPhoneHeight) + "\" src=\"" +
            HtmlEscape(DemoUrl(PhonePath(page))) + "\"></iframe>\n";
  } else {
    // Render gives markup, which goes in unescaped; a page without one gets an empty block.
    body += "<div id=\"zq-content\">\n" + (page.Render ? page.Render() : std::string()) + "\n</div>\n";
  }
  return Document(page.Title, body);
}

std::string RenderPhonePage(const DemoPage& page) {
  return Document(page.Title, page.Render ? page.Render() : std::string());
}

std::string RenderNotFoundPage(std::string_view path) {
  const std::string home = HtmlEscape(DemoUrl("/"));
  std::string body = "<header id=\"zq-frame\">\n<p class=\"zq-crumbs\"><a id=\"zq-home\" href=\"" + home + "\">";
  body += kSuiteName;
  body += "</a></p>\n<h1 id=\"zq-page-title\">Page not found</h1>\n</header>\n<main style=\"margin:0 20px\">\n"
          "<p id=\"zq-not-found\">The page <code>" + HtmlEscape(path) + "</code> does not exist in the showcase.</p>\n"
          "<p><a href=\"" + home + "\">Go to the showcase's home page</a></p>\n</main>\n";
  return Document("Page not found", body);
}

void FrameForm(iw::TIWForm& form, const DemoPage& page) {
  // Also makes a second call for the same form harmless, as the first has set the layout.
  if (form.GetLayoutMgr()) return;
  form.SetLayoutMgr(rtl::Create<TDemoFrameLayout>(&form, page));
}

const std::string& IconBytes() {
  // A static local is initialised once even when several threads ask at the same time, and the
  // returned reference stays valid until the program ends.
  static const std::string ico = [] {
    const std::string png = DrawIconPng();
    std::string out;
    // ICONDIR: reserved, type 1 (icon), one image.
    PutLE(out, 0, 2);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    // ICONDIRENTRY: 32 x 32, no palette, 1 plane, 32 bits, size, offset; the image is a PNG.
    out += static_cast<char>(32);
    out += static_cast<char>(32);
    out += '\0';
    out += '\0';
    PutLE(out, 1, 2);
    PutLE(out, 32, 2);
    PutLE(out, static_cast<std::uint32_t>(png.size()), 4);
    // The image follows the 6-byte header and the one 16-byte entry, so it starts at byte 22.
    PutLE(out, 6 + 16, 4);
    return out + png;
  }();
  return ico;
}

}  // namespace zq::demo
