// The shipped lesson data checked against the panel configuration and the
// shipped language file: every step of every lesson has its entry, which
// points at the gauge its step is about in a window its view shows; every
// frame is a gauge's box; the English file holds every header and text key
// of the nineteen lessons, and each fits the guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/ids.h"
#include "host/panel_abi.h"
#include "panel.h"
#include "support/temp_folder.h"
#include "training/language.h"
#include "training/step_actions.h"
#include "training/training.h"

namespace {

using namespace WindowId;

// The guide's text box: the header on one line, the description in
// DescriptionLines lines, both GuideColumns characters wide in the guide's
// fixed-width fonts.
constexpr std::size_t GuideColumns = 46;
constexpr std::size_t DescriptionLines = 9;

const std::filesystem::path source_dir = KORVALE_SOURCE_DIR;

class LessonFiles : public ::testing::Test {
 protected:
  static Panel& panel() {
    static Panel p;
    static bool loaded = false;
    if (!loaded) {
      std::string error;
      EXPECT_TRUE(load_panel_config(read_file(source_dir / "data" / "panel.cfg"), Linkage, p, error)) << error;
      loaded = true;
    }
    return p;
  }
  static const PlacedGauge* gauge_in(uint32_t window, const char* name) {
    PanelWindow* w = find_panel_window(panel(), window);
    if (w == nullptr || name == nullptr) return nullptr;
    for (const PlacedGauge& g : w->gauges) {
      if (g.name == name) return &g;
    }
    return nullptr;
  }
};

std::vector<uint32_t> windows_of_view(const StepAction& a) {
  std::vector<uint32_t> out;
  if (a.view == StepView::SelectView) {
    out.push_back(a.ident);
    // A cockpit view is the main panel's: its instruments are there.
    if (a.ident == CockpitView || a.ident == CockpitView2 || a.ident == CockpitView3) out.push_back(MainPanel);
  } else if (a.view == StepView::Windows) {
    for (const uint32_t* w = a.opens; *w != 0; ++w) out.push_back(*w);
  }
  return out;
}

TEST_F(LessonFiles, EveryEntryPointsAtItsGaugeInTheViewItShows) {
  for (const StepAction& a : step_actions()) {
    SCOPED_TRACE(::testing::Message() << "lesson " << a.lesson << " step " << a.step << " "
                                      << (a.gauge != nullptr ? a.gauge : "(no gauge)"));
    ASSERT_NE(lesson_info(a.lesson), nullptr);
    EXPECT_GE(a.step, 0);
    EXPECT_LE(a.step, last_step(a.lesson));
    if (a.view == StepView::Unchanged) {
      // A step about something off the panels: nothing to point at, so it
      // must not leave an arrow or a frame on whatever view is up.
      EXPECT_EQ(a.arrow, 0);
      EXPECT_EQ(a.highlight, 0);
      EXPECT_EQ(a.gauge, nullptr);
      continue;
    }
    const std::vector<uint32_t> windows = windows_of_view(a);
    ASSERT_FALSE(windows.empty()) << "the step shows no view";
    const PlacedGauge* g = nullptr;
    uint32_t window = 0;
    for (uint32_t w : windows) {
      if ((g = gauge_in(w, a.gauge)) != nullptr) {
        window = w;
        break;
      }
    }
    ASSERT_NE(g, nullptr) << "the view does not show the gauge";
    if (a.arrow != 0) {
      EXPECT_TRUE(a.x >= g->x && a.x < g->x + g->w && a.y >= g->y && a.y < g->y + g->h) << "arrow off the gauge";
      EXPECT_TRUE(a.x >= 0 && a.x < 1280 && a.y >= 0 && a.y < 960) << "arrow off the overlay";
    }
    if (a.highlight != 0) {
      const HighlightFrame* f = highlight_frame(a.highlight);
      ASSERT_NE(f, nullptr);
      EXPECT_STREQ(f->gauge, a.gauge);
      EXPECT_EQ(f->window, window);
    }
  }
}

TEST_F(LessonFiles, EveryFrameIsAGaugesBoxCutAtTheOverlay) {
  std::set<std::pair<uint32_t, std::string>> seen;
  for (int i = 1; i <= HighlightFrameCount; ++i) {
    SCOPED_TRACE(i);
    const HighlightFrame* f = highlight_frame(i);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(seen.insert({f->window, f->gauge}).second) << "two frames on one gauge";
    const PlacedGauge* g = gauge_in(f->window, f->gauge);
    ASSERT_NE(g, nullptr) << f->gauge;
    EXPECT_EQ(f->x, g->x);
    EXPECT_EQ(f->y, g->y);
    EXPECT_EQ(f->w, std::min(g->w, 1280 - g->x));
    EXPECT_EQ(f->h, std::min(g->h, 960 - g->y));
    EXPECT_GT(f->w, 0);
    EXPECT_GT(f->h, 0);
  }
  EXPECT_EQ(highlight_frame(0), nullptr);
  EXPECT_EQ(highlight_frame(53), nullptr);
}

TEST_F(LessonFiles, ThePointerOverlayCoversTheWholePanel) {
  PanelWindow* w = find_panel_window(panel(), TrainingPointers);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->gauges.size(), 1u);
  EXPECT_EQ(w->width, 1280);
  EXPECT_EQ(w->height, 960);
  EXPECT_EQ(w->gauges[0].w, 1280);
  EXPECT_EQ(w->gauges[0].h, 960);
}

TEST_F(LessonFiles, EveryStepOfEveryLessonHasItsEntry) {
  std::size_t steps = 0;
  for (int lesson = 1; lesson <= LessonCount; ++lesson) {
    for (int step = 0; step <= last_step(lesson); ++step, ++steps) {
      EXPECT_NE(step_action(lesson, step), nullptr) << "lesson " << lesson << " step " << step;
    }
  }
  EXPECT_EQ(steps, static_cast<std::size_t>(TextKeyCount));
  // No entry for a step a lesson does not have (sorted and unique is checked
  // where the table is built).
  EXPECT_EQ(step_actions().size(), steps);
}

// Every line of a value as the guide shows it.
std::vector<std::string> lines_of(const char* s) {
  std::vector<std::string> out(1);
  for (; *s != '\0'; ++s) {
    if (*s == '\n') {
      out.emplace_back();
    } else {
      out.back().push_back(*s);
    }
  }
  return out;
}

TEST(EnglishFile, EveryKeyIsPresentAndFitsTheGuide) {
  const std::string bytes = read_file(source_dir / "data" / "language" / "english.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(valid_utf8(bytes));
  LanguageFile file;
  parse_language_file(file, bytes);
  char key[16];
  std::string_view value;
  int headers = 0;
  int texts = 0;
  for (int lesson = 1; lesson <= LessonCount; ++lesson) {
    SCOPED_TRACE(::testing::Message() << "lesson " << lesson);
    LessonKeys k;
    ASSERT_TRUE(lesson_keys(lesson, k));
    std::set<std::string> descriptions;
    for (int i = 0; i < k.headers; ++i) {
      std::snprintf(key, sizeof key, "h%d", k.first_header + i);
      if (!profile_find(file.profile, "HEADER", key, value)) {
        ADD_FAILURE() << key << " missing";
        continue;
      }
      ++headers;
      EXPECT_LE(value.size(), static_cast<std::size_t>(HeaderSlotSize - 1)) << key;
      char out[HeaderSlotSize];
      convert_language_value(value, file.encoding, out, sizeof out);
      const auto lines = lines_of(out);
      EXPECT_EQ(lines.size(), 1u) << key;
      EXPECT_LE(utf8_length(lines[0]), GuideColumns) << key;
      EXPECT_GT(std::strlen(out), 3u) << key;
    }
    for (int i = 0; i < k.texts; ++i) {
      std::snprintf(key, sizeof key, "t%d", k.first_text + i);
      if (!profile_find(file.profile, "TEXT", key, value)) {
        ADD_FAILURE() << key << " missing";
        continue;
      }
      ++texts;
      EXPECT_LE(value.size(), static_cast<std::size_t>(TextSlotSize - 1)) << key;
      char out[TextSlotSize];
      convert_language_value(value, file.encoding, out, sizeof out);
      const auto lines = lines_of(out);
      EXPECT_LE(lines.size(), DescriptionLines) << key;
      for (const std::string& l : lines) EXPECT_LE(utf8_length(l), GuideColumns) << key << ": " << l;
      EXPECT_GT(std::strlen(out), 10u) << key;
      // Two steps of one lesson with the same words would be a copied
      // placeholder, not a description of the step.
      EXPECT_TRUE(descriptions.insert(out).second) << key << " repeats an earlier step of the lesson";
    }
  }
  EXPECT_EQ(headers, HeaderKeyCount);
  EXPECT_EQ(texts, TextKeyCount);
}

TEST(EnglishFile, NoCustomFileShipsOnlyItsTemplate) {
  const auto dir = source_dir / "data" / "language";
  EXPECT_FALSE(std::filesystem::exists(dir / "custom.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "custom template.txt"));
}

}  // namespace
