// The game record file: resolved once and held by descriptor, read into a
// temporary record and handed out only when all of it is good, and saved by
// a rename that replaces only the file that was read.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>

#include "bounded_read.h"
#include "ending_signals.h"
#include "record_file.h"
#include "record_format.h"

namespace lorbo {

namespace {

constexpr std::size_t temporary_prefix_length = sizeof temporary_prefix - 1;

std::string system_fault(const std::string &fn, const char *doing) {
    return fn + ": " + doing + ": " + std::strerror(errno);
}

bool fail_system(std::string &why, const std::string &fn, const char *doing) {
    return fail_with(why, system_fault(fn, doing));
}

// `size` is 0 when the record ran out of memory before its board size was read.
bool fail_out_of_memory(std::string &why, const std::string &fn, int16 size) {
    if (size <= 0) return fail_with(why, fn + ": not enough memory to read it");
    return fail_with(why, fn + ": not enough memory for a board of " + std::to_string(size));
}

std::string record_text(const game_point &point) {
    const board_position &pos = point.position;
    std::string text = std::to_string(pos.size) + "\n" + pos.side + "\n" + std::to_string(point.counter) + "\n";
    return text + pos.squares;
}

bool write_all(int fd, const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string directory_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A descriptor closed when it goes out of scope.
struct descriptor {
    explicit descriptor(int opened) : fd(opened) {}
    ~descriptor() {
        if (fd >= 0) ::close(fd);
    }
    descriptor(const descriptor &) = delete;
    descriptor &operator=(const descriptor &) = delete;
    int fd;
};

std::string too_large(const std::string &fn) {
    return fn + ": larger than " + std::to_string(record_size_limit) + " bytes: not a record";
}

// Saves of a run that was killed leave their temporary files; under the
// lock no other run is writing one.
void remove_left_temporaries(int directory_fd) {
    const int listing_fd = ::dup(directory_fd);
    if (listing_fd < 0) return;
    DIR *listing = ::fdopendir(listing_fd);
    if (listing == nullptr) {
        ::close(listing_fd);
        return;
    }
    while (const dirent *entry = ::readdir(listing))
        if (std::strncmp(entry->d_name, temporary_prefix, temporary_prefix_length) == 0)
            (void)::unlinkat(directory_fd, entry->d_name, 0);
    ::closedir(listing);
}

// A new file of our own in the directory, named .lorbo-save-XXXXXX.
int create_temporary(int directory_fd, std::string &name) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand pick(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        name = temporary_prefix;
        for (int k = 0; k < 6; ++k) name += letters[letter(pick)];
        const int fd = ::openat(directory_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file belongs to the saver.  Root gives it the record's owner and
// group; anyone else may give it the record's group when they belong to it.
// When the change is refused (the saver is not in that group, or the file
// system keeps no owners) the record is saved all the same, owned by the
// saver, who was allowed to write it: the turn is not lost over who may
// read the record next.
void keep_owner(int fd, const struct stat &old) {
    if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) == 0) return;
    (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

}  // namespace

bool foreign_link_in_shared_directory(const std::string &path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    struct stat directory {};
    if (::stat(directory_of(path).c_str(), &directory) != 0) return false;
    const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != ::geteuid() && link.st_uid != 0 && link.st_uid != directory.st_uid;
}

record_file::record_file(std::string name) : name_(std::move(name)) {}

record_file::~record_file() { close(); }

void record_file::close() {
    if (directory_fd_ >= 0) ::close(directory_fd_);
    directory_fd_ = -1;
    base_.clear();
    locked_ = false;
    noted_ = false;
    replaced_ = false;
}

bool record_file::open_directory(std::string &why, const char *doing) {
    if (directory_fd_ >= 0) return true;
    if (foreign_link_in_shared_directory(name_))
        return fail_with(why, name_ + ": a link another user put in a shared directory: not followed");
    char resolved[PATH_MAX];
    const std::string path = ::realpath(name_.c_str(), resolved) != nullptr ? std::string(resolved) : name_;
    directory_fd_ = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd_ < 0) return fail_system(why, name_, doing);
    base_ = base_of(path);
    return true;
}

bool record_file::lock(std::string &why) {
    if (locked_) return true;
    if (!open_directory(why, "cannot open")) return false;
    if (::flock(directory_fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return fail_with(why, name_ + ": in use by another run");
        return fail_system(why, name_, "cannot lock");
    }
    locked_ = true;
    remove_left_temporaries(directory_fd_);
    return true;
}

int record_file::open_record(struct stat &st, std::string &why) const {
    // Not blocking: opening a FIFO would wait for a writer.
    const int fd = ::openat(directory_fd_, base_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fail_system(why, name_, "cannot open");
        return -1;
    }
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    const int fault = S_ISDIR(st.st_mode) ? EISDIR : errno;
    const bool other_kind = st.st_mode != 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    errno = fault;
    if (other_kind)
        fail_with(why, name_ + ": not a regular file");
    else
        fail_system(why, name_, "cannot open");
    return -1;
}

void record_file::note(const struct stat &st, std::string contents) {
    noted_device_ = st.st_dev;
    noted_inode_ = st.st_ino;
    noted_contents_ = std::move(contents);
    noted_ = true;
    replaced_ = false;
}

bool record_file::read(game_point &out, std::string &why, int16 expected_size) {
    if (!open_directory(why, "cannot open")) return false;
    struct stat st {};
    const descriptor file(open_record(st, why));
    if (file.fd < 0) return false;
    if (static_cast<std::size_t>(st.st_size) > record_size_limit) return fail_with(why, too_large(name_));
    std::string contents;
    record r;
    try {
        if (!read_at_most(file.fd, record_size_limit, contents)) return fail_system(why, name_, "cannot read");
        if (contents.size() > record_size_limit) return fail_with(why, too_large(name_));
        memory_source in(contents.data(), contents.size());
        std::string fault;
        if (!read_record(in, r, fault, expected_size)) return fail_with(why, name_ + ": bad record: " + fault);
        game_point read_point{{r.size, r.color, std::string(r.squares.begin(), r.squares.end())}, r.counter};
        out = std::move(read_point);
    } catch (const std::bad_alloc &) {
        return fail_out_of_memory(why, name_, r.size);
    }
    note(st, std::move(contents));
    return true;
}

bool record_file::still_the_file_read() const {
    struct stat now {};
    std::string ignored;
    const descriptor file(open_record(now, ignored));
    if (file.fd < 0 || now.st_dev != noted_device_ || now.st_ino != noted_inode_) return false;
    std::string contents;
    if (!read_at_most(file.fd, record_size_limit, contents) || contents != noted_contents_) return false;
    struct stat by_name {};
    return ::stat(name_.c_str(), &by_name) == 0 && by_name.st_dev == now.st_dev && by_name.st_ino == now.st_ino;
}

bool record_file::unchanged(std::string &why) {
    if (!open_directory(why, "cannot write")) return false;
    if (noted_ && !still_the_file_read()) {
        replaced_ = true;
        return fail_with(why, name_ + " was replaced since it was read: not saved");
    }
    return true;
}

bool record_file::write(const game_point &point, std::string &why) {
    if (!unchanged(why)) return false;
    struct stat old {};
    const bool existed = ::fstatat(directory_fd_, base_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(old.st_mode);
    if (existed && ::faccessat(directory_fd_, base_.c_str(), W_OK, 0) != 0) return fail_system(why, name_, "cannot write");
    const std::string text = record_text(point);

    const ending_signals_held held;  // a signal now would leave the temporary file
    const file_size_signal_ignored as_error;
    std::string temporary;
    const int fd = create_temporary(directory_fd_, temporary);
    if (fd < 0) return fail_system(why, name_, "cannot write");
    if (existed) keep_owner(fd, old);
    bool good = ::fchmod(fd, existed ? (old.st_mode & 07777) : new_file_mode()) == 0;
    good = good && write_all(fd, text) && ::fsync(fd) == 0;
    struct stat written {};
    good = good && ::fstat(fd, &written) == 0;
    int fault = errno;
    if (::close(fd) != 0 && good) {
        good = false;
        fault = errno;
    }
    if (good && ::renameat(directory_fd_, temporary.c_str(), directory_fd_, base_.c_str()) == 0) {
        // Makes the rename itself durable; a failure here leaves a good
        // record either way, so it is not reported.
        (void)::fsync(directory_fd_);
        note(written, text);
        return true;
    }
    if (good) fault = errno;
    ::unlinkat(directory_fd_, temporary.c_str(), 0);
    errno = fault;
    return fail_system(why, name_, "cannot write");
}

int16 next_counter(int16 counter) { return counter < INT16_MAX ? static_cast<int16>(counter + 1) : counter; }

}  // namespace lorbo
