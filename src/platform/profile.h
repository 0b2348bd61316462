// Profile (INI) files held in memory, with the semantics of the Windows
// profile-string functions: sections and keys matched without regard to
// case, blanks around keys and values trimmed, the default when a key or the
// file is missing, reads truncated to the caller's buffer, writes that replace
// or add one key and keep every other line as it was (comments, order, line
// ends). Nothing is ever deleted and no comment is ever written.
//
// A file is loaded once (load_profile), read and written in memory as often
// as needed, and saved once (save_profile) through a temporary file renamed
// into place, so a crash never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ProfileLine {
  enum Kind : uint8_t { Other, Section, Key };
  // The raw line (without its line end) is text[begin, end); the trimmed
  // section or key name and the trimmed value are sub-ranges of it.
  uint32_t begin = 0, end = 0;
  uint32_t name_begin = 0, name_end = 0;
  uint32_t value_begin = 0, value_end = 0;
  uint32_t hash = 0;  // of the lower-case name, to pass over other names quickly
  Kind kind = Other;
  bool duplicate = false;  // a section header whose name an earlier header has
};

struct ProfileFile {
  // Every line's bytes live in `text`; a rewritten or added line appends its
  // new bytes and points its record there, so loading needs no per-line
  // allocation.
  std::string text;
  std::vector<ProfileLine> lines;
  std::string line_end = "\r\n";  // the file's own line end, kept on save
  bool bom = false;               // a UTF-8 byte-order mark, kept on save
  bool existed = false;           // the file was there and was read
  bool unreadable = false;        // the file is there but could not be read
  bool modified = false;          // changed since loaded or saved
  // The section found last. Sections are read one key after the other and
  // mostly in file order, so a look-up starts here and wraps around.
  mutable int32_t cursor = -1;
};

// Replaces the contents with the parsed `bytes` (any bytes are accepted).
void parse_profile(ProfileFile& file, std::string_view bytes);
// The file's bytes as they would be saved.
std::string serialise_profile(const ProfileFile& file);

// Reads the file at `path` into memory. A missing file gives an empty
// profile (every read returns its default); so does a file that cannot be
// read or is unreasonably large, which is then marked `unreadable` so that a
// later save never replaces what could not be read. Returns true when the
// file was read.
bool load_profile(ProfileFile& file, const std::string& path);

// Writes the profile to `path` through a temporary file in the same folder
// that is flushed and renamed over the old file. On failure the old file is
// left intact, the temporary file removed, the state in memory kept, and
// false returned. An `unreadable` profile is never saved (false). With
// `durable` the new bytes are flushed to the disk before the rename, so that
// not even a power cut leaves a half-written file.
bool save_profile(ProfileFile& file, const std::string& path, bool durable = true);

// Copies the value of section/key, or `default_value` when the section or key
// is missing, into `out` of `size` bytes (at most size - 1 characters and a
// terminator). A present key with an empty value reads as empty. Returns the
// number of characters copied.
std::size_t profile_get(const ProfileFile& file, std::string_view section, std::string_view key,
                        const char* default_value, char* out, std::size_t size);

// The whole value of section/key, without a length limit; false when the
// section or key is missing. The view lasts until the next change.
bool profile_find(const ProfileFile& file, std::string_view section, std::string_view key, std::string_view& value);

// Sets section/key to `value`: replaces the first such key of the first such
// section, or adds the key at the end of that section, or adds the section at
// the end of the file. Returns true when the profile changed.
bool profile_set(ProfileFile& file, std::string_view section, std::string_view key, std::string_view value);
