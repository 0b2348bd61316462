// Whole text files the cockpit writes for the user (the departure plan).
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to `path` through a temporary file in the same folder that
// is renamed into place: the old file stays whole when anything fails. An
// empty path fails. Returns true when the new file is in place.
bool write_file_atomically(const std::string& path, std::string_view bytes);
