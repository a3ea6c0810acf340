// The HTTP client against a loopback server: answers of every shape arrive through Poll, failures
// carry a reason, and nothing waits longer than its time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace engine {
namespace {

using testing::LoopbackServer;

// Polls like a headless frame loop until the answer comes; bounded, so a lost answer fails the test.
std::optional<HttpResponse> Fetch(HttpClient& http, HttpRequest request, int maxFrames = 600) {
    std::optional<HttpResponse> answer;
    // The answer is stored when a later Poll runs the callback, not by Get itself.
    http.Get(std::move(request), [&](const HttpResponse& r) { answer = r; });
    // The default of 600 frames at 1/60 s amounts to ten seconds of frame time.
    for (int frame = 0; frame < maxFrames && !answer; ++frame) http.Poll(1.0f / 60.0f);
    return answer;
}

// Gives each test its own running server and client. The client is declared after the server, so
// it is destroyed first, while the server object still exists.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = server_.Routes();
        r.Get("/true",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("true", "text/plain"); });
        r.Get("/false", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("false", "text/plain");
        });
        r.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        r.Get("/junk", [](const httplib::Request&, httplib::Response& res) {
            // The body opens with two bytes that are not readable text and breaks off after a JSON
            // key. The client has to hand such bytes over unchanged, whatever the content type
            // claims.
            res.set_content(std::string("\x01\xff{\"isgdpr\":", 12), "application/json");
        });
        r.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay is far above the 0.3 s time-out of the test that asks for this path, so
            // the two outcomes cannot be confused.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        // Each hop redirects to the next lower number until 0 answers, so /hop/5 costs exactly
        // five redirects.
        r.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect(server_.Url("/hop/" + std::to_string(n - 1)));
            }
        });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Started last, so the routes are in place before the first request can arrive.
        server_.Start();
    }

    LoopbackServer server_;
    HttpClient http_;
};

TEST_F(HttpClientTest, AnswersOfEveryShape) {
    struct Case {
        std::string path;
        long status;
        std::string body;
        bool ok;
    };
    // Success depends on the status and not on the body: the malformed 200 is Ok, while 500 and
    // 404 are completed exchanges that are not Ok yet still report their status.
    const Case cases[] = {
        {"/true", 200, "true", true}, {"/false", 200, "false", true},
        {"/empty", 200, "{}", true},  {"/junk", 200, std::string("\x01\xff{\"isgdpr\":", 12), true},
        {"/500", 500, "oops", false}, {"/missing", 404, "", false},
    };
    for (const Case& c : cases) {
        auto answer = Fetch(http_, {.url = server_.Url(c.path), .timeoutSeconds = 2});
        // ASSERT ends the test here, as reading an empty optional below would be undefined.
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path;
        EXPECT_EQ(answer->Ok(), c.ok) << c.path << ": " << answer->error;
        // Rows that expect failure are checked for status and Ok alone.
        if (c.ok) {
            EXPECT_EQ(answer->body, c.body) << c.path;
        }
    }
}

TEST_F(HttpClientTest, AHeadlessFrameWaitsForAQuickLoopbackAnswer) {
    int frames = 0;
    bool answered = false;
    http_.Get({.url = server_.Url("/true")}, [&](const HttpResponse&) { answered = true; });
    while (!answered && frames < 600) {
        http_.Poll(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(answered);
    // A Poll that returned at once could run through many frames before the server replied.
    // Staying within five means that Poll itself gives the network time when no rendering paces
    // the loop.
    EXPECT_LE(frames, 5);
}

TEST_F(HttpClientTest, ASlowAnswerEndsAtItsTimeOut) {
    const auto start = std::chrono::steady_clock::now();
    // Time is measured with a real clock, as the frame times given to Poll do not show how long
    // the call really waited.
    auto answer = Fetch(http_, {.url = server_.Url("/slow"), .timeoutSeconds = 0.3f});
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok());
    // Status 0 marks a request that ended without an HTTP answer, unlike a 500, which the server
    // did send.
    EXPECT_EQ(answer->status, 0);
    EXPECT_LT(seconds, 1.2f) << "the answer took 1.5 s; the request gave up before it";
}

TEST_F(HttpClientTest, AClosedPortFailsWithAReason) {
    LoopbackServer closed;
    // Starting and then stopping a server yields an address with a port that nothing listens on
    // any more. The URL is taken while the server is still running.
    closed.Start();
    const std::string url = closed.Url("/true");
    closed.Stop();
    auto answer = Fetch(http_, {.url = url, .timeoutSeconds = 2});
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok());
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, ABodyOverTheCapFails) {
    auto answer = Fetch(http_, {.url = server_.Url("/big"), .maxBodyBytes = 1024});
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok());
    // Failing is not enough: the client must not hand over more than the cap, even though 10000
    // bytes were on offer.
    EXPECT_LE(answer->body.size(), 1024u);
    // The cap is inclusive, so a body of exactly 10000 bytes passes.
    auto whole = Fetch(http_, {.url = server_.Url("/big"), .maxBodyBytes = 10000});
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->Ok()) << whole->error;
}

TEST_F(HttpClientTest, RedirectsAreFollowedFiveTimesAndOnlyOnTheWeb) {
    auto five = Fetch(http_, {.url = server_.Url("/hop/5")});
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->Ok()) << five->error;
    EXPECT_EQ(five->body, "arrived");
    // The sixth redirect is one more than the client follows, so "arrived" is never reached.
    auto six = Fetch(http_, {.url = server_.Url("/hop/6")});
    ASSERT_TRUE(six);
    EXPECT_FALSE(six->Ok());
    // A redirect must not widen the allowed schemes: the first address is plain HTTP, but the
    // target names a local file.
    auto file = Fetch(http_, {.url = server_.Url("/to-file")});
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Ok());
    // Checks as well that no text from that file slipped into the body of the failed answer.
    EXPECT_EQ(file->body.find("root:"), std::string::npos);
}

TEST_F(HttpClientTest, OtherSchemesAndEmptyAddressesFailAtTheNextPoll) {
    // The last entry has a host and a path but no scheme, and is refused like the others.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "127.0.0.1/true"}) {
        bool called = false;
        HttpResponse got;
        http_.Get({.url = url}, [&](const HttpResponse& r) {
            called = true;
            got = r;
        });
        // Even a request refused at once must not call back from inside Get, so callers can finish
        // their own set-up before the answer arrives.
        EXPECT_FALSE(called) << "answers come only from Poll";
        // One Poll with no elapsed time is enough, as there is no network work to wait for.
        http_.Poll(0);
        EXPECT_TRUE(called) << url;
        EXPECT_FALSE(got.Ok()) << url;
    }
}

TEST_F(HttpClientTest, ACancelledRequestIsNeverAnswered) {
    bool called = false;
    const HttpRequestId id =
        http_.Get({.url = server_.Url("/true")}, [&](const HttpResponse&) { called = true; });
    // Cancelled before the first Poll, so the callback has had no chance to run yet.
    http_.Cancel(id);
    // Further polls give a late answer the chance to show up, which would set the flag.
    for (int i = 0; i < 10; ++i) http_.Poll(0.01f);
    EXPECT_FALSE(called);
    // Cancelling must also drop the request from the count, or a caller waiting for zero would
    // never finish.
    EXPECT_EQ(http_.Pending(), 0u);
}

}  // namespace
}  // namespace engine
