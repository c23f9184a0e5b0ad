// The choices of a rule set that the generator's inner loops make, as
// compile-time values: one type for each way of playing, chosen once
// where a rule set is read.
#pragma once

namespace lorbo::rules {

// When a man that reaches the far row becomes a king.
enum class crowning {
    at_once,             // on arrival, going on capturing as a king
    if_turn_ends_there,  // passing the row as a man, crowned only if it stops there
    ends_the_turn,       // arriving on the row ends the turn
    at_end_of_turn,      // passing the row as a man, crowned where the turn ends, on the row or off it again
};

// What most sets share.
struct usual_traits {
    static constexpr bool taken_removed_at_once = false;  // else taken pieces stay on the board till the turn ends
    // Else a king lands where it can capture again if any landing over the
    // same piece lets it; true: if any landing of any of its jumps from
    // there does, and as its first jump, if any king of the side can.
    static constexpr bool king_must_land_to_go_on = false;
};

struct english_traits : usual_traits {
    static constexpr bool men_capture_backward = false;
    static constexpr bool kings_fly = false;
    static constexpr bool majority_capture = false;
    static constexpr bool merge_equal_captures = false;  // every capture path is a turn of its own
    static constexpr crowning crown = crowning::ends_the_turn;
};

struct russian_traits : usual_traits {
    static constexpr bool men_capture_backward = true;
    static constexpr bool kings_fly = true;
    static constexpr bool majority_capture = false;
    static constexpr bool merge_equal_captures = true;
    static constexpr crowning crown = crowning::at_once;
};

// International draughts on 10 x 10, Brazilian on 8 x 8.
struct international_traits : usual_traits {
    static constexpr bool men_capture_backward = true;
    static constexpr bool kings_fly = true;
    static constexpr bool majority_capture = true;  // a king counts one
    static constexpr bool merge_equal_captures = true;
    static constexpr crowning crown = crowning::if_turn_ends_there;
};

// The house rules: a taken piece leaves the board on the jump, so that a
// king may cross its square again; every capture path is a turn.
struct house_traits {
    static constexpr bool men_capture_backward = true;
    static constexpr bool kings_fly = true;
    static constexpr bool majority_capture = false;
    static constexpr bool merge_equal_captures = false;
    static constexpr bool taken_removed_at_once = true;
    static constexpr bool king_must_land_to_go_on = true;
    static constexpr crowning crown = crowning::at_end_of_turn;
};

}  // namespace lorbo::rules
