#pragma once

#include <gtest/gtest.h>

#include "support/HostDriver.h"

/// The fixture of the tests that use the real window. Each starts on a new document and fresh settings.
///
///     TEST_F(Journey, ClickSelectsTheBox) {
///         ClickAt(Project(ZYRMathPoint(600, 0, 800)));
///         EXPECT_EQ(SelectedInTree(), std::vector<std::string>{"Box"});
///     }
class Journey : public ::testing::Test, public HostDriver {
protected:
    Journey() { RenderOnlyWhenLooking(); }

    void SetUp() override { Launch(); }
    void TearDown() override { Quit(); }
    void Fail(const std::string& message) override { ADD_FAILURE() << message; }
};
