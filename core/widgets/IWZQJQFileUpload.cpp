/*
 * Server side of a jQuery file upload control: it renders the page element, writes the script that
 * builds a qq.FileUploader, and follows the uploads the browser reports. A full render goes from
 * GetRenderScript through WriteWidgetScript to the options' GetJSon, where callbacks such as
 * ActionValue and TemplateValue supply what the developer left empty. The browser sends its file
 * list back in a hidden field, which SetValueByName turns into the uploading file list. Script
 * calls such as cancelling go the other way: a js method builds the text and its partner queues it
 * on the response. The options reach the control through FileUpload, so most of their work needs
 * an owner.
 */
#include "core/widgets/IWZQJQFileUpload.h"

#include <cmath>
#include <cstdio>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// Helpers shared with the handler
// ===========================================================================

std::string ZQFileUploadFormatSize(std::int64_t ABytes) {
  // The widget's own rule: divide by 1024 at least once and while above 99.
  static const char* const kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  // Every size is shown in at least kB, with a floor of 0.1. So 1536 gives 1.5kB and 0 gives
  // 0.1kB, while 102400 is 100 kB, which is above 99, so it is divided once more to 0.098 and
  // shown as 0.1MB. The test on i stops at the last entry of kUnits.
  double bytes = static_cast<double>(ABytes);
  int i = -1;
  do {
    bytes /= 1024;
    ++i;
  } while (bytes > 99 && i < 5);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%s", std::max(bytes, 0.1), kUnits[i]);
  return text;
}

std::string ZQFileUploadBaseName(const std::string& AName) {
  // Both slash kinds and the colon count as separators, whatever system the browser ran on:
  // C:\docs\a.txt gives a.txt. A name that ends in a separator gives an empty string, which
  // ZQFileUploadNameAllowed refuses.
  const std::size_t at = AName.find_last_of("/\\:");
  return at == std::string::npos ? AName : AName.substr(at + 1);
}

bool ZQFileUploadNameAllowed(const std::string& AName) {
  // The two dot names stand for directories, so they are refused although they hold no separator.
  // Names that merely contain dots, such as a..txt, pass.
  if (AName.empty() || AName == "." || AName == "..") return false;
  for (char ch : AName) {
    // The cast keeps bytes from 0x80 up out of the control character test where char is signed, so
    // UTF-8 names pass.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return true;
}

// Percent-escapes the characters that would break a name=value line: a=b%.txt becomes
// a%3Db%25.txt. The percent sign itself has to be escaped, or ZQFileUploadNameOfList could not
// tell an escape from text that was already in the name.
std::string ZQFileUploadListName(const std::string& AName) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : AName) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '%' || ch == '=' || c < 0x20 || c == 0x7f) {
      out += '%';
      // The unsigned value is needed here: a negative char would index outside kDigits.
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Reverses ZQFileUploadListName. A percent sign without two hex digits after it is copied as it
// stands, so 50%.txt comes back unchanged, and lower-case digits are accepted too.
std::string ZQFileUploadNameOfList(const std::string& AListName) {
  auto hex = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  std::string out;
  for (std::size_t i = 0; i < AListName.size(); ++i) {
    if (AListName[i] == '%' && i + 2 < AListName.size() && hex(AListName[i + 1]) >= 0 && hex(AListName[i + 2]) >= 0) {
      out += static_cast<char>(hex(AListName[i + 1]) * 16 + hex(AListName[i + 2]));
      // Skips the two digits just used; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += AListName[i];
    }
  }
  return out;
}

std::string IWZQJQFileUploadCSS() { return ZQJavascriptDebug() ? "fileuploader.css" : "fileuploader.min.css"; }

// ===========================================================================
// TIWZQJQFileUploadOptionsMessages
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFileUploadOptionsMessages, "IWZQJQFileUpload") {
  // Publishing and AddMembers expand the same member list, so a message added to that list is both
  // published and registered as an option. The classes and the main options below work the same
  // way.
  ZQ_OPTION_PUBLISH(c, ZQ_FILE_UPLOAD_MESSAGES);
}

void TIWZQJQFileUploadOptionsMessages::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FILE_UPLOAD_MESSAGES);
}

// ===========================================================================
// TIWZQJQFileUploadOptionsClasses
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFileUploadOptionsClasses, "IWZQJQFileUpload") {
  ZQ_OPTION_PUBLISH(c, ZQ_FILE_UPLOAD_CLASSES);
  // A new object holds other values than the members' defaults: these four
  // go into the form file whatever they hold.
  for (const char* name : {"Button", "List", "Success", "Fail"}) c.Redeclare(name).Stored(true);
}

TIWZQJQFileUploadOptionsClasses::TIWZQJQFileUploadOptionsClasses(rtl::TPersistent* AOwner,
                                                                 const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  StoreStartValues();
}

void TIWZQJQFileUploadOptionsClasses::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FILE_UPLOAD_CLASSES);
}

// Runs from the constructor and again after the inherited reset, so a reset object holds the same
// four class names as a new one instead of the members' defaults.
void TIWZQJQFileUploadOptionsClasses::StoreStartValues() {
  SetButton("ui-button");
  SetList("zq-qq-upload-list");
  SetSuccess("ui-state-highlight");
  SetFail("ui-state-error");
}

void TIWZQJQFileUploadOptionsClasses::ResetProps() {
  TIWZQJSon::ResetProps();
  StoreStartValues();
}

// ===========================================================================
// TIWZQJQFileUploadOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFileUploadOptions, "IWZQJQFileUpload") {
  using T = TIWZQJQFileUploadOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_FILE_UPLOAD_OPTIONS);
  // hoverClass and focusClass: readable, any value assigned is ignored.
  for (auto [name, pos] : {std::pair{"HoverClass", fuoHoverClass}, std::pair{"FocusClass", fuoFocusClass}})
    c.Prop(name, [](T* o, int i) { return o->GetStringValue(i); },
           [](T* o, int i, const std::string& v) { o->SetReadOnlyValue(i, v); })
        .Index(pos)
        .Stored(&TIWZQJSon::IsStringStored);
  // Other names of three members, stored under both names; Caption is never
  // stored. The option writer writes each member once, under its own name.
  for (auto [name, pos] : {std::pair{"Tip", fuoDragText}, std::pair{"CancelCaption", fuoCancelButtonText},
                           std::pair{"FailedCaption", fuoFailUploadText}}) {
    // A structured binding cannot be captured by a lambda before C++20, so the position is copied
    // into a plain constant. Each alias keeps its own copy and reads and writes the original
    // member's slot, so both names show one value.
    const int at = pos;
    c.Prop(name, [at](T* o) { return o->GetStringValue(at); },
           [at](T* o, const std::string& v) { o->SetStringValue(at, v); })
        .Stored([at](T* o) { return o->IsStringStored(at); })
        .Attribute(zqpaAlias);
  }
  c.Prop("Caption", [](T* o) { return o->GetUploadButtonText(); },
         [](T* o, const std::string& v) { o->SetUploadButtonText(v); })
      .Stored(false)
      .Attribute(zqpaAlias);
}

TIWZQJQFileUploadOptions::TIWZQJQFileUploadOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  StoreStartValues();
}

void TIWZQJQFileUploadOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FILE_UPLOAD_OPTIONS);
}

// Shared by the constructor and ResetProps, so both leave the same start values. In ResetProps it
// has to follow the inherited reset, which would otherwise have the last word.
void TIWZQJQFileUploadOptions::StoreStartValues() {
  SetAction("");
  SetFileTemplate("");
}

void TIWZQJQFileUploadOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  StoreStartValues();
}

// Callers here test the result for null, which covers options that are not owned by an upload
// control.
TIWZQJQCustomFileUpload* TIWZQJQFileUploadOptions::FileUpload() const { return OwnerOf<TIWZQJQCustomFileUpload>(); }

namespace {

// The progress bar's script in front of an upload event; none without a bar.
std::string BarFixed(TIWZQJSon* AOptions, bool& ABefore, const std::string& APrefix, const std::string& AValue) {
  // The cast is unchecked: these callbacks may only be registered for TIWZQJQFileUploadOptions.
  TIWZQJQCustomFileUpload* upload = static_cast<TIWZQJQFileUploadOptions*>(AOptions)->FileUpload();
  vcl::TControl* bar = upload ? upload->GetZQProgressBar() : nullptr;
  auto* progress = dynamic_cast<IIWZQJQProgressBar*>(bar);
  // The control has to offer both interfaces. Otherwise the result is empty and ABefore keeps the
  // value the caller gave it.
  if (!progress || !dynamic_cast<IIWZQJSContainer*>(bar)) return {};
  std::string fixed = APrefix + progress->jsSetValueJS(AValue);
  ABefore = true;
  // The scripts pass percentages, so the bar's range is set to match. This changes the server-side
  // bar as a side effect of building the event's script.
  progress->SetMaxValue(100);
  return fixed;
}

}  // namespace

std::string TIWZQJQFileUploadOptions::UploadFixed(TIWZQJSon* AOptions, bool& ABefore) {
  return BarFixed(AOptions, ABefore, "", "0");
}

std::string TIWZQJQFileUploadOptions::ProgressFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // The script computes the percentage in the browser, so the bar gets the variable's name instead
  // of a number: 512 of 2048 bytes gives 25. It relies on loaded and total being in scope where
  // the event's script runs.
  return BarFixed(AOptions, ABefore, "var perc = Math.round((loaded * 100) / total);" + TIWZQJScript::LineBreak(),
                  "perc");
}

std::string TIWZQJQFileUploadOptions::CompleteFixed(TIWZQJSon* AOptions, bool& ABefore) {
  return BarFixed(AOptions, ABefore, "", "100");
}

std::string TIWZQJQFileUploadOptions::CancelFixed(TIWZQJSon* AOptions, bool& ABefore) {
  return BarFixed(AOptions, ABefore, "", "0");
}

// True means the callback has dealt with the option, false that it supplied nothing. An action set
// by the developer gives false. At design time it returns true without writing a value, because
// asking for the URL would register a map event.
bool TIWZQJQFileUploadOptions::ActionValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFileUploadOptions*>(AOptions);
  TIWZQJQCustomFileUpload* upload = o->FileUpload();
  if (!upload || !o->GetAction().empty()) return false;
  if (!o->IsDesigning()) AJson->PutS("action", upload->GetServerActionUrl());
  return true;
}

// Builds the markup from the current class names, control size and list setting when the developer
// gave no template. The texts in braces are left as placeholders. At the constructor's 121 by 21
// size the span becomes 19px high and 121px wide. Hiding the file list only sets its visibility,
// so the ul element stays in the markup. The button's class is the one jsSetEnabled and
// WriteWidgetScript later select by, so a custom template has to use it as well.
bool TIWZQJQFileUploadOptions::TemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFileUploadOptions*>(AOptions);
  TIWZQJQCustomFileUpload* upload = o->FileUpload();
  if (!upload || !o->GetTemplate().empty()) return false;
  TIWZQJQFileUploadOptionsClasses* cls = o->GetClasses();
  AJson->PutS("template",
              "<div class='qq-uploader'><div class='" + cls->GetDrop() + "'><span>{dragText}</span></div>" +
                  "<div class='" + cls->GetButton() + "'><span style='height:" +
                  std::to_string(upload->GetHeight() - 2) + "px; width:" + std::to_string(upload->GetWidth()) +
                  "px; padding: 0 1em; vertical-align: middle; display: table-cell;'>{uploadButtonText}</span>" +
                  "</div><ul class='" + cls->GetList() + "'" +
                  (o->GetShowUploadedFileList() ? "" : " style='visibility:hidden'") + "></ul></div>");
  return true;
}

bool TIWZQJQFileUploadOptions::FileTemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFileUploadOptions*>(AOptions);
  if (!o->FileUpload() || !o->GetFileTemplate().empty()) return false;
  TIWZQJQFileUploadOptionsClasses* cls = o->GetClasses();
  AJson->PutS("fileTemplate", "<li><span class='" + cls->GetProgressBar() + "'></span>" + "<span class='" +
                                  cls->GetSpinner() + "'></span>" + "<span class='" + cls->GetFinished() +
                                  "'></span>" + "<span class='" + cls->GetFile_() + "'></span>" +
                                  "<span class='" + cls->GetSize() + "'></span>" + "<a class='" +
                                  cls->GetCancel() + "' href='javascript:void(0)'>{cancelButtonText}</a>" +
                                  "<span class='qq-upload-failed-text'>{failUploadtext}</span></li>");
  return true;
}

// The value is a script expression that yields the control's element, so it goes in as an object
// built from raw text; PutS would make it a quoted string.
bool TIWZQJQFileUploadOptions::ElementValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFileUploadOptions*>(AOptions);
  TIWZQJQCustomFileUpload* upload = o->FileUpload();
  if (!upload || !o->GetElement().empty()) return false;
  AJson->PutO("element", ISuperObject(new TSuperObject(ZQGetJQueryElem(upload->GetJQHTMLName()), true)));
  return true;
}

// Works the other way round from the callbacks above: it writes only when the option has a value,
// and an empty button gives false. A value of #pick becomes a jQuery call with "#pick" as its
// argument.
bool TIWZQJQFileUploadOptions::ButtonValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFileUploadOptions*>(AOptions);
  const std::string button = o->GetButton();
  if (!o->FileUpload() || button.empty()) return false;
  // The selector is the developer's text: it goes in as a string literal.
  AJson->PutO("button", ISuperObject(new TSuperObject(ZQJQuery + "(" + rtl::JSStringLiteral(button) + ")", true)));
  return true;
}

// The inherited result may be null, so an empty object takes its place and the hidden input name
// can still be added. That name must match the one in GetInputControlNames and SetValueByName, or
// the browser's file list will not be recognised when it is posted.
ISuperObject TIWZQJQFileUploadOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json) json = SO("{}");
  if (TIWZQJQCustomFileUpload* upload = FileUpload())
    json->AsObject()->PutS("iwHiddenInputName", upload->GetJQHTMLName() + "_StoredFiles");
  return json;
}

// Wraps the script in a test of the uploader variable. GetRenderScript declares that variable as
// null and fills it in only inside the ready function, so a script that runs earlier does nothing
// instead of calling a method on null.
std::string TIWZQJQFileUploadOptions::SafeExecJavascript(const std::string& AScript) {
  TIWZQJQCustomFileUpload* upload = FileUpload();
  const std::string v = upload ? upload->GetFileUploadJQObj() : std::string();
  const std::string n = ZQIfDebug("\r\n");
  return rtl::Format("if ((%s) && (typeof %s != \"undefined\")) {", {v, v}) + n + AScript + n + "}" + n;
}

void TIWZQJQFileUploadOptions::Queue(const std::string& AScript) {
  // Without an owning upload there is no response to add to, and the script is dropped silently.
  if (TIWZQJQCustomFileUpload* upload = FileUpload()) upload->AddJavaScriptToResponse(AScript, false, false);
}

namespace {
std::string Var(TIWZQJQFileUploadOptions* AOptions) {
  TIWZQJQCustomFileUpload* upload = AOptions->FileUpload();
  return upload ? upload->GetFileUploadJQObj() : std::string();
}
}  // namespace

// AParams is pasted in as script, not quoted, so it has to be a valid JavaScript expression such
// as {folder: 5}.
std::string TIWZQJQFileUploadOptions::jsSetParams(const std::string& AParams) {
  return SafeExecJavascript(Var(this) + ".setParams(" + AParams + ");");
}
void TIWZQJQFileUploadOptions::SetParams(const std::string& AParams) { Queue(jsSetParams(AParams)); }

std::string TIWZQJQFileUploadOptions::jsUploadStoredFiles() {
  return SafeExecJavascript(Var(this) + ".uploadStoredFiles();");
}
void TIWZQJQFileUploadOptions::UploadStoredFiles() { Queue(jsUploadStoredFiles()); }

std::string TIWZQJQFileUploadOptions::jsClearStoredFiles() {
  return SafeExecJavascript(Var(this) + ".clearStoredFiles();");
}
void TIWZQJQFileUploadOptions::ClearStoredFiles() { Queue(jsClearStoredFiles()); }

std::string TIWZQJQFileUploadOptions::jsGetInProgress() { return SafeExecJavascript(Var(this) + ".getInProgress();"); }

// Accepts only ids in the uploading file list, which SetValueByName fills from the posted hidden
// field. An id the browser has not reported yet therefore raises the exception, as do options
// without an upload control.
std::string TIWZQJQFileUploadOptions::jsCancelFileUpload(int AFileID) {
  TIWZQJQCustomFileUpload* upload = FileUpload();
  if (!upload || !upload->GetUploadingFileList()->GetItemByFileId(AFileID))
    throw rtl::Exception(rtl::Format("The upload is not found for File ID: %d", {AFileID}));
  return SafeExecJavascript(Var(this) + ".cancelUpload(" + std::to_string(AFileID) + ");");
}
void TIWZQJQFileUploadOptions::CancelFileUpload(int AFileID) { Queue(jsCancelFileUpload(AFileID)); }

// Changes the look of the button and the disabled attribute of the input inside it, as two
// statements. It works on page elements and not on the uploader variable, so it needs no
// SafeExecJavascript guard.
std::string TIWZQJQFileUploadOptions::jsSetEnabled(bool AEnabled) {
  TIWZQJQCustomFileUpload* upload = FileUpload();
  const std::string name = upload ? upload->GetJQHTMLName() : std::string();
  // The class name is the developer's text: selectors go in as string literals.
  const std::string button = "." + GetClasses()->GetButton();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    const TZQPart look = TZQPart::Within(name, button), input = TZQPart::Within(name, button + " input");
    if (AEnabled) {
      ops.At(look).RemoveClass(IWZQJQDisabledCss);
      ops.At(input).Method("removeAttr", {TZQValue::Str("disabled")}).Css("cursor", TZQValue::Str("pointer"));
    } else {
      ops.At(look).AddClass(IWZQJQDisabledCss);
      ops.At(input).Attr("disabled", TZQValue::Str("disabled")).Css("cursor", TZQValue::Str("default"));
    }
  });
}
// Only the page changes here. The control's own Enabled property is set through
// TIWZQJQCustomFileUpload::SetEnabled, which marks the change for the next response.
void TIWZQJQFileUploadOptions::SetEnabled(bool AEnabled) { Queue(jsSetEnabled(AEnabled)); }

// ===========================================================================
// TIWZQJQUploadingFileItem / TIWZQJQUploadingFileList
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQUploadingFileItem, "IWZQJQFileUpload") {
  c.Prop("FileId", &TIWZQJQUploadingFileItem::GetFileId, &TIWZQJQUploadingFileItem::SetFileId).Default(0);
  c.Prop("FileName", &TIWZQJQUploadingFileItem::GetFileName, &TIWZQJQUploadingFileItem::SetFileName);
}

void TIWZQJQUploadingFileItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQUploadingFileItem*>(Source)) {
    FFileId = src->FFileId;
    FFileName = src->FFileName;
    return;
  }
  rtl::TCollectionItem::Assign(Source);
}

// Queues the cancel script and leaves the item in the list. Nothing happens for a negative id, or
// when the item's collection is not an upload's list.
void TIWZQJQUploadingFileItem::Cancel() {
  if (FFileId < 0) return;
  auto* list = dynamic_cast<TIWZQJQUploadingFileList*>(GetCollection());
  if (TIWZQJQCustomFileUpload* upload = list ? list->GetFileUpload() : nullptr)
    upload->GetJQFileUploadOptions()->CancelFileUpload(FFileId);
}

RTL_DEFINE_CLASS(TIWZQJQUploadingFileList, "IWZQJQFileUpload") {}

TIWZQJQUploadingFileList::TIWZQJQUploadingFileList(TIWZQJQCustomFileUpload* AOwner)
    : TZQCollection(TIWZQJQUploadingFileItem::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQUploadingFileList::GetOwner() const { return FOwner; }

// Linear search that returns the first match, or null. Ids are not checked for duplicates when the
// list is filled, so a later item with the same id is not found this way.
TIWZQJQUploadingFileItem* TIWZQJQUploadingFileList::GetItemByFileId(int AFileId) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetFileId() == AFileId) return GetItem(i);
  return nullptr;
}

// The comparison is exact, including case, and the first of several items with the same name wins.
TIWZQJQUploadingFileItem* TIWZQJQUploadingFileList::GetItemByFileName(const std::string& AFileName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetFileName() == AFileName) return GetItem(i);
  return nullptr;
}

// ===========================================================================
// TIWZQJQCustomFileUpload
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomFileUpload, "IWZQJQFileUpload") {}

RTL_DEFINE_CLASS(TIWZQJQFileUpload, "IWZQJQFileUpload") {
  using T = TIWZQJQFileUpload;
  c.Prop("JQFileUploadOptions", &T::GetJQFileUploadOptions, &T::SetJQFileUploadOptions);
  c.Prop("CanOverrideFile", [](T* o) { return o->GetCanOverrideFile(); },
         [](T* o, bool v) { o->SetCanOverrideFile(v); })
      .Default(false);
  c.Prop("PluginVersion", [](T*) { return T::GetPluginVersion(); });
  c.Prop("OnGetFileName", &T::GetOnGetFileName, &T::SetOnGetFileName);
  c.Prop("Enabled", [](T* o) { return o->GetEnabled(); }, [](T* o, bool v) { o->SetEnabled(v); }).Default(true);
  c.Prop("ZQProgressBar", &T::GetZQProgressBar, &T::SetZQProgressBar);
}

TIWZQJQCustomFileUpload::TIWZQJQCustomFileUpload(rtl::TComponent* AOwner)
    : TIWZQJQContainer(AOwner), FFileNames(std::make_unique<rtl::TStringList>()) {
  // Names that differ only in case, such as a.txt and A.txt, have to count as two files.
  FFileNames->SetCaseSensitive(true);
  SetBounds(GetLeft(), GetTop(), 121, 21);
  SetClip(false);
}

TIWZQJQCustomFileUpload::~TIWZQJQCustomFileUpload() {
  // The map event registered by GetServerActionUrl holds a pointer to this control, so it has to
  // be removed before the control is gone. An empty id means that nothing was registered.
  if (!IsDesigning() && !FMapID.empty()) DelZQJQMapEvent(FMapID, "Upload");
  FJQFileUploadOptions.Free();
  FUploadingFileList.reset();
}

const rtl::TClassInfo* TIWZQJQCustomFileUpload::GetOptionsClass() { return TIWZQJQFileUploadOptions::StaticClass(); }

// The id is created once and kept, because the destructor needs the one that was used for
// registering.
const std::string& TIWZQJQCustomFileUpload::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// The first successful call registers ActionUploadHandler for the session and keeps the URL; later
// calls return it without registering again.
std::string TIWZQJQCustomFileUpload::GetServerActionUrl() {
  if (FServerActionUrl.empty()) {
    // The action belongs to the page's session: without one there is no URL
    // (an action of no session would take every session's uploads).
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // The empty result is not kept, so a later call made within a session can still register.
    if (!session) return {};
    FServerActionUrl = AddZQJQMapEvent(GetMapID(), "Upload", session->GetAppID(),
                                       TIWZQJQMapEvent(this, &TIWZQJQCustomFileUpload::ActionUploadHandler),
                                       mrtCustom, this, maChangesState);
  }
  return FServerActionUrl;
}

// Created on first use. GetPluginDestroyJs tests the field itself and so does not create a list
// just to find it empty.
TIWZQJQUploadingFileList* TIWZQJQCustomFileUpload::GetUploadingFileList() {
  if (!FUploadingFileList) FUploadingFileList = std::make_unique<TIWZQJQUploadingFileList>(this);
  return FUploadingFileList.get();
}

void TIWZQJQCustomFileUpload::SetZQProgressBar(vcl::TControl* AValue) {
  // The check comes before any change, so a refused control leaves the previous bar in place.
  if (AValue && !dynamic_cast<IIWZQJQProgressBar*>(AValue))
    throw rtl::Exception("Should be TIWZQJQProgressBar component only!");
  if (AValue == FZQProgressBar) return;
  if (FZQProgressBar) FZQProgressBar->RemoveFreeNotification(this);
  FZQProgressBar = AValue;
  // Asks to be told when the bar is destroyed; Notification then clears the pointer, which would
  // otherwise dangle.
  if (FZQProgressBar) FZQProgressBar->FreeNotification(this);
}

void TIWZQJQCustomFileUpload::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && AComponent == FZQProgressBar) FZQProgressBar = nullptr;
}

namespace {
// The upload's own row: its enabled state (the button's look and input).
enum TFileUploadRow { furEnabled };
}  // namespace

void TIWZQJQCustomFileUpload::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  // Only marks the row. WriteWidgetScript reads the current value when it writes the changes, so
  // switching off and on again between two responses sends the final state.
  ZQMarkChange(this, this, FChanges, furEnabled);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomFileUpload::GetAsyncCommonPropertiesToRemove() {
  // The button's state goes through jsSetEnabled.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

iw::TIWHTMLTagPtr TIWZQJQCustomFileUpload::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
  if (tag) RenderStyleToTag(tag.get());
  AddLinkFile(AContext, ZQCssUrlBase, IWZQJQFileUploadCSS());
  // Only the files received since this render are listed.
  FFileNames->Clear();
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomFileUpload::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  RenderStyleToTag(tag.get());
  if (AStyleSheets) ZQAddStyleSheetLink(AStyleSheets, ZQGetLink(ZQCssUrlBase, IWZQJQFileUploadCSS(), true));
  TIWZQJQFileUploadOptions* o = GetJQFileUploadOptions();
  // A stand-alone button represents the control only while no custom template is set. Its id
  // suffix has to match the one in WriteWidgetScript, which turns the element into a jQuery
  // button.
  if (o->GetTemplate().empty()) {
    iw::TIWHTMLTag* input = tag->AddTag("input");
    input->AddStringParam("type", "button");
    input->AddStringParam("id", GetJQHTMLName() + "_DesignBtn");
    input->AddStringParam("value", o->GetUploadButtonText());
    input->AddStringParam("style", "padding:0; width:" + std::to_string(GetWidth()) + "px;" +
                                       "height:" + std::to_string(GetHeight()) + "px;");
  }
  return tag;
}

void TIWZQJQCustomFileUpload::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Declares the hidden field as an input of this control, so that its posted value reaches
  // SetValueByName.
  AList->Add(GetJQHTMLName() + "_StoredFiles");
}

// Replaces the uploading file list with the posted one. A value of [{"id":3,"filename":"a.txt"}]
// gives one item with id 3. The list is cleared before parsing, so text that is not a JSON array
// leaves it empty.
void TIWZQJQCustomFileUpload::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, GetJQHTMLName() + "_StoredFiles")) return;
  TIWZQJQUploadingFileList* list = GetUploadingFileList();
  list->Clear();
  ISuperObject json = SO(AValue);
  TSuperArray* items = json ? json->AsArray() : nullptr;
  if (!items) return;
  for (int i = 0; i < items->Length(); ++i) {
    ISuperObject e = items->GetO(i);
    // Entries that are not objects are skipped, and the rest of the array is still read.
    if (!e || !e->AsObject()) continue;
    ISuperObject id = e->GetO("id");
    // Read as 64 bits so that the range test comes before the narrowing: 3000000000 is skipped
    // instead of wrapping to a negative id. A missing id counts as 0.
    const std::int64_t fileId = id ? id->AsInteger() : 0;
    if (fileId < 0 || fileId > INT32_MAX) continue;
    ISuperObject name = e->GetO("filename");
    TIWZQJQUploadingFileItem* item = list->Add();
    item->SetFileId(static_cast<std::int32_t>(fileId));
    // A missing name, or one that is not a string, becomes empty; the item is kept because
    // cancelling needs only its id.
    item->SetFileName(name && name->IsType(stString) ? name->AsString() : std::string());
  }
}

void TIWZQJQCustomFileUpload::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/fileuploader.js" : "jquery_ui/plugins/fileuploader.min.js");
}

std::string TIWZQJQCustomFileUpload::GetRenderScript() {
  TIWZQJScript lines;
  // The null second argument asks for the full script instead of the changes.
  WriteWidgetScript(&lines, nullptr);
  if (IsDesigning())
    return TZQScriptWriter(ZQJQuery).Code("(function (){").Break().Code(ZQLinesText(TZQBreaks::None, lines))
        .Code("});").Break().Take();
  // The variable is declared outside the ready function, so scripts sent with later responses can
  // reach the uploader.
  TZQScriptWriter w("var ");
  w.Code(GetFileUploadJQObj()).Code(" = null;").Code(JQueryReady(false)).Code("function (){").Break();
  // The element may be absent from the page when the script runs; the length test then skips the
  // whole setup.
  w.Code("if (").Code(TZQPart::Element(this).Code()).Code(".length) {").Break();
  for (int i = 0; i < lines.GetCount(); ++i) {
    w.Code(lines.Get(i)).Break();
    if (i == 0) w.Code(JQIdent(1));
  }
  return w.Code("}").Break().Code("});").Break().Take();
}

// Has two modes. With AChanged set it writes only the rows marked since the last write; AChanged
// itself serves just as the switch. Without it the whole widget is written.
void TIWZQJQCustomFileUpload::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  TIWZQJQFileUploadOptions* o = GetJQFileUploadOptions();
  if (AChanged) {
    // The enabled state's two statements go out as one.
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      if (m.Row == furEnabled) ops.Splice(o->jsSetEnabled(GetEnabled()));
    return;
  }
  // The full script already expresses the current state, so marks left pending would only repeat
  // it in the next response.
  FChanges.Clear();
  if (IsDesigning()) {
    ops.At(TZQPart::Id(GetJQHTMLName() + "_DesignBtn")).Method("button");
    return;
  }
  // Creating the uploader has to come first: the button that the next statements select comes from
  // the template passed in here.
  ops.Splice(TZQScriptWriter(GetFileUploadJQObj())
                 .Code(" = new qq.FileUploader(")
                 .Code(o->GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))
                 .Code(");")
                 .Take());
  if (GetMobile()) return;
  ops.At(TZQPart::Within(GetJQHTMLName(), "." + o->GetClasses()->GetButton()))
      .AddClass("ui-button ui-widget ui-state-default ui-corner-all");
  if (!GetEnabled()) ops.Splice(o->jsSetEnabled(false));
}

std::string TIWZQJQCustomFileUpload::GetDocumentationLink() { return "http://fineuploader.com/"; }

// Cancels the listed uploads before the inherited destroy script, while the uploader can still be
// called. The ids come from the same list that jsCancelFileUpload searches, so its exception is
// not raised here.
std::string TIWZQJQCustomFileUpload::GetPluginDestroyJs() {
  std::string result;
  if (FUploadingFileList) {
    TIWZQJQFileUploadOptions* o = GetJQFileUploadOptions();
    for (int i = 0; i < FUploadingFileList->GetCount(); ++i)
      result += o->jsCancelFileUpload(FUploadingFileList->GetItem(i)->GetFileId()) + ZQIfDebug("\r\n");
  }
  return result + TIWZQJQContainer::GetPluginDestroyJs();
}

// ===========================================================================
// TIWZQUploadParser
// ===========================================================================

bool TIWZQUploadParser::CanParse(const iw::THttpRequest& ARequest) {
  // All three conditions must hold: a POST whose raw body is the file and whose name comes in a
  // header. A multipart form post fails the content type test, which compares the whole string.
  return ARequest.GetMethod() == "POST" && ARequest.GetContentType() == "application/octet-stream" &&
         !ARequest.GetHeader("X-File-Name").empty();
}

// The parser owns the list and creates it on first use, so callers get a valid, possibly empty
// list and must not free it.
rtl::TStrings* TIWZQUploadParser::GetContentFields() {
  if (!FContentFields) FContentFields = std::make_unique<rtl::TStringList>();
  return FContentFields.get();
}

}  // namespace zq
