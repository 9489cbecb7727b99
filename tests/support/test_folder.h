#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

// An empty temporary folder of this test's own, removed with its owner whether the test passed or
// not. CTest runs tests side by side in separate processes, and sanitizer builds give them the same
// addresses, so the name comes from the test and the process.
class TestFolder {
  public:
    explicit TestFolder(const std::string& prefix)
        : _path(std::filesystem::temp_directory_path() /
                (prefix + "-" + TestName() + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

  private:
    static std::string TestName() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test->test_suite_name()) + "-" + test->name();
    }

    std::filesystem::path _path;
};

}  // namespace TestSupport
