#pragma once

namespace kiru::AuthGlyph {

// Glyphs of the embedded icon font (Font Awesome 4.7 code points) that the
// sign-in pages draw, beside those of AppFonts::Glyph and FormGlyph.
inline constexpr char16_t kEnvelope = 0xF0E0;
inline constexpr char16_t kLock = 0xF023;
inline constexpr char16_t kUnlock = 0xF13E; // "reset the lock"
inline constexpr char16_t kEye = 0xF06E;
inline constexpr char16_t kEyeSlash = 0xF070;
inline constexpr char16_t kUserPlus = 0xF234;
inline constexpr char16_t kIdBadge = 0xF2C1;
inline constexpr char16_t kInfoCircle = 0xF05A;

} // namespace kiru::AuthGlyph
