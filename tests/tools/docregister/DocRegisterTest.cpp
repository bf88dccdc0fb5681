// The help registration tool run as a program: copied into a temporary folder
// (the command file lies beside it), with a registry file of its own and the
// recording stub standing in for the IDE's utility.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"

namespace fs = std::filesystem;

namespace {

// The tool searches a fixed list of nine versions; these are its first two and its last two. The
// spelling must match that list exactly, since the tool never opens a key outside it.
constexpr const char* kKey14 = "Software\\Embarcadero\\BDS\\14.0";
constexpr const char* kKey12 = "Software\\Embarcadero\\BDS\\12.0";
constexpr const char* kKey6 = "Software\\CodeGear\\BDS\\6.0";
constexpr const char* kKey5 = "Software\\Borland\\BDS\\5.0";

struct TIdeKey {
  vcl::HKEY Root;
  const char* Key;
  // Written as it stands, so a trailing "/" reaches the registry and exercises the tool's joining
  // of paths.
  std::string Folder;  // "RootDir": this folder below the fixture's "ide/"
};

// A tool, its command file, IDE folders and a registry, all in one temporary
// folder that goes when the test ends.
class TToolFolder {
 public:
  // The tool looks for its command file beside its own executable, so it is copied into "prog/"
  // and not run from the build folder. `mkdtemp` fills in the X's in place and therefore needs the
  // writable buffer.
  TToolFolder() {
    std::string tmpl = rtl::GetTempPath() + "docregister-XXXXXX";
    FDir = ::mkdtemp(tmpl.data());
    fs::create_directories(FDir + "/prog");
    fs::copy_file(ZQ_DOCREGISTER_PATH, Tool());
    // The registry file name is shared by the whole process, so the old one must be taken before
    // it is replaced. The redirection makes `AddKey` write into the fixture; the child process
    // learns the same name from `Run`.
    FSavedRegistry = vcl::RegistryFileName();
    vcl::SetRegistryFileName(Registry());
  }
  ~TToolFolder() {
    vcl::SetRegistryFileName(FSavedRegistry);
    fs::remove_all(FDir);
  }
  std::string Dir() const { return FDir; }
  std::string Tool() const { return FDir + "/prog/docregister"; }
  std::string CommandFile() const { return FDir + "/prog/h2reg.ini"; }
  std::string Registry() const { return FDir + "/registry.ini"; }
  std::string Record() const { return FDir + "/record.txt"; }
  // Mirrors the path the tool builds from "RootDir". With `folder` given without a delimiter, the
  // result also fits a key written as "ide14/", because the tool adds no second one.
  std::string Utility(const std::string& folder) const { return FDir + "/ide/" + folder + "/Help/Doc/H2Reg.exe"; }

  // Writes the key whether or not a utility exists there, so a case can set up a key that leads
  // nowhere. A failed ASSERT leaves only this method, not the test that called it.
  void AddKey(const TIdeKey& k) const {
    vcl::TRegistry reg;
    reg.SetRootKey(k.Root);
    ASSERT_TRUE(reg.OpenKey(k.Key, true));
    reg.WriteString("RootDir", FDir + "/ide/" + k.Folder);
  }
  // `copy_file` carries the permission bits over, so the stub stays executable. It throws when the
  // target exists, so call this once per folder.
  void AddUtility(const std::string& folder) const {
    fs::create_directories(FDir + "/ide/" + folder + "/Help/Doc");
    fs::copy_file(ZQ_RECORDING_STUB_PATH, Utility(folder));
  }
  // The content does not matter: the tool only checks that the file exists and passes its path on,
  // and the stub never opens it.
  void AddCommandFile() const { rtl::WriteAllText(CommandFile(), "[Commands]\n"); }

  /// Runs the tool in the fixture's folder; `before` goes ahead of it (a
  /// program that changes its environment).
  rtl::TProcessResult Run(const std::vector<std::string>& params, std::vector<std::string> env = {},
                          std::vector<std::string> before = {}) const {
    // What stands in `before` becomes the program that is started, and the tool is its argument:
    // {"env", "--ignore-signal=CHLD"} with "/u" gives env, the option, the tool's path, "/u". Such
    // a program replaces itself with the tool, so the exit code is still the tool's.
    std::vector<std::string> argv = std::move(before);
    argv.push_back(Tool());
    argv.insert(argv.end(), params.begin(), params.end());
    rtl::TProcessOptions options;
    options.WorkingDir = FDir;
    // `SetRegistryFileName` reaches this process only; the child needs the setting. A `before`
    // such as "env -u ZQ_REGISTRY_FILE" takes it away again before the tool starts.
    env.push_back("ZQ_REGISTRY_FILE=" + Registry());
    // Meant for the stub, which inherits it through the tool.
    env.push_back("ZQ_STUB_RECORD=" + Record());
    options.Env = std::move(env);
    options.TimeoutMs = 60000;
    return rtl::ExecuteProcess(argv, options);
  }
  // The stub's argument vector, its own path first; empty when it never ran.
  std::vector<std::string> Recorded() const {
    // A stub that ran without parameters still records its own path, so an empty result can only
    // mean that nothing was started.
    if (!rtl::FileExists(Record())) return {};
    std::string text = rtl::ReadAllText(Record());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Counts line ends, not text between them, so an empty argument survives: "p\n\n-r\n" gives
    // "p", "" and "-r". An argument that itself held a line break would come back as two.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(text.substr(start, nl - start));
    return lines;
  }

 private:
  std::string FDir;
  std::string FSavedRegistry;
};

// The cases fill this by position, so a new or moved field must be followed in every row.
struct TCase {
  const char* Name;
  std::vector<std::string> Params;
  std::vector<TIdeKey> Keys;
  // Independent of `Keys`: a key whose folder is not listed here is one without the utility.
  std::vector<std::string> Utilities;  // IDE folders that hold the utility
  bool CommandFile;
  std::vector<std::string> Env;     // for the stub
  int ExitCode;
  // When empty, the record must be empty too and `Args` is not looked at.
  std::string Started;              // the IDE folder whose utility ran, "" none
  std::vector<std::string> Args;    // after the utility's path; "<ini>" is the command file
  std::string Output;               // "<dir>" is the fixture's folder
};

// How the tool's messages show the registry file's form.
const std::string kExample =
    "  [HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\14.0]\n"
    "  RootDir=/path/to/the/IDE\n";

// Spelled out again instead of calling `Usage()`, so that an unintended change of the text is
// noticed; a deliberate one has to be made in both places. It must stay below `kExample`, which it
// reads while being initialized.
const std::string kUsage =
    "Usage: docregister [-u | /u] [parameter ...]\n"
    "       docregister -h | --help | /?\n"
    "\n"
    "Registers the components' help with the IDE's help system, or removes it\n"
    "with -u or /u (either case), by running the IDE's help registration utility\n"
    "<RootDir>/Help/Doc/H2Reg.exe on \"h2reg.ini\" beside this program. Every\n"
    "parameter reaches the utility as it stands; \"-r\" follows unless removing.\n"
    "\n"
    "<RootDir> is the value \"RootDir\" of the first IDE key, from\n"
    "Software\\Embarcadero\\BDS\\14.0 down to Software\\Borland\\BDS\\5.0, under\n"
    "HKEY_CURRENT_USER, then HKEY_LOCAL_MACHINE, whose utility exists. The keys are\n"
    "read from the registry file ~/.config/iwzqjq/registry.ini (setting\n"
    "ZQ_REGISTRY_FILE), for example:\n" +
    kExample +
    "\n"
    "Exit codes: the utility's own; 128 + the signal that ended it; 1 no utility;\n"
    "2 no \"h2reg.ini\" beside this program; 99 the utility could not start.\n";

// Together with `kIn14` the smallest setup in which the search succeeds.
const std::vector<TIdeKey> kOne14 = {{vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14"}};
const std::vector<std::string> kIn14 = {"ide14"};

// Each case compares the exit code, the whole output and the stub's whole argument vector, so an
// extra message or a reordered argument fails as well.
TEST(DocRegister, RunsTheFirstUtilityWithTheParametersAsTheyStand) {
  // The removal switch is exactly two characters, so "-ux", "u", "/uu" and "--u" pass through and
  // "-r" still follows them. Where 14.0 must beat 12.0, the older key is written first, so that
  // the order in the file cannot produce the right answer by chance. The case without a command
  // file needs a key and a utility, because the search comes first and would otherwise end with 1.
  // Signal 15 is expected as 128 + 15 = 143.
  const TCase cases[] = {
      {"no parameters registers", {}, kOne14, kIn14, true, {}, 0, "ide14", {"-r", "CmdFile=<ini>"}, ""},
      {"/U removes", {"/U"}, kOne14, kIn14, true, {}, 0, "ide14", {"/U", "CmdFile=<ini>"}, ""},
      {"-u removes", {"-u"}, kOne14, kIn14, true, {}, 0, "ide14", {"-u", "CmdFile=<ini>"}, ""},
      {"/u among others", {"x", "/u", "y"}, kOne14, kIn14, true, {}, 0, "ide14", {"x", "/u", "y", "CmdFile=<ini>"}, ""},
      {"-U removes", {"-U"}, kOne14, kIn14, true, {}, 0, "ide14", {"-U", "CmdFile=<ini>"}, ""},
      {"near the switch registers",
       {"-ux", "u", "/uu", "--u"}, kOne14, kIn14, true, {}, 0, "ide14",
       {"-ux", "u", "/uu", "--u", "-r", "CmdFile=<ini>"}, ""},
      {"blanks and metacharacters stay inside their argument",
       {"a b", "", "$(touch x); \"q\" *"}, kOne14, kIn14, true, {}, 0, "ide14",
       {"a b", "", "$(touch x); \"q\" *", "-r", "CmdFile=<ini>"}, ""},
      {"14.0 without the utility falls to 12.0",
       {}, {{vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14"}, {vcl::HKEY_LOCAL_MACHINE, kKey12, "ide12"}},
       {"ide12"}, true, {}, 0, "ide12", {"-r", "CmdFile=<ini>"}, ""},
      {"14.0 before 12.0",
       {}, {{vcl::HKEY_LOCAL_MACHINE, kKey12, "ide12"}, {vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14"}},
       {"ide12", "ide14"}, true, {}, 0, "ide14", {"-r", "CmdFile=<ini>"}, ""},
      {"a current-user key beats every machine key",
       {}, {{vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14"}, {vcl::HKEY_CURRENT_USER, kKey5, "ide5"}},
       {"ide14", "ide5"}, true, {}, 0, "ide5", {"-r", "CmdFile=<ini>"}, ""},
      {"a current-user key without the utility gives way",
       {}, {{vcl::HKEY_CURRENT_USER, kKey14, "user14"}, {vcl::HKEY_LOCAL_MACHINE, kKey6, "ide6"}},
       {"ide6"}, true, {}, 0, "ide6", {"-r", "CmdFile=<ini>"}, ""},
      {"a folder ending in a delimiter", {}, {{vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14/"}}, kIn14, true, {}, 0,
       "ide14", {"-r", "CmdFile=<ini>"}, ""},
      {"no registry file gives 1 and names it", {}, {}, {}, true, {}, 1, "", {},
       "docregister: no registry file \"<dir>/registry.ini\" (setting ZQ_REGISTRY_FILE); it names the IDE's "
       "folder, for example:\n" + kExample},
      {"keys without the utility give 1 and name each path",
       {}, {{vcl::HKEY_CURRENT_USER, kKey12, "user12"}, {vcl::HKEY_LOCAL_MACHINE, kKey14, "ide14"}}, {}, true, {}, 1,
       "", {},
       "docregister: no H2Reg.exe at \"<dir>/ide/user12/Help/Doc/H2Reg.exe\" (the \"RootDir\" of "
       "HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\12.0)\n"
       "docregister: no H2Reg.exe at \"<dir>/ide/ide14/Help/Doc/H2Reg.exe\" (the \"RootDir\" of "
       "HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\14.0)\n"},
      {"versions the tool does not know give 1 and no RootDir is named",
       {}, {{vcl::HKEY_LOCAL_MACHINE, "Software\\Embarcadero\\BDS\\13.0", "ide13"},
            {vcl::HKEY_LOCAL_MACHINE, "Software\\Embarcadero\\BDS\\15.0", "ide15"}},
       {"ide13", "ide15"}, true, {}, 1, "", {},
       "docregister: no IDE key with a \"RootDir\" in \"<dir>/registry.ini\" (keys Software\\Embarcadero\\BDS\\14.0 "
       "down to Software\\Borland\\BDS\\5.0, under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE), for example:\n" +
           kExample},
      {"no command file gives 2, names it and starts nothing", {}, kOne14, kIn14, false, {}, 2, "", {},
       "docregister: no command file \"<dir>/prog/h2reg.ini\" beside the program\n"},
      {"--help prints the usage and starts nothing", {"--help"}, kOne14, kIn14, true, {}, 0, "", {}, kUsage},
      {"-h prints the usage", {"-h"}, {}, {}, false, {}, 0, "", {}, kUsage},
      {"/? among others prints the usage", {"/u", "/?"}, kOne14, kIn14, true, {}, 0, "", {}, kUsage},
      {"the utility's exit code comes back", {}, kOne14, kIn14, true, {"ZQ_STUB_EXIT=7"}, 7, "ide14",
       {"-r", "CmdFile=<ini>"}, ""},
      {"a utility ended by a signal gives 128 + the signal", {}, kOne14, kIn14, true, {"ZQ_STUB_SIGNAL=15"}, 143,
       "ide14", {"-r", "CmdFile=<ini>"}, ""},
      {"the utility writes on the tool's own output", {}, kOne14, kIn14, true, {"ZQ_STUB_SAY=Registered.\n"}, 0,
       "ide14", {"-r", "CmdFile=<ini>"}, "Registered.\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new fixture for each case: a record or key left by the previous one would falsify the
    // result.
    TToolFolder folder;
    for (const TIdeKey& k : c.Keys) folder.AddKey(k);
    for (const std::string& u : c.Utilities) folder.AddUtility(u);
    if (c.CommandFile) folder.AddCommandFile();

    rtl::TProcessResult r = folder.Run(c.Params, c.Env);
    EXPECT_EQ(r.ExitCode, c.ExitCode);
    // The folder's name is random, so the expected text can only name it through the placeholder.
    // The output covers the utility's words too, since it writes to the tool's own streams.
    EXPECT_EQ(r.Output, rtl::StringReplace(c.Output, "<dir>", folder.Dir(), rtl::rfReplaceAll));
    // Stays empty when no utility should run, which is what `Recorded` answers without a record
    // file.
    std::vector<std::string> expected;
    if (!c.Started.empty()) {
      expected.push_back(folder.Utility(c.Started));
      for (const std::string& a : c.Args) expected.push_back(a == "CmdFile=<ini>" ? "CmdFile=" + folder.CommandFile() : a);
    }
    EXPECT_EQ(folder.Recorded(), expected);
  }
}

// The search asks only whether the file exists, so it settles on this one and the failure comes
// from starting it. That raises an exception, which `main` prints with its class name and turns
// into 99.
TEST(DocRegister, AnUtilityThatCannotStartIsReportedWith99) {
  TToolFolder folder;
  folder.AddKey(kOne14.front());
  folder.AddCommandFile();
  fs::create_directories(fs::path(folder.Utility("ide14")).parent_path());
  rtl::WriteAllText(folder.Utility("ide14"), "not a program");
  // Replaces the whole mode. Without any execute bit the start is refused even to the superuser,
  // so the test holds for every user.
  fs::permissions(folder.Utility("ide14"), fs::perms::owner_read | fs::perms::owner_write);

  rtl::TProcessResult r = folder.Run({"/u"});
  EXPECT_EQ(r.ExitCode, 99);
  EXPECT_EQ(r.Output, "EOSError: Cannot run \"" + folder.Utility("ide14") + "\": Permission denied\n");
  EXPECT_EQ(folder.Recorded(), std::vector<std::string>{});
}

TEST(DocRegister, WithoutAHomeSettingTheRegistryFileIsNeverTheCurrentFolders) {
  // The folder the tool starts in holds a registry file that leads to a
  // utility: read from there, any folder's owner could run a program as the user.
  TToolFolder folder;
  // This is the fixture's own file name, set by its constructor; the name from before the fixture
  // is put back by the destructor.
  const std::string saved = vcl::RegistryFileName();
  // Redirected for the one `AddKey` below, so that the key lands in the decoy file.
  vcl::SetRegistryFileName(folder.Dir() + "/.config/iwzqjq/registry.ini");
  folder.AddKey(kOne14.front());
  vcl::SetRegistryFileName(saved);
  folder.AddUtility("ide14");
  // With utility and command file in place, a tool that read the decoy would get as far as running
  // the stub and leave a record.
  folder.AddCommandFile();
  // The user database gives the home folder without the HOME setting, which is what the tool is
  // expected to fall back on.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string own = std::string(user->pw_dir) + "/.config/iwzqjq/registry.ini";
  // HOME is once missing and once present but empty; an empty one would turn the path into
  // "/.config/..." if it were simply put in front.
  for (const std::vector<std::string>& before : {std::vector<std::string>{"env", "-u", "HOME", "-u", "ZQ_REGISTRY_FILE"},
                                                 std::vector<std::string>{"env", "-u", "ZQ_REGISTRY_FILE", "HOME="}}) {
    // The third word differs between the two: "HOME" in the first, "ZQ_REGISTRY_FILE" in the
    // second.
    SCOPED_TRACE(before[2]);
    rtl::TProcessResult r = folder.Run({}, {}, before);
    EXPECT_EQ(folder.Recorded(), std::vector<std::string>{});
    EXPECT_EQ(r.Output.find(folder.Dir() + "/.config"), std::string::npos) << r.Output;
    // The user running the tests may have a registry file of their own, and the outcome then
    // depends on its content; the exact message is checked only without one.
    if (!rtl::FileExists(own)) {
      EXPECT_EQ(r.ExitCode, 1);
      EXPECT_EQ(r.Output, "docregister: no registry file \"" + own +
                              "\" (setting ZQ_REGISTRY_FILE); it names the IDE's folder, for example:\n" + kExample);
    }
  }
}

TEST(DocRegister, ACallerThatIgnoresChildSignalsStillGetsTheUtilitysExitCode) {
  // With SIGCHLD ignored (inherited from the caller) the system reaps the
  // utility itself and its exit status is gone unless the tool takes the
  // signal back.
  struct TExitCase {
    const char* Name;
    std::string Env;
    int ExitCode;
  } cases[] = {
      {"a failure", "ZQ_STUB_EXIT=7", 7},
      {"a signal", "ZQ_STUB_SIGNAL=15", 143},
      {"a success", "ZQ_STUB_EXIT=0", 0},
  };
  for (const TExitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TToolFolder folder;
    folder.AddKey(kOne14.front());
    folder.AddUtility("ide14");
    folder.AddCommandFile();
    // An ignored signal stays ignored across `exec`, so the tool starts with the setting that
    // `env` made.
    rtl::TProcessResult r = folder.Run({"/u"}, {c.Env}, {"env", "--ignore-signal=CHLD"});
    EXPECT_EQ(r.ExitCode, c.ExitCode);
    EXPECT_EQ(r.Output, "");
    EXPECT_EQ(folder.Recorded(),
              (std::vector<std::string>{folder.Utility("ide14"), "/u", "CmdFile=" + folder.CommandFile()}));
  }
}

// `sh -c` takes the argument after the script as "$0", here the tool's path, and `exec` makes the
// exit code the tool's own. No fixture is needed, because help is answered before the registry or
// the command file is looked for.
TEST(DocRegister, HelpThatCannotBeWrittenIsNoSuccess) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  rtl::TProcessOptions options;
  options.TimeoutMs = 60000;
  // Every write to /dev/full fails as on a full disk.
  rtl::TProcessResult r =
      rtl::ExecuteProcess({"/bin/sh", "-c", "exec \"$0\" -h >/dev/full", ZQ_DOCREGISTER_PATH}, options);
  // The text may sit in the stream's buffer until it is flushed, so the tool can notice the
  // failure only by flushing before it checks the stream.
  EXPECT_EQ(r.ExitCode, 99);
  // The counterpart: with an output that accepts the text, the same request succeeds.
  r = rtl::ExecuteProcess({ZQ_DOCREGISTER_PATH, "--help"}, options);
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Output, kUsage);
}

TEST(DocRegister, AProgramThatCannotTellItsOwnFolderLooksForNoCommandFileElsewhere) {
  // Below a path longer than the system gives a program's own path for, the
  // tool does not know its folder; the command file is then nowhere, least
  // of all "/h2reg.ini". The folders are made one step at a time, since the
  // whole path is too long to be named at once.
  TToolFolder folder;
  folder.AddKey(kOne14.front());
  folder.AddUtility("ide14");
  // 200 characters keep each name below the usual limit of 255. Ten steps make `near` about 2010
  // characters plus the fixture's folder, twelve make `below` 2413: each can be named alone, while
  // together they pass 4096.
  const std::string step(200, 'd');
  std::string near = folder.Dir();  // an absolute path that can still be named
  for (int i = 0; i < 10; ++i) near += "/" + step;
  fs::create_directories(near);
  std::string below = ".";  // from `near` to the tool's folder
  for (int i = 0; i < 12; ++i) below += "/" + step;
  ASSERT_GT(near.size() + below.size(), 4096u);
  // Each further folder is made and opened relative to the one before, so no call sees more than a
  // single name. The previous descriptor is closed in every round, leaving one open.
  int dir = ::open(near.c_str(), O_DIRECTORY | O_RDONLY);
  ASSERT_GE(dir, 0);
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(::mkdirat(dir, step.c_str(), 0755), 0);
    int next = ::openat(dir, step.c_str(), O_DIRECTORY | O_RDONLY);
    ::close(dir);
    ASSERT_GE(next, 0);
    dir = next;
  }
  // Copied by content, since a copy by path would need the name that is too long. The mode given
  // below makes the new file executable.
  const std::string tool = rtl::ReadAllText(ZQ_DOCREGISTER_PATH);
  int fd = ::openat(dir, "docregister", O_WRONLY | O_CREAT | O_TRUNC, 0755);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, tool.data(), tool.size()), static_cast<ssize_t>(tool.size()));
  ::close(fd);
  // The command file does lie beside the tool, so exit code 2 cannot come from its absence.
  fd = ::openat(dir, "h2reg.ini", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  ::close(dir);

  rtl::TProcessOptions options;
  // From here the relative path to the tool is short enough to start it. `folder.Run` cannot be
  // used, as it starts the copy in "prog/", so the settings are repeated.
  options.WorkingDir = near;
  options.Env = {"ZQ_REGISTRY_FILE=" + folder.Registry(), "ZQ_STUB_RECORD=" + folder.Record()};
  options.TimeoutMs = 60000;
  rtl::TProcessResult r = rtl::ExecuteProcess({below + "/docregister"}, options);
  // The key and the utility exist, so the search succeeds and the unknown folder is what stops the
  // tool.
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_EQ(r.Output, "docregister: cannot tell this program's own folder, where the command file \"h2reg.ini\" lies\n");
  EXPECT_EQ(folder.Recorded(), std::vector<std::string>{});
}

TEST(DocRegister, AnUnreadableRegistryFileIsNamedAsSuch) {
  TToolFolder folder;
  folder.AddKey(kOne14.front());
  folder.AddUtility("ide14");
  folder.AddCommandFile();
  std::vector<std::string> before;
  if (::geteuid() == 0) {
    // The superuser reads every file: the tool runs as nobody instead.
    if (!rtl::FileExists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run the tool as another user";
    // Clearing the groups matters as well: the superuser's supplementary groups would otherwise
    // remain with the new user.
    before = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // `mkdtemp` makes the folder accessible to its owner alone. The other user must be able to
    // pass through it to start the tool and to see that the registry file exists; otherwise a
    // different message would come.
    fs::permissions(folder.Dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  }
  // Only after `AddKey`, which still has to work on the file. The file remains visible, so the
  // tool finds it and then fails to open it for reading, which keeps this case apart from a
  // missing registry file.
  fs::permissions(folder.Registry(), fs::perms::owner_write);

  rtl::TProcessResult r = folder.Run({}, {}, before);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Output, "docregister: cannot read the registry file \"" + folder.Registry() + "\": Permission denied\n");
  EXPECT_EQ(folder.Recorded(), std::vector<std::string>{});
}

}  // namespace
