/*
 * Writes a whole file into a sibling path-plus-".tmp" file, and renames it over the target only
 * after the write, the flush and the close have all succeeded.
 */
#include "platform/text_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool write_file_atomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  const std::string temp = path + ".tmp";
  std::FILE* fp = std::fopen(temp.c_str(), "wb");
  if (fp == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  ok = std::fflush(fp) == 0 && ok;
  ok = std::fclose(fp) == 0 && ok;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  // On any failure the temporary file is deleted, so nothing is left beside the target.
  if (!ok) std::filesystem::remove(temp, ec);
  return ok;
}
