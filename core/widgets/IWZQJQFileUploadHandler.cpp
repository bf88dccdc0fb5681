// The "Upload" action of the file upload: one file per POST, as the raw body
// (application/octet-stream) or as the file part of a multipart form, stored
// in the upload's folder; the answer is the small JSON object the widget
// reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>

#include "core/widgets/IWZQJQFileUpload.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMultipartPrefix = "multipart/form-data; boundary=";

/// A failure of the file system: the visitor reads a fixed reason, the
/// server log the detail.
[[noreturn]] void StoreFailed(const std::string& AWhat, const std::string& APath, int AErrno) {
  std::fprintf(stderr, "iw: upload: %s \"%s\": %s\n", AWhat.c_str(), APath.c_str(), std::strerror(AErrno));
  throw EIWZQJQuery("Could not store the file.");
}

/// The bytes of a file to store: the raw body or a multipart file part.
struct TUploadContent {
  std::uint64_t Size = 0;
  std::function<std::unique_ptr<std::istream>()> Open;
};

/// A name as a message shows it: control characters as "?".
std::string Shown(const std::string& AName) {
  std::string out = AName;
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return out;
}

std::string ReplaceAll(std::string AText, std::string_view AFrom, const std::string& ATo) {
  for (std::size_t at = AText.find(AFrom); at != std::string::npos; at = AText.find(AFrom, at + ATo.size()))
    AText.replace(at, AFrom.size(), ATo);
  return AText;
}

/// Copies the stream into an open file; answers errno of a failed write, or
/// 0 (a short stream is EIO).
int CopyTo(int AFd, std::istream& AIn, std::uint64_t ASize) {
  char buffer[64 * 1024];
  std::uint64_t left = ASize;
  while (left > 0) {
    AIn.read(buffer, static_cast<std::streamsize>(std::min<std::uint64_t>(sizeof buffer, left)));
    const std::streamsize got = AIn.gcount();
    if (got <= 0) return EIO;
    for (std::streamsize done = 0; done < got;) {
      const ssize_t n = ::write(AFd, buffer + done, static_cast<std::size_t>(got - done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += n;
    }
    left -= static_cast<std::uint64_t>(got);
  }
  return 0;
}

/// Writes the content into a new file at `APath` (never through an existing
/// name or link): false when the name exists.
bool WriteExclusive(const std::string& APath, const TUploadContent& AContent) {
  const int fd = ::open(APath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    StoreFailed("cannot create", APath, errno);
  }
  auto in = AContent.Open();
  int err = in ? CopyTo(fd, *in, AContent.Size) : EIO;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    // The file is this request's own: nothing half-written stays.
    ::unlink(APath.c_str());
    StoreFailed("cannot write", APath, err);
  }
  return true;
}

/// Replaces `APath` whole: the content goes into a new file beside it that
/// is renamed into place (a link there is replaced, not followed).
void WriteReplacing(const std::string& APath, const TUploadContent& AContent) {
  const fs::path target(APath);
  const std::string temp =
      (target.parent_path() / (".upload-" + ZQRandomString(16) + ".part")).string();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) StoreFailed("cannot create", temp, errno);
  auto in = AContent.Open();
  int err = in ? CopyTo(fd, *in, AContent.Size) : EIO;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), APath.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    StoreFailed("cannot write", APath, err);
  }
}

}  // namespace

std::string TIWZQJQCustomFileUpload::UploadFolder() {
  return ZQUploadFolder(GetJQFileUploadOptions()->GetUploadPath());
}

std::string ZQUploadFolder(std::string path) {
  if (path.empty()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    if (!session) throw EIWZQJQuery("The upload has no session to store its files in!");
    std::string folder = session->GetUserCacheDir();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
  }
  if (path.front() == '/') {
    if (path.back() != '/') path += '/';
    return path;
  }
  // A relative folder lies below the content path: "\" is read as "/" and
  // one leading separator is dropped.
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.front() == '/') path.erase(0, 1);
  const std::string content = iw::GServerController ? iw::GServerController->GetContentPath() : std::string("./");
  std::string folder;
  if (!rtl::TryJoinPathInside(content, path, folder))
    throw EIWZQJQuery(rtl::Format("UploadPath \"%s\" leaves the content folder!", {path}));
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void TIWZQJQCustomFileUpload::StoreUpload(iw::THttpRequest& ARequest, std::string& AFolder, std::string& AFileName) {
  TIWZQJQFileUploadOptions* o = GetJQFileUploadOptions();
  // A control the user cannot reach takes nothing, whatever the browser sends.
  if (!GetVisible() || !GetEnabled())
    throw EIWZQJQuery(rtl::Format("Upload refused: \"%s\" is not visible or not enabled!", {GetName()}));
  if (ARequest.GetMethod() != "POST") throw EIWZQJQuery("Uploads are accepted as POST requests only!");
  AFolder = UploadFolder();

  // The content.
  if (ARequest.GetContentLength() < 1) throw EIWZQJQuery("Invalid ContentLength!");
  const std::string& contentType = ARequest.GetContentType();
  TUploadContent content;
  if (contentType == "application/octet-stream") {
    content.Size = ARequest.GetBodySize();
    content.Open = [&ARequest] { return ARequest.GetPostStream(); };
  } else if (contentType.size() >= kMultipartPrefix.size() &&
             std::string_view(contentType).substr(0, kMultipartPrefix.size()) == kMultipartPrefix) {
    // The web layer parsed the parts: the file is the part named by the
    // input name, else the first part that carries a file name. Only its
    // bytes are stored.
    const std::string boundary = contentType.substr(kMultipartPrefix.size());
    const std::vector<iw::THttpFile>& files = ARequest.GetFiles();
    if (files.empty() && ARequest.GetContentFields().Count() == 0)
      throw EIWZQJQuery(rtl::Format("Boundary \"%s\" not found in multipart/form-data content!", {boundary}));
    const iw::THttpFile* file = nullptr;
    for (const iw::THttpFile& f : files)
      if (f.GetFieldName() == o->GetInputName()) {
        file = &f;
        break;
      }
    if (!file && !files.empty()) file = &files.front();
    if (!file) throw EIWZQJQuery("Invalid multipart/form-data content!");
    if (AFileName.empty()) AFileName = file->GetFileName();
    content.Size = file->GetSize();
    content.Open = [file] { return file->OpenStream(); };
  } else {
    throw EIWZQJQuery(rtl::Format("Invalid ContentType: \"%s\"!", {contentType}));
  }

  // The name: whatever gave it, only its base name names a file.
  if (FOnGetFileName) FOnGetFileName(this, AFolder, AFileName);
  if (!AFolder.empty() && AFolder.back() != '/') AFolder += '/';
  AFileName = ZQFileUploadBaseName(AFileName);
  if (AFileName.empty()) throw EIWZQJQuery("Unspecified Filename!");
  if (!ZQFileUploadNameAllowed(AFileName))
    throw EIWZQJQuery(rtl::Format("Filename \"%s\" is not allowed!", {Shown(AFileName)}));

  // The widget's checks, made again: the browser's are the visitor's to skip.
  TIWZQJQFileUploadOptionsMessages* messages = o->GetMessages();
  TIWZQJSonSimpleArray* allowed = o->GetAllowedExtensions();
  if (allowed->GetCount() > 0) {
    const std::size_t dot = AFileName.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : rtl::LowerCase(AFileName.substr(dot + 1));
    std::string list;
    bool ok = false;
    for (int i = 0; i < allowed->GetCount(); ++i) {
      std::string a = allowed->Get(i);
      if (!a.empty() && a.front() == '.') a.erase(0, 1);
      if (!ext.empty() && rtl::LowerCase(a) == ext) ok = true;
      list += (i ? ", " : "") + a;
    }
    if (!ok) {
      std::string text = ReplaceAll(messages->GetTypeError(), "{file}", AFileName);
      text = ReplaceAll(text, "{extensions}", list);
      throw EIWZQJQuery(ReplaceAll(text, "{isAre}", allowed->GetCount() == 1 ? "is" : "are"));
    }
  }
  if (content.Size == 0) throw EIWZQJQuery(ReplaceAll(messages->GetEmptyError(), "{file}", AFileName));
  if (o->GetSizeLimit() > 0 && content.Size > static_cast<std::uint64_t>(o->GetSizeLimit()))
    throw EIWZQJQuery(ReplaceAll(ReplaceAll(messages->GetSizeError(), "{file}", AFileName), "{sizeLimit}",
                                 ZQFileUploadFormatSize(o->GetSizeLimit())));
  if (o->GetMinSizeLimit() > 0 && content.Size < static_cast<std::uint64_t>(o->GetMinSizeLimit()))
    throw EIWZQJQuery(ReplaceAll(ReplaceAll(messages->GetMinSizeError(), "{file}", AFileName), "{minSizeLimit}",
                                 ZQFileUploadFormatSize(o->GetMinSizeLimit())));

  // The file, inside the folder whatever the name says.
  {
    std::error_code ec;
    fs::create_directories(AFolder, ec);
  }
  std::string path;
  if (!rtl::TryJoinPathInside(AFolder, AFileName, path))
    throw EIWZQJQuery(rtl::Format("Filename \"%s\" is not allowed!", {Shown(AFileName)}));
  const bool canOverride = o->GetCanOverrideFile();
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && !canOverride)
    throw EIWZQJQuery(rtl::Format("Filename \"%s\" already exists in upload folder!", {AFileName}));
  if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    throw EIWZQJQuery(rtl::Format("Filename \"%s\" is not allowed!", {Shown(AFileName)}));

  // The session pays for what it leaves: bytes and new files.
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  const std::int64_t old = exists && S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
  const std::int64_t growth = static_cast<std::int64_t>(content.Size) - old;
  const int newFiles = exists ? 0 : 1;
  iw::TIWDiskQuota::ReserveFiles(session, newFiles);
  try {
    iw::TIWDiskQuota::Reserve(session, growth);
  } catch (...) {
    iw::TIWDiskQuota::ReleaseFiles(session, newFiles);
    throw;
  }
  try {
    if (!canOverride) {
      if (!WriteExclusive(path, content))  // another request was faster
        throw EIWZQJQuery(rtl::Format("Filename \"%s\" already exists in upload folder!", {AFileName}));
    } else {
      WriteReplacing(path, content);
    }
  } catch (...) {
    iw::TIWDiskQuota::Release(session, growth);
    iw::TIWDiskQuota::ReleaseFiles(session, newFiles);
    throw;
  }
  if (growth < 0) iw::TIWDiskQuota::Release(session, -growth);
}

void TIWZQJQCustomFileUpload::ActionUploadHandler(const std::string&, rtl::TStrings*, iw::THttpRequest* ARequest,
                                                  iw::THttpReply* AReply) {
  // The request of this server's own worker thread.
  iw::THttpRequest* request = ARequest ? ARequest : CurrentHTTPRequestInfo();
  if (!request || !AReply) return;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  const bool ie = session && BrowserIsIE(&session->GetBrowser());
  const std::string replyType = ie ? "text/html" : "application/json";

  // The name: the form field, the query field, the header as received.
  const std::string inputName = GetJQFileUploadOptions()->GetInputName();
  std::string fileName = request->GetContentFields().Values(inputName);
  if (fileName.empty()) fileName = request->GetQueryFields().Values(inputName);
  if (fileName.empty()) fileName = request->GetHeader("X-File-Name");

  std::string folder;
  try {
    StoreUpload(*request, folder, fileName);
  } catch (const std::exception& e) {
    ISuperObject answer(new TSuperObject(stObject));
    answer->PutB("success", false);
    answer->PutS("reason", e.what());
    std::string text = answer->AsJSon(false, true, true);
    // An HTML answer (old Internet Explorer reads no other) must not turn a
    // name echoed in the reason into markup.
    if (ie) text = ReplaceAll(text, "<", "\\u003c");
    AReply->SetContentType(replyType);
    AReply->WriteString(text);
    throw;
  }
  AReply->SetContentType(replyType);
  AReply->WriteString("{success:true}");
  // One entry per name: a name stored again points at its new file.
  const std::string prefix = ZQFileUploadListName(fileName) + "=";
  for (int i = 0; i < FFileNames->GetCount(); ++i)
    if (FFileNames->Get(i).starts_with(prefix)) {
      FFileNames->Put(i, prefix + folder + fileName);
      return;
    }
  FFileNames->Add(prefix + folder + fileName);
}

}  // namespace zq
