#include "support/Podpisy.h"

#include "core/DataJezyka.h"
#include "state/Opcje.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kavtest {
namespace {

// The text as a control with mnemonics shows it: "&&" is one "&", a single
// "&" underlines the next letter and takes no room.
QString BezSkrotu(const QString& tekst)
{
    QString wynik;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == u'&' && i + 1 < tekst.size())
            ++i;
        wynik += tekst[i];
    }
    return wynik;
}

int SzerokoscLinii(const QFontMetrics& miara, const QString& tekst)
{
    int szerokosc = 0;
    for (const QString& linia : tekst.split(u'\n'))
        szerokosc = std::max(szerokosc, miara.horizontalAdvance(linia));
    return szerokosc;
}

QString Opis(const QWidget& kontrolka, const QString& tekst, int potrzeba, int jest, const char* czego = "wide")
{
    return QStringLiteral("%1 %2 \"%3\": needs %4 px %5, has %6")
        .arg(QString::fromLatin1(kontrolka.metaObject()->className()),
             kontrolka.objectName().isEmpty() ? QStringLiteral("(unnamed)") : kontrolka.objectName(), tekst)
        .arg(potrzeba)
        .arg(QString::fromLatin1(czego))
        .arg(jest);
}

// The room a label's text has: its contents less its margins and indent.
int MiejsceEtykiety(const QLabel& etykieta)
{
    int miejsce = etykieta.contentsRect().width() - 2 * etykieta.margin();
    int wciecie = etykieta.indent();
    if (wciecie < 0 && etykieta.frameWidth() > 0)
        wciecie = etykieta.fontMetrics().horizontalAdvance(u'x') / 2;
    if (wciecie > 0 && (etykieta.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        miejsce -= wciecie;
    return miejsce;
}

void SprawdzEtykiete(const QLabel& etykieta, QStringList& uciete)
{
    if (etykieta.text().isEmpty() || !etykieta.pixmap().isNull())
        return;
    const bool bogaty = etykieta.textFormat() == Qt::RichText
                        || (etykieta.textFormat() == Qt::AutoText && Qt::mightBeRichText(etykieta.text()));
    QString tekst = etykieta.text();
    if (bogaty) {
        QTextDocument dokument;
        dokument.setDefaultFont(etykieta.font());
        dokument.setHtml(tekst);
        tekst = dokument.toPlainText();
    } else if (etykieta.buddy()) {
        tekst = BezSkrotu(tekst);
    }
    const QFontMetrics miara = etykieta.fontMetrics();
    const int miejsce = MiejsceEtykiety(etykieta);
    if (etykieta.wordWrap()) {
        // A wrapped label is cut below its last line, or at the right edge
        // by a word longer than a line.
        int najdluzsze = 0;
        for (const QString& slowo : tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            najdluzsze = std::max(najdluzsze, miara.horizontalAdvance(slowo));
        if (najdluzsze > miejsce)
            uciete << Opis(etykieta, tekst, najdluzsze, miejsce);
        const int wysokosc = etykieta.heightForWidth(etykieta.width());
        if (wysokosc > etykieta.height())
            uciete << Opis(etykieta, tekst, wysokosc, etykieta.height(), "high");
        return;
    }
    const int potrzeba = SzerokoscLinii(miara, tekst);
    if (potrzeba > miejsce)
        uciete << Opis(etykieta, tekst, potrzeba, miejsce);
}

// The room a check box's or radio button's indicator and the gap after it take.
int MiejsceZnacznika(const QAbstractButton& przycisk)
{
    const QStyle* styl = przycisk.style();
    if (qobject_cast<const QCheckBox*>(&przycisk))
        return styl->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &przycisk)
               + styl->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &przycisk);
    if (qobject_cast<const QRadioButton*>(&przycisk))
        return styl->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &przycisk)
               + styl->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &przycisk);
    // A push button's text keeps clear of its frame.
    return 2 * styl->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &przycisk);
}

void SprawdzPrzycisk(const QAbstractButton& przycisk, QStringList& uciete)
{
    if (przycisk.text().isEmpty())
        return;
    const QString tekst = BezSkrotu(przycisk.text());
    int potrzeba = SzerokoscLinii(przycisk.fontMetrics(), tekst) + MiejsceZnacznika(przycisk);
    if (!przycisk.icon().isNull())
        potrzeba += przycisk.iconSize().width() + 4;
    if (potrzeba > przycisk.width())
        uciete << Opis(przycisk, tekst, potrzeba, przycisk.width());
}

void SprawdzRamke(const QGroupBox& ramka, QStringList& uciete)
{
    if (ramka.title().isEmpty())
        return;
    const QString tekst = BezSkrotu(ramka.title());
    // The title starts a little way in from the frame's corner.
    const int potrzeba = ramka.fontMetrics().horizontalAdvance(tekst) + 2 * ramka.fontMetrics().horizontalAdvance(u'x');
    if (potrzeba > ramka.width())
        uciete << Opis(ramka, tekst, potrzeba, ramka.width());
}

void Sprawdz(const QWidget& kontrolka, QStringList& uciete)
{
    if (const auto* etykieta = qobject_cast<const QLabel*>(&kontrolka))
        SprawdzEtykiete(*etykieta, uciete);
    else if (const auto* przycisk = qobject_cast<const QAbstractButton*>(&kontrolka))
        SprawdzPrzycisk(*przycisk, uciete);
    else if (const auto* ramka = qobject_cast<const QGroupBox*>(&kontrolka))
        SprawdzRamke(*ramka, uciete);
}

// The width a line of text takes, its fraction of a pixel counted whole: a
// view elides a text that needs a fraction more than its room.
int SzerokoscTekstu(const QFont& czcionka, const QString& tekst)
{
    return int(std::ceil(QFontMetricsF(czcionka).horizontalAdvance(tekst)));
}

QString OpisKomorki(const QString& gdzie, const QString& tekst, int potrzeba, int jest)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(gdzie, tekst).arg(potrzeba).arg(jest);
}

// The cut titles of `naglowek` and cells of `widok` in `kolumny`, of every
// row under `korzen`, shown or scrolled away; `liniaSiatki` the pixels a
// grid's line takes of a cell.
QStringList UcieteKomorkiWidoku(const QAbstractItemView& widok, const QHeaderView& naglowek, const QModelIndex& korzen,
                                const QList<int>& kolumny, int liniaSiatki)
{
    QStringList uciete;
    const QAbstractItemModel* model = widok.model();
    if (!model)
        return uciete;
    const QString nazwa = widok.objectName().isEmpty() ? QStringLiteral("(unnamed)") : widok.objectName();
    // A header keeps its margin on each side of its title, a cell the focus
    // frame's and one pixel more; a view that elides no text draws a cell's
    // text on into the margins up to the cell's edge.
    const bool bezSkrotow = widok.textElideMode() == Qt::ElideNone;
    const int marginesNaglowka = naglowek.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &naglowek);
    const int marginesKomorki = widok.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &widok) + 1;
    for (const int c : kolumny) {
        const int jest = naglowek.sectionSize(c);
        if (naglowek.isVisible()) {
            const QString tytul = model->headerData(c, Qt::Horizontal).toString();
            const int potrzeba = SzerokoscTekstu(naglowek.font(), tytul) + 2 * marginesNaglowka;
            if (!tytul.isEmpty() && potrzeba > jest)
                uciete << OpisKomorki(QStringLiteral("%1 header %2").arg(nazwa).arg(c), tytul, potrzeba, jest);
        }
        for (int r = 0; r < model->rowCount(korzen); ++r) {
            const QModelIndex indeks = model->index(r, c, korzen);
            const QString tekst = indeks.data(Qt::DisplayRole).toString();
            if (tekst.isEmpty())
                continue;
            const QVariant czcionka = indeks.data(Qt::FontRole);
            const auto wyrownanie = Qt::Alignment(indeks.data(Qt::TextAlignmentRole).toInt());
            const int marginesy = !bezSkrotow ? 2 : (wyrownanie & Qt::AlignHCenter) ? 0 : 1;
            const int potrzeba = SzerokoscTekstu(czcionka.isValid() ? czcionka.value<QFont>() : widok.font(), tekst)
                                 + marginesy * marginesKomorki + liniaSiatki;
            if (potrzeba > jest)
                uciete << OpisKomorki(QStringLiteral("%1 (%2, %3)").arg(nazwa).arg(r).arg(c), tekst, potrzeba, jest);
        }
    }
    return uciete;
}

}  // namespace

std::string NazwaUkladu(const ::testing::TestParamInfo<UkladOkna>& info)
{
    const int jezyk = info.param.bazaJezyka;
    return std::string(jezyk == 3000 ? "German" : jezyk == 2000 ? "English" : "Polish")
           + std::to_string(info.param.ekran.width()) + "x" + std::to_string(info.param.ekran.height());
}

void PrintTo(const UkladOkna& uklad, std::ostream* os)
{
    *os << NazwaUkladu({uklad, 0});
}

void UstawUklad(const UkladOkna& uklad)
{
    opcje().BazaJezyka = uklad.bazaJezyka;
    UstawJezykInterfejsu();
    platform::ui::setScreenSizeOverride(uklad.ekran);
}

QStringList UcietePodpisy(const QWidget& okno)
{
    QStringList uciete;
    Sprawdz(okno, uciete);
    for (const QWidget* kontrolka : okno.findChildren<QWidget*>()) {
        if (kontrolka->isVisibleTo(&okno) && !kontrolka->isWindow())
            Sprawdz(*kontrolka, uciete);
    }
    return uciete;
}

QStringList UcieteKomorki(const QTableView& siatka)
{
    QList<int> kolumny;
    for (int c = 0; siatka.model() && c < siatka.model()->columnCount(); ++c) {
        if (!siatka.isColumnHidden(c))
            kolumny << c;
    }
    // The grid's line takes a pixel of a cell's width.
    return UcieteKomorkiWidoku(siatka, *siatka.horizontalHeader(), QModelIndex(), kolumny, siatka.showGrid() ? 1 : 0);
}

QStringList UcieteKolumny(const QTreeView& lista, const QList<int>& kolumny)
{
    return UcieteKomorkiWidoku(lista, *lista.header(), lista.rootIndex(), kolumny, 0);
}

}  // namespace kavtest
