/*
 * Runs one HTTP GET through a libcurl multi handle that holds a single easy handle. Send
 * configures both and makes a first Poll; later Polls drive curl, whose callbacks collect headers
 * and body into the object, until Finish or Fail sets the final state. Both endings go through
 * Cleanup, so the handles live only while a transfer is in progress. Curl keeps raw pointers to
 * this object and its error buffer, so the object must stay at one address meanwhile; the deleted
 * copy operations see to that.
 */
#include "engine/net/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine::net {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // If several threads send their first transfer at once, one runs the global setup and the
    // others wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: passing a negative char to std::tolower is undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    // Line ends count as blanks because curl hands over header lines with their CR LF still
    // attached.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

HttpGet::HttpGet(std::string url, double timeoutSeconds)
    : _url(std::move(url)), _timeoutSeconds(timeoutSeconds) {}

HttpGet::~HttpGet() {
    Cleanup();
}

void HttpGet::Cleanup() {
    auto* multi = static_cast<CURLM*>(_multi);
    auto* easy = static_cast<CURL*>(_easy);
    // The easy handle has to leave the multi handle before either is destroyed. Nulling both
    // pointers afterwards makes a repeated call, such as the destructor's after Finish, do
    // nothing.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    _easy = nullptr;
    _multi = nullptr;
}

// Headers and body received before the failure stay readable, while the status code remains 0.
void HttpGet::Fail(std::string reason) {
    _state = HttpState::ConnectionError;
    _error = std::move(reason);
    Cleanup();
}

void HttpGet::Send() {
    if (_state != HttpState::Idle) return;
    GlobalInit();
    _state = HttpState::InProgress;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    _easy = easy;
    _multi = multi;
    // Both pointers are stored before this check so that Fail can free whichever handle was
    // created.
    if (!easy || !multi) {
        Fail("could not create an HTTP transfer");
        return;
    }
    // Clamped to at least 1 ms because libcurl reads a total timeout of 0 as no limit; 0.5 seconds
    // gives 500.
    const long timeoutMs = static_cast<long>(std::max(0.001, _timeoutSeconds) * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which can crash a multi-threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ending a transfer whose name lookup is still running leaves the resolver thread to finish
    // on its own instead of joining it: a name server that never answers must not hold the quit.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Loopback addresses never go through a proxy that the environment may name.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpGet::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGet::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        Fail("could not start the HTTP transfer");
        return;
    }
    // Starts connecting (name resolution goes to libcurl's resolver thread); does not wait.
    Poll(0);
}

bool HttpGet::Poll(int waitMilliseconds) {
    // Gives false before Send and true after the end, in both cases without touching the null
    // handles.
    if (_state != HttpState::InProgress) return IsDone();
    auto* multi = static_cast<CURLM*>(_multi);
    // This only sleeps until there is activity or the time is up; curl_multi_perform below does
    // the actual work.
    if (waitMilliseconds > 0) curl_multi_poll(multi, nullptr, 0, waitMilliseconds, nullptr);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Fail("the HTTP transfer failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            // Finish frees the handles and the message with them, so the loop must not go round
            // again.
            Finish(static_cast<int>(msg->data.result));
            return true;
        }
    }
    return false;
}

void HttpGet::Finish(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    // A 404 is not an error here: curl reports CURLE_OK for it, and the transfer ends as Done.
    if (code != CURLE_OK) {
        std::string reason =
            _errorBuffer[0] ? std::string(_errorBuffer) : std::string(curl_easy_strerror(code));
        Fail(std::move(reason));
        return;
    }
    long status = 0;
    // Has to be read before Cleanup frees the easy handle.
    curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status);
    _status = status;
    _state = HttpState::Done;
    Cleanup();
}

std::size_t HttpGet::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* get = static_cast<HttpGet*>(self);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A status line starts a new response (a redirect or an interim response came before it):
    // only the headers of the final response are kept.
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        get->_headers.clear();
        return bytes;
    }
    // Splits at the first colon only, so "Via: a:80" gives "Via" and "a:80".
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;  // the blank line that ends the headers
    get->_headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                               std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

std::size_t HttpGet::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* get = static_cast<HttpGet*>(self);
    const std::size_t bytes = size * count;
    // The inner min keeps the unsigned subtraction from wrapping. With 1048570 bytes stored, room
    // is 6, so a chunk of 100 adds 6.
    const std::size_t room = MaxBodyBytes - std::min(MaxBodyBytes, get->_body.size());
    get->_body.append(data, std::min(room, bytes));
    // Reports the whole chunk even when part of it was dropped, because libcurl treats any other
    // count as a write error and aborts the transfer.
    return bytes;
}

std::optional<std::string> HttpGet::ResponseHeader(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : _headers) {
        if (EqualsIgnoreCase(key, name)) found = value;
    }
    return found;
}

}  // namespace engine::net
