// Arrows point down: what every unit stands on (src/frame, src/host,
// src/platform) includes nothing from the rooms above it (the systems, sound,
// guidance, the cockpit's orchestration, or any room still to come).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each prefix ends in a slash, so "framework/x.h" does not count as "frame/".
constexpr std::string_view GroundRooms[] = {"frame/", "host/", "platform/"};

// The quoted include of one line ("" when the line includes nothing or a
// system header).
std::string quoted_include(std::string_view line) {
  // Skips blanks, requires '#', allows blanks before "include", then requires a double quote, and
  // returns the text between the quotes. For example, "  #  include  \"sound/gpws.h\"" gives
  // "sound/gpws.h". Angle-bracket includes and commented-out lines return empty.
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string_view::npos || line.substr(i, 7) != "include") return {};
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string_view::npos || line[i] != '"') return {};
  const std::size_t end = line.find('"', i + 1);
  if (end == std::string_view::npos) return {};
  return std::string(line.substr(i + 1, end - i - 1));
}

// An empty result means the line has no quoted include, so it is not upward. Any other path counts
// as upward unless it starts with a ground prefix, so "../systems/fuel.h" is upward.
bool reaches_up(const std::string& included) {
  if (included.empty()) return false;
  for (std::string_view room : GroundRooms) {
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    if (included.rfind(room, 0) == 0) return false;
  }
  return true;
}

struct IncludeCase {
  const char* line;
  bool up;
};
// Lets gtest print the tested line in its output instead of the struct's raw bytes.
void PrintTo(const IncludeCase& p, std::ostream* os) { *os << p.line; }

class IncludeLine : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeLine, IsUpwardWhenItNamesARoomAboveTheGround) {
  EXPECT_EQ(reaches_up(quoted_include(GetParam().line)), GetParam().up);
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeLine,
                         ::testing::Values(IncludeCase{"#include \"frame/controls.h\"", false},
                                           IncludeCase{"#include \"host/ids.h\"", false},
                                           IncludeCase{"#include \"platform/profile.h\"", false},
                                           IncludeCase{"#include <vector>", false},
                                           IncludeCase{"// #include \"systems/fuel.h\"", false},
                                           IncludeCase{"#include \"systems/fuel.h\"", true},
                                           IncludeCase{"#include \"cockpit/cockpit.h\"", true},
                                           IncludeCase{"  #  include  \"sound/gpws.h\"  // the GPWS", true},
                                           IncludeCase{"#include \"guidance/art.h\"", true},
                                           IncludeCase{"#include \"../systems/fuel.h\"", true},
                                           IncludeCase{"#include \"framework/x.h\"", true},
                                           IncludeCase{"#include \"nav/ons.h\"", true}));

TEST(Layering, TheGroundIncludesNothingFromAbove) {
  // The source root comes from KORVALE_SOURCE_DIR, so the scan reads the tree on disk, not the
  // built files.
  const std::filesystem::path src = std::filesystem::path(KORVALE_SOURCE_DIR) / "src";
  int files = 0;
  for (std::string_view room : GroundRooms) {
    const std::filesystem::path dir = src / room;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      // n counts lines from 1 so the failure message gives each offending line's number.
      for (int n = 1; std::getline(in, line); ++n) {
        const std::string included = quoted_include(line);
        EXPECT_FALSE(reaches_up(included))
            << entry.path().lexically_relative(src).string() << ":" << n << " includes \"" << included << "\"";
      }
    }
  }
  // Without this check, a wrong root or empty folders would let the test pass with nothing
  // scanned.
  EXPECT_GT(files, 10);  // the scan found the ground's files
}

}  // namespace
