/*
 * Moves bytes between memory, files and registered resources through one stream interface. The
 * base class builds exact-length transfers, copying and sizing from the virtual `Read`, `Write`
 * and `Seek`, so a derived stream may transfer less than asked per call. Memory and resource
 * streams keep their own position, while a file stream leaves it to the operating system.
 * Resources sit in a process-wide table guarded by one mutex and must be registered before a
 * stream over them is constructed.
 */
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace rtl {

namespace {

// The English text of an error number whatever the process locale.
std::string ErrnoText(int err) {
  // The result is null for a number the C library does not know; the number itself then goes into
  // the text.
  const char* msg = strerrordesc_np(err);
  return msg ? msg : "Unknown error " + std::to_string(err);
}

}  // namespace

// ---------------------------------------------------------------------------
// TStream.
// ---------------------------------------------------------------------------

Int64 TStream::GetSize() {
  // Measures by seeking to the end and back, so the stream must be seekable; the caller's position
  // is restored.
  Int64 pos = Seek(0, soCurrent);
  Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(Int64) { throw EStreamError("Stream size cannot be changed"); }

void TStream::ReadBuffer(void* buffer, Int64 count) {
  auto* p = static_cast<Byte*>(buffer);
  while (count > 0) {
    Int64 n = Read(p, count);
    // A short read just continues the loop, but no progress means the data ended early. Bytes read
    // before the failure stay in the buffer and the position has moved.
    if (n <= 0) throw EReadError("Stream read error");
    p += n;
    count -= n;
  }
}

void TStream::WriteBuffer(const void* buffer, Int64 count) {
  const auto* p = static_cast<const Byte*>(buffer);
  while (count > 0) {
    Int64 n = Write(p, count);
    if (n <= 0) throw EWriteError("Stream write error");
    p += n;
    count -= n;
  }
}

Int64 TStream::CopyFrom(TStream& source, Int64 count) {
  if (count == 0) {
    // A count of 0 means everything, so a caller whose computed length may be 0 must skip the
    // call. `GetSize` puts the position back to 0, where copying then starts.
    source.SetPosition(0);
    count = source.GetSize();
  }
  Byte buf[64 * 1024];
  Int64 done = 0;
  while (done < count) {
    // 150000 bytes go as 65536, 65536 and 18928. If the source runs out, `ReadBuffer` raises after
    // earlier chunks were already written.
    Int64 n = std::min<Int64>(count - done, static_cast<Int64>(sizeof buf));
    source.ReadBuffer(buf, n);
    WriteBuffer(buf, n);
    done += n;
  }
  return done;
}

std::string TStream::ReadString() {
  std::string s;
  char buf[16 * 1024];
  for (;;) {
    // Reads until nothing comes back rather than asking for the size, so this needs no seeking.
    Int64 n = Read(buf, sizeof buf);
    if (n <= 0) break;
    s.append(buf, static_cast<std::size_t>(n));
  }
  return s;
}

// ---------------------------------------------------------------------------
// TMemoryStream.
// ---------------------------------------------------------------------------

Int64 TMemoryStream::Read(void* buffer, Int64 count) {
  if (count <= 0 || FPosition >= GetSize()) return 0;
  // With 10 bytes, position 8 and count 5, only 2 bytes are copied.
  Int64 n = std::min(count, GetSize() - FPosition);
  std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
  FPosition += n;
  return n;
}

Int64 TMemoryStream::Write(const void* buffer, Int64 count) {
  if (count <= 0) return 0;
  Int64 end = FPosition + count;
  // Grows only when the write passes the end: 10 bytes, position 8 and count 5 give size 13, with
  // bytes 8 and 9 overwritten.
  if (end > GetSize()) FData.resize(static_cast<std::size_t>(end));
  std::memcpy(FData.data() + FPosition, buffer, static_cast<std::size_t>(count));
  FPosition = end;
  return count;
}

Int64 TMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
  Int64 base = origin == soBeginning ? 0 : (origin == soCurrent ? FPosition : GetSize());
  Int64 pos = base + offset;
  if (pos < 0) throw EStreamError("Invalid stream position");
  FPosition = pos;  // beyond the end is allowed; a write there fills with zeros
  return FPosition;
}

void TMemoryStream::SetSize(Int64 size) {
  if (size < 0) throw EStreamError("Invalid stream size");
  FData.resize(static_cast<std::size_t>(size));
  // Without this, a write after shrinking would leave a gap of zeros.
  if (FPosition > size) FPosition = size;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  Int64 size = source.GetSize();
  // The old content is given up here, before reading, so a failed read does not bring it back. The
  // bytes then go straight into the resized buffer, bypassing `Write`, and the position stays 0.
  SetSize(size);
  FPosition = 0;
  if (size > 0) source.ReadBuffer(FData.data(), size);
}

void TMemoryStream::SaveToStream(TStream& dest) const {
  // Writes the whole content at the target's current position, whatever this stream's own position
  // is.
  if (!FData.empty()) dest.WriteBuffer(FData.data(), static_cast<Int64>(FData.size()));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
  // Creating truncates an existing file, so an empty stream still leaves an empty file.
  TFileStream f(fileName, fmCreate);
  SaveToStream(f);
}

// ---------------------------------------------------------------------------
// TFileStream.
// ---------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& fileName, Word mode) : FFileName(fileName) {
  // `fmCreate` is a group of bits, so all of them must be set; share flags in the low byte do not
  // disturb the test.
  if ((mode & fmCreate) == fmCreate) {
    FHandle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0) throw EFCreateError("Cannot create file \"" + fileName + "\". " + ErrnoText(errno));
    return;
  }
  int flags = O_CLOEXEC;
  // The low two bits hold the access mode: `fmOpenRead | fmShareDenyWrite` is 0x20, which masks to
  // 0 and opens read-only.
  switch (mode & 3) {
    case fmOpenWrite: flags |= O_WRONLY; break;
    case fmOpenReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  FHandle = ::open(fileName.c_str(), flags);
  if (FHandle >= 0) {
    struct stat st{};
    // Linux lets a folder be opened for reading, so it is turned into an open failure here. The
    // handle is closed by hand because the destructor does not run when a constructor throws.
    if (fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(FHandle);
      FHandle = -1;
      // Set after `close`, which may change `errno`; the message below reads it.
      errno = EISDIR;
    }
  }
  if (FHandle < 0) throw EFOpenError("Cannot open file \"" + fileName + "\". " + ErrnoText(errno));
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

Int64 TFileStream::Read(void* buffer, Int64 count) {
  if (count <= 0) return 0;
  for (;;) {
    ssize_t n = ::read(FHandle, buffer, static_cast<std::size_t>(count));
    if (n >= 0) return n;
    // A signal that interrupts the call before any data arrives is no error, so the read is tried
    // again.
    if (errno != EINTR) throw EReadError("Stream read error");
  }
}

Int64 TFileStream::Write(const void* buffer, Int64 count) {
  if (count <= 0) return 0;
  for (;;) {
    ssize_t n = ::write(FHandle, buffer, static_cast<std::size_t>(count));
    if (n >= 0) return n;
    if (errno != EINTR) throw EWriteError("Stream write error");
  }
}

Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin) {
  int whence = origin == soBeginning ? SEEK_SET : (origin == soCurrent ? SEEK_CUR : SEEK_END);
  off_t r = ::lseek(FHandle, static_cast<off_t>(offset), whence);
  if (r < 0) throw EStreamError("Invalid stream position");
  return r;
}

void TFileStream::SetSize(Int64 size) {
  if (size < 0 || ::ftruncate(FHandle, static_cast<off_t>(size)) != 0) throw EStreamError("Stream size cannot be changed");
  // `ftruncate` leaves the file position alone, so it is pulled back to the new end.
  if (GetPosition() > size) SetPosition(size);
}

// ---------------------------------------------------------------------------
// Resources.
// ---------------------------------------------------------------------------

namespace {

struct TResource {
  const Byte* Data;
  std::size_t Size;
};

std::string ResourceKey(std::string_view name, std::string_view type) {
  // The line break keeps pairs apart: type "A" with name "BC" and type "AB" with name "C" would
  // otherwise share the key "ABC".
  return UpperCase(type) + '\n' + UpperCase(name);
}

std::mutex& ResourceLock() {
  static std::mutex m;
  return m;
}

std::map<std::string, TResource>& Resources() {
  // Created on first use, so registration works even from static initialisers that run before this
  // file's own.
  static std::map<std::string, TResource> r;
  return r;
}

bool LookupResource(std::string_view name, std::string_view type, TResource& res) {
  std::lock_guard<std::mutex> g(ResourceLock());
  auto it = Resources().find(ResourceKey(name, type));
  if (it == Resources().end()) return false;
  // Copied out under the lock, so the caller can use the entry after the lock is released. `res`
  // is untouched when nothing is found.
  res = it->second;
  return true;
}

}  // namespace

bool RegisterResource(std::string_view name, std::string_view type, const void* data, std::size_t size) {
  std::lock_guard<std::mutex> g(ResourceLock());
  // Only the pointer is stored, and registering the same name and type again replaces the entry.
  Resources()[ResourceKey(name, type)] = TResource{static_cast<const Byte*>(data), size};
  return true;
}

bool FindResource(std::string_view name, std::string_view type) {
  TResource r;
  return LookupResource(name, type, r);
}

TResourceStream::TResourceStream(std::string_view name, std::string_view type) {
  TResource r;
  if (!LookupResource(name, type, r)) throw EResNotFound("Resource " + std::string(name) + " not found");
  // The stream reads the registered bytes in place, without a copy or further locking.
  FData = r.Data;
  FSize = r.Size;
}

Int64 TResourceStream::Read(void* buffer, Int64 count) {
  if (count <= 0 || FPosition >= GetSize()) return 0;
  Int64 n = std::min(count, GetSize() - FPosition);
  std::memcpy(buffer, FData + FPosition, static_cast<std::size_t>(n));
  FPosition += n;
  return n;
}

Int64 TResourceStream::Write(const void*, Int64) {
  throw EStreamError("Can't write to a read-only resource stream");
}

Int64 TResourceStream::Seek(Int64 offset, TSeekOrigin origin) {
  Int64 base = origin == soBeginning ? 0 : (origin == soCurrent ? FPosition : GetSize());
  Int64 pos = base + offset;
  if (pos < 0) throw EStreamError("Invalid stream position");
  // A position past the end is accepted; `Read` then returns 0.
  FPosition = pos;
  return FPosition;
}

void TResourceStream::SetSize(Int64) { throw EStreamError("Can't write to a read-only resource stream"); }

}  // namespace rtl
