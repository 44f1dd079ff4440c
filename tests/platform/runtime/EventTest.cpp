#include "platform/runtime/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(EventTest, ACopiedEventAndANestedRaiseKeepTheirOwnLists) {
    Event<> event;
    std::vector<std::string> calls;
    int first = 0, second = 0, nested = 0;
    event.Add(&first, &first, [&] {
        calls.push_back("first");
        if (nested++ == 0) {
            event.RemoveAll(&second);
            event.Raise();
        }
    });
    event.Add(&second, &second, [&] { calls.push_back("second"); });
    const Event<> copy = event;
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}))
        << "the nested raise saw the list without `second`, the outer one the list it began with";
    calls.clear();
    copy.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "the copy kept both";
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(copy.Count(), 2u);
}

} // namespace
