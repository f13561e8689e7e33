// The event review's search: the row limit, the statement built from the
// options, the grid filled with its own copy of the rows, and the label of
// the reviewed file.
#include "events/FPrzeglad.h"

#include "core/DataJezyka.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "files/WinPath.h"
#include "ui/Colors.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <memory>

using platform::ui::dialogs;

namespace {

constexpr platform::ui::VbColor KolorFiltru = platform::ui::vbRGB(0, 255, 0);
constexpr int KolumnaNazwyUrzadzenia = 4;

// The operator's limit: Yes keeps 1000, No asks for a number.
int ZapytajOLimit()
{
    const auto odpowiedz = dialogs().messageBox(PodajTekst(354) + u'\n' + PodajTekst(355),
                                                platform::ui::MsgButtons::YesNo, platform::ui::MsgIcon::None);
    if (odpowiedz == platform::ui::MsgResult::Yes)
        return LimitZdarzen(true, QString());
    return LimitZdarzen(false, dialogs().inputBox(PodajTekst(356) + u'\n' + PodajTekst(357), PodajTekst(358),
                                                  QString()));
}

// A header title with its blanks.
QString Tytul(const QString& tekst, int przed, int po)
{
    return QString(przed, u' ') + tekst + QString(po, u' ');
}

}  // namespace

OpcjeZdarzen FPrzeglad::OpcjeWyszukiwania() const
{
    OpcjeZdarzen o;
    o.Od = DTPicker(0).Wartosc();
    o.Do = DTPicker(1).Wartosc();
    for (int i = 0; i <= 2; ++i)
        o.Rodziny[size_t(i)] = Check1(i).isChecked();
    o.OpcjaOsoby = Opcja(0).isChecked();
    o.IdOsobySzukanej = IdOsobySzukanej;
    o.PoczatekNazwiska = TekstOpcji(0).text();
    o.OpcjaUrzadzenia = Opcja(1).isChecked();
    o.IdTermSzukany = IdTermSzukany;
    o.OpcjaStanowiska = Opcja(2).isChecked();
    o.StanowiskoSzukane = StanowiskoSzukane;
    o.OpcjaTypu = Opcja(3).isChecked();
    o.KodZdSzukany = KodZdSzukany;
    o.OpcjaUwagi = Opcja(4).isChecked();
    o.OpcjaFirmy = Opcja(5).isChecked();
    o.FirmaSzukana = FirmaSzukana;
    return o;
}

void FPrzeglad::ZnajdzZdarzenia(const QString& kwerenda)
{
    const int limit = ZapytajOLimit();
    LimitWyszukania = limit;
    kwerendaPodana_ = !kwerenda.trimmed().isEmpty();
    if (kwerendaPodana_) {
        KwerendaZdarzen = {kwerenda, {}};
    } else {
        WarunekZdarzen = ZbudujWarunekZdarzen(OpcjeWyszukiwania());
        PokazFiltr(!WarunekZdarzen.sql.isEmpty());
        KwerendaZdarzen = ZbudujKwerendeZdarzen(WarunekZdarzen, limit);
    }

    std::unique_ptr<platform::db::Recordset> wiersze = CzytajWyszukane();
    if (!wiersze)
        return;
    PokazWyszukane(std::move(wiersze));
    DataZdarzen->show();
}

std::unique_ptr<platform::db::Recordset> FPrzeglad::CzytajWyszukane()
{
    // A search of every event holds a million rows: the texts a column
    // repeats (the day, the device, the firm, the description) kept once.
    auto wiersze = std::make_unique<platform::db::Recordset>();
    wiersze->setSharedTexts(true);
    try {
        wiersze->open(BazaPrzegladu, KwerendaZdarzen.sql, KwerendaZdarzen.wartosci);
    } catch (const platform::db::DbError& blad) {
        dialogs().messageBox(blad.description(), platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
        return nullptr;
    } catch (const std::exception& blad) {
        dialogs().messageBox(QString::fromStdString(blad.what()), platform::ui::MsgButtons::OK,
                             platform::ui::MsgIcon::Critical);
        return nullptr;
    }
    return wiersze;
}

void FPrzeglad::PokazWyszukane(std::unique_ptr<platform::db::Recordset> wiersze)
{
    const int liczba = wiersze ? wiersze->recordCount() : 0;
    // The header and the alignment stay as the load set them.
    Zdarzenia->UstawWiersze(std::move(wiersze));
    int szerokosc = SzerokoscTytulu(KolumnaNazwyUrzadzenia);
    for (const QString& nazwa : Zdarzenia->TekstyKolumny(KolumnaNazwyUrzadzenia))
        szerokosc = std::max(szerokosc, platform::ui::cellWidthForText(*DataZdarzen, nazwa));
    if (szerokosc != DataZdarzen->columnWidth(KolumnaNazwyUrzadzenia)) {
        ZmienSzerokosciKolumn([&] {
            DataZdarzen->setColumnWidth(KolumnaNazwyUrzadzenia, szerokosc);
            Form_Resize();
        });
    }
    PokazLiczbeRekordow(liczba);
}

void FPrzeglad::PokazLiczbeRekordow(int liczba)
{
    IloscRekordow->setText(QString::number(liczba));
    UlozPasek();
}

void FPrzeglad::PokazFiltr(bool filtr)
{
    QPalette paleta = ComSelekcja->palette();
    paleta.setColor(QPalette::Button, filtr ? platform::ui::fromVbColor(KolorFiltru)
                                            : QApplication::palette().color(QPalette::Button));
    ComSelekcja->setPalette(paleta);
    ComSelekcja->setAutoFillBackground(filtr);
}

bool FPrzeglad::SzukanoZWarunkami() const
{
    return ComSelekcja->palette().color(QPalette::Button) == platform::ui::fromVbColor(KolorFiltru);
}

void FPrzeglad::UstawNaglowekSiatki(const QList<QPair<QString, QPair<int, int>>>& tytuly)
{
    QStringList naglowek;
    for (const auto& [tekst, odstepy] : tytuly)
        naglowek.append(Tytul(tekst, odstepy.first, odstepy.second));
    Zdarzenia->UstawNaglowek(naglowek);
    // Each column as wide as its title, the blanks around it included, and
    // never narrower than a family word.
    const QFontMetrics miara = DataZdarzen->horizontalHeader()->fontMetrics();
    const int najwezsza = miara.horizontalAdvance(QStringLiteral(" TROM ")) + 8;
    szerokosciTytulow_.clear();
    for (const QString& tytul : naglowek)
        szerokosciTytulow_.append(std::max(najwezsza, miara.horizontalAdvance(tytul) + 8));
    ZmienSzerokosciKolumn([&] {
        for (int c = 0; c < naglowek.size(); ++c)
            DataZdarzen->setColumnWidth(c, szerokosciTytulow_[c]);
    });
}

int FPrzeglad::SzerokoscTytulu(int kolumna) const
{
    return szerokosciTytulow_.value(kolumna);
}

void FPrzeglad::UlozSiatke()
{
    const auto t = [](int id) { return PodajTekst(id); };
    UstawNaglowekSiatki({{t(80), {2, 2}},
                         {t(81), {3, 3}},
                         {t(82), {1, 1}},
                         {t(83), {1, 1}},
                         {t(853), {10, 9}},
                         {t(84), {19, 17}},
                         {QStringLiteral("Firma"), {11, 11}},
                         {t(85), {2, 2}},
                         {QStringLiteral("U"), {1, 1}},
                         {t(86), {7, 8}}});
    Zdarzenia->UstawWysrodkowane({0, 1, 2, 3, 4, 7});
    ZmienSzerokosciKolumn([this] {
        DataZdarzen->setColumnWidth(0, platform::ui::twipsToPixelsX(1200));
        DataZdarzen->setColumnWidth(1, platform::ui::twipsToPixelsX(1200));
        Form_Resize();
    });
}

void FPrzeglad::PrzygotujRysowanieSiatki()
{
    // A corner of each is enough: what costs is the style's and the fonts'
    // first use, not the area. An opaque picture, as the window's own.
    constexpr int Bok = 160;
    QImage obraz(Bok, Bok, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    DataZdarzen->render(&obraz, {}, QRegion(0, 0, Bok, Bok));
    for (QScrollBar* pasek : {DataZdarzen->verticalScrollBar(), DataZdarzen->horizontalScrollBar()})
        pasek->render(&obraz, {}, QRegion(0, 0, Bok, Bok));
    // The letters the cells show, each drawn once in the grid's font: a
    // screen of events holds most of them.
    QPainter pedzel(&obraz);
    pedzel.setFont(DataZdarzen->font());
    pedzel.drawText(QRect(0, 0, Bok, Bok), Qt::TextWordWrap,
                    QStringLiteral("0123456789 -:;,.%()/ ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                                   "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"));
}

void FPrzeglad::ZmienSzerokosciKolumn(const std::function<void()>& zmiana)
{
    {
        const QSignalBlocker naglowek(DataZdarzen->horizontalHeader());
        zmiana();
    }
    DataZdarzen->doItemsLayout();
}

void FPrzeglad::DanePliku(const QString& sciezka)
{
    const qsizetype ukosnik = std::max(sciezka.lastIndexOf(u'\\'), sciezka.lastIndexOf(u'/'));
    NazwaPlikuBazy = ukosnik < 0 ? sciezka : sciezka.mid(ukosnik + 1);
    // A missing file, or one whose date can't be read, shows its name and
    // the two blanks alone.
    const QFileInfo plik(platform::files::toLocalPath(sciezka));
    const QDateTime zmiana = plik.exists() ? plik.lastModified() : QDateTime();
    Label3(1).setText(NazwaPlikuBazy + QStringLiteral("  ")
                      + (zmiana.isValid() ? LocaleJezyka().toString(zmiana, QLocale::ShortFormat) : QString()));
    UlozPasek();
}
