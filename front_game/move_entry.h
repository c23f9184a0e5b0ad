// A person's turn entered square by square: first the piece, then each
// square it lands on.  What may be entered comes from the legal turns alone:
// the turns whose path matches what was entered so far give the squares
// open next, and a square that is not open is refused with the reason the
// notation's turn matching gives.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "notation.h"
#include "present_turns.h"

namespace lorbo::game {

enum class entry_result {
    picked,    // a piece is picked (or another one instead)
    dropped,   // the picked piece is put down again
    landed,    // one more landing of a capture entered; more to come
    complete,  // a whole legal turn entered: `turn` says which
    refused,   // `why` says why
};

struct entry_step {
    entry_result result = entry_result::refused;
    std::size_t turn = 0;                 // in `turns`
    const turn_list *turns = nullptr;     // the list holding the whole turn entered
    std::string why;

    turn_ref whole() const { return {turns, turn}; }
};

class move_entry {
public:
    void clear();
    // How refusals name squares and turns; the house rules' until told.
    void use_notation(const set_notation &notation) { notation_ = notation; }
    // The square chosen with Space or Enter.
    entry_step choose(const board_position &pos, const present_turns &turns, square s);

    bool has_pick() const { return picked_.has_value(); }
    std::optional<square> picked() const { return picked_; }
    const std::vector<square> &path() const { return path_; }
    // Where the piece may land next.
    std::vector<square> open_squares(const present_turns &turns) const;
    // The single next landing when every matching turn goes on the same way
    // (a jump the person has no choice in), else nothing.
    std::optional<square> only_next(const present_turns &turns) const;
    // The board with the part entered so far played: the piece on its last
    // landing, each piece it jumped removed.
    std::string board_so_far(const board_position &pos) const;

private:
    entry_step pick(const board_position &pos, const present_turns &turns, square s);
    entry_step land(const board_position &pos, const present_turns &turns, square s);

    set_notation notation_of(const board_position &pos) const;

    std::optional<set_notation> notation_;
    std::optional<square> picked_;
    std::vector<square> path_;
};

// The board after the first `jumps` landings of `t`: the piece on its
// landing, the pieces it passed removed (the final board is t.board).
std::string board_after_jumps(const board_position &pos, const turn_view &t, std::size_t jumps);

}  // namespace lorbo::game
