// The searching player: chooses a turn for the side to move of a position.
// It sees the game only through the engine's turn enumeration.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game_course.h"

namespace lorbo::search {

constexpr int lowest_level = 1;
constexpr int highest_level = 5;
constexpr int default_level = 5;  // the strongest: about one second a turn on 8 x 8
constexpr std::size_t default_table_bytes = std::size_t{64} << 20;

struct settings {
    std::chrono::milliseconds time{1000};  // the deadline for one turn
    // A turn takes at least this long (never beyond `time`): a level that
    // finds its turn at once still takes the time a person feels it think.
    std::chrono::milliseconds least_time{0};
    int max_depth = 64;                    // in turns
    // The chance of playing, instead of the turn searched, the one that
    // looks best at a first look: a beginner's slip, blind to the reply.
    double error_rate = 0.0;
    std::uint64_t seed = 0;                // fixes the choice among equals and the errors
    // Asked every few milliseconds while searching; false ends the search
    // as the deadline does.  Empty: never asked.
    std::function<bool()> keep_going;
};

// What a level plays with; lowest_level .. highest_level.
settings level_settings(int level);
// Whom a level plays like, in words: "a beginner" ... "the strongest".
const char *level_strength(int level);

struct choice {
    std::size_t turn = 0;          // index into legal_turns(pos)
    int score = 0;                 // for the side to move
    int depth = 0;                 // the deepest iteration completed
    std::uint64_t nodes = 0;
    std::chrono::microseconds spent{0};  // searching, before any wait for least_time
};

// The turns the search weighs in `pos` under `rules`: all of them, up to
// what a list of about a megabyte holds (kings on a large board can have
// more capture sequences than memory), found within a small part of the
// work a listing may do, so that no node holds the search up.  They are the
// first of legal_turns(pos, rules), in its order, so an index into this
// list is one into that list too.  A list cut short with no turn is a
// position whose largest capture could not be found in that work.
void list_search_turns(const board_position &pos, turn_list &out, const rule_set &rules = house_rules());
// The same for the position a player chooses in (the search's root, a
// study's position), found within the whole work a listing may do: a long
// chain of a flying king is then listed as lorbo-moves lists it, and only
// the nodes below it are held to the small part.
void list_root_turns(const board_position &pos, turn_list &out, const rule_set &rules = house_rules());

class player {
public:
    explicit player(std::size_t table_bytes = default_table_bytes);
    ~player();
    player(const player &) = delete;
    player &operator=(const player &) = delete;

    // A turn for `pos` under `rules`; `pos` must have at least one legal
    // turn.  `earlier` lists the game's earlier positions (oldest first): a
    // position seen again scores as a draw.  `clock` is where the rules'
    // move counts stand in `pos` (a game_course's clock()); a position they
    // draw scores as a draw.  Without it they count from `pos`.
    choice choose(const board_position &pos, const rule_set &rules, const settings &how,
                  const std::vector<board_position> &earlier, const draw_clock &clock);
    choice choose(const board_position &pos, const rule_set &rules, const settings &how,
                  const std::vector<board_position> &earlier = {}) {
        return choose(pos, rules, how, earlier, draw_clock::at_start(pos));
    }
    // The same under the house rules.
    choice choose(const board_position &pos, const settings &how, const std::vector<board_position> &earlier = {}) {
        return choose(pos, house_rules(), how, earlier);
    }
    void new_game();  // forgets what earlier searches learnt

private:
    struct impl;
    impl *impl_;
};

}  // namespace lorbo::search
