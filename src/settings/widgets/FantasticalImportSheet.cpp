/*
 * Reads calendar sets from a Fantastical preference file, lets the user tick them and settle name
 * clashes, and passes the result to the model. Showing the sheet starts load(), which reads on a
 * pool thread; finish() then runs on the GUI thread and moves from Loading to Ready or Failed.
 * m_phase, m_rows and m_error hold the whole state, and showPhase() rebuilds the content from
 * them, so whoever changes them must call it afterwards. Both ways of closing the sheet end in
 * m_onClose.
 */
#include "settings/widgets/FantasticalImportSheet.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/widgets/SegmentChoice.h"
#include "settings/widgets/SettingsText.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

QLabel* note(const QString& text)
{
    return SettingsText::label(text, UIType::note(), SettingsText::Tone::Secondary);
}

// The colour goes in through the palette's WindowText role, on a copy of the icon's own palette,
// so its other roles stay as they were.
QWidget* icon(const QString& name, double size, const QColor& colour)
{
    auto* mark = new MIcon(name, size);
    QPalette pal = mark->palette();
    pal.setColor(QPalette::WindowText, colour);
    mark->setPalette(pal);
    return mark;
}

} // namespace

FantasticalImportSheet::FantasticalImportSheet(AppModel& model, std::function<void()> onClose, QWidget* parent)
    : QDialog(parent), m_model(model), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("fantasticalImport"));
    setWindowTitle(L(QStringLiteral("Fantastical から読み込む")));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    // The sheet follows a switch between light and dark while it is open.
    ThemeSignal::tint(this, QPalette::Window, &Theme::windowBackground);
    ThemeSignal::tint(this, QPalette::WindowText, &Theme::primary);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(20, 20, 20, 20);
    header->setSpacing(6);
    auto* title = new QLabel(L(QStringLiteral("Fantastical から読み込む")));
    title->setFont(UIType::heading());
    header->addWidget(title);
    header->addWidget(
        note(L(QStringLiteral("Fantastical のカレンダーセットを、セットとして読み込みます。カレンダーは名前で、"
                              "このコンピュータのカレンダーと照らし合わせます。タスクのリストは読み込みません。"))));
    column->addLayout(header);
    column->addWidget(SettingsText::divider());
    auto* content = new QWidget;
    content->setMinimumHeight(260);
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content, 1);
    column->addWidget(SettingsText::divider());

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 16);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(L(QStringLiteral("キャンセル")));
    // Push buttons in a dialog are auto-default and would take over the Enter key when focused;
    // turning that off leaves Enter to the import button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &FantasticalImportSheet::reject);
    buttons->addWidget(cancel);
    m_import = new QPushButton(L(QStringLiteral("読み込む")));
    m_import->setObjectName(QStringLiteral("import"));
    m_import->setDefault(true);
    connect(m_import, &QPushButton::clicked, this, &FantasticalImportSheet::importChecked);
    buttons->addWidget(m_import);
    column->addLayout(buttons);
    showPhase();
}

// Each showing reads the file again, so a sheet that is hidden and reopened does not offer old
// rows.
void FantasticalImportSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    load();
}

void FantasticalImportSheet::load()
{
    // Leaving Ready also disables the import button, so rows from an earlier read cannot be
    // imported while a new one runs.
    m_phase = Phase::Loading;
    showPhase();
    // The worker only carries this guarded pointer along. It is tested and used on the GUI thread,
    // where the sheet is destroyed, so the sheet cannot vanish between the test and the call.
    QPointer<FantasticalImportSheet> sheet(this);
    const QString path = FantasticalImport::plistPath();
    // Closing the sheet does not stop the read; its result then goes nowhere.
    QThreadPool::globalInstance()->start([sheet, path] {
        const FantasticalImport::ReadResult result = FantasticalImport::readSets(path);
        // Posted to the application object and not to the sheet, which may already be gone when
        // the read ends.
        QMetaObject::invokeMethod(
            qApp,
            [sheet, result] {
                if (sheet)
                    sheet->finish(result);
            },
            Qt::QueuedConnection);
    });
}

void FantasticalImportSheet::finish(const FantasticalImport::ReadResult& result)
{
    // Also clears the error of an earlier attempt when a retry succeeds.
    m_error = result.error;
    if (result.error) {
        m_phase = Phase::Failed;
    } else {
        // The rows are built anew, so ticks and choices made before a repeated read return to
        // their defaults. Matching runs here, on the GUI thread, because it reads the model's
        // calendars.
        m_rows.clear();
        for (const FantasticalImport::SourceSet& set : result.sets)
            m_rows.append({set, FantasticalImport::match(set, m_model.calendars())});
        m_phase = Phase::Ready;
    }
    showPhase();
}

// Taken from the model at each use and not kept, so a set added or renamed meanwhile counts at the
// next check.
QStringList FantasticalImportSheet::setNames() const
{
    QStringList names;
    for (const CalendarSet& s : m_model.sets())
        names << s.name;
    return names;
}

// The comparison is exact, including case: "Work" and "work" do not conflict.
bool FantasticalImportSheet::conflicting(const Row& row, const QStringList& setNames)
{
    return setNames.contains(row.source.name);
}

// Turns the rows into what will be imported, and also decides whether the import button is
// enabled. Skip drops a row only while its name is taken: a ticked "Work" set to Skip is left out
// if the model has a "Work" set, but goes in if it has none.
QList<FantasticalCommit::Item> FantasticalImportSheet::items(const QList<Row>& rows, const QStringList& setNames)
{
    QList<FantasticalCommit::Item> out;
    for (const Row& row : rows) {
        if (!row.checked || (conflicting(row, setNames) && row.choice == FantasticalConflictChoice::Skip))
            continue;
        out.append({row.source.name, row.match.refs, row.choice});
    }
    return out;
}

void FantasticalImportSheet::setChecked(int row, bool on)
{
    // An unchanged value returns early, which saves a full rebuild of the list. The range check
    // covers an index that no longer fits the rows.
    if (row < 0 || row >= m_rows.size() || m_rows[row].checked == on)
        return;
    m_rows[row].checked = on;
    showPhase();
}

void FantasticalImportSheet::setChoice(int row, FantasticalConflictChoice choice)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].choice == choice)
        return;
    m_rows[row].choice = choice;
    showPhase();
}

void FantasticalImportSheet::importChecked()
{
    // The button's state, set by showPhase(), is the one test for whether there is anything to
    // import, and it also holds when this is called without a click.
    if (!m_import->isEnabled())
        return;
    m_model.importFantasticalSets(items(m_rows, setNames()));
    // accept() does not pass through reject(), so the close callback has to be called here as
    // well.
    accept();
    if (m_onClose)
        m_onClose();
}

// The cancel button, the Escape key and closing the window all arrive here, so the callback runs
// for each of them.
void FantasticalImportSheet::reject()
{
    QDialog::reject();
    if (m_onClose)
        m_onClose();
}

// Sets the import button and replaces the whole content for the current phase. It may be called
// from a signal of a widget it is about to remove, such as a row's check box or the retry button.
void FantasticalImportSheet::showPhase()
{
    // A tick redraws the rows: the list keeps its place.
    int scrolled = 0;
    if (m_scroll)
        scrolled = m_scroll->verticalScrollBar()->value();
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater() keeps the widget alive until control returns to the event loop, so it
            // is hidden at once or it would show together with the new content. Deleting it
            // directly could destroy the sender of the running signal.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Worked out from the same items() that the import uses. If the only ticked row conflicts and
    // is set to Skip, the list is empty and the button is off.
    m_import->setEnabled(m_phase == Phase::Ready && !items(m_rows, setNames()).isEmpty());
    switch (m_phase) {
    case Phase::Loading: {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(20, 20, 20, 20);
        row->setSpacing(8);
        auto* spinner = new QProgressBar;
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(48, 8);
        row->addWidget(spinner);
        row->addWidget(note(L(QStringLiteral("読み込み中…"))));
        row->addStretch(1);
        m_content->addWidget(line);
        m_content->addStretch(1);
        break;
    }
    case Phase::Ready: {
        auto* body = new QWidget;
        auto* list = new QVBoxLayout(body);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        for (int i = 0; i < m_rows.size(); ++i) {
            list->addWidget(rowView(i));
            list->addWidget(SettingsText::divider());
        }
        list->addStretch(1);
        auto* scroll = new QScrollArea;
        m_scroll = scroll;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A bar that is always present keeps the rows at one width, whether or not the list
        // overflows.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(body);
        // These two come after setWidget(), which turns on the body's background filling; with it
        // off, the sheet's tinted background shows through.
        scroll->viewport()->setAutoFillBackground(false);
        body->setAutoFillBackground(false);
        m_content->addWidget(scroll, 1);
        // A scroll bar limits its value to its range, so the body gets its size before the old
        // position is put back.
        body->adjustSize();
        scroll->verticalScrollBar()->setValue(scrolled);
        break;
    }
    case Phase::Failed:
        // The error is present here because finish() enters Failed only when the result carries
        // one.
        m_content->addWidget(failureView(*m_error));
        m_content->addStretch(1);
        break;
    }
}

// Builds one row from m_rows. The callbacks keep the index and not a reference, because the view
// is replaced after each change and the rows after each read.
QWidget* FantasticalImportSheet::rowView(int index)
{
    const Row& row = m_rows.at(index);
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* check = new QCheckBox(row.source.name);
    check->setObjectName(QStringLiteral("row:") + row.source.id);
    check->setFont(UIType::bodyBold());
    // Set before the signal is connected, so building a row does not call setChecked() and start
    // another rebuild.
    check->setChecked(row.checked);
    connect(check, &QCheckBox::toggled, this, [this, index](bool on) { setChecked(index, on); });
    first->addWidget(check);
    first->addStretch(1);
    QLabel* count = note(L(QStringLiteral("カレンダー %@"), QString::number(row.match.refs.size())));
    count->setWordWrap(false);
    first->addWidget(count);
    column->addLayout(first);

    // The choice matters only for a ticked row whose name is taken. Unticking hides the picker,
    // but the choice stays in the row and returns with the tick.
    if (row.checked && conflicting(row, setNames())) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(22, 0, 0, 0);
        line->setSpacing(8);
        QLabel* taken = note(L(QStringLiteral("同じ名前のセットがあります")));
        taken->setWordWrap(false);
        line->addWidget(taken);
        QStringList labels;
        for (FantasticalConflictChoice c : FantasticalConflictChoices::allCases())
            labels << FantasticalConflictChoices::label(c);
        // The segment index is a position in allCases(), the same list that gave the labels; an
        // index outside it becomes AddRenamed.
        auto* picker = new SegmentChoice(labels, [this, index](int i) {
            setChoice(index, FantasticalConflictChoices::allCases().value(i, FantasticalConflictChoice::AddRenamed));
        });
        picker->setObjectName(QStringLiteral("choice:") + row.source.id);
        picker->select(static_cast<int>(FantasticalConflictChoices::allCases().indexOf(row.choice)));
        line->addWidget(picker);
        line->addStretch(1);
        column->addLayout(line);
    }

    // Calendars without a match only cause this warning. The set can still be imported with those
    // that were found, whose number is shown in the first line.
    if (!row.match.missing.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(22, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(icon(QStringLiteral("warning"), 16, QColor(255, 149, 0)), 0, Qt::AlignTop);
        QLabel* missing =
            note(L(QStringLiteral("セットに入れられないカレンダー: %@"), row.match.missing.join(QStringLiteral("、"))));
        missing->setObjectName(QStringLiteral("missing:") + row.source.id);
        line->addWidget(missing, 1);
        column->addLayout(line);
    }
    return view;
}

QWidget* FantasticalImportSheet::failureView(const FantasticalImport::ReadError& error)
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(icon(QStringLiteral("error"), 18, Theme::current().red), 0, Qt::AlignTop);
    QLabel* text = SettingsText::label(error.description(), UIType::body(), SettingsText::Tone::Error);
    text->setObjectName(QStringLiteral("error"));
    line->addWidget(text, 1);
    column->addLayout(line);
    // Only a denied read gets this extra hint with the file's path; other errors show just their
    // description.
    if (error.kind() == FantasticalImport::ReadError::Kind::Denied) {
        // No privacy list stands between the app and the file here: the file's own permissions decide.
        column->addWidget(note(L(QStringLiteral("このファイルを読めるように、ファイルの権限を確認してください: %@"),
                                 FantasticalImport::plistPath())));
    }
    auto* retry = new QPushButton(L(QStringLiteral("再試行")));
    retry->setObjectName(QStringLiteral("retry"));
    retry->setAutoDefault(false);
    // A retry runs the whole load again, starting with the Loading phase, which removes this view
    // and the button itself.
    connect(retry, &QPushButton::clicked, this, &FantasticalImportSheet::load);
    column->addWidget(retry, 0, Qt::AlignLeft);
    return view;
}
