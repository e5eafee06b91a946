#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace paloma {

enum class SocketState { Connecting, Connected, Closing, Closed };

// One TCP connection carrying text (the plug-in protocol). Callbacks run on the
// user-interface thread.
class TcpConnection {
public:
    virtual ~TcpConnection() = default;
    virtual bool send(const std::string& bytes) = 0;
    virtual void close() = 0;
    virtual SocketState state() const = 0;
    virtual std::string peerAddress() const = 0;
    virtual std::uint16_t peerPort() const = 0;
    virtual void onConnected(std::function<void()> handler) = 0;
    virtual void onData(std::function<void(const std::string& bytes)> handler) = 0;
    virtual void onClosed(std::function<void()> handler) = 0;
};

class TcpListener {
public:
    virtual ~TcpListener() = default;
    // False when the address or port cannot be bound.
    virtual bool listen(const std::string& address, std::uint16_t port) = 0;
    virtual void close() = 0;
    virtual bool isListening() const = 0;
    virtual void onConnection(std::function<void(std::unique_ptr<TcpConnection>)> handler) = 0;
};

class TcpNetwork {
public:
    virtual ~TcpNetwork() = default;
    virtual std::unique_ptr<TcpListener> createListener() = 0;
    // Starts connecting; the connection reports onConnected or onClosed.
    virtual std::unique_ptr<TcpConnection> connectTo(const std::string& host,
                                                     std::uint16_t port) = 0;
};

}  // namespace paloma
