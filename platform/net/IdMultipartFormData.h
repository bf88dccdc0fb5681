// A multipart/form-data request body (RFC 7578), built part by part.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Streams.h"

namespace net {

/// The body of a form post with fields and files. Read it like any stream;
/// `TIdHTTP::Post` sends it with `GetRequestContentType`, which carries the
/// boundary. The boundary is 128 random bits, so no content repeats it.
class TIdMultiPartFormDataStream : public rtl::TStream {
 public:
  TIdMultiPartFormDataStream();

  /// A text field. Without a content type or character set the part has no
  /// Content-Type header (UTF-8 text, as a browser sends a form field).
  void AddFormField(std::string_view fieldName, std::string_view fieldValue, std::string_view charset = {},
                    std::string_view contentType = {});
  /// A file part read from `fileName` (raises `EFOpenError` when it cannot be
  /// read); the part names the file by its name without folders. The content
  /// type defaults to "application/octet-stream".
  void AddFile(std::string_view fieldName, const std::string& fileName, std::string_view contentType = {});
  /// A file part whose content is the whole of `data`.
  void AddObject(std::string_view fieldName, std::string_view contentType, std::string_view charset,
                 rtl::TStream& data, std::string_view fileName = {});

  const std::string& GetBoundary() const { return FBoundary; }
  /// "multipart/form-data; boundary=...".
  std::string GetRequestContentType() const;

  rtl::Int64 Read(void* buffer, rtl::Int64 count) override;
  /// The body is made by the Add methods; writing raises `EWriteError`.
  rtl::Int64 Write(const void* buffer, rtl::Int64 count) override;
  rtl::Int64 Seek(rtl::Int64 offset, rtl::TSeekOrigin origin) override;
  rtl::Int64 GetSize() override { return static_cast<rtl::Int64>(FContent.size()); }

 private:
  void AddPart(std::string_view headers, std::string_view content);

  std::string FBoundary;
  std::string FContent;  // the parts and the closing delimiter
  std::size_t FPosition = 0;
};

}  // namespace net
