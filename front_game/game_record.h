// lorbo.sav read and written by the engine's own record code, so that the
// file is exactly what the one-turn programs read and write, under the same
// run lock and with the same check that the file saved over is the one read.
#pragma once

#include <optional>
#include <string>

#include "record_file.h"
#include "turns.h"

namespace lorbo::game {

using lorbo::game_point;

// The record of the game directory for the whole run.  The first record
// read in a run fixes its board size; a later one must have the same size.
class game_record {
public:
    explicit game_record(std::string name) : file_(std::move(name)) {}

    // The run lock on the record's directory: false while another run holds it.
    bool lock(std::string &why) { return file_.lock(why); }
    bool read(game_point &out, std::string &why);
    // Refused when the record was replaced since it was read or last written.
    bool write(const game_point &point, std::string &why);
    // False with write()'s refusal when the record was replaced since.
    bool unchanged(std::string &why) { return file_.unchanged(why); }
    // What the record holds on disk as far as this run knows: the point last
    // read or written.
    const std::optional<game_point> &on_disk() const { return on_disk_; }

private:
    record_file file_;
    std::optional<game_point> on_disk_;
};

// Another record, a start for a new game, read once.
bool read_start_record(const std::string &path, game_point &out, std::string &why);

}  // namespace lorbo::game
