// The pivot table: a region that shows a data set summarised as a pivot
// table in the browser (PivotTable.js). The fixed form is configured on the
// server only; the interactive form lets the user drag attributes into rows,
// columns and values and pick the aggregator and the renderer, and that
// layout comes back in hidden inputs. The data reach the browser as a
// literal, from a JSON file on the web server, or from the pivot's own data
// URL answered by a developer's handler.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/json/IWZQJSSuperObject.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomPivot;

RTL_ENUM(TIWZQJQPivotType, jqptSimple, jqptPivotUI)
RTL_ENUM(TIWZQJQPivotAggregatorEnum, jqpaCount, jqpaCountUnique, jqpaListUnique, jqpaSum, jqpaIntSum, jqpaAverage,
         jqpaSumOverSum, jqpaUB80, jqpaLB80, jqpaSumAsFractionOfTotal, jqpaSumAsFractionOfRow, jqpaSumAsFractionOfCol,
         jqpaCountAsFractionOfTotal, jqpaCountAsFractionOfRow, jqpaCountAsFractionOfCol)
RTL_ENUM(TIWZQJQPivotRenderersEnum, jqprTable, jqprTableBarchart, jqprHeatmap, jqprRowHeatmap, jqprColHeatmap)

/// The names the browser knows the aggregators and the renderers by, in
/// the order of their enumerations.
const TZQStringArray& ZQPivotAggregatorNames();
const TZQStringArray& ZQPivotRendererNames();

using TIWZQJQPivotGetDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, ISuperObject& AJSon)>;
using TIWZQJQPivotGetDataExEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TStrings* AData)>;

// ===========================================================================
// Nested option objects
// ===========================================================================

#define ZQ_PIVOT_AGGREGATOR_OPTIONS(X)                                                                 \
  X(jqpgArguments, Arguments, SimpleArray, Auto, "arguments", ZQDef().Quoted())                        \
  X(jqpgAggregatorType, AggregatorType, Enum(TIWZQJQPivotAggregatorEnum), Auto, "aggregator",          \
    ZQDef(jqpaCount).Names(ZQPivotAggregatorNames()))
ZQ_OPTION_ENUM(TIWZQJQPivotAggregatorMember, ZQ_PIVOT_AGGREGATOR_OPTIONS)

/// The fixed pivot's aggregator: written as the script that makes it from
/// the plugin's table, `$.pivotUtilities.aggregators["sum"](["Amount"])`,
/// the name and every argument a string literal.
class TIWZQJQPivotAggregator : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotAggregator, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_AGGREGATOR_OPTIONS)
  /// The script above.
  std::string Script();
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

#define ZQ_PIVOT_LOCALE_STRINGS(X)                                                                    \
  X(jqplsRenderError, RenderError, String, Auto, "renderError",                                      \
    ZQDef("An error occurred rendering the PivotTable results."))                                    \
  X(jqplsComputeError, ComputeError, String, Auto, "computeError",                                   \
    ZQDef("An error occurred computing the PivotTable results."))
ZQ_OPTION_ENUM(TIWZQJQPivotLocaleStringsMember, ZQ_PIVOT_LOCALE_STRINGS)

/// The texts the plugin shows when it fails.
class TIWZQJQPivotLocaleStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotLocaleStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_LOCALE_STRINGS)
};

#define ZQ_PIVOT_UI_LOCALE_STRINGS(X)                                                                 \
  X(jqplsUIRenderError, UIRenderError, String, Auto, "uiRenderError",                                \
    ZQDef("An error occurred rendering the PivotTable UI."))                                         \
  X(jqplsSelectAll, SelectAll, String, Auto, "selectAll", ZQDef("Select All"))                       \
  X(jqplsSelectNone, SelectNone, String, Auto, "selectNone", ZQDef("Select None"))                   \
  X(jqplsTooMany, TooMany, String, Auto, "tooMany", ZQDef("(too many to list)"))
ZQ_OPTION_ENUM_FROM(TIWZQJQPivotUILocaleStringsMember, 2, ZQ_PIVOT_UI_LOCALE_STRINGS)

/// The interactive pivot's texts: the failures and the filter box.
class TIWZQJQPivotUILocaleStrings : public TIWZQJQPivotLocaleStrings {
  RTL_DECLARE_CLASS(TIWZQJQPivotUILocaleStrings, TIWZQJQPivotLocaleStrings)

 public:
  using TIWZQJQPivotLocaleStrings::TIWZQJQPivotLocaleStrings;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_UI_LOCALE_STRINGS)
};

#define ZQ_PIVOT_RENDERERS_LOCALE_STRINGS(X) X(jqprlTotals, Totals, String, Auto, "totals", ZQDef("Totals"))
ZQ_OPTION_ENUM(TIWZQJQPivotRenderersOptionsLocaleStringsMember, ZQ_PIVOT_RENDERERS_LOCALE_STRINGS)

/// The renderers' texts.
class TIWZQJQPivotRenderersOptionsLocaleStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotRenderersOptionsLocaleStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_RENDERERS_LOCALE_STRINGS)
};

#define ZQ_PIVOT_RENDERERS_OPTIONS(X)                                                                 \
  X(jqproLocaleStrings, LocaleStrings, Obj(TIWZQJQPivotRenderersOptionsLocaleStrings), Auto, "localeStrings", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPivotRenderersOptionsMember, ZQ_PIVOT_RENDERERS_OPTIONS)

/// What the renderers are given.
class TIWZQJQPivotRenderersOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotRenderersOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_RENDERERS_OPTIONS)
};

#define ZQ_PIVOT_DERIVED_ATTRIBUTE(X)                                                                 \
  X(jqpdaAttrName, AttrName, String, Auto, "attrName", ZQDef(""))                                     \
  X(jqpdaReturnValue, ReturnValue, Func(TIWZQJSonFunc), Auto, "ReturnVal", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPivotUIDerivedAttributeMember, ZQ_PIVOT_DERIVED_ATTRIBUTE)

/// An attribute the plugin computes from each record: one member named by
/// `AttrName` whose value is the whole function (nothing without a name).
class TIWZQJQPivotUIDerivedAttribute : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotUIDerivedAttribute, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_DERIVED_ATTRIBUTE)
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

/// The derived attributes, written as one object.
class TIWZQJQPivotUIDerivedAttributes : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQPivotUIDerivedAttributes, TIWZQJSonList)

 public:
  TIWZQJQPivotUIDerivedAttributes(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQPivotUIDerivedAttribute* Add() {
    return static_cast<TIWZQJQPivotUIDerivedAttribute*>(TIWZQJSonList::Add());
  }
  TIWZQJQPivotUIDerivedAttribute* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPivotUIDerivedAttribute*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ===========================================================================
// The option objects
// ===========================================================================

#define ZQ_PIVOT_OPTIONS_BASE(X) X(jqpoAutoSize, AutoSize, Boolean, Auto, "autoSize", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPivotOptionsBaseMember, ZQ_PIVOT_OPTIONS_BASE)

/// What both forms share: `AutoSize` makes the pivot's table follow the
/// control's size.
class TIWZQJQPivotOptionsBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPivotOptionsBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_OPTIONS_BASE)
};

#define ZQ_PIVOT_OPTIONS(X)                                                                           \
  X(jqpoAggregator, Aggregator, Obj(TIWZQJQPivotAggregator), Auto, "aggregator", ZQDef())            \
  X(jqpoRows, Rows, SimpleArray, Auto, "rows", ZQDef().Quoted())                                     \
  X(jqpoCols, Cols, SimpleArray, Auto, "cols", ZQDef().Quoted())                                     \
  X(jqpoFilter, Filter, Func(TIWZQJSonFunc), Auto, "filter", ZQDef())                 \
  X(jqpoLocaleStrings, LocaleStrings, Obj(TIWZQJQPivotLocaleStrings), Auto, "localeStrings", ZQDef()) \
  X(jqpoRendererOptions, RendererOptions, Obj(TIWZQJQPivotRenderersOptions), Auto, "rendererOptions", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJQPivotOptionsMember, 1, ZQ_PIVOT_OPTIONS)

/// The fixed pivot's options (the plugin's `pivot` call).
class TIWZQJQPivotOptions : public TIWZQJQPivotOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQPivotOptions, TIWZQJQPivotOptionsBase)

 public:
  using TIWZQJQPivotOptionsBase::TIWZQJQPivotOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_OPTIONS)
};

#define ZQ_PIVOT_UI_OPTIONS(X)                                                                        \
  X(jqpuCustomAggregators, CustomAggregators, String, Auto, "aggregators",                           \
    ZQDef("").Value(&TIWZQJQPivotUIOptions::AggregatorsValue))                                       \
  X(jqpuCustomRenderers, CustomRenderers, String, Auto, "renderers",                                 \
    ZQDef("").Value(&TIWZQJQPivotUIOptions::RenderersValue))                                         \
  X(jqpuRows, Rows, SimpleArray, Auto, "rows", ZQDef().Quoted())                                     \
  X(jqpuCols, Cols, SimpleArray, Auto, "cols", ZQDef().Quoted())                                     \
  X(jqpuVals, Vals, SimpleArray, Auto, "vals", ZQDef().Quoted())                                     \
  X(jqpuAggregatorName, AggregatorName, Enum(TIWZQJQPivotAggregatorEnum), Auto, "aggregatorName",    \
    ZQDef(jqpaCount).Names(ZQPivotAggregatorNames()).Value(&TIWZQJQPivotUIOptions::AggregatorNameValue)) \
  X(jqpuRendererName, RendererName, Enum(TIWZQJQPivotRenderersEnum), Auto, "rendererName",           \
    ZQDef(jqprTable).Names(ZQPivotRendererNames()).Value(&TIWZQJQPivotUIOptions::RendererNameValue)) \
  X(jqpuFilter, Filter, Func(TIWZQJSonFunc), Auto, "filter", ZQDef())                 \
  X(jqpuHiddenAttributes, HiddenAttributes, SimpleArray, Auto, "hiddenAttributes", ZQDef().Quoted()) \
  X(jqpuMenuLimit, MenuLimit, Integer, Auto, "menuLimit", ZQDef(200))                                \
  X(jqpuRendererOptions, RendererOptions, Obj(TIWZQJQPivotRenderersOptions), Auto, "rendererOptions", ZQDef()) \
  X(jqpuOnRefresh, OnRefresh, Func(TIWZQJSonFunc), Auto, "onRefresh",                                \
    ZQDef().FixedScript(&TIWZQJQPivotUIOptions::RefreshFixed))                        \
  X(jqpuLocaleStrings, LocaleStrings, Obj(TIWZQJQPivotUILocaleStrings), Auto, "localeStrings", ZQDef()) \
  X(jqpuAutoSortUnusedAttrs, AutoSortUnusedAttrs, Boolean, Auto, "autoSortUnusedAttrs", ZQDef(false)) \
  X(jqpuUnusedAttrsVertical, UnusedAttrsVertical, Boolean, Auto, "unusedAttrsVertical", ZQDef(false)) \
  X(jqpuD3Renderers, D3Renderers, Boolean, Auto, "D3Renderers", ZQDef(false).ServerOnly())           \
  X(jqpuGoogleChartRenderers, GoogleChartRenderers, Boolean, Auto, "GoogleChartRenderers",           \
    ZQDef(false).ServerOnly())                                                                       \
  X(jqpuGoogleJsAPIUrl, GoogleJsAPIUrl, String, Auto, "googleJsAPIUrl",                              \
    ZQDef("https://www.google.com/jsapi").ServerOnly())                                              \
  X(jqpuDerivedAttributes, DerivedAttributes, ObjList(TIWZQJQPivotUIDerivedAttributes), Auto,        \
    "derivedAttributes", ZQDef())                                                                    \
  X(jqpuRendererCustomName, RendererCustomName, String, Auto, "rendererCustomName", ZQDef("").ServerOnly()) \
  X(jqpuAggregatorCustomName, AggregatorCustomName, String, Auto, "aggregatorCustomName",            \
    ZQDef("").ServerOnly())                                                                          \
  X(jqpuOverwriteDataOpts, OverwriteDataOpts, Boolean, Auto, "overwrite", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM_FROM(TIWZQJQPivotUIOptionsMember, 1, ZQ_PIVOT_UI_OPTIONS)

/// The interactive pivot's options (the plugin's `pivotUI` call). The
/// renderers, the custom names and "onRefresh" follow rules of their own
/// (the hooks below); the switches of the chart renderers, the loader's
/// address, the custom names and "overwrite" stay on the server.
class TIWZQJQPivotUIOptions : public TIWZQJQPivotOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQPivotUIOptions, TIWZQJQPivotOptionsBase)

 public:
  using TIWZQJQPivotOptionsBase::TIWZQJQPivotOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIVOT_UI_OPTIONS)
  /// The renderers' script: the developer's text, extended by the chart
  /// renderers switched on; "" when there is neither.
  std::string RenderersScript();
  static bool AggregatorsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool RenderersValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool AggregatorNameValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool RendererNameValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Copies the user's layout into the hidden inputs after each refresh.
  static std::string RefreshFixed(TIWZQJSon* AOptions, bool& ABefore);
};

// ===========================================================================
// The pivot
// ===========================================================================

/// A translation file of the plugin below the "pivottable/" folder, and the
/// language name it registers its texts under.
class TIWZQJQPivotLocaleFile : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQPivotLocaleFile, rtl::TPersistent)

 public:
  explicit TIWZQJQPivotLocaleFile(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  const std::string& GetFilename() const { return FFilename; }
  /// Drops one leading "/" or "\"; a name that does not end in ".js" is
  /// not kept.
  void SetFilename(const std::string& AValue);
  const std::string& GetJSonName() const { return FJSonName; }
  void SetJSonName(const std::string& AValue) { FJSonName = AValue; }
  void Assign(rtl::TPersistent* Source) override;

 private:
  rtl::TPersistent* FOwner;
  std::string FFilename, FJSonName;
};

/// The pivot's behaviour; TIWZQJQPivot publishes it.
class TIWZQJQCustomPivot : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomPivot, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomPivot(rtl::TComponent* AOwner);
  ~TIWZQJQCustomPivot() override;

  TIWZQJQPivotType GetJQPivotType() const { return FPivotType; }
  void SetJQPivotType(TIWZQJQPivotType AValue) { FPivotType = AValue; }
  TIWZQJQPivotOptions* GetJQPivotOptions() { return FOptions.Get(this, "JQPivotOptions"); }
  void SetJQPivotOptions(TIWZQJQPivotOptions* AValue) { GetJQPivotOptions()->Assign(AValue); }
  TIWZQJQPivotUIOptions* GetJQPivotUIOptions() { return FUIOptions.Get(this, "JQPivotUIOptions"); }
  void SetJQPivotUIOptions(TIWZQJQPivotUIOptions* AValue) { GetJQPivotUIOptions()->Assign(AValue); }
  TIWZQJQPivotLocaleFile* GetJQPivotLocale();
  void SetJQPivotLocale(TIWZQJQPivotLocaleFile* AValue) { GetJQPivotLocale()->Assign(AValue); }
  bool HasJQPivotLocale() const { return FLocale != nullptr; }
  /// The literal data set, JSON text ("[]" by default). Text that does not
  /// parse raises EIWZQJQuery and the old value stays.
  const std::string& GetJQPivotData() const { return FPivotData; }
  void SetJQPivotData(const std::string& AValue);
  bool IsJQPivotDataStored() const { return FPivotData != "[]"; }
  /// The URL of a JSON file of the data; wins over the literal and the events.
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& AValue) { FFileName = AValue; }
  const TIWZQJQPivotGetDataEvent& GetOnGetPivotData() const { return FOnGetPivotData; }
  void SetOnGetPivotData(const TIWZQJQPivotGetDataEvent& AValue);
  const TIWZQJQPivotGetDataExEvent& GetOnGetPivotDataEx() const { return FOnGetPivotDataEx; }
  void SetOnGetPivotDataEx(const TIWZQJQPivotGetDataExEvent& AValue);
  /// Whether the data come from the data URL (a data event is set).
  bool GetRemoteSource() const { return FRemoteSource; }

  /// The data URL ("GetPivotData"), registered on first use.
  std::string GetPivotDataUrl();
  /// Answers the data URL from the data events.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);

  /// The pivot call on the element: `pivot(ptData, ...)` or `pivotUI(...)`.
  std::string PivotJS();
  /// The script that fits the table to the element.
  std::string AutoSizeJs();
  /// The hidden inputs of the layout: HTML name + "_COLS" ...
  std::string InputName(const char* ASuffix) { return GetHTMLName() + ASuffix; }

  // --- overrides -----------------------------------------------------------------------
  std::string GetRenderScript() override;
  /// The first render (`AChanged` null): the pivot's own start function
  /// (its data from the file, the data events or the property), called once
  /// the page is ready, after the chart library when the UI draws Google
  /// charts. The pivot has no option setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetAfterResizeScript() override;
  std::string GetDocumentationLink() override { return "https://github.com/nicolaskruchten/pivottable/wiki"; }
  void ResetJSonProps() override;

 private:
  TIWZQJQPivotOptionsBase* ActiveOptions();

  TIWZQJQPivotType FPivotType = jqptSimple;
  TZQOptionSlot<TIWZQJQPivotOptions> FOptions;
  TZQOptionSlot<TIWZQJQPivotUIOptions> FUIOptions;
  std::unique_ptr<TIWZQJQPivotLocaleFile> FLocale;
  std::string FPivotData = "[]";
  std::string FFileName;
  TIWZQJQPivotGetDataEvent FOnGetPivotData;
  TIWZQJQPivotGetDataExEvent FOnGetPivotDataEx;
  bool FRemoteSource = false;
  std::string FMapID, FDataUrl;
};

/// The published pivot.
class TIWZQJQPivot : public TIWZQJQCustomPivot {
  RTL_DECLARE_CLASS(TIWZQJQPivot, TIWZQJQCustomPivot)

 public:
  using TIWZQJQCustomPivot::TIWZQJQCustomPivot;
};

}  // namespace zq
