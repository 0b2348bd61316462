// The names a script may use, for the command line's lists and for the
// "did you mean" of a refused script: every token and event of
// src/host/ids.h with what its comment says of its unit or meaning, and the
// nearest names to a word that names nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedId {
  std::string name;
  int64_t id = 0;
  std::string note;  // unit or meaning ("percent", "16384 = 100 percent"), may be empty
};

const std::vector<NamedId>& token_list();
const std::vector<NamedId>& event_list();

// Up to `most` of `candidates` nearest to `word` (letter case ignored; a
// candidate that differs only in case, or holds the word, comes first), only
// those close enough to be a likely slip of the keyboard.
std::vector<std::string> nearest_names(const std::string& word, const std::vector<std::string>& candidates,
                                       size_t most = 3);
// " (did you mean \"APU\"?)" for the nearest names, or "" when none is near.
std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates);
