/*
 * Uses a fake process table to check which program and arguments PosixPower starts, and that a
 * start that fails is reported as false.
 */
#include "platform/posix/posix_power.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_processes.h"

namespace paloma {
namespace {

TEST(PosixPowerTest, AsksTheServiceManagerWithoutAShell) {
    FakeProcesses processes;
    PosixPower power(processes);
    EXPECT_TRUE(power.restart());
    EXPECT_TRUE(power.powerOff());
    ASSERT_EQ(processes.starts().size(), 2u);
    EXPECT_EQ(processes.starts()[0].program, "/usr/bin/systemctl");
    EXPECT_EQ(processes.starts()[0].arguments, std::vector<std::string>{"reboot"});
    EXPECT_EQ(processes.starts()[1].arguments, std::vector<std::string>{"poweroff"});

    PosixPower elsewhere(processes, "/opt/kiosk/power");
    // The fake is told to fail starts of this program, yet still records the attempt, so restart
    // returns false while the last recorded start names this path.
    processes.failStartsOf("/opt/kiosk/power");
    EXPECT_FALSE(elsewhere.restart());
    EXPECT_EQ(processes.starts().back().program, "/opt/kiosk/power");
}

}  // namespace
}  // namespace paloma
