// Between the flight's thread and the pages: the state stream's recent
// messages and the inputs waiting for the next frame. The flight's thread
// only appends under a short lock and never waits for a page; each page's
// stream reads at its own pace, and one that falls too far behind (or
// connects late) gets the whole state again instead of the changes it
// missed.
//
// A page whose connection's socket is known gets its changes from the
// flight's thread directly: each message is written to the socket as it is
// published (never waiting: what the socket does not take waits in the
// stream's backlog), so the server's thread for that page sleeps until the
// stream ends instead of waking for every message.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/web_input.h"

// A page's stream written by the flight's thread, registered with the hub
// by the page's server thread. Its fields change under the hub's lock only.
struct DirectStream {
  int fd = -1;
  std::string backlog;                                  // framed bytes the socket has not taken yet
  std::chrono::steady_clock::time_point last_sent;      // bytes last went out (the quiet comment's clock)
  std::chrono::steady_clock::time_point stalled_since;  // the backlog last moved (or began)
  bool failed = false;                                  // a write failed: the page is gone
  bool finished = false;  // nothing more is written; the server's thread ends the response
};

// A page that takes nothing for this long is gone (the server's own write
// timeout), and one with more than this waiting is not reading.
constexpr std::chrono::seconds DirectStalledMost{5};
constexpr size_t DirectBacklogMost = 1 << 20;
// A stream quiet this long gets a comment.
constexpr std::chrono::seconds StreamQuietMost{2};

class StateHub {
 public:
  explicit StateHub(size_t keep_messages = 256, size_t backlog_most = DirectBacklogMost)
      : keep_(keep_messages), backlog_most_(backlog_most) {}

  // The flight's thread: a message of changes, and the whole state when a
  // page asked for it (it covers every change published before it).
  void publish(std::string message);
  void publish_full(std::string message);
  bool full_wanted() const { return want_full_.load(); }

  // A page's stream: where it has read to.
  struct Cursor {
    uint64_t next = 0;  // the next change message it needs
    bool have_full = false;
    uint64_t full_asked = 0;  // the whole state it waits for (0: none asked)
  };
  // What the page has not seen, waiting up to `wait` for something: the
  // whole state first (asked for when it has none), then the changes in
  // order. Empty when nothing came in time or the hub stopped.
  std::vector<std::string> take(Cursor& cursor, std::chrono::milliseconds wait);

  // Streams open now; a new one is refused beyond `most`.
  bool open_stream(int most);
  void close_stream();
  int streams() const { return streams_.load(); }

  // ---- Streams written by the flight's thread
  // The page's server thread, after writing the whole state and the changes
  // `cursor` took: hands the connection's socket `fd` over. The changes
  // published since are written first, so none is lost or sent twice. Null
  // when the cursor fell behind what is kept or the hub stopped (the thread
  // goes on taking).
  std::shared_ptr<DirectStream> attach_direct(int fd, const Cursor& cursor);
  // Waits up to `wait` for the stream to finish (page gone, not reading, or
  // the hub stopped); true when it has.
  bool wait_direct(const std::shared_ptr<DirectStream>& stream, std::chrono::milliseconds wait);
  // Takes the socket back: once this returns the flight's thread writes no
  // byte more to it. True when every chunk went out whole (the response can
  // still be ended properly).
  bool detach_direct(const std::shared_ptr<DirectStream>& stream);
  // The flight's thread, every frame: sends what a slow page left waiting,
  // a comment to a stream quiet for two seconds, and finishes streams whose
  // page stopped taking. Costs nothing while there is no such stream.
  void tend_direct();
  void tend_direct(std::chrono::steady_clock::time_point now);
  int direct_streams() const { return direct_count_.load(std::memory_order_relaxed); }

  // Ends every stream's wait (the server is shutting down).
  void stop();
  bool stopped() const;

  // True while a script flies: the page's input waits for its end.
  std::atomic<bool> script{false};

 private:
  void write_direct(DirectStream& d, std::string_view more, std::chrono::steady_clock::time_point now);
  void finish_direct(DirectStream& d);

  mutable std::mutex m_;
  std::condition_variable cv_;         // a message or whole state for the taking streams
  std::condition_variable direct_cv_;  // a direct stream finished, or the hub stopped
  std::deque<std::pair<uint64_t, std::string>> recent_;
  size_t keep_;
  size_t backlog_most_;
  std::vector<std::shared_ptr<DirectStream>> direct_;
  std::atomic<int> direct_count_{0};
  uint64_t seq_ = 0;  // the last change message published
  std::string full_;
  uint64_t full_seq_ = 0;  // the last change message the whole state covers
  uint64_t full_count_ = 0;
  std::atomic<bool> want_full_{false};
  std::atomic<int> streams_{0};
  bool stopped_ = false;
};

// Inputs from the pages, carried out by the flight's thread between frames.
// A burst beyond `capacity` is refused (the page is told to slow down), so
// the queue and the time a frame spends on it stay small.
class InputQueue {
 public:
  explicit InputQueue(size_t capacity = 256) : capacity_(capacity) {}
  bool push(const WebInput& input);
  std::vector<WebInput> take(size_t most);

 private:
  std::mutex m_;
  std::deque<WebInput> waiting_;
  size_t capacity_;
};
