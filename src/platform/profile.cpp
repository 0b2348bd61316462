#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; }

char lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

uint32_t name_hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char ch : s) h = (h ^ static_cast<uint8_t>(lower(ch))) * 16777619u;
  return h;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Fills in the kind, name and value of the line text[begin, end).
void classify(const std::string& text, ProfileLine& line) {
  line.kind = ProfileLine::Other;
  uint32_t p = line.begin;
  while (p < line.end && is_blank(text[p])) ++p;
  if (p == line.end || text[p] == ';') return;  // blank line or comment
  if (text[p] == '[') {
    uint32_t close = p + 1;
    while (close < line.end && text[close] != ']') ++close;
    uint32_t nb = p + 1, ne = close;
    while (nb < ne && is_blank(text[nb])) ++nb;
    while (ne > nb && is_blank(text[ne - 1])) --ne;
    line.kind = ProfileLine::Section;
    line.name_begin = nb;
    line.name_end = ne;
    line.hash = name_hash(std::string_view(text).substr(nb, ne - nb));
    return;
  }
  uint32_t eq = p;
  while (eq < line.end && text[eq] != '=') ++eq;
  if (eq == line.end) return;  // no '=': kept as it is, never matched
  uint32_t ne = eq;
  while (ne > p && is_blank(text[ne - 1])) --ne;
  if (ne == p) return;  // no key name
  uint32_t vb = eq + 1, ve = line.end;
  while (vb < ve && is_blank(text[vb])) ++vb;
  while (ve > vb && is_blank(text[ve - 1])) --ve;
  line.kind = ProfileLine::Key;
  line.name_begin = p;
  line.name_end = ne;
  line.value_begin = vb;
  line.value_end = ve;
  line.hash = name_hash(std::string_view(text).substr(p, ne - p));
}

std::string_view name_of(const ProfileFile& f, const ProfileLine& l) {
  return std::string_view(f.text).substr(l.name_begin, l.name_end - l.name_begin);
}

std::string_view value_of(const ProfileFile& f, const ProfileLine& l) {
  return std::string_view(f.text).substr(l.value_begin, l.value_end - l.value_begin);
}

// The value as a reader sees it: a pair of matching quotes around it is
// removed, as the Windows profile functions do.
std::string_view unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool is_section(const ProfileFile& f, const ProfileLine& l, uint32_t hash, std::string_view section) {
  return l.kind == ProfileLine::Section && !l.duplicate && l.hash == hash && equal_any_case(name_of(f, l), section);
}

// Duplicate headers are marked, so the search may start anywhere and still
// find the first header of a name.
int32_t find_section(const ProfileFile& f, std::string_view section) {
  const uint32_t hash = name_hash(section);
  const std::size_t n = f.lines.size();
  const std::size_t start =
      (f.cursor >= 0 && static_cast<std::size_t>(f.cursor) < n) ? static_cast<std::size_t>(f.cursor) : 0;
  for (std::size_t i = start; i < n; ++i) {
    if (is_section(f, f.lines[i], hash, section)) return f.cursor = static_cast<int32_t>(i);
  }
  for (std::size_t i = 0; i < start; ++i) {
    if (is_section(f, f.lines[i], hash, section)) return f.cursor = static_cast<int32_t>(i);
  }
  return -1;
}

int32_t find_key(const ProfileFile& f, int32_t section_line, std::string_view key) {
  const uint32_t hash = name_hash(key);
  for (std::size_t i = static_cast<std::size_t>(section_line) + 1; i < f.lines.size(); ++i) {
    const ProfileLine& l = f.lines[i];
    if (l.kind == ProfileLine::Section) break;
    if (l.kind == ProfileLine::Key && l.hash == hash && equal_any_case(name_of(f, l), key)) return static_cast<int32_t>(i);
  }
  return -1;
}

void mark_duplicate_sections(ProfileFile& f) {
  std::vector<uint32_t> seen;
  for (ProfileLine& l : f.lines) {
    if (l.kind != ProfileLine::Section) continue;
    for (uint32_t j : seen) {
      if (f.lines[j].hash == l.hash && equal_any_case(name_of(f, f.lines[j]), name_of(f, l))) {
        l.duplicate = true;
        break;
      }
    }
    if (!l.duplicate) seen.push_back(static_cast<uint32_t>(&l - f.lines.data()));
  }
}

// Line breaks and NULs inside a name or value would split the line and
// change the file's structure: they are written as blanks.
void append_clean(std::string& out, std::string_view s) {
  for (char ch : s) out.push_back((ch == '\r' || ch == '\n' || ch == '\0') ? ' ' : ch);
}

// Appends the bytes of a new line to the text and returns its record.
ProfileLine new_line(ProfileFile& f, std::string_view head, std::string_view name, std::string_view tail) {
  ProfileLine l;
  l.begin = static_cast<uint32_t>(f.text.size());
  f.text.append(head);
  append_clean(f.text, name);
  f.text.append(tail);
  l.end = static_cast<uint32_t>(f.text.size());
  return l;
}

ProfileLine key_line(ProfileFile& f, std::string_view key, std::string_view value) {
  ProfileLine l;
  l.begin = static_cast<uint32_t>(f.text.size());
  append_clean(f.text, key);
  f.text.push_back('=');
  append_clean(f.text, value);
  l.end = static_cast<uint32_t>(f.text.size());
  classify(f.text, l);
  return l;
}

// ---- Encodings ----------------------------------------------------------------

uint32_t unit_at(std::string_view b, std::size_t i, bool big_endian) {
  const auto lo = static_cast<uint8_t>(b[big_endian ? i + 1 : i]);
  const auto hi = static_cast<uint8_t>(b[big_endian ? i : i + 1]);
  return static_cast<uint32_t>(hi) << 8 | lo;
}

// UTF-16 text (after its mark) as UTF-8. A surrogate without its partner is
// kept as the three bytes it would have in UTF-8, so that it is written back
// as the same code unit; an odd last byte goes to `odd_tail`.
std::string utf16_to_utf8(std::string_view b, bool big_endian, std::string& odd_tail) {
  std::string out;
  out.reserve(b.size() / 2 + b.size() / 8);
  const std::size_t n = b.size() & ~static_cast<std::size_t>(1);
  for (std::size_t i = 0; i < n; i += 2) {
    uint32_t u = unit_at(b, i, big_endian);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
      const uint32_t low = unit_at(b, i + 2, big_endian);
      if (low >= 0xDC00 && low < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    append_utf8(out, u);
  }
  odd_tail.assign(b.substr(n));
  return out;
}

bool continuation(std::string_view s, std::size_t i) {
  return i < s.size() && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80;
}

// The next character of UTF-8 text (surrogates allowed, as utf16_to_utf8
// writes them); a byte that starts no character gives U+FFFD.
uint32_t next_utf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  auto cont = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i + k]) & 0x3F); };
  if (b0 < 0x80) {
    i += 1;
    return b0;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF && continuation(s, i + 1)) {
    const uint32_t cp = (b0 & 0x1Fu) << 6 | cont(1);
    i += 2;
    return cp;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && continuation(s, i + 1) && continuation(s, i + 2)) {
    const uint32_t cp = (b0 & 0x0Fu) << 12 | cont(1) << 6 | cont(2);
    if (cp >= 0x800) {
      i += 3;
      return cp;
    }
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && continuation(s, i + 1) && continuation(s, i + 2) && continuation(s, i + 3)) {
    const uint32_t cp = (b0 & 0x07u) << 18 | cont(1) << 12 | cont(2) << 6 | cont(3);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  i += 1;
  return 0xFFFD;
}

void append_unit(std::string& out, uint32_t u, bool big_endian) {
  const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
  out.push_back(big_endian ? hi : lo);
  out.push_back(big_endian ? lo : hi);
}

std::string utf8_to_utf16(std::string_view s, bool big_endian) {
  std::string out;
  out.reserve(s.size() * 2 + 2);
  append_unit(out, 0xFEFF, big_endian);
  for (std::size_t i = 0; i < s.size();) {
    const uint32_t cp = next_utf8(s, i);
    if (cp >= 0x10000) {
      append_unit(out, 0xD800 + ((cp - 0x10000) >> 10), big_endian);
      append_unit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), big_endian);
    } else {
      append_unit(out, cp, big_endian);
    }
  }
  return out;
}

// ---- Saving -----------------------------------------------------------------------

std::string errno_text(int error) { return std::strerror(error); }

// The file a save must replace: `path` itself, or where its chain of
// symbolic links ends (a file that may not exist yet). False for a loop of
// links or a link that cannot be read.
bool final_target(const std::string& path, std::string& target) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      target = p;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = p;
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return false;
    link.resize(static_cast<std::size_t>(n));
    if (link.front() == '/') {
      p = link;
    } else {
      const std::size_t slash = p.rfind('/');
      p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
    }
  }
  return false;
}

std::string folder_of(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// A new file at `path` that nobody else made: never through a link, never an
// earlier file of that name.
int create_fresh(const std::string& path, mode_t mode) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Flushes a folder's entries (the rename) to the disk.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void parse_profile(ProfileFile& file, std::string_view bytes) {
  file.lines.clear();
  file.line_end = "\r\n";
  file.encoding = ProfileEncoding::Bytes;
  file.odd_tail.clear();
  file.modified = false;
  file.cursor = -1;
  uint32_t p = 0;
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const bool big_endian = bytes[0] == '\xFE';
    file.encoding = big_endian ? ProfileEncoding::Utf16Be : ProfileEncoding::Utf16Le;
    file.text = utf16_to_utf8(bytes.substr(2), big_endian, file.odd_tail);
  } else {
    file.text.assign(bytes);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
      file.encoding = ProfileEncoding::Utf8Bom;
      p = 3;
    }
  }
  bool end_seen = false;
  const uint32_t n = static_cast<uint32_t>(file.text.size());
  file.lines.reserve(n / 16 + 1);
  while (p < n) {
    ProfileLine line;
    line.begin = p;
    while (p < n && file.text[p] != '\n' && file.text[p] != '\r') ++p;
    line.end = p;
    if (p < n) {
      const bool crlf = file.text[p] == '\r' && p + 1 < n && file.text[p + 1] == '\n';
      if (!end_seen) {
        file.line_end = crlf ? "\r\n" : (file.text[p] == '\r' ? "\r" : "\n");
        end_seen = true;
      }
      p += crlf ? 2 : 1;
    }
    classify(file.text, line);
    file.lines.push_back(line);
  }
  mark_duplicate_sections(file);
}

std::string serialise_profile(const ProfileFile& file) {
  std::string out;
  out.reserve(file.text.size() + file.lines.size() * 2 + 8);
  if (file.encoding == ProfileEncoding::Utf8Bom) out.append("\xEF\xBB\xBF");
  for (const ProfileLine& l : file.lines) {
    out.append(file.text, l.begin, l.end - l.begin);
    out.append(file.line_end);
  }
  if (file.encoding == ProfileEncoding::Utf16Le || file.encoding == ProfileEncoding::Utf16Be) {
    out = utf8_to_utf16(out, file.encoding == ProfileEncoding::Utf16Be);
    out.append(file.odd_tail);
  }
  return out;
}

bool load_profile(ProfileFile& file, const std::string& path) {
  parse_profile(file, {});
  file.existed = false;
  file.unreadable = false;
  file.problem.clear();
  if (path.empty()) return false;
  std::string bytes;
  FileCheck check;
  switch (read_regular_file(path.c_str(), MaxProfileBytes, bytes, check)) {
    case ReadResult::Read:
      parse_profile(file, bytes);
      file.existed = true;
      return true;
    case ReadResult::Missing:
      return false;
    case ReadResult::NotAFile:
      file.problem = std::string("is ") + file_kind_text(check.kind) + ", not a file: read as missing and left alone";
      break;
    case ReadResult::TooLarge:
      file.problem = "is larger than " + std::to_string(MaxProfileBytes / 1024) +
                     " KB, more than such a file ever holds: not read, and left alone";
      break;
    case ReadResult::Failed:
      file.problem = "cannot be read (" + errno_text(check.error) + "): read as missing and left alone";
      break;
  }
  // A file that is there but was not read must not be replaced later.
  file.unreadable = true;
  return false;
}

void remove_stale_save(const std::string& path) {
  std::string target;
  if (path.empty() || !final_target(path, target)) return;
  const std::string temp = target + ".tmp";
  struct stat st {};
  // Only a file or a link left by a save; a folder of that name is the user's.
  if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temp.c_str());
}

bool save_profile(ProfileFile& file, const std::string& path, bool durable) {
  // What could not be read is never replaced; the load has said why.
  if (file.unreadable || path.empty()) return false;
  file.problem.clear();
  const std::string bytes = serialise_profile(file);
  if (bytes.size() > MaxProfileBytes) {
    file.problem =
        "was not saved: it would grow past " + std::to_string(MaxProfileBytes / 1024) + " KB, more than is read back";
    return false;
  }
  std::string target;
  if (!final_target(path, target)) {
    file.problem = "was not saved: its symbolic link cannot be followed";
    return false;
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    file.problem =
        std::string("was not saved: it is ") + file_kind_text(file_kind_of_mode(old.st_mode)) + ", not a file";
    return false;
  }
  if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    file.problem = "was not saved: it is read-only, so it is left as it is";
    return false;
  }
  const std::string temp = target + ".tmp";
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  int fd = create_fresh(temp, mode);
  if (fd < 0 && errno == EEXIST) {
    // Left by a save that was cut short, or put there by someone else: it is
    // removed (a link itself, never what it leads to) and made afresh.
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temp.c_str());
    fd = create_fresh(temp, mode);
  }
  if (fd < 0) {
    file.problem = "was not saved: the temporary file " + temp + " cannot be made (" + errno_text(errno) + ")";
    return false;
  }
  bool ok = write_all(fd, bytes);
  if (ok && exists) {
    // The new file is the old one's: same permissions and, where this user
    // may, the same owner.
    ok = ::fchmod(fd, mode) == 0;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)!::fchown(fd, old.st_uid, old.st_gid);
  }
  if (ok && durable) ok = ::fsync(fd) == 0;
  const int write_error = ok ? 0 : errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    const int error = write_error != 0 ? write_error : errno;
    ::unlink(temp.c_str());
    file.problem = "was not saved (" + errno_text(error) + "): the old file is left as it was";
    return false;
  }
  if (durable) sync_folder(folder_of(target));
  file.existed = true;
  file.modified = false;
  return true;
}

bool profile_find(const ProfileFile& file, std::string_view section, std::string_view key, std::string_view& value) {
  const int32_t s = find_section(file, section);
  if (s < 0) return false;
  const int32_t k = find_key(file, s, key);
  if (k < 0) return false;
  value = unquoted(value_of(file, file.lines[static_cast<std::size_t>(k)]));
  return true;
}

std::size_t profile_get(const ProfileFile& file, std::string_view section, std::string_view key,
                        const char* default_value, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  std::string_view v;
  if (!profile_find(file, section, key, v)) v = default_value != nullptr ? std::string_view(default_value) : "";
  const std::size_t n = std::min(v.size(), size - 1);
  if (n > 0) std::memcpy(out, v.data(), n);
  out[n] = '\0';
  return n;
}

bool profile_set(ProfileFile& file, std::string_view section, std::string_view key, std::string_view value) {
  const int32_t s = find_section(file, section);
  if (s < 0) {
    file.lines.push_back(new_line(file, "[", section, "]"));
    classify(file.text, file.lines.back());
    file.lines.push_back(key_line(file, key, value));
    file.modified = true;
    return true;
  }
  const int32_t k = find_key(file, s, key);
  if (k >= 0) {
    ProfileLine& l = file.lines[static_cast<std::size_t>(k)];
    if (value_of(file, l) == value) return false;
    const std::string name(name_of(file, l));  // keeps the spelling found in the file
    file.lines[static_cast<std::size_t>(k)] = key_line(file, name, value);
    file.modified = true;
    return true;
  }
  // A new key goes after the section's last non-blank line, so blank lines
  // that separate it from the next section stay where they are.
  std::size_t at = static_cast<std::size_t>(s) + 1;
  for (std::size_t i = at; i < file.lines.size() && file.lines[i].kind != ProfileLine::Section; ++i) {
    const ProfileLine& l = file.lines[i];
    if (!trim(std::string_view(file.text).substr(l.begin, l.end - l.begin)).empty()) at = i + 1;
  }
  const ProfileLine l = key_line(file, key, value);
  file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at), l);
  if (file.cursor >= static_cast<int32_t>(at)) ++file.cursor;
  file.modified = true;
  return true;
}

bool equal_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
