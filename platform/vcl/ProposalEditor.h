// An editor with proposal lists (completion, parameter hints) that a host
// drives by name: there are no keys to press, so the host asks for the lists
// and chooses from them, and prints what the editor answers.
#pragma once

#include <string>
#include <vector>

namespace vcl {

class IProposalEditor {
 public:
  virtual ~IProposalEditor() = default;
  /// Opens the completion list at the caret; the lines that show it (none
  /// when nothing is proposed).
  virtual std::vector<std::string> ProposeCode() = 0;
  /// Opens the parameter hint at the caret; the lines that show it.
  virtual std::vector<std::string> ProposeParams() = 0;
  /// Chooses entry `AIndex` of the open completion list; the lines that
  /// show the result. Raises for an entry that is not there.
  virtual std::vector<std::string> ChooseProposal(int AIndex) = 0;
};

}  // namespace vcl
