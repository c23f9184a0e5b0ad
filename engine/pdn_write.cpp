// A game written as PDN.
#include <string>

#include "notation.h"
#include "pdn_game.h"
#include "pieces.h"
#include "printable.h"

namespace lorbo {

namespace {

constexpr std::size_t movetext_width = 79;
constexpr char pdn_capture = 'x';

std::string tag(std::string_view name, std::string_view value) {
    std::string quoted;
    for (const char c : printable(value)) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return std::string("[").append(name).append(" \"").append(quoted).append("\"]\n");
}

// Movetext laid out in lines: a word never split, the lines within the width.
class movetext {
public:
    void add(std::string_view word) {
        if (length_ > 0 && length_ + 1 + word.size() > movetext_width) {
            text_ += '\n';
            length_ = 0;
        } else if (length_ > 0) {
            text_ += ' ';
            ++length_;
        }
        text_ += word;
        length_ += word.size();
    }
    // A comment in braces, broken between its words; a '}' in it would end
    // it early and is written ')'.
    void add_comment(std::string_view comment) {
        std::string clean = printable(comment);
        for (char &c : clean)
            if (c == '}') c = ')';
        std::string word = "{";
        for (std::size_t at = 0; at <= clean.size(); ++at) {
            if (at == clean.size() || clean[at] == ' ') {
                if (at == clean.size()) word += '}';
                if (!word.empty()) add(word);
                word.clear();
            } else {
                word += clean[at];
            }
        }
    }
    const std::string &text() const { return text_; }

private:
    std::string text_;
    std::size_t length_ = 0;
};

// The pieces of one side, in the order of their squares' numbers, or from
// white's side in algebraic squares.
std::string pieces_of(const board_position &pos, const set_notation &note, char man) {
    std::string list;
    for (int16 k = 0; k < pos.size; ++k) {
        const auto row = note.numbered() ? static_cast<int16>(pos.size - 1 - k) : k;
        for (int16 col = first_playing_column(row); col < pos.size; col = static_cast<int16>(col + 2)) {
            const char piece = pos.at(row, col);
            if (fold(piece) != man) continue;
            if (!list.empty()) list += ',';
            if (is_king(piece)) list += 'K';
            list += note.square_name({row, col});
        }
    }
    return list;
}

std::string set_tags(const rule_set &rules, int16 size) {
    if (rules.pdn_game_type == 0) return tag("Rules", rules.name) + tag("BoardSize", std::to_string(size));
    return tag("GameType", pdn_game_type(rules, size));
}

}  // namespace

std::string pdn_game_type(const rule_set &rules, int16 size) {
    if (rules.pdn_game_type == 0) return "";
    // The board is seen from the side that moves first; square 1 is on the
    // other side's far left: top left for white first, bottom right for black.
    const std::string notation = rules.notation == square_notation::numbered ? (rules.first_side == 'w' ? "N2" : "N1")
                                                                              : "A0";
    const std::string side = std::to_string(size);
    return std::to_string(rules.pdn_game_type) + "," + (rules.first_side == 'w' ? "W" : "B") + "," + side + "," +
           side + "," + notation + ",0";
}

board_position usual_start(const rule_set &rules, int16 size) {
    rule_set sized = rules;
    if (size != rules.board_size) {
        sized.board_size = size;
        sized.men_rows = static_cast<int16>(size > 2 ? (size - 2) / 2 : 0);
    }
    return starting_position(sized);
}

// The squares never played on do not count: records fill them as they like.
bool is_usual_start(const board_position &pos, const rule_set &rules) {
    const board_position start = usual_start(rules, pos.size);
    if (pos.side != start.side || pos.squares.size() != start.squares.size()) return false;
    for (int16 row = 0; row < pos.size; ++row)
        for (int16 col = first_playing_column(row); col < pos.size; col = static_cast<int16>(col + 2))
            if (pos.at(row, col) != start.at(row, col)) return false;
    return true;
}

std::string pdn_fen(const board_position &pos, const rule_set &rules) {
    const set_notation note(rules, pos.size);
    return std::string(1, pos.side == 'w' ? 'W' : 'B') + ":W" + pieces_of(pos, note, 'w') + ":B" +
           pieces_of(pos, note, 'b');
}

std::string pdn_turn(const turn_list &turns, std::size_t k, const rule_set &rules, int16 size) {
    return set_notation(rules, size).turn(turns, k, pdn_capture);
}

std::string pdn_text(const pdn_game &game) {
    const rule_set &rules = *game.rules;
    const board_position &start = game.start;
    std::string text = tag("Event", game.event) + tag("Site", game.site) + tag("Date", game.date) +
                       tag("Round", game.round) + tag("White", game.white) + tag("Black", game.black) +
                       tag("Result", pdn_result_token(game.result, rules)) + set_tags(rules, start.size);
    if (!is_usual_start(start, rules)) text += tag("SetUp", "1") + tag("FEN", pdn_fen(start, rules));
    for (const pdn_tag &t : game.other_tags) text += tag(t.name, t.value);
    text += '\n';

    movetext moves;
    if (!game.comment.empty()) moves.add_comment(game.comment);
    int number = game.first_move_number;
    char side = start.side;
    for (std::size_t k = 0; k < game.moves.size(); ++k) {
        const pdn_move &move = game.moves[k];
        const std::string written = printable(move.text) + printable(move.mark);
        if (side == rules.first_side) moves.add(std::to_string(number) + ". " + written);
        else if (k == 0) moves.add(std::to_string(number) + "... " + written);
        else moves.add(written);
        if (!move.comment.empty()) moves.add_comment(move.comment);
        if (side != rules.first_side) ++number;
        side = other_side(side);
    }
    moves.add(pdn_result_token(game.result, rules));
    return text + moves.text() + "\n";
}

}  // namespace lorbo
