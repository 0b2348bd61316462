/*
 * Sets up the simulator folder and keeps every path the program later touches inside it.
 * prepare_sim_folder builds the directory tree, copies default files from the data directory where
 * none exist yet, returns an interrupted demo's panel-state file, and stores the absolute root and
 * documents paths in SimFolder with no trailing slash. Those two stored paths are the bounds that
 * resolve_sim_path, sim_folder_path and classify_launch check requested files against. The
 * panel-state helpers switch which ini file in Gauges this run uses, and panel_state_path turns
 * that choice back into a full path. Text files are read with a size cap, viewers are spawned and
 * later reaped, and ini values are looked up by section and key.
 */
#include "folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

// The process environment, handed unchanged to the spawned viewer.
extern char** environ;

namespace fs = std::filesystem;

namespace {
// An unset variable and an empty one both give "", and callers treat both as absent.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

bool make_dirs(const fs::path& p, std::string& error) {
  std::error_code ec;
  fs::create_directories(p, ec);
  // create_directories reports no error when something already exists at p, so the directory test
  // is what catches a plain file sitting there.
  if (ec || !fs::is_directory(p)) {
    error = "cannot create the simulator folder " + p.string() + ": " + (ec ? ec.message() : "not a directory");
    return false;
  }
  return true;
}

// Copies the files of `from` into `to` where they are missing (one level).
bool copy_missing(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  // With the error-code overload a folder that cannot be listed yields no entries, so it copies
  // nothing and still succeeds; existing targets are never overwritten.
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = to / entry.path().filename();
    if (fs::exists(target, ec)) continue;
    fs::copy_file(entry.path(), target, ec);
    if (ec) {
      error = "cannot write " + target.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool writable(const fs::path& dir, std::string& error) {
  // The probe is created then removed; a failed removal is ignored, and a file already at that
  // name is truncated and removed.
  const fs::path probe = dir / ".korvale-write-test";
  {
    std::ofstream out(probe);
    if (!out) {
      error = "the simulator folder " + dir.string() + " is not writable";
      return false;
    }
  }
  std::error_code ec;
  fs::remove(probe, ec);
  return true;
}

// Viewers started and not yet collected.
std::vector<pid_t>& viewers() {
  // One list for the whole process, built on first use.
  static std::vector<pid_t> list;
  return list;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string kind_text(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Whole megabytes rounded down: 1.5 MB prints as "1 MB".
std::string size_text(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// Why the simulator cannot read the file at `path` as one of its text files
// ("" when it can, or when there is nothing there).
std::string unreadable_because(const fs::path& path) {
  struct stat st {};
  // stat follows links, so a link to a folder reports "a folder"; a path that cannot be stat'ed
  // gives "", the same as a readable file.
  if (::stat(path.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) return "is " + kind_text(st.st_mode) + ", not a file";
  if (static_cast<uint64_t>(st.st_size) > MaxTextFileBytes) return "is larger than " + size_text(MaxTextFileBytes);
  return {};
}

// An earlier version moved the user's panel-state file aside while its demo
// ran and put it back at the end; a demo that was killed left it aside. It
// goes back in place unless a panel-state file has been made since, which may
// hold settings of its own: then both stay and the user hears of it.
void recover_kept_panel_state(const fs::path& gauges, std::vector<std::string>& notes) {
  const fs::path ini = gauges / "Korvale.ini";
  const fs::path kept = gauges / "Korvale.ini.kept-during-demo";
  std::error_code ec;
  const fs::file_status kept_status = fs::symlink_status(kept, ec);
  // symlink_status does not follow links, so a kept link counts as present even when it dangles.
  if (ec || !(fs::is_regular_file(kept_status) || fs::is_symlink(kept_status))) return;
  // A dangling link at the ini name also counts as present here. A failed rename falls through to
  // the note that both files stay.
  if (!fs::exists(fs::symlink_status(ini, ec))) {
    fs::rename(kept, ini, ec);
    if (!ec) {
      notes.push_back("put back the panel-state file " + ini.string() + " that an interrupted demo had kept aside");
      return;
    }
  }
  notes.push_back(kept.string() + " holds the panel state from before an interrupted demo; " + ini.string() +
                  " has been written since and is the one used (rename the first over the second to go back)");
}
}  // namespace

std::string default_sim_folder() {
  if (const std::string v = env("KORVALE_SIM_FOLDER"); !v.empty()) return v;
  if (const std::string v = env("XDG_DATA_HOME"); !v.empty()) return v + "/korvale-sim";
  if (const std::string v = env("HOME"); !v.empty()) return v + "/.local/share/korvale-sim";
  // Relative fallback, resolved against the working directory.
  return "korvale-sim-folder";
}

bool prepare_sim_folder(const std::string& root_in, const std::string& data_dir, SimFolder& out, std::string& error) {
  // An empty root means the default folder.
  const fs::path root = root_in.empty() ? fs::path(default_sim_folder()) : fs::path(root_in);
  std::error_code ec;
  const fs::path aircraft = root / "SimObjects" / "Airplanes" / "QX Korvale";
  const fs::path documents = root / "Documents";
  const fs::path plans = documents / "Flight Simulator X Files";
  for (const fs::path& d :
       {root, root / "Gauges", root / "Sound" / "Korvale", aircraft, aircraft / "Language", plans}) {
    if (!make_dirs(d, error)) return false;
  }
  // Tested after the tree exists, so the probe has a folder to go in.
  if (!writable(root, error)) return false;
  const fs::path data(data_dir);
  const fs::path cfg = aircraft / "Aircraft.cfg";
  // The configuration is copied only when the aircraft has none, so a user's edited file is kept.
  if (!fs::exists(cfg, ec) && fs::exists(data / "Aircraft.cfg", ec)) {
    fs::copy_file(data / "Aircraft.cfg", cfg, ec);
    if (ec) {
      error = "cannot write " + cfg.string() + ": " + ec.message();
      return false;
    }
  }
  if (!copy_missing(data / "language", aircraft / "Language", error)) return false;
  if (!copy_missing(data / "flightplans", plans, error)) return false;
  // Notes describe this call only.
  out.notes.clear();
  recover_kept_panel_state(root / "Gauges", out.notes);
  // Checked after the copy, so a freshly copied file is judged too.
  if (const std::string why = unreadable_because(cfg); !why.empty()) {
    out.notes.push_back(cfg.string() + " " + why + ": read as missing");
  }
  // Trailing slashes are stripped because the prefix checks append their own '/': "/x/sim/"
  // becomes "/x/sim".
  out.root = fs::absolute(root, ec).lexically_normal().string();
  out.documents = fs::absolute(documents, ec).lexically_normal().string();
  while (out.root.size() > 1 && out.root.back() == '/') out.root.pop_back();
  while (out.documents.size() > 1 && out.documents.back() == '/') out.documents.pop_back();
  return true;
}

// Backslashes become slashes and leading "./" pieces go; a relative path joins the root, then the
// normalised text must lie strictly below root or documents. Example: ".\Documents\a.pln" gives
// root/Documents/a.pln, while "..\x" normalises outside and gives "".
std::string resolve_sim_path(const SimFolder& f, const std::string& path_in) {
  std::string p = path_in;
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.size() >= 2 && p[0] == '.' && p[1] == '/') p.erase(0, 2);
  if (p.empty()) return {};
  fs::path full = (p[0] == '/') ? fs::path(p) : fs::path(f.root) / p;
  full = full.lexically_normal();
  const std::string s = full.string();
  auto inside = [&](const std::string& base) {
    // Requiring '/' after the base keeps "/x/sim2/a" from counting as inside "/x/sim"; the base
    // itself does not count either.
    return !base.empty() && s.size() > base.size() && s.compare(0, base.size(), base) == 0 && s[base.size()] == '/';
  };
  if (!inside(f.root) && !inside(f.documents)) return {};
  return s;
}

bool sim_folder_path(const SimFolder& f, const std::string& path_in, std::string& full, std::string& why) {
  std::string p = path_in;
  std::replace(p.begin(), p.end(), '\\', '/');
  // "C:" style paths count as absolute too.
  const bool drive = p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
  if (!p.empty() && (p[0] == '/' || drive)) {
    why = "the path " + path_in + " is absolute; paths are relative to the simulator folder";
    return false;
  }
  for (unsigned char ch : p) {
    if (ch < 0x20 || ch == 0x7F) {
      why = "the path " + path_in + " holds a control character";
      return false;
    }
  }
  const fs::path relative = fs::path(p).lexically_normal();
  // The raw parts are checked, so "a/../b" is refused even though it normalises to "b".
  for (const fs::path& part : fs::path(p)) {
    if (part == "..") {
      why = "the path " + path_in + " climbs out with '..'; paths stay in the simulator folder";
      return false;
    }
  }
  if (relative.empty() || relative == ".") {
    why = "the path '" + path_in + "' names no file in the simulator folder";
    return false;
  }
  fs::path candidate = fs::path(f.root) / relative;
  // The cockpit's panel-state file by its usual name is the one this run
  // keeps its panel state in (a script's own, unless --keep-state).
  if (!f.panel_state.empty() && lower(relative.generic_string()) == "gauges/korvale.ini") {
    candidate = panel_state_path(f);
  }
  // A link on the way (or the file itself) may lead elsewhere: what the
  // path really reaches must still lie in the folder.
  std::error_code root_ec, reached_ec;
  // weakly_canonical resolves links along the existing part of each path, so the comparison is
  // between where root and candidate really lead; the caller still gets the unresolved candidate.
  const fs::path root = fs::weakly_canonical(f.root, root_ec);
  const fs::path reached = fs::weakly_canonical(candidate, reached_ec);
  const std::string r = root.string(), s = reached.string();
  if (root_ec || reached_ec || s.size() <= r.size() || s.compare(0, r.size(), r) != 0 || s[r.size()] != '/') {
    why = "the path " + path_in + " leads out of the simulator folder through a link";
    return false;
  }
  full = candidate.string();
  return true;
}

LaunchRequest classify_launch(const SimFolder& f, const std::string& program, const std::string& arguments) {
  LaunchRequest r;
  std::string prog = program;
  std::replace(prog.begin(), prog.end(), '\\', '/');
  const std::string base = lower(fs::path(prog).filename().string());
  std::string arg = arguments;
  // A single argument, possibly quoted.
  while (!arg.empty() && (arg.front() == ' ' || arg.front() == '"')) arg.erase(0, 1);
  while (!arg.empty() && (arg.back() == ' ' || arg.back() == '"')) arg.pop_back();
  // Compared lowercased after backslashes became slashes, so "C:\FSX\FSX.EXE" matches.
  if (base == "fsx.exe" || base == "korvale-sim") {
    const std::string ext = lower(fs::path(arg).extension().string());
    if (ext != ".flt") {
      r.why = "the simulator was asked to start without a flight file";
      return r;
    }
    r.file = resolve_sim_path(f, arg);
    if (r.file.empty()) {
      r.why = "the flight file " + arg + " lies outside the simulator folder";
      return r;
    }
    r.kind = LaunchKind::ReloadFlight;
    return r;
  }
  // A document: either the program is a text editor given the file, or the
  // "program" is the document itself.
  std::string doc = (base == "notepad.exe" || base == "notepad") ? arg : prog;
  if (doc.empty()) {
    r.why = "nothing to open";
    return r;
  }
  const std::string ext = lower(fs::path(doc).extension().string());
  // Only these extensions open; anything else is refused before any path check.
  if (ext != ".txt" && ext != ".pln" && ext != ".flt" && ext != ".ini" && ext != ".cfg") {
    r.why = "launching programs other than the simulator or a text viewer is not allowed (" + program + ")";
    return r;
  }
  r.file = resolve_sim_path(f, doc);
  if (r.file.empty()) {
    r.why = "the document " + doc + " lies outside the simulator folder";
    return r;
  }
  r.kind = LaunchKind::OpenDocument;
  return r;
}

int open_with_viewer(const std::string& file, std::string& error) {
  std::vector<char*> argv;
  std::string prog = "xdg-open";
  std::string arg = file;
  // The argv pointers point into the local strings, which outlive the spawn call.
  argv.push_back(prog.data());
  argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH for xdg-open and returns an error number rather than setting errno;
  // 0 is returned to the caller on failure.
  const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = "cannot start xdg-open: " + std::string(std::strerror(rc));
    return 0;
  }
  viewers().push_back(pid);
  return static_cast<int>(pid);
}

void reap_viewers() {
  auto& list = viewers();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](pid_t pid) {
                              int status = 0;
                              // WNOHANG returns 0 while the child runs, so it stays listed; a
                              // collected child or an unknown pid (-1) is dropped.
                              return waitpid(pid, &status, WNOHANG) != 0;
                            }),
             list.end());
}

bool read_text_file(const std::string& path, std::string& out, std::string& why) {
  out.clear();
  why.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = errno == ENOENT ? "does not exist" : std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "is " + kind_text(st.st_mode) + ", not a file";
    return false;
  }
  // Whatever may have taken the file's place since, the open does not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) why = "is not a file";
  // The size is checked once here from fstat and again while reading, should the file grow.
  if (ok && static_cast<uint64_t>(st.st_size) > MaxTextFileBytes) {
    ok = false;
    why = "is larger than " + size_text(MaxTextFileBytes);
  }
  char chunk[65536];
  while (ok) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // An interrupted read is retried; 0 ends the loop as end of file.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) {
        ok = false;
        why = std::strerror(errno);
      }
      break;
    }
    if (out.size() + static_cast<std::size_t>(got) > MaxTextFileBytes) {  // it grew while being read
      ok = false;
      why = "is larger than " + size_text(MaxTextFileBytes);
      break;
    }
    out.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // On any failure the caller gets an empty string, never a partial read.
  if (!ok) out.clear();
  return ok;
}

// Same read with the reason dropped.
bool read_text_file(const std::string& path, std::string& out) {
  std::string why;
  return read_text_file(path, out, why);
}

void use_fresh_panel_state(SimFolder& f, const std::string& file_name) {
  // Stored in the host's form relative to the root; the old file and its .tmp are deleted so this
  // run starts with no panel state.
  f.panel_state = ".\\Gauges\\" + file_name;
  const fs::path file = fs::path(f.root) / "Gauges" / file_name;
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(file.string() + ".tmp", ec);
}

std::string panel_state_path(const SimFolder& f) {
  // The default name when none is chosen; ".\Gauges\x.ini" becomes root/Gauges/x.ini.
  std::string name = f.panel_state.empty() ? ".\\Gauges\\Korvale.ini" : f.panel_state;
  std::replace(name.begin(), name.end(), '\\', '/');
  while (name.size() >= 2 && name[0] == '.' && name[1] == '/') name.erase(0, 2);
  return (fs::path(f.root) / name).string();
}

namespace {
fs::path describe_copy(const SimFolder& f) { return fs::path(f.root) / "Gauges" / "Korvale describe.ini"; }
}  // namespace

void use_describe_panel_state(SimFolder& f) {
  f.panel_state = ".\\Gauges\\Korvale describe.ini";
  const fs::path user = fs::path(f.root) / "Gauges" / "Korvale.ini";
  std::error_code ec;
  // The old copy goes first, since copy_file fails on an existing target; copy errors are ignored
  // and leave no copy.
  fs::remove(describe_copy(f), ec);
  if (fs::is_regular_file(user, ec)) fs::copy_file(user, describe_copy(f), ec);
}

// Removes the copy and its .tmp; the panel_state choice in f is left as it was.
void drop_describe_panel_state(const SimFolder& f) {
  std::error_code ec;
  fs::remove(describe_copy(f), ec);
  fs::remove(describe_copy(f).string() + ".tmp", ec);
}

// Lines are trimmed and ';' lines skipped; section and key match case-insensitively, and the first
// matching key in any matching section wins. A missing key and an empty value both give "".
std::string profile_value(const std::string& text, const std::string& section, const std::string& key) {
  auto trim = [](const std::string& v) {
    const char* ws = " \t\r\n";
    const size_t b = v.find_first_not_of(ws);
    if (b == std::string::npos) return std::string();
    return v.substr(b, v.find_last_not_of(ws) - b + 1);
  };
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // A header without ']' matches no section, so keys after it are skipped until the next
      // header.
      inside = close != std::string::npos && lower(trim(line.substr(1, close - 1))) == lower(section);
      continue;
    }
    if (!inside) continue;
    const size_t eq = line.find('=');
    if (eq != std::string::npos && lower(trim(line.substr(0, eq))) == lower(key)) return trim(line.substr(eq + 1));
  }
  return {};
}
