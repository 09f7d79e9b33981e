/*
 * Tests of platform::NamedMutex, a lock shared by every object and process that uses the same
 * name. Each test points the lock-folder environment variable at a fresh folder. A name's lock
 * file holds a tag and a System V shared memory id whose segment contains a process-shared robust
 * pthread mutex, and the attachNamedIn and rewriteNaming helpers read and write that record
 * directly. The tests cover exclusion between threads and processes, release when a holder is
 * killed, how the folder is chosen from the environment, recovery from stale or cut-short lock
 * files, and a mutex that can no longer be recovered.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/NamedMutex.h"
#include "platform/Tick.h"

using platform::NamedMutex;

namespace {

// Every test gets its own lock folder, so parallel runs never share a lock.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmor-locktest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // Overwrites any value already set, so lockFolder follows this test's folder.
        setenv("VELMOR_LOCK_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELMOR_LOCK_DIR");
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // Retries try_lock for a while: a released lock must be free soon after.
    static bool lockWithin(NamedMutex& mutex, int ms) {
        const uint32_t start = platform::tickCount();
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        while (platform::tickCount() - start < static_cast<uint32_t>(ms)) {
            if (mutex.try_lock()) return true;
            platform::sleepMs(5);
        }
        return false;
    }

    // The lock file names its mutex's shared memory segment after a tag.
    struct Naming {
        // The layout read from the lock file: an 8-byte tag followed by the segment id.
        char magic[8];
        int id;
    };
    void* attachNamedIn(const std::string& name) const {
        Naming naming{};
        const int fd = open((folder_ + "/" + name + ".lock").c_str(), O_RDONLY);
        if (fd < 0) return nullptr;
        const bool read = ::read(fd, &naming, sizeof naming) == sizeof naming;
        close(fd);
        // shmat reports failure as (void*)-1. That value, like a short read, becomes nullptr.
        void* at = read ? shmat(naming.id, nullptr, 0) : reinterpret_cast<void*>(-1);
        return at == reinterpret_cast<void*>(-1) ? nullptr : at;
    }
    int rewriteNaming(const std::string& name, int id) const {
        // Truncates the file and writes the tag with a chosen id, so the next object to join finds
        // a record naming that segment.
        Naming naming{{'v', 'e', 'l', 'm', 'o', 'r', 'm', 'x'}, id};
        const int fd = open((folder_ + "/" + name + ".lock").c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) return -1;
        const bool written = write(fd, &naming, sizeof naming) == sizeof naming;
        close(fd);
        return written ? 0 : -1;
    }

    std::string folder_;
};

}  // namespace

TEST_F(NamedMutexTest, ExcludesThreadsUsingOneObjectOrTwoObjectsOfTheSameName) {
    NamedMutex a("QueueMutex");
    NamedMutex b("QueueMutex");
    int counter = 0;
    auto work = [&counter](NamedMutex& mutex) {
        for (int i = 0; i < 200; ++i) {
            // lock_guard needs only lock and unlock, which NamedMutex provides.
            std::lock_guard<NamedMutex> guard(mutex);
            // Reading, yielding and then writing widens the race. Without exclusion, lost updates
            // would keep the count below 800 (four threads of 200).
            const int seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(work, std::ref(a));
    threads.emplace_back(work, std::ref(a));
    threads.emplace_back(work, std::ref(b));
    threads.emplace_back(work, std::ref(b));
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(counter, 800);

    NamedMutex other("AudioMutex");
    // a stays held while a mutex of another name is tried.
    std::lock_guard<NamedMutex> guard(a);
    EXPECT_TRUE(other.try_lock()) << "different names must not exclude each other";
    other.unlock();
}

TEST_F(NamedMutexTest, ExcludesAnotherProcessUntilItUnlocks) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child makes its own object after the fork and locks it before telling the parent.
        NamedMutex mutex("DecodeMutex");
        mutex.lock();
        (void)!write(pipeFds[1], "L", 1);
        platform::sleepMs(200);
        (void)!write(pipeFds[1], "U", 1);
        mutex.unlock();
        _exit(0);
    }
    close(pipeFds[1]);
    char c = 0;
    // Blocks until the child reports that it holds the lock.
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');

    NamedMutex mutex("DecodeMutex");
    EXPECT_FALSE(mutex.try_lock());
    mutex.lock();  // returns only once the child has let go
    // The child writes 'U' before it unlocks, so once lock returns the byte is already in the pipe
    // and a non-blocking read finds it.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read(pipeFds[0], &c, 1), 1);
    EXPECT_EQ(c, 'U');
    mutex.unlock();

    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
}

TEST_F(NamedMutexTest, KilledHolderReleasesItEvenWithAStartedProgramStillAlive) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        NamedMutex mutex("PauseMutex");
        mutex.lock();
        // A program started while holding the lock must not inherit it.
        const pid_t program = fork();
        if (program == 0) {
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        (void)!write(pipeFds[1], &program, sizeof program);
        // Waits forever still holding the lock, until it is killed.
        for (;;) pause();
    }
    close(pipeFds[1]);
    pid_t program = 0;
    ASSERT_EQ(read(pipeFds[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    close(pipeFds[0]);

    NamedMutex mutex("PauseMutex");
    EXPECT_FALSE(mutex.try_lock());
    // SIGKILL gives the holder no chance to unlock. The lock must still come free while the
    // started program runs on.
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);

    EXPECT_TRUE(lockWithin(mutex, 2000));
    mutex.unlock();
    kill(program, SIGKILL);
}

TEST_F(NamedMutexTest, LockFolderFollowsTheEnvironment) {
    unsetenv("VELMOR_LOCK_DIR");
    const char* savedRuntime = getenv("XDG_RUNTIME_DIR");
    // Copies the value, because the pointer from getenv may not survive the setenv calls that
    // follow.
    const std::string runtime = savedRuntime ? savedRuntime : "";

    setenv("XDG_RUNTIME_DIR", "/run/user/4321", 1);
    EXPECT_EQ(NamedMutex::lockFolder(), "/run/user/4321/velmor-locks");

    unsetenv("XDG_RUNTIME_DIR");
    // The fallback is named per effective user; for uid 1000 it ends in "-1000".
    const std::string fallback = "/tmp/velmor-locks-" + std::to_string(geteuid());
    EXPECT_EQ(NamedMutex::lockFolder(), fallback);
    {
        // Making a mutex creates the fallback folder, private to its owner with mode 0700.
        NamedMutex mutex("MuteMutex");
        struct stat st {};
        ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
    }

    // Points the folder back at this test's own folder, and puts back the runtime folder if there
    // was one.
    setenv("VELMOR_LOCK_DIR", folder_.c_str(), 1);
    EXPECT_EQ(NamedMutex::lockFolder(), folder_);
    if (savedRuntime) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TEST_F(NamedMutexTest, JoiningKeepsAHeldMutexButALeftOverFileIsMadeAnew) {
    {
        NamedMutex holder("SeekTimeMutex");
        holder.lock();
        NamedMutex joining("SeekTimeMutex");
        // Joining must find the held mutex still held, not a fresh one.
        EXPECT_FALSE(joining.try_lock()) << "joining must not reset a mutex in use";
        holder.unlock();
    }
    // The file as processes that are gone left it, naming a segment whose
    // mutex stays locked (here the segment is kept by this test): nobody may
    // wait on it for ever.
    const int id = shmget(IPC_PRIVATE, sizeof(pthread_mutex_t), IPC_CREAT | 0600);
    ASSERT_GE(id, 0);
    void* left = shmat(id, nullptr, 0);
    shmctl(id, IPC_RMID, nullptr);
    ASSERT_NE(left, reinterpret_cast<void*>(-1));
    auto* locked = static_cast<pthread_mutex_t*>(left);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    ASSERT_EQ(pthread_mutex_init(locked, &attr), 0);
    pthread_mutexattr_destroy(&attr);
    // The mutex is left locked by a thread that has already ended.
    std::thread([locked] { pthread_mutex_lock(locked); }).join();
    ASSERT_EQ(rewriteNaming("SeekTimeMutex", id), 0);
    struct shmid_ds info {};
    ASSERT_EQ(shmctl(id, IPC_STAT, &info), 0);
    // Only this test is attached to the segment.
    ASSERT_EQ(info.shm_nattch, 1u);

    NamedMutex later("SeekTimeMutex");
    EXPECT_TRUE(lockWithin(later, 500));
    later.unlock();
    ASSERT_EQ(shmctl(id, IPC_STAT, &info), 0);
    // A count still at 1 shows the new object did not attach the left-over segment but made its
    // own.
    EXPECT_EQ(info.shm_nattch, 1u) << "the left-over segment was joined";
    shmdt(left);
}

// A lock file cut short (or filled with anything) by the user while engines
// hold it: the engines keep the mutex they have, without a crash (a mapped
// file cut short ends its user with SIGBUS), and one that joins later
// replaces the file and excludes the processes that come after it.
TEST_F(NamedMutexTest, ALockFileThatIsNotWholeIsReplacedWithoutACrash) {
    const std::string path = folder_ + "/DecodeMutex.lock";
    // Both sizes are shorter than the record the file should hold.
    for (const off_t size : {off_t(0), off_t(5)}) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        const pid_t user = fork();
        ASSERT_GE(user, 0);
        if (user == 0) {
            NamedMutex holding("DecodeMutex");
            holding.lock();
            holding.unlock();
            // Exit code 2 marks a failed truncate.
            if (truncate(path.c_str(), size) != 0) _exit(2);
            holding.lock();
            holding.unlock();
            // One that joins now replaces the file, and a process after it
            // meets its mutex.
            NamedMutex joining("DecodeMutex");
            joining.lock();
            const pid_t later = fork();
            if (later == 0) {
                NamedMutex after("DecodeMutex");
                // joining holds the mutex, so a later process that takes it exits with 4 and fails
                // the test.
                _exit(after.try_lock() ? 4 : 0);
            }
            int status = 0;
            waitpid(later, &status, 0);
            joining.unlock();
            holding.lock();
            holding.unlock();
            // Passes the later process's result up to the test, or 5 if it did not exit normally.
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(user, &status, 0), user);
        // A crash such as SIGBUS from a mapped file cut short would show here as a signal.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(NamedMutexTest, AMutexThatCannotBeTakenSaysSoOnceAndStillExcludesThisProcess) {
    NamedMutex mutex("ClearDataMutex");
    NamedMutex second("ClearDataMutex");
    // A process dies holding it, and the next one to take it lets it go
    // without mending it: no process can take it any more.
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The forked child locks and exits without unlocking, leaving the robust mutex owned by a
        // dead process.
        mutex.lock();
        _exit(0);
    }
    int status = 0;
    waitpid(holder, &status, 0);
    void* map = attachNamedIn("ClearDataMutex");
    ASSERT_NE(map, nullptr);
    auto* shared = static_cast<pthread_mutex_t*>(map);
    // The first locker after the owner died gets EOWNERDEAD. Unlocking it without marking it
    // consistent makes it ENOTRECOVERABLE for everyone.
    ASSERT_EQ(pthread_mutex_lock(shared), EOWNERDEAD);
    pthread_mutex_unlock(shared);
    ASSERT_EQ(pthread_mutex_lock(shared), ENOTRECOVERABLE);

    // Captures stderr to check that the mutex's name is reported exactly once.
    testing::internal::CaptureStderr();
    int inside = 0, overlaps = 0, counter = 0;
    auto work = [&](NamedMutex& m) {
        for (int i = 0; i < 200; ++i) {
            std::lock_guard<NamedMutex> guard(m);
            // inside counts the threads in the critical section; any value above 1 is an overlap.
            if (++inside > 1) ++overlaps;
            const int seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
            --inside;
        }
    };
    // Two threads share one object and the third uses another object of the same name. Exclusion
    // inside this process must hold even though the shared mutex is dead.
    std::thread a(work, std::ref(mutex)), b(work, std::ref(second)), c(work, std::ref(mutex));
    a.join();
    b.join();
    c.join();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(counter, 600);
    ASSERT_NE(said.find("ClearDataMutex"), std::string::npos) << said;
    // The first and last places of the name coincide only when it appears once.
    EXPECT_EQ(said.find("ClearDataMutex"), said.rfind("ClearDataMutex")) << "said more than once";
    // Nothing holds the mutex, so try_lock succeeds. The other object of the same name is then
    // excluded within the process.
    EXPECT_TRUE(mutex.try_lock());
    EXPECT_FALSE(second.try_lock());
    mutex.unlock();
    shmdt(map);
}
