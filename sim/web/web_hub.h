// Between the flight's thread and the pages: the state stream's recent
// messages and the inputs waiting for the next frame. The flight's thread
// only appends under a short lock and never waits for a page; each page's
// stream reads at its own pace, and one that falls too far behind (or
// connects late) gets the whole state again instead of the changes it
// missed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "web/web_input.h"

class StateHub {
 public:
  explicit StateHub(size_t keep_messages = 256) : keep_(keep_messages) {}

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

  // Ends every stream's wait (the server is shutting down).
  void stop();
  bool stopped() const;

  // True while a script flies: the page's input waits for its end.
  std::atomic<bool> script{false};

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::pair<uint64_t, std::string>> recent_;
  size_t keep_;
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
