#pragma once
// Where the page takes a placed control's rectangle from. The element of a
// control placed by the absolute layout carries its rectangle in its style
// ("position:absolute;left:..px;top:..px;width:..px;height:..px;"): its
// client object's row of the page's NewIWCLRects table then names the
// control alone and the page script reads the rectangle from the element,
// so that the page writes the numbers once. A bare wrapper (IsBareWrapper)
// placed in the same column with the same size as one before it on the page
// takes these from a rule of the page instead (class "iwpN": position, left,
// width and height) and keeps only its top in its own style; the page script
// reads what its style leaves out from the computed style. Where the rendered
// tag does not carry them so (another style, no element), the page sets the
// rectangle after the table (NIWCL.SetRect).

namespace iw {

class TIWBaseControl;
class TIWCompContext;
class TIWHTMLTag;

/// Whether `control`, rendered in `context`, leaves its client object's
/// rectangle to its element's style (its style places it absolutely and
/// sizes it).
bool PlacedByStyle(TIWBaseControl& control, TIWCompContext& context);

/// Once `control`'s tag is rendered (`tag`, null for none): when its client
/// object was left to take its rectangle from the element and the tag does
/// not place the element at that rectangle by its style alone, the page sets
/// the rectangle after the table.
void CheckPlacedByStyle(TIWBaseControl& control, const TIWHTMLTag* tag, TIWCompContext& context);

}  // namespace iw
