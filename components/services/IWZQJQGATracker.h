// The analytics tracker: a page reports its page view to one or more
// analytics accounts through the classic asynchronous command queue (ga.js),
// and our small tracker plugin turns clicks on file links and on links to
// other sites into tracking events. Everything runs in the browser; the
// server writes the queue and the plugin's options.
//
// The accounts' commands run in order on the queue's one default tracker:
// each account gets its page view; the alternate property ids only open the
// way to the further accounts and are not written into their commands.
#pragma once

#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomGATracker;

/// The account that stands in the list until the developer gives theirs.
inline constexpr const char* ZQGATrackerNoAccount = "UA-XXXXXXX-X";
/// The cookie domain that stands until the developer gives theirs.
inline constexpr const char* ZQGATrackerNoDomain = "example.com";

#define ZQ_GATRACKER_OPTIONS(X)                                                                                  \
  X(gatoTrackCrossDomain, TrackCrossDomain, Boolean, Auto, "trackCrossDomain", ZQDef(false))                     \
  X(gatoTrackAlternatePropertyIDs, TrackAlternatePropertyIDs, Boolean, Auto, "trackAlternatePropertyIDs",       \
    ZQDef(false))                                                                                                \
  X(gatoAlternatePropertyIDs, AlternatePropertyIDs, SimpleArray, Auto, "alternatePropertyIDs", ZQDef().Quoted()) \
  X(gatoTrackFiles, TrackFiles, Boolean, Auto, "trackFiles", ZQDef(true))                                        \
  X(gatoTrackFilesAsEvent, TrackFilesAsEvent, Boolean, Auto, "trackFilesAsEvent", ZQDef(false))                  \
  X(gatoAppendFiles, AppendFiles, Boolean, Auto, "appendFiles", ZQDef(true))                                     \
  X(gatoDefaultFiles, DefaultFiles, SimpleArray, Auto, "defaultFiles", ZQDef().Quoted())                         \
  X(gatoFiles, Files, SimpleArray, Auto, "files", ZQDef().Quoted())                                              \
  X(gatoEventCategory, EventCategory, String, Auto, "eventCategory", ZQDef("External"))                          \
  X(gatoDelay, Delay, Integer, Auto, "delay", ZQDef(200))
ZQ_OPTION_ENUM(TIWZQJQGATrackerOptionsMember, ZQ_GATRACKER_OPTIONS)

/// The tracker plugin's options; "domains" (the sites counted as the page's own) comes from Domains.
class TIWZQJQGATrackerOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGATrackerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQGATrackerOptions() override;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GATRACKER_OPTIONS)
  static const std::vector<std::string>& DefaultAlternatePropertyIDs();
  static const std::vector<std::string>& DefaultDefaultFiles();
  bool IsAlternatePropertyIDsStored();
  bool IsDefaultFilesStored();
  /// The sites counted as the page's own ("," between them in the literal).
  TIWZQStringList* GetDomains();
  void SetDomains(TIWZQStringList* AValue) { GetDomains()->Assign(AValue); }
  /// The members, and "domains" when the list has entries.
  ISuperObject GetJSon() override;

 private:
  TIWZQStringList* FDomains = nullptr;
};

/// The tracker's behaviour; TIWZQJQGATracker publishes it.
class TIWZQJQCustomGATracker : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGATracker, TIWZQJQComponent)

 public:
  explicit TIWZQJQCustomGATracker(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGATracker() override;

  const std::string& GetDomain() const { return FDomain; }
  void SetDomain(const std::string& AValue) { FDomain = AValue; }
  bool IsDomainStored() const { return FDomain != ZQGATrackerNoDomain; }
  TIWZQStringList* GetGAAccountIDs();
  void SetGAAccountIDs(TIWZQStringList* AValue) { GetGAAccountIDs()->Assign(AValue); }
  bool IsGAAccountIDsStored();
  TIWZQJQGATrackerOptions* GetJQGATrackerOptions() { return FOptions.Get(this, "JQGATrackerOptions"); }
  void SetJQGATrackerOptions(TIWZQJQGATrackerOptions* AValue) { GetJQGATrackerOptions()->Assign(AValue); }

  /// The command queue: the first account's block, then, with cross-domain tracking and alternate property
  /// ids both on, one further account per alternate id. Raises EIWZQJQuery without an account.
  std::string GetGAJSConfig();

  // --- overrides ----------------------------------------------------------------------
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines as the page's scripts join them.
  std::string GetRenderScript() override;
  /// The first render: the analytics queue with the tracker's settings, the
  /// loader and the ready function binding the links' tracking; a callback
  /// writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

 private:
  /// One account's commands.
  std::string AccountBlock(const std::string& AAccount);

  std::string FDomain = ZQGATrackerNoDomain;
  TIWZQStringList* FGAAccountIDs = nullptr;
  TZQOptionSlot<TIWZQJQGATrackerOptions> FOptions;
};

/// The published tracker.
class TIWZQJQGATracker : public TIWZQJQCustomGATracker {
  RTL_DECLARE_CLASS(TIWZQJQGATracker, TIWZQJQCustomGATracker)

 public:
  using TIWZQJQCustomGATracker::TIWZQJQCustomGATracker;
  std::string GetPluginVersion() const { return "1.0"; }
};

}  // namespace zq
