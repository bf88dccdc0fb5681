// The PDF viewer: the region shows a PDF document in PDF.js's viewer page,
// embedded by our small jQuery plugin vornikPDFJS (a same-origin frame with
// the toolbar and language applied). Server code loads another document,
// switches toolbar buttons, prints, downloads and goes to the first or last
// page. The unit makes the server deliver the viewer page (".pdfv") and
// PDF.js's language files (".properties") as HTML. No inputs are posted.
#pragma once

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomPDFViewer;

/// The viewer's language; pvlAuto leaves it to the browser.
RTL_ENUM(TIWZQJQPDFViewerLocale, pvlAuto, pvlAfrikaans, pvlAlbanian, pvlAlgerianArabic, pvlArabic, pvlArmenian,
         pvlAzerbaijani, pvlBasque, pvlBelarusia, pvlBosnian, pvlBreiz, pvlBulgarian, pvlCatalan,
         pvlChineseHongKong, pvlChineseSimplified, pvlChineseTraditional, pvlCroatian, pvlCzech, pvlDanish,
         pvlDutchBelgium, pvlDutchNederlands, pvlEnglishAustralia, pvlEnglishNewZealand, pvlEnglishSouthAfrica,
         pvlEnglishUK, pvlEnglishUS, pvlEsperanto, pvlEstonian, pvlFarsiPersian, pvlFinnish, pvlFrench,
         pvlFrenchSwiss, pvlGalician, pvlGeorgia, pvlGeorgian, pvlGerman, pvlGreek, pvlHebrew, pvlHindi,
         pvlHungarian, pvlIcelandic, pvlIndonesian, pvlItalian, pvlJapanese, pvlKannada, pvlKazakhstan, pvlKhmer,
         pvlKorean, pvlKurdista, pvlLatvian, pvlLithuanian, pvlMacedonian, pvlMalayalam, pvlMalaysian, pvlMarath,
         pvlMongolia, pvlNorwegianBokmal, pvlNorwegianNyNorsk, pvlOccita, pvlPolish, pvlPortuguese,
         pvlPortugueseBrazilian, pvlPunjab, pvlRhaetoRomanic, pvlRomanian, pvlRussian, pvlSerbian, pvlSlovak,
         pvlSlovenian, pvlSpanish, pvlSpanishArgentina, pvlSpanishChile, pvlSpanishMexico, pvlSwahil, pvlSwedish,
         pvlTagalo, pvlTamil, pvlThai, pvlTurkish, pvlUkranian, pvlUrd, pvlVietnamese, pvlWelshUK, pvlZulu)

/// The language codes written to the plugin, by TIWZQJQPDFViewerLocale
/// (several languages share one code).
#define ZQ_PDFVIEWER_LOCALE_CODES                                                                            \
  {"", "af", "sq", "ar", "ar", "hy-AM", "az", "eu", "be", "bs", "bz", "bg", "ca",\
  "zh-TW", "zh-CN", "zh-TW", "hr", "cs", "da", "nl", "nl", "en-GB", "en-GB", "en-ZA",\
  "en-GB", "en-US", "eo", "et", "fa", "fi", "fr", "fr", "gl", "ge", "ka", "de", "el",\
  "he", "hi-IN", "hu", "is", "id", "it", "ja", "kn", "kk", "km", "ko", "ku", "lv",\
  "lt", "mk", "ml", "ms", "mr", "mn", "nb-NO", "nn-NO", "oc", "pl", "pt-PT", "pt-BR",\
  "pa-IN", "rm", "ro", "ru", "sr", "sk", "sl", "es-ES", "es-AR", "es-CL", "es-MX",\
  "sw", "sv-SE", "tl", "ta", "th", "tr", "uk", "ur", "vi", "cy", "zu"}

/// The members of TIWZQJQPDFViewerToolbarOptions.
#define ZQ_PDFVIEWER_TOOLBAR(X)                                                         \
  X(pvtToggleSidebar, ToggleSidebar, Boolean, Auto, "toggleSidebar", ZQDef(true))       \
  X(pvtSearch, Search, Boolean, Auto, "search", ZQDef(true))                            \
  X(pvtPrevPage, PrevPage, Boolean, Auto, "prevPage", ZQDef(true))                      \
  X(pvtNextPage, NextPage, Boolean, Auto, "nextPage", ZQDef(true))                      \
  X(pvtZoomIn, ZoomIn, Boolean, Auto, "zoomIn", ZQDef(true))                            \
  X(pvtZoomOut, ZoomOut, Boolean, Auto, "zoomOut", ZQDef(true))                         \
  X(pvtZoomDropdown, ZoomDropdown, Boolean, Auto, "zoomDropdown", ZQDef(true))          \
  X(pvtOpen, Open, Boolean, Auto, "open", ZQDef(true))                                  \
  X(pvtPrint, Print, Boolean, Auto, "print", ZQDef(true))                               \
  X(pvtDownload, Download, Boolean, Auto, "download", ZQDef(true))                      \
  X(pvtTools, Tools, Boolean, Auto, "tools", ZQDef(true))                               \
  X(pvtScaleDropdown, ScaleDropdown, Boolean, Auto, "scaleDropdown", ZQDef(true))       \
  X(pvtEnabled, Enabled, Boolean, Auto, "enabled", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPDFViewerToolbarOptionsMember, ZQ_PDFVIEWER_TOOLBAR)

/// Which toolbar buttons the viewer shows. A change during a callback
/// switches the button in the browser.
class TIWZQJQPDFViewerToolbarOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPDFViewerToolbarOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PDFVIEWER_TOOLBAR)
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
};

/// The members of TIWZQJQPDFViewerOptions.
#define ZQ_PDFVIEWER_OPTIONS(X)                                                                              \
  X(pvoFile, PDFFileName, String, Auto, "file", ZQDef("").Value(&TIWZQJQPDFViewerOptions::FileValue))        \
  X(pvoViewer, ViewerPath, String, Auto, "viewer",                                                          \
    ZQDef("pdf.js/web/viewer.pdfv").Value(&TIWZQJQPDFViewerOptions::ViewerValue))                           \
  X(pvoToolbar, Toolbar, Obj(TIWZQJQPDFViewerToolbarOptions), Auto, "toolbar", ZQDef())                     \
  X(pvoLocale, Locale, Enum(TIWZQJQPDFViewerLocale), Auto, "locale",                                         \
    ZQDef(pvlAuto).Names(ZQ_PDFVIEWER_LOCALE_CODES))                                                         \
  X(pvoBeforePrint, OnBeforePrint, Func(TIWZQJSonFunc), Auto, "ZQBeforePrint", ZQDef())                     \
  X(pvoAfterPrint, OnAfterPrint, Func(TIWZQJSonFunc), Auto, "ZQAfterPrint", ZQDef())                        \
  X(pvoCache, Cache, Boolean, Auto, "cache", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPDFViewerOptionsMember, ZQ_PDFVIEWER_OPTIONS)

/// The plugin's option literal. A new document name during a callback
/// loads it; the other members take effect at the next render.
class TIWZQJQPDFViewerOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPDFViewerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PDFVIEWER_OPTIONS)
  /// The owning viewer (null when owned by something else).
  TIWZQJQCustomPDFViewer* GetPDFViewer() const;
  /// The language codes by TIWZQJQPDFViewerLocale, in its order.
  static const std::vector<std::string>& LocaleStrArray();
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// "file": the name made a full address of this application; nothing when empty.
  static bool FileValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "viewer" (always) and, in a library deployment, "worker".
  static bool ViewerValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The viewer's behaviour; TIWZQJQPDFViewer publishes it.
class TIWZQJQCustomPDFViewer : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomPDFViewer, TIWZQJQContainer)

 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TIWZQJQCustomPDFViewer() override;

  TIWZQJQPDFViewerOptions* GetJQPDFViewerOptions() { return FOptions.Get(this, "JQPDFViewerOptions"); }
  void SetJQPDFViewerOptions(TIWZQJQPDFViewerOptions* AValue) { GetJQPDFViewerOptions()->Assign(AValue); }

  /// A document name as the browser is to fetch it: a web link unchanged; a
  /// name of this application the full address of the current request's
  /// application followed by the name (one leading "/" dropped). In the
  /// designer the name stays as it is.
  std::string CheckFilename(const std::string& AFileName);
  /// Whether the application runs inside another web server as a library:
  /// the viewer then links the library's viewer page and PDF.js worker.
  virtual bool GetIsLibrary();

  std::string jsPrint();
  void Print();
  std::string jsDownload();
  void Download();
  std::string jsFirstPage();
  void FirstPage();
  std::string jsLastPage();
  void LastPage();

  // --- overrides ----------------------------------------------------------------------
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The viewer started with its literal (nothing in the designer), or the
  /// changes the open viewer takes: a new document and the toolbar's
  /// buttons, as calls on the plugin object.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://mozilla.github.io/pdf.js/"; }

 private:
  /// "<region>.data("vornikPDFJS").methods.<AMethod>();".
  std::string jsMethod(std::string_view AMethod);
  TZQOptionSlot<TIWZQJQPDFViewerOptions> FOptions;
};

/// The published viewer.
class TIWZQJQPDFViewer : public TIWZQJQCustomPDFViewer {
  RTL_DECLARE_CLASS(TIWZQJQPDFViewer, TIWZQJQCustomPDFViewer)

 public:
  using TIWZQJQCustomPDFViewer::TIWZQJQCustomPDFViewer;
};

/// The unit's start-up and end: ".pdfv" and ".properties" served as HTML
/// from the first start until the last end.
void IWZQJQPDFViewerInitialize();
void IWZQJQPDFViewerFinalize();

}  // namespace zq
