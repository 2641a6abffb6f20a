#pragma once

namespace kiru::FormGlyph {

// Glyphs of the embedded icon font (Font Awesome 4.7 code points) that the
// form kit, the search fields and the payment-proof form draw, beside those
// of AppFonts::Glyph.
inline constexpr char16_t kBank = 0xF19C;
inline constexpr char16_t kCamera = 0xF030;
inline constexpr char16_t kNote = 0xF24A;
inline constexpr char16_t kMoney = 0xF0D6;
inline constexpr char16_t kWallet = 0xF09D;
inline constexpr char16_t kTag = 0xF02B;
inline constexpr char16_t kPhone = 0xF10B;
inline constexpr char16_t kCopy = 0xF0C5;
inline constexpr char16_t kReceipt = 0xF0F6;
inline constexpr char16_t kCheckCircle = 0xF058;
inline constexpr char16_t kPersonOutline = 0xF2C0;
inline constexpr char16_t kSwap = 0xF0EC;
inline constexpr char16_t kHeadphones = 0xF025;
inline constexpr char16_t kFilePdf = 0xF1C1;
inline constexpr char16_t kShoppingBag = 0xF290;
inline constexpr char16_t kCalendarEvent = 0xF274;
inline constexpr char16_t kDiscussion = 0xF0E6;

} // namespace kiru::FormGlyph
