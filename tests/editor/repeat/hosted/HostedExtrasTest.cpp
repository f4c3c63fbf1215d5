/*
 * Checks the data side of hosted calendar extras: the attendees, files, visibility and meeting
 * flag of a draft, a demo backend that answers after a delay, and the directory that suggests
 * attendees. The extras are plain values and are tested directly. The backend and the directory
 * deliver later through the Qt event loop, so those tests start a request and then pump events
 * with waitUntil until the result is there.
 */
#include "events/AttendeeDirectory.h"
#include "events/DemoGoogleCalendar.h"
#include "events/GoogleExtras.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Visibility = GoogleExtras::Visibility;

// Only the address is required; without a name the candidate holds nullopt and not an empty
// string.
AttendeeCandidate person(const char* email, std::optional<QString> name = std::nullopt, const char* phonetic = "")
{
    return AttendeeCandidate{std::move(name), QString::fromUtf8(email), QString::fromUtf8(phonetic)};
}

QStringList emails(const QList<AttendeeCandidate>& list)
{
    QStringList out;
    for (const AttendeeCandidate& c : list)
        out << c.email;
    return out;
}

// Runs the event loop in short slices, because delayed results are delivered only while it runs.
// The final call to done() still accepts a condition that became true in the last slice and
// returns false on timeout.
bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(GoogleExtras, EmptinessIgnoresTheLinkAndTheTypedText)
{
    GoogleExtras e;
    EXPECT_TRUE(e.isEmpty());
    e.meetLink = QStringLiteral("https://meet.example/x");
    e.typingAttendee = QStringLiteral("a@b.c");
    EXPECT_TRUE(e.isEmpty());
    // Each entry fills one field of a fresh object, proving that this field alone makes the extras
    // non-empty.
    const std::function<void(GoogleExtras&)> fills[] = {
        [](GoogleExtras& x) { x.meet = true; },
        [](GoogleExtras& x) { x.visibility = Visibility::Private; },
        [](GoogleExtras& x) {
            x.attendees.append({QStringLiteral("a@b.c"), {}, {}});
        },
        [](GoogleExtras& x) {
            x.attachments.append({{}, QStringLiteral("t"), QStringLiteral("u"), {}});
        },
        [](GoogleExtras& x) { x.pendingFiles.append(QStringLiteral("file:///tmp/a.pdf")); },
    };
    for (const auto& fill : fills) {
        GoogleExtras x;
        fill(x);
        EXPECT_FALSE(x.isEmpty());
    }
}

TEST(GoogleExtras, TypedAttendeesAreCheckedTrimmedAndAddedOnce)
{
    // The check is loose: an at sign and a dot in either order are enough, but both are needed and
    // a space inside rules the text out.
    EXPECT_TRUE(GoogleExtras::looksLikeEmail(QStringLiteral("@.")));
    EXPECT_TRUE(GoogleExtras::looksLikeEmail(QStringLiteral(".x@")));
    EXPECT_FALSE(GoogleExtras::looksLikeEmail(QStringLiteral("a@example")));
    EXPECT_FALSE(GoogleExtras::looksLikeEmail(QStringLiteral("a b@example.com")));

    GoogleExtras e;
    // Outer spaces and tabs are cut before the address is stored, while its letter case is kept as
    // typed.
    e.typingAttendee = QStringLiteral(" \tSato@Example.com  ");
    EXPECT_EQ(e.commitTyping(), std::nullopt);
    ASSERT_EQ(e.attendees.size(), 1);
    EXPECT_EQ(e.attendees[0].email, QStringLiteral("Sato@Example.com"));
    EXPECT_EQ(e.typingAttendee, QString());

    // Addresses are compared without regard to case. A repeat is no error: the text is cleared as
    // if it had been added, and the list stays at one.
    e.typingAttendee = QStringLiteral("sato@example.COM");
    EXPECT_EQ(e.commitTyping(), std::nullopt);
    EXPECT_EQ(e.attendees.size(), 1);
    EXPECT_EQ(e.typingAttendee, QString());

    // On an error the typed text stays exactly as it was, outer spaces included, so the user can
    // correct it. Only the message quotes the trimmed form.
    for (const QString& bad : {QStringLiteral(" a b@c.d "), QStringLiteral("nobody.example")}) {
        e.typingAttendee = bad;
        EXPECT_EQ(e.commitTyping(),
                  QStringLiteral("出席者の「%1」は、メールアドレスの形式が正しくありません").arg(bad.trimmed()));
        EXPECT_EQ(e.typingAttendee, bad);
    }
    // Blank text counts as nothing typed: no error, no attendee, and the text is left alone.
    e.typingAttendee = QStringLiteral("   ");
    EXPECT_EQ(e.commitTyping(), std::nullopt);
    EXPECT_EQ(e.typingAttendee, QStringLiteral("   "));
    EXPECT_EQ(e.attendees.size(), 1);
}

TEST(GoogleExtras, LabelsAndRawValuesAreExact)
{
    EXPECT_EQ(GoogleExtras::responseLabel(QStringLiteral("accepted")), QStringLiteral("参加"));
    EXPECT_EQ(GoogleExtras::responseLabel(QStringLiteral("needsAction")), QStringLiteral("未回答"));
    // Raw values match by exact case; an unknown or absent one has no label.
    EXPECT_EQ(GoogleExtras::responseLabel(QStringLiteral("Accepted")), std::nullopt);
    EXPECT_EQ(GoogleExtras::responseLabel(std::nullopt), std::nullopt);
    EXPECT_EQ(GoogleExtras::visibilityFromRaw(QStringLiteral("public")), Visibility::Public);
    EXPECT_EQ(GoogleExtras::visibilityFromRaw(QStringLiteral("Public")), std::nullopt);
    EXPECT_EQ(GoogleCalendarError::api(404, QStringLiteral("Not Found")).description(),
              QStringLiteral("Google からエラーが返りました（404）: Not Found"));
}

TEST(DemoGoogleCalendar, VisibilityAndDelayComeFromTheRunsValues)
{
    EXPECT_EQ(DemoGoogleCalendar::visibility(QStringLiteral("public")), Visibility::Public);
    // Anything but an exact known value falls back to private.
    EXPECT_EQ(DemoGoogleCalendar::visibility(QStringLiteral("PUBLIC")), Visibility::Private);
    EXPECT_EQ(DemoGoogleCalendar::visibility(std::nullopt), Visibility::Private);
    // The text is in seconds and the result in milliseconds. Text that is no number, negative or
    // non-finite values and ones far too large give no delay.
    EXPECT_EQ(DemoGoogleCalendar::delayMs(QStringLiteral("0.5")), 500);
    for (const char* none : {"x", "-1", "inf", "nan", "1e300"})
        EXPECT_EQ(DemoGoogleCalendar::delayMs(QString::fromUtf8(none)), std::nullopt) << none;

    DemoGoogleCalendar demo(QStringLiteral("0.2"), QStringLiteral("public"));
    QObject context;
    std::optional<GoogleCalendarBackend::Loaded> loaded;
    QElapsedTimer clock;
    clock.start();
    // The callback must not run inside load() itself, which the check right after it proves.
    demo.load({}, QStringLiteral("uid-1"), &context, [&](const auto& r) {
        loaded = std::get<GoogleCalendarBackend::Loaded>(r);
    });
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    // The delay is 200 ms; the lower bound of 150 leaves room for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(loaded->ref, (GoogleEventRef{QStringLiteral("demo"), QStringLiteral("uid-1")}));
    EXPECT_EQ(loaded->extras.visibility, Visibility::Public);
    EXPECT_EQ(loaded->extras.attendees.size(), 2);
    EXPECT_TRUE(loaded->extras.meet);

    // A context that is gone hears nothing.
    bool heard = false;
    {
        QObject gone;
        demo.load({}, QStringLiteral("uid-2"), &gone, [&](const auto&) { heard = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

TEST(AttendeeDirectory, RanksPrefixesThenWordsThenAnyMatchInCodePointOrder)
{
    AttendeeDirectory d;
    // The seven entries cover each rank, one duplicate that differs only in case, and one address
    // that the search below excludes.
    d.setLoader([] {
        return QList<AttendeeCandidate>{
            person("zeta@example.com", QStringLiteral("Ken Tanaka")),
            person("tanaka@example.com"),
            person("ota@example.com", QStringLiteral("Ota"), "おおた たなか"),
            person("TANAKA2@example.com"),
            person("mitanaka@example.com"),
            person("Tanaka@example.com", QStringLiteral("dup")),
            person("skip@example.com", QStringLiteral("Tanaka Skip")),
        };
    });
    d.loadIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return d.isLoaded(); }));
    // The second "tanaka@" address is a repeat of the first and is dropped.
    EXPECT_EQ(d.all().size(), 6);
    // The query is trimmed, the full-width space included, and compared without case. Two
    // addresses start with it, and TANAKA2 comes first because capital T has the lower code point.
    // Then comes zeta, where a word of the name starts with it, and last mitanaka, which only
    // contains it.
    EXPECT_EQ(emails(d.search(QStringLiteral("\u3000 TANAKA\t"), {QStringLiteral("skip@example.com")})),
              (QStringList{"TANAKA2@example.com", "tanaka@example.com", "zeta@example.com", "mitanaka@example.com"}));
    // The match comes from the phonetic reading, since the name is written in Latin letters.
    EXPECT_EQ(emails(d.search(QStringLiteral("おおた"), {})), QStringList{"ota@example.com"});
    // A blank query suggests nobody, not everybody.
    EXPECT_TRUE(d.search(QStringLiteral("  \u3000"), {}).isEmpty());

    AttendeeDirectory many;
    many.setLoader([] {
        QList<AttendeeCandidate> out;
        for (const char* e :
             {"j@x.jp", "c@x.jp", "h@x.jp", "a@x.jp", "i@x.jp", "B@x.jp", "e@x.jp", "g@x.jp", "d@x.jp", "f@x.jp"})
            out << person(e);
        return out;
    });
    many.loadIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return many.isLoaded(); }));
    // All ten addresses contain "@x", but a search returns at most six. Capital B sorts before
    // small a by code point, and g to j fall off the end.
    EXPECT_EQ(emails(many.search(QStringLiteral("@x"), {})),
              (QStringList{"B@x.jp", "a@x.jp", "c@x.jp", "d@x.jp", "e@x.jp", "f@x.jp"}));
}

TEST(AttendeeDirectory, AChangeDuringALoadMakesTheNextLoadReadAgain)
{
    AttendeeDirectory d;
    int reads = 0;
    d.setLoader([&reads] {
        ++reads;
        return QList<AttendeeCandidate>{person("a@example.com", QStringLiteral("佐藤 一郎"))};
    });
    // The change arrives while the first read is under way. That read still finishes, so
    // isLoading() turns false, but its result does not count as loaded.
    d.loadIfNeeded();
    d.invalidate();
    ASSERT_TRUE(waitUntil([&] { return !d.isLoading(); }));
    EXPECT_FALSE(d.isLoaded());
    d.loadIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return d.isLoaded(); }));
    // One read was made stale and one was kept.
    EXPECT_EQ(reads, 2);
    // Once loaded, a further call starts nothing.
    d.loadIfNeeded();
    EXPECT_FALSE(d.isLoading());
    // A name with a space gives the part before it; without a name the initials come from the
    // address.
    EXPECT_EQ(d.all()[0].initials(), QStringLiteral("佐藤"));
    EXPECT_EQ(person("ab@x.jp").initials(), QStringLiteral("ab"));
}
