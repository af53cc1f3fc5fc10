/*
 * Constructing an Engine clears what a ReportedOnce remembers, so a key already reported counts as
 * first again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ReportedOnce.h"

TEST(EngineResetTest, ANewEngineForgetsWhatWasReportedOnce) {
    static engine::ReportedOnce reported;
    EXPECT_TRUE(reported.First("missing"));
    EXPECT_FALSE(reported.First("missing"));
    engine::Engine engine;
    EXPECT_TRUE(reported.First("missing"));
}
