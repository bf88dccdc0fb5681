// The signature pad: a region on which the user draws with the jSignature
// plugin. Server code clears, fills, enables and disables the pad, copies
// the drawing into an image control and saves it as a PNG file on the
// server: the browser posts the picture as a small form to the pad's data
// URL (action "PostFormData"), where the pad decodes it and writes the file
// or hands it to the developer.
//
// Safety of the "PostFormData" handler (DoSaveImage):
// - the file written is the one a SaveAsImage call of this pad waits for,
//   the oldest first, once; the page is told only the file's own name, and
//   the name it posts back is never used as a path;
// - only PNG: the posted text must be canonical Base64 of a whole PNG
//   picture no larger than MaxSaveSize (16 MiB by default);
// - a post without data, or whose data decode to nothing, answers an error
//   and saves nothing; OnFileSaved runs only after a file was written or
//   handed to OnSaveToStream;
// - a disabled or invisible pad takes nothing, like its events; the action
//   runs only for a POST of the page with its request token, in the page's
//   own session, locked (the data-URL service, IWZQJQMapping.h);
// - the write counts against the session's disk quota.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomSignature;

/// The formats of the plugin's getData and setData.
RTL_ENUM(TIWZQJQSignatureDataType, jqsdfDefault, jqsdfNative, jqsdfBase30, jqsdfSVG, jqsdfSVG_Base64, jqsdfImage,
         jqsdfImageSVG_XML, jqsdfImageSVG_XML_Base64)
/// The plugin's names of the formats ("" for jqsdfDefault).
extern const char* const IWZQJQSignatureDataTypeStr[8];

/// Hands a drawing to the developer instead of writing the file.
using TIWZQJQSaveToStream =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AFileName, rtl::TStream* AStream)>;
/// A drawing was written to (or handed over for) the file.
using TIWZQJQFileSaved = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AFileName)>;

/// An event of the pad written as a complete function of its own arguments.
class TIWZQSignatureFunc : public TIWZQFunc {
  RTL_DECLARE_CLASS(TIWZQSignatureFunc, TIWZQFunc)

 public:
  TIWZQSignatureFunc(rtl::TPersistent* AOwner, const std::string& APropName, const std::string& AArgs);
  const std::string& GetArgs() const { return FArgs; }
  std::string GetArguments() override { return FArgs; }
  /// "function(<args>){" for the function form.
  std::string GetScriptDeclaration(bool ADecl) override;
  /// Always a whole function: the inherited head up to its first "{", the
  /// body up to its last "}", then "}"; a script without "{" unchanged; none
  /// at all: the declaration and "}".
  std::string GetScript(bool ADecl) override;

 private:
  std::string FArgs;
};

/// The members of TIWZQJQSignatureOptions. `Width` ignores what is
/// assigned (the literal always holds width "100%"); `Height` follows the
/// pad's height; the property `Data` is set through SetDataValue (SetData is
/// the browser action).
#define ZQ_SIGNATURE_OPTIONS(X)                                                                        \
  X(sgoWidth, Width, Integer, Custom, "width", ZQDef(0).Owner())                                        \
  X(sgoHeight, Height, Integer, Auto, "height", ZQDef(0))                                               \
  X(sgoSizeRatio, SizeRatio, Integer, Auto, "sizeRatio", ZQDef(4))                                      \
  X(sgoColor, Color, Color, Auto, "color", ZQDef("#000000"))                                            \
  X(sgoBackgroundColor, BackgroundColor, Color, Auto, "background-color", ZQDef("#ffffff"))             \
  X(sgoDecorColor, DecorColor, Color, Auto, "decor-color", ZQDef("#eeeeee"))                            \
  X(sgoLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(0))                                      \
  X(sgoMinFatFingerCompensation, MinFatFingerCompensation, Integer, Auto, "minFatFingerCompensation", \
    ZQDef(-10))                                                                                         \
  X(sgoData, Data, JSon, Custom, "data", ZQDef("[]"))                                                   \
  X(sgoUseNativeUndoButton, UseNativeUndoButton, Boolean, Auto, "useNativeUndoButton", ZQDef(false))    \
  X(sgoReadOnly, ReadOnly_, Boolean, Auto, "readOnly", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQSignatureOptionsMember, ZQ_SIGNATURE_OPTIONS)

/// The options of the pad, with its browser actions: js<Action> answers the
/// script, <Action> queues it (a callback's answer, else the next page).
class TIWZQJQSignatureOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSignatureOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The members, then "UndoButton" (true for the native button, else a
  /// function answering the undo control's element) and width "100%".
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_SIGNATURE_OPTIONS)
  void SetWidth(int) {}
  void SetDataValue(const std::string& AValue) { SetJSonValue(sgoData, AValue); }

  /// A control of the page that serves as the pad's undo button (not owned).
  TIWZQJQContainer* GetUndoControl() const { return FUndoControl; }
  void SetUndoControl(TIWZQJQContainer* AValue);
  TIWZQJQCustomSignature* GetJQSignature() const;

  std::string jsClear();
  void Clear();
  /// "setData" of the text as a string literal, with "data:" in front
  /// unless the text holds it already.
  std::string jsSetData(const std::string& AData);
  void SetData(const std::string& AData);
  std::string jsSetEnable(bool AEnable);
  void SetEnable(bool AEnable);
  /// The getData call (no format argument for jqsdfDefault); ";" at the
  /// end with `AJSCloseLine`.
  std::string jsGetData(TIWZQJQSignatureDataType ADataFormat, bool AJSCloseLine);

  /// Shows data that getData once gave in an image control. EIWZQJQuery for
  /// empty data, a control that is no image, and formats other than the
  /// five image ones (jqsdfSVG to jqsdfImageSVG_XML_Base64).
  void DataToImage(const std::string& AData, TIWZQJQSignatureDataType AType, TIWZQJSContainer* AJQImage);
  /// Copies the current drawing into an image control.
  void ExportToImage(TIWZQJSContainer* AJQImage);

 private:
  friend class TIWZQJQCustomSignature;
  std::string Element();
  void Queue(const std::string& AScript);
  TIWZQJQContainer* FUndoControl = nullptr;
};

/// The signature pad's behaviour; TIWZQJQSignature publishes it.
class TIWZQJQCustomSignature : public TIWZQJQContainer, public IIWZQFuncAdapter, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSignature, TIWZQJQContainer)

 public:
  /// 300 x 100 pixels, the control CSS class, clipping off, a one-pixel border.
  explicit TIWZQJQCustomSignature(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSignature() override;

  virtual const rtl::TClassInfo* GetOptionsClass();
  /// Made on first read as GetOptionsClass names it, with the pad's height.
  TIWZQJQSignatureOptions* GetJQSignatureOptions();
  void SetJQSignatureOptions(TIWZQJQSignatureOptions* AValue) { GetJQSignatureOptions()->Assign(AValue); }
  TIWZQSignatureFunc* GetOnSaveSuccess();
  void SetOnSaveSuccess(TIWZQSignatureFunc* AValue) { GetOnSaveSuccess()->Assign(AValue); }
  bool HasOnSaveSuccess() const { return FOnSaveSuccess != nullptr; }
  TIWZQSignatureFunc* GetOnSaveError();
  void SetOnSaveError(TIWZQSignatureFunc* AValue) { GetOnSaveError()->Assign(AValue); }
  bool HasOnSaveError() const { return FOnSaveError != nullptr; }
  const TIWZQJQSaveToStream& GetOnSaveToStream() const { return FOnSaveToStream; }
  void SetOnSaveToStream(const TIWZQJQSaveToStream& AValue) { FOnSaveToStream = AValue; }
  const TIWZQJQFileSaved& GetOnFileSaved() const { return FOnFileSaved; }
  void SetOnFileSaved(const TIWZQJQFileSaved& AValue) { FOnFileSaved = AValue; }
  /// The largest picture a post may carry, in bytes (default 16 MiB).
  std::int64_t GetMaxSaveSize() const { return FMaxSaveSize; }
  void SetMaxSaveSize(std::int64_t AValue) { FMaxSaveSize = AValue; }

  /// The id of the data URL (made on first need).
  const std::string& GetMapID();
  /// The URL of the "PostFormData" action, registered on first call for the
  /// session of the thread.
  std::string GetPostFormUrl();
  /// The files waiting for a drawing, oldest first.
  const std::deque<std::string>& GetPendingSaves() const { return FPending; }

  /// Has the browser post the drawing, to be written as PNG to `AFileName`
  /// (the program's path; the page learns only its own name). Raises
  /// "The file name can't be empty!", for another extension than ".png"
  /// "Image format is not allowed!" CR LF "Allowed format: PNG", and outside
  /// a callback "The IW Session is not processing ajax!".
  void SaveAsImage(const std::string& AFileName);
  /// Saves a posted drawing ("signdata": the media type, a comma and the
  /// Base64 PNG) to the oldest waiting file (see the top of this header).
  void DoSaveImage(rtl::TStrings* AParams);
  /// The "PostFormData" handler: DoSaveImage, then {"success":true}.
  void PostFormDataHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                           iw::THttpReply* AReply);

  // --- IIWZQFuncAdapter (the two save events) ------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override { return TIWZQJQContainer::GetHTMLName(); }
  std::string GetIWCLName() override { return TIWZQJQContainer::GetIWCLName(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

  // --- render ---------------------------------------------------------------------
  /// Member names are written quoted: "background-color" is no bare name.
  bool JSonNameQuote() override { return true; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The pad started in the ready function (none on a mobile page: the
  /// mobile pad starts it at its page's showing).
  std::string GetRenderScript() override;
  /// The first render: the pad started with its options; a callback starts
  /// nothing anew.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://willowsystems.github.io/jSignature/"; }
  /// The drawing area follows the control's height.
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// The widget's frame is its border's default (TIWZQFramedBorderOptions).
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  TZQOptionSlot<TIWZQJQSignatureOptions> FOptions;
  TIWZQJQSaveToStream FOnSaveToStream;
  TIWZQJQFileSaved FOnFileSaved;
  std::string FMapID;
  std::string FPostFormUrl;
  std::unique_ptr<TIWZQSignatureFunc> FOnSaveSuccess;
  std::unique_ptr<TIWZQSignatureFunc> FOnSaveError;
  std::deque<std::string> FPending;
  std::int64_t FMaxSaveSize = 16 * 1024 * 1024;
};

/// The published signature pad.
class TIWZQJQSignature : public TIWZQJQCustomSignature {
  RTL_DECLARE_CLASS(TIWZQJQSignature, TIWZQJQCustomSignature)

 public:
  using TIWZQJQCustomSignature::TIWZQJQCustomSignature;
};

}  // namespace zq
