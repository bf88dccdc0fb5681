/*
 * Registers the open dialog's properties and runs the dialog by handing it to one process-wide
 * handler. Execute empties the file list, lets the handler fill the dialog in and then brings list
 * and file name into line.
 */
#include "platform/vcl/FileDialogs.h"

#include <utility>

namespace vcl {

RTL_DEFINE_CLASS(TOpenDialog, "Dialogs") {
  c.Prop("FileName", &TOpenDialog::GetFileName, &TOpenDialog::SetFileName);
  c.Prop("Filter", &TOpenDialog::GetFilter, &TOpenDialog::SetFilter);
  c.Prop("FilterIndex", &TOpenDialog::GetFilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  c.Prop("InitialDir", &TOpenDialog::GetInitialDir, &TOpenDialog::SetInitialDir);
  c.Prop("DefaultExt", &TOpenDialog::GetDefaultExt, &TOpenDialog::SetDefaultExt);
  c.Prop("Title", &TOpenDialog::GetTitle, &TOpenDialog::SetTitle);
  c.Prop("Options", &TOpenDialog::GetOptions, &TOpenDialog::SetOptions).Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
}

namespace {
TOpenDialogHandler& Handler() {
  static TOpenDialogHandler h;
  return h;
}
}  // namespace

TOpenDialogHandler SetOpenDialogHandler(TOpenDialogHandler AHandler) {
  // After the swap the parameter holds the former handler, which the caller can put back later.
  std::swap(Handler(), AHandler);
  return AHandler;
}

bool TOpenDialog::Execute() {
  FFiles.Clear();
  if (!Handler() || !Handler()(this)) return false;
  // A handler may set just the name or just the list; if it sets both, the first list entry
  // replaces the name.
  if (FFiles.GetCount() == 0 && !FFileName.empty()) FFiles.Add(FFileName);
  if (FFiles.GetCount() > 0) FFileName = FFiles.Get(0);
  return !FFileName.empty();
}

}  // namespace vcl
