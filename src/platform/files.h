// Opening the files that come from outside the module (the panel-state file,
// the sound files) so that no file can stop the cockpit: a named pipe, a
// device or a folder put where a file belongs is never opened for reading
// (opening a pipe would wait for a writer forever) and counts as a missing
// file, and a file larger than its reader's limit is not read at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum class FileKind : uint8_t {
  Missing,  // nothing there (or a folder on the way is missing)
  Regular,  // an ordinary file
  Folder,
  Pipe,    // a named pipe (FIFO)
  Device,  // a character or block device
  Socket,
  NoAccess,  // there, but it cannot be looked at or opened
};

// How a file of this kind is named in a note ("a named pipe").
const char* file_kind_text(FileKind kind);
// The kind of a file from its mode bits (st_mode).
FileKind file_kind_of_mode(uint32_t mode);

struct FileCheck {
  FileKind kind = FileKind::Missing;
  uint64_t size = 0;  // of a regular file
  int error = 0;      // the system's error number when it could not be opened or read
};

// Opens `path` for reading when it is a regular file and returns its
// descriptor; otherwise -1, with what is there in `check`. Never blocks: the
// open does not wait (a named pipe without a writer), and what was opened is
// looked at through its descriptor and closed again unless it is a regular
// file. A regular file over `max_size` bytes is closed unread: -1, with its
// kind and size in `check`.
int open_regular_file(const char* path, FileCheck& check, uint64_t max_size = UINT64_MAX);

// The same as a stream for buffered reading ("rb"); null when not opened.
std::FILE* open_regular_stream(const char* path, FileCheck& check);

enum class ReadResult : uint8_t { Read, Missing, NotAFile, TooLarge, Failed };

// Reads the whole of a regular file of at most `limit` bytes into `out`. A
// file over the limit is not read (TooLarge), nor one that grows past it
// while it is read. `out` is left empty unless the result is Read.
ReadResult read_regular_file(const char* path, std::size_t limit, std::string& out, FileCheck& check);
