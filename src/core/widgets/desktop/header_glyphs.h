#pragma once

namespace kiru::HeaderGlyph {

// Icons of the desktop chrome, as glyphs of the app's icon font (Font
// Awesome 4.7), chosen to match the menu entries they stand beside.
inline constexpr char16_t kHub = 0xF0E8;          // sitemap
inline constexpr char16_t kStorefront = 0xF291;   // shopping basket
inline constexpr char16_t kStar = 0xF006;         // star outline
inline constexpr char16_t kGavel = 0xF0E3;
inline constexpr char16_t kHandHeart = 0xF004;    // heart
inline constexpr char16_t kQuiz = 0xF29C;         // question in a circle
inline constexpr char16_t kForum = 0xF0E6;        // speech bubbles
inline constexpr char16_t kEvent = 0xF073;        // calendar
inline constexpr char16_t kTrophy = 0xF091;
inline constexpr char16_t kBook = 0xF02D;
inline constexpr char16_t kRaisedHand = 0xF256;   // open hand
inline constexpr char16_t kHeartOutline = 0xF08A;
inline constexpr char16_t kSwap = 0xF0EC;         // two arrows
inline constexpr char16_t kPdf = 0xF1C1;
inline constexpr char16_t kBookOnline = 0xF046;   // checked box
inline constexpr char16_t kWallet = 0xF09D;       // card
inline constexpr char16_t kBag = 0xF290;          // shopping bag
inline constexpr char16_t kHandshake = 0xF2B5;
inline constexpr char16_t kCampaign = 0xF0A1;     // bullhorn
inline constexpr char16_t kPlusCircle = 0xF055;
inline constexpr char16_t kOpenBook = 0xF02D;
inline constexpr char16_t kTicket = 0xF145;
inline constexpr char16_t kChatBubble = 0xF0E5;
inline constexpr char16_t kGear = 0xF013;
inline constexpr char16_t kDashboard = 0xF0E4;
inline constexpr char16_t kPerson = 0xF007;
inline constexpr char16_t kPersonOutline = 0xF2C0;
inline constexpr char16_t kMail = 0xF0E0;
inline constexpr char16_t kLogout = 0xF08B;
inline constexpr char16_t kMenu = 0xF0C9;         // three lines
inline constexpr char16_t kSearch = 0xF002;
inline constexpr char16_t kChevronDown = 0xF078;
inline constexpr char16_t kChevronUp = 0xF077;
inline constexpr char16_t kChevronRight = 0xF054;
inline constexpr char16_t kClose = 0xF00D;
inline constexpr char16_t kRenew = 0xF021;
inline constexpr char16_t kHeadphones = 0xF025;
inline constexpr char16_t kFacebook = 0xF09A;
inline constexpr char16_t kTwitter = 0xF099;
inline constexpr char16_t kInstagram = 0xF16D;
inline constexpr char16_t kLinkedIn = 0xF0E1;
inline constexpr char16_t kTelegram = 0xF2C6;

} // namespace kiru::HeaderGlyph
