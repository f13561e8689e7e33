#include "devices/PoleObrazu.h"

#include "core/ObrazyZasobow.h"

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

void PoleObrazu::wyczysc()
{
    id_ = 0;
    clear();
}
