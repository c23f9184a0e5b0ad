// The transposition table: a fixed block of two-entry buckets, allocated
// once and never grown.  One entry of a bucket keeps the deepest result,
// the other the latest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lorbo::search {

enum class bound : std::uint8_t { none, exact, lower, upper };

struct table_entry {
    std::uint64_t key = 0;
    std::int16_t score = 0;
    std::uint16_t best = 0;  // index of the best turn in the position's turn list, plus one; 0: none
    std::int8_t depth = 0;
    bound kind = bound::none;
    std::uint8_t generation = 0;
};

class transposition_table {
public:
    explicit transposition_table(std::size_t bytes);
    ~transposition_table();
    transposition_table(const transposition_table &) = delete;
    transposition_table &operator=(const transposition_table &) = delete;

    std::size_t bytes() const { return bucket_count_ * sizeof(bucket); }
    // The entry for `key`, or nullptr.
    const table_entry *find(std::uint64_t key) const;
    void store(const table_entry &entry);
    // Starts loading the bucket of `key` into the cache, to be found later.
    void prefetch(std::uint64_t key) const { __builtin_prefetch(&bucket_of(key)); }
    void clear();
    void next_generation() { ++generation_; }
    // For searches that fill the table: it is kept on large pages from now on.
    void use_large_pages();

private:
    struct bucket {
        table_entry deepest;
        table_entry latest;
    };
    bucket &bucket_of(std::uint64_t key) const { return buckets_[key & (bucket_count_ - 1)]; }
    void advise_large_pages();

    bucket *buckets_ = nullptr;
    std::size_t bucket_count_ = 0;  // a power of two
    std::uint8_t generation_ = 0;
    bool large_pages_ = false;
};

}  // namespace lorbo::search
