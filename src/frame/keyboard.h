// Keyboard snapshot, used for the space-bar acknowledgement of the voice
// checklist. The host supplies the device; the module keeps two snapshots and
// reports a key that went down between two polls.
#pragma once

#include <array>
#include <cstdint>

constexpr int ScanSpace = 57;

struct Keyboard {
  bool open = false;
  void* window = nullptr;
  int32_t mode = 0;  // 0 non-exclusive foreground, 1 exclusive foreground
  std::array<uint8_t, 256> current{};
  std::array<uint8_t, 256> previous{};
};

// Releases any previous device and opens the host keyboard; returns 0 or the
// device's negative error, after which the keyboard is unusable until the
// next open.
int32_t open_keyboard(Keyboard& k, void* window, int32_t mode);
// Moves the current snapshot to the previous one and reads a new one; fails
// (negative) when no device is open or the read fails.
int32_t poll_keyboard(Keyboard& k);
// 1 when the key went down since the previous poll, else 0.
int32_t key_pressed_edge(const Keyboard& k, int scan_code);
void close_keyboard(Keyboard& k);
