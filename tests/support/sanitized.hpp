#pragma once

namespace test_support {

// Whether this test program is built with AddressSanitizer, whose runtime reserves address
// space and keeps freed memory in quarantine: limits and measures of memory mean nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace test_support
