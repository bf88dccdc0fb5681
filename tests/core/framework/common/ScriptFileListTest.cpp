// The list a control fills with its script files when its page is written:
// it edits as a string list does, lends its lists per thread, and its files
// reach the page in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQScriptFileList.h"
#include "platform/web/IWRenderContext.h"

namespace {

using namespace zq;

std::vector<std::string> Names(const rtl::TStrings& AList) {
  std::vector<std::string> names;
  for (int i = 0; i < AList.GetCount(); ++i) names.push_back(AList.Get(i));
  return names;
}

// Each step done on the file list and on a string list leaves both with the
// same names, text and lookups; a bad index fails alike.
TEST(ZQScriptFileList, EditsAsAStringList) {
  TZQScriptFileList::TLease lease;
  TZQScriptFileList& files = lease.List();
  rtl::TStringList plain;
  const std::vector<std::function<void(rtl::TStrings&)>> steps = {
      [](rtl::TStrings& l) { l.Add("jquery-ui.js"); },
      [](rtl::TStrings& l) { l.Add("zq.helper.js"); },
      [](rtl::TStrings& l) { l.Insert(0, "first.js"); },
      [](rtl::TStrings& l) { l.Insert(2, "middle.js"); },
      [](rtl::TStrings& l) { l.Insert(l.GetCount(), "last.js"); },
      [](rtl::TStrings& l) { l.Delete(1); },
      [](rtl::TStrings& l) { l.Put(0, "replaced.js"); },
      [](rtl::TStrings& l) { l.Delete(l.GetCount() - 1); },
      [](rtl::TStrings& l) { l.Add(""); },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i](files);
    steps[i](plain);
    ASSERT_EQ(Names(files), Names(plain)) << "after step " << i;
    ASSERT_EQ(files.GetText(), plain.GetText()) << "after step " << i;
    EXPECT_EQ(files.Text(), plain.GetText());
  }
  EXPECT_EQ(files.IndexOf("zq.helper.js"), plain.IndexOf("zq.helper.js"));
  EXPECT_EQ(files.IndexOf("none.js"), -1);
  EXPECT_THROW(files.Get(files.GetCount()), rtl::EStringListError);
  EXPECT_THROW(files.Insert(files.GetCount() + 1, "x.js"), rtl::EStringListError);
  EXPECT_THROW(files.Delete(-1), rtl::EStringListError);
  files.Clear();
  EXPECT_EQ(files.GetCount(), 0);
  EXPECT_EQ(files.GetText(), "");
}

// A lease inside another gets a list of its own; a list given back is empty
// for its next borrower.
TEST(ZQScriptFileList, LeasesNestAndComeBackEmpty) {
  TZQScriptFileList* outerList = nullptr;
  {
    TZQScriptFileList::TLease outer;
    outerList = &outer.List();
    outer.List().Add("outer.js");
    {
      TZQScriptFileList::TLease inner;
      EXPECT_NE(&inner.List(), outerList);
      EXPECT_EQ(inner.List().GetCount(), 0);
      inner.List().Add("inner.js");
    }
    EXPECT_EQ(Names(outer.List()), std::vector<std::string>{"outer.js"});
  }
  TZQScriptFileList::TLease again;
  EXPECT_EQ(&again.List(), outerList);
  EXPECT_EQ(again.List().GetCount(), 0);
}

// The files a control lists reach the page in their order, once: a second
// control of the same files adds nothing, one more file adds that file.
TEST(ZQScriptFileList, ListedFilesReachThePageOnce) {
  iw::TIWPageContext40 page(nullptr);
  iw::TIWCompContext ctx(nullptr, nullptr, &page);
  auto list = [](std::vector<std::string> AFiles) {
    return [AFiles](rtl::TStrings* AList) {
      for (const std::string& f : AFiles) AList->Add(f);
    };
  };
  ZQRenderListedScriptLinks(ctx, false, list({"b.js", "a.js"}));
  ZQRenderListedScriptLinks(ctx, false, list({"b.js", "a.js"}));
  rtl::TStringList same;
  same.Add("b.js");
  same.Add("a.js");
  ZQRenderScriptLinks(ctx, &same, false);
  ZQRenderListedScriptLinks(ctx, false, list({"b.js", "a.js", "c.js"}));
  const std::string v = "?v=2.8.0.181";
  EXPECT_EQ(Names(*page.GetScriptFiles()), (std::vector<std::string>{"/jq/b.js" + v, "/jq/a.js" + v, "/jq/c.js" + v}));
}

}  // namespace
