/*
 * Writes the browser script that reports page views through the _gaq command queue and binds the
 * tracker plugin to the page's links. WriteWidgetScript sets the order: the queue line, one push
 * holding the account blocks from GetGAJSConfig, the loader lines, then a ready function that
 * passes the options to the plugin. The account and domain lists are created on first access and
 * deleted by their owners' destructors.
 */
#include "components/services/IWZQJQGATracker.h"

#include "components/services/IWZQJQAnalyticsLoader.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

namespace {

ISuperObject EmptyObject() { return ISuperObject(new TSuperObject(stObject)); }

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGATrackerOptions, "IWZQJQGATracker") {
  ZQ_OPTION_PUBLISH(c, ZQ_GATRACKER_OPTIONS);
  using T = TIWZQJQGATrackerOptions;
  c.Redeclare("AlternatePropertyIDs").Stored(&T::IsAlternatePropertyIDsStored);
  c.Redeclare("DefaultFiles").Stored(&T::IsDefaultFilesStored);
  c.Prop("Domains", &T::GetDomains, &T::SetDomains);
}

TIWZQJQGATrackerOptions::~TIWZQJQGATrackerOptions() { delete FDomains; }

const std::vector<std::string>& TIWZQJQGATrackerOptions::DefaultAlternatePropertyIDs() {
  static const std::vector<std::string> ids = {"isd2"};
  return ids;
}

const std::vector<std::string>& TIWZQJQGATrackerOptions::DefaultDefaultFiles() {
  static const std::vector<std::string> files = {".csv", ".doc", ".pdf", ".ppt", ".rar",
                                                 ".rtf", ".txt", ".xls", ".zip"};
  return files;
}

void TIWZQJQGATrackerOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The table entries of these two arrays carry no default lines, so they are filled here. The
  // stored tests compare with the same lists, so a changed default takes effect in both places.
  GetAlternatePropertyIDs()->SetLines(DefaultAlternatePropertyIDs());
  GetDefaultFiles()->SetLines(DefaultDefaultFiles());
}

void TIWZQJQGATrackerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GATRACKER_OPTIONS);
}

bool TIWZQJQGATrackerOptions::IsAlternatePropertyIDsStored() {
  // A list the developer has emptied differs from the default too, so it counts as stored and is
  // told apart from an untouched one.
  return !GetAlternatePropertyIDs()->SameLines(DefaultAlternatePropertyIDs());
}

bool TIWZQJQGATrackerOptions::IsDefaultFilesStored() { return !GetDefaultFiles()->SameLines(DefaultDefaultFiles()); }

TIWZQStringList* TIWZQJQGATrackerOptions::GetDomains() {
  if (!FDomains) {
    FDomains = new TIWZQStringList();
    FDomains->SetDelimiter(',');
    // Only the comma separates entries, so a blank inside one does not split it.
    FDomains->SetStrictDelimiter(true);
  }
  return FDomains;
}

ISuperObject TIWZQJQGATrackerOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The domains need an object to go into and the plugin call needs an options object, so a null
  // or non-object result from the base is replaced by an empty one.
  if (!json || json->GetDataType() != stObject) json = EmptyObject();
  // Tests the field rather than calling GetDomains, so writing the JSON creates no list. Entries
  // a.com and b.com become the one string "a.com,b.com".
  if (FDomains && FDomains->GetCount() > 0) json->AsObject()->PutS("domains", FDomains->GetDelimitedText());
  return json;
}

// ===========================================================================
// The tracker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGATracker, "IWZQJQGATracker") {}

RTL_DEFINE_CLASS(TIWZQJQGATracker, "IWZQJQGATracker") {
  using T = TIWZQJQCustomGATracker;
  c.Prop("Domain", &T::GetDomain, &T::SetDomain).Stored(&T::IsDomainStored);
  c.Prop("GAAccountIDs", &T::GetGAAccountIDs, &T::SetGAAccountIDs).Stored(&T::IsGAAccountIDsStored);
  c.Prop("JQGATrackerOptions", &T::GetJQGATrackerOptions, &T::SetJQGATrackerOptions);
  c.Prop("PluginVersion", &TIWZQJQGATracker::GetPluginVersion).Stored(false).Attribute(zqpaServerOnly);
}

TIWZQJQCustomGATracker::TIWZQJQCustomGATracker(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {}

TIWZQJQCustomGATracker::~TIWZQJQCustomGATracker() {
  FOptions.Free();
  delete FGAAccountIDs;
}

TIWZQStringList* TIWZQJQCustomGATracker::GetGAAccountIDs() {
  // The placeholder goes in only when the list is created. A list emptied later stays empty, and
  // GetGAJSConfig then raises.
  if (!FGAAccountIDs) {
    FGAAccountIDs = new TIWZQStringList();
    FGAAccountIDs->Add(ZQGATrackerNoAccount);
  }
  return FGAAccountIDs;
}

bool TIWZQJQCustomGATracker::IsGAAccountIDsStored() {
  TIWZQStringList* accounts = GetGAAccountIDs();
  // Only a single entry equal to the placeholder counts as untouched; an empty list or a second
  // account is stored.
  return accounts->GetCount() != 1 || accounts->Get(0) != ZQGATrackerNoAccount;
}

std::string TIWZQJQCustomGATracker::AccountBlock(const std::string& AAccount) {
  TIWZQJScript lines;
  // Str writes the value as a quoted script string. Each line but the last ends in a comma, so the
  // block itself has no trailing one and GetGAJSConfig can join blocks with ",".
  lines.Add(TZQScriptWriter("[\"_setAccount\", ").Str(AAccount).Code("],").Take());
  lines.Add(TZQScriptWriter("[\"_setDomainName\", ").Str(FDomain).Code("],").Take());
  if (GetJQGATrackerOptions()->GetTrackCrossDomain()) lines.Add("[\"_setAllowLinker\", true],");
  // Stands last because the queue runs in order: the account, domain and linker settings must be
  // in place before the page view is sent.
  lines.Add("[\"_trackPageview\"]");
  return lines.GetText();
}

std::string TIWZQJQCustomGATracker::GetGAJSConfig() {
  TIWZQStringList* accounts = GetGAAccountIDs();
  if (accounts->GetCount() == 0) throw EIWZQJQuery("You have to insert at least one account!");
  TIWZQJQGATrackerOptions* o = GetJQGATrackerOptions();
  std::string queue = AccountBlock(accounts->Get(0));
  // A further account needs both switches, and its own alternate id.
  for (int i = 1; i < accounts->GetCount(); ++i) {
    if (!o->GetTrackCrossDomain() || !o->GetTrackAlternatePropertyIDs()) break;
    // The account at i is paired with the alternate id at i - 1. With three accounts and the one
    // default id, i = 1 passes (0 < 1) and the second account is written, while i = 2 fails (1 <
    // 1) and the third is left out.
    if (i - 1 < o->GetAlternatePropertyIDs()->GetCount()) queue += "," + AccountBlock(accounts->Get(i));
  }
  return queue;
}

void TIWZQJQCustomGATracker::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "gatracker/jquery.izilla.sd.analytics.tracker.js"
                                 : "gatracker/jquery.izilla.sd.analytics.tracker.min.js");
}

std::string TIWZQJQCustomGATracker::GetRenderScript() {
  // The lines as the page's scripts join them (a blank after each outside
  // debug mode).
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return lines.GetText();
}

void TIWZQJQCustomGATracker::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  // Goes ahead of the push that uses _gaq. The loader lines follow the push, so the commands are
  // already waiting when the library arrives.
  ops.Splice(ZQAnalyticsQueueLine);
  ops.Raw("_gaq.push(");
  ops.Splice(GetGAJSConfig());
  ops.Raw(");");
  for (const std::string& line : ZQAnalyticsScriptLines()) ops.Splice(line);
  // Opens the ready function that the last line closes; the links are selected only once the
  // document has been parsed.
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  ops.Splice(TZQScriptWriter(TZQPart::Select("a").Code())
                 .Code(".isdAnalyticsTracker( ")
                 .Json(GetJQGATrackerOptions()->GetJSon(), TZQJsonDialect::OptionLiteral)
                 .Code(" );")
                 .Take());
  ops.Raw("});");
}

std::string TIWZQJQCustomGATracker::GetDocumentationLink() {
  return "https://developers.google.com/analytics/devguides/collection/gajs/";
}

}  // namespace zq
