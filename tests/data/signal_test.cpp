/*
 * Checks the lifetime rules of Signal and Subscription: callbacks are called in the order they
 * were connected while their Subscription lives, and not after it is destroyed, whether that
 * happens between Emits or during one. A Subscription may also outlive its Signal and still be
 * reset.
 */
#include "data/signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace data {
namespace {

TEST(Signal, ObserversHearNoticesWhileTheirSubscriptionLives) {
    Signal<int> signal;
    std::vector<int> heard;
    {
        Subscription first = signal.Connect([&](int value) { heard.push_back(value); });
        Subscription second = signal.Connect([&](int value) { heard.push_back(10 * value); });
        signal.Emit(1);
    }
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10}));
}

TEST(Signal, AnObserverDestroyedDuringANoticeIsNotCalled) {
    Signal<> signal;
    int later_calls = 0;
    std::optional<Subscription> later;
    // This callback destroys the next one's Subscription during the same Emit, so that one must be
    // skipped.
    Subscription first = signal.Connect([&] { later.reset(); });
    later = signal.Connect([&] { ++later_calls; });
    signal.Emit();
    EXPECT_EQ(later_calls, 0);
}

TEST(Signal, ASubscriptionOutlivingItsSignalDetachesSafely) {
    Subscription subscription;
    {
        Signal<> signal;
        subscription = signal.Connect([] {});
    }
    subscription.Reset();
    EXPECT_FALSE(subscription.Connected());
}

}  // namespace
}  // namespace data
