/*
 * Tests the keyboard reader. open_keyboard opens the host device in a mode, and poll_keyboard
 * takes a snapshot of the host's key bytes. poll_keyboard returns a negative value when there is
 * no device, or returns the host's read error. key_pressed_edge reports a key that went down since
 * the previous poll.
 */
#include "frame/keyboard.h"

#include <gtest/gtest.h>

#include "support/cockpit_fixture.h"

class KeyboardTest : public CockpitTest {
 protected:
  Keyboard k;
};

TEST_F(KeyboardTest, SpaceEdgeOnExactlyOnePollPerPress) {
  ASSERT_EQ(open_keyboard(k, nullptr, 0), 0);
  int edges = 0;
  // Presses begin at the second and eighth polls, and the four-poll hold counts once, giving two
  // edges.
  const bool down[] = {false, true, true, true, true, false, false, true, false};
  for (bool d : down) {
    host().keys[ScanSpace] = d ? 0x80 : 0;
    ASSERT_EQ(poll_keyboard(k), 0);
    edges += key_pressed_edge(k, ScanSpace);
  }
  EXPECT_EQ(edges, 2);
}

TEST_F(KeyboardTest, OnlyBitSevenCountsAsDown) {
  ASSERT_EQ(open_keyboard(k, nullptr, 0), 0);
  host().keys[ScanSpace] = 0x7F;
  poll_keyboard(k);
  EXPECT_EQ(key_pressed_edge(k, ScanSpace), 0);
  // Scan codes outside the table, here 300 and -1, read as no edge.
  EXPECT_EQ(key_pressed_edge(k, 300), 0);
  EXPECT_EQ(key_pressed_edge(k, -1), 0);
}

TEST_F(KeyboardTest, PollFailsWithoutDevice) {
  EXPECT_LT(poll_keyboard(k), 0);
  host().keyboard_open_error = -7;
  EXPECT_EQ(open_keyboard(k, nullptr, 0), -7);
  EXPECT_LT(poll_keyboard(k), 0);
}

TEST_F(KeyboardTest, ReadErrorIsReturnedAndSnapshotCleared) {
  ASSERT_EQ(open_keyboard(k, nullptr, 0), 0);
  host().keys[ScanSpace] = 0x80;
  poll_keyboard(k);
  host().keyboard_read_error = -3;
  EXPECT_EQ(poll_keyboard(k), -3);
  EXPECT_EQ(key_pressed_edge(k, ScanSpace), 0);
}

TEST_F(KeyboardTest, ReopenReleasesPreviousDevice) {
  ASSERT_EQ(open_keyboard(k, nullptr, 0), 0);
  ASSERT_EQ(open_keyboard(k, nullptr, 1), 0);
  EXPECT_EQ(host().keyboard_opens, 2);
  EXPECT_EQ(k.mode, 1);
  close_keyboard(k);
  EXPECT_FALSE(host().keyboard_is_open);
  EXPECT_LT(poll_keyboard(k), 0);
}
