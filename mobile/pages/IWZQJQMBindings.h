// The start-up bindings the mobile containers share: an event bound
// off-then-on under the element's id, and the first render of a container
// whose bindings must stand before jQuery Mobile enhances its page.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

/// "<part>.off(<name>).on(<name>,<handler>);", the name `AEvent` with "." +
/// `ANamespace` when one is given (the element's id: a second start-up
/// replaces the handler instead of adding one): the one binding of a mobile
/// event.
void ZQJQMBindOffOn(TZQWidgetOps& AOps, const TZQPart& APart, const std::string& AEvent,
                    const std::string& ANamespace, const std::string& AHandler);

/// The first render of `AWriter` (its WriteWidgetScript with no change
/// list), each statement ended with the debug line break, deferred as
/// ZQJQMPageCreateBindings defers a container's bindings: the render script
/// of the side panel and the control group.
std::string ZQJQMPageCreateWidgetRenderScript(TIWZQJQMContainer* AControl, IIWZQWidgetWriter* AWriter);

}  // namespace zq
