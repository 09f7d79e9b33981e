#pragma once

// Tests judge order and sameness with generous deadlines. A few also judge
// how closely two engines keep to one moment (a frame apart at 30 pictures a
// second), which a ThreadSanitizer build, several times slower, misses for
// speed alone: there those checks are left to the ordinary build, so that a
// failure under the sanitizer means a race. Its deadlines grow by `slowdown`.

#if defined(__SANITIZE_THREAD__)
#define VELMOR_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMOR_TEST_TSAN 1
#endif
#endif

namespace testTiming {

#ifdef VELMOR_TEST_TSAN
constexpr bool threadSanitizer = true;
#else
constexpr bool threadSanitizer = false;
#endif

constexpr int slowdown = threadSanitizer ? 4 : 1;
constexpr int scaled(int ms) { return ms * slowdown; }

constexpr const char* leftToTheOrdinaryBuild =
    "judges timing, which the ordinary build does; under ThreadSanitizer only races count";

}  // namespace testTiming
