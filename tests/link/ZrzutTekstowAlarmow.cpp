// A picture of the alert texts window with an event type chosen and its text
// shown, for a person to look at (scripts/screenshot.sh alert-texts).
#include "common/FKomunikaty.h"
#include "link/TekstyAlarmow.h"
#include "MailboxFixture.h"
#include "support/Zrzut.h"
#include "ui/FormRegistry.h"

#include <QListWidget>
#include <QTextEdit>

using platform::ui::form;

namespace {

class ZrzutTekstowAlarmow : public kavtest::MailboxFixture {};

}  // namespace

TEST_F(ZrzutTekstowAlarmow, AlertTextsWithOneChosen)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    ASSERT_FALSE(ZapiszTekstAlarmu(15, QStringLiteral(
        "Klucz pobrany bez uprawnień! Sprawdź w przeglądzie zdarzeń, kto pobrał klucz, "
        "i powiadom kierownika zmiany (wewn. 214).")));

    FKomunikaty& okno = form<FKomunikaty>();
    okno.PokazNaSrodku();
    okno.List->setCurrentRow(14);  // "Pobranie bez uprawnień", record 15
    ASSERT_TRUE(kavtest::ZapiszZrzut(okno, plik)) << plik.toStdString();
}
