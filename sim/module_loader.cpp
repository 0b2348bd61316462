/*
 * Decides whether a file may be handed to the dynamic loader, then loads it as a gauge module.
 * check_module_file opens the path and passes the descriptor to check_open_file, which reads the
 * ELF header and program headers with pread and compares them with the file's size and with this
 * build's class, byte order and machine. The result carries fit, damaged and a reason. load_module
 * runs that check before it calls dlopen, then looks up the module's exported tables.
 * unload_module closes the handle and empties the LoadedModule; load_module also calls it on each
 * failure after dlopen.
 */
#include "module_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The header the loader of this machine accepts: a shared object of this
// build's class, byte order and machine.
#if defined(__LP64__)
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
constexpr unsigned char OwnClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
constexpr unsigned char OwnClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char OwnByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char OwnByteOrder = ELFDATA2MSB;
#endif
#if defined(__x86_64__)
constexpr uint16_t OwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t OwnMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t OwnMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t OwnMachine = EM_ARM;
#else
constexpr uint16_t OwnMachine = EM_NONE;  // not checked
#endif

// True when [offset, offset + count * size) lies inside a file of `file_size` bytes.
bool inside(uint64_t offset, uint64_t count, uint64_t size, uint64_t file_size) {
  // Checking the offset first keeps file_size - offset from wrapping below zero.
  if (offset > file_size) return false;
  // Dividing, instead of multiplying count by size, cannot overflow. For example, offset 64 with
  // three 56-byte entries in a 200-byte file gives (200 - 64) / 56 = 2, which is less than 3, so
  // the result is false. With size 0 only the offset is checked.
  if (size != 0 && count > (file_size - offset) / size) return false;
  return true;
}

bool read_at(int fd, uint64_t offset, void* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    // pread leaves the file offset alone, and a short read loops for the rest.
    const ssize_t got = ::pread(fd, static_cast<char*>(out) + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended before n bytes, so the region is not all there.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// not_a_library means the file is not a shared object this machine can load. damaged means it is
// such an object, but its headers disagree with the file.
ModuleFileCheck not_a_library(const std::string& why) { return {false, false, why}; }
ModuleFileCheck damaged(const std::string& why) { return {false, true, why}; }

// The dynamic loader maps the file's segments as its headers say, and
// touching a part of a mapping past the end of a file cut short kills the
// process (SIGBUS): every table and segment the headers name must lie inside
// the file.
ModuleFileCheck check_open_file(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return not_a_library(std::strerror(errno));
  // Directories, devices and FIFOs are refused before any read.
  if (!S_ISREG(st.st_mode)) return not_a_library("it is not a file");
  const auto size = static_cast<uint64_t>(st.st_size);
  Ehdr h{};
  if (size < sizeof h || !read_at(fd, 0, &h, sizeof h)) return not_a_library("it is too short to be a library");
  if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return not_a_library("it is not a library (no ELF header)");
  if (h.e_ident[EI_CLASS] != OwnClass || h.e_ident[EI_DATA] != OwnByteOrder || h.e_ident[EI_VERSION] != EV_CURRENT) {
    return not_a_library("it is a library for another kind of machine");
  }
  if (OwnMachine != EM_NONE && h.e_machine != OwnMachine) return not_a_library("it is a library for another processor");
  if (h.e_type != ET_DYN) return not_a_library("it is not a shared library");
  if (h.e_phnum == 0 || h.e_phentsize != sizeof(Phdr)) return damaged("its program header table is damaged");
  if (!inside(h.e_phoff, h.e_phnum, sizeof(Phdr), size)) return damaged("its program header table lies past its end");
  // An absent section header table, with offset and count both zero, is accepted. Once either one
  // is set, both the entry size and the table's extent are checked.
  if (h.e_shoff != 0 || h.e_shnum != 0) {
    if (h.e_shentsize != sizeof(Shdr)) return damaged("its section header table is damaged");
    if (!inside(h.e_shoff, h.e_shnum, sizeof(Shdr), size)) return damaged("its section header table lies past its end");
  }
  bool loadable = false;
  for (uint16_t i = 0; i < h.e_phnum; ++i) {
    Phdr p{};
    if (!read_at(fd, h.e_phoff + static_cast<uint64_t>(i) * sizeof p, &p, sizeof p)) {
      return damaged("its program header table cannot be read");
    }
    // Only PT_LOAD and PT_DYNAMIC entries have their file range checked. A PT_DYNAMIC entry alone
    // does not make the file loadable.
    if (p.p_type != PT_LOAD && p.p_type != PT_DYNAMIC) continue;
    loadable = loadable || p.p_type == PT_LOAD;
    // A size of 1 makes the count the segment's byte length, p_filesz.
    if (!inside(p.p_offset, p.p_filesz, 1, size)) return damaged("it is cut short (a segment lies past its end)");
  }
  if (!loadable) return damaged("it has no segment to load");
  return {};
}

}  // namespace

ModuleFileCheck check_module_file(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the fstat check then refuses
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return not_a_library(std::strerror(errno));
  ModuleFileCheck check = check_open_file(fd);
  ::close(fd);
  return check;
}

bool load_module(const std::string& path, LoadedModule& module, std::string& error) {
  // Resetting first means every failure leaves module empty, with a null handle.
  module = LoadedModule{};
  if (const ModuleFileCheck check = check_module_file(path); !check.fit) {
    error = check.damaged ? "the gauge module " + path + " is damaged: " + check.why
                          : "cannot load the gauge module " + path + ": " + check.why;
    return false;
  }
  // RTLD_NOW resolves every symbol now, so an unresolved import fails here rather than at a first
  // call. RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
  module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module.handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load the gauge module " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  module.imports = static_cast<ImportTableRecord*>(dlsym(module.handle, "ImportTable"));
  module.linkage = static_cast<GaugeTable*>(dlsym(module.handle, "Linkage"));
  if (module.imports == nullptr || module.linkage == nullptr) {
    error = "the library " + path + " is not a gauge module (no ImportTable or Linkage)";
    // This closes the handle just opened and resets module, so the caller sees the same empty
    // state as for a refused file.
    unload_module(module);
    return false;
  }
  if (module.linkage->version != LinkageVersion) {
    error = "the gauge module " + path + " has an unknown gauge table version";
    unload_module(module);
    return false;
  }
  // Optional: a module without a guide loads all the same. A later version
  // only adds entries at the end, so this host reads the first ones.
  const auto* guide = static_cast<const ControlGuideTable*>(dlsym(module.handle, "ControlGuide"));
  // A guide of an older version leaves module.guide null.
  if (guide != nullptr && guide->version >= ControlGuideVersion) module.guide = guide;
  return true;
}

void unload_module(LoadedModule& module) {
  // A second call finds a null handle and only resets again.
  if (module.handle != nullptr) dlclose(module.handle);
  module = LoadedModule{};
}
