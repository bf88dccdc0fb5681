// The list a control fills with its script files (GetScriptLinks) when its
// page is written.
#pragma once

#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/classes/StringList.h"

namespace zq {

/// A string list of script file names kept in one text, each name ended by
/// the list's line break ("\r\n"): listing a control's files costs no string
/// a name, and the list's text (what the page looks the list up by) is there
/// without a join. The lists are lent from one pool a thread, so that a
/// page's controls reuse one list's memory.
class TZQScriptFileList final : public rtl::TStrings {
 public:
  int GetCount() const override { return static_cast<int>(FEnds.size()); }
  std::string Get(int index) const override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& s) override;
  std::string GetText() const override;
  /// The names, each followed by "\r\n".
  const std::string& Text() const { return FText; }

  /// An empty list lent for the scope of the lease.
  class TLease {
   public:
    TLease();
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    ~TLease();
    TZQScriptFileList& List() { return *FList; }

   private:
    TZQScriptFileList* FList;
  };

 private:
  std::size_t StartOf(int index) const { return index == 0 ? 0 : FEnds[index - 1]; }
  std::string FText;
  std::vector<std::size_t> FEnds;  ///< where each name's line break ends
};

/// Asks a control for its script files (`AList(TStrings*)`, its
/// GetScriptLinks) in a lent list and adds them to its page
/// (ZQRenderScriptLinks).
template <class F>
void ZQRenderListedScriptLinks(iw::TIWCompContext& AContext, bool ADesign, F&& AList) {
  TZQScriptFileList::TLease files;
  AList(static_cast<rtl::TStrings*>(&files.List()));
  ZQRenderScriptLinks(AContext, &files.List(), ADesign);
}

}  // namespace zq
