#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace cli {
namespace {

constexpr auto quiet_time = std::chrono::seconds(1);
constexpr auto redraw_time = std::chrono::milliseconds(100);
constexpr int bar_width = 30;

} // namespace

ProgressBar::ProgressBar()
    : terminal_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
    if (drawn_) {
        std::fprintf(stderr, "\r%*s\r", bar_width + 40, "");
        std::fflush(stderr);
    }
}

void ProgressBar::update(double share_done) {
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quiet_time || (drawn_ && now - last_drawn_ < redraw_time))
        return;
    share_done = std::clamp(share_done, 0.0, 1.0);
    const int filled = static_cast<int>(std::lround(share_done * bar_width));
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::string left;
    if (share_done > 0.01)
        left = ", about " + std::to_string(std::lround(elapsed * (1 - share_done) / share_done)) +
               " s left";
    std::fprintf(stderr, "\r[%s%s] %3d %%%s   ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(bar_width - filled), ' ').c_str(),
                 static_cast<int>(share_done * 100), left.c_str());
    std::fflush(stderr);
    drawn_ = true;
    last_drawn_ = now;
}

} // namespace cli
