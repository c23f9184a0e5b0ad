// The game record file: written atomically, read into a temporary record
// and taken over only when all of it is good.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lorbo.h"
#include "record_format.h"

namespace lorbo {

namespace {

std::string system_fault(const char *fn, const char *doing) {
    return std::string(fn) + ": " + doing + ": " + std::strerror(errno);
}

void take_over(const record &r) {
    if (p == nullptr) {
        n = r.size;
        p = new char *[static_cast<std::size_t>(n)];
        for (int16 i = 0; i < n; ++i) p[i] = new char[static_cast<std::size_t>(n)];
    }
    color[0] = r.color;
    color[1] = '\0';
    step = r.counter;
    for (int16 i = 0; i < n; ++i)
        for (int16 j = 0; j < n; ++j)
            p[i][j] = r.squares[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)];
}

std::string record_text() {
    std::string text = std::to_string(n) + "\n" + color + "\n" + std::to_string(step) + "\n";
    for (int16 i = 0; i < n; ++i) text.append(p[i], static_cast<std::size_t>(n));
    return text;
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

// The file the record really lives in: a link is followed, so that saving
// replaces the record it points to and not the link itself.
std::string target_path(const char *fn) {
    char resolved[PATH_MAX];
    if (::realpath(fn, resolved) != nullptr) return resolved;
    return fn;
}

std::string directory_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here leaves a good record
// either way, so it is not reported.
void sync_directory(const std::string &directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool restore(const char *fn, std::string &why) {
    std::FILE *file = std::fopen(fn, "rb");
    if (file == nullptr) return why = system_fault(fn, "cannot open"), false;
    file_source in(file);
    record r;
    std::string fault;
    const bool good = read_record(in, r, fault, p != nullptr ? n : int16{0});
    const bool read_error = in.failed();
    const int saved_errno = errno;
    std::fclose(file);
    if (read_error) {
        errno = saved_errno;
        return why = system_fault(fn, "cannot read"), false;
    }
    if (!good) return why = std::string(fn) + ": bad record: " + fault, false;
    take_over(r);
    return true;
}

bool store(const char *fn, std::string &why) {
    const std::string path = target_path(fn);
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && ::access(path.c_str(), W_OK) != 0) return why = system_fault(fn, "cannot write"), false;

    std::string temp = directory_of(path) + "/.lorbo-save-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return why = system_fault(fn, "cannot write"), false;

    bool good = ::fchmod(fd, existed ? (old.st_mode & 07777) : new_file_mode()) == 0;
    if (good && existed) (void)!::fchown(fd, old.st_uid, old.st_gid);
    good = good && write_all(fd, record_text()) && ::fsync(fd) == 0;
    int fault = errno;
    if (::close(fd) != 0 && good) good = false, fault = errno;
    errno = fault;
    if (good && ::rename(temp.c_str(), path.c_str()) == 0) {
        sync_directory(directory_of(path));
        return true;
    }

    why = system_fault(fn, "cannot write");
    ::unlink(temp.c_str());
    return false;
}

}  // namespace lorbo
