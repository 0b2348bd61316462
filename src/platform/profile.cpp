#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// A panel-state file is a few kilobytes; anything past this is not one, and
// is neither read nor replaced.
constexpr std::size_t MaxProfileBytes = 16u * 1024u * 1024u;

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; }

char lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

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
  return l.kind == ProfileLine::Section && !l.duplicate && l.hash == hash && iequal(name_of(f, l), section);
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
    if (l.kind == ProfileLine::Key && l.hash == hash && iequal(name_of(f, l), key)) return static_cast<int32_t>(i);
  }
  return -1;
}

void mark_duplicate_sections(ProfileFile& f) {
  std::vector<uint32_t> seen;
  for (ProfileLine& l : f.lines) {
    if (l.kind != ProfileLine::Section) continue;
    for (uint32_t j : seen) {
      if (f.lines[j].hash == l.hash && iequal(name_of(f, f.lines[j]), name_of(f, l))) {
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

bool sync_to_disk(std::FILE* fp) {
#if defined(_WIN32)
  return _commit(_fileno(fp)) == 0;
#else
  return fsync(fileno(fp)) == 0;
#endif
}

}  // namespace

void parse_profile(ProfileFile& file, std::string_view bytes) {
  file.text.assign(bytes);
  file.lines.clear();
  file.line_end = "\r\n";
  file.bom = false;
  file.modified = false;
  file.cursor = -1;
  uint32_t p = 0;
  const uint32_t n = static_cast<uint32_t>(file.text.size());
  if (n >= 3 && file.text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    file.bom = true;
    p = 3;
  }
  bool end_seen = false;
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
  if (file.bom) out.append("\xEF\xBB\xBF");
  for (const ProfileLine& l : file.lines) {
    out.append(file.text, l.begin, l.end - l.begin);
    out.append(file.line_end);
  }
  return out;
}

bool load_profile(ProfileFile& file, const std::string& path) {
  parse_profile(file, {});
  file.existed = false;
  file.unreadable = false;
  if (path.empty()) return false;
  std::FILE* fp = std::fopen(path.c_str(), "rb");
  if (fp == nullptr) {
    std::error_code ec;
    // A file that is there but cannot be opened must not be replaced later.
    file.unreadable = errno != ENOENT && std::filesystem::exists(path, ec);
    return false;
  }
  std::string bytes;
  char chunk[16384];
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, fp);
    bytes.append(chunk, got);
    if (bytes.size() > MaxProfileBytes) {
      ok = false;
      break;
    }
    if (got < sizeof chunk) {
      ok = std::ferror(fp) == 0;
      break;
    }
  }
  std::fclose(fp);
  if (!ok) {
    file.unreadable = true;
    return false;
  }
  parse_profile(file, bytes);
  file.existed = true;
  return true;
}

bool save_profile(ProfileFile& file, const std::string& path, bool durable) {
  if (file.unreadable || path.empty()) return false;
  const std::string bytes = serialise_profile(file);
  const std::string temp = path + ".tmp";
  std::FILE* fp = std::fopen(temp.c_str(), "wb");
  if (fp == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  ok = std::fflush(fp) == 0 && ok;
  if (durable) ok = ok && sync_to_disk(fp);
  ok = std::fclose(fp) == 0 && ok;
  std::error_code ec;
  if (ok && file.existed) {
    // The new file keeps the old one's permissions.
    const auto want = std::filesystem::status(path, ec).permissions();
    if (!ec && std::filesystem::status(temp, ec).permissions() != want && !ec) {
      std::filesystem::permissions(temp, want, ec);
    }
    ec.clear();
  }
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return false;
  }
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
