/*
 * Checks what the web cockpit lets in. It parses the served "[ADDRESS:]PORT", matches Host and
 * Origin headers against it, and maps URL paths and sound names to files under one folder. Headers
 * go through split_host_port, which takes only a name or a bracketed IPv6 address with an optional
 * decimal port. File lookups first refuse any segment that is not plain. They then resolve both
 * the root and the candidate, and need a regular file whose resolved path starts with the resolved
 * root plus a slash.
 */
#include "web/web_security.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string lower(std::string s) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 0x7F.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool is_ipv4(const std::string& s) {
  in_addr a{};
  return inet_pton(AF_INET, s.c_str(), &a) == 1;
}

bool is_ipv6(const std::string& s) {
  in6_addr a{};
  return inet_pton(AF_INET6, s.c_str(), &a) == 1;
}

bool is_wildcard(const std::string& host) { return host == "0.0.0.0" || host == "::"; }

// "name:port", "[v6]:port", "name" (port 80): false for anything else.
bool split_host_port(const std::string& text, std::string& host, int& port) {
  std::string rest;
  // Bracketed form: "[::1]:8080" gives host "::1" and rest ":8080"; the text inside the brackets
  // must parse as IPv6.
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    if (!is_ipv6(host)) return false;
    rest = text.substr(close + 1);
  } else {
    // Unbracketed form: the host runs up to the first colon. A bare IPv6 address is refused:
    // "fe80::1" leaves rest "::1", whose second character is no digit.
    const size_t colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string::npos ? "" : text.substr(colon);
    if (host.find(':') != std::string::npos) return false;
  }
  if (host.empty()) return false;
  if (rest.empty()) {
    port = 80;
    return true;
  }
  // The rest must be ':' plus one to five digits, so the port stays under 100000 and cannot
  // overflow int before the range check.
  if (rest[0] != ':' || rest.size() < 2 || rest.size() > 6) return false;
  port = 0;
  for (size_t i = 1; i < rest.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    port = port * 10 + (rest[i] - '0');
  }
  // ":0" and ":99999" are both refused here.
  return port >= 1 && port <= 65535;
}

// Letters, digits, '-', '_', '.' (and blanks where a sound's name has them),
// never starting with '.': no "..", no hidden file, no separator.
bool plain_segment(const std::string& s, bool blanks = false) {
  // The leading-dot rule alone refuses ".", ".." and hidden files; an empty segment (from "//" or
  // a trailing '/') is refused too.
  if (s.empty() || s[0] == '.' || s.size() > 100) return false;
  return std::all_of(s.begin(), s.end(), [blanks](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || (blanks && c == ' ');
  });
}

// `path` is a regular file inside `root` once both are resolved.
bool inside(const std::string& root, const fs::path& path, std::string& out, std::string& why) {
  std::error_code ec;
  // canonical follows links and fails on a path that does not exist, so both checks below see real
  // locations.
  const fs::path base = fs::canonical(root, ec);
  if (ec) {
    why = "the folder it would come from is not there";
    return false;
  }
  const fs::path real = fs::canonical(path, ec);
  if (ec || !fs::is_regular_file(real, ec)) {
    why = "no such file";
    return false;
  }
  // The trailing slash keeps a root "/srv/web" from accepting "/srv/webx/a.html".
  const std::string b = base.string() + "/";
  if (real.string().compare(0, b.size(), b) != 0) {
    why = "the path leaves the served folder";
    return false;
  }
  out = real.string();
  return true;
}
}  // namespace

bool is_loopback(const std::string& host) {
  if (lower(host) == "localhost" || host == "::1") return true;
  in_addr a{};
  return inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

bool parse_served_address(const std::string& text, ServedAddress& out, std::string& why) {
  ServedAddress a;
  // A colon anywhere means an address is given; without one the whole text must be the port.
  const bool has_address = text.find(':') != std::string::npos;
  std::string host;
  int port = 0;
  if (has_address) {
    // The second test needs a colon after the last ']' (from the start when there is none, as npos
    // + 1 is 0). So "[::1]" is refused here, though split_host_port would take it as port 80.
    if (!split_host_port(text, host, port) || text.find(':', text.rfind(']') + 1) == std::string::npos) {
      why = "expected [ADDRESS:]PORT, found '" + text + "'";
      return false;
    }
    if (lower(host) != "localhost" && !is_ipv4(host) && !is_ipv6(host)) {
      why = "the address '" + host + "' is not an IP address or localhost";
      return false;
    }
    // Stored lower-cased, and an IPv6 host without its brackets, the form host_allowed compares
    // with.
    a.host = lower(host);
  } else {
    // At most five digits keeps stoi in range; "99999" and "0" are then refused by the range
    // check.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      why = "expected [ADDRESS:]PORT, found '" + text + "'";
      return false;
    }
    port = std::stoi(text);
  }
  if (port < 1 || port > 65535) {
    why = "the port " + std::to_string(port) + " is outside 1..65535";
    return false;
  }
  a.port = port;
  out = a;
  return true;
}

bool host_allowed(const std::string& host_header, const ServedAddress& served) {
  std::string host;
  int port = 0;
  // The header is lower-cased first, so "LOCALHOST:8080" matches. A header with no port counts as
  // port 80, and an empty one is refused.
  if (!split_host_port(lower(host_header), host, port) || port != served.port) return false;
  if (is_wildcard(served.host)) return host == "localhost" || is_ipv4(host) || is_ipv6(host);
  if (is_loopback(served.host) && is_loopback(host)) return host == "localhost" || is_ipv4(host) || is_ipv6(host);
  return host == lower(served.host);
}

bool origin_allowed(const std::string& origin_header, const ServedAddress& served) {
  const std::string scheme = "http://";
  if (origin_header.compare(0, scheme.size(), scheme) != 0) return false;
  return host_allowed(origin_header.substr(scheme.size()), served);
}

bool static_file_path(const std::string& root, const std::string& url_path, std::string& out, std::string& why) {
  // Paths over 256 characters are refused before any segment is looked at.
  if (url_path.empty() || url_path[0] != '/' || url_path.size() > 256) {
    why = "not a path of this site";
    return false;
  }
  std::string rel = url_path == "/" ? "index.html" : url_path.substr(1);
  fs::path path(root);
  size_t start = 0;
  // Taking `<=` lets the segment after a trailing '/' be seen, so "/css/" yields an empty last
  // segment and is refused.
  while (start <= rel.size()) {
    const size_t slash = rel.find('/', start);
    const std::string segment = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!plain_segment(segment)) {
      why = "the path may hold only plain names (letters, digits, '-', '_', '.', none starting with '.')";
      return false;
    }
    path /= segment;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Plain segments can still name a link that leads out of the root; inside catches that after
  // resolving.
  return inside(root, path, out, why);
}

bool sound_file_path(const std::string& sound_dir, const std::string& name, std::string& out, std::string& why) {
  // Blanks are allowed, and the extension is checked without case ("A.WAV" passes). At least five
  // characters keeps a name before ".wav".
  if (!plain_segment(name, true) || name.size() < 5 || lower(name.substr(name.size() - 4)) != ".wav") {
    why = "a sound is one file name ending in .wav";
    return false;
  }
  return inside(sound_dir, fs::path(sound_dir) / name, out, why);
}

std::string content_type_of(const std::string& path) {
  // Extensions compare without case; anything unlisted goes out as application/octet-stream.
  const std::string ext = lower(fs::path(path).extension().string());
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".wav") return "audio/wav";
  if (ext == ".ico") return "image/x-icon";
  return "application/octet-stream";
}
