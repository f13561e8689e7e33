#include "core/ObrazyZasobow.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>

namespace {

// The sizes an icon is drawn at, so that Qt never has to scale a bitmap.
constexpr std::array RozmiaryIkon{16, 24, 32, 48, 64};

// The resource path of picture `nazwa` (without extension), SVG first, or an
// empty text when neither an SVG nor a PNG picture is there.
QString SciezkaObrazu(const QString& nazwa)
{
    for (const char* rozszerzenie : {".svg", ".png"}) {
        const QString sciezka = QStringLiteral(":/pictures/") + nazwa + QLatin1String(rozszerzenie);
        if (QFile::exists(sciezka))
            return sciezka;
    }
    return {};
}

// Draws the picture at `rozmiar` (its own size when empty).
QPixmap Narysuj(const QString& sciezka, QSize rozmiar = {})
{
    if (!sciezka.endsWith(QLatin1String(".svg"))) {
        QPixmap obraz(sciezka);
        return rozmiar.isEmpty() || obraz.isNull() ? obraz
                                                   : obraz.scaled(rozmiar, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation);
    }
    QSvgRenderer svg(sciezka);
    if (!svg.isValid())
        return {};
    const QSize wymiar = rozmiar.isEmpty() ? svg.defaultSize() : rozmiar;
    if (wymiar.isEmpty())
        return {};
    QPixmap obraz(wymiar);
    obraz.fill(Qt::transparent);
    QPainter malarz(&obraz);
    svg.render(&malarz);
    return obraz;
}

// Picture `nazwa` at `rozmiar`, drawn once and then kept in the pixmap cache.
QPixmap Obraz(const QString& nazwa, QSize rozmiar = {})
{
    const QString klucz = QStringLiteral("kav:%1:%2x%3")
                              .arg(nazwa)
                              .arg(rozmiar.width())
                              .arg(rozmiar.height());
    QPixmap obraz;
    if (QPixmapCache::find(klucz, &obraz))
        return obraz;
    const QString sciezka = SciezkaObrazu(nazwa);
    if (sciezka.isEmpty())
        return {};
    obraz = Narysuj(sciezka, rozmiar);
    if (!obraz.isNull())
        QPixmapCache::insert(klucz, obraz);
    return obraz;
}

QIcon Ikona(const QString& nazwa)
{
    QIcon ikona;
    if (SciezkaObrazu(nazwa).isEmpty())
        return ikona;
    const QPixmap wlasny = Obraz(nazwa);
    if (wlasny.isNull())
        return ikona;
    for (const int bok : RozmiaryIkon) {
        // Keeps the picture's proportions (a flag is wider than high).
        const QSize rozmiar = wlasny.size().scaled(bok, bok, Qt::KeepAspectRatio);
        ikona.addPixmap(Obraz(nazwa, rozmiar));
    }
    return ikona;
}

QString NazwaFlagi(int indeksJezyka)
{
    switch (indeksJezyka) {
    case 1:
        return QStringLiteral("flag_pl");
    case 2:
        return QStringLiteral("flag_en");
    case 3:
        return QStringLiteral("flag_de");
    case 4:
        return QStringLiteral("flag_fr");
    default:
        return {};
    }
}

}  // namespace

QPixmap ObrazZasobu(int id)
{
    return Obraz(QStringLiteral("bitmap_%1").arg(id));
}

QIcon IkonaZasobu(int id)
{
    return Ikona(QStringLiteral("icon_%1").arg(id));
}

QPixmap ObrazFlagi(int indeksJezyka)
{
    const QString nazwa = NazwaFlagi(indeksJezyka);
    return nazwa.isEmpty() ? QPixmap() : Obraz(nazwa);
}

QIcon IkonaFlagi(int indeksJezyka)
{
    const QString nazwa = NazwaFlagi(indeksJezyka);
    return nazwa.isEmpty() ? QIcon() : Ikona(nazwa);
}
