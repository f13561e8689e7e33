#pragma once

// Pictures of windows for a person to look at. scripts/screenshot.sh runs one
// case under Xvfb with KAV_ZRZUT naming the PNG file. A case that only draws
// a picture lives in a picture program (tests/<folder>/Zrzut*.cpp, built as
// zrzuty_<folder>, which ctest never runs) and is skipped without KAV_ZRZUT
// or on the offscreen platform:
//
//   const QString plik = kavtest::PlikZrzutu();
//   if (plik.isEmpty())
//       GTEST_SKIP() << kavtest::kBezZrzutu;
//   ...
//   ASSERT_TRUE(kavtest::ZapiszZrzut(okno, plik));
//
// A test that checks what it shows may save its picture too, when one is
// asked for (PlikZrzutu() not empty), and runs its checks in every run.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace kavtest {

inline constexpr const char* kBezZrzutu = "set KAV_ZRZUT and run on a window system (scripts/screenshot.sh)";

// The PNG file of the picture, or empty when no picture is asked for. When one
// is, lengths are measured on the real screen from here on.
QString PlikZrzutu();

// Shows `glowne` as the program shows its main window, for a picture: under
// the program's title, over the whole screen, or from the screen's corner
// over `ekran` where the case draws on a screen of another size.
void PokazOknoGlowne(QWidget& glowne, QSize ekran = {});

// A person's photo drawn for a picture, `rozmiar` large: a head and
// shoulders on a light ground.
QImage Portret(QSize rozmiar);

// Lets `okno` paint, then saves its picture to `plik`; false when it can't.
bool ZapiszZrzut(QWidget& okno, const QString& plik);
// The same of the screen within `obszar` (in the screen's pixels), whatever
// windows lie there, a message box over its window for one.
bool ZapiszZrzutEkranu(const QRect& obszar, const QString& plik);

}  // namespace kavtest
