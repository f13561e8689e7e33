// The file sources: device files ("osb") and text files ("txt", "csv").
#include "import/FormImport.h"

// The readers of device and text files come with their own work; until
// then a chosen file source is dispatched here and reads nothing.
void FormImport::OdczytDanychZPliku(bool /*zapis*/) {}
