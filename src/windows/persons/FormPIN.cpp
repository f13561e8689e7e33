#include "persons/FormPIN.h"

FormPIN::FormPIN()
{
    setObjectName(QStringLiteral("FormPIN"));
}

void FormPIN::Form_Load()
{
    setWindowTitle(QStringLiteral("PIN"));
}
