#pragma once

// A busy two-core machine: the calling process (and every process it starts
// afterwards: the viewer's engines inherit it) is pinned to two cores, and one
// busy loop per core spins there until the object goes. The loops are
// children that die with this process, however it ends.

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

class BusyCores {
public:
    // Pins to the first `cores` cores this process may use and starts `loops`
    // busy loops there; cores 0 pins nothing (loops spread over all cores).
    // Call it before the process starts threads of its own: the loops are
    // forked.
    explicit BusyCores(int cores = 2, int loops = 2) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
        if (cores > 0) {
            cpu_set_t chosen;
            CPU_ZERO(&chosen);
            for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &chosen);
                    cpus_.push_back(cpu);
                    ++taken;
                }
            if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) cpus_.clear();
        }
        const pid_t parent = getpid();
        for (int i = 0; i < loops; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(0);
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            if (child > 0) loops_.push_back(child);
        }
    }
    ~BusyCores() {
        for (const pid_t child : loops_) kill(child, SIGKILL);
        for (const pid_t child : loops_) waitpid(child, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

    // "cores 0,1, 2 busy loops" (or "all cores" when nothing was pinned).
    std::string text() const {
        std::string cores = cpus_.empty() ? "all cores" : "cores ";
        for (size_t i = 0; i < cpus_.size(); ++i)
            cores += (i ? "," : "") + std::to_string(cpus_[i]);
        return cores + ", " + std::to_string(loops_.size()) + " busy loops";
    }

private:
    std::vector<int> cpus_;
    std::vector<pid_t> loops_;
};
