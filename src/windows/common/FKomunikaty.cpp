#include "common/FKomunikaty.h"

#include "core/PodajTekst.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QListWidget>
#include <QTextEdit>

FKomunikaty::FKomunikaty()
    : FrameKom(new QFrame(this)), List(new QListWidget(FrameKom)), Text1(new QTextEdit(FrameKom))
{
    setObjectName(QStringLiteral("FKomunikaty"));
    FrameKom->setObjectName(QStringLiteral("FrameKom"));
    List->setObjectName(QStringLiteral("List"));
    Text1->setObjectName(QStringLiteral("Text1"));
    platform::ui::setGeometryTwips(FrameKom, 0, 0, 9000, 4560);
    platform::ui::setGeometryTwips(List, 120, 120, 3600, 4200);
    platform::ui::setGeometryTwips(Text1, 3840, 120, 4800, 4200);
    platform::ui::resizeTwips(this, 9000, 4800);
}

void FKomunikaty::PokazNaSrodku()
{
    using namespace platform::ui;
    setWidthTwips(this, widthTwips(List) + widthTwips(Text1) + 600);
    List->setVisible(true);
    moveTwips(this, (screenWidthTwips() - widthTwips(this)) / 2, (screenHeightTwips() - heightTwips(this)) / 2);
    FrameKom->setEnabled(true);
    show();
}

void FKomunikaty::Form_Load()
{
    setWindowTitle(PodajTekst(709));
}
