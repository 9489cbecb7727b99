#include "game/kind_deal.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/matchable_object.h"
#include "platform/engine/random_source.h"

namespace Varnex {
namespace {

class KindDealTest : public testing::Test {
  protected:
    KindDealTest() {
        for (std::size_t i = 0; i < _storage.size(); ++i) {
            _storage[i].name = std::string(1, static_cast<char>('A' + i));
        }
    }

    std::vector<const MatchableObject*> Kinds(int count) const {
        std::vector<const MatchableObject*> kinds;
        for (int i = 0; i < count; ++i) {
            kinds.push_back(&_storage[static_cast<std::size_t>(i)]);
        }
        return kinds;
    }

    static std::string Names(const std::vector<const MatchableObject*>& dealt) {
        std::string names;
        for (const MatchableObject* kind : dealt) {
            names += kind->Name();
        }
        return names;
    }

    std::array<MatchableObject, 8> _storage;
};

TEST_F(KindDealTest, DealsWholeTriplesInDrawOrder) {
    struct Case {
        int kinds;
        int filled;
        std::vector<double> draws;  // fractions: kind index = floor(f * kinds)
        std::string expected;
    };
    const std::vector<Case> cases = {
        {3, 1, {0.5}, "BBB"},                           // one cell still gets a whole triple
        {1, 9, {0.0, 0.0, 0.0}, "AAAAAAAAA"},           // a single kind takes every triple
        {2, 6, {0.0, 0.0}, "AAABBB"},                   // the repeat of A hands B its first triple
        {3, 9, {0.9, 0.0, 0.4}, "CCCAAABBB"},           // first draws of each kind are taken as drawn
        {3, 12, {0.0, 0.0, 0.0, 0.0}, "AAACCCBBBAAA"},  // the walk keeps the last kind that qualified
        {2, 4, {0.9, 0.9}, "BBBAAA"},                   // 4 cells need two passes
        {3, 0, {}, ""},
        {0, 6, {}, ""},
    };
    for (const Case& c : cases) {
        Engine::RandomSource random;
        random.Script(c.draws);
        EXPECT_EQ(Names(KindDeal::ChooseTriples(Kinds(c.kinds), c.filled, random)), c.expected)
            << c.kinds << " kinds, " << c.filled << " cells";
        EXPECT_FALSE(random.HasScriptedDraws()) << "one draw per pass";
    }
}

TEST_F(KindDealTest, SpreadsTriplesOverEveryKind) {
    Engine::RandomSource random(7);
    const auto dealt = KindDeal::ChooseTriples(Kinds(8), 240, random);
    ASSERT_EQ(dealt.size(), 240u);
    std::map<std::string, int> perKind;
    for (std::size_t i = 0; i < dealt.size(); i += 3) {
        EXPECT_TRUE(dealt[i] == dealt[i + 1] && dealt[i] == dealt[i + 2]);
        ++perKind[dealt[i]->Name()];
    }
    EXPECT_EQ(perKind.size(), 8u);
}

}  // namespace
}  // namespace Varnex
