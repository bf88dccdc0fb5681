/*
 * Exercises the stream classes over memory, bytes, files and compiled-in resources through their
 * common read, write and seek calls. Reads and writes share one position, so most steps depend on
 * where the previous call left it. File cases work in a temporary folder that is declared first,
 * so streams still open at the end of a test close before the folder is deleted.
 */
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform/rtl/TestTables.h"

using namespace rtl;

namespace {

/// A fresh folder under the temporary directory, removed afterwards.
class TempDir {
 public:
  // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a temporary
  // or a literal.
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rtl-test-XXXXXX").string();
    FPath = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(FPath); }
  std::string operator/(const std::string& name) const { return FPath + "/" + name; }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Writing replaces from the current position and then extends: two back from the end of "hello" is
// 3, so "LOWORLD" gives "helLOWORLD". At the end Read returns 0, while ReadBuffer raises because
// it must deliver the full count.
TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
  TMemoryStream m;
  m.WriteString("hello");
  EXPECT_EQ(m.GetSize(), 5);
  EXPECT_EQ(m.GetPosition(), 5);
  m.SetPosition(1);
  char buf[3];
  m.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "ell");
  EXPECT_EQ(m.ReadString(), "o");
  EXPECT_EQ(m.Read(buf, 3), 0);
  EXPECT_THROW(m.ReadBuffer(buf, 1), EReadError);
  m.Seek(-2, soEnd);
  m.WriteString("LOWORLD");
  EXPECT_EQ(m.DataString(), "helLOWORLD");
  m.Seek(2, soEnd);  // writing past the end fills the gap with zeros
  m.WriteString("!");
  EXPECT_EQ(m.DataString(), std::string("helLOWORLD\0\0!", 13));
  // Shrinking pulls the position back from 13 to the new end.
  m.SetSize(3);
  EXPECT_EQ(m.DataString(), "hel");
  EXPECT_EQ(m.GetPosition(), 3);
  EXPECT_THROW(m.Seek(-1, soBeginning), EStreamError);
  m.Clear();
  EXPECT_EQ(m.GetSize(), 0);
}

// A count of 0 ignores the position 4 set before and copies all six bytes. Another count starts at
// the current position, and asking for more than remains raises EReadError.
TEST(Streams, CopyFromStringBytesAndFileStreams) {
  TempDir dir;
  TStringStream src("abcdef");
  src.SetPosition(4);
  TBytesStream dst;
  EXPECT_EQ(dst.CopyFrom(src, 0), 6);  // 0: the whole source from its start
  EXPECT_EQ(dst.Bytes(), TBytes({'a', 'b', 'c', 'd', 'e', 'f'}));
  src.SetPosition(1);
  TMemoryStream part;
  EXPECT_EQ(part.CopyFrom(src, 2), 2);
  EXPECT_EQ(part.DataString(), "bc");
  EXPECT_THROW(part.CopyFrom(src, 10), EReadError);

  const std::string path = dir / "f.bin";
  {
    // The inner scope closes the file before the next one opens it again.
    TFileStream f(path, fmCreate);
    f.WriteString("0123456789");
    f.SetSize(8);
  }
  {
    TFileStream f(path, fmOpenReadWrite | fmShareDenyNone);
    EXPECT_EQ(f.GetSize(), 8);
    f.Seek(2, soBeginning);
    f.WriteString("xy");
    f.SetPosition(0);
    EXPECT_EQ(f.ReadString(), "01xy4567");
  }
  TMemoryStream loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.DataString(), "01xy4567");
  loaded.SaveToFile(dir / "copy.bin");
  TFileStream copy(dir / "copy.bin", fmOpenRead);
  EXPECT_EQ(copy.ReadString(), "01xy4567");
  EXPECT_THROW(copy.WriteString("x"), EWriteError);
}

// The reason is English under any locale.
RTL_TABLE_TEST(Streams, FileErrorsNameTheFile) {
  // A failed open and a failed create raise different classes. A folder has to be refused too,
  // although POSIX open would accept one for reading.
  TempDir dir;
  try {
    TFileStream f(dir / "missing.txt", fmOpenRead);
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + (dir / "missing.txt") + "\". No such file or directory");
  }
  EXPECT_THROW(TFileStream(dir / "no/such/dir.txt", fmCreate), EFCreateError);
  EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError);
}

// A resource is found by name and type together, so "HELLO" does not exist as an ICON. ALL_BYTES
// holds the values 0 to 255 three times, showing that zero and high bytes survive; its size is
// asserted first because the loop indexes the memory directly.
TEST(Streams, ResourcesCompiledIntoTheProgram) {
  TResourceStream hello("HELLO");
  EXPECT_EQ(hello.ReadString(), "Hello, resource!\n");
  TResourceStream lower("hello", "rcdata");  // names and types ignore case
  EXPECT_EQ(lower.GetSize(), 17);
  TResourceStream empty("EMPTY");
  EXPECT_EQ(empty.GetSize(), 0);
  TResourceStream all("ALL_BYTES");
  ASSERT_EQ(all.GetSize(), 768);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(all.Memory()[i], static_cast<Byte>(i % 256));
  EXPECT_THROW(all.WriteString("x"), EStreamError);
  EXPECT_TRUE(FindResource("HELLO"));
  EXPECT_FALSE(FindResource("HELLO", "ICON"));
  try {
    TResourceStream missing("NOPE");
    ADD_FAILURE();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource NOPE not found");
  }
}

}  // namespace
