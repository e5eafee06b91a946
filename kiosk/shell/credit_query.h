#pragma once

namespace paloma {

// The one question the shell asks of credit metering.
class CreditQuery {
public:
    virtual ~CreditQuery() = default;
    virtual bool creditAboveZero() const = 0;
};

}  // namespace paloma
