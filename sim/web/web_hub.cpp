#include "web/web_hub.h"

void StateHub::publish(std::string message) {
  {
    std::lock_guard<std::mutex> lock(m_);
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
    if (!cv_.wait_for(lock, wait, [&] { return stopped_ || full_count_ >= c.full_asked; }) || stopped_) return out;
    out.push_back(full_);
    c.have_full = true;
    c.full_asked = 0;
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
  while (now < most) {
    if (streams_.compare_exchange_weak(now, now + 1)) return true;
  }
  return false;
}

void StateHub::close_stream() { --streams_; }

void StateHub::stop() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stopped_ = true;
  }
  cv_.notify_all();
}

bool StateHub::stopped() const {
  std::lock_guard<std::mutex> lock(m_);
  return stopped_;
}

bool InputQueue::push(const WebInput& input) {
  std::lock_guard<std::mutex> lock(m_);
  if (waiting_.size() >= capacity_) return false;
  waiting_.push_back(input);
  return true;
}

std::vector<WebInput> InputQueue::take(size_t most) {
  std::lock_guard<std::mutex> lock(m_);
  std::vector<WebInput> out;
  while (!waiting_.empty() && out.size() < most) {
    out.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
  }
  return out;
}
