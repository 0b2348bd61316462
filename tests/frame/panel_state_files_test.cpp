// The panel-state file when it is not the plain file the module writes: a
// named pipe or a folder in its place, a symbolic link, a read-only file, a
// file saved as "Unicode" text, a file at or near the size limit, and
// leftovers of an interrupted save. Each case starts from a file that says
// "sound=1" (the default is 0), connects, changes an option and disconnects.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "frame/panel_state.h"
#include "platform/profile.h"
#include "support/cockpit_fixture.h"
#include "support/pipe_guard.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The default for sound is 0, so a sound_read of 1 shows this file was read and 0 shows it was
// treated as missing.
const std::string users_file = "[OPTIONS]\nsound=1\n";

// ASCII text as UTF-16 behind its byte-order mark.
std::string utf16(std::string_view ascii, bool big_endian) {
  // Little-endian output puts each character before its zero byte, so "ab" becomes FF FE 'a' 0 'b'
  // 0.
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char ch : ascii) {
    out.push_back(big_endian ? '\0' : ch);
    out.push_back(big_endian ? ch : '\0');
  }
  return out;
}

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  // lstat reports a symbolic link itself rather than its target. A failed call gives mode 0, which
  // matches no file type.
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

struct Folder {
  fs::path root;
  fs::path ini() const { return root / "Gauges" / "Korvale.ini"; }
  fs::path tmp() const { return root / "Gauges" / "Korvale.ini.tmp"; }
  // From the Gauges folder, the relative link ../Settings/mine.ini reaches this path.
  fs::path elsewhere() const { return root / "Settings" / "mine.ini"; }
};

struct FileCase {
  const char* what;
  void (*make)(const Folder&);     // puts the file (or what stands for it) in place
  int32_t sound_read;              // the "sound" option after connect
  const char* note;                // a word of the one note about the file; "" for no note
  void (*between)(const Folder&);  // after connect, before disconnect (may be null)
  void (*check)(const Folder&);    // after disconnect
};
// Lets gtest name each parameterised case by its what text.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

const FileCase file_cases[] = {
    {"a named pipe is read as missing and left in place", [](const Folder& f) { ::mkfifo(f.ini().c_str(), 0644); }, 0,
     "named pipe", nullptr, [](const Folder& f) { EXPECT_TRUE(S_ISFIFO(mode_of(f.ini()))); }},
    {"a folder is read as missing and left in place", [](const Folder& f) { fs::create_directory(f.ini()); }, 0,
     "a folder", nullptr, [](const Folder& f) { EXPECT_TRUE(fs::is_directory(f.ini())); }},
    {"a symbolic link stays a link and its file gets the changes, keeping its mode",
     [](const Folder& f) {
       fs::create_directories(f.elsewhere().parent_path());
       write_file(f.elsewhere(), users_file);
       // The owner-only mode 0600 on the target is checked again after the save.
       fs::permissions(f.elsewhere(), fs::perms::owner_read | fs::perms::owner_write);
       fs::create_symlink("../Settings/mine.ini", f.ini());
     },
     1, "", nullptr,
     [](const Folder& f) {
       EXPECT_TRUE(fs::is_symlink(f.ini()));
       EXPECT_EQ(fs::read_symlink(f.ini()), "../Settings/mine.ini");
       const std::string mine = read_file(f.elsewhere());
       // rfind with position 0 is a starts-with test. The user's lines come first, and spacebar=1
       // joins OPTIONS right after sound=1.
       EXPECT_EQ(mine.rfind(users_file + "spacebar=1\n", 0), 0u) << mine;
       EXPECT_NE(mine.find("hotspots=1\n"), std::string::npos) << mine;
       EXPECT_EQ(mode_of(f.elsewhere()) & 07777, 0600u);
       EXPECT_FALSE(fs::exists(f.tmp()));
       // No temporary file may be left beside either the link or its target.
       EXPECT_FALSE(fs::exists(f.elsewhere().string() + ".tmp"));
     }},
    {"a read-only file stays as it is",
     [](const Folder& f) {
       write_file(f.ini(), users_file);
       fs::permissions(f.ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     1, "read-only", nullptr,
     [](const Folder& f) {
       EXPECT_EQ(read_file(f.ini()), users_file);
       EXPECT_EQ(mode_of(f.ini()) & 07777, 0444u);
     }},
    {"UTF-16 with carriage returns is read and written back so",
     [](const Folder& f) { write_file(f.ini(), utf16("[OPTIONS]\rsound=1\r", false)); }, 1, "", nullptr,
     [](const Folder& f) {
       const std::string bytes = read_file(f.ini());
       EXPECT_EQ(bytes.rfind(utf16("[OPTIONS]\rsound=1\rspacebar=1\r", false), 0), 0u);
       // substr(2) drops the byte-order mark from the pattern, since the mark appears only at the
       // start of the file.
       EXPECT_NE(bytes.find(utf16("hotspots=1\r", false).substr(2)), std::string::npos);
       // No line feed byte anywhere means the carriage-return-only line ends were kept, and an
       // even size means whole two-byte units.
       EXPECT_EQ(bytes.find('\n'), std::string::npos);
       EXPECT_EQ(bytes.size() % 2, 0u);
     }},
    {"big-endian UTF-16 with CRLF is read and written back so",
     [](const Folder& f) { write_file(f.ini(), utf16("[OPTIONS]\r\nsound=1\r\n", true)); }, 1, "", nullptr,
     [](const Folder& f) {
       const std::string bytes = read_file(f.ini());
       EXPECT_EQ(bytes.rfind(utf16("[OPTIONS]\r\nsound=1\r\nspacebar=1\r\n", true), 0), 0u);
       EXPECT_NE(bytes.find(utf16("[UNIT SYSTEM]\r\n", true).substr(2)), std::string::npos);
     }},
    {"a file over the size limit is neither read nor replaced",
     [](const Folder& f) { write_file(f.ini(), users_file + ";" + std::string(MaxProfileBytes, 'x') + "\n"); }, 0,
     "larger than", nullptr,
     [](const Folder& f) { EXPECT_EQ(fs::file_size(f.ini()), users_file.size() + MaxProfileBytes + 2); }},
    {"a file just under the limit is read and never saved past it",
     [](const Folder& f) {
       // The file is users_file.size() + 1 + (MaxProfileBytes - users_file.size() - 100) + 1,
       // which is MaxProfileBytes - 98 bytes. The check finds the same size afterwards, so adding
       // hotspots=1 and spacebar=1 did not produce a file past the limit, and load_profile still
       // accepts it.
       write_file(f.ini(), users_file + ";" + std::string(MaxProfileBytes - users_file.size() - 100, 'x') + "\n");
     },
     1, "grow past", nullptr,
     [](const Folder& f) {
       EXPECT_EQ(fs::file_size(f.ini()), MaxProfileBytes - 98);
       ProfileFile again;
       EXPECT_TRUE(load_profile(again, f.ini().string()));
     }},
    {"a temporary file left by an interrupted save is removed at the next start",
     [](const Folder& f) {
       write_file(f.ini(), users_file);
       // A truncated save is left under the temporary name, and the between check finds it already
       // gone after connect.
       write_file(f.tmp(), "[OPTIONS]\nsound=");
     },
     1, "", [](const Folder& f) { EXPECT_FALSE(fs::exists(f.tmp())); }, nullptr},
    {"a link planted at the temporary name is not written through",
     [](const Folder& f) {
       // The link to precious is planted after connect, just before the save. The check then needs
       // precious unchanged and a regular panel-state file holding hotspots=1.
       write_file(f.ini(), users_file);
       write_file(f.root / "precious", "precious\n");
     },
     1, "", [](const Folder& f) { fs::create_symlink(f.root / "precious", f.tmp()); },
     [](const Folder& f) {
       EXPECT_EQ(read_file(f.root / "precious"), "precious\n");
       EXPECT_FALSE(fs::is_symlink(f.ini()));
       EXPECT_NE(read_file(f.ini()).find("hotspots=1\n"), std::string::npos);
     }},
};

class PanelStateFile : public CockpitTest, public ::testing::WithParamInterface<FileCase> {
 protected:
  TempFolder dir;
  Folder folder;
  void SetUp() override {
    CockpitTest::SetUp();
    folder.root = dir.path;
    // Each case's paths live under the temporary folder, which the host reports as the simulator
    // folder.
    host().simulator_folder = dir.path.string();
    fs::create_directories(dir.path / "Gauges");
  }
};

TEST_P(PanelStateFile, NeitherHangsNorLosesTheUsersFile) {
  const FileCase& k = GetParam();
  k.make(folder);
  // A connect that blocked while opening the named pipe would hang the test, so it runs under
  // finishes_despite_pipe with the panel-state path.
  ASSERT_TRUE(finishes_despite_pipe([&] { connect(); }, folder.ini())) << "the connect waited on the named pipe";
  EXPECT_EQ(c().options.sound, k.sound_read);
  if (k.between != nullptr) k.between(folder);
  // Every case changes hotspots so that the disconnect has something to save.
  c().options.hotspots = 1;
  disconnect();
  if (k.check != nullptr) k.check(folder);

  int notes = 0;
  // Only notes with the subject panel state count. Each must name the file's path and contain the
  // case's word, and a case with an empty word must produce none.
  for (const auto& [subject, text] : host().notes) {
    if (subject != "panel state") continue;
    ++notes;
    EXPECT_NE(text.find(folder.ini().string()), std::string::npos) << text;
    EXPECT_NE(text.find(k.note), std::string::npos) << text;
  }
  EXPECT_EQ(notes, k.note[0] != '\0' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStateFile, ::testing::ValuesIn(file_cases));

// The file the host names in place of the module's own (the demo flight's)
// is read and saved instead, and the module's own is not touched.
TEST_F(PanelStateFile, HostNamedFileReplacesTheModulesOwn) {
  write_file(folder.ini(), users_file);
  write_file(dir.path / "Gauges" / "Korvale demo.ini", "[OPTIONS]\nsound=0\nhotspots=1\n");
  // The host names the file relative to the simulator folder, with backslash separators.
  host().panel_state_file = ".\\Gauges\\Korvale demo.ini";
  connect();
  EXPECT_EQ(c().options.sound, 0);
  EXPECT_EQ(c().options.hotspots, 1);
  c().options.language = 0;
  disconnect();
  // The module's own file stays byte for byte as the user wrote it.
  EXPECT_EQ(read_file(folder.ini()), users_file);
  EXPECT_NE(read_file(dir.path / "Gauges" / "Korvale demo.ini").find("language=0"), std::string::npos);
}

}  // namespace
