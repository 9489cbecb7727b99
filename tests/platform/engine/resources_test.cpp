/*
 * Tests loading of text, sprites, clips and object templates by extensionless path, against a real
 * temporary folder that each test fills itself. The fixture creates the folder, hands it to the
 * world as its asset directory and deletes it afterwards. Files are written first and then
 * requested through the world's Resources, while templates, sprites and clips can also be
 * registered in code and need no file.
 */
#include "platform/engine/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using Engine::World;

class ResourcesTest : public testing::Test {
  protected:
    // The running test's name is part of the folder name, so different tests do not share files.
    // Clearing the folder first removes whatever an aborted earlier run left behind. The two
    // subfolders must be made here because opening an output file does not create missing
    // directories.
    static fs::path MakeAssetFolder() {
        const fs::path root = fs::temp_directory_path() /
                              ("varnex_resources_" +
                               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "Folder");
        fs::create_directories(root / "Textures");
        return root;
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a test loads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(assets / path) << text; }
    ~ResourcesTest() override { fs::remove_all(assets); }

    // Declaration order matters: the folder must exist before the world receives its path, and the
    // world before the reference into it is bound.
    fs::path assets = MakeAssetFolder();
    World world{{.assetDirectory = assets}};
    Engine::Resources& resources = world.GetResources();
};

// With both notes.txt and notes.json present, "notes" gives the txt content. "Folder" must skip
// the directory of that name and find Folder.json. An empty file gives an engaged optional holding
// an empty string, which differs from the nullopt of a missing asset.
TEST_F(ResourcesTest, TextAssetsAreFoundWithoutTheirExtension) {
    Write("exact.bytes", "exact");
    Write("notes.txt", "from txt");
    Write("notes.json", "from json");
    Write("table.csv", "a,b");
    Write("Folder.json", "not the folder");
    Write("empty.txt", "");
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case{"exact.bytes", "exact"}, Case{"notes", "from txt"}, Case{"table", "a,b"},
                          Case{"Folder", "not the folder"}, Case{"empty", ""}}) {
        EXPECT_EQ(resources.LoadText(c.path), std::optional<std::string>(c.expected)) << c.path;
    }
}

// Three rounds over five missing paths make 15 failed loads but five log lines, one for each path,
// the empty path included.
TEST_F(ResourcesTest, MissingAssetsGiveNothingAndOneLogLineForTheWholeRun) {
    TestSupport::LogCapture log;
    for (int asked = 0; asked < 3; ++asked) {
        EXPECT_EQ(resources.LoadText("Language/missing"), std::nullopt);
        EXPECT_EQ(resources.LoadText(""), std::nullopt);
        EXPECT_EQ(resources.Instantiate("Prefabs/Missing"), nullptr);
        EXPECT_EQ(resources.LoadSprite("Textures/missing"), nullptr);
        EXPECT_EQ(resources.LoadClip("Sounds/missing"), nullptr);
    }
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Count("Language/missing"), 1);
    EXPECT_EQ(log.Count("Prefabs/Missing"), 1);
    EXPECT_EQ(log.Count("Sounds/missing"), 1);
}

TEST_F(ResourcesTest, TemplatesBuildUnderTheGivenParent) {
    // The builder receives the requested parent and has to pass it on to CreateObject itself.
    resources.RegisterTemplate("Prefabs/Tile",
                               [](World& w, Engine::Transform* parent) -> Engine::GameObject& {
                                   return w.CreateObject("Tile", parent);
                               });
    Engine::GameObject& board = world.CreateObject("Board");
    Engine::GameObject* tile = resources.Instantiate("Prefabs/Tile", &board.GetTransform());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetTransform().Parent(), &board.GetTransform());
    EXPECT_TRUE(resources.HasTemplate("Prefabs/Tile"));
}

TEST_F(ResourcesTest, SpritesAndClipsComeFromRegistrationThenFromFiles) {
    Write("Textures/icon.png", "png");
    const auto registered = Engine::Sprite::FromEmoji("apple", "\xF0\x9F\x8D\x8E");
    resources.RegisterSprite("Textures/apple", registered);
    EXPECT_EQ(resources.LoadSprite("Textures/apple"), registered);

    const Engine::SpriteRef fromFile = resources.LoadSprite("Textures/icon");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->source, Engine::Sprite::Source::File);
    EXPECT_EQ(fs::path(fromFile->location), assets / "Textures/icon.png");
    // Loading the same path again must give the sprite from the first load, not a second one built
    // from the file.
    EXPECT_EQ(resources.LoadSprite("Textures/icon"), fromFile);

    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "click";
    resources.RegisterClip("Sounds/click", clip);
    EXPECT_EQ(resources.LoadClip("Sounds/click"), clip);
}

TEST(ResourcesDefaultTest, AssetFolderDefaultsToTheBuildsAssets) {
    World world;
    EXPECT_EQ(world.GetResources().AssetDirectory(), fs::path(VARNEX_ASSET_DIR));
}

}  // namespace
