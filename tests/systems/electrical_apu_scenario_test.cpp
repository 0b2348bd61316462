// Runs data/scenarios/electrical_apu.scn on the test host, with a small
// reader of the scenario steps it uses (click, run, set, expect light,
// expect element, expect sound), until the simulator's scenario runner takes
// the script over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sound/sound_bank.h"
#include "sound/warning_queue.h"
#include "systems/elec_fixture.h"

namespace {
// Splits a step into words; double-quoted words keep their blanks.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return {};
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t end = line.find(' ', i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return words;
}

int32_t token_named(const std::string& name) {
  if (name == "OnGround") return Token::OnGround;
  if (name == "AmbientTemperature") return Token::AmbientTemperature;
  if (name == "Engine1Combustion") return Token::Engine1Combustion;
  if (name == "Engine2Combustion") return Token::Engine2Combustion;
  if (name == "Engine1OnFire") return Token::Engine1OnFire;
  if (name == "Engine2OnFire") return Token::Engine2OnFire;
  return std::atoi(name.c_str());
}

int32_t warning_named(const std::string& name) {
  if (name == "Fire Right Engine") return Warning::FireRightEngine;
  if (name == "Fire Left Engine") return Warning::FireLeftEngine;
  return -1;
}

// The bell is waiting in the warning queue or has been played from it.
bool bell_sounded(const std::string& name, const WarningQueue& q) {
  const int32_t code = warning_named(name);
  if (code < 0) return false;
  const int32_t sound = code == Warning::FireRightEngine ? SoundId::FireRightEngine : SoundId::FireLeftEngine;
  return warning_queued(q, code) || count_sounds(sound, SoundAction::Play) > 0;
}

bool compare(double value, const std::string& op, double expected) {
  if (op == "==") return value == expected;
  if (op == "!=") return value != expected;
  if (op == "<") return value < expected;
  if (op == "<=") return value <= expected;
  if (op == ">") return value > expected;
  if (op == ">=") return value >= expected;
  return false;
}
}  // namespace

TEST_F(ElecTest, ElectricalApuScenario) {
  const std::string path = std::string(KORVALE_SOURCE_DIR) + "/data/scenarios/electrical_apu.scn";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  connect();
  std::string line;
  int number = 0;
  int steps = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::vector<std::string> w = words_of(line);
    if (w.empty()) continue;
    ++steps;
    const std::string at = "electrical_apu.scn:" + std::to_string(number) + ": " + line;
    if (w[0] == "click" && w.size() == 3) {
      SCOPED_TRACE(at);
      press_release(w[1].c_str(), w[2].c_str());
    } else if (w[0] == "run" && w.size() == 2) {
      run_seconds(std::atof(w[1].c_str()));
    } else if (w[0] == "set" && w.size() == 3) {
      set(token_named(w[1]), std::atof(w[2].c_str()));
    } else if (w[0] == "expect" && w.size() == 5 && w[1] == "light") {
      EXPECT_EQ(lit(w[2].c_str(), w[3].c_str()), w[4] == "on") << at;
    } else if (w[0] == "expect" && w.size() == 6 && w[1] == "element") {
      const double v = element(w[2].c_str(), w[3].c_str());
      EXPECT_TRUE(compare(v, w[4], std::atof(w[5].c_str()))) << at << " (value " << v << ")";
    } else if (w[0] == "open" && w.size() == 2) {
      // Every gauge answers here without its window.
    } else if (w[0] == "expect" && w.size() == 4 && w[1] == "sound") {
      EXPECT_TRUE(bell_sounded(w[2], c().warnings)) << at;
    } else if (w[0] == "wait" && w.size() == 6 && w[2] == "until" && w[3] == "sound") {
      // The bell is queued at once; the simulator waits for it to play.
      EXPECT_TRUE(bell_sounded(w[4], c().warnings)) << at;
    } else {
      ADD_FAILURE() << "malformed step " << at;
    }
  }
  EXPECT_GT(steps, 50);
}
