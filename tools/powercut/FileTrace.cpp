// A preloaded library that records what a process does to the files of one
// directory (LEXORA_HOME): every file made, written, cut, synced, renamed or
// removed there, every sync of the directory itself, and every flush of the
// standard output (each line the terminal tool prints is flushed at once). The
// record (LEXORA_FILE_TRACE) is what the power-cut check rebuilds the disk from.
//
// Record lines, one per event; a write's bytes follow its line:
//   new ID INODE NAME    NAME made as file ID (IDs count from 1 in the order files are made)
//   open ID NAME         NAME opened, already file ID
//   write ID OFFSET LEN  then LEN bytes
//   size ID LENGTH       the file cut or extended to LENGTH
//   sync ID              the file's bytes synced
//   dirsync              the directory synced: its names are on disk
//   rename FROM TO       a name moved over another
//   remove NAME
//   printed              a flush that sent a line of the standard output out
// The SQLite shared-memory index ("-shm") is left out: it is rebuilt from the
// log by the first connection after a restart, whatever it holds.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Tracked {
    long id = 0; // 0: not a file of the directory
    bool directory = false;
    bool append = false;
};

constexpr int MAX_FDS = 4096;

struct Trace {
    bool ready = false;
    std::string home; // without the trailing '/'
    int out = -1;
    long nextId = 1;
    std::map<ino_t, long> byInode;
    Tracked fds[MAX_FDS];
};

Trace& trace() {
    static Trace t;
    return t;
}

template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void put(const void* bytes, size_t n) {
    static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    const char* p = static_cast<const char*>(bytes);
    while (n > 0) {
        ssize_t w = realWrite(trace().out, p, n);
        if (w <= 0) return;
        p += w;
        n -= size_t(w);
    }
}

void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void line(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) put(text, size_t(n) < sizeof text ? size_t(n) : sizeof text - 1);
}

bool start() {
    Trace& t = trace();
    if (t.ready) return t.out >= 0;
    t.ready = true;
    const char* home = getenv("LEXORA_HOME");
    const char* path = getenv("LEXORA_FILE_TRACE");
    if (!home || !path || !*home) return false;
    t.home = home;
    while (t.home.size() > 1 && t.home.back() == '/')
        t.home.pop_back();
    static auto realOpen = real<int (*)(const char*, int, ...)>("open");
    t.out = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return t.out >= 0;
}

// The name inside the directory `path` stands for; empty when it is elsewhere.
// "." stands for the directory itself.
std::string nameIn(const char* path) {
    if (!path || !start()) return {};
    const std::string& home = trace().home;
    std::string p = path;
    if (p == home || p == home + "/") return ".";
    if (p.compare(0, home.size() + 1, home + "/") != 0) return {};
    std::string name = p.substr(home.size() + 1);
    if (name.empty() || name.find('/') != std::string::npos) return {};
    if (name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0) return {};
    return name;
}

std::string nameAt(int dirfd, const char* path) {
    if (dirfd == AT_FDCWD || (path && path[0] == '/')) return nameIn(path);
    return {};
}

Tracked* tracked(int fd) {
    if (fd < 0 || fd >= MAX_FDS || !start()) return nullptr;
    Tracked& t = trace().fds[fd];
    return t.id || t.directory ? &t : nullptr;
}

// After a successful open of `name`: which file it is, made now or before.
void opened(int fd, const std::string& name, bool existed, int flags) {
    if (fd < 0 || fd >= MAX_FDS || name.empty()) return;
    Trace& t = trace();
    Tracked& slot = t.fds[fd];
    slot = {};
    if (name == ".") {
        slot.directory = true;
        return;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
    auto known = t.byInode.find(info.st_ino);
    if (!existed || known == t.byInode.end()) {
        slot.id = t.nextId++;
        t.byInode[info.st_ino] = slot.id;
        line("new %ld %llu %s\n", slot.id, static_cast<unsigned long long>(info.st_ino), name.c_str());
    } else {
        slot.id = known->second;
        line("open %ld %s\n", slot.id, name.c_str());
    }
    slot.append = flags & O_APPEND;
    if (existed && (flags & O_TRUNC)) line("size %ld 0\n", slot.id);
}

bool exists(const std::string& name) {
    struct stat info;
    return stat((trace().home + "/" + name).c_str(), &info) == 0;
}

void wrote(int fd, const void* bytes, ssize_t n, off_t offset) {
    Tracked* t = tracked(fd);
    if (!t || !t->id || n <= 0) return;
    line("write %ld %lld %zd\n", t->id, static_cast<long long>(offset), n);
    put(bytes, size_t(n));
}

off_t positionOf(int fd, const Tracked* t) {
    if (t && t->append) {
        struct stat info;
        return fstat(fd, &info) == 0 ? info.st_size : 0;
    }
    return lseek(fd, 0, SEEK_CUR);
}

int openTraced(const char* name, const char* path, int flags, mode_t mode, int dirfd, bool at) {
    std::string inside = at ? nameAt(dirfd, path) : nameIn(path);
    bool existed = !inside.empty() && inside != "." && exists(inside);
    int fd;
    if (at)
        fd = real<int (*)(int, const char*, int, ...)>(name)(dirfd, path, flags, mode);
    else
        fd = real<int (*)(const char*, int, ...)>(name)(path, flags, mode);
    if (fd >= 0 && fd < MAX_FDS && start()) {
        trace().fds[fd] = {};
        if (!inside.empty()) opened(fd, inside, existed, flags);
    }
    return fd;
}

mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

int madeTemp(const char* which, char* templ, int flags) {
    int fd = flags < 0 ? real<int (*)(char*)>(which)(templ) : real<int (*)(char*, int)>(which)(templ, flags);
    if (fd >= 0 && fd < MAX_FDS && start()) {
        trace().fds[fd] = {};
        opened(fd, nameIn(templ), false, 0);
    }
    return fd;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTraced("open", path, flags, mode, AT_FDCWD, false);
}
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTraced("open64", path, flags, mode, AT_FDCWD, false);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTraced("openat", path, flags, mode, dirfd, true);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTraced("openat64", path, flags, mode, dirfd, true);
}
int mkstemp(char* templ) {
    return madeTemp("mkstemp", templ, -1);
}
int mkstemp64(char* templ) {
    return madeTemp("mkstemp64", templ, -1);
}
int mkostemp(char* templ, int flags) {
    return madeTemp("mkostemp", templ, flags);
}
int mkostemp64(char* templ, int flags) {
    return madeTemp("mkostemp64", templ, flags);
}

int close(int fd) {
    if (fd >= 0 && fd < MAX_FDS && start()) {
        if (fd == trace().out) {
            errno = EBADF;
            return -1;
        }
        trace().fds[fd] = {};
    }
    return real<int (*)(int)>("close")(fd);
}

ssize_t write(int fd, const void* bytes, size_t n) {
    Tracked* t = tracked(fd);
    off_t at = t ? positionOf(fd, t) : 0;
    ssize_t done = real<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, n);
    wrote(fd, bytes, done, at);
    return done;
}
ssize_t pwrite(int fd, const void* bytes, size_t n, off_t offset) {
    ssize_t done = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, bytes, n, offset);
    wrote(fd, bytes, done, offset);
    return done;
}
ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t offset) {
    ssize_t done = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, bytes, n, offset);
    wrote(fd, bytes, done, offset);
    return done;
}

// Copies in the kernel leave no bytes to record: the caller is told the file
// systems do not allow it, and copies through its buffer instead.
ssize_t copy_file_range(int in, loff_t* inOffset, int out, loff_t* outOffset, size_t n, unsigned flags) {
    if (tracked(out)) {
        errno = EXDEV;
        return -1;
    }
    return real<ssize_t (*)(int, loff_t*, int, loff_t*, size_t, unsigned)>("copy_file_range")(
        in, inOffset, out, outOffset, n, flags);
}

int ftruncate(int fd, off_t length) {
    int r = real<int (*)(int, off_t)>("ftruncate")(fd, length);
    Tracked* t = tracked(fd);
    if (r == 0 && t && t->id) line("size %ld %lld\n", t->id, static_cast<long long>(length));
    return r;
}
int ftruncate64(int fd, off_t length) {
    int r = real<int (*)(int, off_t)>("ftruncate64")(fd, length);
    Tracked* t = tracked(fd);
    if (r == 0 && t && t->id) line("size %ld %lld\n", t->id, static_cast<long long>(length));
    return r;
}

static int synced(int fd, int r) {
    Tracked* t = tracked(fd);
    if (r == 0 && t) {
        if (t->directory)
            line("dirsync\n");
        else
            line("sync %ld\n", t->id);
    }
    return r;
}
int fsync(int fd) {
    return synced(fd, real<int (*)(int)>("fsync")(fd));
}
int fdatasync(int fd) {
    return synced(fd, real<int (*)(int)>("fdatasync")(fd));
}

static int renamed(const std::string& from, const std::string& to, int r) {
    if (r == 0 && !from.empty() && !to.empty() && from != "." && to != ".")
        line("rename %s %s\n", from.c_str(), to.c_str());
    return r;
}
int rename(const char* from, const char* to) {
    std::string a = nameIn(from), b = nameIn(to);
    return renamed(a, b, real<int (*)(const char*, const char*)>("rename")(from, to));
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    std::string a = nameAt(fromDir, from), b = nameAt(toDir, to);
    return renamed(a, b,
                   real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to));
}

static int removed(const std::string& name, int r) {
    if (r == 0 && !name.empty() && name != ".") line("remove %s\n", name.c_str());
    return r;
}
int unlink(const char* path) {
    std::string name = nameIn(path);
    return removed(name, real<int (*)(const char*)>("unlink")(path));
}
int remove(const char* path) {
    std::string name = nameIn(path);
    return removed(name, real<int (*)(const char*)>("remove")(path));
}

// Only a flush that sends something out is a line printed (the C library's
// stream keeps what is still to go between its write base and pointer).
int fflush(FILE* stream) {
    const bool pending = stream == stdout && stdout->_IO_write_ptr > stdout->_IO_write_base;
    int r = real<int (*)(FILE*)>("fflush")(stream);
    if (pending && start()) line("printed\n");
    return r;
}

} // extern "C"
