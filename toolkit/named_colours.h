/*
 * Supplies compile-time colour constants for layout rows; qRgb sets alpha to 255, so each is fully
 * opaque, and inline lets several sources include them without duplicate definitions.
 */
#pragma once

#include <QtGui/qrgb.h>

namespace toolkit::colours {

// The named colours the layout tables use.
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kMaroon = qRgb(128, 0, 0);
inline constexpr QRgb kNavy = qRgb(0, 0, 128);
inline constexpr QRgb kPurple = qRgb(128, 0, 128);
inline constexpr QRgb kSilver = qRgb(192, 192, 192);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kBlue = qRgb(0, 0, 255);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);
inline constexpr QRgb kFuchsia = qRgb(255, 0, 255);
inline constexpr QRgb kSkyBlue = qRgb(166, 202, 240);

}  // namespace toolkit::colours
