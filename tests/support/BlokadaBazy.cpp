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
