// The state of the process-wide lrand48 generator (48 bits, as seed48 takes it):
// read without moving the generator, put back, and kept in the saved game as
// text, so that a resumed game draws the tiles the uninterrupted one would have.
#pragma once

#include <array>
#include <optional>
#include <string>

struct RandomState {
    std::array<unsigned short, 3> words{};

    // The generator's state now; the generator is left where it was.
    static RandomState current();
    // Makes the generator continue from this state.
    void apply() const;

    // "W0:W1:W2" in decimal; fromText takes exactly that form and nothing else.
    std::string toText() const;
    static std::optional<RandomState> fromText(const std::string& text);

    bool operator==(const RandomState&) const = default;
};

// Puts the generator back where it was when the scope ends: for work that draws
// from it without being part of the game (the saved-game check replays the
// saved draws through the bag).
class KeepRandomState {
  public:
    KeepRandomState() : kept(RandomState::current()) {}
    ~KeepRandomState() { kept.apply(); }
    KeepRandomState(const KeepRandomState&) = delete;
    KeepRandomState& operator=(const KeepRandomState&) = delete;

  private:
    RandomState kept;
};
