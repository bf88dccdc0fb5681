// The content types of the web fonts and SVG pictures that the widgets' icon
// fonts and style sheets were made for.
#pragma once

namespace zq {

/// Registers ".svg" image/svg+xml, ".eot" application/vnd.ms-fontobject,
/// ".otf" and ".ttf" application/octet-stream and ".woff"
/// application/x-font-woff with the server's type table, replacing what it
/// had. Every unit that serves such files calls it at start-up; the types are
/// registered once however many call it.
void ZQRegisterWebFontTypes();

}  // namespace zq
