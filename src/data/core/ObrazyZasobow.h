#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures compiled into the program, by the ids its windows use. Bitmaps and
// icons are numbered separately (bitmap 103, a key depository, is not icon
// 103, a key): bitmap n is ":/pictures/bitmap_<n>.svg" (or .png), icon n is
// ":/pictures/icon_<n>.svg" (or .png). A missing or unreadable picture gives
// an empty pixmap or icon; it is never an error.
//
// Bitmaps: 101, 102, 108 a panel's double door open, closed, closed and
// locked (68 x 78; 102 also stands for a TROM panel); 103 a key depository
// (KAV), 111 an external-key depository (BEL), both 68 x 78; 109, 110 a
// locker's door closed and open (32 x 17).
// Icons (32 x 32): 103 a key; 110 the program's icon; 111 the device
// window's steady icon, 108 its alternate while it blinks.

// Bitmap `id` at its own size.
QPixmap ObrazZasobu(int id);

// Icon `id`, drawn sharp at the usual icon sizes.
QIcon IkonaZasobu(int id);

// The flag of a language by its button or menu index: 1 Polish, 2 English,
// 3 German, 4 French (the fourth language, never offered). 48 x 32.
QPixmap ObrazFlagi(int indeksJezyka);
QIcon IkonaFlagi(int indeksJezyka);
