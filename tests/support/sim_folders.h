// Simulator folders for the simulator's tests: each test process keeps its
// folders under one root of its own, removed when the tests end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

inline std::filesystem::path sim_folders_root() {
  return std::filesystem::temp_directory_path() / ("korvale-sim-test-" + std::to_string(getpid()));
}

struct SimFoldersCleanup : ::testing::Environment {
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(sim_folders_root(), ec);
  }
};
[[maybe_unused]] inline ::testing::Environment* const sim_folders_cleanup =
    ::testing::AddGlobalTestEnvironment(new SimFoldersCleanup);

// A path for a simulator folder named `name` that does not exist yet (its
// root does).
inline std::string temp_folder(const std::string& name) {
  const std::filesystem::path p = sim_folders_root() / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

// A file of a simulator folder (or beside a script) read whole ("" when it
// cannot be read), and written whole with its folders made as needed.
inline std::string read_folder_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_folder_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
