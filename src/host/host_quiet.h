// Holding the module's key events back for a while.
#pragma once

// While one lives, send() (and so every window request) sends nothing: the
// control guide runs a switch's own step on a copy of its record to learn
// where a click leads, and the events that step sends must not reach the
// simulator.
struct HostQuiet {
  HostQuiet();
  ~HostQuiet();
  HostQuiet(const HostQuiet&) = delete;
  HostQuiet& operator=(const HostQuiet&) = delete;
};
