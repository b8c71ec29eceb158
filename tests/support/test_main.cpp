// Every test program starts the desktop layer headless before GoogleTest runs.
#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/Application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::Init(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
