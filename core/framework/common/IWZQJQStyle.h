// An element's inline CSS as a list of name:value declarations, with the
// three text forms the controls write (style attribute, raw text, JSON for
// jQuery's ".css(...)") and the merge operations of the style helpers.
#pragma once

#include <string>
#include <string_view>

#include "core/framework/common/IWZQClasses.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

/// A list of CSS declarations, one "name:value" entry each (separator ":",
/// delimiter ";", strict delimiting, quote character '"').
class TIWZQStyle : public TIWZQStringList {
  RTL_DECLARE_CLASS(TIWZQStyle, TIWZQStringList)

 public:
  TIWZQStyle();

  /// The declarations as style-attribute text: "color:red;width:10px;".
  std::string GetIWStyle() const;
  /// Sets every declaration of the text into the list (adding or replacing;
  /// an empty value removes the name). The list is not cleared first.
  void SetIWStyle(std::string_view AValue);
  /// The delimited text without its enclosing quotes, ending with ";".
  std::string GetRawStyle() const;
  /// Makes the whole text one entry, kept unchanged.
  void SetRawStyle(std::string_view AValue);
  /// The declarations as a JSON object text ("" for an empty list).
  std::string GetJSonStyle() const;

  /// The list merged with a style text, as text (without a final ";"); the
  /// list itself is unchanged. A name present in both keeps this list's
  /// value unless `AOverride`.
  std::string Merge(std::string_view ACssStyle, bool AOverride) const;
  /// Merges another list into this one; a name present in both keeps this
  /// list's value unless `AOverride`.
  void Merge(const TIWZQStyle* AStyle, bool AOverride);

  /// The entries as the one CSS declaration list.
  iw::TCssDeclarationList Declarations() const;
};

}  // namespace zq
