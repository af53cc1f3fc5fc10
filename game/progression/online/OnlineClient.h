#pragma once

// The online mode's networking client. The game holds none: no transport is built or linked, and the statistics
// manager only stops one if it ever holds one.
class OnlineClient {
public:
    virtual ~OnlineClient() = default;
    virtual void Stop() = 0;
};
