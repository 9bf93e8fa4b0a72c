#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: listens on an ephemeral port, answers every
// request with one canned response, and stops by itself after a bounded wait.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace testnet {

class LoopbackServer {
public:
    // response is written as is after the request head has been read. A silent server reads
    // the request and then holds the connection open without answering until it is destroyed.
    explicit LoopbackServer(std::string response, bool silent = false)
        : _response(std::move(response)), _silent(silent) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(_listen, 4) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_listen >= 0) close(_listen);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int Served() const { return _served; }

    // A port on 127.0.0.1 that nothing listens on: bound once to get a free number, then closed.
    static int ClosedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void Serve() {
        // At most 200 idle rounds of 50 ms (10 s) before giving up, and a few connections at most.
        for (int round = 0; round < 200 && !_stop && _served < 8; ++round) {
            pollfd p{_listen, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            ReadHead(client);
            for (int i = 0; _silent && !_stop && i < 200; ++i) usleep(10000);
            std::size_t sent = 0;
            while (sent < _response.size()) {
                ssize_t n = send(client, _response.data() + sent, _response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            shutdown(client, SHUT_WR);
            close(client);
            ++_served;
        }
    }
    static void ReadHead(int client) {
        std::string head;
        char buf[1024];
        for (int i = 0; i < 100 && head.find("\r\n\r\n") == std::string::npos; ++i) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<std::size_t>(n));
        }
    }

    std::string _response;
    bool _silent;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _served{0};
    std::thread _thread;
};

// A complete response with the given status line and header lines.
inline std::string Response(const std::string& status, const std::string& headers,
                            const std::string& body = "ok") {
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testnet
