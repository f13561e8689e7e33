#include "support/BlokadaBazy.h"

#include <QDeadlineTimer>

namespace kavtest {

namespace {

const QByteArray Wzieta = "blokada wzięta";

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
    proces_.write(rodzaj == Rodzaj::Wylaczna ? "BEGIN EXCLUSIVE;\n" : "BEGIN IMMEDIATE;\n");
    proces_.write("SELECT '" + Wzieta + "';\n");
    QByteArray odpowiedz;
    const QDeadlineTimer termin(60000);
    while (!odpowiedz.contains(Wzieta) && !termin.hasExpired() && proces_.state() == QProcess::Running) {
        proces_.waitForReadyRead(100);
        odpowiedz += proces_.readAllStandardOutput();
    }
    wzieta_ = odpowiedz.contains(Wzieta);
}

BlokadaBazy::~BlokadaBazy()
{
    zakoncz();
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
