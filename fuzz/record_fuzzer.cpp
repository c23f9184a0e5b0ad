// Feeds arbitrary bytes to the game record reader.  Whatever the bytes, the
// reader either accepts a record or gives a clear reason; an accepted record
// written back the way the game writes it reads again to the same state, and
// the reader never needs the bytes after the last square.  Both byte sources
// the game uses (a buffer and a stdio stream) must agree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record_format.h"

namespace {

[[noreturn]] void violated(const char *what, const std::string &detail = "") {
    std::fprintf(stderr, "record reader: %s %s\n", what, detail.c_str());
    std::abort();
}

struct outcome {
    bool good = false;
    lorbo::record record;
    std::string fault;
    long consumed = -1;  // bytes taken from a stream, when read from one
};

bool same_state(const lorbo::record &a, const lorbo::record &b) {
    return a.size == b.size && a.color == b.color && a.counter == b.counter && a.squares == b.squares;
}

// The text the game writes for a record: "%d\n%s\n%d\n", then the squares
// row 0 first with nothing between them.
std::string written_text(const lorbo::record &r) {
    std::string text = std::to_string(r.size) + "\n" + r.color + "\n" + std::to_string(r.counter) + "\n";
    text.append(r.squares.begin(), r.squares.end());
    return text;
}

outcome read_buffer(const char *data, std::size_t size, lorbo::int16 expected_size = 0) {
    outcome result;
    lorbo::memory_source in(data, size);
    result.good = lorbo::read_record(in, result.record, result.fault, expected_size);
    return result;
}

// fmemopen cannot open an empty buffer on every C library: reported as
// "not read" and skipped by the caller.
bool read_stream(const char *data, std::size_t size, outcome &result) {
    if (size == 0) return false;
    std::FILE *file = ::fmemopen(const_cast<char *>(data), size, "rb");
    if (file == nullptr) return false;
    lorbo::file_source in(file);
    result.good = lorbo::read_record(in, result.record, result.fault);
    if (in.failed()) violated("stream read error on a memory stream");
    result.consumed = std::ftell(file);
    std::fclose(file);
    return true;
}

void check_fault(const std::string &fault) {
    if (fault.empty()) violated("refused a record without a reason");
    for (const char ch : fault)
        if (ch < 32 || ch > 126) violated("reason holds an unprintable byte:", fault);
}

void check_accepted(const lorbo::record &r) {
    if (r.size < 1 || r.size > lorbo::max_board_size) violated("accepted board size", std::to_string(r.size));
    if (r.color != 'w' && r.color != 'b') violated("accepted a colour other than w or b");
    if (r.squares.size() != static_cast<std::size_t>(r.size) * static_cast<std::size_t>(r.size))
        violated("square count differs from size x size");
}

void check_round_trip(const lorbo::record &r) {
    const std::string text = written_text(r);
    const outcome again = read_buffer(text.data(), text.size(), r.size);
    if (!again.good) violated("written record does not read back:", again.fault);
    if (!same_state(again.record, r)) violated("written record reads back to another state");

    // A reload that names another size than the game in play is refused.
    const auto other_size = static_cast<lorbo::int16>(r.size % lorbo::max_board_size + 1);
    const outcome resized = read_buffer(text.data(), text.size(), other_size);
    if (resized.good) violated("accepted a record of another size than the one in play");
    check_fault(resized.fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    const char *data = reinterpret_cast<const char *>(bytes);
    const outcome from_buffer = read_buffer(data, size);
    if (from_buffer.good) {
        check_accepted(from_buffer.record);
        check_round_trip(from_buffer.record);
    } else {
        check_fault(from_buffer.fault);
    }

    outcome from_stream;
    if (!read_stream(data, size, from_stream)) return 0;
    if (from_stream.good != from_buffer.good || from_stream.fault != from_buffer.fault)
        violated("buffer and stream readers disagree:", from_buffer.fault + " / " + from_stream.fault);
    if (!from_stream.good) return 0;
    if (!same_state(from_stream.record, from_buffer.record)) violated("buffer and stream read different states");

    // Everything the reader needed lies before the point it stopped at.
    const outcome prefix = read_buffer(data, static_cast<std::size_t>(from_stream.consumed));
    if (!prefix.good || !same_state(prefix.record, from_buffer.record))
        violated("the record needs bytes after its last square");
    return 0;
}
