#pragma once

#include "editor/widgets/EditorPresenter.h"
#include "editor/widgets/EditorSheet.h"
#include "events/SourceError.h"
#include "views/widgets/GridFixture.h"

#include <QAbstractButton>
#include <QMainWindow>

/// The demo store, able to refuse writes the way a calendar that turned read-only does.
class RefusingSource : public GridSource {
public:
    bool refuse = false;
    int updates = 0;

    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override
    {
        ++updates;
        if (refuse)
            throw StoreError(QStringLiteral("カレンダーは読み取り専用です"));
        return GridSource::update(event, draft, span);
    }
};

/// A started demo model, a calendar window and the editor's presenter on it.
class EditorFixture : public GridFixture {
protected:
    void SetUp() override
    {
        m_source = m_refusing;
        GridFixture::SetUp();
        m_window.resize(1000, 700);
        m_window.show();
        m_presenter = new EditorPresenter(model(), &m_window);
    }

    EditorSheet* sheet() const { return m_presenter->sheet(); }
    EditorSheet* edit(const QString& title)
    {
        model().setEditingEvent(event(title));
        return sheet();
    }
    /// The texts of the dialog's buttons, sorted (the layout orders them by role).
    static QStringList buttons(QMessageBox* box)
    {
        QStringList out;
        for (QAbstractButton* b : box->buttons())
            out << b->text();
        out.sort();
        return out;
    }
    static QAbstractButton* button(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    std::shared_ptr<RefusingSource> m_refusing = std::make_shared<RefusingSource>();
    QMainWindow m_window;
    EditorPresenter* m_presenter = nullptr;
};
