// The voice checklists: pages, items, the highlight bar and the voices; the
// mechanical checklist's slides and lights; the window's click areas, the
// space bar and Hotspot 30.
#include "sound/checklists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/section_io.h"
#include "sound/sound_bank.h"
#include "support/cockpit_fixture.h"

namespace {

// Pins checklist_bar_offset where the bar must skip headings: on page 1, items 1 and 2 sit 11
// apart (11, 22) but item 3 jumps 25 to 47, and item 27 jumps 36 past item 26. Items past a page's
// last item and pages outside 1..15 give 0.
TEST(ChecklistBar, OffsetsStepOverEachPagesHeadings) {
  struct Case {
    int32_t page, item, offset;
  };
  const Case cases[] = {
      {1, 1, 11},
      {1, 2, 22},
      {1, 3, 47},
      {1, 12, 146},
      {1, 13, 169},
      {1, 14, 192},
      {1, 26, 324},
      {1, 27, 360},
      {2, 5, 55},
      {2, 6, 78},
      {2, 7, 89},
      {3, 4, 44},
      {3, 5, 69},
      {4, 1, 12},
      {4, 10, 111},
      {5, 5, 55},
      {5, 6, 79},
      {5, 12, 157},
      {6, 3, 33},
      {7, 7, 77},
      {7, 8, 101},
      {7, 9, 124},
      {7, 12, 169},
      {8, 8, 88},
      {9, 1, 12},
      {9, 2, 35},
      {10, 5, 55},
      {10, 6, 79},
      {10, 8, 113},
      {10, 17, 224},
      {10, 20, 280},
      {10, 24, 324},
      {11, 1, 11},
      {11, 2, 34},
      {11, 8, 112},
      {11, 14, 190},
      {11, 15, 213},
      {11, 21, 279},
      {12, 3, 45},
      {12, 4, 68},
      {12, 7, 113},
      {12, 8, 136},
      {12, 30, 378},
      {13, 2, 35},
      {13, 25, 302},
      {14, 12, 132},
      {15, 4, 44},
      {15, 5, 67},
      {15, 18, 222},
      {15, 19, 245},
      {15, 22, 292},
      {15, 28, 358},
      // Parked past the last item and on pages outside 1..15.
      {1, 28, 0},
      {10, 25, 0},
      {6, 4, 0},
      {0, 1, 0},
      {16, 1, 0},
      {40, 3, 0},
      {109, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checklist_bar_offset(c.page, c.item), c.offset) << "page " << c.page << " item " << c.item;
  }
}

// Pages 11 and 15 have items but no first voice, and pages outside 1..15 give -1 for both. Item n
// of a page is voiced as first_voice + n, e.g. page 1 item 26 plays 24 + 26 = 50 below.
TEST(ChecklistPages, LastItemsAndVoicesOnlyForPagesInRange) {
  struct Case {
    int32_t page, last, first_voice;
  };
  const Case cases[] = {{1, 27, 24},  {2, 7, 52},  {5, 14, 83},  {10, 24, 138}, {11, 21, -1},
                        {15, 28, -1}, {0, -1, -1}, {16, -1, -1}, {40, -1, -1},  {109, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(checklist_last_item(c.page), c.last) << c.page;
    EXPECT_EQ(checklist_first_voice(c.page), c.first_voice) << c.page;
  }
}

// Each test starts connected with one frame run, so the checklist sits on its connect-time page,
// 11 as the first test shows, before any step.
class ChecklistTest : public CockpitTest {
 protected:
  void SetUp() override {
    CockpitTest::SetUp();
    connect();
    run_frames(1);
  }
  Checklists& k() { return c().checklists; }
  // The page goes through set_control while the item is written straight into the record.
  void go_to(int32_t page, int32_t item) {
    set_control(k().page, page);
    k().item = item;
  }
  // Sounds reported since the last call, as "+id" started and "-id" stopped.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const ReportedSound& s : host().sounds) {
      out.push_back((s.action == SoundAction::Stop ? "-" : "+") + std::to_string(s.id));
    }
    // Clearing the host's list makes each call report only what happened since the last one; a
    // bare heard() call discards earlier sounds.
    host().sounds.clear();
    return out;
  }
  using Heard = std::vector<std::string>;
};

TEST_F(ChecklistTest, StepsThroughAPageCuttingTheVoiceBeforeOff) {
  next_checklist_page(c());  // 11 -> 12, silent
  EXPECT_EQ(k().page.code, 12);
  go_to(1, 0);
  speak_checklist_item(c());
  EXPECT_EQ(heard(), Heard{"+24"});
  // An item step stops the voice it leaves before starting the next one, so the stop is reported
  // first.
  next_checklist_item(c());
  EXPECT_EQ(heard(), (Heard{"-24", "+25"}));
  next_checklist_item(c());
  EXPECT_EQ(heard(), (Heard{"-25", "+26"}));
  EXPECT_EQ(k().item, 2);
}

TEST_F(ChecklistTest, LastItemOfPageOneLeadsToPageTwosTitle) {
  go_to(1, 0);
  speak_checklist_item(c());  // the title still sounding
  go_to(1, 26);
  speak_checklist_item(c());
  heard();
  next_checklist_item(c());  // item 27
  next_checklist_item(c());  // page 2 title
  EXPECT_EQ(k().page.code, 2);
  EXPECT_EQ(k().item, 0);
  // Item 27 plays voice 51, then the step past it opens page 2 on item 0 and plays its first
  // voice, 52.
  EXPECT_EQ(heard(), (Heard{"-50", "+51", "-51", "+52"}));
}

TEST_F(ChecklistTest, PageTenToElevenIsSilentAndPageOneStopsPageTen) {
  go_to(10, 0);
  speak_checklist_item(c());
  go_to(10, 24);
  speak_checklist_item(c());
  heard();
  next_checklist_item(c());
  EXPECT_EQ(k().page.code, 11);
  EXPECT_EQ(heard(), Heard{});  // page 11 has no voice: 10's last item runs out
  // Each page takes last_item + 1 steps: last_item of them reach its final item and one more moves
  // on, so the five pages from 11 end on page 1 item 0.
  for (int32_t page = 11; page <= 15; ++page) {
    for (int32_t i = 0; i <= checklist_last_item(page); ++i) next_checklist_item(c());
  }
  EXPECT_EQ(k().page.code, 1);
  EXPECT_EQ(k().item, 0);
  EXPECT_EQ(heard(), (Heard{"-162", "+24"}));  // page 10's title was cut off by its items
}

// Paging back mid-page: the item still sounding is cut off too.
TEST_F(ChecklistTest, PagingAwayStopsTheVoiceStillSounding) {
  go_to(3, 4);
  speak_checklist_item(c());
  heard();
  // Paging back speaks page 2's title, 52, after stopping 64, the page 3 item 4 voice.
  previous_checklist_page(c());
  EXPECT_EQ(k().page.code, 2);
  EXPECT_EQ(heard(), (Heard{"-64", "+52"}));
}

TEST_F(ChecklistTest, PagesWrapAndInvalidPagesGoToEleven) {
  struct Case {
    int32_t from;
    bool next;
    int32_t to;
  };
  // Pages wrap between 15 and 1 both ways; any page outside 1..15, stepped either way, lands on
  // 11, and the item is reset to 0 every time.
  const Case cases[] = {{15, true, 1},   {1, false, 15}, {7, true, 8},     {7, false, 6},  {0, true, 11},
                        {16, false, 11}, {40, true, 11}, {109, false, 11}, {200, true, 11}};
  for (const Case& t : cases) {
    go_to(t.from, 5);
    t.next ? next_checklist_page(c()) : previous_checklist_page(c());
    EXPECT_EQ(k().page.code, t.to) << t.from;
    EXPECT_EQ(k().item, 0);
  }
}

TEST_F(ChecklistTest, ItemStepOnAnInvalidPageChangesNothing) {
  go_to(40, 3);
  heard();
  next_checklist_item(c());
  EXPECT_EQ(k().page.code, 40);
  EXPECT_EQ(k().item, 3);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(ChecklistTest, MutedVoicesStayQuietButTheItemSteps) {
  // With the sound option at 1 no voice is reported, yet the item still advances from 0 to 1.
  c().options.sound = 1;
  go_to(1, 0);
  next_checklist_item(c());
  EXPECT_EQ(k().item, 1);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(ChecklistTest, SpaceBarStepsOncePerPressWhenTheOptionIsOn) {
  host().windows.insert(WindowId::Checklist);
  run_frames(2);
  go_to(1, 0);
  host().keys[ScanSpace] = 0x80;
  // Five frames with the key held give a single step, so a press counts once however long it
  // lasts.
  run_frames(5);  // held: one step
  EXPECT_EQ(k().item, 1);
  host().keys[ScanSpace] = 0;
  run_frames(1);
  c().options.spacebar = 0;
  host().keys[ScanSpace] = 0x80;
  run_frames(2);
  EXPECT_EQ(k().item, 1);
}

TEST_F(ChecklistTest, KeyboardOpenedAgainAfterAFailedRead) {
  host().windows.insert(WindowId::Checklist);
  run_frames(2);
  const int opens = host().keyboard_opens;
  // A read error of -5 must make the keyboard be opened again; once reads succeed the space bar
  // steps again.
  host().keyboard_read_error = -5;
  run_frames(1);
  EXPECT_GT(host().keyboard_opens, opens);
  host().keyboard_read_error = 0;
  go_to(1, 0);
  run_frames(1);
  host().keys[ScanSpace] = 0x80;
  run_frames(1);
  EXPECT_EQ(k().item, 1);
}

TEST_F(ChecklistTest, HotspotThirtyStepsOnePerClick) {
  go_to(2, 0);
  // Both clicks are held in checklist_step_requests and applied on the next frame, leaving item 2
  // and the counter at 0; the frame after adds nothing.
  click("Hotspot 30", "checklist_step");
  click("Hotspot 30", "checklist_step");
  run_frames(1);
  EXPECT_EQ(k().item, 2);
  EXPECT_EQ(c().windows.checklist_step_requests, 0);
  run_frames(1);
  EXPECT_EQ(k().item, 2);
}

TEST_F(ChecklistTest, WindowClicksAndElements) {
  host().windows.insert(WindowId::Checklist);
  run_frames(1);
  go_to(1, 0);
  run_frames(1);
  EXPECT_FALSE(element_shown("Checklist2", "bar"));
  EXPECT_FALSE(element_shown("Checklist2", "background2"));
  // The page element counts from 0, so page 1 shows 0 and page 15 shows 14.
  EXPECT_EQ(element("Checklist2", "page"), 0);
  click("Checklist2", "next_item");
  click("Checklist2", "next_item");
  click("Checklist2", "next_item");
  run_frames(1);
  EXPECT_TRUE(element_shown("Checklist2", "bar"));
  EXPECT_EQ(element("Checklist2", "item"), 3);
  // 47 matches checklist_bar_offset(1, 3) from the offset table.
  EXPECT_EQ(element("Checklist2", "bar"), 47);
  // Previous from page 1 wraps to page 15, which shows the second background and no bar.
  click("Checklist2", "previous");
  run_frames(1);
  EXPECT_EQ(element("Checklist2", "page"), 14);
  EXPECT_TRUE(element_shown("Checklist2", "background2"));
  EXPECT_FALSE(element_shown("Checklist2", "bar"));
  click("Checklist2", "next");
  click("Checklist2", "next");
  EXPECT_EQ(k().page.code, 2);
  click("Checklist2", "close");
  run_frames(1);
  EXPECT_EQ(host().windows.count(WindowId::Checklist), 0u);
}

TEST_F(ChecklistTest, SlideLightsFollowTheReferenceSlide) {
  host().windows.insert(WindowId::Checklist);
  run_frames(1);
  EXPECT_EQ(k().light[0].code, Code::On);  // every slide with the reference
  click("Checklist", "switch3");
  EXPECT_EQ(k().slide[3].code, SlideCode::Two);
  // light[i] follows slide i + 1 and is on while that slide agrees with slide 0, so moving slide 3
  // turns light[2] off.
  EXPECT_EQ(k().light[2].code, Code::Off);
  click("Checklist", "switch0");  // the reference moves: only slide 3 is left to do
  for (size_t i = 0; i < k().light.size(); ++i) {
    EXPECT_EQ(k().light[i].code, i == 2 ? Code::On : Code::Off) << "slide " << i + 1;
  }
  // The lights show only with power; the lamp test lights them all.
  EXPECT_EQ(element("Checklist", "light3"), 0);
  c().electrical.power_available = 1;
  // Element names count from 1: light3 is light[2], while light4 stays dark until the lamp test.
  EXPECT_EQ(element("Checklist", "light3"), 1);
  EXPECT_EQ(element("Checklist", "light4"), 0);
  set_control(c().lamp_test, Code::On);
  EXPECT_EQ(element("Checklist", "light4"), 1);
}

// "CHECKLIST" has two writers: the page at the cockpit's disconnect and the
// slides at the Checklist gauge's kill; neither loses the other's keys.
TEST_F(ChecklistTest, PageAndSlidesShareTheirSectionAndReadBackSafely) {
  host().windows.insert(WindowId::Checklist);
  run_frames(1);
  click("Checklist", "switch5");
  go_to(4, 2);
  disconnect();
  ProfileFile& f = c().panel.file;
  auto stored = [&](const char* key) {
    std::string_view v;
    return profile_find(f, "CHECKLIST", key, v) ? std::string(v) : std::string("(none)");
  };
  // Both writers' keys are in the one section: page 4, slide 5 at 2 and the reference slide at 1.
  EXPECT_EQ(stored("current_checklist"), "4");
  EXPECT_EQ(stored("switch5"), "2");
  EXPECT_EQ(stored("switch0"), "1");

  struct Case {
    const char* stored;
    int32_t slide;
  };
  // Only stored 1 and 2 are read back as they are; 3, 0 and the unparsable x all give 1.
  for (const Case& t : {Case{"2", 2}, Case{"1", 1}, Case{"3", 1}, Case{"0", 1}, Case{"x", 1}}) {
    Checklists fresh;
    profile_set(f, "CHECKLIST", "switch7", t.stored);
    SectionIo io{SectionIo::Mode::Read, &f, "CHECKLIST"};
    checklist_slides_section(io, fresh);
    EXPECT_EQ(fresh.slide[7].code, t.slide) << t.stored;
  }
  struct PageCase {
    const char* stored;
    int32_t page;
  };
  // A stored page of 40 is kept though outside 1..15, while 200 is held to 109.
  for (const PageCase& t : {PageCase{"40", 40}, PageCase{"200", 109}, PageCase{"15", 15}}) {
    Checklists fresh;
    profile_set(f, "CHECKLIST", "current_checklist", t.stored);
    SectionIo io{SectionIo::Mode::Read, &f, "CHECKLIST"};
    checklist_section(io, fresh);
    EXPECT_EQ(fresh.page.code, t.page) << t.stored;
  }
}

}  // namespace
