#include "support/BlokadaBazy.h"

#include <QDeadlineTimer>

namespace kavtest {

namespace {

const QByteArray Wykonane = "polecenia wykonane";

}  // namespace

BlokadaBazy::BlokadaBazy(const QString& plik, Rodzaj rodzaj)
{
    proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces_.start(QStringLiteral("sqlite3"), {plik});
    if (!proces_.waitForStarted(60000))
        return;
    // It waits for a lock another connection holds for a moment (a reading
    // between two of its slices), and ends, holding nothing, when it can't
    // take the lock: the line that says so is never printed then.
    proces_.write(".timeout 60000\n.bail on\n");
    wzieta_ = wykonaj(rodzaj == Rodzaj::Wylaczna ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;");
}

BlokadaBazy::~BlokadaBazy()
{
    zakoncz();
}

bool BlokadaBazy::wykonaj(const QByteArray& polecenia)
{
    // The program answers in turn: the marker comes once the statements before it ran.
    proces_.write(polecenia + "\nSELECT '" + Wykonane + "';\n");
    QByteArray odpowiedz;
    const QDeadlineTimer termin(60000);
    while (!odpowiedz.contains(Wykonane) && !termin.hasExpired() && proces_.state() == QProcess::Running) {
        proces_.waitForReadyRead(100);
        odpowiedz += proces_.readAllStandardOutput();
    }
    return odpowiedz.contains(Wykonane);
}

void BlokadaBazy::zatwierdz(const QByteArray& polecenia)
{
    proces_.write(polecenia + "\nCOMMIT;\n");
    zakoncz();
}

void BlokadaBazy::zakoncz()
{
    if (proces_.state() == QProcess::NotRunning)
        return;
    // The end of its input ends the program, which lets go of the lock.
    proces_.closeWriteChannel();
    if (!proces_.waitForFinished(60000)) {
        proces_.kill();
        proces_.waitForFinished(60000);
    }
}

}  // namespace kavtest
