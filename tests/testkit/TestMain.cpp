#include "platform/runtime/Log.h"
#include "platform/tools/ToolkitSample.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Tests read the log through captures; the console stays quiet unless KESTREL_TEST_LOG is set.
int main(int argc, char** argv) {
    Platform::Log::SetConsoleEnabled(std::getenv("KESTREL_TEST_LOG") != nullptr);
    Platform::ToolkitSample::Register();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
