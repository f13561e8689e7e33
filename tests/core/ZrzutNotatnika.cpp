// A picture of the notepad in the main window, opened by an operator with a
// few earlier notes, for a person to look at (scripts/screenshot.sh notepad).
#include "common/FormNotatnik.h"
#include "core/Notatnik.h"
#include "files/AnsiText.h"
#include "main/MDI.h"
#include "OknoGlowneFixture.h"
#include "state/Sesja.h"
#include "support/Zrzut.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

using platform::ui::form;

namespace {

class ZrzutNotatnika : public kavtest::OknoGlowneTest {};

}  // namespace

TEST_F(ZrzutNotatnika, NotepadOverEarlierNotes)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    const QString wczesniej =
        NaglowekNotatki(QDateTime(QDate(2024, 4, 9), QTime(7, 2, 41)))
        + QStringLiteral("Klucz 17 (serwerownia) wydany firmie Elektro-Serwis do piątku.\r\n"
                         "Zadzwonić do p. Kowalskiej w sprawie nowej karty.\r\n");
    ASSERT_TRUE(platform::files::writeAnsiFile(PlikNotatek(12), wczesniej));

    MDI& glowne = form<MDI>();
    glowne.setGeometry(QGuiApplication::primaryScreen()->geometry());
    form<FWpiszKod>().hide();
    sesja().zaloguj(12, 255, QStringLiteral("Nowak Jan"));
    glowne.MenuNotatnik->trigger();
    form<FormNotatnik>().Notka->insertPlainText(QStringLiteral("Przegląd depozytora w magazynie - jutro 10:00"));

    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}
