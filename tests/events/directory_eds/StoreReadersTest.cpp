/*
 * Reads mail addresses from contacts and from attendees of past events in a live store, and checks
 * how AttendeeDirectory merges and ranks them. The fixture makes an address book, and a calendar
 * where a test needs one, and puts a random token into each address it builds. Results pass
 * through mine(), which keeps only addresses with that token, because the readers return what
 * every book and calendar holds. Writes are retried until the store accepts them. One test needs
 * no store and feeds the address rules directly.
 */
#include "events/AttendeeDirectory.h"
#include "events/eds/EdsContactsReader.h"
#include "events/eds/EdsPastAttendees.h"
#include "support/EdsAdmin.h"
#include "support/EdsBooks.h"
#include "support/WaitUntil.h"

#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The body is placed straight before END:VCARD, so each of its lines must bring its own CRLF.
QString vcard(const QString& body)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + body + QStringLiteral("END:VCARD\r\n");
}

/// A scratch address book (and calendar) whose addresses all carry one unique token, so the candidates of other books
/// (the system one, other tests') are told apart.
class StoreReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here still leads to TearDown, which is why both ids are tested for being empty
        // there.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
        m_token = QUuid::createUuid().toString(QUuid::Id128).left(8);
        m_book = EdsBooks::createLocal(QStringLiteral("Contacts ") + m_token);
        ASSERT_FALSE(m_book.isEmpty());
    }
    void TearDown() override
    {
        if (!m_book.isEmpty())
            EdsBooks::remove(m_book);
        if (!m_calendar.isEmpty())
            EdsAdmin::removeCalendar(m_calendar);
    }

    QString address(const char* local, const char* domain = "example.com") const
    {
        return QString::fromUtf8(local) + QLatin1Char('+') + m_token + QLatin1Char('@') + QString::fromUtf8(domain);
    }

    void add(const QStringList& cards)
    {
        // The book's backend starts a moment after the registry lists it.
        QString error;
        // addContacts returns an error text that is empty on success. The write is tried again for
        // up to ten seconds, and the last error is printed if none succeeds.
        ASSERT_TRUE(waitUntil([&] { return (error = EdsBooks::addContacts(m_book, cards)).isEmpty(); }, 10000))
            << qPrintable(error);
    }

    /// This book's candidates.
    QList<AttendeeCandidate> mine(const QList<AttendeeCandidate>& all) const
    {
        QList<AttendeeCandidate> out;
        for (const AttendeeCandidate& c : all)
            if (c.email.contains(m_token))
                out.append(c);
        return out;
    }

    /// Writes events into a scratch calendar of their own.
    void addEvents(const QString& vevents)
    {
        // The id is stored before anything is written, so TearDown removes the calendar even when
        // the write below fails.
        m_calendar = EdsAdmin::createLocalCalendar(QStringLiteral("Past ") + m_token);
        ASSERT_FALSE(m_calendar.isEmpty());
        const QString ics = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n") + vevents +
                            QStringLiteral("END:VCALENDAR\r\n");
        QString error;
        ASSERT_TRUE(waitUntil([&] { return (error = EdsAdmin::writeRaw(m_calendar, ics)).isEmpty(); }, 10000))
            << qPrintable(error);
    }

    /// An event that starts `days` from now (negative: in the past), with these ATTENDEE lines.
    QString event(const char* uid, int days, const QString& attendees) const
    {
        // The time is written in UTC with a Z, so the distance from now does not depend on the
        // zone of the machine.
        const QString start =
            QDateTime::currentDateTimeUtc().addDays(days).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        // The four values are filled in by one call, in a single pass, so a percent sign inside
        // the attendee lines is not taken for a placeholder. Attendee lines must end in CRLF.
        return QStringLiteral("BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:%3\r\n"
                              "DURATION:PT1H\r\nSUMMARY:Meeting\r\n%4END:VEVENT\r\n")
            .arg(QString::fromUtf8(uid), m_token, start, attendees);
    }

    QString m_token;
    QString m_book;
    QString m_calendar;
};

TEST_F(StoreReadersTest, ReadsEveryAddressWithNameAndReadingAndSkipsNonAddresses)
{
    const QString longName(10000, QLatin1Char('W'));
    // The address without @ carries the token too, so mine() would keep it and the count would be
    // eight if the reader let it through.
    add({
        vcard(QStringLiteral("FN:Ada Lovelace\r\nN:Lovelace;Ada;;;\r\nX-PHONETIC-LAST-NAME:ラブレス\r\n"
                             "X-PHONETIC-FIRST-NAME:エイダ\r\nEMAIL;TYPE=HOME:%1\r\nEMAIL;TYPE=WORK:%2\r\n"
                             "EMAIL:%3\r\n")
                  .arg(address("ada"), address("Ada.L", "Work.example"), address("ada3"))),
        vcard(QStringLiteral("FN:%1\r\nEMAIL:%2\r\n").arg(longName, address("long"))),
        vcard(QStringLiteral("FN:No At\r\nEMAIL:noat-%1\r\nEMAIL: \r\nEMAIL:%2\r\n").arg(m_token, address("at"))),
        vcard(
            QStringLiteral("N:Hopper;Grace;;;\r\nX-PHONETIC-LAST-NAME:ホッパー\r\nEMAIL:%1\r\n").arg(address("grace"))),
        vcard(QStringLiteral("EMAIL:%1\r\n").arg(address("nameless"))),
        vcard(QStringLiteral("FN:No Mail\r\nTEL:123\r\n")),
    });

    QHash<QString, AttendeeCandidate> byAddress;
    const QList<AttendeeCandidate> read = mine(EdsContactsReader::read());
    for (const AttendeeCandidate& c : read)
        byAddress.insert(c.email, c);
    // The size is taken from the list and not from the hash, where two candidates with the same
    // address would fall together.
    ASSERT_EQ(read.size(), 7) << "three of Ada's, the long name, the one address with @, Grace, the nameless";

    // The second address has capitals in both parts and must come back exactly as written.
    for (const QString& a : {address("ada"), address("Ada.L", "Work.example"), address("ada3")}) {
        ASSERT_TRUE(byAddress.contains(a)) << qPrintable(a);
        EXPECT_EQ(byAddress[a].name, QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(byAddress[a].phonetic, QStringLiteral("ラブレス エイダ"));
    }
    EXPECT_EQ(byAddress[address("long")].name, longName);
    EXPECT_TRUE(byAddress.contains(address("at")));
    // This card has no FN line; the name is put together from N, given name first.
    EXPECT_EQ(byAddress[address("grace")].name, QStringLiteral("Grace Hopper"));
    // The reading is family name, space, given name. The space stays when the given name is
    // absent, but a card with no reading at all gives an empty string, as the last check shows.
    EXPECT_EQ(byAddress[address("grace")].phonetic, QStringLiteral("ホッパー "));
    // A missing name is nullopt, not an empty string, so callers can tell the two apart.
    EXPECT_EQ(byAddress[address("nameless")].name, std::nullopt);
    EXPECT_EQ(byAddress[address("nameless")].phonetic, QString());
}

TEST_F(StoreReadersTest, DirectoryRanksWhatTheBooksHold)
{
    const QString longName = QStringLiteral("Zed ") + QString(10000, QLatin1Char('q'));
    add({
        vcard(QStringLiteral("FN:Ada Lovelace\r\nX-PHONETIC-LAST-NAME:ラブレス\r\nX-PHONETIC-FIRST-NAME:エイダ\r\n"
                             "EMAIL:%1\r\nEMAIL:%2\r\n")
                  .arg(address("ada"), address("lovelace.a"))),
        vcard(QStringLiteral("FN:Bo Lovelace\r\nEMAIL:%1\r\n").arg(address("bo"))),
        vcard(QStringLiteral("FN:Dup One\r\nEMAIL:%1\r\n").arg(address("dup"))),
        vcard(QStringLiteral("FN:Dup Two\r\nEMAIL:%1\r\n").arg(address("DUP"))),
        vcard(QStringLiteral("FN:%1\r\nEMAIL:%2\r\n").arg(longName, address("zed"))),
    });

    AttendeeDirectory directory;
    // The loader filters by token, so the directory never sees candidates of other books and the
    // exact result lists below hold. Loading may finish later, hence the wait for isLoaded().
    directory.setLoader([this] { return mine(EdsContactsReader::read()); });
    directory.loadIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return directory.isLoaded(); }));

    // The same address in two contacts is one candidate, whatever its case.
    int dups = 0;
    // The id of a candidate is its lower-case address, so dup and DUP share one. The address
    // itself keeps its case.
    for (const AttendeeCandidate& c : directory.all())
        dups += c.id() == address("dup").toLower() ? 1 : 0;
    EXPECT_EQ(dups, 1);

    // Returns the addresses in rank order. The excluded set is matched against ids, so callers
    // must pass lower-case addresses.
    const auto emails = [&](const QString& q, const QSet<QString>& excluding = {}) {
        QStringList out;
        for (const AttendeeCandidate& c : directory.search(q, excluding))
            out << c.email;
        return out;
    };
    // An address beginning with the text ranks before names whose second word does; ties by address.
    EXPECT_EQ(emails(QStringLiteral("  LOVELACE\t")),
              QStringList({address("lovelace.a"), address("ada"), address("bo")}));
    // The reading is searched, and present attendees are left out.
    EXPECT_EQ(emails(QStringLiteral("ラブ"), {address("ada").toLower()}), QStringList({address("lovelace.a")}));
    // A ten-thousand-character name is found by its words and by what it contains.
    EXPECT_EQ(emails(QString(5000, QLatin1Char('q'))), QStringList({address("zed")}));
    EXPECT_EQ(emails(QStringLiteral("zed")), QStringList({address("zed")}));
    // Blank text is trimmed to nothing and finds nothing, not everyone.
    EXPECT_TRUE(emails(QStringLiteral("   ")).isEmpty());
}

TEST(PastAttendees, TakesMailAddressesAndNamesThatSayMore)
{
    const QSet<QString> own{QStringLiteral("me@example.com")};
    // Nine entries go in and five come out. The scheme is matched in any case and %2B is decoded
    // to a plus. A blank name, or one equal to the address, becomes nullopt. Dropped are the
    // user's own address in other capitals, the one without @, the urn although it contains an @,
    // and the empty entry.
    const QList<EdsPastAttendees::Stored> stored{
        {QStringLiteral("mailto:ann@example.com"), QStringLiteral("Ann")},
        {QStringLiteral("MAILTO:Caps@Example.com"), QString()},
        {QStringLiteral("mailto:same@example.com"), QStringLiteral("same@example.com")},
        {QStringLiteral("mailto:esc%2Bx@example.com"), QStringLiteral("  ")},
        {QStringLiteral("mailto:ME@example.com"), QStringLiteral("Me")},
        {QStringLiteral("mailto:no-at-sign"), QStringLiteral("Nobody")},
        {QStringLiteral("urn:uuid:1234@example.com"), QStringLiteral("Room")},
        {QString(), QString()},
        {QStringLiteral("mailto:long@example.com"), QString(10000, QLatin1Char('n'))},
    };
    const QList<AttendeeCandidate> expected{
        {QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QString()},
        {std::nullopt, QStringLiteral("Caps@Example.com"), QString()},
        {std::nullopt, QStringLiteral("same@example.com"), QString()},
        {std::nullopt, QStringLiteral("esc+x@example.com"), QString()},
        {QString(10000, QLatin1Char('n')), QStringLiteral("long@example.com"), QString()},
    };
    EXPECT_EQ(EdsPastAttendees::candidates(stored, own), expected);
}

TEST_F(StoreReadersTest, PastYearsAttendeesLatestFirstAndContactsWin)
{
    const auto attendee = [&](const char* local, const char* cn = nullptr) -> QString {
        return (cn ? QStringLiteral("ATTENDEE;CN=%1:mailto:").arg(QString::fromUtf8(cn))
                   : QStringLiteral("ATTENDEE:mailto:")) +
               address(local) + QStringLiteral("\r\n");
    };
    // Only the events 60 and 7 days back count: 800 days is too old and 30 days ahead is not past.
    // The address without @ carries the token, so its absence comes from the reader.
    addEvents(
        event("older", -60, attendee("pat", "Old Pat") + attendee("kim", "Kim")) +
        event("newer", -7, attendee("pat", "New Pat") + QStringLiteral("ATTENDEE:mailto:noat-%1\r\n").arg(m_token)) +
        event("ancient", -800, attendee("ancient")) + event("future", 30, attendee("future")));
    add({vcard(QStringLiteral("FN:Kim Contact\r\nEMAIL:%1\r\n").arg(address("KIM")))});

    QStringList read;
    for (const AttendeeCandidate& c : mine(EdsPastAttendees::read(QDateTime::currentDateTime())))
        read << c.name.value_or(QStringLiteral("-")) + QLatin1Char(' ') + c.email;
    // The newer event leads. Pat appears twice because the reader keeps one entry per name;
    // merging by address is left to the directory.
    EXPECT_EQ(read,
              QStringList({QStringLiteral("New Pat ") + address("pat"),
                           QStringLiteral("Old Pat ") + address("pat"),
                           QStringLiteral("Kim ") + address("kim")}));

    AttendeeDirectory directory;
    // Contacts are put before past attendees. Both spellings of Kim's address share one id, and
    // the contact's name and capitals are the ones kept.
    directory.setLoader(
        [this] { return mine(EdsContactsReader::read() + EdsPastAttendees::read(QDateTime::currentDateTime())); });
    directory.loadIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return directory.isLoaded(); }));
    QStringList found;
    for (const AttendeeCandidate& c : directory.search(QStringLiteral("k"), {}))
        found << c.name.value_or(QString()) + QLatin1Char(' ') + c.email;
    EXPECT_EQ(found, QStringList({QStringLiteral("Kim Contact ") + address("KIM")}));
    // The later name of Pat is searchable. With no hit, value(0) would give an empty address and
    // fail the check.
    EXPECT_EQ(directory.search(QStringLiteral("new pat"), {}).value(0).email, address("pat"));
}

} // namespace
