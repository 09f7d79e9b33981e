#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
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
        setenv("VELMOR_LOCK_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELMOR_LOCK_DIR");
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // Retries try_lock for a while: a released lock must be free soon after.
    static bool lockWithin(NamedMutex& mutex, int ms) {
        const uint32_t start = platform::tickCount();
        while (platform::tickCount() - start < static_cast<uint32_t>(ms)) {
            if (mutex.try_lock()) return true;
            platform::sleepMs(5);
        }
        return false;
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
            std::lock_guard<NamedMutex> guard(mutex);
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
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');

    NamedMutex mutex("DecodeMutex");
    EXPECT_FALSE(mutex.try_lock());
    mutex.lock();  // returns only once the child has let go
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
        for (;;) pause();
    }
    close(pipeFds[1]);
    pid_t program = 0;
    ASSERT_EQ(read(pipeFds[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    close(pipeFds[0]);

    NamedMutex mutex("PauseMutex");
    EXPECT_FALSE(mutex.try_lock());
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
    const std::string runtime = savedRuntime ? savedRuntime : "";

    setenv("XDG_RUNTIME_DIR", "/run/user/4321", 1);
    EXPECT_EQ(NamedMutex::lockFolder(), "/run/user/4321/velmor-locks");

    unsetenv("XDG_RUNTIME_DIR");
    const std::string fallback = "/tmp/velmor-locks-" + std::to_string(geteuid());
    EXPECT_EQ(NamedMutex::lockFolder(), fallback);
    {
        NamedMutex mutex("MuteMutex");
        struct stat st {};
        ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
    }

    setenv("VELMOR_LOCK_DIR", folder_.c_str(), 1);
    EXPECT_EQ(NamedMutex::lockFolder(), folder_);
    if (savedRuntime) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TEST_F(NamedMutexTest, JoiningKeepsAHeldMutexButALeftOverFileIsMadeAnew) {
    {
        NamedMutex holder("SeekTimeMutex");
        holder.lock();
        NamedMutex joining("SeekTimeMutex");
        EXPECT_FALSE(joining.try_lock()) << "joining must not reset a mutex in use";
        holder.unlock();
    }
    // The file as a process that is gone left it, locked (here by this very
    // thread, which no longer holds it): nobody may wait on it for ever.
    pthread_mutex_t locked;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    ASSERT_EQ(pthread_mutex_init(&locked, &attr), 0);
    ASSERT_EQ(pthread_mutex_lock(&locked), 0);
    const std::string path = folder_ + "/SeekTimeMutex.lock";
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, &locked, sizeof locked), static_cast<ssize_t>(sizeof locked));
    close(fd);
    pthread_mutex_unlock(&locked);
    pthread_mutex_destroy(&locked);
    pthread_mutexattr_destroy(&attr);

    NamedMutex later("SeekTimeMutex");
    EXPECT_TRUE(lockWithin(later, 500));
    later.unlock();
}

TEST_F(NamedMutexTest, AMutexThatCannotBeTakenSaysSoOnceAndStillExcludesThisProcess) {
    NamedMutex mutex("ClearDataMutex");
    NamedMutex second("ClearDataMutex");
    // A process dies holding it, and the next one to take it lets it go
    // without mending it: no process can take it any more.
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        mutex.lock();
        _exit(0);
    }
    int status = 0;
    waitpid(holder, &status, 0);
    const int fd = open((folder_ + "/ClearDataMutex.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    void* map = mmap(nullptr, sizeof(pthread_mutex_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(map, MAP_FAILED);
    auto* shared = static_cast<pthread_mutex_t*>(map);
    ASSERT_EQ(pthread_mutex_lock(shared), EOWNERDEAD);
    pthread_mutex_unlock(shared);
    ASSERT_EQ(pthread_mutex_lock(shared), ENOTRECOVERABLE);

    testing::internal::CaptureStderr();
    int inside = 0, overlaps = 0, counter = 0;
    auto work = [&](NamedMutex& m) {
        for (int i = 0; i < 200; ++i) {
            std::lock_guard<NamedMutex> guard(m);
            if (++inside > 1) ++overlaps;
            const int seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
            --inside;
        }
    };
    std::thread a(work, std::ref(mutex)), b(work, std::ref(second)), c(work, std::ref(mutex));
    a.join();
    b.join();
    c.join();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(counter, 600);
    ASSERT_NE(said.find("ClearDataMutex"), std::string::npos) << said;
    EXPECT_EQ(said.find("ClearDataMutex"), said.rfind("ClearDataMutex")) << "said more than once";
    EXPECT_TRUE(mutex.try_lock());
    EXPECT_FALSE(second.try_lock());
    mutex.unlock();
    munmap(map, sizeof(pthread_mutex_t));
    close(fd);
}
