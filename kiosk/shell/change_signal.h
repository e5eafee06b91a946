#pragma once

#include <functional>
#include <vector>

namespace paloma {

// A minimal observer list: views connect a callback and re-read the model
// whenever it fires.
class ChangeSignal {
public:
    using Callback = std::function<void()>;

    void connect(Callback callback);
    void emit() const;

private:
    std::vector<Callback> callbacks_;
};

}  // namespace paloma
