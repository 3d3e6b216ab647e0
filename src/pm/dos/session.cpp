/*
 * Spawns a program with the caller's environment and hands its pid to a detached thread that reaps
 * it, so the caller returns at once.
 */
#include "pm/dos/session.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace vespra::pm {

bool start_session(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) return false;
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken once words is complete, since further growth could move the strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Collect the program's end whenever it comes; nobody waits for it here.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace vespra::pm
