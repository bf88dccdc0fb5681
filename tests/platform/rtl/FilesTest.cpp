/*
 * Checks the rtl library's handling of paths, files, folder searches and GUIDs against a real file
 * system. Tests that touch the disk work in a Folder of their own, a fresh temporary directory
 * that goes away with the object, so they share no files. Path functions are checked as plain text
 * work, except where the current directory or symbolic links matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

using ::testing::AnyOf;

using namespace rtl;

namespace {

// Owns one temporary directory for the length of a test. Paths made with the slash operator are
// plain strings and stop being valid once the object is gone.
class Folder {
 public:
  Folder() {
    std::string tmpl = GetTempPath() + "rtl-files-XXXXXX";
    // mkdtemp replaces the X characters inside the buffer and returns a pointer into it, so it
    // needs a writable string and the result is copied before tmpl ends.
    FPath = mkdtemp(tmpl.data());
  }
  // Removes the whole tree. Symbolic links are deleted themselves and not followed, so their
  // targets aren't touched through them.
  ~Folder() { std::filesystem::remove_all(FPath); }
  std::string operator/(const std::string& name) const { return FPath + "/" + name; }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Only a dot in the last part of the path starts an extension, so "/srv/v1.2/readme" has none,
// while ".bashrc" is all extension. ExtractFileDir drops the final slash except for the root,
// which would otherwise become empty.
TEST(Files, PathParts) {
  struct Row {
    const char* path;
    const char* name;
    const char* ext;
    const char* dirPath;
    const char* dir;
  } rows[] = {
      {"/srv/www/a.txt", "a.txt", ".txt", "/srv/www/", "/srv/www"},
      {"a.tar.gz", "a.tar.gz", ".gz", "", ""},
      {"/srv/v1.2/readme", "readme", "", "/srv/v1.2/", "/srv/v1.2"},
      {"/x", "x", "", "/", "/"},
      {"dir/", "", "", "dir/", "dir"},
      {".bashrc", ".bashrc", ".bashrc", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ExtractFileName(r.path), r.name) << r.path;
    EXPECT_EQ(ExtractFileExt(r.path), r.ext) << r.path;
    EXPECT_EQ(ExtractFilePath(r.path), r.dirPath) << r.path;
    EXPECT_EQ(ExtractFileDir(r.path), r.dir) << r.path;
  }
  EXPECT_EQ(ChangeFileExt("/a/b.txt", ".bak"), "/a/b.bak");
  // The dot belongs to the folder, so the new extension is appended instead of replacing anything.
  EXPECT_EQ(ChangeFileExt("/a.d/b", ".bak"), "/a.d/b.bak");
  EXPECT_EQ(ChangeFileExt("b.txt", ""), "b");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
  EXPECT_EQ(PathDelim, '/');
  EXPECT_TRUE(IsRelativePath("a/b"));
  EXPECT_TRUE(IsRelativePath(""));
  EXPECT_TRUE(IsRelativePath("./a"));
  EXPECT_FALSE(IsRelativePath("/a"));
  EXPECT_EQ(ExpandFileName("/a/b/../c/./d"), "/a/c/d");
  // A trailing slash survives the expansion.
  EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
  EXPECT_EQ(ExpandFileName("x/y"), GetCurrentDir() + "/x/y");
}

// The steps build on one another: files made early are copied, renamed and stamped later, and
// folders are removed at the end from the inside out.
TEST(Files, CreateCopyDeleteAndTimeStamps) {
  Folder f;
  const std::string deep = f / "a/b/c";
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));  // existing: still true
  EXPECT_FALSE(FileExists(deep));
  const std::string file = f / "a/one.txt";
  WriteAllText(file, "one");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_EQ(FileSize(file), 3);
  EXPECT_TRUE(CopyFile(file, f / "a/two.txt"));
  EXPECT_EQ(ReadAllText(f / "a/two.txt"), "one");
  // The source gets new content so that a refused copy, which leaves "one", can be told from one
  // that replaced the target. The third argument, true, asks CopyFile to refuse an existing
  // target.
  WriteAllText(file, "uno");
  EXPECT_FALSE(CopyFile(file, f / "a/two.txt", true));
  EXPECT_EQ(ReadAllText(f / "a/two.txt"), "one");
  EXPECT_TRUE(CopyFile(file, f / "a/two.txt"));
  EXPECT_EQ(ReadAllText(f / "a/two.txt"), "uno");
  EXPECT_FALSE(CopyFile(f / "missing", f / "x"));
  EXPECT_FALSE(RenameFile(file, f / "a/two.txt"));  // never replaces
  EXPECT_TRUE(RenameFile(file, f / "a/three.txt"));

  const TDateTime stamp = EncodeDate(2014, 3, 5) + EncodeTime(10, 20, 30, 0);
  EXPECT_TRUE(FileSetDate(f / "a/two.txt", stamp));
  TDateTime age = 0;
  ASSERT_TRUE(FileAge(f / "a/two.txt", age));
  EXPECT_TRUE(SameDateTime(age, stamp));
  EXPECT_FALSE(FileAge(f / "nothing", age));

  EXPECT_FALSE(DeleteFile(deep));  // a folder is not a file
  // The folder still holds b and two files at this point.
  EXPECT_FALSE(RemoveDir(f / "a"));  // not empty
  EXPECT_TRUE(RemoveDir(deep));
  EXPECT_TRUE(DeleteFile(f / "a/two.txt"));
  EXPECT_FALSE(DeleteFile(f / "a/two.txt"));
  WriteAllBytes(f / "b.bin", TBytes{1, 2, 3});
  EXPECT_EQ(ReadAllBytes(f / "b.bin"), (TBytes{1, 2, 3}));
}

// Each call creates its file, which reserves the name. The files stay in place during the loop, so
// a name handed out twice would leave fewer than 20 in the set. Only the first three characters of
// the prefix are used.
TEST(Files, UniqueTemporaryFilesWithAPrefix) {
  Folder f;
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string name = GetTempFileName("zqtemp", f.Path());
    EXPECT_TRUE(FileExists(name));
    EXPECT_EQ(ExtractFilePath(name), f.Path() + "/");
    EXPECT_EQ(ExtractFileName(name).substr(0, 3), "zqt");
    EXPECT_EQ(FileSize(name), 0);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_THROW(GetTempFileName("x", f / "missing"), EInOutError);
  EXPECT_EQ(GetTempPath().back(), '/');
}

TEST(Files, FindFirstWithMaskAndAttributes) {
  Folder f;
  WriteAllText(f / "a.txt", "1");
  WriteAllText(f / "B.TXT", "22");
  WriteAllText(f / "c.log", "");
  WriteAllText(f / ".hidden.txt", "");
  ForceDirectories(f / "sub.txt");
  // Collects the names a mask finds, in the order they come, with a slash after folders. FindClose
  // also runs when FindFirst found nothing, as with "*.none".
  auto list = [&](const std::string& mask, int attr) {
    std::vector<std::string> names;
    TSearchRec sr;
    if (FindFirst(f / mask, attr, sr) == 0) {
      do names.push_back(sr.Name + ((sr.Attr & faDirectory) ? "/" : ""));
      while (FindNext(sr) == 0);
    }
    FindClose(sr);
    return names;
  };
  // Attributes add kinds of entries to the plain files and don't filter those out: 0 leaves out
  // hidden files and folders, and faDirectory brings in folders, "." and ".." included. Names come
  // sorted by character code, so "B.TXT" precedes "a.txt", though the mask ignores case.
  EXPECT_EQ(list("*.txt", 0), (std::vector<std::string>{"B.TXT", "a.txt"}));
  EXPECT_EQ(list("*.txt", faAnyFile), (std::vector<std::string>{".hidden.txt", "B.TXT", "a.txt", "sub.txt/"}));
  EXPECT_EQ(list("*", faDirectory), (std::vector<std::string>{"./", "../", "B.TXT", "a.txt", "c.log", "sub.txt/"}));
  EXPECT_EQ(list("?.log", 0), (std::vector<std::string>{"c.log"}));
  EXPECT_EQ(list("*.*", 0).size(), 3u);
  EXPECT_TRUE(list("*.none", faAnyFile).empty());
  TSearchRec sr;
  ASSERT_EQ(FindFirst(f / "b.txt", 0, sr), 0);
  // Two bytes show that the mask "b.txt" found "B.TXT".
  EXPECT_EQ(sr.Size, 2);
  EXPECT_EQ(sr.Attr & faArchive, faArchive);
  EXPECT_NE(FindNext(sr), 0);
  FindClose(sr);
  EXPECT_NE(FindFirst(f / "missing/*", faAnyFile, sr), 0);

  EXPECT_TRUE(MatchesMask("Report2014.TXT", "report*.txt"));
  EXPECT_TRUE(MatchesMask("abc", "a*c*"));
  EXPECT_FALSE(MatchesMask("abc", "a?"));
  EXPECT_TRUE(MatchesMask("", "*"));
}

// Joins relative paths to a root and expects a refusal whenever the result could leave it, through
// dots, an absolute path, backslashes or a symbolic link. One link points outside and one back
// inside, so links as such aren't refused.
TEST(Files, JoinInsideRefusesEveryWayOut) {
  Folder f;
  ForceDirectories(f / "root/sub");
  ForceDirectories(f / "outside");
  WriteAllText(f / "outside/secret.txt", "secret");
  const std::string root = f / "root";
  ASSERT_EQ(symlink((f / "outside").c_str(), (root + "/escape").c_str()), 0);
  ASSERT_EQ(symlink((root + "/sub").c_str(), (root + "/inner").c_str()), 0);
  // The joined path comes back with links resolved, so the expected text needs the resolved root
  // in case the temporary directory is itself reached through a link.
  const std::string resolvedRoot = std::filesystem::canonical(root).string();

  std::string out;
  struct Row {
    const char* relative;
    bool ok;
  } rows[] = {
      {"a.txt", true},
      {"sub/a.txt", true},
      {"sub/new/deeper.txt", true},  // need not exist yet
      {"inner/a.txt", true},         // a link that stays inside
      {"", true},
      {"../outside/secret.txt", false},
      {"sub/../../outside", false},
      {"sub/..", false},  // every ".." is refused, even one that would stay inside
      {"..\\outside", false},
      {"/etc/passwd", false},
      {"\\etc", false},
      {"escape/secret.txt", false},  // a symbolic link that leaves the root
      {"escape", false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(TryJoinPathInside(root, r.relative, out), r.ok) << r.relative;
  }
  ASSERT_TRUE(TryJoinPathInside(root, "sub/a.txt", out));
  EXPECT_EQ(out, resolvedRoot + "/sub/a.txt");
  // The explicit length keeps the zero byte in the string. Without it the text would end at "a",
  // an acceptable name.
  EXPECT_FALSE(TryJoinPathInside(root, std::string("a\0b", 3), out));
  try {
    JoinPathInside(root, "../x");
    ADD_FAILURE();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "The path \"../x\" leaves its folder");
  }
  EXPECT_TRUE(IsPathInside(root, root + "/inner"));
  EXPECT_FALSE(IsPathInside(root, root + "/escape"));
  // This path starts with the same characters as the root but names a neighbour, "rootsibling", so
  // comparing prefixes alone would be wrong.
  EXPECT_FALSE(IsPathInside(root, root + "sibling"));
}

// Covers the form with braces, the bare 32 digits and the lower-case form with hyphens. Reading
// takes braces or none and either case, but needs the hyphens.
TEST(Files, GuidsInTheirThreeForms) {
  TGUID g = StringToGUID("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
  EXPECT_EQ(g.D1, 0x0F1E2D3Cu);
  EXPECT_EQ(g.D2, 0x4B5A);
  EXPECT_EQ(g.D3, 0x6978);
  EXPECT_EQ(g.D4[0], 0x87);
  EXPECT_EQ(g.D4[7], 0xF0);
  EXPECT_EQ(GUIDToString(g), "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
  EXPECT_EQ(GUIDToHexId(g), "0F1E2D3C4B5A69788796A5B4C3D2E1F0");
  EXPECT_EQ(GUIDToLowerString(g), "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
  EXPECT_EQ(StringToGUID("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"), g);
  EXPECT_THROW(StringToGUID("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FZ}"), EConvertError);
  EXPECT_THROW(StringToGUID("0F1E2D3C4B5A69788796A5B4C3D2E1F0"), EConvertError);

  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    TGUID n = CreateGUID();
    std::string s = GUIDToString(n);
    ASSERT_EQ(s.size(), 38u);
    // Position 15 is the first digit of the third group: one brace, 8 digits, a hyphen, 4 digits
    // and another hyphen come before it. Position 20 starts the fourth group, whose top two bits
    // are 1 and 0, which leaves 8, 9, A or B.
    EXPECT_EQ(s[15], '4');  // version 4
    EXPECT_THAT(s[20], AnyOf('8', '9', 'A', 'B'));
    EXPECT_EQ(GUIDToHexId(n).size(), 32u);
    EXPECT_EQ(GUIDToLowerString(n).size(), 36u);
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
