#include "transposition.h"

#include <sys/mman.h>

#include <new>

namespace lorbo::search {

namespace {

std::size_t power_of_two_at_most(std::size_t count) {
    std::size_t power = 1;
    while (power * 2 <= count) power *= 2;
    return power;
}

// Zeroed pages that take no memory until written, so a short search on a
// large board, which visits few positions, keeps the process small.
void *map_zeroed(std::size_t bytes) {
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

}  // namespace

transposition_table::transposition_table(std::size_t bytes)
    : bucket_count_(power_of_two_at_most(bytes / sizeof(bucket) > 0 ? bytes / sizeof(bucket) : 1)) {
    buckets_ = static_cast<bucket *>(map_zeroed(this->bytes()));
}

transposition_table::~transposition_table() { munmap(buckets_, bytes()); }

void transposition_table::clear() {
    munmap(buckets_, bytes());
    buckets_ = nullptr;
    buckets_ = static_cast<bucket *>(map_zeroed(bytes()));
    if (large_pages_) advise_large_pages();
}

// The table is read at random, one bucket a node: large pages spare the
// processor a page-table walk for nearly every look.  A large page counts
// whole once one of its buckets is written.
void transposition_table::use_large_pages() {
    if (large_pages_) return;
    large_pages_ = true;
    advise_large_pages();
}

void transposition_table::advise_large_pages() {
#ifdef MADV_HUGEPAGE
    madvise(buckets_, bytes(), MADV_HUGEPAGE);  // only advice: the table works without
#endif
}

const table_entry *transposition_table::find(std::uint64_t key) const {
    const bucket &b = bucket_of(key);
    if (b.deepest.kind != bound::none && b.deepest.key == key) return &b.deepest;
    if (b.latest.kind != bound::none && b.latest.key == key) return &b.latest;
    return nullptr;
}

void transposition_table::store(const table_entry &entry) {
    bucket &b = bucket_of(entry.key);
    table_entry stamped = entry;
    stamped.generation = generation_;
    if (b.deepest.kind == bound::none || b.deepest.key == entry.key || b.deepest.generation != generation_ ||
        entry.depth >= b.deepest.depth) {
        if (b.deepest.key != entry.key && b.deepest.kind != bound::none) b.latest = b.deepest;
        b.deepest = stamped;
        return;
    }
    b.latest = stamped;
}

}  // namespace lorbo::search
