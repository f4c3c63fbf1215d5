/*
 * Tests a wrapper around an event source that runs a given action after a write made through it.
 * The first test uses a mock to send five kinds of write through the wrapper, succeeding and
 * failing, and counts the runs. The others wrap a demo source to show that reads and writes made
 * directly on the inner source run nothing, and that an action which throws does not change what
 * the caller of the write sees.
 */
#include "notices/WatchedSource.h"
#include "events/DemoSource.h"
#include "events/SourceError.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::Return;
using ::testing::Throw;

namespace {

// Mocks the whole interface, so a call that the wrapper sends to the wrong method fails the test
// as unexpected.
class MockSource : public EventSource {
public:
    MOCK_METHOD(AccessState, requestAccess, (), (override));
    MOCK_METHOD(QList<CalInfo>, calendars, (), (override));
    MOCK_METHOD(QList<EventInfo>, events, (Instant, Instant, const QSet<QString>&), (override));
    MOCK_METHOD(QString, add, (const ParsedEvent&, const QString&, std::optional<int>), (override));
    MOCK_METHOD(QString, create, (const EventDraft&), (override));
    MOCK_METHOD(std::optional<EventInfo>, event, (const QString&), (override));
    MOCK_METHOD(EventInfo, update, (const EventInfo&, const EventDraft&, EditSpan), (override));
    MOCK_METHOD(DeletedEvent, remove, (const EventInfo&, EditSpan), (override));
    MOCK_METHOD(QString, restore, (const DeletedEvent&), (override));
    MOCK_METHOD(std::optional<CalendarRef>, defaultCalendar, (), (override));
    MOCK_METHOD(AccessState, accessNow, (), (override));
};

// One row of the write test: expect prepares the mock for success or failure, and call makes the
// matching write through the wrapper. The two must agree on the arguments, or the mock rejects the
// call.
struct Write {
    const char* name;
    std::function<void(MockSource&, bool fails)> expect;
    std::function<void(EventSource&)> call;
};

} // namespace

TEST(WatchedSource, EveryWriteRunsTheActionAfterSuccessAndFailure)
{
    const Write writes[] = {
        {"add",
         [](MockSource& m, bool fails) {
             // The id and the 5 are matched exactly, so the wrapper must pass both on unchanged.
             if (fails)
                 EXPECT_CALL(m, add(_, QString("c1"), std::optional<int>(5)))
                     .WillOnce(Throw(SourceError::calendarNotFound()));
             else
                 EXPECT_CALL(m, add(_, QString("c1"), std::optional<int>(5))).WillOnce(Return(QString("new1")));
         },
         [](EventSource& s) { EXPECT_EQ(s.add(ParsedEvent(), QStringLiteral("c1"), 5), QStringLiteral("new1")); }},
        {"create",
         [](MockSource& m, bool fails) {
             if (fails)
                 EXPECT_CALL(m, create(_)).WillOnce(Throw(SourceError::endBeforeStart()));
             else
                 EXPECT_CALL(m, create(_)).WillOnce(Return(QString("new2")));
         },
         [](EventSource& s) { EXPECT_EQ(s.create(EventDraft()), QStringLiteral("new2")); }},
        {"update",
         [](MockSource& m, bool fails) {
             // Throws a StoreError where the other rows throw a SourceError, so the action cannot
             // depend on one error type. The span differs from the one in the remove row, which
             // would expose a fixed value.
             if (fails)
                 EXPECT_CALL(m, update(_, _, EditSpan::FutureEvents)).WillOnce(Throw(StoreError(QStringLiteral("x"))));
             else
                 EXPECT_CALL(m, update(_, _, EditSpan::FutureEvents)).WillOnce(Return(EventInfo()));
         },
         [](EventSource& s) { s.update(EventInfo(), EventDraft(), EditSpan::FutureEvents); }},
        {"remove",
         [](MockSource& m, bool fails) {
             if (fails)
                 EXPECT_CALL(m, remove(_, EditSpan::ThisEvent)).WillOnce(Throw(SourceError::notWritable("x")));
             else
                 EXPECT_CALL(m, remove(_, EditSpan::ThisEvent)).WillOnce(Return(DeletedEvent()));
         },
         [](EventSource& s) { s.remove(EventInfo(), EditSpan::ThisEvent); }},
        {"restore",
         [](MockSource& m, bool fails) {
             if (fails)
                 EXPECT_CALL(m, restore(_)).WillOnce(Throw(SourceError::eventNotFound()));
             else
                 EXPECT_CALL(m, restore(_)).WillOnce(Return(QString("rec")));
         },
         [](EventSource& s) { EXPECT_EQ(s.restore(DeletedEvent()), QStringLiteral("rec")); }},
    };
    for (const Write& w : writes) {
        for (bool fails : {false, true}) {
            // A fresh mock for each round keeps expectations apart. It is destroyed at the end of
            // the round, and a write that never reached it is reported then.
            auto mock = std::make_shared<MockSource>();
            w.expect(*mock, fails);
            WatchedSource watched(mock);
            int runs = 0;
            watched.setAfterWrite([&] { ++runs; });
            // The errors thrown by the rows are all caught as UserError, so one check serves every
            // failing round.
            if (fails)
                EXPECT_THROW(w.call(watched), UserError) << w.name;
            else
                w.call(watched);
            // Exactly one run is required, after a failure too: a write that threw still has to
            // trigger the action.
            EXPECT_EQ(runs, 1) << w.name << (fails ? " failing" : " succeeding");
        }
    }
}

TEST(WatchedSource, ReadsAndDirectCallsRunNothing)
{
    auto demo = std::make_shared<DemoSource>();
    WatchedSource watched(demo);
    EXPECT_EQ(&watched.base(), demo.get());
    int runs = 0;

    // Without an action a write is just forwarded.
    EXPECT_EQ(watched.add(ParsedEvent(), QStringLiteral("c1"), std::nullopt), QStringLiteral("new1"));

    watched.setAfterWrite([&] { ++runs; });
    // The inner source is asked the same question each time, so the wrapper must hand back its
    // answers unaltered.
    EXPECT_EQ(watched.calendars(), demo->calendars());
    EXPECT_EQ(watched.requestAccess(), AccessState::Granted);
    EXPECT_EQ(watched.accessNow(), AccessState::Granted);
    EXPECT_EQ(watched.defaultCalendar(), demo->defaultCalendar());
    EXPECT_EQ(watched.event(QStringLiteral("e2")), demo->event(QStringLiteral("e2")));
    const QSet<QString> c1{QStringLiteral("c1")};
    EXPECT_EQ(watched.events(Instant::fromMs(0), DemoSource::now().addMs(86'400'000LL * 60), c1),
              demo->events(Instant::fromMs(0), DemoSource::now().addMs(86'400'000LL * 60), c1));
    // These two changes bypass the wrapper and so must not count, even though they alter the same
    // source.
    demo->add(ParsedEvent(), QStringLiteral("c1"), std::nullopt);
    demo->remoteChange(QStringLiteral("delete:移動"));
    EXPECT_EQ(runs, 0);

    // Shows that the action was in place all along; without it the 0 above could mean that it had
    // never been set.
    watched.create(EventDraft());
    EXPECT_EQ(runs, 1);
}

TEST(WatchedSource, AFailingActionLeavesTheWriteOutcomeAlone)
{
    auto demo = std::make_shared<DemoSource>();
    WatchedSource watched(demo);
    int runs = 0;
    watched.setAfterWrite([&] {
        // Counted before the throw, so a run is recorded although the action fails.
        ++runs;
        throw StoreError(QStringLiteral("baseline"));
    });
    EXPECT_EQ(watched.add(ParsedEvent(), QStringLiteral("c1"), std::nullopt), QStringLiteral("new1"));
    EXPECT_EQ(runs, 1);

    // Written as try and catch so that the kind of the error can be inspected. FAIL() leaves the
    // test if nothing is thrown. The write and the action both fail here, and the write's error
    // has to win.
    try {
        watched.restore(DeletedEvent());
        FAIL() << "the restore must fail";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.kind(), SourceError::Kind::EventNotFound) << "the write's own error is passed on";
    }
    // The second run belongs to the failed restore, so an action that threw once is still called
    // the next time.
    EXPECT_EQ(runs, 2);
}
