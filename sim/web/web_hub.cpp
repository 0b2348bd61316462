/*
 * Keeps numbered change messages and the latest whole state under one mutex, serves them to page
 * streams through cursors, and writes them straight to attached sockets from the flight's thread.
 * publish frames each message for every direct stream, then appends it to recent_ under the next
 * sequence number. publish_full records a whole state that covers every sequence up to seq_. A
 * taking stream first waits for a whole state it asked for, then reads recent_ from its cursor.
 * attach_direct hands a socket over, write_direct and tend_direct feed it, and detach_direct takes
 * it back.
 */
#include "web/web_hub.h"

#include "web/web_direct.h"

using Clock = std::chrono::steady_clock;

void StateHub::publish(std::string message) {
  {
    std::lock_guard<std::mutex> lock(m_);
    // Both steps happen under the lock, so a stream attached in between gets each message once:
    // either replayed by attach_direct from recent_ or written here.
    if (!direct_.empty()) {
      const std::string bytes = chunk_frame(event_frame(message));
      const Clock::time_point now = Clock::now();
      for (const auto& d : direct_) write_direct(*d, bytes, now);
    }
    recent_.emplace_back(++seq_, std::move(message));
    while (recent_.size() > keep_) recent_.pop_front();
  }
  cv_.notify_all();
}

void StateHub::publish_full(std::string message) {
  {
    std::lock_guard<std::mutex> lock(m_);
    full_ = std::move(message);
    full_seq_ = seq_;
    ++full_count_;
    want_full_ = false;
  }
  cv_.notify_all();
}

std::vector<std::string> StateHub::take(Cursor& c, std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(m_);
  std::vector<std::string> out;
  if (stopped_) return out;
  if (!c.have_full) {
    if (c.full_asked == 0) {
      // Ask for a whole state newer than any published so far.
      c.full_asked = full_count_ + 1;
      want_full_ = true;
    }
    // wait_for returns the predicate's value, so a timeout with no new whole state, or a stop,
    // returns empty.
    if (!cv_.wait_for(lock, wait, [&] { return stopped_ || full_count_ >= c.full_asked; }) || stopped_) return out;
    out.push_back(full_);
    c.have_full = true;
    c.full_asked = 0;
    // Example: a whole state covering up to 10, with recent_ holding 5..12, yields the state and
    // then 11 and 12, and leaves next at 13.
    c.next = full_seq_ + 1;
  } else if (!cv_.wait_for(lock, wait, [&] { return stopped_ || seq_ >= c.next; }) || stopped_) {
    return out;
  }
  if (!recent_.empty() && c.next < recent_.front().first) {
    // Fell behind what is kept: the whole state again, at the next take.
    c.have_full = false;
    c.full_asked = 0;
    return out;
  }
  for (const auto& [seq, message] : recent_) {
    if (seq >= c.next) out.push_back(message);
  }
  c.next = seq_ + 1;
  return out;
}

bool StateHub::open_stream(int most) {
  int now = streams_.load();
  // On failure compare_exchange_weak reloads now, so the loop retries until the count is raised or
  // has reached most.
  while (now < most) {
    if (streams_.compare_exchange_weak(now, now + 1)) return true;
  }
  return false;
}

void StateHub::close_stream() { --streams_; }

std::shared_ptr<DirectStream> StateHub::attach_direct(int fd, const Cursor& c) {
  std::lock_guard<std::mutex> lock(m_);
  // Refused when the page has no whole state yet or a message it needs has already left recent_;
  // the caller then goes on taking.
  if (stopped_ || !c.have_full || (!recent_.empty() && c.next < recent_.front().first)) return nullptr;
  auto d = std::make_shared<DirectStream>();
  d->fd = fd;
  const Clock::time_point now = Clock::now();
  d->last_sent = d->stalled_since = now;
  std::string missed;  // published while the page's thread wrote what it took
  for (const auto& [seq, message] : recent_) {
    if (seq >= c.next) missed += chunk_frame(event_frame(message));
  }
  direct_.push_back(d);
  // The size is mirrored in an atomic so tend_direct can skip the lock when no stream is attached.
  direct_count_.store(static_cast<int>(direct_.size()), std::memory_order_relaxed);
  if (!missed.empty()) write_direct(*d, missed, now);
  return d;
}

bool StateHub::wait_direct(const std::shared_ptr<DirectStream>& d, std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(m_);
  // finished is set under m_, which this wait holds, so a finish cannot slip in between the check
  // and the sleep.
  return direct_cv_.wait_for(lock, wait, [&] { return stopped_ || d->finished; });
}

bool StateHub::detach_direct(const std::shared_ptr<DirectStream>& d) {
  std::lock_guard<std::mutex> lock(m_);
  for (auto it = direct_.begin(); it != direct_.end(); ++it) {
    if (*it == d) {
      direct_.erase(it);
      break;
    }
  }
  direct_count_.store(static_cast<int>(direct_.size()), std::memory_order_relaxed);
  d->finished = true;
  // Once d is out of direct_, neither publish nor tend_direct writes to it again.
  return !d->failed && d->backlog.empty();
}

void StateHub::tend_direct() {
  if (direct_count_.load(std::memory_order_relaxed) == 0) return;
  tend_direct(Clock::now());
}

void StateHub::tend_direct(Clock::time_point now) {
  // Framed once, since the comment never changes.
  static const std::string idle = chunk_frame(IdleComment);
  std::lock_guard<std::mutex> lock(m_);
  for (const auto& d : direct_) {
    if (d->finished) continue;
    if (!d->backlog.empty()) {
      write_direct(*d, {}, now);
      // stalled_since moves only when bytes leave, so a socket that takes nothing for
      // DirectStalledMost ends the stream.
      if (!d->backlog.empty() && now - d->stalled_since >= DirectStalledMost) finish_direct(*d);
    } else if (now - d->last_sent >= StreamQuietMost) {
      write_direct(*d, idle, now);
    }
  }
}

// Sends the stream's backlog, then `more`, as far as the socket takes them
// now; the rest waits, in order, for the next message or frame.
void StateHub::write_direct(DirectStream& d, std::string_view more, Clock::time_point now) {
  if (d.finished) return;
  bool moved = false;
  if (!d.backlog.empty()) {
    std::string_view waiting = d.backlog;
    d.failed = !send_without_waiting(d.fd, waiting);
    moved = waiting.size() < d.backlog.size();
    // Drops from the backlog's front exactly what went out.
    d.backlog.erase(0, d.backlog.size() - waiting.size());
    // After a failed or partial send, more goes behind the leftover backlog instead of being sent,
    // which keeps the bytes in order.
    if (!d.backlog.empty() || d.failed) {
      d.backlog.append(more);
      more = {};
    }
  }
  if (!more.empty()) {
    const size_t before = more.size();
    d.failed = !send_without_waiting(d.fd, more);
    moved = moved || more.size() < before;
    if (!more.empty()) {
      d.backlog.append(more);
      if (!moved) d.stalled_since = now;  // the backlog begins
    }
  }
  // Any progress restarts both clocks.
  if (moved) d.last_sent = d.stalled_since = now;
  // A failure, or a backlog past backlog_most_ (1 MiB by default), ends the stream.
  if (d.failed || d.backlog.size() > backlog_most_) finish_direct(d);
}

void StateHub::finish_direct(DirectStream& d) {
  d.finished = true;
  direct_cv_.notify_all();
}

void StateHub::stop() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stopped_ = true;
    // Marking every direct stream finished makes write_direct return at once for all of them.
    for (const auto& d : direct_) d->finished = true;
  }
  cv_.notify_all();
  direct_cv_.notify_all();
}

bool StateHub::stopped() const {
  std::lock_guard<std::mutex> lock(m_);
  return stopped_;
}

bool InputQueue::push(const WebInput& input) {
  std::lock_guard<std::mutex> lock(m_);
  // A full queue refuses the input instead of growing (256 by default).
  if (waiting_.size() >= capacity_) return false;
  waiting_.push_back(input);
  return true;
}

std::vector<WebInput> InputQueue::take(size_t most) {
  std::lock_guard<std::mutex> lock(m_);
  std::vector<WebInput> out;
  // At most `most` inputs leave per call, oldest first; the rest wait for the next call.
  while (!waiting_.empty() && out.size() < most) {
    out.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
  }
  return out;
}
