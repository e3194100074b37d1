#pragma once
// Whether this test, and so the program it starts, is built with
// AddressSanitizer. Its runtime probes memory through a pipe of its own and
// takes a failing probe as a fault, so such a build cannot run out of file
// descriptors or under failing writes.

namespace quorbit::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
inline constexpr bool kSanitizedBuild = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitizedBuild = false;
#endif

} // namespace quorbit::test
