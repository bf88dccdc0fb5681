// The grid's sites that write its element names into script, in the form of
// the escaper table: a name holding quotes and "</script>" reaches each one
// as a string literal, never as script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_gridescapers {
using namespace zq;

/// A grid whose element name no component name could make.
class TOddNameGrid : public TIWZQJQGrid {
 public:
  using TIWZQJQGrid::TIWZQJQGrid;
  std::string GetHTMLName() override { return "G'a\"b</script>"; }
};

class GridEscapersFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    ZQForceJavascriptDebug(false);
    Grid = rtl::Create<TOddNameGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 500, 400);
  }
  testsupport::TSettingGuard FDebug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  TOddNameGrid* Grid = nullptr;
};

TEST_F(GridEscapersFixture, GridElementNamesReachScriptAsLiterals) {
  Grid->SetAlign(vcl::alClient);
  struct TSite {
    const char* Name;
    std::function<std::string()> Script;
    std::string Expected;
  };
  const TSite sites[] = {
      {"the browser resize", [&] { return Grid->GetResizeScript(); },
       R"(this.SetRect(ARect); var grid = $("#G'a\"b<\/script>_JQ"); if (!grid.getResizing()) {   grid.setResizing(true);  )"
       R"(grid.setGridWidth(ARect.Width-6); if (grid.isLoading()) {   grid.data("update-height-after-load",ARect.Height); } )"
       R"( var dif = $("#gbox_G'a\"b<\/script>_JQ").height() - $("#gbox_G'a\"b<\/script>_JQ .ui-jqgrid-bdiv").height(); )"
       R"( grid.setGridHeight(ARect.Height-dif-6);   grid.setResizing(false); } return true; )"},
      {"the destroy script", [&] { return Grid->GetPluginDestroyJs(); },
       R"(var ui = $("#G'a\"b<\/script>_JQ"); if (ui && ui.GridDestroy) {  $("#alertmod_G'a\"b<\/script>_JQ").remove(); )"
       R"( $("#alerthd_G'a\"b<\/script>_JQ").remove();  ui.GridDestroy(); } )"
       R"(GLoadedScripts = $.grep(GLoadedScripts,function(item,idx){ return ( (item.indexOf("grid.locale") > 0) && )"
       R"((item.indexOf('jqgrid/i18n/grid.locale-en.min.js') == -1)); },true); )"},
  };
  for (const TSite& site : sites) {
    SCOPED_TRACE(site.Name);
    EXPECT_EQ(site.Script(), site.Expected);
  }
}

}  // namespace zqtest_gridescapers
