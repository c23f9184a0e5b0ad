// PDN text read into games, each move replayed through legal_turns.
#include <optional>
#include <string>

#include "listing_budget.h"
#include "notation.h"
#include "pdn_game.h"
#include "pieces.h"
#include "printable.h"
#include "record_format.h"
#include "setup_check.h"
#include "turn_follower.h"

namespace lorbo {

namespace {

constexpr std::size_t longest_value = 1000;    // of a tag; longer values are cut
constexpr std::size_t longest_comment = 4000;  // longer comments are cut
constexpr std::size_t longest_word = 100;      // a move, a number or a result
constexpr int deepest_variation = 64;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_word(char c) { return is_blank(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';' || c == '['; }

std::string kept(std::string_view text, std::size_t most) { return printable(text.substr(0, most)); }

struct read_move {
    std::string text;
    std::string mark;
    std::string comment;
    int line = 0;
};

// One game's text as it stands, before its moves are replayed.
struct game_text {
    int line = 0;  // where it begins
    std::vector<pdn_tag> tags;
    std::vector<int> tag_lines;  // the line of each tag
    std::string comment;
    std::vector<read_move> moves;
    int first_number = 0;   // the number written before the first move; 0 for none
    int number_read = 0;    // the last move number read, for the move after it
    std::optional<game_outcome> result;
    std::string fault;  // what the text of the game breaks, with its line

    bool empty() const { return tags.empty() && moves.empty() && !result && comment.empty() && fault.empty(); }
    void add_comment(std::string_view text) {
        std::string &to = moves.empty() ? comment : moves.back().comment;
        if (!to.empty()) to += ' ';
        to += kept(text, longest_comment);
    }
    const std::string *tag(std::string_view name) const {
        for (const pdn_tag &t : tags)
            if (t.name == name) return &t.value;
        return nullptr;
    }
    int tag_line(std::string_view name) const {
        for (std::size_t k = 0; k < tags.size(); ++k)
            if (tags[k].name == name) return tag_lines[k];
        return line;
    }
};

// The NAGs the move marks stand for: $1 is "!", ... $6 is "?!".
std::string mark_of_nag(int nag) {
    static constexpr const char *marks[] = {"", "!", "?", "!!", "??", "!?", "?!"};
    return nag >= 1 && nag <= 6 ? marks[nag] : "";
}

// Splits the text into games: tags, comments, moves, numbers and results.
class pdn_scanner {
public:
    explicit pdn_scanner(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte-order mark
    }

    // A game whose text is at fault keeps the fault, and the reading goes
    // on at the next line that opens a tag: the next game.
    void games(std::vector<game_text> &out) {
        game_text game;
        std::string why;
        while (skip_blanks(), at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '[' && (!game.moves.empty() || game.result)) finish(game, out);
            if (game.empty()) game.line = line_;
            if (!element(c, game, why)) {
                game.fault = "line " + std::to_string(line_) + ": " + why;
                skip_to_next_game();
                finish(game, out);
            }
            if (game.result) finish(game, out);
        }
        finish(game, out);
    }

private:
    void skip_to_next_game() {
        while (at_ < text_.size() && !(text_[at_] == '[' && at_ > 0 && text_[at_ - 1] == '\n')) step();
    }

    static void finish(game_text &game, std::vector<game_text> &out) {
        if (!game.empty()) out.push_back(std::move(game));
        game = game_text{};
    }

    bool element(char c, game_text &game, std::string &why) {
        switch (c) {
        case '[': return read_tag(game, why);
        case '{': return read_comment(game, why);
        case ';': return skip_line();
        case '(': return skip_variation(why);
        case ')': return fail_with(why, "a ')' closes no variation");
        case '}': return fail_with(why, "a '}' closes no comment");
        case '$': return read_nag(game);
        case '%':
            if (at_ == 0 || text_[at_ - 1] == '\n') return skip_line();
            [[fallthrough]];
        default: return read_word(game, why);
        }
    }

    void skip_blanks() {
        while (at_ < text_.size() && is_blank(text_[at_])) step();
    }
    void step() {
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }
    bool skip_line() {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        return true;
    }

    bool read_tag(game_text &game, std::string &why) {
        const int opened = line_;
        step();
        std::string name;
        while (at_ < text_.size() && !is_blank(text_[at_]) && text_[at_] != '"' && text_[at_] != ']')
            name += text_[at_++];
        skip_blanks();
        if (name.empty() || name.size() > longest_word) return fail_with(why, "a tag without a proper name");
        if (at_ >= text_.size() || text_[at_] != '"')
            return fail_with(why, "the tag " + kept(name, longest_word) + " has no value in quotes");
        ++at_;
        std::string value;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
            if (value.size() < longest_value) value += text_[at_];
            ++at_;
        }
        if (at_ >= text_.size() || text_[at_] != '"')
            return fail_with(why, "the value of the tag " + printable(name) + " is not closed");
        ++at_;
        skip_blanks();
        if (at_ >= text_.size() || text_[at_] != ']')
            return fail_with(why, "the tag " + printable(name) + " is not closed by ']'");
        ++at_;
        game.tags.push_back({printable(name), printable(value)});
        game.tag_lines.push_back(opened);
        return true;
    }

    bool read_comment(game_text &game, std::string &why) {
        const int opened = line_;
        step();
        const std::size_t from = at_;
        while (at_ < text_.size() && text_[at_] != '}') step();
        if (at_ >= text_.size())
            return fail_with(why, "the comment opened on line " + std::to_string(opened) + " is not closed");
        // Blanks and line ends are one space, as the comment is written again.
        std::string comment;
        for (const char c : text_.substr(from, at_ - from)) {
            if (!is_blank(c)) comment += c;
            else if (!comment.empty() && comment.back() != ' ') comment += ' ';
        }
        if (!comment.empty() && comment.back() == ' ') comment.pop_back();
        if (!comment.empty()) game.add_comment(comment);
        ++at_;
        return true;
    }

    bool skip_variation(std::string &why) {
        const int opened = line_;
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '{') {
                while (at_ < text_.size() && text_[at_] != '}') step();
            } else if (c == '(' && ++depth > deepest_variation) {
                return fail_with(why, "variations nested more than " + std::to_string(deepest_variation) + " deep");
            } else if (c == ')' && --depth == 0) {
                ++at_;
                return true;
            }
            if (at_ < text_.size()) step();
        }
        return fail_with(why, "the variation opened on line " + std::to_string(opened) + " is not closed");
    }

    bool read_nag(game_text &game) {
        ++at_;
        int nag = 0;
        for (; at_ < text_.size() && is_digit(text_[at_]); ++at_)
            if (nag < 1000) nag = nag * 10 + (text_[at_] - '0');
        if (!game.moves.empty() && game.moves.back().mark.empty()) game.moves.back().mark = mark_of_nag(nag);
        return true;
    }

    bool read_word(game_text &game, std::string &why) {
        const std::size_t from = at_;
        while (at_ < text_.size() && !ends_word(text_[at_])) ++at_;
        std::string_view word = text_.substr(from, at_ - from);
        if (word.size() > longest_word)
            return fail_with(why, "a word of more than " + std::to_string(longest_word) + " characters");
        game_outcome result{};
        if (parse_pdn_result(word, result)) {
            game.result = result;
            return true;
        }
        take_move_number(word, game);
        if (word.empty()) return true;
        std::size_t marks = word.size();
        while (marks > 0 && (word[marks - 1] == '!' || word[marks - 1] == '?')) --marks;
        if (game.moves.empty()) game.first_number = game.number_read;
        game.moves.push_back({std::string(word.substr(0, marks)), printable(word.substr(marks)), "", line_});
        return true;
    }

    // "12." or "12..." before a move, with or without a blank after it.
    static void take_move_number(std::string_view &word, game_text &game) {
        std::size_t digits = 0;
        while (digits < word.size() && is_digit(word[digits])) ++digits;
        if (digits == 0 || digits >= word.size() || word[digits] != '.') return;
        long number = 0;
        for (const char c : word.substr(0, digits)) number = number < 100000 ? number * 10 + (c - '0') : number;
        game.number_read = static_cast<int>(number);
        word.remove_prefix(digits);
        while (!word.empty() && word.front() == '.') word.remove_prefix(1);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Reads a whole decimal number; false for anything else.
bool whole_number(std::string_view text, long &out) {
    if (text.empty() || text.size() > 6) return false;
    long number = 0;
    for (const char c : text) {
        if (!is_digit(c)) return false;
        number = number * 10 + (c - '0');
    }
    out = number;
    return true;
}

std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == by) {
            parts.push_back(text.substr(from, at - from));
            from = at + 1;
        }
    return parts;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The set and board size a game's tags name.
bool set_of(const game_text &game, const rule_set &unnamed, const rule_set *&rules, int16 &size, std::string &why) {
    rules = &unnamed;
    const std::string *named = game.tag("Rules");
    const std::string *type = game.tag("GameType");
    if (named != nullptr) {
        rules = find_rule_set(*named);
        if (rules == nullptr) return fail_with(why, "the rules '" + *named + "' are none this program knows");
    }
    long width = 0;
    long height = 0;
    if (type != nullptr) {
        const std::vector<std::string_view> fields = split(*type, ',');
        long number = 0;
        if (!whole_number(trimmed(fields[0]), number))
            return fail_with(why, "the GameType '" + *type + "' has no game number");
        if (named == nullptr) {
            rules = nullptr;
            for (const rule_set &r : all_rule_sets())
                if (r.pdn_game_type == number) rules = &r;
            if (rules == nullptr)
                return fail_with(why, "GameType " + std::to_string(number) + " is a game this program does not play");
        }
        const bool sized = fields.size() >= 4;
        if (sized && (!whole_number(trimmed(fields[2]), width) || !whole_number(trimmed(fields[3]), height)))
            return fail_with(why, "the GameType '" + *type + "' gives no board size");
    }
    const std::string *board = game.tag("BoardSize");
    if (board != nullptr && !whole_number(trimmed(*board), width))
        return fail_with(why, "the BoardSize '" + *board + "' is not a number");
    if (board != nullptr) height = width;
    if (width == 0) width = height = rules->board_size;
    if (width != height)
        return fail_with(why,
                         "a board of " + std::to_string(width) + " x " + std::to_string(height) + " is not square");
    if (width < 2 || width > max_board_size)
        return fail_with(why, "a board of " + std::to_string(width) + " x " + std::to_string(width) +
                                  " is not one this program plays (2 to " + std::to_string(max_board_size) + ")");
    size = static_cast<int16>(width);
    return true;
}

board_position empty_board(int16 size, char side) {
    board_position pos = usual_start(house_rules(), size);
    for (char &c : pos.squares)
        if (c != '-') c = '.';
    pos.side = side;
    return pos;
}

// Puts the pieces of one FEN field ("W31,32,K45", "B1-20") on the board.
bool place_pieces(std::string_view field, const set_notation &note, board_position &pos, std::string &why) {
    const char man = field.front() == 'W' ? 'w' : 'b';
    for (std::string_view entry : split(field.substr(1), ',')) {
        entry = trimmed(entry);
        if (entry.empty()) continue;
        const bool king = entry.front() == 'K';
        if (king) entry.remove_prefix(1);
        square first;
        if (!note.take_square(entry, first, why)) return false;
        square last = first;
        if (!entry.empty() && entry.front() == '-') {
            entry.remove_prefix(1);
            if (!note.numbered()) return fail_with(why, "a range of squares is written in numbers, as 1-20");
            if (entry.empty()) return fail_with(why, "the range " + note.square_name(first) + "- has no last square");
            if (!note.take_square(entry, last, why)) return false;
        }
        if (!entry.empty()) return fail_with(why, "unexpected '" + printable(entry) + "' after a square");
        for (const square s : {first, last})
            if (!is_playing_square(s.row, s.col)) return fail_with(why, note.square_name(s) + " is never played on");
        const int from = square_number(first, pos.size);
        const int to = square_number(last, pos.size);
        if (to < from)
            return fail_with(why, "the range " + note.square_name(first) + "-" + note.square_name(last) +
                                      " runs backwards: write it " + note.square_name(last) + "-" +
                                      note.square_name(first));
        for (int number = from; number <= to; ++number) {
            square s = first;
            if (note.numbered()) numbered_square(number, pos.size, s);
            char &at = pos.squares[static_cast<std::size_t>(s.row) * static_cast<std::size_t>(pos.size) +
                                   static_cast<std::size_t>(s.col)];
            if (at != '.') return fail_with(why, note.square_name(s) + " is given twice");
            at = king ? as_king(man) : man;
            if (!note.numbered()) break;
        }
    }
    return true;
}

bool read_fen(std::string_view fen, const set_notation &note, board_position &out, std::string &why) {
    const std::vector<std::string_view> fields = split(trimmed(fen), ':');
    const std::string_view side = trimmed(fields[0]);
    if (side != "W" && side != "B") return fail_with(why, "the FEN does not begin with the side to move, W or B");
    board_position pos = empty_board(note.size(), side == "W" ? 'w' : 'b');
    for (std::size_t k = 1; k < fields.size(); ++k) {
        std::string_view field = trimmed(fields[k]);
        while (!field.empty() && field.back() == '.') field.remove_suffix(1);
        if (field.empty() || (field.front() != 'W' && field.front() != 'B')) continue;  // a field of another program
        if (!place_pieces(field, note, pos, why)) return false;
    }
    out = std::move(pos);
    return true;
}

void apply_roster(const game_text &text, pdn_game &game) {
    std::string *fields[] = {&game.event, &game.site, &game.date, &game.round, &game.white, &game.black};
    const char *names[] = {"Event", "Site", "Date", "Round", "White", "Black"};
    constexpr const char *read_elsewhere[] = {"Result", "GameType", "Rules", "BoardSize", "FEN", "SetUp"};
    for (const pdn_tag &t : text.tags) {
        bool placed = false;
        for (std::size_t k = 0; k < std::size(names); ++k)
            if (t.name == names[k]) {
                *fields[k] = t.value;
                placed = true;
            }
        for (const char *name : read_elsewhere) placed = placed || t.name == name;
        if (!placed) game.other_tags.push_back(t);
    }
}

std::string side_of(char side) { return side == 'w' ? "white" : "black"; }

// The legal turn of the game's position that `move` writes: followed alone
// where the set's listing can, else found among every turn listed.
const turn_list *turn_of(const board_position &pos, const set_notation &note, std::string_view move,
                         turn_follower &follower, turn_list &turns, std::size_t &index, std::string &why) {
    written_turn w;
    if (!note.parse_turn(move, w, why)) return nullptr;
    index = 0;
    if (const turn_list *followed = follower.follow(pos, note.rules(), w)) return followed;
    legal_turns(pos, note.rules(), turns, turns_that_fit(pos.size));
    if (turns.cut_short()) {
        why = "the position has more turns than fit in " + std::to_string(turn_list_bytes >> 20) + " MiB";
        return nullptr;
    }
    return note.find_turn(pos, turns, w, index, why) ? &turns : nullptr;
}

// The start of a game's text: the usual one, or its FEN as the set-up
// editor would let a game start from it.
bool read_start(const game_text &text, const set_notation &note, board_position &start, std::string &why) {
    start = usual_start(note.rules(), note.size());
    const std::string *fen = text.tag("FEN");
    if (fen == nullptr) return true;
    const std::string where = "the FEN (line " + std::to_string(text.tag_line("FEN")) + ")";
    if (!read_fen(*fen, note, start, why)) return fail_with(why, where + ": " + why);
    const std::string fault = setup_fault(start, note.rules(), note);
    return fault.empty() || fail_with(why, where + ": " + fault);
}

// Replays the moves of a game's text; the game as read, or the first bad move.
bool replay(const game_text &text, const rule_set &unnamed, pdn_game &game, std::string &why) {
    int16 size = 0;
    if (!set_of(text, unnamed, game.rules, size, why)) return false;
    const set_notation note(*game.rules, size);
    if (!read_start(text, note, game.start, why)) return false;
    apply_roster(text, game);
    game.comment = text.comment;
    game.first_move_number = text.first_number > 0 ? text.first_number : 1;
    game_outcome tagged{};
    if (const std::string *result = text.tag("Result"); result != nullptr && parse_pdn_result(*result, tagged))
        game.result = tagged;
    if (text.result) game.result = *text.result;

    game_course course(*game.rules, game.start);
    turn_follower follower;
    turn_list turns;
    int number = game.first_move_number;
    for (const read_move &move : text.moves) {
        const board_position &pos = course.position();
        const auto refused = [&](const std::string &reason) {
            return fail_with(why, "move " + std::to_string(number) + " of " + side_of(pos.side) + " (" +
                                      printable(move.text) + ", line " + std::to_string(move.line) + "): " + reason);
        };
        if (course.end().over()) return refused("the game is over: " + end_words(course.end(), *game.rules));
        std::size_t index = 0;
        const turn_list *found = turn_of(pos, note, move.text, follower, turns, index, why);
        if (found == nullptr) return refused(why);
        const turn_view t = (*found)[index];
        game.moves.push_back({pdn_turn(*found, index, *game.rules, size), move.mark, move.comment,
                              kept_turn::of(pos, t)});
        if (pos.side != game.rules->first_side) ++number;
        course.play(t);
    }
    return true;
}

}  // namespace

bool read_pdn_games(std::string_view text, const rule_set &unnamed, std::vector<pdn_game> &out, std::string &why) {
    if (text.size() > pdn_size_limit)
        return fail_with(why, "it is larger than " + std::to_string(pdn_size_limit / 1024) + " KB");
    std::vector<game_text> texts;
    pdn_scanner(text).games(texts);
    if (texts.empty()) return fail_with(why, "it holds no game");
    std::vector<pdn_game> games(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::string fault = texts[k].fault;
        if (fault.empty()) replay(texts[k], unnamed, games[k], fault);
        if (!fault.empty())
            games[k].fault =
                printable("game " + std::to_string(k + 1) + " (line " + std::to_string(texts[k].line) + "), " + fault);
    }
    out = std::move(games);
    return true;
}

bool read_pdn(std::string_view text, const rule_set &unnamed, std::vector<pdn_game> &out, std::string &why) {
    std::vector<pdn_game> games;
    if (!read_pdn_games(text, unnamed, games, why)) return false;
    for (const pdn_game &game : games)
        if (!game.fault.empty()) return fail_with(why, game.fault);
    out = std::move(games);
    return true;
}

std::vector<board_position> pdn_positions(const pdn_game &game) {
    std::vector<board_position> positions{game.start};
    for (const pdn_move &move : game.moves) {
        board_position next{game.start.size, other_side(positions.back().side), board_after(positions.back(), move.played)};
        positions.push_back(std::move(next));
    }
    return positions;
}

}  // namespace lorbo
