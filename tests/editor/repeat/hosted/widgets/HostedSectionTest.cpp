/*
 * Drives the editor section for hosted extras with real widgets and simulated keys and clicks. The
 * section holds no draft of its own: it reads and writes m_extras through a binding, so the tests
 * act on widgets and then look at m_extras. Suggestions come from the process-wide attendee
 * directory, which SetUp fills before a section is made. The load state and access flag passed to
 * make() decide which content is built.
 */
#include "editor/widgets/HostedSection.h"
#include "events/AttendeeDirectory.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A section over a draft's extras in a window, with rows that are just their content.
class Section : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory is shared by the whole process and may still hold an earlier list. The new
        // loader therefore has to be followed by invalidate() before loadIfNeeded(), or the load
        // could be taken as already done.
        AttendeeDirectory& directory = AttendeeDirectory::shared();
        directory.setLoader([] {
            return QList<AttendeeCandidate>{
                {QStringLiteral("佐藤 一郎"), QStringLiteral("sato@example.com"), QString()},
                {QStringLiteral("佐野"), QStringLiteral("sano@example.com"), QString()},
                {std::nullopt, QStringLiteral("satoko@example.jp"), QString()},
            };
        });
        directory.invalidate();
        directory.loadIfNeeded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return directory.isLoaded(); }, 5000));
        m_window.resize(600, 500);
        m_window.show();
    }
    HostedSection* make(GoogleLoadState state = GoogleLoadState::idle(), bool access = true)
    {
        // The getter hands out the current extras, or nullopt when there are none. The setter
        // ignores writes in that state, so a late write from a widget cannot bring removed extras
        // back.
        HostedSection::Binding binding{[this] { return m_extras; },
                                       [this](const GoogleExtras& e) {
                                           if (m_extras)
                                               m_extras = e;
                                       }};
        // The window is the parent and deletes the section, so tests keep plain pointers and may
        // make several sections side by side.
        auto* s = new HostedSection(
            binding,
            state,
            access,
            false,
            [this] { ++m_retries; },
            [](const QString&, QWidget* content) { return content; },
            &m_window);
        s->show();
        return s;
    }
    // Collects the texts of all nested labels and buttons, whether or not they are showing, so a
    // hit proves that a widget exists and not that it can be seen.
    QStringList texts(QWidget* w) const
    {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            out << l->text();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            out << b->text();
        return out;
    }
    // Selecting everything first makes the new text replace the old. The whole string travels in
    // one key event, so the field changes once and not letter by letter.
    void type(HostedSection* s, const QString& text)
    {
        s->attendeeField()->setFocus();
        QApplication::processEvents();
        s->attendeeField()->selectAll();
        QTest::sendKeyEvent(QTest::Press, s->attendeeField(), Qt::Key_unknown, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, s->attendeeField(), Qt::Key_unknown, text, Qt::NoModifier);
    }

    std::optional<GoogleExtras> m_extras = GoogleExtras();
    int m_retries = 0;
    // Declared last so that it is destroyed first: its child sections hold callbacks that refer to
    // m_extras and m_retries.
    QWidget m_window;
};

} // namespace

TEST_F(Section, EachLoadStateShowsItsOwnContent)
{
    // Without access the section offers only the way to the settings, and attendeeField() is null,
    // so callers must check it.
    HostedSection* none = make(GoogleLoadState::idle(), false);
    EXPECT_TRUE(texts(none).contains(QStringLiteral("設定を開く")));
    EXPECT_EQ(none->attendeeField(), nullptr);

    HostedSection* failed = make(GoogleLoadState::failed(QStringLiteral("読めません")));
    EXPECT_TRUE(texts(failed).contains(QStringLiteral("読めません")));
    // The button is found by its text; its click must reach the retry callback exactly once.
    for (QPushButton* b : failed->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("再読み込み"))
            b->click();
    }
    EXPECT_EQ(m_retries, 1);

    HostedSection* loading = make(GoogleLoadState::loading());
    EXPECT_TRUE(texts(loading).contains(QStringLiteral("読み込み中…")));
    // While loading, the field is already built but disabled, unlike the states where it is
    // missing.
    ASSERT_NE(loading->attendeeField(), nullptr);
    EXPECT_FALSE(loading->attendeeField()->isEnabled());

    // With no extras behind the binding the section is built but stays without any text.
    m_extras.reset();
    HostedSection* empty = make();
    EXPECT_EQ(empty->attendeeField(), nullptr);
    EXPECT_TRUE(texts(empty).isEmpty());
}

TEST_F(Section, TypedAddressesAreCheckedBeforeTheyAreAdded)
{
    m_extras->attendees.append({QStringLiteral("Kato@Example.com"), QString(), QStringLiteral("accepted")});
    HostedSection* s = make();
    // The attendee has an empty name, so the address appears in brackets.
    EXPECT_TRUE(texts(s).contains(QStringLiteral("（Kato@Example.com）")));
    EXPECT_TRUE(texts(s).contains(QStringLiteral("参加")));
    // Measured relative to the section: the add button stays hidden while the field is empty.
    EXPECT_FALSE(s->addButton()->isVisibleTo(s));

    // A repeat that differs only in case is reported here, whereas commitTyping() on the extras
    // accepts it silently.
    type(s, QStringLiteral("kato@example.COM"));
    EXPECT_TRUE(s->addButton()->isVisibleTo(s));
    QTest::keyClick(s->attendeeField(), Qt::Key_Return);
    EXPECT_EQ(s->attendeeError(), QStringLiteral("この出席者はすでに追加されています"));
    EXPECT_EQ(m_extras->attendees.size(), 1);

    type(s, QStringLiteral("a b@c.d"));
    // Typing again removes the old error before the new text is checked.
    EXPECT_EQ(s->attendeeError(), std::nullopt);
    s->addButton()->click();
    EXPECT_EQ(s->attendeeError(), QStringLiteral("出席者の「a b@c.d」は、メールアドレスの形式が正しくありません"));
    // The rejected text stays in the draft, so it can be corrected or caught again later.
    EXPECT_EQ(m_extras->typingAttendee, QStringLiteral("a b@c.d"));

    // The outer spaces are cut on the way in, and success clears both the text and the error.
    type(s, QStringLiteral(" new@example.org "));
    QTest::keyClick(s->attendeeField(), Qt::Key_Return);
    ASSERT_EQ(m_extras->attendees.size(), 2);
    EXPECT_EQ(m_extras->attendees[1].email, QStringLiteral("new@example.org"));
    EXPECT_EQ(m_extras->typingAttendee, QString());
    EXPECT_EQ(s->attendeeError(), std::nullopt);

    // The buttons were listed before the click, which changes the rows, so the loop stops at the
    // first match and does not touch the rest of the list.
    for (QToolButton* remove : s->findChildren<QToolButton*>()) {
        if (remove->toolTip() == QStringLiteral("出席者から削除")) {
            remove->click();
            break;
        }
    }
    EXPECT_EQ(m_extras->attendees.size(), 1);
}

TEST_F(Section, SuggestionsWrapAndReturnAddsTheHighlightedOne)
{
    HostedSection* s = make();
    type(s, QStringLiteral("sa"));
    // "sa" matches sato and sano, which also have names, and satoko, which has only an address.
    ASSERT_EQ(s->suggestions().size(), 3);
    ASSERT_NE(s->suggestionList(), nullptr);
    EXPECT_TRUE(s->suggestionList()->isVisible());
    // The highlight runs 0, 2, 0, 1 over these keys, and Return takes entry 1.
    QTest::keyClick(s->attendeeField(), Qt::Key_Up);
    EXPECT_EQ(s->pick(), 2);
    QTest::keyClick(s->attendeeField(), Qt::Key_Down);
    EXPECT_EQ(s->pick(), 0);
    QTest::keyClick(s->attendeeField(), Qt::Key_Down);
    QTest::keyClick(s->attendeeField(), Qt::Key_Return);
    ASSERT_EQ(m_extras->attendees.size(), 1);
    // In address order sano, sato, satoko: Up wrapped to the last, Down back to the first, then to sato.
    EXPECT_EQ(m_extras->attendees[0].email, QStringLiteral("sato@example.com"));
    EXPECT_EQ(m_extras->typingAttendee, QString());

    // Escape with the list open clears the text; the added attendee is no longer suggested.
    type(s, QStringLiteral("sa"));
    // sato is now an attendee, which leaves sano and satoko.
    EXPECT_EQ(s->suggestions().size(), 2);
    QTest::keyClick(s->attendeeField(), Qt::Key_Escape);
    EXPECT_EQ(m_extras->typingAttendee, QString());
    EXPECT_TRUE(s->suggestions().isEmpty());
    // The popup may be gone or merely hidden; either counts as closed.
    EXPECT_FALSE(s->suggestionList() && s->suggestionList()->isVisible());
}

TEST_F(Section, MeetAndFilesChangeOnlyTheDraftsExtras)
{
    // The same file is listed twice on purpose: each entry gets its own row, labelled with just
    // the last part of the path.
    m_extras->pendingFiles = {QStringLiteral("file:///tmp/a.pdf"), QStringLiteral("file:///tmp/a.pdf")};
    HostedSection* s = make();
    EXPECT_EQ(texts(s).count(QStringLiteral("a.pdf")), 2);
    s->findChild<QCheckBox*>(QStringLiteral("hostedMeet"))->click();
    EXPECT_TRUE(m_extras->meet);
    // The flag only asks for a meeting; no link exists yet, so the hint is shown in its place.
    EXPECT_TRUE(texts(s).contains(QStringLiteral("保存するとリンクができます")));
    for (QToolButton* remove : s->findChildren<QToolButton*>()) {
        // The empty tooltip tells the file buttons from the attendee ones.
        if (remove->toolTip().isEmpty()) {
            remove->click();
            break;
        }
    }
    // One click empties the list although it held two entries, so removal goes by the file's value
    // and not by its row.
    EXPECT_TRUE(m_extras->pendingFiles.isEmpty());
}
