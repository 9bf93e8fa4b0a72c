#pragma once
// The game executable run as a child process, its output read as it comes, for tests that signal
// or kill it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The executable next to this test's build folder, or empty when it was not built.
inline std::filesystem::path GameExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path game = self.parent_path().parent_path() / "app" / "game";
    return std::filesystem::exists(game) ? game : std::filesystem::path();
}

class GameProcess {
public:
    // Starts the game with the arguments; env holds extra NAME=VALUE settings. Its standard output
    // and error both come through Output().
    explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        const std::string program = GameExecutable().string();
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            for (const auto& setting : env) ::putenv(const_cast<char*>(setting.c_str()));
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        _out = out[0];
    }
    ~GameProcess() {
        if (_pid > 0 && !_ended) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return _pid > 0 && _out >= 0; }
    // Reads output until the text has appeared `times` times (true) or the time or the output ran
    // out.
    bool WaitFor(std::string_view text, double seconds, int times = 1) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Count(text) < times) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left))) return Count(text) >= times;
        }
        return true;
    }
    // How often the text has appeared in the output so far.
    int Count(std::string_view text) const {
        int n = 0;
        for (auto at = _output.find(text); at != std::string::npos; at = _output.find(text, at + text.size()))
            ++n;
        return n;
    }
    // Reads output for the given time, or until the output ends.
    void ReadFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left))) return;
        }
    }
    void Signal(int signal) { ::kill(_pid, signal); }
    // Reads the rest of the output and waits for the end; the wait status.
    int Wait() {
        if (!_ended) {
            while (ReadSome(-1)) {
            }
            ::waitpid(_pid, &_status, 0);
            _ended = true;
        }
        return _status;
    }
    const std::string& Output() const { return _output; }

private:
    using Clock = std::chrono::steady_clock;
    // Waits up to the time for output (forever below 0); false once the output has ended or the
    // time ran out with nothing read.
    bool ReadSome(int milliseconds) {
        if (_out < 0) return false;
        pollfd p{_out, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(_out, buffer, sizeof(buffer));
        if (n <= 0) return false;
        _output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _status = 0;
    bool _ended = false;
    std::string _output;
};
