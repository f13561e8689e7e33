/*
 * Keeps the label's picture and the remembered bitmap id in step: a photo and an empty box both
 * leave the id at 0, so only the pixmap tells them apart.
 */
#include "devices/PoleObrazu.h"

#include "core/ObrazyZasobow.h"

#include <QImage>
#include <QPixmap>

PoleObrazu::PoleObrazu(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void PoleObrazu::pokazObraz(int id)
{
    id_ = id;
    setPixmap(ObrazZasobu(id));
}

void PoleObrazu::pokazZdjecie(const QImage& zdjecie)
{
    id_ = 0;
    setPixmap(QPixmap::fromImage(zdjecie.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool PoleObrazu::pokazuje() const
{
    return !pixmap().isNull();
}

void PoleObrazu::wyczysc()
{
    id_ = 0;
    clear();
}
