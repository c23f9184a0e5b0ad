#include "pdn.h"

#include "pdn_game.h"

namespace lorbo::game {

namespace {

// The turn as PDN writes it: in numbers as the history writes it, in
// algebraic squares every landing with 'x' for a capture.
std::string pdn_turn_of(const played_turn &turn, const set_notation &notation) {
    if (notation.numbered()) return turn.notation;
    const turn_view t{turn.from, turn.landings, turn.captured, false, {}};
    return notation.full_turn(t, 'x');
}

// Everyone who played `side` up to the present point, in turn: "ann / lorbo level 5".
std::string side_players(const game_history &history, char side) {
    std::string names = side == 'w' ? history.names().white : history.names().black;
    std::string last = names;
    for (const seat_change &change : history.seat_changes())
        if (change.side == side && change.at <= history.played() && change.name != last) {
            names += " / " + change.name;
            last = change.name;
        }
    return names;
}

// The changes of players, each a comment after the last turn before it.
void add_seat_comments(const game_history &history, std::vector<pdn_move> &moves) {
    for (const seat_change &change : history.seat_changes()) {
        if (change.at == 0 || change.at > moves.size()) continue;
        std::string &comment = moves[change.at - 1].comment;
        if (!comment.empty()) comment += "; ";
        comment += std::string(change.side == 'w' ? "White" : "Black") + " from here: " + change.name;
    }
}

}  // namespace

std::string fen_of(const board_position &pos) { return pdn_fen(pos, house_rules()); }

bool is_standard_start(const board_position &pos) { return is_usual_start(pos, house_rules()); }

std::string pdn_text(const game_history &history, const std::vector<turn_note> &notes) {
    pdn_game game;
    game.event = "lorbo game";
    game.date = history.date();
    game.round.assign(1, '-');  // not = "-", which g++ 12 at -O2 takes for an overlapping copy
    game.white = side_players(history, 'w');
    game.black = side_players(history, 'b');
    game.rules = &history.rules();
    game.start = history.start().position;
    game.first_move_number = move_number(history, 0);
    game.result = history.end().outcome;
    const set_notation notation = history.notation();
    game.moves.reserve(history.played());
    for (std::size_t k = 0; k < history.played(); ++k) {
        pdn_move move{pdn_turn_of(history.turns()[k], notation), "", "", {}};
        if (k < notes.size()) {
            move.mark = notes[k].mark;
            move.comment = notes[k].comment;
        }
        game.moves.push_back(std::move(move));
    }
    add_seat_comments(history, game.moves);
    return lorbo::pdn_text(game);
}

}  // namespace lorbo::game
