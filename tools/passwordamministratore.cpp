// Sets the administrator password of the program's settings: asks for it twice, without showing
// what is typed, and writes only its salted hash. The password is never printed.
// Usage: passwordamministratore

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// The terminal stops echoing what is typed while the object lives; input that is not a
// terminal (a script) is read as it comes.
class SenzaEco {
  public:
    SenzaEco()
    {
#ifdef Q_OS_WIN
        m_console = GetStdHandle(STD_INPUT_HANDLE);
        m_attivo = GetConsoleMode(m_console, &m_modo) != 0;
        if (m_attivo)
            SetConsoleMode(m_console, m_modo & ~DWORD(ENABLE_ECHO_INPUT));
#else
        m_attivo = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_modo) == 0;
        if (m_attivo) {
            termios senzaEco = m_modo;
            senzaEco.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &senzaEco);
        }
#endif
    }
    ~SenzaEco()
    {
        if (!m_attivo)
            return;
#ifdef Q_OS_WIN
        SetConsoleMode(m_console, m_modo);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_modo);
#endif
        // The Enter the user typed was not echoed either.
        std::fputs("\n", stderr);
    }
    SenzaEco(const SenzaEco&) = delete;
    SenzaEco& operator=(const SenzaEco&) = delete;

  private:
    bool m_attivo = false;
#ifdef Q_OS_WIN
    HANDLE m_console = nullptr;
    DWORD m_modo = 0;
#else
    termios m_modo{};
#endif
};

bool chiedi(const char* domanda, QString& risposta)
{
    std::fputs(domanda, stderr);
    std::fflush(stderr);
    std::string riga;
    bool letta = false;
    {
        const SenzaEco senzaEco;
        letta = static_cast<bool>(std::getline(std::cin, riga));
    }
    if (!riga.empty() && riga.back() == '\r')
        riga.pop_back();
    risposta = QString::fromStdString(riga);
    return letta;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().size() > 1) {
        std::fputs("uso: passwordamministratore\n"
                   "Chiede due volte la nuova password dell'amministratore e la scrive nelle\n"
                   "impostazioni del programma (solo in forma cifrata con sale).\n",
                   stderr);
        return 2;
    }
    QString prima;
    QString seconda;
    if (!chiedi("Nuova password dell'amministratore: ", prima) ||
        !chiedi("Ripetere la password: ", seconda)) {
        std::fputs("Password non letta: nulla è cambiato.\n", stderr);
        return 1;
    }
    if (prima.isEmpty()) {
        std::fputs("La password non può essere vuota: nulla è cambiato.\n", stderr);
        return 1;
    }
    if (prima != seconda) {
        std::fputs("Le due password non coincidono: nulla è cambiato.\n", stderr);
        return 1;
    }
    velk::setAdminPassword(prima);
    std::fprintf(stderr, "Password dell'amministratore scritta in %s\n",
                 qPrintable(QDir::toNativeSeparators(velk::settingsFilePath())));
    return 0;
}
