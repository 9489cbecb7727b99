/*
 * Keeps every dealt tile's data, free flag and flying flag in parallel arrays indexed by TileId,
 * while the board and bar lists hold only ids. A level starts with Reset, then Deal and Lay. Pick
 * moves an id from board to bar and empties its cell; Land settles it and removes a completed
 * triple. Revert and ReturnLastThree send ids back through PutBack. Picks and returns change
 * occupancy but not the covering result, so RecomputeFree has to follow them.
 */
#include "game/board_model.h"

#include <algorithm>

#include "game/level.h"

namespace Varnex {
namespace {

// The first `count` tiles (or all when there are fewer), in order.
std::vector<BoardModel::TileId> FirstOf(const std::vector<BoardModel::TileId>& tiles, std::size_t count) {
    return {tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(std::min(count, tiles.size()))};
}

}  // namespace

// Occupancy comes from the level's cells, not from dealt tiles, so the covering rule can be asked
// before any tile is laid. Ids restart at 0, so an id kept from the previous level would name a
// different tile.
void BoardModel::Reset(const Level& level, int barCapacity) {
    _layers.clear();
    for (const Layer& layer : level.layers) {
        _layers.push_back(OccupancyGrid::FromLayer(layer));
    }
    _tiles.clear();
    _free.clear();
    _flying.clear();
    _board.clear();
    _bar.clear();
    _lastPick.reset();
    _barCapacity = barCapacity;
}

// The three arrays must grow together, because the returned index is used in each of them.
BoardModel::TileId BoardModel::Deal(const DealtTile& tile) {
    _tiles.push_back(tile);
    _free.push_back(Free);
    _flying.push_back(0);
    return TileCount() - 1;
}

void BoardModel::Lay(const std::vector<TileId>& tiles) {
    _board.insert(_board.end(), tiles.begin(), tiles.end());
}

void BoardModel::SetKind(TileId tile, Kind kind) {
    _tiles.at(static_cast<std::size_t>(tile)).kind = kind;
}

bool BoardModel::Contains(const std::vector<TileId>& list, TileId tile) const {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

bool BoardModel::IsOnBoard(TileId tile) const {
    return Contains(_board, tile);
}

bool BoardModel::IsInBar(TileId tile) const {
    return Contains(_bar, tile);
}

bool BoardModel::AnyInFlight() const {
    return std::any_of(_bar.begin(), _bar.end(), [this](TileId tile) { return IsFlying(tile); });
}

int BoardModel::CountInBar(Kind kind) const {
    return static_cast<int>(std::count_if(_bar.begin(), _bar.end(),
                                          [this, kind](TileId tile) { return Tile(tile).kind == kind; }));
}

// The kind whose second tile comes earliest wins: for a bar of A B B A the answer is B, although A
// stands first.
BoardModel::Kind BoardModel::FirstKindTwiceInBar() const {
    for (auto at = _bar.begin(); at != _bar.end(); ++at) {
        const Kind kind = Tile(*at).kind;
        if (std::any_of(_bar.begin(), at, [this, kind](TileId seen) { return Tile(seen).kind == kind; })) {
            return kind;
        }
    }
    return nullptr;
}

bool BoardModel::IsOccupied(int layer, int x, int y) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<std::size_t>(layer)].IsOccupied(x, y);
}

bool BoardModel::HasLayer(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<std::size_t>(layer)].HasAny();
}

bool BoardModel::IsUncovered(int layer, int x, int y) const {
    return BoardCover::IsAvailable(_layers, layer, x, y);
}

std::vector<DealtTile> BoardModel::BoardTiles() const {
    std::vector<DealtTile> tiles;
    tiles.reserve(_board.size());
    for (const TileId tile : _board) {
        tiles.push_back(Tile(tile));
    }
    return tiles;
}

std::vector<BoardModel::Kind> BoardModel::BarKinds() const {
    std::vector<Kind> kinds;
    kinds.reserve(_bar.size());
    for (const TileId tile : _bar) {
        kinds.push_back(Tile(tile).kind);
    }
    return kinds;
}

// Keeps equal kinds side by side, which Land needs to count a run. In a bar of A A B, another A
// gets slot 2; a new kind C makes both searches stop at the end and gets slot 3.
int BoardModel::InsertionSlot(Kind kind) const {
    const auto sameKind = [this, kind](TileId other) { return Tile(other).kind == kind; };
    const auto runStart = std::find_if(_bar.begin(), _bar.end(), sameKind);
    const auto runEnd = std::find_if_not(runStart, _bar.end(), sameKind);
    return static_cast<int>(runEnd - _bar.begin());
}

std::optional<int> BoardModel::Pick(TileId tile) {
    // Taps can land on tiles already in the bar, and a full bar has no slot for another tile.
    if (!IsOnBoard(tile) || FreeSlots() <= 0) {
        return std::nullopt;
    }
    const int slot = InsertionSlot(Tile(tile).kind);
    _bar.insert(_bar.begin() + slot, tile);
    _flying[static_cast<std::size_t>(tile)] = 1;
    _lastPick = tile;
    // The tile keeps its cell coordinates while it is in the bar, so PutBack can occupy the same
    // cell again.
    SetOccupied(tile, false);
    std::erase(_board, tile);
    return slot;
}

const std::vector<BoardModel::TileId>& BoardModel::RecomputeFree() {
    _changed.clear();
    for (const TileId tile : _board) {
        const DealtTile& cell = _tiles[static_cast<std::size_t>(tile)];
        const FreeFlag now = IsUncovered(cell.layerId, cell.x, cell.y) ? Free : Covered;
        std::uint8_t& flag = _free[static_cast<std::size_t>(tile)];
        // Unknown equals neither Free nor Covered, so a tile that came back from the bar always
        // passes this test and is reported.
        if (flag != now) {
            flag = now;
            _changed.push_back(tile);
        }
    }
    return _changed;
}

// Leaves _changed alone, so a list answered by the other overload stays as it was.
void BoardModel::RecomputeFree(const std::vector<TileId>& tiles) {
    for (const TileId tile : tiles) {
        const DealtTile& cell = Tile(tile);
        _free[static_cast<std::size_t>(tile)] = IsUncovered(cell.layerId, cell.x, cell.y) ? Free : Covered;
    }
}

BoardModel::Landing BoardModel::Land(TileId tile) {
    Landing landing;
    if (tile < 0 || tile >= TileCount()) {
        return landing;
    }
    // Cleared before the loss test below, which would otherwise count this tile as still in
    // flight.
    _flying[static_cast<std::size_t>(tile)] = 0;
    int run = 0;
    Kind kind = nullptr;
    for (std::size_t position = 0; position < _bar.size(); ++position) {
        const Kind here = Tile(_bar[position]).kind;
        run = position > 0 && here == kind ? run + 1 : 1;
        kind = here;
        // In a bar of B A A A the run counts 1, 1, 2, 3, so only the landing of the tile in slot 3
        // clears slots 1 to 3. A fourth A would count 4 and clear nothing by its own landing.
        if (run == 3 && _bar[position] == tile) {
            const auto first = _bar.begin() + static_cast<std::ptrdiff_t>(position) - 2;
            landing.cleared.assign(first, first + 3);
            _bar.erase(first, first + 3);
            // Any cleared triple drops the revert target, even if that target is another tile
            // still in the bar.
            _lastPick.reset();
            return landing;
        }
    }
    // A full bar is not yet lost while another tile flies, since that tile's landing may still
    // complete a triple.
    landing.lost = FreeSlots() <= 0 && !AnyInFlight();
    return landing;
}

// The number of free slots selects the rule, so that the chosen tiles fit: up to three tiles, up
// to two, or a single tile that completes a pair.
BoardModel::TipChoice BoardModel::ChooseTip(const DrawIndex& draw) const {
    const int free = FreeSlots();
    if (free >= 3) {
        std::vector<TileId> triple = ChooseTopTriple(draw);
        const bool picks = !triple.empty();
        return {std::move(triple), picks};
    }
    if (free == 2) {
        // The draw is over slots, not kinds, so in a bar of A A B kind A is twice as likely as B.
        // An empty bar skips the draw, which needs a count of at least 1.
        const Kind kind =
            _bar.empty() ? nullptr
                         : Tile(_bar[static_cast<std::size_t>(draw(static_cast<int>(_bar.size())))]).kind;
        // A kind with two tiles in the bar needs one more from the board, a kind with one needs
        // two.
        return {FirstOf(BoardTilesOfKind(kind), CountInBar(kind) == 2 ? 1 : 2), true};
    }
    if (const Kind kind = FirstKindTwiceInBar()) {
        std::vector<TileId> first = FirstOf(BoardTilesOfKind(kind), 1);
        const bool picks = !first.empty();
        return {std::move(first), picks};
    }
    return {};
}

std::vector<BoardModel::TileId> BoardModel::ChooseTopTriple(const DrawIndex& draw) const {
    int topLayer = 0;
    while (topLayer < LayerCount() && !HasLayer(topLayer)) {
        ++topLayer;
    }
    std::vector<TileId> onTop;
    std::copy_if(_board.begin(), _board.end(), std::back_inserter(onTop),
                 [this, topLayer](TileId tile) { return Tile(tile).layerId == topLayer; });
    if (onTop.empty()) {
        return {};
    }
    const TileId chosen = onTop[static_cast<std::size_t>(draw(static_cast<int>(onTop.size())))];
    // The chosen tile counts towards the triple itself, so with enough others on the board 0, 1 or
    // 2 tiles in the bar call for 2, 1 or 0 more.
    const int inBar = CountInBar(Tile(chosen).kind);
    std::vector<TileId> others = BoardTilesOfKind(Tile(chosen).kind);
    std::erase(others, chosen);

    // Enough to complete the triple, using the bar's tiles of the kind first.
    const std::size_t wanted = others.size() < 2 ? others.size() : inBar == 1 ? 1 : inBar == 2 ? 0 : 2;
    std::vector<TileId> picked{chosen};
    const std::vector<TileId> completing = FirstOf(others, wanted);
    picked.insert(picked.end(), completing.begin(), completing.end());
    return picked;
}

// Keeps board-list order, so which tiles FirstOf takes from the result depends on earlier shuffles
// and returns.
std::vector<BoardModel::TileId> BoardModel::BoardTilesOfKind(Kind kind) const {
    std::vector<TileId> tiles;
    std::copy_if(_board.begin(), _board.end(), std::back_inserter(tiles),
                 [this, kind](TileId tile) { return Tile(tile).kind == kind; });
    return tiles;
}

std::vector<std::pair<BoardModel::TileId, BoardModel::TileId>> BoardModel::Shuffle(const DrawIndex& draw) {
    for (int n = static_cast<int>(_board.size()); n >= 2; --n) {
        // The draw may name slot n - 1 itself, which leaves that tile where it is.
        std::swap(_board[static_cast<std::size_t>(n - 1)], _board[static_cast<std::size_t>(draw(n))]);
    }
    std::vector<std::pair<TileId, TileId>> pairs;
    // With five tiles, 0 pairs with 4 and 1 with 3, while the middle tile keeps its cell.
    for (std::size_t index = 0; index < _board.size() / 2; ++index) {
        const TileId first = _board[index];
        const TileId second = _board[_board.size() - 1 - index];
        DealtTile& a = _tiles[static_cast<std::size_t>(first)];
        DealtTile& b = _tiles[static_cast<std::size_t>(second)];
        // Kinds stay with their ids and only cells move. Both cells remain occupied, so the grids
        // need no update, and each free flag travels with the cell it describes.
        std::swap(a.layerId, b.layerId);
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
        std::swap(_free[static_cast<std::size_t>(first)], _free[static_cast<std::size_t>(second)]);
        pairs.emplace_back(first, second);
    }
    return pairs;
}

std::optional<BoardModel::TileId> BoardModel::Revert() {
    // The target is taken out before the check, so even a call that returns nothing uses it up.
    const std::optional<TileId> target = std::exchange(_lastPick, std::nullopt);
    // Returning the last three may already have sent the target back; putting it on the board twice
    // would leave it in the board list twice.
    if (!target || !IsInBar(*target)) {
        return std::nullopt;
    }
    std::erase(_bar, *target);
    PutBack(*target);
    return target;
}

std::vector<BoardModel::TileId> BoardModel::ReturnLastThree() {
    std::vector<TileId> returned;
    // A bar of A B C D gives back D, C, B; a shorter bar simply empties.
    while (returned.size() < 3 && !_bar.empty()) {
        returned.push_back(_bar.back());
        _bar.pop_back();
        PutBack(returned.back());
    }
    return returned;
}

// The flags are reset first because the tiles outlive the list, and IsFlying would go on answering
// true for them.
void BoardModel::ClearBar() {
    for (const TileId tile : _bar) {
        _flying[static_cast<std::size_t>(tile)] = 0;
    }
    _bar.clear();
}

// A tile may be sent back in mid-flight, so its flying flag is cleared too. Until the next
// recompute IsFree answers false for it.
void BoardModel::PutBack(TileId tile) {
    _flying[static_cast<std::size_t>(tile)] = 0;
    _free[static_cast<std::size_t>(tile)] = Unknown;
    _board.push_back(tile);
    SetOccupied(tile, true);
}

void BoardModel::SetOccupied(TileId tile, bool occupied) {
    const DealtTile& cell = Tile(tile);
    if (cell.layerId < 0 || cell.layerId >= LayerCount()) {
        return;
    }
    OccupancyGrid& grid = _layers[static_cast<std::size_t>(cell.layerId)];
    // The grid's own check covers only the flat index: with an edge of 4, cell (5, 0) would pass
    // as index 5 and change cell (1, 1).
    if (cell.x >= 0 && cell.y >= 0 && cell.x < grid.Edge() && cell.y < grid.Edge()) {
        grid.SetOccupied(cell.x, cell.y, occupied);
    }
}

}  // namespace Varnex
