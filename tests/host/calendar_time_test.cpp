// The calendar time the module seeds its random generator from: the host's
// own when it offers one, so the substitute simulator runs a script the same
// every time; the machine's clock otherwise.
#include <gtest/gtest.h>

#include <ctime>

#include "host/host.h"
#include "support/test_host.h"

namespace {

int64_t fixed_time() { return 1781510400; }  // 2026-06-15 08:00 UTC

class CalendarTime : public ::testing::Test {
 protected:
  void SetUp() override { install_test_host(); }
  void TearDown() override { uninstall_test_host(); }
};

TEST_F(CalendarTime, TheHostsTimeWhenOffered) {
  test_host().services.calendar_time = fixed_time;
  EXPECT_EQ(calendar_time_now(), fixed_time());
}

TEST_F(CalendarTime, TheMachinesClockWithoutTheHook) {
  test_host().services.calendar_time = nullptr;
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  const int64_t now = calendar_time_now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 5);
}

TEST_F(CalendarTime, AnOlderHostsRecordIsNotReadPastItsVersion) {
  test_host().services.calendar_time = fixed_time;
  test_host().services.version = 2;
  EXPECT_NE(calendar_time_now(), fixed_time());
}

}  // namespace
