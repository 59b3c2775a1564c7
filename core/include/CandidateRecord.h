// The placements of one move generation, in the order the search found them,
// each with its score. The computer player's strengths choose over this record,
// so that a turn searches the board once whatever the strength asks of it.
//
// A tile is kept in four bytes (position, letter, blank flag), so a two-blank
// rack's tens of thousands of placements stay within a few megabytes; the
// storage is kept from turn to turn, so a warm turn allocates nothing.
#pragma once

#include "GameTypes.h"

#include <cstdint>
#include <span>
#include <vector>

class CandidateRecord {
  public:
    // One tile of a recorded placement, as laid in the positions of the board
    // that was scanned (transposed ones when the placement is vertical).
    class Tile {
      public:
        Tile() = default;
        Tile(Pos pos, Square tile, bool joker)
            : bits(static_cast<uint32_t>(pos) | static_cast<uint32_t>(tile) << 16 | (joker ? 1u << 24 : 0u)) {
        }
        Tile(const Put& put) : Tile(put.pos(), put.tile(), put.joker) {}
        Pos pos() const { return static_cast<Pos>(bits & 0xFFFF); }
        Square tile() const { return static_cast<Square>(bits >> 16); }
        bool joker() const { return bits >> 24; }
        Put put() const { return Put(pos(), tile(), joker()); }

      private:
        uint32_t bits = 0;
    };

    void clear();
    // `laid` in the order the tiles were laid, in scanned positions.
    // Inlined into the search, which then passes no span through memory.
    [[gnu::always_inline]] void add(std::span<const Tile> laid, bool vertical, int score) {
        entries.push_back({static_cast<uint32_t>(tiles.size()) | (vertical ? VERTICAL : 0u), score});
        appendTiles(laid);
        if (score > highest) highest = score;
        if (score < lowest) lowest = score;
    }
    void add(const Move& laid, bool vertical, int score);

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    int score(size_t i) const { return entries[i].score; }
    bool vertical(size_t i) const { return entries[i].start & VERTICAL; }
    // The tiles as laid, in scanned positions: up to where the next placement's start.
    std::span<const Tile> laid(size_t i) const {
        const size_t end = i + 1 < entries.size() ? first(i + 1) : tiles.size();
        return {tiles.data() + first(i), end - first(i)};
    }
    // The placement on the real board, the tiles in the order laid.
    void realMove(size_t i, Move& out) const;
    Move realMove(size_t i) const {
        Move m;
        realMove(i, m);
        return m;
    }

    // The highest and lowest scores recorded; 0 and 1000 while empty.
    int maxScore() const { return highest; }
    int minScore() const { return lowest; }

  private:
    // Eight bytes a placement: where its tiles start, with the orientation in
    // the top bit, and its score.
    static constexpr uint32_t VERTICAL = 1u << 31;
    struct Entry {
        uint32_t start;
        int score;
    };
    size_t first(size_t i) const { return entries[i].start & ~VERTICAL; }
#if defined(__wasm__)
    // Tile by tile: WebAssembly's memmove, which a range insert calls, is a
    // plain function that costs more than the copy of a few tiles.
    [[gnu::always_inline]] void appendTiles(std::span<const Tile> laid) {
        for (const Tile& tile : laid)
            tiles.push_back(tile);
    }
#else
    [[gnu::always_inline]] void appendTiles(std::span<const Tile> laid) {
        tiles.insert(tiles.end(), laid.begin(), laid.end());
    }
#endif
    std::vector<Entry> entries;
    std::vector<Tile> tiles;
    int highest = 0;
    int lowest = 1000;
};
