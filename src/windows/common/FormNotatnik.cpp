#include "common/FormNotatnik.h"

#include "core/PodajTekst.h"

#include <QTextEdit>

FormNotatnik::FormNotatnik()
    : Notka(new QTextEdit(this))
{
    setObjectName(QStringLiteral("FormNotatnik"));
    setMdiChild(true);
    Notka->setObjectName(QStringLiteral("Notka"));
}

void FormNotatnik::Form_Load()
{
    setWindowTitle(PodajTekst(872));
}
