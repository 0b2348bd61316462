// What the web cockpit lets in: requests that name the address it serves
// (no other host name, so a page of another site cannot reach it through a
// name that resolves to this machine), files under its own folders only,
// and file names of a plain shape.
#pragma once

#include <string>

// The address the cockpit is served on.
struct ServedAddress {
  std::string host = "127.0.0.1";  // as bound: an IP address, "localhost" or a wildcard (0.0.0.0, ::)
  int port = 8080;
};

// Reads "[ADDRESS:]PORT" ("8080", "127.0.0.1:8080", "[::1]:8080",
// "0.0.0.0:9000"); the address defaults to loopback. False with why for a
// port outside 1..65535 or an address that is not an IP address or
// "localhost".
bool parse_served_address(const std::string& text, ServedAddress& out, std::string& why);

// True for 127.0.0.0/8, ::1 and "localhost".
bool is_loopback(const std::string& host);

// The Host header names the served address: its port, and its address (on
// loopback also "localhost"; on a wildcard any IP address, never a name).
bool host_allowed(const std::string& host_header, const ServedAddress& served);
// An Origin header, when there is one, is "http://" and an allowed host.
bool origin_allowed(const std::string& origin_header, const ServedAddress& served);

// The file a URL path names under `root` ("/" is "index.html"): plain
// segments of letters, digits, '-', '_' and '.', none starting with '.', a
// regular file that stays under root after its links are followed. False
// with why otherwise.
bool static_file_path(const std::string& root, const std::string& url_path, std::string& out, std::string& why);
// A sound of the pack by its file name ("gpws_500.wav"): one plain segment
// ending in ".wav", a regular file in `sound_dir`.
bool sound_file_path(const std::string& sound_dir, const std::string& name, std::string& out, std::string& why);

// The content type a served file goes out with, by its extension.
std::string content_type_of(const std::string& path);
