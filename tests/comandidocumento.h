#pragma once

// The main window with the chooser and the search plugged into its document commands, the way
// the program wires them, and an editor that only records what it was asked to show.

#include "model/modulevelkeditor.h"
#include "platform/paths.h"
#include "shell/editorhooks.h"
#include "shell/frmricerca.h"
#include "shell/frmsceltadoc.h"
#include "shell/mdieditorvelk.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QTemporaryDir>
#include <QVector>

namespace velk::test {

class FinestraConComandi {
  public:
    FinestraConComandi()
    {
        setProgramFolder(m_dir.path());
        ensureProgramFolders();
        m_window.mostraSceltaDoc = [this](bool cancella) {
            return frmSceltaDoc::mostra(cancella, &m_window);
        };
        m_window.mostraRicerca = [this] { frmRicerca::mostra(&m_window); };
        m_window.mostraDocumento = [this] {
            aperti << (modulo().modalitaNuovo ? 0 : modulo().idDocumentoScelto);
        };
        editorHooks().apriDocumento = m_window.mostraDocumento;
        m_window.show();
    }
    ~FinestraConComandi()
    {
        editorHooks() = EditorHooks{};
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

    QVector<qint64> aperti; // the documents the editor was asked to show; 0 for a new one

  private:
    QTemporaryDir m_dir;
    MDIEditorVelk m_window;
};

} // namespace velk::test
