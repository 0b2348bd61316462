// A page's state stream written straight from the flight's thread: the
// connection's own socket, found by its addresses, and the bytes framed as
// the HTTP server frames them (an event inside a chunk of the chunked
// response), so that the flight's thread can add to a response the server
// started without waking the server's thread for every message.
#pragma once

#include <string>
#include <string_view>

// The descriptor of this process's TCP socket whose own address is
// `local_ip`:`local_port` and whose peer is `peer_ip`:`peer_port` (numeric
// IPv4 or IPv6 addresses, as the server reports a request's); -1 when there
// is none.
int find_connection_socket(const std::string& local_ip, int local_port, const std::string& peer_ip, int peer_port);

// One stream message as Server-Sent Events frame it.
std::string event_frame(const std::string& message);
// A stream comment: keeps a quiet connection open and finds a page that left.
constexpr std::string_view IdleComment = ": idle\n\n";

// Bytes as one chunk of a chunked HTTP response: their length in hex, the
// bytes, each followed by CR LF.
std::string chunk_frame(std::string_view bytes);

// Sends what `bytes` holds without waiting and without SIGPIPE, dropping
// from its front what went out. False on an error other than a full socket
// (the page is gone).
bool send_without_waiting(int fd, std::string_view& bytes);
