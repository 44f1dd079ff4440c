#include "platform/runtime/Event.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct Receiver {
    int calls = 0;
    void OnValue(int v) { calls += v; }
    void Other(int) { calls += 100; }
};

TEST(EventTest, RemoveThenAddNeverDoublesAListener) {
    Event<int> event;
    Receiver r;
    for (int i = 0; i < 3; ++i) {
        event.Remove(&r, &Receiver::OnValue);
        event.Add(&r, &Receiver::OnValue);
    }
    event.Add(&r, &Receiver::Other);
    event.Raise(1);
    EXPECT_EQ(r.calls, 101);

    event.Remove(&r, &Receiver::Other);
    event.Raise(1);
    EXPECT_EQ(r.calls, 102);
}

TEST(EventTest, ListenersChangedDuringARaiseTakeEffectNextTime) {
    Event<> event;
    int late = 0;
    int tag = 0;
    event.Add(&tag, &tag, [&] {
        event.Add(&late, &late, [&] { ++late; });
        event.Remove(&tag, &tag);
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
