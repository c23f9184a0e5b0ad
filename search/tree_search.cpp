#include "tree_search.h"

#include <algorithm>

#include "evaluate.h"

namespace lorbo::search {

namespace {

constexpr std::size_t history_size = std::size_t{1} << 16;
constexpr int history_cap = 1 << 24;
constexpr auto poll_interval = std::chrono::milliseconds(10);
// The clock is read once this much work is done: a node is one unit and
// each turn listed another, for a listing rich in turns (a king's captures
// on a large board) can cost as much as hundreds of plain nodes.
constexpr int work_between_clocks = 32;

constexpr int largest_board_filling_the_table = 12;

constexpr int rank_table_turn = 1 << 30;
constexpr int rank_capture = 1 << 28;
constexpr int rank_crowning = 1 << 27;
constexpr int rank_killer = 1 << 26;

// A turn as its from and to squares, for the killers and the history.
std::uint32_t turn_code(const turn_view &t, int16 size) {
    const auto index = [size](square s) { return static_cast<std::uint32_t>(s.row * size + s.col); };
    return index(t.from) << 16 | index(t.to());
}

std::size_t history_slot(std::uint32_t code) { return (code * 0x9E3779B1u) >> 16 & (history_size - 1); }

int to_table(int score, int ply) {
    if (score > win_score - max_ply) return score + ply;
    if (score < -win_score + max_ply) return score - ply;
    return score;
}

int from_table(int score, int ply) {
    if (score > win_score - max_ply) return score - ply;
    if (score < -win_score + max_ply) return score + ply;
    return score;
}

// The best thing a capture can do: take many pieces, take kings, crown.
int capture_rank(const board_position &pos, const turn_view &t) {
    int rank = rank_capture + static_cast<int>(t.captured.size()) * 64 + (t.crowned ? 32 : 0);
    for (const square s : t.captured)
        if (pos.at(s.row, s.col) == 'W' || pos.at(s.row, s.col) == 'B') rank += 16;
    return rank;
}

constexpr int reduction_depth = 3;     // no reductions closer to the leaves
constexpr std::size_t reduced_after = 2;  // turns searched in full first

int late_turn_reduction(int depth, std::size_t tried, int rank, const turn_view &t) {
    if (depth < reduction_depth || tried < reduced_after || t.is_capture() || t.crowned || rank >= rank_killer) return 0;
    return tried < 3 * reduced_after ? 1 : 2;
}

}  // namespace

tree_search::tree_search(std::size_t table_bytes)
    : table_(table_bytes),
      clocks_(max_ply + 1),
      table_keys_(max_ply + 1),
      lists_(max_ply + 1),
      boards_(max_ply + 1),
      path_(max_ply + 1),
      ranks_(max_ply + 1),
      indexes_(max_ply + 1),
      killers_(max_ply + 1),
      history_(history_size) {}

void tree_search::forget() {
    table_.clear();
    std::fill(history_.begin(), history_.end(), 0);
}

void tree_search::start(const board_position &root, const rule_set &rules, const std::vector<board_position> &earlier,
                        const draw_clock &clock, const settings &how) {
    if (keys_.size() != root.size) keys_ = zobrist_keys(root.size);
    rules_ = &rules;
    rules_key_ = zobrist_keys::rules_key(rules.name);
    clocks_[0] = clock;
    // On a small board a search of a second visits millions of positions and
    // writes the whole table; on a large one too few to, and there large
    // pages would only make the rest of the table count.
    if (root.size <= largest_board_filling_the_table) table_.use_large_pages();
    table_.next_generation();
    for (int &h : history_) h /= 8;
    for (auto &k : killers_) k = {0, 0};
    boards_[0] = root;
    path_[0] = keys_.of(root);
    table_keys_[0] = table_key(0);
    earlier_keys_.clear();
    for (const board_position &pos : earlier)
        if (pos.size == root.size) earlier_keys_.push_back(keys_.of(pos));
    std::sort(earlier_keys_.begin(), earlier_keys_.end());
    nodes_ = 0;
    stopped_ = false;
    work_since_clock_ = work_between_clocks;  // the first node reads the clock
    deadline_ = clock::now() + how.time;
    next_poll_ = clock::now() + poll_interval;
    keep_going_ = how.keep_going;
    list_root_turns(root, lists_[0], rules);
}

bool tree_search::time_is_up() {
    if (stopped_) return true;
    if (++work_since_clock_ < work_between_clocks) return false;
    work_since_clock_ = 0;
    const auto now = clock::now();
    if (now >= deadline_) stopped_ = true;
    if (keep_going_ && now >= next_poll_) {
        next_poll_ = now + poll_interval;
        if (!keep_going_()) stopped_ = true;
    }
    return stopped_;
}

bool tree_search::is_repetition(int ply) const {
    const std::uint64_t key = path_[static_cast<std::size_t>(ply)];
    for (int earlier = ply - 2; earlier >= 0; earlier -= 2)
        if (path_[static_cast<std::size_t>(earlier)] == key) return true;
    return std::binary_search(earlier_keys_.begin(), earlier_keys_.end(), key);
}

// A key for the table: the position's, the rule set's, and the move counts
// towards a draw, on which the score depends as much as on the position.
std::uint64_t tree_search::table_key(int ply) const {
    const auto at = static_cast<std::size_t>(ply);
    const draw_clock &clock = clocks_[at];
    std::uint64_t key = path_[at] ^ rules_key_;
    if (clock.quiet_king_turns > 0) key ^= keys_.count_key(0, clock.quiet_king_turns);
    if (clock.ending != king_ending::none && clock.ending_turns > 0) key ^= keys_.count_key(1, clock.ending_turns);
    return key;
}

int tree_search::static_result(int16 code, char side, int ply) const {
    if (code != white_won && code != black_won) return 0;  // blocked where the rules draw it: "Game patted"
    const char winner = code == white_won ? 'w' : 'b';
    return winner == side ? win_score - ply : -(win_score - ply);
}

void tree_search::order(int ply, int table_turn) {
    const auto at = static_cast<std::size_t>(ply);
    const turn_list &list = lists_[at];
    const board_position &pos = boards_[at];
    std::vector<int> &ranks = ranks_[at];
    ranks.resize(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const turn_view t = list[k];
        const std::uint32_t code = turn_code(t, pos.size);
        int rank = history_[history_slot(code)];
        if (static_cast<int>(k) == table_turn) rank = rank_table_turn;
        else if (t.is_capture()) rank = capture_rank(pos, t);
        else if (t.crowned) rank = rank_crowning;
        else if (code == killers_[at][0]) rank = rank_killer + 1;
        else if (code == killers_[at][1]) rank = rank_killer;
        ranks[k] = rank;
    }
}

// Selection of the best remaining turn: cheap when a cut comes early.
std::size_t tree_search::pick_next(int ply, std::size_t from) {
    const std::vector<int> &ranks = ranks_[static_cast<std::size_t>(ply)];
    std::size_t best = from;
    for (std::size_t k = from + 1; k < ranks.size(); ++k)
        if (ranks[k] > ranks[best]) best = k;
    return best;
}

void tree_search::remember_cut(int ply, const turn_view &t, int depth) {
    if (t.is_capture()) return;
    const auto at = static_cast<std::size_t>(ply);
    const std::uint32_t code = turn_code(t, boards_[at].size);
    if (killers_[at][0] != code) {
        killers_[at][1] = killers_[at][0];
        killers_[at][0] = code;
    }
    int &h = history_[history_slot(code)];
    h = std::min(history_cap, h + depth * depth);
}

int tree_search::search_child(const turn_view &t, int depth, int alpha, int beta, int ply) {
    const auto at = static_cast<std::size_t>(ply);
    const board_position &pos = boards_[at];
    board_position &child = boards_[at + 1];
    child.size = pos.size;
    child.side = other_side(pos.side);
    child.squares.assign(t.board);
    path_[at + 1] = keys_.after(path_[at], pos, t);
    clocks_[at + 1] = clocks_[at];
    clocks_[at + 1].count(pos, t, child);
    table_keys_[at + 1] = table_key(ply + 1);
    table_.prefetch(table_keys_[at + 1]);  // looked at once the child is known not to be settled otherwise
    return -alpha_beta(depth, -beta, -alpha, ply + 1);
}

int tree_search::search_root_turn(std::size_t k, int depth, int alpha, int beta) {
    return search_child(lists_[0][k], depth - 1, alpha, beta, 0);
}

// The table's word on this node: true with `score` when its bound settles
// the node; `table_best` is the turn it found best, plus one (0: none).
bool tree_search::table_settles(std::uint64_t key, int depth, int alpha, int beta, int ply, int &score,
                                int &table_best) const {
    const table_entry *entry = table_.find(key);
    if (entry == nullptr) return false;
    table_best = entry->best;
    if (entry->depth < depth) return false;
    score = from_table(entry->score, ply);
    return entry->kind == bound::exact || (entry->kind == bound::lower && score >= beta) ||
           (entry->kind == bound::upper && score <= alpha);
}

int tree_search::alpha_beta(int depth, int alpha, int beta, int ply) {
    ++nodes_;
    if (time_is_up()) return 0;
    if (is_repetition(ply)) return 0;
    const auto at = static_cast<std::size_t>(ply);
    const board_position &pos = boards_[at];
    const draw_clock &clock = clocks_[at];
    if ((clock.quiet_king_turns > 0 || clock.ending != king_ending::none) && clock.reached(*rules_) != end_reason::none)
        return 0;
    const std::uint64_t key = table_keys_[at];
    turn_list &list = lists_[at];
    int table_best = 0;
    int settled = 0;
    if (depth <= 0 || ply >= max_ply - 1) {
        // Most nodes are quiet ones at the horizon: they are scored as they
        // stand, with no turn built.  A capture due is played out.
        const position_outlook facing = outlook(pos, *rules_);
        if (facing.result != game_on) return static_result(facing.result, pos.side, ply);
        if (!facing.capture_due || ply >= max_ply - 1) return evaluate(pos, *rules_);
    }
    // A position the table settles needs no listing.  Only searched
    // positions are stored, never a finished or blocked one.
    if (table_settles(key, depth, alpha, beta, ply, settled, table_best)) return settled;
    list_search_turns(pos, list, *rules_);
    work_since_clock_ += static_cast<int>(std::min<std::size_t>(list.size(), work_between_clocks));
    if (list.empty()) return list.cut_short() ? evaluate(pos, *rules_) : static_result(list.game_result(), pos.side, ply);
    const int table_turn = table_best > 0 && static_cast<std::size_t>(table_best) <= list.size() ? table_best - 1 : -1;

    // Forced captures are played out, and a turn without choice costs no depth.
    const int child_depth = list.size() == 1 || depth <= 0 ? std::max(depth, 0) : depth - 1;

    order(ply, table_turn);
    // The ranks are taken out as the turns are searched: swap each pick to
    // the front and keep a parallel list of turn indexes.
    std::vector<int> &ranks = ranks_[at];
    std::vector<std::size_t> &indexes = indexes_[at];
    indexes.resize(list.size());
    for (std::size_t k = 0; k < indexes.size(); ++k) indexes[k] = k;

    const int original_alpha = alpha;
    int best_score = -infinite_score;
    std::size_t best_turn = 0;
    for (std::size_t tried = 0; tried < list.size(); ++tried) {
        const std::size_t pick = pick_next(ply, tried);
        std::swap(ranks[tried], ranks[pick]);
        std::swap(indexes[tried], indexes[pick]);
        const std::size_t k = indexes[tried];
        const turn_view t = list[k];
        int score = 0;
        if (tried == 0) {
            score = search_child(t, child_depth, alpha, beta, ply);
        } else {
            // Late quiet turns are first looked at less deeply; one that
            // beats the best so far is looked at again in full.
            const int reduction = late_turn_reduction(depth, tried, ranks[tried], t);
            score = search_child(t, child_depth - reduction, alpha, alpha + 1, ply);
            if (reduction > 0 && score > alpha) score = search_child(t, child_depth, alpha, alpha + 1, ply);
            if (score > alpha && score < beta) score = search_child(t, child_depth, alpha, beta, ply);
        }
        if (stopped_) return 0;
        if (score > best_score) {
            best_score = score;
            best_turn = k;
        }
        if (score > alpha) alpha = score;
        if (alpha >= beta) {
            remember_cut(ply, t, std::max(depth, 1));
            break;
        }
    }

    table_entry entry;
    entry.key = key;
    entry.score = static_cast<std::int16_t>(to_table(best_score, ply));
    entry.best = best_turn + 1 <= UINT16_MAX ? static_cast<std::uint16_t>(best_turn + 1) : 0;
    entry.depth = static_cast<std::int8_t>(std::clamp(depth, 0, 127));
    entry.kind = best_score <= original_alpha ? bound::upper : best_score >= beta ? bound::lower : bound::exact;
    table_.store(entry);
    return best_score;
}

}  // namespace lorbo::search
