/*
 * Builds the lists of script names from the token and event tables of id_notes.inc, and suggests
 * near names for a word that matches none. nearest_names scores every candidate with a case-blind
 * edit distance that counts a swap of neighbouring letters as one step. did_you_mean turns that
 * result into a phrase for an error message.
 */
#include "names.h"

#include <algorithm>
#include <cctype>

#include "host/ids.h"

namespace {
struct IdNote {
  const char* name;
  int64_t id;
  const char* note;
};
#include "id_notes.inc"

// Copies each entry into a NamedId, turning its C strings into std::string.
template <size_t N>
std::vector<NamedId> listed(const IdNote (&notes)[N]) {
  std::vector<NamedId> out;
  out.reserve(N);
  for (const IdNote& n : notes) out.push_back(NamedId{n.name, n.id, n.note});
  return out;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Letters to change, add, drop or swap with their neighbour to turn a into b.
size_t edit_distance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i letters of a and the first j letters of b.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // A swap counts as one step, so "fule" to "fuel" is 1, not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}
}  // namespace

const std::vector<NamedId>& token_list() {
  // The list is built on the first call and kept for the rest of the program.
  static const std::vector<NamedId> list = listed(token_notes);
  return list;
}

const std::vector<NamedId>& event_list() {
  static const std::vector<NamedId> list = listed(event_notes);
  return list;
}

std::vector<std::string> nearest_names(const std::string& word, const std::vector<std::string>& candidates,
                                       size_t most) {
  const std::string w = lower(word);
  if (w.empty()) return {};
  // A slip is a few letters: about one in three of the word, at least one.
  const size_t limit = std::max<size_t>(1, w.size() / 3);
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& c : candidates) {
    const std::string lc = lower(c);
    size_t d = edit_distance(w, lc);
    if (lc == w) {
      d = 0;
    } else if (w.size() >= 3 && lc.find(w) != std::string::npos) {
      // A candidate holding a word of three or more letters scores 1, which is always within the
      // limit.
      d = std::min<size_t>(d, 1);
    }
    if (d <= limit) near.emplace_back(d, c);
  }
  // The sort is stable, so candidates at equal distance keep their given order.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, name] : near) {
    if (std::find(out.begin(), out.end(), name) != out.end()) continue;
    // This is checked after the duplicate test; with most set to 0, nothing is returned.
    if (out.size() == most) break;
    out.push_back(name);
  }
  return out;
}

std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
  const std::vector<std::string> near = nearest_names(word, candidates);
  if (near.empty()) return {};
  std::string out = " (did you mean ";
  for (size_t i = 0; i < near.size(); ++i) {
    // Three names give "A", "B" or "C".
    if (i > 0) out += i + 1 == near.size() ? " or " : ", ";
    out += "\"" + near[i] + "\"";
  }
  return out + "?)";
}
