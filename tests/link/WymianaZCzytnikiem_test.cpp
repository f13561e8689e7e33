// Exchanges with the reader program through the mailbox and the exchange
// files, against the simulated reader working on the same installation.

#include "files/AnsiText.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/MailboxFixture.h"
#include "link/Skrytki.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QFile>

using kavtest::SimulatedReader;

namespace {

// Both helpers below write to the same command slot and return whether the write succeeded, so a
// test can assert the posting apart from the reader's answer.
class WymianaZCzytnikiemTest : public kavtest::MailboxFixture {
protected:
    QString notes(const QString& file) const { return reader->notesFolder() + file; }

    // The operator's id travels in the CZAS column beside the command word. The mode mask has to
    // name both columns filled here.
    bool postSaZmiany(const QString& operatorId)
    {
        WierszKlucza w;
        w.TXT = QStringLiteral("SAZMIANY");
        w.CZAS = operatorId;
        return CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::CZAS, w).zapisano;
    }

    // Unlike SAZMIANY, this command carries its argument, the device number, in Nazwa, so the mask
    // changes with it.
    bool postKonfig(const QString& device)
    {
        WierszKlucza w;
        w.TXT = QStringLiteral("KONFIG");
        w.Nazwa = device;
        return CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::Nazwa, w).zapisano;
    }
};

TEST_F(WymianaZCzytnikiemTest, SaZmianyIsAnsweredOkAfterTheReaderTookTheSendFile)
{
    // The lines must be in the file before the tick: the reader takes the whole file while it
    // answers, and the file is gone afterwards.
    ASSERT_TRUE(platform::files::appendAnsiLine(notes("PlikDoWyslania.txt"), "0012k0307301605"));
    ASSERT_TRUE(platform::files::appendAnsiLine(notes("PlikDoWyslania.txt"), "0012B020002005000005201"));
    ASSERT_TRUE(postSaZmiany(QStringLiteral("17")));
    EXPECT_FALSE(PasujeOK(CzytajSkrytke(SkrytkaPolecen))) << "nothing answers before the reader's tick";

    reader->tick();

    EXPECT_TRUE(PasujeOK(CzytajSkrytke(SkrytkaPolecen)));
    // The reply has overwritten the command in the slot, so what was posted can be checked only in
    // the reader's own log.
    ASSERT_EQ(reader->seenIn(SkrytkaPolecen).size(), 1u);
    EXPECT_EQ(reader->seenIn(SkrytkaPolecen)[0].text, QStringLiteral("SAZMIANY"));
    EXPECT_EQ(reader->seenIn(SkrytkaPolecen)[0].czas, QStringLiteral("17"));
    EXPECT_EQ(reader->sentLines(), QStringList({"0012k0307301605", "0012B020002005000005201"}));
    EXPECT_FALSE(QFile::exists(notes("PlikDoWyslania.txt")));
}

TEST_F(WymianaZCzytnikiemTest, RepliesPaddedToTheColumnWidthStillMatch)
{
    reader->setPadTexts(true);
    ASSERT_TRUE(postSaZmiany(QStringLiteral("17")));
    reader->tick();

    const QString reply = CzytajSkrytke(SkrytkaPolecen);
    // With padding on, the two letters of OK come back as a text of 60 characters. PasujeOK
    // therefore can't compare the whole text for equality.
    EXPECT_EQ(reply.size(), 60);
    EXPECT_TRUE(PasujeOK(reply));

    // The slot emptied by this program counts as free again.
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QString(60, QLatin1Char(' '))));
    // Sixty blanks count as empty just as one blank does: the content decides, not the length.
    EXPECT_TRUE(SkrytkaPusta(CzytajSkrytke(SkrytkaZmianOsob)));
}

TEST_F(WymianaZCzytnikiemTest, ScriptedRepliesAnswerEachCommandInTurn)
{
    // Each tick takes one queued reply. The null one leaves the command waiting, and ERR answers
    // it on the second tick. With the queue used up, the reader goes back to its standing OK.
    reader->queueReply(SimulatedReader::Command::PersonChange, QString());  // not yet
    reader->queueReply(SimulatedReader::Command::PersonChange, QStringLiteral("ERR"));
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("2")));

    reader->tick();
    // The command itself is still in the slot, so a caller polling it can tell "not yet" from an
    // answer.
    EXPECT_EQ(CzytajSkrytke(SkrytkaZmianOsob), QStringLiteral("2"));
    reader->tick();
    EXPECT_TRUE(PasujeERR(CzytajSkrytke(SkrytkaZmianOsob)));
    ASSERT_EQ(reader->seenIn(SkrytkaZmianOsob).size(), 1u) << "a waiting command is seen once";
    EXPECT_EQ(reader->seenIn(SkrytkaZmianOsob)[0].reply, QStringLiteral("ERR"));

    // The slot freed again, the next code is answered with the standing reply.
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral(" ")));
    // This tick runs over a blank slot. The log stays at one entry, which shows that blanks are
    // not taken for a new command.
    reader->tick();
    EXPECT_EQ(reader->seenIn(SkrytkaZmianOsob).size(), 1u) << "a free slot is no command";
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("0")));
    reader->tick();
    EXPECT_TRUE(PasujeOK(CzytajSkrytke(SkrytkaZmianOsob)));
}

// The reader carries the changed person rows to the devices: with its OK the
// rows to send (FL1 set, FL2 clear) are sent; with ERR they stay to send.
TEST_F(WymianaZCzytnikiemTest, AnOkToAPersonChangeMarksTheCarriedRowsSent)
{
    auto db = installation->terminale();
    db->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL1, FL2, Wyslany) VALUES "
                               "('0012', 5, TRUE, FALSE, FALSE), ('0012', 6, TRUE, TRUE, FALSE)"));
    // Both halves of the change must have happened: Wyslany set and FL1 cleared. A row with only
    // one of them reads as not sent.
    auto sent = [&](int person) {
        return db->scalar(QStringLiteral("SELECT Wyslany AND NOT FL1 FROM OsobyWTerminalu WHERE IdOsoby = ?"),
                          {person}).toBool();
    };

    // The scripted ERR serves only the first posting; the second one below gets the standing OK.
    reader->queueReply(SimulatedReader::Command::PersonChange, QStringLiteral("ERR"));
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("1")));
    reader->tick();
    EXPECT_FALSE(sent(5));

    // The new code overwrites the ERR left in the slot. It equals the earlier code, yet it is
    // handled as a fresh command.
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("1")));
    reader->tick();
    EXPECT_TRUE(sent(5));
    EXPECT_FALSE(sent(6)) << "a row marked for removal is not carried";
}

TEST_F(WymianaZCzytnikiemTest, TheBackupHandshakePausesTheReaderUntilKopiaOk)
{
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaKopii, QStringLiteral("STOP")));
    reader->tick();
    EXPECT_TRUE(PasujeCZEKAM(CzytajSkrytke(SkrytkaKopii)));
    EXPECT_TRUE(reader->paused());

    // A paused reader leaves commands alone.
    ASSERT_TRUE(postSaZmiany(QStringLiteral("17")));
    // The command must stay in the slot unread rather than be lost, because it is answered as soon
    // as the pause ends.
    reader->tick();
    EXPECT_EQ(CzytajSkrytke(SkrytkaPolecen), QStringLiteral("SAZMIANY"));

    ASSERT_TRUE(ZapiszSkrytke(SkrytkaKopii, QStringLiteral("KOPIAOK")));
    // One tick does both: it takes KOPIAOK, which ends the pause, and then answers the SAZMIANY
    // posted during it.
    reader->tick();
    EXPECT_FALSE(reader->paused());
    EXPECT_TRUE(PasujeOK(CzytajSkrytke(SkrytkaPolecen)));
    ASSERT_EQ(reader->seenIn(SkrytkaKopii).size(), 2u);
    EXPECT_EQ(reader->seenIn(SkrytkaKopii)[1].text, QStringLiteral("KOPIAOK"));
}

TEST_F(WymianaZCzytnikiemTest, KonfigWritesTheDevicesConfigurationFileOrAnswersErr)
{
    // Only device 0012 gets a configuration. Device 0013 below has none, so its command ends in
    // ERR and creates no file.
    reader->setConfigurationFile(QStringLiteral("0012"), {QStringLiteral("linia 1"), QStringLiteral("linia 2")});
    ASSERT_TRUE(postKonfig(QStringLiteral("0012")));
    reader->tick();

    EXPECT_TRUE(PasujeOK(CzytajSkrytke(SkrytkaPolecen)));
    EXPECT_EQ(platform::files::readAnsiLines(notes("konfig_0012.txt")),
              QStringList({QStringLiteral("linia 1"), QStringLiteral("linia 2")}));

    ASSERT_TRUE(postKonfig(QStringLiteral("0013")));
    reader->tick();
    EXPECT_TRUE(PasujeERR(CzytajSkrytke(SkrytkaPolecen)));
    EXPECT_FALSE(QFile::exists(notes("konfig_0013.txt")));
}

TEST_F(WymianaZCzytnikiemTest, UndeliveredRecordsComeBackInTheReturnedFile)
{
    // The predicate picks records by the device number at the start of the line: of the three
    // lines written below, only the second matches.
    reader->setUndelivered([](const QString& line) { return line.startsWith(QLatin1String("0013")); });
    for (const char* line : {"0012n", "0013k0100000000", "0014n"})
        ASSERT_TRUE(platform::files::appendAnsiLine(notes("PlikDoWyslania.txt"), QString::fromLatin1(line)));
    ASSERT_TRUE(postSaZmiany(QStringLiteral("17")));

    reader->tick();

    // Comparing the whole list also shows that the delivered records for 0012 and 0014 are not
    // copied into the returned file.
    EXPECT_EQ(platform::files::readAnsiLines(notes("NieWyslaneDane.txt")),
              QStringList({QStringLiteral("0013k0100000000")}));
}

TEST_F(WymianaZCzytnikiemTest, TheHeartbeatCarriesTheTimeOfEachTick)
{
    platform::time::ClockGuard clock;
    platform::time::setFixedTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    reader->tick();
    EXPECT_EQ(CzytajSkrytke(SkrytkaObecnosci), QStringLiteral("2024-03-05 14:07:09"));

    reader->setHeartbeatFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // A time set on the reader takes precedence over the fixed clock, which still says 14:07:09.
    reader->setHeartbeatTime(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    reader->tick();
    EXPECT_EQ(CzytajSkrytke(SkrytkaObecnosci), QStringLiteral("05.03.2024 09:00:00"));

    reader->setRunning(false);
    // The time moves on by a day so that a heartbeat written by mistake would show as 06.03.2024.
    reader->setHeartbeatTime(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    reader->tick();
    EXPECT_EQ(CzytajSkrytke(SkrytkaObecnosci), QStringLiteral("05.03.2024 09:00:00")) << "a stopped reader writes none";

    // This write needs no tick and works while the reader is stopped.
    reader->writeComputerName(QStringLiteral("INNY-KOMPUTER"));
    EXPECT_EQ(CzytajSkrytke(SkrytkaKomputera), QStringLiteral("INNY-KOMPUTER"));
}

}  // namespace
