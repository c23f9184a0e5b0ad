#include "composed.h"

#include "position.h"
#include "start.h"

namespace composed {

using lorbo::board_position;
using lorbo::turn_list;

board_position board(int size, char side, const std::vector<piece> &pieces) {
    return position::value(piece_layout::picture(static_cast<lorbo::int16>(size), pieces), side);
}

namespace {

bool mover_has_won(const turn_list &turns, char side) {
    const lorbo::int16 code = turns.game_result();
    return (code == lorbo::white_won && side == 'w') || (code == lorbo::black_won && side == 'b');
}

bool attacker_wins(const board_position &pos, int turns) {
    if (turns == 0) return false;
    turn_list list;
    lorbo::legal_turns(pos, list);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (loses_within(lorbo::after(pos, list[k]), turns - 1)) return true;
    return false;
}

}  // namespace

bool loses_within(const board_position &pos, int turns) {
    turn_list list;
    lorbo::legal_turns(pos, list);
    if (list.empty()) return mover_has_won(list, pos.side == 'w' ? 'b' : 'w');
    for (std::size_t k = 0; k < list.size(); ++k)
        if (!attacker_wins(lorbo::after(pos, list[k]), turns)) return false;
    return true;
}

bool wins_within(const board_position &pos, int turns) { return attacker_wins(pos, turns); }

board_position mirrored(const board_position &pos) {
    board_position turned = pos;
    turned.side = pos.side == 'w' ? 'b' : 'w';
    const std::size_t area = pos.squares.size();
    for (std::size_t k = 0; k < area; ++k) {
        const char ch = pos.squares[area - 1 - k];
        turned.squares[k] = ch == 'w' ? 'b' : ch == 'b' ? 'w' : ch == 'W' ? 'B' : ch == 'B' ? 'W' : ch;
    }
    return turned;
}

board_position random_game_position(int size, int plies, std::mt19937_64 &random) {
    board_position pos = lorbo::search::starting_position(static_cast<lorbo::int16>(size));
    turn_list list;
    for (int k = 0; k < plies; ++k) {
        lorbo::legal_turns(pos, list);
        if (list.empty()) break;
        lorbo::play_in_place(pos, list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)]);
    }
    return pos;
}

}  // namespace composed
