// A container whose children the user can reorder by dragging (jQuery UI's
// sortable interaction applied to the container itself).
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"

namespace zq {

/// A jQuery UI container with a sortable interaction.
class TIWZQJQSortableContainer : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TIWZQJQSortableContainer, TIWZQJQContainer)

 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TIWZQJQSortableContainer() override;

  /// The sortable settings, created on first read.
  TIWZQJQSortableOptions* GetJQSortableOptions();
  /// Copies the given settings into the owned object.
  void SetJQSortableOptions(TIWZQJQSortableOptions* AValue);
  /// Whether the settings object exists (it is created only when read).
  bool HasJQSortableOptions() const { return FJQSortableOptions.Has(); }

  /// The inherited script, then the ".sortable(" call once the settings exist
  /// and are not disabled.
  std::string GetRenderExtraScript() override;
  /// The inherited reset; the settings are created anew on the next read.
  void ResetJSonProps() override;

 private:
  TZQOptionSlot<TIWZQJQSortableOptions> FJQSortableOptions;
};

}  // namespace zq
