#include <gtest/gtest.h>

#include "shell/StartupGeometry.h"

namespace {

struct StartCase {
    QRect available;
    QRect expected;
};

class StartupGeometry : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupGeometry, FitsAspectLimitsAndCentres) {
    const StartCase& c = GetParam();
    EXPECT_EQ(initialWindowGeometry(c.available, QSize(1920, 1080)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, StartupGeometry,
    ::testing::Values(
        // 1849 wide at full height, limited to 1024x576 and centred.
        StartCase{QRect(0, 0, 1920, 1040), QRect(448, 232, 1024, 576)},
        // qRound(995.6) = 996 is wider than the area: the position is clamped to 0.
        StartCase{QRect(0, 0, 800, 560), QRect(0, 0, 996, 560)},
        // The work area's own offset is not added.
        StartCase{QRect(100, 40, 1920, 1040), QRect(448, 232, 1024, 576)}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
        const QRect& a = info.param.available;
        return "at" + std::to_string(a.x()) + "_" + std::to_string(a.y()) + "_" +
               std::to_string(a.width()) + "x" + std::to_string(a.height());
    });

}  // namespace
