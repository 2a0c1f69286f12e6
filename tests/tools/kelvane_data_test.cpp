// `kelvane-data generate` and `info` as a user runs them, and the client starting on
// the result.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo_install.h"
#include "demo_ports.h"

namespace kv::tools_test {

// Runs the kelvane-data tool, and the client when one is built, through a shell as a user would,
// and checks exit statuses, output text and the files written. RunCommand captures stdout and
// stderr together with the exit status. Most tests read the single install given by
// SharedDemoInstall. Tests that change files copy it into a scratch directory from
// MakeScratchDirectory and delete that afterwards with RemoveDirectory.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  // The 2>&1 folds stderr into the same pipe, so error messages land in output. If popen fails,
  // the result keeps its default fields.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, read);
  int status = ::pclose(pipe);
  // A command ended by a signal yields -1 instead of an exit code.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string MakeScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvtoolsXXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, which the writable data() allows. On failure an empty
  // string comes back, and RemoveDirectory ignores it.
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveDirectory(const std::string& dir) {
  std::error_code ignored;
  // remove_all reports errors through ignored instead of throwing, so cleanup never fails a test.
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

namespace {

// `kelvane-data` run with `arguments`.
CommandResult RunDataTool(const std::string& arguments) {
  // Arguments are appended unquoted, so callers wrap paths with Quote.
  std::string command = KELVANE_DATA_BIN;
  command += ' ';
  command += arguments;
  return RunCommand(command);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const std::string& SharedDemoInstall() {
  // The function-local static is built once. Every test shares this install and must not change
  // it.
  static const std::string dir = KV_DEMO_INSTALL_DIR;
  return dir;
}

namespace {

const char* const kInstallFiles[] = {
    "map0.mul",     "staidx0.mul",  "statics0.mul", "artidx.mul", "art.mul",     "anim.idx",
    "anim.mul",     "soundidx.mul", "sound.mul",    "texidx.mul", "texmaps.mul", "gumpidx.mul",
    "gumpart.mul",  "multi.idx",    "multi.mul",    "skills.idx", "skills.mul",  "tiledata.mul",
    "verdata.mul",  "mzarizup.rle", "kv.cfg",       "login.cfg",  "hues.mul",    "palette.mul",
    "animdata.mul", "animinfo.mul", "radarcol.mul", "fonts.mul",  "unifont.mul", "light.mul",
    "lightidx.mul"};

TEST(KelvaneData, GenerateWritesEveryFileOfTheInstall) {
  const std::string& dir = SharedDemoInstall();
  for (const char* name : kInstallFiles) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + name)) << name;
  }
  // The exact sizes pin the format. The block check counts st_blocks in 512-byte units and needs
  // the map to take under 8 MiB on disk, so it must be written sparse.
  EXPECT_EQ(std::filesystem::file_size(dir + "/map0.mul"), 77070336u);
  EXPECT_EQ(std::filesystem::file_size(dir + "/tiledata.mul"), 1036288u);
  struct stat info {};
  ASSERT_EQ(::stat((dir + "/map0.mul").c_str(), &info), 0);
  EXPECT_LT(uint64_t(info.st_blocks) * 512, 8u * 1024 * 1024) << "the map should be sparse";
}

TEST(KelvaneData, ConfigurationLogsTheDemoAccountIntoTheDemoServer) {
  const std::string& dir = SharedDemoInstall();
  std::string config = ReadText(dir + "/kv.cfg");
  for (const char* line : {"AcctID=demo\n", "AcctPassword=qrz|\n", "autoLogIn=on\n",
                           "DefaultChar=0\n", "ShowIntroAnim=off\n"}) {
    EXPECT_NE(config.find(line), std::string::npos) << line;
  }
  // login.cfg must be exactly one line naming the demo login port.
  EXPECT_EQ(ReadText(dir + "/login.cfg"),
            "LoginServer=127.0.0.1," + std::to_string(demo::kLoginPort) + "\n");
}

TEST(KelvaneData, SameSeedSameBytesOtherSeedOtherDecoration) {
  std::string root = MakeScratchDirectory();
  // The shared install was written with the default seed.
  for (const char* run : {"again", "other --seed 8"}) {
    std::istringstream words(run);
    std::string name, seed;
    words >> name;
    std::getline(words, seed);
    CommandResult result = RunDataTool("generate --out " + Quote(root + "/" + name) + seed);
    ASSERT_EQ(result.status, 0) << result.output;
  }
  const std::string& first = SharedDemoInstall();
  for (const char* name : {"map0.mul", "staidx0.mul", "statics0.mul", "verdata.mul", "tiledata.mul",
                           "multi.mul", "mzarizup.rle"}) {
    EXPECT_EQ(ReadText(first + "/" + name), ReadText(root + "/again/" + name)) << name;
  }
  // Another seed must change the statics and leave tiledata as it is.
  EXPECT_NE(ReadText(first + "/statics0.mul"), ReadText(root + "/other/statics0.mul"));
  EXPECT_EQ(ReadText(first + "/tiledata.mul"), ReadText(root + "/other/tiledata.mul"));
  RemoveDirectory(root);
}

TEST(KelvaneData, InfoShowsTheInstallAndATownCell) {
  const std::string& dir = SharedDemoInstall();
  CommandResult summary = RunDataTool("info --home " + Quote(dir));
  ASSERT_EQ(summary.status, 0) << summary.output;
  EXPECT_NE(summary.output.find("map0.mul"), std::string::npos);
  EXPECT_NE(summary.output.find("393216"), std::string::npos);
  CommandResult cell = RunDataTool("info --home " + Quote(dir) + " --cell 1149 1147");
  ASSERT_EQ(cell.status, 0) << cell.output;
  // Querying one cell prints the tile's name and its flags.
  EXPECT_NE(cell.output.find("\"fountain\" flags Impassable|Animated"), std::string::npos)
      << cell.output;
  CommandResult bad = RunDataTool("info --cell 1 2");
  // Running info without --home ends with status 2, apart from the status 1 used for missing
  // files.
  EXPECT_EQ(bad.status, 2);
}

TEST(KelvaneData, IffListsTheElementsOfALanguageFile) {
  const std::string& dir = SharedDemoInstall();
  CommandResult codes = RunDataTool("iff " + Quote(dir + "/language/langcode.iff"));
  ASSERT_EQ(codes.status, 0) << codes.output;
  EXPECT_NE(codes.output.find("FORM DATA"), std::string::npos) << codes.output;
  // The leading spaces check how deeply the chunk is nested under its form.
  EXPECT_NE(codes.output.find("      CHUNK CODE ("), std::string::npos) << codes.output;
  CommandResult intro = RunDataTool("iff " + Quote(dir + "/language/ENU/intro.iff"));
  ASSERT_EQ(intro.status, 0) << intro.output;
  EXPECT_NE(intro.output.find("    CHUNK TIME (32 bytes)"), std::string::npos) << intro.output;
  CommandResult missing = RunDataTool("iff " + Quote(dir + "/language/none.iff"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("cannot open file <"), std::string::npos) << missing.output;
}

TEST(KelvaneData, InfoOnAnInstallWithoutAFileReportsIt) {
  std::string root = MakeScratchDirectory();
  // A private copy, so deleting a file leaves the shared install intact.
  std::filesystem::copy(SharedDemoInstall(), root + "/copy");
  std::filesystem::remove(root + "/copy/multi.idx");
  CommandResult result = RunDataTool("info --home " + Quote(root + "/copy"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(
      result.output.find("Unable to open file: Failed to open 'multi.idx' both from CD and HD."),
      std::string::npos)
      << result.output;
  RemoveDirectory(root);
}

#ifdef KELVANE_CLIENT_BIN
TEST(KelvaneData, ClientStartsOnTheDemoInstallAndStopsWithoutAFile) {
  std::string root = MakeScratchDirectory();
  std::filesystem::copy(SharedDemoInstall(), root + "/copy");
  std::string client = KELVANE_CLIENT_BIN;
  client += " --headless --run-for 1 --home ";
  CommandResult ok = RunCommand(client + Quote(root + "/copy"));
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(ok.output.find("Unable to open file"), std::string::npos) << ok.output;

  // The same copy passed the first run, so the missing statics file alone causes the failure.
  std::filesystem::remove(root + "/copy/statics0.mul");
  CommandResult missing = RunCommand(client + Quote(root + "/copy"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("Failed to open 'statics0.mul' both from CD and HD."),
            std::string::npos)
      << missing.output;
  EXPECT_NE(missing.output.find("Unable to open file"), std::string::npos);
  RemoveDirectory(root);
}
#endif

}  // namespace
}  // namespace kv::tools_test
