/*
 * Catches fatal signals and writes a text dump of the failing process. install() does ahead of
 * time whatever may allocate: it puts the folder and the identity lines into fixed buffers, warms
 * up backtrace() and registers onCrash(). On a crash, onCrash() lets one thread through to
 * writeDump(), which builds the path, opens the file and writes section after section through Out.
 * The signal's default action then ends the process. The handler side works on the static buffers
 * alone, so they have to be filled before the signal actions are set.
 */
#include "core/crash/crashhandler.h"

#include "core/app/appinfo.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kAltStackSize = 256 * 1024;
// Deeper stacks are cut off here: backtrace() keeps the innermost 128 frames.
constexpr int kMaxFrames = 128;

std::atomic_bool installed{false};
// Set by the first thread that enters the handler and never cleared, so a process writes one dump
// at most.
std::atomic_flag handling = ATOMIC_FLAG_INIT;

// Everything the handler needs is prepared at install time: it must not allocate.
char dumpFolder[PATH_MAX];
// The 64 spare bytes hold "/", the 36 characters of the UUID, ".dmp" and the closing zero, 42 in
// all.
char dumpPath[PATH_MAX + 64];
char identity[128];
void *frames[kMaxFrames];
char copyBuffer[4096];

// A small writer over a file descriptor that formats without the C library.
struct Out
{
    int fd;

    void text(const char *s) const
    {
        size_t left = strlen(s);
        // write() may take fewer bytes than asked, so the rest is offered again. An error ends the
        // text silently, as a crashing process has nowhere to report it.
        while (left > 0) {
            const ssize_t n = ::write(fd, s, left);
            if (n <= 0)
                return;
            s += n;
            left -= size_t(n);
        }
    }

    // Fills the digits from the last place backwards and pads with zeros: hex(0x2a, 4) gives
    // "0x002a". The buffer has room for 16 digits, so `digits` must not exceed that.
    void hex(unsigned long long value, int digits = 16) const
    {
        char buffer[2 + 16 + 1];
        buffer[0] = '0';
        buffer[1] = 'x';
        for (int i = digits - 1; i >= 0; --i) {
            buffer[2 + i] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        }
        buffer[2 + digits] = '\0';
        text(buffer);
    }

    void decimal(long long value) const
    {
        // The longest value, -9223372036854775808, takes 20 characters and the closing zero.
        // Digits are written from the end of the buffer towards its start.
        char buffer[24];
        char *p = buffer + sizeof buffer;
        *--p = '\0';
        const bool negative = value < 0;
        // Negating as unsigned keeps the smallest long long defined, whose magnitude does not fit
        // the signed type.
        unsigned long long magnitude = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
        // The body runs once even for 0, which therefore prints as "0" and not as an empty text.
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (negative)
            *--p = '-';
        text(p);
    }

    void reg(const char *name, unsigned long long value) const
    {
        text(name);
        text(" ");
        hex(value);
        text("\n");
    }
};

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// "<folder>/<uuid>.dmp" with a version-4 UUID from the kernel's random source.
void makeDumpPath()
{
    unsigned char bytes[16] = {};
    const int random = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    ssize_t got = random >= 0 ? ::read(random, bytes, sizeof bytes) : -1;
    if (random >= 0)
        ::close(random);
    if (got != ssize_t(sizeof bytes)) {
        // No random source: time and process id still make the name unique.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mix[2] = {(unsigned long long)now.tv_sec * 1000000000ULL + (unsigned long long)now.tv_nsec,
                                     (unsigned long long)getpid()};
        memcpy(bytes, mix, sizeof bytes);
    }
    // These two lines set the version and variant bits of the UUID: a byte 6 of 0xa7 becomes 0x47,
    // and a byte 8 of 0xff becomes 0xbf.
    bytes[6] = (unsigned char)((bytes[6] & 0x0f) | 0x40);
    bytes[8] = (unsigned char)((bytes[8] & 0x3f) | 0x80);

    char *p = dumpPath;
    const size_t folderLength = strlen(dumpFolder);
    memcpy(p, dumpFolder, folderLength);
    p += folderLength;
    *p++ = '/';
    // The dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping of hex digits.
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *p++ = '-';
        *p++ = "0123456789abcdef"[bytes[i] >> 4];
        *p++ = "0123456789abcdef"[bytes[i] & 0xf];
    }
    // Five bytes: the extension together with its closing zero.
    memcpy(p, ".dmp", 5);
}

void writeRegisters(const Out &out, const void *context)
{
    if (!context)
        return;
    const auto *uc = static_cast<const ucontext_t *>(context);
    out.text("registers:\n");
#if defined(__x86_64__)
    const greg_t *g = uc->uc_mcontext.gregs;
    static constexpr struct { const char *name; int index; } kRegisters[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
        {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
        {"r9", REG_R9}, {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
        {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}};
    for (const auto &r : kRegisters)
        out.reg(r.name, (unsigned long long)g[r.index]);
#elif defined(__aarch64__)
    static const char *const kNames[] = {"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10",
                                         "x11", "x12", "x13", "x14", "x15", "x16", "x17", "x18", "x19", "x20",
                                         "x21", "x22", "x23", "x24", "x25", "x26", "x27", "x28", "x29", "x30"};
    for (int i = 0; i < 31; ++i)
        out.reg(kNames[i], uc->uc_mcontext.regs[i]);
    out.reg("sp", uc->uc_mcontext.sp);
    out.reg("pc", uc->uc_mcontext.pc);
    out.reg("pstate", uc->uc_mcontext.pstate);
#else
    (void)uc;
#endif
}

void copyFile(const Out &out, const char *path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    for (;;) {
        const ssize_t n = ::read(in, copyBuffer, sizeof copyBuffer);
        if (n <= 0)
            break;
        // A short write ends the copy; the dump keeps what was written so far and continues with
        // its next section.
        if (::write(out.fd, copyBuffer, size_t(n)) != n)
            break;
    }
    ::close(in);
}

void writeDump(int signal, const siginfo_t *info, const void *context)
{
    makeDumpPath();
    // O_EXCL refuses a name that exists, so an earlier dump is not overwritten, and mode 0600
    // leaves the file to its owner.
    const int fd = ::open(dumpPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const Out out{fd};
    out.text("VELQUOR CRASH DUMP 1\n");
    out.text(identity);
    out.text("signal: ");
    out.decimal(signal);
    out.text(" ");
    out.text(signalName(signal));
    out.text("\ncode: ");
    out.decimal(info ? info->si_code : 0);
    out.text("\naddress: ");
    // The kernel sets si_addr for the four fault signals; for SIGABRT this number is no fault
    // address.
    out.hex(info ? (unsigned long long)(uintptr_t)info->si_addr : 0);
    out.text("\npid: ");
    out.decimal(getpid());
    out.text("\nthread: ");
    out.decimal(static_cast<long long>(syscall(SYS_gettid)));
    out.text("\n");
    writeRegisters(out, context);
    out.text("backtrace:\n");
    // The list starts with the handler's own frames; the failing code follows below them.
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    out.text("maps:\n");
    // With the map, the raw addresses above can be matched to the modules loaded at the time.
    copyFile(out, "/proc/self/maps");
    out.text("end\n");
    ::fsync(fd);
    ::close(fd);
}

void onCrash(int signal, siginfo_t *info, void *context)
{
    // One dump per process: a second crashing thread waits for the first to end it.
    if (!handling.test_and_set()) {
        const int savedErrno = errno;
        writeDump(signal, info, context);
        errno = savedErrno;
    } else {
        for (;;)
            pause();
    }
    // SA_RESETHAND restored the default action; the pending signal ends the process
    // once this handler returns (a fault re-raises it by itself on return).
    ::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

bool CrashHandler::install(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    // The length is tested first: a path that is too long returns before the flag is set, so a
    // later call with a shorter folder can still install. ">=" keeps room for the closing zero.
    if (encoded.size() >= qsizetype(sizeof dumpFolder) || installed.exchange(true))
        return false;
    // The extra byte is the closing zero that QByteArray keeps behind its data.
    memcpy(dumpFolder, encoded.constData(), size_t(encoded.size()) + 1);

    const QByteArray header = QByteArrayLiteral("version: ") + AppInfo::kVersion + "\nbuild: "
                              + QByteArray::number(AppInfo::kBuildNumber) + "\n";
    // At most 127 bytes are copied into the zero-filled buffer, so the text stays terminated even
    // when it is cut.
    memcpy(identity, header.constData(), qMin(size_t(header.size()), sizeof identity - 1));

    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    backtrace(frames, 1);

    // The alternate stack lets the handler run when the fault is a stack overflow.
    static char *alternateStack = new char[kAltStackSize];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAltStackSize;
    // The alternate stack is registered for the calling thread alone, so it matters which thread
    // calls install().
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = onCrash;
    // SA_SIGINFO selects the three-argument handler; without it onCrash() would get no fault
    // details and no context.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    return true;
}

bool CrashHandler::isInstalled()
{
    return installed.load();
}
