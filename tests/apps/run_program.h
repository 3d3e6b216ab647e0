// Runs the built `vespra` program as a child process for the command-line tests: the
// program built beside the resource module of this build tree, with the given arguments,
// working directory and extra environment variables, its stdout and stderr captured in
// files of a scratch folder of its own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

extern char** environ;

namespace vespra::apptest {

inline std::filesystem::path vespra_program() {
    return std::filesystem::path(VESPRA_ZERUVAR_PATH).parent_path().parent_path() / "apps" / "vespra" / "vespra";
}

inline std::string read_whole_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramRun {
    int status = -1;       // exit status, -1 when the program did not exit normally
    int term_signal = 0;   // the signal that ended it, 0 when it exited
    std::string out, err;
};

struct ProgramContext {
    std::filesystem::path cwd;                                    // empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment;  // set (or replaced) in the child
};

// One run of the program, started at construction. Its stdout and stderr go to files
// that can be read while it runs (`err_so_far`); `wait` collects its end.
class ChildProgram {
public:
    ChildProgram(std::vector<std::string> args, const ProgramContext& context = {}) {
        static std::atomic<int> serial{0};
        capture_dir_ = std::filesystem::temp_directory_path() /
                       ("vespra_apps_run_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(capture_dir_);
        const std::string out_path = (capture_dir_ / "out").string(), err_path = (capture_dir_ / "err").string();

        args.insert(args.begin(), vespra_program().string());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> env_words;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string word = *e;
            bool replaced = false;
            for (const auto& [name, value] : context.environment)
                if (word.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
            if (!replaced) env_words.push_back(word);
        }
        for (const auto& [name, value] : context.environment) env_words.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& w : env_words) envp.push_back(w.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string cwd = context.cwd.string();
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    ~ChildProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(capture_dir_, ignored);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    std::string err_so_far() const { return read_whole_file(capture_dir_ / "err"); }

    ProgramRun wait() {
        ProgramRun r;
        if (pid_ > 0) {
            int wstatus = 0;
            if (waitpid(pid_, &wstatus, 0) == pid_) {
                if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
                if (WIFSIGNALED(wstatus)) r.term_signal = WTERMSIG(wstatus);
            }
            pid_ = 0;
        }
        r.out = read_whole_file(capture_dir_ / "out");
        r.err = read_whole_file(capture_dir_ / "err");
        return r;
    }

private:
    std::filesystem::path capture_dir_;
    pid_t pid_ = 0;
};

// Runs `vespra ARGS...` to its end.
inline ProgramRun run_program(std::vector<std::string> args, const ProgramContext& context = {}) {
    return ChildProgram(std::move(args), context).wait();
}

}  // namespace vespra::apptest
