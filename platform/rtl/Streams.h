// Streams of the class library: the abstract stream, memory, bytes, string,
// file and resource streams. The class library's persistence and every file
// or response body builds on these.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace rtl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };
using enum TSeekOrigin;

/// Base of all streams: a byte sequence with a position.
class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  /// Reads up to `count` bytes; returns how many were read (0 at the end).
  virtual Int64 Read(void* buffer, Int64 count) = 0;
  /// Writes up to `count` bytes; returns how many were written.
  virtual Int64 Write(const void* buffer, Int64 count) = 0;
  /// Moves the position; returns the new position.
  virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

  Int64 GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(Int64 pos) { Seek(pos, soBeginning); }
  virtual Int64 GetSize();
  /// Truncates or extends; raises `EStreamError` where the stream cannot.
  virtual void SetSize(Int64 size);

  /// Reads exactly `count` bytes or raises `EReadError` "Stream read error".
  void ReadBuffer(void* buffer, Int64 count);
  /// Writes exactly `count` bytes or raises `EWriteError` "Stream write error".
  void WriteBuffer(const void* buffer, Int64 count);
  /// Copies `count` bytes from the source's position; `count` 0 copies the
  /// whole source from its beginning. Returns the bytes copied.
  Int64 CopyFrom(TStream& source, Int64 count = 0);

  /// The bytes from the position to the end as text.
  std::string ReadString();
  void WriteString(std::string_view s) { WriteBuffer(s.data(), static_cast<Int64>(s.size())); }
};

/// A stream over one growing buffer in memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;

  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 GetSize() override { return static_cast<Int64>(FData.size()); }
  void SetSize(Int64 size) override;

  /// The bytes (valid until the next write or size change).
  const Byte* Memory() const { return FData.data(); }
  Byte* Memory() { return FData.data(); }
  void Clear();
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& dest) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  /// The whole content as text, whatever the position.
  std::string DataString() const { return std::string(FData.begin(), FData.end()); }

 protected:
  TBytes FData;
  Int64 FPosition = 0;
};

/// A memory stream whose content is a byte array.
class TBytesStream : public TMemoryStream {
 public:
  TBytesStream() = default;
  explicit TBytesStream(TBytes bytes) { FData = std::move(bytes); }
  const TBytes& Bytes() const { return FData; }
};

/// A memory stream over text (UTF-8 bytes).
class TStringStream : public TMemoryStream {
 public:
  TStringStream() = default;
  explicit TStringStream(std::string_view s) { FData.assign(s.begin(), s.end()); }
};

inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

/// A stream over a file. The share flags are accepted and ignored (Linux
/// has no mandatory share modes). A failure raises `EFCreateError` "Cannot
/// create file "<name>". <reason>" or `EFOpenError` "Cannot open file
/// "<name>". <reason>".
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& fileName, Word mode);
  ~TFileStream() override;

  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  void SetSize(Int64 size) override;
  const std::string& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

 private:
  std::string FFileName;
  int FHandle = -1;
};

/// Registers a resource compiled into the program (see
/// cmake/ZQResources.cmake). Names and types compare case-insensitively, as
/// Windows resource names do. The bytes must live as long as the program.
bool RegisterResource(std::string_view name, std::string_view type, const void* data, std::size_t size);
/// True when a resource of that name (and type) is compiled in.
bool FindResource(std::string_view name, std::string_view type = "RCDATA");

/// A read-only stream over a compiled-in resource; an unknown name raises
/// `EResNotFound` "Resource <name> not found".
class TResourceStream : public TStream {
 public:
  TResourceStream(std::string_view name, std::string_view type = "RCDATA");

  Int64 Read(void* buffer, Int64 count) override;
  /// Raises `EStreamError` "Can't write to a read-only resource stream".
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 GetSize() override { return static_cast<Int64>(FSize); }
  void SetSize(Int64 size) override;
  const Byte* Memory() const { return FData; }

 private:
  const Byte* FData = nullptr;
  std::size_t FSize = 0;
  Int64 FPosition = 0;
};

}  // namespace rtl
