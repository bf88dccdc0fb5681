// The desktop design plug-in's unit entries: the painters of the form
// designer at load, the registrations the design host asks for (palette,
// component editors, inspector rows, designer modules), and the painters'
// removal at unload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"

namespace zqdcl {

/// A desktop control class name and the painter class that draws it.
struct TZQPainterRow {
  const char* ClassName;
  const char* PainterName;
};

/// The paint-handler map, grouped by painter, in registration order.
const std::vector<TZQPainterRow>& DesktopPaintHandlerMap();
/// The painter class of that name in this build (null: not there yet).
const rtl::TClassInfo* DesktopPainterClass(std::string_view APainterName);
/// The rows of the map whose painter class is not in this build: they are
/// left out of the registration until it is.
std::vector<TZQPainterRow> PendingPainters();

/// The palette's registration calls, each a list of class names in order.
const std::vector<std::vector<std::string_view>>& DesktopPalette();

/// A component editor and the classes it edits.
struct TZQEditorRow {
  const rtl::TClassInfo* Editor;
  std::vector<std::string_view> ComponentClasses;
};
/// The component editors in registration order.
const std::vector<TZQEditorRow>& DesktopComponentEditors();

/// An inspector row: the property `Property` of the class `Owner` (of the
/// type named) gets the editor `Editor`.
struct TZQPropertyRow {
  const char* TypeName;
  const char* Owner;
  const char* Property;
  const rtl::TClassInfo* Editor;
};
const std::vector<TZQPropertyRow>& DesktopPropertyRows();
/// The property a row names: the owner's, or for an owner that leaves it to
/// its descendants to publish (the custom classes), theirs. Null: none.
const rtl::TPropInfo* PublishedProperty(const rtl::TClassInfo* AOwner, const char* AProperty);
const rtl::TPropInfo* DesktopRowProperty(const TZQPropertyRow& ARow);

/// The frame classes the designer module serves.
const std::vector<std::string_view>& DesktopModuleClasses();

/// The classes the tables above name that this build does not have: their
/// rows stay out of the registration until they land.
std::vector<std::string> PendingClasses();

/// Registers the painters of the map that this build has.
void DclCompsInitialize();
/// Palette, component editors, inspector rows and designer modules of the
/// desktop components.
void DclCompsRegister();
/// Removes the painters it registered (the host withdraws the rest itself).
void DclCompsFinalize();

}  // namespace zqdcl
