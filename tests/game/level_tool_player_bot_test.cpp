#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_database.h"
#include "game/level_solver.h"
#include "level_tool/player_bot.h"
#include "platform/engine/random_source.h"

namespace VarnexTools {
namespace {

using Varnex::DealtTile;
using Varnex::LevelSolver;

// Kinds named by capital letters, so a board reads as a few letters.
class Kinds {
  public:
    Kinds() : _kinds(26) {
        for (std::size_t i = 0; i < _kinds.size(); ++i) {
            _kinds[i].name = std::string(1, static_cast<char>('A' + i));
        }
    }
    const Varnex::MatchableObject* operator()(char letter) const {
        return &_kinds[static_cast<std::size_t>(letter - 'A')];
    }

  private:
    std::vector<Varnex::MatchableObject> _kinds;
};

// One stack per letter run, every tile right under the one before, the first letter on top.
std::vector<DealtTile> Column(const Kinds& kinds, const std::string& letters) {
    std::vector<DealtTile> tiles;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        tiles.push_back({static_cast<int>(i), 0, 0, kinds(letters[i])});
    }
    return tiles;
}

TEST(LevelToolPlayerBot, KeepsTheBarRuleOfTheGame) {
    // A column takes its kinds in a fixed order: three rounds of k kinds hold 2k tiles in the bar
    // just before the first triple clears.
    const Kinds kinds;
    EXPECT_TRUE(PlayerBot(Column(kinds, "ABCABCABC")).Play());
    EXPECT_FALSE(PlayerBot(Column(kinds, "ABCDABCDABCD")).Play());
    EXPECT_FALSE(PlayerBot(Column(kinds, "ABCABCABC"), 6).Play());
    EXPECT_TRUE(PlayerBot(Column(kinds, "")).Play());
}

TEST(LevelToolPlayerBot, ClearsEveryBoardWhoseTilesAreAllInSight) {
    // Eight kinds on one layer: some kind always has a triple in sight, so nothing forces a loss.
    const Kinds kinds;
    Engine::RandomSource random(4);
    for (int deal = 0; deal < 20; ++deal) {
        std::vector<const Varnex::MatchableObject*> bag;
        for (int i = 0; i < 24; ++i) {
            bag.push_back(kinds(static_cast<char>('A' + i % 8)));
        }
        std::vector<DealtTile> tiles;
        for (int cell = 0; cell < 24; ++cell) {
            const auto drawn = static_cast<std::size_t>(random.Range(0, static_cast<int>(bag.size())));
            tiles.push_back({0, cell % 5, cell / 5, bag[drawn]});
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(drawn));
        }
        EXPECT_TRUE(PlayerBot(tiles).Play()) << "deal " << deal;
    }
}

// Seven stacks on the even layers, each hiding what lies under its top tile completely, and the
// bar holds four. X lies under P in one board and under Q in the other: everything the player sees
// is the same in both until P or Q is taken, and only the tile that uncovers the last X wins.
std::vector<DealtTile> HiddenChoice(const Kinds& kinds, bool xUnderP, int xLayer = 2) {
    return {
        {0, 0, 0, kinds('P')},
        {xUnderP ? xLayer : 2, 0, 0, kinds(xUnderP ? 'X' : 'P')},
        {4, 0, 0, kinds('P')},
        {0, 2, 0, kinds('Q')},
        {xUnderP ? 2 : xLayer, 2, 0, kinds(xUnderP ? 'P' : 'X')},
        {0, 4, 0, kinds('X')},
        {2, 4, 0, kinds('Q')},
        {0, 6, 0, kinds('X')},
        {2, 6, 0, kinds('Q')},
    };
}

TEST(LevelToolPlayerBot, CannotSeeTilesHiddenUnderOthers) {
    const Kinds kinds;
    int won = 0;
    for (const bool xUnderP : {true, false}) {
        const auto tiles = HiddenChoice(kinds, xUnderP);
        EXPECT_EQ(LevelSolver(tiles, 4).Solve(10000).outcome, LevelSolver::Outcome::Won);
        won += PlayerBot(tiles, 4).Play() ? 1 : 0;
    }
    // A bot that peeked under P and Q would win both.
    EXPECT_EQ(won, 1);
}

TEST(LevelToolPlayerBot, PlansWithTilesWhoseCornerShows) {
    // The same boards with each X on the odd layer right under its cover: half a cell off, so three
    // quarters of it show, and the bot plans the P or Q that frees it.
    const Kinds kinds;
    for (const bool xUnderP : {true, false}) {
        EXPECT_TRUE(PlayerBot(HiddenChoice(kinds, xUnderP, 1), 4).Play())
            << "X under " << (xUnderP ? "P" : "Q");
    }
}

TEST(LevelToolPlayerBot, NeverWinsWhatTheSolverProvesLostAndLosesSomeItWins) {
    // Three full layers, 57 tiles of twelve kinds: hard enough that seeing less and looking less far ahead
    // costs deals, small enough that the solver settles every one.
    Varnex::LevelDatabase database;
    for (int i = 0; i < 12; ++i) {
        database.matchableObjects.push_back({});
        database.matchableObjects.back().name = "kind" + std::to_string(i);
    }
    Varnex::Level& level = database.levels.emplace_back();
    level.firstLayerSize = 4;
    for (int i = 0; i < 3; ++i) {
        Varnex::Layer& layer = level.layers.emplace_back();
        const int edge = level.LayerSize(i);
        for (int y = 0; y < edge; ++y) {
            layer.rows.push_back(Varnex::LayerRow{std::vector<bool>(static_cast<std::size_t>(edge), true)});
        }
    }
    int botWon = 0;
    int onlySolverWon = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::RandomSource random(seed);
        const auto tiles = Varnex::LevelDeal::Deal(database, level, random);
        const LevelSolver::Outcome solver = LevelSolver(tiles).Solve(200000).outcome;
        ASSERT_NE(solver, LevelSolver::Outcome::Unknown) << "seed " << seed;
        const bool bot = PlayerBot(tiles).Play();
        EXPECT_TRUE(!bot || solver == LevelSolver::Outcome::Won) << "seed " << seed;
        botWon += bot ? 1 : 0;
        onlySolverWon += !bot && solver == LevelSolver::Outcome::Won ? 1 : 0;
    }
    EXPECT_GT(botWon, 0);
    EXPECT_GT(onlySolverWon, 0);
}

}  // namespace
}  // namespace VarnexTools
