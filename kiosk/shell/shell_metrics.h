#pragma once

namespace paloma::shell_metrics {

// Sizes of the main window's controls in twips. The band heights, the button
// width and the panel sizes are fixed by the window's design; the sizes of the
// small status and address-bar controls are this window's own choice.

inline constexpr int kToolStripHeight = 810;   // Picture2
inline constexpr int kAddressBarHeight = 375;  // Picture1
inline constexpr int kTabRowHeight = 285;
inline constexpr double kButtonWidth = 794.83;
inline constexpr int kToolbarPanelMargin = 60;  // Picture3 width beyond the buttons

inline constexpr int kCloseTabWidth = 975;
inline constexpr int kCloseTabHeight = 285;
inline constexpr int kTabStripLeft = 960;
inline constexpr int kTabStripHeight = 285;

inline constexpr int kProgressBarWidth = 1455;
inline constexpr int kProgressBarHeight = 255;
inline constexpr int kProgressBarTop = 90;
inline constexpr int kProgressBarRightMargin = 60;
inline constexpr int kLoadingLabelOffset = 120;  // Label3 left beyond the progress bar's
inline constexpr int kLoadingLabelWidth = 1215;
inline constexpr int kLoadingLabelHeight = 255;
inline constexpr int kLoadingLabelTop = 405;
inline constexpr int kCreditLabelWidth = 1455;
inline constexpr int kCreditLabelHeight = 375;
inline constexpr int kCreditLabelTop = 405;
inline constexpr int kLogoWidth = 1455;
inline constexpr int kLogoHeight = 735;
inline constexpr int kLogoTop = 38;
inline constexpr int kPadlockOffset = 585;       // imgHTTPS left before the progress bar
inline constexpr int kPadlockLabelOffset = 720;  // lblHTTPS left before the progress bar
inline constexpr int kPadlockSize = 480;
inline constexpr int kPadlockTop = 60;
inline constexpr int kPadlockLabelWidth = 1095;
inline constexpr int kPadlockLabelHeight = 225;
inline constexpr int kPadlockLabelTop = 555;

inline constexpr int kAddressLabelLeft = 60;  // Label1 "Address:"
inline constexpr int kAddressLabelWidth = 735;
inline constexpr int kAddressBoxLeft = 840;  // Text1
inline constexpr int kAddressBoxTop = 30;
inline constexpr int kAddressBoxHeight = 315;
inline constexpr int kGoPictureRightOffset = 390;  // Image1 left = W - 390
inline constexpr int kGoPictureSize = 330;
inline constexpr int kGoLabelWidth = 300;  // Label2 "Go"
inline constexpr int kAddressBoxGap = 60;

inline constexpr int kKeyboardPanelWidth = 11805;  // OS_KBD
inline constexpr int kKeyboardPanelHeight = 3015;
inline constexpr int kKeyboardPanelGap = 60;
inline constexpr int kKeyboardBottomMargin = 30;

// The messenger bar fills the bottom 615 twips of the content area: its own
// height and a 30 twips gap.
inline constexpr int kChatBarHeight = 585;
inline constexpr int kChatBarGap = 30;
inline constexpr int kChatBarOffset = 615;
inline constexpr int kChatListHeight = 3375;  // pbAtlTab

inline constexpr int kNewsListGap = 15;
inline constexpr int kNewsColumnMargin = 240;
inline constexpr int kMailPanelGap = 15;

// Control Mode side banners (Picture6).
inline constexpr int kBannerWidth = 1440;
inline constexpr int kBannerHeight = 4320;
inline constexpr int kLeftBannerLeft = 120;
inline constexpr int kRightBannerRightMargin = 360;

}  // namespace paloma::shell_metrics
