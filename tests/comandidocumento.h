#pragma once

// The main window as the program runs it, with its document commands, for the tests that drive
// the chooser, the search and the editor through the menus.

#include "editor/frmdocumento.h"
#include "gui/qtdialogs.h"
#include "platform/paths.h"
#include "shell/mdieditorvelk.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

namespace velk::test {

// Answers the chooser of "Edita documento": the line `riga`, then "Edita".
inline DialogRunner scegliDocumento(int riga)
{
    return [riga](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("lstDocumento"))->setCurrentRow(riga);
        d.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
        return d.result();
    };
}

class FinestraConComandi {
  public:
    FinestraConComandi()
    {
        setProgramFolder(m_dir.path());
        ensureProgramFolders();
        m_window.show();
        QApplication::processEvents();
    }
    ~FinestraConComandi()
    {
        // The editor must go while the archive it shows is still there.
        if (QMdiSubWindow* editor = m_window.finestraDocumento())
            editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setProgramFolder({});
    }
    FinestraConComandi(const FinestraConComandi&) = delete;
    FinestraConComandi& operator=(const FinestraConComandi&) = delete;

    // "Apri database" on the archive `db` (closed here, so that the window can open it).
    void apri(const db::DatabasePtr& db)
    {
        const QString path = db->path();
        db->close();
        ScriptedDialogs script;
        script.expectFile(path);
        trigger("mnuFileApri");
    }
    void trigger(const char* name) { m_window.menu(QString::fromLatin1(name))->trigger(); }

    MDIEditorVelk& window() { return m_window; }
    // The number the open editor shows, or nothing when no editor is open.
    std::optional<qint64> documentoNellEditor() const
    {
        if (const frmDocumento* editor = m_window.editorDocumento())
            return editor->numeroDocumento();
        return std::nullopt;
    }

  private:
    QTemporaryDir m_dir;
    MDIEditorVelk m_window;
};

} // namespace velk::test
