#pragma once

// The operator's session: who is logged in, with which rights, and the
// count of failed entries. The login and the log-off change it; every window
// whose controls follow the rights listens to uprawnieniaZmienione and
// applies its own rows of the rights table (core/Uprawnienia.h).
//
// States:
//   nobody identified   IdOperatora 0      at start and after a failed entry
//   operator            the person's ID    after a good entry (any ID, 10000 too)
//   logged off          10000, and Wylogowany, after the log-off menu

#include <QObject>
#include <QString>

#include <cstdint>

class Sesja : public QObject {
    Q_OBJECT
public:
    long IdOperatora() const { return idOperatora_; }
    int UprawnieniaOperatora() const { return maska_; }
    bool OperatorWylogowany() const { return wylogowany_; }
    // Somebody is logged in: neither nobody identified nor logged off.
    bool OperatorZalogowany() const { return idOperatora_ > 0 && !wylogowany_; }
    // The operator's name; a log-off keeps it, a failed entry clears it.
    const QString& NazwaOperatora() const { return nazwa_; }
    // The operator the journal names for the operator's own actions; set by
    // a good entry only.
    long IdOperatoraDoDziennika() const { return idDoDziennika_; }
    std::uint8_t LicznikBlednychPinow() const { return bledneWpisy_; }

    // Whether the operator's rights enable what needs `bit` (core/Uprawnienia.h).
    bool pozwala(int bit) const;

    // A good entry: the person becomes the operator with mask `maska`, the
    // failure counter starts again.
    void zaloguj(long id, int maska, const QString& nazwa);
    // A failed entry: nobody identified, no rights, the failure counted (one
    // byte, as stored: it stays at 255).
    void odrzucWpis();
    // The log-off: operator 10000 with no rights; name and counter stay.
    void wyloguj();

    // The end of the program: the operator leaves with nobody after.
    void zakonczSesje();

    // Back to the state before the first login (program reset).
    void przywroc();

signals:
    // The operator is about to leave: a login, a failed entry, the log-off or
    // the end of the program. Emitted before anything changes, so that what
    // is kept under the operator's ID (an open note) is finished under it.
    void operatorOdchodzi();
    // The rights mask may have changed: windows re-apply their controls.
    void uprawnieniaZmienione(int maska);

private:
    void ustaw(long id, int maska);

    long idOperatora_ = 0;
    int maska_ = 0;
    bool wylogowany_ = false;
    QString nazwa_;
    long idDoDziennika_ = 0;
    std::uint8_t bledneWpisy_ = 0;
};

Sesja& sesja();
