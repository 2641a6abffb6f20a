#pragma once

namespace kiru::ProfileGlyph {

// Icons of the account pages, as glyphs of the app's icon font (Font
// Awesome 4.7), chosen to match the entries they stand beside.
inline constexpr char16_t kDashboard = 0xF0E4;
inline constexpr char16_t kBell = 0xF0F3;
inline constexpr char16_t kMessage = 0xF075; // speech bubble
inline constexpr char16_t kAddBox = 0xF0FE;  // plus in a square
inline constexpr char16_t kBook = 0xF02D;
inline constexpr char16_t kRaisedHand = 0xF256; // open hand
inline constexpr char16_t kHeart = 0xF004;
inline constexpr char16_t kSwap = 0xF0EC;       // two arrows
inline constexpr char16_t kUploadFile = 0xF093; // upload
inline constexpr char16_t kLibrary = 0xF02E;    // bookmark
inline constexpr char16_t kPdf = 0xF1C1;
inline constexpr char16_t kRenew = 0xF021;
inline constexpr char16_t kWallet = 0xF09D;  // card
inline constexpr char16_t kPremium = 0xF219; // diamond
inline constexpr char16_t kShoppingCart = 0xF07A;
inline constexpr char16_t kHandshake = 0xF2B5;
inline constexpr char16_t kPeople = 0xF0C0;
inline constexpr char16_t kLocalLibrary = 0xF19C; // columned building
inline constexpr char16_t kStorefront = 0xF291;   // basket
inline constexpr char16_t kPersonSearch = 0xF2C0; // person outline
inline constexpr char16_t kSparkle = 0xF0D0;      // magic wand
inline constexpr char16_t kNumeralOne = 0xF292;   // hash
inline constexpr char16_t kStore = 0xF290;        // shopping bag
inline constexpr char16_t kTicket = 0xF145;
inline constexpr char16_t kQuiz = 0xF29C;     // question in a circle
inline constexpr char16_t kEvent = 0xF073;    // calendar
inline constexpr char16_t kForum = 0xF0E6;    // speech bubbles
inline constexpr char16_t kPayments = 0xF0D6; // banknote
inline constexpr char16_t kBlock = 0xF05E;    // ban
inline constexpr char16_t kPerson = 0xF007;
inline constexpr char16_t kLock = 0xF023;
inline constexpr char16_t kUnlock = 0xF09C;        // lock open: a new password
inline constexpr char16_t kDeleteForever = 0xF1F8; // trash
inline constexpr char16_t kHelp = 0xF059;          // question in a filled circle
inline constexpr char16_t kInfo = 0xF05A;
inline constexpr char16_t kSystemUpdate = 0xF019; // download
inline constexpr char16_t kPrivacy = 0xF132;      // shield
inline constexpr char16_t kGavel = 0xF0E3;
inline constexpr char16_t kWarning = 0xF071;
inline constexpr char16_t kCamera = 0xF030;
inline constexpr char16_t kPhotoLibrary = 0xF03E; // picture
inline constexpr char16_t kPencil = 0xF040;
inline constexpr char16_t kPlace = 0xF041; // map marker
inline constexpr char16_t kCity = 0xF1AD;  // building
inline constexpr char16_t kMap = 0xF279;
inline constexpr char16_t kPhone = 0xF095;
inline constexpr char16_t kSave = 0xF0C7; // floppy disk
inline constexpr char16_t kCheckCircle = 0xF058;
inline constexpr char16_t kChevronRight = 0xF054;
inline constexpr char16_t kSupportAgent = 0xF1CD; // life ring
inline constexpr char16_t kSearch = 0xF002;
inline constexpr char16_t kHeadset = 0xF025; // headphones
inline constexpr char16_t kEnvelope = 0xF0E0;
inline constexpr char16_t kChatBubble = 0xF0E5; // speech bubble outline
inline constexpr char16_t kSend = 0xF1D8;       // paper plane
inline constexpr char16_t kOpenBook = 0xF02D;
inline constexpr char16_t kHub = 0xF0E8; // sitemap
inline constexpr char16_t kMobile = 0xF10B;
inline constexpr char16_t kShield = 0xF132;
inline constexpr char16_t kStar = 0xF006; // star outline
inline constexpr char16_t kHeartOutline = 0xF08A;
inline constexpr char16_t kInventory = 0xF187; // archive box
inline constexpr char16_t kChatOutline = 0xF0E5;

} // namespace kiru::ProfileGlyph
