#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

FileKind kind_of_error(int error) {
  return (error == ENOENT || error == ENOTDIR) ? FileKind::Missing : FileKind::NoAccess;
}

}  // namespace

FileKind file_kind_of_mode(uint32_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::NoAccess;
}

const char* file_kind_text(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
      return "missing";
    case FileKind::Regular:
      return "a file";
    case FileKind::Folder:
      return "a folder";
    case FileKind::Pipe:
      return "a named pipe";
    case FileKind::Device:
      return "a device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::NoAccess:
      return "not accessible";
  }
  return "not accessible";
}

int open_regular_file(const char* path, FileCheck& check, uint64_t max_size) {
  check = FileCheck{};
  if (path == nullptr || path[0] == '\0') return -1;
  // The open must not wait for a pipe's writer, and a terminal must not
  // become ours; what was opened is then looked at through its descriptor,
  // one look-up of the path instead of two.
  int fd = -1;
  do {
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    check.error = errno;
    check.kind = kind_of_error(errno);
    return -1;
  }
  struct stat st {};
  const bool looked = ::fstat(fd, &st) == 0;
  check.kind = looked ? file_kind_of_mode(st.st_mode) : FileKind::NoAccess;
  if (check.kind != FileKind::Regular) {
    ::close(fd);
    return -1;
  }
  check.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  if (check.size > max_size) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::FILE* open_regular_stream(const char* path, FileCheck& check) {
  const int fd = open_regular_file(path, check);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    ::close(fd);
    check.kind = FileKind::NoAccess;
  }
  return f;
}

ReadResult read_regular_file(const char* path, std::size_t limit, std::string& out, FileCheck& check) {
  out.clear();
  const int fd = open_regular_file(path, check, limit);
  if (fd < 0) {
    if (check.kind == FileKind::Regular) return ReadResult::TooLarge;  // closed unread
    if (check.kind == FileKind::Missing) return ReadResult::Missing;
    return check.kind == FileKind::NoAccess ? ReadResult::Failed : ReadResult::NotAFile;
  }
  ReadResult result = ReadResult::Read;
  // Straight into the string, sized for the whole file and one byte more,
  // so that a file as large as it said is read in one call. One that grows
  // while being read gets more room, up to the limit.
  std::size_t used = 0;
  out.resize(static_cast<std::size_t>(check.size) + 1);
  for (;;) {
    if (used == out.size()) {
      if (used > limit) {  // it grew while being read
        result = ReadResult::TooLarge;
        break;
      }
      out.resize(std::min(used * 2 + 4096, limit + 1));
    }
    const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      check.error = errno;
      result = ReadResult::Failed;
      break;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    // A regular file read short of the room given, with all the bytes it
    // said it had: its end (no further call needed to see it).
    if (check.size > 0 && used == check.size && used < out.size()) break;
  }
  ::close(fd);
  if (result == ReadResult::Read && used > limit) result = ReadResult::TooLarge;
  if (result != ReadResult::Read) used = 0;
  out.resize(used);
  return result;
}
