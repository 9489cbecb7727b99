/*
 * Runs ImageLoder against a local HTTP server and a throwaway data directory, to check when a
 * picture comes from memory, from its cache file or from the network. The callback's second
 * argument names the source: the requested URL for a download or a memory hit, the file URL for a
 * cache file. A counter in the server shows whether a download really took place. A restart is
 * imitated by making a new loader, in some tests on a new world over the same directory.
 */
#include "framework/image_loader/image_loder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/engine/image_codec.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/text_image_codec.h"

namespace OrventFramework {
namespace {

using namespace std::chrono_literals;

class ImageLoderTest : public testing::Test {
  protected:
    // The routes are set before the server starts. The directory is emptied before the world is
    // made, so files left by an aborted run cannot pass for cache hits.
    void SetUp() override {
        _server.Routes().Get(R"(/pictures/.*)", [this](const httplib::Request&, httplib::Response& res) {
            ++_downloads;
            res.set_content("IMG", "image/png");
        });
        _server.Routes().Get("/broken.png",
                             [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        _baseUrl = _server.Start();
        std::filesystem::remove_all(_dataDirectory);
        _world = MakeWorld();
    }
    void TearDown() override {
        // The world goes first, so that nothing is still using the directory when it is deleted.
        _world.reset();
        std::filesystem::remove_all(_dataDirectory);
    }

    std::unique_ptr<Engine::World> MakeWorld() {
        Engine::WorldOptions options;
        options.dataDirectory = _dataDirectory;
        auto world = std::make_unique<Engine::World>(std::move(options));
        // The codec belongs to the world, so each world built for a restart needs it installed
        // again.
        world->Service<Engine::ImageCoding>().SetCodec(std::make_unique<TestSupport::TextImageCodec>());
        return world;
    }

    // The loop ticks at least once, so a request just made can start before InFlight is read. The
    // short sleep gives the network real time, and the deadline stops a hung transfer without
    // failing here. The two extra frames leave room for the finished reply to reach its callback.
    void RunUntilIdle() {
        auto& transport = Net::NetworkService::Of(*_world).Transport();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            _world->Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        } while (transport.InFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        _world->AdvanceFrames(2);
    }

    std::string Fetch(ImageLoder& loader, const std::string& url) {
        // This start value stays in place if no callback comes, which tells a failed load from any
        // URL. The callback writes to this local variable, so it has to run before Fetch returns.
        std::string from = "never called";
        loader.GetTexture(url, [&from](const ImageLoder::Texture&, const std::string& u) { from = u; });
        RunUntilIdle();
        return from;
    }

    // A file that cannot be opened gives empty text, the same as an empty file.
    static std::string FileText(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // One folder per test: CTest runs the tests of this suite side by side.
    const std::filesystem::path _dataDirectory =
        std::filesystem::temp_directory_path() /
        ("varnex-image-loder-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    TestSupport::LoopbackHttpServer _server;
    std::string _baseUrl;
    // Atomic because the server's handlers run on other threads than the test that reads it.
    std::atomic<int> _downloads{0};
    std::unique_ptr<Engine::World> _world;
};

TEST_F(ImageLoderTest, SecondRequestComesFromMemoryAtOnceAndARestartReadsTheDiskFile) {
    const std::string url = _baseUrl + "pictures/a.png";
    {
        ImageLoder loader(*_world);
        EXPECT_EQ(Fetch(loader, url), url);
        std::string from;
        loader.GetTexture(url, [&from](const ImageLoder::Texture&, const std::string& u) { from = u; });
        EXPECT_EQ(from, url) << "answered at once, without a frame";
        EXPECT_TRUE(std::filesystem::exists(loader.GetPath(url)));
    }
    // The old world is dropped before the new one is built. Assigning directly would keep both
    // alive over one directory for a moment.
    _world.reset();
    _world = MakeWorld();
    ImageLoder restarted(*_world);
    EXPECT_EQ(Fetch(restarted, url), restarted.GetCahePath(url));
    // Still one download after three requests: the second was answered from memory and the third
    // from disk.
    EXPECT_EQ(_downloads, 1);
    EXPECT_TRUE(restarted.GetCahePath(url).starts_with("file://"));
}

TEST_F(ImageLoderTest, OnlyAnExactJpgEndingIsStoredAsJpeg) {
    ImageLoder loader(*_world);
    // The test codec leaves its format name as the file's text, so reading the file shows which
    // encoder was used. The comparison is case-sensitive, hence "b.JPG" ends up as PNG.
    const struct {
        std::string path;
        std::string stored;
    } cases[] = {{"pictures/a.jpg", "JPG"},
                 {"pictures/b.JPG", "PNG"},
                 {"pictures/c.jpeg", "PNG"},
                 {"pictures/d.png", "PNG"}};
    for (const auto& c : cases) {
        Fetch(loader, _baseUrl + c.path);
        EXPECT_EQ(FileText(loader.GetPath(_baseUrl + c.path)), c.stored) << c.path;
    }
}

TEST_F(ImageLoderTest, CacheFileNamesKeepOnlyAPlainExtensionOfThePath) {
    ImageLoder loader(*_world);
    const struct {
        std::string url;
        std::string extension;
    } cases[] = {
        {"http://h/p/a.png", ".png"},
        {"http://h/p/a.png?v=2", ".png"},
        {"http://h/p/a.jpeg#top", ".jpeg"},
        {"http://h/a.png?x=/../../evil", ".png"},
        {"http://h/x.y/../../../etc/passwd", ""},
        {"http://h.example.com/picture", ""},
        {"http://h/p/a.webpicture", ""},
        {"http://h/p/a.", ""},
    };
    // Every cache file must lie directly in this folder, even when the URL contains "../"
    // segments.
    const std::filesystem::path folder =
        std::filesystem::path(loader.GetPath("http://h/a.png")).parent_path();
    for (const auto& c : cases) {
        const std::filesystem::path path = loader.GetPath(c.url);
        EXPECT_EQ(path.parent_path(), folder) << c.url;
        // The first 32 characters are the name proper and the rest is the extension. For
        // "a.png?v=2" the query is cut off before the extension is taken, and the dots of a host
        // name do not count.
        EXPECT_EQ(path.filename().string().substr(32), c.extension) << c.url;
    }
}

TEST_F(ImageLoderTest, FullMemoryCacheDropsTheOldestAndKeepsNotTheNewcomer) {
    ImageLoder loader(*_world);
    // Of the pictures 0 to 51, exactly 1 to 50 remain: number 0 is dropped as the oldest, and
    // number 51 is handed out without being kept. Waiting after each request fixes the order of
    // arrival, and so which one is oldest.
    for (int i = 0; i < 52; ++i) {
        loader.GetTexture(_baseUrl + "pictures/" + std::to_string(i) + ".png", ImageLoder::TextureCallback{},
                          true, false);
        RunUntilIdle();
    }
    EXPECT_EQ(loader.AllLoadsTexture().size(), 50u);
    EXPECT_EQ(loader.GetTexture(_baseUrl + "pictures/0.png"), nullptr);
    EXPECT_NE(loader.GetTexture(_baseUrl + "pictures/1.png"), nullptr);
    EXPECT_EQ(loader.GetTexture(_baseUrl + "pictures/51.png"), nullptr);
    loader.Clear();
    EXPECT_TRUE(loader.AllLoadsTexture().empty());
}

TEST_F(ImageLoderTest, ADamagedCacheFileIsDownloadedAgainAndReplaced) {
    const std::string url = _baseUrl + "pictures/damaged.png";
    // A file cut short, an empty one and one with foreign content. Every round uses a new loader,
    // so its memory is empty and the disk file is tried first.
    for (const std::string damage : {"PN", "", "garbage bytes"}) {
        SCOPED_TRACE("cache file \"" + damage + "\"");
        ImageLoder loader(*_world);
        // Truncation removes the good file left by the previous round. The temporary stream closes
        // at the end of the statement, so the damage is on disk before the fetch.
        std::ofstream(loader.GetPath(url), std::ios::binary | std::ios::trunc) << damage;
        const int before = _downloads;
        TestSupport::LogCapture log;
        EXPECT_EQ(Fetch(loader, url), url) << "answered from the download";
        EXPECT_EQ(_downloads, before + 1);
        EXPECT_TRUE(log.Contains("ImageLoder: the cache file of " + url + " is unreadable; deleted"));
        EXPECT_EQ(FileText(loader.GetPath(url)), "PNG") << "a sound file in its place";
        ImageLoder restarted(*_world);
        EXPECT_EQ(Fetch(restarted, url), restarted.GetCahePath(url)) << "the next start reads it";
    }
}

TEST_F(ImageLoderTest, CacheFilesAreWrittenWholeUnderAnyFolderName) {
    _world.reset();
    // The space and the "#" have to be encoded in a file URL; a bare "#" would start a fragment
    // and cut the path short. The folder lies inside the test's directory, so TearDown removes it
    // as well.
    const std::filesystem::path odd = _dataDirectory / "a player #1";
    Engine::WorldOptions options;
    options.dataDirectory = odd;
    _world = std::make_unique<Engine::World>(std::move(options));
    _world->Service<Engine::ImageCoding>().SetCodec(std::make_unique<TestSupport::TextImageCodec>());
    const std::string url = _baseUrl + "pictures/odd.png";
    ImageLoder loader(*_world);
    Fetch(loader, url);
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(loader.GetPath(url)).parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{std::filesystem::path(loader.GetPath(url)).filename().string()})
        << "no partial file is left";
    ImageLoder restarted(*_world);
    EXPECT_EQ(Fetch(restarted, url), restarted.GetCahePath(url));
    EXPECT_EQ(_downloads, 1) << "the encoded file URL reads back";
}

TEST_F(ImageLoderTest, FailedDownloadIsLoggedAndNeverCallsBack) {
    TestSupport::LogCapture log;
    ImageLoder loader(*_world);
    // The server answers with status 404, so neither a callback nor a cache file may result.
    EXPECT_EQ(Fetch(loader, _baseUrl + "broken.png"), "never called");
    EXPECT_TRUE(log.Contains("doload image fail url:" + _baseUrl + "broken.png"));
    EXPECT_FALSE(std::filesystem::exists(loader.GetPath(_baseUrl + "broken.png")));
}

}  // namespace
}  // namespace OrventFramework
