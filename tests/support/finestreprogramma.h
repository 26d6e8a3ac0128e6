#pragma once

// Every window of the program that a test can open, in each of the states that show other
// controls (a tab page, a panel open, a kind laid out), for the tests that look at all of them
// alike: what a screen reader reads, where Tab goes. Window tests only.

#include "model/modulevelkeditor.h"
#include "subeditors/contestoclassificazione.h"
#include "support/scripteddialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

class QComboBox;
class QMainWindow;
class QTabWidget;
class QWidget;

namespace velk::test {

// The program as the windows find it: a program folder, an archive with a few documents open,
// the catalogue of norms, an empty edited document. Boxes that no case scripts are answered.
class Ambiente {
  public:
    Ambiente();
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

    db::DatabasePtr archivio() const { return modulo().dbArchivio; }
    const QString& catalogo() const { return m_catalogo; }
    QString cartella() const { return m_cartella.path(); }
    ContestoClassificazione contesto();
    bool& notaModificata() { return m_notaModificata; }
    ScriptedDialogs& dialoghi() { return m_script; }

  private:
    QTemporaryDir m_cartella;
    QString m_catalogo;
    ScriptedDialogs m_script;
    bool m_notaModificata = false;
};

// What a test does with each window in each state.
class Visita {
  public:
    virtual ~Visita() = default;
    // `w` as it stands, shown; `stato` names the page, panel or kind ("Normativa", "catalogo").
    virtual void esamina(QWidget& w, const QString& stato = {}) = 0;
    // The menus of the main window.
    virtual void esaminaMenu(QMainWindow&) {}
};

// Every tab page of a tabbed window, by its caption.
void esaminaSchede(Visita& v, QWidget& finestra, QTabWidget* schede);

// Every kind of every page of a source editor, picked from the page's kind list (`tipo`) and
// named page/kind; `daEsaminare` passes over kinds a state of their own shows or that lay their
// page out as another one does.
void esaminaTipi(Visita& v, QWidget& finestra, QTabWidget* schede,
                 const std::function<QComboBox*(int scheda)>& tipo,
                 const std::function<bool(int scheda, const QString& voce)>& daEsaminare);

struct CasoFinestra {
    const char* nome;
    std::function<void(Ambiente&, Visita&)> esamina;
};

void PrintTo(const CasoFinestra& c, std::ostream* os);

const std::vector<CasoFinestra>& finestreDelProgramma();

} // namespace velk::test
