/*
 * Exercises the fake TCP network end to end. It covers an accepted connection that carries bytes
 * both ways and closes when the test's peer hangs up, and port conflicts. It also covers outgoing
 * attempts that the test accepts or refuses, including a lingering close finished from an
 * event-pump loop.
 */
#include "platform/fake/fake_tcp_network.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_event_pump.h"

namespace paloma {
namespace {

TEST(FakeTcpNetworkTest, AConnectionToAListenerCarriesBytesBothWaysUntilThePeerHangsUp) {
    FakeTcpNetwork network;
    auto listener = network.createListener();
    std::unique_ptr<TcpConnection> accepted;
    std::string heard;
    int closes = 0;
    // The handler keeps the connection alive and echoes each chunk back, so one send from the peer
    // checks both directions.
    listener->onConnection([&](std::unique_ptr<TcpConnection> connection) {
        accepted = std::move(connection);
        accepted->onData([&](const std::string& bytes) {
            heard += bytes;
            accepted->send("ACK " + bytes);
        });
        accepted->onClosed([&] { ++closes; });
    });
    ASSERT_TRUE(listener->listen("127.0.0.1", 8080));

    network.occupyPort(9090);
    // The temporary listener is destroyed at the end of the statement and leaves the registry
    // again.
    EXPECT_FALSE(network.createListener()->listen("127.0.0.1", 9090));
    EXPECT_FALSE(network.createListener()->listen("127.0.0.1", 8080));
    EXPECT_EQ(network.connect(9091), nullptr);

    auto peer = network.connect(8080, "127.0.0.1", 51000);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(accepted->peerPort(), 51000);
    // Delivery is synchronous: the code's onData runs and replies before send returns.
    EXPECT_TRUE(peer->send("<a/>"));
    EXPECT_EQ(heard, "<a/>");
    EXPECT_EQ(peer->received(), "ACK <a/>");

    peer->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(accepted->state(), SocketState::Closed);
    EXPECT_FALSE(accepted->send("late"));

    // After the code dropped its end, the test's handle stays safe to use.
    accepted.reset();
    EXPECT_FALSE(peer->codeSideAlive());
    EXPECT_FALSE(peer->send("nobody"));
    listener.reset();
    EXPECT_EQ(network.listenerOn(8080), nullptr);
}

TEST(FakeTcpNetworkTest, OutgoingAttemptsWaitForTheTestAndLingeringClosesEndInAWaitLoop) {
    FakeTcpNetwork network;
    network.setCloseBehaviour(CloseBehaviour::Lingering);
    auto connection = network.connectTo("kiosk.example", 5000);
    std::vector<std::string> events;
    connection->onConnected([&] { events.push_back("connected"); });
    connection->onClosed([&] { events.push_back("closed"); });
    EXPECT_EQ(connection->state(), SocketState::Connecting);
    ASSERT_EQ(network.outgoing().size(), 1u);
    auto peer = network.outgoing()[0].peer;
    EXPECT_EQ(network.outgoing()[0].host, "kiosk.example");
    ASSERT_TRUE(peer->acceptConnect());

    // With Lingering close the state stays Closing until the test calls finishClosing.
    connection->close();
    EXPECT_EQ(connection->state(), SocketState::Closing);
    FakeEventPump pump;
    // The third pump pass finishes the close, so the loop runs exactly three times.
    pump.onProcess([&] {
        if (pump.calls() == 3) peer->finishClosing();
    });
    while (connection->state() != SocketState::Closed)
        pump.processPendingEvents();
    EXPECT_EQ(pump.calls(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "closed"}));

    auto refused = network.connectTo("nowhere", 1);
    bool refusedClosed = false;
    refused->onClosed([&] { refusedClosed = true; });
    // Refusing an attempt fires the code's onClosed.
    network.outgoing().back().peer->refuseConnect();
    EXPECT_TRUE(refusedClosed);
}

}  // namespace
}  // namespace paloma
