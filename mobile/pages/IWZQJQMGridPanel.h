// The layout grid: panel regions side by side in a jQuery Mobile grid of
// two to five columns, each panel one grid block whose letter follows its
// place in the grid. The grid lists its panels (it owns none of them); a
// panel may move from one grid to another.
#pragma once

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMRegion.h"

namespace zq {

RTL_ENUM(TIWZQJQMGridPanelColumns, jqmgpc2Columns, jqmgpc3Columns, jqmgpc4Columns, jqmgpc5Columns)

class IIWZQJQMGridPanelContainerDesign;

/// A panel of a grid, as the design package sees it.
class IIWZQJQMGridPanelDesign {
 public:
  static constexpr const char* IID = "{3B7E51C2-94A8-4D0F-8E6B-2C1D7A95F340}";
  virtual ~IIWZQJQMGridPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQMGridPanelContainerDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// A grid, as the design package sees it.
class IIWZQJQMGridPanelContainerDesign {
 public:
  static constexpr const char* IID = "{C84A0F17-5E2B-4B63-A9D1-0F6E3B82C7A5}";
  virtual ~IIWZQJQMGridPanelContainerDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJQMGridPanelDesign* GetPanelItem(int AIndex) = 0;
  virtual IIWZQJQMGridPanelDesign* AddNew() = 0;
  virtual void UpdateWebBrowser() = 0;
};

/// The grid classes by column count ("ui-grid-a" for two ... "ui-grid-d").
std::string ZQJQMGridClass(TIWZQJQMGridPanelColumns AColumns);
/// The block class of a panel at `AIndex` of a grid of `AColumns` columns
/// ("ui-block-a" ... "ui-block-e": the fifth column has jQuery Mobile's
/// class of a fifth block).
std::string ZQJQMBlockClass(int AIndex, int AColumns);

class TIWZQJQMCustomGridPanel;

/// One panel (block) of a grid: a mobile region with its own controls.
class TIWZQJQMGridPanelRegion : public TIWZQJQMCustomRegion, public IIWZQJQMGridPanelDesign {
  RTL_DECLARE_CLASS(TIWZQJQMGridPanelRegion, TIWZQJQMCustomRegion)

 public:
  /// Always alCustom: the grid places it.
  explicit TIWZQJQMGridPanelRegion(rtl::TComponent* AOwner);
  ~TIWZQJQMGridPanelRegion() override;
  void SetAlign(vcl::TAlign) override {}

  const std::string& GetBlockClass() const { return FBlockClass; }
  void SetBlockClass(const std::string& AValue) { FBlockClass = AValue; }
  TIWZQJQMCustomGridPanel* GetPanels() const { return FPanels; }
  /// Joins `AValue` (leaving its grid, if any: the panel is taken off that
  /// grid's list, never freed).
  void SetPanels(TIWZQJQMCustomGridPanel* AValue);
  /// The grid's index of this panel, -1 without a grid.
  int GetPanelIndex();

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext&) override { return {}; }
  /// The panel in the grid's design page: its block, holding a box of
  /// `BlockClass` sized to the panel less the block's padding.
  iw::TIWHTMLTagPtr DesignTag(int AColumns);

  // --- IIWZQJQMGridPanelDesign -------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQMGridPanelContainerDesign* GetPanelContainer() override;
  std::string GetPanelName() override { return GetName(); }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::string FBlockClass = "ui-bar ui-bar-e";
  TIWZQJQMCustomGridPanel* FPanels = nullptr;
};

/// The grid's behaviour; TIWZQJQMGridPanel publishes it.
class TIWZQJQMCustomGridPanel : public TIWZQJSContainer, public IIWZQJQMGridPanelContainerDesign, public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQMCustomGridPanel, TIWZQJSContainer)

 public:
  /// 16 pixels high, no clipping, in the flow from the top.
  explicit TIWZQJQMCustomGridPanel(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomGridPanel() override;

  bool GetMobile() override { return true; }
  bool GetHTML5() override { return false; }
  bool RenderAsyncSize() override { return false; }
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }

  TIWZQJQMGridPanelColumns GetMaxColumns() const { return FMaxColumns; }
  /// At design time (not loading) the grid arranges its panels again.
  void SetMaxColumns(TIWZQJQMGridPanelColumns AValue);
  int ColumnCount() const { return static_cast<int>(FMaxColumns) + 2; }
  /// Design time: the panel regions among the children; run time: the children.
  int GetPanelCountValue();
  /// The listed controls, in the order they joined.
  const std::vector<vcl::TControl*>& GetControlList() const { return FList; }

  int GetPanelIndex(vcl::TControl* APanel);
  TIWZQJQMGridPanelRegion* GetPanel(int AIndex);
  /// A new panel owned by the grid's owner, named "IWZQJQMPanel<n>" with the
  /// first number the owner does not use yet.
  TIWZQJQMGridPanelRegion* AddNewPanel();
  void DeletePanel(TIWZQJQMGridPanelRegion* APanel);

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// The design page: the grid class and, in list order, each panel's block.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// Only panel regions: "Only Grid Panels are accepted inside GridPanel!".
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  /// The listed controls owned by `ARoot`, in list order.
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override;

  // --- IIWZQJQMGridPanelContainerDesign ------------------------------------------------
  int GetPanelCount() override { return GetPanelCountValue(); }
  IIWZQJQMGridPanelDesign* GetPanelItem(int AIndex) override { return GetPanel(AIndex); }
  IIWZQJQMGridPanelDesign* AddNew() override { return AddNewPanel(); }
  void UpdateWebBrowser() override { DesignTimeRefresh(); }
  using TIWZQJSContainer::UpdateWebBrowser;

  /// The design arrangement: C columns, R rows (the listed controls over C,
  /// rounded up), control i at ((i mod C) W, (i div C) H) sized W by H.
  void AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) override;

 protected:
  void ControlListChange(vcl::TControl* AControl, bool AInserting) override;

 private:
  std::vector<vcl::TControl*> FList;
  TIWZQJQMGridPanelColumns FMaxColumns = jqmgpc2Columns;
  vcl::TAlign FSavedAlign = vcl::alTop;
};

/// The published grid.
class TIWZQJQMGridPanel : public TIWZQJQMCustomGridPanel {
  RTL_DECLARE_CLASS(TIWZQJQMGridPanel, TIWZQJQMCustomGridPanel)

 public:
  using TIWZQJQMCustomGridPanel::TIWZQJQMCustomGridPanel;
};

/// Registers the panel class for form files (counted: nested loads register once).
void IWZQJQMGridPanelInitialize();
void IWZQJQMGridPanelFinalize();

}  // namespace zq
