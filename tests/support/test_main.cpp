// Every test program starts the desktop layer headless, recording what it shows modally and
// the errors it catches, before GoogleTest runs.
#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "resources/Program.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::Init(argc, argv, PlumdropProgram());
    fw::testing::Record(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
