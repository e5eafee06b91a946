#pragma once

namespace paloma {

// Positions and sizes in twips (1440 per inch); views convert with the
// screen's resolution.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

}  // namespace paloma
