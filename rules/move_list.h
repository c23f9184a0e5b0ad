// The turns of one position, in a fixed array: listing them allocates
// nothing.
#pragma once

#include <array>
#include <cstddef>

#include "move.h"

namespace lorbo::rules {

template <class G>
class move_list {
public:
    // More turns than any position reached in play has; a position that
    // would need more says so through overflowed().
    static constexpr std::size_t capacity = 256;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const move<G> &operator[](std::size_t k) const { return moves_[k]; }
    const move<G> *begin() const { return moves_.data(); }
    const move<G> *end() const { return moves_.data() + size_; }
    bool overflowed() const { return overflowed_; }

    void clear() {
        size_ = 0;
        overflowed_ = false;
    }
    void push(const move<G> &m) {
        if (size_ < capacity) moves_[size_++] = m;
        else overflowed_ = true;
    }
    bool contains(const move<G> &m) const {
        for (const move<G> &held : *this)
            if (held == m) return true;
        return false;
    }
    void set_overflowed() { overflowed_ = true; }

private:
    std::array<move<G>, capacity> moves_;
    std::size_t size_ = 0;
    bool overflowed_ = false;
};

}  // namespace lorbo::rules
