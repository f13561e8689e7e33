/*
 * Lets the operator pick an event type and edit its alert text. Form_Load puts each record number
 * into its list item, a change of row loads that record's text, and Enter in the text field writes
 * it back. Choosing another row replaces the field's text, so edits not stored with Enter are
 * dropped.
 */
#include "common/FKomunikaty.h"

#include "core/PodajTekst.h"
#include "link/TekstyAlarmow.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextEdit>

FKomunikaty::FKomunikaty()
    : FrameKom(new QFrame(this)), List(new QListWidget(FrameKom)), Text1(new QTextEdit(FrameKom))
{
    setObjectName(QStringLiteral("FKomunikaty"));
    FrameKom->setObjectName(QStringLiteral("FrameKom"));
    List->setObjectName(QStringLiteral("List"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAcceptRichText(false);
    // Even margins round the list and the text in the width the menu gives
    // the window (theirs + 600); the sizes are of the window's inside.
    platform::ui::setGeometryTwips(FrameKom, 0, 0, 9000, 4440);
    platform::ui::setGeometryTwips(List, 240, 120, 3600, 4200);
    platform::ui::setGeometryTwips(Text1, 3960, 120, 4800, 4200);
    platform::ui::resizeTwips(this, 9000, 4440);

    connect(List, &QListWidget::currentRowChanged, this, [this] { List_Click(); });
    Text1->installEventFilter(this);
}

void FKomunikaty::PokazNaSrodku()
{
    using namespace platform::ui;
    // 3600 + 4800 + 600 gives 9000, the width set at construction: 240 at each side and 120
    // between the two. The width comes before the move, since centring measures it.
    setWidthTwips(this, widthTwips(List) + widthTwips(Text1) + 600);
    List->setVisible(true);
    moveTwips(this, (screenWidthTwips() - widthTwips(this)) / 2, (screenHeightTwips() - heightTwips(this)) / 2);
    FrameKom->setEnabled(true);
    show();
}

void FKomunikaty::Form_Load()
{
    setWindowTitle(PodajTekst(709));
    for (const RodzajAlarmu& rodzaj : RodzajeAlarmow) {
        auto* pozycja = new QListWidgetItem(PodajTekst(rodzaj.idTekstu), List);
        pozycja->setData(Qt::UserRole, rodzaj.rekord);
    }
}

int FKomunikaty::WybranyRekord() const
{
    // A list can keep a current item that is no longer selected, so both are tested. 0 stands for
    // no choice, hence no record may be numbered 0.
    const QListWidgetItem* pozycja = List->currentItem();
    return pozycja && pozycja->isSelected() ? pozycja->data(Qt::UserRole).toInt() : 0;
}

void FKomunikaty::List_Click()
{
    Text1->clear();
    if (const int rekord = WybranyRekord())
        Text1->setPlainText(CzytajTekstAlarmu(rekord));
}

void FKomunikaty::Text1_KeyDown(int KeyCode, int /*Shift*/)
{
    const int rekord = WybranyRekord();
    if (KeyCode != 13 || rekord == 0)
        return;
    if (const std::optional<Wiadomosc> blad = ZapiszTekstAlarmu(rekord, Text1->toPlainText()))
        blad->pokaz();
}

bool FKomunikaty::eventFilter(QObject* watched, QEvent* event)
{
    // Enter stores the text; it never breaks the line.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        // The cast relies on the type test above. Return and the keypad's Enter are different keys
        // in Qt; both become code 13.
        const auto* klawisz = static_cast<QKeyEvent*>(event);
        if (klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter) {
            Text1_KeyDown(13, int(klawisz->modifiers()));
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
