#pragma once
// One HTTP(S) GET on libcurl's multi interface. Send() only starts the transfer; Poll() advances
// it without waiting and is meant to be called once per frame, so neither ever holds up a frame.
// Name resolution runs on libcurl's resolver thread; everything else happens inside Poll().
// Destroying a transfer never waits for that thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpState {
    Idle,             // not sent yet
    InProgress,       // sent, waiting for the transfer to end
    Done,             // a response arrived (any status, 404 included)
    ConnectionError,  // no complete response: refused, unreachable, name not found, TLS failure, timeout
};

class HttpGet {
public:
    // timeoutSeconds bounds the whole transfer; a transfer that runs longer ends as a
    // connection error.
    explicit HttpGet(std::string url, double timeoutSeconds = 20.0);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Starts the transfer. A second call does nothing. A transfer that cannot even be set up
    // ends at once as a connection error with the reason in Error().
    void Send();
    // Advances the transfer. waitMilliseconds > 0 lets the call sleep until there is network
    // activity (for tools and tests); the frame loop passes 0. Returns IsDone().
    bool Poll(int waitMilliseconds = 0);

    HttpState State() const { return _state; }
    // True once the transfer has ended, with a response or with an error.
    bool IsDone() const { return _state == HttpState::Done || _state == HttpState::ConnectionError; }
    bool IsConnectionError() const { return _state == HttpState::ConnectionError; }
    const std::string& Url() const { return _url; }
    // The status code of the final response (0 until one has arrived).
    long StatusCode() const { return _status; }
    // The reason of a connection error, empty otherwise.
    const std::string& Error() const { return _error; }
    // The value of a header of the final response, matched case-insensitively, surrounding
    // blanks removed; the last one wins when a header repeats. Nothing when absent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // Every header of the final response in arrival order (names as sent).
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const { return _headers; }
    // The response body (kept up to a bounded size; the rest is dropped).
    const std::string& Body() const { return _body; }

    static constexpr std::size_t MaxBodyBytes = 1 << 20;

private:
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    void Finish(int curlCode);
    void Fail(std::string reason);
    void Cleanup();

    std::string _url;
    double _timeoutSeconds;
    HttpState _state = HttpState::Idle;
    long _status = 0;
    std::string _error;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    void* _easy = nullptr;
    void* _multi = nullptr;
    char _errorBuffer[256] = {};
};

}  // namespace engine::net
