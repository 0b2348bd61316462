/*
 * Finds a connection's socket among the process's open descriptors by its two addresses, then
 * frames and sends stream bytes on it without blocking. find_connection_socket parses both
 * addresses into one IPv6 form, walks /proc/self/fd and compares each socket's local and peer
 * address in that form. chunk_frame wraps what event_frame gives as one chunk of a chunked
 * response. send_without_waiting sends what the socket takes and leaves the rest in the caller's
 * view.
 */
#include "web/web_direct.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// An address in one form for comparing: IPv4 as IPv6 maps it
// (::ffff:a.b.c.d), so a dual-stack socket's peer matches however it is
// written.
struct Endpoint {
  in6_addr ip{};
  int port = -1;
};

bool parse_endpoint(std::string ip, int port, Endpoint& out) {
  const size_t scope = ip.find('%');  // fe80::1%eth0: the address without its interface
  if (scope != std::string::npos) ip.resize(scope);
  in_addr v4{};
  if (inet_pton(AF_INET, ip.c_str(), &v4) == 1) {
    out.ip = in6_addr{};
    out.ip.s6_addr[10] = 0xff;
    out.ip.s6_addr[11] = 0xff;
    std::memcpy(&out.ip.s6_addr[12], &v4, 4);
  } else if (inet_pton(AF_INET6, ip.c_str(), &out.ip) != 1) {
    return false;
  }
  out.port = port;
  return true;
}

bool endpoint_of(const sockaddr_storage& a, Endpoint& out) {
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    out.ip = in6_addr{};
    out.ip.s6_addr[10] = 0xff;
    out.ip.s6_addr[11] = 0xff;
    std::memcpy(&out.ip.s6_addr[12], &v4.sin_addr, 4);
    out.port = ntohs(v4.sin_port);
    return true;
  }
  if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    out.ip = v6.sin6_addr;
    out.port = ntohs(v6.sin6_port);
    return true;
  }
  return false;
}

bool same(const Endpoint& a, const Endpoint& b) {
  return a.port == b.port && std::memcmp(&a.ip, &b.ip, sizeof a.ip) == 0;
}

bool socket_is(int fd, const Endpoint& local, const Endpoint& peer) {
  struct stat st {};
  // Non-sockets are dropped before getsockname, and the local address is checked first, so
  // getpeername runs only for a socket whose own address matches.
  if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  Endpoint e;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0 || !endpoint_of(a, e) || !same(e, local)) return false;
  n = sizeof a;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && endpoint_of(a, e) && same(e, peer);
}
}  // namespace

int find_connection_socket(const std::string& local_ip, int local_port, const std::string& peer_ip, int peer_port) {
  Endpoint local, peer;
  if (!parse_endpoint(local_ip, local_port, local) || !parse_endpoint(peer_ip, peer_port, peer)) return -1;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int found = -1;
  while (const dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", any name that is not wholly digits, and the descriptor readdir itself
    // reads through.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
    if (socket_is(static_cast<int>(fd), local, peer)) {
      found = static_cast<int>(fd);
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string event_frame(const std::string& message) { return "data: " + message + "\n\n"; }

std::string chunk_frame(std::string_view bytes) {
  char length[24];
  // Example: 26 bytes give "1a\r\n" before them and "\r\n" after them.
  const int n = std::snprintf(length, sizeof length, "%zx\r\n", bytes.size());
  std::string out;
  out.reserve(static_cast<size_t>(n) + bytes.size() + 2);
  out.append(length, static_cast<size_t>(n));
  out.append(bytes);
  out.append("\r\n");
  return out;
}

bool send_without_waiting(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else {
      // A zero return, or any error but a full socket, gives false. EAGAIN gives true with the
      // unsent rest still in bytes.
      return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  return true;
}
