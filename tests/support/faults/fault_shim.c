// A preloaded library that makes chosen reads or writes of one file fail, the way a failing
// disk, a full disk or a file-size limit makes them fail. It stands between the program and
// the C library's system-call wrappers, so the program under test runs unchanged.
//
// A fault is "read:NAME:OFFSET:ERRNO" or "write:NAME:OFFSET:ERRNO": every read (or write) of a
// file whose last path component is NAME fails with ERRNO once it reaches byte OFFSET of that
// file; a call that would cross OFFSET is cut short there, as the system itself does. ERRNO is
// EIO, ENOSPC, EFBIG or a number; a NAME ending in "*" takes every name it begins. The fault
// comes from the environment variable QUODEX_FAULT at start, or from quodex_fault_set() (found
// with dlsym) at any time; an empty text clears it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <unistd.h>

enum { kNone, kRead, kWrite };

struct Fault {
    int kind;
    char name[256];
    long long offset;
    int error;
};

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static struct Fault g_fault;
static volatile int g_active;
static pthread_once_t g_once = PTHREAD_ONCE_INIT;

static int ErrorNumber(const char* text) {
    if (strcmp(text, "EIO") == 0)
        return EIO;
    if (strcmp(text, "ENOSPC") == 0)
        return ENOSPC;
    if (strcmp(text, "EFBIG") == 0)
        return EFBIG;
    int n = atoi(text);
    return n > 0 ? n : EIO;
}

// Answers 0 when text is not a fault (then nothing is injected).
static int Parse(const char* text, struct Fault* fault) {
    char kind[16], name[256], error[32];
    long long offset;
    memset(fault, 0, sizeof *fault);
    if (!text || sscanf(text, "%15[^:]:%255[^:]:%lld:%31s", kind, name, &offset, error) != 4)
        return 0;
    if (strcmp(kind, "read") == 0)
        fault->kind = kRead;
    else if (strcmp(kind, "write") == 0)
        fault->kind = kWrite;
    else
        return 0;
    snprintf(fault->name, sizeof fault->name, "%s", name);
    fault->offset = offset;
    fault->error = ErrorNumber(error);
    return 1;
}

static void Set(const char* text) {
    pthread_mutex_lock(&g_lock);
    g_active = Parse(text, &g_fault);
    pthread_mutex_unlock(&g_lock);
}

static void LoadFromEnvironment(void) {
    Set(getenv("QUODEX_FAULT"));
}

void quodex_fault_set(const char* text) {
    // The environment is read first, so that it never overrides a fault set here later.
    pthread_once(&g_once, LoadFromEnvironment);
    Set(text);
}

// Whether fd is the file the fault of this kind names; copies the fault out.
static int Targets(int fd, int kind, struct Fault* fault) {
    pthread_once(&g_once, LoadFromEnvironment);
    if (!g_active)
        return 0;
    pthread_mutex_lock(&g_lock);
    *fault = g_fault;
    pthread_mutex_unlock(&g_lock);
    if (fault->kind != kind)
        return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    const char* slash = strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    const size_t length = strlen(fault->name);
    if (length > 0 && fault->name[length - 1] == '*')
        return strncmp(base, fault->name, length - 1) == 0;
    return strcmp(base, fault->name) == 0;
}

// How many of count bytes at position may pass; -1 (errno set) when none may.
static ssize_t Allowed(int fd, int kind, long long position, size_t count) {
    struct Fault fault;
    if (count == 0 || !Targets(fd, kind, &fault))
        return (ssize_t)count;
    if (position < 0)
        position = lseek(fd, 0, SEEK_CUR);
    if (position >= fault.offset) {
        errno = fault.error;
        return -1;
    }
    if (position + (long long)count > fault.offset)
        return (ssize_t)(fault.offset - position);
    return (ssize_t)count;
}

typedef ssize_t (*ReadFn)(int, void*, size_t);
typedef ssize_t (*PreadFn)(int, void*, size_t, off_t);
typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef ssize_t (*CopyRangeFn)(int, off_t*, int, off_t*, size_t, unsigned);
typedef ssize_t (*SendfileFn)(int, int, off_t*, size_t);

#define REAL(name, type)     \
    static type real_##name; \
    if (!real_##name)        \
    real_##name = (type)dlsym(RTLD_NEXT, #name)

ssize_t read(int fd, void* data, size_t count) {
    REAL(read, ReadFn);
    ssize_t allowed = Allowed(fd, kRead, -1, count);
    return allowed < 0 ? -1 : real_read(fd, data, (size_t)allowed);
}

ssize_t pread64(int fd, void* data, size_t count, off_t offset) {
    REAL(pread64, PreadFn);
    ssize_t allowed = Allowed(fd, kRead, offset, count);
    return allowed < 0 ? -1 : real_pread64(fd, data, (size_t)allowed, offset);
}

ssize_t pread(int fd, void* data, size_t count, off_t offset) {
    return pread64(fd, data, count, offset);
}

ssize_t write(int fd, const void* data, size_t count) {
    REAL(write, WriteFn);
    ssize_t allowed = Allowed(fd, kWrite, -1, count);
    return allowed < 0 ? -1 : real_write(fd, data, (size_t)allowed);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
    REAL(pwrite64, PwriteFn);
    ssize_t allowed = Allowed(fd, kWrite, offset, count);
    return allowed < 0 ? -1 : real_pwrite64(fd, data, (size_t)allowed, offset);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    return pwrite64(fd, data, count, offset);
}

ssize_t copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, size_t count,
                        unsigned flags) {
    REAL(copy_file_range, CopyRangeFn);
    ssize_t allowed = Allowed(in, kRead, inOffset ? *inOffset : -1, count);
    if (allowed >= 0)
        allowed = Allowed(out, kWrite, outOffset ? *outOffset : -1, (size_t)allowed);
    return allowed < 0 ? -1
                       : real_copy_file_range(in, inOffset, out, outOffset, (size_t)allowed, flags);
}

ssize_t sendfile64(int out, int in, off_t* inOffset, size_t count) {
    REAL(sendfile64, SendfileFn);
    ssize_t allowed = Allowed(in, kRead, inOffset ? *inOffset : -1, count);
    if (allowed >= 0)
        allowed = Allowed(out, kWrite, -1, (size_t)allowed);
    return allowed < 0 ? -1 : real_sendfile64(out, in, inOffset, (size_t)allowed);
}

ssize_t sendfile(int out, int in, off_t* inOffset, size_t count) {
    return sendfile64(out, in, inOffset, count);
}
