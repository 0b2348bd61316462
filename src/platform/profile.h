// Profile (INI) files held in memory, with the semantics of the Windows
// profile-string functions: sections and keys matched without regard to
// case, blanks around keys and values trimmed, the default when a key or the
// file is missing, reads truncated to the caller's buffer, writes that replace
// or add one key and keep every other line as it was (comments, order, line
// ends, encoding). Nothing is ever deleted and no comment is ever written.
//
// A file saved as "Unicode" text (UTF-16 behind a byte-order mark) is read as
// text, as those functions read it, and written back as UTF-16 with the same
// mark and line ends. In memory the text is UTF-8.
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

// Profile files larger than this are neither read nor replaced, and a save
// that would make a file larger is not made, so that the module never writes
// a file it would not read back. A panel-state file is a few kilobytes and a
// large aircraft configuration some tens of kilobytes: a megabyte leaves
// plenty of room for the user's own lines while a file of hundreds of
// megabytes put in the wrong place costs nothing.
inline constexpr std::size_t MaxProfileBytes = 1024u * 1024u;

// How the file's bytes hold its text; a save writes it back the same way.
enum class ProfileEncoding : uint8_t {
  Bytes,    // the bytes are the text (ANSI or UTF-8 without a mark)
  Utf8Bom,  // UTF-8 behind the byte-order mark EF BB BF
  Utf16Le,  // UTF-16 behind the mark FF FE ("Unicode" in a Windows editor)
  Utf16Be,  // UTF-16 behind the mark FE FF ("Unicode big endian")
};

struct ProfileFile {
  // Every line's bytes live in `text`; a rewritten or added line appends its
  // new bytes and points its record there, so loading needs no per-line
  // allocation.
  std::string text;
  std::vector<ProfileLine> lines;
  std::string line_end = "\r\n";  // the file's own line end, kept on save
  ProfileEncoding encoding = ProfileEncoding::Bytes;
  std::string odd_tail;     // the last byte of a UTF-16 file of odd length, written back after the text
  bool existed = false;     // the file was there and was read
  bool unreadable = false;  // the file is there but could not be read: it is never replaced
  bool modified = false;    // changed since loaded or saved
  // Why the last load or save left the file alone ("is a named pipe, not a
  // file"), to be told to the person running the simulator; empty when the
  // file was read or saved, or simply is not there yet.
  std::string problem;
  // The section found last. Sections are read one key after the other and
  // mostly in file order, so a look-up starts here and wraps around.
  mutable int32_t cursor = -1;
};

// Replaces the contents with the parsed `bytes` (any bytes are accepted).
void parse_profile(ProfileFile& file, std::string_view bytes);
// The file's bytes as they would be saved.
std::string serialise_profile(const ProfileFile& file);

// Reads the file at `path` into memory. A missing file gives an empty
// profile (every read returns its default). So does anything that is not a
// regular file (a folder, a named pipe, a device: never opened for reading,
// so it cannot hang the caller), a file larger than MaxProfileBytes, or one
// that cannot be read; such a profile is marked `unreadable`, so that a later
// save never replaces what could not be read, and `problem` says why.
// Returns true when the file was read.
bool load_profile(ProfileFile& file, const std::string& path);

// Writes the profile to `path` through a temporary file renamed over the old
// file, respecting what the user set on the file:
// - a symbolic link stays a link: the file it leads to is replaced, through
//   a temporary file in that file's own folder;
// - a read-only file (no write permission, or not writable by this user) is
//   left as it is;
// - the new file gets the old one's permissions (and owner, where allowed);
// - the temporary file ("<file>.tmp") is created afresh, never through a
//   link or an earlier file of that name, which is removed first.
// On failure the old file is left intact, the temporary file removed, the
// state in memory kept, `problem` set and false returned. An `unreadable`
// profile is never saved, nor one that would grow past MaxProfileBytes. With
// `durable` the new bytes and the rename are flushed to the disk, so that not
// even a power cut leaves a half-written file.
bool save_profile(ProfileFile& file, const std::string& path, bool durable = true);

// Removes a temporary file that an interrupted save left beside the file at
// `path` (or beside the file its link leads to). Call before loading.
void remove_stale_save(const std::string& path);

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

// Appends one code point to UTF-8 text.
void append_utf8(std::string& out, uint32_t cp);

// True when the two names are the same but for capitals (ASCII letters), as
// section and key names are compared.
bool equal_any_case(std::string_view a, std::string_view b);
