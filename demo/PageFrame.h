// The showcase's page frame: what every component page shows above its
// content (the suite's name as the link home, the page's title and group, the
// component with its unit and folder, the page's source file and a line of
// what the page shows), the icon every page names, and the frame of mobile
// pages: a phone-sized window onto the bare page.
#pragma once

#include <string>
#include <string_view>

#include "demo/DemoPages.h"

namespace iw {
class TIWForm;
}

namespace zq::demo {

/// The suite's name, as the frame and the home page show it.
inline constexpr const char* kSuiteName = "IWZQJQ showcase";
/// The path of the showcase's icon.
inline constexpr const char* kIconPath = "/favicon.ico";
/// The size of the phone-sized frame of mobile pages, in CSS pixels.
inline constexpr int kPhoneWidth = 375;
inline constexpr int kPhoneHeight = 667;

/// The class of a picture that keeps its aspect within its control's box
/// (the frame's style sheet shrinks it to fit instead of stretching it).
inline constexpr const char* kFitPictureClass = "zq-fit";

/// The head lines every showcase page carries: the icon link and the frame's style sheet.
std::string FrameHeadLines();
/// The frame's header markup for a page (element "zq-frame").
std::string FrameHeader(const DemoPage& page);
/// The complete HTML of a page made of its Render text below the frame; a
/// mobile page shows its bare page ("/phone" + path) in a phone-sized frame.
std::string RenderFramedPage(const DemoPage& page);
/// The complete HTML of a mobile static page's bare page (no frame).
std::string RenderPhonePage(const DemoPage& page);
/// The complete HTML of the answer to a page the showcase does not have
/// (`path`, as the browser asked for it): what was asked for and the way home.
std::string RenderNotFoundPage(std::string_view path);
/// Gives a page's form the showcase's frame: a layout that writes the frame
/// above the form's controls. A form that has a layout of its own keeps it
/// (and shows no frame).
void FrameForm(iw::TIWForm& form, const DemoPage& page);
/// Names the language of the document the framework wrote into `html` from
/// `from` on (its bare "<html>" tag): the showcase's pages are in English.
void NameDocumentLanguage(std::string& html, std::size_t from = 0);
/// The showcase's icon: a 32 x 32 ICO file (one PNG image) drawn on first use.
const std::string& IconBytes();

}  // namespace zq::demo
