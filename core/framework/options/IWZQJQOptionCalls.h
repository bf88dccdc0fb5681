// Option setters of plugins that take one setting per call, beside the
// option writers of IWZQJQWidgetOps.h (and written with the same operations).
#pragma once

#include <string_view>

#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

/// Each member left in `AChanged` as a name and a value of a method of
/// `ATarget`: `<target>.<method>("<name>",<value>);` (value fully escaped;
/// the form of a plugin that takes one setting per call, as wPaint's).
/// Answers whether one was written. `AValueLead` goes before each value (the
/// blank of a plugin's own call form: `toolbarButton("print", false)`).
bool ZQOptionNameValueCalls(TZQWidgetOps& AOps, const TZQPart& ATarget, std::string_view AMethod,
                            TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged,
                            std::string_view AValueLead = {});

/// The members left in `AChanged` as one object, name and value each
/// (a member set back to its default too; members without a value left
/// out): the argument of a plugin object's own `setOptions`.
ISuperObject ZQChangedOptionsObject(TIWZQJSon* AOptions, TIWZQResponseMemberList* AChanged);

}  // namespace zq
