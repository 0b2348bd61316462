// Whole-file reads of outside files: sizes at and around the limit, what is
// not a file, and a file whose size the system does not know beforehand.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_folder.h"

namespace {

TEST(ReadRegularFile, SizesKindsAndTheLimit) {
  TempFolder folder;
  const std::string big(70000, 'x');  // more than one read's worth on most systems
  write_file(folder.path / "empty", "");
  write_file(folder.path / "small", "abc");
  write_file(folder.path / "big", big);
  std::filesystem::create_directories(folder.path / "folder");
  // A named pipe without a writer: opening it must not wait for one.
  ASSERT_EQ(::mkfifo((folder.path / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::size_t limit;
    ReadResult result;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", 100, ReadResult::Read, ""},
      {"small", 100, ReadResult::Read, "abc"},
      {"small", 3, ReadResult::Read, "abc"},  // exactly the limit
      {"small", 2, ReadResult::TooLarge, ""},
      {"big", 1u << 20, ReadResult::Read, big},
      {"big", big.size() - 1, ReadResult::TooLarge, ""},
      {"missing", 100, ReadResult::Missing, ""},
      {"folder", 100, ReadResult::NotAFile, ""},
      {"pipe", 100, ReadResult::NotAFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    std::string out = "left over";
    FileCheck check;
    EXPECT_EQ(read_regular_file((folder.path / c.name).c_str(), c.limit, out, check), c.result);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(ReadRegularFile, AFileLargerThanItsReportedSizeIsReadWholeOrRefused) {
  // The kernel's status files report a size of 0 and hold a few hundred bytes.
  const char* path = "/proc/self/status";
  FileCheck check;
  std::string out;
  if (read_regular_file(path, 1u << 20, out, check) == ReadResult::Missing) GTEST_SKIP() << "no " << path;
  EXPECT_EQ(check.size, 0u);
  EXPECT_NE(out.find("Name:"), std::string::npos);
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(read_regular_file(path, 16, out, check), ReadResult::TooLarge);
  EXPECT_TRUE(out.empty());
}

}  // namespace
