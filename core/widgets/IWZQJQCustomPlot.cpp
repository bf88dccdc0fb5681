#include "core/widgets/IWZQJQCustomPlot.h"

#include <cstdio>
#include <exception>
#include <ios>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/widgets/IWZQJQPlotThemes.h"
#include "platform/db/DBErrors.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

namespace {
const char* const kGetData = "GetData";

/// What the browser is told of a failed data handler: the message of an
/// error the handler raised on purpose; for file and database failures a
/// plain text (their detail, which may name files or tables, goes to the log).
std::string DataErrorText(const std::exception& e) {
  const bool internal = dynamic_cast<const rtl::EInOutError*>(&e) || dynamic_cast<const rtl::EStreamError*>(&e) ||
                        dynamic_cast<const db::EDatabaseError*>(&e) || dynamic_cast<const db::ESQLiteError*>(&e) ||
                        dynamic_cast<const std::ios_base::failure*>(&e);
  if (!internal) return e.what();
  std::fprintf(stderr, "zq: chart data: %s\n", e.what());
  return "The data could not be read.";
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQCustomPlot, "IWZQJQPlotCharts") {}

TIWZQJQCustomPlot::TIWZQJQCustomPlot(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {}

TIWZQJQCustomPlot::~TIWZQJQCustomPlot() {
  if (!FDataUrl.empty()) DelZQJQMapEvent(FMapID, kGetData);
  FJQThemeEngine.Free();
  FJQPlotEvents.Free();
  FJQPlotConfig.Free();
  FJQPlotOptions.Free();
}

TIWZQJQPlotThemeEngine* TIWZQJQCustomPlot::GetJQThemeEngine() {
  return static_cast<TIWZQJQPlotThemeEngine*>(
      FJQThemeEngine.Get(this, "JQThemeEngine", TIWZQJQPlotThemeEngine::StaticClass()));
}

void TIWZQJQCustomPlot::SetJQThemeEngine(TIWZQJQPlotThemeEngine* AValue) { GetJQThemeEngine()->Assign(AValue); }

std::string TIWZQJQCustomPlot::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomPlot::GetDataUrl() {
  if (FDataUrl.empty()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // A read of the chart's data: the session that made the chart alone may
    // ask, and it needs no page token (the browser's data function is a GET).
    FDataUrl = AddZQJQMapEvent(GetMapID(), kGetData, session ? session->GetAppID() : std::string(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomPlot::UrlHandler), mrtError, this, maReadOnly);
  }
  return FDataUrl;
}

void TIWZQJQCustomPlot::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AReply) {
  TIWZQJQPlotOptions* options = GetJQPlotOptions();
  ISuperObject result;
  try {
    if (options->GetOnGetJQPlotData()) {
      ISuperObject value;
      options->GetOnGetJQPlotData()(this, value);
      result = value ? value : ISuperObject(new TSuperObject(stArray));
      AReply->SetContentType("application/json");
    } else if (options->GetOnGetJQPlotDataEx()) {
      rtl::TStringList lines;
      options->GetOnGetJQPlotDataEx()(this, &lines);
      result = ISuperObject(new TSuperObject(stArray));
      for (int i = 0; i < lines.GetCount(); ++i) result->AsArray()->Add(ISuperObject(new TSuperObject(lines.Get(i))));
    } else {
      return;
    }
  } catch (const std::exception& e) {
    result = ISuperObject(new TSuperObject(stArray));
    result->AsArray()->Add(ISuperObject(new TSuperObject("ERROR: " + DataErrorText(e))));
  }
  AReply->WriteString(result->AsJSon(false, true, true));
}

std::string TIWZQJQCustomPlot::GetJQObjectName() { return GetHTMLName() + "JQObj"; }

std::string TIWZQJQCustomPlot::DoProtectMethod(const std::string& AScript) {
  const std::string name = GetJQObjectName();
  const std::string& nl = TIWZQJScript::LineBreak();
  return "if ((typeof(" + name + ") != \"undefined\") && (" + name + " != null)) {" + nl + AScript + nl + "}" + nl;
}

}  // namespace zq
