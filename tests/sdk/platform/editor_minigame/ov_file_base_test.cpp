/*
 * Saves a file whose folder and name contain characters with a special meaning in URLs, then reads
 * it back asynchronously as text and as bytes.
 */
#include "sdk/platform/editor_minigame/ov_file_base.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/engine/world.h"
#include "platform/net/network_service.h"

namespace OrventSDK {
namespace {

using namespace std::chrono_literals;

TEST(OVFileBaseTest, ReadsAsynchronouslyUnderAnyFolderAndFileName) {
    Engine::World world;
    OVFileBase files;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varnex file base #1 100%";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "save ?a=1.txt").string();
    ASSERT_TRUE(files.Save(path, std::string("saved")));
    // The starting value differs from both callback results, so a failed check shows whether the
    // read failed or never answered.
    std::string text = "never called";
    std::vector<std::uint8_t> bytes;
    files.ReadAsync(
        path, [&text](const std::string& t) { text = t; }, [&text](const std::string&) { text = "fail"; });
    files.ReadAsync(
        path, [&bytes](const std::vector<std::uint8_t>& b) { bytes = b; }, nullptr);
    // The transport has to go idle first, with 10 s given as the limit; two frames follow before
    // the results are checked.
    Net::NetworkService::Of(world).Transport().PumpUntilIdle(10s);
    world.AdvanceFrames(2);
    EXPECT_EQ(text, "saved");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "saved");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace OrventSDK
