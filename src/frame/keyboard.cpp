/*
 * Wraps the host's keyboard services in a record holding two 256-byte snapshots. Opening always
 * releases any earlier device first. Each poll moves the current snapshot into `previous` and
 * reads a fresh one. key_pressed_edge compares the two snapshots, so a key edge shows for exactly
 * one poll.
 */
#include "frame/keyboard.h"

#include <cstddef>

#include "host/host.h"

namespace {
constexpr int32_t NoDevice = -1;
}

int32_t open_keyboard(Keyboard& k, void* window, int32_t mode) {
  close_keyboard(k);
  k.window = window;
  k.mode = mode;
  const PanelServices* s = host_services();
  // Without a host keyboard service the result is -1 and `open` stays false, so every later poll
  // fails as well.
  if (s == nullptr || s->keyboard_open == nullptr) return NoDevice;
  const int32_t err = s->keyboard_open(window, mode);
  if (err < 0) return err;
  k.open = true;
  return 0;
}

int32_t poll_keyboard(Keyboard& k) {
  const PanelServices* s = host_services();
  if (!k.open || s == nullptr || s->keyboard_read == nullptr) return NoDevice;
  k.previous = k.current;
  // If the read fails, `current` stays all zero, so the next poll sees no key held before it.
  k.current.fill(0);
  const int32_t err = s->keyboard_read(k.current.data());
  return err < 0 ? err : 0;
}

int32_t key_pressed_edge(const Keyboard& k, int scan_code) {
  if (scan_code < 0 || scan_code > 255) return 0;
  const auto i = static_cast<std::size_t>(scan_code);
  // The 0x80 bit of a scan-code byte marks the key as down; the result is 1 only when it is down
  // now and was up at the previous poll.
  return ((k.current[i] & 0x80) != 0 && (k.previous[i] & 0x80) == 0) ? 1 : 0;
}

void close_keyboard(Keyboard& k) {
  if (k.open) {
    const PanelServices* s = host_services();
    if (s != nullptr && s->keyboard_close != nullptr) s->keyboard_close();
  }
  // `open` is cleared even when the host offers no close call.
  k.open = false;
}
