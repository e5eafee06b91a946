/*
 * Exercises the Qt network adapters against real loopback sockets and a local HTTP server. Each
 * test turns the Qt event loop through QTest::qWaitFor until the expected callback has fired. The
 * TCP tests pair a listener on a system-chosen port with a client from the same QtTcpNetwork. The
 * fetcher tests cover a success, a 404, the one-at-a-time guard and a non-http scheme. The
 * hand-off tests pass an address between two channels, with one of them on a second thread.
 */
#include <gtest/gtest.h>
#include <QTest>
#include <atomic>
#include <thread>

#include "platform/qt/qt_hand_off_channel.h"
#include "platform/qt/qt_http_fetcher.h"
#include "platform/qt/qt_tcp_listener.h"
#include "platform/qt/qt_tcp_network.h"
#include "platform/qt/test_http_server.h"

namespace paloma {
namespace {

// Upper bound in milliseconds for each qWaitFor, so a callback that never comes fails the test
// instead of hanging it.
constexpr int kBound = 10000;

TEST(QtTcpNetworkTest, LoopbackPeersExchangeTextAndSeeTheClose) {
    QtTcpNetwork network;
    std::unique_ptr<TcpListener> listener = network.createListener();
    // Port 0 lets the system pick a free port, which is read back through port() below.
    ASSERT_TRUE(listener->listen("127.0.0.1", 0));
    std::unique_ptr<TcpConnection> accepted;
    std::string received;
    // The accepted connection has to be stored here; otherwise it is destroyed when the handler
    // returns, and its destructor aborts the socket.
    listener->onConnection([&](std::unique_ptr<TcpConnection> connection) {
        accepted = std::move(connection);
        accepted->onData([&](const std::string& bytes) { received += bytes; });
    });

    // port() exists only on QtTcpListener, so the interface reference is cast to reach it.
    const auto port = static_cast<QtTcpListener&>(*listener).port();
    std::unique_ptr<TcpConnection> client = network.connectTo("127.0.0.1", port);
    bool closed = false;
    // Sending waits for onConnected, because send() refuses to write before the socket is
    // connected.
    client->onConnected([&] { client->send("<SGP version=\"1.0\"/>"); });
    client->onClosed([&] { closed = true; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return received == "<SGP version=\"1.0\"/>"; }, kBound));
    EXPECT_EQ(accepted->peerAddress(), "127.0.0.1");
    // A close from the server side must reach the client as onClosed and leave the client's state
    // at Closed.
    accepted->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, kBound));
    EXPECT_EQ(client->state(), SocketState::Closed);
}

TEST(QtTcpNetworkTest, ListenerRefusesAnAddressThatIsNotOne) {
    QtTcpNetwork network;
    // A string that does not parse as an IP address fails before any socket is bound.
    EXPECT_FALSE(network.createListener()->listen("not-an-address", 0));
}

TEST(QtHttpFetcherTest, FetchesTextAndReportsStatuses) {
    TestHttpServer server;
    server.serve("/feed.xml", {200, "text/xml", "<rss/>", {}});
    QtHttpFetcher fetcher;
    std::optional<HttpResponse> answer;
    ASSERT_TRUE(fetcher.fetch(server.url("/feed.xml").toStdString(),
                              [&](const HttpResponse& response) { answer = response; }));
    EXPECT_TRUE(fetcher.isBusy());
    // A second fetch while the first is still in flight is refused.
    EXPECT_FALSE(fetcher.fetch(server.url("/feed.xml").toStdString(), [](const HttpResponse&) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kBound));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->body, "<rss/>");

    answer.reset();
    ASSERT_TRUE(fetcher.fetch(server.url("/none").toStdString(),
                              [&](const HttpResponse& response) { answer = response; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kBound));
    EXPECT_FALSE(answer->ok);
    // A 404 still produces a response: ok is false and status carries the server's code.
    EXPECT_EQ(answer->status, 404);
}

TEST(QtHttpFetcherTest, OnlyHttpAddressesAreFetched) {
    QtHttpFetcher fetcher;
    std::optional<HttpResponse> answer;
    // fetch() accepts the call and reports the refusal through the callback, with an empty body,
    // rather than through its return value.
    ASSERT_TRUE(fetcher.fetch("file:///etc/passwd",
                              [&](const HttpResponse& response) { answer = response; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kBound));
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->body.empty());
}

TEST(QtHandOffChannelTest, SecondStartHandsItsAddressToTheRunningKiosk) {
    QtHandOffChannel running;
    std::vector<std::string> received;
    const std::optional<std::string> name =
        running.listen([&](const std::string& text) { received.push_back(text); });
    ASSERT_TRUE(name.has_value());

    // The second start blocks until the running kiosk has read the line; here
    // it runs on its own thread while this one turns the event loop.
    std::atomic<bool> done = false;
    bool sent = false;
    std::thread second([&] {
        QtHandOffChannel channel;
        sent = channel.send(*name, "http://example.invalid/a b");
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, kBound);
    // The thread is joined before any assertion, so an ASSERT that returns early never leaves it
    // running.
    second.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(sent);
    EXPECT_EQ(received, std::vector<std::string>{"http://example.invalid/a b"});
}

TEST(QtHandOffChannelTest, NoRunningKioskMeansNoHandOff) {
    QtHandOffChannel second;
    // Neither a numeric name nor an unused name has a listener behind it, so send() returns false
    // instead of blocking.
    EXPECT_FALSE(second.send("0", "http://example.invalid/"));
    EXPECT_FALSE(second.send("paloma-handoff-nobody", "http://example.invalid/"));
}

}  // namespace
}  // namespace paloma
