// Texts the design host prints for the core plug-in, shared by the tests that
// run it in-process and through the host program.
#pragma once

namespace coredesigntest {

/// The verbs of a non-visual component of the suite (a store).
inline constexpr const char* StoreVerbs =
    "0: Vornik 2.8.0.181\n"
    "1: View Source\n"
    "  1.0: HTML\n"
    "  1.1: Script\n"
    "2: Plugin Documentation\n"
    "3: &Refresh\n";

/// The form file of the frame the wizard makes from a plain frame and a web
/// region, as the designer writes it back.
inline constexpr const char* PlainFrameForm =
    "object Frame1: TFrame1\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 350\n"
    "  Height = 200\n"
    "  TabOrder = 0\n"
    "  object IWFrameRegion: TIWRegion\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 0\n"
    "    Height = 0\n"
    "    Align = alClient\n"
    "    TabOrder = 0\n"
    "  end\n"
    "end\n";

}  // namespace coredesigntest
