#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// A temporary folder of this test's own: CTest runs tests side by side in separate processes, and
// sanitizer builds give them the same addresses, so names must come from the test and the process.
inline std::filesystem::path TestFolder(const std::string& prefix) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid()));
}

}  // namespace TestSupport
