// The game record on disk as one run holds it, from its first read to its
// last save.  Any program that reads and saves a record uses this:
//
//     lorbo::record_file record("lorbo.sav");
//     lorbo::game_point game;
//     if (!record.lock(why) || !record.read(game, why)) ... // status 2, print why
//     ... play one turn or many ...
//     if (!record.write(game, why)) ...                    // status 2, print why
//
// The name is resolved once, at the first read or write: a link is followed
// to the file it points to, and the directory holding that file is kept
// open.  Every later read and write works on that file in that directory,
// whatever the name comes to lead to.  A link that another user (not the
// player, not root, not the directory's owner) put in a sticky directory
// everybody may write in is not followed, as the kernel's protected-links
// rule does.
//
// lock() takes an exclusive advisory lock (flock) on the directory that
// holds the record, without waiting: a second run on the same record, or on
// any record in that directory, is refused with "<name>: in use by another
// run".  The lock lasts as long as the record_file (or until close()); the
// kernel drops it when the process ends, so a crash leaves nothing stale.
// Under the lock, temporary files of saves that a killed run left behind
// (.lorbo-save-*) are removed.
//
// read() notes the file it read (device, inode and every byte of it).
// write() replaces the record only when the name still leads to that same
// file, holding the same bytes: otherwise it refuses with "<name> was replaced since it
// was read: not saved" (replaced() is then true), which also catches
// writers that take no lock, such as an editor.  After a good write, the
// file written is the one noted, so a program may save many times.  A
// write() with no read before it saves to the file the name leads to then,
// creating it when there is none.
//
// A save writes a new file in the record's directory and renames it over
// the record, so a failed save leaves the old record exactly as it was.  It
// keeps the record's permission bits, its group when the saver may set it,
// and its owner when root saves.  The signals that would end the run are
// held from the temporary file's creation to its rename (they take effect
// as soon as the save is done), and SIGXFSZ is ignored while it writes, so
// a file-size limit gives an ordinary failed save ("File too large").
//
// A record file larger than record_size_limit is refused unread ("<name>:
// larger than 65536 bytes: not a record"): the largest board with its header
// takes under 2.6 KB, and a file that never ends, or a size written with a
// million leading zeros, costs no memory.
//
// Every failure returns false with one line naming the record in `why`; a
// failed read leaves the value read into exactly as it was.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "turns.h"

namespace lorbo {

constexpr std::size_t record_size_limit = 65536;
// A save's temporary file in the record's directory: one a killed run left
// is removed when the directory is next locked.
constexpr char temporary_prefix[] = ".lorbo-save-";

// The kernel's protected-links rule: true for a link that another user (not
// the player, not root, not the directory's owner) put in a sticky directory
// everybody may write in; such a link is not followed.
bool foreign_link_in_shared_directory(const std::string &path);

// What a record holds: a position and the move counter.
struct game_point {
    board_position position;
    int16 counter = 0;
    friend bool operator==(const game_point &, const game_point &) = default;
};

// The counter after one more turn: at its largest it stays there rather
// than wrapping to a negative turn number.
int16 next_counter(int16 counter);

class record_file {
public:
    explicit record_file(std::string name);
    ~record_file();
    record_file(const record_file &) = delete;
    record_file &operator=(const record_file &) = delete;

    bool lock(std::string &why);
    // Reads the record into `out`; `expected_size` > 0 demands that board
    // size (a reload of a game in play).
    bool read(game_point &out, std::string &why, int16 expected_size = 0);
    // Writes `point` as the record.
    bool write(const game_point &point, std::string &why);
    // The check write() makes first: false, with the same refusal, when the
    // record was replaced since it was read or last written, so that a
    // program can keep its other files from a save that would be refused.
    bool unchanged(std::string &why);
    // Releases the lock and forgets the file; the next read resolves the
    // name again.
    void close();

    const std::string &name() const { return name_; }
    bool locked() const { return locked_; }
    // Whether a write was refused because the record was replaced, since
    // the last good read or write.
    bool replaced() const { return replaced_; }

private:
    bool open_directory(std::string &why, const char *doing);
    // The record file's descriptor, opened without following a link or
    // waiting on a FIFO; -1 with errno set, or with `why` when it is not a
    // regular file.
    int open_record(struct stat &st, std::string &why) const;
    bool still_the_file_read() const;
    void note(const struct stat &st, std::string contents);

    std::string name_;
    int directory_fd_ = -1;  // the directory holding the record
    std::string base_;       // the record's name in that directory
    bool locked_ = false;
    bool noted_ = false;     // the file read or written last:
    dev_t noted_device_ = 0;
    ino_t noted_inode_ = 0;
    std::string noted_contents_;
    bool replaced_ = false;
};

}  // namespace lorbo
