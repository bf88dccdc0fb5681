// Ini files and the registry stand-in, on files in a temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/classes/StringList.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/Registry.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// Gives every test a folder of its own, named from the process id and the test name, so that tests
// running at the same time do not share files. The aliases below let this one fixture serve two
// suites, and a file a test needs is reached through Path.
class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() /
           ("vcl-ini-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder of the same name. Removing a missing folder is
    // no error, so this also works the first time.
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }
  std::string Path(const std::string& name) const { return (FDir / name).string(); }
  static std::string Read(const std::string& path) {
    // Binary mode keeps line ends as they are on disk, so tests can compare exact bytes. A file
    // that cannot be opened reads as an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  fs::path FDir;
};

using IniFile = TempFolder;
using Registry = TempFolder;

}  // namespace

TEST_F(IniFile, ValuesRoundTripThroughTheFile) {
  // Values that simple trimming, unquoting or splitting would damage: outer blanks, quotes that
  // belong to the text, an empty value, bytes beyond ASCII and further equals signs.
  const struct {
    const char* Section;
    const char* Name;
    const char* Value;
  } cases[] = {
      {"IWZQJQComps", "GlobalContentFiles", "a.js, b.css"},
      {"IWZQJQComps", "Blanks inside", "two  words here"},
      {"IWZQJQComps", "Leading", "  padded both  "},
      {"Other", "Quoted", "\"already quoted\""},
      {"Other", "Empty", ""},
      {"Other", "Unicode", "Grüße €"},
      {"Other", "Equals", "a=b=c"},
  };
  {
    TIniFile ini(Path("config.ini"));
    for (const auto& c : cases) ini.WriteString(c.Section, c.Name, c.Value);
  }
  // The writing object is gone by now, so these values can only come from the file.
  TIniFile ini(Path("config.ini"));
  for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.Section, c.Name, "?"), c.Value) << c.Name;
  // Lookups ignore case; missing values give the default.
  EXPECT_EQ(ini.ReadString("iwzqjqcomps", "globalcontentfiles", ""), "a.js, b.css");
  EXPECT_EQ(ini.ReadString("IWZQJQComps", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("NoSection", "x", "dflt"), "dflt");
  // Seven writes to two sections leave each section listed once, in the order of first use and
  // with its case as written.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"IWZQJQComps", "Other"}));
}

TEST_F(IniFile, ReadsHandWrittenFileAndKeepsComments) {
  {
    std::ofstream f(Path("hand.ini"), std::ios::binary);
    // The text mixes a byte order mark, CRLF and LF line ends, an indented name and trailing
    // blanks, all of which the reader has to accept.
    f << "\xEF\xBB\xBF; leading comment\r\n[Main]\r\n  Name = Value with blanks  \r\nNum=$1F\r\nFlag=True\r\n"
         "Bad=12x\r\nQuoted='single'\r\n\r\n[Second]\nKey=1\n";
  }
  TIniFile ini(Path("hand.ini"));
  EXPECT_EQ(ini.ReadString("Main", "Name", ""), "Value with blanks");
  // The dollar sign marks hexadecimal: 1F is 1 * 16 + 15 = 31.
  EXPECT_EQ(ini.ReadInteger("Main", "Num", 0), 31);
  // A number followed by other text is not read in part: 12x gives the default 7, not 12.
  EXPECT_EQ(ini.ReadInteger("Main", "Bad", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Main", "Flag", false));
  EXPECT_TRUE(ini.ReadBool("Second", "Key", false));
  EXPECT_EQ(ini.ReadString("Main", "Quoted", ""), "single");
  ini.WriteInteger("Main", "Added", -5);
  const std::string text = Read(Path("hand.ini"));
  EXPECT_THAT(text, HasSubstr("; leading comment"));
  // The new key goes after the section's last entry and before the blank line that parts it from
  // the next section. The lines now end in LF, though this section was written with CRLF.
  EXPECT_THAT(text, HasSubstr("Added=-5\n\n[Second]"));
}

TEST_F(IniFile, SectionsKeysAndDeletion) {
  TIniFile ini(Path("s.ini"));
  ini.WriteBool("A", "x", true);
  ini.WriteFloat("A", "y", 2.5);
  ini.WriteString("B", "z", "1");
  rtl::TStringList keys;
  ini.ReadSection("A", &keys);
  EXPECT_EQ(keys.GetCommaText(), "x,y");
  // The list still holds x and y from ReadSection. The result has just the two new entries, so the
  // call replaces the content and does not append.
  ini.ReadSectionValues("A", &keys);
  EXPECT_EQ(keys.GetCommaText(), "x=1,y=2.5");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "y", 0), 2.5);
  ini.DeleteKey("A", "x");
  EXPECT_FALSE(ini.ValueExists("A", "x"));
  ini.EraseSection("B");
  // A second object reads the file while the first is still alive, so the erasure must already be
  // on disk.
  EXPECT_FALSE(TIniFile(Path("s.ini")).SectionExists("B"));
}

TEST_F(IniFile, TextsAFileCannotHoldAreRefused) {
  TIniFile ini(Path("bad.ini"));
  ini.WriteString("S", "ok", "1");
  // Each refused text would change how the file is read back: a line break starts a new line, an
  // equals sign in a name moves the split, and a bracket ends the section header early.
  EXPECT_THROW(ini.WriteString("S", "line", "two\nlines"), EIniFileException);
  EXPECT_THROW(ini.WriteString("S", "a=b", "v"), EIniFileException);
  EXPECT_THROW(ini.WriteString("S", "", "v"), EIniFileException);
  EXPECT_THROW(ini.WriteString("S]", "k", "v"), EIniFileException);
  EXPECT_EQ(TIniFile(Path("bad.ini")).ReadString("S", "ok", ""), "1") << "nothing was lost";
}

TEST_F(IniFile, MemIniFileWritesOnlyOnUpdate) {
  TMemIniFile mem(Path("mem.ini"));
  mem.WriteString("S", "k", "v");
  EXPECT_FALSE(fs::exists(Path("mem.ini")));
  mem.UpdateFile();
  EXPECT_EQ(Read(Path("mem.ini")), "[S]\nk=v\n");
}

TEST_F(Registry, ValuesRoundTripUnderBothRoots) {
  // TRegistry takes no path itself. The file behind it is a setting shared by the whole process,
  // which is why the test puts it back to empty at the end.
  SetRegistryFileName(Path("registry.ini"));
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\ZQ\\IWZQJQ", true));
    reg.WriteString("RootDir", "/opt/zq dir");
    // An empty name is valid here and stands for the key's default value, whereas TIniFile refuses
    // an empty name.
    reg.WriteString("", "default value");
    reg.WriteInteger("Count", 3);
    // The same path under another root is a separate key, so it has to be opened again, and its
    // RootDir does not replace the first one.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\ZQ\\IWZQJQ", true));
    reg.WriteString("RootDir", "/machine");
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\ZQ\\IWZQJQ"));
  EXPECT_EQ(reg.ReadString("RootDir"), "/opt/zq dir");
  EXPECT_EQ(reg.ReadString(""), "default value");
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_EQ(reg.ReadInteger("Count"), 3);
  // Text that is no number throws here, whereas TIniFile::ReadInteger falls back to its default.
  EXPECT_THROW(reg.ReadInteger("RootDir"), ERegistryException);
  EXPECT_EQ(reg.ValueNames(), (std::vector<std::string>{"RootDir", "", "Count"}));
  rtl::TStringList names;
  reg.GetValueNames(&names);
  EXPECT_EQ(names.GetCount(), 3);
  EXPECT_THROW(reg.WriteString("RootDir", "x"), ERegistryException) << "read-only";
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\ZQ\\IWZQJQ"));
  EXPECT_EQ(reg.ReadString("RootDir"), "/machine");
  SetRegistryFileName("");
}

TEST_F(Registry, KeysExistOpenAndDelete) {
  SetRegistryFileName(Path("reg.ini"));
  TRegistry reg;
  EXPECT_FALSE(reg.KeyExists("Software\\A"));
  EXPECT_FALSE(reg.OpenKey("Software\\A", false));
  EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\A"));
  ASSERT_TRUE(reg.OpenKey("Software\\A\\B", true));
  EXPECT_EQ(reg.GetCurrentPath(), "Software\\A\\B");
  EXPECT_TRUE(reg.KeyExists("\\Software\\A")) << "a parent of a key exists";
  EXPECT_TRUE(reg.KeyExists("\\software\\a\\b")) << "case-insensitive";
  // Software\AB begins with the same characters as Software\A, so the parent check must compare
  // whole path parts.
  EXPECT_FALSE(reg.KeyExists("\\Software\\AB"));
  // Relative to the open key.
  ASSERT_TRUE(reg.OpenKey("C", true));
  EXPECT_EQ(reg.GetCurrentPath(), "Software\\A\\B\\C");
  // While a key is open, a path without a leading backslash continues from it. After closing,
  // Software\A starts at the root again.
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey("Software\\A", false));
  // Just direct children are listed: B is, but C below it is not.
  EXPECT_EQ(reg.KeyNames(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(reg.HasSubKeys());
  EXPECT_TRUE(reg.DeleteKey("\\Software\\A\\B"));
  // Deleting B takes its subkey C along.
  EXPECT_FALSE(reg.KeyExists("\\Software\\A\\B\\C"));
  EXPECT_THROW(reg.OpenKey("Bad[Name", true), ERegistryException);
  EXPECT_THROW(reg.WriteString("a=b", "v"), ERegistryException);
  TRegistry closed;
  // With no key open, writing throws while reading gives an empty text.
  EXPECT_THROW(closed.WriteString("x", "v"), ERegistryException);
  EXPECT_EQ(closed.ReadString("x"), "");
  SetRegistryFileName("");
}

TEST(RegistryFile, WithoutAHomeSettingTheUsersHomeFromThePasswordDatabaseNeverTheCurrentFolder) {
  testsupport::TSettingGuard keepHome = testsupport::TSettingGuard::Environment("HOME");
  testsupport::TSettingGuard keepFile = testsupport::TSettingGuard::Environment("ZQ_REGISTRY_FILE");
  testsupport::TSettingGuard keepName{&RegistryFileName, &SetRegistryFileName};
  SetRegistryFileName("");
  ::unsetenv("ZQ_REGISTRY_FILE");
  // The password database gives the home folder whatever HOME says. The result lies in storage
  // that later calls may overwrite, so the path is copied into a string right away.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string own = std::string(user->pw_dir) + "/.config/iwzqjq/registry.ini";
  struct TCase {
    const char* Home;  // nullptr: not set
    std::string File;
  };
  for (const TCase& c :
       {TCase{nullptr, own}, TCase{"", own}, TCase{"/home/other", "/home/other/.config/iwzqjq/registry.ini"}}) {
    // An unset HOME and an empty one are different states, yet both must lead to the password
    // database. The branch also keeps the null pointer away from setenv.
    if (c.Home)
      ::setenv("HOME", c.Home, 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(RegistryFileName(), c.File) << (c.Home ? c.Home : "(not set)");
  }
}
