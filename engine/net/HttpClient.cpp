/*
 * Runs HTTP GET requests side by side on one libcurl multi handle. Get stores a Transfer under a
 * fresh id and registers its easy handle; Poll drives the network, has Finish turn each result
 * into a response, releases the handle and finally calls the callbacks. Requests that fail before
 * starting wait in the same map, so they are answered by the same route. The map and handles have
 * no lock, so calls on one client must not overlap across threads.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;

// libcurl's global set-up is not thread-safe; do it once for the process.
void EnsureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasWebScheme(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

struct HttpClient::Impl {
    // One request from Get until its answer or cancellation. libcurl holds raw pointers to it, so
    // it must stay at one address until Release; the map therefore owns it through a unique_ptr.
    struct Transfer {
        HttpRequestId id = 0;
        CURL* easy = nullptr;
        Callback callback;
        HttpResponse response;
        size_t maxBody = 0;
        bool overCap = false;
        bool done = false;  // failed before it started; answered at the next Poll
    };

    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    // Ids rise with each Get and the map is sorted by them, so answers collected in one Poll are
    // called in the order the requests were made.
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the cap, though it may equal it.
        // With a cap of 65536 and 60000 bytes stored, a piece of 10000 is refused whole.
        if (t->response.body.size() + bytes > t->maxBody) {
            t->overCap = true;
            return 0;  // makes curl end the transfer with a write error
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    // Must run before Release, because the status is read from the easy handle. The cap is tested
    // first since libcurl would report it only as a general write error. An answer of 400 or above
    // keeps its body but still counts as failed.
    void Finish(Transfer& t, CURLcode code) {
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        if (t.overCap) {
            t.response.error = fmt::format("body over {} bytes", t.maxBody);
        } else if (code != CURLE_OK) {
            t.response.error = curl_easy_strerror(code);
        } else if (t.response.status >= 400) {
            t.response.error = fmt::format("HTTP status {}", t.response.status);
        }
    }

    // libcurl wants an easy handle taken out of the multi handle before it is cleaned up. Clearing
    // the pointer makes a repeated call do nothing.
    void Release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    EnsureCurlGlobal();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Requests still pending are dropped without calling their callbacks.
    for (auto& [id, transfer] : impl_->transfers) impl_->Release(*transfer);
    curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::Get(HttpRequest request, Callback callback) {
    auto transfer = std::make_unique<Impl::Transfer>();
    Impl::Transfer& t = *transfer;
    t.id = impl_->nextId++;
    t.callback = std::move(callback);
    t.maxBody = request.maxBodyBytes;
    // Only the unique_ptr moves; the Transfer stays where it is, so t remains valid here and for
    // libcurl.
    impl_->transfers.emplace(t.id, std::move(transfer));

    if (!HasWebScheme(request.url)) {
        t.response.error = "only http and https addresses are fetched";
        // Marking it done instead of calling back here means the caller has the id before the
        // answer arrives.
        t.done = true;
        return t.id;
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
        t.response.error = "cannot start a transfer";
        t.done = true;
        return t.id;
    }
    CURL* e = t.easy;
    // libcurl copies the string, so request may go away when Get returns.
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Redirects stay on the web: a server cannot send us to file:// or another scheme.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A timeout of 0 would mean no limit to libcurl, so zero and negative values become 1 ms; 10
    // seconds becomes 10000.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(request.timeoutSeconds, 0.001f) * 1000.0f));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "tavo");
    curl_multi_add_handle(impl_->multi, e);
    return t.id;
}

void HttpClient::Cancel(HttpRequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    // The handle goes first, since erasing destroys the Transfer that libcurl still points to.
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
}

size_t HttpClient::Pending() const {
    return impl_->transfers.size();
}

void HttpClient::Poll(float maxWaitSeconds) {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    const bool anyDone = std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                                     [](const auto& entry) { return entry.second->done; });
    // An answer that is already waiting, such as a rejected address, skips the wait so it isn't
    // held back by slower transfers.
    if (running > 0 && maxWaitSeconds > 0.0f && !anyDone) {
        curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(maxWaitSeconds * 1000.0f), nullptr);
        curl_multi_perform(impl_->multi, &running);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // The result is read before Release because removing the handle invalidates the message.
        impl_->Finish(*t, message->data.result);
        impl_->Release(*t);
        t->done = true;
    }
    // Answers run last, and on copies: a callback may start or cancel requests.
    std::vector<std::pair<Callback, HttpResponse>> answers;
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        if (!it->second->done) {
            ++it;
            continue;
        }
        // Entries leave the map before any callback runs, so a Get or Cancel made inside one
        // cannot disturb this loop.
        answers.emplace_back(std::move(it->second->callback), std::move(it->second->response));
        it = impl_->transfers.erase(it);
    }
    for (auto& [callback, response] : answers) {
        if (callback) callback(response);
    }
}

}  // namespace engine
